// The opponent's controller: the run-command and completion functions, the
// 57 command handlers, the creature data requests on the enemy party and
// the commands that finish at once. The handlers that animate or print,
// and the battle AI's decisions, are placeholders until they are built:
// they record their call and complete at once (a decision uses the first
// move on the battler facing it).
#include "battle_scene/battle_controller_opponent.h"

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "constants/battle.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/sound.h"

#define FAINTING_CRY_PAN 25
#define CRY_MODE_FAINT 5
#define SE_PAN_PLAYER (-64)
#define SE_PAN_OPPONENT 63
#define MOVE_CHOICE_REPLY 10

static u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

static const u8 *Command(void)
{
    return gBattleBufferA[Battler()];
}

void OpponentBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = OpponentBufferRunCommand;
    gBattleControllerExecFlags &= ~(1u << battler);
}

void SetControllerToOpponent(void)
{
    gBattlerControllerFuncs[Battler()] = OpponentBufferRunCommand;
}

void OpponentDummy(void)
{
}

// --- Creature data requests ---

u32 GetOpponentCritterData(u8 partyIndex, u8 *dst)
{
    return CopyCritterRequestAnswer(&gEnemyParty[partyIndex % PARTY_SIZE], Command(), dst);
}

void SetOpponentCritterData(u8 partyIndex)
{
    SetCritterRequestFields(&gEnemyParty[partyIndex % PARTY_SIZE], Command());
}

static void OpponentHandleGetCritterData(void)
{
    HandleGetCritterRequest(gEnemyParty, "opponent");
    OpponentBufferExecCompleted();
}

static void OpponentHandleGetRawCritterData(void)
{
    HandleGetRawCritterRequest(gEnemyParty, "opponent");
    OpponentBufferExecCompleted();
}

static void OpponentHandleSetCritterData(void)
{
    HandleSetCritterRequest(gEnemyParty, "opponent", nullptr);
    OpponentBufferExecCompleted();
}

static void OpponentHandleSetRawCritterData(void)
{
    HandleSetRawCritterRequest(gEnemyParty, "opponent");
    OpponentBufferExecCompleted();
}

// --- Placeholders: the scene's handlers and the AI's decisions ---

#define SCENE_PLACEHOLDER(name)          \
    static void name(void)               \
    {                                    \
        FieldPlaceholderCalled(#name);   \
        OpponentBufferExecCompleted();   \
    }

SCENE_PLACEHOLDER(OpponentHandleLoadCritterSprite)
SCENE_PLACEHOLDER(OpponentHandleSwitchInAnim)
SCENE_PLACEHOLDER(OpponentHandleReturnCritterToBall)
SCENE_PLACEHOLDER(OpponentHandleDrawTrainerPic)
SCENE_PLACEHOLDER(OpponentHandleTrainerSlide)
SCENE_PLACEHOLDER(OpponentHandleTrainerSlideBack)
SCENE_PLACEHOLDER(OpponentHandleFaintAnimation)
SCENE_PLACEHOLDER(OpponentHandleMoveAnimation)
SCENE_PLACEHOLDER(OpponentHandlePrintString)
SCENE_PLACEHOLDER(OpponentHandleHealthBarUpdate)
SCENE_PLACEHOLDER(OpponentHandleStatusIconUpdate)
SCENE_PLACEHOLDER(OpponentHandleStatusAnimation)
SCENE_PLACEHOLDER(OpponentHandleHitAnimation)
SCENE_PLACEHOLDER(OpponentHandleIntroTrainerBallThrow)
SCENE_PLACEHOLDER(OpponentHandleDrawPartyStatusSummary)
SCENE_PLACEHOLDER(OpponentHandleBattleAnimation)

#undef SCENE_PLACEHOLDER

static void OpponentHandleChooseAction(void)
{
    FieldPlaceholderCalled("OpponentHandleChooseAction");
    BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_USE_MOVE, 0);
    OpponentBufferExecCompleted();
}

static void OpponentHandleChooseMove(void)
{
    FieldPlaceholderCalled("OpponentHandleChooseMove");
    u8 target = (u8)(Battler() ^ BIT_SIDE);
    BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(target << 8));
    OpponentBufferExecCompleted();
}

static void OpponentHandleChooseItem(void)
{
    FieldPlaceholderCalled("OpponentHandleChooseItem");
    BtlController_EmitOneReturnValue(BUFFER_B, 0);
    OpponentBufferExecCompleted();
}

static void OpponentHandleChooseCritter(void)
{
    FieldPlaceholderCalled("OpponentHandleChooseCritter");
    u8 slot = gBattlerPartyIndexes[Battler()];
    BtlController_EmitChosenCritterReturnValue(BUFFER_B, slot, nullptr);
    OpponentBufferExecCompleted();
}

// --- The commands that finish at once ---

static void OpponentHandleComplete(void)
{
    OpponentBufferExecCompleted();
}

static void OpponentHandleClearUnkVar(void)
{
    gUnusedControllerStruct.unk = 0;
    OpponentBufferExecCompleted();
}

static void OpponentHandleSetUnkVar(void)
{
    gUnusedControllerStruct.unk = Command()[1] & 0x7F;
    OpponentBufferExecCompleted();
}

static void OpponentHandleClearUnkFlag(void)
{
    gUnusedControllerStruct.flag = 0;
    OpponentBufferExecCompleted();
}

static void OpponentHandleToggleUnkFlag(void)
{
    gUnusedControllerStruct.flag ^= 1;
    OpponentBufferExecCompleted();
}

static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

static void OpponentHandlePlaySE(void)
{
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    OpponentBufferExecCompleted();
}

static void OpponentHandlePlayFanfare(void)
{
    PlayFanfare(Payload16(1));
    OpponentBufferExecCompleted();
}

static void OpponentHandleFaintingCry(void)
{
    u8 index = gBattlerPartyIndexes[Battler()];
    if (index < PARTY_SIZE)
        PlayCry_ByMode((u16)GetCritterData3(&gEnemyParty[index], CRITTER_FIELD_SPECIES, nullptr), FAINTING_CRY_PAN,
                       CRY_MODE_FAINT);
    OpponentBufferExecCompleted();
}

static void OpponentHandleIntroSlide(void)
{
    HandleIntroSlide(Command()[1]);
    gIntroSlideFlags |= 1;
    OpponentBufferExecCompleted();
}

static void OpponentHandleHidePartyStatusSummary(void)
{
    u8 battler = Battler();
    if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->healthBoxesData[battler].partyStatusSummaryShown)
    {
        u8 taskId = gBattlerStatusSummaryTaskId[battler];
        if (taskId < NUM_TASKS)
            gTasks[taskId].func = Task_HidePartyStatusSummary;
    }
    OpponentBufferExecCompleted();
}

static void OpponentHandleSpriteInvisibility(void)
{
    u8 battler = Battler();
    if (IsBattlerSpritePresent(battler) && gBattleSpritesDataPtr != nullptr)
    {
        gBattleSpritesDataPtr->battlerData[battler].invisible = Command()[1] & 1;
        CopyBattleSpriteInvisibility(battler);
    }
    OpponentBufferExecCompleted();
}

static void OpponentHandleEndLinkBattle(void)
{
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) && !(gBattleTypeFlags & BATTLE_TYPE_IS_MASTER))
    {
        gMain.inBattle = FALSE;
        gMain.callback1 = gPreBattleCallback1;
        SetMainCallback2(gMain.savedCallback);
    }
    OpponentBufferExecCompleted();
}

static void OpponentCmdEnd(void)
{
}

static void (*const sOpponentBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    OpponentHandleGetCritterData,            // 0
    OpponentHandleGetRawCritterData,
    OpponentHandleSetCritterData,
    OpponentHandleSetRawCritterData,
    OpponentHandleLoadCritterSprite,
    OpponentHandleSwitchInAnim,              // 5
    OpponentHandleReturnCritterToBall,
    OpponentHandleDrawTrainerPic,
    OpponentHandleTrainerSlide,
    OpponentHandleTrainerSlideBack,
    OpponentHandleFaintAnimation,            // 10
    OpponentHandleComplete,                  // palette fade
    OpponentHandleComplete,                  // successful ball throw
    OpponentHandleComplete,                  // ball throw
    OpponentHandleComplete,                  // pause
    OpponentHandleMoveAnimation,             // 15
    OpponentHandlePrintString,
    OpponentHandleComplete,                  // print for the player only
    OpponentHandleChooseAction,
    OpponentHandleComplete,                  // yes/no box
    OpponentHandleChooseMove,                // 20
    OpponentHandleChooseItem,
    OpponentHandleChooseCritter,
    OpponentHandleComplete,                  // 23
    OpponentHandleHealthBarUpdate,
    OpponentHandleComplete,                  // 25: experience
    OpponentHandleStatusIconUpdate,
    OpponentHandleStatusAnimation,
    OpponentHandleComplete,                  // 28 to 36: no reply
    OpponentHandleComplete,
    OpponentHandleComplete,                  // 30
    OpponentHandleComplete,
    OpponentHandleComplete,
    OpponentHandleComplete,
    OpponentHandleComplete,
    OpponentHandleComplete,                  // 35
    OpponentHandleComplete,
    OpponentHandleClearUnkVar,
    OpponentHandleSetUnkVar,
    OpponentHandleClearUnkFlag,
    OpponentHandleToggleUnkFlag,             // 40
    OpponentHandleHitAnimation,
    OpponentHandleComplete,                  // can't switch
    OpponentHandlePlaySE,
    OpponentHandlePlayFanfare,
    OpponentHandleFaintingCry,               // 45
    OpponentHandleIntroSlide,
    OpponentHandleIntroTrainerBallThrow,
    OpponentHandleDrawPartyStatusSummary,
    OpponentHandleHidePartyStatusSummary,
    OpponentHandleComplete,                  // 50: end bounce
    OpponentHandleSpriteInvisibility,
    OpponentHandleBattleAnimation,
    OpponentHandleComplete,                  // link standby message
    OpponentHandleComplete,                  // reset the selections
    OpponentHandleEndLinkBattle,             // 55
    OpponentCmdEnd,
};

void OpponentBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    if (id < CONTROLLER_CMDS_COUNT)
        sOpponentBufferCommands[id]();
    else
        gBattleControllerExecFlags &= ~(1u << battler);
}
