// Healing places. The table and its look-up by id are here; the white-out
// respawn choice is not built yet and leaves the warp as it is, and no map
// counts as a healing centre.
#include "overworld/heal_location.h"

PC_ASSET_DATA(HealLocation, sHealLocations, NUM_HEAL_LOCATIONS);

const HealLocation *GetHealLocation(u32 healLocationId)
{
    if (healLocationId == 0 || healLocationId > NUM_HEAL_LOCATIONS)
        return nullptr;
    return &sHealLocations[healLocationId - 1];
}

void SetWhiteoutRespawnWarpAndHealerNpc(WarpData *warp)
{
    (void)warp;
}

bool8 IsCurMapCritterCenter(void)
{
    return FALSE;
}
