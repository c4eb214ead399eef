// The background utilities of the battle scene that the animations use:
// one field of a background layer's control register, read or replaced.
#pragma once
#include "vnt/types.h"

#define BG_ANIM_SCREEN_SIZE 0
#define BG_ANIM_AREA_OVERFLOW_MODE 1
#define BG_ANIM_MOSAIC 2
#define BG_ANIM_CHAR_BASE_BLOCK 3
#define BG_ANIM_PRIORITY 4
#define BG_ANIM_PALETTES_MODE 5
#define BG_ANIM_SCREEN_BASE_BLOCK 6

// Layers 0-3; any other layer is left alone. An attribute above 6 writes
// the register back unchanged; the value is cut to the field's width.
void SetAnimBgAttribute(u8 bgId, u8 attributeId, u8 value);
// 0 for a layer above 3 or an attribute above 6.
s32 GetAnimBgAttribute(u8 bgId, u8 attributeId);
