// Scanline effects. Placeholder until the effects land: stopping only stops
// their DMA channel.
#include "scanline_effect.h"

#include "vnt/dma.h"

void ScanlineEffect_Stop(void)
{
    DmaStop(0);
}
