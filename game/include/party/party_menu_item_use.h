// Item use on a party creature.
#pragma once
#include "vnt/types.h"

// The task an item's use ends with: once its message is read, the menu
// closes. Not built yet: records its call, and closes once the text box is
// idle.
void Task_ClosePartyMenuAfterText(u8 taskId);

// --- Placeholders for the detour through the item-use scene ---
// Not built yet: the first records its call and closes the menu; the second
// runs gItemUseCB once the fade-in has ended.
void Task_DoUseItemAnim(u8 taskId);
void Task_SetSacredAshCB(u8 taskId);
