// The battlers' picture buffers: one 32 KiB area holding the four frames of
// each battler position's picture, the sprite templates and frame images
// that show them, and the scratch areas other scenes may attach.
#pragma once
#include "constants/battle.h"
#include "gfx/sprite.h"
#include "vnt/types.h"

#define CRITTER_PIC_FRAMES 4
#define CRITTER_PIC_FRAME_SIZE 0x800
#define CRITTER_SPRITES_BUFFER_SIZE 0x2000   // one position's four frames
#define CRITTER_SPRITES_AREA_SIZE (MAX_BATTLERS_COUNT * CRITTER_SPRITES_BUFFER_SIZE)
#define BAR_FONT_GFX_SIZE 0x1000

struct CritterSpritesGfx
{
    u8 *firstDecompressed;   // the one area all four buffers share
    u8 *sprites[MAX_BATTLERS_COUNT];
    SpriteTemplate templates[MAX_BATTLERS_COUNT];
    SpriteFrameImage images[MAX_BATTLERS_COUNT][CRITTER_PIC_FRAMES];
    u8 field_F4[128];
    u8 *barFontGfx;        // healthbox digits and texts are rendered here
    void *field_178;       // attached by other scenes; freed with the record
    u16 *multiUseBuffer;   // attached by other scenes; freed with the record
};

// Null while no buffers are allocated.
extern CritterSpritesGfx *gCritterSpritesGfxPtr;

// Leaves the pointer null when the heap runs short (nothing is kept).
void AllocateCritterSpritesGfx(void);
// Nothing when none are allocated.
void FreeCritterSpritesGfx(void);
