// The battle state: the per-battle records' allocation and release, and what
// the battle start, a switch-in and a faint clear.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_world.h"
#include "gfx/bg.h"
#include "critter/critter_info.h"
#include "heap_support.h"
#include "pc_fatal.h"
#include "system/heap.h"

using namespace battle_world;

namespace {

// Puts the per-battle global records into known states, calls one battle-state function and checks
// which values are cleared and which survive. BattleState gives each test a new heap and zeroed
// battler arrays, because these globals outlive a single test. The first tests follow allocation
// and release, the next ones the battle start and the turn clean-up. SwitchAndFaint adds a leaving
// battler with ties to two others, and its tests run the switch-in and the faint over that same
// state. Inputs such as gBattleTypeFlags, gCurrentMove and gActiveBattler are globals, so they
// have to be set before the call that reads them.
class BattleState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // Starting the heap afresh drops blocks a previous test left behind, which would otherwise
        // shrink the largest free block that the allocation tests measure.
        InitHeap(gHeap, HEAP_SIZE);
        gBattlersCount = 4;
        memset(gBattleCritters, 0, sizeof(gBattleCritters));
        memset(gStatuses3, 0, sizeof(gStatuses3));
        memset(gProtectStructs, 0, sizeof(gProtectStructs));
    }
};

TEST_F(BattleState, AllocationGivesEveryRecordAndFreeingEmptiesTheHeapEvenTwice)
{
    // The largest free block serves as the leak check: it returns to this size only if the records
    // are given back and their space joins up again.
    u32 whole = orvane_test::LargestFreeBlock();
    gBattleTypeFlags = BATTLE_TYPE_CRITTERDUDE;
    // Cleared first so that the non-null check below proves this call set the pointer, not an
    // earlier one.
    gBattleResources = nullptr;
    AllocateBattleResources();
    // These two stop the test on failure, since the lines below read through gBattleResources.
    ASSERT_NE(gBattleStruct, nullptr);
    ASSERT_NE(gBattleResources, nullptr);
    const void *records[] = {gBattleResources->secretBase,  gBattleResources->flags,
                             gBattleResources->battleScriptsStack, gBattleResources->battleCallbackStack,
                             gBattleResources->beforeLvlUp, gBattleResources->ai,
                             gBattleResources->battleHistory, gBattleResources->AI_ScriptsStack,
                             gLinkBattleSendBuffer,         gLinkBattleRecvBuffer,
                             gBattleAnimBgTileBuffer,       gBattleAnimBgTilemapBuffer,
                             gCritterdudeBattlerStates[0],  gCritterdudeBattlerStates[3]};
    for (const void *record : records)
        EXPECT_NE(record, nullptr);
    // Zeroed, and the animation tilemap serves layers 1 and 2.
    for (u32 i = 0; i < BATTLE_LINK_BUFFER_SIZE; i++)
        ASSERT_EQ(gLinkBattleRecvBuffer[i], 0);
    EXPECT_EQ(GetBgTilemapBuffer(1), gBattleAnimBgTilemapBuffer);
    EXPECT_EQ(GetBgTilemapBuffer(2), gBattleAnimBgTilemapBuffer);
    // A smaller largest block shows that the records came out of this heap.
    EXPECT_LT(orvane_test::LargestFreeBlock(), whole);

    FreeBattleResources();
    EXPECT_EQ(gBattleStruct, nullptr);
    EXPECT_EQ(gBattleResources, nullptr);
    EXPECT_EQ(gLinkBattleSendBuffer, nullptr);
    EXPECT_EQ(gBattleAnimBgTilemapBuffer, nullptr);
    EXPECT_EQ(gCritterdudeBattlerStates[0], nullptr);
    EXPECT_EQ(orvane_test::LargestFreeBlock(), whole);

    // Allocated after the first free, so it may lie where a released record was. If
    // FreeBattleResources kept an old pointer, its second call could release this block, and
    // CheckMemBlock would then fail.
    void *other = Alloc(64);   // a block of someone else that a second free must not touch
    FreeBattleResources();
    EXPECT_TRUE(CheckMemBlock(other));
    Free(other);
}

TEST_F(BattleState, ABlockTheHeapCannotGiveEndsTheGameNamingIt)
{
    // In this style the child process runs the test from its start, so the exit and the exhausted
    // heap stay out of the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The filler block leaves 4096 + 1500 = 5596 bytes of the largest free block, so allocation
    // gets part of the way and then fails. Both the exit code 1 and the buffer's name in the error
    // output must match. Nothing is released, because the process ends here.
    EXPECT_EXIT(
        {
            PcMessagesSetHeadless(true);
            u32 whole = orvane_test::LargestFreeBlock();
            // Room for the small records and the send ring, not the receive ring.
            Alloc(whole - 4096 - 1500);
            gBattleTypeFlags = 0;
            AllocateBattleResources();
        },
        ::testing::ExitedWithCode(1), "gLinkBattleRecvBuffer");
}

// Both safari factors come from the creature in slot 0 of the enemy party, so each case fills that
// slot before the start runs.
TEST_F(BattleState, StartSetsSafariFactorsFromTheFirstEnemy)
{
    struct Case
    {
        u16 species;
        u8 catchFactor, escapeFactor;
    };
    // Flee rate 38 still gives 2; 39 gives 3; a species past the table reads
    // as rate 0.
    const Case cases[] = {{kCatchy, 20, 2}, {kSkittish, 3, 3}, {kSwift, 7, 2}, {SPECIES_NONE, 0, 2}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        critter_world::InstallBattleRecords();
        // An emptied party is itself the input of the SPECIES_NONE case, which leaves slot 0
        // unfilled and expects the factors 0 and 2.
        ZeroEnemyPartyCritters();
        if (c.species != SPECIES_NONE)
            gEnemyParty[0] = MakeCritter(c.species, 5);
        BattleStartClearSetData();
        EXPECT_EQ(gBattleStruct->safariCatchFactor, c.catchFactor);
        EXPECT_EQ(gBattleStruct->safariEscapeFactor, c.escapeFactor);
        EXPECT_EQ(gBattleStruct->moneyMultiplier, 1);
        // Valid slots end at PARTY_SIZE - 1, so PARTY_SIZE means that no creature has been picked;
        // 0 would name the first one.
        EXPECT_EQ(gBattleStruct->AI_critterToSwitchIntoId[0], PARTY_SIZE);
        EXPECT_EQ(gBattleStruct->AI_critterToSwitchIntoId[1], PARTY_SIZE);
    }
}

TEST_F(BattleState, StartTurnsAnimationsOffOnlyForTheOptionOutsideLinkAndDemoBattles)
{
    struct Case
    {
        u32 flags;
        bool sceneOff;
        u32 hitMarker;
    };
    // The option has its effect in the plain and the trainer battle. With the link or the
    // critterdude flag the same option leaves the marker at 0.
    const Case cases[] = {{0, false, 0},
                          {0, true, HITMARKER_NO_ANIMATIONS},
                          {BATTLE_TYPE_TRAINER, true, HITMARKER_NO_ANIMATIONS},
                          {BATTLE_TYPE_LINK, true, 0},
                          {BATTLE_TYPE_CRITTERDUDE, true, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.flags);
        gBattleTypeFlags = c.flags;
        gSaveBlock2Ptr->optionsBattleSceneOff = c.sceneOff;
        gSaveBlock2Ptr->optionsBattleStyle = 1;
        // With all bits set beforehand, the exact comparison shows that the start replaces the
        // whole marker instead of adding a bit to what was there.
        gHitMarker = 0xFFFFFFFF;
        BattleStartClearSetData();
        EXPECT_EQ(gHitMarker, c.hitMarker);
        EXPECT_EQ(gBattleScripting.battleStyle, 1);
    }
}

// Fields are filled with non-zero values first, so a field the start misses shows up as its old
// value.
TEST_F(BattleState, StartClearsTheBattlersAndTheCountersButKeepsTheResultsBallAndNameEnds)
{
    for (u8 b = 0; b < 4; b++)
    {
        gDisableStructs[b].disabledMove = 5;
        gStatuses3[b] = 0xFF;
        gLastMoves[b] = gLockedMoves[b] = 3;
        gLastHitBy[b] = 1;
        gBattleResources->flags->flags[b] = 1;
    }
    gSideStatuses[1] = SIDE_STATUS_REFLECT;
    gBattleWeather = 1;
    gBattleCommunication[7] = 9;
    gAbsentBattlerFlags = 3;
    gBattleResults.numHealingItemsUsed = 4;
    gBattleResults.caughtCritterBall = 3;
    gBattleResults.critterblockThrows = 2;
    // Indexes 9 and 10 sit on either side of the point where the clearing of the name stops: 0x11
    // at 9 becomes 0, while 0x22 at 10 stays.
    gBattleResults.playerCritter1Name[9] = 0x11;
    gBattleResults.playerCritter1Name[10] = 0x22;
    gBattleResults.catchAttempts[10] = 5;
    BattleStartClearSetData();
    for (u8 b = 0; b < 4; b++)
    {
        EXPECT_EQ(gDisableStructs[b].disabledMove, 0);
        // The value is 2 and not 1 because TurnValuesCleanUp takes one off at the end of a turn,
        // which leaves 1 for the following one.
        EXPECT_EQ(gDisableStructs[b].isFirstTurn, 2);
        EXPECT_EQ(gStatuses3[b], 0u);
        EXPECT_EQ(gLastMoves[b], 0);
        EXPECT_EQ(gLockedMoves[b], 0);
        // Battler ids start at 0, so "hit by nobody" needs a value outside them, 0xFF.
        EXPECT_EQ(gLastHitBy[b], 0xFF);
        EXPECT_EQ(gBattleResources->flags->flags[b], 0u);
    }
    EXPECT_EQ(gSideStatuses[1], 0);
    EXPECT_EQ(gBattleWeather, 0);
    EXPECT_EQ(gBattleCommunication[7], 0);
    EXPECT_EQ(gAbsentBattlerFlags, 0);
    EXPECT_EQ(gBattleResults.numHealingItemsUsed, 0);
    EXPECT_EQ(gBattleResults.playerCritter1Name[9], 0);
    EXPECT_EQ(gBattleResults.catchAttempts[10], 0);
    EXPECT_EQ(gBattleResults.caughtCritterBall, 3);
    EXPECT_EQ(gBattleResults.critterblockThrows, 2);
    EXPECT_EQ(gBattleResults.playerCritter1Name[10], 0x22);
}

// The argument separates two kinds of clean-up. Protection, endurance, the follow-me timer and a
// substitute without hit points go in both; helping hand and the countdowns change only when it is
// false.
TEST_F(BattleState, TheTurnCleanUpEndsProtectionAndCountsTheTimersDown)
{
    // The whole state is written again in each pass, since the call changes it.
    for (bool pause : {true, false})
    {
        SCOPED_TRACE(pause);
        gProtectStructs[0].protected_ = 1;
        gProtectStructs[0].endured = 1;
        gProtectStructs[0].helpingHand = 1;
        gDisableStructs[0].isFirstTurn = 2;
        // Battler 1 has one recharge step left: 1 falls to 0 and STATUS2_RECHARGE goes with it,
        // while its substitute stays because it has 5 HP. Battler 2 starts at 2, falls to 1 and
        // keeps the recharge flag.
        gDisableStructs[1].rechargeTimer = 1;
        gDisableStructs[1].substituteHP = 5;
        gBattleCritters[1].status2 = STATUS2_RECHARGE | STATUS2_SUBSTITUTE;
        gDisableStructs[2].rechargeTimer = 2;
        gDisableStructs[2].substituteHP = 0;
        gBattleCritters[2].status2 = STATUS2_RECHARGE | STATUS2_SUBSTITUTE;
        gSideTimers[1].followmeTimer = 1;
        TurnValuesCleanUp(pause);
        EXPECT_EQ(gProtectStructs[0].protected_, 0u);
        EXPECT_EQ(gProtectStructs[0].endured, 0u);
        EXPECT_EQ(gProtectStructs[0].helpingHand, pause ? 1u : 0u);
        EXPECT_EQ(gDisableStructs[0].isFirstTurn, pause ? 2 : 1);
        EXPECT_EQ(gBattleCritters[1].status2, pause ? STATUS2_RECHARGE | STATUS2_SUBSTITUTE : STATUS2_SUBSTITUTE);
        EXPECT_EQ(gBattleCritters[2].status2, (u32)STATUS2_RECHARGE);   // no substitute HP left
        EXPECT_EQ(gDisableStructs[2].rechargeTimer, pause ? 2 : 1);
        EXPECT_EQ(gSideTimers[1].followmeTimer, 0);
    }
}

// Battler 0 (player side) leaves; battler 1 (opponent) and 2 (its partner)
// have ties to it.
class SwitchAndFaint : public BattleState
{
protected:
    // The base set-up has to run first, because it zeroes gBattleCritters and gStatuses3 and would
    // wipe the conditions written below.
    void SetUp() override
    {
        BattleState::SetUp();
        critter_world::InstallBattleRecords();
        gActiveBattler = 0;
        BattleCritter &leaving = gBattleCritters[0];
        leaving.species = kFlier;
        // Type 17 is neither of the species' own types, 2 and 0, so the faint test can tell a
        // reset from an untouched field.
        leaving.type1 = leaving.type2 = 17;   // changed by a move
        leaving.status1 = STATUS1_BURN;
        // A mix on purpose: a baton pass hands on the first five conditions and drops rage and
        // torment.
        leaving.status2 = STATUS2_CONFUSION | STATUS2_FOCUS_ENERGY | STATUS2_SUBSTITUTE | STATUS2_ESCAPE_PREVENTION |
                          STATUS2_CURSED | STATUS2_RAGE | STATUS2_TORMENT;
        for (s8 &stage : leaving.statStages)
            stage = 9;
        // Here too a baton pass drops the last two, the minimized and charged-up flags, and keeps
        // the rest. The 0x10 lies inside the STATUS3_ALWAYS_HITS bits.
        gStatuses3[0] = STATUS3_LEECHSEED | 1 | STATUS3_PERISH_SONG | STATUS3_ROOTED | STATUS3_MUDSPORT |
                        STATUS3_WATERSPORT | 0x10 | STATUS3_MINIMIZED | STATUS3_CHARGED_UP;
        gDisableStructs[0].substituteHP = 30;
        gDisableStructs[0].battlerPreventingEscape = 1;
        gDisableStructs[0].battlerWithSureHit = 1;
        gDisableStructs[0].perishSongTimer = 2;
        gDisableStructs[0].perishSongTimerStartValue = 3;
        gDisableStructs[0].disabledMove = 7;
        // Battler 1: trapped, wrapped, infatuated and locked on by battler 0.
        gBattleCritters[1].status2 = STATUS2_ESCAPE_PREVENTION | STATUS2_WRAPPED | STATUS2_INFATUATED_WITH(0);
        gDisableStructs[1].battlerPreventingEscape = 0;
        gBattleStruct->wrappedBy[1] = 0;
        gStatuses3[1] = 0x18;
        gDisableStructs[1].battlerWithSureHit = 0;
        // Battler 2, the leaving battler's partner: locked on to it too.
        gStatuses3[2] = 0x18;
        gDisableStructs[2].battlerWithSureHit = 0;
        gBattleStruct->lastTakenMove[2] = 0x55;
        // The table keeps two bytes for each source and four sources for each battler, so the
        // index is battler * 8 + source * 2: 8 for a move from battler 0 and 14 for one from
        // battler 3.
        gBattleStruct->lastTakenMoveFrom[1 * 8 + 0 * 2] = 0x66;   // battler 1 took a move from 0
        gBattleStruct->lastTakenMoveFrom[1 * 8 + 3 * 2] = 0x77;   // and one from 3
        gBattleStruct->choicedMove[0] = 9;
        gBattleResources->flags->flags[0] = 1;
    }
};

TEST_F(SwitchAndFaint, BatonPassKeepsItsConditionsAndCutsAnOpposingLockOnToOneStep)
{
    // The switch-in decides from the effect of gCurrentMove whether conditions are handed on, and
    // sets it to 0 before returning, so it has to be written before each call.
    gCurrentMove = kMoveBatonPass;
    SwitchInClearSetData();
    const BattleCritter &b = gBattleCritters[0];
    EXPECT_EQ(b.status2, STATUS2_CONFUSION | STATUS2_FOCUS_ENERGY | STATUS2_SUBSTITUTE | STATUS2_ESCAPE_PREVENTION |
                             STATUS2_CURSED);
    EXPECT_EQ(gStatuses3[0], STATUS3_LEECHSEED | 1u | STATUS3_PERISH_SONG | STATUS3_ROOTED | STATUS3_MUDSPORT |
                                 STATUS3_WATERSPORT | 0x10u);
    EXPECT_EQ(b.statStages[3], 9);
    EXPECT_EQ(gDisableStructs[0].substituteHP, 30);
    EXPECT_EQ(gDisableStructs[0].battlerPreventingEscape, 1);
    EXPECT_EQ(gDisableStructs[0].battlerWithSureHit, 1);
    EXPECT_EQ(gDisableStructs[0].perishSongTimer, 2);
    EXPECT_EQ(gDisableStructs[0].perishSongTimerStartValue, 3);
    // The disable record is carried over field by field: the substitute, trap, lock-on and perish
    // values survive, but the disabled move 7 does not.
    EXPECT_EQ(gDisableStructs[0].disabledMove, 0);
    EXPECT_EQ(gDisableStructs[0].isFirstTurn, 2);
    EXPECT_EQ(gStatuses3[1] & STATUS3_ALWAYS_HITS, 0x10u);   // the opponent's lock-on: one step left
    EXPECT_EQ(gStatuses3[2] & STATUS3_ALWAYS_HITS, 0x18u);   // the partner's is not cut
    EXPECT_EQ(gBattleCritters[1].status2 & STATUS2_WRAPPED, STATUS2_WRAPPED);
    EXPECT_EQ(gCurrentMove, 0);
}

// Without a hand-over the battler comes in with neutral stages and no volatile conditions, and
// other battlers' records that name it as their source are released as well.
TEST_F(SwitchAndFaint, ANormalSwitchResetsStagesAndReleasesWhatTheBattlerHeld)
{
    gCurrentMove = kMoveStrike;
    SwitchInClearSetData();
    const BattleCritter &b = gBattleCritters[0];
    for (s8 stage : b.statStages)
        EXPECT_EQ(stage, STAT_STAGE_NEUTRAL);
    EXPECT_EQ(b.status2, 0u);
    EXPECT_EQ(gStatuses3[0], 0u);
    EXPECT_EQ(gDisableStructs[0].substituteHP, 0);
    EXPECT_EQ(gBattleCritters[1].status2, 0u);   // trap, wrap and infatuation released
    // The whole lock-on goes, not just part of it, because battlerWithSureHit of battler 1 names
    // the battler that left.
    EXPECT_EQ(gStatuses3[1], 0u);
    EXPECT_EQ(gDisableStructs[1].battlerWithSureHit, 0);
    EXPECT_EQ(gStatuses3[2], 0u);
    EXPECT_EQ(gBattleStruct->lastTakenMove[2], 0);
    EXPECT_EQ(gBattleStruct->lastTakenMoveFrom[1 * 8 + 0], 0);
    EXPECT_EQ(gBattleStruct->lastTakenMoveFrom[1 * 8 + 6], 0x77);   // taken from another battler
    EXPECT_EQ(gBattleStruct->choicedMove[0], 0);
    EXPECT_EQ(gBattleResources->flags->flags[0], 0u);
    EXPECT_EQ(b.status1, STATUS1_BURN);
}

// The clearing of gProtectStructs is selective: protected_ and notFirstStrike are reset, while
// flag_x10, field3 and the physical damage must outlive the faint.
TEST_F(SwitchAndFaint, AFaintKeepsTheLastingConditionAndTheLateProtectFlagsAndResetsTypes)
{
    gProtectStructs[0].protected_ = 1;
    gProtectStructs[0].notFirstStrike = 1;
    gProtectStructs[0].flag_x10 = 1;
    gProtectStructs[0].field3 = 0xAB;
    gProtectStructs[0].physicalDmg = 40;
    FaintClearSetData();
    const BattleCritter &b = gBattleCritters[0];
    EXPECT_EQ(b.status1, STATUS1_BURN);
    EXPECT_EQ(b.status2, 0u);
    EXPECT_EQ(gStatuses3[0], 0u);
    EXPECT_EQ(b.statStages[1], STAT_STAGE_NEUTRAL);
    EXPECT_EQ(gProtectStructs[0].protected_, 0u);
    EXPECT_EQ(gProtectStructs[0].notFirstStrike, 0u);
    EXPECT_EQ(gProtectStructs[0].flag_x10, 1u);
    EXPECT_EQ(gProtectStructs[0].field3, 0xABu);
    EXPECT_EQ(gProtectStructs[0].physicalDmg, 40u);
    EXPECT_EQ(b.type1, 2);   // the species' own
    EXPECT_EQ(b.type2, 0);
    EXPECT_EQ(gBattleCritters[1].status2, 0u);
    EXPECT_EQ(gLastHitBy[0], 0xFF);
}

TEST_F(SwitchAndFaint, IdsPastTheirTablesReadAsMoveEffectZeroAndTypesZero)
{
    // An id beyond the table must not be used as an index. It counts as effect 0, so the switch-in
    // takes the ordinary path and resets the stages from 9 to neutral.
    gCurrentMove = 0xFFFF;   // past the move table: no baton pass
    SwitchInClearSetData();
    EXPECT_EQ(gBattleCritters[0].statStages[3], STAT_STAGE_NEUTRAL);
    EXPECT_EQ(gBattleCritters[0].status2, 0u);
    gBattleCritters[0].species = 0xFFFF;   // past the species table
    FaintClearSetData();
    EXPECT_EQ(gBattleCritters[0].type1, 0);
    EXPECT_EQ(gBattleCritters[0].type2, 0);
}

}   // namespace
