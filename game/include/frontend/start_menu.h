// The start menu and the save dialog.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 Field_AskSaveTheGame(void);

// Opens the field start menu. Not built yet: records its call.
void ShowStartMenu(void);

// Not built yet: each records its call; the input task ends at once.
void SetUpReturnToStartMenu(void);
void Task_StartMenuHandleInput(u8 taskId);
