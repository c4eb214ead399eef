// Field input and event triggers. Not built yet: the wild encounter
// immunity after a warp is not kept.
#include "overworld/field_control_avatar.h"


void RestartWildEncounterImmunitySteps(void)
{
}

#include "overworld/overworld.h"

FieldInput gFieldInputRecord;
static bool8 sProcessInputAnswer;

void SetProcessPlayerFieldInputForTest(bool8 answer)
{
    sProcessInputAnswer = answer;
}

void FieldGetPlayerInput(FieldInput *input, u16 newKeys, u16 heldKeys)
{
    FieldPlaceholderCalled("FieldGetPlayerInput");
    (void)input;
    (void)newKeys;
    (void)heldKeys;
}

void FieldInput_HandleCancelSignpost(FieldInput *input)
{
    FieldPlaceholderCalled("FieldInput_HandleCancelSignpost");
    (void)input;
}

bool8 ProcessPlayerFieldInput(FieldInput *input)
{
    FieldPlaceholderCalled("ProcessPlayerFieldInput");
    gFieldInputRecord = *input;
    return sProcessInputAnswer;
}

void HandleBoulderFallThroughHole(ObjectEvent *objectEvent)
{
    (void)objectEvent;
}

// --- Specials not built yet ---

u16 SetCableClubWarp(void)
{
    FieldPlaceholderCalled("SetCableClubWarp");
    return 0;
}
