// Renewable hidden items: a step counter and, on entering one of the listed
// maps after enough steps, a fresh random group of hidden items to find.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define RENEWABLE_HIDDEN_ITEM_ROWS 15
#define RENEWABLE_GROUP_SIZE 8
#define RENEWABLE_FLAG_BASE 1000
#define RENEWABLE_FLAG_NONE 0xFF
#define RENEWABLE_STEPS 1500
#define VAR_RENEWABLE_ITEM_STEP_COUNTER 0x4023

// One map's three groups of hidden-item flags (offsets from flag 1000;
// 0xFF empty).
struct RenewableHiddenItemData
{
    s8 mapGroup;
    s8 mapNum;
    u8 filler[2];
    u8 rare[RENEWABLE_GROUP_SIZE];
    u8 uncommon[RENEWABLE_GROUP_SIZE];
    u8 common[RENEWABLE_GROUP_SIZE];
};
static_assert(sizeof(RenewableHiddenItemData) == 28);

// Game data.
PC_ASSET_EXTERN(RenewableHiddenItemData, sRenewableHiddenItems, RENEWABLE_HIDDEN_ITEM_ROWS);

void TryRegenerateRenewableHiddenItems(void);
void IncrementRenewableHiddenItemStepCounter(void);
// Marks every listed item as found.
void SetAllRenewableItemFlags(void);
// One roll per row: clears its common (60 %), uncommon (30 %) or rare (10 %)
// group.
void SampleRenewableItemFlags(void);
