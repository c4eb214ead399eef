// Movement types: the 81-entry table of sprite callbacks and the step lists
// behind them. Each callback runs the object's movement for the frame with
// its type's step dispatcher; a step starts movement actions through the
// single-movement interface, waits for them and returns TRUE to run the
// step that is now current in the same frame.
#include "field/movement_types.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/object_movement.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/player_avatar.h"
#include "system/random.h"

PC_ASSET_DATA(u8, gRangedMovementTypes, MOVEMENT_TYPES_COUNT);
PC_ASSET_DATA(u8, gInitialMovementTypeFacingDirections, MOVEMENT_TYPES_COUNT);
PC_ASSET_DATA(u16, gMovementDelaysShort, 4);
PC_ASSET_DATA(u16, gMovementDelaysMedium, 4);
PC_ASSET_DATA(u8, gStandardDirections, 4);

#define TRAINER_TYPE_NORMAL 1   // sees along its facing
#define TRAINER_TYPE_SEE_ALL_DIRECTIONS 3

// Disguise states in directionSequenceIndex.
#define DISGUISE_NONE 0
#define DISGUISE_ON 1

// Movement actions of the raise-hand types.
#define MOVEMENT_ACTION_RAISE_HAND_AND_STOP 152
#define MOVEMENT_ACTION_RAISE_HAND_AND_JUMP 153
#define MOVEMENT_ACTION_RAISE_HAND_AND_SWIM 154

// --- Direction tables ---

static const u8 gUpAndDownDirections[2] = {DIR_SOUTH, DIR_NORTH};
static const u8 gLeftAndRightDirections[2] = {DIR_WEST, DIR_EAST};
static const u8 gUpAndLeftDirections[2] = {DIR_NORTH, DIR_WEST};
static const u8 gUpAndRightDirections[2] = {DIR_NORTH, DIR_EAST};
static const u8 gDownAndLeftDirections[2] = {DIR_SOUTH, DIR_WEST};
static const u8 gDownAndRightDirections[2] = {DIR_SOUTH, DIR_EAST};
static const u8 gDownUpAndLeftDirections[4] = {DIR_NORTH, DIR_SOUTH, DIR_WEST, DIR_SOUTH};
static const u8 gDownUpAndRightDirections[4] = {DIR_SOUTH, DIR_NORTH, DIR_EAST, DIR_SOUTH};
static const u8 gUpLeftAndRightDirections[4] = {DIR_NORTH, DIR_WEST, DIR_EAST, DIR_NORTH};
static const u8 gDownLeftAndRightDirections[4] = {DIR_WEST, DIR_EAST, DIR_SOUTH, DIR_SOUTH};
// By facing 0-4.
static const u8 gCounterclockwiseDirections[5] = {DIR_SOUTH, DIR_EAST, DIR_WEST, DIR_SOUTH, DIR_NORTH};
static const u8 gClockwiseDirections[5] = {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH, DIR_SOUTH};

// The legs of the walking sequences (one of them walks gStandardDirections).
static const u8 gUpRightLeftDownDirections[4] = {DIR_NORTH, DIR_EAST, DIR_WEST, DIR_SOUTH};
static const u8 gRightLeftDownUpDirections[4] = {DIR_EAST, DIR_WEST, DIR_SOUTH, DIR_NORTH};
static const u8 gDownUpRightLeftDirections[4] = {DIR_SOUTH, DIR_NORTH, DIR_EAST, DIR_WEST};
static const u8 gLeftDownUpRightDirections[4] = {DIR_WEST, DIR_SOUTH, DIR_NORTH, DIR_EAST};
static const u8 gUpLeftRightDownDirections[4] = {DIR_NORTH, DIR_WEST, DIR_EAST, DIR_SOUTH};
static const u8 gLeftRightDownUpDirections[4] = {DIR_WEST, DIR_EAST, DIR_SOUTH, DIR_NORTH};
static const u8 gRightDownUpLeftDirections[4] = {DIR_EAST, DIR_SOUTH, DIR_NORTH, DIR_WEST};
static const u8 gLeftUpDownRightDirections[4] = {DIR_WEST, DIR_NORTH, DIR_SOUTH, DIR_EAST};
static const u8 gUpDownRightLeftDirections[4] = {DIR_NORTH, DIR_SOUTH, DIR_EAST, DIR_WEST};
static const u8 gRightLeftUpDownDirections[4] = {DIR_EAST, DIR_WEST, DIR_NORTH, DIR_SOUTH};
static const u8 gDownRightLeftUpDirections[4] = {DIR_SOUTH, DIR_EAST, DIR_WEST, DIR_NORTH};
static const u8 gRightUpDownLeftDirections[4] = {DIR_EAST, DIR_NORTH, DIR_SOUTH, DIR_WEST};
static const u8 gUpDownLeftRightDirections[4] = {DIR_NORTH, DIR_SOUTH, DIR_WEST, DIR_EAST};
static const u8 gLeftRightUpDownDirections[4] = {DIR_WEST, DIR_EAST, DIR_NORTH, DIR_SOUTH};
static const u8 gDownLeftRightUpDirections[4] = {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH};
static const u8 gUpLeftDownRightDirections[4] = {DIR_NORTH, DIR_WEST, DIR_SOUTH, DIR_EAST};
static const u8 gDownRightUpLeftDirections[4] = {DIR_SOUTH, DIR_EAST, DIR_NORTH, DIR_WEST};
static const u8 gLeftDownRightUpDirections[4] = {DIR_WEST, DIR_SOUTH, DIR_EAST, DIR_NORTH};
static const u8 gRightUpLeftDownDirections[4] = {DIR_EAST, DIR_NORTH, DIR_WEST, DIR_SOUTH};
static const u8 gUpRightDownLeftDirections[4] = {DIR_NORTH, DIR_EAST, DIR_SOUTH, DIR_WEST};
static const u8 gDownLeftUpRightDirections[4] = {DIR_SOUTH, DIR_WEST, DIR_NORTH, DIR_EAST};
static const u8 gLeftUpRightDownDirections[4] = {DIR_WEST, DIR_NORTH, DIR_EAST, DIR_SOUTH};
static const u8 gRightDownLeftUpDirections[4] = {DIR_EAST, DIR_SOUTH, DIR_WEST, DIR_NORTH};

// --- Framework ---

// Steps the object being updated may still run this frame.
static u8 sStepsLeft;

// Runs step data[1] of a type's list within the frame's budget. A step index
// past the list (a sprite word nothing else should write) restarts the type.
static bool8 RunTypeStep(const MovementTypeStepFunc *steps, u32 count, ObjectEvent *objectEvent, Sprite *sprite)
{
    if (sStepsLeft == 0)
        return FALSE;
    sStepsLeft--;
    u16 step = (u16)sprite->data[1];
    if (step >= count)
    {
        sprite->data[1] = 0;
        return FALSE;
    }
    return steps[step](objectEvent, sprite);
}

static ObjectEvent *ObjectOfSprite(Sprite *sprite)
{
    u16 slot = (u16)sprite->data[0];
    return slot < OBJECT_EVENTS_COUNT ? &gObjectEvents[slot] : nullptr;
}

static void RunMovementType(Sprite *sprite, MovementTypeStepFunc dispatcher)
{
    ObjectEvent *objectEvent = ObjectOfSprite(sprite);
    if (objectEvent == nullptr)
        return;
    sStepsLeft = MOVEMENT_TYPE_STEPS_PER_FRAME;
    UpdateObjectEventCurrentMovement(objectEvent, sprite, dispatcher);
}

// A type's dispatcher and sprite callback over its step list.
#define MOVEMENT_TYPE(name, list)                                                         \
    static bool8 MovementType_##name##_callback(ObjectEvent *objectEvent, Sprite *sprite) \
    {                                                                                     \
        return RunTypeStep(list, ARRAY_COUNT(list), objectEvent, sprite);                 \
    }                                                                                     \
    static void MovementType_##name(Sprite *sprite)                                       \
    {                                                                                     \
        RunMovementType(sprite, MovementType_##name##_callback);                          \
    }

// Counts the wait in data[3] down by one; TRUE once it is over. A wait of 0
// frames is over at once.
static bool8 CountDownDelay(Sprite *sprite)
{
    u16 left = (u16)sprite->data[3];
    if (left > 0)
        left--;
    sprite->data[3] = (s16)left;
    return left == 0;
}

static bool8 ClearStep(ObjectEvent *objectEvent, Sprite *sprite, s16 next)
{
    ClearObjectEventMovement(objectEvent, sprite);
    sprite->data[1] = next;
    return TRUE;
}

static bool8 FaceStep(ObjectEvent *objectEvent, Sprite *sprite, s16 next)
{
    ObjectEventSetSingleMovement(objectEvent, sprite, GetFaceDirectionMovementAction(objectEvent->facingDirection));
    sprite->data[1] = next;
    return TRUE;
}

static void StartSingleMovement(ObjectEvent *objectEvent, Sprite *sprite, u8 action, s16 next)
{
    ObjectEventSetSingleMovement(objectEvent, sprite, action);
    objectEvent->singleMovementActive = TRUE;
    sprite->data[1] = next;
}

// Waits for the action; on completion ends the single movement and goes to
// `next`. FALSE either way.
static bool8 WaitThenGoTo(ObjectEvent *objectEvent, Sprite *sprite, s16 next)
{
    if (ObjectEventExecSingleMovementAction(objectEvent, sprite))
    {
        objectEvent->singleMovementActive = FALSE;
        sprite->data[1] = next;
    }
    return FALSE;
}

// --- Trainers and the running player ---

bool8 ObjectEventIsTrainerAndCloseToPlayer(ObjectEvent *objectEvent)
{
    if (!TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_DASH))
        return FALSE;
    if (objectEvent->trainerType != TRAINER_TYPE_NORMAL && objectEvent->trainerType != TRAINER_TYPE_SEE_ALL_DIRECTIONS)
        return FALSE;
    s16 px, py;
    PlayerGetDestCoords(&px, &py);
    s32 range = objectEvent->trainerRange_berryTreeId;
    s32 dx = px - objectEvent->currentCoords.x;
    s32 dy = py - objectEvent->currentCoords.y;
    return dx >= -range && dx <= range && dy >= -range && dy <= range;
}

static u8 Horizontal(s16 dx)
{
    return dx < 0 ? DIR_WEST : DIR_EAST;
}

static u8 Vertical(s16 dy)
{
    return dy < 0 ? DIR_NORTH : DIR_SOUTH;
}

u8 GetVectorDirection(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    return absdx > absdy ? Horizontal(dx) : Vertical(dy);
}

u8 GetLimitedVectorDirection_SouthNorth(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    (void)dx;
    (void)absdx;
    (void)absdy;
    return Vertical(dy);
}

u8 GetLimitedVectorDirection_WestEast(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    (void)dy;
    (void)absdx;
    (void)absdy;
    return Horizontal(dx);
}

u8 GetLimitedVectorDirection_WestNorth(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    if (absdx > absdy)
        return dx < 0 ? DIR_WEST : DIR_NORTH;
    return dx < 0 && dy >= 0 ? DIR_WEST : DIR_NORTH;
}

u8 GetLimitedVectorDirection_EastNorth(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    if (absdx > absdy)
        return dx < 0 ? DIR_NORTH : DIR_EAST;
    return dx < 0 || dy < 0 ? DIR_NORTH : DIR_EAST;
}

u8 GetLimitedVectorDirection_WestSouth(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    if (absdx > absdy)
        return dx < 0 ? DIR_WEST : DIR_SOUTH;
    return dx < 0 && dy < 0 ? DIR_WEST : DIR_SOUTH;
}

u8 GetLimitedVectorDirection_EastSouth(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    if (absdx > absdy)
        return dx < 0 ? DIR_SOUTH : DIR_EAST;
    return dx >= 0 && dy < 0 ? DIR_EAST : DIR_SOUTH;
}

u8 GetLimitedVectorDirection_SouthNorthWest(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    return absdx > absdy && dx < 0 ? DIR_WEST : Vertical(dy);
}

u8 GetLimitedVectorDirection_SouthNorthEast(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    return absdx > absdy && dx >= 0 ? DIR_EAST : Vertical(dy);
}

u8 GetLimitedVectorDirection_NorthWestEast(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    return absdx <= absdy && dy < 0 ? DIR_NORTH : Horizontal(dx);
}

u8 GetLimitedVectorDirection_SouthWestEast(s16 dx, s16 dy, s16 absdx, s16 absdy)
{
    return absdx <= absdy && dy >= 0 ? DIR_SOUTH : Horizontal(dx);
}

const VectorDirectionFunc gGetVectorDirectionFuncs[VECTOR_DIRECTION_PICKERS] = {
    GetVectorDirection,
    GetLimitedVectorDirection_SouthNorth,
    GetLimitedVectorDirection_WestEast,
    GetLimitedVectorDirection_WestNorth,
    GetLimitedVectorDirection_EastNorth,
    GetLimitedVectorDirection_WestSouth,
    GetLimitedVectorDirection_EastSouth,
    GetLimitedVectorDirection_SouthNorthWest,
    GetLimitedVectorDirection_SouthNorthEast,
    GetLimitedVectorDirection_NorthWestEast,
    GetLimitedVectorDirection_SouthWestEast,
};

static s16 Abs16(s16 v)
{
    return (s16)(v < 0 ? -v : v);
}

u8 TryGetTrainerEncounterDirection(ObjectEvent *objectEvent, u8 pickerKind)
{
    if (!ObjectEventIsTrainerAndCloseToPlayer(objectEvent))
        return DIR_NONE;
    s16 px, py;
    PlayerGetDestCoords(&px, &py);
    s16 dx = (s16)(px - objectEvent->currentCoords.x);
    s16 dy = (s16)(py - objectEvent->currentCoords.y);
    if (pickerKind >= VECTOR_DIRECTION_PICKERS)
        pickerKind = 0;
    return gGetVectorDirectionFuncs[pickerKind](dx, dy, Abs16(dx), Abs16(dy));
}

// --- Stand still ---

static bool8 MovementType_None_callback(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
    return FALSE;
}

static void MovementType_None(Sprite *sprite)
{
    RunMovementType(sprite, MovementType_None_callback);
}

// --- Wander ---

static bool8 MovementType_Wander_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return ClearStep(objectEvent, sprite, 1);
}

static bool8 MovementType_Wander_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    return FaceStep(objectEvent, sprite, 2);
}

static bool8 MovementType_Wander_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!ObjectEventExecSingleMovementAction(objectEvent, sprite))
        return FALSE;
    sprite->data[3] = (s16)gMovementDelaysMedium[Random() & 3];
    sprite->data[1] = 3;
    return TRUE;
}

static bool8 MovementType_Wander_Step3(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    if (!CountDownDelay(sprite))
        return FALSE;
    sprite->data[1] = 4;
    return TRUE;
}

// Turns toward the picked direction; a neighbour that cannot be entered
// sends the object back to face it, wait and pick again.
static bool8 WanderPick(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    SetObjectEventDirection(objectEvent, direction);
    sprite->data[1] = 5;
    if (GetCollisionInDirection(objectEvent, objectEvent->movementDirection) != COLLISION_NONE)
        sprite->data[1] = 1;
    return TRUE;
}

static bool8 MovementType_WanderAround_Step4(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WanderPick(objectEvent, sprite, gStandardDirections[Random() & 3]);
}

static bool8 MovementType_WanderUpAndDown_Step4(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WanderPick(objectEvent, sprite, gUpAndDownDirections[Random() & 1]);
}

static bool8 MovementType_WanderLeftAndRight_Step4(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WanderPick(objectEvent, sprite, gLeftAndRightDirections[Random() & 1]);
}

static bool8 MovementType_Wander_Step5(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartSingleMovement(objectEvent, sprite, GetWalkNormalMovementAction(objectEvent->movementDirection), 6);
    return TRUE;
}

static bool8 MovementType_WanderAroundSlower_Step5(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartSingleMovement(objectEvent, sprite, GetWalkSlowerMovementAction(objectEvent->movementDirection), 6);
    return TRUE;
}

static bool8 MovementType_Wander_Step6(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WaitThenGoTo(objectEvent, sprite, 1);
}

static const MovementTypeStepFunc gMovementTypeFuncs_WanderAround[] = {
    MovementType_Wander_Step0,
    MovementType_Wander_Step1,
    MovementType_Wander_Step2,
    MovementType_Wander_Step3,
    MovementType_WanderAround_Step4,
    MovementType_Wander_Step5,
    MovementType_Wander_Step6,
};
static const MovementTypeStepFunc gMovementTypeFuncs_WanderAroundSlower[] = {
    MovementType_Wander_Step0,
    MovementType_Wander_Step1,
    MovementType_Wander_Step2,
    MovementType_Wander_Step3,
    MovementType_WanderAround_Step4,
    MovementType_WanderAroundSlower_Step5,
    MovementType_Wander_Step6,
};
static const MovementTypeStepFunc gMovementTypeFuncs_WanderUpAndDown[] = {
    MovementType_Wander_Step0,
    MovementType_Wander_Step1,
    MovementType_Wander_Step2,
    MovementType_Wander_Step3,
    MovementType_WanderUpAndDown_Step4,
    MovementType_Wander_Step5,
    MovementType_Wander_Step6,
};
static const MovementTypeStepFunc gMovementTypeFuncs_WanderLeftAndRight[] = {
    MovementType_Wander_Step0,
    MovementType_Wander_Step1,
    MovementType_Wander_Step2,
    MovementType_Wander_Step3,
    MovementType_WanderLeftAndRight_Step4,
    MovementType_Wander_Step5,
    MovementType_Wander_Step6,
};
MOVEMENT_TYPE(WanderAround, gMovementTypeFuncs_WanderAround)
MOVEMENT_TYPE(WanderAroundSlower, gMovementTypeFuncs_WanderAroundSlower)
MOVEMENT_TYPE(WanderUpAndDown, gMovementTypeFuncs_WanderUpAndDown)
MOVEMENT_TYPE(WanderLeftAndRight, gMovementTypeFuncs_WanderLeftAndRight)

// --- Look around and look between directions ---

static bool8 MovementType_Look_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return ClearStep(objectEvent, sprite, 1);
}

static bool8 MovementType_Look_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    return FaceStep(objectEvent, sprite, 2);
}

// Once the face action is done: a new wait from `delays`, starting next
// frame.
static bool8 LookWaitForFace(ObjectEvent *objectEvent, Sprite *sprite, const u16 *delays)
{
    if (ObjectEventExecSingleMovementAction(objectEvent, sprite))
    {
        sprite->data[3] = (s16)delays[Random() & 3];
        objectEvent->singleMovementActive = FALSE;
        sprite->data[1] = 3;
    }
    return FALSE;
}

// The wait ends early when a running player comes within a trainer's sight.
static bool8 MovementType_Look_Step3(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (CountDownDelay(sprite) || ObjectEventIsTrainerAndCloseToPlayer(objectEvent))
    {
        sprite->data[1] = 4;
        return TRUE;
    }
    return FALSE;
}

// Turns toward a running player in sight, else to a random direction of the
// type's table (`mask` is the table's size less one).
static bool8 LookTurn(ObjectEvent *objectEvent, Sprite *sprite, const u8 *directions, u16 mask, u8 pickerKind)
{
    u8 direction = TryGetTrainerEncounterDirection(objectEvent, pickerKind);
    if (direction == DIR_NONE)
        direction = directions[Random() & mask];
    SetObjectEventDirection(objectEvent, direction);
    sprite->data[1] = 1;
    return TRUE;
}

// A look type's steps 2 and 4 from its delays, directions and picker.
#define LOOK_TYPE(name, delays, directions, mask, picker)                              \
    static bool8 MovementType_##name##_Step2(ObjectEvent *objectEvent, Sprite *sprite) \
    {                                                                                  \
        return LookWaitForFace(objectEvent, sprite, delays);                           \
    }                                                                                  \
    static bool8 MovementType_##name##_Step4(ObjectEvent *objectEvent, Sprite *sprite) \
    {                                                                                  \
        return LookTurn(objectEvent, sprite, directions, mask, picker);                \
    }                                                                                  \
    static const MovementTypeStepFunc gMovementTypeFuncs_##name[] = {                  \
        MovementType_Look_Step0,                                                       \
        MovementType_Look_Step1,                                                       \
        MovementType_##name##_Step2,                                                   \
        MovementType_Look_Step3,                                                       \
        MovementType_##name##_Step4,                                                   \
    };

LOOK_TYPE(LookAround, gMovementDelaysMedium, gStandardDirections, 3, 0)
LOOK_TYPE(FaceDownAndUp, gMovementDelaysMedium, gUpAndDownDirections, 1, 1)
LOOK_TYPE(FaceLeftAndRight, gMovementDelaysMedium, gLeftAndRightDirections, 1, 2)
LOOK_TYPE(FaceUpAndLeft, gMovementDelaysShort, gUpAndLeftDirections, 1, 3)
LOOK_TYPE(FaceUpAndRight, gMovementDelaysShort, gUpAndRightDirections, 1, 4)
LOOK_TYPE(FaceDownAndLeft, gMovementDelaysShort, gDownAndLeftDirections, 1, 5)
LOOK_TYPE(FaceDownAndRight, gMovementDelaysShort, gDownAndRightDirections, 1, 6)
LOOK_TYPE(FaceDownUpAndLeft, gMovementDelaysShort, gDownUpAndLeftDirections, 3, 7)
LOOK_TYPE(FaceDownUpAndRight, gMovementDelaysShort, gDownUpAndRightDirections, 3, 8)
LOOK_TYPE(FaceUpLeftAndRight, gMovementDelaysShort, gUpLeftAndRightDirections, 3, 9)
LOOK_TYPE(FaceDownLeftAndRight, gMovementDelaysShort, gDownLeftAndRightDirections, 3, 10)
MOVEMENT_TYPE(LookAround, gMovementTypeFuncs_LookAround)
MOVEMENT_TYPE(FaceDownAndUp, gMovementTypeFuncs_FaceDownAndUp)
MOVEMENT_TYPE(FaceLeftAndRight, gMovementTypeFuncs_FaceLeftAndRight)
MOVEMENT_TYPE(FaceUpAndLeft, gMovementTypeFuncs_FaceUpAndLeft)
MOVEMENT_TYPE(FaceUpAndRight, gMovementTypeFuncs_FaceUpAndRight)
MOVEMENT_TYPE(FaceDownAndLeft, gMovementTypeFuncs_FaceDownAndLeft)
MOVEMENT_TYPE(FaceDownAndRight, gMovementTypeFuncs_FaceDownAndRight)
MOVEMENT_TYPE(FaceDownUpAndLeft, gMovementTypeFuncs_FaceDownUpAndLeft)
MOVEMENT_TYPE(FaceDownUpAndRight, gMovementTypeFuncs_FaceDownUpAndRight)
MOVEMENT_TYPE(FaceUpRightAndLeft, gMovementTypeFuncs_FaceUpLeftAndRight)
MOVEMENT_TYPE(FaceDownRightAndLeft, gMovementTypeFuncs_FaceDownLeftAndRight)

// --- Face one direction ---

static bool8 MovementType_FaceDirection_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    ClearObjectEventMovement(objectEvent, sprite);
    return FaceStep(objectEvent, sprite, 1);
}

static bool8 MovementType_FaceDirection_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!ObjectEventExecSingleMovementAction(objectEvent, sprite))
        return FALSE;
    sprite->data[1] = 2;
    return TRUE;
}

// The type rests here for good: a script may turn the object and it stays
// turned.
static bool8 MovementType_FaceDirection_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    objectEvent->singleMovementActive = FALSE;
    return FALSE;
}

static const MovementTypeStepFunc gMovementTypeFuncs_FaceDirection[] = {
    MovementType_FaceDirection_Step0,
    MovementType_FaceDirection_Step1,
    MovementType_FaceDirection_Step2,
};
MOVEMENT_TYPE(FaceDirection, gMovementTypeFuncs_FaceDirection)

// --- Rotate ---

static bool8 MovementType_Rotate_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    ClearObjectEventMovement(objectEvent, sprite);
    return FaceStep(objectEvent, sprite, 1);
}

static bool8 MovementType_Rotate_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (ObjectEventExecSingleMovementAction(objectEvent, sprite))
    {
        sprite->data[3] = MOVEMENT_TYPE_ROTATE_DELAY;
        sprite->data[1] = 2;
    }
    return FALSE;
}

static bool8 MovementType_Rotate_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (CountDownDelay(sprite) || ObjectEventIsTrainerAndCloseToPlayer(objectEvent))
        sprite->data[1] = 3;
    return FALSE;
}

// The next quarter turn from the table by facing, unless a running player
// in sight draws the object's face.
static bool8 RotateTurn(ObjectEvent *objectEvent, Sprite *sprite, const u8 *byFacing)
{
    u8 direction = TryGetTrainerEncounterDirection(objectEvent, 0);
    if (direction == DIR_NONE)
    {
        u8 facing = objectEvent->facingDirection;
        direction = byFacing[facing <= DIR_EAST ? facing : DIR_NONE];
    }
    SetObjectEventDirection(objectEvent, direction);
    sprite->data[1] = 0;
    return TRUE;
}

static bool8 MovementType_RotateCounterclockwise_Step3(ObjectEvent *objectEvent, Sprite *sprite)
{
    return RotateTurn(objectEvent, sprite, gCounterclockwiseDirections);
}

static bool8 MovementType_RotateClockwise_Step3(ObjectEvent *objectEvent, Sprite *sprite)
{
    return RotateTurn(objectEvent, sprite, gClockwiseDirections);
}

static const MovementTypeStepFunc gMovementTypeFuncs_RotateCounterclockwise[] = {
    MovementType_Rotate_Step0,
    MovementType_Rotate_Step1,
    MovementType_Rotate_Step2,
    MovementType_RotateCounterclockwise_Step3,
};
static const MovementTypeStepFunc gMovementTypeFuncs_RotateClockwise[] = {
    MovementType_Rotate_Step0,
    MovementType_Rotate_Step1,
    MovementType_Rotate_Step2,
    MovementType_RotateClockwise_Step3,
};
MOVEMENT_TYPE(RotateCounterclockwise, gMovementTypeFuncs_RotateCounterclockwise)
MOVEMENT_TYPE(RotateClockwise, gMovementTypeFuncs_RotateClockwise)

// --- Walk back and forth ---

static bool8 MovementType_WalkBackAndForth_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return ClearStep(objectEvent, sprite, 1);
}

// Out toward the type's initial facing; back (index not 0) the other way.
static bool8 MovementType_WalkBackAndForth_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    u8 direction = GetInitialMovementTypeFacingDirection(objectEvent->movementType);
    if (objectEvent->directionSequenceIndex != 0)
        direction = GetOppositeDirection(direction);
    SetObjectEventDirection(objectEvent, direction);
    sprite->data[1] = 2;
    return TRUE;
}

// Turns at the start tile and at the range edge; a blocked step walks in
// place toward the blocker.
static bool8 MovementType_WalkBackAndForth_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (objectEvent->directionSequenceIndex != 0 &&
        objectEvent->initialCoords.x == objectEvent->currentCoords.x &&
        objectEvent->initialCoords.y == objectEvent->currentCoords.y)
    {
        objectEvent->directionSequenceIndex = 0;
        SetObjectEventDirection(objectEvent, GetOppositeDirection(objectEvent->movementDirection));
    }
    u8 collision = GetCollisionInDirection(objectEvent, objectEvent->movementDirection);
    u8 action = GetWalkNormalMovementAction(objectEvent->movementDirection);
    if (collision == COLLISION_OUTSIDE_RANGE)
    {
        objectEvent->directionSequenceIndex++;
        SetObjectEventDirection(objectEvent, GetOppositeDirection(objectEvent->movementDirection));
        action = GetWalkNormalMovementAction(objectEvent->movementDirection);
        collision = GetCollisionInDirection(objectEvent, objectEvent->movementDirection);
    }
    if (collision != COLLISION_NONE)
        action = GetWalkInPlaceNormalMovementAction(objectEvent->facingDirection);
    StartSingleMovement(objectEvent, sprite, action, 3);
    return TRUE;
}

static bool8 MovementType_WalkBackAndForth_Step3(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WaitThenGoTo(objectEvent, sprite, 1);
}

static const MovementTypeStepFunc gMovementTypeFuncs_WalkBackAndForth[] = {
    MovementType_WalkBackAndForth_Step0,
    MovementType_WalkBackAndForth_Step1,
    MovementType_WalkBackAndForth_Step2,
    MovementType_WalkBackAndForth_Step3,
};
MOVEMENT_TYPE(WalkBackAndForth, gMovementTypeFuncs_WalkBackAndForth)

// --- Walking sequences ---

#define SEQUENCE_LEGS 4

static u8 SequenceDirection(ObjectEvent *objectEvent, const u8 *legs)
{
    return legs[objectEvent->directionSequenceIndex % SEQUENCE_LEGS];
}

static u8 CollisionAhead(ObjectEvent *objectEvent)
{
    s16 x = objectEvent->currentCoords.x;
    s16 y = objectEvent->currentCoords.y;
    MoveCoords(objectEvent->movementDirection, &x, &y);
    return GetCollisionAtCoords(objectEvent, x, y, objectEvent->movementDirection);
}

bool8 MoveNextDirectionInSequence(ObjectEvent *objectEvent, Sprite *sprite, const u8 *legs)
{
    // The leg index is the object's own byte; keep it within the loop.
    objectEvent->directionSequenceIndex %= SEQUENCE_LEGS;
    u8 direction = SequenceDirection(objectEvent, legs);
    if (objectEvent->directionSequenceIndex == 3 && objectEvent->initialCoords.x == objectEvent->currentCoords.x)
    {
        if (objectEvent->initialCoords.y == objectEvent->currentCoords.y)
        {
            objectEvent->directionSequenceIndex = 0;
            direction = legs[0];
        }
        else
        {
            direction = legs[3];
        }
    }
    SetObjectEventDirection(objectEvent, direction);
    u8 action = GetWalkNormalMovementAction(objectEvent->movementDirection);
    u8 collision = CollisionAhead(objectEvent);
    if (collision == COLLISION_OUTSIDE_RANGE)
    {
        // The leg has reached the range edge: the next one starts now. A
        // range smaller than the loop can end the fourth leg here too.
        objectEvent->directionSequenceIndex = (u8)((objectEvent->directionSequenceIndex + 1) % SEQUENCE_LEGS);
        SetObjectEventDirection(objectEvent, SequenceDirection(objectEvent, legs));
        action = GetWalkNormalMovementAction(objectEvent->movementDirection);
        collision = CollisionAhead(objectEvent);
    }
    if (collision != COLLISION_NONE)
        action = GetWalkInPlaceNormalMovementAction(objectEvent->facingDirection);
    StartSingleMovement(objectEvent, sprite, action, 2);
    return TRUE;
}

static bool8 MovementType_WalkSequence_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return ClearStep(objectEvent, sprite, 1);
}

// The leg that crosses back over the start ends on the start column (x) or
// row (y).
static bool8 WalkSequenceStep1(ObjectEvent *objectEvent, Sprite *sprite, const u8 *legs, u8 skipLeg, bool8 onX)
{
    s16 current = onX ? objectEvent->currentCoords.x : objectEvent->currentCoords.y;
    s16 start = onX ? objectEvent->initialCoords.x : objectEvent->initialCoords.y;
    if (objectEvent->directionSequenceIndex == skipLeg && current == start)
        objectEvent->directionSequenceIndex = (u8)(skipLeg + 1);
    return MoveNextDirectionInSequence(objectEvent, sprite, legs);
}

static bool8 MovementType_WalkSequence_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WaitThenGoTo(objectEvent, sprite, 1);
}

#define AXIS_X TRUE
#define AXIS_Y FALSE

// A walking sequence's step 1 and step list from its legs, skip leg and axis.
#define WALK_SEQUENCE(name, legs, skipLeg, axis)                                                   \
    static bool8 MovementType_WalkSequence##name##_Step1(ObjectEvent *objectEvent, Sprite *sprite) \
    {                                                                                              \
        return WalkSequenceStep1(objectEvent, sprite, legs, skipLeg, axis);                        \
    }                                                                                              \
    static const MovementTypeStepFunc gMovementTypeFuncs_WalkSequence##name[] = {                  \
        MovementType_WalkSequence_Step0,                                                           \
        MovementType_WalkSequence##name##_Step1,                                                   \
        MovementType_WalkSequence_Step2,                                                           \
    };                                                                                             \
    MOVEMENT_TYPE(WalkSequence##name, gMovementTypeFuncs_WalkSequence##name)

WALK_SEQUENCE(UpRightLeftDown, gUpRightLeftDownDirections, 2, AXIS_X)
WALK_SEQUENCE(RightLeftDownUp, gRightLeftDownUpDirections, 1, AXIS_X)
WALK_SEQUENCE(DownUpRightLeft, gDownUpRightLeftDirections, 1, AXIS_Y)
WALK_SEQUENCE(LeftDownUpRight, gLeftDownUpRightDirections, 2, AXIS_Y)
WALK_SEQUENCE(UpLeftRightDown, gUpLeftRightDownDirections, 2, AXIS_X)
WALK_SEQUENCE(LeftRightDownUp, gLeftRightDownUpDirections, 1, AXIS_X)
WALK_SEQUENCE(DownUpLeftRight, gStandardDirections, 1, AXIS_Y)
WALK_SEQUENCE(RightDownUpLeft, gRightDownUpLeftDirections, 2, AXIS_Y)
WALK_SEQUENCE(LeftUpDownRight, gLeftUpDownRightDirections, 2, AXIS_Y)
WALK_SEQUENCE(UpDownRightLeft, gUpDownRightLeftDirections, 1, AXIS_Y)
WALK_SEQUENCE(RightLeftUpDown, gRightLeftUpDownDirections, 1, AXIS_X)
WALK_SEQUENCE(DownRightLeftUp, gDownRightLeftUpDirections, 2, AXIS_X)
WALK_SEQUENCE(RightUpDownLeft, gRightUpDownLeftDirections, 2, AXIS_Y)
WALK_SEQUENCE(UpDownLeftRight, gUpDownLeftRightDirections, 1, AXIS_Y)
WALK_SEQUENCE(LeftRightUpDown, gLeftRightUpDownDirections, 1, AXIS_X)
WALK_SEQUENCE(DownLeftRightUp, gDownLeftRightUpDirections, 2, AXIS_X)
WALK_SEQUENCE(UpLeftDownRight, gUpLeftDownRightDirections, 2, AXIS_Y)
WALK_SEQUENCE(DownRightUpLeft, gDownRightUpLeftDirections, 2, AXIS_Y)
WALK_SEQUENCE(LeftDownRightUp, gLeftDownRightUpDirections, 2, AXIS_X)
WALK_SEQUENCE(RightUpLeftDown, gRightUpLeftDownDirections, 2, AXIS_X)
WALK_SEQUENCE(UpRightDownLeft, gUpRightDownLeftDirections, 2, AXIS_Y)
WALK_SEQUENCE(DownLeftUpRight, gDownLeftUpRightDirections, 2, AXIS_Y)
WALK_SEQUENCE(LeftUpRightDown, gLeftUpRightDownDirections, 2, AXIS_X)
WALK_SEQUENCE(RightDownLeftUp, gRightDownLeftUpDirections, 2, AXIS_X)

// --- Copy the player ---

static ObjectEvent *PlayerObject(void)
{
    return gPlayerAvatar.objectEventId < OBJECT_EVENTS_COUNT ? &gObjectEvents[gPlayerAvatar.objectEventId] : nullptr;
}

static u8 CopyDirection(ObjectEvent *objectEvent, u8 playerDirection)
{
    return GetCopyDirection(GetInitialMovementTypeFacingDirection(objectEvent->movementType),
                            objectEvent->directionSequenceIndex, playerDirection);
}

static bool8 CopyablePlayerMovement_None(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                         MetatileFilterFunc filter)
{
    (void)objectEvent;
    (void)sprite;
    (void)playerDirection;
    (void)filter;
    return FALSE;
}

// Turns (face or jump in place) toward the copy direction.
static bool8 CopyInPlace(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection, u8 (*getAction)(u32))
{
    StartSingleMovement(objectEvent, sprite, getAction(CopyDirection(objectEvent, playerDirection)), 2);
    return TRUE;
}

// Moves `tiles` tiles in the copy direction, or turns toward the target when
// it cannot be entered or the filter refuses its behaviour.
static bool8 CopyMove(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection, MetatileFilterFunc filter,
                      u8 (*getAction)(u32), s16 tiles)
{
    u8 direction = CopyDirection(objectEvent, playerDirection);
    s16 x = objectEvent->currentCoords.x;
    s16 y = objectEvent->currentCoords.y;
    MoveCoordsInDirection(direction, &x, &y, tiles, tiles);
    ObjectEventSetSingleMovement(objectEvent, sprite, getAction(direction));
    if (GetCollisionAtCoords(objectEvent, x, y, direction) != COLLISION_NONE ||
        (filter != nullptr && !filter((u8)MapGridGetMetatileBehaviorAt(x, y))))
        ObjectEventSetSingleMovement(objectEvent, sprite, GetFaceDirectionMovementAction(direction));
    objectEvent->singleMovementActive = TRUE;
    sprite->data[1] = 2;
    return TRUE;
}

static bool8 CopyablePlayerMovement_FaceDirection(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                                  MetatileFilterFunc filter)
{
    (void)filter;
    return CopyInPlace(objectEvent, sprite, playerDirection, GetFaceDirectionMovementAction);
}

static bool8 CopyablePlayerMovement_GoSpeed0(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                             MetatileFilterFunc filter)
{
    return CopyMove(objectEvent, sprite, playerDirection, filter, GetWalkNormalMovementAction, 1);
}

static bool8 CopyablePlayerMovement_GoSpeed1(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                             MetatileFilterFunc filter)
{
    return CopyMove(objectEvent, sprite, playerDirection, filter, GetWalkFastMovementAction, 1);
}

static bool8 CopyablePlayerMovement_GoSpeed2(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                             MetatileFilterFunc filter)
{
    return CopyMove(objectEvent, sprite, playerDirection, filter, GetWalkFasterMovementAction, 1);
}

static bool8 CopyablePlayerMovement_Slide(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                          MetatileFilterFunc filter)
{
    return CopyMove(objectEvent, sprite, playerDirection, filter, GetSlideMovementAction, 1);
}

static bool8 cph_IM_DIFFERENT(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection, MetatileFilterFunc filter)
{
    (void)filter;
    return CopyInPlace(objectEvent, sprite, playerDirection, GetJumpInPlaceMovementAction);
}

static bool8 CopyablePlayerMovement_GoSpeed4(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                             MetatileFilterFunc filter)
{
    return CopyMove(objectEvent, sprite, playerDirection, filter, GetJumpMovementAction, 1);
}

static bool8 CopyablePlayerMovement_Jump(ObjectEvent *objectEvent, Sprite *sprite, u8 playerDirection,
                                         MetatileFilterFunc filter)
{
    return CopyMove(objectEvent, sprite, playerDirection, filter, GetJump2MovementAction, 2);
}

const CopyPlayerMovementFunc gCopyPlayerMovementFuncs[COPY_MOVEMENT_KINDS] = {
    CopyablePlayerMovement_None,
    CopyablePlayerMovement_FaceDirection,
    CopyablePlayerMovement_GoSpeed0,
    CopyablePlayerMovement_GoSpeed1,
    CopyablePlayerMovement_GoSpeed2,
    CopyablePlayerMovement_Slide,
    cph_IM_DIFFERENT,
    CopyablePlayerMovement_GoSpeed4,
    CopyablePlayerMovement_Jump,
    CopyablePlayerMovement_None,
    CopyablePlayerMovement_None,
};

static bool8 MovementType_CopyPlayer_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    ClearObjectEventMovement(objectEvent, sprite);
    if (objectEvent->directionSequenceIndex == 0)
        objectEvent->directionSequenceIndex = GetPlayerFacingDirection();
    sprite->data[1] = 1;
    return TRUE;
}

// Copies the player's movement once it is under way past a tile centre. A
// copyable kind past the table (a saved byte) copies nothing.
static bool8 CopyPlayerStep1(ObjectEvent *objectEvent, Sprite *sprite, MetatileFilterFunc filter)
{
    const ObjectEvent *player = PlayerObject();
    if (player == nullptr || player->movementActionId == MOVEMENT_ACTION_NONE ||
        gPlayerAvatar.tileTransitionState == T_TILE_CENTER)
        return FALSE;
    u8 kind = PlayerGetCopyableMovement();
    if (kind >= COPY_MOVEMENT_KINDS)
        kind = 0;
    return gCopyPlayerMovementFuncs[kind](objectEvent, sprite, GetPlayerMovementDirection(), filter);
}

static bool8 MovementType_CopyPlayer_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    return CopyPlayerStep1(objectEvent, sprite, nullptr);
}

static bool8 MovementType_CopyPlayerInGrass_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    return CopyPlayerStep1(objectEvent, sprite, MetatileBehavior_IsCritterGrass);
}

static bool8 MovementType_CopyPlayer_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    return WaitThenGoTo(objectEvent, sprite, 1);
}

static const MovementTypeStepFunc gMovementTypeFuncs_CopyPlayer[] = {
    MovementType_CopyPlayer_Step0,
    MovementType_CopyPlayer_Step1,
    MovementType_CopyPlayer_Step2,
};
static const MovementTypeStepFunc gMovementTypeFuncs_CopyPlayerInGrass[] = {
    MovementType_CopyPlayer_Step0,
    MovementType_CopyPlayerInGrass_Step1,
    MovementType_CopyPlayer_Step2,
};
MOVEMENT_TYPE(CopyPlayer, gMovementTypeFuncs_CopyPlayer)
MOVEMENT_TYPE(CopyPlayerInGrass, gMovementTypeFuncs_CopyPlayerInGrass)

// --- Disguises and buried ---

static bool8 MovementType_Disguise_Callback(ObjectEvent *objectEvent, Sprite *sprite)
{
    ClearObjectEventMovement(objectEvent, sprite);
    return FALSE;
}

// Puts the disguise on a plain object, and again on a fresh sprite of a
// disguised one; a revealed object stays revealed.
static void RunDisguise(Sprite *sprite, u8 fieldEffect)
{
    ObjectEvent *objectEvent = ObjectOfSprite(sprite);
    if (objectEvent == nullptr)
        return;
    if (objectEvent->directionSequenceIndex == DISGUISE_NONE ||
        (objectEvent->directionSequenceIndex == DISGUISE_ON && sprite->data[7] == 0))
    {
        gFieldEffectArguments[0] = objectEvent->localId;
        gFieldEffectArguments[1] = objectEvent->mapNum;
        gFieldEffectArguments[2] = objectEvent->mapGroup;
        objectEvent->fieldEffectSpriteId = FieldEffectStart(fieldEffect);
        objectEvent->directionSequenceIndex = DISGUISE_ON;
        sprite->data[7]++;
    }
    RunMovementType(sprite, MovementType_Disguise_Callback);
}

static void MovementType_TreeDisguise(Sprite *sprite)
{
    RunDisguise(sprite, FLDEFF_TREE_DISGUISE);
}

static void MovementType_MountainDisguise(Sprite *sprite)
{
    RunDisguise(sprite, FLDEFF_MOUNTAIN_DISGUISE);
}

static bool8 MovementType_Buried_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    ClearObjectEventMovement(objectEvent, sprite);
    return FALSE;
}

static bool8 MovementType_Buried_Callback(ObjectEvent *objectEvent, Sprite *sprite)
{
    return MovementType_Buried_Step0(objectEvent, sprite);
}

// A fresh sprite is drawn behind everything once, at a fixed priority.
static void MovementType_Buried(Sprite *sprite)
{
    ObjectEvent *objectEvent = ObjectOfSprite(sprite);
    if (objectEvent == nullptr)
        return;
    if (sprite->data[7] == 0)
    {
        objectEvent->fixedPriority = TRUE;
        sprite->oam.priority = 3;
        sprite->subspriteMode = SUBSPRITES_IGNORE_PRIORITY;
        sprite->data[7]++;
    }
    RunMovementType(sprite, MovementType_Buried_Callback);
}

// --- Move in place ---

static bool8 StartInPlace(ObjectEvent *objectEvent, Sprite *sprite, u8 (*getAction)(u32))
{
    ClearObjectEventMovement(objectEvent, sprite);
    ObjectEventSetSingleMovement(objectEvent, sprite, getAction(objectEvent->facingDirection));
    sprite->data[1] = 1;
    return TRUE;
}

static bool8 MovementType_WalkInPlace_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return StartInPlace(objectEvent, sprite, GetWalkInPlaceNormalMovementAction);
}

static bool8 MovementType_WalkInPlaceFast_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return StartInPlace(objectEvent, sprite, GetWalkInPlaceFastMovementAction);
}

static bool8 MovementType_JogInPlace_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    return StartInPlace(objectEvent, sprite, GetWalkInPlaceFasterMovementAction);
}

// The animation starts over from step 0 next frame.
static bool8 MovementType_MoveInPlace_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (ObjectEventExecSingleMovementAction(objectEvent, sprite))
        sprite->data[1] = 0;
    return FALSE;
}

static const MovementTypeStepFunc gMovementTypeFuncs_WalkInPlace[] = {
    MovementType_WalkInPlace_Step0,
    MovementType_MoveInPlace_Step1,
};
static const MovementTypeStepFunc gMovementTypeFuncs_WalkInPlaceFast[] = {
    MovementType_WalkInPlaceFast_Step0,
    MovementType_MoveInPlace_Step1,
};
static const MovementTypeStepFunc gMovementTypeFuncs_JogInPlace[] = {
    MovementType_JogInPlace_Step0,
    MovementType_MoveInPlace_Step1,
};
MOVEMENT_TYPE(WalkInPlace, gMovementTypeFuncs_WalkInPlace)
MOVEMENT_TYPE(WalkInPlaceFast, gMovementTypeFuncs_WalkInPlaceFast)
MOVEMENT_TYPE(JogInPlace, gMovementTypeFuncs_JogInPlace)

// --- Invisible ---

static bool8 MovementType_Invisible_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    ClearObjectEventMovement(objectEvent, sprite);
    FaceStep(objectEvent, sprite, 1);
    objectEvent->invisible = TRUE;
    return TRUE;
}

static bool8 MovementType_Invisible_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!ObjectEventExecSingleMovementAction(objectEvent, sprite))
        return FALSE;
    sprite->data[1] = 2;
    return TRUE;
}

static bool8 MovementType_Invisible_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    objectEvent->singleMovementActive = FALSE;
    return FALSE;
}

static const MovementTypeStepFunc gMovementTypeFuncs_Invisible[] = {
    MovementType_Invisible_Step0,
    MovementType_Invisible_Step1,
    MovementType_Invisible_Step2,
};
MOVEMENT_TYPE(Invisible, gMovementTypeFuncs_Invisible)

// --- Raise hand ---

static void StartRaiseHand(ObjectEvent *objectEvent, Sprite *sprite, u8 action)
{
    ClearObjectEventMovement(objectEvent, sprite);
    ObjectEventSetSingleMovement(objectEvent, sprite, action);
    sprite->data[1] = 1;
}

static bool8 MovementType_RaiseHandAndStop_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartRaiseHand(objectEvent, sprite, MOVEMENT_ACTION_RAISE_HAND_AND_STOP);
    return TRUE;
}

static bool8 MovementType_RaiseHandAndStop_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!ObjectEventExecSingleMovementAction(objectEvent, sprite))
        return FALSE;
    sprite->data[1] = 2;
    return TRUE;
}

static bool8 MovementType_RaiseHandAndStop_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)sprite;
    objectEvent->singleMovementActive = FALSE;
    return FALSE;
}

// The jumping and swimming hands begin their action next frame.
static bool8 MovementType_RaiseHandAndJump_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartRaiseHand(objectEvent, sprite, MOVEMENT_ACTION_RAISE_HAND_AND_JUMP);
    return FALSE;
}

static bool8 MovementType_RaiseHandAndSwim_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartRaiseHand(objectEvent, sprite, MOVEMENT_ACTION_RAISE_HAND_AND_SWIM);
    return FALSE;
}

// The action repeats for good.
static bool8 MovementType_RaiseHandAndMove_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (ObjectEventExecSingleMovementAction(objectEvent, sprite))
        sprite->data[1] = 0;
    return FALSE;
}

static const MovementTypeStepFunc gMovementTypeFuncs_RaiseHandAndStop[] = {
    MovementType_RaiseHandAndStop_Step0,
    MovementType_RaiseHandAndStop_Step1,
    MovementType_RaiseHandAndStop_Step2,
};
static const MovementTypeStepFunc gMovementTypeFuncs_RaiseHandAndJump[] = {
    MovementType_RaiseHandAndJump_Step0,
    MovementType_RaiseHandAndMove_Step1,
};
static const MovementTypeStepFunc gMovementTypeFuncs_RaiseHandAndSwim[] = {
    MovementType_RaiseHandAndSwim_Step0,
    MovementType_RaiseHandAndMove_Step1,
};
MOVEMENT_TYPE(RaiseHandAndStop, gMovementTypeFuncs_RaiseHandAndStop)
MOVEMENT_TYPE(RaiseHandAndJump, gMovementTypeFuncs_RaiseHandAndJump)
MOVEMENT_TYPE(RaiseHandAndSwim, gMovementTypeFuncs_RaiseHandAndSwim)

// --- The type table ---

// clang-format off
const SpriteCallback sMovementTypeCallbacks[MOVEMENT_TYPES_COUNT] = {
    MovementType_None,                              // 0
    MovementType_LookAround,                        // 1
    MovementType_WanderAround,                      // 2
    MovementType_WanderUpAndDown,                   // 3
    MovementType_WanderUpAndDown,                   // 4
    MovementType_WanderLeftAndRight,                // 5
    MovementType_WanderLeftAndRight,                // 6
    MovementType_FaceDirection,                     // 7
    MovementType_FaceDirection,                     // 8
    MovementType_FaceDirection,                     // 9
    MovementType_FaceDirection,                     // 10
    MovementType_Player,                            // 11, the avatar's own
    nullptr,                                        // 12
    MovementType_FaceDownAndUp,                     // 13
    MovementType_FaceLeftAndRight,                  // 14
    MovementType_FaceUpAndLeft,                     // 15
    MovementType_FaceUpAndRight,                    // 16
    MovementType_FaceDownAndLeft,                   // 17
    MovementType_FaceDownAndRight,                  // 18
    MovementType_FaceDownUpAndLeft,                 // 19
    MovementType_FaceDownUpAndRight,                // 20
    MovementType_FaceUpRightAndLeft,                // 21
    MovementType_FaceDownRightAndLeft,              // 22
    MovementType_RotateCounterclockwise,            // 23
    MovementType_RotateClockwise,                   // 24
    MovementType_WalkBackAndForth,                  // 25
    MovementType_WalkBackAndForth,                  // 26
    MovementType_WalkBackAndForth,                  // 27
    MovementType_WalkBackAndForth,                  // 28
    MovementType_WalkSequenceUpRightLeftDown,       // 29
    MovementType_WalkSequenceRightLeftDownUp,       // 30
    MovementType_WalkSequenceDownUpRightLeft,       // 31
    MovementType_WalkSequenceLeftDownUpRight,       // 32
    MovementType_WalkSequenceUpLeftRightDown,       // 33
    MovementType_WalkSequenceLeftRightDownUp,       // 34
    MovementType_WalkSequenceDownUpLeftRight,       // 35
    MovementType_WalkSequenceRightDownUpLeft,       // 36
    MovementType_WalkSequenceLeftUpDownRight,       // 37
    MovementType_WalkSequenceUpDownRightLeft,       // 38
    MovementType_WalkSequenceRightLeftUpDown,       // 39
    MovementType_WalkSequenceDownRightLeftUp,       // 40
    MovementType_WalkSequenceRightUpDownLeft,       // 41
    MovementType_WalkSequenceUpDownLeftRight,       // 42
    MovementType_WalkSequenceLeftRightUpDown,       // 43
    MovementType_WalkSequenceDownLeftRightUp,       // 44
    MovementType_WalkSequenceUpLeftDownRight,       // 45
    MovementType_WalkSequenceDownRightUpLeft,       // 46
    MovementType_WalkSequenceLeftDownRightUp,       // 47
    MovementType_WalkSequenceRightUpLeftDown,       // 48
    MovementType_WalkSequenceUpRightDownLeft,       // 49
    MovementType_WalkSequenceDownLeftUpRight,       // 50
    MovementType_WalkSequenceLeftUpRightDown,       // 51
    MovementType_WalkSequenceRightDownLeftUp,       // 52
    MovementType_CopyPlayer,                        // 53
    MovementType_CopyPlayer,                        // 54
    MovementType_CopyPlayer,                        // 55
    MovementType_CopyPlayer,                        // 56
    MovementType_TreeDisguise,                      // 57
    MovementType_MountainDisguise,                  // 58
    MovementType_CopyPlayerInGrass,                 // 59
    MovementType_CopyPlayerInGrass,                 // 60
    MovementType_CopyPlayerInGrass,                 // 61
    MovementType_CopyPlayerInGrass,                 // 62
    MovementType_Buried,                            // 63
    MovementType_WalkInPlace,                       // 64
    MovementType_WalkInPlace,                       // 65
    MovementType_WalkInPlace,                       // 66
    MovementType_WalkInPlace,                       // 67
    MovementType_WalkInPlaceFast,                   // 68
    MovementType_WalkInPlaceFast,                   // 69
    MovementType_WalkInPlaceFast,                   // 70
    MovementType_WalkInPlaceFast,                   // 71
    MovementType_JogInPlace,                        // 72
    MovementType_JogInPlace,                        // 73
    MovementType_JogInPlace,                        // 74
    MovementType_JogInPlace,                        // 75
    MovementType_Invisible,                         // 76
    MovementType_RaiseHandAndStop,                  // 77
    MovementType_RaiseHandAndJump,                  // 78
    MovementType_RaiseHandAndSwim,                  // 79
    MovementType_WanderAroundSlower,                // 80
};
// clang-format on

static u8 TypeIndex(u8 movementType)
{
    return movementType >= MOVEMENT_TYPES_COUNT || movementType == MOVEMENT_TYPE_NO_HANDLER ? 0 : movementType;
}

SpriteCallback GetMovementTypeCallback(u8 movementType)
{
    return sMovementTypeCallbacks[TypeIndex(movementType)];
}

u8 GetInitialMovementTypeFacingDirection(u8 movementType)
{
    return gInitialMovementTypeFacingDirections[TypeIndex(movementType)];
}

bool8 IsRangedMovementType(u8 movementType)
{
    return gRangedMovementTypes[TypeIndex(movementType)] != 0;
}
