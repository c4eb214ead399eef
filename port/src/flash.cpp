// The game's flash chip calls. Placeholder until the flash chip emulation
// lands: a chip is always present and needs no timer.
#include "pc_flash.h"

u16 IdentifyFlash(void)
{
    return 0;
}

u16 SetFlashTimerIntr(u8 timerNum, IntrFunc *intrFunc)
{
    (void)timerNum;
    (void)intrFunc;
    return 0;
}
