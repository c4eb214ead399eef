// The AI's choice between a move, a trainer's item and a switch, and the
// replacement it ranks best.
#pragma once
#include "vnt/types.h"

// Writes gActiveBattler's action reply into buffer B. Not built yet: records
// its call and answers a move at the battler across (battler XOR 1).
void AI_TrySwitchOrUseItem(void);
// The party index the AI would send in for gActiveBattler, 6 for none. Not
// built yet: records its call and answers 6, or the slot a test set.
u8 GetMostSuitableCritterToSwitchInto(void);
void SetMostSuitableCritterForTest(u8 slot);
