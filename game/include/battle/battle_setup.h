// Battle set-up from the field: trainer battles, scripted and legendary battles.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Trainer battle modes (the first operand of a trainer battle).
#define TRAINER_BATTLE_SINGLE 0
#define TRAINER_BATTLE_CONTINUE_SCRIPT_NO_MUSIC 1
#define TRAINER_BATTLE_CONTINUE_SCRIPT 2
#define TRAINER_BATTLE_SINGLE_NO_INTRO_TEXT 3
#define TRAINER_BATTLE_DOUBLE 4
#define TRAINER_BATTLE_REMATCH 5
#define TRAINER_BATTLE_CONTINUE_SCRIPT_DOUBLE 6
#define TRAINER_BATTLE_REMATCH_DOUBLE 7
#define TRAINER_BATTLE_CONTINUE_SCRIPT_DOUBLE_NO_MUSIC 8
#define TRAINER_BATTLE_EARLY_RIVAL 9

#define TRAINER_BATTLE_SCRIPT_CAPACITY 256
#define TRAINER_BATTLE_DUMMY_TEXT_CAPACITY 4
// Room for a mode's operand widths, its mode byte included.
#define TRAINER_BATTLE_MAX_OPERANDS 9

// The scripts a configured battle continues with and the empty text
// (game data).
PC_ASSET_EXTERN(u8, EventScript_TryDoNormalTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, EventScript_DoNoIntroTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, EventScript_TryDoDoubleTrainerBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, EventScript_TryDoRematchBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, EventScript_TryDoDoubleRematchBattle, TRAINER_BATTLE_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, gString_Dummy, TRAINER_BATTLE_DUMMY_TEXT_CAPACITY);

// The configured trainer battle; addresses are of game data (0 none).
extern u16 sTrainerBattleMode;
extern u16 sTrainerObjectEventLocalId;
extern PcAddr sTrainerAIntroSpeech;
extern PcAddr sTrainerADefeatSpeech;
extern PcAddr sTrainerVictorySpeech;
extern PcAddr sTrainerCannotBattleSpeech;
extern PcAddr sTrainerABattleScriptRetAddr;
extern PcAddr sTrainerBattleEndScript;
extern u16 sRivalBattleFlags;

// The widths (1, 2 or 4 bytes) of a mode's operands from its mode byte on,
// into widths (room for TRAINER_BATTLE_MAX_OPERANDS); their count.
u8 TrainerBattleOperandWidths(u8 mode, u8 *widths);
u16 TrainerBattleLoadArg8(const u8 *ptr);
u16 TrainerBattleLoadArg16(const u8 *ptr);
u32 TrainerBattleLoadArg32(const u8 *ptr);
void InitTrainerBattleVariables(void);
// Decodes a trainer battle's operands from data (the mode byte on); the
// script to continue with, or 0 when the operand run does not lie inside
// the place holding it.
PcAddr BattleSetup_ConfigureTrainerBattle(PcAddr data);
// The first configured text address that names no text, or 0.
PcAddr BattleSetup_FirstUnreadableText(void);
u16 GetRivalBattleFlags(void);
// A text of the configuration, or the empty text for none (or one that
// names no text).
const u8 *ReturnEmptyStringIfNull(PcAddr text);
const u8 *GetIntroSpeechOfApproachingTrainer(void);
const u8 *GetTrainerCantBattleSpeech(void);
// The defeat and victory texts, expanded into gStringVar4.
const u8 *GetTrainerALoseText(void);
const u8 *GetTrainerWonSpeech(void);
// The end script or the beaten-trainer script; a default script for none.
PcAddr BattleSetup_GetScriptAddrAfterBattle(void);
PcAddr BattleSetup_GetTrainerPostBattleScript(void);

// Trainer beaten flags: flag 0x500 + trainer id.
bool8 HasTrainerBeenFought(u16 trainerId);
void SetTrainerFlag(u16 trainerId);
void ClearTrainerFlag(u16 trainerId);
u16 GetTrainerAFlag(void);

// Starts the configured trainer battle and stops the global script, which
// resumes when the field returns after it.
void StartTrainerBattle(void);

// The transition of a facility battle: 3, or 4 when the enemy lead's level
// is below the player's lead's.
u8 BattleSetup_GetBattleTowerBattleTransition(void);

// Wild battles from the field: the wild-encounter step (a safari battle in
// safari mode, the ghost in the tower without the scope, else a standard
// one), the roaming creature, the scripted wild battle of a script or the
// overworld (against gEnemyParty's first creature), the tutorial demo.
void StartWildBattle(void);
void StartRoamerBattle(void);
void StartScriptedWildBattle(void);
void StartCritterdudeBattle(void);

// Specials of the trainer battles and the scripted battles.
u16 GetTrainerBattleMode(void);
u16 ShowTrainerIntroSpeech(void);
u16 ShowTrainerCantBattleSpeech(void);
u16 Script_HasTrainerBeenFought(void);
u16 PlayTrainerEncounterMusic(void);
u16 StartRematchBattle(void);
u16 StartOldManTutorialBattle(void);
u16 StartTerroxTidalonBattle(void);
u16 StartLegendaryBattle(void);
u16 StartGolmarBattle(void);
u16 SetUpTrainerMovement(void);
u16 StartReefholdBattle(void);
u16 StartBonegrimBattle(void);
u16 SetBattledTrainerFlag(void);
void SetBattledTrainerFlag2(void);

// --- Trainer battles from sight ---
// The script a trainer who spotted the player runs (game data).
PC_ASSET_EXTERN(u8, EventScript_DoTrainerBattleFromApproach, TRAINER_BATTLE_SCRIPT_CAPACITY);
// Whether the trainer of a trainer-battle command (data: its command byte)
// was beaten; TRUE when the command's trainer id lies outside game data.
bool8 GetTrainerFlagFromScriptPointer(const u8 *data);
// Selects the trainer's object, configures its battle from the command's
// operands and starts the approach script with the field locked.
void ConfigureAndSetUpOneTrainerBattle(u8 trainerObjEventId, const u8 *trainerScript);

// --- Battle entry ---

// Transition ids of the overworld-to-battle transitions.
enum
{
    B_TRANSITION_BLUR,
    B_TRANSITION_SWIRL,
    B_TRANSITION_SHUFFLE,
    B_TRANSITION_BIG_CRITTERBALL,
    B_TRANSITION_CRITTERBALLS_TRAIL,
    B_TRANSITION_CLOCKWISE_WIPE,
    B_TRANSITION_RIPPLE,
    B_TRANSITION_WAVE,
    B_TRANSITION_SLICE,
    B_TRANSITION_WHITE_BARS_FADE,
    B_TRANSITION_GRID_SQUARES,
    B_TRANSITION_ANGLED_WIPES,
    B_TRANSITION_ISOLDE,
    B_TRANSITION_BRANNOCK,
    B_TRANSITION_MORWEN,
    B_TRANSITION_DRAVEN,
    B_TRANSITION_GARRON,
    B_TRANSITION_SPIRAL,
};

// Transition kinds of a place: the rows of the transition tables.
enum
{
    TRANSITION_TYPE_NORMAL,
    TRANSITION_TYPE_CAVE,
    TRANSITION_TYPE_FLASH,
    TRANSITION_TYPE_WATER,
    TRANSITION_TYPE_COUNT,
};

// Transition ids by place kind (row) and level comparison (column 0: the
// opponent's sum is below the player's; column 1 otherwise); game data.
PC_ASSET_EXTERN(u8, sBattleTransitionTable_Wild, TRANSITION_TYPE_COUNT * 2);
PC_ASSET_EXTERN(u8, sBattleTransitionTable_Trainer, TRANSITION_TYPE_COUNT * 2);

// Starts the task that runs the transition over the field and then the
// battle; plays the song (0: the battle's own).
void CreateBattleStartTask(u8 transition, u16 song);
// The start task: data[0] its state, data[1] the transition.
void Task_BattleStart(u8 taskId);
// The battle terrain by the behaviour under the player and the map type.
u8 BattleSetup_GetTerrainId(void);
u8 GetBattleTransitionTypeByMap(void);
// Levels of the first numCritters living non-egg party members (0: all),
// wrapping at 8 bits.
u8 GetSumOfPlayerPartyLevel(u8 numCritters);
// Levels of the first numCritters entries of a trainer's party; 0 for a
// party out of its place or an unknown format.
u8 GetSumOfEnemyPartyLevel(u16 opponentId, u8 numCritters);
u8 GetWildBattleTransition(void);
u8 GetTrainerBattleTransition(void);
bool8 CheckOrrinScopeInCritterTower(s16 mapGroup, u16 mapNum);
bool8 IsPlayerDefeated(u32 outcome);

// The callbacks a battle ends through.
void CB2_EndWildBattle(void);
void CB2_EndScriptedWildBattle(void);
void CB2_EndBonegrimBattle(void);
void EndCritterdudeBattle(void);
void CB2_EndTrainerBattle(void);
void CB2_EndRematchBattle(void);
// Starts the battle task of a trainer battle whose kind and end callback
// are set.
void DoTrainerBattle(void);
