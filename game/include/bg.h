// Background layers.
#pragma once
#include "vnt/types.h"

void ResetBgs(void);
