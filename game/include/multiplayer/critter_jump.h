// The jumping minigame.
#pragma once
#include "vnt/types.h"

// --- Not built yet ---
// Whether the species may take part in the jumping minigame. Not built yet:
// TRUE only for the species a test names (none at first).
bool8 IsSpeciesAllowedInCritterJump(u16 species);
void SetCritterJumpSpeciesForTest(u16 species);
