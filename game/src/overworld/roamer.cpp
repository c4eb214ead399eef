// The roaming creature. Not built yet: map changes move no roamer.
#include "overworld/roamer.h"


void UpdateLocationHistoryForRoamer(void)
{
}

void RoamerMoveToOtherLocationSet(void)
{
}

void RoamerMove(void)
{
}
