// Field step callbacks and timed events: the per-step callback task a map
// chooses (ice puzzle, ash grass, cracked floor) and the ambient-cry task.
#include "overworld/field_tasks.h"

#include "field/effect_sprites.h"
#include "gfx/task.h"
#include "overworld/bike.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/sound.h"

#define MAP_OFFSET 7
#define FIELD_TASK_PRIORITY 80
#define SE_ICE_CRACK 36
#define SE_ICE_BREAK 35

PC_ASSET_DATA(IcePuzzleCoord, sRimefallCaveIceCoords, ICE_PUZZLE_COORDS);

static void DummyPerStepCallback(u8 taskId);
static void AshGrassPerStepCallback(u8 taskId);
static void RimefallCaveIcePerStepCallback(u8 taskId);
static void CrackedFloorPerStepCallback(u8 taskId);

static const TaskFunc sPerStepCallbacks[NUM_PER_STEP_CALLBACKS] = {
    DummyPerStepCallback,
    AshGrassPerStepCallback,
    DummyPerStepCallback,
    DummyPerStepCallback,
    RimefallCaveIcePerStepCallback,
    DummyPerStepCallback,
    DummyPerStepCallback,
    CrackedFloorPerStepCallback,
};
static_assert(STEP_CB_ASH == 1 && STEP_CB_ICE == 4 && STEP_CB_CRACKED_FLOOR == 7);

// --- The two field tasks ---

void Task_RunPerStepCallback(u8 taskId)
{
    u16 id = (u16)gTasks[taskId].data[0];
    if (id < NUM_PER_STEP_CALLBACKS)
        sPerStepCallbacks[id](taskId);
}

void Task_RunTimeBasedEvents(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (ArePlayerFieldControlsLocked() || gQuestLogState == 2 || gQuestLogState == 3)
        return;
    UpdateAmbientCry(&data[1], (u16 *)&data[2]);
}

void SetUpFieldTasks(void)
{
    if (!FuncIsActiveTask(Task_RunPerStepCallback))
    {
        u8 taskId = CreateTask(Task_RunPerStepCallback, FIELD_TASK_PRIORITY);
        if (taskId != TASK_NONE)
            gTasks[taskId].data[0] = STEP_CB_DUMMY;
    }
    if (!FuncIsActiveTask(Task_RunTimeBasedEvents))
        CreateTask(Task_RunTimeBasedEvents, FIELD_TASK_PRIORITY);
}

void ActivatePerStepCallback(u8 callbackId)
{
    u8 taskId = FindTaskIdByFunc(Task_RunPerStepCallback);
    if (taskId == TASK_NONE)
        return;
    for (s16 &word : gTasks[taskId].data)
        word = 0;
    if (callbackId < NUM_PER_STEP_CALLBACKS)
        gTasks[taskId].data[0] = callbackId;
}

void ResetFieldTasksArgs(void)
{
    u8 taskId = FindTaskIdByFunc(Task_RunTimeBasedEvents);
    if (taskId == TASK_NONE)
        return;
    gTasks[taskId].data[1] = 0;
    gTasks[taskId].data[2] = 0;
}

// --- Per-step callbacks ---

static void DummyPerStepCallback(u8 taskId)
{
    (void)taskId;
}

// TRUE once when the player's tile differs from the one kept in data[at] and
// data[at + 1], which then take the new tile.
static bool8 PlayerTileChanged(s16 *data, u8 at, s16 *x, s16 *y)
{
    PlayerGetDestCoords(x, y);
    if (*x == data[at] && *y == data[at + 1])
        return FALSE;
    data[at] = *x;
    data[at + 1] = *y;
    return TRUE;
}

static void AshGrassPerStepCallback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s16 x, y;
    if (!PlayerTileChanged(data, 1, &x, &y))
        return;
    if (!MetatileBehavior_IsAshGrass((u8)MapGridGetMetatileBehaviorAt(x, y)))
        return;
    u16 metatile = MapGridGetMetatileIdAt(x, y) == METATILE_ASH_GRASS ? METATILE_ASH_GRASS_CLEARED : METATILE_ASH_FLOOR;
    StartAshFieldEffect(x, y, metatile, 4);
}

void SetCrackedFloorHoleMetatile(s16 x, s16 y)
{
    u16 metatile =
        MapGridGetMetatileIdAt(x, y) == METATILE_CRACKED_FLOOR ? METATILE_CRACKED_FLOOR_HOLE : METATILE_FLOOR_HOLE;
    MapGridSetMetatileIdAt(x, y, metatile);
    CurrentMapDrawMetatileAt(x, y);
}

// Words 2, 3 the last tile; two pending holes as (delay, x, y) at 4 and 7.
static const u8 sPendingHoles[2] = {4, 7};

static void CrackedFloorPerStepCallback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    for (u8 at : sPendingHoles)
    {
        if (data[at] != 0 && --data[at] == 0)
            SetCrackedFloorHoleMetatile(data[at + 1], data[at + 2]);
    }
    s16 x, y;
    if (!PlayerTileChanged(data, 2, &x, &y))
        return;
    if (!MetatileBehavior_IsCrackedFloor((u8)MapGridGetMetatileBehaviorAt(x, y)))
        return;
    if (GetPlayerSpeed() != PLAYER_SPEED_FASTEST)
        VarSet(VAR_CRACKED_FLOOR_SLOW, 0);
    for (u8 at : sPendingHoles)
    {
        if (data[at] == 0)
        {
            data[at] = 3;
            data[at + 1] = x;
            data[at + 2] = y;
            break;
        }
    }
}

// --- The ice puzzle ---

void MarkIcePuzzleCoordVisited(s16 x, s16 y)
{
    for (u8 i = 0; i < ICE_PUZZLE_COORDS; i++)
    {
        if (sRimefallCaveIceCoords[i].x + MAP_OFFSET == x && sRimefallCaveIceCoords[i].y + MAP_OFFSET == y)
        {
            FlagSet((u16)(i + 1));
            break;
        }
    }
}

u16 SetRimefallCaveCrackedIceMetatiles(void)
{
    for (u8 i = 0; i < ICE_PUZZLE_COORDS; i++)
    {
        if (FlagGet((u16)(i + 1)))
            MapGridSetMetatileIdAt(sRimefallCaveIceCoords[i].x + MAP_OFFSET, sRimefallCaveIceCoords[i].y + MAP_OFFSET,
                                   METATILE_CRACKED_ICE);
    }
    return 0;
}

// Word 1 the state, 2 and 3 the last tile, 4 and 5 the target tile, 6 the
// delay before the target changes.
static void RimefallCaveIcePerStepCallback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s16 x, y;
    switch (data[1])
    {
    case 0:
        PlayerGetDestCoords(&x, &y);
        data[2] = x;
        data[3] = y;
        data[1] = 1;
        break;
    case 1:
    {
        if (!PlayerTileChanged(data, 2, &x, &y))
            break;
        u8 behavior = (u8)MapGridGetMetatileBehaviorAt(x, y);
        if (MetatileBehavior_IsThinIce(behavior))
        {
            MarkIcePuzzleCoordVisited(x, y);
            data[1] = 2;
        }
        else if (MetatileBehavior_IsCrackedIce(behavior))
        {
            data[1] = 3;
        }
        else
        {
            break;
        }
        data[4] = x;
        data[5] = y;
        data[6] = 4;
        break;
    }
    case 2:
    case 3:
        if (data[6] != 0)
        {
            data[6]--;
            break;
        }
        if (data[1] == 2)
        {
            PlaySE(SE_ICE_CRACK);
            MapGridSetMetatileIdAt(data[4], data[5], METATILE_CRACKED_ICE);
        }
        else
        {
            PlaySE(SE_ICE_BREAK);
            MapGridSetMetatileIdAt(data[4], data[5], METATILE_BROKEN_ICE);
            VarSet(VAR_ICE_BROKEN, 1);
        }
        CurrentMapDrawMetatileAt(data[4], data[5]);
        data[1] = 1;
        break;
    }
}
