// The wireless link layer: start-up on this platform, the parent's broadcast
// and its checks of the children's packets, taking a child into a running
// link, the child's queues and packets, held keys, roles, the adapter probe,
// and refused frames of a hostile parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "link/wlx_link_manager.h"
#include "multiplayer/mystery_gift_menu.h"
#include "overworld/cable_club.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "emulated_memory.h"
#include "vnt/hardware.h"
#include "wlx_air.h"
#include "wlx_link_world.h"

using namespace orvane_test;

namespace {

// The messages the link manager passed to Record, in order, emptied before each test.
std::vector<u8> sMsgs;

void Record(u8 msg, u8 count)
{
    (void)count;
    sMsgs.push_back(msg);
}

// A child's packet: command word 0 with its sequence number, then six words.
void PutPacket(u8 *p, u16 command, u8 seq, u16 base)
{
    u16 w0 = (u16)(command | (seq << 5));
    p[0] = (u8)w0;
    p[1] = (u8)(w0 >> 8);
    for (int j = 1; j < WLX_PACKET_WORDS; j++)
    {
        u16 w = (u16)(base + j);
        p[j * 2] = (u8)w;
        p[j * 2 + 1] = (u8)(w >> 8);
    }
}

// Writes the first four words of one player's part of a parent frame, low byte first. The player's
// other words and the other players' parts keep what they held.
void PutFramePacket(u8 *frame, int player, u16 w0, u16 w1, u16 w2, u16 w3)
{
    u8 *p = &frame[player * WLX_PACKET_SIZE];
    const u16 w[4] = {w0, w1, w2, w3};
    for (int j = 0; j < 4; j++)
    {
        p[j * 2] = (u8)w[j];
        p[j * 2 + 1] = (u8)(w[j] >> 8);
    }
}

// The link layer lives in globals, so each test starts from the values set here. gSendCmd is not
// among them, which is why tests that leave a command in it clear it themselves.
class WirelessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sMsgs.clear();
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;
        gQuestLogState = QL_STATE_OFF;
        gLinkTransferringData = FALSE;
        memset(&lman, 0, sizeof(lman));
        // The adapter probe leaves errors ignored.
        ResetErrorState();
    }
    // This game as a child, on the air's station 0, not linked.
    void Child()
    {
        // The role and the slot are written after the resets, so the resets cannot undo them. Slot
        // 1 decides which id byte of a player ids command is this child's own.
        WlxAirReset();
        ResetLinkWlxBFLDLayer();
        memset(gLinkPartnersHeldKeys, 0, sizeof(gLinkPartnersHeldKeys));
        gWlx.parentChild = WLX_ROLE_CHILD;
        gWlxLinkStatus->parentChild = 0;
        gWlx.childSlot = 1;
    }
    // Hands a parent's frame to this child and runs its first step.
    void ChildFrame(const u8 *frame)
    {
        // Enqueue clears the frame it is given, so it gets a copy and the caller's frame stays as
        // built. Only the first step runs here; tests that need the second call WlxMain2
        // themselves.
        u8 copy[WLX_FRAME_SIZE];
        memcpy(copy, frame, sizeof(copy));
        WlxRecvQueue_Enqueue(&gWlx.recvQueue, copy);
        WlxMain1();
    }
    void TearDown() override
    {
        WlxAirRemove();
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = FALSE;
    }
};

// --- Start-up on this platform ---

void SerialStandIn(void)
{
}

// A second function, so that the two table entries have different addresses and a mix-up between
// them would show.
void TimerStandIn(void)
{
}

TEST_F(WirelessTest, WithoutAnAdapterInitLeavesNothingRunning)
{
    WlxAirRemove();
    // The registers and the interrupt table are given known values before InitWLX, so the checks
    // after it can tell restored values from untouched zeros only where they were set to something
    // else.
    ResetEmulatedMemory(kIoBlock | kIntrTableBlock);
    REG_IME = 1;
    gIntrTable[1] = SerialStandIn;
    gIntrTable[2] = TimerStandIn;
    InitWLX();
    EXPECT_EQ(gIntrTable[1], &SerialStandIn) << "the interrupt table is put back";
    EXPECT_EQ(gIntrTable[2], &TimerStandIn);
    EXPECT_EQ(REG_IME, 1);
    EXPECT_EQ(gWirelessCommType, 0);
    EXPECT_EQ(gWlx.parentChild, WLX_ROLE_NONE);

    // A manager started anyway finds no adapter and goes idle.
    InitializeParametersTag config = sWlxReqConfigTemplate;
    // The manager is given a copy of the start parameters, so the shared template stays as it is
    // for the next test.
    ASSERT_EQ(wlx_LMAN_initializeManager(Record, nullptr), 0u);
    wlx_LMAN_initializeWLX(&config);
    wlx_LMAN_manager_entity(0);
    EXPECT_EQ(sMsgs, std::vector<u8>{LMAN_MSG_NO_ADAPTER});
    EXPECT_EQ(lman.state, LMAN_STATE_IDLE);
    EXPECT_EQ(gWirelessCommType, 0);
}

// Pins the template's values, so a change to any of them has to be made here too. The names are
// compared by address: the parameters must point at the game's own buffers and not at copies.
TEST_F(WirelessTest, TheStartParametersAreTheGamesOwn)
{
    const InitializeParametersTag &t = sWlxReqConfigTemplate;
    EXPECT_EQ(t.maxMFrame, 4);
    EXPECT_EQ(t.MC_TimerCount, 32);
    EXPECT_EQ(t.availSlot_flag, 0);
    EXPECT_EQ(t.lboot_flag, 0);
    EXPECT_EQ(t.serialNo, 0x0002);
    EXPECT_EQ(t.gameName, reinterpret_cast<const u8 *>(&gHostWlxGameData));
    EXPECT_EQ(t.userName, gHostWlxUsername);
    EXPECT_EQ(t.fastSearchParent_flag, 1);
    EXPECT_EQ(t.linkRecovery_enable, 0);
    EXPECT_EQ(t.linkRecovery_period, 600);
    EXPECT_EQ(t.NI_failCounter_limit, 300);
}

// During quest log playback the probe answers FALSE and leaves the type at 0 even with an adapter
// on the air, so a replay does not depend on the hardware.
TEST_F(WirelessTest, TheProbeFindsTheAdapterOnlyWhenOneAnswers)
{
    const struct
    {
        const char *name;
        bool air;
        u8 questLog;
        u16 answer;
        u8 commType;
    } kCases[] = {
        {"no adapter", false, QL_STATE_OFF, FALSE, 0},
        {"the air", true, QL_STATE_OFF, TRUE, 1},
        {"quest log playback", true, QL_STATE_PLAYBACK, FALSE, 0},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        WlxAirReset();
        if (!c.air)
            WlxAirRemove();
        // The probe sets this to 1 when it succeeds, so it is cleared to keep one case from
        // passing on the result of the one before.
        gWirelessCommType = 0;
        gQuestLogState = c.questLog;
        EXPECT_EQ(IsWirelessAdapterConnected(), c.answer);
        EXPECT_EQ(gWirelessCommType, c.commType);
        gQuestLogState = QL_STATE_OFF;
    }
}

// --- Roles and queries ---

TEST_F(WirelessTest, IsMasterAnswersTheRoleByte)
{
    const struct
    {
        u8 role;
        u8 master;
        u8 multiplayerId;
    } kCases[] = {
        {WLX_ROLE_PARENT, 1, 0},
        {WLX_ROLE_CHILD, 0, 3},
        {WLX_ROLE_UNION_ROOM, 2, 3},
        {WLX_ROLE_NONE, 0xFF, 3},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.role);
        ResetLinkWlxBFLDLayer();
        gWlx.parentChild = c.role;
        gWlx.multiplayerId = 3;
        EXPECT_EQ(Wlx_IsMaster(), c.master);
        EXPECT_EQ(Wlx_GetMultiplayerId(), c.multiplayerId);
    }
}

// Both masks have one bit per child slot, and index 0 means no player, since player 0 is the
// parent. With -1 as the second mask the slots in the first are numbered from 1: 0x05 gives slots
// 0 and 2 the indices 1 and 2.
TEST_F(WirelessTest, LinkPlayerIndicesFollowTheSlots)
{
    const struct
    {
        const char *name;
        u8 before[4];
        s32 base;
        s32 add;
        u8 after[4];
    } kCases[] = {
        {"two slots from none", {0, 0, 0, 0}, 0x05, -1, {1, 0, 2, 0}},
        {"four slots", {0, 0, 0, 0}, 0x0F, -1, {1, 2, 3, 4}},
        {"a third child", {1, 2, 0, 0}, 0x03, 0x0B, {1, 2, 0, 3}},
        {"the free index in between", {1, 0, 3, 0}, 0x05, 0x07, {1, 2, 3, 0}},
        {"a dropped slot's index is free again", {1, 2, 3, 0}, 0x05, 0x0D, {1, 0, 3, 2}},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        memcpy(gWlx.linkPlayerIdx, c.before, 4);
        SetLinkPlayerIdsFromSlots(c.base, c.add);
        EXPECT_EQ(memcmp(gWlx.linkPlayerIdx, c.after, 4), 0)
            << (int)gWlx.linkPlayerIdx[0] << (int)gWlx.linkPlayerIdx[1] << (int)gWlx.linkPlayerIdx[2]
            << (int)gWlx.linkPlayerIdx[3];
    }
}

// --- Parent ---

TEST_F(WirelessTest, TheBroadcastHoldsEveryPlayersWordsLowByteFirst)
{
    WlxLinkParent(4, Record);
    ASSERT_EQ(gWlx.parentSlots, 0x0F);
    for (int n = 1; n <= 4; n++)
        PutPacket(gWlxLinkChildren[n].send, WLXCMD_PACKET, 0, (u16)(0x1100 * n));
    const u16 own[WLX_PACKET_WORDS] = {0x2F00, 0xA1B2, 0xC3D4, 0x0005, 0x0006, 0x0007, 0x0008};
    memcpy(gSendCmd, own, sizeof(own));
    WlxLinkFrame();
    EXPECT_FALSE(gWlx.parentMain2Failed);
    // The next frame overwrites gRecvCmds, so the collected words are kept for comparing with what
    // the children receive.
    u16 frame[WLX_PLAYERS][WLX_PACKET_WORDS];
    for (int i = 0; i < WLX_PLAYERS; i++)
        memcpy(frame[i], gRecvCmds[i], sizeof(frame[i]));
    EXPECT_EQ(memcmp(frame[0], own, sizeof(own)), 0) << "the parent's own command is player 0";
    for (int n = 1; n <= 4; n++)
    {
        SCOPED_TRACE(n);
        // Three numberings meet here: the child's station n, the slot the air gave it, and its
        // player index. The frame is ordered by player index, so the slot must be looked up first.
        u8 player = gWlx.linkPlayerIdx[WlxChildSlot(n)];
        ASSERT_GE(player, 1);
        EXPECT_EQ(frame[player][0], WLXCMD_PACKET) << "the sequence number is taken off";
        EXPECT_EQ(frame[player][3], 0x1100 * n + 3);
    }
    EXPECT_EQ(gSendCmd[0], 0);

    // The children go silent, so nothing new can be mistaken for the words of the first frame.
    for (int n = 1; n <= 4; n++)
        memset(gWlxLinkChildren[n].send, 0, WLX_PACKET_SIZE);
    WlxLinkFrame();
    for (int n = 1; n <= 4; n++)
    {
        SCOPED_TRACE(n);
        const u8 *got = gWlxLinkChildren[n].recv;
        for (int i = 0; i < WLX_PLAYERS; i++)
            for (int j = 0; j < WLX_PACKET_WORDS; j++)
            {
                ASSERT_EQ(got[i * 14 + j * 2], (u8)frame[i][j]) << i << " " << j;
                ASSERT_EQ(got[i * 14 + j * 2 + 1], (u8)(frame[i][j] >> 8)) << i << " " << j;
            }
    }
}

// The first packet is taken, and the same one is then received five more times. The first four
// repeats only raise the slot's error counter; the fifth reports the error and brings up the error
// screen.
TEST_F(WirelessTest, RepeatedSequenceNumbersAreDroppedAndTheFifthEndsTheLink)
{
    WlxLinkParent(4, Record);
    gWirelessCommType = 1;
    u8 slot = WlxChildSlot(1);
    u8 player = gWlx.linkPlayerIdx[slot];
    PutPacket(gWlxLinkChildren[1].send, WLXCMD_PACKET, 2, 0x40);
    WlxLinkFrame();
    ASSERT_EQ(gRecvCmds[player][1], 0x41);
    for (int k = 1; k <= 5; k++)
    {
        SCOPED_TRACE(k);
        WlxLinkFrame();   // the same packet again
        if (k < 5)
        {
            EXPECT_EQ(gRecvCmds[player][1], 0) << "a repeated packet is dropped";
            EXPECT_EQ(gWlx.numChildRecvErrors[slot], k);
            EXPECT_EQ(gMain.callback2, nullptr);
        }
    }
    EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_CHILD_SEQUENCE);
    // The status stays OK although the link has ended, so this error is visible only in errorInfo
    // and errorState.
    EXPECT_EQ(gWlx.status, WLX_STATUS_OK) << "the status is not changed";
    EXPECT_EQ(gWlx.errorState, WLX_ERROR_STATE_PROCESSED);
    EXPECT_EQ(gMain.callback2, &CB2_LinkError);
    EXPECT_EQ(gMain.savedCallback, &CB2_LinkError);
}

TEST_F(WirelessTest, ASequenceNumberIsTakenOnlyWhenItFollowsTheLastOne)
{
    WlxLinkParent(1, Record);
    u8 slot = WlxChildSlot(1);
    u8 player = gWlx.linkPlayerIdx[slot];
    // The next number is the last one plus 1, modulo 8, so 0 follows 7. A gap such as 3 then 5 is
    // refused just like a repeat, and the stored number stays at 3. 0xFF stands for no packet yet
    // and accepts any number.
    const struct
    {
        u8 last;
        u8 seq;
        bool taken;
    } kCases[] = {
        {0xFF, 5, true},   // the first packet after a (re)connect
        {3, 4, true},
        {7, 0, true},
        {3, 3, false},
        {3, 5, false},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.last << " then " << (int)c.seq);
        // The link is shared by the cases, so the last number and the error counter are set again
        // for each one.
        gWlx.childRecvIds[slot] = c.last;
        gWlx.numChildRecvErrors[slot] = 0;
        PutPacket(gWlxLinkChildren[1].send, WLXCMD_PACKET, c.seq, 0x70);
        WlxLinkFrame();
        EXPECT_EQ(gRecvCmds[player][1] == 0x71, c.taken);
        EXPECT_EQ(gWlx.childRecvIds[slot], c.taken ? c.seq : c.last);
        EXPECT_EQ(gWlx.numChildRecvErrors[slot], c.taken ? 0 : 1);
    }
}

// WlxMain2 runs here without a step of the air in between, so no frame end has arrived. It returns
// TRUE and remembers the failure, which makes the next frame a resend.
TEST_F(WirelessTest, AFrameWhoseEndNeverCameIsResentNextFrame)
{
    WlxLinkParent(2, Record);
    WlxMain1();
    EXPECT_TRUE(WlxMain2()) << "no frame-end callback: not acknowledged";
    EXPECT_TRUE(gWlx.parentMain2Failed);
    WlxAirStep();   // the late frame end gives the clock back
    WlxLinkFrame();
    EXPECT_EQ(WlxAirCount(0, 0x37), 1) << "the adapter was asked to resend";
    EXPECT_FALSE(gWlx.parentMain2Failed);
}

TEST_F(WirelessTest, AChildIsTakenIntoTheRunningLink)
{
    WlxLinkParent(3, Record);
    ASSERT_EQ(gWlx.parentSlots, 0x07);
    // The fourth child is linked by hand, because WlxLinkParent only sets up the three it was
    // asked for.
    WlxAirAddStation(4);
    ASSERT_TRUE(WlxAirLink(0, 4));
    u8 slot = WlxChildSlot(4);
    ASSERT_EQ(slot, 3);
    // The library's calls act on the station in use, so the child's buffers are set from station
    // 4. Station 0 must be chosen again before the game's own code runs.
    WlxAirUse(4);
    wlx_setRecvBuffer(WLX_TYPE_UNI, slot, gWlxLinkChildren[4].recv, WLX_FRAME_SIZE);
    wlx_UNI_setSendData(1 << slot, gWlxLinkChildren[4].send, WLX_PACKET_SIZE);
    WlxAirUse(0);
    // A number left from an earlier link on this slot. It has to be reset to 0xFF when the child
    // joins, or the packet numbered 6 sent further down would be dropped as a repeat.
    gWlx.childRecvIds[slot] = 6;
    lman.acceptSlot_flag |= 0x08;   // the manager accepted its name
    gWlx.nextChildBits = 0x08;
    WlxLinkFrame();
    EXPECT_EQ(gWlx.parentSlots, 0x0F);
    EXPECT_EQ(gWlx.nextChildBits, 0);
    EXPECT_EQ(gWlx.incomingChild, 0x08);
    // Slots 0 to 2 already hold the indices 1 to 3, so the new slot 3 gets 4.
    EXPECT_EQ(gWlx.linkPlayerIdx[3], 4);
    EXPECT_EQ(gWlx.parentSendSlot, sPlayerBitsToNewChildIdx[0x0F]);
    EXPECT_EQ(gWlx.childRecvIds[slot], 0xFF);
    EXPECT_TRUE(FuncIsActiveTask(Task_PlayerExchangeUpdate));
    // The frame only creates the exchange task. Its first step runs here and puts the join command
    // into gSendCmd.
    RunTasks();
    ASSERT_TRUE(FuncIsActiveTask(Task_PlayerExchangeUpdate));
    EXPECT_EQ(gSendCmd[0], WLXCMD_PLAYER_IDS_JOIN) << "everyone hears the new player ids first";
    EXPECT_EQ(gTasks[FindTaskIdByFunc(Task_PlayerExchangeUpdate)].data[0], 1);

    PutPacket(gWlxLinkChildren[4].send, WLXCMD_PACKET, 6, 0x90);
    WlxLinkFrame();
    EXPECT_EQ(gRecvCmds[4][1], 0x91) << "the new child's first packet is taken";
    WlxLinkFrame();
    // Offset 4 * 14 + 2 is the low byte of word 1 in player 4's part. It arrives one frame after
    // the parent took the packet.
    EXPECT_EQ(gWlxLinkChildren[4].recv[4 * 14 + 2], 0x91) << "and broadcast to everyone";
}

TEST_F(WirelessTest, DroppingTheLastAcceptedChildShutsTheLayerDown)
{
    WlxLinkParent(2, Record);
    gReceivedRemoteLinkPlayers = TRUE;
    u8 slot = WlxChildSlot(2);
    // Only child 2 counts as accepted by the manager, so dropping it leaves no accepted child. The
    // layer then stops even though child 1 still holds its slot.
    lman.acceptSlot_flag = (u8)(1 << slot);
    gWlx.disconnectSlots = (u8)(1 << slot);
    gWlx.disconnectMode = WLX_DISCONNECT_NORMAL;
    WlxMain1();
    EXPECT_EQ(gWlx.parentSlots, (u8)(1 << WlxChildSlot(1))) << "the dropped slot leaves the link";
    EXPECT_EQ(gWlx.disconnectSlots, 0);
    EXPECT_EQ(gWlxAir.stations[2].parent, -1);
    EXPECT_EQ(lman.acceptSlot_flag, 0);
    EXPECT_EQ(lman.state, LMAN_STATE_STOP_MODE);
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
}

// --- Child ---

TEST_F(WirelessTest, TheTwentyFirstUnreadFrameFillsTheQueueAndIsFatal)
{
    Child();
    u8 frame[WLX_FRAME_SIZE] = {};
    for (int i = 0; i < 21; i++)
    {
        // Written again in each turn, because Enqueue clears the frame it takes and a zero frame
        // would not be queued.
        PutFramePacket(frame, 0, 0x2F00, (u16)i, 0, 0);
        WlxRecvQueue_Enqueue(&gWlx.recvQueue, frame);
    }
    EXPECT_EQ(gWlx.recvQueue.count, 20);
    EXPECT_TRUE(gWlx.recvQueue.full);
    EXPECT_EQ(GetWlxRecvQueueLength(), 20);
    u8 out[WLX_FRAME_SIZE];
    // A full queue refuses to give frames, so it cannot drain by itself before WlxMain2 finds it
    // and reports the error.
    EXPECT_FALSE(WlxRecvQueue_Dequeue(&gWlx.recvQueue, out)) << "a full queue gives nothing";
    // The first call records the error as occurred, and the second one acts on it and shows the
    // error screen.
    WlxMain2();
    EXPECT_EQ(WlxGetStatus(), WLX_STATUS_FATAL);
    EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_QUEUE_FULL);
    EXPECT_TRUE(WlxHasErrored());
    EXPECT_EQ(gWlx.errorState, WLX_ERROR_STATE_OCCURRED);
    WlxMain2();
    EXPECT_EQ(gMain.callback2, &CB2_LinkError);
}

// A recorded error ends in the link error screen; on the gift screen it
// also marks the wireless type 2, whose A on that screen leads to the title.
TEST_F(WirelessTest, AnErrorOnTheGiftScreenMarksTheLinkErrorForTheTitleScreen)
{
    struct Case
    {
        const char *name;
        MainCallback screen;
        u8 commType;
    };
    const Case cases[] = {
        {"the gift screen", CB2_MysteryGiftCardscan, 2},
        {"another screen", CB2_LinkError, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Child();
        gWirelessCommType = 1;
        gMain.callback2 = c.screen;
        // The error is recorded directly, so a single WlxMain2 is enough to process it.
        WlxSetErrorParams(WLX_ERROR_QUEUE_FULL);
        WlxMain2();
        EXPECT_EQ(gWirelessCommType, c.commType);
        EXPECT_EQ(gMain.callback2, &CB2_LinkError);
        EXPECT_EQ(gWlx.errorState, WLX_ERROR_STATE_PROCESSED);
    }
}

TEST_F(WirelessTest, EmptyFramesAndPacketsAreNeverQueued)
{
    Child();
    // A frame is queued only if some player's word 0 is non-zero; either of its bytes will do.
    // Player 2's byte 5 is the high byte of word 2, so that frame counts as empty.
    const struct
    {
        const char *name;
        int player;
        int byte;
        bool queued;
    } kFrames[] = {
        {"all zero", -1, 0, false},
        {"only words after word 0", 2, 5, false},
        {"player 3's command", 3, 1, true},
        {"player 0's argument byte", 0, 0, true},
    };
    for (const auto &c : kFrames)
    {
        SCOPED_TRACE(c.name);
        WlxRecvQueue_Reset(&gWlx.recvQueue);
        u8 frame[WLX_FRAME_SIZE] = {};
        if (c.player >= 0)
            frame[c.player * 14 + c.byte] = 0x21;
        WlxRecvQueue_Enqueue(&gWlx.recvQueue, frame);
        EXPECT_EQ(gWlx.recvQueue.count, c.queued ? 1 : 0);
        if (c.queued)
        {
            EXPECT_EQ(frame[c.player * 14 + c.byte], 0) << "the caller's frame is cleared";
        }
    }
    // A packet to send is judged by all of its 14 bytes, unlike a frame, so a single bit in the
    // last byte gets it queued.
    const struct
    {
        const char *name;
        int byte;
        bool queued;
    } kPackets[] = {
        {"all zero", -1, false},
        {"the last byte", 13, true},
    };
    for (const auto &c : kPackets)
    {
        SCOPED_TRACE(c.name);
        WlxSendQueue_Reset(&gWlx.sendQueue);
        u8 packet[WLX_PACKET_SIZE] = {};
        if (c.byte >= 0)
            packet[c.byte] = 1;
        WlxSendQueue_Enqueue(&gWlx.sendQueue, packet);
        EXPECT_EQ(GetWlxSendQueueLength(), c.queued ? 1 : 0);
    }
}

TEST_F(WirelessTest, AChildsCommandsGoOutNumberedAndEmptyOnesNot)
{
    Child();
    // The empty command sits between two real ones to show that it uses up no sequence number: the
    // real ones go out as 0 and 1.
    const u16 commands[][2] = {{0x2F00, 1}, {0, 0}, {0x5F00, 2}};
    u8 expectedSeq = 0;
    for (const auto &c : commands)
    {
        gSendCmd[0] = c[0];
        gSendCmd[1] = c[1];
        // Stands for a parent frame waiting for an answer. Without it WlxMain1 leaves the command
        // in gSendCmd, as the end of this test shows.
        gWlx.childSendCount = 1;
        u8 before = gWlx.sendQueue.count;
        WlxMain1();
        EXPECT_EQ(gSendCmd[0], 0);
        if (c[0] == 0)
        {
            EXPECT_EQ(gWlx.sendQueue.count, before) << "an empty command is not queued";
            continue;
        }
        ASSERT_EQ(gWlx.sendQueue.count, before + 1);
        // Nothing is taken from the queue in this test, so the packet just added sits at the index
        // that was the count before.
        const u8 *p = gWlx.sendQueue.slots[before];
        EXPECT_EQ(p[0] >> 5, expectedSeq);
        EXPECT_EQ(p[1], c[0] >> 8);
        EXPECT_EQ(p[2], c[1]);
        expectedSeq++;
    }
    gSendCmd[0] = 0x2F00;
    WlxMain1();
    EXPECT_EQ(gSendCmd[0], 0x2F00) << "no frame of the parent to answer yet";
    gSendCmd[0] = 0;
}

TEST_F(WirelessTest, AfterARecoveryTheLastTwoPacketsAreSentAgain)
{
    Child();
    u8 packets[4][WLX_PACKET_SIZE];
    for (int i = 0; i < 4; i++)
    {
        PutPacket(packets[i], WLXCMD_PACKET, (u8)i, (u16)(0x10 * (i + 1)));
        // The queue gets a copy, so packets still holds the originals to compare with.
        u8 copy[WLX_PACKET_SIZE];
        memcpy(copy, packets[i], sizeof(copy));
        WlxSendQueue_Enqueue(&gWlx.sendQueue, copy);
    }
    // Packets 0 to 2 go out normally and packet 3 stays queued. After the recovery 1 and 2 are
    // sent again, and only then 3, so the order is kept.
    for (int i = 0; i < 3; i++)
    {
        UpdateBackupQueue();
        EXPECT_EQ(memcmp(gWlx.childSendBuffer, packets[i], WLX_PACKET_SIZE), 0) << i;
    }
    gWlx.linkRecovered = TRUE;
    UpdateBackupQueue();
    EXPECT_EQ(memcmp(gWlx.childSendBuffer, packets[1], WLX_PACKET_SIZE), 0) << "the older of the last two";
    // The flag has to last through both resends. Cleared after the first, packet 2 would not go
    // out again.
    EXPECT_TRUE(gWlx.linkRecovered);
    UpdateBackupQueue();
    EXPECT_EQ(memcmp(gWlx.childSendBuffer, packets[2], WLX_PACKET_SIZE), 0);
    EXPECT_FALSE(gWlx.linkRecovered);
    UpdateBackupQueue();
    EXPECT_EQ(memcmp(gWlx.childSendBuffer, packets[3], WLX_PACKET_SIZE), 0) << "then the queue goes on";
}

TEST_F(WirelessTest, PlayerIdsJoinEndsTheFramesHandlingOnceThePlayersAreKnown)
{
    const struct
    {
        bool remoteReceived;
        u16 heldKeys;
        u8 playerCount;
    } kCases[] = {
        {true, 0, 0},
        {false, 0x1234, 3},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.remoteReceived);
        Child();
        gReceivedRemoteLinkPlayers = c.remoteReceived;
        u8 frame[WLX_FRAME_SIZE] = {};
        // The ids word 0x0102 is stored low byte first, so slot 0 gets index 2 and slot 1 gets
        // index 1. This child has slot 1, so it becomes player 1.
        PutFramePacket(frame, 0, WLXCMD_PLAYER_IDS_JOIN, 3, 0x0102, 0);
        // Player 2's keys come later in the same frame. They stay 0 when the join ends the
        // handling, and arrive as 0x1234 when the players are not known yet.
        PutFramePacket(frame, 2, WLXCMD_HELD_KEYS, 0x1234, 0, 0);
        ChildFrame(frame);
        EXPECT_EQ(gLinkPartnersHeldKeys[2], c.heldKeys);
        EXPECT_EQ(Wlx_GetLinkPlayerCount(), c.playerCount);
        if (!c.remoteReceived)
        {
            EXPECT_EQ(gWlx.linkPlayerIdx[0], 2);
            EXPECT_EQ(gWlx.linkPlayerIdx[1], 1);
            EXPECT_EQ(Wlx_GetMultiplayerId(), 1) << "the index of this child's slot";
        }
    }
}

TEST_F(WirelessTest, APacketIsSentOnlyWhenNothingIsPendingAndNoErrorStands)
{
    const struct
    {
        u8 status;
        bool sent;
    } kCases[] = {
        {WLX_STATUS_OK, true},
        {WLX_STATUS_FATAL, false},
        {WLX_STATUS_CONN_ERROR, false},
        {WLX_STATUS_CHILD_SENT, true},
    };
    const u8 first[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const u8 second[12] = {0xEE};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE((int)c.status);
        ResetLinkWlxBFLDLayer();
        WlxSetStatus(c.status, 0);
        Wlx_SendPacket(first);
        // The first packet is still pending in gSendCmd, so this one must be refused and not
        // overwrite it.
        Wlx_SendPacket(second);
        if (!c.sent)
        {
            EXPECT_EQ(gSendCmd[0], 0);
            continue;
        }
        EXPECT_EQ(gSendCmd[0], WLXCMD_PACKET);
        // The 12 bytes fill words 1 to 6, low byte first: 1 and 2 give 0x0201, and 11 and 12 give
        // 0x0C0B.
        EXPECT_EQ(gSendCmd[1], 0x0201) << "the first packet stays";
        EXPECT_EQ(gSendCmd[6], 0x0C0B);
    }
    memset(gSendCmd, 0, sizeof(gSendCmd));
}

TEST_F(WirelessTest, HeldKeysCarryACounterInTheHighByte)
{
    ResetLinkWlxBFLDLayer();
    StartSendingKeysToWlx();
    EXPECT_TRUE(IsSendingKeysToWlx());
    EXPECT_FALSE(IsLinkWlxTaskFinished());
    gHeldKeyCodeToSend = 0x11;
    // Each call runs the sending callback once, as a frame would.
    CallWlxFunc();
    EXPECT_EQ(gSendCmd[0], 0) << "nothing before the remote players are known";
    gReceivedRemoteLinkPlayers = TRUE;
    CallWlxFunc();
    ASSERT_EQ(gSendCmd[0], WLXCMD_HELD_KEYS);
    u16 first = gSendCmd[1];
    EXPECT_EQ(first & 0xFF, 0x11);
    // Cleared so that a new write by the callback can be told from the command before it.
    gSendCmd[0] = 0;
    CallWlxFunc();
    EXPECT_EQ(gSendCmd[1] & 0xFF, 0x11);
    // The comparison is made in 8 bits, because the counter wraps from 0xFF to 0.
    EXPECT_EQ((u8)(gSendCmd[1] >> 8), (u8)((first >> 8) + 1));
    gSendCmd[0] = 0;
    gLinkTransferringData = 1;
    CallWlxFunc();
    EXPECT_EQ(gSendCmd[0], 0) << "not while a transfer is marked";
    ClearLinkWlxCallback();
    EXPECT_TRUE(IsLinkWlxTaskFinished());
    memset(gSendCmd, 0, sizeof(gSendCmd));
}

TEST_F(WirelessTest, AChildAnswersEachParentFrameOverTheAir)
{
    // A partner parent on station 1 running the bare library; this game its
    // child after the clock change.
    WlxAirReset();
    WlxAirAddStation(1);
    ASSERT_TRUE(WlxAirLink(1, 0));
    u8 slot = gWlxAir.stations[0].mySlot;
    u8 bit = (u8)(1 << slot);
    ResetLinkWlxBFLDLayer();
    ASSERT_EQ(wlx_LMAN_initializeManager(Record, MscCallback_Child), 0u);
    lman.childClockSlave_flag = 1;
    gWlx.parentChild = WLX_ROLE_CHILD;
    gWlx.childSlot = slot;
    // The library writes the received frame straight into childRecvQueue and sends from
    // childSendBuffer, so both are bound to this child's slot before the first frame.
    ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_UNI, slot, gWlx.childRecvQueue, WLX_FRAME_SIZE), 0);
    ASSERT_EQ(wlx_UNI_setSendData(bit, gWlx.childSendBuffer, WLX_PACKET_SIZE), 0);
    // Static, because the library goes on using these buffers after the calls that register them.
    static u8 sParentFrame[WLX_FRAME_SIZE];
    static u8 sParentRecv[WLX_PACKET_SIZE];
    WlxAirUse(1);
    ASSERT_EQ(wlx_setRecvBuffer(WLX_TYPE_UNI, slot, sParentRecv, WLX_PACKET_SIZE), 0);
    ASSERT_EQ(wlx_UNI_setSendData(bit, sParentFrame, WLX_FRAME_SIZE), 0);
    WlxAirUse(0);
    wlx_LMAN_REQ_sendData(TRUE);   // the first frame of the link

    // In each round the parent sends, this game's frame end takes the frame and answers, and the
    // parent reads the answer. WlxMain1 then handles the frame and queues the next command.
    for (u16 k = 1; k <= 3; k++)
    {
        SCOPED_TRACE(k);
        memset(sParentFrame, 0, sizeof(sParentFrame));
        PutFramePacket(sParentFrame, 0, WLXCMD_PACKET, k, 0, 0);
        WlxAirUse(1);
        wlx_UNI_readySendData(slot);
        wlx_REQ_sendData(FALSE);
        WlxAirUse(0);
        WlxAirStep();   // this game's frame end: it takes the frame and answers
        WlxAirUse(1);
        // Cleared so that an answer that never came cannot pass as the one from the round before.
        memset(sParentRecv, 0, sizeof(sParentRecv));
        wlx_REQ_recvData();
        WlxAirUse(0);
        // Answers lag one round behind, so the first has nothing to check. Round 2 brings the
        // command given in round 1, numbered 0 with the value 0x51; round 3 brings number 1 with
        // 0x52.
        if (k >= 2)
        {
            // The command this game gave in the frame before.
            EXPECT_EQ(sParentRecv[1], WLXCMD_PACKET >> 8);
            EXPECT_EQ(sParentRecv[0] >> 5, (k - 2) & 7) << "numbered in order";
            EXPECT_EQ(sParentRecv[2], 0x50 + k - 1);
        }
        gSendCmd[0] = WLXCMD_PACKET;
        gSendCmd[1] = (u16)(0x50 + k);
        WlxMain1();
        EXPECT_EQ(gRecvCmds[0][0], WLXCMD_PACKET);
        EXPECT_EQ(gRecvCmds[0][1], k);
        EXPECT_EQ(gSendCmd[0], 0) << "the command went to the send queue";
    }
    EXPECT_EQ(gWlx.recvQueue.count, 0);
    memset(gSendCmd, 0, sizeof(gSendCmd));
}

// --- A hostile parent ---

TEST_F(WirelessTest, PlayerIdsOutsideTheLinkAreRefusedAndEndTheLink)
{
    // Each case has a single wrong value. The ids word 0x0201 is valid and gives slots 0 and 1 the
    // indices 1 and 2, while 0x0701 gives slot 1 the index 7. In the last case the command is fine
    // but this child's own slot is out of range.
    const struct
    {
        const char *name;
        u16 count;
        u16 ids01;
        u8 childSlot;
    } kCases[] = {
        {"count 9", 9, 0x0201, 1},
        {"index 7", 3, 0x0701, 1},
        {"slot 5", 3, 0x0201, 5},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        Child();
        gWlx.childSlot = c.childSlot;
        u8 frame[WLX_FRAME_SIZE] = {};
        PutFramePacket(frame, 0, WLXCMD_PLAYER_IDS, c.count, c.ids01, 0);
        // Only this call is captured, since a refusal must write exactly one line.
        testing::internal::CaptureStderr();
        ChildFrame(frame);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(gWlx.playerCount, 0) << "nothing kept";
        EXPECT_EQ(gWlx.linkPlayerIdx[0] | gWlx.linkPlayerIdx[1], 0);
        EXPECT_EQ(gWlx.multiplayerId, 0);
        // The same frame drops the link in error mode; its second step shows
        // the error screen.
        EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_NONE);
        EXPECT_EQ(gWlx.errorState, WLX_ERROR_STATE_OCCURRED);
        EXPECT_EQ(WlxGetStatus(), WLX_STATUS_CONN_ERROR);
        EXPECT_EQ(gWlx.errorInfo, WLX_ERROR_CHILD_DROPPED);
        WlxMain2();
        EXPECT_EQ(gMain.callback2, &CB2_LinkError);
        // Cleared so that the next case cannot pass on the error screen set by this one.
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
    }
}

}   // namespace
