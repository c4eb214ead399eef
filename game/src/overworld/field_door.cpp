// Doors: one door animation at a time, its frames copied from the door's
// sheet into field tiles 1016-1023 and drawn over the door's cells; the map's
// own metatiles stay as they are.
#include "overworld/field_door.h"

#include "constants/field.h"
#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "system/bios.h"
#include "vnt/hardware.h"

// Plays a door's opening or closing by copying frame tiles into one shared block of video memory
// and drawing them over the door's cells. A position is matched to a row of sDoorGraphics, the
// door's size picks the frame list, and Task_AnimateDoor steps through that list until it ends.
// Since the tile block is shared, a second animation is refused while one runs. The map grid keeps
// the closed door, so closing means redrawing the map's own metatiles.
PC_ASSET_DATA(DoorGraphics, sDoorGraphics, NUM_DOOR_GRAPHICS);
PC_ASSET_ADDRS(sDoorGraphics, 4, sizeof(DoorGraphics));
PC_ASSET_ADDRS(sDoorGraphics, 8, sizeof(DoorGraphics));
PC_ASSET_DATA(DoorAnimFrame, sDoorAnimFrames_OpenSmall, NUM_DOOR_ANIM_FRAMES);
PC_ASSET_DATA(DoorAnimFrame, sDoorAnimFrames_OpenLarge, NUM_DOOR_ANIM_FRAMES);
PC_ASSET_DATA(DoorAnimFrame, sDoorAnimFrames_CloseSmall, NUM_DOOR_ANIM_FRAMES);
PC_ASSET_DATA(DoorAnimFrame, sDoorAnimFrames_CloseLarge, NUM_DOOR_ANIM_FRAMES);

// A frame with this tile offset shows the closed door from the map instead of copying tiles.
#define FRAME_NO_TILES 0xFFFF

// Task_AnimateDoor's words: the frame list and the door row as pointers,
// then the frame index, the frame timer and the door position.
#define tFramesPtr 0
#define tDoorPtr 4
#define tFrameId 8
#define tCounter 9
#define tX 10
#define tY 11

// --- Drawing ---

// The palette numbers of a door: 8 for a 1x1 door, 12 for a 1x2 door; null
// when its list lies outside the game data.
static const u8 *DoorPaletteNums(const DoorGraphics *door)
{
    u32 count = door->size == DOOR_SIZE_1x2 ? 12 : 8;
    return (const u8 *)PcPtrAtChecked(door->paletteNums, count);
}

// An entry holds the palette in its top four bits and the tile number below: palette 7 with tile
// 1017 gives 0x73F9. The first four entries show the door, and the last four keep a palette but
// point at tile 0.
static void BuildDoorTiles(u16 *tiles, u16 base, const u8 *paletteNums)
{
    for (u32 i = 0; i < 4; i++)
        tiles[i] = (u16)(((paletteNums[i] & 0xF) << 12) | (base + i));
    for (u32 i = 4; i < 8; i++)
        tiles[i] = (u16)((paletteNums[i] & 0xF) << 12);
}

static void DrawClosedDoorTiles(const DoorGraphics *door, s16 x, s16 y)
{
    CurrentMapDrawMetatileAt(x, y);
    if (door->size == DOOR_SIZE_1x2)
        CurrentMapDrawMetatileAt(x, y - 1);
}

// The given y is the door's lower cell. A 1x2 door draws its upper cell from the first four tiles
// and its lower cell from the next four, each reading eight palette numbers. The second run starts
// at number 4, so numbers 4 to 7 serve both cells and 12 are enough.
static void DrawCurrentDoorAnimFrame(const DoorGraphics *door, s16 x, s16 y, const u8 *paletteNums)
{
    u16 tiles[8];
    if (door->size == DOOR_SIZE_1x2)
    {
        BuildDoorTiles(tiles, DOOR_TILE_START, paletteNums);
        DrawDoorMetatileAt(x, y - 1, tiles);
        BuildDoorTiles(tiles, DOOR_TILE_START + 4, paletteNums + 4);
        DrawDoorMetatileAt(x, y, tiles);
    }
    else
    {
        BuildDoorTiles(tiles, DOOR_TILE_START, paletteNums);
        DrawDoorMetatileAt(x, y, tiles);
    }
}

static void DrawDoor(const DoorGraphics *door, const DoorAnimFrame *frame, s16 x, s16 y)
{
    if (frame->tileOffset == FRAME_NO_TILES)
    {
        DrawClosedDoorTiles(door, x, y);
        return;
    }
    // A frame whose tiles or palette list lie outside the game data draws
    // nothing.
    const u8 *sheet = (const u8 *)PcPtrAtChecked(door->tiles + frame->tileOffset, DOOR_TILE_BYTES);
    const u8 *paletteNums = DoorPaletteNums(door);
    if (sheet == nullptr || paletteNums == nullptr)
        return;
    // A tile takes 32 bytes, so the block starts at byte 1016 * 32 = 32512. Any door cell still
    // drawn with these tiles changes with the copy.
    CpuFastCopy(sheet, gPcVram + DOOR_TILE_START * 32, DOOR_TILE_BYTES);
    DrawCurrentDoorAnimFrame(door, x, y, paletteNums);
}

// --- Frame lists ---

const DoorAnimFrame *GetLastDoorAnimFrame(const DoorAnimFrame *frames)
{
    const DoorAnimFrame *last = frames;
    for (u32 i = 0; i < NUM_DOOR_ANIM_FRAMES && frames[i].duration != 0; i++)
        last = &frames[i];
    return last;
}

static const DoorAnimFrame *FramesForDoor(const DoorGraphics *door, bool8 open)
{
    if (door->size == DOOR_SIZE_1x2)
        return open ? sDoorAnimFrames_OpenLarge : sDoorAnimFrames_CloseLarge;
    return open ? sDoorAnimFrames_OpenSmall : sDoorAnimFrames_CloseSmall;
}

// Draws a frame when its timer is 0 and then counts up to the duration, so a duration of 4 lasts
// five calls. FALSE means the list has ended and the caller should drop the task.
bool8 AnimateDoorFrame(const DoorGraphics *door, const DoorAnimFrame *frames, s16 *data)
{
    if (data[tFrameId] < 0 || data[tFrameId] >= NUM_DOOR_ANIM_FRAMES)
        return FALSE;
    const DoorAnimFrame *frame = &frames[data[tFrameId]];
    if (data[tCounter] == 0)
        DrawDoor(door, frame, data[tX], data[tY]);
    if (data[tCounter] == frame->duration)
    {
        data[tCounter] = 0;
        data[tFrameId]++;
        if (data[tFrameId] >= NUM_DOOR_ANIM_FRAMES || frames[data[tFrameId]].duration == 0)
            return FALSE;
        return TRUE;
    }
    data[tCounter]++;
    return TRUE;
}

void Task_AnimateDoor(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    const DoorAnimFrame *frames = (const DoorAnimFrame *)PcGetWordsPtr(&data[tFramesPtr]);
    const DoorGraphics *door = (const DoorGraphics *)PcGetWordsPtr(&data[tDoorPtr]);
    if (!AnimateDoorFrame(door, frames, data))
        DestroyTask(taskId);
}

// --- Starting ---

const DoorGraphics *GetDoorGraphics(const DoorGraphics *table, u16 metatileId)
{
    for (u32 i = 0; i < NUM_DOOR_GRAPHICS && table[i].tiles != 0; i++)
        if (table[i].metatileId == metatileId)
            return &table[i];
    return nullptr;
}

// Returns the task id, or -1 when a door is already moving or no task could be made. The frame
// index and timer are not written here, so starting at frame 0 relies on a new task's data being
// zero.
s8 StartDoorAnimationTask(const DoorGraphics *door, const DoorAnimFrame *frames, s16 x, s16 y)
{
    if (FuncIsActiveTask(Task_AnimateDoor))
        return -1;
    u8 taskId = CreateTask(Task_AnimateDoor, 80);
    if (taskId == TASK_NONE)
        return -1;
    s16 *data = gTasks[taskId].data;
    PcSetWordsPtr(&data[tFramesPtr], frames);
    PcSetWordsPtr(&data[tDoorPtr], door);
    data[tX] = x;
    data[tY] = y;
    return (s8)taskId;
}

// Both tests must pass: the cell behaves as a warp door and its metatile has a row in the table.
static const DoorGraphics *DoorAt(s16 x, s16 y)
{
    if (!MetatileBehavior_IsWarpDoor_2((u8)MapGridGetMetatileBehaviorAt(x, y)))
        return nullptr;
    return GetDoorGraphics(sDoorGraphics, (u16)MapGridGetMetatileIdAt(x, y));
}

static s8 AnimateDoor(s16 x, s16 y, bool8 open)
{
    const DoorGraphics *door = DoorAt(x, y);
    if (door == nullptr)
        return -1;
    return StartDoorAnimationTask(door, FramesForDoor(door, open), x, y);
}

s8 FieldAnimateDoorOpen(s16 x, s16 y)
{
    return AnimateDoor(x, y, TRUE);
}

s8 FieldAnimateDoorClose(s16 x, s16 y)
{
    return AnimateDoor(x, y, FALSE);
}

// Shows the last opening frame at once, without a task, so nothing has to be waited for.
void FieldSetDoorOpened(s16 x, s16 y)
{
    const DoorGraphics *door = DoorAt(x, y);
    if (door != nullptr)
        DrawDoor(door, GetLastDoorAnimFrame(FramesForDoor(door, TRUE)), x, y);
}

void FieldSetDoorClosed(s16 x, s16 y)
{
    const DoorGraphics *door = DoorAt(x, y);
    if (door != nullptr)
        DrawClosedDoorTiles(door, x, y);
}

bool8 FieldIsDoorAnimationRunning(void)
{
    return FuncIsActiveTask(Task_AnimateDoor);
}

// Looks at the metatile id alone, without the behavior test of DoorAt. A cell with no door row
// gets the sliding sound.
u16 GetDoorSoundEffect(s16 x, s16 y)
{
    const DoorGraphics *door = GetDoorGraphics(sDoorGraphics, (u16)MapGridGetMetatileIdAt(x, y));
    if (door != nullptr && door->sound == DOOR_SOUND_NORMAL)
        return SE_DOOR;
    return SE_SLIDING_DOOR;
}
