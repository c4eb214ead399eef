// The region map screen. Not built yet: it returns through its exit
// callback at once.
#include "frontend/region_map.h"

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
