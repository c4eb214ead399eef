// The overlay shown when a save finds a damaged flash sector.
#pragma once
#include "vnt/types.h"

void SetNotInSaveFailedScreen(void);
// True while the overlay takes the frame.
bool8 RunSaveFailedScreen(void);
// Shows the overlay for a save of that kind that found a damaged sector.
void DoSaveFailedScreen(u8 saveType);
