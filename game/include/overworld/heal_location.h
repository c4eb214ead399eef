// Healing places: where the player respawns after a white-out and what a
// heal warp names.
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

// A map by group and number.
struct HealCenterMap
{
    u16 mapGroup;
    u16 mapNum;
};
static_assert(sizeof(HealCenterMap) == 4);

#define NUM_HEAL_LOCATIONS 20
PC_ASSET_EXTERN(HealLocation, sHealLocations, NUM_HEAL_LOCATIONS);
// The healing centre map of each heal location and its healer's local id.
PC_ASSET_EXTERN(HealCenterMap, sWhiteoutRespawnHealCenterMapIdxs, NUM_HEAL_LOCATIONS);
PC_ASSET_EXTERN(u8, sWhiteoutRespawnHealerNpcIds, NUM_HEAL_LOCATIONS);

// Rows 1 to 20; any other id gives null.
const HealLocation *GetHealLocation(u32 healLocationId);
// The id of the first row on that map, 0 when none.
u32 GetHealLocationIndexFromMapGroupAndNum(u16 mapGroup, u16 mapNum);
const HealLocation *GetHealLocationPointerFromMapGroupAndNum(u16 mapGroup, u16 mapNum);
// The respawn of a white-out: the trainer tower's lobby during a challenge,
// else the healing centre of the last heal location; a map without a heal
// location leaves the warp as it is.
void SetWhiteoutRespawnWarpAndHealerNpc(WarpData *warp);
void SetWhiteoutRespawnHealerNpcAsLastTalked(u32 healLocationId);
