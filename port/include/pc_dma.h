// DMA channel emulation: the four channels mirrored in the I/O block.
#pragma once
#include "vnt/types.h"

#define PC_DMA_CHANNELS 4

// Starts channel (channel & 3) with a source, a destination and the 32-bit
// value of count (low half) and control (high half). Immediate transfers run
// at once; blank-timed ones are armed. Both addresses must lie in the game
// image or the emulated memory: the I/O mirror keeps them as PcAddr values.
void PcDmaSet(int channel, const void *src, void *dest, u32 control);

// Disarms a channel and clears its enable, timing and repeat bits.
void PcDmaStop(int channel);

// Every channel idle with its state zeroed (the I/O mirror is left alone).
void PcDmaReset(void);

// Horizontal-blank transfers: each armed channel with that timing, 0 to 3;
// true when one ran.
bool PcDmaOnHBlank(void);

// Vertical-blank transfers: each armed channel with that timing, 0 to 3.
void PcDmaOnVBlank(void);
