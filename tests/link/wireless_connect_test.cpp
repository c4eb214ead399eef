// Wireless connections: leading a group, joining one, the union room's
// listening, the player exchange with scripted partners, the player list
// block and shutting down.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "constants/characters.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "pc_addr.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "wlx_air.h"
#include "wlx_peer.h"

using namespace orvane_test;

namespace {

// Two characters and the end mark; the bytes after the mark are padding. The tests compare either
// all 8 bytes or just the first 3, which take in the mark.
const u8 kName1[8] = {0x0B, 0x0C, EOS, 0, 0, 0, 0, 0};
const u8 kName2[8] = {0x0D, 0x0E, EOS, 0, 0, 0, 0, 0};
// The 14 characters and the closing zero fill the array exactly, so the copies and compares by
// sizeof include the zero.
const char kMagic[15] = "TestListMagic1";
constexpr u8 kGroupActivity = 0x04;

// These tests mostly skip the radio traffic: they set the link manager's and library's state by
// hand, call the handler or run the tasks once, and check the state reached. That makes them
// depend on the exact order of steps, and on SetUp clearing the globals, which the table tests
// call again for each case.
class WlxConnectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        gReceivedRemoteLinkPlayers = FALSE;
        gQuestLogState = QL_STATE_OFF;
        memset(&lman, 0, sizeof(lman));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
        memset(gLinkPlayers, 0, sizeof(gLinkPlayers));
        memset(&gHostWlxGameData, 0, sizeof(gHostWlxGameData));
        // The magic is test data put in before each test, because the player list code accepts a
        // block only if it carries the same bytes. TearDown clears it again.
        memcpy(sASCII_CritterSioInfo, kMagic, sizeof(kMagic));
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        ResetErrorState();
        ResetTasks();
    }
    void TearDown() override
    {
        WlxAirRemove();
        gReceivedRemoteLinkPlayers = FALSE;
        memset(sASCII_CritterSioInfo, 0, sizeof(sASCII_CritterSioInfo));
    }
    // This game leads two partners (slots as the air gives them), each
    // advertising an activity.
    void LeadTwo(u8 second)
    {
        WlxPeersLinkParent(2);
        gWlx.state = WLXSTATE_PARENT_CONNECT_END;
        SetHostWlxGameData(kGroupActivity, 0, FALSE);
        WlxPeerBeacon(WlxChildSlot(1), WLX_SERIAL_THIS_GAME, WlxChildSlot(1), WlxPeerGameData(kGroupActivity, 0x111),
                      kName1);
        WlxPeerBeacon(WlxChildSlot(2), WLX_SERIAL_THIS_GAME, WlxChildSlot(2), WlxPeerGameData(second, 0x222), kName2);
    }
    static void Message(LmanCallback handler, u8 msg, u16 param0 = 0, u16 param1 = 0)
    {
        // The handlers take their arguments from lman.param and not from the call, so these must
        // be set first. Left-out arguments write zero over those of an earlier message.
        lman.param[0] = param0;
        lman.param[1] = param1;
        handler(msg, 1);
    }
    // This game as a child on the air, not linked.
    void Child()
    {
        WlxBecomeChild(0);
    }
};

TEST_F(WlxConnectTest, TheLeaderAcceptsRefusesAndLetsAMemberLeave)
{
    LeadTwo(kGroupActivity);
    u8 s1 = WlxChildSlot(1);
    u8 s2 = WlxChildSlot(2);
    Message(LinkManagerCB_Parent, LMAN_MSG_CHILD_ACCEPTED, (u16)((1 << s1) | (1 << s2)));
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag & ((1 << s1) | (1 << s2)), (1 << s1) | (1 << s2));
    EXPECT_EQ(gWlx.childRecvIds[s1], 0xFF);

    lman.acceptSlot_flag = (u8)((1 << s1) | (1 << s2));
    // Both slots are accepted but neither has been answered, so the leader is not yet in touch
    // with all of them. The same call returns TRUE further down, after both answers have been
    // started.
    EXPECT_FALSE(IsWlxCommunicatingWithAllChildren());
    SendWlxStatusToPartner(WLX_STATUS_JOIN_OK, 0x111, kName1);
    SendWlxStatusToPartner(WLX_STATUS_JOIN_REFUSED, 0x222, kName2);
    // The name matches partner 2 but the id matches nobody, so this must change nothing: partner 2
    // keeps its refusal.
    SendWlxStatusToPartner(WLX_STATUS_JOIN_OK, 0x333, kName2);   // nobody
    EXPECT_EQ(gWlx.partnerSendStatuses[s1], WLX_STATUS_JOIN_OK);
    EXPECT_EQ(gWlx.partnerSendStatuses[s2], WLX_STATUS_JOIN_REFUSED);
    EXPECT_NE(gWlxSlotStatusNI[s1]->send.state, 0) << "the answer is on its way";
    // The result has more than two values: FALSE while the answer is still being sent and 2 if no
    // partner fits the id and name. A plain truth test would mix up the cases.
    EXPECT_EQ(WaitSendWlxStatusToPartner(0x111, kName1), FALSE);
    EXPECT_EQ(WaitSendWlxStatusToPartner(0x333, kName1), 2);
    EXPECT_TRUE(IsWlxCommunicatingWithAllChildren());

    // A member whose answer went out sends the leave notice.
    gWlx.partnerSendStatuses[s1] = WLX_STATUS_JOIN_ACKED;
    gWlxSlotStatusNI[s1]->recv.state = 0x46;
    gWlx.partnerRecvStatuses[s1] = WLX_STATUS_LEAVE_NOTICE;
    // A refused one's notice is not read yet.
    gWlxSlotStatusNI[s2]->recv.state = 0x46;
    gWlx.partnerRecvStatuses[s2] = WLX_STATUS_LEAVE_NOTICE;
    UpdateChildStatuses();
    EXPECT_EQ(gWlx.partnerSendStatuses[s1], WLX_STATUS_LEFT);
    EXPECT_EQ(gWlx.partnerRecvStatuses[s1], WLX_STATUS_CHILD_LEAVING);
    EXPECT_EQ(gWlx.partnerSendStatuses[s2], WLX_STATUS_JOIN_REFUSED);
    EXPECT_TRUE(HasTrainerLeftPartnersList(0x111, kName1));
    EXPECT_FALSE(HasTrainerLeftPartnersList(0x222, kName2));
    EXPECT_TRUE(HasTrainerLeftPartnersList(0x999, kName2)) << "an unlisted partner has left";
    // TRUE here means a child is still on its way out, not that one was disconnected. The slot
    // stays up so that the LEFT status can still reach the member.
    EXPECT_TRUE(WlxTryDisconnectLeavingChildren());
    EXPECT_NE(gWlxLinkStatus->connSlotFlag & (1 << s1), 0) << "still connected until LEFT went out";

    // The test marks the send as done by hand. The next update then turns LEAVING into GONE, and
    // only the disconnect call after it frees the slot and clears the status, so the two calls
    // must come in this order.
    gWlxSlotStatusNI[s1]->send.state = 0x26;
    UpdateChildStatuses();
    EXPECT_EQ(gWlx.partnerRecvStatuses[s1], WLX_STATUS_CHILD_GONE);
    EXPECT_TRUE(WlxTryDisconnectLeavingChildren());
    EXPECT_EQ(gWlx.partnerRecvStatuses[s1], 0);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag & (1 << s1), 0);
    EXPECT_FALSE(WlxTryDisconnectLeavingChildren());
}

TEST_F(WlxConnectTest, AChildOfAnotherActivityIsDroppedAtOnce)
{
    // Partner 2 advertises 0x05 against the group's 0x04. Both slots arrive in one message, so the
    // check has to be made per slot and must not cost partner 1 its place.
    LeadTwo(0x05);
    u8 s1 = WlxChildSlot(1);
    u8 s2 = WlxChildSlot(2);
    Message(LinkManagerCB_Parent, LMAN_MSG_CHILD_ACCEPTED, (u16)((1 << s1) | (1 << s2)));
    EXPECT_NE(gWlxLinkStatus->connSlotFlag & (1 << s1), 0);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag & (1 << s2), 0);
}

TEST_F(WlxConnectTest, TheLeaderFinalisesAndDropsLateChildren)
{
    LeadTwo(kGroupActivity);
    u8 s1 = WlxChildSlot(1);
    u8 s2 = WlxChildSlot(2);
    // The search task is created directly and its id stored, so the test starts at the end of the
    // search without going through its earlier states.
    u8 taskId = CreateTask(Task_ParentSearchForChildren, 1);
    gWlx.searchTaskId = taskId;
    // When the stop is asked for, only the first partner is accepted. The second is added after
    // the stop and before the search reports that it is done, which is the gap this test covers.
    lman.acceptSlot_flag = (u8)(1 << s1);
    LinkWlx_StopManagerAndFinalizeSlots();
    RunTasks();
    EXPECT_EQ(gWlx.state, WLXSTATE_STOP_MANAGER_END);
    lman.acceptSlot_flag = (u8)((1 << s1) | (1 << s2));   // one more came in meanwhile
    Message(LinkManagerCB_Parent, LMAN_MSG_CHILD_SEARCH_DONE);
    EXPECT_EQ(gWlx.state, WLXSTATE_LEADER_READY);
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag & (1 << s2), 0);
    // The late slot is taken out of the manager's flag by hand. The accepted slots then agree with
    // the connected ones, and the wait can end.
    lman.acceptSlot_flag = (u8)(1 << s1);
    EXPECT_TRUE(WaitWlxState(FALSE));
    RunTasks();
    EXPECT_EQ(gWlx.state, WLXSTATE_RUNNING);
    EXPECT_FALSE(FuncIsActiveTask(Task_ParentSearchForChildren));
    EXPECT_TRUE(FuncIsActiveTask(Task_PlayerExchange));
    // Only the first partner remains, so it becomes player 1 whatever slot the air gave it; player
    // 0 is the leader.
    EXPECT_EQ(gWlx.parentSlots, 1 << s1);
    EXPECT_EQ(gWlx.linkPlayerIdx[s1], 1);
}

TEST_F(WlxConnectTest, AMemberJoinsOrIsRefused)
{
    const struct
    {
        const char *name;
        u16 recvState;
        u8 answer;
        bool joined;
    } kCases[] = {
        {"join ok", 0x46, WLX_STATUS_JOIN_OK, true},
        {"refused", 0x48, WLX_STATUS_JOIN_REFUSED, false},
        {"left", 0x46, WLX_STATUS_LEFT, false},
        {"lost answer", 0x47, WLX_STATUS_JOIN_OK, false},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Child();
        gWlx.state = WLXSTATE_CHILD_TRY_JOIN;
        CreateTask(Task_ChildSearchForParent, 1);
        gWlx.recvStatus = c.answer;
        // The child was set up in slot 0, so its answer is looked for in that slot's receive
        // state.
        gWlxSlotStatusNI[0]->recv.state = c.recvState;
        RunTasks();
        if (c.joined)
        {
            EXPECT_EQ(gWlx.state, WLXSTATE_CHILD_JOINED);
            EXPECT_EQ(gWlx.status, WLX_STATUS_JOIN_OK);
            // Joining takes two runs: the first records the answer and the new state, the second
            // ends the search and starts the player exchange.
            RunTasks();
            EXPECT_FALSE(FuncIsActiveTask(Task_ChildSearchForParent));
            EXPECT_TRUE(FuncIsActiveTask(Task_PlayerExchange));
        }
        else
        {
            EXPECT_FALSE(FuncIsActiveTask(Task_ChildSearchForParent));
            EXPECT_FALSE(FuncIsActiveTask(Task_PlayerExchange));
            EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_NORMAL);
        }
        WlxAirRemove();
    }
}

TEST_F(WlxConnectTest, AMemberSendsItsLeaveNotice)
{
    Child();
    gWlx.childSlot = 2;
    // The connection flag has one bit per slot and must agree with childSlot: 1 << 2 is 0x04.
    gWlxLinkStatus->connSlotFlag = 0x04;
    SendLeaveGroupNotice();
    EXPECT_EQ(gWlx.sendStatus, WLX_STATUS_LEAVE_NOTICE);
    EXPECT_EQ(PcAddrOf(&gWlx.sendStatus), gWlxSlotStatusNI[2]->send.src) << "the library sends from the status byte";
    // Once the leader confirms, the join status reads LEFT.
    gWlxSlotStatusNI[2]->send.state = 0x26;
    gWlxSlotStatusNI[2]->recv.state = 0x46;
    gWlx.recvStatus = WLX_STATUS_LEFT;
    EXPECT_EQ(GetJoinGroupStatus(), WLX_STATUS_LEFT);
    EXPECT_EQ(gWlx.status, WLX_STATUS_LEFT);
}

TEST_F(WlxConnectTest, ReconnectingGivesUpAfterItsFrames)
{
    Child();
    gWlx.state = WLXSTATE_CHILD_CONNECT_END;
    CreateTask_WlxReconnectWithParent(kName1, 0x111);
    for (int f = 0; f < 240; f++)
    {
        // The parent id is held at zero in each frame, so no parent is ever found and only the
        // frame count can end the task. It survives 240 runs and gives up on the 241st.
        gWlx.parentId = 0;
        RunTasks();
    }
    EXPECT_TRUE(FuncIsActiveTask(Task_WlxReconnectWithParent));
    EXPECT_EQ(gWlx.status, WLX_STATUS_OK);
    RunTasks();
    EXPECT_FALSE(FuncIsActiveTask(Task_WlxReconnectWithParent));
    EXPECT_EQ(gWlx.status, WLX_STATUS_CONN_ERROR);
    EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_CONNECT);

    // A parent heard without a free slot ends it at once, except while a
    // gift is exchanged.
    const struct
    {
        u8 activity;
        // While a gift card or news is exchanged the task must go on waiting for a slot; with
        // another activity, such as 0x04, it ends in the first run.
        bool waits;
    } kCases[] = {{0x04, false}, {WLX_ACTIVITY_GIFT_CARD, true}, {WLX_ACTIVITY_GIFT_NEWS, true}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.activity);
        // The gift cases leave their task running, so without this the check of the next case
        // would find the old one.
        ResetTasks();
        SetHostWlxGameData(c.activity, 0, FALSE);
        // The beacon has the same name and id as the parent sought, so the parent is recognised,
        // but the 0xFF says it has no slot to give.
        WlxPeerBeacon(0, WLX_SERIAL_THIS_GAME, 0xFF, WlxPeerGameData(0x04, 0x111), kName1);
        CreateTask_WlxReconnectWithParent(kName1, 0x111);
        gWlx.parentId = 1;
        RunTasks();
        EXPECT_EQ(FuncIsActiveTask(Task_WlxReconnectWithParent), c.waits);
    }
}

TEST_F(WlxConnectTest, TheUnionRoomBecomesAParentOfOneChild)
{
    WlxPeersLinkParent(2);
    // The link is made only to have two partners on the air with known slots. Resetting this layer
    // then lets the game enter the union room from its first state.
    ResetLinkWlxBFLDLayer();
    InitializeWlxLinkManager_EnterUnionRoom();
    ASSERT_TRUE(IsUnionRoomListenTaskActive());
    RunTasks();
    EXPECT_EQ(gWlx.state, WLXSTATE_INIT_END);
    Message(LinkManagerCB_UnionRoom, LMAN_MSG_INIT_DONE);
    RunTasks();
    EXPECT_EQ(gWlx.state, 18) << "listening";
    Message(LinkManagerCB_UnionRoom, LMAN_MSG_CHILD_DETECTED);
    EXPECT_EQ(gWlx.status, WLX_STATUS_CHILD_DETECTED);
    StopUnionRoomLinkManager();
    RunTasks();
    EXPECT_EQ(gWlx.state, WLXSTATE_UR_STOP_MANAGER_END);
    u8 s1 = WlxChildSlot(1);
    u8 s2 = WlxChildSlot(2);
    u8 both = (u8)((1 << s1) | (1 << s2));
    // For this handler the first parameter is the mask of children found. Two are reported at
    // once, but the union room keeps one.
    Message(LinkManagerCB_UnionRoom, LMAN_MSG_CHILD_SEARCH_DONE, both);
    EXPECT_EQ(gWlx.state, WLXSTATE_UR_FINALIZE);
    // The order in which the air hands out slots is not assumed, so the expected survivor is
    // worked out: with slots 0 and 1 the mask is 0x03 and 0x01 remains.
    u8 lowest = (u8)(1 << (s1 < s2 ? s1 : s2));
    EXPECT_EQ(gWlxLinkStatus->connSlotFlag & both, lowest) << "all but the lowest slot are dropped";
    // The manager's flag is brought into line with the slot that was kept; the next run then ends
    // the listening and makes this game the parent.
    lman.acceptSlot_flag = lowest;
    RunTasks();
    EXPECT_FALSE(IsUnionRoomListenTaskActive());
    EXPECT_EQ(gWlx.state, WLXSTATE_RUNNING);
    EXPECT_EQ(gWlx.parentChild, WLX_ROLE_PARENT);
    EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
    EXPECT_TRUE(gWlx.playerExchangeActive);
    EXPECT_TRUE(FuncIsActiveTask(Task_PlayerExchange));
}

TEST_F(WlxConnectTest, AUnionRoomChildRetriesTwiceThenFails)
{
    Child();
    gWlx.parentChild = WLX_ROLE_UNION_ROOM;
    gWlx.searchTaskId = CreateTask(Task_UnionRoomListen, 1);
    WlxGameData parent = WlxPeerGameData(0x40, 0x111);
    TryConnectToUnionRoomParent(kName1, &parent, WLX_ACTIVITY_CHAT);
    EXPECT_EQ(gTasks[gWlx.searchTaskId].data[7], 1) << "joining a chat";
    EXPECT_EQ(memcmp(gWlx.parent.uname, kName1, 8), 0);
    for (int failure = 1; failure <= 3; failure++)
    {
        SCOPED_TRACE(failure);
        u8 task = FindTaskIdByFunc(Task_TryConnectToUnionRoomParent);
        // The attempt that has just failed is removed by hand, so a task found after the message
        // can only be a new one started by the handler.
        if (task != TASK_NONE)
            DestroyTask(task);
        Message(LinkManagerCB_UnionRoom, LMAN_MSG_PARENT_CONNECT_FAILED);
        EXPECT_EQ(gWlx.state, 18);
        task = FindTaskIdByFunc(Task_TryConnectToUnionRoomParent);
        // The first two failures each start a new attempt and leave the status OK. The third
        // starts none and reports the error, so the player sees nothing of the retries.
        if (failure < 3)
        {
            ASSERT_NE(task, TASK_NONE);
            EXPECT_EQ(gTasks[task].data[1], 0) << "the retry asks for no activity";
            EXPECT_EQ(gWlx.status, WLX_STATUS_OK);
        }
        else
        {
            EXPECT_EQ(task, TASK_NONE);
            EXPECT_EQ(gWlx.status, WLX_STATUS_CONN_ERROR);
            EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_CONNECT_FAILED);
        }
    }
}

TEST_F(WlxConnectTest, AnIncompatibleUnionRoomParentEndsTheAttempt)
{
    Child();
    lman.parent_child = 0;
    WlxGameData chosen = WlxPeerGameData(0x40, 0x111, 25, 3, 30);
    // The beacon agrees with the chosen parent in activity, id and name, and differs only in 26
    // against 25. That one difference must be enough to end the attempt, although the parent was
    // found.
    WlxPeerBeacon(0, WLX_SERIAL_THIS_GAME, 1, WlxPeerGameData(0x40, 0x111, 26, 3, 30), kName1);
    TryConnectToUnionRoomParent(kName1, &chosen, WLX_ACTIVITY_TRADE);
    gWlx.parentId = 1;
    RunTasks();
    EXPECT_FALSE(FuncIsActiveTask(Task_TryConnectToUnionRoomParent));
    EXPECT_EQ(gWlx.status, WLX_STATUS_CONN_ERROR);
    EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_CONNECT);

    ResetTasks();
    TryConnectToUnionRoomParent(kName1, &chosen, WLX_ACTIVITY_TRADE);
    // 300 runs without a parent are allowed and the 301st gives up. The id is set to zero before
    // each run so that no parent counts as found.
    for (int f = 0; f < 301; f++)
    {
        gWlx.parentId = 0;
        RunTasks();
    }
    EXPECT_FALSE(FuncIsActiveTask(Task_TryConnectToUnionRoomParent));
    EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_CONNECT) << "no parent within 300 frames";
}

TEST_F(WlxConnectTest, ChatChildrenAreQueuedAndTakenLowestFirst)
{
    WlxPeersLinkParent(2);
    SetHostWlxGameData(WLX_ACTIVITY_CHAT, 0, FALSE);
    // Slot 1 advertises something other than chat, and slots 0, 2 and 3 advertise chat.
    for (u8 slot = 0; slot < 4; slot++)
        WlxPeerBeacon(slot, WLX_SERIAL_THIS_GAME, slot, WlxPeerGameData(slot == 1 ? 0x40 : WLX_ACTIVITY_CHAT, slot),
                      kName1);
    gWlx.playerExchangeActive = TRUE;   // an exchange runs
    // 0x0C stands for slots 2 and 3. While an exchange runs they may only be queued; taking one
    // now would disturb the exchange under way.
    Message(LinkManagerCB_UnionRoom, LMAN_MSG_CHILD_ACCEPTED, 0x0C);
    EXPECT_EQ(gWlx.newChildQueue, 0x0C);
    EXPECT_EQ(gWlx.nextChildBits, 0);
    Message(LinkManagerCB_UnionRoom, LMAN_MSG_CHILD_ACCEPTED, 0x02);
    EXPECT_EQ(gWlx.disconnectSlots, 0x02) << "a partner that does not chat is dropped";
    EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_NORMAL);

    u8 task = CreateTask(Task_PlayerExchange, 5);
    // The task starts directly in the step where an exchange ends. There it takes the lowest bit
    // of the queue: of 0x0C, 0x04 becomes the next child and 0x08 stays queued.
    gTasks[task].data[0] = 6;
    RunTasks();
    EXPECT_EQ(gWlx.nextChildBits, 0x04);
    EXPECT_EQ(gWlx.newChildQueue, 0x08);

    gWlx.playerExchangeActive = FALSE;
    gWlx.newChildQueue = 0;
    gWlx.nextChildBits = 0;
    // With no exchange running, slots 0 and 3 (0x09) are handled at once: the lowest goes first,
    // the other is queued, and the active flag is set so that later arrivals queue as well.
    Message(LinkManagerCB_UnionRoom, LMAN_MSG_CHILD_ACCEPTED, 0x09);
    EXPECT_EQ(gWlx.nextChildBits, 0x01);
    EXPECT_EQ(gWlx.newChildQueue, 0x08);
    EXPECT_TRUE(gWlx.playerExchangeActive);
}

TEST_F(WlxConnectTest, TheLinkManagersFailuresReachTheStatus)
{
    const struct
    {
        LmanCallback handler;
        u8 msg;
        u8 status;
        u16 info;
        // Of these failures only the API error also marks the link as shutting down.
        bool shutting;
    } kCases[] = {
        {LinkManagerCB_Parent, LMAN_MSG_WATCHDOG_ERROR, WLX_STATUS_FATAL, 0xF1, false},
        {LinkManagerCB_Child, LMAN_MSG_API_ERROR, WLX_STATUS_FATAL, 0xF3, true},
        {LinkManagerCB_UnionRoom, LMAN_MSG_NO_ADAPTER, WLX_STATUS_FATAL, 0xFF, false},
        {LinkManagerCB_Child, LMAN_MSG_PARENT_CONNECT_FAILED, WLX_STATUS_CONN_ERROR, 0x23, false},
        {LinkManagerCB_UnionRoom, LMAN_MSG_NAME_SEND_FAILED, WLX_STATUS_CONN_ERROR, 0x25, false},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.msg);
        // Both resets are needed so that the status and error info checked below come from this
        // row's message and not from the row before.
        ResetLinkWlxBFLDLayer();
        ResetErrorState();
        Message(c.handler, c.msg);
        EXPECT_EQ(gWlx.status, c.status);
        EXPECT_EQ(gWlx.errorInfo, c.info);
        EXPECT_EQ(gWlx.isShuttingDown, c.shutting);
    }
}

TEST_F(WlxConnectTest, TheParentExchangesPlayersWithItsPartners)
{
    orvane_test::InstallLinkAssets();   // the magic the partners' blocks carry
    WlxPeersLinkParent(2);
    InitLocalLinkPlayer();
    CreateTask(Task_PlayerExchange, 5);
    bool requested = false;
    for (int f = 0; f < 200 && FuncIsActiveTask(Task_PlayerExchange); f++)
    {
        RunTasks();
        WlxPeersFrame();
        // The partners may not send until the parent asks for their blocks. The flag makes them
        // answer the first request only, since the request can be heard in more than one frame.
        if (!requested && (WlxPeerHeardRow(1, 0)[0] & 0xFF00) == WLXCMD_BLOCK_REQUEST)
        {
            requested = true;
            for (int n = 1; n <= 2; n++)
            {
                LinkPlayerBlock block{};
                memcpy(block.magic1, orvane_test::kLinkTestMagic, sizeof(block.magic1));
                memcpy(block.magic2, orvane_test::kLinkTestMagic, sizeof(block.magic2));
                block.linkPlayer.trainerId = (u32)(0x1000 * n);
                memcpy(block.linkPlayer.name, n == 1 ? kName1 : kName2, 8);
                // The player block is copied into a zeroed buffer of 200 bytes, because that is
                // the size the request asks for and the parent counts chunks by it. The block must
                // not grow beyond 200.
                u8 bytes[200] = {};
                memcpy(bytes, &block, sizeof(block));
                // The last argument is the player number, which depends on the slot the air gave
                // this partner and need not equal n.
                WlxPeerSendBlock(n, bytes, 200, gWlx.linkPlayerIdx[WlxChildSlot(n)]);
            }
        }
    }
    ASSERT_TRUE(requested);
    EXPECT_FALSE(FuncIsActiveTask(Task_PlayerExchange));
    EXPECT_TRUE(gReceivedRemoteLinkPlayers);
    EXPECT_FALSE(gWlx.playerExchangeActive);
    EXPECT_EQ(gWlx.playerCount, 3);
    for (int n = 1; n <= 2; n++)
    {
        SCOPED_TRACE(n);
        u8 player = gWlx.linkPlayerIdx[WlxChildSlot(n)];
        // The ids 0x1000 and 0x2000 tell the partners apart, so a block filed under the wrong
        // player is noticed.
        EXPECT_EQ(gLinkPlayers[player].trainerId, (u32)(0x1000 * n));
        EXPECT_EQ(memcmp(gLinkPlayers[player].name, n == 1 ? kName1 : kName2, 3), 0);
    }
    EXPECT_EQ(gMain.callback2, nullptr);
}

// --- The player list block ---

WlxSioInfo ListBlock(void)
{
    WlxSioInfo info{};
    memcpy(info.magic, kMagic, sizeof(kMagic));
    info.playerCount = 3;
    info.linkPlayerIdx[0] = 1;
    info.linkPlayerIdx[1] = 2;
    // All the player entries are filled although the count is 3, and the first test below expects
    // entry 4 to be copied as well.
    for (u8 i = 0; i < WLX_PLAYERS; i++)
    {
        info.linkPlayers[i].trainerId = 100u + i;
        memset(info.linkPlayers[i].name, 0x0B, 8);   // no end mark
    }
    return info;
}

TEST_F(WlxConnectTest, APlayerListBlockIsTakenWithItsNamesEnded)
{
    WlxSioInfo info = ListBlock();
    ASSERT_TRUE(ReceiveWlxLinkPlayers(reinterpret_cast<const u8 *>(&info)));
    EXPECT_EQ(gWlx.playerCount, 3);
    EXPECT_EQ(gWlx.linkPlayerIdx[1], 2);
    EXPECT_EQ(gLinkPlayers[4].trainerId, 104u);
    EXPECT_EQ(gLinkPlayers[0].name[7], EOS) << "the name ends inside its field";

    u8 buffer[BLOCK_BUFFER_SIZE] = {};
    memcpy(buffer, &info, sizeof(info));
    // Flipping one bit of the first byte spoils the magic, and the same flip further down restores
    // it, so the two calls see blocks that differ in that bit alone.
    buffer[0] ^= 1;
    // The value 7 is in neither list entry, so it shows whether the entry was left alone (7) or
    // written again (100).
    gLinkPlayers[0].trainerId = 7;
    ValidateAndReceiveCritterSioInfo(buffer);
    EXPECT_EQ(gLinkPlayers[0].trainerId, 7u) << "a block without the magic is not a list";
    buffer[0] ^= 1;
    ValidateAndReceiveCritterSioInfo(buffer);
    EXPECT_EQ(gLinkPlayers[0].trainerId, 100u);
    EXPECT_EQ(buffer[0], 0) << "the list is cleared once taken";
}

TEST_F(WlxConnectTest, HostilePlayerListsAreRefused)
{
    const struct
    {
        const char *name;
        // The lambdas capture nothing, so they convert to plain function pointers and can stand in
        // this table.
        void (*spoil)(WlxSioInfo &);
    } kCases[] = {
        {"list count 6", [](WlxSioInfo &i) { i.playerCount = 6; }},
        {"list count 0", [](WlxSioInfo &i) { i.playerCount = 0; }},
        {"bad magic", [](WlxSioInfo &i) { i.magic[3] = 'x'; }},
        {"index 9", [](WlxSioInfo &i) { i.linkPlayerIdx[2] = 9; }},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Child();
        gWlx.playerCount = 2;
        gWlx.childSlot = 1;
        gWlxLinkStatus->connSlotFlag = 0x02;
        WlxSioInfo info = ListBlock();
        c.spoil(info);
        memcpy(gBlockRecvBuffer[0], &info, sizeof(info));
        // The block is put in place as if its last chunk had just arrived: contents, receive state
        // and received flag all have to be set before the task will look at it.
        gWlx.recvBlock[0].receiving = RECV_STATE_FINISHED;
        gWlx.blockReceived[0] = TRUE;
        u8 task = CreateTask(Task_PlayerExchangeChat, 1);
        // The task starts directly in the step that takes the list, so one run reads it and a
        // single line on stderr is expected.
        gTasks[task].data[0] = 2;
        testing::internal::CaptureStderr();
        RunTasks();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(gReceivedRemoteLinkPlayers);
        EXPECT_EQ(gWlx.playerCount, 2) << "nothing of it is taken";
        EXPECT_EQ(gLinkPlayers[0].trainerId, 0u);
        // As with a bad drop, refusing the list only starts the error; an empty frame and WlxMain2
        // must follow before the callback is set.
        WlxPeerParentFrame({});
        WlxMain2();
        EXPECT_EQ(gMain.callback2, &CB2_LinkError);
        WlxAirRemove();
    }
}

// --- Shutdown ---

TEST_F(WlxConnectTest, ShutdownEndsTheSearchAndTheExchanges)
{
    const struct
    {
        const char *name;
        u8 questLog;
        bool ends;
    } kCases[] = {{"playing", QL_STATE_OFF, true}, {"quest log playback", QL_STATE_PLAYBACK, false}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        WlxAirReset();
        ResetLinkWlxBFLDLayer();
        InitializeWlxLinkManager_LinkLeader(3);
        // The table is indexed by group size less one, so a group of 3 uses entry 2.
        EXPECT_EQ(sWlxReqConfig.availSlot_flag, sAvailSlots[2]);
        ASSERT_TRUE(FuncIsActiveTask(Task_ParentSearchForChildren));
        CreateTask(Task_PlayerExchange, 5);
        CreateTask(Task_PlayerExchangeChat, 1);
        // Playback is switched on only around the shutdown call. During playback the shutdown must
        // leave the tasks and the role as they are; switching it off again keeps it out of the
        // cleanup below.
        gQuestLogState = c.questLog;
        LinkWlx_Shutdown();
        gQuestLogState = QL_STATE_OFF;
        EXPECT_EQ(FuncIsActiveTask(Task_ParentSearchForChildren), !c.ends);
        EXPECT_EQ(FuncIsActiveTask(Task_PlayerExchange), !c.ends);
        EXPECT_EQ(FuncIsActiveTask(Task_PlayerExchangeChat), !c.ends);
        EXPECT_EQ(gWlx.parentChild, c.ends ? WLX_ROLE_NONE : WLX_ROLE_PARENT);
        WlxAirRemove();
    }
}

}   // namespace
