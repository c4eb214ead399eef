// Scanline distortions in the animation world: the waver's per-line
// scroll on two frames, the band that hides a battler, the melt's pairs
// and fades, the surf band's blend lines, each task's end and stop.
#include <gtest/gtest.h>

#include <cstring>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_scanline.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// The fixture rebuilds the animation world and empties the scanline state before each test, so a
// value found in a buffer line afterwards comes from the task under test.
class Scanline : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(0); }

    static void Prepare(u8 attacker)
    {
        Install();
        ScanlineEffect_Clear();
        // The target is the other battler of the pair: attacker 0 faces 1, and attacker 1 faces 0.
        Sides(attacker, attacker ^ 1);
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        memset(gScanlineEffectRegBuffers, 0, sizeof(gScanlineEffectRegBuffers));
    }

    // Starts the task as the script does; runs frames until it ends or the
    // budget; each(frame) after each frame.
    template <typename F>
    static int Run(TaskFunc func, F each, int budget = 600)
    {
        return RunCountedTask(func, budget, false, each);
    }
};

TEST_F(Scanline, ExtrasensoryWavesEachLineAndJittersFrameByFrame)
{
    // Both layers get the same scroll, so the expected values hold whichever of the two layers the
    // battler is drawn on.
    gBattle_BG1_X = gBattle_BG2_X = 100;
    gBattleAnimArgs[0] = 2;   // step 4, shift 4, from angle 0
    s16 first = (s16)GetBattlerYCoordWithElevation(gBattleAnimTarget) - 32;
    // The line number is used as a buffer index in the callback, so a negative one has to stop the
    // test here.
    ASSERT_GE(first, 0);
    u16 lineA[2] = {}, lineB[2] = {};
    int frames = Run(AnimTask_ExtrasensoryDistortion, [&](int n) {
        if (n < 2)
        {
            lineA[n] = gScanlineEffectRegBuffers[0][first];       // angle 0: no wave
            lineB[n] = gScanlineEffectRegBuffers[1][first + 1];   // angle 4: +1
        }
    });
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(lineA[0], 100);
    EXPECT_EQ(lineA[1], 100);
    EXPECT_EQ(lineB[0], 101);
    // The angle 0 line stays at 100 on both frames while its neighbour goes from 101 to 102. That
    // change between frames is the jitter.
    EXPECT_EQ(lineB[1], 102);
    EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_STOP_REQUESTED);
}

TEST_F(Scanline, EveryVariantAndTaskEndsAndStopsWhereItShould)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
        // Copied into gBattleAnimArgs from word 0 up; words not listed stay at the 0 that Prepare
        // wrote.
        std::initializer_list<s16> args;
        // 0 means that the frame count is not checked, as for the melt.
        int frames;
        bool stopped;
    } rows[] = {
        {"waver 0", AnimTask_ExtrasensoryDistortion, {0}, 25, true},
        {"waver 1, past the sine table", AnimTask_ExtrasensoryDistortion, {1}, 25, true},
        {"band revealing", AnimTask_RapinSpinCritterElevation, {0, 4, 1}, 26, true},
        {"band hiding stays on", AnimTask_RapinSpinCritterElevation, {0, 4, 0}, 26, false},
        {"melt, zero start words", AnimTask_AcidArmor, {0}, 0, true},
    };
    for (u8 attacker : {0, 1})
        for (const Row &r : rows)
        {
            SCOPED_TRACE(r.name);
            SCOPED_TRACE(attacker);
            // Each row needs a fresh world, because the arguments and the stop state of the row
            // before would otherwise carry over.
            Prepare(attacker);
            s16 i = 0;
            for (s16 a : r.args)
                gBattleAnimArgs[i++] = a;
            int frames = Run(r.func, [](int) {});
            EXPECT_EQ(gAnimVisualTaskCount, 0);
            if (r.frames != 0)
            {
                EXPECT_EQ(frames, r.frames);
            }
            // The comparison works both ways: a row with stopped false fails if the task did ask
            // for a stop, which would bring the hidden battler back.
            EXPECT_EQ(gScanlineEffect.state == SCANLINE_EFFECT_STOP_REQUESTED, r.stopped);
        }
}

TEST_F(Scanline, RapidSpinBandHidesTheBattlerLineByLine)
{
    gBattle_BG1_X = gBattle_BG2_X = 8;
    gBattleAnimArgs[1] = 4;   // hides, 4 lines a frame
    // The band runs from y - 33 to y + 36, 70 lines. A hidden line holds the layer's scroll plus
    // 240, one screen width, here 8 + 240 = 248.
    s16 y = (s16)GetBattlerYCoordWithElevation(0);
    Run(AnimTask_RapinSpinCritterElevation, [](int) {});
    // Every line of the battler's band ends hidden.
    for (s32 line = y - 33; line <= y + 36; line++)
        EXPECT_EQ(gScanlineEffectRegBuffers[0][line], 8 + 240) << line;
}

TEST_F(Scanline, RapidSpinBandThatDoesNotShrinkShowsItsEndAtOnce)
{
    struct Case
    {
        s16 step, reveal;
        u16 line;   // what every line of the band ends with
        u8 state;   // gScanlineEffect.state after the task
    };
    // A step of 0 or below can never close the band, so the task goes straight to its final
    // picture: all lines hidden with the effect left on, or all lines back at scroll 8 with a stop
    // requested.
    const Case cases[] = {{0, 0, 8 + 240, 1}, {-3, 0, 8 + 240, 1}, {0, 1, 8, SCANLINE_EFFECT_STOP_REQUESTED}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.reveal);
        // The arguments have to be written after this call, since it zeroes them.
        SetUp();
        gBattle_BG1_X = gBattle_BG2_X = 8;
        gBattleAnimArgs[1] = c.step;
        gBattleAnimArgs[2] = c.reveal;
        s16 y = (s16)GetBattlerYCoordWithElevation(0);
        int frames = Run(AnimTask_RapinSpinCritterElevation, [](int) {});
        EXPECT_LE(frames, 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        for (s32 line = y - 33; line <= y + 36; line++)
            EXPECT_EQ(gScanlineEffectRegBuffers[0][line], c.line) << line;
        EXPECT_EQ(gScanlineEffect.state, c.state);
    }
}

TEST_F(Scanline, AcidArmorWritesScrollPairsAndFadesBothWays)
{
    gBattle_BG1_X = gBattle_BG2_X = 4;
    gBattle_BG1_Y = gBattle_BG2_Y = 2;
    // This array is shared by all tests, so the word is set back to 0 at the end; the melt row of
    // the variants test counts on zero start words.
    sAcidArmorStartWords[3] = 16;
    u16 lastAlpha = 0;
    bool topHidden = false;
    Run(AnimTask_AcidArmor, [&](int n) {
        // Overwritten after each frame, so the value left at the end is that of the last frame.
        lastAlpha = GetGpuReg(REG_OFFSET_BLDALPHA);
        // srcBuffer tells which of the two buffers to read, and the mask keeps the index at 0 or
        // 1.
        if (n == 0)
            topHidden = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1][0] == 4 + 240;
    });
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_EQ(lastAlpha, 16);   // EVA 16, EVB 0
    EXPECT_TRUE(topHidden);
    sAcidArmorStartWords[3] = 0;
}

TEST_F(Scanline, AcidArmorWithoutAPictureChangesNothing)
{
    // Sprite id 0xFF stands for a battler with no sprite, so the task has nothing to melt and must
    // end before it touches the blend registers.
    gBattlerSpriteIds[0] = 0xFF;
    int frames = Run(AnimTask_AcidArmor, [](int) {});
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
}

TEST_F(Scanline, SurfBandGrowsAndStopsOnlyOnMinusOne)
{
    // The task is made directly rather than through Run, because its data words must be filled
    // between its creation and its first run.
    u8 taskId = CreateTask(AnimTask_SurfWaveScanlineEffect, 2);
    Task &t = gTasks[taskId];
    t.data[1] = 0x0C04;
    t.data[2] = 0x0010;
    t.data[3] = 1;
    t.data[4] = 50;
    t.data[5] = 60;
    RunTasks();
    EXPECT_EQ(gScanlineEffectRegBuffers[0][49], 0x0010);
    EXPECT_EQ(gScanlineEffectRegBuffers[0][50], 0x0C04);
    EXPECT_EQ(gScanlineEffectRegBuffers[0][59], 0x0C04);
    EXPECT_EQ(gScanlineEffectRegBuffers[0][60], 0x0010);
    for (int n = 0; n < 100; n++)
        RunTasks();
    // After many frames either buffer may hold the newest lines, so srcBuffer has to choose.
    u16 *shown = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1];
    // The lower edge has moved from 60 to 112, and the task is still active: growing to that size
    // does not end it.
    EXPECT_EQ(shown[111], 0x0C04);
    EXPECT_EQ(shown[112], 0x0010);
    EXPECT_TRUE(t.isActive);
    // The task ends on the next run after word 15 becomes -1, which is how its owner tells it to
    // finish.
    t.data[15] = -1;
    RunTasks();
    EXPECT_FALSE(t.isActive);
}

}   // namespace
