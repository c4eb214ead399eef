// The one-time hints of the scripted first battle, as other screens read and
// set them.
#pragma once
#include "vnt/types.h"

// Hint masks.
#define FIRST_BATTLE_HINT_INFLICTING_DAMAGE 0x01
#define FIRST_BATTLE_HINT_PARTY_MENU 0x08

// The mask's bits that are set (non-zero: that hint was shown).
u8 BtlCtrl_ElderOldMan_TestState2Flag(u8 mask);
// Marks the mask's hints as shown.
void BtlCtrl_ElderOldMan_SetState2Flag(u8 mask);
