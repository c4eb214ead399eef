// The item table with its accessors, the bag's five pockets with their
// keyed quantities, sorts and compactions, the item-storage PC, and the
// quest-log records of story items gained and items used.
#include "item/item.h"

#include <cstring>

#include "constants/flags.h"
#include "item/berry.h"
#include "item/item_use.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/save_placement.h"

// Looks items up in a table of asset data and keeps held quantities in two stores inside the save
// block: the bag pockets, whose quantities are stored XORed with the save's key, and the PC slots,
// whose quantities are plain. SetBagPocketsPointers has to run before the bag functions, because
// they reach their slots through gBagPockets. Adding, removing and checking by item id take the
// pocket from the item table and then search it for the first slot with that id. The quest-log
// records are built on the heap, handed over and freed at once.
PC_ASSET_DATA(Item, gItems, ITEMS_COUNT);
PC_ASSET_ADDRS(gItems, offsetof(Item, description), sizeof(Item));
PC_ASSET_DATA(u8, gItemDescriptions, ITEM_DESCRIPTIONS_CAPACITY);
PC_ASSET_DATA(u8, gText_Berry, ITEM_TEXT_CAPACITY);

// Indexed from 0, while the item table numbers pockets from 1, so pocket 3 is entry 2 here. The
// entries point into the save block and own no memory.
BagPocket gBagPockets[NUM_BAG_POCKETS];

// The entries hold raw pointers into the block gSaveBlock1Ptr names at this moment, so this must
// run again if that pointer moves.
void SetBagPocketsPointers(void)
{
    SaveBlock1 *save = gSaveBlock1Ptr;
    gBagPockets[0] = {save->bagPocket_Items, BAG_ITEMS_COUNT};
    gBagPockets[1] = {save->bagPocket_KeyItems, BAG_KEYITEMS_COUNT};
    gBagPockets[2] = {save->bagPocket_CritterBalls, BAG_CRITTERBALLS_COUNT};
    gBagPockets[3] = {save->bagPocket_TMHM, BAG_TMHM_COUNT};
    gBagPockets[4] = {save->bagPocket_Berries, BAG_BERRIES_COUNT};
}

// Covers the full capacity, empty slots included. An empty slot holds a zero under the key, not a
// plain zero, so one left under the old key would read as a nonzero quantity.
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

// Only the low half of the 32-bit key is used. With a low half of 0x1234, a quantity of 5 is
// stored as 0x1231 and comes back as 5 here.
u16 GetBagItemQuantity(u16 *quantity)
{
    return (u16)(*quantity ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

// XOR undoes itself, so the same operation encodes and decodes. Writing the field without this
// function would make later reads return a wrong quantity.
void SetBagItemQuantity(u16 *quantity, u16 value)
{
    *quantity = (u16)(value ^ (u16)gSaveBlock2Ptr->encryptionKey);
}

// PC quantities carry no key. Mixing these two accessors with the bag's pair on one slot would
// garble its quantity.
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
    // An id past the table falls back to entry 0, so the accessors below can index without a check
    // of their own.
    return itemId < ITEMS_COUNT ? itemId : 0;
}

static const Item &ItemOf(u16 itemId)
{
    return gItems[SanitizeItemId(itemId)];
}

const u8 *ItemId_GetName(u16 itemId)
{
    return ItemOf(itemId).name;
}

u16 ItemId_GetId(u16 itemId)
{
    return ItemOf(itemId).itemId;
}

u16 ItemId_GetPrice(u16 itemId)
{
    return ItemOf(itemId).price;
}

u8 ItemId_GetHoldEffect(u16 itemId)
{
    return ItemOf(itemId).holdEffect;
}

u8 ItemId_GetHoldEffectParam(u16 itemId)
{
    return ItemOf(itemId).holdEffectParam;
}

const u8 *ItemId_GetDescription(u16 itemId)
{
    // The address comes from game data: a description is a text of game data,
    // named only inside an asset object and ended there.
    return ScriptTextAt(ItemOf(itemId).description);
}

u8 ItemId_GetImportance(u16 itemId)
{
    return ItemOf(itemId).importance;
}

u8 ItemId_GetRegistrability(u16 itemId)
{
    return ItemOf(itemId).registrability;
}

u8 ItemId_GetPocket(u16 itemId)
{
    return ItemOf(itemId).pocket;
}

u8 ItemId_GetType(u16 itemId)
{
    return ItemOf(itemId).type;
}

// Use functions come from a separate lookup by id, not from a field of the table entry, so the id
// is brought into range before it is passed on.
ItemUseFunc ItemId_GetFieldFunc(u16 itemId)
{
    return GetItemFieldUseFunc(SanitizeItemId(itemId));
}

bool8 ItemId_GetBattleUsage(u16 itemId)
{
    return ItemOf(itemId).battleUsage;
}

ItemUseFunc ItemId_GetBattleFunc(u16 itemId)
{
    return GetItemBattleUseFunc(SanitizeItemId(itemId));
}

u8 ItemId_GetSecondaryId(u16 itemId)
{
    return ItemOf(itemId).secondaryId;
}

u8 GetPocketByItemId(u16 itemId)
{
    return ItemId_GetPocket(itemId);
}

// Copies a text of at most `max` characters and its end code; returns the
// characters copied.
static u32 CopyCapped(u8 *dest, const u8 *src, u32 max)
{
    u32 i = 0;
    // The cap is tested before the byte is read, so a source without an end code is not read past
    // max. The destination needs max + 1 bytes, since the end code comes on top.
    for (; i < max && src[i] != 0xFF; i++)
        dest[i] = src[i];
    dest[i] = 0xFF;
    return i;
}

void CopyItemName(u16 itemId, u8 *dest)
{
    // A name field is a text of its own: a name without its end code is cut
    // at the field's end, so at most 14 bytes are written.
    if (itemId == ITEM_RECORD_BERRY)
    {
        u8 berryName[BERRY_NAME_LENGTH + 1];
        GetBerryNameByBerryType(ItemIdToBerryType(itemId), berryName);
        u32 len = CopyCapped(dest, berryName, BERRY_NAME_LENGTH);
        // The suffix overwrites the end code of the berry name and gets only what that name leaves
        // of the 13 characters: after a 6-character name at most 7 more are copied.
        CopyCapped(dest + len, gText_Berry, ITEM_NAME_LENGTH - 1 - len);
        return;
    }
    CopyCapped(dest, ItemId_GetName(itemId), ITEM_NAME_LENGTH - 1);
}

// --- Bag ---

// The pocket of an item, or null when its pocket is none of the five.
static BagPocket *PocketOf(u16 itemId)
{
    u8 pocket = ItemId_GetPocket(itemId);
    // Pockets in the table run from 1 to 5. The check must come before the subtraction below,
    // which would otherwise index outside gBagPockets.
    if (pocket == POCKET_NONE || pocket > NUM_BAG_POCKETS)
        return nullptr;
    return &gBagPockets[pocket - 1];
}

// A search for ITEM_NONE finds the first free slot, which is how FirstEmptySlot works. Callers
// taking an id from outside have to rule out ITEM_NONE themselves if a free slot is no valid
// answer.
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

// Looks at the first matching slot alone and does not add up several. A count of 0 still needs a
// slot with the item to exist.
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
    if (pocket == nullptr || itemId == ITEM_NONE)
        return FALSE;
    // An item that already has a stack must fit into that stack; free slots elsewhere in the
    // pocket do not help. The sum is made in 32 bits so that it cannot wrap to a small number and
    // pass the test.
    if (ItemSlot *slot = FirstSlotHolding(pocket, itemId))
        return (u32)GetBagItemQuantity(&slot->quantity) + count <= MAX_BAG_ITEM_CAPACITY;
    return FirstEmptySlot(pocket) != nullptr;
}

// Takes a pocket index from 0, unlike IsPocketNotEmpty and the position getters, which take the
// pocket number from 1.
s8 BagPocketGetFirstEmptySlot(u8 pocketId)
{
    if (pocketId >= NUM_BAG_POCKETS)
        return -1;
    BagPocket *pocket = &gBagPockets[pocketId];
    for (u32 i = 0; i < pocket->capacity; i++)
        if (pocket->itemSlots[i].itemId == ITEM_NONE)
            return (s8)i;
    return -1;
}

// Pocket id 1-5 to its descriptor, or null.
static BagPocket *PocketById(u8 pocketId)
{
    if (pocketId == POCKET_NONE || pocketId > NUM_BAG_POCKETS)
        return nullptr;
    return &gBagPockets[pocketId - 1];
}

bool8 IsPocketNotEmpty(u8 pocketId)
{
    BagPocket *pocket = PocketById(pocketId);
    if (pocket == nullptr)
        return FALSE;
    for (u32 i = 0; i < pocket->capacity; i++)
        if (pocket->itemSlots[i].itemId != ITEM_NONE)
            return TRUE;
    return FALSE;
}

// Gives null for a bad pocket number or a slot past the capacity. The getters below turn that into
// ITEM_NONE or a quantity of 0.
static ItemSlot *SlotAt(u8 pocketId, u16 slotId)
{
    BagPocket *pocket = PocketById(pocketId);
    if (pocket == nullptr || slotId >= pocket->capacity)
        return nullptr;
    return &pocket->itemSlots[slotId];
}

u16 BagGetItemIdByPocketPosition(u8 pocketId, u16 slotId)
{
    ItemSlot *slot = SlotAt(pocketId, slotId);
    return slot != nullptr ? slot->itemId : ITEM_NONE;
}

u16 BagGetQuantityByPocketPosition(u8 pocketId, u16 slotId)
{
    ItemSlot *slot = SlotAt(pocketId, slotId);
    return slot != nullptr ? GetBagItemQuantity(&slot->quantity) : 0;
}

u16 BagGetQuantityByItemId(u16 itemId)
{
    BagPocket *pocket = PocketOf(itemId);
    if (pocket == nullptr)
        return 0;
    ItemSlot *slot = FirstSlotHolding(pocket, itemId);
    return slot != nullptr ? GetBagItemQuantity(&slot->quantity) : 0;
}

// Answers through gSpecialVar_Result. Without the pouch the answer stays 0, even if berry slots
// are filled.
void HasAtLeastOneBerry(void)
{
    gSpecialVar_Result = 0;
    if (!CheckBagHasItem(ITEM_BERRY_POUCH, 1))
        return;
    for (u16 item = ITEM_FIRST_BERRY; item <= ITEM_LAST_BERRY; item++)
    {
        if (CheckBagHasItem(item, 1))
        {
            gSpecialVar_Result = 1;
            return;
        }
    }
}

// Puts a case item into the key-item pocket when the bag lacks it.
static bool8 TryAddCaseItem(u16 caseItem)
{
    // Already owning the case counts as success, so AddBagItem can call this for each new stack
    // without adding a second case.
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
    // Item 0 would give an empty slot a quantity, which compaction then
    // lists as a held slot.
    if (pocket == nullptr || itemId == ITEM_NONE)
        return FALSE;
    // Topping up an existing stack returns from inside this block, so the case items and flags
    // below concern new stacks only. A sum over the limit is refused whole and the stack stays as
    // it was.
    if (ItemSlot *slot = FirstSlotHolding(pocket, itemId))
    {
        u32 sum = (u32)GetBagItemQuantity(&slot->quantity) + count;
        if (sum > MAX_BAG_ITEM_CAPACITY)
            return FALSE;
        SetBagItemQuantity(&slot->quantity, (u16)sum);
        return TRUE;
    }
    u8 pocketId = ItemId_GetPocket(itemId);
    // The case is secured before the item takes a slot: when the key-item pocket has no room for a
    // missing case, the item is refused too.
    if (pocketId == POCKET_TM_CASE && !TryAddCaseItem(ITEM_TM_CASE))
        return FALSE;
    if (pocketId == POCKET_BERRY_POUCH && !TryAddCaseItem(ITEM_BERRY_POUCH))
        return FALSE;
    // A pouch given directly needs the same flag that TryAddCaseItem sets when the pouch comes
    // along with a first berry.
    if (itemId == ITEM_BERRY_POUCH)
        FlagSet(FLAG_SYS_GOT_BERRY_POUCH);
    ItemSlot *slot = FirstEmptySlot(pocket);
    if (slot == nullptr)
        return FALSE;
    slot->itemId = itemId;
    SetBagItemQuantity(&slot->quantity, count);
    return TRUE;
}

// Removes the full count or nothing. Taking the last one frees the slot but leaves a gap, since no
// compaction happens here; the bag screen closes gaps when it counts a pocket.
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
        // Goes through the setter so that the empty slot holds a keyed zero. A raw zero would
        // decode to the key itself and look like a held quantity.
        SetBagItemQuantity(&slots[i].quantity, 0);
    }
}

void ClearBag(void)
{
    for (const BagPocket &pocket : gBagPockets)
        ClearItemSlots(pocket.itemSlots, pocket.capacity);
}

void SwapItemSlots(ItemSlot *a, ItemSlot *b)
{
    ItemSlot temp = *a;
    *a = *b;
    *b = temp;
}

// Closes gaps and keeps the order of the held items: empty, A, B becomes A, empty, B after the
// first pass and A, B, empty after the second. A slot counts as empty by its quantity, not its id.
// Writing the bound as i + 1 keeps a capacity of 0 from wrapping.
void BagPocketCompaction(ItemSlot *slots, u8 capacity)
{
    for (u32 i = 0; i + 1 < capacity; i++)
        for (u32 j = i + 1; j < capacity; j++)
            if (GetBagItemQuantity(&slots[i].quantity) == 0)
                SwapItemSlots(&slots[i], &slots[j]);
}

void SortAndCompactBagPocket(BagPocket *pocket)
{
    ItemSlot *slots = pocket->itemSlots;
    for (u32 i = 0; i < pocket->capacity; i++)
    {
        for (u32 j = i + 1; j < pocket->capacity; j++)
        {
            // An empty slot i takes whatever is at j, and a held j with a smaller id moves
            // forward. Empty slots therefore sink to the end while ids rise from the front;
            // testing j for a quantity stops empty slots, whose id is 0, from sorting first.
            if (GetBagItemQuantity(&slots[i].quantity) == 0 ||
                (GetBagItemQuantity(&slots[j].quantity) != 0 && slots[i].itemId > slots[j].itemId))
                SwapItemSlots(&slots[i], &slots[j]);
        }
    }
}

static bool IsEmptyRecord(ItemSlot *slot)
{
    return slot->itemId == ITEM_NONE && GetBagItemQuantity(&slot->quantity) == 0;
}

// Sorts by id, then rotates the block that starts at the first HM to the front. For T1, T2, H1, H2
// the split i is 2 and the end j is 4, so the result is H1, H2, T1, T2, with both groups still in
// id order.
void SortPocketAndPlaceHMsFirst(BagPocket *pocket)
{
    SortAndCompactBagPocket(pocket);
    ItemSlot *slots = pocket->itemSlots;
    u32 capacity = pocket->capacity;
    u32 i = 0;
    for (; i < capacity; i++)
    {
        if (IsEmptyRecord(&slots[i]))
            return;
        // Relies on the sort above: once an id reaches ITEM_HM01, the held items after it are at
        // or above it too, so one split point is enough.
        if (slots[i].itemId >= ITEM_HM01 && GetBagItemQuantity(&slots[i].quantity) != 0)
            break;
    }
    if (i == capacity)
        return;
    u32 j = i + 1;
    while (j < capacity && !IsEmptyRecord(&slots[j]))
        j++;
    // The buffer is taken before anything is decoded: without it the pocket
    // stays sorted and keyed.
    ItemSlot *buffer = static_cast<ItemSlot *>(AllocZeroed(capacity * sizeof(ItemSlot)));
    if (buffer == nullptr)
        return;
    // The quantities are decoded before the copy because the unused tail of the buffer is plain
    // zeros. Keying the whole pocket again afterwards turns that tail into proper empty slots.
    for (u32 k = 0; k < capacity; k++)
        slots[k].quantity = GetBagItemQuantity(&slots[k].quantity);
    memcpy(buffer, slots + i, (j - i) * sizeof(ItemSlot));
    memcpy(buffer + (j - i), slots, i * sizeof(ItemSlot));
    memcpy(slots, buffer, capacity * sizeof(ItemSlot));
    for (u32 k = 0; k < capacity; k++)
        SetBagItemQuantity(&slots[k].quantity, slots[k].quantity);
    Free(buffer);
}

// Keeps the registered item in step when one bike is exchanged for the other. Other registered
// items are left alone.
void RegisteredItemHandleBikeSwap(void)
{
    u16 *registered = &gSaveBlock1Ptr->registeredItem;
    if (*registered == ITEM_SWAP_BIKE_A)
        *registered = ITEM_SWAP_BIKE_B;
    else if (*registered == ITEM_SWAP_BIKE_B)
        *registered = ITEM_SWAP_BIKE_A;
}

// --- Quest log ---

// The story's key items that record their gain: 349-362, the tutorial TV,
// 368, 369 and 372-374.
static bool IsStoryItem(u16 itemId)
{
    if (itemId >= ITEM_FIRST_STORY_ITEM && itemId <= ITEM_RO_ROVUZE)
        return true;
    return itemId == ITEM_TUTORIAL_TV || itemId == 368 || itemId == 369 ||
           (itemId >= 372 && itemId <= ITEM_LAST_STORY_ITEM);
}

#define TOWN_MAP_MAP_GROUP 4
#define TOWN_MAP_MAP_NUM 2

void TrySetObtainedItemQuestLogEvent(u16 itemId)
{
    if (!IsStoryItem(itemId))
        return;
    const WarpData &location = gSaveBlock1Ptr->location;
    // The town map is recorded only when it is obtained on this one map; gaining it elsewhere
    // leaves no entry.
    if (itemId == ITEM_TOWN_MAP && (location.mapGroup != TOWN_MAP_MAP_GROUP || location.mapNum != TOWN_MAP_MAP_NUM))
        return;
    // Without heap for the record nothing is recorded.
    auto *data = static_cast<QuestLogEvent_StoryItem *>(AllocZeroed(sizeof(QuestLogEvent_StoryItem)));
    if (data == nullptr)
        return;
    data->itemId = itemId;
    data->mapSec = gMapHeader.regionMapSectionId;
    SetQuestLogEvent(QL_EVENT_OBTAINED_STORY_ITEM, reinterpret_cast<const u16 *>(data));
    Free(data);
}

void ItemUse_SetQuestLogEvent(u8 eventId, Critter *critter, u16 itemId, u16 param)
{
    auto *data = static_cast<QuestLogEvent_Item *>(AllocZeroed(sizeof(QuestLogEvent_Item)));
    if (data == nullptr)
        return;
    data->itemId = itemId;
    data->unused = 0;
    // With no critter involved the species is recorded as 0xFFFF. An egg is read through the
    // species-or-egg field, not the plain species.
    data->species =
        critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr) : 0xFFFF;
    data->itemParam = param;
    SetQuestLogEvent(eventId, reinterpret_cast<const u16 *>(data));
    Free(data);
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

// The index is returned as s8 with -1 for a full PC, so callers have to test the sign before using
// it.
s8 PCItemsGetFirstEmptySlot(void)
{
    for (u32 i = 0; i < PC_ITEMS_COUNT; i++)
        if (gSaveBlock1Ptr->pcItems[i].itemId == ITEM_NONE)
            return (s8)i;
    return -1;
}

u8 CountItemsInPC(void)
{
    u8 count = 0;
    for (const ItemSlot &slot : gSaveBlock1Ptr->pcItems)
        if (slot.itemId != ITEM_NONE)
            count++;
    return count;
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
    if (itemId == ITEM_NONE)
        return FALSE;
    ItemSlot *slots = gSaveBlock1Ptr->pcItems;
    for (u32 i = 0; i < PC_ITEMS_COUNT; i++)
    {
        if (slots[i].itemId != itemId)
            continue;
        // The first slot with the item decides: if the sum passes the limit nothing is added, and
        // no second stack is started in a free slot.
        u32 sum = (u32)GetPcItemQuantity(&slots[i].quantity) + count;
        if (sum > MAX_PC_ITEM_CAPACITY)
            return FALSE;
        SetPcItemQuantity(&slots[i].quantity, (u16)sum);
        return TRUE;
    }
    s8 empty = PCItemsGetFirstEmptySlot();
    if (empty < 0)
        return FALSE;
    slots[empty].itemId = itemId;
    SetPcItemQuantity(&slots[empty].quantity, count);
    return TRUE;
}

// Gives no result: an item that is not stored, or a count above the held quantity, leaves the PC
// unchanged without a sign to the caller.
void RemovePCItem(u16 itemId, u16 count)
{
    if (itemId == ITEM_NONE)
        return;
    for (ItemSlot &slot : gSaveBlock1Ptr->pcItems)
    {
        if (slot.itemId != itemId)
            continue;
        // Taking more than the slot holds would wrap the 16-bit quantity.
        u16 held = GetPcItemQuantity(&slot.quantity);
        if (held < count)
            return;
        SetPcItemQuantity(&slot.quantity, (u16)(held - count));
        if (held == count)
            slot.itemId = ITEM_NONE;
        return;
    }
}

// Works like the bag's compaction and also keeps the order, but takes a slot as empty by its id,
// so the quantity plays no part.
void ItemPcCompaction(void)
{
    ItemSlot *slots = gSaveBlock1Ptr->pcItems;
    for (u32 i = 0; i + 1 < PC_ITEMS_COUNT; i++)
        for (u32 j = i + 1; j < PC_ITEMS_COUNT; j++)
            if (slots[i].itemId == ITEM_NONE)
                SwapItemSlots(&slots[i], &slots[j]);
}
