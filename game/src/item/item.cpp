// Items and the bag. Placeholder until the bag lands: the pocket pointers
// and the re-keying of their quantities, which the save-block move uses, and
// the hold effects the creature model reads; item names are empty and the
// bag holds nothing.
#include "item/item.h"

#include "system/save_placement.h"

BagPocket gBagPockets[NUM_BAG_POCKETS];

void SetBagPocketsPointers(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    gBagPockets[0] = {save->bagPocket_Items, BAG_ITEMS_COUNT};
    gBagPockets[1] = {save->bagPocket_KeyItems, BAG_KEYITEMS_COUNT};
    gBagPockets[2] = {save->bagPocket_CritterBalls, BAG_CRITTERBALLS_COUNT};
    gBagPockets[3] = {save->bagPocket_TMHM, BAG_TMHM_COUNT};
    gBagPockets[4] = {save->bagPocket_Berries, BAG_BERRIES_COUNT};
}

void ApplyNewEncryptionKeyToBagItems(u32 newKey)
{
    for (const BagPocket &pocket : gBagPockets)
        for (u32 slot = 0; slot < pocket.capacity; slot++)
            ApplyNewEncryptionKeyToHword(&pocket.itemSlots[slot].quantity, newKey);
}

void ApplyNewEncryptionKeyToBagItems_(u32 newKey)
{
    ApplyNewEncryptionKeyToBagItems(newKey);
}

ItemHoldEffect gItemHoldEffects[ITEMS_COUNT];

u8 ItemId_GetHoldEffect(u16 itemId)
{
    return itemId < ITEMS_COUNT ? gItemHoldEffects[itemId].holdEffect : 0;
}

u8 ItemId_GetHoldEffectParam(u16 itemId)
{
    return itemId < ITEMS_COUNT ? gItemHoldEffects[itemId].holdEffectParam : 0;
}

#include "constants/hold_effects.h"
#include "overworld/overworld.h"

bool8 AddBagItem(u16 itemId, u16 count)
{
    if (itemId == 0 || itemId >= ITEMS_COUNT || count == 0)
        return FALSE;
    FieldPlaceholderCalled("AddBagItem");
    return TRUE;
}

void CopyItemName(u16 itemId, u8 *dest)
{
    (void)itemId;
    dest[0] = 0xFF;
}

static u16 sBagItemForTest;

bool8 CheckBagHasItem(u16 itemId, u16 count)
{
    return itemId != 0 && itemId == sBagItemForTest && count <= 1;
}

void SetBagItemForTest(u16 itemId)
{
    sBagItemForTest = itemId;
}

// --- Specials not built yet ---

u16 RegisteredItemHandleBikeSwap(void)
{
    FieldPlaceholderCalled("RegisteredItemHandleBikeSwap");
    return 0;
}

u16 HasAtLeastOneBerry(void)
{
    FieldPlaceholderCalled("HasAtLeastOneBerry");
    return 0;
}

static bool8 sRegisteredKeyItemAnswer;

bool8 UseRegisteredKeyItemOnField(void)
{
    FieldPlaceholderCalled("UseRegisteredKeyItemOnField");
    return sRegisteredKeyItemAnswer;
}

void SetRegisteredKeyItemAnswerForTest(bool8 answer)
{
    sRegisteredKeyItemAnswer = answer;
}
