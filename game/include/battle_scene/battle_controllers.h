// The controller command protocol: the 57 commands the engine sends to the
// battlers' controllers and the replies, their encoders, the execution
// marks, and the set-up that gives each battler its controller.
#pragma once
#include "battle/battle.h"
#include "critter/critter.h"
#include "vnt/types.h"

#define BUFFER_A 0
#define BUFFER_B 1

// Request ids of CONTROLLER_GETCRITTERDATA and CONTROLLER_SETCRITTERDATA.
#define REQUEST_ALL_BATTLE 0

// Cases of CONTROLLER_RESETACTIONMOVESELECTION.
#define RESET_ACTION_MOVE_SELECTION 0
#define RESET_ACTION_SELECTION 1
#define RESET_MOVE_SELECTION 2

enum
{
    CONTROLLER_GETCRITTERDATA,
    CONTROLLER_GETRAWCRITTERDATA,
    CONTROLLER_SETCRITTERDATA,
    CONTROLLER_SETRAWCRITTERDATA,
    CONTROLLER_LOADCRITTERSPRITE,
    CONTROLLER_SWITCHINANIM,
    CONTROLLER_RETURNCRITTERTOBALL,
    CONTROLLER_DRAWTRAINERPIC,
    CONTROLLER_TRAINERSLIDE,
    CONTROLLER_TRAINERSLIDEBACK,
    CONTROLLER_FAINTANIMATION,
    CONTROLLER_PALETTEFADE,
    CONTROLLER_SUCCESSBALLTHROWANIM,
    CONTROLLER_BALLTHROWANIM,
    CONTROLLER_PAUSE,
    CONTROLLER_MOVEANIMATION,
    CONTROLLER_PRINTSTRING,
    CONTROLLER_PRINTSTRINGPLAYERONLY,
    CONTROLLER_CHOOSEACTION,
    CONTROLLER_UNKNOWNYESNOBOX,
    CONTROLLER_CHOOSEMOVE,
    CONTROLLER_OPENBAG,
    CONTROLLER_CHOOSECRITTER,
    CONTROLLER_23,
    CONTROLLER_HEALTHBARUPDATE,
    CONTROLLER_EXPUPDATE,
    CONTROLLER_STATUSICONUPDATE,
    CONTROLLER_STATUSANIMATION,
    CONTROLLER_STATUSXOR,
    CONTROLLER_DATATRANSFER,
    CONTROLLER_DMA3TRANSFER,
    CONTROLLER_PLAYBGM,
    CONTROLLER_32,
    CONTROLLER_TWORETURNVALUES,
    CONTROLLER_CHOSENCRITTERRETURNVALUE,
    CONTROLLER_ONERETURNVALUE,
    CONTROLLER_ONERETURNVALUE_DUPLICATE,
    CONTROLLER_CLEARUNKVAR,
    CONTROLLER_SETUNKVAR,
    CONTROLLER_CLEARUNKFLAG,
    CONTROLLER_TOGGLEUNKFLAG,
    CONTROLLER_HITANIMATION,
    CONTROLLER_CANTSWITCH,
    CONTROLLER_PLAYSE,
    CONTROLLER_PLAYFANFARE,
    CONTROLLER_FAINTINGCRY,
    CONTROLLER_INTROSLIDE,
    CONTROLLER_INTROTRAINERBALLTHROW,
    CONTROLLER_DRAWPARTYSTATUSSUMMARY,
    CONTROLLER_HIDEPARTYSTATUSSUMMARY,
    CONTROLLER_ENDBOUNCE,
    CONTROLLER_SPRITEINVISIBILITY,
    CONTROLLER_BATTLEANIMATION,
    CONTROLLER_LINKSTANDBYMSG,
    CONTROLLER_RESETACTIONMOVESELECTION,
    CONTROLLER_ENDLINKBATTLE,
    CONTROLLER_TERMINATOR_NOP,
    CONTROLLER_CMDS_COUNT
};

#define BATTLE_TRANSFER_DATA_SIZE 256

// The move menu's payload of CONTROLLER_CHOOSEMOVE.
struct ChooseMoveStruct
{
    u16 moves[MAX_CRITTER_MOVES];
    u8 currentPp[MAX_CRITTER_MOVES];
    u8 maxPp[MAX_CRITTER_MOVES];
    u16 species;
    u8 critterType1;
    u8 critterType2;
};
static_assert(sizeof(ChooseMoveStruct) == 20);

// One party slot of CONTROLLER_DRAWPARTYSTATUSSUMMARY.
struct HpAndStatus
{
    u16 hp;
    u8 spare[2];
    u32 status;
};
static_assert(sizeof(HpAndStatus) == 8);

// The message data of the print commands: the controller expands the text
// from it, so that every link player prints the same.
struct BattleMsgData
{
    u16 currentMove;
    u16 originallyUsedMove;
    u16 lastItem;
    u8 lastAbility;
    u8 scrActive;
    u8 bakScriptPartyIdx;
    u8 hpScale;
    u8 itemEffectBattler;
    u8 moveType;
    u8 abilities[MAX_BATTLERS_COUNT];
    u8 textBuffs[3][BATTLE_TEXT_BUFF_SIZE];
};
static_assert(sizeof(BattleMsgData) == 64);

// The staging area every encoder assembles its command in.
extern u8 sBattleBuffersTransferData[BATTLE_TRANSFER_DATA_SIZE];

// Test hook: called with the battler and the command byte for every command
// marked for a controller. Null in the game.
extern void (*gBattleCommandObserver)(u8 battler, u8 command);

// Outside link battles copies size bytes into buffer A (bufferId 0) or B (1)
// of gActiveBattler; in link battles hands them to the link instead.
void PrepareBufferDataTransfer(u8 bufferId, const u8 *data, u16 size);
// Marks a battler's command as pending: bit battler, or bit 28 + battler in
// link battles (the command is on its way through the link).
void MarkBattlerForControllerExec(u8 battler);
void MarkAllBattlersForControllerExec(void);
// The mask the engine waits on for a battler: its bit in each of the four
// nibbles 0-15 and bits 28-31.
u32 BattlerExecWaitMask(u8 battler);

void SetUpBattleVars(void);
void InitBattleControllers(void);
void SetBattlePartyIds(void);
// The idle controller.
void BattleControllerDummy(void);

// --- The link battle exchange ---
// Records: byte 0 the kind, 1 battler, 2 attacker, 3 target, 4-5 payload
// length, 6 absent flags, 7 effect battler, then the payload.
#define LINK_BATTLE_HEADER_SIZE 8
#define LINK_RECORD_COMMAND 0
#define LINK_RECORD_REPLY 1
#define LINK_RECORD_DONE 2
// The player whose machine runs the engine (the only sender of commands).
#define LINK_MASTER_ID 0
// The tasks owning the send and receive rings (TASK_NONE without a link).
extern u8 sLinkSendTaskId;
extern u8 sLinkReceiveTaskId;
// Vertical blank: moves the blocks that arrived into the receive ring; a
// record that is malformed, names a battler past the four, a command not
// from the link master, a completion for another slot, or that would
// overwrite unread records is refused and ends the link.
void TryReceiveLinkBattleData(void);
// In link battles opens the link for the battle and creates the ring tasks.
void HandleLinkBattleSetup(void);
void CreateTasksForSendRecvLinkBuffers(void);
// Appends a record to the send ring (a record longer than a block, or one
// the ring has no room for, is refused and ends the link).
void PrepareBufferDataTransferLink(u8 bufferId, u16 size, const u8 *data);
void Task_HandleSendLinkBuffersData(u8 taskId);
void Task_HandleCopyReceivedLinkBuffersData(u8 taskId);
// A command for the battler arrived: every player's bit set, the pending bit cleared.
void MarkBattlerReceivedLinkData(u8 battler);

// --- The encoders ---
void BtlController_EmitGetCritterData(u8 bufferId, u8 requestId, u8 slotMask);
void BtlController_EmitGetRawCritterData(u8 bufferId, u8 offset, u8 count);
void BtlController_EmitSetCritterData(u8 bufferId, u8 requestId, u8 slotMask, u8 count, const void *data);
void BtlController_EmitSetRawCritterData(u8 bufferId, u8 offset, u8 count, const void *data);
void BtlController_EmitLoadCritterSprite(u8 bufferId);
void BtlController_EmitSwitchInAnim(u8 bufferId, u8 partyIndex, bool8 dontClearSubstituteBit);
void BtlController_EmitReturnCritterToBall(u8 bufferId, u8 skipAnim);
void BtlController_EmitDrawTrainerPic(u8 bufferId);
void BtlController_EmitTrainerSlide(u8 bufferId);
void BtlController_EmitTrainerSlideBack(u8 bufferId);
void BtlController_EmitFaintAnimation(u8 bufferId);
void BtlController_EmitPaletteFade(u8 bufferId);
void BtlController_EmitSuccessBallThrowAnim(u8 bufferId);
void BtlController_EmitBallThrowAnim(u8 bufferId, u8 caseId);
void BtlController_EmitPause(u8 bufferId, u8 toWait, const void *data);
void BtlController_EmitMoveAnimation(u8 bufferId, u16 move, u8 turnOfMove, u16 movePower, s32 dmg, u8 friendship,
                                     const DisableStruct *disableStructPtr);
void BtlController_EmitPrintString(u8 bufferId, u16 stringId);
void BtlController_EmitPrintSelectionString(u8 bufferId, u16 stringId);
void BtlController_EmitChooseAction(u8 bufferId, u8 action, u16 itemId);
void BtlController_EmitUnknownYesNoBox(u8 bufferId, u32 arg);
void BtlController_EmitChooseMove(u8 bufferId, bool8 isDoubleBattle, bool8 noPpNumber,
                                  const ChooseMoveStruct *movePpData);
void BtlController_EmitChooseItem(u8 bufferId, const u8 *battlePartyOrder);
void BtlController_EmitChooseCritter(u8 bufferId, u8 caseId, u8 slotId, u8 abilityId, const u8 *battlePartyOrder);
void BtlController_EmitCmd23(u8 bufferId);
void BtlController_EmitHealthBarUpdate(u8 bufferId, u16 hpValue);
void BtlController_EmitExpUpdate(u8 bufferId, u8 partyIndex, u16 expPoints);
void BtlController_EmitStatusIconUpdate(u8 bufferId, u32 status1, u32 status2);
void BtlController_EmitStatusAnimation(u8 bufferId, bool8 isStatus2, u32 status);
void BtlController_EmitStatusXor(u8 bufferId, u8 mask);
void BtlController_EmitDataTransfer(u8 bufferId, u16 size, const void *data);
void BtlController_EmitDMA3Transfer(u8 bufferId, u32 dst, u16 size, const void *data);
void BtlController_EmitPlayBGM(u8 bufferId, u16 songId);
void BtlController_EmitCmd32(u8 bufferId, u16 size, const void *data);
void BtlController_EmitTwoReturnValues(u8 bufferId, u8 ret8, u16 ret16);
void BtlController_EmitChosenCritterReturnValue(u8 bufferId, u8 partyIndex, const u8 *battlePartyOrder);
void BtlController_EmitOneReturnValue(u8 bufferId, u16 ret);
void BtlController_EmitOneReturnValue_Duplicate(u8 bufferId, u16 ret);
void BtlController_EmitClearUnkVar(u8 bufferId);
void BtlController_EmitSetUnkVar(u8 bufferId, u8 value);
void BtlController_EmitClearUnkFlag(u8 bufferId);
void BtlController_EmitToggleUnkFlag(u8 bufferId);
void BtlController_EmitHitAnimation(u8 bufferId);
void BtlController_EmitCantSwitch(u8 bufferId);
void BtlController_EmitPlaySE(u8 bufferId, u16 songId);
void BtlController_EmitPlayFanfare(u8 bufferId, u16 songId);
void BtlController_EmitFaintingCry(u8 bufferId);
void BtlController_EmitIntroSlide(u8 bufferId, u8 terrainId);
void BtlController_EmitIntroTrainerBallThrow(u8 bufferId);
void BtlController_EmitDrawPartyStatusSummary(u8 bufferId, const HpAndStatus *hpAndStatus, u8 flags);
void BtlController_EmitHidePartyStatusSummary(u8 bufferId);
void BtlController_EmitEndBounceEffect(u8 bufferId);
void BtlController_EmitSpriteInvisibility(u8 bufferId, bool8 isInvisible);
void BtlController_EmitBattleAnimation(u8 bufferId, u8 animationId, u16 argument);
void BtlController_EmitLinkStandbyMsg(u8 bufferId, u8 mode);
void BtlController_EmitResetActionMoveSelection(u8 bufferId, u8 caseId);
void BtlController_EmitEndLinkBattle(u8 bufferId, u8 battleOutcome);

// --- What every controller kind shares ---

// Written only by commands 37 to 40.
struct UnusedControllerStruct
{
    u8 unk : 7;
    u8 flag : 1;
};
extern UnusedControllerStruct gUnusedControllerStruct;

#define CRITTER_RECORD_SIZE 100   // the bytes of a party record raw requests reach
#define REQUEST_COUNT 60

// One creature's answer to the request id in byte 1 of the command slot,
// written to dst (room for REQUEST_ALL_BATTLE); returns its size.
u32 CopyCritterRequestAnswer(Critter *critter, const u8 *command, u8 *dst);
// Writes the fields of the request id in byte 1 from byte 3 of the command
// slot into the creature.
void SetCritterRequestFields(Critter *critter, const u8 *command);
// The four request handlers of a controller on a party: get and set by
// request id (slot mask in byte 2, 0 = the battler's own creature), raw get
// and set. A bad party index, a raw range past the record or answers past
// the transfer buffer are refused or cut, with a line on stderr. Set calls
// afterEach (may be null) with each creature it wrote.
void HandleGetCritterRequest(Critter *party, const char *who);
void HandleSetCritterRequest(Critter *party, const char *who, void (*afterEach)(Critter *critter));
void HandleGetRawCritterRequest(Critter *party, const char *who);
void HandleSetRawCritterRequest(Critter *party, const char *who);

// --- The controllers' set-up functions ---
// One per controller kind: the player's, the opponent's, the safari's, the
// tutorial's, the demo's and the two link controllers.
void SetControllerToPlayer(void);
void SetControllerToOpponent(void);
void SetControllerToSafari(void);
void SetControllerToElderOrOldMan(void);
void SetControllerToCritterdude(void);
void SetControllerToLinkOpponent(void);
void SetControllerToLinkPartner(void);

// --- Command handlers both the player's and the opponent's controllers use ---
// Each ends the command through the controller's own completion function.

// One frame of gActiveBattler's move animation: out from behind a substitute,
// the move's script, back behind it (unless more hits follow), then completed.
void BtlController_DoMoveAnimation(void (*completed)(void));
// Reads the move-animation command into the animation globals; a move shown
// without animation completes at once, any other installs animate (which
// calls BtlController_DoMoveAnimation). Waits while the battler's sound plays.
void BtlController_HandleMoveAnimation(void (*completed)(void), void (*animate)(void));
// As BtlController_HandleMoveAnimation, starting at once whatever sound plays.
void BtlController_HandleMoveAnimationAtOnce(void (*completed)(void), void (*animate)(void));
// As BtlController_DoMoveAnimation without the rule for several hits: out
// from behind the substitute before every move and back after it.
void BtlController_DoMoveAnimationAlone(void (*completed)(void));
// One frame of gActiveBattler's hit blink: its picture toggles every fourth
// frame for 32 frames, then shows and the command is completed.
void BtlController_DoHitAnimBlink(void (*completed)(void));
// Starts the hit blink (installs blink, which calls BtlController_DoHitAnimBlink)
// with the healthbox's shake; a battler without a visible picture completes at once.
void BtlController_HandleHitAnimation(void (*completed)(void), void (*blink)(void));
// Launches the status animation of the command (waits while the battler's
// sound plays) and installs wait.
void BtlController_HandleStatusAnimation(void (*wait)(void));
// Launches the table animation of the command (waits while the battler's
// sound plays): completes at once when none is launched, else installs wait.
void BtlController_HandleBattleAnimation(void (*completed)(void), void (*wait)(void));
// As BtlController_HandleBattleAnimation, starting at once whatever sound plays.
void BtlController_HandleBattleAnimationAtOnce(void (*completed)(void), void (*wait)(void));
// The return to the ball of the controllers that draw no ball of their own:
// the handler launches the special animation and installs wait; wait calls
// BtlController_FreeSpriteAfterReturnToBall each frame, which once the
// animation is over frees the picture, hides the healthbox and completes.
void BtlController_HandleReturnCritterToBall(void (*wait)(void));
void BtlController_FreeSpriteAfterReturnToBall(void (*completed)(void));
// Shows the party summary of the command and completes at once (none for a
// player-side battler when [1] is not 0).
void BtlController_DrawPartyStatusSummaryAtOnce(void (*completed)(void));
// Hands gActiveBattler's shown party summary, if any, to its hiding task.
void BtlController_HidePartyStatusSummary(void);
// The link standby message of the controllers that print none: ends the
// battler's bounces when [1] is 0 or 1, then completes.
void BtlController_EndBouncesOnStandby(void (*completed)(void));
// The end of the battle: the outcome from [1], the map music and the
// palettes faded out, then completed.
void BtlController_EndBattleFadingOut(void (*completed)(void));
// Sets gActiveBattler's picture visibility from bit 0 of byte 1 when it has one.
void BtlController_SetSpriteInvisibility(void);

// --- Controllers that run another kind's handlers ---
// The link controllers run the player's and the opponent's handlers and wait
// states for the battlers they show. While a battler's entry is set, those
// handlers end through it instead of their own completion; the player's and
// the opponent's set-up functions clear it, as does the battle's set-up.
extern void (*gBattlerSharedCompletion[MAX_BATTLERS_COUNT])(void);
