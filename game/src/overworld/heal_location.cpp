// Healing places: the heal-location table and its look-ups, and the respawn
// of a white-out (the healing centre of the last heal location, or the
// trainer tower's lobby during a challenge).
#include "overworld/heal_location.h"

#include "script/event_data.h"

// Turns a heal location into the place where a white-out puts the player. Ids are 1-based and 0
// means none, so the three tables are all read at id - 1, and row n of each must describe the same
// heal location. SetWhiteoutRespawnWarpAndHealerNpc fills the caller's warp: it answers for the
// trainer tower first, and otherwise finds the id from the saved map pair and reads the other
// tables with it.
PC_ASSET_DATA(HealLocation, sHealLocations, NUM_HEAL_LOCATIONS);
PC_ASSET_DATA(HealCenterMap, sWhiteoutRespawnHealCenterMapIdxs, NUM_HEAL_LOCATIONS);
PC_ASSET_DATA(u8, sWhiteoutRespawnHealerNpcIds, NUM_HEAL_LOCATIONS);

#define VAR_MAP_SCENE_TRAINER_TOWER 0x4082

const HealLocation *GetHealLocation(u32 healLocationId)
{
    if (healLocationId == 0 || healLocationId > NUM_HEAL_LOCATIONS)
        return nullptr;
    return &sHealLocations[healLocationId - 1];
}

u32 GetHealLocationIndexFromMapGroupAndNum(u16 mapGroup, u16 mapNum)
{
    // The first row with the map pair wins. The match returns i + 1, so row 0 gives id 1 and 0
    // stays free for no match.
    for (u32 i = 0; i < NUM_HEAL_LOCATIONS; i++)
        if ((u16)sHealLocations[i].mapGroup == mapGroup && (u16)sHealLocations[i].mapNum == mapNum)
            return i + 1;
    return 0;
}

const HealLocation *GetHealLocationPointerFromMapGroupAndNum(u16 mapGroup, u16 mapNum)
{
    return GetHealLocation(GetHealLocationIndexFromMapGroupAndNum(mapGroup, mapNum));
}

void SetWhiteoutRespawnHealerNpcAsLastTalked(u32 healLocationId)
{
    if (healLocationId != 0 && healLocationId <= NUM_HEAL_LOCATIONS)
        gSpecialVar_LastTalked = sWhiteoutRespawnHealerNpcIds[healLocationId - 1];
}

void SetWhiteoutRespawnWarpAndHealerNpc(WarpData *warp)
{
    if (VarGet(VAR_MAP_SCENE_TRAINER_TOWER) == 1)
    {
        // A challenge id past the tower records reads no record.
        u32 challenge = gSaveBlock1Ptr->towerChallengeId;
        if (challenge < TRAINER_TOWER_COUNT && !gSaveBlock1Ptr->trainerTower[challenge].spokeToOwner)
            VarSet(VAR_MAP_SCENE_TRAINER_TOWER, 0);
        *warp = WarpData{2, 10, -1, 0, 4, 11};
        gSpecialVar_LastTalked = 1;
        return;
    }
    const WarpData *last = &gSaveBlock1Ptr->lastHealLocation;
    u32 id = GetHealLocationIndexFromMapGroupAndNum((u16)last->mapGroup, (u16)last->mapNum);
    // Without a match the caller's warp and gSpecialVar_LastTalked keep their values.
    if (id == 0)
        return;
    const HealCenterMap *center = &sWhiteoutRespawnHealCenterMapIdxs[id - 1];
    warp->mapGroup = (s8)center->mapGroup;
    warp->mapNum = (s8)center->mapNum;
    // warpId -1 goes with explicit coordinates, so every branch below must set both x and y.
    warp->warpId = -1;
    if (center->mapGroup == 4 && center->mapNum == 0)
        warp->x = 8, warp->y = 5;
    else if (center->mapGroup == 13 && center->mapNum == 0)
        warp->x = 13, warp->y = 12;
    else if (center->mapGroup == 32 && center->mapNum == 0)
        warp->x = 5, warp->y = 4;
    else if (center->mapGroup == 2 && center->mapNum == 10)
    {
        warp->x = 4, warp->y = 11;
        VarSet(VAR_MAP_SCENE_TRAINER_TOWER, 0);
    }
    else
        warp->x = 7, warp->y = 4;
    SetWhiteoutRespawnHealerNpcAsLastTalked(id);
}
