// Trainer rematches.
#pragma once
#include "vnt/types.h"

void MapResetTrainerRematches(u16 mapGroup, u16 mapNum);
