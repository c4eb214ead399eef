// The camera and the widened map drawing: the ring of the three field tile
// maps, metatiles drawn into it by layer type, the camera update with its
// slice redraws, the scroll registers and the view pans.
#include "overworld/field_camera.h"

#include <cstring>

#include "field/event_objects.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/text_boxes.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "system/save_blocks.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Keeps the map cells around the saved player position in a 64 by 32 tile ring and scrolls that
// ring by pixels, so a camera step redraws just the row or columns it brings in. CameraUpdate
// takes the speeds from the camera callback, turns them into whole-cell steps, redraws the slices
// and then adds the pixels. Drawing writes the tile map buffers and raises copyBGToVRAM. The
// scroll registers are written separately by FieldUpdateBgTilemapScroll. Redraws read both
// gSaveBlock1Ptr->pos and the tile offsets, so these two must agree before anything is drawn.
CameraObject gFieldCamera = {nullptr, CAMERA_SPRITE_NONE, 0, 0, 0, 0};
s16 gTotalCameraPixelOffsetX;
s16 gTotalCameraPixelOffsetY;
bool8 gBikeCameraAheadPanback;

static FieldCameraOffset sFieldCameraOffset;
static s16 sHorizontalCameraPan;
static s16 sVerticalCameraPan = 32;
static void (*sFieldCameraPanningCallback)(void);
static u8 sBikeCameraPanFlag;

#define RING_ENTRIES 2048
// Added to the vertical pan a caller asks for, so a pan of 0 is stored as 32, which is also the
// starting value of sVerticalCameraPan.
#define VERTICAL_PAN_BIAS 32

FieldCameraOffset *GetFieldCameraOffset(void)
{
    return &sFieldCameraOffset;
}

s16 GetHorizontalCameraPan(void)
{
    return sHorizontalCameraPan;
}

s16 GetVerticalCameraPan(void)
{
    return sVerticalCameraPan;
}

// The ring is two 32 by 32 blocks stored one after the other, so the right half starts 1024
// entries in. For x 33, y 2 the sum is 33 + 64 + 992 = 1089, which is 1024 + 2 * 32 + 1. The masks
// make both axes wrap, also for negative values.
u16 RingOffset(s32 x, s32 y)
{
    u32 offset = (u32)(x & 63) + (u32)(y & 31) * 32;
    if (x & 32)
        offset += 992;
    return (u16)offset;
}

// --- Drawing metatiles ---

static void WriteCells(u16 *map, u16 offset, u16 topLeft, u16 topRight, u16 bottomLeft, u16 bottomRight)
{
    map[offset] = topLeft;
    map[offset + 1] = topRight;
    map[offset + 32] = bottomLeft;
    map[offset + 33] = bottomRight;
}

static void WriteTiles(u16 *map, u16 offset, const u16 *tiles)
{
    WriteCells(map, offset, tiles[0], tiles[1], tiles[2], tiles[3]);
}

// Spreads the eight entries over two of the three layers and overwrites the third, so nothing of
// the cell's earlier metatile stays behind. The highest offset accepted is 2014, whose last write
// lands on entry 2047. An unknown layer type changes no entries but still schedules the copies.
void DrawMetatile(u8 layerType, const u16 *tiles, u16 offset)
{
    u16 *layer1 = gBGTilemapBuffers2;
    u16 *layer2 = gBGTilemapBuffers1;
    u16 *layer3 = gBGTilemapBuffers3;
    // A cell's four entries stay inside the map (ring cells start on even
    // columns and rows).
    if (layer1 == nullptr || layer2 == nullptr || layer3 == nullptr || offset > RING_ENTRIES - 34)
        return;
    switch (layerType)
    {
    case METATILE_LAYER_TYPE_NORMAL:
        WriteCells(layer3, offset, BLANK_LAYER3_ENTRY, BLANK_LAYER3_ENTRY, BLANK_LAYER3_ENTRY, BLANK_LAYER3_ENTRY);
        WriteTiles(layer2, offset, tiles);
        WriteTiles(layer1, offset, tiles + 4);
        break;
    case METATILE_LAYER_TYPE_COVERED:
        WriteTiles(layer3, offset, tiles);
        WriteTiles(layer2, offset, tiles + 4);
        WriteCells(layer1, offset, 0, 0, 0, 0);
        break;
    case METATILE_LAYER_TYPE_SPLIT:
        WriteTiles(layer3, offset, tiles);
        WriteCells(layer2, offset, 0, 0, 0, 0);
        WriteTiles(layer1, offset, tiles + 4);
        break;
    default:
        break;
    }
    ScheduleBgCopyTilemapToVram(1);
    ScheduleBgCopyTilemapToVram(2);
    ScheduleBgCopyTilemapToVram(3);
}

// The 8 tile entries of a metatile of the tileset, or null when the tileset
// or its metatile lies outside the data.
static bool8 MetatileTiles(PcAddr tilesetAddr, u32 index, u16 *tiles)
{
    const Tileset *tileset = PcTilesetAt(tilesetAddr);
    if (tileset == nullptr)
        return FALSE;
    // A metatile is eight 16-bit entries, 16 bytes, so index 3 starts at byte 48. The range check
    // covers all 16 bytes before they are copied.
    const void *entries = PcPtrAtChecked(tileset->metatiles + index * 16, 16);
    if (entries == nullptr)
        return FALSE;
    std::memcpy(tiles, entries, 16);
    return TRUE;
}

// Ids below NUM_METATILES_IN_PRIMARY index the primary tileset, and higher ones index the
// secondary tileset after that count is subtracted. An id above NUM_METATILES_TOTAL falls back to
// metatile 0 of the primary tileset.
void DrawMetatileAt(const MapLayout *mapLayout, u16 offset, s32 x, s32 y)
{
    if (mapLayout == nullptr)
        return;
    u8 layerType;
    u16 metatileId = PcFieldViewMetatileIdAt(x, y, &layerType);
    u16 tiles[8];
    bool8 found;
    if (metatileId > NUM_METATILES_TOTAL)
        found = MetatileTiles(mapLayout->primaryTileset, 0, tiles);
    else if (metatileId < NUM_METATILES_IN_PRIMARY)
        found = MetatileTiles(mapLayout->primaryTileset, metatileId, tiles);
    else
        found = MetatileTiles(mapLayout->secondaryTileset, metatileId - NUM_METATILES_IN_PRIMARY, tiles);
    // A metatile missing from the data is drawn empty.
    if (!found)
        std::memset(tiles, 0, sizeof(tiles));
    DrawMetatile(layerType, tiles, offset);
}

// Each cell is two tiles wide and high, hence the doubling. RingOffset wraps the result: with a
// tile offset of 62, column 1 gives 64 and lands on ring column 0, while column -8 at offset 0
// lands on ring column 48.
static u16 RingCellOffset(const FieldCameraOffset *cameraOffset, s32 column, s32 row)
{
    return RingOffset(cameraOffset->xTileOffset + 2 * column, cameraOffset->yTileOffset + 2 * row);
}

// The map cell comes from the saved position and the ring cell from the camera offset. This draws
// into the buffers without raising copyBGToVRAM, which is left to the callers.
void DrawRingRow(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout, s32 row)
{
    s32 y = gSaveBlock1Ptr->pos.y + row;
    for (s32 column = RING_VIEW_COLUMN_FIRST; column <= RING_VIEW_COLUMN_LAST; column++)
        DrawMetatileAt(mapLayout, RingCellOffset(cameraOffset, column, row), gSaveBlock1Ptr->pos.x + column, y);
}

void DrawRingColumn(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout, s32 column)
{
    s32 x = gSaveBlock1Ptr->pos.x + column;
    for (s32 row = 0; row < RING_VIEW_ROWS; row++)
        DrawMetatileAt(mapLayout, RingCellOffset(cameraOffset, column, row), x, gSaveBlock1Ptr->pos.y + row);
}

static void DrawWholeRing(const MapLayout *mapLayout)
{
    for (s32 row = 0; row < RING_VIEW_ROWS; row++)
        DrawRingRow(&sFieldCameraOffset, mapLayout, row);
    sFieldCameraOffset.copyBGToVRAM = TRUE;
}

void DrawWholeMapView(void)
{
    DrawWholeRing(GetCurrentMapLayoutChecked());
}

// The coordinates are ignored: the view is drawn around gSaveBlock1Ptr->pos, whatever the caller
// passes.
void DrawWholeMapViewInternal(s32 x, s32 y, const MapLayout *mapLayout)
{
    (void)x;
    (void)y;
    DrawWholeRing(mapLayout);
}

// The ring entry of a grid cell, -1 outside the window.
s32 MapPosToBgTilemapOffset(const FieldCameraOffset *cameraOffset, s32 x, s32 y)
{
    s32 column = x - gSaveBlock1Ptr->pos.x;
    s32 row = y - gSaveBlock1Ptr->pos.y;
    if (column < RING_VIEW_COLUMN_FIRST || column > RING_VIEW_COLUMN_LAST || row < 0 || row >= RING_VIEW_ROWS)
        return -1;
    return RingCellOffset(cameraOffset, column, row);
}

void CurrentMapDrawMetatileAt(s32 x, s32 y)
{
    s32 offset = MapPosToBgTilemapOffset(&sFieldCameraOffset, x, y);
    if (offset < 0)
        return;
    DrawMetatileAt(GetCurrentMapLayoutChecked(), (u16)offset, x, y);
    sFieldCameraOffset.copyBGToVRAM = TRUE;
}

// Draws the given entries as a covered metatile, which also clears the cell on the layer that type
// leaves empty. The map grid is not touched, so a later CurrentMapDrawMetatileAt on the same cell
// brings the map's own metatile back.
void DrawDoorMetatileAt(s32 x, s32 y, const u16 *tiles)
{
    s32 offset = MapPosToBgTilemapOffset(&sFieldCameraOffset, x, y);
    if (offset < 0 || tiles == nullptr)
        return;
    DrawMetatile(METATILE_LAYER_TYPE_COVERED, tiles, (u16)offset);
    sFieldCameraOffset.copyBGToVRAM = TRUE;
}

// --- Offsets and scroll ---

void move_tilemap_camera_to_upper_left_corner_(FieldCameraOffset *cameraOffset)
{
    cameraOffset->xPixelOffset = 0;
    cameraOffset->yPixelOffset = 0;
    cameraOffset->xTileOffset = 0;
    cameraOffset->yTileOffset = 0;
    cameraOffset->copyBGToVRAM = TRUE;
}

void move_tilemap_camera_to_upper_left_corner(void)
{
    move_tilemap_camera_to_upper_left_corner_(&sFieldCameraOffset);
}

// Negative steps arrive as large unsigned values and still wrap correctly, because the masks keep
// just the low bits: 0 plus -2 becomes 62 across and 30 down.
void tilemap_move_something(FieldCameraOffset *cameraOffset, u32 dx, u32 dy)
{
    cameraOffset->xTileOffset = (u8)((cameraOffset->xTileOffset + dx) & 63);
    cameraOffset->yTileOffset = (u8)((cameraOffset->yTileOffset + dy) & 31);
}

// The limits match the ring in pixels: 64 tiles are 512 pixels across, and 32 tiles are 256 down,
// where the cast to u8 does the wrapping.
void coords8_add(FieldCameraOffset *cameraOffset, u32 dx, u32 dy)
{
    cameraOffset->xPixelOffset = (u16)((cameraOffset->xPixelOffset + dx) & 511);
    cameraOffset->yPixelOffset = (u8)(cameraOffset->yPixelOffset + dy);
}

void FieldCameraGetPixelOffsetAtGround(s16 *h, s16 *v)
{
    *h = (s16)(u16)(sHorizontalCameraPan + sFieldCameraOffset.xPixelOffset);
    *v = (s16)(u16)(sVerticalCameraPan + sFieldCameraOffset.yPixelOffset + 8);
}

// All three map layers get the same scroll, so they move as one picture. At rest the vertical
// value is 32 + 8 = 40. The wide left edge is 16 tiles behind the tile offset: offset 20 gives 32
// pixels, and offset 0 wraps to tile 48, or 384 pixels.
void FieldUpdateBgTilemapScroll(void)
{
    s16 h, v;
    FieldCameraGetPixelOffsetAtGround(&h, &v);
    SetGpuReg(REG_OFFSET_BG1HOFS, (u16)h);
    SetGpuReg(REG_OFFSET_BG1VOFS, (u16)v);
    SetGpuReg(REG_OFFSET_BG2HOFS, (u16)h);
    SetGpuReg(REG_OFFSET_BG2VOFS, (u16)v);
    SetGpuReg(REG_OFFSET_BG3HOFS, (u16)h);
    SetGpuReg(REG_OFFSET_BG3VOFS, (u16)v);
    // The widened layers show the ring from view column -8, whose first
    // pixel is the ring's seam; the tile maps copied in this vertical blank
    // hold the ring at these offsets.
    gPcBgWideLeft = (u16)((((sFieldCameraOffset.xTileOffset - 16) & 63) * 8));
}

// --- Camera update ---

static s32 Sign(s32 value)
{
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Takes the progress before the speed is added and reports a step when a cell is first entered,
// not when it is completed. With speed 4 the step comes at progress 0, and 4, 8 and 12 give none.
// Turning back at progress 4 with speed -4 returns -1, which undoes the step already taken.
static s32 StepOf(s32 speed, s32 progress)
{
    if (progress == 0 && speed != 0)
        return Sign(speed);
    if (progress != 0 && progress == -speed)
        return Sign(speed);
    return 0;
}

// Used when the camera moves down (positive dy), so despite the name it fills row 14, near the
// bottom of the view.
void RedrawMapSliceNorth(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout)
{
    DrawRingRow(cameraOffset, mapLayout, 14);
}

void RedrawMapSliceSouth(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout)
{
    DrawRingRow(cameraOffset, mapLayout, 0);
}

void RedrawMapSliceEast(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout)
{
    DrawRingColumn(cameraOffset, mapLayout, RING_VIEW_COLUMN_FIRST);
}

// Used for positive dx, so it fills columns on the right of the view. Its counterpart
// RedrawMapSliceEast serves negative dx and fills the leftmost one.
void RedrawMapSliceWest(const FieldCameraOffset *cameraOffset, const MapLayout *mapLayout)
{
    DrawRingColumn(cameraOffset, mapLayout, 22);
    DrawRingColumn(cameraOffset, mapLayout, 23);
}

void RedrawMapSlicesForCameraUpdate(FieldCameraOffset *cameraOffset, s32 dx2, s32 dy2)
{
    const MapLayout *mapLayout = GetCurrentMapLayoutChecked();
    if (dx2 > 0)
        RedrawMapSliceWest(cameraOffset, mapLayout);
    if (dx2 < 0)
        RedrawMapSliceEast(cameraOffset, mapLayout);
    if (dy2 > 0)
        RedrawMapSliceNorth(cameraOffset, mapLayout);
    if (dy2 < 0)
        RedrawMapSliceSouth(cameraOffset, mapLayout);
    cameraOffset->copyBGToVRAM = TRUE;
}

// With refreshObjects FALSE the map scrolls, but the object events and the sprite offset totals
// stay as they were.
static void DoCameraUpdate(bool8 refreshObjects)
{
    if (gFieldCamera.callback != nullptr)
        gFieldCamera.callback(&gFieldCamera);
    s32 sx = gFieldCamera.movementSpeedX;
    s32 sy = gFieldCamera.movementSpeedY;
    // The steps must be worked out before the progress is advanced below, since StepOf judges the
    // old value.
    s32 dx = StepOf(sx, gFieldCamera.x);
    s32 dy = StepOf(sy, gFieldCamera.y);
    // C's remainder keeps the dividend's sign: progress stays in -15..15.
    gFieldCamera.x = (gFieldCamera.x + sx) % 16;
    gFieldCamera.y = (gFieldCamera.y + sy) % 16;
    if (dx != 0 || dy != 0)
    {
        // CameraMove and the tile offset step come before the redraw, because the slices are
        // placed from the saved position and the ring offset.
        CameraMove(dx, dy);
        if (refreshObjects)
            UpdateObjectEventsForCameraUpdate((s16)dx, (s16)dy);
        tilemap_move_something(&sFieldCameraOffset, (u32)(2 * dx), (u32)(2 * dy));
        RedrawMapSlicesForCameraUpdate(&sFieldCameraOffset, 2 * dx, 2 * dy);
    }
    // Pixels are added on each update, step or not. At speed 4, one step moves the tile offset by
    // 2 at once and the pixel offset follows over four updates, 16 pixels in all.
    coords8_add(&sFieldCameraOffset, (u32)sx, (u32)sy);
    if (refreshObjects)
    {
        gTotalCameraPixelOffsetX = (s16)(gTotalCameraPixelOffsetX - sx);
        gTotalCameraPixelOffsetY = (s16)(gTotalCameraPixelOffsetY - sy);
    }
}

void CameraUpdate(void)
{
    DoCameraUpdate(TRUE);
}

void CameraUpdateNoObjectRefresh(void)
{
    DoCameraUpdate(FALSE);
}

// Jumps by whole cells and leaves the ring's tile and pixel offsets alone, so the whole view is
// redrawn in place. The sprite totals move by 16 pixels a cell to match.
void MoveCameraAndRedrawMap(s32 dx, s32 dy)
{
    CameraMove(dx, dy);
    UpdateObjectEventsForCameraUpdate((s16)dx, (s16)dy);
    DrawWholeMapView();
    gTotalCameraPixelOffsetX = (s16)(gTotalCameraPixelOffsetX - 16 * dx);
    gTotalCameraPixelOffsetY = (s16)(gTotalCameraPixelOffsetY - 16 * dy);
}

// --- The camera object ---

void ResetCameraUpdateInfo(void)
{
    gFieldCamera = {};
    // Clearing the struct leaves sprite id 0, which is a usable index, so the no-sprite value has
    // to be set afterwards.
    gFieldCamera.spriteId = CAMERA_SPRITE_NONE;
}

void InitCameraUpdateCallback(u8 trackedSpriteId)
{
    // The earlier camera sprite is destroyed first, otherwise its id would be overwritten and its
    // slot lost.
    if (gFieldCamera.spriteId < MAX_SPRITES)
        DestroySprite(&gSprites[gFieldCamera.spriteId]);
    u8 spriteId = AddCameraObject(trackedSpriteId);
    gFieldCamera.spriteId = spriteId < MAX_SPRITES ? spriteId : CAMERA_SPRITE_NONE;
    gFieldCamera.callback = CameraUpdateCallback;
}

// Without a camera sprite the speeds keep their last values instead of dropping to zero.
void CameraUpdateCallback(CameraObject *camera)
{
    if (camera->spriteId < MAX_SPRITES)
    {
        camera->movementSpeedX = gSprites[camera->spriteId].data[2];
        camera->movementSpeedY = gSprites[camera->spriteId].data[3];
    }
}

// --- Pans ---

void SetCameraPanningCallback(void (*callback)(void))
{
    sFieldCameraPanningCallback = callback;
}

void SetCameraPanning(s16 h, s16 v)
{
    sHorizontalCameraPan = h;
    sVerticalCameraPan = (s16)(v + VERTICAL_PAN_BIAS);
}

void InstallCameraPanAheadCallback(void)
{
    sFieldCameraPanningCallback = CameraPanningCB_PanAhead;
    sBikeCameraPanFlag = 0;
    sHorizontalCameraPan = 0;
    sVerticalCameraPan = VERTICAL_PAN_BIAS;
}

// The callback runs first so that the sprite offsets use the pans it has just set. At rest the
// vertical offset is 0 - 32 - 8 = -40, the opposite of the background scroll, which keeps sprites
// fixed to the map.
void UpdateCameraPanning(void)
{
    if (sFieldCameraPanningCallback != nullptr)
        sFieldCameraPanningCallback();
    gSpriteCoordOffsetX = (s16)(gTotalCameraPixelOffsetX - sHorizontalCameraPan);
    gSpriteCoordOffsetY = (s16)(gTotalCameraPixelOffsetY - sVerticalCameraPan - 8);
}

// While gBikeCameraAheadPanback is clear, each call puts the pans back to rest. When it is set,
// they are left as they are.
void CameraPanningCB_PanAhead(void)
{
    if (!gBikeCameraAheadPanback)
        InstallCameraPanAheadCallback();
}
