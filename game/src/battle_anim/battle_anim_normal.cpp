// The common palette effects of the animation library: the palette selector
// of the blend tasks turned into a palette mask.
#include "battle_anim/battle_anim_normal.h"

#include "battle_anim/battle_anim.h"

u32 UnpackSelectedBattlePalettes(s16 selector)
{
    return GetBattlePalettesMask((selector >> 0) & 1, (selector >> 1) & 1, (selector >> 2) & 1, (selector >> 3) & 1,
                                 (selector >> 4) & 1, (selector >> 5) & 1, (selector >> 6) & 1);
}
