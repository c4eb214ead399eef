// The berry pouch screen.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// --- Placeholder: the berry pouch opened by another screen ---
#define BERRYPOUCH_REOPENING 6   // back from the party menu after an item use
// Not built yet: installs exitCallback at once with the item set for tests
// in gSpecialVar_ItemId; a null exitCallback installs the last one given
// (none when there was none).
void InitBerryPouch(u8 type, MainCallback exitCallback, u8 allowSelectClose);
void SetBerryPouchChosenItemForTest(u16 itemId);
void SetBerryPouchLastExitCallbackForTest(MainCallback exitCallback);
// The mode of the last call.
extern u8 gBerryPouchModeForTest;
