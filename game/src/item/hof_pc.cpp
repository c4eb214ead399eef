// The hall-of-fame PC: fades the field out into the hall-of-fame viewer and
// brings the PC menu back behind the fade in when the viewer ends.
#include "item/hof_pc.h"

#include "frontend/hall_of_fame.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "system/main.h"

static void Task_WaitFadeAndSetCallback(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    FreeAllWindowBuffers();
    ResetBgsAndClearDma3BusyFlags(FALSE);
    DestroyTask(taskId);
    SetMainCallback2(CB2_InitHofPC);
}

u16 HallOfFamePCBeginFade(void)
{
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    LockPlayerFieldControls();
    CreateTask(Task_WaitFadeAndSetCallback, 0);
    return 0;
}

static void Task_WaitForPaletteFade(u8 taskId)
{
    if (!gPaletteFade.active)
        DestroyTask(taskId);
}

void ReshowPCMenuAfterHallOfFamePC(void)
{
    LockPlayerFieldControls();
    Overworld_PlaySpecialMapMusic();
    CreatePCMenu();
    ScriptMenu_DisplayPCStartupPrompt();
    BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
    CreateTask(Task_WaitForPaletteFade, 10);
}

void ReturnFromHallOfFamePC(void)
{
    SetMainCallback2(CB2_ReturnToField);
    gFieldCallback = ReshowPCMenuAfterHallOfFamePC;
}
