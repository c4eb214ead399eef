// Background layer effects in the animation world: each beam, fog and
// wave ends with the layer's scroll and the blend cleared, the sun's four
// beams, the first falling beam's jump, the wave's band task stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_bg_layer.h"
#include "battle_anim/battle_anim_scanline.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

class BgLayer : public ::testing::Test
{
protected:
    // Rebuilds the world for one row. attacker ^ 1 turns 0 into 1 and 1 into 0, so the two
    // battlers face each other, and the zeroed arguments keep one row's values out of the next.
    static void Prepare(u8 attacker, bool doubleBattle = false)
    {
        Install(doubleBattle);
        InstallBackgrounds();
        Sides(attacker, attacker ^ 1);
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    }

    // Runs one effect to its end and hands each frame to the callback. The budget bounds an effect
    // that hangs, and the count check then reports it.
    template <typename F>
    static int Run(TaskFunc func, F each, int budget = 2000)
    {
        int n = RunCountedTask(func, budget, false, each);
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the task did not end";
        return n;
    }
};

TEST_F(BgLayer, EveryEffectEndsWithTheLayerAndBlendCleared)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
    } rows[] = {
        {"morning sun", AnimTask_MorningSunLightBeam},
        {"doom desire", AnimTask_DoomDesireLightBeam},
        {"haze", AnimTask_HazeScrollingFog},
        {"mist ball", AnimTask_MistBallFog},
        {"surf wave", AnimTask_CreateSurfWave},
    };
    for (bool doubleBattle : {false, true})
        for (u8 attacker : {0, 1})
            for (const Row &r : rows)
            {
                SCOPED_TRACE(r.name);
                SCOPED_TRACE(attacker);
                SCOPED_TRACE(doubleBattle);
                Prepare(attacker, doubleBattle);
                // Counted before the effect starts, so the comparison below allows for tasks the
                // world itself keeps running.
                int tasks = TasksInUse();
                Run(r.func, [](int) {});
                // Run waits for the counted task, and the band task may need a few frames more to
                // notice the end and go.
                for (int n = 0; n < 4; n++)
                    RunTasks();
                EXPECT_EQ(TasksInUse(), tasks) << "the band task is gone too";
                EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
                EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
                EXPECT_EQ(gBattle_BG1_X, 0);
                EXPECT_EQ(gBattle_BG1_Y, 0);
            }
}

TEST_F(BgLayer, MorningSunShowsFourBeamsAtTheTableOffsets)
{
    Prepare(0);
    // The offsets are signed and add to the base of -10: 3 gives -7, 20 gives 10, -7 gives -17 and
    // 41 gives 31.
    const s8 offsets[4] = {3, 20, -7, 41};
    memcpy(sMorningSunLightBeamCoordsTable, offsets, sizeof(offsets));
    std::vector<s16> xs;
    Run(AnimTask_MorningSunLightBeam, [&](int) {
        // Only changes are kept, so a beam held for many frames gives one entry. The cast makes
        // the unsigned scroll read as negative, 0xFFF6 as -10.
        if (xs.empty() || xs.back() != (s16)gBattle_BG1_X)
            xs.push_back((s16)gBattle_BG1_X);
    });
    // From the base -10 to each beam, then 0 at the end.
    const std::vector<s16> expected = {-10, -7, 10, -17, 31, 0};
    EXPECT_EQ(xs, expected);
}

TEST_F(BgLayer, DoomDesireFirstBeamJumpsFrom13To5AndLaterOnesFadeStepByStep)
{
    Prepare(0);
    std::vector<u16> alpha;
    Run(AnimTask_DoomDesireLightBeam, [&](int) {
        // The low byte weighs the first target and the high byte the second, so 0x0D03 means 3 and
        // 13.
        u16 a = GetGpuReg(REG_OFFSET_BLDALPHA);
        if (alpha.empty() || alpha.back() != a)
            alpha.push_back(a);
    });
    ASSERT_GE(alpha.size(), 3u);
    EXPECT_EQ(alpha[0], 0x0D03);
    EXPECT_EQ(alpha[1], 0x0503) << "from 0x0D03 at once";
    // The second beam fades 13, 12, ... 5 one step a frame.
    auto at13 = std::find(alpha.begin() + 2, alpha.end(), (u16)0x0D03);
    ASSERT_NE(at13, alpha.end());
    // Expects 0x0C03, 0x0B03 and so on down to 0x0503, one recorded change for each step. The
    // search started at index 2, past the first beam's two values.
    for (u16 evb = 12; evb >= 5; evb--)
    {
        ++at13;
        ASSERT_NE(at13, alpha.end());
        EXPECT_EQ(*at13, (u16)(evb << 8 | 3));
    }
}

TEST_F(BgLayer, FogTableThatNeverReachesItsLevelStillEnds)
{
    for (TaskFunc f : {AnimTask_HazeScrollingFog, AnimTask_MistBallFog})
    {
        Prepare(0);
        // Both tables are filled whichever task runs, so the loop need not know which one the task
        // reads.
        memset(sHazeBlendAmounts, 1, BG_LAYER_FOG_BLEND_ENTRIES);
        memset(sMistBlendAmounts, 1, BG_LAYER_FOG_BLEND_ENTRIES);
        int frames = Run(f, [](int) {});
        EXPECT_LT(frames, 2000);
        // The tables are globals, so they are zeroed again to keep the ones out of other tests.
        memset(sHazeBlendAmounts, 0, BG_LAYER_FOG_BLEND_ENTRIES);
        memset(sMistBlendAmounts, 0, BG_LAYER_FOG_BLEND_ENTRIES);
    }
}

}   // namespace
