// The boxed storage as the rest of the game reaches it.
#pragma once
#include "critter/critter.h"

#define TOTAL_BOXES_COUNT 14
#define IN_BOX_COUNT 30

u8 StorageGetCurrentBox(void);
// The stored record at a box (0-13) and position (0-29); null when either is
// out of range.
BoxCritter *GetBoxedCritterPtr(u8 boxId, u8 boxPosition);
// A field of the stored record there; 0 when box or position is out of range.
u32 GetBoxCritterDataAt(u8 boxId, u8 boxPosition, s32 field);
