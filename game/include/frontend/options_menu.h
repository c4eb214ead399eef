// The options menu: the six game options kept in the second save block, and
// two pages of host settings (display, audio) edited in place and written to
// the host's settings file.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define MENUITEM_TEXTSPEED 0
#define MENUITEM_BATTLESCENE 1
#define MENUITEM_BATTLESTYLE 2
#define MENUITEM_SOUND 3
#define MENUITEM_BUTTONMODE 4
#define MENUITEM_FRAMETYPE 5
#define MENUITEM_CANCEL 6
#define MENUITEM_COUNT 7

// Results of the page input.
#define OPTION_INPUT_NONE 0
#define OPTION_INPUT_CLOSE 1
#define OPTION_INPUT_FRAME_CHANGED 2
#define OPTION_INPUT_CURSOR_MOVED 3
#define OPTION_INPUT_VALUE_CHANGED 4
#define OPTION_INPUT_REDRAW_PAGE 5

#define OPTION_PAGE_GAME 0
#define OPTION_PAGE_DISPLAY 1
#define OPTION_PAGE_AUDIO 2
#define OPTION_PAGE_COUNT 3

#define PC_PAGE_ROWS 16     // rows a PC page can hold
#define PC_VISIBLE_ROWS 7   // rows shown at once

#define PCROW_VALUE 0
#define PCROW_BACK 1
#define PCROW_NEXT 2

#define OPTION_MENU_HELP_CONTEXT 13
#define OPTION_MENU_FRAME_TILE 426   // the chosen frame style's tiles on layer 1
#define OPTION_MENU_FRAME_PAL 2
#define OPTION_MENU_STD_FRAME_TILE 435
#define OPTION_MENU_STD_FRAME_PAL 3

#define OPTION_MENU_TEXT_CAPACITY 32   // chosen: a label or a value name
#define OPTION_MENU_HINT_CAPACITY 64   // chosen: the bottom hint

struct OptionMenu
{
    u16 option[MENUITEM_COUNT];
    u16 cursorPos;
    u8 loadState;
    u8 state;
    u8 loadPaletteState;
    u8 page;
    u8 scroll;
};

// One row of a PC page; a null name ends the page.
struct PcOptionRow
{
    const u8 *name;
    u8 kind;
    int *value;
    int min, max;
    const u8 *const *labels;   // indexed by value - min, or null
    const u8 *prefix;
    const u8 *suffix;
};

extern OptionMenu *sOptionMenuPtr;
extern const PcOptionRow sPcPages[OPTION_PAGE_COUNT][PC_PAGE_ROWS];

// --- Game data ---
PC_ASSET_EXTERN(BgTemplate, sOptionMenuBgTemplates, 3);
// Window 0 header, 1 rows, 2 hint, and the closing dummy template.
PC_ASSET_EXTERN(WindowTemplate, sOptionMenuWinTemplates, 4);
PC_ASSET_EXTERN(u16, sOptionMenuPalette, 16);
PC_ASSET_EXTERN(u8, sOptionMenuTextColor, 3);
PC_ASSET_EXTERN(u8, sOptionMenuPickSwitchCancelTextColor, 3);
PC_ASSET_EXTERN(u16, sOptionMenuItemCounts, MENUITEM_COUNT);
PC_ASSET_EXTERN(u8, gText_TextSpeed, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleScene, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleStyle, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Sound, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ButtonMode, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Frame, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TextSpeedSlow, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TextSpeedMid, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TextSpeedFast, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleSceneOn, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleSceneOff, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleStyleShift, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_BattleStyleSet, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SoundMono, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SoundStereo, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ButtonTypeHelp, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ButtonTypeLR, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ButtonTypeLEqualsA, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_FrameType, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Option, OPTION_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PickSwitchCancel, OPTION_MENU_HINT_CAPACITY);

// --- The PC page texts (this system's own, in the game's character code) ---
extern const u8 *const sText_PcSettings;
extern const u8 *const sText_PcDisplay;
extern const u8 *const sText_PcAudio;
extern const u8 *const sText_PcHint;
extern const u8 *const sText_More;
extern const u8 *const sText_ScrollUp;
extern const u8 *const sText_ScrollDown;
extern const u8 *const sText_X;
extern const u8 *const sText_Percent;
extern const u8 *const sText_Empty;

// --- Entry and callbacks ---

// Main callback the start menu installs; leaves through the saved callback
// of the main loop (the field with the menu open when none is saved).
void CB2_OptionsMenuFromStartMenu(void);
void CB2_OptionMenu(void);
void CB2_InitOptionMenu(void);
void VBlankCB_OptionMenu(void);
void Task_OptionMenu(u8 taskId);
void OptionMenu_InitCallbacks(void);
void OptionMenu_SetVBlankCallback(void);
void SetOptionMenuTask(void);
void OptionMenu_ResetSpriteData(void);

// --- Pages ---

// The input of the page shown: one of OPTION_INPUT_*.
u8 OptionMenu_ProcessInput(void);
u8 PcOptionMenu_ProcessInput(void);
// The named rows of a PC page (at most 16); 0 for the game page.
u8 PcPageRowCount(u8 page);
// Steps a value row's setting by +1 or -1 within its bounds.
void PcRowStep(const PcOptionRow *row, int delta);
// The page after a PC page (after the last comes the game page), cursor
// and scroll at the top.
void PcSwitchPage(u8 page);
// Keeps the cursor within the 7 rows shown; TRUE when the scroll changed.
bool8 PcScrollToCursor(void);
// The value text of a PC row into dest.
u8 *PcRowValueString(u8 *dest, const PcOptionRow *row);
// The number of values of a game row as used (the pack's count, or the
// row's value texts when the count is 0 or above them).
u16 OptionMenuItemCount(u8 row);
