// Item use on a party creature: opening the party menu for an item, the
// items' effect types, the detour through the item-use scene and back, and
// the callbacks of medicine, PP items and the revive-all item.
#pragma once
#include "critter/critter.h"
#include "gfx/task.h"
#include "party/party_menu.h"
#include "party/party_menu_messages.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Item effect types (GetItemEffectType).
#define ITEM_EFFECT_X_ITEM 0
#define ITEM_EFFECT_RAISE_LEVEL 1
#define ITEM_EFFECT_HEAL_HP 2
#define ITEM_EFFECT_CURE_POISON 3
#define ITEM_EFFECT_CURE_SLEEP 4
#define ITEM_EFFECT_CURE_BURN 5
#define ITEM_EFFECT_CURE_FREEZE 6
#define ITEM_EFFECT_CURE_PARALYSIS 7
#define ITEM_EFFECT_CURE_CONFUSION 8
#define ITEM_EFFECT_CURE_INFATUATION 9
#define ITEM_EFFECT_SACRED_ASH 10
#define ITEM_EFFECT_CURE_ALL_STATUS 11
#define ITEM_EFFECT_ATK_EV 12
#define ITEM_EFFECT_HP_EV 13
#define ITEM_EFFECT_SPATK_EV 14
#define ITEM_EFFECT_SPDEF_EV 15
#define ITEM_EFFECT_SPEED_EV 16
#define ITEM_EFFECT_DEF_EV 17
#define ITEM_EFFECT_EVO_STONE 18
#define ITEM_EFFECT_PP_UP 19
#define ITEM_EFFECT_PP_MAX 20
#define ITEM_EFFECT_HEAL_PP 21
#define ITEM_EFFECT_NONE 22

// --- Texts (game data) ---
PC_ASSET_EXTERN(u8, gText_CrtrCuredOfPoison, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrWokeUp2, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrBurnHealed, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrThawedOut, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrCuredOfParalysis, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrSnappedOutOfConfusion, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrGotOverInfatuation, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrBecameHealthy, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrBaseVar2StatIncreased, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemEffect_Attack, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemEffect_HP, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemEffect_SpAtk, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemEffect_SpDef, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemEffect_Speed, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItemEffect_Defense, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MovesPPIncreased, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PPWasRestored, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WontHaveEffect, PARTY_MESSAGE_TEXT_CAPACITY);

// --- Opening and the item screens to return to ---
// Opens the party menu for gSpecialVar_ItemId (field or battle).
void CB2_ShowPartyMenuForItemUse(void);
void CB2_ReturnToBagMenu(void);
void CB2_ReturnToTMCaseMenu(void);
void CB2_ReturnToBerryPouchMenu(void);

// --- Effects ---
// The effect type of an item (ITEM_EFFECT_*); 22 for items below 13 or
// above 178 and for the items 176-178, which have no effect bytes.
u8 GetItemEffectType(u16 item);
// The result message of an effect type into gStringVar4.
void GetMedicineItemEffectMessage(u16 item);
bool8 IsHPRecoveryItem(u16 item);
bool8 IsItemFlute(u16 item);
// FALSE only for the HP effort item on the species whose HP cannot change.
bool8 NotUsingHPEVItemOnHusker(Critter *critter, u16 item);
// Applies the item to the party creature of a slot (in battle through its
// battle position); TRUE when it had no effect.
bool8 ExecuteTableBasedItemEffect_(u8 partyCritterIndex, u16 item, u8 moveIndex);

// --- The detour through the item-use scene ---
// "It won't have any effect." with the task to go on with after it.
void PrintWontHaveEffect(u8 taskId, TaskFunc task);
// Fades the menu out and closes it to the item-use scene.
void StartUseItemDetour(u8 taskId);
// Closes the party menu to CB2_DoUseItemAnim (gItemUseCB already holds the
// second stage).
void Task_DoUseItemAnim(u8 taskId);
void CB2_DoUseItemAnim(void);
void CB2_UseItem(void);
// The reopened party menu's first task: after the fade-in, runs gItemUseCB
// with Task_ClosePartyMenuAfterText.
void Task_SetSacredAshCB(u8 taskId);
// The task an item's use ends with: once its message is read, the menu
// closes to the battle or the item screen.
void Task_ClosePartyMenuAfterText(u8 taskId);

// --- Item callbacks ---
void ItemUseCB_Medicine(u8 taskId, TaskFunc task);
void ItemUseCB_MedicineStep(u8 taskId, TaskFunc task);
void ItemUseCB_TryRestorePP(u8 taskId, TaskFunc task);
void ItemUseCB_RestorePP(u8 taskId, TaskFunc task);
void ItemUseCB_PPUp(u8 taskId, TaskFunc task);
void ItemUseCB_SacredAsh(u8 taskId, TaskFunc task);
