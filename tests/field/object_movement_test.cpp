// The object movement framework: pixel steps and slow patterns, jumps,
// held and single movements through the per-frame driver, foot
// alternation, the direction tables and the collision tests.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "object_world.h"
#include "overworld/fieldmap.h"
#include "script/quest_log.h"

namespace {

using namespace object_world;
using field_world::kGroup;
using field_world::kMapA;

// Some tests drive the pixel functions on a bare zeroed Sprite, others spawn a boy on map A and go
// through its sprite callback. Neither kind needs the other's setup, but the world is installed
// for both.
class ObjectMovement : public testing::Test
{
protected:
    void SetUp() override
    {
        // The save blocks are global and are zeroed before the world is installed, so each test
        // begins from the same state.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallObjectWorld();
        EnterMapA();
    }
    // One test turns playback on. Left on, it would make held movements replace each other in
    // later tests that expect a refusal.
    void TearDown() override { gQuestLogPlaybackState = 0; }
    // A boy at grid (x, y) with elevation 3.
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        // When the spawn fails the check above reports it, and slot 0 keeps the returned reference
        // inside the array.
        return gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
    }
    static Sprite &SpriteOf(const ObjectEvent &o) { return gSprites[o.spriteId]; }
    // One frame of the object's sprite callback (the movement type's).
    static void Frame(const ObjectEvent &o) { SpriteOf(o).callback(&SpriteOf(o)); }
};

// --- Pixel steps ---

TEST_F(ObjectMovement, SpeedsMoveTheirPixelsPerFrame)
{
    // The length of a list is the number of frames and its sum is one tile. The uneven one also
    // comes to 2 + 3 + 3 + 2 + 3 + 3 = 16.
    const struct
    {
        u8 speed;
        std::vector<s16> pixels;
    } cases[] = {
        {MOVE_SPEED_NORMAL, std::vector<s16>(16, 1)},
        {MOVE_SPEED_FAST_1, std::vector<s16>(8, 2)},
        {MOVE_SPEED_FAST_2, {2, 3, 3, 2, 3, 3}},
        {MOVE_SPEED_FASTER, {4, 4, 4, 4}},
        {MOVE_SPEED_FASTEST, {8, 8}},
    };
    for (const auto &c : cases)
    {
        Sprite s{};
        SetSpriteDataForNormalStep(&s, DIR_EAST, c.speed);
        std::vector<s16> moved;
        bool done = false;
        // The longest step has 16 frames, so a step that does not end stops at 20 and fails the
        // comparison.
        while (!done && moved.size() < 20)
        {
            s16 x = s.x;
            // Returns true on the frame that makes the last move, not on one after it, so that
            // frame's pixels are recorded as well.
            done = NpcTakeStep(&s);
            moved.push_back((s16)(s.x - x));
        }
        EXPECT_EQ(moved, c.pixels) << "speed " << (int)c.speed;
        EXPECT_EQ(s.y, 0);
    }
    // Directions move along their vectors; a speed past the table ends.
    Sprite s{};
    SetSpriteDataForNormalStep(&s, DIR_NORTH, MOVE_SPEED_FASTEST);
    NpcTakeStep(&s);
    EXPECT_EQ(s.y, -8);
    // Speed 7 has no row, so the step reports its end at the first call and a caller that waits
    // for it is not stuck.
    SetSpriteDataForNormalStep(&s, DIR_SOUTH, 7);
    EXPECT_TRUE(NpcTakeStep(&s));
}

TEST_F(ObjectMovement, SlowPatternsTakeTheirFrames)
{
    const struct
    {
        // Each setter is paired with its own updater: the setter prepares the sprite's counters,
        // and the updater decides from them which frames move a pixel.
        void (*set)(Sprite *, u8);
        bool8 (*update)(Sprite *);
        int frames;
        // Pixels moved in the first three frames, which tells patterns apart that cover the same
        // distance. The slowest takes 160 frames for 16 pixels and has not moved by the third.
        s16 firstThree[3];
    } cases[] = {
        {SetWalkSlowSpriteData, UpdateWalkSlowAnim, 24, {1, 1, 0}},
        {SetWalkSlowerSpriteData, UpdateWalkSlowerAnim, 32, {1, 0, 1}},
        {SetWalkSlowestSpriteData, UpdateWalkSlowestAnim, 160, {0, 0, 0}},
        {SetRunSlowSpriteData, UpdateRunSlowAnim, 11, {1, 2, 1}},
    };
    for (const auto &c : cases)
    {
        Sprite s{};
        c.set(&s, DIR_WEST);
        int frames = 0;
        bool done = false;
        std::vector<s16> moved;
        while (!done && frames < 200)
        {
            s16 x = s.x;
            done = c.update(&s);
            // Walking west lowers x, so the difference is taken the other way round to give
            // positive steps.
            moved.push_back((s16)(x - s.x));
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        // Whatever the pattern, the sprite must end exactly one tile away, or it would drift from
        // the grid with each step.
        EXPECT_EQ(s.x, -16) << "after " << c.frames << " frames";
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(moved[i], c.firstThree[i]) << c.frames << "-frame pattern, frame " << i;
    }
}

TEST_F(ObjectMovement, JumpsFollowTheArcAndReportTheirMiddle)
{
    const struct
    {
        u8 (*frame)(Sprite *);
        u8 distance;
        int frames;
        s16 moved;
        // Stretches the 16 positions of the arc over longer jumps. With a shift of 1, frames 0 and
        // 1 both use position 0, and frames 30 and 31 position 15; with a shift of 2 each position
        // lasts four frames.
        int shift;
    } cases[] = {
        {DoJumpSpriteMovement, JUMP_DISTANCE_IN_PLACE, 16, 0, 0},
        {DoJumpSpriteMovement, JUMP_DISTANCE_NORMAL, 16, 16, 0},
        {DoJumpSpriteMovement, JUMP_DISTANCE_FAR, 32, 32, 1},
        {DoJumpSpecialSpriteMovement, JUMP_DISTANCE_IN_PLACE, 32, 0, 1},
        {DoJumpSpecialSpriteMovement, JUMP_DISTANCE_NORMAL, 32, 16, 1},
        {DoJumpSpecialSpriteMovement, JUMP_DISTANCE_FAR, 64, 32, 2},
    };
    for (const auto &c : cases)
    {
        Sprite s{};
        SetJumpSpriteData(&s, DIR_SOUTH, c.distance, JUMP_TYPE_LOW);
        int frames = 0, middle = -1;
        u8 result = JUMP_RUNNING;
        while (result != JUMP_FINISHED && frames < 100)
        {
            result = c.frame(&s);
            // The halfway report comes once, on the zero-based frame 7 of 16, 15 of 32 or 31 of
            // 64.
            if (result == JUMP_HALFWAY)
                middle = frames;
            // The final frame is left out because it puts y2 back to 0 and does not follow the
            // arc, as the check after the loop confirms.
            if (result != JUMP_FINISHED)
            {
                EXPECT_EQ(s.y2, JumpY(JUMP_TYPE_LOW, frames >> c.shift)) << "frame " << frames;
            }
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(middle, c.frames / 2 - 1);   // the frame after which half the time has passed
        EXPECT_EQ(s.y, c.moved);
        EXPECT_EQ(s.y2, 0);
    }
    // Index 16 is one beyond the positions 0 to 15 used above and gives height 0, as does jump
    // type 3.
    EXPECT_EQ(GetJumpY(16, JUMP_TYPE_HIGH), 0);
    EXPECT_EQ(GetJumpY(3, 3), 0);
}

TEST_F(ObjectMovement, DelaysFinishOnTheirFrameAndZeroEndsAtOnce)
{
    Sprite s{};
    // A delay of 3 answers false twice and true on the third call, so the count includes the call
    // that finishes it.
    SetMovementDelay(&s, 3);
    EXPECT_FALSE(WaitForMovementDelay(&s));
    EXPECT_FALSE(WaitForMovementDelay(&s));
    EXPECT_TRUE(WaitForMovementDelay(&s));
    // A zero delay is over at the first call and does not wrap round into a very long wait.
    SetMovementDelay(&s, 0);
    EXPECT_TRUE(WaitForMovementDelay(&s));
}

// --- Held and single movements ---

TEST_F(ObjectMovement, HeldMovementsRunRefuseAndReport)
{
    ObjectEvent &o = Boy(40, 14, 15);
    // The status has three outcomes: HELD_MOVEMENT_NONE without an action, 0 while one runs and 1
    // once it has finished.
    EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&o), HELD_MOVEMENT_NONE);
    EXPECT_EQ(ObjectEventClearHeldMovementIfFinished(&o), HELD_MOVEMENT_NONE);
    // TRUE from this function means refused, and the object is left without a movement.
    EXPECT_TRUE(ObjectEventSetHeldMovement(&o, MOVEMENT_ACTIONS_COUNT));   // no such action
    EXPECT_FALSE(o.heldMovementActive);

    u8 walkEast = GetWalkNormalMovementAction(DIR_EAST);
    EXPECT_FALSE(ObjectEventSetHeldMovement(&o, walkEast));
    EXPECT_TRUE(ObjectEventSetHeldMovement(&o, walkEast));   // one at a time
    EXPECT_TRUE(ObjectEventIsHeldMovementActive(&o));
    EXPECT_EQ(ObjectEventGetHeldMovementActionId(&o), walkEast);
    s16 x0 = SpriteOf(o).x;
    Frame(o);
    // The step takes the destination at once and keeps the tile it left.
    EXPECT_EQ(o.currentCoords.x, 15);
    EXPECT_EQ(o.previousCoords.x, 14);
    // Starts at 1 because one frame has already run. The 15 here complete the 16 frames of a
    // normal walk.
    for (int i = 1; i < 16; i++)
    {
        // While the action runs this call returns 0 and must leave it alone, so it can be polled
        // every frame.
        EXPECT_EQ(ObjectEventClearHeldMovementIfFinished(&o), 0) << "frame " << i;
        Frame(o);
    }
    EXPECT_EQ(SpriteOf(o).x, x0 + 16);
    // At the end the previous tile catches up with the current one, and the object no longer
    // counts as standing on the tile it left.
    EXPECT_EQ(o.previousCoords.x, 15);
    EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&o), 1);
    Frame(o);   // a finished action keeps resting in its pose
    EXPECT_EQ(SpriteOf(o).x, x0 + 16);
    EXPECT_EQ(ObjectEventClearHeldMovementIfFinished(&o), 1);
    EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&o), HELD_MOVEMENT_NONE);
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);

    // A single movement blocks held ones; a forced one replaces a held one.
    o.singleMovementActive = TRUE;
    // Refused although no held movement is active, because the single movement has the object.
    EXPECT_TRUE(ObjectEventSetHeldMovement(&o, walkEast));
    EXPECT_TRUE(ObjectEventIsMovementOverridden(&o));
    o.singleMovementActive = FALSE;
    EXPECT_FALSE(ObjectEventSetHeldMovement(&o, walkEast));
    // The walk set just before is still active, and a normal set would be refused here.
    EXPECT_FALSE(ObjectEventForceSetHeldMovement(&o, GetFaceDirectionMovementAction(DIR_NORTH)));
    // Facing actions are numbered from 0 in the order south, north, west, east, so north is 1 and
    // west is 2 further down.
    EXPECT_EQ(o.movementActionId, 1);
    ObjectEventClearHeldMovement(&o);

    // During quest-log playback a new held movement always replaces.
    gQuestLogPlaybackState = 1;
    // Nothing clears the walk between these two calls, yet the second is accepted too.
    EXPECT_FALSE(ObjectEventSetHeldMovement(&o, walkEast));
    EXPECT_FALSE(ObjectEventSetHeldMovement(&o, GetFaceDirectionMovementAction(DIR_WEST)));
    EXPECT_EQ(o.movementActionId, 2);
}

TEST_F(ObjectMovement, AFrozenObjectIsUnfrozenByAHeldStart)
{
    ObjectEvent &o = Boy(40, 14, 15);
    Sprite &s = SpriteOf(o);
    // Set to a known value first, so that the pause seen after freezing comes from the freeze.
    s.animPaused = FALSE;
    EXPECT_FALSE(FreezeObjectEvent(&o));
    EXPECT_TRUE(o.frozen);
    EXPECT_TRUE(s.animPaused);
    // Frozen, the movement type does not run; a held movement still starts.
    EXPECT_FALSE(ObjectEventSetHeldMovement(&o, GetWalkNormalMovementAction(DIR_SOUTH)));
    // The held movement lifts the freeze itself, so a script can move a frozen object without
    // unfreezing it first.
    EXPECT_FALSE(o.frozen);
    EXPECT_FALSE(s.animPaused);
}

TEST_F(ObjectMovement, SingleMovementsResetWhenDoneAndBadIdsEndAtOnce)
{
    ObjectEvent &o = Boy(40, 14, 15);
    Sprite &s = SpriteOf(o);
    ObjectEventSetSingleMovement(&o, &s, GetWalkNormalMovementAction(DIR_NORTH));
    int frames = 0;
    // Counts only the calls that return FALSE. The 16th returns TRUE and ends the loop before the
    // increment, hence 15.
    while (!ObjectEventExecSingleMovementAction(&o, &s) && frames < 40)
        frames++;
    EXPECT_EQ(frames, 15);   // finished on the 16th call
    EXPECT_EQ(o.currentCoords.y, 14);
    // The action id and data[2] are both reset as the action ends, so nothing of this walk is left
    // for the next one.
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);
    EXPECT_EQ(s.data[2], 0);

    // An id without an action ends at the first call, so a caller that waits for the end still
    // gets one.
    ObjectEventSetSingleMovement(&o, &s, 200);
    EXPECT_TRUE(ObjectEventExecSingleMovementAction(&o, &s));
    EXPECT_EQ(o.movementActionId, MOVEMENT_ACTION_NONE);

    ClearObjectEventMovement(&o, &s);
    EXPECT_FALSE(o.singleMovementActive);
    EXPECT_EQ(s.data[1], 0);
}

TEST_F(ObjectMovement, TheDriverRunsGroundEffectsAnimPauseAndVisibility)
{
    ObjectEvent &o = Boy(40, 14, 15);
    Sprite &s = SpriteOf(o);
    // A newly spawned object has this set, so its first frame handles the ground it stands on.
    EXPECT_TRUE(o.triggerGroundEffectsOnMove);
    // A one-time request: the driver lifts the pause and clears the field again, so it has no
    // effect on later frames.
    o.enableAnim = TRUE;
    s.animPaused = TRUE;
    o.invisible = TRUE;
    Frame(o);
    EXPECT_FALSE(s.animPaused);
    EXPECT_FALSE(o.enableAnim);
    EXPECT_FALSE(o.triggerGroundEffectsOnMove);   // taken by the ground effects
    // The object's invisible field is copied to the sprite by the driver, so changing the field
    // shows only after the next frame.
    EXPECT_TRUE(s.invisible);
    o.disableAnim = TRUE;
    o.invisible = FALSE;
    Frame(o);
    EXPECT_TRUE(s.animPaused);
    EXPECT_FALSE(s.invisible);

    // The playback driver pauses the animation on ice.
    o.disableAnim = FALSE;
    o.currentMetatileBehavior = 0x23;   // ice
    QL_UpdateObjectEventCurrentMovement(&o, &s);
    // The behaviour under the object decides this on each call: ice sets the field, and the next
    // call on other ground clears it.
    EXPECT_TRUE(o.disableAnim);
    o.currentMetatileBehavior = 0;
    QL_UpdateObjectEventCurrentMovement(&o, &s);
    EXPECT_FALSE(o.disableAnim);
}

// --- Step animations ---

TEST_F(ObjectMovement, SuccessiveStepsAlternateTheLeadingFoot)
{
    ObjectEvent &o = Boy(40, 14, 15);
    Sprite &s = SpriteOf(o);
    // The row is found by the address of the sprite's animation table, so a sprite with an
    // unlisted table gets none.
    ASSERT_NE(GetStepAnimTable(GetObjectSpriteAnimsAddr(&s)), nullptr);
    const StepAnimTable *row = GetStepAnimTable(BoyAnims());
    // The first two entries are the resting positions, 1 and 3. The last two, 0 and 2, are where
    // the steps with either foot begin.
    EXPECT_EQ(row->animPos[0], 1);
    EXPECT_EQ(row->animPos[1], 3);
    EXPECT_EQ(row->animPos[2], 0);
    EXPECT_EQ(row->animPos[3], 2);

    // Each walk starts where the last one rested: 0, 2, 0, 2.
    std::vector<u8> starts;
    for (int step = 0; step < 4; step++)
    {
        // Accepted in each round only because the check at the end of the loop also clears the
        // finished walk.
        ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetWalkNormalMovementAction(DIR_EAST)));
        AnimateSprites();
        starts.push_back(s.animCmdIndex);
        // With the frame above this makes 17: 16 for the walk and one in which the finished action
        // rests in its pose.
        for (int f = 1; f < 17; f++)
            AnimateSprites();
        ASSERT_EQ(ObjectEventClearHeldMovementIfFinished(&o), 1);
    }
    EXPECT_EQ(starts, (std::vector<u8>{0, 2, 0, 2}));
    EXPECT_EQ(o.currentCoords.x, 18);

    // Resting frames: the first position, or the second once past it.
    s.animCmdIndex = 0;
    SetStepAnim(&o, &s, GetMoveDirectionAnimNum(DIR_SOUTH));
    // Index 0 is not past the first position, 1, so it moves there. Index 2 is past it and moves
    // on to the second, 3.
    EXPECT_EQ(s.animCmdIndex, 1);
    s.animCmdIndex = 2;
    SetStepAnim(&o, &s, GetMoveDirectionAnimNum(DIR_SOUTH));
    EXPECT_EQ(s.animCmdIndex, 3);

    // Rows past the seventh take their positions from the data.
    for (u32 r = 3; r < 8; r++)
        sStepAnimTables[r] = StepAnimTable{PcAddrOf(&gObjectEventAnimTables[50 + r]), {4, 5, 6, 7}};
    // The loop wrote 4 to 7 into this row as well, but the seventh still reports 1. Only the
    // eighth shows the positions that were written.
    EXPECT_EQ(GetStepAnimTable(PcAddrOf(&gObjectEventAnimTables[56]))->animPos[0], 1);
    const StepAnimTable *eighth = GetStepAnimTable(PcAddrOf(&gObjectEventAnimTables[57]));
    // Stops the test here if the row is missing, since the next lines read through the pointer.
    ASSERT_NE(eighth, nullptr);
    EXPECT_EQ(eighth->animPos[0], 4);
    EXPECT_EQ(eighth->animPos[3], 7);

    // Without a row the frame stays; an inanimate object keeps its animation.
    EXPECT_EQ(GetStepAnimTable(PcAddrOf(&gObjectEventAnimTables[41])), nullptr);
    EXPECT_EQ(GetStepAnimTable(0), nullptr);
    o.inanimate = TRUE;
    // Animation 9 is not applied, because an inanimate object returns before its animation
    // changes.
    SetStepAnimHandleAlternation(&o, &s, 9);
    EXPECT_NE(s.animNum, 9);
}

// --- Directions ---

TEST_F(ObjectMovement, DirectionTablesAndTheirOutOfRangeEntries)
{
    // The first four ids run in direction order from 16, so east, the fourth, is 19. DIR_NONE and
    // directions outside the table fall back to south.
    EXPECT_EQ(GetWalkNormalMovementAction(DIR_SOUTH), 16);
    EXPECT_EQ(GetWalkNormalMovementAction(DIR_EAST), 19);
    EXPECT_EQ(GetWalkNormalMovementAction(DIR_NONE), 16);
    EXPECT_EQ(GetWalkNormalMovementAction(9), 16);
    // These ids do not follow the direction order: north gives 86 and west, the next direction,
    // gives 89. They must be looked up, not added to a base.
    EXPECT_EQ(GetJumpInPlaceTurnAroundMovementAction(DIR_NORTH), 86);
    EXPECT_EQ(GetJumpInPlaceTurnAroundMovementAction(DIR_WEST), 89);
    EXPECT_EQ(GetWalkSlowestMovementAction(DIR_WEST), 157);
    EXPECT_EQ(GetJumpSpecialWithEffectMovementAction(DIR_EAST), 169);
    EXPECT_EQ(GetFaceDirectionMovementAction(DIR_EAST), 3);
    EXPECT_EQ(GetFaceDirectionMovementAction(200), 0);

    EXPECT_EQ(GetMoveDirectionFasterAnimNum(DIR_WEST), 14);
    EXPECT_EQ(GetFaceDirectionAnimNum(DIR_SOUTHEAST), 0);
    EXPECT_EQ(GetMoveDirectionAnimNum(DIR_NORTHWEST), 5);
    EXPECT_EQ(GetSpinDirectionAnimNum(DIR_NORTHWEST), 26);
    EXPECT_EQ(GetAcroWheeliePedalDirectionAnimNum(12), 36);
    // Picks the animation function by movement speed, so a caller can hold a speed and a direction
    // without knowing which of the functions applies.
    EXPECT_EQ(sDirectionAnimFuncsBySpeed[MOVE_SPEED_FAST_2](DIR_NORTH), 9);

    EXPECT_EQ(GetOppositeDirection(DIR_WEST), DIR_EAST);
    EXPECT_EQ(GetOppositeDirection(DIR_NORTHEAST), DIR_SOUTHWEST);
    EXPECT_EQ(GetOppositeDirection(0), 0);
    // A direction outside the table comes back unchanged, whereas most lookups here return a
    // default.
    EXPECT_EQ(GetOppositeDirection(12), 12);
    // The x difference decides first: the target is one column left and four rows down, and the
    // answer is still west. The rows count only when the columns are equal, and the same tile
    // gives south.
    EXPECT_EQ(GetDirectionToFace(5, 5, 4, 9), DIR_WEST);
    EXPECT_EQ(GetDirectionToFace(5, 5, 5, 1), DIR_NORTH);
    EXPECT_EQ(GetDirectionToFace(5, 5, 5, 5), DIR_SOUTH);

    // Copying: the tables inside 1-4, 0 outside.
    EXPECT_EQ(GetPlayerDirectionForCopy(2, 3), (2 - 1 + 3 - 1) % 4 + 1);
    // Worked through, (1 + 2) % 4 + 1 = 4, then 2 * (4 - 1) = 6 and 6 % 4 + 1 = 3, which is west.
    EXPECT_EQ(GetCopyDirection(1, 2, 3), (0 + 2 * (((1 + 2) % 4 + 1) - 1)) % 4 + 1);
    // One argument out of range is enough for a 0, whichever of the three it is.
    EXPECT_EQ(GetCopyDirection(1, 0, 3), 0);
    EXPECT_EQ(GetCopyDirection(1, 2, 9), 0);
    EXPECT_EQ(GetCopyDirection(7, 2, 3), 0);
    EXPECT_EQ(GetPlayerDirectionForCopy(15, 1), 0);
    EXPECT_EQ(GetTrainerFacingDirectionMovementType(DIR_WEST), 9);
    EXPECT_EQ(GetTrainerFacingDirectionMovementType(14), 8);

    s16 x = 10, y = 10;
    MoveCoords(DIR_SOUTHWEST, &x, &y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 11);
    // Moves by a whole tile in pixels, so y goes from 11 to 11 - 16 = -5.
    MoveCoordsInMapCoordIncrement(DIR_NORTH, &x, &y);
    EXPECT_EQ(y, -5);
    // The two distances belong to the axes. West uses the 3, giving 9 - 3 = 6, and the 7 is left
    // unused because y does not change.
    MoveCoordsInDirection(DIR_WEST, &x, &y, 3, 7);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, -5);
    MoveCoords(30, &x, &y);   // no such direction: no move
    EXPECT_EQ(x, 6);

    // Ledges: a diagonal counts as its vertical part.
    s16 lx = 12, ly = 12;
    // The entry holds the elevation in its top four bits, so 3 << 12 adds 0x3000 to the metatile
    // id.
    MapGridSetMetatileEntryAt(lx, ly, (u16)(kLedgeSouthMetatile | 3 << 12));
    EXPECT_EQ(GetLedgeJumpDirection(lx, ly, DIR_SOUTH), DIR_SOUTH);
    EXPECT_EQ(GetLedgeJumpDirection(lx, ly, DIR_SOUTHWEST), DIR_SOUTH);
    EXPECT_EQ(GetLedgeJumpDirection(lx, ly, DIR_NORTH), 0);
    EXPECT_EQ(GetLedgeJumpDirection(lx, ly, 0), 0);
    EXPECT_EQ(GetLedgeJumpDirection(lx, ly, 11), 0);
}

// --- Collision ---

TEST_F(ObjectMovement, CollisionTestsInTheirOrder)
{
    ObjectEvent &o = Boy(40, 12, 12);
    // Starts eight columns away so that it cannot collide until the object checks move it next to
    // the first boy.
    ObjectEvent &other = Boy(41, 20, 12);
    // Writes the whole entry, so a plain cell also replaces any blocking put there before.
    // Elevation 4 gives 0x4008.
    auto cell = [](s16 x, s16 y, u16 elevation) {
        MapGridSetMetatileEntryAt(x, y, (u16)(8 | elevation << 12));
    };
    cell(13, 12, 4);
    EXPECT_EQ(GetCollisionAtCoords(&o, 13, 12, DIR_EAST), COLLISION_ELEVATION_MISMATCH);
    // Obstacles pile up on one tile without removing the earlier ones, so each result shows which
    // test comes first: range, then impassable, then elevation.
    MapGridSetMetatileImpassabilityAt(13, 12, TRUE);
    EXPECT_EQ(GetCollisionAtCoords(&o, 13, 12, DIR_EAST), COLLISION_IMPASSABLE);
    // With a range of 1 around column 11 the object may reach column 12, so column 13 is outside.
    o.rangeX = 1;
    o.initialCoords.x = 11;
    EXPECT_EQ(GetCollisionAtCoords(&o, 13, 12, DIR_EAST), COLLISION_OUTSIDE_RANGE);
    // The flags version does not stop at the first hit but reports the three conditions together,
    // as 7.
    EXPECT_EQ(GetCollisionFlagsAtCoords(&o, 13, 12, DIR_EAST), 1 | 2 | 4);
    // A range of 0 means no limit; the later step west to column 11 would otherwise be refused.
    o.rangeX = 0;
    o.initialCoords.x = 12;

    // Elevation: 0 and 15 never mismatch; an object of elevation 0 never.
    const struct
    {
        u16 cellElevation;
        u8 objectElevation;
        u8 result;
    } elevations[] = {
        {0, 3, COLLISION_NONE},
        {15, 3, COLLISION_NONE},
        {3, 3, COLLISION_NONE},
        {4, 3, COLLISION_ELEVATION_MISMATCH},
        {4, 0, COLLISION_NONE},
    };
    for (const auto &e : elevations)
    {
        cell(12, 13, e.cellElevation);
        o.currentElevation = e.objectElevation;
        EXPECT_EQ(GetCollisionInDirection(&o, DIR_SOUTH), e.result)
            << "cell " << e.cellElevation << ", object " << (int)e.objectElevation;
    }
    // The last row left the object at elevation 0, which fits every cell and would hide mismatches
    // in the checks below.
    o.currentElevation = 3;
    cell(12, 13, 3);

    // Directional blocking: the destination's side and the tile left.
    cell(11, 12, 3);
    MapGridSetMetatileEntryAt(11, 12, (u16)(kEastBlockedMetatile | 3 << 12));
    // A step west enters the cell through its east side, so the block on that side stops it.
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_WEST), COLLISION_IMPASSABLE);
    EXPECT_FALSE(IsMetatileDirectionallyImpassable(&o, 11, 12, 0));
    EXPECT_FALSE(IsMetatileDirectionallyImpassable(&o, 11, 12, 7));
    o.currentMetatileBehavior = 0x31;   // impassable west, under the object
    // Takes the blocked cell away, so the refusal that follows can come only from the tile under
    // the object.
    cell(11, 12, 3);
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_WEST), COLLISION_IMPASSABLE);
    o.currentMetatileBehavior = 0;
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_WEST), COLLISION_NONE);

    // Objects: on the tile, or still counted on the tile they left.
    other.currentCoords = Coords16{12, 11};
    other.previousCoords = other.currentCoords;
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_NORTH), COLLISION_OBJECT_EVENT);
    other.currentCoords = Coords16{12, 10};
    // Its current tile is now two rows up, but previousCoords is still 12, 11, and that keeps the
    // tile taken until the step is over.
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_NORTH), COLLISION_OBJECT_EVENT);
    other.currentElevation = 5;   // different nonzero elevations pass
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_NORTH), COLLISION_NONE);
    // Elevation 0 is compatible with every other, so the object blocks again although the first
    // boy is at 3.
    other.currentElevation = 0;
    EXPECT_EQ(GetCollisionFlagsAtCoords(&o, 12, 11, DIR_NORTH), 8);
    EXPECT_FALSE(DoesObjectCollideWithObjectAt(&o, 12, 12));   // itself
}

TEST_F(ObjectMovement, ACameraTrackedObjectStopsAtAMissingConnection)
{
    EnterMapA(Coords16{0, 8});   // the player on the west edge; A has no west neighbour
    ObjectEvent &o = Boy(40, 10, 15);
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_WEST), COLLISION_NONE);
    // Adds the question whether the camera could follow. The same step west was free before, and
    // south stays free because the map continues there.
    o.trackedByCamera = TRUE;
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_WEST), COLLISION_IMPASSABLE);
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_SOUTH), COLLISION_NONE);
    // The border test stops any object outside every map.
    o.trackedByCamera = FALSE;
    // From column 7 a step west leads to column 6, which is beyond the map's edge, so it is
    // refused without any camera tracking.
    o.currentCoords.x = 7;
    EXPECT_EQ(GetCollisionInDirection(&o, DIR_WEST), COLLISION_IMPASSABLE);
}

TEST_F(ObjectMovement, ATrainerTypeSwapRestartsTheType)
{
    ObjectEvent &o = Boy(40, 14, 15);
    Sprite &s = SpriteOf(o);
    // Three pieces of movement state are given nonzero values, so that their reset by the type
    // change can be seen.
    o.directionSequenceIndex = 3;
    o.playerCopyableMovement = 2;
    s.data[1] = 4;
    SetTrainerMovementType(&o, 12);   // no handler: type 0's
    // The object keeps the number it was given, although the callback installed is the one of type
    // 0.
    EXPECT_EQ(o.movementType, 12);
    EXPECT_NE(s.callback, nullptr);
    EXPECT_EQ(s.data[1], 0);
    EXPECT_EQ(o.directionSequenceIndex, 0);
    EXPECT_EQ(o.playerCopyableMovement, 0);
}

}   // namespace
