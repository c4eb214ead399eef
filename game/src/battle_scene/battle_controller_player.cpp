// The local player's controller: the run-command and completion functions,
// the creature data requests on the player's party, the commands that finish
// at once and the table of the 57 command handlers.
#include "battle_scene/battle_controller_player.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/party_status_summary.h"
#include "gfx/palette.h"
#include "link/wireless.h"
#include "system/sound.h"

#include "battle_controller_player_internal.h"

#define LINK_BLOCK_CONTROLLER_DONE 2
#define FAINTING_CRY_PAN (-25)
#define CRY_MODE_FAINT 5
#define SE_PAN_OPPONENT 63

// Ends the current battler's command. A function set in gBattlerSharedCompletion runs in place of
// all the steps below, so it has to free the command slot itself.
void PlayerBufferExecCompleted(void)
{
    u8 battler = Battler();
    if (gBattlerSharedCompletion[battler] != nullptr)
    {
        gBattlerSharedCompletion[battler]();
        return;
    }
    gBattlerControllerFuncs[battler] = PlayerBufferRunCommand;
    // A link battle leaves the exec flag set here and sends the other side a block with this
    // player's id. PlayerBufferRunCommand would then read the old id again on its next call, so
    // byte 0 is overwritten to keep the command from starting twice.
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        u8 done[4] = {GetMultiplayerId(), 0, 0, 0};
        PrepareBufferDataTransferLink(LINK_BLOCK_CONTROLLER_DONE, sizeof(done), done);
        gBattleBufferA[battler][0] = CONTROLLER_TERMINATOR_NOP;
    }
    else
    {
        // Only this battler's bit goes: for battler 2 the mask is 4, and the other battlers'
        // commands stay pending.
        gBattleControllerExecFlags &= ~(1u << battler);
    }
}

void SetControllerToPlayer(void)
{
    // With the hook cleared, completion follows the normal steps and hands control back to
    // PlayerBufferRunCommand.
    gBattlerSharedCompletion[Battler()] = nullptr;
    gBattlerControllerFuncs[Battler()] = PlayerBufferRunCommand;
    gDoingBattleAnim = FALSE;
}

void Task_PlayerController_RestoreBgmAfterCry(u8 taskId)
{
    // The task polls until the cry has ended, then restores the volume and destroys itself, so the
    // restore happens once.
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
    // The modulo wraps an index past the party back into it instead of reading beyond the array.
    return CopyCritterRequestAnswer(&gPlayerParty[partyIndex % PARTY_SIZE], Command(), dst);
}

void SetPlayerCritterData(u8 partyIndex)
{
    SetCritterRequestFields(&gPlayerParty[partyIndex % PARTY_SIZE], Command());
}

void PlayerHandleGetCritterData(void)
{
    HandleGetCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

static void PlayerHandleGetRawCritterData(void)
{
    HandleGetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

void PlayerHandleSetCritterData(void)
{
    // The callback lets a changed HP value start or stop the low HP music. The raw write below
    // passes no callback.
    HandleSetCritterRequest(gPlayerParty, "player", LowHpAfterSet);
    PlayerBufferExecCompleted();
}

void PlayerHandleSetRawCritterData(void)
{
    HandleSetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

// --- The commands that finish at once ---

static void PlayerHandlePaletteFade(void)
{
    // The fade runs on after the command completes; the handler does not wait for the screen to
    // turn black.
    BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
    PlayerBufferExecCompleted();
}

// Fills the table slots of commands that need no work from this controller. They still have to
// complete, or the battler would stay busy.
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
    // Callers must test the result for null; they skip their work in that case but still complete
    // the command.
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
        // Flips the status bits set in byte 1: a status of 0x48 with a byte of 0x08 becomes 0x40.
        // The payload is one byte, so higher status bits keep their value.
        u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) ^ Command()[1];
        SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandlePlayBGM(void)
{
    // The song id is stored low byte first in bytes 1 and 2: 0x2C, 0x01 gives 300.
    PlayBGM(Payload16(1));
    PlayerBufferExecCompleted();
}

static void PlayerHandleTwoReturnValues(void)
{
    // This controller has no real answer for the query, so it replies with zeros. The reply goes
    // into the buffer before the command is marked as finished, as in the three handlers below.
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

void PlayerHandleClearUnkVar(void)
{
    gUnusedControllerStruct.unk = 0;
    PlayerBufferExecCompleted();
}

void PlayerHandleSetUnkVar(void)
{
    // Keeps the low seven bits of the byte, so 0xFF is stored as 0x7F.
    gUnusedControllerStruct.unk = Command()[1] & 0x7F;
    PlayerBufferExecCompleted();
}

void PlayerHandleClearUnkFlag(void)
{
    gUnusedControllerStruct.flag = 0;
    PlayerBufferExecCompleted();
}

void PlayerHandleToggleUnkFlag(void)
{
    gUnusedControllerStruct.flag ^= 1;
    PlayerBufferExecCompleted();
}

void PlayerHandlePlaySE(void)
{
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    PlayerBufferExecCompleted();
}

void PlayerHandlePlayFanfare(void)
{
    PlayFanfare(Payload16(1));
    PlayerBufferExecCompleted();
}

void PlayerHandleFaintingCry(void)
{
    Critter *critter = OwnCritter();
    if (critter != nullptr)
        PlayCry_ByMode((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), FAINTING_CRY_PAN,
                       CRY_MODE_FAINT);
    PlayerBufferExecCompleted();
}

void PlayerHandleIntroSlide(void)
{
    HandleIntroSlide(Command()[1]);
    // Sets bit 0 and leaves the other intro flags as they are.
    gIntroSlideFlags |= 1;
    PlayerBufferExecCompleted();
}

static void PlayerHandleHidePartyStatusSummary(void)
{
    BtlController_HidePartyStatusSummary();
    PlayerBufferExecCompleted();
}

static void PlayerHandleEndBounceEffect(void)
{
    // Stops both bounces that the action menu starts on the battler, the healthbox and the
    // picture.
    EndBounceEffect(Battler(), BOUNCE_HEALTHBOX);
    EndBounceEffect(Battler(), BOUNCE_CRITTER);
    PlayerBufferExecCompleted();
}

static void PlayerHandleSpriteInvisibility(void)
{
    BtlController_SetSpriteInvisibility();
    PlayerBufferExecCompleted();
}

static void PlayerHandleResetActionMoveSelection(void)
{
    u8 battler = Battler();
    // A selector that matches no case leaves both cursors alone, and the command still completes.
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

// Unlike PlayerHandleComplete, this entry does not call the completion function, so the exec flag
// and the controller function stay unchanged.
static void PlayerCmdEnd(void)
{
}

// The command id is the index, so the order of the entries is part of the protocol: id 18 opens
// the action menu. An entry added or removed in the middle would shift every later command to the
// wrong handler.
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
    // Without its exec flag the battler has no pending command, and the bytes in its slot are left
    // over from an earlier one.
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    // An id past the table is completed without doing anything, so the battle does not hang on it.
    if (id < CONTROLLER_CMDS_COUNT)
        sPlayerBufferCommands[id]();
    else
        PlayerBufferExecCompleted();
}

void PlayerBufferHandleCommand(u8 id)
{
    // Runs the given id without looking at the exec flag or at byte 0 of the slot. The handlers
    // still take their payload from the current battler's slot.
    if (id < CONTROLLER_CMDS_COUNT)
        sPlayerBufferCommands[id]();
    else
        PlayerBufferExecCompleted();
}
