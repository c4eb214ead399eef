// The jumping minigame: its record, the vine's swing and speed, jumps, hits,
// scoring, prizes, the state packets and the lasting records.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "multiplayer/critter_jump_start.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define CRITTER_JUMP_MAX_PLAYERS 5
#define CRITTER_JUMP_NUM_CRITTERS 100
#define CRITTER_JUMP_NUM_PRIZES 8
#define CRITTER_JUMP_OFFSETS 48
#define CRITTER_JUMP_MAX_SCORE 99990
#define CRITTER_JUMP_MAX_RUN 9999
#define JUMP_RESTART_MARK 0x7FFFFFFF
#define JUMP_PEAK (-30)
#define CRITTER_JUMP_TEXT_CAPACITY 32   // chosen: the records window's labels

enum
{
    FUNC_GAME_INTRO,
    FUNC_WAIT_ROUND,
    FUNC_GAME_ROUND,
    FUNC_GAME_OVER,
    FUNC_ASK_PLAY_AGAIN,
    FUNC_RESET_GAME,
    FUNC_EXIT,
    FUNC_GIVE_PRIZE,
    FUNC_SAVE,
    FUNC_NONE
};

enum
{
    VINE_HIGHEST,
    VINE_DOWNSWING_HIGHER,
    VINE_DOWNSWING_HIGH,
    VINE_DOWNSWING_LOW,
    VINE_DOWNSWING_LOWER,
    VINE_LOWEST,
    VINE_UPSWING_LOWER,
    VINE_UPSWING_LOW,
    VINE_UPSWING_HIGH,
    VINE_UPSWING_HIGHER,
    NUM_VINESTATES
};

enum
{
    CRITTERSTATE_NORMAL,
    CRITTERSTATE_JUMP,
    CRITTERSTATE_HIT
};

enum
{
    JUMPSTATE_NONE,
    JUMPSTATE_SUCCESS,
    JUMPSTATE_FAILURE
};

enum
{
    JUMP_TYPE_NORMAL,
    JUMP_TYPE_FAST,
    JUMP_TYPE_SLOW
};

enum
{
    PACKET_CRITTER_INFO = 1,
    PACKET_UNUSED,
    PACKET_LEADER_STATE,
    PACKET_MEMBER_STATE
};

struct CritterJumpCritters
{
    u16 species;
    u16 jumpType;
};

struct CritterJump_CritterInfo
{
    u16 species;
    u32 otId;
    u32 personality;
};

struct CritterJump_Player
{
    s32 jumpOffset;
    s32 jumpOffsetIdx;
    u16 critterJumpType;
    u16 jumpTimeStart;
    u16 critterState;
    u16 prevCritterState;
    s32 jumpState;
    bool32 funcFinished;
    u8 name[11];
};

struct CritterJump_CommData
{
    u8 funcId;
    u8 receivedBonusFlags;
    u16 data;
    u16 jumpsInRow;
    u32 jumpScore;
};

// The fields of one received state packet, as the receiver applies them.
struct CritterJumpStatePacket
{
    u8 funcId;
    u8 critterState;
    u8 jumpState;
    u8 receivedBonusFlags;
    bool8 funcFinished;
    u16 jumpTimeStart;
    u16 data;
    u16 jumpsInRow;
    u32 jumpScore;
    u16 playAgainState;
};

// Screen functions, by id.
enum
{
    GFXFUNC_LOAD,
    GFXFUNC_SHOW_NAMES,
    GFXFUNC_SHOW_NAMES_HIGHLIGHT,
    GFXFUNC_ERASE_NAMES,
    GFXFUNC_MSG_PLAY_AGAIN,
    GFXFUNC_MSG_SAVING,
    GFXFUNC_ERASE_MSG,
    GFXFUNC_MSG_PLAYER_DROPPED,
    GFXFUNC_MSG_COMM_STANDBY,
    GFXFUNC_COUNTDOWN,
};

#define CRITTER_JUMP_VINE_SPRITES 8

// The screen's record, a field of the game record.
struct CritterJumpGfx
{
    bool32 funcFinished;
    u16 mainState;
    u8 taskId;
    u8 resetVineState;
    u8 resetVineTimer;
    u8 vineState;
    u8 msgWindowState;
    u8 vinePalNumDownswing;
    u8 vinePalNumUpswing;
    u16 msgWindowId;
    u16 fanfare;
    u32 bonusTimer;
    u16 nameWindowIds[CRITTER_JUMP_MAX_PLAYERS];
    u8 itemName[64];
    u8 itemQuantityStr[64];
    u8 prizeMsg[256];
    u16 tilemapBuffer[16384];
    Sprite *critterSprites[CRITTER_JUMP_MAX_PLAYERS];
    Sprite *starSprites[CRITTER_JUMP_MAX_PLAYERS];
    Sprite *vineSprites[CRITTER_JUMP_VINE_SPRITES];
    u8 critterSpriteSubpriorities[CRITTER_JUMP_MAX_PLAYERS];
};

struct CritterJump
{
    MainCallback exitCallback;
    u8 taskId;
    u8 startDelayTimer;
    // Set when a peer's packet was refused: the link is going to its error
    // screen and the game does nothing more.
    bool8 linkFailed;
    u8 numPlayers;
    u8 multiplayerId;
    u16 mainState;
    u16 helperState;
    u16 excellentsInRow;
    u16 excellentsInRowRecord;
    bool32 gameOver;
    u32 vineState;
    u32 prevVineState;
    s32 vineSpeed;
    u32 vineSpeedAccel;
    u32 rngSeed;
    u32 nextVineSpeed;
    s32 linkTimer;
    u32 linkTimerLimit;
    u16 vineStateTimer;
    u16 ignoreJumpInput;
    u16 timer;
    u16 prizeItemId;
    u16 prizeItemQuantity;
    u16 playAgainComm;
    u8 playAgainState;
    bool8 allowVineUpdates;
    bool8 isLeader;
    bool8 funcActive;
    bool8 allPlayersReady;
    u16 vineTimer;
    u8 nextFuncId;
    bool8 showBonus;
    u16 vineSpeedDelay;
    u8 vineBaseSpeedIdx;
    u8 vineSpeedStage;
    s32 numPlayersAtPeak;
    bool32 initScoreUpdate;
    bool32 updateScore;
    bool32 giveBonus;
    bool32 atMaxSpeedStage;
    CritterJump_CommData comm;
    bool8 atJumpPeak[CRITTER_JUMP_MAX_PLAYERS];
    bool8 atJumpPeak2[CRITTER_JUMP_MAX_PLAYERS];
    bool8 atJumpPeak3[CRITTER_JUMP_MAX_PLAYERS];
    u8 memberFuncIds[CRITTER_JUMP_MAX_PLAYERS];
    u16 playAgainStates[CRITTER_JUMP_MAX_PLAYERS];
    u16 jumpTimeStarts[CRITTER_JUMP_MAX_PLAYERS];
    CritterJump_CritterInfo critterInfo[CRITTER_JUMP_MAX_PLAYERS];
    CritterJump_Player players[CRITTER_JUMP_MAX_PLAYERS];
    CritterJump_Player *player;
    CritterJumpGfx jumpGfx;
    // Sounds remembered by the creature states this frame (0 none).
    u16 pendingSound;
};

extern CritterJump *sCritterJump;
extern CritterJumpGfx *sCritterJumpGfx;

// Game data.
extern CritterJumpCritters sCritterJumpCritters[CRITTER_JUMP_NUM_CRITTERS];
extern u16 sPrizeItems[CRITTER_JUMP_NUM_PRIZES];
extern u16 sVineBaseSpeeds[8];
extern u16 sVineSpeedDelays[4];
extern s8 sJumpOffsets[3][CRITTER_JUMP_OFFSETS];
extern u32 sScoreBonuses[6];
extern u16 sSoundEffects[4];

// Whether the species may take part (it is in sCritterJumpCritters).
bool8 IsSpeciesAllowedInCritterJump(u16 species);
// The jump type of a species: 0 when absent or out of range.
u16 GetCritterJumpType(u16 species);
// Script special: gSpecialVar_Result TRUE when a party creature may take part.
u16 IsCritterJumpSpeciesInParty(void);

// --- Vine, jumps and scoring (on sCritterJump) ---
u16 CritterJumpRandom(void);
void SetLinkTimeInterval(u8 n);
void ResetForNewGame(void);
void ResetVineState(void);
void ResetVineAfterHit(void);
void UpdateVineSpeed(void);
void UpdateVineState(void);
bool32 HandleSwingRound(bool8 aPressed);
void HandleCritterState(void);
bool32 UpdateVineHitStates(void);
void TryUpdateScore(void);
void AddJumpScore(u32 points);
u16 GetPrizeData(u32 jumpScore);
// Unpacks a packed prize into prizeItemId and prizeItemQuantity; FALSE (and no
// prize) when the item is not a prize berry or the quantity is above 5.
bool8 UnpackPrize(u16 data);

// --- Packets: 12 bytes each ---
void PackLeaderStatePacket(u8 *out);
void PackMemberStatePacket(u8 *out);
// Decodes a state packet of the given id, holding score and run at their
// limits; FALSE (one stderr line) for a function id, state or jump result out
// of range, or another id.
bool8 DecodeStatePacket(const u8 *in, u8 id, CritterJumpStatePacket *out);
// Applies a member's packet on the leader (slot i) or on another member.
void ApplyMemberStatePacket(u8 i, const CritterJumpStatePacket *p);
// Applies the leader's packet on a member; bonus bits of absent players drop.
void ApplyLeaderStatePacket(const CritterJumpStatePacket *p);

// Reads a state packet of the given id from a slot of gRecvCmds; a refused
// one closes the link with the error screen.
bool8 RecvStatePacket(u8 slot, u8 id, CritterJumpStatePacket *out);
void SendCritterInfoPacket(const CritterJump_CritterInfo *info);
// A species outside the species table reads as 0.
bool8 RecvCritterInfoPacket(u8 slot, CritterJump_CritterInfo *info);

// --- Records ---
extern u8 gText_CrtrJumpRecords[CRITTER_JUMP_TEXT_CAPACITY];
extern u8 gText_JumpsInARow[CRITTER_JUMP_TEXT_CAPACITY];
extern u8 gText_BestScore2[CRITTER_JUMP_TEXT_CAPACITY];
extern u8 gText_ExcellentsInARow[CRITTER_JUMP_TEXT_CAPACITY];
// Script special: the records window; the script waits until it closes.
u16 ShowCritterJumpRecords(void);
CritterJumpRecords *GetCritterJumpRecords(void);
void ResetCritterJumpRecords(void);
bool32 TryUpdateRecords(u32 jumpScore, u16 jumpsInRow, u16 excellentsInRow);
void IncrementGamesWithMaxPlayers(void);

// --- Game flow (StartCritterJump in critter_jump_start.h) ---
void CB2_CritterJump(void);
void VBlankCB_CritterJump(void);
void Task_StartCritterJump(u8 taskId);
void Task_CritterJump_Leader(u8 taskId);
void Task_CritterJump_Member(u8 taskId);
// The screen and counters follow the game's state (every frame).
void UpdateGame(void);
u8 GetNumCritterJumpPlayers(void);
u8 GetCritterJumpMultiplayerId(void);
CritterJump_CritterInfo *GetCritterInfoByMultiplayerId(u8 multiplayerId);
u8 *GetCritterJumpPlayerName(u8 multiplayerId);
bool32 IsGameOver(void);

// --- Screen ---
#define CRITTER_JUMP_MSG_CAPACITY 96   // chosen: the longest message text
#define CRITTER_JUMP_BG_GFX_SIZE 0x4000
#define CRITTER_JUMP_BG_MAP_SIZE 0x1000
#define CRITTER_JUMP_BLOOMBACK_MAP_SIZE 0x1800   // three images of 160 pixels
#define CRITTER_JUMP_VINE_GFX_SIZE 0xC00         // six 32 x 32 frames
#define CRITTER_JUMP_STAR_GFX_SIZE 0x200         // four 16 x 16 frames
// Room for compressed data: LZ77 can run an eighth over its size, plus its header.
#define CRITTER_JUMP_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)

extern BgTemplate sCritterJumpBgTemplates[4];
extern WindowTemplate sCritterJumpWindowTemplates[3];   // points, times, the end mark
extern u32 sBonuses_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_GFX_SIZE)];
extern u32 sBonuses_Tilemap[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_MAP_SIZE)];
extern u32 sBloomback_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_GFX_SIZE)];
extern u32 sBloomback_Tilemap[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BLOOMBACK_MAP_SIZE)];
extern u32 sCritterJumpBg_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_GFX_SIZE)];
extern u32 sCritterJumpBg_Tilemap[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_BG_MAP_SIZE)];
extern u16 sCritterJumpBg_Pal[16];
extern u16 sBonuses_Pal[16];
extern u16 sBloomback_Pal[16];
extern u16 sInterface_Pal[16];
extern u32 sVine1_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE)];
extern u32 sVine2_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE)];
extern u32 sVine3_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE)];
extern u32 sVine4_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_VINE_GFX_SIZE)];
extern u32 sCritterJumpStar_Gfx[CRITTER_JUMP_LZ_WORDS(CRITTER_JUMP_STAR_GFX_SIZE)];
extern u16 sCritterJumpPal1[16];
extern u16 sCritterJumpPal2[16];
typedef s16 CritterXRow[CRITTER_JUMP_MAX_PLAYERS];
typedef u8 NameWindowCoordsRow[CRITTER_JUMP_MAX_PLAYERS][2];
typedef s16 VineYRow[NUM_VINESTATES];
extern CritterXRow sCritterXCoords[4];   // by player count 2-5
extern NameWindowCoordsRow sPlayerNameWindowCoords[4];
extern s16 sVineXCoords[CRITTER_JUMP_VINE_SPRITES];
extern VineYRow sVineYCoords[4];
extern u8 sBloombackStates[NUM_VINESTATES];
extern u8 sPluralTxt[8];
extern u8 gText_SpacePoints2[CRITTER_JUMP_TEXT_CAPACITY];
extern u8 gText_SpaceTimes3[CRITTER_JUMP_TEXT_CAPACITY];
extern u8 gText_WantToPlayAgain2[CRITTER_JUMP_MSG_CAPACITY];
extern u8 gText_SavingDontTurnOffPower[CRITTER_JUMP_MSG_CAPACITY];
extern u8 gText_SomeoneDroppedOut2[CRITTER_JUMP_MSG_CAPACITY];
extern u8 gText_CommunicationStandby4[CRITTER_JUMP_MSG_CAPACITY];
extern u8 gText_AwesomeWonF701F700[CRITTER_JUMP_MSG_CAPACITY];
extern u8 gText_FilledStorageSpace2[CRITTER_JUMP_MSG_CAPACITY];
extern u8 gText_CantHoldMore[CRITTER_JUMP_MSG_CAPACITY];

void StartCritterJumpGfx(CritterJumpGfx *jumpGfx);
void SetUpCritterJumpGfxFuncById(u8 id);
// TRUE while the current screen function has not finished.
bool32 IsCritterJumpGfxFuncFinished(void);
void Task_RunCritterJumpGfxFunc(u8 taskId);
void PrintScore(s32 n);
void PrintJumpsInRow(s32 n);
void SetCritterSpriteY(u8 multiplayerId, s32 offset);
void UpdateVineSwing(u32 vineState);
// Stars over the players in flags and the banner for their number; the number.
s32 DoSameJumpTimeBonus(u8 flags);
void ShowBonus(u8 index);
void DoStarAnim(u8 multiplayerId);
void StartCritterHitShake(u8 multiplayerId);
bool32 IsCritterHitShakeRunning(void);
void StartCritterHitFlash(u8 multiplayerId);
void StopCritterHitFlash(void);
void StartCritterIntroBounce(u8 multiplayerId);
bool32 IsCritterIntroBounceRunning(void);
void ResetCritterSpriteSubpriorities(void);
void PrintPrizeMessage(u16 itemId, u16 quantity);
void PrintPrizeFilledBagMessage(u16 itemId);
void PrintNoRoomForPrizeMessage(u16 itemId);
// TRUE while the prize message and its fanfare are running.
bool32 DoPrizeMessageAndFanfare(void);
void ClearMessageWindow(void);
// TRUE while the message window is still being removed.
bool32 RemoveMessageWindow(void);
void SetUpResetVineGfx(void);
// TRUE until the vine shown has come back to its resting state.
bool32 ResetVineGfx(void);
