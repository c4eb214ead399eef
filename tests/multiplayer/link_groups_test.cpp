// The wireless group screens: the leader gathering a group by capacity code,
// the member choosing and joining a leader, the shared list updates, the
// status screen's search and the gift exchange (sending to a friend,
// receiving from one and from the gift kiosk), with partner games played by
// beacons on the air.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "link/libwlx_wlx.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "multiplayer/link_groups.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_activity.h"
#include "multiplayer/union_room_lists.h"
#include "constants/field.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "heap_support.h"
#include "mystery_gift_world.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "union_room_world.h"
#include "wlx_air.h"

namespace {

using namespace union_room_world;
using orvane_test::WlxAirRemove;
using orvane_test::WlxAirReset;

constexpr Coords16 kStand = {12, 10};

// The keys last for one frame only: they are set before the tasks run and cleared at the end, so a
// press cannot leak into the next frame.
void Frame(u16 newKeys = 0)
{
    gMain.newKeys = newKeys;
    RunTasks();
    AnimateSprites();
    gMain.newKeys = 0;
}

// The fixture runs the real tasks and plays the radio itself: it writes the link manager's and
// link status fields that a partner would change and then steps frames. sLeader and sGroup give
// access to the running task's record.
class LinkGroups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallUnionRoomWorld();
        EnterUnionRoom(kStand, DIR_NORTH);
        // Entering the room may leave tasks running, so they are dropped here; the tests look
        // tasks up by function and count frames, and want to see the group tasks alone.
        ResetTasks();
        InitStandardTextBoxWindows();
        gSaveBlock2Ptr->optionsTextSpeed = 2;
        gSpecialVar_Result = 0;
        gReceivedRemoteLinkPlayers = 0;
        WlxAirReset();
        // The helpers take a null record to mean that no task is running, so pointers from an
        // earlier run must not survive.
        sLeader = nullptr;
        sGroup = nullptr;
    }
    void TearDown() override
    {
        orvane_test::WlxAirEndLink();
        gReceivedRemoteLinkPlayers = 0;
    }

    // --- The leader ---
    void StartLeader(u16 linkGroup)
    {
        // The script hands over the link group in this variable, so it must be set before the
        // call. A failed ASSERT in a helper leaves only the helper, and the test itself goes on.
        gSpecialVar_0x8004 = linkGroup;
        TryBecomeLinkLeader();
        ASSERT_NE(sLeader, nullptr);
        ASSERT_TRUE(LeaderUntil(LL_STATE_AWAIT_PLAYERS));
    }
    // Frames (pressing A to go through texts) until the leader's state.
    bool LeaderUntil(u8 state, int limit = 400, u16 keys = 0)
    {
        // The state is checked before each frame and once more after the last, so a limit of n
        // allows n full frames. The record can go away when the task ends, which is why it is
        // tested for null each time.
        for (int i = 0; i < limit; i++)
        {
            if (sLeader == nullptr)
                return false;
            if (sLeader->state == state)
                return true;
            Frame(keys);
        }
        return sLeader != nullptr && sLeader->state == state;
    }
    // Row 0 is the leader's own, and the members who joined follow from row 1.
    WlxPlayer *LeaderEntry(u32 i) { return &PcPtrAtT<WlxPlayer>(sLeader->playerList)[i]; }
    // A child on partner slot `slot` asks to join.
    void ChildAsks(u8 slot, u16 trainerId, const char *name)
    {
        // The link manager must be in the parent role for the candidate to be looked at. The name
        // flag is added with an OR, so children on other slots stay known.
        lman.parent_child = 1;
        gWlxLinkStatus->getNameFlag |= (u8)(1 << slot);
        Hear(slot, Player(sPlayerCurrActivity, trainerId, 0, name));
        gWlxLinkStatus->partner[slot].slot = slot;
    }
    // The leader answers the waiting candidate (yes or no); the answer is
    // delivered.
    void Answer(bool yes, u8 slot)
    {
        ASSERT_TRUE(LeaderUntil(LL_STATE_ACCEPT_NEW_MEMBER_PROMPT_HANDLE_INPUT));
        Frame();   // the yes/no menu opens
        if (!yes)
            Frame(DPAD_DOWN);
        // The menu opens on yes, so A alone accepts, and refusing needs one step down first.
        Frame(A_BUTTON);
        ASSERT_EQ(sLeader->state, LL_STATE_UPDATE_AFTER_JOIN_REQUEST);
        EXPECT_EQ(gWlx.partnerSendStatuses[slot], yes ? WLX_STATUS_JOIN_OK : WLX_STATUS_JOIN_REFUSED);
        // Clearing the send state stands for the answer having reached the child; the leader waits
        // for that before it goes on.
        gWlxSlotStatusNI[slot]->send.state = 0;
        Frame();
    }
    void Accept(u8 slot, u16 trainerId, const char *name)
    {
        ChildAsks(slot, trainerId, name);
        Answer(true, slot);
        // The slot is marked as connected only after the yes, as the link layer would do. The
        // leader's last check reads these bits, so a test can make a member vanish by clearing
        // them.
        lman.acceptSlot_flag |= (u8)(1 << slot);
    }

    // --- The member ---
    void StartMember(u16 linkGroup)
    {
        gSpecialVar_0x8004 = linkGroup;
        TryJoinLinkGroup();
        ASSERT_NE(sGroup, nullptr);
        ASSERT_TRUE(GroupUntil(LG_STATE_CHOOSE_LEADER_HANDLE_INPUT, 400, A_BUTTON));
    }
    bool GroupUntil(u8 state, int limit = 400, u16 keys = 0)
    {
        for (int i = 0; i < limit; i++)
        {
            if (sGroup == nullptr)
                return false;
            if (sGroup->state == state)
                return true;
            Frame(keys);
        }
        return sGroup != nullptr && sGroup->state == state;
    }
    // Frames until the member's task ended; whether it did.
    bool GroupEnds(int limit = 600)
    {
        // A is held on every frame to go through the closing texts, and the limit keeps a task
        // that never ends from hanging the test.
        for (int i = 0; i < limit && FuncIsActiveTask(Task_TryJoinLinkGroup); i++)
            Frame(A_BUTTON);
        return !FuncIsActiveTask(Task_TryJoinLinkGroup);
    }
    WlxPlayer *GroupEntry(u32 i) { return &PcPtrAtT<WlxPlayerList>(sGroup->playerList)->players[i]; }
    // A leader heard on slot 0 is chosen with A.
    void JoinLeader(u8 activity, u16 trainerId, const char *name)
    {
        // The child role lets the member list the leaders it hears. Five frames without keys give
        // the list time to show the leader before A chooses the first row.
        lman.parent_child = 0;
        Hear(0, Player(activity, trainerId, 0, name));
        gWlxLinkStatus->partner[0].slot = 0;
        for (int i = 0; i < 5; i++)
            Frame();
        ASSERT_EQ(WlxPlayerScheduledAnim(GroupEntry(0)), WLX_PLAYER_PRESENT);
        Frame(A_BUTTON);
        // The link layer's reconnection is played by the statuses the tests set.
        u8 reconnect = FindTaskIdByFunc(Task_WlxReconnectWithParent);
        ASSERT_NE(reconnect, TASK_NONE);
        // The real reconnection would write link statuses of its own, so its task is removed once
        // it is known to have started.
        DestroyTask(reconnect);
    }
};

// --- The leader ---

TEST_F(LinkGroups, TheCountWindowNamesNeededPlayersOrTheModeByCode)
{
    struct Case
    {
        u8 code;
        std::vector<std::string> texts;   // by player count 1-5, "" blank
    };
    // The low digit of a code is the largest group and the high digit, where there is one, the
    // smallest that may start: 0x25 is two to five players. A question mark stands for a count
    // beyond the code's size, which is not compared.
    const Case kCases[] = {
        {0x02, {"PlayersNeededOrMode0", "PlayersNeededOrMode1", "?", "?", "?"}},
        {0x04, {"PlayersNeededOrMode5", "PlayersNeededOrMode6", "PlayersNeededOrMode7", "PlayersNeededOrMode8", "?"}},
        {0x25,
         {"PlayersNeededOrMode10", "PlayersNeededOrMode11", "PlayersNeededOrMode12", "PlayersNeededOrMode13",
          "PlayersNeededOrMode14"}},
        {0x35,
         {"PlayersNeededOrMode15", "PlayersNeededOrMode16", "PlayersNeededOrMode17", "PlayersNeededOrMode18",
          "PlayersNeededOrMode19"}},
        {0x03, {"", "", "", "", ""}},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.code);
        for (u32 n = 1; n <= 5; n++)
        {
            const u8 *text = GetNumPlayersWaitingForText(c.code, n);
            if (c.texts[n - 1].empty())
            {
                EXPECT_EQ(text, nullptr);
                continue;
            }
            // Rows beyond a code's players are other rows' texts: only the
            // real ones are compared.
            if (c.texts[n - 1] != "?")
            {
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(Ascii(text), c.texts[n - 1]);
            }
        }
    }
    // Counts outside 1 to 5 have no text, so the lookup must give null for them and not read
    // beyond its table.
    EXPECT_EQ(GetNumPlayersWaitingForText(0x25, 0), nullptr);
    EXPECT_EQ(GetNumPlayersWaitingForText(0x25, 6), nullptr);
    // Capacities above five players read as five.
    EXPECT_EQ(BoundedGroupSize(0x2F), 0x25);
    // Both digits are held at five on their own: 0x2F keeps its minimum of 2, while 0x95 has only
    // its minimum lowered, to 0x55.
    EXPECT_EQ(BoundedGroupSize(0x95), 0x55);
    EXPECT_EQ(BoundedGroupSize(0x35), 0x35);
}

TEST_F(LinkGroups, TheLeaderStartsPerCapacityCode)
{
    struct Case
    {
        const char *name;
        u16 linkGroup;
        // Leaves out the leader, so a group of four needs three.
        int members;          // accepted before the start
        bool pressStart;      // START once they are in
        u8 stateAtFull;       // the state once the members are in
    };
    const Case kCases[] = {
        {"code 2: the OK text, then 120 frames", LINK_GROUP_SINGLE_BATTLE, 1, false, LL_STATE_ACCEPTED_FINAL_MEMBER},
        {"code 4: the members prompt", LINK_GROUP_MULTI_BATTLE, 3, false, LL_STATE_MEMBERS_OK_PROMPT},
        {"code 0x25: START with two", LINK_GROUP_JUMP, 1, true, LL_STATE_MEMBERS_OK_PROMPT},
        {"code 0x35: START with three", LINK_GROUP_VEZEV, 2, true, LL_STATE_MEMBERS_OK_PROMPT},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // SetUp and TearDown are called for each case because every case needs a fresh leader;
        // nothing of the previous group may remain in the player list or the slot bits.
        SetUp();
        StartLeader(c.linkGroup);
        const char *names[] = {"ANA", "BEN", "CAL", "DEE"};
        for (int m = 0; m < c.members; m++)
        {
            // Below the minimum START does nothing.
            if (c.pressStart)
            {
                // Tried before each member is accepted. For code 0x35 that means with one and with
                // two players in, both below the three it needs.
                Frame(START_BUTTON);
                EXPECT_NE(sLeader->state, LL_STATE_MEMBERS_OK_PROMPT);
                ASSERT_TRUE(LeaderUntil(LL_STATE_AWAIT_PLAYERS));
            }
            Accept((u8)m, (u16)(0x100 + m), names[m]);
            // Without START, the last member fills the group and the leader moves straight on, so
            // waiting for the open state would fail there.
            if (m + 1 < c.members || c.pressStart)
            {
                ASSERT_TRUE(LeaderUntil(LL_STATE_AWAIT_PLAYERS));
                // After member m is accepted there are m + 1 members and the leader, hence m + 2.
                EXPECT_EQ(sLeader->playerCount, m + 2);
            }
        }
        if (c.pressStart)
        {
            EXPECT_EQ(StringVar4(), "AwaitingLinkPressStart0");
            Frame(START_BUTTON);
        }
        ASSERT_EQ(sLeader->state, c.stateAtFull);
        if (c.stateAtFull == LL_STATE_ACCEPTED_FINAL_MEMBER)
        {
            EXPECT_EQ(StringVar4(), "OkSentTo0");
            ASSERT_TRUE(LeaderUntil(LL_STATE_WAIT_AND_CONFIRM_MEMBERS, 100, A_BUTTON));
            // After 120 frames the leader is still waiting, and the next frame moves it on, so the
            // delay is fixed from both sides.
            for (int f = 0; f < 120; f++)
                Frame();
            EXPECT_EQ(sLeader->state, LL_STATE_WAIT_AND_CONFIRM_MEMBERS);
            Frame();
            EXPECT_EQ(sLeader->state, LL_STATE_CONFIRMED_MEMBERS);
        }
        else
        {
            ASSERT_TRUE(LeaderUntil(LL_STATE_MEMBERS_OK_PROMPT_HANDLE_INPUT, 100, A_BUTTON));
            // The first frame opens the yes/no menu and the second answers yes.
            Frame();
            Frame(A_BUTTON);
            EXPECT_EQ(sLeader->state, LL_STATE_CONFIRMED_MEMBERS);
        }
        // The group is locked in once the link manager is ready and the
        // link players arrived.
        gWlx.state = WLXSTATE_LEADER_READY;
        ASSERT_TRUE(LeaderUntil(LL_STATE_TRY_START_ACTIVITY, 10));
        // The link players arrive only after the leader is ready. With them the leader's task ends
        // and hands over to the one that fades to the activity.
        gReceivedRemoteLinkPlayers = 1;
        Frame();
        EXPECT_FALSE(FuncIsActiveTask(Task_TryBecomeLinkLeader));
        EXPECT_TRUE(FuncIsActiveTask(Task_RunScriptAndFadeToActivity));
        // The beacon must now show the activity as started, so that others no longer see an open
        // group.
        EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
        TearDown();
    }
}

TEST_F(LinkGroups, ACandidateLeavingAbortsTheQuestion)
{
    StartLeader(LINK_GROUP_JUMP);
    ChildAsks(0, 0x222, "ANA");
    ASSERT_TRUE(LeaderUntil(LL_STATE_ACCEPT_NEW_MEMBER_PROMPT));
    EXPECT_EQ(StringVar4(), "AcceptNewMember1");   // a group activity
    ASSERT_TRUE(LeaderUntil(LL_STATE_ACCEPT_NEW_MEMBER_PROMPT_HANDLE_INPUT));
    Frame();
    // The candidate falls silent while the question is on the screen, before an answer is given,
    // so the leader has to withdraw the question by itself.
    Silence(0);
    Frame();
    EXPECT_EQ(sLeader->state, LL_STATE_WAIT_DISCONNECT_CHILD);
    ASSERT_TRUE(LeaderUntil(LL_STATE_AWAIT_PLAYERS, 20));
    EXPECT_EQ(sLeader->playerCount, 1);
}

TEST_F(LinkGroups, ARefusedCandidateIsDisconnectedAndForgotten)
{
    StartLeader(LINK_GROUP_SINGLE_BATTLE);
    ChildAsks(0, 0x333, "BEN");
    ASSERT_TRUE(LeaderUntil(LL_STATE_ACCEPT_NEW_MEMBER_PROMPT));
    EXPECT_EQ(StringVar4(), "AcceptNewMember0");   // a two-player activity
    Answer(false, 0);
    EXPECT_EQ(sLeader->state, LL_STATE_GET_AWAITING_PLAYERS_TEXT);
    EXPECT_EQ(sLeader->playerCount, 1);
    // The answer is cleared as well, so the refusal cannot be carried over to the next candidate.
    EXPECT_EQ(sLeader->joinRequestAnswer, 0);
}

TEST_F(LinkGroups, TheLeadersEndingsGiveTheirResults)
{
    // B alone: cancelled.
    StartLeader(LINK_GROUP_SINGLE_BATTLE);
    Frame(B_BUTTON);
    for (int i = 0; i < 10 && FuncIsActiveTask(Task_TryBecomeLinkLeader); i++)
        Frame();
    EXPECT_FALSE(FuncIsActiveTask(Task_TryBecomeLinkLeader));
    EXPECT_EQ(gSpecialVar_Result, LINK_GROUP_RESULT_CANCELLED);
    TearDown();

    // The group gone at the final check: the group broke up.
    SetUp();
    StartLeader(LINK_GROUP_MULTI_BATTLE);
    Accept(0, 0x100, "ANA");
    Accept(1, 0x101, "BEN");
    Accept(2, 0x102, "CAL");
    ASSERT_TRUE(LeaderUntil(LL_STATE_MEMBERS_OK_PROMPT_HANDLE_INPUT, 100, A_BUTTON));
    Frame();
    Frame(A_BUTTON);
    // The members drop out after the leader has said yes but before the group is confirmed, which
    // is the last moment at which a loss is still noticed here.
    lman.acceptSlot_flag = 0;
    ASSERT_TRUE(LeaderUntil(LL_STATE_MEMBER_DISCONNECTED, 10));
    for (int i = 0; i < 300 && FuncIsActiveTask(Task_TryBecomeLinkLeader); i++)
        Frame(A_BUTTON);
    EXPECT_FALSE(FuncIsActiveTask(Task_TryBecomeLinkLeader));
    // A group that broke up asks the script to try again, unlike the leader's own B, which ends
    // the attempt.
    EXPECT_EQ(gSpecialVar_Result, LINK_GROUP_RESULT_RETRY);
}

TEST_F(LinkGroups, AMemberLeavingIsPrunedFromTheList)
{
    StartLeader(LINK_GROUP_JUMP);
    Accept(0, 0x100, "ANA");
    Accept(1, 0x101, "BEN");
    ASSERT_TRUE(LeaderUntil(LL_STATE_AWAIT_PLAYERS));
    ASSERT_EQ(sLeader->playerCount, 3);
    // ANA on slot 0 goes silent. BEN moves up from row 2 to row 1 and row 2 becomes empty, so the
    // list has no gap in the middle.
    Silence(0);
    ASSERT_TRUE(LeaderUntil(LL_STATE_MEMBER_LEFT, 3));
    ASSERT_TRUE(LeaderUntil(LL_STATE_GET_AWAITING_PLAYERS_TEXT, 200, A_BUTTON));
    EXPECT_EQ(sLeader->playerCount, 2);
    EXPECT_EQ(WlxTrainerId16(&LeaderEntry(1)->wlx.data), 0x101);
    EXPECT_EQ(WlxPlayerScheduledAnim(LeaderEntry(2)), WLX_PLAYER_EMPTY);
}

// --- The member ---

TEST_F(LinkGroups, TheMembersLinkStatusDecidesItsEnding)
{
    struct Case
    {
        u8 status;
        const char *text;
        u16 result;
    };
    // Only the fatal status ends in failure; a refusal, a connection error and being dropped all
    // let the script offer another try, each with its own text.
    const Case kCases[] = {
        {WLX_STATUS_JOIN_REFUSED, "PlayerDisconnected6", LINK_GROUP_RESULT_RETRY},
        {WLX_STATUS_CONN_ERROR, "PlayerDisconnected2", LINK_GROUP_RESULT_RETRY},
        {WLX_STATUS_LEFT, "PlayerDisconnected9", LINK_GROUP_RESULT_RETRY},
        {WLX_STATUS_FATAL, "PlayerDisconnected1", LINK_GROUP_RESULT_FAILED},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.text);
        SetUp();
        StartMember(LINK_GROUP_SINGLE_BATTLE);
        JoinLeader(ACTIVITY_BATTLE_SINGLE, 0x4321, "LEO");
        ASSERT_EQ(sGroup->state, LG_STATE_ASK_JOIN_GROUP);
        EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
        ASSERT_TRUE(GroupUntil(LG_STATE_MAIN, 200, A_BUTTON));
        EXPECT_EQ(Ascii(gStringVar1), "LEO");
        // The leader's OK, then the wait for the others.
        WlxSetStatus(WLX_STATUS_JOIN_OK, 0);
        Frame();
        EXPECT_EQ(StringVar4(), "LeaderSentOk0");
        // The member's task changes the status itself: once the text about the leader's OK has
        // been read, JOIN_OK becomes JOIN_WAITING, and the next text follows from that.
        for (int i = 0; i < 100 && WlxGetStatus() == WLX_STATUS_JOIN_OK; i++)
            Frame(A_BUTTON);
        EXPECT_EQ(WlxGetStatus(), WLX_STATUS_JOIN_WAITING);
        EXPECT_EQ(StringVar4(), "AwaitingOtherMembers0");
        // The ending is set while the member waits for the others, so every case reaches it by the
        // same path.
        WlxSetStatus(c.status, 0);
        ASSERT_TRUE(GroupEnds());
        EXPECT_EQ(StringVar4(), c.text);
        EXPECT_EQ(gSpecialVar_Result, c.result);
        TearDown();
    }
}

TEST_F(LinkGroups, TheMemberWaitsTwoHundredFortyFramesBeforeTheOthersText)
{
    StartMember(LINK_GROUP_SINGLE_BATTLE);
    JoinLeader(ACTIVITY_BATTLE_SINGLE, 0x4321, "LEO");
    ASSERT_TRUE(GroupUntil(LG_STATE_MAIN, 200, A_BUTTON));
    WlxSetStatus(WLX_STATUS_JOIN_WAITING, 0);
    // One frame more than the wait. The status has not changed yet, because the text comes next;
    // it becomes JOIN_ACKED in the loop below, where A is pressed.
    for (int i = 0; i < 241; i++)
        Frame();
    EXPECT_EQ(WlxGetStatus(), WLX_STATUS_JOIN_WAITING);
    for (int i = 0; i < 100 && WlxGetStatus() == WLX_STATUS_JOIN_WAITING; i++)
        Frame(A_BUTTON);
    EXPECT_EQ(WlxGetStatus(), WLX_STATUS_JOIN_ACKED);
}

TEST_F(LinkGroups, AMemberQuitsOnceTheLeaderConfirms)
{
    StartMember(LINK_GROUP_SINGLE_BATTLE);
    JoinLeader(ACTIVITY_BATTLE_SINGLE, 0x4321, "LEO");
    ASSERT_TRUE(GroupUntil(LG_STATE_MAIN, 200, A_BUTTON));
    // B leads to the leaving question only with this status in place; it stands for the leader
    // having confirmed the member.
    WlxSetStatus(WLX_STATUS_OK, 0);
    Frame(B_BUTTON);
    ASSERT_TRUE(GroupUntil(LG_STATE_ASK_LEAVE_GROUP_HANDLE_INPUT, 200, A_BUTTON));
    Frame();
    Frame(A_BUTTON);
    EXPECT_EQ(sGroup->state, LG_STATE_WAIT_LEAVE_GROUP);
    // Saying yes does not close the link at once: a notice goes to the leader first, and the task
    // ends when the status reports that the member has left.
    EXPECT_EQ(gWlx.sendStatus, WLX_STATUS_LEAVE_NOTICE);
    WlxSetStatus(WLX_STATUS_LEFT, 0);
    ASSERT_TRUE(GroupEnds());
    EXPECT_EQ(StringVar4(), "PlayerDisconnected9");
    EXPECT_EQ(gSpecialVar_Result, LINK_GROUP_RESULT_RETRY);
}

TEST_F(LinkGroups, ATradeWithAnotherEditionTooEarlyIsRefused)
{
    struct Case
    {
        u8 version;
        bool warpFlag;
        bool national;
        u8 activity;
        u8 expected;
    };
    // Versions 4 and 5 pass at once. For version 2 the own save flag is looked at first, giving 1
    // if it is missing, and then the partner's national bit, giving 2 if that is missing. Only
    // trades are checked, so a battle gives 0 with neither.
    const Case kCases[] = {
        {4, false, false, ACTIVITY_TRADE, 0},         {5, false, false, ACTIVITY_TRADE, 0},
        {2, false, true, ACTIVITY_TRADE, 1},          {2, true, false, ACTIVITY_TRADE, 2},
        {2, true, true, ACTIVITY_TRADE, 0},           {2, false, false, ACTIVITY_BATTLE_SINGLE, 0},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "version " << (int)c.version << " flag " << c.warpFlag << " national "
                                        << c.national << " activity " << (int)c.activity);
        WlxPlayer leader{};
        leader.wlx = Player(c.activity, 0x55, 0, "TAM");
        // The old version bits are masked out before the new ones are added; an OR alone would mix
        // the two numbers.
        leader.wlx.data.compatibility = (leader.wlx.data.compatibility & ~(u32)WLX_COMPAT_VERSION_MASK) |
                                        ((u32)c.version << WLX_COMPAT_VERSION_SHIFT) |
                                        (c.national ? WLX_COMPAT_CAN_LINK_NATIONALLY : 0);
        gSaveBlock2Ptr->specialSaveWarpFlags = c.warpFlag ? 0x80 : 0;
        EXPECT_EQ(IsTryingToTradeAcrossVersionTooSoon(&leader, c.activity), c.expected);
    }
    // Chosen in the list: the text and result 8.
    gSaveBlock2Ptr->specialSaveWarpFlags = 0;
    StartMember(LINK_GROUP_TRADE);
    // Played by hand, since JoinLeader insists that a reconnection has started, while a refused
    // trade stops before that.
    lman.parent_child = 0;
    WlxPlayerData p = Player(ACTIVITY_TRADE, 0x55, 0, "TAM");
    p.data.compatibility = (p.data.compatibility & ~(u32)WLX_COMPAT_VERSION_MASK) | (2u << WLX_COMPAT_VERSION_SHIFT);
    Hear(0, p);
    for (int i = 0; i < 5; i++)
        Frame();
    Frame(A_BUTTON);
    EXPECT_EQ(sGroup->state, LG_STATE_TRADE_NOT_READY);
    EXPECT_EQ(StringVar4(), "TradeTooSoon0");
    ASSERT_TRUE(GroupEnds());
    EXPECT_EQ(gSpecialVar_Result, LINK_GROUP_RESULT_RETRY);
}

TEST_F(LinkGroups, BWhileChoosingCancels)
{
    StartMember(LINK_GROUP_SINGLE_BATTLE);
    Frame(B_BUTTON);
    ASSERT_TRUE(GroupEnds());
    EXPECT_EQ(gSpecialVar_Result, LINK_GROUP_RESULT_CANCELLED);
}

TEST_F(LinkGroups, ALeaderUnheardForThreeHundredFramesKeepsItsRow)
{
    // The list update is called directly, one call for one frame, so the frame counts can be
    // checked without running a task.
    WlxPlayer players[GROUP_LIST_PLAYERS];
    WlxIncomingPlayer incoming[WLX_INCOMING_PLAYERS];
    ClearWlxPlayerList(players, GROUP_LIST_PLAYERS);
    ClearIncomingPlayerList(incoming);
    incoming[0].wlx = Player(ACTIVITY_BATTLE_SINGLE, 0x77, 0, "OLA");
    incoming[0].active = 1;
    EXPECT_EQ(GetNewLeaderCandidate(players, incoming), PLIST_NEW_PLAYER);
    EXPECT_EQ(WlxPlayerScheduledAnim(&players[0]), WLX_PLAYER_PRESENT);
    // With nothing heard, the row's silence is counted up: after 299 calls the leader is still
    // shown as present, and call 300 marks it as leaving.
    ClearIncomingPlayerList(incoming);
    u8 result = PLIST_NONE;
    for (int f = 0; f < 299; f++)
        result = GetNewLeaderCandidate(players, incoming);
    EXPECT_EQ(WlxPlayerScheduledAnim(&players[0]), WLX_PLAYER_PRESENT);
    EXPECT_EQ(GetNewLeaderCandidate(players, incoming), PLIST_RECENT_UPDATE);
    EXPECT_EQ(WlxPlayerScheduledAnim(&players[0]), WLX_PLAYER_LEAVING);
    (void)result;
    // Never freed while unheard.
    for (int f = 0; f < 2000; f++)
        GetNewLeaderCandidate(players, incoming);
    EXPECT_EQ(WlxPlayerScheduledAnim(&players[0]), WLX_PLAYER_LEAVING);
    // Another leader takes the next row; the same one heard again is present.
    incoming[0].wlx = Player(ACTIVITY_BATTLE_SINGLE, 0x88, 0, "PIA");
    incoming[0].active = 1;
    EXPECT_EQ(GetNewLeaderCandidate(players, incoming), PLIST_NEW_PLAYER);
    // The second leader goes to row 1 although row 0 is silent, so a row keeps its player and the
    // chosen line in the list does not change its meaning.
    EXPECT_EQ(WlxTrainerId16(&players[1].wlx.data), 0x88);
    incoming[0].wlx = Player(ACTIVITY_BATTLE_SINGLE, 0x77, 0, "OLA");
    incoming[0].active = 1;
    // Hearing the first leader again is reported as a new player, but it returns to its old row,
    // which becomes present with a fresh countdown of 64.
    EXPECT_EQ(GetNewLeaderCandidate(players, incoming), PLIST_NEW_PLAYER);
    EXPECT_EQ(WlxPlayerScheduledAnim(&players[0]), WLX_PLAYER_PRESENT);
    EXPECT_EQ(players[0].newPlayerCountdown, 64);
}

// --- The status screen's search ---

TEST_F(LinkGroups, TheStatusScreensSearchListsPlayersUntilTold)
{
    u8 taskId = CreateTask_ListenToWireless();
    ASSERT_NE(taskId, TASK_NONE);
    // The list is reached through the task's data words and is null until the task has set it up,
    // so a reader has to check for null.
    EXPECT_EQ(PcGetWordsPtr(gTasks[taskId].data), nullptr);
    for (int f = 0; f < 3; f++)
        Frame();
    // Heard once the child search runs.
    lman.parent_child = 0;
    Hear(1, Player(ACTIVITY_TRADE, 0x99, 1, "UNA"));
    for (int f = 0; f < 3; f++)
        Frame();
    auto *list = static_cast<WlxPlayerList *>(PcGetWordsPtr(gTasks[taskId].data));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(WlxPlayerScheduledAnim(&list->players[0]), WLX_PLAYER_PRESENT);
    EXPECT_EQ(WlxTrainerId16(&list->players[0].wlx.data), 0x99);
    // The searching game offers no activity of its own; it only listens.
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), 0);
    EXPECT_TRUE(FuncIsActiveTask(Task_ListenForCompatiblePartners));
    // The screen ends the search by writing to this word. The task then stops the listener too, so
    // both must be gone a few frames later.
    gTasks[taskId].data[LISTEN_TASK_STOP_WORD] = 0xFF;
    for (int f = 0; f < 5; f++)
        Frame();
    EXPECT_FALSE(FuncIsActiveTask(Task_ListenToWireless));
    EXPECT_FALSE(FuncIsActiveTask(Task_ListenForCompatiblePartners));
}

// --- The gift exchange ---

class GiftLink : public LinkGroups
{
protected:
    void SetUp() override
    {
        LinkGroups::SetUp();
        // The gift screen's yes/no window templates.
        orvane_test::InstallMysteryGiftScreenData();
    }
    void TearDown() override
    {
        LinkGroups::TearDown();
        // A standby callback left by a gift test would still be pending in the next one.
        gWlx.callback = nullptr;
    }
    // Frames until the task's state (the record is the task's data).
    template <typename Record>
    static bool Until(TaskFunc func, u8 state, int limit = 200, u16 keys = 0)
    {
        // Unlike LeaderUntil, there is no check after the last frame, so a limit of n allows n - 1
        // useful frames: with 2 the state must be reached after one frame at the latest.
        for (int i = 0; i < limit; i++)
        {
            u8 id = FindTaskIdByFunc(func);
            if (id == TASK_NONE)
                return false;
            // The task's data words hold the record itself, so they are read through the record's
            // type; the caller must name the one that belongs to the function.
            if (reinterpret_cast<Record *>(gTasks[id].data)->state == state)
                return true;
            Frame(keys);
        }
        return false;
    }
    static bool Ends(TaskFunc func, int limit = 300, u16 keys = A_BUTTON)
    {
        for (int i = 0; i < limit && FuncIsActiveTask(func); i++)
        {
            Frame(keys);
            // No partner answers the barrier, so its callback is removed after each frame;
            // otherwise the task would wait on it until the limit.
            gWlx.callback = nullptr;   // the standby barrier passes at once
        }
        return !FuncIsActiveTask(func);
    }
    // The heard leader's reconnection is played by the statuses tests set.
    static void DropReconnect()
    {
        u8 reconnect = FindTaskIdByFunc(Task_WlxReconnectWithParent);
        ASSERT_NE(reconnect, TASK_NONE);
        DestroyTask(reconnect);
    }
};

TEST_F(GiftLink, SendingToAFriendAsksOnceThenEndsWithTheLinkOpen)
{
    // Taken before the task exists and compared at the end, so a buffer that was not given back
    // shows as a smaller free block.
    u32 before = orvane_test::LargestFreeBlock();
    CreateTask_SendMysteryGift(ACTIVITY_WONDER_CARD);
    EXPECT_EQ(gSpecialVar_Result, 0);
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 4));
    EXPECT_EQ(sPlayerCurrActivity, ACTIVITY_WONDER_CARD);
    EXPECT_EQ(WlxActivity(&gHostWlxGameData), ACTIVITY_WONDER_CARD);
    // Neither gift bit may be set, because those belong to a gift kiosk; a friend's gift is known
    // by the activity alone.
    EXPECT_EQ(gHostWlxGameData.compatibility & (WLX_COMPAT_HAS_CARD | WLX_COMPAT_HAS_NEWS), 0u);
    EXPECT_EQ(StringVar4(), "AwaitingCommunication0");
    ChildAsks(0, 0x100, "ANA");
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 7));
    EXPECT_EQ(StringVar4(), "AcceptNewMember2");   // the sharing form
    Frame();                                       // the question
    Frame();                                       // the yes/no
    Frame(A_BUTTON);
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 8, 2));
    EXPECT_EQ(gWlx.partnerSendStatuses[0], WLX_STATUS_JOIN_OK);
    // The answer counts as delivered, which lets the sender go on to the text about the OK.
    gWlxSlotStatusNI[0]->send.state = 0;
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 10, 5));
    EXPECT_EQ(StringVar4(), "OkSentTo0");
    EXPECT_EQ(Ascii(gStringVar1), "ANA");
    EXPECT_EQ(sLeader->playerCount, 2);
    // 120 frames after the OK the friend is checked once more.
    for (int f = 0; f < 120; f++)
        Frame();
    // After the 120 frames the sender is still in state 10, so the slot bit set next is in time
    // for the final check.
    EXPECT_EQ(sLeader->state, 10);
    lman.acceptSlot_flag = 1;
    gWlx.state = WLXSTATE_LEADER_READY;
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 15, 5));
    gReceivedRemoteLinkPlayers = 1;
    // No keys are needed here: the task ends by itself once the link players are in, and the link
    // stays open for the gift.
    ASSERT_TRUE(Ends(Task_SendMysteryGift, 10, 0));
    EXPECT_TRUE(WlxStartedActivity(&gHostWlxGameData));
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(sWirelessLinkMain, nullptr);
    EXPECT_FALSE(FuncIsActiveTask(Task_ListenForCompatiblePartners));
    EXPECT_EQ(orvane_test::LargestFreeBlock(), before);
    lman.acceptSlot_flag = 0;
}

TEST_F(GiftLink, TheSendersEndingsGiveTheirTexts)
{
    // B while nobody is linked: start over, result 5.
    CreateTask_SendMysteryGift(ACTIVITY_WONDER_NEWS);
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 4));
    Frame(B_BUTTON);
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 14, 5));
    ASSERT_TRUE(Ends(Task_SendMysteryGift));
    EXPECT_EQ(StringVar4(), "GiftPleaseStartOver0");
    EXPECT_EQ(gSpecialVar_Result, LINKUP_FAILED);
    TearDown();

    // The only friend gone before the final check: back to waiting.
    SetUp();
    CreateTask_SendMysteryGift(ACTIVITY_WONDER_CARD);
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 4));
    ChildAsks(0, 0x100, "ANA");
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 7));
    Frame();
    Frame();
    Frame(A_BUTTON);
    gWlxSlotStatusNI[0]->send.state = 0;
    // No key is pressed. The limit of 200 leaves room for the 120 frames that the OK text stays
    // up.
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 12, 200));
    lman.acceptSlot_flag = 0;
    Frame();
    // Losing the only friend does not end the task: it shows that the link was dropped and goes
    // back to waiting for another, where B would have ended it with a result.
    EXPECT_EQ(sLeader->state, 6);
    ASSERT_TRUE(Until<WirelessLink_Leader>(Task_SendMysteryGift, 2, 100, A_BUTTON));
    EXPECT_EQ(StringVar4(), "GiftFriendLinkDropped0");
    EXPECT_TRUE(FuncIsActiveTask(Task_SendMysteryGift));
}

TEST_F(GiftLink, ReceivingFromAFriendEndsByTheLinkStatus)
{
    struct Case
    {
        const char *what;
        u8 status;   // WLX_STATUS_OK: the friend links
        const char *text;
    };
    const Case kCases[] = {
        {"linked", WLX_STATUS_OK, "PlayerSentBackOk0"},
        {"refused", WLX_STATUS_JOIN_REFUSED, "PlayerRepliedNo0"},
        {"fatal", WLX_STATUS_FATAL, "GiftFriendLinkDropped0"},
        {"connection error", WLX_STATUS_CONN_ERROR, "GiftFriendLinkDropped0"},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        CreateTask_LinkMysteryGiftWithFriend(ACTIVITY_WONDER_NEWS);
        ASSERT_TRUE(Until<WirelessLink_Group>(Task_CardOrNewsWithFriend, 3));
        EXPECT_EQ(WlxActivity(&gHostWlxGameData), ACTIVITY_WONDER_NEWS);
        EXPECT_EQ(StringVar4(), "ChooseTrainer8");
        lman.parent_child = 0;
        // A card sender is not listed for news.
        Hear(1, Player(ACTIVITY_WONDER_CARD, 0x1111, 0, "CAL"));
        // CAL was heard first but sends a card, so LEO must be in row 0 and row 1 must be empty.
        Hear(0, Player(ACTIVITY_WONDER_NEWS, 0x4321, 0, "LEO"));
        for (int i = 0; i < 5; i++)
            Frame();
        EXPECT_EQ(WlxTrainerId16(&GroupEntry(0)->wlx.data), 0x4321);
        EXPECT_EQ(WlxPlayerScheduledAnim(GroupEntry(1)), WLX_PLAYER_EMPTY);
        Frame(A_BUTTON);
        DropReconnect();
        ASSERT_TRUE(Until<WirelessLink_Group>(Task_CardOrNewsWithFriend, 5, 3));
        EXPECT_EQ(StringVar4(), "AwaitingPlayersResponse0");
        EXPECT_EQ(Ascii(gStringVar1), "LEO");
        if (c.status == WLX_STATUS_OK)
        {
            WlxSetStatus(WLX_STATUS_JOIN_OK, 0);
            Frame();
            EXPECT_EQ(StringVar4(), c.text);
            // The task raises the status from JOIN_OK to OK itself, so with a friend there is no
            // wait for other members.
            EXPECT_EQ(WlxGetStatus(), WLX_STATUS_OK);
            gReceivedRemoteLinkPlayers = 1;
            ASSERT_TRUE(Ends(Task_CardOrNewsWithFriend, 10, 0));
            EXPECT_EQ(sPlayerCurrActivity, ACTIVITY_WONDER_NEWS);
            EXPECT_EQ(gSpecialVar_Result, 0);
        }
        else
        {
            WlxSetStatus(c.status, 0);
            ASSERT_TRUE(Ends(Task_CardOrNewsWithFriend));
            EXPECT_EQ(StringVar4(), c.text);
            // Refusal, loss and error all give the same result; only the text tells the player
            // what happened.
            EXPECT_EQ(gSpecialVar_Result, LINKUP_FAILED);
        }
        EXPECT_FALSE(FuncIsActiveTask(Task_ListenForCompatiblePartners));
        EXPECT_EQ(sWirelessLinkMain, nullptr);
        TearDown();
    }
    // B while choosing: start over.
    SetUp();
    CreateTask_LinkMysteryGiftWithFriend(ACTIVITY_WONDER_CARD);
    ASSERT_TRUE(Until<WirelessLink_Group>(Task_CardOrNewsWithFriend, 3));
    Frame(B_BUTTON);
    ASSERT_TRUE(Ends(Task_CardOrNewsWithFriend, 5, 0));
    EXPECT_EQ(StringVar4(), "GiftPleaseStartOver0");
    EXPECT_EQ(gSpecialVar_Result, LINKUP_FAILED);
}

TEST_F(GiftLink, TheKioskIsTakenOnlyAfter121FramesAndByTheGiftItOffers)
{
    struct Case
    {
        const char *what;
        u32 activity;   // the gift screen's choice
        u32 offers;     // the kiosk's compatibility bits
        bool links;
        const char *text;   // the none-shared text when it does not
    };
    // The kiosk has no activity to compare, so the choice is matched with its gift bits. In the
    // last two cases the bits name the other gift, and the text depends on what was asked for.
    const Case kCases[] = {
        {"a card from a card kiosk", ACTIVITY_WONDER_CARD, WLX_COMPAT_HAS_CARD, true, ""},
        {"news from a news kiosk", ACTIVITY_WONDER_NEWS, WLX_COMPAT_HAS_NEWS, true, ""},
        {"a card from a news kiosk", ACTIVITY_WONDER_CARD, WLX_COMPAT_HAS_NEWS, false, "NoGiftShared0"},
        {"news from a card kiosk", ACTIVITY_WONDER_NEWS, WLX_COMPAT_HAS_CARD, false, "NoGiftShared1"},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        CreateTask_LinkMysteryGiftOverWireless(c.activity);
        ASSERT_TRUE(Until<WirelessLink_Group>(Task_CardOrNewsOverWireless, 3));
        EXPECT_EQ(WlxActivity(&gHostWlxGameData), 0);
        EXPECT_EQ(StringVar4(), "SearchingForWirelessSystem0");
        EXPECT_TRUE(FuncIsActiveTask(Task_ListenForGiftKiosk));
        lman.parent_child = 0;
        // Another game's beacon is no kiosk.
        Hear(1, Player(ACTIVITY_WONDER_CARD, 0x1111, 0, "CAL"));
        WlxPlayerData kiosk = Player(0, 0x7777, 0, "KIOSK");
        kiosk.data.compatibility |= c.offers;
        Hear(0, kiosk);
        // The serial number is what makes this a kiosk. CAL's beacon has the right activity but
        // not this number, so it gets no row.
        gWlxLinkStatus->partner[0].serialNo = WLX_SERIAL_GIFT_DEVICE;
        int frames = 0;
        while (sGroup != nullptr && sGroup->state == 3 && frames < 300)
        {
            Frame();
            frames++;
        }
        // The kiosk is heard almost at once, but the search still runs for 121 frames; the few
        // above that allow for the time the list takes to show it.
        EXPECT_GE(frames, 121);
        EXPECT_LE(frames, 125);
        EXPECT_EQ(WlxPlayerScheduledAnim(GroupEntry(1)), WLX_PLAYER_EMPTY);
        if (c.links)
        {
            DropReconnect();
            ASSERT_EQ(sGroup->state, 4);
            EXPECT_EQ(sGroup->refreshTimer, 0);
            Frame();
            EXPECT_EQ(StringVar4(), "AwaitingWirelessSystem0");
            WlxSetStatus(WLX_STATUS_JOIN_OK, 0);
            Frame();
            EXPECT_EQ(StringVar4(), "WirelessLinkEstablished0");
            gReceivedRemoteLinkPlayers = 1;
            ASSERT_TRUE(Ends(Task_CardOrNewsOverWireless, 10, 0));
            EXPECT_EQ(gSpecialVar_Result, 0);
        }
        else
        {
            // Without a shared gift no connection may be started, so the task ends with a text and
            // never reconnects.
            EXPECT_FALSE(FuncIsActiveTask(Task_WlxReconnectWithParent));
            ASSERT_TRUE(Ends(Task_CardOrNewsOverWireless));
            EXPECT_EQ(StringVar4(), c.text);
            EXPECT_EQ(gSpecialVar_Result, LINKUP_FAILED);
        }
        EXPECT_FALSE(FuncIsActiveTask(Task_ListenForGiftKiosk));
        TearDown();
    }
}

TEST_F(GiftLink, BCancelsTheKioskSearchInTheFirst121FramesOfEvery256)
{
    struct Case
    {
        int frames;   // before B
        bool cancels;
    };
    // The counter repeats every 256 frames and B works while it is at most 120. After 376 frames
    // it stands at 376 - 256 = 120 and B still cancels; after 377 it is 121 and B does nothing.
    const Case kCases[] = {{0, true}, {120, true}, {121, false}, {255, false}, {256, true}, {376, true}, {377, false}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.frames);
        SetUp();
        CreateTask_LinkMysteryGiftOverWireless(ACTIVITY_WONDER_CARD);
        ASSERT_TRUE(Until<WirelessLink_Group>(Task_CardOrNewsOverWireless, 3));
        for (int f = 0; f < c.frames; f++)
            Frame();
        Frame(B_BUTTON);
        EXPECT_EQ(sGroup->state != 3, c.cancels);
        if (c.cancels)
        {
            ASSERT_TRUE(Ends(Task_CardOrNewsOverWireless));
            EXPECT_EQ(StringVar4(), "WirelessSearchCancelled0");
            EXPECT_EQ(gSpecialVar_Result, LINKUP_FAILED);
        }
        TearDown();
    }
}

TEST_F(GiftLink, TheGiftOfALinkGroupIsReadFromItsBit)
{
    struct Case
    {
        u8 linkGroup;
        u32 bits;
        bool has;
    };
    // Each group looks only at its own bit, and a group that is not about gifts has none even when
    // both bits are set.
    const Case kCases[] = {
        {LINK_GROUP_WONDER_CARD, WLX_COMPAT_HAS_CARD, true},
        {LINK_GROUP_WONDER_CARD, WLX_COMPAT_HAS_NEWS, false},
        {LINK_GROUP_WONDER_NEWS, WLX_COMPAT_HAS_NEWS, true},
        {LINK_GROUP_WONDER_NEWS, WLX_COMPAT_HAS_CARD, false},
        {LINK_GROUP_TRADE, WLX_COMPAT_HAS_CARD | WLX_COMPAT_HAS_NEWS, false},
    };
    for (const Case &c : kCases)
    {
        WlxGameData data{};
        data.compatibility = c.bits;
        EXPECT_EQ(HasWonderCardOrNewsByLinkGroup(&data, c.linkGroup), c.has) << (int)c.linkGroup << " " << c.bits;
    }
}

}   // namespace
