// Script movement and object locks: freezing and unfreezing objects.
#pragma once
#include "system/save_blocks.h"
#include "vnt/types.h"

// TRUE without change when the object runs a held movement or is already
// frozen; otherwise freezes it (its sprite's animations paused) and FALSE.
bool8 FreezeObjectEvent(ObjectEvent *objectEvent);
void UnfreezeObjectEvent(ObjectEvent *objectEvent);
void UnfreezeObjectEvents(void);
