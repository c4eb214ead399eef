// The opening cinematic between the copyright screen and the title screen.
#pragma once
#include "vnt/types.h"

// Main callback of the cinematic's set-up. Placeholder until the cinematic
// lands: goes straight on to the title screen.
void CB2_SetUpIntro(void);
