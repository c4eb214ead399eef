// The storage PC's menu over the field and the storage screen's entries and
// exit.
#pragma once
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define OPTION_WITHDRAW 0
#define OPTION_DEPOSIT 1
#define OPTION_MOVE_CRITTERS 2
#define OPTION_MOVE_ITEMS 3
#define OPTION_EXIT 4
#define PC_MENU_OPTION_COUNT 5

#define PC_MENU_TEXT_CAPACITY 24   // chosen: bytes of each menu line in the game data
#define PC_MENU_DESC_CAPACITY 96   // chosen: bytes of each description and refusal text

PC_ASSET_EXTERN(u8, gText_WithdrawCritter, PC_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DepositCritter, PC_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveCritter, PC_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveItems, PC_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SeeYa, PC_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WithdrawCritterDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DepositCritterDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveCritterDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MoveItemsDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SeeYaDescription, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PartyFull, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_JustOneCrtr, PC_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_MainMenu, 1);

// Box option the menu highlights when it comes back after the storage screen.
extern u8 sPreviousBoxOption;

// Script special: the menu over the field; the script waits until the
// player leaves it.
u16 ShowCritterStorageSystemPC(void);
void Task_PCMainMenu(u8 taskId);
// The menu window with its five lines and cursor; its window id.
u8 CreatePCMainMenu(u8 whichMenu, s16 *windowIdPtr);
// First opening of the storage screen with the box option (0-3; a higher
// one opens the move-creatures option).
void EnterCritterStorage(u8 boxOption);
// Main callback that rebuilds the storage screen after another screen.
void CB2_ReturnToCritterStorage(void);
// Main callback of the screen's end: the launcher's boxes mode ends the
// run, else the field comes back with the menu.
void CB2_ExitCritterStorage(void);
void FieldTask_ReturnToPcMenu(void);
u8 GetCurrentBoxOption(void);
