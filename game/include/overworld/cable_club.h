// The cable-club link overworld: the link players' objects.
#pragma once
#include "vnt/types.h"

#define MAX_LINK_PLAYERS 4

struct LinkPlayerObjectEvent
{
    u8 active;
    u8 linkPlayerId;
    u8 objEventId;
    u8 movementMode;
};

extern LinkPlayerObjectEvent gLinkPlayerObjectEvents[MAX_LINK_PLAYERS];

void ClearLinkPlayerObjectEvents(void);
// TRUE when an active link-player entry owns object slot objectEventId.
bool8 IsLinkPlayerObjectEvent(u8 objectEventId);
