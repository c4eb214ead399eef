// Using items: the field-use and battle-use callbacks by item id, the steps
// they share (leaving the bag for the field or another screen, messages in
// the bag, the berry pouch or on the field, removing the used item), and the
// checks of fishing and escaping.
#pragma once
#include "critter/critter.h"
#include "gfx/task.h"
#include "item/item.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define ITEM_USE_MESSAGE_CAPACITY 0x100

// Data words of the task that runs a use callback.
#define ITEM_USE_DATA_ON_FIELD 3   // 1: used on the field with no bag open
#define ITEM_USE_DATA_BERRY_TYPE 4 // the dirovi didev's item type to leave with

// --- Texts (game data) ---
PC_ASSET_EXTERN(u8, gText_ElderForbidsUseOfItemHere, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CantDismountBike, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_RepelEffectsLingered, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BoxFull, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PlayerUsedVar2, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CoinCase, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PowderQty, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PlayedCritterFluteCatchy, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PlayedCritterFlute, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterFluteAwakenedCritter, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_UsedVar2WildLured, ITEM_USE_MESSAGE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_UsedVar2WildRepelled, ITEM_USE_MESSAGE_CAPACITY);

// The use callbacks of an item id (0-374) out of battle and in battle, from
// the game's own tables; null where the item has none.
ItemUseFunc GetItemFieldUseFunc(u16 itemId);
ItemUseFunc GetItemBattleUseFunc(u16 itemId);

// --- Steps the callbacks share ---
// Leaves the bag (or the berry pouch, for a berry) through the exit
// callback of the item's type: 1 the party menu, 2 the field, other types
// none (the screen goes back where it came from).
void SetUpItemUseCallback(u8 taskId);
// The field step runs at once on the field, else after the bag has closed
// and the field has faded in.
void SetUpItemUseOnFieldCallback(u8 taskId);
void FieldCB_FadeInFromBlack(void);
bool8 FieldCB2_UseItemFromField(void);
// The message on the field, in the berry pouch (a berry) or in the bag.
void DisplayItemMessageInCurrentContext(u8 taskId, bool8 inField, u8 fontId, const u8 *str);
void PrintNotTheTimeToUseThat(u8 taskId, bool8 inField);
void Task_ItemUse_CloseMessageBoxAndReturnToField(u8 taskId);
// Closes the item message window, releases the objects and the player,
// unlocks the field controls and ends the task.
void Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze(u8 taskId);
// Takes one gSpecialVar_ItemId from the bag, recounts its pocket and puts
// "used" into gStringVar4.
void RemoveUsedItem(void);
// 1 for an item of the TM case's pocket, 2 for an evolution item, else 0.
#define ITEM_KIND_OTHER 0
#define ITEM_KIND_TM_HM 1
#define ITEM_KIND_EVOLUTION_ITEM 2
u8 CheckIfItemIsTMHMOrEvolutionStone(u16 itemId);

// The current map header's escaping flag.
bool8 CanUseEscapeRopeOnCurrMap(void);
// Resets the avatar state of the next map load, starts the escape-rope
// warp-out and ends the task.
void Task_UseDigEscapeRopeOnField(u8 taskId);
// TRUE when the player can cast a line at the tile in front.
bool8 CanFish(void);

// --- Field-use callbacks ---
void FieldUseFunc_Mail(u8 taskId);
void CB2_CheckMail(void);
void FieldUseFunc_Bike(u8 taskId);
void FieldUseFunc_Rod(u8 taskId);
void ItemUseOutOfBattle_Itemfinder(u8 taskId);
void FieldUseFunc_CoinCase(u8 taskId);
void FieldUseFunc_PowderJar(u8 taskId);
void FieldUseFunc_CritterFlute(u8 taskId);
void FieldUseFunc_Medicine(u8 taskId);
void FieldUseFunc_Ether(u8 taskId);
void FieldUseFunc_PpUp(u8 taskId);
void FieldUseFunc_RareCandy(u8 taskId);
void FieldUseFunc_EvoItem(u8 taskId);
void FieldUseFunc_SacredAsh(u8 taskId);
void FieldUseFunc_TmCase(u8 taskId);
void FieldUseFunc_BerryPouch(u8 taskId);
void FieldUseFunc_VuduzeTv(u8 taskId);
void FieldUseFunc_TownMap(u8 taskId);
void FieldUseFunc_ZovuVuzeviz(u8 taskId);
void FieldUseFunc_Repel(u8 taskId);
void FieldUseFunc_BlackWhiteFlute(u8 taskId);
void ItemUseOutOfBattle_EscapeRope(u8 taskId);
void FieldUseFunc_RoRovuze(u8 taskId);
void ItemUseOutOfBattle_EnigmaBerry(u8 taskId);
// The refusal of an item that cannot be used here.
void FieldUseFunc_ElderStopsYou(u8 taskId);

// --- Battle-use callbacks ---
void BattleUseFunc_CritterBallEtc(u8 taskId);
void BattleUseFunc_CritterFlute(u8 taskId);
void BattleUseFunc_StatBooster(u8 taskId);
void BattleUseFunc_Medicine(u8 taskId);
void BattleUseFunc_Ether(u8 taskId);
void BattleUseFunc_SacredAsh(u8 taskId);
void BattleUseFunc_CritterDoll(u8 taskId);
void BattleUseFunc_BerryPouch(u8 taskId);
void ItemUseInBattle_EnigmaBerry(u8 taskId);
