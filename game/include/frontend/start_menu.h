// The field start menu: its entry sets, drawing, input and the actions that
// leave for other screens or start the save dialog.
#pragma once
#include "frontend/main_menu.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Entry ids, also indexes of the action and description tables.
enum StartMenuOption
{
    STARTMENU_CRITTERDEX = 0,
    STARTMENU_CRITTER,
    STARTMENU_BAG,
    STARTMENU_PLAYER,
    STARTMENU_SAVE,
    STARTMENU_OPTION,
    STARTMENU_EXIT,
    STARTMENU_RETIRE,
    STARTMENU_PLAYER2,
    MAX_STARTMENU_ITEMS
};

#define FLAG_SYS_CRITTER_GET 0x828
#define START_MENU_TASK_PRIORITY 80
#define SAFARI_ZONE_STEP_LIMIT 600
#define GAME_STAT_CHECKED_CRITTERDEX 41

#define START_MENU_TEXT_CAPACITY 64    // chosen: a label with its controls
#define START_MENU_DESC_CAPACITY 128   // chosen: a two-line description

// --- Game data ---
PC_ASSET_EXTERN(u8, gText_MenuCritterdex, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuCritter, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuBag, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuPlayer, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuSave, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuOption, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuExit, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuRetire, START_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Critterdex, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Critter, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Bag, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Player, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Save, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Option, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Exit, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gStartMenuDesc_Retire, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MenuSafariStats, START_MENU_DESC_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sSafariZoneStatsWindowTemplate, 1);

// Opens the menu from the field: freezes the objects (outside the link
// room), stops the player, draws the menu one step a frame and then runs
// Task_StartMenuHandleInput; field controls stay locked while it is open.
void ShowStartMenu(void);
// The drawing task: one drawing step per frame, then its follow-up function.
void task50_startmenu(u8 taskId);
void OpenStartMenuWithFollowupFunc(TaskFunc followupFunc);
// The open menu: runs the menu's current callback each frame and ends when
// it reports the menu finished.
void Task_StartMenuHandleInput(u8 taskId);
// On the way back from a screen opened from the menu: redraws the menu one
// step a frame through the field's second callback, then fades in.
void SetUpReturnToStartMenu(void);
void DrawStartMenuInOneGo(void);
// Resets the drawing state; runs one drawing step and answers TRUE at the
// last one.
void ResetStartMenuDrawState(void);
bool8 DoDrawStartMenu(void);
// Closes the menu as B does (sound, window, objects, controls).
void CloseStartMenu(void);
void DestroySafariZoneStatsWindow(void);
// Stores the entry at the cursor's index of the list and moves the cursor on.
void AppendToList(u8 *list, u8 *cursor, u8 newEntry);
void SetHasCritterdexAndCritter(void);

// The menu's current callback; TRUE when the menu is finished.
typedef bool8 (*StartMenuCallback)(void);
void SetStartMenuCallback(StartMenuCallback callback);
// Back to the open menu's input handling.
bool8 StartCB_HandleInput(void);

// The current entry set, for tests and the save dialog.
u8 GetStartMenuItemCount(void);
const u8 *GetStartMenuOrder(void);
u8 GetStartMenuCursorPos(void);
void SetStartMenuCursorPos(u8 pos);
