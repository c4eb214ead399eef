// Authored board tables for the berry-picking minigame's tests: one to five
// runners in a row, each reaching three neighbouring columns.
#pragma once
#include <cstring>

#include "multiplayer/trirunner_berry_picking_board.h"
#include "system/heap.h"

namespace berry_picking_world
{

// Fall delays by band: 10, 5 and 2 frames per step for every kind.
constexpr u8 kFallDelays[NUM_DIFFICULTY_BANDS] = {10, 5, 2};
constexpr u8 kThresholds[NUM_DIFFICULTY_STEPS] = {60, 6, 9, 12, 15, 18, 21};

// The column range of n players: n = 1 is 4 to 7, each more widens it by one on each side.
inline u8 FirstColumn(u8 n)
{
    return (u8)(n == 1 ? 4 : 5 - n);
}

// Runner p of n reaches columns first + 2p to first + 2p + 2; runner p's
// neighbours are p - 1, p, p + 1 (wrapped); the first column of each runner
// not shared with the runner before it is unshared.
inline void InstallBoardTables()
{
    memset(sActiveColumnMap, 0, sizeof(sActiveColumnMap));
    memset(sUnsharedColumns, 0, sizeof(sUnsharedColumns));
    for (u8 n = 1; n <= MAX_BERRY_PICK_PLAYERS; n++)
    {
        u8 i = (u8)(n - 1), first = FirstColumn(n);
        for (u8 v = 0; v < MAX_BERRY_PICK_PLAYERS; v++)
            for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
                sActiveColumnMap[i][v][c] = c;
        for (u8 c = 0; c < NUM_BERRY_COLUMNS; c++)
        {
            int p = (c - first) / 2;
            sPlayerIdAtColumn[i][c] = (u8)(p < 0 ? 0 : (p >= n ? n - 1 : p));
        }
        for (u8 p = 0; p < MAX_BERRY_PICK_PLAYERS; p++)
        {
            for (u8 h = 0; h < 3; h++)
                sTrirunnerHeadToColumnMap[i][p][h] = (u8)(first + 2 * p + h);
            sTrirunnerNeighborMap[i][p][0] = (u8)((p + n - 1) % n);
            sTrirunnerNeighborMap[i][p][1] = (u8)(p % n);
            sTrirunnerNeighborMap[i][p][2] = (u8)((p + 1) % n);
        }
        sUnsharedColumns[i][0] = (u8)(first + 1);
    }
    for (u8 b = 0; b < NUM_DIFFICULTY_BANDS; b++)
        for (u8 k = 0; k < NUM_BERRY_KINDS; k++)
            sBerryFallDelays[b][k] = kFallDelays[b];
    memcpy(sDifficultyThresholds, kThresholds, sizeof(kThresholds));
}

// A zeroed game record for n players with their column range.
inline TrirunnerGame *NewGame(u8 n)
{
    InitHeap(gHeap, HEAP_SIZE);
    sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
    sGame->numPlayers = n;
    sGame->berryColStart = FirstColumn(n);
    sGame->berryColEnd = (u8)(n == 1 ? 7 : 6 + n);
    memset(sGame->playersAttemptingPick, 0xFF, sizeof(sGame->playersAttemptingPick));
    return sGame;
}

}   // namespace berry_picking_world
