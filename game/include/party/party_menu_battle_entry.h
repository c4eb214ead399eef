// Choosing creatures for battle entry, minigames, move tutors and the
// trading board.
#pragma once
#include "vnt/types.h"

// Not built yet: records its call.
void SetPartyCrittersAllowedInMinigame(void);
