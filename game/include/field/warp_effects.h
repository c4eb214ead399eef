// Warp movement effects: the teleport and escape-rope warp-outs.
#pragma once
#include "vnt/types.h"

// Not built yet: each records its call.
void CreateTeleportFieldEffectTask(void);
void StartEscapeRopeFieldEffect(void);
