// One frame of the weather task with the gamma shift over all 32 palettes,
// under rain and under fog with all its sprites.
#include <benchmark/benchmark.h>

#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sprite_support.h"
#include "weather_world.h"

static void RunWeatherFrames(benchmark::State &state, u8 weather)
{
    orvane_test::FillSpriteGameData();
    weather_world::Install();
    weather_world::ResetAndStart();
    SetCurrentAndNextWeatherNoDelay(weather);
    weather_world::Frame();
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = (u16)(i * 37);
    for (auto _ : state)
    {
        RunTasks();
        AnimateSprites();
        ApplyGammaShift(0, 32, 3);
        benchmark::DoNotOptimize(gPlttBufferFaded[511]);
    }
    state.SetLabel("us per frame");
}

static void BM_WeatherFrameRain(benchmark::State &state)
{
    RunWeatherFrames(state, WEATHER_RAIN);
}
BENCHMARK(BM_WeatherFrameRain)->Unit(benchmark::kMicrosecond);

static void BM_WeatherFrameFog(benchmark::State &state)
{
    RunWeatherFrames(state, WEATHER_FOG_HORIZONTAL);
}
BENCHMARK(BM_WeatherFrameFog)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
