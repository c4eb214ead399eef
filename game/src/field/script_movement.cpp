// Script movement and object locks: the task that feeds movement scripts
// to up to 16 objects action by action, freezing and unfreezing objects,
// and the lock and release functions with their wait tasks.
#include "field/script_movement.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/player_avatar.h"
#include "pc_addr.h"
#include "script/event_data.h"

#define SCRIPT_MOVEMENT_TASK_PRIORITY 50
#define WAIT_TASK_PRIORITY 80
// Has to stay at or above OBJECT_EVENTS_COUNT: the per-frame loops skip a free slot only because
// its id fails the range test.
#define SLOT_FREE 0xFF
// One past the last slot index, so it can't be mistaken for a real slot.
#define SLOT_NONE MOVEMENT_SCRIPT_SLOTS
#define T_TILE_TRANSITION 1

// Task data: word 0 the finished mask, words 1-8 the slots' object ids as
// bytes (slot n in byte n, low byte first).
#define tFinishedMask data[0]
// Start of the byte view: eight 16-bit words hold one object id for each of the 16 slots.
#define tObjectIds data[1]

// Each slot's next byte and the end of the place its script lies in.
static const u8 *sMovementScripts[MOVEMENT_SCRIPT_SLOTS];
// File-wide, unlike the ids and the mask, which live in the task. This works because a new
// movement task is created only when none is running. Entries left from an ended task do no harm,
// as a slot's entry is set again before its id is.
static const u8 *sMovementScriptEnds[MOVEMENT_SCRIPT_SLOTS];

// --- Slots ---

static u8 *LoadObjectEventIdPtrFromMovementScript(u8 taskId, u8 slot)
{
    // The cast comes before the addition, so slot counts bytes and not words: slot 5 is the high
    // byte of data[3]. Nothing checks the range here; callers must pass a slot below
    // MOVEMENT_SCRIPT_SLOTS.
    return reinterpret_cast<u8 *>(&gTasks[taskId].tObjectIds) + slot;
}

static void SetObjectEventIdAtMovementScript(u8 taskId, u8 slot, u8 objectEventId)
{
    *LoadObjectEventIdPtrFromMovementScript(taskId, slot) = objectEventId;
}

static u8 LoadObjectEventIdFromMovementScript(u8 taskId, u8 slot)
{
    return *LoadObjectEventIdPtrFromMovementScript(taskId, slot);
}

// The first slot holding the id (a free one for SLOT_FREE); SLOT_NONE when
// there is none.
static u8 GetMovementScriptIdFromObjectEventId(u8 taskId, u8 objectEventId)
{
    for (u8 slot = 0; slot < MOVEMENT_SCRIPT_SLOTS; slot++)
        if (LoadObjectEventIdFromMovementScript(taskId, slot) == objectEventId)
            return slot;
    return SLOT_NONE;
}

static void ClearMovementScriptFinished(u8 taskId, u8 slot)
{
    // Clearing slot 3 in a mask of 0x000F leaves 0x0007; the other slots keep their state.
    gTasks[taskId].tFinishedMask = (s16)(gTasks[taskId].tFinishedMask & ~(1 << slot));
}

static void SetMovementScriptFinished(u8 taskId, u8 slot)
{
    gTasks[taskId].tFinishedMask = (s16)(gTasks[taskId].tFinishedMask | (1 << slot));
}

static bool8 IsMovementScriptFinished(u8 taskId, u8 slot)
{
    // With slot 15 finished the s16 mask is negative and widens with its sign, but the test looks
    // at one of the low 16 bits, so the answer stays right.
    return (gTasks[taskId].tFinishedMask & (1 << slot)) != 0;
}

static void SetMovementScript(u8 slot, const u8 *script)
{
    // A null script or one with no known room gets an end equal to its start, so the first read
    // already gives the end marker and the slot finishes without an action. With a room of 3,
    // bytes 0 to 2 can be read and the fourth read ends the script.
    u32 room = script != nullptr ? PcPlaceRoom(PcAddrOf(script)) : 0;
    sMovementScripts[slot] = script;
    sMovementScriptEnds[slot] = room != 0 ? script + room : script;
}

// The slot's next byte; the end marker past the script's place.
static u8 GetMovementScript(u8 slot)
{
    const u8 *at = sMovementScripts[slot];
    if (at == nullptr || at >= sMovementScriptEnds[slot])
        return MOVEMENT_SCRIPT_END;
    return *at;
}

static void ScriptMovement_AddNewMovement(u8 taskId, u8 slot, u8 objectEventId, const u8 *script)
{
    // A reused slot still has its finished bit set; left so, ScriptMovement_TakeStep would skip
    // the new script.
    ClearMovementScriptFinished(taskId, slot);
    SetMovementScript(slot, script);
    SetObjectEventIdAtMovementScript(taskId, slot, objectEventId);
}

// A finished slot of the same object is reused; otherwise the first free
// one is taken. TRUE when the object is still busy or no slot is free.
static bool8 ScriptMovement_TryAddNewMovement(u8 taskId, u8 objectEventId, const u8 *script)
{
    u8 slot = GetMovementScriptIdFromObjectEventId(taskId, objectEventId);
    if (slot != SLOT_NONE)
    {
        // A running script is never replaced. The caller gets TRUE and the old script goes on.
        if (!IsMovementScriptFinished(taskId, slot))
            return TRUE;
    }
    else
    {
        // Finished slots of other objects aren't taken over: they keep their ids until the task
        // ends, so one task serves at most as many different objects as there are slots.
        slot = GetMovementScriptIdFromObjectEventId(taskId, SLOT_FREE);
        if (slot == SLOT_NONE)
            return TRUE;
    }
    ScriptMovement_AddNewMovement(taskId, slot, objectEventId, script);
    return FALSE;
}

static void ScriptMovement_UnfreezeActiveObjects(u8 taskId)
{
    for (u8 slot = 0; slot < MOVEMENT_SCRIPT_SLOTS; slot++)
    {
        u8 id = LoadObjectEventIdFromMovementScript(taskId, slot);
        if (id < OBJECT_EVENTS_COUNT)
            UnfreezeObjectEvent(&gObjectEvents[id]);
    }
}

// One frame of one slot: once the running action has finished the next byte
// is read in the same frame, so actions follow without an idle frame.
static void ScriptMovement_TakeStep(u8 taskId, u8 slot, u8 objectEventId)
{
    if (IsMovementScriptFinished(taskId, slot))
        return;
    ObjectEvent *objectEvent = &gObjectEvents[objectEventId];
    // Waits while the held action is still running. When it has finished, this same call clears
    // it, which makes room for the next action below.
    if (ObjectEventIsHeldMovementActive(objectEvent) && ObjectEventClearHeldMovementIfFinished(objectEvent) == 0)
        return;
    u8 action = GetMovementScript(slot);
    // A byte outside the action table ends the script as the marker does, so it is never handed on
    // as an action.
    if (action == MOVEMENT_SCRIPT_END || action >= MOVEMENT_ACTIONS_COUNT)
    {
        SetMovementScriptFinished(taskId, slot);
        // The object stays frozen after its script until it is released. This must follow the held
        // movement check, because FreezeObjectEvent turns away an object whose heldMovementActive
        // is set.
        FreezeObjectEvent(objectEvent);
        return;
    }
    // The slot moves on only when the action was accepted (a zero result). Otherwise the same byte
    // is tried again next frame.
    if (!ObjectEventSetHeldMovement(objectEvent, action))
        sMovementScripts[slot]++;
}

// --- Movement scripts ---

void ScriptMovement_MoveObjects(u8 taskId)
{
    for (u8 slot = 0; slot < MOVEMENT_SCRIPT_SLOTS; slot++)
    {
        u8 id = LoadObjectEventIdFromMovementScript(taskId, slot);
        if (id < OBJECT_EVENTS_COUNT)
            ScriptMovement_TakeStep(taskId, slot, id);
    }
}

// TRUE means the script was not started: object not found, no task to be had, object still busy or
// no free slot. FALSE means it was queued.
bool8 ScriptMovement_StartObjectMovementScript(u8 localId, u8 mapNum, u8 mapGroup, const u8 *script)
{
    u8 objectEventId;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &objectEventId))
        return TRUE;
    u8 taskId = FindTaskIdByFunc(ScriptMovement_MoveObjects);
    if (taskId == TASK_NONE)
    {
        taskId = CreateTask(ScriptMovement_MoveObjects, SCRIPT_MOVEMENT_TASK_PRIORITY);
        if (taskId == TASK_NONE)
            return TRUE;
        // Each slot must be marked free before the first search; a byte of 0 would count as
        // belonging to object 0.
        for (u8 slot = 0; slot < MOVEMENT_SCRIPT_SLOTS; slot++)
            SetObjectEventIdAtMovementScript(taskId, slot, SLOT_FREE);
    }
    return ScriptMovement_TryAddNewMovement(taskId, objectEventId, script);
}

// An unknown object, a missing task and an object without a slot all count as finished, so a
// script waiting on this can't hang on a movement that was never started.
bool8 ScriptMovement_IsObjectMovementFinished(u8 localId, u8 mapNum, u8 mapGroup)
{
    u8 objectEventId;
    if (TryGetObjectEventIdByLocalIdAndMap(localId, mapNum, mapGroup, &objectEventId))
        return TRUE;
    u8 taskId = FindTaskIdByFunc(ScriptMovement_MoveObjects);
    if (taskId == TASK_NONE)
        return TRUE;
    u8 slot = GetMovementScriptIdFromObjectEventId(taskId, objectEventId);
    if (slot == SLOT_NONE)
        return TRUE;
    return IsMovementScriptFinished(taskId, slot);
}

void ScriptMovement_UnfreezeObjectEvents(void)
{
    u8 taskId = FindTaskIdByFunc(ScriptMovement_MoveObjects);
    if (taskId == TASK_NONE)
        return;
    // Must come before DestroyTask, since the object ids are read from the task's data. Scripts
    // still running are dropped at this point.
    ScriptMovement_UnfreezeActiveObjects(taskId);
    DestroyTask(taskId);
}

// --- Freezing ---

bool8 FreezeObjectEvent(ObjectEvent *objectEvent)
{
    // Freezing twice would save the already paused flags as the backup, and the later unfreeze
    // would then leave the sprite paused. TRUE tells that this call froze nothing.
    if (objectEvent->heldMovementActive || objectEvent->frozen)
        return TRUE;
    objectEvent->frozen = TRUE;
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    objectEvent->spriteAnimPausedBackup = sprite->animPaused;
    objectEvent->spriteAffineAnimPausedBackup = sprite->affineAnimPaused;
    sprite->animPaused = TRUE;
    sprite->affineAnimPaused = TRUE;
    return FALSE;
}

void FreezeObjectEventsExceptOne(u8 objectEventId)
{
    // The player's object is always passed over; the wait tasks below see to the player's stop.
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
        if (i != objectEventId && gObjectEvents[i].active && i != gPlayerAvatar.objectEventId)
            FreezeObjectEvent(&gObjectEvents[i]);
}

void FreezeObjectEvents(void)
{
    FreezeObjectEventsExceptOne(OBJECT_EVENT_NONE);
}

void UnfreezeObjectEvent(ObjectEvent *objectEvent)
{
    // The backups are valid only while frozen is set, so an object that isn't frozen must not have
    // them written to its sprite.
    if (!objectEvent->active || !objectEvent->frozen)
        return;
    objectEvent->frozen = FALSE;
    Sprite *sprite = BoundedSprite(objectEvent->spriteId);
    sprite->animPaused = objectEvent->spriteAnimPausedBackup;
    sprite->affineAnimPaused = objectEvent->spriteAffineAnimPausedBackup;
}

void UnfreezeObjectEvents(void)
{
    for (ObjectEvent &objectEvent : gObjectEvents)
        UnfreezeObjectEvent(&objectEvent);
}

// --- Locks and releases ---

static ObjectEvent *SelectedObject(void)
{
    // Checks only the range of the id, not whether the object is active.
    return gSelectedObjectEvent < OBJECT_EVENTS_COUNT ? &gObjectEvents[gSelectedObjectEvent] : nullptr;
}

bool8 walkrun_is_standing_still(void)
{
    // Only the state T_TILE_TRANSITION counts as moving; every other value is taken as standing
    // still.
    return gPlayerAvatar.tileTransitionState != T_TILE_TRANSITION;
}

void Task_WaitPlayerStopMoving(u8 taskId)
{
    if (!walkrun_is_standing_still())
        return;
    HandleEnforcedLookDirectionOnPlayerStopMoving();
    DestroyTask(taskId);
}

void FreezeObjects_WaitForPlayer(void)
{
    FreezeObjectEvents();
    CreateTask(Task_WaitPlayerStopMoving, WAIT_TASK_PRIORITY);
}

// Meant to be polled: FALSE while the wait task lives. After that each call stops the player
// avatar again and returns TRUE.
bool8 IsFreezePlayerFinished(void)
{
    if (FuncIsActiveTask(Task_WaitPlayerStopMoving))
        return FALSE;
    StopPlayerAvatar();
    return TRUE;
}

// Word 0: the player has stopped; word 1: the selected object is frozen.
#define tPlayerStopped data[0]
#define tSelectedFrozen data[1]

void Task_WaitPlayerAndTargetNPCStopMoving(u8 taskId)
{
    Task &task = gTasks[taskId];
    // The two waits are independent and may end in either order, even in the same frame. The flag
    // keeps the look direction from being handled again while the selected object is still moving.
    if (!task.tPlayerStopped && walkrun_is_standing_still())
    {
        HandleEnforcedLookDirectionOnPlayerStopMoving();
        task.tPlayerStopped = TRUE;
    }
    if (!task.tSelectedFrozen)
    {
        ObjectEvent *selected = SelectedObject();
        if (selected == nullptr)
        {
            // With no selected object there is nothing to wait for; without this the task would
            // never end.
            task.tSelectedFrozen = TRUE;
        }
        else if (!selected->singleMovementActive)
        {
            FreezeObjectEvent(selected);
            task.tSelectedFrozen = TRUE;
        }
    }
    if (task.tPlayerStopped && task.tSelectedFrozen)
        DestroyTask(taskId);
}

void FreezeObjects_WaitForPlayerAndSelected(void)
{
    // The selected object is spared here so that it can finish its step; it is frozen once
    // singleMovementActive is clear.
    FreezeObjectEventsExceptOne(gSelectedObjectEvent);
    u8 taskId = CreateTask(Task_WaitPlayerAndTargetNPCStopMoving, WAIT_TASK_PRIORITY);
    ObjectEvent *selected = SelectedObject();
    // An object already at rest is frozen at once instead of on the task's first run. In the other
    // cases the flag stays unset and the task settles it.
    if (taskId == TASK_NONE || selected == nullptr || selected->singleMovementActive)
        return;
    FreezeObjectEvent(selected);
    gTasks[taskId].tSelectedFrozen = TRUE;
}

bool8 IsFreezeSelectedObjectAndPlayerFinished(void)
{
    if (FuncIsActiveTask(Task_WaitPlayerAndTargetNPCStopMoving))
        return FALSE;
    StopPlayerAvatar();
    return TRUE;
}

#undef tPlayerStopped
#undef tSelectedFrozen

void ClearPlayerHeldMovementAndUnfreezeObjectEvents(void)
{
    u8 player = GetObjectEventIdByLocalIdAndMap(LOCALID_PLAYER, 0, 0);
    if (player < OBJECT_EVENTS_COUNT)
        ObjectEventClearHeldMovementIfFinished(&gObjectEvents[player]);
    // The movement task has to go first: if it lived on, it could freeze objects again as their
    // scripts ended.
    ScriptMovement_UnfreezeObjectEvents();
    UnfreezeObjectEvents();
}

void UnionRoom_UnlockPlayerAndChatPartner(void)
{
    ObjectEvent *selected = SelectedObject();
    // The selected object's finished movement is cleared before the common release, which does the
    // same only for the player.
    if (selected != nullptr && selected->active)
        ObjectEventClearHeldMovementIfFinished(selected);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
}

void Script_FacePlayer(void)
{
    // Turns the object against the stored facing: for north it looks south. Without a selected
    // object nothing happens.
    if (ObjectEvent *selected = SelectedObject())
        ObjectEventFaceOppositeDirection(selected, (u8)gSpecialVar_Facing);
}

void Script_ClearHeldMovement(void)
{
    if (ObjectEvent *selected = SelectedObject())
        ObjectEventClearHeldMovementIfActive(selected);
}
