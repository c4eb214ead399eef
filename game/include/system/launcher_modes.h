// The launcher's special modes (PC boxes, mystery gift).
#pragma once
#include "vnt/types.h"

// Called at the end of the game's start-up.
void PcLauncherBoot(void);
