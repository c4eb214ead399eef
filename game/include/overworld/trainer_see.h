// Trainer sight and approach.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 EndTrainerApproach(void);

// Hands a buried trainer's reveal over to the approach sequence. Not built
// yet: only recorded as a call.
void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent);

// Starts the approach of a trainer who sees the player; TRUE when one
// started. Not built yet: records its call and answers what the tests set
// (FALSE at first).
bool8 CheckForTrainersWantingBattle(void);
void SetTrainersWantingBattleForTest(bool8 answer);
