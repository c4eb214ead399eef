// Using items from the bag on the field.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

// Closes the item message window, releases the objects and the player,
// unlocks the field controls and ends the task.
void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId);
// Records a quest-log item event: the item, the creature's species (0xFFFF
// without a creature) and the parameter.
void ItemUse_SetQuestLogEvent(u8 eventId, Critter *critter, u16 itemId, u16 param);

// The current map header's escaping flag.
bool8 CanUseEscapeRopeOnCurrMap(void);
// Resets the avatar state of the next map load, starts the escape-rope
// warp-out and ends the task.
void Task_UseDigEscapeRopeOnField(u8 taskId);
// A rod used on the field (0 old, 1 good, 2 super): starts fishing when the
// player faces fishable water, else FALSE. Not the bag's item use yet: the
// bag screens are not built.
bool8 ItemUseOnField_Rod(u8 rod);
