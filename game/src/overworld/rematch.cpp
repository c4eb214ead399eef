// Trainer rematches through the rematch device: the charge and window step
// counters, the rematch table and the levels by local id, the device's field
// sequence with each trainer's answer, the waiting movements, and the
// queries of the trainer battle code and the scripts.
#include "overworld/rematch.h"

#include <cstring>

#include "constants/items.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "field/field_effect.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "item/item.h"
#include "item/item_use.h"
#include "overworld/player_avatar.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_bytes.h"
#include "script/event_data.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// --- Game data ---

PC_ASSET_DATA(RematchData, sRematches, REMATCH_TABLE_ROWS);
PC_ASSET_DATA(u8, sMovementScript_Wait48, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, sMovementScript_TrainerUnfought, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, sMovementScript_TrainerNoRematch, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, sMovementScript_TrainerRematch, MOVEMENT_SCRIPT_CAPACITY);
PC_ASSET_DATA(u8, RORovuze_Text_BatteryNotChargedNeedXSteps, RO_ROVUZE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, RORovuze_Text_NoTrainersWithinRange, RO_ROVUZE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, RORovuze_Text_TrainersNotReady, RO_ROVUZE_TEXT_CAPACITY);

// --- Constants ---

#define FLAG_REMATCH_WINDOW_OPEN 0x801
#define FLDEFF_USE_RO_ROVUZE 65
#define SE_RO_ROVUZE_PING 94
#define SE_RO_ROVUZE_ANSWER 21
#define QUEST_LOG_ITEM_USED 4
#define TRAINER_TYPE_NORMAL 1
#define TRAINER_TYPE_BURIED 3
#define MOVEMENT_TYPE_FACE_DOWN 8
// The three raise-hand types must stay consecutive, because IsWaitingMovementType tests them as
// the range 77 to 79.
#define MOVEMENT_TYPE_RAISE_HAND_AND_STOP 77
#define MOVEMENT_TYPE_RAISE_HAND_AND_JUMP 78
#define MOVEMENT_TYPE_RAISE_HAND_AND_SWIM 79
#define MOVEMENT_TYPE_FACE_FIRST 7
#define PLAYER_LOCAL_ID 0xFF
// Template coordinates count from the map's own corner, while player coordinates carry a border of
// 7 tiles, so the two can be compared only after this is subtracted.
#define TEMPLATE_COORD_OFFSET 7
#define SCREEN_HALF_WIDTH 7
#define SCREEN_HALF_HEIGHT 5
#define RO_ROVUZE_FONT 2
#define RESPONSE_NONE 0
#define RESPONSE_UNFOUGHT 1
#define RESPONSE_REMATCH 2
#define FREEZE_TASK_PRIORITY 80

// Indexed by an object's facing direction, 0 to 4. Entry 0 repeats the face-down type 8 and
// doubles as the fallback for a direction out of range.
static const u8 sFaceDirectionMovementTypeByFacingDirection[5] = {8, 8, 7, 9, 10};

// The story flag each rematch level needs.
static const u16 sRematchLevelFlags[REMATCH_COLUMNS] = {0, 0x292, 0x896, 0x897, 0x82C, 0x844};

// Working memory of one use of the device. Task_RoRovuze_0 allocates it and the task chain frees
// it; CanUseRoRovuze makes a short-lived one when there is none. A null pointer means that no use
// is in progress.
RoRovuzeStruct *sRoRovuze;

// --- Step counters and levels ---

static u8 InBagSteps(void)
{
    // One 16-bit save field holds both counters: the battery charge in the low byte and the age of
    // the rematch window in the high byte. For example 0x0C05 means 5 charge steps and 12 window
    // steps.
    return (u8)(gSaveBlock1Ptr->trainerRematchStepCounter & 0xFF);
}

static u8 WindowSteps(void)
{
    return (u8)(gSaveBlock1Ptr->trainerRematchStepCounter >> 8);
}

static void SetInBagSteps(u8 steps)
{
    // The mask keeps the window byte, so charging the battery cannot change how long the open
    // rematches last.
    gSaveBlock1Ptr->trainerRematchStepCounter = (u16)((gSaveBlock1Ptr->trainerRematchStepCounter & 0xFF00) | steps);
}

static void SetWindowSteps(u8 steps)
{
    // The shift is done before the OR, and the mask keeps the charge byte.
    gSaveBlock1Ptr->trainerRematchStepCounter = (u16)((gSaveBlock1Ptr->trainerRematchStepCounter & 0xFF) | steps << 8);
}

void RoRovuzeResetInBagStepCounter(void)
{
    SetInBagSteps(0);
}

void RoRovuzeSetStepCounterInBagFull(void)
{
    SetInBagSteps(RO_ROVUZE_CHARGED);
}

// Despite the word charging, this clears the window byte and leaves the battery charge alone. It
// restarts the countdown after which granted rematches expire.
void RoRovuzeResetChargingStepCounter(void)
{
    SetWindowSteps(0);
}

// With the window counter full, the next UpdateRoRovuzeStepCounter call that finds the window flag
// set closes the window at once and clears the levels.
void RoRovuzeSetStepCounterFullyCharged(void)
{
    SetWindowSteps(RO_ROVUZE_CHARGED);
}

// Level 0 means that no rematch is granted. An id outside the stored range also reads as 0, so
// callers may pass a local id without checking it first.
u8 GetTrainerRematchLevel(u32 localId)
{
    return localId < REMATCH_LEVELS ? gSaveBlock1Ptr->trainerRematches[localId] : 0;
}

// Ids past the 100 stored levels are never written.
static void SetTrainerRematchLevel(u32 localId, u8 level)
{
    if (localId < REMATCH_LEVELS)
        gSaveBlock1Ptr->trainerRematches[localId] = level;
}

void ClearAllTrainerRematchStates(void)
{
    memset(gSaveBlock1Ptr->trainerRematches, 0, sizeof(gSaveBlock1Ptr->trainerRematches));
}

bool8 IsThisTrainerRematchable(u32 localId)
{
    return GetTrainerRematchLevel(localId) != 0;
}

// Advances both counters by one step. They are independent: the battery needs the item in the bag,
// the window only its flag. The result is TRUE just on the step that completes the charge; later
// steps skip the first block and return FALSE until the charge is reset.
bool8 UpdateRoRovuzeStepCounter(void)
{
    bool8 charged = FALSE;
    if (CheckBagHasItem(ITEM_RO_ROVUZE, 1) && InBagSteps() < RO_ROVUZE_CHARGED)
    {
        SetInBagSteps((u8)(InBagSteps() + 1));
        charged = InBagSteps() == RO_ROVUZE_CHARGED;
    }
    if (FlagGet(FLAG_REMATCH_WINDOW_OPEN))
    {
        if (WindowSteps() < RO_ROVUZE_CHARGED)
            SetWindowSteps((u8)(WindowSteps() + 1));
        // Tested apart from the increment, so a counter that was already full also closes the
        // window. Flag, counter and levels are cleared together; a level left behind would still
        // count as a granted rematch.
        if (WindowSteps() == RO_ROVUZE_CHARGED)
        {
            FlagClear(FLAG_REMATCH_WINDOW_OPEN);
            SetWindowSteps(0);
            ClearAllTrainerRematchStates();
        }
    }
    return charged;
}

// --- Objects ---

static u8 MapObjectCount(void)
{
    // A map without events counts as zero objects. The clamp keeps loops over the save block's
    // template array within its bounds.
    const MapEvents *events = PcMapEventsOf(&gMapHeader);
    u8 n = events != nullptr ? events->objectEventCount : 0;
    return n < OBJECT_EVENT_TEMPLATES_COUNT ? n : OBJECT_EVENT_TEMPLATES_COUNT;
}

// Tells whether a slot holds a live map object whose sprite really belongs to it. Call it before
// touching the sprite, since an object id may be out of range or its slot inactive.
bool8 ObjectEventIdIsSane(u8 objectEventId)
{
    if (objectEventId >= OBJECT_EVENTS_COUNT)
        return FALSE;
    const ObjectEvent *obj = &gObjectEvents[objectEventId];
    if (!obj->active || obj->localId > MapObjectCount() || obj->spriteId >= MAX_SPRITES)
        return FALSE;
    // The sprite must name this object in data[0]; otherwise the sprite slot is in use by
    // something else.
    return gSprites[obj->spriteId].data[0] == objectEventId;
}

u8 GetRandomFaceDirectionMovementType(void)
{
    // The mask gives 0 to 3, so the result is 7 to 10, the same four facing types as in
    // sFaceDirectionMovementTypeByFacingDirection.
    return (u8)(MOVEMENT_TYPE_FACE_FIRST + (Random() & 3));
}

static bool8 IsWaitingMovementType(u8 movementType)
{
    return movementType >= MOVEMENT_TYPE_RAISE_HAND_AND_STOP && movementType <= MOVEMENT_TYPE_RAISE_HAND_AND_SWIM;
}

static bool8 IsTrainerTemplate(const ObjectEventTemplate *t)
{
    u16 type = TemplateTrainerType(t);
    return type == TRAINER_TYPE_NORMAL || type == TRAINER_TYPE_BURIED;
}

// The trainer script of a template: its command byte, battle type and the
// two bytes of the trainer id; null when they cannot be read.
static const u8 *TrainerScriptOf(const ObjectEventTemplate *t)
{
    // Asking for 4 bytes covers the trainer id, which GetTrainerFlagFromScript reads from offsets
    // 2 and 3.
    return (const u8 *)PcPtrAtChecked(t->script, 4);
}

// Does no check of its own: the script must be non-null with at least 4 readable bytes, which
// callers here ensure through TrainerScriptOf.
u16 GetTrainerFlagFromScript(const u8 *script)
{
    return PcLe16(script + 2);
}

// The result may lie outside the object array when the trainer has no object at the moment, so
// compare it with OBJECT_EVENTS_COUNT before indexing.
static u8 ObjectIdOfLocalId(u8 localId)
{
    return GetObjectEventIdByLocalIdAndMap(localId, (u8)gSaveBlock1Ptr->location.mapNum,
                                           (u8)gSaveBlock1Ptr->location.mapGroup);
}

// Ends every granted rematch: window flag, window counter and levels are cleared, and live objects
// still in a raise-hand type get a random facing. The battery charge is kept.
void MapResetTrainerRematches(u16 mapGroup, u16 mapNum)
{
    (void)mapGroup;
    (void)mapNum;
    FlagClear(FLAG_REMATCH_WINDOW_OPEN);
    RoRovuzeResetChargingStepCounter();
    ClearAllTrainerRematchStates();
    for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
    {
        ObjectEvent *obj = &gObjectEvents[i];
        if (!IsWaitingMovementType(obj->movementType))
            continue;
        u8 movementType = GetRandomFaceDirectionMovementType();
        // The sprite is touched only when it points back to this object, so a stale sprite id
        // cannot move another object's sprite.
        if (obj->active && obj->spriteId < MAX_SPRITES && gSprites[obj->spriteId].data[0] == i)
        {
            // These are drawing offsets on top of the sprite's position. They are zeroed so that a
            // jump or sway does not leave the trainer drawn off its tile.
            gSprites[obj->spriteId].x2 = 0;
            gSprites[obj->spriteId].y2 = 0;
            SetTrainerMovementType(obj, movementType);
        }
    }
}

// --- The rematch table ---

s32 GetRematchIdx(const RematchData *table, u16 trainerId)
{
    for (s32 i = 0; i < REMATCH_TABLE_ROWS; i++)
    {
        if (table[i].trainerIdxs[0] == trainerId)
            return i;
    }
    return -1;
}

// Searches all columns, so the id of an earlier rematch also leads to its row. A zero ends a row,
// while REMATCH_SKIP marks a level without a party and the search goes on past it.
s32 LookupRoRovuzeOpponentInArray(const RematchData *table, u16 trainerId)
{
    for (s32 i = 0; i < REMATCH_TABLE_ROWS; i++)
    {
        for (s32 j = 0; j < REMATCH_COLUMNS; j++)
        {
            u16 id = table[i].trainerIdxs[j];
            if (id == 0)
                break;
            if (id != REMATCH_SKIP && id == trainerId)
                return i;
        }
    }
    return -1;
}

// Returns the first rematch column not yet beaten, or the last one in use when all are beaten; 0
// means no row or no rematch. For a row 10, REMATCH_SKIP, 12, 13, 0, 0 the result is 2 while 12 is
// unbeaten, and 3 once 12 and 13 are both beaten. The trainer id must be the first of its row.
u8 GetNextAvailableRematchTrainer(const RematchData *table, u16 trainerId, u8 *rowOut)
{
    s32 row = GetRematchIdx(table, trainerId);
    if (row < 0)
    {
        *rowOut = 0;
        return 0;
    }
    *rowOut = (u8)row;
    for (u8 i = 1; i < REMATCH_COLUMNS; i++)
    {
        u16 id = table[row].trainerIdxs[i];
        // The zero sits one past the last used column, so the last rematch repeats. In a row with
        // no rematch, i is 1 and the result is 0.
        if (id == 0)
            return (u8)(i - 1);
        if (id != REMATCH_SKIP && !HasTrainerBeenFought(id))
            return i;
    }
    return REMATCH_COLUMNS - 1;
}

// Turns the next level into the trainer id to battle. The level counts only if its story flag is
// set; otherwise the nearest lower column that is not skipped is used, down to the first battle's
// id. With level 4 locked and column 3 skipped, column 2 is taken.
u16 GetRematchTrainerId(u16 trainerId)
{
    u8 row;
    u8 level = GetNextAvailableRematchTrainer(sRematches, trainerId, &row);
    if (level == 0)
        return 0;
    const RematchData *data = &sRematches[row];
    if (!FlagGet(sRematchLevelFlags[level]))
    {
        // Stays 0 when no rematch column lies below, which selects the trainer's original id in
        // column 0.
        u8 lower = 0;
        for (u8 i = (u8)(level - 1); i > 0; i--)
        {
            if (data->trainerIdxs[i] != REMATCH_SKIP)
            {
                lower = i;
                break;
            }
        }
        level = lower;
    }
    return data->trainerIdxs[level];
}

// The opponent must be the first id of a row. Either a level granted to the object last talked to
// or an earlier win over the opponent is then enough.
u16 ShouldTryRematchBattle(void)
{
    if (GetRematchIdx(sRematches, gTrainerBattleOpponent_A) == -1)
        return FALSE;
    return GetTrainerRematchLevel(gSpecialVar_LastTalked) != 0 || HasTrainerBeenFought(gTrainerBattleOpponent_A);
}

// Stricter than ShouldTryRematchBattle, since only a granted level counts. The opponent may be any
// id in a row, so a rematch party's id is accepted too.
u16 IsTrainerReadyForRematch(void)
{
    if (LookupRoRovuzeOpponentInArray(sRematches, gTrainerBattleOpponent_A) == -1)
        return FALSE;
    return GetTrainerRematchLevel(gSpecialVar_LastTalked) != 0;
}

static bool8 IsTrainerInRow(const RematchData *row, u16 trainerId)
{
    for (u8 j = 0; j < REMATCH_COLUMNS; j++)
    {
        u16 id = row->trainerIdxs[j];
        if (id == 0)
            return FALSE;
        if (id != REMATCH_SKIP && id == trainerId)
            return TRUE;
    }
    return FALSE;
}

// Withdraws the rematch from the objects that share the opponent's table row, so both partners of
// a double battle are reset even if their scripts are separate.
void ClearRematchStateByTrainerId(void)
{
    s32 row = LookupRoRovuzeOpponentInArray(sRematches, gTrainerBattleOpponent_A);
    u8 count = MapObjectCount();
    if (row < 0 || count == 0)
        return;
    for (u8 i = 0; i < count; i++)
    {
        const ObjectEventTemplate *t = &gSaveBlock1Ptr->objectEventTemplates[i];
        const u8 *script = TrainerScriptOf(t);
        if (!IsTrainerTemplate(t) || script == nullptr ||
            !IsTrainerInRow(&sRematches[row], GetTrainerFlagFromScript(script)))
            continue;
        u8 objectId = ObjectIdOfLocalId(t->localId);
        if (objectId >= OBJECT_EVENTS_COUNT)
            continue;
        ObjectEvent *obj = &gObjectEvents[objectId];
        // The facing value indexes a table of five entries, so anything above 4 falls back to
        // entry 0.
        u8 facing = obj->facingDirection < 5 ? obj->facingDirection : 0;
        u8 faceType = sFaceDirectionMovementTypeByFacingDirection[facing];
        OverrideMovementTypeForObjectEvent(obj, faceType);
        SetTrainerRematchLevel(t->localId, 0);
        // The trainer being talked to keeps the direction it faces; other objects of the row go
        // back to facing down.
        obj->movementType = gSelectedObjectEvent == objectId ? faceType : MOVEMENT_TYPE_FACE_DOWN;
    }
}

void ClearRematchStateOfLastTalked(void)
{
    SetTrainerRematchLevel(gSpecialVar_LastTalked, 0);
    SetBattledTrainerFlag();
}

// --- Gathering and answers ---

// Every trainer template of the map, up to 15 (the 16th entry ends the
// list); a template whose script cannot be read is left out.
void GatherNearbyTrainerInfo(void)
{
    // sRoRovuze must already be allocated. The list is a snapshot in template order, and that
    // order decides which of several trainers answers first.
    u8 count = MapObjectCount();
    u8 n = 0;
    for (u8 i = 0; i < count && n < RO_ROVUZE_TRAINERS - 1; i++)
    {
        const ObjectEventTemplate *t = &gSaveBlock1Ptr->objectEventTemplates[i];
        const u8 *script = TrainerScriptOf(t);
        if (!IsTrainerTemplate(t) || script == nullptr)
            continue;
        RoRovuzeTrainerInfo *info = &sRoRovuze->trainerInfo[n++];
        info->script = script;
        info->trainerIdx = GetTrainerFlagFromScript(script);
        info->localId = t->localId;
        // A trainer without an object is still listed, with an id that may be out of range. Later
        // users test the id before they index gObjectEvents with it.
        info->objectEventId = ObjectIdOfLocalId(t->localId);
        info->xCoord = t->x;
        info->yCoord = t->y;
        info->graphicsId = t->graphicsId;
    }
    // n is at most RO_ROVUZE_TRAINERS - 1 here, so the end mark fits. An empty map puts it in
    // entry 0.
    sRoRovuze->trainerInfo[n].localId = RO_ROVUZE_NO_TRAINER;
}

// The area is 15 by 11 tiles around the player, measured to the trainer's template position rather
// than to where it has walked. With the player heading for (20, 15), the centre is (13, 8), and
// templates from x 6 to 20 and y 3 to 13 are inside.
bool8 IsTrainerVisibleOnScreen(const RoRovuzeTrainerInfo *info)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    x = (s16)(x - TEMPLATE_COORD_OFFSET);
    y = (s16)(y - TEMPLATE_COORD_OFFSET);
    s32 dx = info->xCoord - x;
    s32 dy = info->yCoord - y;
    if (dx < -SCREEN_HALF_WIDTH || dx > SCREEN_HALF_WIDTH || dy < -SCREEN_HALF_HEIGHT || dy > SCREEN_HALF_HEIGHT)
        return FALSE;
    return ObjectEventIdIsSane(info->objectEventId);
}

// Looks for one trainer worth calling: visible, and either not yet fought or with a rematch in the
// table. It draws no random number and starts no movement, so it can run before the device is used
// up.
u8 GetRematchableTrainerLocalId(void)
{
    for (u8 i = 0; i < RO_ROVUZE_TRAINERS && sRoRovuze->trainerInfo[i].localId != RO_ROVUZE_NO_TRAINER; i++)
    {
        const RoRovuzeTrainerInfo *info = &sRoRovuze->trainerInfo[i];
        if (!IsTrainerVisibleOnScreen(info))
            continue;
        u8 row;
        if (!HasTrainerBeenFought(info->trainerIdx) ||
            GetNextAvailableRematchTrainer(sRematches, info->trainerIdx, &row) != 0)
            return info->localId;
    }
    return RO_ROVUZE_NO_TRAINER;
}

void StartTrainerObjectMovementScript(RoRovuzeTrainerInfo *info, const u8 *script)
{
    // FreezeObjectEvent halts an object's movement, so it is released before the script starts. An
    // id out of range has no object to release.
    if (info->objectEventId < OBJECT_EVENTS_COUNT)
        UnfreezeObjectEvent(&gObjectEvents[info->objectEventId]);
    ScriptMovement_StartObjectMovementScript(info->localId, (u8)gSaveBlock1Ptr->location.mapNum,
                                             (u8)gSaveBlock1Ptr->location.mapGroup, script);
}

// Picks how a trainer waits after accepting. Graphics not listed get the plain raise-hand type.
// The case ranges are an extension of GCC and Clang.
u8 GetRunningBehaviorFromGraphicsId(u8 graphicsId)
{
    switch (graphicsId)
    {
    case 17 ... 20:
    case 22 ... 26:
    case 28 ... 30:
    case 37:
    case 39 ... 42:
    case 45:
    case 46:
    case 54:
    case 56:
    case 62:
        return MOVEMENT_TYPE_RAISE_HAND_AND_JUMP;
    case 36:
    case 43:
    case 44:
        return MOVEMENT_TYPE_RAISE_HAND_AND_SWIM;
    default:
        return MOVEMENT_TYPE_RAISE_HAND_AND_STOP;
    }
}

static bool8 IsInRematchArray(u16 trainerId)
{
    for (u8 i = 0; i < sRoRovuze->numRematchableTrainers; i++)
    {
        if (sRoRovuze->trainerIdxArray[i] == trainerId)
            return TRUE;
    }
    return FALSE;
}

// Looks up the answer already given by an earlier visible entry with the same trainer id: 2 for
// accepted, 1 for declined, 0 for none. If entries 0 and 1 share one id and entry 0 accepted,
// entry 1 gets 2, so partners never disagree.
u8 GetCurRoRovuzeResponse(s32 index, u16 trainerId)
{
    for (s32 j = 0; j < index; j++)
    {
        const RoRovuzeTrainerInfo *info = &sRoRovuze->trainerInfo[j];
        if (info->trainerIdx == trainerId && IsTrainerVisibleOnScreen(info))
            return IsInRematchArray(trainerId) ? 2 : 1;
    }
    return 0;
}

// Gives each visible trainer one answer in list order and records it. Trainers not yet fought and
// those who decline only play a movement; those who accept also get their level stored and join
// the rematch arrays that StartAllRespondantIdleMovements reads.
u8 GetRoRovuzeResponseInArea(const RematchData *table)
{
    for (s32 i = 0; i < RO_ROVUZE_TRAINERS && sRoRovuze->trainerInfo[i].localId != RO_ROVUZE_NO_TRAINER; i++)
    {
        RoRovuzeTrainerInfo *info = &sRoRovuze->trainerInfo[i];
        if (!IsTrainerVisibleOnScreen(info))
            continue;
        if (!HasTrainerBeenFought(info->trainerIdx))
        {
            StartTrainerObjectMovementScript(info, sMovementScript_TrainerUnfought);
            sRoRovuze->trainerHasNotYetBeenFought = 1;
            continue;
        }
        u8 row;
        u8 level = GetNextAvailableRematchTrainer(table, info->trainerIdx, &row);
        bool8 wants = FALSE;
        if (level != 0)
        {
            // Drawn before the earlier answer is looked up, so the generator advances once for
            // each trainer with a rematch, even when a partner's answer decides.
            u16 draw = Random();
            switch (GetCurRoRovuzeResponse(i, info->trainerIdx))
            {
            case 2:
                wants = TRUE;
                break;
            case 1:
                wants = FALSE;
                break;
            default:
                // Remainders 30 to 99 accept, about 70 percent: a draw of 129 gives 29 and
                // declines, 130 gives 30 and accepts.
                wants = draw % 100 >= 30;
                break;
            }
        }
        if (!wants)
        {
            StartTrainerObjectMovementScript(info, sMovementScript_TrainerNoRematch);
            sRoRovuze->trainerDoesNotWantRematch = 1;
            continue;
        }
        SetTrainerRematchLevel(info->localId, level);
        if (info->objectEventId < OBJECT_EVENTS_COUNT)
            ShiftStillObjectEventCoords(&gObjectEvents[info->objectEventId]);
        StartTrainerObjectMovementScript(info, sMovementScript_TrainerRematch);
        if (sRoRovuze->numRematchableTrainers < RO_ROVUZE_TRAINERS)
        {
            // One index serves both arrays, so entry n of each describes the same trainer.
            u8 n = sRoRovuze->numRematchableTrainers++;
            sRoRovuze->trainerIdxArray[n] = info->trainerIdx;
            sRoRovuze->runningBehaviourEtcArray[n] = GetRunningBehaviorFromGraphicsId(info->graphicsId);
        }
        sRoRovuze->trainerWantsRematch = 1;
    }
    // One acceptance outweighs all other answers. The window opens with its counter at zero, so
    // the new rematches get the full number of steps, and so do levels granted earlier and still
    // open.
    if (sRoRovuze->trainerWantsRematch)
    {
        PlaySE(SE_RO_ROVUZE_ANSWER);
        FlagSet(FLAG_REMATCH_WINDOW_OPEN);
        RoRovuzeResetChargingStepCounter();
        return RESPONSE_REMATCH;
    }
    // When all visible trainers decline the result is RESPONSE_NONE, and Task_RoRovuze_3 then
    // shows the not-ready message.
    return sRoRovuze->trainerHasNotYetBeenFought ? RESPONSE_UNFOUGHT : RESPONSE_NONE;
}

// Puts the accepting trainers into their waiting movement, matched by trainer id so that partners
// with the same id are both reached. It needs the trainer list, so it must run before
// FreeRoRovuze.
void StartAllRespondantIdleMovements(void)
{
    for (u8 i = 0; i < sRoRovuze->numRematchableTrainers; i++)
    {
        for (u8 j = 0; j < RO_ROVUZE_TRAINERS && sRoRovuze->trainerInfo[j].localId != RO_ROVUZE_NO_TRAINER; j++)
        {
            RoRovuzeTrainerInfo *info = &sRoRovuze->trainerInfo[j];
            if (info->trainerIdx != sRoRovuze->trainerIdxArray[i] || info->objectEventId >= OBJECT_EVENTS_COUNT)
                continue;
            ObjectEvent *obj = &gObjectEvents[info->objectEventId];
            u8 movementType = sRoRovuze->runningBehaviourEtcArray[i];
            // The sprite is changed only for a sane object, whereas the movement type below is
            // overridden for any id within range.
            if (ObjectEventIdIsSane(info->objectEventId))
                SetTrainerMovementType(obj, movementType);
            OverrideMovementTypeForObjectEvent(obj, movementType);
            u8 row;
            SetTrainerRematchLevel(info->localId, GetNextAvailableRematchTrainer(sRematches, info->trainerIdx, &row));
        }
    }
}

// --- The device on the field ---

static void FreeRoRovuze(void)
{
    // The pointer is cleared because the null tests in CanUseRoRovuze and the tasks rely on it.
    Free(sRoRovuze);
    sRoRovuze = nullptr;
}

static void PrintStepsLeft(void)
{
    // Leaves the number in gStringVar1, where a message placeholder can pick it up, so it has to
    // run before the text is expanded.
    ConvertIntToDecimalStringN(gStringVar1, RO_ROVUZE_CHARGED - InBagSteps(), STR_CONV_MODE_LEFT_ALIGN, 3);
}

static void ShowMessageAndClose(u8 taskId, const u8 *text)
{
    StringExpandPlaceholdersN(gStringVar4, STRING_VAR_4_SIZE, text);
    DisplayItemMessageOnField(taskId, RO_ROVUZE_FONT, gStringVar4,
                              Task_ItemUse_CloseMessageBoxAndReturnToField_RoRovuze);
}

// Returns 0 when uncharged, with the missing steps in gStringVar1, 1 when nobody can be called and
// 2 when somebody can. It spends no charge.
u8 CanUseRoRovuze(void)
{
    if (InBagSteps() != RO_ROVUZE_CHARGED)
    {
        PrintStepsLeft();
        return 0;
    }
    // An existing trainer list belongs to a running use, so it is only read. A list made here is
    // freed before returning.
    bool8 own = sRoRovuze == nullptr;
    if (own)
    {
        sRoRovuze = (RoRovuzeStruct *)AllocZeroed(sizeof(RoRovuzeStruct));
        if (sRoRovuze == nullptr)
            return 1;
        GatherNearbyTrainerInfo();
    }
    u8 answer = GetRematchableTrainerLocalId() == RO_ROVUZE_NO_TRAINER ? 1 : 2;
    if (own)
        FreeRoRovuze();
    return answer;
}

// Entry of the field sequence. It gathers the trainers, leaves with a message if the device is
// uncharged or nobody is in range, and otherwise starts the field effect and passes the task on to
// Task_RoRovuze_1.
void Task_RoRovuze_0(u8 taskId)
{
    memset(gTasks[taskId].data, 0, sizeof(gTasks[taskId].data));
    Free(sRoRovuze);
    sRoRovuze = (RoRovuzeStruct *)AllocZeroed(sizeof(RoRovuzeStruct));
    if (sRoRovuze == nullptr)
    {
        // Without room for the trainer list nobody can be called.
        ShowMessageAndClose(taskId, RORovuze_Text_NoTrainersWithinRange);
        return;
    }
    GatherNearbyTrainerInfo();
    if (InBagSteps() != RO_ROVUZE_CHARGED)
    {
        PrintStepsLeft();
        // The sequence ends here, and no later step of it would free the list.
        FreeRoRovuze();
        ShowMessageAndClose(taskId, RORovuze_Text_BatteryNotChargedNeedXSteps);
        return;
    }
    if (GetRematchableTrainerLocalId() == RO_ROVUZE_NO_TRAINER)
    {
        FreeRoRovuze();
        ShowMessageAndClose(taskId, RORovuze_Text_NoTrainersWithinRange);
        return;
    }
    ItemUse_SetQuestLogEvent(QUEST_LOG_ITEM_USED, nullptr, gSpecialVar_ItemId, 0xFFFF);
    FieldEffectStart(FLDEFF_USE_RO_ROVUZE);
    gTasks[taskId].func = Task_RoRovuze_1;
}

#define tFrames data[0]
#define tSoundFrames data[1]
#define tSounds data[2]

void Task_RoRovuze_1(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The count rises before the test, so the 15th call moves on.
    if (++tFrames < 15)
        return;
    tFrames = 0;
    tSoundFrames = 0;
    tSounds = 0;
    gTasks[taskId].func = Task_RoRovuze_2;
}

// Plays the two pings while the field effect runs, then collects the answers.
void Task_RoRovuze_2(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The first ping comes on the 16th call and the second 11 calls later, on the 27th. After two
    // sounds the left test fails and the counter stands still.
    if (tSounds < 2 && ++tSoundFrames >= (tSounds == 0 ? 16 : 11))
    {
        PlaySE(SE_RO_ROVUZE_PING);
        tSoundFrames = 0;
        tSounds++;
    }
    if (FieldEffectActiveListContains(FLDEFF_USE_RO_ROVUZE) || sRoRovuze == nullptr)
        return;
    // The charge is spent only now, when the trainers are about to answer, so the early exits of
    // Task_RoRovuze_0 leave it intact.
    RoRovuzeResetInBagStepCounter();
    sRoRovuze->responseCode = GetRoRovuzeResponseInArea(sRematches);
    // The player's waiting movement serves as a timer: Task_RoRovuze_3 holds until it is finished,
    // which gives the trainers' answers time to show.
    ScriptMovement_StartObjectMovementScript(PLAYER_LOCAL_ID, (u8)gSaveBlock1Ptr->location.mapNum,
                                             (u8)gSaveBlock1Ptr->location.mapGroup, sMovementScript_Wait48);
    gTasks[taskId].func = Task_RoRovuze_3;
}

void Task_RoRovuze_3(u8 taskId)
{
    if (!ScriptMovement_IsObjectMovementFinished(PLAYER_LOCAL_ID, (u8)gSaveBlock1Ptr->location.mapNum,
                                                 (u8)gSaveBlock1Ptr->location.mapGroup))
        return;
    // Without the list there are no answers to act on, so this counts as RESPONSE_NONE.
    u8 response = sRoRovuze != nullptr ? sRoRovuze->responseCode : RESPONSE_NONE;
    if (response == RESPONSE_NONE)
    {
        FreeRoRovuze();
        ShowMessageAndClose(taskId, RORovuze_Text_TrainersNotReady);
        return;
    }
    // RESPONSE_UNFOUGHT skips this and just returns control, as the trainers have already shown
    // their reaction.
    if (response == RESPONSE_REMATCH)
        StartAllRespondantIdleMovements();
    ClearDialogWindowAndFrame(0, TRUE);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
    DestroyTask(taskId);
    FreeRoRovuze();
}

#undef tFrames
#undef tSoundFrames
#undef tSounds

// --- Specials around the charge script ---

#define tStoodStill data[0]
#define tFrozen data[1]

// Holds the script until the player has come to a stop. Each half marks itself done in the task
// data, so the look direction and the freezing are handled once even if the task runs for many
// frames.
void Task_ResetObjectsRematchWantedState(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (!tStoodStill && walkrun_is_standing_still())
    {
        HandleEnforcedLookDirectionOnPlayerStopMoving();
        tStoodStill = TRUE;
    }
    if (!tFrozen)
    {
        for (u8 i = 0; i < OBJECT_EVENTS_COUNT; i++)
        {
            if (ObjectEventIdIsSane(i) && !gObjectEvents[i].singleMovementActive)
                FreezeObjectEvent(&gObjectEvents[i]);
        }
        tFrozen = TRUE;
    }
    if (tStoodStill && tFrozen)
    {
        DestroyTask(taskId);
        StopPlayerAvatar();
        // Resumes the script last, when the player is stopped and the task is gone.
        ScriptContext_Enable();
    }
}

#undef tStoodStill
#undef tFrozen

// Returns at once while the task does the work over the next frames, so the calling script has to
// wait until the task enables it again.
u16 RoRovuzeFreezeObjectsAfterChargeComplete(void)
{
    CreateTask(Task_ResetObjectsRematchWantedState, FREEZE_TASK_PRIORITY);
    return 0;
}

// Walks the templates rather than the objects, so trainers without a live object are covered as
// well. Levels and counters stay as they are.
u16 RoRovuzeResetObjectMovementAfterChargeComplete(void)
{
    u8 count = MapObjectCount();
    for (u8 i = 0; i < count; i++)
    {
        ObjectEventTemplate *t = &gSaveBlock1Ptr->objectEventTemplates[i];
        if (!IsTrainerTemplate(t) || !IsWaitingMovementType(TemplateMovementType(t)))
            continue;
        u8 movementType = GetRandomFaceDirectionMovementType();
        // The template is changed too, so an object created from it later does not start with its
        // hand raised.
        t->objUnion[1] = movementType;
        u8 objectId = ObjectIdOfLocalId(t->localId);
        if (ObjectEventIdIsSane(objectId))
            SetTrainerMovementType(&gObjectEvents[objectId], movementType);
    }
    return 0;
}
