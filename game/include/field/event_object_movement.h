// Object events: placing sprites on map tiles.
#pragma once
#include "vnt/types.h"

// The screen position of the top-left corner of a map tile (grid
// coordinates) relative to the player's position.
void SetSpritePosToMapCoords(s16 mapX, s16 mapY, s16 *destX, s16 *destY);
