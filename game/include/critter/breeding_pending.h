// The hatching rule of the breeding module as the egg hatch scene calls it,
// until that module lands on this branch.
#pragma once
#include "vnt/types.h"

// Turns the party egg in the slot into the hatched creature.
void AddHatchedCritterToParty(u8 partySlot);
