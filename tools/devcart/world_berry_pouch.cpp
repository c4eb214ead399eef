// The development cartridge's berry pouch: its windows and text colours,
// the actions each opening offers, the background (the list's paper, the
// description band, the title's tab), the pouch sprite with its wobble,
// and the texts it prints.
#include <cstring>

#include "battle_content.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "item/berry_pouch.h"
#include "pc_fatal.h"
#include "world_content.h"

namespace devcart_world {

using devcart_battle::Lz;
using devcart_battle::PutLzInto;
using devcart_battle::PutText;

namespace {

// --- The background ---

// Tiles: 0 the backdrop, 1 the list's paper, 2 the description band, 3 the
// title's tab.
const char kPouchTiles[] = R"(
11111111
11111111
11111111
11121111
11111111
11111111
21111111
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

55555555
55555555
55555555
55555555
55555555
55555555
55555555
55555555
)";

// The backdrop's two greens, the paper, the band and the tab; the
// player's other look has a plum backdrop.
const char kPouchPalette[] = "000000 88B868 709850 F8F8F0 C8D8A8 D8C070 000000 000000 000000 000000 000000 000000 "
                             "000000 000000 000000 000000";
const char kPouchPaletteFemale[] = "000000 B888B0 987090 F8F8F0 C8D8A8 D8C070 000000 000000 000000 000000 000000 "
                                   "000000 000000 000000 000000 000000";

std::vector<u8> PouchMap()
{
    std::vector<u8> bytes(32 * 32 * 2, 0);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 30; x++)
        {
            u8 tile = 0;
            if (y >= 16)
                tile = 2;
            else if (y >= 1 && y < 15 && x >= 11 && x < 29)
                tile = 1;
            else if (y >= 1 && y < 3 && x >= 1 && x < 10)
                tile = 3;
            bytes[(size_t)(y * 32 + x) * 2] = tile;
        }
    return bytes;
}

// --- The pouch ---

// The pouch (16 x 16, drawn four times as large): 1 its outline, 2 the
// cloth, 3 its shade, 4 the drawstring.
const char kPouchArt[] = R"(
................
......4..4......
.......44.......
.....111111.....
....12222221....
...1222222221...
..122222222221..
..122222222221..
.12222222222221.
.12222222222231.
.12222222222331.
.12222222223331.
..122222233331..
...1122333311...
.....111111.....
................
)";
const char kPouchSpritePalette[] = "000000 302010 60A048 407830 C08850 000000 000000 000000 000000 000000 000000 "
                                   "000000 000000 000000 000000 000000";

}   // namespace

// --- The installer ---

void InstallBerryPouch()
{
    // The list at the right, the description along the bottom, the title on
    // its tab.
    sWindowTemplates_Main[0] = WindowTemplate{0, 11, 1, 18, 14, 15, 100};
    sWindowTemplates_Main[1] = WindowTemplate{0, 5, 16, 24, 4, 15, 352};
    sWindowTemplates_Main[2] = WindowTemplate{0, 1, 1, 9, 2, 15, 448};
    // The windows opened on demand: the quantities, the money, the two
    // yes/no boxes, the message, the texts beside a menu (one at a time,
    // sharing their tiles) and the menus of one to four actions (sharing
    // theirs).
    const WindowTemplate variable[BERRY_POUCH_VARIABLE_WINDOWS] = {
        {0, 24, 15, 5, 4, 15, 466},   // toss: how many
        {0, 17, 9, 12, 4, 15, 486},   // sell: how many and the price
        {0, 1, 11, 9, 3, 15, 534},    // money
        {0, 23, 15, 6, 4, 15, 561},   // toss: yes/no
        {0, 21, 9, 6, 4, 15, 585},    // sell: yes/no
        {0, 2, 15, 26, 4, 15, 609},   // message
        {0, 6, 15, 14, 4, 15, 713},   // the berry chosen
        {0, 6, 15, 16, 4, 15, 713},   // toss: the question
        {0, 6, 15, 14, 4, 15, 713},   // toss: the prompt
        {0, 6, 15, 23, 4, 15, 713},   // toss: done
        {0, 22, 17, 7, 2, 15, 805},   // one action
        {0, 22, 15, 7, 4, 15, 805},   // two
        {0, 22, 13, 7, 6, 15, 805},   // three
        {0, 22, 11, 7, 8, 15, 805},   // four
    };
    memcpy(sWindowTemplates_Variable, variable, sizeof(variable));
    // Colours of the window palette: dark text on the paper, white on the
    // band, grey for a dimmed cursor.
    const u8 colours[3 * 3] = {0, 2, 3, 0, 1, 2, 0, 3, 2};
    memcpy(sBerryPouchTextColors, colours, sizeof(colours));
    // The actions (use 0, toss 1, give 2, exit 3, none 4) of the field, of
    // a party's give, of the openings that only choose, and of a battle.
    const u8 field[BERRY_POUCH_OPTIONS] = {0, 2, 1, 3};
    const u8 giveExit[BERRY_POUCH_OPTIONS] = {2, 3, 4, 4};
    const u8 exitOnly[BERRY_POUCH_OPTIONS] = {3, 4, 4, 4};
    const u8 battle[BERRY_POUCH_OPTIONS] = {0, 3, 4, 4};
    memcpy(sOptions_UseGiveTossExit, field, sizeof(field));
    memcpy(sOptions_GiveExit, giveExit, sizeof(giveExit));
    memcpy(sOptions_Exit, exitOnly, sizeof(exitOnly));
    memcpy(sOptions_UseToss_Exit, battle, sizeof(battle));

    PutLzInto(gBerryPouchBgGfx, devcart_battle::Tiles(kPouchTiles, 8, 32, 1), "gBerryPouchBgGfx");
    PutLzInto(gBerryPouchBg1Tilemap, PouchMap(), "gBerryPouchBg1Tilemap");
    std::vector<u8> pal = devcart_battle::PaletteBytes(kPouchPalette), three;
    for (int i = 0; i < 3; i++)
        three.insert(three.end(), pal.begin(), pal.end());
    PutLzInto(gBerryPouchBgPals, three, "gBerryPouchBgPals");
    PutLzInto(gBerryPouchBgPal0FemaleOverride, devcart_battle::PaletteBytes(kPouchPaletteFemale),
              "gBerryPouchBgPal0FemaleOverride");

    std::vector<u8> sheet = devcart_battle::Tiles(kPouchArt, 16, 16, 4);
    sheet.resize(BERRY_POUCH_SPRITE_SHEET_SIZE, 0);
    PutLzInto(gBerryPouchSpriteTiles, sheet, "gBerryPouchSpriteTiles");
    PutLzInto(gBerryPouchSpritePalette, devcart_battle::PaletteBytes(kPouchSpritePalette), "gBerryPouchSpritePalette");
    const AnimCmd frame[2] = {ANIM_FRAME(0, 0), ANIM_END};
    memset(sSpriteAnim_BerryPouch, 0, sizeof(sSpriteAnim_BerryPouch));
    memcpy(sSpriteAnim_BerryPouch, frame, sizeof(frame));
    // The pouch rests at full size and wobbles when a berry is chosen.
    memset(sSpriteAffineAnim_Static, 0, sizeof(sSpriteAffineAnim_Static));
    memset(sSpriteAffineAnim_Wobble, 0, sizeof(sSpriteAffineAnim_Wobble));
    sSpriteAffineAnim_Static[0].frame = {0x100, 0x100, 0, 0};
    sSpriteAffineAnim_Static[1].end = {AFFINE_ANIM_CMD_END, 0};
    sSpriteAffineAnim_Wobble[0].frame = {0, 0, 254, 2};
    sSpriteAffineAnim_Wobble[1].frame = {0, 0, 4, 2};
    sSpriteAffineAnim_Wobble[2].frame = {0, 0, 254, 2};
    sSpriteAffineAnim_Wobble[3].end = {AFFINE_ANIM_CMD_END, 0};

    PutText(gText_BerryPouch, "BERRY POUCH", "gText_BerryPouch");
    PutText(gText_TheBerryPouchWillBePutAway, "The BERRY POUCH will\nbe put away.$", "gText_TheBerryPouchWillBePutAway");
    PutText(sText_Space, " ", "sText_Space");
    PutText(gText_TheStrVar1CantBeHeldHere, "The {V1} can't be\nheld here.$", "gText_TheStrVar1CantBeHeldHere");
}

}   // namespace devcart_world
