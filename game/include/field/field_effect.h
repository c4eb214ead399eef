// Field effects: the global palette tint of sprite palettes, the active
// list, the map change screen and the picture box's creature sprite.
#pragma once
#include "vnt/types.h"

// Applies the field's tint mode (grey, sepia, the quest log's grey) to
// sprite palette slot 0-15 in the unfaded buffer and copies the result to
// the faded buffer; mode 0 changes nothing.
void ApplyGlobalFieldPaletteTint(u8 slot);

void FieldEffectActiveListClear(void);
// Clears the screen before a map load, then goes on to savedCallback.
void CB2_DoChangeMap(void);

// A creature's front picture as a sprite at (x, y); its sprite id, or 64
// for none. Creature picture sprites are not built yet: always 64.
u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y);

// Specials not built yet: each records its call and answers 0.
u16 DoWateringBerryTreeAnim(void);
