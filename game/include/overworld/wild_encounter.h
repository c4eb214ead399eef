// Wild encounters.
#pragma once
#include "vnt/types.h"

// The species heard on this map and whether it lives in water.
u16 GetLocalWildCritter(bool8 *isWaterCritter);

// Specials not built yet: each records its call and answers 0.
u16 RockSmashWildEncounter(void);

// The step's encounter test, the repel count and the rate reset. Not built
// yet: each records its call; the two tests answer what the tests set
// (FALSE at first).
bool8 TryStandardWildEncounter(u32 metatileAttributes);
bool8 UpdateRepelCounter(void);
void ResetEncounterRateModifiers(void);
void SetWildEncounterAnswersForTest(bool8 encounter, bool8 repelEnded);
