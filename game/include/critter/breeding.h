// Breeding and eggs.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

// Builds the gift egg of the species in the record: level 5, random
// individual values and personality, the player as first owner; with
// setMetLocation its met location is the gift egg's place.
void CreateEgg(struct Critter *critter, u16 species, bool8 setMetLocation);
