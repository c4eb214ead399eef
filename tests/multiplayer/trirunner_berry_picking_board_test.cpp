// Tests of the berry-picking board on the leader: the first wave, falling by
// difficulty, picks and stuns, shared berries, the end of play, difficulty,
// the next berry's kind, missed-berry charges and the rankings.
#include <gtest/gtest.h>

#include <vector>

#include "berry_picking_world.h"
#include "multiplayer/trirunner_berry_picking_board.h"
#include "system/random.h"

namespace
{

using namespace berry_picking_world;

// Tests that loop over cases free the record themselves and null sGame, because NewGame builds a
// new one for the next case. TearDown then frees whichever record the last case left.
class BerryBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBoardTables();
    }
    void TearDown() override
    {
        Free(sGame);
        sGame = nullptr;
    }
    // Player i pecks with a pick: it enters the try state as the input machine does.
    static void Peck(u8 i, u8 pick)
    {
        // Both fields are needed: the pick names the head that moves, and the try state is what
        // marks the player as pecking. The leader's receive step sets the same pair when a
        // member's pick arrives.
        sGame->players[i].comm.pickState = pick;
        sGame->inputState[i] = INPUTSTATE_TRY_PICK;
    }
};

TEST_F(BerryBoardTest, TheFirstWaveDropsBlueBerriesOnEvenColumnsInPlay)
{
    for (u8 n = 1; n <= MAX_BERRY_PICK_PLAYERS; n++)
    {
        NewGame(n);
        InitFirstWaveOfBerries();
        for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
        {
            // The range is half open, so berryColEnd itself is out of play. Parity is taken from
            // the column number, not from the distance to berryColStart: when the range starts on
            // an odd column, its first berry is one column further in.
            bool inPlay = c >= sGame->berryColStart && c < sGame->berryColEnd;
            EXPECT_EQ(sGame->player.berries.fallDist[c], inPlay && c % 2 == 0 ? 1 : 0) << (int)n << " " << (int)c;
            EXPECT_EQ(sGame->player.berries.ids[c], 0);
        }
        Free(sGame);
        sGame = nullptr;
    }
}

TEST_F(BerryBoardTest, BerriesFallOneStepPerDelayOfTheOwnersBand)
{
    // The pairs sit on both sides of the band edges. A band is seven difficulties wide: 6 / 7 = 0
    // gives a delay of 10, 7 and 13 give 5, and 14 / 7 = 2 gives 2. Difficulty 30 would be a fifth
    // band and still has the delay of the third.
    struct Case
    {
        u8 difficulty, delay;
    } cases[] = {{0, 10}, {6, 10}, {7, 5}, {13, 5}, {14, 2}, {30, 2}};
    for (const Case &c : cases)
    {
        NewGame(2);
        sGame->difficulty[0] = c.difficulty;   // player 0 owns column 4
        sGame->player.berries.fallDist[4] = 1;
        // Counting from 1 makes one call fewer than the delay. For a delay of 10, nine calls leave
        // the berry at height 1 and the tenth moves it to 2, so a timer that is off by one in
        // either direction fails here.
        for (u8 f = 1; f < c.delay; f++)
            UpdateFallingBerries();
        EXPECT_EQ(sGame->player.berries.fallDist[4], 1) << (int)c.difficulty;
        UpdateFallingBerries();
        EXPECT_EQ(sGame->player.berries.fallDist[4], 2) << (int)c.difficulty;
        EXPECT_TRUE(sGame->berriesFalling);
        Free(sGame);
        sGame = nullptr;
    }
}

TEST_F(BerryBoardTest, APeckAtSixOrSevenPicksAndElsewhereStunsForFortyFrames)
{
    // Heights 5 and 8 are the neighbours of the two that pick, so a range one step too wide or too
    // narrow shows up at once. Height 1 is a berry that has just appeared.
    struct Case
    {
        u8 height;
        bool picks;
    } cases[] = {{5, false}, {6, true}, {7, true}, {8, false}, {1, false}};
    for (const Case &c : cases)
    {
        NewGame(2);
        sGame->player.berries.fallDist[4] = c.height;   // player 0's middle head
        Peck(0, PICK_MIDDLE);
        HandlePickBerries();
        if (c.picks)
        {
            // One call settles the hit but does not eat the berry. The player is entered as holder
            // in the first slot of column 4, and eating follows in later calls.
            EXPECT_EQ(sGame->inputState[0], INPUTSTATE_PICKED) << (int)c.height;
            EXPECT_EQ(sGame->playersAttemptingPick[4][0], 0);
            EXPECT_FALSE(sGame->players[0].comm.missedBerry);
        }
        else
        {
            EXPECT_EQ(sGame->inputState[0], INPUTSTATE_BAD_MISS) << (int)c.height;
            EXPECT_TRUE(sGame->players[0].comm.missedBerry);
            // The call that caused the miss does not count towards the stun. Thirty-nine updates
            // leave the player stunned and the fortieth frees it, which also resets the pick so
            // that the next peck starts from none.
            for (u8 f = 1; f < 40; f++)
                UpdatePlayerInputStates();
            EXPECT_EQ(sGame->inputState[0], INPUTSTATE_BAD_MISS) << "still stunned at frame 39";
            UpdatePlayerInputStates();
            EXPECT_EQ(sGame->inputState[0], INPUTSTATE_NONE);
            EXPECT_EQ(sGame->players[0].comm.pickState, PICK_NONE);
            // The last two result slots are left out of this check; the slots before them must
            // still be 0 after the whole stun.
            for (u8 k = 0; k < NUM_BERRY_RESULTS - 2; k++)
                EXPECT_EQ(sGame->berryResults[0][k], 0) << "a stun counts nothing";
        }
        Free(sGame);
        sGame = nullptr;
    }
}

TEST_F(BerryBoardTest, ASharedBerryGoesToACoinFlipAndTheLoserPaysNothing)
{
    for (u16 seed : {1, 2, 3, 4, 5, 6})
    {
        NewGame(2);
        sGame->player.berries.fallDist[5] = 6;   // player 0's right head, player 1's left head
        // Both peck it in the same frame: both hold it.
        Peck(0, PICK_RIGHT);
        Peck(1, PICK_LEFT);
        SeedRng(seed);
        // The generator state is saved, one number is drawn to learn the flip, and the state is
        // put back. The board then draws that same number. Without the restore it would draw the
        // following one and the predicted winner would mean nothing.
        u32 state = gRngValue;
        u16 flip = Random();
        gRngValue = state;
        // An odd number gives the berry to player 1, an even one to player 0.
        u8 winner = (flip & 1) ? 1 : 0;
        HandlePickBerries();
        // After the first call the loser is in the picked state as well, since both pecks were
        // good. The loss appears once the berry is eaten.
        EXPECT_EQ(sGame->inputState[1 - winner], INPUTSTATE_PICKED) << seed;
        // Eating takes several calls. The bound of ten keeps a berry that is not eaten from
        // hanging the test, and the assertion after the loop reports it.
        for (int f = 0; f < 10 && sGame->berryState[5] != BERRYSTATE_EATEN; f++)
            HandlePickBerries();
        ASSERT_EQ(sGame->berryState[5], BERRYSTATE_EATEN) << seed;
        EXPECT_EQ(sGame->berryEatenBy[5], winner) << seed;
        EXPECT_EQ(sGame->inputState[winner], INPUTSTATE_ATE_BERRY);
        EXPECT_TRUE(sGame->players[1 - winner].comm.missedBerry);
        EXPECT_FALSE(sGame->players[winner].comm.missedBerry);
        EXPECT_EQ(sGame->berryResults[winner][BERRY_BLUE], 1);
        EXPECT_EQ(sGame->berryResults[1 - winner][BERRY_BLUE], 0);
        // The loser's missed flag is set, but its missed count stays 0: the flag tells of the
        // failed peck, while the count is charged for berries that land.
        EXPECT_EQ(sGame->berryResults[1 - winner][BERRY_MISSED], 0);
        EXPECT_EQ(sGame->player.berries.ids[5], BERRY_KIND_EATEN);
        EXPECT_EQ(sGame->playersAttemptingPick[5][0], PLAYER_NONE);
        EXPECT_EQ(sGame->playersAttemptingPick[5][1], PLAYER_NONE);
        Free(sGame);
        sGame = nullptr;
    }
}

// The first call gives the berry to player 0 and closes the column to newcomers. Player 1 pecks at
// a good height one call later, so it gets the missed flag without a holder slot, and after this
// call it is still in the try state, not in the stun that a wrong height brings.
TEST_F(BerryBoardTest, APeckAtABerryHeldSinceAnEarlierFrameMissesIt)
{
    NewGame(2);
    sGame->player.berries.fallDist[5] = 6;
    Peck(0, PICK_RIGHT);
    HandlePickBerries();
    ASSERT_EQ(sGame->berryState[5], BERRYSTATE_PICKED);
    Peck(1, PICK_LEFT);
    HandlePickBerries();
    EXPECT_TRUE(sGame->players[1].comm.missedBerry);
    EXPECT_EQ(sGame->inputState[1], INPUTSTATE_TRY_PICK);
    EXPECT_EQ(sGame->playersAttemptingPick[5][1], PLAYER_NONE);
}

TEST_F(BerryBoardTest, FromTheTenthGraySquareSquishedBerriesStayAndPlayEndsWhenNoneFalls)
{
    NewGame(2);
    // One square short of the limit, so the single landing in column 3 is what switches the board
    // to its closing phase. Columns 5 and 6 are squished beforehand, which leaves column 4 as the
    // one place where a new berry can appear.
    sGame->numGraySquares = 9;
    // Column 3 lands and grays the tenth square; column 4 was eaten.
    sGame->player.berries.fallDist[3] = 10;
    sGame->berryState[4] = BERRYSTATE_EATEN;
    sGame->player.berries.ids[4] = BERRY_KIND_EATEN;
    for (u8 c = 5; c < 7; c++)
        sGame->berryState[c] = BERRYSTATE_SQUISHED;
    UpdateFallingBerries();
    EXPECT_EQ(sGame->numGraySquares, 10);
    EXPECT_EQ(sGame->berryState[3], BERRYSTATE_SQUISHED);
    // Enough calls for the eaten berry's replacement to appear at height 1, and for a squished
    // berry that was wrongly replaced to be noticed.
    for (int f = 0; f < 25; f++)
        UpdateFallingBerries();
    EXPECT_EQ(sGame->berryState[3], BERRYSTATE_SQUISHED) << "a squished berry stays";
    EXPECT_EQ(sGame->berryState[4], BERRYSTATE_NONE) << "an eaten one is replaced";
    EXPECT_EQ(sGame->player.berries.fallDist[4], 1);
    EXPECT_TRUE(sGame->berriesFalling);
    // The replacement falls to the ground; then nothing falls.
    for (int f = 0; f < 200 && sGame->berriesFalling; f++)
        UpdateFallingBerries();
    EXPECT_FALSE(sGame->berriesFalling);
    // The replacement in column 4 has landed too, yet the count stays at ten.
    EXPECT_EQ(sGame->numGraySquares, 10);
}

// The threshold is a base chosen by difficulty mod 7, plus 100 for each full seven. Difficulty 8
// is 7 + 1, so it takes the base 6 of difficulty 1 and needs 106. Difficulty 14 takes base 60 plus
// 200, and 260 in eight bits is 260 - 256 = 4. Reaching the threshold is enough; it need not be
// passed.
TEST_F(BerryBoardTest, DifficultyRisesAtItsThresholdComputedInEightBits)
{
    struct Case
    {
        u8 difficulty;
        u16 eaten;
        u8 after;
    } cases[] = {
        {0, 59, 0}, {0, 60, 1}, {1, 6, 2}, {8, 105, 8}, {8, 106, 9},
        {14, 4, 15},   // 200 + 60 wraps to 4
        {14, 3, 14},
    };
    for (const Case &c : cases)
    {
        NewGame(2);
        sGame->difficulty[1] = c.difficulty;
        sGame->berriesEaten[1] = c.eaten;
        TryIncrementDifficulty(1);
        EXPECT_EQ(sGame->difficulty[1], c.after) << (int)c.difficulty << " " << c.eaten;
        Free(sGame);
        sGame = nullptr;
    }
}

TEST_F(BerryBoardTest, TheNextBerryFollowsDifficultyAndThePreviousKind)
{
    // [difficulty mod 7][previous kind 0..3]
    const u8 expected[7][4] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {1, 0, 0, 0}, {2, 0, 0, 0}, {2, 2, 1, 2}, {1, 2, 0, 0},
    };
    NewGame(2);
    // Going up to 13 runs through the seven rows twice, which shows that the choice repeats with a
    // period of seven. In row 5, for example, a previous kind of 2 gives 1 and the other kinds
    // give 2.
    for (u8 d = 0; d < 14; d++)
        for (u8 p = 0; p < 4; p++)
        {
            sGame->prevBerryIds[4] = p;
            EXPECT_EQ(GetNewBerryIdByDifficulty(d, 4), expected[d % 7][p]) << (int)d << " " << (int)p;
        }
    // Shared columns take the largest neighbour's difficulty, unshared the middle one's.
    sGame->prevBerryIds[4] = 0;
    sGame->prevBerryIds[5] = 0;
    sGame->difficulty[0] = 0;
    sGame->difficulty[1] = 2;
    EXPECT_EQ(GetNewBerryId(0, 4), 0) << "column 4 is unshared: player 0's own";
    // The higher of 0 and 2 is 2, and row 2 gives kind 2 after a previous kind of 0. Had player
    // 0's own difficulty been used, the answer would be 0 as for column 4.
    EXPECT_EQ(GetNewBerryId(0, 5), 2) << "column 5 is shared: the higher difficulty";
}

// The runners stand in a ring, so the outer columns are shared too. With two players, column 3 is
// reached by both, while column 4 is player 0's alone. With five, column 0 charges players 2 and
// 3, and column 10 charges nobody. A lone player is not charged for column 5.
TEST_F(BerryBoardTest, ALandedBerryChargesTheRunnersThatReachItsColumn)
{
    struct Case
    {
        u8 players, column;
        std::vector<u8> charged;
    } cases[] = {
        {1, 5, {}},         {2, 3, {0, 1}},    {2, 4, {0}},       {2, 6, {1}},    {2, 8, {}},
        {3, 4, {2, 0}},     {3, 7, {1}},       {3, 1, {}},        {4, 1, {2, 3}}, {4, 8, {2}},
        {4, 9, {}},         {5, 0, {2, 3}},    {5, 4, {4, 0}},    {5, 9, {2}},    {5, 10, {}},
    };
    for (const Case &c : cases)
    {
        NewGame(c.players);
        // The last argument does not choose who pays. It is 0 throughout, yet column 6 with two
        // players charges player 1.
        IncrementBerryResult(BERRY_MISSED, c.column, 0);
        for (u8 p = 0; p < MAX_BERRY_PICK_PLAYERS; p++)
        {
            bool charged = false;
            for (u8 q : c.charged)
                charged |= q == p;
            EXPECT_EQ(sGame->berryResults[p][BERRY_MISSED], charged ? 1 : 0)
                << (int)c.players << " players, column " << (int)c.column << ", player " << (int)p;
        }
        Free(sGame);
        sGame = nullptr;
    }
}

// A rank is the number of players with a better score. Two players at 10 blue berries, 100 points,
// both get rank 0, and the third with 30 points gets rank 2, so rank 1 stays empty.
TEST_F(BerryBoardTest, TiesShareARankAndTheRunIsCountedOnlyWithFive)
{
    NewGame(3);
    sGame->berryResults[0][BERRY_BLUE] = 10;
    sGame->berryResults[1][BERRY_BLUE] = 10;
    sGame->berryResults[2][BERRY_BLUE] = 3;
    SetScoreResults();
    EXPECT_EQ(sGame->scoreResults[0].ranking, 0);
    EXPECT_EQ(sGame->scoreResults[1].ranking, 0);
    EXPECT_EQ(sGame->scoreResults[2].ranking, 2);
    EXPECT_EQ(GetScoreByRanking(0), 100u);
    EXPECT_EQ(GetScoreByRanking(2), 30u);

    // The same pick is played with four and with five players. It is eaten both times, but the run
    // and its maximum rise from 0 to 1 only with five.
    for (u8 n : {4, 5})
    {
        Free(sGame);
        NewGame(n);
        u8 column = (u8)(FirstColumn(n) + 1);   // player 0's middle head
        sGame->player.berries.fallDist[column] = 6;
        Peck(0, PICK_MIDDLE);
        for (int f = 0; f < 10 && sGame->berryState[column] != BERRYSTATE_EATEN; f++)
            HandlePickBerries();
        ASSERT_EQ(sGame->berryState[column], BERRYSTATE_EATEN);
        EXPECT_EQ(sGame->berriesPickedInRow, n == 5 ? 1 : 0) << (int)n;
        EXPECT_EQ(sGame->maxBerriesPickedInRow, n == 5 ? 1 : 0) << (int)n;
    }
}

}   // namespace
