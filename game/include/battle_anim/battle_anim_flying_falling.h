// Flying and falling effect sprites of the animation scripts.
#pragma once
#include "gfx/sprite.h"

#define ANIM_TAG_GOLD_STARS 10233

// The wish star; its flight is not built yet: the sprite ends on its first
// frame.
void AnimWishStar(Sprite *sprite);
extern const SpriteTemplate gWishStarSpriteTemplate;
