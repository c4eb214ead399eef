// The development cartridge's party menu: its background and slot boxes (the
// big box of the lead, the wide boxes of the others, their colours when
// chosen, switching or fainted), the windows, the places of the icons, the
// boxes' texts, the prompts and the option names.
#include "devcart.h"

#include <cstring>
#include <vector>

#include "battle_content.h"
#include "critter/critter.h"
#include "critter/daycare.h"
#include "critter/move_relearner.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_boxes.h"
#include "party/party_menu_messages.h"
#include "party/party_menu_sprites.h"
#include "pc_fatal.h"

using namespace devcart_battle;

namespace {

// --- Art ---

// The menu's tiles (the slot boxes are drawn with them into the slot
// windows, the background on layer 1): 0 clear, 1 a box's body, 2 its edge,
// 3 an empty slot, 4 the backdrop, 5 a speck on it.
const char kTiles[] = R"(
........
........
........
........
........
........
........
........

44444444
44444444
44444444
44444444
44444444
44444444
44444444
44444444

11111111
11111111
11111111
11111111
11111111
11111111
11111111
11111111

55555555
55555555
55555555
55555555
55555555
55555555
55555555
55555555

cccccccc
cccccccc
cccccccc
cccccccc
cccccccc
cccccccc
cccccccc
cccccccc

cccccccc
cccccccc
cccccccc
cccdcccc
cccccccc
cccccccc
cccccccc
cccccccc
)";
constexpr u8 kBody = 1, kEdge = 2, kEmpty = 3;
constexpr u16 kBackdrop = 4, kSpeck = 5;

// Eleven palettes: the colours a box takes are copied from them by state
// (colour 1 the edge, 4-6 the body, 7-8 the HP bar's); 2 and 3 ink the texts,
// 12 and 13 the backdrop.
const char *const kPalettes[11] = {
    // 0: the backdrop
    "000000 306888 404048 A0A0A8 88C8E0 70B0C8 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    "000000 306888 404048 A0A0A8 88C8E0 70B0C8 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    "000000 306888 404048 A0A0A8 88C8E0 70B0C8 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 3: a box at rest
    "000000 306888 404048 A0A0A8 B8E0F0 98C8E0 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 4: a partner's box at rest
    "000000 606060 404048 A0A0A8 D0D0D0 B8B8B8 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 5: a fainted box at rest
    "000000 884040 404048 A0A0A8 E8B0B0 D09898 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 6: the chosen box's edge, and the body of a box being switched
    "000000 F86830 404048 A0A0A8 F8E070 E8C850 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 7: the chosen box's body
    "000000 F86830 404048 A0A0A8 F8F8C0 E8E0A0 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 8: a chosen partner's body
    "000000 F86830 404048 A0A0A8 E8E8E8 D0D0D0 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 9: a chosen fainted body
    "000000 F86830 404048 A0A0A8 F8C8C8 E8B0B0 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
    // 10: the edge of a box being switched
    "000000 E83030 404048 A0A0A8 F8E070 E8C850 F8F8F8 48D070 287840 3060D0 D04040 000000 4878A0 5888B0 000000 000000",
};

// A box of width x height tiles: the edge around the body.
void Box(u8 *tiles, int width, int height, u8 body)
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
        {
            bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            tiles[y * width + x] = edge ? kEdge : body;
        }
}

// --- The installers ---

void InstallMenuBackground()
{
    // Layer 0 the slot windows, 1 the backdrop behind them, 2 the prompts.
    sPartyMenuBgTemplates[0] = {0, 1, 31, 0, 0, 1, 0};
    sPartyMenuBgTemplates[1] = {1, 0, 30, 0, 0, 2, 0};
    sPartyMenuBgTemplates[2] = {2, 1, 29, 0, 0, 0, 0};
    PutLzInto(gPartyMenuBg_Gfx, Tiles(kTiles, 8, 48, 1), "gPartyMenuBg_Gfx");
    std::vector<u16> map(32 * 32);
    for (int i = 0; i < 32 * 32; i++)
        map[(size_t)i] = (i * 7) % 11 == 0 ? kSpeck : kBackdrop;
    PutLzInto(gPartyMenuBg_Tilemap, WordBytes(map), "gPartyMenuBg_Tilemap");
    std::vector<u8> palettes;
    for (const char *p : kPalettes)
    {
        std::vector<u8> one = PaletteBytes(p);
        palettes.insert(palettes.end(), one.begin(), one.end());
    }
    PutLzInto(gPartyMenuBg_Pal, palettes, "gPartyMenuBg_Pal");

    Box(sSlotTilemap_Main, PARTY_MAIN_BOX_WIDTH, PARTY_MAIN_BOX_HEIGHT, kBody);
    Box(sSlotTilemap_MainNoHP, PARTY_MAIN_BOX_WIDTH, PARTY_MAIN_BOX_HEIGHT, kBody);
    Box(sSlotTilemap_Wide, PARTY_WIDE_BOX_WIDTH, PARTY_WIDE_BOX_HEIGHT, kBody);
    Box(sSlotTilemap_WideNoHP, PARTY_WIDE_BOX_WIDTH, PARTY_WIDE_BOX_HEIGHT, kBody);
    Box(sSlotTilemap_WideEmpty, PARTY_WIDE_BOX_WIDTH, PARTY_WIDE_BOX_HEIGHT, kEmpty);
    for (int i = 0; i < PARTY_BUTTON_WIDTH * PARTY_BUTTON_HEIGHT; i++)
        sConfirmButton_Tilemap[i] = sCancelButton_Tilemap[i] = (u16)(kBody | 3 << 12);
}

void InstallMenuWindows()
{
    // The lead's big box on the left, the others' wide boxes on the right,
    // each in a palette of its own; the message box along the bottom.
    const WindowTemplate slots[PARTY_MENU_WINDOW_LIST_COUNT] = {
        {0, 1, 3, 10, 7, 3, 0x63},
        {0, 12, 1, 18, 3, 4, 0xA9},
        {0, 12, 4, 18, 3, 5, 0xDF},
        {0, 12, 7, 18, 3, 6, 0x115},
        {0, 12, 10, 18, 3, 7, 0x14B},
        {0, 12, 13, 18, 3, 8, 0x181},
        {2, 1, 15, 28, 4, 14, 0x1DF},
        DUMMY_WIN_TEMPLATE,
    };
    for (WindowTemplate *list : {sSinglePartyMenuWindowTemplate, sDoublePartyMenuWindowTemplate,
                                 sMultiPartyMenuWindowTemplate, sShowcaseMultiPartyMenuWindowTemplate})
        memcpy(list, slots, sizeof(slots));
    sDefaultPartyMsgWindowTemplate[0] = {2, 1, 17, 21, 2, 15, 0x24F};
    sDoWhatWithCritterMsgWindowTemplate[0] = {2, 1, 17, 16, 2, 15, 0x279};
    sWhichMoveMsgWindowTemplate[0] = {2, 1, 17, 14, 2, 15, 0x299};
    sDoWhatWithItemMsgWindowTemplate[0] = {2, 1, 17, 19, 2, 15, 0x2B7};
    sDoWhatWithMailMsgWindowTemplate[0] = {2, 1, 17, 18, 2, 15, 0x2DD};
    sPartyMenuYesNoWindowTemplate[0] = {2, 23, 11, 6, 4, 14, 0x2FF};
    sLevelUpStatsWindowTemplate[0] = {2, 19, 1, 10, 11, 14, 0x2E9};
    sFieldMoveDescriptionWindowTemplate[0] = {2, 1, 17, 28, 2, 14, 0x31F};
    sConfirmButtonWindowTemplate[0] = {0, 23, 16, 6, 2, 3, 0x1C3};
    sMultiCancelButtonWindowTemplate[0] = {0, 23, 18, 6, 2, 3, 0x1CF};
    sCancelButtonWindowTemplate[0] = {0, 24, 17, 6, 2, 3, 0x1C3};

    // Ink 2 and shadow 3 on the boxes; the prompts and option lists on the
    // standard menu's white.
    const u8 colours[PARTY_FONT_COLOR_SETS * 3] = {0, 2, 3, 0, 2, 3, 0, 9, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    memcpy(sFontColorTable, colours, sizeof(colours));

    // Inside a box (x, y, width, height): the name, the level, the gender,
    // the HP and its maximum, the bar (x, y, width) and the description.
    const u8 lead[PARTY_BOX_RECT_BYTES] = {4, 2, 72, 8, 44, 18, 24, 8, 68, 18, 8, 8, 28, 42, 20, 8,
                                           48, 42, 24, 8, 40, 36, 32, 0, 8, 42, 64, 8};
    const u8 wide[PARTY_BOX_RECT_BYTES] = {40, 2, 56, 8, 40, 12, 24, 8, 88, 2, 8, 8, 96, 12, 20, 8,
                                           116, 12, 24, 8, 96, 8, 40, 0, 96, 8, 40, 8};
    memcpy(sPartyBoxInfoRectsData, lead, sizeof(lead));
    memcpy(sPartyBoxInfoRectsData + PARTY_BOX_RECT_BYTES, wide, sizeof(wide));

    // Per slot: the icon, the held item, the status and the ball (x, y).
    u8 coords[PARTY_SIZE][PARTY_SPRITE_COORDS_PER_SLOT] = {{24, 52, 32, 60, 56, 68, 16, 34}};
    for (int s = 1; s < PARTY_SIZE; s++)
    {
        const u8 top = (u8)(8 + 24 * (s - 1));
        const u8 row[PARTY_SPRITE_COORDS_PER_SLOT] = {108, (u8)(top + 6), 116, (u8)(top + 14),
                                                      150, (u8)(top + 16), 100, (u8)(top + 12)};
        memcpy(coords[s], row, sizeof(row));
    }
    for (int layout = 0; layout < PM_LAYOUT_COUNT; layout++)
        memcpy(&sPartyMenuSpriteCoords[layout * sizeof(coords)], coords, sizeof(coords));
}

void InstallMenuSprites()
{
    // One frame each; the balls, items and status marks have no pictures.
    memset(sPartyMenuSpriteAnimCmds, 0, sizeof(sPartyMenuSpriteAnimCmds));
    for (int a = 0; a < PARTY_SPRITE_ANIM_COUNT; a++)
    {
        const AnimCmd still[] = {ANIM_FRAME(0, 1), ANIM_END};
        memcpy(&sPartyMenuSpriteAnimCmds[a * PARTY_SPRITE_ANIM_CMD_CAPACITY], still, sizeof(still));
    }
    for (OamData &oam : sPartyMenuSpriteOamData)
        oam = {};
}

void InstallMenuTexts()
{
    struct Line
    {
        u8 *object;
        size_t capacity;
        const char *text;
    };
    const Line lines[] = {
        {gText_PartyMenu_OK, PARTY_TEXT_CAPACITY, "OK"},
        {gText_Summary5, PARTY_ACTION_TEXT_CAPACITY, "SUMMARY"},
        {gText_Switch2, PARTY_ACTION_TEXT_CAPACITY, "SWITCH"},
        {gText_Item, PARTY_ACTION_TEXT_CAPACITY, "ITEM"},
        {gOtherText_Give, PARTY_ACTION_TEXT_CAPACITY, "GIVE"},
        {gText_Take, PARTY_ACTION_TEXT_CAPACITY, "TAKE"},
        {gText_Mail, PARTY_ACTION_TEXT_CAPACITY, "LETTER"},
        {gText_Take2, PARTY_ACTION_TEXT_CAPACITY, "TAKE"},
        {gText_Read2, PARTY_ACTION_TEXT_CAPACITY, "READ"},
        {gText_Slash, PARTY_TEXT_CAPACITY, "/"},
        {gText_MaleSymbol, PARTY_TEXT_CAPACITY, "m"},
        {gText_FemaleSymbol, PARTY_TEXT_CAPACITY, "f"},
        {gText_NoUse, PARTY_TEXT_CAPACITY, "NO USE"},
        {gText_Able, PARTY_TEXT_CAPACITY, "ABLE"},
        {gText_NotAble, PARTY_TEXT_CAPACITY, "NOT ABLE"},
        {gText_Learned, PARTY_TEXT_CAPACITY, "LEARNED"},
        {gText_Lv, DAYCARE_TEXT_CAPACITY, "Lv"},
        {gZovuVuzevizText_Cancel, RELEARNER_TEXT_CAPACITY, "CANCEL"},
    };
    for (const Line &l : lines)
        PutText(l.object, l.capacity, l.text, "the party menu's texts");

    // The prompts, by their place in the menu's table of prompts.
    const std::pair<int, const char *> prompts[] = {
        {0, "Choose a creature."},
        {1, "Choose a creature or CANCEL."},
        {2, "Choose creatures and OK."},
        {3, "Move it to where?"},
        {4, "Teach which creature?"},
        {5, "Use it on which creature?"},
        {6, "Give it to which creature?"},
        {13, "It cannot be used here."},
        {16, "It has too little HP."},
        {22, "Do what with {V1}?"},
        {25, "Do what with the item?"},
        {26, "Do what with the letter?"},
    };
    for (const auto &[id, text] : prompts)
        PutText(const_cast<u8 *>(sActionStringTable[id]), PARTY_TEXT_CAPACITY, text, "the party menu's prompts");
}

}   // namespace

void DevcartInstallPartyMenu(int edition)
{
    (void)edition;   // the same menu in both editions
    InstallMenuBackground();
    InstallMenuWindows();
    InstallMenuSprites();
    InstallMenuTexts();
}
