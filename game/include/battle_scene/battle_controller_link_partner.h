// The link partner's controller: shows on this machine what the battler of
// the other player on this side of a multi battle does, and finishes each
// command for it.
#pragma once
#include "vnt/types.h"

void LinkPartnerBufferRunCommand(void);
void LinkPartnerBufferExecCompleted(void);
void LinkPartnerDummy(void);
