// The berry-picking minigame's board, simulated by the leader: berries fall
// by their owner's difficulty, picks contest them, landed berries gray the
// status squares; and the results, scores and rankings they give.
#include "multiplayer/trirunner_berry_picking_board.h"
#include "multiplayer/trirunner_berry_picking_gfx.h"

#include <cstring>

#include "system/random.h"
#include "system/sound.h"

// --- Game data ---
PC_ASSET_DATA(TrirunnerColumnMap, sActiveColumnMap, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerHeadMap, sTrirunnerHeadToColumnMap, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerHeadMap, sTrirunnerNeighborMap, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerColumnRow, sPlayerIdAtColumn, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerUnshared, sUnsharedColumns, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerFallDelays, sBerryFallDelays, NUM_DIFFICULTY_BANDS);
PC_ASSET_DATA(u8, sDifficultyThresholds, NUM_DIFFICULTY_STEPS);

#define SE_BERRY_SQUISH 67   // + the berry kind
#define INPUT_RESET_DELAY 6
#define BAD_MISS_DELAY 40
#define NEW_BERRY_DELAY 20
#define EAT_FRAMES 5

// Players charged for a berry landing in a column: player count, column,
// and one or two players (PLAYER_NONE for the second of one).
struct MissedCharge
{
    u8 numPlayers, column, players[2];
};
static const MissedCharge sMissedCharges[] = {
    {2, 3, {0, 1}}, {2, 4, {0, PLAYER_NONE}}, {2, 5, {0, 1}}, {2, 6, {1, PLAYER_NONE}},
    {3, 2, {1, 2}}, {3, 3, {2, PLAYER_NONE}}, {3, 4, {2, 0}}, {3, 5, {0, PLAYER_NONE}},
    {3, 6, {0, 1}}, {3, 7, {1, PLAYER_NONE}},
    {4, 1, {2, 3}}, {4, 2, {3, PLAYER_NONE}}, {4, 3, {3, 0}}, {4, 4, {0, PLAYER_NONE}},
    {4, 5, {0, 1}}, {4, 6, {1, PLAYER_NONE}}, {4, 7, {1, 2}}, {4, 8, {2, PLAYER_NONE}},
    {5, 0, {2, 3}}, {5, 1, {3, PLAYER_NONE}}, {5, 2, {3, 4}}, {5, 3, {4, PLAYER_NONE}},
    {5, 4, {4, 0}}, {5, 5, {0, PLAYER_NONE}}, {5, 6, {0, 1}}, {5, 7, {1, PLAYER_NONE}},
    {5, 8, {1, 2}}, {5, 9, {2, PLAYER_NONE}},
};

// --- Bounded table reads: the tables come from game data ---

static u8 PlayerCountIndex(void)
{
    u8 n = sGame->numPlayers;
    if (n < 1)
        n = 1;
    if (n > MAX_BERRY_PICK_PLAYERS)
        n = MAX_BERRY_PICK_PLAYERS;
    return (u8)(n - 1);
}

static bool8 ValidColumn(u8 column)
{
    return column < NUM_BERRY_COLUMNS;
}

static bool8 ValidPlayer(u8 playerId)
{
    return playerId < MAX_BERRY_PICK_PLAYERS;
}

static u8 ColumnOwner(u8 column)
{
    u8 owner = sPlayerIdAtColumn[PlayerCountIndex()][column];
    return ValidPlayer(owner) ? owner : 0;
}

static u8 DifficultyBand(u8 playerId)
{
    u8 d = sGame->difficulty[playerId];
    return d < 7 ? 0 : (d < 14 ? 1 : 2);
}

static u8 FallDelay(u8 column)
{
    u8 kind = sGame->player.berries.ids[column];
    if (kind >= NUM_BERRY_KINDS)
        kind = NUM_BERRY_KINDS - 1;
    return sBerryFallDelays[DifficultyBand(ColumnOwner(column))][kind];
}

// The column at a scan place of the pick order, or NUM_BERRY_COLUMNS.
static u8 ScanColumn(u8 place)
{
    u8 column = sActiveColumnMap[0][0][place];
    return ValidColumn(column) ? column : NUM_BERRY_COLUMNS;
}

// --- Board ---

void InitFirstWaveOfBerries(void)
{
    for (u8 c = sGame->berryColStart; c < sGame->berryColEnd && c < NUM_BERRY_COLUMNS; c++)
    {
        sGame->player.berries.fallDist[c] = (c % 2 == 0) ? 1 : 0;
        sGame->player.berries.ids[c] = 0;
    }
}

static void ResetPlayerInput(u8 i)
{
    sGame->inputDelay[i] = 0;
    sGame->inputState[i] = INPUTSTATE_NONE;
    sGame->players[i].comm.pickState = PICK_NONE;
    sGame->players[i].comm.ateBerry = FALSE;
    sGame->players[i].comm.missedBerry = FALSE;
}

void UpdatePlayerInputStates(void)
{
    for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        switch (sGame->inputState[i])
        {
        case INPUTSTATE_NONE:
            if (sGame->players[i].comm.pickState != PICK_NONE)
                sGame->inputState[i] = INPUTSTATE_TRY_PICK;
            break;
        case INPUTSTATE_TRY_PICK:
        case INPUTSTATE_PICKED:
        case INPUTSTATE_ATE_BERRY:
            if (++sGame->inputDelay[i] >= INPUT_RESET_DELAY)
                ResetPlayerInput(i);
            break;
        case INPUTSTATE_BAD_MISS:
            if (++sGame->inputDelay[i] >= BAD_MISS_DELAY)
                ResetPlayerInput(i);
            break;
        }
    }
}

static void StartNewBerry(u8 column)
{
    sGame->newBerryTimer[column] = 0;
    sGame->fallTimer[column] = 0;
    sGame->berryState[column] = BERRYSTATE_NONE;
    sGame->player.berries.fallDist[column] = 1;
    sGame->player.berries.ids[column] = GetNewBerryId(ColumnOwner(column), column);
}

static void CountMiss(u8 column, bool8 *landedThisFrame)
{
    IncrementBerryResult(BERRY_MISSED, column, 0);
    if (sGame->numPlayers == MAX_BERRY_PICK_PLAYERS)
    {
        if (sGame->berriesPickedInRow > sGame->maxBerriesPickedInRow)
            sGame->maxBerriesPickedInRow = sGame->berriesPickedInRow;
        sGame->berriesPickedInRow = 0;
    }
    *landedThisFrame = TRUE;
}

void UpdateFallingBerries(void)
{
    bool8 landedThisFrame = FALSE;
    sGame->berriesFalling = FALSE;
    for (u8 c = sGame->berryColStart; c + 1 < sGame->berryColEnd && c < NUM_BERRY_COLUMNS; c++)
    {
        TrirunnerGame_Berries *berries = &sGame->player.berries;
        switch (sGame->berryState[c])
        {
        case BERRYSTATE_NONE:
        case BERRYSTATE_PICKED:
            sGame->berriesFalling = TRUE;
            if (berries->fallDist[c] > 9)
            {
                berries->fallDist[c] = 10;
                sGame->berryState[c] = BERRYSTATE_SQUISHED;
                if (!sGame->playingSquishSound[c])
                {
                    sGame->playingSquishSound[c] = TRUE;
                    PlaySE((u16)(SE_BERRY_SQUISH + berries->ids[c]));
                }
                if (sGame->numGraySquares <= 9)
                {
                    sGame->numGraySquares++;
                    sGame->playingSquishSound[c] = FALSE;
                    CountMiss(c, &landedThisFrame);
                }
                else if (landedThisFrame)
                {
                    sGame->playingSquishSound[c] = FALSE;
                    CountMiss(c, &landedThisFrame);
                }
            }
            else
            {
                if (++sGame->fallTimer[c] >= FallDelay(c))
                {
                    sGame->fallTimer[c] = 0;
                    berries->fallDist[c]++;
                }
            }
            HandlePickBerries();
            break;
        case BERRYSTATE_EATEN:
            if (++sGame->newBerryTimer[c] > NEW_BERRY_DELAY)
            {
                u8 eater = sGame->berryEatenBy[c];
                if (ValidPlayer(eater))
                    sGame->players[eater].comm.ateBerry = FALSE;
                StartNewBerry(c);
            }
            break;
        case BERRYSTATE_SQUISHED:
            if (++sGame->newBerryTimer[c] > NEW_BERRY_DELAY && sGame->numGraySquares <= 9)
            {
                sGame->prevBerryIds[c] = berries->ids[c];
                StartNewBerry(c);
            }
            break;
        }
    }
}

static void EatBerry(u8 column)
{
    u8 *slots = sGame->playersAttemptingPick[column];
    u8 winner;
    if (slots[0] != PLAYER_NONE && slots[1] != PLAYER_NONE)
    {
        if (Random() & 1)
        {
            winner = slots[1];
            sGame->players[slots[0]].comm.missedBerry = TRUE;
        }
        else
        {
            winner = slots[0];
            sGame->players[slots[1]].comm.missedBerry = TRUE;
        }
    }
    else
    {
        winner = slots[0] != PLAYER_NONE ? slots[0] : slots[1];
    }
    sGame->player.berries.fallDist[column] = 7;
    sGame->berryState[column] = BERRYSTATE_EATEN;
    sGame->inputState[winner] = INPUTSTATE_ATE_BERRY;
    sGame->berryEatenBy[column] = winner;
    sGame->players[winner].comm.ateBerry = TRUE;
    sGame->berriesEaten[winner]++;
    IncrementBerryResult(0, column, winner);
    if (sGame->numPlayers == MAX_BERRY_PICK_PLAYERS)
    {
        if (sGame->berriesPickedInRow < MAX_BERRIES_IN_ROW)
            sGame->berriesPickedInRow++;
        if (sGame->berriesPickedInRow > sGame->maxBerriesPickedInRow)
            sGame->maxBerriesPickedInRow = sGame->berriesPickedInRow;
    }
    TryIncrementDifficulty(winner);
    sGame->prevBerryIds[column] = sGame->player.berries.ids[column];
    sGame->player.berries.ids[column] = BERRY_KIND_EATEN;
    slots[0] = PLAYER_NONE;
    slots[1] = PLAYER_NONE;
}

// Columns a runner took in the current pick pass: a second runner on the
// same berry in that pass shares it, and the coin flip decides who eats.
static u16 sPickedThisPass;

void HandlePickBerries(void)
{
    sPickedThisPass = 0;
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES)
        return;
    u8 end = sGame->berryColEnd < NUM_BERRY_COLUMNS ? sGame->berryColEnd : NUM_BERRY_COLUMNS;
    for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        u8 pickState = sGame->players[i].comm.pickState;
        if (pickState == PICK_NONE || sGame->inputState[i] != INPUTSTATE_TRY_PICK)
            continue;
        for (u8 place = sGame->berryColStart; place < end; place++)
        {
            u8 column = ScanColumn(place);
            if (!ValidColumn(column))
                continue;
            u8 *slots = sGame->playersAttemptingPick[column];
            if (slots[0] == i || slots[1] == i)
                break;
            if (TryPickBerry(i, pickState, column))
            {
                if (slots[0] == PLAYER_NONE)
                    slots[0] = i;
                else if (slots[1] == PLAYER_NONE)
                    slots[1] = i;
                else
                    break;
                sGame->inputState[i] = INPUTSTATE_PICKED;
                sGame->berryState[column] = BERRYSTATE_PICKED;
                sPickedThisPass |= (u16)(1 << column);
                break;
            }
            if (sGame->players[i].comm.missedBerry)
                break;
        }
    }
    for (u8 place = sGame->berryColStart; place < end; place++)
    {
        u8 column = ScanColumn(place);
        if (!ValidColumn(column) || sGame->berryState[column] != BERRYSTATE_PICKED)
            continue;
        u8 *slots = sGame->playersAttemptingPick[column];
        if (slots[0] == PLAYER_NONE && slots[1] == PLAYER_NONE)
            continue;
        s32 remaining = (s32)FallDelay(column) - sGame->fallTimer[column];
        if (remaining < 0)
            remaining = 0;
        u32 eat = sGame->eatTimer[column] + (remaining < 6 ? (u32)remaining : 0) + 1;
        if (eat <= EAT_FRAMES)
        {
            sGame->eatTimer[column] = (u8)eat;
            continue;
        }
        sGame->eatTimer[column] = 0;
        EatBerry(column);
    }
}

bool32 TryPickBerry(u8 playerId, u8 pickState, u8 column)
{
    u8 head = pickState == PICK_RIGHT ? 2 : (pickState == PICK_MIDDLE ? 1 : 0);
    if (sTrirunnerHeadToColumnMap[PlayerCountIndex()][playerId][head] != column)
        return FALSE;
    u8 dist = sGame->player.berries.fallDist[column];
    if (dist == 6 || dist == 7)
    {
        bool8 sharedNow = sGame->berryState[column] == BERRYSTATE_PICKED && (sPickedThisPass & (1 << column)) &&
                          sGame->playersAttemptingPick[column][1] == PLAYER_NONE;
        if (sharedNow)
            return TRUE;
        if (sGame->berryState[column] == BERRYSTATE_PICKED || sGame->berryState[column] == BERRYSTATE_EATEN)
        {
            sGame->players[playerId].comm.missedBerry = TRUE;
            return FALSE;
        }
        return TRUE;
    }
    sGame->players[playerId].comm.missedBerry = TRUE;
    sGame->inputState[playerId] = INPUTSTATE_BAD_MISS;
    return FALSE;
}

void TryIncrementDifficulty(u8 playerId)
{
    u8 d = sGame->difficulty[playerId];
    u8 threshold = (u8)(100 * (d / 7) + sDifficultyThresholds[d % 7]);
    if (sGame->berriesEaten[playerId] >= threshold && d < 0xFF)
        sGame->difficulty[playerId] = (u8)(d + 1);
}

u8 GetNewBerryId(u8 playerId, u8 column)
{
    u8 n = PlayerCountIndex();
    const u8 *neighbors = sTrirunnerNeighborMap[n][ValidPlayer(playerId) ? playerId : 0];
    bool8 unshared = FALSE;
    for (u8 k = 0; k < MAX_BERRY_PICK_PLAYERS && sUnsharedColumns[n][k] != 0; k++)
        if (sUnsharedColumns[n][k] == column)
            unshared = TRUE;
    u8 d = 0;
    if (unshared)
    {
        if (ValidPlayer(neighbors[1]))
            d = sGame->difficulty[neighbors[1]];
    }
    else
    {
        for (u8 k = 0; k < 3; k++)
            if (ValidPlayer(neighbors[k]) && sGame->difficulty[neighbors[k]] > d)
                d = sGame->difficulty[neighbors[k]];
    }
    return GetNewBerryIdByDifficulty(d, column);
}

u8 GetNewBerryIdByDifficulty(u8 difficulty, u8 column)
{
    u8 prev = sGame->prevBerryIds[column];
    switch (difficulty % 7)
    {
    default:
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return prev == 0 ? 1 : 0;
    case 4: return prev == 0 ? 2 : 0;
    case 5: return prev == 2 ? 1 : 2;
    case 6: return prev == 0 ? 1 : (prev == 1 ? 2 : 0);
    }
}

static void AddResult(u8 playerId, u8 index)
{
    if (sGame->berryResults[playerId][index] < MAX_BERRY_RESULT)
        sGame->berryResults[playerId][index]++;
}

void IncrementBerryResult(u8 mode, u8 column, u8 playerId)
{
    if (!ValidColumn(column))
        return;
    if (mode != BERRY_MISSED)
    {
        u8 kind = sGame->players[0].berries.ids[column];
        if (ValidPlayer(playerId) && kind < NUM_BERRY_KINDS)
            AddResult(playerId, kind);
        return;
    }
    for (const MissedCharge &charge : sMissedCharges)
    {
        if (charge.numPlayers != sGame->numPlayers || charge.column != column)
            continue;
        for (u8 k = 0; k < 2; k++)
            if (ValidPlayer(charge.players[k]))
                AddResult(charge.players[k], BERRY_MISSED);
    }
}

void SetScoreResults(void)
{
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        sGame->scoreResults[i].score = i < sGame->numPlayers ? Min(GetScore(i), BERRY_PICK_MAX_SCORE) : 0;
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        u8 ranking = 0;
        for (u8 j = 0; j < sGame->numPlayers && j < MAX_BERRY_PICK_PLAYERS; j++)
            if (sGame->scoreResults[j].score > sGame->scoreResults[i].score)
                ranking++;
        sGame->scoreResults[i].ranking = ranking;
    }
}

u32 GetScoreByRanking(u8 ranking)
{
    u32 scores[MAX_BERRY_PICK_PLAYERS];
    u8 n = sGame->numPlayers <= MAX_BERRY_PICK_PLAYERS ? sGame->numPlayers : MAX_BERRY_PICK_PLAYERS;
    for (u8 i = 0; i < n; i++)
        scores[i] = sGame->scoreResults[i].score;
    for (u8 i = 0; i < n; i++)
        for (u8 j = (u8)(i + 1); j < n; j++)
            if (scores[j] > scores[i])
            {
                u32 t = scores[i];
                scores[i] = scores[j];
                scores[j] = t;
            }
    return ranking < n ? scores[ranking] : 0;
}

void ResetForPlayAgainPrompt(void)
{
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        memset(sGame->players[i].berries.fallDist, 0, sizeof(sGame->players[i].berries.fallDist));
        sGame->players[i].comm.pickState = PICK_NONE;
        sGame->players[i].comm.ateBerry = FALSE;
    }
    memset(sGame->scoreResults, 0, sizeof(sGame->scoreResults));
    memset(sGame->berryResults, 0, sizeof(sGame->berryResults));
    memset(sGame->berriesEaten, 0, sizeof(sGame->berriesEaten));
    memset(sGame->difficulty, 0, sizeof(sGame->difficulty));
    sGame->endSoundState = 0;
    sGame->berriesPickedInRow = 0;
    sGame->numGraySquares = 0;
    UpdateAllTrirunnerAnims();
    UpdateBerrySprites();
}
