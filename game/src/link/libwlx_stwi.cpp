// The wireless adapter's command layer: builds request packets, starts them
// on the 32-bit serial port, restarts them on a timeout and reports each end
// to the master callback.
#include "link/libwlx_stwi.h"

#include <cstdio>
#include <cstring>

#include "vnt/hardware.h"

// Runs one adapter command at a time through the status block that gSTWIStatus points to. A
// request passes through Send: STWI_init accepts or refuses it, the payload goes into the request
// packet, and STWI_start_Command writes the header word and starts the port. The command counts as
// running while sending is 1; STWI_poll_CommandEnd and the timer routine can both end it with an
// error. STWI_init_all has to come first, because it places the status block and wipes the timer
// choice and callbacks kept there.
#define REG_OFFSET_SIODATA32 0x120
#define REG_SIODATA32 PC_REG32(REG_OFFSET_SIODATA32)
#define REG_SIOCNT PC_REG16(REG_OFFSET_SIOCNT)
#define REG_RCNT PC_REG16(REG_OFFSET_RCNT)

// The three values differ only in two bits of the serial control register. START is MODE plus bit
// 7, which begins a transfer; SLAVE keeps bit 7 but drops bit 0, so the clock comes from the other
// side.
#define SIO_32BIT_MODE 0x5003
#define SIO_32BIT_START 0x5083
#define SIO_32BIT_SLAVE 0x5082
#define RCNT_SERIAL 0x100

STWIStatus *gSTWIStatus;
const WlxAdapter *gWlxAdapter;

// --- Interrupts ---

u16 STWI_DisableIME(void)
{
    u16 ime = REG_IME;
    REG_IME = 0;
    return ime;
}

void STWI_RestoreIME(u16 ime)
{
    REG_IME = ime;
}

static void EnableIntr(u16 mask)
{
    // The enable register is read, changed and written back, so an interrupt routine that also
    // changes it must not run in between.
    u16 ime = STWI_DisableIME();
    REG_IE |= mask;
    STWI_RestoreIME(ime);
}

static u16 TimerIntrFlag(void)
{
    // The four timer flags are neighbouring bits, so timer 2 is the timer 0 flag shifted left by
    // two.
    return (u16)(INTR_FLAG_TIMER0 << (gSTWIStatus->timerSelect & 3));
}

// --- Packets and callbacks ---

// The interrupt structures the layer was started on, so that their packets'
// addresses turn back into pointers without the place check of every other
// address.
static struct
{
    PcAddr addr;
    WlxIntrStruct *p;
} sIntrStructs[8];
static u32 sNextIntrStruct;

static WlxPacket *PacketAt(PcAddr a)
{
    // An address matches only if a whole packet still fits between it and the end of the
    // structure. What matches no entry goes to PcWritableAt, and the result can be null, which is
    // why callers test the packet pointer.
    for (const auto &s : sIntrStructs)
        if (s.p != nullptr && a - s.addr < sizeof(WlxIntrStruct) &&
            sizeof(WlxPacket) <= sizeof(WlxIntrStruct) - (a - s.addr))
            return reinterpret_cast<WlxPacket *>(reinterpret_cast<u8 *>(s.p) + (a - s.addr));
    return static_cast<WlxPacket *>(PcWritableAt(a, sizeof(WlxPacket)));
}

WlxPacket *STWI_TxPacket(void)
{
    return gSTWIStatus != nullptr ? PacketAt(gSTWIStatus->txPacket) : nullptr;
}

WlxPacket *STWI_RxPacket(void)
{
    return gSTWIStatus != nullptr ? PacketAt(gSTWIStatus->rxPacket) : nullptr;
}

void STWI_CallMaster(u8 command, u16 result)
{
    // Address 0 means that nobody listens. The library layer uses this to run commands of its own
    // without a report.
    if (gSTWIStatus == nullptr || gSTWIStatus->callbackM == 0)
        return;
    WlxCallbackM callback = reinterpret_cast<WlxCallbackM>(PcCodeAt(gSTWIStatus->callbackM));
    if (callback != nullptr)
        callback(command, result);
}

void STWI_CallSlave(u16 command)
{
    if (gSTWIStatus == nullptr || gSTWIStatus->callbackS == 0)
        return;
    WlxCallbackS callback = reinterpret_cast<WlxCallbackS>(PcCodeAt(gSTWIStatus->callbackS));
    if (callback != nullptr)
        callback(command);
}

// --- Set-up ---

// The serial interrupt routine. The handheld's adapter is never present here,
// so nothing moves packet words; a stand-in behind gWlxAdapter ends commands.
void IntrSIO32(void)
{
}

// Leaves the packet addresses, the callbacks and timerSelect alone, so commands can be sent again
// after a soft reset without a new STWI_init_all.
static void ClearStatus(STWIStatus *s)
{
    s->state = 0;
    s->reqLength = 0;
    s->reqNext = 0;
    s->reqActiveCommand = 0;
    s->ackLength = 0;
    s->ackNext = 0;
    s->ackActiveCommand = 0;
    s->timerState = 0;
    s->timerActive = 0;
    s->error = 0;
    s->msMode = 1;
    s->recoveryCount = 0;
    s->sending = 0;
}

void STWI_init_all(WlxIntrStruct *intrStruct, void (**serialIntr)(void), bool8 copyInterruptToRam)
{
    if (serialIntr != nullptr)
        *serialIntr = IntrSIO32;
    // The flag only decides where in the caller's structure the status block lies: in block2, or
    // at the start of block1. The structure has to outlive the layer, as nothing is copied out of
    // it.
    gSTWIStatus = copyInterruptToRam ? &intrStruct->block2 : reinterpret_cast<STWIStatus *>(intrStruct->block1);
    // Clearing comes before the packet addresses are stored, and it also sets the callbacks to 0
    // and the timer choice to timer 0.
    memset(gSTWIStatus, 0, sizeof(STWIStatus));
    PcAddr addr = PcAddrOf(intrStruct);
    bool known = false;
    for (const auto &k : sIntrStructs)
        known = known || (k.p == intrStruct && k.addr == addr);
    // Starting again on the same structure takes no second entry. The table is a ring: the ninth
    // different structure replaces the first, as 8 % 8 is 0.
    if (!known)
        sIntrStructs[sNextIntrStruct++ % ARRAY_COUNT(sIntrStructs)] = {addr, intrStruct};
    gSTWIStatus->rxPacket = PcAddrOf(&intrStruct->rxPacketAlloc);
    gSTWIStatus->txPacket = PcAddrOf(&intrStruct->txPacketAlloc);
    gSTWIStatus->msMode = 1;
    REG_RCNT = RCNT_SERIAL;
    REG_SIOCNT = SIO_32BIT_MODE;
    EnableIntr(INTR_FLAG_SERIAL);
}

// Must follow STWI_init_all, which would reset the choice to timer 0. Only the low two bits of
// timerNo count, so 5 selects timer 1.
void STWI_init_timer(void (**timerIntr)(void), s32 timerNo)
{
    if (gSTWIStatus == nullptr)
        return;
    if (timerIntr != nullptr)
        *timerIntr = STWI_intr_timer;
    gSTWIStatus->timerSelect = (u8)(timerNo & 3);
    EnableIntr(TimerIntrFlag());
}

void VntWLX_SoftReset(void)
{
    REG_RCNT = 0x8000;
    REG_RCNT = 0x80A0;
    if (gSTWIStatus == nullptr)
        return;
    u8 t = gSTWIStatus->timerSelect & 3;
    REG_TMCNT_H(t) = TIMER_ENABLE | TIMER_1024CLK;
    REG_TMCNT_H(t) = 0;
    REG_TMCNT_L(t) = 0;
    REG_SIOCNT = SIO_32BIT_MODE;
    ClearStatus(gSTWIStatus);
}

void STWI_set_MS_mode(u8 mode)
{
    if (gSTWIStatus != nullptr)
        gSTWIStatus->msMode = mode;
}

// Answers 0xFFFF both for an unknown index and before start-up, so a caller that compares the mode
// with 1 treats a layer that was not started as not being master.
u16 STWI_read_status(u8 index)
{
    if (gSTWIStatus == nullptr)
        return 0xFFFF;
    switch (index)
    {
    case 0:
        return gSTWIStatus->error;
    case 1:
        return gSTWIStatus->msMode;
    case 2:
        return (u16)gSTWIStatus->state;
    case 3:
        return gSTWIStatus->reqActiveCommand;
    default:
        return 0xFFFF;
    }
}

void STWI_init_Callback_M(void)
{
    if (gSTWIStatus != nullptr)
        gSTWIStatus->callbackM = 0;
}

void STWI_init_Callback_S(void)
{
    if (gSTWIStatus != nullptr)
        gSTWIStatus->callbackS = 0;
}

void STWI_set_Callback_M(WlxCallbackM callback)
{
    // Kept as an address rather than a pointer; STWI_CallMaster turns it back with PcCodeAt at the
    // time of the call.
    if (gSTWIStatus != nullptr)
        gSTWIStatus->callbackM = PcAddrOf(reinterpret_cast<const void *>(callback));
}

void STWI_set_Callback_S(WlxCallbackS callback)
{
    if (gSTWIStatus != nullptr)
        gSTWIStatus->callbackS = PcAddrOf(reinterpret_cast<const void *>(callback));
}

void STWI_set_Callback_ID(WlxCallbackID callback)
{
    if (gSTWIStatus != nullptr)
        gSTWIStatus->callbackID = PcAddrOf(reinterpret_cast<const void *>(callback));
}

// --- Running a command ---

static bool8 HandsOverClock(u8 command)
{
    return command == 0x25 || command == 0x27 || command == 0x35 || command == 0x37;
}

// The command failed for good: error 1 to the master callback.
static void FailCommand(void)
{
    u8 command = gSTWIStatus->reqActiveCommand;
    // For the commands that hand over the clock the state is left as it was; the others go to
    // state 4.
    if (!HandsOverClock(command))
        gSTWIStatus->state = 4;
    gSTWIStatus->error = STWI_ERROR_FAILED;
    // Cleared before the callback runs, because a callback may start the next command at once and
    // STWI_init would refuse that one as busy.
    gSTWIStatus->sending = 0;
    STWI_CallMaster(command, STWI_ERROR_FAILED);
}

// Does not wait in a loop. The adapter hook gets one call to finish the command, and a command
// still running after that is failed on the spot. A command refused by STWI_init never set
// sending, so its refusal code comes straight back from here.
u16 STWI_poll_CommandEnd(void)
{
    if (gSTWIStatus == nullptr)
        return 0;
    if (gSTWIStatus->sending == 1 && gWlxAdapter != nullptr && gWlxAdapter->poll != nullptr)
        gWlxAdapter->poll();
    if (gSTWIStatus->sending == 1)
    {
        // No adapter answers here, so waiting on would never end.
        fprintf(stderr, "wireless adapter: command 0x%02X got no answer; it ends with error 1\n",
                gSTWIStatus->reqActiveCommand);
        // The timer goes first, so that a late timeout cannot restart a command that has already
        // been reported as failed.
        STWI_stop_timer();
        FailCommand();
    }
    // Read after the callback has run, so if the callback ran commands of its own, this is the
    // error of the last of them.
    return gSTWIStatus->error;
}

// TRUE means refused, and the caller must not go on to start the command. The refusal is already
// stored in error and reported under the new command's number, while reqActiveCommand still names
// the earlier one.
bool8 STWI_init(u8 command)
{
    if (gSTWIStatus == nullptr)
        return TRUE;
    if (REG_IME == 0)
    {
        gSTWIStatus->error = STWI_ERROR_NO_INTERRUPTS;
        STWI_CallMaster(command, STWI_ERROR_NO_INTERRUPTS);
        return TRUE;
    }
    if (gSTWIStatus->sending == 1)
    {
        gSTWIStatus->error = STWI_ERROR_BUSY;
        gSTWIStatus->sending = 0;
        STWI_CallMaster(command, STWI_ERROR_BUSY);
        return TRUE;
    }
    if (gSTWIStatus->msMode == 0)
    {
        gSTWIStatus->error = STWI_ERROR_NOT_MASTER;
        STWI_CallMaster(command, STWI_ERROR_NOT_MASTER);
        return TRUE;
    }
    // From here the layer is taken. The lengths and counters go back to zero, so the payload
    // length has to be set after this call, and the restart count begins anew for each accepted
    // command.
    gSTWIStatus->sending = 1;
    gSTWIStatus->state = 0;
    gSTWIStatus->reqActiveCommand = command;
    gSTWIStatus->reqLength = 0;
    gSTWIStatus->reqNext = 0;
    gSTWIStatus->ackLength = 0;
    gSTWIStatus->ackNext = 0;
    gSTWIStatus->ackActiveCommand = 0;
    gSTWIStatus->timerActive = 0;
    gSTWIStatus->timerState = 0;
    gSTWIStatus->error = 0;
    gSTWIStatus->recoveryCount = 0;
    REG_RCNT = RCNT_SERIAL;
    REG_SIOCNT = SIO_32BIT_MODE;
    return FALSE;
}

void STWI_start_Command(void)
{
    WlxPacket *tx = STWI_TxPacket();
    // The tag fills the upper half, the number of payload words bits 8 to 15 and the command the
    // low byte. Command 0x17 with one payload word has the lower half 0x0117.
    u32 word0 = ((u32)STWI_PACKET_TAG << 16) | ((u32)gSTWIStatus->reqLength << 8) | gSTWIStatus->reqActiveCommand;
    if (tx != nullptr)
        tx->wlxPacket32.command = word0;
    REG_SIODATA32 = word0;
    gSTWIStatus->state = 0;
    // Word 0 is already in the data register, so the next word to send is number 1.
    gSTWIStatus->reqNext = 1;
    EnableIntr(INTR_FLAG_SERIAL | TimerIntrFlag());
    REG_SIOCNT = SIO_32BIT_START;
    // The hook comes last, when the packet, the status and the port are all set up for it to read.
    if (gWlxAdapter != nullptr && gWlxAdapter->startCommand != nullptr)
        gWlxAdapter->startCommand();
}

// --- Timeouts ---

void STWI_set_timer(u8 count)
{
    static const struct
    {
        u8 count;
        u16 reload;
        u8 timerState;
    } kTimeouts[] = {
        {50, 0xFCCB, 1},
        {80, 0xFAE0, 2},
        {100, 0xF996, 3},
        {130, 0xF7AD, 4},
    };
    if (gSTWIStatus == nullptr)
        return;
    u8 t = gSTWIStatus->timerSelect & 3;
    for (const auto &timeout : kTimeouts)
        if (timeout.count == count)
        {
            REG_TMCNT_L(t) = timeout.reload;
            REG_TMCNT_H(t) = TIMER_ENABLE | TIMER_INTR_ENABLE | TIMER_1024CLK;
            gSTWIStatus->timerState = timeout.timerState;
        }
    REG_IF &= (u16)~TimerIntrFlag();   // acknowledged: no longer pending
    EnableIntr(TimerIntrFlag());
}

void STWI_stop_timer(void)
{
    if (gSTWIStatus == nullptr)
        return;
    u8 t = gSTWIStatus->timerSelect & 3;
    // State 0 matches no case in STWI_intr_timer, so an interrupt that still arrives after the
    // stop does nothing.
    gSTWIStatus->timerState = 0;
    REG_TMCNT_L(t) = 0;
    REG_TMCNT_H(t) = 0;
}

void STWI_intr_timer(void)
{
    if (gSTWIStatus == nullptr)
        return;
    // The states come from STWI_set_timer: 1 and 4 (counts 50 and 130) send the command again.
    // State 2 (count 80) waits another 50, which sets state 1, so the next timeout restarts the
    // command. State 3 (count 100) resets the port and tells the slave callback 0xFF.
    switch (gSTWIStatus->timerState)
    {
    case 1:
    case 4:
        STWI_stop_timer();
        STWI_restart_Command();
        break;
    case 2:
        gSTWIStatus->timerActive = 1;
        STWI_set_timer(50);
        break;
    case 3:
        gSTWIStatus->timerActive = 1;
        STWI_stop_timer();
        STWI_reset_ClockCounter();
        STWI_CallSlave(0xFF);
        break;
    }
}

void STWI_restart_Command(void)
{
    // A command goes out at most three times, once at first and twice from here; the next timeout
    // fails it. The restart uses the request packet and reqLength as they stand, so neither may
    // change while a command runs.
    if (gSTWIStatus->recoveryCount < 2)
    {
        gSTWIStatus->recoveryCount++;
        STWI_start_Command();
        return;
    }
    FailCommand();
}

// Leaves the port waiting on the other side's clock. The control register passes through 0 and the
// plain mode before the slave value is written.
void STWI_reset_ClockCounter(void)
{
    gSTWIStatus->state = 5;
    gSTWIStatus->reqLength = 0;
    gSTWIStatus->reqNext = 0;
    REG_SIODATA32 = 0x80000000;
    REG_SIOCNT = 0;
    REG_SIOCNT = SIO_32BIT_MODE;
    REG_SIOCNT = SIO_32BIT_SLAVE;
}

// --- The request family ---

// Starts a command with `words` payload words already in the request packet.
static void Send(u8 command, const u32 *payload, u8 words)
{
    // Tested before anything is written, so a refused request leaves the packet of the earlier
    // command untouched.
    if (STWI_init(command))
        return;
    WlxPacket *tx = STWI_TxPacket();
    if (words > 28)
        words = 28;
    if (tx != nullptr && words != 0)
        memcpy(tx->wlxPacket32.data, payload, (size_t)words * 4);
    gSTWIStatus->reqLength = words;
    STWI_start_Command();
}

void STWI_send_ResetREQ(void)
{
    Send(0x10, nullptr, 0);
}

void STWI_send_LinkStatusREQ(void)
{
    Send(0x11, nullptr, 0);
}

void STWI_send_VersionStatusREQ(void)
{
    Send(0x12, nullptr, 0);
}

void STWI_send_SystemStatusREQ(void)
{
    Send(0x13, nullptr, 0);
}

void STWI_send_SlotStatusREQ(void)
{
    Send(0x14, nullptr, 0);
}

void STWI_send_ConfigStatusREQ(void)
{
    Send(0x15, nullptr, 0);
}

// Copies exactly 13 and 8 bytes without looking for a terminator, so both names must be at least
// that long in memory. A null name is sent as zeros. Only 13 bytes of game name are filled, so
// packet byte 19 stays 0.
void STWI_send_GameConfigREQ(u16 serialNo, const u8 *gname, const u8 *uname)
{
    // Packet bytes 4-5 serial number, 6-19 game name, 20-27 user name.
    u8 bytes[24] = {};
    bytes[0] = (u8)serialNo;
    bytes[1] = (u8)(serialNo >> 8);
    if (gname != nullptr)
        memcpy(&bytes[2], gname, 13);
    if (uname != nullptr)
        memcpy(&bytes[16], uname, 8);
    u32 words[6];
    memcpy(words, bytes, sizeof(words));
    Send(0x16, words, 6);
}

void STWI_send_SystemConfigREQ(u16 availSlotFlag, u8 maxMFrame, u8 mcTimer)
{
    // Slots 0x003C, maxMFrame 4 and mcTimer 32 make the word 0x003C0420.
    u32 word = mcTimer | ((u32)maxMFrame << 8) | ((u32)availSlotFlag << 16);
    Send(0x17, &word, 1);
}

void STWI_send_SC_StartREQ(void)
{
    Send(0x19, nullptr, 0);
}

void STWI_send_SC_PollingREQ(void)
{
    Send(0x1A, nullptr, 0);
}

void STWI_send_SC_EndREQ(void)
{
    Send(0x1B, nullptr, 0);
}

void STWI_send_SP_StartREQ(void)
{
    Send(0x1C, nullptr, 0);
}

void STWI_send_SP_PollingREQ(void)
{
    Send(0x1D, nullptr, 0);
}

void STWI_send_SP_EndREQ(void)
{
    Send(0x1E, nullptr, 0);
}

void STWI_send_CP_StartREQ(u16 parentId)
{
    u32 word = parentId;
    Send(0x1F, &word, 1);
}

void STWI_send_CP_PollingREQ(void)
{
    Send(0x20, nullptr, 0);
}

void STWI_send_CP_EndREQ(void)
{
    Send(0x21, nullptr, 0);
}

static void SendFrame(u8 command, const void *data, u32 size)
{
    u32 words[28] = {};
    // Rounds the size up to whole words: 5 bytes give 4 / 4 + 1 = 2 words, and 112 bytes give the
    // full 28. The copy below is in whole words too, so data must be readable up to the next
    // multiple of four.
    u32 count = ((size - 1) & 0x1FF) / 4 + 1;
    if (count > 28)
        count = 28;
    if (data != nullptr)
        memcpy(words, data, count * 4);
    Send(command, words, (u8)count);
}

void STWI_send_DataTxREQ(const void *data, u8 size)
{
    SendFrame(0x24, data, size);
}

void STWI_send_DataTxAndChangeREQ(const void *data, u8 size)
{
    SendFrame(0x25, data, size);
}

void STWI_send_DataRxREQ(void)
{
    Send(0x26, nullptr, 0);
}

void STWI_send_MS_ChangeREQ(void)
{
    Send(0x27, nullptr, 0);
}

void STWI_send_DataReadyAndChangeREQ(u8 unk)
{
    u32 word = unk;
    // A zero argument sends the command without any payload word rather than with a word of 0.
    Send(0x28, &word, unk != 0 ? 1 : 0);
}

void STWI_send_DisconnectedAndChangeREQ(u8 unk0, u8 unk1)
{
    u32 word = unk0 | ((u32)unk1 << 8);
    Send(0x29, &word, 1);
}

void STWI_send_DisconnectREQ(u8 slots)
{
    u32 word = slots;
    Send(0x30, &word, 1);
}

void STWI_send_TestModeREQ(u8 unk0, u8 unk1)
{
    u32 word = unk0 | ((u32)unk1 << 8);
    Send(0x31, &word, 1);
}

void STWI_send_CPR_StartREQ(u16 partnerId, u16 ownId, u8 slots)
{
    // The slot word is the second payload word, so it starts at packet byte 8, where the library's
    // recovery callback reads it back.
    u32 words[2] = {((u32)partnerId << 16) | ownId, slots};
    Send(0x32, words, 2);
}

void STWI_send_CPR_PollingREQ(void)
{
    Send(0x33, nullptr, 0);
}

void STWI_send_CPR_EndREQ(void)
{
    Send(0x34, nullptr, 0);
}

void STWI_send_ResumeRetransmitAndChangeREQ(void)
{
    Send(0x37, nullptr, 0);
}

void STWI_send_StopModeREQ(void)
{
    Send(0x3D, nullptr, 0);
}
