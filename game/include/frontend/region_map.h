// The region map screen, as far as the field opens it, and its section
// names.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

#define REGIONMAP_TYPE_NORMAL 0
#define REGIONMAP_TYPE_WALL 1
#define REGIONMAP_TYPE_FLY 2

#define MAPSEC_NAMES_COUNT 197   // sections 0-196; 197 names none

// Opens the region map of the type and leaves through the exit callback.
// Not built yet: it leaves at once (the exit callback becomes main callback
// 2); the last type asked for is kept for tests.
void InitRegionMapWithExitCB(u8 type, MainCallback exitCallback);
u8 GetRegionMapTypeForTest(void);

// Copies the section's name without padding; returns the end. The region
// map is not built yet: every name is empty.
u8 *GetMapNameGeneric(u8 *dest, u16 mapSec);
