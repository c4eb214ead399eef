// Wireless blocks, barriers and drops with scripted partners on the air,
// and the player exchange and list block against hostile peers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/quest_log.h"
#include "system/main.h"
#include "wlx_air.h"
#include "wlx_peer.h"

using namespace orvane_test;

namespace {

// Tests drive the game's wireless layer frame by frame against partners that the helpers script.
// Much of the state under test is global, so each test depends on SetUp having cleared it; the
// table tests further down call SetUp again for their later cases.
class WlxBlocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gMain.callback2 = nullptr;
        gMain.savedCallback = nullptr;
        gReceivedRemoteLinkPlayers = FALSE;
        gQuestLogState = QL_STATE_OFF;
        memset(&lman, 0, sizeof(lman));
        // The hostile cases check that row 1 of this buffer is still all zero at the end, so bytes
        // left by an earlier case would fail them.
        memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        ResetErrorState();
        ResetTasks();
    }
    void TearDown() override
    {
        WlxAirRemove();
        gWirelessCommType = 0;
        gReceivedRemoteLinkPlayers = FALSE;
    }
    // This game as the child in slot 1 (player 1) of a scripted parent.
    void Child()
    {
        WlxBecomeLinkedChild();
    }
    // The parent relays what the child sent last frame (without its
    // sequence number) in the child's row.
    static std::array<WlxWords, WLX_PLAYERS> Relay(const WlxWords &sent)
    {
        // The rows not set here stay zero, so in a relayed frame the child hears nothing but its
        // own words, in row 1.
        std::array<WlxWords, WLX_PLAYERS> rows{};
        rows[1] = sent;
        // The mask clears bits 5 to 7 of the first word, which hold the sequence number, and keeps
        // the command byte and the low five bits with the chunk number. A low byte of 0x61 comes
        // back as 0x01.
        rows[1][0] = (u16)(sent[0] & ~0xE0);
        return rows;
    }
};

// Because 7 is odd, the first 256 bytes are all different (1, 8, 15 and so on), so a chunk stored
// at the wrong offset fails the memcmp. The first zero byte comes at index 73, since 73 * 7 + 1 is
// 512.
std::vector<u8> Pattern(u16 size)
{
    std::vector<u8> v(size);
    for (u16 i = 0; i < size; i++)
        v[i] = (u8)(i * 7 + 1);
    return v;
}

TEST_F(WlxBlocksTest, TheParentsBlockGoesOutInChunksAndIsItsOwnAtOnce)
{
    const struct
    {
        u16 size;
        // A chunk carries 12 bytes and the count is rounded up: 13 bytes need a second chunk for
        // one byte, and 256 bytes need 22, because 21 chunks hold 252.
        u16 chunks;
    } kCases[] = {{12, 1}, {13, 2}, {256, 22}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.size);
        WlxPeersLinkParent(2);
        std::vector<u8> data = Pattern(c.size);
        ASSERT_TRUE(Wlx_InitBlockSend(data.data(), c.size));
        // The first block has not gone out yet, so a second start is turned down, and the first
        // goes on undisturbed, as the counts below show.
        EXPECT_FALSE(Wlx_InitBlockSend(data.data(), c.size)) << "one block at a time";
        int headers = 0;
        int chunks = 0;
        int finishedAt = -1;
        // Four headers and at most 22 chunks take 26 frames, so 40 leave room for the largest
        // case.
        for (int f = 0; f < 40; f++)
        {
            WlxPeersFrame();
            WlxWords row = WlxPeerHeardRow(1, 0);
            // The command is in the high byte. The low byte varies from frame to frame, so it is
            // masked off before comparing.
            if ((row[0] & 0xFF00) == WLXCMD_BLOCK_HEADER)
            {
                headers++;
                EXPECT_EQ(row[1], c.chunks);
                EXPECT_EQ(row[2], 0x80);
            }
            if ((row[0] & 0xFF00) == WLXCMD_BLOCK_CHUNK)
                chunks++;
            // The test on finishedAt limits this to the first frame in which the parent's own row
            // is complete. That is the moment the status bit must already be set, without the wait
            // a partner's block has.
            if (finishedAt < 0 && gWlx.recvBlock[0].receiving == RECV_STATE_FINISHED)
            {
                finishedAt = f;
                EXPECT_EQ(Wlx_GetBlockReceivedStatus() & 1, 1) << "the parent's own block is reported at once";
            }
        }
        EXPECT_EQ(headers, 4) << "the first header and three more before the chunks";
        EXPECT_EQ(chunks, c.chunks);
        EXPECT_TRUE(IsLinkWlxTaskFinished());
        EXPECT_EQ(memcmp(gBlockRecvBuffer[0], data.data(), c.size), 0);
    }
    // 24 chunks hold 288 bytes, so 289 is the smallest size that needs a 25th chunk and must be
    // refused before anything is sent.
    WlxPeersLinkParent(1);
    std::vector<u8> big = Pattern(289);
    EXPECT_FALSE(Wlx_InitBlockSend(big.data(), 289)) << "no player could take 25 chunks";
}

TEST_F(WlxBlocksTest, APeersBlockIsReportedThreeFramesAfterItsLastChunk)
{
    WlxPeersLinkParent(2);
    // Received blocks are filed by player number, not by partner or slot number. The slot comes
    // from the air and linkPlayerIdx turns it into the player, so neither is assumed here.
    u8 player = gWlx.linkPlayerIdx[WlxChildSlot(2)];
    std::vector<u8> data = Pattern(30);
    WlxPeerSendBlock(2, data.data(), 30, player);
    WlxPeersRun();
    ASSERT_EQ(gWlx.recvBlock[player].receiving, RECV_STATE_FINISHED);
    EXPECT_EQ(memcmp(gBlockRecvBuffer[player], data.data(), 30), 0);
    int frames = 0;
    // The status is read before each frame, so the count covers just the frames that ran while the
    // bit was still clear. The limit of 10 ends the loop if the bit never comes.
    while (!((Wlx_GetBlockReceivedStatus() >> player) & 1) && frames < 10)
    {
        WlxPeersFrame();
        frames++;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(AreAllPlayersFinishedReceiving()) << "player 0 and the other child sent nothing";
    // This player's block was the only one reported, so clearing its flag is enough to make
    // everyone ready again.
    Wlx_ResetBlockReceivedFlag(player);
    EXPECT_TRUE(AreAllPlayersReadyToReceive());
}

TEST_F(WlxBlocksTest, ABlockRequestIsAnsweredWithItsSize)
{
    WlxPeersLinkParent(1);
    WlxPeerSend(1, WLXCMD_BLOCK_REQUEST, 0);
    WlxPeersFrame();
    // The answer is read straight from gSendCmd after one frame, before the partner's side
    // matters. For 200 bytes, 16 chunks hold 192 and the last 8 bytes need a 17th.
    EXPECT_EQ(gSendCmd[0], WLXCMD_BLOCK_HEADER);
    EXPECT_EQ(gSendCmd[1], 17) << "200 bytes in 17 chunks";
    EXPECT_FALSE(IsLinkWlxTaskFinished());
}

TEST_F(WlxBlocksTest, AChildResendsTheChunkTheParentDidNotRelay)
{
    Child();
    std::vector<u8> data = Pattern(24);
    ASSERT_TRUE(Wlx_InitBlockSend(data.data(), 24));
    // Each frame the child gets what the parent relays of its previous frame, so the first frame
    // starts from empty rows. 24 bytes make two chunks, numbers 0 and 1.
    std::array<WlxWords, WLX_PLAYERS> rows{};
    std::vector<WlxWords> sent;
    for (int f = 0; f < 12 && !IsLinkWlxTaskFinished(); f++)
    {
        WlxWords out = WlxPeerParentFrame(rows);
        sent.push_back(out);
        rows = Relay(out);
        // Chunk 0 is lost on its first way to the parent.
        if ((out[0] & 0xFF1F) == WLXCMD_BLOCK_CHUNK && std::count_if(sent.begin(), sent.end(), [](const WlxWords &w) {
                return (w[0] & 0xFF1F) == WLXCMD_BLOCK_CHUNK;
            }) == 1)
            rows[1] = WlxWords{};
    }
    int chunk0 = 0;
    for (const WlxWords &w : sent)
        if ((w[0] & 0xFF1F) == WLXCMD_BLOCK_CHUNK)
            chunk0++;
    EXPECT_EQ(chunk0, 2) << "chunk 0 went out again";
    // Bit n of failedFlags stands for chunk n, so the value 1 says that chunk 0 alone was missed
    // and chunk 1 was not.
    EXPECT_EQ(gWlx.sendBlock.failedFlags, 1u);
    EXPECT_TRUE(IsLinkWlxTaskFinished()) << "the child ends once every chunk came back";
}

TEST_F(WlxBlocksTest, StandbyAnswersOfAnOlderPassAreIgnored)
{
    WlxPeersLinkParent(2);
    // The pass number is set before the barrier starts. An answer carries its pass in the second
    // word and counts only if it equals this one, so a late answer from pass 2 cannot open the
    // barrier of pass 3.
    gWlx.resendExitStandbyCount = 3;
    Wlx_SetLinkStandbyCallback();
    WlxPeerSend(1, WLXCMD_READY_EXIT_STANDBY, 2);
    WlxPeerSend(2, WLXCMD_READY_EXIT_STANDBY, 2);
    WlxPeersRun(4);
    EXPECT_FALSE(IsLinkWlxTaskFinished()) << "answers of pass 2 do not count in pass 3";
    WlxPeerSend(1, WLXCMD_READY_EXIT_STANDBY, 3);
    WlxPeerSend(2, WLXCMD_READY_EXIT_STANDBY, 3);
    WlxPeersRun(4);
    EXPECT_TRUE(IsLinkWlxTaskFinished());
    // Finishing the barrier moves the count on, so answers to pass 3 are stale for the next one.
    EXPECT_EQ(gWlx.resendExitStandbyCount, 4);
    bool leaderAnswered = false;
    // The frame in which the leader answers is not fixed, so everything partner 1 has heard is
    // searched.
    for (size_t b = 0; b < gWlxPeers[1].heard.size(); b++)
        if ((WlxPeerHeardRow(1, 0, (int)b)[0] & 0xFF00) == WLXCMD_READY_EXIT_STANDBY)
            leaderAnswered = true;
    EXPECT_TRUE(leaderAnswered);
}

TEST_F(WlxBlocksTest, TheCloseBarrierWithNoPlayersProceedsAtOnce)
{
    const struct
    {
        const char *name;
        u8 role;
    } kCases[] = {{"parent", WLX_ROLE_PARENT}, {"child", WLX_ROLE_CHILD}};
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        ResetTasks();
        ResetLinkWlxBFLDLayer();
        gWlx.parentChild = c.role;
        // With a count of zero there is nobody to wait for, so one RunTasks must be enough to
        // finish the waiting task.
        gWlx.playerCount = 0;
        // The close must leave just bit 0 of this value: the upper half 0x1234 and bit 5 (0x20)
        // are cleared, giving 0x0001.
        gBattleTypeFlags = 0x12340021;
        Wlx_SetCloseLinkCallback();
        Wlx_SetCloseLinkCallback();
        RunTasks();
        EXPECT_FALSE(FuncIsActiveTask(Task_TryReadyCloseLink));
        EXPECT_TRUE(gWlx.stopNewConnections);
        // The close takes two calls: the first puts the close command in gSendCmd, the second acts
        // on it. From there the parent goes on through its disconnect callback, while the child is
        // already in the disconnecting state.
        CallWlxFunc();
        EXPECT_EQ(gSendCmd[0], WLXCMD_READY_CLOSE);
        CallWlxFunc();
        EXPECT_EQ(gBattleTypeFlags, 0x0001u);
        if (c.role == WLX_ROLE_PARENT)
        {
            EXPECT_EQ(gWlx.callback, &TryDisconnectWlx);
        }
        else
        {
            EXPECT_EQ(gWlx.errorState, WLX_ERROR_STATE_DISCONNECTING);
            EXPECT_EQ(gWlx.disconnectMode, WLX_DISCONNECT_NORMAL);
        }
    }
}

TEST_F(WlxBlocksTest, AMemberIsDroppedThroughTheRelay)
{
    WlxPeersLinkParent(3);
    u8 slot = WlxChildSlot(2);
    u8 player = gWlx.linkPlayerIdx[slot];
    Wlx_DisconnectPlayerById(player);
    // Player 0 is the parent itself. This request must add nothing to the drop, which is why the
    // mask below holds the one member's slot and no other.
    Wlx_DisconnectPlayerById(0);
    RunTasks();
    ASSERT_EQ(gSendCmd[0], WLXCMD_DROP_SLOTS);
    EXPECT_EQ(gSendCmd[1], 1 << slot);
    EXPECT_EQ(gSendCmd[2], WLX_DISCONNECT_NORMAL);
    // The command carries the number of players left: the parent and three children make 4, less
    // one is 3. The local count has changed by then too, while the slot itself is released only
    // after the frames below.
    EXPECT_EQ(gSendCmd[3], 3);
    EXPECT_EQ(gWlx.playerCount, 3);
    for (int f = 0; f < 4; f++)
        WlxPeersFrame();
    EXPECT_EQ(gWlx.parentSlots & (1 << slot), 0);
    EXPECT_EQ(gWlx.linkPlayerIdx[slot], 0);
    EXPECT_EQ(gMain.callback2, nullptr) << "a normal drop is no error";
    bool relayed = false;
    for (size_t b = 0; b < gWlxPeers[1].heard.size(); b++)
        if ((WlxPeerHeardRow(1, 0, (int)b)[0] & 0xFF00) == WLXCMD_DROP_SLOTS_RELAY)
            relayed = true;
    EXPECT_TRUE(relayed);
}

TEST_F(WlxBlocksTest, AChildTakesADropOfItsOwnSlot)
{
    Child();
    gReceivedRemoteLinkPlayers = TRUE;
    gWlx.playerCount = 3;
    gWlx.linkPlayerIdx[1] = 1;
    std::array<WlxWords, WLX_PLAYERS> rows{};
    // The mask 0x12 names slots 1 and 4, so this child's own slot is among them. The last word is
    // the new player count, which replaces the 3 set above.
    rows[0] = WlxWords{WLXCMD_DROP_SLOTS, 0x12, WLX_DISCONNECT_NORMAL, 2};
    WlxPeerParentFrame(rows);
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
    EXPECT_EQ(gWlx.playerCount, 2);
    EXPECT_EQ(gWlx.linkPlayerIdx[1], 0);
}

// --- Hostile peers ---

struct HostileCase
{
    const char *name;
    std::vector<WlxWords> packets;
};

TEST_F(WlxBlocksTest, HostilePeerCommandsEndTheLink)
{
    const HostileCase kCases[] = {
        {"count 30", {{WLXCMD_BLOCK_HEADER, 30, 0x81}}},
        {"chunk 40", {{WLXCMD_BLOCK_HEADER, 2, 0x81}, {WLXCMD_BLOCK_CHUNK + 40, 1, 2, 3, 4, 5, 6}}},
        {"request 9", {{WLXCMD_BLOCK_REQUEST, 9}}},
        {"a member drops players", {{WLXCMD_DROP_SLOTS, 1, WLX_DISCONNECT_NORMAL, 2}}},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The test framework runs SetUp once per test, not per case, so it is called by hand to
        // clear the error and callback of the case before.
        SetUp();
        WlxPeersLinkParent(2);
        u8 before = gWlx.parentSlots;
        for (const WlxWords &w : c.packets)
            WlxPeerSend(1, w[0], w[1], w[2], w[3], w[4], w[5], w[6]);
        testing::internal::CaptureStderr();
        WlxPeersRun(3);
        std::string err = testing::internal::GetCapturedStderr();
        // One line is expected over three frames, so a bad command must be reported once and not
        // again in every frame.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(gMain.callback2, &CB2_LinkError);
        EXPECT_EQ(gWlx.recvBlock[1].receivedFlags, 0u) << "nothing of it is stored";
        EXPECT_TRUE(IsLinkWlxTaskFinished()) << "no block send started";
        EXPECT_NE(gWlx.parentSlots, before) << "the link is taken down";
        // An ASSERT stops at the first wrong byte instead of reporting the whole buffer. It also
        // leaves the test before the removal below, which TearDown then does.
        for (u32 i = 0; i < BLOCK_BUFFER_SIZE; i++)
            ASSERT_EQ(gBlockRecvBuffer[1][i], 0);
        WlxAirRemove();
    }
}

TEST_F(WlxBlocksTest, AParentsBadDropEndsTheLink)
{
    const struct
    {
        const char *name;
        WlxWords drop;
    } kCases[] = {
        {"drop count 7", {WLXCMD_DROP_SLOTS, 0x01, WLX_DISCONNECT_NORMAL, 7}},
        {"drop mode 3", {WLXCMD_DROP_SLOTS, 0x01, 3, 1}},
        {"relay count 6", {WLXCMD_DROP_SLOTS_RELAY, 0x01, WLX_DISCONNECT_ERROR, 6}},
    };
    for (const auto &c : kCases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Child();
        gReceivedRemoteLinkPlayers = TRUE;
        gWlx.playerCount = 3;
        gWlx.linkPlayerIdx[0] = 2;
        gWlxLinkStatus->connSlotFlag = 0x02;
        std::array<WlxWords, WLX_PLAYERS> rows{};
        rows[0] = c.drop;
        testing::internal::CaptureStderr();
        WlxPeerParentFrame(rows);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(gWlx.playerCount, 3) << "nothing of it is taken";
        EXPECT_EQ(gWlx.linkPlayerIdx[0], 2);
        // The drop is refused in the frame that carries it, but the error callback is checked only
        // after one more, empty, frame and a pass of WlxMain2.
        WlxPeerParentFrame({});
        WlxMain2();
        EXPECT_EQ(gMain.callback2, &CB2_LinkError);
        WlxAirRemove();
    }
}

}   // namespace

namespace {

// What a partner heard of the parent's block, replayed to this game as a
// child, gives the child the same block in the parent's row.
TEST_F(WlxBlocksTest, AChildReceivesTheBlockItsParentBroadcast)
{
    WlxPeersLinkParent(1);
    std::vector<u8> data = Pattern(100);
    ASSERT_TRUE(Wlx_InitBlockSend(data.data(), 100));
    // 100 bytes make 9 chunks, which with four headers need 13 frames, so 20 let the partner hear
    // the whole block.
    for (int f = 0; f < 20; f++)
        WlxPeersFrame();
    // The trace is taken into a local vector before the air is removed, because the second half of
    // the test runs on a new link with this game in the other role.
    std::vector<WlxFrame> trace = WlxPeerTrace(1);
    ASSERT_FALSE(trace.empty());
    WlxAirRemove();

    Child();
    // As parent the game filled row 0 with these same bytes, so without this the final memcmp
    // would pass even if the child received nothing.
    memset(gBlockRecvBuffer, 0, sizeof(gBlockRecvBuffer));
    WlxPeerReplay(trace);
    EXPECT_EQ(gWlx.recvBlock[0].receiving, RECV_STATE_FINISHED);
    EXPECT_EQ(Wlx_GetBlockReceivedStatus() & 1, 1) << "a child reports a block at once";
    EXPECT_EQ(memcmp(gBlockRecvBuffer[0], data.data(), 100), 0);
}

}   // namespace
