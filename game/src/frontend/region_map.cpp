// The region map screen. Not built yet: it returns through its exit callback
// at once, and section names are empty.
#include "frontend/region_map.h"

#include "constants/characters.h"

static u8 sRegionMapType;

void InitRegionMapWithExitCB(u8 type, MainCallback exitCallback)
{
    sRegionMapType = type;
    SetMainCallback2(exitCallback);
}

u8 GetRegionMapTypeForTest(void)
{
    return sRegionMapType;
}

u8 *GetMapNameGeneric(u8 *dest, u16 mapSec)
{
    (void)mapSec;
    dest[0] = EOS;
    return dest;
}
