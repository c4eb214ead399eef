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
// Runs a screen's numbered set-up steps within one frame until the set-up
// finishes (runStep answers TRUE), the link wait answers TRUE or a link is
// active, or a step waits: neither gMain.state nor the screen's own sub-step
// (subStep, read before and after the step; -1 while the screen has no
// record, which counts as 0 before the step and as moved after it) moved, so what it waits for (tile copies in vertical blank, the
// link) gets the next frame.
void MenuHelpers_RunSetUpSteps(bool8 (*linkWait)(void), bool8 (*runStep)(void), s32 (*subStep)(void));
void SetVBlankHBlankCallbacksToNull(void);
void ResetAllBgsCoordinatesAndBgCntRegs(void);
void ResetVramOamAndBgCntRegs(void);
// TRUE (with sound effect 5) when the quantity changed; a qmax below 1
// changes nothing.
bool8 AdjustQuantityAccordingToDPadInput(s16 *quantity_p, u16 qmax);
u8 GetDialogBoxFontId(void);
