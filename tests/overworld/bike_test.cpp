// The bike: the input handlers by state, rolling down cycling-road slopes,
// the bike's collision on tiles that forbid running and on cracked ice, the
// speed classes and the bike music.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "constants/metatile_behaviors.h"
#include "field/object_movement.h"
#include "overworld/bike.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using avatar_world::AvatarFrame;
using avatar_world::SetCell;
using avatar_world::SetWall;

// Checks the bike in two ways: some tests write gPlayerAvatar by hand and call single bike
// functions, while others let avatar_world::Walk run whole frames and read the movement action and
// position recorded for them. Both kinds work on gPlayerAvatar, gMain and the map, which are
// global and outlive a test, so the fixture installs the world and clears gMain again each time.
// Where a test needs the map, it places the avatar first, since the bike flag, the cells and the
// handler state are written on top of that.
constexpr Coords16 kStart = {20, 14};

// Walk reads its keys as a list with one mask per frame: Hold(DPAD_RIGHT, 2) is {right, right},
// and Hold(0, 40) is forty frames with no key down.
std::vector<u16> Hold(u16 keys, int frames)
{
    return std::vector<u16>((size_t)frames, keys);
}

// Assigns the flags instead of adding to them, so on foot, surfing and dash are gone afterwards.
// The tests call it once the avatar is placed, inside the setup lambda where Walk does the
// placing.
void OnBike()
{
    gPlayerAvatar.flags = PLAYER_AVATAR_FLAG_MACH_BIKE;
}

class BikeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The save blocks are wiped before the world is installed; in the other order the wipe
        // would erase anything the installation stores in them.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        gMain = Main{};
    }
    void TearDown() override { gMain = Main{}; }
};

TEST_F(BikeTest, TheInputHandlerOfTheStateChoosesTheTransition)
{
    struct Case
    {
        const char *name;
        // Despite its name, moving is a direction: the avatar faces that way on entry and it
        // becomes movementDirection. running is the runningState the handler starts from.
        u8 state, running, moving;
        bool slope, b;
        u8 direction;
        // The direction goes in by pointer and may come out changed, so it is checked apart from
        // the returned transition. Standing still facing west with no key passes DIR_NONE and gets
        // DIR_WEST back, while the roll down a slope leaves DIR_NONE as it was.
        u8 transition, directionAfter, stateAfter, runningAfter;
    };
    const Case cases[] = {
        {"standing, no key", BIKE_STATE_NORMAL, NOT_MOVING, DIR_WEST, false, false, DIR_NONE,
         BIKE_TRANS_FACE_DIRECTION, DIR_WEST, BIKE_STATE_NORMAL, NOT_MOVING},
        {"standing, its own direction", BIKE_STATE_NORMAL, NOT_MOVING, DIR_WEST, false, false, DIR_WEST,
         BIKE_TRANS_MOVE, DIR_WEST, BIKE_STATE_NORMAL, MOVING},
        {"standing, a new direction turns", BIKE_STATE_NORMAL, NOT_MOVING, DIR_WEST, false, false, DIR_NORTH,
         BIKE_TRANS_TURNING, DIR_NORTH, BIKE_STATE_NORMAL, TURN_DIRECTION},
        {"rolling, a new direction moves", BIKE_STATE_NORMAL, MOVING, DIR_WEST, false, false, DIR_NORTH,
         BIKE_TRANS_MOVE, DIR_NORTH, BIKE_STATE_NORMAL, MOVING},
        {"a slope without B rolls down", BIKE_STATE_NORMAL, NOT_MOVING, DIR_SOUTH, true, false, DIR_NONE,
         BIKE_TRANS_DOWNHILL, DIR_NONE, BIKE_STATE_SLOPE, MOVING},
        {"a slope without B, pressing north", BIKE_STATE_NORMAL, NOT_MOVING, DIR_SOUTH, true, false, DIR_NORTH,
         BIKE_TRANS_UPHILL, DIR_NORTH, BIKE_STATE_SLOPE, MOVING},
        {"a slope with B and a direction climbs", BIKE_STATE_NORMAL, NOT_MOVING, DIR_NORTH, true, true, DIR_NORTH,
         BIKE_TRANS_UPHILL, DIR_NORTH, BIKE_STATE_SLOPE, MOVING},
        {"a slope with B and no key stands", BIKE_STATE_NORMAL, NOT_MOVING, DIR_NORTH, true, true, DIR_NONE,
         BIKE_TRANS_FACE_DIRECTION, DIR_NORTH, BIKE_STATE_NORMAL, NOT_MOVING},
        {"turning takes the pending direction", BIKE_STATE_TURNING, NOT_MOVING, DIR_WEST, false, false, DIR_SOUTH,
         BIKE_TRANS_TURNING, DIR_EAST, BIKE_STATE_NORMAL, TURN_DIRECTION},
        {"on the slope, the same direction", BIKE_STATE_SLOPE, MOVING, DIR_SOUTH, true, false, DIR_SOUTH,
         BIKE_TRANS_DOWNHILL, DIR_SOUTH, BIKE_STATE_SLOPE, MOVING},
        {"on the slope, another direction turns", BIKE_STATE_SLOPE, MOVING, DIR_SOUTH, true, false, DIR_WEST,
         BIKE_TRANS_TURNING, DIR_WEST, BIKE_STATE_NORMAL, TURN_DIRECTION},
        {"off the slope, a direction moves", BIKE_STATE_SLOPE, MOVING, DIR_SOUTH, false, false, DIR_WEST,
         BIKE_TRANS_MOVE, DIR_WEST, BIKE_STATE_NORMAL, MOVING},
        {"off the slope, no key", BIKE_STATE_SLOPE, MOVING, DIR_SOUTH, false, false, DIR_NONE,
         BIKE_TRANS_FACE_DIRECTION, DIR_SOUTH, BIKE_STATE_NORMAL, NOT_MOVING},
    };
    for (const Case &c : cases)
    {
        // Cases without a slope write no cell, so they rely on entering the map to clear the slope
        // an earlier case put under the avatar.
        avatar_world::EnterWithAvatar(kStart, c.moving);
        OnBike();
        if (c.slope)
            SetCell(kStart.x, kStart.y, 0, MB_CYCLING_ROAD_PULL_DOWN);
        ObjectEvent *o = PlayerAvatarObject();
        // The object holds its own copy of the behavior under it. The cell may have changed since
        // the avatar entered, so the copy is read again, or the handler would miss the slope.
        o->currentMetatileBehavior = (u8)MapGridGetMetatileBehaviorAt(kStart.x, kStart.y);
        o->movementDirection = c.moving;
        gPlayerAvatar.acroBikeState = c.state;
        gPlayerAvatar.runningState = c.running;
        // The turning case presses south but must come out as east, the pending direction. No case
        // uses east as an input, so that result can come from nowhere else.
        gPlayerAvatar.newDirBackup = DIR_EAST;
        // Starts at a value other than zero, so that a handler which resets the speed step can be
        // told from one that leaves it alone.
        gPlayerAvatar.bikeFrameCounter = 2;
        gMain.heldKeys = c.b ? B_BUTTON : 0;
        u8 direction = c.direction;
        EXPECT_EQ(GetBikeTransitionId(&direction, 0, gMain.heldKeys), c.transition) << c.name;
        EXPECT_EQ(direction, c.directionAfter) << c.name;
        EXPECT_EQ(gPlayerAvatar.acroBikeState, c.stateAfter) << c.name;
        EXPECT_EQ(gPlayerAvatar.runningState, c.runningAfter) << c.name;
        // The normal handler and every turn settle the speed step.
        if (c.state == BIKE_STATE_NORMAL || c.transition == BIKE_TRANS_TURNING)
        {
            EXPECT_EQ(gPlayerAvatar.bikeFrameCounter, 0) << c.name;
        }
    }
}

TEST_F(BikeTest, ASlopeRollsSouthFasterAndJumpsLedgesWithoutB)
{
    // No key is held, so the slope alone moves the avatar. Rows 14 and 15 pull it down and row 16
    // is the ledge.
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, Hold(0, 40), 40, [] {
        OnBike();
        SetCell(kStart.x, kStart.y, 0, MB_CYCLING_ROAD_PULL_DOWN);
        SetCell(kStart.x, (s16)(kStart.y + 1), 0, MB_CYCLING_ROAD_PULL_DOWN);
        SetCell(kStart.x, (s16)(kStart.y + 2), 1, MB_JUMP_SOUTH);
        // The ledge is impassable too, so a plain step from row 15 would stop there and the jump
        // is the one way across.
        MapGridSetMetatileImpassabilityAt(kStart.x, kStart.y + 2, TRUE);
    });
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f[0].action, GetWalkFasterMovementAction(DIR_SOUTH));
    bool jumped = false;
    for (const AvatarFrame &a : f)
        jumped = jumped || a.action == GetJump2MovementAction(DIR_SOUTH);
    EXPECT_TRUE(jumped);
    // One roll from row 14 to 15, then a two-cell jump over 16, ends on row 17. That row has no
    // slope, so without a key the avatar stays there for the remaining frames.
    EXPECT_EQ(f.back().y, kStart.y + 3);
}

TEST_F(BikeTest, HoldingBOnASlopeClimbsAtNormalSpeed)
{
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_NORTH, Hold(DPAD_UP | B_BUTTON, 3), 3, [] {
        OnBike();
        SetCell(kStart.x, kStart.y, 0, MB_CYCLING_ROAD_PULL_DOWN);
    });
    ASSERT_FALSE(f.empty());
    // The first action decides the test: normal speed north, where the same tile without keys
    // gives the faster walk south.
    EXPECT_EQ(f[0].action, GetWalkNormalMovementAction(DIR_NORTH));
}

TEST_F(BikeTest, TheBikeBumpsIntoTilesThatForbidRunningAndCrossesCrackedIceFast)
{
    struct Case
    {
        const char *name;
        u8 behavior;
        // COLLISION_COUNT is no obstacle here: on cracked ice the bike still moves, and the value
        // merely selects the fast walk instead of the cruising action.
        u8 collision;
        u8 (*action)(u32);
    };
    const Case cases[] = {
        {"plain floor cruises", MB_NORMAL, COLLISION_NONE, GetRideWaterCurrentMovementAction},
        {"running forbidden bumps", MB_RUNNING_DISALLOWED, COLLISION_IMPASSABLE, GetWalkInPlaceNormalMovementAction},
        {"cracked ice", MB_CRACKED_ICE, COLLISION_COUNT, GetWalkFastMovementAction},
    };
    // The setup lambda captures nothing, so the behavior of the current case reaches it through a
    // static.
    static u8 sBehavior;
    for (const Case &c : cases)
    {
        sBehavior = c.behavior;
        avatar_world::EnterWithAvatar(kStart, DIR_EAST);
        OnBike();
        SetCell((s16)(kStart.x + 1), kStart.y, 0, c.behavior);
        EXPECT_EQ(GetBikeCollision(DIR_EAST), c.collision) << c.name;
        std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_EAST, Hold(DPAD_RIGHT, 2), 2, [] {
            OnBike();
            SetCell((s16)(kStart.x + 1), kStart.y, 0, sBehavior);
        });
        ASSERT_FALSE(f.empty()) << c.name;
        EXPECT_EQ(f[0].action, c.action(DIR_EAST)) << c.name;
    }
    // A wall still bumps.
    avatar_world::EnterWithAvatar(kStart, DIR_EAST);
    SetWall((s16)(kStart.x + 1), kStart.y);
    EXPECT_EQ(GetBikeCollision(DIR_EAST), COLLISION_IMPASSABLE);
}

TEST_F(BikeTest, SpeedClasses)
{
    struct Case
    {
        // The counter matters for the mach bike alone: 0, 1 and 2 give normal, fast and fastest
        // there, while on foot a counter of 2 still gives normal speed.
        u8 flags, counter, speed;
    };
    const Case cases[] = {
        {PLAYER_AVATAR_FLAG_MACH_BIKE, 0, PLAYER_SPEED_NORMAL},
        {PLAYER_AVATAR_FLAG_MACH_BIKE, 1, PLAYER_SPEED_FAST},
        {PLAYER_AVATAR_FLAG_MACH_BIKE, 2, PLAYER_SPEED_FASTEST},
        {PLAYER_AVATAR_FLAG_ACRO_BIKE, 0, PLAYER_SPEED_FASTER},
        {PLAYER_AVATAR_FLAG_SURFING, 0, PLAYER_SPEED_FAST},
        {PLAYER_AVATAR_FLAG_ON_FOOT | PLAYER_AVATAR_FLAG_DASH, 0, PLAYER_SPEED_FAST},
        {PLAYER_AVATAR_FLAG_ON_FOOT, 2, PLAYER_SPEED_NORMAL},
    };
    for (const Case &c : cases)
    {
        gPlayerAvatar.flags = c.flags;
        gPlayerAvatar.bikeFrameCounter = c.counter;
        EXPECT_EQ(GetPlayerSpeed(), c.speed) << (int)c.flags << " " << (int)c.counter;
    }
    Bike_UpdateBikeCounterSpeed(2);
    // The speed is not the counter itself: a counter of 2 gives a speed of 3. Stopping the bike
    // must clear both.
    EXPECT_EQ(gPlayerAvatar.bikeSpeed, 3);
    Bike_SetBikeStill();
    EXPECT_EQ(gPlayerAvatar.bikeFrameCounter, 0);
    EXPECT_EQ(gPlayerAvatar.bikeSpeed, 0);
}

TEST_F(BikeTest, TheBikeMusicPlaysOnlyWhereItMayReplaceTheMapMusic)
{
    struct Case
    {
        const char *name;
        u8 section;
        u16 saved;
    };
    const Case cases[] = {
        {"a town", field_world::kSectionA, MUS_CYCLING},
        {"the plateau", MAPSEC_SUMMITRY_PLATEAU, 0},
    };
    for (const Case &c : cases)
    {
        avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
        // Overrides the section of the map just entered; savedMusic is then cleared so that a
        // value found later comes from the bike.
        gMapHeader.regionMapSectionId = c.section;
        gSaveBlock1Ptr->savedMusic = 0;
        GetOnOffBike(PLAYER_AVATAR_FLAG_MACH_BIKE);
        EXPECT_TRUE(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE)) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->savedMusic, c.saved) << c.name;
        // The same call toggles: the first one mounts, this one dismounts and must clear the saved
        // music. On the plateau mounting works as well, just without the music.
        GetOnOffBike(PLAYER_AVATAR_FLAG_MACH_BIKE);
        EXPECT_TRUE(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ON_FOOT)) << c.name;
        EXPECT_FALSE(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE)) << c.name;
        EXPECT_EQ(gSaveBlock1Ptr->savedMusic, 0) << c.name;
    }
}

TEST_F(BikeTest, BikingIsRefusedWhileSurfingAndOnTilesThatForbidRunning)
{
    avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
    EXPECT_FALSE(IsBikingDisallowedByPlayer());
    gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_SURFING;
    EXPECT_TRUE(IsBikingDisallowedByPlayer());
    // Surfing is taken off again so that the next refusal can come from the tile alone.
    gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_SURFING;
    SetCell(kStart.x, kStart.y, 0, MB_RUNNING_DISALLOWED);
    EXPECT_TRUE(IsBikingDisallowedByPlayer());
}

}   // namespace
