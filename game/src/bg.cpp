// Background layers. Placeholder until the layer module lands: a reset only
// clears the widened layers, and the pending layer loads are tracked for
// the screens that wait for them.
#include "bg.h"

#include "dma3_manager.h"
#include "pc_host.h"
#include "vnt/hardware.h"

// Bit n: request slot n holds a layer load not yet seen finished.
static u32 sDmaBusyBitfield[MAX_DMA_REQUESTS / 32];

void ResetBgs(void)
{
    gPcBgWide = 0;
}

void TrackBgDma3Request(s16 slot)
{
    if (slot >= 0 && slot < MAX_DMA_REQUESTS)
        sDmaBusyBitfield[slot / 32] |= 1u << (slot % 32);
}

bool8 IsDma3ManagerBusyWithBgCopy(void)
{
    for (int slot = 0; slot < MAX_DMA_REQUESTS; slot++)
    {
        u32 bit = 1u << (slot % 32);
        if (!(sDmaBusyBitfield[slot / 32] & bit))
            continue;
        if (WaitDma3Request((s16)slot) == -1)
        {
            PcSpinWait(0);
            return TRUE;
        }
        sDmaBusyBitfield[slot / 32] &= ~bit;
    }
    return FALSE;
}
