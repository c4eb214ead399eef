// The serial transfer to and from the card reader add-on: a multi-player
// handshake, a checksummed stream of 32-bit words paced by timer 3, and the
// checksum verdict; one step per frame plus the serial and timer 3 handlers.
#include "multiplayer/cardscan_transfer.h"

#include <cstdio>
#include <cstring>

#include "link/link.h"
#include "system/bios.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

#define SIO_MULTI_MODE_115200 0x6003   // multi-player mode, interrupt on, 115,200 baud
#define SIO_32BIT_MODE 0x5000          // normal 32-bit mode, interrupt on
#define SIO_START 0x0080
#define SIO_INTERNAL_CLOCK 0x0001
#define SIO_READY_BIT 0x0008
#define SIO_SI_SD_MASK 0x000C
// In multi-player mode, SI low marks the parent and SD high means that all connected units are
// ready, so a masked value of 0x0008 is a parent that may start. SIO_READY_BIT has the same value
// but is used in 32-bit mode, where the bit sets the idle level of the output line.
#define SIO_SI_LOW_SD_HIGH 0x0008
#define CARDSCAN_TM3_CONTROL 0x0040
#define CANCEL_REQUEST 2

#define REG_TM3CNT_L PC_REG16(REG_OFFSET_TM3CNT_L)
#define REG_TM3CNT_H PC_REG16(REG_OFFSET_TM3CNT_H)

// The frame step and the interrupt handlers share this manager and the counters. The step opens
// the port and handles cancels and timeouts; the handlers move the data and advance the state when
// an exchange completes.
SendRecvMgr sSendRecvMgr;
u16 sJoyNewOrRepeated;
u16 sJoyNew;
u8 sSendRecvStatus;
u16 sCounter1;
u32 sCounter2;
// There is a single set of saved registers, so a second save before the restore would lose the
// first. Cardscan_Load with Cardscan_Reset and RunTransferLoop each use it and must not overlap.
u16 sSavedIme;
u16 sSavedIe;
u16 sSavedTm3Cnt;
u16 sSavedSioCnt;
u16 sSavedRCnt;

// --- Register routines ---

void CardscanHelper_ClearsSendRecvMgr(void)
{
    memset(&sSendRecvMgr, 0, sizeof(sSendRecvMgr));
}

void OpenSerialMulti(void)
{
    REG_IME = 0;
    REG_CARDSCAN_RCNT = 0;
    REG_CARDSCAN_SIOCNT = SIO_MULTI_MODE_115200;
    REG_IE = (u16)((REG_IE & ~INTR_FLAG_TIMER3) | INTR_FLAG_SERIAL);
    REG_IME = 1;
    // The manager is cleared on the first opening alone. When the port is reopened for the
    // checksum phase, the role and the verdict have to survive.
    if (sSendRecvMgr.state == CARDSCAN_XFR_STATE_INIT)
        CardscanHelper_ClearsSendRecvMgr();
}

void OpenSerial32(void)
{
    gShouldAdvanceLinkState = 0;
    REG_CARDSCAN_RCNT = 0;
    REG_CARDSCAN_SIOCNT = SIO_32BIT_MODE;
    REG_CARDSCAN_SIOCNT |= SIO_READY_BIT;
    sCounter1 = 0;
    sCounter2 = 0;
}

void CloseSerial(void)
{
    REG_IME = 0;
    // Both interrupts are masked before the port and timer are shut down. Writing ones to REG_IF
    // then acknowledges requests still pending, so they don't fire when the interrupts are enabled
    // again.
    REG_IE = (u16)(REG_IE & ~(INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL));
    REG_IME = 1;
    REG_CARDSCAN_SIOCNT = 0;
    REG_TM3CNT_H = 0;
    REG_IF = INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL;
}

void StartTm3(void)
{
    REG_TM3CNT_L = CARDSCAN_TM3_RELOAD;
    REG_TM3CNT_H = CARDSCAN_TM3_CONTROL;
    REG_IE |= INTR_FLAG_TIMER3;
}

void DisableTm3(void)
{
    REG_TM3CNT_H = 0;
    REG_TM3CNT_L = CARDSCAN_TM3_RELOAD;
}

void EnableSio(void)
{
    REG_CARDSCAN_SIOCNT |= SIO_START;
}

void GetKeyInput(void)
{
    // Key bits read 0 while pressed, hence the inversion. sJoyNewOrRepeated keeps the full held
    // set from the last read, so a button held over two reads appears in sJoyNew on the first
    // alone.
    u16 held = (u16)(~REG_KEYINPUT & KEYS_MASK);
    sJoyNew = (u16)(held & ~sJoyNewOrRepeated);
    sJoyNewOrRepeated = held;
}

void CardscanHelper_SaveRegsState(void)
{
    sSavedIme = REG_IME;
    sSavedIe = REG_IE;
    sSavedTm3Cnt = REG_TM3CNT_H;
    sSavedSioCnt = REG_CARDSCAN_SIOCNT;
    sSavedRCnt = REG_CARDSCAN_RCNT;
}

void CardscanHelper_RestoreRegsState(void)
{
    REG_IME = sSavedIme;
    REG_IE = sSavedIe;
    REG_TM3CNT_H = sSavedTm3Cnt;
    REG_CARDSCAN_SIOCNT = sSavedSioCnt;
    REG_CARDSCAN_RCNT = sSavedRCnt;
}

// --- Step ---

// The parent is the side whose serial control reads SI low and SD high.
static bool32 DetermineSendRecvState(u8 mode)
{
    // Mode 0 forces the receiving role whatever the lines say. The handshake step repeats this
    // test each frame, so the last result before the stream starts decides the role.
    bool32 parent = (REG_CARDSCAN_SIOCNT & SIO_SI_SD_MASK) == SIO_SI_LOW_SD_HIGH && mode == 1;
    sSendRecvMgr.master_slave = parent ? 1 : 0;
    return parent;
}

static void SetUpTransferManager(u32 size, const u32 *data, u32 *recvBuffer, u32 recvWords)
{
    if (sSendRecvMgr.master_slave)
    {
        REG_CARDSCAN_SIOCNT |= SIO_INTERNAL_CLOCK;
        sSendRecvMgr.dataptr = const_cast<u32 *>(data);
        sSendRecvMgr.sendBytes = data != nullptr ? size : 0;
        // The first word on the wire is the length in bytes. The word count is size / 4 + 1, so 8
        // bytes go out as 3 words, the last being zero, and 10 bytes also take 3 words.
        REG_CARDSCAN_SIODATA32 = size;
        sSendRecvMgr.size = (s32)(size / 4 + 1);
        StartTm3();
    }
    else
    {
        sSendRecvMgr.dataptr = recvBuffer;
        sSendRecvMgr.recvWords = recvBuffer != nullptr ? recvWords : 0;
    }
}

static void FinishTransfer(void)
{
    // The done state is entered again on every further step, and this guard closes the port just
    // once. The state stays done until the manager is cleared.
    if (sSendRecvMgr.xferState == 0)
        return;
    sSendRecvMgr.xferState = 0;
    CloseSerial();
}

// Call once per frame with the same arguments until the transfer state in the low two bits is 0.
// The returned byte is useful before that too: a timeout first shows as 0x06 (state 2, reason 1)
// and as 0x04 one step later, after the port is closed.
u8 CardscanHandleTransfer(u8 mode, u32 size, const u32 *data, u32 *recvBuffer, u32 recvWords)
{
    switch (sSendRecvMgr.state)
    {
    case CARDSCAN_XFR_STATE_INIT:
        // Opening clears the manager, so the new state and transfer state must be set after it.
        OpenSerialMulti();
        sSendRecvMgr.state = CARDSCAN_XFR_STATE_HANDSHAKE;
        sSendRecvMgr.xferState = 1;
        break;
    case CARDSCAN_XFR_STATE_HANDSHAKE:
        if (DetermineSendRecvState(mode))
            EnableSio();
        if (gShouldAdvanceLinkState == CANCEL_REQUEST)
        {
            sSendRecvMgr.cancellationReason = 2;
            sSendRecvMgr.state = CARDSCAN_XFR_STATE_DONE;
        }
        break;
    case CARDSCAN_XFR_STATE_START:
        gShouldAdvanceLinkState = 0;
        OpenSerial32();
        SetUpTransferManager(size, data, recvBuffer, recvWords);
        sSendRecvMgr.state = CARDSCAN_XFR_STATE_TRANSFER;
        // Falling through starts the first exchange in the same frame as the setup.
        [[fallthrough]];
    case CARDSCAN_XFR_STATE_TRANSFER:
        if (gShouldAdvanceLinkState == CANCEL_REQUEST)
        {
            sSendRecvMgr.cancellationReason = 2;
            sSendRecvMgr.state = CARDSCAN_XFR_STATE_DONE;
            break;
        }
        sCounter1++;
        sCounter2++;
        // StreamWordReceived zeroes sCounter2 as words arrive, so this limits the silence between
        // words and not the length of the whole stream. It applies to the receiving side.
        if (!sSendRecvMgr.master_slave && sCounter2 > CARDSCAN_TIMEOUT_FRAMES)
        {
            sSendRecvMgr.cancellationReason = 1;
            sSendRecvMgr.state = CARDSCAN_XFR_STATE_DONE;
            break;
        }
        // The value 2 records that the stream's first exchange was started, so EnableSio runs here
        // once; later starts come from the interrupt handlers.
        if (sSendRecvMgr.xferState != 2)
        {
            sSendRecvMgr.xferState = 2;
            EnableSio();
        }
        break;
    case CARDSCAN_XFR_STATE_TRANSFER_DONE:
        OpenSerialMulti();
        sSendRecvMgr.state = CARDSCAN_XFR_STATE_CHECKSUM;
        break;
    case CARDSCAN_XFR_STATE_CHECKSUM:
        sCounter1++;
        // sCounter1 was zeroed at the end of the stream, so the parent starts exchanges from the
        // fourth step in this state, leaving the other side time to switch modes too.
        if (sSendRecvMgr.master_slave && sCounter1 > 3)
            EnableSio();
        if (sCounter1 > CARDSCAN_TIMEOUT_FRAMES)
        {
            sSendRecvMgr.cancellationReason = 1;
            sSendRecvMgr.state = CARDSCAN_XFR_STATE_DONE;
        }
        break;
    case CARDSCAN_XFR_STATE_DONE:
        FinishTransfer();
        break;
    }
    sSendRecvStatus = (u8)((sSendRecvMgr.xferState & 3) | ((sSendRecvMgr.cancellationReason & 3) << 2)
                           | ((sSendRecvMgr.checksumResult & 3) << 4));
    return sSendRecvStatus;
}

// --- Blocking loops ---

static u32 RunTransferLoop(u8 mode, u32 size, const u32 *data, u32 *recvBuffer, u32 recvWords)
{
    u32 result;
    // The loop expects a cleared manager and the serial and timer 3 handlers already in place: it
    // installs none itself, and without them the handshake can't advance.
    CardscanHelper_SaveRegsState();
    for (;;)
    {
        GetKeyInput();
        if (sJoyNew & B_BUTTON)
            gShouldAdvanceLinkState = CANCEL_REQUEST;
        CardscanHandleTransfer(mode, size, data, recvBuffer, recvWords);
        // Waiting for transfer state 0 ensures that the port is closed before the registers are
        // restored. The results are 0 for success, 1 for a cancel and 2 for other failures.
        if (sSendRecvMgr.xferState == 0)
        {
            if (sSendRecvMgr.cancellationReason == 2)
                result = 1;
            else if (sSendRecvMgr.checksumResult == 1 && sSendRecvMgr.cancellationReason == 0)
                result = 0;
            else
                result = 2;   // a timeout or a checksum mismatch
            break;
        }
        gShouldAdvanceLinkState = 0;
        VBlankIntrWait();
    }
    gShouldAdvanceLinkState = 0;
    CardscanHelper_ClearsSendRecvMgr();
    CardscanHelper_RestoreRegsState();
    return result;
}

u32 Cardscan_Send(u32 size, const u32 *data)
{
    return RunTransferLoop(1, size, data, nullptr, 0);
}

u32 Cardscan_Recv(u32 *buffer, u32 words)
{
    return RunTransferLoop(0, 0, nullptr, buffer, words);
}

// --- Interrupt handlers ---

// The parent's data word at a cursor: bytes past the data count as zero.
static u32 ParentDataWord(s32 cursor)
{
    // With 10 bytes to send, cursor 2 gives offset 8, so two bytes are copied and the upper half
    // stays zero. Null data has sendBytes 0 and yields zeros throughout.
    u32 offset = (u32)cursor * 4;
    if (sSendRecvMgr.dataptr == nullptr || offset >= sSendRecvMgr.sendBytes)
        return 0;
    u32 word = 0;
    u32 bytes = sSendRecvMgr.sendBytes - offset < 4 ? sSendRecvMgr.sendBytes - offset : 4;
    memcpy(&word, reinterpret_cast<const u8 *>(sSendRecvMgr.dataptr) + offset, bytes);
    return word;
}

static void HandshakeReceived(void)
{
    u32 handshakes = 0;
    u32 idle = 0;
    for (int i = 0; i < 4; i++)
    {
        u16 word = REG_CARDSCAN_SIOMULTI(i);
        if (word == CARDSCAN_HANDSHAKE)
            handshakes++;
        else if (word == 0xFFFF)
            idle++;
    }
    // Two handshake words and two empty slots mean exactly two units. The word loaded below goes
    // out with the next exchange, not the one just received.
    if (handshakes == 2 && idle == 2)
        sSendRecvMgr.state = CARDSCAN_XFR_STATE_START;
    REG_CARDSCAN_SIOMLT_SEND = CARDSCAN_HANDSHAKE;
}

static void StreamWordReceived(void)
{
    // An 8-byte stream takes five exchanges: the length, three data words and the checksum. The
    // receiver's cursor runs 0 for the length, 1 to 3 for data and 4 for the checksum, and the
    // stream ends when it reaches size + 2 = 5.
    u32 word = REG_CARDSCAN_SIODATA32;
    if (!sSendRecvMgr.master_slave)
    {
        if (sSendRecvMgr.cursor == 0)
        {
            sSendRecvMgr.size = (s32)(word / 4 + 1);
            sSendRecvMgr.cursor = 1;
            sCounter2 = 0;
            // The buffer must hold size / 4 + 1 words, one more than a multiple of four bytes
            // would suggest. A null buffer counts as 0 words, so it is refused here before dataptr
            // is written through.
            if ((u32)sSendRecvMgr.size > sSendRecvMgr.recvWords)
            {
                // More words than the buffer holds: the stream ends as a mismatch.
                fprintf(stderr, "card reader: a stream of %u bytes does not fit the %u-word buffer; refused\n",
                        (unsigned)word, (unsigned)sSendRecvMgr.recvWords);
                sSendRecvMgr.checksumResult = 2;
                sSendRecvMgr.state = CARDSCAN_XFR_STATE_TRANSFER_DONE;
                sCounter1 = 0;
                return;
            }
            EnableSio();
            return;
        }
        if (sSendRecvMgr.cursor <= sSendRecvMgr.size)
        {
            sSendRecvMgr.dataptr[sSendRecvMgr.cursor - 1] = word;
            sSendRecvMgr.checksum += word;
        }
        else
        {
            sSendRecvMgr.checksumResult = word == sSendRecvMgr.checksum ? 1 : 2;
        }
        sCounter2 = 0;
    }
    else
    {
        // The parent loads the word for the next exchange, so it runs one ahead of the receiver.
        // The sum wraps at 32 bits and covers the zero padding but not the length, just as on the
        // receiving side.
        if (sSendRecvMgr.cursor < sSendRecvMgr.size)
        {
            u32 next = ParentDataWord(sSendRecvMgr.cursor);
            REG_CARDSCAN_SIODATA32 = next;
            sSendRecvMgr.checksum += next;
        }
        else if (sSendRecvMgr.cursor == sSendRecvMgr.size)
        {
            REG_CARDSCAN_SIODATA32 = sSendRecvMgr.checksum;
        }
    }
    sSendRecvMgr.cursor++;
    if (sSendRecvMgr.cursor >= sSendRecvMgr.size + 2)
    {
        sSendRecvMgr.state = CARDSCAN_XFR_STATE_TRANSFER_DONE;
        sCounter1 = 0;
    }
    else if (sSendRecvMgr.master_slave)
    {
        StartTm3();
    }
    else
    {
        EnableSio();
    }
}

static void ChecksumReceived(void)
{
    // The verdict loaded here travels in a later exchange, which is why the parent keeps starting
    // them. Both sides finish on seeing 1 or 2 in slot 1; other values are ignored.
    if (!sSendRecvMgr.master_slave)
        REG_CARDSCAN_SIOMLT_SEND = sSendRecvMgr.checksumResult;
    u16 verdict = REG_CARDSCAN_SIOMULTI(1);
    if (verdict == 1 || verdict == 2)
    {
        if (sSendRecvMgr.master_slave)
            sSendRecvMgr.checksumResult = (u8)verdict;
        sSendRecvMgr.state = CARDSCAN_XFR_STATE_DONE;
    }
}

void CardscanHelper_SerialCallback(void)
{
    // Interrupts in the remaining states are ignored, so one that arrives between two phases can't
    // move the cursor or the state before the next frame step has set up the port.
    switch (sSendRecvMgr.state)
    {
    case CARDSCAN_XFR_STATE_HANDSHAKE:
        HandshakeReceived();
        break;
    case CARDSCAN_XFR_STATE_TRANSFER:
        StreamWordReceived();
        break;
    case CARDSCAN_XFR_STATE_CHECKSUM:
        ChecksumReceived();
        break;
    }
}

void CardscanHelper_Timer3Callback(void)
{
    // Turning the timer off first makes each timer interrupt start one exchange;
    // StreamWordReceived has to arm it again for the next word.
    DisableTm3();
    EnableSio();
}
