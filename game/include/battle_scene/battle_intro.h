// The battle intro slide, which uncovers the battle scene from the entry
// background, and the background utilities the animations use: one field of
// a background layer's control register, and a battler's picture copied
// onto a background.
#pragma once
#include "vnt/types.h"

#define BG_ANIM_SCREEN_SIZE 0
#define BG_ANIM_AREA_OVERFLOW_MODE 1
#define BG_ANIM_MOSAIC 2
#define BG_ANIM_CHAR_BASE_BLOCK 3
#define BG_ANIM_PRIORITY 4
#define BG_ANIM_PALETTES_MODE 5
#define BG_ANIM_SCREEN_BASE_BLOCK 6

// Register offsets of the four background control registers.
extern const u8 gBattleAnimRegOffsBgCnt[4];
extern const u8 gBattleIntroRegOffsBgCnt[4];

// Starts the slide task for a battle terrain (0-9; a higher one slides as
// 9): the link slide in link battles, the water slide with terrain 3 in the
// legendary pair's battle, else the terrain's slide.
void HandleIntroSlide(u8 terrain);
// Ends the slide task: scroll offsets, blend registers and windows reset.
void BattleIntroSlideEnd(u8 taskId);

// Layers 0-3; any other layer is left alone. An attribute above 6 writes
// the register back unchanged; the value is cut to the field's width.
void SetAnimBgAttribute(u8 bgId, u8 attributeId, u8 value);
// 0 for a layer above 3 or an attribute above 6.
s32 GetAnimBgAttribute(u8 bgId, u8 attributeId);
// Copies the picture frame of the battler at a position (0-3; any other is
// ignored) into tilesDest (0x1000 bytes), loads it as tiles of the layer at
// tilesOffset, and writes an 8 x 8 block of entries at (x, y) of the 32 x 32
// tilemapDest (entries past it are left out) before loading it.
void CopyBattlerSpriteToBg(s32 bgId, u8 x, u8 y, u8 battlerPosition, u8 palno, u8 *tilesDest, u16 *tilemapDest,
                           u16 tilesOffset);
