// The party menu's selection window: the cursor options, the option lists
// by menu type and creature, the window's input task, and the actions
// summary, switch (with its slide), the cancels, send out and shift, enter
// and no entry, store, register and trade.
#pragma once
#include "critter/critter.h"
#include "gfx/menu.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Cursor options.
#define CURSOR_OPTION_SUMMARY 0
#define CURSOR_OPTION_SWITCH 1
#define CURSOR_OPTION_CANCEL1 2
#define CURSOR_OPTION_ITEM 3
#define CURSOR_OPTION_GIVE 4
#define CURSOR_OPTION_TAKE_ITEM 5
#define CURSOR_OPTION_MAIL 6
#define CURSOR_OPTION_TAKE_MAIL 7
#define CURSOR_OPTION_READ 8
#define CURSOR_OPTION_CANCEL2 9
#define CURSOR_OPTION_SHIFT 10
#define CURSOR_OPTION_SEND_OUT 11
#define CURSOR_OPTION_ENTER 12
#define CURSOR_OPTION_NO_ENTRY 13
#define CURSOR_OPTION_STORE 14
#define CURSOR_OPTION_REGISTER 15
#define CURSOR_OPTION_TRADE1 16
#define CURSOR_OPTION_TRADE2 17
#define CURSOR_OPTION_FIELD_MOVES 18   // field move k is option 18 + k
#define CURSOR_OPTION_COUNT 30

// Option list types.
#define ACTIONS_NONE 0   // the field list is built instead
#define ACTIONS_SWITCH 1
#define ACTIONS_SHIFT 2
#define ACTIONS_SEND_OUT 3
#define ACTIONS_ENTER 4
#define ACTIONS_NO_ENTRY 5
#define ACTIONS_STORE 6
#define ACTIONS_SUMMARY_ONLY 7
#define ACTIONS_ITEM 8
#define ACTIONS_MAIL 9
#define ACTIONS_REGISTER 10
#define ACTIONS_TRADE 11
#define ACTIONS_SPIN_TRADE 12
#define ACTIONS_COUNT 13

#define PARTY_MENU_ACTIONS_MAX 8
#define FIELD_MOVES_COUNT 12   // also the end marker of sFieldMoves

// Capacity of the option and refusal texts (chosen).
#define PARTY_ACTION_TEXT_CAPACITY 96

// --- Game data ---
// One option list (bytes) per list type, by address; and each list's length.
PC_ASSET_EXTERN(PcAddr, sPartyMenuActions, ACTIONS_COUNT);
PC_ASSET_EXTERN(u8, sPartyMenuActionCounts, ACTIONS_COUNT);
// The move of each field move, then the end marker.
PC_ASSET_EXTERN(u16, sFieldMoves, FIELD_MOVES_COUNT + 1);

PC_ASSET_EXTERN(u8, gText_Summary5, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Switch2, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Item, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Give, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Take, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Mail, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Take2, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Read2, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Shift, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SendOut, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Enter, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoEntry, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Store, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Register, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Trade4, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoMoreThanThreeMayEnter, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoMoreThanTwoMayEnter, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PauseUntilPress, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CrtrCantBeTradedNow, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_EggCantBeTradedNow, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NotCrtrOtherTrainerWants, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ThatIsntAnEgg, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_OtherTrainersCrtrCantBeTraded, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_OtherTrainerCantAcceptCrtr, PARTY_ACTION_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CantTradeWithTrainer, PARTY_ACTION_TEXT_CAPACITY);

// Every cursor option's text and callback; the field moves' texts are the
// names of their moves, set by BuildCursorOptions.
extern MenuAction sCursorOptions[CURSOR_OPTION_COUNT];
void BuildCursorOptions(void);

// The slide buffers of a running switch, null otherwise.
extern u16 *sSlot1TilemapBuffer;
extern u16 *sSlot2TilemapBuffer;

// --- Option lists ---
u8 GetPartyMenuActionsType(Critter *critter);
void SetPartyCritterSelectionActions(Critter *party, u8 slotId, u8 action);
void SetPartyCritterFieldSelectionActions(Critter *party, u8 slotId);

// --- The window ---
void CreateSelectionWindow(void);
void Task_TryCreateSelectionWindow(u8 taskId);
void Task_HandleSelectionMenuInput(u8 taskId);

// --- Actions ---
void CursorCB_Summary(u8 taskId);
void CursorCB_Switch(u8 taskId);
void CursorCB_Cancel1(u8 taskId);
void CursorCB_Cancel2(u8 taskId);
void CursorCB_SendCritter(u8 taskId);
void CursorCB_Enter(u8 taskId);
void CursorCB_NoEntry(u8 taskId);
void CursorCB_Store(u8 taskId);
void CursorCB_Register(u8 taskId);
void CursorCB_Trade1(u8 taskId);
void CursorCB_Trade2(u8 taskId);
void CB2_ShowCritterSummaryScreen(void);
void CB2_ReturnToPartyMenuFromSummaryScreen(void);

// --- Switching ---
void SwitchSelectedCritters(u8 taskId);
void Task_SlideSelectedSlotsOffscreen(u8 taskId);
void Task_SlideSelectedSlotsOnscreen(u8 taskId);
// Swaps the records of slotId and slotId2 and their boxes' sprites.
void SwitchPartyCritter(void);
void FinishTwoCritterAction(u8 taskId);
void SetSwitchedPartyOrderQuestLogEvent(void);
