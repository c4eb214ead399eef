// The computer screen switching on and off: display window 0 opens from a
// dark slit at the centre to the whole screen, or closes back to black, one
// step per frame in a task.
#pragma once
#include "gfx/task.h"
#include "vnt/types.h"

// Task data words of an effect task.
#define PC_EFFECT_STEP 0
#define PC_EFFECT_SPEED_X 1
#define PC_EFFECT_SPEED_Y 2
#define PC_EFFECT_LEFT 3
#define PC_EFFECT_RIGHT 4
#define PC_EFFECT_TOP 5
#define PC_EFFECT_BOTTOM 6
#define PC_EFFECT_SAVED_BLDCNT 7
#define PC_EFFECT_SAVED_BLDY 8

// Speed 0 opens 16 pixels a side per frame across and 20 lines down; any
// other speed is used for both (values above the half-width finish in one
// frame). unused is not read. Nothing starts when the task list is full.
void BeginPCScreenEffect_TurnOn(u16 speed, u16 unused, u8 priority);
void BeginPCScreenEffect_TurnOff(u16 speed, u16 unused, u8 priority);
bool8 IsPCScreenEffectRunning_TurnOn(void);
bool8 IsPCScreenEffectRunning_TurnOff(void);

void Task_PCScreenEffect_TurnOn(u8 taskId);
void Task_PCScreenEffect_TurnOff(u8 taskId);
