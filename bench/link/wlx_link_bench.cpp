// The wireless link layer: one frame of a parent with four children on the
// air (the parent's first and second step, the children's packets and the
// frame end between them).
#include <benchmark/benchmark.h>

#include "link/link.h"
#include "link/wireless.h"
#include "wlx_link_world.h"

using namespace orvane_test;

namespace {

void Ignore(u8 msg, u8 count)
{
    (void)msg;
    (void)count;
}

void BM_ParentFrameOfFourChildren(benchmark::State &state)
{
    WlxLinkParent(4, Ignore);
    u8 seq = 0;
    for (auto _ : state)
    {
        // Every child sends a fresh command each frame, as in a running link.
        for (int n = 1; n <= 4; n++)
        {
            u8 *p = gWlxLinkChildren[n].send;
            p[0] = (u8)(seq << 5);
            p[1] = WLXCMD_PACKET >> 8;
            p[2] = (u8)n;
        }
        seq = (u8)((seq + 1) & 7);
        gSendCmd[0] = WLXCMD_PACKET;
        benchmark::DoNotOptimize(WlxLinkFrame());
    }
    if (gWlx.errorState != WLX_ERROR_STATE_NONE)
        state.SkipWithError("the link recorded an error");
    WlxAirRemove();
}
BENCHMARK(BM_ParentFrameOfFourChildren)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
