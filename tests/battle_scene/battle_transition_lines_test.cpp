// The line-effect transitions (blur, swirl, shuffle, ripple, wave, slice,
// white bars, spiral) through the scene harness: when each ends, that it
// ends black and clean, and the line registers they drive.
#include <gtest/gtest.h>

#include "transition_world.h"

namespace {

using transition_world::RunTransition;
using transition_world::TransitionRun;

// Frame 0 starts the transition; the intro's two flashes end and the main
// task makes its first step in frame 35.
constexpr int kMainStart = 35;

class TransitionLines : public ::testing::Test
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

// Effects whose end is counted in frames of their own; the poll answers in
// the frame the main task ends (it runs before the driver).
struct CountedCase
{
    u8 id;
    int mainFrames;   // the main task's frames, its first included, before the one it ends in
};

const CountedCase kCounted[] = {
    // The curtain's edge is curtain x - 40 at the wave's lowest: x 280 after
    // 35 steps of 8; the end state follows.
    {B_TRANSITION_WAVE, 35},
    // The distance 1, 2, ... 8, then by speed / 256 as the doubling
    // acceleration stops at 128: 240 in the 37th step; the end follows.
    {B_TRANSITION_SLICE, 37},
    // Bars with delays 0, 4, 8, 12, 16 finish in their 23rd step (x 0 after
    // 10, brightness 0x1000 after 22): the fifth in step 39, where the last
    // bar, done since 23, counts itself; white in 40, the blend set in 41 and
    // darkness 1, 3, ... 16, 18 over ten frames.
    {B_TRANSITION_WHITE_BARS_FADE, 50},
    // Five rings of 17 frames; the vertical blank of the last ends the task
    // and the driver notices in the next frame.
    {B_TRANSITION_SPIRAL, 85},
};

TEST_F(TransitionLines, CountedEffectsEndOnTheFrameWorkedOutAndLeaveNothing)
{
    for (const CountedCase &c : kCounted)
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)c.id);
        TransitionRun run = RunTransition(c.id, kMainStart + c.mainFrames + 10);
        EXPECT_EQ(run.doneFrame, kMainStart + c.mainFrames);
        ExpectEndedClean(run);
    }
}

// Effects that end with a palette fade: the fade starts in the frame named
// and the poll answers in the first frame after it is over.
struct FadeCase
{
    u8 id;
    int fadeStart;   // the main task's frame (from 0) that starts the fade
};

const FadeCase kFaded[] = {
    {B_TRANSITION_BLUR, 27},      // the tenth mosaic step, one every three frames
    {B_TRANSITION_SWIRL, 0},
    {B_TRANSITION_SHUFFLE, 0},
    {B_TRANSITION_RIPPLE, 40},    // the 41st frame
};

TEST_F(TransitionLines, FadedEffectsStartTheirFadeOnTimeAndEndWhenItIsOver)
{
    for (const FadeCase &c : kFaded)
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)c.id);
        TransitionRun run = RunTransition(c.id, 200);
        ASSERT_GT(run.doneFrame, 0);
        ExpectEndedClean(run);
        int start = kMainStart + c.fadeStart;
        EXPECT_FALSE(run.fading[(size_t)start - 1]);
        EXPECT_TRUE(run.fading[(size_t)start]);
        // Over in the frame before the one that answers; running until then.
        EXPECT_FALSE(run.fading[(size_t)run.doneFrame - 1]);
        for (int f = start; f < run.doneFrame - 1; f++)
            ASSERT_TRUE(run.fading[(size_t)f]) << "fade over early at " << f;
    }
}

TEST_F(TransitionLines, TheBlurEndsOnlyAfterItsLastMosaicStep)
{
    // Step 15 comes in the main task's frame 42, long after the fade of the
    // tenth; the end state waits for both.
    TransitionRun run = RunTransition(B_TRANSITION_BLUR, 200);
    EXPECT_GE(run.doneFrame, kMainStart + 43);
}

TEST_F(TransitionLines, ZeroTablesStillEndEveryEffect)
{
    transition_world::InstallTransitionTables(false);
    memset(gSineTable, 0, sizeof(gSineTable));
    for (u8 id : {0, 1, 2, 6, 7, 8, 9, 17})
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)id);
        TransitionRun run = RunTransition(id, 300);
        EXPECT_GT(run.doneFrame, 0);
        ExpectEndedClean(run);
    }
}

}   // namespace
