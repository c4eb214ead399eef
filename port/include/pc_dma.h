// DMA channel emulation: the four channels mirrored in the I/O block.
#pragma once
#include "vnt/types.h"

// Horizontal-blank transfers: each armed channel with that timing, 0 to 3.
void PcDmaOnHBlank(void);

// Vertical-blank transfers: each armed channel with that timing, 0 to 3.
void PcDmaOnVBlank(void);
