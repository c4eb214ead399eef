// The safari zone: its flag and counters, the specials that enter and leave
// it, the retire question and the end of its battles.
#pragma once
#include "vnt/types.h"

// The flag of safari mode.
bool8 GetSafariZoneFlag(void);
void SetSafariZoneFlag(void);
void ResetSafariZoneFlag(void);

// Specials: entering sets the flag, 30 balls and 600 steps (and counts the
// visit); leaving clears all three. Both answer 0.
u16 EnterSafariMode(void);
u16 ExitSafariMode(void);

// Safari balls and steps left.
extern u8 gNumSafariBalls;
extern u16 gSafariZoneStepCounter;

// The safari scripts (game data; capacity chosen for the image).
#define SAFARI_SCRIPT_SIZE 64
extern u8 SafariZone_EventScript_TimesUp[SAFARI_SCRIPT_SIZE];
extern u8 SafariZone_EventScript_RetirePrompt[SAFARI_SCRIPT_SIZE];
extern u8 SafariZone_EventScript_OutOfBalls[SAFARI_SCRIPT_SIZE];
extern u8 SafariZone_EventScript_OutOfBallsMidBattle[SAFARI_SCRIPT_SIZE];

// While in the safari zone, counts a step down; at 0 starts the times-up
// script and answers TRUE.
bool8 SafariZoneTakeStep(void);
// Starts the retire question (the start menu's retire entry).
void SafariZoneRetirePrompt(void);
// The end callback of a safari battle: back to the field with balls left;
// out of balls, the out-of-balls script at once with its warp, or after the
// field returns when the last ball caught the creature.
void CB2_EndSafariBattle(void);
