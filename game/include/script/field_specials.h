// Field specials.
#pragma once
#include "vnt/types.h"

void ResetCyclingRoadChallengeData(void);
// Forgets the talking character's text colour (gSpecialVar_TextColor 0xFF).
void ResetContextNpcTextColor(void);

// TRUE after a warp through a creature centre's link room. Not built yet: FALSE.
bool8 UsedCritterCenterWarp(void);

// The first party slot holding a creature that is not an egg; 0 when none.
u8 GetLeadCritterIndex(void);
// Decimal digits of a number: 1 for -9..9, 2 for -99..99, up to 8 for
// -99999999..99999999, and 1 beyond.
u8 CountDigits(s32 number);

// The island areas the player has reached, bits 0-6 (island j in bit j).
// Not built yet: the islands' flags do not exist; tests set the mask.
u8 GetUnlockedQuenbyAreas(void);
void SetUnlockedQuenbyAreasForTest(u8 mask);
