// The cable link's per-frame step on the relay path: LinkMain1 and LinkMain2
// with a full receive queue and a block in flight.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gfx/task.h"
#include "link/link.h"
#include "link_peer.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "temp_dir.h"

namespace {

u8 sBlock[200];

void FillRecvQueue()
{
    // Every slot is filled, though the count stops one short of capacity, so the entries read are
    // valid wherever the queue's read position stands.
    for (u8 slot = 0; slot < QUEUE_CAPACITY; slot++)
        for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        {
            gLink.recvQueue.data[p][0][slot] = LINKCMD_SEND_HELD_KEYS;
            gLink.recvQueue.data[p][1][slot] = 0x11;
        }
    gLink.recvQueue.count = QUEUE_CAPACITY - 1;
}

void BM_LinkFrameOnTheRelay(benchmark::State &state)
{
    orvane_test::TempDir work;
    work.Enter();
    PcNetShutdown();
    gPcSettings = kPcSettingsDefaults;
    orvane_test::InstallLinkAssets();
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    ResetTasks();
    {
        // The inner block destroys the peer before the final PcNetShutdown.
        orvane_test::LinkPeer peer;
        // Timing starts only once the remote players have been received and the link task has
        // finished; otherwise the benchmark is skipped with an error.
        if (!peer.Connect() || !peer.FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60))
        {
            state.SkipWithError("the link did not connect");
            return;
        }
        SetSuppressLinkErrorMessage(TRUE);
        int frames = 0;
        for (auto _ : state)
        {
            // A new block goes out only when the last one is done, so each timed frame has one in
            // flight.
            if (!sBlockSend.active)
                SendBlock(0, sBlock, sizeof(sBlock));
            // Topping up here means each frame's LinkMain1 starts with at least QUEUE_CAPACITY - 1
            // entries queued.
            if (gLink.recvQueue.count < QUEUE_CAPACITY - 1)
                FillRecvQueue();
            gLinkStatus = LinkMain1(&gShouldAdvanceLinkState, gSendCmd, gRecvCmds);
            benchmark::DoNotOptimize(LinkMain2(&gMain.heldKeys));
            // Every 32nd frame the relay gets its turn with the clock stopped: pump, let the
            // server step, then pump again. The empty loop after that discards received bundles
            // until none are left, so they do not pile up over a long run.
            if (++frames % 32 == 0)
            {
                state.PauseTiming();
                PcNetPump();
                peer.Server().Step();
                PcNetPump();
                for (u8 bundle[kPcNetBundleSize]; PcNetLinkRecv(bundle);)
                {
                }
                state.ResumeTiming();
            }
        }
        if (HasLinkErrorOccurred())
            state.SkipWithError("the link broke");
    }
    PcNetShutdown();
}
BENCHMARK(BM_LinkFrameOnTheRelay);

}   // namespace

BENCHMARK_MAIN();
