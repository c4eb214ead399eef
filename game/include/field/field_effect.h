// Field effects: the field's global palette tint applied to sprite palettes.
#pragma once
#include "vnt/types.h"

// Applies the field's tint mode (grey, sepia, the quest log's grey) to
// sprite palette slot 0-15 in the unfaded buffer and copies the result to
// the faded buffer; mode 0 changes nothing.
void ApplyGlobalFieldPaletteTint(u8 slot);
