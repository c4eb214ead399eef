// Wild encounters.
#pragma once
#include "vnt/types.h"

// The species heard on this map and whether it lives in water.
u16 GetLocalWildCritter(bool8 *isWaterCritter);

// Specials not built yet: each records its call and answers 0.
u16 RockSmashWildEncounter(void);
