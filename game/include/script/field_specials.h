// Field specials.
#pragma once
#include "vnt/types.h"

void ResetCyclingRoadChallengeData(void);
