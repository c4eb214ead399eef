// The emulated handheld's memory blocks cleared between tests and benchmarks.
#pragma once
#include <cstddef>
#include <cstring>

#include "vnt/hardware.h"

namespace orvane_test {

// The blocks ResetEmulatedMemory clears, to be or-ed together.
enum EmulatedBlock : unsigned
{
    kIoBlock = 1u << 0,          // gPcIo: the I/O registers
    kPlttBlock = 1u << 1,        // gPcPltt: palette memory
    kVramBlock = 1u << 2,        // gPcVram: video memory
    kOamBlock = 1u << 3,         // gPcOam: sprite attributes
    kVramWideBlock = 1u << 4,    // gPcVramWide: the widened layers' right halves
    kFlashBlock = 1u << 5,       // gPcFlash: the flash image
    kIntrTableBlock = 1u << 6,   // gIntrTable: the interrupt handlers
    // Every block the renderer reads.
    kVideoBlocks = kIoBlock | kPlttBlock | kVramBlock | kOamBlock | kVramWideBlock,
};

// Fills the chosen blocks with zeros.
inline void ResetEmulatedMemory(unsigned blocks)
{
    const struct
    {
        unsigned block;
        void *start;
        size_t size;
    } kBlocks[] = {
        {kIoBlock, gPcIo, sizeof(gPcIo)},
        {kPlttBlock, gPcPltt, sizeof(gPcPltt)},
        {kVramBlock, gPcVram, sizeof(gPcVram)},
        {kOamBlock, gPcOam, sizeof(gPcOam)},
        {kVramWideBlock, gPcVramWide, sizeof(gPcVramWide)},
        {kFlashBlock, gPcFlash, sizeof(gPcFlash)},
        {kIntrTableBlock, gIntrTable, sizeof(gIntrTable)},
    };
    for (const auto &b : kBlocks)
        if (blocks & b.block)
            memset(b.start, 0, b.size);
}

}   // namespace orvane_test
