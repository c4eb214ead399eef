// The link's transport: the command queues, the link relay and the handheld's
// multi-player serial port, and the frame step that moves commands through them.
#include "link_internal.h"

// Moves fixed-length commands between the game and its partners through a send and a receive queue
// in gLink. LinkMain1 is the frame step: it queues the outgoing command, takes out one received
// command per player and returns the link status. Over the relay, NetLinkFrame sends one block per
// frame and PullBundles fills the receive queue. Over the serial port, SerialCB does both one word
// per transfer, with LinkVSync starting the master's rounds and timer 3 spacing the words. The
// interrupt side shares the queues with the frame step, so the frame step turns interrupts off
// while it handles them.
#define REG_SIODATA8 PC_REG16(REG_OFFSET_SIOCNT + 2)
#define REG_SIOMLT_SEND PC_REG16(REG_OFFSET_SIOCNT + 2)
// Valid for n from 0 to 3: player 3 is at 0x126, and the next halfword, 0x128, is the control
// register.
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
// The timer counts up and interrupts on overflow, so it runs 0x10000 - 0xFF3B = 197 ticks. At 64
// clocks a tick that is 12608 clocks between two words.
#define TIMER3_RELOAD 0xFF3B

static u8 sNumVBlanksWithoutSerialIntr;
// Latched for a whole command when the send queue is found empty, so a command queued midway is
// not sent from its middle.
static bool8 sSendBufferEmpty;
static u16 sSendNonzeroCheck;
// ORs the words of the command being received; a command that ends with zero here is not kept.
static u16 sRecvNonzeroCheck;
// False until the first checksum transfer has passed, since there is no sum yet to compare it
// with.
static u8 sChecksumAvailable;
// Player count of the previous handshake round, which the next round has to repeat.
static u8 sHandshakePlayerCount;

// --- Queues ---

static void EnqueueSendCmd(u16 *sendCmd)
{
    // SerialCB changes the same queue, so interrupts stay off until the count is settled. The old
    // setting is restored, not forced on.
    gLinkSavedIme = REG_IME;
    REG_IME = 0;
    if (gLink.sendQueue.count < QUEUE_CAPACITY)
    {
        // The first free slot, wrapped round: with pos at QUEUE_CAPACITY - 2 and three commands
        // queued, it is slot 1.
        u8 slot = (u8)((gLink.sendQueue.pos + gLink.sendQueue.count) % QUEUE_CAPACITY);
        u16 nonzero = 0;
        for (u8 i = 0; i < CMD_LENGTH; i++)
        {
            nonzero |= sendCmd[i];
            gLink.sendQueue.data[i][slot] = sendCmd[i];
            // Clears the caller's command as it is taken, so it is not sent again next frame. With
            // a full queue the command is left as it is.
            sendCmd[i] = 0;
        }
        // An all-zero command means nothing to send; its slot is not counted and the next command
        // overwrites it.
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
        // BuildStatus reports this, so the game can tell an empty frame from a received command.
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
    // For local id 2 this gives 0x2000 + 0x0008 + 0x0020, plus 0x0004 for not being the first
    // player: 0x202C.
    u16 cnt = SIO_MULTI_MODE | SIO_MULTI_SD | (u16)((gLink.localId & 3) << 4);
    if (gLink.localId != 0)
        cnt |= SIO_MULTI_SI;
    REG_SIOCNT = cnt;
}

// Frames of the established relayed link since a partner was last heard.
u16 sRelaySilentFrames;
// A bundle this frame carried a command (a keep-alive included) of a partner.
bool8 sLinkPartnerHeard;

// Moves the bundles that have arrived into the receive queue, while it has
// room. Keep-alive commands are taken out; a bundle that held nothing else
// is not queued, so the game sees the frame as one with nothing received.
static void PullBundles(void)
{
    u8 bundle[kPcNetBundleSize];
    // Room is tested first, so no bundle is asked for while there is no slot to put it in.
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
                // Each player has 16 bytes, low byte first: word 2 of player 1 is in bytes 20 and
                // 21.
                cmds[p][i] = (u16)(bundle[16 * p + 2 * i] | bundle[16 * p + 2 * i + 1] << 8);
                row |= cmds[p][i];
            }
            // The local player's own row comes back in the bundle and must not count as a partner.
            // The test comes before keep-alives are blanked, so an idle partner is still heard.
            if (row != 0 && p != gLink.localId)
                sLinkPartnerHeard = TRUE;
            if (cmds[p][0] == LINKCMD_RELAY_KEEP_ALIVE)
            {
                memset(cmds[p], 0, sizeof(cmds[p]));
                keepAlive = TRUE;
                row = 0;
            }
            any |= row;
        }
        // An all-zero bundle without a keep-alive does not match here and is queued like any
        // other.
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
    if (gLink.state != LINK_STATE_CONN_ESTABLISHED || sLinkPartnerHeard)
        sRelaySilentFrames = 0;
    else if (sRelaySilentFrames < LINK_SILENCE_FRAMES && ++sRelaySilentFrames == LINK_SILENCE_FRAMES)
    {
        fprintf(stderr, "No link partner was heard for %d frames; the link is lost.\n", LINK_SILENCE_FRAMES);
        gLink.hardwareError = TRUE;
    }
    // Cleared after the test, so this has to run after PullBundles in each frame.
    sLinkPartnerHeard = FALSE;
}

static void NetLinkFrame(u16 *sendCmd, u16 (*recvCmds)[CMD_LENGTH])
{
    // The first relayed frame skips the handshake and takes the player count and id from the
    // session. A count out of range becomes 0, and so does an id.
    if (gLink.state != LINK_STATE_CONN_ESTABLISHED)
    {
        int players = PcNetLinkPlayers();
        int id = PcNetLinkId();
        gLink.playerCount = (u8)(players >= 0 && players <= MAX_LINK_PLAYERS ? players : 0);
        gLink.localId = (u8)(id >= 0 && id < MAX_LINK_PLAYERS ? id : 0);
        gLink.state = LINK_STATE_CONN_ESTABLISHED;
        // The master is marked with 8, the value BuildStatus tests for.
        gLink.isMaster = gLink.localId == 0 ? 8 : 0;
    }
    SetRelayControlRegister();
    // The new command joins the end of the queue and the oldest one is sent, so a backlog goes out
    // in order, one a frame.
    EnqueueSendCmd(sendCmd);
    // Stays in the block when the queue is empty, so partners hear something each frame and do not
    // count silence.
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
    // Returning FALSE leaves recvCmds untouched and tells LinkMain1 to raise the hardware error.
    if (gLink.recvQueue.count == 0)
        return FALSE;
    DequeueRecvCmds(recvCmds);
    return TRUE;
}

// --- The serial port ---

void ResetSerialRegisters(void)
{
    // Both interrupts are masked before the port and timer are changed, so neither handler is
    // entered over half-reset registers.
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
    // This also wipes the link state, so a caller sets the state it wants afterwards, as LinkMain1
    // does.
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

// Enabling first clears the module's counters and checks, which DisableSerial leaves alone; the
// port still ends up closed.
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
        // Reloaded while stopped, so the next start in SendRecvDone waits the full interval again.
        REG_TM3CNT_L = TIMER3_RELOAD;
    }
}

static void InitTimer(void)
{
    if (gLink.isMaster)
    {
        REG_TM3CNT_L = TIMER3_RELOAD;
        // Set up without the enable bit: the timer starts only when SendRecvDone asks for the gap
        // before the next word.
        REG_TM3CNT_H = TIMER_64CLK | TIMER_INTR_ENABLE;
        REG_IE |= INTR_FLAG_TIMER3;
    }
}

static void CheckMasterOrSlave(void)
{
    u16 cnt = REG_SIOCNT;
    // The first player reads SI clear, and SD set means all are ready. An id of 0 is needed as
    // well.
    if ((cnt & (SIO_MULTI_SI | SIO_MULTI_SD)) == SIO_MULTI_SD && gLink.localId == 0)
        gLink.isMaster = 8;
    else
        gLink.isMaster = 0;
}

// A round takes CMD_LENGTH + 1 transfers: the checksum of the last command, then the words of this
// one. After the last word both indexes restart and the timer stays off, so LinkVSync starts the
// next round; otherwise the master's timer brings on the next transfer.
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
    // One use only: LinkMain1 has to set it again for another round with the master's word.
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
        // A slave word is accepted with any value in its low two bits; the master word must match
        // exactly.
        if ((word & ~3u) == SLAVE_HANDSHAKE || word == MASTER_HANDSHAKE)
        {
            playerCount++;
            if (minRecv > word && word != 0)
                minRecv = word;
        }
        else
        {
            // 0xFFFF marks an unused place and just ends the count, so master, slave, 0xFFFF,
            // 0xFFFF gives 2. Any other word voids the whole round.
            if (word != 0xFFFF)
                playerCount = 0;
            break;
        }
    }
    gLink.playerCount = playerCount;
    // Success takes two rounds in a row with the same count of at least two, and the master's word
    // from the first player.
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
    // A word written by DoSend arrives with the next transfer, so at send index 0 the registers
    // hold the checksums of the previous command.
    if (gLink.sendCmdIndex == 0)
    {
        // Each side sums the words of all players, so every player's checksum should equal the
        // local sum.
        for (u8 i = 0; i < players; i++)
            if (gLink.checksum != recv[i] && sChecksumAvailable)
                gLink.badChecksum = TRUE;
        gLink.checksum = 0;
        sChecksumAvailable = TRUE;
    }
    else
    {
        // The words go into the slot past the counted ones; the frame step cannot take it until
        // the count goes up after the last word.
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
        // Advances even when the queue is full, to stay in step with the partners.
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
        // DoRecv has just added the last word, so the sum is complete here.
        REG_SIOMLT_SEND = gLink.checksum;
        if (!sSendBufferEmpty)
        {
            // The command leaves the queue only after its last word has been sent; until then pos
            // must keep pointing at it.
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
                // The master still needs its timer, which LinkMain1 sets up in the next frame
                // step; the others only answer transfers and are ready at once.
                gLink.state = LINK_STATE_INIT_TIMER;
                // The increment below makes this 9, which passes the test for more than 8 in
                // LinkVSync and lets the first round start.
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
    // Any transfer shows that the master is alive, so the count LinkVSync keeps starts again.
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
    // The relay needs no transfers, so a lag noted earlier is dropped.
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
            // More than 8 transfers since the last start means the round is finished and a new one
            // may begin. A lower count without a hardware error is reported as the master lagging.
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
        // A slave cannot start transfers, so it counts frames without one; the eleventh in a row
        // is a lag, or during the handshake a loss of the players counted so far.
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
    // The zero count is what empties the queue; the fill only marks the slots.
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

// --- The command frame ---

static u32 BuildStatus(void)
{
    // Built anew from gLink each frame, so an error bit lasts as long as the field behind it stays
    // set.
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
    // The two start states go through the switch below even with the relay active, since that is
    // where gLink is cleared and the link is told to open.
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
        // The error waits until the queued commands have been handed out, one per frame.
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
                // EnableSerial clears gLink, so the state has to be set after it.
                EnableSerial();
                gLink.state = LINK_STATE_HANDSHAKE;
            }
            break;
        case LINK_STATE_HANDSHAKE:
            switch (*shouldAdvanceLinkState)
            {
            case 1:
                // Only a master that sees a partner may finish the handshake; DoHandshake sends
                // its word on the next transfer.
                if (gLink.isMaster == 8 && gLink.playerCount > 1)
                    gLink.handshakeAsMaster = TRUE;
                break;
            case 2:
                gLink.state = LINK_STATE_START0;
                REG_SIOMLT_SEND = 0;
                break;
            default:
                // The role is read again each frame without a request, because players may still
                // join or leave during the handshake.
                CheckMasterOrSlave();
                break;
            }
            break;
        case LINK_STATE_INIT_TIMER:
            InitTimer();
            // Falls through so that this frame's command is queued and not lost.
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
