// The adapter library's data slots: reliable and unreliable transfers
// between a parent and a child on the air, the frame budget, and frames a
// hostile partner or adapter could send.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "link/libwlx_wlx.h"
#include "vnt/hardware.h"
#include "wlx_air.h"

using namespace orvane_test;

namespace {

// A receive buffer between guard bytes.
struct Guarded
{
    u8 before[16];
    u8 buf[100];
    u8 after[16];
};
Guarded sRecv;
u8 sData[100];

void FillGuards()
{
    // The buffer is filled along with its guards, so a byte still 0xEE after a test was not
    // written. No byte of sData equals 0xEE, which keeps the two apart.
    memset(&sRecv, 0xEE, sizeof(sRecv));
}

bool GuardsHold()
{
    for (u8 b : sRecv.before)
        if (b != 0xEE)
            return false;
    for (u8 b : sRecv.after)
        if (b != 0xEE)
            return false;
    return true;
}

int Lines(const std::string &s)
{
    return (int)std::count(s.begin(), s.end(), '\n');
}

class SlotsTest : public ::testing::Test
{
protected:
    // Station 0 is the parent and station 1 its child. The slot comes out of the link, so slot and
    // bit can only be read after WlxAirLink. Table-driven tests call this again for each case, to
    // start without the flags and budgets the case before left behind.
    void SetUp() override
    {
        WlxAirReset();
        WlxAirAddStation(1);
        ASSERT_TRUE(WlxAirLink(0, 1));
        slot = gWlxAir.stations[1].mySlot;
        bit = (u8)(1 << slot);
        // The step of 7 gives 100 different byte values (3, 10, 17 and so on, wrapping from 255 to
        // 6 at index 37), so a piece copied to the wrong offset shows in a memcmp.
        for (int i = 0; i < 100; i++)
            sData[i] = (u8)(i * 7 + 3);
        FillGuards();
        // Reports raised while linking are dropped here, so a test that searches them finds those
        // of its own transfers.
        gWlxAir.reported.clear();
    }
    void TearDown() override { WlxAirRemove(); }

    // Runs frames until the sender's and the receiver's records settle.
    void RunTransfer(int sender, int receiver)
    {
        // Both ends have to settle, the sender at 0x26 and the receiver at 0x46. A transfer stuck
        // elsewhere fails after 200 frames, but FAIL returns from this helper only, so the calling
        // test still runs its remaining checks.
        for (int f = 0; f < 200; f++)
        {
            WlxAirExchange(1);
            if (Ni(sender).send.state == 0x26 && Ni(receiver).recv.state == 0x46)
                return;
        }
        FAIL() << "transfer did not end: send 0x" << std::hex << Ni(sender).send.state << ", receive 0x"
               << Ni(receiver).recv.state;
    }
    // Parent and child both file the transfer under the child's slot, so one index serves either
    // end. These helpers reach a station's record directly, whichever station WlxAirUse selected
    // last.
    WlxSlotStatusNI &Ni(int station) { return *gWlxAir.stations[station].ni[slot]; }
    WlxSlotStatusUNI &Uni(int station) { return *gWlxAir.stations[station].uni[slot]; }
    WlxLinkStatus &Link(int station) { return *gWlxAir.stations[station].linkStatus; }

    // A sub-frame in the child's header layout.
    static std::vector<u8> ChildSub(u8 state, u8 n, u8 phase, std::vector<u8> payload, int frame = -1)
    {
        u32 len = frame >= 0 ? (u32)frame : (u32)payload.size();
        // Length sits in bits 0-4, n in 5-6, phase in 7-8 and state from bit 10. A 7-byte control
        // block with state 1, n 1, phase 0 gives 7 + 32 + 1024 = 0x427, sent as 0x27, 0x04. A
        // length above 31 would spill into n. The frame argument replaces the length alone, so a
        // header can announce more than follows it.
        u16 h = (u16)(len | (n << 5) | (phase << 7) | (state << 10));
        std::vector<u8> out(2 + payload.size());
        out[0] = (u8)h;
        out[1] = (u8)(h >> 8);
        for (size_t i = 0; i < payload.size(); i++)
            out[2 + i] = payload[i];
        return out;
    }
    static std::vector<u8> Control(u16 payloadSize, u32 dataSize, u8 dataType = 0)
    {
        // Sizes go low byte first: Control(4, 24) is 0, 4, 0, 24, 0, 0, 0, that is pieces of 4
        // bytes and 24 bytes in total.
        return {dataType, (u8)payloadSize, (u8)(payloadSize >> 8), (u8)dataSize, (u8)(dataSize >> 8),
                (u8)(dataSize >> 16), (u8)(dataSize >> 24)};
    }
    // The parent's next data-receive reply carries these bytes for the
    // child's slot (or announces `count` of them).
    void ParentReceives(const std::vector<u8> &bytes, int count = -1)
    {
        WlxPacket p = {};
        u32 announced = count >= 0 ? (u32)count : (u32)bytes.size();
        // One word for the counts, plus the bytes rounded up to whole words. A control sub-frame
        // of 2 + 7 = 9 bytes needs 1 + 3 = 4 words.
        u32 words = 1 + ((u32)bytes.size() + 3) / 4;
        p.wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (words << 8) | 0xA6;
        // Each slot has a 5-bit count in this word, slot 0 starting at bit 8. Nine bytes for slot
        // 0 give 0x900, for slot 1 they would be shifted 5 bits further.
        p.wlxPacket32.data[0] = announced << (8 + 5 * slot);
        memcpy(&p.wlxPacket8[8], bytes.data(), bytes.size());
        WlxAirStation &s = gWlxAir.stations[0];
        s.overrideNext = true;
        s.overrideCommand = 0x26;
        s.overrideReply = p;
        // The parent stays selected after the call, so callers can read gWlxLinkStatus right away
        // and get the parent's record.
        WlxAirUse(0);
        wlx_REQ_recvData();
    }

    u8 slot = 0;
    u8 bit = 0;
};

// --- Reliable transfers ---

TEST_F(SlotsTest, ReliableDataCrossesBothWaysAndTheBudgetsComeBack)
{
    const struct
    {
        const char *name;
        int sender;
        int receiver;
        u8 subFrame;
        u32 size;
    } kCases[] = {
        {"parent to child, 0 bytes", 0, 1, 40, 0},   {"parent to child, 1 byte", 0, 1, 40, 1},
        {"parent to child, 100 bytes", 0, 1, 40, 100}, {"child to parent, 0 bytes", 1, 0, 16, 0},
        {"child to parent, 1 byte", 1, 0, 16, 1},    {"child to parent, 100 bytes", 1, 0, 16, 100},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        // The library calls act on the selected station, so each end is selected before its own
        // call. The receive buffer is in place before the send is set up, and no frame runs until
        // RunTransfer.
        WlxAirUse(c.receiver);
        ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_NI, slot, sRecv.buf, c.size), 0);
        WlxAirUse(c.sender);
        ASSERT_EQ(wlx_NI_setSendData(bit, c.subFrame, sData, c.size), 0);
        EXPECT_EQ(Link(c.sender).sendSlotNIFlag, bit);
        RunTransfer(c.sender, c.receiver);
        EXPECT_EQ(memcmp(sRecv.buf, sData, c.size), 0);
        // With 100 bytes there is no spare byte left in the buffer; an overrun would then land in
        // the guard behind it, which GuardsHold checks.
        if (c.size < sizeof(sRecv.buf))
        {
            EXPECT_EQ(sRecv.buf[c.size], 0xEE) << "nothing past the data";
        }
        EXPECT_TRUE(GuardsHold());
        EXPECT_EQ(Ni(c.receiver).recv.dataSize, c.size);
        for (int n : {0, 1})
        {
            // Each end reserves frame space for its part in the transfer, the receiver for its
            // acknowledgements too. Space not returned would make later sends fail, so both
            // budgets are checked on both stations.
            EXPECT_EQ(Link(n).remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT) << "station " << n;
            EXPECT_EQ(Link(n).remainLLFrameSizeChild[slot], WLX_FRAME_BUDGET_CHILD) << "station " << n;
            EXPECT_EQ(Link(n).sendSlotNIFlag | Link(n).recvSlotNIFlag, 0) << "station " << n;
        }
        WlxAirUse(0);
    }
}

TEST_F(SlotsTest, EachFailCounterIsRenewedByItsOwnKindOfProgress)
{
    const struct
    {
        const char *name;
        // The low four bits stand for a piece received, one bit per slot, the high four for a
        // piece acknowledged. 0x22 sets both bits of slot 1, so neither counter of slot 0 is
        // renewed and both go from 0 to 1.
        u8 renewal;   // recvRenewalFlag before the vertical blank
        u16 send, recv;
    } kCases[] = {
        {"no progress", 0, 1, 1},
        {"a piece received", (u8)(1 << 0), 1, 0},
        {"a piece acknowledged", (u8)(16 << 0), 0, 1},
        {"both", (u8)(17 << 0), 0, 0},
        {"progress of another slot", (u8)(0x22), 1, 1},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        WlxAirUse(0);
        u8 s = 0;
        WlxSlotStatusNI &ni = *gWlxSlotStatusNI[s];
        ni.send.failCounter = ni.recv.failCounter = 0;
        // Both directions are marked active so that both counters take part in the check. The loop
        // does not call SetUp, so the flags are cleared again at its end.
        gWlxLinkStatus->sendSlotNIFlag = gWlxLinkStatus->recvSlotNIFlag = (u8)(1 << s);
        gWlxStatic->recvRenewalFlag = (u8)(c.renewal << s);
        wlx_NI_checkCommFailCounter();
        EXPECT_EQ(ni.send.failCounter, c.send);
        EXPECT_EQ(ni.recv.failCounter, c.recv);
        EXPECT_EQ(gWlxStatic->recvRenewalFlag, 0);
        gWlxLinkStatus->sendSlotNIFlag = gWlxLinkStatus->recvSlotNIFlag = 0;
    }
}

TEST_F(SlotsTest, AReliableSendToTwoChildrenWaitsForBothAcknowledgements)
{
    static u8 second[100];
    WlxAirAddStation(2);
    ASSERT_TRUE(WlxAirLink(0, 2));
    u8 slot2 = gWlxAir.stations[2].mySlot;
    WlxAirUse(1);
    wlx_setRecvBuffer(WLX_TYPE_NI, slot, sRecv.buf, 100);
    WlxAirUse(2);
    wlx_setRecvBuffer(WLX_TYPE_NI, slot2, second, 100);
    // The second child hears nothing at first: the sender may not move on.
    gWlxAir.stations[0].children[slot2] = -1;
    WlxAirUse(0);
    ASSERT_EQ(wlx_NI_setSendData((u8)(bit | (1 << slot2)), 40, sData, 100), 0);
    WlxAirExchange(6);
    EXPECT_EQ(Ni(0).send.state, 0x8021) << "still the control block";
    EXPECT_EQ(Ni(0).send.recvAckFlag[0], bit);
    gWlxAir.stations[0].children[slot2] = 2;
    for (int f = 0; f < 200 && Ni(0).send.state != 0x26; f++)
        WlxAirExchange(1);
    // The loop above watches only the sender, so two more frames run before the receiving side is
    // checked.
    WlxAirExchange(2);
    EXPECT_EQ(Ni(0).send.state, 0x26);
    EXPECT_EQ(memcmp(sRecv.buf, sData, 100), 0);
    EXPECT_EQ(memcmp(second, sData, 100), 0);
    EXPECT_EQ(gWlxAir.stations[2].ni[slot2]->recv.state, 0x46);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT);
}

TEST_F(SlotsTest, TheChildsGameNameLandsInThePartnerRecord)
{
    WlxAirUse(1);
    // A copy, because gWlxLinkStatus follows the selected station and the comparison below needs
    // the child's values.
    const WlxTgtData my = gWlxLinkStatus->my;
    ASSERT_EQ(wlx_NI_CHILD_setSendGameName(slot, 16), 0);
    RunTransfer(1, 0);
    const WlxTgtData &p = Link(0).partner[slot];
    EXPECT_EQ(p.serialNo, my.serialNo);
    EXPECT_EQ(memcmp(p.gname, my.gname, sizeof(p.gname)), 0);
    EXPECT_EQ(memcmp(p.uname, my.uname, sizeof(p.uname)), 0);
    EXPECT_EQ(p.id, gWlxAir.stations[1].adapterId) << "the id is not part of the name";
    EXPECT_EQ(Link(0).getNameFlag, bit);
    EXPECT_EQ(Link(1).getNameFlag, bit);
}

TEST_F(SlotsTest, SettingUpASendChecksTheLinkTheSlotsAndTheBudget)
{
    const struct
    {
        const char *name;
        int station;
        // 0 stands for the child's own slot bit, which is not known when the table is written.
        // 0xF0 names none of the slots 0-3, and 0x0F adds slots where no child has joined.
        u8 targets;
        // The size includes the header, 3 bytes for a parent and 2 for a child, and at least one
        // data byte must fit. That makes 4 to 87 valid for the parent and 3 to 16 for the child.
        u8 subFrame;
        u16 result;
    } kCases[] = {
        {"parent header only", 0, 0, 3, WLX_RESULT_FRAME_SIZE},
        {"parent one byte", 0, 0, 4, 0},
        {"parent whole frame", 0, 0, 87, 0},
        {"parent past the frame", 0, 0, 88, WLX_RESULT_FRAME_SIZE},
        {"child header only", 1, 0, 2, WLX_RESULT_FRAME_SIZE},
        {"child whole budget", 1, 0, 16, 0},
        {"child past the budget", 1, 0, 17, WLX_RESULT_FRAME_SIZE},
        {"no slot", 0, 0xF0, 40, WLX_RESULT_BAD_SLOT},
        {"an unconnected slot", 0, 0x0F, 40, WLX_RESULT_SLOT_NOT_CONNECTED},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        WlxAirUse(c.station);
        u8 targets = c.targets != 0 ? c.targets : bit;
        EXPECT_EQ(wlx_NI_setSendData(targets, c.subFrame, sData, 10), c.result);
        if (c.result != 0)
        {
            EXPECT_EQ(gWlxLinkStatus->sendSlotNIFlag, 0);
        }
        WlxAirUse(0);
    }
    SetUp();
    ASSERT_EQ(wlx_NI_setSendData(bit, 40, sData, 10), 0);
    // The refused second send must not be charged: with a budget of 87, one reservation of 40
    // leaves 47, two would not fit.
    EXPECT_EQ(wlx_NI_setSendData(bit, 40, sData, 10), WLX_RESULT_SLOT_SENDING);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT - 40);
    WlxAirAddStation(2);
    WlxAirUse(2);
    EXPECT_EQ(wlx_NI_setSendData(1, 40, sData, 10), WLX_RESULT_NOT_CONNECTED);
    WlxAirUse(0);
}

TEST_F(SlotsTest, DroppingEveryTargetStopsTheSendAndReturnsItsBudget)
{
    ASSERT_EQ(wlx_NI_setSendData(bit, 40, sData, 100), 0);
    WlxAirExchange(2);
    // The calls that fail here must leave the running send as it is, since the valid call after
    // them still has to find it. New targets may only be a subset of the present ones, and an
    // empty set ends the send in state 0x27.
    EXPECT_EQ(wlx_changeSendTarget(WLX_TYPE_NI, slot, 0x0F), WLX_RESULT_BAD_TARGETS) << "not a subset";
    EXPECT_EQ(wlx_changeSendTarget(0x30, slot, 0), WLX_RESULT_BAD_TYPE);
    EXPECT_EQ(wlx_changeSendTarget(WLX_TYPE_NI, 4, 0), WLX_RESULT_BAD_SLOT);
    EXPECT_EQ(wlx_changeSendTarget(WLX_TYPE_UNI, slot, 0), WLX_RESULT_SLOT_NOT_SENDING);
    ASSERT_EQ(wlx_changeSendTarget(WLX_TYPE_NI, slot, 0), 0);
    EXPECT_EQ(Ni(0).send.state, 0x27);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT);
    EXPECT_EQ(gWlxLinkStatus->sendSlotNIFlag, 0);
    // The send is already over, so a second drop is refused and cannot return the same budget
    // twice.
    EXPECT_EQ(wlx_changeSendTarget(WLX_TYPE_NI, slot, 0), WLX_RESULT_SLOT_NOT_SENDING);
}

TEST_F(SlotsTest, StoppingAReceiveAndClearingSlotsGiveTheBudgetBack)
{
    WlxAirUse(1);
    wlx_setRecvBuffer(WLX_TYPE_NI, slot, sRecv.buf, 100);
    WlxAirUse(0);
    ASSERT_EQ(wlx_NI_setSendData(bit, 40, sData, 100), 0);
    WlxAirExchange(3);
    WlxAirUse(1);
    // Bit 15 marks a transfer in progress, so this makes sure the stop below cuts into a running
    // receive.
    ASSERT_EQ(Ni(1).recv.state & 0x8000, 0x8000);
    // A receiving child reserves just the 2-byte header its acknowledgements need, so 14 of its 16
    // bytes stay free.
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeChild[slot], WLX_FRAME_BUDGET_CHILD - 2);
    EXPECT_EQ(wlx_NI_stopReceivingData(slot), 0);
    EXPECT_EQ(Ni(1).recv.state, 0x47);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeChild[slot], WLX_FRAME_BUDGET_CHILD);
    EXPECT_EQ(gWlxLinkStatus->recvSlotNIFlag, 0);
    WlxAirUse(0);
    EXPECT_EQ(wlx_clearSlot(0x10, slot), WLX_RESULT_BAD_TYPE);
    EXPECT_EQ(wlx_clearSlot(4, 4), WLX_RESULT_BAD_SLOT);
    // Type 4 clears the reliable send. The record goes to 0, not to the 0x27 a dropped send ends
    // in, and the 40 reserved bytes come back.
    ASSERT_EQ(wlx_clearSlot(4, slot), 0);
    EXPECT_EQ(Ni(0).send.state, 0);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT);
    EXPECT_EQ(gWlxLinkStatus->sendSlotNIFlag, 0);
}

TEST_F(SlotsTest, ADuplicatePieceIsNotCopiedAgain)
{
    // Pieces of 4 bytes, four phases interleaved: phase 0 holds bytes 0-3 and
    // 16-19, phase 1 bytes 4-7.
    ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_NI, slot, sRecv.buf, 24), 0);
    ParentReceives(ChildSub(1, 1, 0, Control(4, 24)));
    ASSERT_EQ(Ni(0).recv.state, 0x8041);
    ParentReceives(ChildSub(2, 1, 0, {'A', 'A', 'A', 'A'}));
    ASSERT_EQ(Ni(0).recv.state, 0x8042);
    // Same n and phase as the piece before, so it counts as a repeat. Taken as new, it would be
    // the second piece of phase 0 and land at 4 phases * 4 bytes = offset 16.
    ParentReceives(ChildSub(2, 1, 0, {'B', 'B', 'B', 'B'}));
    EXPECT_EQ(sRecv.buf[16], 0xEE) << "the repeated piece went nowhere";
    ParentReceives(ChildSub(2, 1, 1, {'C', 'C', 'C', 'C'}));
    // n has moved from 1 to 2, so this is the next piece of phase 0 and goes to bytes 16-19. Three
    // pieces of 4 bytes are now stored, which leaves 24 - 12 = 12.
    ParentReceives(ChildSub(2, 2, 0, {'D', 'D', 'D', 'D'}));
    EXPECT_EQ(memcmp(sRecv.buf, "AAAACCCC", 8), 0);
    EXPECT_EQ(memcmp(sRecv.buf + 16, "DDDD", 4), 0);
    EXPECT_EQ(Ni(0).recv.remainSize, 12u);
    EXPECT_TRUE(GuardsHold());
}

TEST_F(SlotsTest, ATransferTheBufferCannotHoldIsRefused)
{
    const struct
    {
        const char *name;
        // The buffer below holds 8 bytes, so 9 is one too many. The last entry has data type 1,
        // whose bytes go to the partner record and not to the buffer, so the record's size is the
        // limit there.
        std::vector<u8> control;
    } kCases[] = {
        {"data beyond the buffer", Control(4, 9)},
        {"no payload per piece", Control(0, 8)},
        {"a game name beyond its record", Control(4, 27, 1)},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_NI, slot, sRecv.buf, 8), 0);
        ParentReceives(ChildSub(1, 1, 0, c.control));
        // Copied after the control block and before the data piece, to show that the piece changes
        // nothing in the partner record.
        WlxTgtData partner = gWlxLinkStatus->partner[slot];
        ParentReceives(ChildSub(2, 1, 0, {1, 2, 3, 4}));
        EXPECT_EQ(Ni(0).recv.state, 0x47);
        EXPECT_EQ(Ni(0).recv.errorCode, WLX_RESULT_RECV_BUFFER);
        EXPECT_EQ(gWlxAir.reported.back(), (WlxReported{0, 0x26, (u16)(WLX_RESULT_RECV_ERRORS | bit)}));
        EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT);
        EXPECT_EQ(sRecv.buf[0], 0xEE);
        EXPECT_EQ(memcmp(&partner, &gWlxLinkStatus->partner[slot], sizeof(partner)), 0);
        EXPECT_TRUE(GuardsHold());
    }
}

// --- Unreliable packets ---

TEST_F(SlotsTest, UnreadPacketsAreOverwrittenOrDroppedWhileHeld)
{
    static u8 packet[4];
    WlxAirUse(1);
    ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_UNI, slot, sRecv.buf, 8), 0);
    WlxAirUse(0);
    ASSERT_EQ(wlx_UNI_setSendData(bit, packet, 4), 0);
    // The 4 data bytes and the parent's 3-byte header are reserved at setup, before anything is
    // sent.
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT - 7);
    const struct
    {
        u8 fill;
        bool hold;
        u16 error;
        u8 seen;
    } kSteps[] = {
        {0x11, false, 0, 0x11},
        {0x22, false, WLX_RESULT_UNI_OVERWRITTEN, 0x22},
        {0x33, true, WLX_RESULT_UNI_DROPPED, 0x22},
    };
    for (const auto &s : kSteps)
    {
        SCOPED_TRACE(s.fill);
        // The send is set up once and the packet refilled for each step. The new bytes reach the
        // child, so the library reads the caller's memory after setup, and the packet has to stay
        // valid as long as the slot sends.
        memset(packet, s.fill, sizeof(packet));
        // newDataFlag is not cleared between steps, so step two finds an unread packet and
        // overwrites it. In step three the held flag protects the buffer: 0x33 is dropped and 0x22
        // stays.
        Uni(1).recv.dataBlockFlag = s.hold;
        gWlxAir.reported.clear();
        wlx_UNI_readySendData(slot);
        WlxAirExchange(1);
        EXPECT_EQ(Uni(1).recv.errorCode, s.error);
        EXPECT_EQ(Uni(1).recv.newDataFlag, 1);
        EXPECT_EQ(Uni(1).recv.dataSize, 4);
        EXPECT_EQ(sRecv.buf[0], s.seen);
        EXPECT_EQ(sRecv.buf[4], 0xEE);
        // Unreliable slots report in the high four bits, so slot 0 gives 16, where a reliable
        // transfer would give 1.
        u16 result = s.error != 0 ? (u16)(WLX_RESULT_RECV_ERRORS | (16 << slot)) : 0;
        bool found = false;
        // Every matching report overwrites found, so the last data-receive report from the child
        // decides.
        for (const WlxReported &r : gWlxAir.reported)
            if (r.station == 1 && r.command == 0x26)
                found = r.result == result;
        EXPECT_TRUE(found);
        if (s.error == 0)
        {
            EXPECT_EQ(Uni(0).send.dataReadyFlag, 0) << "sent once";
        }
    }
    WlxAirUse(1);
    wlx_UNI_clearRecvNewDataFlag(slot);
    EXPECT_EQ(Uni(1).recv.newDataFlag, 0);
    WlxAirUse(0);
}

TEST_F(SlotsTest, APacketLargerThanTheBufferIsRefused)
{
    static u8 packet[12];
    WlxAirUse(1);
    ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_UNI, slot, sRecv.buf, 8), 0);
    WlxAirUse(0);
    // The sender does not know the receiver's buffer size: 12 + 3 bytes fit the parent's budget,
    // and the refusal comes from the child, whose buffer holds 8.
    ASSERT_EQ(wlx_UNI_setSendData(bit, packet, 12), 0);
    wlx_UNI_readySendData(slot);
    WlxAirExchange(1);
    EXPECT_EQ(Uni(1).recv.state, 0x49);
    EXPECT_EQ(Uni(1).recv.errorCode, WLX_RESULT_RECV_BUFFER);
    EXPECT_EQ(Uni(1).recv.newDataFlag, 0);
    EXPECT_EQ(sRecv.buf[0], 0xEE);
}

TEST_F(SlotsTest, ChangingAPacketKeepsWithinTheBudget)
{
    static u8 packet[84];
    ASSERT_EQ(wlx_UNI_setSendData(bit, packet, 4), 0);
    EXPECT_EQ(wlx_UNI_changeAndReadySendData(slot, packet, 85), WLX_RESULT_FRAME_SIZE);
    // 80 bytes are free after the first setup, fewer than the 84 + 3 = 87 needed now. It fits
    // because the old packet's 7 bytes are given back first. One byte more, as above, needs 88 and
    // is refused.
    ASSERT_EQ(wlx_UNI_changeAndReadySendData(slot, packet, 84), 0);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, 0);
    EXPECT_EQ(Uni(0).send.dataReadyFlag, 1);
    ASSERT_EQ(wlx_clearSlot(1, slot), 0);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT);
    EXPECT_EQ(gWlxLinkStatus->sendSlotUNIFlag, 0);
    EXPECT_EQ(wlx_UNI_changeAndReadySendData(slot, packet, 4), WLX_RESULT_SLOT_NOT_SENDING);
}

TEST_F(SlotsTest, AnIdleParentSendsNullFrames)
{
    WlxAirExchange(1);   // the link's last traffic
    gWlxAir.seen.clear();
    gWlxStatic->commExistFlag = 1;
    // The first 15 calls account for 15 commands, and the next 32 for only 2, one in 16. An idle
    // link thus keeps sending, at a lower rate.
    for (int f = 0; f < 15 + 32; f++)
        wlx_REQ_sendData(FALSE);
    EXPECT_EQ(WlxAirCount(0, 0x24), 15 + 2);
    for (const WlxSeenCommand &c : gWlxAir.seen)
    {
        EXPECT_EQ(c.words, 1);
        EXPECT_EQ(c.payload[0], 1u);
    }
}

// --- Hostile frames ---

TEST_F(SlotsTest, HostileFramesAreCutWithOneLineAndWriteNothingOutside)
{
    const struct
    {
        const char *name;
        // In the last case the data is 8 bytes in pieces of 4. The second piece of phase 0 belongs
        // at offset 16, past the end, although 4 bytes are still awaited.
        std::vector<std::vector<u8>> frames;   // parent receives these, in turn
        int lastCount;                         // announced count of the last, -1 its size
    } kCases[] = {
        {"a slot count beyond the reply", {{0, 0, 0, 0}}, 20},
        {"a sub-frame announcing more than is left", {ChildSub(4, 0, 0, {1, 2, 3, 4}, 13)}, -1},
        {"a piece past the data",
         {ChildSub(1, 1, 0, Control(4, 8)), ChildSub(2, 1, 0, {1, 2, 3, 4}), ChildSub(2, 2, 0, {5, 6, 7, 8})},
         -1},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_NI, slot, sRecv.buf, 8), 0);
        ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_UNI, slot, sRecv.buf, 8), 0);
        for (size_t i = 0; i + 1 < c.frames.size(); i++)
            ParentReceives(c.frames[i]);
        // Taken after the leading frames, which may store data properly, so the comparison covers
        // the last frame alone, guards included.
        Guarded before = sRecv;
        testing::internal::CaptureStderr();
        ParentReceives(c.frames.back(), c.lastCount);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_EQ(memcmp(&before, &sRecv, sizeof(sRecv)), 0);
        EXPECT_EQ(Uni(0).recv.newDataFlag, 0);
    }

    SetUp();
    WlxAirUse(1);
    WlxPacket p = {};
    p.wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (2u << 8) | 0xA6;
    // A child's count is the plain number, without the per-slot shift of the parent's reply. Two
    // words in all leave one word, 4 bytes, for the data.
    p.wlxPacket32.data[0] = 100;   // the parent's byte count: 100, the reply holds 4
    gWlxAir.stations[1].overrideNext = true;
    gWlxAir.stations[1].overrideCommand = 0x26;
    gWlxAir.stations[1].overrideReply = p;
    testing::internal::CaptureStderr();
    wlx_REQ_recvData();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    WlxAirUse(0);
}

}   // namespace
