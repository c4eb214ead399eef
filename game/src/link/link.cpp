// The cable link layer: lock-step command frames between two to four games,
// carried by the link relay (or, on a handheld, by the multi-player serial
// port), with block transfers, the link player exchange and the barriers on
// top. Its status, errors and error screen are in link_errors.cpp.
#include "link_internal.h"

#define REG_SIODATA8 PC_REG16(REG_OFFSET_SIOCNT + 2)
#define REG_SIOMLT_SEND PC_REG16(REG_OFFSET_SIOCNT + 2)
#define REG_SIOMULTI(n) PC_REG16(0x120 + 2 * (n))
#define REG_TM3CNT_L PC_REG16(REG_OFFSET_TM3CNT_L)
#define REG_TM3CNT_H PC_REG16(REG_OFFSET_TM3CNT_H)
#define REG_RCNT PC_REG16(REG_OFFSET_RCNT)

// Multi-player control register bits.
#define SIO_MULTI_MODE 0x2000
#define SIO_115200_BPS 0x0003
#define SIO_ERROR 0x0040
#define SIO_START 0x0080
#define SIO_INTR_ENABLE 0x4000

#define TIMER_1CLK 0x00
#define TIMER_64CLK 0x01
#define TIMER_INTR_ENABLE 0x40
#define TIMER_ENABLE 0x80
#define TIMER3_RELOAD 0xFF3B

#define EMPTY_SLOT 0xEFFF
// The language code this game puts in its link record.
#define LINK_GAME_LANGUAGE 2

Link gLink;
u16 gSendCmd[CMD_LENGTH];
u16 gRecvCmds[LINK_PLAYER_RECORDS][CMD_LENGTH];
u32 gLinkStatus;
u8 gShouldAdvanceLinkState;
LinkCallback gLinkCallback;
u16 gLinkType;
u8 gLastSendQueueCount;
u8 gLastRecvQueueCount;
u16 gLinkSavedIme;
u16 gBlockRequestType;
u16 gLinkHeldKeys;
u16 gLinkPartnersHeldKeys[MAX_LINK_PLAYERS];

static bool8 sLinkOpen;
static u8 sNumVBlanksWithoutSerialIntr;
static bool8 sSendBufferEmpty;
static u16 sSendNonzeroCheck;
static u16 sRecvNonzeroCheck;
static u8 sChecksumAvailable;
static u8 sHandshakePlayerCount;
static u16 sBerryBlenderKeySendAttempts;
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
static u8 sPlayerDataExchangeStatus;
static u16 sTimeOutCounter;

u8 gReadyToExitStandby[MAX_LINK_PLAYERS];
u8 gReadyToCloseLink[MAX_LINK_PLAYERS];
u16 gReadyCloseLinkType;
u16 sReadyCloseLinkAttempts;

LinkErrorInfo sLinkErrorBuffer;
bool8 gLinkErrorOccurred;
bool8 gSuppressLinkErrorMessage;

static void LinkCB_RequestPlayerDataExchange(void);
static void LinkCB_BlockSendBegin(void);
static void LinkCB_BlockSend(void);
static void LinkCB_BlockSendEnd(void);
static void LinkCB_SendHeldKeys(void);
static void LinkCB_BerryBlenderSendHeldKeys(void);
static void LinkCB_Standby(void);
static void LinkCB_StandbyForAll(void);
static void LinkCB_ReadyCloseLink(void);
static void LinkCB_WaitCloseLink(void);
static bool8 InitBlockSend(const void *src, u16 size);

// --- Queues ---

static void EnqueueSendCmd(u16 *sendCmd)
{
    gLinkSavedIme = REG_IME;
    REG_IME = 0;
    if (gLink.sendQueue.count < QUEUE_CAPACITY)
    {
        u8 slot = (u8)((gLink.sendQueue.pos + gLink.sendQueue.count) % QUEUE_CAPACITY);
        u16 nonzero = 0;
        for (u8 i = 0; i < CMD_LENGTH; i++)
        {
            nonzero |= sendCmd[i];
            gLink.sendQueue.data[i][slot] = sendCmd[i];
            sendCmd[i] = 0;
        }
        if (nonzero != 0)
            gLink.sendQueue.count++;
    }
    else
    {
        gLink.queueFull = QUEUE_FULL_SEND;
    }
    gLastSendQueueCount = gLink.sendQueue.count;
    REG_IME = gLinkSavedIme;
}

static void DequeueRecvCmds(u16 (*recvCmds)[CMD_LENGTH])
{
    gLinkSavedIme = REG_IME;
    REG_IME = 0;
    u8 players = gLink.playerCount <= MAX_LINK_PLAYERS ? gLink.playerCount : MAX_LINK_PLAYERS;
    if (gLink.recvQueue.count == 0)
    {
        for (u8 p = 0; p < players; p++)
            for (u8 i = 0; i < CMD_LENGTH; i++)
                recvCmds[p][i] = 0;
        gLink.receivedNothing = TRUE;
    }
    else
    {
        for (u8 p = 0; p < players; p++)
            for (u8 i = 0; i < CMD_LENGTH; i++)
                recvCmds[p][i] = gLink.recvQueue.data[p][i][gLink.recvQueue.pos];
        gLink.recvQueue.count--;
        gLink.recvQueue.pos = (u8)((gLink.recvQueue.pos + 1) % QUEUE_CAPACITY);
        gLink.receivedNothing = FALSE;
    }
    // Rows past the player count are cleared too: the commands are processed for
    // every row, and a row an earlier link of more players left would be handled
    // again on every frame.
    for (u8 p = players; p < MAX_LINK_PLAYERS; p++)
        for (u8 i = 0; i < CMD_LENGTH; i++)
            recvCmds[p][i] = 0;
    REG_IME = gLinkSavedIme;
}

// --- The relay transport ---

// The emulated control register as a connected multi-player port shows it.
static void SetRelayControlRegister(void)
{
    u16 cnt = SIO_MULTI_MODE | SIO_MULTI_SD | (u16)((gLink.localId & 3) << 4);
    if (gLink.localId != 0)
        cnt |= SIO_MULTI_SI;
    REG_SIOCNT = cnt;
}

// Frames of the established relayed link since a partner was last heard.
static u16 sRelaySilentFrames;
// A bundle this frame carried a command (a keep-alive included) of a partner.
static bool8 sPartnerHeard;

// Moves the bundles that have arrived into the receive queue, while it has
// room. Keep-alive commands are taken out; a bundle that held nothing else
// is not queued, so the game sees the frame as one with nothing received.
static void PullBundles(void)
{
    u8 bundle[kPcNetBundleSize];
    while (gLink.recvQueue.count < QUEUE_CAPACITY && PcNetLinkRecv(bundle))
    {
        u16 cmds[MAX_LINK_PLAYERS][CMD_LENGTH];
        bool8 keepAlive = FALSE;
        u16 any = 0;
        for (u8 p = 0; p < gLink.playerCount && p < MAX_LINK_PLAYERS; p++)
        {
            u16 row = 0;
            for (u8 i = 0; i < CMD_LENGTH; i++)
            {
                cmds[p][i] = (u16)(bundle[16 * p + 2 * i] | bundle[16 * p + 2 * i + 1] << 8);
                row |= cmds[p][i];
            }
            if (row != 0 && p != gLink.localId)
                sPartnerHeard = TRUE;
            if (cmds[p][0] == LINKCMD_RELAY_KEEP_ALIVE)
            {
                memset(cmds[p], 0, sizeof(cmds[p]));
                keepAlive = TRUE;
                row = 0;
            }
            any |= row;
        }
        if (keepAlive && any == 0)
            continue;
        u8 slot = (u8)((gLink.recvQueue.pos + gLink.recvQueue.count) % QUEUE_CAPACITY);
        for (u8 p = 0; p < gLink.playerCount && p < MAX_LINK_PLAYERS; p++)
            for (u8 i = 0; i < CMD_LENGTH; i++)
                gLink.recvQueue.data[p][i][slot] = cmds[p][i];
        gLink.recvQueue.count++;
    }
}

// An established relayed link that hears no partner for LINK_SILENCE_FRAMES
// frames ends as a lost cable does. Frames are counted, not time, so paced
// and headless runs agree; a partner that only idles still sends its
// keep-alive every frame.
static void CountRelaySilence(void)
{
    if (gLink.state != LINK_STATE_CONN_ESTABLISHED || sPartnerHeard)
        sRelaySilentFrames = 0;
    else if (sRelaySilentFrames < LINK_SILENCE_FRAMES && ++sRelaySilentFrames == LINK_SILENCE_FRAMES)
    {
        fprintf(stderr, "No link partner was heard for %d frames; the link is lost.\n", LINK_SILENCE_FRAMES);
        gLink.hardwareError = TRUE;
    }
    sPartnerHeard = FALSE;
}

static void NetLinkFrame(u16 *sendCmd, u16 (*recvCmds)[CMD_LENGTH])
{
    if (gLink.state != LINK_STATE_CONN_ESTABLISHED)
    {
        int players = PcNetLinkPlayers();
        int id = PcNetLinkId();
        gLink.playerCount = (u8)(players >= 0 && players <= MAX_LINK_PLAYERS ? players : 0);
        gLink.localId = (u8)(id >= 0 && id < MAX_LINK_PLAYERS ? id : 0);
        gLink.state = LINK_STATE_CONN_ESTABLISHED;
        gLink.isMaster = gLink.localId == 0 ? 8 : 0;
    }
    SetRelayControlRegister();
    EnqueueSendCmd(sendCmd);
    u16 block[CMD_LENGTH] = {LINKCMD_RELAY_KEEP_ALIVE};
    if (gLink.sendQueue.count != 0)
    {
        for (u8 i = 0; i < CMD_LENGTH; i++)
            block[i] = gLink.sendQueue.data[i][gLink.sendQueue.pos];
        gLink.sendQueue.pos = (u8)((gLink.sendQueue.pos + 1) % QUEUE_CAPACITY);
        gLink.sendQueue.count--;
    }
    PcNetLinkSend(block);
    PullBundles();
    DequeueRecvCmds(recvCmds);
}

// A broken session: bundles that already arrived are still played out, one
// a frame, so that every game given the same bundles decides alike; the
// error comes once none is left.
static bool8 DrainBrokenSession(u16 (*recvCmds)[CMD_LENGTH])
{
    PullBundles();
    if (gLink.recvQueue.count == 0)
        return FALSE;
    DequeueRecvCmds(recvCmds);
    return TRUE;
}

// --- The serial port ---

static void ResetSerialRegisters(void)
{
    REG_IE &= ~(INTR_FLAG_SERIAL | INTR_FLAG_TIMER3);
    REG_SIOCNT = SIO_MULTI_MODE;
    REG_TM3CNT_H = 0;
    REG_IF = INTR_FLAG_SERIAL | INTR_FLAG_TIMER3;
    REG_SIOMLT_SEND = 0;
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        REG_SIOMULTI(i) = 0;
}

void EnableSerial(void)
{
    REG_IE &= ~(INTR_FLAG_SERIAL | INTR_FLAG_TIMER3);
    REG_RCNT = 0;
    REG_SIOCNT = SIO_MULTI_MODE;
    REG_SIOCNT |= SIO_INTR_ENABLE | SIO_115200_BPS;
    REG_IE |= INTR_FLAG_SERIAL;
    REG_SIOMLT_SEND = 0;
    memset(&gLink, 0, sizeof(gLink));
    sNumVBlanksWithoutSerialIntr = 0;
    sSendNonzeroCheck = 0;
    sRecvNonzeroCheck = 0;
    sChecksumAvailable = 0;
    sHandshakePlayerCount = 0;
    gLastSendQueueCount = 0;
    gLastRecvQueueCount = 0;
}

void DisableSerial(void)
{
    ResetSerialRegisters();
    memset(&gLink, 0, sizeof(gLink));
}

void ResetSerial(void)
{
    EnableSerial();
    DisableSerial();
}

static void StartTransfer(void)
{
    REG_SIOCNT |= SIO_START;
}

static void StopTimer(void)
{
    if (gLink.isMaster)
    {
        REG_TM3CNT_H &= ~TIMER_ENABLE;
        REG_TM3CNT_L = TIMER3_RELOAD;
    }
}

static void InitTimer(void)
{
    if (gLink.isMaster)
    {
        REG_TM3CNT_L = TIMER3_RELOAD;
        REG_TM3CNT_H = TIMER_64CLK | TIMER_INTR_ENABLE;
        REG_IE |= INTR_FLAG_TIMER3;
    }
}

static void CheckMasterOrSlave(void)
{
    u16 cnt = REG_SIOCNT;
    if ((cnt & (SIO_MULTI_SI | SIO_MULTI_SD)) == SIO_MULTI_SD && gLink.localId == 0)
        gLink.isMaster = 8;
    else
        gLink.isMaster = 0;
}

static void SendRecvDone(void)
{
    if (gLink.recvCmdIndex == CMD_LENGTH)
    {
        gLink.sendCmdIndex = 0;
        gLink.recvCmdIndex = 0;
    }
    else if (gLink.isMaster)
    {
        REG_TM3CNT_H |= TIMER_ENABLE;
    }
}

static bool8 DoHandshake(void)
{
    REG_SIOMLT_SEND = gLink.handshakeAsMaster ? MASTER_HANDSHAKE : SLAVE_HANDSHAKE;
    gLink.handshakeAsMaster = FALSE;
    u8 playerCount = 0;
    u16 minRecv = 0xFFFF;
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        gLink.tempRecvBuffer[i] = REG_SIOMULTI(i);
        REG_SIOMULTI(i) = 0;
    }
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
    {
        u16 word = gLink.tempRecvBuffer[i];
        if ((word & ~3u) == SLAVE_HANDSHAKE || word == MASTER_HANDSHAKE)
        {
            playerCount++;
            if (minRecv > word && word != 0)
                minRecv = word;
        }
        else
        {
            if (word != 0xFFFF)
                playerCount = 0;
            break;
        }
    }
    gLink.playerCount = playerCount;
    if (gLink.playerCount > 1 && gLink.playerCount == sHandshakePlayerCount &&
        gLink.tempRecvBuffer[0] == MASTER_HANDSHAKE)
        return TRUE;
    if (gLink.playerCount > 1)
        gLink.link_field_F = (u8)((minRecv & 3) + 1);
    else
        gLink.link_field_F = 0;
    sHandshakePlayerCount = gLink.playerCount;
    return FALSE;
}

static void DoRecv(void)
{
    u16 recv[MAX_LINK_PLAYERS];
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        recv[i] = REG_SIOMULTI(i);
    u8 players = gLink.playerCount <= MAX_LINK_PLAYERS ? gLink.playerCount : MAX_LINK_PLAYERS;
    if (gLink.sendCmdIndex == 0)
    {
        for (u8 i = 0; i < players; i++)
            if (gLink.checksum != recv[i] && sChecksumAvailable)
                gLink.badChecksum = TRUE;
        gLink.checksum = 0;
        sChecksumAvailable = TRUE;
    }
    else
    {
        u8 slot = (u8)((gLink.recvQueue.pos + gLink.recvQueue.count) % QUEUE_CAPACITY);
        if (gLink.recvQueue.count < QUEUE_CAPACITY)
        {
            for (u8 i = 0; i < players; i++)
            {
                gLink.checksum += recv[i];
                sRecvNonzeroCheck |= recv[i];
                gLink.recvQueue.data[i][gLink.recvCmdIndex][slot] = recv[i];
            }
        }
        else
        {
            gLink.queueFull = QUEUE_FULL_RECV;
        }
        gLink.recvCmdIndex++;
        if (gLink.recvCmdIndex == CMD_LENGTH)
        {
            if (sRecvNonzeroCheck != 0 && gLink.recvQueue.count < QUEUE_CAPACITY)
                gLink.recvQueue.count++;
            sRecvNonzeroCheck = 0;
        }
    }
}

static void DoSend(void)
{
    if (gLink.sendCmdIndex == CMD_LENGTH)
    {
        REG_SIOMLT_SEND = gLink.checksum;
        if (!sSendBufferEmpty)
        {
            gLink.sendQueue.count--;
            gLink.sendQueue.pos = (u8)((gLink.sendQueue.pos + 1) % QUEUE_CAPACITY);
        }
        else
        {
            sSendBufferEmpty = FALSE;
        }
    }
    else
    {
        if (!sSendBufferEmpty && gLink.sendQueue.count == 0)
            sSendBufferEmpty = TRUE;
        if (sSendBufferEmpty)
        {
            REG_SIOMLT_SEND = 0;
            if (gLink.sendCmdIndex == CMD_LENGTH)
                sSendBufferEmpty = FALSE;
        }
        else
        {
            REG_SIOMLT_SEND = gLink.sendQueue.data[gLink.sendCmdIndex][gLink.sendQueue.pos];
        }
        gLink.sendCmdIndex++;
    }
}

void SerialCB(void)
{
    gLink.localId = (u8)((REG_SIOCNT & SIO_ID) >> 4);
    switch (gLink.state)
    {
    case LINK_STATE_HANDSHAKE:
        if (DoHandshake())
        {
            if (gLink.isMaster)
            {
                gLink.state = LINK_STATE_INIT_TIMER;
                gLink.serialIntrCounter = 8;
            }
            else
            {
                gLink.state = LINK_STATE_CONN_ESTABLISHED;
            }
        }
        break;
    case LINK_STATE_CONN_ESTABLISHED:
        gLink.hardwareError = (REG_SIOCNT & SIO_ERROR) != 0;
        DoRecv();
        DoSend();
        SendRecvDone();
        break;
    }
    gLink.serialIntrCounter++;
    sNumVBlanksWithoutSerialIntr = 0;
    if (gLink.serialIntrCounter == 8)
        gLastRecvQueueCount = gLink.recvQueue.count;
}

void Timer3Intr(void)
{
    StopTimer();
    StartTransfer();
}

void LinkVSync(void)
{
    if (PcNetLinkActive())
    {
        gLink.lag = LAG_NONE;
        return;
    }
    if (gLink.isMaster)
    {
        switch (gLink.state)
        {
        case LINK_STATE_HANDSHAKE:
            StartTransfer();
            break;
        case LINK_STATE_CONN_ESTABLISHED:
            if (gLink.serialIntrCounter > 8)
            {
                if (gLink.lag == LAG_MASTER)
                    return;
                gLink.serialIntrCounter = 0;
                StartTransfer();
            }
            else if (gLink.hardwareError)
            {
                StartTransfer();
            }
            else
            {
                gLink.lag = LAG_MASTER;
            }
            break;
        }
    }
    else if (gLink.state == LINK_STATE_CONN_ESTABLISHED || gLink.state == LINK_STATE_HANDSHAKE)
    {
        if (++sNumVBlanksWithoutSerialIntr > 10)
        {
            if (gLink.state == LINK_STATE_CONN_ESTABLISHED)
                gLink.lag = LAG_SLAVE;
            if (gLink.state == LINK_STATE_HANDSHAKE)
            {
                gLink.playerCount = 0;
                gLink.link_field_F = 0;
            }
        }
    }
}

void ResetSendBuffer(void)
{
    gLink.sendQueue.count = 0;
    gLink.sendQueue.pos = 0;
    for (u8 i = 0; i < CMD_LENGTH; i++)
        for (u8 j = 0; j < QUEUE_CAPACITY; j++)
            gLink.sendQueue.data[i][j] = EMPTY_SLOT;
}

void ResetRecvBuffer(void)
{
    gLink.recvQueue.count = 0;
    gLink.recvQueue.pos = 0;
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        for (u8 i = 0; i < CMD_LENGTH; i++)
            for (u8 j = 0; j < QUEUE_CAPACITY; j++)
                gLink.recvQueue.data[p][i][j] = EMPTY_SLOT;
}

// --- The per-frame step ---

static u32 BuildStatus(void)
{
    u32 status = gLink.localId & LINK_STAT_LOCAL_ID;
    status |= (u32)(gLink.playerCount & 7) << LINK_STAT_PLAYER_COUNT_SHIFT;
    if (gLink.isMaster == 8)
        status |= LINK_STAT_MASTER;
    if (gLink.state == LINK_STATE_CONN_ESTABLISHED)
        status |= LINK_STAT_CONN_ESTABLISHED;
    if (gLink.receivedNothing)
        status |= LINK_STAT_RECEIVED_NOTHING;
    status |= (u32)(gLink.link_field_F & 7) << LINK_STAT_UNK_FLAG_9_SHIFT;
    if (gLink.hardwareError)
        status |= LINK_STAT_ERROR_HARDWARE;
    if (gLink.badChecksum)
        status |= LINK_STAT_ERROR_CHECKSUM;
    if (gLink.queueFull == QUEUE_FULL_SEND)
        status |= 0x4000;
    else if (gLink.queueFull == QUEUE_FULL_RECV)
        status |= 0x8000;
    if (gLink.lag == LAG_MASTER)
        status |= LINK_STAT_ERROR_LAG_MASTER;
    if (gLink.localId > 3)
        status |= LINK_STAT_ERROR_INVALID_ID;
    if (gLink.lag == LAG_SLAVE)
        status |= LINK_STAT_ERROR_LAG_SLAVE;
    return status;
}

u32 LinkMain1(u8 *shouldAdvanceLinkState, u16 *sendCmd, u16 (*recvCmds)[CMD_LENGTH])
{
    if (PcNetLinkActive() && gLink.state > LINK_STATE_START1)
    {
        PcNetLinkSetOpen(1);
        if (PcNetLinkConnected())
        {
            NetLinkFrame(sendCmd, recvCmds);
        }
        else
        {
            // The peer closed: what it sent before still plays out.
            PullBundles();
            DequeueRecvCmds(recvCmds);
        }
        CountRelaySilence();
    }
    else if (PcNetLinkBroken() && gLink.state == LINK_STATE_CONN_ESTABLISHED)
    {
        if (!DrainBrokenSession(recvCmds))
            gLink.hardwareError = TRUE;
    }
    else
    {
        switch (gLink.state)
        {
        case LINK_STATE_START0:
            ResetSerialRegisters();
            memset(&gLink, 0, sizeof(gLink));
            gLink.state = LINK_STATE_START1;
            break;
        case LINK_STATE_START1:
            if (*shouldAdvanceLinkState == 1)
            {
                EnableSerial();
                gLink.state = LINK_STATE_HANDSHAKE;
            }
            break;
        case LINK_STATE_HANDSHAKE:
            switch (*shouldAdvanceLinkState)
            {
            case 1:
                if (gLink.isMaster == 8 && gLink.playerCount > 1)
                    gLink.handshakeAsMaster = TRUE;
                break;
            case 2:
                gLink.state = LINK_STATE_START0;
                REG_SIOMLT_SEND = 0;
                break;
            default:
                CheckMasterOrSlave();
                break;
            }
            break;
        case LINK_STATE_INIT_TIMER:
            InitTimer();
            gLink.state = LINK_STATE_CONN_ESTABLISHED;
            [[fallthrough]];
        case LINK_STATE_CONN_ESTABLISHED:
            EnqueueSendCmd(sendCmd);
            DequeueRecvCmds(recvCmds);
            break;
        }
    }
    *shouldAdvanceLinkState = 0;
    return BuildStatus();
}

// A peer broke the block protocol: its data cannot be trusted any more.
bool8 sPeerFault;

void LinkPeerFault(u8 player, const char *what)
{
    fprintf(stderr, "Link player %u sent %s; the link is closed.\n", (unsigned)player, what);
    sPeerFault = TRUE;
}

static void ReceiveBlockHeader(u8 player, const u16 *cmd)
{
    BlockTransfer &recv = sBlockRecv[player];
    if (cmd[1] == 0 || cmd[1] > DECOMPRESSION_BUFFER_SIZE)
    {
        char what[48];
        snprintf(what, sizeof(what), "a block of %u bytes", (unsigned)cmd[1]);
        LinkPeerFault(player, what);
        return;
    }
    recv.pos = 0;
    recv.size = cmd[1];
    recv.multiplayerId = (u8)cmd[2];
    recv.active = TRUE;
}

static void ReceiveExchangeBlock(u8 player)
{
    const LinkPlayerBlock *block = (const LinkPlayerBlock *)gBlockRecvBuffer[player];
    LinkPlayer record;
    memcpy(&record, &block->linkPlayer, sizeof(record));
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
    if (!recv.active || recv.pos >= recv.size)
    {
        LinkPeerFault(player, "block data with no block open");
        return;
    }
    u8 *dest = recv.size > BLOCK_BUFFER_SIZE ? gDecompressionBuffer : gBlockRecvBuffer[player];
    for (u8 i = 0; i < 7 && recv.pos < recv.size; i++)
    {
        dest[recv.pos++] = (u8)cmd[i + 1];
        if (recv.pos < recv.size)
            dest[recv.pos++] = (u8)(cmd[i + 1] >> 8);
    }
    if (recv.pos >= recv.size)
    {
        recv.active = FALSE;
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
    for (u8 i = 0; i < MAX_LINK_PLAYERS && !sPeerFault; i++)
    {
        const u16 *cmd = gRecvCmds[i];
        gLinkPartnersHeldKeys[i] = 0;
        switch (cmd[0])
        {
        case LINKCMD_SEND_LINK_TYPE:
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
            gLinkCallback = LinkCB_BerryBlenderSendHeldKeys;
            sBerryBlenderKeySendAttempts = 0;
            break;
        case LINKCMD_SEND_BLOCK_REQ:
            if (cmd[1] >= BLOCK_REQ_COUNT)
            {
                char what[48];
                snprintf(what, sizeof(what), "a block request of type %u", (unsigned)cmd[1]);
                LinkPeerFault(i, what);
            }
            else if (!sBlockSend.active)
            {
                u16 size = gBlockRequestSizes[cmd[1]];
                InitBlockSend(gBlockSendBuffer, size <= BLOCK_BUFFER_SIZE ? size : BLOCK_BUFFER_SIZE);
            }
            break;
        }
    }
}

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
    for (u8 i = 0; i < CMD_LENGTH; i++)
        gSendCmd[i] = 0;
    gLinkHeldKeys = *heldKeys;
    if (gLinkStatus & LINK_STAT_CONN_ESTABLISHED)
    {
        sPeerFault = FALSE;
        ProcessRecvCmds((u8)((REG_SIOCNT & SIO_ID) >> 4));
        if (sPeerFault)
        {
            sPeerFault = FALSE;
            EnterLinkError(gLinkStatus);
            return gLinkStatus;
        }
        if (gLinkCallback != nullptr)
            gLinkCallback();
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
        gLinkStatus = LinkMain1(&gShouldAdvanceLinkState, gSendCmd, gRecvCmds);
        LinkMain2(&gMain.heldKeys);
        return (gLinkStatus & LINK_STAT_RECEIVED_NOTHING) && IsSendingKeysOverCable();
    }
    bool8 main1Failed = WlxMain1();
    bool8 main2Failed = WlxMain2();
    if (IsSendingKeysOverCable() && (main1Failed || IsWlxRecvQueueEmpty() || main2Failed))
        return TRUE;
    return FALSE;
}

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
        gSendCmd[2] = (u16)(sBlockSend.multiplayerId + 0x80);
        break;
    case LINKCMD_SEND_BLOCK_REQ:
        gSendCmd[0] = command;
        gSendCmd[1] = gBlockRequestType;
        break;
    case LINKCMD_SEND_HELD_KEYS_2:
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
        sPartnerHeard = FALSE;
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

void OpenLinkTimed(void)
{
    sPlayerDataExchangeStatus = EXCHANGE_NOT_STARTED;
    sTimeOutCounter = 0;
    OpenLink();
}

void CloseLink(void)
{
    PcNetLinkSetOpen(0);
    sRelaySilentFrames = 0;
    sPartnerHeard = FALSE;
    gReceivedRemoteLinkPlayers = FALSE;
    if (gWirelessCommType)
        LinkWlx_Shutdown();
    sLinkOpen = FALSE;
    DisableSerial();
}

void InitLink(void)
{
    sLinkOpen = TRUE;
    for (u8 i = 0; i < CMD_LENGTH; i++)
        gSendCmd[i] = EMPTY_SLOT;
    EnableSerial();
}

void Task_TriggerHandshake(u8 taskId)
{
    if (++gTasks[taskId].data[0] == 5)
    {
        gShouldAdvanceLinkState = 1;
        DestroyTask(taskId);
    }
}

void CheckShouldAdvanceLinkState(void)
{
    if ((gLinkStatus & LINK_STAT_MASTER) && (gLinkStatus & LINK_STAT_PLAYER_COUNT) > (1 << LINK_STAT_PLAYER_COUNT_SHIFT))
        gShouldAdvanceLinkState = 1;
}

void SetWirelessCommType1(void)
{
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
        if (src != gBlockSendBuffer)
            memcpy(gBlockSendBuffer, src, size);
        sBlockSend.src = gBlockSendBuffer;
    }
    BuildSendCmd(LINKCMD_INIT_BLOCK);
    gLinkCallback = LinkCB_BlockSendBegin;
    sBlockSendDelayCounter = 0;
    return TRUE;
}

static void LinkCB_BlockSendBegin(void)
{
    if (++sBlockSendDelayCounter > 2)
        gLinkCallback = LinkCB_BlockSend;
}

static void LinkCB_BlockSend(void)
{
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

// --- Players ---

void InitLocalLinkPlayer(void)
{
    gLocalLinkPlayer.trainerId = (u32)(gSaveBlock2Ptr->playerTrainerId[0] | gSaveBlock2Ptr->playerTrainerId[1] << 8 |
                                       gSaveBlock2Ptr->playerTrainerId[2] << 16 |
                                       (u32)gSaveBlock2Ptr->playerTrainerId[3] << 24);
    // The saved name is copied inside the record's field and always ended.
    memset(gLocalLinkPlayer.name, EOS, sizeof(gLocalLinkPlayer.name));
    for (u32 i = 0; i < sizeof(gLocalLinkPlayer.name) - 1 && gSaveBlock2Ptr->playerName[i] != EOS; i++)
        gLocalLinkPlayer.name[i] = gSaveBlock2Ptr->playerName[i];
    gLocalLinkPlayer.gender = gSaveBlock2Ptr->playerGender;
    gLocalLinkPlayer.linkType = gLinkType;
    gLocalLinkPlayer.language = LINK_GAME_LANGUAGE;
    gLocalLinkPlayer.version = (u16)(PcTravelGameVersion(gEdition.gameVersion) + 0x4000);
    gLocalLinkPlayer.lp_field_2 = 0x8000;
    gLocalLinkPlayer.progressFlags = IsNationalCritterdexEnabled() ? 1 : 0;
    if (FlagGet(0x844))
        gLocalLinkPlayer.progressFlags |= 0x10;
    gLocalLinkPlayer.neverRead = 0;
}

void SetLocalLinkPlayerId(u8 slot)
{
    gLocalLinkPlayer.id = slot;
}

void LocalLinkPlayerToBlock(void)
{
    InitLocalLinkPlayer();
    LinkPlayerBlock *block = &gLocalLinkPlayerBlock;
    memset(block->magic1, 0, sizeof(block->magic1));
    memset(block->magic2, 0, sizeof(block->magic2));
    memcpy(block->magic1, gLinkMagicText, 15);
    memcpy(&block->linkPlayer, &gLocalLinkPlayer, sizeof(LinkPlayer));
    memcpy(block->magic2, gLinkMagicText, 15);
    memcpy(gBlockSendBuffer, block, sizeof(*block));
}

void LinkPlayerFromBlock(u32 player)
{
    if (player >= MAX_LINK_PLAYERS)
        return;
    const LinkPlayerBlock *block = (const LinkPlayerBlock *)gBlockRecvBuffer[player];
    LinkPlayer *record = &gLinkPlayers[player];
    memcpy(record, &block->linkPlayer, sizeof(*record));
    ConvertLinkPlayerName(record);
    if (strncmp((const char *)block->magic1, (const char *)gLinkMagicText, sizeof(block->magic1)) != 0 ||
        strncmp((const char *)block->magic2, (const char *)gLinkMagicText, sizeof(block->magic2)) != 0)
        SetMainCallback2(CB2_LinkError);
}

void HandleReceiveRemoteLinkPlayer(u8 player)
{
    if (player >= MAX_LINK_PLAYERS)
        return;
    gRemoteLinkPlayersNotReceived[player] = FALSE;
    u8 count = GetLinkPlayerCount_2();
    u8 missing = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        missing |= gRemoteLinkPlayersNotReceived[i];
    if (missing == 0 && !gReceivedRemoteLinkPlayers)
        gReceivedRemoteLinkPlayers = TRUE;
}

bool8 IsLinkPlayerDataExchangeComplete(void)
{
    u8 count = GetLinkPlayerCount();
    u8 same = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gLinkPlayers[i].linkType == gLinkPlayers[0].linkType)
            same++;
    if (same == count)
    {
        sPlayerDataExchangeStatus = EXCHANGE_COMPLETE;
        return TRUE;
    }
    sPlayerDataExchangeStatus = EXCHANGE_DIFF_SELECTIONS;
    return FALSE;
}

u8 GetLinkPlayerDataExchangeStatusTimed(int minPlayers, int maxPlayers)
{
    if (!gReceivedRemoteLinkPlayers)
    {
        if (++sTimeOutCounter > 600)
            sPlayerDataExchangeStatus = EXCHANGE_TIMED_OUT;
        return sPlayerDataExchangeStatus;
    }
    int count = GetLinkPlayerCount();
    if (count < minPlayers || count > maxPlayers)
    {
        sPlayerDataExchangeStatus = EXCHANGE_WRONG_NUM_PLAYERS;
        return sPlayerDataExchangeStatus;
    }
    if (count == 0)
    {
        gLinkErrorOccurred = TRUE;
        CloseLink();
        return sPlayerDataExchangeStatus;
    }
    int same = 0;
    for (int i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gLinkPlayers[i].linkType == gLinkPlayers[0].linkType)
            same++;
    if (same != count)
    {
        sPlayerDataExchangeStatus = EXCHANGE_DIFF_SELECTIONS;
        return sPlayerDataExchangeStatus;
    }
    if (gLinkPlayers[0].linkType == 0x1133)
    {
        switch (GetGameProgressForLinkTrade())
        {
        case 0:
            sPlayerDataExchangeStatus = EXCHANGE_COMPLETE;
            break;
        case 1:
            sPlayerDataExchangeStatus = EXCHANGE_PLAYER_NOT_READY;
            break;
        case 2:
            sPlayerDataExchangeStatus = EXCHANGE_PARTNER_NOT_READY;
            break;
        }
    }
    else
    {
        sPlayerDataExchangeStatus = EXCHANGE_COMPLETE;
    }
    return sPlayerDataExchangeStatus;
}

void ResetLinkPlayers(void)
{
    memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
}

u32 GetLinkPlayerTrainerId(u8 player)
{
    return player < LINK_PLAYER_RECORDS ? gLinkPlayers[player].trainerId : 0;
}

// The name is ended inside its field and converted there; a wrap that does
// not fit the field is left out.
void ConvertLinkPlayerName(LinkPlayer *player)
{
    player->progressFlagsCopy = player->progressFlags;
    player->name[sizeof(player->name) - 1] = EOS;
    if (player->language != LANGUAGE_JAPANESE)
        return;
    u8 room[sizeof(gStringVar4)];
    memset(room, EOS, sizeof(room));
    memcpy(room, player->name, sizeof(player->name));
    memcpy(gStringVar4, room, sizeof(player->name) + 1);
    ConvertInternationalString(gStringVar4, LANGUAGE_JAPANESE);
    if (StringLength(gStringVar4) < sizeof(player->name))
        memcpy(player->name, gStringVar4, sizeof(player->name));
}

void SaveLinkPlayers(u8 count)
{
    gSavedLinkPlayerCount = count;
    gSavedMultiplayerId = GetMultiplayerId();
    memcpy(gSavedLinkPlayers, gLinkPlayers, sizeof(gLinkPlayers));
}

void CheckLinkPlayersMatchSaved(void)
{
    for (u8 i = 0; i < gSavedLinkPlayerCount && i < LINK_PLAYER_RECORDS; i++)
    {
        if (gSavedLinkPlayers[i].trainerId != gLinkPlayers[i].trainerId ||
            StringCompare(gSavedLinkPlayers[i].name, gLinkPlayers[i].name) != 0)
        {
            gLinkErrorOccurred = TRUE;
            CloseLink();
            SetMainCallback2(CB2_LinkError);
        }
    }
}

bool8 DoesLinkPlayerCountMatchSaved(void)
{
    u8 same = 0;
    for (u8 i = 0; i < gSavedLinkPlayerCount && i < LINK_PLAYER_RECORDS; i++)
        if (gLinkPlayers[i].trainerId == gSavedLinkPlayers[i].trainerId)
            same++;
    return same == gSavedLinkPlayerCount;
}

u8 GetSavedPlayerCount(void)
{
    return gSavedLinkPlayerCount;
}

u8 GetSavedMultiplayerId(void)
{
    return gSavedMultiplayerId;
}

void ResetLinkPlayerCount(void)
{
    gSavedLinkPlayerCount = 0;
    gSavedMultiplayerId = 0;
}

u8 GetSavedLinkPlayerCountAsBitFlags(void)
{
    u8 flags = 0;
    for (u8 i = 0; i < gSavedLinkPlayerCount && i < 8; i++)
        flags |= 1u << i;
    return flags;
}

u8 GetLinkPlayerCountAsBitFlags(void)
{
    u8 flags = 0;
    u8 count = GetLinkPlayerCount();
    for (u8 i = 0; i < count && i < 8; i++)
        flags |= 1u << i;
    return flags;
}

// --- Callbacks: player exchange, keys, barriers ---

static void LinkCB_RequestPlayerDataExchange(void)
{
    if (gLinkStatus & LINK_STAT_MASTER)
        BuildSendCmd(LINKCMD_SEND_LINK_TYPE);
    gLinkCallback = nullptr;
}

static void LinkCB_SendHeldKeys(void)
{
    if (gReceivedRemoteLinkPlayers)
        BuildSendCmd(LINKCMD_SEND_HELD_KEYS_2);
}

static void LinkCB_BerryBlenderSendHeldKeys(void)
{
    BuildSendCmd(LINKCMD_SEND_HELD_KEYS);
    sBerryBlenderKeySendAttempts++;
}

void StartSendingKeysToLink(void)
{
    if (gWirelessCommType)
        StartSendingKeysToWlx();
    gLinkCallback = LinkCB_SendHeldKeys;
}

bool8 IsSendingKeysToLink(void)
{
    if (gWirelessCommType)
        return IsSendingKeysToWlx();
    return gLinkCallback == LinkCB_SendHeldKeys;
}

void ClearLinkCallback(void)
{
    gLinkCallback = nullptr;
}

void ClearLinkCallback_2(void)
{
    if (gWirelessCommType)
        ClearLinkWlxCallback();
    else
        gLinkCallback = nullptr;
}

void SetBerryBlenderLinkCallback(void)
{
    sBerryBlenderKeySendAttempts = 0;
    gLinkCallback = LinkCB_BerryBlenderSendHeldKeys;
}

u16 GetBerryBlenderKeySendAttempts(void)
{
    return sBerryBlenderKeySendAttempts;
}

void SendBerryBlenderNoSpaceForCritterblocks(void)
{
    BuildSendCmd(LINKCMD_BLENDER_NO_CRITTERBLOCK_SPACE);
}

void SetLinkStandbyCallback(void)
{
    if (gWirelessCommType == 1)
        Wlx_SetLinkStandbyCallback();
    else if (gLinkCallback == nullptr)
        gLinkCallback = LinkCB_Standby;
}

static void LinkCB_Standby(void)
{
    if (gLastRecvQueueCount == 0)
    {
        BuildSendCmd(LINKCMD_READY_EXIT_STANDBY);
        gLinkCallback = LinkCB_StandbyForAll;
    }
}

static void LinkCB_StandbyForAll(void)
{
    u8 count = GetLinkPlayerCount();
    u8 ready = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gReadyToExitStandby[i])
            ready++;
    if (ready == count)
    {
        for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
            gReadyToExitStandby[i] = FALSE;
        gLinkCallback = nullptr;
    }
}

void SetCloseLinkCallback(void)
{
    if (gWirelessCommType == 1)
    {
        Wlx_SetCloseLinkCallback();
        return;
    }
    if (gLinkCallback != nullptr)
    {
        sReadyCloseLinkAttempts++;
        return;
    }
    gReadyCloseLinkType = 0;
    gLinkCallback = LinkCB_ReadyCloseLink;
}

void SetCloseLinkCallbackAndType(u16 type)
{
    if (gWirelessCommType == 1)
    {
        Wlx_SetCloseLinkCallback();
        return;
    }
    if (gLinkCallback == nullptr)
    {
        gLinkCallback = LinkCB_ReadyCloseLink;
        gReadyCloseLinkType = type;
    }
}

static void LinkCB_ReadyCloseLink(void)
{
    if (gLastRecvQueueCount == 0)
    {
        BuildSendCmd(LINKCMD_READY_CLOSE_LINK);
        gLinkCallback = LinkCB_WaitCloseLink;
    }
}

static void LinkCB_WaitCloseLink(void)
{
    u8 count = GetLinkPlayerCount();
    u8 ready = 0;
    for (u8 i = 0; i < count && i < MAX_LINK_PLAYERS; i++)
        if (gReadyToCloseLink[i])
            ready++;
    if (ready == count)
    {
        gBattleTypeFlags &= ~0x20u;
        gLinkVSyncDisabled = TRUE;
        CloseLink();
        gLinkCallback = nullptr;
    }
}
