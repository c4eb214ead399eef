// Healing places: where the player respawns and what a heal warp names.
#pragma once
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

struct HealLocation
{
    s8 mapGroup;
    s8 mapNum;
    s16 x;
    s16 y;
};
static_assert(sizeof(HealLocation) == 6);

#define NUM_HEAL_LOCATIONS 20
PC_ASSET_EXTERN(HealLocation, sHealLocations, NUM_HEAL_LOCATIONS);

// Rows 1 to 20; any other id gives null.
const HealLocation *GetHealLocation(u32 healLocationId);
void SetWhiteoutRespawnWarpAndHealerNpc(WarpData *warp);
// TRUE on a healing centre's map. The centres are not listed yet: FALSE.
bool8 IsCurMapCritterCenter(void);
