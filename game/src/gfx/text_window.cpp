// Window frames and frame graphics: the frame tile sets and palettes, their
// loaders, the frames written around windows into a layer's tilemap buffer,
// and the standard menu palette.
#include "gfx/text_window.h"

#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/save_blocks.h"

// Loads the tiles and palettes of window frames and writes the frames into a layer's tilemap
// buffer. The loaders go by window, where WindowBg finds the layer, or by layer directly. Frame
// drawing writes only tile and palette numbers around a window's rectangle, so the graphics must
// be loaded at the base tile the drawing uses. DrawFramedWindow and ClearFramedWindow pass a frame
// function to CallWindowFunction and then deal with the window's own pixels and tilemap. During
// quest log playback the message box gets other tiles and auto-scrolling text.
PC_ASSET_DATA(u8, gMenuMessageWindow_Gfx, MESSAGE_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_DATA(u8, gSignpostWindow_Gfx, SIGNPOST_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_DATA(u8, gHelpMessageWindow_Gfx, MESSAGE_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_DATA(u8, gStdTextWindow_Gfx, FRAME_TILES *TILE_SIZE_4BPP);
PC_ASSET_DATA(u8, gQuestLogWindow_Gfx, MESSAGE_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_DATA(u16, gTextWindowPalettes, NUM_TEXT_WINDOW_PALETTES * 16);
PC_ASSET_DATA(TextWindowGraphics, gUserFrames, NUM_USER_FRAME_STYLES);
PC_ASSET_ADDRS(gUserFrames, 0, sizeof(PcAddr));   // both words of each style
PC_ASSET_DATA(u16, gStandardMenuPalette, 16);

// One palette of 16 two-byte colours.
#define PALETTE_BYTES 32
#define STD_MENU_COLORS 10
// Counted in colours: 0xE0 is the start of palette 14, and 0xF0 below that of palette 15.
#define STD_MENU_PALETTE_OFFSET 0xE0
#define DLG_PALETTE_OFFSET 0xF0
// The vertical flip bit of a tilemap entry, added to the tile number.
#define FLIP_V 0x800

static bool IsQuestLogPlayback(void)
{
    return gQuestLogState == QL_STATE_PLAYBACK;
}

const u16 *GetTextWindowPalette(u8 id)
{
    // Ids 0 to 3 select their own palette and anything higher gets the fifth, which starts at
    // colour 64.
    return &gTextWindowPalettes[(id < 4 ? id : 4) * 16];
}

const TextWindowGraphics *GetUserWindowGraphics(u8 idx)
{
    // An unknown style falls back to the first, so the result is never null.
    return &gUserFrames[idx < NUM_USER_FRAME_STYLES ? idx : 0];
}

const u16 *GetStdMenuPalette(void)
{
    return gStandardMenuPalette;
}

u16 GetStdPalColor(u8 colorNum)
{
    return colorNum < 16 ? gStandardMenuPalette[colorNum] : RGB_WHITE;
}

// --- Loaders -------------------------------------------------------------------------

// The layer of an existing window.
static bool WindowBg(u8 windowId, u8 *bg)
{
    // The range test comes first because the id then indexes gWindows. A bg of WINDOW_NONE marks a
    // slot without a window.
    if (windowId >= WINDOWS_MAX || gWindows[windowId].window.bg == WINDOW_NONE)
        return false;
    *bg = (u8)GetWindowAttribute(windowId, WINDOW_BG);
    return true;
}

// A null palette loads the tiles alone and leaves palOffset unused.
static void LoadFrameGfxOnBg(u8 bgId, const void *tiles, u16 size, u16 destOffset, const u16 *palette,
                             u8 palOffset)
{
    LoadBgTiles(bgId, tiles, size, destOffset);
    if (palette != nullptr)
        LoadPalette(palette, palOffset, PALETTE_BYTES);
}

// Does nothing for a window that does not exist, and the caller is not told.
static void LoadFrameGfx(u8 windowId, const void *tiles, u16 size, u16 destOffset, const u16 *palette,
                         u8 palOffset)
{
    u8 bg;
    if (WindowBg(windowId, &bg))
        LoadFrameGfxOnBg(bg, tiles, size, destOffset, palette, palOffset);
}

void LoadMenuMessageWindowGfx(u8 windowId, u16 destOffset, u8 palOffset)
{
    // sizeof covers the whole tile set, so MESSAGE_WINDOW_TILES tiles from destOffset on are
    // overwritten. The loaders below work alike, each with its own set and palette.
    LoadFrameGfx(windowId, gMenuMessageWindow_Gfx, sizeof(gMenuMessageWindow_Gfx), destOffset,
                 GetTextWindowPalette(0), palOffset);
}

void LoadMenuMessageWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfxOnBg(bgId, gMenuMessageWindow_Gfx, sizeof(gMenuMessageWindow_Gfx), destOffset,
                     GetTextWindowPalette(0), palOffset);
}

void LoadSignpostWindowGfx(u8 windowId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfx(windowId, gSignpostWindow_Gfx, sizeof(gSignpostWindow_Gfx), destOffset, GetTextWindowPalette(1),
                 palOffset);
}

void LoadSignpostWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfxOnBg(bgId, gSignpostWindow_Gfx, sizeof(gSignpostWindow_Gfx), destOffset,
                     GetTextWindowPalette(1), palOffset);
}

void LoadHelpMessageWindowGfx(u8 windowId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfx(windowId, gHelpMessageWindow_Gfx, sizeof(gHelpMessageWindow_Gfx), destOffset,
                 GetTextWindowPalette(2), palOffset);
}

void LoadHelpMessageWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfxOnBg(bgId, gHelpMessageWindow_Gfx, sizeof(gHelpMessageWindow_Gfx), destOffset,
                     GetTextWindowPalette(2), palOffset);
}

void LoadStdWindowGfx(u8 windowId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfx(windowId, gStdTextWindow_Gfx, sizeof(gStdTextWindow_Gfx), destOffset, GetTextWindowPalette(3),
                 palOffset);
}

void LoadStdWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset)
{
    LoadFrameGfxOnBg(bgId, gStdTextWindow_Gfx, sizeof(gStdTextWindow_Gfx), destOffset, GetTextWindowPalette(3),
                     palOffset);
}

// Tiles only: the palette the frame is drawn with has to be loaded separately.
void LoadStdWindowTiles(u8 windowId, u16 destOffset)
{
    LoadFrameGfx(windowId, gStdTextWindow_Gfx, sizeof(gStdTextWindow_Gfx), destOffset, nullptr, 0);
}

void LoadQuestLogWindowTiles(u8 windowId, u16 destOffset)
{
    LoadFrameGfx(windowId, gQuestLogWindow_Gfx, sizeof(gQuestLogWindow_Gfx), destOffset, nullptr, 0);
}

void LoadQuestLogWindowTilesOnBg(u8 bgId, u16 destOffset)
{
    LoadFrameGfxOnBg(bgId, gQuestLogWindow_Gfx, sizeof(gQuestLogWindow_Gfx), destOffset, nullptr, 0);
}

// A style's tiles and palette, each only when its address names a place
// that holds all of it.
static void LoadUserFrameOnBg(u8 bgId, u8 frameType, u16 destOffset, u8 palOffset)
{
    const TextWindowGraphics *style = GetUserWindowGraphics(frameType);
    const void *tiles = PcPtrAtChecked(style->tiles, FRAME_TILES * TILE_SIZE_4BPP);
    const void *palette = PcPtrAtChecked(style->palette, PALETTE_BYTES);
    if (tiles != nullptr)
        LoadBgTiles(bgId, tiles, FRAME_TILES * TILE_SIZE_4BPP, destOffset);
    if (palette != nullptr)
        LoadPalette(palette, palOffset, PALETTE_BYTES);
}

// Without a save block the first frame style is used.
static u8 StoredFrameType(void)
{
    return gSaveBlock2Ptr != nullptr ? (u8)gSaveBlock2Ptr->optionsWindowFrameType : 0;
}

void LoadUserWindowGfxByFrame(u8 windowId, u8 frameType, u16 destOffset, u8 palOffset)
{
    u8 bg;
    if (WindowBg(windowId, &bg))
        LoadUserFrameOnBg(bg, frameType, destOffset, palOffset);
}

void LoadUserWindowGfxByFrameOnBg(u8 bgId, u8 frameType, u16 destOffset, u8 palOffset)
{
    LoadUserFrameOnBg(bgId, frameType, destOffset, palOffset);
}

void LoadUserWindowGfx(u8 windowId, u16 destOffset, u8 palOffset)
{
    LoadUserWindowGfxByFrame(windowId, StoredFrameType(), destOffset, palOffset);
}

// Gives the same result as LoadUserWindowGfx.
void LoadUserWindowGfx2(u8 windowId, u16 destOffset, u8 palOffset)
{
    LoadUserWindowGfxByFrame(windowId, StoredFrameType(), destOffset, palOffset);
}

void Menu_LoadStdPal(void)
{
    Menu_LoadStdPalAt(STD_MENU_PALETTE_OFFSET);
}

void Menu_LoadStdPalAt(u16 offset)
{
    // Loads 10 colours, or 20 bytes. The last six of the palette keep what they had.
    LoadPalette(GetStdMenuPalette(), offset, STD_MENU_COLORS * 2);
}

void LoadStdWindowFrameGfx(void)
{
    // Playback takes only the tiles of the quest log box, so neither the menu palette nor the
    // message box palette is loaded on this path.
    if (IsQuestLogPlayback())
    {
        gTextFlags.autoScroll = 1;
        LoadQuestLogWindowTiles(0, DLG_WINDOW_BASE_TILE);
    }
    else
    {
        Menu_LoadStdPal();
        LoadMenuMessageWindowGfx(0, DLG_WINDOW_BASE_TILE, DLG_PALETTE_OFFSET);
    }
    // Comes after Menu_LoadStdPal because both write at 0xE0: the frame style's 16 colours replace
    // the menu's 10. In the other order the first ten colours of the style would be lost.
    LoadUserWindowGfx(0, STD_WINDOW_BASE_TILE, STD_MENU_PALETTE_OFFSET);
}

// The sign's version of LoadStdWindowFrameGfx, with the same order of palettes but no quest log
// case.
void LoadSignpostWindowFrameGfx(void)
{
    Menu_LoadStdPal();
    LoadSignpostWindowGfx(0, DLG_WINDOW_BASE_TILE, DLG_PALETTE_OFFSET);
    LoadUserWindowGfx(0, STD_WINDOW_BASE_TILE, STD_MENU_PALETTE_OFFSET);
}

void LoadMessageBoxAndFrameGfx(u8 windowId, bool8 copyToVram)
{
    if (IsQuestLogPlayback())
    {
        gTextFlags.autoScroll = 1;
        LoadQuestLogWindowTiles(0, DLG_WINDOW_BASE_TILE);
    }
    else
    {
        LoadMenuMessageWindowGfx(windowId, DLG_WINDOW_BASE_TILE, DLG_PALETTE_OFFSET);
    }
    // Refers to the tiles just loaded at DLG_WINDOW_BASE_TILE, whichever branch put them there.
    DrawDialogFrameWithCustomTileAndPalette(windowId, copyToVram, DLG_WINDOW_BASE_TILE, DLG_WINDOW_PALETTE_NUM);
}

// --- Frames ----------------------------------------------------------------------------
//
// Column and row arithmetic is 8-bit, so a frame at the map's edge wraps as
// the layer's map does.

static void Cell(u8 bg, u16 tile, int x, int y, u8 palette)
{
    // The casts turn a column left of 0 into a high one: x of -1 becomes 255.
    FillBgTilemapBufferRect(bg, tile, (u8)x, (u8)y, 1, 1, palette);
}

// Draws the frame one cell outside the window: left 2 and width 10 put its sides in columns 1 and
// 12. Tile base + 4, the middle of the nine, is not used, as the inside belongs to the window. The
// paletteNum passed in is ignored in favour of the standard frame's.
void WindowFunc_DrawStandardFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum)
{
    (void)paletteNum;
    const u8 pal = STD_WINDOW_PALETTE_NUM;
    const u16 base = STD_WINDOW_BASE_TILE;
    int left = tilemapLeft, top = tilemapTop;
    Cell(bg, base + 0, left - 1, top - 1, pal);
    FillBgTilemapBufferRect(bg, base + 1, (u8)left, (u8)(top - 1), width, 1, pal);
    Cell(bg, base + 2, left + width, top - 1, pal);
    // The sides cover the window's rows only; the corners are separate cells.
    FillBgTilemapBufferRect(bg, base + 3, (u8)(left - 1), (u8)top, 1, height, pal);
    FillBgTilemapBufferRect(bg, base + 5, (u8)(left + width), (u8)top, 1, height, pal);
    Cell(bg, base + 6, left - 1, top + height, pal);
    FillBgTilemapBufferRect(bg, base + 7, (u8)left, (u8)(top + height), width, 1, pal);
    Cell(bg, base + 8, left + width, top + height, pal);
}

// One row of the message-box frame's side columns: two cells left of the
// window and two right of it.
static void DialogueSides(u8 bg, int left, int y, u8 width, u16 l2, u16 l1, u16 r1, u16 r2)
{
    // With left 2 and width 26 the four cells are columns 0, 1, 28 and 29, so a window needs two
    // free columns on each side.
    const u8 pal = DLG_WINDOW_PALETTE_NUM;
    Cell(bg, l2, left - 2, y, pal);
    Cell(bg, l1, left - 1, y, pal);
    Cell(bg, r1, left + width, y, pal);
    Cell(bg, r2, left + width + 1, y, pal);
}

// Made for a window four rows high, and height is ignored: the frame covers the rows from top - 1
// to top + 4. A window of another height would not fit between its edges.
void WindowFunc_DrawDialogueFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum)
{
    (void)height;
    (void)paletteNum;
    const u8 pal = DLG_WINDOW_PALETTE_NUM;
    const u16 b = DLG_WINDOW_BASE_TILE;
    int left = tilemapLeft, top = tilemapTop;
    // Top and bottom rows: corners, the edge over the window's width.
    for (int flip = 0; flip <= 1; flip++)
    {
        // The bottom edge is the top edge turned upside down, so one set of tiles serves both.
        // With top 15 they go to rows 14 and 19.
        u16 f = flip ? FLIP_V : 0;
        int y = flip ? top + 4 : top - 1;
        DialogueSides(bg, left, y, width, b + 0 + f, b + 1 + f, b + 3 + f, b + 4 + f);
        FillBgTilemapBufferRect(bg, b + 2 + f, (u8)left, (u8)y, width, 1, pal);
    }
    DialogueSides(bg, left, top, width, b + 5, b + 6, b + 8, b + 9);
    DialogueSides(bg, left, top + 1, width, b + 10, b + 11, b + 12, b + 13);
    // A sign's box repeats the upper rows in the lower half unswapped.
    bool signpost = IsMsgSignpost() && !IsQuestLogPlayback();
    // Going by the first tile of each row, an ordinary box has 5, 10, 10, 5 from top to bottom, a
    // mirror image. A sign's box has 5, 10, 5, 10. The lower two rows are flipped in both.
    int innerRow = signpost ? top + 3 : top + 2;
    int outerRow = signpost ? top + 2 : top + 3;
    DialogueSides(bg, left, innerRow, width, b + 10 + FLIP_V, b + 11 + FLIP_V, b + 12 + FLIP_V, b + 13 + FLIP_V);
    DialogueSides(bg, left, outerRow, width, b + 5 + FLIP_V, b + 6 + FLIP_V, b + 8 + FLIP_V, b + 9 + FLIP_V);
}

void WindowFunc_ClearStdWindowAndFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum)
{
    (void)paletteNum;
    // The window and one cell around it, which is just what the standard frame covers: a 10 by 4
    // window clears 12 by 6 cells.
    FillBgTilemapBufferRect(bg, 0, (u8)(tilemapLeft - 1), (u8)(tilemapTop - 1), (u8)(width + 2), (u8)(height + 2),
                            STD_WINDOW_PALETTE_NUM);
}

void WindowFunc_ClearDialogWindowAndFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                          u8 paletteNum)
{
    (void)paletteNum;
    // Two columns on each side but one row above and below, to match the wider sides of the
    // message box: a 26 by 4 window clears 30 by 6 cells.
    FillBgTilemapBufferRect(bg, 0, (u8)(tilemapLeft - 2), (u8)(tilemapTop - 1), (u8)(width + 4), (u8)(height + 2),
                            STD_WINDOW_PALETTE_NUM);
}

// The frame goes around the window, the pixels are filled with colour 1 and the window's own cells
// are put into the tilemap. Without copyToVram all this stays in the buffers until the caller
// copies it.
static void DrawFramedWindow(u8 windowId, bool8 copyToVram, WindowFunc frame)
{
    CallWindowFunction(windowId, frame);
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    PutWindowTilemap(windowId);
    if (copyToVram)
        CopyWindowToVram(windowId, COPYWIN_FULL);
}

static void ClearFramedWindow(u8 windowId, bool8 copyToVram, WindowFunc clear)
{
    CallWindowFunction(windowId, clear);
    // The pixels are reset as well, so old text does not come back when the window is put on the
    // layer again.
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    ClearWindowTilemap(windowId);
    if (copyToVram)
        CopyWindowToVram(windowId, COPYWIN_FULL);
}

void DrawDialogueFrame(u8 windowId, bool8 copyToVram)
{
    DrawFramedWindow(windowId, copyToVram, WindowFunc_DrawDialogueFrame);
}

void DrawStdWindowFrame(u8 windowId, bool8 copyToVram)
{
    DrawFramedWindow(windowId, copyToVram, WindowFunc_DrawStandardFrame);
}

void ClearDialogWindowAndFrame(u8 windowId, bool8 copyToVram)
{
    ClearFramedWindow(windowId, copyToVram, WindowFunc_ClearDialogWindowAndFrame);
    // Runs after the window has been cleared, so it finds the box already gone.
    if (IsQuestLogPlayback())
        CommitQuestLogWindow1();
}

void ClearStdWindowAndFrame(u8 windowId, bool8 copyToVram)
{
    ClearFramedWindow(windowId, copyToVram, WindowFunc_ClearStdWindowAndFrame);
}

// Expects the user's frame tiles at STD_WINDOW_BASE_TILE, where LoadStdWindowFrameGfx and
// LoadSignpostWindowFrameGfx put them.
void SetStdWindowBorderStyle(u8 windowId, bool8 copyToVram)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, copyToVram, STD_WINDOW_BASE_TILE, STD_WINDOW_PALETTE_NUM);
}

void EraseFieldMessageBox(bool8 copyToVram)
{
    // Layer 0 may have no tilemap buffer, and then there is nothing to erase.
    if (GetBgTilemapBuffer(0) == nullptr)
        return;
    // Clears a whole 32 by 32 map, so every window and frame in that area of layer 0 goes, not
    // just the message box.
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
    if (copyToVram)
        CopyBgTilemapBufferToVram(0);
}

// --- Borders of any window -------------------------------------------------------------

// The nine-tile frame on the rectangle (x0, y0)-(x1, y1), corners included.
static void DrawNineTileBorder(u8 bg, int x0, int y0, int x1, int y1, u16 tileNum, u8 palNum)
{
    // Lengths of the edges between the corners: x0 of 1 and x1 of 12 leave 10 cells. x1 must be
    // greater than x0 and y1 greater than y0, because a length of -1 would become 255 in 8 bits.
    u8 across = (u8)(x1 - x0 - 1), down = (u8)(y1 - y0 - 1);
    Cell(bg, tileNum + 0, x0, y0, palNum);
    FillBgTilemapBufferRect(bg, tileNum + 1, (u8)(x0 + 1), (u8)y0, across, 1, palNum);
    Cell(bg, tileNum + 2, x1, y0, palNum);
    FillBgTilemapBufferRect(bg, tileNum + 3, (u8)x0, (u8)(y0 + 1), 1, down, palNum);
    FillBgTilemapBufferRect(bg, tileNum + 5, (u8)x1, (u8)(y0 + 1), 1, down, palNum);
    Cell(bg, tileNum + 6, x0, y1, palNum);
    FillBgTilemapBufferRect(bg, tileNum + 7, (u8)(x0 + 1), (u8)y1, across, 1, palNum);
    Cell(bg, tileNum + 8, x1, y1, palNum);
}

// A window's layer and its place on it, in tilemap cells.
struct WindowRect
{
    u8 bg, left, top, width, height;
};

static bool GetWindowRect(u8 windowId, WindowRect *r)
{
    // On false the other fields stay unset, so callers use the rectangle only after true.
    if (!WindowBg(windowId, &r->bg))
        return false;
    r->left = (u8)GetWindowAttribute(windowId, WINDOW_TILEMAP_LEFT);
    r->top = (u8)GetWindowAttribute(windowId, WINDOW_TILEMAP_TOP);
    r->width = (u8)GetWindowAttribute(windowId, WINDOW_WIDTH);
    r->height = (u8)GetWindowAttribute(windowId, WINDOW_HEIGHT);
    return true;
}

// The border lies just outside the window: left 2 and width 10 give columns 1 to 12. The tiles
// must already be loaded at tileNum, and only the tilemap buffer changes, so the caller copies it
// to VRAM.
void DrawTextBorderOuter(u8 windowId, u16 tileNum, u8 palNum)
{
    WindowRect r;
    if (GetWindowRect(windowId, &r))
        DrawNineTileBorder(r.bg, r.left - 1, r.top - 1, r.left + r.width, r.top + r.height, tileNum, palNum);
}

// The border takes the window's own outermost cells, columns 2 to 11 for left 2 and width 10. It
// replaces their tilemap entries, so the window's pixels there no longer show, and
// PutWindowTilemap has to come before it.
void DrawTextBorderInner(u8 windowId, u16 tileNum, u8 palNum)
{
    WindowRect r;
    if (GetWindowRect(windowId, &r))
        DrawNineTileBorder(r.bg, r.left, r.top, r.left + r.width - 1, r.top + r.height - 1, tileNum, palNum);
}

// Removes a window together with a border from DrawTextBorderOuter by setting its cells and one
// more on each side to tile 0. The window's pixels are kept, and the buffer still has to be copied
// to VRAM.
void rbox_fill_rectangle(u8 windowId)
{
    WindowRect r;
    if (GetWindowRect(windowId, &r))
        FillBgTilemapBufferRect_Palette0(r.bg, 0, (u8)(r.left - 1), (u8)(r.top - 1), (u8)(r.width + 2),
                                         (u8)(r.height + 2));
}
