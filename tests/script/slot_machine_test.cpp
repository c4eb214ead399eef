// Tests of the slot machine: payouts by line and bet, the bias draw and its
// long runs, reel steps and stops over hand-built reels, and the screen's
// betting, exit, heap and payout paths run through the frame loop.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/sprite.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "item/coins.h"
#include "scene_harness.h"
#include "script/help_system.h"
#include "script/slot_machine.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

using namespace orvane_test;

namespace {

// The logic tests use this static state instead of a heap one. SetUp clears it and points
// sSlotMachineState at it, so a test can set a field here and the slot machine functions see it.
SlotMachineState sState;

// Pay lines: middle row at a bet of 1, the top and bottom rows at 2, the
// diagonals at 3; pairs compare the rows of the first two reels.
void InstallLines()
{
    const SlotRowAttributes rows[NUM_PAY_LINES] = {
        {{1, 4, 7}, 1}, {{0, 3, 6}, 2}, {{2, 5, 8}, 2}, {{0, 4, 8}, 3}, {{2, 4, 6}, 3}};
    for (u8 i = 0; i < NUM_PAY_LINES; i++)
    {
        sRowAttributes[i] = rows[i];
        // The third reel's bias gets the same cells as the pay lines, so a line it completes is
        // one that CalcPayout can pay.
        memcpy(sThirdReelBiasCheckIndices[i], rows[i].cells, 3);
    }
    for (u8 i = 0; i < NUM_PAIR_CHECKS; i++)
    {
        // Entry i pairs row i % 3 of the first reel with a cell of the second. Entry 1 is {1, 3},
        // middle with top, and entry 5 is {2, 4}, bottom with middle. The second % 3 keeps that
        // cell within 3 to 5 whatever the number of entries.
        sSecondReelBiasCheckIndices[i][0] = (u8)(i % 3);
        sSecondReelBiasCheckIndices[i][1] = (u8)(3 + (i / 3) % 3);
    }
    // The index is the rank that CalcPayout returns: 0 pays nothing, 1 is one cherry, 2 is two
    // cherries and 6 is three sevens.
    const u16 payouts[NUM_PAYOUT_RANKS] = {0, 2, 6, 8, 15, 100, 300};
    memcpy(sPayoutTable, payouts, sizeof(payouts));
}

// memset counts bytes, so this covers the whole reel only while an icon entry is one byte wide.
void FillReel(u8 reel, u8 icon)
{
    memset(sReelIconAnimByReelAndPos[reel], icon, REEL_NUM_ICONS);
}

// Fixture for the logic without a screen: reels, tables, state and random seed are put in a known
// condition. Tests that loop over cases call SetUp again themselves, because gtest runs it just
// once per test and a case would otherwise inherit the reels and state of the one before.
class SlotMachineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        memset(&sState, 0, sizeof(sState));
        // Position 0 is a place where a reel can stop, so the zeros left by the memset would not
        // mean "no destination".
        for (s16 &d : sState.destReelPos)
            d = REEL_NO_DEST;
        sSlotMachineState = &sState;
        sSlotMachineGfxManager = nullptr;
        // A background of one icon that is neither cherry, seven nor emblem lets each test place
        // just the icons it is about.
        memset(sReelIconAnimByReelAndPos, ICON_CLAMPO, sizeof(sReelIconAnimByReelAndPos));
        // With every threshold at 0 no draw falls below one, so CalcSlotBias ends at bias 6 and
        // starts no long run. A test that wants another result writes its own thresholds after
        // SetUp.
        memset(sReelBiasChances, 0, sizeof(sReelBiasChances));
        InstallLines();
        gRngValue = 0x2468ACE1;
    }
    void TearDown() override
    {
        sSlotMachineState = nullptr;
    }

    // The reels' three shown rows (positions p + 1 to p + 3 with p = 0).
    static void ShowColumn(u8 reel, u8 top, u8 middle, u8 bottom)
    {
        sReelIconAnimByReelAndPos[reel][1] = top;
        sReelIconAnimByReelAndPos[reel][2] = middle;
        sReelIconAnimByReelAndPos[reel][3] = bottom;
    }
};

TEST_F(SlotMachineTest, PayoutByLineAndBet)
{
    struct Case
    {
        const char *what;
        // Each inner triple is one reel from top to bottom, not a row of the screen: {{K, S, K},
        // {B, S, B}, {Z, S, Z}} has its sevens side by side in the middle row.
        u8 columns[3][3];   // [reel][row]
        u16 bet;
        // The rank is that of the best winning line, while the payout is the sum over all the
        // lines the bet covers.
        u16 rank, payout;
        bool middleWins;
    };
    const u8 C = ICON_CHERRIES, S = ICON_7, V = ICON_VEXOR, Z = ICON_ZAPPET, K = ICON_CLAMPO, B = ICON_COILBIT;
    // In the case where lines add up, the first reel is all cherries and the second has one in the
    // middle. The middle row and both diagonals hold two cherries for 6 each, the top and bottom
    // rows hold one for 2 each, which makes 22 at rank 2. Icon 9 on all three reels gives rank 1
    // and pays 2, not the 6 of two cherries.
    const Case cases[] = {
        {"two cherries pay 6 whatever the third", {{K, C, K}, {B, C, B}, {K, S, K}}, 1, 2, 6, true},
        {"one cherry pays 2", {{K, C, K}, {B, Z, B}, {K, S, K}}, 1, 1, 2, true},
        {"three sevens", {{K, S, K}, {B, S, B}, {Z, S, Z}}, 1, 6, 300, true},
        {"three emblems", {{K, V, K}, {B, V, B}, {Z, V, Z}}, 1, 5, 100, true},
        {"three zappets", {{K, Z, K}, {B, Z, B}, {V, Z, V}}, 1, 4, 15, true},
        {"nothing lines up", {{K, S, K}, {B, S, B}, {Z, V, Z}}, 1, 0, 0, false},
        {"top row needs a bet of 2", {{S, K, B}, {S, B, K}, {S, Z, V}}, 1, 0, 0, false},
        {"top row at a bet of 2", {{S, K, B}, {S, B, K}, {S, Z, V}}, 2, 6, 300, false},
        {"diagonal needs a bet of 3", {{S, K, B}, {V, S, K}, {Z, Z, S}}, 2, 0, 0, false},
        {"diagonal at a bet of 3", {{S, K, B}, {V, S, K}, {Z, Z, S}}, 3, 6, 300, false},
        {"lines add up, the best rank answers", {{C, C, C}, {B, C, K}, {K, K, K}}, 3, 2, 6 + 6 + 2 + 2 + 6, true},
        {"icons past the seven kinds pay as a cherry", {{K, 9, K}, {B, 9, B}, {Z, 9, Z}}, 1, 1, 2, true},
    };
    for (const Case &c : cases)
    {
        SetUp();
        for (u8 reel = 0; reel < NUM_REELS; reel++)
            ShowColumn(reel, c.columns[reel][0], c.columns[reel][1], c.columns[reel][2]);
        sState.bet = c.bet;
        // CalcPayout goes first; the payout and the win flag are read after it has evaluated the
        // lines.
        EXPECT_EQ(CalcPayout(), c.rank) << c.what;
        EXPECT_EQ(GetPayout(), c.payout) << c.what;
        EXPECT_EQ(GetWinFlagByLine(0), c.middleWins) << c.what;
    }
}

TEST_F(SlotMachineTest, BiasDrawPicksTheFirstThresholdAboveTheDraw)
{
    struct Case
    {
        const char *what;
        u16 thresholds[6];
        u16 bias;
    };
    // Thresholds are either 0 or above every draw, so the expected bias does not depend on the
    // random number, and the three seeds must agree. Six thresholds give biases 0 to 5; passing
    // all of them gives 6.
    const Case cases[] = {
        {"every threshold above any draw", {16384, 16384, 16384, 16384, 16384, 16384}, 0},
        {"the fourth", {0, 0, 0, 16384, 16384, 16384}, 3},
        {"none above", {0, 0, 0, 0, 0, 0}, 6},
    };
    for (const Case &c : cases)
    {
        for (u32 seed : {1u, 77u, 0xDEADBEEFu})
        {
            SetUp();
            gRngValue = seed;
            // This copies six entries and leaves the seventh at 0. That last entry is the chance
            // of a long run, so the cooldown must stay 0.
            memcpy(sReelBiasChances[2], c.thresholds, sizeof(c.thresholds));
            sState.machineIdx = 2;
            CalcSlotBias();
            EXPECT_EQ(sState.machineBias, c.bias) << c.what << " seed " << seed;
            EXPECT_EQ(sState.biasCooldown, 0) << c.what;
        }
    }
}

TEST_F(SlotMachineTest, ALongRunSetsACooldownAndBiasFiveOrSixStaysUntilAWin)
{
    // The seed decides which of the two cooldown lengths is drawn, so the check accepts either,
    // over 39 seeds.
    for (u32 seed = 1; seed < 40; seed++)
    {
        SetUp();
        gRngValue = seed;
        sState.machineIdx = 0;
        // Every draw lands on candidate 3, and a long run always starts.
        const u16 chances[7] = {0, 0, 0, 16384, 16384, 16384, 16384};
        memcpy(sReelBiasChances[0], chances, sizeof(chances));
        CalcSlotBias();
        EXPECT_EQ(sState.machineBias, 3);
        EXPECT_TRUE(sState.biasCooldown == 4 || sState.biasCooldown == 59) << sState.biasCooldown;
        u16 cooldown = sState.biasCooldown;
        // While the cooldown is above 0 a further call takes one off it, for example 59 to 58,
        // instead of setting a new length.
        CalcSlotBias();
        EXPECT_EQ(sState.biasCooldown, cooldown - 1) << "a running cooldown counts down";
    }
    // A fresh draw from the cleared chances would give 6, so the run starting at 5 shows that the
    // bias is kept and not drawn again.
    for (u16 held : {5, 6})
    {
        SetUp();
        sState.machineBias = held;
        for (int spin = 0; spin < 20; spin++)
            CalcSlotBias();
        EXPECT_EQ(sState.machineBias, held);
        ResetMachineBias();
        // Now any new draw must give 0. Bias 0 can therefore appear only if ResetMachineBias
        // released the held value.
        sReelBiasChances[0][0] = 16384;
        CalcSlotBias();
        EXPECT_EQ(sState.machineBias, 0);
    }
}

TEST_F(SlotMachineTest, AReelToldToStopMidStepFinishesTheStep)
{
    sState.reelIsSpinning[0] = TRUE;
    sState.reelPositions[0] = 10;
    sState.reelSubpixel[0] = 1;
    sState.machineBias = 0;   // every reel position is a candidate: no cherries
    sState.currentReel = 0;
    StopCurrentReel();
    s16 dest = sState.destReelPos[0];
    // Positions count down as a reel turns, and the step begun at 10 ends at 9, so the run-on is
    // counted from 9. A destination of 6 gives offset 3 and 2 + 3 * 3 = 11 frames. Adding
    // REEL_NUM_ICONS keeps the remainder from going negative, so a destination above 9 shows up as
    // a long way round and fails the limit of 4.
    s16 offset = (s16)((9 - dest + REEL_NUM_ICONS) % REEL_NUM_ICONS);
    EXPECT_LE(offset, 4) << dest;
    int frames = 0;
    // One call of the task stands for one frame. The limit of 100 ends the loop if the reel never
    // arrives.
    while (IsReelSpinning(0) && frames < 100)
    {
        Task_SpinReels(0);
        frames++;
    }
    EXPECT_EQ(sState.reelPositions[0], dest);
    EXPECT_EQ(sState.reelSubpixel[0], 0);
    EXPECT_EQ(sState.destReelPos[0], REEL_NO_DEST);
    // Two frames finish the step; three a position for the run-on.
    EXPECT_EQ(frames, 2 + 3 * offset);
}

TEST_F(SlotMachineTest, StopOffsetsFromHandBuiltReels)
{
    // Reel 0 at position 10 (rows 11 to 13 showing).
    struct Case
    {
        const char *what;
        u16 bias;
        s16 dest;
    };
    {
        SCOPED_TRACE("first reel, bias 0: only the offset whose rows hold no cherries");
        FillReel(0, ICON_CHERRIES);
        // At position 6 rows 7 to 9 show, which is offset 4. Offsets 0 to 3 each still show a
        // cherry from position 10 or above.
        for (u8 p : {7, 8, 9})
            sReelIconAnimByReelAndPos[0][p] = ICON_ZAPPET;
        sState.reelPositions[0] = 10;
        sState.machineBias = 0;
        StopCurrentReel();
        EXPECT_EQ(sState.destReelPos[0], 6);
    }
    {
        SCOPED_TRACE("first reel, bias 6: the offset that brings the seven to the top row");
        SetUp();
        // Offset 3 puts the reel at 7, showing 8 to 10 with the seven on top. Smaller offsets do
        // not show it at all.
        sReelIconAnimByReelAndPos[0][8] = ICON_7;
        sState.reelPositions[0] = 10;
        sState.machineBias = 6;
        StopCurrentReel();
        EXPECT_EQ(sState.destReelPos[0], 7);
    }
    {
        SCOPED_TRACE("second reel, bias 6: the first offset pairing its seven with the first reel's");
        SetUp();
        sReelIconAnimByReelAndPos[0][5] = ICON_7;   // reel 0 stopped at 3: rows 4 to 6
        sState.reelPositions[0] = 3;
        // Offsets 0 and 1 show rows from 17 and 16 on, so the seven at 15 first appears at offset
        // 2, in the top row. It pairs with the middle row of the first reel, entry {1, 3} of the
        // pair table.
        sReelIconAnimByReelAndPos[1][15] = ICON_7;
        sState.reelPositions[1] = 16;   // offset k shows rows 17 - k to 19 - k
        sState.currentReel = 1;
        sState.machineBias = 6;
        StopCurrentReel();
        EXPECT_EQ(sState.destReelPos[1], 14);   // offset 2
        EXPECT_TRUE(sState.reel2BiasInPlay);
    }
    {
        SCOPED_TRACE("third reel, bias 6: the offset that completes a line of sevens");
        SetUp();
        sReelIconAnimByReelAndPos[0][2] = ICON_7;
        sReelIconAnimByReelAndPos[1][2] = ICON_7;   // both at 0: middle rows are sevens
        sState.reelStopOrder[0] = 0;
        sState.reelStopOrder[1] = 1;
        // The seven has to reach the middle row: 12 - k = 9 gives offset 3 and destination 7.
        // Offsets 2 and 4 show it in the top and bottom rows, where it completes no line.
        sReelIconAnimByReelAndPos[2][9] = ICON_7;
        sState.reelPositions[2] = 10;   // offset k puts position 12 - k in the middle row
        sState.currentReel = 2;
        sState.machineBias = 6;
        StopCurrentReel();
        EXPECT_EQ(sState.destReelPos[2], 7);
        // No spin task runs here, so the reel is moved to its destination by hand before
        // CalcPayout looks at the rows.
        sState.reelPositions[2] = 7;
        sState.bet = 1;
        EXPECT_EQ(CalcPayout(), 6);
    }
    // When nothing matches, bias 5 still runs on the full four positions, from 10 to 6, while bias
    // 3 stops at once at 10. In both cases reel2BiasInPlay stays false.
    const Case fallbacks[] = {{"bias 5 with no emblem", 5, 6}, {"bias 3 with no match", 3, 10}};
    for (const Case &c : fallbacks)
    {
        SetUp();
        // The two reels share no icon, so no pair can match, and the second has neither a seven
        // nor an emblem to find.
        FillReel(1, ICON_ZAPPET);
        FillReel(0, ICON_SPLODGE);
        sState.reelPositions[1] = 10;
        sState.currentReel = 1;
        sState.machineBias = c.bias;
        StopCurrentReel();
        EXPECT_EQ(sState.destReelPos[1], c.dest) << c.what;
        EXPECT_FALSE(sState.reel2BiasInPlay) << c.what;
    }
}

// --- The screen ---

bool sReturned;
u32 sHogSize;
// Allocated in the opening callback and freed by the test, which needs the size as well to check
// the heap afterwards.
void *sHog;
u16 sStartCoins;   // set as the screen opens: the boot renews the save's key

void CB2_TestReturn(void)
{
    sReturned = true;
}

void CB2_TestOpenMachine(void)
{
    SetCoins(sStartCoins);
    PlaySlotMachine(9, CB2_TestReturn);
}

// Leaves room for the state but not for the set-up data.
void CB2_TestOpenMachineOnAFullHeap(void)
{
    // The free block is measured inside the callback, when the heap is as the machine will find
    // it, and must be taken before PlaySlotMachine makes its own allocations.
    sHogSize = LargestFreeBlock() - (u32)sizeof(SlotMachineState) - 64;
    sHog = Alloc(sHogSize);
    SetCoins(sStartCoins);
    PlaySlotMachine(0, CB2_TestReturn);
}

// Fixture for the whole screen. It keeps the reels and tables of the logic tests but drops the
// static state, since PlaySlotMachine allocates its own.
class SlotMachineScreenTest : public SlotMachineTest
{
protected:
    void SetUp() override
    {
        SlotMachineTest::SetUp();
        sSlotMachineState = nullptr;
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
        memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
        gSaveBlock2Ptr->encryptionKey = 0x11112222;
        sReturned = false;
        sHog = nullptr;
        // R bets three here, not the help screen's key.
        gHelpSystemEnabled = FALSE;
    }

    // Runs the machine from its opening with keys pressed in the given frames.
    std::vector<SceneFrame> Play(int frames, std::initializer_list<std::pair<int, u16>> presses,
                                 MainCallback open = CB2_TestOpenMachine)
    {
        SceneOptions scene;
        scene.callback2 = open;
        scene.frames = frames;
        // One key mask per frame, 0 where nothing is listed, so each press lasts a single frame
        // and is released in the next. A press frame must be below the frame count, as it indexes
        // this vector directly.
        scene.heldKeys.assign((size_t)frames, 0);
        for (const auto &press : presses)
            scene.heldKeys[(size_t)press.first] = press.second;
        return RunScene(scene);
    }
};

constexpr int kReady = 60;   // frames for the screen to open and fade in

TEST_F(SlotMachineScreenTest, ABetOfThreeStartsTheReelsWithoutA)
{
    sStartCoins = 10;
    Play(kReady + 10, {{kReady, R_BUTTON}});
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(GetCoins(), 7);
    EXPECT_EQ(sSlotMachineState->machineIdx, 0) << "machine 9 plays machine 0";
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        EXPECT_TRUE(sSlotMachineState->reelIsSpinning[reel]) << (int)reel;
}

// R asks for three coins but there are only two: the bet stops at 2, the case is empty and the
// reels start all the same.
TEST_F(SlotMachineScreenTest, BettingTheLastCoinStartsTheReels)
{
    sStartCoins = 2;
    Play(kReady + 10, {{kReady, R_BUTTON}});
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(GetCoins(), 0);
    EXPECT_EQ(sSlotMachineState->bet, 2);
    EXPECT_TRUE(sSlotMachineState->reelIsSpinning[0]);
}

// Down bets one coin, B brings up the question and A confirms leaving. The coin goes back, 9 to
// 10, and both global pointers end up null.
TEST_F(SlotMachineScreenTest, LeavingAtTheQuestionRefundsTheBet)
{
    sStartCoins = 10;
    Play(kReady + 60, {{kReady, DPAD_DOWN}, {kReady + 4, B_BUTTON}, {kReady + 10, A_BUTTON}});
    EXPECT_TRUE(sReturned);
    EXPECT_EQ(GetCoins(), 10);
    EXPECT_EQ(sSlotMachineState, nullptr);
    EXPECT_EQ(sSlotMachineGfxManager, nullptr);
}

TEST_F(SlotMachineScreenTest, AFullHeapReturnsToTheCallback)
{
    sStartCoins = 10;
    Play(5, {}, CB2_TestOpenMachineOnAFullHeap);
    EXPECT_TRUE(sReturned);
    EXPECT_EQ(sSlotMachineState, nullptr);
    ASSERT_NE(sHog, nullptr);
    Free(sHog);
    EXPECT_GE(LargestFreeBlock(), sHogSize) << "nothing else stays allocated";
}

TEST_F(SlotMachineScreenTest, APayoutPastAFullCoinCaseStillEnds)
{
    // With sevens at every position the middle row wins wherever the reels stop, and a bet of 1
    // keeps it to that one line.
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        FillReel(reel, ICON_7);
    // Changed after SetUp, which has just written 300 here; the next SetUp writes the table again.
    sPayoutTable[6] = 3;
    sStartCoins = 9999;
    // One coin on the middle row, then the three stops: three sevens pay 3
    // into a case that has room for 1.
    Play(kReady + 700, {{kReady, DPAD_DOWN},
                        {kReady + 4, A_BUTTON},
                        {kReady + 10, A_BUTTON},
                        {kReady + 30, A_BUTTON},
                        {kReady + 50, A_BUTTON}});
    ASSERT_NE(sSlotMachineState, nullptr);
    EXPECT_EQ(sSlotMachineState->slotRewardClass, 6);
    // The bet leaves 9998 coins, so one of the three paid fits. The payout must still count down
    // to 0, or the machine would not get back to betting.
    EXPECT_EQ(sSlotMachineState->payout, 0);
    EXPECT_EQ(GetCoins(), 9999);
    EXPECT_EQ(sSlotMachineState->bet, 0);
    EXPECT_EQ(sSlotMachineState->machineBias, 0) << "a win clears the bias";
    EXPECT_EQ(gTasks[sSlotMachineState->taskId].data[0], 0) << "back to betting";
    EXPECT_FALSE(sReturned);
}

TEST_F(SlotMachineScreenTest, ReelIconsShowAtTheirPositions)
{
    for (u8 reel = 0; reel < NUM_REELS; reel++)
        for (u8 p = 0; p < REEL_NUM_ICONS; p++)
            sReelIconAnimByReelAndPos[reel][p] = (u8)((p + reel) % 8);
    sStartCoins = 10;
    Play(kReady, {});
    ASSERT_NE(sSlotMachineGfxManager, nullptr);
    for (u8 reel = 0; reel < NUM_REELS; reel++)
    {
        // The reels stand at position 0, so sprite row r carries position r. Rows 1 to 3 are the
        // shown ones, and rows 0 and 4 lie just above and below them.
        for (u8 row = 0; row < 5; row++)
        {
            u8 id = sSlotMachineGfxManager->reelIconSprites[reel][row];
            ASSERT_LT(id, MAX_SPRITES);
            const Sprite &sprite = gSprites[id];
            u8 icon = (u8)((row + reel) % 8);
            // Reels are 40 pixels apart and rows 24: the last sprite, reel 2 row 4, sits at x 160
            // and y 140.
            EXPECT_EQ(sprite.x, 80 + 40 * reel) << (int)reel << " " << (int)row;
            EXPECT_EQ(sprite.y, 44 + 24 * row) << (int)reel << " " << (int)row;
            EXPECT_EQ(sprite.invisible, icon > ICON_CLAMPO) << (int)reel << " " << (int)row;
            if (icon <= ICON_CLAMPO)
            {
                EXPECT_EQ(sprite.animNum, icon) << (int)reel << " " << (int)row;
            }
        }
    }
}

}   // namespace
