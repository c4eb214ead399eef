// Wireless blocks, barriers and disconnects: a block goes to all players as
// 12-byte chunks (a child's lost chunks are resent), block requests, the
// standby barrier, the close barrier, and dropping players from a running
// link.
#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"

// The packet under construction when a child resends a chunk.
static u16 sResendBlock16[WLX_PACKET_WORDS];
static u8 sResendBlock8[WLX_PACKET_SIZE];
// The size of the block being sent: chunk bytes past it are sent as zero.
static u16 sSendBlockSize;

// Every request names the cable layer's send buffer; only the size differs.
static const u16 sBlockRequestSizes[WLX_BLOCK_REQUESTS] = {200, 200, 100, 220, 40};

#define BATTLE_TYPE_LINK_IN_BATTLE 0x20

static u8 SlotCount(u8 mask)
{
    u8 n = 0;
    for (mask &= 0x0F; mask != 0; mask &= (u8)(mask - 1))
        n++;
    return n;
}

// The chunk mask of a block of `count` chunks (count at most 24).
static u32 AllChunks(u16 count)
{
    // The table ends at 24, so a larger count reads its last entry.
    return sAllBlocksReceived[count <= WLX_BLOCK_MAX_CHUNKS ? count : WLX_BLOCK_MAX_CHUNKS];
}

// --- Sending ---

static void SendNextBlock(void);
static void SendLastBlock(void);

static void HandleBlockSend(void)
{
    // Waits for the previous command to leave, then repeats the header until one of the conditions
    // below moves on to the chunks.
    if (gSendCmd[0] != 0)
        return;
    WlxPrepareSendBuffer(WLXCMD_BLOCK_HEADER);
    gSendCmd[1] = gWlx.sendBlock.count;
    gSendCmd[2] = (u16)(gWlx.sendBlock.owner + 0x80);
    if (gWlx.parentChild == WLX_ROLE_PARENT)
    {
        // Together with the header queued by Wlx_InitBlockSend, the parent sends it four times
        // before the first chunk.
        if (++gWlx.sendBlockInitDelay > 2)
            gWlx.callback = SendNextBlock;
    }
    else
    {
        u8 own = Wlx_GetMultiplayerId();
        // A child moves on only when its own header comes back in the parent's broadcast, which
        // shows that the parent has passed it on.
        if (own < WLX_PLAYERS && (gRecvCmds[own][0] & 0xFF00) == WLXCMD_BLOCK_HEADER)
            gWlx.callback = SendNextBlock;
    }
}

// The 12 payload bytes of chunk n as six words, low byte first.
static void ChunkWords(u16 n, u16 *words)
{
    const u8 *payload = static_cast<const u8 *>(PcPtrAt(gWlx.sendBlock.payload));
    for (u32 i = 0; i < 6; i++)
    {
        u32 at = n * WLX_BLOCK_CHUNK_SIZE + i * 2;
        u8 lo = 0;
        u8 hi = 0;
        // Both bytes of a word must lie inside the block. A 13-byte block has one byte in chunk 1:
        // at is 12, so byte 12 goes out as the low byte and the rest of the chunk is zero.
        if (payload != nullptr && at + 1 < sSendBlockSize)
        {
            lo = payload[at];
            hi = payload[at + 1];
        }
        else if (payload != nullptr && at < sSendBlockSize)
        {
            lo = payload[at];
        }
        words[i] = (u16)(lo | (hi << 8));
    }
}

static void SendNextBlock(void)
{
    WlxBlockSend *send = &gWlx.sendBlock;
    // At most 24 chunks exist, so the number fits the low five bits and leaves the upper three
    // free for a child's packet number.
    gSendCmd[0] = (u16)(WLXCMD_BLOCK_CHUNK + send->next);
    ChunkWords(send->next, &gSendCmd[1]);
    if (++send->next >= send->count)
    {
        // The block counts as sent, but the callback still holds the link, so no other block can
        // start until SendLastBlock is done.
        send->sending = FALSE;
        gWlx.callback = SendLastBlock;
    }
}

// Queues every chunk the parent did not relay back again, straight into the
// child's send queue, numbered like every other packet of the child.
static void HandleSendFailure(u32 received)
{
    WlxBlockSend *send = &gWlx.sendBlock;
    for (u16 i = 0; i < send->count; i++)
    {
        if (received & (1u << i))
            continue;
        sResendBlock16[0] = (u16)(WLXCMD_BLOCK_CHUNK + i);
        ChunkWords(i, &sResendBlock16[1]);
        // These packets bypass ChildBuildSendCmd, so they must draw on the same counter; the
        // parent would otherwise count them as out of order.
        sResendBlock16[0] |= (u16)(gWlx.childSendCmdId << 5);
        gWlx.childSendCmdId = (u8)((gWlx.childSendCmdId + 1) & 7);
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
        {
            sResendBlock8[j * 2] = (u8)sResendBlock16[j];
            sResendBlock8[j * 2 + 1] = (u8)(sResendBlock16[j] >> 8);
        }
        WlxSendQueue_Enqueue(&gWlx.sendQueue, sResendBlock8);
        send->failedFlags |= 1u << i;
    }
}

static void SendLastBlock(void)
{
    // The parent gets no relay to check against, so its block ends here.
    if (gWlx.parentChild == WLX_ROLE_PARENT)
    {
        gWlx.callback = nullptr;
        return;
    }
    WlxBlockSend *send = &gWlx.sendBlock;
    u8 own = Wlx_GetMultiplayerId();
    if (own >= WLX_PLAYERS)
    {
        gWlx.callback = nullptr;
        return;
    }
    u16 last = (u16)(send->count - 1);
    // Until the last chunk comes back, the child keeps sending it again. Its return means that the
    // chunks before it have had their turn, so gaps can be judged.
    if ((gRecvCmds[own][0] & 0xFF00) == WLXCMD_BLOCK_CHUNK && (gRecvCmds[own][0] & 0x1F) == (last & 0x1F))
    {
        // The child receives its own block like everyone else, so its own flags show what the
        // parent relayed. Of three chunks with flags 101, only chunk 1 is queued again, and the
        // callback stays to check once more.
        if (gWlx.recvBlock[own].receivedFlags == AllChunks(send->count))
            gWlx.callback = nullptr;
        else
            HandleSendFailure(gWlx.recvBlock[own].receivedFlags);
        return;
    }
    gSendCmd[0] = (u16)(WLXCMD_BLOCK_CHUNK + last);
    ChunkWords(last, &gSendCmd[1]);
}

bool8 Wlx_InitBlockSend(const void *src, u16 size)
{
    // One block at a time, and not over a waiting command. On FALSE nothing has changed and the
    // caller may try again later.
    if (gWlx.callback != nullptr || gSendCmd[0] != 0 || gWlx.sendBlock.sending)
        return FALSE;
    // Rounds up, so a part chunk counts as a whole one: 200 bytes need 17 chunks and 100 bytes
    // need 9.
    u16 count = (u16)((size + WLX_BLOCK_CHUNK_SIZE - 1) / WLX_BLOCK_CHUNK_SIZE);
    // Receivers keep 24 chunks at most: a longer block could never arrive.
    if (count > WLX_BLOCK_MAX_CHUNKS)
    {
        fprintf(stderr, "A wireless block of %u bytes is longer than a player can receive.\n", (unsigned)size);
        return FALSE;
    }
    WlxBlockSend *send = &gWlx.sendBlock;
    send->sending = TRUE;
    send->owner = Wlx_GetMultiplayerId();
    send->count = count;
    send->next = 0;
    send->failedFlags = 0;
    // A block that fits is copied, so the caller may reuse its memory at once. A longer one is
    // read in place and must stay valid until the last chunk has gone.
    if (size <= BLOCK_BUFFER_SIZE)
    {
        // A block request passes this buffer itself, and memcpy must not be given overlapping
        // memory.
        if (src != gBlockSendBuffer)
            memcpy(gBlockSendBuffer, src, size);
        send->payload = PcAddrOf(gBlockSendBuffer);
    }
    else
    {
        send->payload = PcAddrOf(src);
    }
    sSendBlockSize = size;
    WlxPrepareSendBuffer(WLXCMD_BLOCK_HEADER);
    gSendCmd[1] = count;
    gSendCmd[2] = (u16)(send->owner + 0x80);
    gWlx.sendBlockInitDelay = 0;
    gWlx.callback = HandleBlockSend;
    return TRUE;
}

bool8 Wlx_SendBlockRequest(u8 type)
{
    gWlx.blockRequestType = type;
    WlxPrepareSendBuffer(WLXCMD_BLOCK_REQUEST);
    return TRUE;
}

// --- Receiving ---

u8 Wlx_GetBlockReceivedStatus(void)
{
    u8 status = 0;
    // Both conditions are needed: on the parent a child's block is complete a few frames before
    // blockReceived is set.
    for (u8 i = 0; i < WLX_PLAYERS; i++)
        if (gWlx.recvBlock[i].receiving == RECV_STATE_FINISHED && gWlx.blockReceived[i])
            status |= (u8)(1 << i);
    return status;
}

void Wlx_SetBlockReceivedFlag(u8 player)
{
    if (player >= WLX_PLAYERS)
        return;
    // On the parent a child's block is reported late: this starts the count that
    // WlxAdvanceBlockReport carries on.
    if (gWlx.parentChild == WLX_ROLE_PARENT && player != 0)
        gWlx.numBlocksReceived[player] = 1;
    else
        gWlx.blockReceived[player] = TRUE;
}

void Wlx_ResetBlockReceivedFlag(u8 player)
{
    if (player >= WLX_PLAYERS)
        return;
    gWlx.blockReceived[player] = FALSE;
    // A player's next header is ignored until its row is ready again, so each finished block has
    // to be reset before another can arrive.
    gWlx.recvBlock[player].receiving = RECV_STATE_READY;
}

bool8 AreAllPlayersReadyToReceive(void)
{
    // Checks every row, including those of players who are not in the link, unlike the function
    // below, which stops at the player count.
    for (u32 i = 0; i < WLX_PLAYERS; i++)
        if (gWlx.recvBlock[i].receiving != RECV_STATE_READY)
            return FALSE;
    return TRUE;
}

bool8 AreAllPlayersFinishedReceiving(void)
{
    for (u32 i = 0; i < gWlx.playerCount && i < WLX_PLAYERS; i++)
        if (gWlx.recvBlock[i].receiving != RECV_STATE_FINISHED || !gWlx.blockReceived[i])
            return FALSE;
    return TRUE;
}

static void ReceiveBlockHeader(u8 player, const u16 *cmd)
{
    WlxBlockSend *recv = &gWlx.recvBlock[player];
    // Senders repeat their header, so only the first is taken; a repeat would otherwise wipe the
    // chunks already received.
    if (recv->receiving != RECV_STATE_READY)
        return;
    if (cmd[1] == 0 || cmd[1] > WLX_BLOCK_MAX_CHUNKS)
    {
        WlxRefusePeerFrame(player, "a block longer than 24 chunks");
        return;
    }
    recv->next = 0;
    recv->count = cmd[1];
    recv->owner = (u8)cmd[2];
    recv->receivedFlags = 0;
    recv->receiving = RECV_STATE_RECEIVING;
    gWlx.blockReceived[player] = FALSE;
}

static void ReceiveBlockChunk(u8 player, const u16 *cmd)
{
    WlxBlockSend *recv = &gWlx.recvBlock[player];
    // Chunks before a header, or repeats after the block is complete, are dropped here without an
    // error.
    if (recv->receiving != RECV_STATE_RECEIVING)
        return;
    u16 n = (u16)(cmd[0] & 0xFF);
    if (n >= recv->count)
    {
        WlxRefusePeerFrame(player, "a chunk past its block");
        return;
    }
    recv->next = n;
    // A repeated chunk sets the same bit and writes the same place, so resends do no harm and
    // order does not matter.
    recv->receivedFlags |= 1u << n;
    u8 *dst = gBlockRecvBuffer[player];
    for (u32 i = 0; i < 6; i++)
    {
        u32 at = n * WLX_BLOCK_CHUNK_SIZE + i * 2;
        // Each byte is checked by itself: what lies past the buffer is dropped, but the chunk
        // still counts as received.
        if (at < BLOCK_BUFFER_SIZE)
            dst[at] = (u8)cmd[1 + i];
        if (at + 1 < BLOCK_BUFFER_SIZE)
            dst[at + 1] = (u8)(cmd[1 + i] >> 8);
    }
    if (recv->receivedFlags == AllChunks(recv->count))
    {
        recv->receiving = RECV_STATE_FINISHED;
        Wlx_SetBlockReceivedFlag(player);
        // Row 0 is the parent's, whichever player's block has just been completed.
        if (WlxActivity(&gHostWlxGameData) == WLX_ACTIVITY_CHAT && gReceivedRemoteLinkPlayers &&
            gWlx.parentChild == WLX_ROLE_CHILD)
            ValidateAndReceiveCritterSioInfo(gBlockRecvBuffer[0]);
    }
}

static void ReceiveDropSlots(u8 player, const u16 *cmd)
{
    u8 slots = (u8)(cmd[1] & 0x0F);
    u8 mode = (u8)cmd[2];
    if ((mode != WLX_DISCONNECT_ERROR && mode != WLX_DISCONNECT_NORMAL) || cmd[3] > WLX_PLAYERS)
    {
        WlxRefusePeerFrame(player, "a bad drop of players");
        return;
    }
    if ((cmd[0] & 0xFF00) == WLXCMD_DROP_SLOTS)
    {
        if (gWlx.parentChild == WLX_ROLE_PARENT)
        {
            // The parent does not drop anyone yet. The command first goes to the children in the
            // next broadcast; the relay comes back in the parent's own row a frame later and
            // starts the drop.
            WlxPrepareSendBuffer(WLXCMD_DROP_SLOTS_RELAY);
            gSendCmd[1] = slots;
            gSendCmd[2] = mode;
            gSendCmd[3] = cmd[3];
            return;
        }
        if (!gReceivedRemoteLinkPlayers)
            return;
        // A child named in the mask starts its own disconnect, which WlxMain1_Child carries out.
        // The others only correct their player count and indices.
        if (slots & (1 << (gWlx.childSlot & 3)))
        {
            gReceivedRemoteLinkPlayers = FALSE;
            wlx_LMAN_requestChangeVntClockMaster();
            gWlx.disconnectMode = mode;
        }
        gWlx.playerCount = (u8)cmd[3];
        ClearSelectedLinkPlayerIds(slots);
        return;
    }
    if (gWlx.parentChild != WLX_ROLE_PARENT)
        return;
    // Added to drops already waiting; WlxMain1_Parent takes them all at its next new frame.
    gWlx.disconnectSlots |= slots;
    gWlx.disconnectMode = mode;
    ClearSelectedLinkPlayerIds(slots);
}

void WlxReceiveBlockCommand(u8 player, const u16 *cmd)
{
    switch (cmd[0] & 0xFF00)
    {
    case WLXCMD_BLOCK_HEADER:
        ReceiveBlockHeader(player, cmd);
        break;
    case WLXCMD_BLOCK_CHUNK:
        ReceiveBlockChunk(player, cmd);
        break;
    case WLXCMD_BLOCK_REQUEST:
        // The type indexes the size table, so it is checked first. The request also comes round to
        // the player who made it, so that player sends a block too.
        if (cmd[1] >= WLX_BLOCK_REQUESTS)
            WlxRefusePeerFrame(player, "a block request no game has");
        else
            Wlx_InitBlockSend(gBlockSendBuffer, sBlockRequestSizes[cmd[1]]);
        break;
    case WLXCMD_DROP_SLOTS:
    case WLXCMD_DROP_SLOTS_RELAY:
        ReceiveDropSlots(player, cmd);
        break;
    default:
        break;
    }
}

void WlxAdvanceBlockReport(u8 player)
{
    if (player >= WLX_PLAYERS || gWlx.numBlocksReceived[player] == 0)
        return;
    // WlxHandleReceiveCommand calls this right after the last chunk set the count to 1, so it is 2
    // in that same frame, then 3, then 4, and the block is reported three frames after it arrived.
    if (gWlx.numBlocksReceived[player] == 4)
    {
        gWlx.blockReceived[player] = TRUE;
        gWlx.numBlocksReceived[player] = 0;
    }
    else
    {
        gWlx.numBlocksReceived[player]++;
    }
}

// --- The standby barrier ---

static void SendReadyExitStandbyUntilAllReady(void);

static bool8 CanSendStandbyCommand(void)
{
    // Received frames must all be handled first, so that readiness is not announced ahead of
    // commands still in the queue.
    return GetWlxRecvQueueLength() == 0 && gSendCmd[0] == 0;
}

// The leader's second announcement. The first went out once all children were ready, and only
// after this one does the leader wait for the whole group.
static void LinkLeaderReadyToExitStandby(void)
{
    if (!CanSendStandbyCommand())
        return;
    WlxPrepareSendBuffer(WLXCMD_READY_EXIT_STANDBY);
    gWlx.callback = SendReadyExitStandbyUntilAllReady;
}

static void SendReadyExitStandbyUntilAllReady(void)
{
    // Only children repeat their readiness, in case it was lost, once the timer has passed 60
    // calls of this function.
    if (Wlx_GetMultiplayerId() != 0 && GetWlxRecvQueueLength() == 0 && gWlx.resendExitStandbyTimer > 60)
    {
        WlxPrepareSendBuffer(WLXCMD_READY_EXIT_STANDBY);
        gWlx.resendExitStandbyTimer = 0;
    }
    bool8 all = TRUE;
    for (u32 i = 0; i < gWlx.playerCount && i < WLX_PLAYERS; i++)
        if (!gWlx.readyExitStandby[i])
            all = FALSE;
    if (all)
    {
        memset(gWlx.readyExitStandby, 0, sizeof(gWlx.readyExitStandby));
        // Opens the next round: commands still under way carry the old count and are ignored on
        // arrival. The flags are cleared first for the same reason.
        gWlx.resendExitStandbyCount++;
        gWlx.callback = nullptr;
    }
    gWlx.resendExitStandbyTimer++;
}

static void Wlx_LinkStandby(void)
{
    if (Wlx_GetMultiplayerId() != 0)
    {
        if (CanSendStandbyCommand())
        {
            WlxPrepareSendBuffer(WLXCMD_READY_EXIT_STANDBY);
            gWlx.callback = SendReadyExitStandbyUntilAllReady;
        }
        return;
    }
    // Starts at 1 because the leader has not announced itself yet and would otherwise wait for its
    // own flag.
    for (u32 i = 1; i < gWlx.playerCount && i < WLX_PLAYERS; i++)
        if (!gWlx.readyExitStandby[i])
            return;
    if (CanSendStandbyCommand())
    {
        WlxPrepareSendBuffer(WLXCMD_READY_EXIT_STANDBY);
        gWlx.callback = LinkLeaderReadyToExitStandby;
    }
}

void Wlx_SetLinkStandbyCallback(void)
{
    // The barrier does not start while another job holds the callback, and the caller is not told.
    if (gWlx.callback != nullptr)
        return;
    gWlx.callback = Wlx_LinkStandby;
    gWlx.resendExitStandbyTimer = 0;
}

// --- The close barrier ---

static void WaitAllReadyToCloseLink(void)
{
    u8 ready = 0;
    for (u32 i = 0; i < WLX_PLAYERS; i++)
        if (gWlx.readyCloseLink[i])
            ready++;
    if (ready != gWlx.playerCount)
        return;
    // The mask is 0xFFDF, so this clears bit 5 and everything above bit 15.
    gBattleTypeFlags &= 0xFFFF & ~(u32)BATTLE_TYPE_LINK_IN_BATTLE;
    if (gWlx.parentChild == WLX_ROLE_CHILD)
    {
        // With this state set, WlxSetErrorParams records nothing, so the planned loss of the link
        // is not reported as an error.
        gWlx.errorState = WLX_ERROR_STATE_DISCONNECTING;
        wlx_LMAN_requestChangeVntClockMaster();
        gWlx.disconnectMode = WLX_DISCONNECT_NORMAL;
    }
    else
    {
        // The parent disconnects through two more callback steps, TryDisconnectWlx and then
        // DisconnectWlx.
        gWlx.callback = TryDisconnectWlx;
    }
}

static void SendReadyCloseLink(void)
{
    if (gSendCmd[0] != 0 || gWlx.playerExchangeActive)
        return;
    WlxPrepareSendBuffer(WLXCMD_READY_CLOSE);
    gWlx.callback = WaitAllReadyToCloseLink;
}

void Task_TryReadyCloseLink(u8 taskId)
{
    // There is one callback for all jobs, so the task waits until the running one has finished.
    if (gWlx.callback != nullptr)
        return;
    // The barrier compares the ready flags with the player count, so nobody may join from here on.
    gWlx.stopNewConnections = TRUE;
    gWlx.callback = SendReadyCloseLink;
    DestroyTask(taskId);
}

void Wlx_SetCloseLinkCallback(void)
{
    if (!FuncIsActiveTask(Task_TryReadyCloseLink))
        CreateTask(Task_TryReadyCloseLink, 5);
}

// --- Dropping players ---

void Task_SendDisconnectCommand(u8 taskId)
{
    if (gSendCmd[0] != 0 || gWlx.playerExchangeActive)
        return;
    u8 slots = (u8)(gTasks[taskId].data[0] & 0x0F);
    WlxPrepareSendBuffer(WLXCMD_DROP_SLOTS);
    gSendCmd[1] = slots;
    gSendCmd[2] = (u16)gTasks[taskId].data[1];
    u8 count = SlotCount(slots);
    // The count is lowered before it is sent, so everyone gets the new one: four players less
    // slots 0110 leaves two. It stops at 0 instead of wrapping.
    gWlx.playerCount = (u8)(gWlx.playerCount > count ? gWlx.playerCount - count : 0);
    gSendCmd[3] = gWlx.playerCount;
    DestroyTask(taskId);
}

static u8 DisconnectTask(void)
{
    u8 taskId = FindTaskIdByFunc(Task_SendDisconnectCommand);
    if (taskId == TASK_NONE)
    {
        taskId = CreateTask(Task_SendDisconnectCommand, 5);
        // Callers add slots with OR, so a new task has to start from an empty mask.
        if (taskId != TASK_NONE)
            gTasks[taskId].data[0] = 0;
    }
    return taskId;
}

void SendDisconnectCommand(u8 slots, u8 mode)
{
    u8 taskId = DisconnectTask();
    if (taskId == TASK_NONE)
        return;
    // Requests made before the task could send are merged into one command; the mode of the last
    // one holds for all.
    gTasks[taskId].data[0] |= (s16)(slots & 0x0F);
    gTasks[taskId].data[1] = mode;
}

void Wlx_DisconnectPlayerById(u8 playerIdx)
{
    // Index 0 is the parent, and also marks a slot without a player, so it never names a child to
    // drop.
    if (playerIdx == 0)
        return;
    u8 slots = 0;
    for (u8 i = 0; i < 4; i++)
        if ((gWlx.parentSlots & (1 << i)) && gWlx.linkPlayerIdx[i] == playerIdx)
            slots |= (u8)(1 << i);
    if (slots != 0)
        SendDisconnectCommand(slots, WLX_DISCONNECT_NORMAL);
}

void RequestDisconnectSlotByTrainerNameAndId(const u8 *name, u16 trainerId)
{
    u8 idx = GetPartnerIndexByNameAndTrainerID(name, trainerId);
    if (idx == 0xFF || gWlxLinkStatus == nullptr)
        return;
    u8 slot = gWlxLinkStatus->partner[idx].slot;
    // Drops the slot at once, with no command to the other players. The test keeps the shift
    // within the four slots.
    if (slot < 4)
        WlxReqDisconnectSlot((u8)(1 << slot));
}

void DisconnectNewChild(void)
{
    u8 taskId = DisconnectTask();
    if (taskId != TASK_NONE)
    {
        // Takes every child accepted at this moment, and the error mode makes the parent report a
        // link error after the drop.
        gTasks[taskId].data[0] |= (s16)(lman.acceptSlot_flag & 0x0F);
        gTasks[taskId].data[1] = WLX_DISCONNECT_ERROR;
    }
    // Ends the job after one run when it was started as a callback.
    gWlx.callback = nullptr;
}

void StartDisconnectNewChild(void)
{
    gWlx.callback = DisconnectNewChild;
}

void ClearSelectedLinkPlayerIds(u8 slots)
{
    for (u8 i = 0; i < 4; i++)
        if (slots & (1 << i))
            gWlx.linkPlayerIdx[i] = 0;
}

// --- Shutting down after a close ---

void DisconnectWlx(void)
{
    if (gWlxLinkStatus != nullptr)
    {
        // Slots with a lost link are named too, so that they are released along with the connected
        // ones. The request must finish before the power goes down.
        wlx_REQ_disconnect((u8)((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) & 0x0F));
        wlx_waitREQComplete();
    }
    wlx_clearAllSlot();
    wlx_LMAN_powerDownWLX();
    gReceivedRemoteLinkPlayers = FALSE;
    // From now on both frame steps return early and no longer touch the adapter.
    gWlx.isShuttingDown = TRUE;
    gWlx.callback = nullptr;
}

void TryDisconnectWlx(void)
{
    if (gWlx.parentChild == WLX_ROLE_CHILD)
    {
        wlx_LMAN_requestChangeVntClockMaster();
        // A child only asks to leave; WlxMain1_Child disconnects once the clock has been handed
        // back.
        gWlx.disconnectMode = WLX_DISCONNECT_NORMAL;
        return;
    }
    gWlx.callback = DisconnectWlx;
}
