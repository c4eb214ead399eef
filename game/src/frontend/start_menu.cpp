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

void SetUpReturnToStartMenu(void)
{
    FieldPlaceholderCalled("SetUpReturnToStartMenu");
}

void Task_StartMenuHandleInput(u8 taskId)
{
    FieldPlaceholderCalled("Task_StartMenuHandleInput");
    DestroyTask(taskId);
}
