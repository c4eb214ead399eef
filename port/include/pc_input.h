// Keyboard and controller input, hotkeys and the controls overlay.
#pragma once
#include "vnt/types.h"

// Handles pending events; sets *quit on a quit request and *turbo while
// fast-forward is held. Returns the key register value (active low, 0x3FF =
// nothing held).
u16 PcInputPoll(int *quit, int *turbo);

bool PcControlsActive(void);
void PcControlsToggle(void);
