// The game heap seen from the tests: the largest block it can still hand out.
#pragma once
#include "system/heap.h"
#include "vnt/types.h"

namespace orvane_test {

// The largest block the heap can hand out now, in 8-byte steps (a binary
// search over Alloc, freeing every block it gets).
inline u32 LargestFreeBlock()
{
    u32 low = 0, high = HEAP_SIZE + 8;
    while (low + 8 < high)
    {
        u32 mid = (low + high) / 2 & ~7u;
        void *p = Alloc(mid);
        if (p != nullptr)
        {
            Free(p);
            low = mid;
        }
        else
        {
            high = mid;
        }
    }
    return low;
}

}   // namespace orvane_test
