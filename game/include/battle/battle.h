// The battle-wide records and globals every part of the battle engine and
// the controllers read and write, and the routines that own their lifetime:
// allocation at battle start, the clearing at start, switch-in and faint.
#pragma once
#include "constants/battle.h"
#include "critter/battle_critter.h"
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define NUM_BATTLE_SIDES 2
#define BATTLE_BUFFER_SLOT_SIZE 512
#define BATTLE_SCRIPTS_STACK_SIZE 8
#define BATTLE_TEXT_BUFF_SIZE 16

typedef void (*BattleMainFunc)(void);

// --- Per-battler and per-side records ---

// A battler's volatile state; cleared on switch-in except what a baton pass
// keeps.
struct DisableStruct
{
    u32 transformedCritterPersonality;
    u16 disabledMove;
    u16 encoredMove;
    u8 protectUses;
    u8 stockpileCounter;
    u8 substituteHP;
    u8 disableTimer : 4;
    u8 disableTimerStartValue : 4;
    u8 encoredMovePos;
    u8 unkD;
    u8 encoreTimer : 4;
    u8 encoreTimerStartValue : 4;
    u8 perishSongTimer : 4;
    u8 perishSongTimerStartValue : 4;
    u8 furyCutterCounter;
    u8 rolloutTimer : 4;
    u8 rolloutTimerStartValue : 4;
    u8 chargeTimer : 4;
    u8 chargeTimerStartValue : 4;
    u8 tauntTimer : 4;
    u8 tauntTimer2 : 4;
    u8 battlerPreventingEscape;
    u8 battlerWithSureHit;
    u8 isFirstTurn;   // 2 on entry, counted down once a turn
    u8 unk17;
    u8 truantCounter : 1;
    u8 truantSwitchInHack : 1;
    u8 unk18_a_2 : 2;
    u8 mimickedMoves : 4;   // bit n: move slot n was mimicked
    u8 rechargeTimer;
    u8 unk1A[2];
};
static_assert(sizeof(DisableStruct) == 28);

// A battler's per-turn flags.
struct ProtectStruct
{
    u32 protected_ : 1;
    u32 endured : 1;
    u32 noValidMoves : 1;
    u32 helpingHand : 1;
    u32 bounceMove : 1;
    u32 stealMove : 1;
    u32 flag0Unknown : 1;
    u32 prlzImmobility : 1;
    u32 confusionSelfDmg : 1;
    u32 targetNotAffected : 1;
    u32 chargingTurn : 1;
    u32 fleeType : 2;
    u32 usedImprisonedMove : 1;
    u32 loveImmobility : 1;
    u32 usedDisabledMove : 1;
    u32 usedTauntedMove : 1;
    u32 flag2Unknown : 1;
    u32 flinchImmobility : 1;
    u32 notFirstStrike : 1;
    u32 flag_x10 : 1;
    u32 flag_x20 : 1;
    u32 flag_x40 : 1;
    u32 flag_x80 : 1;
    u32 field3 : 8;
    u32 physicalDmg;
    u32 specialDmg;
    u8 physicalBattlerId;
    u8 specialBattlerId;
    u16 fieldE;
};
static_assert(sizeof(ProtectStruct) == 16);
// The flag bits protected through notFirstStrike, which a faint clears.
#define PROTECT_FLAGS_CLEARED_ON_FAINT 0xFFFFFu

// A battler's per-action flags.
struct SpecialStatus
{
    u8 statLowered : 1;
    u8 lightningRodRedirected : 1;
    u8 restoredBattlerSprite : 1;
    u8 intimidatedCritter : 1;
    u8 traced : 1;
    u8 ppNotAffectedByPressure : 1;
    u8 faintedHasReplacement : 1;
    u8 focusBanded : 1;
    u8 field1[3];
    s32 dmg;
    s32 physicalDmg;
    s32 specialDmg;
    u8 physicalBattlerId;
    u8 specialBattlerId;
    u8 field12;
    u8 field13;
};
static_assert(sizeof(SpecialStatus) == 20);

struct SideTimer
{
    u8 reflectTimer;
    u8 reflectBattlerId;
    u8 lightscreenTimer;
    u8 lightscreenBattlerId;
    u8 mistTimer;
    u8 mistBattlerId;
    u8 safeguardTimer;
    u8 safeguardBattlerId;
    u8 followmeTimer;
    u8 followmeTarget;
    u8 spikesAmount;
    u8 fieldB;
};
static_assert(sizeof(SideTimer) == 12);

struct WishFutureKnock
{
    u8 futureSightCounter[MAX_BATTLERS_COUNT];
    u8 futureSightAttacker[MAX_BATTLERS_COUNT];
    s32 futureSightDmg[MAX_BATTLERS_COUNT];
    u16 futureSightMove[MAX_BATTLERS_COUNT];
    u8 wishCounter[MAX_BATTLERS_COUNT];
    u8 wishCritterId[MAX_BATTLERS_COUNT];
    u8 weatherDuration;
    u8 knockedOffCritters[NUM_BATTLE_SIDES];   // per side, party slots that lost their item
};

// The battle's statistics, read after it by later screens.
struct BattleResults
{
    u8 playerFaintCounter;
    u8 opponentFaintCounter;
    u8 playerSwitchesCounter;
    u8 numHealingItemsUsed;
    u8 numRevivesUsed;
    u8 playerCritterWasDamaged : 1;
    u8 usedMasterBall : 1;
    u8 caughtCritterBall : 4;
    u8 shinyWildCritter : 1;
    u8 unk5_7 : 1;
    u16 playerCritter1Species;
    u8 playerCritter1Name[11];
    u8 battleTurnCounter;
    u8 playerCritter2Name[11];
    u8 critterblockThrows;
    u16 lastOpponentSpecies;   // the last opposing creature faced
    u16 lastUsedMovePlayer;
    u16 lastUsedMoveOpponent;
    u16 playerCritter2Species;
    u16 caughtCritterSpecies;
    u8 caughtCritterNick[10];
    u8 filler34[2];
    u8 catchAttempts[11];
};
static_assert(sizeof(BattleResults) == 66);
static_assert(offsetof(BattleResults, playerCritter1Species) == 6);
static_assert(offsetof(BattleResults, caughtCritterNick) == 42);

// A battler's copy of its owner's special berry (a wire format inside the
// start-up header).
#define BERRY_NAME_LENGTH 6
struct BattleEnigmaBerry
{
    u8 name[BERRY_NAME_LENGTH + 1];
    u8 holdEffect;
    u8 itemEffect[18];
    u8 holdEffectParam;
};
static_assert(sizeof(BattleEnigmaBerry) == 27);

// The first block every link player sends.
struct LinkBattlerHeader
{
    u8 versionSignatureLo;
    u8 versionSignatureHi;
    u8 vsScreenHealthFlagsLo;
    u8 vsScreenHealthFlagsHi;
    BattleEnigmaBerry battleEnigmaBerry;
};
static_assert(sizeof(LinkBattlerHeader) == 31);

// One creature of a multi battle partner as the start of the battle sends
// it. The language byte is not filled in by the sender.
struct MultiBattleCritterTx
{
    u16 species;
    u16 heldItem;
    u8 nickname[11];
    u8 level;
    u16 hp;
    u16 maxhp;
    u32 status;
    u32 personality;
    u8 gender;
    u8 language;
    u8 spare[2];
};
static_assert(sizeof(MultiBattleCritterTx) == 32);
static_assert(offsetof(MultiBattleCritterTx, hp) == 16);
static_assert(offsetof(MultiBattleCritterTx, status) == 20);
#define MULTI_PARTNER_PARTY_SIZE 3

// --- The battle's work area ---

struct BattleStruct
{
    u8 turnEffectsTracker;
    u8 turnEffectsBattlerId;
    u8 filler2;
    u8 turnCountersTracker;
    u8 wrappedMove[MAX_BATTLERS_COUNT * 2];   // per battler a u16
    u8 moveTarget[MAX_BATTLERS_COUNT];
    u8 expGetterCritterId;
    u8 field_11;
    u8 wildVictorySong;
    u8 dynamicMoveType;
    u8 wrappedBy[MAX_BATTLERS_COUNT];
    u16 assistPossibleMoves[24];
    u8 focusPunchBattlerId;
    u8 battlerPreventingSwitchout;
    u8 moneyMultiplier;
    u8 savedTurnActionNumber;
    u8 switchInAbilitiesCounter;
    u8 faintedActionsState;
    u8 faintedActionsBattlerId;
    u16 expValue;
    u8 scriptPartyIdx;
    u8 sentInCritters;
    bool8 selectionScriptFinished[MAX_BATTLERS_COUNT];
    u8 battlerPartyIndexes[MAX_BATTLERS_COUNT];
    u8 critterToSwitchIntoId[MAX_BATTLERS_COUNT];
    u8 battlerPartyOrders[MAX_BATTLERS_COUNT][3];   // each battler's packed battle order
    u8 runTries;
    u8 caughtCritterNick[11];
    u8 field_78;
    u8 safariRockThrowCounter;
    u8 safariBaitThrowCounter;
    u8 safariEscapeFactor;
    u8 safariCatchFactor;
    u8 linkBattleVsSpriteId_V;
    u8 linkBattleVsSpriteId_S;
    u8 formToChangeInto;
    u8 chosenMovePositions[MAX_BATTLERS_COUNT];
    u8 stateIdAfterSelScript[MAX_BATTLERS_COUNT];
    u8 field_88;
    u8 field_89;
    u8 field_8A;
    u8 playerPartyIdx;   // party slot used by the link intro; 6 none
    u8 field_8C;
    u8 field_8D;
    u8 stringMoveType;
    u8 expGetterBattlerId;
    u8 field_90;
    u8 absentBattlerFlags;
    u8 AI_critterToSwitchIntoId[2];
    u8 simulatedInputState[4];
    u8 lastTakenMove[MAX_BATTLERS_COUNT * 2 * 2];   // per battler a u16 (first 8 bytes used)
    u16 hpOnSwitchout[NUM_BATTLE_SIDES];
    u8 abilityPreventingSwitchout;
    u8 hpScale;
    u16 savedBattleTypeFlags;
    PcAddr savedCallback;   // a main callback, kept across the multi battle's party showcase
    u8 synchronizeMoveEffect;
    u8 multiplayerId;
    u8 overworldWeatherDone;
    u8 atkCancellerTracker;
    u16 usedHeldItems[MAX_BATTLERS_COUNT];
    u8 chosenItem[MAX_BATTLERS_COUNT];
    u8 AI_itemType[2];
    u8 AI_itemFlags[2];
    u16 choicedMove[MAX_BATTLERS_COUNT];
    u16 changedItems[MAX_BATTLERS_COUNT];
    u8 intimidateBattler;
    u8 switchInItemsCounter;
    u8 field_DA;
    u8 turnSideTracker;
    u8 fillerDC[3];
    u8 givenExpCritters;
    u8 lastTakenMoveFrom[MAX_BATTLERS_COUNT * MAX_BATTLERS_COUNT * 2];   // [b][a] a u16
    u16 skyformPalette[MAX_BATTLERS_COUNT][16];
    u8 wishPerishSongState;
    u8 wishPerishSongBattlerId;
    u8 lastAttackerToFaintOpponent;   // the battler whose move last made an opponent faint
    union
    {
        LinkBattlerHeader linkBattlerHeader;
        MultiBattleCritterTx multiBattleCritters[MULTI_PARTNER_PARTY_SIZE];
    } multiBuffer;
    u8 spare[28];
};
static_assert(sizeof(BattleStruct) == 512);
static_assert(offsetof(BattleStruct, expValue) == 0x50);
static_assert(offsetof(BattleStruct, field_78) == 0x78);
static_assert(offsetof(BattleStruct, field_88) == 0x88);
static_assert(offsetof(BattleStruct, savedCallback) == 0xB0);
static_assert(offsetof(BattleStruct, field_DA) == 0xDA);
static_assert(offsetof(BattleStruct, skyformPalette) == 0x100);
static_assert(offsetof(BattleStruct, multiBuffer) == 0x184);

// --- The per-battle records ---

// The secret-base opponent as the trainer pictures read it.
struct SecretBaseRecord
{
    u8 gender;   // bit 0
    u8 trainerId[4];
    u8 trainerName[7];   // the owner's name, without its end mark when 7 long
};

struct ResourceFlags
{
    u32 flags[MAX_BATTLERS_COUNT];
};
#define RESOURCE_FLAG_FLASH_FIRE 0x1

struct BattleScriptsStack
{
    PcAddr ptr[BATTLE_SCRIPTS_STACK_SIZE];
    u8 size;
};

struct BattleCallbacksStack
{
    BattleMainFunc function[BATTLE_SCRIPTS_STACK_SIZE];
    u8 size;
};

struct StatsArray
{
    u16 stats[6];
};

struct AI_ThinkingStruct
{
    u8 aiState;
    u8 movesetIndex;
    u16 moveConsidered;
    s8 score[MAX_CRITTER_MOVES];
    u32 funcResult;
    u32 aiFlags;
    u8 aiAction;
    u8 aiLogicId;
    u8 filler12[6];
    u8 simulatedRNG[MAX_CRITTER_MOVES];
};

struct BattleHistory
{
    u16 usedMoves[2][8];
    u8 abilities[2];
    u8 itemEffects[2];
    u16 trainerItems[4];
    u8 itemsNo;
};

struct BattleResources
{
    SecretBaseRecord *secretBase;
    ResourceFlags *flags;
    BattleScriptsStack *battleScriptsStack;
    BattleCallbacksStack *battleCallbackStack;
    StatsArray *beforeLvlUp;
    AI_ThinkingStruct *ai;
    BattleHistory *battleHistory;
    BattleScriptsStack *AI_ScriptsStack;
};

// The demo controller's per-battler state.
struct CritterdudeBattlerState
{
    u8 action_idx;
    u8 move_idx;
    u8 timer;
    u8 msg_idx;
    u8 saved_bg0y;
};
static_assert(sizeof(CritterdudeBattlerState) == 5);
extern CritterdudeBattlerState *gCritterdudeBattlerStates[MAX_BATTLERS_COUNT];

// The battle script interpreter's working record.
struct BattleScripting
{
    s32 painSplitHp;
    s32 bideDmg;
    u8 multihitString[6];
    u8 dmgMultiplier;
    u8 twoTurnsMoveStringId;
    u8 animArg1;
    u8 animArg2;
    u16 tripleKickPower;
    u8 moveendState;
    u8 battlerWithAbility;
    u8 multihitMoveEffect;
    u8 battler;
    u8 animTurn;
    u8 animTargetsHit;
    u8 statChanger;
    bool8 statAnimPlayed;
    u8 getexpState;
    u8 battleStyle;
    u8 drawlvlupboxState;
    u8 learnMoveState;
    u8 pursuitDoublesAttacker;
    u8 reshowMainState;
    u8 reshowHelperState;
    u8 levelUpHP;
};

// --- Globals ---

extern u32 gBattleTypeFlags;
extern u8 gBattleTerrain;
extern BattleMainFunc gBattleMainFunc;
extern void (*gPreBattleCallback1)(void);
extern void (*gBattlerControllerFuncs[MAX_BATTLERS_COUNT])(void);
extern u8 gBattleBufferA[MAX_BATTLERS_COUNT][BATTLE_BUFFER_SLOT_SIZE];
extern u8 gBattleBufferB[MAX_BATTLERS_COUNT][BATTLE_BUFFER_SLOT_SIZE];
extern u32 gBattleControllerExecFlags;
extern u8 gActiveBattler;
extern u8 gBattlersCount;
extern u16 gBattlerPartyIndexes[MAX_BATTLERS_COUNT];
extern u8 gBattlerPositions[MAX_BATTLERS_COUNT];
extern u8 gAbsentBattlerFlags;
extern BattleCritter gBattleCritters[MAX_BATTLERS_COUNT];
extern u8 gBattlerAttacker;
extern u8 gBattlerTarget;
extern u8 gBattlerFainted;
extern u8 gEffectBattler;
extern u8 gPotentialItemEffectBattler;
extern u16 gCurrentMove;
extern u16 gChosenMove;
extern u16 gCalledMove;
extern u8 gCurrMovePos;
extern u8 gChosenMovePos;
extern u16 gChosenMoveByBattler[MAX_BATTLERS_COUNT];
extern u16 gLastMoves[MAX_BATTLERS_COUNT];
extern u16 gLastLandedMoves[MAX_BATTLERS_COUNT];
extern u16 gLastHitByType[MAX_BATTLERS_COUNT];
extern u16 gLastResultingMoves[MAX_BATTLERS_COUNT];
extern u16 gLockedMoves[MAX_BATTLERS_COUNT];
extern u16 gLastPrintedMoves[MAX_BATTLERS_COUNT];
extern u8 gLastHitBy[MAX_BATTLERS_COUNT];
extern s32 gBattleMoveDamage;
extern s32 gHpDealt;
extern s32 gTakenDmg[MAX_BATTLERS_COUNT];
extern u8 gTakenDmgByBattler[MAX_BATTLERS_COUNT];
extern u16 gLastUsedItem;
extern u8 gLastUsedAbility;
extern u8 gCritMultiplier;
extern u8 gMultiHitCounter;
extern u8 gMoveResultFlags;
extern u32 gHitMarker;
extern u16 gSideStatuses[NUM_BATTLE_SIDES];
extern SideTimer gSideTimers[NUM_BATTLE_SIDES];
extern u32 gStatuses3[MAX_BATTLERS_COUNT];
extern DisableStruct gDisableStructs[MAX_BATTLERS_COUNT];
extern ProtectStruct gProtectStructs[MAX_BATTLERS_COUNT];
extern SpecialStatus gSpecialStatuses[MAX_BATTLERS_COUNT];
extern WishFutureKnock gWishFutureKnock;
extern u16 gBattleWeather;
extern u8 gBattleOutcome;
extern BattleResults gBattleResults;
extern BattleStruct *gBattleStruct;
extern BattleResources *gBattleResources;
extern u8 *gLinkBattleSendBuffer;
extern u8 *gLinkBattleRecvBuffer;
extern BattleEnigmaBerry gEnigmaBerries[MAX_BATTLERS_COUNT];
extern u16 gPauseCounterBattle;
extern u16 gPaydayMoney;
extern u16 gRandomTurnNumber;
extern u16 gIntroSlideFlags;
extern u16 gDynamicBasePower;
extern u16 gExpShareExp;
extern u16 gBattleMovePower;
extern u16 gMoveToLearn;
extern u8 gSentCrittersToOpponent[2];
extern u8 gLeveledUpInBattle;
extern u8 gActionSelectionCursor[MAX_BATTLERS_COUNT];
extern u8 gMoveSelectionCursor[MAX_BATTLERS_COUNT];
extern u8 gBattlerSpriteIds[MAX_BATTLERS_COUNT];
extern u8 gHealthboxSpriteIds[MAX_BATTLERS_COUNT];
extern u8 gBattlerStatusSummaryTaskId[MAX_BATTLERS_COUNT];
extern u8 gBattleCritterForms[MAX_BATTLERS_COUNT];
extern u32 gTransformedPersonalities[MAX_BATTLERS_COUNT];
extern PcAddr gSelectionBattleScripts[MAX_BATTLERS_COUNT];
extern PcAddr gBattlescriptCurrInstr;
extern BattleScripting gBattleScripting;
extern u8 gChosenActionByBattler[MAX_BATTLERS_COUNT];
extern u8 gActionsByTurnOrder[MAX_BATTLERS_COUNT];
extern u8 gBattlerByTurnOrder[MAX_BATTLERS_COUNT];
extern u8 gCurrentTurnActionNumber;
extern u8 gCurrentActionFuncId;
extern MultiBattleCritterTx gMultiPartnerParty[MULTI_PARTNER_PARTY_SIZE];
extern u8 *gBattleAnimBgTileBuffer;
extern u8 *gBattleAnimBgTilemapBuffer;
extern u8 gBattlerInMenuId;
extern bool8 gDoingBattleAnim;
extern u8 gMultiUsePlayerCursor;
extern u8 gNumberOfMovesToChoose;
extern u8 gBattleControllerData[MAX_BATTLERS_COUNT];
extern u16 gTrainerBattleOpponent_A;

#define BATTLE_LINK_BUFFER_SIZE 0x1000
#define BATTLE_ANIM_BG_TILE_BUFFER_SIZE 0x2000
#define BATTLE_ANIM_BG_TILEMAP_BUFFER_SIZE 0x1000

// --- Lifetime of the battle state ---

// Allocates the per-battle records from the game heap (just reset by the
// battle start). A block the heap cannot give ends the game with a message
// naming it.
void AllocateBattleResources(void);
// Frees them; nothing when none are allocated.
void FreeBattleResources(void);
void BattleStartClearSetData(void);
// For gActiveBattler: a creature enters the field (gCurrentMove tells a
// baton pass apart) or has fainted.
void SwitchInClearSetData(void);
void FaintClearSetData(void);
void SpecialStatusesClear(void);
// The per-turn clean-up: with pauseCleanUp only protect and endure end.
void TurnValuesCleanUp(bool8 pauseCleanUp);

// The move effect of a baton pass.
#define EFFECT_BATON_PASS 127
// What a baton pass keeps of status3 and status2.
#define STATUS3_BATON_PASS_KEPT 0x3043F
#define STATUS2_BATON_PASS_KEPT 0x15100007

// The trainer table (game data): one record a trainer id. The class and the
// music-and-gender byte are read through the two functions below (0 for an
// id past the table).
#define TRAINERS_COUNT 743   // chosen: room for every trainer id
#define TRAINER_NAME_LENGTH 12
#define TRAINER_ITEMS_COUNT 4
#define TRAINER_PARTY_FLAG_CUSTOM_MOVES 0x1
#define TRAINER_PARTY_FLAG_HELD_ITEM 0x2
#define TRAINER_FEMALE 0x80   // in encounterMusic_gender
struct Trainer
{
    u8 partyFlags;   // bit 0 custom moves, bit 1 held item
    u8 trainerClass;
    u8 encounterMusic_gender;
    u8 trainerPic;
    u8 trainerName[TRAINER_NAME_LENGTH];
    u16 items[TRAINER_ITEMS_COUNT];
    bool8 doubleBattle;
    u8 spare19[3];
    u32 aiFlags;
    u8 partySize;
    u8 spare21[3];
    PcAddr party;   // the party entries, in the format partyFlags names
};
static_assert(sizeof(Trainer) == 40);
static_assert(offsetof(Trainer, items) == 16 && offsetof(Trainer, aiFlags) == 28);
static_assert(offsetof(Trainer, partySize) == 32 && offsetof(Trainer, party) == 36);

// The four party entry formats, by partyFlags.
struct TrainerCritterNoItemDefaultMoves
{
    u16 iv;
    u8 lvl;
    u8 spare;
    u16 species;
};
static_assert(sizeof(TrainerCritterNoItemDefaultMoves) == 6);
struct TrainerCritterNoItemCustomMoves
{
    u16 iv;
    u8 lvl;
    u8 spare;
    u16 species;
    u16 moves[MAX_CRITTER_MOVES];
};
static_assert(sizeof(TrainerCritterNoItemCustomMoves) == 14);
struct TrainerCritterItemDefaultMoves
{
    u16 iv;
    u8 lvl;
    u8 spare;
    u16 species;
    u16 heldItem;
};
static_assert(sizeof(TrainerCritterItemDefaultMoves) == 8);
struct TrainerCritterItemCustomMoves
{
    u16 iv;
    u8 lvl;
    u8 spare;
    u16 species;
    u16 heldItem;
    u16 moves[MAX_CRITTER_MOVES];
};
static_assert(sizeof(TrainerCritterItemCustomMoves) == 16);

PC_ASSET_EXTERN(Trainer, gTrainers, TRAINERS_COUNT);
u8 GetTrainerClassOf(u16 trainerId);
u8 GetTrainerEncounterMusicGender(u16 trainerId);

// The battle's creature picture buffers (null outside a battle).
#include "battle_scene/battler_pics.h"
