// The boot-time resets of the front end before a save is loaded.
#pragma once
#include "vnt/types.h"

// Resets the menu, party and related globals before a save is loaded.
void ResetMenuAndCritterGlobals(void);
// Clears SaveBlock2 and sets the default options.
void Sav2_ClearSetDefault(void);
