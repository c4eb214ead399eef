// Field specials. Not built yet: there is no cycling road record to reset.
#include "script/field_specials.h"


void ResetCyclingRoadChallengeData(void)
{
}

#include "overworld/overworld.h"

bool8 UsedCritterCenterWarp(void)
{
    FieldPlaceholderCalled("UsedCritterCenterWarp");
    return FALSE;
}

