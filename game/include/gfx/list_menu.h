// List menus: a window showing a scrolling run of text rows, one of them
// selected, driven once per frame by the screen; the state lives in the data
// words of a task that does nothing by itself, whose id is the handle. Also
// the self-contained list of the mystery-gift screens, a one-shot colour
// override for the next printed row, and the menu info icons and creature
// icons that row print callbacks draw into list windows.
//
// List menus answer the chosen row's index, LIST_CANCEL for B and
// LIST_NOTHING_CHOSEN while nothing was chosen.
#pragma once
#include <cstddef>

#include "pc_addr.h"
#include "pc_asset.h"
#include "gfx/window.h"
#include "vnt/types.h"

#define LIST_NOTHING_CHOSEN -1
#define LIST_CANCEL -2
#define LIST_HEADER -3

#define LIST_NO_MULTIPLE_SCROLL 0
#define LIST_MULTIPLE_SCROLL_DPAD 1
#define LIST_MULTIPLE_SCROLL_L_R 2

#define LIST_CURSOR_ARROW 0
#define LIST_CURSOR_NONE 1
#define LIST_CURSOR_OUTLINE 2     // cursor object of kind 0
#define LIST_CURSOR_RED_ARROW 3   // cursor object of kind 1

enum ListMenuFields
{
    LISTFIELD_MOVECURSORFUNC = 0,
    LISTFIELD_MOVECURSORFUNC2,
    LISTFIELD_TOTALITEMS,
    LISTFIELD_MAXSHOWED,
    LISTFIELD_WINDOWID,
    LISTFIELD_HEADERX,
    LISTFIELD_ITEMX,
    LISTFIELD_CURSORX,
    LISTFIELD_UPTEXTY,
    LISTFIELD_CURSORPAL,
    LISTFIELD_FILLVALUE,
    LISTFIELD_CURSORSHADOWPAL,
    LISTFIELD_LETTERSPACING,
    LISTFIELD_ITEMVERTICALPADDING,
    LISTFIELD_SCROLLMULTIPLE,
    LISTFIELD_FONTID,
    LISTFIELD_CURSORKIND,
};

// One row: its text and the value answered when it is chosen.
struct ListMenuItem
{
    PcAddr label;   // game text
    s32 index;      // LIST_HEADER marks a header row
};
static_assert(sizeof(ListMenuItem) == 8);

struct ListMenu;

// The callbacks a template names; each is called only when its address names
// a registered game function (PC_GAME_FUNC).
typedef void (*ListMenuMoveCursorFunc)(s32 itemIndex, bool8 onInit, ListMenu *list);
typedef void (*ListMenuItemPrintFunc)(u8 windowId, u32 itemIndex, u8 y);

// A list's template in the byte layout the game data holds.
struct ListMenuTemplate
{
    PcAddr items;            // ListMenuItem[totalItems]
    PcAddr moveCursorFunc;   // ListMenuMoveCursorFunc, 0 when none
    PcAddr itemPrintFunc;    // ListMenuItemPrintFunc, 0 when none
    u16 totalItems;
    u16 maxShowed;
    u8 windowId;
    u8 header_X;
    u8 item_X;
    u8 cursor_X;
    u8 upText_Y : 4;
    u8 cursorPal : 4;   // text foreground
    u8 fillValue : 4;   // window background
    u8 cursorShadowPal : 4;
    u8 lettersSpacing : 3;
    u8 itemVerticalPadding : 3;
    u8 scrollMultiple : 2;
    u8 fontId : 6;
    u8 cursorKind : 2;
};
static_assert(sizeof(ListMenuTemplate) == 24);
static_assert(offsetof(ListMenuTemplate, totalItems) == 12);
static_assert(offsetof(ListMenuTemplate, windowId) == 16);

// A live list, kept in its task's data words.
struct ListMenu
{
    ListMenuTemplate template_;
    u16 cursorPos;    // the first visible item
    u16 itemsAbove;   // the selected row within the window
    u8 unk_1C;
    u8 unk_1D;
    u8 taskId;   // the cursor object's task, TASK_NONE when none
    u8 unk_1F;
};
static_assert(sizeof(ListMenu) == 32);

struct ListMenuOverride
{
    u8 cursorPal : 4;
    u8 fillValue : 4;
    u8 cursorShadowPal : 4;
    u8 : 0;
    u8 lettersSpacing : 6;
    u8 : 0;
    u8 field_2_2 : 6;
    u8 : 0;
    u8 fontId : 7;
    u8 enabled : 1;
};

struct ListMenuWindowRect
{
    u8 x;
    u8 y;
    u8 width;
    u8 height;
    u8 palNum;   // 0xFF ends a list
};

struct MysteryGiftLinkMenuStruct
{
    s32 currItemId;
    u8 state;
    u8 windowId;
    u8 listTaskId;
};

struct MoveMenuInfoIcon
{
    u8 width;   // pixels
    u8 height;
    u16 offset;   // first tile in the icon sheet
};
static_assert(sizeof(MoveMenuInfoIcon) == 4);

#define MENU_INFO_ICON_COUNT 24
#define MENU_INFO_SHEET_SIZE 128   // pixels each way
PC_ASSET_EXTERN(MoveMenuInfoIcon, sMenuInfoIcons, MENU_INFO_ICON_COUNT);
PC_ASSET_EXTERN(u8, gMenuInfoElements_Gfx, MENU_INFO_SHEET_SIZE *MENU_INFO_SHEET_SIZE / 2);
PC_ASSET_EXTERN(u16, gMenuInfoElements1_Pal, 16);
PC_ASSET_EXTERN(u16, gMenuInfoElements2_Pal, 16);

extern ListMenuOverride gListMenuOverride;
extern ListMenuTemplate gMultiuseListMenuTemplate;
extern MysteryGiftLinkMenuStruct sMysteryGiftLinkMenu;

// TASK_NONE, having written nothing, when the task list is full. The window
// must exist.
u8 ListMenuInit(const ListMenuTemplate *listMenuTemplate, u16 cursorPos, u16 itemsAbove);
u8 ListMenuInitInRect(const ListMenuTemplate *listMenuTemplate, const ListMenuWindowRect *rect, u16 cursorPos,
                      u16 itemsAbove);
s32 ListMenu_ProcessInput(u8 listTaskId);
void DestroyListMenuTask(u8 listTaskId, u16 *cursorPos, u16 *itemsAbove);
void RedrawListMenu(u8 listTaskId);
void ChangeListMenuPals(u8 listTaskId, u8 cursorPal, u8 fillValue, u8 cursorShadowPal);
void ChangeListMenuCoords(u8 listTaskId, u8 x, u8 y);
s32 ListMenuTestInput(ListMenuTemplate *template_, u32 cursorPos, u32 itemsAbove, u16 keys, u16 *newCursorPos,
                      u16 *newItemsAbove);
void ListMenuGetCurrentItemArrayId(u8 listTaskId, u16 *arrayId);
void ListMenuGetScrollAndRow(u8 listTaskId, u16 *cursorPos, u16 *itemsAbove);
u16 ListMenuGetYCoordForPrintingArrowCursor(u8 listTaskId);
s32 ListMenuGetTemplateField(u8 taskId, u8 field);
void ListMenuSetTemplateField(u8 taskId, u8 field, s32 value);
void ListMenuOverrideSetColors(u8 cursorPal, u8 fillValue, u8 cursorShadowPal);
void ListMenuDefaultCursorMoveFunc(s32 itemIndex, bool8 onInit, ListMenu *list);
u32 DoMysteryGiftListMenu(const WindowTemplate *windowTemplate, const ListMenuTemplate *listMenuTemplate,
                          u8 frameStyle, u16 tileNum, u16 palOffset);
void ListMenuLoadStdPalAt(u8 palOffset, u8 palId);
// Icon ids of MENU_INFO_ICON_COUNT or more draw nothing.
void BlitMenuInfoIcon(u8 windowId, u8 iconId, u16 x, u16 y);
void ListMenu_LoadCritterIconPalette(u8 palOffset, u16 speciesId);
void ListMenu_DrawCritterIconGraphics(u8 windowId, u16 speciesId, u32 personality, u16 x, u16 y);
void ListMenuDummyTask(u8 taskId);
