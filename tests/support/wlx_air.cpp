// The stand-in wireless adapter: answers every command at once as the serial
// interrupt routine would, and carries frames between the stations' games.
#include "wlx_air.h"

#include <cstring>

#include "emulated_memory.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "vnt/hardware.h"

namespace orvane_test {

// Runs several copies of the wireless library in one process by swapping the library's global
// pointers, with one shared record holding each station's adapter state. A request reaches
// AirStartCommand, which logs it; Serve then lets Answer change the air and write the reply, and
// End calls the library's master callback. Data commands put bytes straight into the partner's
// inbox, where the partner's next receive command collects them. Commands and callbacks act on the
// station in `current`, so WlxAirReset comes first and WlxAirUse selects a station before requests
// are made for it.
WlxAir gWlxAir;

// --- Station switching ---

static void Save(int n)
{
    // Only pointers are kept here. The library state behind them stays in the station's own work
    // buffer, so a switch copies none of it.
    WlxAirStation &s = gWlxAir.stations[n];
    s.linkStatus = gWlxLinkStatus;
    s.wlxStatic = gWlxStatic;
    s.fixed = gWlxFixed;
    for (int i = 0; i < 4; i++)
    {
        s.ni[i] = gWlxSlotStatusNI[i];
        s.uni[i] = gWlxSlotStatusUNI[i];
    }
    s.stwi = gSTWIStatus;
}

// Overwrites the library's pointers without saving them. A caller that still needs the running
// station calls Save first, as WlxAirUse and WlxAirAddStation do.
static void Load(int n)
{
    const WlxAirStation &s = gWlxAir.stations[n];
    gWlxLinkStatus = s.linkStatus;
    gWlxStatic = s.wlxStatic;
    gWlxFixed = s.fixed;
    for (int i = 0; i < 4; i++)
    {
        gWlxSlotStatusNI[i] = s.ni[i];
        gWlxSlotStatusUNI[i] = s.uni[i];
    }
    gSTWIStatus = s.stwi;
    gWlxAir.current = n;
}

void WlxAirUse(int n)
{
    if (n == gWlxAir.current)
        return;
    Save(gWlxAir.current);
    Load(n);
}

// --- Replies ---

static void Reply(u8 command, const void *data, u32 bytes)
{
    WlxPacket *rx = STWI_RxPacket();
    memset(rx, 0, sizeof(*rx));
    // The length is rounded up to whole words: 6 bytes give 2 words, 6 bytes are copied and the
    // last 2 stay zero from the memset. Replies end at 28 words, 112 bytes.
    u32 words = (bytes + 3) / 4;
    if (words > 28)
        words = 28;
    // The answer's code is the command plus 0x80, so 0x1D is answered as 0x9D. The u8 cast keeps a
    // carry out of the word count above it.
    rx->wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (words << 8) | (u8)(command + 0x80);
    if (data != nullptr)
        memcpy(rx->wlxPacket32.data, data, words * 4 < bytes ? words * 4 : bytes);
}

static void Put16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

// Works from either side of a link: a linked child sets the bit of its slot, and a station with a
// parent sets the bit of its own slot there. Zero means no link at all, which the receive command
// tests.
static u8 ConnectedSlots(const WlxAirStation &s)
{
    u8 mask = 0;
    for (int i = 0; i < 4; i++)
        if (s.children[i] >= 0)
            mask |= (u8)(1 << i);
    if (s.parent >= 0)
        mask |= (u8)(1 << s.mySlot);
    return mask;
}

static void BeaconBytes(u8 *c, u16 id, u8 slot, u16 serial, const u8 *gname, const u8 *uname, bool badCheck)
{
    memset(c, 0, 28);
    Put16(c, id);
    c[2] = slot;
    Put16(&c[4], serial);
    memcpy(&c[6], gname, 13);
    memcpy(&c[20], uname, 8);
    u8 sum = 0;
    // The check byte covers bytes 6-13 and 20-27; bytes 14-18, the end of gname, are not summed. A
    // sum with low byte 0x23 gives 0xDC, or 0xDD when a bad check is asked for.
    for (int i = 6; i < 14; i++)
        sum = (u8)(sum + c[i]);
    for (int i = 20; i < 28; i++)
        sum = (u8)(sum + c[i]);
    c[19] = (u8)(~sum + (badCheck ? 1 : 0));
}

static int StationWithId(u16 id)
{
    for (int n = 0; n < kWlxStations; n++)
        if (gWlxAir.stations[n].inUse && gWlxAir.stations[n].adapterId == id)
            return n;
    return -1;
}

// Clears both ends together, so a parent's slot and its child's parent index never disagree. An
// empty slot is left as it is. The child's mySlot keeps its old value and counts only while its
// parent is set.
static void DropLink(int parent, u8 slot)
{
    WlxAirStation &p = gWlxAir.stations[parent];
    int child = p.children[slot];
    p.children[slot] = -1;
    if (child >= 0)
        gWlxAir.stations[child].parent = -1;
}

// What the adapter answers, for the commands it knows; `bytes` of reply.
static u16 Answer(int n, u8 command, const u32 *payload, u8 words)
{
    WlxAirStation &s = gWlxAir.stations[n];
    u8 out[112] = {};
    u32 bytes = 0;
    switch (command)
    {
    case 0x10:   // reset
        for (u8 i = 0; i < 4; i++)
            if (s.children[i] >= 0)
                DropLink(n, i);
        if (s.parent >= 0)
            DropLink(s.parent, s.mySlot);
        s.searchingChildren = s.searchingParents = false;
        break;
    case 0x11:   // link status: signal per slot
        for (u8 i = 0; i < 4; i++)
            if (s.children[i] >= 0)
                out[i] = gWlxAir.stations[s.children[i]].signal;
        if (s.parent >= 0)
            out[s.mySlot] = gWlxAir.stations[s.parent].signal;
        bytes = 4;
        break;
    case 0x13:   // system status
        Put16(out, s.adapterId);
        out[2] = ConnectedSlots(s);
        out[3] = s.statusByte;
        bytes = 4;
        break;
    case 0x14:   // slot status: the children by id and slot
    case 0x1A:   // child search poll
    case 0x1B:   // child search end
        // Each child takes 4 bytes: id, slot, and a zero. Empty slots are skipped, so a lone child
        // in slot 2 is still the first entry and the slot byte tells where it sits.
        for (u8 i = 0; i < 4; i++)
            if (s.children[i] >= 0)
            {
                Put16(&out[bytes], gWlxAir.stations[s.children[i]].adapterId);
                out[bytes + 2] = i;
                bytes += 4;
            }
        if (command == 0x1B)
            s.searchingChildren = false;
        break;
    case 0x16:   // game configuration
    {
        u8 b[24];
        // The 24 bytes are the serial in 0-1 (low byte first), gname in 2-14, and uname in 16-23;
        // byte 15 is not kept.
        memcpy(b, payload, sizeof(b));
        s.serial = (u16)(b[0] | (b[1] << 8));
        memcpy(s.gname, &b[2], 13);
        memcpy(s.uname, &b[16], 8);
        break;
    }
    case 0x19:
        s.searchingChildren = true;
        break;
    case 0x1C:
        s.searchingParents = true;
        break;
    case 0x1D:   // parent search poll: the beacons on the air
    {
        // A beacon takes 28 bytes, so four fill the 112-byte reply. Live stations come first and
        // authored beacons get what room is left; with four stations searching for children, none
        // of the authored ones appear.
        for (int m = 0; m < kWlxStations && bytes + 28 <= 112; m++)
        {
            const WlxAirStation &p = gWlxAir.stations[m];
            if (m != n && p.inUse && p.searchingChildren)
            {
                BeaconBytes(&out[bytes], p.adapterId, 0, p.serial, p.gname, p.uname, false);
                bytes += 28;
            }
        }
        for (int b = 0; b < gWlxAir.beaconCount && bytes + 28 <= 112; b++)
        {
            const WlxBeacon &w = gWlxAir.beacons[b];
            BeaconBytes(&out[bytes], w.id, w.slot, w.serial, w.gname, w.uname, w.badCheck);
            bytes += 28;
        }
        break;
    }
    case 0x1E:
        s.searchingParents = false;
        break;
    case 0x1F:
        // Only notes the wanted id. The link itself is made by the poll or end command that
        // follows.
        s.connectTarget = (u16)payload[0];
        break;
    case 0x20:   // connect poll and end: own id, slot, status
    case 0x21:
    {
        int p = StationWithId(s.connectTarget);
        u8 status = 1;
        // A station that already has a parent gets status 0 again, so polling and then ending does
        // not take a second slot.
        if (s.parent >= 0)
        {
            status = 0;
        }
        else if (p >= 0 && p != n && gWlxAir.stations[p].searchingChildren)
        {
            // The lowest free slot wins. When all four are taken the loop changes nothing and the
            // status stays 1, as it does for an unknown id or a parent that is not searching.
            for (u8 i = 0; i < 4; i++)
                if (gWlxAir.stations[p].children[i] < 0)
                {
                    gWlxAir.stations[p].children[i] = n;
                    s.parent = p;
                    s.mySlot = i;
                    status = 0;
                    break;
                }
        }
        Put16(out, s.adapterId);
        out[2] = status == 0 ? s.mySlot : 0;
        out[3] = status;
        bytes = 4;
        break;
    }
    case 0x24:   // data
    case 0x25:
    {
        const u8 *frame = reinterpret_cast<const u8 *>(payload);
        u32 sizeWord = payload[0];
        if (s.parent >= 0)
        {
            // A child: its bytes for the parent, from its slot's field.
            u32 at = 4;
            // Sub-frames lie in slot order after the 4-byte size word, with a 5-bit length for
            // slot i at bit 8 + 5 * i. With lengths 3, 5 and 6, slot 2 starts at 4 + 3 + 5 = 12
            // and takes bytes 12-17.
            for (u8 i = 0; i < s.mySlot; i++)
                at += (sizeWord >> (8 + 5 * i)) & 0x1F;
            u32 count = (sizeWord >> (8 + 5 * s.mySlot)) & 0x1F;
            // Cuts the length to the words really sent, so a size field that claims too much does
            // not read past the frame.
            if (at + count > (u32)words * 4)
                count = at < (u32)words * 4 ? (u32)words * 4 - at : 0;
            WlxAirStation &p = gWlxAir.stations[s.parent];
            memcpy(p.inbox[s.mySlot], frame + at, count);
            p.inboxLen[s.mySlot] = (u8)count;
        }
        for (u8 i = 0; i < 4; i++)
            if (s.children[i] >= 0)
            {
                WlxAirStation &c = gWlxAir.stations[s.children[i]];
                // A new frame replaces one not yet collected. Clearing first keeps the tail of a
                // longer old frame out of a shorter new one.
                memset(c.childInbox, 0, sizeof(c.childInbox));
                memcpy(c.childInbox, frame, (size_t)words * 4);
                c.childInboxFull = true;
            }
        break;
    }
    case 0x26:   // data receive
        // A station without any link is also read as a child. It can so collect a frame that
        // arrived before its link was dropped.
        if (s.parent >= 0 || ConnectedSlots(s) == 0)
        {
            if (s.childInboxFull)
            {
                // The low 7 bits of the size word hold the length of the parent's bytes. The reply
                // is the size word plus that many bytes.
                u32 count = (s.childInbox[0] | (s.childInbox[1] << 8)) & 0x7F;
                memcpy(out, s.childInbox, sizeof(out));
                bytes = 4 + count;
            }
            else
            {
                bytes = 4;
            }
            // Each frame is handed over once; a second receive without new data gets a zero size
            // word.
            s.childInboxFull = false;
        }
        else
        {
            u32 sizeWord = 0;
            bytes = 4;
            for (u8 i = 0; i < 4; i++)
            {
                // Rebuilds the size word while packing the bytes without gaps. Slot 0 with 3 bytes
                // and slot 1 with 5 give 0x300 | 0xA000 = 0xA300 and a 12-byte reply.
                sizeWord |= (u32)(s.inboxLen[i] & 0x1F) << (8 + 5 * i);
                memcpy(&out[bytes], s.inbox[i], s.inboxLen[i]);
                bytes += s.inboxLen[i];
                s.inboxLen[i] = 0;
            }
            memcpy(out, &sizeWord, 4);
        }
        break;
    case 0x30:   // disconnect
    {
        u8 slots = (u8)payload[0];
        for (u8 i = 0; i < 4; i++)
            if ((slots & (1 << i)) && s.children[i] >= 0)
                DropLink(n, i);
        if (s.parent >= 0 && (slots & (1 << s.mySlot)))
            DropLink(s.parent, s.mySlot);
        break;
    }
    case 0x33:
    case 0x34:
        out[0] = s.recoveryStatus;
        bytes = 4;
        break;
    default:
        break;
    }
    Reply(command, out, bytes);
    // The links are already dropped by now, so a disconnectResult set by a test changes only what
    // the library is told, not the state of the air.
    if (command == 0x30)
        return s.disconnectResult;
    return 0;
}

// Ends the running command as the serial interrupt routine would.
static void End(u8 command, u16 error)
{
    gSTWIStatus->error = error;
    gSTWIStatus->sending = 0;
    // After these commands the adapter drives the clock. The station stays in that mode until
    // WlxAirStep hands the clock back; a command that ended in an error does not switch.
    if (error == 0 && (command == 0x25 || command == 0x27 || command == 0x37))
    {
        gSTWIStatus->msMode = 0;
        gWlxAir.stations[gWlxAir.current].clockHeld = true;
    }
    STWI_CallMaster(command, error);
}

static void Serve(void)
{
    int n = gWlxAir.current;
    WlxAirStation &s = gWlxAir.stations[n];
    WlxPacket *tx = STWI_TxPacket();
    u8 command = tx->wlxPacket8[0];
    u8 words = gSTWIStatus->reqLength;
    s.pending = false;
    if (s.overrideNext && s.overrideCommand == command)
    {
        // The prepared reply is used once and skips Answer, so the air does not change. A waiting
        // nextError is left for a later command.
        s.overrideNext = false;
        memcpy(STWI_RxPacket(), &s.overrideReply, sizeof(WlxPacket));
        End(command, 0);
        return;
    }
    u16 result = Answer(n, command, tx->wlxPacket32.data, words);
    // Answer has already run, so the command's effect on the air stands even though the library
    // sees an error. This error also replaces a disconnect result, and is used once.
    if (s.nextError != 0)
    {
        result = s.nextError;
        s.nextError = 0;
    }
    End(command, result);
}

static u16 AirIdentify(void)
{
    return gWlxAir.identity;
}

static void AirStartCommand(void)
{
    WlxAirStation &s = gWlxAir.stations[gWlxAir.current];
    WlxPacket *tx = STWI_TxPacket();
    WlxSeenCommand seen = {};
    seen.station = gWlxAir.current;
    seen.command = tx->wlxPacket8[0];
    seen.words = gSTWIStatus->reqLength;
    memcpy(seen.payload, tx->wlxPacket32.data, sizeof(seen.payload));
    gWlxAir.seen.push_back(seen);
    // Tested after logging, so unanswered commands still appear in `seen`. Mute also wins over
    // answerOnPoll: only the timer is left to end the command.
    if (s.mute)
    {
        STWI_set_timer(50);
        return;
    }
    if (s.answerOnPoll)
    {
        s.pending = true;
        return;
    }
    Serve();
}

static void AirPoll(void)
{
    WlxAirStation &s = gWlxAir.stations[gWlxAir.current];
    // The `sending` test drops out commands that ended some other way meanwhile. Serve clears
    // `pending`, so repeated polls answer only once.
    if (s.pending && gSTWIStatus->sending == 1)
        Serve();
}

static const WlxAdapter kAirAdapter = {AirIdentify, AirStartCommand, AirPoll};

// --- Callbacks ---

static void RecordRequest(u16 command, u16 result)
{
    gWlxAir.reported.push_back({gWlxAir.current, command, result});
}

static void RecordSlave(u16 command)
{
    gWlxAir.slaveCalls.push_back({gWlxAir.current, command, 0});
}

// --- Set-up ---

static void AuthorFormats(void)
{
    // Child: payload length bits 0-4, n 5-6, phase 7-8, ack 9, slot state
    // 10-13, recvFirst 14. Parent: length 0-6, n 7-8, phase 9-10, ack 11,
    // slot state 12-15, recvFirst 16-17, target slots 18-21.
    llsf_struct[0] = LLSFStruct{2, 14, 0, 10, 9, 7, 5, 1, 0, 0x0F, 1, 3, 3, 0, 0x1F};
    // The bit positions in these two rows must match the layouts above. All stations share the
    // table, so sender and receiver read a header the same way.
    llsf_struct[1] = LLSFStruct{3, 16, 18, 12, 11, 9, 7, 3, 0x0F, 0x0F, 1, 3, 3, 0, 0x7F};
    gWlxNIStartValues[0] = WlxNIStartValues{{0, 0, 0}, 0, 0, 1};
    static const u16 kConnection[4] = {0x494E, 0x544E, 0x4E45, 0x4F44};
    memcpy(Sio32ConnectionData, kConnection, sizeof(kConnection));
}

static void StartStation(int n)
{
    WlxAirStation &s = gWlxAir.stations[n];
    s.inUse = true;
    // Gives 0x2A01, 0x2B12, 0x2C23 and so on. The ids must differ because StationWithId returns
    // the first match.
    s.adapterId = (u16)(0x2A01 + n * 0x0111);
    // No link has to be -1, since the zero left by the reset would mean station 0.
    s.parent = -1;
    for (int &c : s.children)
        c = -1;
    s.signal = 200;
    wlx_initializeAPI(s.buffer, sizeof(s.buffer), &gIntrTable[1], TRUE);
    wlx_setTimerInterrupt(3, &gIntrTable[2]);
    wlx_setREQCallback(RecordRequest);
    wlx_setMSCCallback(RecordSlave);
    gWlxAir.current = n;
    // Starting the library replaced its global pointers, so they are recorded at once for a later
    // Load. Whatever station was running before must have been saved by the caller.
    Save(n);
}

void WlxAirReset(void)
{
    ResetEmulatedMemory(kIoBlock | kIntrTableBlock);
    for (WlxAirStation &s : gWlxAir.stations)
        memset(static_cast<void *>(&s), 0, sizeof(s));
    gWlxAir.seen.clear();
    gWlxAir.reported.clear();
    gWlxAir.slaveCalls.clear();
    // The beacon entries themselves are not wiped; nothing reads past this count.
    gWlxAir.beaconCount = 0;
    gWlxAir.identity = WLX_SIO32_IDENTITY;
    gWlxAir.current = 0;
    AuthorFormats();
    REG_IME = 1;
    gWlxAdapter = &kAirAdapter;
    StartStation(0);
}

void WlxAirRemove(void)
{
    gWlxAdapter = nullptr;
}

void WlxAirEndLink(void)
{
    // The logs in gWlxAir are left alone, so a test can still inspect them until the next
    // WlxAirReset.
    WlxAirRemove();
    memset(static_cast<void *>(&lman), 0, sizeof(lman));
    ResetLinkWlxBFLDLayer();
    gWirelessCommType = 0;
}

void WlxAirAddStation(int n)
{
    int back = gWlxAir.current;
    Save(back);
    StartStation(n);
    Load(back);
}

// --- Air flows ---

bool WlxAirLink(int parentStation, int childStation)
{
    static const u8 kGame[13] = {'O', 'R', 'V', 'A', 'N', 'E', ' ', 'G', 'A', 'M', 'E', '1', 0};
    static const u8 kUser[8] = {'P', 'L', 'A', 'Y', 'E', 'R', '0', 0};
    int back = gWlxAir.current;
    WlxAirUse(parentStation);
    // A parent already searching is not configured again, so further children can be linked to it
    // one call at a time.
    if (!gWlxAir.stations[parentStation].searchingChildren)
    {
        wlx_REQ_configSystem(0, 2, 32);
        wlx_REQ_configGameData(0, (u16)(0x0100 + parentStation), kGame, kUser);
        wlx_REQ_startSearchChild();
    }
    WlxAirUse(childStation);
    wlx_REQ_configGameData(0, (u16)(0x0100 + childStation), kGame, kUser);
    wlx_REQ_startSearchParent();
    wlx_REQ_pollSearchParent();
    wlx_REQ_startConnectParent(gWlxAir.stations[parentStation].adapterId);
    wlx_REQ_pollConnectParent();
    wlx_REQ_endConnectParent();
    // Success is judged by what both libraries believe, not by the adapter's record, and the
    // parent must show the very slot the child was given.
    bool childOk = gWlxLinkStatus->parentChild == 0;
    u8 slot = gWlxAir.stations[childStation].mySlot;
    WlxAirUse(parentStation);
    for (int i = 0; i < 4; i++)
        wlx_REQ_pollSearchChild();
    bool parentOk = (gWlxLinkStatus->connSlotFlag & (1 << slot)) != 0;
    WlxAirUse(back);
    return childOk && parentOk;
}

void WlxAirStep(void)
{
    int back = gWlxAir.current;
    for (int n = 0; n < kWlxStations; n++)
    {
        WlxAirStation &s = gWlxAir.stations[n];
        if (!s.inUse || !s.clockHeld)
            continue;
        WlxAirUse(n);
        // Cleared before the callback, because a command sent from inside it may give the clock
        // away again. That new hold then lasts until the next step.
        s.clockHeld = false;
        WlxPacket *rx = STWI_RxPacket();
        memset(rx, 0, sizeof(*rx));
        u8 ack = 0;
        for (u8 i = 0; i < 4; i++)
            if (s.children[i] >= 0)
                ack |= (u8)(1 << i);
        // Every linked child is reported as having acknowledged. Children in slots 0 and 2 give
        // ack 5 and a low half of 0x0128; without children the length is 0.
        rx->wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | ((ack != 0 ? 1u : 0u) << 8) | 0x28;
        rx->wlxPacket32.data[0] = ack;
        // The library must be clock master again before its slave callback runs.
        gSTWIStatus->msMode = 1;
        gSTWIStatus->state = 0;
        STWI_CallSlave(0x28);
    }
    WlxAirUse(back);
}

void WlxAirExchange(int frames, bool clockChange)
{
    int back = gWlxAir.current;
    for (int f = 0; f < frames; f++)
    {
        // All stations send before any receives, so frames in both directions cross within one
        // pass whatever the station order.
        for (int n = 0; n < kWlxStations; n++)
            if (gWlxAir.stations[n].inUse)
            {
                WlxAirUse(n);
                wlx_REQ_sendData(clockChange);
            }
        // Stands between the two loops so that a station that gave up the clock has it back before
        // it asks for received data.
        WlxAirStep();
        for (int n = 0; n < kWlxStations; n++)
            if (gWlxAir.stations[n].inUse)
            {
                WlxAirUse(n);
                wlx_REQ_recvData();
            }
    }
    WlxAirUse(back);
}

void WlxAirAdapterReset(int n)
{
    int back = gWlxAir.current;
    WlxAirUse(n);
    // Only the library hears of the reset; the links in the air record stay as they were.
    STWI_CallMaster(0xFF, 0);
    WlxAirUse(back);
}

void WlxAirReportLoss(int n, u8 slots, u8 reason)
{
    int back = gWlxAir.current;
    WlxAirUse(n);
    WlxPacket *rx = STWI_RxPacket();
    memset(rx, 0, sizeof(*rx));
    rx->wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (1u << 8) | 0x29;
    // Bytes 0-3 are the command word, so 4 and 5 are the low bytes of the one data word. The links
    // on the air are not dropped here, only reported lost.
    rx->wlxPacket8[4] = slots;
    rx->wlxPacket8[5] = reason;
    STWI_CallSlave(0x29);
    WlxAirUse(back);
}

int WlxAirCount(int n, u8 command)
{
    int count = 0;
    // Counts from the last WlxAirReset and includes commands that were muted, overridden or
    // answered with an error.
    for (const WlxSeenCommand &c : gWlxAir.seen)
        if (c.station == n && c.command == command)
            count++;
    return count;
}

}   // namespace orvane_test
