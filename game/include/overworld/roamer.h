// The roaming creature.
#pragma once
#include "vnt/types.h"

void UpdateLocationHistoryForRoamer(void);
void RoamerMoveToOtherLocationSet(void);
void RoamerMove(void);

// Specials not built yet: each records its call and answers 0.
u16 InitRoamer(void);
