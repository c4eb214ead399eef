// Movable tilemap rectangles: a window of a source tilemap shown at a place
// of a background layer's tilemap buffer, which can slide, grow and shrink,
// restoring the area it left from a saved copy of the layer's map.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// TilemapUtil_Move modes
#define TILEMAP_MOVE_DEST_X_NARROW 0    // destX += param, width -= param
#define TILEMAP_MOVE_SRC_X_WIDEN 1      // x += param, width += param
#define TILEMAP_MOVE_DEST_Y_SHORTEN 2   // destY += param, height -= param
#define TILEMAP_MOVE_SRC_Y_GROW 3       // y -= param, height += param
#define TILEMAP_MOVE_DEST_X 4
#define TILEMAP_MOVE_DEST_Y 5

struct TilemapUtil_RectData
{
    s16 x;   // window's top-left in the source map, in tiles
    s16 y;
    u16 width;
    u16 height;
    s16 destX;   // where the window's top-left lands in the layer
    s16 destY;
};

struct TilemapUtil
{
    TilemapUtil_RectData prev;   // as last drawn
    TilemapUtil_RectData cur;    // as to be drawn next
    const void *savedTilemap;    // the layer's whole map to restore from, or null
    const void *tilemap;         // the source map
    u16 altWidth;                // the layer's map size in tiles
    u16 altHeight;
    u16 width;   // the source map's size in tiles
    u16 height;
    u16 rowSize;   // bytes per source row
    u8 tileSize;   // bytes per entry: 2 text layer, 1 affine layer
    u8 bg;
    bool8 active;
};

// Map width and height in tiles by layer type (text, affine) and screen size.
typedef u16 TilemapDimensionsRow[4][2];
PC_ASSET_EXTERN(TilemapDimensionsRow, sTilemapDimensions, 2);

extern TilemapUtil *sTilemapUtil;
extern u16 sNumTilemapUtilIds;

// Every operation ignores an id at or above the record count, which is 0
// when the records could not be allocated.
void TilemapUtil_Init(u8 numTilemapIds);
void TilemapUtil_Free(void);
void TilemapUtil_SetTilemap(u8 tilemapId, u8 bg, const void *tilemap, u16 width, u16 height);
void TilemapUtil_SetSavedMap(u8 tilemapId, const void *tilemap);
void TilemapUtil_SetPos(u8 tilemapId, u16 destX, u16 destY);
void TilemapUtil_SetRect(u8 tilemapId, u16 x, u16 y, u16 width, u16 height);
void TilemapUtil_Move(u8 tilemapId, u8 mode, s8 param);
// Restores the area last drawn (with a saved map), then draws the window.
// Both copies are clipped to their source map and to the layer's map, so
// a window sized past either never reads or writes outside them.
void TilemapUtil_Update(u8 tilemapId);
void TilemapUtil_UpdateAll(void);
