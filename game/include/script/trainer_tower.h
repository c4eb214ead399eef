// The trainer tower: a timed climb of up to eight floors of trainers,
// driven by the tower maps' scripts through one special, with the records
// board, the opponent's texts for the battle engine and the best times.
#pragma once
#include "critter/critter.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define TRAINER_TOWER_TIME_LIMIT 215999   // 59 minutes, 59 seconds and 59 frames
#define TRAINER_TOWER_FLOORS 8
#define TRAINER_TOWER_KINDS 4
#define TRAINER_TOWER_FLOOR_TRAINERS 3
#define TRAINER_TOWER_TRAINER_CRITTERS 6
#define TRAINER_TOWER_SPEECH_WORDS 6
#define TRAINER_TOWER_NAME_LENGTH 11
#define TRAINER_TOWER_FUNC_COUNT 21

#define CHALLENGE_TYPE_SINGLE 0
#define CHALLENGE_TYPE_DOUBLE 1
#define CHALLENGE_TYPE_KNOCKOUT 2

#define LAYOUT_TRAINER_TOWER_LOBBY 297
#define LAYOUT_TRAINER_TOWER_1F 298
#define LAYOUT_TRAINER_TOWER_ROOF 306

#define TRAINER_TOWER_PRIZE_COUNT 15
#define TRAINER_TOWER_SINGLE_INFO_ROWS 83
#define TRAINER_TOWER_DOUBLE_INFO_ROWS 10
#define TRAINER_TOWER_MUSIC_LUT_ROWS 105
#define TRAINER_TOWER_MUSIC_COUNT 14
#define TRAINER_TOWER_DEFAULT_OBJ_GFX 18
#define TRAINER_TOWER_DEFAULT_SONG 285
#define TRAINER_TOWER_TEXT_CAPACITY 64   // chosen: room for a board label

// Variables the tower's scripts and this module share.
#define VAR_TRAINER_TOWER_TRAINER 0x4001   // the trainer of a floor; the board's window
#define VAR_TRAINER_TOWER_SPEAKER 0x4003   // 0 the first trainer of a pair speaks
#define VAR_TRAINER_TOWER_GFX_0 0x4010
#define VAR_TRAINER_TOWER_GFX_1 0x4011
#define VAR_TRAINER_TOWER_GFX_2 0x4012
#define VAR_TRAINER_TOWER_GFX_3 0x4013

struct TrainerTowerTrainer
{
    u8 name[TRAINER_TOWER_NAME_LENGTH];
    u8 facilityClass;
    u8 textColor;
    u8 padding;
    u16 speechBefore[TRAINER_TOWER_SPEECH_WORDS];
    u16 speechWin[TRAINER_TOWER_SPEECH_WORDS];
    u16 speechLose[TRAINER_TOWER_SPEECH_WORDS];
    u16 speechAfter[TRAINER_TOWER_SPEECH_WORDS];
    u8 padding2[2];
    BattleTowerCritter critters[TRAINER_TOWER_TRAINER_CRITTERS];
};
static_assert(sizeof(TrainerTowerTrainer) == 328);
static_assert(offsetof(TrainerTowerTrainer, speechWin) == 26);
static_assert(offsetof(TrainerTowerTrainer, critters) == 64);

struct TrainerTowerFloor
{
    u8 id;
    u8 floorIdx;        // the floor's number 1-8
    u8 challengeType;   // CHALLENGE_TYPE_*
    u8 prize;           // index into the prize list
    TrainerTowerTrainer trainers[TRAINER_TOWER_FLOOR_TRAINERS];
    u32 checksum;
};
static_assert(sizeof(TrainerTowerFloor) == 992);

struct CardscanTrainerTowerSetSubstruct
{
    u8 numFloors;
    u8 id;
    u16 dummy;
    u32 checksum;
};
static_assert(sizeof(CardscanTrainerTowerSetSubstruct) == 8);

struct CardscanTrainerTowerSet
{
    u8 numFloors;
    u8 id;
    u16 dummy;
    u32 checksum;   // byte sum of the eight floors
    TrainerTowerFloor floors[TRAINER_TOWER_FLOORS];
};
static_assert(sizeof(CardscanTrainerTowerSet) == 7944);

// The working state of one call.
struct TrainerTowerState
{
    u8 floorIdx;   // 0-7 on a floor, 255 in the lobby, 8 on the roof
    CardscanTrainerTowerSet data;
};

// The opponent of the battle under way.
struct TrainerTowerOpponent
{
    u8 name[TRAINER_TOWER_NAME_LENGTH];
    u16 speechWin[TRAINER_TOWER_SPEECH_WORDS];
    u16 speechLose[TRAINER_TOWER_SPEECH_WORDS];
    u16 speechWin2[TRAINER_TOWER_SPEECH_WORDS];
    u16 speechLose2[TRAINER_TOWER_SPEECH_WORDS];
    u8 battleType;
    u8 facilityClass;
    u8 textColor;
};

struct TrainerTowerSingleInfo
{
    u8 objGfx;
    u8 facilityClass;
    u8 gender;
};

struct TrainerTowerDoubleInfo
{
    u8 objGfx1;
    u8 objGfx2;
    u8 facilityClass;
    u8 gender1;
    u8 gender2;
};

struct TrainerTowerMusicRow
{
    u8 facilityClass;   // holds a trainer class
    u8 musicId;
};

// --- Game data ---
PC_ASSET_EXTERN(u16, sFloorLayouts, TRAINER_TOWER_FLOORS * 3);   // [floor][kind]
PC_ASSET_EXTERN(u16, sPrizeList, TRAINER_TOWER_PRIZE_COUNT);
PC_ASSET_EXTERN(u8, sSingleBattleChallengeCritterIdxs, TRAINER_TOWER_FLOORS * 2);   // [floorsCleared][slot]
PC_ASSET_EXTERN(u8, sDoubleBattleChallengeCritterIdxs, TRAINER_TOWER_FLOORS * 2);   // [floorsCleared][trainer]
PC_ASSET_EXTERN(u8, sKnockoutChallengeCritterIdxs, TRAINER_TOWER_FLOORS * 3);       // [floorsCleared][trainer]
PC_ASSET_EXTERN(TrainerTowerSingleInfo, sSingleBattleTrainerInfo, TRAINER_TOWER_SINGLE_INFO_ROWS);
PC_ASSET_EXTERN(TrainerTowerDoubleInfo, sDoubleBattleTrainerInfo, TRAINER_TOWER_DOUBLE_INFO_ROWS);
PC_ASSET_EXTERN(TrainerTowerMusicRow, sTrainerEncounterMusicLUT, TRAINER_TOWER_MUSIC_LUT_ROWS);
PC_ASSET_EXTERN(u16, sTrainerTowerEncounterMusic, TRAINER_TOWER_MUSIC_COUNT);
PC_ASSET_EXTERN(u8, gTrainerTowerChallengeTypeText_Single, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTrainerTowerChallengeTypeText_Double, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTrainerTowerChallengeTypeText_Knockout, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTrainerTowerChallengeTypeText_Mixed, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TimeBoard, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_XMinYZSec, TRAINER_TOWER_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sTextColors, 3);
extern WindowTemplate sTimeBoardWindowTemplate;
extern CardscanTrainerTowerSetSubstruct gTrainerTowerLocalHeader;

// The built-in floors (game data) and the table of the four sets.
extern TrainerTowerFloor sTrainerTowerFloor_Single_1, sTrainerTowerFloor_Single_2, sTrainerTowerFloor_Single_3,
    sTrainerTowerFloor_Single_4, sTrainerTowerFloor_Single_5, sTrainerTowerFloor_Single_6, sTrainerTowerFloor_Single_7,
    sTrainerTowerFloor_Single_8;
extern TrainerTowerFloor sTrainerTowerFloor_Double_1, sTrainerTowerFloor_Double_2, sTrainerTowerFloor_Double_3,
    sTrainerTowerFloor_Double_4, sTrainerTowerFloor_Double_5, sTrainerTowerFloor_Double_6, sTrainerTowerFloor_Double_7,
    sTrainerTowerFloor_Double_8;
extern TrainerTowerFloor sTrainerTowerFloor_Knockout_1, sTrainerTowerFloor_Knockout_2,
    sTrainerTowerFloor_Knockout_3, sTrainerTowerFloor_Knockout_4, sTrainerTowerFloor_Knockout_5,
    sTrainerTowerFloor_Knockout_6, sTrainerTowerFloor_Knockout_7, sTrainerTowerFloor_Knockout_8;
extern TrainerTowerFloor sTrainerTowerFloor_Mixed_1, sTrainerTowerFloor_Mixed_2, sTrainerTowerFloor_Mixed_3,
    sTrainerTowerFloor_Mixed_5;
extern const TrainerTowerFloor *const gTrainerTowerFloors[TRAINER_TOWER_KINDS][TRAINER_TOWER_FLOORS];
extern const u8 *const gTrainerTowerChallengeTypeTexts[TRAINER_TOWER_KINDS];

// The working state (null outside a call) and the opponent (null outside a
// battle).
extern TrainerTowerState *sTrainerTowerState;
extern TrainerTowerOpponent *sTrainerTowerOpponent;

// Special 404: runs function gSpecialVar_0x8004 (0-20; others do nothing).
u16 CallTrainerTowerFunc(void);

// For the battle engine and the other screens.
void InitTrainerTowerBattleStruct(void);
void FreeTrainerTowerBattleStruct(void);
u8 GetTrainerTowerOpponentClass(void);
void GetTrainerTowerOpponentName(u8 *dest);
u8 GetTrainerTowerTrainerFrontSpriteId(void);
void GetTrainerTowerOpponentWinText(u8 *dest, u8 opponentIdx);
void GetTrainerTowerOpponentLoseText(u8 *dest, u8 opponentIdx);
void PrintTrainerTowerRecords(void);
void ResetTrainerTowerResults(void);
u32 GetTrainerTowerRecordTime(const u32 *p);
void SetTrainerTowerRecordTime(u32 *p, u32 value);

// Where the floor battle returns.
void CB2_EndTrainerTowerBattle(void);
void Task_DoTrainerTowerBattle(u8 taskId);
// A speech of six words as text: 3 x 2, or 2 x 3 with a wait-and-scroll
// when a row of three would be wider than 196 pixels.
void TT_ConvertEasyChatMessageToString(const u16 *words, u8 *dest);
