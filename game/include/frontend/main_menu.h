// The main menu after the title screen: the save load's message, Continue
// with the saved game's statistics, New Game and, once unlocked, Mystery
// Gift, and the start of what the player chose.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Menu types.
#define MAIN_MENU_NEWGAME 0
#define MAIN_MENU_CONTINUE 1
#define MAIN_MENU_MYSTERYGIFT 2

// Windows.
#define MAIN_MENU_WINDOW_NEWGAME_ONLY 0
#define MAIN_MENU_WINDOW_CONTINUE 1
#define MAIN_MENU_WINDOW_NEWGAME 2
#define MAIN_MENU_WINDOW_MYSTERYGIFT 3
#define MAIN_MENU_WINDOW_ERROR 4
#define MAIN_MENU_WINDOW_COUNT 5

#define FLAG_SYS_CRITTERDEX_GET 0x829
#define FLAG_BADGE01_GET 0x820
#define NUM_BADGES 8

#define MAIN_MENU_TEXT_CAPACITY 160   // chosen: a three-line message with its controls

// --- Game data ---
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate, MAIN_MENU_WINDOW_COUNT + 1);   // and the terminator
PC_ASSET_EXTERN(u8, sMenuCursorYMax, 3);
PC_ASSET_EXTERN(u16, sBg_Pal, 16);
PC_ASSET_EXTERN(u16, sTextbox_Pal, 16);
PC_ASSET_EXTERN(BgTemplate, sBgTemplate, 1);
PC_ASSET_EXTERN(u8, sTextColor1, 3);
PC_ASSET_EXTERN(u8, sTextColor2, 3);
PC_ASSET_EXTERN(u8, gText_SaveFileHasBeenDeleted, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_1MSubCircuitBoardNotInstalled, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SaveFileCorrupted, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WirelessNotConnected, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGiftCantUse, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Continue, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NewGame, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MysteryGift, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Player, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Time, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Critterdex, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Badges, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTextJPDummy_Hiki, MAIN_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gTextJPDummy_Ko, MAIN_MENU_TEXT_CAPACITY);

void CB2_InitMainMenu(void);
void CB2_InitMainMenu_2(void);
void CB2_MainMenu(void);
void VBlankCB_MainMenu(void);

void Task_SetWin0BldRegsAndCheckSaveFile(u8 taskId);
void Task_SaveErrorStatus_RunPrinterThenWaitButton(u8 taskId);
void Task_SetWin0BldRegsNoSaveFileCheck(u8 taskId);
void Task_WaitFadeAndPrintMainMenuText(u8 taskId);
void Task_PrintMainMenuText(u8 taskId);
void Task_WaitDma3AndFadeIn(u8 taskId);
void Task_UpdateVisualSelection(u8 taskId);
void Task_HandleMenuInput(u8 taskId);
void Task_ExecuteMainMenuSelection(u8 taskId);
void Task_MysteryGiftError(u8 taskId);
void Task_ReturnToTileScreen(u8 taskId);

// TRUE when the cursor moved.
bool8 HandleMenuInput(u8 taskId);
// Window 0's vertical bounds for the menu type and row.
void MoveWindowByMenuTypeAndCursorPos(u8 menuType, u8 cursorPos);
