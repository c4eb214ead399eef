// The battle transitions' and the intro slide's per-frame drawing: the
// circular window mask over 160 lines, a sine wave over 160 lines, and one
// frame of the intro slide (restarted whenever it ends).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battle_transition.h"
#include "gfx/scanline_effect.h"
#include "gfx/task.h"
#include "system/trig.h"

namespace {

void FillSineTables()
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    for (int d = 0; d < 180; d++)
        gSineDegreeTable[d] = (u16)std::lround(4096 * std::sin(d * M_PI / 180));
}

void BM_SetCircularMask(benchmark::State &state)
{
    FillSineTables();
    u16 lines[160];
    s16 radius = 0;
    for (auto _ : state)
    {
        SetCircularMask(lines, 120, 80, radius);
        benchmark::DoNotOptimize(lines);
        radius = (s16)((radius + 8) % 200);
    }
}
BENCHMARK(BM_SetCircularMask);

void BM_SetSinWave160Lines(benchmark::State &state)
{
    FillSineTables();
    s16 lines[160];
    s16 index = 0;
    for (auto _ : state)
    {
        SetSinWave(lines, 0, index, 3, 12, 160);
        benchmark::DoNotOptimize(lines);
        index = (s16)(index + 1);
    }
}
BENCHMARK(BM_SetSinWave160Lines);

void StartSlide()
{
    gBattle_WIN0V = (80 << 8) | 81;
    gIntroSlideFlags = 1;
    gScanlineEffect.srcBuffer = 0;
    HandleIntroSlide(4);   // the water slide: wave, blend and both halves
}

void BM_IntroSlideFrame(benchmark::State &state)
{
    FillSineTables();
    ResetTasks();
    gBattleTypeFlags = 0;
    StartSlide();
    for (auto _ : state)
    {
        RunTasks();
        if (!gTasks[0].isActive)   // the slide, the only task, has ended
        {
            ResetTasks();
            StartSlide();
        }
    }
}
BENCHMARK(BM_IntroSlideFrame);

}   // namespace

BENCHMARK_MAIN();
