// The creatures' menu icons. Placeholder until the icon screens land: one
// image and one palette per species, from tables the tests fill.
#include "party/critter_icons.h"

PcAddr gCritterIconImages[CRITTER_ICON_SPECIES];
PcAddr gCritterIconPalettes[CRITTER_ICON_SPECIES];

static const u16 sBlankIconPalette[16] = {};

const u8 *GetCritterIconPtr(u16 species, u32 personality, u32 frame)
{
    (void)personality;
    (void)frame;
    if (species >= CRITTER_ICON_SPECIES)
        species = 0;
    return static_cast<const u8 *>(PcPtrAtChecked(gCritterIconImages[species], CRITTER_ICON_BYTES));
}

const u16 *GetValidCritterIconPalettePtr(u16 species)
{
    if (species >= CRITTER_ICON_SPECIES)
        species = 0;
    const void *palette = PcPtrAtChecked(gCritterIconPalettes[species], sizeof(sBlankIconPalette));
    return palette != nullptr ? static_cast<const u16 *>(palette) : sBlankIconPalette;
}
