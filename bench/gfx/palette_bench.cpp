// The per-frame graphics work of a screen: one normal fade step over all 32
// palettes with its vertical-blank transfer, a fast fade step, and a full
// vertical blank's budget of queued DMA.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "vnt/hardware.h"

namespace {

void LoadColours()
{
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = (u16)((i * 37) & 0x7FFF);
}

// One update (half a coefficient step) and the transfer that lets the next
// one run, restarting the fade whenever it ends.
void BM_NormalFadeStepAndTransfer(benchmark::State &state)
{
    LoadColours();
    ResetPaletteFade();
    for (auto _ : state)
    {
        if (!gPaletteFade.active)
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        benchmark::DoNotOptimize(UpdatePaletteFade());
        TransferPlttBuffer();
    }
}
BENCHMARK(BM_NormalFadeStepAndTransfer);

void BM_FastFadeStep(benchmark::State &state)
{
    LoadColours();
    ResetPaletteFade();
    for (auto _ : state)
    {
        if (!gPaletteFade.active)
            BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
        benchmark::DoNotOptimize(UpdatePaletteFade());
    }
}
BENCHMARK(BM_FastFadeStep);

alignas(4) u8 sTiles[MAX_DMA_BLOCK_SIZE];

// Ten 4 KiB tile copies into video memory: what one vertical blank carries.
void BM_ProcessDma3Budget(benchmark::State &state)
{
    memset(sTiles, 0x5A, sizeof(sTiles));
    ClearDma3Requests();
    PcIoWrite16(REG_OFFSET_VCOUNT, 160);
    for (auto _ : state)
    {
        for (int i = 0; i < DMA_REQUEST_BUDGET / MAX_DMA_BLOCK_SIZE; i++)
            RequestDma3Copy(sTiles, gPcVram + MAX_DMA_BLOCK_SIZE * i, MAX_DMA_BLOCK_SIZE, 1);
        ProcessDma3Requests();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * DMA_REQUEST_BUDGET);
}
BENCHMARK(BM_ProcessDma3Budget);

}   // namespace

BENCHMARK_MAIN();
