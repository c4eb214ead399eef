// The jumping minigame's simulation: the vine's speeds from a chosen seed,
// jumps and hits, the leader's scoring, prizes, the state packets (hostile
// ones refused) and the lasting records with special 402.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "critter/critter.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/script.h"
#include "system/main.h"
#include "vnt/io_reg.h"
#include "frame_support.h"
#include "gfx/text_printer.h"
#include "window_support.h"
#include "critter_jump_world.h"
#include "multiplayer/critter_jump.h"
#include "script/event_data.h"
#include "system/save_blocks.h"

using namespace critter_jump_world;

namespace {

// The simulation functions take no game argument and work on the installed game, so the fixture
// owns one and tests install it with Start. Save block 2 is cleared as well, because the lasting
// records lie inside it and would otherwise carry over from one test to the next.
class CritterJumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallTables();
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock2Ptr = &gSaveBlock2;
    }
    // The game is a member of the fixture and dies with it, so the global pointer has to be
    // cleared here; left set, it would dangle once the test is over.
    void TearDown() override { sCritterJump = nullptr; }
    // Id 0 makes the local machine the leader, another id makes it a member. Table tests call
    // Start again for each case and rely on it to put score, run and player states back to their
    // starting values.
    void Start(u8 numPlayers, u8 id = 0) { InstallGame(&game, numPlayers, id); }
    CritterJump game;
};

// --- Vine ---

// Speeds of 200 swings from seed 0x1234, worked out by hand from the speed
// rules: each base speed held for its delay, the turn at the top raising the
// stage (+7), the fall back, the -5 at the end of a cycle, and from the
// maximum stage on the surprise speeds 82 (after a slow speed) and 30.
TEST_F(CritterJumpTest, VineSpeedsFollowTheCycleFromTheSeed)
{
    // The eight base speeds run from 26 to 61 in steps of 5, plus 7 for each stage. The first
    // cycle climbs to 61, turns at 61 + 7 = 68 and falls by 5 to 33, which is 26 + 7. The next two
    // turn at 75 and 82 and fall to 40 and 47. At stage 3 the top is 61 + 21 = 82 with no further
    // rise, so the fall ends at 47 again.
    static const int kSpeeds[] = {26, 26, 26, 26, 26, 31, 31, 31, 31, 36, 36, 36, 41, 41, 41, 41, 46, 46, 46, 46, 51, 51, 51, 51, 56, 56, 56, 61, 61, 61, 61, 68, 63, 58, 53, 48, 43, 38, 33, 33, 33, 33, 33, 38, 38, 38, 43, 43, 43, 43, 43, 48, 48, 48, 48, 53, 53, 53, 53, 53, 58, 58, 58, 58, 58, 63, 63, 63, 63, 68, 68, 68, 68, 75, 70, 65, 60, 55, 50, 45, 40, 40, 40, 40, 45, 45, 45, 45, 45, 50, 50, 50, 50, 55, 55, 55, 60, 60, 60, 60, 65, 65, 65, 65, 70, 70, 70, 70, 70, 75, 75, 75, 75, 75, 82, 77, 72, 67, 62, 57, 52, 47, 47, 47, 47, 47, 52, 52, 52, 52, 57, 57, 57, 62, 62, 62, 62, 67, 67, 67, 67, 72, 72, 72, 72, 72, 77, 77, 77, 77, 77, 82, 82, 82, 82, 82, 77, 72, 67, 62, 57, 52, 47, 47, 47, 47, 47, 82, 52, 52, 82, 82, 52, 57, 57, 57, 30, 62, 62, 62, 62, 62, 67, 30, 67, 67, 67, 72, 30, 72, 77, 77, 77, 82, 82, 82, 82, 77, 72, 67};
    Start(2);
    // The seed must be in place before the reset, so that every random draw from there on follows
    // the sequence the table was worked out from.
    game.rngSeed = 0x1234;
    ResetVineState();
    // The reset already gives the first speed, so the first table entry is taken from it and the
    // loop starts at 1, with one update fewer than there are entries.
    std::vector<int> got{game.vineSpeed};
    std::vector<int> delays{game.vineSpeedDelay};
    for (size_t i = 1; i < std::size(kSpeeds); i++)
    {
        UpdateVineSpeed();
        got.push_back(game.vineSpeed);
        // A delay of n holds a speed for n + 1 entries: 26 comes with delays 4, 3, 2, 1, 0 and so
        // stands five times, 31 with 3 to 0 stands four times, and 36 with 2 to 0 three times.
        delays.push_back(game.vineSpeedDelay);
    }
    EXPECT_EQ(got, std::vector<int>(std::begin(kSpeeds), std::end(kSpeeds)));
    // Delays: a delay entry + 2 on every climbing step, counted down.
    EXPECT_EQ(std::vector<int>(delays.begin(), delays.begin() + 12),
              (std::vector<int>{4, 3, 2, 1, 0, 3, 2, 1, 0, 2, 1, 0}));
    // Each of the three turns at 68, 75 and 82 raised the stage by one. The flag for the maximum
    // stage is what lets the surprise speeds 82 and 30 appear in the last part of the table.
    EXPECT_EQ(game.vineSpeedStage, 3);
    EXPECT_TRUE(game.atMaxSpeedStage);
}

TEST_F(CritterJumpTest, VineWrapsAtItsEndAndCountsSwings)
{
    Start(2);
    ResetVineState();
    EXPECT_EQ(game.vineState, (u32)VINE_UPSWING_LOW);
    EXPECT_EQ(game.vineStateTimer, 0x6FF);
    EXPECT_EQ(game.vineSpeed, 26);

    // Past the acceleration zone the speed is plain; 0x9F0 + 0x20 wraps.
    game.vineStateTimer = 0x9F0;
    // 0x9F0 + 0x20 is 0xA10, past the end of the swing. The wrap takes off 0x9FF and leaves 0x11,
    // so the part of the step beyond the end is kept and the vine stands in its highest state,
    // with no swing counted yet.
    game.vineSpeed = 0x20;
    UpdateVineState();
    EXPECT_EQ(game.vineStateTimer, 0x11);
    EXPECT_EQ(game.vineState, (u32)VINE_HIGHEST);
    EXPECT_EQ(game.ignoreJumpInput, 0);

    // A full swing from the top passes under the creatures once.
    ResetVineState();
    int frames = 0, swings = 0;
    // Kept in 16 bits like the game's timer, so that the sum compared after the loop wraps in the
    // same way if the timer passes 65535.
    u16 vineTimer = game.vineTimer;
    // The frame limit ends the loop if the vine never comes round, so a broken update shows up as
    // a wrong swing count instead of a hang.
    while (swings < 3 && frames < 2000)
    {
        UpdateVineState();
        frames++;
        if (game.ignoreJumpInput)
        {
            EXPECT_EQ(game.prevVineState, (u32)VINE_UPSWING_LOWER);
            swings++;
            // The flag is cleared by hand so that the next swing can be seen. Left set, it would
            // be counted again on every following frame and three swings would be reached at once.
            game.ignoreJumpInput = 0;
        }
    }
    EXPECT_EQ(swings, 3);
    // The timer goes up by one for each vine update, whatever the vine's speed. Jump starts are
    // stamped with it, so it must not depend on how far the vine moved.
    EXPECT_EQ(game.vineTimer, (u16)(vineTimer + frames));

    // Stopped for the game over: no movement, the timer still counts.
    ResetVineAfterHit();
    UpdateVineState();
    // The vine stays at 0x5FF, where the reset after a hit put it; any speed left over would have
    // moved it during this update.
    EXPECT_EQ(game.vineStateTimer, 0x5FF);
    EXPECT_EQ(game.ignoreJumpInput, 0);
}

// --- Jumps and hits ---

TEST_F(CritterJumpTest, APressStartsOneJumpOnlyFromTheGround)
{
    Start(2);
    ResetVineState();
    // With speed and acceleration at zero the vine stays at 0x100, so no hit can be judged and a
    // change in the creature's state can come from the press alone.
    game.vineSpeed = 0;
    game.vineSpeedAccel = 0;
    game.vineStateTimer = 0x100;  // far from the creatures
    ASSERT_TRUE(HandleSwingRound(TRUE));
    EXPECT_EQ(game.player->critterState, CRITTERSTATE_JUMP);
    u16 start = game.player->jumpTimeStart;
    EXPECT_EQ(start, game.vineTimer);
    // Starting a jump also changes the sending period. A limit of 3 is the value that
    // SetLinkTimeInterval(3) gives in the SendPeriods test.
    EXPECT_EQ(game.linkTimerLimit, 3u);

    // In the air: later presses start nothing.
    for (int f = 0; f < 10; f++)
    {
        HandleCritterState();
        HandleSwingRound(TRUE);
        // Ten frames are well inside the 53 of a whole jump, so the creature cannot have landed. A
        // second jump accepted in the air would show as a later start time.
        EXPECT_EQ(game.player->jumpTimeStart, start);
    }
    // Hit: no press starts a jump either.
    game.player->critterState = CRITTERSTATE_HIT;
    // Cleared first so that it acts as a marker: if the press were taken while the creature is
    // hit, the helper state would no longer be 0.
    game.helperState = 0;
    HandleSwingRound(TRUE);
    EXPECT_EQ(game.player->critterState, CRITTERSTATE_HIT);
    EXPECT_EQ(game.helperState, 0);
}

TEST_F(CritterJumpTest, JumpLandsAfterItsCurve)
{
    Start(2);
    game.player->critterState = CRITTERSTATE_JUMP;
    // With the previous state set to normal, the jump is a fresh one that the first
    // HandleCritterState call has to pick up.
    game.player->prevCritterState = CRITTERSTATE_NORMAL;
    game.player->jumpTimeStart = 0;
    std::vector<int> offsets;
    // The loop ends when the creature is back to normal; 60 lies a little above the 53 frames
    // expected, so a jump that never lands fails on the size check.
    for (int f = 0; f < 60 && game.player->critterState == CRITTERSTATE_JUMP; f++)
    {
        HandleCritterState();
        offsets.push_back(game.player->jumpOffset);
        // No vine runs in this test, so the timer that the jump's start is measured against has to
        // be advanced by hand, one step per frame.
        game.vineTimer++;
    }
    // 4 still frames, 48 of the curve, landing on the 53rd.
    ASSERT_EQ(offsets.size(), 53u);
    EXPECT_EQ(offsets[52], 0);
    // The curve begins after four still frames, so index i of the offsets shows curve entry i - 4:
    // index 4 is entry 0, index 51 is entry 47, the last one, and index 52 is the landing at 0.
    EXPECT_EQ(offsets[51], sJumpOffsets[0][47]);
    EXPECT_EQ(offsets[3], 0);
    EXPECT_EQ(offsets[4], sJumpOffsets[0][0]);
    EXPECT_EQ(offsets[4 + kPeakIndex], JUMP_PEAK);
    EXPECT_EQ(game.player->critterState, CRITTERSTATE_NORMAL);
    EXPECT_EQ(game.player->prevCritterState, CRITTERSTATE_JUMP);
}

// A jump learned from a packet starts at the frame its stamp gives; a stamp
// ahead of the timer (65000 or more behind) counts from the timer.
TEST_F(CritterJumpTest, LateJumpShowsAtItsStampsFrame)
{
    // Each case gives the local vine timer, the stamp received for the other player, and the curve
    // position expected after one frame.
    struct Case
    {
        const char *name;
        u16 vineTimer, stamp;
        s32 idx;
    };
    // The distance is taken in 16 bits. For the stamp ahead, 5 - 10 becomes 65531, which is not
    // below 65000, so the position is 531 + 5 = 536. A distance of 64999 is just below the rule
    // and is used as it is.
    const Case cases[] = {
        {"ten frames late", 100, 90, 10},
        {"same frame", 100, 100, 0},
        {"stamp ahead", 5, 10, 65531 - 65000 + 5},
        {"just under the rule", 64999, 0, 64999},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(2);
        game.vineTimer = c.vineTimer;
        // Player 1 is the remote one, since Start(2) makes player 0 the local player. Its state is
        // written straight into the game, as an applied packet would leave it.
        game.players[1].critterState = CRITTERSTATE_JUMP;
        game.players[1].prevCritterState = CRITTERSTATE_NORMAL;
        game.players[1].jumpTimeStart = c.stamp;
        HandleCritterState();
        EXPECT_EQ(game.players[1].jumpOffsetIdx, c.idx);
        // Positions 0 to 3 are the still frames and 52 onwards is past the curve, so both give
        // offset 0. Of the four cases only the one ten frames late reads the curve, at entry 10 -
        // 4 = 6.
        s32 want = c.idx < 4 || c.idx >= 52 ? 0 : sJumpOffsets[0][c.idx - 4];
        EXPECT_EQ(game.players[1].jumpOffset, want);
        // The other player's landing is its own: the state stays a jump.
        EXPECT_EQ(game.players[1].critterState, CRITTERSTATE_JUMP);
        EXPECT_EQ(game.jumpTimeStarts[1], c.stamp);
    }
}

TEST_F(CritterJumpTest, VineJudgesTheOwnCreature)
{
    // The judgement depends on the vine's previous and present states, the creature's height, its
    // previous state and whether the game is over; each case sets all five and names the state and
    // result that follow.
    struct Case
    {
        const char *name;
        u32 prevVine, vine;
        s32 offset;
        u16 prevState;
        bool32 gameOver;
        u16 wantState;
        s32 wantResult;
    };
    // Offset 0 means on the ground and a negative offset means in the air. Under the vine the
    // ground means a hit, whatever the previous state. Once the game is over, a creature that was
    // jumping a frame earlier is let off, while one that was already standing is hit.
    const Case cases[] = {
        {"on the ground under the vine", VINE_LOWEST, VINE_UPSWING_LOWER, 0, CRITTERSTATE_NORMAL, FALSE,
         CRITTERSTATE_HIT, JUMPSTATE_FAILURE},
        {"landed under the vine", VINE_LOWEST, VINE_UPSWING_LOWER, 0, CRITTERSTATE_JUMP, FALSE, CRITTERSTATE_HIT,
         JUMPSTATE_FAILURE},
        {"in the air under the vine", VINE_LOWEST, VINE_UPSWING_LOWER, -12, CRITTERSTATE_NORMAL, FALSE,
         CRITTERSTATE_JUMP, JUMPSTATE_NONE},
        {"cleared as the vine rises", VINE_UPSWING_LOWER, VINE_UPSWING_LOW, -12, CRITTERSTATE_NORMAL, FALSE,
         CRITTERSTATE_JUMP, JUMPSTATE_SUCCESS},
        {"landed after the game is over", VINE_UPSWING_LOWER, VINE_UPSWING_LOWER, 0, CRITTERSTATE_JUMP, TRUE,
         CRITTERSTATE_JUMP, JUMPSTATE_SUCCESS},
        {"standing after the game is over", VINE_UPSWING_LOWER, VINE_UPSWING_LOWER, 0, CRITTERSTATE_NORMAL, TRUE,
         CRITTERSTATE_HIT, JUMPSTATE_FAILURE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(2);
        // An arbitrary time that a fresh player does not hold. A hit stores the vine timer in the
        // jump's start time, so finding 321 there shows that the hit itself was stamped.
        game.vineTimer = 321;
        game.prevVineState = c.prevVine;
        game.vineState = c.vine;
        game.gameOver = c.gameOver;
        // Every case starts from the jump state, so a creature that is not hit keeps it and a hit
        // is visible as a change.
        game.player->critterState = CRITTERSTATE_JUMP;
        game.player->prevCritterState = c.prevState;
        game.player->jumpOffset = c.offset;
        bool32 noHit = UpdateVineHitStates();
        EXPECT_EQ(game.player->critterState, c.wantState);
        EXPECT_EQ(game.player->jumpState, c.wantResult);
        EXPECT_EQ(noHit, c.wantState != CRITTERSTATE_HIT);
        if (c.wantState == CRITTERSTATE_HIT)
        {
            EXPECT_EQ(game.player->jumpTimeStart, 321);
        }
        // The other creature is judged on its own machine.
        EXPECT_EQ(game.players[1].jumpState, JUMPSTATE_NONE);
    }
}

// --- Scoring ---

// Moves the vine from 7 to 8 with the given offsets at the peak frame before.
void Rise(CritterJump &g, const std::vector<s32> &peakOffsets)
{
    // The score rule looks at the pair of previous and present vine states, so both are set by
    // hand. The first call is the one that sees the crossing and the offsets of that moment.
    g.prevVineState = VINE_UPSWING_LOWER;
    g.vineState = VINE_UPSWING_LOW;
    for (size_t i = 0; i < peakOffsets.size(); i++)
        g.players[i].jumpOffset = peakOffsets[i];
    TryUpdateScore();
    // After the crossing the creatures are back on the ground and each has reported success, which
    // the leader needs from every player before it pays out a pending bonus.
    for (size_t i = 0; i < peakOffsets.size(); i++)
    {
        g.players[i].jumpOffset = 0;
        g.players[i].jumpState = JUMPSTATE_SUCCESS;
    }
    // Two more calls with the vine higher up let the bonus be paid after the swing was scored.
    // They must not add to the score themselves, or the totals of 10 per swing in the tests would
    // be off.
    g.prevVineState = VINE_UPSWING_LOW;
    g.vineState = VINE_UPSWING_HIGH;
    TryUpdateScore();
    g.prevVineState = VINE_UPSWING_HIGH;
    g.vineState = VINE_UPSWING_HIGHER;
    TryUpdateScore();
}

TEST_F(CritterJumpTest, LeaderScoresEverySwingAfterTheFirstRise)
{
    Start(2);
    // The first rise only arms the scoring: it sets initScoreUpdate and leaves score and run at 0.
    // Tests that want a scored swing therefore need one plain rise before it.
    Rise(game, {0, 0});
    EXPECT_EQ(game.comm.jumpScore, 0u);
    EXPECT_EQ(game.comm.jumpsInRow, 0);
    EXPECT_TRUE(game.initScoreUpdate);
    // An offset of -29 is in the air but not at the peak, so the swing brings the plain 10 points.
    Rise(game, {0, -29});
    EXPECT_EQ(game.comm.jumpScore, 10u);
    EXPECT_EQ(game.comm.jumpsInRow, 1);
    // One player at the peak is not enough for a bonus, so the score goes from 10 to 20 and no
    // flag is set.
    Rise(game, {JUMP_PEAK, 0});
    EXPECT_EQ(game.comm.jumpScore, 20u);
    EXPECT_EQ(game.comm.receivedBonusFlags, 0);
    EXPECT_FALSE(game.showBonus);
}

TEST_F(CritterJumpTest, PlayersAtThePeakTogetherEarnTheBonus)
{
    struct Case
    {
        const char *name;
        u8 players;
        std::vector<s32> peak;
        u32 bonus;
        u8 flags;
        u16 excellents;
    };
    // The flags hold one bit for each player at the peak: players 0, 2 and 4 give 1 + 4 + 16 =
    // 0x15. The bonus follows the number of players at the peak, not their share of the group, so
    // all four of four earn the same 200 as four of five. Five together count as an excellent.
    const Case cases[] = {
        {"two of two", 2, {JUMP_PEAK, JUMP_PEAK}, 50, 0x3, 0},
        {"three of five", 5, {JUMP_PEAK, 0, JUMP_PEAK, -29, JUMP_PEAK}, 100, 0x15, 0},
        {"four of five", 5, {JUMP_PEAK, JUMP_PEAK, JUMP_PEAK, JUMP_PEAK, -1}, 200, 0xF, 0},
        {"all five", 5, {JUMP_PEAK, JUMP_PEAK, JUMP_PEAK, JUMP_PEAK, JUMP_PEAK}, 500, 0x1F, 1},
        {"all four of four", 4, {JUMP_PEAK, JUMP_PEAK, JUMP_PEAK, JUMP_PEAK}, 200, 0xF, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(c.players);
        std::vector<s32> ground(c.players, 0);
        Rise(game, ground);
        Rise(game, c.peak);
        // The swing is scored at the rise; the bonus is given once all have
        // cleared, which Rise reports.
        EXPECT_EQ(game.comm.jumpScore, 10u + c.bonus);
        EXPECT_EQ(game.comm.receivedBonusFlags, c.flags);
        // The bonus is already part of the score, so it is no longer waiting to be given, while
        // the request to show it is still set.
        EXPECT_TRUE(game.showBonus);
        EXPECT_FALSE(game.giveBonus);
        EXPECT_EQ(game.excellentsInRow, c.excellents);
        EXPECT_EQ(game.excellentsInRowRecord, c.excellents);
        // The next plain swing ends an excellent run but keeps its record.
        Rise(game, ground);
        EXPECT_EQ(game.excellentsInRow, 0);
        EXPECT_EQ(game.excellentsInRowRecord, c.excellents);
    }
}

TEST_F(CritterJumpTest, ScoreAndRunStopAtTheirLimits)
{
    Start(2);
    Rise(game, {0, 0});
    // Five points below the limit, so a plain swing of 10 would overshoot and has to stop exactly
    // at the limit. The run is already at its own limit and must stay there.
    game.comm.jumpScore = CRITTER_JUMP_MAX_SCORE - 5;
    game.comm.jumpsInRow = CRITTER_JUMP_MAX_RUN;
    Rise(game, {0, 0});
    EXPECT_EQ(game.comm.jumpScore, (u32)CRITTER_JUMP_MAX_SCORE);
    EXPECT_EQ(game.comm.jumpsInRow, CRITTER_JUMP_MAX_RUN);
    // The request to redraw the score is set even when the swing was cut short by the limit.
    EXPECT_TRUE(game.updateScore);
}

// --- Prizes ---

TEST_F(CritterJumpTest, PrizeQuantityFollowsTheScore)
{
    struct Case
    {
        u32 score;
        u16 quantity;
    };
    // The quantity rises at 5000, 8000, 12000, 16000 and 20000 and stays at 5 above that. Scores
    // just below a step, such as 4999 and 7999, check that the step itself is the first score with
    // the higher quantity.
    const Case cases[] = {{0, 0}, {4999, 0}, {5000, 1}, {7999, 1}, {8000, 2}, {12000, 3},
                          {16000, 4}, {19999, 4}, {20000, 5}, {99990, 5}};
    Start(2);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.score);
        // The word carries the quantity in its upper four bits and the item in the lower twelve,
        // so item ids must stay below 0x1000.
        u16 data = GetPrizeData(c.score);
        EXPECT_EQ(data >> 12, c.quantity);
        u16 item = data & 0xFFF;
        // The item lies within the prize range for every score, even where the quantity is 0;
        // those words are not unpacked here.
        EXPECT_GE(item, kBerryBase);
        EXPECT_LT(item, kBerryBase + CRITTER_JUMP_NUM_PRIZES);
        if (c.quantity)
        {
            ASSERT_TRUE(UnpackPrize(data));
            EXPECT_EQ(game.prizeItemId, item);
            EXPECT_EQ(game.prizeItemQuantity, c.quantity);
        }
    }
}

TEST_F(CritterJumpTest, PrizeFromTheLeaderIsChecked)
{
    struct Case
    {
        const char *name;
        u16 data;
        bool ok;
    };
    // Only the first word passes: item kBerryBase + 7 lies in the prize range and 3 is a quantity
    // a score can earn. The others fail on the item, or on a quantity above 5, up to the 15 that
    // four bits can hold.
    const Case cases[] = {
        {"a prize berry", (3 << 12) | (kBerryBase + 7), true},
        {"another item", (1 << 12) | 1, false},
        {"item 0", 1 << 12, false},
        {"six berries", (6 << 12) | kBerryBase, false},
        {"fifteen berries", (15 << 12) | kBerryBase, false},
    };
    // Id 1 makes this the member's side. The game is not started again between cases, so the three
    // berries unpacked first would still be there if a refused word did not clear the quantity.
    Start(2, 1);
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(UnpackPrize(c.data), c.ok);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.ok ? 0 : 1);
        if (!c.ok)
        {
            EXPECT_EQ(game.prizeItemQuantity, 0);
        }
    }
}

// --- Packets ---

TEST_F(CritterJumpTest, LeaderPacketCarriesStateScoreAndRun)
{
    Start(5);
    game.comm.funcId = FUNC_GAME_ROUND;
    game.comm.receivedBonusFlags = 0x15;
    game.comm.data = 0xBEEF;
    // Run and score stand at their limits to show that the packet's fields are wide enough for the
    // largest values the game can reach.
    game.comm.jumpsInRow = CRITTER_JUMP_MAX_RUN;
    game.comm.jumpScore = CRITTER_JUMP_MAX_SCORE;
    game.players[0].critterState = CRITTERSTATE_JUMP;
    game.players[0].jumpState = JUMPSTATE_SUCCESS;
    game.players[0].jumpTimeStart = 0x1234;
    u8 bytes[12];
    PackLeaderStatePacket(bytes);
    EXPECT_EQ(bytes[0], PACKET_LEADER_STATE);
    // Byte 3 is shared: the low five bits hold a bonus flag for each player and the jump result
    // sits above them. Bytes 4 and 5 hold the start time, low byte first.
    EXPECT_EQ(bytes[3], 0x15 | (JUMPSTATE_SUCCESS << 5));
    EXPECT_EQ(bytes[4], 0x34);
    EXPECT_EQ(bytes[5], 0x12);

    // Start writes over the one game object, so the leader's values are copied before it becomes
    // the member's game. Only the copy's comm part is read afterwards.
    CritterJump leader = game;
    Start(5, 2);
    CritterJumpStatePacket p;
    ASSERT_TRUE(DecodeStatePacket(bytes, PACKET_LEADER_STATE, &p));
    ApplyLeaderStatePacket(&p);
    EXPECT_EQ(game.players[0].critterState, CRITTERSTATE_JUMP);
    EXPECT_EQ(game.players[0].jumpState, JUMPSTATE_SUCCESS);
    EXPECT_EQ(game.players[0].jumpTimeStart, 0x1234);
    EXPECT_EQ(game.comm.jumpScore, leader.comm.jumpScore);
    EXPECT_EQ(game.comm.jumpsInRow, leader.comm.jumpsInRow);
    EXPECT_EQ(game.comm.data, 0xBEEF);
    EXPECT_EQ(game.comm.receivedBonusFlags, 0x15);
    EXPECT_TRUE(game.updateScore);
    EXPECT_TRUE(game.showBonus);
    // A member packet of the wrong id is not read as a leader's.
    EXPECT_FALSE(DecodeStatePacket(bytes, PACKET_MEMBER_STATE, &p));
}

TEST_F(CritterJumpTest, MemberPacketSetsThatPlayerOnTheLeader)
{
    Start(3, 1);
    game.player->critterState = CRITTERSTATE_HIT;
    game.player->jumpState = JUMPSTATE_FAILURE;
    game.player->funcFinished = TRUE;
    game.player->jumpTimeStart = 777;
    game.comm.funcId = FUNC_GAME_OVER;
    game.playAgainComm = 1;
    u8 bytes[12];
    PackMemberStatePacket(bytes);
    // The same object now becomes the leader's game, so whatever is found in player 1 below can
    // have come only through the twelve bytes.
    Start(3, 0);
    CritterJumpStatePacket p;
    ASSERT_TRUE(DecodeStatePacket(bytes, PACKET_MEMBER_STATE, &p));
    ApplyMemberStatePacket(1, &p);
    EXPECT_EQ(game.players[1].critterState, CRITTERSTATE_HIT);
    // Applying the packet changes the present state but leaves the previous one alone, so the
    // leader can still see that player 1 has just been hit.
    EXPECT_EQ(game.players[1].prevCritterState, CRITTERSTATE_NORMAL);
    EXPECT_EQ(game.players[1].jumpState, JUMPSTATE_FAILURE);
    EXPECT_TRUE(game.players[1].funcFinished);
    EXPECT_EQ(game.players[1].jumpTimeStart, 777);
    EXPECT_EQ(game.memberFuncIds[1], FUNC_GAME_OVER);
    EXPECT_EQ(game.playAgainStates[1], 1);
}

// Fields a peer could set to anything: out-of-range ids and states are
// refused with one line; score and run are held at their limits; bonus bits
// of players not in the game are dropped.
TEST_F(CritterJumpTest, HostilePacketsAreRefusedOrHeld)
{
    struct Case
    {
        const char *name;
        u8 id;
        std::vector<std::pair<int, u8>> bytes;
        bool ok;
    };
    // Each pair is a byte position and a value. The leader's packet has the function in byte 1,
    // the creature state in byte 2 and the jump result above the flags in byte 3; the member's has
    // them in bytes 6, 1 and 2. Function 8 and state 2 are the highest values accepted.
    const Case cases[] = {
        {"leader function 9", PACKET_LEADER_STATE, {{1, 9}}, false},
        {"leader function 255", PACKET_LEADER_STATE, {{1, 255}}, false},
        {"leader creature state 3", PACKET_LEADER_STATE, {{2, 3}}, false},
        {"leader jump result 3", PACKET_LEADER_STATE, {{3, 3 << 5}}, false},
        {"member function 9", PACKET_MEMBER_STATE, {{6, 9}}, false},
        {"member creature state 200", PACKET_MEMBER_STATE, {{1, 200}}, false},
        {"member jump result 3", PACKET_MEMBER_STATE, {{2, 3}}, false},
        {"leader function 8", PACKET_LEADER_STATE, {{1, 8}}, true},
        {"member all limits", PACKET_MEMBER_STATE, {{1, 2}, {2, 2}, {6, 8}}, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        u8 bytes[12] = {c.id};
        for (auto [at, v] : c.bytes)
            bytes[at] = v;
        CritterJumpStatePacket p;
        testing::internal::CaptureStderr();
        EXPECT_EQ(DecodeStatePacket(bytes, c.id, &p), c.ok);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.ok ? 0 : 1);
    }

    // Score and run beyond their limits, bonus bits for players 3 and 4 of 3.
    u8 bytes[12] = {PACKET_LEADER_STATE, FUNC_GAME_ROUND, 0, 0x1F, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    CritterJumpStatePacket p;
    ASSERT_TRUE(DecodeStatePacket(bytes, PACKET_LEADER_STATE, &p));
    // Out-of-range numbers are cut to their limits while decoding, so the packet structure already
    // holds legal values before it is applied.
    EXPECT_EQ(p.jumpScore, (u32)CRITTER_JUMP_MAX_SCORE);
    EXPECT_EQ(p.jumpsInRow, CRITTER_JUMP_MAX_RUN);
    Start(3, 1);
    ApplyLeaderStatePacket(&p);
    // Three players leave bits 0 to 2, so 0x1F becomes 0x07. The mask needs the number of players,
    // which is why it happens on applying and not on decoding.
    EXPECT_EQ(game.comm.receivedBonusFlags, 0x07);
    EXPECT_EQ(game.comm.jumpScore, (u32)CRITTER_JUMP_MAX_SCORE);
}

// Received through gRecvCmds: only the activity command is read, a refused
// packet closes the link with the error screen, and a creature info's
// species outside the species table counts as species 0.
TEST_F(CritterJumpTest, PacketsFromTheLinkSlots)
{
    // Word 0 of a slot is the command. The twelve bytes follow in six words, low byte first, so
    // bytes 0x10 and 0 at positions 4 and 5 become the word 0x0010.
    auto put = [](u8 slot, u16 cmd, const u8 *bytes) {
        gRecvCmds[slot][0] = cmd;
        for (int i = 0; i < 6; i++)
            gRecvCmds[slot][1 + i] = (u16)(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    };
    Start(3);
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    gWlx.disconnectMode = 0;
    u8 member[12] = {PACKET_MEMBER_STATE, CRITTERSTATE_JUMP, JUMPSTATE_NONE, 1, 0x10, 0, FUNC_GAME_ROUND};
    CritterJumpStatePacket p;
    put(1, 0x2F00, member);
    EXPECT_TRUE(RecvStatePacket(1, PACKET_MEMBER_STATE, &p));
    EXPECT_EQ(p.jumpTimeStart, 0x10);
    // The same bytes under another command are simply not for the game: nothing is read and the
    // link stays open.
    put(1, 0x2E00, member);
    EXPECT_FALSE(RecvStatePacket(1, PACKET_MEMBER_STATE, &p));
    EXPECT_EQ(gWlx.disconnectMode, 0);

    // Byte 6 is the member's function, and 9 is one above the highest allowed, so the packet has
    // the right command but must be refused.
    member[6] = 9;
    put(2, 0x2F00, member);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RecvStatePacket(2, PACKET_MEMBER_STATE, &p));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_ERROR);
    gWlx.disconnectMode = 0;

    struct Case
    {
        u16 species;
        u16 want;
    };
    for (Case c : {Case{kJumper, kJumper}, Case{NUM_SPECIES_INFO - 1, NUM_SPECIES_INFO - 1},
                   Case{NUM_SPECIES_INFO, 0}, Case{0xFFFF, 0}})
    {
        SCOPED_TRACE(c.species);
        // The species is in bytes 2 and 3, the personality in 4 to 7 and the trainer id in 8 to
        // 11, all low byte first, so 1, 2, 3, 4 reads back as 0x04030201.
        u8 info[12] = {PACKET_CRITTER_INFO, 0, (u8)c.species, (u8)(c.species >> 8), 1, 2, 3, 4, 5, 6, 7, 8};
        put(3, 0x2F00, info);
        CritterJump_CritterInfo got{};
        ASSERT_TRUE(RecvCritterInfoPacket(3, &got));
        EXPECT_EQ(got.species, c.want);
        EXPECT_EQ(got.personality, 0x04030201u);
        EXPECT_EQ(got.otId, 0x08070605u);
    }
    // The receive buffer is global, so it is emptied to keep the last packet from being read by a
    // later test.
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
}

TEST_F(CritterJumpTest, SendPeriods)
{
    Start(2);
    struct Case
    {
        u8 n;
        u32 limit;
        s32 timer;
    };
    // For the intervals 1, 3, 4 and 5 the limit is 2 to the power n - 1, minus 1: interval 4 gives
    // 8 - 1 = 7. Interval 0 has values of its own and comes first, so the next case also shows
    // that the timer is set back from 1 to 0.
    const Case cases[] = {{0, 0x1111, 1}, {1, 0, 0}, {3, 3, 0}, {4, 7, 0}, {5, 15, 0}};
    for (const Case &c : cases)
    {
        SetLinkTimeInterval(c.n);
        EXPECT_EQ(game.linkTimerLimit, c.limit);
        EXPECT_EQ(game.linkTimer, c.timer);
    }
}

// --- Creatures allowed and jump types ---

TEST_F(CritterJumpTest, JumpTypesFromTheTable)
{
    struct Case
    {
        u16 species;
        bool allowed;
        u16 type;
    };
    // Being allowed and having a jump type are separate answers. A species whose table type is not
    // valid may still play and jumps as normal, and species that are not allowed also read as
    // normal.
    const Case cases[] = {{kJumper, true, JUMP_TYPE_NORMAL}, {kFastJumper, true, JUMP_TYPE_FAST},
                          {kBadType, true, JUMP_TYPE_NORMAL}, {kOutsider, false, JUMP_TYPE_NORMAL},
                          {0, false, JUMP_TYPE_NORMAL}, {0xFFFF, false, JUMP_TYPE_NORMAL}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.species);
        EXPECT_EQ(IsSpeciesAllowedInCritterJump(c.species), c.allowed);
        EXPECT_EQ(GetCritterJumpType(c.species), c.type);
    }
}

TEST_F(CritterJumpTest, SpecialFindsAnAllowedCreatureButNoEgg)
{
    struct Case
    {
        const char *name;
        u16 species[PARTY_SIZE];
        int eggSlot;
        bool want;
    };
    // Species 0 leaves a slot empty. The last case shows that an egg only rules out itself: slot 0
    // is skipped and the jumper in slot 1 still counts.
    const Case cases[] = {
        {"empty party", {}, -1, false},
        {"outsider only", {kOutsider}, -1, false},
        {"jumper last", {kOutsider, kOutsider, kOutsider, kOutsider, kOutsider, kFastJumper}, -1, true},
        {"jumper in an egg", {kOutsider, kJumper}, 1, false},
        {"egg and jumper", {kJumper, kJumper}, 0, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ZeroPlayerPartyCritters();
        for (int i = 0; i < PARTY_SIZE; i++)
            if (c.species[i])
                SetCritterData(&gPlayerParty[i], CRITTER_FIELD_SPECIES, &c.species[i]);
        if (c.eggSlot >= 0)
        {
            u8 egg = TRUE;
            SetCritterData(&gPlayerParty[c.eggSlot], CRITTER_FIELD_IS_EGG, &egg);
        }
        // A value that is neither TRUE nor FALSE, so a special that forgets to write its result
        // fails in both kinds of case.
        gSpecialVar_Result = 0xAA;
        IsCritterJumpSpeciesInParty();
        EXPECT_EQ(gSpecialVar_Result, c.want ? TRUE : FALSE);
    }
}

// --- Records ---

TEST_F(CritterJumpTest, RecordsRiseOnlyWithinTheirLimits)
{
    struct Case
    {
        const char *name;
        u32 score;
        u16 run, excellents;
        bool changed;
        u32 wantScore;
        u16 wantRun, wantExcellents;
    };
    // Stored: score 1000, run 50, excellents 5.
    const Case cases[] = {
        {"equal values", 1000, 50, 5, false, 1000, 50, 5},
        {"all lower", 10, 1, 0, false, 1000, 50, 5},
        {"score higher", 1010, 50, 5, true, 1010, 50, 5},
        {"run higher", 0, 51, 0, true, 1000, 51, 5},
        {"excellents higher", 0, 0, 6, true, 1000, 50, 6},
        {"score at its limit", 99990, 9999, 9999, true, 99990, 9999, 9999},
        {"above the limits", 99991, 10000, 10000, false, 1000, 50, 5},
    };
    // Each case starts again from the same stored values, since a raised record would otherwise
    // change what the next case compares with. The three records are judged separately: run 51 is
    // stored even though the score beside it is 0.
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetCritterJumpRecords();
        CritterJumpRecords *r = GetCritterJumpRecords();
        r->bestJumpScore = 1000;
        r->jumpsInRow = 50;
        r->excellentsInRow = 5;
        EXPECT_EQ(TryUpdateRecords(c.score, c.run, c.excellents), c.changed);
        EXPECT_EQ(r->bestJumpScore, c.wantScore);
        EXPECT_EQ(r->jumpsInRow, c.wantRun);
        EXPECT_EQ(r->excellentsInRow, c.wantExcellents);
        EXPECT_EQ(r->unused1, 0);
        EXPECT_EQ(r->unused2, 0u);
    }
    // The records' place inside the save block is part of the save format, so a change in the
    // structures before them must not move them from byte 2812.
    EXPECT_EQ((void *)GetCritterJumpRecords(), (void *)((u8 *)gSaveBlock2Ptr + 2812));
}

TEST_F(CritterJumpTest, FivePlayerGamesStopAt9999)
{
    CritterJumpRecords *r = GetCritterJumpRecords();
    // Two below the limit: the calls give 9998 and 9999, and the remaining three must leave it
    // there.
    r->gamesWithMaxPlayers = 9997;
    for (int i = 0; i < 5; i++)
        IncrementGamesWithMaxPlayers();
    EXPECT_EQ(r->gamesWithMaxPlayers, 9999);
    // Every byte is made non-zero first, so a field that the reset leaves out shows up in the
    // comparison.
    memset(r, 0x5A, sizeof(*r));
    ResetCritterJumpRecords();
    const u8 zero[sizeof(CritterJumpRecords)] = {};
    EXPECT_EQ(memcmp(r, zero, sizeof(zero)), 0);
}

}  // namespace

// --- Records window ---

namespace records_window {

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0,
                           .priority = 0, .baseTile = 0};
// Just the end marker, so the layer starts with no windows and the records window is one that the
// code under test added.
const WindowTemplate kWindows[] = {DUMMY_WIN_TEMPLATE};

// One frame: the tasks, then vertical blank's copies.
void Frame()
{
    RunTasks();
    ProcessDma3Requests();
}

// The records window's task: the tasks are reset before it opens, so it is
// the one task running.
const Task *RecordsTask()
{
    for (const Task &t : gTasks)
        if (t.isActive)
            return &t;
    return nullptr;
}

bool RecordsTaskRuns()
{
    return RecordsTask() != nullptr;
}

}  // namespace records_window

// The window stays until A or B; then it is removed and the script goes on.
TEST_F(CritterJumpTest, RecordsWindowWaitsForAOrB)
{
    using namespace records_window;
    for (u16 key : {(u16)A_BUTTON, (u16)B_BUTTON})
    {
        SCOPED_TRACE(key);
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, 0));
        static u16 tilemap[32 * 32];
        SetBgTilemapBuffer(0, tilemap);
        ResetTasks();
        gMain.newKeys = 0;
        ScriptContext_Init();
        // The script is stopped as it would be while waiting for the window, so finding it enabled
        // later shows that closing the window resumed it.
        ScriptContext_Stop();
        ShowCritterJumpRecords();
        ASSERT_TRUE(RecordsTaskRuns());
        for (int f = 0; f < 5; f++)
            Frame();
        EXPECT_TRUE(RecordsTaskRuns());
        EXPECT_FALSE(ScriptContext_IsEnabled());
        // The key is down for a single frame. The five frames after it give the window time to
        // clear itself away before the task is checked.
        gMain.newKeys = key;
        Frame();
        gMain.newKeys = 0;
        for (int f = 0; f < 5; f++)
            Frame();
        EXPECT_FALSE(RecordsTaskRuns());
        EXPECT_TRUE(ScriptContext_IsEnabled());
    }
}

// The value of each row ends at x 222 of the window: with glyphs of 6 pixels
// whose ink is their first column, the last digit's ink is at 216 and the
// first of n digits at 222 - 6n. A new game shows three zeros.
TEST_F(CritterJumpTest, RecordsWindowValuesEndAtTheRightEdge)
{
    using namespace records_window;
    struct Case
    {
        u16 jumps;
        u32 score;
        u16 excellents;
        int digits[3];
    };
    // Worked out with an advance of 6: 9999 has its first ink at 222 - 24 = 198, 99990 at 192 and
    // 42 at 210, while a single 0 has first and last ink both at 216.
    const Case kCases[] = {
        {0, 0, 0, {1, 1, 1}},
        {9999, 99990, 42, {4, 5, 2}},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.score);
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, 0));
        static u16 tilemap[32 * 32];
        SetBgTilemapBuffer(0, tilemap);
        SetFontsPointer(gFontInfos);
        orvane_test::InstallFrameAndMenuData();
        InstallScreen();   // the digits among its texts
        ResetTasks();
        CritterJumpRecords *r = GetCritterJumpRecords();
        r->jumpsInRow = c.jumps;
        r->bestJumpScore = c.score;
        r->excellentsInRow = c.excellents;
        ScriptContext_Init();
        ScriptContext_Stop();
        ShowCritterJumpRecords();
        ASSERT_TRUE(RecordsTaskRuns());
        // The task keeps its window's id in data word 1, which is how the test finds the pixels
        // without knowing where the window was placed in the table.
        const u8 windowId = (u8)RecordsTask()->data[1];
        ASSERT_LT(windowId, WINDOWS_MAX);
        const Window &w = gWindows[windowId];
        ASSERT_NE(w.tileData, nullptr);
        // A tile takes 32 bytes, four for each line, with two pixels in a byte and the left one in
        // the low half. For x 216 and y 20 that is tile column 27 in tile row 2, byte 4 * 4 + 0 =
        // 16, low half.
        auto pixel = [&](int x, int y) {
            const u8 *tile = w.tileData + ((y / 8) * w.window.width + x / 8) * 32;
            u8 b = tile[(y % 8) * 4 + (x % 8) / 2];
            return (x & 1) ? b >> 4 : b & 0xF;
        };
        // The rows cover y 20 to 33, 34 to 47 and 48 to 61. The search starts at x 150 to stay
        // clear of the labels, and colour 1 counts as the empty background.
        for (int row = 0; row < 3; row++)
        {
            // The ink right of the labels, anywhere in the row's 14 lines.
            int first = -1, last = -1;
            for (int y = 20 + 14 * row; y < 34 + 14 * row; y++)
                for (int x = 150; x < w.window.width * 8; x++)
                    if (pixel(x, y) != 1)
                    {
                        if (first < 0 || x < first)
                            first = x;
                        last = std::max(last, x);
                    }
            EXPECT_EQ(last, 222 - GLYPH_ADVANCE) << "row " << row;
            EXPECT_EQ(first, 222 - GLYPH_ADVANCE * c.digits[row]) << "row " << row;
        }
    }
}
