// Using items from the bag on the field.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

// Closes the item message window, releases the objects and the player,
// unlocks the field controls and ends the task.
void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId);
// Records a quest-log item event. Not built yet: records its call.
void ItemUse_SetQuestLogEvent(u8 eventId, Critter *critter, u16 itemId, u16 param);
