// The opponent's controller: carries out the engine's commands for the
// battlers no human commands.
#pragma once
#include "critter/critter.h"
#include "gfx/task.h"
#include "vnt/types.h"

void OpponentBufferRunCommand(void);
void OpponentBufferExecCompleted(void);
void OpponentDummy(void);
u32 GetOpponentCritterData(u8 partyIndex, u8 *dst);
void SetOpponentCritterData(u8 partyIndex);

// --- Handlers and wait states the link opponent's controller shares ---
// They work on gActiveBattler's gEnemyParty creature and end through
// OpponentBufferExecCompleted (so through a battler's shared completion).
void OpponentHandleGetCritterData(void);
void OpponentHandleSetCritterData(void);
void OpponentHandleSetRawCritterData(void);
void OpponentHandleReturnCritterToBall(void);
void OpponentHandleTrainerSlideBack(void);
void OpponentHandleFaintAnimation(void);
void OpponentHandleStatusIconUpdate(void);
void OpponentHandleFaintingCry(void);
void OpponentHandleDrawPartyStatusSummary(void);
// Starts the HP bar of the command and installs the opponent's wait for it.
void OpponentHandleHealthBarUpdate(void);
// Waits for the new creature's picture to settle, tries its sparkle, then
// completes once the sparkle is done.
void TryShinyAnimAfterCritterAnim(void);
// Creates gActiveBattler's trainer front picture sliding in (a picture id
// past the table draws picture 0).
void CreateTrainerFrontSprite(u16 picId, s16 x, u8 subpriority, s16 x2, s16 step);
// Sends the party slot out from a ball and installs the switch-in's states.
void OpponentStartSwitchIn(u8 battler, u8 partyIndex, bool8 dontClearSubstituteBit);
// The intro: the trainer slides away, the task sendOut is made for
// gActiveBattler, a shown party summary hides, and idle is installed.
void OpponentStartIntroBallThrow(TaskFunc sendOut, void (*idle)(void));
// Sends out the battler's creature (and its partner's in a double battle
// that is not a multi battle) from the slots the battlers stand on.
void OpponentSendOutIntroCritters(u8 battler);
// Destroys the battler's ball-release watcher, slides its healthbox in and
// sets its shadow.
void OpponentShowHealthboxAfterRelease(u8 battler);
