// Field specials.
#pragma once
#include "vnt/types.h"

void ResetCyclingRoadChallengeData(void);
// Forgets the talking character's text colour (gSpecialVar_TextColor 0xFF).
void ResetContextNpcTextColor(void);
