// The game's main loop. Until the full main loop lands this installs a
// vertical-blank handler and waits for vertical blank once per frame, which
// is what the host frame loop needs of the game.
#include "main.h"

#include "pc_host.h"
#include "vnt/hardware.h"

IntrFunc gIntrTable[PC_INTR_COUNT];

static void VBlankIntr(void)
{
    gPcIntrCheck |= INTR_FLAG_VBLANK;
}

void VntMain(void)
{
    for (IntrFunc &slot : gIntrTable)
        slot = nullptr;
    gIntrTable[4] = VBlankIntr;
    PcIoWrite16(REG_OFFSET_DISPSTAT, PcIoRead16(REG_OFFSET_DISPSTAT) | DISPSTAT_VBLANK_INTR);
    PcIoWrite16(REG_OFFSET_IE, PcIoRead16(REG_OFFSET_IE) | INTR_FLAG_VBLANK);
    PcIoWrite16(REG_OFFSET_IME, 1);
    for (;;)
    {
        gPcIntrCheck &= (u16)~INTR_FLAG_VBLANK;
        while (!(gPcIntrCheck & INTR_FLAG_VBLANK))
            PcWaitForInterrupt(INTR_FLAG_VBLANK);
    }
}
