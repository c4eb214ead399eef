// The berry-picking link minigame: the game record and its set-up, the entry
// point, the accessors the screens use, the prize, the saved records and the
// records window of the event-script special.
#include "multiplayer/trirunner_berry_picking.h"

#include <cstdio>
#include <cstring>

#include "critter/critter.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "link/link.h"
#include "multiplayer/trirunner_berry_picking_board.h"
#include "system/map_music.h"
#include "system/sound.h"
#include "script/event_data.h"
#include "script/script.h"
#include "constants/characters.h"
#include "constants/items.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

// --- Game data ---
PC_ASSET_DATA(TrirunnerPrizeRow, sPrizeBerryIds, NUM_PRIZE_ROWS);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_Records, 1);
PC_ASSET_DATA(u8, gText_BerryPickingRecords, BERRY_PICK_TEXT_CAPACITY);
PC_ASSET_DATA(PcAddr, sRecordsTexts, 4);
PC_ASSET_ADDRS(sRecordsTexts, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, sRecordNumYCoords, 3);
// The debug set-up's placeholder names and canned berry counts.
PC_ASSET_DATA(TrirunnerDebugName, sDebug_PlayerNames, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerDebugResults, sDebug_BerryResults, MAX_BERRY_PICK_PLAYERS);

static const u8 sRecordTextYCoords[3] = {24, 40, 56};
static const u8 sRecordNumMaxDigits[3] = {4, 7, 4};

TrirunnerGame *sGame;

#define RECORDS_FRAME_TILE 541
#define RECORDS_FRAME_PALETTE 13
#define RECORDS_VALUE_RIGHT 224   // every value ends at this pixel
#define TEXT_SPEED_INSTANT 0xFF

// --- Set-up ---

void InitTrirunnerGame(TrirunnerGame *game)
{
    game->state = 0;
    game->timer = 0;
    game->startState = 0;
    game->funcId = 0;
    game->prevFuncId = 0;
    game->startGame = FALSE;
    game->berriesFalling = FALSE;
    game->numGraySquares = 0;
    game->allReadyToEnd = FALSE;
    memset(game->pickStateQueue, 0, sizeof(game->pickStateQueue));
    memset(game->inputState, 0, sizeof(game->inputState));
    memset(game->inputDelay, 0, sizeof(game->inputDelay));
    memset(game->berryResults, 0, sizeof(game->berryResults));
    memset(game->berryState, 0, sizeof(game->berryState));
    memset(game->fallTimer, 0, sizeof(game->fallTimer));
    memset(game->newBerryTimer, 0, sizeof(game->newBerryTimer));
    memset(game->playAgainStates, 0, sizeof(game->playAgainStates));
    memset(game->readyToEnd, 0, sizeof(game->readyToEnd));
    memset(game->playersAttemptingPick, 0xFF, sizeof(game->playersAttemptingPick));
    game->isLeader = GetMultiplayerId() == 0;
    u8 numPlayers = GetLinkPlayerCount();
    if (numPlayers < 1)
        numPlayers = 1;
    if (numPlayers > MAX_BERRY_PICK_PLAYERS)
        numPlayers = MAX_BERRY_PICK_PLAYERS;
    game->numPlayers = numPlayers;
    game->posToPlayerId[0] = GetMultiplayerId() % numPlayers;
    for (u8 i = 1; i < game->numPlayers; i++)
        game->posToPlayerId[i] = (u8)((game->posToPlayerId[i - 1] + 1) % game->numPlayers);
}

// The half-open range of berry columns in play for a player count.
static void SetBerryColumnRange(TrirunnerGame *game)
{
    static const u8 kStart[MAX_BERRY_PICK_PLAYERS + 1] = {4, 4, 3, 2, 1, 0};
    static const u8 kEnd[MAX_BERRY_PICK_PLAYERS + 1] = {7, 7, 8, 9, 10, 11};
    u8 n = game->numPlayers <= MAX_BERRY_PICK_PLAYERS ? game->numPlayers : MAX_BERRY_PICK_PLAYERS;
    game->berryColStart = kStart[n];
    game->berryColEnd = kEnd[n];
}

void StartTrirunnerBerryPicking(u8 partyId, MainCallback exitCallback)
{
    if (!gReceivedRemoteLinkPlayers)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
    if (sGame == nullptr)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    InitTrirunnerGame(sGame);
    sGame->exitCallback = exitCallback;
    sGame->multiplayerId = (u8)(GetMultiplayerId() % MAX_BERRY_PICK_PLAYERS);
    sGame->player = sGame->players[sGame->multiplayerId];
    if (partyId < PARTY_SIZE)
        sGame->critterInfo[sGame->multiplayerId].isShiny = IsCritterShiny(&gPlayerParty[partyId]);
    SetRandomPrize();
    SetBerryColumnRange(sGame);
    // The play screens are not built yet: the game ends at once and the
    // player returns where the union room sent it from.
    Free(sGame);
    sGame = nullptr;
    SetMainCallback2(exitCallback);
}

// --- Accessors ---

static u8 PlayerSlot(u8 playerId)
{
    return playerId < MAX_BERRY_PICK_PLAYERS ? playerId : 0;
}

u8 GetNumPlayers(void)
{
    return sGame->numPlayers;
}

u8 GetPlayerIdByPos(u8 pos)
{
    return sGame->posToPlayerId[PlayerSlot(pos)];
}

const u8 *GetPlayerName(u8 playerId)
{
    if (gReceivedRemoteLinkPlayers)
        return gLinkPlayers[PlayerSlot(playerId)].name;
    return sGame->players[PlayerSlot(playerId)].name;
}

u16 GetBerryResult(u8 playerId, u8 berryId)
{
    return sGame->berryResults[PlayerSlot(playerId)][berryId < NUM_BERRY_RESULTS ? berryId : 0];
}

u32 GetScore(u8 playerId)
{
    const u16 *r = sGame->berryResults[PlayerSlot(playerId)];
    u32 plus = 10u * r[BERRY_BLUE] + 30u * r[BERRY_GREEN] + 50u * r[BERRY_GOLD];
    u32 minus = 50u * r[BERRY_MISSED];
    return minus >= plus ? 0 : plus - minus;
}

u32 GetHighestScore(void)
{
    u32 best = 0;
    for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        u32 score = GetScore(i);
        if (score > best)
            best = score;
    }
    return Min(best, BERRY_PICK_MAX_SCORE);
}

u16 GetHighestBerryResult(u8 berryId)
{
    u16 best = 0;
    for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        u16 value = GetBerryResult(i, berryId);
        if (value > best)
            best = value;
    }
    return best;
}

void GetScoreResults(TrirunnerGame_ScoreResults *dst, u8 playerId)
{
    *dst = sGame->scoreResults[PlayerSlot(playerId)];
}

u8 GetScoreRanking(u8 playerId)
{
    u32 score = GetScore(playerId);
    u8 ranking = 0;
    for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
        if (i != playerId && GetScore(i) > score)
            ranking++;
    return ranking;
}

// The prize index as the leader sent it; one past the last berry reads as none.
static bool8 PrizeIndexValid(u16 prize)
{
    return prize <= BERRY_PICK_LAST_PRIZE;
}

u16 GetPrizeItemId(void)
{
    return (u16)(ITEM_FIRST_BERRY + sGame->berryResults[PlayerSlot(sGame->multiplayerId)][BERRY_PRIZE]);
}

u16 GetBerriesPicked(u8 playerId)
{
    const u16 *r = sGame->berryResults[PlayerSlot(playerId)];
    return (u16)Min((u32)r[BERRY_BLUE] + r[BERRY_GREEN] + r[BERRY_GOLD], BERRY_PICK_MAX_PICKED);
}

u32 IncrementWithLimit(u32 num, u32 max)
{
    return num < max ? num + 1 : max;
}

u32 Min(u32 a, u32 b)
{
    return a < b ? a : b;
}

// --- Prize and records ---

void SetRandomPrize(void)
{
    u8 row = sGame->numPlayers <= 3 ? 0 : (sGame->numPlayers == 4 ? 1 : 2);
    u8 prize = sPrizeBerryIds[row][Random() % NUM_PRIZES_PER_ROW];
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        sGame->berryResults[i][BERRY_PRIZE] = prize;
}

u8 TryGivePrize(void)
{
    u8 self = PlayerSlot(sGame->multiplayerId);
    if (Min(GetScore(self), BERRY_PICK_MAX_SCORE) != GetHighestScore())
        return NO_PRIZE;
    u16 prize = sGame->berryResults[self][BERRY_PRIZE];
    if (!PrizeIndexValid(prize))
    {
        fprintf(stderr, "berry picking: prize index %u names no berry, no prize given\n", prize);
        return NO_PRIZE;
    }
    u16 itemId = (u16)(ITEM_FIRST_BERRY + prize);
    if (!CheckBagHasSpace(itemId, 1))
        return PRIZE_NO_ROOM;
    AddBagItem(itemId, 1);
    if (!CheckBagHasSpace(itemId, 1))
        return PRIZE_FILLED_BAG;
    return PRIZE_RECEIVED;
}

void TryUpdateRecords(void)
{
    BerryPickingResults *records = &gSaveBlock2Ptr->berryPick;
    u8 self = PlayerSlot(sGame->multiplayerId);
    u32 score = Min(GetScore(self), BERRY_PICK_MAX_SCORE);
    u16 picked = GetBerriesPicked(self);
    if (records->bestScore < score)
        records->bestScore = score;
    if (records->berriesPicked < picked)
        records->berriesPicked = picked;
    if (records->berriesPickedInRow < sGame->maxBerriesPickedInRow)
        records->berriesPickedInRow = sGame->maxBerriesPickedInRow;
}

// --- Debug set-up (no caller) ---

void Debug_UpdateNumPlayers(void)
{
    sGame->numPlayers = GetLinkPlayerCount();
}

void Debug_SetPlayerNamesAndResults(void)
{
    for (u8 i = sGame->numPlayers; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        memset(sGame->players[i].name, EOS, sizeof(sGame->players[i].name));
        memcpy(sGame->players[i].name, sDebug_PlayerNames[i], sizeof(sDebug_PlayerNames[i]));
    }
    sGame->numPlayers = MAX_BERRY_PICK_PLAYERS;
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        for (u8 j = 0; j < 4; j++)
            sGame->berryResults[i][j] = sDebug_BerryResults[i][j];
}

// --- Specials ---

u16 IsTrirunnerInParty(void)
{
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_HAS_SPECIES, nullptr)
            && GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr) == SPECIES_TRIRUNNER)
        {
            gSpecialVar_Result = TRUE;
            return 0;
        }
    }
    gSpecialVar_Result = FALSE;
    return 0;
}

#define tState data[0]
#define tWindowId data[1]

static void PrintRecordsText(u8 windowId)
{
    const BerryPickingResults *records = &gSaveBlock2Ptr->berryPick;
    u32 values[3] = {records->berriesPicked, records->bestScore, records->berriesPickedInRow};

    LoadStdWindowGfx(windowId, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE * 16);
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE);
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_BerryPickingRecords, 1, 1, TEXT_SPEED_INSTANT, nullptr);
    for (u8 i = 0; i < 3; i++)
    {
        const u8 *label = ScriptTextAt(sRecordsTexts[i + 1]);
        if (label != nullptr)
            AddTextPrinterParameterized(windowId, FONT_NORMAL, label, 1, sRecordTextYCoords[i], TEXT_SPEED_INSTANT,
                                        nullptr);
        u8 digits[16];
        ConvertIntToDecimalStringN(digits, (s32)values[i], STR_CONV_MODE_LEFT_ALIGN, sRecordNumMaxDigits[i]);
        s32 width = GetStringWidth(FONT_NORMAL, digits, 0);
        u8 x = width < RECORDS_VALUE_RIGHT ? (u8)(RECORDS_VALUE_RIGHT - width) : 0;
        AddTextPrinterParameterized(windowId, FONT_NORMAL, digits, x, sRecordNumYCoords[i], TEXT_SPEED_INSTANT,
                                    nullptr);
    }
    PutWindowTilemap(windowId);
}

static void Task_ShowTrirunnerBerryPickingRecords(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tState)
    {
    case 0:
    {
        u16 windowId = AddWindow(&sWindowTemplates_Records[0]);
        if (windowId == WINDOW_NONE)
        {
            // No window to show: the script goes on at once.
            DestroyTask(taskId);
            ScriptContext_Enable();
            return;
        }
        tWindowId = (s16)windowId;
        PrintRecordsText((u8)windowId);
        CopyWindowToVram((u8)windowId, COPYWIN_FULL);
        tState++;
        break;
    }
    case 1:
        if (!IsDma3ManagerBusyWithBgCopy())
            tState++;
        break;
    case 2:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            rbox_fill_rectangle((u8)tWindowId);
            CopyWindowToVram((u8)tWindowId, COPYWIN_MAP);
            tState++;
        }
        break;
    case 3:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            RemoveWindow((u8)tWindowId);
            DestroyTask(taskId);
            ScriptContext_Enable();
        }
        break;
    }
}

u16 ShowTrirunnerBerryPickingRecords(void)
{
    u8 taskId = CreateTask(Task_ShowTrirunnerBerryPickingRecords, 0);
    if (taskId == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    Task_ShowTrirunnerBerryPickingRecords(taskId);
    return 0;
}

// --- Play ---

#define SONG_RESULTS 311
#define SE_PECK 205
#define PLAY_AGAIN_PECK_DELAY 6

void SetGameFunc(u8 funcId)
{
    sGame->prevFuncId = sGame->funcId;
    sGame->funcId = funcId;
    sGame->state = 0;
    sGame->timer = 0;
}

// The pick of the newly pressed keys: Up before Right before Left.
static u8 PickFromKeys(u16 keys)
{
    if (keys & DPAD_UP)
        return PICK_MIDDLE;
    if (keys & DPAD_RIGHT)
        return PICK_RIGHT;
    if (keys & DPAD_LEFT)
        return PICK_LEFT;
    return PICK_NONE;
}

// The leader's own pick runs through a four-frame delay line.
static void AdvancePickQueue(u8 pick)
{
    sGame->players[0].comm.pickState = sGame->pickStateQueue[3];
    for (u8 i = 3; i > 0; i--)
        sGame->pickStateQueue[i] = sGame->pickStateQueue[i - 1];
    sGame->pickStateQueue[0] = pick;
}

void PlayGame_Leader(void)
{
    if (sGame->state != 0)
        return;
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES)
    {
        SetGameFunc(FUNC_WAIT_END_GAME);
        return;
    }
    if (sGame->inputState[0] == INPUTSTATE_NONE)
    {
        u8 pick = PickFromKeys(gMain.newKeys);
        if (pick != PICK_NONE && sGame->players[0].comm.pickState == PICK_NONE)
        {
            sGame->players[0].comm.ateBerry = FALSE;
            AdvancePickQueue(pick);
        }
        else if (pick == PICK_NONE)
        {
            AdvancePickQueue(PICK_NONE);
        }
    }
    UpdateFallingBerries();
}

void PlayGame_Member(void)
{
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES)
    {
        SetGameFunc(FUNC_WAIT_END_GAME);
        return;
    }
    u8 pick = PickFromKeys(gMain.newKeys);
    if (pick == PICK_NONE)
        sGame->player.comm.pickState = PICK_NONE;
    else if (sGame->players[PlayerSlot(sGame->multiplayerId)].comm.pickState == PICK_NONE)
        sGame->player.comm.pickState = pick;
}

void WaitEndGame_Leader(void)
{
    UpdateFallingBerries();
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES && !sGame->berriesFalling)
    {
        sGame->numGraySquares = NUM_STATUS_SQUARES;
        if (sGame->allReadyToEnd)
        {
            for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
                sGame->berryResults[i][BERRY_IN_ROW] = sGame->maxBerriesPickedInRow;
            SetGameFunc(FUNC_INIT_RESULTS);
            return;
        }
    }
    sGame->allReadyToEnd = TRUE;
    for (u8 i = 1; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
        if (!sGame->readyToEnd[i])
            sGame->allReadyToEnd = FALSE;
}

void WaitEndGame_Member(void)
{
    if (sGame->numGraySquares < NUM_STATUS_SQUARES)
        return;
    sGame->numGraySquares = NUM_STATUS_SQUARES;
    if (!sGame->allReadyToEnd)
        return;
    u8 n = (u8)(sGame->numPlayers >= 1 && sGame->numPlayers <= MAX_BERRY_PICK_PLAYERS ? sGame->numPlayers - 1 : 0);
    const TrirunnerGame_Player *view = &sGame->players[PlayerSlot(sGame->multiplayerId)];
    for (u8 c = sGame->berryColStart; c < sGame->berryColEnd && c < NUM_BERRY_COLUMNS; c++)
    {
        u8 column = sActiveColumnMap[n][PlayerSlot(sGame->multiplayerId)][c];
        if (column < NUM_BERRY_COLUMNS && view->berries.fallDist[column] != 10)
            return;
    }
    SetGameFunc(FUNC_INIT_RESULTS);
}

// The leader's results block as a member takes it: the block comes from a
// peer, so counts are held at their limits and a prize past the last berry
// reads as none.
void TakeLeaderBerryResults(const u8 *block)
{
    bool clamped = false;
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        for (u8 j = 0; j < NUM_BERRY_RESULTS; j++)
        {
            u16 v = (u16)(block[(i * NUM_BERRY_RESULTS + j) * 2] | (block[(i * NUM_BERRY_RESULTS + j) * 2 + 1] << 8));
            u16 limit = j == BERRY_IN_ROW ? MAX_BERRIES_IN_ROW : (j == BERRY_PRIZE ? 0xFFFF : MAX_BERRY_RESULT);
            if (v > limit)
            {
                v = limit;
                clamped = true;
            }
            sGame->berryResults[i][j] = v;
        }
    }
    if (clamped)
        fprintf(stderr, "berry picking: the leader's results were out of range and were held at their limits\n");
}

static void InitResults(void)
{
    switch (sGame->state)
    {
    case 0:
        SendBlock(0, sGame->berryResults, sizeof(sGame->berryResults));
        sGame->playersReceived = 0;
        sGame->state++;
        break;
    case 1:
        if (IsLinkTaskFinished())
            sGame->state++;
        break;
    case 2:
    {
        u8 status = GetBlockReceivedStatus();
        for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
        {
            if (status & (1 << i))
            {
                ResetBlockReceivedFlag(i);
                sGame->playersReceived++;
                if (!sGame->isLeader)
                    TakeLeaderBerryResults(gBlockRecvBuffer[0]);
            }
        }
        if (sGame->playersReceived >= sGame->numPlayers)
            sGame->state++;
        break;
    }
    case 3:
        if (WaitFanfare(TRUE))
        {
            if (!sGame->isLeader)
                sGame->maxBerriesPickedInRow = sGame->berryResults[PlayerSlot(sGame->multiplayerId)][BERRY_IN_ROW];
            SetGameFunc(FUNC_RESULTS);
            FadeOutAndPlayNewMapMusic(SONG_RESULTS, 4);
        }
        break;
    }
}

void InitResults_Leader(void)
{
    InitResults();
}

void InitResults_Member(void)
{
    InitResults();
}

void HandleWaitPlayAgainInput(void)
{
    u8 self = PlayerSlot(sGame->multiplayerId);
    if (sGame->inputDelay[self] != 0)
    {
        sGame->inputDelay[self]--;
        return;
    }
    u16 keys = gMain.newKeys;
    u8 pick = (keys & DPAD_UP) ? PICK_MIDDLE : (keys & DPAD_LEFT) ? PICK_LEFT : (keys & DPAD_RIGHT) ? PICK_RIGHT : PICK_NONE;
    sGame->players[self].comm.pickState = pick;
    if (pick != PICK_NONE)
    {
        sGame->inputDelay[self] = PLAY_AGAIN_PECK_DELAY;
        PlaySE(SE_PECK);
    }
}

// --- Shiny flags exchange ---

#define tCommState data[0]

// Sends the local runner's shiny flag and takes every player's; the flag
// comes from a peer and only its low bit counts.
void Task_CommunicateCritterInfo(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (tCommState)
    {
    case 0:
        SendBlock(0, &sGame->critterInfo[PlayerSlot(sGame->multiplayerId)], sizeof(TrirunnerGame_CritterInfo));
        sGame->playersReceived = 0;
        tCommState++;
        break;
    case 1:
        if (IsLinkTaskFinished())
            tCommState++;
        break;
    case 2:
    {
        u8 status = GetBlockReceivedStatus();
        for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
        {
            if (status & (1 << i))
            {
                sGame->critterInfo[i].isShiny = gBlockRecvBuffer[i][0] & 1;
                ResetBlockReceivedFlag(i);
                sGame->playersReceived++;
            }
        }
        if (sGame->playersReceived >= sGame->numPlayers)
            DestroyTask(taskId);
        break;
    }
    }
}
