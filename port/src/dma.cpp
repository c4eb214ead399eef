// DMA channel emulation. Channels are not armed by anything yet, so the
// timed transfers have nothing to do.
#include "pc_dma.h"

void PcDmaOnHBlank(void)
{
}

void PcDmaOnVBlank(void)
{
}
