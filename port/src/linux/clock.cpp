// The monotonic millisecond clock (clock_gettime), with a value tests can set.
#include <time.h>

#include "pc_clock.h"

static bool sFixed;
static uint64_t sFixedMs;

uint64_t PcNowMs(void)
{
    if (sFixed)
        return sFixedMs;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
}

void PcClockSetForTest(uint64_t ms)
{
    sFixed = true;
    sFixedMs = ms;
}

void PcClockUseSystem(void)
{
    sFixed = false;
}
