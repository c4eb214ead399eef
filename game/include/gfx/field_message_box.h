// The field message box and the help message window.
#pragma once
#include "vnt/types.h"

// The help message window, WINDOW_NONE when there is none.
extern u8 sHelpMessageWindowId;

// Forgets the help message window without removing it (the window pool was
// reset under it).
void MapNamePopupWindowIdSetDummy(void);
