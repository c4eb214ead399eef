// The wireless data slots: building a parent's link-layer frame of four
// unreliable sub-frames and a reliable piece, and a child splitting it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "link/libwlx_wlx.h"
#include "wlx_air.h"

using namespace orvane_test;

namespace {

u8 sPackets[4][8];
u8 sBlock[200];
u8 sNiRecv[200];
u8 sUniRecv[8];

// A parent with four children, sending each a packet and the first child a
// block; the built frame is left in the parent's frame buffer.
void SetUpParent()
{
    WlxAirReset();
    for (int n = 1; n <= 4; n++)
    {
        WlxAirAddStation(n);
        WlxAirLink(0, n);
    }
    for (u8 slot = 0; slot < 4; slot++)
    {
        wlx_UNI_setSendData((u8)(1 << slot), sPackets[slot], sizeof(sPackets[slot]));
        wlx_UNI_readySendData(slot);
    }
    wlx_NI_setSendData(1, 30, sBlock, sizeof(sBlock));
    wlx_constructSendLLFrame();
}

void BM_BuildParentFrame(benchmark::State &state)
{
    SetUpParent();
    for (auto _ : state)
    {
        gWlxLinkStatus->LLFReadyFlag = 0;
        wlx_constructSendLLFrame();
        benchmark::DoNotOptimize(gWlxFixed->LLFBuffer);
    }
    state.counters["bytes"] = gWlxStatic->totalPacketSize;
    WlxAirRemove();
}
BENCHMARK(BM_BuildParentFrame);

void BM_ParseParentFrame(benchmark::State &state)
{
    SetUpParent();
    WlxPacket reply = {};
    u32 bytes = gWlxStatic->totalPacketSize + 4;
    reply.wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (((bytes + 3) / 4) << 8) | 0xA6;
    memcpy(reply.wlxPacket32.data, gWlxFixed->LLFBuffer, bytes);
    WlxAirUse(gWlxAir.stations[0].children[0]);
    u8 slot = gWlxAir.stations[gWlxAir.current].mySlot;
    wlx_setRecvBuffer(WLX_TYPE_NI, slot, sNiRecv, sizeof(sNiRecv));
    wlx_setRecvBuffer(WLX_TYPE_UNI, slot, sUniRecv, sizeof(sUniRecv));
    for (auto _ : state)
    {
        memcpy(STWI_RxPacket(), &reply, sizeof(reply));
        gWlxSlotStatusUNI[slot]->recv.newDataFlag = 0;
        wlx_STC_CHILD_analyzeRecvPacket();
        benchmark::DoNotOptimize(sUniRecv);
    }
    WlxAirRemove();
}
BENCHMARK(BM_ParseParentFrame);

}   // namespace

BENCHMARK_MAIN();
