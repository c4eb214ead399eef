// Menus: the shared cursor menu (a list or a grid), the yes/no box, window
// frames with a caller's tiles and palette, the top bar, the printing
// shortcuts and menu text printers, the blend-coefficient fade task and the
// per-species position attributes.
//
// Cursor menus answer the chosen position, MENU_B_PRESSED for B and
// MENU_NOTHING_CHOSEN while nothing was chosen.
#pragma once
#include "pc_asset.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "vnt/types.h"

#define MENU_NOTHING_CHOSEN -2
#define MENU_B_PRESSED -1

#define SE_SELECT 5

// The largest grid: positions are signed 8-bit.
#define MENU_GRID_CELLS_MAX 128

struct Menu
{
    u8 left;   // pixel x of the cursor column (grid: of column 0)
    u8 top;    // pixel y of row 0
    s8 cursorPos;
    s8 minCursorPos;
    s8 maxCursorPos;
    u8 windowId;
    u8 fontId;
    u8 optionWidth;      // grid column width in pixels
    u8 optionHeight;     // row height in pixels
    u8 columns;          // grid only
    u8 rows;             // grid only
    bool8 APressMuted;   // list shape only
};

struct MenuAction
{
    const u8 *text;
    union
    {
        void (*void_u8)(u8);
        u8 (*u8_void)(void);
    } func;
};

// Game texts of the menus; capacities chosen for their short texts.
#define MENU_TEXT_CAPACITY 32
PC_ASSET_EXTERN(u8, gText_SelectorArrow2, MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_YesNo, MENU_TEXT_CAPACITY);
// The two answers as single words (the minigames' and the chat's own yes/no lists).
PC_ASSET_EXTERN(u8, gText_Yes, MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_No, MENU_TEXT_CAPACITY);

// Position attributes, one row of 5 per species 1-413; 0xFF is absent.
#define CRSA_CRITTER_ATTR_TMHM_X_POS 0
#define CRSA_CRITTER_ATTR_TMHM_Y_POS 1
#define CRSA_CRITTER_ATTR_Y_OFFSET 2
#define CRSA_CRITTER_ATTR_ITEM_X_POS 3
#define CRSA_CRITTER_ATTR_ITEM_Y_POS 4
#define CRSA_CRITTER_ATTR_COUNT 5
#define CRSA_SPECIES_COUNT 413
PC_ASSET_EXTERN(u8, sCritterPosAttributes, CRSA_SPECIES_COUNT *CRSA_CRITTER_ATTR_COUNT);

extern Menu sMenu;

// --- Frames with a caller's tiles and palette -------------------------------------

void DrawStdFrameWithCustomTileAndPalette(u8 windowId, bool8 copyToVram, u16 baseTileNum, u8 paletteNum);
void DrawStdFrameWithCustomTile(u8 windowId, bool8 copyToVram, u16 baseTileNum);
void ClearStdWindowAndFrameToTransparent(u8 windowId, bool8 copyToVram);
void DrawDialogFrameWithCustomTileAndPalette(u8 windowId, bool8 copyToVram, u16 tileNum, u8 paletteNum);
void DrawDialogFrameWithCustomTile(u8 windowId, bool8 copyToVram, u16 tileNum);
void ClearDialogWindowAndFrameToTransparent(u8 windowId, bool8 copyToVram);
void WindowFunc_DrawStdFrameWithCustomTileAndPalette(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                                     u8 paletteNum);
void WindowFunc_ClearStdWindowAndFrameToTransparent(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                                    u8 paletteNum);
void WindowFunc_DrawDialogFrameWithCustomTileAndPalette(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width,
                                                        u8 height, u8 paletteNum);
void WindowFunc_ClearDialogWindowAndFrameNullPalette(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                                     u8 paletteNum);

// --- Top bar (every call but creation does nothing without one) ------------------

u8 CreateTopBarWindowLoadPalette(u8 bg, u8 width, u8 yPos, u8 palette, u16 baseTile);
void TopBarWindowPrintString(const u8 *string, u8 ignored, bool8 copyToVram);
void TopBarWindowPrintTwoStrings(const u8 *string, const u8 *string2, bool8 fgColorChooser, u8 ignored,
                                 bool8 copyToVram);
void CopyTopBarWindowToVram(void);
void ClearTopBarWindow(void);
void DestroyTopBarWindow(void);

// --- The shared cursor menu, list shape --------------------------------------------

u8 Menu_InitCursor(u8 windowId, u8 fontId, u8 left, u8 top, u8 cursorHeight, u8 numChoices,
                   u8 initialCursorPos);
u8 Menu_InitCursorInternal(u8 windowId, u8 fontId, u8 left, u8 top, u8 cursorHeight, u8 numChoices,
                           u8 initialCursorPos, bool8 APressMuted);
u8 InitMenuDefaultCursorHeight(u8 windowId, u8 fontId, u8 left, u8 top, u8 numChoices, u8 initialCursorPos);
void Menu_RedrawCursor(u8 oldPos, u8 newPos);
u8 Menu_MoveCursor(s8 cursorDelta);
u8 Menu_MoveCursorNoWrapAround(s8 cursorDelta);
u8 Menu_GetCursorPos(void);
s8 Menu_ProcessInput(void);
s8 Menu_ProcessInputNoWrapAround(void);
s8 Menu_ProcessInput_other(void);
s8 Menu_ProcessInputNoWrapAround_other(void);

// --- The shared cursor menu, grid shape --------------------------------------------
//
// A grid of 0 columns or rows, or of more than MENU_GRID_CELLS_MAX cells (or
// choices), is refused: position 0, nothing drawn, and moves change nothing.

u8 MultichoiceGrid_InitCursor(u8 windowId, u8 fontId, u8 left, u8 top, u8 optionWidth, u8 cols, u8 rows,
                              u8 cursorPos);
u8 MultichoiceGrid_InitCursorInternal(u8 windowId, u8 fontId, u8 left, u8 top, u8 optionWidth, u8 cursorHeight,
                                      u8 cols, u8 rows, u8 numChoices, u8 cursorPos);
void MultichoiceGrid_RedrawCursor(u8 oldCursorPos, u8 newCursorPos);
u8 MultichoiceGrid_MoveCursor(s8 deltaX, s8 deltaY);
u8 MultichoiceGrid_MoveCursorIfValid(s8 deltaX, s8 deltaY);
s8 Menu_ProcessGridInput_NoSoundLimit(void);
s8 Menu_ProcessInputGridLayout(void);
s8 Menu_ProcessGridInputRepeat_NoSoundLimit(void);
s8 Menu_ProcessGridInputRepeat(void);

// --- Yes/no box ----------------------------------------------------------------------

void CreateYesNoMenu(const WindowTemplate *window, u8 fontId, u8 left, u8 top, u16 baseTileNum, u8 paletteNum,
                     u8 initialCursorPos);
void CreateYesNoMenu2(const WindowTemplate *window, u8 fontId, u16 baseTileNum, u8 initialCursorPos);
s8 Menu_ProcessInputNoWrapClearOnChoose(void);
void DestroyYesNoMenu(void);

// --- Printing ----------------------------------------------------------------------------
//
// Colour arrays are {background, foreground, shadow}.

u16 AddTextPrinterParameterized3(u8 windowId, u8 fontId, u8 x, u8 y, const u8 *color, s8 speed, const u8 *str);
u16 AddTextPrinterParameterized4(u8 windowId, u8 fontId, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing,
                                 const u8 *color, s8 speed, const u8 *str);
u16 AddTextPrinterParameterized5(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 speed,
                                 TextPrinterCallback callback, u8 letterSpacing, u8 lineSpacing);
void Menu_PrintFormatIntlPlayerName(u8 windowId, const u8 *src, u16 x, u16 y);
void PrintTextArray(u8 windowId, u8 fontId, u8 left, u8 top, u8 lineHeight, u8 itemCount,
                    const MenuAction *strs);
void MultichoiceList_PrintItems(u8 windowId, u8 fontId, u8 left, u8 top, u8 lineHeight, u8 itemCount,
                                const MenuAction *strs, u8 letterSpacing, u8 lineSpacing);
void PrintMenuTable(u8 windowId, u8 fontId, u8 lineHeight, u8 itemCount, const MenuAction *strs);
void AddItemMenuActionTextPrinters(u8 windowId, u8 fontId, u8 left, u8 top, u8 letterSpacing, u8 lineHeight,
                                   u8 itemCount, const MenuAction *strs, const u8 *orderArray);
void PrintMenuActionTextsAtTopById(u8 windowId, u8 fontId, u8 lineHeight, u8 itemCount, const MenuAction *strs,
                                   const u8 *orderArray);
void MultichoiceGrid_PrintItems(u8 windowId, u8 fontId, u8 itemWidth, u8 itemHeight, u8 cols, u8 rows,
                                const MenuAction *strs);
void MultichoiceGrid_PrintItemsCustomOrder(u8 windowId, u8 fontId, u8 itemWidth, u8 itemHeight, u8 cols, u8 rows,
                                           const MenuAction *strs, const u8 *orderArray);
WindowTemplate SetWindowTemplateFields(u8 bg, u8 left, u8 top, u8 width, u8 height, u8 paletteNum, u16 baseBlock);
u16 CreateWindowTemplate(u8 bg, u8 left, u8 top, u8 width, u8 height, u8 paletteNum, u16 baseBlock);

// --- Other -------------------------------------------------------------------------------

// Fades the blend coefficients from the start to the end values in ev_step
// steps (0 counts as 1), EVA and EVB on alternate frames.
void StartBlendTask(u8 eva_start, u8 evb_start, u8 eva_end, u8 evb_end, u8 ev_step, u8 priority);
bool8 IsBlendTaskActive(void);
void Task_SmoothBlendLayers(u8 taskId);
u8 Menu2_GetCritterPosAttribute(u16 species, u32 personality, u8 attributeId);
s8 Menu2_GetStarSpritePosAttribute(u16 species, u32 personality, u8 attributeId);
void UnusedBlitBitmapRect(const Bitmap *src, Bitmap *dst, u16 srcX, u16 srcY, u16 dstX, u16 dstY, u16 width,
                          u16 height);
