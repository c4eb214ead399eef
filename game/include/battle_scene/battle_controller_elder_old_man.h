// The one-time hints of the scripted first battle, as other screens read and
// set them, and the elder's commentary other controllers hand over to.
#pragma once
#include "vnt/types.h"

// Hint masks.
#define FIRST_BATTLE_HINT_INFLICTING_DAMAGE 0x01
#define FIRST_BATTLE_HINT_PARTY_MENU 0x08

// The mask's bits that are set (non-zero: that hint was shown).
u8 BtlCtrl_ElderOldMan_TestState2Flag(u8 mask);
// Marks the mask's hints as shown.
void BtlCtrl_ElderOldMan_SetState2Flag(u8 mask);
// Forgets every hint shown (a new battle in a test).
void ClearElderHintFlagsForTest(void);

// Controller functions of gActiveBattler: the commentary after the first
// damage, on running from the trainer and after a loss. Not built yet: each
// records its call and completes the command.
void PrintElderText_InflictingDamageIsKey(void);
void PrintElderText_ElderNoRunningFromATrainer(void);
void PrintElderText_HowDisappointing(void);
