// The safari zone.
#pragma once
#include "vnt/types.h"

// Clears the safari-zone flag.
void ResetSafariZoneFlag(void);
