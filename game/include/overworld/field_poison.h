// Field poison: the damage poisoned party creatures take while walking, and
// the fainting messages and white-out check that follow.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define FLDPSN_NONE 0
#define FLDPSN_PSN 1
#define FLDPSN_FNT 2

// The fainting message (game data).
#define FIELD_POISON_TEXT_CAPACITY 256
PC_ASSET_EXTERN(u8, gText_CrtrFainted3, FIELD_POISON_TEXT_CAPACITY);

// Takes 1 hit point from each poisoned creature of the party (never below
// 0); FLDPSN_FNT when one fainted, FLDPSN_PSN when one was hurt.
u8 DoPoisonFieldEffect(void);
// Special: the fainting messages in party order; gSpecialVar_Result TRUE
// when the whole party has fainted.
u16 TryFieldPoisonWhiteOut(void);
void Task_TryFieldPoisonWhiteOut(u8 taskId);
