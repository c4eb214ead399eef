// The region map's section names.
#pragma once
#include "vnt/types.h"

#define MAPSEC_NAMES_COUNT 197   // sections 0-196; 197 names none

// Copies the section's name without padding; returns the end. The region
// map is not built yet: every name is empty.
u8 *GetMapNameGeneric(u8 *dest, u16 mapSec);
