// Movement actions run through the per-frame driver on the ground world:
// frames, end steps, poses and coordinates of every family, and the rules
// for locked facing, inanimate objects, jumps, shadows, breaking apart,
// facing the player, reveals, emotes and affine set-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "constants/field.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "field/movement_actions.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "field_effect_watch.h"
#include "ground_world.h"
#include "overworld/overworld.h"
#include "script/quest_log.h"

namespace {

using namespace ground_world;
using object_world::EnterMapA;

// Kept at namespace scope because RecordCall is a free function with no fixture to write into.
// SetUp empties it, so names recorded in one test do not carry over into the next.
std::vector<std::string> gCalls;

void RecordCall(const char *name)
{
    gCalls.push_back(name);
}

// Drives held movements by hand. A test sets an action on a spawned object, calls Frame until
// heldMovementFinished goes up, then reads the record, its sprite and the started effects. A
// finished action still holds the object, so the tests call ObjectEventClearHeldMovement before
// giving the same object its next one. The object table, sprites, save blocks and effect watch are
// globals, which is why SetUp rebuilds them for each test.
class MovementActions : public testing::Test
{
protected:
    void SetUp() override
    {
        // The save blocks are zeroed before the world is installed and the map entered, so neither
        // step runs on values left by an earlier test.
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallGroundWorld();
        EnterMapA();
        gCalls.clear();
        gFieldCallTrace = RecordCall;
        field_effect_watch::Watch();
    }
    void TearDown() override
    {
        // The hook and the effect watch are global and outlive the fixture. Left in place, they
        // would keep recording during whatever test runs next in the same process.
        gFieldCallTrace = nullptr;
        field_effect_watch::Restore();
    }
    // A boy at grid (x, y), settled: its spawn frame has run and the effects
    // it started are forgotten.
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y, u8 graphicsId = OBJ_EVENT_GFX_LITTLE_BOY)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(graphicsId, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        // EXPECT_NE records a failed spawn but does not stop the function, so the index falls back
        // to slot 0. The reference then stays inside gObjectEvents and the test fails by its
        // expectations instead of reading past the array.
        ObjectEvent &o = gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
        Frame(o);
        field_effect_watch::Forget();
        return o;
    }
    static Sprite &SpriteOf(const ObjectEvent &o) { return gSprites[o.spriteId]; }
    // One frame of the object's sprite: its callback, then its animation.
    static void Frame(const ObjectEvent &o)
    {
        // The callback goes first, so an action that waits for its animation sees the animation
        // state left by the previous frame. Swapping the two calls would shift the frame counts of
        // the waiting actions.
        SpriteOf(o).callback(&SpriteOf(o));
        AnimateSprite(&SpriteOf(o));
    }
    // Runs the action until it reports finished; the frames it took (0 when
    // it did not finish within the limit).
    static int RunAction(ObjectEvent &o, u8 action, int limit = 300)
    {
        // A false result is the accepted case. Being an EXPECT, a refusal is reported with the
        // action's number and the loop below still runs.
        EXPECT_FALSE(ObjectEventSetHeldMovement(&o, action)) << "action " << (int)action;
        for (int frame = 1; frame <= limit; frame++)
        {
            Frame(o);
            if (o.heldMovementFinished)
                return frame;
        }
        // Counting starts at 1, so 0 cannot be mistaken for a real duration. It fails a comparison
        // with an expected frame count, and a test that wants the action to be still waiting can
        // pass a small limit and expect 0.
        return 0;
    }
    static std::vector<u8> StartedEffects() { return field_effect_watch::StartedIds(); }
    static field_effect_watch::Start LastStart()
    {
        // Returns a copy, so the result stays valid after the watch is told to forget its starts.
        // With nothing started the expectation fails and an empty Start is returned, because
        // back() on an empty vector is undefined.
        const std::vector<field_effect_watch::Start> &starts = field_effect_watch::Starts();
        EXPECT_FALSE(starts.empty());
        return starts.empty() ? field_effect_watch::Start{} : starts.back();
    }
};

// The step in which a finished action rests. kPause stands for MovementAction_PauseSpriteAnim and
// kFinish for MovementAction_Finish, while kRepeat means the action is in neither of them.
enum End
{
    kPause,
    kFinish,
    kRepeat,   // the action's own step runs on
};

// --- The families ---

TEST_F(MovementActions, EveryFamilyTakesItsFramesEndsInItsStepAndPose)
{
    // One row per sampled action, starting from a settled boy who faces south. For example,
    // Jump2Up is {21, 32, kPause, DIR_NORTH, 5, 0, -2, 0, -1}: from y = kRow + 4 the record reads
    // kRow + 3 after the first frame and kRow + 2 at frame 32, and it ends facing north with
    // animation 5.
    const struct
    {
        // Also the index into sMovementActionFuncs, from which the end step is looked up.
        u8 id;
        // Counts the frame on which heldMovementFinished is first seen, so an action that is done
        // at once has 1, not 0.
        int frames;
        End end;
        u8 facing;
        u8 anim;
        // The whole displacement in tiles, checked on both current and previous coordinates once
        // the action has finished.
        s16 dx, dy;
        s16 firstDx, firstDy;   // the move on the first frame
    } cases[] = {
        {0, 1, kPause, DIR_SOUTH, 4, 0, 0, 0, 0},        // FaceDown
        {5, 1, kFinish, DIR_NORTH, 1, 0, 0, 0, 0},       // FaceUpFast
        {10, 32, kPause, DIR_WEST, 6, -1, 0, -1, 0},     // WalkSlowerLeft
        {15, 24, kPause, DIR_EAST, 7, 1, 0, 1, 0},       // WalkSlowRight
        {16, 16, kPause, DIR_SOUTH, 4, 0, 1, 0, 1},      // WalkNormalDown
        {21, 32, kPause, DIR_NORTH, 5, 0, -2, 0, -1},    // Jump2Up
        {24, 1, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},      // Delay1
        {26, 4, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},      // Delay4
        {28, 16, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},     // Delay16
        {31, 8, kPause, DIR_WEST, 10, -1, 0, -1, 0},     // WalkFastLeft
        {36, 32, kPause, DIR_EAST, 7, 0, 0, 0, 0},       // WalkInPlaceSlowRight
        {37, 16, kPause, DIR_SOUTH, 4, 0, 0, 0, 0},      // WalkInPlaceNormalDown
        {42, 8, kPause, DIR_NORTH, 9, 0, 0, 0, 0},       // WalkInPlaceFastUp
        {47, 4, kPause, DIR_WEST, 14, 0, 0, 0, 0},       // WalkInPlaceFasterLeft
        {52, 6, kPause, DIR_EAST, 11, 1, 0, 1, 0},       // RideWaterCurrentRight
        {53, 4, kPause, DIR_SOUTH, 12, 0, 1, 0, 1},      // WalkFasterDown
        {58, 2, kPause, DIR_NORTH, 17, 0, -1, 0, -1},    // SlideUp
        {63, 8, kPause, DIR_WEST, 22, -1, 0, -1, 0},     // PlayerRunLeft
        {68, 11, kPause, DIR_EAST, 23, 1, 0, 1, 0},      // PlayerRunSlowRight
        {72, 32, kPause, DIR_WEST, 22, -1, 0, -1, 0},    // JumpSpecialLeft
        {74, 1, kPause, DIR_SOUTH, 0, 0, 0, 0, 0},       // FacePlayer, no player
        {76, 1, kPause, DIR_SOUTH, 0, 0, 0, 0, 0},       // LockFacingDirection
        {79, 16, kPause, DIR_NORTH, 5, 0, -1, 0, -1},    // JumpUp
        {84, 16, kPause, DIR_WEST, 6, 0, 0, 0, 0},       // JumpInPlaceLeft
        {89, 16, kPause, DIR_WEST, 6, 0, 0, 0, 0},       // JumpInPlaceRightLeft
        {90, 1, kPause, DIR_SOUTH, 4, 0, 0, 0, 0},       // FaceOriginalDirection
        {93, 1, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},      // DisableJumpLandingGroundEffect
        {97, 1, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},      // SetVisible
        {100, 1, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},     // EmoteX
        {103, 1, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},     // RevealTrainer, not hidden
        {107, 1, kFinish, DIR_SOUTH, 0, 0, 0, 0, 0},     // ClearFixedPriority
        {108, 1, kRepeat, DIR_SOUTH, 0, 0, 0, 0, 0},     // InitAffineAnim
        {110, 32, kPause, DIR_SOUTH, 4, 0, 1, 0, 1},     // WalkDownStartAffine
        {111, 32, kPause, DIR_SOUTH, 4, 0, 1, 0, 1},     // WalkDownAffine
        {113, 1, kPause, DIR_NORTH, 37, 0, 0, 0, 0},     // AcroWheelieFaceUp
        {126, 16, kPause, DIR_WEST, 26, 0, 0, 0, 0},     // AcroWheelieHopFaceLeft
        {131, 16, kPause, DIR_EAST, 27, 1, 0, 1, 0},     // AcroWheelieHopRight
        {132, 32, kPause, DIR_SOUTH, 24, 0, 2, 0, 1},    // AcroWheelieJumpDown
        {137, 8, kPause, DIR_NORTH, 37, 0, 0, 0, 0},     // AcroWheelieInPlaceUp
        {142, 8, kPause, DIR_WEST, 22, -1, 0, -1, 0},    // AcroPopWheelieMoveLeft
        {147, 8, kPause, DIR_EAST, 39, 1, 0, 1, 0},      // AcroWheelieMoveRight
        {148, 8, kPause, DIR_SOUTH, 24, 0, 1, 0, 1},     // SpinDown
        {154, 65, kRepeat, DIR_SOUTH, 20, 0, 0, 0, 0},   // RaiseHandAndSwim
        {157, 160, kPause, DIR_WEST, 6, -1, 0, -1, 0},   // WalkSlowestLeft
        {161, 8, kFinish, DIR_NORTH, 1, 0, -1, 0, -1},   // GlideUp
        {164, 22, kRepeat, DIR_SOUTH, 0, 0, 0, 0, 0},    // FlyUp
        {165, 22, kRepeat, DIR_SOUTH, 0, 0, 0, 0, 0},    // FlyDown
        {169, 32, kPause, DIR_EAST, 23, 1, 0, 1, 0},     // JumpSpecialWithEffectRight
    };
    u8 localId = 20;
    for (const auto &c : cases)
    {
        SCOPED_TRACE("action " + std::to_string(c.id));
        const Coords16 start = {kPlainX, (s16)(kRow + 4)};
        ObjectEvent &o = Boy(localId++, start.x, start.y);
        Sprite &s = SpriteOf(o);
        ASSERT_FALSE(ObjectEventSetHeldMovement(&o, c.id));
        // The first frame is run apart from the loop because grid coordinates change at the start
        // of a move, long before the sprite arrives. The checks below pin that early change.
        Frame(o);
        const Coords16 first = {(s16)(start.x + c.firstDx), (s16)(start.y + c.firstDy)};
        const Coords16 end = {(s16)(start.x + c.dx), (s16)(start.y + c.dy)};
        EXPECT_EQ(o.currentCoords.x, first.x);
        EXPECT_EQ(o.currentCoords.y, first.y);
        // Starts at 1 for the frame already run above. A one-frame action therefore skips the loop
        // and still compares equal to its table entry.
        int frames = 1;
        // True when the object moves and its whole displacement happens on the first frame.
        // WalkSlowerLeft has -1 and -1, so it qualifies. Jump2Up has -2 in all but -1 at first, so
        // it does not: it enters a second tile on the way, and its previous coordinates cannot be
        // expected to stay at the start.
        bool singleTile = (c.dx != 0 || c.dy != 0) && c.dx == c.firstDx && c.dy == c.firstDy;
        // The cap ends the loop for an action that never finishes, and the frame comparison below
        // then reports it. The longest row takes 160 frames, well inside the limit.
        while (!o.heldMovementFinished && frames < 300)
        {
            if (singleTile)
            {
                // The tile left stays taken until the step ends.
                EXPECT_EQ(o.previousCoords.x, start.x) << "frame " << frames;
                EXPECT_EQ(o.previousCoords.y, start.y) << "frame " << frames;
            }
            Frame(o);
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(o.currentCoords.x, end.x);
        EXPECT_EQ(o.currentCoords.y, end.y);
        // Previous and current coordinates agree again at the end, which means the tile left
        // behind has been released.
        EXPECT_EQ(o.previousCoords.x, end.x);
        EXPECT_EQ(o.previousCoords.y, end.y);
        EXPECT_EQ(o.facingDirection, c.facing);
        EXPECT_EQ(s.animNum, c.anim);

        // Finished actions hold: nothing moves, and the end step answers
        // finished every frame.
        s16 x = s.x, y = s.y;
        const MovementActionSteps &steps = sMovementActionFuncs[c.id];
        // data[2] holds the index of the current step and is checked before it is used as an
        // index. The cast to u16 turns a negative value into a large one, so the single comparison
        // catches both ends of the range.
        ASSERT_LT((u16)s.data[2], steps.count);
        MovementActionFunc endStep = steps.steps[s.data[2]];
        switch (c.end)
        {
        case kPause:
            EXPECT_EQ(endStep, MovementAction_PauseSpriteAnim);
            break;
        case kFinish:
            EXPECT_EQ(endStep, MovementAction_Finish);
            break;
        case kRepeat:
            // These rows stay in a step of their own, so the test can only rule out the two shared
            // end steps.
            EXPECT_NE(endStep, MovementAction_PauseSpriteAnim);
            EXPECT_NE(endStep, MovementAction_Finish);
            break;
        }
        for (int i = 0; i < 3; i++)
        {
            Frame(o);
            EXPECT_TRUE(o.heldMovementFinished);
            EXPECT_EQ(ObjectEventCheckHeldMovementStatus(&o), 1);
        }
        EXPECT_EQ(s.x, x);
        // The swim, action 154, rests in a step of its own that keeps running, so its y is not
        // held to the value it had on finishing. Its x and its grid coordinates still are.
        if (c.id != 154)
        {
            EXPECT_EQ(s.y, y);
        }
        // Read after the extra frames on purpose: the pause step does its work on the frames that
        // follow the finish, not on the finishing frame itself.
        if (c.end == kPause)
        {
            EXPECT_TRUE(s.animPaused);
        }
        EXPECT_EQ(o.currentCoords.x, end.x);
        EXPECT_EQ(o.currentCoords.y, end.y);
        // Action 108 leaves the sprite with an allocated matrix, and action 109, which would
        // release it, is not run here. It is freed by hand while the sprite still belongs to this
        // object, otherwise it would stay taken for the later rows.
        if (c.id == 108)
            FreeOamMatrix(s.oam.matrixNum);
        // Gives the slot and the tile back, since the next row spawns its own object at the same
        // place.
        RemoveObjectEvent(&o);
    }
}

TEST_F(MovementActions, SpritesMoveTheirTileOverTheStepAndFlightsRiseAndFall)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    Sprite &s = SpriteOf(o);
    s16 x0 = s.x;
    RunAction(o, GetWalkFastMovementAction(DIR_EAST));
    // One tile is 16 pixels, so a walk adds 16 to x, and the two-tile jump below adds 32 to y.
    EXPECT_EQ(s.x, x0 + 16);
    ObjectEventClearHeldMovement(&o);
    s16 y0 = s.y;
    RunAction(o, GetJump2MovementAction(DIR_SOUTH));
    EXPECT_EQ(s.y, y0 + 32);
    // The height of a jump lives in y2, apart from the ground position in y, and must be back at
    // zero on landing.
    EXPECT_EQ(s.y2, 0);

    ObjectEventClearHeldMovement(&o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, 164));   // FlyUp
    Frame(o);
    // The first frame only sets the flight up. From the second on y2 falls by 8 a frame: -8 on
    // frame 2 and 20 * -8 = -160 on frame 21. Frame 22 is the finishing one and leaves the height
    // alone, so the loop of 20 further frames ends at -160.
    EXPECT_EQ(s.y2, 0);
    Frame(o);
    EXPECT_EQ(s.y2, -8);
    for (int i = 0; i < 20; i++)
        Frame(o);
    EXPECT_EQ(s.y2, -160);
    ObjectEventClearHeldMovement(&o);
    EXPECT_EQ(RunAction(o, 165), 22);   // FlyDown
    EXPECT_EQ(s.y2, 0);
    // The jump took the record from kRow + 4 to kRow + 6. The two flights change only the sprite's
    // offset, so the grid position is still the one from the jump.
    EXPECT_EQ(o.currentCoords.y, kRow + 6);
}

// --- Facing and animation rules ---

TEST_F(MovementActions, LockedFacingWalksWithoutTurning)
{
    // Starts two tiles east of kPlainX to leave room for the two walks west in this test.
    ObjectEvent &o = Boy(1, kPlainX + 2, (s16)(kRow + 4));
    EXPECT_EQ(RunAction(o, 76), 1);   // LockFacingDirection
    ObjectEventClearHeldMovement(&o);
    RunAction(o, GetWalkNormalMovementAction(DIR_WEST));
    EXPECT_EQ(o.currentCoords.x, kPlainX + 1);
    EXPECT_EQ(o.facingDirection, DIR_SOUTH);
    // Under the lock the two directions part: the record moves west while it still faces south.
    // The walking animation follows the facing, as the next check shows.
    EXPECT_EQ(o.movementDirection, DIR_WEST);
    EXPECT_EQ(SpriteOf(o).animNum, GetMoveDirectionAnimNum(DIR_SOUTH));

    ObjectEventClearHeldMovement(&o);
    RunAction(o, 77);   // UnlockFacingDirection
    ObjectEventClearHeldMovement(&o);
    RunAction(o, GetWalkNormalMovementAction(DIR_WEST));
    EXPECT_EQ(o.facingDirection, DIR_WEST);
    // Holds the facing from before this turn, south, and not the direction of the previous walk,
    // which was already west.
    EXPECT_EQ(o.previousMovementDirection, DIR_SOUTH);
}

TEST_F(MovementActions, InanimateObjectsMoveAndKeepTheirFrame)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4), OBJ_EVENT_GFX_PUSHABLE_BOULDER);
    ASSERT_TRUE(o.inanimate);
    Sprite &s = SpriteOf(o);
    // Both the animation and the position inside it are noted, since restarting the same animation
    // would change only the second.
    u8 anim = s.animNum, cmd = s.animCmdIndex;
    // The same 16 frames that WalkNormal takes for an animated object, so the missing animation
    // does not alter the timing.
    EXPECT_EQ(RunAction(o, GetWalkNormalMovementAction(DIR_EAST)), 16);
    EXPECT_EQ(o.currentCoords.x, kPlainX + 1);
    ObjectEventClearHeldMovement(&o);
    RunAction(o, GetFaceDirectionMovementAction(DIR_NORTH));
    // The facing in the record changes even though the sprite shows no sign of it.
    EXPECT_EQ(o.facingDirection, DIR_NORTH);
    EXPECT_EQ(s.animNum, anim);
    EXPECT_EQ(s.animCmdIndex, cmd);

    // DisableAnimation and RestoreAnimation set and restore the bit on a
    // record that animates.
    ObjectEvent &boy = Boy(2, kPlainX, (s16)(kRow + 5));
    RunAction(boy, 94);
    EXPECT_TRUE(boy.inanimate);
    ObjectEventClearHeldMovement(&boy);
    RunAction(boy, 95);
    EXPECT_FALSE(boy.inanimate);
}

TEST_F(MovementActions, FacePlayerTurnsTowardsAndAwayFromThePlayer)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    // The player is told apart by its local id alone. It stands three tiles to the east on the
    // same row, so facing it means east and facing away means west.
    Boy(LOCALID_PLAYER, kPlainX + 3, (s16)(kRow + 4));
    RunAction(o, 74);
    EXPECT_EQ(o.facingDirection, DIR_EAST);
    EXPECT_EQ(SpriteOf(o).animNum, GetMoveDirectionAnimNum(DIR_EAST));
    ObjectEventClearHeldMovement(&o);
    RunAction(o, 75);
    EXPECT_EQ(o.facingDirection, DIR_WEST);
}

TEST_F(MovementActions, FaceFastRestartsTheFaceAnimationOnlyOnATurn)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    Sprite &s = SpriteOf(o);
    // Serves as a marker: if the action restarted the face animation without a turn, the 9 would
    // be overwritten.
    s.animNum = 9;     // anything but the face animation of south
    RunAction(o, 4);   // FaceDownFast: already facing south
    EXPECT_EQ(s.animNum, 9);
    EXPECT_FALSE(s.animPaused);
    ObjectEventClearHeldMovement(&o);
    RunAction(o, 7);   // FaceRightFast
    EXPECT_EQ(s.animNum, GetFaceDirectionAnimNum(DIR_EAST));
    EXPECT_EQ(o.facingDirection, DIR_EAST);
}

TEST_F(MovementActions, AnimationActionsWaitForTheirAnimationToEnd)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    Sprite &s = SpriteOf(o);
    // The face animations of the test graphics show one frame for 16
    // frames, then end.
    StartSpriteAnim(&s, GetFaceDirectionAnimNum(DIR_NORTH));
    // The boy spawned facing south, so the north expected below has to come from this field. The
    // animation set just before is the one the action is expected to play.
    o.movementDirection = DIR_NORTH;
    int frames = RunAction(o, 69);   // StartAnimInDirection
    // The range is loose around the 16 frames of the animation, leaving room for the frames spent
    // on starting and on noticing the end.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 20);
    EXPECT_EQ(s.animNum, GetFaceDirectionAnimNum(DIR_NORTH));
    EXPECT_EQ(o.facingDirection, DIR_NORTH);
    EXPECT_TRUE(s.animEnded);
    // The finishing frame does not pause the sprite yet. The pause step does so one frame later.
    Frame(o);
    EXPECT_TRUE(s.animPaused);
}

TEST_F(MovementActions, WaitingFamiliesEndWithTheirAnimation)
{
    const struct
    {
        u8 id;
        u8 anim;
        u8 facing;
        End end;
    } cases[] = {
        {91, 20, DIR_SOUTH, kPause},    // MedicaBowDown
        {117, 21, DIR_NORTH, kPause},   // AcroPopWheelieUp
        {122, 30, DIR_WEST, kPause},    // AcroEndWheelieFaceLeft
        {152, 20, DIR_EAST, kRepeat},   // RaiseHandAndStop
        {159, 28, DIR_EAST, kRepeat},   // ShakeHeadOrWalkInPlace
    };
    u8 localId = 30;
    for (const auto &c : cases)
    {
        SCOPED_TRACE("action " + std::to_string(c.id));
        ObjectEvent &o = Boy(localId++, kPlainX, (s16)(kRow + 4), kPoserGraphicsId);
        Sprite &s = SpriteOf(o);
        // East differs from the spawn facing and tells the rows apart: the first three must turn
        // the object south, north and west, while the last two must leave it facing east.
        o.facingDirection = DIR_EAST;
        o.disableAnim = c.id >= 152;   // the raised hands and the head shake lift it
        // The sprite starts paused so that the check in the loop proves the action lifts the pause
        // from its first frame. With the pause left on, the animation would not advance and the
        // action could not end.
        s.animPaused = TRUE;
        ASSERT_FALSE(ObjectEventSetHeldMovement(&o, c.id));
        int frames = 0, endedAt = 0;
        while (!o.heldMovementFinished && frames < 100)
        {
            Frame(o);
            frames++;
            // Keeps the first frame on which the animation was seen to have ended. Frame animates
            // after the callback, so the action may notice the end only on the following frame,
            // hence the endedAt + 1 below.
            if (s.animEnded && endedAt == 0)
                endedAt = frames;
            if (!o.heldMovementFinished)
            {
                EXPECT_FALSE(s.animPaused) << "frame " << frames;
            }
        }
        ASSERT_TRUE(o.heldMovementFinished);
        EXPECT_GE(frames, kPoseFrames);
        EXPECT_LE(frames, endedAt + 1);   // the frame after the animation ended at the latest
        EXPECT_EQ(s.animNum, c.anim);
        EXPECT_EQ(o.facingDirection, c.facing);
        MovementActionFunc endStep = sMovementActionFuncs[c.id].steps[s.data[2]];
        // Compares two truth values, so the pause step is required for the kPause rows and
        // forbidden for the kRepeat ones.
        EXPECT_EQ(endStep == MovementAction_PauseSpriteAnim, c.end == kPause);
        if (c.id >= 152)
        {
            EXPECT_FALSE(o.disableAnim);
        }
        Frame(o);
        EXPECT_TRUE(o.heldMovementFinished);
        // One frame past the finish the kPause rows have paused their sprite, and the kRepeat rows
        // must still have it running.
        EXPECT_EQ(s.animPaused, c.end == kPause);
        RemoveObjectEvent(&o);
    }
}

// --- Jumps ---

TEST_F(MovementActions, JumpInPlaceTurningLandsFacingTheOtherWay)
{
    // Each row gives the facing after the first frame and the facing on landing. Action 86, for
    // instance, starts south and lands north after 16 frames without leaving its tile.
    const struct
    {
        u8 id;
        u8 first, last;
    } cases[] = {
        {86, DIR_SOUTH, DIR_NORTH},
        {87, DIR_NORTH, DIR_SOUTH},
        {88, DIR_WEST, DIR_EAST},
        {89, DIR_EAST, DIR_WEST},
    };
    u8 localId = 1;
    for (const auto &c : cases)
    {
        ObjectEvent &o = Boy(localId++, kPlainX, (s16)(kRow + 4));
        ASSERT_FALSE(ObjectEventSetHeldMovement(&o, c.id));
        Frame(o);
        EXPECT_EQ(o.facingDirection, c.first) << (int)c.id;
        int frames = 1;
        while (!o.heldMovementFinished && frames < 40)
        {
            Frame(o);
            frames++;
        }
        EXPECT_EQ(frames, 16);
        EXPECT_EQ(o.facingDirection, c.last) << (int)c.id;
        EXPECT_EQ(o.currentCoords.x, kPlainX);
        RemoveObjectEvent(&o);
    }
}

TEST_F(MovementActions, SpecialJumpsLandWithAndWithoutTheLandingEffect)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    RunAction(o, 70);   // JumpSpecialDown
    EXPECT_EQ(o.currentCoords.y, kRow + 5);
    // Boy has already dropped the effects of the spawn frame, so an empty list here means the jump
    // itself started none.
    EXPECT_EQ(StartedEffects(), std::vector<u8>{});
    EXPECT_FALSE(o.landingJump);

    ObjectEventClearHeldMovement(&o);
    RunAction(o, 166);   // JumpSpecialWithEffectDown
    // The list was not cleared between the two jumps, so a single entry shows that only the second
    // one raised dust.
    ASSERT_EQ(StartedEffects(), std::vector<u8>{FLDEFF_DUST});
    const field_effect_watch::Start dust = LastStart();
    EXPECT_EQ(dust.args[0], (u32)kPlainX);
    // The first jump ended on kRow + 5 and this one lands a tile further, so the dust is placed on
    // the landing tile and not on the one the jump left.
    EXPECT_EQ(dust.args[1], (u32)(kRow + 6));
    EXPECT_EQ(dust.args[2], 3u);
    EXPECT_EQ(dust.args[3], (u32)SpriteOf(o).oam.priority);
    EXPECT_FALSE(o.landingJump);   // taken by the landing

    // With the landing effect disabled, the jump lands quietly.
    ObjectEventClearHeldMovement(&o);
    // The flag set by this action outlives the action: it still silences the next jump after the
    // held movement has been cleared.
    RunAction(o, 93);
    ObjectEventClearHeldMovement(&o);
    field_effect_watch::Forget();
    RunAction(o, 166);
    EXPECT_EQ(StartedEffects(), std::vector<u8>{});
}

TEST_F(MovementActions, RegularJumpsCastOneShadowAtATime)
{
    ObjectEvent &o = Boy(7, kPlainX, (s16)(kRow + 4));
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetJumpInPlaceMovementAction(DIR_SOUTH)));
    Frame(o);
    EXPECT_TRUE(o.hasShadow);
    ASSERT_EQ(StartedEffects(), std::vector<u8>{FLDEFF_SHADOW});
    const field_effect_watch::Start shadow = LastStart();
    // The shadow is given the object's identity (local id, map number and map group) and not a
    // position, so the unusual local id 7 shows up in the first argument.
    EXPECT_EQ(shadow.args[0], 7u);
    EXPECT_EQ(shadow.args[1], (u32)o.mapNum);
    EXPECT_EQ(shadow.args[2], (u32)o.mapGroup);
    while (!o.heldMovementFinished)
        Frame(o);
    EXPECT_FALSE(o.hasShadow);   // the shadow sees this and ends

    // A jump while the old shadow still shows starts no second one.
    ObjectEventClearHeldMovement(&o);
    field_effect_watch::Forget();
    // Set by hand to imitate a shadow from an earlier jump that has not ended yet.
    o.hasShadow = TRUE;
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, GetJumpMovementAction(DIR_EAST)));
    Frame(o);
    // Only the shadow is ruled out. The list may be empty or hold other effects without failing
    // the test.
    for (u8 id : StartedEffects())
        EXPECT_NE(id, FLDEFF_SHADOW);
}

// --- Breaking apart, reveals, emotes ---

TEST_F(MovementActions, BreakingApartBlinksAndLeavesTheObjectInvisible)
{
    u8 localId = 1;
    for (u8 id : {104, 105})   // RockSmashBreak, CutTree
    {
        SCOPED_TRACE("action " + std::to_string(id));
        ObjectEvent &o = Boy(localId++, kPlainX, (s16)(kRow + 4));
        Sprite &s = SpriteOf(o);
        ASSERT_FALSE(ObjectEventSetHeldMovement(&o, id));
        Frame(o);
        EXPECT_EQ(s.animNum, 1);
        int frames = 1;
        // data[2] is the action's step index: 1 while the breaking animation plays, 2 during the
        // blinking. The object has to stay visible throughout step 1.
        while (s.data[2] == 1 && frames < 100)
        {
            EXPECT_FALSE(o.invisible);
            Frame(o);
            frames++;
        }
        ASSERT_EQ(s.data[2], 2);
        EXPECT_TRUE(s.animEnded);
        bool blinked = false;
        int blinkFrames = 0;
        while (!o.heldMovementFinished && blinkFrames < 100)
        {
            Frame(o);
            blinkFrames++;
            // Only frames before the 32nd count as blinking. The object is meant to stay invisible
            // at the end, and that final state alone would otherwise pass for a blink.
            blinked = blinked || (blinkFrames < 32 && o.invisible);
        }
        EXPECT_TRUE(blinked);
        EXPECT_EQ(blinkFrames, 33);   // 32 blinking frames, then the finish
        // The action hides the object but does not remove it. The record keeps its slot until
        // RemoveObjectEvent is called, as done below.
        EXPECT_TRUE(o.active);
        EXPECT_TRUE(o.invisible);
        EXPECT_TRUE(s.invisible);
        RemoveObjectEvent(&o);
    }
}

TEST_F(MovementActions, RevealTrainerByItsHidingType)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    o.movementType = 57;   // tree disguise
    // Under its cover the trainer waits until the cover has lifted.
    gFieldEffectArguments[0] = o.localId;
    gFieldEffectArguments[1] = o.mapNum;
    gFieldEffectArguments[2] = o.mapGroup;
    o.fieldEffectSpriteId = (u8)FieldEffectStart(FLDEFF_TREE_DISGUISE);
    // The start result has been narrowed to u8, so it is checked against the sprite table before
    // it is used as an index.
    ASSERT_LT(o.fieldEffectSpriteId, MAX_SPRITES);
    // 1 is the state in which the action waits for the cover. The test expects 2 once the cover
    // has lifted, and with 2 a repeated action finishes in one frame.
    o.directionSequenceIndex = 1;
    Sprite &cover = gSprites[o.fieldEffectSpriteId];
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, 103));
    int frames = 0;
    for (; frames < 300 && !o.heldMovementFinished; frames++)
    {
        // Frame drives only the object's own sprite, so the cover has to be stepped by hand in the
        // same loop. Without that it would never lift and the action would wait until the limit.
        Frame(o);
        cover.callback(&cover);
        AnimateSprite(&cover);
    }
    EXPECT_GT(frames, 16);
    EXPECT_EQ(o.directionSequenceIndex, 2);
    cover.callback(&cover);   // the lifted cover ends its effect
    EXPECT_FALSE(cover.inUse);
    EXPECT_FALSE(FieldEffectActiveListContains(FLDEFF_TREE_DISGUISE));

    ObjectEventClearHeldMovement(&o);
    EXPECT_EQ(RunAction(o, 103), 1);   // the cover is off: at once

    // A buried trainer hands over to trainer sight, whose one reveal task
    // clears the action; until it runs the action waits.
    ObjectEventClearHeldMovement(&o);
    o.movementType = 63;
    // Taken as a baseline, so the check below does not depend on tasks that already exist.
    u8 tasks = GetTaskCount();
    // A limit of 3 with an expected 0 means still waiting after three frames. The task count rises
    // by one and not by three, so the repeated step does not create a new task on every frame.
    EXPECT_EQ(RunAction(o, 103, 3), 0);
    EXPECT_EQ(GetTaskCount(), tasks + 1);
}

TEST_F(MovementActions, EmotesStartTheirIconForTheObject)
{
    ObjectEvent &o = Boy(9, kPlainX, (s16)(kRow + 4));
    const u8 ids[5][2] = {{98, FLDEFF_EXCLAMATION_MARK_ICON},
                          {99, FLDEFF_QUESTION_MARK_ICON},
                          {100, FLDEFF_X_ICON},
                          {101, FLDEFF_DOUBLE_EXCL_MARK_ICON},
                          {102, FLDEFF_SMILEY_FACE_ICON}};
    for (const auto &e : ids)
    {
        // Clearing first also covers the first round, where nothing is held, and lets the same
        // object take all five actions.
        ObjectEventClearHeldMovement(&o);
        field_effect_watch::Forget();
        EXPECT_EQ(RunAction(o, e[0]), 1);
        ASSERT_EQ(StartedEffects(), std::vector<u8>{e[1]});
        // The icon is tied to the object by its local id, the 9 given at spawn.
        EXPECT_EQ(LastStart().args[0], 9u);
    }
}

TEST_F(MovementActions, AffineSetUpRepeatsUntilReplacedAndClearFreesTheMatrix)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    Sprite &s = SpriteOf(o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, 108));
    Frame(o);
    EXPECT_EQ(s.oam.affineMode, OAM_AFFINE_DOUBLE);
    EXPECT_TRUE(s.affineAnimPaused);
    // The step index stays at 0 although the action counts as finished, so the same step runs
    // again until another action replaces it.
    EXPECT_EQ(s.data[2], 0);   // repeats
    // Noted before action 109 runs, so the bit checked afterwards is the one that was allocated
    // here whatever matrix number the sprite then carries.
    u8 matrix = s.oam.matrixNum;
    EXPECT_TRUE(gOamMatrixAllocBitmap & (1u << matrix));
    ObjectEventClearHeldMovement(&o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, 109));
    Frame(o);
    EXPECT_EQ(s.oam.affineMode, OAM_AFFINE_OFF);
    EXPECT_FALSE(gOamMatrixAllocBitmap & (1u << matrix));
    // The offsets are back to the negated halves of a 16 by 32 sprite, without the larger area
    // that double-size affine mode uses.
    EXPECT_EQ(s.centerToCornerVecX, -8);
    EXPECT_EQ(s.centerToCornerVecY, -16);
}

TEST_F(MovementActions, RaiseHandAndJumpHopsTwiceThenRests)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 4));
    const Sprite &s = SpriteOf(o);
    ASSERT_FALSE(ObjectEventSetHeldMovement(&o, 153));
    int hops = 0;
    bool hopping = false;
    int frames = 0;
    while (!o.heldMovementFinished && frames < 400)
    {
        Frame(o);
        frames++;
        // A hop is counted on the frame where singleMovementActive goes from false to true. Its
        // previous value is kept in hopping, so a hop lasting many frames still counts once.
        if (o.singleMovementActive && !hopping)
            hops++;
        hopping = o.singleMovementActive;
        // Screen y grows downwards, so a hop may only make the offset negative. A positive value
        // would put the sprite below its ground position.
        EXPECT_LE(s.y2, 0);
    }
    EXPECT_EQ(hops, 2);
    EXPECT_TRUE(o.heldMovementFinished);
    EXPECT_FALSE(o.singleMovementActive);
    EXPECT_GT(frames, 16 + 80);
}

}   // namespace
