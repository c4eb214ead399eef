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
#include "multiplayer/trirunner_berry_picking_comm.h"
#include "multiplayer/trirunner_berry_picking_gfx.h"
#include "multiplayer/minigame_countdown.h"
#include "link/wireless.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/sprite.h"
#include "system/sound_driver.h"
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
// PrintRecordsText takes its row labels from entries 1 to 3. Its heading comes from
// gText_BerryPickingRecords, not from entry 0.
PC_ASSET_DATA(PcAddr, sRecordsTexts, 4);
PC_ASSET_ADDRS(sRecordsTexts, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, sRecordNumYCoords, 3);
// The debug set-up's placeholder names and canned berry counts.
PC_ASSET_DATA(TrirunnerDebugName, sDebug_PlayerNames, MAX_BERRY_PICK_PLAYERS);
PC_ASSET_DATA(TrirunnerDebugResults, sDebug_BerryResults, MAX_BERRY_PICK_PLAYERS);

static const u8 sRecordTextYCoords[3] = {24, 40, 56};
// Indexed like the values in PrintRecordsText: 4 digits for berries picked, 7 for the best score
// and 4 for the longest row. A value that can grow longer needs its entry here raised too.
static const u8 sRecordNumMaxDigits[3] = {4, 7, 4};

// Allocated by StartTrirunnerBerryPicking and freed by ExitGame, or at once when no task can be
// made. The accessors read it without a null test, so call them only while a game exists.
TrirunnerGame *sGame;

#define RECORDS_FRAME_TILE 541
#define RECORDS_FRAME_PALETTE 13
#define RECORDS_VALUE_RIGHT 224   // every value ends at this pixel
#define TEXT_SPEED_INSTANT 0xFF
#define SONG_GAME 330

// --- Set-up ---

void InitTrirunnerGame(TrirunnerGame *game)
{
    // Runs at start-up and again from ResetGame for each replay, so it clears only what belongs to
    // one game. The shiny flags, the exit callback and the multiplayer id are not touched and
    // carry over to the next game.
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
    // The count must be at least 1 before it divides in the modulo steps below, and at most the
    // size of the player arrays that later loops index with it.
    if (numPlayers < 1)
        numPlayers = 1;
    if (numPlayers > MAX_BERRY_PICK_PLAYERS)
        numPlayers = MAX_BERRY_PICK_PLAYERS;
    game->numPlayers = numPlayers;
    // Position 0 is the local player, and the others follow in rising id order with wrap-around.
    // Player 3 of 5 gets 3, 4, 0, 1, 2, so each machine sees its own runner first.
    game->posToPlayerId[0] = GetMultiplayerId() % numPlayers;
    for (u8 i = 1; i < game->numPlayers; i++)
        game->posToPlayerId[i] = (u8)((game->posToPlayerId[i - 1] + 1) % game->numPlayers);
}

// The half-open range of berry columns in play for a player count.
static void SetBerryColumnRange(TrirunnerGame *game)
{
    // The width is two columns per player plus one: 2 players use columns 3 to 7, 3 players 2 to
    // 8, and 5 players all of 0 to 10. Entry 0 repeats the one-player range, so a count of 0 still
    // gives a usable range.
    static const u8 kStart[MAX_BERRY_PICK_PLAYERS + 1] = {4, 4, 3, 2, 1, 0};
    static const u8 kEnd[MAX_BERRY_PICK_PLAYERS + 1] = {7, 7, 8, 9, 10, 11};
    u8 n = game->numPlayers <= MAX_BERRY_PICK_PLAYERS ? game->numPlayers : MAX_BERRY_PICK_PLAYERS;
    game->berryColStart = kStart[n];
    game->berryColEnd = kEnd[n];
}

// Kept outside the game record because it has to stay readable after ExitGame frees that record.
// It turns TRUE when the sprites are freed and stays so until the next start.
static bool8 sExitingGame;

bool8 IsTrirunnerGameExiting(void)
{
    return sExitingGame;
}

// Sets the game up and hands the main loop to CB2_TrirunnerGame. On each early way out it passes
// control to exitCallback instead, so the caller regains the screen whether or not a game was
// made.
void StartTrirunnerBerryPicking(u8 partyId, MainCallback exitCallback)
{
    // Without link players there is nothing to play. This test comes before the task and sprite
    // resets, so this way out leaves them as they were.
    if (!gReceivedRemoteLinkPlayers)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    sExitingGame = FALSE;
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    // The zero fill matters for fields that InitTrirunnerGame leaves alone. For example, isShiny
    // stays 0 when partyId is not a party slot.
    sGame = static_cast<TrirunnerGame *>(AllocZeroed(sizeof(TrirunnerGame)));
    if (sGame == nullptr)
    {
        SetMainCallback2(exitCallback);
        return;
    }
    InitTrirunnerGame(sGame);
    sGame->exitCallback = exitCallback;
    sGame->multiplayerId = (u8)(GetMultiplayerId() % MAX_BERRY_PICK_PLAYERS);
    // A separate copy of the local player's entry. PlayGame_Member writes its pick into this copy
    // but looks at players[] to decide whether a new pick may start.
    sGame->player = sGame->players[sGame->multiplayerId];
    if (partyId < PARTY_SIZE)
        sGame->critterInfo[sGame->multiplayerId].isShiny = IsCritterShiny(&gPlayerParty[partyId]);
    sGame->taskId = CreateTask(Task_StartTrirunnerGame, 1);
    if (sGame->taskId == TASK_NONE)
    {
        // No task to run the game: back where the union room sent us from.
        Free(sGame);
        sGame = nullptr;
        SetMainCallback2(exitCallback);
        return;
    }
    SetMainCallback2(CB2_TrirunnerGame);
    // Both this call and SetBerryColumnRange read numPlayers, so they must come after
    // InitTrirunnerGame.
    SetRandomPrize();
    SetBerryColumnRange(sGame);
    StopMapMusic();
    PlayNewMapMusic(SONG_GAME);
}

// --- Accessors ---

static u8 PlayerSlot(u8 playerId)
{
    // Keeps each array index in range: an id of 5 or more reads slot 0 instead of running past the
    // five entries. Callers get no sign that the id was replaced.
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
    // Blue is worth 10, green 30 and gold 50, and each miss costs 50. With 5 blue, 2 green, 1 gold
    // and 1 missed, plus is 160 and minus is 50, which gives 110.
    const u16 *r = sGame->berryResults[PlayerSlot(playerId)];
    u32 plus = 10u * r[BERRY_BLUE] + 30u * r[BERRY_GREEN] + 50u * r[BERRY_GOLD];
    u32 minus = 50u * r[BERRY_MISSED];
    // The values are unsigned, so a plain subtraction would wrap to a huge score when misses
    // outweigh picks. Such a player scores 0 instead.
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
    // Only this result is capped, not GetScore. Code that compares a single score with it must cap
    // that score the same way, as TryGivePrize does.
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

// Counts the players with a strictly higher score, so 0 is first place and ties share a rank.
// Scores of 300, 300 and 100 rank 0, 0 and 2.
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
    // The first operand is widened to 32 bits so that the sum of three 16-bit counts cannot wrap
    // before the cap is applied.
    return (u16)Min((u32)r[BERRY_BLUE] + r[BERRY_GREEN] + r[BERRY_GOLD], BERRY_PICK_MAX_PICKED);
}

u32 IncrementWithLimit(u32 num, u32 max)
{
    // Stops at max. A number already above max is brought back down to it.
    return num < max ? num + 1 : max;
}

u32 Min(u32 a, u32 b)
{
    return a < b ? a : b;
}

// --- Prize and records ---

void SetRandomPrize(void)
{
    // Up to 3 players draw from row 0, 4 players from row 1 and 5 from row 2. The result depends
    // on numPlayers, so that must be final before the draw.
    u8 row = sGame->numPlayers <= 3 ? 0 : (sGame->numPlayers == 4 ? 1 : 2);
    u8 prize = sPrizeBerryIds[row][Random() % NUM_PRIZES_PER_ROW];
    // Every slot gets the prize, including slots with no player. Each machine makes its own draw
    // here; a member's is replaced by the leader's when TakeLeaderBerryResults copies the whole
    // table.
    for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
        sGame->berryResults[i][BERRY_PRIZE] = prize;
}

u8 TryGivePrize(void)
{
    u8 self = PlayerSlot(sGame->multiplayerId);
    // The local score is capped before the comparison because GetHighestScore is capped too.
    // Otherwise a winner above the limit would not equal the highest score and would get nothing.
    // Players tied for the top all pass, each on their own machine.
    if (Min(GetScore(self), BERRY_PICK_MAX_SCORE) != GetHighestScore())
        return NO_PRIZE;
    u16 prize = sGame->berryResults[self][BERRY_PRIZE];
    // TakeLeaderBerryResults lets an out-of-range prize through unchanged, so it has to be turned
    // away here before it becomes an item id.
    if (!PrizeIndexValid(prize))
    {
        fprintf(stderr, "berry picking: prize index %u names no berry, no prize given\n", prize);
        return NO_PRIZE;
    }
    u16 itemId = (u16)(ITEM_FIRST_BERRY + prize);
    if (!CheckBagHasSpace(itemId, 1))
        return PRIZE_NO_ROOM;
    AddBagItem(itemId, 1);
    // The same test is repeated after the item went in. If one more no longer fits, the caller
    // learns that this prize took the last room, though it was still received.
    if (!CheckBagHasSpace(itemId, 1))
        return PRIZE_FILLED_BAG;
    return PRIZE_RECEIVED;
}

// Records only ever rise; an equal result changes nothing. DoResults calls this after InitResults,
// when a member already holds the leader's counts and its longest row.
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
    // Raised only after the name loop, which starts at the old count and so leaves the real
    // players' names alone. The berry counts below are then overwritten for everybody.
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
            // The answer goes to the script through gSpecialVar_Result. The return value is 0
            // either way and says nothing about the party.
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
    // The order here must match the labels, the two tables of y coordinates and the digit limits,
    // since one loop index picks from them all.
    u32 values[3] = {records->berriesPicked, records->bestScore, records->berriesPickedInRow};

    // This call takes the palette as a colour offset, 13 * 16 = 208, while the frame call below
    // takes the palette number 13 itself.
    LoadStdWindowGfx(windowId, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE * 16);
    DrawStdFrameWithCustomTileAndPalette(windowId, FALSE, RECORDS_FRAME_TILE, RECORDS_FRAME_PALETTE);
    FillWindowPixelBuffer(windowId, PIXEL_FILL(1));
    AddTextPrinterParameterized(windowId, FONT_NORMAL, gText_BerryPickingRecords, 1, 1, TEXT_SPEED_INSTANT, nullptr);
    for (u8 i = 0; i < 3; i++)
    {
        // Row i uses text i + 1. A label that cannot be found is skipped, but its value is still
        // printed.
        const u8 *label = ScriptTextAt(sRecordsTexts[i + 1]);
        if (label != nullptr)
            AddTextPrinterParameterized(windowId, FONT_NORMAL, label, 1, sRecordTextYCoords[i], TEXT_SPEED_INSTANT,
                                        nullptr);
        u8 digits[16];
        ConvertIntToDecimalStringN(digits, (s32)values[i], STR_CONV_MODE_LEFT_ALIGN, sRecordNumMaxDigits[i]);
        s32 width = GetStringWidth(FONT_NORMAL, digits, 0);
        // Aligns values on their right edge: a number 24 pixels wide starts at x = 200. One as
        // wide as the limit or wider starts at 0, because the subtraction would not fit the
        // unsigned x.
        u8 x = width < RECORDS_VALUE_RIGHT ? (u8)(RECORDS_VALUE_RIGHT - width) : 0;
        AddTextPrinterParameterized(windowId, FONT_NORMAL, digits, x, sRecordNumYCoords[i], TEXT_SPEED_INSTANT,
                                    nullptr);
    }
    PutWindowTilemap(windowId);
}

static void Task_ShowTrirunnerBerryPickingRecords(u8 taskId)
{
    // The task steps through open, wait for the copy, wait for a key, and close. Every path that
    // destroys the task also calls ScriptContext_Enable, so the event script can go on.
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
        // Keys are not read until the window's graphics have been copied, so a press before that
        // does not close it.
        if (!IsDma3ManagerBusyWithBgCopy())
            tState++;
        break;
    case 2:
        if (gMain.newKeys & (A_BUTTON | B_BUTTON))
        {
            // The frame is first wiped from the tilemap and that map copied out. The window itself
            // is removed in the next state, once the copy is done.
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
    // Runs the first step now rather than at the next task pass, so the window opens in the same
    // frame. The step may already have destroyed the task, so taskId must not be used after this
    // call.
    Task_ShowTrirunnerBerryPickingRecords(taskId);
    return 0;
}

// --- Play ---

#define SONG_RESULTS 311
#define SE_PECK 205
#define PLAY_AGAIN_PECK_DELAY 6

// Switches the function that RunGameTask calls from the next frame on; the current one still runs
// to its return. State and timer restart at 0, so a caller must not change either after this call.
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
    // The oldest entry is taken out before the shift, and the shift runs from the top down so no
    // entry is overwritten before it has moved. A pick put in on call 1 reaches pickState on call
    // 5.
    sGame->players[0].comm.pickState = sGame->pickStateQueue[3];
    for (u8 i = 3; i > 0; i--)
        sGame->pickStateQueue[i] = sGame->pickStateQueue[i - 1];
    sGame->pickStateQueue[0] = pick;
}

void PlayGame_Leader(void)
{
    if (sGame->state != 0)
        return;
    // Play ends when the last status square is gray, but berries may still be in the air.
    // WaitEndGame_Leader keeps them falling.
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES)
    {
        SetGameFunc(FUNC_WAIT_END_GAME);
        return;
    }
    if (sGame->inputState[0] == INPUTSTATE_NONE)
    {
        u8 pick = PickFromKeys(gMain.newKeys);
        // A new key counts only while the last pick is no longer showing. If one is still showing,
        // the queue does not move at all in this call.
        if (pick != PICK_NONE && sGame->players[0].comm.pickState == PICK_NONE)
        {
            // Cleared as the new pick enters the queue, so that HandlePickSound does not take the
            // previous success for this one.
            sGame->players[0].comm.ateBerry = FALSE;
            AdvancePickQueue(pick);
        }
        else if (pick == PICK_NONE)
        {
            // Frames without a key must feed the queue too, or a pick already inside it would
            // never come out.
            AdvancePickQueue(PICK_NONE);
        }
    }
    UpdateFallingBerries();
    HandleSound_Leader();
}

void PlayGame_Member(void)
{
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES)
    {
        SetGameFunc(FUNC_WAIT_END_GAME);
        return;
    }
    u8 pick = PickFromKeys(gMain.newKeys);
    // Letting go clears the request at once. A new pick is set only while this player's entry in
    // players[] shows none; otherwise the request keeps its earlier value.
    if (pick == PICK_NONE)
        sGame->player.comm.pickState = PICK_NONE;
    else if (sGame->players[PlayerSlot(sGame->multiplayerId)].comm.pickState == PICK_NONE)
        sGame->player.comm.pickState = pick;
    HandleSound_Member();
}

void WaitEndGame_Leader(void)
{
    UpdateFallingBerries();
    HandleSound_Leader();
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES && !sGame->berriesFalling)
    {
        sGame->numGraySquares = NUM_STATUS_SQUARES;
        if (sGame->allReadyToEnd)
        {
            // The longest row is one value shared by all, so the leader writes it into every slot.
            // The block sent by InitResults then carries it, and each member reads it from its own
            // slot.
            for (u8 i = 0; i < MAX_BERRY_PICK_PLAYERS; i++)
                sGame->berryResults[i][BERRY_IN_ROW] = sGame->maxBerriesPickedInRow;
            SetGameFunc(FUNC_INIT_RESULTS);
            return;
        }
    }
    // Worked out after the test above, so the result is acted on in the next call at the earliest.
    // The loop skips slot 0, the leader, so with a single player it stays TRUE.
    sGame->allReadyToEnd = TRUE;
    for (u8 i = 1; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
        if (!sGame->readyToEnd[i])
            sGame->allReadyToEnd = FALSE;
}

void WaitEndGame_Member(void)
{
    HandleSound_Member();
    if (sGame->numGraySquares < NUM_STATUS_SQUARES)
        return;
    sGame->numGraySquares = NUM_STATUS_SQUARES;
    if (!sGame->allReadyToEnd)
        return;
    // The column map's first index is the player count less one. A count outside the valid range
    // uses entry 0.
    u8 n = (u8)(sGame->numPlayers >= 1 && sGame->numPlayers <= MAX_BERRY_PICK_PLAYERS ? sGame->numPlayers - 1 : 0);
    const TrirunnerGame_Player *view = &sGame->players[PlayerSlot(sGame->multiplayerId)];
    for (u8 c = sGame->berryColStart; c < sGame->berryColEnd && c < NUM_BERRY_COLUMNS; c++)
    {
        u8 column = sActiveColumnMap[n][PlayerSlot(sGame->multiplayerId)][c];
        // A berry has finished falling at distance 10. One berry short of that in any column in
        // play keeps the member here, so the results do not cut off its fall.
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
            // Each count is two bytes, low byte first: 0x2C then 0x01 gives 300. Building it from
            // bytes avoids relying on the buffer's alignment or the machine's byte order.
            u16 v = (u16)(block[(i * NUM_BERRY_RESULTS + j) * 2] | (block[(i * NUM_BERRY_RESULTS + j) * 2 + 1] << 8));
            // The prize has no limit here on purpose of its use: holding a bad index at a limit
            // would turn it into some other prize, while TryGivePrize can refuse it as it stands.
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

// x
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
                // The flag must be cleared as the block is counted, or the same block would be
                // counted again next frame and the wait would end early.
                ResetBlockReceivedFlag(i);
                sGame->playersReceived++;
                // The leader's block is the one a member keeps; it is taken
                // when it arrives, once.
                if (!sGame->isLeader && i == 0)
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
            // The leader already holds this value. A member has to take it before FUNC_RESULTS,
            // because TryUpdateRecords reads maxBerriesPickedInRow in the first step there.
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
    // After each peck, keys are ignored while the delay counts down from 6 to 0, so pecks and
    // their sound cannot repeat faster than that.
    if (sGame->inputDelay[self] != 0)
    {
        sGame->inputDelay[self]--;
        return;
    }
    u16 keys = gMain.newKeys;
    // Left is tested before Right here, the reverse of PickFromKeys.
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
                // The buffer is read before its received flag is cleared, while the block is still
                // marked as the current one.
                sGame->critterInfo[i].isShiny = gBlockRecvBuffer[i][0] & 1;
                ResetBlockReceivedFlag(i);
                sGame->playersReceived++;
            }
        }
        // The loop starts at player 0 and does not skip the local player, so this machine's own
        // block must arrive as well before the task ends. Task_StartTrirunnerGame waits for that
        // end.
        if (sGame->playersReceived >= sGame->numPlayers)
            DestroyTask(taskId);
        break;
    }
    }
}

// --- Sounds ---

#define SE_PICKED 25
#define SE_MISSED 22
#define SE_BERRY_LANDED 67
#define FANFARE_GAME_END 10

static void HandlePickSound(bool8 leader)
{
    const TrirunnerGame_PlayerCommData *comm = &sGame->players[PlayerSlot(sGame->multiplayerId)].comm;
    if (comm->pickState != PICK_NONE)
    {
        if (comm->ateBerry)
        {
            // playingPickSound holds each pick to one sound. Without it the effect would restart
            // on each frame that the pick stays up.
            if (!sGame->playingPickSound)
            {
                sq4SongNumStop(SE_PICKED);
                PlaySE(SE_PICKED);
                sGame->playingPickSound = TRUE;
            }
        }
        else if (comm->missedBerry && !sGame->playingPickSound && !IsSEPlaying())
        {
            PlaySE(SE_MISSED);
            StartTrirunnerMissedAnim(PlayerSlot(sGame->multiplayerId));
            sGame->playingPickSound = TRUE;
        }
    }
    else if (leader ? !IsSEPlaying() : (!comm->ateBerry && !comm->missedBerry))
    {
        // Makes the next pick's sound possible. The leader gets here once no effect is playing, a
        // member once both the ate and missed flags are clear.
        sGame->playingPickSound = FALSE;
    }
}

// When the tenth square turns gray the music stops, and a frame later the
// end fanfare plays, once a game.
static void HandleEndSound(void)
{
    if (sGame->numGraySquares < NUM_STATUS_SQUARES)
        return;
    if (sGame->endSoundState == 0)
    {
        StopMapMusic();
        sGame->endSoundState = 1;
    }
    else if (sGame->endSoundState == 1)
    {
        PlayFanfareByFanfareNum(FANFARE_GAME_END);
        sGame->endSoundState = 2;
    }
}

void HandleSound_Leader(void)
{
    HandlePickSound(TRUE);
    HandleEndSound();
}

void HandleSound_Member(void)
{
    HandlePickSound(FALSE);
    u8 self = PlayerSlot(sGame->multiplayerId);
    u8 n = (u8)(sGame->numPlayers >= 1 && sGame->numPlayers <= MAX_BERRY_PICK_PLAYERS ? sGame->numPlayers - 1 : 0);
    const TrirunnerGame_Berries *view = &sGame->players[self].berries;
    for (u8 k = sGame->berryColStart; k < sGame->berryColEnd && k < NUM_BERRY_COLUMNS; k++)
    {
        u8 column = sActiveColumnMap[n][self][k];
        if (column >= NUM_BERRY_COLUMNS)
            continue;
        if (view->fallDist[column] > 9)
        {
            // The flag gives one sound per landing. It is cleared again when the column's distance
            // drops to 9 or less, which is how a new berry in the same column gets its own sound.
            if (!sGame->playingSquishSound[column])
            {
                sGame->playingSquishSound[column] = TRUE;
                // The low two bits of the berry id choose among four sounds in a row, 67 to 70. Id
                // 2 plays 69.
                PlaySE((u16)(SE_BERRY_LANDED + (view->ids[column] & 3)));
            }
        }
        else
        {
            sGame->playingSquishSound[column] = FALSE;
        }
    }
    HandleEndSound();
}

// --- Start-up, intro and the game tasks ---

#define RUNNER_COUNTDOWN_X 120
#define RUNNER_COUNTDOWN_Y 80
#define MSG_WAIT_FRAMES 120

void CB2_TrirunnerGame(void)
{
    // Tasks come first so that what they do to sprites is animated and put into the OAM buffer in
    // the same frame. VBlankCB_TrirunnerGame then copies that buffer out.
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_TrirunnerGame(void)
{
    TransferPlttBuffer();
    LoadOam();
    ProcessSpriteCopyRequests();
}

void Task_StartTrirunnerGame(u8 taskId)
{
    switch (sGame->startState)
    {
    case 0:
        // No VBlank callback runs while the graphics load. It is set in state 6, after the
        // palettes have been blended to black, so the screen comes up dark and then fades in.
        SetVBlankCallback(nullptr);
        CreateTask(Task_CommunicateCritterInfo, 4);
        sGame->startState++;
        break;
    case 1:
        // The shiny flags must have arrived before state 4, which passes them to
        // CreateTrirunnerSprite.
        if (!FuncIsActiveTask(Task_CommunicateCritterInfo))
        {
            InitGameGfx(&sGame->gfx);
            sGame->startState++;
        }
        break;
    case 2:
        if (!IsGfxFuncActive())
        {
            Wlx_SetLinkStandbyCallback();
            sGame->startState++;
        }
        break;
    case 3:
        if (IsLinkTaskFinished())
        {
            if (gReceivedRemoteLinkPlayers)
            {
                LoadWirelessStatusIndicatorSpriteGfx();
                CreateWirelessStatusIndicatorSprite(0, 0);
            }
            sGame->startState++;
        }
        break;
    case 4:
        LoadTrirunnerGfx();
        for (u8 pos = 0; pos < sGame->numPlayers && pos < MAX_BERRY_PICK_PLAYERS; pos++)
        {
            // Sprites are made by screen position, while the shiny flags are stored by player id,
            // so the position is translated first.
            u8 playerId = GetPlayerIdByPos(pos);
            CreateTrirunnerSprite(&sGame->critterInfo[PlayerSlot(playerId)], pos, playerId, sGame->numPlayers);
        }
        SetAllTrirunnerInvisibility(FALSE);
        sGame->startState++;
        break;
    case 5:
        LoadBerryGfx();
        CreateBerrySprites();
        CreateTrirunnerCloudSprites();
        CreateStatusBarSprites();
        sGame->startState++;
        break;
    case 6:
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetVBlankCallback(VBlankCB_TrirunnerGame);
        sGame->startState++;
        break;
    case 7:
        if (!gPaletteFade.active)
            sGame->startState++;
        break;
    default:
        DestroyTask(taskId);
        // taskId must follow the running task, because ExitGame and ResetGame destroy whichever
        // task it names. This task counts in startState and the next one in state, so both are put
        // back to 0.
        sGame->taskId = CreateTask(Task_NewGameIntro, 1);
        sGame->state = 0;
        sGame->startState = 0;
        sGame->timer = 0;
        break;
    }
}

void Task_NewGameIntro(u8 taskId)
{
    switch (sGame->state)
    {
    case 0:
        if (SlideTreeBordersOut())
            sGame->state++;
        break;
    case 1:
        InitStatusBarPos();
        sGame->state++;
        break;
    case 2:
        if (DoStatusBarIntro())
            sGame->state++;
        break;
    default:
        // The role is fixed here for the whole game. funcId is still 0 from InitTrirunnerGame, so
        // the new task begins with DoGameIntro.
        sGame->taskId = CreateTask(sGame->isLeader ? Task_TrirunnerGame_Leader : Task_TrirunnerGame_Member, 1);
        sGame->state = 0;
        sGame->startState = 0;
        sGame->timer = 0;
        DestroyTask(taskId);
        break;
    }
}

// funcId indexes this table directly, so the entries must stay in the order of the FUNC_ numbers.
// The member table needs the same order; it differs only in the play, results set-up and end-wait
// entries.
const TrirunnerGameFunc sLeaderFuncs[NUM_GAME_FUNCS] = {
    DoGameIntro, InitCountdown, DoCountdown, WaitGameStart, PlayGame_Leader, InitResults_Leader,
    DoResults, AskPlayAgain, EndLink, ExitGame, ResetGame, WaitEndGame_Leader,
};

const TrirunnerGameFunc sMemberFuncs[NUM_GAME_FUNCS] = {
    DoGameIntro, InitCountdown, DoCountdown, WaitGameStart, PlayGame_Member, InitResults_Member,
    DoResults, AskPlayAgain, EndLink, ExitGame, ResetGame, WaitEndGame_Member,
};

void UpdateGame_Leader(void)
{
    UpdateBerrySprites();
    // Once the last square is gray, the picks no longer drive the runners, even if a pickState is
    // still set.
    if (sGame->numGraySquares >= NUM_STATUS_SQUARES)
        SetAllTrirunnerDisabled();
    else
        for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
            SetTrirunnerAnim(i, sGame->players[i].comm.pickState);
    UpdateStatusBarAnim(sGame->numGraySquares);
}

void UpdateGame_Member(void)
{
    UpdateGame_Leader();
}

static void RunGameTask(void (*recv)(void), const TrirunnerGameFunc *funcs, void (*update)(void),
                        void (*send)(void))
{
    // Received data is taken in before the game function acts on it, and sending comes last so
    // that it can carry this frame's changes.
    recv();
    if (sGame->funcId < NUM_GAME_FUNCS)
        funcs[sGame->funcId]();
    // The exit's last step frees the record: nothing more this frame.
    if (sGame == nullptr)
        return;
    // ExitGame frees the sprites in the same step that sets this flag, so the update must not
    // touch them from that frame on. Sending still goes on.
    if (!sExitingGame)
        update();
    send();
}

void Task_TrirunnerGame_Leader(u8 taskId)
{
    (void)taskId;
    RunGameTask(RecvLinkData_Leader, sLeaderFuncs, UpdateGame_Leader, SendLinkData_Leader);
}

void Task_TrirunnerGame_Member(u8 taskId)
{
    (void)taskId;
    RunGameTask(RecvLinkData_Member, sMemberFuncs, UpdateGame_Member, SendLinkData_Member);
}

// --- The shared game functions ---

void DoGameIntro(void)
{
    switch (sGame->state)
    {
    case 0:
        StartTrirunnerIntroAnim(PlayerSlot(sGame->multiplayerId));
        SetGfxFuncById(GFXFUNC_SHOW_NAMES);
        sGame->state++;
        break;
    case 1:
        if (!IsGfxFuncActive())
            SetGameFunc(FUNC_INIT_COUNTDOWN);
        break;
    }
}

void InitCountdown(void)
{
    switch (sGame->state)
    {
    case 0:
        InitFirstWaveOfBerries();
        sGame->state++;
        break;
    case 1:
        SetGameFunc(FUNC_COUNTDOWN);
        break;
    }
}

void DoCountdown(void)
{
    switch (sGame->state)
    {
    case 0:
        StartMinigameCountdown(GFXTAG_COUNTDOWN, PALTAG_COUNTDOWN, RUNNER_COUNTDOWN_X, RUNNER_COUNTDOWN_Y, 0);
        sGame->state++;
        break;
    case 1:
        // The link is brought into step twice, here after the countdown starts and again after it
        // ends, so that no player moves on to WaitGameStart alone.
        Wlx_SetLinkStandbyCallback();
        sGame->state++;
        break;
    case 2:
        if (IsLinkTaskFinished())
            sGame->state++;
        break;
    case 3:
        if (!IsMinigameCountdownRunning())
        {
            Wlx_SetLinkStandbyCallback();
            sGame->state++;
        }
        break;
    case 4:
        if (IsLinkTaskFinished())
            SetGameFunc(FUNC_WAIT_START);
        break;
    }
}

void WaitGameStart(void)
{
    if (sGame->startGame)
        SetGameFunc(FUNC_PLAY_GAME);
}

// Takes each arrived player's one-byte answer; TRUE once all have come.
static bool8 CollectPlayAgainStates(void)
{
    u8 status = GetBlockReceivedStatus();
    for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
    {
        if (status & (1 << i))
        {
            sGame->playAgainStates[i] = gBlockRecvBuffer[i][0];
            ResetBlockReceivedFlag(i);
            sGame->playersReceived++;
        }
    }
    // The count builds up over many frames, as answers may arrive one at a time. The caller must
    // set playersReceived to 0 before the first call.
    return sGame->playersReceived >= sGame->numPlayers;
}

void DoResults(void)
{
    switch (sGame->state)
    {
    case 0:
        // Records are updated before the results screen opens, once a game, since the state moves
        // on in the same step.
        TryUpdateRecords();
        SetStatusBarInvisibility(TRUE);
        ResetCloudPos();
        SetCloudInvisibility(TRUE);
        SetGfxFuncById(GFXFUNC_SHOW_RESULTS);
        sGame->state++;
        break;
    case 1:
        if (!IsGfxFuncActive())
        {
            SetGfxFuncById(GFXFUNC_MSG_COMM_STANDBY);
            // This first exchange only keeps the players in step. AskPlayAgain sends again after
            // the question, and those answers overwrite the ones stored here.
            SendBlock(0, &sGame->gfx.playAgainState, sizeof(sGame->gfx.playAgainState));
            sGame->state++;
        }
        break;
    case 2:
        if (IsLinkTaskFinished())
        {
            sGame->playersReceived = 0;
            sGame->state++;
        }
        break;
    case 3:
        // Once all answers are in, the count test alone lets each later frame through, and the
        // message stays up for 120 more frames, about two seconds at 60 frames a second.
        if (sGame->playersReceived < sGame->numPlayers && !CollectPlayAgainStates())
            break;
        if (++sGame->timer >= MSG_WAIT_FRAMES)
        {
            SetGfxFuncById(GFXFUNC_ERASE_MSG);
            sGame->state++;
        }
        break;
    case 4:
        if (!IsGfxFuncActive())
            SetGameFunc(FUNC_ASK_PLAY_AGAIN);
        break;
    }
}

void AskPlayAgain(void)
{
    switch (sGame->state)
    {
    case 0:
        // The saving message is shown only when the best score reaches the prize minimum. Without
        // it, the next state finds no graphics function active and goes straight to the question.
        if (GetHighestScore() >= BERRY_PICK_MIN_PRIZE_SCORE)
            SetGfxFuncById(GFXFUNC_MSG_SAVING);
        sGame->state++;
        break;
    case 1:
        if (!IsGfxFuncActive())
        {
            SetGfxFuncById(GFXFUNC_MSG_PLAY_AGAIN);
            sGame->state++;
        }
        break;
    case 2:
        ResetBerryAndStatusBarSprites();
        ResetForPlayAgainPrompt();
        sGame->state++;
        break;
    case 3:
        if (GetPlayAgainState() != PLAY_AGAIN_NONE)
            sGame->state++;
        break;
    case 4:
        if (!IsGfxFuncActive())
        {
            SetGfxFuncById(GFXFUNC_MSG_COMM_STANDBY);
            SendBlock(0, &sGame->gfx.playAgainState, sizeof(sGame->gfx.playAgainState));
            sGame->state++;
        }
        break;
    case 5:
        if (IsLinkTaskFinished())
        {
            sGame->playersReceived = 0;
            sGame->state++;
        }
        break;
    case 6:
        if (sGame->playersReceived < sGame->numPlayers && !CollectPlayAgainStates())
        {
            // While others are still deciding, the local player can make the runner peck. This
            // stops as soon as the last answer arrives.
            HandleWaitPlayAgainInput();
            break;
        }
        if (++sGame->timer >= MSG_WAIT_FRAMES)
        {
            // Clears the last peck, which would otherwise stay set once HandleWaitPlayAgainInput
            // is no longer called.
            sGame->players[PlayerSlot(sGame->multiplayerId)].comm.pickState = PICK_NONE;
            SetGfxFuncById(GFXFUNC_ERASE_MSG);
            sGame->state++;
        }
        break;
    case 7:
        if (!IsGfxFuncActive())
        {
            // A single no ends the game for everybody. Each machine tests the same set of answers,
            // so all of them take the same branch.
            bool8 anyNo = FALSE;
            for (u8 i = 0; i < sGame->numPlayers && i < MAX_BERRY_PICK_PLAYERS; i++)
                if (sGame->playAgainStates[i] == PLAY_AGAIN_NO)
                    anyNo = TRUE;
            SetGameFunc(anyNo ? FUNC_END_LINK : FUNC_RESET_GAME);
        }
        break;
    }
}

void EndLink(void)
{
    switch (sGame->state)
    {
    case 0:
        SetCloseLinkCallback();
        SetGfxFuncById(GFXFUNC_MSG_PLAYER_DROPPED);
        sGame->state++;
        break;
    case 1:
        if (!IsGfxFuncActive())
            sGame->state++;
        break;
    case 2:
        if (GetPlayAgainState() == PLAY_AGAIN_DROPPED)
            sGame->state++;
        break;
    case 3:
        // The exit waits until the link has really closed, which shows when
        // gReceivedRemoteLinkPlayers goes back to FALSE.
        if (!gReceivedRemoteLinkPlayers)
            SetGameFunc(FUNC_EXIT);
        break;
    }
}

void ExitGame(void)
{
    switch (sGame->state)
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sGame->state++;
        break;
    case 1:
        if (!gPaletteFade.active)
            sGame->state++;
        break;
    case 2:
        // The sprites go while the graphics task still runs. Only when that has stopped does state
        // 3 free the record, which holds the graphics data as well.
        FreeBerrySprites();
        FreeStatusBar();
        FreeTrirunnerSprites();
        FreeCloudSprites();
        sExitingGame = TRUE;
        SetGfxFuncById(GFXFUNC_STOP);
        sGame->state++;
        break;
    case 3:
        if (!IsGfxFuncActive())
        {
            // The callback and the task id are both read from the record, so these two calls must
            // come before Free. Setting sGame to null then tells RunGameTask to do nothing more.
            SetMainCallback2(sGame->exitCallback);
            DestroyTask(sGame->taskId);
            Free(sGame);
            sGame = nullptr;
            sGfx = nullptr;
            FreeAllWindowBuffers_();
        }
        break;
    }
}

void ResetGame(void)
{
    switch (sGame->state)
    {
    case 0:
        SetGfxFuncById(GFXFUNC_IDLE);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sGame->state++;
        break;
    case 1:
        if (!gPaletteFade.active)
            sGame->state++;
        break;
    case 2:
        for (u8 bg = 0; bg < 4; bg++)
        {
            // The backgrounds go back to scroll position 0 while the screen is black, so the jump
            // is not seen.
            ChangeBgX(bg, 0, 0);
            ChangeBgY(bg, 0, 0);
        }
        sGame->state++;
        break;
    case 3:
        StopMapMusic();
        sGame->state++;
        break;
    case 4:
        PlayNewMapMusic(SONG_GAME);
        StartCloudMovement();
        sGame->state++;
        break;
    case 5:
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        sGame->state++;
        break;
    case 6:
        if (!gPaletteFade.active)
            sGame->state++;
        break;
    default:
        // The game task destroys itself and leaves Task_NewGameIntro in its place, so a replay
        // starts at the same point as a first game but skips the loading.
        DestroyTask(sGame->taskId);
        sGame->taskId = CreateTask(Task_NewGameIntro, 1);
        sGame->state = 0;
        sGame->startState = 0;
        sGame->timer = 0;
        ResetGfxState();
        InitTrirunnerGame(sGame);
        if (!gReceivedRemoteLinkPlayers)
            sGame->numPlayers = 1;
        // Must follow InitTrirunnerGame, which clears all berry results, the old prize among them,
        // and sets the player count that chooses the prize row.
        SetRandomPrize();
        SetCloudInvisibility(FALSE);
        break;
    }
}
