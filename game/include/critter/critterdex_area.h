// The creature index's area page: the region map and the islands reached
// with the creature's area markers, its number, name, icon and types, and
// the size comparison of its silhouette beside the player's.
#pragma once
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define QUENBY_ISLAND_COUNT 7
#define AREA_PAGE_TEXT_CAPACITY 0x50   // chosen: each text of the page is shorter
// Chosen: the region map's window pixels compressed as literals (up to
// 30 x 20 tiles), and as much again for the seven island pictures.
#define AREA_MAP_TILES_CAPACITY (4 + 19200 + 2400)
#define AREA_ISLAND_TILES_CAPACITY AREA_MAP_TILES_CAPACITY
#define WIDE_ELLIPSE_BYTES (88 * 16 / 2)

// One island map: its window and the address of its compressed picture.
struct AreaMapIsland
{
    WindowTemplate window;
    PcAddr tiles;
};
static_assert(sizeof(AreaMapIsland) == 12);

PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_AreaMap_Varda, 1);
PC_ASSET_EXTERN(u8, sTilemap_AreaMap_Varda, AREA_MAP_TILES_CAPACITY);
PC_ASSET_EXTERN(AreaMapIsland, sAreaMapStructs_QuenbyIslands, QUENBY_ISLAND_COUNT);
PC_ASSET_EXTERN(u8, sAreaMapTiles_QuenbyIslands, AREA_ISLAND_TILES_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_AreaMap_SpeciesName, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_AreaMap_Size, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_AreaMap_Area, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_AreaMap_CritterIcon, 1);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_AreaMap_CritterTypes, 1);
PC_ASSET_EXTERN(u8, sBlitTiles_WideEllipse, WIDE_ELLIPSE_BYTES);
PC_ASSET_EXTERN(u16, sPalette_Silhouette, 16);
PC_ASSET_EXTERN(u8, gText_Size, AREA_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Area, AREA_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_AreaUnknown, AREA_PAGE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_CancelPreviousData, AREA_PAGE_TEXT_CAPACITY);

// Draws the area page of dexSpecies; TRUE.
u8 DexScreen_DrawCritterAreaPage(void);
// Destroys the markers, removes the page's windows that exist and frees
// the two picture sprites that exist; FALSE.
u8 DexScreen_DestroyAreaScreenResources(void);
