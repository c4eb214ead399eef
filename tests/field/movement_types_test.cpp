// Movement types run frame by frame on the movement world: wanderers and
// their range, blocked picks and locked faces, lookers and rotators turning
// toward a running trainer's target, the direction pickers, back and forth,
// the walking loops, copiers, disguises, buried and repeating types, and the
// bounds on waits, step chains and saved bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/movement_types.h"
#include "field/object_movement.h"
#include "field_effect_watch.h"
#include "movement_world.h"
#include "overworld/player_avatar.h"
#include "system/random.h"

namespace {

using namespace movement_world;

// The tile that most tests spawn their object on. The offsets the tests use reach at most five
// tiles from it, so a step that fails is blocked by a test's own blocker or range, not by the map.
constexpr s16 kX = 15, kY = 15;   // open ground all around

// Shared fixture. State lives in the game's globals (object events, sprites, player avatar, save
// blocks, delay and direction tables), and SetUp prepares it once per test. A test that loops over
// cases therefore calls EnterMovementMap itself before spawning, so one case's objects don't stand
// in the way of the next.
class MovementTypes : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallMovementWorld();
        EnterMovementMap();
        // A fixed seed makes the random picks and delays repeat from run to run. The tests that
        // expect a wanderer or looker to reach its whole set of tiles or directions within a frame
        // count depend on this.
        SeedRng(0x1234);
        // Effects only answer "no sprite": the movement types are watched
        // without the sprites of the effects they start.
        field_effect_watch::Answer(0);
    }
    // Later tests get the game's scripts again.
    void TearDown() override { field_effect_watch::Restore(); }

    // Mover's fields are given in order: local id, movement type, x, y, range x, range y, trainer
    // type and sight distance. Trailing ones may be left out.
    static ObjectEvent &Spawn(const Mover &m)
    {
        u8 slot = SpawnMover(m);
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // The fallback to slot 0 below keeps the reference valid while the failure is reported.
        EXPECT_LT(slot, OBJECT_EVENTS_COUNT);
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    // A plain standing object (type 0) that blocks a tile.
    static ObjectEvent &Blocker(u8 localId, s16 x, s16 y) { return Spawn({localId, 0, x, y}); }
    static Sprite &SpriteOf(const ObjectEvent &o) { return gSprites[o.spriteId]; }
    // data[1] holds the movement type's current step. The tests read 1 as waiting in the copiers,
    // and 2 as resting or acting, depending on the type.
    static s16 Step(const ObjectEvent &o) { return SpriteOf(o).data[1]; }
    // One frame of this object's sprite only: its callback, then its
    // animation.
    static void Frame(const ObjectEvent &o, int frames = 1)
    {
        for (int i = 0; i < frames; i++)
        {
            // Other objects get no frame here, so blockers and the player stay exactly as the test
            // left them. Running the callback first lets the animation advance on what the
            // callback has just set.
            SpriteOf(o).callback(&SpriteOf(o));
            AnimateSprite(&SpriteOf(o));
        }
    }
    static void SetDelays(u16 *table, u16 frames)
    {
        // With all four entries equal, whichever one is drawn gives the same wait, so random
        // delays become exact frame counts.
        for (int i = 0; i < 4; i++)
            table[i] = frames;
    }
    // Fills the four one-byte entries with one direction, so a random pick from this table has a
    // single possible result.
    static void SetStandardDirections(u8 direction) { memset(gStandardDirections, direction, 4); }
    // Overwrites the whole flags field, so any other avatar flag is cleared too.
    static void Run(bool on) { gPlayerAvatar.flags = on ? PLAYER_AVATAR_FLAG_DASH : 0; }
    // The frames at which the object's facing changes, within `frames`.
    static std::vector<std::pair<int, u8>> Turns(const ObjectEvent &o, int frames)
    {
        std::vector<std::pair<int, u8>> turns;
        u8 facing = o.facingDirection;
        // Frames count from 1, so a turn in the very first frame run here is reported as 1.
        // Callers that ran frames earlier must add them.
        for (int f = 1; f <= frames; f++)
        {
            Frame(o);
            // The assignment inside the call below moves the reference facing along, so the next
            // entry is a change from this direction and a held facing is recorded once.
            if (o.facingDirection != facing)
                turns.emplace_back(f, facing = o.facingDirection);
        }
        return turns;
    }
    // A fresh sprite for the object, as on re-entering the view.
    static void Respawn(ObjectEvent &o)
    {
        // Only the sprite is replaced. The object event keeps its slot and fields, such as
        // directionSequenceIndex, while the step and countdown in the sprite's data start over.
        DestroySprite(&SpriteOf(o));
        // The slot number comes from pointer subtraction, so the reference must point into
        // gObjectEvents and not to a copy.
        SpawnObjectEventOnReturnToField((u8)(&o - gObjectEvents), 0, 0);
        ASSERT_LT(o.spriteId, MAX_SPRITES);
    }
};

// --- Wander ---

TEST_F(MovementTypes, WanderersStayInTheirRangeAndOnTheirAxis)
{
    // Types 3 to 6 also get a range on the axis they must not use. Type 3 has a range of 2 in x,
    // for example, so it is the type and not a zero range that keeps it in its column.
    const struct
    {
        u8 type;
        u8 rangeX, rangeY;
        bool movesX, movesY;
    } cases[] = {
        {2, 2, 1, true, true},
        {80, 1, 2, true, true},
        {3, 2, 2, false, true},
        {4, 1, 1, false, true},
        {5, 2, 2, true, false},
        {6, 1, 1, true, false},
    };
    // One-frame waits fit enough steps into the 8000 frames for the walk to reach the corners of
    // its range.
    SetDelays(gMovementDelaysMedium, 1);
    for (const auto &c : cases)
    {
        EnterMovementMap();
        ObjectEvent &o = Spawn({1, c.type, kX, kY, c.rangeX, c.rangeY});
        std::set<std::pair<s16, s16>> seen;
        for (int f = 0; f < 8000; f++)
        {
            Frame(o);
            // Checked after each frame rather than at the end, since a wanderer could leave its
            // range and come back unnoticed.
            ASSERT_LE(std::abs(o.currentCoords.x - kX), c.rangeX) << "type " << (int)c.type << " frame " << f;
            ASSERT_LE(std::abs(o.currentCoords.y - kY), c.rangeY) << "type " << (int)c.type << " frame " << f;
            if (!c.movesX)
            {
                ASSERT_EQ(o.currentCoords.x, kX) << "type " << (int)c.type;
            }
            if (!c.movesY)
            {
                ASSERT_EQ(o.currentCoords.y, kY) << "type " << (int)c.type;
            }
            seen.insert({o.currentCoords.x, o.currentCoords.y});
        }
        // A range counts tiles to both sides plus the start tile. Type 2 with ranges 2 and 1 gives
        // 5 * 3 = 15 tiles; type 3, which moves only in y, gives 1 * 5 = 5.
        size_t tiles = (size_t)(c.movesX ? 2 * c.rangeX + 1 : 1) * (c.movesY ? 2 * c.rangeY + 1 : 1);
        EXPECT_EQ(seen.size(), tiles) << "type " << (int)c.type << " visits every tile of its range";
    }
}

TEST_F(MovementTypes, ABlockedPickTurnsFacesWaitsANewDelayAndPicksAgain)
{
    // Each pick is now east, straight into the blocker one tile away, so each cycle is a failed
    // pick, a turn and a wait of known length.
    SetStandardDirections(DIR_EAST);
    SetDelays(gMovementDelaysMedium, 20);
    ObjectEvent &o = Spawn({1, 2, kX, kY, 3, 3});
    Blocker(2, kX + 1, kY);
    // The first pick turns it east at once; it never steps there. A wait
    // begins where the countdown goes up.
    auto waitStarts = [&](int frames) {
        std::vector<int> starts;
        for (int f = 0; f < frames; f++)
        {
            // The countdown is compared as unsigned. It falls while waiting, so a higher value
            // after the frame means a new delay was loaded.
            u16 before = (u16)SpriteOf(o).data[3];
            Frame(o);
            if ((u16)SpriteOf(o).data[3] > before)
                starts.push_back(f);
            EXPECT_EQ(o.currentCoords.x, kX);
            EXPECT_EQ(o.currentCoords.y, kY);
        }
        return starts;
    };
    std::vector<int> waits = waitStarts(200);
    EXPECT_EQ(o.facingDirection, DIR_EAST);
    // The cycle is taken between the second and third waits, and the loop below needs at least one
    // more to compare. With a 20-frame delay, 200 frames give about ten.
    ASSERT_GE(waits.size(), 4u);
    // The countdown starts in the frame the face ends.
    int cycle = waits[2] - waits[1];
    // The range of one frame either way leaves room for how the face and the pick share frames
    // with the wait; the exact length is then held constant by the loop below.
    EXPECT_GE(cycle, 19);
    EXPECT_LE(cycle, 21);
    for (size_t i = 2; i < waits.size(); i++)
        EXPECT_EQ(waits[i] - waits[i - 1], cycle) << "wait " << i;
    // Each wait draws a new delay: longer delays lengthen the cycle by as
    // much.
    SetDelays(gMovementDelaysMedium, 50);
    // The old countdown may still be running when the table changes. It runs out before the first
    // start recorded here, so the gap measured below is a full wait under the new delay.
    waits = waitStarts(300);
    ASSERT_GE(waits.size(), 3u);
    // Only the delay differs, so the cycle grows by 50 - 20 = 30 frames; a cycle of 20 would
    // become 50.
    EXPECT_EQ(waits[2] - waits[1], cycle + 30);
}

TEST_F(MovementTypes, AFacingLockedWandererWalksWithoutTurningItsFace)
{
    SetStandardDirections(DIR_EAST);
    SetDelays(gMovementDelaysMedium, 4);
    ObjectEvent &o = Spawn({1, 2, kX, kY, 3, 3});
    ASSERT_EQ(o.facingDirection, DIR_SOUTH);
    // Locked only after the spawn has set the south facing, so that walking east would show up as
    // a change of face.
    o.facingDirectionLocked = TRUE;
    Frame(o, 200);
    // Three steps of about 16 frames with 4-frame waits end well within 200 frames. After that the
    // range of 3 holds it at this tile.
    EXPECT_EQ(o.currentCoords.x, kX + 3);
    EXPECT_EQ(o.facingDirection, DIR_SOUTH);
}

// --- Looking trainers ---

TEST_F(MovementTypes, ALookingTrainerTurnsAtOnceOnlyTowardARunningPlayerInSight)
{
    // Sight is 3 tiles on either axis, so the corner (-3, 3) counts as seen and resolves to the
    // vertical, while 4 tiles away does not. Trainer types 1 and 3 react; types 0 and 2, and a
    // player who isn't running, leave the object to its own waits.
    const struct
    {
        u8 trainerType;
        bool running;
        s16 dx, dy;
        u8 early;   // the direction it turns to at once, 0 none
    } cases[] = {
        {1, true, -2, 0, DIR_WEST},
        {3, true, 0, 3, DIR_SOUTH},
        {1, true, -3, 3, DIR_SOUTH},
        {3, true, -3, -2, DIR_WEST},
        {1, true, 3, 1, DIR_EAST},
        {1, false, 2, 0, 0},
        {1, true, 4, 0, 0},
        {1, true, 0, -4, 0},
        {0, true, 2, 0, 0},
        {2, true, 2, 0, 0},
    };
    for (const auto &c : cases)
    {
        EnterMovementMap();
        // North at the start and east for ordinary picks keep the outcomes apart: north means
        // still waiting, and east in the unseen cases means the normal turn at the end of the
        // wait.
        gInitialMovementTypeFacingDirections[1] = DIR_NORTH;
        SetStandardDirections(DIR_EAST);
        SetDelays(gMovementDelaysMedium, 200);
        ObjectEvent &o = Spawn({1, 1, kX, kY, 0, 0, c.trainerType, 3});
        SpawnPlayer((s16)(kX + c.dx), (s16)(kY + c.dy));
        Run(false);
        Frame(o, 60);   // mid-wait
        ASSERT_EQ(o.facingDirection, DIR_NORTH);
        Run(c.running);
        // A single frame is enough for the early turn. The wait has about 140 frames left, so a
        // turn here can't be the object's own.
        Frame(o);
        if (c.early != 0)
        {
            EXPECT_EQ(o.facingDirection, c.early) << "trainer " << (int)c.trainerType << " dx " << c.dx;
            continue;
        }
        // Otherwise its own rhythm: the first turn comes when the wait ends.
        std::vector<std::pair<int, u8>> turns = Turns(o, 200);
        ASSERT_FALSE(turns.empty()) << "trainer " << (int)c.trainerType << " dx " << c.dx;
        // 61 frames ran before Turns began counting: 60 walking and 1 after the switch. A first
        // turn at 139 is therefore frame 200, the full delay.
        EXPECT_GE(turns[0].first + 61, 200);
        EXPECT_EQ(turns[0].second, DIR_EAST);
    }
}

TEST_F(MovementTypes, TheDirectionPickersLimitTheirDirectionsAndTiesGoVertical)
{
    constexpr u8 S = DIR_SOUTH, N = DIR_NORTH, W = DIR_WEST, E = DIR_EAST;
    // dx and dy run from the object to its target, with positive y downward. The longer axis
    // decides first, and a direction the kind lacks falls back to one it has. Kind 3 knows only
    // north and west: (3, 1) points east, then south, and ends at north, while (-1, 2) points
    // south and falls back to west.
    const struct
    {
        u8 kind;
        s16 dx, dy;
        u8 direction;
    } cases[] = {
        {0, 3, 1, E},
        {0, -3, 1, W},
        {0, 1, 3, S},
        {0, 1, -3, N},
        {0, 2, 2, S},
        {0, -2, -2, N},
        {0, 0, 0, S},
        {1, 5, 0, S},
        {1, -5, -1, N},
        {2, 0, 5, E},
        {2, -1, 5, W},
        {3, 3, 1, N},
        {3, -3, 1, W},
        {3, -1, 2, W},
        {3, -1, -2, N},
        {3, 1, 2, N},
        {4, 3, 1, E},
        {4, -3, 1, N},
        {4, 1, 2, E},
        {4, 1, -2, N},
        {4, -1, 2, N},
        {5, -3, 1, W},
        {5, 3, 1, S},
        {5, -1, -2, W},
        {5, -1, 2, S},
        {5, 1, -2, S},
        {6, 3, 1, E},
        {6, -3, 1, S},
        {6, 1, -2, E},
        {6, -1, -2, S},
        {6, 1, 2, S},
        {7, -3, 1, W},
        {7, 3, 1, S},
        {7, -1, -3, N},
        {8, 3, -1, E},
        {8, -3, -1, N},
        {8, 1, 3, S},
        {9, 1, -3, N},
        {9, 1, 3, E},
        {9, -3, -1, W},
        {10, 1, 3, S},
        {10, 1, -3, E},
        {10, -3, 1, W},
        {10, 0, 0, S},
    };
    for (const auto &c : cases)
    {
        // The pickers take the distances as separate arguments and so rely on the caller for
        // matching absolute values.
        s16 ax = (s16)std::abs(c.dx), ay = (s16)std::abs(c.dy);
        EXPECT_EQ(gGetVectorDirectionFuncs[c.kind](c.dx, c.dy, ax, ay), c.direction)
            << "kind " << (int)c.kind << " (" << c.dx << ", " << c.dy << ")";
    }
}

TEST_F(MovementTypes, AFaceDownAndUpTrainerWithTheRunningPlayerExactlyToItsRightTurnsDown)
{
    // Starting north makes the expected south a visible turn. The player is level with the object,
    // so dy is 0 and the up-or-down picker has no vertical lead to follow; it settles on south.
    gInitialMovementTypeFacingDirections[13] = DIR_NORTH;
    // The long delay rules out an ordinary turn in the eleven frames run here.
    SetDelays(gMovementDelaysMedium, 200);
    ObjectEvent &o = Spawn({1, 13, kX, kY, 0, 0, 1, 3});
    SpawnPlayer(kX + 2, kY);
    Frame(o, 10);
    ASSERT_EQ(o.facingDirection, DIR_NORTH);
    // The second argument selects the direction picker, here the up-or-down one. The player
    // already stands within sight, so it is the missing dash alone that gives no direction.
    EXPECT_EQ(TryGetTrainerEncounterDirection(&o, 1), DIR_NONE);   // walking
    Run(true);
    Frame(o);
    EXPECT_EQ(o.facingDirection, DIR_SOUTH);
}

TEST_F(MovementTypes, LookBetweenTypesTurnOnlyAmongTheirDirections)
{
    // The sets list the directions an object turns to. The one it spawns with gets in only when
    // the object later turns back to it, which 2000 frames leave ample time for.
    const struct
    {
        u8 type;
        std::set<u8> directions;
    } cases[] = {
        {13, {DIR_SOUTH, DIR_NORTH}},
        {14, {DIR_WEST, DIR_EAST}},
        {15, {DIR_NORTH, DIR_WEST}},
        {16, {DIR_NORTH, DIR_EAST}},
        {17, {DIR_SOUTH, DIR_WEST}},
        {18, {DIR_SOUTH, DIR_EAST}},
        {19, {DIR_SOUTH, DIR_NORTH, DIR_WEST}},
        {20, {DIR_SOUTH, DIR_NORTH, DIR_EAST}},
        {21, {DIR_NORTH, DIR_WEST, DIR_EAST}},
        {22, {DIR_SOUTH, DIR_WEST, DIR_EAST}},
        {1, {DIR_SOUTH, DIR_NORTH, DIR_WEST, DIR_EAST}},
    };
    for (const auto &c : cases)
    {
        EnterMovementMap();
        ObjectEvent &o = Spawn({1, c.type, kX, kY});
        std::set<u8> seen;
        for (auto [frame, direction] : Turns(o, 2000))
            seen.insert(direction);
        // Equality checks both ways: no direction outside the type's set is taken, and none of the
        // set is left out.
        EXPECT_EQ(seen, c.directions) << "type " << (int)c.type;
        EXPECT_EQ(o.currentCoords.x, kX);
    }
}

// --- Facing and rotating ---

TEST_F(MovementTypes, RotatorsTurnAQuarterEveryWaitInTheirOrder)
{
    // Both start facing south. Type 23 goes round counterclockwise and type 24 clockwise, and the
    // fifth turn shows the order closing on itself.
    const struct
    {
        u8 type;
        std::vector<u8> order;
    } cases[] = {
        {23, {DIR_EAST, DIR_NORTH, DIR_WEST, DIR_SOUTH, DIR_EAST}},
        {24, {DIR_WEST, DIR_NORTH, DIR_EAST, DIR_SOUTH, DIR_WEST}},
    };
    for (const auto &c : cases)
    {
        EnterMovementMap();
        ObjectEvent &o = Spawn({1, c.type, kX, kY});
        ASSERT_EQ(o.facingDirection, DIR_SOUTH);
        // Allows 60 frames per quarter turn. Further turns that fit in are cut off below, so the
        // order compares with exactly five.
        std::vector<std::pair<int, u8>> turns = Turns(o, 5 * 60);
        ASSERT_GE(turns.size(), 5u);
        turns.resize(5);
        std::vector<u8> order;
        for (auto [frame, direction] : turns)
            order.push_back(direction);
        EXPECT_EQ(order, c.order) << "type " << (int)c.type;
        // Measured from the first turn to the second, which leaves out the frames spent on setup
        // after the spawn. The 4 frames of slack cover the facing between two waits.
        int cycle = turns[1].first - turns[0].first;
        EXPECT_GE(cycle, MOVEMENT_TYPE_ROTATE_DELAY);
        EXPECT_LE(cycle, MOVEMENT_TYPE_ROTATE_DELAY + 4);
        for (size_t i = 1; i < turns.size(); i++)
            EXPECT_EQ(turns[i].first - turns[i - 1].first, cycle);
    }
}

TEST_F(MovementTypes, ARotatingTrainerTurnsTowardARunningPlayerAfterItsFace)
{
    // The player stands exactly at the sight limit of 4 tiles, straight up. A clockwise rotator
    // facing south would turn west first, so north can only come from seeing the player.
    ObjectEvent &o = Spawn({1, 24, kX, kY, 0, 0, 1, 4});
    SpawnPlayer(kX, kY - 4);
    Frame(o, 10);
    Run(true);
    Frame(o, 5);
    EXPECT_EQ(o.facingDirection, DIR_NORTH);
    // It keeps facing the player rather than rotating on.
    Frame(o, 200);
    EXPECT_EQ(o.facingDirection, DIR_NORTH);
}

TEST_F(MovementTypes, AFaceDirectionObjectTurnedByAScriptStaysTurnedUntilRestarted)
{
    ObjectEvent &o = Spawn({1, 8, kX, kY, 0, 0, 1, 3});
    Frame(o, 5);
    ASSERT_EQ(o.facingDirection, DIR_NORTH);
    ASSERT_EQ(Step(o), 2);
    // False means the object accepted the movement. Without that, the wait below would watch for a
    // finish that has nothing to do with this turn.
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetFaceDirectionMovementAction(DIR_WEST)));
    // The limit of 30 frames turns a movement that doesn't finish into a failed assertion instead
    // of an endless loop.
    for (int f = 0; f < 30 && !o.heldMovementFinished; f++)
        Frame(o);
    ASSERT_TRUE(o.heldMovementFinished);
    // Clearing the held movement hands the sprite back to its movement type, which is still in its
    // resting step and so doesn't face north again.
    ObjectEventClearHeldMovementIfFinished(&o);
    // Nor does a running player in sight turn it.
    SpawnPlayer(kX + 2, kY);
    Run(true);
    Frame(o, 300);
    EXPECT_EQ(o.facingDirection, DIR_WEST);
    EXPECT_EQ(Step(o), 2);
    // A fresh spawn faces its initial direction again.
    RemoveObjectEvent(&o);
    ObjectEvent &again = Spawn({1, 8, kX, kY});
    Frame(again, 5);
    EXPECT_EQ(again.facingDirection, DIR_NORTH);
}

// --- Walk back and forth ---

TEST_F(MovementTypes, BackAndForthTurnsOnlyAtTheRangeEdgeAndAtItsStart)
{
    ObjectEvent &o = Spawn({1, 28, kX, kY, 2, 2});   // starts facing east
    std::vector<s16> xs = {kX};
    // Ten steps' worth of frames at 16 per tile, for the eight moves expected below.
    for (int f = 0; f < 16 * 10; f++)
    {
        Frame(o);
        // Records a tile only when x changes, so the many frames spent on one tile add a single
        // entry.
        if (xs.empty() || xs.back() != o.currentCoords.x)
            xs.push_back(o.currentCoords.x);
        ASSERT_EQ(o.currentCoords.y, kY);
    }
    // The walk covers only the side it first faces: from the start out two tiles and back, turning
    // at the start instead of going on to the west.
    std::vector<s16> expect = {kX, kX + 1, kX + 2, kX + 1, kX, kX + 1, kX + 2, kX + 1, kX};
    // Trims extra tiles, but a walk that is too short stays short and fails the comparison.
    xs.resize(std::min(xs.size(), expect.size()));
    EXPECT_EQ(xs, expect);
}

TEST_F(MovementTypes, BackAndForthBlockedWalksInPlaceTowardTheBlockerAndResumes)
{
    ObjectEvent &o = Spawn({1, 28, kX, kY, 2, 2});
    // The blocker is inside the range, on the tile where the object would normally turn. It must
    // stop beside it without treating that as its edge.
    ObjectEvent &b = Blocker(2, kX + 2, kY);
    Frame(o, 100);
    EXPECT_EQ(o.currentCoords.x, kX + 1);
    EXPECT_EQ(o.facingDirection, DIR_EAST);
    EXPECT_EQ(o.movementActionId, GetWalkInPlaceNormalMovementAction(DIR_EAST));
    // Index 0 is still the outward leg; a blocked step must not count as having reached the
    // turning point.
    EXPECT_EQ(o.directionSequenceIndex, 0);
    RemoveObjectEvent(&b);
    bool reached = false;
    // Leaves time for the walk in place under way to end before the real step begins.
    for (int f = 0; f < 40 && !reached; f++)
    {
        Frame(o);
        reached = o.currentCoords.x == kX + 2;
    }
    EXPECT_TRUE(reached);
}

// --- Walking sequences ---

struct Tile
{
    s16 x, y;
    // The defaulted equality also provides the != that EXPECT_NE uses on tiles.
    bool operator==(const Tile &) const = default;
};

// The tiles the object stands on at the start of each of its steps.
static std::vector<Tile> LoopTiles(ObjectEvent &o, int steps)
{
    std::vector<Tile> tiles;
    Sprite &s = gSprites[o.spriteId];
    // 20 frames per step is more than a normal walk takes, so an object that stops moving ends the
    // loop with too few tiles, which the caller checks for.
    for (int f = 0; f < steps * 20 && (int)tiles.size() < steps; f++)
    {
        u8 before = o.movementActionId;
        s.callback(&s);
        AnimateSprite(&s);
        EXPECT_LT(o.directionSequenceIndex, 4);
        // A step start is an action appearing where there was none. This relies on the previous
        // frame having ended with the action cleared. The coordinates already point at the next
        // tile by then, so the tile being left is in previousCoords.
        if (before == MOVEMENT_ACTION_NONE && o.movementActionId != MOVEMENT_ACTION_NONE)
            tiles.push_back({o.previousCoords.x, o.previousCoords.y});
    }
    return tiles;
}

TEST_F(MovementTypes, EveryWalkingSequenceLoopsBackToItsStartWithinItsRange)
{
    for (u8 type = 29; type <= 52; type++)
    {
        EnterMovementMap();
        ObjectEvent &o = Spawn({1, type, kX, kY, 2, 2});
        // 24 steps hold three full rounds of the longest loop allowed below, 8 steps, so a repeat
        // is compared over 16 pairs and not by chance.
        std::vector<Tile> tiles = LoopTiles(o, 24);
        ASSERT_EQ(tiles.size(), 24u) << "type " << (int)type;
        EXPECT_EQ(tiles[0], (Tile{kX, kY})) << "type " << (int)type;
        // It never marks time and never leaves the range.
        for (size_t i = 1; i < tiles.size(); i++)
        {
            // Two equal tiles in a row would mean the object walked in place on open ground.
            EXPECT_NE(tiles[i], tiles[i - 1]) << "type " << (int)type << " step " << i;
            EXPECT_LE(std::abs(tiles[i].x - kX), 2);
            EXPECT_LE(std::abs(tiles[i].y - kY), 2);
        }
        // It walks one loop again and again, starting on its start tile.
        size_t period = 1;
        auto repeats = [&](size_t p) {
            for (size_t i = 0; i + p < tiles.size(); i++)
                if (!(tiles[i + p] == tiles[i]))
                    return false;
            return true;
        };
        // Finds the smallest shift at which the list matches itself. If none does, the period ends
        // at 24 and fails the upper bound of 8.
        while (period < tiles.size() && !repeats(period))
            period++;
        EXPECT_GE(period, 4u) << "type " << (int)type;
        EXPECT_LE(period, 8u) << "type " << (int)type;
    }
}

TEST_F(MovementTypes, ABlockedLegWalksInPlaceAndRetries)
{
    ObjectEvent &o = Spawn({1, 29, kX, kY, 2, 2});   // up first
    ObjectEvent &b = Blocker(2, kX, kY - 1);
    Frame(o, 60);
    EXPECT_EQ(o.currentCoords.y, kY);
    EXPECT_EQ(o.facingDirection, DIR_NORTH);
    EXPECT_EQ(o.movementActionId, GetWalkInPlaceNormalMovementAction(DIR_NORTH));
    // The index must not move on while blocked, or the object would skip its upward leg and start
    // the loop elsewhere.
    EXPECT_EQ(o.directionSequenceIndex, 0);
    // Freed, it goes on up the same leg to the range edge.
    RemoveObjectEvent(&b);
    bool reached = false;
    for (int f = 0; f < 60 && !reached; f++)
    {
        Frame(o);
        // An unchanged x shows that it goes up both tiles before the leg to the right begins.
        ASSERT_EQ(o.currentCoords.x, kX);
        reached = o.currentCoords.y == kY - 2;
    }
    EXPECT_TRUE(reached);
}

TEST_F(MovementTypes, AFourthLegLeavingTheRangeWrapsToTheFirst)
{
    // Type 29's legs: up, right, left, down. Standing below its start on
    // the range edge with the fourth leg due, the leg would leave the range.
    ObjectEvent &o = Spawn({1, 29, kX, kY, 1, 1});
    // The spawn point stays the centre of the range. With a range of 1, the object now stands on
    // the lower edge, and the fourth leg, down, would lead to kY + 2.
    MoveObjectEventToMapCoords(&o, kX, kY + 1);
    o.directionSequenceIndex = 3;
    // The wrap and the start of the new step happen in the same frame; no frame is lost on the leg
    // that can't be walked.
    Frame(o);
    EXPECT_EQ(o.directionSequenceIndex, 0);
    EXPECT_EQ(o.movementDirection, DIR_NORTH);
    EXPECT_EQ(o.movementActionId, GetWalkNormalMovementAction(DIR_NORTH));
    // A saved index past the loop is taken within it.
    EnterMovementMap();
    ObjectEvent &p = Spawn({1, 29, kX, kY, 2, 2});
    // 201 is 50 * 4 + 1, so within the four legs it stands for leg 1.
    p.directionSequenceIndex = 201;   // leg 1, right
    Frame(p);
    EXPECT_LT(p.directionSequenceIndex, 4);
    EXPECT_EQ(p.movementDirection, DIR_EAST);
}

// --- Copy the player ---

class CopyPlayer : public MovementTypes
{
protected:
    // Points into the object table. After EnterMovementMap the player has to be spawned again and
    // this pointer set anew before PlayerMoves or Copier use it.
    ObjectEvent *player = nullptr;
    void SetUp() override
    {
        // The base set-up comes first, since the player needs the map and cleared globals to spawn
        // into.
        MovementTypes::SetUp();
        player = &SpawnPlayer(kX + 5, kY + 5);
    }
    // The player as it starts a step: facing `facing` when the copier began,
    // now moving `direction` with the copyable kind, between tiles.
    void PlayerMoves(u8 direction, u8 kind = 2, u8 tileState = T_TILE_TRANSITION)
    {
        // Writes only the fields that describe a step. The player's sprite is given no frames, so
        // the step stays "under way" until a test changes it.
        player->movementActionId = GetWalkNormalMovementAction(direction);
        player->movementDirection = direction;
        player->playerCopyableMovement = kind;
        gPlayerAvatar.tileTransitionState = tileState;
    }
    // A copier of the type that has begun copying while the player faced
    // `playerFacing`.
    ObjectEvent &Copier(u8 type, u8 playerFacing, s16 x = kX, s16 y = kY)
    {
        // Must be set before the copier's first frame, in which the copier stores this facing in
        // directionSequenceIndex and uses it from then on.
        player->facingDirection = playerFacing;
        ObjectEvent &o = Spawn({1, type, x, y, 3, 3});
        Frame(o);
        EXPECT_EQ(o.directionSequenceIndex, playerFacing);
        // Step 1 is the waiting step, where the copier watches for the player to move.
        EXPECT_EQ(Step(o), 1);
        return o;
    }
};

TEST_F(CopyPlayer, CopiesInTheDirectionOfItsFacingAndThePlayersFirstFacing)
{
    // By the copier's initial facing (types 53-56: down, up, left, right)
    // and the player's facing when copying began, for a player walking
    // down; the values follow the object world's copy tables.
    const u8 expect[4][4] = {{1, 3, 1, 3}, {2, 4, 2, 4}, {3, 1, 3, 1}, {4, 2, 4, 2}};
    for (u8 c = 0; c < 4; c++)
        for (u8 p = 0; p < 4; p++)
        {
            EnterMovementMap();
            player = &SpawnPlayer(kX + 5, kY + 5);
            ObjectEvent &o = Copier((u8)(53 + c), (u8)(p + 1));
            // The player turning later changes nothing.
            player->facingDirection = DIR_EAST;
            PlayerMoves(DIR_SOUTH);
            Frame(o);
            EXPECT_EQ(o.movementActionId, GetWalkNormalMovementAction(expect[c][p]))
                << "copier facing " << c + 1 << ", player " << p + 1;
            EXPECT_TRUE(o.singleMovementActive);
        }
}

TEST_F(CopyPlayer, WaitsWhileThePlayerStandsOrHasJustReachedATileCentre)
{
    ObjectEvent &o = Copier(53, DIR_SOUTH);
    // Two conditions are needed and are tested apart: first a tile state that allows copying with
    // no player action, then an action with the state at a tile centre. Only both together start
    // the copy.
    player->movementActionId = MOVEMENT_ACTION_NONE;
    gPlayerAvatar.tileTransitionState = T_TILE_TRANSITION;
    Frame(o, 5);
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);
    PlayerMoves(DIR_SOUTH, 2, T_TILE_CENTER);
    Frame(o, 5);
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);
    EXPECT_EQ(Step(o), 1);
    PlayerMoves(DIR_SOUTH, 2, T_TILE_TRANSITION);
    Frame(o);
    EXPECT_NE(o.movementActionId, MOVEMENT_ACTION_NONE);
}

TEST_F(CopyPlayer, EachCopyableKindStartsItsActionOrTurnsWhenTheTargetIsBlocked)
{
    // Copier facing down, player first facing up, moving down: the copy
    // direction is left. A face ends in the frame it starts, leaving the
    // copier turned and waiting again.
    const struct
    {
        u8 kind;
        u8 (*action)(u32);
        s16 target;   // tiles ahead the kind lands on (0 in place)
    } cases[] = {
        {1, GetFaceDirectionMovementAction, 0},
        {2, GetWalkNormalMovementAction, 1},
        {3, GetWalkFastMovementAction, 1},
        {4, GetWalkFasterMovementAction, 1},
        {5, GetSlideMovementAction, 1},
        {6, GetJumpInPlaceMovementAction, 0},
        {7, GetJumpMovementAction, 1},
        {8, GetJump2MovementAction, 2},
    };
    for (const auto &c : cases)
        for (bool blocked : {false, true})
        {
            // Actions that end on their own tile have no target to block.
            if (blocked && c.target == 0)
                continue;
            EnterMovementMap();
            player = &SpawnPlayer(kX + 5, kY + 5);
            // Placed on the landing tile, one or two tiles to the left, because the copy direction
            // in this test is left.
            if (blocked)
                Blocker(3, (s16)(kX - c.target), kY);
            ObjectEvent &o = Copier(53, DIR_NORTH);
            PlayerMoves(DIR_SOUTH, c.kind);
            Frame(o);
            // A blocked move and the plain face share one outcome: turned west, no action left and
            // back in the waiting step.
            bool faces = blocked || c.action == GetFaceDirectionMovementAction;
            const char *what = blocked ? " blocked" : "";
            EXPECT_EQ(o.facingDirection, DIR_WEST) << "kind " << (int)c.kind << what;
            if (faces)
            {
                EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE) << "kind " << (int)c.kind << what;
                EXPECT_EQ(Step(o), 1);
                // The player still counts as stepping during these frames, so the blocked copier
                // may try again and must still stay on its tile.
                Frame(o, 20);
                EXPECT_EQ(o.currentCoords.x, kX);
            }
            else
            {
                EXPECT_EQ(o.movementActionId, c.action(DIR_WEST)) << "kind " << (int)c.kind;
                EXPECT_EQ(Step(o), 2);
            }
        }
    // A jump over two tiles minds only where it lands.
    EnterMovementMap();
    player = &SpawnPlayer(kX + 5, kY + 5);
    // Between the start and the landing tile at kX - 2, which is free.
    Blocker(3, kX - 1, kY);
    ObjectEvent &o = Copier(53, DIR_NORTH);
    PlayerMoves(DIR_SOUTH, 8);
    Frame(o);
    EXPECT_EQ(o.movementActionId, GetJump2MovementAction(DIR_WEST));
}

TEST_F(CopyPlayer, KindsWithoutAMovementAndUnknownKindsLeaveItWaiting)
{
    // Values on both sides of the kinds 1 to 8 that act, and one far beyond them. They must
    // neither start an action nor move the copier out of its waiting step.
    for (u8 kind : {0, 9, 10, 11, 200})
    {
        EnterMovementMap();
        player = &SpawnPlayer(kX + 5, kY + 5);
        ObjectEvent &o = Copier(53, DIR_SOUTH);
        PlayerMoves(DIR_SOUTH, kind);
        Frame(o, 3);
        EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE) << "kind " << (int)kind;
        EXPECT_EQ(Step(o), 1);
    }
}

TEST_F(CopyPlayer, AGrassCopierFollowsOntoGrassAndTurnsInPlaceElsewhere)
{
    using ground_world::kGrassX;
    using ground_world::kRow;
    // Type 60 faces up; with the player first facing down a step down is
    // copied up (onto the grass), with the player first facing up it is
    // copied right (onto plain ground).
    const struct
    {
        u8 type;
        u8 playerFacing;
        u8 direction;
        bool walks;
    } cases[] = {
        {60, DIR_SOUTH, DIR_NORTH, true},
        {60, DIR_NORTH, DIR_EAST, false},
        {54, DIR_NORTH, DIR_EAST, true},   // the plain copier takes any free tile
    };
    for (const auto &c : cases)
    {
        EnterMovementMap();
        player = &SpawnPlayer(kX + 5, kY + 5);
        // One row below the grass, so a copied step up lands on it and one to the right doesn't.
        ObjectEvent &o = Copier(c.type, c.playerFacing, kGrassX, kRow + 1);
        PlayerMoves(DIR_SOUTH, 2);
        Frame(o);
        EXPECT_EQ(o.facingDirection, c.direction) << "type " << (int)c.type;
        // A refused step still turns the copier, but that face ends in its own frame, so no action
        // remains to be seen.
        u8 expect = c.walks ? GetWalkNormalMovementAction(c.direction) : MOVEMENT_ACTION_NONE;
        EXPECT_EQ(o.movementActionId, expect) << "type " << (int)c.type;
    }
}

// --- Disguises, buried, invisible and repeating types ---

TEST_F(MovementTypes, DisguisesGoOnOnceAgainOnAFreshSpriteAndNeverAfterTheReveal)
{
    const struct
    {
        u8 type;
        u8 effect;
    } cases[] = {{57, FLDEFF_TREE_DISGUISE}, {58, FLDEFF_MOUNTAIN_DISGUISE}};
    for (const auto &c : cases)
    {
        EnterMovementMap();
        // The effect start now answers sprite 9, which lets the test see the answer stored in the
        // object. The later 11 shows that a fresh sprite replaces it.
        field_effect_watch::Answer(9);
        ObjectEvent &o = Spawn({7, c.type, kX, kY});
        // Local id, map number and map group all differ, so arguments passed in the wrong order
        // would be caught.
        o.mapNum = 4;
        o.mapGroup = 2;
        Frame(o, 10);
        const std::vector<field_effect_watch::Start> &starts = field_effect_watch::Starts();
        ASSERT_EQ(starts.size(), 1u) << "type " << (int)c.type;
        EXPECT_EQ(starts[0].id, c.effect);
        EXPECT_EQ(starts[0].args[0], 7u);
        EXPECT_EQ(starts[0].args[1], 4u);
        EXPECT_EQ(starts[0].args[2], 2u);
        EXPECT_EQ(o.fieldEffectSpriteId, 9);
        // The index records the disguise's state: 1 once it is on, 2 after the reveal. It belongs
        // to the object event, so it outlives the sprite.
        EXPECT_EQ(o.directionSequenceIndex, 1);
        EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);

        field_effect_watch::Answer(11);
        Respawn(o);
        Frame(o, 10);
        // Counts only starts since the latest Answer, so this one belongs to the new sprite.
        EXPECT_EQ(field_effect_watch::Started(c.effect), 1);
        EXPECT_EQ(o.fieldEffectSpriteId, 11);

        o.directionSequenceIndex = 2;   // revealed
        Respawn(o);
        Frame(o, 10);
        // Answer wasn't called again, so the record still holds the second sprite's start; a
        // disguise put on after the reveal would make it two.
        EXPECT_EQ(field_effect_watch::Starts().size(), 1u);
        EXPECT_EQ(o.directionSequenceIndex, 2);
    }
}

TEST_F(MovementTypes, BuriedSetsItsFixedPriorityOncePerSprite)
{
    ObjectEvent &o = Spawn({1, 63, kX, kY});
    Frame(o);
    EXPECT_TRUE(o.fixedPriority);
    EXPECT_EQ(SpriteOf(o).oam.priority, 3);
    EXPECT_EQ(SpriteOf(o).subspriteMode, SUBSPRITES_IGNORE_PRIORITY);
    // A changed value shows whether the type writes the priority again. It must survive the
    // following frames and return to 3 only with a new sprite.
    SpriteOf(o).oam.priority = 1;
    Frame(o, 5);
    EXPECT_EQ(SpriteOf(o).oam.priority, 1);
    Respawn(o);
    Frame(o);
    EXPECT_EQ(SpriteOf(o).oam.priority, 3);
}

TEST_F(MovementTypes, InPlaceAndMovingHandTypesRepeatTheStoppingHandAndInvisibleRest)
{
    const struct
    {
        u8 type;
        u8 (*action)(u32);   // of the facing, or none for the hand actions
        u8 handAction;
        bool repeats;
    } cases[] = {
        {64, GetWalkInPlaceNormalMovementAction, 0, true},
        {69, GetWalkInPlaceFastMovementAction, 0, true},
        {74, GetWalkInPlaceFasterMovementAction, 0, true},
        {78, nullptr, 153, true},
        {79, nullptr, 154, true},
        {77, nullptr, 152, false},
    };
    for (const auto &c : cases)
    {
        EnterMovementMap();
        ObjectEvent &o = Spawn({1, c.type, kX, kY});
        // The in-place walks depend on the facing the object spawned with; the hand actions are
        // fixed numbers.
        u8 action = c.action != nullptr ? c.action(o.facingDirection) : c.handAction;
        int starts = 0;
        u8 before = MOVEMENT_ACTION_NONE;
        for (int f = 0; f < 400; f++)
        {
            Frame(o);
            // Counts changes into the action, not frames spent in it. A repeat shows up because
            // the action is cleared between two runs.
            if (o.movementActionId == action && before != action)
                starts++;
            before = o.movementActionId;
        }
        if (c.repeats)
        {
            EXPECT_GE(starts, 3) << "type " << (int)c.type;
        }
        else
        {
            EXPECT_EQ(starts, 1) << "type " << (int)c.type;
        }
        EXPECT_EQ(o.currentCoords.x, kX);
        EXPECT_EQ(o.currentCoords.y, kY);
        if (!c.repeats)
        {
            // The type that doesn't repeat must end in its resting step with no movement active,
            // not merely be slow to start again.
            EXPECT_EQ(Step(o), 2) << "type " << (int)c.type;
            EXPECT_FALSE(o.singleMovementActive);
        }
    }
    // The invisible type faces once, hides and rests.
    EnterMovementMap();
    ObjectEvent &o = Spawn({1, 76, kX, kY});
    // The facing and the hiding both fall in the first frame, so it isn't seen visible for a
    // frame.
    Frame(o);
    EXPECT_TRUE(o.invisible);
    Frame(o, 100);
    EXPECT_EQ(Step(o), 2);
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);
}

// --- Bounds ---

TEST_F(MovementTypes, AZeroDelayEndsTheWaitAtOnce)
{
    // Both tables are zeroed so that the wanderer and the looker get no wait whichever one they
    // draw from. A 16-bit countdown lowered from 0 before its test would wrap to 65535 and hold
    // them still for the whole test.
    SetDelays(gMovementDelaysMedium, 0);
    SetDelays(gMovementDelaysShort, 0);
    ObjectEvent &w = Spawn({1, 2, kX, kY, 2, 2});
    // Four tiles away, outside the wanderer's range of 2, so neither object gets in the other's
    // way.
    ObjectEvent &l = Spawn({2, 15, kX + 4, kY});
    std::set<std::pair<s16, s16>> seen;
    for (int f = 0; f < 300; f++)
    {
        Frame(w);
        Frame(l);
        seen.insert({w.currentCoords.x, w.currentCoords.y});
    }
    EXPECT_GT(seen.size(), 3u);
    EXPECT_GE(Turns(l, 30).size(), 2u);
}

TEST_F(MovementTypes, ABoxedInWandererWithNoWaitEndsEachFrameWithinTheBudget)
{
    for (u16 delay : {1, 0})
    {
        EnterMovementMap();
        SetDelays(gMovementDelaysMedium, delay);
        ObjectEvent &o = Spawn({1, 2, kX, kY, 3, 3});
        // All four neighbours are taken, so each pick fails. With no wait between them, a step
        // chain without a limit could go on picking within one frame.
        Blocker(2, kX + 1, kY);
        Blocker(3, kX - 1, kY);
        Blocker(4, kX, kY + 1);
        Blocker(5, kX, kY - 1);
        std::set<u8> facings;
        for (int f = 0; f < 100; f++)
        {
            // The state before the frame lets the draws be counted afterwards without a hook in
            // the generator.
            u32 rng = gRngValue;
            Frame(o);
            // Two draws per pick: a frame makes at most a handful of picks.
            int draws = 0;
            // Replays the generator from the saved state until it meets the current one; two
            // picks, for example, take four rounds. The formula must match the game's own
            // generator, or the states won't meet. The bound stops the replay one past the budget,
            // which fails the check below.
            for (u32 r = rng; r != gRngValue && draws <= MOVEMENT_TYPE_STEPS_PER_FRAME; draws++)
                r = r * 1103515245 + 24691;
            ASSERT_LE(draws, MOVEMENT_TYPE_STEPS_PER_FRAME) << "delay " << delay;
            facings.insert(o.facingDirection);
        }
        EXPECT_EQ(o.currentCoords.x, kX);
        EXPECT_EQ(o.currentCoords.y, kY);
        // More than one facing shows that the budget only spreads the picks over frames and
        // doesn't stop the object from turning.
        EXPECT_GT(facings.size(), 1u) << "delay " << delay;
    }
}

}   // namespace
