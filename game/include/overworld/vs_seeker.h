// Trainer rematches.
#pragma once
#include "vnt/types.h"

void MapResetTrainerRematches(u16 mapGroup, u16 mapNum);

// Specials not built yet: each records its call and answers 0.
u16 ShouldTryRematchBattle(void);
u16 IsTrainerReadyForRematch(void);
u16 RoRovuzeResetObjectMovementAfterChargeComplete(void);
u16 RoRovuzeFreezeObjectsAfterChargeComplete(void);

// Counts a step of the charging device; TRUE when it finished charging. Not
// built yet: records its call and answers what the tests set (FALSE at
// first).
bool8 UpdateRoRovuzeStepCounter(void);
void SetRoRovuzeChargedForTest(bool8 answer);
