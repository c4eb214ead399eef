// Item icons: the icon graphics of an item and a sprite showing one.
#pragma once
#include "pc_asset.h"
#include "pc_addr.h"
#include "vnt/types.h"

#define ITEM_ICON_COUNT 376          // items 0-375; 0 is the unknown-item icon
#define ITEM_ICON_TILES_SIZE 0x120   // 24 x 24 pixels, 4 bits a pixel
#define ITEM_ICON_SHEET_SIZE 0x200   // the 32 x 32 sheet the sprite shows

// An item's compressed icon tiles and palette.
struct ItemIconEntry
{
    PcAddr tiles;
    PcAddr palette;
};
PC_ASSET_EXTERN(ItemIconEntry, gItemIconTable, ITEM_ICON_COUNT);

// The item's compressed icon tiles (which 0) or palette (which 1); ids
// above 375 give entry 0; null when the entry names no place.
const void *GetItemIconGfxPtr(u16 itemId, u8 which);
// A sprite of the item's icon in a 32 x 32 sheet under the tags; MAX_SPRITES
// when there is no icon, no heap for it or no free sprite.
u8 AddItemIconObject(u16 tilesTag, u16 paletteTag, u16 itemId);
