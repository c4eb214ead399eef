// Field step callbacks and timed events.
#pragma once
#include "vnt/types.h"

void ResetFieldTasksArgs(void);
void SetUpFieldTasks(void);
