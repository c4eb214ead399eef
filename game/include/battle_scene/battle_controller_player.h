// The local player's controller: carries out the engine's commands for the
// battlers the player commands.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

void PlayerBufferRunCommand(void);
void PlayerBufferExecCompleted(void);
// Runs the player's handler of a command id on gActiveBattler.
void PlayerBufferHandleCommand(u8 id);
// Writes one creature's answer to the request in the battler's command slot;
// returns its size in bytes.
u32 CopyPlayerCritterData(u8 partyIndex, u8 *dst);
void SetPlayerCritterData(u8 partyIndex);
void Task_PlayerController_RestoreBgmAfterCry(u8 taskId);

// --- The menus ---
// The order in which the target cursor visits the battler positions.
PC_ASSET_EXTERN(u8, sTargetIdentities, 4);

// The wait states of the action and move menus, the target choice and the
// move swapping, and of the hand-over to the bag and the party menu.
void HandleChooseActionAfterDma3(void);
void HandleInputChooseAction(void);
void HandleChooseMoveAfterDma3(void);
void HandleInputChooseMove(void);
void HandleInputChooseTarget(void);
void HandleMoveSwitching(void);
void OpenBagAndChooseItem(void);
void CompleteWhenChoseItem(void);
void OpenPartyMenuToChooseCritter(void);
void WaitForCritterSelection(void);
// Draws the move menu of the command slot (names, cursor, PP label, PP
// numbers, type) without installing a wait state.
void InitMoveSelectionsVarsAndStrings(void);
void MoveSelectionDisplayMoveNames(void);
void MoveSelectionDisplayPpNumber(void);
void MoveSelectionDisplayMoveType(void);
// Cursors in background 0: a base of 0 is the move cursor, 27 the swap
// cursor, 29 the held-move mark.
void MoveSelectionCreateCursorAt(u8 cursorPos, u8 baseTileNum);
void MoveSelectionDestroyCursorAt(u8 cursorPos);
void ActionSelectionCreateCursorAt(u8 cursorPos, u8 unused);
void ActionSelectionDestroyCursorAt(u8 cursorPos);

// --- Handlers and wait states the link controllers share ---
// They work on gActiveBattler's gPlayerParty creature and end through
// PlayerBufferExecCompleted (so through a battler's shared completion).
void PlayerHandleGetCritterData(void);
void PlayerHandleSetCritterData(void);
void PlayerHandleSetRawCritterData(void);
void PlayerHandleReturnCritterToBall(void);
void PlayerHandleFaintAnimation(void);
void PlayerHandlePrintString(void);
void PlayerHandleStatusIconUpdate(void);
void PlayerHandleClearUnkVar(void);
void PlayerHandleSetUnkVar(void);
void PlayerHandleClearUnkFlag(void);
void PlayerHandleToggleUnkFlag(void);
void PlayerHandlePlaySE(void);
void PlayerHandlePlayFanfare(void);
void PlayerHandleFaintingCry(void);
void PlayerHandleIntroSlide(void);
void PlayerHandleDrawPartyStatusSummary(void);
void PlayerHandleEndLinkBattle(void);
// Waits for the fade, closes the link in a link battle and leaves the battle.
void SetBattleEndCallbacks(void);
// Frees the trainer picture once its slide has ended, then completes.
void FreeTrainerSpriteAfterSlide(void);
// Moves the HP bar one step a frame and completes when it is done.
void CompleteOnHealthbarDone(void);
// Counts introEndDelay down and completes when it passes 0.
void Intro_DelayAndEnd(void);
// The thrown trainer's follow-up: frees its sprite and palette and loads the
// battler's creature picture (its battler in data word 5).
void SpriteCB_FreePlayerSpriteLoadCritterSprite(Sprite *sprite);
// The send-out without a trainer sprite (none could be made): the creature's
// picture and palette are loaded at once, so the creature still shows.
void LoadSendOutCritterWithoutTrainer(u8 battler);
// Sends out the creature of the battler's command slot ([1]) from a ball.
void StartSendOutAnim(u8 battler, bool8 dontClearSubstituteBit);
// Destroys the battler's ball-release watcher and slides its healthbox in.
void ShowHealthboxAfterRelease(u8 battler);
