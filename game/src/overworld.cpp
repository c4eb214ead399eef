// The overworld. Not built yet: the field never shows and no cable-club room
// exchanges keys. Its first callback will carry out the command line's
// sound-effect request through PlayRequestedSE (sound.h), which checks the
// number against the song table before narrowing it.
#include "overworld.h"

u8 gDisableMapMusicChangeOnMapLoad;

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
