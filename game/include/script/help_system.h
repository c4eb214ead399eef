// The help screen overlay.
#pragma once
#include "vnt/types.h"

extern bool8 gHelpSystemEnabled;
// While 0 the help screen lowers the music to half volume while it is open.
extern u8 gDisableHelpSystemVolumeReduce;

void HelpSystem_Disable(void);
void HelpSystem_Enable(void);
// True when the help screen took this frame.
bool8 RunHelpSystemCallback(void);

// Announces the current map's help context. Not built yet.
void SetHelpContextForMap(void);
