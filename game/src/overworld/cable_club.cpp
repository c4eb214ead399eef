// The cable-club link overworld. Not built yet beyond the link players'
// object entries, which the field's object code skips.
#include "overworld/cable_club.h"

#include <cstring>

LinkPlayerObjectEvent gLinkPlayerObjectEvents[MAX_LINK_PLAYERS];

void ClearLinkPlayerObjectEvents(void)
{
    memset(gLinkPlayerObjectEvents, 0, sizeof(gLinkPlayerObjectEvents));
}

bool8 IsLinkPlayerObjectEvent(u8 objectEventId)
{
    for (const LinkPlayerObjectEvent &entry : gLinkPlayerObjectEvents)
        if (entry.active && entry.objEventId == objectEventId)
            return TRUE;
    return FALSE;
}
