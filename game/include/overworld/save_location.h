// Save locations: where Continue returns to.
#pragma once
#include "vnt/types.h"

void TrySetMapSaveWarpStatus(void);

// Specials not built yet: each records its call and answers 0.
u16 SetPostgameFlags(void);
u16 SetUnlockedCritterdexFlags(void);
