// Save locations: where Continue returns to.
#pragma once
#include "vnt/types.h"

void TrySetMapSaveWarpStatus(void);
