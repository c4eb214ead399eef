// Starting a union room or wireless group activity once the link is up.
#pragma once
#include "vnt/types.h"

// Releases the waiting script (gSpecialVar_Result 1), fades the screen, runs
// the link standby and then starts the activity task.
void CreateTask_RunScriptAndFadeToActivity(void);
void Task_RunScriptAndFadeToActivity(u8 taskId);
void CreateTask_StartActivity(void);
