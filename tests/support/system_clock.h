// The operating system's monotonic clock as a test program sees it: it runs
// as usual until a test stops it at a chosen time.
#pragma once
#include <cstdint>

namespace orvane_test {

// From now on CLOCK_MONOTONIC reads ms milliseconds, for every caller in the
// program (the host clock among them), until RunSystemClock.
void StopSystemClockAt(uint64_t ms);
// The clock reads the kernel's time again.
void RunSystemClock();

}   // namespace orvane_test
