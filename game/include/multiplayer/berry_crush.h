// The berry-crushing link minigame: its record, command machine, results and records.
#pragma once
#include "gfx/sprite.h"
#include "system/main.h"
#include "vnt/types.h"

#define VEZEV_EZIDA_MAX_PLAYERS 5
#define VEZEV_EZIDA_NUM_BERRIES 44
#define VEZEV_EZIDA_NAME_SIZE   12
#define VEZEV_EZIDA_TIME_LIMIT  36000   // ten minutes in frames
#define VEZEV_EZIDA_MAX_DEPTH   32
#define VEZEV_EZIDA_LID_RAISED  (-104)
#define VEZEV_EZIDA_TEXT_SIZE   160   // capacity of each game text
#define VEZEV_EZIDA_NUM_SPARKLES 11

enum
{
    CMD_NONE,
    CMD_FADE,
    CMD_WAIT_FADE,
    CMD_PRINT_MSG,
    CMD_SHOW_GAME,
    CMD_HIDE_GAME,
    CMD_READY_BEGIN,
    CMD_ASK_PICK_BERRY,
    CMD_PICK_BERRY,
    CMD_WAIT_BERRIES,
    CMD_DROP_BERRIES,
    CMD_DROP_LID,
    CMD_COUNTDOWN,
    CMD_PLAY_GAME_LEADER,
    CMD_PLAY_GAME_MEMBER,
    CMD_FINISH_GAME,
    CMD_TIMES_UP,
    CMD_CALC_RESULTS,
    CMD_SHOW_RESULTS,
    CMD_SAVE,
    CMD_ASK_PLAY_AGAIN,
    CMD_COMM_PLAY_AGAIN,
    CMD_PLAY_AGAIN_YES,
    CMD_PLAY_AGAIN_NO,
    CMD_CLOSE_LINK,
    CMD_QUIT,
    NUM_VEZEV_EZIDA_COMMANDS,
};

#define RUN_CMD      0
#define SCHEDULE_CMD 1

enum
{
    STATE_INIT = 1,
    STATE_RESET,
    STATE_PICK_BERRY,
    STATE_DROP_BERRIES,
    STATE_DROP_LID,
    STATE_COUNTDOWN,
    STATE_PLAYING,
    STATE_FINISHED,
    STATE_TIMES_UP,
    STATE_10,
    STATE_RESULTS_PRESSES,
    STATE_RESULTS_RANDOM,
    STATE_RESULTS_CRUSHING,
    STATE_14,
    STATE_PLAY_AGAIN,
};

enum
{
    MSG_PICK_BERRY,
    MSG_WAIT_PICK,
    MSG_POWDER,
    MSG_SAVING,
    MSG_PLAY_AGAIN,
    MSG_NO_BERRIES,
    MSG_DROPPED,
    MSG_TIMES_UP,
    MSG_COMM_STANDBY,
    NUM_VEZEV_EZIDA_MESSAGES,
};

enum
{
    RESULTS_PAGE_PRESSES,
    RESULTS_PAGE_RANDOM,
    RESULTS_PAGE_CRUSHING,
    RESULTS_PAGE_NEATNESS,
    RESULTS_PAGE_COOPERATIVE,
    RESULTS_PAGE_POWER,
};

#define INPUT_STATE_NONE     0
#define INPUT_STATE_HIT      1
#define INPUT_STATE_HIT_SYNC 2   // added to INPUT_STATE_HIT

struct VezevEzidaStats
{
    u8 difficulty;
    u16 powder;
};

// Exchanged as a block: the layout is fixed.
struct VezevEzidaGame_Results
{
    u32 powder;
    u16 time;
    u16 targetPressesPerSec;
    u16 silkiness;
    u16 totalAPresses;
    u16 stats[2][VEZEV_EZIDA_MAX_PLAYERS];
    u8 playerIdsRanked[2][8];
};
static_assert(sizeof(VezevEzidaGame_Results) == 48);

// The per-frame packet: crosses the link, the layout is fixed.
struct VezevEzidaGame_LocalState
{
    u16 sendFlag;
    u8 endGame : 1;
    u8 bigSparkle : 1;
    u8 pushedAButton : 1;
    u8 playerPressedAFlags : 5;
    s8 vibration;
    u16 depth;
    u16 timer;
    u16 inputFlags;
    u16 sparkleAmount;
};
static_assert(sizeof(VezevEzidaGame_LocalState) == 12);

struct VezevEzidaGame_Player
{
    u8 name[VEZEV_EZIDA_NAME_SIZE];
    u16 berryId;
    u16 inputTime;
    u16 neatInputStreak;
    u16 timeSincePrevInput;
    u16 maxNeatInputStreak;
    u16 numAPresses;
    u16 numSyncedAPresses;
    u16 timePressingA;
    u8 inputFlags;
    u8 inputState;
};

// One seat at the crusher: its name plate and window template, and where its
// impact and berry show.
struct VezevEzidaPlayerCoords
{
    u8 playerId;
    u8 windowGfxX;
    u8 windowGfxY;
    s16 impactXOffset;
    s16 impactYOffset;
    s16 berryXOffset;
    s16 berryXDest;
};

#define VEZEV_EZIDA_BG_BUFFER_WORDS 2048

// The screen's state (the screen module fills it).
struct VezevEzidaGame_Gfx
{
    s16 counter;
    s16 minutes;
    s16 secondsInt;
    s16 secondsFrac;
    s16 vibrationIdx;
    s16 numVibrations;
    bool8 vibrating;
    const VezevEzidaPlayerCoords *playerCoords[VEZEV_EZIDA_MAX_PLAYERS];
    Sprite *coreSprite;
    Sprite *impactSprites[VEZEV_EZIDA_MAX_PLAYERS];
    Sprite *berrySprites[VEZEV_EZIDA_MAX_PLAYERS];
    Sprite *sparkleSprites[VEZEV_EZIDA_NUM_SPARKLES];
    Sprite *timerSprites[2];
    u8 resultsState;
    u8 resultsWindowId;
    u8 nameWindowIds[VEZEV_EZIDA_MAX_PLAYERS];
    // Background 1 uses buffer 0 (two screens tall), background 2 buffer 2, background 3 buffer 3.
    u16 bgBuffers[4][VEZEV_EZIDA_BG_BUFFER_WORDS];
};

struct VezevEzidaGame;
typedef u32 (*CmdFunc)(VezevEzidaGame *game, u8 *args);

struct VezevEzidaGame
{
    MainCallback savedCallback;
    CmdFunc cmdCallback;
    u8 localId;
    u8 playerCount;
    u8 mainTask;
    u8 textSpeed;
    u8 cmdState;
    u8 nextCmd;
    u8 afterPalFadeCmd;
    u16 cmdTimer;
    u16 gameState;
    u16 playAgainState;
    u16 pressingSpeed;
    s16 targetAPresses;
    s16 totalAPresses;
    s32 powder;
    s32 targetDepth;
    u8 newDepth;
    bool8 noRoomForPowder : 1;
    bool8 newRecord : 1;
    bool8 playedSound : 1;
    bool8 endGame : 1;
    bool8 bigSparkle : 1;
    u8 sparkleAmount : 3;
    u16 leaderTimer;
    u16 timer;
    s16 depth;
    s16 vibration;
    s16 bigSparkleCounter;
    s16 numBigSparkles;
    s16 numBigSparkleChecks;
    s16 sparkleCounter;
    u8 commandParams[12];
    u16 sendCmd[6];
    u16 recvCmd[7];
    VezevEzidaGame_LocalState localState;
    VezevEzidaGame_Results results;
    VezevEzidaGame_Player players[VEZEV_EZIDA_MAX_PLAYERS];
    VezevEzidaGame_Gfx gfx;
};

// Asset data: per-berry difficulty and powder, indexed by berry index.
extern VezevEzidaStats gVezevEzida_BerryData[VEZEV_EZIDA_NUM_BERRIES];
// The block-received mask of every player, indexed by player count - 2.
extern u8 sReceivedPlayerBitmasks[4];
// The first fade: selected palettes, delay, start and target level, colour.
struct VezevEzidaFade
{
    u32 selectedPals;
    s8 delay;
    u8 startY;
    u8 targetY;
    u16 palette;
};
extern VezevEzidaFade sVezevEzidaFirstFade[1];
// Game texts (asset pack).
extern u8 gText_VezevEzida_AreYouReady[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_WaitForOthersToChooseBerry[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_GainedXUnitsOfPowder[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_RecordingGameResults[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_WantToPlayAgain[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_NoBerries[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_MemberDroppedOut[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_TimeUp[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_VezevEzida_CommunicationStandby[VEZEV_EZIDA_TEXT_SIZE];


// Play tuning tables (asset data).
extern u8 sBitTable[8];
extern u8 sSyncPressBonus[5];
extern u8 sBigSparkleThresholds[4];
extern u8 sSparkleThresholds[4][4];
extern s8 sIntroOutroVibrationData[5][7];
extern u8 sVibrationData[5][4];

#define VEZEV_EZIDA_PACKET_CMD 0x2F00
#define VEZEV_EZIDA_SEND_FLAG  2

// The per-frame play steps.
void RecvLinkData(VezevEzidaGame *game);
void HandlePartnerInput(VezevEzidaGame *game);
void VezevEzida_BuildLocalState(VezevEzidaGame *game);
void HandlePlayerInput(VezevEzidaGame *game);

// Entry point from the union room; on a failed start the exit callback runs
// and a wireless error is recorded.
void StartVezevEzida(MainCallback exitCallback);
// Ends the game and returns to callback (NULL: the saved one); 2 when no game runs.
u32 QuitVezevEzida(MainCallback callback);
VezevEzidaGame *GetVezevEzidaGame(void);
// Special: the pressing-speed records window.
u16 ShowVezevEzidaRankings(void);
void Task_ShowVezevEzidaRankings(u8 taskId);

void VezevEzida_SetVBlankCallback(void);
void VezevEzida_InitVBlankCB(void);
void RunOrScheduleCommand(u16 cmd, u8 mode, void *args);
void SetPaletteFadeArgs(u8 *args, bool8 communicateAfter, u32 selectedPals, s8 delay, u8 startY, u8 targetY,
                        u16 palette);
void SetPrintMessageArgs(u8 *args, u8 stringId, u8 flags, u16 waitKeys, u8 followupCmd);
void SetNamesAndTextSpeed(VezevEzidaGame *game);
void ResetGame(VezevEzidaGame *game);

// The leader's results from the players' counters (zeroes results first),
// with `random` the random page's draw; ranks both rows.
void VezevEzida_CalcResults(VezevEzidaGame *game, u16 random);
// Takes the results in: pressing-speed record and the powder.
void VezevEzida_SaveResults(VezevEzidaGame *game);
// Checks a results block from the leader: FALSE when a ranked id names an
// absent player or the random page is above 2.
bool8 VezevEzida_ResultsBlockValid(const VezevEzidaGame_Results *results, u8 playerCount);

// --- Screen ---

// Weights of the binary fraction digits 1/2 .. 1/256: the sum over the set bits / 1,000,000 is hundredths.
extern u32 sPressingSpeedConversionTable[8];
// Background, foreground and shadow of each colour row.
extern u8 sVezevEzidaTextColorTable[6][3];
#define COLORID_GRAY       0
#define COLORID_BLACK      1
#define COLORID_LIGHT_GRAY 2
#define COLORID_BLUE       3
#define COLORID_GREEN      4
#define COLORID_RED        5

extern u8 gText_VezevEzida2[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_PressingSpeedRankings[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_Var1Players[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_XDotY3[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_TimesPerSec[VEZEV_EZIDA_TEXT_SIZE];

// Hundredths of the top `bits` binary fraction digits of value.
u32 VezevEzida_FractionHundredths(u32 value, u8 bits);
void FramesToMinSec(VezevEzidaGame_Gfx *gfx, u16 frames);
// The rankings row of one record (Q8.8 presses a second): "<whole>.<hundredths>" then a blank and the unit.
void VezevEzida_FormatPressingSpeed(u8 *dest, u32 destSize, u16 record);
void PrintTextCentered(u8 windowId, u8 center, u8 colorId, const u8 *string);
struct WindowTemplate;
// The rankings window's place (asset data).
extern WindowTemplate sWindowTemplate_VezevEzidaRankings[1];

// Impact offsets per press position and the sparkles' places (asset data).
extern s8 sImpactCoords[3][2];
extern s8 sSparkleCoords[VEZEV_EZIDA_NUM_SPARKLES][2];
#define SE_PRESS_ONE    71
#define SE_PRESS_SEVERAL 70
// The impacts, sparkles and press sound for the leader's packet in recvCmd.
void UpdateInputEffects(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx);
// FALSE while an impact or a sparkle shows; then clears the shake and answers TRUE.
bool8 AreEffectsFinished(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx);
void SpriteCB_Impact(Sprite *sprite);
void SpriteCB_Sparkle_Init(Sprite *sprite);
void SpriteCB_Sparkle(Sprite *sprite);
void SpriteCB_Sparkle_End(Sprite *sprite);

// --- Display, name plates, sprites, timer and results pages ---

struct BgTemplate;
#define VEZEV_EZIDA_NUM_BGS 4
// Capacities of the compressed graphics and tilemaps (chosen: LZ77 data may run an eighth over its size).
#define VEZEV_EZIDA_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
#define VEZEV_EZIDA_TILEMAP_SIZE  0x800    // one 32 x 32 screen
#define VEZEV_EZIDA_CRUSHER_GFX_SIZE 0x4000
#define VEZEV_EZIDA_PLATES_SIZE   (5 * 40 * 2)   // five 10 x 2 plates
#define VEZEV_EZIDA_CORE_TILES_SIZE    2048
#define VEZEV_EZIDA_IMPACT_TILES_SIZE  3584
#define VEZEV_EZIDA_SPARKLE_TILES_SIZE 1792
#define VEZEV_EZIDA_TIMER_TILES_SIZE   1024  // eleven 8 x 16 digits and the two marks
#define VEZEV_EZIDA_ANIM_CMDS   8
#define VEZEV_EZIDA_AFFINE_CMDS 8
#define VEZEV_EZIDA_BERRY_GROUND 112
#define VEZEV_EZIDA_SE_BERRY_LANDS 54

typedef AnimCmd VezevEzidaAnim[VEZEV_EZIDA_ANIM_CMDS];
typedef AffineAnimCmd VezevEzidaAffineAnim[VEZEV_EZIDA_AFFINE_CMDS];
typedef u8 VezevEzidaPosRow[VEZEV_EZIDA_MAX_PLAYERS];
typedef u8 VezevEzidaHeightRow[4];

// Layout (asset data).
extern BgTemplate sVezevEzidaBgTemplates[VEZEV_EZIDA_NUM_BGS];
extern WindowTemplate sWindowTemplates_PlayerNames[VEZEV_EZIDA_MAX_PLAYERS];
extern WindowTemplate sVezevEzidaWindowTemplates_Results[3];
extern VezevEzidaHeightRow sResultsWindowHeights[2];
extern VezevEzidaPosRow sPlayerIdToPosId[4];
extern VezevEzidaPlayerCoords sPlayerCoords[VEZEV_EZIDA_MAX_PLAYERS];
extern u16 sPlayerBerrySpriteTags[VEZEV_EZIDA_MAX_PLAYERS];
// The berry's fall: speed and gravity with 8 fraction bits.
extern s16 sVezevEzidaBerryFall[2];
// Tilemaps and graphics (LZ77) and the background colours.
extern u32 sCrusherTop_Tilemap[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TILEMAP_SIZE)];
extern u32 sContainerCap_Tilemap[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TILEMAP_SIZE)];
extern u32 sVezevEzidaBg_Tilemap[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TILEMAP_SIZE)];
extern u32 gVezevEzida_TextWindows_Tilemap[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_PLATES_SIZE)];
extern u32 gVezevEzida_Crusher_Gfx[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_CRUSHER_GFX_SIZE)];
extern u16 gVezevEzida_Crusher_Pal[192];
// Sprite sheets (LZ77), palettes, attribute records and animations.
extern u32 sVezevEzidaCoreTiles[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_CORE_TILES_SIZE)];
extern u32 sVezevEzidaImpactTiles[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_IMPACT_TILES_SIZE)];
extern u32 sVezevEzidaPowderSparklesTiles[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_SPARKLE_TILES_SIZE)];
extern u32 sVezevEzidaTimerTiles[VEZEV_EZIDA_LZ_WORDS(VEZEV_EZIDA_TIMER_TILES_SIZE)];
extern u16 sVezevEzidaCorePal[16];
extern u16 sVezevEzidaImpactAndSparklesPal[16];
extern u16 sVezevEzidaTimerPal[16];
extern OamData sOamData_VezevEzidaCore[1];
extern OamData sOamData_VezevEzidaImpact[1];
extern OamData sOamData_VezevEzidaSparkle[1];
extern OamData sOamData_VezevEzidaTimer[1];
extern OamData sOamData_PlayerBerry[1];
extern VezevEzidaAnim sAnim_Impact_Small[1];
extern VezevEzidaAnim sAnim_Impact_Big[1];
extern VezevEzidaAnim sAnim_Sparkle_Small[1];
extern VezevEzidaAnim sAnim_Sparkle_Big[1];
// The two timer marks' images (after the eleven digits of the timer sheet).
extern VezevEzidaAnim sAnim_VezevEzidaTimerMarks[2];
extern VezevEzidaAffineAnim sAffineAnim_PlayerBerry_0[1];
extern VezevEzidaAffineAnim sAffineAnim_PlayerBerry_1[1];
// Results texts (asset pack).
extern u8 gText_PressesRankings[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_NeatnessRankings[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_CooperativeRankings[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_PressingPowerRankings[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_CrushingResults[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_SpaceTimes2[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_XDotY[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_StrVar1Berry[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_1_ClrBluShdwLtBlu_Dynamic0[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_1_Dynamic0[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_TimeColon[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_SpaceSec[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_XDotY2[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_SpaceMin[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_StrVar1[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_PressingSpeed[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_Silkiness[VEZEV_EZIDA_TEXT_SIZE];
extern u8 gText_Var1Percent[VEZEV_EZIDA_TEXT_SIZE];

// One step per call, counted in the record's cmdState: -1 without a game, 0 while working, 1 when done.
s32 ShowGameDisplay(void);
s32 HideGameDisplay(void);
void CreatePlayerNameWindows(VezevEzidaGame *game);
void DrawPlayerNameWindows(VezevEzidaGame *game);
void CopyPlayerNameWindowGfxToBg(VezevEzidaGame *game);
void CreateGameSprites(VezevEzidaGame *game);
void DestroyGameSprites(VezevEzidaGame *game);
void CreateBerrySprites(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx);
void VezevEzidaFreeBerrySpriteGfx(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx);
void SpriteCB_DropBerryIntoCrusher(Sprite *sprite);
void PrintTimer(VezevEzidaGame_Gfx *gfx, u16 frames);
void HideTimer(VezevEzidaGame_Gfx *gfx);
// TRUE when the window of the current results page is open and drawn.
bool8 OpenResultsWindow(VezevEzidaGame *game, VezevEzidaGame_Gfx *gfx);
void PrintResultsText(VezevEzidaGame *game, u8 page, u8 x, u8 y);
void printCrushingResults(VezevEzidaGame *game);
void CloseResultsWindow(VezevEzidaGame *game);
