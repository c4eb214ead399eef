// The creature index's ordered lists (numerical, alphabetical, type, weight
// and height orders) and its habitat categories, whose pages show up to four
// creatures each, with the page turn between them.
#pragma once
#include "gfx/list_menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define DEX_CATEGORY_PAGE_TOTAL 143   // the pages of all nine categories
#define DEX_ORDER_TABLE_LONG 411      // the alphabetical and type orders
#define DEX_ORDER_TABLE_SHORT 386     // the weight and height orders
#define DEX_PAGE_TURN_FRAMES 10
#define DEX_PAGE_TURN_COLUMNS 30
#define DEX_PAGE_TURN_BLANK 30   // a column value that leaves the column blank

// One page of a category: the address of its species list and how many
// there are (1-4).
struct CritterdexCategoryPage
{
    PcAddr species;   // u16[count]
    u8 count;
};
static_assert(sizeof(CritterdexCategoryPage) == 8);

struct CritterdexCategory
{
    PcAddr page;   // CritterdexCategoryPage[count]
    u8 count;
};
static_assert(sizeof(CritterdexCategory) == 8);

// Where a page slot's picture and its number and name sit, in tiles.
struct CategoryPageIconCoords
{
    u8 picX;
    u8 picY;
    u8 infoX;
    u8 infoY;
};
static_assert(sizeof(CategoryPageIconCoords) == 4);

typedef CategoryPageIconCoords CategoryPageLayout[4];   // one entry per slot
typedef u8 PageTurnColumns[DEX_PAGE_TURN_COLUMNS];

// --- Game data ---

PC_ASSET_EXTERN(CritterdexCategory, gDexCategories, 9);
PC_ASSET_EXTERN(CritterdexCategoryPage, gDexCategoryPages, DEX_CATEGORY_PAGE_TOTAL);
// The species lists the pages name; chosen: four for every page.
PC_ASSET_EXTERN(u16, gDexCategorySpecies, DEX_CATEGORY_PAGE_TOTAL * 4);
PC_ASSET_EXTERN(PcAddr, sDexCategoryNamePtrs, 9);
PC_ASSET_EXTERN(u16, gCritterdexOrder_Alphabetical, DEX_ORDER_TABLE_LONG);
PC_ASSET_EXTERN(u16, gCritterdexOrder_Type, DEX_ORDER_TABLE_LONG);
PC_ASSET_EXTERN(u16, gCritterdexOrder_Weight, DEX_ORDER_TABLE_SHORT);
PC_ASSET_EXTERN(u16, gCritterdexOrder_Height, DEX_ORDER_TABLE_SHORT);
// Pages of 1, 2, 3 and 4 creatures.
PC_ASSET_EXTERN(CategoryPageLayout, sCategoryPageIconCoords, 4);
PC_ASSET_EXTERN(u16, sCategoryPageIconWindowBg, 64);   // 8 x 8 tilemap entries
#define DEX_INFO_BG_TILES_BYTES (8 * 5 * 32)
PC_ASSET_EXTERN(u8, sCategoryCritterInfoBgTiles, DEX_INFO_BG_TILES_BYTES);
PC_ASSET_EXTERN(u8, sDexScreen_CaughtIcon, 32);   // 8 x 8, 4 bits a pixel
PC_ASSET_EXTERN(u16, sDexScreen_CategoryCursorPals, 10);
PC_ASSET_EXTERN(CursorStruct, sCursorStruct_CategoryPage, 1);
PC_ASSET_EXTERN(PageTurnColumns, sDexScreenPageTurnColumns, DEX_PAGE_TURN_FRAMES);
// The ordered list window, and its tilemap as rectangles (the last ends).
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_OrderedListMenu, 1);
PC_ASSET_EXTERN(ListMenuWindowRect, sListMenuRects_OrderedList, 5);

#define DEX_LIST_TEXT_CAPACITY 0x50   // chosen: each text of the lists is shorter
PC_ASSET_EXTERN(u8, gText_5Dashes, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterListNoColor, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SearchNoColor, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PickOKExit, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Page, DEX_LIST_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PickFlipPageCheckCancel, DEX_LIST_TEXT_CAPACITY);

// --- Ordered lists ---

void Task_DexScreen_NumericalOrder(u8 taskId);
void Task_DexScreen_CharacteristicOrder(u8 taskId);
u16 DexScreen_CountCrittersInOrderedList(u8 orderIdx);
void DexScreen_InitGfxForNumericalOrderList(void);
void DexScreen_CreateCharacteristicListMenu(void);
void DexScreen_InitListMenuForOrderedList(const ListMenuTemplate *template_, u8 order);
void DexScreen_DestroyDexOrderListMenu(u8 order);
u8 DexScreen_CreateDexOrderScrollArrows(void);
void ItemPrintFunc_OrderedListMenu(u8 windowId, u32 itemId, u8 y);

// --- Habitat pages ---

void Task_DexScreen_CategorySubmenu(u8 taskId);
bool8 DexScreen_IsPageUnlocked(u8 categoryNum, u8 pageNum);
bool8 DexScreen_IsCategoryUnlocked(u8 categoryNum);
void DexScreen_CreateCategoryPageSpeciesList(u8 categoryNum, u8 pageNum);
bool8 DexScreen_GetPageLimitsForCategory(u8 category);
bool8 DexScreen_LookUpCategoryBySpecies(u16 species);
u8 DexScreen_PageNumberToRenderablePages(u16 page);
u8 DexScreen_InputHandler_GetShoulderInput(void);
bool8 DexScreen_CreateCategoryListGfx(bool8 justRegistered);
bool8 DexScreen_DrawCritterPicInCategoryPage(u16 species, u8 slot, u8 numSlots);
void DexScreen_DestroyCategoryPageCritterIconAndInfoWindows(void);
void DexScreen_CreateCategoryPageSelectionCursor(u8 cursorPos);
void DexScreen_UpdateCategoryPageCursorObject(u8 taskId, u8 cursorPos, u8 numCrittersInPage);
u8 DexScreen_CreateCategoryMenuScrollArrows(void);
bool8 DexScreen_FlipCategoryPageInDirection(u8 direction);
bool8 DexScreen_TurnCategoryPage_BgEffect(u8 page);
void DexScreen_PrintCategoryPageNumbers(u8 windowId, u16 currentPage, u16 totalPages, u16 x, u16 y);
void DexPage_TileBuffer_CopyCol(const u16 *srcBuf, u8 srcCol, u16 *dstBuf, u8 dstCol);
void DexPage_TileBuffer_FillCol(u16 tileNo, u16 *tileBuf, u8 x);
// The slot's coordinates for a page of numSlots creatures (1-4); a count or
// slot out of range gives slot 0 of a one-creature page.
const CategoryPageIconCoords *DexScreen_CategoryPageCoords(u8 numSlots, u8 slot);
