// The host's millisecond clock, which tests can set.
#pragma once
#include <cstdint>

// Milliseconds of a monotonic clock (or the time a test set).
uint64_t PcNowMs(void);

// Tests: from now on PcNowMs answers ms, until PcClockUseSystem.
void PcClockSetForTest(uint64_t ms);
void PcClockUseSystem(void);
