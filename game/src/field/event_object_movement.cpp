// Object events. Not built yet beyond the placement of a sprite on a map
// tile (without the camera's pixel offsets, which the camera does not keep
// yet): the map shows no objects; the camera object is the sprite a test
// names, and camera steps are only counted.
#include "field/event_object_movement.h"

#include "gfx/sprite.h"
#include "system/save_blocks.h"

void SetSpritePosToMapCoords(s16 mapX, s16 mapY, s16 *destX, s16 *destY)
{
    *destX = (s16)((mapX - gSaveBlock1Ptr->pos.x) * 16);
    *destY = (s16)((mapY - gSaveBlock1Ptr->pos.y) * 16);
}

static u8 sCameraObjectSprite = MAX_SPRITES;
static u32 sCameraSteps;

void ResetObjectEvents(void)
{
}

void TrySpawnObjectEvents(s16 cameraX, s16 cameraY)
{
    (void)cameraX;
    (void)cameraY;
}

void SpawnObjectEventsOnReturnToField(s16 x, s16 y)
{
    (void)x;
    (void)y;
}

void InitObjectEventPalettes(u8 palSlot)
{
    (void)palSlot;
}

void UnfreezeObjectEvents(void)
{
}

u8 AddCameraObject(u8 trackedSpriteId)
{
    (void)trackedSpriteId;
    return sCameraObjectSprite;
}

void UpdateObjectEventsForCameraUpdate(s16 x, s16 y)
{
    (void)x;
    (void)y;
    sCameraSteps++;
}

void SetCameraObjectSpriteForTest(u8 spriteId)
{
    sCameraObjectSprite = spriteId;
}

u32 GetObjectEventsCameraStepsForTest(void)
{
    return sCameraSteps;
}
