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

#include "field/field_effect.h"

#define ICON(fn, id)                     \
    u32 fn(void)                         \
    {                                    \
        FieldEffectActiveListRemove(id); \
        return 0;                        \
    }
ICON(FldEff_ExclamationMarkIcon1, 0)
ICON(FldEff_DoubleExclMarkIcon, 66)
ICON(FldEff_XIcon, 46)
ICON(FldEff_SmileyFaceIcon, 64)
ICON(FldEff_QuestionMarkIcon, 33)
