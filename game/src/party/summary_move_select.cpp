// The summary screen's move-detail page, the move choice of the select and
// forget modes, and move swapping. Until it is built the move choice answers
// a slot set for tests and closes, and the move-detail page goes back to the
// moves page on B.
#include "party/summary_move_select.h"

#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "party/critter_summary_screen.h"
#include "party/summary_page_flip.h"
#include "party/summary_pages.h"
#include "script/event_data.h"
#include "system/main.h"
#include "vnt/io_reg.h"

u8 GetMoveSlotToReplace(void)
{
    return sMoveSwapCursorPos;
}

// --- Placeholders until the move selection is built ---

static u8 sMoveSlotForTest = SUMMARY_MOVE_SLOT_CANCEL;

void SetSummaryScreenMoveSlotForTest(u8 slot)
{
    sMoveSlotForTest = slot;
}

#define tState data[0]

// Waits for the fade-in, answers the slot set for tests, fades out and
// closes.
void Task_InputHandler_SelectOrForgetMove(u8 taskId)
{
    Task *task = &gTasks[taskId];
    switch (task->tState)
    {
    case 0:
        if (gPaletteFade.active)
            return;
        sMoveSwapCursorPos = sMoveSlotForTest;
        gSpecialVar_0x8005 = sMoveSwapCursorPos;
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, 0);
        task->tState++;
        break;
    default:
        if (!gPaletteFade.active)
            Task_DestroyResourcesOnExit(taskId);
        break;
    }
}

// Enters the move-detail page at once.
void Task_FlipPages_FromInfo(u8 taskId)
{
    sMoveSelectionCursorPos = 0;
    CreateTask(Task_CritterSum_FlipPages, 0);
    gTasks[taskId].func = Task_HandleInput_SelectMove;
}

// B goes back to the moves page.
void Task_HandleInput_SelectMove(u8 taskId)
{
    if (gMain.newKeys & B_BUTTON)
        gTasks[taskId].func = Task_BackOutOfSelectMove;
}

void Task_BackOutOfSelectMove(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    CritterSum_RemoveWindows(s->curPageIndex);
    s->pageFlipDirection = 0;
    s->curPageIndex = CRSS_PAGE_MOVES;
    CreateTask(Task_CritterSum_FlipPages, 0);
    gTasks[taskId].func = Task_InputHandler_Info;
}
