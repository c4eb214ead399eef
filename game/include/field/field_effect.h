// Field effects: the global palette tint of sprite palettes, starting an
// effect with its arguments, the active list, the map change screen and the
// picture sprites.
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

// --- Starting effects ---

// The eight argument words an effect reads when it starts.
extern u32 gFieldEffectArguments[8];

// Not built yet: records the id with the eight arguments and starts
// nothing; always 0.
u8 FieldEffectStart(u8 id);
// TRUE while an effect of that id runs. Not built yet: a started effect ends
// at once, so always FALSE.
bool8 FieldEffectActiveListContains(u8 id);

// The starts recorded since the last clear, oldest first (the first 64 are
// kept).
#define FIELD_EFFECT_START_RECORDS 64
struct FieldEffectStartRecord
{
    u8 id;
    u32 args[8];
};
u8 GetFieldEffectStartsForTest(const FieldEffectStartRecord **records);
void ClearFieldEffectStartsForTest(void);

// Specials not built yet: each records its call and answers 0.
u16 DoWateringBerryTreeAnim(void);
