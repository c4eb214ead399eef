// The game's main function and the main-loop record.
#pragma once
#include "vnt/types.h"

// The game's own main function, run on the game fiber. Never returns.
void VntMain(void);
