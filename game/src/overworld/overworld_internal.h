// What the overworld's modules share: the steps of a map load that the
// credits' scenes run too.
#pragma once
#include "vnt/types.h"

// Starts the current flash level's scanline effect and sets the field's
// display registers.
void LoadFlashAndGraphicsRegisters(void);
// A map load's tileset step: kind 0 copies the primary tileset, 1 the
// secondary one, 2 loads the palettes once the temporary tile buffers are
// free. The load moves on to its next step after it; FALSE, the load goes on.
bool8 LoadTilesetStep(u8 *state, u8 kind);
