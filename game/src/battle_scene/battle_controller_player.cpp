// The local player's controller: the run-command and completion functions,
// the 57 command handlers, the creature data requests on the player's party
// and the commands that finish at once. The handlers that animate, print or
// open a menu are placeholders until the scene is built: they record their
// call and complete at once (the menus answer from the choice queue).
#include "battle_scene/battle_controller_player.h"

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "constants/battle.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "system/sound.h"
#include "system/sound_driver.h"

#define LINK_BLOCK_CONTROLLER_DONE 2
#define FAINTING_CRY_PAN (-25)
#define CRY_MODE_FAINT 5
#define SE_PAN_PLAYER (-64)
#define SE_PAN_OPPONENT 63
#define PARTY_NO_CHOICE 6
#define MOVE_CHOICE_REPLY 10
#define MOVE_MENU_CANCELLED 0xFFFF

static u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

static const u8 *Command(void)
{
    return gBattleBufferA[Battler()];
}

void PlayerBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = PlayerBufferRunCommand;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        u8 done[4] = {GetMultiplayerId(), 0, 0, 0};
        PrepareBufferDataTransferLink(LINK_BLOCK_CONTROLLER_DONE, sizeof(done), done);
        gBattleBufferA[battler][0] = CONTROLLER_TERMINATOR_NOP;
    }
    else
    {
        gBattleControllerExecFlags &= ~(1u << battler);
    }
}

void SetControllerToPlayer(void)
{
    gBattlerControllerFuncs[Battler()] = PlayerBufferRunCommand;
    gDoingBattleAnim = FALSE;
}

void Task_PlayerController_RestoreBgmAfterCry(u8 taskId)
{
    if (!IsCryPlayingOrClearCrySongs())
    {
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
        DestroyTask(taskId);
    }
}

// --- Creature data requests ---

static void LowHpAfterSet(Critter *critter)
{
    HandleLowHpMusicChange(critter, Battler());
}

u32 CopyPlayerCritterData(u8 partyIndex, u8 *dst)
{
    return CopyCritterRequestAnswer(&gPlayerParty[partyIndex % PARTY_SIZE], Command(), dst);
}

void SetPlayerCritterData(u8 partyIndex)
{
    SetCritterRequestFields(&gPlayerParty[partyIndex % PARTY_SIZE], Command());
}

static void PlayerHandleGetCritterData(void)
{
    HandleGetCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

static void PlayerHandleGetRawCritterData(void)
{
    HandleGetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

static void PlayerHandleSetCritterData(void)
{
    HandleSetCritterRequest(gPlayerParty, "player", LowHpAfterSet);
    PlayerBufferExecCompleted();
}

static void PlayerHandleSetRawCritterData(void)
{
    HandleSetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

// --- Placeholders: the scene's handlers ---

#define SCENE_PLACEHOLDER(name)          \
    static void name(void)               \
    {                                    \
        FieldPlaceholderCalled(#name);   \
        PlayerBufferExecCompleted();     \
    }

SCENE_PLACEHOLDER(PlayerHandleLoadCritterSprite)
SCENE_PLACEHOLDER(PlayerHandleSwitchInAnim)
SCENE_PLACEHOLDER(PlayerHandleReturnCritterToBall)
SCENE_PLACEHOLDER(PlayerHandleDrawTrainerPic)
SCENE_PLACEHOLDER(PlayerHandleTrainerSlide)
SCENE_PLACEHOLDER(PlayerHandleTrainerSlideBack)
SCENE_PLACEHOLDER(PlayerHandleFaintAnimation)
SCENE_PLACEHOLDER(PlayerHandleSuccessBallThrowAnim)
SCENE_PLACEHOLDER(PlayerHandleBallThrowAnim)
SCENE_PLACEHOLDER(PlayerHandleMoveAnimation)
SCENE_PLACEHOLDER(PlayerHandlePrintString)
SCENE_PLACEHOLDER(PlayerHandleHealthBarUpdate)
SCENE_PLACEHOLDER(PlayerHandleExpUpdate)
SCENE_PLACEHOLDER(PlayerHandleStatusIconUpdate)
SCENE_PLACEHOLDER(PlayerHandleStatusAnimation)
SCENE_PLACEHOLDER(PlayerHandleDMA3Transfer)
SCENE_PLACEHOLDER(PlayerHandleHitAnimation)
SCENE_PLACEHOLDER(PlayerHandleIntroTrainerBallThrow)
SCENE_PLACEHOLDER(PlayerHandleDrawPartyStatusSummary)
SCENE_PLACEHOLDER(PlayerHandleBattleAnimation)
SCENE_PLACEHOLDER(PlayerHandleLinkStandbyMsg)
SCENE_PLACEHOLDER(PlayerHandleEndLinkBattle)

#undef SCENE_PLACEHOLDER

// The menus: answered from the choice queue.
static void PlayerHandleChooseAction(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseAction");
    ControllerChoice choice = TakeControllerChoice(Battler());
    BtlController_EmitTwoReturnValues(BUFFER_B, choice.action, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChooseMove(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseMove");
    ControllerChoice choice = TakeControllerChoice(Battler());
    u16 value = choice.cancel ? MOVE_MENU_CANCELLED : (u16)(choice.moveSlot | (choice.target << 8));
    BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, value);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChooseItem(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseItem");
    ControllerChoice choice = TakeControllerChoice(Battler());
    BtlController_EmitOneReturnValue(BUFFER_B, choice.cancel ? 0 : choice.item);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChooseCritter(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseCritter");
    ControllerChoice choice = TakeControllerChoice(Battler());
    if (choice.cancel)
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, PARTY_NO_CHOICE, nullptr);
    else
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, choice.partySlot, gBattlePartyCurrentOrder);
    PlayerBufferExecCompleted();
}

// --- The commands that finish at once ---

static void PlayerHandlePaletteFade(void)
{
    BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
    PlayerBufferExecCompleted();
}

static void PlayerHandleComplete(void)
{
    PlayerBufferExecCompleted();
}

static void PlayerHandlePrintSelectionString(void)
{
    if (GetBattlerSide(Battler()) == B_SIDE_PLAYER)
        PlayerHandlePrintString();
    else
        PlayerBufferExecCompleted();
}

static void PlayerHandleCmd23(void)
{
    BattleStopLowHpSound();
    BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
    PlayerBufferExecCompleted();
}

// The battler's own party creature, or null when its index is no slot.
static Critter *OwnCritter(void)
{
    u8 index = gBattlerPartyIndexes[Battler()];
    if (index >= PARTY_SIZE)
        return nullptr;
    return &gPlayerParty[index];
}

static void PlayerHandleStatusXor(void)
{
    Critter *critter = OwnCritter();
    if (critter != nullptr)
    {
        u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) ^ Command()[1];
        SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    }
    PlayerBufferExecCompleted();
}

static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

static void PlayerHandlePlayBGM(void)
{
    PlayBGM(Payload16(1));
    PlayerBufferExecCompleted();
}

static void PlayerHandleTwoReturnValues(void)
{
    BtlController_EmitTwoReturnValues(BUFFER_B, 0, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChosenCritterReturnValue(void)
{
    BtlController_EmitChosenCritterReturnValue(BUFFER_B, 0, nullptr);
    PlayerBufferExecCompleted();
}

static void PlayerHandleOneReturnValue(void)
{
    BtlController_EmitOneReturnValue(BUFFER_B, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleOneReturnValue_Duplicate(void)
{
    BtlController_EmitOneReturnValue_Duplicate(BUFFER_B, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleClearUnkVar(void)
{
    gUnusedControllerStruct.unk = 0;
    PlayerBufferExecCompleted();
}

static void PlayerHandleSetUnkVar(void)
{
    gUnusedControllerStruct.unk = Command()[1] & 0x7F;
    PlayerBufferExecCompleted();
}

static void PlayerHandleClearUnkFlag(void)
{
    gUnusedControllerStruct.flag = 0;
    PlayerBufferExecCompleted();
}

static void PlayerHandleToggleUnkFlag(void)
{
    gUnusedControllerStruct.flag ^= 1;
    PlayerBufferExecCompleted();
}

static void PlayerHandlePlaySE(void)
{
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    PlayerBufferExecCompleted();
}

static void PlayerHandlePlayFanfare(void)
{
    PlayFanfare(Payload16(1));
    PlayerBufferExecCompleted();
}

static void PlayerHandleFaintingCry(void)
{
    Critter *critter = OwnCritter();
    if (critter != nullptr)
        PlayCry_ByMode((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), FAINTING_CRY_PAN,
                       CRY_MODE_FAINT);
    PlayerBufferExecCompleted();
}

static void PlayerHandleIntroSlide(void)
{
    HandleIntroSlide(Command()[1]);
    gIntroSlideFlags |= 1;
    PlayerBufferExecCompleted();
}

static void PlayerHandleHidePartyStatusSummary(void)
{
    u8 battler = Battler();
    if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->healthBoxesData[battler].partyStatusSummaryShown)
    {
        u8 taskId = gBattlerStatusSummaryTaskId[battler];
        if (taskId < NUM_TASKS)
            gTasks[taskId].func = Task_HidePartyStatusSummary;
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandleEndBounceEffect(void)
{
    EndBounceEffect(Battler(), BOUNCE_HEALTHBOX);
    EndBounceEffect(Battler(), BOUNCE_CRITTER);
    PlayerBufferExecCompleted();
}

static void PlayerHandleSpriteInvisibility(void)
{
    u8 battler = Battler();
    if (IsBattlerSpritePresent(battler) && gBattleSpritesDataPtr != nullptr)
    {
        gBattleSpritesDataPtr->battlerData[battler].invisible = Command()[1] & 1;
        CopyBattleSpriteInvisibility(battler);
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandleResetActionMoveSelection(void)
{
    u8 battler = Battler();
    switch (Command()[1])
    {
    case RESET_ACTION_MOVE_SELECTION:
        gActionSelectionCursor[battler] = 0;
        gMoveSelectionCursor[battler] = 0;
        break;
    case RESET_ACTION_SELECTION:
        gActionSelectionCursor[battler] = 0;
        break;
    case RESET_MOVE_SELECTION:
        gMoveSelectionCursor[battler] = 0;
        break;
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandleUnknownYesNoBox(void)
{
    // The engine never sends it; completing keeps the battler from waiting
    // for ever on a command that does nothing.
    PlayerBufferExecCompleted();
}

static void PlayerCmdEnd(void)
{
}

static void (*const sPlayerBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    PlayerHandleGetCritterData,
    PlayerHandleGetRawCritterData,
    PlayerHandleSetCritterData,
    PlayerHandleSetRawCritterData,
    PlayerHandleLoadCritterSprite,
    PlayerHandleSwitchInAnim,
    PlayerHandleReturnCritterToBall,
    PlayerHandleDrawTrainerPic,
    PlayerHandleTrainerSlide,
    PlayerHandleTrainerSlideBack,
    PlayerHandleFaintAnimation,
    PlayerHandlePaletteFade,
    PlayerHandleSuccessBallThrowAnim,
    PlayerHandleBallThrowAnim,
    PlayerHandleComplete,
    PlayerHandleMoveAnimation,
    PlayerHandlePrintString,
    PlayerHandlePrintSelectionString,
    PlayerHandleChooseAction,
    PlayerHandleUnknownYesNoBox,
    PlayerHandleChooseMove,
    PlayerHandleChooseItem,
    PlayerHandleChooseCritter,
    PlayerHandleCmd23,
    PlayerHandleHealthBarUpdate,
    PlayerHandleExpUpdate,
    PlayerHandleStatusIconUpdate,
    PlayerHandleStatusAnimation,
    PlayerHandleStatusXor,
    PlayerHandleComplete,
    PlayerHandleDMA3Transfer,
    PlayerHandlePlayBGM,
    PlayerHandleComplete,
    PlayerHandleTwoReturnValues,
    PlayerHandleChosenCritterReturnValue,
    PlayerHandleOneReturnValue,
    PlayerHandleOneReturnValue_Duplicate,
    PlayerHandleClearUnkVar,
    PlayerHandleSetUnkVar,
    PlayerHandleClearUnkFlag,
    PlayerHandleToggleUnkFlag,
    PlayerHandleHitAnimation,
    PlayerHandleComplete,
    PlayerHandlePlaySE,
    PlayerHandlePlayFanfare,
    PlayerHandleFaintingCry,
    PlayerHandleIntroSlide,
    PlayerHandleIntroTrainerBallThrow,
    PlayerHandleDrawPartyStatusSummary,
    PlayerHandleHidePartyStatusSummary,
    PlayerHandleEndBounceEffect,
    PlayerHandleSpriteInvisibility,
    PlayerHandleBattleAnimation,
    PlayerHandleLinkStandbyMsg,
    PlayerHandleResetActionMoveSelection,
    PlayerHandleEndLinkBattle,
    PlayerCmdEnd,
};

void PlayerBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    if (id < CONTROLLER_CMDS_COUNT)
        sPlayerBufferCommands[id]();
    else
        PlayerBufferExecCompleted();
}
