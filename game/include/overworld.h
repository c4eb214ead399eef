// The overworld, as the host and the other subsystems see it.
#pragma once
#include "vnt/types.h"

// The field's main callback.
void CB2_Overworld(void);
// True while the field is showing (callback2 is the overworld's).
bool8 PcFieldIsOnScreen(void);
// True in a cable-club room while keys are exchanged over the link.
bool8 Overworld_SendKeysToLinkIsRunning(void);
bool8 Overworld_RecvKeysFromLinkIsRunning(void);
