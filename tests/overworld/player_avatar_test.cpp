// The player avatar on map A with held keys: turning and walking on, running,
// ledges, rock stairs, walls, ice, forced walks, spins, the first real step,
// the warp arrow and the collision codes with their precedence.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "avatar_world.h"
#include "constants/field.h"
#include "constants/flags.h"
#include "constants/metatile_behaviors.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "sound_support.h"
#include "system/sound_driver.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

using avatar_world::AvatarFrame;
using avatar_world::SetCell;
using avatar_world::SetWall;

// Plain floor around it on map A, clear of the map's events and objects.
constexpr Coords16 kStart = {20, 16};

std::vector<u16> Hold(u16 keys, int frames)
{
    return std::vector<u16>((size_t)frames, keys);
}

std::vector<u16> Then(std::vector<u16> a, const std::vector<u16> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The player's warp arrow sprite as the screen has it: shown or not, the map
// cell it marks and the direction its animation points.
struct WarpArrowView
{
    bool shown;
    u8 direction;
    s16 x, y;
};

WarpArrowView PlayerWarpArrow()
{
    ObjectEvent *o = PlayerAvatarObject();
    if (o == nullptr || o->warpArrowSpriteId >= MAX_SPRITES)
        return {false, 0, 0, 0};
    const Sprite &s = gSprites[o->warpArrowSpriteId];
    return {s.inUse && !s.invisible, (u8)(s.animNum + 1), s.data[0], s.data[1]};
}

class PlayerAvatarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        avatar_world::InstallAvatarWorld();
        gMapHeaders[field_world::kHeaderIndex[0]].allowRunning = TRUE;
    }
};

TEST_F(PlayerAvatarTest, ANewDirectionTurnsWhenStandingAndWalksOnWhenMoving)
{
    // Standing facing south, east is pressed: a turn in place, no tile change.
    std::vector<AvatarFrame> turn = avatar_world::Walk(kStart, DIR_SOUTH, Hold(DPAD_RIGHT, 1), 12);
    ASSERT_EQ(turn.size(), 12u);
    EXPECT_EQ(turn[0].facing, DIR_EAST);
    EXPECT_EQ(turn[0].action, GetWalkInPlaceFastMovementAction(DIR_EAST));
    EXPECT_EQ(turn[0].runningState, TURN_DIRECTION);
    EXPECT_EQ(turn.back().x, kStart.x);
    EXPECT_EQ(turn.back().y, kStart.y);

    // Walking south, east is held from the fourth frame on: once the south
    // tile is reached the walk goes east at once, without a turn in place.
    std::vector<u16> keys = Then(Hold(DPAD_DOWN, 3), Hold(DPAD_RIGHT, 40));
    std::vector<AvatarFrame> walk = avatar_world::Walk(kStart, DIR_SOUTH, keys, 40);
    int reachedSouth = -1;
    for (size_t i = 0; i < walk.size(); i++)
        if (walk[i].action == GetWalkNormalMovementAction(DIR_EAST))
        {
            reachedSouth = (int)i;
            break;
        }
    ASSERT_GT(reachedSouth, 0);
    for (int i = 0; i < reachedSouth; i++)
        EXPECT_NE(walk[(size_t)i].action, GetWalkInPlaceFastMovementAction(DIR_EAST)) << i;
    EXPECT_EQ(walk[(size_t)reachedSouth].y, kStart.y + 1);
    EXPECT_EQ(walk[(size_t)reachedSouth].x, kStart.x + 1);
    EXPECT_EQ(walk[(size_t)reachedSouth].runningState, MOVING);
}

TEST_F(PlayerAvatarTest, RunningNeedsBTheShoesTheMapAndTheTile)
{
    struct Case
    {
        const char *name;
        bool shoes, allowRunning, b, runTile, rockStairs;
        u8 (*expected)(u32);
        bool dash;
    };
    const Case cases[] = {
        {"B, shoes, map and tile run", true, true, true, false, false, GetPlayerRunMovementAction, true},
        {"no B walks", true, true, false, false, false, GetWalkNormalMovementAction, false},
        {"no shoes walks", false, true, true, false, false, GetWalkNormalMovementAction, false},
        {"a map without running walks", true, false, true, false, false, GetWalkNormalMovementAction, false},
        {"a tile that forbids running walks", true, true, true, true, false, GetWalkNormalMovementAction, false},
        {"rock stairs run slowly", true, true, true, false, true, GetPlayerRunSlowMovementAction, true},
        {"rock stairs walk slowly", true, true, false, false, true, GetWalkSlowMovementAction, false},
    };
    static const Case *sCase;
    for (const Case &c : cases)
    {
        sCase = &c;
        gMapHeaders[field_world::kHeaderIndex[0]].allowRunning = c.allowRunning;
        u16 keys = (u16)(DPAD_UP | (c.b ? B_BUTTON : 0));
        std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_NORTH, Hold(keys, 2), 2, [] {
            if (sCase->shoes)
                FlagSet(FLAG_SYS_RUNNING_SHOES);
            else
                FlagClear(FLAG_SYS_RUNNING_SHOES);
            if (sCase->runTile)
                SetCell(kStart.x, kStart.y, 0, MB_RUNNING_DISALLOWED);
            if (sCase->rockStairs)
                SetCell(kStart.x, kStart.y, 0, MB_ROCK_STAIRS);
        });
        ASSERT_FALSE(f.empty()) << c.name;
        EXPECT_EQ(f[0].action, c.expected(DIR_NORTH)) << c.name;
        EXPECT_EQ((f[0].flags & PLAYER_AVATAR_FLAG_DASH) != 0, c.dash) << c.name;
    }
}

TEST_F(PlayerAvatarTest, ALedgeIsJumpedOverAnImpassableCellAndCounted)
{
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, Hold(DPAD_DOWN, 1), 40, [] {
        SetCell(kStart.x, (s16)(kStart.y + 1), 0, MB_JUMP_SOUTH);
        MapGridSetMetatileImpassabilityAt(kStart.x, kStart.y + 1, TRUE);
    });
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f[0].action, GetJump2MovementAction(DIR_SOUTH));
    EXPECT_EQ(f.back().y, kStart.y + 2);
    EXPECT_EQ(GetGameStat(GAME_STAT_JUMPED_DOWN_LEDGES), 1u);
}

TEST_F(PlayerAvatarTest, AWallBumpsInPlaceAndTheAvatarStays)
{
    std::vector<AvatarFrame> f =
        avatar_world::Walk(kStart, DIR_NORTH, Hold(DPAD_UP, 30), 30, [] { SetWall(kStart.x, (s16)(kStart.y - 1)); });
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f[0].action, GetWalkInPlaceSlowMovementAction(DIR_NORTH));
    for (const AvatarFrame &a : f)
        EXPECT_EQ(a.y, kStart.y);
}

TEST_F(PlayerAvatarTest, ForcedMovementWaitsForTheFirstRealStep)
{
    // Made on a walk-east tile the avatar is controllable: standing still it
    // is not moved; once it steps onto a second walk-east tile the tiles act.
    std::vector<AvatarFrame> still = avatar_world::Walk(kStart, DIR_SOUTH, Hold(0, 20), 20, [] {
        SetCell(kStart.x, kStart.y, 0, MB_WALK_EAST);
    });
    ASSERT_FALSE(still.empty());
    EXPECT_EQ(still.back().x, kStart.x);
    EXPECT_TRUE(still.back().flags & PLAYER_AVATAR_FLAG_CONTROLLABLE);

    // South onto a walk-east tile: from there it is carried east two tiles
    // (over the next walk-east tile) without any key, onto plain floor.
    std::vector<u16> keys = Then(Hold(DPAD_DOWN, 1), Hold(0, 80));
    std::vector<AvatarFrame> carried = avatar_world::Walk(kStart, DIR_SOUTH, keys, 80, [] {
        SetCell(kStart.x, (s16)(kStart.y + 1), 0, MB_WALK_EAST);
        SetCell((s16)(kStart.x + 1), (s16)(kStart.y + 1), 0, MB_WALK_EAST);
    });
    ASSERT_FALSE(carried.empty());
    EXPECT_EQ(carried.back().x, kStart.x + 2);
    EXPECT_EQ(carried.back().y, kStart.y + 1);
    EXPECT_FALSE(carried.back().flags & PLAYER_AVATAR_FLAG_FORCED);
    EXPECT_FALSE(carried.back().flags & PLAYER_AVATAR_FLAG_CONTROLLABLE);
}

TEST_F(PlayerAvatarTest, IceSlidesUntilAWallAndHandsControlBackThatFrame)
{
    // Ice from the start cell's south to a wall three cells on: the avatar
    // slides to the last ice cell, then the next held key turns it at once.
    std::vector<u16> keys = Then(Hold(DPAD_DOWN, 1), Hold(0, 60));
    keys = Then(keys, Hold(DPAD_RIGHT, 10));
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, keys, 71, [] {
        for (s16 dy = 1; dy <= 3; dy++)
            SetCell(kStart.x, (s16)(kStart.y + dy), 0, MB_ICE);
        SetWall(kStart.x, (s16)(kStart.y + 4));
    });
    ASSERT_EQ(f.size(), 71u);
    EXPECT_EQ(f[60].y, kStart.y + 3);
    EXPECT_FALSE(f[60].flags & PLAYER_AVATAR_FLAG_FORCED);
    // The slide moved at walk-fast speed with the step animation off.
    bool slid = false;
    for (const AvatarFrame &a : f)
        slid = slid || a.action == GetWalkFastMovementAction(DIR_SOUTH);
    EXPECT_TRUE(slid);
    EXPECT_EQ(f[61].facing, DIR_EAST);
    EXPECT_EQ(f[61].x, kStart.x);
}

TEST_F(PlayerAvatarTest, ASpinRunsOverPlainFloorUntilAStopTile)
{
    // A spin-down tile south of the start, plain floor, then a stop tile four
    // cells on: the spin carries the avatar to the stop tile and ends there.
    std::vector<u16> keys = Then(Hold(DPAD_DOWN, 1), Hold(0, 120));
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, keys, 120, [] {
        SetCell(kStart.x, (s16)(kStart.y + 1), 0, MB_SPIN_DOWN);
        SetCell(kStart.x, (s16)(kStart.y + 4), 1, MB_STOP_SPINNING);
    });
    ASSERT_FALSE(f.empty());
    bool spun = false;
    for (const AvatarFrame &a : f)
        spun = spun || a.action == GetSpinMovementAction(DIR_SOUTH);
    EXPECT_TRUE(spun);
    EXPECT_EQ(f.back().y, kStart.y + 4);
    EXPECT_FALSE(f.back().flags & PLAYER_AVATAR_FLAG_FORCED);
}

TEST_F(PlayerAvatarTest, PreventStepStopsInputButTheWarpArrowStillUpdates)
{
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_NORTH, Hold(DPAD_UP, 20), 20, [] {
        SetCell(kStart.x, kStart.y, 0, MB_NORTH_ARROW_WARP);
        gPlayerAvatar.preventStep = TRUE;
        ObjectEvent *o = PlayerAvatarObject();
        o->movementDirection = DIR_NORTH;
        o->currentMetatileBehavior = MB_NORTH_ARROW_WARP;
    });
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back().y, kStart.y);
    WarpArrowView arrow = PlayerWarpArrow();
    EXPECT_TRUE(arrow.shown);
    EXPECT_EQ(arrow.direction, DIR_NORTH);
    EXPECT_EQ(arrow.x, kStart.x);
    EXPECT_EQ(arrow.y, kStart.y - 1);
}

TEST_F(PlayerAvatarTest, TheWarpArrowShowsFacingItsDirectionAndHidesAfterward)
{
    // On an east arrow warp: facing south hides it, turning east shows it one
    // cell east, stepping west off the tile hides it again.
    avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
    SetCell(kStart.x, kStart.y, 0, MB_EAST_ARROW_WARP);
    ObjectEvent *o = PlayerAvatarObject();
    ASSERT_NE(o, nullptr);
    o->currentMetatileBehavior = MB_EAST_ARROW_WARP;
    HandleWarpArrowSpriteHideShow(o);
    EXPECT_FALSE(PlayerWarpArrow().shown);
    o->movementDirection = DIR_EAST;
    HandleWarpArrowSpriteHideShow(o);
    WarpArrowView arrow = PlayerWarpArrow();
    EXPECT_TRUE(arrow.shown);
    EXPECT_EQ(arrow.direction, DIR_EAST);
    EXPECT_EQ(arrow.x, kStart.x + 1);
    EXPECT_EQ(arrow.y, kStart.y);
    o->currentMetatileBehavior = MB_NORMAL;
    HandleWarpArrowSpriteHideShow(o);
    EXPECT_FALSE(PlayerWarpArrow().shown);
}

TEST_F(PlayerAvatarTest, CollisionCodesAndTheirPrecedence)
{
    struct Case
    {
        const char *name;
        void (*arrange)(void);
        u8 expected;
    };
    static constexpr s16 tx = kStart.x, ty = kStart.y + 1;   // the target, south
    const Case cases[] = {
        {"plain floor", [] {}, COLLISION_NONE},
        {"a wall", [] { SetWall(tx, ty); }, COLLISION_IMPASSABLE},
        {"a ledge over a wall", [] {
             SetCell(tx, ty, 0, MB_JUMP_SOUTH);
             MapGridSetMetatileImpassabilityAt(tx, ty, TRUE);
         },
         COLLISION_LEDGE_JUMP},
        {"an elevation mismatch on foot", [] {
             PlayerAvatarObject()->currentElevation = 3;
             SetCell(tx, ty, 0, MB_NORMAL, 4);
         },
         COLLISION_ELEVATION_MISMATCH},
        {"landing from the water", [] {
             PlayerAvatarObject()->currentElevation = 1;
             gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_SURFING;
         },
         COLLISION_STOP_SURFING},
        {"a boulder without strength", [] {
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, tx, ty, 3);
         },
         COLLISION_OBJECT_EVENT},
        {"a boulder with strength onto floor", [] {
             FlagSet(FLAG_SYS_USE_STRENGTH);
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, tx, ty, 3);
         },
         COLLISION_PUSHED_BOULDER},
        {"a boulder with strength into a wall", [] {
             FlagSet(FLAG_SYS_USE_STRENGTH);
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, tx, ty, 3);
             SetWall(tx, ty + 1);
         },
         COLLISION_OBJECT_EVENT},
        {"a boulder with strength into a hole in a wall", [] {
             FlagSet(FLAG_SYS_USE_STRENGTH);
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, tx, ty, 3);
             SetCell(tx, ty + 1, 0, MB_FALL_WARP);
             MapGridSetMetatileImpassabilityAt(tx, ty + 1, TRUE);
         },
         COLLISION_PUSHED_BOULDER},
        {"a boulder with strength onto a cave door", [] {
             FlagSet(FLAG_SYS_USE_STRENGTH);
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_PUSHABLE_BOULDER, 0, 20, tx, ty, 3);
             SetCell(tx, ty + 1, 0, MB_CAVE_DOOR);
         },
         COLLISION_OBJECT_EVENT},
        {"a boy with strength", [] {
             FlagSet(FLAG_SYS_USE_STRENGTH);
             SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, 20, tx, ty, 3);
         },
         COLLISION_OBJECT_EVENT},
    };
    for (const Case &c : cases)
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        avatar_world::EnterWithAvatar(kStart, DIR_SOUTH);
        c.arrange();
        ObjectEvent *o = PlayerAvatarObject();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(CheckForObjectEventCollision(o, tx, ty, DIR_SOUTH, (u8)MapGridGetMetatileBehaviorAt(tx, ty)),
                  c.expected)
            << c.name;
    }
}

TEST_F(PlayerAvatarTest, TheTransitionStateFollowsTheHeldMovement)
{
    std::vector<AvatarFrame> f = avatar_world::Walk(kStart, DIR_SOUTH, Then(Hold(DPAD_DOWN, 1), Hold(0, 30)), 30);
    ASSERT_GE(f.size(), 30u);
    // The state a frame reports is the one computed before its input.
    EXPECT_EQ(f[0].tileTransitionState, T_NOT_MOVING);
    EXPECT_EQ(f[3].tileTransitionState, T_TILE_TRANSITION);
    int center = -1;
    for (size_t i = 1; i < f.size(); i++)
        if (f[i].tileTransitionState == T_TILE_CENTER)
        {
            center = (int)i;
            break;
        }
    ASSERT_GT(center, 0);
    EXPECT_EQ(f[(size_t)center].y, kStart.y + 1);
    // Standing afterwards, the face action holds it in place: not moving.
    EXPECT_EQ(f.back().tileTransitionState, T_NOT_MOVING);
}

// Song 7 (the wall bump) armed on the first effect player.
void ArmBumpSound()
{
    orvane_test::ArmSoundEffect(7);
}

bool BumpPlayed()
{
    return orvane_test::SoundEffectPlayed(7);
}

TEST_F(PlayerAvatarTest, NoBumpSoundIntoArrowWarpsMatchingStairsOrANorthDoor)
{
    struct Case
    {
        const char *name;
        u8 own, north;   // behaviours of the avatar's cell and the cell north of it
        u8 direction;
        bool sound;
    };
    const Case cases[] = {
        {"a plain wall", MB_NORMAL, MB_NORMAL, DIR_NORTH, true},
        {"the arrow warp of the direction", MB_NORTH_ARROW_WARP, MB_NORMAL, DIR_NORTH, false},
        {"another arrow warp", MB_SOUTH_ARROW_WARP, MB_NORMAL, DIR_NORTH, true},
        {"up-left stairs facing west", MB_UP_LEFT_STAIR_WARP, MB_NORMAL, DIR_WEST, false},
        {"down-right stairs facing east", MB_DOWN_RIGHT_STAIR_WARP, MB_NORMAL, DIR_EAST, false},
        {"up-left stairs facing east", MB_UP_LEFT_STAIR_WARP, MB_NORMAL, DIR_EAST, true},
        {"a door to the north", MB_NORMAL, MB_WARP_DOOR, DIR_NORTH, false},
    };
    for (const Case &c : cases)
    {
        avatar_world::EnterWithAvatar(kStart, c.direction);
        SetCell(kStart.x, (s16)(kStart.y - 1), 1, c.north);
        PlayerAvatarObject()->currentMetatileBehavior = c.own;
        ArmBumpSound();
        PlayCollisionSoundIfNotFacingWarp(c.direction);
        EXPECT_EQ(BumpPlayed(), c.sound) << c.name;
    }
}

}   // namespace
