// The camera and the widened map drawing: the ring of three 64 x 32 tile
// maps the camera scrolls through, the drawing of metatiles into it by
// layer type, the camera update that follows the camera object, the scroll
// registers and the view pans of field effects.
#pragma once
#include "overworld/fieldmap.h"
#include "vnt/types.h"

struct FieldCameraOffset
{
    u16 xPixelOffset;   // 0-511
    u8 yPixelOffset;    // 0-255, wraps
    u8 xTileOffset;     // 0-63, the ring column of the camera origin
    u8 yTileOffset;     // 0-31
    bool8 copyBGToVRAM;
};

struct CameraObject;
typedef void (*CameraObjectCallback)(CameraObject *camera);

// The camera object: its callback runs first in each camera update and
// gives the speeds; x, y are the progress of the step (-15..15).
struct CameraObject
{
    CameraObjectCallback callback;
    u32 spriteId;   // the camera object sprite; CAMERA_SPRITE_NONE none
    s32 movementSpeedX;
    s32 movementSpeedY;
    s32 x;
    s32 y;
};

// Sprite slot 0 is a valid camera object; none is kept as 64.
#define CAMERA_SPRITE_NONE 64
#define RING_VIEW_COLUMN_FIRST (-8)
#define RING_VIEW_COLUMN_LAST 23
#define RING_VIEW_ROWS 16
// The layer-3 entry under normal metatiles (its tile comes with the data).
#define BLANK_LAYER3_ENTRY 0x3014

extern CameraObject gFieldCamera;
extern s16 gTotalCameraPixelOffsetX;
extern s16 gTotalCameraPixelOffsetY;
extern bool8 gBikeCameraAheadPanback;

// The entry of tile column x, row y of a 64 x 32 map stored as two 32 x 32
// blocks side by side.
u16 RingOffset(s32 x, s32 y);
void DrawMetatile(u8 layerType, const u16 *tiles, u16 offset);
void DrawMetatileAt(const MapLayout *mapLayout, u16 offset, s32 x, s32 y);
void DrawRingRow(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout, s32 row);
void DrawRingColumn(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout, s32 column);
void DrawWholeMapView(void);
void DrawWholeMapViewInternal(s32 x, s32 y, const MapLayout *mapLayout);
void CurrentMapDrawMetatileAt(s32 x, s32 y);
void DrawDoorMetatileAt(s32 x, s32 y, const u16 *tiles);
s32 MapPosToBgTilemapOffset(const FieldCameraOffset *cameraOffset, s32 x, s32 y);
void move_tilemap_camera_to_upper_left_corner(void);
void move_tilemap_camera_to_upper_left_corner_(FieldCameraOffset *cameraOffset);
void tilemap_move_something(FieldCameraOffset *cameraOffset, u32 dx, u32 dy);
void coords8_add(FieldCameraOffset *cameraOffset, u32 dx, u32 dy);
void FieldUpdateBgTilemapScroll(void);
void FieldCameraGetPixelOffsetAtGround(s16 *h, s16 *v);
void CameraUpdate(void);
void CameraUpdateNoObjectRefresh(void);
void MoveCameraAndRedrawMap(s32 dx, s32 dy);
void ResetCameraUpdateInfo(void);
void InitCameraUpdateCallback(u8 trackedSpriteId);
void CameraUpdateCallback(CameraObject *camera);
void SetCameraPanningCallback(void (*callback)(void));
void SetCameraPanning(s16 h, s16 v);
void InstallCameraPanAheadCallback(void);
void UpdateCameraPanning(void);
void CameraPanningCB_PanAhead(void);
void RedrawMapSlicesForCameraUpdate(FieldCameraOffset *cameraOffset, s32 dx2, s32 dy2);
void RedrawMapSliceNorth(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout);
void RedrawMapSliceSouth(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout);
void RedrawMapSliceEast(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout);
void RedrawMapSliceWest(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout);
// The ring's offsets, for tests and the benchmark.
FieldCameraOffset *GetFieldCameraOffset(void);
s16 GetHorizontalCameraPan(void);
s16 GetVerticalCameraPan(void);
