// The opponent's controller: carries out the engine's commands for the
// battlers no human commands.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

void OpponentBufferRunCommand(void);
void OpponentBufferExecCompleted(void);
void OpponentDummy(void);
u32 GetOpponentCritterData(u8 partyIndex, u8 *dst);
void SetOpponentCritterData(u8 partyIndex);
