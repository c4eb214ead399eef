// The shape transitions (big ball, ball trail, clockwise wipe, grid
// squares, angled wipes) through the scene harness: when each ends, that it
// ends black and clean, and what they draw on the way.
#include <gtest/gtest.h>

#include "transition_world.h"

namespace {

using transition_world::RunTransition;
using transition_world::TransitionRun;

constexpr int kMainStart = 35;   // the main task's first frame, after the intro

class TransitionShapes : public ::testing::Test
{
protected:
    void SetUp() override { transition_world::InstallTransitionTables(); }
};

void ExpectEndedClean(const TransitionRun &run)
{
    EXPECT_TRUE(run.allBlack);
    EXPECT_TRUE(run.dmaStopped);
    EXPECT_TRUE(run.callbacksGone);
    EXPECT_TRUE(run.noTask);
    EXPECT_TRUE(run.noSprite);
    EXPECT_TRUE(run.noMatrix);
    EXPECT_TRUE(run.recordFreed);
    EXPECT_TRUE(run.heapBack);
}

struct CountedCase
{
    u8 id;
    int mainFrames;   // frames from the main task's first to the one it ends in
};

const CountedCase kCounted[] = {
    // Init; the first weight 1 .. 16 over 16 frames; the second 16 .. 0 every
    // second frame (31); the wobble is flat by then (one frame); the circle
    // closes in 23 (2, 3, ... 8 pixels, then 8 a frame from 160).
    {B_TRANSITION_BIG_CRITTERBALL, 1 + 16 + 31 + 1 + 22},
    // The last ball waits 32 frames and rolls 33 steps of 8 from -8 past
    // 255; the task sees the effect gone in the next frame.
    {B_TRANSITION_CRITTERBALLS_TRAIL, 32 + 33},
    // Sweeps: 4 along the top, 10 down the right, 8 along the bottom, 10 up
    // the left, 5 along the top to past 120; the end follows.
    {B_TRANSITION_CLOCKWISE_WIPE, 4 + 10 + 8 + 10 + 5},
    // Init, 14 stages of 3 frames, then 15 frames of waiting.
    {B_TRANSITION_GRID_SQUARES, 14 * 3 + 15},
    // Seven wipes of 160 updates at 16 a frame; with delays of 1 each next
    // one starts in the frame its predecessor's end is seen.
    {B_TRANSITION_ANGLED_WIPES, 7 * 10},
};

TEST_F(TransitionShapes, EachEndsOnTheFrameWorkedOutAndLeavesNothing)
{
    for (const CountedCase &c : kCounted)
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)c.id);
        TransitionRun run = RunTransition(c.id, kMainStart + c.mainFrames + 10);
        EXPECT_EQ(run.doneFrame, kMainStart + c.mainFrames);
        ExpectEndedClean(run);
    }
}

TEST_F(TransitionShapes, TheBigBallsCircleShrinksFasterUpToEightPixelsAFrame)
{
    // The circle's first frame is main frame 49; frame k of it (from 1)
    // shows in the frame after. Radii 158, 155, 151, 146, 140, 133, 125, then
    // 8 less each; line 80 spans 120 - r .. 120 + r once r is at most 120.
    // Frame 22 (radius 5) is computed in the frame the task ends, which
    // stops the line DMA: the screen is black by then.
    const int first = kMainStart + 49;
    TransitionRun run = RunTransition(B_TRANSITION_BIG_CRITTERBALL, first + 24, {REG_OFFSET_WIN0H});
    for (int k = 8; k <= 21; k++)
    {
        int r = 125 - 8 * (k - 7);
        EXPECT_EQ(run.frames[(size_t)(first + k)].LineReg(REG_OFFSET_WIN0H, 80), (u16)((120 - r) << 8 | (120 + r)))
            << "circle frame " << k;
    }
}

TEST_F(TransitionShapes, TrailBallsStripeOnlyColumnsInsideTheScreen)
{
    TransitionRun run = RunTransition(B_TRANSITION_CRITTERBALLS_TRAIL, kMainStart + 70);
    ASSERT_GT(run.doneFrame, 0);
    const u16 *tilemap = transition_world::Bg0Tilemap();
    // Rows 0-19 are the five balls' four rows each; x 0 .. 240 is columns 0-30.
    for (int row = 0; row < 32; row++)
        for (int col = 0; col < 32; col++)
        {
            u16 expected = (row < 20 && col <= 30) ? 0xF001 : 0;
            ASSERT_EQ(tilemap[row * 32 + col], expected) << "row " << row << " column " << col;
        }
}

TEST_F(TransitionShapes, ZeroTablesStillEndEveryEffect)
{
    transition_world::InstallTransitionTables(false);
    memset(gSineTable, 0, sizeof(gSineTable));
    for (u8 id : {3, 4, 5, 10, 11})
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)id);
        TransitionRun run = RunTransition(id, 300);
        EXPECT_GT(run.doneFrame, 0);
        ExpectEndedClean(run);
    }
}

}   // namespace

namespace {

// With every sprite slot taken no bar, ball or picture can be made: each
// counts as done and the transition still ends, black and without leftovers.
TEST(TransitionWithoutSprites, BarsBallsAndPicturesThatCannotBeMadeCountAsDone)
{
    transition_world::InstallTransitionTables();
    for (u8 id : {B_TRANSITION_WHITE_BARS_FADE, B_TRANSITION_CRITTERBALLS_TRAIL, B_TRANSITION_ISOLDE})
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)id);
        transition_world::TransitionRun run = transition_world::RunTransition(id, 300, {}, true);
        EXPECT_GT(run.doneFrame, 0);
        EXPECT_TRUE(run.allBlack);
        EXPECT_TRUE(run.dmaStopped);
        EXPECT_TRUE(run.callbacksGone);
        EXPECT_TRUE(run.noTask);
        EXPECT_TRUE(run.noMatrix);
        EXPECT_TRUE(run.heapBack);
    }
}

}   // namespace
