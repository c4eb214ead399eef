// The options menu.
#pragma once
#include "vnt/types.h"

// Opens the options from the start menu; leaves through the saved callback
// of the main loop. Not built yet: leaves at once.
void CB2_OptionsMenuFromStartMenu(void);
