// Creature graphics in one frame: the spray wave of the evolution scene with
// its 56 sparkles moving, scaling and fading in, and one creature picture
// loaded from its table (decompression and the spotted species' spots).
#include <benchmark/benchmark.h>

#include <cmath>

#include "critter/critter_gfx.h"
#include "critter/evolution_gfx.h"
#include "critter_pics.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sprite_support.h"
#include "system/decompress.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/trig.h"

namespace {

void SetUpSpriteData()
{
    orvane_test::FillSpriteGameData();
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
    sAnimCmds_EvolutionSparkles[0][0].word = AnimCmdFrameWord(0, 0);
    sAnimCmds_EvolutionSparkles[0][1].word = 0xFFFF;
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetTasks();
    ResetPaletteFade();
    InitHeap(gHeap, HEAP_SIZE);
}

int CountSprites()
{
    int n = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
        n += gSprites[i].inUse;
    return n;
}

// A frame of the spray wave once all 56 sparkles are out. Sparkles near
// their end are sent back a few steps, so that every frame moves 56.
void BM_SprayWaveFrame(benchmark::State &state)
{
    SetUpSpriteData();
    EvolutionSparkles_SprayAndFlash(1);
    while (CountSprites() < 56)
    {
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
    }
    for (auto _ : state)
    {
        for (int i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].data[6] > 120)
                gSprites[i].data[6] = 60;
        RunTasks();
        AnimateSprites();
        BuildOamBuffer();
        UpdatePaletteFade();
        benchmark::DoNotOptimize(gMain.oamBuffer);
    }
    state.counters["sparkles"] = CountSprites();
}
BENCHMARK(BM_SprayWaveFrame)->Unit(benchmark::kMicrosecond);

// One front picture of the spotted species, 2 KiB stored as literals.
void BM_LoadCritterPicture(benchmark::State &state)
{
    static orvane_test::CritterPicInstaller pics;
    pics.Pic(true, 0, 0);
    pics.Pic(true, SPECIES_DIZZPAW, SPECIES_DIZZPAW);
    for (int i = 0; i < DIZZPAW_SPOT_COUNT; i++)
    {
        sDizzpawSpotGraphics[i].x = (u8)(8 + 12 * i);
        sDizzpawSpotGraphics[i].y = (u8)(8 + 10 * i);
        for (int r = 0; r < 16; r++)
            sDizzpawSpotGraphics[i].image[r] = (u16)(0x0FF0 >> (r & 3));
    }
    alignas(4) static u8 buffer[CRITTER_GFX_SPRITE_SIZE];
    u32 personality = 0x12345678;
    for (auto _ : state)
    {
        HandleLoadSpecialCritterPic(&gCritterFrontPicTable[SPECIES_DIZZPAW], buffer, SPECIES_DIZZPAW, personality);
        personality = personality * 1103515245u + 12345u;
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_LoadCritterPicture)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
