// Tests of item use: the field uses from the bag (repels, flutes, cases, the
// rematch device, the escape rope, the items handed to the party menu), the
// battle uses (dolls, balls, stat boosters, the berry pouch, the dirovi
// didev), the item registered to Select on the field (the bike, a rod, the
// explanation script) and the tables by item id.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "avatar_world.h"
#include "bag_actions_world.h"
#include "battle/battle.h"
#include "constants/battle.h"
#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "critter/item_effects.h"
#include "item/berry_powder.h"
#include "item/coins.h"
#include "field/field_weather.h"
#include "system/heap.h"
#include "item/tm_case.h"
#include "multiplayer/union_room.h"
#include "overworld/avatar_sequences.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/critter_storage.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_level_up.h"
#include "script/event_data.h"
#include "script/script.h"

using namespace bag_actions;

namespace {

// Gives the bag idle frames, 30 unless told otherwise, so that its tasks and window changes can
// run on before the next key or check.
void Settle(int frames = 30)
{
    for (int i = 0; i < frames; i++)
        Frame();
}

// The key is held for a single frame and the default four idle frames follow, so that the next
// press meets a menu that is already up.
void Press(u16 keys, int settle = 4)
{
    Frame(keys);
    Settle(settle);
}

// The list counts as ready when its input task exists and the bag accepts keys. The task alone is
// not enough, because it can be there while the bag does not take input yet.
bool InList()
{
    return FindTaskIdByFunc(Task_BagMenu_HandleInput) != TASK_NONE && BagTakesInput();
}

// The bag of `location` open on `pocket` with `count` of `item`, then
// Use (row 0 of its context menu) chosen.
void UseFromBag(u16 item, u8 pocket, u16 count = 1, u8 location = ITEMMENULOCATION_FIELD)
{
    // The item goes in before the bag opens, so that it is in the list the cursor starts on.
    AddBagItem(item, count);
    // A failed ASSERT in a helper leaves this helper and not the test that called it. The test
    // then runs on and its own checks fail as well.
    ASSERT_TRUE(OpenBag(location, pocket, CB2_Back));
    Frame();
    // The first A opens the context menu and gets time to settle. The second is a bare frame, so
    // that the caller sees the use from its very start, as the flute test needs.
    Press(A_BUTTON);
    Frame(A_BUTTON);
}

// Waits for the message that follows the use; TRUE when it says `text`.
// (The fixtures' messages hold no wait for a button: they close as soon as
// they are printed, as the pack's texts decide.)
bool MessageSays(const char *text, int limit = 60)
{
    // The text is looked for before a frame is run, so a message that is already up counts at
    // once. The loop gives up after `limit` frames, so a text that comes late, such as one after a
    // fanfare, needs a larger limit.
    for (int i = 0; i < limit; i++)
    {
        if (Says(text))
            return true;
        Frame();
    }
    return false;
}

// Closes whatever message is up by pressing A until the list takes input again. One round is seven
// frames, the press and six idle ones, so the default limit allows 140 frames. The check comes
// before the press, because an A pressed in the list would open the item's context menu again.
bool BackToList(int limit = 20)
{
    for (int i = 0; i < limit && !InList(); i++)
        Press(A_BUTTON, 6);
    return InList();
}

// Turns the frame count of FramesUntil into a yes or no: a negative count means that `pred` did
// not come true within `limit` frames. A count of 0 is a success too.
template <typename Pred>
bool LeavesFor(Pred pred, int limit = 90)
{
    return FramesUntil(pred, limit) >= 0;
}

// Fixture for the uses that start in the bag or the berry pouch. It clears the globals through
// which a use reports its result, so that a value found later was written by the use under test.
class ItemUseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBagActions();
        sBackCount = 0;
        gBattleTypeFlags = 0;
        gItemUseCB = nullptr;
        gFieldCallback = nullptr;
        memset(&gMapHeader, 0, sizeof(gMapHeader));
    }
    void TearDown() override
    {
        // The battle flags and the field callback are dropped first, then a bag that is still open
        // is closed through its own menus. A and B alternate, starting with A, so that both
        // messages and menus give way. The 300 frames bound the loop if the bag does not close.
        gBattleTypeFlags = 0;
        gFieldCallback = nullptr;
        for (int i = 0; i < 300 && sBagMenuDisplay != nullptr; i++)
            Frame(i % 2 ? B_BUTTON : A_BUTTON);
    }
};

// Checks the field and the battle function together for sample ids, many of them next to a point
// where the answer changes. Id 12 is still a ball with no field function, for example, while 13 is
// a medicine with a function for both uses.
TEST_F(ItemUseTest, TheTablesByItemId)
{
    // A null pointer means that the item has no function for that use. This differs from
    // FieldUseFunc_ElderStopsYou, which is a real function: 346 has null for the field and 347 has
    // that function.
    struct Case
    {
        u16 item;
        ItemUseFunc field, battle;
    };
    const Case cases[] = {
        {0, FieldUseFunc_ElderStopsYou, nullptr},
        {1, nullptr, BattleUseFunc_CritterBallEtc},
        {12, nullptr, BattleUseFunc_CritterBallEtc},
        {13, FieldUseFunc_Medicine, BattleUseFunc_Medicine},
        {34, FieldUseFunc_Ether, BattleUseFunc_Ether},
        {40, FieldUseFunc_ElderStopsYou, BattleUseFunc_Medicine},
        {45, FieldUseFunc_SacredAsh, nullptr},
        {73, FieldUseFunc_ElderStopsYou, BattleUseFunc_StatBooster},
        {80, FieldUseFunc_ElderStopsYou, BattleUseFunc_CritterDoll},
        {93, FieldUseFunc_EvoItem, nullptr},
        {121, FieldUseFunc_Mail, nullptr},
        {140, FieldUseFunc_ElderStopsYou, BattleUseFunc_Medicine},
        {175, ItemUseOutOfBattle_EnigmaBerry, ItemUseInBattle_EnigmaBerry},
        {289, nullptr, nullptr},
        {346, nullptr, nullptr},
        {347, FieldUseFunc_ElderStopsYou, nullptr},
        {350, FieldUseFunc_CritterFlute, BattleUseFunc_CritterFlute},
        {360, FieldUseFunc_Bike, nullptr},
        {365, FieldUseFunc_BerryPouch, BattleUseFunc_BerryPouch},
        {374, FieldUseFunc_ElderStopsYou, nullptr},
        {400, FieldUseFunc_ElderStopsYou, nullptr},   // read as item 0
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(ItemId_GetFieldFunc(c.item), c.field);
        EXPECT_EQ(ItemId_GetBattleFunc(c.item), c.battle);
    }
    EXPECT_EQ(CheckIfItemIsTMHMOrEvolutionStone(kStone), ITEM_KIND_EVOLUTION_ITEM);
    EXPECT_EQ(CheckIfItemIsTMHMOrEvolutionStone(kTm01), ITEM_KIND_TM_HM);
    EXPECT_EQ(CheckIfItemIsTMHMOrEvolutionStone(kTonic), ITEM_KIND_OTHER);
}

TEST_F(ItemUseTest, Repels)
{
    // `stepsBefore` and `stepsAfter` are the repel steps around the use, and `left` is how many of
    // the two repels remain. With 5 steps running, the use changes nothing and 2 remain. With 0
    // steps, the variable becomes kRepelSteps and 1 remains.
    struct Case
    {
        const char *what;
        u16 stepsBefore;
        const char *message;
        u16 stepsAfter;
        u16 left;
    };
    const Case cases[] = {
        {"a repel still working keeps both", 5, "LINGERS", 5, 2},
        {"a new repel sets its steps and is used", 0, "USED REPEL", kRepelSteps, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The bag is set up afresh for each case. Otherwise the two repels kept by the first case
        // would add to the two of the second, and `left` would not match.
        InstallBagActions();
        VarSet(0x4020, c.stepsBefore);
        UseFromBag(kRepel, 0, 2);
        EXPECT_TRUE(MessageSays(c.message));
        EXPECT_EQ(VarGet(0x4020), c.stepsAfter);
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(BagGetQuantityByItemId(kRepel), c.left);
        // Puts the step count back to zero, so that no repel is still working in a later test.
        VarSet(0x4020, 0);
    }
}

TEST_F(ItemUseTest, TheTwoFlutesExcludeEachOtherAndStay)
{
    // `lured` tells which of the two flags must be on after the use: 0x803 for the white flute,
    // 0x804 for the black one.
    struct Case
    {
        u16 flute;
        const char *message;
        bool lured;
    };
    for (Case c : {Case{kWhiteFlute, "LURED WHITE", true}, Case{kBlackFlute, "REPELLED BLACK", false}})
    {
        SCOPED_TRACE(c.message);
        InstallBagActions();
        // Starting with the opposite flag on shows that the use also clears it. For the white
        // flute 0x804 is on before; afterwards 0x803 is on and 0x804 is off.
        FlagSet(c.lured ? 0x804 : 0x803);   // the other flute's flag
        UseFromBag(c.flute, 0);
        // Four idle frames are fewer than the eight the flute plays, so the message window must
        // not exist yet.
        Settle(4);
        EXPECT_EQ(GetBagWindow(BAG_WIN_MESSAGE), WINDOW_NONE) << "the flute plays for eight frames first";
        EXPECT_TRUE(MessageSays(c.message));
        EXPECT_EQ(FlagGet(0x803), c.lured);
        EXPECT_EQ(FlagGet(0x804), !c.lured);
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(BagGetQuantityByItemId(c.flute), 1);
        FlagClear(0x803);
        FlagClear(0x804);
    }
}

// With nobody asleep the flute just shows its tune message. With a sleeper in the party a second
// message follows and the sleep is gone. The flute stays in the bag both times.
TEST_F(ItemUseTest, TheWakingFlute)
{
    for (bool asleep : {false, true})
    {
        SCOPED_TRACE(asleep);
        InstallBagActions();
        InstallSleepCure();
        // Status 3 puts the first party member to sleep and 0 leaves it healthy.
        u32 status = asleep ? 3 : 0;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_STATUS, &status);
        UseFromBag(kWakingFlute, 1);
        EXPECT_TRUE(MessageSays(asleep ? "PLAYED" : "CATCHY"));
        if (asleep)
        {
            // The second message waits for the fanfare, so it gets 200 frames in place of the
            // usual 60.
            EXPECT_TRUE(MessageSays("AWOKE", 200)) << "after the fanfare";
            EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_STATUS, nullptr), 0u);
        }
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(BagGetQuantityByItemId(kWakingFlute), 1);
    }
}

TEST_F(ItemUseTest, TheCasesShowTheirCounts)
{
    SetCoins(42);
    UseFromBag(kCoinCase, 1);
    EXPECT_TRUE(MessageSays("COINS 42"));
    EXPECT_TRUE(BackToList());

    InstallBagActions();
    // The powder amount is written after the bag is set up again, so that the jar shows this
    // amount whatever the setup leaves in the save.
    SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 12345);
    UseFromBag(kPowderJar, 1);
    EXPECT_TRUE(MessageSays("POWDER 12345"));
    EXPECT_TRUE(BackToList());
}

// The device depends on where the player is, the rope on whether the map allows escaping. The two
// rope cases differ in `escaping` alone. An accepted use does not act in the bag: it closes the
// bag and leaves a field callback to carry on after the return.
TEST_F(ItemUseTest, TheRematchDeviceAndTheEscapeRopeByMap)
{
    struct Case
    {
        const char *what;
        u16 item;
        u8 pocket;
        u8 mapType;
        s8 group, num;
        bool escaping;
        bool refused;
    };
    const Case cases[] = {
        {"the device indoors", kRoRovuze, 1, MAP_TYPE_INDOOR, 0, 0, false, true},
        {"the device on group 1 number 0, a town", kRoRovuze, 1, MAP_TYPE_TOWN, 1, 0, false, true},
        {"the device on a route", kRoRovuze, 1, MAP_TYPE_ROUTE, 1, 5, false, false},
        {"the rope where the map allows no escape", kEscapeRope, 0, MAP_TYPE_UNDERGROUND, 0, 0, false, true},
        {"the rope where it does", kEscapeRope, 0, MAP_TYPE_UNDERGROUND, 0, 0, true, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        sBackCount = 0;
        // Cleared for each case, so that the fade-in callback found below was set by this use and
        // not by the case before.
        gFieldCallback = nullptr;
        gMapHeader.mapType = c.mapType;
        gMapHeader.allowEscaping = c.escaping;
        gSaveBlock1Ptr->location.mapGroup = c.group;
        gSaveBlock1Ptr->location.mapNum = c.num;
        UseFromBag(c.item, c.pocket);
        if (c.refused)
        {
            EXPECT_TRUE(MessageSays("NOT NOW"));
            EXPECT_TRUE(BackToList());
            EXPECT_EQ(BagGetQuantityByItemId(c.item), 1);
            continue;
        }
        // The wait ends as soon as the return to the field is the main callback. The field itself
        // is not run here, which is why the count is still 1.
        EXPECT_TRUE(LeavesFor([] { return gMain.callback2 == CB2_ReturnToField; }));
        EXPECT_EQ(gFieldCallback, FieldCB_FadeInFromBlack);
        EXPECT_EQ(BagGetQuantityByItemId(c.item), 1) << "the rope is used on the field";
        // Removes the pending return, so that it neither runs later nor satisfies the wait of the
        // next case.
        gMain.callback2 = nullptr;
    }
}

// The bag does not apply these items. It stores the function that will do so in gItemUseCB and
// hands over to the party menu, so the item must still be in the bag at that point.
TEST_F(ItemUseTest, ItemsForACreatureReachThePartyMenuWithTheirCallback)
{
    struct Case
    {
        u16 item;
        PartyItemUseFunc callback;
    };
    const Case cases[] = {
        {kTonic, ItemUseCB_Medicine},       {kEther, ItemUseCB_TryRestorePP},
        {kPpUp, ItemUseCB_PPUp},            {kCandy, ItemUseCB_RareCandy},
        {kStone, ItemUseCB_EvolutionStone}, {kAsh, ItemUseCB_SacredAsh},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.item);
        InstallBagActions();
        // Reset for each case, because a callback left by the previous item would hide a use that
        // sets none.
        gItemUseCB = nullptr;
        UseFromBag(c.item, 0);
        EXPECT_TRUE(LeavesFor([] { return gMain.callback2 == CB2_ShowPartyMenuForItemUse; }));
        EXPECT_EQ(gItemUseCB, c.callback);
        EXPECT_EQ(BagGetQuantityByItemId(c.item), 1) << "the party menu uses it";
        gMain.callback2 = nullptr;
    }
}

TEST_F(ItemUseTest, TheCaseThePouchAndMailOpenFromTheBag)
{
    UseFromBag(ITEM_TM_CASE, 1);
    EXPECT_TRUE(LeavesFor([] { return sBagMenuDisplay == nullptr; }));
    // The bag is gone once its display is freed, but the next screen is opened from the main
    // callback. A few more frames let the opener store its type and the callback to return to,
    // which are read below.
    Settle(3);
    EXPECT_EQ(sTMCaseStaticResources.menuType, TMCASE_FIELD);
    EXPECT_EQ(sTMCaseStaticResources.exitCallback, CB2_BagMenuFromStartMenu);

    InstallBagActions();
    UseFromBag(ITEM_BERRY_POUCH, 1);
    EXPECT_TRUE(LeavesFor([] { return sBagMenuDisplay == nullptr; }));
    Settle(3);
    EXPECT_EQ(sStaticCnt.type, BERRYPOUCH_FROMFIELD);
    EXPECT_EQ(sStaticCnt.savedCallback, CB2_BagMenuFromStartMenu);

    InstallBagActions();
    UseFromBag(kMail, 0);   // check
    EXPECT_TRUE(LeavesFor([] { return gMain.callback2 == CB2_CheckMail; }));
    EXPECT_EQ(gSpecialVar_ItemId, kMail);
    gMain.callback2 = nullptr;
}

// With these types the use does not reach the party menu. The bag closes to the callback it was
// opened with, and sBackCount shows that it ran. Types 3 and 4 behave here just like 0, 5 and 200.
TEST_F(ItemUseTest, AnItemTypeOutsideOneToFourLeavesWithNoExit)
{
    for (u8 type : {0, 3, 4, 5, 200})
    {
        SCOPED_TRACE(type);
        InstallBagActions();
        sBackCount = 0;
        gItems[kTonic].type = type;
        UseFromBag(kTonic, 0);
        EXPECT_TRUE(LeavesFor([] { return sBackCount > 0; })) << "back where the bag came from";
        EXPECT_EQ(gItemUseCB, ItemUseCB_Medicine);
        gMain.callback2 = nullptr;
    }
}

TEST_F(ItemUseTest, WithNoPartyAnItemForACreatureSaysSo)
{
    // The party is emptied after SetUp and before the use, so that the use finds no creature to
    // work on. It is then refused with a message in the bag, and the item is kept.
    SetParty(false);
    UseFromBag(kTonic, 0);
    EXPECT_TRUE(MessageSays("NO CRITTER"));
    EXPECT_TRUE(BackToList());
    EXPECT_EQ(BagGetQuantityByItemId(kTonic), 1);
}

// --- Battle use ---

// Every party slot and box position holds a creature.
void FillPartyAndBoxes()
{
    // Any species other than none marks a place as taken, so species 1 serves for both party and
    // boxes. With no free place left, a ball is refused with the "BOX FULL" message.
    u16 species = 1;
    for (Critter &critter : gPlayerParty)
    {
        ZeroCritterData(&critter);
        SetCritterData(&critter, CRITTER_FIELD_SPECIES, &species);
    }
    for (u8 box = 0; box < TOTAL_BOXES_COUNT; box++)
        for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
            SetBoxCritterDataAt(box, pos, CRITTER_FIELD_SPECIES, &species);
}

TEST_F(ItemUseTest, BattleUse)
{
    // `message` and `left` together pick the ending that is expected. No message: the bag closes
    // straight to the battle. A message with 1 left: refused, back to the list. A message with 0
    // left: the item is used and the bag closes after the text.
    struct Case
    {
        const char *what;
        u16 item;
        u8 pocket;
        u32 battleType;
        bool full;
        u8 battler;
        const char *message;   // null: the bag closes back to the battle
        u16 left;
    };
    const Case cases[] = {
        {"a doll in a trainer battle is refused and kept", kDoll, 0, BATTLE_TYPE_TRAINER, false, 0, "NOT NOW", 1},
        {"a doll in a wild battle is used", kDoll, 0, 0, false, 0, "USED DOLL", 0},
        {"a ball with party and boxes full", kBall, 2, 0, true, 0, "BOX FULL", 1},
        {"a ball is thrown", kBall, 2, 0, false, 0, nullptr, 0},
        {"a stat booster for a battler past the four", kXItem, 0, 0, false, 7, "NO EFFECT", 1},
        {"a stat booster with no effect", kXItem, 0, 0, false, 0, "NO EFFECT", 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        sBackCount = 0;
        gBattleTypeFlags = c.battleType;
        // Battler 7 lies outside the four battlers, and the booster must then answer "NO EFFECT"
        // and be kept, the same as for battler 0 when it changes nothing.
        gBattlerInMenuId = c.battler;
        gBattlerPartyIndexes[0] = 0;
        gItems[kBall].battleUsage = 1;
        if (c.full)
            FillPartyAndBoxes();
        UseFromBag(c.item, c.pocket, 1, ITEMMENULOCATION_BATTLE);
        if (c.message == nullptr)
        {
            EXPECT_TRUE(LeavesFor([] { return sBackCount > 0; }));
            EXPECT_EQ(BagGetQuantityByItemId(c.item), c.left);
            continue;
        }
        EXPECT_TRUE(MessageSays(c.message));
        // A kept item returns the player to the list, so that something else can be chosen. A used
        // one ends the choice, so the bag must go back to the battle.
        if (c.left == 1)
        {
            EXPECT_TRUE(BackToList());
        }
        else
        {
            EXPECT_TRUE(LeavesFor([] { return sBackCount > 0; }));
        }
        EXPECT_EQ(BagGetQuantityByItemId(c.item), c.left);
    }
}

TEST_F(ItemUseTest, TheBerryPouchOpensFromTheBattleBag)
{
    // A marker that is not the type expected below, so that the check passes only if opening the
    // pouch has written it.
    sStaticCnt.type = 0xFF;
    UseFromBag(ITEM_BERRY_POUCH, 1, 1, ITEMMENULOCATION_BATTLE);
    EXPECT_TRUE(LeavesFor([] { return sBagMenuDisplay == nullptr; }));
    Settle(3);
    EXPECT_EQ(sStaticCnt.type, BERRYPOUCH_FROMBATTLE);
    EXPECT_EQ(sStaticCnt.savedCallback, CB2_BagMenuFromBattle);
}

// The dirovi didev's effect bytes in the save: flag bytes 0-5.
void SetRecordBerryEffect(std::vector<u8> bytes)
{
    // Clearing first removes the effect of the case before and leaves zero in bytes that are not
    // given. The caller must not pass more bytes than itemEffect holds, since the copy takes its
    // length from `bytes`.
    memset(gSaveBlock1Ptr->enigmaBerry.itemEffect, 0, sizeof(gSaveBlock1Ptr->enigmaBerry.itemEffect));
    memcpy(gSaveBlock1Ptr->enigmaBerry.itemEffect, bytes.data(), bytes.size());
}

// The pouch is ready when its idle callback runs, no fade is active and its resources exist. Keys
// sent earlier, during the fade-in, could be lost.
bool PouchTakesInput()
{
    return gMain.callback2 == CB2_BerryPouchIdle && !gPaletteFade.active && BerryPouch_Resources() != nullptr;
}

// What this berry does is read from the effect bytes in the save, so one item id can act as a
// medicine, a level up or a booster. The place matters too: the level-up effect goes to the party
// menu from the field but is refused in battle, and the sleep cure gets a different callback in
// each.
TEST_F(ItemUseTest, TheDiroviDidevByEffectType)
{
    struct Case
    {
        const char *what;
        u8 pouchType;
        std::vector<u8> effect;
        MainCallback next;   // null: refused in the pouch
        PartyItemUseFunc callback;
    };
    const Case cases[] = {
        {"field: a sleep cure to the party menu", BERRYPOUCH_FROMFIELD, {0, 0, 0, ITEM3_SLEEP},
         CB2_ShowPartyMenuForItemUse, ItemUseCB_Medicine},
        {"field: a level to the party menu", BERRYPOUCH_FROMFIELD, {0, 0, 0, ITEM3_LEVEL_UP},
         CB2_ShowPartyMenuForItemUse, ItemUseCB_RareCandy},
        {"field: a stat booster is refused", BERRYPOUCH_FROMFIELD, {1, 0, 0, 0}, nullptr, nullptr},
        {"battle: a sleep cure to the battle's party", BERRYPOUCH_FROMBATTLE, {0, 0, 0, ITEM3_SLEEP},
         EnterPartyFromItemMenuInBattle, ItemUseCB_MedicineStep},
        {"battle: a level is refused", BERRYPOUCH_FROMBATTLE, {0, 0, 0, ITEM3_LEVEL_UP}, nullptr, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        gItemUseCB = nullptr;
        SetRecordBerryEffect(c.effect);
        AddBagItem(ITEM_RECORD_BERRY, 1);
        // The pouch is opened directly with the wanted type, without going through the bag, so the
        // case alone decides between field and battle.
        InitBerryPouch(c.pouchType, CB2_Back, 0);
        ASSERT_GE(FramesUntil(PouchTakesInput), 0);
        Frame();
        Press(A_BUTTON);
        Frame(A_BUTTON);   // use
        // A local copy, because the lambda below can capture a variable by value but not the
        // member `c.next` by that name.
        MainCallback next = c.next;
        if (next != nullptr)
        {
            EXPECT_TRUE(LeavesFor([next] { return gMain.callback2 == next; }));
            EXPECT_EQ(gItemUseCB, c.callback);
            gMain.callback2 = nullptr;
            continue;
        }
        EXPECT_TRUE(MessageSays("NOT NOW"));
        Settle(20);
        EXPECT_NE(BerryPouch_Resources(), nullptr) << "the pouch stays open";
        EXPECT_EQ(BagGetQuantityByItemId(ITEM_RECORD_BERRY), 1);
        // A refusal leaves the pouch open, so it is closed here with alternating A and B before
        // the next case sets up its own. The accepted cases have left the pouch already and skip
        // this.
        for (int i = 0; i < 100 && BerryPouch_Resources() != nullptr; i++)
            Frame(i % 2 ? B_BUTTON : A_BUTTON);
    }
}

// --- The item registered to Select ---

class RegisteredItemTest : public ::testing::Test
{
protected:
    // Builds a field with the player on foot at (12, 10) facing north, with no bag screen. The
    // save pointers come before the pocket pointers, and those before the bag is cleared and
    // filled. The main callback starts as null, so a test can tell that a screen was opened by its
    // becoming set.
    void SetUp() override
    {
        avatar_world::InstallAvatarWorld();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        SetBagPocketsPointers();
        ClearBag();
        InstallActionItems();
        gMain = Main{};
        ScriptContext_Init();
        avatar_world::EnterWithAvatar({12, 10}, DIR_NORTH);
        gMapHeader.bikingAllowed = TRUE;
        gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_ON_FOOT;
        ResetPaletteFade();
    }
    void TearDown() override
    {
        // Drops tasks that a use has started, fishing for example, so that they do not run on in
        // the next test.
        ResetTasks();
        gMain = Main{};
    }
};

// Both passes share one world, because the second needs the result of the first: the player starts
// on foot, the first use mounts and the second dismounts.
TEST_F(RegisteredItemTest, TheBikeGetsOnAndOffAtOnceWithoutAFade)
{
    AddBagItem(kBike, 1);
    gSaveBlock1Ptr->registeredItem = kBike;
    for (bool riding : {true, false})
    {
        SCOPED_TRACE(riding);
        EXPECT_EQ(UseRegisteredKeyItemOnField(), TRUE);
        // The use locks the controls at once but does its work in a task. One round of tasks must
        // both change the avatar and release the lock.
        EXPECT_TRUE(ArePlayerFieldControlsLocked());
        RunTasks();
        EXPECT_EQ(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE) != 0, riding);
        EXPECT_FALSE(gPaletteFade.active) << "no fade";
        EXPECT_FALSE(ArePlayerFieldControlsLocked());
        EXPECT_EQ(gMain.callback2, nullptr) << "no screen opened";
    }
}

TEST_F(RegisteredItemTest, ARodStartsFishingOnlyFacingWater)
{
    struct Case
    {
        const char *what;
        u8 behavior;
        u8 elevation;
        bool fishes;
    };
    const Case cases[] = {
        {"pond water in front", MB_POND_WATER, 1, true},
        {"plain floor in front", MB_NORMAL, 3, false},
        {"a waterfall in front", MB_WATERFALL, 1, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp and TearDown are called by hand around each case, so that a fishing task or a
        // changed cell does not reach the next one. The framework's own calls still come before
        // and after the whole test.
        SetUp();
        // The player stands at (12, 10) facing north, so (12, 9) is the cell in front, the one
        // that decides whether the rod can be used.
        avatar_world::SetCell(12, 9, 0, c.behavior, c.elevation);
        PlayerAvatarObject()->currentElevation = 3;
        PlayerAvatarObject()->previousElevation = 3;
        AddBagItem(kOldRod, 1);
        gSaveBlock1Ptr->registeredItem = kOldRod;
        EXPECT_EQ(CanFish(), c.fishes);
        // TRUE is the answer even when the rod cannot be used: it says that the press was dealt
        // with, not that fishing began. The task looked for below tells the two apart.
        EXPECT_EQ(UseRegisteredKeyItemOnField(), TRUE);
        RunTasks();
        EXPECT_EQ(FindTaskIdByFunc(Task_Fishing) != TASK_NONE, c.fishes);
        TearDown();
    }
}

// When nothing can be used, the press is still answered, by a script. An item that is no longer in
// the bag loses its registration, so kBike becomes ITEM_NONE, while an item that is there but has
// no field use keeps it.
TEST_F(RegisteredItemTest, SelectWithNothingUsableRunsTheExplanation)
{
    struct Case
    {
        const char *what;
        u16 registered;
        bool inBag;
        u16 registeredAfter;
    };
    const Case cases[] = {
        {"nothing registered", ITEM_NONE, false, ITEM_NONE},
        {"the registered item was tossed: the registration goes", kBike, false, ITEM_NONE},
        {"an item with no field use (a ball) stays registered", kBall, true, kBall},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        gItems[kBall].pocket = POCKET_CRITTER_BALLS;
        if (c.inBag)
            AddBagItem(c.registered, 1);
        gSaveBlock1Ptr->registeredItem = c.registered;
        // The field may have tasks of its own running, so the number of active tasks is compared
        // before and after instead of being expected to be zero.
        u8 tasksBefore = 0;
        for (const Task &t : gTasks)
            tasksBefore += t.isActive;
        EXPECT_EQ(UseRegisteredKeyItemOnField(), TRUE);
        EXPECT_EQ(gSaveBlock1Ptr->registeredItem, c.registeredAfter);
        EXPECT_EQ(ScriptPtr(ScriptContext_Global()), PcAddrOf(EventScript_BagItemCanBeRegistered));
        u8 tasksAfter = 0;
        for (const Task &t : gTasks)
            tasksAfter += t.isActive;
        EXPECT_EQ(tasksAfter, tasksBefore) << "no use task";
        TearDown();
    }
}

TEST_F(RegisteredItemTest, TheCaseOpensFromTheFieldAfterTheFadeAndReturnsThere)
{
    SetItem(ITEM_TM_CASE, POCKET_KEY_ITEMS, "CASE");
    AddBagItem(ITEM_TM_CASE, 1);
    gSaveBlock1Ptr->registeredItem = ITEM_TM_CASE;
    // The exit callback is cleared because it serves as the sign that the case has opened: null
    // during the fade, set once the opener has run.
    sTMCaseStaticResources = TMCaseStaticResources{};
    gFieldCallback2 = nullptr;
    InitHeap(gHeap, HEAP_SIZE);
    sFadeScreenModeFadesOut[FADE_TO_BLACK] = TRUE;   // the weather's fade table: to black fades out
    sFadeScreenModeColors[FADE_TO_BLACK] = RGB_BLACK;
    EXPECT_EQ(UseRegisteredKeyItemOnField(), TRUE);
    RunTasks();
    EXPECT_TRUE(gPaletteFade.active) << "the field fades to black first";
    EXPECT_EQ(sTMCaseStaticResources.exitCallback, nullptr);
    // One round stands for a frame of the field: the tasks run, the fade moves on and the palette
    // is transferred. The waiting task goes ahead once the fade has ended, within 120 rounds.
    for (int i = 0; i < 120 && sTMCaseStaticResources.exitCallback == nullptr; i++)
    {
        RunTasks();
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    EXPECT_EQ(sTMCaseStaticResources.menuType, TMCASE_FIELD);
    EXPECT_EQ(sTMCaseStaticResources.exitCallback, CB2_ReturnToField);
    EXPECT_EQ(gFieldCallback2, FieldCB2_UseItemFromField);
    // TearDown does not reset this callback, so the test clears it itself.
    gFieldCallback2 = nullptr;
}

// The bike is in the bag and registered, so the map is what stops the use. FALSE comes back before
// anything has changed: the controls stay free and the registration is kept, unlike the unusable
// cases above, which answer TRUE and run a script.
TEST_F(RegisteredItemTest, TheUnionRoomAnswersFalse)
{
    AddBagItem(kBike, 1);
    gSaveBlock1Ptr->registeredItem = kBike;
    gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
    gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
    EXPECT_EQ(UseRegisteredKeyItemOnField(), FALSE);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, kBike);
}

}   // namespace
