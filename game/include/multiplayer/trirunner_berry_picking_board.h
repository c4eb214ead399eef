// The berry-picking minigame's board on the leader: falling berries, picks,
// difficulty, the next berry's kind, the results and the rankings.
#pragma once
#include "multiplayer/trirunner_berry_picking.h"

#define INPUTSTATE_NONE 0
#define INPUTSTATE_TRY_PICK 1
#define INPUTSTATE_PICKED 2
#define INPUTSTATE_ATE_BERRY 3
#define INPUTSTATE_BAD_MISS 4

#define BERRYSTATE_NONE 0
#define BERRYSTATE_PICKED 1
#define BERRYSTATE_EATEN 2
#define BERRYSTATE_SQUISHED 3

// This equals NUM_BERRY_KINDS, so it lies one past the real kinds 0 to 2. It marks a state and
// must not index a table sized by kind: a row of sBerryFallDelays has only entries 0, 1 and 2.
#define BERRY_KIND_EATEN 3
#define NUM_BERRY_KINDS 3
#define NUM_DIFFICULTY_BANDS 3
#define NUM_DIFFICULTY_STEPS 7
#define MAX_BERRY_RESULT 20000
#define MAX_BERRIES_IN_ROW 9999
// Lies outside the range of player ids, so test for it before using a stored id as an array index.
#define PLAYER_NONE 0xFF

typedef u8 TrirunnerColumnRow[NUM_BERRY_COLUMNS];
typedef TrirunnerColumnRow TrirunnerColumnMap[MAX_BERRY_PICK_PLAYERS];
typedef u8 TrirunnerHeads[3];
typedef TrirunnerHeads TrirunnerHeadMap[MAX_BERRY_PICK_PLAYERS];
typedef u8 TrirunnerUnshared[MAX_BERRY_PICK_PLAYERS];
typedef u8 TrirunnerFallDelays[NUM_BERRY_KINDS];

// Game data, indexed first by the player count - 1.
extern TrirunnerColumnMap sActiveColumnMap[MAX_BERRY_PICK_PLAYERS];
// The typedefs add the inner indexes: player, then one of three heads. With three players, head 2
// of player 1 is [2][1][2].
extern TrirunnerHeadMap sTrirunnerHeadToColumnMap[MAX_BERRY_PICK_PLAYERS];
extern TrirunnerHeadMap sTrirunnerNeighborMap[MAX_BERRY_PICK_PLAYERS];
extern TrirunnerColumnRow sPlayerIdAtColumn[MAX_BERRY_PICK_PLAYERS];
extern TrirunnerUnshared sUnsharedColumns[MAX_BERRY_PICK_PLAYERS];
// Indexed by difficulty band first and berry kind second. Both sizes are 3, so swapped indexes
// stay in bounds and go unnoticed.
extern TrirunnerFallDelays sBerryFallDelays[NUM_DIFFICULTY_BANDS];
extern u8 sDifficultyThresholds[NUM_DIFFICULTY_STEPS];

void InitFirstWaveOfBerries(void);
void UpdatePlayerInputStates(void);
void UpdateFallingBerries(void);
void HandlePickBerries(void);
bool32 TryPickBerry(u8 playerId, u8 pickState, u8 column);
void TryIncrementDifficulty(u8 playerId);
u8 GetNewBerryId(u8 playerId, u8 column);
u8 GetNewBerryIdByDifficulty(u8 difficulty, u8 column);
void IncrementBerryResult(u8 mode, u8 column, u8 playerId);
void SetScoreResults(void);
u32 GetScoreByRanking(u8 ranking);
void ResetForPlayAgainPrompt(void);
