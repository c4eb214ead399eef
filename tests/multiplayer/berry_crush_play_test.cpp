// The berry-crushing minigame's play frame: the leader counting scripted members' presses
// (synchronised presses and their bonus, the lid depth and the end, evenness streaks, the
// sparkle checks, the flush of the received commands), a member's own input, and hostile
// packets from the leader.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_reset.h"
#include "item/berry_pouch.h"
#include "item/item.h"
#include "item_world.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/berry_crush.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "system/heap.h"
#include "system/main.h"
#include "script/event_data.h"
#include "system/save.h"
#include "system/save_blocks.h"

namespace {

// Authored tuning tables: a bit per player, a bonus per simultaneous presser.
void InstallTables(void)
{
    const u8 bits[8] = {1, 2, 4, 8, 16, 0, 0, 0};
    const u8 bonus[5] = {0, 1, 2, 4, 6};
    const u8 big[4] = {5, 8, 12, 16};
    const u8 sparkle[4][4] = {{1, 3, 5, 7}, {2, 4, 6, 8}, {3, 6, 9, 12}, {4, 8, 12, 16}};
    const u8 shake[5][4] = {{2, 1, 2, 0}, {3, 2, 3, 1}, {3, 2, 4, 1}, {3, 3, 4, 2}, {3, 4, 5, 2}};
    memcpy(sBitTable, bits, sizeof(bits));
    memcpy(sSyncPressBonus, bonus, sizeof(bonus));
    memcpy(sBigSparkleThresholds, big, sizeof(big));
    memcpy(sSparkleThresholds, sparkle, sizeof(sparkle));
    memcpy(sVibrationData, shake, sizeof(shake));
}

// A member's packet in the received-command table: only its press bit counts.
void Press(u8 player, bool pressed)
{
    VezevEzidaGame_LocalState state = {};
    state.sendFlag = VEZEV_EZIDA_SEND_FLAG;
    state.pushedAButton = pressed;
    gRecvCmds[player][0] = WLXCMD_PACKET;
    memcpy(&gRecvCmds[player][1], &state, sizeof(state));
}

class BerryCrushPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallTables();
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        memset(&gMain, 0, sizeof(gMain));
        memset(&game, 0, sizeof(game));
        gWlx.status = 0;
        game.playerCount = 3;
        game.targetAPresses = 64;
        game.targetDepth = (64 << 8) / 32;
        game.numBigSparkleChecks = -1;
    }
    // The link a started game made up ends with the case.
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;
    }

    // One leader frame of counting with the given members pressing (player 0 is the leader).
    void LeaderFrame(std::vector<u8> pressers)
    {
        memset(gRecvCmds, 0, sizeof(gRecvCmds));
        memset(&game.localState, 0, sizeof(game.localState));
        for (u8 i = 0; i < game.playerCount; i++)
            Press(i, false);
        for (u8 p : pressers)
            Press(p, true);
        for (u8 i = 0; i < 5; i++)
            game.players[i].inputState = INPUT_STATE_NONE;
        game.leaderTimer++;
        HandlePartnerInput(&game);
        VezevEzida_BuildLocalState(&game);
    }

    VezevEzidaGame game;
};

TEST_F(BerryCrushPlayTest, SimultaneousPressesAreSynchronisedAndEarnTheBonus)
{
    struct Case
    {
        std::vector<u8> pressers;
        s16 total;
        u16 synced[3];
        u8 pressedFlags;
    };
    const Case kCases[] = {
        {{1}, 1, {0, 0, 0}, 0x2},
        {{1, 2}, 2 + 1, {0, 1, 1}, 0x6},
        {{0, 1, 2}, 3 + 2, {1, 1, 1}, 0x7},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.total);
        SetUp();
        LeaderFrame(c.pressers);
        EXPECT_EQ(game.totalAPresses, c.total);
        EXPECT_EQ(game.localState.playerPressedAFlags, c.pressedFlags);
        for (u8 i = 0; i < 3; i++)
            EXPECT_EQ(game.players[i].numSyncedAPresses, c.synced[i]) << int(i);
        // Each presser's 3 bits: its cycle (now 1) + 1, plus 4 when synchronised.
        for (u8 p : c.pressers)
            EXPECT_EQ((game.localState.inputFlags >> (3 * p)) & 7, c.pressers.size() > 1 ? 6u : 2u);
    }
}

TEST_F(BerryCrushPlayTest, TheLidReachesTheBottomExactlyAtTheTarget)
{
    // 64 presses over 32 pixels: one presser a frame moves half a pixel.
    for (int f = 1; f < 64; f++)
    {
        LeaderFrame({1});
        ASSERT_EQ(game.localState.depth, f / 2) << f;
        ASSERT_FALSE(game.localState.endGame) << f;
    }
    LeaderFrame({1});
    EXPECT_EQ(game.totalAPresses, 64);
    EXPECT_EQ(game.localState.depth, 32);
    EXPECT_TRUE(game.localState.endGame);
}

TEST_F(BerryCrushPlayTest, EvenPressesBuildAStreak)
{
    // Each gap is compared with the one before: 10, 10, 9, 10 keep the streak; 20 breaks it,
    // and the 10 after the 20 breaks it again.
    const u16 times[] = {10, 20, 30, 39, 49, 69, 79, 89};
    const u16 streaks[] = {0, 1, 2, 3, 4, 0, 0, 1};
    for (size_t i = 0; i < sizeof(times) / sizeof(times[0]); i++)
    {
        game.timer = times[i];
        LeaderFrame({2});
        EXPECT_EQ(game.players[2].neatInputStreak, streaks[i]) << times[i];
    }
    EXPECT_EQ(game.players[2].maxNeatInputStreak, 4);
}

TEST_F(BerryCrushPlayTest, SparkleChecksRunOnTheirFrames)
{
    game.localId = 0;
    struct Case
    {
        u16 timer;
        s16 bigCounter;
        s16 sparkleCounter;
        s16 checks;
        s16 bigSparkles;
        u8 amount;
        s16 sparkleLeft;
    };
    const Case kCases[] = {
        {30, 9, 5, 0, 1, 2, 0},    // three players: above 8 is a big sparkle; 5 reaches 2 and 4
        {45, 0, 9, -1, 0, 4, 0},   // a sparkle check only
        {60, 8, 1, 0, 0, 0, 0},    // 8 is not above 8
        {31, 20, 7, -1, 0, 0, 7},  // no check on other frames
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.timer);
        memset(gSendCmd, 0, sizeof(gSendCmd));
        game.timer = c.timer;
        game.bigSparkleCounter = c.bigCounter;
        game.sparkleCounter = c.sparkleCounter;
        game.numBigSparkleChecks = -1;
        game.numBigSparkles = 0;
        game.sparkleAmount = 0;
        memset(&game.localState, 0, sizeof(game.localState));
        HandlePlayerInput(&game);
        EXPECT_EQ(game.numBigSparkleChecks, c.checks);
        EXPECT_EQ(game.numBigSparkles, c.bigSparkles);
        EXPECT_EQ(game.sparkleAmount, c.amount);
        EXPECT_EQ(game.sparkleCounter, c.sparkleLeft);
        EXPECT_EQ(gSendCmd[0], WLXCMD_PACKET);   // the leader sends every frame
    }
}

TEST_F(BerryCrushPlayTest, TheReceivedCommandsAreFlushedAfterSixtyOrSeventyFrames)
{
    struct Case
    {
        u16 cmdTimer;
        u8 pressedFlags;
        bool flushed;
    };
    const Case kCases[] = {
        {59, 0, false}, {60, 0, true}, {60, 1, false}, {69, 1, false}, {70, 1, true},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.cmdTimer);
        memset(gSendCmd, 0, sizeof(gSendCmd));
        Press(3, true);
        game.timer = 1;   // no sparkle frame
        game.cmdTimer = c.cmdTimer;
        memset(&game.localState, 0, sizeof(game.localState));
        game.localState.playerPressedAFlags = c.pressedFlags;
        HandlePlayerInput(&game);
        EXPECT_EQ(gRecvCmds[3][0] == 0, c.flushed);
        EXPECT_EQ(game.cmdTimer, c.flushed ? 0 : c.cmdTimer + 1);
    }
}

TEST_F(BerryCrushPlayTest, AMemberSendsOnlyOnANewPressAndCountsHeldFrames)
{
    game.localId = 2;
    game.timer = 100;
    gMain.heldKeys = A_BUTTON;
    for (int f = 0; f < 5; f++)
    {
        memset(&game.localState, 0, sizeof(game.localState));
        HandlePlayerInput(&game);
    }
    EXPECT_EQ(gSendCmd[0], 0);
    EXPECT_EQ(game.players[2].timePressingA, 5);
    gMain.newKeys = A_BUTTON;
    memset(&game.localState, 0, sizeof(game.localState));
    HandlePlayerInput(&game);
    EXPECT_EQ(gSendCmd[0], WLXCMD_PACKET);
    EXPECT_EQ(game.players[2].timePressingA, 6);
    // Held A stops counting at the play time.
    game.players[2].timePressingA = 100;
    HandlePlayerInput(&game);
    EXPECT_EQ(game.players[2].timePressingA, 100);
}

TEST_F(BerryCrushPlayTest, TheLeadersPacketMovesTheLidAndADepthAbove32IsClamped)
{
    struct Case
    {
        u16 cmd;
        u16 depth;
        s16 expectedDepth;
        bool taken;
    };
    const Case kCases[] = {
        {WLXCMD_PACKET, 20, 20, true},
        {WLXCMD_PACKET, 200, 32, true},
        {0x2E00, 20, -104, false},   // another command: not a play packet
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.depth);
        game.depth = -104;
        game.timer = 0;
        game.playedSound = TRUE;
        VezevEzidaGame_LocalState state = {};
        state.sendFlag = VEZEV_EZIDA_SEND_FLAG;
        state.depth = c.depth;
        state.timer = 777;
        state.endGame = 1;
        gRecvCmds[0][0] = c.cmd;
        memcpy(&gRecvCmds[0][1], &state, sizeof(state));
        game.endGame = FALSE;
        RecvLinkData(&game);
        EXPECT_EQ(game.depth, c.expectedDepth);
        EXPECT_EQ(game.timer, c.taken ? 777 : 0);
        EXPECT_EQ((bool)game.endGame, c.taken);
        EXPECT_FALSE(game.playedSound);   // no press in the packet: the sound flag clears either way
    }
}

void ExitCallback(void)
{
}

// A leader's round of three players from its first play frame: member 1 presses once on frame
// `pressFrame` against a target of one press; the leader's packet comes back to it each frame
// as the link would hand it on. The game state once the play has ended, and the timer.
struct RoundEnd
{
    u16 gameState;
    u16 timer;
    u32 frames;
};

RoundEnd PlayRoundAsLeader(u32 pressFrame)
{
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    orvane_test::ResetGamePools();
    // No fonts: the messages print nothing, as these frames run no printers.
    SetFontsPointer(nullptr);
    gReceivedRemoteLinkPlayers = 1;
    gWirelessCommType = 1;
    gWlx.parentChild = WLX_ROLE_PARENT;
    gWlx.multiplayerId = 0;
    gWlx.playerCount = 3;
    StartVezevEzida(ExitCallback);
    VezevEzidaGame *g = GetVezevEzidaGame();
    RoundEnd end = {0, 0, 0};
    if (g == nullptr)
        return end;
    g->targetAPresses = 1;
    g->targetDepth = (1 << 8) / 32;
    g->numBigSparkleChecks = -1;
    g->gameState = STATE_PLAYING;
    RunOrScheduleCommand(CMD_PLAY_GAME_LEADER, SCHEDULE_CMD, nullptr);
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    memset(gSendCmd, 0, sizeof(gSendCmd));
    for (u32 frame = 1; frame < 40000 && g->gameState == STATE_PLAYING; frame++)
    {
        Press(1, frame == pressFrame);
        Press(2, false);
        g->cmdCallback(g, g->commandParams);
        memcpy(gRecvCmds[0], gSendCmd, sizeof(gRecvCmds[0]));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        end.frames = frame;
    }
    end.gameState = g->gameState;
    end.timer = g->timer;
    QuitVezevEzida(ExitCallback);
    return end;
}

TEST_F(BerryCrushPlayTest, TheTenMinuteLimitEndsInTimeUpEvenWhenTheTargetIsReachedThatFrame)
{
    struct Case
    {
        const char *name;
        u32 pressFrame;
        u16 gameState;
        u16 timer;
    };
    const Case kCases[] = {
        {"the target reached early", 100, STATE_FINISHED, 100},
        {"one frame before the limit", 35999, STATE_FINISHED, 35999},
        {"reached on the limit's frame", 36000, STATE_TIMES_UP, 36000},
        {"never reached", 0, STATE_TIMES_UP, 36000},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        RoundEnd end = PlayRoundAsLeader(c.pressFrame);
        EXPECT_EQ(end.gameState, c.gameState);
        EXPECT_EQ(end.timer, c.timer);
    }
}

// The game's own leader packets over a round where members 1 and 2 press in a pattern against
// a target of 40, recorded frame by frame with the lid and timer the leader showed.
struct Traced
{
    std::vector<std::vector<u16>> packets;
    std::vector<s16> depth;
    std::vector<u16> timer;
    u16 endState;
};

void StartGame(u8 multiplayerId)
{
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    orvane_test::ResetGamePools();
    // No fonts: the messages print nothing, as these frames run no printers.
    SetFontsPointer(nullptr);
    gReceivedRemoteLinkPlayers = 1;
    gWirelessCommType = 1;
    gWlx.parentChild = multiplayerId == 0 ? WLX_ROLE_PARENT : WLX_ROLE_CHILD;
    gWlx.multiplayerId = multiplayerId;
    gWlx.playerCount = 3;
    StartVezevEzida(ExitCallback);
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    memset(gSendCmd, 0, sizeof(gSendCmd));
}

void IntoPlay(VezevEzidaGame *g, u16 cmd)
{
    g->targetAPresses = 40;
    g->targetDepth = (40 << 8) / 32;
    g->numBigSparkleChecks = -1;
    g->gameState = STATE_PLAYING;
    RunOrScheduleCommand(cmd, SCHEDULE_CMD, nullptr);
}

Traced RecordLeaderRound(void)
{
    Traced t;
    StartGame(0);
    VezevEzidaGame *g = GetVezevEzidaGame();
    if (g == nullptr)
        return t;
    IntoPlay(g, CMD_PLAY_GAME_LEADER);
    for (u32 frame = 1; frame < 2000 && g->gameState == STATE_PLAYING; frame++)
    {
        Press(1, frame % 7 == 0);
        Press(2, frame % 5 == 0 || frame % 7 == 0);
        g->cmdCallback(g, g->commandParams);
        t.packets.emplace_back(gSendCmd, gSendCmd + sizeof(gRecvCmds[0]) / sizeof(u16));
        memcpy(gRecvCmds[0], gSendCmd, sizeof(gRecvCmds[0]));
        memset(gSendCmd, 0, sizeof(gSendCmd));
        t.depth.push_back(g->depth);
        t.timer.push_back(g->timer);
    }
    t.endState = g->gameState;
    QuitVezevEzida(ExitCallback);
    return t;
}

TEST_F(BerryCrushPlayTest, AMemberReplayingTheLeadersPacketsShowsTheSameLidAndTimeAndEndsTheSameWay)
{
    Traced leader = RecordLeaderRound();
    ASSERT_FALSE(leader.packets.empty());
    EXPECT_EQ(leader.endState, STATE_FINISHED);
    EXPECT_EQ(leader.depth.back(), VEZEV_EZIDA_MAX_DEPTH);

    StartGame(1);
    VezevEzidaGame *g = GetVezevEzidaGame();
    ASSERT_NE(g, nullptr);
    IntoPlay(g, CMD_PLAY_GAME_MEMBER);
    memset(gRecvCmds, 0, sizeof(gRecvCmds));
    size_t frame = 0;
    for (; frame < leader.packets.size() && g->gameState == STATE_PLAYING; frame++)
    {
        g->cmdCallback(g, g->commandParams);
        memset(gSendCmd, 0, sizeof(gSendCmd));
        SCOPED_TRACE(frame);
        ASSERT_EQ(g->depth, leader.depth[frame]);
        ASSERT_EQ(g->timer, leader.timer[frame]);
        memcpy(gRecvCmds[0], leader.packets[frame].data(), sizeof(gRecvCmds[0]));
    }
    EXPECT_EQ(g->gameState, STATE_FINISHED);
    EXPECT_EQ(frame, leader.packets.size());
    QuitVezevEzida(ExitCallback);
}

TEST_F(BerryCrushPlayTest, TheBerryComesFromThePouchAndLeavingWithoutOneTakesNothing)
{
    struct Case
    {
        const char *name;
        u16 inBag;
        u16 count;
        u16 chosen;
        u16 berryId;
        u16 left;   // of inBag afterwards
        u16 itemAfter;
    };
    const Case kCases[] = {
        {"a berry chosen", 140, 2, 140, 7, 1, 140},
        {"the last of the kind", 175, 1, 175, 42, 0, 175},
        {"left without a berry", 140, 2, 0, 0, 2, 133},
        {"chosen but not in the bag", 0, 0, 150, 0, 0, 133},
        {"not a berry", 13, 1, 13, 0, 1, 133},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        StartGame(1);
        item_world::Install();
        if (c.inBag != 0)
        {
            ASSERT_TRUE(AddBagItem(c.inBag, c.count));
        }
        VezevEzidaGame *g = GetVezevEzidaGame();
        ASSERT_NE(g, nullptr);
        g->players[1].berryId = 30;
        RunOrScheduleCommand(CMD_PICK_BERRY, SCHEDULE_CMD, nullptr);
        g->cmdCallback(g, g->commandParams);   // to the pouch
        gMain.callback2();
        EXPECT_EQ(GetVezevEzidaGame()->mainTask, TASK_NONE) << "no main task while the pouch is open";
        ASSERT_NE(sStaticCnt.savedCallback, nullptr);
        gSpecialVar_ItemId = c.chosen;
        sStaticCnt.savedCallback();   // the pouch closes
        EXPECT_EQ(g->players[1].berryId, c.berryId);
        EXPECT_EQ(gSpecialVar_ItemId, c.itemAfter);
        if (c.inBag != 0)
        {
            EXPECT_EQ(BagGetQuantityByItemId(c.inBag), c.left);
        }
        EXPECT_NE(g->mainTask, TASK_NONE) << "the game goes on";
        QuitVezevEzida(ExitCallback);
    }
}

TEST_F(BerryCrushPlayTest, TheLinkedSaveStartsOnlyOnceEveryPlayerReachedTheBarrier)
{
    StartGame(1);
    VezevEzidaGame *g = GetVezevEzidaGame();
    ASSERT_NE(g, nullptr);
    g->timer = 600;
    gWlx.callback = nullptr;
    RunOrScheduleCommand(CMD_SAVE, SCHEDULE_CMD, nullptr);
    auto frames = [&](int n) {
        for (int f = 0; f < n && g->cmdCallback != nullptr; f++)
        {
            g->cmdCallback(g, g->commandParams);
            RunTasks();
        }
    };
    frames(12);   // the standby message, then the barrier
    EXPECT_NE(gWlx.callback, nullptr) << "the barrier was entered";
    EXPECT_FALSE(FuncIsActiveTask(Task_LinkFullSave)) << "no save before every player reached the barrier";
    frames(30);
    EXPECT_FALSE(FuncIsActiveTask(Task_LinkFullSave));
    gWlx.callback = nullptr;   // the others arrived
    frames(1);
    EXPECT_TRUE(FuncIsActiveTask(Task_LinkFullSave));
    QuitVezevEzida(ExitCallback);
    ResetTasks();
}

}   // namespace
