// The safari controller: battler 0 of a safari battle, which throws balls,
// bait and rocks or runs instead of fighting.
#pragma once
#include "vnt/types.h"

// SetControllerToSafari (battle_controllers.h) installs the resting state.
void SafariBufferRunCommand(void);
void SafariBufferExecCompleted(void);
