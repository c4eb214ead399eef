// The battle scene's sprite and sound helpers as other screens use them.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

// TRUE when the creature has no lasting condition and its HP bar is green
// or full; callers play the weak cry otherwise.
bool32 ShouldPlayNormalCritterCry(Critter *critter);
