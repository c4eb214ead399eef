// Storage screen input by cursor area (not built yet: a handler set by tests
// gives the results).
#pragma once
#include "vnt/types.h"

// The input result of this frame (INPUT_NONE without a handler).
u8 HandleInput(void);
void SetStorageInputHandlerForTest(u8 (*handler)(void));
