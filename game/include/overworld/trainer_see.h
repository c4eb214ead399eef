// Trainer sight and approach.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// Hands a buried trainer's reveal over to the approach sequence. Not built
// yet: only recorded as a call.
void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent);

// Specials not built yet: each records its call and answers 0.
u16 EndTrainerApproach(void);
