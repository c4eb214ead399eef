// The trainer card screen.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// Shows the player's own card, then installs the callback. Not built yet:
// installs the callback at once.
void ShowPlayerTrainerCard(MainCallback callback);
// Shows the card a link player sent, then installs the callback. Not built
// yet: installs the callback at once.
void ShowTrainerCardInLink(u8 linkPlayerId, MainCallback callback);
