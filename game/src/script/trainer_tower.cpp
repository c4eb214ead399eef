// The trainer tower (not built yet).
#include "script/trainer_tower.h"

#include "overworld/overworld.h"

u16 CallTrainerTowerFunc(void)
{
    FieldPlaceholderCalled("CallTrainerTowerFunc");
    return 0;
}
