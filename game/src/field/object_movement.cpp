// The object movement framework: held and single movement actions, the
// per-frame driver every object sprite runs, pixel steps at the five speeds
// and the slow patterns, jump arcs, delays, step animations with alternating
// feet, the direction tables and functions, and the collision tests.
#include "field/object_movement.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/movement_actions.h"
#include "field/movement_types.h"
#include "field/object_ground_effects.h"
#include "field/script_movement.h"
#include "overworld/field_input.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "script/quest_log.h"
#include "travel.h"

// --- Game data ---

PC_ASSET_DATA(Coords16, sDirectionToVectors, 9);
// Three arcs of height offsets, chosen by jump type; GetJumpY reads positions 0 to 15 of one.
PC_ASSET_DATA(JumpArc, sJumpYTable, 3);
// Searched by animation address in GetStepAnimTable; a row whose address is 0 ends the search.
PC_ASSET_DATA(StepAnimTable, sStepAnimTables, STEP_ANIM_TABLE_ROWS);
PC_ASSET_ADDRS(sStepAnimTables, offsetof(StepAnimTable, anims), sizeof(StepAnimTable));
PC_ASSET_DATA(u8, sFaceDirectionMovementActions, 5);
// Eight entries for directions 1 to 8, read with the direction less 1.
PC_ASSET_DATA(u8, gOppositeDirections, 8);
// Read with the player's initial and moving directions, both less 1. Its result then selects the
// column of sPlayerDirectionToCopyDirection.
PC_ASSET_DATA(DirectionRow, sPlayerDirectionsForCopy, 4);
PC_ASSET_DATA(DirectionRow, sPlayerDirectionToCopyDirection, 4);
PC_ASSET_DATA(u8, sTrainerFacingDirectionMovementTypes, 5);

#define QL_PLAYBACK_STATE_PLAYING 1
#define QL_PLAYBACK_STATE_RECORDING 2

static bool8 IsCardinal(u32 direction)
{
    // Guards the tables of four that are read with direction - 1; DIR_NONE and the diagonals fail.
    return direction >= DIR_SOUTH && direction <= DIR_EAST;
}

static Coords16 VectorOf(u32 direction)
{
    // A direction beyond the nine entries gives a zero vector, so callers stay where they are and
    // do not read outside the table.
    return direction <= DIR_NORTHEAST ? sDirectionToVectors[direction] : Coords16{0, 0};
}

// --- Running an action ---

// One step of the object's action; TRUE when the action is done. An id past
// the table, or a step index past its list, is done at once.
static bool8 RunMovementActionStep(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Returning TRUE for bad ids and steps keeps a caller from waiting forever on an action that
    // cannot run.
    u8 id = objectEvent->movementActionId;
    if (id >= MOVEMENT_ACTIONS_COUNT)
        return TRUE;
    const MovementActionSteps &action = sMovementActionFuncs[id];
    // data[2] holds the index of the current step. The cast turns a negative value into a large
    // one, so the single comparison below rejects it too.
    u16 step = (u16)sprite->data[2];
    if (step >= action.count)
        return TRUE;
    return action.steps[step](objectEvent, sprite);
}

// --- Held movements ---

bool8 ObjectEventSetHeldMovement(ObjectEvent *objectEvent, u8 movementActionId)
{
    // The result is a refusal: TRUE means that the action was not taken, FALSE that it was set.
    if (movementActionId >= MOVEMENT_ACTIONS_COUNT)
        return TRUE;
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    // During playback a running held movement is dropped and replaced. Otherwise an active held or
    // single movement makes the request fail.
    if (QL_GetPlaybackState() == QL_PLAYBACK_STATE_PLAYING)
    {
        if (objectEvent->heldMovementActive)
        {
            objectEvent->heldMovementActive = FALSE;
            objectEvent->heldMovementFinished = FALSE;
            sprite->data[1] = 0;
            sprite->data[2] = 0;
        }
    }
    else if (objectEvent->singleMovementActive || objectEvent->heldMovementActive)
    {
        return TRUE;
    }
    // Unfreezes the object as part of accepting the action, so a refused request leaves a frozen
    // object frozen.
    UnfreezeObjectEvent(objectEvent);
    objectEvent->movementActionId = movementActionId;
    objectEvent->heldMovementActive = TRUE;
    objectEvent->heldMovementFinished = FALSE;
    // The new action has to begin at its first step; a leftover index would start it in the middle
    // or end it at once.
    sprite->data[2] = 0;
    return FALSE;
}

bool8 ObjectEventForceSetHeldMovement(ObjectEvent *objectEvent, u8 movementActionId)
{
    // Clearing first removes the held movement that would cause a refusal. An active single
    // movement can still cause one, so the result needs checking here too.
    ObjectEventClearHeldMovementIfActive(objectEvent);
    return ObjectEventSetHeldMovement(objectEvent, movementActionId);
}

void ObjectEventClearHeldMovementIfActive(ObjectEvent *objectEvent)
{
    if (objectEvent->heldMovementActive)
        ObjectEventClearHeldMovement(objectEvent);
}

void ObjectEventClearHeldMovement(ObjectEvent *objectEvent)
{
    objectEvent->movementActionId = MOVEMENT_ACTION_NONE;
    objectEvent->heldMovementActive = FALSE;
    objectEvent->heldMovementFinished = FALSE;
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    // Resets the sprite's counters along with the object's fields; data[2] is the action's step
    // index.
    sprite->data[1] = 0;
    sprite->data[2] = 0;
}

u8 ObjectEventCheckHeldMovementStatus(ObjectEvent *objectEvent)
{
    // Three outcomes: HELD_MOVEMENT_NONE without a held movement, 0 while it runs and nonzero once
    // it has finished.
    return objectEvent->heldMovementActive ? objectEvent->heldMovementFinished : HELD_MOVEMENT_NONE;
}

u8 ObjectEventClearHeldMovementIfFinished(ObjectEvent *objectEvent)
{
    u8 status = ObjectEventCheckHeldMovementStatus(objectEvent);
    // The status is read before the clearing, so the caller sees the finish once; a further call
    // gives HELD_MOVEMENT_NONE. The second test is needed because that value is not 0 either.
    if (status != 0 && status != HELD_MOVEMENT_NONE)
        ObjectEventClearHeldMovement(objectEvent);
    return status;
}

u8 ObjectEventGetHeldMovementActionId(ObjectEvent *objectEvent)
{
    return objectEvent->heldMovementActive ? objectEvent->movementActionId : MOVEMENT_ACTION_NONE;
}

bool8 ObjectEventIsHeldMovementActive(ObjectEvent *objectEvent)
{
    return objectEvent->heldMovementActive && objectEvent->movementActionId != MOVEMENT_ACTION_NONE;
}

bool8 ObjectEventIsMovementOverridden(ObjectEvent *objectEvent)
{
    return objectEvent->singleMovementActive || objectEvent->heldMovementActive;
}

bool8 ObjectEventFaceOppositeDirection(ObjectEvent *objectEvent, u8 direction)
{
    // As with the function it calls, TRUE means that the turn was refused.
    return ObjectEventSetHeldMovement(objectEvent, GetFaceDirectionMovementAction(GetOppositeDirection(direction)));
}

// --- Single movements ---

void ClearObjectEventMovement(ObjectEvent *objectEvent, Sprite *sprite)
{
    objectEvent->singleMovementActive = FALSE;
    objectEvent->heldMovementActive = FALSE;
    objectEvent->heldMovementFinished = FALSE;
    objectEvent->movementActionId = MOVEMENT_ACTION_NONE;
    // data[2] is left as it is, since both functions that set an action reset it themselves.
    sprite->data[1] = 0;
}

void ObjectEventSetSingleMovement(ObjectEvent *objectEvent, Sprite *sprite, u8 movementActionId)
{
    // No range test here: an id past the table is ended at once by RunMovementActionStep. Marking
    // the object as having a single movement active is left to the caller.
    objectEvent->movementActionId = movementActionId;
    sprite->data[2] = 0;
    // While recording, the step is logged under the object's ids so that it can be repeated in
    // playback.
    if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_RECORDING)
        QuestLogRecordNPCStep(objectEvent->localId, objectEvent->mapNum, objectEvent->mapGroup, movementActionId);
}

bool8 ObjectEventExecSingleMovementAction(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!RunMovementActionStep(objectEvent, sprite))
        return FALSE;
    // The id returns to none as soon as the action ends, unlike a held action, whose id stays
    // until it is cleared.
    objectEvent->movementActionId = MOVEMENT_ACTION_NONE;
    sprite->data[2] = 0;
    return TRUE;
}

// --- Per-frame driver ---

bool8 ObjectEventExecHeldMovementAction(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!RunMovementActionStep(objectEvent, sprite))
        return FALSE;
    // The movement stays active after finishing, so the driver keeps running its current step each
    // frame until someone clears it. That is why the finish has its own flag, for callers to poll.
    objectEvent->heldMovementFinished = TRUE;
    return TRUE;
}

bool8 QuestLogObjectEventExecHeldMovementAction(ObjectEvent *objectEvent, Sprite *sprite)
{
    if (!RunMovementActionStep(objectEvent, sprite))
        return FALSE;
    objectEvent->heldMovementFinished = TRUE;
    // Boulders need the hole check at the end of the move, when they have reached the new tile.
    if (objectEvent->graphicsId == OBJ_EVENT_GFX_PUSHABLE_BOULDER)
        HandleBoulderFallThroughHole(objectEvent);
    return TRUE;
}

void TryEnableObjectEventAnim(ObjectEvent *objectEvent, Sprite *sprite)
{
    // A one-time request: it lifts the pause and the lasting disableAnim, then clears itself.
    if (objectEvent->enableAnim)
    {
        sprite->animPaused = FALSE;
        objectEvent->disableAnim = FALSE;
        objectEvent->enableAnim = FALSE;
    }
}

void UpdateObjectEventSpriteAnimPause(ObjectEvent *objectEvent, Sprite *sprite)
{
    // Sets the pause but does not lift it, so clearing disableAnim alone does not restart the
    // animation.
    if (objectEvent->disableAnim)
        sprite->animPaused = TRUE;
}

// Steps 4-7 of a frame: ground effects, the animation pause, visibility and
// subpriority.
static void FinishObjectEventFrame(ObjectEvent *objectEvent, Sprite *sprite)
{
    // The triggers are tested after the action has run, so effects raised by this frame's movement
    // start in the same frame.
    if (objectEvent->triggerGroundEffectsOnMove)
        DoGroundEffects_OnBeginStep(objectEvent, sprite);
    if (objectEvent->triggerGroundEffectsOnStop)
        DoGroundEffects_OnFinishStep(objectEvent, sprite);
    UpdateObjectEventSpriteAnimPause(objectEvent, sprite);
    // Visibility and subpriority come last because they depend on the sprite position the movement
    // has just produced.
    UpdateObjectEventVisibility(objectEvent, sprite);
    if (!objectEvent->fixedPriority)
        ObjectEventUpdateSubpriority(objectEvent, sprite);
}

void UpdateObjectEventCurrentMovement(ObjectEvent *objectEvent, Sprite *sprite, MovementTypeStepFunc callback)
{
    // Runs before the action so that a pending trigger is handled as a spawn and not as the start
    // of a step.
    DoGroundEffects_OnSpawn(objectEvent, sprite);
    TryEnableObjectEventAnim(objectEvent, sprite);
    // A held action takes the place of the movement type's callback and runs even on a frozen
    // object. Otherwise the callback repeats within the frame as long as it returns TRUE, so it
    // has to return FALSE at some point or the loop does not end.
    if (objectEvent->heldMovementActive && objectEvent->movementActionId != MOVEMENT_ACTION_NONE)
        ObjectEventExecHeldMovementAction(objectEvent, sprite);
    else if (!objectEvent->frozen)
        while (callback(objectEvent, sprite))
            ;
    FinishObjectEventFrame(objectEvent, sprite);
}

void QL_UpdateObjectEventCurrentMovement(ObjectEvent *objectEvent, Sprite *sprite)
{
    DoGroundEffects_OnSpawn(objectEvent, sprite);
    TryEnableObjectEventAnim(objectEvent, sprite);
    // In playback no movement type callback runs; the object moves through held actions alone,
    // which wait while the sprite's animation is just beginning.
    if (objectEvent->heldMovementActive && objectEvent->movementActionId != MOVEMENT_ACTION_NONE &&
        !sprite->animBeginning)
        QuestLogObjectEventExecHeldMovementAction(objectEvent, sprite);
    u8 behavior = objectEvent->currentMetatileBehavior;
    // Set afresh each frame from the tile, so the object slides without walking motion on ice and
    // slippery floors. This replaces whatever value TryEnableObjectEventAnim left.
    objectEvent->disableAnim =
        MetatileBehavior_IsIce_2(behavior) || MetatileBehavior_IsTrickHouseSlipperyFloor(behavior) ? TRUE : FALSE;
    FinishObjectEventFrame(objectEvent, sprite);
}

// --- Pixel steps ---

static void StepBy(Sprite *sprite, u8 direction, s16 pixels)
{
    // Diagonal vectors move both axes by the full amount, so a diagonal step covers as many pixels
    // on each axis as a straight one.
    Coords16 v = VectorOf(direction);
    sprite->x = (s16)(sprite->x + v.x * pixels);
    sprite->y = (s16)(sprite->y + v.y * pixels);
}

void Step1(Sprite *sprite, u8 direction)
{
    StepBy(sprite, direction, 1);
}

void Step2(Sprite *sprite, u8 direction)
{
    StepBy(sprite, direction, 2);
}

void Step3(Sprite *sprite, u8 direction)
{
    StepBy(sprite, direction, 3);
}

void Step4(Sprite *sprite, u8 direction)
{
    StepBy(sprite, direction, 4);
}

void Step8(Sprite *sprite, u8 direction)
{
    StepBy(sprite, direction, 8);
}

typedef void (*StepFunc)(Sprite *sprite, u8 direction);

// One function per frame. Each of the five lists must add up to 16 pixels, one tile, or the sprite
// would end beside its grid position.
static const StepFunc sSpeedNormalStepFuncs[] = {Step1, Step1, Step1, Step1, Step1, Step1, Step1, Step1,
                                                 Step1, Step1, Step1, Step1, Step1, Step1, Step1, Step1};
static const StepFunc sSpeedFast1StepFuncs[] = {Step2, Step2, Step2, Step2, Step2, Step2, Step2, Step2};
// 2 + 3 + 3 + 2 + 3 + 3 = 16 pixels in 6 frames; 16 does not divide by 6, hence the mixed steps.
static const StepFunc sSpeedFast2StepFuncs[] = {Step2, Step3, Step3, Step2, Step3, Step3};
static const StepFunc sSpeedFasterStepFuncs[] = {Step4, Step4, Step4, Step4};
static const StepFunc sSpeedFastestStepFuncs[] = {Step8, Step8};
static const StepFunc *const sNpcStepFuncTables[MOVE_SPEED_COUNT] = {
    sSpeedNormalStepFuncs, sSpeedFast1StepFuncs, sSpeedFast2StepFuncs, sSpeedFasterStepFuncs, sSpeedFastestStepFuncs};
// Length of each list above, by speed. NpcTakeStep trusts these numbers as its index limits, so
// change a list and its entry together.
const u8 sStepTimes[MOVE_SPEED_COUNT] = {16, 8, 6, 4, 2};

void SetSpriteDataForNormalStep(Sprite *sprite, u8 direction, u8 speed)
{
    // NpcTakeStep reads these three: direction, speed and the count of frames already taken.
    sprite->data[3] = direction;
    sprite->data[4] = speed;
    sprite->data[5] = 0;
}

// Call once per frame after SetSpriteDataForNormalStep. It returns TRUE in the same call that
// makes the last move, so no idle frame follows.
bool8 NpcTakeStep(Sprite *sprite)
{
    u16 speed = (u16)sprite->data[4];
    if (speed >= MOVE_SPEED_COUNT)
        return TRUE;
    // A negative count takes no step and is reported as done below, so the list is not read out of
    // range.
    if (sprite->data[5] >= 0 && sprite->data[5] < sStepTimes[speed])
    {
        sNpcStepFuncTables[speed][sprite->data[5]](sprite, (u8)sprite->data[3]);
        sprite->data[5]++;
    }
    return sprite->data[5] >= sStepTimes[speed] || sprite->data[5] < 0;
}

static void SetSlowPatternData(Sprite *sprite, u8 direction)
{
    // For the four slow patterns data[4] counts frames and data[5] counts pixels, unlike the
    // normal step, where they are the speed and the frame count.
    sprite->data[3] = direction;
    sprite->data[4] = 0;
    sprite->data[5] = 0;
}

void SetWalkSlowerSpriteData(Sprite *sprite, u8 direction)
{
    SetSlowPatternData(sprite, direction);
}

void SetWalkSlowSpriteData(Sprite *sprite, u8 direction)
{
    SetSlowPatternData(sprite, direction);
}

void SetWalkSlowestSpriteData(Sprite *sprite, u8 direction)
{
    SetSlowPatternData(sprite, direction);
}

void SetRunSlowSpriteData(Sprite *sprite, u8 direction)
{
    SetSlowPatternData(sprite, direction);
}

#define TILE_PIXELS 16

// Moves on even frames: 16 pixels in 32 frames.
bool8 UpdateWalkSlowerAnim(Sprite *sprite)
{
    if (sprite->data[5] < TILE_PIXELS && sprite->data[4] % 2 == 0)
    {
        Step1(sprite, (u8)sprite->data[3]);
        sprite->data[5]++;
    }
    // The 16th pixel comes with data[4] at 30, which then becomes 31 and fails the even test. The
    // next call only counts to 32 and returns TRUE, which completes the 32 frames.
    sprite->data[4]++;
    return sprite->data[5] >= TILE_PIXELS && sprite->data[4] % 2 == 0;
}

// Moves on two frames of three: 16 pixels in 24 frames.
bool8 UpdateWalkSlowAnim(Sprite *sprite)
{
    if (sprite->data[5] < TILE_PIXELS && sprite->data[4] % 3 != 2)
    {
        Step1(sprite, (u8)sprite->data[3]);
        sprite->data[5]++;
    }
    // The 16th pixel comes with data[4] at 22; the counter has to reach 24, a multiple of 3,
    // before the step is done.
    sprite->data[4]++;
    return sprite->data[5] >= TILE_PIXELS && sprite->data[4] % 3 == 0;
}

// One pixel every tenth frame: 16 pixels in 160 frames.
bool8 UpdateWalkSlowestAnim(Sprite *sprite)
{
    // Counts before testing, so the first pixel comes on the tenth call and the counter starts
    // over from 0.
    if (++sprite->data[4] > 9)
    {
        sprite->data[4] = 0;
        if (sprite->data[5] < TILE_PIXELS)
        {
            Step1(sprite, (u8)sprite->data[3]);
            sprite->data[5]++;
        }
    }
    return sprite->data[5] >= TILE_PIXELS;
}

// One and two pixels in turn: 16 pixels in 11 frames.
bool8 UpdateRunSlowAnim(Sprite *sprite)
{
    if (sprite->data[5] < TILE_PIXELS)
    {
        if (sprite->data[4] % 2 == 0)
        {
            // Starting with the single pixel makes the sum fit: ten frames give 15 pixels and the
            // eleventh adds 1. Starting with two would give 15 and then 17.
            Step1(sprite, (u8)sprite->data[3]);
            sprite->data[5] += 1;
        }
        else
        {
            Step2(sprite, (u8)sprite->data[3]);
            sprite->data[5] += 2;
        }
    }
    sprite->data[4]++;
    return sprite->data[5] >= TILE_PIXELS;
}

// --- Jumps and delays ---

void SetJumpSpriteData(Sprite *sprite, u8 direction, u8 distance, u8 type)
{
    // Direction, distance, arc type and frame counter, as DoJumpFrame reads them. The counter must
    // start at 0 for the arc to begin at its first entry.
    sprite->data[3] = direction;
    sprite->data[4] = distance;
    sprite->data[5] = type;
    sprite->data[6] = 0;
}

s16 GetJumpY(s16 i, u8 type)
{
    // Positions outside the arc and unknown types give height 0, so the sprite stays on the ground
    // line.
    if (type >= 3 || i < 0 || i >= 16)
        return 0;
    return sJumpYTable[type][i];
}

// Frames and shifts belong together by distance: the frame count shifted right has to stay within
// the 16 arc entries, as in 32 >> 1 = 16.
static const s16 sJumpFrames[3] = {16, 16, 32};
static const u8 sJumpShifts[3] = {0, 0, 1};
// Twice the frames, each with one more shift. The sprite moves on even frames only, so 32 frames
// still cover 16 pixels and 64 cover 32.
static const s16 sJumpSpecialFrames[3] = {32, 32, 64};
static const u8 sJumpSpecialShifts[3] = {1, 1, 2};

static u8 DoJumpFrame(Sprite *sprite, const s16 *frames, const u8 *shifts, bool8 evenFramesOnly)
{
    u16 distance = (u16)sprite->data[4];
    // Limits the index to the last entry of the three; a negative distance becomes large through
    // the cast and is limited as well.
    if (distance > JUMP_DISTANCE_FAR)
        distance = JUMP_DISTANCE_FAR;
    s16 t = sprite->data[6];
    if (sprite->data[4] != JUMP_DISTANCE_IN_PLACE && (!evenFramesOnly || t % 2 == 0))
        Step1(sprite, (u8)sprite->data[3]);
    // The shift stretches the same arc over longer jumps: at t = 20 of 32 the arc is read at
    // position 10.
    sprite->y2 = GetJumpY((s16)(t >> shifts[distance]), (u8)sprite->data[5]);
    t++;
    sprite->data[6] = t;
    // The test for a negative counter ends a jump whose data was damaged, which would otherwise
    // run on for thousands of frames.
    if (t >= frames[distance] || t < 0)
    {
        // Puts the sprite back on the ground, since the last arc entry need not be 0.
        sprite->y2 = 0;
        return JUMP_FINISHED;
    }
    // Halfway is reported for one frame, as with t = 8 of 16, so callers can act on it once in the
    // middle of the jump.
    return t == frames[distance] / 2 ? JUMP_HALFWAY : JUMP_RUNNING;
}

u8 DoJumpSpriteMovement(Sprite *sprite)
{
    return DoJumpFrame(sprite, sJumpFrames, sJumpShifts, FALSE);
}

u8 DoJumpSpecialSpriteMovement(Sprite *sprite)
{
    return DoJumpFrame(sprite, sJumpSpecialFrames, sJumpSpecialShifts, TRUE);
}

void SetMovementDelay(Sprite *sprite, s16 frames)
{
    sprite->data[3] = frames;
}

// A countdown that starts at or below 0 ends at once instead of counting
// through the whole 16-bit range.
bool8 WaitForMovementDelay(Sprite *sprite)
{
    // Counts before testing: a delay of 4 returns TRUE on the fourth call, and a delay of 1 on the
    // first.
    sprite->data[3]--;
    return sprite->data[3] <= 0;
}

// Also lifts a pause, so the animation is sure to run from the chosen command.
void SetAndStartSpriteAnim(Sprite *sprite, u8 animNum, u8 animCmdIndex)
{
    sprite->animPaused = FALSE;
    sprite->animNum = animNum;
    SeekSpriteAnim(sprite, animCmdIndex);
}

bool8 SpriteAnimEnded(Sprite *sprite)
{
    return sprite->animEnded;
}

// --- Animations of steps ---

// The rows' resting and starting positions: the first seven rows' are
// fixed, the eighth row's come with the data.
#define STEP_ANIM_FIXED_ROWS 7
// Entries 0 and 1 are the two positions SetStepAnim chooses between; 2 and 3 are those
// SetStepAnimHandleAlternation moves on to.
static const u8 sStandardAnimPos[4] = {1, 3, 0, 2};

const StepAnimTable *GetStepAnimTable(PcAddr anims)
{
    // Holds a copy so that positions can be filled in without touching the table. The next
    // successful lookup overwrites it, so callers should use the returned pointer at once.
    static StepAnimTable sFound;
    if (anims == 0)
        return nullptr;
    // Rows are compared with the base address and not with the one passed in, so the caller need
    // not convert it.
    PcAddr base = PcTravelBaseAnims(anims);
    for (u32 i = 0; i < STEP_ANIM_TABLE_ROWS; i++)
    {
        const StepAnimTable &row = sStepAnimTables[i];
        if (row.anims == 0)
            break;
        if (row.anims != base)
            continue;
        sFound = row;
        if (i < STEP_ANIM_FIXED_ROWS)
            for (u32 k = 0; k < 4; k++)
                sFound.animPos[k] = sStandardAnimPos[k];
        return &sFound;
    }
    // No row is a normal result; callers must test for nullptr, as the two below do.
    return nullptr;
}

void SetStepAnim(ObjectEvent *objectEvent, Sprite *sprite, u8 animNum)
{
    if (objectEvent->inanimate)
        return;
    sprite->animNum = animNum;
    // With positions 1 and 3, a command index of 0 or 1 leads to 1, and 2 or 3 leads to 3. Without
    // a row the number changes but no seek takes place.
    if (const StepAnimTable *row = GetStepAnimTable(GetObjectSpriteAnimsAddr(sprite)))
        SeekSpriteAnim(sprite, row->animPos[0] < sprite->animCmdIndex ? row->animPos[1] : row->animPos[0]);
}

void SetStepAnimHandleAlternation(ObjectEvent *objectEvent, Sprite *sprite, u8 animNum)
{
    if (objectEvent->inanimate)
        return;
    sprite->animNum = animNum;
    u8 index = sprite->animCmdIndex;
    if (const StepAnimTable *row = GetStepAnimTable(GetObjectSpriteAnimsAddr(sprite)))
    {
        // With the standard positions, 1 goes on to 2 and 3 goes on to 0, which makes the feet
        // alternate from step to step. Other indexes are kept.
        if (index == row->animPos[0])
            index = row->animPos[3];
        else if (index == row->animPos[1])
            index = row->animPos[2];
    }
    // Seeks even when no row was found, so the new animation carries on at the old command index.
    SeekSpriteAnim(sprite, index);
}

// A family's animation number: base + 0 south (and none), 1 north, 2 west,
// 3 east; the southern diagonals as south, the northern as north.
static u8 DirectionAnimNum(u8 base, u8 direction)
{
    static const u8 sOffsets[9] = {0, 0, 1, 2, 3, 0, 0, 1, 1};
    // Directions past 8 read entry 0. For example, base 4 with west (3) gives 4 + 2 = 6.
    return (u8)(base + sOffsets[direction <= DIR_NORTHEAST ? direction : 0]);
}

u8 GetFaceDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(0, direction);
}

u8 GetFishingDirectionAnimNum(u8 direction)
{
    // Same numbers as the facing animations: which one plays depends on the animation table the
    // sprite is using, so these functions fit only sprites with the matching graphics.
    return DirectionAnimNum(0, direction);
}

u8 GetMoveDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(4, direction);
}

u8 GetFishingNoCatchDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(4, direction);
}

u8 GetMoveDirectionFastAnimNum(u8 direction)
{
    return DirectionAnimNum(8, direction);
}

u8 GetFishingBiteDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(8, direction);
}

u8 GetMoveDirectionFasterAnimNum(u8 direction)
{
    return DirectionAnimNum(12, direction);
}

u8 GetMoveDirectionFastestAnimNum(u8 direction)
{
    return DirectionAnimNum(16, direction);
}

u8 GetJumpSpecialDirectionAnimNum(u8 direction)
{
    // Base 20 serves special jumps, wheelies and running alike, again told apart by the sprite's
    // table.
    return DirectionAnimNum(20, direction);
}

u8 GetAcroWheelieDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(20, direction);
}

u8 GetRunningDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(20, direction);
}

u8 GetAcroBunnyHopFrontWheelDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(24, direction);
}

u8 GetAcroEndWheelieDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(28, direction);
}

u8 GetAcroUnusedActionDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(32, direction);
}

u8 GetAcroWheeliePedalDirectionAnimNum(u8 direction)
{
    return DirectionAnimNum(36, direction);
}

u8 GetSpinDirectionAnimNum(u8 direction)
{
    // Has its own table because directions 5 to 8 repeat the four numbers in order, unlike the
    // shared offsets, which fold them into south and north.
    static const u8 sSpinDirectionAnimNums[9] = {24, 24, 25, 26, 27, 24, 25, 26, 27};
    return sSpinDirectionAnimNums[direction <= DIR_NORTHEAST ? direction : 0];
}

// Indexed by movement speed, in step with sStepTimes; the second and third speeds share the fast
// animation.
u8 (*const sDirectionAnimFuncsBySpeed[MOVE_SPEED_COUNT])(u8 direction) = {
    GetMoveDirectionAnimNum, GetMoveDirectionFastAnimNum, GetMoveDirectionFastAnimNum,
    GetMoveDirectionFasterAnimNum, GetMoveDirectionFastestAnimNum};

// --- Direction-to-action tables ---

// A table of 5 action ids by direction 0-4 (entry 0 repeats south); a
// direction past it reads entry 0.
static u8 DirectionAction(const u8 (&table)[5], u32 direction)
{
    // The array reference fixes the size at 5, so a table of another length does not compile.
    return table[direction <= DIR_EAST ? direction : 0];
}

// Builds a table and its lookup function under one name. Used directly where the ids are not
// consecutive, as for the turning jump, whose ids run 87, 86, 89, 88.
#define ACTION_TABLE(name, south, north, west, east)                    \
    static const u8 name##Table[5] = {south, south, north, west, east}; \
    u8 name(u32 direction)                                              \
    {                                                                   \
        return DirectionAction(name##Table, direction);                 \
    }
// For actions with four consecutive ids in the order south, north, west, east: a first id of 16
// gives 16, 17, 18 and 19.
#define ACTION_RUN(name, first) ACTION_TABLE(name, first, first + 1, first + 2, first + 3)

u8 GetFaceDirectionMovementAction(u32 direction)
{
    // Takes its ids from the game data, unlike the functions generated below, but has the same
    // fallback to entry 0.
    return sFaceDirectionMovementActions[direction <= DIR_EAST ? direction : 0];
}
// The first ids below are positions in sMovementActionFuncs, so renumbering that table means
// changing them here.
ACTION_RUN(GetFaceDirectionFastMovementAction, 4)
ACTION_RUN(GetWalkSlowestMovementAction, 155)
ACTION_RUN(GetWalkSlowerMovementAction, 8)
ACTION_RUN(GetWalkSlowMovementAction, 12)
ACTION_RUN(GetWalkNormalMovementAction, 16)
ACTION_RUN(GetWalkFastMovementAction, 29)
ACTION_RUN(GetGlideMovementAction, 160)
ACTION_RUN(GetRideWaterCurrentMovementAction, 49)
ACTION_RUN(GetWalkFasterMovementAction, 53)
ACTION_RUN(GetSlideMovementAction, 57)
ACTION_RUN(GetPlayerRunMovementAction, 61)
ACTION_RUN(GetPlayerRunSlowMovementAction, 65)
ACTION_RUN(GetSpinMovementAction, 148)
ACTION_RUN(GetJump2MovementAction, 20)
ACTION_RUN(GetJumpInPlaceMovementAction, 82)
ACTION_TABLE(GetJumpInPlaceTurnAroundMovementAction, 87, 86, 89, 88)
ACTION_RUN(GetJumpMovementAction, 78)
ACTION_RUN(GetJumpSpecialMovementAction, 70)
ACTION_RUN(GetJumpSpecialWithEffectMovementAction, 166)
ACTION_RUN(GetWalkInPlaceSlowMovementAction, 33)
ACTION_RUN(GetWalkInPlaceNormalMovementAction, 37)
ACTION_RUN(GetWalkInPlaceFastMovementAction, 41)
ACTION_RUN(GetWalkInPlaceFasterMovementAction, 45)
ACTION_RUN(GetAcroWheelieFaceDirectionMovementAction, 112)
ACTION_RUN(GetAcroPopWheelieFaceDirectionMovementAction, 116)
ACTION_RUN(GetAcroEndWheelieFaceDirectionMovementAction, 120)
ACTION_RUN(GetAcroWheelieHopFaceDirectionMovementAction, 124)
ACTION_RUN(GetAcroWheelieHopMovementAction, 128)
ACTION_RUN(GetAcroWheelieJumpMovementAction, 132)
ACTION_RUN(GetAcroWheelieInPlaceMovementAction, 136)
ACTION_RUN(GetAcroPopWheelieMoveMovementAction, 140)
ACTION_RUN(GetAcroWheelieMoveMovementAction, 144)
#undef ACTION_RUN
#undef ACTION_TABLE

// --- Directions ---

void MoveCoords(u8 direction, s16 *x, s16 *y)
{
    Coords16 v = VectorOf(direction);
    *x = (s16)(*x + v.x);
    *y = (s16)(*y + v.y);
}

void MoveCoordsInMapCoordIncrement(u8 direction, s16 *x, s16 *y)
{
    // Same as MoveCoords, but for coordinates that count 16 units to a tile.
    Coords16 v = VectorOf(direction);
    *x = (s16)(*x + 16 * v.x);
    *y = (s16)(*y + 16 * v.y);
}

void MoveCoordsInDirection(u32 direction, s16 *x, s16 *y, s16 deltaX, s16 deltaY)
{
    Coords16 v = VectorOf(direction);
    // Just the sign of the vector matters, so each axis can have its own distance. Diagonals
    // change both, and a zero component leaves its axis alone.
    if (v.x > 0)
        *x = (s16)(*x + deltaX);
    else if (v.x < 0)
        *x = (s16)(*x - deltaX);
    if (v.y > 0)
        *y = (s16)(*y + deltaY);
    else if (v.y < 0)
        *y = (s16)(*y - deltaY);
}

void ObjectEventMoveDestCoords(ObjectEvent *objectEvent, u32 direction, s16 *x, s16 *y)
{
    *x = objectEvent->currentCoords.x;
    *y = objectEvent->currentCoords.y;
    // Larger values become 0 and are not cut down to a byte, which would turn 0x101 into direction
    // 1.
    MoveCoords((u8)(direction <= 0xFF ? direction : 0), x, y);
}

u8 GetDirectionToFace(s16 x1, s16 y1, s16 x2, s16 y2)
{
    // The horizontal difference comes first: a target 1 tile right and 5 up gives east. Two equal
    // points give south.
    if (x2 < x1)
        return DIR_WEST;
    if (x2 > x1)
        return DIR_EAST;
    if (y2 < y1)
        return DIR_NORTH;
    return DIR_SOUTH;
}

u8 GetOppositeDirection(u8 direction)
{
    // Values without an entry come back unchanged, so DIR_NONE stays DIR_NONE.
    if (direction < DIR_SOUTH || direction > DIR_NORTHEAST)
        return direction;
    return gOppositeDirections[direction - 1];
}

u8 GetPlayerDirectionForCopy(u8 initDir, u8 moveDir)
{
    if (!IsCardinal(initDir) || !IsCardinal(moveDir))
        return DIR_NONE;
    return sPlayerDirectionsForCopy[initDir - 1][moveDir - 1];
}

u8 GetCopyDirection(u8 copyInitDir, u8 playerInitDir, u8 playerMoveDir)
{
    if (!IsCardinal(playerInitDir) || !IsCardinal(playerMoveDir) || !IsCardinal(copyInitDir))
        return DIR_NONE;
    // Two lookups: the first expresses the player's move relative to the player's initial
    // direction, and the second applies that result to the copying object's own initial direction.
    u8 direction = GetPlayerDirectionForCopy(playerInitDir, playerMoveDir);
    // The first table's result is checked as well, since it becomes an index less 1 in the second.
    if (!IsCardinal(direction))
        return DIR_NONE;
    return sPlayerDirectionToCopyDirection[copyInitDir - 1][direction - 1];
}

typedef bool8 (*BehaviorTest)(u8 behavior);

// In direction order from south, read with the direction less 1.
static const BehaviorTest sLedgeJumpTests[4] = {
    MetatileBehavior_IsJumpSouth,
    MetatileBehavior_IsJumpNorth,
    MetatileBehavior_IsJumpWest,
    MetatileBehavior_IsJumpEast,
};

u8 GetLedgeJumpDirection(s16 x, s16 y, u8 direction)
{
    if (direction == DIR_NONE || direction > DIR_NORTHEAST)
        return DIR_NONE;
    if (direction > DIR_EAST)
        direction = (u8)(direction - 4);
    // Tests the tile at x, y, so the caller passes the ledge tile itself and not the object's
    // position.
    if (sLedgeJumpTests[direction - 1]((u8)MapGridGetMetatileBehaviorAt(x, y)))
        return direction;
    return DIR_NONE;
}

// --- Trainers ---

void SetTrainerMovementType(ObjectEvent *objectEvent, u8 movementType)
{
    // Progress of the old movement type is reset, so the new one does not start from a leftover
    // position.
    objectEvent->directionSequenceIndex = 0;
    objectEvent->playerCopyableMovement = 0;
    objectEvent->movementType = movementType;
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    // The sprite's callback is what carries the behavior, so it has to change together with
    // movementType.
    sprite->callback = GetMovementTypeCallback(movementType);
    sprite->data[1] = 0;
}

u8 GetTrainerFacingDirectionMovementType(u8 direction)
{
    return sTrainerFacingDirectionMovementTypes[direction <= DIR_EAST ? direction : 0];
}

// --- Collision ---

static const BehaviorTest gOppositeDirectionBlockedMetatileFuncs[4] = {
    MetatileBehavior_IsSouthBlocked,
    MetatileBehavior_IsNorthBlocked,
    MetatileBehavior_IsWestBlocked,
    MetatileBehavior_IsEastBlocked,
};

// Tests for the tile being entered: moving south, it must not be blocked on its north side. The
// table above tests the tile being left, whose south side counts. Each name reads the other way
// round.
static const BehaviorTest gDirectionBlockedMetatileFuncs[4] = {
    MetatileBehavior_IsNorthBlocked,
    MetatileBehavior_IsSouthBlocked,
    MetatileBehavior_IsEastBlocked,
    MetatileBehavior_IsWestBlocked,
};

bool8 IsCoordOutsideObjectEventMovementRange(ObjectEvent *objectEvent, s16 x, s16 y)
{
    // A range of 0 means no limit on that axis. With a start of 10 and a range of 2, x may be 8 to
    // 12, both included.
    if (objectEvent->rangeX != 0 && (x < objectEvent->initialCoords.x - objectEvent->rangeX ||
                                     x > objectEvent->initialCoords.x + objectEvent->rangeX))
        return TRUE;
    if (objectEvent->rangeY != 0 && (y < objectEvent->initialCoords.y - objectEvent->rangeY ||
                                     y > objectEvent->initialCoords.y + objectEvent->rangeY))
        return TRUE;
    return FALSE;
}

bool8 IsMetatileDirectionallyImpassable(ObjectEvent *objectEvent, s16 x, s16 y, u8 direction)
{
    if (!IsCardinal(direction))
        return FALSE;
    // The tile being left comes from the cached behavior, which must be current; the one being
    // entered is read from the map.
    return gOppositeDirectionBlockedMetatileFuncs[direction - 1](objectEvent->currentMetatileBehavior) ||
           gDirectionBlockedMetatileFuncs[direction - 1]((u8)MapGridGetMetatileBehaviorAt(x, y));
}

bool8 DoesObjectCollideWithObjectAt(ObjectEvent *objectEvent, s16 x, s16 y)
{
    for (const ObjectEvent &other : gObjectEvents)
    {
        if (!other.active || &other == objectEvent)
            continue;
        // An object in mid-step holds both its tiles, so another cannot move into the one it is
        // still leaving.
        bool8 here = (other.currentCoords.x == x && other.currentCoords.y == y) ||
                     (other.previousCoords.x == x && other.previousCoords.y == y);
        // Objects on different levels, such as on and under a bridge, can share a tile; elevation
        // 0 on either side counts as the same level.
        bool8 compatible = objectEvent->currentElevation == 0 || other.currentElevation == 0 ||
                           objectEvent->currentElevation == other.currentElevation;
        if (here && compatible)
            return TRUE;
    }
    return FALSE;
}

static bool8 IsImpassableAt(ObjectEvent *objectEvent, s16 x, s16 y, u32 direction)
{
    // The camera test comes last and concerns just the object the camera follows, which must not
    // pull the view where it cannot go.
    return MapGridGetCollisionAt(x, y) != 0 || GetMapBorderIdAt(x, y) == CONNECTION_INVALID ||
           IsMetatileDirectionallyImpassable(objectEvent, x, y, (u8)(direction <= 0xFF ? direction : 0)) ||
           (objectEvent->trackedByCamera && !CanCameraMoveInDirection((s32)direction));
}

u8 GetCollisionAtCoords(ObjectEvent *objectEvent, s16 x, s16 y, u32 direction)
{
    // The order decides what is reported when several tests fail: a tile that is both impassable
    // and occupied gives COLLISION_IMPASSABLE, so an object collision means that the terrain
    // itself was free.
    if (IsCoordOutsideObjectEventMovementRange(objectEvent, x, y))
        return COLLISION_OUTSIDE_RANGE;
    if (IsImpassableAt(objectEvent, x, y, direction))
        return COLLISION_IMPASSABLE;
    if (IsElevationMismatchAt(objectEvent->currentElevation, x, y))
        return COLLISION_ELEVATION_MISMATCH;
    if (DoesObjectCollideWithObjectAt(objectEvent, x, y))
        return COLLISION_OBJECT_EVENT;
    return COLLISION_NONE;
}

u8 GetCollisionFlagsAtCoords(ObjectEvent *objectEvent, s16 x, s16 y, u8 direction)
{
    // Runs the same four tests without stopping at the first: an impassable and occupied tile
    // gives 2 + 8 = 10.
    u8 flags = 0;
    if (IsCoordOutsideObjectEventMovementRange(objectEvent, x, y))
        flags |= 1;
    if (IsImpassableAt(objectEvent, x, y, direction))
        flags |= 2;
    if (IsElevationMismatchAt(objectEvent->currentElevation, x, y))
        flags |= 4;
    if (DoesObjectCollideWithObjectAt(objectEvent, x, y))
        flags |= 8;
    return flags;
}

u8 GetCollisionInDirection(ObjectEvent *objectEvent, u8 direction)
{
    s16 x = objectEvent->currentCoords.x;
    s16 y = objectEvent->currentCoords.y;
    // Works on copies, so the object's own coordinates stay unchanged by the test.
    MoveCoords(direction, &x, &y);
    return GetCollisionAtCoords(objectEvent, x, y, direction);
}
