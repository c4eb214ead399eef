// The buy menu's helpers: its windows, frame and colours from the game data,
// the printing and message wrappers with the menu's fixed frames and fonts,
// the miniature of the shop floor with the characters standing on it.
#pragma once
#include "gfx/bg.h"
#include "gfx/menu_helpers.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define BUY_MENU_WINDOWS_NORMAL 7
#define BUY_MENU_WINDOWS_TM 8
#define BUY_MENU_TEXT_COLORS 3
#define BUY_MENU_FRAME_GFX_CAPACITY 0x600       // chosen: the 1,152 frame tile bytes, compressed
#define BUY_MENU_FRAME_TILEMAP_CAPACITY 0x900   // chosen: a compressed 32 x 32 map
#define BUY_MENU_FRAME_PAL_CAPACITY 0x60        // chosen: two compressed palette rows
#define BUY_MENU_FRAME_TILES_SIZE 1152
#define BUY_MENU_FRAME_TILE 988
#define BUY_MENU_FRAME_PAL_SIZE 64
#define SHOP_TILEMAP_BUFFER_SIZE 0x800

// Windows of the buy menu.
#define BUY_WIN_MONEY 0
#define BUY_WIN_IN_BAG 1
#define BUY_WIN_MESSAGE 2
#define BUY_WIN_QUANTITY 3
#define BUY_WIN_LIST 4
#define BUY_WIN_DESCRIPTION 5
#define BUY_WIN_TM_INFO 6

// The frames of background 0: the user frame, the message box and the
// standard frame.
#define BUY_USER_FRAME_TILE 1
#define BUY_USER_FRAME_PALETTE 13
#define BUY_MESSAGE_FRAME_TILE 19
#define BUY_MESSAGE_FRAME_PALETTE 14
#define BUY_STD_FRAME_TILE 10
#define BUY_STD_FRAME_PALETTE 15

// Game data: the window and background templates (each list is ended here
// whatever the data holds), the colours and the frame.
PC_ASSET_EXTERN(WindowTemplate, sShopBuyMenuWindowTemplatesNormal, BUY_MENU_WINDOWS_NORMAL + 1);
PC_ASSET_EXTERN(WindowTemplate, sShopBuyMenuWindowTemplatesTM, BUY_MENU_WINDOWS_TM + 1);
PC_ASSET_EXTERN(WindowTemplate, sShopBuyMenuYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(BgTemplate, sShopBuyMenuBgTemplates, 4);
PC_ASSET_EXTERN(u8, sShopBuyMenuTextColors, BUY_MENU_TEXT_COLORS * 3);
PC_ASSET_EXTERN(u8, gBuyMenuFrame_Gfx, BUY_MENU_FRAME_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBuyMenuFrame_Tilemap, BUY_MENU_FRAME_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gBuyMenuFrame_TmHmTilemap, BUY_MENU_FRAME_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gBuyMenuFrame_Pal, BUY_MENU_FRAME_PAL_CAPACITY);

// Tilemap buffers of the open buy menu (null otherwise): 1 the frame's map,
// 2 background 1, 3 background 3, 4 background 2.
extern u16 *gShopTilemapBuffer1;
extern u16 *gShopTilemapBuffer2;
extern u16 *gShopTilemapBuffer3;
extern u16 *gShopTilemapBuffer4;

// The characters of the shop floor: object id (16 none), column, row and
// animation (facing south 0, north 1, west 2, east 3).
#define VIEWPORT_OBJECT_SLOTS 16
#define OBJECT_EVENT_ID 0
#define X_COORD 1
#define Y_COORD 2
#define ANIM_NUM 3
#define VIEWPORT_NO_OBJECT 16
extern s16 sViewportObjectEvents[VIEWPORT_OBJECT_SLOTS][4];

// The buy menu's windows (the TM set for a TM mart), text printers off, the
// three frames, and windows 0, 4 and 5 (and 6) on the tilemap.
void BuyMenuInitWindows(bool8 isSellingTM);
// The frame's tiles into background 1 at tile 988, its map into buffer 1,
// its palette as palettes 11 and 6.
void BuyMenuDecompressBgGraphics(bool8 isSellingTM);
// The floor around the tile in front of the player on backgrounds 1-3.
void BuyMenuDrawMapGraphics(void);
// Every non-zero entry of buffer 1 into buffer 2 with palette 11 and the
// frame's first tile.
void BuyMenuCopyMenuBgToBg1TilemapBuffer(void);
// The characters standing in the view, as still sprites.
void BuyMenuCollectObjectEventData(void);
void BuyMenuDrawObjectEvents(void);

// Printing with colour entry colorIdx of sShopBuyMenuTextColors (0-2).
void BuyMenuPrint(u8 windowId, u8 font, const u8 *text, u8 x, u8 y, u8 letterSpacing, u8 lineSpacing, s8 speed,
                  u8 colorIdx);
void BuyMenuDisplayMessage(u8 taskId, const u8 *text, TaskFunc callback);
void BuyMenuConfirmPurchase(u8 taskId, const YesNoFuncTable *yesNo);
void BuyMenuQuantityBoxNormalBorder(u8 windowId, bool8 copyToVram);
void BuyMenuQuantityBoxThinBorder(u8 windowId, bool8 copyToVram);
void BuyMenuDrawMoneyBox(void);
