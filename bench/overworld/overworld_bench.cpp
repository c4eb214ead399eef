// The field's per-frame drawing: a camera update that steps and redraws a
// ring row, the whole-view redraw after a warp, and a frame of tileset
// animations with its vertical-blank copy into video memory.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/event_objects.h"
#include "field_world.h"
#include "gfx/sprite.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/tileset_anims.h"
#include "pc_addr.h"
#include "system/heap.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"

namespace {

using namespace field_world;

u16 sLayer1[2048], sLayer2[2048], sLayer3[2048];

// Map A of the test world, the camera at (5, 6) with no camera object, the
// ring drawn once.
void EnterA()
{
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InitHeap(gHeap, HEAP_SIZE);
    InstallFieldWorld();
    gSaveBlock1Ptr->location = WarpData{kGroup, kMapA, -1, 0, 5, 6};
    gSaveBlock1Ptr->pos = Coords16{5, 6};
    LoadCurrentMapData();
    InitMapLayoutData(&gMapHeader);
    gBGTilemapBuffers2 = sLayer1;
    gBGTilemapBuffers1 = sLayer2;
    gBGTilemapBuffers3 = sLayer3;
    ResetCameraUpdateInfo();
    InstallCameraPanAheadCallback();
    move_tilemap_camera_to_upper_left_corner();
    gTotalCameraPixelOffsetX = 0;
    gTotalCameraPixelOffsetY = 0;
    DrawWholeMapView();
}

void Leave()
{
    gBGTilemapBuffers1 = gBGTilemapBuffers2 = gBGTilemapBuffers3 = nullptr;
}

// Each call starts a 1 px/frame step, south and north in turn, so every
// call moves the camera one metatile and redraws the entering row.
void BM_CameraUpdateRowRedraw(benchmark::State &state)
{
    EnterA();
    const s16 startY = gSaveBlock1Ptr->pos.y;
    s32 direction = 1;
    for (auto _ : state)
    {
        gFieldCamera.x = 0;
        gFieldCamera.y = 0;
        gFieldCamera.movementSpeedX = 0;
        gFieldCamera.movementSpeedY = direction;
        CameraUpdate();
        direction = -direction;
        benchmark::DoNotOptimize(sLayer3[0]);
    }
    const s16 endY = gSaveBlock1Ptr->pos.y;
    if (endY != startY && endY != startY + 1)
        state.SkipWithError("the camera did not step");
    Leave();
}
BENCHMARK(BM_CameraUpdateRowRedraw)->Unit(benchmark::kMicrosecond);

void BM_DrawWholeMapView(benchmark::State &state)
{
    EnterA();
    for (auto _ : state)
    {
        DrawWholeMapView();
        benchmark::DoNotOptimize(sLayer3[0]);
    }
    Leave();
}
BENCHMARK(BM_DrawWholeMapView)->Unit(benchmark::kMicrosecond);

void NameTilesetAnim(u32 tileset, void (*setUp)(void))
{
    gTilesets[tileset].callback = PcAddrOf(reinterpret_cast<const void *>(setUp));
}

// A frame of the general tileset's animations and a secondary one, with the
// vertical blank's copy of what they queued; averaged over whole periods.
void BM_UpdateTilesetAnimationsWithTransfer(benchmark::State &state)
{
    EnterA();
    NameTilesetAnim(0, InitTilesetAnim_General);
    NameTilesetAnim(1, InitTilesetAnim_JadefordCity);
    InitTilesetAnimations();
    if (!HasSecondaryTilesetAnimation())
        state.SkipWithError("the secondary tileset has no animation");
    for (auto _ : state)
    {
        UpdateTilesetAnimations();
        TransferTilesetAnimsBuffer();
        benchmark::DoNotOptimize(gPcVram[0]);
    }
    Leave();
}
BENCHMARK(BM_UpdateTilesetAnimationsWithTransfer)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
