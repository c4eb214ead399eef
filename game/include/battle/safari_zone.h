// The safari zone.
#pragma once
#include "vnt/types.h"

// Clears the safari-zone flag.
void ResetSafariZoneFlag(void);

// Specials not built yet: each records its call and answers 0.
u16 EnterSafariMode(void);
u16 ExitSafariMode(void);
