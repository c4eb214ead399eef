// The safari zone. Only its flag's reset is built yet.
#include "battle/safari_zone.h"
#include "overworld/overworld.h"
#include "script/event_data.h"


void ResetSafariZoneFlag(void)
{
    FlagClear(FLAG_SYS_SAFARI_MODE);
}

// --- Specials not built yet ---

u16 EnterSafariMode(void)
{
    FieldPlaceholderCalled("EnterSafariMode");
    return 0;
}

u16 ExitSafariMode(void)
{
    FieldPlaceholderCalled("ExitSafariMode");
    return 0;
}
