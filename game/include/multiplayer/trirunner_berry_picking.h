// The berry-picking link minigame: its game record, entry point, prize,
// saved records and the two event-script specials.
#pragma once
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define SPECIES_TRIRUNNER 85

#define MAX_BERRY_PICK_PLAYERS 5
#define NUM_BERRY_COLUMNS 11
#define NUM_STATUS_SQUARES 10
#define BERRY_PICK_NAME_SIZE 16

// Indexes of berryResults.
#define BERRY_BLUE 0
#define BERRY_GREEN 1
#define BERRY_GOLD 2
#define BERRY_MISSED 3
#define BERRY_PRIZE 4
#define BERRY_IN_ROW 5
#define NUM_BERRY_RESULTS 6

#define PICK_NONE 0
#define PICK_RIGHT 1
#define PICK_MIDDLE 2
#define PICK_LEFT 3
#define PICK_DISABLED 4

#define FUNC_INTRO 0
#define FUNC_INIT_COUNTDOWN 1
#define FUNC_COUNTDOWN 2
#define FUNC_WAIT_START 3
#define FUNC_PLAY_GAME 4
#define FUNC_INIT_RESULTS 5
#define FUNC_RESULTS 6
#define FUNC_ASK_PLAY_AGAIN 7
#define FUNC_END_LINK 8
#define FUNC_EXIT 9
#define FUNC_RESET_GAME 10
#define FUNC_WAIT_END_GAME 11

#define PLAY_AGAIN_NONE 0
#define PLAY_AGAIN_YES 1
#define PLAY_AGAIN_NO 2
#define PLAY_AGAIN_DROPPED 5

#define PRIZE_RECEIVED 0
#define PRIZE_FILLED_BAG 1
#define PRIZE_NO_ROOM 2
#define NO_PRIZE 3

#define NUM_PRIZE_ROWS 3
#define NUM_PRIZES_PER_ROW 10
#define BERRY_PICK_LAST_PRIZE 43      // item 176, the last berry a prize may be
#define BERRY_PICK_MIN_PRIZE_SCORE 3000
#define BERRY_PICK_MAX_SCORE 999990
#define BERRY_PICK_MAX_PICKED 9999

#define BERRY_PICK_TEXT_CAPACITY 64

struct TrirunnerGame_Berries
{
    u8 ids[NUM_BERRY_COLUMNS];
    u8 fallDist[NUM_BERRY_COLUMNS];
};

struct TrirunnerGame_PlayerCommData
{
    u8 pickState;
    bool8 ateBerry;
    bool8 missedBerry;
};

struct TrirunnerGame_Player
{
    u8 name[BERRY_PICK_NAME_SIZE];
    TrirunnerGame_Berries berries;
    TrirunnerGame_PlayerCommData comm;
};

struct TrirunnerGame_CritterInfo
{
    bool8 isShiny;
};

struct TrirunnerGame_ScoreResults
{
    u8 ranking;
    u32 score;
};

// The graphics controller's record.
#define BERRY_PICK_TILEMAP_WORDS 2048
#define BERRY_PICK_NUM_WINDOWS 10
typedef void (*TrirunnerGfxFunc)(void);
struct TrirunnerGame_Gfx
{
    u16 tilemapBuffers[3][BERRY_PICK_TILEMAP_WORDS];   // backgrounds 3, 1 and 2
    bool32 finished;
    u8 taskId;
    u8 windowIds[BERRY_PICK_NUM_WINDOWS];
    u8 state;
    u8 loadState;
    u16 timer;
    u8 cursorSelection;
    u8 playAgainState;
    TrirunnerGfxFunc func;
};

struct TrirunnerGame
{
    MainCallback exitCallback;
    u8 taskId;
    u8 playersReceived;
    u8 startState;
    u8 state;
    u8 timer;
    u8 funcId;
    u8 prevFuncId;
    bool8 isLeader;
    u8 numPlayers;
    u8 multiplayerId;
    u8 posToPlayerId[MAX_BERRY_PICK_PLAYERS];
    u8 numGraySquares;
    u8 berryColStart;
    u8 berryColEnd;
    u16 berryResults[MAX_BERRY_PICK_PLAYERS][NUM_BERRY_RESULTS];
    u16 berriesEaten[MAX_BERRY_PICK_PLAYERS];
    u8 difficulty[MAX_BERRY_PICK_PLAYERS];
    u8 pickStateQueue[4];
    u8 eatTimer[NUM_BERRY_COLUMNS];
    u8 berryEatenBy[NUM_BERRY_COLUMNS];
    u8 berryState[NUM_BERRY_COLUMNS];
    u8 fallTimer[NUM_BERRY_COLUMNS];
    u8 newBerryTimer[NUM_BERRY_COLUMNS];
    u8 prevBerryIds[NUM_BERRY_COLUMNS];
    u8 playersAttemptingPick[NUM_BERRY_COLUMNS][2];
    u8 inputState[MAX_BERRY_PICK_PLAYERS];
    u8 inputDelay[MAX_BERRY_PICK_PLAYERS];
    u8 playAgainStates[MAX_BERRY_PICK_PLAYERS];
    u16 berriesPickedInRow;
    u16 maxBerriesPickedInRow;
    bool32 startGame;
    bool32 berriesFalling;
    u8 clearRecvCmdTimer;
    u8 clearRecvCmds;
    bool32 allReadyToEnd;
    bool32 readyToEnd[MAX_BERRY_PICK_PLAYERS];
    bool8 playingPickSound;
    bool8 playingSquishSound[NUM_BERRY_COLUMNS];
    u8 endSoundState;
    bool8 readyToStart[MAX_BERRY_PICK_PLAYERS];
    TrirunnerGame_Gfx gfx;
    TrirunnerGame_CritterInfo critterInfo[MAX_BERRY_PICK_PLAYERS];
    TrirunnerGame_Player players[MAX_BERRY_PICK_PLAYERS];
    TrirunnerGame_Player player;
    TrirunnerGame_ScoreResults scoreResults[MAX_BERRY_PICK_PLAYERS];
};

// The running game's record, or null.
extern TrirunnerGame *sGame;

// Game data.
typedef u8 TrirunnerPrizeRow[NUM_PRIZES_PER_ROW];
typedef u8 TrirunnerDebugName[8];
typedef u16 TrirunnerDebugResults[4];
extern TrirunnerPrizeRow sPrizeBerryIds[NUM_PRIZE_ROWS];
extern WindowTemplate sWindowTemplates_Records[1];
extern u8 gText_BerryPickingRecords[BERRY_PICK_TEXT_CAPACITY];
extern PcAddr sRecordsTexts[4];
extern u8 sRecordNumYCoords[3];
extern TrirunnerDebugName sDebug_PlayerNames[MAX_BERRY_PICK_PLAYERS];
extern TrirunnerDebugResults sDebug_BerryResults[MAX_BERRY_PICK_PLAYERS];

// Entry point from the union room.
void StartTrirunnerBerryPicking(u8 partyId, MainCallback exitCallback);

// Specials 422 and 438.
u16 ShowTrirunnerBerryPickingRecords(void);
u16 IsTrirunnerInParty(void);

// The record's set-up, also used before a new game with the same players.
void InitTrirunnerGame(TrirunnerGame *game);

// Accessors.
u8 GetNumPlayers(void);
u8 GetPlayerIdByPos(u8 pos);
const u8 *GetPlayerName(u8 playerId);
u16 GetBerryResult(u8 playerId, u8 berryId);
u32 GetScore(u8 playerId);
u32 GetHighestScore(void);
u16 GetHighestBerryResult(u8 berryId);
void GetScoreResults(TrirunnerGame_ScoreResults *dst, u8 playerId);
u8 GetScoreRanking(u8 playerId);
u16 GetPrizeItemId(void);
u16 GetBerriesPicked(u8 playerId);
u32 IncrementWithLimit(u32 num, u32 max);
u32 Min(u32 a, u32 b);

// Debug set-up without a caller.
void Debug_UpdateNumPlayers(void);
void Debug_SetPlayerNamesAndResults(void);

// Prize and records.
void SetRandomPrize(void);
u8 TryGivePrize(void);
void TryUpdateRecords(void);

// The game functions that need no screen, and the leader's results block.
void SetGameFunc(u8 funcId);
void PlayGame_Leader(void);
void PlayGame_Member(void);
void WaitEndGame_Leader(void);
void WaitEndGame_Member(void);
void InitResults_Leader(void);
void InitResults_Member(void);
void HandleWaitPlayAgainInput(void);
void TakeLeaderBerryResults(const u8 *block);

// The start-up exchange of the runners' shiny flags, as a task.
void Task_CommunicateCritterInfo(u8 taskId);

// The rest of the game functions, the two tables they are called through,
// and the tasks and callbacks of the screen.
#define NUM_GAME_FUNCS 12
typedef void (*TrirunnerGameFunc)(void);
extern const TrirunnerGameFunc sLeaderFuncs[NUM_GAME_FUNCS];
extern const TrirunnerGameFunc sMemberFuncs[NUM_GAME_FUNCS];
void DoGameIntro(void);
void InitCountdown(void);
void DoCountdown(void);
void WaitGameStart(void);
void DoResults(void);
void AskPlayAgain(void);
void EndLink(void);
void ExitGame(void);
void ResetGame(void);
void UpdateGame_Leader(void);
void UpdateGame_Member(void);
void Task_StartTrirunnerGame(u8 taskId);
void Task_NewGameIntro(u8 taskId);
void Task_TrirunnerGame_Leader(u8 taskId);
void Task_TrirunnerGame_Member(u8 taskId);
void CB2_TrirunnerGame(void);
void VBlankCB_TrirunnerGame(void);
// The game sounds of the leader and of a member, once a frame of play.
void HandleSound_Leader(void);
void HandleSound_Member(void);
// TRUE from the exit's last step until the next game starts.
bool8 IsTrirunnerGameExiting(void);
