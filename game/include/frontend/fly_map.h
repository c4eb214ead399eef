// The fly map: the region map screen of the fly type, on which the player
// picks a visited town to fly to.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

struct MapFlyDestination
{
    s8 mapGroup;
    s8 mapNum;
    u8 healLocationId;   // 0: the map itself, at its own arrival position
};
static_assert(sizeof(MapFlyDestination) == 3);

#define MAP_FLY_DESTINATION_COUNT 109   // sections 88-196

PC_ASSET_EXTERN(MapFlyDestination, sMapFlyDestinations, MAP_FLY_DESTINATION_COUNT);

struct FlyMap
{
    u8 state;
    bool8 selectedDestination;
};

// Null while the fly map is closed.
extern FlyMap *sFlyMap;

// The party menu's exit for the fly field move: opens the fly map, or goes
// back to the field when no memory is left.
void CB2_OpenFlyMap(void);
void InitFlyMap(void);
void Task_FlyMap(u8 taskId);
void SetFlyWarpDestination(u16 mapsec);
void FreeFlyMap(u8 taskId);
