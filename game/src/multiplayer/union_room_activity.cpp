// Starting an activity once the wireless link of a group or a union room
// conversation is up: the hand-over that releases the script and fades out.
#include "multiplayer/union_room_activity.h"

#include "field/field_weather.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "script/event_data.h"
#include "script/script.h"

void Task_RunScriptAndFadeToActivity(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        gSpecialVar_Result = 1;
        ScriptContext_Enable();
        data[0]++;
        break;
    case 1:
        if (!ScriptContext_IsEnabled())
        {
            FadeScreen(FADE_TO_BLACK, 0);
            data[0]++;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
        {
            SetLinkStandbyCallback();
            data[0]++;
        }
        break;
    case 3:
        if (IsLinkTaskFinished())
        {
            DestroyTask(taskId);
            CreateTask_StartActivity();
        }
        break;
    }
}

void CreateTask_RunScriptAndFadeToActivity(void)
{
    u8 taskId = CreateTask(Task_RunScriptAndFadeToActivity, 0);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[0] = 0;
}

void CreateTask_StartActivity(void)
{
    u8 taskId = CreateTask(Task_StartActivity, 0);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[0] = 0;
}
