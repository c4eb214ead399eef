// Field step callbacks and timed events.
#pragma once
#include "vnt/types.h"

void ResetFieldTasksArgs(void);
void SetUpFieldTasks(void);

// Specials not built yet: each records its call and answers 0.
u16 SetRimefallCaveCrackedIceMetatiles(void);

// Chooses the per-step callback of the field (a script command). Not built
// yet: stores the id, which tests read back.
void ActivatePerStepCallback(u8 callbackId);
u8 GetPerStepCallbackIdForTest(void);
