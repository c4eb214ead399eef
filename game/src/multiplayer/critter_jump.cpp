// The jumping minigame (not built yet).
#include "multiplayer/critter_jump.h"

// --- Not built yet ---

static u16 sAllowedSpecies;

bool8 IsSpeciesAllowedInCritterJump(u16 species)
{
    return sAllowedSpecies != 0 && species == sAllowedSpecies;
}

void SetCritterJumpSpeciesForTest(u16 species)
{
    sAllowedSpecies = species;
}
