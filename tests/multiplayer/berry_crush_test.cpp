// The berry-crushing minigame: the leader's results worked by hand (silkiness, powder, the random
// pages, the ranking), the pressing-speed records and the powder account, the check of the leader's
// results block, the refused start, and the rankings special.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "constants/characters.h"
#include "gfx/task.h"
#include "item/berry_powder.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/berry_crush.h"
#include "script/script.h"
#include "system/main.h"
#include "system/heap.h"
#include "system/save_blocks.h"

namespace {

void ExitCallback(void)
{
}

// Some cases run the result functions directly on the fixture's own game, zeroed in SetUp; others
// start a real one and reach it through GetVezevEzidaGame. The save block is zeroed too, so
// records and powder start from nothing.
class BerryCrushTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 0);
        ResetTasks();
        InitHeap(gHeap, HEAP_SIZE);
        memset(&game, 0, sizeof(game));
    }
    // The link a started game made up ends with the case.
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;
    }

    // A finished round of `count` players over `timer` frames with berries worth `powder`.
    void Round(u8 count, u16 timer, s32 powder)
    {
        game.playerCount = count;
        game.timer = timer;
        // game.powder goes in as the worth of the berries; the award comes out in results.powder.
        game.powder = powder;
    }

    VezevEzidaGame game;
};

TEST_F(BerryCrushTest, SilkinessAndPowderFollowTheBigSparkleChecks)
{
    struct Case
    {
        const char *name;
        u8 players;
        s32 berryPowder;
        s16 bigSparkles;
        s16 checks;
        u16 silkiness;
        u32 powder;
    };
    // Silkiness is 50 plus half the percentage of checks that were big sparkles: 10 of 20 gives
    // 75, 1 of 3 gives 66. With no checks it stays 50. Powder is players x berry powder x
    // silkiness / 100, but worked in 256ths: the last case would be 237 with exact percentages and
    // is 236.
    const Case kCases[] = {
        {"no check at all", 2, 31, 0, 0, 50, 31},        // 2 x 31 x 50 / 100
        {"no big sparkle", 3, 41, 0, 20, 50, 61},        // 3 x 41 / 2 = 61.5 rounded down
        {"a big sparkle at every check", 3, 41, 20, 20, 100, 123},
        {"half the checks", 5, 100, 10, 20, 75, 375},
        {"one in three", 4, 90, 1, 3, 66, 236},   // 0.66 is 168/256 in Q24.8: 360 x 168 / 256 rounded down
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        Round(c.players, 600, c.berryPowder);
        game.numBigSparkles = c.bigSparkles;
        game.numBigSparkleChecks = c.checks;
        VezevEzida_CalcResults(&game, 0);
        EXPECT_EQ(game.results.silkiness, c.silkiness);
        EXPECT_EQ(game.results.powder, c.powder);
        EXPECT_EQ(game.results.time, 600);
    }
}

TEST_F(BerryCrushTest, RandomPagesRankThePlayers)
{
    // 1200 frames are 20 seconds. The target, 130, differs from the 160 presses made, so the rate
    // is seen to come from the target: 130 / 20 = 6.
    Round(3, 1200, 10);
    game.targetAPresses = 130;
    const u16 presses[3] = {40, 80, 40};
    // Neatness and cooperation are shares of the player's own presses, while power is the share of
    // the play time with A held: player 0 has 10 / 40 = 25%, 20 / 40 = 50% and 300 / 1200 = 25%. A
    // percentage is stored times 16, so 25% is 400 and 100% is 1600.
    const u16 neat[3] = {10, 80, 0};
    const u16 synced[3] = {20, 20, 40};
    const u16 held[3] = {300, 1200, 0};
    for (u8 i = 0; i < 3; i++)
    {
        game.players[i].numAPresses = presses[i];
        game.players[i].maxNeatInputStreak = neat[i];
        game.players[i].numSyncedAPresses = synced[i];
        game.players[i].timePressingA = held[i];
    }
    struct Case
    {
        u16 random;
        u16 ranked[3];   // value with 4 fraction bits
        u8 ids[3];
    };
    const Case kCases[] = {
        {0, {1600, 400, 0}, {1, 0, 2}},     // neatness: 100%, 25%, 0%
        {1, {1600, 800, 400}, {2, 0, 1}},   // cooperation: 100%, 50%, 25%
        {5, {1600, 400, 0}, {1, 0, 2}},     // power: held the whole play is exactly 100.00
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.random);
        // The game isn't cleared between cases, so each call has to replace the ranking the last
        // one left.
        VezevEzida_CalcResults(&game, c.random);
        const VezevEzidaGame_Results &r = game.results;
        // Column 7 of row 0 holds the page, beyond the five player columns. Random 5 becomes page
        // 2.
        EXPECT_EQ(r.playerIdsRanked[0][7], c.random % 3);
        EXPECT_EQ(r.totalAPresses, 160);
        EXPECT_EQ(r.targetPressesPerSec, 130 / 20);
        for (u8 i = 0; i < 3; i++)
        {
            EXPECT_EQ(r.stats[1][i], c.ranked[i]) << "rank " << int(i);
            EXPECT_EQ(r.playerIdsRanked[1][i], c.ids[i]) << "rank " << int(i);
        }
        // Presses: 80 first, then the two 40s in id order.
        EXPECT_EQ(r.playerIdsRanked[0][0], 1);
        EXPECT_EQ(r.playerIdsRanked[0][1], 0);
        EXPECT_EQ(r.playerIdsRanked[0][2], 2);
        EXPECT_EQ(r.stats[0][0], 80);
    }
}

TEST_F(BerryCrushTest, EdgesOfTheResults)
{
    // Two players with equal presses keep the id order; a player with no press scores 0;
    // a play shorter than a second gives 0 presses per second instead of dividing by 0.
    Round(2, 59, 10);
    game.targetAPresses = 40;
    game.players[0].numAPresses = 0;
    game.players[1].numAPresses = 0;
    VezevEzida_CalcResults(&game, 2);
    EXPECT_EQ(game.results.targetPressesPerSec, 0);
    EXPECT_EQ(game.results.playerIdsRanked[0][0], 0);
    EXPECT_EQ(game.results.playerIdsRanked[0][1], 1);
    EXPECT_EQ(game.results.stats[1][0], 0);
    EXPECT_EQ(game.results.stats[1][1], 0);
    // Absent players' columns stay empty.
    EXPECT_EQ(game.results.stats[0][2], 0);
    EXPECT_EQ(game.results.playerIdsRanked[0][4], 0);
}

TEST_F(BerryCrushTest, SavingTheResultsKeepsTheBestSpeedPerPlayerCount)
{
    // A record's slot is the player count minus 2, so three players use slot 1.
    gSaveBlock2Ptr->vezevEzida.pressingSpeeds[1] = 0x0300;   // three players: 3 presses a second
    struct Case
    {
        const char *name;
        u8 players;
        u16 presses;
        u16 time;
        u16 speed;
        bool newRecord;
        u16 stored[4];
    };
    // Speed is presses per second with 8 fraction bits: 600 presses in 3600 frames, or 60 seconds,
    // are 10.0 or 0x0A00, and 45 in 30 seconds are 1.5 or 0x0180. The order matters, as the save
    // block is kept from case to case and each row lists the records built up so far. The
    // four-player slot stays 0.
    const Case kCases[] = {
        {"two players, first record", 2, 600, 3600, 0x0A00, true, {0x0A00, 0x0300, 0, 0}},
        {"three players, slower", 3, 120, 3600, 0x0200, false, {0x0A00, 0x0300, 0, 0}},
        {"three players, faster", 3, 480, 3600, 0x0800, true, {0x0A00, 0x0800, 0, 0}},
        {"five players, a half", 5, 45, 1800, 0x0180, true, {0x0A00, 0x0800, 0, 0x0180}},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        memset(&game, 0, sizeof(game));
        game.playerCount = c.players;
        game.results.totalAPresses = c.presses;
        game.results.time = c.time;
        VezevEzida_SaveResults(&game);
        EXPECT_EQ(game.pressingSpeed, c.speed);
        EXPECT_EQ((bool)game.newRecord, c.newRecord);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(gSaveBlock2Ptr->vezevEzida.pressingSpeeds[i], c.stored[i]) << i;
    }
}

TEST_F(BerryCrushTest, PowderGoesIntoTheAccountUpToItsCap)
{
    struct Case
    {
        u32 before;
        u32 after;
        bool noRoom;
    };
    // The cap is 99999. 99879 + 120 lands exactly on it and still counts as room; 99900 + 120
    // would be 100020, so 99 go in and the flag is set.
    const Case kCases[] = {{0, 120, false}, {99879, 99999, false}, {99900, 99999, true}};
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.before);
        memset(&game, 0, sizeof(game));
        game.playerCount = 2;
        game.results.time = 600;
        game.results.powder = 120;
        SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, c.before);
        VezevEzida_SaveResults(&game);
        // The game keeps the full award, even when less of it fitted.
        EXPECT_EQ(game.powder, 120);
        EXPECT_EQ((bool)game.noRoomForPowder, c.noRoom);
        EXPECT_EQ(GetBerryPowder(), c.after);
    }
}

TEST_F(BerryCrushTest, TheLeadersResultsBlockIsChecked)
{
    struct Case
    {
        const char *name;
        u8 row;
        u8 index;
        u8 value;
        bool valid;
    };
    // Ids and the page both have to be below 3 here, the ids because three play and the page
    // because it is stored already reduced to 0 to 2. Columns 3 and 4 belong to absent players.
    const Case kCases[] = {
        {"as sent", 0, 0, 1, true},
        {"ranked id of an absent player", 0, 2, 7, false},
        {"second row names player 3 of three", 1, 1, 3, false},
        {"random page 5", 0, 7, 5, false},
        {"random page 2", 0, 7, 2, true},
        {"absent columns are not read", 1, 4, 9, true},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        VezevEzidaGame_Results r = {};
        for (u8 i = 0; i < 3; i++)
            r.playerIdsRanked[0][i] = r.playerIdsRanked[1][i] = 2 - i;
        r.playerIdsRanked[c.row][c.index] = c.value;
        EXPECT_EQ((bool)VezevEzida_ResultsBlockValid(&r, 3), c.valid);
    }
}

TEST_F(BerryCrushTest, WithoutALinkTheGameDoesNotStart)
{
    gReceivedRemoteLinkPlayers = 0;
    gWirelessCommType = 0;
    gWlx.errorState = 0;
    StartVezevEzida(ExitCallback);
    EXPECT_EQ(GetVezevEzidaGame(), nullptr);
    EXPECT_EQ(gMain.callback2, ExitCallback);
    EXPECT_EQ(gWlx.errorState, 1);
    // With no game running the result is 2; ending a started game gives 0.
    EXPECT_EQ(QuitVezevEzida(nullptr), 2u);
}

// A member of three linked players with its game started; block status read from the plain
// received flags afterwards.
VezevEzidaGame *StartAsMember(void)
{
    ResetTasks();
    gReceivedRemoteLinkPlayers = 1;
    gWirelessCommType = 1;
    gWlx.parentChild = WLX_ROLE_CHILD;
    gWlx.multiplayerId = 1;
    gWlx.playerCount = 3;
    StartVezevEzida(ExitCallback);
    // Changed only after the start, which ran with type 1. The results case then marks a block as
    // received by setting gBlockReceivedStatus itself.
    gWirelessCommType = 2;
    return GetVezevEzidaGame();
}

TEST_F(BerryCrushTest, AStartedGameHoldsThePlayersAndItsFirstCommands)
{
    VezevEzidaGame *g = StartAsMember();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->localId, 1);
    EXPECT_EQ(g->playerCount, 3);
    EXPECT_EQ(g->gameState, STATE_INIT);
    EXPECT_EQ(g->nextCmd, CMD_FADE);
    EXPECT_EQ(g->afterPalFadeCmd, CMD_READY_BEGIN);
    EXPECT_EQ(g->savedCallback, ExitCallback);
    EXPECT_NE(g->cmdCallback, nullptr);
    EXPECT_NE(g->mainTask, TASK_NONE);
    for (int i = 3; i < 5; i++)   // absent players: seven characters of code 1
        EXPECT_EQ(g->players[i].name[0], 1);
    EXPECT_EQ(g->players[0].name[7], EOS);
    // No callback is passed, so quitting has to fall back on the one saved at the start.
    EXPECT_EQ(QuitVezevEzida(nullptr), 0u);
    EXPECT_EQ(GetVezevEzidaGame(), nullptr);
    EXPECT_EQ(gMain.callback2, ExitCallback);
}

TEST_F(BerryCrushTest, AHostileResultsBlockIsRefusedAndNothingIsSaved)
{
    struct Case
    {
        const char *name;
        u8 rankedId;
        u8 page;
        bool refused;
    };
    const Case kCases[] = {
        {"as sent", 2, 1, false},
        {"ranked id 7", 7, 1, true},
        {"page 5", 2, 5, true},
    };
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.name);
        // An accepted block stores powder and a record, so each case needs a zeroed save block for
        // its own check.
        SetUp();
        VezevEzidaGame *g = StartAsMember();
        ASSERT_NE(g, nullptr);
        gWlx.disconnectMode = 0;
        VezevEzidaGame_Results r = {};
        r.powder = 50;
        r.time = 600;
        // 100 presses in 600 frames, or 10 seconds, make a speed of 10.0, the 0x0A00 expected in
        // the three-player slot.
        r.totalAPresses = 100;
        r.playerIdsRanked[0][0] = c.rankedId;
        r.playerIdsRanked[0][1] = 1;
        r.playerIdsRanked[0][2] = 0;
        r.playerIdsRanked[1][1] = 1;
        r.playerIdsRanked[1][2] = 2;
        r.playerIdsRanked[0][7] = c.page;
        memcpy(gBlockRecvBuffer[0], &r, sizeof(r));
        memset(gBlockReceivedStatus, 0, sizeof(gBlockReceivedStatus));
        gBlockReceivedStatus[0] = TRUE;
        // Enters the command at the step that takes the leader's block, which is already in buffer
        // 0 and marked as received, so no exchange has to be played.
        g->cmdState = 6;
        RunOrScheduleCommand(CMD_CALC_RESULTS, SCHEDULE_CMD, nullptr);
        testing::internal::CaptureStderr();
        g->cmdCallback(g, g->commandParams);
        // A refusal clears the callback, so a second call would go through a null pointer. An
        // accepted block gets one more frame.
        if (g->cmdCallback != nullptr)
            g->cmdCallback(g, g->commandParams);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g->cmdCallback == nullptr, c.refused);
        EXPECT_EQ(gWlx.disconnectMode == WLX_DISCONNECT_ERROR, c.refused);
        // A refusal writes exactly one line to stderr, an accepted block none.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.refused ? 1 : 0);
        EXPECT_EQ(GetBerryPowder(), c.refused ? 0u : 50u);
        EXPECT_EQ(gSaveBlock2Ptr->vezevEzida.pressingSpeeds[1], c.refused ? 0 : 0x0A00);
        EXPECT_EQ(g->gameState, c.refused ? STATE_INIT : STATE_RESULTS_PRESSES);
        QuitVezevEzida(nullptr);
    }
}

}   // namespace
