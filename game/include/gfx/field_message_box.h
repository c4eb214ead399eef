// The field message box (window 0 of the standard text boxes, with a task
// that loads and draws its frame and then runs the message printer) and the
// help message window, a one-window panel for short help texts.
#pragma once
#include "pc_asset.h"
#include "gfx/window.h"
#include "vnt/types.h"

#define FIELD_MESSAGE_BOX_HIDDEN 0
#define FIELD_MESSAGE_BOX_UNUSED 1
#define FIELD_MESSAGE_BOX_NORMAL 2
#define FIELD_MESSAGE_BOX_AUTO_SCROLL 3

#define FIELD_MESSAGE_BOX_TASK_PRIORITY 0x50

PC_ASSET_EXTERN(WindowTemplate, sHelpMessageWindowTemplate, 1);
// Background, foreground, shadow.
PC_ASSET_EXTERN(u8, sHelpMessageTextColors, 3);

// The help message window, WINDOW_NONE when there is none.
extern u8 sHelpMessageWindowId;

void InitFieldMessageBox(void);
// FALSE, with nothing done, while a message is shown or when no task is
// free; the message box then stays hidden.
bool8 ShowFieldMessage(const u8 *str);
bool8 ShowFieldAutoScrollMessage(const u8 *str);
// Shows even while a message is shown; FALSE only when no task is free.
bool8 ForceShowFieldAutoScrollMessage(const u8 *str);
// The text already in gStringVar4.
bool8 ShowFieldMessageFromBuffer(void);
void ExpandStringAndStartDrawFieldMessageBox(const u8 *str);
void StartDrawFieldMessageBox(void);
// TRUE when the task runs (it was free or already running).
bool8 CreateTask_DrawFieldMessageBox(void);
void DestroyTask_DrawFieldMessageBox(void);
void HideFieldMessageBox(void);
void ReplaceFieldMessageWithFrame(void);
u8 GetFieldMessageBoxType(void);
bool8 IsFieldMessageBoxHidden(void);
void Task_DrawFieldMessageBox(u8 taskId);

u8 CreateHelpMessageWindow(void);
// Copies with mode a0 when it is not 0.
void DestroyHelpMessageWindow(u8 a0);
// Forgets the help message window without removing it (the window pool was
// reset under it).
void MapNamePopupWindowIdSetDummy(void);
void DrawHelpMessageWindowTilesById(u8 windowId);
void DrawHelpMessageWindowTiles(void);
void PrintHelpMessageText(const u8 *text);
void PrintTextOnHelpMessageWindow(const u8 *text, u8 mode);
void DrawHelpMessageWindowWithText(const u8 *text);
void DestroyHelpMessageWindow_(void);
