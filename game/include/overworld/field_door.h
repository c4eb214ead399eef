// Doors: the opening and closing animation of door metatiles, drawn frame by
// frame from a door sheet into the last eight field tiles; the map itself
// never changes.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define DOOR_SOUND_NORMAL 0
#define DOOR_SOUND_SLIDING 1
#define DOOR_SIZE_1x1 0
#define DOOR_SIZE_1x2 1

// The sound numbers of the two door kinds.
#define SE_DOOR 241
#define SE_SLIDING_DOOR 18

// The tiles a door frame is copied to.
#define DOOR_TILE_START 1016
#define DOOR_TILE_BYTES (8 * 32)

// One door kind: the closed door's metatile id, its sound and size, and the
// addresses of its tile sheet (8 tiles a frame) and its palette numbers (8
// for a 1x1 door, 12 for a 1x2 door).
struct DoorGraphics
{
    u16 metatileId;
    u8 sound;
    u8 size;
    PcAddr tiles;
    PcAddr paletteNums;
};
static_assert(sizeof(DoorGraphics) == 12);

// One frame of a door animation: shown duration + 1 frames; duration 0 ends
// the list. tileOffset 0xFFFF draws the map's own closed door.
struct DoorAnimFrame
{
    u8 duration;
    u16 tileOffset;
};
static_assert(sizeof(DoorAnimFrame) == 4);

#define NUM_DOOR_GRAPHICS 33   // 32 rows and a row whose tiles is 0
#define NUM_DOOR_ANIM_FRAMES 5
PC_ASSET_EXTERN(DoorGraphics, sDoorGraphics, NUM_DOOR_GRAPHICS);
PC_ASSET_EXTERN(DoorAnimFrame, sDoorAnimFrames_OpenSmall, NUM_DOOR_ANIM_FRAMES);
PC_ASSET_EXTERN(DoorAnimFrame, sDoorAnimFrames_OpenLarge, NUM_DOOR_ANIM_FRAMES);
PC_ASSET_EXTERN(DoorAnimFrame, sDoorAnimFrames_CloseSmall, NUM_DOOR_ANIM_FRAMES);
PC_ASSET_EXTERN(DoorAnimFrame, sDoorAnimFrames_CloseLarge, NUM_DOOR_ANIM_FRAMES);

// The task id of the started animation, or -1: no door there, no door row
// for its metatile, or a door animation already runs.
s8 FieldAnimateDoorOpen(s16 x, s16 y);
s8 FieldAnimateDoorClose(s16 x, s16 y);
void FieldSetDoorOpened(s16 x, s16 y);
void FieldSetDoorClosed(s16 x, s16 y);
bool8 FieldIsDoorAnimationRunning(void);
// SE_DOOR for a normal door, SE_SLIDING_DOOR for a sliding door or a
// metatile without a door row.
u16 GetDoorSoundEffect(s16 x, s16 y);

const DoorGraphics *GetDoorGraphics(const DoorGraphics *table, u16 metatileId);
const DoorAnimFrame *GetLastDoorAnimFrame(const DoorAnimFrame *frames);
s8 StartDoorAnimationTask(const DoorGraphics *door, const DoorAnimFrame *frames, s16 x, s16 y);
// One frame step of an animation held in data words (the task's layout);
// TRUE while it goes on.
bool8 AnimateDoorFrame(const DoorGraphics *door, const DoorAnimFrame *frames, s16 *data);
void Task_AnimateDoor(u8 taskId);
