// Trainer sight and approach. Not built yet: the reveal hand-over of a
// buried trainer is only recorded.
#include "overworld/trainer_see.h"

#include "overworld/overworld.h"

u16 EndTrainerApproach(void)
{
    FieldPlaceholderCalled("EndTrainerApproach");
    return 0;
}

void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    FieldPlaceholderCalled("MovementAction_RevealTrainer_RunTrainerSeeFuncList");
}

static bool8 sTrainersWantingBattle;

bool8 CheckForTrainersWantingBattle(void)
{
    FieldPlaceholderCalled("CheckForTrainersWantingBattle");
    return sTrainersWantingBattle;
}

void SetTrainersWantingBattleForTest(bool8 answer)
{
    sTrainersWantingBattle = answer;
}
