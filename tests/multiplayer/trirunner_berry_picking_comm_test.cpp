// Tests of the berry-picking packets: the game state against its bit table,
// picks and ready packets, hostile values, and the leader's per-frame traffic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "berry_picking_world.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/trirunner_berry_picking_comm.h"

namespace
{

using namespace berry_picking_world;

// Puts a payload into a player's received command; player 0's entry carries the command word.
void Receive(u8 player, const u8 *payload)
{
    // Player 0's entry gets the command word even when another player sends, as it would in play,
    // where the leader broadcasts too. A test that needs a silent leader clears that word
    // afterwards.
    gRecvCmds[0][0] = 0x2F00;
    gRecvCmds[player][0] = 0x2F00;
    // Twelve bytes fill words 1 to 6, low byte first. Payload byte 4, where a pick sits, becomes
    // the low byte of word 3.
    for (u8 i = 0; i < 6; i++)
        gRecvCmds[player][1 + i] = (u16)(payload[2 * i] | (payload[2 * i + 1] << 8));
}

// Fields are laid down lowest bit first and may cross a byte edge. Bits are only added, so the
// buffer must start at zero. The height of column 3 begins at bit 8 + 4 * 3 = 20, which is the
// upper half of byte 2.
void SetBit(u8 *p, u32 bit, u32 width, u32 value)
{
    for (u32 i = 0; i < width; i++)
        if (value & (1u << i))
            p[(bit + i) / 8] |= (u8)(1u << ((bit + i) % 8));
}

class BerryPacketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBoardTables();
        // The wireless layer as it starts: an error an earlier link left
        // would hold every packet back.
        ResetLinkWlxBFLDLayer();
    }
    void TearDown() override
    {
        Free(sGame);
        sGame = nullptr;
    }

    // The starting values are ones the tests do not send. A decoder that leaves a field alone is
    // caught, since gray would still be 0xEE and ready would still read as true.
    struct Decoded
    {
        TrirunnerGame_Player player{};
        TrirunnerGame_PlayerCommData comm[5]{};
        u8 gray = 0xEE;
        bool32 falling = 7, ready = 7;
        bool8 ok = FALSE;
    };
    static Decoded Decode()
    {
        Decoded d;
        d.ok = RecvPacket_GameState(0, &d.player, &d.comm[0], &d.comm[1], &d.comm[2], &d.comm[3], &d.comm[4],
                                    &d.gray, &d.falling, &d.ready);
        return d;
    }
};

// Layout by bit: id 0 to 7, ten heights of four bits from 8, ten kinds of two bits from 48, five
// picks from 68, ate flags from 78, gray squares from 83, the falling flag at 89 and missed flags
// from 90. There is no room for column 10, so the receiver copies it from column 0.
TEST_F(BerryPacketTest, AHandBuiltGameStateDecodesAndColumnTenCopiesColumnZero)
{
    u8 p[12] = {};
    SetBit(p, 0, 8, PACKET_GAME_STATE);
    for (u8 c = 0; c < 10; c++)
    {
        SetBit(p, 8 + 4 * c, 4, c);            // heights 0..9
        SetBit(p, 48 + 2 * c, 2, (c + 1) % 4);   // kinds 1,2,3,0,...
    }
    for (u8 i = 0; i < 5; i++)
        SetBit(p, 68 + 2 * i, 2, (u8)(3 - i % 4));
    // One player is set in each group of flags, and a different one in each, so swapped groups or
    // a shifted player index cannot pass.
    SetBit(p, 78 + 1, 1, 1);   // player 1 ate
    SetBit(p, 90 + 4, 1, 1);   // player 4 missed
    SetBit(p, 83, 5, 7);
    SetBit(p, 89, 1, 1);       // falling, not ready to end
    Receive(0, p);
    Decoded d = Decode();
    ASSERT_TRUE(d.ok);
    for (u8 c = 0; c < 10; c++)
    {
        EXPECT_EQ(d.player.berries.fallDist[c], c);
        EXPECT_EQ(d.player.berries.ids[c], (c + 1) % 4);
    }
    EXPECT_EQ(d.player.berries.fallDist[10], d.player.berries.fallDist[0]);
    EXPECT_EQ(d.player.berries.ids[10], d.player.berries.ids[0]);
    for (u8 i = 0; i < 5; i++)
    {
        EXPECT_EQ(d.comm[i].pickState, 3 - i % 4);
        EXPECT_EQ(d.comm[i].ateBerry, i == 1);
        EXPECT_EQ(d.comm[i].missedBerry, i == 4);
    }
    EXPECT_EQ(d.gray, 7);
    EXPECT_TRUE(d.falling);
    EXPECT_FALSE(d.ready);

    // Packing the decoded board gives the same twelve bytes.
    u8 again[12];
    // The target is left unset and all twelve bytes are compared, so the packer must also write
    // the bits that no field uses.
    PackGameStatePacket(again, &d.player, d.comm, d.gray, d.falling, d.ready);
    EXPECT_EQ(0, memcmp(again, p, 12));
}

TEST_F(BerryPacketTest, PacketsAreTakenOnlyWithAPacketCommandInTheSendersEntry)
{
    u8 p[12] = {PACKET_PICK_STATE, 0, 0, 0, PICK_LEFT};
    Receive(2, p);
    u8 pick = 0;
    EXPECT_TRUE(RecvPacket_PickState(2, &pick));
    EXPECT_EQ(pick, PICK_LEFT);
    // The words hold a pick packet, so asking for a ready packet from the same entry must fail on
    // the id.
    EXPECT_FALSE(RecvPacket_ReadyToStart(2)) << "another id";
    // The leader sends nothing while it waits for the start: a member's
    // packet counts without one in the leader's entry.
    gRecvCmds[0][0] = 0;
    pick = 0;
    EXPECT_TRUE(RecvPacket_PickState(2, &pick));
    EXPECT_EQ(pick, PICK_LEFT);
    EXPECT_FALSE(Decode().ok) << "no game state without the leader's packet";
    // Words of another command are no packet, whatever their first byte.
    gRecvCmds[0][0] = 0x2F00;
    gRecvCmds[2][0] = 0x2E00;
    EXPECT_FALSE(RecvPacket_PickState(2, &pick));
}

// Numbers above the board's range are brought down to 10, the ground for a height and the limit
// for gray squares, and the packet still counts. A pick outside 1 to 3 has no nearest sensible
// value, so it is refused and the caller's variable keeps its 0x77.
TEST_F(BerryPacketTest, HostileValuesAreClampedOrRefusedWithOneLine)
{
    struct Case
    {
        const char *what;
        u32 bit, width, value;
        u8 column;          // the height read back there
        u8 height, gray;
    } cases[] = {
        {"height 15", 8 + 4 * 3, 4, 15, 3, 10, 0},
        {"height 11 in column 0", 8, 4, 11, 0, 10, 0},
        {"gray squares 31", 83, 5, 31, 0, 0, 10},
        {"gray squares 11", 83, 5, 11, 0, 0, 10},
    };
    for (const Case &c : cases)
    {
        u8 p[12] = {PACKET_GAME_STATE};
        SetBit(p, c.bit, c.width, c.value);
        Receive(0, p);
        // Capturing starts after the packet is in place and ends right after decoding, so the
        // newline counted below comes from the decoder.
        testing::internal::CaptureStderr();
        Decoded d = Decode();
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(d.ok) << c.what;
        EXPECT_EQ(d.player.berries.fallDist[c.column], c.height) << c.what;
        EXPECT_EQ(d.gray, c.gray) << c.what;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    }
    for (u8 bad : {0, 4, 200})
    {
        u8 p[12] = {PACKET_PICK_STATE, 0, 0, 0, bad};
        Receive(1, p);
        u8 pick = 0x77;
        testing::internal::CaptureStderr();
        bool8 taken = RecvPacket_PickState(1, &pick);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(taken) << (int)bad;
        EXPECT_EQ(pick, 0x77);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << (int)bad;
    }
}

TEST_F(BerryPacketTest, TheLeaderStartsOnlyWhenEveryMemberIsReady)
{
    NewGame(3);
    sGame->funcId = FUNC_WAIT_START;
    u8 ready[12] = {PACKET_READY_START, 0, 0, 0, TRUE};
    Receive(1, ready);
    RecvLinkData_Leader();
    EXPECT_FALSE(sGame->startGame);
    EXPECT_TRUE(sGame->readyToStart[1]);
    // Member 1's packet is wiped before member 2's arrives. The start can then come only from the
    // readyToStart flag kept since the first call, because the two packets are not present
    // together.
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    Receive(2, ready);
    RecvLinkData_Leader();
    EXPECT_TRUE(sGame->startGame) << "member 1's earlier packet still counts";
    // The flags are dropped as the start is given, so a later wait has to collect them again.
    EXPECT_FALSE(sGame->readyToStart[1]);

    Free(sGame);
    NewGame(1);
    sGame->funcId = FUNC_WAIT_START;
    RecvLinkData_Leader();
    EXPECT_TRUE(sGame->startGame) << "alone the leader starts at once";
}

// The member's half checks what goes into the send buffer, the leader's half what a received pick
// does. One record serves for both, by changing multiplayerId in between.
TEST_F(BerryPacketTest, AMembersPickIsSentOnItsFrameAndCountsOnlyWhileIdle)
{
    NewGame(2);
    sGame->funcId = FUNC_PLAY_GAME;
    sGame->multiplayerId = 1;
    sGame->player.comm.pickState = PICK_RIGHT;
    SendLinkData_Member();
    EXPECT_EQ(gSendCmd[0], 0x2F00);
    EXPECT_EQ(gSendCmd[1] & 0xFF, PACKET_PICK_STATE);
    EXPECT_EQ(gSendCmd[3] & 0xFF, PICK_RIGHT);
    // The buffer is cleared so that a second send would be visible. Without this the first packet
    // would still be there and hide whether the call wrote anything.
    memset(gSendCmd, 0, sizeof(gSendCmd));
    sGame->player.comm.pickState = PICK_NONE;
    SendLinkData_Member();
    EXPECT_EQ(gSendCmd[0], 0) << "nothing goes out without a pick";

    // On the leader: the pick counts while member 1 is idle, and is lost when not.
    sGame->multiplayerId = 0;
    u8 pick[12] = {PACKET_PICK_STATE, 0, 0, 0, PICK_MIDDLE};
    Receive(1, pick);
    RecvLinkData_Leader();
    EXPECT_EQ(sGame->players[1].comm.pickState, PICK_MIDDLE);
    EXPECT_EQ(sGame->inputState[1], INPUTSTATE_TRY_PICK);
    // The first pick has put member 1 into the try state and nothing has resolved it, so this
    // different pick must be neither stored nor queued.
    u8 other[12] = {PACKET_PICK_STATE, 0, 0, 0, PICK_LEFT};
    Receive(1, other);
    RecvLinkData_Leader();
    EXPECT_EQ(sGame->players[1].comm.pickState, PICK_MIDDLE) << "busy: the press is lost";
}

// The marker is written again before each call, so a zero afterwards means that this very call
// cleared the array. Over 180 frames that happens at 60, 120 and 180.
TEST_F(BerryPacketTest, AloneTheLeaderClearsTheReceivedCommandsEverySixtyFrames)
{
    NewGame(1);
    sGame->funcId = FUNC_PLAY_GAME;
    int clears = 0;
    for (int f = 1; f <= 180; f++)
    {
        gRecvCmds[3][7] = 0x1234;   // a marker the clear removes
        RecvLinkData_Leader();
        if (gRecvCmds[3][7] == 0)
        {
            clears++;
            EXPECT_EQ(f % 60, 0) << f;
        }
    }
    EXPECT_EQ(clears, 3);
}

}   // namespace
