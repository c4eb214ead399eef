// Storage group moves and held-item moves (not built yet: the group record
// always sets up, a group step is over at once, and the item in the hand is
// set by tests).
#include "party/storage_multi_move.h"

#include "item/item.h"

static u16 sMovingItemForTest;

bool8 MultiMove_Init(void) { return TRUE; }
void MultiMove_Free(void) {}
void MultiMove_SetFunction(u8 id) { (void)id; }
bool8 MultiMove_RunFunction(void) { return FALSE; }
void CreateItemIconSprites(void) {}
void TryHideItemIconAtPos(u8 cursorArea, u8 cursorPos) { (void)cursorArea, (void)cursorPos; }
void TryLoadItemIconAtPos(u8 cursorArea, u8 cursorPos) { (void)cursorArea, (void)cursorPos; }
bool8 IsItemIconAnimActive(void) { return FALSE; }
bool8 IsActiveItemMoving(void) { return sMovingItemForTest != 0; }
u16 GetMovingItem(void) { return sMovingItemForTest; }
const u8 *GetMovingItemName(void) { return ItemId_GetName(sMovingItemForTest); }
void InitItemIconInCursor(u16 itemId) { sMovingItemForTest = itemId; }
void SetMovingItemForTest(u16 itemId) { sMovingItemForTest = itemId; }

// --- Placeholders until the group moves exist: answers set by tests ---

static u8 sOriginPositionForTest;
static u8 sMovableDirectionsForTest;
static bool8 sCanPlaceForTest;

u8 MultiMove_GetOriginPosition(void) { return sOriginPositionForTest; }
bool8 MultiMove_TryMoveGroup(u8 direction) { return direction < 4 && (sMovableDirectionsForTest >> direction) & 1; }
bool8 MultiMove_CanPlaceSelection(void) { return sCanPlaceForTest; }

void SetMultiMoveAnswersForTest(u8 originPosition, u8 movableDirections, bool8 canPlace)
{
    sOriginPositionForTest = originPosition;
    sMovableDirectionsForTest = movableDirections;
    sCanPlaceForTest = canPlace;
}

// --- Placeholder until the held-item moves exist ---

void MoveHeldItemWithPartyMenu(void) {}
