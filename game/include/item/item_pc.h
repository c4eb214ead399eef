// The item PC screen: the items stored in the PC, withdrawn into the bag,
// given to a party creature or reordered; it switches on and off with the
// PC screen effect.
#pragma once
#include "item/bag.h"
#include "gfx/bg.h"
#include "gfx/list_menu.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

#define ITEM_PC_WINDOWS 6
#define ITEM_PC_SUBWINDOWS 3
#define ITEM_PC_TEXT_COLORS 4
#define ITEM_PC_LIST_ROWS 6
#define ITEM_PC_LIST_ITEMS 31   // 30 slots and the cancel row
#define ITEM_PC_TEXT_CAPACITY 0x100
#define ITEM_PC_GFX_CAPACITY 0x2000       // chosen: compressed background tiles
#define ITEM_PC_TILEMAP_CAPACITY 0x900    // chosen: a compressed 32 x 32 map
#define ITEM_PC_PALETTE_CAPACITY 0x80     // chosen: three compressed palette rows

// Opening kinds of ItemPc_Init.
#define ITEM_PC_OPEN_FRESH 0
#define ITEM_PC_REOPEN 1

// Kept while the program runs.
struct ItemPcStaticResources
{
    MainCallback savedCallback;
    u16 scroll;
    u16 row;
    u8 initialized;
};

// One opening's record, on the game heap.
struct ItemPcResources
{
    MainCallback savedCallback;
    u8 moveModeOrigPos;
    u8 itemMenuIconSlot;
    u8 maxShowed;
    u8 nItems;
    u8 scrollIndicatorArrowPairId;
    u16 withdrawQuantitySubmenuCursorPos;
    s16 data[3];
};

extern ItemPcStaticResources sListMenuState;
extern ItemPcResources *sStateDataPtr;
extern u8 sSubmenuWindowIds[ITEM_PC_SUBWINDOWS];

PC_ASSET_EXTERN(WindowTemplate, sItemPcWindowTemplates, ITEM_PC_WINDOWS + 1);
PC_ASSET_EXTERN(WindowTemplate, sItemPcSubwindowTemplates, ITEM_PC_SUBWINDOWS);
PC_ASSET_EXTERN(u8, sItemPcTextColors, ITEM_PC_TEXT_COLORS * 3);
PC_ASSET_EXTERN(u8, gItemPcTiles, ITEM_PC_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gItemPcTilemap, ITEM_PC_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gItemPcBgPals, ITEM_PC_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Withdraw, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WithdrawItem, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ReturnToPC, ITEM_PC_TEXT_CAPACITY);
// gText_Var1IsSelected and gText_ThereIsNoCritter: the bag's (item/bag.h).
PC_ASSET_EXTERN(u8, gText_WithdrawHowMany, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_WithdrewQuantItem, ITEM_PC_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoMoreRoomInBag, ITEM_PC_TEXT_CAPACITY);

// Kind 0 opens at the top with the given return, kind 1 reopens where it was
// left; any other kind (and no heap) goes straight to the given callback.
void ItemPc_Init(u8 kind, MainCallback callback);
// 0 makes the next opening switch the screen on with the PC effect.
void ItemPc_SetInitializedFlag(bool8 flag);

void ItemPc_RunSetup(void);
void ItemPc_MainCB(void);
void ItemPc_VBlankCB(void);
void ItemPc_CB2_SwitchToPartyMenu(void);
void ItemPc_CB2_ReturnFromPartyMenu(void);
void Task_ItemPcMain(u8 taskId);

// The list's callbacks.
void ItemPc_MoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list);
void ItemPc_ItemPrintFunc(u8 windowId, u32 itemId, u8 y);
