// Windows and the bitmap blits and fills that draw into their pixels.
#include "gfx/window.h"

#include <cstring>

#include "gfx/bg.h"
#include "pc_addr.h"
#include "system/bios.h"
#include "system/heap.h"

// Holds a fixed pool of windows, each a tile rectangle on a background layer with its own heap
// pixel buffer. InitWindows or AddWindow fills a slot and, when needed, gives the layer a tilemap
// buffer that its windows share. Drawing calls wrap the pixel buffer in a Bitmap and pass it to
// the primitives at the end, which clip to it. Pixels and map entries change in memory first;
// CopyWindowToVram then sends them on. A slot whose bg is WINDOW_NONE is free.
Window gWindows[WINDOWS_MAX];
// One entry per layer: null for no buffer, CALLER_OWNED_TILEMAP for one the layer already had,
// otherwise a heap buffer that this code frees.
void *gWindowBgTilemapBuffers[NUM_BACKGROUNDS];
// The tile that ClearWindowTilemap writes; InitWindows resets it to 0 once all its windows are
// placed.
u8 gWindowClearTile;

// Stands in gWindowBgTilemapBuffers for a buffer the layer already had; its
// address is no heap address.
static u8 sCallerOwnedTilemap;
#define CALLER_OWNED_TILEMAP ((void *)&sCallerOwnedTilemap)

// Copied into a slot to mark it free.
static const WindowTemplate sDummyWindowTemplate = DUMMY_WIN_TEMPLATE;

#define TILE_BYTES_4BPP 32
#define TILE_BYTES_8BPP 64

static Window *GetWindow(u8 windowId)
{
    // A free slot's bg is no valid layer, so one test turns away both unused slots and, with the
    // id check, bad ids.
    if (windowId >= WINDOWS_MAX || gWindows[windowId].window.bg >= NUM_BACKGROUNDS)
        return nullptr;
    return &gWindows[windowId];
}

// The pixel buffer's size as allocated: computed in 16 bits.
static u16 PixelBufferSize(const WindowTemplate &t, u32 tileBytes)
{
    // A 32 by 32 window at 64 bytes a tile needs 65536 bytes, which becomes 0 here. Code that
    // touches the pixels therefore limits itself to PixelBufferBytes.
    return (u16)(t.width * t.height * tileBytes);
}

// What the pixel buffer holds, whatever the window's size says.
static u32 PixelBufferBytes(const Window &window)
{
    u32 bytes;
    if (HeapBytesFrom(window.tileData, &bytes))
        return bytes;
    // When the heap can't tell, the size is taken at 32 bytes a tile, whatever depth the window
    // was added with.
    return PixelBufferSize(window.window, TILE_BYTES_4BPP);
}

// --- Pool and lifetime ---

static void FreeWindowTilemap(u8 bg)
{
    void *buffer = gWindowBgTilemapBuffers[bg];
    if (buffer != nullptr && buffer != CALLER_OWNED_TILEMAP)
    {
        // The layer forgets the buffer too, so that nothing edits it once
        // it is freed.
        if (GetBgTilemapBuffer(bg) == buffer)
            UnsetBgTilemapBuffer(bg);
        Free(buffer);
    }
    // The caller-owned mark stays, so later windows on the layer keep using the existing buffer
    // instead of allocating one.
    if (buffer != CALLER_OWNED_TILEMAP)
        gWindowBgTilemapBuffers[bg] = nullptr;
}

// Frees the layer's tilemap buffer once no window is placed on the layer.
static void FreeWindowTilemapIfUnused(u8 bg)
{
    // A window being removed must have its slot emptied before this call, or it would count as a
    // user of the layer.
    for (const Window &window : gWindows)
        if (window.window.bg == bg)
            return;
    FreeWindowTilemap(bg);
}

// The failures are kept apart because InitWindows frees everything only for NO_TILEMAP.
enum PlaceResult
{
    PLACED,
    NO_TILES,
    NO_TILEMAP,
    NO_PIXELS,
};

// Places a window in a slot: its tiles (from the allocation map when
// windows take them from there), the layer's tilemap buffer when the window
// system has none for it yet, and the pixel buffer.
static PlaceResult PlaceWindow(u8 slot, const WindowTemplate &t, u32 tileBytes)
{
    const u8 bg = t.bg;
    // Windows with 64-byte tiles keep the baseBlock of their template even when automatic
    // allocation is on.
    const bool autoAlloc = tileBytes == TILE_BYTES_4BPP && gWindowTileAutoAllocEnabled == TRUE;
    s32 firstTile = 0;
    if (autoAlloc)
    {
        firstTile = BgTileAllocOp(bg, 0, t.width * t.height, BG_TILE_FIND_FREE_SPACE);
        if (firstTile == -1)
            return NO_TILES;
    }

    if (gWindowBgTilemapBuffers[bg] == nullptr)
    {
        u16 size = GetBgAttribute(bg, BG_ATTR_MAPSIZE);
        // A layer that reports 0xFFFF has no map size; the window is still placed, without a
        // tilemap buffer.
        if (size != 0xFFFF)
        {
            void *buffer = Alloc(size);
            if (buffer == nullptr)
                return NO_TILEMAP;
            // Entries that no window writes stay 0.
            memset(buffer, 0, size);
            gWindowBgTilemapBuffers[bg] = buffer;
            SetBgTilemapBuffer(bg, buffer);
        }
    }

    u8 *pixels = (u8 *)Alloc(PixelBufferSize(t, tileBytes));
    if (pixels == nullptr)
    {
        // The new window is not in its slot yet, so a tilemap buffer allocated just for it goes,
        // while one used by other windows stays.
        FreeWindowTilemapIfUnused(bg);
        return NO_PIXELS;
    }
    gWindows[slot].tileData = pixels;
    gWindows[slot].window = t;
    if (autoAlloc)
    {
        // The tile run found above replaces the template's baseBlock.
        gWindows[slot].window.baseBlock = (u16)firstTile;
        BgTileAllocOp(bg, firstTile, t.width * t.height, BG_TILE_ALLOC);
    }
    return PLACED;
}

bool16 InitWindows(const WindowTemplate *templates)
{
    // This must run before any window is placed, since PlaceWindow allocates a tilemap buffer only
    // where the entry is null.
    for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
        gWindowBgTilemapBuffers[bg] = GetBgTilemapBuffer(bg) != nullptr ? CALLER_OWNED_TILEMAP : nullptr;
    for (Window &window : gWindows)
    {
        window.window = sDummyWindowTemplate;
        // Pixel pointers are overwritten here, not freed, so FreeAllWindowBuffers belongs before a
        // repeated InitWindows.
        window.tileData = nullptr;
    }
    // A list from game data ends with its object even when it holds no end
    // marker; one the code built ends at its marker.
    u32 count = WINDOWS_MAX;
    // An object with room for three templates stops the loop after three; a room of 0 leaves the
    // limit at WINDOWS_MAX.
    if (u32 room = PcObjectRoomOf(templates); room != 0 && room / sizeof(WindowTemplate) < count)
        count = room / sizeof(WindowTemplate);
    // List position and slot are the same, so the third template becomes window id 2.
    for (u8 i = 0; i < count && templates[i].bg != WINDOW_NONE; i++)
    {
        if (templates[i].bg >= NUM_BACKGROUNDS)
            return FALSE;
        PlaceResult result = PlaceWindow(i, templates[i], TILE_BYTES_4BPP);
        // After the other failures, the windows placed so far stay in the pool.
        if (result == NO_TILEMAP)
            FreeAllWindowBuffers();
        if (result != PLACED)
            return FALSE;
    }
    gWindowClearTile = 0;
    return TRUE;
}

static u16 AddWindowWithTiles(const WindowTemplate *t, u32 tileBytes)
{
    if (t->bg >= NUM_BACKGROUNDS)
        return WINDOW_NONE;
    // Takes the lowest free slot, so ids of removed windows are used again. A failed placement
    // ends the search, as another slot would need the same memory and tiles.
    for (u8 slot = 0; slot < WINDOWS_MAX; slot++)
        if (gWindows[slot].window.bg == WINDOW_NONE)
            return PlaceWindow(slot, *t, tileBytes) == PLACED ? slot : WINDOW_NONE;
    return WINDOW_NONE;
}

u16 AddWindow(const WindowTemplate *windowTemplate)
{
    return AddWindowWithTiles(windowTemplate, TILE_BYTES_4BPP);
}

u16 AddWindow8Bit(const WindowTemplate *windowTemplate)
{
    return AddWindowWithTiles(windowTemplate, TILE_BYTES_8BPP);
}

void RemoveWindow(u8 windowId)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr)
        return;
    // Read before the slot is reset, because the layer is still needed to free its tilemap buffer.
    u8 bg = window->window.bg;
    if (gWindowTileAutoAllocEnabled == TRUE)
        BgTileAllocOp(bg, window->window.baseBlock, window->window.width * window->window.height, BG_TILE_FREE);
    // Emptying the slot first keeps this window from counting as a user of the layer in the next
    // call.
    window->window = sDummyWindowTemplate;
    FreeWindowTilemapIfUnused(bg);
    Free(window->tileData);
    window->tileData = nullptr;
}

void FreeAllWindowBuffers(void)
{
    for (u8 bg = 0; bg < NUM_BACKGROUNDS; bg++)
        FreeWindowTilemap(bg);
    for (Window &window : gWindows)
    {
        // The slots keep their templates and still count as occupied until InitWindows resets
        // them. The null pointer is what stops later drawing calls.
        Free(window.tileData);
        window.tileData = nullptr;
    }
}

u8 GetNumActiveWindowsOnBg(u8 bgId)
{
    u8 count = 0;
    for (const Window &window : gWindows)
        if (window.window.bg == bgId)
            count++;
    return count;
}

u8 GetNumActiveWindowsOnBg8Bit(u8 bgId)
{
    // The pool does not record a window's tile depth, so both counts cover the same windows.
    return GetNumActiveWindowsOnBg(bgId);
}

// --- Tilemap and video memory ---

static void CopyWindowTiles(u8 windowId, u8 mode, u32 tileBytes)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr)
        return;
    const WindowTemplate &t = window->window;
    bool gfx = mode == COPYWIN_GFX || mode == COPYWIN_FULL;
    bool map = mode == COPYWIN_MAP || mode == COPYWIN_FULL;
    // Windows whose pixels were freed skip this step but can still have their layer's map copied.
    if (gfx && window->tileData != nullptr)
    {
        u32 size = PixelBufferSize(t, tileBytes);
        u32 bytes = PixelBufferBytes(*window);
        // The smaller size wins: a 2 by 2 window whose buffer holds 128 bytes loads 128 even when
        // the 64-byte depth asks for 256.
        LoadBgTiles(t.bg, window->tileData, (u16)(size < bytes ? size : bytes), t.baseBlock);
    }
    if (map)
        CopyBgTilemapBufferToVram(t.bg);
}

void CopyWindowToVram(u8 windowId, u8 mode)
{
    CopyWindowTiles(windowId, mode, TILE_BYTES_4BPP);
}

void CopyWindowToVram8Bit(u8 windowId, u8 mode)
{
    CopyWindowTiles(windowId, mode, TILE_BYTES_8BPP);
}

void PutWindowTilemap(u8 windowId)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr)
        return;
    const WindowTemplate &t = window->window;
    // Tiles are numbered row by row: with a base tile of 0, baseBlock 100 and width 5, the first
    // row gets 100 to 104 and the second starts at 105. Only the buffer changes, so a copy with
    // COPYWIN_MAP or COPYWIN_FULL has to follow.
    WriteSequenceToBgTilemapBuffer(t.bg, (u16)(GetBgAttribute(t.bg, BG_ATTR_BASETILE) + t.baseBlock), t.tilemapLeft,
                                   t.tilemapTop, t.width, t.height, t.paletteNum, 1);
}

void PutWindowRectTilemapOverridePalette(u8 windowId, u8 x, u8 y, u8 width, u8 height, u8 palette)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr)
        return;
    const WindowTemplate &t = window->window;
    // The rectangle's first tile: in a window 10 tiles wide, x 2 and y 3 lie 2 + 10 * 3 = 32 tiles
    // past the window's first.
    u16 rowTile = (u16)(GetBgAttribute(t.bg, BG_ATTR_BASETILE) + t.baseBlock + x + t.width * y);
    for (u8 i = 0; i < height; i++)
    {
        WriteSequenceToBgTilemapBuffer(t.bg, rowTile, (u8)(t.tilemapLeft + x), (u8)(t.tilemapTop + y + i), width, 1,
                                       palette, 1);
        // Steps by the window's width, not the rectangle's, to skip the tiles on either side. This
        // is why each row is written on its own.
        rowTile = (u16)(rowTile + t.width);
    }
}

void PutWindowRectTilemap(u8 windowId, u8 x, u8 y, u8 width, u8 height)
{
    Window *window = GetWindow(windowId);
    // The check comes before the call because the palette is read from the window here.
    if (window != nullptr)
        PutWindowRectTilemapOverridePalette(windowId, x, y, width, height, window->window.paletteNum);
}

void ClearWindowTilemap(u8 windowId)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr)
        return;
    const WindowTemplate &t = window->window;
    // Only map entries change; the window keeps its slot and pixels, so PutWindowTilemap can show
    // it again.
    FillBgTilemapBufferRect(t.bg, gWindowClearTile, t.tilemapLeft, t.tilemapTop, t.width, t.height, t.paletteNum);
}

// --- Pixels ---

bool8 GetWindowBitmap(u8 windowId, u32 tileBytes, Bitmap *bitmap)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr || window->tileData == nullptr)
        return FALSE;
    const WindowTemplate &t = window->window;
    u32 rows = t.height;
    u32 rowBytes = t.width * tileBytes;
    // Keeps drawing inside the buffer when the depth asked for needs more than it holds. A window
    // 4 wide and 8 high with 1024 bytes, opened at 64 bytes a tile, has rows of 256 bytes, so 4
    // tile rows remain. The zero test guards the division for a window of width 0.
    if (rowBytes != 0 && PixelBufferBytes(*window) / rowBytes < rows)
        rows = PixelBufferBytes(*window) / rowBytes;
    // The bitmap borrows the window's buffer, so it must not be used after the window is removed.
    bitmap->pixels = window->tileData;
    bitmap->width = (u16)(t.width * 8);
    bitmap->height = (u16)(rows * 8);
    return TRUE;
}

// Every byte of the pixels up to the window's size set to fillValue.
static void FillWindowBytes(u8 windowId, u8 fillValue, u32 tileBytes)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr || window->tileData == nullptr)
        return;
    u32 size = window->window.width * window->window.height * tileBytes;
    u32 bytes = PixelBufferBytes(*window);
    if (size > bytes)
        size = bytes & ~31u;   // whole 32-byte steps of the fill
    CpuFastFill8((u32)fillValue, window->tileData, size);
}

void FillWindowPixelBuffer(u8 windowId, u8 fillValue)
{
    // The value fills whole bytes, two pixels each, so colour 1 everywhere takes 0x11, not 1.
    FillWindowBytes(windowId, fillValue, TILE_BYTES_4BPP);
}

void FillWindowPixelBuffer8Bit(u8 windowId, u8 fillValue)
{
    FillWindowBytes(windowId, fillValue, TILE_BYTES_8BPP);
}

void FillWindowPixelRect(u8 windowId, u8 fillValue, u16 x, u16 y, u16 width, u16 height)
{
    Bitmap surface;
    // Unlike FillWindowPixelBuffer, this uses only the low four bits of fillValue, as one pixel's
    // colour.
    if (GetWindowBitmap(windowId, TILE_BYTES_4BPP, &surface))
        FillBitmapRect4Bit(&surface, x, y, width, height, fillValue);
}

void FillWindowPixelRect8Bit(u8 windowId, u8 fillValue, u16 x, u16 y, u16 width, u16 height)
{
    Bitmap surface;
    if (GetWindowBitmap(windowId, TILE_BYTES_8BPP, &surface))
        FillBitmapRect8Bit(&surface, x, y, width, height, fillValue);
}

void CopyToWindowPixelBuffer(u8 windowId, const void *src, u16 size, u16 tileOffset)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr || window->tileData == nullptr)
        return;
    u32 bytes = PixelBufferBytes(*window);
    // Offsets count 32-byte units at either depth: tileOffset 3 starts at byte 96.
    u32 offset = tileOffset * 32u;
    // Without this return, the subtraction below would wrap to a huge room.
    if (offset >= bytes)
        return;
    u32 room = bytes - offset;
    // A size of 0 marks the source as compressed; its output is then limited by the room left, not
    // by a given size.
    if (size != 0)
        CpuCopy16(src, window->tileData + offset, size < room ? size : room);
    else
        DecompressIntoBuffer(src, window->tileData + offset, room);
}

// The source bitmap of a blit and the window's pixels it lands on.
static bool GetBlitBitmaps(u8 windowId, u32 tileBytes, const u8 *pixels, u16 srcWidth, int srcHeight, Bitmap *src,
                           Bitmap *dst)
{
    *src = {(u8 *)pixels, srcWidth, (u16)srcHeight};
    return GetWindowBitmap(windowId, tileBytes, dst);
}

void BlitBitmapToWindow(u8 windowId, const u8 *pixels, u16 x, u16 y, u16 width, u16 height)
{
    // The rectangle is the entire source bitmap, taken from its top left corner.
    BlitBitmapRectToWindow(windowId, pixels, 0, 0, width, height, x, y, width, height);
}

void BlitBitmapRectToWindow(u8 windowId, const u8 *pixels, u16 srcX, u16 srcY, u16 srcWidth, int srcHeight,
                            u16 destX, u16 destY, u16 rectWidth, u16 rectHeight)
{
    // Key 0 makes colour 0 transparent: those source pixels leave the window as it was. Pass 0xFF
    // to the colour key version to copy all sixteen colours.
    BlitBitmapRectToWindowWithColorKey(windowId, pixels, srcX, srcY, srcWidth, srcHeight, destX, destY, rectWidth,
                                       rectHeight, 0);
}

void BlitBitmapRectToWindowWithColorKey(u8 windowId, const u8 *pixels, u16 srcX, u16 srcY, u16 srcWidth,
                                        int srcHeight, u16 destX, u16 destY, u16 rectWidth, u16 rectHeight,
                                        u8 colorKey)
{
    Bitmap src, dst;
    if (GetBlitBitmaps(windowId, TILE_BYTES_4BPP, pixels, srcWidth, srcHeight, &src, &dst))
        BlitBitmapRect4Bit(&src, &dst, srcX, srcY, destX, destY, rectWidth, rectHeight, colorKey);
}

void BlitBitmapRectToWindow4BitTo8Bit(u8 windowId, const u8 *pixels, u16 srcX, u16 srcY, u16 srcWidth,
                                      int srcHeight, u16 destX, u16 destY, u16 rectWidth, u16 rectHeight,
                                      u8 paletteNum)
{
    Bitmap src, dst;
    // The source has 4-bit pixels while the window is opened at 64 bytes a tile; colour 0 is
    // skipped here too.
    if (GetBlitBitmaps(windowId, TILE_BYTES_8BPP, pixels, srcWidth, srcHeight, &src, &dst))
        BlitBitmapRect4BitTo8Bit(&src, &dst, srcX, srcY, destX, destY, rectWidth, rectHeight, 0, paletteNum);
}

// One 4-byte pixel row of the buffer, counted from its start (direction 0)
// or from its end (direction 1).
static u8 *ScrollRow(u8 *pixels, u32 size, u8 direction, u32 offset)
{
    // In a buffer of 64 bytes, offset 0 with direction 1 is the last row, at byte 60.
    return pixels + (direction == 0 ? offset : size - 4 - offset);
}

void ScrollWindow(u8 windowId, u8 direction, u8 distance, u8 fillValue)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr || window->tileData == nullptr || direction > 1)
        return;
    const u32 width = window->window.width;
    u32 size = width * window->window.height * 32;
    // Rounded down to whole 32-byte tiles, since the loop below writes a full tile at each step.
    if (size > PixelBufferBytes(*window))
        size = PixelBufferBytes(*window) & ~31u;
    // Repeats the byte over a 4-byte row: 0x11 becomes 0x11111111, eight pixels of colour 1.
    const u32 fill = fillValue * 0x01010101u;
    // Row j of each tile takes the row `distance` rows further on in its
    // column; moving down is the same walk from the buffer's end.
    for (u32 tile = 0; tile < size; tile += 32)
        for (u32 j = 0; j < 8; j++)
        {
            u32 r = distance + j;
            // The upper part of r counts tiles down the column, the low three bits rows within a
            // tile. With width 2, distance 3, tile 0 and j 6, r is 9 and from is (8 * 2 + 1) * 4 =
            // 68, the second row of the tile below.
            u32 from = tile + ((r & ~7u) * width + (r & 7)) * 4;
            u32 row = fill;
            // Rows that would come from past the buffer take the fill value. The source never lies
            // before the row being written, so the walk can work in place without reading rows it
            // has already changed.
            if (from < size)
                memcpy(&row, ScrollRow(window->tileData, size, direction, from), 4);
            memcpy(ScrollRow(window->tileData, size, direction, tile + j * 4), &row, 4);
        }
}

// --- Attributes and callbacks ---

// A free slot answers its own fields: bg 0xFF, the others 0.
u32 GetWindowAttribute(u8 windowId, u8 attributeId)
{
    if (windowId >= WINDOWS_MAX)
        return 0;
    const Window *window = &gWindows[windowId];
    const WindowTemplate &t = window->window;
    switch (attributeId)
    {
    case WINDOW_BG:
        return t.bg;
    case WINDOW_TILEMAP_LEFT:
        return t.tilemapLeft;
    case WINDOW_TILEMAP_TOP:
        return t.tilemapTop;
    case WINDOW_WIDTH:
        return t.width;
    case WINDOW_HEIGHT:
        return t.height;
    case WINDOW_PALETTE_NUM:
        return t.paletteNum;
    case WINDOW_BASE_BLOCK:
        return t.baseBlock;
    case WINDOW_TILE_DATA:
        return PcAddrOf(window->tileData);
    }
    // Unknown attributes answer 0, which callers can't tell from a field that holds 0.
    return 0;
}

// FALSE means the value was stored and TRUE that it was refused. Layer, size and pixel pointer
// can't be set, as the buffers were allocated to match them. A new position or palette shows only
// after the tilemap is written again.
bool8 SetWindowAttribute(u8 windowId, u8 attributeId, u32 value)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr)
        return TRUE;
    WindowTemplate &t = window->window;
    switch (attributeId)
    {
    case WINDOW_TILEMAP_LEFT:
        t.tilemapLeft = (u8)value;
        return FALSE;
    case WINDOW_TILEMAP_TOP:
        t.tilemapTop = (u8)value;
        return FALSE;
    case WINDOW_PALETTE_NUM:
        t.paletteNum = (u8)value;
        return FALSE;
    case WINDOW_BASE_BLOCK:
        t.baseBlock = (u16)value;
        return FALSE;
    }
    return TRUE;
}

void CallWindowFunction(u8 windowId, WindowFunc func)
{
    Window *window = GetWindow(windowId);
    if (window == nullptr || func == nullptr)
        return;
    const WindowTemplate &t = window->window;
    // The callback receives the layer and placement but not the window id.
    func(t.bg, t.tilemapLeft, t.tilemapTop, t.width, t.height, t.paletteNum);
}

// --- Bitmap primitives ---

static u32 RowTiles(const Bitmap *bitmap)
{
    // This is the stride for Pixel4 and Pixel8. Window bitmaps are a multiple of 8 pixels wide, so
    // a width of 16 gives 2.
    return (u32)(bitmap->width + (bitmap->width & 7)) >> 3;
}

static u8 *Pixel4(const Bitmap *bitmap, u32 rowTiles, u32 x, u32 y)
{
    // Pixels are stored tile by tile, 4 bytes to a row. With 4 tiles a row, x 13 and y 10 give 2 +
    // 32 + 128 + 8 = byte 170, which holds pixels 12 and 13.
    return bitmap->pixels + ((x >> 1) & 3) + (x >> 3) * 32 + rowTiles * (y >> 3) * 32 + (y & 7) * 4;
}

static u8 *Pixel8(const Bitmap *bitmap, u32 rowTiles, u32 x, u32 y)
{
    // Here a row takes 8 bytes and a pixel one: with 4 tiles a row, x 13 and y 10 give 64 + 256 +
    // 16 + 5 = byte 341.
    return bitmap->pixels + (x >> 3) * 64 + rowTiles * (y >> 3) * 64 + (y & 7) * 8 + (x & 7);
}

static void SetNibble(u8 *byte, u32 x, u8 value)
{
    // Even x uses the low half of the byte, odd x the high half, and the other pixel is kept: 0x12
    // with an odd x and value 5 becomes 0x52.
    u32 shift = (x & 1) * 4;
    *byte = (u8)((*byte & (0xF0 >> shift)) | ((value & 0xF) << shift));
}

// The source pixels of the rectangle that land inside the destination,
// each handed to put(dst, dstRowTiles, x, y, nibble) unless it is the key.
template <typename Put>
static void BlitRect4Bit(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY, u16 width,
                         u16 height, u8 colorKey, Put put)
{
    // The end is in source coordinates. With a destination 64 wide, dstX 60, srcX 2 and width 8,
    // four columns fit, so xEnd is 6. A dstX past the edge puts xEnd below srcX and nothing is
    // drawn. Clipping looks only at the destination, so the rectangle must lie within the source.
    s32 xEnd = dst->width - dstX < width ? dst->width - dstX + srcX : srcX + width;
    s32 yEnd = dst->height - dstY < height ? dst->height - dstY + srcY : srcY + height;
    const u32 srcRowTiles = RowTiles(src), dstRowTiles = RowTiles(dst);
    for (s32 sy = srcY, dy = dstY; sy < yEnd; sy++, dy++)
        for (s32 sx = srcX, dx = dstX; sx < xEnd; sx++, dx++)
        {
            u8 nibble = (u8)((*Pixel4(src, srcRowTiles, sx, sy) >> ((sx & 1) * 4)) & 0xF);
            if (colorKey == 0xFF || nibble != colorKey)
                put(dst, dstRowTiles, (u32)dx, (u32)dy, nibble);
        }
}

void BlitBitmapRect4Bit(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY, u16 width,
                        u16 height, u8 colorKey)
{
    BlitRect4Bit(src, dst, srcX, srcY, dstX, dstY, width, height, colorKey,
                 [](Bitmap *d, u32 rowTiles, u32 x, u32 y, u8 nibble) { SetNibble(Pixel4(d, rowTiles, x, y), x, nibble); });
}

void BlitBitmapRect4BitWithoutColorKey(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY,
                                       u16 width, u16 height)
{
    // No 4-bit pixel equals 0xFF, so colour 0 is copied as well.
    BlitBitmapRect4Bit(src, dst, srcX, srcY, dstX, dstY, width, height, 0xFF);
}

void BlitBitmapRect4BitTo8Bit(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY, u16 width,
                              u16 height, u8 colorKey, u8 paletteOffset)
{
    // The palette goes into the high half of each written byte: paletteOffset 2 and nibble 5 store
    // 0x25.
    const u8 high = (u8)(paletteOffset << 4);
    BlitRect4Bit(src, dst, srcX, srcY, dstX, dstY, width, height, colorKey,
                 [high](Bitmap *d, u32 rowTiles, u32 x, u32 y, u8 nibble) { *Pixel8(d, rowTiles, x, y) = high | nibble; });
}

// Every pixel of the rectangle inside the surface handed to put.
template <typename Put>
static void FillRect(Bitmap *surface, u16 x, u16 y, u16 width, u16 height, Put put)
{
    // The sums are made in int, so a large width doesn't wrap at 16 bits. A start beyond the edge
    // leaves the loops empty.
    s32 xEnd = x + width < surface->width ? x + width : surface->width;
    s32 yEnd = y + height < surface->height ? y + height : surface->height;
    const u32 rowTiles = RowTiles(surface);
    for (s32 row = y; row < yEnd; row++)
        for (s32 col = x; col < xEnd; col++)
            put(rowTiles, (u32)col, (u32)row);
}

void FillBitmapRect4Bit(Bitmap *surface, u16 x, u16 y, u16 width, u16 height, u8 fillValue)
{
    FillRect(surface, x, y, width, height,
             [=](u32 rowTiles, u32 col, u32 row) { SetNibble(Pixel4(surface, rowTiles, col, row), col, fillValue); });
}

void FillBitmapRect8Bit(Bitmap *surface, u16 x, u16 y, u16 width, u16 height, u8 fillValue)
{
    // Each pixel is a full byte, so the whole fillValue is stored, palette bits included.
    FillRect(surface, x, y, width, height,
             [=](u32 rowTiles, u32 col, u32 row) { *Pixel8(surface, rowTiles, col, row) = fillValue; });
}
