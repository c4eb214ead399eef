// Field effects: the field's global palette tint applied to sprite palettes.
#pragma once
#include "vnt/types.h"

// Applies the field's tint mode (grey, sepia, the quest log's grey) to
// sprite palette slot 0-15 in the unfaded buffer and copies the result to
// the faded buffer; mode 0 changes nothing.
void ApplyGlobalFieldPaletteTint(u8 slot);
// A creature's front picture as a sprite at (x, y); its sprite id, or 64
// for none. Creature picture sprites are not built yet: always 64.
u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y);
