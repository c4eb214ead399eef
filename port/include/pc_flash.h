// The game's calls to the flash save chip.
#pragma once
#include "vnt/hardware.h"

// 0: a chip answered.
u16 IdentifyFlash(void);
// Hands the flash driver a timer and an interrupt slot; 0 on success.
u16 SetFlashTimerIntr(u8 timerNum, IntrFunc *intrFunc);
