// The bag screen's text windows: the fixed list, description and pocket
// name windows, eleven slots opened on demand, their frames and texts.
#include "item/bag.h"

#include <cstring>

#include "gfx/bg.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "item/item_menu.h"
#include "item/money.h"
#include "system/save_blocks.h"

// Opens, draws and closes the text windows of the bag screen. InitBagWindows comes first: it
// creates windows 0 to 2 and marks the slots in sOpenWindows as closed, which the other functions
// rely on. A slot then maps a window number to the id AddWindow gave it, and goes back to
// WINDOW_NONE when its window is removed. Texts pass through BagPrintTextOnWindow, which picks
// their colours. The yes/no menus work from the same templates but stay outside the slots.
PC_ASSET_DATA(WindowTemplate, sWindowTemplates, BAG_WINDOW_TEMPLATES);
PC_ASSET_DATA(WindowTemplate, sDefaultBagWindowsStd, 4);
PC_ASSET_DATA(WindowTemplate, sDefaultBagWindowsDeposit, 4);
PC_ASSET_DATA(u8, sBagTextColors, BAG_TEXT_COLOR_ROWS * 3);
PC_ASSET_DATA(u16, sBagWindowPalF, 16);
PC_ASSET_DATA(u8, gText_DepositItem, BAG_TEXT_CAPACITY);

#define TEXT_SPEED_INSTANT 0xFF
#define TEXT_SKIP_DRAW 0
#define BAG_POCKET_NAME_WIDTH 72
#define BAG_DEPOSIT_CAPTION_WIDTH 64

// Window id of each slot, or WINDOW_NONE while it is closed. The array starts zeroed, which would
// read as every slot holding window 0, until InitBagWindows fills it.
u8 sOpenWindows[BAG_WINDOW_SLOTS];

void InitBagWindows(void)
{
    // The three fixed windows, ended here whatever the game data holds.
    WindowTemplate fixed[4];
    memcpy(fixed, gBagMenuState.location == ITEMMENULOCATION_ITEMPC ? sDefaultBagWindowsDeposit : sDefaultBagWindowsStd,
           3 * sizeof(WindowTemplate));
    // The copy above takes three entries, so this one is free for the end mark that InitWindows
    // stops at.
    fixed[3] = DUMMY_WIN_TEMPLATE;
    InitWindows(fixed);
    DeactivateAllTextPrinters();
    LoadUserWindowGfx(0, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE * 16);
    LoadMenuMessageWindowGfx(0, BAG_MESSAGE_FRAME_TILE, BAG_MESSAGE_FRAME_PALETTE * 16);
    LoadStdWindowGfx(0, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE * 16);
    // Palette offsets count colours, so palette 15 starts at 15 * 16 = 240. The size is in bytes.
    LoadPalette(sBagWindowPalF, 15 * 16, sizeof(sBagWindowPalF));
    for (u8 i = 0; i < 3; i++)
    {
        FillWindowPixelBuffer(i, 0);
        PutWindowTilemap(i);
    }
    ScheduleBgCopyTilemapToVram(0);
    // A byte fill is enough because each slot is a single u8. It forgets old ids without removing
    // their windows.
    memset(sOpenWindows, WINDOW_NONE, sizeof(sOpenWindows));
}

// The number is unsigned, so the upper bound alone covers the whole range.
static bool SlotValid(u8 whichWindow)
{
    return whichWindow < BAG_WINDOW_SLOTS;
}

// Opens a slot with the template nItems places after its own, so slot 3 with nItems 2 uses
// template 5 while the id is still stored in slot 3. If the slot is already open, nItems is
// ignored and the existing id comes back. A template number past the table leaves the slot closed
// and returns WINDOW_NONE.
u8 ShowBagWindow(u8 whichWindow, u8 nItems)
{
    if (!SlotValid(whichWindow))
        return WINDOW_NONE;
    u8 *slot = &sOpenWindows[whichWindow];
    if (*slot == WINDOW_NONE && whichWindow + nItems < BAG_WINDOW_TEMPLATES)
    {
        *slot = (u8)AddWindow(&sWindowTemplates[whichWindow + nItems]);
        if (whichWindow == BAG_WIN_TEXT_BESIDE_MENU)
            DrawStdFrameWithCustomTileAndPalette(*slot, FALSE, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE);
        else
            DrawStdFrameWithCustomTileAndPalette(*slot, FALSE, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE);
        ScheduleBgCopyTilemapToVram(0);
    }
    return *slot;
}

// Counterpart of ShowBagWindow: it clears the standard frame, then the tilemap, and only then
// gives up the window, since both clearing calls need a live id.
void HideBagWindow(u8 whichWindow)
{
    // A closed slot names no window: removing it would remove window 0xFF.
    if (!SlotValid(whichWindow) || sOpenWindows[whichWindow] == WINDOW_NONE)
        return;
    ClearStdWindowAndFrameToTransparent(sOpenWindows[whichWindow], FALSE);
    ClearWindowTilemap(sOpenWindows[whichWindow]);
    RemoveWindow(sOpenWindows[whichWindow]);
    ScheduleBgCopyTilemapToVram(0);
    sOpenWindows[whichWindow] = WINDOW_NONE;
}

// Unlike ShowBagWindow this draws no frame and schedules no tilemap copy, so the caller does both.
// Calling it on an open slot just returns the id.
u8 OpenBagWindow(u8 whichWindow)
{
    if (!SlotValid(whichWindow))
        return WINDOW_NONE;
    if (sOpenWindows[whichWindow] == WINDOW_NONE)
        sOpenWindows[whichWindow] = (u8)AddWindow(&sWindowTemplates[whichWindow]);
    return sOpenWindows[whichWindow];
}

// Clears a dialog frame where HideBagWindow clears a standard one, so the choice between the two
// depends on the frame that was drawn.
void CloseBagWindow(u8 whichWindow)
{
    if (!SlotValid(whichWindow) || sOpenWindows[whichWindow] == WINDOW_NONE)
        return;
    ClearDialogWindowAndFrameToTransparent(sOpenWindows[whichWindow], FALSE);
    ClearWindowTilemap(sOpenWindows[whichWindow]);
    RemoveWindow(sOpenWindows[whichWindow]);
    // Clearing the removed window's tiles also wipes any part of window 1 it covered, so window 1
    // is put back before the copy.
    PutWindowTilemap(1);
    ScheduleBgCopyTilemapToVram(0);
    sOpenWindows[whichWindow] = WINDOW_NONE;
}

u8 GetBagWindow(u8 whichWindow)
{
    return SlotValid(whichWindow) ? sOpenWindows[whichWindow] : WINDOW_NONE;
}

// Each colour row is three bytes, so row 2 starts at byte 6; a row past the table falls back to
// row 0. The speed is passed on as signed, which turns TEXT_SPEED_INSTANT (0xFF) into -1.
void BagPrintTextOnWindow(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing,
                          u8 speed, u8 colorIdx)
{
    if (colorIdx >= BAG_TEXT_COLOR_ROWS)
        colorIdx = 0;
    AddTextPrinterParameterized4(windowId, fontId, x, y, letterSpacing, lineSpacing, &sBagTextColors[colorIdx * 3],
                                 (s8)speed, str);
}

// The x that centres a text in a window; a text wider than the window
// starts at its left edge.
static u8 CentredX(s32 windowWidth, s32 textWidth)
{
    // A 40 pixel text in a 72 pixel window starts at (72 - 40) / 2 = 16.
    return textWidth < windowWidth ? (u8)((windowWidth - textWidth) / 2) : 0;
}

// Prints into window 2, centred over 72 pixels. The second parameter has no effect.
void BagPrintTextOnWin1CenteredColor0(const u8 *str, u8 unused)
{
    (void)unused;
    s32 width = GetStringWidth(FONT_NORMAL_COPY_1, str, 0);
    BagPrintTextOnWindow(2, FONT_NORMAL_COPY_1, str, CentredX(BAG_POCKET_NAME_WIDTH, width), 1, 0, 0,
                         TEXT_SPEED_INSTANT, 0);
}

void BagDrawDepositItemTextBox(void)
{
    DrawStdFrameWithCustomTileAndPalette(2, FALSE, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE);
    s32 width = GetStringWidth(FONT_SMALL, gText_DepositItem, 0);
    BagPrintTextOnWindow(2, FONT_SMALL, gText_DepositItem, CentredX(BAG_DEPOSIT_CAPTION_WIDTH, width), 1, 0, 0,
                         TEXT_SKIP_DRAW, 0);
}

// The template goes straight to the menu code, so this window has no slot and HideBagWindow can't
// close it.
void BagCreateYesNoMenuBottomRight(u8 taskId, const YesNoFuncTable *ptrs)
{
    CreateYesNoMenuWithCallbacks(taskId, &sWindowTemplates[BAG_WIN_YESNO_BOTTOM], FONT_NORMAL, 0, 2,
                                 BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE, ptrs);
}

void BagCreateYesNoMenuTopRight(u8 taskId, const YesNoFuncTable *ptrs)
{
    CreateYesNoMenuWithCallbacks(taskId, &sWindowTemplates[BAG_WIN_YESNO_TOP], FONT_NORMAL, 0, 2,
                                 BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE, ptrs);
}

// Safe to repeat for a refresh: an open money slot keeps its window and only the amount is printed
// again.
void BagPrintMoneyAmount(void)
{
    u8 windowId = ShowBagWindow(BAG_WIN_MONEY, 0);
    PrintMoneyAmountInMoneyBoxWithBorder(windowId, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE,
                                         (int)GetMoney(&gSaveBlock1Ptr->money));
}

void BagDrawTextBoxOnWindow(u8 windowId)
{
    DrawTextBorderOuter(windowId, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE);
}

// --- Texts the item screens share ---
PC_ASSET_DATA(u8, gText_FontSmall, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_FontNormal, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_NumberClear01, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Close, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Use, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gOtherText_Toss, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Var1IsSelected, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThereIsNoCritter, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemCantBeHeld, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_OhNoICantBuyThat, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HowManyWouldYouLikeToSell, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ICanPayThisMuch_WouldThatBeOkay, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TurnedOverItemsWorthYen, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TossOutHowManyStrVar1s, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThrowAwayStrVar2OfThisItemQM, BAG_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ThrewAwayStrVar2StrVar1s, BAG_TEXT_CAPACITY);
