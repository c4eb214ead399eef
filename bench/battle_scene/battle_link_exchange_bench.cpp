// The link battle exchange per record: a controller's record written into
// the send ring, and a record that arrived in a block row taken into the
// receive ring by the vertical blank and copied into its battler's buffer.
// The block transport between machines is not part of it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/heap.h"

namespace {

constexpr u32 kWritePos = 14;
constexpr u32 kReadPos = 15;

void SetUpExchange()
{
    InitHeap(gHeap, HEAP_SIZE);
    AllocateBattleResources();
    ResetTasks();
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_LINK_IN_BATTLE | BATTLE_TYPE_IS_MASTER;
    gWirelessCommType = 0;
    gReceivedRemoteLinkPlayers = TRUE;
    gLinkStatus = 2u << LINK_STAT_PLAYER_COUNT_SHIFT;
    gLinkPlayers[0].linkType = 0x2211;
    gBattleControllerExecFlags = 0;
    CreateTasksForSendRecvLinkBuffers();
}

void BM_RecordIntoTheSendRing(benchmark::State &state)
{
    SetUpExchange();
    u8 payload[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    s16 *words = gTasks[sLinkSendTaskId].data;
    for (auto _ : state)
    {
        PrepareBufferDataTransferLink(0, sizeof(payload), payload);
        words[kReadPos] = words[kWritePos];   // as if its block had gone
    }
    benchmark::DoNotOptimize(gLinkBattleSendBuffer[0]);
    FreeBattleResources();
}
BENCHMARK(BM_RecordIntoTheSendRing);

void BM_ReceivedRecordIntoItsBattlersBuffer(benchmark::State &state)
{
    SetUpExchange();
    const u8 record[8 + 16] = {0, 1, 0, 1, 16, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
    for (auto _ : state)
    {
        memcpy(gBlockRecvBuffer[0], record, sizeof(record));
        SetBlockReceivedFlag(0);
        TryReceiveLinkBattleData();
        Task_HandleCopyReceivedLinkBuffersData(sLinkReceiveTaskId);
        gBattleControllerExecFlags = 0;   // the battler's controller ran the command
    }
    benchmark::DoNotOptimize(gBattleBufferA[1][0]);
    FreeBattleResources();
}
BENCHMARK(BM_ReceivedRecordIntoItsBattlersBuffer);

}   // namespace

BENCHMARK_MAIN();
