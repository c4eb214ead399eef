// Fuzz target for the wireless blocks, drops and player lists a peer sends:
// the input is a mode byte, rounds of either 70-byte frames a parent
// broadcast (this game a child) or four 14-byte packets the children sent
// (this game the parent of four), then a player list block. A block lands
// only in its sender's row, within 24 chunks of 12 bytes and only while
// that row is receiving; counts, slot masks and indices stay in range; a
// refused list changes no link player, an accepted one ends every name
// inside its field.
#include <cstring>

#include "constants/characters.h"
#include "fuzz_common.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "system/main.h"
#include "vnt/hardware.h"
#include "wlx_quiet_adapter.h"

namespace {

// Handed to wlx_initializeAPI afresh by SetUp for every input; the call must return 0 before any
// round runs.
alignas(8) u8 sApi[WLX_API_BUFFER_SIZE];
const char kMagic[15] = "FuzzListMagic1";

// Fills the lookup tables with computed values. Check reads sAllBlocksReceived as well, so this
// has to run before the first round.
void Tables(void)
{
    for (u32 mask = 0; mask < 16; mask++)
    {
        u8 lowest = 0;
        u8 count = 0;
        // Walks from slot 3 down to slot 0, so the last hit left in lowest is the lowest set bit.
        // Mask 6 gives lowest 1 and count 2; mask 0 leaves both at 0.
        for (u8 i = 4; i-- > 0;)
            if (mask & (1u << i))
            {
                lowest = i;
                count++;
            }
        sPlayerBitsToNewChildIdx[mask] = lowest;
        sPlayerBitsToCount[mask] = count;
    }
    // Indexed by a one-bit slot mask, so only entries 1, 2, 4 and 8 get a slot number; the others
    // stay 0.
    memset(sSlotToLinkPlayerTableId, 0, 9);
    for (u8 s = 0; s < 4; s++)
        sSlotToLinkPlayerTableId[1 << s] = s;
    // Entry n has its n low bits set, one for each chunk of an n-chunk block: 3 gives 7, 24 gives
    // 0xFFFFFF.
    for (u32 n = 0; n < 25; n++)
        sAllBlocksReceived[n] = n == 0 ? 0 : (u32)((1ull << n) - 1);
    memcpy(sASCII_CritterSioInfo, kMagic, sizeof(kMagic));
}

// Globals outlive an input, so they are reset here before a role is set up. Mode bit 0 picks the
// parent, bit 1 says the link players are already received, bits 2 and 3 give the child's slot and
// bit 4 picks the chat activity.
void SetUp(u8 mode)
{
    memset(gPcIo, 0, sizeof(gPcIo));
    REG_IME = 1;
    gWlxAdapter = &wlx_quiet_adapter::kAdapter;
    FuzzRequire(wlx_initializeAPI(sApi, sizeof(sApi), &gIntrTable[1], TRUE) == 0, "the work buffer is refused");
    memset(&lman, 0, sizeof(lman));
    ResetTasks();
    ResetLinkWlxBFLDLayer();
    ResetErrorState();
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    memset(gBlockSendBuffer, 0, sizeof(gBlockSendBuffer));
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
    gReceivedRemoteLinkPlayers = (mode >> 1) & 1;
    gMain.callback2 = nullptr;
    Tables();
    gWlxLinkStatus->sendSlotUNIFlag = 1;
    if (mode & 1)
    {
        wlx_LMAN_initializeManager(wlx_quiet_adapter::IgnoreMessage, MSCCallback_Parent);
        gWlxLinkStatus->parentChild = 1;
        gWlxLinkStatus->connSlotFlag = 0x0F;
        gWlx.parentChild = WLX_ROLE_PARENT;
        gWlx.state = WLXSTATE_RUNNING;
        gWlx.parentSlots = 0x0F;
        lman.acceptSlot_flag = 0x0F;
        SetLinkPlayerIdsFromSlots(0x0F, -1);
        // Set after the ids are assigned, so the count starts at five whatever that call left in
        // it.
        gWlx.playerCount = 5;
    }
    else
    {
        gWlxLinkStatus->parentChild = 0;
        gWlx.parentChild = WLX_ROLE_CHILD;
        gWlx.childSlot = (u8)((mode >> 2) & 3);
        // Player 0 is the parent, so a child's index is its slot plus one: mode 0x0C gives slot 3
        // and player 4.
        gWlx.multiplayerId = (u8)(gWlx.childSlot + 1);
        gWlx.playerCount = 5;
    }
    if (mode & 0x10)
        SetHostWlxGameData(WLX_ACTIVITY_CHAT, 0, FALSE);
    else
        SetHostWlxGameData(0, 0, FALSE);
}

// Compares each row with its state before the round. The count is checked first because it then
// indexes sAllBlocksReceived.
void Check(const u8 (*before)[BLOCK_BUFFER_SIZE], const u8 *wasReceiving)
{
    for (u32 i = 0; i < WLX_PLAYERS; i++)
    {
        const WlxBlockSend *recv = &gWlx.recvBlock[i];
        FuzzRequire(recv->count <= WLX_BLOCK_MAX_CHUNKS, "a block longer than 24 chunks was taken");
        FuzzRequire((recv->receivedFlags & ~sAllBlocksReceived[recv->count]) == 0, "a chunk past its block was taken");
        if (memcmp(before[i], gBlockRecvBuffer[i], BLOCK_BUFFER_SIZE) == 0)
            continue;
        bool cleared = true;
        for (u32 b = 0; b < sizeof(WlxSioInfo); b++)
            if (gBlockRecvBuffer[i][b] != 0)
                cleared = false;
        // The list a chat child takes is cleared from the leader's row.
        if (i == 0 && cleared)
            continue;
        // A block may start or finish within the round, so receiving at either end of it is enough
        // to allow a change.
        FuzzRequire(wasReceiving[i] || recv->receiving != RECV_STATE_READY, "a row changed while no block came");
        // With a count of 2, bytes from 24 onward must equal the snapshot.
        for (u32 b = (u32)recv->count * WLX_BLOCK_CHUNK_SIZE; b < BLOCK_BUFFER_SIZE; b++)
            FuzzRequire(before[i][b] == gBlockRecvBuffer[i][b], "a byte past the block's chunks changed");
    }
    FuzzRequire(gWlx.playerCount <= WLX_PLAYERS, "a player count no link has");
    FuzzRequire((gWlx.disconnectSlots & ~0x0F) == 0, "a slot mask past four slots");
    for (u8 idx : gWlx.linkPlayerIdx)
        FuzzRequire(idx <= 4, "a player index no link has");
}

// The caller guarantees a full chunk behind bytes, as both roles copy a fixed size from it.
void Round(const u8 *bytes, bool parent)
{
    static u8 before[WLX_PLAYERS][BLOCK_BUFFER_SIZE];
    u8 wasReceiving[WLX_PLAYERS];
    memcpy(before, gBlockRecvBuffer, sizeof(before));
    for (u32 i = 0; i < WLX_PLAYERS; i++)
        wasReceiving[i] = gWlx.recvBlock[i].receiving != RECV_STATE_READY;
    if (parent)
    {
        memcpy(gWlx.childRecvBuffer, bytes, sizeof(gWlx.childRecvBuffer));
        gWlx.runParentMain2 = TRUE;
        gWlx.parentFinished = TRUE;
        lman.parentAck_flag = 0x0F;
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        WlxMain2();
    }
    else
    {
        u8 copy[WLX_FRAME_SIZE];
        memcpy(copy, bytes, sizeof(copy));
        WlxRecvQueue_Enqueue(&gWlx.recvQueue, copy);
        gWlx.childSendCount = 1;
        WlxMain1();
        WlxMain2();
    }
    // Tasks run before the check so that their writes to the rows are checked too.
    RunTasks();
    Check(before, wasReceiving);
}

void ListBlock(const u8 *bytes, size_t size)
{
    // A short input leaves the rest of the block zero; bytes past its size are ignored.
    u8 block[sizeof(WlxSioInfo)] = {};
    memcpy(block, bytes, size < sizeof(block) ? size : sizeof(block));
    static LinkPlayer before[LINK_PLAYER_RECORDS];
    memcpy(before, gLinkPlayers, sizeof(before));
    if (!ReceiveWlxLinkPlayers(block))
    {
        FuzzRequire(memcmp(before, gLinkPlayers, sizeof(before)) == 0, "a refused list changed a link player");
        return;
    }
    FuzzRequire(gWlx.playerCount >= 1 && gWlx.playerCount <= WLX_PLAYERS, "a list with a count no link has");
    for (const LinkPlayer &p : gLinkPlayers)
        FuzzRequire(p.name[sizeof(p.name) - 1] == EOS, "a name runs past its field");
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    if (size < 1)
        return 0;
    SetUp(data[0]);
    const u8 *p = data + 1;
    size_t left = size - 1;
    bool parent = data[0] & 1;
    size_t chunk = parent ? 4 * WLX_PACKET_SIZE : WLX_FRAME_SIZE;
    // With 150 bytes left, a child plays two 70-byte rounds and the last 10 go unused. Mode bit
    // 0x20 skips the rounds and gives all the bytes to ListBlock.
    for (int round = 0; round < 48 && left >= chunk && !(data[0] & 0x20); round++)
    {
        Round(p, parent);
        p += chunk;
        left -= chunk;
    }
    if (data[0] & 0x20)
        ListBlock(p, left);
    gWlxAdapter = nullptr;
    return 0;
}
