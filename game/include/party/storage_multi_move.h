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
