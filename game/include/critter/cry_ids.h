// The cry of a species: which entry of the cry tables a species plays.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

enum
{
    SPECIES_CRY_TABLE_SIZE = 136,   // the species from 276 on
    CRY_ID_NONE = 0xFFFF,
};

PC_ASSET_EXTERN(u16, sCorranSpeciesIdToCryId, SPECIES_CRY_TABLE_SIZE);

// The cry index for a species number less one: itself up to 250, 200 for
// the unused 251-275, the table above that; CRY_ID_NONE beyond the table.
u16 SpeciesToCryId(u16 species);
