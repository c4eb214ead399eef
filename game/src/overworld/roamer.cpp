// The roaming creature. Not built yet: map changes move no roamer.
#include "overworld/roamer.h"

#include "overworld/overworld.h"


void UpdateLocationHistoryForRoamer(void)
{
}

void RoamerMoveToOtherLocationSet(void)
{
}

void RoamerMove(void)
{
}

// --- Specials not built yet ---

u16 InitRoamer(void)
{
    FieldPlaceholderCalled("InitRoamer");
    return 0;
}
