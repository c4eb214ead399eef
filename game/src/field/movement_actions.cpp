// Movement actions: the step lists of the 170 action ids by family (turns,
// one-tile steps at every speed, jumps with their shadows, delays, walks in
// place, animations, raised hands, breaking apart, flags, emotes, the
// disguise reveal, affine set-ups and flying), each run one step a frame by
// the movement driver through sprite data[2].
#include "field/movement_actions.h"

#include "constants/field.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/movement_types.h"
#include "field/object_ground_effects.h"
#include "overworld/trainer_see.h"
#include "system/trig.h"

// --- Game data ---

PC_ASSET_DATA(s16, sJumpInitDisplacements, 3);
// Both tables hold whole tiles and are indexed by the jump's distance through JumpTiles. InitJump
// takes the tiles of the first table as the jump starts, and UpdateJumpAnim adds the tiles of this
// one when the sprite reports the halfway point.
PC_ASSET_DATA(s16, sJumpDisplacements, 3);

// Movement types the reveal action tells apart.
#define MOVEMENT_TYPE_TREE_DISGUISE 57
#define MOVEMENT_TYPE_MOUNTAIN_DISGUISE 58
#define MOVEMENT_TYPE_BURIED 63

// These three index the animation table of whichever sprite runs the action, so an object given
// such an action needs an animation at that number. The raised hand number is shared by the bow
// and by the three raised hand actions.
#define ANIM_BREAK_APART 1
#define ANIM_RAISE_HAND 20
#define ANIM_SHAKE_HEAD 28
// Both are in pixels, the speed per frame. 160 / 8 = 20, so a flight moves for 20 frames, and
// because the height is a multiple of the speed the sprite lands on -160 or 0 exactly. Keep that
// if either is changed.
#define FLY_HEIGHT 160
#define FLY_SPEED 8

// --- Shared steps ---

bool8 MovementAction_Finish(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
    // Changes nothing, so it can go on being run after the action has reported its end. Lists
    // close with it when the animation must be left as it is; those that need it stopped close
    // with MovementAction_PauseSpriteAnim instead.
    return TRUE;
}

// The resting step of the turns, walks and jumps. It sets the same flag on each call, so running
// it again does no harm, and it keeps the sprite still should something else have let the
// animation go in the meantime.
bool8 MovementAction_PauseSpriteAnim(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    sprite->animPaused = TRUE;
    return TRUE;
}

// The middle step of the actions that play an animation through. How long it lasts depends wholly
// on the animation reaching its end.
bool8 MovementAction_WaitSpriteAnim(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    if (!SpriteAnimEnded(sprite))
        return FALSE;
    // Index 2 is the third entry, so a list that uses this step must have one. TRUE is returned in
    // the same frame, which means the action is reported done before that third step has run.
    sprite->data[2] = 2;
    return TRUE;
}

// Shared by the five delays. The counting is done by WaitForMovementDelay, on what
// SetMovementDelay stored in InitMovementDelay, so this step must not run before that set-up.
static bool8 MovementAction_Delay_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    if (!WaitForMovementDelay(sprite))
        return FALSE;
    sprite->data[2] = 2;
    return TRUE;
}

// Counts down the frames that InitMoveInPlace left in data[3]. The count is lowered before it is
// tested: with 3 stored, the calls see 2, 1 and 0, and the third one ends the action.
static bool8 MovementAction_WalkInPlace_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    if (--sprite->data[3] > 0)
        return FALSE;
    sprite->animPaused = TRUE;
    sprite->data[2] = 2;
    return TRUE;
}

// The walk animation at half rate: every other frame holds the frame shown.
static bool8 MovementAction_WalkInPlaceSlow_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Tested before the count goes down. InitMoveInPlace stores 31 for the slow family, so the odd
    // values 31, 29 down to 1 add a frame to the delay counter: 16 of the 31 calls. The shared
    // step then does the counting, so data[3] must not be lowered here as well.
    if (sprite->data[3] & 1)
        sprite->animDelayCounter = (u8)(sprite->animDelayCounter + 1);
    return MovementAction_WalkInPlace_Step1(objectEvent, sprite);
}

// Maps a direction to an animation number. Passing it as a parameter lets one set-up routine serve
// the walking, running, wheelie and other animation sets.
typedef u8 (*AnimNumFunc)(u8 direction);

// --- Turning ---

static void FaceDirectionWithAnim(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, AnimNumFunc anim)
{
    // The direction is set first and the animation is then chosen from the stored facingDirection,
    // not from the argument. What is shown therefore agrees with whatever facing
    // SetObjectEventDirection left, which matters when the facing is locked.
    SetObjectEventDirection(objectEvent, direction);
    ShiftStillObjectEventCoords(objectEvent);
    SetStepAnim(objectEvent, sprite, anim(objectEvent->facingDirection));
    sprite->animPaused = TRUE;
    // The step after this is the resting one. The callers return TRUE straight away, so a turn is
    // complete within its first frame.
    sprite->data[2] = 1;
}

static void FaceDirection(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    FaceDirectionWithAnim(objectEvent, sprite, direction, GetMoveDirectionAnimNum);
}

// Unlike FaceDirectionWithAnim this keeps the animation running: it advances the sprite once by
// hand, clears the pause, and its lists close with MovementAction_Finish.
static void FaceDirectionFast(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    // The comparison has to come before SetObjectEventDirection, which may overwrite
    // facingDirection. An object that already faces this way keeps its current animation instead
    // of starting it again.
    if (objectEvent->facingDirection != direction)
        StartSpriteAnim(sprite, GetFaceDirectionAnimNum(direction));
    AnimateSprite(sprite);
    SetObjectEventDirection(objectEvent, direction);
    ShiftStillObjectEventCoords(objectEvent);
    sprite->animPaused = FALSE;
    sprite->data[2] = 1;
}

// Looks the player up afresh on each call and keeps no pointer between frames. An id of
// OBJECT_EVENTS_COUNT or above means that no such object was found, and gives nullptr, which both
// callers test for.
static const ObjectEvent *PlayerObject(void)
{
    u8 id = GetObjectEventIdByLocalIdAndMap(LOCALID_PLAYER, 0, 0);
    return id < OBJECT_EVENTS_COUNT ? &gObjectEvents[id] : nullptr;
}

static bool8 MovementAction_FacePlayer_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    const ObjectEvent *player = PlayerObject();
    if (player == nullptr)
    {
        // Without a player there is nothing to face, so the object keeps its direction. The step
        // still moves on and returns TRUE, or a script waiting for this action would be held up.
        sprite->data[2] = 1;
        return TRUE;
    }
    // The direction runs from this object to the player, so the object's coordinates go first.
    // Swapping the two pairs would turn it the other way.
    FaceDirection(objectEvent, sprite,
                  GetDirectionToFace(objectEvent->currentCoords.x, objectEvent->currentCoords.y,
                                     player->currentCoords.x, player->currentCoords.y));
    return TRUE;
}

static bool8 MovementAction_FaceAwayPlayer_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    const ObjectEvent *player = PlayerObject();
    if (player == nullptr)
    {
        sprite->data[2] = 1;
        return TRUE;
    }
    // The same direction as for facing the player, then reversed. Because it starts from one of
    // the facing directions, the result is again one that FaceDirection can show.
    FaceDirection(objectEvent, sprite,
                  GetOppositeDirection(GetDirectionToFace(objectEvent->currentCoords.x, objectEvent->currentCoords.y,
                                                          player->currentCoords.x, player->currentCoords.y)));
    return TRUE;
}

static bool8 MovementAction_FaceOriginalDirection_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The original direction is worked out from the movement type and is not remembered anywhere,
    // so an object whose movementType has been changed turns to the direction of its new type.
    FaceDirection(objectEvent, sprite, GetInitialMovementTypeFacingDirection(objectEvent->movementType));
    return TRUE;
}

// --- One-tile steps ---

// The step's set-up: turn, take the destination tile at once, and reset the
// pixel counters of the family.
static void StartTileStep(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    s16 x, y;
    // From here to ShiftObjectEventCoords the object's logical position jumps a whole tile, while
    // the sprite still has the distance to cover. From the first frame on, code that reads
    // currentCoords sees the destination.
    SetObjectEventDirection(objectEvent, direction);
    ObjectEventMoveDestCoords(objectEvent, direction, &x, &y);
    ShiftObjectEventCoords(objectEvent, x, y);
    sprite->animPaused = FALSE;
    // Asks for the ground effects of setting off. EndTileStep asks for those of stopping, so a
    // finished step has requested both.
    objectEvent->triggerGroundEffectsOnMove = TRUE;
    // Set here and not after the first frame, because the Step0 functions call their Step1
    // directly after the set-up. If that call ends the step it writes 2, which a later write of 1
    // would undo.
    sprite->data[2] = 1;
}

// The common start of the steps that move through NpcTakeStep. It leaves the animation alone, so
// each caller picks its own afterwards, when facingDirection is up to date.
static void InitNpcForMovement(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, u8 speed)
{
    StartTileStep(objectEvent, sprite, direction);
    SetSpriteDataForNormalStep(sprite, direction, speed);
}

static void InitMovementNormal(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, u8 speed)
{
    InitNpcForMovement(objectEvent, sprite, direction, speed);
    // The speed both sets the pixel pattern and selects the animation function, so a quicker step
    // gets the matching walk cycle. It indexes the table without a range check and must be one of
    // the MOVE_SPEED values that the table covers.
    SetStepAnimHandleAlternation(objectEvent, sprite, sDirectionAnimFuncsBySpeed[speed](objectEvent->facingDirection));
}

static void StartRunningAnim(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    // Running, both wheelie moves, spins and glides share MOVE_SPEED_FAST_1 with WalkFast. They
    // cover the tile in the same pattern and differ in their animation.
    InitNpcForMovement(objectEvent, sprite, direction, MOVE_SPEED_FAST_1);
    SetStepAnimHandleAlternation(objectEvent, sprite, GetRunningDirectionAnimNum(objectEvent->facingDirection));
}

static void InitAcroWheelieMove(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitNpcForMovement(objectEvent, sprite, direction, MOVE_SPEED_FAST_1);
    SetStepAnimHandleAlternation(objectEvent, sprite,
                                 GetAcroWheeliePedalDirectionAnimNum(objectEvent->facingDirection));
}

static void InitAcroPopWheelie(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitNpcForMovement(objectEvent, sprite, direction, MOVE_SPEED_FAST_1);
    // The animation is started directly, without the left and right foot alternation that the
    // other moves use, so the inanimate flag has to be checked here.
    if (!objectEvent->inanimate)
        StartSpriteAnim(sprite, GetAcroWheelieDirectionAnimNum(objectEvent->facingDirection));
}

static void InitSpin(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitNpcForMovement(objectEvent, sprite, direction, MOVE_SPEED_FAST_1);
    SetStepAnimHandleAlternation(objectEvent, sprite, GetSpinDirectionAnimNum(objectEvent->facingDirection));
    // Rewinds the animation to its first command, so that each tile of a spin begins at the same
    // frame whatever point the alternation chose. Objects without animation are left out.
    if (!objectEvent->inanimate)
        SeekSpriteAnim(sprite, 0);
}

// Starts a facing animation when the direction changes and otherwise lets the current one run on,
// so a glide over several tiles in one direction does not begin its animation again on each tile.
static void InitGlide(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    // This must stay ahead of InitNpcForMovement. That call sets the direction, after which the
    // old facing could no longer be compared and a turn would go unnoticed.
    if (objectEvent->facingDirection != direction && !objectEvent->inanimate)
        StartSpriteAnim(sprite, GetFaceDirectionAnimNum(direction));
    InitNpcForMovement(objectEvent, sprite, direction, MOVE_SPEED_FAST_1);
}

// The end of a tile: the origin is let go and the finishing ground effects
// are asked for.
static void EndTileStep(ObjectEvent *objectEvent, Sprite *sprite, bool8 pause)
{
    ShiftStillObjectEventCoords(objectEvent);
    objectEvent->triggerGroundEffectsOnStop = TRUE;
    if (pause)
        sprite->animPaused = TRUE;
}

// One frame of a step on the speed table. NpcTakeStep moves the sprite and answers TRUE when the
// tile has been covered; until then nothing of the object itself is changed.
static bool8 UpdateMovementNormal(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!NpcTakeStep(sprite))
        return FALSE;
    EndTileStep(objectEvent, sprite, TRUE);
    return TRUE;
}

static bool8 UpdateMovementGlide(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The glide advances its animation itself, before the move and also on the last frame.
    // EndTileStep is then told not to pause, so the animation carries on into whatever action
    // follows.
    AnimateSprite(sprite);
    if (!NpcTakeStep(sprite))
        return FALSE;
    EndTileStep(objectEvent, sprite, FALSE);
    return TRUE;
}

// A slow family is a pair: one function prepares the sprite's counters and the other moves the
// sprite by reading them. The two must belong together, for example SetWalkSlowerSpriteData with
// UpdateWalkSlowerAnim.
typedef void (*SlowSetFunc)(Sprite *sprite, u8 direction);
typedef bool8 (*SlowUpdateFunc)(Sprite *sprite);

// The slow counterpart of InitMovementNormal. It uses the same tile set-up, but the sprite's
// counters come from the function passed in, since these paces are not on the speed table.
static void InitSlowStep(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, SlowSetFunc set, AnimNumFunc anim)
{
    StartTileStep(objectEvent, sprite, direction);
    set(sprite, direction);
    // Comes after StartTileStep because it reads the facing which that call sets.
    SetStepAnimHandleAlternation(objectEvent, sprite, anim(objectEvent->facingDirection));
}

static void InitWalkSlower(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitSlowStep(objectEvent, sprite, direction, SetWalkSlowerSpriteData, GetMoveDirectionAnimNum);
}

static void InitWalkSlow(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitSlowStep(objectEvent, sprite, direction, SetWalkSlowSpriteData, GetMoveDirectionAnimNum);
}

static void InitWalkSlowest(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitSlowStep(objectEvent, sprite, direction, SetWalkSlowestSpriteData, GetMoveDirectionAnimNum);
}

static void InitRunSlow(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    InitSlowStep(objectEvent, sprite, direction, SetRunSlowSpriteData, GetRunningDirectionAnimNum);
}

// The slow counterpart of UpdateMovementNormal: the update function moves the sprite, and once it
// reports the tile covered the object is settled and its animation paused. The affine walks use it
// too.
static bool8 UpdateSlowStep(ObjectEvent *objectEvent, Sprite *sprite, SlowUpdateFunc update)
{
    if (!update(sprite))
        return FALSE;
    EndTileStep(objectEvent, sprite, TRUE);
    return TRUE;
}

// A family of one-tile steps on the speed table: Step0 sets up and takes the
// first frame, Step1 takes the rest, then the animation rests.
#define SPEED_STEP(name, direction, init)                                 \
    static bool8 MovementAction_##name##_Step1(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        if (!UpdateMovementNormal(o, s))                                  \
            return FALSE;                                                 \
        s->data[2] = 2;                                                   \
        return TRUE;                                                      \
    }                                                                     \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        init(o, s, direction);                                            \
        return MovementAction_##name##_Step1(o, s);                       \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, MovementAction_##name##_Step1, MovementAction_PauseSpriteAnim};

// Expands to four actions, each with its own two functions and its own step list. The names end in
// Down, Up, Left and Right because STEPS4 builds the table entries from those endings.
#define SPEED_FAMILY(prefix, init)            \
    SPEED_STEP(prefix##Down, DIR_SOUTH, init) \
    SPEED_STEP(prefix##Up, DIR_NORTH, init)   \
    SPEED_STEP(prefix##Left, DIR_WEST, init)  \
    SPEED_STEP(prefix##Right, DIR_EAST, init)

// SPEED_STEP calls its init with an object, a sprite and a direction, but InitMovementNormal also
// needs a speed. This makes a small wrapper that fixes the speed for each family.
#define NORMAL_AT(name, speed)                                      \
    static void Init##name(ObjectEvent *o, Sprite *s, u8 direction) \
    {                                                               \
        InitMovementNormal(o, s, direction, speed);                 \
    }
NORMAL_AT(WalkNormal, MOVE_SPEED_NORMAL)
NORMAL_AT(WalkFast, MOVE_SPEED_FAST_1)
NORMAL_AT(RideWaterCurrent, MOVE_SPEED_FAST_2)
NORMAL_AT(WalkFaster, MOVE_SPEED_FASTER)
NORMAL_AT(Slide, MOVE_SPEED_FASTEST)
#undef NORMAL_AT
SPEED_FAMILY(WalkNormal, InitWalkNormal)
SPEED_FAMILY(WalkFast, InitWalkFast)
SPEED_FAMILY(RideWaterCurrent, InitRideWaterCurrent)
SPEED_FAMILY(WalkFaster, InitWalkFaster)
SPEED_FAMILY(Slide, InitSlide)
SPEED_FAMILY(PlayerRun, StartRunningAnim)
SPEED_FAMILY(AcroWheelieMove, InitAcroWheelieMove)
SPEED_FAMILY(AcroPopWheelieMove, InitAcroPopWheelie)
SPEED_FAMILY(Spin, InitSpin)

// Slow families: the frame patterns of the framework.
#define SLOW_STEP(name, direction, init, update)                          \
    static bool8 MovementAction_##name##_Step1(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        if (!UpdateSlowStep(o, s, update))                                \
            return FALSE;                                                 \
        s->data[2] = 2;                                                   \
        return TRUE;                                                      \
    }                                                                     \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        init(o, s, direction);                                            \
        return MovementAction_##name##_Step1(o, s);                       \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, MovementAction_##name##_Step1, MovementAction_PauseSpriteAnim};

#define SLOW_FAMILY(prefix, init, update)            \
    SLOW_STEP(prefix##Down, DIR_SOUTH, init, update) \
    SLOW_STEP(prefix##Up, DIR_NORTH, init, update)   \
    SLOW_STEP(prefix##Left, DIR_WEST, init, update)  \
    SLOW_STEP(prefix##Right, DIR_EAST, init, update)

SLOW_FAMILY(WalkSlower, InitWalkSlower, UpdateWalkSlowerAnim)
SLOW_FAMILY(WalkSlow, InitWalkSlow, UpdateWalkSlowAnim)
SLOW_FAMILY(WalkSlowest, InitWalkSlowest, UpdateWalkSlowestAnim)
SLOW_FAMILY(PlayerRunSlow, InitRunSlow, UpdateRunSlowAnim)

// Glides keep the animation running and end without resting.
#define GLIDE_STEP(name, direction)                                       \
    static bool8 MovementAction_##name##_Step1(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        if (!UpdateMovementGlide(o, s))                                   \
            return FALSE;                                                 \
        s->data[2] = 2;                                                   \
        return TRUE;                                                      \
    }                                                                     \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        InitGlide(o, s, direction);                                       \
        return MovementAction_##name##_Step1(o, s);                       \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, MovementAction_##name##_Step1, MovementAction_Finish};

GLIDE_STEP(GlideDown, DIR_SOUTH)
GLIDE_STEP(GlideUp, DIR_NORTH)
GLIDE_STEP(GlideLeft, DIR_WEST)
GLIDE_STEP(GlideRight, DIR_EAST)

// The affine walks: one slower step south with the affine animation running.
static bool8 MovementAction_WalkDownAffine_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The same update as the slower walk, and both affine walks set up through InitWalkSlower,
    // which prepares the counters it reads.
    if (!UpdateSlowStep(objectEvent, sprite, UpdateWalkSlowerAnim))
        return FALSE;
    // Freezes scaling or turning where it stands when the tile ends. The walk's set-up clears this
    // flag, so the affine animation advances during the steps and holds still between them.
    sprite->affineAnimPaused = TRUE;
    sprite->data[2] = 2;
    return TRUE;
}

static bool8 MovementAction_WalkDownStartAffine_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    InitWalkSlower(objectEvent, sprite, DIR_SOUTH);
    // MovementAction_InitAffineAnim_Step0 leaves the affine animation paused, and so does the end
    // of an earlier affine walk. Without clearing the flag the walk would go ahead with the affine
    // animation standing still.
    sprite->affineAnimPaused = FALSE;
    StartSpriteAffineAnimIfDifferent(sprite, 0);
    return MovementAction_WalkDownAffine_Step1(objectEvent, sprite);
}

static bool8 MovementAction_WalkDownAffine_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    InitWalkSlower(objectEvent, sprite, DIR_SOUTH);
    sprite->affineAnimPaused = FALSE;
    // The second action differs from the first in this call: it changes over to affine animation
    // 1, where the first starts animation 0. In both, an animation that is already the current one
    // is not begun again, so several steps in a row continue it.
    ChangeSpriteAffineAnimIfDifferent(sprite, 1);
    return MovementAction_WalkDownAffine_Step1(objectEvent, sprite);
}

// Both lists share the same Step1 and differ in how they begin.
static const MovementActionFunc sMovementActionFuncs_WalkDownStartAffine[] = {
    MovementAction_WalkDownStartAffine_Step0, MovementAction_WalkDownAffine_Step1, MovementAction_PauseSpriteAnim};
static const MovementActionFunc sMovementActionFuncs_WalkDownAffine[] = {
    MovementAction_WalkDownAffine_Step0, MovementAction_WalkDownAffine_Step1, MovementAction_PauseSpriteAnim};

// --- Jumps ---

static s16 JumpTiles(const s16 *table, s16 distance)
{
    // Guards the two three-entry tables: a distance outside the range from in place to far gives 0
    // tiles instead of reading beyond the table. This matters in UpdateJumpAnim, which takes the
    // distance from sprite data.
    return distance >= JUMP_DISTANCE_IN_PLACE && distance <= JUMP_DISTANCE_FAR ? table[distance] : 0;
}

// Moves the object's logical position by whole tiles and leaves the sprite where it is. The same
// count is passed for both axes, and the direction decides how it applies.
static void MoveByTiles(ObjectEvent *objectEvent, u8 direction, s16 tiles)
{
    s16 x = objectEvent->currentCoords.x;
    s16 y = objectEvent->currentCoords.y;
    MoveCoordsInDirection(direction, &x, &y, tiles, tiles);
    ShiftObjectEventCoords(objectEvent, x, y);
}

// The start shared by the jumps. The distance and type go to SetJumpSpriteData for the arc, while
// the tiles taken at once come from sJumpInitDisplacements. The animation and the shadow are left
// to the callers.
static void InitJump(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, u8 distance, u8 type)
{
    SetObjectEventDirection(objectEvent, direction);
    MoveByTiles(objectEvent, direction, JumpTiles(sJumpInitDisplacements, distance));
    SetJumpSpriteData(sprite, direction, distance, type);
    sprite->data[2] = 1;
    sprite->animPaused = FALSE;
    objectEvent->triggerGroundEffectsOnMove = TRUE;
    // Set whenever a jump changes tile, here at the start and again at the halfway point, together
    // with the request for ground effects.
    objectEvent->disableCoveringGroundEffects = TRUE;
}

static void InitJumpRegular(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, u8 distance, u8 type)
{
    InitJump(objectEvent, sprite, direction, distance, type);
    // Follows InitJump because the animation depends on the facing set there. The shadow is
    // started last; UpdateRegularJump or UpdateJumpInPlaceTurn clears hasShadow on landing.
    SetStepAnimHandleAlternation(objectEvent, sprite, GetMoveDirectionAnimNum(objectEvent->facingDirection));
    DoShadowFieldEffect(objectEvent);
}

static void InitAcroWheelieJump(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, u8 distance, u8 type)
{
    InitJump(objectEvent, sprite, direction, distance, type);
    // Started only if it is not already the current animation, so a row of hops in the same
    // direction keeps the pose without restarting it.
    StartSpriteAnimIfDifferent(sprite, GetAcroBunnyHopFrontWheelDirectionAnimNum(objectEvent->facingDirection));
    DoShadowFieldEffect(objectEvent);
}

static void InitJumpSpecial(ObjectEvent *objectEvent, Sprite *sprite, u8 direction)
{
    // The distance and arc are fixed for the special jumps. No shadow is started here, which is
    // why JUMP_SPECIAL_STEP, unlike the other jumps, does not clear hasShadow at its end.
    InitJump(objectEvent, sprite, direction, JUMP_DISTANCE_NORMAL, JUMP_TYPE_HIGH);
    StartSpriteAnim(sprite, GetJumpSpecialDirectionAnimNum(objectEvent->facingDirection));
}

// Advances the sprite along its arc by one frame and reports the phase. UpdateJumpAnim acts on two
// of the results, JUMP_HALFWAY and JUMP_FINISHED.
typedef u8 (*SpriteJumpFunc)(Sprite *sprite);

// One frame of a jump: the middle may carry the object on, the end lands it.
static u8 UpdateJumpAnim(ObjectEvent *objectEvent, Sprite *sprite, SpriteJumpFunc jump)
{
    // data[4] holds the distance of the jump in progress. It is read before the arc is advanced,
    // because the jump function works on the same sprite data.
    s16 tiles = JumpTiles(sJumpDisplacements, sprite->data[4]);
    u8 result = jump(sprite);
    // A long jump changes its logical tile in two parts, at take-off and here. When the table
    // gives 0 tiles the halfway result changes nothing in this function, but it is still returned,
    // and the turning jumps depend on that.
    if (result == JUMP_HALFWAY && tiles != 0)
    {
        // Uses movementDirection and not facingDirection, so an object that jumps with its facing
        // locked still travels the way it was sent.
        MoveByTiles(objectEvent, objectEvent->movementDirection, tiles);
        objectEvent->triggerGroundEffectsOnMove = TRUE;
        objectEvent->disableCoveringGroundEffects = TRUE;
    }
    else if (result == JUMP_FINISHED)
    {
        // On landing the position is settled first, and then the stop and landing effects are
        // requested. The special jumps may withdraw the landing request again before they return.
        ShiftStillObjectEventCoords(objectEvent);
        objectEvent->triggerGroundEffectsOnStop = TRUE;
        objectEvent->landingJump = TRUE;
        sprite->animPaused = TRUE;
    }
    return result;
}

// Used by the six jump families that have a shadow and do not turn. Only the finished result ends
// the action; the halfway result has already been dealt with in UpdateJumpAnim.
static bool8 UpdateRegularJump(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (UpdateJumpAnim(objectEvent, sprite, DoJumpSpriteMovement) != JUMP_FINISHED)
        return FALSE;
    objectEvent->hasShadow = FALSE;
    sprite->data[2] = 2;
    return TRUE;
}

// Step0 performs the first frame of the arc as well as the set-up. The init argument chooses
// between the walking and the wheelie pose, so both kinds share the update and the landing.
#define JUMP_STEP(name, direction, init, distance, type)                  \
    static bool8 MovementAction_##name##_Step1(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        return UpdateRegularJump(o, s);                                   \
    }                                                                     \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        init(o, s, direction, distance, type);                            \
        return MovementAction_##name##_Step1(o, s);                       \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, MovementAction_##name##_Step1, MovementAction_PauseSpriteAnim};

// The distance and type are passed through unchanged, so the four directions of a family differ in
// nothing but their direction.
#define JUMP_FAMILY(prefix, init, distance, type)            \
    JUMP_STEP(prefix##Down, DIR_SOUTH, init, distance, type) \
    JUMP_STEP(prefix##Up, DIR_NORTH, init, distance, type)   \
    JUMP_STEP(prefix##Left, DIR_WEST, init, distance, type)  \
    JUMP_STEP(prefix##Right, DIR_EAST, init, distance, type)

// Distance and type are separate choices: JumpInPlace uses the high arc without leaving its tile,
// while AcroWheelieHop covers the normal distance with the low one.
JUMP_FAMILY(Jump2, InitJumpRegular, JUMP_DISTANCE_FAR, JUMP_TYPE_HIGH)
JUMP_FAMILY(Jump, InitJumpRegular, JUMP_DISTANCE_NORMAL, JUMP_TYPE_NORMAL)
JUMP_FAMILY(JumpInPlace, InitJumpRegular, JUMP_DISTANCE_IN_PLACE, JUMP_TYPE_HIGH)
JUMP_FAMILY(AcroWheelieHopFace, InitAcroWheelieJump, JUMP_DISTANCE_IN_PLACE, JUMP_TYPE_LOW)
JUMP_FAMILY(AcroWheelieHop, InitAcroWheelieJump, JUMP_DISTANCE_NORMAL, JUMP_TYPE_LOW)
JUMP_FAMILY(AcroWheelieJump, InitAcroWheelieJump, JUMP_DISTANCE_FAR, JUMP_TYPE_HIGH)

// Jumps in place that turn round at the top.
static bool8 UpdateJumpInPlaceTurn(ObjectEvent *objectEvent, Sprite *sprite)
{
    u8 result = UpdateJumpAnim(objectEvent, sprite, DoJumpSpriteMovement);
    // The halfway result marks the moment to turn. UpdateJumpAnim has finished with
    // movementDirection by then, so it can be replaced here. JumpInPlaceDownUp, for example,
    // starts with DIR_SOUTH and is given the opposite direction, north, at this point.
    if (result == JUMP_HALFWAY)
    {
        SetObjectEventDirection(objectEvent, GetOppositeDirection(objectEvent->movementDirection));
        // The animation must be set again after the turn, or the object would come down still
        // showing the side it took off with. SetStepAnim is used here, without the alternation of
        // the feet.
        SetStepAnim(objectEvent, sprite, GetMoveDirectionAnimNum(objectEvent->facingDirection));
        return FALSE;
    }
    if (result != JUMP_FINISHED)
        return FALSE;
    // The turning jumps start through InitJumpRegular and so have a shadow as well, which has to
    // be dropped on landing.
    objectEvent->hasShadow = FALSE;
    sprite->data[2] = 2;
    return TRUE;
}

#define JUMP_TURN_STEP(name, direction)                                             \
    static bool8 MovementAction_##name##_Step1(ObjectEvent *o, Sprite *s)           \
    {                                                                               \
        return UpdateJumpInPlaceTurn(o, s);                                         \
    }                                                                               \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s)           \
    {                                                                               \
        InitJumpRegular(o, s, direction, JUMP_DISTANCE_IN_PLACE, JUMP_TYPE_NORMAL); \
        return MovementAction_##name##_Step1(o, s);                                 \
    }                                                                               \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {               \
        MovementAction_##name##_Step0, MovementAction_##name##_Step1, MovementAction_PauseSpriteAnim};

// The names give the directions in order, take-off first and landing second. The macro is passed
// the first one and the second follows from reversing it.
JUMP_TURN_STEP(JumpInPlaceDownUp, DIR_SOUTH)
JUMP_TURN_STEP(JumpInPlaceUpDown, DIR_NORTH)
JUMP_TURN_STEP(JumpInPlaceLeftRight, DIR_WEST)
JUMP_TURN_STEP(JumpInPlaceRightLeft, DIR_EAST)

// Special jumps: the plain one takes away the landing ground effect.
#define JUMP_SPECIAL_STEP(name, direction, keepLanding)                         \
    static bool8 MovementAction_##name##_Step1(ObjectEvent *o, Sprite *s)       \
    {                                                                           \
        if (UpdateJumpAnim(o, s, DoJumpSpecialSpriteMovement) != JUMP_FINISHED) \
            return FALSE;                                                       \
        s->data[2] = 2;                                                         \
        if (!(keepLanding))                                                     \
            o->landingJump = FALSE;                                             \
        return TRUE;                                                            \
    }                                                                           \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s)       \
    {                                                                           \
        InitJumpSpecial(o, s, direction);                                       \
        return MovementAction_##name##_Step1(o, s);                             \
    }                                                                           \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {           \
        MovementAction_##name##_Step0, MovementAction_##name##_Step1, MovementAction_PauseSpriteAnim};

JUMP_SPECIAL_STEP(JumpSpecialDown, DIR_SOUTH, FALSE)
JUMP_SPECIAL_STEP(JumpSpecialUp, DIR_NORTH, FALSE)
JUMP_SPECIAL_STEP(JumpSpecialLeft, DIR_WEST, FALSE)
JUMP_SPECIAL_STEP(JumpSpecialRight, DIR_EAST, FALSE)
JUMP_SPECIAL_STEP(JumpSpecialWithEffectDown, DIR_SOUTH, TRUE)
JUMP_SPECIAL_STEP(JumpSpecialWithEffectUp, DIR_NORTH, TRUE)
JUMP_SPECIAL_STEP(JumpSpecialWithEffectLeft, DIR_WEST, TRUE)
JUMP_SPECIAL_STEP(JumpSpecialWithEffectRight, DIR_EAST, TRUE)

// --- Turns ---

#define FACE_STEP(name, direction, anim)                                                            \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s)                           \
    {                                                                                               \
        FaceDirectionWithAnim(o, s, direction, anim);                                               \
        return TRUE;                                                                                \
    }                                                                                               \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {MovementAction_##name##_Step0, \
                                                                     MovementAction_PauseSpriteAnim};

FACE_STEP(FaceDown, DIR_SOUTH, GetMoveDirectionAnimNum)
FACE_STEP(FaceUp, DIR_NORTH, GetMoveDirectionAnimNum)
FACE_STEP(FaceLeft, DIR_WEST, GetMoveDirectionAnimNum)
FACE_STEP(FaceRight, DIR_EAST, GetMoveDirectionAnimNum)
FACE_STEP(AcroWheelieFaceDown, DIR_SOUTH, GetAcroWheeliePedalDirectionAnimNum)
FACE_STEP(AcroWheelieFaceUp, DIR_NORTH, GetAcroWheeliePedalDirectionAnimNum)
FACE_STEP(AcroWheelieFaceLeft, DIR_WEST, GetAcroWheeliePedalDirectionAnimNum)
FACE_STEP(AcroWheelieFaceRight, DIR_EAST, GetAcroWheeliePedalDirectionAnimNum)

#define FACE_FAST_STEP(name, direction)                                                             \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s)                           \
    {                                                                                               \
        FaceDirectionFast(o, s, direction);                                                         \
        return TRUE;                                                                                \
    }                                                                                               \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {MovementAction_##name##_Step0, \
                                                                     MovementAction_Finish};

FACE_FAST_STEP(FaceDownFast, DIR_SOUTH)
FACE_FAST_STEP(FaceUpFast, DIR_NORTH)
FACE_FAST_STEP(FaceLeftFast, DIR_WEST)
FACE_FAST_STEP(FaceRightFast, DIR_EAST)

static const MovementActionFunc sMovementActionFuncs_FacePlayer[] = {MovementAction_FacePlayer_Step0,
                                                                     MovementAction_PauseSpriteAnim};
// The turning lists have two entries: the turn, which completes at once, and the resting step for
// as long as the action stays in place.
static const MovementActionFunc sMovementActionFuncs_FaceAwayPlayer[] = {MovementAction_FaceAwayPlayer_Step0,
                                                                         MovementAction_PauseSpriteAnim};
static const MovementActionFunc sMovementActionFuncs_FaceOriginalDirection[] = {
    MovementAction_FaceOriginalDirection_Step0, MovementAction_PauseSpriteAnim};

// --- Delays ---

static void InitMovementDelay(Sprite *sprite, s16 frames)
{
    // data[2] is set before the wait begins, because DELAY_STEP calls the waiting step in the same
    // frame and that step may already move on to 2.
    sprite->data[2] = 1;
    SetMovementDelay(sprite, frames);
}

// The frame that sets the delay up also makes the first wait call, so it is part of the delay. The
// animation is not touched, and the list ends with MovementAction_Finish for the same reason.
#define DELAY_STEP(name, frames)                                          \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        InitMovementDelay(s, frames);                                     \
        return MovementAction_Delay_Step1(o, s);                          \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, MovementAction_Delay_Step1, MovementAction_Finish};

DELAY_STEP(Delay1, 1)
DELAY_STEP(Delay2, 2)
DELAY_STEP(Delay4, 4)
DELAY_STEP(Delay8, 8)
DELAY_STEP(Delay16, 16)

// --- Walking in place ---

static void InitMoveInPlace(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, AnimNumFunc anim, s16 frames)
{
    SetObjectEventDirection(objectEvent, direction);
    SetStepAnimHandleAlternation(objectEvent, sprite, anim(objectEvent->facingDirection));
    sprite->animPaused = FALSE;
    sprite->data[2] = 1;
    // One less than the length wanted, because the set-up frame counts too. For 16 frames 15 is
    // stored: one frame of Step0 and 15 of Step1. For 4 frames it is 3.
    sprite->data[3] = (s16)(frames - 1);
}

// Step0 returns FALSE and does not call step1, unlike the moving steps. The first frame therefore
// passes without lowering the count, which is what the subtraction in InitMoveInPlace allows for.
#define IN_PLACE_STEP(name, direction, anim, frames, step1)               \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        InitMoveInPlace(o, s, direction, anim, frames);                   \
        return FALSE;                                                     \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, step1, MovementAction_PauseSpriteAnim};

// The length and the animation are chosen separately, so they have to suit each other: a shorter
// family should be given a quicker animation, or its cycle is cut off early.
#define IN_PLACE_FAMILY(prefix, anim, frames, step1)            \
    IN_PLACE_STEP(prefix##Down, DIR_SOUTH, anim, frames, step1) \
    IN_PLACE_STEP(prefix##Up, DIR_NORTH, anim, frames, step1)   \
    IN_PLACE_STEP(prefix##Left, DIR_WEST, anim, frames, step1)  \
    IN_PLACE_STEP(prefix##Right, DIR_EAST, anim, frames, step1)

// The lengths halve from one walking family to the next: 32, 16, 8 and 4 frames. The slow one uses
// the normal animation and gets its pace from its own step, while the two fastest have animations
// of their own.
IN_PLACE_FAMILY(WalkInPlaceSlow, GetMoveDirectionAnimNum, 32, MovementAction_WalkInPlaceSlow_Step1)
IN_PLACE_FAMILY(WalkInPlaceNormal, GetMoveDirectionAnimNum, 16, MovementAction_WalkInPlace_Step1)
IN_PLACE_FAMILY(WalkInPlaceFast, GetMoveDirectionFastAnimNum, 8, MovementAction_WalkInPlace_Step1)
IN_PLACE_FAMILY(WalkInPlaceFaster, GetMoveDirectionFasterAnimNum, 4, MovementAction_WalkInPlace_Step1)
IN_PLACE_FAMILY(AcroWheelieInPlace, GetAcroWheeliePedalDirectionAnimNum, 8, MovementAction_WalkInPlace_Step1)

// --- Animations ---

// Restarts an animation from its first command and turns; the action then
// waits for the animation's end.
static void StartSpriteAnimInDirection(ObjectEvent *objectEvent, Sprite *sprite, u8 direction, u8 animNum)
{
    // Unlike the set-ups that start an animation only if it differs, this begins again even when
    // the number is the one already playing. MovementAction_StartAnimInDirection_Step0 needs that,
    // since it passes the sprite's current number.
    SetAndStartSpriteAnim(sprite, animNum, 0);
    SetObjectEventDirection(objectEvent, direction);
    sprite->data[2] = 1;
}

static bool8 MovementAction_StartAnimInDirection_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Replays the current animation, turned to the direction of the last movement. Nothing about
    // the animation is chosen here, so the result depends on what the sprite was showing before.
    StartSpriteAnimInDirection(objectEvent, sprite, objectEvent->movementDirection, sprite->animNum);
    return FALSE;
}

static bool8 MovementAction_MedicaBowDown_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The bow and the raised hand use the same animation number, so which of them is seen depends
    // on the graphics of the object. Unlike the raised hand actions, this one also turns the
    // object south.
    StartSpriteAnimInDirection(objectEvent, sprite, DIR_SOUTH, ANIM_RAISE_HAND);
    return FALSE;
}

static const MovementActionFunc sMovementActionFuncs_StartAnimInDirection[] = {
    MovementAction_StartAnimInDirection_Step0, MovementAction_WaitSpriteAnim, MovementAction_PauseSpriteAnim};
static const MovementActionFunc sMovementActionFuncs_MedicaBowDown[] = {
    MovementAction_MedicaBowDown_Step0, MovementAction_WaitSpriteAnim, MovementAction_PauseSpriteAnim};

// The animation comes from the direction passed in and not from the stored facing. Step0 returns
// FALSE, so the earliest end is the frame after the start, when the wait step first looks at the
// animation.
#define ANIM_STEP(name, direction, anim)                                  \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        StartSpriteAnimInDirection(o, s, direction, anim(direction));     \
        return FALSE;                                                     \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {     \
        MovementAction_##name##_Step0, MovementAction_WaitSpriteAnim, MovementAction_PauseSpriteAnim};

// These play the wheelie in place, for as long as the animation lasts. The AcroPopWheelieMove
// family shows the same raising animation while covering a tile.
ANIM_STEP(AcroPopWheelieDown, DIR_SOUTH, GetAcroWheelieDirectionAnimNum)
ANIM_STEP(AcroPopWheelieUp, DIR_NORTH, GetAcroWheelieDirectionAnimNum)
ANIM_STEP(AcroPopWheelieLeft, DIR_WEST, GetAcroWheelieDirectionAnimNum)
ANIM_STEP(AcroPopWheelieRight, DIR_EAST, GetAcroWheelieDirectionAnimNum)
ANIM_STEP(AcroEndWheelieFaceDown, DIR_SOUTH, GetAcroEndWheelieDirectionAnimNum)
ANIM_STEP(AcroEndWheelieFaceUp, DIR_NORTH, GetAcroEndWheelieDirectionAnimNum)
ANIM_STEP(AcroEndWheelieFaceLeft, DIR_WEST, GetAcroEndWheelieDirectionAnimNum)
ANIM_STEP(AcroEndWheelieFaceRight, DIR_EAST, GetAcroEndWheelieDirectionAnimNum)

// Starts an animation that the object's own pause must not hold back.
static void StartUnheldAnim(ObjectEvent *objectEvent, Sprite *sprite, u8 animNum)
{
    // The animation is started first and then released in both places that can hold it: the
    // sprite's own pause and the object's disableAnim flag. Clearing just one would leave the
    // other able to stop it.
    StartSpriteAnim(sprite, animNum);
    sprite->animPaused = FALSE;
    objectEvent->disableAnim = FALSE;
}

static bool8 MovementAction_ShakeHeadOrWalkInPlace_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartUnheldAnim(objectEvent, sprite, ANIM_SHAKE_HEAD);
    sprite->data[2] = 1;
    return FALSE;
}

static bool8 MovementAction_ShakeHeadOrWalkInPlace_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // data[2] stays at 1, so any later call asks the same question and gets the same answer while
    // the animation stays ended. The pause flag is not set, which is why this list needs no third
    // step.
    return SpriteAnimEnded(sprite);
}

static const MovementActionFunc sMovementActionFuncs_ShakeHeadOrWalkInPlace[] = {
    MovementAction_ShakeHeadOrWalkInPlace_Step0, MovementAction_ShakeHeadOrWalkInPlace_Step1};

// --- Raised hands ---

static bool8 MovementAction_RaiseHand_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    StartUnheldAnim(objectEvent, sprite, ANIM_RAISE_HAND);
    sprite->data[2] = 1;
    // Clears data[4] to data[7]. Other actions use these slots, a jump for instance keeps its
    // distance in data[4], and leftovers would start the hops in the wrong state or the sway part
    // of the way through.
    for (u32 i = 4; i < 8; i++)
        sprite->data[i] = 0;
    return FALSE;
}

static bool8 MovementAction_RaiseHandAndStop_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    return SpriteAnimEnded(sprite);
}

// The state kept in data[7]. The last two values are also hop counts: after the first hop data[5]
// is 1, which selects the pause between, and after the second it is 2, which selects the pause
// after. Renumbering them would break that.
#define RAISE_HAND_HOP 0
#define RAISE_HAND_BETWEEN 1
#define RAISE_HAND_AFTER 2
// The pauses end when the count goes above these limits, so they last 17 and 81 frames.
#define RAISE_HAND_BETWEEN_FRAMES 16
#define RAISE_HAND_AFTER_FRAMES 80

// Two hops with the hand raised, a pause between them and a longer one
// after.
static bool8 MovementAction_RaiseHandAndJump_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    // data[4] counts pause frames, data[5] hops, data[6] the position in the arc, and data[7] is
    // the state. One hop takes 13 calls, so the whole runs 13 + 17 + 13 + 81 = 124 calls after the
    // set-up frame.
    switch (sprite->data[7])
    {
    case RAISE_HAND_HOP:
        // The arc position climbs by 10 a frame. 10 to 120 gives 12 frames that place the sprite;
        // the thirteenth call reaches 130, which is past 127, and ends the hop.
        sprite->data[6] = (s16)(sprite->data[6] + 10);
        if (sprite->data[6] <= 127)
        {
            // Positions up to 127 cover the first half of the sine wave, where it is not negative,
            // so the offset is upwards or zero. The shift divides by 128 after the multiplication
            // by 3, which keeps more precision than dividing first.
            sprite->y2 = (s16)(-(3 * gSineTable[sprite->data[6] & 0xFF] >> 7));
            // The object counts as moving for as long as the sprite is off the ground. Both pauses
            // clear the flag.
            objectEvent->singleMovementActive = sprite->y2 != 0;
        }
        else
        {
            sprite->data[6] = 0;
            // Counting the hop and copying the count into the state is what selects the next
            // pause. Animation 0 replaces the raised hand until the next hop starts it again.
            sprite->data[5]++;
            sprite->data[7] = sprite->data[5];
            StartUnheldAnim(objectEvent, sprite, 0);
        }
        break;
    case RAISE_HAND_BETWEEN:
        objectEvent->singleMovementActive = FALSE;
        if (++sprite->data[4] > RAISE_HAND_BETWEEN_FRAMES)
        {
            // data[4] serves both pauses, so it has to be cleared here, or the longer one would
            // begin with 17 frames already counted.
            sprite->data[4] = 0;
            StartUnheldAnim(objectEvent, sprite, ANIM_RAISE_HAND);
            sprite->data[7] = RAISE_HAND_HOP;
        }
        break;
    case RAISE_HAND_AFTER:
        objectEvent->singleMovementActive = FALSE;
        if (++sprite->data[4] > RAISE_HAND_AFTER_FRAMES)
        {
            sprite->data[4] = 0;
            return TRUE;
        }
        break;
    default:
        return TRUE;
    }
    return FALSE;
}

static bool8 MovementAction_RaiseHandAndSwim_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // Starts from the 0 that the raise step stored and adds 4 a frame. The mask wraps 256 to 0, so
    // 4, 8 and so on up to 252 and then 0 make one full wave in 64 frames. It also keeps the table
    // index from 0 to 255.
    sprite->data[7] = (s16)((sprite->data[7] + 4) & 0xFF);
    // A sideways sway: the first half of the wave pushes one way and the second half the other.
    // The last frame reads the start of the table, so the sway closes where the wave begins.
    sprite->x2 = (s16)(gSineTable[sprite->data[7]] >> 7);
    // The wrapped position doubles as the end test. It cannot be met on the first call, because 4
    // has been added by then.
    return sprite->data[7] == 0;
}

static const MovementActionFunc sMovementActionFuncs_RaiseHandAndStop[] = {MovementAction_RaiseHand_Step0,
                                                                           MovementAction_RaiseHandAndStop_Step1};
static const MovementActionFunc sMovementActionFuncs_RaiseHandAndJump[] = {MovementAction_RaiseHand_Step0,
                                                                           MovementAction_RaiseHandAndJump_Step1};
static const MovementActionFunc sMovementActionFuncs_RaiseHandAndSwim[] = {MovementAction_RaiseHand_Step0,
                                                                           MovementAction_RaiseHandAndSwim_Step1};

// --- Breaking apart ---

#define BREAK_APART_BLINK_FRAMES 32

// Breaking rocks and cutting trees share these steps. The course is: play the animation, blink,
// stay hidden, then report the end.
static bool8 MovementAction_BreakApart_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    SetAndStartSpriteAnim(sprite, ANIM_BREAK_APART, 0);
    sprite->data[2] = 1;
    return FALSE;
}

static bool8 MovementAction_BreakApart_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    if (SpriteAnimEnded(sprite))
    {
        // Moving on to the blinking happens in the frame that sees the animation ended. Its
        // counter is set here, since the next step lowers it from its first call.
        sprite->data[2] = 2;
        sprite->data[3] = BREAK_APART_BLINK_FRAMES;
    }
    return FALSE;
}

static bool8 MovementAction_BreakApart_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Switches the object between hidden and shown on each frame, 32 times in all. That is an even
    // number, so blinking alone would leave a visible object visible again.
    objectEvent->invisible ^= 1;
    if (--sprite->data[3] <= 0)
    {
        // Fixes the end state as hidden, whatever the last switch left. The end is reported one
        // frame later by MovementAction_Finish, as this step returns FALSE.
        objectEvent->invisible = TRUE;
        sprite->data[2] = 3;
    }
    return FALSE;
}

static const MovementActionFunc sMovementActionFuncs_RockSmashBreak[] = {
    MovementAction_BreakApart_Step0, MovementAction_BreakApart_Step1, MovementAction_BreakApart_Step2,
    MovementAction_Finish};
static const MovementActionFunc sMovementActionFuncs_CutTree[] = {
    MovementAction_BreakApart_Step0, MovementAction_BreakApart_Step1, MovementAction_BreakApart_Step2,
    MovementAction_Finish};

// --- Flags ---

#define FLAG_STEP(name, then, body)                                       \
    static bool8 MovementAction_##name##_Step0(ObjectEvent *o, Sprite *s) \
    {                                                                     \
        (void)o;                                                          \
        body;                                                             \
        s->data[2] = 1;                                                   \
        return TRUE;                                                      \
    }                                                                     \
    static const MovementActionFunc sMovementActionFuncs_##name[] = {MovementAction_##name##_Step0, then};

// DisableAnimation overwrites the object's own inanimate flag, so the original value has to come
// from the graphics record. Restoring a plain FALSE would set objects moving whose graphics have
// no animation. Where there is no record, the object is taken as able to animate.
static u8 InanimateOfRecord(const ObjectEvent *objectEvent)
{
    const ObjectEventGraphicsInfo *info = GetObjectEventGraphicsInfo(objectEvent->graphicsId);
    return info != nullptr ? info->inanimate : 0;
}

// The body of a flag action runs once, in the first frame, and the second entry of the list is
// what any later call runs. The two locking actions rest the animation there; the others leave it
// running. The emotes below use the same macro with a field effect as the body.
FLAG_STEP(LockFacingDirection, MovementAction_PauseSpriteAnim, o->facingDirectionLocked = TRUE)
FLAG_STEP(UnlockFacingDirection, MovementAction_PauseSpriteAnim, o->facingDirectionLocked = FALSE)
FLAG_STEP(EnableJumpLandingGroundEffect, MovementAction_Finish, o->disableJumpLandingGroundEffect = FALSE)
FLAG_STEP(DisableJumpLandingGroundEffect, MovementAction_Finish, o->disableJumpLandingGroundEffect = TRUE)
FLAG_STEP(DisableAnimation, MovementAction_Finish, o->inanimate = TRUE)
FLAG_STEP(RestoreAnimation, MovementAction_Finish, o->inanimate = InanimateOfRecord(o))
FLAG_STEP(SetInvisible, MovementAction_Finish, o->invisible = TRUE)
FLAG_STEP(SetVisible, MovementAction_Finish, o->invisible = FALSE)
FLAG_STEP(SetFixedPriority, MovementAction_Finish, o->fixedPriority = TRUE)
FLAG_STEP(ClearFixedPriority, MovementAction_Finish, o->fixedPriority = FALSE)

// --- Emotes ---

FLAG_STEP(EmoteExclamationMark, MovementAction_Finish, StartFieldEffectForObjectEvent(FLDEFF_EXCLAMATION_MARK_ICON, o))
FLAG_STEP(EmoteQuestionMark, MovementAction_Finish, StartFieldEffectForObjectEvent(FLDEFF_QUESTION_MARK_ICON, o))
FLAG_STEP(EmoteX, MovementAction_Finish, StartFieldEffectForObjectEvent(FLDEFF_X_ICON, o))
FLAG_STEP(EmoteDoubleExclMark, MovementAction_Finish, StartFieldEffectForObjectEvent(FLDEFF_DOUBLE_EXCL_MARK_ICON, o))
FLAG_STEP(EmoteSmile, MovementAction_Finish, StartFieldEffectForObjectEvent(FLDEFF_SMILEY_FACE_ICON, o))

// --- Revealing a hidden trainer ---

static bool8 MovementAction_RevealTrainer_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    // How the trainer is revealed depends on where it was hiding, which the movement type tells. A
    // trainer of any other type has nothing to reveal, so the action ends at once.
    switch (objectEvent->movementType)
    {
    case MOVEMENT_TYPE_BURIED:
        // data[2] is left at 0 and FALSE is returned, so a buried trainer comes back to this same
        // call each frame and its progress is kept by the called routine. The two later steps
        // belong to the disguises.
        MovementAction_RevealTrainer_RunTrainerSeeFuncList(objectEvent);
        return FALSE;
    case MOVEMENT_TYPE_TREE_DISGUISE:
    case MOVEMENT_TYPE_MOUNTAIN_DISGUISE:
        StartRevealDisguise(objectEvent);
        // Set before the first update, so that a reveal which needs more frames goes on in Step1
        // and does not start the disguise effect again.
        sprite->data[2] = 1;
        if (!UpdateRevealDisguise(objectEvent))
            return FALSE;
        sprite->data[2] = 2;
        return TRUE;
    default:
        sprite->data[2] = 2;
        return TRUE;
    }
}

static bool8 MovementAction_RevealTrainer_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The same question as in Step0, asked once a frame until the reveal has finished.
    if (!UpdateRevealDisguise(objectEvent))
        return FALSE;
    sprite->data[2] = 2;
    return TRUE;
}

static const MovementActionFunc sMovementActionFuncs_RevealTrainer[] = {
    MovementAction_RevealTrainer_Step0, MovementAction_RevealTrainer_Step1, MovementAction_Finish};

// --- Affine set-ups ---

// Both repeat every frame until the holder clears or replaces the action.
static bool8 MovementAction_InitAffineAnim_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // The mode is set before InitSpriteAffineAnim prepares the sprite. The double-size mode gives
    // a scaled or rotated sprite a larger drawing area, so that its corners are not cut off.
    sprite->oam.affineMode = OAM_AFFINE_DOUBLE;
    InitSpriteAffineAnim(sprite);
    // Leaves the affine animation standing still. The affine walks clear this flag when they
    // begin.
    sprite->affineAnimPaused = TRUE;
    sprite->subspriteMode = 0;
    return TRUE;
}

static bool8 MovementAction_ClearAffineAnim_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    FreeOamMatrix(sprite->oam.matrixNum);
    sprite->oam.affineMode = OAM_AFFINE_OFF;
    // The offset from the sprite's centre to its corner depends on the affine mode, because the
    // double-size area is larger. It is worked out again after the mode is switched off, or the
    // sprite would be drawn displaced.
    CalcCenterToCornerVec(sprite, sprite->oam.shape, sprite->oam.size, sprite->oam.affineMode);
    return TRUE;
}

// These lists have a single entry, so data[2] has to stay at 0 for as long as they run: an index
// of 1 would be past their end. That is why neither step advances it.
static const MovementActionFunc sMovementActionFuncs_InitAffineAnim[] = {MovementAction_InitAffineAnim_Step0};
static const MovementActionFunc sMovementActionFuncs_ClearAffineAnim[] = {MovementAction_ClearAffineAnim_Step0};

// --- Flying ---

static bool8 MovementAction_FlyUp_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // Clears any offset left behind, so the climb always begins at the object's own position.
    sprite->y2 = 0;
    sprite->data[2]++;
    return FALSE;
}

static bool8 MovementAction_FlyUp_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // Upwards is negative. The offset goes -8, -16 and so on, and the twentieth call reaches -160
    // and moves on. It is left there, so the sprite stays raised after the action is done.
    sprite->y2 = (s16)(sprite->y2 - FLY_SPEED);
    if (sprite->y2 <= -FLY_HEIGHT)
        sprite->data[2]++;
    return FALSE;
}

// The closing step of both flights. It changes nothing, so the offset that the flight ended with
// is kept.
static bool8 MovementAction_FlyUp_Step2(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
    return TRUE;
}

static bool8 MovementAction_FlyDown_Step0(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // Places the sprite at full height in one frame, whatever its offset was, so a descent does
    // not need a climb before it.
    sprite->y2 = -FLY_HEIGHT;
    sprite->data[2]++;
    return FALSE;
}

static bool8 MovementAction_FlyDown_Step1(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    // The reverse of the climb: -152, -144 and so on, with 0 on the twentieth call. The sprite is
    // then back on the object's position.
    sprite->y2 = (s16)(sprite->y2 + FLY_SPEED);
    if (sprite->y2 >= 0)
        sprite->data[2]++;
    return FALSE;
}

// With the set-up frame, 20 frames of movement and the closing step, each flight reports its end
// on its twenty-second frame.
static const MovementActionFunc sMovementActionFuncs_FlyUp[] = {MovementAction_FlyUp_Step0, MovementAction_FlyUp_Step1,
                                                                MovementAction_FlyUp_Step2};
static const MovementActionFunc sMovementActionFuncs_FlyDown[] = {
    MovementAction_FlyDown_Step0, MovementAction_FlyDown_Step1, MovementAction_FlyUp_Step2};

// --- The table ---

#define STEPS(name) \
    MovementActionSteps { sMovementActionFuncs_##name, (u8)(sizeof(sMovementActionFuncs_##name) / sizeof(MovementActionFunc)) }
// The order Down, Up, Left, Right is part of the numbering, since an action's id is its index in
// the table. WalkNormal begins at 16, so 16 is down, 17 up, 18 left and 19 right. Changing the
// order here would renumber the directions of every family that uses it.
#define STEPS4(prefix) STEPS(prefix##Down), STEPS(prefix##Up), STEPS(prefix##Left), STEPS(prefix##Right)

// clang-format off
const MovementActionSteps sMovementActionFuncs[MOVEMENT_ACTIONS_COUNT] = {
    STEPS(FaceDown), STEPS(FaceUp), STEPS(FaceLeft), STEPS(FaceRight),                      // 0
    STEPS(FaceDownFast), STEPS(FaceUpFast), STEPS(FaceLeftFast), STEPS(FaceRightFast),      // 4
    STEPS4(WalkSlower),                                                                     // 8
    STEPS4(WalkSlow),                                                                       // 12
    STEPS4(WalkNormal),                                                                     // 16
    STEPS4(Jump2),                                                                          // 20
    STEPS(Delay1), STEPS(Delay2), STEPS(Delay4), STEPS(Delay8), STEPS(Delay16),             // 24
    STEPS4(WalkFast),                                                                       // 29
    STEPS4(WalkInPlaceSlow),                                                                // 33
    STEPS4(WalkInPlaceNormal),                                                              // 37
    STEPS4(WalkInPlaceFast),                                                                // 41
    STEPS4(WalkInPlaceFaster),                                                              // 45
    STEPS4(RideWaterCurrent),                                                               // 49
    STEPS4(WalkFaster),                                                                     // 53
    STEPS4(Slide),                                                                          // 57
    STEPS4(PlayerRun),                                                                      // 61
    STEPS4(PlayerRunSlow),                                                                  // 65
    STEPS(StartAnimInDirection),                                                            // 69
    STEPS4(JumpSpecial),                                                                    // 70
    STEPS(FacePlayer), STEPS(FaceAwayPlayer),                                               // 74
    STEPS(LockFacingDirection), STEPS(UnlockFacingDirection),                               // 76
    STEPS4(Jump),                                                                           // 78
    STEPS4(JumpInPlace),                                                                    // 82
    STEPS(JumpInPlaceDownUp), STEPS(JumpInPlaceUpDown),                                     // 86
    STEPS(JumpInPlaceLeftRight), STEPS(JumpInPlaceRightLeft),                               // 88
    STEPS(FaceOriginalDirection),                                                           // 90
    STEPS(MedicaBowDown),                                                                   // 91
    STEPS(EnableJumpLandingGroundEffect), STEPS(DisableJumpLandingGroundEffect),            // 92
    STEPS(DisableAnimation), STEPS(RestoreAnimation),                                       // 94
    STEPS(SetInvisible), STEPS(SetVisible),                                                 // 96
    STEPS(EmoteExclamationMark), STEPS(EmoteQuestionMark), STEPS(EmoteX),                   // 98
    STEPS(EmoteDoubleExclMark), STEPS(EmoteSmile),                                          // 101
    STEPS(RevealTrainer),                                                                   // 103
    STEPS(RockSmashBreak), STEPS(CutTree),                                                  // 104
    STEPS(SetFixedPriority), STEPS(ClearFixedPriority),                                     // 106
    STEPS(InitAffineAnim), STEPS(ClearAffineAnim),                                          // 108
    STEPS(WalkDownStartAffine), STEPS(WalkDownAffine),                                      // 110
    STEPS4(AcroWheelieFace),                                                                // 112
    STEPS4(AcroPopWheelie),                                                                 // 116
    STEPS(AcroEndWheelieFaceDown), STEPS(AcroEndWheelieFaceUp),                             // 120
    STEPS(AcroEndWheelieFaceLeft), STEPS(AcroEndWheelieFaceRight),                          // 122
    STEPS4(AcroWheelieHopFace),                                                             // 124
    STEPS4(AcroWheelieHop),                                                                 // 128
    STEPS4(AcroWheelieJump),                                                                // 132
    STEPS4(AcroWheelieInPlace),                                                             // 136
    STEPS4(AcroPopWheelieMove),                                                             // 140
    STEPS4(AcroWheelieMove),                                                                // 144
    STEPS4(Spin),                                                                           // 148
    STEPS(RaiseHandAndStop), STEPS(RaiseHandAndJump), STEPS(RaiseHandAndSwim),              // 152
    STEPS4(WalkSlowest),                                                                    // 155
    STEPS(ShakeHeadOrWalkInPlace),                                                          // 159
    STEPS4(Glide),                                                                          // 160
    STEPS(FlyUp), STEPS(FlyDown),                                                           // 164
    STEPS4(JumpSpecialWithEffect),                                                          // 166
};
// clang-format on
static_assert(sizeof(sMovementActionFuncs) / sizeof(sMovementActionFuncs[0]) == MOVEMENT_ACTIONS_COUNT);
