// Per-line register effects driven by horizontal-blank DMA.
#pragma once
#include "vnt/types.h"

void ScanlineEffect_Stop(void);
