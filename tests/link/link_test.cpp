// The cable link layer over the relay: connection, command frames, blocks,
// the player exchange, barriers, errors and hostile partners; and the serial
// path driven on its registers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "constants/characters.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/link_test_screen.h"
#include "link/wireless.h"
#include "link_peer.h"
#include "gfx/palette.h"
#include "pc_flash.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "script/quest_log.h"
#include "system/decompress.h"
#include "system/main.h"
#include "system/random.h"
#include "system/save.h"
#include "system/save_blocks.h"
#include "temp_dir.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

namespace {

using orvane_test::LinkCmd;
using orvane_test::LinkPeer;

// Counts matches of the needle rather than lines. The search resumes one character past the last
// hit, so overlapping matches count too; callers pass a text that stands once in a log line, which
// makes the result a line count.
int CountLines(const std::string &text, const char *needle)
{
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        n++;
    return n;
}

// Index of the first frame at or after `from` whose command is `code`.
size_t FindCmd(const std::vector<LinkCmd> &frames, size_t from, u16 code)
{
    for (size_t i = from; i < frames.size(); i++)
        if (frames[i][0] == code)
            return i;
    // A missing command gives frames.size() instead of an error, so callers compare the result
    // with the size before they use it as an index.
    return frames.size();
}

// Runs the game's link code in this process against a LinkPeer partner. The link state lives in
// globals, so SetUp puts known values in and TearDown closes the link and empties the task list
// again; a test that sets another global has to restore it itself.
class LinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetShutdown();
        gPcSettings = kPcSettingsDefaults;
        orvane_test::InstallLinkAssets();
        gWirelessCommType = 0;
        gMain = Main{};
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        const u8 name[8] = {0xBB, 0xBC, 0xBD, 0xFF, 0, 0, 0, 0};
        memcpy(gSaveBlock2.playerName, name, sizeof(gSaveBlock2.playerName));
        // The id is stored low byte first and the rest of the save block is zero, so bytes 0x21
        // and 0x43 read back as trainer id 0x4321 in this game's own link record.
        gSaveBlock2.playerTrainerId[0] = 0x21;
        gSaveBlock2.playerTrainerId[1] = 0x43;
        ResetTasks();
        ResetLinkPlayers();
        // The request frame carries this value in word 1, and the partner records built in these
        // tests use the same 0x1122, so the selections of both sides agree.
        gLinkType = 0x1122;
        gBattleTypeFlags = 0;
    }
    void TearDown() override
    {
        CloseLink();
        ClearLinkCallback();
        gSuppressLinkErrorMessage = FALSE;
        gLinkErrorOccurred = FALSE;
        ResetTasks();
        PcNetShutdown();
    }

    // Connects and runs until both records are exchanged and every link
    // task is done.
    void Exchange(LinkPeer &peer, u8 gameId = 0)
    {
        // A failed ASSERT inside a helper leaves the helper alone, not the test that called it, so
        // the test goes on after a failed connection and reports follow-up failures. The first
        // message is the one to read.
        ASSERT_TRUE(peer.Connect(gameId));
        ASSERT_TRUE(peer.FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 60));
    }

    orvane_test::TempDir work_;
};

TEST_F(LinkTest, TheRelayConnectsAndThePlayersExchangeRecords)
{
    LinkPeer peer;
    Exchange(peer);
    EXPECT_EQ(GetMultiplayerId(), 0);
    EXPECT_TRUE(IsLinkMaster());
    EXPECT_EQ(GetLinkPlayerCount(), 2);
    EXPECT_TRUE(IsLinkConnectionEstablished());
    // The master asked, both sent their 60-byte exchange block.
    std::vector<LinkCmd> sent = peer.GameFrames();
    // The block header is searched from the request onwards, which also proves the order: first
    // the request for the records, then the block that answers it.
    size_t request = FindCmd(sent, 0, LINKCMD_SEND_LINK_TYPE);
    ASSERT_LT(request, sent.size());
    EXPECT_EQ(sent[request][1], 0x1122);
    size_t header = FindCmd(sent, request, LINKCMD_INIT_BLOCK);
    ASSERT_LT(header, sent.size());
    // The exchange block holds the magic text at byte 0, the player record at byte 16 and the
    // magic text again at byte 44, and 44 + 16 gives the 60 bytes announced here.
    EXPECT_EQ(sent[header][1], 60);
    // The sender word is 0x80 plus the player's id: 0x80 for player 0 here, 0x81 in the partner
    // blocks of the other tests, 0x82 when this game is player 2.
    EXPECT_EQ(sent[header][2], 0x80);
    // The partner's record as it sent it, its flags copied.
    const LinkPlayer &partner = gLinkPlayers[1];
    EXPECT_EQ(partner.trainerId, 0x12345678u);
    EXPECT_EQ(partner.linkType, 0x1122u);
    EXPECT_EQ(partner.progressFlags, 0x11);
    EXPECT_EQ(partner.progressFlagsCopy, 0x11);
    EXPECT_EQ(partner.name[0], 'P');
    // The echo of this game's own block is its own record.
    EXPECT_EQ(gLinkPlayers[0].trainerId, 0x4321u);
    EXPECT_EQ(gLinkPlayers[0].lp_field_2, 0x8000);
    EXPECT_EQ(gLinkPlayers[0].language, 2);
    EXPECT_EQ(GetLinkPlayerDataExchangeStatusTimed(2, 2), EXCHANGE_COMPLETE);
}

TEST_F(LinkTest, ASixtyByteBlockLeavesInNineFrames)
{
    LinkPeer peer;
    Exchange(peer);
    u8 data[60];
    for (int i = 0; i < 60; i++)
        data[i] = (u8)(i + 1);
    // The record exchange has already sent a block header of its own. Remembering how many frames
    // went out before makes the search below find the header of this block and not the older one.
    size_t before = peer.GameFrames().size();
    peer.Frame([&] { ASSERT_TRUE(SendBlock(0, data, sizeof(data))); });
    EXPECT_FALSE(SendBlock(0, data, sizeof(data)));   // one send at a time
    peer.Frames(12);
    std::vector<LinkCmd> sent = peer.GameFrames();
    size_t header = FindCmd(sent, before, LINKCMD_INIT_BLOCK);
    ASSERT_LE(header + 9, sent.size());
    EXPECT_EQ(sent[header][1], 60);
    // The nine frames after the header are three empty ones, five chunks and a closing empty one.
    // Code that reads the chunks has to skip those three first.
    for (size_t i = 1; i <= 3; i++)
        EXPECT_EQ(sent[header + i], LinkCmd{}) << "frame " << i;
    std::vector<u8> got;
    for (size_t i = 4; i <= 8; i++)
    {
        ASSERT_EQ(sent[header + i][0], LINKCMD_CONT_BLOCK) << "frame " << i;
        // Word 0 is the command code, which leaves seven words or 14 bytes of data in a chunk. 60
        // bytes need five chunks: four full ones make 56 and the fifth brings the last 4, so 5 *
        // 14 = 70 bytes are collected.
        for (int w = 1; w < CMD_LENGTH; w++)
        {
            // Data words travel low byte first, so the bytes come out in the order they had in the
            // source buffer.
            got.push_back((u8)sent[header + i][(size_t)w]);
            got.push_back((u8)(sent[header + i][(size_t)w] >> 8));
        }
    }
    EXPECT_EQ(sent[header + 9], LinkCmd{});
    // Five chunks; the last carries four bytes and zero filler.
    ASSERT_EQ(got.size(), 70u);
    EXPECT_EQ(0, memcmp(got.data(), data, 60));
    EXPECT_EQ(std::vector<u8>(got.begin() + 60, got.end()), std::vector<u8>(10, 0));
    // The echo arrived in this player's row.
    EXPECT_EQ(GetBlockReceivedStatus() & 1, 1);
    EXPECT_EQ(0, memcmp(gBlockRecvBuffer[0], data, 60));
    EXPECT_TRUE(IsLinkTaskFinished());
}

TEST_F(LinkTest, ReceivedBlocksLandInTheirRowOrTheSharedBuffer)
{
    LinkPeer peer;
    Exchange(peer);
    std::vector<u8> small(20, 0x5A), large(257);
    // Neighbouring bytes differ, so a chunk that is lost, doubled or put at the wrong offset shows
    // up in the comparison.
    for (size_t i = 0; i < large.size(); i++)
        large[i] = (u8)(i * 7);
    memset(gDecompressionBuffer, 0xEE, 300);
    // 0xEE marks bytes nobody wrote. The 20-byte block comes as two chunks, 28 bytes with filler,
    // and the mark at index 20 shows that the filler is cut off at the announced size.
    memset(gBlockRecvBuffer[1], 0xEE, BLOCK_BUFFER_SIZE);
    peer.QueueBlock(small);
    ASSERT_TRUE(peer.FramesUntil([] { return GetBlockReceivedStatus() & 2; }, 30));
    EXPECT_EQ(0, memcmp(gBlockRecvBuffer[1], small.data(), small.size()));
    EXPECT_EQ(gBlockRecvBuffer[1][20], 0xEE);   // nothing past its size
    // The flag stays set until it is reset. Without this line the wait for the large block would
    // end at once on the small block's flag, and the comparison would read a buffer that is not
    // yet filled.
    ResetBlockReceivedFlag(1);
    EXPECT_EQ(GetBlockReceivedStatus() & 2, 0);

    peer.QueueBlock(large);
    ASSERT_TRUE(peer.FramesUntil([] { return GetBlockReceivedStatus() & 2; }, 40));
    EXPECT_EQ(0, memcmp(gDecompressionBuffer, large.data(), large.size()));
    // 257 bytes take 18 full chunks (252 bytes) and 5 bytes of a nineteenth, whose remaining 9
    // filler bytes must not reach the buffer.
    EXPECT_EQ(gDecompressionBuffer[257], 0xEE);
    EXPECT_EQ(gBlockRecvBuffer[1][0], 0x5A);   // the row is untouched
}

TEST_F(LinkTest, ABlockRequestSendsItsTypesSize)
{
    // Type 0 asks for 200 bytes; the other two types name their sizes. The type goes out in word 1
    // of the request, and the size is read back from the header the game sends in answer.
    const struct
    {
        u16 type, size;
    } cases[] = {{0, 200}, {BLOCK_REQ_SIZE_100, 100}, {BLOCK_REQ_SIZE_40, 40}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.type);
        LinkPeer peer;
        Exchange(peer);
        size_t before = peer.GameFrames().size();
        peer.Queue({LINKCMD_SEND_BLOCK_REQ, c.type});
        peer.Frames(6);
        std::vector<LinkCmd> sent = peer.GameFrames();
        size_t header = FindCmd(sent, before, LINKCMD_INIT_BLOCK);
        ASSERT_LT(header, sent.size());
        EXPECT_EQ(sent[header][1], c.size);
        // A new LinkPeer connects in the next pass, so the game's side has to be closed first for
        // it to start again from the beginning.
        CloseLink();
    }
}

TEST_F(LinkTest, ARecordOfVersionOneOrTwoArrivesWithoutProgressFlags)
{
    // The low byte of the version decides: 1 and 2 get their flags cleared on arrival, while 4
    // keeps the 0x11 the partner sent.
    const struct
    {
        u16 version;
        u8 flags, copy;
    } cases[] = {{0x4002, 0, 0}, {0x4001, 0, 0}, {0x4004, 0x11, 0x11}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.version);
        LinkPeer peer;
        LinkPlayer record = orvane_test::PeerRecord("PEER", 7, 0x1122, c.version);
        // These values are planted to be overwritten. With version 0x4004 the copy ends as 0x11
        // and not 0x77, so it is taken from progressFlags on arrival and not from what the partner
        // put in the copy field.
        record.neverRead = 3;
        record.progressFlagsCopy = 0x77;
        peer.exchangeAnswer = orvane_test::PeerExchangeBlock(record);
        Exchange(peer);
        EXPECT_EQ(gLinkPlayers[1].progressFlags, c.flags);
        EXPECT_EQ(gLinkPlayers[1].progressFlagsCopy, c.copy);
        if (c.flags == 0)
        {
            EXPECT_EQ(gLinkPlayers[1].neverRead, 0);
        }
        CloseLink();
    }
}

TEST_F(LinkTest, AFrameBuiltBeforeThePartnerIsReadyIsLost)
{
    LinkPeer peer;
    // The partner joins the session without opening its side of the link, which holds the game in
    // the handshake state until PeerOpenLink is called further down.
    ASSERT_TRUE(peer.StartSession(0, false));
    OpenLink();
    ASSERT_TRUE(peer.FramesUntil([] { return gLink.state == LINK_STATE_HANDSHAKE; }, 30));
    peer.Frame([] { BuildSendCmd(LINKCMD_0x5555); });
    // The frame is built after the link has run for this turn, so it still stands in gSendCmd
    // here; the next turn clears it without putting it in the send queue.
    EXPECT_EQ(gSendCmd[0], LINKCMD_0x5555);
    peer.Frame();
    EXPECT_EQ(gSendCmd[0], 0);   // cleared, never queued
    EXPECT_EQ(gLink.sendQueue.count, 0);
    peer.Server().PeerOpenLink(peer.PeerPlayer(), true);
    ASSERT_TRUE(peer.FramesUntil([] { return gLink.state == LINK_STATE_CONN_ESTABLISHED; }, 60));
    // A few more frames run after the connection is made, so a command that had been kept back
    // somewhere would have time to go out before the sent frames are searched.
    peer.Frames(3);
    for (const LinkCmd &cmd : peer.GameFrames())
        EXPECT_NE(cmd[0], LINKCMD_0x5555);
}

// While keys go over the link, HandleLinkConnection returns TRUE for a frame that brought nothing,
// which tells its caller to leave out the callbacks. The test covers a partner that holds a key,
// one that sends keep-alives, and one that is stalled.
TEST_F(LinkTest, AFrameWithNothingReceivedSkipsTheCallbacksWhileKeysGoOverTheCable)
{
    LinkPeer peer;
    Exchange(peer);
    StartSendingKeysToLink();
    // The partner holds a key; a partner that only keeps the link alive is
    // nothing received.
    peer.Queue({LINKCMD_SEND_HELD_KEYS_2, A_BUTTON});
    peer.Queue({LINKCMD_SEND_HELD_KEYS_2, A_BUTTON});
    peer.Frames(2);
    EXPECT_FALSE(gLinkStatus & LINK_STAT_RECEIVED_NOTHING);
    peer.Frames(2);   // the keys in flight are used up; its keep-alives come after
    EXPECT_TRUE(gLinkStatus & LINK_STAT_RECEIVED_NOTHING);
    peer.stalled = true;
    peer.Frames(2);   // what was in flight is used up
    // A stale command is planted in the partner's row. The call has to clear it even though
    // nothing arrived, or the same command would be handled a second time.
    gRecvCmds[1][0] = 0x1234;
    EXPECT_TRUE(HandleLinkConnection());
    EXPECT_TRUE(gLinkStatus & LINK_STAT_RECEIVED_NOTHING);
    EXPECT_EQ(gRecvCmds[1][0], 0);
    // Removing the link callback ends the sending of keys. The partner is still stalled, so the
    // different result comes from that change alone.
    ClearLinkCallback();
    EXPECT_FALSE(HandleLinkConnection());   // keys not sent: the callbacks run
}

TEST_F(LinkTest, RowsPastThePlayerCountAreClearedEveryFrame)
{
    // Commands an earlier link of four players left in rows 2 and 3 (a block
    // chunk, a close-barrier command) are not handled again by a link of two.
    LinkPeer peer;
    Exchange(peer);
    for (u8 p = 2; p < MAX_LINK_PLAYERS; p++)
    {
        // If these rows were read, players 2 and 3 would be marked as ready to close, which the
        // loop below checks in gReadyToCloseLink.
        gRecvCmds[p][0] = LINKCMD_READY_CLOSE_LINK;
        gRecvCmds[p][1] = 0x1234;
    }
    peer.Frames(3);
    for (u8 p = 2; p < MAX_LINK_PLAYERS; p++)
    {
        EXPECT_EQ(gRecvCmds[p][0], 0) << (int)p;
        EXPECT_FALSE(gReadyToCloseLink[p]) << (int)p;
    }
    EXPECT_FALSE(HasLinkErrorOccurred());
}

TEST_F(LinkTest, ASessionThatEndsIsALinkError)
{
    for (bool suppressed : {false, true})
    {
        SCOPED_TRACE(suppressed);
        LinkPeer peer;
        Exchange(peer);
        gMain.callback2 = nullptr;
        SetSuppressLinkErrorMessage(suppressed);
        // The stall comes first and two frames use up what was in flight. A bundle still waiting
        // would be played before the break is reported, and the single call below would then find
        // no error.
        peer.stalled = true;
        peer.Frames(2);
        peer.EndSession();
        peer.Server().PumpUntil([] { return PcNetLinkBroken() != 0; });
        HandleLinkConnection();
        EXPECT_TRUE(HasLinkErrorOccurred());
        // Suppressing the message holds back the error screen but not the error: in both passes
        // the link is closed, the error flag is set and a line is logged.
        EXPECT_EQ(gMain.callback2, suppressed ? nullptr : CB2_LinkError);
        if (!suppressed)
        {
            EXPECT_TRUE(sLinkErrorBuffer.status & LINK_STAT_ERROR_HARDWARE);
        }
        EXPECT_FALSE(gReceivedRemoteLinkPlayers);
        EXPECT_EQ(gLink.state, 0);
        std::ifstream log("linkerr.log");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // The log is kept between the passes, so the second, suppressed pass finds its own line
        // below the first one and counts 2.
        EXPECT_EQ(CountLines(text, "link error: status="), suppressed ? 2 : 1);
        PcNetLinkEnd();
    }
}

TEST_F(LinkTest, BundlesWaitingWhenTheSessionBreaksAreUsedFirst)
{
    LinkPeer peer;
    Exchange(peer);
    // The ring is emptied first, so the two frames sent next are exactly what waits there when the
    // session ends.
    peer.stalled = true;
    peer.Frames(2);
    // Two frames of the partner reach the game together with the end.
    peer.Server().PeerSendBlock(peer.PeerPlayer(), {0x5555, 1});
    peer.Server().Step();
    peer.Server().PeerSendBlock(peer.PeerPlayer(), {0x5566, 2});
    peer.Server().Step();
    peer.EndSession();
    peer.Server().Step();
    ASSERT_TRUE(peer.Server().PumpUntil([] { return PcNetLinkBroken() != 0; }));
    gMain.callback2 = nullptr;
    // One call plays one bundle. The first two calls deliver 0x5555 and 0x5566 without an error
    // although the break is already known; the third finds the ring empty and reports it.
    HandleLinkConnection();
    EXPECT_EQ(gRecvCmds[1][0], 0x5555);
    EXPECT_FALSE(HasLinkErrorOccurred());
    HandleLinkConnection();
    EXPECT_EQ(gRecvCmds[1][0], 0x5566);
    EXPECT_FALSE(HasLinkErrorOccurred());
    HandleLinkConnection();
    EXPECT_TRUE(HasLinkErrorOccurred());
    EXPECT_EQ(gMain.callback2, CB2_LinkError);
}

TEST_F(LinkTest, TheStandbyBarrierWaitsForEveryPlayer)
{
    LinkPeer peer;
    Exchange(peer);
    SetLinkStandbyCallback();
    // Enough frames pass for this game's own ready command to go out and come back as an echo. The
    // link task must stay open all the same, since the partner's command is missing.
    peer.Frames(6);
    EXPECT_FALSE(IsLinkTaskFinished());   // the partner has not arrived
    peer.Queue({LINKCMD_READY_EXIT_STANDBY});
    ASSERT_TRUE(peer.FramesUntil([] { return IsLinkTaskFinished(); }, 10));
    // The ready flags have to be clear once the barrier is passed. Left set, they would let the
    // next barrier through before the partner reaches it.
    for (u8 i = 0; i < MAX_LINK_PLAYERS; i++)
        EXPECT_FALSE(gReadyToExitStandby[i]);
    std::vector<LinkCmd> sent = peer.GameFrames();
    EXPECT_LT(FindCmd(sent, 0, LINKCMD_READY_EXIT_STANDBY), sent.size());
}

TEST_F(LinkTest, TheCloseBarrierClosesTheLinkAndEndsTheLinkBattleFlag)
{
    LinkPeer peer;
    Exchange(peer);
    // Bit 0x20 has to be gone after the close while bit 0x1 stays, so the check at the end shows
    // that closing clears that one flag and leaves the rest of the battle type as it was.
    gBattleTypeFlags = 0x20 | 0x1;
    SetCloseLinkCallbackAndType(7);
    peer.Frames(3);
    // Asking to close sends the signal but keeps the link up. It goes down when the partner's
    // signal arrives as well, so neither side drops the link while the other still uses it.
    EXPECT_TRUE(gReceivedRemoteLinkPlayers);
    std::vector<LinkCmd> sent = peer.GameFrames();
    size_t ready = FindCmd(sent, 0, LINKCMD_READY_CLOSE_LINK);
    ASSERT_LT(ready, sent.size());
    EXPECT_EQ(sent[ready][1], 7);
    peer.Queue({LINKCMD_READY_CLOSE_LINK});
    ASSERT_TRUE(peer.FramesUntil([] { return !gReceivedRemoteLinkPlayers; }, 10));
    EXPECT_EQ(gBattleTypeFlags, 0x1u);
    EXPECT_TRUE(gLinkVSyncDisabled);
    EXPECT_TRUE(IsLinkTaskFinished());
    EXPECT_EQ(gLink.state, 0);
    EXPECT_FALSE(HasLinkErrorOccurred());
}

// The partner closes as soon as it has everyone's signal: its closing can
// reach this game with the bundle that carries its signal, before this game
// has played that bundle out. The bundle still counts, and this game closes
// too instead of waiting at the barrier for ever.
TEST_F(LinkTest, ThePartnersCloseSignalStillCountsWhenItsClosingComesWithIt)
{
    LinkPeer peer;
    Exchange(peer);
    SetCloseLinkCallback();
    peer.Frames(3);
    peer.Queue({LINKCMD_READY_CLOSE_LINK});
    peer.Frame();   // the partner's signal is back in this game's ring
    peer.Server().PeerOpenLink(peer.PeerPlayer(), false);
    // The network is pumped here without running a game frame. The game therefore learns of the
    // closing while the partner's signal still waits unplayed in the ring, which is the order this
    // test is about.
    ASSERT_TRUE(peer.Server().PumpUntil([] { return !PcNetLinkConnected(); }));
    for (int frame = 0; frame < 10 && gReceivedRemoteLinkPlayers; frame++)
    {
        // The link is driven by hand from here on instead of through peer.Frame, so no further
        // exchange with the partner can help the game out of the barrier. The loop is bounded to
        // fail rather than hang if the barrier holds.
        HandleLinkConnection();
        RunTasks();
    }
    EXPECT_FALSE(gReceivedRemoteLinkPlayers);
    EXPECT_FALSE(HasLinkErrorOccurred());
}

TEST_F(LinkTest, ACloseAskedDuringASendOnlyCountsAnAttempt)
{
    LinkPeer peer;
    Exchange(peer);
    u8 data[30] = {1};
    ASSERT_TRUE(SendBlock(0, data, sizeof(data)));
    // The counter is compared with its earlier value, since SetUp does not reset it.
    u16 attempts = sReadyCloseLinkAttempts;
    SetCloseLinkCallback();
    EXPECT_EQ(sReadyCloseLinkAttempts, attempts + 1);
    SetCloseLinkCallbackAndType(3);   // does nothing
    EXPECT_EQ(sReadyCloseLinkAttempts, attempts + 1);
    ASSERT_TRUE(peer.FramesUntil([] { return IsLinkTaskFinished(); }, 20));
    // Once the block is out, a close request that had been kept for later would be sent in these
    // frames. None may appear: the request is dropped, and the caller has to ask again.
    peer.Frames(4);
    for (const LinkCmd &cmd : peer.GameFrames())
        EXPECT_NE(cmd[0], LINKCMD_READY_CLOSE_LINK);
    EXPECT_TRUE(gReceivedRemoteLinkPlayers);   // asked again, it would close
}

TEST_F(LinkTest, TheExchangeStatus)
{
    // One row of made-up link state and the answer it should get. No partner runs: the loop writes
    // the globals that GetLinkPlayerDataExchangeStatusTimed reads, so the rows depend on nothing
    // but these values.
    struct Case
    {
        const char *name;
        bool received;
        u8 count;
        u32 type0, type1;
        int minPlayers, maxPlayers;
        u8 status;
        u16 partnerVersion = 4;   // this system's edition: no progress check
        u8 progress0 = 0, progress1 = 0;
    };
    const Case cases[] = {
        {"same selections", true, 2, 0x2233, 0x2233, 2, 2, EXCHANGE_COMPLETE},
        {"different selections", true, 2, 0x2233, 0x2211, 2, 2, EXCHANGE_DIFF_SELECTIONS},
        {"too many players", true, 3, 0x2233, 0x2233, 2, 2, EXCHANGE_WRONG_NUM_PLAYERS},
        {"too few players", true, 2, 0x2233, 0x2233, 3, 4, EXCHANGE_WRONG_NUM_PLAYERS},
        {"a trade link-up, both ready", true, 2, 0x1133, 0x1133, 2, 2, EXCHANGE_COMPLETE},
        // A partner of another edition family: both need the national-link flag.
        {"a trade link-up, this player not ready", true, 2, 0x1133, 0x1133, 2, 2, EXCHANGE_PLAYER_NOT_READY, 7, 0x0F,
         0x10},
        {"a trade link-up, the partner not ready", true, 2, 0x1133, 0x1133, 2, 2, EXCHANGE_PARTNER_NOT_READY, 7, 0x10,
         0x0F},
        {"a trade link-up, another family, both ready", true, 2, 0x1133, 0x1133, 2, 2, EXCHANGE_COMPLETE, 7, 0x10,
         0x10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenLinkTimed();
        gReceivedRemoteLinkPlayers = c.received;
        // The player count is read out of the link status word, so it is shifted into its place
        // there. The whole word is replaced, which also clears error bits of the row before.
        gLinkStatus = (u32)c.count << LINK_STAT_PLAYER_COUNT_SHIFT;
        gLinkPlayers[0].linkType = c.type0;
        // 0x0F counts as not ready and 0x10 as ready, so the low four bits do not decide. The
        // check applies to the rows with partner version 7; the rows with version 4 pass with both
        // flags at 0.
        gLinkPlayers[0].progressFlagsCopy = c.progress0;
        // All three possible partners get the same selection. In the row with three players the
        // types therefore agree, and the count is the sole reason for the refusal.
        for (u8 i = 1; i < 4; i++)
        {
            gLinkPlayers[i].linkType = c.type1;
            gLinkPlayers[i].version = c.partnerVersion;
            gLinkPlayers[i].progressFlagsCopy = c.progress1;
        }
        EXPECT_EQ(GetLinkPlayerDataExchangeStatusTimed(c.minPlayers, c.maxPlayers), c.status);
        CloseLink();
    }
    // Nobody linked at all: an error, the link closed.
    OpenLinkTimed();
    // The range 0 to 4 would accept a count of 0, so the error comes from nobody being linked and
    // not from the limits.
    gReceivedRemoteLinkPlayers = TRUE;
    gLinkStatus = 0;
    GetLinkPlayerDataExchangeStatusTimed(0, 4);
    EXPECT_TRUE(HasLinkErrorOccurred());
    // The records never come: 600 frames wait, the next one times out.
    OpenLinkTimed();
    // A call stands for a frame here, since the function counts its own calls while it waits:
    // calls 1 to 600 answer not started, and call 601 times out.
    for (int i = 0; i < 600; i++)
        ASSERT_EQ(GetLinkPlayerDataExchangeStatusTimed(2, 2), EXCHANGE_NOT_STARTED) << i;
    EXPECT_EQ(GetLinkPlayerDataExchangeStatusTimed(2, 2), EXCHANGE_TIMED_OUT);
}

// --- Silent partners ---

// Runs frames until the link error, at most `limit`; the frames it took, or
// -1 when it did not come.
int FramesToLinkError(LinkPeer &peer, int limit)
{
    // Counting starts at 1, so an error in the first frame gives 1. Callers can compare the result
    // directly with LINK_SILENCE_FRAMES.
    for (int i = 1; i <= limit; i++)
    {
        peer.Frame();
        if (HasLinkErrorOccurred())
            return i;
    }
    return -1;
}

// A partner that goes quiet while the game waits for it (an exchange, a
// block, a barrier), or closes its side on its own, ends the link as a lost
// cable does once nothing was heard of it for the bound: the error screen
// and one log line, not a frame before.
TEST_F(LinkTest, ASilentPartnerEndsTheLinkAfterTheBoundOfFrames)
{
    struct Case
    {
        const char *name;
        std::function<void(LinkPeer &)> wait;   // what the game waits for when the partner stops
        bool closes;                            // the partner closes its side instead of going quiet
    } cases[] = {
        {"the player exchange", [](LinkPeer &peer) { peer.exchangeAnswer.clear(); ASSERT_TRUE(peer.Connect()); },
         false},
        {"a block", [this](LinkPeer &peer) { Exchange(peer); peer.QueueBlock(std::vector<u8>(60, 7), 90); },
         false},
        {"the standby barrier", [this](LinkPeer &peer) { Exchange(peer); SetLinkStandbyCallback(); }, false},
        {"the close barrier", [this](LinkPeer &peer) { Exchange(peer); SetCloseLinkCallback(); }, false},
        {"a partner that closed its side", [this](LinkPeer &peer) { Exchange(peer); SetLinkStandbyCallback(); },
         true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkPeer peer;
        c.wait(peer);
        // These frames bring the game into the wait it is meant to be in. The check after them
        // makes sure that the error measured below is caused by the silence and not by the setup.
        peer.Frames(6);   // a block header and part of its data are in
        ASSERT_FALSE(HasLinkErrorOccurred());
        if (c.closes)
        {
            // A partner that closes its side does not raise an error by itself; the same bound of
            // silence has to run out as for one that just stops.
            peer.Server().PeerOpenLink(peer.PeerPlayer(), false);
            peer.Server().Step();
        }
        peer.stalled = true;
        gMain.callback2 = nullptr;
        testing::internal::CaptureStderr();
        // The limit lies past the bound, so an error that comes a little late is reported with its
        // frame number, and -1 is left for one that does not come.
        int frames = FramesToLinkError(peer, LINK_SILENCE_FRAMES + 20);
        std::string err = testing::internal::GetCapturedStderr();
        // Two frames either way are allowed for, since frames in flight when the partner stops
        // still count as heard.
        EXPECT_GE(frames, LINK_SILENCE_FRAMES - 2);
        EXPECT_LE(frames, LINK_SILENCE_FRAMES + 2);
        EXPECT_EQ(gMain.callback2, CB2_LinkError);
        EXPECT_TRUE(sLinkErrorBuffer.status & LINK_STAT_ERROR_HARDWARE);
        EXPECT_EQ(CountLines(err, "No link partner was heard"), 1) << err;
        EXPECT_EQ(gLink.state, 0) << "the link is closed";
        std::ifstream log("linkerr.log");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_EQ(CountLines(text, "link error: status="), 1);
        CloseLink();
        ClearLinkCallback();
        gLinkErrorOccurred = FALSE;
        ResetTasks();
        PcNetShutdown();
        // The passes share one directory. Removing the log lets the next case count exactly one
        // line of its own.
        remove("linkerr.log");
    }
}

// The bound is on what is heard, not on progress: a partner whose player
// idles in a menu for minutes sends only its keep-alive, and the link stays.
// The keep-alive never reaches the game's commands.
TEST_F(LinkTest, AnIdlePartnerKeepsTheLinkUpForAsLongAsItsFramesArrive)
{
    LinkPeer peer;
    Exchange(peer);
    SetLinkStandbyCallback();
    // Three times the bound passes while the barrier waits. A limit on progress instead of on what
    // is heard would have ended the link during this loop.
    for (int i = 0; i < 3 * LINK_SILENCE_FRAMES; i++)
    {
        peer.Frame();
        ASSERT_NE(gRecvCmds[1][0], LINKCMD_RELAY_KEEP_ALIVE);
    }
    EXPECT_FALSE(HasLinkErrorOccurred());
    EXPECT_FALSE(IsLinkTaskFinished()) << "the barrier still waits";
    // What the game sent while it waited: its ready command, and a
    // keep-alive in every other frame.
    size_t keepAlives = 0;
    for (const orvane_test::NetBundle &b : peer.Bundles())
        keepAlives += orvane_test::BundleWord(b, 0, 0) == LINKCMD_RELAY_KEEP_ALIVE;
    EXPECT_GE(keepAlives, (size_t)(3 * LINK_SILENCE_FRAMES - 2));
    peer.Queue({LINKCMD_READY_EXIT_STANDBY});
    EXPECT_TRUE(peer.FramesUntil([] { return IsLinkTaskFinished(); }, 10));
}

// --- Hostile partners ---

TEST_F(LinkTest, AHostilePartnerClosesTheLinkAndChangesNoRecord)
{
    // A case uses either the script or the block. With a script the block is empty, so the partner
    // sends the listed commands in place of its exchange block.
    struct Case
    {
        const char *name;
        std::vector<LinkCmd> script;   // sent instead of the exchange block
        std::vector<u8> block;         // or this exchange block
    };
    LinkPlayer good = orvane_test::PeerRecord("PEER", 7, 0x1122);
    LinkPlayer noEnd = good;
    // The whole name field is filled, so there is no end mark in it, and the Japanese language
    // leads the record to the name conversion, which has to find the end of the name.
    memset(noEnd.name, 'N', sizeof(noEnd.name));
    noEnd.language = LANGUAGE_JAPANESE;
    const u8 otherMagic[16] = "ANOTHER  MAGIC";
    const Case cases[] = {
        {"a block of 0 bytes", {{LINKCMD_INIT_BLOCK, 0, 0x81}}, {}},
        {"a block of 0x4001 bytes", {{LINKCMD_INIT_BLOCK, 0x4001, 0x81}}, {}},
        {"a block of 0xFFFF bytes", {{LINKCMD_INIT_BLOCK, 0xFFFF, 0x81}}, {}},
        {"a chunk with no block", {{LINKCMD_CONT_BLOCK, 1, 2, 3, 4, 5, 6, 7}}, {}},
        {"a request of type 9", {{LINKCMD_SEND_BLOCK_REQ, 9}}, {}},
        {"a name without an end", {}, orvane_test::PeerExchangeBlock(noEnd)},
        {"another magic text", {}, orvane_test::PeerExchangeBlock(good, otherMagic)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkPeer peer;
        peer.exchangeAnswer = c.block;
        for (const LinkCmd &cmd : c.script)
            peer.Queue(cmd);
        // An uncommon fill makes a partial write visible. Comparing with zeros would miss a record
        // that had been cleared or filled with zeros.
        memset(gLinkPlayers, 0xA5, sizeof(gLinkPlayers));
        LinkPlayer before[LINK_PLAYER_RECORDS];
        memcpy(before, gLinkPlayers, sizeof(before));
        gMain.callback2 = nullptr;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(peer.Connect());
        peer.FramesUntil([] { return HasLinkErrorOccurred(); }, 40);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountLines(err, "Link player 1 sent"), 1) << err;
        EXPECT_TRUE(HasLinkErrorOccurred());
        EXPECT_EQ(gMain.callback2, CB2_LinkError);
        EXPECT_FALSE(gReceivedRemoteLinkPlayers);
        EXPECT_EQ(gLink.state, 0);
        // The partner's record alone is compared. Row 0 takes the echo of this game's own block
        // and may change before the partner's data is refused.
        EXPECT_EQ(0, memcmp(&before[1], &gLinkPlayers[1], sizeof(LinkPlayer)));
        // The wait in the next case ends as soon as this flag is set, so it has to be cleared or
        // that case would stop before its partner had sent anything.
        gLinkErrorOccurred = FALSE;
    }
}

TEST_F(LinkTest, ALanguageOneNameIsWrappedOnlyWhenItFits)
{
    const struct
    {
        const char *name;
        size_t length;   // the stored name's length
        // Wrapping adds four bytes of control codes. "ABC" becomes 3 + 4 = 7 bytes and fits with
        // its end mark in the 8-byte field; "ABCDE" would need 9 and "ABCDEFG" 11, so both stay as
        // they came.
        bool wrapped;
    } cases[] = {{"ABC", 7, true}, {"ABCDE", 5, false}, {"ABCDEFG", 7, false}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        LinkPlayer record = orvane_test::PeerRecord(c.name, 1, 0x1122);
        record.language = LANGUAGE_JAPANESE;
        u8 following = 0x3C;
        // One byte follows the record as a guard: a conversion that writes past the name and the
        // record would change it.
        u8 bytes[sizeof(LinkPlayer) + 1];
        memcpy(bytes, &record, sizeof(record));
        bytes[sizeof(record)] = following;
        ConvertLinkPlayerName(reinterpret_cast<LinkPlayer *>(bytes));
        LinkPlayer out;
        memcpy(&out, bytes, sizeof(out));
        EXPECT_EQ(bytes[sizeof(record)], following);
        EXPECT_NE(memchr(out.name, EOS, sizeof(out.name)), nullptr);
        EXPECT_EQ(out.name[0] == 0xFC, c.wrapped);
        if (!c.wrapped)
        {
            EXPECT_EQ(0, memcmp(out.name, c.name, strlen(c.name)));
        }
    }
}

TEST_F(LinkTest, TheLocalRecordEndsASavedNameThatFillsItsField)
{
    // A saved name with no end mark fills its field. The local record has to give up the last byte
    // for EOS, because the receiving side refuses a name without an end.
    memset(gSaveBlock2.playerName, 0xBB, sizeof(gSaveBlock2.playerName));
    gLocalLinkPlayer.progressFlags = 0x5A;
    LocalLinkPlayerToBlock();
    EXPECT_EQ(gLocalLinkPlayer.name[6], 0xBB);
    EXPECT_EQ(gLocalLinkPlayer.name[7], EOS);
    EXPECT_EQ(0, memcmp(gBlockSendBuffer, gLinkMagicText, 15));
    EXPECT_EQ(0, memcmp(gBlockSendBuffer + 16, &gLocalLinkPlayer, sizeof(LinkPlayer)));
    // The magic text stands on both sides of the record: bytes 0 to 15, then 28 bytes of record
    // from 16 to 43, then the text again from 44.
    EXPECT_EQ(0, memcmp(gBlockSendBuffer + 44, gLinkMagicText, 15));
}

TEST_F(LinkTest, TheAdapterProbeFindsNoAdapterAndKeepsTheCable)
{
    for (u8 questLog : {QL_STATE_OFF, QL_STATE_PLAYBACK})
    {
        SCOPED_TRACE(questLog);
        OpenLink();
        // The state is set by hand so that a close is visible: the probe leaves 0 behind, and a
        // skipped probe leaves the established state in place.
        gLink.state = LINK_STATE_CONN_ESTABLISHED;
        gQuestLogState = questLog;
        EXPECT_FALSE(IsWirelessAdapterConnected());
        EXPECT_EQ(gWirelessCommType, 0);
        // The probe closes the link; during a playback it is not run.
        EXPECT_EQ(gLink.state, questLog == QL_STATE_OFF ? 0 : LINK_STATE_CONN_ESTABLISHED);
        // The fixture does not restore the quest log state, so it is put back here for the tests
        // that follow.
        gQuestLogState = QL_STATE_OFF;
        CloseLink();
    }
}

// --- The serial path ---

class SerialPath : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // These tests call the serial interrupt handler themselves, so gLink starts from zero and
        // they set just the fields that the handler reads.
        memset(&gLink, 0, sizeof(gLink));
    }
    // Puts one transfer into the four receive registers, which lie two bytes apart from 0x120 on,
    // one word for each player slot. The handler is run separately with SerialCB.
    static void Words(u16 a, u16 b, u16 c, u16 d)
    {
        const u16 w[4] = {a, b, c, d};
        for (int i = 0; i < 4; i++)
            PC_REG16(0x120 + 2 * i) = w[i];
    }
};

TEST_F(SerialPath, TheHandshakeCountsThePlayersInTheSlots)
{
    struct Case
    {
        const char *name;
        u8 isMaster;
        u16 words[4];
        u8 state, count, fieldF;
    };
    const Case cases[] = {
        {"master and slave", 8, {MASTER_HANDSHAKE, SLAVE_HANDSHAKE + 1, 0xFFFF, 0xFFFF}, LINK_STATE_INIT_TIMER, 2, 0},
        {"as a slave", 0, {MASTER_HANDSHAKE, SLAVE_HANDSHAKE, 0xFFFF, 0xFFFF}, LINK_STATE_CONN_ESTABLISHED, 2, 0},
        {"nobody else", 8, {MASTER_HANDSHAKE, 0xFFFF, 0xFFFF, 0xFFFF}, LINK_STATE_HANDSHAKE, 1, 0},
        {"junk in a slot", 8, {MASTER_HANDSHAKE, 0x1234, 0xFFFF, 0xFFFF}, LINK_STATE_HANDSHAKE, 0, 0},
        {"no master yet", 0, {SLAVE_HANDSHAKE + 2, SLAVE_HANDSHAKE + 1, 0xFFFF, 0xFFFF}, LINK_STATE_HANDSHAKE, 2, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        memset(&gLink, 0, sizeof(gLink));
        gLink.state = LINK_STATE_HANDSHAKE;
        gLink.isMaster = c.isMaster;
        // The count must match the previous handshake's: at most two
        // transfers.
        for (int i = 0; i < 2 && gLink.state == LINK_STATE_HANDSHAKE; i++)
        {
            Words(c.words[0], c.words[1], c.words[2], c.words[3]);
            SerialCB();
        }
        // A confirmed master goes on to set up its timer, while a slave is established at once. A
        // lone master stays in the handshake although its count of 1 repeats, and a junk word sets
        // the count back to 0.
        EXPECT_EQ(gLink.state, c.state);
        EXPECT_EQ(gLink.playerCount, c.count);
        if (c.state == LINK_STATE_HANDSHAKE)
        {
            EXPECT_EQ(gLink.link_field_F, c.fieldF);
        }
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(PC_REG16(0x120 + 2 * i), 0) << i;   // receive words cleared
    }
}

TEST_F(SerialPath, ACommandTravelsInNineTransfersWithAChecksum)
{
    for (bool good : {true, false})
    {
        SCOPED_TRACE(good);
        memset(&gLink, 0, sizeof(gLink));
        gLink.state = LINK_STATE_CONN_ESTABLISHED;
        gLink.playerCount = 2;
        gLink.serialIntrCounter = 0;
        PC_REG16(REG_OFFSET_SIOCNT) = 0x2008;
        u16 sum = 0;
        for (int round = 0; round < 2; round++)
        {
            // Word 0 carries last command's checksum; then eight words.
            u16 check = round == 0 ? 0 : (good ? sum : (u16)(sum + 1));
            Words(check, check, 0, 0);
            SerialCB();
            for (u16 w = 0; w < 8; w++)
            {
                Words((u16)(0x100 + w), (u16)(0x200 + w), 0, 0);
                // Both players' words are added up: 0x300 + 2 * w for w from 0 to 7 gives 0x1800 +
                // 0x38 = 0x1838. The bad pass sends 0x1839 instead.
                if (round == 0)
                    sum = (u16)(sum + 0x300 + 2 * w);
                SerialCB();
            }
        }
        // A wrong checksum does not hold the commands back: both are queued in either pass, and
        // the error is reported through badChecksum and the status that LinkMain1 returns.
        EXPECT_EQ(gLink.recvQueue.count, 2);
        EXPECT_EQ(gLink.recvQueue.data[1][7][0], 0x207);
        EXPECT_EQ(gLink.badChecksum, !good);
        EXPECT_EQ((LinkMain1(&gShouldAdvanceLinkState, gSendCmd, gRecvCmds) & LINK_STAT_ERROR_CHECKSUM) != 0, !good);
    }
}

// One frame received from player 1 on an established two-player link.
void Receive(const LinkCmd &cmd)
{
    // The next free slot of the ring comes after the frames still waiting and wraps at its end:
    // with 50 slots, position 49 and two waiting frames give 51 % 50 = 1.
    u8 slot = (u8)((gLink.recvQueue.pos + gLink.recvQueue.count) % QUEUE_CAPACITY);
    // The other players' rows are written with zeros as well, since the slot may still hold a
    // command from an earlier turn of the ring.
    for (u8 p = 0; p < MAX_LINK_PLAYERS; p++)
        for (u8 i = 0; i < CMD_LENGTH; i++)
            gLink.recvQueue.data[p][i][slot] = p == 1 ? cmd[i] : 0;
    gLink.recvQueue.count++;
    gLinkStatus = LinkMain1(&gShouldAdvanceLinkState, gSendCmd, gRecvCmds);
    LinkMain2(&gMain.heldKeys);
}

// Makes an established two-player link without a partner or a handshake. OpenLink runs first
// because it resets the link; the fields set after it would otherwise be lost. The error message
// is suppressed so that an expected error does not switch to the error screen.
void Establish()
{
    OpenLink();
    SetSuppressLinkErrorMessage(TRUE);
    gLink.state = LINK_STATE_CONN_ESTABLISHED;
    gLink.playerCount = 2;
    gRemoteLinkPlayersNotReceived[1] = FALSE;
}

TEST_F(SerialPath, ABlockHalfReceivedDoesNotContinueOnTheNextLink)
{
    Establish();
    memset(gBlockRecvBuffer[1], 0xEE, BLOCK_BUFFER_SIZE);
    // 28 bytes are two chunks of 14, so after the single chunk below the block is still open when
    // the link is closed.
    Receive({LINKCMD_INIT_BLOCK, 28, 0x81});
    Receive({LINKCMD_CONT_BLOCK, 0x0201, 0x0403});
    EXPECT_EQ(gBlockRecvBuffer[1][3], 4);
    CloseLink();
    Establish();
    testing::internal::CaptureStderr();
    Receive({LINKCMD_CONT_BLOCK, 0x0605, 0x0807});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(err, "with no block open"), 1) << err;
    // Had the old block stayed open, this chunk would have been written from byte 14 on and would
    // have completed the block. The untouched byte and the clear flag rule out both.
    EXPECT_EQ(gBlockRecvBuffer[1][14], 0xEE);
    EXPECT_FALSE(GetBlockReceivedStatus() & 2);
    EXPECT_TRUE(HasLinkErrorOccurred());
}

TEST_F(SerialPath, ZeroFramesAreNotQueuedAndFiftyOneFillTheQueue)
{
    gLink.state = LINK_STATE_CONN_ESTABLISHED;
    gLink.playerCount = 2;
    u8 advance = 0;
    memset(gSendCmd, 0, sizeof(gSendCmd));
    LinkMain1(&advance, gSendCmd, gRecvCmds);
    EXPECT_EQ(gLink.sendQueue.count, 0);
    u32 status = 0;
    // Frames 0 to 49 fill the 50 slots and are cleared from gSendCmd as they are queued. Frame 50
    // finds the queue full, is reported in the status and stays in gSendCmd.
    for (int i = 0; i < 51; i++)
    {
        gSendCmd[0] = LINKCMD_0x5566;
        gSendCmd[3] = (u16)i;
        status = LinkMain1(&advance, gSendCmd, gRecvCmds);
        if (i < 50)
        {
            EXPECT_EQ(gSendCmd[0], 0);
        }   // queued and cleared
    }
    EXPECT_EQ(gLink.sendQueue.count, 50);
    EXPECT_EQ(gLink.queueFull, QUEUE_FULL_SEND);
    EXPECT_TRUE(status & 0x4000);
    EXPECT_EQ(gSendCmd[0], LINKCMD_0x5566);   // the dropped frame stays
    EXPECT_EQ(gLink.sendQueue.data[3][49], 49);
}

TEST_F(SerialPath, BuildSendCmdFillsTheFrameByCode)
{
    gMain.heldKeys = 0x0123;
    gLinkType = 0x2233;
    gReadyCloseLinkType = 5;
    struct Case
    {
        u16 code;
        LinkCmd frame;
    };
    // The frame starts as 0xAAAA, 1, 2 in every case, so a word that still holds its old value
    // afterwards was not written. The link type code, for example, replaces words 0 and 1 and
    // leaves the 2.
    const Case cases[] = {
        {LINKCMD_SEND_LINK_TYPE, {0x2222, 0x2233, 2}},   // the other words stay
        {LINKCMD_SEND_HELD_KEYS, {0x4444, 0x0123, 2}},
        {LINKCMD_READY_CLOSE_LINK, {0x5FFF, 5, 2}},
        {LINKCMD_0x7777, {0x7777, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {0x1234, {0xAAAA, 1, 2}},   // unknown: left as it was
        {LINKCMD_SEND_HELD_KEYS_2, {0xAAAA, 1, 2}},   // a key code of 0 sends nothing
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.code);
        LinkCmd before{0xAAAA, 1, 2};
        memcpy(gSendCmd, before.data(), sizeof(gSendCmd));
        gLinkHeldKeys = 0;
        BuildSendCmd(c.code);
        LinkCmd got;
        memcpy(got.data(), gSendCmd, sizeof(gSendCmd));
        EXPECT_EQ(got, c.frame);
    }
}

// --- The link test screen ---

// The characters the test screen shows from tile (x, y) on.
std::string ScreenText(u8 x, u8 y, int length)
{
    std::string text;
    // The tiles follow the character codes from the space on: tile 0 is a space and tile 33 is
    // 'A', as 32 + 33 = 65.
    for (int i = 0; i < length; i++)
        text += (char)(' ' + LinkTestTileAt((u8)(x + i), y));
    return text;
}

TEST_F(LinkTest, TheTestScreenOpensTheLinkAndShowsWhatArrives)
{
    gMain.vblankCounter2 = 1234;
    // The screen seeds the generator from vblankCounter2 and draws the trainer id from it. Doing
    // the same here first gives the four bytes to expect.
    SeedRng(1234);
    u8 expectedId[4];
    for (u8 &b : expectedId)
        b = (u8)Random();
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    LinkTestScreen();
    EXPECT_EQ(gLinkType, 0x1111);
    EXPECT_EQ(memcmp(gSaveBlock2.playerTrainerId, expectedId, 4), 0);
    ASSERT_EQ(gMain.callback2, CB2_LinkTest);
    ASSERT_TRUE(peer.FramesUntil([] { return gReceivedRemoteLinkPlayers != 0; }, 120, [] { gMain.callback2(); }));
    // One more frame lets the screen print the values that came in with the last one, such as the
    // partner's id and the status.
    peer.Frame([] { gMain.callback2(); });
    EXPECT_EQ(ScreenText(0, 0, 6), "STATUS");
    char status[9];
    snprintf(status, sizeof(status), "%08X", gLinkStatus);
    EXPECT_EQ(ScreenText(8, 0, 8), status);
    EXPECT_EQ(ScreenText(8, 5, 8), "12345678");   // the partner's trainer id
    EXPECT_EQ(ScreenText(8, 9, 3), "2 0");        // two players, this one is 0
}

TEST_F(LinkTest, TheTestScreensKeys)
{
    LinkPeer peer;
    ASSERT_TRUE(peer.StartSession());
    LinkTestScreen();
    ASSERT_TRUE(peer.FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 120,
                                 [] { gMain.callback2(); }));
    // The R button writes a save, which needs the storage pointer and a detected flash chip. The
    // flash is filled with 0xFF so that a byte with another value proves the write.
    gCritterStoragePtr = &gCritterStorage;
    memset(gPcFlash, 0xFF, sizeof(gPcFlash));
    CheckForFlashMemory();

    gMain.newKeys = A_BUTTON;
    gShouldAdvanceLinkState = 0;
    LinkTestProcessKeyInput();
    EXPECT_EQ(gShouldAdvanceLinkState, 1);
    gShouldAdvanceLinkState = 0;

    gMain.newKeys = B_BUTTON;
    LinkTestProcessKeyInput();
    EXPECT_TRUE(sBlockSend.active);
    EXPECT_EQ(sBlockSend.size, LINK_TEST_BLOCK_SIZE);

    gMain.newKeys = START_BUTTON;
    LinkTestProcessKeyInput();
    EXPECT_TRUE(gSuppressLinkErrorMessage);

    gMain.newKeys = L_BUTTON;
    LinkTestProcessKeyInput();
    EXPECT_TRUE(gPaletteFade.active);

    gMain.newKeys = R_BUTTON;
    LinkTestProcessKeyInput();
    bool written = false;
    for (u8 b : gPcFlash)
        written |= b != 0xFF;
    EXPECT_TRUE(written);

    // The close barrier, once the test block is out: when the partner is
    // ready too the link closes.
    gMain.newKeys = 0;
    // The test block started by the B button has to be out first. A close asked for during a send
    // is dropped after counting an attempt, and the wait for the close would then run to its
    // limit.
    ASSERT_TRUE(peer.FramesUntil([] { return gLinkCallback == nullptr; }, 700, [] { gMain.callback2(); }));
    gMain.newKeys = SELECT_BUTTON;
    LinkTestProcessKeyInput();
    gMain.newKeys = 0;
    peer.Frames(3, [] { gMain.callback2(); });
    peer.Queue({LINKCMD_READY_CLOSE_LINK});
    EXPECT_TRUE(peer.FramesUntil([] { return !gReceivedRemoteLinkPlayers; }, 600, [] { gMain.callback2(); }));
}

TEST_F(LinkTest, TheTestScreenStoresChecksumsOnceAllFourBlocksArrived)
{
    const u8 odd[5] = {1, 2, 3, 4, 5};
    // The checksum adds 16-bit words, low byte first: 0x0201 + 0x0403 = 0x0604, and the fifth byte
    // has no partner.
    EXPECT_EQ(LinkTestCalcBlockChecksum(odd, 5), 0x0201 + 0x0403);   // the odd last byte is left out
    memset(gLinkTestBlockChecksums, 0, sizeof(gLinkTestBlockChecksums));
    ResetBlockReceivedFlags();
    for (u8 i = 0; i < 3; i++)
    {
        sBlockRecv[i].size = 4;
        // Four equal bytes make two equal words, so player 0 gives 0x0101 twice, or 0x0202, and
        // player 2 gives 0x0303 twice, or 0x0606.
        memset(gBlockRecvBuffer[i], i + 1, 4);
        SetBlockReceivedFlag(i);
    }
    sBlockRecv[3].size = 0x300;   // a large block lands in the shared buffer
    memset(gDecompressionBuffer, 0, 0x300);
    // 0x2FE is the last word of the 0x300 bytes. A sum of 0x10 therefore shows both that the
    // shared buffer is read and that it is read to its end.
    gDecompressionBuffer[0x2FE] = 0x10;
    TestBlockTransfer();
    EXPECT_EQ(gLinkTestBlockChecksums[0], 0);   // three of four: nothing yet
    SetBlockReceivedFlag(3);
    TestBlockTransfer();
    EXPECT_EQ(gLinkTestBlockChecksums[0], 0x0101 * 2);
    EXPECT_EQ(gLinkTestBlockChecksums[2], 0x0303 * 2);
    EXPECT_EQ(gLinkTestBlockChecksums[3], 0x10);
    // The flags are cleared together with storing the sums, so the next round starts only when
    // four new blocks have come.
    EXPECT_EQ(GetBlockReceivedStatus(), 0);

    // Printing stays on the map and inside the font.
    LinkTest_PrintHex(0xAB, 31, 20, 2);
    EXPECT_EQ(ScreenText(31, 20, 1), "A");
    LinkTest_PrintChar('\n', 0, 21);
    LinkTest_PrintChar('Z', 0, 32);
    EXPECT_EQ(LinkTestTileAt(0, 21), 0);
}

// --- Four players ---

TEST_F(LinkTest, FourPlayersExchangeRecordsAndBlocksThroughTheRelay)
{
    LinkPeer peer;
    // This game takes the place of player 2 among four. It is not the master here, so it answers a
    // request for the records instead of sending one.
    ASSERT_TRUE(peer.Connect(2, 4));   // player 0, a partner, asks for the records
    ASSERT_TRUE(peer.FramesUntil([] { return gReceivedRemoteLinkPlayers && IsLinkTaskFinished(); }, 120));
    EXPECT_EQ(GetMultiplayerId(), 2);
    EXPECT_FALSE(IsLinkMaster());
    EXPECT_EQ(GetLinkPlayerCount(), 4);
    EXPECT_EQ(gLinkPlayers[2].trainerId, 0x4321u);   // this game's own record came back
    for (u8 p : {0, 1, 3})
        EXPECT_EQ(gLinkPlayers[p].trainerId, 0x12345678u + p) << (int)p;

    // A block of the game is answered by every partner; all four rows fill.
    std::vector<u8> mine(20, 0x22);
    for (u8 p : {0, 1, 3})
        peer.ReplyBlock(p, std::vector<u8>(20, (u8)(0x10 + p)));
    ASSERT_TRUE(SendBlock(0, mine.data(), (u16)mine.size()));
    // 0xF is one bit for each of the four rows, this game's own echo included.
    ASSERT_TRUE(peer.FramesUntil([] { return GetBlockReceivedStatus() == 0xF; }, 60));
    for (u8 p = 0; p < 4; p++)
        EXPECT_EQ(gBlockRecvBuffer[p][19], p == 2 ? 0x22 : 0x10 + p) << (int)p;
    std::vector<LinkPeer::GameBlock> sent = peer.GameBlocks();
    ASSERT_EQ(sent.size(), 2u);   // the record, then the block
    // The sender word is 0x80 + 2, following the player's id and not its role in the exchange.
    EXPECT_EQ(sent[1].sender, 0x82);
    EXPECT_EQ(sent[1].data, mine);
}

}   // namespace
