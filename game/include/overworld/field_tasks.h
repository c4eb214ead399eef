// Field step callbacks and timed events.
#pragma once
#include "vnt/types.h"

void ResetFieldTasksArgs(void);
void SetUpFieldTasks(void);

// Specials not built yet: each records its call and answers 0.
u16 SetRimefallCaveCrackedIceMetatiles(void);
