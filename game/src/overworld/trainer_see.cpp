// Trainer sight and approach. Not built yet: the reveal hand-over of a
// buried trainer is only recorded.
#include "overworld/trainer_see.h"

#include "overworld/overworld.h"

void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    FieldPlaceholderCalled("MovementAction_RevealTrainer_RunTrainerSeeFuncList");
}

u16 EndTrainerApproach(void)
{
    FieldPlaceholderCalled("EndTrainerApproach");
    return 0;
}
