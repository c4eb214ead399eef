// Tests of battle entry from the field: the level sums, the transition a
// battle takes by place and opponent, and the callbacks a battle ends through.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_setup.h"
#include "battle/safari_zone.h"
#include "field/event_objects.h"
#include "overworld/player_avatar.h"
#include "script/script.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "constants/flags.h"
#include "critter/critter.h"
#include "gfx/task.h"
#include "item/item.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/map_music.h"
#include "system/main.h"
#include "system/save_blocks.h"

using namespace battle_world;

namespace {

// Trainer party entries as the pack lays them: the level is byte 2 of each.
u8 sEntriesFormat0[3 * 6] = {0, 0, 20, 0, 1, 0, 0, 0, 30, 0, 1, 0, 0, 0, 40, 0, 1, 0};
// The stride is 14 bytes, so the second level sits at 14 + 2 = 16. The levels 200 and 100 add up
// to 300, which an 8-bit sum holds as 300 - 256 = 44.
u8 sEntriesFormat1[2 * 14] = {0, 0, 200, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 1};
u8 sEntriesFormat2[2 * 8] = {0, 0, 7, 0, 1, 0, 0, 0, 0, 0, 8, 0, 1};
u8 sEntriesFormat3[2 * 16] = {0, 0, 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 0, 1};

}   // namespace

PC_GAME_RECORD_NAMED(sEntryTestFormat0, sEntriesFormat0);
PC_GAME_RECORD_NAMED(sEntryTestFormat1, sEntriesFormat1);
PC_GAME_RECORD_NAMED(sEntryTestFormat2, sEntriesFormat2);
PC_GAME_RECORD_NAMED(sEntryTestFormat3, sEntriesFormat3);

namespace {

// The opponent id that takes B_TRANSITION_GARRON without a trainer record being set up for it. The
// starter tests use it so that the expected transition does not depend on party levels.
constexpr u16 kSecretBase = 1024;

// Fixture that gives each test empty parties, transition tables whose entries name their own row
// and column, and row 0 as the default place. The tables and trainer records are globals shared
// with other tests, so TearDown zeroes what was written here.
class BattleEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        ZeroPlayerPartyCritters();
        ZeroEnemyPartyCritters();
        // Distinct ids: row r, column c holds 10 * r + c (+ 100 for trainers).
        for (u8 i = 0; i < TRANSITION_TYPE_COUNT * 2; i++)
        {
            // With i = 3 the row is 3 / 2 = 1 and the column 3 % 2 = 1, so the wild entry is 11
            // and the trainer entry 111. A returned id therefore shows which table, row and column
            // were read.
            sBattleTransitionTable_Wild[i] = (u8)(10 * (i / 2) + i % 2);
            sBattleTransitionTable_Trainer[i] = (u8)(100 + 10 * (i / 2) + i % 2);
        }
        // Map type 1 with no flash level selects row 0, so a test that leaves both alone expects 0
        // or 1 from the wild table and 100 or 101 from the trainer table.
        gMapHeader.mapType = 1;
        gSaveBlock1Ptr->flashLevel = 0;
        // Both values steer how a trainer battle starts and ends, so a mode or bit left by an
        // earlier test would change the results of the next one.
        sTrainerBattleMode = 0;
        sRivalBattleFlags = 0;
    }
    void TearDown() override
    {
        memset(sBattleTransitionTable_Wild, 0, TRANSITION_TYPE_COUNT * 2);
        memset(sBattleTransitionTable_Trainer, 0, TRANSITION_TYPE_COUNT * 2);
        // These are the ids the tests write records for. A test that fills another trainer's
        // record has to add its id here, or the record stays behind for later tests.
        for (u16 id : {410, 411, 412, 413, 735, 736, 737, 738, 500, 501})
            gTrainers[id] = Trainer{};
    }
    // Replaces the whole player party, filling slots from 0 in list order. There is no bounds
    // check, so the list must fit gPlayerParty.
    static void Party(std::initializer_list<Critter> critters)
    {
        ZeroPlayerPartyCritters();
        u8 i = 0;
        for (const Critter &c : critters)
            gPlayerParty[i++] = c;
        // The slots are written directly, which does not touch gPlayerPartyCount, so the count has
        // to be worked out again from the slots.
        CalculatePlayerPartyCount();
    }
    // Only the HP drops to zero and the level stays, so a sum or comparison that failed to skip
    // the member would show its level in the result.
    static Critter Fainted(u16 species, u8 level)
    {
        Critter c = MakeCritter(species, level);
        SetHp(&c, 0);
        return c;
    }
    static Critter Egg(u8 level)
    {
        Critter c = MakeCritter(kSwift, level);
        // SetCritterData takes the new value through a pointer, hence the local variable.
        u32 isEgg = 1;
        SetCritterData(&c, CRITTER_FIELD_IS_EGG, &isEgg);
        return c;
    }
    // Writes a complete trainer record. The record is cleared first, so fields set by an earlier
    // call for the same id do not carry over, and a null entries pointer leaves the party address
    // at 0, meaning no party.
    static void Trainer_(u16 id, u8 format, u8 partySize, void *entries, u8 trainerClass = 1, bool8 twice = FALSE)
    {
        Trainer &t = gTrainers[id];
        t = Trainer{};
        t.partyFlags = format;
        t.trainerClass = trainerClass;
        t.partySize = partySize;
        t.doubleBattle = twice;
        t.party = entries != nullptr ? PcAddrOf(entries) : 0;
    }
};

// The count is the number of living members to add, not the number of slots to look at: with a
// fainted level 10 lead and a count of 1, the level 20 member behind it is the one summed. Asking
// for more members than there are adds what is there, and three at level 100 give 300 - 256 = 44.
TEST_F(BattleEntry, ThePlayersSumSkipsEmptyFaintedAndEggSlotsAndCountsZeroAsAll)
{
    struct Case
    {
        const char *name;
        std::vector<Critter> party;
        u8 count;
        u8 sum;
    };
    const Case cases[] = {
        {"lead only", {MakeCritter(kSwift, 10), MakeCritter(kSlow, 20)}, 1, 10},
        {"two", {MakeCritter(kSwift, 10), MakeCritter(kSlow, 20)}, 2, 30},
        {"fainted lead", {Fainted(kSwift, 10), MakeCritter(kSlow, 20)}, 1, 20},
        {"egg lead", {Egg(5), MakeCritter(kSlow, 20)}, 1, 20},
        {"zero counts every one", {MakeCritter(kSwift, 10), Fainted(kSlow, 50), MakeCritter(kFlier, 7)}, 0, 17},
        {"wraps at 8 bits", {MakeCritter(kSwift, 100), MakeCritter(kSlow, 100), MakeCritter(kFlier, 100)}, 3, 44},
        {"fewer than asked", {MakeCritter(kSwift, 10)}, 2, 10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases differ in length, so slots left from a longer party must go before the next one is
        // written.
        ZeroPlayerPartyCritters();
        for (size_t i = 0; i < c.party.size(); i++)
            gPlayerParty[i] = c.party[i];
        EXPECT_EQ(GetSumOfPlayerPartyLevel(c.count), c.sum);
    }
}

// The count is limited by the party size: asking for 6 of the three format 0 entries gives 20 + 30
// + 40 = 90. A party that does not fit its array counts as nothing at all, not as the part that
// fits: six format 3 entries need 6 * 16 = 96 bytes, the array has 32, and the sum is 0.
TEST_F(BattleEntry, TheEnemySumReadsEachPartyFormatInsideItsPlaceOnly)
{
    struct Case
    {
        const char *name;
        u8 format;
        u8 partySize;
        void *entries;
        u8 count;
        u8 sum;
    };
    const Case cases[] = {
        {"format 0, two of three", 0, 3, sEntriesFormat0, 2, 50},
        {"format 0, count past the party", 0, 3, sEntriesFormat0, 6, 90},
        {"format 1 wraps", 1, 2, sEntriesFormat1, 2, 44},
        {"format 2", 2, 2, sEntriesFormat2, 2, 15},
        {"format 3", 3, 2, sEntriesFormat3, 2, 20},
        {"unknown format", 4, 2, sEntriesFormat3, 2, 0},
        {"no party in place", 0, 3, nullptr, 2, 0},
        {"party past its place", 3, 6, sEntriesFormat3, 6, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Trainer_(500, c.format, c.partySize, c.entries);
        EXPECT_EQ(GetSumOfEnemyPartyLevel(500, c.count), c.sum);
    }
    // Ids past the table read as a record of zeros.
    for (u16 id : {2048, 3072, 0xFFFF})
        EXPECT_EQ(GetSumOfEnemyPartyLevel(id, 2), 0) << id;
}

// The result is 10 * row + column. The cases put plain ground in row 0, map type 4 in row 1, a
// flash level in row 2 and map type 5 in row 3. Column 0 is for an enemy below the player's level
// and column 1 for one equal or higher, so map type 5 with level 30 against 10 gives 31.
TEST_F(BattleEntry, WildTransitionsByPlaceAndLevelEqualLevelsTakingColumnOne)
{
    struct Case
    {
        const char *name;
        u8 mapType;
        u8 flash;
        u8 playerLevel;
        u8 enemyLevel;
        u8 transition;
    };
    const Case cases[] = {
        {"equal levels", 1, 0, 10, 10, 1},
        {"lower enemy", 1, 0, 10, 9, 0},
        {"higher enemy", 1, 0, 10, 30, 1},
        {"cave", 4, 0, 10, 9, 10},
        {"underwater", 5, 0, 10, 30, 31},
        {"flash before the map type", 4, 2, 10, 30, 21},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gMapHeader.mapType = c.mapType;
        gSaveBlock1Ptr->flashLevel = c.flash;
        Party({MakeCritter(kSwift, c.playerLevel)});
        gEnemyParty[0] = MakeCritter(kSlow, c.enemyLevel);
        EXPECT_EQ(GetWildBattleTransition(), c.transition);
    }
    // A fainted or egg lead: the first living member is compared.
    Party({Fainted(kSwift, 5), Egg(5), MakeCritter(kSlow, 20)});
    // Level 10 is below the living member's 20 but above the 5 of the fainted lead and the egg.
    // Comparing with either of those would pick column 1 instead of the expected 0.
    gEnemyParty[0] = MakeCritter(kSlow, 10);
    // The last case of the loop left map type 4 and a flash level behind; row 0 has to be selected
    // again before the next check.
    gMapHeader.mapType = 1;
    gSaveBlock1Ptr->flashLevel = 0;
    EXPECT_EQ(GetWildBattleTransition(), 0);
    EXPECT_EQ(BattleSetup_GetBattleTowerBattleTransition(), B_TRANSITION_CRITTERBALLS_TRAIL);
    // Equal levels count as not lower here too, so 20 against 20 changes the battle tower's
    // transition.
    gEnemyParty[0] = MakeCritter(kSlow, 20);
    EXPECT_EQ(BattleSetup_GetBattleTowerBattleTransition(), B_TRANSITION_BIG_CRITTERBALL);
}

// For class 87 the opponent's id picks the transition: four pairs of ids have their own, and 501
// stands for any other id, which falls to B_TRANSITION_GARRON. Class 90 and kSecretBase give that
// one as well, even though the party levels would allow a comparison for trainer 500.
TEST_F(BattleEntry, TrainerTransitionsByOpponentClassAndPartySums)
{
    for (u16 id : {410, 411, 412, 413, 735, 736, 737, 738, 501})
        Trainer_(id, 0, 0, nullptr, 87);
    Trainer_(500, 0, 3, sEntriesFormat0, 90);
    struct Case
    {
        u16 opponent;
        u8 transition;
    };
    const Case cases[] = {
        {410, B_TRANSITION_ISOLDE},  {735, B_TRANSITION_ISOLDE}, {411, B_TRANSITION_BRANNOCK},
        {736, B_TRANSITION_BRANNOCK}, {412, B_TRANSITION_MORWEN}, {737, B_TRANSITION_MORWEN},
        {413, B_TRANSITION_DRAVEN},  {738, B_TRANSITION_DRAVEN}, {501, B_TRANSITION_GARRON},
        {500, B_TRANSITION_GARRON},  {kSecretBase, B_TRANSITION_GARRON},
    };
    // Two members at level 25 give a player sum of 25 for a single battle and 50 for a double one,
    // which the comparisons below rely on.
    Party({MakeCritter(kSwift, 25), MakeCritter(kSlow, 25)});
    for (const Case &c : cases)
    {
        gTrainerBattleOpponent_A = c.opponent;
        EXPECT_EQ(GetTrainerBattleTransition(), c.transition) << c.opponent;
    }
    // Other classes compare sums: one entry for a single battle, two for a
    // double one.
    Trainer_(500, 0, 3, sEntriesFormat0);
    gTrainerBattleOpponent_A = 500;
    EXPECT_EQ(GetTrainerBattleTransition(), 100);   // 20 < 25
    Trainer_(500, 0, 3, sEntriesFormat0, 1, TRUE);
    EXPECT_EQ(GetTrainerBattleTransition(), 101);   // 50 >= 50
    // Map type 4 moves the lookup to row 1 while the sums stay 50 against 50, so the entry is 100
    // + 10 + 1 = 111.
    gMapHeader.mapType = 4;
    EXPECT_EQ(GetTrainerBattleTransition(), 111);
    // Past the table: a record of zeros, an empty party below the player.
    gTrainerBattleOpponent_A = 2048;
    // The enemy sum of 0 is below 25, which gives column 0, and the map type is still 4, so the
    // entry is 100 + 10 = 110.
    EXPECT_EQ(GetTrainerBattleTransition(), 110);
}

// The range is maps 88 to 94 of group 1 with both ends included; 87, 95 and the same number in
// another group fail. No scope is put in the bag here. The case with one is in the field starter
// test.
TEST_F(BattleEntry, TheGhostTestNeedsTheTowerMapsAndNoScope)
{
    EXPECT_TRUE(CheckOrrinScopeInCritterTower(1, 88));
    EXPECT_TRUE(CheckOrrinScopeInCritterTower(1, 94));
    EXPECT_FALSE(CheckOrrinScopeInCritterTower(1, 87));
    EXPECT_FALSE(CheckOrrinScopeInCritterTower(1, 95));
    EXPECT_FALSE(CheckOrrinScopeInCritterTower(2, 90));
}

// One way for a battle to end: the callback run, the outcome it finds and the main callback it
// must leave. The test also derives the trainer flag and the script result from these fields.
struct EndCase
{
    const char *name;
    MainCallback callback;
    u8 outcome;
    MainCallback next;
};

// A loss or a draw whites out in each of these cases, while winning, running and catching return
// to the field. The wild callback returns through plain CB2_ReturnToField, the others through the
// variant that continues the waiting script.
TEST_F(BattleEntry, EndCallbacksWhiteOutOnALossOrDrawAndReturnOtherwise)
{
    const EndCase cases[] = {
        {"wild won", CB2_EndWildBattle, B_OUTCOME_WON, CB2_ReturnToField},
        {"wild ran", CB2_EndWildBattle, B_OUTCOME_RAN, CB2_ReturnToField},
        {"wild lost", CB2_EndWildBattle, B_OUTCOME_LOST, CB2_WhiteOut},
        {"wild drew", CB2_EndWildBattle, B_OUTCOME_DREW, CB2_WhiteOut},
        {"scripted caught", CB2_EndScriptedWildBattle, B_OUTCOME_CAUGHT, CB2_ReturnToFieldContinueScriptPlayMapMusic},
        {"scripted lost", CB2_EndScriptedWildBattle, B_OUTCOME_LOST, CB2_WhiteOut},
        {"ghost won", CB2_EndBonegrimBattle, B_OUTCOME_WON, CB2_ReturnToFieldContinueScriptPlayMapMusic},
        {"ghost ran", CB2_EndBonegrimBattle, B_OUTCOME_RAN, CB2_ReturnToFieldContinueScriptPlayMapMusic},
        {"ghost drew", CB2_EndBonegrimBattle, B_OUTCOME_DREW, CB2_WhiteOut},
        {"trainer won", CB2_EndTrainerBattle, B_OUTCOME_WON, CB2_ReturnToFieldContinueScriptPlayMapMusic},
        {"trainer lost", CB2_EndTrainerBattle, B_OUTCOME_LOST, CB2_WhiteOut},
        {"rematch won", CB2_EndRematchBattle, B_OUTCOME_WON, CB2_ReturnToFieldContinueScriptPlayMapMusic},
        {"rematch drew", CB2_EndRematchBattle, B_OUTCOME_DREW, CB2_WhiteOut},
    };
    for (const EndCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        gTrainerBattleOpponent_A = 5;
        ClearTrainerFlag(5);
        // Cleared so that the non-null check below can only be met by the callback under test.
        gFieldCallback = nullptr;
        // A value neither ghost outcome writes, so a result of 0 or 1 shows that the callback
        // stored it.
        gSpecialVar_Result = 0xFFFF;
        gBattleOutcome = c.outcome;
        c.callback();
        EXPECT_EQ(gMain.callback2, c.next);
        bool trainer = c.callback == CB2_EndTrainerBattle || c.callback == CB2_EndRematchBattle;
        // The flag is set exactly when a trainer or rematch battle ends without whiting out. The
        // wild and ghost callbacks must leave it clear even on a win.
        EXPECT_EQ(HasTrainerBeenFought(5), trainer && c.next != CB2_WhiteOut);
        if (c.callback == CB2_EndWildBattle && c.next == CB2_ReturnToField)
        {
            EXPECT_NE(gFieldCallback, nullptr);
        }
        if (c.callback == CB2_EndBonegrimBattle && c.next != CB2_WhiteOut)
        {
            // The script is told 0 for a won ghost battle and 1 for one the player ran from.
            EXPECT_EQ(gSpecialVar_Result, c.outcome == B_OUTCOME_WON ? 0 : 1);
        }
    }
}

// After a loss in this mode, bit 0 alone decides what follows: 1 & 1 goes on, 0 and 2 & 1 = 0
// white out. The script result is 1 for the loss in all three cases.
TEST_F(BattleEntry, TheEarlyRivalBattleLostWithBitZeroHealsAndGoesOn)
{
    Critter hurt = MakeCritter(kSwift, 10);
    // Starting from 1 HP makes the heal visible as any value above 1. Without bit 0 the member
    // must keep its 1 HP.
    SetHp(&hurt, 1);
    gTrainerBattleOpponent_A = 6;
    sTrainerBattleMode = TRAINER_BATTLE_EARLY_RIVAL;
    for (u16 flags : {1, 0, 2})
    {
        SCOPED_TRACE(flags);
        // The pass with bit 0 heals the party, so each pass needs the hurt member again.
        Party({hurt});
        ClearTrainerFlag(6);
        sRivalBattleFlags = flags;
        gBattleOutcome = B_OUTCOME_LOST;
        CB2_EndTrainerBattle();
        bool goesOn = flags & 1;
        EXPECT_EQ(gSpecialVar_Result, 1);
        EXPECT_EQ(gMain.callback2, goesOn ? CB2_ReturnToFieldContinueScriptPlayMapMusic : CB2_WhiteOut);
        EXPECT_EQ(HasTrainerBeenFought(6), goesOn);
        EXPECT_EQ(GetCritterData2(&gPlayerParty[0], CRITTER_FIELD_HP, nullptr) > 1, goesOn);
    }
    // The last pass of the loop used flags 2 and left the trainer flag clear, so the flag checked
    // below comes from this win.
    gBattleOutcome = B_OUTCOME_WON;
    CB2_EndTrainerBattle();
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_TRUE(HasTrainerBeenFought(6));
}

// Runs both trainer end callbacks with each of three outcomes. This opponent returns to the script
// even on a loss or draw, and its id must not be turned into a trainer flag even on a win.
TEST_F(BattleEntry, TheSecretBaseOpponentNeverSetsAFlagNorWhitesOut)
{
    gTrainerBattleOpponent_A = kSecretBase;
    for (MainCallback end : {CB2_EndTrainerBattle, CB2_EndRematchBattle})
        for (u8 outcome : {B_OUTCOME_WON, B_OUTCOME_LOST, B_OUTCOME_DREW})
        {
            FlagClear(TRAINER_FLAGS_START + kSecretBase);
            gBattleOutcome = outcome;
            end();
            EXPECT_EQ(gMain.callback2, CB2_ReturnToFieldContinueScriptPlayMapMusic);
            EXPECT_FALSE(HasTrainerBeenFought(kSecretBase));
        }
}

// One special starter and what it must leave behind: the complete battle type value, the callback
// the battle will end through, the transition handed to the start task and whether the battle
// statistics go up.
struct StarterCase
{
    const char *name;
    u16 (*start)(void);
    bool scope;
    u32 battleType;
    MainCallback end;
    int transition;   // -1: by level (10 * row + column of the wild table)
    bool counted;
};

// The starters are called directly, without running the battle, and checked by the globals and the
// task they leave. The tutorial differs from the rest: it returns straight to the script and
// counts in no statistic.
TEST_F(BattleEntry, SpecialStartersSetTheBattleKindEndTransitionAndStatistics)
{
    const StarterCase cases[] = {
        {"reefhold", StartReefholdBattle, false, 0x2000, CB2_EndScriptedWildBattle, -1, true},
        {"legendary", StartLegendaryBattle, false, 0x42000, CB2_EndScriptedWildBattle, B_TRANSITION_BLUR, true},
        {"pair", StartTerroxTidalonBattle, false, 0x3000, CB2_EndScriptedWildBattle, B_TRANSITION_ANGLED_WIPES,
         true},
        {"golmar", StartGolmarBattle, false, 0x6000, CB2_EndScriptedWildBattle, B_TRANSITION_BLUR, true},
        {"ghost without scope", StartBonegrimBattle, false, 0x8000, CB2_EndBonegrimBattle, -1, true},
        {"ghost with scope", StartBonegrimBattle, true, 0xA000, CB2_EndBonegrimBattle, -1, true},
        {"tutorial", StartOldManTutorialBattle, false, 0x200, CB2_ReturnToFieldContinueScriptPlayMapMusic,
         B_TRANSITION_SLICE, false},
    };
    // Item 359 is the scope. Its pocket is changed in the shared item table so that it can be
    // added to the bag, so the whole record is kept and put back at the end.
    Item scopeBefore = gItems[359];
    gItems[359].pocket = POCKET_KEY_ITEMS;
    SetBagPocketsPointers();
    for (const StarterCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the start task of the previous case, which FindTaskIdByFunc could otherwise find
        // instead of the new one.
        ResetTasks();
        ClearBag();
        if (c.scope)
            AddBagItem(359, 1);
        Party({MakeCritter(kSwift, 10)});
        gEnemyParty[0] = MakeCritter(kSlow, 20);
        // The statistics keep growing from case to case, so only the difference to these values is
        // checked.
        u32 total = GetGameStat(7), wild = GetGameStat(8), trainer = GetGameStat(9);
        // With every bit set beforehand, the exact comparison below fails if a starter adds its
        // bits to the old value instead of replacing it.
        gBattleTypeFlags = 0xFFFFFFFF;
        c.start();
        EXPECT_EQ(gBattleTypeFlags, c.battleType);
        EXPECT_EQ(gMain.savedCallback, c.end);
        u8 task = FindTaskIdByFunc(Task_BattleStart);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(gTasks[task].priority, 1);
        // A case marked -1 compares the enemy's level 20 with the player's 10 in row 0, which
        // gives entry 1.
        EXPECT_EQ(gTasks[task].data[1], c.transition >= 0 ? c.transition : 1);
        EXPECT_EQ(GetGameStat(7) - total, c.counted ? 1u : 0u);
        EXPECT_EQ(GetGameStat(8) - wild, c.counted ? 1u : 0u);
        EXPECT_EQ(GetGameStat(9), trainer);
    }
    // The ghost is named either way; with the scope it is the level 30 one.
    for (bool scope : {false, true})
    {
        ClearBag();
        if (scope)
            AddBagItem(359, 1);
        // Starting the battle renames this member, and with the scope also makes it species 105 at
        // level 30, so each pass begins with a fresh one.
        gEnemyParty[0] = MakeCritter(kSlow, 20);
        StartBonegrimBattle();
        u8 name[CRITTER_NAME_LENGTH + 1] = {};
        GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_NICKNAME, name);
        EXPECT_EQ(memcmp(name, gText_Ghost, 5), 0) << scope;
        EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr), scope ? 105u : kSlow);
        EXPECT_EQ(GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_LEVEL, nullptr), scope ? 30u : 20u);
    }
    ClearBag();
    gItems[359] = scopeBefore;
}

// The field's starters: a wild-encounter step (safari, ghost or standard by
// where the player is), the roaming creature, the scripted wild battle, the
// demo battle and the configured trainer battle.
struct FieldStarterCase
{
    const char *name;
    void (*start)(void);
    u8 mapGroup, mapNum;
    bool scope, safari;
    u16 mode, rivalFlags;   // trainer battles
    u32 battleType;
    MainCallback end;
    int wild, trainer;      // statistics 8 and 9 counted (7 with either)
    bool frozen;            // objects frozen besides the locked controls
    bool ghostName;
};

// Several cases use map 90 of group 1 without the scope, where a standard encounter would be a
// ghost. They show that safari mode is decided before the ghost test and that roaming and scripted
// battles skip it. For trainers, BATTLE_TYPE_FIRST_BATTLE needs mode 9 together with bit 0 or 1:
// flags 4 in mode 9 or flags 3 in mode 0 do not add it.
TEST_F(BattleEntry, FieldStartersSetTheKindEndCallbackStatisticsAndFreezeTheField)
{
    const FieldStarterCase cases[] = {
        {"standard", StartWildBattle, 3, 90, false, false, 0, 0, 0, CB2_EndWildBattle, 1, 0, true, false},
        {"safari", StartWildBattle, 1, 90, false, true, 0, 0, BATTLE_TYPE_SAFARI, CB2_EndSafariBattle, 0, 0, true,
         false},
        {"ghost on map 88", StartWildBattle, 1, 88, false, false, 0, 0, BATTLE_TYPE_GHOST, CB2_EndWildBattle, 1, 0,
         true, true},
        {"ghost on map 94", StartWildBattle, 1, 94, false, false, 0, 0, BATTLE_TYPE_GHOST, CB2_EndWildBattle, 1, 0,
         true, true},
        {"tower with the scope", StartWildBattle, 1, 90, true, false, 0, 0, 0, CB2_EndWildBattle, 1, 0, true, false},
        {"past the tower", StartWildBattle, 1, 95, false, false, 0, 0, 0, CB2_EndWildBattle, 1, 0, true, false},
        {"roamer", StartRoamerBattle, 1, 90, false, false, 0, 0, BATTLE_TYPE_ROAMER, CB2_EndWildBattle, 1, 0, true,
         false},
        {"scripted", StartScriptedWildBattle, 1, 90, false, false, 0, 0, BATTLE_TYPE_SCRIPTED_WILD,
         CB2_EndScriptedWildBattle, 1, 0, false, false},
        {"demo", StartCritterdudeBattle, 3, 0, false, false, 0, 0, BATTLE_TYPE_CRITTERDUDE, EndCritterdudeBattle, 0,
         0, true, false},
        {"trainer", StartTrainerBattle, 3, 0, false, false, 0, 0, BATTLE_TYPE_TRAINER, CB2_EndTrainerBattle, 0, 1,
         false, false},
        {"rival, bit 0", StartTrainerBattle, 3, 0, false, false, 9, 1, BATTLE_TYPE_TRAINER | BATTLE_TYPE_FIRST_BATTLE,
         CB2_EndTrainerBattle, 0, 1, false, false},
        {"rival, bit 1", StartTrainerBattle, 3, 0, false, false, 9, 2, BATTLE_TYPE_TRAINER | BATTLE_TYPE_FIRST_BATTLE,
         CB2_EndTrainerBattle, 0, 1, false, false},
        {"rival, no bits", StartTrainerBattle, 3, 0, false, false, 9, 4, BATTLE_TYPE_TRAINER, CB2_EndTrainerBattle, 0,
         1, false, false},
        {"bits outside mode 9", StartTrainerBattle, 3, 0, false, false, 0, 3, BATTLE_TYPE_TRAINER,
         CB2_EndTrainerBattle, 0, 1, false, false},
    };
    Item scopeBefore = gItems[359];
    gItems[359].pocket = POCKET_KEY_ITEMS;
    SetBagPocketsPointers();
    for (const FieldStarterCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTasks();
        ClearBag();
        if (c.scope)
            AddBagItem(359, 1);
        if (c.safari)
            FlagSet(FLAG_SYS_SAFARI_MODE);
        else
            FlagClear(FLAG_SYS_SAFARI_MODE);
        gSaveBlock1Ptr->location.mapGroup = (s8)c.mapGroup;
        gSaveBlock1Ptr->location.mapNum = (s8)c.mapNum;
        sTrainerBattleMode = c.mode;
        sRivalBattleFlags = c.rivalFlags;
        // This opponent gives B_TRANSITION_GARRON whatever the party levels, which is the value
        // expected below for trainer battles.
        gTrainerBattleOpponent_A = kSecretBase;
        Party({MakeCritter(kSwift, 10)});
        gEnemyParty[0] = MakeCritter(kSlow, 20);
        // One object besides the player, to see the freeze.
        memset(gObjectEvents, 0, sizeof(gObjectEvents));
        gObjectEvents[3].active = TRUE;
        // One past the last valid index, so no object slot is taken for the player's own and
        // object 3 counts as an ordinary one.
        gPlayerAvatar.objectEventId = OBJECT_EVENTS_COUNT;
        // The script runs and the controls are free before the start, so a stopped script or
        // locked controls afterwards are the starter's doing.
        ScriptContext_Init();
        ScriptContext_Enable();
        UnlockPlayerFieldControls();
        u32 total = GetGameStat(7), wild = GetGameStat(8), trainer = GetGameStat(9);
        gBattleTypeFlags = 0xFFFFFFFF;
        c.start();
        EXPECT_EQ(gBattleTypeFlags, c.battleType);
        EXPECT_EQ(gMain.savedCallback, c.end);
        u8 task = FindTaskIdByFunc(Task_BattleStart);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(gTasks[task].priority, 1);
        bool isTrainer = c.start == StartTrainerBattle;
        // By level: the enemy lead (20) is not below the player's (10).
        EXPECT_EQ(gTasks[task].data[1], isTrainer ? B_TRANSITION_GARRON : 1);
        // Statistic 7 counts both kinds, so it must rise by the sum of the other two: 1 for a wild
        // or trainer battle, 0 for the safari and the demo.
        EXPECT_EQ(GetGameStat(7) - total, (u32)(c.wild + c.trainer));
        EXPECT_EQ(GetGameStat(8) - wild, (u32)c.wild);
        EXPECT_EQ(GetGameStat(9) - trainer, (u32)c.trainer);
        // Wild starters lock the controls themselves. The trainer starter leaves them as they were
        // and stops the script instead.
        EXPECT_EQ(ArePlayerFieldControlsLocked(), !isTrainer);
        // The scripted battle locks the controls but leaves the objects moving, so the freeze is
        // checked apart from the lock.
        EXPECT_EQ(gObjectEvents[3].frozen, c.frozen);
        // A trainer battle stops the script, which waits for the battle.
        EXPECT_EQ(ScriptContext_IsEnabled(), !isTrainer);
        // The demo builds both parties from its own table.
        if (c.start == StartCritterdudeBattle)
            continue;
        u8 name[CRITTER_NAME_LENGTH + 1] = {};
        GetCritterData2(&gEnemyParty[0], CRITTER_FIELD_NICKNAME, name);
        EXPECT_EQ(memcmp(name, gText_Ghost, 5) == 0, c.ghostName);
    }
    // The cases leave objects, the safari flag, locked controls and bag items in shared state, all
    // of which is undone here for later tests.
    memset(gObjectEvents, 0, sizeof(gObjectEvents));
    FlagClear(FLAG_SYS_SAFARI_MODE);
    UnlockPlayerFieldControls();
    ClearBag();
    gItems[359] = scopeBefore;
}

// The party must survive a full replacement during the demo. Two members go in, one other member
// takes their place, and ending the battle through the saved callback must bring back both the
// slots and the count of 2. The demo's end also whites out on a draw.
TEST_F(BattleEntry, TheDemoBattleKeepsThePlayersPartyAndGivesItBackAfterwards)
{
    ResetTasks();
    Party({MakeCritter(kSwift, 10), MakeCritter(kSlow, 12)});
    StartCritterdudeBattle();
    ASSERT_EQ(gMain.savedCallback, EndCritterdudeBattle);
    // The demo plays with other creatures; its end brings the party back.
    Party({MakeCritter(kFlier, 50)});
    gBattleOutcome = B_OUTCOME_DREW;
    gMain.savedCallback();
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(GetCritterData2(&gPlayerParty[1], CRITTER_FIELD_SPECIES, nullptr), kSlow);
    EXPECT_EQ(gMain.callback2, CB2_WhiteOut);
}

TEST_F(BattleEntry, ASafariBattleGoesBackToTheField)
{
    // With balls left, each of the four outcomes below returns to the plain field callback.
    gNumSafariBalls = 5;
    for (u8 outcome : {B_OUTCOME_WON, B_OUTCOME_RAN, B_OUTCOME_CAUGHT, B_OUTCOME_CRITTER_FLED})
    {
        // Cleared on each pass so that the callback set by the previous outcome cannot satisfy the
        // check.
        gMain.callback2 = nullptr;
        gBattleOutcome = outcome;
        CB2_EndSafariBattle();
        EXPECT_EQ(gMain.callback2, CB2_ReturnToField) << (int)outcome;
    }
}

TEST_F(BattleEntry, ARematchStartsATrainerBattleCountedAsOne)
{
    ResetTasks();
    Party({MakeCritter(kSwift, 10)});
    gTrainerBattleOpponent_A = kSecretBase;
    u32 total = GetGameStat(7), wild = GetGameStat(8), trainer = GetGameStat(9);
    StartRematchBattle();
    EXPECT_EQ(gBattleTypeFlags, (u32)BATTLE_TYPE_TRAINER);
    EXPECT_EQ(gMain.savedCallback, CB2_EndRematchBattle);
    u8 task = FindTaskIdByFunc(Task_BattleStart);
    ASSERT_NE(task, TASK_NONE);
    EXPECT_EQ(gTasks[task].data[1], B_TRANSITION_GARRON);
    EXPECT_EQ(GetGameStat(7) - total, 1u);
    EXPECT_EQ(GetGameStat(8), wild);
    EXPECT_EQ(GetGameStat(9) - trainer, 1u);
}

// The trainer's music id picks one of three songs, with 285 for the ids tested outside the other
// two groups. The top bit of the byte is not part of the id: 0x80 | 4 gives the same song as a
// plain low id.
TEST_F(BattleEntry, EncounterMusicByTheTrainersMusicIdExceptInModesOneAndEightAndPlayback)
{
    struct Case
    {
        u8 music;
        u16 song;
    };
    const Case cases[] = {{0, 285}, {0x80 | 4, 285}, {13, 285}, {1, 284}, {9, 284}, {3, 283}, {7, 283}, {14, 283}};
    for (const Case &c : cases)
    {
        gTrainers[500].encounterMusic_gender = c.music;
        gTrainerBattleOpponent_A = 500;
        // Clears the current song, so the one read back was started by this call and 0 means that
        // none was.
        ResetMapMusic();
        PlayTrainerEncounterMusic();
        EXPECT_EQ(GetCurrentMapMusic(), c.song) << (int)c.music;
    }
    struct Quiet
    {
        u16 mode;
        u8 questLogState;
    };
    // Trainer 500 still has music id 14, which gave song 283 in the loop above, so the silence
    // here comes from the mode or the quest log state and not from the trainer.
    for (const Quiet &q : {Quiet{1, 0}, Quiet{8, 0}, Quiet{0, 2}, Quiet{0, 3}})
    {
        sTrainerBattleMode = q.mode;
        gQuestLogState = q.questLogState;
        ResetMapMusic();
        PlayTrainerEncounterMusic();
        EXPECT_EQ(GetCurrentMapMusic(), 0) << q.mode << " " << (int)q.questLogState;
    }
    // The quest log state is global, and leaving it at 3 would silence encounter music in later
    // tests.
    gQuestLogState = 0;
}

// The two setters are checked one after the other, with the flag cleared in between so that the
// second cannot pass on the work of the first. The first is also checked against the raw flag
// number, TRAINER_FLAGS_START + 7.
TEST_F(BattleEntry, TheFoughtFlagSpecialsReadAndSetTheOpponentsFlag)
{
    gTrainerBattleOpponent_A = 7;
    ClearTrainerFlag(7);
    EXPECT_EQ(Script_HasTrainerBeenFought(), 0);
    SetBattledTrainerFlag();
    EXPECT_TRUE(FlagGet(TRAINER_FLAGS_START + 7));
    EXPECT_EQ(Script_HasTrainerBeenFought(), 1);
    ClearTrainerFlag(7);
    SetBattledTrainerFlag2();
    EXPECT_TRUE(HasTrainerBeenFought(7));
    ClearTrainerFlag(7);
}

TEST_F(BattleEntry, TheStartTaskWaitsForThePoisonFlashAndTheTransitionThenStartsTheBattle)
{
    ResetTasks();
    gMain.callback2 = nullptr;
    CreateBattleStartTask(B_TRANSITION_SLICE, 0);
    u8 task = FindTaskIdByFunc(Task_BattleStart);
    ASSERT_NE(task, TASK_NONE);
    // The limit of 600 frames turns a task that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && gMain.callback2 != CB2_InitBattle; frame++)
        RunTasks();
    EXPECT_EQ(gMain.callback2, CB2_InitBattle);
    // The task must remove itself once it has handed over to CB2_InitBattle.
    EXPECT_EQ(FindTaskIdByFunc(Task_BattleStart), TASK_NONE);
}

}   // namespace
