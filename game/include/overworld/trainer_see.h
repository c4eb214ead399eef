// Trainer sight and approach.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// The emote icons over an object (arguments 0-2: local id, map number, map
// group); each answers 0.
u32 FldEff_ExclamationMarkIcon1(void);
u32 FldEff_DoubleExclMarkIcon(void);
u32 FldEff_XIcon(void);
u32 FldEff_SmileyFaceIcon(void);
u32 FldEff_QuestionMarkIcon(void);

// Hands a buried trainer's reveal over to the approach sequence. Not built
// yet: only recorded as a call.
void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent);

// Specials not built yet: each records its call and answers 0.
u16 EndTrainerApproach(void);
