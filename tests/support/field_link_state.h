// Putting the field into a link room's lock-step for a test, as the cable
// club does when the players are seated.
#pragma once
#include "link/link.h"
#include "overworld/overworld.h"
#include "system/main.h"

namespace orvane_test {

// In a link room the field's first main callback is the link-state update;
// queued is the number of blocks waiting in the link receive queue. Out of
// the room the update goes (other first callbacks stay).
inline void SetFieldLinkRoom(bool inRoom, u8 queued = 0)
{
    if (inRoom)
        gMain.callback1 = CB1_UpdateLinkState;
    else if (gMain.callback1 == CB1_UpdateLinkState)
        gMain.callback1 = nullptr;
    gLink.recvQueue.count = queued;
}

}   // namespace orvane_test
