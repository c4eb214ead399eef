// The copyright screen shown at boot.
#pragma once
#include "vnt/types.h"

// The first main callback after boot.
void CB2_InitCopyrightScreenAfterBootup(void);
