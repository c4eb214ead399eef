// The game's pseudo-random number generator.
#pragma once
#include "vnt/types.h"

extern u32 gRngValue;

// Advances the generator and returns the upper 16 bits of its state.
u16 Random(void);
void SeedRng(u16 seed);
