// The berry pouch screen: the berry pocket as a numbered list with the
// berry's icon and description, the wobbling pouch, and the use, toss, give
// and sell actions of its modes.
#pragma once
#include "gfx/list_menu.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "system/main.h"
#include "vnt/types.h"

// Opening modes.
#define BERRYPOUCH_FROMFIELD 0
#define BERRYPOUCH_FROMPARTYGIVE 1
#define BERRYPOUCH_FROMMARTSELL 2
#define BERRYPOUCH_FROMCRITTERSTORAGEPC 3
#define BERRYPOUCH_FROMBATTLE 4
#define BERRYPOUCH_FROMVEZEVEZIDA 5   // the berry-crush minigame's choice: no close row
#define BERRYPOUCH_NA 6               // back from the party menu: keeps the stored mode
#define BERRYPOUCH_REOPENING BERRYPOUCH_NA

#define BERRY_POUCH_TEXT_CAPACITY 0x100
#define BERRY_POUCH_LIST_LABEL_SIZE 27
#define BERRY_POUCH_LIST_ITEMS 44   // 43 berries and the close row
#define BERRY_POUCH_MAX_ROWS 7
#define BERRY_POUCH_VARIABLE_WINDOWS 14
#define BERRY_POUCH_GFX_CAPACITY 0x2000      // chosen: the pouch's compressed tiles
#define BERRY_POUCH_TILEMAP_CAPACITY 0x900   // a compressed 32 x 32 map
#define BERRY_POUCH_PALETTE_CAPACITY 0x100   // chosen: three compressed palette rows
#define BERRY_POUCH_SPRITE_SHEET_SIZE 0x800
#define BERRY_POUCH_SPRITE_GFX_CAPACITY 0xA00   // the 2,048-byte sheet, compressed
#define BERRY_POUCH_SPRITE_PALETTE_CAPACITY 0x40
#define BERRY_POUCH_ANIM_CMDS 8
#define BERRY_POUCH_OPTIONS 4
#define TAG_BERRY_POUCH 100

// Kept while the game runs.
struct BerryPouchStruct_203F370
{
    MainCallback savedCallback;
    u8 type;
    u8 allowSelect;
    u16 listMenuSelectedRow;
    u16 listMenuScrollOffset;
};

// One opening's record, on the game heap.
struct BerryPouchStruct_203F36C
{
    MainCallback exitCallback;
    u16 indicatorOffset;
    u8 indicatorTaskId;
    u8 listMenuNumItems;
    u8 listMenuMaxShowed;
    u8 itemMenuIconId;
    u8 bg1TilemapBuffer[0x800];
    s16 data[4];
};

extern BerryPouchStruct_203F370 sStaticCnt;
// The open pouch's record, null while the pouch is closed.
BerryPouchStruct_203F36C *BerryPouch_Resources(void);

// Game data of the screen.
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Main, 3);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplates_Variable, BERRY_POUCH_VARIABLE_WINDOWS);
PC_ASSET_EXTERN(u8, sBerryPouchTextColors, 3 * 3);
PC_ASSET_EXTERN(u8, sOptions_UseGiveTossExit, BERRY_POUCH_OPTIONS);
PC_ASSET_EXTERN(u8, sOptions_GiveExit, BERRY_POUCH_OPTIONS);
PC_ASSET_EXTERN(u8, sOptions_Exit, BERRY_POUCH_OPTIONS);
PC_ASSET_EXTERN(u8, sOptions_UseToss_Exit, BERRY_POUCH_OPTIONS);
PC_ASSET_EXTERN(u8, gBerryPouchBgGfx, BERRY_POUCH_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBerryPouchBg1Tilemap, BERRY_POUCH_TILEMAP_CAPACITY);
PC_ASSET_EXTERN(u8, gBerryPouchBgPals, BERRY_POUCH_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gBerryPouchBgPal0FemaleOverride, BERRY_POUCH_SPRITE_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gBerryPouchSpriteTiles, BERRY_POUCH_SPRITE_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBerryPouchSpritePalette, BERRY_POUCH_SPRITE_PALETTE_CAPACITY);
PC_ASSET_EXTERN(AnimCmd, sSpriteAnim_BerryPouch, BERRY_POUCH_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sSpriteAffineAnim_Static, BERRY_POUCH_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sSpriteAffineAnim_Wobble, BERRY_POUCH_ANIM_CMDS);
PC_ASSET_EXTERN(u8, gText_BerryPouch, BERRY_POUCH_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TheBerryPouchWillBePutAway, BERRY_POUCH_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sText_Space, BERRY_POUCH_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TheStrVar1CantBeHeldHere, BERRY_POUCH_TEXT_CAPACITY);

// Opens the pouch. Mode 6 keeps the stored mode, a null callback the stored
// callback, an allow value of 0xFF the stored permission. Without heap for
// its record it returns to the callback at once; without heap for its list
// it fades out and returns. The chosen berry is left in gSpecialVar_ItemId
// (0 when none).
void InitBerryPouch(u8 type, MainCallback savedCallback, u8 allowSelect);
// Where the open pouch goes when it closes, instead of its saved callback.
void BerryPouch_SetExitCallback(MainCallback cb);
// Fades out and closes the pouch through the exit callback.
void BerryPouch_StartFadeToExitCallback(u8 taskId);
// The list position back to the top (new game).
void BerryPouch_CursorResetToTop(void);
// Item use's message in the pouch's message box; followUpFunc runs once it
// has been printed.
void DisplayItemMessageInBerryPouch(u8 taskId, u8 fontId, const u8 *str, TaskFunc followUpFunc);
// Closes the message box and rebuilds the list, back to the pouch's input.
void Task_BerryPouch_DestroyDialogueWindowAndRefreshListMenu(u8 taskId);

void CB2_InitBerryPouch(void);
void CB2_BerryPouchIdle(void);
void VBlankCB_BerryPouchIdle(void);
void BerryPouchMoveCursorFunc(s32 itemIndex, bool8 onInit, ListMenu *list);
void BerryPouchItemPrintFunc(u8 windowId, u32 itemId, u8 y);
