// The local player's controller: carries out the engine's commands for the
// battlers the player commands.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

void PlayerBufferRunCommand(void);
void PlayerBufferExecCompleted(void);
// Writes one creature's answer to the request in the battler's command slot;
// returns its size in bytes.
u32 CopyPlayerCritterData(u8 partyIndex, u8 *dst);
void SetPlayerCritterData(u8 partyIndex);
void Task_PlayerController_RestoreBgmAfterCry(u8 taskId);
