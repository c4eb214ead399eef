// Berries: types, names and the event berry.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// The berry type (1-43) of a berry item (133-175); any other item gives 1.
u8 ItemIdToBerryType(u16 item);
// Copies the berry's name and its end code into string. Not built yet: the
// name is empty.
void GetBerryNameByBerryType(u8 berry, u8 *string);

// Specials not built yet: each records its call and answers 0.
u16 IsEnigmaBerryValid(void);

// Clears the saved event berry.
void ClearEnigmaBerries(void);

// --- The berry records (least form until the berry data lands) ---
#include "system/save_blocks.h"
#define BERRY_TYPES_COUNT 43
// The berry's record (its name first); a type past the table gives type 1's.
const Berry2 *GetBerryInfo(u8 berry);
PC_ASSET_EXTERN(Berry2, gBerries, BERRY_TYPES_COUNT);
