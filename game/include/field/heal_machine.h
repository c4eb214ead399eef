// The healing machine and record machine effects, and the trainer and
// creature picture sprites of the field.
#pragma once
#include "gfx/sprite.h"
#include "vnt/types.h"

u32 FldEff_CrittercenterHeal(void);
u32 FldEff_HallOfFameRecord(void);

// A creature's front picture as a sprite at (x, y), its palette kept out of
// the weather's tint; its sprite id, or 64 for none.
u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y);
