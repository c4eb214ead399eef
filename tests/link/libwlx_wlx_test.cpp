// The wireless adapter library: start-up, the platform without an adapter,
// and search, connect and link supervision on the air.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "link/libwlx_wlx.h"
#include "link/wireless.h"
#include "vnt/hardware.h"
#include "wlx_air.h"

using namespace orvane_test;

namespace {

// Lies in the program image, as the library demands. The 8 spare bytes leave room for the
// misaligned case, which starts 2 bytes in and still passes the full size.
alignas(8) u8 sBuffer[WLX_API_BUFFER_SIZE + 8];

class WlxTest : public ::testing::Test
{
protected:
    void SetUp() override { WlxAirReset(); }
    void TearDown() override { WlxAirRemove(); }

    // Picks out the reports of one station, in the order they came. Each entry holds station,
    // command and result, so whole histories can be compared at once.
    static std::vector<WlxReported> Reported(int station)
    {
        std::vector<WlxReported> out;
        for (const WlxReported &r : gWlxAir.reported)
            if (r.station == station)
                out.push_back(r);
        return out;
    }
};

// --- Start-up ---

TEST_F(WlxTest, TheWorkBufferMustBeAlignedLargeEnoughAndInTheImage)
{
    // Large enough and suitably aligned, so its place outside the image is the reason left for
    // refusing it.
    void *hostHeap = malloc(WLX_API_BUFFER_SIZE);
    // Each size limit is tried on both sides: 1283 fails and 1284 passes without the interrupt
    // copy, 3683 fails and 3684 passes with it. The copy therefore costs 2400 bytes.
    const struct
    {
        const char *name;
        void *buffer;
        u16 size;
        bool8 copy;
        u16 result;
    } kCases[] = {
        {"1283 bytes", sBuffer, 1283, FALSE, WLX_RESULT_BUFFER_SMALL},
        {"1284 bytes", sBuffer, 1284, FALSE, 0},
        {"3683 bytes with the interrupt copy", sBuffer, 3683, TRUE, WLX_RESULT_BUFFER_SMALL},
        {"3684 bytes with the interrupt copy", sBuffer, 3684, TRUE, 0},
        {"misaligned", sBuffer + 2, 3684, TRUE, WLX_RESULT_BUFFER_PLACE},
        {"host heap", hostHeap, 3684, TRUE, WLX_RESULT_BUFFER_PLACE},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wlx_initializeAPI(c.buffer, c.size, &gIntrTable[1], c.copy), c.result);
    }
    free(hostHeap);

    // Started once more because the table ends with refused calls. The offsets below are measured
    // from the start of the buffer and fix its layout: reliable slots lie 112 bytes apart,
    // unreliable ones 28.
    ASSERT_EQ(wlx_initializeAPI(sBuffer, sizeof(sBuffer), &gIntrTable[1], TRUE), 0);
    EXPECT_EQ((u8 *)gWlxStatic - sBuffer, WLX_BUFFER_STATIC);
    EXPECT_EQ((u8 *)gWlxFixed - sBuffer, WLX_BUFFER_FIXED);
    EXPECT_EQ((u8 *)gWlxSlotStatusNI[3] - sBuffer, WLX_BUFFER_NI + 3 * 112);
    EXPECT_EQ((u8 *)gWlxSlotStatusUNI[3] - sBuffer, WLX_BUFFER_UNI + 3 * 28);
    EXPECT_EQ((u8 *)gSTWIStatus - sBuffer, WLX_BUFFER_INTR + 2632);
    EXPECT_EQ(gIntrTable[1], IntrSIO32);
    // 0xFF means neither role; a parent has 1 here and a child 0.
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    EXPECT_EQ(gWlxLinkStatus->watchInterval, 4);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeParent, WLX_FRAME_BUDGET_PARENT);
    EXPECT_EQ(gWlxLinkStatus->remainLLFrameSizeChild[2], WLX_FRAME_BUDGET_CHILD);
    EXPECT_EQ(PcCodeAt(gWlxFixed->fastCopyPtr), reinterpret_cast<void *>(&wlx_STC_fastCopy));

    // Without the copy the status record moves from offset 2632 to 232 of its block, the same 2400
    // bytes by which the size limits differ.
    ASSERT_EQ(wlx_initializeAPI(sBuffer, 1284, &gIntrTable[1], FALSE), 0);
    EXPECT_EQ((u8 *)gSTWIStatus - sBuffer, WLX_BUFFER_INTR + 232) << "the status record starts block 1";
}

// --- The platform: no adapter ---

TEST_F(WlxTest, WithoutAnAdapterStopModeReportsSuccessAndSendsNothing)
{
    WlxAirRemove();
    gWlxAir.seen.clear();
    wlx_REQ_stopMode();
    EXPECT_TRUE(gWlxAir.seen.empty());
    // The transmit packet was not even filled in, so the request stopped before the command layer.
    EXPECT_EQ(STWI_TxPacket()->wlxPacket32.command, 0u);
    EXPECT_EQ(PC_REG16(REG_OFFSET_SIOCNT), 0x2000);
    EXPECT_EQ(Reported(0), (std::vector<WlxReported>{{0, 0x3D, 0}}));
    // Nothing was started, so the wait has nothing to wait for and must not take the missing
    // adapter for an error.
    EXPECT_EQ(wlx_waitREQComplete(), 0);
    EXPECT_EQ(wlx_REQBN_softReset_and_checkID(), 0);
    // The identity check tells two cases apart: 0 means that no adapter answered, -1 that
    // interrupts are off and the question could not be asked.
    REG_IME = 0;
    EXPECT_EQ(wlx_REQBN_softReset_and_checkID(), -1);
}

// Stop mode and the wait must check the library's records before using them, since both can run
// while all four pointers are still null.
TEST_F(WlxTest, BeforeTheLibraryStartsStopModeAndTheWaitReturnAtOnce)
{
    // The soft reset's path on this platform: nothing ever started the library.
    WlxAirRemove();
    gWlxLinkStatus = nullptr;
    gWlxStatic = nullptr;
    gWlxFixed = nullptr;
    gSTWIStatus = nullptr;
    wlx_REQ_stopMode();
    EXPECT_EQ(wlx_waitREQComplete(), 0);
    EXPECT_EQ(PC_REG16(REG_OFFSET_SIOCNT), 0x2000);
}

// Unlike stop mode, an ordinary request does not look for the adapter first. It stays pending
// until the wait gives up on it, prints one line and reports the failure through the callback.
TEST_F(WlxTest, ARequestNobodyAnswersEndsWithError1WhenWaitedFor)
{
    WlxAirRemove();
    wlx_REQ_WLXStatus();
    testing::internal::CaptureStderr();
    EXPECT_EQ(wlx_waitREQComplete(), STWI_ERROR_FAILED);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Reported(0), (std::vector<WlxReported>{{0, 0x13, STWI_ERROR_FAILED}}));
}

// Stop mode reads the identity before it sends. A foreign device counts as success, because there
// is no adapter to stop, while disabled interrupts are an error, because the identity cannot be
// read.
TEST_F(WlxTest, StopModeAsksTheAdapterOnlyWhenItAnswersItsIdentity)
{
    const struct
    {
        const char *name;
        u16 identity;
        u16 ime;
        int commands;
        u16 result;
    } kCases[] = {
        {"the adapter", WLX_SIO32_IDENTITY, 1, 1, 0},
        {"some other device", 0x1234, 1, 0, 0},
        {"interrupts disabled", WLX_SIO32_IDENTITY, 0, 0, WLX_RESULT_NO_INTERRUPTS},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        WlxAirReset();
        gWlxAir.identity = c.identity;
        // Set after the reset, which prepares a working link, so that this is the one thing wrong
        // in the third case.
        REG_IME = c.ime;
        wlx_REQ_stopMode();
        EXPECT_EQ(WlxAirCount(0, 0x3D), c.commands);
        EXPECT_EQ(Reported(0), (std::vector<WlxReported>{{0, 0x3D, c.result}}));
        EXPECT_EQ(wlx_waitREQComplete(), c.result);
        if (c.ime == 0)
            EXPECT_EQ(STWI_read_status(0), STWI_ERROR_NO_INTERRUPTS);
        else
            EXPECT_EQ(PC_REG16(REG_OFFSET_SIOCNT), 0x2000);
    }
}

// The limit is 600 divided by the timer value, rounded down: 600 / 32 gives 18 and 600 / 255 gives
// 2. A timer of 0 must not reach the division and gets the limit 1.
TEST_F(WlxTest, TheEmergencyLimitFollowsTheSystemTimer)
{
    const struct
    {
        u8 mcTimer;
        u16 limit;
    } kCases[] = {{0, 1}, {1, 600}, {32, 18}, {255, 2}};
    for (const auto &c : kCases)
    {
        wlx_REQ_configSystem(3, 4, c.mcTimer);
        EXPECT_EQ(gWlxStatic->linkEmergencyLimit, c.limit) << (int)c.mcTimer;
        ASSERT_FALSE(gWlxAir.seen.empty());
        // The slot argument 3 arrives as 0x3F, so the library sets further bits above those the
        // caller passed.
        EXPECT_EQ(gWlxAir.seen.back().payload[0], c.mcTimer | (4u << 8) | (0x3Fu << 16));
    }
}

// The boot flag and the serial number travel in one halfword, with the flag in bit 15: 0x0123 with
// flag 1 is sent as 0x8123. The own record keeps the two apart. Both names fill their fields
// without a terminator and are therefore compared by length.
TEST_F(WlxTest, GameConfigurationBecomesThisAdaptersOwnRecord)
{
    static const u8 kName[13] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'};
    static const u8 kUser[8] = {'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U'};
    wlx_REQ_configGameData(1, 0x0123, kName, kUser);
    EXPECT_EQ(gWlxLinkStatus->my.serialNo, 0x0123);
    EXPECT_EQ(gWlxLinkStatus->my.lbootFlag, 1);
    EXPECT_EQ(memcmp(gWlxLinkStatus->my.gname, kName, 13), 0);
    EXPECT_EQ(memcmp(gWlxLinkStatus->my.uname, kUser, 8), 0);
    EXPECT_EQ(gWlxAir.stations[0].serial, 0x8123);
}

// The hand-over area holds the tag, then a link status, then a 16-bit sum of the bytes before it.
// The child takes the status over only when the area checks out; otherwise the call answers 1 and
// the current link status stays as it was.
TEST_F(WlxTest, ABootOverLinkChildTakesOverAValidHandOverArea)
{
    memcpy(str_checkLbootLL, "LBOOTLL1", WLX_LBOOT_TAG_SIZE);
    // The state of a child (0) connected in slot 1: the slot mask is 2 and the parent's record
    // sits in partner[1].
    WlxLinkStatus handed = {};
    handed.parentChild = 0;
    handed.connSlotFlag = 2;
    handed.connCount = 1;
    handed.partner[1].id = 0x4321;
    // Writes a complete area with a matching sum, then shifts the sum by sumDelta: 0 leaves it
    // valid, 1 spoils it.
    auto write = [&](u16 sumDelta) {
        memset(gWlxLbootHandOver, 0, sizeof(gWlxLbootHandOver));
        memcpy(gWlxLbootHandOver, str_checkLbootLL, WLX_LBOOT_TAG_SIZE);
        memcpy(gWlxLbootHandOver + WLX_LBOOT_TAG_SIZE, &handed, sizeof(handed));
        u16 sum = 0;
        for (int i = 0; i < WLX_LBOOT_SUM_OFFSET; i++)
            sum = (u16)(sum + gWlxLbootHandOver[i]);
        sum = (u16)(sum + sumDelta);
        memcpy(gWlxLbootHandOver + WLX_LBOOT_SUM_OFFSET, &sum, 2);
    };
    write(1);
    EXPECT_EQ(wlx_LBOOT_CHILD_inheritanceLinkStatus(), 1);
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    write(0);
    gWlxLbootHandOver[0] ^= 1;
    EXPECT_EQ(wlx_LBOOT_CHILD_inheritanceLinkStatus(), 1) << "the tag must match";
    write(0);
    EXPECT_EQ(wlx_LBOOT_CHILD_inheritanceLinkStatus(), 0);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 2);
    EXPECT_EQ(gWlxLinkStatus->partner[1].id, 0x4321);
    // Taking over as a child also marks the frame budget as a child's, just as connecting over the
    // air would have to.
    EXPECT_TRUE(gWlxStatic->flags & WLX_FLAG_CHILD_BUDGET);
}

// --- On the air: search and connect ---

TEST_F(WlxTest, AChildIsAcceptedAfterFourPollsWithSignal)
{
    // Three polls with signal are not enough, the fourth accepts. Without signal even eight polls
    // do not, so the count alone cannot let a child in.
    const struct
    {
        u8 signal;
        int polls;
        bool accepted;
    } kCases[] = {{200, 3, false}, {200, 4, true}, {0, 8, false}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "signal " << (int)c.signal << ", " << c.polls << " polls");
        WlxAirReset();
        WlxAirAddStation(1);
        gWlxAir.stations[1].signal = c.signal;
        // The parent must open its search before the child looks for parents, or the child would
        // find none.
        wlx_REQ_startSearchChild();
        // The library's global pointers follow the station in use, so from here on gWlxLinkStatus
        // shows the child's view, until the switch back to station 0.
        WlxAirUse(1);
        wlx_REQ_startSearchParent();
        wlx_REQ_pollSearchParent();
        ASSERT_EQ(gWlxLinkStatus->findParentCount, 1);
        wlx_REQ_startConnectParent(gWlxAir.stations[0].adapterId);
        wlx_REQ_pollConnectParent();
        // The child already counts itself as connected here, before the parent has accepted it.
        // Both ends reach that state separately.
        ASSERT_EQ(gWlxLinkStatus->parentChild, 0);
        u8 slot = gWlxAir.stations[1].mySlot;
        EXPECT_EQ(gWlxLinkStatus->partner[slot].id, gWlxAir.stations[0].adapterId);
        WlxAirUse(0);
        for (int i = 0; i < c.polls; i++)
            wlx_REQ_pollSearchChild();
        EXPECT_EQ((gWlxLinkStatus->connSlotFlag >> slot) & 1, c.accepted ? 1 : 0);
        if (c.accepted)
        {
            EXPECT_EQ(gWlxLinkStatus->parentChild, 1);
            // An accepted child starts at full strength, not at the 200 it was heard with; later
            // link checks measure it again.
            EXPECT_EQ(gWlxLinkStatus->strength[slot], 255);
            EXPECT_EQ(gWlxLinkStatus->partner[slot].id, gWlxAir.stations[1].adapterId);
            EXPECT_EQ(gWlxStatic->cidBak[slot], gWlxAir.stations[1].adapterId);
            EXPECT_EQ(gWlxLinkStatus->connCount, 1);
        }
        // Checked for the refused cases too, because the parent's own id does not depend on a
        // child being accepted.
        EXPECT_EQ(gWlxLinkStatus->my.id, gWlxAir.stations[0].adapterId) << "fetched at the first poll";
    }
}

// Three beacons are on the air and one may be listed: the first has a bad check byte and the third
// names slot 9, which does not exist. Skipped beacons leave no gap, so the good one lands in
// partner[0].
TEST_F(WlxTest, ACandidateWithAWrongCheckByteIsSkipped)
{
    gWlxAir.beacons[0] = {0x0101, 0, 0x0001, {'B', 'A', 'D'}, {'X'}, true};
    gWlxAir.beacons[1] = {0x0202, 1, 0x8002, {'G', 'O', 'O', 'D'}, {'Y', 'O', 'U'}, false};
    gWlxAir.beacons[2] = {0x0303, 9, 0x0003, {'F', 'A', 'R'}, {'Z'}, false};   // slot out of range
    gWlxAir.beaconCount = 3;
    wlx_REQ_startSearchParent();
    wlx_REQ_pollSearchParent();
    ASSERT_EQ(gWlxLinkStatus->findParentCount, 1);
    const WlxTgtData &p = gWlxLinkStatus->partner[0];
    EXPECT_EQ(p.id, 0x0202);
    // Before connecting, the index into partner is the order of discovery and the slot is stored
    // inside the record. After connecting, the index is the slot itself.
    EXPECT_EQ(p.slot, 1);
    // Bit 15 of the received 0x8002 becomes the boot flag and is removed from the serial number.
    EXPECT_EQ(p.serialNo, 0x0002);
    EXPECT_EQ(p.lbootFlag, 1);
    EXPECT_EQ(memcmp(p.gname, "GOOD", 4), 0);
    EXPECT_EQ(memcmp(p.uname, "YOU", 3), 0);
    EXPECT_EQ(gWlxLinkStatus->partner[1].id, 0);
}

// The id is looked up among the parents found by the search. A refusal leaves that list intact, so
// a second try with a listed id goes through without a new search.
TEST_F(WlxTest, ConnectingToAnUnknownParentIsRefusedWithoutACommand)
{
    gWlxAir.beacons[0] = {0x0202, 1, 2, {'G'}, {'Y'}, false};
    gWlxAir.beaconCount = 1;
    wlx_REQ_startSearchParent();
    wlx_REQ_pollSearchParent();
    // Drops the reports of the search, so that the refusal is the only one compared.
    gWlxAir.reported.clear();
    wlx_REQ_startConnectParent(0x7777);
    EXPECT_EQ(WlxAirCount(0, 0x1F), 0);
    EXPECT_EQ(Reported(0), (std::vector<WlxReported>{{0, 0x1F, WLX_RESULT_NO_PARENT}}));
    wlx_REQ_startConnectParent(0x0202);
    EXPECT_EQ(WlxAirCount(0, 0x1F), 1);
}

TEST_F(WlxTest, RepliesOfAnotherCommandAnswer16)
{
    // A well-formed packet with the wrong code: 0x91 is 0x11 + 0x80, the answer to a link status
    // request. Its payload is nonzero, so a handler that read it without checking the code could
    // leave traces in the link status.
    WlxPacket wrong = {};
    wrong.wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (28u << 8) | 0x91;   // link status's reply
    memset(wrong.wlxPacket32.data, 0x01, sizeof(wrong.wlxPacket32.data));
    const struct
    {
        const char *name;
        u8 command;
        std::function<void()> send;
    } kCases[] = {
        {"child poll", 0x1A, [] { wlx_REQ_pollSearchChild(); }},
        {"parent poll", 0x1D, [] { wlx_REQ_pollSearchParent(); }},
        {"connect poll", 0x20, [] { wlx_REQ_pollConnectParent(); }},
        {"recovery poll", 0x33, [] { wlx_REQ_CHILD_pollConnectRecovery(); }},
        {"data receive", 0x26, [] { wlx_REQ_recvData(); }},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        WlxAirReset();
        // Set after the reset and before the send, since the override applies to the next command
        // with this code.
        gWlxAir.stations[0].overrideNext = true;
        gWlxAir.stations[0].overrideCommand = c.command;
        gWlxAir.stations[0].overrideReply = wrong;
        c.send();
        EXPECT_EQ(Reported(0).back(), (WlxReported{0, c.command, WLX_RESULT_WRONG_REPLY}));
        EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
        EXPECT_EQ(gWlxLinkStatus->findParentCount, 0);
    }
    // The getters read whatever reply is in the receive packet, so they must be called before
    // another request replaces it. The wrong reply is still there for the first call. After a
    // status request the status getter succeeds, while the connect getter refuses that same
    // packet.
    u8 status = 0;
    EXPECT_EQ(wlx_getWLXStatus(&status), WLX_RESULT_WRONG_REPLY);
    wlx_REQ_WLXStatus();
    EXPECT_EQ(wlx_getWLXStatus(&status), 0);
    u8 slot = 0;
    EXPECT_EQ(wlx_getConnectParentStatus(&slot, &status), WLX_RESULT_WRONG_REPLY);
}

// The length byte comes from the other side and can claim more than a packet holds. The poll has
// to limit it and pass over entries whose slot is out of range. The request itself still ends with
// 0.
TEST_F(WlxTest, AnOverlongChildListStaysInsideTheReply)
{
    WlxPacket list = {};
    list.wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (0xFFu << 8) | 0x9A;   // 255 words announced
    for (int i = 0; i < 28; i++)
        list.wlxPacket32.data[i] = 0x00070000u | (u32)(0x100 + i);   // slot 7: never a slot
    gWlxAir.stations[0].overrideNext = true;
    gWlxAir.stations[0].overrideCommand = 0x1A;
    gWlxAir.stations[0].overrideReply = list;
    wlx_REQ_pollSearchChild();
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
    EXPECT_EQ(Reported(0).back(), (WlxReported{0, 0x1A, 0}));
}

// --- Link supervision ---

class WlxLinkedTest : public WlxTest
{
protected:
    // Leaves station 0 as parent and station 1 as its child, with station 0 in use. The reports
    // made while linking are dropped, so a test sees only its own.
    void SetUp() override
    {
        WlxTest::SetUp();
        WlxAirAddStation(1);
        ASSERT_TRUE(WlxAirLink(0, 1));
        slot = gWlxAir.stations[1].mySlot;
        bit = (u8)(1 << slot);
        gWlxAir.reported.clear();
    }
    // The child's slot as an index into the arrays; bit is the same slot in mask form, as the
    // flags and requests use it. Slot 2 would give the mask 4.
    u8 slot = 0;
    u8 bit = 0;
    u8 lost = 0, reason = 0, recovered = 0;

    // Runs frames of supervision on the parent (the vertical blank, then
    // the link check), gathering what the checks reported.
    void Watch(int frames)
    {
        // The results are gathered with OR because the link check hands out fresh masks at each
        // call, and a loss seen in one frame would be gone in the next.
        lost = reason = recovered = 0;
        for (int i = 0; i < frames; i++)
        {
            u8 l = 0, why = 0, r = 0;
            // Comes before the check because the vertical blank counts down the interval that
            // decides whether the check is due.
            wlx_syncVBlank();
            ASSERT_EQ(wlx_REQBN_watchLink(0, &l, &why, &r), 0);
            lost |= l;
            reason |= why;
            recovered |= r;
        }
    }
    // Sends an unreliable packet to the child, handing the clock to the
    // adapter.
    void SendHandingOverTheClock()
    {
        static const u8 kData[4] = {1, 2, 3, 4};
        ASSERT_EQ(wlx_UNI_setSendData(bit, kData, 4), 0);
        wlx_UNI_readySendData(slot);
        // TRUE makes the library send with 0x25 instead of 0x24. After it the adapter drives the
        // clock, and no further command can be sent until it hands the clock back.
        wlx_REQ_sendData(TRUE);
        ASSERT_EQ(WlxAirCount(0, 0x25), 1);
    }
};

// A loss is not a disconnect. The slot moves from the connected mask to the lost mask and keeps
// its partner record, which a later recovery needs. The caller learns of it through the output
// masks, not through the request callback.
TEST_F(WlxLinkedTest, TheAdaptersLossReportRemovesTheSlots)
{
    WlxAirReportLoss(0, bit, 0);
    ASSERT_EQ(wlx_REQBN_watchLink(0x29, &lost, &reason, &recovered), 0);
    EXPECT_EQ(lost, bit);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->linkLossSlotFlag, bit);
    EXPECT_EQ(gWlxLinkStatus->partner[slot].id, gWlxAir.stations[1].adapterId) << "the partner is kept";
    EXPECT_EQ(gWlxAir.reported.size(), 0u);
}

TEST_F(WlxLinkedTest, ReasonOneLosesEveryConnectedSlot)
{
    WlxAirAddStation(2);
    ASSERT_TRUE(WlxAirLink(0, 2));
    // Taken before the report, since the loss clears the mask it is compared with.
    u8 both = gWlxLinkStatus->connSlotFlag;
    ASSERT_EQ(gWlxLinkStatus->connCount, 2);
    // The slot mask is 0 on purpose: with reason 1 the mask does not matter and the whole
    // connected set is lost.
    WlxAirReportLoss(0, 0, 1);
    ASSERT_EQ(wlx_REQBN_watchLink(0x29, &lost, &reason, &recovered), 0);
    EXPECT_EQ(lost, both);
    EXPECT_EQ(reason, 1);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->connCount, 0);
}

// Twelve frames at an interval of 4 make three checks and bring the counter to 3; the check after
// four more frames passes what is tolerated. Recovery needs a signal above 10, and one such check
// restores the slot without a new connection and clears the counter.
TEST_F(WlxLinkedTest, APartnerWithoutSignalIsLostAfterFourChecksAndRecoversWithSignal)
{
    gWlxAir.stations[1].signal = 0;
    // The link is checked every fourth frame; three silent checks are borne.
    Watch(4 * 3);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, bit);
    EXPECT_EQ(gWlxStatic->linkEmergencyFlag[slot], 3);
    Watch(4);
    EXPECT_EQ(lost, bit);
    EXPECT_EQ(reason, 1);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->linkLossSlotFlag, bit);

    gWlxAir.stations[1].signal = 10;   // heard, but too weakly
    Watch(4);
    EXPECT_EQ(recovered, 0);
    EXPECT_EQ(gWlxLinkStatus->linkLossSlotFlag, bit);
    // A signal too weak for recovery is not recorded either, so the strength of a lost slot stays
    // 0.
    EXPECT_EQ(gWlxLinkStatus->strength[slot], 0);
    gWlxAir.stations[1].signal = 11;
    Watch(4);
    EXPECT_EQ(recovered, bit);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, bit);
    EXPECT_EQ(gWlxLinkStatus->connCount, 1);
    EXPECT_EQ(gWlxStatic->linkEmergencyFlag[slot], 0);
}

TEST_F(WlxLinkedTest, ASlotTheAdapterNoLongerListsIsRemovedAtOnce)
{
    WlxAirAddStation(2);
    ASSERT_TRUE(WlxAirLink(0, 2));
    u8 other = gWlxLinkStatus->connSlotFlag & (u8)~bit;
    // The receive packet is filled by hand as the reply the link check will read: the command code
    // in byte 0 and the mask of remaining slots in byte 5.
    WlxPacket *rx = STWI_RxPacket();
    rx->wlxPacket8[0] = 0x36;
    rx->wlxPacket8[5] = other;   // the slots the adapter still has
    // Keeps the periodic check from falling due, so the loss can come only from the mask in the
    // reply, with no grace of several checks.
    gWlxStatic->nowWatchInterval = 2;
    gWlxAir.seen.clear();
    ASSERT_EQ(wlx_REQBN_watchLink(0x136, &lost, &reason, &recovered), 0);
    EXPECT_EQ(lost, bit);
    EXPECT_EQ(reason, 1);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, other);
    EXPECT_EQ(gWlxLinkStatus->strength[slot], 0);
    EXPECT_EQ(WlxAirCount(0, 0x11), 0) << "no periodic check before the interval ends";
}

// A child that hears nothing asks its own adapter. If the adapter has no link either, the first
// check ends it. If the adapter still claims one, the silence is borne up to the limit, and then
// the library sends a disconnect so that both agree.
TEST_F(WlxLinkedTest, AChildWithoutSignalAsksTheAdapterBeforeGivingUp)
{
    const struct
    {
        const char *name;
        bool adapterKeepsLink;
        int checksBeforeLoss;
        int disconnects;
    } kCases[] = {
        {"the adapter reports no link", false, 1, 0},
        {"the adapter still links", true, 4, 1},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Builds the pair afresh for each case, because the one before ended with its link lost.
        SetUp();
        WlxAirUse(1);
        // 600 / 200 gives the limit 3, so the fourth silent check is the one that loses the link.
        wlx_REQ_configSystem(0, 2, 200);   // emergency limit 3
        gWlxAir.stations[0].signal = 0;
        if (!c.adapterKeepsLink)
        {
            gWlxAir.stations[0].children[slot] = -1;   // the adapter lost its parent
            gWlxAir.stations[1].parent = -1;
        }
        int checks = 0;
        while (gWlxLinkStatus->connSlotFlag != 0 && checks < 10)
        {
            // An expired interval makes each call a full check, so the loop counts checks and
            // needs no frames. The bound of 10 ends it if the link is never dropped.
            gWlxStatic->nowWatchInterval = 0;
            ASSERT_EQ(wlx_REQBN_watchLink(0, &lost, &reason, &recovered), 0);
            checks++;
        }
        EXPECT_EQ(checks, c.checksBeforeLoss);
        EXPECT_EQ(lost, bit);
        EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
        EXPECT_EQ(gWlxLinkStatus->linkLossSlotFlag, bit);
        EXPECT_EQ(WlxAirCount(1, 0x30), c.disconnects);
        WlxAirUse(0);
    }
}

// The adapter has no link left to end, so only the library's record is cleared. The request still
// reports 0x30 with result 0, and callers need not treat this case apart.
TEST_F(WlxLinkedTest, AChildDisconnectsALostSlotWithoutACommand)
{
    WlxAirUse(1);
    // FALSE keeps the slot as lost, with its partner record, instead of clearing it.
    wlx_STC_removeLinkData(slot, FALSE);
    ASSERT_TRUE(gWlxStatic->flags & WLX_FLAG_CHILD_BUDGET);
    gWlxAir.reported.clear();
    wlx_REQ_disconnect(bit);
    EXPECT_EQ(WlxAirCount(1, 0x30), 0);
    EXPECT_EQ(Reported(1), (std::vector<WlxReported>{{1, 0x30, 0}}));
    EXPECT_EQ(gWlxLinkStatus->linkLossSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->partner[slot].id, 0);
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    WlxAirUse(0);
}

// Frames 1 to 359 pass and the 360th drops the link. Unlike an ordinary loss, this leaves neither
// a lost slot nor a partner record, so nothing remains to recover from.
TEST_F(WlxLinkedTest, TheWatchdogDropsTheLinkAfter360FramesWithoutTheClock)
{
    SendHandingOverTheClock();
    ASSERT_EQ(wlx_getMasterSlave(), 0) << "the adapter holds the clock after the send";
    for (int i = 0; i < 359; i++)
        ASSERT_FALSE(wlx_syncVBlank()) << "frame " << i;
    EXPECT_TRUE(wlx_syncVBlank());
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->partner[slot].id, 0);
}

TEST_F(WlxLinkedTest, TheClockComesBackAtTheFrameStepAndStopsTheWatchdog)
{
    SendHandingOverTheClock();
    ASSERT_EQ(wlx_getMasterSlave(), 0);
    // 300 frames before the clock returns and 300 after add up to more than 360, so the link
    // survives only if the return stops the count.
    for (int i = 0; i < 300; i++)
        wlx_syncVBlank();
    // Gives the adapter its turn, in which it delivers the answer to the send and returns the
    // clock.
    WlxAirStep();
    EXPECT_EQ(wlx_getMasterSlave(), 1);
    ASSERT_FALSE(gWlxAir.slaveCalls.empty());
    EXPECT_EQ(gWlxAir.slaveCalls.back(), (WlxReported{0, 0x28, 0}));
    u8 ack = 0;
    // The acknowledgement is read from the notice that came with the clock, so it is available
    // only after that step. The mask names the child that got the packet.
    EXPECT_EQ(wlx_UNI_PARENT_getDRAC_ACK(&ack), 0);
    EXPECT_EQ(ack, bit);
    for (int i = 0; i < 300; i++)
        EXPECT_FALSE(wlx_syncVBlank());
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, bit);
}

// After a reset the adapter knows none of its links. The library therefore clears connected and
// lost slots together with all partner records, and reports 0xFF, which belongs to no request.
TEST_F(WlxLinkedTest, AnAdapterResetDropsEverySlot)
{
    WlxAirAddStation(2);
    ASSERT_TRUE(WlxAirLink(0, 2));
    gWlxAir.reported.clear();
    WlxAirAdapterReset(0);
    EXPECT_EQ(Reported(0), (std::vector<WlxReported>{{0, 0xFF, 0}}));
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag | gWlxLinkStatus->linkLossSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->connCount, 0);
    for (const WlxTgtData &p : gWlxLinkStatus->partner)
        EXPECT_EQ(p.id, 0);
}

// With the last slot gone the parent has no role any more. Its search for children was still open,
// so disconnecting starts it again, which makes the second 0x19 after the one from linking.
TEST_F(WlxLinkedTest, DisconnectRemovesTheSlotOnBothSides)
{
    wlx_REQ_disconnect(bit);
    EXPECT_EQ(Reported(0).back(), (WlxReported{0, 0x30, 0}));
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    EXPECT_EQ(WlxAirCount(0, 0x19), 2) << "the running child search starts again";
    EXPECT_EQ(gWlxAir.stations[1].parent, -1);
}

// Recovery depends on the partner record that a loss keeps. The request carries the parent's id in
// the upper half and the child's own id in the lower, so a cleared record would leave it without a
// parent to name.
TEST_F(WlxLinkedTest, AChildRecoversItsLostParent)
{
    WlxAirUse(1);
    wlx_STC_removeLinkData(slot, FALSE);
    ASSERT_EQ(gWlxLinkStatus->parentChild, 0xFF);
    ASSERT_EQ(gWlxLinkStatus->linkLossSlotFlag, bit);
    wlx_REQ_CHILD_startConnectRecovery(bit);
    EXPECT_EQ(gWlxAir.seen.back().payload[0], ((u32)gWlxAir.stations[0].adapterId << 16) | gWlxAir.stations[1].adapterId);
    // Remembered from the start of the recovery, because the end request takes no slot argument
    // and has to know which one to restore.
    EXPECT_EQ(gWlxStatic->recoveryBmSlot, bit);
    // While the adapter answers 2 the recovery is not complete: polling reports the status but
    // must not reconnect the slot.
    gWlxAir.stations[1].recoveryStatus = 2;
    wlx_REQ_CHILD_pollConnectRecovery();
    u8 status = 0;
    EXPECT_EQ(wlx_CHILD_getConnectRecoveryStatus(&status), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, 0);
    // Status 0 at the end request is what moves the slot from the lost mask back to the connected
    // one, restores the child role and forgets the remembered slot.
    gWlxAir.stations[1].recoveryStatus = 0;
    wlx_REQ_CHILD_endConnectRecovery();
    EXPECT_EQ(gWlxLinkStatus->parentChild, 0);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag, bit);
    EXPECT_EQ(gWlxLinkStatus->linkLossSlotFlag, 0);
    EXPECT_EQ(gWlxStatic->recoveryBmSlot, 0);
    WlxAirUse(0);
}

}   // namespace
