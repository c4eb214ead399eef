// The monotonic millisecond clock (clock_gettime).
#include <time.h>

#include "pc_clock.h"

uint64_t PcNowMs(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
}
