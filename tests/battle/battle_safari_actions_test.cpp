// The turn's safari and tutorial actions: watching carefully counts the
// rock and bait turns down and picks the message, the safari ball is spent
// and thrown, running ends the battle at once, and the old man's throw runs
// its script for his creature and ends the turn's other actions.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_scripts.h"
#include "battle/safari_zone.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "heap_support.h"
#include "pc_asset.h"
#include "system/heap.h"
#include "system/random.h"

using namespace battle_world;

namespace {

constexpr u16 kSafariBall = 5;
// Places for the action scripts, told apart by their addresses.
u8 sSafariScripts[SAFARI_ACTION_SCRIPTS_COUNT][4];
u8 sBallScript[4];

class SafariActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gBattleTypeFlags = BATTLE_TYPE_SAFARI;
        gBattlersCount = 2;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gBattlerPositions[b] = b;
            gBattlerByTurnOrder[b] = b;
            gBattlerPartyIndexes[b] = 0;
            gActionsByTurnOrder[b] = B_ACTION_USE_MOVE;
        }
        memset(gBattleCritters, 0, sizeof(gBattleCritters));
        gBattleCritters[B_POSITION_OPPONENT_LEFT].species = kSkittish;   // catch rate 45
        for (u32 i = 0; i < SAFARI_ACTION_SCRIPTS_COUNT; i++)
            gBattlescriptsForSafariActions[i] = PcAddrOf(sSafariScripts[i]);
        memset(gBattlescriptsForBallThrow, 0, sizeof(gBattlescriptsForBallThrow));
        gBattlescriptsForBallThrow[kSafariBall] = PcAddrOf(sBallScript);
        gBattleOutcome = 0;
        gBattlescriptCurrInstr = 0;
        SeedRng(0);
    }
    void TearDown() override
    {
        memset(gBattlescriptsForSafariActions, 0, sizeof(gBattlescriptsForSafariActions));
        memset(gBattlescriptsForBallThrow, 0, sizeof(gBattlescriptsForBallThrow));
        FreeBattleResources();
        gBattleTypeFlags = 0;
    }
    // Runs the action as the turn's first, by battler 0.
    static void Run(u8 action)
    {
        gCurrentTurnActionNumber = 0;
        gCurrentActionFuncId = action;
        RunTurnActionsFunctions();
    }
};

// Message 0 says the creature watches, 1 that it is angry, 2 that it eats;
// the last turn of anger sets the catch factor back from the catch rate.
TEST_F(SafariActions, WatchingCarefullyCountsTheRockAndBaitTurnsDown)
{
    struct Case
    {
        const char *name;
        u8 rock, bait, factor;
        u8 rockAfter, baitAfter, factorAfter, message;
    };
    const Case cases[] = {
        {"neither", 0, 0, 7, 0, 0, 7, 0},
        {"angry for two more turns", 3, 0, 14, 2, 0, 14, 1},
        {"the anger's last turn resets the factor", 1, 0, 14, 0, 0, 45 * 100 / 1275, 0},
        {"eating for one more turn", 0, 2, 4, 0, 1, 4, 2},
        {"the bait's last turn", 0, 1, 4, 0, 0, 4, 0},
        {"the rock counts before the bait", 2, 3, 9, 1, 3, 9, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleStruct->safariRockThrowCounter = c.rock;
        gBattleStruct->safariBaitThrowCounter = c.bait;
        gBattleStruct->safariCatchFactor = c.factor;
        gBattleCommunication[5] = 0xEE;
        Run(B_ACTION_SAFARI_WATCH_CAREFULLY);
        EXPECT_EQ(gBattleStruct->safariRockThrowCounter, c.rockAfter);
        EXPECT_EQ(gBattleStruct->safariBaitThrowCounter, c.baitAfter);
        EXPECT_EQ(gBattleStruct->safariCatchFactor, c.factorAfter);
        EXPECT_EQ(gBattleCommunication[5], c.message);
        EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(sSafariScripts[0]));
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_EXEC_SCRIPT);
        EXPECT_EQ(gBattlerAttacker, 0);
    }
}

TEST_F(SafariActions, TheSafariBallIsSpentAndThrownAndTheCountStopsAtZero)
{
    struct Case
    {
        u8 balls, after;
    };
    for (const Case &c : {Case{30, 29}, Case{1, 0}, Case{0, 0}})
    {
        SCOPED_TRACE(c.balls);
        gNumSafariBalls = c.balls;
        gLastUsedItem = 0;
        Run(B_ACTION_SAFARI_BALL);
        EXPECT_EQ(gNumSafariBalls, c.after);
        EXPECT_EQ(gLastUsedItem, kSafariBall);
        EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(sBallScript));
        EXPECT_EQ(gCurrentActionFuncId, B_ACTION_EXEC_SCRIPT);
    }
}

TEST_F(SafariActions, AThrowWithoutAScriptFinishesTheAction)
{
    gBattlescriptsForBallThrow[kSafariBall] = 0;
    gNumSafariBalls = 5;
    Run(B_ACTION_SAFARI_BALL);
    EXPECT_EQ(gNumSafariBalls, 4);
    EXPECT_EQ(gBattlescriptCurrInstr, 0u);
    EXPECT_NE(gCurrentActionFuncId, B_ACTION_EXEC_SCRIPT);
}

TEST_F(SafariActions, RunningEndsTheBattleAsRanAndSkipsTheOtherActions)
{
    Run(B_ACTION_SAFARI_RUN);
    EXPECT_EQ(gBattleOutcome, B_OUTCOME_RAN);
    EXPECT_GE(gCurrentTurnActionNumber, gBattlersCount) << "no action of this turn is left";
    EXPECT_EQ(gBattlescriptCurrInstr, 0u);
}

TEST_F(SafariActions, TheOldMansThrowRunsHisScriptAndEndsTheTurn)
{
    gBattleTypeFlags = BATTLE_TYPE_OLD_MAN_TUTORIAL;
    gBattlerPartyIndexes[0] = 2;
    Run(B_ACTION_OLD_MAN_THROW);
    EXPECT_EQ(gBattlescriptCurrInstr, PcAddrOf(sSafariScripts[3]));
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_EXEC_SCRIPT);
    EXPECT_EQ(gActionsByTurnOrder[1], B_ACTION_FINISHED) << "the foe does nothing after the throw";
    // The text names his creature: the nickname placeholder for battler 0's
    // party slot.
    EXPECT_EQ(gBattleTextBuff1[0], B_BUFF_PLACEHOLDER_BEGIN);
    EXPECT_EQ(gBattleTextBuff1[1], B_BUFF_NICK);
    EXPECT_EQ(gBattleTextBuff1[2], 0);
    EXPECT_EQ(gBattleTextBuff1[3], 2);
}

}   // namespace
