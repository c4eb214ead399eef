// The bag screen's text windows: eleven slots opened from fourteen
// templates, their frames, the yes/no menus and the money box.
#pragma once
#include "gfx/menu_helpers.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define BAG_WINDOW_SLOTS 11
#define BAG_WINDOW_TEMPLATES 14
#define BAG_TEXT_COLOR_ROWS 4   // capacity: the screens use rows 0-3
#define BAG_TEXT_CAPACITY 0x100

// Slots (with the template variants they add).
#define BAG_WIN_QUANTITY 0     // variant 0 quantity, 1 quantity and price
#define BAG_WIN_MONEY 2
#define BAG_WIN_YESNO_BOTTOM 3
#define BAG_WIN_YESNO_TOP 4
#define BAG_WIN_MESSAGE 5
#define BAG_WIN_TEXT_BESIDE_MENU 6   // variants 0-3
#define BAG_WIN_CONTEXT_MENU 10      // variant: actions - 1

// Tiles and palettes of the three frames on background 0.
#define BAG_USER_FRAME_TILE 100
#define BAG_USER_FRAME_PALETTE 14
#define BAG_MESSAGE_FRAME_TILE 109
#define BAG_MESSAGE_FRAME_PALETTE 13
#define BAG_STD_FRAME_TILE 129
#define BAG_STD_FRAME_PALETTE 12

PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates, BAG_WINDOW_TEMPLATES);
PC_ASSET_EXTERN(WindowTemplate, sDefaultBagWindowsStd, 4);       // three and the end
PC_ASSET_EXTERN(WindowTemplate, sDefaultBagWindowsDeposit, 4);   // three and the end
PC_ASSET_EXTERN(u8, sBagTextColors, BAG_TEXT_COLOR_ROWS * 3);
PC_ASSET_EXTERN(u16, sBagWindowPalF, 16);
PC_ASSET_EXTERN(u8, gText_DepositItem, BAG_TEXT_CAPACITY);

extern u8 sOpenWindows[BAG_WINDOW_SLOTS];

// The fixed windows (the deposit set for the item-PC bag), the frames,
// palette 15, and every slot closed.
void InitBagWindows(void);
// The slot's window from template whichWindow + nItems, framed, when the
// slot is closed; its id either way.
u8 ShowBagWindow(u8 whichWindow, u8 nItems);
// Clears, removes and closes an open slot; a closed slot is left as it is.
void HideBagWindow(u8 whichWindow);
// The slot's window from template whichWindow, unframed, when closed.
u8 OpenBagWindow(u8 whichWindow);
void CloseBagWindow(u8 whichWindow);
// The slot's window id, WINDOW_NONE when closed; slots past the last too.
u8 GetBagWindow(u8 whichWindow);
// Colours of row colorIdx of sBagTextColors (row 0 for rows past the table).
void BagPrintTextOnWindow(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing,
                          u8 speed, u8 colorIdx);
// str centred in the 72 pixels of window 2.
void BagPrintTextOnWin1CenteredColor0(const u8 *str, u8 unused);
void BagDrawDepositItemTextBox(void);
void BagCreateYesNoMenuBottomRight(u8 taskId, const YesNoFuncTable *ptrs);
void BagCreateYesNoMenuTopRight(u8 taskId, const YesNoFuncTable *ptrs);
void BagPrintMoneyAmount(void);
void BagDrawTextBoxOnWindow(u8 windowId);

// --- Texts the item screens share (game data) ---
PC_ASSET_EXTERN(u8, gText_FontSmall, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FontNormal, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NumberClear01, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Close, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Use, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Toss, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Var1IsSelected, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThereIsNoCritter, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemCantBeHeld, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_OhNoICantBuyThat, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HowManyWouldYouLikeToSell, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ICanPayThisMuch_WouldThatBeOkay, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TurnedOverItemsWorthYen, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TossOutHowManyStrVar1s, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThrowAwayStrVar2OfThisItemQM, BAG_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThrewAwayStrVar2StrVar1s, BAG_TEXT_CAPACITY);
