// The safari zone. Only its flag's reset is built yet.
#include "battle/safari_zone.h"
#include "script/event_data.h"


void ResetSafariZoneFlag(void)
{
    FlagClear(FLAG_SYS_SAFARI_MODE);
}
