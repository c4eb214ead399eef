// The item table with its accessors, the bag's five pockets with their
// keyed quantities, and the item-storage PC.
#include "item/item.h"

#include <cstring>

#include "constants/flags.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "system/save_placement.h"

PC_ASSET_DATA(Item, gItems, ITEMS_COUNT);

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

u16 GetBagItemQuantity(u16 *quantity)
{
    return (u16)(*quantity ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

void SetBagItemQuantity(u16 *quantity, u16 value)
{
    *quantity = (u16)(value ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

u16 GetPcItemQuantity(u16 *quantity)
{
    return *quantity;
}

void SetPcItemQuantity(u16 *quantity, u16 value)
{
    *quantity = value;
}

// --- Item table ---

u16 SanitizeItemId(u16 itemId)
{
    return itemId < ITEMS_COUNT ? itemId : 0;
}

const u8 *ItemId_GetName(u16 itemId)
{
    return gItems[SanitizeItemId(itemId)].name;
}

const u8 *ItemId_GetDescription(u16 itemId)
{
    return static_cast<const u8 *>(PcPtrAt(gItems[SanitizeItemId(itemId)].description));
}

u8 ItemId_GetPocket(u16 itemId)
{
    return gItems[SanitizeItemId(itemId)].pocket;
}

u8 GetPocketByItemId(u16 itemId)
{
    return ItemId_GetPocket(itemId);
}

void CopyItemName(u16 itemId, u8 *dest)
{
    // The name field is a text of its own: a name without its end code is
    // cut at the field's end.
    const u8 *name = ItemId_GetName(itemId);
    u32 i = 0;
    for (; i < ITEM_NAME_LENGTH - 1 && name[i] != 0xFF; i++)
        dest[i] = name[i];
    dest[i] = 0xFF;
}

u8 ItemId_GetHoldEffect(u16 itemId)
{
    return gItems[SanitizeItemId(itemId)].holdEffect;
}

u8 ItemId_GetHoldEffectParam(u16 itemId)
{
    return gItems[SanitizeItemId(itemId)].holdEffectParam;
}

// --- Bag ---

// The pocket of an item, or null when its pocket is none of the five.
static BagPocket *PocketOf(u16 itemId)
{
    u8 pocket = ItemId_GetPocket(itemId);
    if (pocket == POCKET_NONE || pocket > NUM_BAG_POCKETS)
        return nullptr;
    return &gBagPockets[pocket - 1];
}

static ItemSlot *FirstSlotHolding(BagPocket *pocket, u16 itemId)
{
    for (u32 i = 0; i < pocket->capacity; i++)
        if (pocket->itemSlots[i].itemId == itemId)
            return &pocket->itemSlots[i];
    return nullptr;
}

static ItemSlot *FirstEmptySlot(BagPocket *pocket)
{
    return FirstSlotHolding(pocket, ITEM_NONE);
}

bool8 CheckBagHasItem(u16 itemId, u16 count)
{
    BagPocket *pocket = PocketOf(itemId);
    if (pocket == nullptr)
        return FALSE;
    ItemSlot *slot = FirstSlotHolding(pocket, itemId);
    return slot != nullptr && GetBagItemQuantity(&slot->quantity) >= count;
}

bool8 CheckBagHasSpace(u16 itemId, u16 count)
{
    BagPocket *pocket = PocketOf(itemId);
    if (pocket == nullptr)
        return FALSE;
    if (ItemSlot *slot = FirstSlotHolding(pocket, itemId))
        return (u32)GetBagItemQuantity(&slot->quantity) + count <= MAX_BAG_ITEM_CAPACITY;
    return FirstEmptySlot(pocket) != nullptr;
}

// Puts a case item into the key-item pocket when the bag lacks it.
static bool8 TryAddCaseItem(u16 caseItem)
{
    if (CheckBagHasItem(caseItem, 1))
        return TRUE;
    ItemSlot *slot = FirstEmptySlot(&gBagPockets[POCKET_KEY_ITEMS - 1]);
    if (slot == nullptr)
        return FALSE;
    slot->itemId = caseItem;
    SetBagItemQuantity(&slot->quantity, 1);
    if (caseItem == ITEM_BERRY_POUCH)
        FlagSet(FLAG_SYS_GOT_BERRY_POUCH);
    return TRUE;
}

bool8 AddBagItem(u16 itemId, u16 count)
{
    BagPocket *pocket = PocketOf(itemId);
    if (pocket == nullptr)
        return FALSE;
    if (ItemSlot *slot = FirstSlotHolding(pocket, itemId))
    {
        u32 sum = (u32)GetBagItemQuantity(&slot->quantity) + count;
        if (sum > MAX_BAG_ITEM_CAPACITY)
            return FALSE;
        SetBagItemQuantity(&slot->quantity, (u16)sum);
        return TRUE;
    }
    u8 pocketId = ItemId_GetPocket(itemId);
    if (pocketId == POCKET_TM_CASE && !TryAddCaseItem(ITEM_TM_CASE))
        return FALSE;
    if (pocketId == POCKET_BERRY_POUCH && !TryAddCaseItem(ITEM_BERRY_POUCH))
        return FALSE;
    if (itemId == ITEM_BERRY_POUCH)
        FlagSet(FLAG_SYS_GOT_BERRY_POUCH);
    ItemSlot *slot = FirstEmptySlot(pocket);
    if (slot == nullptr)
        return FALSE;
    slot->itemId = itemId;
    SetBagItemQuantity(&slot->quantity, count);
    return TRUE;
}

bool8 RemoveBagItem(u16 itemId, u16 count)
{
    BagPocket *pocket = PocketOf(itemId);
    if (pocket == nullptr || itemId == ITEM_NONE)
        return FALSE;
    ItemSlot *slot = FirstSlotHolding(pocket, itemId);
    if (slot == nullptr)
        return FALSE;
    u16 held = GetBagItemQuantity(&slot->quantity);
    if (held < count)
        return FALSE;
    SetBagItemQuantity(&slot->quantity, (u16)(held - count));
    if (held == count)
        slot->itemId = ITEM_NONE;
    return TRUE;
}

void ClearItemSlots(ItemSlot *slots, u8 capacity)
{
    for (u32 i = 0; i < capacity; i++)
    {
        slots[i].itemId = ITEM_NONE;
        SetBagItemQuantity(&slots[i].quantity, 0);
    }
}

void ClearBag(void)
{
    for (const BagPocket &pocket : gBagPockets)
        ClearItemSlots(pocket.itemSlots, pocket.capacity);
}

// --- Item-storage PC ---

void ClearPCItemSlots(void)
{
    for (ItemSlot &slot : gSaveBlock1Ptr->pcItems)
    {
        slot.itemId = ITEM_NONE;
        SetPcItemQuantity(&slot.quantity, 0);
    }
}

bool8 CheckPCHasItem(u16 itemId, u16 count)
{
    for (ItemSlot &slot : gSaveBlock1Ptr->pcItems)
        if (slot.itemId == itemId && GetPcItemQuantity(&slot.quantity) >= count)
            return TRUE;
    return FALSE;
}

bool8 AddPCItem(u16 itemId, u16 count)
{
    ItemSlot *slots = gSaveBlock1Ptr->pcItems;
    for (u32 i = 0; i < PC_ITEMS_COUNT; i++)
    {
        if (slots[i].itemId != itemId)
            continue;
        u32 sum = (u32)GetPcItemQuantity(&slots[i].quantity) + count;
        if (sum > MAX_PC_ITEM_CAPACITY)
            return FALSE;
        SetPcItemQuantity(&slots[i].quantity, (u16)sum);
        return TRUE;
    }
    for (u32 i = 0; i < PC_ITEMS_COUNT; i++)
    {
        if (slots[i].itemId == ITEM_NONE)
        {
            slots[i].itemId = itemId;
            SetPcItemQuantity(&slots[i].quantity, count);
            return TRUE;
        }
    }
    return FALSE;
}

bool8 RemovePCItem(u16 itemId, u16 count)
{
    if (itemId == ITEM_NONE)
        return FALSE;
    for (ItemSlot &slot : gSaveBlock1Ptr->pcItems)
    {
        if (slot.itemId != itemId)
            continue;
        u16 held = GetPcItemQuantity(&slot.quantity);
        if (held < count)
            return FALSE;
        SetPcItemQuantity(&slot.quantity, (u16)(held - count));
        if (held == count)
            slot.itemId = ITEM_NONE;
        return TRUE;
    }
    return FALSE;
}

void TrySetObtainedItemQuestLogEvent(u16 itemId)
{
    (void)itemId;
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

void ResetBagCursorPositions(void)
{
}

void ResetTMCaseCursorPos(void)
{
}

void BerryPouch_CursorResetToTop(void)
{
}

// --- Item kinds for the party menu (placeholder) ---

static u16 sEvolutionItemForTest;

u8 CheckIfItemIsTMHMOrEvolutionStone(u16 itemId)
{
    if (GetPocketByItemId(itemId) == POCKET_TM_CASE)
        return ITEM_KIND_TM_HM;
    if (itemId != 0 && itemId == sEvolutionItemForTest)
        return ITEM_KIND_EVOLUTION_ITEM;
    return ITEM_KIND_OTHER;
}

void SetEvolutionItemForTest(u16 itemId)
{
    sEvolutionItemForTest = itemId;
}
