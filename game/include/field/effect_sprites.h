// Object effect sprites: reflections, shadows, ground effects and the warp
// arrow.
#pragma once
#include "gfx/sprite.h"
#include "vnt/types.h"

// The wavy distortion sprite of water reflections.
extern const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion;
// The player's warp arrow sprite; SPRITE_NONE when none could be made.
u8 CreateWarpArrowSprite(void);
