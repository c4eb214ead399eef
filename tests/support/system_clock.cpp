// The test programs' clock_gettime: the kernel's clock, or a stopped
// CLOCK_MONOTONIC at the time a test chose.
#include "system_clock.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<bool> sStopped{false};
std::atomic<uint64_t> sStoppedMs{0};

}   // namespace

// Linked into a program, this definition stands in for the C library's, so
// the host's clock (port/src/linux/clock.cpp) reads what the test set.
extern "C" int clock_gettime(clockid_t id, struct timespec *tp)
{
    if (id == CLOCK_MONOTONIC && sStopped.load())
    {
        const uint64_t ms = sStoppedMs.load();
        tp->tv_sec = (time_t)(ms / 1000u);
        tp->tv_nsec = (long)(ms % 1000u) * 1000000L;
        return 0;
    }
    return (int)syscall(SYS_clock_gettime, id, tp);
}

namespace orvane_test {

void StopSystemClockAt(uint64_t ms)
{
    sStoppedMs.store(ms);
    sStopped.store(true);
}

void RunSystemClock()
{
    sStopped.store(false);
}

}   // namespace orvane_test
