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

namespace {


// The horizontal blank writes buffer 1's next line. Init (frame M) leaves
// the camera offset there and enables the interrupt, which takes effect
// with the vertical blank: frame M + 1 shows it, then the waves follow.
struct FirstFrameCase
{
    u8 id;
    u16 firstReg;   // background 1's register; 2 and 3 follow 4 bytes apart
    bool vertical;
};

const FirstFrameCase kFirstFrames[] = {
    {B_TRANSITION_SWIRL, REG_OFFSET_BG1HOFS, false},
    {B_TRANSITION_SHUFFLE, REG_OFFSET_BG1VOFS, true},
};

TEST_F(TransitionLines, SwirlAndShuffleShowTheCameraOffsetOnEveryLineFirst)
{
    for (const FirstFrameCase &c : kFirstFrames)
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)c.id);
        std::vector<u16> regs = {c.firstReg, (u16)(c.firstReg + 4), (u16)(c.firstReg + 8)};
        TransitionRun run = RunTransition(c.id, kMainStart + 4, regs);
        s16 camera = c.vertical ? run.cameraY : run.cameraX;
        EXPECT_NE(camera, 0);
        const orvane_test::SceneFrame &first = run.frames[kMainStart + 1];
        for (u16 reg : regs)
            for (int line = 0; line < 160; line++)
                ASSERT_EQ(first.LineReg(reg, line), (u16)camera) << "line " << line;
        // The waves that follow move the lines (Shuffle's first has
        // amplitude 0).
        const orvane_test::SceneFrame &next = run.frames[kMainStart + 3];
        bool moved = false;
        for (int line = 0; line < 160; line++)
            moved |= next.LineReg(c.firstReg, line) != (u16)camera;
        EXPECT_TRUE(moved);
    }
}

TEST_F(TransitionLines, AWaveFrameShowsTheCurtainEdgeOfItsStep)
{
    // Frame M + 3 shows step 3: curtain x 24, sine index 32.
    TransitionRun run = RunTransition(B_TRANSITION_WAVE, kMainStart + 4, {REG_OFFSET_WIN0H});
    const orvane_test::SceneFrame &shown = run.frames[kMainStart + 3];
    for (int line = 0; line < 160; line++)
    {
        int x = 24 + Sin((s16)((32 + 4 * line) & 0xFF), 40);
        x = x < 0 ? 0 : x > 240 ? 240 : x;
        ASSERT_EQ(shown.LineReg(REG_OFFSET_WIN0H, line), (u16)(x << 8 | 241)) << "line " << line;
    }
}

TEST_F(TransitionLines, SliceMovesOddAndEvenLinesApartByOneDistance)
{
    // Frame M + 10 shows step 10: distance 11.
    TransitionRun run = RunTransition(B_TRANSITION_SLICE, kMainStart + 11, {REG_OFFSET_BG1HOFS, REG_OFFSET_WIN0H});
    const orvane_test::SceneFrame &shown = run.frames[kMainStart + 10];
    const s16 d = 11;
    const s16 cameraX = run.cameraX;
    EXPECT_NE(cameraX, 0);
    for (int line = 0; line < 160; line++)
    {
        bool odd = line & 1;
        EXPECT_EQ(shown.LineReg(REG_OFFSET_BG1HOFS, line), (u16)(odd ? cameraX + d : cameraX - d)) << line;
        EXPECT_EQ(shown.LineReg(REG_OFFSET_WIN0H, line), (u16)(odd ? 240 - d : d << 8 | 241)) << line;
    }
}

TEST_F(TransitionLines, WhiteBarsBrightenTheirOwnRows)
{
    // Frame M + 11 shows frame M + 10: bar 0 at step 11 (brightness 1920),
    // bar 1 (delay 4) at step 7, bar 2 (delay 8) at step 3, bar 3 not yet
    // started (its rows as buffer 0 began: clear), the last bar (delay 0) as
    // bar 0 over its 25 lines.
    TransitionRun run = RunTransition(B_TRANSITION_WHITE_BARS_FADE, kMainStart + 12, {REG_OFFSET_BLDY, REG_OFFSET_WIN0H});
    const orvane_test::SceneFrame &shown = run.frames[kMainStart + 11];
    struct Row
    {
        int first, last;
        u16 brightness, right;
    };
    const Row rows[] = {
        {0, 26, 1920 >> 8, 0}, {27, 53, 1152 >> 8, 96}, {54, 80, 384 >> 8, 192}, {81, 107, 0, 0}, {135, 159, 1920 >> 8, 0},
    };
    for (const Row &row : rows)
        for (int line = row.first; line <= row.last; line++)
        {
            ASSERT_EQ(shown.LineReg(REG_OFFSET_BLDY, line), row.brightness) << "line " << line;
            ASSERT_EQ(shown.LineReg(REG_OFFSET_WIN0H, line), row.right) << "line " << line;
        }
}

TEST_F(TransitionLines, TheSpiralsSecondRingKeepsTheFirstTurnInWindowZero)
{
    // Ring 2 (radius 32) runs in main frames 17-33; frame M + 25 shows its
    // eighth step. Window 0 holds the finished first turn, window 1 the arm.
    TransitionRun run = RunTransition(B_TRANSITION_SPIRAL, kMainStart + 26, {REG_OFFSET_WIN0H, REG_OFFSET_WIN1H});
    const orvane_test::SceneFrame &shown = run.frames[kMainStart + 25];
    EXPECT_EQ(shown.Reg(REG_OFFSET_WIN0V), 0x3070);
    EXPECT_EQ(shown.Reg(REG_OFFSET_WIN1V), 0x1090);
    // The first turn's disc at the centre line, nothing far above it.
    u16 centre = shown.LineReg(REG_OFFSET_WIN0H, 80);
    EXPECT_LE(centre >> 8, 120 - 16);
    EXPECT_GE(centre & 0xFF, 120 + 16);
    EXPECT_EQ(shown.LineReg(REG_OFFSET_WIN0H, 20), 0x7878);
    // The arm of radius 32 and up starts to the right: on the lines just
    // above the centre its right edge lies 32 out, the first turn's near 0.
    u16 arm = shown.LineReg(REG_OFFSET_WIN1H, 78);
    EXPECT_GE(arm & 0xFF, 120 + 30);
    EXPECT_LE(shown.LineReg(REG_OFFSET_WIN0H, 78) & 0xFF, 120 + 8);
}

}   // namespace
