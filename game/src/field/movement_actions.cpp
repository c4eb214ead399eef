// Movement actions. Not built yet beyond what the framework needs to run:
// the normal walks (16-19) take one tile at normal speed and every other id
// finishes on its first frame, resting in its pose.
#include "field/movement_actions.h"

#include "constants/field.h"
#include "field/event_objects.h"

#define ACTION_WALK_NORMAL_FIRST 16
#define ACTION_WALK_NORMAL_LAST 19

bool8 MovementAction_Finish(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
    return TRUE;
}

bool8 MovementAction_PauseSpriteAnim(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    sprite->animPaused = TRUE;
    return TRUE;
}

static bool8 WalkNormal_Step(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!NpcTakeStep(sprite))
        return FALSE;
    ShiftStillObjectEventCoords(objectEvent);
    objectEvent->triggerGroundEffectsOnStop = TRUE;
    sprite->animPaused = TRUE;
    sprite->data[2] = 2;
    return TRUE;
}

static bool8 WalkNormal_Start(ObjectEvent *objectEvent, Sprite *sprite)
{
    u8 direction = (u8)(objectEvent->movementActionId - ACTION_WALK_NORMAL_FIRST + DIR_SOUTH);
    s16 x, y;
    SetObjectEventDirection(objectEvent, direction);
    ObjectEventMoveDestCoords(objectEvent, direction, &x, &y);
    ShiftObjectEventCoords(objectEvent, x, y);
    SetStepAnimHandleAlternation(objectEvent, sprite, GetMoveDirectionAnimNum(direction));
    sprite->animPaused = FALSE;
    SetSpriteDataForNormalStep(sprite, direction, MOVE_SPEED_NORMAL);
    objectEvent->triggerGroundEffectsOnMove = TRUE;
    sprite->data[2] = 1;
    return WalkNormal_Step(objectEvent, sprite);   // the first pixel moves this frame
}

static bool8 Other_Start(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    sprite->data[2] = 1;
    return TRUE;
}

static const MovementActionFunc sWalkNormalSteps[] = {WalkNormal_Start, WalkNormal_Step,
                                                      MovementAction_PauseSpriteAnim};
static const MovementActionFunc sOtherSteps[] = {Other_Start, MovementAction_PauseSpriteAnim};

static constexpr MovementActionSteps MakeTable(u32 id)
{
    return id >= ACTION_WALK_NORMAL_FIRST && id <= ACTION_WALK_NORMAL_LAST ? MovementActionSteps{sWalkNormalSteps, 3}
                                                                           : MovementActionSteps{sOtherSteps, 2};
}

// clang-format off
const MovementActionSteps sMovementActionFuncs[MOVEMENT_ACTIONS_COUNT] = {
#define A10(n) MakeTable(n), MakeTable(n + 1), MakeTable(n + 2), MakeTable(n + 3), MakeTable(n + 4), \
    MakeTable(n + 5), MakeTable(n + 6), MakeTable(n + 7), MakeTable(n + 8), MakeTable(n + 9)
    A10(0), A10(10), A10(20), A10(30), A10(40), A10(50), A10(60), A10(70), A10(80),
    A10(90), A10(100), A10(110), A10(120), A10(130), A10(140), A10(150), A10(160),
#undef A10
};
// clang-format on
