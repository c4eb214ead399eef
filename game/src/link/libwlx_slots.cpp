// The wireless adapter library's data slots: reliable (sequenced, acknowledged)
// and unreliable transfers per slot, the frame budget, and the link-layer
// frames that carry every transfer's sub-frame.
#include <cstdio>
#include <cstring>

#include "link/libwlx_wlx.h"

// Header bytes charged against the frame budget for a sub-frame. PutSubFrame takes the real header
// length from llsf_struct instead, so the two must agree or the budget drifts from what is
// written.
#define HEADER_PARENT 3
#define HEADER_CHILD 2
// 116 bytes: a 4-byte size word, then at most 112 bytes of sub-frames.
#define LLF_BYTES (29 * 4)

// The NI send states.
#define NI_SEND_DONE_ACKED 0x8020
// Bit 0x8000 marks a transfer still running, and 0x40 marks the receiving end. The low nibble goes
// out in the header as slotState: 1 for control, 2 for data, 3 for end. Renumbering a state
// therefore changes what is sent.
#define NI_SEND_CONTROL 0x8021
#define NI_SEND_DATA 0x8022
#define NI_SEND_END 0x8023
#define NI_SEND_COMPLETE 0x26
#define NI_SEND_STOPPED 0x27
#define UNI_SEND_READY 0x8024
#define NI_RECV_CONTROL 0x8041
#define NI_RECV_DATA 0x8042
#define NI_RECV_END 0x8043
#define NI_RECV_COMPLETE 0x46
#define NI_RECV_FAILED 0x47
#define NI_RECV_STOPPED_END 0x48
#define NI_RECV_REFUSED 0x49
#define UNI_RECV_COPYING 0x8042

// --- Small helpers ---

static bool8 IsChildSide(void)
{
    return (gWlxStatic->flags & WLX_FLAG_CHILD_BUDGET) != 0;
}

static u8 HeaderSize(void)
{
    return IsChildSide() ? HEADER_CHILD : HEADER_PARENT;
}

static u8 *Budget(u8 slot)
{
    // A child has a separate budget for each slot, while a parent's four slots all draw on one.
    // Masking the slot keeps the index within the array.
    return IsChildSide() ? &gWlxLinkStatus->remainLLFrameSizeChild[slot & 3] : &gWlxLinkStatus->remainLLFrameSizeParent;
}

static void GiveBack(u8 slot, u32 bytes)
{
    u8 *budget = Budget(slot);
    // Added in 32 bits and capped, because a byte would wrap: 250 + 10 becomes 255 here, not 4.
    u32 total = *budget + bytes;
    *budget = (u8)(total > 0xFF ? 0xFF : total);
}

static u8 LowestSlot(u8 slots)
{
    // A transfer to several slots lives in the record of its lowest target, so 0b0110 gives slot
    // 1. An empty mask gives 3, so callers rule out zero first.
    u8 i = 0;
    while (i < 3 && !(slots & (1 << i)))
        i++;
    return i;
}

// The places the library was handed (its work buffer, the data it sends,
// the buffers it receives into), so that an address it keeps of them turns
// back into a pointer without the place check of every other address.
struct WlxPlace
{
    PcAddr addr;
    u32 size;
    u8 *p;
};
// A ring: once sixteen places are held, the next new one replaces the entry written longest ago.
static WlxPlace sPlaces[16];
static u32 sNextPlace;

void wlx_RememberPlace(const void *p, u32 size)
{
    if (p == nullptr || size == 0)
        return;
    PcAddr a = PcAddrOf(p);
    // A place already listed with the same size keeps its entry, so sending repeatedly from one
    // buffer doesn't push the others out.
    for (WlxPlace &place : sPlaces)
        if (place.addr == a && place.size == size)
            return;
    sPlaces[sNextPlace++ % ARRAY_COUNT(sPlaces)] = {a, size, static_cast<u8 *>(const_cast<void *>(p))};
}

// The library's own pointers: `len` bytes at a place it was handed, else
// where the game may write, or any readable place.
static u8 *At(PcAddr a, u32 len)
{
    if (a == 0)
        return nullptr;
    // Unsigned subtraction turns an address below the place into a huge offset, which fails the
    // first test. Comparing len with the room left avoids an overflowing sum: offset 12 in a
    // 16-byte place accepts 4 bytes and rejects 5.
    for (const WlxPlace &place : sPlaces)
        if (place.size != 0 && a - place.addr < place.size && len <= place.size - (a - place.addr))
            return place.p + (a - place.addr);
    // The checks are asked for at least one byte, even when the caller wants none.
    if (void *p = PcWritableAt(a, len == 0 ? 1 : len))
        return static_cast<u8 *>(p);
    return static_cast<u8 *>(PcPtrAtChecked(a, len == 0 ? 1 : len));
}

static void Copy(const u8 *src, u8 *dst, u32 size)
{
    // A copy routine set in gWlxFixed takes precedence; address 0 selects the built-in byte loop.
    WlxFastCopy copy = gWlxFixed->fastCopyPtr != 0 ? reinterpret_cast<WlxFastCopy>(PcCodeAt(gWlxFixed->fastCopyPtr))
                                                   : nullptr;
    if (copy == nullptr)
        copy = wlx_STC_fastCopy;
    // The routine advances the pointers it is given. These are the local parameters, so the
    // caller's pointers don't move.
    copy(&src, &dst, (s32)size);
}

void wlx_STC_fastCopy(const u8 **src, u8 **dst, s32 size)
{
    while (size-- > 0)
        *(*dst)++ = *(*src)++;
}

static bool8 AnyTransferActive(void)
{
    // An unreliable send counts from the moment it is set up, even with no data marked ready.
    // Unreliable receiving doesn't count.
    for (int i = 0; i < 4; i++)
        if ((gWlxSlotStatusNI[i]->send.state & 0x8000) || (gWlxSlotStatusNI[i]->recv.state & 0x8000) ||
            gWlxSlotStatusUNI[i]->send.state == UNI_SEND_READY)
            return TRUE;
    return FALSE;
}

void wlx_STC_releaseFrame(u8 slot, bool8 send, NIComm *record)
{
    // Returns exactly what was charged at the start: header plus payload for a send, the header
    // alone for a receive. It reads payloadSize from the record, so it has to run before the
    // record is cleared.
    GiveBack(slot, HeaderSize() + (send ? record->payloadSize : 0));
}

// --- Setting up transfers ---

static u16 wlx_STC_setSendData_org(u8 type, u8 targets, u8 subFrameSize, const void *data, u32 size)
{
    // Checks everything before touching any state, so a refused call leaves budget, flags and
    // records as they were. subFrameSize counts the header as well as the payload.
    if (gWlxLinkStatus == nullptr || gWlxLinkStatus->parentChild == 0xFF)
        return WLX_RESULT_NOT_CONNECTED;
    targets &= 0x0F;
    if (targets == 0)
        return WLX_RESULT_BAD_SLOT;
    // Slots whose link was lost still count as valid targets; a slot in neither mask is refused.
    if (targets & (u8)~(gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag))
        return WLX_RESULT_SLOT_NOT_CONNECTED;
    u8 sending = type == WLX_TYPE_UNI ? gWlxLinkStatus->sendSlotUNIFlag : gWlxLinkStatus->sendSlotNIFlag;
    if (targets & sending)
        return WLX_RESULT_SLOT_SENDING;
    u8 slot = LowestSlot(targets);
    u8 header = HeaderSize();
    u8 *budget = Budget(slot);
    // A size equal to the header would leave no room for payload, so it is refused too.
    if (subFrameSize <= header || subFrameSize > *budget)
        return WLX_RESULT_FRAME_SIZE;

    // The budget, the record and the slot flags have to change together, so they are updated
    // between wlx_DisableIME and wlx_RestoreIME.
    u16 ime = wlx_DisableIME();
    // For a parent, a 16-byte sub-frame carries 13 payload bytes and takes 16 from the budget.
    u16 payload = (u16)(subFrameSize - header);
    *budget -= subFrameSize;
    if (type == WLX_TYPE_UNI)
    {
        UNISend *s = &gWlxSlotStatusUNI[slot]->send;
        // Just the address is kept. The bytes are read when a frame is built, so the caller's
        // buffer must stay valid for as long as the slot sends from it.
        s->src = PcAddrOf(data);
        wlx_RememberPlace(data, payload);
        s->bmSlot = targets;
        s->payloadSize = payload;
        s->dataReadyFlag = 0;
        s->state = UNI_SEND_READY;
        gWlxLinkStatus->sendSlotUNIFlag |= targets;
    }
    else
    {
        NIComm *s = &gWlxSlotStatusNI[slot]->send;
        s->errorCode = 0;
        // The control stage sends part of this record itself, starting at dataType. The receiver
        // writes those bytes to the same place in its own record, so the field layout from
        // dataType onward is a wire format.
        s->now_p[0] = PcAddrOf(&s->dataType);
        s->remainSize = WLX_NI_CONTROL_SIZE;
        s->bmSlotOrg = targets;
        s->bmSlot = targets;
        s->recvAckFlag[0] = 0;
        for (int i = 1; i < 4; i++)
        {
            s->n[i] = 1;
            s->recvAckFlag[i] = gWlxNIStartValues[0].recvAckFlag[i - 1];
        }
        s->src = PcAddrOf(data);
        wlx_RememberPlace(data, size);
        s->dataType = type == WLX_TYPE_NI_GAME_NAME ? 1 : 0;
        s->dataSize = size;
        s->payloadSize = payload;
        s->ack = gWlxNIStartValues[0].ack;
        s->phase = gWlxNIStartValues[0].phase & 3;
        s->n[0] = gWlxNIStartValues[0].n0 & 3;
        // The send lives in one record, but failures are counted per partner slot, so the counter
        // of each target is reset.
        for (u8 i = 0; i < 4; i++)
            if (targets & (1 << i))
                gWlxSlotStatusNI[i]->send.failCounter = 0;
        gWlxLinkStatus->sendSlotNIFlag |= targets;
        // Set last: the state is what makes the other functions treat the record as a running
        // send, and by now its fields are filled in.
        s->state = NI_SEND_CONTROL;
    }
    wlx_RestoreIME(ime);
    return 0;
}

u16 wlx_NI_setSendData(u8 targetSlots, u8 subFrameSize, const void *data, u32 size)
{
    return wlx_STC_setSendData_org(WLX_TYPE_NI, targetSlots, subFrameSize, data, size);
}

u16 wlx_UNI_setSendData(u8 targetSlots, const void *data, u8 size)
{
    // HeaderSize reads gWlxStatic, so this test must come before the call below.
    if (gWlxStatic == nullptr)
        return WLX_RESULT_NOT_CONNECTED;
    return wlx_STC_setSendData_org(WLX_TYPE_UNI, targetSlots, (u8)(size + HeaderSize()), data, size);
}

u16 wlx_NI_CHILD_setSendGameName(u8 slot, u8 subFrameSize)
{
    if (gWlxLinkStatus == nullptr)
        return WLX_RESULT_NOT_CONNECTED;
    // A slot from 4 to 7 sets a bit above the low nibble. That bit is masked off later, leaving no
    // target, and the call ends in WLX_RESULT_BAD_SLOT.
    return wlx_STC_setSendData_org(WLX_TYPE_NI_GAME_NAME, (u8)(1 << (slot & 7)), subFrameSize,
                                   &gWlxLinkStatus->my.serialNo, sizeof(WlxTgtData) - offsetof(WlxTgtData, serialNo));
}

u16 wlx_changeSendTarget(u8 type, u8 slot, u8 targets)
{
    // slot names the record that holds the transfer, which is the lowest slot it was started with,
    // not one of the partners being changed.
    if (slot > 3)
        return WLX_RESULT_BAD_SLOT;
    targets &= 0x0F;
    if (type == WLX_TYPE_NI)
    {
        NIComm *s = &gWlxSlotStatusNI[slot]->send;
        // Requires both the running bit and the send bit, so finished, stopped and idle records
        // are refused.
        if ((s->state & 0x8020) != 0x8020)
            return WLX_RESULT_SLOT_NOT_SENDING;
        // A reliable send can lose targets but not gain them: a newcomer would have missed the
        // pieces already acknowledged.
        if (targets & (u8)~s->bmSlot)
            return WLX_RESULT_BAD_TARGETS;
        u16 ime = wlx_DisableIME();
        // Going from 0b0111 to 0b0011 drops 0b0100, and that slot becomes free for another
        // reliable send.
        u8 dropped = s->bmSlot & (u8)~targets;
        for (u8 i = 0; i < 4; i++)
            if (dropped & (1 << i))
                gWlxSlotStatusNI[i]->send.failCounter = 0;
        gWlxLinkStatus->sendSlotNIFlag &= (u8)~dropped;
        s->bmSlot = targets;
        // With nobody left to send to, the transfer ends here and its frame share is returned.
        if (targets == 0)
        {
            wlx_STC_releaseFrame(slot, TRUE, s);
            s->state = NI_SEND_STOPPED;
        }
        wlx_RestoreIME(ime);
        return 0;
    }
    if (type == WLX_TYPE_UNI)
    {
        UNISend *s = &gWlxSlotStatusUNI[slot]->send;
        if (s->state != UNI_SEND_READY)
            return WLX_RESULT_SLOT_NOT_SENDING;
        // Unlike a reliable send, an unreliable one may take on new targets, provided no other
        // running unreliable send already uses them.
        u8 others = 0;
        for (u8 i = 0; i < 4; i++)
            if (i != slot && gWlxSlotStatusUNI[i]->send.state == UNI_SEND_READY)
                others |= gWlxSlotStatusUNI[i]->send.bmSlot;
        if (targets & others)
            return WLX_RESULT_BAD_TARGETS;
        u16 ime = wlx_DisableIME();
        gWlxLinkStatus->sendSlotUNIFlag = (u8)((gWlxLinkStatus->sendSlotUNIFlag & ~s->bmSlot) | targets);
        // An empty mask doesn't stop the send: the record stays ready and keeps its budget, but no
        // sub-frame is built until it has targets again.
        s->bmSlot = targets;
        wlx_RestoreIME(ime);
        return 0;
    }
    return WLX_RESULT_BAD_TYPE;
}

u16 wlx_NI_stopReceivingData(u8 slot)
{
    if (slot > 3)
        return WLX_RESULT_BAD_SLOT;
    NIComm *r = &gWlxSlotStatusNI[slot]->recv;
    u16 ime = wlx_DisableIME();
    // An idle or finished receive is left alone and the call still returns 0. A running one ends
    // with a different state depending on whether the end stage had been reached.
    if (r->state & 0x8000)
    {
        r->state = r->state == NI_RECV_END ? NI_RECV_STOPPED_END : NI_RECV_FAILED;
        gWlxLinkStatus->recvSlotNIFlag &= (u8)~(1 << slot);
        wlx_STC_releaseFrame(slot, FALSE, r);
    }
    wlx_RestoreIME(ime);
    return 0;
}

u16 wlx_UNI_changeAndReadySendData(u8 slot, const void *data, u8 size)
{
    if (slot > 3)
        return WLX_RESULT_BAD_SLOT;
    UNISend *s = &gWlxSlotStatusUNI[slot]->send;
    if (s->state != UNI_SEND_READY)
        return WLX_RESULT_SLOT_NOT_SENDING;
    u8 *budget = Budget(slot);
    // The slot's present payload counts as available because it is about to be replaced. With 10
    // bytes held and 4 free, up to 14 are accepted, and 12 would leave 2 free. The header stays
    // charged throughout.
    if (size > s->payloadSize + *budget)
        return WLX_RESULT_FRAME_SIZE;
    u16 ime = wlx_DisableIME();
    s->src = PcAddrOf(data);
    wlx_RememberPlace(data, size);
    *budget = (u8)(*budget + s->payloadSize - size);
    s->payloadSize = size;
    // Good for one transmission: wlx_CB_sendData clears it after a successful send, so the game
    // has to mark data ready again.
    s->dataReadyFlag = 1;
    wlx_RestoreIME(ime);
    return 0;
}

void wlx_UNI_readySendData(u8 slot)
{
    // Sends from the buffer already set, with whatever it holds when the frame is built.
    if (slot <= 3 && gWlxSlotStatusUNI[slot]->send.state == UNI_SEND_READY)
        gWlxSlotStatusUNI[slot]->send.dataReadyFlag = 1;
}

void wlx_UNI_clearRecvNewDataFlag(u8 slot)
{
    // Tells the receiver the last packet was consumed. Until then, a newcomer is either dropped or
    // reported as an overwrite.
    if (slot <= 3)
        gWlxSlotStatusUNI[slot]->recv.newDataFlag = 0;
}

u16 wlx_setRecvBuffer(u8 type, u8 slot, void *buffer, u32 size)
{
    if (slot > 3)
        return WLX_RESULT_BAD_SLOT;
    if (type == WLX_TYPE_NI)
    {
        // The library keeps the address and writes there as data arrives, so the buffer must
        // outlive the receive. The size is the limit incoming transfers are checked against.
        gWlxSlotStatusNI[slot]->recvBuffer = PcAddrOf(buffer);
        gWlxSlotStatusNI[slot]->recvBufferSize = size;
        wlx_RememberPlace(buffer, size);
    }
    else if (type == WLX_TYPE_UNI)
    {
        gWlxSlotStatusUNI[slot]->recvBuffer = PcAddrOf(buffer);
        gWlxSlotStatusUNI[slot]->recvBufferSize = size;
        wlx_RememberPlace(buffer, size);
    }
    else
    {
        return WLX_RESULT_BAD_TYPE;
    }
    return 0;
}

u16 wlx_clearSlot(u8 flags, u8 slot)
{
    if (slot > 3)
        return WLX_RESULT_BAD_SLOT;
    // The low four bits choose what to clear and may be combined: 1 unreliable send, 2 unreliable
    // receive, 4 reliable send, 8 reliable receive. The receive buffers set by wlx_setRecvBuffer
    // survive.
    if (!(flags & 0x0F))
        return WLX_RESULT_BAD_TYPE;
    u16 ime = wlx_DisableIME();
    WlxSlotStatusNI *ni = gWlxSlotStatusNI[slot];
    if (flags & 4)
    {
        if (ni->send.state & 0x8000)
        {
            // The release and the flag update read payloadSize and bmSlot, so both must happen
            // before the memset. A finished transfer has already returned its share and skips
            // this.
            wlx_STC_releaseFrame(slot, TRUE, &ni->send);
            gWlxLinkStatus->sendSlotNIFlag &= (u8)~ni->send.bmSlot;
        }
        memset(&ni->send, 0, sizeof(ni->send));
    }
    if (flags & 8)
    {
        if (ni->recv.state & 0x8000)
        {
            wlx_STC_releaseFrame(slot, FALSE, &ni->recv);
            gWlxLinkStatus->recvSlotNIFlag &= (u8)~(1 << slot);
        }
        memset(&ni->recv, 0, sizeof(ni->recv));
    }
    WlxSlotStatusUNI *uni = gWlxSlotStatusUNI[slot];
    if (flags & 1)
    {
        if (uni->send.state == UNI_SEND_READY)
        {
            GiveBack(slot, uni->send.payloadSize + HeaderSize());
            gWlxLinkStatus->sendSlotUNIFlag &= (u8)~uni->send.bmSlot;
        }
        memset(&uni->send, 0, sizeof(uni->send));
    }
    // Unreliable receiving takes nothing from the budget, so there is nothing to give back.
    if (flags & 2)
        memset(&uni->recv, 0, sizeof(uni->recv));
    wlx_RestoreIME(ime);
    return 0;
}

void wlx_clearAllSlot(void)
{
    u16 ime = wlx_DisableIME();
    for (int i = 0; i < 4; i++)
    {
        memset(&gWlxSlotStatusNI[i]->send, 0, sizeof(NIComm));
        memset(&gWlxSlotStatusNI[i]->recv, 0, sizeof(NIComm));
        memset(&gWlxSlotStatusUNI[i]->send, 0, sizeof(UNISend));
        memset(&gWlxSlotStatusUNI[i]->recv, 0, sizeof(UNIRecv));
        // Budgets go straight back to full rather than being returned transfer by transfer, since
        // the records that held the charges have just been wiped.
        gWlxLinkStatus->remainLLFrameSizeChild[i] = WLX_FRAME_BUDGET_CHILD;
    }
    gWlxLinkStatus->remainLLFrameSizeParent = WLX_FRAME_BUDGET_PARENT;
    gWlxLinkStatus->sendSlotNIFlag = 0;
    gWlxLinkStatus->recvSlotNIFlag = 0;
    gWlxLinkStatus->sendSlotUNIFlag = 0;
    gWlxStatic->recvRenewalFlag = 0;
    wlx_RestoreIME(ime);
}

// --- Sub-frame headers ---

static const LLSFStruct *Format(bool8 childFormat)
{
    return &llsf_struct[childFormat ? 0 : 1];
}

static u8 FormatHeaderSize(const LLSFStruct *f)
{
    // The limits keep a header within the 32-bit value it is packed into, and at least one byte
    // long, so SplitBytes always moves forward.
    return f->frameSize < 1 ? 1 : f->frameSize > 4 ? 4 : f->frameSize;
}

static u32 Field(u32 value, u8 mask, u8 shift)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such a field is left out as
    // zero.
    return shift < 32 ? (value & mask) << shift : 0;
}

static u32 EncodeHeader(const LLSFStruct *f, const WlxLocalStruct *h, u8 targets, bool8 parent)
{
    u32 v = (h->frame & f->framesMask) | Field(h->recvFirst, f->recvFirstMask, f->recvFirstShift) |
            Field(h->connSlotFlag, f->connSlotFlagMask, f->connSlotFlagShift) |
            Field(h->slotState, f->slotStateMask, f->slotStateShift) | Field(h->ack, f->ackMask, f->ackShift) |
            Field(h->phase, f->phaseMask, f->phaseShift) | Field(h->n, f->nMask, f->nShift);
    // A parent's frame reaches several children, so its header names the targets in bits 18 to 21.
    // That needs the third header byte.
    if (parent)
        v |= (u32)(targets & 0x0F) << 18;
    return v;
}

static u8 Take(u32 value, u8 mask, u8 shift)
{
    return shift < 32 ? (u8)((value >> shift) & mask) : 0;
}

static void DecodeHeader(const LLSFStruct *f, u32 v, WlxLocalStruct *h)
{
    h->recvFirst = Take(v, f->recvFirstMask, f->recvFirstShift);
    h->connSlotFlag = Take(v, f->connSlotFlagMask, f->connSlotFlagShift) & 0x0F;
    h->slotState = Take(v, f->slotStateMask, f->slotStateShift);
    h->ack = Take(v, f->ackMask, f->ackShift);
    // phase and n are cut to two bits: phase indexes four-entry arrays, and n is compared with
    // counters that wrap from 3 to 0.
    h->phase = Take(v, f->phaseMask, f->phaseShift) & 3;
    h->n = Take(v, f->nMask, f->nShift) & 3;
    h->frame = (u16)(v & f->framesMask);
}

// Writes one sub-frame (header, then `len` payload bytes from `payload`) at
// `*at` in the frame buffer, when it fits.
static bool8 PutSubFrame(u8 *buf, u32 *at, const WlxLocalStruct *h, u8 targets, const u8 *payload, u32 len)
{
    bool8 parent = !IsChildSide();
    const LLSFStruct *f = Format(!parent);
    u8 hs = FormatHeaderSize(f);
    // On failure nothing is written and *at doesn't move, so the caller can simply go on with the
    // next sub-frame.
    if (*at + hs + len > LLF_BYTES || (len != 0 && payload == nullptr))
        return FALSE;
    u32 v = EncodeHeader(f, h, targets, parent);
    // The header goes out lowest byte first; wlx_STC_analyzeLLSF puts it together in the same
    // order.
    for (u8 i = 0; i < hs; i++)
        buf[*at + i] = (u8)(v >> (8 * i));
    *at += hs;
    Copy(payload, buf + *at, len);
    *at += len;
    return TRUE;
}

// --- Building the frame ---

static void wlx_STC_NI_constructLLSF(u8 slot, NIComm *c, u8 *buf, u32 *at)
{
    // Serves both ends of a reliable transfer. For a receive record it builds an acknowledgement:
    // a bare header repeating the phase and n of the last piece.
    bool8 receiving = (c->state & 0x40) != 0;
    u8 ph = c->phase & 3;
    u32 len = 0;
    const u8 *payload = nullptr;
    if (receiving)
    {
        len = 0;
    }
    else if (c->state == NI_SEND_DATA)
    {
        // Data travels in four interleaved lanes, one per phase. For 50 bytes in pieces of 13, the
        // lanes start at 0, 13, 26 and 39, and lane 3 carries the last 11. The search starts at
        // the current phase and skips lanes already past the end.
        for (u8 k = 0; k < 4; k++)
        {
            u8 p = (u8)((c->phase + k) & 3);
            u32 offset = c->now_p[p] - c->src;
            if (offset < c->dataSize)
            {
                ph = p;
                len = c->dataSize - offset;
                if (len > c->payloadSize)
                    len = c->payloadSize;
                payload = At(c->now_p[ph], len);
                break;
            }
        }
    }
    else
    {
        // Control bytes go out one payload at a time. In the end stage and after it remainSize is
        // 0, so a bare header is sent.
        len = c->payloadSize < c->remainSize ? c->payloadSize : c->remainSize;
        if (len != 0)
            payload = At(c->now_p[ph], len);
    }
    WlxLocalStruct h = {};
    h.slotState = c->state & 0x0F;
    h.ack = c->ack;
    h.phase = ph;
    h.n = c->n[ph];
    h.frame = (u16)len;
    h.connSlotFlag = c->bmSlot;
    // If the sub-frame doesn't fit, the phase stays put and the same lane is tried in the next
    // frame.
    if (!PutSubFrame(buf, at, &h, c->bmSlot, payload, payload != nullptr ? len : 0))
        return;
    // Moving on without waiting for an acknowledgement lets four pieces be under way at once. A
    // piece not yet acknowledged is sent again, with the same n, when its lane comes round.
    if (c->state == NI_SEND_DATA)
        c->phase = (u8)((ph + 1) & 3);
    // Any nonzero value means a built frame is waiting. A child records which slots contributed,
    // reliable sends and receives in the low nibble and unreliable sends in the high one; a parent
    // just stores 1 or 16.
    if (IsChildSide())
        gWlxLinkStatus->LLFReadyFlag |= (u8)(1 << slot);
    else
        gWlxLinkStatus->LLFReadyFlag = 1;
}

static void wlx_STC_UNI_constructLLSF(u8 slot, UNISend *s, u8 *buf, u32 *at)
{
    if (!s->dataReadyFlag || s->bmSlot == 0)
        return;
    WlxLocalStruct h = {};
    // This value is what makes Dispatch on the other side treat the sub-frame as an unreliable
    // packet.
    h.slotState = 4;
    h.frame = s->payloadSize;
    h.connSlotFlag = s->bmSlot;
    const u8 *payload = At(s->src, s->payloadSize);
    if (!PutSubFrame(buf, at, &h, s->bmSlot, payload, payload != nullptr ? s->payloadSize : 0))
        return;
    if (IsChildSide())
        gWlxLinkStatus->LLFReadyFlag |= (u8)(16 << slot);
    else
        gWlxLinkStatus->LLFReadyFlag = 16;
}

void wlx_constructSendLLFrame(void)
{
    if (gWlxLinkStatus == nullptr || gWlxLinkStatus->parentChild == 0xFF || !AnyTransferActive())
        return;
    u8 *buf = reinterpret_cast<u8 *>(gWlxFixed->LLFBuffer);
    memset(buf, 0, LLF_BYTES);
    bool8 child = IsChildSide();
    // Sub-frames start after the size word, which is filled in once their lengths are known.
    u32 at = 4;
    u32 sizeWord = 0;
    for (u8 slot = 0; slot < 4; slot++)
    {
        u32 start = at;
        WlxSlotStatusNI *ni = gWlxSlotStatusNI[slot];
        if (ni->send.state & 0x8000)
            wlx_STC_NI_constructLLSF(slot, &ni->send, buf, &at);
        if (ni->recv.state & 0x8000)
            wlx_STC_NI_constructLLSF(slot, &ni->recv, buf, &at);
        if (gWlxSlotStatusUNI[slot]->send.state == UNI_SEND_READY)
            wlx_STC_UNI_constructLLSF(slot, &gWlxSlotStatusUNI[slot]->send, buf, &at);
        u32 len = at - start;
        // A child packs a 5-bit length per slot, starting at bit 8: 10 bytes from slot 1 become 10
        // << 13. The parent uses these lengths to tell the slots apart. A parent's own word is
        // just the total.
        if (child)
            sizeWord |= (len & 0x1F) << (8 + 5 * slot);
        else
            sizeWord += len;
    }
    u32 written = at - 4;
    gWlxFixed->LLFBuffer[0] = sizeWord;
    gWlxStatic->totalPacketSize = child ? written : sizeWord;
}

// --- Sending and receiving ---

static void wlx_CB_sendData(u8 command, u16 result)
{
    (void)command;
    // After a failed send nothing changes. LLFReadyFlag stays set, so the next wlx_REQ_sendData
    // transmits the same frame again.
    if (result == 0)
    {
        for (u8 i = 0; i < 4; i++)
        {
            gWlxSlotStatusUNI[i]->send.dataReadyFlag = 0;
            NIComm *s = &gWlxSlotStatusNI[i]->send;
            // The end was acknowledged, yet the send stayed active so that one more frame could go
            // out without slotState 3. That frame is how the receiver learns it may finish. Only
            // now are the budget and slots freed.
            if (s->state == NI_SEND_DONE_ACKED)
            {
                wlx_STC_releaseFrame(i, TRUE, s);
                gWlxLinkStatus->sendSlotNIFlag &= (u8)~s->bmSlot;
                if (s->dataType == 1)
                    gWlxLinkStatus->getNameFlag |= s->bmSlot;
                s->state = NI_SEND_COMPLETE;
            }
        }
        gWlxLinkStatus->LLFReadyFlag = 0;
    }
    wlx_STC_REQ_callback(0x24, result);
}

static void wlx_CB_sendData2(u8 command, u16 result)
{
    (void)command;
    // Used when roles change with no frame sent, so the slot records stay as they are. The caller
    // still sees 0x24, as for a data send.
    wlx_STC_REQ_callback(0x24, result);
}

static void wlx_CB_sendData3(u8 command, u16 result)
{
    (void)command;
    wlx_STC_REQ_callback(0x24, result);
}

// Null frames of an idle parent: one in each of the 15 frames after traffic,
// then one every 16 frames.
static bool8 NullFrameDue(void)
{
    if (gWlxStatic->commExistFlag)
    {
        gWlxStatic->commExistFlag = 0;
        gWlxStatic->emberCount = 15;
        gWlxStatic->nullFrameCount = 0;
    }
    if (gWlxStatic->emberCount != 0)
    {
        // The call that notices traffic is itself the first of the fifteen, taking the count from
        // 15 to 14.
        gWlxStatic->emberCount--;
        return TRUE;
    }
    if (++gWlxStatic->nullFrameCount >= 16)
    {
        gWlxStatic->nullFrameCount = 0;
        return TRUE;
    }
    return FALSE;
}

void wlx_REQ_sendData(bool8 clockChangeFlag)
{
    if (gWlxLinkStatus == nullptr || gWlxLinkStatus->parentChild == 0xFF)
        return;
    if (gWlxLinkStatus->parentChild == 1 && !AnyTransferActive())
    {
        if (NullFrameDue())
        {
            // A null frame is the size word alone, 4 bytes with no sub-frames.
            gWlxFixed->LLFBuffer[0] = 1;
            STWI_set_Callback_M(wlx_CB_sendData3);
            if (clockChangeFlag)
                STWI_send_DataTxAndChangeREQ(gWlxFixed->LLFBuffer, 4);
            else
                STWI_send_DataTxREQ(gWlxFixed->LLFBuffer, 4);
            return;
        }
    }
    else
    {
        // A frame still waiting from a failed send, or built earlier by a direct call, goes out as
        // it is rather than being rebuilt.
        if (gWlxLinkStatus->LLFReadyFlag == 0)
            wlx_constructSendLLFrame();
        if (gWlxLinkStatus->LLFReadyFlag != 0)
        {
            u32 size = gWlxStatic->totalPacketSize + 4;
            STWI_set_Callback_M(wlx_CB_sendData);
            if (clockChangeFlag)
                STWI_send_DataTxAndChangeREQ(gWlxFixed->LLFBuffer, (u8)(size > 0xFF ? 0xFF : size));
            else
                STWI_send_DataTxREQ(gWlxFixed->LLFBuffer, (u8)(size > 0xFF ? 0xFF : size));
            return;
        }
    }
    // Reached when there was nothing to send. A requested clock change must still happen, so it is
    // made by itself; without one, no request is issued.
    if (clockChangeFlag)
    {
        if (gWlxLinkStatus->parentChild == 0)
        {
            STWI_set_Callback_M(wlx_CB_sendData2);
            STWI_send_MS_ChangeREQ();
        }
        else
        {
            STWI_CallSlave(0x27);
        }
    }
}

// --- Receiving: unreliable packets ---

static void wlx_STC_UNI_receive(u8 slot, const WlxLocalStruct *h, const u8 *payload)
{
    WlxSlotStatusUNI *u = gWlxSlotStatusUNI[slot];
    // Unreliable errors use the high nibble of recvErrorFlag and reliable ones the low nibble.
    u8 errorBit = (u8)(1 << (4 + slot));
    // A packet larger than the receive buffer is refused whole, never cut short.
    u8 *buffer = h->frame <= u->recvBufferSize ? At(u->recvBuffer, h->frame) : nullptr;
    if (buffer == nullptr)
    {
        u->recv.state = NI_RECV_REFUSED;
        u->recv.errorCode = WLX_RESULT_RECV_BUFFER;
        gWlxStatic->recvErrorFlag |= errorBit;
        return;
    }
    // With dataBlockFlag set, an unread packet is protected and the new one is lost. Without it,
    // the new packet replaces the old and an error still reports the loss.
    if (u->recv.newDataFlag && u->recv.dataBlockFlag)
    {
        u->recv.errorCode = WLX_RESULT_UNI_DROPPED;
        gWlxStatic->recvErrorFlag |= errorBit;
        return;
    }
    if (u->recv.newDataFlag)
    {
        u->recv.errorCode = WLX_RESULT_UNI_OVERWRITTEN;
        gWlxStatic->recvErrorFlag |= errorBit;
    }
    u->recv.state = UNI_RECV_COPYING;
    Copy(payload, buffer, h->frame);
    u->recv.dataSize = h->frame;
    // Raised after the bytes and their size are in place, so a set flag means a complete packet.
    u->recv.newDataFlag = 1;
    u->recv.state = 0;
}

// --- Receiving: the reliable channel's receiver ---

static void FailReceive(u8 slot, NIComm *r, u16 state, u16 error)
{
    // For a receive that still holds its header charge, which is returned here. The refusal in
    // wlx_STC_NI_initSlot_asRecvControllData happens with no charge held, so it doesn't come
    // through here.
    r->state = state;
    r->errorCode = error;
    wlx_STC_releaseFrame(slot, FALSE, r);
    gWlxLinkStatus->recvSlotNIFlag &= (u8)~(1 << slot);
    gWlxStatic->recvErrorFlag |= (u8)(1 << slot);
}

static void wlx_STC_NI_initSlot_asRecvControllData(u8 slot, NIComm *r)
{
    u8 header = HeaderSize();
    u8 *budget = Budget(slot);
    // A new control stage can interrupt a running receive. Its header charge is returned first, or
    // the slot would pay twice.
    if (r->state & 0x8000)
        wlx_STC_releaseFrame(slot, FALSE, r);
    if (*budget < header)
    {
        r->state = NI_RECV_REFUSED;
        r->errorCode = WLX_RESULT_NO_BUDGET;
        gWlxLinkStatus->recvSlotNIFlag &= (u8)~(1 << slot);
        gWlxStatic->recvErrorFlag |= (u8)(1 << slot);
        return;
    }
    *budget -= header;
    // The failure count belongs to the slot rather than the transfer, so it is carried across the
    // wipe.
    u16 failCounter = r->failCounter;
    memset(r, 0, sizeof(*r));
    r->failCounter = failCounter;
    r->now_p[0] = PcAddrOf(&r->dataType);
    r->remainSize = WLX_NI_CONTROL_SIZE;
    // Marks the sub-frames built from this record as acknowledgements, which Dispatch on the other
    // side passes to its sender code.
    r->ack = 1;
    r->bmSlot = (u8)(1 << slot);
    gWlxLinkStatus->recvSlotNIFlag |= (u8)(1 << slot);
    r->state = NI_RECV_CONTROL;
}

// Runs from serialNo to the end of the structure, the same span wlx_NI_CHILD_setSendGameName
// transmits.
#define GAME_NAME_BYTES (sizeof(WlxTgtData) - offsetof(WlxTgtData, serialNo))

static void wlx_STC_NI_initSlot_asRecvDataEntity(u8 slot, NIComm *r)
{
    u8 *dest;
    u32 room;
    if (r->dataType == 1)
    {
        dest = reinterpret_cast<u8 *>(&gWlxLinkStatus->partner[slot].serialNo);
        room = GAME_NAME_BYTES;
    }
    else
    {
        room = gWlxSlotStatusNI[slot]->recvBufferSize;
        dest = At(gWlxSlotStatusNI[slot]->recvBuffer, room);
    }
    // dataType, payloadSize and dataSize came from the partner in the control stage, so they are
    // checked before any address is derived from them. A zero payloadSize would put all four lanes
    // at one address.
    if (dest == nullptr || r->payloadSize == 0 || r->dataSize > room)
    {
        FailReceive(slot, r, NI_RECV_FAILED, WLX_RESULT_RECV_BUFFER);
        return;
    }
    r->src = PcAddrOf(dest);
    // Lays out the same four lanes as the sender. The sender starts each lane at n = 1, so 0 here
    // makes that first piece the expected one.
    for (int i = 0; i < 4; i++)
    {
        r->now_p[i] = r->src + (u32)i * r->payloadSize;
        r->n[i] = 0;
    }
    r->remainSize = r->dataSize;
    r->state = NI_RECV_DATA;
}

static void wlx_STC_NI_receive_Receiver(u8 slot, const WlxLocalStruct *h, const u8 *payload)
{
    NIComm *r = &gWlxSlotStatusNI[slot]->recv;
    u16 before = r->state;
    u8 ph = h->phase & 3;
    bool8 progress = FALSE;
    switch (h->slotState)
    {
    case 3:
        // Notes that the partner is still sending its end marker. wlx_CB_recvData finishes the
        // receive in the first reply where this bit stays clear.
        gWlxStatic->NIEndRecvFlag |= (u8)(1 << slot);
        // A transfer of zero bytes skips the data stage, so its destination has to be set up here.
        if (r->state == NI_RECV_CONTROL && r->remainSize == 0 && r->dataSize == 0)
            wlx_STC_NI_initSlot_asRecvDataEntity(slot, r);
        if (r->state == NI_RECV_DATA)
            r->state = NI_RECV_END;
        if (r->state == NI_RECV_END && h->n == ((r->n[ph] + 1) & 3))
        {
            r->n[ph] = h->n;
            progress = TRUE;
        }
        break;
    case 1:
        // A control piece outside the control stage means a new transfer, so whatever the record
        // held is discarded.
        if (r->state != NI_RECV_CONTROL)
            wlx_STC_NI_initSlot_asRecvControllData(slot, r);
        // A piece is accepted if its n is one past the last one taken, modulo 4. With n at 1, a
        // repeat of 1 is ignored and 2 is taken; after 3 comes 0.
        if (r->state == NI_RECV_CONTROL && h->n == ((r->n[ph] + 1) & 3))
        {
            u32 len = h->frame < r->remainSize ? h->frame : r->remainSize;
            u8 *dst = At(r->now_p[0], len);
            if (dst != nullptr)
                Copy(payload, dst, len);
            r->now_p[0] += len;
            r->remainSize -= len;
            r->n[ph] = h->n;
            progress = TRUE;
        }
        break;
    case 2:
        // The first data piece opens the data stage, once all control bytes are in.
        if (r->state == NI_RECV_CONTROL && r->remainSize == 0)
            wlx_STC_NI_initSlot_asRecvDataEntity(slot, r);
        if (r->state == NI_RECV_DATA && h->n == ((r->n[ph] + 1) & 3))
        {
            u32 offset = r->now_p[ph] - r->src;
            u32 len = h->frame;
            // The offset is tested first so that the subtraction can't wrap. A rejected piece
            // leaves n unchanged, so it isn't acknowledged as received.
            if (offset > r->dataSize || len > r->dataSize - offset)
            {
                fprintf(stderr, "wireless adapter: slot %u sent a piece past its %u bytes; piece dropped\n", slot,
                        (unsigned)r->dataSize);
                break;
            }
            u8 *dst = At(r->now_p[ph], len);
            if (dst != nullptr)
                Copy(payload, dst, len);
            // Skips the pieces of the other three lanes. A full 13-byte piece at offset 0 moves
            // the lane on to 52, matching the sender's step of four payloads.
            r->now_p[ph] += len + 3u * r->payloadSize;
            r->remainSize -= len < r->remainSize ? len : r->remainSize;
            r->n[ph] = h->n;
            progress = TRUE;
        }
        break;
    default:
        // Includes slotState 0, the sender's last frame after its end was acknowledged.
        return;
    }
    if (!(r->state & 0x8000))
        return;
    // Repeated pieces don't count as progress, so a partner that keeps resending the same one
    // still lets the failure counter rise.
    if (progress || r->state != before)
    {
        gWlxStatic->recvRenewalFlag |= (u8)(1 << slot);
        r->failCounter = 0;
    }
    // Stored for repeats too, so the next acknowledgement names this lane again. That lets the
    // sender move on if the earlier acknowledgement was lost.
    r->phase = ph;
}

// --- Receiving: the reliable channel's sender (acknowledgements) ---

static void wlx_STC_NI_receive_Sender(u8 s, const WlxLocalStruct *h)
{
    NIComm *c = nullptr;
    u8 recordSlot = 0;
    // s is the partner that answered. The send may sit in a lower slot's record, so all four are
    // searched for one that targets s.
    for (u8 i = 0; i < 4 && c == nullptr; i++)
    {
        NIComm *k = &gWlxSlotStatusNI[i]->send;
        if ((k->state == NI_SEND_CONTROL || k->state == NI_SEND_DATA || k->state == NI_SEND_END) &&
            (k->bmSlot & (1 << s)))
        {
            c = k;
            recordSlot = i;
        }
    }
    (void)recordSlot;
    if (c == nullptr)
        return;
    u8 ph = h->phase & 3;
    // An acknowledgement must match both the stage and the lane's current n, so late copies for
    // earlier pieces are ignored.
    if (h->slotState != (c->state & 0x0F) || h->n != c->n[ph])
        return;
    c->recvAckFlag[ph] |= (u8)(1 << s);
    // The lane waits for all targets. With bmSlot 0b0110, an answer from slot 1 gives 0b0010 and
    // waits; slot 2 completes the mask and n advances.
    if ((c->recvAckFlag[ph] & c->bmSlot) != c->bmSlot)
        return;
    c->n[ph] = (u8)((c->n[ph] + 1) & 3);
    c->recvAckFlag[ph] = 0;
    if (c->state == NI_SEND_CONTROL)
    {
        // The same length the frame builder chose, so the cursor moves by exactly what was sent.
        u32 len = c->payloadSize < c->remainSize ? c->payloadSize : c->remainSize;
        c->now_p[0] += len;
        c->remainSize -= len;
        if (c->remainSize == 0)
        {
            // The control stage is done: the lanes are laid out one payload apart and restart at n
            // = 1, matching the receiver's reset to 0. An empty transfer goes straight to the end
            // stage.
            c->phase = 0;
            for (int i = 0; i < 4; i++)
            {
                c->n[i] = 1;
                c->recvAckFlag[i] = 0;
                c->now_p[i] = c->src + (u32)i * c->payloadSize;
            }
            c->remainSize = c->dataSize;
            c->state = c->dataSize == 0 ? NI_SEND_END : NI_SEND_DATA;
        }
    }
    else if (c->state == NI_SEND_DATA)
    {
        u32 offset = c->now_p[ph] - c->src;
        u32 len = offset < c->dataSize ? c->dataSize - offset : 0;
        if (len > c->payloadSize)
            len = c->payloadSize;
        c->remainSize -= len < c->remainSize ? len : c->remainSize;
        // Moves a full four payloads even after a short last piece, which puts the lane past
        // dataSize so that the builder skips it.
        c->now_p[ph] += 4u * c->payloadSize;
        if (c->remainSize == 0)
            c->state = NI_SEND_END;
    }
    else
    {
        // Still a running state, so one more frame goes out before wlx_CB_sendData completes the
        // send.
        c->state = NI_SEND_DONE_ACKED;
    }
    u16 ime = wlx_DisableIME();
    // The high nibble records send progress, which wlx_NI_checkCommFailCounter reads.
    gWlxStatic->recvRenewalFlag |= (u8)(1 << (4 + s));
    gWlxSlotStatusNI[s]->send.failCounter = 0;
    wlx_RestoreIME(ime);
}

// --- Splitting a received frame ---

static void Dispatch(u8 slot, const WlxLocalStruct *h, const u8 *payload)
{
    if (h->slotState == 4)
    {
        wlx_STC_UNI_receive(slot, h, payload);
        return;
    }
    // An acknowledgement belongs to a send of ours; without the ack bit, the piece belongs to the
    // partner's send.
    if (h->ack)
    {
        if (gWlxLinkStatus->sendSlotNIFlag & (1 << slot))
            wlx_STC_NI_receive_Sender(slot, h);
        return;
    }
    wlx_STC_NI_receive_Receiver(slot, h, payload);
}

static u32 wlx_STC_analyzeLLSF(u8 slot, const u8 *data, u32 left)
{
    bool8 child = IsChildSide();
    // Reads the other side's header layout: a child decodes the parent's format and a parent the
    // child's.
    const LLSFStruct *f = Format(!child);
    u8 hs = FormatHeaderSize(f);
    // Returning all that is left ends the split, since a partial header can't be followed by
    // another sub-frame.
    if (left < hs)
        return left;
    u32 v = 0;
    for (u8 i = 0; i < hs; i++)
        v |= (u32)data[i] << (8 * i);
    WlxLocalStruct h;
    DecodeHeader(f, v, &h);
    u32 len = hs + h.frame;
    if (len > left)
    {
        fprintf(stderr, "wireless adapter: a sub-frame announces %u payload bytes, %u are left; rest of the frame dropped\n",
                h.frame, (unsigned)(left - hs));
        return left;
    }
    if (h.recvFirst != 0)
        return len;
    // A parent's sub-frame names its targets in the header, so a child passes it to each named
    // slot that it is connected on. A parent instead knows the sender from the position in the
    // frame.
    if (child)
    {
        for (u8 i = 0; i < 4; i++)
            if ((h.connSlotFlag & gWlxLinkStatus->connSlotFlag) & (1 << i))
                Dispatch(i, &h, data + hs);
    }
    else if (slot <= 3 && (gWlxLinkStatus->connSlotFlag & (1 << slot)))
    {
        Dispatch(slot, &h, data + hs);
    }
    return len;
}

static void SplitBytes(u8 slot, const u8 *data, u32 count)
{
    while (count != 0)
    {
        // The result is at least one byte and at most count, so the loop ends and count can't
        // wrap.
        u32 used = wlx_STC_analyzeLLSF(slot, data, count);
        data += used;
        count -= used;
    }
}

// The data-receive reply: the frame's size word at byte 4, its sub-frames
// from byte 8, as many as the reply's length holds.
void wlx_STC_PARENT_analyzeRecvPacket(void)
{
    WlxPacket *rx = STWI_RxPacket();
    u32 bytes = wlx_ReplyBytes(rx);
    if (bytes < 4)
        return;
    u32 sizeWord = rx->wlxPacket32.data[0];
    u32 left = bytes - 4;
    const u8 *at = &rx->wlxPacket8[8];
    for (u8 slot = 0; slot < 4; slot++)
    {
        u32 count = (sizeWord >> (8 + 5 * slot)) & 0x1F;
        // A silent slot is marked as if its end marker were still coming, so that silence doesn't
        // complete a receive.
        if (count == 0)
        {
            gWlxStatic->NIEndRecvFlag |= (u8)(1 << slot);
            continue;
        }
        if (count > left)
        {
            fprintf(stderr, "wireless adapter: slot %u announces %u bytes, the reply holds %u; rest of the frame dropped\n",
                    slot, (unsigned)count, (unsigned)left);
            // Later slots are found by adding up earlier lengths, so one bad length makes the rest
            // unreadable.
            return;
        }
        SplitBytes(slot, at, count);
        at += count;
        left -= count;
    }
}

void wlx_STC_CHILD_analyzeRecvPacket(void)
{
    WlxPacket *rx = STWI_RxPacket();
    u32 bytes = wlx_ReplyBytes(rx);
    if (bytes < 4)
        return;
    u32 count = (rx->wlxPacket8[4] | (rx->wlxPacket8[5] << 8)) & 0x7F;
    if (count == 0)
    {
        // An empty parent frame says nothing about any slot, so no receive may complete on it.
        gWlxStatic->NIEndRecvFlag = 0x0F;
        return;
    }
    if (count > bytes - 4)
    {
        fprintf(stderr, "wireless adapter: the parent's frame announces %u bytes, the reply holds %u; rest dropped\n",
                (unsigned)count, (unsigned)(bytes - 4));
        // Unlike the parent's case, a single run of sub-frames follows, so the bytes that did
        // arrive can still be split.
        count = bytes - 4;
    }
    // The slot argument has no effect on a child, which takes its slots from the sub-frame header.
    SplitBytes(0, &rx->wlxPacket8[8], count);
}

static void wlx_CB_recvData(u8 command, u16 result)
{
    WlxPacket *rx = STWI_RxPacket();
    // A reply carries its command plus 0x80 in the first byte; anything else is not the answer to
    // this request.
    if (result == 0 && rx->wlxPacket8[0] != (u8)(command + 0x80))
        result = WLX_RESULT_WRONG_REPLY;
    if (result == 0)
    {
        // Cleared before the split so that it describes this reply alone.
        gWlxStatic->NIEndRecvFlag = 0;
        if (IsChildSide())
            wlx_STC_CHILD_analyzeRecvPacket();
        else
            wlx_STC_PARENT_analyzeRecvPacket();
        for (u8 i = 0; i < 4; i++)
        {
            NIComm *r = &gWlxSlotStatusNI[i]->recv;
            u8 bit = (u8)(1 << i);
            // The end stage was reached and this reply brought no further end marker, so the
            // sender has seen the acknowledgement and the receive can finish.
            if (r->state == NI_RECV_END && !(gWlxStatic->NIEndRecvFlag & bit))
            {
                if (r->dataType == 1)
                    gWlxLinkStatus->getNameFlag |= bit;
                wlx_STC_releaseFrame(i, FALSE, r);
                gWlxLinkStatus->recvSlotNIFlag &= (u8)~bit;
                r->state = NI_RECV_COMPLETE;
            }
        }
        // The flag is added to the base code, so the result tells which slots failed: 0x21 means
        // reliable slot 0 and unreliable slot 1.
        if (gWlxStatic->recvErrorFlag != 0)
            result = (u16)(WLX_RESULT_RECV_ERRORS + gWlxStatic->recvErrorFlag);
    }
    wlx_STC_REQ_callback(command, result);
}

void wlx_REQ_recvData(void)
{
    if (gWlxStatic == nullptr)
        return;
    // Lets NullFrameDue know later that there was traffic, which restarts its run of null frames.
    gWlxStatic->commExistFlag = AnyTransferActive();
    gWlxStatic->recvErrorFlag = 0;
    STWI_set_Callback_M(wlx_CB_recvData);
    STWI_send_DataRxREQ();
}

// --- Failure counters ---

void wlx_NI_checkCommFailCounter(void)
{
    u16 ime = wlx_DisableIME();
    for (u8 i = 0; i < 4; i++)
    {
        // An acknowledged piece renews the send (high nibble), a received
        // piece the receive (low nibble).
        if ((gWlxLinkStatus->sendSlotNIFlag & (1 << i)) && !(gWlxStatic->recvRenewalFlag & (16 << i)))
            gWlxSlotStatusNI[i]->send.failCounter++;
        if ((gWlxLinkStatus->recvSlotNIFlag & (1 << i)) && !(gWlxStatic->recvRenewalFlag & (1 << i)))
            gWlxSlotStatusNI[i]->recv.failCounter++;
    }
    // Cleared after counting, so the next call judges progress made since this one.
    gWlxStatic->recvRenewalFlag = 0;
    wlx_RestoreIME(ime);
}
