// The bag picture sprite, the swap line shown while an item is moved, and
// the item icon sprites the item screens share.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define ITEM_ICON_COUNT 376          // items 0-375; 375 is the return arrow
#define ITEM_ICON_RETURN 375         // shown on a list's closing row
#define ITEM_ICON_TILES_SIZE 0x120   // 24 x 24 pixels, 4 bits a pixel
#define ITEM_ICON_SHEET_SIZE 0x200   // the 32 x 32 sheet the sprite shows
#define ITEM_ICON_GFX_CAPACITY 0x150   // a compressed 24 x 24 picture
#define ITEM_ICON_PICS_CAPACITY 0x2000   // room for the items' own pictures and palettes

// Tags of the bag screen's sprites.
#define TAG_BAG_GFX 100
#define TAG_SWAP_LINE 101
#define TAG_BAG_ITEM_ICON_0 102   // and 103 for the second icon slot

// Slots of sItemMenuIconSpriteIds.
#define ITEMMENUSPRITE_BAG 0
#define ITEMMENUSPRITE_SWAP_LINE 1   // nine pieces, 1-9
#define ITEMMENUSPRITE_ITEM 10       // two icons, 10 and 11
#define ITEMMENUSPRITE_COUNT 12
#define SWAP_LINE_PIECES 9

#define BAG_SPRITE_GFX_CAPACITY 0x1C00   // three 64 x 64 pictures, compressed
#define SWAP_LINE_GFX_CAPACITY 0x200     // three 16 x 16 pieces, compressed
#define ITEM_MENU_ANIM_CMDS 8            // capacity of each animation sequence
#define ITEM_MENU_PALETTE_CAPACITY 0x40  // a compressed 16-colour palette

// An item's compressed icon picture and palette.
struct ItemIconEntry
{
    PcAddr tiles;
    PcAddr palette;
};
PC_ASSET_EXTERN(ItemIconEntry, sItemIconTable, ITEM_ICON_COUNT);
PC_ASSET_EXTERN(u8, gItemIcon_QuestionMark, ITEM_ICON_GFX_CAPACITY);
// The compressed pictures and palettes the table's entries name, one after
// another; the question mark serves items without one.
PC_ASSET_EXTERN(u8, gItemIconPics, ITEM_ICON_PICS_CAPACITY);

// One frame sequence per pocket, and the idle and shake affine sequences.
PC_ASSET_EXTERN(AnimCmd, sAnim_Bag_Items, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_Bag_KeyItems, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_Bag_CritterBalls, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnim_BagIdle, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnim_BagShake, ITEM_MENU_ANIM_CMDS);
// The swap line's start, middle and end pieces.
PC_ASSET_EXTERN(AnimCmd, sAnim_SwapLine_Start, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_SwapLine_Middle, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnim_SwapLine_End, ITEM_MENU_ANIM_CMDS);
PC_ASSET_EXTERN(u8, gBagMale_Gfx, BAG_SPRITE_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBagFemale_Gfx, BAG_SPRITE_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBag_Pal, ITEM_MENU_PALETTE_CAPACITY);
PC_ASSET_EXTERN(u8, gBagSwapSprite_Gfx, SWAP_LINE_GFX_CAPACITY);
PC_ASSET_EXTERN(u8, gBagSwapSprite_Pal, ITEM_MENU_PALETTE_CAPACITY);

#define BAG_SPRITE_SHEET_SIZE 0x1800   // three 64 x 64 frames
#define SWAP_LINE_SHEET_SIZE 0x180     // three 16 x 16 pieces

// The sheets and palettes of the bag and the swap line, under their tags.
CompressedSpriteSheet BagSpriteSheet(bool8 female);
CompressedSpritePalette BagSpritePalette(void);
CompressedSpriteSheet SwapLineSpriteSheet(void);
CompressedSpritePalette SwapLineSpritePalette(void);

extern u8 sItemMenuIconSpriteIds[ITEMMENUSPRITE_COUNT];

void ResetItemMenuIconState(void);
// The bag at (40, 68) showing pocket animNum, dropping into place.
void CreateBagSprite(u8 animNum);
void SetBagVisualPocketId(u8 animNum);
void SpriteCB_BagVisualSwitchingPockets(Sprite *sprite);
// Starts the shake unless one is running.
void ShakeBagSprite(void);
// Nine invisible pieces at x 96 + 16 i, y 7.
void CreateSwapLine(void);
void SetSwapLineInvisibility(bool8 invisible);
void UpdateSwapLinePos(s16 x, u16 y);

// The 24 x 24 picture's three rows of tiles into the top left of a 32 x 32
// sheet.
void CopyItemIconPicTo4x4Buffer(const void *src, void *dest);
// The item's compressed icon picture (attrId 0) or palette (1); ids above
// 375 give entry 0; null when the entry names no place.
const void *GetItemIconGfxPtr(u16 itemId, u8 attrId);
// A sprite of the item's icon in a 32 x 32 sheet under the tags (ids above
// 375: the question mark in item 0's colours); MAX_SPRITES when there is no
// picture, no heap for it or no free sprite.
u8 AddItemIconObject(u16 tilesTag, u16 paletteTag, u16 itemId);
u8 AddItemIconObjectWithCustomObjectTemplate(const SpriteTemplate *origTemplate, u16 tilesTag, u16 paletteTag,
                                             u16 itemId);
// The icon of itemId in bag icon slot idx (0 or 1) under tag 102 + idx, at
// (24, 140); nothing when the slot holds one.
void CreateItemMenuIcon(u16 itemId, u8 idx);
// The same at (24, 147).
void CreateBerryPouchItemIcon(u16 itemId, u8 idx);
void DestroyItemMenuIcon(u8 idx);
