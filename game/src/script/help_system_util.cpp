// The help screen's drawing and list controller: the staging buffer's
// tilemap and text surface, the panels, header, footer, bars and scroll
// arrows, text printed into the surface, the list with its scrolling cursor
// and the menu input.
#include <cstring>

#include "constants/songs.h"
#include "gfx/dma3_manager.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "script/help_system.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/sound.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

#define HELP_FONT FONT_NORMAL
#define HELP_LIST_ROW_HEIGHT (gFontInfos[HELP_FONT].maxLetterHeight + 1)
#define HELP_CURSOR_WIDTH 8
#define HELP_PAGE_STEPS 7
// Tiles of sTiles: 0 blank, 1 black bar, 2 light line, 3 dark line, 4 up
// arrow, 5 down arrow, 6 dark panel, 7 light panel, 8 cursor.
#define HS_TILE_BAR 1
#define HS_TILE_LIGHT_LINE 2
#define HS_TILE_DARK_LINE 3
#define HS_TILE_ARROW_UP 4
#define HS_TILE_ARROW_DOWN 5
#define HS_TILE_DARK_PANEL 6
#define HS_TILE_LIGHT_PANEL 7
// The screen's rows: the HELP word and the controls guide in rows 0-1, the
// header line in row 2, the main window (with the bars, the panel's edges
// and the arrows beside it) in rows 3-18, the footer line in row 19.
#define HS_MAIN_LEFT 2
#define HS_MAIN_TOP 3
#define HS_HEADER_LINE_ROW 2
#define HS_FOOTER_LINE_ROW 19
#define HS_TOOLTIP_ROW 96
// A rule over the tooltip, in the main window's pixels.
#define HS_TOOLTIP_RULE_ROW (HS_TOOLTIP_ROW - 4)
#define HS_TEXT_FG 2
#define HS_TEXT_BG 0

// Counts down one per HelpSystem_GetMenuInput call; while it is not zero that function returns -1
// and reads no keys.
u8 sDelayTimer;
// A private copy of the caller's list with maxShowed clamped. Later changes to the caller's
// structure are not seen until HelpSystem_InitListMenuController runs again.
static HelpSystemListMenu_sub sList;
// Index of the first visible item. Adding sCursorPos, the row inside the window, gives the
// selected item: 3 above and row 2 select item 5.
static u8 sItemsAbove;
static u8 sCursorPos;
static u8 sBackground = HS_TEXT_BG;
// The panel tile under the arrows' places while no arrow shows.
static u16 sPanelTile = HELP_BLANK_TILE;
// The topic label of the item level, printed again when the list scrolls.
static const u8 *sTopLeftText = gText_Help;

static u16 *Tilemap(void)
{
    return reinterpret_cast<u16 *>(gDecompressionBuffer + HELP_TILEMAP_OFFSET);
}

u8 *HelpSystemBitmap(void)
{
    return gDecompressionBuffer + HELP_BITMAP_TILE * 32;
}

static u8 *HeaderBitmap(void)
{
    return gDecompressionBuffer + HELP_HEADER_TILE * 32;
}

static Bitmap MainSurface(void)
{
    return Bitmap{HelpSystemBitmap(), HELP_BITMAP_WIDTH * 8, HELP_BITMAP_HEIGHT * 8};
}

void HS_BufferFillMapWithTile1FF(void)
{
    u16 *map = Tilemap();
    for (u32 i = 0; i < 32 * 32; i++)
        map[i] = HELP_BLANK_TILE;
}

// Fills row by row, adding increment after each cell: tile 10, width 3, height 2 and increment 1
// give 10, 11, 12, then 13, 14, 15. Cells past column or row 31 are dropped without advancing the
// tile. An increment of 0 repeats one tile.
void HS_DrawBgTilemapRect(u16 tile, u8 left, u8 top, u8 width, u8 height, u16 increment)
{
    u16 *map = Tilemap();
    for (u32 y = top; y < (u32)top + height && y < 32; y++)
        for (u32 x = left; x < (u32)left + width && x < 32; x++)
        {
            map[y * 32 + x] = tile;
            tile = (u16)(tile + increment);
        }
}

// The drawing functions change the staging buffer in memory; this queues the copy of it to VRAM,
// so it has to follow them for their result to show.
void CommitTilemap(void)
{
    RequestDma3Copy(gDecompressionBuffer, gPcVram + HELP_MAP_TILES_OFFSET, HELP_MAP_TILES_SIZE, 1);
}

static void FillMain(u16 x, u16 y, u16 w, u16 h)
{
    Bitmap surface = MainSurface();
    FillBitmapRect4Bit(&surface, x, y, w, h, sBackground);
}

// Hiding forces the increment to 0 as well, since stepping on from the blank tile would put other
// tiles into the hidden area.
static void ShowRect(u8 show, u16 tile, u8 left, u8 top, u8 width, u8 height, u16 increment)
{
    HS_DrawBgTilemapRect(show ? tile : (u16)HELP_BLANK_TILE, left, top, width, height, show ? increment : 0);
}

void HS_ShowOrHideWordHELPinTopLeft(u8 show)
{
    if (show)
    {
        // The old pixels are cleared before the word is rendered. Hiding leaves the pixels alone
        // and blanks just the map cells.
        memset(HeaderBitmap(), 0, HELP_HEADER_WIDTH * HELP_HEADER_HEIGHT * 32);
        HelpSystemRenderText(HELP_FONT, HeaderBitmap(), gText_Help, 0, 0, HELP_HEADER_WIDTH, HELP_HEADER_HEIGHT);
    }
    // The header's tiles run row by row.
    for (u8 row = 0; row < HELP_HEADER_HEIGHT; row++)
        ShowRect(show, (u16)(HELP_HEADER_TILE + row * HELP_HEADER_WIDTH), 1, row, HELP_HEADER_WIDTH, 1, 1);
}

void HS_ShowOrHideControlsGuideInTopRight(u8 show)
{
    ShowRect(show, HS_TILE_DARK_PANEL, 20, 0, 9, 2, 0);
}

// Showing and hiding both reset the background colour and wipe the whole text surface, so text and
// HS_SetMainWindowBgBrightness have to come after this call. Each map row starts HELP_BITMAP_WIDTH
// tiles after the one above, matching the surface's layout.
void HS_ShowOrHideMainWindowText(u8 show)
{
    sBackground = HS_TEXT_BG;
    FillMain(0, 0, HELP_BITMAP_WIDTH * 8, HELP_BITMAP_HEIGHT * 8);
    for (u8 row = 0; row < HELP_BITMAP_HEIGHT; row++)
        ShowRect(show, (u16)(HELP_BITMAP_TILE + row * HELP_BITMAP_WIDTH), HS_MAIN_LEFT, (u8)(HS_MAIN_TOP + row),
                 HELP_BITMAP_WIDTH, 1, 1);
}

// Stores the colour for later fills and prints; pixels already on the surface keep their old
// background until they are filled again.
void HS_SetMainWindowBgBrightness(u8 light)
{
    sBackground = light ? 1 : HS_TEXT_BG;
}

// Clears everything from pixel row 92 down, description included, then draws a one-pixel rule at
// row 92 when shown. The description starts at row 96, so printing it leaves the rule intact.
void HS_ShowOrHideToplevelTooltipWindow(u8 show)
{
    FillMain(0, HS_TOOLTIP_RULE_ROW, HELP_BITMAP_WIDTH * 8, HELP_BITMAP_HEIGHT * 8 - HS_TOOLTIP_RULE_ROW);
    if (show)
    {
        Bitmap surface = MainSurface();
        FillBitmapRect4Bit(&surface, 0, HS_TOOLTIP_RULE_ROW, HELP_BITMAP_WIDTH * 8, 1, HS_TEXT_FG);
    }
}

void HS_ShowOrHideHeaderAndFooterLines_Lighter(u8 show)
{
    ShowRect(show, HS_TILE_LIGHT_LINE, 0, HS_HEADER_LINE_ROW, 30, 1, 0);
    ShowRect(show, HS_TILE_LIGHT_LINE, 0, HS_FOOTER_LINE_ROW, 30, 1, 0);
}

void HS_ShowOrHideHeaderAndFooterLines_Darker(u8 show)
{
    ShowRect(show, HS_TILE_DARK_LINE, 0, HS_HEADER_LINE_ROW, 30, 1, 0);
    ShowRect(show, HS_TILE_DARK_LINE, 0, HS_FOOTER_LINE_ROW, 30, 1, 0);
}

void HS_ShowOrHideVerticalBlackBarsAlongSides(u8 show)
{
    ShowRect(show, HS_TILE_BAR, 0, HS_MAIN_TOP, 1, HELP_BITMAP_HEIGHT, 0);
    ShowRect(show, HS_TILE_BAR, 29, HS_MAIN_TOP, 1, HELP_BITMAP_HEIGHT, 0);
}

void HS_ShowOrHideHeaderLine_Darker_FooterStyle(u8 show)
{
    ShowRect(show, HS_TILE_DARK_LINE, 0, HS_HEADER_LINE_ROW, 30, 1, 0);
}

// Zero selects the up arrow in the first main row, any other value the down arrow in the last.
// Column 28 belongs to the panel, so hiding puts back sPanelTile; the panel should therefore be
// filled before the arrows are updated.
void HS_ShowOrHideScrollArrows(u8 which, u8 show)
{
    u8 row = which == 0 ? HS_MAIN_TOP : (u8)(HS_MAIN_TOP + HELP_BITMAP_HEIGHT - 1);
    u16 arrow = which == 0 ? HS_TILE_ARROW_UP : HS_TILE_ARROW_DOWN;
    HS_DrawBgTilemapRect(show ? arrow : sPanelTile, 28, row, 1, 1, 0);
}

// The panels fill the main window's place with its edge columns; the main
// window's text covers the middle.
static void FillPanel(u16 tile)
{
    sPanelTile = tile;
    // Columns 1 to 28 include the cells that map the text surface and the arrows, so both have to
    // be shown again after a panel fill.
    HS_DrawBgTilemapRect(tile, 1, HS_MAIN_TOP, 28, HELP_BITMAP_HEIGHT, 0);
}

void HelpSystem_FillPanel1(void)
{
    FillPanel(HS_TILE_DARK_PANEL);
}

void HelpSystem_FillPanel2(void)
{
    FillPanel(HS_TILE_LIGHT_PANEL);
}

void HelpSystem_FillPanel3(void)
{
    // The whole 30 by 20 screen goes blank, and the arrows' resting tile with it, or a hidden
    // arrow would leave a panel tile behind.
    sPanelTile = HELP_BLANK_TILE;
    HS_DrawBgTilemapRect(HELP_BLANK_TILE, 0, 0, 30, 20, 0);
}

void HelpSystem_PrintTextAt(const u8 *text, u8 x, u8 y)
{
    // The colour table is rebuilt for each print because sBackground may have changed since the
    // last one; glyph cells then match the fill around them.
    GenerateFontHalfRowLookupTable(HS_TEXT_FG, sBackground, 3);
    HelpSystemRenderText(HELP_FONT, HelpSystemBitmap(), text, x, y, HELP_BITMAP_WIDTH, HELP_BITMAP_HEIGHT);
}

void HelpSystem_PrintTextInTopLeftCorner(const u8 *text)
{
    // Keeps the pointer, not the characters, because MoveCursor prints the label again after a
    // scroll. The string must stay valid until another one replaces it.
    sTopLeftText = text;
    FillMain(0, 0, HELP_BITMAP_WIDTH * 8, 16);
    HelpSystem_PrintTextAt(text, 0, 0);
}

void HelpSystem_PrintTextRightAlign_Row52(const u8 *text)
{
    s32 width = GetStringWidth(HELP_FONT, text, 0);
    // Text wider than the surface would give a negative x, which the cast to u8 would turn into a
    // large column, so it starts at 0 instead.
    s32 x = HELP_BITMAP_WIDTH * 8 - width;
    HelpSystem_PrintTextAt(text, (u8)(x < 0 ? 0 : x), 52);
}

void HelpSystem_PrintQuestionAndAnswerPair(const u8 *question, const u8 *answer)
{
    FillMain(0, 0, HELP_BITMAP_WIDTH * 8, HELP_BITMAP_HEIGHT * 8);
    HelpSystem_PrintTextAt(question, 0, 0);
    HelpSystem_PrintTextAt(answer, 0, 20);
}

void HelpSystem_PrintTopicMouseoverDescription(const u8 *text)
{
    FillMain(0, HS_TOOLTIP_ROW, HELP_BITMAP_WIDTH * 8, HELP_BITMAP_HEIGHT * 8 - HS_TOOLTIP_ROW);
    HelpSystem_PrintTextAt(text, 0, HS_TOOLTIP_ROW);
}

// --- The list controller ---

void HelpSystem_InitListMenuController(HelpSystemListMenu_sub *sub, u8 cursorPos, u8 itemsAbove)
{
    // The copy is clamped first to the window limit and then to the item count, so 3 items with 7
    // rows asked for give 3 rows. An empty list ends with 0 rows, which the cursor functions treat
    // as nothing to do. The positions are stored as passed in.
    sList = *sub;
    if (sList.maxShowed > HELP_LIST_MAX_SHOWED)
        sList.maxShowed = HELP_LIST_MAX_SHOWED;
    if (sList.maxShowed > sList.totalItems)
        sList.maxShowed = sList.totalItems;
    sCursorPos = cursorPos;
    sItemsAbove = itemsAbove;
    gHelpSystemListMenu.cursorPos = cursorPos;
    gHelpSystemListMenu.itemsAbove = itemsAbove;
}

// Publishes the private position in gHelpSystemListMenu, where code outside this controller can
// read it.
static void SyncController(void)
{
    gHelpSystemListMenu.cursorPos = sCursorPos;
    gHelpSystemListMenu.itemsAbove = sItemsAbove;
}

// The fill starts at the list's left edge and so erases the cursor too; PlaceListMenuCursor has to
// follow. Labels begin 8 pixels further right, leaving the cursor its own column.
void PrintListMenuItems(void)
{
    FillMain(sList.left, sList.top, HELP_BITMAP_WIDTH * 8 - sList.left, sList.maxShowed * HELP_LIST_ROW_HEIGHT);
    for (u16 row = 0; row < sList.maxShowed && sItemsAbove + row < sList.totalItems; row++)
        HelpSystem_PrintTextAt(sList.items[sItemsAbove + row].label, (u8)(sList.left + HELP_CURSOR_WIDTH),
                               (u8)(sList.top + row * HELP_LIST_ROW_HEIGHT));
}

void PlaceListMenuCursor(void)
{
    if (sList.maxShowed == 0)
        return;
    HelpSystem_PrintTextAt(gText_SelectorArrow2, sList.left, (u8)(sList.top + sCursorPos * HELP_LIST_ROW_HEIGHT));
}

// Takes a row of the window, not an item index. Clearing just the 8-pixel cursor column leaves the
// label beside it untouched.
void HS_RemoveSelectionCursorAt(u8 row)
{
    FillMain(sList.left, (u16)(sList.top + row * HELP_LIST_ROW_HEIGHT), HELP_CURSOR_WIDTH, HELP_LIST_ROW_HEIGHT);
}

// Moves by one item and returns 0 for no move, 1 when the cursor changed row and 2 when the list
// scrolled. With 7 rows, half is 4: going down, the cursor walks to row 4, then the list scrolls
// until its last item shows, then the cursor walks on to row 6. Going up, scrolling starts at row
// 2.
u8 TryMoveCursor1(u8 down)
{
    u16 shown = sList.maxShowed;
    if (shown == 0)
        return 0;
    u16 half = (u16)((shown + 1) / 2);
    if (down)
    {
        // With one row half is 1, so the general path would push the cursor to row 1, outside the
        // window. Here the list alone moves.
        if (shown == 1)
        {
            if (sItemsAbove + 1 < sList.totalItems)
            {
                sItemsAbove++;
                return 2;
            }
            return 0;
        }
        // The last item is already visible, so the cursor alone can move, down to the last row.
        if (sItemsAbove + shown >= sList.totalItems)
        {
            if (sCursorPos + 1 < shown)
            {
                sCursorPos++;
                return 1;
            }
            return 0;
        }
        if (sCursorPos >= half)
        {
            sItemsAbove++;
            return 2;
        }
        sCursorPos++;
        return 1;
    }
    // The subtraction is done in int. For one row it gives 1 - 1 - 1 = -1, which no cursor row
    // satisfies, so that case falls through to the check for row 0 below.
    if (sItemsAbove != 0 && sCursorPos <= shown - half - 1)
    {
        sItemsAbove--;
        return 2;
    }
    if (sCursorPos == 0)
    {
        if (sItemsAbove != 0)
        {
            sItemsAbove--;
            return 2;
        }
        return 0;
    }
    sCursorPos--;
    return 1;
}

// Takes up to the given number of steps and keeps the strongest result, so a page move that first
// walks the cursor and then scrolls counts as a scroll. The screen is redrawn once, after the last
// step.
bool8 MoveCursor(u8 steps, u8 down)
{
    u8 oldCursor = sCursorPos;
    u8 moved = 0;
    for (u8 i = 0; i < steps; i++)
    {
        u8 result = TryMoveCursor1(down);
        if (result > moved)
            moved = result;
    }
    SyncController();
    // The items have not moved, so erasing the old cursor and drawing the new one is enough.
    if (moved == 1)
    {
        HS_RemoveSelectionCursorAt(oldCursor);
        PlaceListMenuCursor();
    }
    else if (moved == 2)
    {
        PrintListMenuItems();
        PlaceListMenuCursor();
        // At level 1 a scroll also reprints the topic label, refreshes the arrows and holds input
        // back for two calls, which slows a held direction key.
        if (GetHelpSystemMenuLevel() == 1)
        {
            HelpSystem_PrintTextInTopLeftCorner(sTopLeftText);
            HS_UpdateMenuScrollArrows();
            HelpSystem_SetInputDelay(2);
        }
    }
    return moved != 0;
}

void HS_UpdateMenuScrollArrows(void)
{
    // Arrows appear just for lists longer than the window limit. Each one then shows while items
    // remain hidden on its side.
    bool8 many = sList.totalItems > HELP_LIST_MAX_SHOWED;
    HS_ShowOrHideScrollArrows(0, many && sItemsAbove != 0);
    HS_ShowOrHideScrollArrows(1, many && sItemsAbove + sList.maxShowed < sList.totalItems);
}

void HelpSystem_SetInputDelay(u8 frames)
{
    sDelayTimer = frames;
}

s32 HelpSystem_GetCursorItem(void)
{
    // A position past the end, as in an empty list, counts as choosing to exit.
    u16 at = (u16)(sItemsAbove + sCursorPos);
    return at < sList.totalItems ? sList.items[at].index : HELP_ITEM_EXIT;
}

// Returns the chosen item's index for A, HELP_ITEM_EXIT for B, -6 for L or R, -4 for up or left,
// -5 for down or right and -1 for nothing. The first matching key in this order wins. The
// direction codes come back even when the cursor could not move; the sound plays only on a move.
s32 HelpSystem_GetMenuInput(void)
{
    if (sDelayTimer != 0)
    {
        sDelayTimer--;
        return -1;
    }
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        return HelpSystem_GetCursorItem();
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        return HELP_ITEM_EXIT;
    }
    if (gMain.newKeys & (L_BUTTON | R_BUTTON))
        return -6;
    if (gMain.newAndRepeatedKeys & DPAD_UP)
    {
        if (MoveCursor(1, FALSE))
            PlaySE(SE_SELECT);
        return -4;
    }
    if (gMain.newAndRepeatedKeys & DPAD_DOWN)
    {
        if (MoveCursor(1, TRUE))
            PlaySE(SE_SELECT);
        return -5;
    }
    if (gMain.newAndRepeatedKeys & DPAD_LEFT)
    {
        if (MoveCursor(HELP_PAGE_STEPS, FALSE))
            PlaySE(SE_SELECT);
        return -4;
    }
    if (gMain.newAndRepeatedKeys & DPAD_RIGHT)
    {
        if (MoveCursor(HELP_PAGE_STEPS, TRUE))
            PlaySE(SE_SELECT);
        return -5;
    }
    return -1;
}
