// The wireless link layer: the state record and its queues, start-up and
// reset, the per-frame exchange of parent and children (one 14-byte packet
// per child, one 70-byte broadcast from the parent), held-key sending,
// error detection and reporting, and the adapter probe.
#include "link/wireless.h"

#include <cstdio>
#include <cstring>

#include "gfx/task.h"
#include "link/libwlx_sio32id.h"
#include "link/link.h"
#include "multiplayer/mystery_gift_menu.h"
#include "overworld/cable_club.h"
#include "overworld/overworld.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "system/random.h"
#include "vnt/hardware.h"

// Runs the link one frame at a time around the single record gWlx. Code that wants to talk fills
// gSendCmd; the parent places all players' commands in gRecvCmds, one row per player, and
// broadcasts them, so a sender also handles its own command when it comes round. WlxMain1 starts
// the parent's send or does the child's whole step, and WlxMain2, which must follow it, collects
// the children's packets and reports errors. A child's adapter callback moves data between the
// adapter and two queues, which WlxMain1 drains and fills. Longer jobs run as gWlx.callback, one
// at a time.
u8 gWirelessCommType;
WlxManager gWlx;

// Indexed by a 4-bit slot mask.
PC_ASSET_DATA(u8, sPlayerBitsToCount, 16);
PC_ASSET_DATA(u8, sPlayerBitsToNewChildIdx, 16);
// Indexed by a one-bit slot mask (1, 2, 4 or 8): room for 9 entries.
PC_ASSET_DATA(u8, sSlotToLinkPlayerTableId, 9);
// One entry per group size 1 to 5.
PC_ASSET_DATA(u8, sAvailSlots, 5);
// Indexed by a chunk count 0 to 24.
PC_ASSET_DATA(u32, sAllBlocksReceived, 25);

// The game data and the user name are held as pointers, so later writes to those two buffers are
// seen through a copy of this template too.
const InitializeParametersTag sWlxReqConfigTemplate = {
    4,      // maxMFrame
    32,     // MC_TimerCount
    0,      // availSlot_flag
    0,      // lboot_flag
    0x0002, // serialNo
    reinterpret_cast<const u8 *>(&gHostWlxGameData),
    gHostWlxUsername,
    1,      // fastSearchParent_flag
    0,      // linkRecovery_enable
    600,    // linkRecovery_period
    300,    // NI_failCounter_limit
};
InitializeParametersTag sWlxReqConfig;

alignas(4) static u8 sWlxAPIBuffer[WLX_API_BUFFER_SIZE];
// Lives outside gWlx, so a reset of the link layer does not restart it; it wraps from 255 to 0.
static u8 sHeldKeyCounter;

#define SERIAL_INTR 1
#define TIMER3_INTR 2
#define LINK_RECOVERY_FRAMES 600
// Compared with > after counting, so the fifth bad packet in a row is the one that raises the
// error.
#define CHILD_RECV_ERROR_LIMIT 4

// --- Small helpers ---

static u16 Word(const u8 *p)
{
    // Built from single bytes, so the buffer needs no alignment and the byte order is fixed: bytes
    // 0x34, 0x12 give 0x1234.
    return (u16)(p[0] | (p[1] << 8));
}

static void PutWord(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

static u8 CountSlots(u8 mask)
{
    u8 n = 0;
    // Each pass clears the lowest set bit: 1011 becomes 1010, then 1000, then 0, which counts
    // three slots.
    for (mask &= 0x0F; mask != 0; mask &= (u8)(mask - 1))
        n++;
    return n;
}

static bool8 AdapterReady(void)
{
    return gWlxLinkStatus != nullptr && gWlxStatic != nullptr;
}

// --- Queues ---

void WlxRecvQueue_Reset(WlxRecvQueue *queue)
{
    // All zeroes is the empty state: equal slot indices, count 0 and full clear. The queue
    // functions never clear full themselves, so an overflowed queue stays unusable until it is
    // reset.
    memset(static_cast<void *>(queue), 0, sizeof(*queue));
}

void WlxSendQueue_Reset(WlxSendQueue *queue)
{
    memset(static_cast<void *>(queue), 0, sizeof(*queue));
}

void WlxBackupQueue_Reset(WlxBackupQueue *queue)
{
    memset(static_cast<void *>(queue), 0, sizeof(*queue));
}

void WlxRecvQueue_Enqueue(WlxRecvQueue *queue, u8 *frame)
{
    // Frames are queued from the adapter callback and taken by the main loop, so interrupts stay
    // off while slot indices and count change together. The old value is put back at the end,
    // which keeps them off for a caller that had already turned them off.
    u16 ime = REG_IME;
    REG_IME = 0;
    // With no room left the new frame is neither stored nor cleared. The full flag stays set, and
    // WlxCheckErrorStatus later turns it into a fatal link error.
    if (queue->count >= WLX_RECV_QUEUE_SLOTS)
    {
        queue->full = TRUE;
    }
    else
    {
        bool8 empty = TRUE;
        // Only the first word of each player's packet is tested: that is the command, and a packet
        // whose command is zero carries nothing. A frame with no command at all takes no slot.
        for (u32 i = 0; i < WLX_PLAYERS; i++)
            if (frame[i * WLX_PACKET_SIZE] != 0 || frame[i * WLX_PACKET_SIZE + 1] != 0)
                empty = FALSE;
        if (!empty)
        {
            memcpy(queue->slots[queue->recvSlot], frame, WLX_FRAME_SIZE);
            queue->recvSlot = (u8)((queue->recvSlot + 1) % WLX_RECV_QUEUE_SLOTS);
            queue->count++;
            // The buffer is the one the adapter receives into; clearing it keeps an old frame from
            // being queued a second time.
            memset(frame, 0, WLX_FRAME_SIZE);
        }
    }
    REG_IME = ime;
}

bool8 WlxRecvQueue_Dequeue(WlxRecvQueue *queue, u8 *out)
{
    u16 ime = REG_IME;
    REG_IME = 0;
    bool8 taken = FALSE;
    if (queue->recvSlot == queue->sendSlot || queue->full)
    {
        // WlxMain1_Child ignores the result and unpacks the buffer regardless, so an empty queue
        // must hand out zeroes, which read as no command for every player.
        memset(out, 0, WLX_FRAME_SIZE);
    }
    else
    {
        memcpy(out, queue->slots[queue->sendSlot], WLX_FRAME_SIZE);
        queue->sendSlot = (u8)((queue->sendSlot + 1) % WLX_RECV_QUEUE_SLOTS);
        queue->count--;
        taken = TRUE;
    }
    REG_IME = ime;
    return taken;
}

void WlxSendQueue_Enqueue(WlxSendQueue *queue, u8 *packet)
{
    u16 ime = REG_IME;
    REG_IME = 0;
    if (queue->count >= WLX_SEND_QUEUE_SLOTS)
    {
        queue->full = TRUE;
    }
    else
    {
        bool8 empty = TRUE;
        // All bytes are tested here, unlike the receive queue, which looks only at the command
        // words.
        for (u32 i = 0; i < WLX_PACKET_SIZE; i++)
            if (packet[i] != 0)
                empty = FALSE;
        if (!empty)
        {
            memcpy(queue->slots[queue->recvSlot], packet, WLX_PACKET_SIZE);
            queue->recvSlot = (u8)((queue->recvSlot + 1) % WLX_SEND_QUEUE_SLOTS);
            queue->count++;
            memset(packet, 0, WLX_PACKET_SIZE);
        }
    }
    REG_IME = ime;
}

bool8 WlxSendQueue_Dequeue(WlxSendQueue *queue, u8 *out)
{
    u16 ime = REG_IME;
    REG_IME = 0;
    bool8 taken = FALSE;
    // When nothing is taken, out keeps what it held. MscCallback_Child relies on this and zeroes
    // the send buffer first.
    if (queue->recvSlot != queue->sendSlot && !queue->full)
    {
        memcpy(out, queue->slots[queue->sendSlot], WLX_PACKET_SIZE);
        queue->sendSlot = (u8)((queue->sendSlot + 1) % WLX_SEND_QUEUE_SLOTS);
        queue->count--;
        taken = TRUE;
    }
    REG_IME = ime;
    return taken;
}

void WlxBackupQueue_Enqueue(WlxBackupQueue *queue, const u8 *packet)
{
    // Byte 1 is the command's high byte, so it is nonzero in a real packet. Such a packet is
    // stored as sent; an empty one instead retires the oldest stored packet, so the queue drains
    // while the child has nothing to say.
    if (packet[1] != 0)
    {
        memcpy(queue->slots[queue->recvSlot], packet, WLX_PACKET_SIZE);
        queue->recvSlot = (u8)((queue->recvSlot + 1) % WLX_BACKUP_QUEUE_SLOTS);
        // In a full ring the write has just replaced the oldest packet, so the read index moves on
        // with the write index. With both at 0, slot 0 is overwritten and both become 1, now the
        // oldest.
        if (queue->count == WLX_BACKUP_QUEUE_SLOTS)
            queue->sendSlot = queue->recvSlot;
        else
            queue->count++;
    }
    else if (queue->count != 0)
    {
        queue->sendSlot = (u8)((queue->sendSlot + 1) % WLX_BACKUP_QUEUE_SLOTS);
        queue->count--;
    }
}

bool8 WlxBackupQueue_Dequeue(WlxBackupQueue *queue, u8 *out)
{
    if (queue->count == 0)
        return FALSE;
    // A null out drops the oldest packet without copying it.
    if (out != nullptr)
        memcpy(out, queue->slots[queue->sendSlot], WLX_PACKET_SIZE);
    queue->sendSlot = (u8)((queue->sendSlot + 1) % WLX_BACKUP_QUEUE_SLOTS);
    queue->count--;
    return TRUE;
}

// --- Start-up and reset ---

void ResetLinkWlxBFLDLayer(void)
{
    // Saved because the memset wipes it. Only the ignore state survives a reset; an error that was
    // recorded or handled is forgotten.
    u8 errorState = gWlx.errorState;
    memset(static_cast<void *>(&gWlx), 0, sizeof(gWlx));
    gWlx.parentChild = WLX_ROLE_NONE;
    gWlx.errorState = errorState == WLX_ERROR_STATE_IGNORE ? WLX_ERROR_STATE_IGNORE : WLX_ERROR_STATE_NONE;
    // 0xFF marks a child from which no packet has been taken yet, so TakeChildPackets accepts
    // whatever number comes first.
    memset(gWlx.childRecvIds, 0xFF, sizeof(gWlx.childRecvIds));
    WlxRecvQueue_Reset(&gWlx.recvQueue);
    WlxSendQueue_Reset(&gWlx.sendQueue);
    WlxBackupQueue_Reset(&gWlx.backupQueue);
    memset(gSendCmd, 0, sizeof(gSendCmd));
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
}

static u16 InitAdapterLibrary(void)
{
    // On failure the code goes straight back to the caller and the link record keeps its old
    // contents.
    u16 result = wlx_initializeAPI(sWlxAPIBuffer, sizeof(sWlxAPIBuffer), &gIntrTable[SERIAL_INTR], TRUE);
    if (result != 0)
        return result;
    // Must come before the reset, which would otherwise carry an old ignore state over into the
    // new session.
    gWlx.errorState = WLX_ERROR_STATE_NONE;
    gLinkType = 0;
    ResetLinkWlxBFLDLayer();
    wlx_setTimerInterrupt(3, &gIntrTable[TIMER3_INTR]);
    return 0;
}

void InitWLX(void)
{
    // The library is given both interrupt table entries to fill, so the present handlers are kept
    // here and put back once the adapter has stopped.
    IntrFunc serial = gIntrTable[SERIAL_INTR];
    IntrFunc timer3 = gIntrTable[TIMER3_INTR];
    InitAdapterLibrary();
    wlx_REQ_stopMode();
    // The stop request has to finish while the library's handlers are still installed; only then
    // are the old ones restored.
    wlx_waitREQComplete();
    u16 ime = REG_IME;
    REG_IME = 0;
    gIntrTable[SERIAL_INTR] = serial;
    gIntrTable[TIMER3_INTR] = timer3;
    // Interrupts are on afterwards even if they were off on entry.
    REG_IME = ime != 0 ? ime : 1;
}

u16 InitWLXAPI(void)
{
    return InitAdapterLibrary();
}

void WlxVSync(void)
{
    wlx_LMAN_syncVBlank();
}

// --- Errors and status ---

u8 WlxGetStatus(void)
{
    return gWlx.status;
}

void WlxSetStatus(u8 status, u16 errorInfo)
{
    gWlx.status = status;
    gWlx.errorInfo = errorInfo;
}

bool8 WlxHasErrored(void)
{
    return gWlx.status == WLX_STATUS_FATAL || gWlx.status == WLX_STATUS_CONN_ERROR;
}

bool8 IsWlxRecoveringFromLinkLoss(void)
{
    return gWlx.linkLossRecoveryState == 1;
}

void WlxSetErrorParams(u16 errorInfo)
{
    // The first error wins: later ones would overwrite its cause. The ignore, processed and
    // disconnecting states also end here, so nothing is recorded during a probe, after the error
    // screen or in a planned close.
    if (gWlx.errorState != WLX_ERROR_STATE_NONE)
        return;
    gWlx.errorParams[0] = lman.param[0];
    gWlx.errorParams[1] = lman.param[1];
    gWlx.errorInfo = errorInfo;
    gWlx.errorState = WLX_ERROR_STATE_OCCURRED;
}

void ResetErrorState(void)
{
    gWlx.errorState = WLX_ERROR_STATE_NONE;
}

void WlxSetIgnoreError(bool8 enable)
{
    // Turning the ignore state off also discards an error that was already recorded.
    gWlx.errorState = enable ? WLX_ERROR_STATE_IGNORE : WLX_ERROR_STATE_NONE;
}

void WlxSetNormalDisconnectMode(void)
{
    gWlx.disconnectMode = WLX_DISCONNECT_NORMAL;
}

void LinkWlx_FatalError(void)
{
    // Nothing is disconnected here. The parent acts on disconnectSlots in its next WlxMain1 step,
    // a child on disconnectMode once it no longer follows the parent's clock. Slots whose link is
    // already lost are included so that they are released too.
    wlx_LMAN_requestChangeVntClockMaster();
    gWlx.disconnectMode = WLX_DISCONNECT_ERROR;
    gWlx.disconnectSlots = AdapterReady() ? (u8)((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) & 0x0F)
                                          : 0;
}

// This only starts the close, so the caller must return without using the refused data.
void WlxRefusePeerFrame(u8 player, const char *what)
{
    fprintf(stderr, "Wireless player %u sent %s; the link is closed.\n", (unsigned)player, what);
    LinkWlx_FatalError();
}

static void WlxCheckErrorStatus(void)
{
    // A recorded error waits until the child has left the parent's clock; until then the link
    // cannot be closed by the child's own requests.
    if (gWlx.errorState == WLX_ERROR_STATE_OCCURRED && lman.childClockSlave_flag == 0)
    {
        // On the gift screen the link error screen's A leads to the title screen.
        if (gMain.callback2 == CB2_MysteryGiftCardscan)
            gWirelessCommType = 2;
        SetMainCallback2(CB2_LinkError);
        gMain.savedCallback = CB2_LinkError;
        // The error code fills the upper half and the low bytes of the two parameters the rest:
        // code 0x7000 with 0x12 and 0x34 gives 0x70001234.
        SetLinkErrorFromWlx(((u32)gWlx.errorInfo << 16) | ((u32)(gWlx.errorParams[0] & 0xFF) << 8) |
                                (gWlx.errorParams[1] & 0xFF),
                            gWlx.sendQueue.count, gWlx.recvQueue.count, gWlx.status == WLX_STATUS_CONN_ERROR);
        // Marks the error as shown, so the following frames do not open the error screen again.
        gWlx.errorState = WLX_ERROR_STATE_PROCESSED;
        CloseLink();
    }
    else if (gWlx.sendQueue.full || gWlx.recvQueue.full)
    {
        if (lman.childClockSlave_flag == 1)
            wlx_LMAN_requestChangeVntClockMaster();
        WlxSetStatus(WLX_STATUS_FATAL, WLX_ERROR_QUEUE_FULL);
        WlxSetErrorParams(WLX_ERROR_QUEUE_FULL);
    }
}

// --- Commands ---

void WlxPrepareSendBuffer(u16 command)
{
    gSendCmd[0] = command;
    // The low byte may carry a chunk number, so only the high byte selects the case. For commands
    // without a case the caller fills the remaining words after this returns.
    switch (command & 0xFF00)
    {
    case WLXCMD_PACKET:
        for (u32 i = 0; i < 6; i++)
            gSendCmd[1 + i] = gWlx.packet[i];
        break;
    case WLXCMD_PLAYER_IDS:
    case WLXCMD_PLAYER_IDS_JOIN:
        // Slots about to be dropped are left out, and the parent adds one: slots 0111 with 0010
        // leaving give 0101, so two children and three players.
        gWlx.playerCount = (u8)(CountSlots(gWlx.parentSlots ^ gWlx.disconnectSlots) + 1);
        gSendCmd[1] = gWlx.playerCount;
        gSendCmd[2] = (u16)(gWlx.linkPlayerIdx[0] | (gWlx.linkPlayerIdx[1] << 8));
        gSendCmd[3] = (u16)(gWlx.linkPlayerIdx[2] | (gWlx.linkPlayerIdx[3] << 8));
        break;
    case WLXCMD_READY_CLOSE:
    case WLXCMD_READY_EXIT_STANDBY:
        // Names the barrier round, so that a late command from an earlier round is not counted in
        // this one.
        gSendCmd[1] = gWlx.resendExitStandbyCount;
        break;
    case WLXCMD_BLOCK_REQUEST:
    {
        bool8 receiving = FALSE;
        for (u32 i = 0; i < WLX_PLAYERS; i++)
            if (gWlx.recvBlock[i].receiving == RECV_STATE_RECEIVING)
                receiving = TRUE;
        if (!receiving)
            gSendCmd[1] = gWlx.blockRequestType;
        break;
    }
    case WLXCMD_HELD_KEYS:
        gSendCmd[1] = gHeldKeyCodeToSend;
        break;
    default:
        break;
    }
}

void Wlx_SendPacket(const void *data)
{
    // A packet is dropped without notice while another command waits to go out or after an error,
    // so the caller must be ready to offer it again.
    if (gSendCmd[0] != 0 || gWlx.status == WLX_STATUS_FATAL || gWlx.status == WLX_STATUS_CONN_ERROR)
        return;
    memcpy(gWlx.packet, data, sizeof(gWlx.packet));
    WlxPrepareSendBuffer(WLXCMD_PACKET);
}

void ClearRecvCommands(void)
{
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
}

// Takes the player ids of a parent's frame; refuses a count or an index no
// link has.
static bool8 TakePlayerIds(u8 player, const u16 *cmd)
{
    // All checks come before the first store, so a refused frame leaves the player count and
    // indices as they were.
    if (cmd[1] < 1 || cmd[1] > WLX_PLAYERS)
    {
        WlxRefusePeerFrame(player, "a bad player count");
        return FALSE;
    }
    u8 idx[4] = {(u8)cmd[2], (u8)(cmd[2] >> 8), (u8)cmd[3], (u8)(cmd[3] >> 8)};
    // Index 0 means that the slot has no player; 1 to 4 are the children.
    for (u8 i = 0; i < 4; i++)
        if (idx[i] > 4)
        {
            WlxRefusePeerFrame(player, "a bad player index");
            return FALSE;
        }
    // childSlot indexes the four-entry table below, so it is checked first. The parent does not
    // use it and is always player 0.
    if (gWlx.parentChild != WLX_ROLE_PARENT && gWlx.childSlot > 3)
    {
        WlxRefusePeerFrame(player, "player ids for a slot no link has");
        return FALSE;
    }
    gWlx.playerCount = (u8)cmd[1];
    if (gWlx.parentChild != WLX_ROLE_PARENT)
    {
        memcpy(gWlx.linkPlayerIdx, idx, sizeof(idx));
        gWlx.multiplayerId = gWlx.linkPlayerIdx[gWlx.childSlot];
    }
    else
    {
        gWlx.multiplayerId = 0;
    }
    return TRUE;
}

static void WlxHandleReceiveCommand(void)
{
    for (u8 i = 0; i < WLX_PLAYERS; i++)
    {
        const u16 *cmd = gRecvCmds[i];
        // A chunk command has its number in the low byte, so only the high byte is compared.
        switch (cmd[0] & 0xFF00)
        {
        case WLXCMD_PLAYER_IDS_JOIN:
            // Once the players are known, a child skips this command and also the rows after it in
            // this frame.
            if (gWlx.parentChild == WLX_ROLE_CHILD && gReceivedRemoteLinkPlayers)
                return;
            [[fallthrough]];
        case WLXCMD_PLAYER_IDS:
            if (AdapterReady() && gWlxLinkStatus->parentChild == 0 && !TakePlayerIds(i, cmd))
                return;
            break;
        case WLXCMD_READY_CLOSE:
            gWlx.readyCloseLink[i] = TRUE;
            break;
        case WLXCMD_READY_EXIT_STANDBY:
            if (cmd[1] == gWlx.resendExitStandbyCount)
                gWlx.readyExitStandby[i] = TRUE;
            break;
        case WLXCMD_HELD_KEYS:
            // A frame has WLX_PLAYERS rows, but the key array is bounded by MAX_LINK_PLAYERS.
            if (i < MAX_LINK_PLAYERS)
                gLinkPartnersHeldKeys[i] = cmd[1];
            break;
        default:
            WlxReceiveBlockCommand(i, cmd);
            break;
        }
        if (gWlx.parentChild == WLX_ROLE_PARENT)
            WlxAdvanceBlockReport(i);
    }
}

// --- Link player indices ---

void SetLinkPlayerIdsFromSlots(s32 base, s32 add)
{
    // With -1 the slots in base are numbered afresh from 1 in slot order: base 1010 gives slot 1
    // index 1 and slot 3 index 2. Slots outside base keep what they had.
    if (add == -1)
    {
        u8 next = 1;
        for (u8 i = 0; i < 4; i++)
            if (base & (1 << i))
                gWlx.linkPlayerIdx[i] = next++;
        return;
    }
    // Slots in base keep their numbers, since the other players already know them by these. The
    // rest are freed before the search for a number.
    for (u8 i = 0; i < 4; i++)
        if (!(base & (1 << i)))
            gWlx.linkPlayerIdx[i] = 0;
    u8 next = 1;
    // Finds the lowest number no slot holds. If slots 0 and 2 hold 1 and 3 and slot 1 joins, it
    // gets 2. When all four are held next ends at 5 and nobody is numbered.
    for (; next <= 4; next++)
    {
        bool8 held = FALSE;
        for (u8 i = 0; i < 4; i++)
            if (gWlx.linkPlayerIdx[i] == next)
                held = TRUE;
        if (!held)
            break;
    }
    for (u8 i = 0; i < 4; i++)
        if ((add & (1 << i)) && !(base & (1 << i)) && next <= 4)
            gWlx.linkPlayerIdx[i] = next++;
}

// --- The parent's frame ---

void WlxReqDisconnectSlot(u8 slots)
{
    slots &= 0x0F;
    u8 active = lman.active;
    lman.active = 1;
    wlx_REQ_disconnect(slots);
    wlx_waitREQComplete();
    lman.active = active;
    // The broadcast is reopened for the slots that remain. The old send slot has to be cleared
    // before the last line replaces its number.
    gWlx.parentSlots &= (u8)~slots;
    wlx_clearSlot(1, gWlx.parentSendSlot);
    wlx_UNI_setSendData(gWlx.parentSlots, gWlx.recvCmds, WLX_FRAME_SIZE);
    gWlx.parentSendSlot = sPlayerBitsToNewChildIdx[gWlx.parentSlots & 0x0F];
}

static bool8 WlxMain1_Parent(void)
{
    // Before the link runs, the parent only collects data and lets the link manager send its own;
    // no player commands move.
    if (gWlx.state < WLXSTATE_RUNNING)
    {
        wlx_REQ_recvData();
        wlx_waitREQComplete();
        wlx_LMAN_REQ_sendData(FALSE);
        return FALSE;
    }
    // Cleared before the send starts, since MSCCallback_Parent sets it when this frame has gone
    // out.
    gWlx.parentFinished = FALSE;
    u8 conn = gWlxLinkStatus->connSlotFlag;
    // Every child of the link must still be connected, and there must be at least one. With slots
    // 0011 and only 0001 connected the frame is skipped, and WlxMain2 has nothing to finish.
    if ((conn & gWlx.parentSlots) != gWlx.parentSlots || (conn & gWlx.parentSlots) == 0)
        return FALSE;
    if (gWlx.parentMain2Failed)
    {
        // Some child missed the last frame, so the same data goes out again. The commands and
        // pending drops wait for a frame that got through.
        wlx_REQ_PARENT_resumeRetransmitAndChange();
    }
    else
    {
        if (gWlx.disconnectSlots != 0)
        {
            WlxReqDisconnectSlot(gWlx.disconnectSlots);
            gWlx.disconnectSlots = 0;
            if (gWlx.disconnectMode == WLX_DISCONNECT_ERROR)
            {
                WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_PARENT_DROPPED);
                WlxSetErrorParams(WLX_ERROR_PARENT_DROPPED);
                return FALSE;
            }
            // A planned drop that leaves no accepted child ends the whole link; otherwise the
            // frame goes on with the rest.
            if (lman.acceptSlot_flag == 0)
            {
                LinkWlx_Shutdown();
                gReceivedRemoteLinkPlayers = FALSE;
                return FALSE;
            }
        }
        for (u32 i = 0; i < WLX_PLAYERS; i++)
            for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
                PutWord(gWlx.recvCmds[i][j], gRecvCmds[i][j]);
        // A child that sends nothing leaves its row unwritten, so without this its last command
        // would be broadcast again.
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        wlx_UNI_readySendData(gWlx.parentSendSlot);
        wlx_LMAN_REQ_sendData(TRUE);
    }
    gWlx.runParentMain2 = TRUE;
    return FALSE;
}

// Takes each accepted child's packet of this frame into its player's row.
static void TakeChildPackets(void)
{
    for (u8 i = 0; i < 4; i++)
    {
        if (!(lman.acceptSlot_flag & (1 << i)))
            continue;
        u8 *packet = gWlx.childRecvBuffer[i];
        if (packet[1] != 0)
        {
            // The top three bits of the first byte hold the child's running packet number, 0 to 7.
            u8 seq = (u8)(packet[0] >> 5);
            // The next number is expected, with 7 followed by 0. A repeated or skipped number is
            // counted as an error and its packet is not taken.
            if (gWlx.childRecvIds[i] == 0xFF || seq == ((gWlx.childRecvIds[i] + 1) & 7))
            {
                gWlx.numChildRecvErrors[i] = 0;
                gWlx.childRecvIds[i] = seq;
                // Takes the packet number off before the words are read, leaving the five bits
                // that hold a chunk number.
                packet[0] &= 0x1F;
                u8 player = gWlx.linkPlayerIdx[i];
                if (player < WLX_PLAYERS)
                    for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
                        gRecvCmds[player][j] = Word(&packet[j * 2]);
                memset(packet, 0, WLX_PACKET_SIZE);
            }
            else if (++gWlx.numChildRecvErrors[i] > CHILD_RECV_ERROR_LIMIT)
            {
                WlxSetErrorParams(WLX_ERROR_CHILD_SEQUENCE);
            }
        }
        wlx_UNI_clearRecvNewDataFlag(i);
    }
}

static bool8 WlxMain2_Parent(void)
{
    if (gWlx.state < WLXSTATE_RUNNING || !gWlx.runParentMain2)
        return FALSE;
    wlx_waitREQComplete();
    // The frame-end callback comes from the adapter's own request
    // processing: the wait lets it run once, and a frame whose callback has
    // still not come counts as not acknowledged.
    if (!gWlx.parentFinished)
    {
        STWI_poll_CommandEnd();
        if (gWlxAdapter != nullptr && gWlxAdapter->poll != nullptr)
            gWlxAdapter->poll();
    }
    if (gWlx.errorState != WLX_ERROR_STATE_NONE && !gWlx.parentFinished)
        return FALSE;
    // Kept before the receive request below, so the result speaks of this frame's send.
    bool8 finished = gWlx.parentFinished;
    wlx_REQ_recvData();
    wlx_waitREQComplete();
    // A single missing acknowledgement fails the frame: slots 0011 with 0001 acknowledged leave
    // 0010. gSendCmd and the children's packets are then untouched and are handled after a
    // successful resend.
    if (!finished || (gWlx.parentSlots & ~lman.parentAck_flag & 0x0F) != 0)
    {
        gWlx.parentMain2Failed = TRUE;
        gWlx.runParentMain2 = FALSE;
    }
    else
    {
        gWlx.parentMain2Failed = FALSE;
        TakeChildPackets();
        // The parent has no packet of its own to receive, so its command goes straight into row 0.
        // Emptying gSendCmd before the callback runs lets the callback prepare the next frame's
        // command.
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
        {
            gRecvCmds[0][j] = gSendCmd[j];
            gSendCmd[j] = 0;
        }
        WlxHandleReceiveCommand();
        CallWlxFunc();
        if (gWlx.nextChildBits != 0 && !gWlx.stopNewConnections)
        {
            wlx_clearSlot(3, gWlx.parentSendSlot);
            for (u8 i = 0; i < 4; i++)
                if (gWlx.nextChildBits & (1 << i))
                {
                    wlx_setRecvBuffer(WLX_TYPE_UNI, i, gWlx.childRecvBuffer[i], WLX_PACKET_SIZE);
                    gWlx.childRecvIds[i] = 0xFF;
                    gWlx.numChildRecvErrors[i] = 0;
                }
            // Must run before parentSlots takes in the new bits: the new slots would otherwise
            // count as numbered already and keep index 0.
            SetLinkPlayerIdsFromSlots(gWlx.parentSlots, gWlx.parentSlots | gWlx.nextChildBits);
            gWlx.incomingChild = gWlx.nextChildBits;
            gWlx.parentSlots |= gWlx.nextChildBits;
            gWlx.nextChildBits = 0;
            wlx_UNI_setSendData(gWlx.parentSlots, gWlx.recvCmds, WLX_FRAME_SIZE);
            gWlx.parentSendSlot = sPlayerBitsToNewChildIdx[gWlx.parentSlots & 0x0F];
            CreateTask(Task_PlayerExchangeUpdate, 0);
        }
    }
    gWlx.runParentMain2 = FALSE;
    if (gWlxLinkStatus->sendSlotUNIFlag == 0)
        return FALSE;
    return gWlx.parentMain2Failed;
}

void MSCCallback_Parent(u16 reqCommandId)
{
    (void)reqCommandId;
    gWlx.parentFinished = TRUE;
}

// --- The child's frame ---

static void ChildBuildSendCmd(const u16 *command, u8 *packet)
{
    // An empty command uses up no packet number, so the parent sees no gap when the child was
    // silent.
    if (command[0] == 0)
    {
        memset(packet, 0, WLX_PACKET_SIZE);
        return;
    }
    u16 words[WLX_PACKET_WORDS];
    memcpy(words, command, sizeof(words));
    // The number goes into bits 5 to 7, above the chunk number: chunk 3 sent as number 2 has the
    // low byte 0x43.
    words[0] |= (u16)(gWlx.childSendCmdId << 5);
    gWlx.childSendCmdId = (u8)((gWlx.childSendCmdId + 1) & 7);
    for (u32 i = 0; i < WLX_PACKET_WORDS; i++)
        PutWord(&packet[i * 2], words[i]);
}

void UpdateBackupQueue(void)
{
    // After a recovered link the stored packets go out again first, one per call, before anything
    // new. Their old numbers go with them.
    if (gWlx.linkRecovered)
    {
        bool8 taken = WlxBackupQueue_Dequeue(&gWlx.backupQueue, gWlx.childSendBuffer);
        // The flag falls with the last stored packet, but that packet still has to go out, so the
        // function returns before the send queue could overwrite it.
        if (gWlx.backupQueue.count == 0)
            gWlx.linkRecovered = FALSE;
        if (taken)
            return;
    }
    if (!gWlx.linkRecovered)
    {
        WlxSendQueue_Dequeue(&gWlx.sendQueue, gWlx.childSendBuffer);
        // Runs even when the send queue gave nothing: the zeroed buffer then retires one stored
        // packet.
        WlxBackupQueue_Enqueue(&gWlx.backupQueue, gWlx.childSendBuffer);
    }
}

void MscCallback_Child(u16 reqCommandId)
{
    (void)reqCommandId;
    memset(gWlx.childSendBuffer, 0, sizeof(gWlx.childSendBuffer));
    wlx_REQ_recvData();
    wlx_waitREQComplete();
    u8 slot = gWlx.childSlot & 3;
    if (AdapterReady() && gWlxSlotStatusUNI[slot]->recv.newDataFlag)
    {
        // Each frame from the parent earns the child one packet of its own, which WlxMain1_Child
        // builds later.
        gWlx.childSendCount++;
        WlxRecvQueue_Enqueue(&gWlx.recvQueue, gWlx.childRecvQueue);
        UpdateBackupQueue();
        wlx_UNI_readySendData(slot);
        wlx_UNI_clearRecvNewDataFlag(slot);
    }
    wlx_LMAN_REQ_sendData(TRUE);
}

static bool8 WlxMain1_Child(void)
{
    u8 frame[WLX_FRAME_SIZE];
    WlxRecvQueue_Dequeue(&gWlx.recvQueue, frame);
    for (u32 i = 0; i < WLX_PLAYERS; i++)
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
            gRecvCmds[i][j] = Word(&frame[i * WLX_PACKET_SIZE + j * 2]);
    WlxHandleReceiveCommand();
    // The actual disconnect for every path that set disconnectMode. It waits until the child is no
    // longer the clock slave.
    if (lman.childClockSlave_flag == 0 && gWlx.disconnectMode != WLX_DISCONNECT_NONE)
    {
        wlx_REQ_disconnect((u8)(gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag));
        wlx_waitREQComplete();
        // A status that already says why the link ended is kept, though the error mode below
        // replaces it.
        if (gWlx.status != WLX_STATUS_FATAL && gWlx.status != WLX_STATUS_JOIN_REFUSED && gWlx.status != WLX_STATUS_LEFT)
            WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CHILD_DROPPED);
        wlx_clearAllSlot();
        gReceivedRemoteLinkPlayers = FALSE;
        gWlx.callback = nullptr;
        if (gWlx.disconnectMode == WLX_DISCONNECT_ERROR)
        {
            WlxSetStatus(WLX_STATUS_CONN_ERROR, WLX_ERROR_CHILD_DROPPED);
            WlxSetErrorParams(WLX_ERROR_CHILD_DROPPED);
        }
        gWlx.disconnectMode = WLX_DISCONNECT_NONE;
        lman.state = lman.next_state = LMAN_STATE_IDLE;
    }
    if (gWlx.childSendCount != 0)
    {
        gWlx.childSendCount--;
        // The callback runs after the received rows were handled and before the packet is built,
        // so its command leaves in this same step.
        CallWlxFunc();
        u8 packet[WLX_PACKET_SIZE];
        ChildBuildSendCmd(gSendCmd, packet);
        WlxSendQueue_Enqueue(&gWlx.sendQueue, packet);
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
            gSendCmd[j] = 0;
    }
    return IsWlxRecvQueueEmpty();
}

// --- The frame steps ---

bool8 WlxMain1(void)
{
    gWlx.parentId = 0;
    wlx_LMAN_manager_entity(Random());
    if (gWlx.isShuttingDown || !AdapterReady())
        return FALSE;
    switch (gWlx.parentChild)
    {
    case WLX_ROLE_PARENT:
        return WlxMain1_Parent();
    case WLX_ROLE_CHILD:
        return WlxMain1_Child();
    case WLX_ROLE_UNION_ROOM:
        if (lman.parent_child == 1)
        {
            wlx_REQ_recvData();
            wlx_waitREQComplete();
            wlx_LMAN_REQ_sendData(FALSE);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

bool8 WlxMain2(void)
{
    if (gWlx.isShuttingDown)
        return FALSE;
    bool8 result = FALSE;
    if (gWlx.parentChild == WLX_ROLE_PARENT && AdapterReady())
        result = WlxMain2_Parent();
    // Runs for every role, so a child's errors are reported here as well.
    WlxCheckErrorStatus();
    return result;
}

// --- Held keys ---

static void SendKeysToWlx(void)
{
    if (gReceivedRemoteLinkPlayers && gHeldKeyCodeToSend != 0 && gLinkTransferringData != 1)
    {
        sHeldKeyCounter++;
        // The counter in the high byte makes each send differ even while the same key is held: key
        // 0x11 with counter 3 is sent as 0x0311. The mask removes the previous counter.
        gHeldKeyCodeToSend = (u16)((gHeldKeyCodeToSend & 0xFF) | (sHeldKeyCounter << 8));
        WlxPrepareSendBuffer(WLXCMD_HELD_KEYS);
    }
}

void StartSendingKeysToWlx(void)
{
    gWlx.callback = SendKeysToWlx;
}

bool8 IsSendingKeysToWlx(void)
{
    return gWlx.callback == SendKeysToWlx;
}

void ClearLinkWlxCallback(void)
{
    gWlx.callback = nullptr;
}

// --- Queries and small setters ---

u8 Wlx_GetMultiplayerId(void)
{
    return gWlx.parentChild == WLX_ROLE_PARENT ? 0 : gWlx.multiplayerId;
}

u8 Wlx_GetLinkPlayerCount(void)
{
    return gWlx.playerCount;
}

u8 Wlx_IsMaster(void)
{
    // Returns the role itself, not a yes or no, so compare it with the WLX_ROLE values.
    return gWlx.parentChild;
}

bool8 IsLinkWlxTaskFinished(void)
{
    return gWlx.callback == nullptr;
}

void CallWlxFunc(void)
{
    if (gWlx.callback != nullptr)
        gWlx.callback();
}

u8 GetWlxSendQueueLength(void)
{
    return gWlx.sendQueue.count;
}

u8 GetWlxRecvQueueLength(void)
{
    return gWlx.recvQueue.count;
}

bool8 IsWlxRecvQueueEmpty(void)
{
    // Despite the name, this looks at the commands unpacked into gRecvCmds and not at the queue's
    // count. It is also false when the adapter is not ready or nothing is being sent.
    if (!AdapterReady() || gWlxLinkStatus->sendSlotUNIFlag == 0)
        return FALSE;
    for (u32 i = 0; i < WLX_PLAYERS; i++)
        for (u32 j = 0; j < WLX_PACKET_WORDS; j++)
            if (gRecvCmds[i][j] != 0)
                return FALSE;
    return TRUE;
}

bool8 Wlx_IsPlayerExchangeActive(void)
{
    return gWlx.playerExchangeActive;
}

u8 Wlx_SetLinkRecovery(bool8 enable)
{
    return wlx_LMAN_setLinkRecovery(enable ? 1 : 0, LINK_RECOVERY_FRAMES);
}

void Wlx_StopPartnerSearch(void)
{
    // Keeps WlxMain2_Parent from taking in children that are already waiting in nextChildBits.
    gWlx.stopNewConnections = TRUE;
    wlx_LMAN_stopManager(FALSE);
}

static void Task_Idle(u8 taskId)
{
    (void)taskId;
}

void CreateTask_WlxIdle(void)
{
    if (!FuncIsActiveTask(Task_Idle))
        gWlx.idleTaskId = CreateTask(Task_Idle, 0);
}

void DestroyTask_WlxIdle(void)
{
    if (FuncIsActiveTask(Task_Idle))
        DestroyTask(gWlx.idleTaskId);
}

// --- The adapter probe ---

u16 IsWirelessAdapterConnected(void)
{
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return FALSE;
    SetWirelessCommType1();
    InitWLXAPI();
    // Has to follow InitWLXAPI, which clears the error state. A missing adapter then raises no
    // link error.
    WlxSetIgnoreError(TRUE);
    if (wlx_LMAN_REQBN_softReset_and_checkID() == WLX_SIO32_IDENTITY)
    {
        wlx_REQ_stopMode();
        wlx_waitREQComplete();
        return TRUE;
    }
    // Only a failed probe undoes the set-up; after a successful one the wireless type, the
    // library's handlers and the ignore state stay in force.
    SetWirelessCommType0_Internal();
    CloseLink();
    RestoreSerialTimer3IntrHandlers();
    return FALSE;
}
