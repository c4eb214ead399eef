// The link minigames' records and party checks.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 IsCritterJumpSpeciesInParty(void);
u16 ShowCritterJumpRecords(void);
u16 ShowTrirunnerBerryPickingRecords(void);
u16 IsTrirunnerInParty(void);

// Zeroes the jump minigame's saved records.
void ResetCritterJumpRecords(void);
