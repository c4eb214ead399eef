// The jumping minigame's entry alone, for callers that need nothing else of
// it: its names of game functions and packets stay out of their files.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// Starts the game with the party creature in slot partyId; without linked
// players or memory it only returns to exitCallback.
void StartCritterJump(u8 partyId, MainCallback exitCallback);
