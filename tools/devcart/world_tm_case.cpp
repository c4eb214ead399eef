// The development cartridge's TM case: its windows and text colours, the
// case's border and backdrop (one colour set per look of the player), the
// disc sprite tinted by the move's type, the hidden-machine mark, the texts
// it prints, and the creatures that can learn the first machine.
#include <cstring>

#include "battle_content.h"
#include "critter/critter_moves.h"
#include "gfx/window.h"
#include "item/tm_case.h"
#include "party/party_menu_actions.h"
#include "pc_fatal.h"
#include "script/script_menu.h"
#include "world_content.h"

namespace devcart_world {

using devcart_battle::Lz;
using devcart_battle::PutLzInto;
using devcart_battle::PutText;

namespace {

// --- The case ---

// Tiles of the case's front layer: 0 clear (the backdrop shows), 1 the
// case's body, 2 its edge towards the windows.
const char kCaseTiles[] = R"(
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

11111111
11111111
11111111
11111111
11111111
11111111
22222222
22222222
)";

// Colour 0 of palette 0 is the screen's backdrop (the paper behind the
// windows); 1 and 2 the case. The player's two looks carry two cases.
const char kCaseColoursMale[] = "F0E8D0 B04830 702818";
const char kCaseColoursFemale[] = "F0E8D0 3890A0 205860";

std::vector<u8> CasePalettes(const char *colours)
{
    std::string row = std::string(colours) + " 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 "
                                             "000000 000000 000000";
    std::vector<u8> one = devcart_battle::PaletteBytes(row.c_str()), four;
    for (int i = 0; i < 4; i++)
        four.insert(four.end(), one.begin(), one.end());
    return four;
}

// The front layer in front of the windows: the case's frame round the
// screen's edge, the row above the description and the column between
// the disc and the list, all clear of the windows.
std::vector<u8> CaseMap()
{
    std::vector<u8> bytes(32 * 32 * 2, 0);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 30; x++)
        {
            u16 tile = 0;
            if (y == 0 || y == 19 || x == 0 || x == 29)
                tile = 1;
            else if (y == 11 && x >= 11)
                tile = 2;
            bytes[(size_t)(y * 32 + x) * 2] = (u8)tile;
        }
    return bytes;
}

// --- The disc ---

// A disc 32 x 32 (16 x 16 doubled): 1 its rim, 2 the type's colour, 3 the
// shine; the same disc stands for a hidden machine.
const char kDiscArt[] = R"(
................
.....111111.....
...1122222211...
..122222222221..
..122332222221..
.12223322222221.
.12222222222221.
.12222211222221.
.12222211222221.
.12222222222221.
.12222222222221.
..122222222221..
..122222222221..
...1122222211...
.....111111.....
................
)";

// The type colours (types 0-17 in the order of the type chart).
const char *const kTypeColours[TMCASE_TYPE_COUNT] = {
    "A8A878",
    "C03028",
    "A890F0",
    "A040A0",
    "E0C068",
    "B8A038",
    "A8B820",
    "705898",
    "B8B8D0",
    "686868",
    "F08030",
    "6890F0",
    "78C850",
    "F8D030",
    "F85888",
    "98D8D8",
    "7038F8",
    "705848",
};

std::vector<u8> DiscPalette(const char *colour)
{
    std::string row = std::string("000000 202020 ") + colour +
                      " F8F8F8 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000";
    return devcart_battle::PaletteBytes(row.c_str());
}

}   // namespace

// --- The installer ---

void InstallTmCase()
{
    // The list at the right, the description below, the title and the
    // move's information at the left below the disc; the message, the
    // sale's quantity and the money over them. The tiles of the windows lie
    // past the frames' (91-137).
    const WindowTemplate windows[TMCASE_WINDOW_COUNT] = {
        {0, 11, 1, 18, 10, 15, 150},   // list
        {0, 2, 13, 26, 6, 15, 330},    // description
        {0, 2, 15, 10, 2, 15, 486},    // the selected machine
        {0, 1, 1, 9, 2, 15, 506},      // title
        {0, 1, 7, 5, 6, 15, 524},      // the information's labels
        {0, 6, 7, 4, 6, 15, 554},      // the information
        {0, 2, 15, 26, 4, 15, 584},    // message
        {0, 17, 11, 12, 2, 15, 688},   // the sale's quantity
        {1, 1, 1, 10, 2, 15, 712},     // money, on the case's layer: its window gives that layer its map
    };
    memcpy(sTMCaseWindowTemplates, windows, sizeof(windows));
    sWindowTemplates_ContextMenu[0] = WindowTemplate{0, 22, 13, 7, 6, 15, 740};   // use, give, exit
    sWindowTemplates_ContextMenu[1] = WindowTemplate{0, 22, 15, 7, 4, 15, 782};   // give, exit
    sYesNoWindowTemplate[0] = WindowTemplate{0, 21, 9, 6, 4, 15, 810};
    // Colours of the window palette: dark text on the paper, blue for the
    // machine's number and its information, grey for the dimmed.
    const u8 colours[4 * 3] = {0, 2, 3, 0, 4, 3, 0, 3, 2, 0, 2, 3};
    memcpy(sTMCaseTextColors, colours, sizeof(colours));
    sPal3Override[0] = devcart_battle::Rgb(0x38, 0x58, 0xC0);
    sPal3Override[1] = devcart_battle::Rgb(0xA0, 0xC0, 0xF8);

    // The back layer takes its tiles from block 1, where the windows' tiles
    // lie: its map names the money window's first tile (712, block 1's 200),
    // which only a sale draws on. The case's tiles run up to it, clear, so
    // that no other screen's tile shows there.
    constexpr u32 kClearTile = 712, kBlockTiles = 512;
    std::vector<u8> tiles = devcart_battle::Tiles(kCaseTiles, 8, 24, 1);
    tiles.resize((kClearTile + 1) * 32, 0);
    PutLzInto(gTMCase_Gfx, tiles, "gTMCase_Gfx");
    PutLzInto(gTMCase_Tilemap, CaseMap(), "gTMCase_Tilemap");
    std::vector<u8> back(32 * 32 * 2, 0);
    for (size_t i = 0; i < back.size(); i += 2)
        back[i] = (u8)(kClearTile - kBlockTiles);
    PutLzInto(gTMCaseMenu_Tilemap, back, "gTMCaseMenu_Tilemap");
    PutLzInto(gTMCaseMenu_Male_Pal, CasePalettes(kCaseColoursMale), "gTMCaseMenu_Male_Pal");
    PutLzInto(gTMCaseMenu_Female_Pal, CasePalettes(kCaseColoursFemale), "gTMCaseMenu_Female_Pal");

    // The disc sheet: the machine's frame, then the hidden machine's.
    std::vector<u8> disc = devcart_battle::Tiles(kDiscArt, 16, 16, 2);
    std::vector<u8> sheet(disc);
    sheet.insert(sheet.end(), disc.begin(), disc.end());
    sheet.resize(TMCASE_DISC_SHEET_SIZE, 0);
    PutLzInto(gTMCaseDisc_Gfx, sheet, "gTMCaseDisc_Gfx");
    std::vector<u8> first, second;
    for (int t = 0; t < TMCASE_TYPE_COUNT; t++)
    {
        std::vector<u8> pal = DiscPalette(kTypeColours[t]);
        (t < 16 ? first : second).insert((t < 16 ? first : second).end(), pal.begin(), pal.end());
        // The first sixteen types have a palette each; the last two share
        // the seventeenth, the colour of type 16.
        sTMSpritePaletteOffsetByType[t] = (u16)(t < 16 ? 16 * t : 256);
    }
    second.resize(32);
    PutLzInto(gTMCaseDiscTypes1_Pal, first, "gTMCaseDiscTypes1_Pal");
    PutLzInto(gTMCaseDiscTypes2_Pal, second, "gTMCaseDiscTypes2_Pal");
    // The hidden machine's mark: a bar of the rim's colour.
    memset(gTMCaseHM_Gfx, 0x11, sizeof(gTMCaseHM_Gfx));
    const AnimCmd tm[2] = {ANIM_FRAME(0, 0), ANIM_END};
    const AnimCmd hm[2] = {ANIM_FRAME(16, 0), ANIM_END};
    memset(sAnim_Disc_TM, 0, sizeof(sAnim_Disc_TM));
    memset(sAnim_Disc_HM, 0, sizeof(sAnim_Disc_HM));
    memcpy(sAnim_Disc_TM, tm, sizeof(tm));
    memcpy(sAnim_Disc_HM, hm, sizeof(hm));

    PutText(gText_TMCase, "TM CASE", "gText_TMCase");
    PutText(gText_TMCaseWillBePutAway, "The TM CASE will be\nput away.$", "gText_TMCaseWillBePutAway");
    PutText(sText_ClearTo18, "", "sText_ClearTo18");
    PutText(sText_SingleSpace, " ", "sText_SingleSpace");
    PutText(gCritterdudeText_TMTypes, "", "gCritterdudeText_TMTypes");
    PutText(gCritterdudeText_ReadTMDescription, "", "gCritterdudeText_ReadTMDescription");
    PutText(gOtherText_Give, "GIVE", "gOtherText_Give");
    PutText(gOtherText_Exit, "EXIT", "gOtherText_Exit");

    // The first machine (HEADLONG) suits the sprout, the pebble and the
    // digger.
    for (u16 species : {1, 5, 7})
        sTMHMLearnsets[species][0] |= 1u;
}

}   // namespace devcart_world
