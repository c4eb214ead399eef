// The cry index of a species. The later species play cries by a table of
// the game data; the unused numbers between the two ranges share one cry.
#include "critter/cry_ids.h"

#define LAST_DIRECT_CRY 250
#define LAST_UNUSED_SPECIES 275
#define UNUSED_SPECIES_CRY 200

// Capacity: one entry for every species number from 276 to 411.
PC_ASSET_DATA(u16, sCorranSpeciesIdToCryId, SPECIES_CRY_TABLE_SIZE);

u16 SpeciesToCryId(u16 species)
{
    if (species <= LAST_DIRECT_CRY)
        return species;
    if (species <= LAST_UNUSED_SPECIES)
        return UNUSED_SPECIES_CRY;
    u32 index = species - (LAST_UNUSED_SPECIES + 1u);
    return index < SPECIES_CRY_TABLE_SIZE ? sCorranSpeciesIdToCryId[index] : (u16)CRY_ID_NONE;
}
