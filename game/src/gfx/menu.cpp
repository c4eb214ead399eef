// Menus: the shared cursor menu in list and grid shape with its input
// routines, the yes/no box, frames with a caller's tiles and palette, the
// top bar, the printing shortcuts and menu text printers, the blend fade
// task and the per-species position attributes.
#include "gfx/menu.h"

#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/gpu_regs.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

// Draws window frames, runs one shared cursor menu and prints menu text on top of the window and
// text printer layers. The frame functions hand their tile and palette to window callbacks through
// two statics. A menu init function fills sMenu and draws the arrow; an input routine then reads
// the keys in gMain, moves the cursor through sMenu and returns a position, B or nothing chosen.
// List menus, grid menus and the yes/no box share sMenu, so setting up one replaces the one before
// it. The blend fade keeps its state in its task's data, and the position lookups read one asset
// table.
PC_ASSET_DATA(u8, gText_SelectorArrow2, MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_YesNo, MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Yes, MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_No, MENU_TEXT_CAPACITY);
// One run of CRSA_CRITTER_ATTR_COUNT bytes per species, starting with species 1, so species n
// begins at (n - 1) * CRSA_CRITTER_ATTR_COUNT.
PC_ASSET_DATA(u8, sCritterPosAttributes, CRSA_SPECIES_COUNT *CRSA_CRITTER_ATTR_COUNT);

// State of the one active cursor menu. The list routines read neither optionWidth, columns nor
// rows, so a list init leaves those at whatever the last grid stored.
Menu sMenu;
// Tile and palette for the next frame draw. The window callback signature has no tile parameter,
// so DrawWithFrame stores both here just before it makes the call.
static u16 sTileNum;
static u8 sPaletteNum;
// WINDOW_NONE while no yes/no box exists; DestroyYesNoMenu tests this to know whether there is
// anything to remove.
static u8 sYesNoWindowId = WINDOW_NONE;
// WINDOW_NONE while no top bar exists, which turns the print, copy, clear and destroy functions of
// the bar into no-ops.
static u8 sTopBarWindowId = WINDOW_NONE;

// In the order SetColors reads them: background, foreground, shadow. Background 15 matches the
// PIXEL_FILL(15) that clears the bar, so glyph cells blend into it.
static const u8 sTopBarWindowTextColors[3] = {15, 1, 2};

// Measured in pixels from the window's left edge, whatever the window's width. In a bar 30 tiles
// (240 pixels) wide it leaves a margin of 4 pixels.
#define TOP_BAR_RIGHT_EDGE 236
#define DPAD_ANY (DPAD_UP | DPAD_DOWN | DPAD_LEFT | DPAD_RIGHT)
#define FLIP_V 0x800

// --- Frames ------------------------------------------------------------------------------

static void Cell(u8 bg, u16 tile, int x, int y, u8 palette)
{
    FillBgTilemapBufferRect(bg, tile, (u8)x, (u8)y, 1, 1, palette);
}

// Draws a border one tile thick just outside the window, from nine consecutive tiles laid out as a
// 3 x 3 block. base + 4, the centre, is skipped because the window's own tilemap fills the inside.
// The palette comes from sPaletteNum, not from the argument, which holds the window's own palette.
void WindowFunc_DrawStdFrameWithCustomTileAndPalette(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                                     u8 paletteNum)
{
    (void)paletteNum;
    int left = tilemapLeft, top = tilemapTop;
    u16 base = sTileNum;
    u8 pal = sPaletteNum;
    Cell(bg, base + 0, left - 1, top - 1, pal);
    FillBgTilemapBufferRect(bg, base + 1, (u8)left, (u8)(top - 1), width, 1, pal);
    Cell(bg, base + 2, left + width, top - 1, pal);
    FillBgTilemapBufferRect(bg, base + 3, (u8)(left - 1), (u8)top, 1, height, pal);
    FillBgTilemapBufferRect(bg, base + 5, (u8)(left + width), (u8)top, 1, height, pal);
    Cell(bg, base + 6, left - 1, top + height, pal);
    FillBgTilemapBufferRect(bg, base + 7, (u8)left, (u8)(top + height), width, 1, pal);
    Cell(bg, base + 8, left + width, top + height, pal);
}

// The four side cells of a message-box frame row: two left of the window,
// two right of it.
static void DialogSides(u8 bg, int left, int y, u8 width, u16 l2, u16 l1, u16 r1, u16 r2)
{
    Cell(bg, l2, left - 2, y, sPaletteNum);
    Cell(bg, l1, left - 1, y, sPaletteNum);
    Cell(bg, r1, left + width, y, sPaletteNum);
    Cell(bg, r2, left + width + 1, y, sPaletteNum);
}

// Draws a frame with two extra columns on each side. The height argument is ignored: the rows run
// from top - 1 to top + 4, which fits a window four tiles high.
void WindowFunc_DrawDialogFrameWithCustomTileAndPalette(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width,
                                                        u8 height, u8 paletteNum)
{
    (void)height;
    (void)paletteNum;
    int left = tilemapLeft, top = tilemapTop;
    u16 b = sTileNum;
    // The bottom three rows repeat the top three upside down.
    for (int flip = 0; flip <= 1; flip++)
    {
        // Bit 11 of a text background map entry flips the tile vertically. Adding it to the tile
        // number works because tile numbers stay in the low ten bits.
        u16 f = flip ? FLIP_V : 0;
        // The flipped pass runs from the bottom upwards. With top 15, the first pass draws rows
        // 14, 15 and 16, and the second draws 19, 18 and 17 with the same tiles.
        int edge = flip ? top + 4 : top - 1, outer = flip ? top + 3 : top, inner = flip ? top + 2 : top + 1;
        DialogSides(bg, left, edge, width, f + b + 0, f + b + 1, f + b + 3, f + b + 4);
        FillBgTilemapBufferRect(bg, f + b + 2, (u8)left, (u8)edge, width, 1, sPaletteNum);
        // Offset 7 is skipped here, as it belongs to the middle of the row, which the window
        // itself covers. Only the edge row above or below the window needs a fill across its
        // width.
        DialogSides(bg, left, outer, width, f + b + 5, f + b + 6, f + b + 8, f + b + 9);
        DialogSides(bg, left, inner, width, f + b + 10, f + b + 11, f + b + 12, f + b + 13);
    }
}

// Covers the window plus the one-tile border of the standard frame, hence one tile back and two
// more in each dimension. Tile 0 and palette 0 replace what was there.
void WindowFunc_ClearStdWindowAndFrameToTransparent(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                                    u8 paletteNum)
{
    (void)paletteNum;
    FillBgTilemapBufferRect(bg, 0, (u8)(tilemapLeft - 1), (u8)(tilemapTop - 1), (u8)(width + 2), (u8)(height + 2),
                            0);
}

// The message-box frame reaches two columns out on each side but one row above and below, so the
// width grows by 4 and the height by 2. For a window at column 2 and 26 wide this clears columns 0
// to 29.
void WindowFunc_ClearDialogWindowAndFrameNullPalette(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                                     u8 paletteNum)
{
    (void)paletteNum;
    FillBgTilemapBufferRect(bg, 0, (u8)(tilemapLeft - 2), (u8)(tilemapTop - 1), (u8)(width + 4), (u8)(height + 2),
                            0);
}

static void DrawWithFrame(u8 windowId, bool8 copyToVram, u16 tileNum, u8 paletteNum, WindowFunc frame)
{
    // Both statics must be set before CallWindowFunction, since the callback reads them while it
    // runs.
    sTileNum = tileNum;
    sPaletteNum = paletteNum;
    CallWindowFunction(windowId, frame);
    // Wipes the window to colour 1, the same colour the cursor code erases with. Text therefore
    // has to be printed after the frame is drawn, not before.
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    PutWindowTilemap(windowId);
    // Without the copy, the changes stay in the buffers until the caller uploads them.
    if (copyToVram == TRUE)
        CopyWindowToVram(windowId, COPYWIN_FULL);
}

// Undoes DrawWithFrame in the buffers: the border cells, the pixels and the window's own map
// cells. The window itself stays allocated, so the caller still has to remove it when done.
static void ClearToTransparent(u8 windowId, bool8 copyToVram, WindowFunc clear)
{
    CallWindowFunction(windowId, clear);
    FillWindowPixelBuffer(windowId, PIXEL_FILL(0));
    ClearWindowTilemap(windowId);
    if (copyToVram == TRUE)
        CopyWindowToVram(windowId, COPYWIN_FULL);
}

void DrawStdFrameWithCustomTileAndPalette(u8 windowId, bool8 copyToVram, u16 baseTileNum, u8 paletteNum)
{
    DrawWithFrame(windowId, copyToVram, baseTileNum, paletteNum, WindowFunc_DrawStdFrameWithCustomTileAndPalette);
}

// Uses the palette the window was created with for the frame too, so border and contents share one
// palette.
void DrawStdFrameWithCustomTile(u8 windowId, bool8 copyToVram, u16 baseTileNum)
{
    DrawStdFrameWithCustomTileAndPalette(windowId, copyToVram, baseTileNum,
                                         (u8)GetWindowAttribute(windowId, WINDOW_PALETTE_NUM));
}

void ClearStdWindowAndFrameToTransparent(u8 windowId, bool8 copyToVram)
{
    ClearToTransparent(windowId, copyToVram, WindowFunc_ClearStdWindowAndFrameToTransparent);
}

void DrawDialogFrameWithCustomTileAndPalette(u8 windowId, bool8 copyToVram, u16 tileNum, u8 paletteNum)
{
    DrawWithFrame(windowId, copyToVram, tileNum, paletteNum, WindowFunc_DrawDialogFrameWithCustomTileAndPalette);
}

void DrawDialogFrameWithCustomTile(u8 windowId, bool8 copyToVram, u16 tileNum)
{
    DrawDialogFrameWithCustomTileAndPalette(windowId, copyToVram, tileNum,
                                            (u8)GetWindowAttribute(windowId, WINDOW_PALETTE_NUM));
}

void ClearDialogWindowAndFrameToTransparent(u8 windowId, bool8 copyToVram)
{
    ClearToTransparent(windowId, copyToVram, WindowFunc_ClearDialogWindowAndFrameNullPalette);
}

// --- Top bar ---------------------------------------------------------------------------------

u8 CreateTopBarWindowLoadPalette(u8 bg, u8 width, u8 yPos, u8 palette, u16 baseTile)
{
    // The screen is 30 tiles wide, so a left column of 30 - width puts the bar against the right
    // edge; a width of 12 starts at column 18. A bg outside 0 to 3 falls back to bg 0.
    WindowTemplate t = SetWindowTemplateFields(bg < 4 ? bg : 0, (u8)(30 - width), yPos, width, 2, palette,
                                               baseTile);
    sTopBarWindowId = (u8)AddWindow(&t);
    // The offset counts colours, 16 to a palette, and the size counts bytes: 32 bytes are 16
    // colours. A palette number of 16 or more loads at 0xF0, the start of palette 15.
    LoadPalette(GetTextWindowPalette(2), palette < 16 ? (u16)(palette * 16) : 0xF0, 32);
    return sTopBarWindowId;
}

// x of a text that ends at the top bar's right edge, modulo 256.
static u8 RightAlignedX(const u8 *string)
{
    // A string 40 pixels wide starts at x 196. Wider than 236 pixels, the result wraps round
    // instead of going negative.
    return (u8)(TOP_BAR_RIGHT_EDGE - GetStringWidth(FONT_SMALL, string, 0));
}

// Replaces the whole content of the bar with one right-aligned string. The second parameter has no
// effect.
void TopBarWindowPrintString(const u8 *string, u8 ignored, bool8 copyToVram)
{
    (void)ignored;
    if (sTopBarWindowId == WINDOW_NONE)
        return;
    PutWindowTilemap(sTopBarWindowId);
    FillWindowPixelBuffer(sTopBarWindowId, PIXEL_FILL(15));
    AddTextPrinterParameterized3(sTopBarWindowId, FONT_SMALL, RightAlignedX(string), 1, sTopBarWindowTextColors, 0,
                                 string);
    if (copyToVram)
        CopyWindowToVram(sTopBarWindowId, COPYWIN_FULL);
}

// Prints string at the left, at x 4, and the optional string2 flush with the right edge. Either
// may be longer than its half of the bar; nothing here keeps them from overlapping.
void TopBarWindowPrintTwoStrings(const u8 *string, const u8 *string2, bool8 fgColorChooser, u8 ignored,
                                 bool8 copyToVram)
{
    (void)ignored;
    if (sTopBarWindowId == WINDOW_NONE)
        return;
    // The flag changes the first entry, which SetColors takes as the background, not the
    // foreground: nonzero gives index 0, zero gives 15 like the bar's fill. Foreground 1 and
    // shadow 2 stay the same.
    u8 color[3] = {(u8)(fgColorChooser ? 0 : 15), 1, 2};
    PutWindowTilemap(sTopBarWindowId);
    FillWindowPixelBuffer(sTopBarWindowId, PIXEL_FILL(15));
    // string2 may be null, which leaves the right side empty; string is passed on without such a
    // test.
    if (string2 != nullptr)
        AddTextPrinterParameterized3(sTopBarWindowId, FONT_SMALL, RightAlignedX(string2), 1, color, 0, string2);
    AddTextPrinterParameterized4(sTopBarWindowId, FONT_NORMAL_COPY_1, 4, 1, 0, 0, color, 0, string);
    if (copyToVram)
        CopyWindowToVram(sTopBarWindowId, COPYWIN_FULL);
}

void CopyTopBarWindowToVram(void)
{
    if (sTopBarWindowId != WINDOW_NONE)
        CopyWindowToVram(sTopBarWindowId, COPYWIN_FULL);
}

// Blanks the bar to its background colour but keeps the window, so it can be printed to again.
void ClearTopBarWindow(void)
{
    if (sTopBarWindowId == WINDOW_NONE)
        return;
    FillWindowPixelBuffer(sTopBarWindowId, PIXEL_FILL(15));
    CopyWindowToVram(sTopBarWindowId, COPYWIN_FULL);
}

void DestroyTopBarWindow(void)
{
    if (sTopBarWindowId == WINDOW_NONE)
        return;
    // The empty pixels and map must be copied while the window id is still valid, hence before
    // RemoveWindow. Resetting the id last makes a second call do nothing.
    FillWindowPixelBuffer(sTopBarWindowId, PIXEL_FILL(0));
    ClearWindowTilemap(sTopBarWindowId);
    CopyWindowToVram(sTopBarWindowId, COPYWIN_FULL);
    RemoveWindow(sTopBarWindowId);
    sTopBarWindowId = WINDOW_NONE;
}

// --- List-shaped cursor menu -----------------------------------------------------------

u8 Menu_InitCursorInternal(u8 windowId, u8 fontId, u8 left, u8 top, u8 cursorHeight, u8 numChoices,
                           u8 initialCursorPos, bool8 APressMuted)
{
    sMenu.left = left;
    sMenu.top = top;
    sMenu.minCursorPos = 0;
    // The positions are stored as s8, so a menu can hold at most 128 choices.
    sMenu.maxCursorPos = (s8)(numChoices - 1);
    sMenu.windowId = windowId;
    sMenu.fontId = fontId;
    sMenu.optionHeight = cursorHeight;
    sMenu.APressMuted = APressMuted;
    // A start position past the last choice falls back to the first: with 3 choices, 2 is kept and
    // 3 becomes 0.
    sMenu.cursorPos = initialCursorPos > sMenu.maxCursorPos ? 0 : (s8)initialCursorPos;
    // A move by zero leaves the position as it is but draws the arrow for the first time. All
    // fields that give its place and font must be set by now.
    Menu_MoveCursor(0);
    return (u8)sMenu.cursorPos;
}

u8 Menu_InitCursor(u8 windowId, u8 fontId, u8 left, u8 top, u8 cursorHeight, u8 numChoices, u8 initialCursorPos)
{
    return Menu_InitCursorInternal(windowId, fontId, left, top, cursorHeight, numChoices, initialCursorPos, FALSE);
}

// Takes the row height from the cursor's height in the given font, so text printed for this menu
// needs the same line height for the arrow to line up.
u8 InitMenuDefaultCursorHeight(u8 windowId, u8 fontId, u8 left, u8 top, u8 numChoices, u8 initialCursorPos)
{
    return Menu_InitCursor(windowId, fontId, left, top, GetMenuCursorDimensionByFont(fontId, 1), numChoices,
                           initialCursorPos);
}

// Erases the cursor cell at (x0, y0) and prints the arrow at (x1, y1).
static void RedrawCursorCell(int x0, int y0, int x1, int y1)
{
    u8 width = GetMenuCursorDimensionByFont(sMenu.fontId, 0);
    u8 height = GetMenuCursorDimensionByFont(sMenu.fontId, 1);
    // Erase first, then print: when both positions are the same, as on the first draw, the other
    // order would wipe the new arrow. Fill colour 1 matches the window background set by
    // DrawWithFrame.
    FillWindowPixelRect(sMenu.windowId, PIXEL_FILL(1), (u16)x0, (u16)y0, width, height);
    AddTextPrinterParameterized(sMenu.windowId, sMenu.fontId, gText_SelectorArrow2, (u8)x1, (u8)y1, 0, nullptr);
}

// Turns positions into pixels; x is the same for every row. With top 1 and optionHeight 16,
// position 2 lies at y 33.
void Menu_RedrawCursor(u8 oldPos, u8 newPos)
{
    RedrawCursorCell(sMenu.left, oldPos * sMenu.optionHeight + sMenu.top, sMenu.left,
                     newPos * sMenu.optionHeight + sMenu.top);
}

// Moves the cursor with wraparound and returns the new position. Any overshoot lands exactly on
// the opposite end: with 3 choices, -1 from position 0 gives 2, and +1 or +5 from position 2 gives
// 0.
u8 Menu_MoveCursor(s8 cursorDelta)
{
    u8 oldPos = (u8)sMenu.cursorPos;
    int newPos = sMenu.cursorPos + cursorDelta;
    if (newPos < sMenu.minCursorPos)
        newPos = sMenu.maxCursorPos;
    else if (newPos > sMenu.maxCursorPos)
        newPos = sMenu.minCursorPos;
    sMenu.cursorPos = (s8)newPos;
    Menu_RedrawCursor(oldPos, (u8)newPos);
    return (u8)newPos;
}

// Stops at the first and last choice instead of wrapping. The arrow is redrawn even when the
// position stays the same, so callers compare the returned position to learn whether it moved.
u8 Menu_MoveCursorNoWrapAround(s8 cursorDelta)
{
    u8 oldPos = (u8)sMenu.cursorPos;
    int newPos = sMenu.cursorPos + cursorDelta;
    if (newPos < sMenu.minCursorPos)
        newPos = sMenu.minCursorPos;
    else if (newPos > sMenu.maxCursorPos)
        newPos = sMenu.maxCursorPos;
    sMenu.cursorPos = (s8)newPos;
    Menu_RedrawCursor(oldPos, (u8)newPos);
    return (u8)newPos;
}

u8 Menu_GetCursorPos(void)
{
    return (u8)sMenu.cursorPos;
}

// A and B of a list menu: the position (sound unless muted), -1, or
// MENU_NOTHING_CHOSEN with *handled FALSE.
static s8 ListChoice(bool *handled)
{
    *handled = true;
    // A is tested before B, so pressing both in one frame chooses. Both come from newKeys even in
    // the repeating variants, so holding a button does not choose again.
    if (gMain.newKeys & A_BUTTON)
    {
        if (!sMenu.APressMuted)
            PlaySE(SE_SELECT);
        return sMenu.cursorPos;
    }
    if (gMain.newKeys & B_BUTTON)
        return MENU_B_PRESSED;
    *handled = false;
    return MENU_NOTHING_CHOSEN;
}

// Up as -1, Down as +1, else 0; from the repeat keys only when exactly one
// direction is held.
static int ListDirection(bool repeat)
{
    if (repeat)
    {
        // Comparing the whole direction mask rejects combinations: Up with Right held yields 0,
        // not -1.
        u16 dir = gMain.newAndRepeatedKeys & DPAD_ANY;
        return dir == DPAD_UP ? -1 : dir == DPAD_DOWN ? 1
                                                      : 0;
    }
    // Here single bits are tested, so Up wins over Down, and a sideways key pressed at the same
    // time is ignored.
    if (gMain.newKeys & DPAD_UP)
        return -1;
    if (gMain.newKeys & DPAD_DOWN)
        return 1;
    return 0;
}

// Handles one frame of list input with wraparound. A choice returns before any movement, so the
// position reported for A is the one the arrow was on.
static s8 ProcessListInput(bool repeat)
{
    bool handled;
    s8 choice = ListChoice(&handled);
    if (handled)
        return choice;
    int delta = ListDirection(repeat);
    if (delta != 0)
    {
        // Plays for every direction press, even in a menu with one choice, where the cursor wraps
        // onto itself.
        PlaySE(SE_SELECT);
        Menu_MoveCursor((s8)delta);
    }
    return MENU_NOTHING_CHOSEN;
}

static s8 ProcessListInputNoWrap(bool repeat)
{
    bool handled;
    s8 choice = ListChoice(&handled);
    if (handled)
        return choice;
    int delta = ListDirection(repeat);
    if (delta != 0)
    {
        u8 oldPos = (u8)sMenu.cursorPos;
        // The sound depends on the position having changed, so pushing against either end stays
        // silent.
        if (Menu_MoveCursorNoWrapAround((s8)delta) != oldPos)
            PlaySE(SE_SELECT);
    }
    return MENU_NOTHING_CHOSEN;
}

s8 Menu_ProcessInput(void)
{
    return ProcessListInput(false);
}

s8 Menu_ProcessInputNoWrapAround(void)
{
    return ProcessListInputNoWrap(false);
}

// Same as Menu_ProcessInput, except that a held direction keeps moving the cursor through the
// repeat keys.
s8 Menu_ProcessInput_other(void)
{
    return ProcessListInput(true);
}

s8 Menu_ProcessInputNoWrapAround_other(void)
{
    return ProcessListInputNoWrap(true);
}

// --- Grid-shaped cursor menu -----------------------------------------------------------

static bool GridIsValid(void)
{
    // Zero columns or rows mark a grid that the init function refused. The cursor code divides by
    // columns, so this test has to come first.
    return sMenu.columns != 0 && sMenu.rows != 0;
}

// Sets up sMenu for a grid whose cells are numbered row by row. numChoices may be smaller than
// cols * rows, which leaves the end of the last row without choices; SetGridCursor keeps the
// cursor off those cells.
u8 MultichoiceGrid_InitCursorInternal(u8 windowId, u8 fontId, u8 left, u8 top, u8 optionWidth, u8 cursorHeight,
                                      u8 cols, u8 rows, u8 numChoices, u8 cursorPos)
{
    sMenu.left = left;
    sMenu.top = top;
    sMenu.minCursorPos = 0;
    sMenu.windowId = windowId;
    sMenu.fontId = fontId;
    sMenu.optionWidth = optionWidth;
    sMenu.optionHeight = cursorHeight;
    sMenu.APressMuted = FALSE;
    // A grid with an empty dimension or more than MENU_GRID_CELLS_MAX cells is stored as 0 x 0 at
    // position 0. Moves then return without drawing, though the A button still reports position 0.
    if (cols == 0 || rows == 0 || cols * rows > MENU_GRID_CELLS_MAX || numChoices > MENU_GRID_CELLS_MAX)
    {
        sMenu.columns = 0;
        sMenu.rows = 0;
        sMenu.maxCursorPos = 0;
        sMenu.cursorPos = 0;
        return 0;
    }
    sMenu.columns = cols;
    sMenu.rows = rows;
    sMenu.maxCursorPos = (s8)(numChoices - 1);
    // A start position past the last choice becomes 0. With numChoices 0 the position is 0 as
    // well, but the move below is refused because the maximum is -1, so no arrow appears.
    sMenu.cursorPos = cursorPos > numChoices - 1 ? 0 : (s8)cursorPos;
    MultichoiceGrid_MoveCursor(0, 0);
    return (u8)sMenu.cursorPos;
}

u8 MultichoiceGrid_InitCursor(u8 windowId, u8 fontId, u8 left, u8 top, u8 optionWidth, u8 cols, u8 rows,
                              u8 cursorPos)
{
    // Multiplied in 32 bits because the product may not fit a u8: 16 x 16 is 256, which would be
    // cut to 0. Such a count is passed on as 0xFF instead. The row height is fixed at 16 pixels.
    u32 cells = (u32)cols * rows;
    return MultichoiceGrid_InitCursorInternal(windowId, fontId, left, top, optionWidth, 16, cols, rows,
                                              cells > MENU_GRID_CELLS_MAX ? 0xFF : (u8)cells, cursorPos);
}

void MultichoiceGrid_RedrawCursor(u8 oldCursorPos, u8 newCursorPos)
{
    if (!GridIsValid())
        return;
    u8 c = sMenu.columns;
    // The remainder gives the column and the quotient the row. With 3 columns, cells 40 wide and
    // 16 high and left and top 0, position 5 is column 2, row 1, at pixel (80, 16).
    RedrawCursorCell((oldCursorPos % c) * sMenu.optionWidth + sMenu.left,
                     (oldCursorPos / c) * sMenu.optionHeight + sMenu.top,
                     (newCursorPos % c) * sMenu.optionWidth + sMenu.left,
                     (newCursorPos / c) * sMenu.optionHeight + sMenu.top);
}

// A move to a cell beyond the last choice is refused.
static u8 SetGridCursor(int oldPos, int pos)
{
    // In a 3 x 2 grid with 5 choices the last position is 4, so moving down from 2 would reach 5:
    // the cursor stays at 2 and nothing is redrawn.
    if (pos < 0 || pos > sMenu.maxCursorPos)
        return (u8)oldPos;
    sMenu.cursorPos = (s8)pos;
    MultichoiceGrid_RedrawCursor((u8)oldPos, (u8)pos);
    return (u8)pos;
}

// Moves with wraparound inside the current row or column and returns the resulting position. The
// deltas are meant to be -1, 0 or 1, since the wrap to the far side assumes a start on the edge
// cell.
u8 MultichoiceGrid_MoveCursor(s8 deltaX, s8 deltaY)
{
    int oldPos = sMenu.cursorPos;
    if (!GridIsValid())
        return (u8)oldPos;
    int c = sMenu.columns, r = sMenu.rows, pos = oldPos;
    if (deltaX != 0)
    {
        // With 3 columns, left from position 3 adds 2 and gives 5, the end of the same row; right
        // from 5 goes back to 3.
        int col = pos % c + deltaX;
        if (col < 0)
            pos += c - 1;
        else if (col < c)
            pos += deltaX;
        else
            pos = (pos / c) * c;
    }
    if (deltaY != 0)
    {
        // Works on the position the horizontal step has already changed. With 3 columns and 2
        // rows, up from 1 gives 4, and down from 4 gives 1.
        int row = pos / c + deltaY;
        if (row < 0)
            pos += c * (r - 1);
        else if (row < r)
            pos += deltaY * c;
        else
            pos -= c * (r - 1);
    }
    return SetGridCursor(oldPos, pos);
}

// Like MultichoiceGrid_MoveCursor, but a step over an edge is dropped instead of wrapped. Each
// axis is judged on its own, so one can move while the other stays.
u8 MultichoiceGrid_MoveCursorIfValid(s8 deltaX, s8 deltaY)
{
    int oldPos = sMenu.cursorPos;
    if (!GridIsValid())
        return (u8)oldPos;
    int c = sMenu.columns, r = sMenu.rows, pos = oldPos;
    if (deltaX != 0)
    {
        int col = pos % c + deltaX;
        if (col >= 0 && col < c)
            pos += deltaX;
    }
    if (deltaY != 0)
    {
        int row = pos / c + deltaY;
        if (row >= 0 && row < r)
            pos += deltaY * c;
    }
    return SetGridCursor(oldPos, pos);
}

enum GridDir
{
    GRID_NONE,
    GRID_UP,
    GRID_DOWN,
    GRID_LEFT,
    GRID_RIGHT,
};

// The direction of a grid's keys: Up, Down, Left, L, Right, R in that order;
// from the repeat keys only when exactly one direction is held.
static GridDir GridDirection(bool repeat)
{
    u16 keys = repeat ? gMain.newAndRepeatedKeys : gMain.newKeys;
    u8 lr = repeat ? GetLRKeysPressedAndHeld() : GetLRKeysPressed();
    if (repeat)
    {
        // The comparisons below need the exact mask, so a diagonal on the pad counts as no
        // direction. L and R are tested separately and still count during a diagonal.
        u16 dir = keys & DPAD_ANY;
        if (dir == DPAD_UP)
            return GRID_UP;
        if (dir == DPAD_DOWN)
            return GRID_DOWN;
        if (dir == DPAD_LEFT || lr == MENU_L_PRESSED)
            return GRID_LEFT;
        if (dir == DPAD_RIGHT || lr == MENU_R_PRESSED)
            return GRID_RIGHT;
        return GRID_NONE;
    }
    if (keys & DPAD_UP)
        return GRID_UP;
    if (keys & DPAD_DOWN)
        return GRID_DOWN;
    if ((keys & DPAD_LEFT) || lr == MENU_L_PRESSED)
        return GRID_LEFT;
    if ((keys & DPAD_RIGHT) || lr == MENU_R_PRESSED)
        return GRID_RIGHT;
    return GRID_NONE;
}

// Handles one frame of grid input. onlyIfValid selects the move that stops at edges, with sound
// only when the cursor moved; otherwise the move wraps and the sound plays for every direction.
// APressMuted is not consulted, so A makes a sound in every grid.
static s8 ProcessGridInput(bool repeat, bool onlyIfValid)
{
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        return sMenu.cursorPos;
    }
    if (gMain.newKeys & B_BUTTON)
        return MENU_B_PRESSED;
    s8 dx = 0, dy = 0;
    switch (GridDirection(repeat))
    {
    case GRID_UP:
        dy = -1;
        break;
    case GRID_DOWN:
        dy = 1;
        break;
    case GRID_LEFT:
        dx = -1;
        break;
    case GRID_RIGHT:
        dx = 1;
        break;
    case GRID_NONE:
        // Returning here keeps the sound and the redraw from happening on frames without a
        // direction.
        return MENU_NOTHING_CHOSEN;
    }
    if (onlyIfValid)
    {
        u8 oldPos = (u8)sMenu.cursorPos;
        if (MultichoiceGrid_MoveCursorIfValid(dx, dy) != oldPos)
            PlaySE(SE_SELECT);
    }
    else
    {
        // The sound comes before the move, so it is heard even if SetGridCursor then refuses the
        // target cell.
        PlaySE(SE_SELECT);
        MultichoiceGrid_MoveCursor(dx, dy);
    }
    return MENU_NOTHING_CHOSEN;
}

// Wraps at the edges and sounds on every direction press, moved or not.
// Menu_ProcessInputGridLayout is the variant that stops at the edges.
s8 Menu_ProcessGridInput_NoSoundLimit(void)
{
    return ProcessGridInput(false, false);
}

s8 Menu_ProcessInputGridLayout(void)
{
    return ProcessGridInput(false, true);
}

s8 Menu_ProcessGridInputRepeat_NoSoundLimit(void)
{
    return ProcessGridInput(true, false);
}

s8 Menu_ProcessGridInputRepeat(void)
{
    return ProcessGridInput(true, true);
}

// --- Yes/no box --------------------------------------------------------------------------

void CreateYesNoMenu(const WindowTemplate *window, u8 fontId, u8 left, u8 top, u16 baseTileNum, u8 paletteNum,
                     u8 initialCursorPos)
{
    sYesNoWindowId = (u8)AddWindow(window);
    // The frame has to come before the text because drawing it fills the window's pixels.
    DrawStdFrameWithCustomTileAndPalette(sYesNoWindowId, TRUE, baseTileNum, paletteNum);
    // Both choices are one string, shifted right by the cursor's width to leave a column free for
    // the arrow.
    AddTextPrinterParameterized5(sYesNoWindowId, fontId, gText_YesNo,
                                 (u8)(left + GetMenuCursorDimensionByFont(fontId, 0)), top, 0xFF, nullptr,
                                 GetFontAttribute(fontId, FONTATTR_LETTER_SPACING),
                                 GetFontAttribute(fontId, FONTATTR_LINE_SPACING));
    sMenu.left = left;
    sMenu.top = top;
    sMenu.minCursorPos = 0;
    sMenu.maxCursorPos = 1;
    // Any start value other than 1 puts the cursor on the first line.
    sMenu.cursorPos = initialCursorPos == 1 ? 1 : 0;
    sMenu.windowId = sYesNoWindowId;
    sMenu.fontId = fontId;
    // The two lines are advanced by the text printer, not placed one by one, so the cursor's step
    // is built from the same font height and line spacing.
    sMenu.optionHeight =
        (u8)(GetFontAttribute(fontId, FONTATTR_MAX_LETTER_HEIGHT) + GetFontAttribute(fontId, FONTATTR_LINE_SPACING));
    sMenu.APressMuted = FALSE;
    Menu_MoveCursor(0);
}

void CreateYesNoMenu2(const WindowTemplate *window, u8 fontId, u16 baseTileNum, u8 initialCursorPos)
{
    // The fourth argument becomes the frame's palette; the cursor starts on
    // the first choice.
    CreateYesNoMenu(window, fontId, 0, 0, baseTileNum, initialCursorPos, 0);
}

// Clears the box and frees its window; without a box it does nothing. sMenu still names the
// removed window afterwards, so a menu has to be set up again before further input is processed.
void DestroyYesNoMenu(void)
{
    if (sYesNoWindowId == WINDOW_NONE)
        return;
    ClearStdWindowAndFrameToTransparent(sYesNoWindowId, TRUE);
    RemoveWindow(sYesNoWindowId);
    sYesNoWindowId = WINDOW_NONE;
}

// Input for the yes/no box: any result other than MENU_NOTHING_CHOSEN, B included, also removes
// the box. The position is read before the window goes, so the caller still gets the answer.
s8 Menu_ProcessInputNoWrapClearOnChoose(void)
{
    s8 result = Menu_ProcessInputNoWrapAround();
    if (result != MENU_NOTHING_CHOSEN)
        DestroyYesNoMenu();
    return result;
}

// --- Printing -----------------------------------------------------------------------------

static TextPrinterTemplate PrinterTemplate(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 letterSpacing,
                                           u8 lineSpacing)
{
    // Value initialisation zeroes whatever the lines below do not set.
    TextPrinterTemplate t{};
    // The template holds the pointer, not a copy of the text.
    t.currentChar = str;
    t.windowId = windowId;
    t.fontId = fontId;
    t.x = x;
    t.y = y;
    // The current position starts equal to the origin, so printing begins at (x, y).
    t.currentX = x;
    t.currentY = y;
    t.letterSpacing = letterSpacing;
    t.lineSpacing = lineSpacing;
    // Colour indices are 4 bits wide, hence the masks. These are the font's default colours; the
    // callers that take a colour array replace them through SetColors.
    t.unk = GetFontAttribute(fontId, FONTATTR_UNKNOWN) & 0xF;
    t.fgColor = GetFontAttribute(fontId, FONTATTR_COLOR_FOREGROUND) & 0xF;
    t.bgColor = GetFontAttribute(fontId, FONTATTR_COLOR_BACKGROUND) & 0xF;
    t.shadowColor = GetFontAttribute(fontId, FONTATTR_COLOR_SHADOW) & 0xF;
    return t;
}

// Expects three entries in the order background, foreground, shadow. It must run after
// PrinterTemplate, which fills in the font's colours.
static void SetColors(TextPrinterTemplate *t, const u8 *color)
{
    t->bgColor = color[0] & 0xF;
    t->fgColor = color[1] & 0xF;
    t->shadowColor = color[2] & 0xF;
}

// Prints with the caller's colours and the font's own spacing. The signed speed is passed on as
// u8, so -1 becomes 0xFF, the value the menu printers here use.
u16 AddTextPrinterParameterized3(u8 windowId, u8 fontId, u8 x, u8 y, const u8 *color, s8 speed, const u8 *str)
{
    TextPrinterTemplate t = PrinterTemplate(windowId, fontId, str, x, y,
                                            GetFontAttribute(fontId, FONTATTR_LETTER_SPACING),
                                            GetFontAttribute(fontId, FONTATTR_LINE_SPACING));
    SetColors(&t, color);
    return AddTextPrinter(&t, (u8)speed, nullptr);
}

u16 AddTextPrinterParameterized4(u8 windowId, u8 fontId, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing,
                                 const u8 *color, s8 speed, const u8 *str)
{
    TextPrinterTemplate t = PrinterTemplate(windowId, fontId, str, x, y, letterSpacing, lineSpacing);
    SetColors(&t, color);
    return AddTextPrinter(&t, (u8)speed, nullptr);
}

// Keeps the font's colours but takes spacing and a completion callback from the caller.
u16 AddTextPrinterParameterized5(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 speed,
                                 TextPrinterCallback callback, u8 letterSpacing, u8 lineSpacing)
{
    TextPrinterTemplate t = PrinterTemplate(windowId, fontId, str, x, y, letterSpacing, lineSpacing);
    return AddTextPrinter(&t, speed, callback);
}

void Menu_PrintFormatIntlPlayerName(u8 windowId, const u8 *src, u16 x, u16 y)
{
    // The expanded text overwrites gStringVar4, so anything the caller kept there is lost.
    StringExpandPlaceholders(gStringVar4, src);
    // The pointer test comes first, so without a save block the name is not read and the ordinary
    // printer is used. A name of exactly five characters is printed with letter and line spacing
    // 0.
    bool fiveLetters = gSaveBlock2Ptr != nullptr && StringLength(gSaveBlock2Ptr->playerName) == 5;
    if (fiveLetters)
        AddTextPrinterParameterized5(windowId, FONT_NORMAL, gStringVar4, (u8)x, (u8)y, 0xFF, nullptr, 0, 0);
    else
        AddTextPrinterParameterized(windowId, FONT_NORMAL, gStringVar4, (u8)x, (u8)y, 0xFF, nullptr);
}

// Prints one item per line: with top 1 and lineHeight 16, item 2 is at y 33. The window's tilemap
// is not placed here, so the caller must have done that. For the arrow to match, the cursor needs
// the same top and line height.
void MultichoiceList_PrintItems(u8 windowId, u8 fontId, u8 left, u8 top, u8 lineHeight, u8 itemCount,
                                const MenuAction *strs, u8 letterSpacing, u8 lineSpacing)
{
    for (u8 i = 0; i < itemCount; i++)
        AddTextPrinterParameterized5(windowId, fontId, strs[i].text, left, (u8)(top + i * lineHeight), 0xFF,
                                     nullptr, letterSpacing, lineSpacing);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

void PrintTextArray(u8 windowId, u8 fontId, u8 left, u8 top, u8 lineHeight, u8 itemCount, const MenuAction *strs)
{
    for (u8 i = 0; i < itemCount; i++)
        AddTextPrinterParameterized(windowId, fontId, strs[i].text, left, (u8)(top + i * lineHeight), 0xFF,
                                    nullptr);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

// Starts the text at the cursor's width and y 0, which leaves room for an arrow drawn at left 0.
void PrintMenuTable(u8 windowId, u8 fontId, u8 lineHeight, u8 itemCount, const MenuAction *strs)
{
    PrintTextArray(windowId, fontId, GetMenuCursorDimensionByFont(fontId, 0), 0, lineHeight, itemCount, strs);
}

// Prints a selection of actions in the order of orderArray: with {2, 0} the first line shows
// strs[2] and the second strs[0]. The cursor position is the line number, so the caller has to
// look it up in the same array to get the action.
void AddItemMenuActionTextPrinters(u8 windowId, u8 fontId, u8 left, u8 top, u8 letterSpacing, u8 lineHeight,
                                   u8 itemCount, const MenuAction *strs, const u8 *orderArray)
{
    for (u8 i = 0; i < itemCount; i++)
    {
        TextPrinterTemplate t = PrinterTemplate(windowId, fontId, strs[orderArray[i]].text, left,
                                                (u8)(top + i * lineHeight), letterSpacing,
                                                GetFontAttribute(fontId, FONTATTR_LINE_SPACING));
        AddTextPrinter(&t, 0xFF, nullptr);
    }
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

void PrintMenuActionTextsAtTopById(u8 windowId, u8 fontId, u8 lineHeight, u8 itemCount, const MenuAction *strs,
                                   const u8 *orderArray)
{
    AddItemMenuActionTextPrinters(windowId, fontId, GetFontAttribute(fontId, FONTATTR_MAX_LETTER_WIDTH), 0,
                                  GetFontAttribute(fontId, FONTATTR_LETTER_SPACING), lineHeight, itemCount, strs,
                                  orderArray);
}

void MultichoiceGrid_PrintItems(u8 windowId, u8 fontId, u8 itemWidth, u8 itemHeight, u8 cols, u8 rows,
                                const MenuAction *strs)
{
    u8 maxWidth = GetFontAttribute(fontId, FONTATTR_MAX_LETTER_WIDTH);
    // Centres the letters vertically in a 16-pixel cell, the row height MultichoiceGrid_InitCursor
    // uses: a letter height of 12 gives an offset of 2. strs must hold rows * cols entries,
    // numbered like the cursor positions.
    int yOffset = (16 - GetFontAttribute(fontId, FONTATTR_MAX_LETTER_HEIGHT)) / 2;
    for (u8 row = 0; row < rows; row++)
        for (u8 col = 0; col < cols; col++)
            AddTextPrinterParameterized(windowId, fontId, strs[row * cols + col].text, (u8)(maxWidth + col * itemWidth),
                                        (u8)(yOffset + row * itemHeight), 0xFF, nullptr);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

// Picks each cell's text through orderArray, which needs rows * cols entries. Unlike
// MultichoiceGrid_PrintItems it adds no vertical offset, so the text starts at the top of its
// cell.
void MultichoiceGrid_PrintItemsCustomOrder(u8 windowId, u8 fontId, u8 itemWidth, u8 itemHeight, u8 cols, u8 rows,
                                           const MenuAction *strs, const u8 *orderArray)
{
    u8 maxWidth = GetFontAttribute(fontId, FONTATTR_MAX_LETTER_WIDTH);
    for (u8 row = 0; row < rows; row++)
        for (u8 col = 0; col < cols; col++)
            AddTextPrinterParameterized(windowId, fontId, strs[orderArray[row * cols + col]].text,
                                        (u8)(maxWidth + col * itemWidth), (u8)(row * itemHeight), 0xFF, nullptr);
    CopyWindowToVram(windowId, COPYWIN_GFX);
}

WindowTemplate SetWindowTemplateFields(u8 bg, u8 left, u8 top, u8 width, u8 height, u8 paletteNum, u16 baseBlock)
{
    WindowTemplate t;
    t.bg = bg;
    t.tilemapLeft = left;
    t.tilemapTop = top;
    t.width = width;
    t.height = height;
    t.paletteNum = paletteNum;
    t.baseBlock = baseBlock;
    return t;
}

// Despite the name, this also creates the window and returns the result of AddWindow, not a
// template. The caller has to remove the window later.
u16 CreateWindowTemplate(u8 bg, u8 left, u8 top, u8 width, u8 height, u8 paletteNum, u16 baseBlock)
{
    WindowTemplate t = SetWindowTemplateFields(bg, left, top, width, height, paletteNum, baseBlock);
    return AddWindow(&t);
}

// --- Blend fade ----------------------------------------------------------------------------
//
// data[0], [1]: EVA and EVB in 8.8 fixed point; [2], [3]: the end values;
// [4], [5]: the steps; [6]: the phase; [8]: steps left. All 16-bit
// arithmetic wraps, so the steps add up to the end values whatever the sign.

enum
{
    BLEND_EVA,
    BLEND_EVB,
    BLEND_EVA_END,
    BLEND_EVB_END,
    BLEND_EVA_STEP,
    BLEND_EVB_STEP,
    BLEND_PHASE,
    // Slot 7 is skipped, which is why this index is given explicitly.
    BLEND_STEPS_LEFT = 8,
};

static void WriteBlend(u16 eva, u16 evb)
{
    // The register takes EVA in its low byte and EVB in its high byte. Only whole parts are
    // written: EVA 0x0880 (8.5) and EVB 0x0700 (7) give 0x0708.
    SetGpuReg(REG_OFFSET_BLDALPHA, (u16)((evb & 0xFF00) | (eva >> 8)));
}

// Starts a fade of both blend weights in ev_step steps. The start values reach the register at
// once, even if no task could be created; in that case they simply stay there.
void StartBlendTask(u8 eva_start, u8 evb_start, u8 eva_end, u8 evb_end, u8 ev_step, u8 priority)
{
    // Zero steps count as one, which avoids a division by zero below.
    int steps = ev_step != 0 ? ev_step : 1;
    u8 taskId = CreateTask(Task_SmoothBlendLayers, priority);
    if (taskId != TASK_NONE)
    {
        s16 *data = gTasks[taskId].data;
        data[BLEND_EVA] = (s16)(u16)(eva_start << 8);
        data[BLEND_EVB] = (s16)(u16)(evb_start << 8);
        data[BLEND_EVA_END] = eva_end;
        data[BLEND_EVB_END] = evb_end;
        // The division drops the remainder: from 0 to 16 in 3 steps each step is 4096 / 3 = 1365,
        // and three of them give 4095, just short of the end. The task stores the exact end value
        // on its last step.
        data[BLEND_EVA_STEP] = (s16)(u16)(((eva_end - eva_start) << 8) / steps);
        data[BLEND_EVB_STEP] = (s16)(u16)(((evb_end - evb_start) << 8) / steps);
        data[BLEND_PHASE] = 0;
        data[BLEND_STEPS_LEFT] = (s16)steps;
    }
    WriteBlend((u16)(eva_start << 8), (u16)(evb_start << 8));
}

bool8 IsBlendTaskActive(void)
{
    return FuncIsActiveTask(Task_SmoothBlendLayers);
}

// Each step takes two runs, first EVA and then EVB, so a fade of 8 steps lasts 16 runs of the
// task.
void Task_SmoothBlendLayers(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (data[BLEND_STEPS_LEFT] > 0)
    {
        if (data[BLEND_PHASE] == 0)
        {
            data[BLEND_EVA] = (s16)(u16)((u16)data[BLEND_EVA] + (u16)data[BLEND_EVA_STEP]);
            data[BLEND_PHASE] = 1;
        }
        else
        {
            // The count drops only in the EVB half, after EVA has had its turn. On the last step
            // both weights are set to their end values, which removes the rounding error of the
            // steps.
            if (--data[BLEND_STEPS_LEFT] == 0)
            {
                data[BLEND_EVA] = (s16)(u16)(data[BLEND_EVA_END] << 8);
                data[BLEND_EVB] = (s16)(u16)(data[BLEND_EVB_END] << 8);
            }
            else
            {
                data[BLEND_EVB] = (s16)(u16)((u16)data[BLEND_EVB] + (u16)data[BLEND_EVB_STEP]);
            }
            data[BLEND_PHASE] = 0;
        }
        WriteBlend((u16)data[BLEND_EVA], (u16)data[BLEND_EVB]);
    }
    // Reached in the same run that wrote the end values, so the register already holds them when
    // the task goes away.
    if (data[BLEND_STEPS_LEFT] <= 0)
        DestroyTask(taskId);
}

// --- Position attributes -----------------------------------------------------------------

#define SPECIES_GLYPHET 201
// Letter 0 keeps species 201 itself. Letters 1 to 25 map to 252 to 276, and the last two lie apart
// at 412 and 413.
#define GLYPHET_FORM_FIRST_SPECIES 251

// The table value, or 0xFF when absent.
static u8 GetPosAttribute(u16 species, u32 personality, u8 attributeId)
{
    if (species == SPECIES_GLYPHET)
    {
        u8 letter = GetGlyphetLetterByPersonalityLoByte(personality);
        if (letter >= 1 && letter <= 25)
            species = (u16)(GLYPHET_FORM_FIRST_SPECIES + letter);
        else if (letter == 26)
            species = 412;
        else if (letter == 27)
            species = 413;
    }
    // Checked after the letter mapping, so the mapped species is bounded too. Species 0 has no
    // row, since the table starts at species 1.
    if (attributeId >= CRSA_CRITTER_ATTR_COUNT || species == 0 || species > CRSA_SPECIES_COUNT)
        return 0xFF;
    return sCritterPosAttributes[(species - 1) * CRSA_CRITTER_ATTR_COUNT + attributeId];
}

// Falls back to 32 when there is no value, the same number Menu2_GetStarSpritePosAttribute treats
// as zero offset.
u8 Menu2_GetCritterPosAttribute(u16 species, u32 personality, u8 attributeId)
{
    u8 value = GetPosAttribute(species, personality, attributeId);
    return value == 0xFF ? 32 : value;
}

s8 Menu2_GetStarSpritePosAttribute(u16 species, u32 personality, u8 attributeId)
{
    u8 value = GetPosAttribute(species, personality, attributeId);
    // Values are stored with 32 added so that a byte can hold negative offsets: 40 means 8 and 20
    // means -12. An absent value gives 0, no offset.
    return value == 0xFF ? 0 : (s8)(value - 32);
}

void UnusedBlitBitmapRect(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY, u16 width,
                          u16 height)
{
    BlitBitmapRect4BitWithoutColorKey(src, dst, srcX, srcY, dstX, dstY, width, height);
}
