// Field specials.
#pragma once
#include "vnt/types.h"

void ResetCyclingRoadChallengeData(void);

// TRUE after a warp through a creature centre's link room. Not built yet: FALSE.
bool8 UsedCritterCenterWarp(void);
