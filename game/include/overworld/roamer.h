// The roaming creature.
#pragma once
#include "vnt/types.h"

void UpdateLocationHistoryForRoamer(void);
void RoamerMoveToOtherLocationSet(void);
void RoamerMove(void);
