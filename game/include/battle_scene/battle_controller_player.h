// The local player's controller: carries out the engine's commands for the
// battlers the player commands.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"
#include "vnt/types.h"

void PlayerBufferRunCommand(void);
void PlayerBufferExecCompleted(void);
// A controller built on the player's handlers: the completion that the
// player's handlers and wait states call instead of their own for that
// battler (null: the player's). SetControllerToPlayer clears its entry.
extern void (*gPlayerBasedExecCompleted[4])(void);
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
