// The summary screen turning pages between the info and skills pages: one
// iteration is one frame (the main callback and the vertical blank) while a
// flip runs, with the HP and experience gauges sliding and the creature's
// picture bouncing; the flip in the other direction starts when one ends.
#include <benchmark/benchmark.h>

#include "gfx/task.h"
#include "party/critter_summary_screen.h"
#include "party/pic_sprites.h"
#include "party/summary_page_flip.h"
#include "party/summary_sprites.h"
#include "summary_support.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

constexpr int kSetupFrames = 400;

void CB2_Back() {}

void Frame()
{
    if (gMain.callback2 != nullptr)
        gMain.callback2();
    if (gMain.vblankCallback != nullptr)
        gMain.vblankCallback();
}

bool WaitsForInput()
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    return gMain.callback2 == CB2_RunCritterSummaryScreen && s != nullptr &&
           gTasks[s->inputHandlerTaskId].func == Task_InputHandler_Info &&
           s->state3270 == CRSS_STATE3270_HANDLEINPUT && !FuncIsActiveTask(Task_CritterSum_FlipPages);
}

// Opens the screen on a party of three at full HP and runs it until its
// input waits; false when it never does.
bool Open()
{
    summary_world::Install();
    summary_world::InstallIconSizes();
    InitHeap(gHeap, HEAP_SIZE);
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetAllPicSprites();
    gMain.newKeys = 0;
    ShowCritterSummaryScreen(gPlayerParty, 0, 2, CB2_Back, CRSS_MODE_NORMAL);
    for (int f = 0; f < kSetupFrames && !WaitsForInput(); f++)
        Frame();
    return WaitsForInput();
}

void BM_SummaryPageFlipFrame(benchmark::State &state)
{
    if (!Open())
    {
        state.SkipWithError("the summary screen did not open");
        return;
    }
    bool right = true;
    u64 flips = 0;
    for (auto _ : state)
    {
        CritterSummaryScreenData *s = sCritterSummaryScreen;
        if (WaitsForInput() || s->numCritterPicBounces > 1)
        {
            state.PauseTiming();
            s->numCritterPicBounces = 0;
            if (WaitsForInput())
            {
                gMain.newKeys = right ? DPAD_RIGHT : DPAD_LEFT;
                right = !right;
                flips++;
                Frame();
                gMain.newKeys = 0;
            }
            state.ResumeTiming();
        }
        Frame();
    }
    state.counters["flips"] = (double)flips;
    summary_world::CloseRecords();
}
BENCHMARK(BM_SummaryPageFlipFrame)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
