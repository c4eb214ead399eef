// The wireless link manager on the air: start-up, accepting and rejecting
// children, a child's search, connection and name, the alternating search,
// refused calls, stop, link loss and recovery, and the reliable-transfer
// failure limit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "link/libwlx_sio32id.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "wlx_air.h"

using namespace orvane_test;

namespace {

// Drives the wireless link manager one frame at a time against simulated stations on the air, and
// checks the messages it reports, its state fields and the commands it sent to its adapter. Record
// collects the messages in sMsgs, while gWlxAir holds the stations and the commands seen. Station
// 0 is the game under test and the others act as its partners, so a helper that works as a partner
// selects station 0 again before it returns. The base fixture resets the air and registers the
// callback; the parent fixture adds a running search for children, the child fixture a partner
// parent waiting to be found.
struct Msg
{
    u8 msg;
    u16 p0;
    u16 p1;
};
std::vector<Msg> sMsgs;

void Record(u8 msg, u8 count)
{
    (void)count;
    // The parameters are copied while the callback runs, because lman.param belongs to the manager
    // and can hold other values by the time a case looks at them.
    sMsgs.push_back({msg, lman.param[0], lman.param[1]});
}

// A frame-end callback that answers every frame, as the game's does.
void AnswerFrame(u16 command)
{
    (void)command;
    wlx_REQ_recvData();
    // The receive above is only a request, so it is waited for before the send is requested.
    wlx_waitREQComplete();
    wlx_LMAN_REQ_sendData(TRUE);
}

// The accepted serial numbers, closed by 0xFFFF. A child with 0x0002 passes, one with 0x0105 does
// not.
const u16 kSerials[] = {0x0002, 0xFFFF};
const u8 kGame[13] = {'O', 'R', 'V', 'A', 'N', 'E', ' ', 'G', 'A', 'M', 'E', '2', 0};
const u8 kUser[8] = {'P', 'A', 'R', 'T', 'N', 'E', 'R', 0};

class WlxLinkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WlxAirReset();
        sMsgs.clear();
        config = sWlxReqConfigTemplate;
        // Only the message callback is registered; a case that needs a frame-end callback sets it
        // later with wlx_LMAN_setMSCCallback.
        ASSERT_EQ(wlx_LMAN_initializeManager(Record, nullptr), 0u);
    }
    void TearDown() override { WlxAirRemove(); }

    // One pass of the manager as station 0. The alternating cases choose rand on purpose, since
    // its remainder by 140 sets how the search is split; elsewhere the default of 1 serves.
    void Frame(u32 rand = 1)
    {
        WlxAirUse(0);
        wlx_LMAN_manager_entity(rand);
    }
    // A frame with its vertical blank, which paces the library's link checks.
    void BlankFrame()
    {
        Frame();
        WlxAirUse(0);
        wlx_LMAN_syncVBlank();
    }
    // Starts the manager and runs it to its first idle state.
    void Start()
    {
        wlx_LMAN_initializeWLX(&config);
        // The start leaves the manager in LMAN_STATE_CHECK_ID, so the loop does run; the limit of
        // ten frames keeps a start that hangs from blocking the test.
        for (int i = 0; i < 10 && lman.state != LMAN_STATE_IDLE; i++)
            Frame();
        // Reaching idle is not enough, as a start without an adapter ends there too. The message
        // tells the two apart.
        ASSERT_TRUE(Saw(LMAN_MSG_INIT_DONE));
        // Messages and commands of the start are dropped, so a case can count from zero and expect
        // its own first command at index 0.
        sMsgs.clear();
        gWlxAir.seen.clear();
    }
    bool Saw(u8 msg) const { return Find(msg) != nullptr; }
    // Gives the first match, not the latest. The pointer goes into sMsgs, so it holds only until
    // the next message is recorded or the list is cleared.
    const Msg *Find(u8 msg) const
    {
        for (const Msg &m : sMsgs)
            if (m.msg == msg)
                return &m;
        return nullptr;
    }
    int Count(u8 msg) const
    {
        int n = 0;
        for (const Msg &m : sMsgs)
            n += m.msg == msg;
        return n;
    }
    // The commands this game sent, in order, without data traffic.
    std::vector<u8> Commands() const
    {
        // Built anew from gWlxAir.seen at each call, so comparing the size before and after a
        // frame shows which commands that frame sent.
        std::vector<u8> out;
        for (const WlxSeenCommand &c : gWlxAir.seen)
            if (c.station == 0 && c.command != 0x24 && c.command != 0x25 && c.command != 0x26 && c.command != 0x11)
                out.push_back(c.command);
        return out;
    }

    // The start takes this by address and finishes over later frames, so it is a member that lives
    // as long as the case.
    InitializeParametersTag config;
};

// --- Start-up ---

TEST_F(WlxLinkManagerTest, StartUpResetsAndConfiguresTheAdapterAndReportsInitDone)
{
    wlx_LMAN_initializeWLX(&config);
    EXPECT_EQ(lman.state, LMAN_STATE_CHECK_ID);
    for (int i = 0; i < 4; i++)
        Frame();
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
    ASSERT_EQ(sMsgs.size(), 1u);
    EXPECT_EQ(sMsgs[0].msg, LMAN_MSG_INIT_DONE);
    // Comparing the whole list fixes the order and also shows that nothing else was sent, apart
    // from the commands that Commands() leaves out.
    EXPECT_EQ(Commands(), (std::vector<u8>{0x10, 0x17, 0x16}));
    EXPECT_EQ(gWlxAir.stations[0].serial, 0x0002);
    EXPECT_EQ(lman.WLX_powerOn_flag, 1);
}

TEST_F(WlxLinkManagerTest, WithoutAnAdapterTheStartEndsIdleWithNoAdapter)
{
    // With identity 0 the simulated station does not answer as an adapter, so the check of the
    // identity ends the start before a command goes out.
    gWlxAir.identity = 0;
    wlx_LMAN_initializeWLX(&config);
    Frame();
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
    ASSERT_EQ(sMsgs.size(), 1u);
    EXPECT_EQ(sMsgs[0].msg, LMAN_MSG_NO_ADAPTER);
    EXPECT_TRUE(Commands().empty());
    Frame();
    EXPECT_EQ(sMsgs.size(), 1u) << "an idle manager issues nothing";
}

// --- Refused calls and stop ---

TEST_F(WlxLinkManagerTest, RefusedCallsAnswerTheirCodeAndReportIt)
{
    Start();
    // Sixteen serial numbers without the closing 0xFFFF, which the manager refuses as a bad
    // parameter.
    const u16 noEnd[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(wlx_LMAN_establishConnection(1, 0, 240, noEnd), LMAN_ERROR_BAD_PARAMETER);
    // A refusal is told twice, by the return value and by an LMAN_MSG_API_ERROR message with the
    // same code in its first parameter. The state must stay idle, or the calls below would be
    // answered as busy.
    ASSERT_EQ(sMsgs.size(), 1u);
    EXPECT_EQ(sMsgs[0].msg, LMAN_MSG_API_ERROR);
    EXPECT_EQ(sMsgs[0].p0, LMAN_ERROR_BAD_PARAMETER);
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);

    // No search has run, so there is no list of found parents in which this id could appear.
    EXPECT_EQ(wlx_LMAN_CHILD_connectParent(0x1234, 10), LMAN_ERROR_NO_SUCH_PARENT);
    ASSERT_EQ(wlx_LMAN_establishConnection(1, 0, 240, kSerials), 0);
    // The accepted call just before took the manager out of idle, which is what makes this
    // otherwise valid call busy.
    EXPECT_EQ(wlx_LMAN_establishConnection(0, 0, 240, kSerials), LMAN_ERROR_BUSY);
    EXPECT_EQ(wlx_LMAN_initializeManager(nullptr, nullptr), (u32)LMAN_ERROR_BAD_PARAMETER);
}

TEST_F(WlxLinkManagerTest, StopWhileIdleReportsManagerStopped)
{
    Start();
    wlx_LMAN_stopManager(FALSE);
    // No frame is run here: with nothing to wind down, the stop reports from within the call
    // itself.
    ASSERT_EQ(sMsgs.size(), 1u);
    EXPECT_EQ(sMsgs[0].msg, LMAN_MSG_MANAGER_STOPPED);
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
}

TEST_F(WlxLinkManagerTest, StopWindsEachStateDown)
{
    Start();
    // What a stop makes of each state, without running a frame. A poll state moves to its matching
    // end state, so the adapter's search or connection is still closed properly. The rows that
    // land in idle at once are the ones that report a message; the rest have more to do and stay
    // silent.
    const struct
    {
        u8 state;
        // Non-zero only for the end of a parent search with a connection planned next; the stop
        // must replace that plan with idle.
        u8 nextBefore;
        u8 stateAfter;
        u8 nextAfter;
        int message;   // -1 none
    } kCases[] = {
        {LMAN_STATE_SEARCH_CHILD_START, 0, LMAN_STATE_WAIT_CHILD_NAMES, LMAN_STATE_IDLE, -1},
        {LMAN_STATE_SEARCH_CHILD_POLL, 0, LMAN_STATE_SEARCH_CHILD_END, LMAN_STATE_WAIT_CHILD_NAMES, -1},
        {LMAN_STATE_SEARCH_CHILD_END, 0, LMAN_STATE_SEARCH_CHILD_END, LMAN_STATE_WAIT_CHILD_NAMES, -1},
        {LMAN_STATE_WAIT_CHILD_NAMES, 0, LMAN_STATE_WAIT_CHILD_NAMES, 0, -1},
        {LMAN_STATE_SEARCH_PARENT_START, 0, LMAN_STATE_IDLE, LMAN_STATE_IDLE, LMAN_MSG_PARENT_SEARCH_DONE},
        {LMAN_STATE_SEARCH_PARENT_POLL, 0, LMAN_STATE_SEARCH_PARENT_END, LMAN_STATE_IDLE, -1},
        {LMAN_STATE_SEARCH_PARENT_END, LMAN_STATE_CONNECT_START, LMAN_STATE_SEARCH_PARENT_END, LMAN_STATE_IDLE, -1},
        {LMAN_STATE_CONNECT_START, 0, LMAN_STATE_IDLE, LMAN_STATE_IDLE, LMAN_MSG_PARENT_CONNECT_FAILED},
        {LMAN_STATE_CONNECT_POLL, 0, LMAN_STATE_CONNECT_END, 0, -1},
        {LMAN_STATE_SEND_NAME, 0, LMAN_STATE_SEND_NAME, 0, -1},
        {LMAN_STATE_RECOVERY_POLL, 0, LMAN_STATE_RECOVERY_END, 0, -1},
        {LMAN_STATE_IDLE, 0, LMAN_STATE_IDLE, LMAN_STATE_IDLE, LMAN_MSG_MANAGER_STOPPED},
        {LMAN_STATE_STOP_MODE, 0, LMAN_STATE_IDLE, LMAN_STATE_IDLE, LMAN_MSG_MANAGER_STOPPED},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE((int)c.state);
        sMsgs.clear();
        // The states are written straight into lman, so each row tests the stop alone and not the
        // way into that state.
        lman.state = c.state;
        lman.next_state = c.nextBefore;
        // Set before each stop so that the zero expected below proves the alternating search was
        // cancelled.
        lman.pcswitch_flag = LMAN_PCSWITCH_PARENT;
        wlx_LMAN_stopManager(FALSE);
        EXPECT_EQ(lman.state, c.stateAfter);
        EXPECT_EQ(lman.next_state, c.nextAfter);
        EXPECT_EQ(lman.pcswitch_flag, 0);
        if (c.message < 0)
        {
            EXPECT_TRUE(sMsgs.empty());
        }
        else
        {
            ASSERT_EQ(sMsgs.size(), 1u);
            EXPECT_EQ(sMsgs[0].msg, c.message);
        }
    }
}

TEST_F(WlxLinkManagerTest, AForcedStopResetsTheAdapterAndReportsIt)
{
    Start();
    ASSERT_EQ(wlx_LMAN_establishConnection(1, 0, 240, kSerials), 0);
    // One frame gets the search under way, so the forced stop meets a manager at work and not an
    // idle one.
    Frame();
    wlx_LMAN_stopManager(TRUE);
    EXPECT_EQ(lman.state, LMAN_STATE_FORCED_STOP);
    EXPECT_EQ(lman.parent_child, 0xFF);
    // The call only enters LMAN_STATE_FORCED_STOP; the reset and its message follow in the next
    // frame, and clearing here leaves that message alone in the list.
    sMsgs.clear();
    Frame();
    ASSERT_EQ(sMsgs.size(), 1u);
    EXPECT_EQ(sMsgs[0].msg, LMAN_MSG_FORCED_STOP_DONE);
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
}

TEST_F(WlxLinkManagerTest, PowerDownPutsTheAdapterInStopMode)
{
    Start();
    wlx_LMAN_powerDownWLX();
    Frame();
    EXPECT_TRUE(Saw(LMAN_MSG_STOP_MODE_DONE));
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
    EXPECT_EQ(lman.LMAN_callback, &Record) << "stop mode keeps the callbacks";
}

// --- Parent ---

class WlxManagerParentTest : public WlxLinkManagerTest
{
protected:
    void SetUp() override
    {
        WlxLinkManagerTest::SetUp();
        Start();
        // Role 1 is the parent, and 240 is the number of frames a linked child has for sending its
        // name.
        ASSERT_EQ(wlx_LMAN_establishConnection(1, 0, 240, kSerials), 0);
        Frame();
        Frame();
        // The children below are linked to a parent that is already polling, so a fixture that did
        // not get this far must fail here.
        ASSERT_EQ(lman.state, LMAN_STATE_SEARCH_CHILD_POLL);
    }
    // Links station n and lets it send its name under a serial number.
    void Child(int n, u16 serial, bool sendName)
    {
        WlxAirAddStation(n);
        // The order matters: the station must exist before it is linked, and the link gives it the
        // slot that the name transfer and Bit() read.
        ASSERT_TRUE(WlxAirLink(0, n));
        WlxAirUse(n);
        wlx_REQ_configGameData(0, serial, kGame, kUser);
        if (sendName)
        {
            ASSERT_EQ(wlx_NI_CHILD_setSendGameName(gWlxAir.stations[n].mySlot, 14), 0);
        }
        WlxAirUse(0);
    }
    // Slots are handed out by the air and need not equal station numbers, so masks are built from
    // the slot: slot 2 gives 0x04.
    u8 Bit(int n) const { return (u8)(1 << gWlxAir.stations[n].mySlot); }
    void Run(int frames, u8 until)
    {
        // Looks at the whole message list before each frame, so it runs no frame if the message
        // came earlier. That lets two calls follow each other whichever message arrives first.
        for (int i = 0; i < frames && !Saw(until); i++)
        {
            Frame();
            WlxAirExchange(1);
        }
    }
};

TEST_F(WlxManagerParentTest, AChildOfAnAcceptedSerialIsAcceptedAndAnotherIsRejected)
{
    Child(1, 0x0002, true);
    Child(2, 0x0105, true);
    Run(200, LMAN_MSG_CHILD_REJECTED);
    Run(200, LMAN_MSG_CHILD_ACCEPTED);
    // The two children may be reported in one message or in two, so the masks are combined before
    // they are compared.
    u8 detected = 0;
    for (const Msg &m : sMsgs)
        if (m.msg == LMAN_MSG_CHILD_DETECTED)
            detected |= (u8)m.p0;
    EXPECT_EQ(detected, Bit(1) | Bit(2));
    ASSERT_TRUE(Saw(LMAN_MSG_CHILD_ACCEPTED));
    EXPECT_EQ(Find(LMAN_MSG_CHILD_ACCEPTED)->p0, Bit(1));
    ASSERT_TRUE(Saw(LMAN_MSG_CHILD_REJECTED));
    EXPECT_EQ(Find(LMAN_MSG_CHILD_REJECTED)->p0, Bit(2));
    EXPECT_EQ(lman.acceptSlot_flag, Bit(1));
    EXPECT_EQ(lman.acceptCount, 1);
    EXPECT_EQ(gWlxAir.stations[2].parent, -1) << "the rejected child was disconnected";
    EXPECT_EQ(gWlxAir.stations[1].parent, 0);
}

TEST_F(WlxManagerParentTest, AChildWithoutANameIsRejectedWhenTheNameTimeRunsOut)
{
    Child(1, 0x0002, false);
    Frame();
    ASSERT_TRUE(Saw(LMAN_MSG_CHILD_DETECTED));
    // The frame above was the first and this loop adds 238, so 239 have passed at the check below.
    // The two frames after it are the 240th and 241st, by which the rejection must be out.
    for (int i = 1; i < 239; i++)
        Frame();
    EXPECT_FALSE(Saw(LMAN_MSG_CHILD_REJECTED)) << "the name may come until the 240th frame";
    Frame();
    Frame();
    ASSERT_TRUE(Saw(LMAN_MSG_CHILD_REJECTED));
    EXPECT_EQ(Find(LMAN_MSG_CHILD_REJECTED)->p0, Bit(1));
    EXPECT_EQ(lman.acceptSlot_flag, 0);
}

TEST_F(WlxManagerParentTest, ARejectedChildWaitsUntilTheAcceptedOnesAcknowledged)
{
    // One accepted child and an unreliable send to it running.
    Child(1, 0x0002, true);
    Run(200, LMAN_MSG_CHILD_ACCEPTED);
    ASSERT_EQ(lman.acceptSlot_flag, Bit(1));
    static u8 sFrame[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(wlx_UNI_setSendData(Bit(1), sFrame, sizeof(sFrame)), 0);
    // The wait for acknowledgements is tested with an unreliable send in progress, so the case
    // first makes sure that one is.
    ASSERT_NE(gWlxLinkStatus->sendSlotUNIFlag, 0);

    Child(2, 0x0105, true);
    for (int i = 0; i < 200 && lman.reserveDisconnectSlot_flag == 0; i++)
    {
        // Cleared before every frame, as the exchange may bring an acknowledgement from child 1
        // that would let the disconnection through too early.
        lman.parentAck_flag = 0;
        Frame();
        WlxAirExchange(1);
    }
    // The rejected child is only marked for disconnection at this point; it stays linked until the
    // accepted child has acknowledged.
    ASSERT_EQ(lman.reserveDisconnectSlot_flag, Bit(2));
    lman.parentAck_flag = 0;
    Frame();
    EXPECT_FALSE(Saw(LMAN_MSG_CHILD_REJECTED)) << "the accepted child has not acknowledged";
    EXPECT_EQ(gWlxAir.stations[2].parent, 0);
    // Child 1's acknowledgement is set by hand. It is the only change from the frame before, so it
    // must be what releases the disconnection.
    lman.parentAck_flag = Bit(1);
    Frame();
    ASSERT_TRUE(Saw(LMAN_MSG_CHILD_REJECTED));
    EXPECT_EQ(gWlxAir.stations[2].parent, -1);
}

TEST_F(WlxManagerParentTest, AParentsRecoveryEndsAfterSixHundredFrames)
{
    ASSERT_EQ(wlx_LMAN_setLinkRecovery(1, 600), 0);
    // Ends the fixture's search, and the frames after it wind the manager down before the child is
    // linked.
    wlx_LMAN_stopManager(FALSE);
    for (int i = 0; i < 4; i++)
        Frame();
    Child(1, 0x0002, false);
    // With no signal the library's link check finds the link lost. Those checks are paced by the
    // vertical blank, hence BlankFrame from here on.
    gWlxAir.stations[1].signal = 0;
    sMsgs.clear();
    int started = -1;
    for (int f = 0; f < 40 && started < 0; f++)
    {
        BlankFrame();
        if (Saw(LMAN_MSG_RECOVERY_STARTED))
            started = f;
    }
    ASSERT_GE(started, 0);
    EXPECT_EQ(Find(LMAN_MSG_RECOVERY_STARTED)->p0, Bit(1));
    EXPECT_EQ(lman.linkRecoveryTimer.count[gWlxAir.stations[1].mySlot], 599) << "counted in the frame it started";
    // The count stands at 599 after the frame that started the recovery. These 598 frames bring it
    // to 1 with no message yet, and the single frame after them brings it to 0 and ends the
    // recovery.
    for (int f = 0; f < 598; f++)
        BlankFrame();
    EXPECT_FALSE(Saw(LMAN_MSG_DISCONNECTED));
    BlankFrame();
    ASSERT_TRUE(Saw(LMAN_MSG_DISCONNECTED));
    EXPECT_EQ(Find(LMAN_MSG_DISCONNECTED)->p0, Bit(1));
    EXPECT_EQ(lman.linkRecovery_start_flag, 0);
    EXPECT_EQ(lman.linkRecoveryTimer.active, 0);
}

TEST_F(WlxManagerParentTest, AReliableSendDropsATargetPastTheFailureLimit)
{
    Child(1, 0x0002, false);
    Child(2, 0x0002, false);
    static u8 sData[64];
    ASSERT_EQ(wlx_NI_setSendData(Bit(1) | Bit(2), 16, sData, sizeof(sData)), 0);
    // One slot's entry carries the send for both targets, and its bmSlot lists them. Which slot
    // that is depends on the links, so it is looked up by its state bit.
    int sender = -1;
    for (int i = 0; i < 4; i++)
        if (gWlxSlotStatusNI[i]->send.state & 0x8000)
            sender = i;
    ASSERT_GE(sender, 0);
    // Failures are counted in the target's own slot, not in the sender's entry. At 300 the target
    // stays, at 301 it is taken out and the send goes on for the other child alone.
    gWlxSlotStatusNI[gWlxAir.stations[2].mySlot]->send.failCounter = 300;
    Frame();
    EXPECT_EQ(gWlxSlotStatusNI[sender]->send.bmSlot, Bit(1) | Bit(2)) << "300 is the limit itself";
    gWlxSlotStatusNI[gWlxAir.stations[2].mySlot]->send.failCounter = 301;
    Frame();
    EXPECT_EQ(gWlxSlotStatusNI[sender]->send.bmSlot, Bit(1));
}

// --- Child ---

class WlxManagerChildTest : public WlxLinkManagerTest
{
protected:
    void SetUp() override
    {
        WlxLinkManagerTest::SetUp();
        Start();
        WlxAirAddStation(1);
        // Station 1 plays the parent: it is configured with a serial number the game accepts and
        // starts its search, so that the game's own search can find it.
        WlxAirUse(1);
        wlx_REQ_configSystem(0, 2, 32);
        wlx_REQ_configGameData(0, 0x0002, kGame, kUser);
        wlx_REQ_startSearchChild();
        WlxAirUse(0);
    }
    // The partner parent's side of a frame, then this game's frame end.
    void ParentFrame()
    {
        WlxAirUse(1);
        wlx_REQ_pollSearchChild();
        wlx_REQ_sendData(FALSE);
        WlxAirUse(0);
        // The air moves the data between the two sides, so it steps after the parent has sent and
        // before the parent receives.
        WlxAirStep();
        WlxAirUse(1);
        wlx_REQ_recvData();
        WlxAirUse(0);
    }
};

TEST_F(WlxManagerChildTest, AChildFindsConnectsChangesClockAndSendsItsName)
{
    wlx_LMAN_setMSCCallback(AnswerFrame);
    ASSERT_EQ(wlx_LMAN_establishConnection(0, 0, 240, kSerials), 0);
    for (int i = 0; i < 10 && !Saw(LMAN_MSG_PARENT_FOUND); i++)
        Frame();
    ASSERT_TRUE(Saw(LMAN_MSG_PARENT_FOUND));
    EXPECT_EQ(Find(LMAN_MSG_PARENT_FOUND)->p0, 0x01) << "the first candidate, as a partner mask";

    ASSERT_EQ(wlx_LMAN_CHILD_connectParent(gWlxAir.stations[1].adapterId, 0), 0);
    for (int i = 0; i < 20 && !Saw(LMAN_MSG_CLOCK_SLAVE); i++)
        Frame();
    ASSERT_TRUE(Saw(LMAN_MSG_PARENT_CONNECTED));
    // This message carries the slot as a plain number, unlike the found message above, whose
    // parameter is a mask.
    EXPECT_EQ(Find(LMAN_MSG_PARENT_CONNECTED)->p0, gWlxAir.stations[0].mySlot);
    ASSERT_TRUE(Saw(LMAN_MSG_CLOCK_SLAVE));
    EXPECT_EQ(lman.state, LMAN_STATE_SEND_NAME);
    EXPECT_EQ(lman.childClockSlave_flag, 1);

    // The name needs an answering partner, so from here on the parent's side runs in every frame
    // as well.
    for (int i = 0; i < 200 && !Saw(LMAN_MSG_NAME_SENT); i++)
    {
        Frame();
        ParentFrame();
    }
    ASSERT_TRUE(Saw(LMAN_MSG_NAME_SENT));
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
    // gWlxLinkStatus follows the station in use. Selecting station 1 shows the parent's view,
    // where the serial number proves that the name really arrived.
    WlxAirUse(1);
    EXPECT_EQ(gWlxLinkStatus->partner[gWlxAir.stations[0].mySlot].serialNo, 0x0002);
    WlxAirUse(0);
}

TEST_F(WlxManagerChildTest, AConnectionOnASlotAboveThreeIsRefused)
{
    ASSERT_EQ(wlx_LMAN_establishConnection(0, 0, 240, kSerials), 0);
    for (int i = 0; i < 10 && !Saw(LMAN_MSG_PARENT_FOUND); i++)
        Frame();
    ASSERT_EQ(wlx_LMAN_CHILD_connectParent(gWlxAir.stations[1].adapterId, 0), 0);
    // The adapter answers the connection's poll and end with slot 5.
    auto answer = [](u8 command) {
        WlxAirStation &s = gWlxAir.stations[0];
        memset(&s.overrideReply, 0, sizeof(s.overrideReply));
        // The reply's header: the tag on top, a length of one word, then the command plus 0x80.
        // For command 0x20 the low half is 0x01A0, for 0x21 it is 0x01A1.
        s.overrideReply.wlxPacket32.command = ((u32)STWI_PACKET_TAG << 16) | (1u << 8) | (u8)(command + 0x80);
        // Bytes 4 to 7 are the data word after the header. Byte 6 holds the slot, and 5 lies
        // outside the valid 0 to 3, while the status in byte 7 still reports success.
        s.overrideReply.wlxPacket8[6] = 5;
        s.overrideReply.wlxPacket8[7] = 0;
        s.overrideCommand = command;
        s.overrideNext = true;
    };
    answer(0x20);
    for (int i = 0; i < 5 && lman.state != LMAN_STATE_CONNECT_END; i++)
        Frame();
    ASSERT_EQ(lman.state, LMAN_STATE_CONNECT_END);
    // An override stands for one command, so it is set again for the one that ends the connection.
    answer(0x21);
    Frame();
    EXPECT_FALSE(Saw(LMAN_MSG_PARENT_CONNECTED));
    ASSERT_TRUE(Saw(LMAN_MSG_PARENT_CONNECT_FAILED));
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
    EXPECT_EQ(lman.childClockSlave_flag, 0) << "no clock change for a refused link";
}

TEST_F(WlxManagerChildTest, AChildLossOfReasonZeroDisconnectsEvenWithRecovery)
{
    const struct
    {
        u8 reason;
        u8 message;
        u8 startFlag;
        bool keptForRecovery;
    } kCases[] = {
        {0, LMAN_MSG_DISCONNECTED, 4, false},
        {1, LMAN_MSG_RECOVERY_STARTED, 1, true},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.reason);
        // Run again by hand for each reason, so the second starts with a fresh air, manager and
        // message list.
        SetUp();
        ASSERT_TRUE(WlxAirLink(1, 0));
        // The link was made directly on the air and not through the manager, so its child role has
        // to be set here.
        lman.parent_child = 0;
        ASSERT_EQ(wlx_LMAN_setLinkRecovery(1, 600), 0);
        sMsgs.clear();
        u8 bit = (u8)(1 << gWlxAir.stations[0].mySlot);
        WlxAirReportLoss(0, bit, c.reason);
        ASSERT_TRUE(Saw(c.message));
        EXPECT_EQ(Find(c.message)->p0, bit);
        EXPECT_EQ(lman.linkRecovery_start_flag, c.startFlag);
        WlxAirUse(0);
        // The library's loss flag stays set only while a recovery still needs it; a plain
        // disconnection clears the slot.
        EXPECT_EQ((gWlxLinkStatus->linkLossSlotFlag & bit) != 0, c.keptForRecovery);
    }
}

// --- Alternating ---

TEST_F(WlxLinkManagerTest, AlternatingWithRandZeroStartsWithTheChildPhase)
{
    Start();
    ASSERT_EQ(wlx_LMAN_establishConnection(2, 77, 240, kSerials), 0);
    EXPECT_EQ(lman.connect_period, 0) << "the period is the cycle's own";
    // 420 leaves no remainder by 140, so the first part of the child search has no frames and the
    // parent search comes first.
    Frame(140 * 3);
    EXPECT_EQ(lman.parent_child, 0);
    EXPECT_EQ(lman.pcswitch_flag, LMAN_PCSWITCH_CHILD);
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands()[0], 0x1C) << "a parent search starts at once";
}

TEST_F(WlxLinkManagerTest, AnAlternatingCycleSearchesChildrenForHundredFortyFramesSplitByForty)
{
    Start();
    ASSERT_EQ(wlx_LMAN_establishConnection(2, 0, 240, kSerials), 0);
    std::vector<int> frameOf;   // the frame of each command
    int f = 0;
    while (f < 400)
    {
        size_t before = Commands().size();
        // 170 leaves 30 by 140: thirty frames of searching for children, forty for a parent, then
        // the remaining 110, which makes 140 polls for children in all.
        Frame(140 + 30);
        f++;
        for (size_t i = before; i < Commands().size(); i++)
            frameOf.push_back(f);
        // This flag value marks the start of a cycle, so seeing it after a frame means the cycle
        // is complete. The limit of 400 frames ends the loop if it never comes.
        if (lman.pcswitch_flag == LMAN_PCSWITCH_START_PARENT)
            break;
    }
    std::vector<u8> c = Commands();
    int childPolls = 0;
    int firstChildSearchFrames = 0;
    int parentStart = -1, parentEnd = -1;
    for (size_t i = 0; i < c.size(); i++)
    {
        if (c[i] == 0x1A)
        {
            childPolls++;
            // Polls before the first 0x1C belong to the first part of the split, the later ones
            // count only towards the total.
            if (parentStart < 0)
                firstChildSearchFrames++;
        }
        if (c[i] == 0x1C && parentStart < 0)
            parentStart = frameOf[i];
        if (c[i] == 0x1E)
            parentEnd = frameOf[i];
    }
    EXPECT_EQ(firstChildSearchFrames, 30);
    EXPECT_EQ(childPolls, 140);
    ASSERT_GE(parentStart, 0);
    // Both end frames belong to the search, hence the added one; a frame either way is allowed.
    EXPECT_NEAR(parentEnd - parentStart + 1, 40, 1) << "the parent search between the two parts";
    EXPECT_EQ(lman.pcswitch_flag, LMAN_PCSWITCH_START_PARENT) << "the next cycle follows";
}

}   // namespace
