// Trainer rematches. Not built yet: a map load resets no rematch.
#include "overworld/vs_seeker.h"

#include "overworld/overworld.h"


// Stands in for the rematch entry points: the map-load hook ignores its arguments, while the
// specials pass their own name to FieldPlaceholderCalled and answer 0. The step counter alone
// answers from stored state, the flag that SetRoRovuzeChargedForTest writes.
void MapResetTrainerRematches(u16 mapGroup, u16 mapNum)
{
    (void)mapGroup;
    (void)mapNum;
}

// --- Specials not built yet ---

u16 ShouldTryRematchBattle(void)
{
    FieldPlaceholderCalled("ShouldTryRematchBattle");
    return 0;
}

u16 IsTrainerReadyForRematch(void)
{
    FieldPlaceholderCalled("IsTrainerReadyForRematch");
    return 0;
}

u16 RoRovuzeResetObjectMovementAfterChargeComplete(void)
{
    FieldPlaceholderCalled("RoRovuzeResetObjectMovementAfterChargeComplete");
    return 0;
}

u16 RoRovuzeFreezeObjectsAfterChargeComplete(void)
{
    FieldPlaceholderCalled("RoRovuzeFreezeObjectsAfterChargeComplete");
    return 0;
}

// Starts out zero as a static, so the counter answers FALSE until the setter stores another value.
static bool8 sRoRovuzeCharged;

bool8 UpdateRoRovuzeStepCounter(void)
{
    FieldPlaceholderCalled("UpdateRoRovuzeStepCounter");
    return sRoRovuzeCharged;
}

void SetRoRovuzeChargedForTest(bool8 answer)
{
    sRoRovuzeCharged = answer;
}
