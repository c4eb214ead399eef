// The region map screen, as far as the field opens it.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

#define REGIONMAP_TYPE_NORMAL 0
#define REGIONMAP_TYPE_WALL 1
#define REGIONMAP_TYPE_FLY 2

// Opens the region map of the type and leaves through the exit callback.
// Not built yet: it leaves at once (the exit callback becomes main callback
// 2); the last type asked for is kept for tests.
void InitRegionMapWithExitCB(u8 type, MainCallback exitCallback);
u8 GetRegionMapTypeForTest(void);
