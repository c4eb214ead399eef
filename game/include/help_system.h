// The help screen overlay.
#pragma once
#include "vnt/types.h"

extern bool8 gHelpSystemEnabled;

void HelpSystem_Disable(void);
void HelpSystem_Enable(void);
// True when the help screen took this frame.
bool8 RunHelpSystemCallback(void);
