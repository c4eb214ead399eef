// Renewable hidden items: a step counter and, on entering one of the listed
// maps after enough steps, a fresh random group of hidden items to find.
#include "overworld/renewable_hidden_items.h"

#include "script/event_data.h"
#include "system/random.h"
#include "system/save_blocks.h"

PC_ASSET_DATA(RenewableHiddenItemData, sRenewableHiddenItems, RENEWABLE_HIDDEN_ITEM_ROWS);

static void SetOrClearGroup(const u8 *group, bool8 set)
{
    for (u8 i = 0; i < RENEWABLE_GROUP_SIZE; i++)
    {
        if (group[i] == RENEWABLE_FLAG_NONE)
            continue;
        u16 flag = (u16)(group[i] + RENEWABLE_FLAG_BASE);
        if (set)
            FlagSet(flag);
        else
            FlagClear(flag);
    }
}

static bool8 IsRenewableMap(s8 mapGroup, s8 mapNum)
{
    for (const RenewableHiddenItemData &row : sRenewableHiddenItems)
        if (row.mapGroup == mapGroup && row.mapNum == mapNum)
            return TRUE;
    return FALSE;
}

void IncrementRenewableHiddenItemStepCounter(void)
{
    u16 steps = VarGet(VAR_RENEWABLE_ITEM_STEP_COUNTER);
    if (steps < RENEWABLE_STEPS)
        VarSet(VAR_RENEWABLE_ITEM_STEP_COUNTER, (u16)(steps + 1));
}

void TryRegenerateRenewableHiddenItems(void)
{
    if (!IsRenewableMap(gSaveBlock1Ptr->location.mapGroup, gSaveBlock1Ptr->location.mapNum))
        return;
    if (VarGet(VAR_RENEWABLE_ITEM_STEP_COUNTER) < RENEWABLE_STEPS)
        return;
    VarSet(VAR_RENEWABLE_ITEM_STEP_COUNTER, 0);
    SetAllRenewableItemFlags();
    SampleRenewableItemFlags();
}

void SetAllRenewableItemFlags(void)
{
    for (const RenewableHiddenItemData &row : sRenewableHiddenItems)
    {
        SetOrClearGroup(row.rare, TRUE);
        SetOrClearGroup(row.uncommon, TRUE);
        SetOrClearGroup(row.common, TRUE);
    }
}

void SampleRenewableItemFlags(void)
{
    for (const RenewableHiddenItemData &row : sRenewableHiddenItems)
    {
        u16 roll = Random() % 100;
        if (roll < 60)
            SetOrClearGroup(row.common, FALSE);
        else if (roll < 90)
            SetOrClearGroup(row.uncommon, FALSE);
        else
            SetOrClearGroup(row.rare, FALSE);
    }
}
