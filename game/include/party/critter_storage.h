// The boxed storage as the rest of the game reaches it.
#pragma once
#include "critter/critter.h"

#define TOTAL_BOXES_COUNT 14
#define IN_BOX_COUNT 30

// Storage actions of EnterCritterStorage.
#define STORAGE_WITHDRAW 0
#define STORAGE_DEPOSIT 1
#define STORAGE_MOVE_CRITTERS 2
#define STORAGE_MOVE_ITEMS 3

// Opens the storage system with that action; when it closes in the
// launcher's PC boxes mode, the run ends instead of returning to the field.
void EnterCritterStorage(u8 action);
u8 StorageGetCurrentBox(void);
// The stored record at a box (0-13) and position (0-29); null when either is
// out of range.
BoxCritter *GetBoxedCritterPtr(u8 boxId, u8 boxPosition);
// A field of the stored record there; 0 when box or position is out of range.
u32 GetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field);
// The saved name of a box (8 characters and an end code); null above box 13.
u8 *GetBoxNamePtr(u8 boxId);

// Moves the filled party slots to the front in their order and zeroes the
// rest; the index of the first empty slot before the move, 0xFFFF when none
// was empty. The party count is left for the caller to recount.
u16 CompactPartySlots(void);
