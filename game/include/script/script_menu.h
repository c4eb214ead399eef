// Script menus: the multiple-choice lists and grids, the yes/no box, the PC
// menu, the creature and fossil picture boxes and the ferry destination
// menu. Each opens a window on layer 0 and a task that writes the answer to
// gSpecialVar_Result and enables the waiting script.
#pragma once
#include "pc_asset.h"
#include "gfx/menu.h"
#include "script/script.h"
#include "vnt/types.h"

#define MULTICHOICE_LIST_COUNT 68
#define MULTICHOICE_TEXT_CAPACITY 32
#define MULTICHOICE_DESCRIPTION_CAPACITY 96
#define SCRIPT_MENU_TEXT_CAPACITY 32
#define SCRIPT_MENU_RESULT_OPEN 0xFF
#define SCRIPT_MENU_RESULT_CANCEL 127
#define SCRIPT_MENU_TASK_PRIORITY 80
// The list id of menus with no help description.
#define MULTICHOICE_NO_LIST 255
#define WAVEHORSE_DEST_COUNT 8
#define WAVEHORSE_DEST_OTHER 254
#define FOSSIL_PIC_TAG 7000
#define FOSSIL_PIC_SIZE (64 * 64 / 2)
#define FOSSIL_PIC_PALETTE_SLOT 13
#define SPECIES_FOSSIL_HELIX 141
#define SPECIES_FOSSIL_DOME 142
#define EVENT_SCRIPT_RELEASE_END_SIZE 16

struct MultichoiceListStruct
{
    const MenuAction *list;
    u8 count;
};

// A list by id; null past the table.
const MultichoiceListStruct *GetMultichoiceList(u8 listId);

// Game texts of the menus (per-text objects of the stated capacities).
PC_ASSET_EXTERN(u8, sDescription_CableClub_Trade, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, sDescription_CableClub_Battle, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, sDescription_CableClub_Cancel, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, sDescription_WirelessCenter_Trade, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, sDescription_WirelessCenter_Battle, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, sDescription_WirelessCenter_Crush, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, sDescription_WirelessCenter_Cancel, MULTICHOICE_DESCRIPTION_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TobinSPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SomeoneSPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ProfElderSPc, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HallOfFame_2, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LogOff, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Other, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Exit, SCRIPT_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, Text_AccessWhichPC, MULTICHOICE_DESCRIPTION_CAPACITY);
// The ferry destinations: 0 the port city, 1-7 the islands.
extern const u8 *const sWavehorseDestStrings[WAVEHORSE_DEST_COUNT];
// The fossil creatures' pictures and palettes (141 first).
PC_ASSET_EXTERN(u8, sFossilPic_Helix, FOSSIL_PIC_SIZE);
PC_ASSET_EXTERN(u8, sFossilPic_Dome, FOSSIL_PIC_SIZE);
PC_ASSET_EXTERN(u16, sFossilPal_Helix, 16);
PC_ASSET_EXTERN(u16, sFossilPal_Dome, 16);
// The script the quest log runs in place of a menu it does not show.
PC_ASSET_EXTERN(u8, EventScript_ReleaseEnd, EVENT_SCRIPT_RELEASE_END_SIZE);

// Frames the list task ignores input (12 for lists 39, 47 and 50).
extern u8 sDelay;

bool8 ScriptMenu_Multichoice(u8 left, u8 top, u8 list, u8 ignoreB);
bool8 ScriptMenu_MultichoiceWithDefault(u8 left, u8 top, u8 list, u8 ignoreB, u8 defaultChoice);
void DrawVerticalMultichoiceMenu(u8 left, u8 top, u8 list, u8 ignoreB, u8 initialCursor);
bool8 ScriptMenu_YesNo(void);
bool8 ScriptMenu_MultichoiceGrid(u8 left, u8 top, u8 list, u8 ignoreB, u8 columns);
// TRUE once a menu has answered.
bool8 IsScriptActive(void);
u8 GetMenuWidthFromList(const MenuAction *items, u8 count);
u8 GetStringTilesWide(const u8 *text);
u8 GetMCWindowHeight(u8 count);
void CreateMCMenuInputHandlerTask(u8 ignoreB, u8 count, u8 windowId, u8 list);
void MultiChoicePrintHelpDescription(u8 list);

bool8 CreatePCMenu(void);
void ScriptMenu_DisplayPCStartupPrompt(void);

bool8 ScriptMenu_ShowCritterPic(u16 species, u8 x, u8 y);
// The wait until the picture and its window are gone, or null when none shows.
ScrNativeFunc ScriptMenu_HideCritterPic(void);
void PicboxCancel(void);
bool8 OpenMuseumFossilPic(void);
bool8 CloseMuseumFossilPic(void);
void QL_DestroyAbortedDisplay(void);

void DrawWavehorseDestinationMenu(void);
u8 GetSelectedWavehorseDestination(void);

u8 CreateWindowFromRect(u8 left, u8 top, u8 width, u8 height);
void DestroyScriptMenuWindow(u8 windowId);
