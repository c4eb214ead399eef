// Tests of the berry-picking minigame's record: scores and rankings, the
// prize, the saved records, the entry without a link and the party special.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "critter/critter.h"
#include "gfx/task.h"
#include "link/link.h"
#include "link/wireless.h"
#include "multiplayer/trirunner_berry_picking_board.h"
#include "vnt/io_reg.h"
#include <string>
#include <algorithm>
#include "multiplayer/trirunner_berry_picking.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

namespace
{

class BerryPickingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock1Ptr = &gSaveBlock1;
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InitHeap(gHeap, HEAP_SIZE);
        gReceivedRemoteLinkPlayers = FALSE;
        gWirelessCommType = 0;   // the cases that link, link by cable
        sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
        ASSERT_NE(sGame, nullptr);
    }
    void TearDown() override
    {
        Free(sGame);
        sGame = nullptr;
    }

    // Sets each player's blue, green, gold and missed counts.
    void SetResults(std::initializer_list<std::array<u16, 4>> rows)
    {
        sGame->numPlayers = (u8)rows.size();
        u8 i = 0;
        for (const auto &r : rows)
        {
            for (u8 j = 0; j < 4; j++)
                sGame->berryResults[i][j] = r[j];
            i++;
        }
    }
};

TEST_F(BerryPickingTest, ScoresWeighTheKindsAndNeverFallBelowZero)
{
    struct Case
    {
        std::array<u16, 4> counts;
        u32 score;
    } cases[] = {
        {{0, 0, 0, 0}, 0},       {{1, 1, 1, 0}, 90},     {{3, 0, 0, 1}, 0},
        {{0, 0, 1, 1}, 0},       {{0, 2, 0, 1}, 10},     {{0, 0, 0, 5}, 0},
        {{20000, 20000, 20000, 0}, 1800000},
    };
    for (const Case &c : cases)
    {
        SetResults({c.counts});
        EXPECT_EQ(GetScore(0), c.score) << c.counts[0] << " " << c.counts[1] << " " << c.counts[2];
    }
    SetResults({{20000, 20000, 20000, 0}});
    EXPECT_EQ(GetHighestScore(), 999990u);
    EXPECT_EQ(GetBerriesPicked(0), 9999);
}

TEST_F(BerryPickingTest, TiedScoresShareTheirRanking)
{
    SetResults({{10, 0, 0, 0}, {10, 0, 0, 0}, {5, 0, 0, 0}, {0, 0, 0, 9}});
    EXPECT_EQ(GetScoreRanking(0), 0);
    EXPECT_EQ(GetScoreRanking(1), 0);
    EXPECT_EQ(GetScoreRanking(2), 2);
    EXPECT_EQ(GetScoreRanking(3), 3);
    EXPECT_EQ(GetHighestBerryResult(BERRY_MISSED), 9);
}

TEST_F(BerryPickingTest, OnlyTheHighestScoreAboveTheThresholdWinsAValidPrize)
{
    struct Case
    {
        const char *what;
        u8 self;
        std::array<u16, 4> mine, other;
        u16 prize;
        bool prized;
    } cases[] = {
        {"lower score", 0, {100, 0, 0, 0}, {400, 0, 0, 0}, 3, false},
        {"tied top score", 1, {400, 0, 0, 0}, {400, 0, 0, 0}, 3, true},
        {"both capped", 0, {0, 0, 30000, 0}, {0, 0, 25000, 0}, 3, true},
        {"prize index past the last berry", 0, {400, 0, 0, 0}, {0, 0, 0, 0}, 44, false},
    };
    for (const Case &c : cases)
    {
        SetResults({c.mine, c.other});
        sGame->multiplayerId = c.self;
        for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
            sGame->berryResults[i][BERRY_PRIZE] = c.prize;
        u8 outcome = TryGivePrize();
        if (c.prized)
            EXPECT_NE(outcome, NO_PRIZE) << c.what;
        else
            EXPECT_EQ(outcome, NO_PRIZE) << c.what;
    }
}

TEST_F(BerryPickingTest, ThePrizeComesFromThePlayerCountsRowAndReachesEveryPlayer)
{
    for (u8 r = 0; r < NUM_PRIZE_ROWS; r++)
        for (u8 c = 0; c < NUM_PRIZES_PER_ROW; c++)
            sPrizeBerryIds[r][c] = (u8)(r * 10 + c);
    struct Case
    {
        u8 players, row;
    } cases[] = {{1, 0}, {3, 0}, {4, 1}, {5, 2}};
    for (const Case &c : cases)
    {
        sGame->numPlayers = c.players;
        SetRandomPrize();
        u16 prize = sGame->berryResults[0][BERRY_PRIZE];
        EXPECT_EQ(prize / 10, c.row) << (int)c.players;
        for (u8 i = 1; i < MAX_BERRY_PICK_PLAYERS; i++)
            EXPECT_EQ(sGame->berryResults[i][BERRY_PRIZE], prize);
        sGame->multiplayerId = 2;
        EXPECT_EQ(GetPrizeItemId(), 133 + prize);
    }
}

TEST_F(BerryPickingTest, RecordsOnlyRiseAndAreCapped)
{
    BerryPickingResults &rec = gSaveBlock2Ptr->berryPick;
    rec.bestScore = 500;
    rec.berriesPicked = 40;
    rec.berriesPickedInRow = 7;
    SetResults({{10, 0, 0, 0}});   // worse on every count
    sGame->maxBerriesPickedInRow = 3;
    TryUpdateRecords();
    EXPECT_EQ(rec.bestScore, 500u);
    EXPECT_EQ(rec.berriesPicked, 40);
    EXPECT_EQ(rec.berriesPickedInRow, 7);

    SetResults({{30000, 0, 30000, 0}});
    sGame->maxBerriesPickedInRow = 12;
    TryUpdateRecords();
    EXPECT_EQ(rec.bestScore, 999990u);
    EXPECT_EQ(rec.berriesPicked, 9999);
    EXPECT_EQ(rec.berriesPickedInRow, 12);
}

TEST_F(BerryPickingTest, InitialisationKeepsTheDifficultyAndSetsThePositions)
{
    sGame->difficulty[1] = 6;
    sGame->berriesEaten[1] = 30;
    sGame->maxBerriesPickedInRow = 9;
    sGame->berryResults[2][BERRY_GOLD] = 4;
    InitTrirunnerGame(sGame);
    EXPECT_EQ(sGame->difficulty[1], 6);
    EXPECT_EQ(sGame->berriesEaten[1], 30);
    EXPECT_EQ(sGame->maxBerriesPickedInRow, 9);
    EXPECT_EQ(sGame->berryResults[2][BERRY_GOLD], 0);
    EXPECT_EQ(sGame->playersAttemptingPick[10][1], 0xFF);
    EXPECT_GE(sGame->numPlayers, 1);
    EXPECT_EQ(sGame->posToPlayerId[0], 0);
}

void ExitHere()
{
}

TEST_F(BerryPickingTest, WithoutLinkedPlayersTheGameReturnsAtOnce)
{
    Free(sGame);
    sGame = nullptr;
    gMain.callback2 = nullptr;
    StartTrirunnerBerryPicking(0, ExitHere);
    EXPECT_EQ(gMain.callback2, ExitHere);
    EXPECT_EQ(sGame, nullptr);
}

TEST_F(BerryPickingTest, TheSpecialFindsATrirunnerButNotItsEgg)
{
    struct Case
    {
        const char *what;
        u16 species;
        u8 slot;
        bool egg;
        u16 result;
    } cases[] = {
        {"empty party", 0, 0, false, FALSE},
        {"other species", 25, 2, false, FALSE},
        {"a trirunner in the last slot", SPECIES_TRIRUNNER, 5, false, TRUE},
        {"a trirunner egg", SPECIES_TRIRUNNER, 1, true, FALSE},
    };
    for (const Case &c : cases)
    {
        ZeroPlayerPartyCritters();
        if (c.species != 0)
        {
            CreateCritter(&gPlayerParty[c.slot], c.species, 5, 0, TRUE, 0, OT_ID_PRESET, 0);
            if (c.egg)
            {
                u8 isEgg = 1;
                SetCritterData(&gPlayerParty[c.slot], CRITTER_FIELD_IS_EGG, &isEgg);
            }
        }
        gSpecialVar_Result = 0xAB;
        IsTrirunnerInParty();
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.what;
    }
}

TEST_F(BerryPickingTest, TheLeadersOwnPickTakesEffectFourFramesAfterItsKey)
{
    sGame->numPlayers = 1;
    sGame->berryColStart = 4;
    sGame->berryColEnd = 7;
    SetGameFunc(FUNC_PLAY_GAME);
    std::vector<u8> seen;
    for (int f = 0; f < 7; f++)
    {
        gMain.newKeys = f == 0 ? DPAD_UP : 0;
        PlayGame_Leader();
        seen.push_back(sGame->players[0].comm.pickState);
    }
    EXPECT_EQ(seen, (std::vector<u8>{PICK_NONE, PICK_NONE, PICK_NONE, PICK_NONE, PICK_MIDDLE, PICK_NONE, PICK_NONE}));
    sGame->numGraySquares = 10;
    PlayGame_Leader();
    EXPECT_EQ(sGame->funcId, FUNC_WAIT_END_GAME);
    EXPECT_EQ(sGame->prevFuncId, FUNC_PLAY_GAME);
}

TEST_F(BerryPickingTest, AMembersKeysSetItsPickOnlyWhileTheLeaderShowsItIdle)
{
    struct Case
    {
        u16 keys;
        u8 shown, pick;
    } cases[] = {
        {DPAD_UP | DPAD_LEFT, PICK_NONE, PICK_MIDDLE}, {DPAD_RIGHT, PICK_NONE, PICK_RIGHT},
        {DPAD_LEFT, PICK_NONE, PICK_LEFT},             {DPAD_LEFT, PICK_RIGHT, PICK_MIDDLE},
        {0, PICK_RIGHT, PICK_NONE},
    };
    sGame->numPlayers = 2;
    sGame->multiplayerId = 1;
    for (const Case &c : cases)
    {
        sGame->player.comm.pickState = PICK_MIDDLE;
        sGame->players[1].comm.pickState = c.shown;
        gMain.newKeys = c.keys;
        PlayGame_Member();
        EXPECT_EQ(sGame->player.comm.pickState, c.pick) << c.keys;
    }
}

TEST_F(BerryPickingTest, TheLeaderEndsPlayOnlyWhenNothingFallsAndEveryMemberIsReady)
{
    sGame->numPlayers = 3;
    sGame->numGraySquares = 12;
    sGame->berryColStart = 2;
    sGame->berryColEnd = 9;
    for (u8 c = 2; c < 9; c++)
        sGame->berryState[c] = BERRYSTATE_SQUISHED;
    sGame->maxBerriesPickedInRow = 0;
    SetGameFunc(FUNC_WAIT_END_GAME);
    sGame->readyToEnd[1] = TRUE;
    WaitEndGame_Leader();
    EXPECT_EQ(sGame->numGraySquares, 10);
    EXPECT_FALSE(sGame->allReadyToEnd) << "member 2 has not seen the end";
    sGame->readyToEnd[2] = TRUE;
    WaitEndGame_Leader();
    EXPECT_TRUE(sGame->allReadyToEnd);
    EXPECT_EQ(sGame->funcId, FUNC_WAIT_END_GAME);
    WaitEndGame_Leader();
    EXPECT_EQ(sGame->funcId, FUNC_INIT_RESULTS);
}

TEST_F(BerryPickingTest, TheLeadersResultsBlockIsHeldAtItsLimits)
{
    struct Case
    {
        const char *what;
        u8 index;
        u16 sent, taken;
        bool line;
    } cases[] = {
        {"ordinary count", BERRY_GOLD, 120, 120, false},
        {"count at the limit", BERRY_BLUE, 20000, 20000, false},
        {"count above", BERRY_MISSED, 65535, 20000, true},
        {"run above", BERRY_IN_ROW, 10000, 9999, true},
        {"prize as sent", BERRY_PRIZE, 44, 44, false},
    };
    for (const Case &c : cases)
    {
        u8 block[MAX_BERRY_PICK_PLAYERS * NUM_BERRY_RESULTS * 2] = {};
        block[(3 * NUM_BERRY_RESULTS + c.index) * 2] = (u8)c.sent;
        block[(3 * NUM_BERRY_RESULTS + c.index) * 2 + 1] = (u8)(c.sent >> 8);
        testing::internal::CaptureStderr();
        TakeLeaderBerryResults(block);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sGame->berryResults[3][c.index], c.taken) << c.what;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.line ? 1 : 0) << c.what;
    }
    // A prize past the last berry gives nothing and saves nothing.
    sGame->numPlayers = 1;
    sGame->multiplayerId = 0;
    sGame->berryResults[0][BERRY_BLUE] = 400;
    sGame->berryResults[0][BERRY_PRIZE] = 44;
    testing::internal::CaptureStderr();
    EXPECT_EQ(TryGivePrize(), NO_PRIZE);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(BerryPickingTest, ShinyFlagsArriveFromEveryPlayerAndOnlyTheirLowBitCounts)
{
    ResetTasks();
    ResetBlockReceivedFlags();
    sGame->numPlayers = 3;
    sGame->multiplayerId = 0;
    u8 taskId = CreateTask(Task_CommunicateCritterInfo, 4);
    ASSERT_NE(taskId, TASK_NONE);
    const u8 sent[3] = {1, 0xFE, 0x03};   // the second one's low bit is clear
    bool ended = false;
    for (int f = 0; f < 10 && !ended; f++)
    {
        if (f == 3)
            for (u8 i = 0; i < 3; i++)
            {
                gBlockRecvBuffer[i][0] = sent[i];
                SetBlockReceivedFlag(i);
            }
        RunTasks();
        gLinkCallback = nullptr;   // the block went out: no cable to wait for
        ended = !FuncIsActiveTask(Task_CommunicateCritterInfo);
        if (f < 3)
        {
            EXPECT_FALSE(ended) << "ended before the blocks arrived";
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(sGame->critterInfo[0].isShiny, 1);
    EXPECT_EQ(sGame->critterInfo[1].isShiny, 0);
    EXPECT_EQ(sGame->critterInfo[2].isShiny, 1);
}

}   // namespace
