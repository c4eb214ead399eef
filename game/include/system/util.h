// Small utilities shared by the game: word and bit helpers, affine set-up
// wrappers, an invisible per-frame sprite and sprite tiles from a tilemap.
#pragma once
#include "pc_asset.h"
#include "gfx/sprite.h"
#include "vnt/affine.h"
#include "vnt/types.h"

// Entry n is 1 << n.
PC_ASSET_EXTERN(u32, gBitTable, 32);
// Width and height in tiles by sprite shape (3) and size (4).
typedef u8 SpriteDimensionRow[4][2];
PC_ASSET_EXTERN(SpriteDimensionRow, sSpriteDimensions, 3);

extern const SpriteTemplate gInvisibleSpriteTemplate;

void StoreWordInTwoHalfwords(u16 *h, u32 w);
void LoadWordFromTwoHalfwords(const u16 *h, u32 *w);
u8 CountTrailingZeroBits(u32 value);

void SetBgAffineStruct(BgAffineSrcData *src, s32 texX, s32 texY, s16 scrX, s16 scrY, s16 sx, s16 sy, u16 alpha);
void DoBgAffineSet(BgAffineDstData *dest, s32 texX, s32 texY, s16 scrX, s16 scrY, s16 sx, s16 sy, u16 alpha);

// A sprite that is never drawn but whose callback runs every frame.
u8 CreateInvisibleSpriteWithCallback(SpriteCallback callback);

// Assembles a sprite's 4-bit tiles from a 32-entry-wide tilemap with flips.
// The buffers must lie in the game image (the copies go through DMA).
void CopySpriteTiles(u8 shape, u8 size, const u8 *tiles, const u16 *tilemap, u8 *output);
