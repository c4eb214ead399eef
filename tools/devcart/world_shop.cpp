// The development cartridge's buy screen: its layers and windows, the panel
// behind the price list and the description band, their two palettes (the
// band dims while a purchase is asked), the text colours, and the money,
// list and machine texts it prints.
#include <cstring>

#include "battle_content.h"
#include "constants/characters.h"
#include "critter/move_relearner.h"
#include "frontend/trainer_card.h"
#include "gfx/bg.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "item/buy_menu_helpers.h"
#include "item/money.h"
#include "pc_fatal.h"
#include "world_content.h"

namespace devcart_world {

using devcart_battle::Lz;
using devcart_battle::PutLzInto;
using devcart_battle::PutText;

namespace {

// --- The panel's art ---

// The frame tiles (the first is never drawn: a map entry 0 keeps the layer
// below): 1 the list's paper, 2 the paper's top edge, 3 the band, 4 the
// band's top edge.
const char kFrameTiles[] = R"(
........
........
........
........
........
........
........
........

11111111
11111111
11111111
11111111
11111111
11111111
11111111
11111111

33333333
22222222
11111111
11111111
11111111
11111111
11111111
11111111

44444444
44444444
44444444
44444444
44444444
44444444
44444444
44444444

55555555
66666666
44444444
44444444
44444444
44444444
44444444
44444444
)";

// The main colours, then the dimmed ones (the band darkens, the paper
// keeps its colour).
const char kFramePalette[] = "000000 F8F0D8 C8B890 A08860 385890 F8F8F8 203868 000000 000000 000000 000000 000000 "
                             "000000 000000 000000 000000";
const char kFramePaletteDim[] = "000000 F8F0D8 C8B890 A08860 202C48 909090 101828 000000 000000 000000 000000 "
                                "000000 000000 000000 000000 000000";

constexpr u16 kPaper = 1, kPaperEdge = 2, kBand = 3, kBandEdge = 4;

// A 32 x 32 map of frame tiles: the price list's panel right of the shop
// floor's view, the description band below it and, for a machine shop, the
// machine's box below the view.
std::vector<u8> FrameMap(bool machines)
{
    const int bandTop = machines ? 12 : 14;
    std::vector<u8> bytes(32 * 32 * 2, 0);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 30; x++)
        {
            u16 tile = 0;
            if (y < bandTop && x >= 10)
                tile = y == 0 ? kPaperEdge : kPaper;
            else if (y >= bandTop && (x >= 10 || !machines))
                tile = y == bandTop ? kBandEdge : kBand;
            else if (y >= bandTop)
                tile = y == bandTop ? kPaperEdge : kPaper;
            bytes[(size_t)(y * 32 + x) * 2] = (u8)tile;
        }
    return bytes;
}

}   // namespace

// --- The installer ---

void InstallShop()
{
    // Layer 0 the windows (tiles of block 2), 1 the panel over the floor's
    // upper half, 2 and 3 the floor as the field keeps its tiles (block 0).
    const BgTemplate bgs[4] = {{0, 2, 31, 0, 0, 0, 0}, {1, 0, 30, 0, 0, 1, 0}, {2, 0, 29, 0, 0, 2, 0}, {3, 0, 28, 0, 0, 3, 0}};
    memcpy(sShopBuyMenuBgTemplates, bgs, sizeof(bgs));

    // The windows by their ids (money, in the bag, message, quantity, list,
    // description, the machine's box); the frames' tiles lie below 48.
    const WindowTemplate normal[BUY_MENU_WINDOWS_NORMAL + 1] = {
        {0, 1, 1, 8, 3, 15, 48},
        {0, 17, 6, 12, 2, 15, 72},
        {0, 2, 15, 26, 4, 15, 96},
        {0, 17, 10, 12, 3, 15, 200},
        {0, 12, 2, 17, 12, 15, 236},
        {0, 5, 15, 24, 4, 15, 440},
        {0, 1, 18, 2, 1, 15, 584},
        DUMMY_WIN_TEMPLATE,
    };
    const WindowTemplate machines[BUY_MENU_WINDOWS_TM + 1] = {
        {0, 1, 1, 8, 3, 15, 48},
        {0, 17, 6, 12, 2, 15, 72},
        {0, 2, 15, 26, 4, 15, 96},
        {0, 17, 10, 12, 3, 15, 200},
        {0, 12, 2, 17, 10, 15, 236},
        {0, 11, 13, 18, 6, 15, 440},
        {0, 1, 13, 9, 4, 15, 548},
        {0, 1, 18, 2, 1, 15, 584},
        DUMMY_WIN_TEMPLATE,
    };
    memcpy(sShopBuyMenuWindowTemplatesNormal, normal, sizeof(normal));
    memcpy(sShopBuyMenuWindowTemplatesTM, machines, sizeof(machines));
    sShopBuyMenuYesNoWindowTemplate[0] = WindowTemplate{0, 23, 9, 5, 4, 15, 586};
    // Colours of the window palette: white text on the band, dark text on
    // the paper, grey for the cursor of the ware being bought.
    const u8 colours[BUY_MENU_TEXT_COLORS * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 2};
    memcpy(sShopBuyMenuTextColors, colours, sizeof(colours));

    std::vector<u8> tiles = devcart_battle::Tiles(kFrameTiles, 8, 40, 1);
    tiles.resize(BUY_MENU_FRAME_TILES_SIZE, 0);
    PutLzInto(gBuyMenuFrame_Gfx, tiles, "gBuyMenuFrame_Gfx");
    PutLzInto(gBuyMenuFrame_Tilemap, FrameMap(false), "gBuyMenuFrame_Tilemap");
    PutLzInto(gBuyMenuFrame_TmHmTilemap, FrameMap(true), "gBuyMenuFrame_TmHmTilemap");
    std::vector<u8> pal = devcart_battle::PaletteBytes(kFramePalette);
    std::vector<u8> dim = devcart_battle::PaletteBytes(kFramePaletteDim);
    pal.insert(pal.end(), dim.begin(), dim.end());
    PutLzInto(gBuyMenuFrame_Pal, pal, "gBuyMenuFrame_Pal");

    // The texts: the currency before the amount, the money box's label, the
    // list's closing row and a machine shop's blank number.
    PutText(gText_CritterdollarVar1, "C{V1}", "gText_CritterdollarVar1");
    PutText(gText_TrainerCardMoney, "MONEY", "gText_TrainerCardMoney");
    PutText(gZovuVuzevizText_Cancel, "CANCEL", "gZovuVuzevizText_Cancel");
    PutText(gText_ThreeHyphens, "---", "gText_ThreeHyphens");
}

}   // namespace devcart_world
