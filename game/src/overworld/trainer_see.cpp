// Trainer sight and approach, and the emote icons over objects.
#include "overworld/trainer_see.h"

#include "battle/battle_setup.h"
#include "critter/battle_critter.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/movement_types.h"
#include "field/object_ground_effects.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "script/quest_log.h"
#include "script/script.h"

// Finds a trainer who can see the player, sets up the battle and walks the trainer over. A
// successful sight check creates a task that idles at step 0 until
// StartTrainerApproachWithFollowupTask sets it going. The task then works through a table of step
// functions, with side branches for disguised, buried and far-off trainers, and hands over to a
// follow-up function at the end. A second task reuses the ash steps to reveal a buried trainer
// outside an approach. The emote icons are sprites that follow an object, and the approach waits
// for the exclamation mark to leave the active effect list.
#define MOVEMENT_TYPE_TREE_DISGUISE 57
#define MOVEMENT_TYPE_MOUNTAIN_DISGUISE 58
#define MOVEMENT_TYPE_BURIED 63
#define MOVEMENT_ACTION_FACE_PLAYER 74
#define MOVEMENT_ACTION_REVEAL_TRAINER 103
#define TRAINER_BATTLE_DOUBLE 4
#define CAMERA_OBJECT_LOCAL_ID 127

// --- Sight ---

bool8 CheckForTrainersWantingBattle(void)
{
    TraceFieldCall("CheckForTrainersWantingBattle");
    if (QL_IsTrainerSightDisabled() == TRUE)
        return FALSE;
    // Stops at the first success, so when two trainers see the player the lower object slot gets
    // the battle.
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        const ObjectEvent *o = &gObjectEvents[i];
        if (o->active && (o->trainerType == TRAINER_TYPE_NORMAL || o->trainerType == TRAINER_TYPE_SEE_ALL_DIRECTIONS) &&
            CheckTrainer(i))
            return TRUE;
    }
    return FALSE;
}

bool8 CheckTrainer(u8 objectEventId)
{
    if (objectEventId >= OBJECT_EVENTS_COUNT)
        return FALSE;
    const u8 *script = GetObjectEventScriptPointerByObjectEventId(objectEventId);
    // A trainer without a script has no battle to start.
    if (script == nullptr)
        return FALSE;
    // A trainer whose flag is set is passed over before any distance work.
    if (GetTrainerFlagFromScriptPointer(script))
        return FALSE;
    ObjectEvent *trainer = &gObjectEvents[objectEventId];
    u8 distance = GetTrainerApproachDistance(trainer);
    if (distance == 0)
        return FALSE;
    // The battle type follows the command byte, inside the script's place.
    const u8 *header = static_cast<const u8 *>(PcPtrAtChecked(PcAddrOf(script), 2));
    // A double battle trainer holds back while the party state is nonzero. If the two bytes can't
    // be read, the trainer passes this test.
    if (header != nullptr && header[1] == TRAINER_BATTLE_DOUBLE && GetCrittersStateToDoubles() != 0)
        return FALSE;
    ConfigureAndSetUpOneTrainerBattle(objectEventId, script);
    // One less than the distance, so the trainer stops beside the player. With the trainer at y 10
    // and the player at y 14, the distance is 4, and 3 steps end at y 13.
    TrainerApproachPlayer(trainer, (u8)(distance - 1));
    return TRUE;
}

static u8 GetTrainerApproachDistanceSouth(ObjectEvent *trainerObj, s16 range, s16 x, s16 y)
{
    const s16 tx = trainerObj->currentCoords.x, ty = trainerObj->currentCoords.y;
    // The range is inclusive and the trainer's own tile doesn't count: at y 10 with range 4, the
    // player must be at y 11 to 14.
    if (x != tx || y <= ty || y > ty + range)
        return 0;
    // A range above 3 allows a distance of 4 or more, for which the southward approach spawns a
    // camera object. Without a free object slot the trainer doesn't see the player.
    if (range > 3 && GetFirstInactiveObjectEventId() == OBJECT_EVENTS_COUNT)
        return 0;
    return (u8)(y - ty);
}

static u8 GetTrainerApproachDistanceNorth(ObjectEvent *trainerObj, s16 range, s16 x, s16 y)
{
    const s16 tx = trainerObj->currentCoords.x, ty = trainerObj->currentCoords.y;
    if (x != tx || y >= ty || y < ty - range)
        return 0;
    return (u8)(ty - y);
}

static u8 GetTrainerApproachDistanceWest(ObjectEvent *trainerObj, s16 range, s16 x, s16 y)
{
    const s16 tx = trainerObj->currentCoords.x, ty = trainerObj->currentCoords.y;
    if (y != ty || x >= tx || x < tx - range)
        return 0;
    return (u8)(tx - x);
}

static u8 GetTrainerApproachDistanceEast(ObjectEvent *trainerObj, s16 range, s16 x, s16 y)
{
    const s16 tx = trainerObj->currentCoords.x, ty = trainerObj->currentCoords.y;
    if (y != ty || x <= tx || x > tx + range)
        return 0;
    return (u8)(x - tx);
}

// Indexed by direction minus 1, so the order must stay south, north, west, east.
static u8 (*const sDirectionalApproachDistanceFuncs[])(ObjectEvent *, s16, s16, s16) = {
    GetTrainerApproachDistanceSouth,
    GetTrainerApproachDistanceNorth,
    GetTrainerApproachDistanceWest,
    GetTrainerApproachDistanceEast,
};

u8 GetTrainerApproachDistance(ObjectEvent *trainerObj)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    s16 range = trainerObj->trainerRange_berryTreeId;
    if (trainerObj->trainerType == TRAINER_TYPE_NORMAL)
    {
        u8 dir = trainerObj->facingDirection;
        // Keeps an unexpected direction from indexing outside the table.
        if (dir < DIR_SOUTH || dir > DIR_EAST)
            return 0;
        u8 distance = sDirectionalApproachDistanceFuncs[dir - 1](trainerObj, range, x, y);
        return CheckPathBetweenTrainerAndPlayer(trainerObj, distance, dir);
    }
    // The player can be in line with the trainer in one direction at most. The other directions
    // give distance 0, which the path check turns down.
    for (u8 dir = DIR_SOUTH; dir <= DIR_EAST; dir++)
    {
        u8 distance = sDirectionalApproachDistanceFuncs[dir - 1](trainerObj, range, x, y);
        if (CheckPathBetweenTrainerAndPlayer(trainerObj, distance, dir))
            return distance;
    }
    return 0;
}

// Returns the distance unchanged when the way is clear, and 0 when it isn't. It needs two things:
// passable tiles up to the player, and an object standing on the last one.
u8 CheckPathBetweenTrainerAndPlayer(ObjectEvent *trainerObj, u8 approachDistance, u8 direction)
{
    if (approachDistance == 0)
        return 0;
    s16 x = trainerObj->currentCoords.x;
    s16 y = trainerObj->currentCoords.y;
    // Starts on the trainer's own tile and leaves x and y on the player's. From y 10 with distance
    // 4 it tests 10, 11, 12 and 13 and ends at 14.
    for (u8 i = 0; i < approachDistance; i++)
    {
        // Only the movement range flag is allowed on the way.
        if (GetCollisionFlagsAtCoords(trainerObj, x, y, direction) > COLLISION_OUTSIDE_RANGE)
            return 0;
        MoveCoords(direction, &x, &y);
    }
    // The movement range is cleared for this one test so that it doesn't decide the result when
    // the player stands outside it. It must be put back, as the trainer's normal movement still
    // uses it.
    u8 rangeX = trainerObj->rangeX;
    u8 rangeY = trainerObj->rangeY;
    trainerObj->rangeX = 0;
    trainerObj->rangeY = 0;
    u8 collision = GetCollisionAtCoords(trainerObj, x, y, direction);
    trainerObj->rangeX = rangeX;
    trainerObj->rangeY = rangeY;
    // The player's tile has to report an object; any other result, even no collision, means no
    // approach.
    return collision == COLLISION_OBJECT_EVENT ? approachDistance : 0;
}

// --- Approach ---

#define tFuncId data[0]
#define tTrainerObjLo data[1]   // data[1] and data[2]: the trainer's object
// Steps left to walk. The camera steps read it as a length before the walk counts it down.
#define tRemaining data[3]
#define tCounter data[4]   // camera steps, or the ash effect's sprite

static void Task_RunTrainerSeeFuncList(u8 taskId);

static ObjectEvent *TaskTrainer(Task *task)
{
    ObjectEvent *o = static_cast<ObjectEvent *>(PcGetWordsPtr(&task->tTrainerObjLo));
    // Only an object slot is a trainer.
    if (o < gObjectEvents || o >= gObjectEvents + OBJECT_EVENTS_COUNT)
        return nullptr;
    return o;
}

// Null when the avatar has no valid object slot; the callers carry on without waiting for the
// player.
static ObjectEvent *PlayerObject(void)
{
    u8 id = GetPlayerAvatarObjectId();
    return id < OBJECT_EVENTS_COUNT ? &gObjectEvents[id] : nullptr;
}

// The order must match what SetIconSpriteData reads back: local id, map number, map group.
static void SetIconArguments(const ObjectEvent *trainer)
{
    gFieldEffectArguments[0] = trainer->localId;
    gFieldEffectArguments[1] = trainer->mapNum;
    gFieldEffectArguments[2] = trainer->mapGroup;
}

static bool8 TrainerSeeFunc_Dummy(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    (void)task;
    (void)trainer;
    // Answering FALSE ends the tick's work, so the task rests here until its step is changed.
    return FALSE;
}

static bool8 TrainerSeeFunc_StartExclMark(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    // More than 2 steps left means a distance of at least 4. Step 12 then moves the view up to the
    // trainer before the mark appears, and TRUE starts it within the same tick.
    if (trainer->facingDirection == DIR_SOUTH && task->tRemaining > 2)
    {
        task->tFuncId = 12;
        return TRUE;
    }
    SetIconArguments(trainer);
    FieldEffectStart(FLDEFF_EXCLAMATION_MARK_ICON);
    ObjectEventSetHeldMovement(trainer, GetFaceDirectionMovementAction(trainer->facingDirection));
    task->tFuncId++;
    return TRUE;
}

static bool8 TrainerSeeFunc_WaitExclMark(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    if (FieldEffectActiveListContains(FLDEFF_EXCLAMATION_MARK_ICON))
        return FALSE;
    // Picks the branch once the mark is gone: step 3 walks straight over, 6 drops a disguise first
    // and 8 climbs out of the ash first. Both detours come back to step 3.
    task->tFuncId = 3;
    if (trainer->movementType == MOVEMENT_TYPE_TREE_DISGUISE ||
        trainer->movementType == MOVEMENT_TYPE_MOUNTAIN_DISGUISE)
        task->tFuncId = 6;
    if (trainer->movementType == MOVEMENT_TYPE_BURIED)
        task->tFuncId = 8;
    return TRUE;
}

static bool8 TrainerSeeFunc_TrainerApproach(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    // A held movement has to finish before the next is given, so the trainer takes one tile at a
    // time.
    if (ObjectEventIsMovementOverridden(trainer) && !ObjectEventClearHeldMovementIfFinished(trainer))
        return FALSE;
    // With 3 steps left this gives three walks, then a turn to the player, and moves on to step 4.
    // With 0 the trainer turns at once.
    if (task->tRemaining > 0)
    {
        ObjectEventSetHeldMovement(trainer, GetWalkNormalMovementAction(trainer->facingDirection));
        task->tRemaining--;
    }
    else
    {
        ObjectEventSetHeldMovement(trainer, MOVEMENT_ACTION_FACE_PLAYER);
        task->tFuncId++;
    }
    return FALSE;
}

static bool8 TrainerSeeFunc_PrepareToEngage(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    if (ObjectEventIsMovementOverridden(trainer) && !ObjectEventClearHeldMovementIfFinished(trainer))
        return FALSE;
    // Makes the new facing and position the trainer's own in both the object and its template, so
    // the trainer doesn't go back to the old place or behaviour afterwards.
    SetTrainerMovementType(trainer, GetTrainerFacingDirectionMovementType(trainer->facingDirection));
    OverrideMovementTypeForObjectEvent(trainer, GetTrainerFacingDirectionMovementType(trainer->facingDirection));
    OverrideTemplateCoordsForObjectEvent(trainer);
    ObjectEvent *player = PlayerObject();
    // While the player is still moving this step runs again, repeating the settings above with the
    // same values.
    if (player != nullptr && ObjectEventIsMovementOverridden(player) && !ObjectEventClearHeldMovementIfFinished(player))
        return FALSE;
    CancelPlayerForcedMovement();
    task->tFuncId++;
    return FALSE;
}

static bool8 TrainerSeeFunc_End(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)task;
    (void)trainer;
    ObjectEvent *player = PlayerObject();
    // The follow-up waits until the player's movement is over, or runs at once if there is no
    // player object.
    if (player == nullptr || !ObjectEventIsMovementOverridden(player) || ObjectEventClearHeldMovementIfFinished(player))
        SwitchTaskToFollowupFunc(taskId);
    return FALSE;
}

static bool8 TrainerSeeFunc_BeginRemoveDisguise(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    // Goes ahead when the trainer is idle or has just finished a movement; otherwise it tries
    // again next tick.
    if (!ObjectEventIsMovementOverridden(trainer) || ObjectEventClearHeldMovementIfFinished(trainer))
    {
        ObjectEventSetHeldMovement(trainer, MOVEMENT_ACTION_REVEAL_TRAINER);
        task->tFuncId++;
    }
    return FALSE;
}

static bool8 TrainerSeeFunc_WaitRemoveDisguise(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    if (ObjectEventClearHeldMovementIfFinished(trainer))
        task->tFuncId = 3;
    return FALSE;
}

// Shared by both step tables. It advances by adding 1, which leads from 8 to 9 in the main table
// and from 0 to 1 in the short one.
static bool8 TrainerSeeFunc_TrainerInAshFacesPlayer(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    if (!ObjectEventIsMovementOverridden(trainer) || ObjectEventClearHeldMovementIfFinished(trainer))
    {
        ObjectEventSetHeldMovement(trainer, MOVEMENT_ACTION_FACE_PLAYER);
        task->tFuncId++;
    }
    return FALSE;
}

static bool8 TrainerSeeFunc_BeginJumpOutOfAsh(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    // Waits for the turn to the player to finish. The movement isn't cleared here; the next step
    // does that just before the jump.
    if (ObjectEventCheckHeldMovementStatus(trainer))
    {
        gFieldEffectArguments[0] = (u32)(s32)trainer->currentCoords.x;
        gFieldEffectArguments[1] = (u32)(s32)trainer->currentCoords.y;
        // The puff gets a subpriority one below the trainer's.
        gFieldEffectArguments[2] = (u32)(gSprites[trainer->spriteId].subpriority - 1);
        gFieldEffectArguments[3] = 2;
        // Keeps the effect's result as a sprite number for the next step to watch.
        task->tCounter = (s16)FieldEffectStart(FLDEFF_POP_OUT_OF_ASH);
        task->tFuncId++;
    }
    return FALSE;
}

static bool8 TrainerSeeFunc_WaitJumpOutOfAsh(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    // A puff that is gone (or none was made) lets the trainer out at once.
    u16 puff = (u16)task->tCounter;
    // The unsigned number makes a failed start harmless to the lookup: a stored -1 becomes 65535,
    // which is past MAX_SPRITES, so the sprite array isn't read. Otherwise the trainer jumps when
    // the puff's animation reaches command 2.
    bool8 out = puff >= MAX_SPRITES || !gSprites[puff].inUse || gSprites[puff].animCmdIndex == 2;
    if (out)
    {
        trainer->fixedPriority = FALSE;
        trainer->triggerGroundEffectsOnMove = TRUE;
        gSprites[trainer->spriteId].oam.priority = 2;
        // The finished turn must be cleared before the jump can be set.
        ObjectEventClearHeldMovementIfFinished(trainer);
        ObjectEventSetHeldMovement(trainer, GetJumpInPlaceMovementAction(trainer->facingDirection));
        task->tFuncId++;
    }
    return FALSE;
}

static bool8 TrainerSeeFunc_EndJumpOutOfAsh(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    (void)trainer;
    // In the main table 3 is the walk to the player. In the short table it is this same step,
    // where the reveal task notices the end.
    if (!FieldEffectActiveListContains(FLDEFF_POP_OUT_OF_ASH))
        task->tFuncId = 3;
    return FALSE;
}

static ObjectEvent *CameraObjectEvent(void)
{
    // Looked up again on each call, so a camera object that has been removed shows up as null
    // instead of a stale slot.
    u8 id = GetObjectEventIdByLocalIdAndMap(CAMERA_OBJECT_LOCAL_ID, gSaveBlock1Ptr->location.mapNum,
                                            gSaveBlock1Ptr->location.mapGroup);
    return id < OBJECT_EVENTS_COUNT ? &gObjectEvents[id] : nullptr;
}

static bool8 TrainerSeeFunc_OffscreenAboveTrainerCreateCameraObj(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    (void)trainer;
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    // The camera object starts on the player's tile, so the view doesn't jump when it takes over.
    u8 id = SpawnSpecialObjectEventParameterized(18, 7, CAMERA_OBJECT_LOCAL_ID, x, y, 3);
    if (id >= OBJECT_EVENTS_COUNT)
    {
        // No object to carry the camera: the mark shows from where it is.
        task->tFuncId = 2;
        SetIconArguments(trainer);
        FieldEffectStart(FLDEFF_EXCLAMATION_MARK_ICON);
        return FALSE;
    }
    gObjectEvents[id].invisible = TRUE;
    CameraObjectSetFollowedObjectId(gObjectEvents[id].spriteId);
    task->tCounter = 0;
    task->tFuncId++;
    // The mark isn't started here; the next step does it once the camera has arrived.
    return TRUE;
}

static bool8 TrainerSeeFunc_OffscreenAboveTrainerCameraObjMoveUp(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    ObjectEvent *camera = CameraObjectEvent();
    // Without the camera object the remaining camera work is skipped and the approach resumes at
    // step 2.
    if (camera == nullptr)
    {
        task->tFuncId = 2;
        return FALSE;
    }
    if (ObjectEventIsMovementOverridden(camera) && !ObjectEventClearHeldMovementIfFinished(camera))
        return FALSE;
    // The view moves one step fewer than the walk. At distance 4, tRemaining is 3 and the camera
    // takes 2 steps, from y 14 to y 12, with the trainer at y 10.
    if (task->tCounter < task->tRemaining - 1)
    {
        ObjectEventSetHeldMovement(camera, GetWalkFastMovementAction(DIR_NORTH));
        task->tCounter++;
    }
    else
    {
        SetIconArguments(trainer);
        FieldEffectStart(FLDEFF_EXCLAMATION_MARK_ICON);
        // Reset so that the way back counts the same number of steps.
        task->tCounter = 0;
        task->tFuncId++;
    }
    return FALSE;
}

static bool8 TrainerSeeFunc_OffscreenAboveTrainerCameraObjMoveDown(u8 taskId, Task *task, ObjectEvent *trainer)
{
    (void)taskId;
    (void)trainer;
    ObjectEvent *camera = CameraObjectEvent();
    if (camera == nullptr)
    {
        task->tFuncId = 2;
        return FALSE;
    }
    // The view stays on the trainer until the mark is gone.
    if (FieldEffectActiveListContains(FLDEFF_EXCLAMATION_MARK_ICON))
        return FALSE;
    if (ObjectEventIsMovementOverridden(camera) && !ObjectEventClearHeldMovementIfFinished(camera))
        return FALSE;
    if (task->tCounter < task->tRemaining - 1)
    {
        ObjectEventSetHeldMovement(camera, GetWalkFastMovementAction(DIR_SOUTH));
        task->tCounter++;
        return FALSE;
    }
    // The camera must follow the player again before its object is removed, or it would be left
    // following a sprite that is gone.
    ObjectEvent *player = PlayerObject();
    if (player != nullptr)
        CameraObjectSetFollowedObjectId(player->spriteId);
    RemoveObjectEvent(camera);
    // The mark has already ended, so step 2 goes straight to choosing the trainer's branch.
    task->tFuncId = 2;
    return FALSE;
}

typedef bool8 (*TrainerSeeFunc)(u8 taskId, Task *task, ObjectEvent *trainer);

// The position in this table is the step number. The steps set 2, 3, 6, 8 and 12 as plain numbers,
// so inserting or reordering entries means changing those too.
static const TrainerSeeFunc sTrainerSeeFuncList[] = {
    TrainerSeeFunc_Dummy,
    TrainerSeeFunc_StartExclMark,
    TrainerSeeFunc_WaitExclMark,
    TrainerSeeFunc_TrainerApproach,
    TrainerSeeFunc_PrepareToEngage,
    TrainerSeeFunc_End,
    TrainerSeeFunc_BeginRemoveDisguise,
    TrainerSeeFunc_WaitRemoveDisguise,
    TrainerSeeFunc_TrainerInAshFacesPlayer,
    TrainerSeeFunc_BeginJumpOutOfAsh,
    TrainerSeeFunc_WaitJumpOutOfAsh,
    TrainerSeeFunc_EndJumpOutOfAsh,
    TrainerSeeFunc_OffscreenAboveTrainerCreateCameraObj,
    TrainerSeeFunc_OffscreenAboveTrainerCameraObjMoveUp,
    TrainerSeeFunc_OffscreenAboveTrainerCameraObjMoveDown,
};

static const TrainerSeeFunc sTrainerSeeFuncList2[] = {
    TrainerSeeFunc_TrainerInAshFacesPlayer,
    TrainerSeeFunc_BeginJumpOutOfAsh,
    TrainerSeeFunc_WaitJumpOutOfAsh,
    TrainerSeeFunc_EndJumpOutOfAsh,
};

static void Task_RunTrainerSeeFuncList(u8 taskId)
{
    Task *task = &gTasks[taskId];
    ObjectEvent *trainer = TaskTrainer(task);
    // If the trainer's object is gone the follow-up still runs, so whatever waits for the approach
    // isn't left hanging.
    if (trainer == nullptr || !trainer->active)
    {
        SwitchTaskToFollowupFunc(taskId);
        return;
    }
    // Within a budget: a step that answers TRUE runs the next at once.
    for (u32 budget = 0; budget < ARRAY_COUNT(sTrainerSeeFuncList); budget++)
    {
        // The step is read afresh on each pass because a step function may change it. The unsigned
        // cast also sends a negative value out of range, which stops the loop.
        u16 step = (u16)task->tFuncId;
        if (step >= ARRAY_COUNT(sTrainerSeeFuncList) || !sTrainerSeeFuncList[step](taskId, task, trainer))
            break;
    }
}

// Creates the task without starting the walk. If no task can be had, nothing is stored.
void TrainerApproachPlayer(ObjectEvent *trainerObj, u8 range)
{
    u8 taskId = CreateTask(Task_RunTrainerSeeFuncList, 80);
    if (taskId >= NUM_TASKS)
        return;
    PcSetWordsPtr(&gTasks[taskId].tTrainerObjLo, trainerObj);
    gTasks[taskId].tRemaining = range;
}

void StartTrainerApproachWithFollowupTask(void (*followupFunc)(u8 taskId))
{
    u8 taskId = FindTaskIdByFunc(Task_RunTrainerSeeFuncList);
    if (taskId >= NUM_TASKS)
        return;
    // The follow-up is registered before the first run below, since that run may already end the
    // approach when the trainer is gone.
    SetTaskFuncWithFollowupFunc(taskId, Task_RunTrainerSeeFuncList, followupFunc);
    gTasks[taskId].tFuncId = 1;
    Task_RunTrainerSeeFuncList(taskId);
}

void Task_DestroyTrainerApproachTask(u8 taskId)
{
    // Ends the approach task, then lets the script context run again.
    DestroyTask(taskId);
    ScriptContext_Enable();
}

u16 EndTrainerApproach(void)
{
    StartTrainerApproachWithFollowupTask(Task_DestroyTrainerApproachTask);
    return 0;
}

// --- Reveal of a buried trainer ---

static void Task_RevealTrainer_RunTrainerSeeFuncList(u8 taskId)
{
    Task *task = &gTasks[taskId];
    ObjectEvent *trainer = TaskTrainer(task);
    if (trainer == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    // Runs once per task: the held reveal movement has to be released before the steps can give
    // the trainer movements of their own.
    if (!task->data[7])
    {
        ObjectEventClearHeldMovement(trainer);
        task->data[7] = TRUE;
    }
    u16 step = (u16)task->tFuncId;
    if (step < ARRAY_COUNT(sTrainerSeeFuncList2))
        sTrainerSeeFuncList2[step](taskId, task, trainer);
    // The list's steps index the main list: 8-11 are 0-3 here.
    if (task->tFuncId >= 3 && !FieldEffectActiveListContains(FLDEFF_POP_OUT_OF_ASH))
    {
        // With the ash gone the trainer keeps its present facing as its movement type, so it isn't
        // buried again.
        SetTrainerMovementType(trainer, GetTrainerFacingDirectionMovementType(trainer->facingDirection));
        OverrideMovementTypeForObjectEvent(trainer, GetTrainerFacingDirectionMovementType(trainer->facingDirection));
        DestroyTask(taskId);
        return;
    }
    // Keeps the object's movement marked unfinished while the reveal is going on. The last tick
    // returns before this line.
    trainer->heldMovementFinished = FALSE;
}

void MovementAction_RevealTrainer_RunTrainerSeeFuncList(ObjectEvent *objectEvent)
{
    // One reveal runs at a time; calls made meanwhile are ignored.
    if (FuncIsActiveTask(Task_RevealTrainer_RunTrainerSeeFuncList))
        return;
    u8 taskId = CreateTask(Task_RevealTrainer_RunTrainerSeeFuncList, 0);
    if (taskId >= NUM_TASKS)
        return;
    PcSetWordsPtr(&gTasks[taskId].tTrainerObjLo, objectEvent);
}

// --- Emote icons ---

PC_ASSET_DATA(u8, gEmoteIconPics, 5 * 128);

static const OamData sOam_Icon = {.y = 0, .affineMode = 0, .objMode = 0, .mosaic = 0, .bpp = 0, .shape = OAM_SQUARE, .x = 0, .matrixNum = 0, .size = 1, .tileNum = 0, .priority = 1, .paletteNum = 0, .affineParam = 0};
// One picture takes 128 bytes, so picture 3 starts at byte 384. The animations below refer to
// these positions.
static const SpriteFrameImage sImages_Emoticons[] = {
    {&gEmoteIconPics[0], 128},
    {&gEmoteIconPics[128], 128},
    {&gEmoteIconPics[256], 128},
    {&gEmoteIconPics[384], 128},
    {&gEmoteIconPics[512], 128},
};
// The picture shows for 60 ticks; the end of the animation is what makes SpriteCB_TrainerIcons
// remove the icon.
static const AnimCmd sAnim_Exclamation[] = {ANIM_FRAME(0, 60), ANIM_END};
static const AnimCmd sAnim_DoubleExclamation[] = {ANIM_FRAME(1, 60), ANIM_END};
static const AnimCmd sAnim_X[] = {ANIM_FRAME(2, 60), ANIM_END};
static const AnimCmd sAnim_Smiley[] = {ANIM_FRAME(3, 60), ANIM_END};
static const AnimCmd sAnim_Question[] = {ANIM_FRAME(4, 60), ANIM_END};
// The animNum passed to StartIcon is a position in this list.
static const AnimSeq sAnims_Emoticons[] = {sAnim_Exclamation, sAnim_DoubleExclamation, sAnim_X, sAnim_Smiley,
                                           sAnim_Question};

static void SpriteCB_TrainerIcons(Sprite *sprite);

// The icons take palette slot 0; their colours come with the object
// palettes.
static const SpriteTemplate sSpriteTemplate_Emoticons = {SPRITE_TAG_NONE, SPRITE_TAG_NONE, &sOam_Icon,
                                                         sAnims_Emoticons, sImages_Emoticons, gDummySpriteAffineAnimTable,
                                                         SpriteCB_TrainerIcons};

static void SetIconSpriteData(Sprite *sprite, u16 fieldEffectId, u8 animNum)
{
    sprite->oam.priority = 1;
    sprite->coordOffsetEnabled = TRUE;
    // Identifies the object to follow. The arguments are shared globals, so they are copied now,
    // before another effect overwrites them.
    sprite->data[0] = (s16)gFieldEffectArguments[0];
    sprite->data[1] = (s16)gFieldEffectArguments[1];
    sprite->data[2] = (s16)gFieldEffectArguments[2];
    // Starting speed of the hop, in pixels per tick, upwards.
    sprite->data[3] = -5;
    sprite->data[7] = (s16)fieldEffectId;
    StartSpriteAnim(sprite, animNum);
}

static u32 StartIcon(u8 fieldEffectId, u8 animNum, u8 subpriority)
{
    u8 spriteId = CreateSpriteAtEnd(&sSpriteTemplate_Emoticons, 0, 0, subpriority);
    if (spriteId == MAX_SPRITES)
    {
        // Without a sprite no callback would ever take the effect off the active list, and the
        // approach would wait on the mark forever.
        FieldEffectActiveListRemove(fieldEffectId);
        return 0;
    }
    SetIconSpriteData(&gSprites[spriteId], fieldEffectId, animNum);
    return 0;
}

u32 FldEff_ExclamationMarkIcon1(void)
{
    return StartIcon(FLDEFF_EXCLAMATION_MARK_ICON, 0, 83);
}

u32 FldEff_DoubleExclMarkIcon(void)
{
    return StartIcon(FLDEFF_DOUBLE_EXCL_MARK_ICON, 1, 82);
}

u32 FldEff_XIcon(void)
{
    return StartIcon(FLDEFF_X_ICON, 2, 82);
}

u32 FldEff_SmileyFaceIcon(void)
{
    return StartIcon(FLDEFF_SMILEY_FACE_ICON, 3, 82);
}

u32 FldEff_QuestionMarkIcon(void)
{
    return StartIcon(FLDEFF_QUESTION_MARK_ICON, 4, 82);
}

static void SpriteCB_TrainerIcons(Sprite *sprite)
{
    u8 id;
    // A nonzero answer means the object wasn't found and id isn't set, so this must come before id
    // is used.
    if (TryGetObjectEventIdByLocalIdAndMap((u8)sprite->data[0], (u8)sprite->data[1], (u8)sprite->data[2], &id) ||
        sprite->animEnded)
    {
        FieldEffectStop(sprite, (u8)sprite->data[7]);
        return;
    }
    const Sprite *linked = &gSprites[gObjectEvents[id].spriteId];
    // Adds the speed to the height, and the speed grows by 1 per tick. From 0 the height goes -5,
    // -9, -12, -14, -15, -15, -14, -12, -9, -5 and back to 0 on the eleventh tick.
    sprite->data[4] = (s16)(sprite->data[4] + sprite->data[3]);
    sprite->x = linked->x;
    // The icon sits 16 pixels above the object and copies its offsets each tick, so it keeps up
    // with a moving one.
    sprite->y = (s16)(linked->y - 16);
    sprite->x2 = linked->x2;
    sprite->y2 = (s16)(linked->y2 + sprite->data[4]);
    // Back at height 0 the speed is cleared, which leaves the icon still after a single hop.
    if (sprite->data[4] != 0)
        sprite->data[3]++;
    else
        sprite->data[3] = 0;
}
