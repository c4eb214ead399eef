// The party menu as the creature model and the scripts see it.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define ITEM_TM01 289
#define NUM_TECHNICAL_MACHINES 50
#define NUM_HIDDEN_MACHINES 8
#define NUM_MACHINE_ITEMS (NUM_TECHNICAL_MACHINES + NUM_HIDDEN_MACHINES)   // items 289-346

// The move each machine item teaches, in item order (game data).
PC_ASSET_EXTERN(u16, sTMHMMoves, NUM_MACHINE_ITEMS);

// The party index, in the party menu's order, of a battle party index.
u8 GetPartyIdFromBattlePartyId(u8 battlePartyId);
// The party slot last chosen in the party menu.
u8 GetCursorSelectionCritterId(void);
// Opens the party menu to choose a creature for the daycare; it returns to
// gMain.savedCallback.
void ChooseCritterForDaycare(void);
// The move a machine item teaches; 0 for any other item.
u16 ItemIdToBattleMoveId(u16 item);

// The slot the stand-in menu answers as chosen.
void SetCursorSelectionCritterIdForTest(u8 slot);
