// The party menu's input: cursor moves and what A and B do.
#pragma once
#include "vnt/types.h"

// The first task of most openings. Not built yet: once no fade runs, A
// closes the menu on the cursor slot, B closes it on cancel with special
// var 0x8004 = 7.
void Task_HandleChooseCritterInput(u8 taskId);

// --- Not built yet ---
// Waits for the text box's message, clears it, shows prompt 0 and goes back
// to choosing (the link wait is not built yet).
void Task_ReturnToChooseCritterAfterText(u8 taskId);
