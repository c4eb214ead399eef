// Cost of presenting one frame (texture upload, draw and swap) through the
// OpenGL presenter under Mesa's software renderer, at the handheld's width and
// at the widest logical width. Starts its own Xvfb; without one it skips.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "pc_settings.h"
#include "pc_video.h"
#include "xvfb_display.h"

static void BM_Present(benchmark::State &state)
{
    const int width = (int)state.range(0);
    std::vector<u32> frame((size_t)width * 160);
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = 0xFF000000u | (u32)(i * 2654435761u >> 8);
    // The first draws compile the shader for the software renderer.
    for (int i = 0; i < 10; i++)
        PcVideoPresent(frame.data(), width, 160);
    for (auto _ : state)
    {
        frame[0] ^= 1;   // new contents every frame, as in the game
        PcVideoPresent(frame.data(), width, 160);
    }
    state.SetLabel("window " + std::to_string(PcVideoDisplayWidth() * gPcSettings.window_scale) +
                   " x " + std::to_string(160 * gPcSettings.window_scale));
}
// The software renderer draws on worker threads, so wall time is what counts.
BENCHMARK(BM_Present)->Arg(240)->Arg(432)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    orvane_test::XvfbDisplay server;
    if (!server.ok())
    {
        printf("present_bench: skipped, Xvfb is not available\n");
        return 0;
    }
    gPcSettings = kPcSettingsDefaults;
    gPcSettings.vsync = 0;
    gPcSettings.widescreen = 3;   // the logical width follows the window
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || PcVideoInit("present_bench") != 0)
    {
        printf("present_bench: skipped, no OpenGL window: %s\n", SDL_GetError());
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PcVideoShutdown();
    SDL_Quit();
    return 0;
}
