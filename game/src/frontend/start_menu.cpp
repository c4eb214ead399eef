// The start menu and the save dialog (not built yet).
#include "frontend/start_menu.h"

#include "gfx/task.h"
#include "overworld/overworld.h"

u16 Field_AskSaveTheGame(void)
{
    FieldPlaceholderCalled("Field_AskSaveTheGame");
    return 0;
}

void ShowStartMenu(void)
{
    FieldPlaceholderCalled("ShowStartMenu");
}

// Draws the start menu again once the field is back. Not built yet: records
// its call and lets the load finish.
static bool8 FieldCB2_DrawStartMenu(void)
{
    FieldPlaceholderCalled("FieldCB2_DrawStartMenu");
    return TRUE;
}

void SetUpReturnToStartMenu(void)
{
    FieldPlaceholderCalled("SetUpReturnToStartMenu");
    gFieldCallback2 = FieldCB2_DrawStartMenu;
}

void Task_StartMenuHandleInput(u8 taskId)
{
    FieldPlaceholderCalled("Task_StartMenuHandleInput");
    DestroyTask(taskId);
}
