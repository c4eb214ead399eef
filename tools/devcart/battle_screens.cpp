// The battle content's bag screen: its background, the bag and swap-line
// sprites with their animations, the item icons, the windows and their
// colours, and the texts the bag prints; and the options the party menu a
// battle opens offers for a creature.
#include "battle_content.h"

#include <cstring>
#include <vector>

#include "constants/characters.h"
#include "gfx/menu_indicators.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "item/bag.h"
#include "item/item_menu.h"
#include "item/item_menu_icons.h"
#include "party/party_menu_actions.h"
#include "pc_fatal.h"

namespace devcart_battle {

namespace {

// The background's tiles: 0 the backdrop, 1 the list's paper, 2 the
// description band, 3 the pocket name's tab.
const char kBagBgTiles[] = R"(
11111111
11111111
11211111
11111111
11111121
11111111
11111111
12111111

33333333
33333333
33333333
33333333
33333333
33333333
33333333
33333333

55555555
55555555
55555555
55555555
55555555
55555555
55555555
55555555

77777777
77777777
77777777
77777777
77777777
77777777
77777777
77777777
)";

const char kBagBgPalette[] = "000000 E8C878 D0B060 F8F8F0 000000 485878 000000 C87848 000000 000000 000000 000000 "
                             "000000 000000 000000 000000";

// The bag sprite: a satchel, its flap open on the shown pocket.
const char kBagArt[] = R"(
................
.....111111.....
....12222221....
...1222222221...
..111111111111..
.13333333333331.
.13444444444431.
.13444444444431.
.13444444444431.
.13333333333331.
.13333355333331.
.13333355333331.
.13333333333331.
.13333333333331.
..111111111111..
................
)";
const char kBagPalette[] = "000000 382818 A06838 C88850 E0A868 F8D848 000000 000000 000000 000000 000000 000000 "
                           "000000 000000 000000 000000";

// An item icon: a round token (24 x 24, the question mark's place).
const char kIconArt[] = R"(
............
....1111....
...122221...
..12222221..
.1223322221.
.1233222221.
.1222222221.
.1222222221.
..12222221..
...122221...
....1111....
............
)";
const char kIconPalette[] = "000000 303030 E0D0A0 F8F8F8 000000 000000 000000 000000 000000 000000 000000 000000 "
                            "000000 000000 000000 000000";

}   // namespace

// The party menu a battle opens: SHIFT (or SEND OUT when the player must
// send one out), SUMMARY and CANCEL for a creature, only SUMMARY and CANCEL
// when there is no other to send. The menu's data has no object for option
// lists, so they lie in the room after the SHIFT option's name.
static void BattlePartyOptions()
{
    PutText(gText_Shift, "SHIFT", "the party menu's shift option");
    PutText(gText_SendOut, "SEND OUT", "the party menu's send-out option");
    constexpr u32 kListsAt = 16;   // past "SHIFT" and its end mark
    struct List
    {
        u8 type;
        std::vector<u8> options;
    };
    const List lists[] = {
        {ACTIONS_SHIFT, {CURSOR_OPTION_SHIFT, CURSOR_OPTION_SUMMARY, CURSOR_OPTION_CANCEL1}},
        {ACTIONS_SEND_OUT, {CURSOR_OPTION_SEND_OUT, CURSOR_OPTION_SUMMARY, CURSOR_OPTION_CANCEL1}},
        {ACTIONS_SUMMARY_ONLY, {CURSOR_OPTION_SUMMARY, CURSOR_OPTION_CANCEL1}},
    };
    u32 at = kListsAt;
    for (const List &list : lists)
    {
        if (at + list.options.size() > sizeof(gText_Shift))
            PcFatal("devcart: the battle's party options overflow their room");
        memcpy(gText_Shift + at, list.options.data(), list.options.size());
        sPartyMenuActions[list.type] = PcAddrOf(gText_Shift + at);
        sPartyMenuActionCounts[list.type] = (u8)list.options.size();
        at += (u32)list.options.size();
    }
}

void InstallScreens()
{
    // The background: the backdrop, the list's paper (columns 11-28, rows
    // 1-12), the pocket's tab (columns 1-9, rows 1-2) and the description
    // band (rows 14-19).
    PutLzInto(gBagBg_Gfx, Tiles(kBagBgTiles, 8, 32, 1), "gBagBg_Gfx");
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
    PutLzInto(gBagBg_Tilemap, WordBytes(map), "gBagBg_Tilemap");
    PutLzInto(gBagBg_ItemPC_Tilemap, WordBytes(map), "gBagBg_ItemPC_Tilemap");
    std::vector<u8> pals = PaletteBytes(kBagBgPalette);
    std::vector<u8> three;
    for (int i = 0; i < 3; i++)
        three.insert(three.end(), pals.begin(), pals.end());
    PutLzInto(gBagBgPalette, three, "gBagBgPalette");
    PutLzInto(gBagBgPalette_FemaleOverride, three, "gBagBgPalette_FemaleOverride");
    memset(sItemListTilemap, 0, sizeof(sItemListTilemap));
    memset(sBlit_SelectButton, 0x11, sizeof(sBlit_SelectButton));
    sPocketSwitchArrowPairTemplate[0] = ScrollArrowsTemplate{2, 28, 48, 3, 76, 48, 0, 2, 111, 111, 0};

    // The bag sprite: three frames (one a pocket), the same satchel.
    std::vector<u8> frame = Tiles(kBagArt, 16, 16, 4);
    std::vector<u8> frames;
    for (int i = 0; i < 3; i++)
        frames.insert(frames.end(), frame.begin(), frame.end());
    PutLzInto(gBagMale_Gfx, frames, "gBagMale_Gfx");
    PutLzInto(gBagFemale_Gfx, frames, "gBagFemale_Gfx");
    PutLzInto(gBag_Pal, PaletteBytes(kBagPalette), "gBag_Pal");
    std::vector<u8> line(SWAP_LINE_SHEET_SIZE, 0x11);
    PutLzInto(gBagSwapSprite_Gfx, line, "gBagSwapSprite_Gfx");
    const AnimCmd bagFrames[3][2] = {{ANIM_FRAME(0, 4), ANIM_END}, {ANIM_FRAME(64, 4), ANIM_END}, {ANIM_FRAME(128, 4), ANIM_END}};
    memset(sAnim_Bag_Items, 0, sizeof(sAnim_Bag_Items));
    memset(sAnim_Bag_KeyItems, 0, sizeof(sAnim_Bag_KeyItems));
    memset(sAnim_Bag_CritterBalls, 0, sizeof(sAnim_Bag_CritterBalls));
    memcpy(sAnim_Bag_Items, bagFrames[0], sizeof(bagFrames[0]));
    memcpy(sAnim_Bag_KeyItems, bagFrames[1], sizeof(bagFrames[1]));
    memcpy(sAnim_Bag_CritterBalls, bagFrames[2], sizeof(bagFrames[2]));
    const AnimCmd lines[3][2] = {{ANIM_FRAME(0, 0), ANIM_END}, {ANIM_FRAME(4, 0), ANIM_END}, {ANIM_FRAME(8, 0), ANIM_END}};
    memcpy(sAnim_SwapLine_Start, lines[0], sizeof(lines[0]));
    memcpy(sAnim_SwapLine_Middle, lines[1], sizeof(lines[1]));
    memcpy(sAnim_SwapLine_End, lines[2], sizeof(lines[2]));
    // The bag rests at full size and wobbles when the pocket changes.
    memset(sAffineAnim_BagIdle, 0, sizeof(sAffineAnim_BagIdle));
    memset(sAffineAnim_BagShake, 0, sizeof(sAffineAnim_BagShake));
    sAffineAnim_BagIdle[0].frame = {256, 256, 0, 0};
    sAffineAnim_BagIdle[1].end = {AFFINE_ANIM_CMD_END, 0};
    sAffineAnim_BagShake[0].frame = {0, 0, 254, 2};
    sAffineAnim_BagShake[1].frame = {0, 0, 4, 2};
    sAffineAnim_BagShake[2].frame = {0, 0, 254, 2};
    sAffineAnim_BagShake[3].end = {AFFINE_ANIM_CMD_END, 0};

    // Every item shows the same token; the icons and the swap line share
    // one palette.
    std::vector<u8> icon = Tiles(kIconArt, 12, 12, 2);
    icon.resize(ITEM_ICON_TILES_SIZE, 0);
    PutLzInto(gItemIcon_QuestionMark, icon, "gItemIcon_QuestionMark");
    PutLzInto(gBagSwapSprite_Pal, PaletteBytes(kIconPalette), "gBagSwapSprite_Pal");
    for (ItemIconEntry &entry : sItemIconTable)
        entry = ItemIconEntry{PcAddrOf(gItemIcon_QuestionMark), PcAddrOf(gBagSwapSprite_Pal)};

    // The windows: the list, the description, the pocket's name; the
    // quantity, money, yes/no, message, the text beside a menu and the
    // action menus.
    const WindowTemplate fixed[4] = {
        {0, 11, 1, 18, 12, 15, 140}, {0, 5, 14, 25, 6, 15, 356}, {0, 1, 1, 9, 2, 15, 506}, DUMMY_WIN_TEMPLATE};
    memcpy(sDefaultBagWindowsStd, fixed, sizeof(fixed));
    memcpy(sDefaultBagWindowsDeposit, fixed, sizeof(fixed));
    const WindowTemplate small[BAG_WINDOW_TEMPLATES] = {
        {0, 24, 15, 5, 4, 15, 0x20C},    // quantity
        {0, 17, 15, 12, 4, 15, 0x220},   // quantity and price
        {0, 1, 1, 9, 3, 15, 0x392},      // money: its amount on the third row
        {0, 23, 15, 6, 4, 15, 0x262},    // yes/no at the bottom
        {0, 21, 9, 6, 4, 15, 0x27A},     // yes/no at the top
        {0, 2, 15, 26, 4, 15, 0x292},    // message
        {0, 6, 15, 14, 4, 15, 0x2FA},    // beside a menu
        {0, 6, 15, 15, 4, 15, 0x2FA},
        {0, 6, 15, 16, 4, 15, 0x2FA},
        {0, 6, 15, 23, 4, 15, 0x2FA},
        {0, 22, 17, 7, 2, 15, 0x35A},   // an action
        {0, 22, 15, 7, 4, 15, 0x35A},   // two actions
        {0, 22, 13, 7, 6, 15, 0x35A},   // three
        {0, 22, 11, 7, 8, 15, 0x35A},   // four
    };
    memcpy(sWindowTemplates, small, sizeof(small));
    // Row 1 prints into the framed windows: dark on the frame's white fill,
    // as white letters would vanish into it.
    const u8 colours[BAG_TEXT_COLOR_ROWS * 3] = {0, 2, 3, 0, 2, 3, 0, 4, 5, 0, 2, 3};
    memcpy(sBagTextColors, colours, sizeof(colours));
    std::vector<u16> windowPal = Palette("000000 F8F8F8 303030 B0B0B0 3858C0 A0C0F8 000000 000000 000000 000000 "
                                         "000000 000000 000000 000000 F8F8F8 303030");
    memcpy(sBagWindowPalF, windowPal.data(), sizeof(sBagWindowPalF));

    // The actions each pocket offers (use 0, toss 1, register 2, give 3,
    // cancel 4, use in battle 5, check 6, open 7, none 11).
    const u8 field[BAG_POCKETS_SHOWN * 4] = {0, 3, 1, 4, 0, 2, 4, 11, 3, 1, 4, 11};
    memcpy(sContextMenuItems_Field, field, sizeof(field));
    const u8 check[4] = {6, 3, 1, 4};
    memcpy(sContextMenuItems_CheckGiveTossCancel, check, sizeof(check));
    const u8 give[BAG_POCKETS_SHOWN * 2] = {3, 4, 4, 11, 3, 4};
    memcpy(sContextMenuItems_GiveIfNotKeyItemPocket, give, sizeof(give));
    sContextMenuItems_Open[0] = 7;
    sContextMenuItems_Open[1] = 4;
    sContextMenuItems_BattleUse[0] = 5;
    sContextMenuItems_BattleUse[1] = 4;
    sContextMenuItems_Cancel[0] = 4;

    // The texts.
    PutText(gText_Items2, "ITEMS", "gText_Items2");
    PutText(gText_KeyItems2, "KEY ITEMS", "gText_KeyItems2");
    PutText(gText_CritterBalls2, "BALLS", "gText_CritterBalls2");
    PutText(gText_CloseBag, "CLOSE BAG", "gText_CloseBag");
    PutText(gText_TimesStrVar1, "x{V1}", "gText_TimesStrVar1");
    PutText(gOtherText_WhereShouldTheStrVar1BePlaced, "Where should {V1}\nbe placed?", "the move prompt");
    // The caption has 64 pixels: "DEPOSIT ITEM" is wider in the small font.
    PutText(gText_DepositItem, "DEPOSIT", "gText_DepositItem");
    PutText(gOtherText_Register, "REGISTER", "gOtherText_Register");
    PutText(gOtherText_Check, "CHECK", "gOtherText_Check");
    PutText(gOtherText_Open, "OPEN", "gOtherText_Open");
    PutText(gOtherText_Walk, "WALK", "gOtherText_Walk");
    PutText(gOtherText_Deselect, "DESELECT", "gOtherText_Deselect");
    PutText(gText_CantWriteMailHere, "You can't write\nmail here.$", "gText_CantWriteMailHere");
    PutText(gText_NoRoomToStoreItems, "There is no more\nroom to store items.$", "gText_NoRoomToStoreItems");
    // Printed at once into a window while the A that chose the quantity is
    // still new: a prompt mark would take that press and clear the text.
    PutText(gText_DepositedStrVar2StrVar1s, "Deposited {V2}\n{V1}s.", "gText_DepositedStrVar2StrVar1s");
    PutText(gText_DepositHowManyStrVars1, "Deposit how many\n{V1}s?", "gText_DepositHowManyStrVars1");
    PutText(gText_Close, "CLOSE", "gText_Close");
    PutText(gOtherText_Use, "USE", "gOtherText_Use");
    PutText(gOtherText_Toss, "TOSS", "gOtherText_Toss");
    PutText(gText_Var1IsSelected, "{V1} is\nselected.", "gText_Var1IsSelected");
    PutText(gText_ThereIsNoCritter, "There is no\ncreature.$", "gText_ThereIsNoCritter");
    PutText(gText_ItemCantBeHeld, "The {V1} can't be held.$", "gText_ItemCantBeHeld");
    PutText(gText_OhNoICantBuyThat, "{V1}? Oh, no.\nI can't buy that.$", "gText_OhNoICantBuyThat");
    PutText(gText_HowManyWouldYouLikeToSell, "{V1}?\nHow many would you\nlike to sell?", "the sell prompt");
    PutText(gText_ICanPayThisMuch_WouldThatBeOkay, "I can pay {V3} coins.\nWould that be okay?", "the offer");
    PutText(gText_TurnedOverItemsWorthYen, "Turned over the {V1}\nand received {V3} coins.$", "the sale");
    PutText(gText_TossOutHowManyStrVar1s, "Toss out how many\n{V1}s?", "the toss prompt");
    PutText(gText_ThrowAwayStrVar2OfThisItemQM, "Throw away {V2} of\nthis item?", "the toss question");
    PutText(gText_ThrewAwayStrVar2StrVar1s, "Threw away {V2}\n{V1}s.", "the toss");   // printed at once too
    // The font switches: small (0) and normal (2).
    const u8 smallFont[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_GLYPH_SET, 0, EOS};
    const u8 normal[] = {EXT_CTRL_CODE_BEGIN, TEXTCODE_GLYPH_SET, 2, EOS};
    memset(gText_FontSmall, EOS, sizeof(gText_FontSmall));
    memset(gText_FontNormal, EOS, sizeof(gText_FontNormal));
    memcpy(gText_FontSmall, smallFont, sizeof(smallFont));
    memcpy(gText_FontNormal, normal, sizeof(normal));
    memset(gText_NumberClear01, EOS, sizeof(gText_NumberClear01));
    BattlePartyOptions();
}

}   // namespace devcart_battle
