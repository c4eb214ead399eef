// Wild encounters. Not built yet: no map has wild creatures, so no
// ambient cry is chosen.
#include "overworld/wild_encounter.h"

#include "overworld/overworld.h"


u16 GetLocalWildCritter(bool8 *isWaterCritter)
{
    *isWaterCritter = FALSE;
    return 0;
}

// --- Specials not built yet ---

u16 RockSmashWildEncounter(void)
{
    FieldPlaceholderCalled("RockSmashWildEncounter");
    return 0;
}

static bool8 sEncounterAnswer;
static bool8 sRepelAnswer;

bool8 TryStandardWildEncounter(u32 metatileAttributes)
{
    (void)metatileAttributes;
    FieldPlaceholderCalled("TryStandardWildEncounter");
    return sEncounterAnswer;
}

bool8 UpdateRepelCounter(void)
{
    FieldPlaceholderCalled("UpdateRepelCounter");
    return sRepelAnswer;
}

void ResetEncounterRateModifiers(void)
{
    FieldPlaceholderCalled("ResetEncounterRateModifiers");
}

void SetWildEncounterAnswersForTest(bool8 encounter, bool8 repelEnded)
{
    sEncounterAnswer = encounter;
    sRepelAnswer = repelEnded;
}
