// Doors. Not built yet: each records its call; no animation runs.
#include "overworld/field_door.h"

#include "overworld/overworld.h"

s8 FieldAnimateDoorOpen(s16 x, s16 y)
{
    (void)x;
    (void)y;
    FieldPlaceholderCalled("FieldAnimateDoorOpen");
    return -1;
}

s8 FieldAnimateDoorClose(s16 x, s16 y)
{
    (void)x;
    (void)y;
    FieldPlaceholderCalled("FieldAnimateDoorClose");
    return -1;
}

void FieldSetDoorOpened(s16 x, s16 y)
{
    (void)x;
    (void)y;
    FieldPlaceholderCalled("FieldSetDoorOpened");
}

void FieldSetDoorClosed(s16 x, s16 y)
{
    (void)x;
    (void)y;
    FieldPlaceholderCalled("FieldSetDoorClosed");
}

bool8 FieldIsDoorAnimationRunning(void)
{
    return FALSE;
}

u16 GetDoorSoundEffect(s16 x, s16 y)
{
    (void)x;
    (void)y;
    return 8;
}
