// The set-up that window and text tests share: the display engine reset and
// one background layer with its windows.
#pragma once
#include <cstring>

#include "emulated_memory.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "vnt/hardware.h"
#include "gfx/window.h"

namespace orvane_test {

// Clears the I/O block with the display in forced blank (so register writes
// apply at once), resets the register mirror and the DMA queue, and gives the
// heap back whole.
inline void ResetDisplayEngine()
{
    ResetEmulatedMemory(kIoBlock);
    REG_DISPCNT = 0x0080;
    InitGpuRegManager();
    ClearDma3Requests();
    InitHeap(gHeap, HEAP_SIZE);
}

// Sets up one layer from its template and the windows on it; window 0's
// pixels are filled with `fill` (two pixels a byte). False when the windows
// could not be made.
inline bool SetUpLayerWithWindows(const BgTemplate *layer, const WindowTemplate *windows, u8 fill)
{
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, layer, 1);
    if (!InitWindows(windows))
        return false;
    FillWindowPixelBuffer(0, fill);
    return true;
}

}   // namespace orvane_test
