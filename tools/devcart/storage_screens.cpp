// The development cartridge's PC: the menu the PC opens with, the creature
// storage's menu and its texts, the storage screen (its frame, the scrolling
// backdrop, the boxes' wallpapers, the hand cursor, the box titles, the party
// panel, its windows and messages) and the item PC's menus and texts.
#include "devcart.h"

#include <cstring>
#include <string>
#include <vector>

#include "battle_content.h"
#include "constants/characters.h"
#include "gfx/sprite.h"
#include "gfx/tilemap_util.h"
#include "gfx/window.h"
#include "item/item_pc.h"
#include "item/player_pc.h"
#include "party/critter_storage.h"
#include "party/storage_cursor.h"
#include "party/storage_graphics.h"
#include "party/storage_input.h"
#include "party/storage_multi_move.h"
#include "party/storage_panels.h"
#include "party/storage_pc_menu.h"
#include "party/storage_screen.h"
#include "pc_fatal.h"
#include "script/script_menu.h"

using namespace devcart_battle;

namespace {

// --- Helpers ---

// Game text for the field's expansion: "{D0}" and "{D1}" are the storage's
// dynamic placeholders, "{PLAYER}" the player's name, "{V1}" to "{V3}" the
// string variables.
std::vector<u8> FieldText(const char *source)
{
    std::vector<u8> out;
    std::string rest = source;
    for (;;)
    {
        size_t at = rest.find('{');
        std::vector<u8> part = Text(rest.substr(0, at).c_str());
        part.pop_back();   // its EOS
        out.insert(out.end(), part.begin(), part.end());
        if (at == std::string::npos)
            break;
        if (rest.compare(at, 8, "{PLAYER}") == 0)
        {
            out.push_back(PLACEHOLDER_BEGIN);
            out.push_back(PLACEHOLDER_ID_PLAYER);
            rest = rest.substr(at + 8);
        }
        else if (rest.compare(at, 2, "{V") == 0 && rest.size() >= at + 4 && rest[at + 3] == '}')
        {
            out.push_back(PLACEHOLDER_BEGIN);
            out.push_back((u8)(PLACEHOLDER_ID_STRING_VAR_1 + rest[at + 2] - '1'));
            rest = rest.substr(at + 4);
        }
        else if (rest.compare(at, 2, "{D") == 0 && rest.size() >= at + 4 && rest[at + 3] == '}')
        {
            out.push_back(CHAR_DYNAMIC);
            out.push_back((u8)(rest[at + 2] - '0'));
            rest = rest.substr(at + 4);
        }
        else
            PcFatal("devcart: unknown placeholder in \"%s\"", source);
    }
    out.push_back(EOS);
    return out;
}

void PutDynamic(u8 *dest, size_t capacity, const char *source, const char *what)
{
    std::vector<u8> text = FieldText(source);
    if (text.size() > capacity)
        PcFatal("devcart: %s takes %zu bytes, its object holds %zu", what, text.size(), capacity);
    memset(dest, EOS, capacity);
    memcpy(dest, text.data(), text.size());
}

void PutPalette(u16 (&dest)[16], const char *source)
{
    std::vector<u16> colours = Palette(source);
    memcpy(dest, colours.data(), sizeof(dest));
}

u16 Entry(u16 tile, u16 palette)
{
    return (u16)(tile | palette << 12);
}

// A 16 x 16 pixel grid in the middle of a 32 x 32 one.
std::string Padded(const char *grid)
{
    std::string out, row, blank(32, '.');
    for (int i = 0; i < 8; i++)
        out += blank + "\n";
    for (const char *p = grid;; p++)
    {
        if (*p == '\n' || *p == '\0')
        {
            if (!row.empty())
                out += std::string(8, '.') + row + std::string(8, '.') + "\n";
            row.clear();
            if (*p == '\0')
                break;
            continue;
        }
        row.push_back(*p);
    }
    for (int i = 0; i < 8; i++)
        out += blank + "\n";
    return out;
}

// --- Art ---

// The frame's tiles (layer 1, palette 0 the panel, 1 the party panel): 0
// clear, 1 the panel, 2 the panel's edge, 3 the party panel, 4 its edge, 5 a
// filled party slot, 6 an empty one, 7 the picture's plate.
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

22222222
22222222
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
11111111
11111111
11111111
11111111
11111111
11111111

33333333
33333333
33333333
33333333
33333333
33333333
33333333
33333333

44444444
44444444
44444444
44444444
44444444
44444444
44444444
44444444

33333333
33333333
33333333
33333333
33333333
33333333
33333333
33333333
)";
const char kInterfacePalette[] = "000000 58A8C8 306888 F8F8F8 000000 000000 000000 000000 000000 000000 000000 000000 "
                                 "000000 000000 000000 000000";
const char kPartyPanelPalette[] = "000000 E89048 884818 F8E0C0 C8B098 000000 000000 000000 000000 000000 000000 "
                                  "000000 000000 000000 000000 000000";
// The item info panel's frame (palette 15): 0 the top edge over the body, 1
// the right edge beside it, 2 the top right corner, 3 the bottom right one.
const char kItemInfoFrameTiles[] = R"(
........
........
........
........
........
22222222
22222222
11111111

12222...
12222...
12222...
12222...
12222...
12222...
12222...
12222...

........
........
........
........
........
22222...
22222...
12222...

12222...
22222...
22222...
........
........
........
........
........
)";
// Palette 15 of the message and info windows: white paper, dark text.
const char kTextPalette[] = "000000 F8F8F8 404048 A0A0A8 000000 000000 000000 000000 000000 000000 000000 000000 "
                            "000000 000000 000000 000000";

// The scrolling backdrop behind the boxes: a soft check.
// Its palette also inks the info window under the picture (colours 1-3).
const char kBackdropTiles[] = R"(
44445555
44445555
44445555
44445555
55554444
55554444
55554444
55554444
)";
const char kBackdropPalette[] = "000000 F8F8F8 404048 A0A0A8 B8D8A0 A8C890 000000 000000 000000 000000 000000 000000 "
                                "000000 000000 000000 000000";
const char kBackdropItemsPalette[] = "000000 F8F8F8 404048 A0A0A8 D8C8A0 C8B890 000000 000000 000000 000000 000000 "
                                     "000000 000000 000000 000000 000000";

// A wallpaper's tiles: 0 clear (the layer outside the box), 1 the field, 2
// a sprig on it, 3 the box's rim. The four wallpapers the boxes start with
// share them, each in its own colours.
const char kWallpaperTiles[] = R"(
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
11121111
11222111
11121111
11111111
11111111
11111111

33333333
33333333
33333333
33333333
33333333
33333333
33333333
33333333
)";
const char *const kWallpaperPalettes[4] = {
    "000000 70B848 408828 305820 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 98A8D0 6070A8 404878 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 E0C880 C0A050 806030 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
    "000000 A0D0D8 70A8B8 406878 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000",
};
// The title's shadow and ink on each of the four.
constexpr u16 kTitleInk[4][2] = {{0x6BFF, 0x0842}, {0x6BFF, 0x0842}, {0x6BFF, 0x0842}, {0x6BFF, 0x0842}};

// The hand: open and pointing down (bounce, still), open wide, closed.
const char kHandPointing[] = R"(
................
......1111......
.....122221.....
.....122221.....
.....122221.....
...1112222111...
..12212222122...
..12222222221...
..12222222221...
..12222222221...
...122222221....
....1222221.....
.....12221......
......121.......
.......1........
................
)";
const char kHandOpen[] = R"(
................
..11.1111.11....
.12212222122....
.12212222122....
.12222222221....
.12222222221....
.12222222221....
..122222221.....
...1222221......
....12221.......
.....121........
......1.........
................
................
................
................
)";
const char kHandFist[] = R"(
................
................
................
.....111111.....
....12222221....
...1222222221...
...1222222221...
...1222222221...
....12222221....
.....122221.....
......1221......
.......11.......
................
................
................
................
)";
const char kHandPalette[] = "000000 303030 F8D8B0 000000 000000 000000 000000 000000 000000 000000 000000 000000 "
                            "000000 000000 000000 000000";
const char kShadowPalette[] = "000000 505050 000000 000000 000000 000000 000000 000000 000000 000000 000000 000000 "
                              "000000 000000 000000 000000";

// The arrows beside the box title.
const char kArrow[] = R"(
........
...11...
..1221..
.122221.
..1221..
..1221..
..1111..
........
)";

// The item PC's screen: 0 the desk, 1 the list's paper, 2 the description
// band, 3 the title's tab.
const char kItemPcTiles[] = R"(
11111111
11111111
11111111
11121111
11111111
11111111
11111111
21111111

33333333
33333333
33333333
33333333
33333333
33333333
33333333
33333333

44444444
44444444
44444444
44444444
44444444
44444444
44444444
44444444

55555555
55555555
55555555
55555555
55555555
55555555
55555555
55555555
)";
const char kItemPcPalette[] = "000000 A8B8C8 98A8B8 F8F8F0 405060 E8E8F8 000000 000000 000000 000000 000000 000000 "
                              "000000 000000 000000 000000";

// --- The PC's first menu ---

void InstallPcMenu()
{
    PutText(gText_SomeoneSPc, "BOX PC", "the PC menu");
    PutText(gText_TobinSPc, "BOX PC", "the PC menu");
    PutDynamic(gText_SPc, SCRIPT_MENU_TEXT_CAPACITY, "ITEM PC", "the PC menu");
    PutText(gText_ProfElderSPc, "INDEX PC", "the PC menu");
    PutText(gText_HallOfFame_2, "RECORDS", "the PC menu");
    PutText(gText_LogOff, "LOG OFF", "the PC menu");
    PutText(Text_AccessWhichPC, "Which PC should be used?", "the PC menu");
}

// --- The creature storage ---

void InstallStorageTexts()
{
    struct Line
    {
        u8 *object;
        size_t capacity;
        const char *text;
    };
    const Line menu[] = {
        {gText_WithdrawCritter, PC_MENU_TEXT_CAPACITY, "TAKE OUT"},
        {gText_DepositCritter, PC_MENU_TEXT_CAPACITY, "PUT AWAY"},
        {gText_MoveCritter, PC_MENU_TEXT_CAPACITY, "ARRANGE"},
        {gText_MoveItems, PC_MENU_TEXT_CAPACITY, "HELD ITEMS"},
        {gText_SeeYa, PC_MENU_TEXT_CAPACITY, "GOODBYE"},
        {gText_WithdrawCritterDescription, PC_MENU_DESC_CAPACITY, "Take a creature out of a box\ninto your team."},
        {gText_DepositCritterDescription, PC_MENU_DESC_CAPACITY, "Put a creature of your team\naway in a box."},
        {gText_MoveCritterDescription, PC_MENU_DESC_CAPACITY, "Arrange the creatures in the\nboxes and your team."},
        {gText_MoveItemsDescription, PC_MENU_DESC_CAPACITY, "Arrange what the creatures\nhold."},
        {gText_SeeYaDescription, PC_MENU_DESC_CAPACITY, "Turn the box PC off."},
        {gText_PartyFull, PC_MENU_DESC_CAPACITY, "Your team is full!"},
        {gText_JustOneCrtr, PC_MENU_DESC_CAPACITY, "You only have one creature\nwith you!"},
    };
    for (const Line &l : menu)
        PutText(l.object, l.capacity, l.text, "the box PC's menu");

    const std::pair<u8 *, const char *> actions[] = {
        {gPCText_Cancel, "CANCEL"},
        {gPCText_Store, "PUT AWAY"},
        {gPCText_Withdraw, "TAKE OUT"},
        {gPCText_Move, "MOVE"},
        {gPCText_Shift, "SWAP"},
        {gPCText_Place, "PLACE"},
        {gPCText_Summary, "SUMMARY"},
        {gPCText_Release, "LET GO"},
        {gPCText_Mark, "MARK"},
        {gPCText_Jump, "JUMP"},
        {gPCText_Wallpaper, "PAPER"},
        {gPCText_Name, "NAME"},
        {gPCText_Take, "TAKE"},
        {gPCText_Give, "GIVE"},
        {gPCText_Switch, "SWAP"},
        {gPCText_Bag, "BAG"},
        {gPCText_Info, "INFO"},
        {gPCText_Scenery1, "SCENES 1"},
        {gPCText_Scenery2, "SCENES 2"},
        {gPCText_Scenery3, "SCENES 3"},
        {gPCText_Etcetera, "OTHERS"},
        {gPCText_Forest, "MEADOW"},
        {gPCText_City, "DUSK"},
        {gPCText_Desert, "DUNE"},
        {gPCText_Savanna, "LAGOON"},
        {gPCText_Crag, "CLIFF"},
        {gPCText_Volcano, "EMBER"},
        {gPCText_Snow, "FROST"},
        {gPCText_Cave, "HOLLOW"},
        {gPCText_Beach, "SHORE"},
        {gPCText_Seafloor, "DEEP"},
        {gPCText_River, "STREAM"},
        {gPCText_Sky, "CLOUDS"},
        {gPCText_PolkaDot, "DOTS"},
        {gPCText_Crittercenter, "REST"},
        {gPCText_Machine, "GEARS"},
        {gPCText_Simple, "PLAIN"},
    };
    for (const auto &[object, text] : actions)
        PutText(object, STORAGE_MENU_TEXT_CAPACITY, text, "the storage's menus");

    const std::pair<u8 *, const char *> messages[] = {
        {gText_ExitFromBox, "Leave the boxes?"},
        {gText_WhatDoYouWantToDo, "What should be done?"},
        {gText_PleasePickATheme, "Pick a set of papers."},
        {gText_PickTheWallpaper, "Pick the box's paper."},
        {gText_CrtrIsSelected, "{D0} is chosen."},
        {gText_JumpToWhichBox, "Go to which box?"},
        {gText_DepositInWhichBox, "Put it in which box?"},
        {gText_CrtrWasDeposited, "{D0} was put away."},
        {gText_BoxIsFull2, "That box is full."},
        {gText_ReleaseThisCritter, "Let this creature go?"},
        {gText_CrtrWasReleased, "{D0} went free."},
        {gText_ByeByeCrtr, "Farewell, {D0}!"},
        {gText_MarkYourCrtr, "Mark the creature."},
        {gText_ThatsYourLastCrtr, "It is your last creature!"},
        {gText_YourPartysFull, "Your team is full!"},
        {gText_YoureHoldingACrtr, "You are holding one!"},
        {gText_WhichOneWillYouTake, "Which one will you take?"},
        {gText_YouCantReleaseAnEgg, "An egg cannot be let go."},
        {gText_ContinueBoxOperations, "Keep using the boxes?"},
        {gText_CrtrCameBack, "{D0} came back!"},
        {gText_WasItWorriedAboutYou, "Did it miss you?"},
        {gText_FourEllipsesExclamation, "... ... ... ...!"},
        {gText_PleaseRemoveTheMail, "Take the letter off first."},
        {gText_GiveToACrtr, "Give it to a creature."},
        {gText_PlacedItemInBag, "{D0} is in the bag."},
        {gText_BagIsFull2, "The bag is full."},
        {gText_PutItemInBag, "Put it in the bag?"},
        {gText_ItemIsNowHeld, "It holds the {D0}."},
        // After a switch the hand has the creature's old item.
        {gText_ChangedToNewItem, "You took the {D0}."},
        {gText_MailCantBeStored, "A letter cannot be stored."},
    };
    for (const auto &[object, text] : messages)
        PutDynamic(object, STORAGE_MSG_TEXT_CAPACITY, text, "the storage's messages");
    sCantStoreMailFormat[0] = 0;
    PutText(gText_Box, "BOX", "the box names");
}

// The layers: 0 the messages and the info window, 1 the frame, 2 the
// wallpapers (64 columns), 3 the scrolling backdrop.
void InstallStorageLayers()
{
    sCritterStorageBgTemplates[0] = {0, 0, 29, 0, 0, 0, 0};
    sCritterStorageBgTemplates[1] = {1, 1, 30, 0, 0, 1, 0};
    sCritterStorageBgTemplates[2] = {2, 2, 27, 1, 0, 2, 0};
    sCritterStorageBgTemplates[3] = {3, 3, 31, 0, 0, 3, 0};
    // The creature's name, level and item under its picture (on the frame's
    // layer, in the backdrop's palette); the messages at the bottom right.
    sCritterStorageWindowTemplates[0] = {1, 0, 11, 9, 7, 3, 0x0C0};
    sCritterStorageWindowTemplates[1] = {0, 11, 17, 18, 2, 15, 0x014};
    // The item info panel's body (rows 12-19 under its top edge): the game
    // shows its tiles, 20 on, itself as the panel slides in from the left.
    sCritterStorageWindowTemplates[2] = {0, 0, 12, ITEM_INFO_COLUMNS, 8, 15, 0x014};
    sCritterStorageYesNoWindowTemplate[0] = {0, 24, 11, 5, 4, 15, 0x05C};
    sWindowTemplate_MainMenu[0] = {0, 1, 1, 12, 10, 15, 0x001};

    // The frame: the panel on the left (columns 0-9), open above the box.
    PutLzInto(gCritterStorageMenu_Gfx, Tiles(kFrameTiles, 8, 64, 1), "gCritterStorageMenu_Gfx");
    std::vector<u16> frame(32 * 32, 0);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 10; x++)
            frame[(size_t)(y * 32 + x)] = Entry(y == 0 ? 2 : 1, 0);
    PutLzInto(sMenu_Tilemap, WordBytes(frame), "sMenu_Tilemap");
    // The plate under the picture: lit (rows 0-1) and dark (rows 2-3).
    for (int i = 0; i < 8 * 4; i++)
        sCrtrData_Tilemap[i] = Entry(i < 16 ? 7 : 2, 0);
    // The movable tilemaps' layer sizes: text layers, then affine ones.
    const u16 dims[2][4][2] = {{{32, 32}, {64, 32}, {32, 64}, {64, 64}}, {{16, 16}, {32, 32}, {64, 64}, {128, 128}}};
    memcpy(sTilemapDimensions, dims, sizeof(dims));
    PutPalette(gCritterStorageInterface_Pal, kInterfacePalette);
    PutPalette(gCritterStorageInterface_NoDisplayCritter_Pal, kInterfacePalette);
    PutPalette(sItemInfoFrame_Pal, kTextPalette);
    const std::vector<u8> infoFrame = Tiles(kItemInfoFrameTiles, 8, 32, 1);
    if (infoFrame.size() != sizeof(sItemInfoFrame_Gfx))
        PcFatal("devcart: the item info frame takes %zu bytes, not %zu", infoFrame.size(), sizeof(sItemInfoFrame_Gfx));
    memcpy(sItemInfoFrame_Gfx, infoFrame.data(), infoFrame.size());
    PutPalette(sCritterStorageMiscPal, kHandPalette);
    PutPalette(sCritterStorageMisc1Pal, kShadowPalette);

    // The party panel that slides up: six slots in two columns.
    std::vector<u16> party(12 * 22, Entry(3, 1));
    for (int x = 0; x < 12; x++)
        party[(size_t)x] = Entry(4, 1);
    PutLzInto(gCritterStoragePartyMenu_Tilemap, WordBytes(party), "gCritterStoragePartyMenu_Tilemap");
    PutPalette(gCritterStoragePartyMenu_Pal, kPartyPanelPalette);
    for (int i = 0; i < 4 * 3; i++)
    {
        sPartySlotFilled_Tilemap[i] = Entry(5, 1);
        sPartySlotEmpty_Tilemap[i] = Entry(6, 1);
    }
    // The close button: its normal look (rows 0-1) and its flash (2-3).
    for (int i = 0; i < 9 * 4; i++)
        sCloseBoxButton_Tilemap[i] = Entry(i < 18 ? 6 : 5, 1);

    // The backdrop, and in the room after its tiles the wallpapers.
    Filler backdrop(sScrollingBg_Gfx, sizeof(sScrollingBg_Gfx), "sScrollingBg_Gfx");
    backdrop.PutLz(Tiles(kBackdropTiles, 8, 8, 1));
    std::vector<u16> checks(32 * 32, Entry(0, 3));
    PutLzInto(sScrollingBg_Tilemap, WordBytes(checks), "sScrollingBg_Tilemap");
    PutPalette(sScrollingBg_Pal, kBackdropPalette);
    PutPalette(sScrollingBgMoveItems_Pal, kBackdropItemsPalette);

    // A wallpaper's map: the rim around the field, a sprig every few cells.
    std::vector<u16> paper(WALLPAPER_TILEMAP_BYTES / 2, 0);
    for (int y = 0; y < 18; y++)
        for (int x = 0; x < 20; x++)
        {
            bool rim = x == 0 || y == 0 || x == 19 || y == 17;
            bool sprig = !rim && (x * 3 + y * 5) % 7 == 0;
            paper[(size_t)(y * 20 + x)] = Entry(rim ? 3 : sprig ? 2
                                                                : 1,
                                                1);
        }
    const PcAddr tiles = backdrop.PutLz(Tiles(kWallpaperTiles, 8, 32, 1));
    const PcAddr map = backdrop.PutLz(WordBytes(paper));
    PcAddr palettes[4];
    for (int w = 0; w < 4; w++)
    {
        std::vector<u8> two = PaletteBytes(kWallpaperPalettes[w]);
        two.resize(WALLPAPER_PALETTES_BYTES, 0);
        palettes[w] = backdrop.Put(two);
    }
    for (int w = 0; w < WALLPAPER_COUNT; w++)
    {
        sWallpapers[w] = Wallpaper{tiles, map, palettes[w % 4]};
        sBoxTitleColors[w * 2] = kTitleInk[w % 4][0];
        sBoxTitleColors[w * 2 + 1] = kTitleInk[w % 4][1];
    }
}

void InstallStorageSprites()
{
    // The hand: four 32 x 32 frames (bounce, still, open, fist).
    std::vector<u8> hand;
    for (const char *art : {kHandPointing, kHandPointing, kHandOpen, kHandFist})
    {
        std::vector<u8> frame = Tiles(Padded(art).c_str(), 32, 32, 1);
        hand.insert(hand.end(), frame.begin(), frame.end());
    }
    if (hand.size() != sizeof(sHandCursorTiles))
        PcFatal("devcart: the hand takes %zu bytes, not %zu", hand.size(), sizeof(sHandCursorTiles));
    memcpy(sHandCursorTiles, hand.data(), hand.size());
    std::vector<u8> shadow(HAND_CURSOR_SHADOW_TILES_SIZE, 0);
    for (size_t i = 8; i < shadow.size(); i++)
        shadow[i] = (i % 32) >= 8 && (i % 32) < 24 ? 0x11 : 0;
    memcpy(sHandCursorShadowTiles, shadow.data(), shadow.size());
    sOamData_HandCursor[0] = {};
    sOamData_HandCursor[0].size = 2;   // 32 x 32
    sOamData_HandCursorShadow[0] = {};
    sOamData_HandCursorShadow[0].shape = 1;   // 16 x 8
    memset(sAnims_HandCursor, 0, sizeof(sAnims_HandCursor));
    // The bounce dips the hand a pixel and back; the others hold a frame.
    const AnimCmd bounce[] = {ANIM_FRAME(0, 30), ANIM_FRAME(16, 30), ANIM_JUMP(0)};
    memcpy(&sAnims_HandCursor[CURSOR_ANIM_BOUNCE * CURSOR_ANIM_CMD_CAPACITY], bounce, sizeof(bounce));
    const u32 still[3] = {16, 32, 48};
    for (u32 a = CURSOR_ANIM_STILL; a < CURSOR_ANIM_COUNT; a++)
    {
        const AnimCmd held[] = {ANIM_FRAME(still[a - 1], 5), ANIM_END};
        memcpy(&sAnims_HandCursor[a * CURSOR_ANIM_CMD_CAPACITY], held, sizeof(held));
    }

    // The chosen creature's picture (64 x 64) above its name.
    sOamData_DisplayCritter[0] = {};
    sOamData_DisplayCritter[0].size = 3;

    // Icons 32 x 32 (the battle content's), title halves 32 x 16, arrows.
    sOamData_CritterIcon[0] = {};
    sOamData_CritterIcon[0].size = 2;
    sOamData_BoxTitle[0] = {};
    sOamData_BoxTitle[0].shape = 1;
    sOamData_BoxTitle[0].size = 2;
    // The boxes' held item icons: 32 x 32 in front like the creatures'
    // icons. They grow in from half size, grow to full size in the hand,
    // shrink back when set down and vanish when put away.
    sOamData_ItemIcon[0] = {};
    sOamData_ItemIcon[0].size = 2;
    sOamData_ItemIcon[0].priority = 0;
    memset(sAffineAnims_ItemIcon, 0, sizeof(sAffineAnims_ItemIcon));
    struct Step
    {
        s16 scale;
        u8 duration;   // 0 sets the scale, more adds it each frame
    };
    const std::vector<Step> itemAnims[ITEM_ANIM_COUNT] = {
        {{128, 0}},                           // none: half size
        {{64, 0}, {8, 8}},                    // appear
        {{128, 0}, {-8, 8}},                  // disappear
        {{128, 0}, {8, 16}, {256, 0}},        // pick up
        {{256, 0}, {-8, 16}, {128, 0}},       // put down
        {{256, 0}, {-16, 16}},                // put away
        {{256, 0}},                           // large
    };
    for (int a = 0; a < ITEM_ANIM_COUNT; a++)
    {
        AffineAnimCmd *cmds = &sAffineAnims_ItemIcon[a * ITEM_ANIM_CMD_CAPACITY];
        size_t i = 0;
        for (const Step &step : itemAnims[a])
            cmds[i++].frame = {step.scale, step.scale, 0, step.duration};
        cmds[i].end = {AFFINE_ANIM_CMD_END, 0};
    }
    sOamData_BoxScrollArrow[0] = {};
    sOamData_BoxScrollArrow[0].size = 0;
    memset(sBoxScrollArrow_Gfx, 0, sizeof(sBoxScrollArrow_Gfx));
    std::vector<u8> arrow = Tiles(kArrow, 8, 8, 1);
    memcpy(sBoxScrollArrow_Gfx, arrow.data(), arrow.size());
    memset(sAnimCmds_BoxScrollArrow, 0, sizeof(sAnimCmds_BoxScrollArrow));
    for (u32 a = 0; a < 2; a++)
    {
        const AnimCmd still[] = {ANIM_FRAME(0, 5), ANIM_END};
        memcpy(&sAnimCmds_BoxScrollArrow[a * BOX_SCROLL_ARROW_ANIM_CMD_CAPACITY], still, sizeof(still));
    }
}

// --- The item PC ---

void InstallItemPc()
{
    // The list (columns 11-28, rows 1-12), the description (rows 14-19), the
    // title (columns 1-9, rows 1-2), the quantity, the item menu, messages.
    const WindowTemplate windows[ITEM_PC_WINDOWS + 1] = {
        {0, 11, 1, 18, 12, 15, 100}, {0, 5, 14, 25, 6, 15, 316}, {0, 1, 1, 9, 2, 15, 466}, {0, 24, 15, 5, 3, 15, 484}, {0, 22, 8, 7, 6, 15, 499}, {0, 2, 15, 26, 4, 15, 541}, DUMMY_WIN_TEMPLATE};
    memcpy(sItemPcWindowTemplates, windows, sizeof(windows));
    const WindowTemplate subwindows[ITEM_PC_SUBWINDOWS] = {
        {0, 6, 15, 14, 4, 13, 645}, {0, 6, 15, 16, 4, 13, 701}, {0, 6, 15, 23, 4, 13, 765}};
    memcpy(sItemPcSubwindowTemplates, subwindows, sizeof(subwindows));
    const u8 colours[ITEM_PC_TEXT_COLORS * 3] = {0, 2, 3, 0, 2, 3, 0, 4, 5, 0, 1, 2};
    memcpy(sItemPcTextColors, colours, sizeof(colours));
    PutLzInto(gItemPcTiles, Tiles(kItemPcTiles, 8, 32, 1), "gItemPcTiles");
    std::vector<u16> map(32 * 32, 0);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
        {
            u16 tile = 0;
            if (y >= 14 && y < 20)
                tile = 2;
            else if (y >= 1 && y < 13 && x >= 11 && x < 29)
                tile = 1;
            else if (y >= 1 && y < 3 && x >= 1 && x < 10)
                tile = 3;
            map[(size_t)(y * 32 + x)] = tile;
        }
    PutLzInto(gItemPcTilemap, WordBytes(map), "gItemPcTilemap");
    std::vector<u8> pals = PaletteBytes(kItemPcPalette), three;
    for (int i = 0; i < 3; i++)
        three.insert(three.end(), pals.begin(), pals.end());
    PutLzInto(gItemPcBgPals, three, "gItemPcBgPals");
    const std::pair<u8 *, const char *> screen[] = {
        {gText_Withdraw, "TAKE"},
        {gText_WithdrawItem, "TAKE ITEM"},
        {gText_ReturnToPC, "Back to the PC."},
        {gText_WithdrawHowMany, "Take out how many?"},
        {gText_WithdrewQuantItem, "Took out {V2} {V1}."},
        {gText_NoMoreRoomInBag, "There is no more room\nin the bag."},
    };
    for (const auto &[object, text] : screen)
        PutDynamic(object, ITEM_PC_TEXT_CAPACITY, text, "the item PC's screen");

    sWindowTemplate_TopMenu_3Items[0] = {0, 1, 1, 12, 6, 15, 0x008};
    sWindowTemplate_ItemStorageSubmenu[0] = {0, 1, 1, 12, 6, 15, 0x008};
    struct Line
    {
        u8 *object;
        const char *text;
    };
    const Line lines[] = {
        {gText_ItemStorage, "ITEM STORAGE"},
        {gText_Mailbox, "LETTERS"},
        {gText_TurnOff, "TURN OFF"},
        {gText_WithdrawItem2, "TAKE ITEMS"},
        {gText_DepositItem2, "STORE ITEMS"},
        {gText_TakeOutItemsFromThePC, "Take items out of the PC."},
        {gText_StoreItemsInThePC, "Store items of the bag in\nthe PC."},
        {gText_GoBackToThePreviousMenu, "Go back to the menu before."},
        {gOtherText_Read, "READ"},
        {gOtherText_MoveToBag, "TO THE BAG"},
        {gOtherText_Give2, "GIVE"},
        {gText_WhatWouldYouLikeToDo, "What would you like to do?"},
        {gText_ThereAreNoItems, "There are no items."},
        {gText_TheresNoMailHere, "There are no letters here."},
        {gText_WhatWouldYouLikeToDoWithPlayersMail, "What should be done with\nthis letter?"},
        {gText_MessageWillBeLost, "The letter's text will be\nlost. Is that all right?"},
        {gText_BagIsFull, "The bag is full."},
        {gText_MailReturnedToBagMessageErased, "The letter went back to the\nbag, its text erased."},
    };
    for (const Line &l : lines)
        PutText(l.object, PLAYER_PC_TEXT_CAPACITY, l.text, "the item PC's texts");
}

}   // namespace

void DevcartInstallPc(int edition)
{
    (void)edition;   // the same PC in both editions
    InstallPcMenu();
    InstallStorageTexts();
    InstallStorageLayers();
    InstallStorageSprites();
    InstallItemPc();
}
