// The creature index's creature page: the screen step shown from a
// numerical list, and the steps of the habitat pages that show a creature.
#pragma once
#include "vnt/types.h"

// The screen step of a creature chosen in a numerical list; it switches the
// task back to Task_DexScreen_NumericalOrder (state 0) when it ends.
void Task_DexScreen_ShowCritterPage(u8 taskId);
// States 12-26 of Task_DexScreen_CategorySubmenu: the creature highlighted
// on a habitat page (state 12 enters); they end in state 4, back to
// browsing the page.
void DexScreen_CategorySubmenuCritterPage(u8 taskId);
