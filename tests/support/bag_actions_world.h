// The bag's item actions on top of the item screens' world: context lists as
// the pack lays them out (the items pocket: use, give, toss, cancel; balls:
// give, toss, cancel; mail: check, give, toss, cancel; link rows give and
// cancel, key items cancel; open and cancel; battle use and cancel; cancel),
// one word per action and message text, a Select picture in colour 3, and
// items for each kind of use: mail, a repel, the two flutes, the bike, a rod,
// the coin case, a doll, a stat booster and an item that cannot be held.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "constants/items.h"
#include "critter/item_effects.h"
#include "game_text.h"
#include "item/item_menu.h"
#include "item/item_use.h"
#include "item_screens_world.h"
#include "party/party_menu_item_use.h"

namespace bag_actions {

using namespace item_screens;

constexpr u16 kMail = ITEM_FIRST_MAIL;
constexpr u16 kRepel = 83;
constexpr u16 kRepelSteps = 100;   // the repel's hold-effect parameter
constexpr u16 kBlackFlute = ITEM_BLACK_FLUTE;
constexpr u16 kWhiteFlute = ITEM_WHITE_FLUTE;
constexpr u16 kDoll = 80;
constexpr u16 kXItem = 73;
constexpr u16 kCheapItem = 60;   // priced 1
constexpr u16 kHeldOnly = 61;    // importance 1: cannot be held
constexpr u16 kEther = 34;
constexpr u16 kCandy = 68;
constexpr u16 kStone = 94;
constexpr u16 kAsh = 45;
constexpr u16 kPpUp = 69;
constexpr u16 kEscapeRope = 85;
constexpr u16 kBike = ITEM_BICYCLE;
constexpr u16 kOldRod = 262;
constexpr u16 kCoinCase = 260;
constexpr u16 kPowderJar = 372;
constexpr u16 kRoRovuze = ITEM_RO_ROVUZE;
constexpr u16 kWakingFlute = 350;

// Action ids.
constexpr u8 kUse = 0, kToss = 1, kRegister = 2, kGive = 3, kCancel = 4, kBattleUse = 5, kCheck = 6, kOpen = 7,
             kOpenBattle = 8, kWalk = 9, kDeselect = 10, kDummy = 11;

inline void SetText(u8 *object, size_t size, const char *text)
{
    std::vector<u8> bytes = orvane_test::Text(text);
    memset(object, EOS, size);
    memcpy(object, bytes.data(), bytes.size() < size ? bytes.size() : size - 1);
}
#define BAG_ACTIONS_TEXT(object, text) SetText(object, sizeof(object), text)

inline void InstallContextLists()
{
    const u8 field[12] = {kUse, kGive, kToss, kCancel, kUse, kUse, kUse, kUse, kGive, kToss, kCancel, kCancel};
    memcpy(sContextMenuItems_Field, field, sizeof(field));
    const u8 mail[4] = {kCheck, kGive, kToss, kCancel};
    memcpy(sContextMenuItems_CheckGiveTossCancel, mail, sizeof(mail));
    const u8 link[6] = {kGive, kCancel, kCancel, kCancel, kGive, kCancel};
    memcpy(sContextMenuItems_GiveIfNotKeyItemPocket, link, sizeof(link));
    sContextMenuItems_Open[0] = kOpen;
    sContextMenuItems_Open[1] = kCancel;
    sContextMenuItems_BattleUse[0] = kBattleUse;
    sContextMenuItems_BattleUse[1] = kCancel;
    sContextMenuItems_Cancel[0] = kCancel;
}

inline void InstallActionTexts()
{
    BAG_ACTIONS_TEXT(gOtherText_Register, "REG");
    BAG_ACTIONS_TEXT(gOtherText_Check, "CHECK");
    BAG_ACTIONS_TEXT(gOtherText_Open, "OPEN");
    BAG_ACTIONS_TEXT(gOtherText_Walk, "WALK");
    BAG_ACTIONS_TEXT(gOtherText_Deselect, "DESEL");
    BAG_ACTIONS_TEXT(gText_CantWriteMailHere, "NO MAIL");
    BAG_ACTIONS_TEXT(gText_NoRoomToStoreItems, "NO ROOM");
    BAG_ACTIONS_TEXT(gText_DepositedStrVar2StrVar1s, "DEPOSITED");
    BAG_ACTIONS_TEXT(gText_DepositHowManyStrVars1, "DEPOSIT HOW MANY");
    BAG_ACTIONS_TEXT(gText_ElderForbidsUseOfItemHere, "NOT NOW");
    BAG_ACTIONS_TEXT(gText_CantDismountBike, "STAY ON");
    BAG_ACTIONS_TEXT(gText_RepelEffectsLingered, "LINGERS");
    BAG_ACTIONS_TEXT(gText_BoxFull, "BOX FULL");
    BAG_ACTIONS_TEXT(gText_WontHaveEffect, "NO EFFECT");
    BAG_ACTIONS_TEXT(gText_PlayedCritterFluteCatchy, "CATCHY");
    BAG_ACTIONS_TEXT(gText_PlayedCritterFlute, "PLAYED");
    BAG_ACTIONS_TEXT(gText_CritterFluteAwakenedCritter, "AWOKE");
    using orvane_test::Text;
    SetAssetText(gText_PlayerUsedVar2, Text({"USED ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}}));
    SetAssetText(gText_CoinCase, Text({"COINS ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    SetAssetText(gText_PowderQty, Text({"POWDER ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}));
    SetAssetText(gText_UsedVar2WildLured, Text({"LURED ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}}));
    SetAssetText(gText_UsedVar2WildRepelled, Text({"REPELLED ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2}}));
    SetAssetText(gText_ICanPayThisMuch_WouldThatBeOkay,
                 Text({"PAY ", {PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_3}}));
}

inline void InstallActionItems()
{
    SetItem(kMail, POCKET_ITEMS, "MAIL");
    SetItem(kRepel, POCKET_ITEMS, "REPEL");
    gItems[kRepel].holdEffectParam = (u8)kRepelSteps;
    gItems[kRepel].type = ITEM_TYPE_BAG_MENU;
    SetItem(kBlackFlute, POCKET_ITEMS, "BLACK");
    SetItem(kWhiteFlute, POCKET_ITEMS, "WHITE");
    SetItem(kDoll, POCKET_ITEMS, "DOLL");
    gItems[kDoll].battleUsage = 2;
    SetItem(kXItem, POCKET_ITEMS, "XITEM");
    gItems[kXItem].battleUsage = 2;
    SetItem(kCheapItem, POCKET_ITEMS, "CHEAP");
    gItems[kCheapItem].price = 1;
    SetItem(kHeldOnly, POCKET_ITEMS, "KEEPSAKE");
    gItems[kHeldOnly].importance = 1;
    gItems[kHeldOnly].price = 10;
    for (u16 item : {kEther, kCandy, kStone, kAsh, kPpUp})
    {
        SetItem(item, POCKET_ITEMS, "HEAL");
        gItems[item].type = ITEM_TYPE_PARTY_MENU;
    }
    SetItem(kEscapeRope, POCKET_ITEMS, "ROPE");
    gItems[kEscapeRope].type = ITEM_TYPE_FIELD;
    SetItem(kBike, POCKET_KEY_ITEMS, "BIKE");
    gItems[kBike].type = ITEM_TYPE_FIELD;
    SetItem(kOldRod, POCKET_KEY_ITEMS, "ROD");
    gItems[kOldRod].type = ITEM_TYPE_FIELD;
    SetItem(kCoinCase, POCKET_KEY_ITEMS, "COINCASE");
    SetItem(kPowderJar, POCKET_KEY_ITEMS, "JAR");
    SetItem(kRoRovuze, POCKET_KEY_ITEMS, "ROVUZE");
    gItems[kRoRovuze].type = ITEM_TYPE_FIELD;
    SetItem(kWakingFlute, POCKET_KEY_ITEMS, "FLUTE");
    for (u16 item : {kBike, kOldRod, kCoinCase, kPowderJar, kRoRovuze, kWakingFlute})
        gItems[item].importance = 1;
    gItems[kTonic].battleUsage = 2;
}

// The sleep cure's effect bytes, which the waking flute applies.
alignas(4) inline u8 sBagActionsSleepCure[] = {0, 0, 0, ITEM3_SLEEP, 0, 0};
PC_GAME_RECORD(sBagActionsSleepCure);

inline void InstallSleepCure()
{
    gItemEffectTable[ITEM_SLEEP_CURE - ITEM_EFFECT_FIRST_ITEM] = PcAddrOf(sBagActionsSleepCure);
}

// The Select picture: colour 3 all over.
inline void InstallSelectPicture()
{
    memset(sBlit_SelectButton, 0x33, sizeof(sBlit_SelectButton));
}

inline void InstallBagActions()
{
    InstallScreens();
    InstallContextLists();
    InstallActionTexts();
    InstallActionItems();
    InstallSelectPicture();
    gSaveBlock2Ptr->optionsTextSpeed = TEXT_SPEED_FAST;
}

// gStringVar4 as a text of the fixtures.
inline bool Says(const char *text)
{
    return orvane_test::UpToEos(gStringVar4) == orvane_test::Text(text);
}

}   // namespace bag_actions
