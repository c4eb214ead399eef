// Word and bit helpers, affine wrappers, the invisible sprite and sprite
// tiles from a tilemap.
#include "system/util.h"

#include "system/bios.h"
#include "vnt/dma.h"

PC_ASSET_DATA(u32, gBitTable, 32);
PC_ASSET_DATA(SpriteDimensionRow, sSpriteDimensions, 3);

// A template of addresses rather than data, so it is built here: no tiles, no
// palette, and the sprite manager's do-nothing callback.
const SpriteTemplate gInvisibleSpriteTemplate = {
    0,
    0xFFFF,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    SpriteCallbackDummy,
};

#define TILE_BYTES 32
#define TILEMAP_WIDTH 32
#define TILEMAP_TILE 0x03FF
#define TILEMAP_HFLIP 0x0400
#define TILEMAP_VFLIP 0x0800

void StoreWordInTwoHalfwords(u16 *h, u32 w)
{
    h[0] = (u16)w;
    h[1] = (u16)(w >> 16);
}

void LoadWordFromTwoHalfwords(const u16 *h, u32 *w)
{
    *w = h[0] | ((u32)h[1] << 16);
}

u8 CountTrailingZeroBits(u32 value)
{
    for (u8 i = 0; i < 32; i++)
        if (value & (1u << i))
            return i;
    return 0;
}

void SetBgAffineStruct(BgAffineSrcData *src, s32 texX, s32 texY, s16 scrX, s16 scrY, s16 sx, s16 sy, u16 alpha)
{
    src->texX = texX;
    src->texY = texY;
    src->scrX = scrX;
    src->scrY = scrY;
    src->sx = sx;
    src->sy = sy;
    src->alpha = alpha;
}

void DoBgAffineSet(BgAffineDstData *dest, s32 texX, s32 texY, s16 scrX, s16 scrY, s16 sx, s16 sy, u16 alpha)
{
    BgAffineSrcData src;
    SetBgAffineStruct(&src, texX, texY, scrX, scrY, sx, sy, alpha);
    BgAffineSet(&src, dest, 1);
}

u8 CreateInvisibleSpriteWithCallback(SpriteCallback callback)
{
    u8 id = CreateSprite(&gInvisibleSpriteTemplate, 248, 168, 14);
    gSprites[id].invisible = TRUE;
    gSprites[id].callback = callback;
    return id;
}

// The eight 4-byte rows of a tile, from the last row up.
static void CopyRowsReversed(const u8 *tile, u8 *output)
{
    for (int row = 0; row < 8; row++)
        DmaCopy32(3, tile + (7 - row) * 4, output + row * 4, 4);
}

void CopySpriteTiles(u8 shape, u8 size, const u8 *tiles, const u16 *tilemap, u8 *output)
{
    // Static, so its address can go through the DMA mirror.
    static u8 sFlipped[TILE_BYTES];
    u8 width = sSpriteDimensions[shape][size][0];
    u8 height = sSpriteDimensions[shape][size][1];
    if (width == 0 || height == 0)
        return;
    for (u8 y = 0; y < height; y++)
    {
        const u16 *row = tilemap + y * TILEMAP_WIDTH;
        for (u8 x = 0; x < width; x++)
        {
            u16 entry = row[x];
            const u8 *tile = tiles + (entry & TILEMAP_TILE) * TILE_BYTES;
            if (!(entry & (TILEMAP_HFLIP | TILEMAP_VFLIP)))
            {
                DmaCopy32(3, tile, output, TILE_BYTES);
            }
            else if (!(entry & TILEMAP_HFLIP))
            {
                CopyRowsReversed(tile, output);
            }
            else
            {
                // Mirror each row: reverse its bytes and swap their pixels.
                for (int i = 0; i < TILE_BYTES; i += 4)
                    for (int j = 0; j < 4; j++)
                    {
                        u8 b = tile[i + j];
                        sFlipped[i + 3 - j] = (u8)((b << 4) | (b >> 4));
                    }
                if (entry & TILEMAP_VFLIP)
                    CopyRowsReversed(sFlipped, output);
                else
                    DmaCopy32(3, sFlipped, output, TILE_BYTES);
            }
            output += TILE_BYTES;
        }
    }
}
