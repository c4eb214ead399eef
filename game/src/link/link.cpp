// The cable link layer: lock-step command frames between two to four games,
// with block transfers and the barriers on top. The transport that carries the
// frames is in link_transport.cpp, the link players and their exchange in
// link_players.cpp, the status, errors and error screen in link_errors.cpp.
#include "link_internal.h"

// HandleLinkConnection drives one step per call. On the cable it passes gSendCmd to LinkMain1;
// LinkMain2 then clears that buffer, acts on the commands in gRecvCmds and runs gLinkCallback,
// which may fill gSendCmd for the next call. Blocks ride on this: InitBlockSend announces a size,
// LinkCB_BlockSend cuts the data into 14-byte commands, and ReceiveBlockChunk joins them again for
// each player. Several entry points go to the Wlx functions instead, depending on
// gWirelessCommType. LinkMain2 does nothing until OpenLink or InitLink has set sLinkOpen.
Link gLink;
// Holds a single command, its code in word 0 and the data behind it, so a second command built
// before the next LinkMain1 overwrites the first.
u16 gSendCmd[CMD_LENGTH];
u16 gRecvCmds[LINK_PLAYER_RECORDS][CMD_LENGTH];
u32 gLinkStatus;
u8 gShouldAdvanceLinkState;
// Null means that the cable side is idle. IsLinkTaskFinished and SendBlockRequest rely on this, so
// a callback has to clear or replace itself once its work is done.
LinkCallback gLinkCallback;
u16 gLinkType;
u8 gLastSendQueueCount;
u8 gLastRecvQueueCount;
u16 gLinkSavedIme;
u16 gBlockRequestType;
u16 gLinkHeldKeys;
u16 gLinkPartnersHeldKeys[MAX_LINK_PLAYERS];

static bool8 sLinkOpen;
static u8 sBlockSendDelayCounter;
u32 sLinkDebugSeed;
u32 sLinkDebugFlags;

u8 gBlockSendBuffer[BLOCK_BUFFER_SIZE];
u8 gBlockRecvBuffer[BLOCK_RECV_ROWS][BLOCK_BUFFER_SIZE];
u8 gBlockReceivedStatus[MAX_LINK_PLAYERS];
BlockTransfer sBlockSend;
BlockTransfer sBlockRecv[MAX_LINK_PLAYERS];

PC_ASSET_DATA(u8, gLinkMagicText, 16);
PC_ASSET_DATA(u16, gBlockRequestSizes, BLOCK_REQ_COUNT);

LinkPlayer gLinkPlayers[LINK_PLAYER_RECORDS];
LinkPlayer gLocalLinkPlayer;
LinkPlayerBlock gLocalLinkPlayerBlock;
LinkPlayer gSavedLinkPlayers[LINK_PLAYER_RECORDS];
u8 gSavedLinkPlayerCount;
u8 gSavedMultiplayerId;
u8 gReceivedRemoteLinkPlayers;
u8 gRemoteLinkPlayersNotReceived[MAX_LINK_PLAYERS];
u8 sPlayerDataExchangeStatus;
u16 sLinkTimeOutCounter;

u8 gReadyToExitStandby[MAX_LINK_PLAYERS];
u8 gReadyToCloseLink[MAX_LINK_PLAYERS];
u16 gReadyCloseLinkType;
u16 sReadyCloseLinkAttempts;

LinkErrorInfo sLinkErrorBuffer;
bool8 gLinkErrorOccurred;
bool8 gSuppressLinkErrorMessage;

static void LinkCB_BlockSendBegin(void);
static void LinkCB_BlockSend(void);
static void LinkCB_BlockSendEnd(void);
static bool8 InitBlockSend(const void *src, u16 size);

// --- The per-frame step ---

// A peer broke the block protocol: its data cannot be trusted any more.
bool8 sPeerFault;

// Only reports and marks the fault. The link is still open on return, so that the receive code can
// unwind first; LinkMain2 or RefuseLinkPeerData then closes it.
void LinkPeerFault(u8 player, const char *what)
{
    fprintf(stderr, "Link player %u sent %s; the link is closed.\n", (unsigned)player, what);
    sPeerFault = TRUE;
}

static void ReceiveBlockHeader(u8 player, const u16 *cmd)
{
    BlockTransfer &recv = sBlockRecv[player];
    // The size comes from the peer and later bounds every write in ReceiveBlockChunk, so it may
    // not exceed the largest buffer used there. Zero is refused because such a block would have no
    // chunk to finish it.
    if (cmd[1] == 0 || cmd[1] > DECOMPRESSION_BUFFER_SIZE)
    {
        char what[48];
        snprintf(what, sizeof(what), "a block of %u bytes", (unsigned)cmd[1]);
        LinkPeerFault(player, what);
        return;
    }
    // A new header restarts the player's transfer from the beginning, even if an earlier block was
    // still incomplete.
    recv.pos = 0;
    recv.size = cmd[1];
    recv.multiplayerId = (u8)cmd[2];
    recv.active = TRUE;
}

// Checks a peer's player record and stores it. gLinkPlayers is written only after all checks have
// passed, so a refused record leaves the old entry untouched.
static void ReceiveExchangeBlock(u8 player)
{
    const LinkPlayerBlock *block = (const LinkPlayerBlock *)gBlockRecvBuffer[player];
    LinkPlayer record;
    memcpy(&record, &block->linkPlayer, sizeof(record));
    // The terminator must lie inside the array before the name is handed on as a string, or a
    // reader would run past the record.
    if (memchr(record.name, EOS, sizeof(record.name)) == nullptr)
    {
        LinkPeerFault(player, "a name without an end");
        return;
    }
    if (strncmp((const char *)block->magic1, (const char *)gLinkMagicText, sizeof(block->magic1)) != 0 ||
        strncmp((const char *)block->magic2, (const char *)gLinkMagicText, sizeof(block->magic2)) != 0)
    {
        LinkPeerFault(player, "a player record of another game");
        return;
    }
    // Only the low byte decides: a version word of 0x4002 counts as 2. Versions 1 and 2 get their
    // progress fields zeroed, so whatever the peer sent there is not kept.
    u8 version = (u8)record.version;
    if (version == 1 || version == 2)
    {
        record.progressFlags = 0;
        record.neverRead = 0;
        record.progressFlagsCopy = 0;
        ConvertLinkPlayerName(&record);
        record.progressFlagsCopy = 0;
    }
    else
    {
        ConvertLinkPlayerName(&record);
    }
    gLinkPlayers[player] = record;
    HandleReceiveRemoteLinkPlayer(player);
}

static void ReceiveBlockChunk(u8 player, const u16 *cmd)
{
    BlockTransfer &recv = sBlockRecv[player];
    // Data is accepted only between a header and the last byte it announced. Without this test a
    // stray chunk would be written using the size and position of an older block.
    if (!recv.active || recv.pos >= recv.size)
    {
        LinkPeerFault(player, "block data with no block open");
        return;
    }
    // The choice must match the limit in ReceiveBlockHeader: a block of up to BLOCK_BUFFER_SIZE
    // bytes fits the player's own row, and a larger one goes to gDecompressionBuffer, which is not
    // divided by player.
    u8 *dest = recv.size > BLOCK_BUFFER_SIZE ? gDecompressionBuffer : gBlockRecvBuffer[player];
    // Each word carries two bytes, low byte first. The size is tested again before the high byte
    // because an odd size ends in mid-word: with size 15, the second chunk gives one byte and its
    // padding is dropped.
    for (u8 i = 0; i < 7 && recv.pos < recv.size; i++)
    {
        dest[recv.pos++] = (u8)cmd[i + 1];
        if (recv.pos < recv.size)
            dest[recv.pos++] = (u8)(cmd[i + 1] >> 8);
    }
    if (recv.pos >= recv.size)
    {
        recv.active = FALSE;
        // While this player's record is still awaited, a finished block is taken as that record
        // and no received flag is raised here. Otherwise it is game data, and the flag tells the
        // game to fetch it.
        if (gRemoteLinkPlayersNotReceived[player])
        {
            if (recv.size == sizeof(LinkPlayerBlock))
                ReceiveExchangeBlock(player);
            else
                LinkPeerFault(player, "a player record of the wrong size");
        }
        else
        {
            SetBlockReceivedFlag(player);
        }
    }
}

static void ProcessRecvCmds(u8 unused)
{
    (void)unused;
    // The loop stops at the first fault, so the commands of the players after the faulty one are
    // not acted on.
    for (u8 i = 0; i < MAX_LINK_PLAYERS && !sPeerFault; i++)
    {
        const u16 *cmd = gRecvCmds[i];
        // Keys count for one step only: a player whose command carries no keys reads as holding
        // none, not as still holding the last ones.
        gLinkPartnersHeldKeys[i] = 0;
        switch (cmd[0])
        {
        case LINKCMD_SEND_LINK_TYPE:
            // Several players may carry this command in the same step. The first one starts the
            // send, and the others find it active and are ignored.
            if (!sBlockSend.active)
            {
                LocalLinkPlayerToBlock();
                InitBlockSend(gBlockSendBuffer, sizeof(LinkPlayerBlock));
            }
            break;
        case LINKCMD_SEND_HELD_KEYS:
        case LINKCMD_SEND_HELD_KEYS_2:
            gLinkPartnersHeldKeys[i] = cmd[1];
            break;
        case LINKCMD_READY_EXIT_STANDBY:
            gReadyToExitStandby[i] = TRUE;
            break;
        case LINKCMD_READY_CLOSE_LINK:
            gReadyToCloseLink[i] = TRUE;
            break;
        case LINKCMD_INIT_BLOCK:
            ReceiveBlockHeader(i, cmd);
            break;
        case LINKCMD_CONT_BLOCK:
            ReceiveBlockChunk(i, cmd);
            break;
        case LINKCMD_BLENDER_NO_CRITTERBLOCK_SPACE:
            // This replaces whatever callback was running, including one that was sending a block.
            gLinkCallback = LinkCB_BerryBlenderSendHeldKeys;
            sBerryBlenderKeySendAttempts = 0;
            break;
        case LINKCMD_SEND_BLOCK_REQ:
            // The type is the peer's and indexes gBlockRequestSizes, so it is checked before the
            // lookup.
            if (cmd[1] >= BLOCK_REQ_COUNT)
            {
                char what[48];
                snprintf(what, sizeof(what), "a block request of type %u", (unsigned)cmd[1]);
                LinkPeerFault(i, what);
            }
            else if (!sBlockSend.active)
            {
                u16 size = gBlockRequestSizes[cmd[1]];
                // gBlockSendBuffer holds no more than BLOCK_BUFFER_SIZE bytes, so the table's size
                // is capped to it.
                InitBlockSend(gBlockSendBuffer, size <= BLOCK_BUFFER_SIZE ? size : BLOCK_BUFFER_SIZE);
            }
            break;
        }
    }
}

// The single way into a cable error. With the message suppressed, the screen and the saved details
// are skipped, but the error flag is still set and the link still closes, so callers can ask
// HasLinkErrorOccurred.
void EnterLinkError(u32 status)
{
    if (!gSuppressLinkErrorMessage)
    {
        sLinkErrorBuffer.status = status;
        sLinkErrorBuffer.lastRecvQueueCount = gLastRecvQueueCount;
        sLinkErrorBuffer.lastSendQueueCount = gLastSendQueueCount;
        SetMainCallback2(CB2_LinkError);
    }
    gLinkErrorOccurred = TRUE;
    CloseLink();
}

u32 LinkMain2(const u16 *heldKeys)
{
    if (!sLinkOpen)
        return 0;
    // Cleared before the callback runs, so a step in which nothing is built sends an empty command
    // instead of repeating the last one.
    for (u8 i = 0; i < CMD_LENGTH; i++)
        gSendCmd[i] = 0;
    gLinkHeldKeys = *heldKeys;
    if (gLinkStatus & LINK_STAT_CONN_ESTABLISHED)
    {
        sPeerFault = FALSE;
        // Received commands come before the callback, because they may install one: a block
        // started here already has its first LinkCB_BlockSendBegin call in this same step.
        ProcessRecvCmds((u8)((REG_SIOCNT & SIO_ID) >> 4));
        if (sPeerFault)
        {
            sPeerFault = FALSE;
            EnterLinkError(gLinkStatus);
            return gLinkStatus;
        }
        if (gLinkCallback != nullptr)
            gLinkCallback();
        // The callback may have closed the link itself, so sLinkOpen is tested again to keep an
        // intended close from ending in the error screen.
        if (sLinkOpen && (gLinkStatus & LINK_STAT_ERRORS))
        {
            PcNetLogLinkError(gLinkStatus, gLink.state, gLink.sendQueue.count, gLink.recvQueue.count, gLink.lag,
                              gLink.queueFull);
            EnterLinkError(gLinkStatus);
        }
    }
    return gLinkStatus;
}

bool8 HandleLinkConnection(void)
{
    if (gWirelessCommType == 0)
    {
        // LinkMain1 must run first: LinkMain2 wipes gSendCmd and reads the gRecvCmds that this
        // call was given to fill.
        gLinkStatus = LinkMain1(&gShouldAdvanceLinkState, gSendCmd, gRecvCmds);
        LinkMain2(&gMain.heldKeys);
        return (gLinkStatus & LINK_STAT_RECEIVED_NOTHING) && IsSendingKeysOverCable();
    }
    // Both results are stored before the test, since calling the functions inside the condition
    // would let a failure of the first skip the second.
    bool8 main1Failed = WlxMain1();
    bool8 main2Failed = WlxMain2();
    if (IsSendingKeysOverCable() && (main1Failed || IsWlxRecvQueueEmpty() || main2Failed))
        return TRUE;
    return FALSE;
}

// Fills gSendCmd from the current globals, so those must be set beforehand. An unknown command
// leaves the buffer as it was. LinkMain2 clears the buffer at the start of its work, so a command
// has to be built after that point to go out.
void BuildSendCmd(u16 command)
{
    switch (command)
    {
    case LINKCMD_SEND_LINK_TYPE:
        gSendCmd[0] = command;
        gSendCmd[1] = gLinkType;
        break;
    case LINKCMD_READY_EXIT_STANDBY:
    case LINKCMD_0x5555:
    case LINKCMD_0x5566:
    case LINKCMD_BLENDER_NO_CRITTERBLOCK_SPACE:
        gSendCmd[0] = command;
        break;
    case LINKCMD_SEND_HELD_KEYS:
        gSendCmd[0] = command;
        gSendCmd[1] = gMain.heldKeys;
        break;
    case LINKCMD_READY_CLOSE_LINK:
        gSendCmd[0] = command;
        gSendCmd[1] = gReadyCloseLinkType;
        break;
    case LINKCMD_0x6666:
        gSendCmd[0] = command;
        gSendCmd[1] = 0;
        break;
    case LINKCMD_0x7777:
        gSendCmd[0] = command;
        for (u8 i = 1; i <= 5; i++)
            gSendCmd[i] = 0xEE;
        break;
    case LINKCMD_SEND_ITEM:
        gSendCmd[0] = command;
        gSendCmd[1] = gSpecialVar_ItemId;
        break;
    case LINKCMD_INIT_BLOCK:
        gSendCmd[0] = command;
        gSendCmd[1] = sBlockSend.size;
        // The id travels with 0x80 added, so player 1 is sent as 0x81, and ReceiveBlockHeader
        // stores the byte in that form.
        gSendCmd[2] = (u16)(sBlockSend.multiplayerId + 0x80);
        break;
    case LINKCMD_SEND_BLOCK_REQ:
        gSendCmd[0] = command;
        gSendCmd[1] = gBlockRequestType;
        break;
    case LINKCMD_SEND_HELD_KEYS_2:
        // With no keys held, or during a transfer, nothing is written, and the buffer keeps what
        // it already has.
        if (gLinkHeldKeys != 0 && !gLinkTransferringData)
        {
            gSendCmd[0] = command;
            gSendCmd[1] = gLinkHeldKeys;
        }
        break;
    }
}

// --- Opening and closing ---

static void ClearLinkPlayerFlags(void)
{
    // A block half received on an earlier link never continues on this one.
    memset(sBlockRecv, 0, sizeof(sBlockRecv));
    gReceivedRemoteLinkPlayers = FALSE;
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        gRemoteLinkPlayersNotReceived[i] = TRUE;
        gReadyToCloseLink[i] = FALSE;
        gReadyToExitStandby[i] = FALSE;
    }
}

// Starts a link from a blank state. The cable branch resets the queues, block state and error
// flags and leaves the player exchange to gLinkCallback; the player flags are reset for both
// transports.
void OpenLink(void)
{
    if (gWirelessCommType == 0)
    {
        EnableSerial();
        ResetSerialRegisters();
        memset(&gLink, 0, sizeof(gLink));
        sLinkOpen = TRUE;
        for (u8 i = 0; i < CMD_LENGTH; i++)
            gSendCmd[i] = EMPTY_SLOT;
        EnableSerial();
        gLinkVSyncDisabled = FALSE;
        gLinkCallback = LinkCB_RequestPlayerDataExchange;
        sRelaySilentFrames = 0;
        sLinkPartnerHeard = FALSE;
        gLinkErrorOccurred = FALSE;
        gSuppressLinkErrorMessage = FALSE;
        ResetBlockReceivedFlags();
        ResetBlockSend();
        gReadyCloseLinkType = 0;
        CreateTask(Task_TriggerHandshake, 2);
    }
    else
    {
        InitWLX();
    }
    ClearLinkPlayerFlags();
}

// The exchange status and the timeout counter must start fresh, or values left by an earlier link
// would count against this one.
void OpenLinkTimed(void)
{
    sPlayerDataExchangeStatus = EXCHANGE_NOT_STARTED;
    sLinkTimeOutCounter = 0;
    OpenLink();
}

// Clearing gReceivedRemoteLinkPlayers also lets the SetWirelessCommType functions take effect
// again. gWirelessCommType itself is not changed here, and the error screen still reads it
// afterwards.
void CloseLink(void)
{
    PcNetLinkSetOpen(0);
    sRelaySilentFrames = 0;
    sLinkPartnerHeard = FALSE;
    gReceivedRemoteLinkPlayers = FALSE;
    if (gWirelessCommType)
        LinkWlx_Shutdown();
    sLinkOpen = FALSE;
    DisableSerial();
}

// Unlike OpenLink, this leaves gLink, the block state, the player flags and the callback as they
// are.
void InitLink(void)
{
    sLinkOpen = TRUE;
    for (u8 i = 0; i < CMD_LENGTH; i++)
        gSendCmd[i] = EMPTY_SLOT;
    EnableSerial();
}

void Task_TriggerHandshake(u8 taskId)
{
    // Waits until the fifth run of the task before letting the link state advance, then removes
    // itself.
    if (++gTasks[taskId].data[0] == 5)
    {
        gShouldAdvanceLinkState = 1;
        DestroyTask(taskId);
    }
}

void CheckShouldAdvanceLinkState(void)
{
    // The count is compared in place, without shifting it down: one player equals the right side
    // and fails, two or more pass. Only the master advances the state this way.
    if ((gLinkStatus & LINK_STAT_MASTER) && (gLinkStatus & LINK_STAT_PLAYER_COUNT) > (1 << LINK_STAT_PLAYER_COUNT_SHIFT))
        gShouldAdvanceLinkState = 1;
}

void SetWirelessCommType1(void)
{
    // The transport is not switched once the players' records are in; the request is then dropped
    // without notice.
    if (!gReceivedRemoteLinkPlayers)
        gWirelessCommType = 1;
}

void SetWirelessCommType0_Internal(void)
{
    if (!gReceivedRemoteLinkPlayers)
        gWirelessCommType = 0;
}

void SetWirelessCommType0(void)
{
    SetWirelessCommType0_Internal();
}

// --- Blocks ---

void ResetBlockSend(void)
{
    sBlockSend.active = FALSE;
    sBlockSend.pos = 0;
    sBlockSend.size = 0;
    sBlockSend.src = nullptr;
}

// Starts a block, or returns FALSE while another is active. A block larger than BLOCK_BUFFER_SIZE
// is not copied, so its source must stay valid and unchanged until the last chunk is built; a
// smaller one may be released at once.
static bool8 InitBlockSend(const void *src, u16 size)
{
    if (sBlockSend.active)
        return FALSE;
    sBlockSend.multiplayerId = GetMultiplayerId();
    sBlockSend.active = TRUE;
    sBlockSend.size = size;
    sBlockSend.pos = 0;
    if (size > BLOCK_BUFFER_SIZE)
    {
        sBlockSend.src = (const u8 *)src;
    }
    else
    {
        // Callers inside this layer pass gBlockSendBuffer itself, and memcpy must not be given
        // overlapping memory.
        if (src != gBlockSendBuffer)
            memcpy(gBlockSendBuffer, src, size);
        sBlockSend.src = gBlockSendBuffer;
    }
    // The header is built from sBlockSend, so size and id have to be set before this call.
    BuildSendCmd(LINKCMD_INIT_BLOCK);
    gLinkCallback = LinkCB_BlockSendBegin;
    sBlockSendDelayCounter = 0;
    return TRUE;
}

static void LinkCB_BlockSendBegin(void)
{
    // The third call installs LinkCB_BlockSend, and the first data goes out on the call after it.
    // This leaves a gap between the header and the data.
    if (++sBlockSendDelayCounter > 2)
        gLinkCallback = LinkCB_BlockSend;
}

static void LinkCB_BlockSend(void)
{
    // The chunk starts zeroed, so a short last one is padded. For size 20 the first call sends 14
    // bytes, the second copies the remaining 6 with 8 zeros behind them; pos becomes 28, which
    // ends the block.
    u8 chunk[14] = {};
    u16 left = (u16)(sBlockSend.size - sBlockSend.pos);
    memcpy(chunk, sBlockSend.src + sBlockSend.pos, left < sizeof(chunk) ? left : sizeof(chunk));
    gSendCmd[0] = LINKCMD_CONT_BLOCK;
    for (u8 i = 0; i < 7; i++)
        gSendCmd[i + 1] = (u16)(chunk[2 * i] | chunk[2 * i + 1] << 8);
    sBlockSend.pos += 14;
    if (sBlockSend.pos >= sBlockSend.size)
    {
        sBlockSend.active = FALSE;
        gLinkCallback = LinkCB_BlockSendEnd;
    }
}

static void LinkCB_BlockSendEnd(void)
{
    // This takes one more step after the last chunk was built, so IsLinkTaskFinished does not
    // report the end while that chunk is still waiting in gSendCmd.
    gLinkCallback = nullptr;
}

bool8 SendBlock(u8 unused, const void *src, u16 size)
{
    (void)unused;   // the cable sends every block to every player
    if (gWirelessCommType == 1)
        return Wlx_InitBlockSend(src, size);
    return InitBlockSend(src, size);
}

bool8 SendBlockRequest(u8 type)
{
    if (gWirelessCommType == 1)
        return Wlx_SendBlockRequest(type);
    // A running callback may write gSendCmd itself, so a request is accepted only when the link is
    // idle. The caller has to try again on FALSE.
    if (gLinkCallback != nullptr)
        return FALSE;
    gBlockRequestType = type;
    BuildSendCmd(LINKCMD_SEND_BLOCK_REQ);
    return TRUE;
}

u8 GetBlockReceivedStatus(void)
{
    if (gWirelessCommType == 1)
        return Wlx_GetBlockReceivedStatus();
    // Bit n stands for player n: blocks from players 0 and 2 give 1 + 4 = 5.
    return (u8)((gBlockReceivedStatus[3] << 3) | (gBlockReceivedStatus[2] << 2) | (gBlockReceivedStatus[1] << 1) |
                gBlockReceivedStatus[0]);
}

void SetBlockReceivedFlag(u8 player)
{
    if (gWirelessCommType == 1)
        Wlx_SetBlockReceivedFlag(player);
    else if (player < MAX_LINK_PLAYERS)
        gBlockReceivedStatus[player] = TRUE;
}

void ResetBlockReceivedFlags(void)
{
    if (gWirelessCommType == 1)
    {
        for (u8 i = 0; i < 5; i++)
            Wlx_ResetBlockReceivedFlag(i);
        return;
    }
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        gBlockReceivedStatus[i] = FALSE;
}

void ResetBlockReceivedFlag(u8 player)
{
    if (gWirelessCommType == 1)
        Wlx_ResetBlockReceivedFlag(player);
    else if (player < MAX_LINK_PLAYERS && gBlockReceivedStatus[player])
        gBlockReceivedStatus[player] = FALSE;
}

bool8 IsLinkTaskFinished(void)
{
    if (gWirelessCommType == 1)
        return IsLinkWlxTaskFinished();
    return gLinkCallback == nullptr;
}
