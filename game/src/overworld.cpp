// The overworld. Not built yet: the field never shows and no cable-club room
// exchanges keys, and no map is loaded: the player stands in section 0.
#include "overworld.h"

bool8 PcFieldIsOnScreen(void)
{
    return FALSE;
}

bool8 Overworld_SendKeysToLinkIsRunning(void)
{
    return FALSE;
}

bool8 Overworld_RecvKeysFromLinkIsRunning(void)
{
    return FALSE;
}

u8 GetCurrentRegionMapSectionId(void)
{
    return 0;
}
