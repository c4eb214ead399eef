// Item icons: the icon graphics of an item and a sprite showing one.
#include "item/item_icon.h"

#include <cstring>

#include "gfx/sprite.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/heap.h"

PC_ASSET_DATA(ItemIconEntry, gItemIconTable, ITEM_ICON_COUNT);
PC_ASSET_ADDRS(gItemIconTable, 0, sizeof(ItemIconEntry));
PC_ASSET_ADDRS(gItemIconTable, 4, sizeof(ItemIconEntry));

static const OamData sOamData_ItemIcon = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 2, 0, 2, 0, 0};

const void *GetItemIconGfxPtr(u16 itemId, u8 which)
{
    if (itemId >= ITEM_ICON_COUNT)
        itemId = 0;
    const ItemIconEntry &entry = gItemIconTable[itemId];
    return PcPtrAt(which == 0 ? entry.tiles : entry.palette);
}

// The 3 x 3 tiles of the icon into the top left of a 4 x 4 tile sheet.
static void CopyItemIconPicTo4x4Buffer(const u8 *src, u8 *dest)
{
    for (int row = 0; row < 3; row++)
        memcpy(dest + row * 4 * 32, src + row * 3 * 32, 3 * 32);
}

// Sprites keep their template, whose tags free their sheet and palette: one
// template per pair of tags in use.
static SpriteTemplate sItemIconTemplates[16];
static SpriteTemplateStore sItemIconTemplateStore = {sItemIconTemplates, 16, 0};

static const SpriteTemplate *ItemIconTemplate(u16 tilesTag, u16 paletteTag)
{
    return KeepSpriteTemplate(&sItemIconTemplateStore,
                              {tilesTag, paletteTag, &sOamData_ItemIcon, gDummySpriteAnimTable,
                               SpriteFrameImageTable(), gDummySpriteAffineAnimTable, SpriteCallbackDummy});
}

u8 AddItemIconObject(u16 tilesTag, u16 paletteTag, u16 itemId)
{
    const void *tiles = GetItemIconGfxPtr(itemId, 0);
    const void *palette = GetItemIconGfxPtr(itemId, 1);
    if (tiles == nullptr || palette == nullptr)
        return MAX_SPRITES;
    u8 *icon = static_cast<u8 *>(AllocZeroed(ITEM_ICON_TILES_SIZE));
    u8 *sheetTiles = static_cast<u8 *>(AllocZeroed(ITEM_ICON_SHEET_SIZE));
    if (icon == nullptr || sheetTiles == nullptr)
    {
        Free(icon);
        Free(sheetTiles);
        return MAX_SPRITES;
    }
    LZ77UnCompWram(tiles, icon);
    CopyItemIconPicTo4x4Buffer(icon, sheetTiles);
    SpriteSheet sheet = {sheetTiles, ITEM_ICON_SHEET_SIZE, tilesTag};
    LoadSpriteSheet(&sheet);
    CompressedSpritePalette spritePalette = {static_cast<const u32 *>(palette), paletteTag};
    LoadCompressedSpritePalette(&spritePalette);
    Free(icon);
    Free(sheetTiles);

    return CreateSprite(ItemIconTemplate(tilesTag, paletteTag), 0, 0, 0);
}
