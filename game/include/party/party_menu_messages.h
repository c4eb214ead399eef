// The party menu's windows and messages: the window set-up, the prompt
// window, the text box and its wait task, the yes/no menu, the selection,
// field-move description and level-up windows, the held-item messages with
// the give and take operations behind them, and the animated HP change.
#pragma once
#include "critter/critter.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Slot windows 0-5, the text box (window 6) and an end marker.
#define PARTY_MENU_WINDOW_LIST_COUNT 8
#define PARTY_TEXT_BOX_WINDOW 6

// Dynamic windows of the working record's windowId.
#define PARTY_WINDOW_SELECTION 0   // also the level-up statistics window
#define PARTY_WINDOW_PROMPT 1
#define PARTY_WINDOW_FIELD_MOVE_DESC 2

// Selection window kinds.
#define SELECTWINDOW_ACTIONS 0
#define SELECTWINDOW_ITEM 1
#define SELECTWINDOW_MAIL 2
#define SELECTWINDOW_MOVES 3

// The first field-move cursor option and the number of field moves.
#define PARTY_FIELD_MOVE_OPTION 18
#define PARTY_FIELD_MOVE_COUNT 12

// HP task words; the follow-up function is kept in words 14 and 15.
#define HP_TASK_CURRENT 0
#define HP_TASK_MAX 1
#define HP_TASK_STEP 2
#define HP_TASK_STEPS_LEFT 3
#define HP_TASK_SLOT 4
#define HP_TASK_START 5
#define HP_TASK_FOLLOWUP 5   // ResetHPTaskData's which for the follow-up

// Results of TryTakeCritterItem.
#define TAKE_ITEM_NOTHING 0
#define TAKE_ITEM_BAG_FULL 1
#define TAKE_ITEM_TAKEN 2

// Capacity of the texts below (chosen).
#define PARTY_MESSAGE_TEXT_CAPACITY 128

// --- Game data ---
PC_ASSET_EXTERN(WindowTemplate, sSinglePartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sDoublePartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sMultiPartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sShowcaseMultiPartyMenuWindowTemplate, PARTY_MENU_WINDOW_LIST_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sDefaultPartyMsgWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sDoWhatWithCritterMsgWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sWhichMoveMsgWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sDoWhatWithItemMsgWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sDoWhatWithMailMsgWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sPartyMenuYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sLevelUpStatsWindowTemplate, 1);
PC_ASSET_EXTERN(WindowTemplate, sFieldMoveDescriptionWindowTemplate, 1);

PC_ASSET_EXTERN(u8, gText_CrtrWasGivenItem, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ReceivedItemFromCrtr, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrAlreadyHoldingItemSwitch, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SwitchedCrtrItem, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BagFullCouldNotRemoveItem, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LightUpDarkness, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CutATreeOrGrass, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FlyToAKnownTown, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveHeavyBoulders, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TravelOnWater, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ShatterACrackedRock, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ClimbAWaterfall, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ReturnToAHealingSpot, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EscapeFromHere, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ShareHp, PARTY_MESSAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LureWildCritter, PARTY_MESSAGE_TEXT_CAPACITY);

// The description of field move k.
extern const u8 *const sFieldMoveDescriptionTable[PARTY_FIELD_MOVE_COUNT];

// --- Windows ---
void InitPartyMenuWindows(u8 layout);
// Replaces the prompt window with message id's (0-26); 127, or any other
// id, only removes it.
void DisplayPartyMenuStdMessage(u32 stringId);
bool8 ShouldUseChooseCritterText(void);
void PartyMenuPrintText(const u8 *text);
void DisplayPartyMenuMessage(const u8 *str, bool8 keepOpen);
void Task_PrintAndWaitForText(u8 taskId);
bool8 IsPartyMenuTextPrinterActive(void);
void PartyMenuDisplayYesNoMenu(void);
u8 DisplaySelectionWindow(u8 windowType);
void ToggleFieldMoveDescriptionWindow(u8 action);
void PartyMenuRemoveWindow(u8 *windowIdPtr);
u8 CreateLevelUpStatsWindow(void);
void RemoveLevelUpStatsWindow(void);

// --- Held items ---
void DisplayGaveHeldItemMessage(Critter *critter, u16 item, bool8 keepOpen, u8 fromBagMenu);
void DisplayTookHeldItemMessage(Critter *critter, u16 item, bool8 keepOpen);
void DisplayAlreadyHoldingItemSwitchMessage(Critter *critter, u16 item, bool8 keepOpen);
void DisplaySwitchedHeldItemMessage(u16 item, u16 item2, bool8 keepOpen);
void GiveItemToCritter(Critter *critter, u16 item);
u8 TryTakeCritterItem(Critter *critter);
void BufferBagFullCantTakeItemMessage(u16 item);

// --- HP change ---
// Steps the slot's HP by step (+1 or -1) a frame, total times at most,
// stopping at 0 and at the maximum; then switches the task to followUp with
// the gain, if any, in gStringVar2.
void PartyMenuModifyHP(u8 taskId, u8 slot, s8 step, s16 total, TaskFunc followUp);
void Task_PartyMenuModifyHP(u8 taskId);
// Sets one HP task word: HP_TASK_CURRENT sets the current and starting HP,
// words 1-4 themselves; HP_TASK_FOLLOWUP takes value as the PcAddr of the
// follow-up function and restarts the HP task.
void ResetHPTaskData(u8 taskId, u8 which, u32 value);
