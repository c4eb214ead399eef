// Background layers.
#pragma once
#include "vnt/types.h"

void ResetBgs(void);

// Records that DMA request slot `slot` holds a layer load (a tile or
// tilemap copy queued by this module); -1 and other slots outside the queue
// are ignored.
void TrackBgDma3Request(s16 slot);
// TRUE while a recorded load is still queued; a screen polls it every frame
// while it waits, and each poll that finds one pending yields to the host.
bool8 IsDma3ManagerBusyWithBgCopy(void);
