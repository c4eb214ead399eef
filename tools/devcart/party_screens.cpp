// The development cartridge's party menu: its background and slot boxes (the
// big box of the lead, the wide boxes of the others, their colours when
// chosen, switching or fainted), the windows, the places of the icons, the
// boxes' marks (ball, held item, ailment), their texts, the prompts and the
// option names.
#include "devcart.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle_content.h"
#include "critter/critter.h"
#include "critter/daycare.h"
#include "critter/move_relearner.h"
#include "frontend_art.h"
#include "gfx/string_util.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_item_use.h"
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
    // The ball sits below the icon's left in the lead's box and beside the
    // level in the others', the held item's tag at the icon's lower right;
    // an ailment's label takes the level's place.
    u8 coords[PARTY_SIZE][PARTY_SPRITE_COORDS_PER_SLOT] = {{24, 52, 32, 60, 68, 46, 16, 73}};
    for (int s = 1; s < PARTY_SIZE; s++)
    {
        const u8 top = (u8)(8 + 24 * (s - 1));
        const u8 row[PARTY_SPRITE_COORDS_PER_SLOT] = {108, (u8)(top + 6), 116, (u8)(top + 14),
                                                      152, (u8)(top + 16), 129, (u8)(top + 17)};
        memcpy(coords[s], row, sizeof(row));
    }
    for (int layout = 0; layout < PM_LAYOUT_COUNT; layout++)
        memcpy(&sPartyMenuSpriteCoords[layout * sizeof(coords)], coords, sizeof(coords));
}

// The marks a box shows beside its creature: the ball it was caught in, a
// tag for a held item or letter, and its ailment's label.
constexpr u8 kMarkInk = 1, kMarkShadow = 2, kBallRed = 3, kBallWhite = 4, kTagBody = 5, kLetterBody = 6;
// The ailments' labels and colours (colour 7 on), in the order the menu
// numbers them: poison, paralysis, sleep, frozen, burn, virus, fainted.
const char *const kAilmentLabels[PARTY_STATUS_ANIMS - 1] = {"PSN", "PAR", "SLP", "FRZ", "BRN", "VIR", "FNT"};
const char *const kMarkColours = "000000 F8F8F8 282828 E03838 F0F0F0 F8C830 F8F8F8 A040C0 C8B010 8890A0 58B8F0 F06020 "
                                 "60C070 804030 000000 000000";

// A ball of radius 6 around (cx, cy): red above, white below, a dark band
// and button across; `open` lifts the lid a little.
void DrawBall(DevcartCanvas *c, int cx, int cy, bool open)
{
    for (int y = -6; y <= 6; y++)
        for (int x = -6; x <= 6; x++)
        {
            const int d = x * x + y * y;
            if (d > 40)
                continue;
            const int lift = open && y < 0 ? -2 : 0;
            u8 colour = d > 30 ? kMarkShadow : y < 0 ? kBallRed : y == 0 ? kMarkShadow : kBallWhite;
            if (y == 0 && x * x <= 2)
                colour = kBallWhite;
            c->set(cx + x, cy + y + lift, colour);
        }
}

// Text in the font's capitals drawn into a canvas, in game codes.
void DrawLabel(DevcartCanvas *c, const char *ascii, int x, int y, u8 ink)
{
    std::vector<u8> codes;
    for (const char *p = ascii; *p != '\0'; p++)
        codes.push_back(AsciiToGameChar(*p));
    DevcartDrawText(c, codes, x, y, ink, 0);
}

void InstallMenuSprites()
{
    const std::vector<u16> colours = Palette(kMarkColours);
    memcpy(sHeldItemPalette, colours.data(), sizeof(sHeldItemPalette));
    memcpy(sMenuCritterBall_Pal, colours.data(), sizeof(sMenuCritterBall_Pal));
    memcpy(sStatusIcons_Pal, colours.data(), sizeof(sStatusIcons_Pal));

    // Held item: tile 0 a yellow tag, tile 1 a white letter.
    DevcartCanvas held(32, 8);
    held.fill(1, 1, 6, 6, kMarkShadow);
    held.fill(2, 2, 4, 4, kTagBody);
    held.set(3, 3, kMarkShadow);
    held.fill(9, 2, 6, 5, kMarkShadow);
    held.fill(10, 3, 4, 3, kLetterBody);
    held.set(11, 4, kMarkShadow);
    held.set(12, 4, kMarkShadow);
    const std::vector<u8> heldTiles = DevcartTiles(held);
    memset(sHeldItemGfx, 0, sizeof(sHeldItemGfx));
    memcpy(sHeldItemGfx, heldTiles.data(), std::min(sizeof(sHeldItemGfx), heldTiles.size()));

    // The ball: two 32 x 32 frames, at rest and lifted open when chosen.
    DevcartCanvas ball(32, 64);
    DrawBall(&ball, 15, 15, false);
    DrawBall(&ball, 15, 47, true);
    std::vector<u8> ballTiles;
    for (int frame = 0; frame < 2; frame++)
    {
        DevcartCanvas one(32, 32);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                one.set(x, y, ball.at(x, frame * 32 + y));
        const std::vector<u8> t = DevcartTiles(one);
        ballTiles.insert(ballTiles.end(), t.begin(), t.end());
    }
    PutLzInto(sMenuCritterBall_Gfx, ballTiles, "sMenuCritterBall_Gfx");
    // The small ball beside the buttons: six 16 x 16 frames, the even ones at
    // rest and the odd ones open.
    std::vector<u8> smallTiles;
    for (int frame = 0; frame < PARTY_SMALL_BALL_ANIMS; frame++)
    {
        DevcartCanvas one(16, 16);
        DrawBall(&one, 7, 8, frame % 2 == 1);
        const std::vector<u8> t = DevcartTiles(one);
        smallTiles.insert(smallTiles.end(), t.begin(), t.end());
    }
    PutLzInto(sMenuCritterBallSmall_Gfx, smallTiles, "sMenuCritterBallSmall_Gfx");

    // The ailments: 32 x 8 labels, one a frame, in their own colours.
    std::vector<u8> statusTiles;
    for (int a = 0; a < PARTY_STATUS_ANIMS; a++)
    {
        DevcartCanvas one(32, 8);
        if (a < PARTY_STATUS_ANIMS - 1)
        {
            one.fill(0, 0, 24, 8, (u8)(7 + a));
            DrawLabel(&one, kAilmentLabels[a], 2, 0, kMarkInk);
        }
        const std::vector<u8> t = DevcartTiles(one);
        statusTiles.insert(statusTiles.end(), t.begin(), t.end());
    }
    PutLzInto(sStatusIcons_Gfx, statusTiles, "sStatusIcons_Gfx");

    // The frames: a held item 0 or 1; a ball at rest or open; the small
    // balls; an ailment per label.
    memset(sPartyMenuSpriteAnimCmds, 0, sizeof(sPartyMenuSpriteAnimCmds));
    auto still = [](int anim, u16 tile) {
        const AnimCmd cmds[] = {ANIM_FRAME(tile, 1), ANIM_END};
        memcpy(&sPartyMenuSpriteAnimCmds[anim * PARTY_SPRITE_ANIM_CMD_CAPACITY], cmds, sizeof(cmds));
    };
    for (int i = 0; i < PARTY_HELD_ITEM_ANIMS; i++)
        still(i, (u16)i);
    for (int i = 0; i < PARTY_BALL_ANIMS; i++)
        still(PARTY_HELD_ITEM_ANIMS + i, (u16)(16 * i));
    for (int i = 0; i < PARTY_SMALL_BALL_ANIMS; i++)
        still(PARTY_HELD_ITEM_ANIMS + PARTY_BALL_ANIMS + i, (u16)(4 * i));
    for (int i = 0; i < PARTY_STATUS_ANIMS; i++)
        still(PARTY_HELD_ITEM_ANIMS + PARTY_BALL_ANIMS + PARTY_SMALL_BALL_ANIMS + i, (u16)(4 * i));

    // Sizes: the tag 8 x 8, the ball 32 x 32, the small ball 16 x 16, the
    // label 32 x 8.
    // The ball stands behind the icon (same priority, later subpriority).
    for (OamData &oam : sPartyMenuSpriteOamData)
        oam = {};
    sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_BALL].size = 2;
    sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_BALL].priority = 1;
    sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_SMALL_BALL].size = 1;
    sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_STATUS].shape = 1;
    sPartyMenuSpriteOamData[PARTY_SPRITE_OAM_STATUS].size = 1;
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
        // Giving and taking held items: {V1} the creature (or the first
        // item), {V2} the item.
        {gText_CrtrWasGivenItem, PARTY_MESSAGE_TEXT_CAPACITY, "{V1} was given the\n{V2} to hold."},
        {gText_ReceivedItemFromCrtr, PARTY_MESSAGE_TEXT_CAPACITY, "Took the {V2}\nfrom {V1}."},
        {gText_CrtrAlreadyHoldingItemSwitch, PARTY_MESSAGE_TEXT_CAPACITY,
         "{V1} is already holding\none {V2}. Switch them?"},
        {gText_SwitchedCrtrItem, PARTY_MESSAGE_TEXT_CAPACITY, "The {V2} went to the bag,\nthe {V1} is held now."},
        {gText_BagFullCouldNotRemoveItem, PARTY_MESSAGE_TEXT_CAPACITY, "The {V1} is full. The item\ncould not be taken."},
        {gText_WontHaveEffect, PARTY_MESSAGE_TEXT_CAPACITY, "It won't have any effect."},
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
