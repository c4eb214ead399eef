// The bag's pockets as the save code sees them.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

#define NUM_BAG_POCKETS 5

struct BagPocket
{
    ItemSlot *itemSlots;
    u8 capacity;
};

extern BagPocket gBagPockets[NUM_BAG_POCKETS];

// Points the pockets at their slot arrays in the current SaveBlock1.
void SetBagPocketsPointers(void);
// Re-keys the quantity of every slot of the five pockets to the new key.
void ApplyNewEncryptionKeyToBagItems(u32 newKey);
void ApplyNewEncryptionKeyToBagItems_(u32 newKey);
