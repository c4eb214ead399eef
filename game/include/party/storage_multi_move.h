// Storage group moves and held-item moves (not built yet: the group record
// always sets up, a group step is over at once, and the item in the hand is
// set by tests).
#pragma once
#include "vnt/types.h"

#define MULTIMOVE_START 0
#define MULTIMOVE_CANCEL 1
#define MULTIMOVE_CHANGE_SELECTION 2
#define MULTIMOVE_GRAB_SELECTION 3
#define MULTIMOVE_MOVE_CRITTERS 4
#define MULTIMOVE_PLACE_CRITTERS 5
#define MULTIMOVE_SINGLE 6

bool8 MultiMove_Init(void);
void MultiMove_Free(void);
void MultiMove_SetFunction(u8 id);
// TRUE while the group step runs.
bool8 MultiMove_RunFunction(void);
void CreateItemIconSprites(void);
void TryHideItemIconAtPos(u8 cursorArea, u8 cursorPos);
void TryLoadItemIconAtPos(u8 cursorArea, u8 cursorPos);
bool8 IsItemIconAnimActive(void);
bool8 IsActiveItemMoving(void);
u16 GetMovingItem(void);
const u8 *GetMovingItemName(void);
void InitItemIconInCursor(u16 itemId);
// The item the placeholder says is in the hand (0 = none).
void SetMovingItemForTest(u16 itemId);

// --- Placeholders until the group moves exist: answers set by tests ---
// The group's first position (column + 6 x row).
u8 MultiMove_GetOriginPosition(void);
// TRUE when the carried group can move one position (0 up, 1 down, 2 left,
// 3 right).
bool8 MultiMove_TryMoveGroup(u8 direction);
// TRUE when the carried group can be put down where it is.
bool8 MultiMove_CanPlaceSelection(void);
// The placeholders' answers: the origin, a bit per direction that can move,
// and whether the group can be put down.
void SetMultiMoveAnswersForTest(u8 originPosition, u8 movableDirections, bool8 canPlace);

// --- Placeholder until the held-item moves exist: does nothing ---
// The party's item icons follow the party panel's slide.
void MoveHeldItemWithPartyMenu(void);
