// Wild encounters. Not built yet: no map has wild creatures, so no
// ambient cry is chosen.
#include "overworld/wild_encounter.h"


u16 GetLocalWildCritter(bool8 *isWaterCritter)
{
    *isWaterCritter = FALSE;
    return 0;
}
