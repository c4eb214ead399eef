// The bag screen: the item, key-item and ball pockets opened from the field,
// battle, the party menu, the shop, the item PC and the box storage; its
// cursor state that outlives the screen, the pocket list, switching pockets,
// moving an item and the input loop.
#pragma once
#include "gfx/list_menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/task.h"
#include "item/item.h"
#include "overworld/field_input.h"
#include "pc_asset.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// Who opened the bag; it picks the input task and what choosing an item does.
#define ITEMMENULOCATION_FIELD 0
#define ITEMMENULOCATION_PARTY 1
#define ITEMMENULOCATION_SHOP 2
#define ITEMMENULOCATION_ITEMPC 3
#define ITEMMENULOCATION_CRITTER_STORAGE 4
#define ITEMMENULOCATION_BATTLE 5
#define ITEMMENULOCATION_OLD_MAN 6
#define ITEMMENULOCATION_TTVSCR_STATUS 7
#define ITEMMENULOCATION_TTVSCR_CATCHING 8
#define ITEMMENULOCATION_TTVSCR_REGISTER 9
#define ITEMMENULOCATION_TTVSCR_TMS 10
#define ITEMMENULOCATION_LAST 11   // reopens where the bag was left

#define BAG_POCKETS_SHOWN 3     // items, key items, balls
#define BAG_POCKET_KEEP 3       // GoToBagMenu: the pocket shown last time
#define BAG_LIST_ROWS_MAX 6
#define BAG_LIST_ITEMS 43       // the largest pocket and its closing row
#define BAG_LIST_LABEL_SIZE 19
#define BAG_ITEM_NONE_INDEX 0xFF
#define ITEM_MENU_TEXT_CAPACITY 0x100

#define BAG_BG_GFX_CAPACITY 0x2000
#define BAG_BG_TILEMAP_CAPACITY 0x900   // a compressed 32 x 32 map
#define BAG_BG_PALETTE_CAPACITY 0x80    // three compressed palette rows
#define ITEM_LIST_TILEMAP_WIDTH 18
#define ITEM_LIST_TILEMAP_HEIGHT 12
#define SELECT_BUTTON_GFX_SIZE (24 * 16 / 2)

// Kept until the program ends (not saved).
struct BagStruct
{
    MainCallback bagCallback;
    u8 location;
    bool8 bagOpen;
    u16 pocket;
    u16 itemsAbove[BAG_POCKETS_SHOWN];   // the selected row in the window
    u16 cursorPos[BAG_POCKETS_SHOWN];    // the scroll offset
};

// One opening's record, on the game heap.
struct BagMenuAlloc
{
    MainCallback exitCB;
    u8 itemOriginalLocation;
    u8 pocketSwitchMode : 4;
    u8 itemMenuIcon : 2;
    u8 inhibitItemDescriptionPrint : 2;
    u16 contextMenuSelectedItem;
    u8 pocketScrollArrowsTask;
    u8 pocketSwitchArrowsTask;
    u8 nItems[BAG_POCKETS_SHOWN];
    u8 maxShowed[BAG_POCKETS_SHOWN];
    u8 data[4];
};

// pocketSwitchMode
#define BAG_SWITCH_NORMAL 0
#define BAG_SWITCH_NONE 1        // and no switch arrows
#define BAG_SWITCH_ARROWS_ONLY 2 // arrows but no switching by the player

extern BagStruct gBagMenuState;
extern BagMenuAlloc *sBagMenuDisplay;
extern u16 *sBagBgTilemapBuffer;

PC_ASSET_EXTERN(u8, gBagBg_Gfx, BAG_BG_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBagBg_Tilemap, BAG_BG_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gBagBg_ItemPC_Tilemap, BAG_BG_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gBagBgPalette, BAG_BG_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gBagBgPalette_FemaleOverride, BAG_BG_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u16, sItemListTilemap, ITEM_LIST_TILEMAP_WIDTH *ITEM_LIST_TILEMAP_HEIGHT);
PC_ASSET_EXTERN(u8, sBlit_SelectButton, SELECT_BUTTON_GFX_SIZE);
PC_ASSET_EXTERN(ScrollArrowsTemplate, sPocketSwitchArrowPairTemplate, 1);
PC_ASSET_EXTERN(u8, gText_CloseBag, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Items2, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_KeyItems2, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterBalls2, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TimesStrVar1, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_WhereShouldTheStrVar1BePlaced, ITEM_MENU_TEXT_CAPACITY);

// Opens the bag at location (ITEMMENULOCATION_LAST keeps the stored one) on
// pocket 0-2 (BAG_POCKET_KEEP: the last one); it returns to bagCallback (null
// keeps the stored one) with the chosen item in gSpecialVar_ItemId, 0 when
// none was chosen. Without heap it returns at once.
void GoToBagMenu(u8 location, u8 pocket, MainCallback bagCallback);
void CB2_BagMenuFromStartMenu(void);
void CB2_BagMenuFromBattle(void);
// The battle screen is rebuilt: the next bag opens with its curtain.
void CB2_SetUpReshowBattleScreenAfterMenu(void);
void CB2_OpenBagMenu(void);
void CB2_BagMenuRun(void);
void VBlankCB_BagMenuRun(void);
bool8 BagIsTutorial(void);

// Where the bag goes when it closes, instead of bagCallback (null: back).
void ItemMenu_SetExitCallback(MainCallback cb);
// Fades out and leaves through the exit callback, freeing the screen.
void ItemMenu_StartFadeToExitCallback(u8 taskId);
// Starts the closing curtain; the next bag opens with its curtain.
void Bag_BeginCloseWin0Animation(void);

void Pocket_CalculateNItemsAndMaxShowed(u8 pocketId);
void All_CalculateNItemsAndMaxShowed(void);
void PocketCalculateInitialCursorPosAndItemsAbove(u8 pocketId);
void CalculateInitialCursorPosAndItemsAbove(void);
void UpdatePocketScrollPositions(void);
u8 GetSelectedItemIndex(u8 pocket);
// Moves slot from so that it lands before the slot that was at to_.
void MoveItemSlotInList(ItemSlot *itemSlots_, u32 from, u32 to_);

void Bag_BuildListMenuTemplate(u8 pocket);
// The row label: the colour prefix and the name, cut to the row's 19 bytes.
void BagListMenuGetItemNameColored(u8 *dest, u16 itemId);
void BagListMenuMoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list);
void BagListMenuItemPrintFunc(u8 windowId, u32 itemId, u8 y);
void PrintItemDescriptionOnMessageWindow(s32 itemIndex);
void PrintBagPocketName(void);
void bag_menu_print_cursor_(u8 taskId, u8 colorIdx);
void bag_menu_print_cursor(u8 y, u8 colorIdx);
void CreatePocketScrollArrowPair(void);
void CreatePocketSwitchArrowPair(void);
void BagDestroyPocketScrollArrowPair(void);
void BagDestroyPocketSwitchArrowPair(void);

void Task_BagMenu_HandleInput(u8 taskId);
// The input while an item is being moved (location 0, Select).
void Task_MoveItemInPocket_HandleInput(u8 taskId);
// The chosen item's next step by location: the context menu of the field
// and battle bags, giving (party menu, box storage), selling, depositing.
void Task_ItemContextMenuByLocation(u8 taskId);

// --- Item actions ---
// Context lists of action ids (game data); ids past the action table act
// as the dummy entry.
PC_ASSET_EXTERN(u8, sContextMenuItems_Field, BAG_POCKETS_SHOWN * 4);
PC_ASSET_EXTERN(u8, sContextMenuItems_CheckGiveTossCancel, 4);
PC_ASSET_EXTERN(u8, sContextMenuItems_GiveIfNotKeyItemPocket, BAG_POCKETS_SHOWN * 2);
PC_ASSET_EXTERN(u8, sContextMenuItems_Open, 2);
PC_ASSET_EXTERN(u8, sContextMenuItems_BattleUse, 2);
PC_ASSET_EXTERN(u8, sContextMenuItems_Cancel, 1);
// What Select does with nothing usable registered (an event script).
PC_ASSET_EXTERN(u8, EventScript_BagItemCanBeRegistered, EVENT_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Register, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Check, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Open, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Walk, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gOtherText_Deselect, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CantWriteMailHere, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoRoomToStoreItems, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DepositedStrVar2StrVar1s, ITEM_MENU_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DepositHowManyStrVars1, ITEM_MENU_TEXT_CAPACITY);

// The action ids of the context menu last opened and their count.
const u8 *ContextMenuItemsInUse(u8 *count);
// Background 1's message area (below the list) in palette a0 + 1.
void Bag_FillMessageBoxWithPalette(u32 a0);
// Row 12 - row (row 1-12) of the list frame's tilemap to background 1's row
// 13 - row; other rows draw nothing.
void DrawItemListRow(u8 row);
// A message in the bag's message window, then followUpFunc.
void DisplayItemMessageInBag(u8 taskId, u8 fontId, const u8 *string, TaskFunc followUpFunc);
// Closes the message, rebuilds the list and goes back to the list input.
void Task_ReturnToBagFromContextMenu(u8 taskId);
void Task_WaitAButtonAndCloseContextMenu(u8 taskId);
void Task_PrintThereIsNoCritter(u8 taskId);
void Task_PrintItemCantBeHeld(u8 taskId);
void Task_UnusedReturnToBag(u8 taskId);

// Uses the item registered to Select from the field; FALSE in the union
// room, else TRUE: the item's field use starts, or the explanation script
// runs when nothing usable is registered (a registered item no longer in
// the bag is unregistered).
bool8 UseRegisteredKeyItemOnField(void);

// The player's bag while a lesson bag is shown: the three pockets as stored
// (quantities still combined with the key), the rows, the scroll offsets,
// the registered item and the pocket.
struct BagSlots
{
    ItemSlot bagPocket_Items[BAG_ITEMS_COUNT];
    ItemSlot bagPocket_KeyItems[BAG_KEYITEMS_COUNT];
    ItemSlot bagPocket_CritterBalls[BAG_CRITTERBALLS_COUNT];
    u16 itemsAbove[BAG_POCKETS_SHOWN];
    u16 cursorPos[BAG_POCKETS_SHOWN];
    u16 registeredItem;
    u16 pocket;
};

// Sets the player's bag aside (on the heap) and empties it with its rows,
// scroll offsets, registered item and pocket; FALSE, with nothing changed,
// when the heap has no room.
bool8 BackUpPlayerBag(void);
// Puts the set-aside bag back and frees it; nothing without a backup.
void RestorePlayerBag(void);
// The backup while a lesson runs, else null.
const BagSlots *PlayerBagBackup(void);

// The old man's catching lesson in battle (location 6).
void InitOldManBag(void);
// The tutorial television's lessons: 7 and 8 run inside the tutorial battle,
// 9 and 10 return to the television.
void InitCritterdudeBag(u8 location);

// The input tasks of the lesson locations 6-10: each plays its lesson.
void Task_Bag_OldManTutorial(u8 taskId);
void Task_Bag_VuduzeTvStatus(u8 taskId);
void Task_Bag_VuduzeTvCatching(u8 taskId);
void Task_Bag_VuduzeTvRegister(u8 taskId);
void Task_Bag_VuduzeTvTMs(u8 taskId);
// Fades the lesson bag out, then leaves to exitCB (or the bag callback).
void Task_Critterdude_FadeFromBag(u8 taskId);
// B during a television lesson: restores the bag, sets the television to
// resume and fades out to it; TRUE when it did.
bool8 Task_BButtonInterruptVuduzeTv(u8 taskId);
