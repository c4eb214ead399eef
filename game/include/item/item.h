// The item table, the bag's five pockets and the item-storage PC.
#pragma once
#include "constants/hold_effects.h"
#include "constants/items.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "critter/critter.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define NUM_BAG_POCKETS 5
#define MAX_BAG_ITEM_CAPACITY 999
#define MAX_PC_ITEM_CAPACITY 999
#define ITEM_NAME_LENGTH 14

// Pocket ids (an item's pocket field; 0 is no pocket).
#define POCKET_NONE 0
#define POCKET_ITEMS 1
#define POCKET_KEY_ITEMS 2
#define POCKET_CRITTER_BALLS 3
#define POCKET_TM_CASE 4
#define POCKET_BERRY_POUCH 5

// How field use leaves the bag (an item's type field).
#define ITEM_TYPE_MAIL 0
#define ITEM_TYPE_PARTY_MENU 1
#define ITEM_TYPE_FIELD 2
#define ITEM_TYPE_UNUSED 3
#define ITEM_TYPE_BAG_MENU 4

// Item descriptions (game data): every item record's description names a
// text here, or a move's description for the machines.
#define ITEM_DESCRIPTIONS_CAPACITY 0x8000   // chosen: all 375 descriptions with room to spare
#define ITEM_TEXT_CAPACITY 16               // chosen: a short word of game text

// An item-use callback: the id of the task that runs the bag or the screen
// that uses the item.
typedef void (*ItemUseFunc)(u8 taskId);

// One item record as the game data lays it out (44 bytes). The description
// is an address word of game data; the two function words are never read:
// the use callbacks come from the game's own tables (item_use).
struct Item
{
    u8 name[ITEM_NAME_LENGTH];
    u16 itemId;
    u16 price;
    u8 holdEffect;
    u8 holdEffectParam;
    PcAddr description;
    u8 importance;
    u8 registrability;
    u8 pocket;
    u8 type;
    PcAddr fieldUseFunc;
    u8 battleUsage;
    u8 padding1[3];
    PcAddr battleUseFunc;
    u8 secondaryId;
    u8 padding2[3];
};
static_assert(sizeof(Item) == 44);
static_assert(offsetof(Item, itemId) == 14 && offsetof(Item, price) == 16 && offsetof(Item, holdEffect) == 18);
static_assert(offsetof(Item, description) == 20 && offsetof(Item, importance) == 24 && offsetof(Item, pocket) == 26);
static_assert(offsetof(Item, fieldUseFunc) == 28 && offsetof(Item, battleUsage) == 32);
static_assert(offsetof(Item, battleUseFunc) == 36 && offsetof(Item, secondaryId) == 40);

// The item table (game data), indexed by item id.
PC_ASSET_EXTERN(Item, gItems, ITEMS_COUNT);
PC_ASSET_EXTERN(u8, gItemDescriptions, ITEM_DESCRIPTIONS_CAPACITY);
// Appended to the record berry's name.
PC_ASSET_EXTERN(u8, gText_Berry, ITEM_TEXT_CAPACITY);

struct BagPocket
{
    ItemSlot *itemSlots;
    u8 capacity;
};

extern BagPocket gBagPockets[NUM_BAG_POCKETS];

// Points the pockets at their slot arrays in the current SaveBlock1.
void SetBagPocketsPointers(void);
// Re-keys the quantity of every slot of the five pockets to the new key
// (run while the save still holds the old key).
void ApplyNewEncryptionKeyToBagItems(u32 newKey);
void ApplyNewEncryptionKeyToBagItems_(u32 newKey);

// Bag quantities are kept combined with the low half of the save's key;
// PC quantities plain.
u16 GetBagItemQuantity(u16 *quantity);
void SetBagItemQuantity(u16 *quantity, u16 value);
u16 GetPcItemQuantity(u16 *quantity);
void SetPcItemQuantity(u16 *quantity, u16 value);

// --- Item table ---
// Ids above 374 read item 0's record.
u16 SanitizeItemId(u16 itemId);
const u8 *ItemId_GetName(u16 itemId);
u16 ItemId_GetId(u16 itemId);
u16 ItemId_GetPrice(u16 itemId);
u8 ItemId_GetHoldEffect(u16 itemId);
u8 ItemId_GetHoldEffectParam(u16 itemId);
// The item's description text, or null when its address names no text of
// game data.
const u8 *ItemId_GetDescription(u16 itemId);
u8 ItemId_GetImportance(u16 itemId);
u8 ItemId_GetRegistrability(u16 itemId);
u8 ItemId_GetPocket(u16 itemId);
u8 ItemId_GetType(u16 itemId);
ItemUseFunc ItemId_GetFieldFunc(u16 itemId);
bool8 ItemId_GetBattleUsage(u16 itemId);
ItemUseFunc ItemId_GetBattleFunc(u16 itemId);
u8 ItemId_GetSecondaryId(u16 itemId);
u8 GetPocketByItemId(u16 itemId);
// The item's name and its end code into dest (at most 14 bytes); the record
// berry's name comes from its berry record, followed by gText_Berry.
void CopyItemName(u16 itemId, u8 *dest);

// --- Bag ---
// Each call fails (FALSE, nothing changed) for an item whose pocket is not
// one of the five.
// TRUE when the first slot of the item's pocket holding it has at least count.
bool8 CheckBagHasItem(u16 itemId, u16 count);
// TRUE when count more fits: onto the item's slot up to 999, else a free
// slot. Item 0 never fits.
bool8 CheckBagHasSpace(u16 itemId, u16 count);
// The first slot of pocket index 0-4 with no item, or -1.
s8 BagPocketGetFirstEmptySlot(u8 pocketId);
// TRUE when some slot of pocket 1-5 holds an item.
bool8 IsPocketNotEmpty(u8 pocketId);
// Slot slotId of pocket 1-5; 0 for any other pocket or a slot past its end.
u16 BagGetItemIdByPocketPosition(u8 pocketId, u16 slotId);
u16 BagGetQuantityByPocketPosition(u8 pocketId, u16 slotId);
// The quantity of the first slot holding the item in its pocket, or 0.
u16 BagGetQuantityByItemId(u16 itemId);
// Special: gSpecialVar_Result = 1 when the bag holds the berry pouch and a
// berry, else 0.
void HasAtLeastOneBerry(void);

// Adds to the item's slot (FALSE past 999) or puts it into the first free
// slot; the first TM or berry also brings the TM case or berry pouch.
// Item 0 is refused.
bool8 AddBagItem(u16 itemId, u16 count);
// Takes count from the first slot holding the item; an emptied slot is cleared.
bool8 RemoveBagItem(u16 itemId, u16 count);
void ClearItemSlots(ItemSlot *slots, u8 capacity);
void ClearBag(void);
void SwapItemSlots(ItemSlot *a, ItemSlot *b);
// Moves the slots of quantity 0 to the end, keeping the others' order.
void BagPocketCompaction(ItemSlot *slots, u8 capacity);
// Held slots in ascending item id, empty ones last.
void SortAndCompactBagPocket(BagPocket *pocket);
// The machine pocket: the eight (ids from 339) first, then the fifty, each
// ascending. Without heap for its buffer the pocket stays merely sorted.
void SortPocketAndPlaceHMsFirst(BagPocket *pocket);
// Special: the registered item swaps between the two bikes.
void RegisteredItemHandleBikeSwap(void);

// --- Quest log ---
// Records the gain of a story key item (event 40) with the map section.
void TrySetObtainedItemQuestLogEvent(u16 itemId);
// Records an item event with the creature's species or egg (0xFFFF without a
// creature) and the parameter.
void ItemUse_SetQuestLogEvent(u8 eventId, Critter *critter, u16 itemId, u16 param);

// --- Item-storage PC ---
void ClearPCItemSlots(void);
// The first slot with no item, or -1.
s8 PCItemsGetFirstEmptySlot(void);
// Slots holding an item.
u8 CountItemsInPC(void);
// TRUE when some slot holds the item with at least count.
bool8 CheckPCHasItem(u16 itemId, u16 count);
// Adds onto the item's slot (FALSE past 999) or into the first empty slot.
// Item 0 is refused.
bool8 AddPCItem(u16 itemId, u16 count);
// Takes count from the first slot holding the item; an emptied slot is
// cleared. Nothing changes when that slot holds fewer.
void RemovePCItem(u16 itemId, u16 count);
// Moves the empty slots to the end, keeping the others' order.
void ItemPcCompaction(void);

// The bag's pocket, rows and scroll offsets back to the top, and its next
// opening with the curtain (item_menu.cpp).
void ResetBagCursorPositions(void);

