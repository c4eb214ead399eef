// The common palette effects of the animation library that other effect
// files share: the palette selector turned into a mask.
#pragma once
#include "vnt/types.h"

// Bits 0-6 of the selector (battle background, attacker, target, their
// partners, anim BG1 and BG2 palettes) as a palette mask.
u32 UnpackSelectedBattlePalettes(s16 selector);
