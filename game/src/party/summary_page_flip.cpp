// The summary screen's page flip. Until it is built a flip redraws the new
// page at once.
#include "party/summary_page_flip.h"

#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "party/critter_summary_screen.h"
#include "party/summary_move_select.h"
#include "party/summary_pages.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

#define BUTTON_MODE_L_EQUALS_R_PAGES 1
#define DISPCNT_WIN1_ON 0x4000

// --- Placeholders until the page flip is built ---

bool8 IsPageFlipInput(u8 direction)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    if (s->isEgg)
        return FALSE;
    if (s->lastPageFlipDirection != 0xFF && s->lastPageFlipDirection == direction)
    {
        s->lastPageFlipDirection = 0xFF;
        return TRUE;
    }
    if (s->inhibitPageFlipInput == 1 && direction != s->pageFlipDirection)
        return FALSE;
    bool8 pageButtons = gSaveBlock2Ptr != nullptr && gSaveBlock2Ptr->optionsButtonMode == BUTTON_MODE_L_EQUALS_R_PAGES;
    if (direction == 0)
        return (gMain.newKeys & DPAD_LEFT) || (pageButtons && (gMain.newKeys & L_BUTTON));
    if (direction == 1)
        return (gMain.newKeys & DPAD_RIGHT) || (pageButtons && (gMain.newKeys & R_BUTTON));
    return FALSE;
}

void CritterSum_UpdateWin1ActiveFlag(u8 page)
{
    if (page < CRSS_PAGE_MOVES_INFO)
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
    else
        ClearGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
}

void CritterSum_SetHelpContext(void)
{
    u8 page = sCritterSummaryScreen->curPageIndex;
    SetHelpContext(page == CRSS_PAGE_INFO ? 6 : page == CRSS_PAGE_SKILLS ? 7
                                                                         : 8);
}

void CritterSum_FlipPages_VBlankStep(void)
{
}

// The new page's windows, texts and indicator, drawn in one go.
void Task_CritterSum_FlipPages(u8 taskId)
{
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    u8 page = s->curPageIndex;
    CritterSum_UpdateWin1ActiveFlag(page);
    CritterSum_AddWindows(page);
    CritterSum_DrawPageProgressTiles();
    CritterSum_PrintPageHeaderText(page);
    CritterSum_PrintRightPaneText();
    if (page == CRSS_PAGE_MOVES_INFO)
    {
        CritterSum_DrawMoveTypeIcons();
    }
    else
    {
        CritterSum_PrintBottomPaneText();
        CritterSum_PrintAbilityDataOrMoveTypes();
    }
    CritterSum_PrintCritterTypeIcons();
    for (u8 i = 0; i < SUMMARY_WINDOW_COUNT; i++)
    {
        if (s->windowIds[i] != WINDOW_NONE)
        {
            PutWindowTilemap(s->windowIds[i]);
            CopyWindowToVram(s->windowIds[i], COPYWIN_FULL);
        }
    }
    CopyBgTilemapBufferToVram(0);
    CopyBgTilemapBufferToVram(3);
    ShowBg(0);
    CritterSum_SetHelpContext();
    if (page == CRSS_PAGE_MOVES_INFO)
        gTasks[s->inputHandlerTaskId].func = Task_HandleInput_SelectMove;
    DestroyTask(taskId);
}
