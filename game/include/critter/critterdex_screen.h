// The creature index screen: its working record, resources, opening and
// closing, the top menu, and the printing helpers that the lists, the
// habitat pages, the creature page and the area page share.
#pragma once
#include "gfx/bg.h"
#include "gfx/list_menu.h"
#include "gfx/menu_indicators.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define DEX_LIST_ITEMS_COUNT 386   // rows of an ordered list
#define DEX_CATEGORY_COUNT 9
#define DEX_TOP_MENU_ICON_COUNT 15   // the top menu's values 0-14
#define DEX_PAGE_SPECIES_MAX 4
#define DEX_PAGE_WINDOWS 16
#define DEX_BG_BUFS_SIZE 0x1800   // three tilemaps saved during a page turn

// Orders of the ordered lists (dexOrderId).
#define DEX_ORDER_NUMERICAL_VARDA 0
#define DEX_ORDER_ATOZ 1
#define DEX_ORDER_TYPE 2
#define DEX_ORDER_LIGHTEST 3
#define DEX_ORDER_SMALLEST 4
#define DEX_ORDER_NUMERICAL_NATIONAL 5

// Top menu values beyond the habitats 0-8.
#define DEX_MODE_VARDA 9
#define DEX_MODE_ATOZ 10
#define DEX_MODE_TYPE 11
#define DEX_MODE_LIGHTEST 12
#define DEX_MODE_SMALLEST 13
#define DEX_MODE_NATIONAL 14

// Bits of an ordered list row's value.
#define DEX_ROW_SPECIES_MASK 0xFFFF
#define DEX_ROW_SEEN (1u << 16)
#define DEX_ROW_CAUGHT (1u << 17)

#define DEX_HELP_CONTEXT 4

// The screen's working record, on the game heap while the screen is open.
struct CritterdexScreenData
{
    u8 taskId;
    u8 state;
    u8 data[2];   // counters of the zoom and page-turn steps
    u8 areaMarkersTaskId;
    u32 unlockedCategories;   // bit i: category i has a page with a seen creature
    u32 modeSelectInput;
    u16 modeSelectItemsAbove;   // top menu: selected row
    u16 modeSelectCursorPos;    // top menu: scroll offset
    u8 modeSelectWindowId;
    u8 selectionIconWindowId;
    u8 dexCountsWindowId;
    u8 modeSelectListMenuId;
    u16 pageSpecies[DEX_PAGE_SPECIES_MAX];   // 0xFFFF: empty slot
    u8 categoryCritterWindowIds[DEX_PAGE_SPECIES_MAX];
    u8 categoryCritterInfoWindowIds[DEX_PAGE_SPECIES_MAX];
    u8 category;
    u8 firstPageInCategory;
    u8 lastPageInCategory;   // one past the last page with a seen creature
    u8 pageNum;
    u8 numCrittersOnPage;
    u8 categoryCursorPosInPage;
    u8 categoryPageSelectionCursorTimer;
    u8 parentOfCategoryMenu;   // 0 the top menu, 1 an ordered list
    u32 characteristicMenuInput;
    u16 vardaOrderMenuItemsAbove;
    u16 vardaOrderMenuCursorPos;
    u16 characteristicOrderMenuItemsAbove;
    u16 characteristicOrderMenuCursorPos;
    u16 nationalOrderMenuItemsAbove;
    u16 nationalOrderMenuCursorPos;
    u8 numericalOrderWindowId;
    u8 orderedListMenuTaskId;
    u8 dexOrderId;
    ListMenuItem *listItems;   // DEX_LIST_ITEMS_COUNT rows, on the game heap
    u16 orderedDexCount;
    u8 windowIds[DEX_PAGE_WINDOWS];   // creature and area page windows, 0xFF none
    u16 dexSpecies;
    u8 *bgBufsMem;   // DEX_BG_BUFS_SIZE bytes during a page turn
    u8 scrollArrowsTaskId;
    u8 categoryPageCursorTaskId;
    u16 modeSelectCursorPosBak;   // the offset the scroll arrows watch
    u8 unlockedQuenbyAreas;
    u16 numSeenVarda;
    u16 numOwnedVarda;
    u16 numSeenNational;
    u16 numOwnedNational;
};

extern CritterdexScreenData *sCritterdexScreenData;

// --- Game data ---

// A top menu picture: its tiles (raw, the selection window's size) and its
// 16 colours.
struct DexSelectionIconGfx
{
    PcAddr tiles;
    PcAddr pal;
};
static_assert(sizeof(DexSelectionIconGfx) == 8);

#define DEX_BG_TILES_WORDS 0x1400        // chosen: 16 KiB of tiles stored as literals
#define DEX_SELECTION_ICON_BYTES 0x800   // chosen: a picture of up to 64 tiles
#define DEX_TEXT_CAPACITY 0x50           // chosen: each text of the screen is shorter

PC_ASSET_EXTERN(BgTemplate, sCritterdexBgTemplates, 4);
PC_ASSET_EXTERN(u32, sNatDexTiles, DEX_BG_TILES_WORDS);
PC_ASSET_EXTERN(u32, sVardaDexTiles, DEX_BG_TILES_WORDS);
PC_ASSET_EXTERN(u16, sNationalDexPalette, 256);
PC_ASSET_EXTERN(u16, sVardaDexPalette, 256);
PC_ASSET_EXTERN(WindowTemplate, sCritterdexWindowTemplates, 3);   // title bar, hint bar, end
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_ModeSelect, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_SelectionIcon, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_DexCounts, 1);
PC_ASSET_EXTERN(ScrollArrowsTemplate, sScrollArrowsTemplate_VardaDex, 1);
PC_ASSET_EXTERN(ScrollArrowsTemplate, sScrollArrowsTemplate_NatDex, 1);
PC_ASSET_EXTERN(DexSelectionIconGfx, sTopMenuSelectionIconGfxPtrs, DEX_TOP_MENU_ICON_COUNT);
PC_ASSET_EXTERN(u8, sTopMenuSelectionIconTiles_Cancel, DEX_SELECTION_ICON_BYTES);
PC_ASSET_EXTERN(u16, sTopMenuSelectionIconPals_Cancel, 16);
// Tiles and colours the top menu pictures name.
PC_ASSET_EXTERN(u8, sTopMenuSelectionIconTiles, DEX_TOP_MENU_ICON_COUNT *DEX_SELECTION_ICON_BYTES);
PC_ASSET_EXTERN(u16, sTopMenuSelectionIconPals, DEX_TOP_MENU_ICON_COUNT * 16);

PC_ASSET_EXTERN(u8, gText_CritterList, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NumericalMode, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NumericalModeVarda, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NumericalModeNational, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterHabitats, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_GrasslandCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_ForestCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_WatersEdgeCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_SeaCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_CaveCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_MountainCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_RoughTerrainCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_UrbanCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_DexCategory_RareCrtr, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Search, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AToZMode, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_TypeMode, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LightestMode, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_SmallestMode, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterdexOther, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CloseCritterdex, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Seen, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Owned, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Varda, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_National, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterdexTableOfContents, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_PickOK, DEX_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CritterdexNo, DEX_TEXT_CAPACITY);

// --- Opening, frames and closing ---

void CB2_OpenCritterdexFromStartMenu(void);
void DexScreen_LoadResources(void);
void CB2_CritterdexScreen(void);
bool8 DoCloseCritterdex(void);
void CB2_CloseCritterdex(void);
void Task_CritterdexScreen(u8 taskId);
void DexScreen_InitGfxForTopMenu(void);
void MoveCursorFunc_DexModeSelect(s32 itemIndex, bool8 onInit, ListMenu *list);
void ItemPrintFunc_DexModeSelect(u8 windowId, u32 itemId, u8 y);

// --- Printing and shared helpers ---

void DexScreen_AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 colorIdx);
void DexScreen_PrintNum3LeadingZeroes(u8 windowId, u8 fontId, u16 num, u8 x, u8 y, u8 colorIdx);
void DexScreen_PrintNum3RightAlign(u8 windowId, u8 fontId, u16 num, u8 x, u8 y, u8 colorIdx);
void DexScreen_PrintCritterDexNo(u8 windowId, u8 fontId, u16 species, u8 x, u8 y);
void DexScreen_PrintControlInfo(const u8 *src);
void DexScreen_PrintStringWithAlignment(const u8 *str, s32 mode);
void DexScreen_RemoveWindow(u8 *windowId_p);
// Other whichDex values than 0 (regional) and 1 (national) count 0.
u16 DexScreen_GetDexCount(u8 caseId, bool8 whichDex);
u32 DexScreen_GetDefaultPersonality(u16 species);
void DexScreen_LoadCritterPicInWindow(u8 windowId, u16 species, u16 paletteOffset);
bool8 DexScreen_CanShowCritterInDex(u16 species);
