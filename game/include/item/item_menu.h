// The bag screen.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

// Opens the bag from the start menu. Not built yet: hands back to the field
// with the start menu open.
void CB2_BagMenuFromStartMenu(void);
// The bag demo of the tutorial television (location 9 or 10). Not built
// yet: the demo ends at once and returns to the television.
void InitCritterdudeBag(u8 location);
// The last demo location asked for.
extern u8 gCritterdudeBagLocationForTest;

// --- Placeholder: the bag opened by another screen ---
#define ITEMMENULOCATION_CRITTER_STORAGE 4
#define ITEMMENULOCATION_LAST 11   // reopens where the bag was left
// Not built yet: installs exitCallback at once with the item set for tests
// in gSpecialVar_ItemId; a null exitCallback installs the last one given
// (none when there was none).
void GoToBagMenu(u8 location, u8 pocket, MainCallback exitCallback);
void SetBagChosenItemForTest(u16 itemId);
void SetBagLastExitCallbackForTest(MainCallback exitCallback);
// The location and pocket of the last call.
extern u8 gBagMenuLocationForTest;
extern u8 gBagMenuPocketForTest;

// --- Placeholder: the bag of a battle ---
// The battle bag's main callback. Not built yet: records its call and goes
// back through gMain's saved callback.
void CB2_BagMenuFromBattle(void);
// Marks the battle bag closed before the battle screen is rebuilt (records
// its call).
void CB2_SetUpReshowBattleScreenAfterMenu(void);
