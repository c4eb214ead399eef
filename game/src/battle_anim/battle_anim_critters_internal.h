// What the battle animations' battler, motion and shared-effect modules
// share: a battler's transformed species.
#pragma once

#include "battle/battle_main.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "gfx/sprite.h"

// The species a battler shows after a transformation, 0 for none.
static inline u16 TransformSpecies(u8 battler)
{
    if (battler >= MAX_BATTLERS_COUNT || gBattleSpritesDataPtr == nullptr)
        return 0;
    return gBattleSpritesDataPtr->battlerData[battler].transformSpecies;
}
