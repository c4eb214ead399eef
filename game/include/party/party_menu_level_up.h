// Level candy with the level-up window, evolution after it, and evolution
// items.
#pragma once
#include "vnt/types.h"

// --- Placeholder ---
// The end of the level-up road. Not built yet: records its call and closes
// the menu after the last message.
void PartyMenuTryEvolution(u8 taskId);
