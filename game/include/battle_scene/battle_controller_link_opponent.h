// The link opponent's controller: shows on this machine what the battlers
// of another player's side do, and finishes each command for them.
#pragma once
#include "vnt/types.h"

void LinkOpponentBufferRunCommand(void);
void LinkOpponentBufferExecCompleted(void);
void LinkOpponentDummy(void);
