// Background layers BG0-BG3: their set-up from templates, control
// attributes, visibility, scrolling and affine transforms, the loads of
// tiles and maps queued for vertical blank, the map of taken background
// tiles, and the RAM tilemap buffer of each layer with its editing.
//
// Every operation that takes a layer does nothing (or answers its failure
// value) for a layer above 3.
#pragma once
#include "vnt/types.h"

#define NUM_BACKGROUNDS 4

// Background tile units of 32 bytes in the 64 KiB of background video memory.
#define BG_TILE_UNITS 2048
#define BG_CHAR_BLOCK_SIZE 0x4000
#define BG_SCREEN_BLOCK_SIZE 0x800
#define BG_SCREEN_SIZE 0x800   // one text screen: 32 x 32 entries

// The set-up of one layer, as the template tables of the game data hold it.
struct BgTemplate
{
    u16 bg : 2;              // 0-3
    u16 charBaseIndex : 2;   // 16 KiB block of the tiles
    u16 mapBaseIndex : 5;    // 2 KiB block of the map
    u16 screenSize : 2;
    u16 paletteMode : 1;   // 0: 16 colours, 1: 256 colours
    u16 priority : 2;      // 0 in front
    u16 : 2;
    u16 baseTile : 10;   // first tile of loads, from the tile block
    u16 : 6;
};
static_assert(sizeof(BgTemplate) == 4);

// Attribute ids of SetBgAttribute and GetBgAttribute.
#define BG_ATTR_CHARBASEINDEX 1
#define BG_ATTR_MAPBASEINDEX 2
#define BG_ATTR_SCREENSIZE 3
#define BG_ATTR_PALETTEMODE 4
#define BG_ATTR_MOSAIC 5
#define BG_ATTR_WRAPAROUND 6
#define BG_ATTR_PRIORITY 7
#define BG_ATTR_MAPSIZE 8   // GetBgAttribute only
#define BG_ATTR_BGTYPE 9
#define BG_ATTR_BASETILE 10

// Layer types.
#define BG_TYPE_NORMAL 0
#define BG_TYPE_AFFINE 1
#define BG_TYPE_NONE 0xFFFF

// Scroll operations of ChangeBgX and ChangeBgY.
#define BG_COORD_SET 0
#define BG_COORD_ADD 1
#define BG_COORD_SUB 2

// Modes of AdjustBgMosaic.
#define BG_MOSAIC_SET 0
#define BG_MOSAIC_SET_H 1
#define BG_MOSAIC_INC_H 2
#define BG_MOSAIC_DEC_H 3
#define BG_MOSAIC_SET_V 4
#define BG_MOSAIC_INC_V 5
#define BG_MOSAIC_DEC_V 6

// Modes of BgTileAllocOp.
#define BG_TILE_FIND_FREE_SPACE 0
#define BG_TILE_ALLOC 1
#define BG_TILE_FREE 2

// One bit per background tile unit: unit u is bit (u & 7) of byte u / 8.
extern u8 gpu_tile_allocation_map_bg[BG_TILE_UNITS / 8];
// When TRUE, tile loads mark their tiles taken and windows take their tiles
// from the allocation map.
extern bool32 gWindowTileAutoAllocEnabled;

// --- Set-up and control ---

// All four layers unconfigured and hidden, mode 0, no widened layer, no
// tilemap buffer registered; DISPCNT's mode and layer bits cleared.
void ResetBgs(void);
void ResetBgsAndClearDma3BusyFlags(bool32 enableWindowTileAutoAlloc);
void InitBgsFromTemplates(u8 bgMode, const BgTemplate *templates, u8 numTemplates);
void InitBgFromTemplate(const BgTemplate *bgTemplate);
void Unused_ResetBgControlStruct(u8 bg);
// Sets one control attribute (ids 1-7); a value of 0xFF leaves it.
void SetBgAttribute(u8 bg, u8 attributeId, u8 value);
// Ids 1-7: 0xFF for an unconfigured layer; unknown ids: 0xFFFF.
u16 GetBgAttribute(u8 bg, u8 attributeId);
void ShowBg(u8 bg);
void HideBg(u8 bg);
// Scroll positions in 1/256 pixel; the new value, or 0xFFFFFFFF for a layer
// above 3.
u32 ChangeBgX(u8 bg, u32 value, u8 op);
u32 GetBgX(u8 bg);
u32 ChangeBgY(u8 bg, u32 value, u8 op);
u32 GetBgY(u8 bg);
void SetBgAffine(u8 bg, u32 srcCenterX, u32 srcCenterY, s16 dispCenterX, s16 dispCenterY, s16 scaleX,
                 s16 scaleY, u16 rotationAngle);
u8 AdjustBgMosaic(u8 value, u8 mode);
// The layer's type in the current mode (BG_TYPE_*).
u16 GetBgType(u8 bg);

// --- Video memory loads, carried out in the next vertical blank ---

// Both answer the DMA request slot, or 0xFFFF when the layer is not
// configured or the queue is full. destOffset counts tiles from the layer's
// base tile, or 32-byte steps of the map.
u16 LoadBgTiles(u8 bg, const void *src, u16 size, u16 destOffset);
u16 LoadBgTilemap(u8 bg, const void *src, u16 size, u16 destOffset);
// Colours from the layer's base palette + destOffset; 0xFFFF also when that
// lies beyond palette memory.
u16 Unused_LoadBgPalette(u8 bg, const void *src, u16 size, u16 destOffset);

// Records that DMA request slot `slot` holds a layer load (a tile or
// tilemap copy queued by this module); -1 and other slots outside the queue
// are ignored.
void TrackBgDma3Request(s16 slot);
// TRUE while a recorded load is still queued; a screen polls it every frame
// while it waits, and each poll that finds one pending yields to the host.
bool8 IsDma3ManagerBusyWithBgCopy(void);

// Finds (the first run of `count` free units, relative to the layer's tile
// block; -1 when none), marks or frees tile units. Marking and freeing answer
// 0, or -1 for a layer above 3 or not configured; units beyond the 2048 are
// left alone.
s32 BgTileAllocOp(u8 bg, s32 offset, s32 count, u8 mode);

// --- Tilemap buffers ---
//
// A buffer belongs to the screen that registers it. Edits never write past
// it: a buffer on the game heap ends with its block; any other ends with
// the layer's map (twice that for a widened text layer; one text screen for
// a layer not configured).

void SetBgTilemapBuffer(u8 bg, void *tilemap);
// The text-layer entry of map cell (x, y) in the layer's buffer; null for a
// cell outside the map, an entry beyond the buffer, an affine layer or a
// layer without a buffer.
u16 *GetBgTilemapEntry(u8 bg, u32 x, u32 y);
void UnsetBgTilemapBuffer(u8 bg);
void *GetBgTilemapBuffer(u8 bg);
// mode 0: LZ77 data decompressed at destOffset x 32 bytes; else `mode`
// bytes copied there.
void CopyToBgTilemapBuffer(u8 bg, const void *src, u16 mode, u16 destOffset);
// Queues the buffer's copy to the layer's map block, and for a widened text
// layer its second 2 KiB to the layer's widened map.
void CopyBgTilemapBufferToVram(u8 bg);
// Rows of 32 entries, whatever the map size.
void CopyToBgTilemapBufferRect(u8 bg, const void *src, u8 destX, u8 destY, u8 width, u8 height);
void FillBgTilemapBufferRect_Palette0(u8 bg, u16 tileNum, u8 x, u8 y, u8 width, u8 height);
// Map coordinates: x and y wrap around the map, screens in their order.
// palette1 0-15 replaces the palette, 16 keeps the entry's flips and
// palette, above 16 writes the source entry plus tileOffset.
void CopyToBgTilemapBufferRect_ChangePalette(u8 bg, const void *src, u8 destX, u8 destY, u8 rectWidth,
                                             u8 rectHeight, u8 palette);
void CopyRectToBgTilemapBufferRect(u8 bg, const void *src, u8 srcX, u8 srcY, u8 srcWidth, u8 srcHeight,
                                   u8 destX, u8 destY, u8 rectWidth, u8 rectHeight, u8 palette1,
                                   s16 tileOffset, s16 palette2);
void FillBgTilemapBufferRect(u8 bg, u16 tileNum, u8 x, u8 y, u8 width, u8 height, u8 palette);
void WriteSequenceToBgTilemapBuffer(u8 bg, u16 firstTileNum, u8 x, u8 y, u8 width, u8 height,
                                    u8 paletteSlot, s16 tileNumDelta);

// LZ77 data decompressed into a buffer of `room` bytes; what does not fit
// is left out.
void DecompressIntoBuffer(const void *src, void *dest, u32 room);
