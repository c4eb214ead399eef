// Time per rendered frame of the software scanline renderer, from an empty
// frame to a fully loaded one, at three widths; the label names the vector
// unit the renderer uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "emulated_memory.h"
#include "pc_render.h"
#include "vnt/hardware.h"

namespace {

u32 sSeed;

u32 NextRandom()
{
    sSeed = sSeed * 1103515245u + 12345u;
    return sSeed >> 8;
}

void Reg(u32 offset, u16 value)
{
    PcIoWrite16(offset, value);
}

void ResetVideo()
{
    orvane_test::ResetEmulatedMemory(orvane_test::kVideoBlocks);
    gPcBgWide = 0;
    sSeed = 1;
    for (int i = 0; i < 512; i++)
    {
        u16 color = (u16)(NextRandom() & 0x7FFF);
        gPcPltt[i * 2] = (u8)color;
        gPcPltt[i * 2 + 1] = (u8)(color >> 8);
    }
    for (int i = 0; i < 128; i++)
        gPcOam[i * 8 + 1] = 0x02;   // hidden
}

// 16-colour tiles where about one pixel in eight is transparent.
void FillTiles(u32 from, u32 to)
{
    for (u32 addr = from; addr < to; addr++)
    {
        u8 lo = (u8)(NextRandom() % 16), hi = (u8)(NextRandom() % 16);
        if (NextRandom() % 8 == 0)
            lo = 0;
        if (NextRandom() % 8 == 0)
            hi = 0;
        gPcVram[addr] = (u8)(lo | (hi << 4));
    }
}

void FillMapEntries(u8 *map, int count)
{
    for (int i = 0; i < count; i++)
    {
        u16 entry = (u16)((NextRandom() % 512) | (NextRandom() & 0xFC00));
        map[i * 2] = (u8)entry;
        map[i * 2 + 1] = (u8)(entry >> 8);
    }
}

// Four 16-colour text layers, each with its own 256 x 256 map and scroll,
// tiles from character block 0 (BG0, BG1) and 1 (BG2, BG3).
void FourTextBackgrounds()
{
    FillTiles(0, 0x8000);
    for (int bg = 0; bg < 4; bg++)
    {
        int block = 28 + bg;
        FillMapEntries(&gPcVram[block * 0x800], 1024);
        FillMapEntries(gPcVramWide[bg], 1024);
        Reg(REG_OFFSET_BG0CNT + 2 * bg, (u16)(bg | ((bg / 2) << 2) | (block << 8)));
        Reg(REG_OFFSET_BG0HOFS + 4 * bg, (u16)(bg * 37));
        Reg(REG_OFFSET_BG0VOFS + 4 * bg, (u16)(bg * 19));
    }
    Reg(REG_OFFSET_DISPCNT, 0x0F00);
}

// 128 sprites of mixed shapes and sizes, 32 of them affine (8 of those
// double size), a few semi-transparent, spread over the screen and beyond
// its sides, at all four priorities.
void LoadedSprites()
{
    FillTiles(0x10000, 0x18000);
    static const u8 kShapeSize[][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 1}, {0, 1}, {1, 1}, {2, 2}, {0, 0}, {0, 3}};
    for (int i = 0; i < 128; i++)
    {
        const u8 *ss = kShapeSize[i % 12];
        u16 attr0 = (u16)((i * 53) % 160) | (u16)(ss[0] << 14);
        u16 attr1 = (u16)(((i * 37) % 300 + 470) & 0x1FF) | (u16)(ss[1] << 14);
        u16 attr2 = (u16)((i * 8) % 1024) | (u16)((i % 4) << 10) | (u16)((i % 16) << 12);
        if (i < 32)
        {
            attr0 |= 0x0100;
            if (i % 4 == 0)
                attr0 |= 0x0200;
            attr1 = (u16)((attr1 & ~0x3E00) | ((i % 32) << 9));
        }
        if (i % 16 == 5)
            attr0 |= 0x0400;
        u8 *p = &gPcOam[i * 8];
        p[0] = (u8)attr0;
        p[1] = (u8)(attr0 >> 8);
        p[2] = (u8)attr1;
        p[3] = (u8)(attr1 >> 8);
        p[4] = (u8)attr2;
        p[5] = (u8)(attr2 >> 8);
    }
    for (int g = 0; g < 32; g++)
    {
        const s16 params[4] = {(s16)(0xC0 + g * 8), (s16)(g * 6 - 90), (s16)(90 - g * 6), (s16)(0xC0 + g * 8)};
        for (int k = 0; k < 4; k++)
        {
            u8 *p = &gPcOam[(g * 4 + k) * 8 + 6];
            p[0] = (u8)params[k];
            p[1] = (u8)((u16)params[k] >> 8);
        }
    }
}

void FullyLoaded()
{
    FourTextBackgrounds();
    LoadedSprites();
    Reg(REG_OFFSET_DISPCNT, 0x7F40);   // BG0-3, sprites (1D), windows 0 and 1
    Reg(REG_OFFSET_WIN0H, (16 << 8) | 224);
    Reg(REG_OFFSET_WIN0V, (104 << 8) | 152);
    Reg(REG_OFFSET_WIN1H, (0 << 8) | 120);
    Reg(REG_OFFSET_WIN1V, (8 << 8) | 72);
    Reg(REG_OFFSET_WININ, 0x3F3F);
    Reg(REG_OFFSET_WINOUT, 0x003F);
    Reg(REG_OFFSET_BLDCNT, 0x3E41);   // alpha: BG0 over BG1-3, sprites, backdrop
    Reg(REG_OFFSET_BLDALPHA, 0x060A);
    gPcBgWide = 0x0E;
}

// Fully loaded, without the backgrounds: sprites through the same windows
// and blending.
void SpritesOnly()
{
    FullyLoaded();
    Reg(REG_OFFSET_DISPCNT, 0x7040);
}

// Fully loaded, without the sprites.
void BackgroundsOnly()
{
    FullyLoaded();
    Reg(REG_OFFSET_DISPCNT, 0x6F00);
}

// Every allocation made while a frame is rendered is counted: there should
// be none.
long sAllocations;

void RunFrames(benchmark::State &state, void (*setup)(), int width)
{
    // ORVANE_RENDER_VECTOR=plain|sse4.1|avx2|avx512 measures the loops for that unit.
    if (const char *name = getenv("ORVANE_RENDER_VECTOR"))
        for (PcRenderVector v : {PC_RENDER_PLAIN, PC_RENDER_SSE41, PC_RENDER_AVX2, PC_RENDER_AVX512})
            if (strcmp(name, PcRenderVectorName(v)) == 0 && !PcRenderUseVector(v))
                state.SkipWithError("the processor lacks that vector unit");
    ResetVideo();
    setup();
    std::vector<u32> frame((size_t)width * 160);
    PcRenderFrame(frame.data(), width, 0x0E, nullptr);
    const long allocationsBefore = sAllocations;
    for (auto _ : state)
    {
        PcRenderFrame(frame.data(), width, 0x0E, nullptr);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    const double frames = (double)state.iterations();
    state.counters["allocs/frame"] = frames > 0 ? (double)(sAllocations - allocationsBefore) / frames : 0;
    // The renderer's working memory is fixed: its line buffers and caches.
    state.counters["work_bytes"] = (double)PcRenderWorkingBytes();
    state.counters["frame_bytes"] = (double)(frame.size() * sizeof(u32));
    state.SetLabel(PcRenderVectorName(PcRenderVectorInUse()));
}

void BM_EmptyFrame(benchmark::State &state)
{
    RunFrames(
        state, [] { Reg(REG_OFFSET_DISPCNT, 0); }, (int)state.range(0));
}

void BM_FourTextBackgrounds(benchmark::State &state)
{
    RunFrames(state, FourTextBackgrounds, (int)state.range(0));
}

void BM_FullyLoaded(benchmark::State &state)
{
    RunFrames(state, FullyLoaded, (int)state.range(0));
}

void BM_FullyLoadedWide(benchmark::State &state)
{
    RunFrames(state, FullyLoaded, 432);
}

void BM_SpritesOnly(benchmark::State &state)
{
    RunFrames(state, SpritesOnly, (int)state.range(0));
}

void BM_BackgroundsOnly(benchmark::State &state)
{
    RunFrames(state, BackgroundsOnly, (int)state.range(0));
}

}   // namespace

void *operator new(size_t size)
{
    sAllocations++;
    if (void *p = malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// (GCC takes the free in these for a mismatch with the operator new above.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept
{
    free(p);
}

void operator delete(void *p, size_t) noexcept
{
    free(p);
}
#pragma GCC diagnostic pop

// On a shared machine the fastest of several repetitions
// (--benchmark_repetitions=N) is the figure least disturbed by other work.
static double Fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

#define RENDER_BENCH(name) BENCHMARK(name)->ComputeStatistics("min", Fastest)->Arg(240)->Arg(432)->Arg(960)

RENDER_BENCH(BM_EmptyFrame);
RENDER_BENCH(BM_FourTextBackgrounds);
RENDER_BENCH(BM_FullyLoaded);
BENCHMARK(BM_FullyLoadedWide)->ComputeStatistics("min", Fastest);
RENDER_BENCH(BM_SpritesOnly);
RENDER_BENCH(BM_BackgroundsOnly);

BENCHMARK_MAIN();
