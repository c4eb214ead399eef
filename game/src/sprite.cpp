// The sprite manager. Placeholder until the sprite manager lands: creating a
// sprite takes the lowest free slot and copies the template's callback.
#include "sprite.h"

Sprite gSprites[MAX_SPRITES + 1];

u8 CreateSprite(const SpriteTemplate *template_, s16 x, s16 y, u8 subpriority)
{
    for (u8 i = 0; i < MAX_SPRITES; i++)
    {
        if (gSprites[i].inUse)
            continue;
        Sprite *sprite = &gSprites[i];
        *sprite = Sprite{};
        sprite->inUse = TRUE;
        sprite->template_ = template_;
        if (template_->oam != nullptr)
            sprite->oam = *template_->oam;
        sprite->anims = template_->anims;
        sprite->images = template_->images;
        sprite->affineAnims = template_->affineAnims;
        sprite->callback = template_->callback;
        sprite->x = x;
        sprite->y = y;
        sprite->subpriority = subpriority;
        return i;
    }
    return SPRITE_NONE;
}

void SpriteCallbackDummy(Sprite *sprite)
{
    (void)sprite;
}

void ClearSpriteCopyRequests(void)
{
}
