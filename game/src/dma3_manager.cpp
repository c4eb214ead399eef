// The DMA request queue. Placeholder until the queue lands: nothing is ever
// queued.
#include "dma3_manager.h"

void ClearDma3Requests(void)
{
}

void ProcessDma3Requests(void)
{
}
