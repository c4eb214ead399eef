// Choosing creatures for battle entry, minigames, move tutors and the
// trading board.
#pragma once
#include "vnt/types.h"

// Not built yet: records its call.
void SetPartyCrittersAllowedInMinigame(void);

// --- Not built yet ---
// Whether the creature may enter the chosen battle. Not built yet: TRUE
// unless tests said otherwise.
struct Critter;
bool8 GetBattleEntryEligibility(Critter *critter);
void SetBattleEntryEligibilityForTest(bool8 eligible);
