// The evolution scenes: the normal scene on the battle background, which
// the player may stop by holding B, and the trade scene over the trade
// screen; both write the new species into the party record, teach the moves
// of the new level and hand back through gCB2_AfterEvolution.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

struct EvoInfo
{
    u8 preEvoSpriteId;
    u8 postEvoSpriteId;
    u8 evoTaskId;
    u8 delayTimer;
    u16 savedPalette[48];   // background palettes 2-4 while the background animates
};

// The scene's record, null while no scene runs.
extern EvoInfo *sEvoStructPtr;
// Installed as main callback 2 when a scene ends; the caller sets it first.
extern MainCallback gCB2_AfterEvolution;

// Bits of canStopEvo.
#define EVO_CAN_STOP 0x1
#define EVO_KEEP_MUSIC 0x80   // the field music is not restarted at the end

#define EVO_TEXT_CAPACITY 96   // chosen: two lines with their placeholders
PC_ASSET_EXTERN(u8, gText_CrtrIsEvolving, EVO_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CongratsCrtrEvolved, EVO_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrStoppedEvolving, EVO_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EllipsisQuestionMark, EVO_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CommunicationStandby5, EVO_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EmptyString3, EVO_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_HuskerJapaneseName, CRITTER_NAME_LENGTH + 1);

// Task data words of the scene task.
#define tEvoState 0
#define tPreEvoSpecies 1
#define tPostEvoSpecies 2
#define tCanStop 3
#define tLearnsFirstMove 4   // then the countdown after a learned move
#define tLearnMoveState 6
#define tLearnMoveYesState 7
#define tLearnMoveNoState 8
#define tEvoWasStopped 9
#define tPartyId 10

// Normal scene states.
enum
{
    EVOSTATE_FADE_IN,
    EVOSTATE_INTRO_MSG,
    EVOSTATE_INTRO_CRITTER_ANIM,
    EVOSTATE_INTRO_SOUND,
    EVOSTATE_START_MUSIC,
    EVOSTATE_START_BG_AND_SPARKLE_SPIRAL,
    EVOSTATE_SPARKLE_ARC,
    EVOSTATE_CYCLE_CRITTER_SPRITE,
    EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE,
    EVOSTATE_SPARKLE_CIRCLE,
    EVOSTATE_SPARKLE_SPRAY,
    EVOSTATE_EVO_SOUND,
    EVOSTATE_RESTORE_SCREEN,
    EVOSTATE_EVO_CRITTER_ANIM,
    EVOSTATE_SET_CRITTER_EVOLVED,
    EVOSTATE_TRY_LEARN_MOVE,
    EVOSTATE_END,
    EVOSTATE_CANCEL,
    EVOSTATE_CANCEL_CRITTER_ANIM,
    EVOSTATE_CANCEL_MSG,
    EVOSTATE_LEARNED_MOVE,
    EVOSTATE_TRY_LEARN_ANOTHER_MOVE,
    EVOSTATE_REPLACE_MOVE,
};

// Trade scene states.
enum
{
    T_EVOSTATE_INTRO_MSG,
    T_EVOSTATE_INTRO_CRY,
    T_EVOSTATE_INTRO_SOUND,
    T_EVOSTATE_START_MUSIC,
    T_EVOSTATE_START_BG_AND_SPARKLE_SPIRAL,
    T_EVOSTATE_SPARKLE_ARC,
    T_EVOSTATE_CYCLE_CRITTER_SPRITE,
    T_EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE,
    T_EVOSTATE_SPARKLE_CIRCLE,
    T_EVOSTATE_SPARKLE_SPRAY,
    T_EVOSTATE_EVO_SOUND,
    T_EVOSTATE_EVO_CRITTER_ANIM,
    T_EVOSTATE_SET_CRITTER_EVOLVED,
    T_EVOSTATE_TRY_LEARN_MOVE,
    T_EVOSTATE_END,
    T_EVOSTATE_CANCEL,
    T_EVOSTATE_CANCEL_CRITTER_ANIM,
    T_EVOSTATE_CANCEL_MSG,
    T_EVOSTATE_LEARNED_MOVE,
    T_EVOSTATE_TRY_LEARN_ANOTHER_MOVE,
    T_EVOSTATE_REPLACE_MOVE,
};

// Move replacement sub-states of the normal scene.
enum
{
    MVSTATE_INTRO_MSG_1,
    MVSTATE_INTRO_MSG_2,
    MVSTATE_INTRO_MSG_3,
    MVSTATE_PRINT_YES_NO,
    MVSTATE_HANDLE_YES_NO,
    MVSTATE_SHOW_MOVE_SELECT,
    MVSTATE_HANDLE_MOVE_SELECT,
    MVSTATE_FORGET_MSG_1,
    MVSTATE_FORGET_MSG_2,
    MVSTATE_LEARNED_MOVE,
    MVSTATE_ASK_CANCEL,
    MVSTATE_CANCEL,
    MVSTATE_RETRY_AFTER_HM,
};

// Move replacement sub-states of the trade scene.
enum
{
    T_MVSTATE_INTRO_MSG_1,
    T_MVSTATE_INTRO_MSG_2,
    T_MVSTATE_INTRO_MSG_3,
    T_MVSTATE_PRINT_YES_NO,
    T_MVSTATE_HANDLE_YES_NO,
    T_MVSTATE_SHOW_MOVE_SELECT,
    T_MVSTATE_HANDLE_MOVE_SELECT,
    T_MVSTATE_FORGET_MSG,
    T_MVSTATE_LEARNED_MOVE,
    T_MVSTATE_ASK_CANCEL,
    T_MVSTATE_CANCEL,
    T_MVSTATE_RETRY_AFTER_HM,
};

// Fades to black first, then the normal scene for gPlayerParty[partyId].
void BeginEvolutionScene(Critter *critter, u16 postEvoSpecies, u8 canStopEvo, u8 partyId);
// The normal scene at once (the caller has faded the screen). When the heap
// is too short for the scene it ends at once with the record unchanged.
void EvolutionScene(Critter *critter, u16 postEvoSpecies, u8 canStopEvo, u8 partyId);
// The trade scene over the trade screen, whose picture buffers it uses;
// without them (or heap) it ends at once with the record unchanged.
void TradeEvolutionScene(Critter *critter, u16 postEvoSpecies, u8 preEvoSpriteId, u8 partyId);
// The shell species joins the party after a split evolution when there is room.
void CreateHusker(u16 preEvoSpecies, Critter *evolved);

void CB2_BeginEvolutionScene(void);
void CB2_EvolutionSceneUpdate(void);
void CB2_TradeEvolutionSceneUpdate(void);
void CB2_EvolutionSceneLoadGraphics(void);
void CB2_TradeEvolutionSceneLoadGraphics(void);
void VBlankCB_EvolutionScene(void);
void VBlankCB_TradeEvolutionScene(void);
void EvoDummyFunc(void);
void Task_BeginEvolutionScene(u8 taskId);
void Task_EvolutionScene(u8 taskId);
void Task_TradeEvolutionScene(u8 taskId);
