// The battlers' picture buffers: allocation and release of the shared
// picture area with its templates and frame images.
#include "battle_scene/battler_pics.h"

#include "critter/critter_gfx.h"
#include "system/heap.h"

CritterSpritesGfx *gCritterSpritesGfxPtr;

void AllocateCritterSpritesGfx(void)
{
    gCritterSpritesGfxPtr = nullptr;
    CritterSpritesGfx *gfx = (CritterSpritesGfx *)AllocZeroed(sizeof(CritterSpritesGfx));
    if (gfx == nullptr)
        return;
    gfx->firstDecompressed = (u8 *)AllocZeroed(CRITTER_SPRITES_AREA_SIZE);
    gfx->barFontGfx = (u8 *)AllocZeroed(BAR_FONT_GFX_SIZE);
    if (gfx->firstDecompressed == nullptr || gfx->barFontGfx == nullptr)
    {
        Free(gfx->barFontGfx);
        Free(gfx->firstDecompressed);
        Free(gfx);
        return;
    }
    for (u8 position = 0; position < MAX_BATTLERS_COUNT; position++)
    {
        gfx->sprites[position] = gfx->firstDecompressed + position * CRITTER_SPRITES_BUFFER_SIZE;
        for (u8 frame = 0; frame < CRITTER_PIC_FRAMES; frame++)
            gfx->images[position][frame] = {gfx->sprites[position] + frame * CRITTER_PIC_FRAME_SIZE,
                                            CRITTER_PIC_FRAME_SIZE};
        gfx->templates[position] = gSpriteTemplates_Battlers[position];
        gfx->templates[position].images = SpriteFrameImageTable(gfx->images[position]);
    }
    gCritterSpritesGfxPtr = gfx;
}

void FreeCritterSpritesGfx(void)
{
    CritterSpritesGfx *gfx = gCritterSpritesGfxPtr;
    if (gfx == nullptr)
        return;
    if (gfx->multiUseBuffer != nullptr)
    {
        Free(gfx->multiUseBuffer);
        gfx->multiUseBuffer = nullptr;
    }
    if (gfx->field_178 != nullptr)
    {
        Free(gfx->field_178);
        gfx->field_178 = nullptr;
    }
    Free(gfx->barFontGfx);
    Free(gfx->firstDecompressed);
    for (u8 *&sprite : gfx->sprites)
        sprite = nullptr;
    Free(gfx);
    gCritterSpritesGfxPtr = nullptr;
}
