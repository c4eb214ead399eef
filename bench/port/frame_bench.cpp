// The cost of one empty host frame: the switch to the game fiber and back,
// and the display timing of 228 lines with interrupt dispatch.
#include <benchmark/benchmark.h>


#include "emulated_memory.h"
#include "pc_fiber.h"
#include "pc_host.h"
#include "vnt/hardware.h"

namespace {

alignas(64) unsigned char sStack[256 * 1024];
PcFiber *sHost;

// Stands in for the game: it yields to the host until the vertical blank handler in gIntrTable[4]
// raises the flag, then goes round for the next frame.
void GameLoop(void *)
{
    for (;;)
    {
        // Without this clear the flag would stay set, the inner loop would never switch back, and
        // the host would hang in PcFiberSwitch.
        gPcIntrCheck &= (u16)~INTR_FLAG_VBLANK;
        while (!(gPcIntrCheck & INTR_FLAG_VBLANK))
            PcFiberSwitch(sHost);
    }
}

void BM_EmptyHostFrame(benchmark::State &state)
{
    orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock | orvane_test::kIntrTableBlock);
    static int hblanks;
    gIntrTable[3] = [] { hblanks++; };
    gIntrTable[4] = [] { gPcIntrCheck |= INTR_FLAG_VBLANK; };
    gIntrTable[0] = [] {};
    // The high byte is the line to match against VCOUNT; 150 lies within the 160 lines stepped
    // below.
    PcIoWrite16(REG_OFFSET_DISPSTAT, (150 << 8) | DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR | DISPSTAT_VCOUNT_INTR);
    PcIoWrite16(REG_OFFSET_IE, INTR_FLAG_VBLANK | INTR_FLAG_HBLANK | INTR_FLAG_VCOUNT);
    PcIoWrite16(REG_OFFSET_IME, 1);

    sHost = PcFiberConvertThread();
    PcFiber *game = PcFiberCreate(sStack, sizeof(sStack), GameLoop, nullptr);
    for (auto _ : state)
    {
        // The first switch enters GameLoop; later ones resume it after the previous pass's
        // vertical blank.
        PcFiberSwitch(game);
        for (int line = 0; line < 160; line++)
        {
            PcIoWrite16(REG_OFFSET_VCOUNT, (u16)line);
            on_hblank(line);
        }
        PcEmulateVBlank();
    }
    benchmark::DoNotOptimize(hblanks);
    state.SetLabel("ns per frame");
}

BENCHMARK(BM_EmptyHostFrame);

}   // namespace

BENCHMARK_MAIN();
