// The heaviest frames of the battle transitions: a spiral frame (two edge
// traces of up to 256 steps), a clockwise-wipe sweep, the mugshot banners'
// 160 window edges and a white-bar frame with its six bars. Each runs the
// transition's own task frame by frame, restarting it when it ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "battle_scene/battle_transition.h"
#include "battle_scene/battle_transition_effects.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

namespace {

TransitionData sRecord;

void Prepare()
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    for (int step = 1; step < SPIRAL_ANGLE_STEPS; step++)
    {
        double angle = step * 2 * M_PI / 16, s = std::sin(angle);
        sSpiral_AngleData[step] = std::fabs(s) < 1e-6 ? 0 : (s16)std::lround(256 * std::cos(angle) / s);
    }
    ResetTasks();
    ResetSpriteData();
    sTransitionData = &sRecord;
}

// Runs `func` one frame at a time while `keep` holds for its task; else
// starts it again.
template <typename Keep>
void RunFrames(benchmark::State &state, TaskFunc func, Keep keep, bool sprites)
{
    Prepare();
    u8 taskId = CreateTask(func, 0);
    for (auto _ : state)
    {
        if (!gTasks[taskId].isActive || gTasks[taskId].func != func || !keep(gTasks[taskId]))
        {
            state.PauseTiming();
            ResetTasks();
            ResetSpriteData();
            taskId = CreateTask(func, 0);
            state.ResumeTiming();
        }
        RunTasks();
        if (sprites)
            AnimateSprites();
    }
    sTransitionData = nullptr;
}

void BM_SpiralFrame(benchmark::State &state)
{
    RunFrames(state, Task_Spiral, [](const Task &) { return sTransitionData->counter == 0; }, false);
}
BENCHMARK(BM_SpiralFrame);

void BM_ClockwiseWipeSweep(benchmark::State &state)
{
    RunFrames(state, Task_ClockwiseWipe, [](const Task &) { return true; }, false);
}
BENCHMARK(BM_ClockwiseWipeSweep);

void BM_MugshotBannerLines(benchmark::State &state)
{
    // States 0-2 are Init, the graphics and the banners.
    RunFrames(state, Task_Isolde, [](const Task &task) { return task.data[0] <= 2; }, false);
}
BENCHMARK(BM_MugshotBannerLines);

void BM_WhiteBarsFrame(benchmark::State &state)
{
    // Until the bars are done (state 2 waits for them).
    RunFrames(state, Task_WhiteBarsFade, [](const Task &task) { return task.data[0] <= 2; }, true);
}
BENCHMARK(BM_WhiteBarsFrame);

}   // namespace

BENCHMARK_MAIN();
