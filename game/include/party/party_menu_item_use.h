// Item use on a party creature.
#pragma once
#include "vnt/types.h"

// The task an item's use ends with: once its message is read, the menu
// closes. Not built yet: records its call, and closes once the text box is
// idle.
void Task_ClosePartyMenuAfterText(u8 taskId);
