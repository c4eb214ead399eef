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

// The item's name into dest. Item names are not built yet: an empty name.
void CopyItemName(u16 itemId, u8 *dest);
// TRUE when the bag holds the count of the item. The bag is not built yet:
// FALSE.
bool8 CheckBagHasItem(u16 itemId, u16 count);
// The one item (one of it) the bag holds until the bag is built; 0: none.
void SetBagItemForTest(u16 itemId);

#include "constants/hold_effects.h"

// An item's hold effect and its parameter. Placeholder table until the item
// data lands; tests fill it.
struct ItemHoldEffect
{
    u8 holdEffect;
    u8 holdEffectParam;
};
extern ItemHoldEffect gItemHoldEffects[ITEMS_COUNT];

// The hold effect of an item and its parameter; ids above 374 give 0.
u8 ItemId_GetHoldEffect(u16 itemId);
u8 ItemId_GetHoldEffectParam(u16 itemId);

// Adds count of the item to its bag pocket; FALSE, nothing added, for an
// item the game does not have or a count of 0. Not built yet beyond the
// check: the addition is only reported.
bool8 AddBagItem(u16 itemId, u16 count);

// Specials not built yet: each records its call and answers 0.
u16 RegisteredItemHandleBikeSwap(void);
u16 HasAtLeastOneBerry(void);

// Uses the registered key item from the field; TRUE when something started.
// Not built yet: records its call and answers what the tests set (FALSE at
// first).
bool8 UseRegisteredKeyItemOnField(void);
void SetRegisteredKeyItemAnswerForTest(bool8 answer);
