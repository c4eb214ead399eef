// The watchdog. Not started yet: a stalled game is not sampled.
#include "pc_watchdog.h"

void PcWatchdogStart(void)
{
}
