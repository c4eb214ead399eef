// Storage screen input by cursor area, and the selection menu that A opens
// on a creature or on the box title (also used by the box options and the
// wallpaper menus).
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define STORAGE_MENU_TEXT_CAPACITY 32   // chosen: bytes of each menu text in the game data

// Ids of the menu texts.
#define MENU_TEXT_CANCEL 0
#define MENU_TEXT_STORE 1
#define MENU_TEXT_WITHDRAW 2
#define MENU_TEXT_MOVE 3
#define MENU_TEXT_SHIFT 4
#define MENU_TEXT_PLACE 5
#define MENU_TEXT_SUMMARY 6
#define MENU_TEXT_RELEASE 7
#define MENU_TEXT_MARK 8
#define MENU_TEXT_JUMP 9
#define MENU_TEXT_WALLPAPER 10
#define MENU_TEXT_NAME 11
#define MENU_TEXT_TAKE 12
#define MENU_TEXT_GIVE 13
#define MENU_TEXT_GIVE2 14
#define MENU_TEXT_SWITCH 15
#define MENU_TEXT_BAG 16
#define MENU_TEXT_INFO 17
#define MENU_TEXT_SCENERY_1 18
#define MENU_TEXT_SCENERY_2 19
#define MENU_TEXT_SCENERY_3 20
#define MENU_TEXT_ETCETERA 21
#define MENU_TEXT_FOREST 22
#define MENU_TEXT_CITY 23
#define MENU_TEXT_DESERT 24
#define MENU_TEXT_SAVANNA 25
#define MENU_TEXT_CRAG 26
#define MENU_TEXT_VOLCANO 27
#define MENU_TEXT_SNOW 28
#define MENU_TEXT_CAVE 29
#define MENU_TEXT_BEACH 30
#define MENU_TEXT_SEAFLOOR 31
#define MENU_TEXT_RIVER 32
#define MENU_TEXT_SKY 33
#define MENU_TEXT_POLKADOT 34
#define MENU_TEXT_CRITTERCENTER 35
#define MENU_TEXT_MACHINE 36
#define MENU_TEXT_SIMPLE 37
#define MENU_TEXT_COUNT 38

// HandleMenuInput's answers besides a text id.
#define MENU_B_PRESSED -1
#define MENU_NOTHING_CHOSEN -2

#define STORAGE_MENU_BASE_TILE 92

// Game data: the menu texts.
PC_ASSET_EXTERN(u8, gPCText_Cancel, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Store, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Withdraw, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Move, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Shift, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Place, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Summary, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Release, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Mark, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Jump, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Wallpaper, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Name, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Take, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Give, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Switch, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Bag, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Info, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Scenery1, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Scenery2, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Scenery3, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Etcetera, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Forest, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_City, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Desert, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Savanna, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Crag, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Volcano, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Snow, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Cave, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Beach, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Seafloor, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_River, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Sky, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_PolkaDot, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Crittercenter, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Machine, STORAGE_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gPCText_Simple, STORAGE_MENU_TEXT_CAPACITY);

// --- Input ---
// The input result of this frame, from the handler of the cursor's area.
u8 HandleInput(void);

// --- Selection menu ---
void InitMenu(void);
// Appends the entry unless seven are there; an id past the table is ignored.
void SetMenuText(u8 textId);
void AddMenu(void);
// FALSE always: the callers wait on it for one step.
bool8 IsMenuLoading(void);
// The chosen text id, MENU_B_PRESSED or MENU_NOTHING_CHOSEN.
s16 HandleMenuInput(void);
void RemoveMenu(void);
// The entries for the creature or item under the hand; FALSE when no menu
// applies.
bool8 SetSelectionMenuTexts(void);
void AddBoxMenu(void);

