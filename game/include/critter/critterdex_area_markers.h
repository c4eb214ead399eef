// The area markers of the creature index's area page: one sprite of up to
// 120 small shapes, one per place the creature lives, used as an object
// window through which background 1 is blended over the region map.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MARKER_CIRCULAR 0
#define MARKER_SMALL_H 1
#define MARKER_SMALL_V 2
#define MARKER_MED_H 3
#define MARKER_MED_V 4
#define MARKER_LARGE_H 5
#define MARKER_LARGE_V 6
#define MARKER_SHAPE_COUNT 7

#define DEX_AREA_NONE 0
#define DEX_AREA_COUNT 80   // DEX_AREA_NONE and 79 places

#define AREA_MARKER_MAX 120
#define AREA_MARKER_BUFFER_SIZE (AREA_MARKER_MAX * sizeof(Subsprite))
#define AREA_MARKER_TILES_SIZE 1184
// Chosen: the marker tiles compressed as literals (1184 bytes, a flag byte
// per 8, the header), rounded up to whole words.
#define AREA_MARKER_TILES_CAPACITY 1336

// One place: its marker shape and where it sits from the marker sprite's
// centre.
struct AreaMarker
{
    s8 shape;
    s8 x;
    s8 y;
    u8 unused;
};
static_assert(sizeof(AreaMarker) == 4);

// Each entry is the address of one subsprite, translated when the pack is
// assembled.
PC_ASSET_EXTERN(PcAddr, sSubsprites, MARKER_SHAPE_COUNT);
PC_ASSET_EXTERN(Subsprite, sSubsprite_Circular, 1);
PC_ASSET_EXTERN(Subsprite, sSubsprite_SmallHorizontal, 1);
PC_ASSET_EXTERN(Subsprite, sSubsprite_SmallVertical, 1);
PC_ASSET_EXTERN(Subsprite, sSubsprite_MediumHorizontal, 1);
PC_ASSET_EXTERN(Subsprite, sSubsprite_MediumVertical, 1);
PC_ASSET_EXTERN(Subsprite, sSubsprite_LargeHorizontal, 1);
PC_ASSET_EXTERN(Subsprite, sSubsprite_LargeVertical, 1);
PC_ASSET_EXTERN(AreaMarker, sAreaMarkers, DEX_AREA_COUNT);
PC_ASSET_EXTERN(u32, sMarkerTiles, AREA_MARKER_TILES_CAPACITY / 4);
PC_ASSET_EXTERN(u16, sMarkerPal, 16);

// The task's id, or TASK_NONE when no task or no subsprite buffer could be
// had; then nothing was loaded or changed and there are no markers.
u8 CreateCritterdexAreaMarkers(u16 species, u16 tilesTag, u8 palIdx, u8 y);
// Ids that are not a marker task are ignored.
void DestroyCritterdexAreaMarkers(u8 taskId);
// 0 for an id that is not a marker task.
u8 GetNumCritterdexAreaMarkers(u8 taskId);
// Entry i of a 120-entry buffer becomes the marker of the area. An entry
// past the buffer, an area past the table, a shape past the seven and a
// shape whose subsprite names no place write nothing and answer FALSE.
bool8 GetAreaMarkerSubsprite(s32 i, s32 dexArea, Subsprite *subsprites);
void Task_ShowAreaMarkers(u8 taskId);
