// Using items from the bag on the field.
#pragma once
#include "critter/critter.h"
#include "item/item.h"
#include "vnt/types.h"

// The use callbacks of an item id (0-374) out of battle and in battle, from
// the game's own tables; null where the item has none (item use on the field
// and in battle is not built yet, so every entry is null).
ItemUseFunc GetItemFieldUseFunc(u16 itemId);
ItemUseFunc GetItemBattleUseFunc(u16 itemId);

// Closes the item message window, releases the objects and the player,
// unlocks the field controls and ends the task.
void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId);

// The current map header's escaping flag.
bool8 CanUseEscapeRopeOnCurrMap(void);
// Resets the avatar state of the next map load, starts the escape-rope
// warp-out and ends the task.
void Task_UseDigEscapeRopeOnField(u8 taskId);
// A rod used on the field (0 old, 1 good, 2 super): starts fishing when the
// player faces fishable water, else FALSE. Not the bag's item use yet: the
// bag screens are not built.
bool8 ItemUseOnField_Rod(u8 rod);

// The refusal of an item that cannot be used here. Not built yet: for a
// berry it goes back to the berry pouch's list, else it does nothing.
void FieldUseFunc_ElderStopsYou(u8 taskId);
