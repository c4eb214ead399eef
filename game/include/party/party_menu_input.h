// The party menu's input: cursor moves and what A and B do.
#pragma once
#include "vnt/types.h"

// The first task of most openings. Not built yet: once no fade runs, A
// closes the menu on the cursor slot, B closes it on cancel with special
// var 0x8004 = 7.
void Task_HandleChooseCritterInput(u8 taskId);
