// The region map screen, as far as the field opens it, and its section
// names.
#pragma once
#include "system/main.h"
#include "vnt/types.h"

#define REGIONMAP_TYPE_NORMAL 0
#define REGIONMAP_TYPE_WALL 1
#define REGIONMAP_TYPE_FLY 2

#define MAPSEC_NAMES_COUNT 197   // sections 0-196; 197 names none

// Copies the section's name without padding; returns the end. The region
// map is not built yet: every name is empty.
u8 *GetMapNameGeneric(u8 *dest, u16 mapSec);
