// Windows: rectangles of tiles on a background layer, each with a pixel
// buffer on the game heap, from a pool of 32 slots; and the blits and fills
// of tile-ordered 4- and 8-bit bitmaps that draw into them.
//
// A window id is a slot index. Every operation on a window does nothing
// (or answers 0, or TRUE for SetWindowAttribute) for an id that names no
// window, such as 0xFF; drawing also needs the window's pixel buffer.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

#define WINDOWS_MAX 32
#define WINDOW_NONE 0xFF

// Copy modes of CopyWindowToVram.
#define COPYWIN_NONE 0
#define COPYWIN_MAP 1
#define COPYWIN_GFX 2
#define COPYWIN_FULL 3

// Attribute ids of GetWindowAttribute and SetWindowAttribute.
#define WINDOW_BG 0
#define WINDOW_TILEMAP_LEFT 1
#define WINDOW_TILEMAP_TOP 2
#define WINDOW_WIDTH 3
#define WINDOW_HEIGHT 4
#define WINDOW_PALETTE_NUM 5
#define WINDOW_BASE_BLOCK 6
#define WINDOW_TILE_DATA 7

// The placement of a window, as the template tables of the game data hold
// it. A bg of 0xFF ends a template list and marks a free slot.
struct WindowTemplate
{
    u8 bg;
    u8 tilemapLeft;   // tiles
    u8 tilemapTop;
    u8 width;
    u8 height;
    u8 paletteNum;
    u16 baseBlock;   // first tile of the pixels, from the layer's base tile
};
static_assert(sizeof(WindowTemplate) == 8);
static_assert(offsetof(WindowTemplate, baseBlock) == 6);

#define DUMMY_WIN_TEMPLATE     \
    {                          \
        0xFF, 0, 0, 0, 0, 0, 0 \
    }

struct Window
{
    WindowTemplate window;
    u8 *tileData;   // null when the slot has no pixel buffer
};

// A tile-ordered surface: 8x8 tiles in rows of (width + (width & 7)) >> 3
// tiles; 4-bit pixels two to a byte, the left one in the low nibble.
struct Bitmap
{
    u8 *pixels;
    u16 width;
    u16 height;
};

typedef void (*WindowFunc)(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum);

extern Window gWindows[WINDOWS_MAX];
// Per layer: null, the tilemap buffer the window system allocated, or a
// marker for a buffer the layer already had (never freed here).
extern void *gWindowBgTilemapBuffers[4];
extern u8 gWindowClearTile;

// --- Pool and lifetime ---

// Resets the pool and adds the listed windows as ids 0, 1, ...; FALSE when a
// tile search or an allocation fails, or a template names a layer above 3.
// The list ends at its end marker, at WINDOWS_MAX entries, or, for a list
// from game data, at the end of its object.
bool16 InitWindows(const WindowTemplate *templates);
// The new window's id, or WINDOW_NONE.
u16 AddWindow(const WindowTemplate *windowTemplate);
u16 AddWindow8Bit(const WindowTemplate *windowTemplate);
void RemoveWindow(u8 windowId);
void FreeAllWindowBuffers(void);
u8 GetNumActiveWindowsOnBg(u8 bgId);
u8 GetNumActiveWindowsOnBg8Bit(u8 bgId);

// --- Tilemap and video memory ---

void CopyWindowToVram(u8 windowId, u8 mode);
void CopyWindowToVram8Bit(u8 windowId, u8 mode);
void PutWindowTilemap(u8 windowId);
void PutWindowRectTilemap(u8 windowId, u8 x, u8 y, u8 width, u8 height);
void PutWindowRectTilemapOverridePalette(u8 windowId, u8 x, u8 y, u8 width, u8 height, u8 palette);
void ClearWindowTilemap(u8 windowId);

// --- Pixels ---
//
// Blits into a window treat colour 0 of the source as transparent and are
// clipped to the window; the source is read as given.

void FillWindowPixelBuffer(u8 windowId, u8 fillValue);
void FillWindowPixelRect(u8 windowId, u8 fillValue, u16 x, u16 y, u16 width, u16 height);
// size 0: src is LZ77 data.
void CopyToWindowPixelBuffer(u8 windowId, const void *src, u16 size, u16 tileOffset);
void BlitBitmapToWindow(u8 windowId, const u8 *pixels, u16 x, u16 y, u16 width, u16 height);
void BlitBitmapRectToWindow(u8 windowId, const u8 *pixels, u16 srcX, u16 srcY, u16 srcWidth, int srcHeight,
                            u16 destX, u16 destY, u16 rectWidth, u16 rectHeight);
void BlitBitmapRectToWindowWithColorKey(u8 windowId, const u8 *pixels, u16 srcX, u16 srcY, u16 srcWidth,
                                        int srcHeight, u16 destX, u16 destY, u16 rectWidth, u16 rectHeight,
                                        u8 colorKey);
// Direction 0 moves the pixels up, 1 down; uncovered rows get fillValue.
void ScrollWindow(u8 windowId, u8 direction, u8 distance, u8 fillValue);
void FillWindowPixelBuffer8Bit(u8 windowId, u8 fillValue);
void FillWindowPixelRect8Bit(u8 windowId, u8 fillValue, u16 x, u16 y, u16 width, u16 height);
void BlitBitmapRectToWindow4BitTo8Bit(u8 windowId, const u8 *pixels, u16 srcX, u16 srcY, u16 srcWidth,
                                      int srcHeight, u16 destX, u16 destY, u16 rectWidth, u16 rectHeight,
                                      u8 paletteNum);

// --- Attributes and callbacks ---

// WINDOW_TILE_DATA gives the pixel buffer's 32-bit address (PcPtrAt turns it
// back into a pointer).
u32 GetWindowAttribute(u8 windowId, u8 attributeId);
// Only the left, top, palette and base block can change (answer FALSE).
bool8 SetWindowAttribute(u8 windowId, u8 attributeId, u32 value);
void CallWindowFunction(u8 windowId, WindowFunc func);

// The window's pixels as a surface of 32- (4-bit) or 64-byte (8-bit) tiles,
// as many rows of tiles as its buffer holds; FALSE when it has none.
bool8 GetWindowBitmap(u8 windowId, u32 tileBytes, Bitmap *bitmap);

// --- Bitmap primitives ---
//
// Clipped to the destination; a colorKey of 0xFF copies every pixel,
// another value leaves the source pixels of that colour out.

void BlitBitmapRect4Bit(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY, u16 width,
                        u16 height, u8 colorKey);
void BlitBitmapRect4BitWithoutColorKey(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY,
                                       u16 width, u16 height);
void FillBitmapRect4Bit(Bitmap *surface, u16 x, u16 y, u16 width, u16 height, u8 fillValue);
// Each pixel becomes nibble | paletteOffset * 16.
void BlitBitmapRect4BitTo8Bit(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY,
                              u16 width, u16 height, u8 colorKey, u8 paletteOffset);
void FillBitmapRect8Bit(Bitmap *surface, u16 x, u16 y, u16 width, u16 height, u8 fillValue);
