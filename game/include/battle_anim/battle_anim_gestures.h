// Gesture, marker and orbit sprites of the animation scripts.
#pragma once
#include "gfx/sprite.h"

// The small twinkling star; its twinkle is not built yet: the sprite ends
// on its first frame.
void AnimMiniTwinklingStar(Sprite *sprite);
extern const SpriteTemplate gMiniTwinklingStarSpriteTemplate;
