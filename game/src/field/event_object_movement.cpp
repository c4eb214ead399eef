// Object events. Only the placement of a sprite on a map tile is here so
// far, and without the camera's pixel offsets (the camera does not keep
// them yet): the tile's corner relative to the player's tile.
#include "field/event_object_movement.h"

#include "system/save_blocks.h"

void SetSpritePosToMapCoords(s16 mapX, s16 mapY, s16 *destX, s16 *destY)
{
    *destX = (s16)((mapX - gSaveBlock1Ptr->pos.x) * 16);
    *destY = (s16)((mapY - gSaveBlock1Ptr->pos.y) * 16);
}
