// The player avatar carried by the floor: each walk, current, slide and spin
// tile, entered from the north, moves the avatar its own way with its own
// movement until plain floor (or a stop tile, for spins).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "field/object_movement.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "system/save_blocks.h"
#include "wild_world.h"

namespace {

using avatar_world::AvatarFrame;
using avatar_world::SetCell;

// Plain floor around it on map A, clear of the map's events and objects.
constexpr Coords16 kStart = {20, 16};

// The tile under test goes south of the start; a spin's stop tile one cell on
// in the tile's direction. Arrange is a plain function, so these are globals.
u8 gBehavior, gStopBehavior;
s16 gStopX, gStopY;

void ArrangeTiles()
{
    SetCell(kStart.x, (s16)(kStart.y + 1), 0, gBehavior);
    if (gStopBehavior != 0)
        SetCell(gStopX, gStopY, 1, gStopBehavior);
}

class PlayerAvatarForced : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        // No encounter tables from an earlier test: a step onto the floor
        // could start a battle.
        wild_world::ClearWildData();
    }
};

TEST_F(PlayerAvatarForced, EachCarryingTileMovesTheAvatarItsOwnWay)
{
    const struct
    {
        const char *name;
        u8 behavior;
        u8 dir;
        u8 (*action)(u32);
        bool spins;
        u8 facing;   // at the end
    } cases[] = {
        {"walk south", MB_WALK_SOUTH, DIR_SOUTH, GetWalkNormalMovementAction, false, DIR_SOUTH},
        {"walk north", MB_WALK_NORTH, DIR_NORTH, GetWalkNormalMovementAction, false, DIR_NORTH},
        {"walk west", MB_WALK_WEST, DIR_WEST, GetWalkNormalMovementAction, false, DIR_WEST},
        {"walk east", MB_WALK_EAST, DIR_EAST, GetWalkNormalMovementAction, false, DIR_EAST},
        {"current south", MB_SOUTHWARD_CURRENT, DIR_SOUTH, GetRideWaterCurrentMovementAction, false, DIR_SOUTH},
        {"current north", MB_NORTHWARD_CURRENT, DIR_NORTH, GetRideWaterCurrentMovementAction, false, DIR_NORTH},
        {"current west", MB_WESTWARD_CURRENT, DIR_WEST, GetRideWaterCurrentMovementAction, false, DIR_WEST},
        {"current east", MB_EASTWARD_CURRENT, DIR_EAST, GetRideWaterCurrentMovementAction, false, DIR_EAST},
        // A slide keeps the facing the avatar entered with.
        {"slide south", MB_SLIDE_SOUTH, DIR_SOUTH, GetWalkFastMovementAction, false, DIR_SOUTH},
        {"slide north", MB_SLIDE_NORTH, DIR_NORTH, GetWalkFastMovementAction, false, DIR_SOUTH},
        {"slide west", MB_SLIDE_WEST, DIR_WEST, GetWalkFastMovementAction, false, DIR_SOUTH},
        {"slide east", MB_SLIDE_EAST, DIR_EAST, GetWalkFastMovementAction, false, DIR_SOUTH},
        {"spin up", MB_SPIN_UP, DIR_NORTH, GetSpinMovementAction, true, DIR_NORTH},
        {"spin left", MB_SPIN_LEFT, DIR_WEST, GetSpinMovementAction, true, DIR_WEST},
        {"spin right", MB_SPIN_RIGHT, DIR_EAST, GetSpinMovementAction, true, DIR_EAST},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        s16 dx = c.dir == DIR_WEST ? -1 : c.dir == DIR_EAST ? 1 : 0;
        s16 dy = c.dir == DIR_NORTH ? -1 : c.dir == DIR_SOUTH ? 1 : 0;
        const Coords16 end = {(s16)(kStart.x + dx), (s16)(kStart.y + 1 + dy)};
        gBehavior = c.behavior;
        gStopBehavior = c.spins ? MB_STOP_SPINNING : 0;
        gStopX = end.x;
        gStopY = end.y;

        std::vector<u16> keys((size_t)80, 0);
        keys[0] = DPAD_DOWN;
        std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, keys, 80, ArrangeTiles);
        ASSERT_FALSE(f.empty());
        bool carried = false;
        for (const AvatarFrame &a : f)
            carried = carried || a.action == c.action(c.dir);
        EXPECT_TRUE(carried);
        EXPECT_EQ(f.back().x, end.x);
        EXPECT_EQ(f.back().y, end.y);
        EXPECT_EQ(f.back().facing, c.facing);
        EXPECT_FALSE(f.back().flags & PLAYER_AVATAR_FLAG_FORCED);
    }
}

}   // namespace
