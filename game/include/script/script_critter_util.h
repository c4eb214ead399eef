// Script creature helpers.
#pragma once
#include "vnt/types.h"

void HealPlayerParty(void);

// Gives the player a creature of the species and level with the held item;
// refused (FALSE, nothing given) for a species or level the game does not
// have. Not built yet beyond the check: the gift is only reported.
bool8 ScriptGiveCritter(u16 species, u8 level, u16 item);
