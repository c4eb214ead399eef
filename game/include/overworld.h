// The overworld, as the host and the other subsystems see it.
#pragma once
#include "vnt/types.h"

// True while the field is showing (callback2 is the overworld's).
bool8 PcFieldIsOnScreen(void);
// True in a cable-club room while keys are exchanged over the link.
bool8 Overworld_SendKeysToLinkIsRunning(void);
bool8 Overworld_RecvKeysFromLinkIsRunning(void);

// Nonzero while a map load must not change the music (1 stop the map music,
// 2 keep the current song); sound effects stay silent meanwhile.
extern u8 gDisableMapMusicChangeOnMapLoad;
