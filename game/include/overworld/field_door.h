// Doors: their opening and closing animations. Not built yet: each records
// its call; no animation runs.
#pragma once
#include "vnt/types.h"

// The task id of the started animation, or -1.
s8 FieldAnimateDoorOpen(s16 x, s16 y);
s8 FieldAnimateDoorClose(s16 x, s16 y);
void FieldSetDoorOpened(s16 x, s16 y);
void FieldSetDoorClosed(s16 x, s16 y);
bool8 FieldIsDoorAnimationRunning(void);
u16 GetDoorSoundEffect(s16 x, s16 y);
