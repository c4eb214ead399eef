// Object locks and the script's facing helpers.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 Script_FacePlayer(void);
u16 Script_ClearHeldMovement(void);
