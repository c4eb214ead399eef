// Continuing a saved game on the field.
#pragma once
#include "vnt/types.h"

// The main callback that continues the loaded game on the field.
void CB2_ContinueSavedGame(void);
