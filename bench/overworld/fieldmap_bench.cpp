// The map grid's reads on every step and drawn metatile (inside the map, in
// its margin, outside the grid) and the grid build of a large map with four
// connections.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field_world.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "system/save_blocks.h"

namespace {

using namespace field_world;

// The largest map near 100 x 80 that the grid holds: 100 x 74 (115 x 88 =
// 10,120 cells; 100 x 80 would need 10,810), connected on all four edges.
constexpr s32 kBigWidth = 100;
constexpr s32 kBigHeight = 74;

void EnterA()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InstallFieldWorld();
    gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, 5, 5};
    LoadCurrentMapData();
    InitMapLayoutData(&gMapHeader);
}

void EnterBigMap()
{
    EnterA();
    const u32 cellsAt = 0x10000;
    for (s32 i = 0; i < kBigWidth * kBigHeight; i++)
        gMapCells[cellsAt + i] = (u16)(0x3000 | (i % 16));
    gMapLayoutRecords[0].width = kBigWidth;
    gMapLayoutRecords[0].height = kBigHeight;
    gMapLayoutRecords[0].map = PcAddrOf(&gMapCells[cellsAt]);
    const u8 directions[4] = {CONNECTION_NORTH, CONNECTION_SOUTH, CONNECTION_WEST, CONNECTION_EAST};
    for (u32 i = 0; i < 4; i++)
        gMapConnectionEntries[20 + i] = MapConnection{directions[i], {0, 0, 0}, (u32)(i * 3), kGroup, kMapB, {0, 0}};
    gMapConnectionLists[0] = MapConnections{4, PcAddrOf(&gMapConnectionEntries[20])};
    LoadCurrentMapData();
}

// Positions: (x, y) in the map, in the east margin, and outside the grid.
void Positions(s32 kind, s32 *x, s32 *y)
{
    switch (kind)
    {
    case 0:
        *x = 12;
        *y = 12;
        break;
    case 1:
        *x = kWidthA + 9;
        *y = 10;
        break;
    default:
        *x = -40;
        *y = 90;
        break;
    }
}

void BM_MapGridGetMetatileIdAt(benchmark::State &state)
{
    EnterA();
    s32 x, y;
    Positions((s32)state.range(0), &x, &y);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(MapGridGetMetatileIdAt(x, y));
        benchmark::DoNotOptimize(MapGridGetMetatileIdAt(x + 1, y));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MapGridGetMetatileIdAt)->Arg(0)->Arg(1)->Arg(2)->ArgName("inside_margin_outside");

void BM_MapGridGetMetatileBehaviorAt(benchmark::State &state)
{
    EnterA();
    s32 x, y;
    Positions((s32)state.range(0), &x, &y);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(MapGridGetMetatileBehaviorAt((s16)x, (s16)y));
        benchmark::DoNotOptimize(MapGridGetMetatileBehaviorAt((s16)(x + 1), (s16)y));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_MapGridGetMetatileBehaviorAt)->Arg(0)->Arg(1)->Arg(2)->ArgName("inside_margin_outside");

void BM_InitMapLayoutDataLargeMapFourConnections(benchmark::State &state)
{
    EnterBigMap();
    for (auto _ : state)
    {
        InitMapLayoutData(&gMapHeader);
        benchmark::DoNotOptimize(gBackupMapData[VMap.Xsize * 7 + 7]);
    }
    if (VMap.Xsize != kBigWidth + 15 || !gMapConnectionFlags.north || !gMapConnectionFlags.east)
        state.SkipWithError("the large map was not built");
}
BENCHMARK(BM_InitMapLayoutDataLargeMapFourConnections)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
