// Fuzz target for the battle records link peers send: the input is this
// machine's part (master or not, two to four players, where the empty
// receive ring starts) and then steps, each a record arriving in one
// player's block row and as many copies into the battle buffers as the step
// asks, until a record is refused (that ends the link). What must hold: a refused record leaves both rings, the ring words,
// the battle buffers and the execution bits as they were; an accepted one
// names battlers 0-3, absent flags of four bits, fits its block, is a
// command only from the link master and a completion only for its sender's
// slot, and lands whole inside the receive ring without touching a byte of
// it besides its own; the copies take the records in the order they came,
// each into its own battler's buffer only.
#include <cstddef>
#include <cstring>
#include <deque>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "fuzz_common.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "system/heap.h"

namespace {

// The ring words of the exchange's two tasks.
constexpr u32 kWritePos = 14;
constexpr u32 kReadPos = 15;
constexpr u32 kHeader = 8;
constexpr u8 kLinkTypeBattle[2] = {0x11, 0x22};

struct Snapshot
{
    std::vector<u8> send, recv;
    std::vector<s16> sendWords, recvWords;
    std::vector<u8> bufferA, bufferB;
    u32 execFlags;
};

Snapshot Take()
{
    Snapshot s;
    s.send.assign(gLinkBattleSendBuffer, gLinkBattleSendBuffer + BATTLE_LINK_BUFFER_SIZE);
    s.recv.assign(gLinkBattleRecvBuffer, gLinkBattleRecvBuffer + BATTLE_LINK_BUFFER_SIZE);
    s.sendWords.assign(gTasks[sLinkSendTaskId].data, gTasks[sLinkSendTaskId].data + NUM_TASK_DATA);
    s.recvWords.assign(gTasks[sLinkReceiveTaskId].data, gTasks[sLinkReceiveTaskId].data + NUM_TASK_DATA);
    s.bufferA.assign(&gBattleBufferA[0][0], &gBattleBufferA[0][0] + sizeof(gBattleBufferA));
    s.bufferB.assign(&gBattleBufferB[0][0], &gBattleBufferB[0][0] + sizeof(gBattleBufferB));
    s.execFlags = gBattleControllerExecFlags;
    return s;
}

bool Same(const Snapshot &a, const Snapshot &b)
{
    return a.send == b.send && a.recv == b.recv && a.sendWords == b.sendWords && a.recvWords == b.recvWords &&
           a.bufferA == b.bufferA && a.bufferB == b.bufferB && a.execFlags == b.execFlags;
}

bool HeaderSound(u8 player, const std::vector<u8> &record)
{
    u16 length = (u16)(record[4] | record[5] << 8);
    if (kHeader + length > BLOCK_BUFFER_SIZE)
        return false;
    for (u32 at : {1u, 2u, 3u, 7u})
        if (record[at] >= MAX_BATTLERS_COUNT)
            return false;
    if (record[6] > 0xF)
        return false;
    if (record[0] == 0 && player != 0)
        return false;
    if (record[0] == 2 && (length == 0 || record[kHeader] != player))
        return false;
    return true;
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool sReady;
    if (!sReady)
    {
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        sReady = true;
    }
    if (size < 3)
        return 0;
    bool master = data[0] & 1;
    u8 players = (u8)(2 + (data[0] >> 1) % 3);
    u16 start = (u16)((data[1] | data[2] << 8) % BATTLE_LINK_BUFFER_SIZE);
    size_t pos = 3;

    ResetTasks();
    gBattleTypeFlags = BATTLE_TYPE_LINK | BATTLE_TYPE_LINK_IN_BATTLE | (master ? BATTLE_TYPE_IS_MASTER : 0);
    gWirelessCommType = 0;
    gReceivedRemoteLinkPlayers = TRUE;
    gLinkStatus = (u32)players << LINK_STAT_PLAYER_COUNT_SHIFT;
    gLinkPlayers[0].linkType = (u16)(kLinkTypeBattle[0] | kLinkTypeBattle[1] << 8);
    gSuppressLinkErrorMessage = TRUE;
    gLinkErrorOccurred = FALSE;
    memset(gBlockReceivedStatus, 0, sizeof(gBlockReceivedStatus));
    memset(gBattleBufferA, 0xAA, sizeof(gBattleBufferA));
    memset(gBattleBufferB, 0xBB, sizeof(gBattleBufferB));
    memset(gLinkBattleSendBuffer, 0x5C, BATTLE_LINK_BUFFER_SIZE);
    memset(gLinkBattleRecvBuffer, 0xC5, BATTLE_LINK_BUFFER_SIZE);
    gBattleControllerExecFlags = 0;
    CreateTasksForSendRecvLinkBuffers();
    FuzzRequire(sLinkSendTaskId < NUM_TASKS && sLinkReceiveTaskId < NUM_TASKS, "the exchange made no tasks");
    gTasks[sLinkReceiveTaskId].data[kWritePos] = gTasks[sLinkReceiveTaskId].data[kReadPos] = (s16)start;

    std::deque<std::vector<u8>> unread;
    while (pos + 1 + kHeader <= size)
    {
        u8 control = data[pos++];
        u8 player = (u8)(control % players);
        u8 copies = (u8)((control >> 2) & 3);
        bool clearBusy = control & 0x10;

        std::vector<u8> record(data + pos, data + pos + kHeader);
        pos += kHeader;
        u16 length = (u16)(record[4] | record[5] << 8);
        size_t carried = length < BLOCK_BUFFER_SIZE - kHeader ? length : BLOCK_BUFFER_SIZE - kHeader;
        if (carried > size - pos)
            carried = size - pos;
        u8 *row = gBlockRecvBuffer[player];
        memset(row, 0, BLOCK_BUFFER_SIZE);
        memcpy(row, record.data(), kHeader);
        memcpy(row + kHeader, data + pos, carried);
        pos += carried;
        record.assign(row, row + BLOCK_BUFFER_SIZE);

        Snapshot before = Take();
        SetBlockReceivedFlag(player);
        TryReceiveLinkBattleData();
        FuzzRequire(GetBlockReceivedStatus() == 0, "a block stayed marked as received");
        const s16 *w = gTasks[sLinkReceiveTaskId].data;
        if (gLinkErrorOccurred)
        {
            // The refusal ended the link: nothing more arrives.
            FuzzRequire(Same(before, Take()), "a refused record changed a ring, a buffer or an execution bit");
            break;
        }
        {
            FuzzRequire(HeaderSound(player, record), "a hostile record was taken");
            u32 bytes = kHeader + length;
            u16 write = (u16)w[kWritePos];
            FuzzRequire(write >= bytes && write <= BATTLE_LINK_BUFFER_SIZE, "a record was placed outside the ring");
            u32 at = write - bytes;
            FuzzRequire(memcmp(gLinkBattleRecvBuffer + at, record.data(), bytes) == 0,
                        "a record did not land whole");
            for (u32 i = 0; i < BATTLE_LINK_BUFFER_SIZE; i++)
                if (i < at || i >= at + bytes)
                    FuzzRequire(gLinkBattleRecvBuffer[i] == before.recv[i], "a record overwrote other ring bytes");
            FuzzRequire(memcmp(gLinkBattleSendBuffer, before.send.data(), BATTLE_LINK_BUFFER_SIZE) == 0,
                        "a received record reached the send ring");
            record.resize(bytes);
            unread.push_back(record);
        }

        if (clearBusy)
            gBattleControllerExecFlags = 0;
        for (u8 c = 0; c < copies; c++)
        {
            Snapshot prior = Take();
            Task_HandleCopyReceivedLinkBuffersData(sLinkReceiveTaskId);
            Snapshot after = Take();
            if (unread.empty())
            {
                FuzzRequire(after.bufferA == prior.bufferA && after.bufferB == prior.bufferB &&
                                after.execFlags == prior.execFlags,
                            "an empty ring gave a record");
                continue;
            }
            const std::vector<u8> &next = unread.front();
            u8 battler = next[1];
            u16 nextLength = (u16)(next[4] | next[5] << 8);
            size_t copied = nextLength < BATTLE_BUFFER_SLOT_SIZE ? nextLength : BATTLE_BUFFER_SLOT_SIZE;
            bool held = next[0] == 0 && (prior.execFlags & (1u << battler));
            if (held)
            {
                // The reader may have followed the wrap mark to the ring's start.
                FuzzRequire(after.bufferA == prior.bufferA && after.bufferB == prior.bufferB &&
                                after.execFlags == prior.execFlags && after.recv == prior.recv,
                            "a record behind a busy battler was taken");
                continue;
            }
            // Only this record's battler buffer may change, and only by its payload.
            size_t slot = (size_t)battler * BATTLE_BUFFER_SLOT_SIZE;
            std::vector<u8> expectA = prior.bufferA, expectB = prior.bufferB;
            if (next[0] == 0)
                memcpy(expectA.data() + slot, next.data() + kHeader, copied);
            else if (next[0] == 1)
                memcpy(expectB.data() + slot, next.data() + kHeader, copied);
            FuzzRequire(after.bufferA == expectA && after.bufferB == expectB,
                        "a copy changed a buffer other than its battler's, or not to its payload");
            if (next[0] == 2)
                FuzzRequire((after.execFlags & (1u << (battler + 4 * next[kHeader]))) == 0,
                            "a completion left its execution bit");
            unread.pop_front();
        }
    }
    gSuppressLinkErrorMessage = FALSE;
    return 0;
}
