// Tileset animations.
#pragma once
#include "vnt/types.h"

// Runs the animation set-up that each tileset of the current layout names,
// when it names a registered game function; otherwise no animation.
void InitTilesetAnimations(void);
void InitSecondaryTilesetAnimation(void);
