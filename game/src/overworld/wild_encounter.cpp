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
