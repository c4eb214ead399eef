// Object effect sprites. Not built yet: the reflection distortion sprite is
// a blank sprite and no warp arrow is made.
#include "field/effect_sprites.h"

const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion = {
    0, SPRITE_TAG_NONE, nullptr, gDummySpriteAnimTable, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};

u8 CreateWarpArrowSprite(void)
{
    return SPRITE_NONE;
}
