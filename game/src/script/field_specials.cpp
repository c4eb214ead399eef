// Field specials. Built so far: forgetting the talking character's text
// colour; there is no cycling road record to reset yet.
#include "script/field_specials.h"

#include "overworld/overworld.h"
#include "script/event_data.h"

#define TEXT_COLOR_UNSET 0xFF

void ResetCyclingRoadChallengeData(void)
{
}

void ResetContextNpcTextColor(void)
{
    gSpecialVar_TextColor = TEXT_COLOR_UNSET;
}

bool8 UsedCritterCenterWarp(void)
{
    FieldPlaceholderCalled("UsedCritterCenterWarp");
    return FALSE;
}
