// Field specials.
#pragma once
#include "vnt/types.h"

void ResetCyclingRoadChallengeData(void);
// Forgets the talking character's text colour (gSpecialVar_TextColor 0xFF).
void ResetContextNpcTextColor(void);

// TRUE after a warp through a creature centre's link room. Not built yet: FALSE.
bool8 UsedCritterCenterWarp(void);
