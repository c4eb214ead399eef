// The party menu's windows and messages.
#pragma once
#include "vnt/types.h"

// Not built yet: the windows are set up without any of the menu's own (so
// the buttons' windows can be added) and the prompt is only recorded.
void InitPartyMenuWindows(u8 layout);
void DisplayPartyMenuStdMessage(u32 stringId);
