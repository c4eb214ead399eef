// Reading the DMA request queue in tests: what is waiting, oldest first.
#pragma once
#include <vector>

#include "gfx/dma3_manager.h"

namespace orvane_test {

inline std::vector<DmaRequest> QueuedDmaRequests()
{
    std::vector<DmaRequest> queued;
    for (int i = 0; i < MAX_DMA_REQUESTS; i++)
    {
        const DmaRequest &request = gDma3Requests[(gDma3RequestCursor + i) % MAX_DMA_REQUESTS];
        if (request.size != 0)
            queued.push_back(request);
    }
    return queued;
}

}   // namespace orvane_test
