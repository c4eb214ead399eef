// The safari zone.
#pragma once
#include "vnt/types.h"

// Clears the safari-zone flag.
void ResetSafariZoneFlag(void);

// Specials not built yet: each records its call and answers 0.
u16 EnterSafariMode(void);
u16 ExitSafariMode(void);

// Steps left in the safari zone.
extern u16 gSafariZoneStepCounter;
// The script that ends a safari visit (game data; capacity chosen for the
// image).
#define SAFARI_TIMES_UP_SCRIPT_SIZE 64
extern u8 SafariZone_EventScript_TimesUp[SAFARI_TIMES_UP_SCRIPT_SIZE];
// While in the safari zone, counts a step down; at 0 starts the times-up
// script and answers TRUE.
bool8 SafariZoneTakeStep(void);

// TRUE while the player is in the safari zone.
bool8 GetSafariZoneFlag(void);
// Safari balls left.
extern u8 gNumSafariBalls;
// The end callback of a safari battle: back to the field.
void CB2_EndSafariBattle(void);
// Starts the retire question. Not built yet: records its call.
void SafariZoneRetirePrompt(void);
