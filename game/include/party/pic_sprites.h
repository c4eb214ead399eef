// Creature and trainer pictures as sprites, from a pool of 8 picture
// records each owning the four decompressed 64 x 64 frames of its sprite
// until the sprite is freed, and creature pictures painted into windows.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define PIC_SPRITE_COUNT 8
#define PIC_SPRITE_FRAMES 4
#define PIC_SPRITE_FRAME_SIZE 0x800
#define PIC_SPRITE_DATA_SIZE (PIC_SPRITE_FRAMES * PIC_SPRITE_FRAME_SIZE)
#define PIC_SPRITE_NONE 0xFFFF

struct PicData
{
    u8 *frames;                 // PIC_SPRITE_DATA_SIZE bytes on the game heap
    SpriteFrameImage *images;   // four descriptors into frames, on the game heap
    u16 paletteTag;             // SPRITE_TAG_NONE: a raw palette slot
    u8 spriteId;
    u8 active;
};

extern PicData sSpritePics[PIC_SPRITE_COUNT];

// The attributes of every picture sprite (a 64 x 64 sprite), from the game
// data.
PC_ASSET_EXTERN(OamData, sOamData_Normal, 1);

// Forgets every record without freeing anything: for a screen that starts
// on a fresh heap.
void ResetAllPicSprites(void);
// The sprite id, or PIC_SPRITE_NONE when all 8 records are in use or a heap
// block is short (nothing is kept). With paletteTag SPRITE_TAG_NONE the
// palette goes raw into sprite palette paletteSlot; otherwise it is loaded
// by tag. For a trainer, species is the picture id and otId and personality
// are 0. A full sprite pool is not detected: the record keeps SPRITE_NONE.
u16 CreatePicSprite(u16 species, u32 otId, u32 personality, bool8 isFrontPic, s16 x, s16 y, u8 paletteSlot,
                    u16 paletteTag, bool8 isTrainer, bool8 ignoreQuadrix);
u16 CreateCritterPicSprite(u16 species, u32 otId, u32 personality, bool8 isFrontPic, s16 x, s16 y, u8 paletteSlot,
                           u16 paletteTag, bool8 ignoreQuadrix);
u16 CreateCritterPicSprite_HandleQuadrix(u16 species, u32 otId, u32 personality, bool8 isFrontPic, s16 x, s16 y,
                                         u8 paletteSlot, u16 paletteTag);
u16 CreateTrainerPicSprite(u16 picId, bool8 isFrontPic, s16 x, s16 y, u8 paletteSlot, u16 paletteTag);
// 0, or PIC_SPRITE_NONE when no active record holds the sprite (nothing
// changes). A tagged palette is freed with the sprite; a raw slot is not.
u16 FreeAndDestroyCritterPicSprite(u16 spriteId);
u16 FreeAndDestroyTrainerPicSprite(u16 spriteId);
// One picture's four frames into dest (PIC_SPRITE_DATA_SIZE bytes). Species
// and trainer picture ids past their tables (a peer's card) show the
// placeholder picture of entry 0, with its palette.
void DecompressPic(u16 species, u32 personality, bool8 isFrontPic, u8 *dest, bool8 isTrainer, bool8 ignoreQuadrix);
// Paints a picture's first 64 x 64 frame into the window's pixels at
// (destX, destY), colour 0 transparent, and loads its 16 colours into
// background palette paletteSlot; the caller copies the window to video
// memory. For a trainer, species is the picture id. 0, or PIC_SPRITE_NONE
// (nothing painted) when the heap has no room for the 8 KiB work buffer.
u16 CreateTrainerCardSprite(u16 species, u32 otId, u32 personality, bool8 isFrontPic, u16 destX, u16 destY,
                            u8 paletteSlot, u8 windowId, bool8 isTrainer);
// The creature's picture (front or back, by personality) at (0, 0).
u16 LoadCritterPicInWindow(u16 species, u32 otId, u32 personality, bool8 isFrontPic, u8 paletteSlot, u8 windowId);
// A trainer picture at (destX, destY).
u16 CreateTrainerCardTrainerPicSprite(u16 picId, bool8 isFrontPic, u16 destX, u16 destY, u8 paletteSlot,
                                      u8 windowId);
// The player's front trainer picture: with getClass 1 that of the player's
// trainer class, else the gender value itself.
u16 PlayerGenderToFrontTrainerPicId(u8 gender, bool8 getClass);
