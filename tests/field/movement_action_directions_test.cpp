// Every direction of every movement family, run through the per-frame driver
// on the ground world: each direction takes the family's frames, moves its own
// way by the family's distance, faces its own way and shows its own pose; and
// the one-frame flag actions set what they name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/movement_actions.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "ground_world.h"
#include "overworld/overworld.h"

namespace {

using namespace ground_world;
using object_world::EnterMapA;

class MovementActionDirections : public testing::Test
{
protected:
    void SetUp() override
    {
        memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
        memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
        InstallGroundWorld();
        EnterMapA();
    }
    // A settled boy at grid (x, y): its spawn frame has run.
    static ObjectEvent &Boy(u8 localId, s16 x, s16 y)
    {
        u8 slot = SpawnSpecialObjectEventParameterized(OBJ_EVENT_GFX_LITTLE_BOY, 0, localId, x, y, 3);
        EXPECT_NE(slot, OBJECT_EVENT_NONE);
        ObjectEvent &o = gObjectEvents[slot < OBJECT_EVENTS_COUNT ? slot : 0];
        Frame(o);
        return o;
    }
    static void Frame(const ObjectEvent &o)
    {
        Sprite &s = gSprites[o.spriteId];
        s.callback(&s);
        AnimateSprite(&s);
    }
    // Runs the action to its end; the frames it took (0 past the limit).
    static int RunAction(ObjectEvent &o, u8 action)
    {
        EXPECT_FALSE(ObjectEventSetHeldMovement(&o, action)) << "action " << (int)action;
        for (int frame = 1; frame <= 300; frame++)
        {
            Frame(o);
            if (o.heldMovementFinished)
                return frame;
        }
        return 0;
    }
};

TEST_F(MovementActionDirections, EveryDirectionOfAFamilyMovesFacesAndPosesItsOwnWay)
{
    const struct
    {
        const char *name;
        u8 (*get)(u32);
        s16 distance;       // tiles moved in the action's direction
        bool waitsForAnim;  // holds until its pose ends (looping poses here)
    } families[] = {
        {"Face", GetFaceDirectionMovementAction, 0, false},
        {"FaceFast", GetFaceDirectionFastMovementAction, 0, false},
        {"WalkSlowest", GetWalkSlowestMovementAction, 1, false},
        {"WalkSlower", GetWalkSlowerMovementAction, 1, false},
        {"WalkSlow", GetWalkSlowMovementAction, 1, false},
        {"WalkNormal", GetWalkNormalMovementAction, 1, false},
        {"WalkFast", GetWalkFastMovementAction, 1, false},
        {"Glide", GetGlideMovementAction, 1, false},
        {"RideWaterCurrent", GetRideWaterCurrentMovementAction, 1, false},
        {"WalkFaster", GetWalkFasterMovementAction, 1, false},
        {"Slide", GetSlideMovementAction, 1, false},
        {"PlayerRun", GetPlayerRunMovementAction, 1, false},
        {"PlayerRunSlow", GetPlayerRunSlowMovementAction, 1, false},
        {"Spin", GetSpinMovementAction, 1, false},
        {"Jump2", GetJump2MovementAction, 2, false},
        {"JumpInPlace", GetJumpInPlaceMovementAction, 0, false},
        {"JumpInPlaceTurnAround", GetJumpInPlaceTurnAroundMovementAction, 0, false},
        {"Jump", GetJumpMovementAction, 1, false},
        {"JumpSpecial", GetJumpSpecialMovementAction, 1, false},
        {"JumpSpecialWithEffect", GetJumpSpecialWithEffectMovementAction, 1, false},
        {"WalkInPlaceSlow", GetWalkInPlaceSlowMovementAction, 0, false},
        {"WalkInPlaceNormal", GetWalkInPlaceNormalMovementAction, 0, false},
        {"WalkInPlaceFast", GetWalkInPlaceFastMovementAction, 0, false},
        {"WalkInPlaceFaster", GetWalkInPlaceFasterMovementAction, 0, false},
        {"AcroWheelieFace", GetAcroWheelieFaceDirectionMovementAction, 0, false},
        {"AcroPopWheelieFace", GetAcroPopWheelieFaceDirectionMovementAction, 0, true},
        {"AcroEndWheelieFace", GetAcroEndWheelieFaceDirectionMovementAction, 0, true},
        {"AcroWheelieHopFace", GetAcroWheelieHopFaceDirectionMovementAction, 0, false},
        {"AcroWheelieHop", GetAcroWheelieHopMovementAction, 1, false},
        {"AcroWheelieJump", GetAcroWheelieJumpMovementAction, 2, false},
        {"AcroWheelieInPlace", GetAcroWheelieInPlaceMovementAction, 0, false},
        {"AcroPopWheelieMove", GetAcroPopWheelieMoveMovementAction, 1, false},
        {"AcroWheelieMove", GetAcroWheelieMoveMovementAction, 1, false},
    };
    const struct
    {
        u8 dir;
        s16 dx, dy;
    } dirs[] = {
        {DIR_SOUTH, 0, 1}, {DIR_NORTH, 0, -1}, {DIR_WEST, -1, 0}, {DIR_EAST, 1, 0},
    };
    const Coords16 start = {kPlainX, (s16)(kRow + 5)};
    u8 localId = 20;
    for (const auto &f : families)
    {
        int southFrames = 0;
        u8 southAnim = 0;
        for (const auto &d : dirs)
        {
            SCOPED_TRACE(std::string(f.name) + " direction " + std::to_string(d.dir));
            ObjectEvent &o = Boy(localId, start.x, start.y);
            const Sprite &s = gSprites[o.spriteId];
            int frames;
            if (f.waitsForAnim)
            {
                // The pose and facing are set on the first frame; the test
                // world's poses loop, so the action is not run to its end.
                ASSERT_FALSE(ObjectEventSetHeldMovement(&o, f.get(d.dir)));
                Frame(o);
                frames = 1;
            }
            else
            {
                frames = RunAction(o, f.get(d.dir));
                ASSERT_GT(frames, 0);
                EXPECT_EQ(o.previousCoords.x, o.currentCoords.x);
                EXPECT_EQ(o.previousCoords.y, o.currentCoords.y);
            }
            EXPECT_EQ(o.currentCoords.x, start.x + d.dx * f.distance);
            EXPECT_EQ(o.currentCoords.y, start.y + d.dy * f.distance);
            EXPECT_EQ(o.facingDirection, d.dir);
            if (d.dir == DIR_SOUTH)
            {
                southFrames = frames;
                southAnim = s.animNum;
            }
            else
            {
                // The four members differ only in their direction: the same
                // frames, and the pose of the same kind for the new facing.
                EXPECT_EQ(frames, southFrames);
                EXPECT_EQ(s.animNum, southAnim + (d.dir - DIR_SOUTH));
            }
            RemoveObjectEvent(&o);
        }
        localId++;
    }
}

TEST_F(MovementActionDirections, DelaysWaitTheirFramesAndFlagActionsSetTheirFlag)
{
    ObjectEvent &o = Boy(1, kPlainX, (s16)(kRow + 5));
    const Coords16 at = o.currentCoords;
    const struct
    {
        u8 id;
        int frames;
    } delays[] = {{25, 2}, {27, 8}};   // Delay2, Delay8
    for (const auto &c : delays)
    {
        SCOPED_TRACE("action " + std::to_string(c.id));
        EXPECT_EQ(RunAction(o, c.id), c.frames);
        EXPECT_EQ(o.currentCoords.x, at.x);
        EXPECT_EQ(o.currentCoords.y, at.y);
        ObjectEventClearHeldMovement(&o);
    }

    o.disableJumpLandingGroundEffect = TRUE;
    EXPECT_EQ(RunAction(o, 92), 1);   // EnableJumpLandingGroundEffect
    EXPECT_FALSE(o.disableJumpLandingGroundEffect);
    ObjectEventClearHeldMovement(&o);

    EXPECT_EQ(RunAction(o, 96), 1);   // SetInvisible
    EXPECT_TRUE(o.invisible);
    ObjectEventClearHeldMovement(&o);
    EXPECT_EQ(RunAction(o, 97), 1);   // SetVisible
    EXPECT_FALSE(o.invisible);
    ObjectEventClearHeldMovement(&o);

    EXPECT_EQ(RunAction(o, 106), 1);   // SetFixedPriority
    EXPECT_TRUE(o.fixedPriority);
    ObjectEventClearHeldMovement(&o);
    EXPECT_EQ(RunAction(o, 107), 1);   // ClearFixedPriority
    EXPECT_FALSE(o.fixedPriority);
}

}   // namespace
