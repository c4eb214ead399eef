// The field message box and the help message window.
#include "gfx/field_message_box.h"

#include <cstring>

#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/heap.h"

// Drives two separate text areas: the field dialogue box in window 0 and a help window created on
// demand. A message starts by making sure the box's task exists, then fills gStringVar4 if there
// is a string to expand, then starts the printer. The task sets up the frame over its first two
// runs, then waits for the printer and marks the box free. The help window is tracked by one
// stored id, which the parameterless help functions share, so it must be created before anything
// is drawn or printed in it.
PC_ASSET_DATA(WindowTemplate, sHelpMessageWindowTemplate, 1);
PC_ASSET_DATA(u8, sHelpMessageTextColors, 3);

u8 sHelpMessageWindowId = WINDOW_NONE;
// Guards against a second message: the unforced Show functions refuse unless this is hidden. They
// set it only once StartMessage has succeeded, so a failed start leaves the box free for another
// try.
static u8 sMessageBoxType;

// Tile indices into gHelpMessageWindow_Gfx, scaled by the tile size when a window is filled.
#define HELP_TILE_TOP 0
#define HELP_TILE_MIDDLE 5
#define HELP_TILE_BOTTOM 14

// --- Field message box -------------------------------------------------------------

static void LoadFieldMessageBoxFrameGfx(void)
{
    // Quest log playback is tested first, so it wins even when the message is a signpost, and it
    // also turns on auto scroll.
    if (gQuestLogState == QL_STATE_PLAYBACK)
    {
        gTextFlags.autoScroll = 1;
        LoadQuestLogWindowTiles(0, DLG_WINDOW_BASE_TILE);
    }
    else if (IsMsgSignpost())
    {
        LoadSignpostWindowFrameGfx();
    }
    else
    {
        LoadStdWindowFrameGfx();
    }
}

void Task_DrawFieldMessageBox(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        LoadFieldMessageBoxFrameGfx();
        data[0]++;
        break;
    case 1:
        DrawDialogueFrame(0, TRUE);
        data[0]++;
        break;
    // Hidden here means that no message is in progress. The task leaves the frame and text in
    // window 0; erasing them is up to HideFieldMessageBox.
    case 2:
        if (RunTextPrinters_CheckPrinter0Active())
            return;
        sMessageBoxType = FIELD_MESSAGE_BOX_HIDDEN;
        DestroyTask(taskId);
        break;
    }
}

bool8 CreateTask_DrawFieldMessageBox(void)
{
    // A message shown over a running box draws its frame again.
    u8 taskId = FindTaskIdByFunc(Task_DrawFieldMessageBox);
    if (taskId == TASK_NONE)
        taskId = CreateTask(Task_DrawFieldMessageBox, FIELD_MESSAGE_BOX_TASK_PRIORITY);
    if (taskId == TASK_NONE)
        return FALSE;
    // Done for a found task as well as a new one, so a task that was already waiting on the
    // printer goes back to loading the frame.
    gTasks[taskId].data[0] = 0;
    return TRUE;
}

// Leaves sMessageBoxType alone; callers that end a message must reset it themselves, as the two
// below do.
void DestroyTask_DrawFieldMessageBox(void)
{
    u8 taskId = FindTaskIdByFunc(Task_DrawFieldMessageBox);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
}

void InitFieldMessageBox(void)
{
    sMessageBoxType = FIELD_MESSAGE_BOX_HIDDEN;
    gTextFlags.canABSpeedUpPrint = 0;
    gTextFlags.useAlternateDownArrow = 0;
    gTextFlags.autoScroll = 0;
}

// The message printer's delay per letter is 0. Reading the setting mends a
// bad option first; the printer then reads the mended one.
static bool8 PrintsAtOnce(void)
{
    GetTextSpeedSetting();
    return GetTextSpeedSetting() == 0;
}

// The task first, so that a full task list leaves the box as it was.
static bool8 StartMessage(const u8 *str, bool8 expand)
{
    if (!CreateTask_DrawFieldMessageBox())
        return FALSE;
    if (expand && str != nullptr)
        StringExpandPlaceholdersN(gStringVar4, sizeof(gStringVar4), str);
    else if (expand)
        gStringVar4[0] = EOS;
    // A printer without a delay per letter prints the whole text when it
    // starts: the frame is set up and drawn first, so that drawing it later
    // cannot clear the text, and the task only waits for the printer.
    if (PrintsAtOnce())
    {
        LoadFieldMessageBoxFrameGfx();
        DrawDialogueFrame(0, TRUE);
        // State 2 skips loading and drawing. The lookup cannot fail, because the task was secured
        // at the top of this function.
        gTasks[FindTaskIdByFunc(Task_DrawFieldMessageBox)].data[0] = 2;
    }
    AddTextPrinterDiffStyle(TRUE);
    return TRUE;
}

bool8 ShowFieldMessage(const u8 *str)
{
    if (sMessageBoxType != FIELD_MESSAGE_BOX_HIDDEN)
        return FALSE;
    if (!StartMessage(str, TRUE))
        return FALSE;
    sMessageBoxType = FIELD_MESSAGE_BOX_NORMAL;
    return TRUE;
}

bool8 ShowFieldAutoScrollMessage(const u8 *str)
{
    if (sMessageBoxType != FIELD_MESSAGE_BOX_HIDDEN)
        return FALSE;
    if (!StartMessage(str, TRUE))
        return FALSE;
    sMessageBoxType = FIELD_MESSAGE_BOX_AUTO_SCROLL;
    return TRUE;
}

// Skips the hidden check, so it takes over from a message still in progress, restarting the same
// task.
bool8 ForceShowFieldAutoScrollMessage(const u8 *str)
{
    if (!StartMessage(str, TRUE))
        return FALSE;
    sMessageBoxType = FIELD_MESSAGE_BOX_AUTO_SCROLL;
    return TRUE;
}

bool8 ShowFieldMessageFromBuffer(void)
{
    if (sMessageBoxType != FIELD_MESSAGE_BOX_HIDDEN)
        return FALSE;
    if (!StartMessage(nullptr, FALSE))
        return FALSE;
    sMessageBoxType = FIELD_MESSAGE_BOX_NORMAL;
    return TRUE;
}

// Does not touch sMessageBoxType and drops the result, so a box started this way still counts as
// hidden to the Show functions.
void ExpandStringAndStartDrawFieldMessageBox(const u8 *str)
{
    StartMessage(str, TRUE);
}

void StartDrawFieldMessageBox(void)
{
    StartMessage(nullptr, FALSE);
}

void HideFieldMessageBox(void)
{
    DestroyTask_DrawFieldMessageBox();
    ClearDialogWindowAndFrame(0, TRUE);
    sMessageBoxType = FIELD_MESSAGE_BOX_HIDDEN;
}

void ReplaceFieldMessageWithFrame(void)
{
    DestroyTask_DrawFieldMessageBox();
    DrawStdWindowFrame(0, TRUE);
    sMessageBoxType = FIELD_MESSAGE_BOX_HIDDEN;
}

u8 GetFieldMessageBoxType(void)
{
    return sMessageBoxType;
}

bool8 IsFieldMessageBoxHidden(void)
{
    return sMessageBoxType == FIELD_MESSAGE_BOX_HIDDEN;
}

// --- Help message window -----------------------------------------------------------

u8 CreateHelpMessageWindow(void)
{
    if (sHelpMessageWindowId != WINDOW_NONE)
        return sHelpMessageWindowId;
    sHelpMessageWindowId = (u8)AddWindow(sHelpMessageWindowTemplate);
    if (sHelpMessageWindowId != WINDOW_NONE)
        PutWindowTilemap(sHelpMessageWindowId);
    return sHelpMessageWindowId;
}

void DestroyHelpMessageWindow(u8 a0)
{
    if (sHelpMessageWindowId == WINDOW_NONE)
        return;
    // Pixels and tilemap are cleared while the id is still valid; after RemoveWindow it no longer
    // names this window. A zero a0 skips the copy to VRAM.
    FillWindowPixelBuffer(sHelpMessageWindowId, PIXEL_FILL(0));
    ClearWindowTilemap(sHelpMessageWindowId);
    if (a0)
        CopyWindowToVram(sHelpMessageWindowId, a0);
    RemoveWindow(sHelpMessageWindowId);
    sHelpMessageWindowId = WINDOW_NONE;
}

// Forgets the id without removing the window, so the next CreateHelpMessageWindow adds a new one.
void MapNamePopupWindowIdSetDummy(void)
{
    sHelpMessageWindowId = WINDOW_NONE;
}

void DrawHelpMessageWindowTilesById(u8 windowId)
{
    u32 width = GetWindowAttribute(windowId, WINDOW_WIDTH);
    u32 height = GetWindowAttribute(windowId, WINDOW_HEIGHT);
    u32 size = width * height * TILE_SIZE_4BPP;
    // The size is passed on as a u16, so anything above 0xFFFF would be cut short. At 32 bytes a
    // tile, 30 by 4 tiles takes 3840 bytes.
    if (size == 0 || size > 0xFFFF)
        return;
    u8 *buffer = static_cast<u8 *>(Alloc(size));
    if (buffer == nullptr)
        return;
    for (u32 row = 0; row < height; row++)
    {
        // A window four tiles high uses tiles 0, 5, 5 and 14 from top to bottom. With a single row
        // the top tile wins.
        u32 tile = row == 0 ? HELP_TILE_TOP : row == height - 1 ? HELP_TILE_BOTTOM
                                                                : HELP_TILE_MIDDLE;
        for (u32 col = 0; col < width; col++)
            memcpy(buffer + (row * width + col) * TILE_SIZE_4BPP, gHelpMessageWindow_Gfx + tile * TILE_SIZE_4BPP,
                   TILE_SIZE_4BPP);
    }
    CopyToWindowPixelBuffer(windowId, buffer, (u16)size, 0);
    Free(buffer);
}

void DrawHelpMessageWindowTiles(void)
{
    DrawHelpMessageWindowTilesById(sHelpMessageWindowId);
}

void PrintHelpMessageText(const u8 *text)
{
    if (sHelpMessageWindowId == WINDOW_NONE || text == nullptr)
        return;
    AddTextPrinterParameterized4(sHelpMessageWindowId, FONT_NORMAL, 2, 5, 1, 1, sHelpMessageTextColors, -1, text);
}

void PrintTextOnHelpMessageWindow(const u8 *text, u8 mode)
{
    if (sHelpMessageWindowId == WINDOW_NONE)
        return;
    // The tiles replace the window's pixels, so they must go in before the text or they would wipe
    // it out.
    DrawHelpMessageWindowTiles();
    PrintHelpMessageText(text);
    if (mode)
        CopyWindowToVram(sHelpMessageWindowId, mode);
}

void DrawHelpMessageWindowWithText(const u8 *text)
{
    if (CreateHelpMessageWindow() == WINDOW_NONE)
        return;
    LoadHelpMessageWindowGfx(sHelpMessageWindowId, DLG_WINDOW_BASE_TILE, 0xF0);
    PrintTextOnHelpMessageWindow(text, COPYWIN_GFX);
}

void DestroyHelpMessageWindow_(void)
{
    DestroyHelpMessageWindow(COPYWIN_GFX);
}
