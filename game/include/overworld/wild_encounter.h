// Wild encounters.
#pragma once
#include "vnt/types.h"

// The species heard on this map and whether it lives in water.
u16 GetLocalWildCritter(bool8 *isWaterCritter);
