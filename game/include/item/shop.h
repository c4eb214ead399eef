// The shops a script opens: the shop menu (buy, sell, quit), the buy menu
// with its price list, quantity dialogue and purchase, the sell path through
// the bag, and the records of what the player bought and sold.
#pragma once
#include "item/bag.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "gfx/list_menu.h"
#include "gfx/window.h"
#include "script/quest_log_events.h"
#include "vnt/types.h"

#define MART_TYPE_REGULAR 0
#define MART_TYPE_TMHM 1
#define MART_TYPE_DECOR 2
#define MART_TYPE_DECOR2 3

#define SHOP_EVENT_BOUGHT 1
#define SHOP_EVENT_SOLD 2
#define SHOP_QUEST_LOG_EVENT_BASE 36   // + SHOP_EVENT_BOUGHT or SHOP_EVENT_SOLD
#define SHOP_ITEM_NAME_SIZE 13
#define SHOP_MAX_BUY_QUANTITY 99
#define SHOP_NO_ARROWS 31
#define SHOP_TEXT_CAPACITY 0x100   // chosen: the shop's longest text with room

struct ShopData
{
    void (*callback)(void);
    const u8 *itemList;   // item ids (u16, unaligned) inside the place the script named, itemCount of them
    u32 itemPrice;
    u16 selectedRow;
    u16 scrollOffset;
    u16 itemCount;
    u16 itemsShowed;
    u16 maxQuantity;
    u16 martType : 4;
    u16 fontId : 5;
    u16 itemSlot : 2;
    u16 unk16_11 : 5;
    u16 unk18;
};

extern ShopData sShopData;
extern u8 sShopMenuWindowId;
extern ListMenuItem *sShopMenuListMenu;
extern u8 (*sShopMenuItemStrings)[SHOP_ITEM_NAME_SIZE];

PC_ASSET_EXTERN(WindowTemplate, sShopMenuWindowTemplate, 1);
PC_ASSET_EXTERN(u8, gText_ShopBuy, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ShopSell, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ShopQuit, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AnythingElseICanHelp, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_QuitShopping, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SevenHyphens, SHOP_TEXT_CAPACITY);
// gText_NumberClear01: the bag's (item/bag.h).
PC_ASSET_EXTERN(u8, gText_YouDontHaveMoney, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Var1CertainlyHowMany, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_InBagVar1, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Var1AndYouWantedVar2, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NoMoreRoomForThis, SHOP_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HereYouGoThankYou, SHOP_TEXT_CAPACITY);

// Each opens its shop over the ware list at `items` (item ids ended by 0,
// read only inside the place that holds them; an address naming no place is
// an empty list) and enables the waiting script when the player quits. The
// regular mart also clears the transaction records for this map.
void CreateCrittermartMenu(PcAddr items);
void CreateDecorationShop1Menu(PcAddr items);
void CreateDecorationShop2Menu(PcAddr items);
// Shows the buy/sell/quit menu; a regular mart selling a TM becomes a TM
// mart. The menu's task id.
u8 CreateShopMenu(u8 martType);
u8 GetMartFontId(void);
// Ware i of the open shop (0 past the list).
u16 ShopWareAt(u16 i);

void CB2_InitBuyMenu(void);
void CB2_BuyMenu(void);
void VBlankCB_BuyMenu(void);
void CB2_GoToSellMenu(void);
void MapPostLoadHook_ReturnToShopMenu(void);
void Task_ShopMenu(u8 taskId);
void Task_BuyMenu(u8 taskId);

// The list's callbacks.
void BuyMenuPrintItemDescriptionAndShowItemIcon(s32 item, bool8 onInit, ListMenu *list);
void BuyMenuPrintPriceInList(u8 windowId, u32 itemId, u8 y);

// The purchase and the sale record of the current visit: a regular shop
// clears them on opening (the decoration shops keep them).
extern QuestLogEvent_Shop sHistory[2];
// Adds quantity items of itemId bought (SHOP_EVENT_BOUGHT) or sold
// (SHOP_EVENT_SOLD, at half the price) to the record of that kind, taking
// the first empty record when there is none yet; quantities stop at 999 and
// money at 999,999. Other ids record nothing.
void RecordItemTransaction(u16 itemId, u16 quantity, u8 logEventId);
