// Object events: placing sprites on map tiles, spawning at the view's edges
// and the camera object that mirrors the tracked object's movement.
#pragma once
#include "vnt/types.h"

// The screen position of the top-left corner of a map tile (grid
// coordinates) relative to the player's position.
void SetSpritePosToMapCoords(s16 mapX, s16 mapY, s16 *destX, s16 *destY);

void ResetObjectEvents(void);
void TrySpawnObjectEvents(s16 cameraX, s16 cameraY);
void SpawnObjectEventsOnReturnToField(s16 x, s16 y);
void InitObjectEventPalettes(u8 palSlot);
void UnfreezeObjectEvents(void);
// Creates the camera object following the tracked sprite; its sprite, or
// 64 when none could be made.
u8 AddCameraObject(u8 trackedSpriteId);
// Spawns and removes objects at the view's edges after a camera step.
void UpdateObjectEventsForCameraUpdate(s16 x, s16 y);

// Until object events are built: AddCameraObject answers the sprite a test
// names (64 by default), and the camera steps passed on are counted.
void SetCameraObjectSpriteForTest(u8 spriteId);
u32 GetObjectEventsCameraStepsForTest(void);
