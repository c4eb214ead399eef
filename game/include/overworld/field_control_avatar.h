// Field input and event triggers.
#pragma once
#include "vnt/types.h"

void RestartWildEncounterImmunitySteps(void);

// A strength boulder that finished a move over a hole falls through it. Not
// built yet: nothing happens.
struct ObjectEvent;
void HandleBoulderFallThroughHole(ObjectEvent *objectEvent);

// The keys of a frame decoded for the field.
struct FieldInput
{
    u8 bits[3];
    u8 dpadDirection;
};

// Not built yet: no input starts anything unless a test says so.
void FieldGetPlayerInput(FieldInput *input, u16 newKeys, u16 heldKeys);
void FieldInput_HandleCancelSignpost(FieldInput *input);
bool8 ProcessPlayerFieldInput(FieldInput *input);
extern FieldInput gFieldInputRecord;
void SetProcessPlayerFieldInputForTest(bool8 answer);

// Specials not built yet: each records its call and answers 0.
u16 SetCableClubWarp(void);
