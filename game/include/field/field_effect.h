// Field effects: the active list, the map change screen and the picture sprites.
#pragma once
#include "vnt/types.h"

void FieldEffectActiveListClear(void);
void ResetAllPicSprites(void);
// Clears the screen before a map load, then goes on to savedCallback.
void CB2_DoChangeMap(void);
