// The wireless adapter library: its work buffer, start-up, the request
// family (search, connect, recovery, disconnect, configuration) and link
// supervision of the four partner slots.
#include "link/libwlx_wlx.h"

#include <cstdint>
#include <cstring>

#include "link/libwlx_sio32id.h"
#include "pc_paths.h"
#include "vnt/hardware.h"

// Keeps the state of up to four partner slots on top of the command layer. A request function
// installs a master callback and sends its command; when the command ends, the callback reads the
// reply, updates gWlxLinkStatus and gWlxStatic, and finishes in wlx_STC_REQ_callback, which stores
// the result and tells the user. wlx_initializeAPI must succeed first, as it points these globals
// into the caller's work buffer. Once linked, wlx_syncVBlank counts frames for the watchdog and
// the check interval, and wlx_REQBN_watchLink decides which slots are lost or recovered.
#define REG_SIOCNT PC_REG16(REG_OFFSET_SIOCNT)
#define SIO_MULTI_MODE 0x2000

PC_ASSET_DATA(LLSFStruct, llsf_struct, 2);
PC_ASSET_DATA(WlxNIStartValues, gWlxNIStartValues, 1);
PC_ASSET_DATA(u8, str_checkLbootLL, 16);
PC_ASSET_DATA(u8, version_string, 32);

WlxLinkStatus *gWlxLinkStatus;
WlxStatic *gWlxStatic;
WlxFixed *gWlxFixed;
WlxSlotStatusNI *gWlxSlotStatusNI[4];
WlxSlotStatusUNI *gWlxSlotStatusUNI[4];

// Holds a tag, then a copy of a WlxLinkStatus, then at WLX_LBOOT_SUM_OFFSET a 16-bit byte sum, low
// byte first. wlx_LBOOT_CHILD_inheritanceLinkStatus checks and reads it.
u8 gWlxLbootHandOver[184];

// --- Interrupts and small helpers ---

u16 wlx_DisableIME(void)
{
    return STWI_DisableIME();
}

void wlx_RestoreIME(u16 ime)
{
    STWI_RestoreIME(ime);
}

u32 wlx_ReplyBytes(const WlxPacket *reply)
{
    // Byte 1 of a reply is its number of payload words. The limit of 28 words keeps the loops over
    // a reply inside 112 payload bytes, whatever the count says.
    u32 words = reply->wlxPacket8[1];
    return (words > 28 ? 28 : words) * 4;
}

static u8 ReplyCommand(void)
{
    WlxPacket *rx = STWI_RxPacket();
    // With no packet the answer is 0, which matches none of the reply numbers compared here, since
    // those have 0x80 added.
    return rx != nullptr ? rx->wlxPacket8[0] : 0;
}

// A reply that is not the command's own answers 16.
static u16 CheckReply(u8 command, u16 result)
{
    // A reply carries its command plus 0x80, so 0x1A is answered by 0x9A. Only a successful result
    // is tested; an error passes through unchanged. A result of 0 from here therefore also tells
    // the callbacks that a receive packet exists.
    if (result == 0 && ReplyCommand() != (u8)(command + 0x80))
        return WLX_RESULT_WRONG_REPLY;
    return result;
}

static bool8 CommandRunning(void)
{
    return gSTWIStatus != nullptr && gSTWIStatus->sending == 1;
}

// Tells the user's request callback, when one is set and enabled.
static void Report(u16 command, u16 result)
{
    if (gWlxStatic == nullptr || !(gWlxStatic->flags & WLX_FLAG_REQ_CALLBACK) || gWlxFixed->reqCallback == 0)
        return;
    WlxReqCallback callback = reinterpret_cast<WlxReqCallback>(PcCodeAt(gWlxFixed->reqCallback));
    if (callback != nullptr)
        callback(command, result);
}

// The common last step of the requests. The result is stored before the user hears of it, and
// afterwards the default callback takes over, so that a later 0xFF message still has a receiver.
void wlx_STC_REQ_callback(u8 command, u16 result)
{
    if (gWlxStatic != nullptr)
        gWlxStatic->reqResult = result;
    Report(command, result);
    STWI_set_Callback_M(wlx_CB_defaultCallback);
}

// Runs a command of the library's own and waits for it; no callback sees it.
static u16 Waited(void (*send)(void))
{
    STWI_init_Callback_M();
    send();
    return STWI_poll_CommandEnd();
}

static u16 WaitedDisconnect(u8 slots)
{
    STWI_init_Callback_M();
    STWI_send_DisconnectREQ(slots);
    return STWI_poll_CommandEnd();
}

// The system status reply: own id at byte 4, the adapter's connected slots at
// byte 6, the status byte at 7.
static bool8 AdapterReportsLink(void)
{
    WlxPacket *rx = STWI_RxPacket();
    // The low four bits stand for the four slots, so any of them set means that the adapter still
    // holds a link.
    return rx != nullptr && (rx->wlxPacket8[6] & 0x0F) != 0;
}

// Removes every connected or lost slot with its data and partner.
static void DropAllSlots(void)
{
    for (u8 i = 0; i < 4; i++)
        if ((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) & (1 << i))
        {
            wlx_clearSlot(0x0F, i);
            wlx_STC_removeLinkData(i, TRUE);
        }
    // 0xFF means no link. It is set here because wlx_STC_removeLinkData resets the role only for a
    // child, not for a parent.
    gWlxLinkStatus->parentChild = 0xFF;
}

// Whether the work buffer lies in the game image where the game may write
// (its static data or the game heap), so that the addresses the library keeps
// of its parts can be kept in 32 bits.
static bool8 BufferInImage(const void *buffer, u32 size)
{
    uintptr_t p = (uintptr_t)buffer;
    uintptr_t start = (uintptr_t)PcImageStart();
    uintptr_t end = (uintptr_t)PcImageEnd();
    // Compares the room left with the size instead of adding the size to the address, which could
    // wrap around.
    if (p < start || p >= end || end - p < size)
        return FALSE;
    return PcWritableAt(PcAddrOf(buffer), size) != nullptr;
}

// --- Start-up and set-up ---

u16 wlx_initializeAPI(void *buffer, u16 size, void (**serialIntr)(void), bool8 copyInterruptToRam)
{
    if ((uintptr_t)buffer & 3)
        return WLX_RESULT_BUFFER_PLACE;
    u16 need = copyInterruptToRam ? WLX_API_BUFFER_SIZE : WLX_API_BUFFER_SIZE_SMALL;
    if (size < need)
        return WLX_RESULT_BUFFER_SMALL;
    if (!BufferInImage(buffer, need))
        return WLX_RESULT_BUFFER_PLACE;
    u8 *b = static_cast<u8 *>(buffer);
    // Clears only the part ahead of the interrupt structure; STWI_init_all clears the status block
    // inside that one itself.
    memset(b, 0, WLX_BUFFER_INTR);
    wlx_RememberPlace(b, need);
    gWlxLinkStatus = reinterpret_cast<WlxLinkStatus *>(b + WLX_BUFFER_LINK_STATUS);
    gWlxStatic = reinterpret_cast<WlxStatic *>(b + WLX_BUFFER_STATIC);
    gWlxFixed = reinterpret_cast<WlxFixed *>(b + WLX_BUFFER_FIXED);
    for (int i = 0; i < 4; i++)
    {
        gWlxSlotStatusNI[i] = reinterpret_cast<WlxSlotStatusNI *>(b + WLX_BUFFER_NI + i * sizeof(WlxSlotStatusNI));
        gWlxSlotStatusUNI[i] = reinterpret_cast<WlxSlotStatusUNI *>(b + WLX_BUFFER_UNI + i * sizeof(WlxSlotStatusUNI));
    }
    WlxIntrStruct *intr = reinterpret_cast<WlxIntrStruct *>(b + WLX_BUFFER_INTR);
    STWI_init_all(intr, serialIntr, copyInterruptToRam);
    gWlxFixed->STWIBuffer = PcAddrOf(intr);
    // Has to wait until the pointers above are set, because it writes through them. Static flags
    // were just zeroed, so the request callback starts disabled.
    wlx_STC_clearAPIVariables();
    for (int i = 0; i < 4; i++)
    {
        gWlxSlotStatusNI[i]->recvBuffer = 0;
        gWlxSlotStatusNI[i]->recvBufferSize = 0;
        gWlxSlotStatusUNI[i]->recvBuffer = 0;
        gWlxSlotStatusUNI[i]->recvBufferSize = 0;
    }
    gWlxFixed->fastCopyPtr = PcAddrOf(reinterpret_cast<const void *>(&wlx_STC_fastCopy));
    return WLX_RESULT_OK;
}

void wlx_STC_clearAPIVariables(void)
{
    if (gWlxStatic == nullptr)
        return;
    u16 ime = wlx_DisableIME();
    // The one thing kept is whether the request callback is enabled. Its address lies in
    // gWlxFixed, which is not cleared here, so the user's callback survives a reset.
    u8 keep = gWlxStatic->flags & WLX_FLAG_REQ_CALLBACK;
    memset(gWlxStatic, 0, sizeof(*gWlxStatic));
    gWlxStatic->flags = keep;
    memset(gWlxLinkStatus, 0, sizeof(*gWlxLinkStatus));
    gWlxLinkStatus->watchInterval = 4;
    gWlxStatic->nowWatchInterval = 0;
    // The role values are 0 for child, 1 for parent and 0xFF for none. The memset above leaves 0,
    // which would read as a connected child.
    gWlxLinkStatus->parentChild = 0xFF;
    wlx_clearAllSlot();
    gWlxStatic->SCStartFlag = 0;
    memset(gWlxStatic->cidBak, 0, sizeof(gWlxStatic->cidBak));
    wlx_RestoreIME(ime);
}

void wlx_setTimerInterrupt(u8 timerNo, void (**timerIntr)(void))
{
    STWI_init_timer(timerIntr, timerNo);
}

void wlx_setREQCallback(WlxReqCallback callback)
{
    if (gWlxFixed == nullptr)
        return;
    gWlxFixed->reqCallback = PcAddrOf(reinterpret_cast<const void *>(callback));
    // A null callback also switches reporting off.
    wlx_enableREQCallback(callback != nullptr);
}

void wlx_enableREQCallback(bool8 enable)
{
    if (gWlxStatic == nullptr)
        return;
    if (enable)
        gWlxStatic->flags |= WLX_FLAG_REQ_CALLBACK;
    else
        gWlxStatic->flags &= (u8)~WLX_FLAG_REQ_CALLBACK;
}

void wlx_setMSCCallback(WlxCallbackS callback)
{
    STWI_set_Callback_S(callback);
}

WlxPacket *wlx_getSTWIRecvBuffer(void)
{
    return STWI_RxPacket();
}

// Answers -1 when interrupts are off, as the reset and identity check are not attempted then.
// Otherwise the identity comes back, and 0 means no adapter was found and the port has been
// switched to multi mode. All link state is lost in either of the latter cases.
s32 wlx_REQBN_softReset_and_checkID(void)
{
    if (REG_IME == 0)
        return -1;
    VntWLX_SoftReset();
    wlx_STC_clearAPIVariables();
    u16 id = VntWLX_checkID(8);
    if (id == 0)
        REG_SIOCNT = SIO_MULTI_MODE;
    return id;
}

static void wlx_CB_stopMode(u8 command, u16 result)
{
    if (result == 0)
        REG_SIOCNT = SIO_MULTI_MODE;
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_stopMode(void)
{
    if (REG_IME == 0)
    {
        // Stored in the command layer as well, so that polling for the end of the command gives an
        // error and not the outcome of an earlier one.
        if (gSTWIStatus != nullptr)
            gSTWIStatus->error = STWI_ERROR_NO_INTERRUPTS;
        wlx_STC_REQ_callback(0x3D, WLX_RESULT_NO_INTERRUPTS);
        return;
    }
    VntWLX_SoftReset();
    wlx_STC_clearAPIVariables();
    if (VntWLX_checkID(8) == WLX_SIO32_IDENTITY && gSTWIStatus != nullptr)
    {
        // The adapter needs a moment after its reset. The emulated timers
        // move only between frames, so the timer is run and stopped without
        // waiting on its count.
        u8 t = gSTWIStatus->timerSelect & 3;
        REG_TMCNT_L(t) = 0;
        REG_TMCNT_H(t) = TIMER_ENABLE | TIMER_1024CLK;
        REG_TMCNT_H(t) = 0;
        // The command goes out only to an adapter that showed the expected identity, and the port
        // changes mode in the callback once the command succeeded. Without such an adapter the
        // lines below switch the port at once and report success.
        STWI_set_Callback_M(wlx_CB_stopMode);
        STWI_send_StopModeREQ();
        return;
    }
    REG_SIOCNT = SIO_MULTI_MODE;
    wlx_STC_REQ_callback(0x3D, 0);
}

u16 wlx_waitREQComplete(void)
{
    STWI_poll_CommandEnd();
    // Gives the result after the callback's own checks, not the raw error of the poll. A reply
    // with the wrong number, for instance, ends the command without error, yet reads as
    // WLX_RESULT_WRONG_REPLY here.
    return gWlxStatic != nullptr ? gWlxStatic->reqResult : 0;
}

static void wlx_CB_reset(u8 command, u16 result)
{
    // Clearing comes before the common callback because it also zeroes reqResult, and the result
    // stored next would be lost the other way round.
    if (result == 0)
        wlx_STC_clearAPIVariables();
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_reset(void)
{
    STWI_set_Callback_M(wlx_CB_reset);
    STWI_send_ResetREQ();
}

void wlx_REQ_configSystem(u16 availSlotFlag, u8 maxMFrame, u8 mcTimer)
{
    STWI_set_Callback_M(wlx_STC_REQ_callback);
    // Only the low two bits are the caller's; 0x3C is always added, so 2 is sent as 0x3E.
    STWI_send_SystemConfigREQ((u16)((availSlotFlag & 3) | 0x3C), maxMFrame, mcTimer);
    if (gWlxStatic == nullptr)
        return;
    u16 ime = wlx_DisableIME();
    // The number of silent checks a child puts up with before wlx_REQBN_watchLink gives up the
    // link. An mcTimer of 32 gives 18; 0 is caught to avoid a division by zero.
    gWlxStatic->linkEmergencyLimit = mcTimer == 0 ? 1 : (u16)(600 / mcTimer);
    wlx_RestoreIME(ime);
}

// Takes the own identity from the request packet that was just sent, and only after success, so my
// changes only when the adapter took the data.
static void wlx_CB_configGameData(u8 command, u16 result)
{
    WlxPacket *tx = STWI_TxPacket();
    if (result == 0 && tx != nullptr && gWlxLinkStatus != nullptr)
    {
        const u8 *p = tx->wlxPacket8;
        u16 serial = (u16)(p[4] | (p[5] << 8));
        WlxTgtData *my = &gWlxLinkStatus->my;
        // Bit 15 of the serial number carries the boot flag: 0x8002 becomes serialNo 2 and
        // lbootFlag 1.
        my->serialNo = serial & 0x7FFF;
        my->lbootFlag = (u8)(serial >> 15);
        memcpy(my->gname, &p[6], 13);
        memcpy(my->uname, &p[20], 8);
    }
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_configGameData(u8 lbootFlag, u16 serialNo, const u8 *gname, const u8 *uname)
{
    u16 serial = (u16)((serialNo & 0x7FFF) | (lbootFlag ? 0x8000 : 0));
    STWI_set_Callback_M(wlx_CB_configGameData);
    STWI_send_GameConfigREQ(serial, gname, uname);
}

void wlx_REQ_WLXStatus(void)
{
    STWI_set_Callback_M(wlx_STC_REQ_callback);
    STWI_send_SystemStatusREQ();
}

// Valid only while the last reply is the one to wlx_REQ_WLXStatus, 0x93. In any other case status
// is left unwritten. During a running command 0xFF is given instead of the reply byte.
u16 wlx_getWLXStatus(u8 *status)
{
    WlxPacket *rx = STWI_RxPacket();
    if (rx == nullptr || rx->wlxPacket8[0] != 0x13 + 0x80)
        return WLX_RESULT_WRONG_REPLY;
    *status = CommandRunning() ? 0xFF : rx->wlxPacket8[7];
    return 0;
}

void wlx_REQ_changeMasterSlave(void)
{
    // When the adapter already holds the clock there is nothing to send, and success is reported
    // at once.
    if (STWI_read_status(1) == 1)
    {
        STWI_set_Callback_M(wlx_STC_REQ_callback);
        STWI_send_MS_ChangeREQ();
    }
    else
    {
        wlx_STC_REQ_callback(0x27, 0);
    }
}

u8 wlx_getMasterSlave(void)
{
    if (gSTWIStatus == nullptr)
        return 1;
    if (CommandRunning())
    {
        u8 command = gSTWIStatus->reqActiveCommand;
        // While one of these commands is under way the answer is already 0, although msMode may
        // still say master.
        if (command == 0x25 || command == 0x27 || command == 0x37)
            return 0;
    }
    return gSTWIStatus->msMode;
}

void wlx_REQ_noise(void)
{
    STWI_set_Callback_M(wlx_STC_REQ_callback);
    STWI_send_TestModeREQ(1, 0);
}

u16 wlx_UNI_PARENT_getDRAC_ACK(u8 *ack)
{
    *ack = 0;
    if (gWlxLinkStatus == nullptr || gWlxLinkStatus->parentChild != 1)
        return WLX_RESULT_NOT_PARENT;
    WlxPacket *rx = STWI_RxPacket();
    u8 command = rx != nullptr ? rx->wlxPacket8[0] : 0;
    // These numbers have no 0x80 added, unlike replies: the packet is a command that came from the
    // adapter. A missing packet gives 0 and ends here too, so rx can be used below.
    if (command != 0x28 && command != 0x36)
        return WLX_RESULT_WRONG_REPLY;
    *ack = rx->wlxPacket8[1] != 0 ? (rx->wlxPacket8[4] & 0x0F) : gWlxLinkStatus->connSlotFlag;
    return 0;
}

void wlx_REQ_PARENT_resumeRetransmitAndChange(void)
{
    STWI_set_Callback_M(wlx_STC_REQ_callback);
    STWI_send_ResumeRetransmitAndChangeREQ();
}

// Answers 0 when the handed-over link was taken and 1 when nothing was changed. The library must
// be initialised already, as the state is copied into its link status.
u8 wlx_LBOOT_CHILD_inheritanceLinkStatus(void)
{
    if (gWlxLinkStatus == nullptr || memcmp(gWlxLbootHandOver, str_checkLbootLL, WLX_LBOOT_TAG_SIZE) != 0)
        return 1;
    // The sum covers every byte ahead of its own place, the tag included, and wraps at 16 bits.
    u16 sum = 0;
    for (int i = 0; i < WLX_LBOOT_SUM_OFFSET; i++)
        sum = (u16)(sum + gWlxLbootHandOver[i]);
    u16 stored = (u16)(gWlxLbootHandOver[WLX_LBOOT_SUM_OFFSET] | (gWlxLbootHandOver[WLX_LBOOT_SUM_OFFSET + 1] << 8));
    if (sum != stored)
        return 1;
    memcpy(gWlxLinkStatus, &gWlxLbootHandOver[WLX_LBOOT_TAG_SIZE], sizeof(WlxLinkStatus));
    gWlxStatic->flags |= WLX_FLAG_CHILD_BUDGET;
    return 0;
}

// --- Search, connect and recovery ---

void wlx_STC_clearLinkStatus(bool8 withPartners)
{
    wlx_clearAllSlot();
    if (withPartners)
    {
        memset(gWlxLinkStatus->partner, 0, sizeof(gWlxLinkStatus->partner));
        gWlxLinkStatus->findParentCount = 0;
    }
    gWlxLinkStatus->connCount = 0;
    memset(gWlxLinkStatus->strength, 0, sizeof(gWlxLinkStatus->strength));
    gWlxLinkStatus->connSlotFlag = 0;
    gWlxLinkStatus->linkLossSlotFlag = 0;
    gWlxLinkStatus->getNameFlag = 0;
}

static void wlx_CB_startSearchChild(u8 command, u16 result)
{
    if (result == 0)
        gWlxStatic->SCStartFlag = 1;
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_startSearchChild(void)
{
    // Asks the adapter first whether it still has connected slots. If not, what the library
    // remembers of old links is cleared before the new search. An error here is reported to the
    // user, but the search command still goes out.
    u16 error = Waited(STWI_send_SystemStatusREQ);
    if (error != 0)
        Report(0x19, error);
    else if (!AdapterReportsLink())
        wlx_STC_clearLinkStatus(TRUE);
    STWI_set_Callback_M(wlx_CB_startSearchChild);
    STWI_send_SC_StartREQ();
}

// The child list of a search reply: entries of u16 id and u8 slot. A child
// seen with signal in four polls is accepted into its slot.
static void wlx_STC_readChildList(const WlxPacket *reply)
{
    // The reply must be a copy, not the receive packet itself, because the link status command
    // below writes over that. The first two words are saved and put back at the end for whoever
    // reads the search reply afterwards.
    u32 bytes = wlx_ReplyBytes(reply);
    u32 saved[2];
    WlxPacket *rx = STWI_RxPacket();
    memcpy(saved, rx->wlxPacket8, sizeof(saved));
    // Stays zero when the link status cannot be read, so no child gains a count in that poll.
    u8 signal[4] = {};
    if (Waited(STWI_send_LinkStatusREQ) == 0 && ReplyCommand() == 0x11 + 0x80)
        memcpy(signal, &rx->wlxPacket8[4], 4);
    for (u32 at = 4; at + 4 <= 4 + bytes; at += 4)
    {
        const u8 *entry = &reply->wlxPacket8[at];
        u16 id = (u16)(entry[0] | (entry[1] << 8));
        u8 slot = entry[2];
        if (slot > 3)
            continue;
        u8 bit = (u8)(1 << slot);
        if ((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) & bit)
            continue;
        if (signal[slot] == 0)
            continue;
        // The counts 1, 2 and 3 fall short and the fourth accepts the child. A poll without signal
        // skips the slot but does not reset its count, so the four need not follow each other.
        if (++gWlxStatic->lsFixedCount[slot] > 3)
        {
            gWlxStatic->lsFixedCount[slot] = 0;
            gWlxLinkStatus->strength[slot] = 255;
            gWlxLinkStatus->connSlotFlag |= bit;
            gWlxLinkStatus->connCount++;
            gWlxLinkStatus->partner[slot].id = id;
            gWlxLinkStatus->partner[slot].slot = slot;
            gWlxLinkStatus->parentChild = 1;
            gWlxStatic->flags &= (u8)~WLX_FLAG_CHILD_BUDGET;
            // Kept apart from the partner entry, so that wlx_REQBN_watchLink can still recognise
            // the child in the adapter's list after its partner data is gone.
            gWlxStatic->cidBak[slot] = id;
        }
    }
    memcpy(rx->wlxPacket8, saved, sizeof(saved));
}

// Serves both the poll, 0x1A, and the end of the search, 0x1B. The end command's list is read as
// well, so a child can reach its fourth count there.
static void wlx_CB_pollAndEndSearchChild(u8 command, u16 result)
{
    result = CheckReply(command, result);
    if (result == 0)
    {
        WlxPacket reply;
        memcpy(&reply, STWI_RxPacket(), sizeof(reply));
        wlx_STC_readChildList(&reply);
        // The own id is fetched only while it is still 0, so later polls are spared the extra
        // command.
        if (command == 0x1A && gWlxLinkStatus->my.id == 0 && Waited(STWI_send_SystemStatusREQ) == 0)
        {
            WlxPacket *rx = STWI_RxPacket();
            if (rx->wlxPacket8[0] == 0x13 + 0x80)
                gWlxLinkStatus->my.id = (u16)(rx->wlxPacket8[4] | (rx->wlxPacket8[5] << 8));
        }
        if (command == 0x1B)
        {
            // A search that ended without any child forgets the own id, and the next search asks
            // for it again.
            if (gWlxLinkStatus->parentChild == 0xFF)
                gWlxLinkStatus->my.id = 0;
            gWlxStatic->SCStartFlag = 0;
        }
    }
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_pollSearchChild(void)
{
    STWI_set_Callback_M(wlx_CB_pollAndEndSearchChild);
    STWI_send_SC_PollingREQ();
}

void wlx_REQ_endSearchChild(void)
{
    STWI_set_Callback_M(wlx_CB_pollAndEndSearchChild);
    STWI_send_SC_EndREQ();
}

static void wlx_CB_startSearchParent(u8 command, u16 result)
{
    if (result == 0)
        wlx_STC_clearLinkStatus(FALSE);
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_startSearchParent(void)
{
    STWI_set_Callback_M(wlx_CB_startSearchParent);
    STWI_send_SP_StartREQ();
}

// The parent candidates of a search reply, 28 bytes each; a candidate whose
// check byte does not match its names is skipped.
static void wlx_STC_readParentCandidateList(const WlxPacket *reply)
{
    memset(gWlxLinkStatus->partner, 0, sizeof(gWlxLinkStatus->partner));
    gWlxLinkStatus->findParentCount = 0;
    u32 bytes = wlx_ReplyBytes(reply);
    // Seven words per candidate, so a full reply of 112 bytes holds four. With 56 bytes the
    // entries start at 4 and 32, and the next start, 60, no longer fits.
    for (u32 at = 4; at + 28 <= 4 + bytes && gWlxLinkStatus->findParentCount < 4; at += 28)
    {
        const u8 *c = &reply->wlxPacket8[at];
        u8 sum = 0;
        for (int i = 6; i < 14; i++)
            sum = (u8)(sum + c[i]);
        for (int i = 20; i < 28; i++)
            sum = (u8)(sum + c[i]);
        // The check byte is the complement of the sum over bytes 6 to 13 and 20 to 27; a sum of
        // 0x2A needs 0xD5. Bytes 14 to 18 of the game name are not covered. A skipped candidate
        // takes no place in the list.
        if (sum != (u8)~c[19] || c[2] > 3)
            continue;
        WlxTgtData *t = &gWlxLinkStatus->partner[gWlxLinkStatus->findParentCount++];
        u16 serial = (u16)(c[4] | (c[5] << 8));
        t->id = (u16)(c[0] | (c[1] << 8));
        t->slot = c[2];
        t->lbootFlag = (u8)(serial >> 15);
        t->serialNo = serial & 0x7FFF;
        memcpy(t->gname, &c[6], 13);
        memcpy(t->uname, &c[20], 8);
    }
}

static void wlx_CB_pollSearchParent(u8 command, u16 result)
{
    result = CheckReply(command, result);
    if (result == 0)
    {
        // Copied only after a good reply; on an error the candidates of the previous poll stay in
        // the list.
        WlxPacket reply;
        memcpy(&reply, STWI_RxPacket(), sizeof(reply));
        wlx_STC_readParentCandidateList(&reply);
    }
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_pollSearchParent(void)
{
    STWI_set_Callback_M(wlx_CB_pollSearchParent);
    STWI_send_SP_PollingREQ();
}

void wlx_REQ_endSearchParent(void)
{
    STWI_set_Callback_M(wlx_STC_REQ_callback);
    STWI_send_SP_EndREQ();
}

void wlx_REQ_startConnectParent(u16 pid)
{
    int i = 0;
    // The parent must be in the partner list from an earlier search. Otherwise nothing is sent and
    // the request ends at once with WLX_RESULT_NO_PARENT.
    while (i < 4 && gWlxLinkStatus->partner[i].id != pid)
        i++;
    if (i == 4)
    {
        wlx_STC_REQ_callback(0x1F, WLX_RESULT_NO_PARENT);
        return;
    }
    // The connect reply does not lead back to a candidate, so the id is remembered here for
    // wlx_CB_pollConnectParent to find the entry again.
    gWlxStatic->tryPid = pid;
    STWI_set_Callback_M(wlx_STC_REQ_callback);
    STWI_send_CP_StartREQ(pid);
}

// The connect reply: id at byte 4, slot at byte 6, status at byte 7.
static void wlx_CB_pollConnectParent(u8 command, u16 result)
{
    WlxPacket *rx = STWI_RxPacket();
    result = CheckReply(command, result);
    if (result == 0 && rx->wlxPacket8[7] == 0 && rx->wlxPacket8[6] <= 3)
    {
        u8 slot = rx->wlxPacket8[6];
        u8 bit = (u8)(1 << slot);
        // The poll and the end command share this callback, and both may report the connection.
        // The test lets only the first one count it.
        if (!(gWlxLinkStatus->connSlotFlag & bit))
        {
            gWlxLinkStatus->connSlotFlag |= bit;
            gWlxLinkStatus->linkLossSlotFlag &= (u8)~bit;
            gWlxLinkStatus->connCount++;
            gWlxLinkStatus->my.id = (u16)(rx->wlxPacket8[4] | (rx->wlxPacket8[5] << 8));
            gWlxLinkStatus->parentChild = 0;
            gWlxStatic->flags |= WLX_FLAG_CHILD_BUDGET;
            WlxTgtData parent = {};
            for (int i = 0; i < 4; i++)
                if (gWlxLinkStatus->partner[i].id == gWlxStatic->tryPid)
                {
                    // Copied out before the list is wiped, because the entry lies in that list.
                    // The parent then moves from its place among the candidates to the slot the
                    // adapter gave: found at index 2 and connected in slot 1, it ends in
                    // partner[1].
                    parent = gWlxLinkStatus->partner[i];
                    if (gWlxLinkStatus->findParentCount != 0)
                    {
                        memset(gWlxLinkStatus->partner, 0, sizeof(gWlxLinkStatus->partner));
                        gWlxLinkStatus->findParentCount = 0;
                    }
                    else
                    {
                        memset(&gWlxLinkStatus->partner[i], 0, sizeof(WlxTgtData));
                    }
                    break;
                }
            // Replaces the slot value from the search with the one this console was given.
            parent.slot = slot;
            gWlxLinkStatus->partner[slot] = parent;
        }
    }
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_pollConnectParent(void)
{
    STWI_set_Callback_M(wlx_CB_pollConnectParent);
    STWI_send_CP_PollingREQ();
}

void wlx_REQ_endConnectParent(void)
{
    STWI_set_Callback_M(wlx_CB_pollConnectParent);
    STWI_send_CP_EndREQ();
    WlxPacket *rx = STWI_RxPacket();
    if (rx != nullptr && rx->wlxPacket8[6] <= 3)
        gWlxStatic->linkEmergencyFlag[rx->wlxPacket8[6]] = 0;
}

static void wlx_CB_CHILD_startConnectRecovery(u8 command, u16 result)
{
    WlxPacket *tx = STWI_TxPacket();
    // Byte 8 of the request is the slot word that STWI_send_CPR_StartREQ put there. It is
    // remembered for the poll, whose reply does not name the slots.
    if (result == 0 && tx != nullptr)
        gWlxStatic->recoveryBmSlot = tx->wlxPacket8[8] & 0x0F;
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_CHILD_startConnectRecovery(u8 slots)
{
    // Only the lowest slot in the set names the partner: for slots 0x06 it is slot 1. An empty set
    // sends partner id 0.
    u8 first = 0;
    while (first < 4 && !(slots & (1 << first)))
        first++;
    u16 partnerId = first < 4 ? gWlxLinkStatus->partner[first].id : 0;
    STWI_set_Callback_M(wlx_CB_CHILD_startConnectRecovery);
    STWI_send_CPR_StartREQ(partnerId, gWlxLinkStatus->my.id, slots);
}

// The recovery reply: status at byte 4 (0 recovered).
static void wlx_CB_CHILD_pollConnectRecovery(u8 command, u16 result)
{
    WlxPacket *rx = STWI_RxPacket();
    result = CheckReply(command, result);
    if (result == 0 && rx->wlxPacket8[4] == 0)
    {
        gWlxLinkStatus->parentChild = 0;
        for (u8 i = 0; i < 4; i++)
        {
            u8 bit = (u8)(1 << i);
            // Only slots that were both asked for and still lost come back. Clearing the lost bit
            // also keeps connCount right if the callback runs again.
            if ((gWlxStatic->recoveryBmSlot & gWlxLinkStatus->linkLossSlotFlag) & bit)
            {
                gWlxLinkStatus->linkLossSlotFlag &= (u8)~bit;
                gWlxLinkStatus->connSlotFlag |= bit;
                gWlxLinkStatus->connCount++;
                gWlxStatic->linkEmergencyFlag[i] = 0;
            }
        }
        // Emptied so that the end command, which uses the same callback, finds nothing left to
        // recover.
        gWlxStatic->recoveryBmSlot = 0;
    }
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_CHILD_pollConnectRecovery(void)
{
    STWI_set_Callback_M(wlx_CB_CHILD_pollConnectRecovery);
    STWI_send_CPR_PollingREQ();
}

void wlx_REQ_CHILD_endConnectRecovery(void)
{
    STWI_set_Callback_M(wlx_CB_CHILD_pollConnectRecovery);
    STWI_send_CPR_EndREQ();
}

static void wlx_CB_disconnect(u8 command, u16 result)
{
    if (result == 3)
    {
        if (gWlxLinkStatus->parentChild == 1)
            result = 0;
        else if (Waited(STWI_send_SystemStatusREQ) == 0 && AdapterReportsLink())
            result = 0;
    }
    if (result == 0)
    {
        // recoveryBmSlot holds the slots asked for by wlx_REQ_disconnect here. Those that are
        // empty are passed over.
        for (u8 i = 0; i < 4; i++)
            if ((gWlxStatic->recoveryBmSlot & (gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag)) &
                (1 << i))
            {
                wlx_clearSlot(0x0F, i);
                wlx_STC_removeLinkData(i, TRUE);
            }
        if ((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) == 0)
            gWlxLinkStatus->parentChild = 0xFF;
    }
    wlx_STC_REQ_callback(command, result);
    // wlx_REQ_disconnect ended a running search for the sake of this command, so it is started
    // again. The flag is still set because that end command ran without a callback. The default
    // callback must then be put back, as Waited removed it.
    if (gWlxStatic->SCStartFlag)
    {
        u16 error = Waited(STWI_send_SC_StartREQ);
        if (error != 0)
            Report(0x19, error);
        STWI_set_Callback_M(wlx_CB_defaultCallback);
    }
}

// With no slot connected or lost it returns without any report. When a child has only lost slots,
// the adapter has nothing to disconnect, so the callback is called directly with success to clear
// the library's own state.
void wlx_REQ_disconnect(u8 slots)
{
    if ((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) == 0)
        return;
    gWlxStatic->recoveryBmSlot = slots & 0x0F;
    if (gWlxLinkStatus->connSlotFlag != 0 || !(gWlxStatic->flags & WLX_FLAG_CHILD_BUDGET))
    {
        if (gWlxStatic->SCStartFlag)
        {
            u16 error = Waited(STWI_send_SC_EndREQ);
            if (error != 0)
                Report(0x1B, error);
        }
        STWI_set_Callback_M(wlx_CB_disconnect);
        STWI_send_DisconnectREQ(slots & 0x0F);
    }
    else if (gWlxLinkStatus->linkLossSlotFlag & slots)
    {
        wlx_CB_disconnect(0x30, 0);
    }
}

// Needs the reply to a connect poll or connect end, 0xA0 or 0xA1, to be the last one received.
// While a command runs, status is 0xFF and slot is left unwritten.
u16 wlx_getConnectParentStatus(u8 *slot, u8 *status)
{
    WlxPacket *rx = STWI_RxPacket();
    u8 command = rx != nullptr ? rx->wlxPacket8[0] : 0;
    if (command != 0x20 + 0x80 && command != 0x21 + 0x80)
        return WLX_RESULT_WRONG_REPLY;
    if (CommandRunning())
    {
        *status = 0xFF;
        return 0;
    }
    *slot = rx->wlxPacket8[6];
    *status = rx->wlxPacket8[7];
    return 0;
}

u16 wlx_CHILD_getConnectRecoveryStatus(u8 *status)
{
    WlxPacket *rx = STWI_RxPacket();
    u8 command = rx != nullptr ? rx->wlxPacket8[0] : 0;
    if (command != 0x33 + 0x80 && command != 0x34 + 0x80)
        return WLX_RESULT_WRONG_REPLY;
    *status = CommandRunning() ? 0xFF : rx->wlxPacket8[4];
    return 0;
}

// --- Link supervision ---

#define WATCHDOG_FRAMES 360

// Meant to be called once a frame. TRUE tells that the watchdog ran out and all slots were
// dropped. The failure counter is checked even when there is no link.
bool8 wlx_syncVBlank(void)
{
    if (gWlxLinkStatus == nullptr)
        return FALSE;
    wlx_NI_checkCommFailCounter();
    if (gWlxLinkStatus->parentChild == 0xFF)
        return FALSE;
    // Paces wlx_REQBN_watchLink, which sends its periodic check only when this has reached 0.
    if (gWlxStatic->nowWatchInterval != 0)
        gWlxStatic->nowWatchInterval--;
    if (wlx_getMasterSlave() == 0)
    {
        // The count starts on the first frame without the clock and loads only once, so it really
        // runs down. At 60 frames a second, 360 is about six seconds. Getting the clock back
        // clears the flags, and the next loss of it starts from 360 again.
        if (!(gWlxStatic->flags & WLX_FLAG_WATCHDOG_ON))
        {
            gWlxStatic->flags |= WLX_FLAG_WATCHDOG;
            gWlxStatic->watchdogTimer = WATCHDOG_FRAMES;
        }
        if ((gWlxStatic->flags & WLX_FLAG_WATCHDOG_RUN) && --gWlxStatic->watchdogTimer == 0)
        {
            gWlxStatic->flags &= (u8)~WLX_FLAG_WATCHDOG;
            DropAllSlots();
            return TRUE;
        }
    }
    else
    {
        gWlxStatic->flags &= (u8)~WLX_FLAG_WATCHDOG;
    }
    return FALSE;
}

// A slot of the adapter's slot status list holding this id.
static bool8 SlotStatusLists(const WlxPacket *reply, u8 slot, u16 id)
{
    u32 bytes = wlx_ReplyBytes(reply);
    for (u32 at = 4; at + 4 <= 4 + bytes; at += 4)
    {
        const u8 *e = &reply->wlxPacket8[at];
        if (e[2] == slot && (u16)(e[0] | (e[1] << 8)) == id)
            return TRUE;
    }
    return FALSE;
}

// commandId says what led here: 0x29 and 0x136 bring their own verdict in the receive packet, and
// other values ask only for the periodic check. It sends commands and waits for them, so it goes
// no further unless the console is master.
u16 wlx_REQBN_watchLink(u16 commandId, u8 *lostSlots, u8 *lossReason, u8 *recoveredSlots)
{
    *lostSlots = 0;
    *lossReason = 0;
    *recoveredSlots = 0;
    if (gWlxLinkStatus == nullptr || gWlxLinkStatus->parentChild == 0xFF || STWI_read_status(1) != 1)
        return 0;
    if (gWlxStatic->flags & WLX_FLAG_WATCHDOG_RUN)
        gWlxStatic->watchdogTimer = WATCHDOG_FRAMES;

    WlxPacket *rx = STWI_RxPacket();
    u32 saved[2];
    // The checks below send commands whose replies land in the same packet, so its first two words
    // are kept and put back before the normal end.
    memcpy(saved, rx->wlxPacket8, sizeof(saved));
    bool8 signalRules = TRUE;
    u8 lost = 0;
    u8 reason = 0;
    if (commandId == 0x29)
    {
        lost = rx->wlxPacket8[4] & 0x0F;
        reason = rx->wlxPacket8[5];
        // For reason 1 the slot bits of the message are ignored and all connected slots count as
        // lost.
        if (reason == 1)
            lost = gWlxLinkStatus->connSlotFlag;
        // The adapter has already said which slots are gone, so the silent-signal counts are left
        // out of this call.
        signalRules = FALSE;
    }
    else if (commandId == 0x136)
    {
        // Byte 5 holds the slots still heard. With slots 0x07 connected and 0x05 heard, slot 1
        // (0x02) is lost.
        lost = gWlxLinkStatus->connSlotFlag & (u8)~rx->wlxPacket8[5];
        reason = 1;
        for (u8 i = 0; i < 4; i++)
            if (lost & (1 << i))
            {
                gWlxLinkStatus->strength[i] = 0;
                wlx_STC_removeLinkData(i, FALSE);
            }
        // The loss is handed back at once; only the signal check waits for the interval.
        if (gWlxStatic->nowWatchInterval != 0)
        {
            *lostSlots = lost;
            *lossReason = reason;
            return 0;
        }
        gWlxStatic->nowWatchInterval = gWlxLinkStatus->watchInterval;
    }
    else
    {
        if (gWlxStatic->nowWatchInterval != 0)
            return 0;
        gWlxStatic->nowWatchInterval = gWlxLinkStatus->watchInterval;
    }

    // The periodic check: the adapter's signal strength per slot.
    u16 error = Waited(STWI_send_LinkStatusREQ);
    if (error != 0)
    {
        Report(0x11, error);
        return error;
    }
    if (ReplyCommand() == 0x11 + 0x80)
        memcpy(gWlxLinkStatus->strength, &rx->wlxPacket8[4], 4);

    u8 disconnect = 0;
    u8 recovered = 0;
    for (u8 i = 0; i < 4 && signalRules; i++)
    {
        u8 bit = (u8)(1 << i);
        if (!(gWlxLinkStatus->connSlotFlag & bit) || (lost & bit))
            continue;
        if (gWlxLinkStatus->strength[i] != 0)
        {
            // One check with signal starts the count over, so only silent checks in a row lead to
            // a loss.
            gWlxStatic->linkEmergencyFlag[i] = 0;
        }
        else if (gWlxLinkStatus->parentChild == 1)
        {
            // As parent, the fourth silent check in a row loses the slot.
            if (++gWlxStatic->linkEmergencyFlag[i] > 3)
            {
                lost |= bit;
                reason = 1;
            }
        }
        else if (Waited(STWI_send_SystemStatusREQ) == 0 && !AdapterReportsLink())
        {
            lost |= bit;
            reason = 1;
        }
        else if (++gWlxStatic->linkEmergencyFlag[i] > gWlxStatic->linkEmergencyLimit)
        {
            gWlxStatic->linkEmergencyFlag[i] = 0;
            WaitedDisconnect(gWlxLinkStatus->connSlotFlag);
            lost |= bit;
            reason = 1;
        }
    }
    if (gWlxLinkStatus->parentChild == 1)
    {
        // The slot status is fetched at most once per call, and only if some slot needs it. If
        // that fails, the copy stays zero and lists no one.
        bool8 haveSlotStatus = FALSE;
        WlxPacket slotStatus = {};
        for (u8 i = 0; i < 4; i++)
        {
            u8 bit = (u8)(1 << i);
            if (gWlxLinkStatus->strength[i] == 0)
                continue;
            if ((gWlxLinkStatus->linkLossSlotFlag & bit) && !(gWlxLinkStatus->connSlotFlag & bit))
            {
                // A lost slot needs a strength of at least 11 to count as recovered. A weaker one
                // is shown as 0, so the user does not see signal on a slot that is still lost.
                if (gWlxLinkStatus->strength[i] < 11)
                {
                    gWlxLinkStatus->strength[i] = 0;
                }
                else
                {
                    gWlxLinkStatus->linkLossSlotFlag &= (u8)~bit;
                    gWlxLinkStatus->connSlotFlag |= bit;
                    gWlxLinkStatus->connCount++;
                    gWlxStatic->linkEmergencyFlag[i] = 0;
                    recovered |= bit;
                }
            }
            else if (!((gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag) & bit))
            {
                if (!haveSlotStatus)
                {
                    if (Waited(STWI_send_SlotStatusREQ) == 0 && ReplyCommand() == 0x14 + 0x80)
                        memcpy(&slotStatus, rx, sizeof(slotStatus));
                    haveSlotStatus = TRUE;
                }
                // The library holds this slot as empty, yet the adapter still lists the child
                // accepted there before. It is disconnected so that both agree again.
                if (SlotStatusLists(&slotStatus, i, gWlxStatic->cidBak[i]))
                    disconnect |= bit;
            }
        }
    }
    // Partner data is kept, so the slot goes from connected to lost and can still recover. Slots
    // already moved in the 0x136 case no longer have their connected bit and are passed over.
    for (u8 i = 0; i < 4; i++)
        if ((lost & gWlxLinkStatus->connSlotFlag) & (1 << i))
            wlx_STC_removeLinkData(i, FALSE);
    if (disconnect != 0)
        WaitedDisconnect(disconnect);
    memcpy(rx->wlxPacket8, saved, sizeof(saved));
    *lostSlots = lost;
    *lossReason = reason;
    *recoveredSlots = recovered;
    return 0;
}

// Moves a slot from connected to lost, or with withPartner all the way to empty. Interrupts are
// off meanwhile, so no routine sees the flags and the count disagree.
void wlx_STC_removeLinkData(u8 slot, bool8 withPartner)
{
    if (slot > 3)
        return;
    u8 bit = (u8)(1 << slot);
    u16 ime = wlx_DisableIME();
    // The count falls only when the connected bit was really set, so removing the same slot twice
    // does not lower it twice.
    if (gWlxLinkStatus->connSlotFlag & bit)
    {
        gWlxLinkStatus->connSlotFlag &= (u8)~bit;
        if (gWlxLinkStatus->connCount != 0)
            gWlxLinkStatus->connCount--;
    }
    gWlxLinkStatus->linkLossSlotFlag |= bit;
    // A child without any connected slot has no role left. A parent stays parent, as its other
    // slots may be filled again.
    if (gWlxLinkStatus->connSlotFlag == 0 && gWlxLinkStatus->parentChild == 0)
        gWlxLinkStatus->parentChild = 0xFF;
    if (withPartner)
    {
        memset(&gWlxLinkStatus->partner[slot], 0, sizeof(WlxTgtData));
        gWlxLinkStatus->linkLossSlotFlag &= (u8)~bit;
        gWlxLinkStatus->getNameFlag &= (u8)~bit;
        gWlxLinkStatus->strength[slot] = 0;
    }
    wlx_RestoreIME(ime);
}

void wlx_CB_defaultCallback(u8 command, u16 result)
{
    // Only the 0xFF message matters here; ordinary command ends that reach this callback are
    // ignored.
    if (command != 0xFF || gWlxLinkStatus == nullptr)
        return;
    // The user is told first, while the slots and partners can still be read.
    Report(0xFF, result);
    DropAllSlots();
}
