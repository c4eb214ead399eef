// Menu helpers: a message that hands its task on when printed, the yes/no
// prompt that switches a task, L and R as page keys, the hold-item and mail
// rules during links, the link-busy checks, the quantity changed with the
// direction pad, and the resets screens do when they open.
#pragma once
#include "constants/items.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "vnt/types.h"

// GetLRKeysPressed and GetLRKeysPressedAndHeld.
#define MENU_L_PRESSED 1
#define MENU_R_PRESSED 2

#define ITEM_RESTRICTED_HOLD ITEM_RECORD_BERRY

struct YesNoFuncTable
{
    TaskFunc yesFunc;
    TaskFunc noFunc;
};

void DisplayMessageAndContinueTask(u8 taskId, u8 windowId, u16 tileNum, u8 paletteNum, u8 fontId, u8 textSpeed,
                                   const u8 *string, TaskFunc taskFunc);
bool RunTextPrinters_CheckActive(u8 textPrinterId);
void CreateYesNoMenuWithCallbacks(u8 taskId, const WindowTemplate *template_, u8 fontId, u8 left, u8 top,
                                  u16 tileStart, u8 palette, const YesNoFuncTable *yesNo);
u8 GetLRKeysPressed(void);
u8 GetLRKeysPressedAndHeld(void);
bool8 IsHoldingItemAllowed(u16 itemId);
bool8 IsWritingMailAllowed(u16 itemId);
bool8 MenuHelpers_IsLinkActive(void);
bool8 IsActiveOverworldLinkBusy(void);
bool8 MenuHelpers_ShouldWaitForLinkRecv(void);
void SetVBlankHBlankCallbacksToNull(void);
void ResetAllBgsCoordinatesAndBgCntRegs(void);
void ResetVramOamAndBgCntRegs(void);
// TRUE (with sound effect 5) when the quantity changed; a qmax below 1
// changes nothing.
bool8 AdjustQuantityAccordingToDPadInput(s16 *quantity_p, u16 qmax);
u8 GetDialogBoxFontId(void);
