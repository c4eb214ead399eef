// The overworld. Not built yet: the field never shows and no cable-club room
// exchanges keys.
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
