// Save locations: whether the player saved in a healing centre, and the
// flags the end of the game and the full creature index set.
#include "overworld/save_location.h"

#include "system/save_blocks.h"

PC_ASSET_DATA(u16, sSaveLocationCritterCenterList, SAVE_LOCATION_LIST_CAPACITY);

#define SAVE_WARP_CRITTER_CENTER 0x02
#define SAVE_WARP_RELOAD_LOCATION 0x04
#define SAVE_WARP_UNUSED 0x08
#define SAVE_WARP_POSTGAME 0x80

static bool8 IsCurMapInLocationList(const u16 *list, u32 capacity)
{
    u16 map = (u16)(((u8)gSaveBlock1Ptr->location.mapGroup << 8) | (u8)gSaveBlock1Ptr->location.mapNum);
    for (u32 i = 0; i < capacity && list[i] != 0xFFFF; i++)
        if (list[i] == map)
            return TRUE;
    return FALSE;
}

bool8 IsCurMapCritterCenter(void)
{
    return IsCurMapInLocationList(sSaveLocationCritterCenterList, SAVE_LOCATION_LIST_CAPACITY);
}

void TrySetMapSaveWarpStatus(void)
{
    // The reload-location and the third list are empty.
    gSaveBlock2Ptr->specialSaveWarpFlags &= (u8) ~(SAVE_WARP_RELOAD_LOCATION | SAVE_WARP_UNUSED);
    if (IsCurMapCritterCenter())
        gSaveBlock2Ptr->specialSaveWarpFlags |= SAVE_WARP_CRITTER_CENTER;
    else
        gSaveBlock2Ptr->specialSaveWarpFlags &= (u8)~SAVE_WARP_CRITTER_CENTER;
}

u16 SetUnlockedCritterdexFlags(void)
{
    gSaveBlock2Ptr->tsrnLinkFlags |= 0x31;
    return 0;
}

u16 SetPostgameFlags(void)
{
    gSaveBlock2Ptr->specialSaveWarpFlags |= SAVE_WARP_POSTGAME;
    gSaveBlock2Ptr->tsrnLinkFlags |= 0x800E;
    return 0;
}
