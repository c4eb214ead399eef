// The player avatar on the object world (object_world.h): map A cleared to
// plain floor (metatile 8, elevation 3) with no wild creatures, five metatiles whose behaviours a
// test chooses, the avatar graphics table, and a scene that runs the field's
// first callback and the sprites with the keys of each frame, recording the
// avatar after every frame.
//
//   avatar_world::Arrange arrange = [] { avatar_world::SetCell(12, 10, 0, MB_JUMP_SOUTH); };
//   auto frames = avatar_world::Walk({12, 9}, DIR_SOUTH, keys, 40, arrange);
//   EXPECT_EQ(frames.back().y, 11);
//
// Walk's frame 0 enters map A with the avatar at the given grid cell (the
// arrangement runs after the avatar exists); from frame 1 each frame runs
// DoCB1_Overworld with that frame's keys, then the tasks and the sprites.
#pragma once
#include <vector>

#include "object_world.h"
#include "vnt/types.h"

namespace avatar_world {

constexpr u16 kFloorMetatile = 8;
constexpr u16 kFirstFreeMetatile = 11;   // 11-15 take the behaviours tests give

// Gives free metatile kFirstFreeMetatile + slot the behaviour and puts it on
// grid cell (x, y) with the elevation (and collision 0).
void SetCell(s16 x, s16 y, u8 slot, u8 behavior, u8 elevation = 3);
// Puts impassable floor on grid cell (x, y).
void SetWall(s16 x, s16 y);

struct AvatarFrame
{
    s16 x, y;              // currentCoords
    u8 facing, moving;     // facingDirection, movementDirection
    u8 action;             // movementActionId
    bool held, finished;   // held movement active, finished
    u8 flags, runningState, tileTransitionState;
    s16 spriteX, spriteY;   // sprite position with its offsets
    bool locked;            // field controls locked after the frame
};

typedef void (*Arrange)(void);

// Runs after each recorded frame of Walk when set (tests that watch more
// than the avatar).
extern Arrange gAfterEachFrame;

// Installs the object world and the avatar's graphics table.
void InstallAvatarWorld();
// Map A entered, floor laid and the avatar made at grid cell `pos` facing
// `facing` (outside a scene).
void EnterWithAvatar(Coords16 pos, u8 facing);
// Runs the scene described above: one entry per frame from frame 1.
std::vector<AvatarFrame> Walk(Coords16 pos, u8 facing, const std::vector<u16> &keys, int frames,
                              Arrange arrange = nullptr);
AvatarFrame Snapshot();

}   // namespace avatar_world
