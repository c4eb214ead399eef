// The creatures' menu icons as the list menus reach them.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

#define CRITTER_ICON_SPECIES 413           // species 0-412, the egg included
#define CRITTER_ICON_BYTES (32 * 32 / 2)   // one 32 x 32 4-bit frame

// Per species: the address of its icon frames and of its 16 colours. The
// icon screens fill them when they land; until then tests fill them.
extern PcAddr gCritterIconImages[CRITTER_ICON_SPECIES];
extern PcAddr gCritterIconPalettes[CRITTER_ICON_SPECIES];

// The species' icon image (frame 1 is the first frame); null when the
// species has none. A species out of range answers species 0's.
const u8 *GetCritterIconPtr(u16 species, u32 personality, u32 frame);
// A valid palette for every species value: the species' own, else 16
// colours of 0.
const u16 *GetValidCritterIconPalettePtr(u16 species);
