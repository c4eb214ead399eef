// The region map. Placeholder until the region map lands: section names are
// empty.
#include "frontend/region_map.h"

#include "constants/characters.h"

u8 *GetMapNameGeneric(u8 *dest, u16 mapSec)
{
    (void)mapSec;
    dest[0] = EOS;
    return dest;
}
