// Reading the warp the field will take next, through the warp itself.
#pragma once
#include "overworld/overworld.h"
#include "system/save_blocks.h"

namespace orvane_test {

// The pending warp destination: applies the warp as a map load does and
// puts the save's location and the last used warp back. Applying a warp
// also clears the fixed dive and hole warps, so read it after those have
// done their part.
inline WarpData PendingWarpDestination()
{
    WarpData location = gSaveBlock1Ptr->location;
    WarpData lastUsed = gLastUsedWarp;
    ApplyCurrentWarp();
    WarpData destination = gSaveBlock1Ptr->location;
    gSaveBlock1Ptr->location = location;
    gLastUsedWarp = lastUsed;
    return destination;
}

}   // namespace orvane_test
