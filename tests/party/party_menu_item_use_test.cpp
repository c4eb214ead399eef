// Item use on a party creature: the effect types of effect bytes, medicine
// through the whole detour (no effect, cures without counting, revives that
// count up and lift the fainted look, flutes, the HP effort refusal, the
// turn spent in battle), PP items with and without the move question, the
// revive-all item, the opening's prompts and exits, and the callbacks on a
// zero pack.
#include <gtest/gtest.h>

#include "battle/battle_main.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "gfx/menu.h"
#include "gfx/task.h"
#include "battle_scene/reshow_battle_screen.h"
#include "party_item_use_support.h"
#include "party/party_menu_input.h"
#include "script/quest_log.h"

namespace {

using namespace item_use;

// --- Effect types ---

alignas(4) u8 sEffectBytes[6];
PC_GAME_RECORD(sEffectBytes);

// The expected type is the first match in a fixed order of checks, so rows with several bits set
// pin the precedence. {0x40, 0, 0, 0x40, 0x04, 0} is the revive-all type, but adding 0x01 to byte
// 0 turns a row with 0x40 in byte 3 into the boost type.
TEST(ItemEffectTypeTest, EffectBytesDecideTheTypeInOrder)
{
    critter_world::Install();
    constexpr u16 kItem = 100;
    struct Row
    {
        u8 bytes[6];
        u8 type;
    };
    // The effort rows also fix an order: byte 4 with 0x03 gives attack although the HP bit 0x01 is
    // set too, byte 4 with 0x01 wins over 0x0F in byte 5, and 0x0F alone gives special attack.
    // Reordering the checks in GetItemEffectType breaks these rows first.
    const Row rows[] = {
        {{0x01, 0, 0, 0, 0, 0}, ITEM_EFFECT_X_ITEM},
        {{0x20, 0, 0, 0, 0, 0}, ITEM_EFFECT_X_ITEM},
        {{0, 0x10, 0, 0, 0, 0}, ITEM_EFFECT_X_ITEM},
        {{0, 0, 0x01, 0, 0, 0}, ITEM_EFFECT_X_ITEM},
        {{0, 0, 0, 0x80, 0, 0}, ITEM_EFFECT_X_ITEM},
        {{0x41, 0, 0, 0x40, 0, 0}, ITEM_EFFECT_X_ITEM},   // the boost wins over what follows
        {{0x40, 0, 0, 0x40, 0x04, 0}, ITEM_EFFECT_SACRED_ASH},
        {{0, 0, 0, 0x40, 0x04, 0}, ITEM_EFFECT_RAISE_LEVEL},
        {{0, 0, 0, 0x10, 0, 0}, ITEM_EFFECT_CURE_POISON},
        {{0, 0, 0, 0x20, 0, 0}, ITEM_EFFECT_CURE_SLEEP},
        {{0, 0, 0, 0x08, 0, 0}, ITEM_EFFECT_CURE_BURN},
        {{0, 0, 0, 0x04, 0, 0}, ITEM_EFFECT_CURE_FREEZE},
        {{0, 0, 0, 0x02, 0, 0}, ITEM_EFFECT_CURE_PARALYSIS},
        {{0, 0, 0, 0x01, 0x04, 0}, ITEM_EFFECT_CURE_CONFUSION},
        {{0, 0, 0, 0x30, 0, 0}, ITEM_EFFECT_CURE_ALL_STATUS},
        {{0x80, 0, 0, 0x3F, 0x04, 0}, ITEM_EFFECT_CURE_ALL_STATUS},   // statuses before infatuation
        {{0x80, 0, 0, 0, 0x04, 0}, ITEM_EFFECT_CURE_INFATUATION},
        {{0, 0, 0, 0, 0x04, 0}, ITEM_EFFECT_HEAL_HP},
        {{0, 0, 0, 0, 0x40, 0}, ITEM_EFFECT_HEAL_HP},
        {{0, 0, 0, 0, 0x03, 0}, ITEM_EFFECT_ATK_EV},
        {{0, 0, 0, 0, 0x01, 0x0F}, ITEM_EFFECT_HP_EV},
        {{0, 0, 0, 0, 0, 0x0F}, ITEM_EFFECT_SPATK_EV},
        {{0, 0, 0, 0, 0, 0x04}, ITEM_EFFECT_SPDEF_EV},
        {{0, 0, 0, 0, 0, 0x02}, ITEM_EFFECT_SPEED_EV},
        {{0, 0, 0, 0, 0, 0x01}, ITEM_EFFECT_DEF_EV},
        {{0, 0, 0, 0, 0xA0, 0}, ITEM_EFFECT_EVO_STONE},
        {{0, 0, 0, 0, 0x28, 0x10}, ITEM_EFFECT_PP_UP},
        {{0, 0, 0, 0, 0x08, 0x10}, ITEM_EFFECT_PP_MAX},
        {{0, 0, 0, 0, 0x08, 0}, ITEM_EFFECT_HEAL_PP},
        {{0, 0, 0, 0, 0x10, 0}, ITEM_EFFECT_HEAL_PP},
        {{0, 0, 0, 0, 0, 0xE0}, ITEM_EFFECT_NONE},   // friendship alone
        {{0, 0, 0, 0, 0, 0}, ITEM_EFFECT_NONE},
    };
    // The item is pointed at the buffer once, and the loop then changes only the bytes behind it,
    // so each call has to read them afresh.
    critter_world::SetItemString(kItem, sEffectBytes);
    for (const Row &row : rows)
    {
        // All six bytes are replaced, so no bit of the previous row can decide the next one.
        memcpy(sEffectBytes, row.bytes, sizeof(sEffectBytes));
        EXPECT_EQ(GetItemEffectType(kItem), row.type)
            << (int)row.bytes[0] << " " << (int)row.bytes[1] << " " << (int)row.bytes[2] << " " << (int)row.bytes[3]
            << " " << (int)row.bytes[4] << " " << (int)row.bytes[5];
    }

    // The saved berry reads its bytes from the save.
    memset(gSaveBlock1.enigmaBerry.itemEffect, 0, sizeof(gSaveBlock1.enigmaBerry.itemEffect));
    // This is the same bit as in the cure-poison row above, so an equal result shows that the
    // berry's bytes are decoded by the same rules.
    gSaveBlock1.enigmaBerry.itemEffect[3] = 0x10;
    EXPECT_EQ(GetItemEffectType(ITEM_RECORD_BERRY), ITEM_EFFECT_CURE_POISON);

    // Items without effect bytes: below 13, 176-178, above 178, and an entry
    // naming no place.
    for (u16 item : {0, 12, 176, 177, 178, 179, 0xFFFF})
        EXPECT_EQ(GetItemEffectType(item), ITEM_EFFECT_NONE) << item;
    // The table starts at ITEM_EFFECT_FIRST_ITEM, hence the subtraction. This comes after the rows
    // because it takes the item's effect bytes away.
    gItemEffectTable[kItem - ITEM_EFFECT_FIRST_ITEM] = 0xFFFFFF00;
    EXPECT_EQ(GetItemEffectType(kItem), ITEM_EFFECT_NONE);
    EXPECT_FALSE(IsHPRecoveryItem(kItem));
}

TEST(ItemEffectTypeTest, SmallJudgements)
{
    critter_world::Install();
    EXPECT_TRUE(IsHPRecoveryItem(kItemPotion));
    EXPECT_FALSE(IsHPRecoveryItem(kItemEther));
    // The range runs past both ends of the flutes, so 38 and 42 are checked as non-flutes next to
    // 39, 40 and 41.
    for (u16 item = 30; item < 50; item++)
        EXPECT_EQ(IsItemFlute(item), item >= 39 && item <= 41) << item;
    Critter husker = critter_world::MakeCritter(SPECIES_HUSKER, 10);
    Critter plain = critter_world::MakeCritter(critter_world::kPlain, 10);
    // Of these three pairs only the HP effort item on the husker gives false. Changing either the
    // item or the species gives true, so callers must read false as the refusal.
    EXPECT_FALSE(NotUsingHPEVItemOnHusker(&husker, kItemVitamin));
    EXPECT_TRUE(NotUsingHPEVItemOnHusker(&husker, critter_world::kItemAttackEv));
    EXPECT_TRUE(NotUsingHPEVItemOnHusker(&plain, kItemVitamin));
}

// --- Medicine ---

using PartyItemUse = ItemUseTest;

TEST_F(PartyItemUse, PotionAtFullHPIsKeptAndTheBagComesBack)
{
    sRecordQuestLog = true;
    Use(kItemPotion, ItemUseCB_Medicine, 0, 90);
    // Recording was switched on before the run, so an empty list means that the refused item
    // logged nothing, not that logging was off.
    EXPECT_EQ(orvane_test::QuestLogEvents().size(), 0u);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
    EXPECT_EQ(BagCount(kItemPotion), kBagCount);
    EXPECT_FALSE(gPartyMenuUseExitCallback);
    // The frame is negative as long as the item screen has not been reached. The test that backs
    // out of the move question relies on this and expects a negative value.
    EXPECT_GE(sSeen.itemScreenFrame, 0);
    EXPECT_TRUE(bag_choice::gBagShown);
    EXPECT_EQ(gMain.callback2, CB2_ItemScreen);
}

TEST_F(PartyItemUse, FullHealOnAPoisonedFullCreatureCuresWithoutCounting)
{
    u32 poison = STATUS1_POISON;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_STATUS, &poison);
    Use(kItemFullHeal, ItemUseCB_Medicine, 0, 200);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_STATUS, nullptr), 0u);
    // HP was already full, so the task that counts it up must never run. The cure is reported by
    // its own message instead of the HP one, and it still uses up one item.
    EXPECT_TRUE(sSeen.hpTaskFrames.empty());
    EXPECT_EQ(CountStartingWith(sSeen.messages, "HEALTHY "), 1);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "HP "), 0);
    EXPECT_EQ(BagCount(kItemFullHeal), kBagCount - 1);
    EXPECT_TRUE(gPartyMenuUseExitCallback);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
}

TEST_F(PartyItemUse, ReviveCountsUpAPointAFrameAndLiftsTheFaintedLook)
{
    // Slot 1 of the party world is fainted.
    ASSERT_EQ(HP(1), 0);
    // Integer division rounds down: a maximum of 31 would give 15. It is worked out before the run
    // and is also the number of counting steps expected below.
    u16 target = MaxHP(1) / 2;
    static std::vector<u16> sLook;   // slot 1's box body colour, a value a frame
    sLook.clear();
    Use(kItemRevive, ItemUseCB_Medicine, 1, 160);
    EXPECT_EQ(HP(1), target);
    // From 0 a point a frame up to the revived HP.
    std::vector<u16> steps;
    // The list starts at 1 because the fainted value 0 is not expected as a step. For a target of
    // 3 it is 1, 2, 3, so a skipped or repeated value fails the comparison.
    for (u16 hp = 1; hp <= target; hp++)
        steps.push_back(hp);
    EXPECT_EQ(sSeen.hp, steps);
    ASSERT_FALSE(sSeen.hpTaskFrames.empty());
    // The span counts both end frames: a count active from frame 40 to frame 54 gives 54 - 40 + 1
    // = 15 frames, one for each of 15 points.
    EXPECT_EQ(sSeen.hpTaskFrames.back() - sSeen.hpTaskFrames.front() + 1, target);
    ASSERT_FALSE(sSeen.messages.empty());
    EXPECT_TRUE(StartsWith(sSeen.messages.back(), "HP ")) << sSeen.messages.back().size();
    EXPECT_EQ(BagCount(kItemRevive), kBagCount - 1);
}

// The box colours of slot 1 while the revive counts up against those of a
// fainted and of a healthy selected box.
u16 sFaintedColour;
// Zero also means "not sampled yet": the watcher takes its sample only while this is zero, so the
// test has to clear it before the run.
u16 sCountingColour;
u16 sHealthySelectedColour;

// Samples the box on the first frame the HP count is active, then loads the healthy and the
// fainted palettes in its place to learn what each would look like. CB1_Watch runs first so that
// the usual records are still kept.
void CB1_WatchLook()
{
    CB1_Watch();
    // This callback runs in every frame of the scene, also before the menu has built its boxes and
    // after it has freed them, so both pointers are tested before use.
    if (sPartyMenuBoxes == nullptr || sPartyMenuInternal == nullptr)
        return;
    u8 window = sPartyMenuBoxes[1].windowId;
    // A palette has 16 colours, so entry 4 of palette 3 is index 3 * 16 + 4 = 52. The unfaded
    // buffer is read so that a screen fade cannot change the sampled colour.
    u16 colour = gPlttBufferUnfaded[GetWindowAttribute(window, WINDOW_PALETTE_NUM) * 16 + 4];
    if (FuncIsActiveTask(Task_PartyMenuModifyHP))
    {
        if (sCountingColour == 0)
        {
            sCountingColour = colour;
            u16 saved[16];
            u16 *pal = &gPlttBufferUnfaded[GetWindowAttribute(window, WINDOW_PALETTE_NUM) * 16];
            // The two loads below write into the palette the running menu is using. Its 16 colours
            // are saved here and put back afterwards, so that the probe does not alter what later
            // frames read.
            memcpy(saved, pal, sizeof(saved));
            LoadPartyBoxPalette(&sPartyMenuBoxes[1], PM_PAL_SELECTED);
            sHealthySelectedColour = pal[4];
            LoadPartyBoxPalette(&sPartyMenuBoxes[1], PM_PAL_SELECTED | PM_PAL_FAINTED);
            sFaintedColour = pal[4];
            memcpy(pal, saved, sizeof(saved));
        }
    }
}

TEST_F(PartyItemUse, ARevivedBoxTakesTheSelectedLook)
{
    sCountingColour = sFaintedColour = sHealthySelectedColour = 0;
    gSpecialVar_ItemId = kItemRevive;
    gItemUseCB = ItemUseCB_Medicine;
    gPartyMenu.slotId = 1;
    sWatchedSlot = 1;
    sFrame = -1;
    orvane_test::SceneOptions o;
    o.callback1 = CB1_WatchLook;
    o.callback2 = CB2_ShowPartyMenuForItemUse;
    o.frames = 200;
    o.heldKeys = Keys(200);
    orvane_test::RunScene(o);
    // If the HP count never ran, all three colours would still be zero and the last comparison
    // would pass on 0 == 0. The check after this one makes sure that the two looks differ at all,
    // without which a match would prove nothing.
    ASSERT_NE(sCountingColour, 0);
    EXPECT_NE(sFaintedColour, sHealthySelectedColour);
    EXPECT_EQ(sCountingColour, sHealthySelectedColour);
}

TEST_F(PartyItemUse, FluteHealsWithItsOwnSoundAndStays)
{
    // Ten points are missing and the flute gives back five, so the maximum does not cut the heal
    // short. The use counts as done, with the exit callback flag set, though the bag count stays
    // the same.
    SetHP(0, (u16)(MaxHP(0) - 10));
    Use(kItemFlute, ItemUseCB_Medicine, 0, 120);
    EXPECT_EQ(HP(0), MaxHP(0) - 5);
    EXPECT_NE(std::find(sSeen.sounds.begin(), sSeen.sounds.end(), kSeFlute), sSeen.sounds.end());
    EXPECT_EQ(std::find(sSeen.sounds.begin(), sSeen.sounds.end(), kSeUseItem), sSeen.sounds.end());
    EXPECT_EQ(BagCount(kItemFlute), kBagCount);
    EXPECT_TRUE(gPartyMenuUseExitCallback);
}

TEST_F(PartyItemUse, PotionPlaysTheUseSoundAndLosesOne)
{
    // From 5 the potion's 20 points lead to 25, so slot 0 needs a maximum of at least 25 for the
    // exact value to hold.
    SetHP(0, 5);
    sRecordQuestLog = true;
    Use(kItemPotion, ItemUseCB_Medicine, 0, 150);
    EXPECT_EQ(HP(0), 25);
    // One item event for the use.
    std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, QL_EVENT_USED_ITEM);
    EXPECT_EQ(events[0].Word(0), kItemPotion);
    EXPECT_NE(std::find(sSeen.sounds.begin(), sSeen.sounds.end(), kSeUseItem), sSeen.sounds.end());
    EXPECT_EQ(BagCount(kItemPotion), kBagCount - 1);
}

TEST_F(PartyItemUse, HPEffortOnTheHuskerFails)
{
    CreateCritter(&gPlayerParty[0], SPECIES_HUSKER, 10, 0, TRUE, 7, OT_ID_PLAYER_ID, 0);
    Use(kItemVitamin, ItemUseCB_Medicine, 0, 90);
    // The effort value staying at 0 shows that the refusal comes before any change to the
    // creature, not just that the message was shown.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_HP_EV, nullptr), 0u);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
    EXPECT_EQ(BagCount(kItemVitamin), kBagCount);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
}

TEST_F(PartyItemUse, InBattleTheTurnIsSpentOnlyWithAnEffect)
{
    struct Case
    {
        bool hurt;
        bool spent;
    };
    // Both cases run in one test, so the records, the HP, the battle flags and the open bag are
    // set up again in each pass. Anything left from the first pass would colour the second.
    for (Case c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.hurt);
        party_world::gCalls.clear();
        sSeen = Seen{};
        SetHP(0, c.hurt ? 5 : MaxHP(0));
        sInBattle = true;
        gBattleTypeFlags = 0;
        gBattlePartyCurrentOrder[0] = 0x01;
        gBattlePartyCurrentOrder[1] = 0x23;
        gBattlePartyCurrentOrder[2] = 0x45;
        // Set to open beforehand, so that finding it closed after the run shows that one of the
        // two ways back really cleared it.
        gBagMenuState.bagOpen = TRUE;
        bag_choice::ChooseInBag(ITEM_NONE);
        Use(kItemPotion, ItemUseCB_MedicineStep, 0, 150);
        sInBattle = false;
        gMain.inBattle = FALSE;
        EXPECT_EQ(gPartyMenuUseExitCallback, c.spent);
        // Spent: the way back closes the battle bag and rebuilds the battle
        // screen.
        // (the bag, had it come back, clears the flag as it closes too)
        EXPECT_EQ(bag_choice::gBagShown, !c.spent);
        EXPECT_FALSE(gBagMenuState.bagOpen);
        // Any of the three callbacks counts as being on the way back to battle, so the check does
        // not depend on how far the rebuilding has got when the frames run out. Without an effect
        // none of them may be current.
        EXPECT_EQ(gMain.callback2 == ReshowBattleScreenAfterMenu || gMain.callback2 == CB2_ReshowBattleScreenAfterMenu ||
                      gMain.callback2 == BattleMainCB2,
                  c.spent);
        EXPECT_EQ(BagCount(kItemPotion), c.spent ? kBagCount - 1 : kBagCount);
        EXPECT_EQ(HP(0), c.hurt ? 25 : MaxHP(0));
    }
}

TEST_F(PartyItemUse, TheDemoBattleLeavesTheBagAlone)
{
    SetHP(0, 5);
    gSpecialVar_ItemId = kItemPotion;
    gPartyMenu.slotId = 0;
    gPartyMenu.action = PM_ACTION_DEMO_ITEM;
    // Static because a member function of a local struct cannot use the ordinary local variables
    // of the function around it.
    static u8 sTask;
    struct Local
    {
        static void CB2_Run()
        {
            sTask = CreateTask(TaskDummy, 0);
            gMain.inBattle = TRUE;
            ItemUseCB_MedicineStep(sTask, TaskDummy);
            gMain.inBattle = FALSE;
            // Handing over to another callback makes this one run a single time. Otherwise the
            // potion would be applied again in each of the scene's three frames.
            SetMainCallback2(CB2_ItemScreen);
        }
    };
    orvane_test::RunScene(Local::CB2_Run, 3);
    EXPECT_EQ(HP(0), 25);
    // The heal from 5 to 25 and the set exit flag show that the item did work, so the unchanged
    // count comes from the demo action and not from a refusal.
    EXPECT_EQ(BagCount(kItemPotion), kBagCount);
    EXPECT_TRUE(gPartyMenuUseExitCallback);
}

// --- PP items ---

// Slot 0 knows one move (35 PP at most) with pp left.
void GiveTackle(u8 pp)
{
    u16 move = critter_world::kMoveTackle;
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MOVE1, &move);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_PP1, &pp);
}

TEST_F(PartyItemUse, OneMovePPItemAsksForTheMoveAndBReturnsToChoosing)
{
    GiveTackle(1);
    std::vector<u16> keys(60, 0);
    // A at frame 20 picks the creature and opens the move question, and B at frame 36 leaves it.
    // The sample at frame 30 must stay between the two, so moving one key means checking that
    // frame as well.
    keys[20] = A_BUTTON;
    keys[36] = B_BUTTON;
    static std::vector<u8> sPromptWhileAsking;
    static bool sWindowWhileAsking;
    sPromptWhileAsking.clear();
    sWindowWhileAsking = false;
    struct Local
    {
        static void CB1()
        {
            CB1_Watch();
            if (sFrame == 30)
            {
                sPromptWhileAsking = party_windows::PromptShown(*sPrints);
                sWindowWhileAsking = party_windows::MenuWindow(PARTY_WINDOW_SELECTION) != WINDOW_NONE;
            }
        }
    };
    gSpecialVar_ItemId = kItemEther;
    gItemUseCB = ItemUseCB_TryRestorePP;
    gPartyMenu.slotId = 0;
    sFrame = -1;
    orvane_test::SceneOptions o;
    o.callback1 = Local::CB1;
    o.callback2 = CB2_ShowPartyMenuForItemUse;
    o.frames = 60;
    o.heldKeys = keys;
    o.onFrame = StartRun;
    orvane_test::RunScene(o);
    EXPECT_EQ(sPromptWhileAsking, party_windows::PromptText(23));
    EXPECT_TRUE(sWindowWhileAsking);
    EXPECT_EQ(sSeen.lastPrompt, party_windows::PromptText(5));
    EXPECT_EQ(party_windows::MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
    EXPECT_NE(FindTaskIdByFunc(Task_HandleChooseCritterInput), TASK_NONE);
    // Backing out must cost nothing: the PP is still 1, the bag is full, and the menu is waiting
    // for a choice again without having gone to the item screen.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr), 1u);
    EXPECT_EQ(BagCount(kItemEther), kBagCount);
    EXPECT_LT(sSeen.itemScreenFrame, 0);
}

TEST_F(PartyItemUse, OneMovePPItemRestoresTheChosenMove)
{
    GiveTackle(1);
    Use(kItemEther, ItemUseCB_TryRestorePP, 0, 150);
    // The item gives 10 PP, so 1 becomes 11, well under the move's 35. The all-moves item below
    // reaches the same value without asking.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr), 11u);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "PP "), 1);
    EXPECT_EQ(BagCount(kItemEther), kBagCount - 1);
    EXPECT_TRUE(gPartyMenuUseExitCallback);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
}

TEST_F(PartyItemUse, AllMovesPPItemAsksNothing)
{
    GiveTackle(1);
    Use(kItemElixir, ItemUseCB_TryRestorePP, 0, 150);
    EXPECT_EQ(std::count(sSeen.prompts.begin(), sSeen.prompts.end(), party_windows::PromptText(23)), 0);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr), 11u);
    EXPECT_EQ(BagCount(kItemElixir), kBagCount - 1);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
}

TEST_F(PartyItemUse, PPItemOnFullMovesHasNoEffect)
{
    GiveTackle(35);
    Use(kItemElixir, ItemUseCB_TryRestorePP, 0, 90);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
    EXPECT_EQ(BagCount(kItemElixir), kBagCount);
    EXPECT_FALSE(gPartyMenuUseExitCallback);
}

TEST_F(PartyItemUse, PPUpAsksForTheMoveAndRaisesIt)
{
    GiveTackle(35);
    Use(kItemPPUp, ItemUseCB_PPUp, 0, 150);
    // The bonuses of the four moves share one byte with two bits each, so & 3 picks out the first
    // move. A value of 1 is a single raise, and it is granted although the move's PP is already
    // full.
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP_BONUSES, nullptr) & 3u, 1u);
    EXPECT_EQ(CountStartingWith(sSeen.messages, "PP UP "), 1);
    EXPECT_EQ(BagCount(kItemPPUp), kBagCount - 1);
}

// --- The revive-all item ---

TEST_F(PartyItemUse, ReviveAllWithNoneFaintedKeepsTheItem)
{
    // Slot 1 is the fainted one in the party world, so filling its HP leaves nobody to revive.
    SetHP(1, MaxHP(1));
    Use(kItemSacredAsh, ItemUseCB_SacredAsh, 0, 120, Keys(120, 200, 0));
    EXPECT_EQ(CountStartingWith(sSeen.messages, "NO EFFECT"), 1);
    EXPECT_EQ(BagCount(kItemSacredAsh), kBagCount);
    EXPECT_FALSE(gPartyMenuUseExitCallback);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
    EXPECT_EQ(gPartyMenu.slotId, 0);
}

TEST_F(PartyItemUse, ReviveAllRevivesTwoInTurnWithOneItem)
{
    // A second fainted creature with another HP, so its message differs.
    CreateCritter(&gPlayerParty[2], critter_world::kPlain, 20, 0, TRUE, 0x102, OT_ID_PLAYER_ID, 0);
    SetHP(2, 0);
    // Opened without a choice: the first fainted slot is selected.
    sRecordQuestLog = true;
    Use(kItemSacredAsh, ItemUseCB_SacredAsh, 0, 400, Keys(400, 400, 0));
    std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
    // Two creatures are revived, but the log must show one use, just as the bag loses one item.
    // The HP messages are counted separately, one for each creature.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, QL_EVENT_USED_ITEM);
    EXPECT_EQ(events[0].Word(0), kItemSacredAsh);
    // Both come back with full HP, unlike the single revive above, which stops at half.
    EXPECT_EQ(HP(1), MaxHP(1));
    EXPECT_EQ(HP(2), MaxHP(2));
    EXPECT_EQ(CountStartingWith(sSeen.messages, "HP "), 2);
    EXPECT_EQ(BagCount(kItemSacredAsh), kBagCount - 1);
    EXPECT_TRUE(gPartyMenuUseExitCallback);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
    EXPECT_EQ(gPartyMenu.slotId, 0);
}

// --- Opening and exits ---

// The items pocket's bag took input again after the party menu closed.
u8 sBagCameBack;

// B now and then once the party menu has closed: the TM case and the berry
// pouch reopen and close back to the item screen.
std::vector<u16> CloseKeys(int frames)
{
    std::vector<u16> keys((size_t)frames, 0);
    // This B leaves the party menu, and the later ones close whatever opened after it. The list
    // needs more than 22 frames, or this write falls outside it.
    keys[22] = B_BUTTON;
    // For 200 frames this presses at 40, 48 and so on up to 192. Each press lasts one frame with
    // seven empty ones after it, so each reads as a new press.
    for (int f = 40; f < frames; f += 8)
        keys[(size_t)f] = B_BUTTON;
    return keys;
}

TEST_F(PartyItemUse, OpeningPromptsAndExitsByPocket)
{
    struct Case
    {
        u8 pocket;
        u32 prompt;
        u8 *mode;   // the item screen's stored mode, set before and kept by the reopening
        u8 expectedMode;
    };
    const Case cases[] = {
        {POCKET_ITEMS, 5, &sBagCameBack, TRUE},
        {POCKET_TM_CASE, 4, &sTMCaseStaticResources.menuType, TMCASE_GIVE_PARTY},
        {POCKET_BERRY_POUCH, 5, &sStaticCnt.type, BERRYPOUCH_FROMPARTYGIVE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.pocket);
        // The same potion is moved from pocket to pocket, so the differences between the cases
        // come from the pocket and not from the item.
        gItems[kItemPotion].pocket = c.pocket;
        sSeen = Seen{};
        *c.mode = c.mode == &sBagCameBack ? 0 : c.expectedMode;
        Use(kItemPotion, ItemUseCB_Medicine, 0, 200, CloseKeys(200));
        if (c.mode == &sBagCameBack)
            sBagCameBack = bag_choice::gBagShown;
        EXPECT_EQ(sSeen.lastPrompt, party_windows::PromptText(c.prompt));
        EXPECT_EQ(*c.mode, c.expectedMode);
        EXPECT_GE(sSeen.itemScreenFrame, 0);
        // Both screens must have given up their memory by the end, also in the cases where they
        // were reopened and closed again.
        EXPECT_EQ(sTMCaseDynamicResources, nullptr);
        EXPECT_EQ(BerryPouch_Resources(), nullptr);
    }
}

TEST_F(PartyItemUse, ReviveAllFromTheBerryPouchGoesBackThere)
{
    gItems[kItemSacredAsh].pocket = POCKET_BERRY_POUCH;
    // This differs from the mode expected after backing out of a choice in the test above, so
    // finding it unchanged shows that the pouch was reopened the way it had been opened before.
    sStaticCnt.type = BERRYPOUCH_FROMFIELD;
    SetHP(1, MaxHP(1));
    std::vector<u16> keys = Keys(200, 200, 0);
    for (int f = 120; f < 200; f += 8)
        keys[(size_t)f] = B_BUTTON;
    Use(kItemSacredAsh, ItemUseCB_SacredAsh, 0, 200, keys);
    EXPECT_EQ(sStaticCnt.type, BERRYPOUCH_FROMFIELD);
    EXPECT_EQ(sStaticCnt.savedCallback, CB2_ItemScreen);
    EXPECT_GE(sSeen.itemScreenFrame, 0);
    EXPECT_EQ(BerryPouch_Resources(), nullptr);
}

// --- Zero pack ---

TEST(ItemUseZeroPackTest, EachCallbackRunsOnAZeroParty)
{
    critter_world::Install();
    // With the table cleared no item has effect bytes, so the callbacks have to cope with an item
    // id that leads to no data.
    memset(gItemEffectTable, 0, sizeof(gItemEffectTable));
    const PartyItemUseFunc callbacks[] = {ItemUseCB_Medicine, ItemUseCB_MedicineStep, ItemUseCB_TryRestorePP,
                                          ItemUseCB_RestorePP, ItemUseCB_PPUp, ItemUseCB_SacredAsh,
                                          ItemUseCB_RareCandy, ItemUseCB_RareCandyStep, ItemUseCB_EvolutionStone};
    static PartyItemUseFunc sCallback;
    for (PartyItemUseFunc callback : callbacks)
    {
        // The ids cover both sides of the effect table: 0 and 300 lie outside it, 20 is inside,
        // and 175 is the last one before the ids without effect bytes. With nine callbacks this
        // makes 36 runs.
        for (u16 item : {0, 20, 175, 300})
        {
            sCallback = callback;
            gSpecialVar_ItemId = item;
            // A callback may leave its state in the menu, so it is rebuilt before each run and no
            // result depends on the order of the callbacks.
            gPartyMenu = PartyMenu{};
            gPartyMenu.slotId = 0;
            gPartyMenu.exitCallback = CB2_ItemScreen;
            struct Local
            {
                static void CB2_Run()
                {
                    u8 task = CreateTask(TaskDummy, 0);
                    sCallback(task, TaskDummy);
                    SetMainCallback2(CB2_ItemScreen);
                }
            };
            orvane_test::RunScene(Local::CB2_Run, 3);
            // An item used on an empty slot must not bring a creature into being, so the species
            // of each slot is still 0 after each run.
            for (u8 slot = 0; slot < PARTY_SIZE; slot++)
                EXPECT_EQ(GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr), 0u);
        }
    }
    GetMedicineItemEffectMessage(0);
    EXPECT_EQ(GetItemEffectType(20), ITEM_EFFECT_NONE);
}

}   // namespace
