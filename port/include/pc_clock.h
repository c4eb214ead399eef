// The host's millisecond clock.
#pragma once
#include <cstdint>

// Milliseconds of the system's monotonic clock.
uint64_t PcNowMs(void);
