// The TM case screen.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// --- Placeholder: the TM case opened by another screen ---
#define TMCASE_REOPENING 5   // back from the party menu after an item use
// Not built yet: installs exitCallback at once with the item set for tests
// in gSpecialVar_ItemId; a null exitCallback installs the last one given
// (none when there was none).
void InitTMCase(u8 type, MainCallback exitCallback, u8 allowSelectClose);
void SetTMCaseChosenItemForTest(u16 itemId);
void SetTMCaseLastExitCallbackForTest(MainCallback exitCallback);
// The mode of the last call.
extern u8 gTMCaseModeForTest;
