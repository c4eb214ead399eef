// The party menu's input: the key decoding, the cursor's moves over the
// slots and buttons in the two box arrangements, what a choice does by
// party action, the cancels with their questions, and the return to input
// after a message.
#pragma once
#include "gfx/task.h"
#include "pc_asset.h"
#include "party/party_menu.h"
#include "vnt/types.h"

// Input codes of PartyMenuButtonHandler.
#define PM_INPUT_NONE 0
#define PM_INPUT_CHOOSE 1
#define PM_INPUT_CANCEL 2
#define PM_INPUT_A_AND_B 3
#define PM_INPUT_CONFIRM 8

// Cursor directions.
#define MENU_DIR_UP -1
#define MENU_DIR_DOWN 1
#define MENU_DIR_LEFT -2
#define MENU_DIR_RIGHT 2

#define SE_FAILURE 26

// --- Game data ---
PC_ASSET_EXTERN(u8, gText_CancelParticipation, PARTY_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CancelBattle, PARTY_TEXT_CAPACITY);

// --- Input ---
// The resting task of the screen: once no fade runs and no link record is
// awaited, one decoding of the keys a frame.
void Task_HandleChooseCritterInput(u8 taskId);
// Decodes the keys and moves the cursor itself; an input code.
s16 PartyMenuButtonHandler(s8 *slotPtr);
// slotId2 while a two-slot action picks its second slot, else slotId.
s8 *GetCurrentPartySlotPtr(void);

// --- Cursor ---
// With no creature in the party the cursor keeps to the buttons.
void UpdateCurrentPartySelection(s8 *slotPtr, s8 movementDir);
void UpdatePartySelectionSingleLayout(s8 *slotPtr, s8 movementDir);
void UpdatePartySelectionDoubleLayout(s8 *slotPtr, s8 movementDir);
// The first occupied slot from slot in steps of step, or -1.
s8 GetNewSlotDoubleLayout(s8 slotId, s8 step);

// --- Choices and cancels ---
// A on an empty slot does nothing; an unset confirm handler is not run.
void HandleChooseCritterSelection(u8 taskId, s8 *slotPtr);
// FALSE, after the refusal sound, for an egg.
bool8 IsSelectedCritterNotEgg(u8 *slotPtr);
void HandleChooseCritterCancel(u8 taskId, s8 *slotPtr);
void DisplayCancelChooseCritterYesNo(u8 taskId);
void Task_CancelChooseCritterYesNo(u8 taskId);
void Task_HandleCancelChooseCritterYesNoInput(u8 taskId);
void CancelParticipationPrompt(u8 taskId);
void Task_CancelParticipationYesNo(u8 taskId);
void Task_HandleCancelParticipationYesNoInput(u8 taskId);

// --- Back to input ---
void Task_ReturnToChooseCritterAfterText(u8 taskId);
void Task_WaitForLinkAndReturnToChooseCritter(u8 taskId);
