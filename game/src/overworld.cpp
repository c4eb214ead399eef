// The overworld. Not built yet: its main callback does nothing, and no
// cable-club room exchanges keys.
#include "overworld.h"

#include "main.h"

void CB2_Overworld(void)
{
}

bool8 PcFieldIsOnScreen(void)
{
    return gMain.callback2 == CB2_Overworld;
}

bool8 Overworld_SendKeysToLinkIsRunning(void)
{
    return FALSE;
}

bool8 Overworld_RecvKeysFromLinkIsRunning(void)
{
    return FALSE;
}
