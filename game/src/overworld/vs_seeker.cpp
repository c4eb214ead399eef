// Trainer rematches. Not built yet: a map load resets no rematch.
#include "overworld/vs_seeker.h"


void MapResetTrainerRematches(u16 mapGroup, u16 mapNum)
{
    (void)mapGroup;
    (void)mapNum;
}
