// The quest log: the four scenes stored in SaveBlock1, the action stream and
// its encoding, recording and playback of actions, the recap screen (bars,
// description box, palettes) and the closing scene.
#include "script/quest_log_events.h"

#include <cstdint>
#include <cstring>

#include "critter/critter.h"
#include "field/event_objects.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "frontend/map_name_popup.h"
#include "frontend/region_map.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/menu_helpers.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "item/item.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "overworld/wild_encounter.h"
#include "party/critter_storage.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/script.h"
#include "system/main.h"
#include "system/save.h"
#include "system/save_blocks.h"

// --- State ---

u8 gQuestLogState;
u8 gQuestLogPlaybackState;
// Write position inside the current scene's script in SaveBlock1. Null means that nothing can be
// written: no recording is open or the script ran out of room.
u16 *gQuestLogRecordingPointer;
u16 *gQuestLogDefeatedWildCritterRecord;
// Index into the action buffer: the next free slot while recording, the next action to run during
// playback.
u16 gQuestLogCurActionIdx;
u8 gQuestLogFieldInput[4];
QuestLogAction sQuestLogActionRecordBuffer[QL_ACTION_COUNT];
u8 sCurrentSceneNum;
u8 sNumScenes;
// While recording, the frames counted since the last action, stored as the next one's duration.
// During playback, the frames left before the next action runs.
u16 sNextActionDelay;
u16 sMaxActionsInScene;
// Index of the last player movement recorded, used to drop a repeated facing.
u16 sLastQuestLogCursor;
// First buffered action not yet encoded into the save; those before it are already in the stream.
u16 sRecordSequenceStartIdx;
// Pending orders by local id, with the player at 0: [0] holds a movement, [1] a graphics change,
// and 0xFF means none. RunPlaybackActions fills them and QL_UpdateObject takes them.
u8 sMovementScripts[64][2];
// Pointers to the event commands inside the scene's script in the save block, so they must be
// shifted when that block moves.
u16 *sEventData[QL_EVENT_SLOTS];
PlaybackControl sPlaybackControl;
void (*sQuestLogCB)(void);
u8 sWindowIds[3];
static QuestLogAction *sCurSceneActions;
static FlagOrVarRecord *sFlagOrVarRecords;
static u16 sNumFlagsOrVars;
static u16 sFlagOrVarPlayhead;
// The unfaded palettes of the recap; static so that no failed allocation
// can leave the closing scene without them.
static u16 sPalettesBackup[PLTT_BUFFER_SIZE];
static bool8 sPalettesBackedUp;

PC_ASSET_DATA(WindowTemplate, sQuestLogWindowTemplates, 3);
PC_ASSET_DATA(u8, sQuestLogTextColors, 3);
PC_ASSET_DATA(u8, sDescriptionWindow_Gfx, 3 * 32);
PC_ASSET_DATA(u8, sQuestLogTextLineYCoords, 5);
PC_ASSET_DATA(u8, gText_QuestLog_PreviouslyOnYourQuest, QL_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_QuestLog_SavedGameAtLocation, QL_TEXT_CAPACITY);

#define ACTION_KIND_PLAYBACK 1
#define ACTION_KIND_RECORDING 2

static void QLogCB_Recording(void);
static void QLogCB_Playback(void);
static void QuestLog_AdvancePlayhead(void);
static void QuestLog_WaitFadeAndCancelPlayback(void);
static void QuestLog_StartFinalScene(void);
static void DrawPreviouslyOnQuestHeader(u8 sceneNum);
static void DrawSceneDescription(void);
static void QuestLog_CloseTextWindow(void);
static void Task_FinalScene_WaitFade(u8 taskId);
static void Task_QuestLogScene_SavedGame(u8 taskId);
static void Task_WaitAtEndOfQuestLog(u8 taskId);
static void Task_EndQuestLog(u8 taskId);

static QuestLogScene *Scene(u8 sceneNum)
{
    return &gSaveBlock1Ptr->questLog[sceneNum & 3];
}

// The scenes form a ring. Between recordings this index names the slot to be written next, which
// is the oldest scene once all four are in use.
static void NextSceneNum(void)
{
    sCurrentSceneNum++;
    if (sCurrentSceneNum > 3)
        sCurrentSceneNum = 0;
}

// --- Lifecycle and save ---

void ResetQuestLog(void)
{
    // Zeroing sets each startType to 0, which is how an empty scene is recognised.
    std::memset(gSaveBlock1Ptr->questLog, 0, sizeof(gSaveBlock1Ptr->questLog));
    sCurrentSceneNum = 0;
    gQuestLogState = 0;
    sQuestLogCB = nullptr;
    gQuestLogRecordingPointer = nullptr;
    gQuestLogDefeatedWildCritterRecord = nullptr;
    QL_ResetEventStates();
    ResetDeferredLinkEvent();
}

template <typename T>
static void MovePointer(T *&p, intptr_t delta)
{
    if (p != nullptr)
        p = reinterpret_cast<T *>(reinterpret_cast<intptr_t>(p) + delta);
}

void QL_AddASLROffset(SaveBlock1 *oldSaveBlock1)
{
    // Call this after gSaveBlock1Ptr has its new value, passing the old address. Each pointer is
    // shifted by the distance between the two; null stays null.
    intptr_t delta = reinterpret_cast<intptr_t>(gSaveBlock1Ptr) - reinterpret_cast<intptr_t>(oldSaveBlock1);
    MovePointer(gQuestLogDefeatedWildCritterRecord, delta);
    if (gQuestLogState == QL_STATE_OFF)
        return;
    MovePointer(gQuestLogRecordingPointer, delta);
    if (gQuestLogState == QL_STATE_PLAYBACK)
        for (u16 *&event : sEventData)
            MovePointer(event, delta);
}

void SaveQuestLogData(void)
{
    if (MenuHelpers_IsLinkActive() == TRUE)
        return;
    // Cutting first closes the open scene and moves sCurrentSceneNum on, which the sort needs to
    // know where the oldest scene lies.
    QuestLog_CutRecording();
    SortQuestLogInSav1();
}

// Rotates the four scenes in place so the oldest comes first, then closes
// the gaps the empty ones leave.
void SortQuestLogInSav1(void)
{
    QuestLogScene *scenes = gSaveBlock1Ptr->questLog;
    static QuestLogScene sSpare;
    u8 start = sCurrentSceneNum & 3;
    // Each pass moves the first scene to the back. With index 2 the slots hold third, fourth,
    // first, second; two passes give first to fourth.
    for (u8 i = 0; i < start; i++)
    {
        sSpare = scenes[0];
        std::memmove(&scenes[0], &scenes[1], sizeof(QuestLogScene) * (QL_SCENE_COUNT - 1));
        scenes[QL_SCENE_COUNT - 1] = sSpare;
    }
    u8 count = 0;
    for (u8 i = 0; i < QL_SCENE_COUNT; i++)
    {
        if (scenes[i].startType == 0)
            continue;
        // The target index is never above the source index, so copying forward cannot overwrite a
        // scene that is still to be read.
        if (i != count)
            scenes[count] = scenes[i];
        count++;
    }
    for (u8 i = count; i < QL_SCENE_COUNT; i++)
        std::memset(&scenes[i], 0, sizeof(QuestLogScene));
    // Names the next slot to record into: 2 after two scenes, and 0, the oldest, after four.
    sCurrentSceneNum = count % QL_SCENE_COUNT;
}

// --- Scene snapshot ---

static u32 EncodeTemplate(const ObjectEventTemplate *t)
{
    // Coordinates are packed as an 8-bit size plus a sign bit: x in bits 0-8, y in bits 9-17, then
    // elevation in bits 18-23 and movement type in bits 24-31. An x of -3 becomes 0x103. Sizes
    // above 255 do not fit.
    u32 x = t->x < 0 ? (u32)-t->x : (u32)t->x;
    u32 y = t->y < 0 ? (u32)-t->y : (u32)t->y;
    return (x & 0xFF) | ((u32)(t->x < 0) << 8) | ((y & 0xFF) << 9) | ((u32)(t->y < 0) << 17) |
           ((u32)(TemplateElevation(t) & 0x3F) << 18) | ((u32)TemplateMovementType(t) << 24);
}

// Writes just the coordinates, elevation and movement type; the template's other fields keep what
// they held before.
static void DecodeTemplate(u32 v, ObjectEventTemplate *t)
{
    s16 x = (s16)(v & 0xFF), y = (s16)((v >> 9) & 0xFF);
    t->x = (v >> 8) & 1 ? (s16)-x : x;
    t->y = (v >> 17) & 1 ? (s16)-y : y;
    t->objUnion[0] = (u8)((v >> 18) & 0x3F);
    t->objUnion[1] = (u8)(v >> 24);
}

// Writing byte by byte fixes the stored order as little endian on any host and needs no alignment
// of the word.
static void StoreLE32(u32 *word, u32 v)
{
    u8 *b = reinterpret_cast<u8 *>(word);
    b[0] = (u8)v, b[1] = (u8)(v >> 8), b[2] = (u8)(v >> 16), b[3] = (u8)(v >> 24);
}

static u32 LoadLE32(const u32 *word)
{
    const u8 *b = reinterpret_cast<const u8 *>(word);
    return (u32)b[0] | ((u32)b[1] << 8) | ((u32)b[2] << 16) | ((u32)b[3] << 24);
}

static void SetNPCInitialCoordsAtScene(QuestLogScene *scene)
{
    for (u32 i = 0; i < OBJECT_EVENT_TEMPLATES_COUNT; i++)
        StoreLE32(&scene->objectEventTemplates[i], EncodeTemplate(&gSaveBlock1Ptr->objectEventTemplates[i]));
}

static void QL_LoadObjectsAndTemplates(QuestLogScene *scene)
{
    for (u32 i = 0; i < OBJECT_EVENT_TEMPLATES_COUNT; i++)
        DecodeTemplate(LoadLE32(&scene->objectEventTemplates[i]), &gSaveBlock1Ptr->objectEventTemplates[i]);
    // The objects are loaded last because the call is given the templates decoded just above.
    QL_LoadObjects(scene, gSaveBlock1Ptr->objectEventTemplates);
}

static u16 CountPartyAndBoxes(void)
{
    u16 party = 0, box = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) != 0)
            party++;
    for (u8 b = 0; b < TOTAL_BOXES_COUNT; b++)
        for (u8 p = 0; p < IN_BOX_COUNT; p++)
            if (GetBoxCritterDataAt(b, p, CRITTER_FIELD_SPECIES) != 0)
                box++;
    // The party count sits above a 12-bit box count: 3 in the party and 20 in boxes give 0x3014.
    // QL_ResetPartyAndPC splits it again.
    return (u16)((party << 12) + box);
}

// Packs 64 rematch entries into four variables, one bit each. Only zero or non-zero survives, so
// RestoreTrainerRematches puts 30 into each entry whose bit is set, whatever its earlier value.
static void BackUpTrainerRematches(void)
{
    for (u16 i = 0; i < 4; i++)
    {
        u16 bits = 0;
        for (u16 j = 0; j < 16; j++)
            if (gSaveBlock1Ptr->trainerRematches[16 * i + j] != 0)
                bits |= (u16)(1 << j);
        VarSet((u16)(VAR_QLBAK_TRAINER_REMATCHES + i), bits);
    }
}

static void RestoreTrainerRematches(void)
{
    for (u16 i = 0; i < 4; i++)
    {
        u16 bits = VarGet((u16)(VAR_QLBAK_TRAINER_REMATCHES + i));
        for (u16 j = 0; j < 16; j++)
            gSaveBlock1Ptr->trainerRematches[16 * i + j] = (bits >> j) & 1 ? 30 : 0;
    }
}

// --- Action buffer ---

static void ResetActions(u8 kind, QuestLogAction *actions, u16 size)
{
    // The size is in bytes and is turned into a count of actions here. The buffer belongs to the
    // caller and has to outlive the scene, since the recorders and the playback keep using this
    // pointer.
    sCurSceneActions = actions;
    sMaxActionsInScene = (u16)(size / sizeof(QuestLogAction));
    if (kind == ACTION_KIND_RECORDING)
    {
        // Unused slots are marked empty with duration 0xFFFF, a value playback does not take as a
        // delay.
        for (u16 i = 0; i < sMaxActionsInScene; i++)
            actions[i] = {{0, 0, 0, 0}, 0xFFFF, QL_ACTION_EMPTY};
        u8 facing = 0;
        switch (GetPlayerFacingDirection())
        {
        case DIR_NORTH:
            facing = 1;
            break;
        case DIR_WEST:
            facing = 2;
            break;
        case DIR_EAST:
            facing = 3;
            break;
        default:
            facing = 0;
            break;
        }
        // A recording opens with the player's facing and an empty input, both without delay, so
        // the next free slot is 2. Facing values 0 to 3 are movement actions, which
        // QuestLogRecordPlayerStep relies on when it looks for repeats.
        actions[0] = {{0, 0, 0, facing}, 0, QL_ACTION_MOVEMENT};
        actions[1] = {{0, 0, 0, 0}, 0, QL_ACTION_INPUT};
        gQuestLogCurActionIdx = 2;
        sNextActionDelay = 0;
        sLastQuestLogCursor = 0;
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_RECORDING;
    }
    else if (kind == ACTION_KIND_PLAYBACK)
    {
        std::memset(sMovementScripts, 0xFF, sizeof(sMovementScripts));
        std::memset(gQuestLogFieldInput, 0, sizeof(gQuestLogFieldInput));
        gQuestLogCurActionIdx = 0;
        sLastQuestLogCursor = 0;
        sNextActionDelay = actions[0].duration;
        // The player's first movement is made pending at once, so the opening facing does not wait
        // for the first playback tick. The buffer must therefore be decoded before this call.
        sMovementScripts[0][0] = actions[0].data[3];
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_RUNNING;
    }
    else
    {
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
    }
}

// --- Stream commands ---

bool8 QL_FitsInScene(const void *cursor, u32 bytes)
{
    // The cursor has to lie inside one of the four scripts, with the bytes fitting before that
    // script's end. Null and a cursor exactly at the end both fail, so the readers and writers
    // built on this return null there.
    if (cursor == nullptr || gSaveBlock1Ptr == nullptr)
        return FALSE;
    uintptr_t p = reinterpret_cast<uintptr_t>(cursor);
    for (u8 i = 0; i < QL_SCENE_COUNT; i++)
    {
        uintptr_t start = reinterpret_cast<uintptr_t>(gSaveBlock1Ptr->questLog[i].script);
        uintptr_t end = start + sizeof(gSaveBlock1Ptr->questLog[i].script);
        if (p >= start && p < end)
            return bytes <= end - p;
    }
    return FALSE;
}

// A command takes four halfwords: id, duration, then the data bytes in pairs, low byte first. Data
// {5, 0, 0, 3} is stored as 0x0005 and 0x0300. Returns the position after it, or null with nothing
// written.
static u16 *WriteActionCommand(u16 *cursor, u16 id, const QuestLogAction *a)
{
    if (!QL_FitsInScene(cursor, 8))
        return nullptr;
    cursor[0] = id;
    cursor[1] = a->duration;
    cursor[2] = (u16)(a->data[0] | (a->data[1] << 8));
    cursor[3] = (u16)(a->data[2] | (a->data[3] << 8));
    return cursor + 4;
}

u16 *QL_RecordAction_Input(u16 *cursor, const QuestLogAction *action)
{
    return WriteActionCommand(cursor, QL_CMD_INPUT, action);
}

u16 *QL_RecordAction_MovementOrGfxChange(u16 *cursor, const QuestLogAction *action)
{
    return WriteActionCommand(cursor, action->type == QL_ACTION_GFX_CHANGE ? QL_CMD_GFX_CHANGE : QL_CMD_MOVEMENT,
                              action);
}

u16 *QL_RecordAction_Wait(u16 *cursor, u16 duration)
{
    if (!QL_FitsInScene(cursor, 4))
        return nullptr;
    cursor[0] = QL_CMD_WAIT;
    cursor[1] = duration;
    return cursor + 2;
}

u16 *QL_RecordAction_SceneEnd(u16 *cursor)
{
    if (!QL_FitsInScene(cursor, 2))
        return nullptr;
    cursor[0] = QL_CMD_SCENE_END;
    return cursor + 1;
}

// Reverses WriteActionCommand. The id is not looked at; the caller has already picked the type
// from it.
static const u16 *ReadActionCommand(const u16 *cursor, QuestLogAction *a, u8 type)
{
    if (!QL_FitsInScene(cursor, 8))
        return nullptr;
    a->type = type;
    a->duration = cursor[1];
    a->data[0] = (u8)cursor[2], a->data[1] = (u8)(cursor[2] >> 8);
    a->data[2] = (u8)cursor[3], a->data[3] = (u8)(cursor[3] >> 8);
    return cursor + 4;
}

const u16 *QL_LoadAction_Input(const u16 *cursor, QuestLogAction *action)
{
    return ReadActionCommand(cursor, action, QL_ACTION_INPUT);
}

const u16 *QL_LoadAction_MovementOrGfxChange(const u16 *cursor, QuestLogAction *action)
{
    // The id itself must be readable before it can select the type; ReadActionCommand then checks
    // the full eight bytes.
    if (!QL_FitsInScene(cursor, 2))
        return nullptr;
    return ReadActionCommand(cursor, action,
                             (cursor[0] & QL_CMD_ID_MASK) == QL_CMD_GFX_CHANGE ? QL_ACTION_GFX_CHANGE
                                                                               : QL_ACTION_MOVEMENT);
}

const u16 *QL_LoadAction_Wait(const u16 *cursor, QuestLogAction *action)
{
    if (!QL_FitsInScene(cursor, 4))
        return nullptr;
    *action = {{0, 0, 0, 0}, cursor[1], QL_ACTION_WAIT};
    return cursor + 2;
}

// The end marker decodes to an empty action, and that is what stops RunPlaybackActions.
const u16 *QL_LoadAction_SceneEnd(const u16 *cursor, QuestLogAction *action)
{
    if (!QL_FitsInScene(cursor, 2))
        return nullptr;
    *action = {{0, 0, 0, 0}, 0, QL_ACTION_EMPTY};
    return cursor + 1;
}

// Encodes the actions recorded since the last call. FALSE when the scene
// has to close (no room, or no more actions are recorded).
static bool8 TryRecordActionSequence(QuestLogAction *actions)
{
    for (u16 i = sRecordSequenceStartIdx; i < gQuestLogCurActionIdx && i < sMaxActionsInScene; i++)
    {
        if (gQuestLogRecordingPointer == nullptr)
            break;
        // Types above QL_ACTION_GFX_CHANGE are written as input commands, so this choice depends
        // on the order of the action type values.
        u16 *next = actions[i].type > QL_ACTION_GFX_CHANGE
                        ? QL_RecordAction_Input(gQuestLogRecordingPointer, &actions[i])
                        : QL_RecordAction_MovementOrGfxChange(gQuestLogRecordingPointer, &actions[i]);
        // The script is full. Dropping the pointer makes every later write fail, and the stopped
        // state keeps the scene from going on.
        if (next == nullptr)
        {
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
            gQuestLogRecordingPointer = nullptr;
            return FALSE;
        }
        gQuestLogRecordingPointer = next;
    }
    // While recording goes on, the next call resumes at the first action not yet saved. If the
    // state was stopped elsewhere, as when the action buffer fills, the stream is closed with an
    // end marker.
    if (gQuestLogPlaybackState != QL_PLAYBACK_STATE_STOPPED)
    {
        sRecordSequenceStartIdx = gQuestLogCurActionIdx;
        return TRUE;
    }
    gQuestLogRecordingPointer = QL_RecordAction_SceneEnd(gQuestLogRecordingPointer);
    return FALSE;
}

// --- Recording ---

void QL_StartRecordingAction(u16 eventId)
{
    if (sCurrentSceneNum > 3)
        sCurrentSceneNum = 0;
    QuestLogScene *scene = Scene(sCurrentSceneNum);
    // Starting a scene discards what the slot held, which is the oldest scene once the ring is
    // full.
    std::memset(scene, 0, sizeof(*scene));
    gQuestLogDefeatedWildCritterRecord = nullptr;
    QL_ResetRepeatEventTracker();
    gQuestLogRecordingPointer = scene->script;
    // Start type 2 makes playback enter through a warp exit, type 1 standing in place. Event 15
    // gives 2, event 20 gives 1. Zero would mark the scene as empty.
    scene->startType = ((eventId >= 12 && eventId <= 19) || eventId == 35) ? 2 : 1;
    // The party and box counts, rematch bits and map layout are put into variables before the
    // variables are copied into the scene below, so the snapshot carries them along.
    VarSet(VAR_QLBAK_PARTY_AND_BOX, CountPartyAndBoxes());
    scene->mapGroup = (u8)gSaveBlock1Ptr->location.mapGroup;
    scene->mapNum = (u8)gSaveBlock1Ptr->location.mapNum;
    scene->warpId = (u8)gSaveBlock1Ptr->location.warpId;
    scene->x = gSaveBlock1Ptr->pos.x;
    scene->y = gSaveBlock1Ptr->pos.y;
    QL_RecordObjects(scene);
    SetNPCInitialCoordsAtScene(scene);
    BackUpTrainerRematches();
    VarSet(VAR_QLBAK_MAP_LAYOUT, gSaveBlock1Ptr->mapLayoutId);
    std::memcpy(scene->flags, gSaveBlock1Ptr->flags, sizeof(scene->flags));
    std::memcpy(scene->vars, gSaveBlock1Ptr->vars, sizeof(scene->vars));
    // The start index is cleared before the buffer is reset and encoded, so the two opening
    // actions reach the script at once.
    sRecordSequenceStartIdx = 0;
    ResetActions(ACTION_KIND_RECORDING, sQuestLogActionRecordBuffer, sizeof(sQuestLogActionRecordBuffer));
    TryRecordActionSequence(sQuestLogActionRecordBuffer);
    gQuestLogState = QL_STATE_RECORDING;
    sQuestLogCB = QLogCB_Recording;
}

// Runs once per RunQuestLogCB call and encodes whatever was buffered since the last one. When no
// more can be recorded it closes the scene and moves on to the next slot.
static void QLogCB_Recording(void)
{
    if (TryRecordActionSequence(sQuestLogActionRecordBuffer) == TRUE)
        return;
    gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
    gQuestLogRecordingPointer = QL_RecordAction_SceneEnd(gQuestLogRecordingPointer);
    gQuestLogState = QL_STATE_OFF;
    sQuestLogCB = nullptr;
    NextSceneNum();
}

void QL_FinishRecordingScene(void)
{
    if (gQuestLogState != QL_STATE_RECORDING)
        return;
    // Actions still waiting in the buffer are encoded before the end marker, or they would be lost
    // from the scene.
    TryRecordActionSequence(sQuestLogActionRecordBuffer);
    QL_RecordAction_SceneEnd(gQuestLogRecordingPointer);
    gQuestLogState = QL_STATE_OFF;
    sQuestLogCB = nullptr;
    gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
    gQuestLogDefeatedWildCritterRecord = nullptr;
    gQuestLogRecordingPointer = nullptr;
    NextSceneNum();
}

// Closes a recording that is in progress: pending actions first, then a one-frame wait, then the
// end marker. The pointers are cleared in any case, so later recording calls write nothing into
// the save.
void QuestLog_CutRecording(void)
{
    TraceFieldCall("QuestLog_CutRecording");
    if (gQuestLogPlaybackState != QL_PLAYBACK_STATE_STOPPED && gQuestLogState == QL_STATE_RECORDING)
    {
        TryRecordActionSequence(sQuestLogActionRecordBuffer);
        QL_RecordWait(1);
        QL_RecordAction_SceneEnd(gQuestLogRecordingPointer);
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
        gQuestLogState = QL_STATE_OFF;
        sQuestLogCB = nullptr;
        NextSceneNum();
    }
    gQuestLogDefeatedWildCritterRecord = nullptr;
    gQuestLogRecordingPointer = nullptr;
}

// Returns the next free action, or null when there is no buffer or it is full. The recorders test
// this first and drop the action if there is no slot.
static QuestLogAction *RecordHead(void)
{
    if (sCurSceneActions == nullptr || gQuestLogCurActionIdx >= sMaxActionsInScene)
        return nullptr;
    return &sCurSceneActions[gQuestLogCurActionIdx];
}

// Fills the current slot without checking or advancing the index. Callers need a RecordHead that
// is not null beforehand and must increment the index afterwards.
static void PutAction(u8 localId, u8 mapNum, u8 mapGroup, u8 value, u8 type)
{
    QuestLogAction *a = &sCurSceneActions[gQuestLogCurActionIdx];
    a->duration = sNextActionDelay;
    a->data[0] = localId;
    a->data[1] = mapNum;
    a->data[2] = mapGroup;
    a->data[3] = value;
    a->type = type;
}

static void RecordPlayerStep(u8 movementActionId)
{
    QuestLogAction *a = RecordHead();
    if (a == nullptr)
        return;
    a->duration = sNextActionDelay;
    a->data[0] = 0;
    a->data[3] = movementActionId;
    a->type = QL_ACTION_MOVEMENT;
    // Remembered before the index moves on, so that the next facing can be compared with this
    // action.
    sLastQuestLogCursor = gQuestLogCurActionIdx;
    gQuestLogCurActionIdx++;
}

void QuestLogRecordPlayerStep(u8 movementActionId)
{
    if (ArePlayerFieldControlsLocked() || RecordHead() == nullptr)
        return;
    // Facing the way the last recorded player action already faces is dropped, and the delay runs
    // on. After a 2, another 2 is skipped but a 3 is stored. Values above 3 are stored each time,
    // since a repeated step is a real movement.
    if (movementActionId <= 3 && sCurSceneActions[sLastQuestLogCursor].data[3] == movementActionId)
        return;
    RecordPlayerStep(movementActionId);
    sNextActionDelay = 0;
}

// Unlike QuestLogRecordPlayerStep, this also records while the controls are locked. The delay
// starts from the given duration, because the frame counter stands still during a lock.
void QuestLogRecordPlayerStepWithDuration(u8 movementActionId, u8 duration)
{
    if (RecordHead() == nullptr)
        return;
    RecordPlayerStep(movementActionId);
    sNextActionDelay = duration;
}

void QuestLogRecordNPCStep(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId)
{
    if (ArePlayerFieldControlsLocked() || RecordHead() == nullptr)
        return;
    PutAction(localId, mapNum, mapGroup, movementActionId, QL_ACTION_MOVEMENT);
    gQuestLogCurActionIdx++;
    sNextActionDelay = 0;
}

void QuestLogRecordNPCStepWithDuration(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId, u8 duration)
{
    if (RecordHead() == nullptr)
        return;
    PutAction(localId, mapNum, mapGroup, movementActionId, QL_ACTION_MOVEMENT);
    gQuestLogCurActionIdx++;
    sNextActionDelay = duration;
}

static void RecordGfx(u8 gfxState)
{
    QuestLogAction *a = RecordHead();
    if (a == nullptr)
        return;
    a->duration = sNextActionDelay;
    a->data[0] = 0;
    a->data[3] = gfxState;
    a->type = QL_ACTION_GFX_CHANGE;
    gQuestLogCurActionIdx++;
}

void QuestLogRecordPlayerAvatarGfxTransition(u8 gfxState)
{
    if (RecordHead() == nullptr)
        return;
    RecordGfx(gfxState);
    sNextActionDelay = 0;
}

void QuestLogRecordPlayerAvatarGfxTransitionWithDuration(u8 gfxState, u8 duration)
{
    if (RecordHead() == nullptr)
        return;
    RecordGfx(gfxState);
    sNextActionDelay = duration;
}

void QL_RecordFieldInput(const void *input)
{
    TraceFieldCall("QL_RecordFieldInput");
    QuestLogAction *a = RecordHead();
    if (a == nullptr || input == nullptr)
        return;
    // The input is read as raw bytes, of which the first and third are kept, so the caller's
    // structure must be at least three bytes long.
    const u8 *in = static_cast<const u8 *>(input);
    a->duration = sNextActionDelay;
    a->data[0] = in[0] & (u8)~0x0C;   // neither start nor select is replayed
    a->data[1] = 0;
    a->data[2] = in[2];
    a->data[3] = 0;
    a->type = QL_ACTION_INPUT;
    gQuestLogCurActionIdx++;
    // No frames are counted while controls are locked. Starting at 1 keeps the next action from
    // getting duration 0 and running in the same playback pass as this input.
    sNextActionDelay = ArePlayerFieldControlsLocked() ? 1 : 0;
}

void QL_RecordWait(u16 duration)
{
    // The wait goes straight into the script and bypasses the buffer, so earlier actions have to
    // be encoded first, as QuestLog_CutRecording does. A null pointer stays null.
    gQuestLogRecordingPointer = QL_RecordAction_Wait(gQuestLogRecordingPointer, duration);
    // The head moves on whether or not the wait fitted, but never past the
    // buffer: later encoding reads the actions up to it.
    if (gQuestLogCurActionIdx < sMaxActionsInScene)
        gQuestLogCurActionIdx++;
}

void QL_AfterRecordFishActionSuccessful(void)
{
    sNextActionDelay++;
}

// Direction 1 begins a ride and 2 ends it. In between, recording is in the no-delay state, where
// QL_TryRunActions counts no frames. During playback, 2 resumes the actions that the escalator
// action had paused.
void QuestLog_OnEscalatorWarp(u8 direction)
{
    TraceFieldCall("QuestLog_OnEscalatorWarp");
    if (direction == 1)
    {
        if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_RECORDING)
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_RECORDING_NO_DELAY;
    }
    else if (direction == 2)
    {
        if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_RECORDING_NO_DELAY)
        {
            // The ride becomes a pause action the playback waits on.
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_RECORDING;
            if (RecordHead() != nullptr)
            {
                PutAction(0, 0, 0, 0, QL_ACTION_ESCALATOR);
                gQuestLogCurActionIdx++;
            }
            sNextActionDelay = 0;
        }
        else if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_ACTION_END)
        {
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_RUNNING;
        }
    }
}

// --- Per-frame tick ---

static void RunPlaybackActions(void)
{
    if (gQuestLogCurActionIdx >= sMaxActionsInScene)
    {
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
        return;
    }
    // Locked controls hold the whole stream, including the countdown, just as recording counts no
    // frames during a lock.
    if (ArePlayerFieldControlsLocked())
        return;
    if (sNextActionDelay != 0)
    {
        sNextActionDelay--;
        return;
    }
    bool ran = false;
    // Runs actions until one has a delay before it. With durations 0, 0 and 5 the first two run in
    // one tick, five ticks count down and the third runs on the tick after.
    for (;;)
    {
        QuestLogAction *a = &sCurSceneActions[gQuestLogCurActionIdx];
        switch (a->type)
        {
        case QL_ACTION_MOVEMENT:
            // Ids of 64 and above have no place in the table and their orders are skipped.
            if (a->data[0] < 64)
                sMovementScripts[a->data[0]][0] = a->data[3];
            break;
        case QL_ACTION_GFX_CHANGE:
            if (a->data[0] < 64)
                sMovementScripts[a->data[0]][1] = a->data[3];
            break;
        case QL_ACTION_INPUT:
            std::memcpy(gQuestLogFieldInput, a->data, 4);
            break;
        case QL_ACTION_ESCALATOR:
            // The index moves past the escalator before pausing, so the stream continues with the
            // next action once QuestLog_OnEscalatorWarp sets it running again.
            gQuestLogCurActionIdx++;
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_ACTION_END;
            if (gQuestLogCurActionIdx < sMaxActionsInScene)
                sNextActionDelay = sCurSceneActions[gQuestLogCurActionIdx].duration;
            return;
        case QL_ACTION_EMPTY:
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
            if (ran)
                sNextActionDelay = a->duration;
            return;
        default:
            break;
        }
        gQuestLogCurActionIdx++;
        ran = true;
        if (gQuestLogCurActionIdx >= sMaxActionsInScene)
        {
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
            return;
        }
        u16 d = sCurSceneActions[gQuestLogCurActionIdx].duration;
        // A duration of 0 lets the loop go straight on. So does 0xFFFF, the mark on unused slots,
        // so that the empty action is reached and stops playback instead of starting a very long
        // wait.
        if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_ACTION_END || (d >= 1 && d <= 0xFFFE))
        {
            sNextActionDelay = d;
            return;
        }
    }
}

// The per-frame clock for both modes. The no-delay and action-end states fall to the default,
// which is what freezes time in them. Filling the buffer stops recording, and the next
// QLogCB_Recording then closes the scene.
void QL_TryRunActions(void)
{
    TraceFieldCall("QL_TryRunActions");
    switch (gQuestLogPlaybackState)
    {
    case QL_PLAYBACK_STATE_RECORDING:
        if (!ArePlayerFieldControlsLocked())
            sNextActionDelay++;
        if (gQuestLogCurActionIdx >= sMaxActionsInScene)
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
        break;
    case QL_PLAYBACK_STATE_RUNNING:
        if (sCurSceneActions != nullptr)
            RunPlaybackActions();
        else
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
        break;
    default:
        break;
    }
}

void RunQuestLogCB(void)
{
    TraceFieldCall("RunQuestLogCB");
    // Steps switch by replacing this pointer, sometimes from inside the callback itself.
    if (sQuestLogCB != nullptr)
        sQuestLogCB();
}

bool8 QuestLogScenePlaybackIsEnding(void)
{
    TraceFieldCall("QuestLogScenePlaybackIsEnding");
    return sPlaybackControl.endMode != 0;
}

void QL_HandleInput(void)
{
    TraceFieldCall("QL_HandleInput");
    // The first decision stands: once an ending has been chosen, later presses are ignored while
    // the fade runs.
    if (sPlaybackControl.endMode != 0)
        return;
    if ((gMain.newKeys & (A_BUTTON)))
    {
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
        // Mode 2 goes on to the next scene after the fade. Mode 1, set for B, drops the remaining
        // scenes and is still read by the closing scene's tasks.
        sPlaybackControl.endMode = 2;
        FadeScreen(FADE_TO_BLACK, -3);
        sQuestLogCB = QuestLog_AdvancePlayhead;
    }
    else if ((gMain.newKeys & (B_BUTTON)))
    {
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
        sPlaybackControl.endMode = 1;
        FadeScreen(FADE_TO_BLACK, -3);
        sQuestLogCB = QuestLog_WaitFadeAndCancelPlayback;
    }
}

// The playback sprite callback: hands the object its pending movement and
// graphics change, then steps its movement.
void QL_UpdateObject(Sprite *sprite)
{
    u16 slot = (u16)sprite->data[0];
    if (slot >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent *object = &gObjectEvents[slot];
    u8 index = object->isPlayer ? 0 : object->localId;
    if (index < 64)
    {
        u8 *pending = sMovementScripts[index];
        // A new movement waits until the current one is finished. If playback stores another in
        // the meantime, it replaces the waiting one.
        if (pending[0] != 0xFF && !ObjectEventIsHeldMovementActive(object))
        {
            ObjectEventSetHeldMovement(object, pending[0]);
            pending[0] = 0xFF;
        }
        // Only the player's graphics are changed; for other objects the order is just cleared.
        if (pending[1] != 0xFF)
        {
            if (object->isPlayer)
                QuestLogUpdatePlayerSprite(pending[1]);
            pending[1] = 0xFF;
        }
    }
    QL_UpdateObjectEventCurrentMovement(object, sprite);
}

// --- Queries ---

u16 GetQuestLogState(void)
{
    TraceFieldCall("GetQuestLogState");
    // The state is returned and also left in gSpecialVar_Result.
    gSpecialVar_Result = gQuestLogState;
    return gQuestLogState;
}

// Reduces the states to 1 for playback, 2 for recording and 0 for stopped, with paused variants
// counted as their main state.
u8 QL_GetPlaybackState(void)
{
    TraceFieldCall("QL_GetPlaybackState");
    switch (gQuestLogPlaybackState)
    {
    case QL_PLAYBACK_STATE_RUNNING:
    case QL_PLAYBACK_STATE_ACTION_END:
        return 1;
    case QL_PLAYBACK_STATE_RECORDING:
    case QL_PLAYBACK_STATE_RECORDING_NO_DELAY:
        return 2;
    default:
        return 0;
    }
}

static bool8 FlagOrVarRecordsOpen(void)
{
    return gQuestLogCurActionIdx > 0 && gQuestLogCurActionIdx < sMaxActionsInScene &&
           sFlagOrVarPlayhead < sNumFlagsOrVars && sFlagOrVarRecords != nullptr;
}

const u16 *QuestLogGetFlagOrVarPtr(bool8 isFlag, u16 idx)
{
    if (!FlagOrVarRecordsOpen())
        return nullptr;
    FlagOrVarRecord *r = &sFlagOrVarRecords[sFlagOrVarPlayhead];
    if (r->idx != (idx & 0x7FFF) || r->isFlag != (isFlag ? 1 : 0))
        return nullptr;
    sFlagOrVarPlayhead++;
    return &r->value;
}

void QuestLogSetFlagOrVar(bool8 isFlag, u16 idx, u16 value)
{
    if (!FlagOrVarRecordsOpen())
        return;
    FlagOrVarRecord *r = &sFlagOrVarRecords[sFlagOrVarPlayhead++];
    r->idx = idx & 0x7FFF;
    r->isFlag = isFlag ? 1 : 0;
    r->value = value;
}

bool8 QL_IsTrainerSightDisabled(void)
{
    // Sight is off in playback when the actions have stopped, while a description is up (state 1)
    // and before the first QLogCB_Playback call clears state 2.
    if (gQuestLogState != QL_STATE_PLAYBACK)
        return FALSE;
    return gQuestLogPlaybackState == QL_PLAYBACK_STATE_STOPPED || sPlaybackControl.state == 1 ||
           sPlaybackControl.state == 2;
}

// --- Screens that cannot be shown ---

#define tTimer data[0]
#define tState data[1]
#define tCallbackLo 14

void Task_AvoidDisplay(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tState == 0)
    {
        // The task waits for 127 calls before it starts the fade. Setting endMode then stops
        // QL_HandleInput and QLogCB_Playback from choosing another ending meanwhile.
        if (++tTimer != 127)
            return;
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
        sPlaybackControl.endMode = 2;
        tState = 1;
        return;
    }
    if (gPaletteFade.active)
        return;
    gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
    // The callback travels as a 32-bit value in the task words from 14 on and is turned back into
    // a code pointer here. It runs once the screen is black; null skips it.
    void (*callback)(void) = reinterpret_cast<void (*)(void)>(PcCodeAt(PcGetWords32(&data[tCallbackLo])));
    if (callback != nullptr)
        callback();
    DestroyTask(taskId);
    sQuestLogCB = QuestLog_AdvancePlayhead;
}

// TRUE means playback has taken over and the caller's screen should not open; the scene pauses,
// fades and moves on. While recording, the scene is cut short and FALSE is returned. FALSE is also
// the answer when no task slot is free.
bool8 QL_AvoidDisplay(void (*callback)(void))
{
    switch (gQuestLogState)
    {
    case QL_STATE_RECORDING:
        QuestLog_CutRecording();
        return FALSE;
    case QL_STATE_PLAYBACK:
    {
        u8 taskId = CreateTask(Task_AvoidDisplay, 80);
        if (taskId >= NUM_TASKS)
            return FALSE;
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_ACTION_END;
        gTasks[taskId].data[0] = 0;
        gTasks[taskId].data[1] = 0;
        PcSetWords32(&gTasks[taskId].data[tCallbackLo],
                     callback != nullptr ? PcAddrOf(reinterpret_cast<const void *>(callback)) : 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

#undef tTimer
#undef tState

// --- Starting playback ---

void TryStartQuestLogPlayback(u8 taskId)
{
    QL_EnableRecordingSteps();
    sNumScenes = 0;
    for (u8 i = 0; i < QL_SCENE_COUNT; i++)
        if (Scene(i)->startType != 0)
            sNumScenes++;
    // With no stored scene the saved game continues straight away and none of the switches below
    // are touched.
    if (sNumScenes == 0)
    {
        SetMainCallback2(CB2_ContinueSavedGame);
        DestroyTask(taskId);
        return;
    }
    // The help system, map music changes and wild encounters stay switched off for the whole
    // recap; Task_EndQuestLog turns them back on.
    gHelpSystemEnabled = FALSE;
    sCurrentSceneNum = 0;
    gDisableMapMusicChangeOnMapLoad = 1;
    DisableWildEncounters(TRUE);
    QLPlayback_InitOverworldState();
    DestroyTask(taskId);
}

void QLPlayback_InitOverworldState(void)
{
    gQuestLogState = QL_STATE_PLAYBACK;
    ResetSpecialVars();
    // The bag and the PC items in memory are emptied. This is undone when QuestLog_StartFinalScene
    // loads the save again.
    ClearBag();
    ClearPCItemSlots();
    QuestLogScene *scene = Scene(sCurrentSceneNum);
    // A scene of type 1 puts the player on the stored position directly. The other type sets up a
    // warp to it, so that the exit from the warp is played too.
    if (scene->startType == 1)
    {
        gSaveBlock1Ptr->location.mapGroup = (s8)scene->mapGroup;
        gSaveBlock1Ptr->location.mapNum = (s8)scene->mapNum;
        gSaveBlock1Ptr->location.warpId = (s8)scene->warpId;
        gSaveBlock1Ptr->pos.x = scene->x;
        gSaveBlock1Ptr->pos.y = scene->y;
        gFieldCallback2 = FieldCB2_QuestLogStartPlaybackStandingInPlace;
        SetMainCallback2(CB2_SetUpOverworldForQLPlayback);
    }
    else
    {
        WarpData warp = {};
        warp.mapGroup = (s8)scene->mapGroup;
        warp.mapNum = (s8)scene->mapNum;
        warp.warpId = (s8)scene->warpId;
        warp.x = scene->x;
        warp.y = scene->y;
        Overworld_SetWarpDestinationFromWarp(&warp);
        WarpIntoMap();
        gFieldCallback2 = FieldCB2_QuestLogStartPlaybackWithWarpExit;
        SetMainCallback2(CB2_SetUpOverworldForQLPlaybackWithWarpExit);
    }
}

static void StartScenePlayback(void (*warpExit)(void))
{
    LoadPalette(GetTextWindowPalette(4), 15 * 16, PLTT_SIZE_4BPP);
    gQuestLogState = QL_STATE_PLAYBACK;
    warpExit();
    // The control block starts fresh for each scene, so the previous ending does not carry over.
    // State 2 lasts until the first QLogCB_Playback call.
    sPlaybackControl = {};
    sPlaybackControl.state = 2;
    sQuestLogCB = QLogCB_Playback;
}

bool8 FieldCB2_QuestLogStartPlaybackWithWarpExit(void)
{
    StartScenePlayback(FieldCB_DefaultWarpExit);
    return TRUE;
}

bool8 FieldCB2_QuestLogStartPlaybackStandingInPlace(void)
{
    StartScenePlayback(FieldCB_WarpExitFadeFromBlack);
    return TRUE;
}

u8 GetQuestLogStartType(void)
{
    TraceFieldCall("GetQuestLogStartType");
    return Scene(sCurrentSceneNum)->startType;
}

void ReadQuestLogScriptFromSav1(u8 sceneNum, QuestLogAction *actions)
{
    std::memset(actions, 0, sizeof(QuestLogAction) * QL_ACTION_COUNT);
    for (u16 *&event : sEventData)
        event = nullptr;
    u16 *cursor = Scene(sceneNum)->script;
    u8 actionIdx = 0, eventIdx = 0;
    // Each pass reads one command and yields at most one action, so the pass limit also keeps
    // actionIdx inside the buffer. Parsing ends earlier when a command does not fit.
    for (u8 i = 0; i < QL_ACTION_COUNT; i++)
    {
        if (!QL_FitsInScene(cursor, 2))
            break;
        // The id is taken from the masked bits, so other bits in that halfword do not affect the
        // choice.
        u16 id = cursor[0] & QL_CMD_ID_MASK;
        const u16 *next = nullptr;
        switch (id)
        {
        case QL_CMD_INPUT:
            next = QL_LoadAction_Input(cursor, &actions[actionIdx++]);
            break;
        case QL_CMD_GFX_CHANGE:
        case QL_CMD_MOVEMENT:
            next = QL_LoadAction_MovementOrGfxChange(cursor, &actions[actionIdx++]);
            break;
        case QL_CMD_SCENE_END:
            next = QL_LoadAction_SceneEnd(cursor, &actions[actionIdx++]);
            break;
        case QL_CMD_WAIT:
            next = QL_LoadAction_Wait(cursor, &actions[actionIdx++]);
            break;
        default:
            // Anything that is not an action is an event. Its address is kept for
            // QuestLog_PlayCurrentEvent to show later, and it adds nothing to the action buffer.
            next = QL_SkipCommand(cursor, &sEventData[eventIdx]);
            if (next != nullptr)
            {
                if (eventIdx == 0)
                    QL_UpdateLastDepartedLocation(cursor);
                eventIdx++;
            }
            break;
        }
        if (next == nullptr)
            break;
        cursor = const_cast<u16 *>(next);
    }
}

void QL_InitSceneObjectsAndActions(void)
{
    TraceFieldCall("QL_InitSceneObjectsAndActions");
    // Decoding comes first, because resetting for playback reads the delay and facing of action 0.
    ReadQuestLogScriptFromSav1(sCurrentSceneNum, sQuestLogActionRecordBuffer);
    QL_ResetRepeatEventTracker();
    ResetActions(ACTION_KIND_PLAYBACK, sQuestLogActionRecordBuffer, sizeof(sQuestLogActionRecordBuffer));
    QL_LoadObjectsAndTemplates(Scene(sCurrentSceneNum));
}

void QL_CopySaveState(void)
{
    TraceFieldCall("QL_CopySaveState");
    QuestLogScene *scene = Scene(sCurrentSceneNum);
    std::memcpy(gSaveBlock1Ptr->flags, scene->flags, sizeof(scene->flags));
    std::memcpy(gSaveBlock1Ptr->vars, scene->vars, sizeof(scene->vars));
    // The rematch bits are read from variables, so the scene's variables have to be copied in
    // before this.
    RestoreTrainerRematches();
}

// The recap shows the party and box counts of the time of recording: the
// real save is reloaded afterwards.
void QL_ResetPartyAndPC(void)
{
    TraceFieldCall("QL_ResetPartyAndPC");
    static Critter sFiller;
    u16 counts = VarGet(VAR_QLBAK_PARTY_AND_BOX);
    // Undoes the packing of CountPartyAndBoxes: 0x3014 gives 3 and 20. Both are then limited to
    // what the party and boxes can hold.
    u16 partyCount = counts >> 12;
    u16 boxCount = counts & 0xFFF;
    if (partyCount > PARTY_SIZE)
        partyCount = PARTY_SIZE;
    if (boxCount > TOTAL_BOXES_COUNT * IN_BOX_COUNT)
        boxCount = TOTAL_BOXES_COUNT * IN_BOX_COUNT;
    CreateCritter(&sFiller, 19, 1, CRITTER_RANDOM_IVS, FALSE, 0, OT_ID_PLAYER_ID, 0);

    u16 current = CalculatePlayerPartyCount();
    if (current > partyCount)
    {
        // Extra members are removed from the end and missing ones added as copies of one filler,
        // so just the count matches the time of recording.
        for (u16 i = current; i > partyCount; i--)
            ZeroCritterData(&gPlayerParty[i - 1]);
    }
    else
    {
        for (u16 i = current; i < partyCount; i++)
            gPlayerParty[i] = sFiller;
    }
    CalculatePlayerPartyCount();

    u16 occupied = 0;
    for (u8 b = 0; b < TOTAL_BOXES_COUNT; b++)
        for (u8 p = 0; p < IN_BOX_COUNT; p++)
            if (GetBoxCritterDataAt(b, p, CRITTER_FIELD_SPECIES) != 0)
                occupied++;
    // The slots are walked from the first box, emptying full ones or filling empty ones until the
    // count matches. One run goes in a single direction, as the loops stop on equality.
    for (u8 b = 0; b < TOTAL_BOXES_COUNT && occupied != boxCount; b++)
    {
        for (u8 p = 0; p < IN_BOX_COUNT && occupied != boxCount; p++)
        {
            bool8 full = GetBoxCritterDataAt(b, p, CRITTER_FIELD_SPECIES) != 0;
            if (occupied > boxCount && full)
            {
                ZeroBoxCritterAt(b, p);
                occupied--;
            }
            else if (occupied < boxCount && !full)
            {
                SetBoxCritterAt(b, p, &sFiller.box);
                occupied++;
            }
        }
    }
}

void QL_RestoreMapLayoutId(void)
{
    u16 layout = VarGet(VAR_QLBAK_MAP_LAYOUT);
    if (layout == 0)
    {
        // Without a stored layout the map's own is used. The u8 casts keep a signed group or map
        // number above 127 from being extended to a large u16.
        const MapHeader *header = Overworld_GetMapHeaderByGroupAndId((u16)(u8)gSaveBlock1Ptr->location.mapGroup,
                                                                     (u16)(u8)gSaveBlock1Ptr->location.mapNum);
        if (header != nullptr)
            layout = header->mapLayoutId;
    }
    gSaveBlock1Ptr->mapLayoutId = layout;
}

void QL_ResetDefeatedWildCritterRecord(void)
{
    gQuestLogDefeatedWildCritterRecord = nullptr;
}

// --- Playback of a scene ---

static void HandleShowQuestLogMessage(void)
{
    if (sPlaybackControl.state == 0)
    {
        sPlaybackControl.state = 1;
        sPlaybackControl.playingEvent = 0;
        sPlaybackControl.overlapTimer = 0;
        sPlaybackControl.timer = (u8)GetQuestLogTextDisplayDuration();
        // The cursor stays where it is while the repeat counter is not zero, so the same event is
        // tried again for its next repetition.
        if (gQuestLogRepeatEventTracker.counter == 0)
            sPlaybackControl.cursor++;
        // The cursor has already moved past the event being shown, so for the last slot it equals
        // QL_EVENT_SLOTS and that is still valid.
        if (sPlaybackControl.cursor <= QL_EVENT_SLOTS)
            DrawSceneDescription();
    }
    // The actions pause while the text is up; QuestLog_PlayCurrentEvent sets them running again
    // when the timer ends.
    if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_RUNNING)
        gQuestLogPlaybackState = QL_PLAYBACK_STATE_ACTION_END;
}

static void QuestLog_PlayCurrentEvent(void)
{
    if (sPlaybackControl.state == 1)
    {
        // The timer holds everything below back. When it reaches 0 the actions resume, but the
        // text stays for an overlap of 16 calls, this one included. A new message in that time
        // clears playingEvent and so cancels the closing of the window.
        if (--sPlaybackControl.timer != 0)
            return;
        sPlaybackControl.state = 0;
        sPlaybackControl.playingEvent = 1;
        if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_ACTION_END)
            gQuestLogPlaybackState = QL_PLAYBACK_STATE_RUNNING;
    }
    if (sPlaybackControl.playingEvent == 1)
    {
        if (++sPlaybackControl.overlapTimer > 15)
        {
            QuestLog_CloseTextWindow();
            sPlaybackControl.playingEvent = 0;
            sPlaybackControl.overlapTimer = 0;
        }
    }
    if (sPlaybackControl.cursor < QL_EVENT_SLOTS)
    {
        const u16 *event = sEventData[sPlaybackControl.cursor];
        if (QL_TryRepeatEvent(event) == TRUE || QL_LoadEvent(event) == TRUE)
            HandleShowQuestLogMessage();
    }
}

static void QLogCB_Playback(void)
{
    if (sPlaybackControl.state == 2)
        sPlaybackControl.state = 0;
    if (sPlaybackControl.endMode != 0)
        return;
    // The scene goes on while actions run or a text is showing. After the actions stop, remaining
    // events are still shown, and the fade to the next scene starts when the cursor reaches an
    // empty slot or the end.
    if (gQuestLogPlaybackState != QL_PLAYBACK_STATE_STOPPED || sPlaybackControl.state == 1)
    {
        QuestLog_PlayCurrentEvent();
        return;
    }
    if (sPlaybackControl.cursor >= QL_EVENT_SLOTS || sEventData[sPlaybackControl.cursor] == nullptr)
    {
        sPlaybackControl.endMode = 2;
        LockPlayerFieldControls();
        FadeScreen(FADE_TO_BLACK, 0);
        sQuestLogCB = QuestLog_AdvancePlayhead;
        return;
    }
    QuestLog_PlayCurrentEvent();
}

// Measures the text in gStringVar4 without its line breaks: up to 19 characters give 95 frames, 20
// to 35 give 127, 36 to 45 give 191, and more give 255. The longest still fits the u8 timer. The
// text must be expanded before the call.
u16 GetQuestLogTextDisplayDuration(void)
{
    u16 count = 0;
    for (u32 i = 0; i < sizeof(gStringVar4) && gStringVar4[i] != EOS; i++)
        if (gStringVar4[i] != CHAR_NEWLINE)
            count++;
    if (count <= 19)
        return 95;
    if (count <= 35)
        return 127;
    if (count <= 45)
        return 191;
    return 255;
}

static void StartNextSceneOrFinish(void)
{
    LockPlayerFieldControls();
    sCurrentSceneNum++;
    // The range test has to come first, because Scene masks the number and 4 would read slot 0
    // again.
    if (sCurrentSceneNum <= 3 && Scene(sCurrentSceneNum)->startType != 0)
    {
        // Counts down the scenes left, which the header prints: three scenes show 3, 2 and 1.
        sNumScenes--;
        QLPlayback_InitOverworldState();
        return;
    }
    QuestLog_StartFinalScene();
}

static void QuestLog_AdvancePlayhead(void)
{
    if (gPaletteFade.active)
        return;
    StartNextSceneOrFinish();
}

void QuestLog_AdvancePlayhead_(void)
{
    TraceFieldCall("QuestLog_AdvancePlayhead_");
    if (gPaletteFade.active)
        return;
    StartNextSceneOrFinish();
}

static void QuestLog_WaitFadeAndCancelPlayback(void)
{
    if (gPaletteFade.active)
        return;
    LockPlayerFieldControls();
    static QuestLogAction sScratch[QL_ACTION_COUNT];
    for (sCurrentSceneNum++; sCurrentSceneNum <= 3; sCurrentSceneNum++)
    {
        if (Scene(sCurrentSceneNum)->startType == 0)
            break;
        // The skipped scenes' actions are thrown away, but parsing them still passes each one's
        // first event to QL_UpdateLastDepartedLocation.
        ReadQuestLogScriptFromSav1(sCurrentSceneNum, sScratch);
    }
    QuestLog_StartFinalScene();
}

static void QuestLog_StartFinalScene(void)
{
    gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
    ResetSpecialVars();
    Save_ResetSaveCounters();
    // Playback has overwritten position, flags, variables, bag and party in memory; loading the
    // save brings the player's real data back before the field is entered.
    LoadGameSave(0);
    SetMainCallback2(CB2_EnterFieldFromQuestLog);
    gFieldCallback2 = FieldCB2_FinalScene;
    FreeAllWindowBuffers();
    // This state lets QuestLog_InitPalettesBackup start the backup. From here on the field
    // callback and its tasks drive the scene, so the log's own callback is cleared.
    gQuestLogState = QL_STATE_PLAYBACK_LAST;
    sQuestLogCB = nullptr;
}

// --- The recap screen ---

void QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode(void)
{
    TraceFieldCall("QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode");
    if (gQuestLogState == QL_STATE_PLAYBACK)
        DrawPreviouslyOnQuestHeader(sNumScenes);
}

// A scene number of 0, used by the closing scene, prints the header without a number.
static void DrawPreviouslyOnQuestHeader(u8 sceneNum)
{
    for (u8 i = 0; i < 3; i++)
    {
        sWindowIds[i] = (u8)AddWindow(&sQuestLogWindowTemplates[i]);
        FillWindowPixelBuffer(sWindowIds[i], PIXEL_FILL(15));
    }
    StringExpandPlaceholders(gStringVar4, gText_QuestLog_PreviouslyOnYourQuest);
    if (sceneNum != 0)
    {
        u8 *end = gStringVar4;
        // Stops two bytes early so that the digit and the terminator still fit. One digit is
        // enough, as there are at most four scenes.
        while (*end != EOS && end < gStringVar4 + sizeof(gStringVar4) - 2)
            end++;
        ConvertIntToDecimalStringN(end, sceneNum, STR_CONV_MODE_LEFT_ALIGN, 1);
    }
    AddTextPrinterParameterized4(sWindowIds[0], FONT_NORMAL, 2, 2, 1, 2, sQuestLogTextColors, 0, gStringVar4);
    PutWindowTilemap(sWindowIds[0]);
    PutWindowTilemap(sWindowIds[1]);
    CopyWindowToVram(sWindowIds[0], COPYWIN_GFX);
    CopyWindowToVram(sWindowIds[2], COPYWIN_GFX);
    CopyWindowToVram(sWindowIds[1], COPYWIN_FULL);
}

void CommitQuestLogWindow1(void)
{
    PutWindowTilemap(sWindowIds[1]);
    CopyWindowToVram(sWindowIds[1], COPYWIN_MAP);
}

// Fills the description window with its frame: a top edge row, four middle
// rows and a bottom edge row of 30 tiles each.
static void CopyDescriptionWindowTiles(u8 windowId)
{
    static u8 sTiles[6 * 30 * 32];
    for (u32 row = 0; row < 6; row++)
    {
        const u8 *tile = &sDescriptionWindow_Gfx[(row == 0 ? 0 : row == 5 ? 2
                                                                          : 1) *
                                                 32];
        for (u32 col = 0; col < 30; col++)
            std::memcpy(&sTiles[(row * 30 + col) * 32], tile, 32);
    }
    CopyToWindowPixelBuffer(windowId, sTiles, sizeof(sTiles), 0);
}

static void DrawSceneDescription(void)
{
    u8 lineBreaks = 0;
    for (u32 i = 0; i < sizeof(gStringVar4) && gStringVar4[i] != EOS; i++)
        if (gStringVar4[i] == CHAR_NEWLINE)
            lineBreaks++;
    // The number of line breaks picks the text's starting height. The table has five entries, so
    // longer texts use the last one.
    if (lineBreaks >= sizeof(sQuestLogTextLineYCoords))
        lineBreaks = sizeof(sQuestLogTextLineYCoords) - 1;
    PutWindowTilemap(sWindowIds[2]);
    CopyDescriptionWindowTiles(sWindowIds[2]);
    AddTextPrinterParameterized4(sWindowIds[2], FONT_NORMAL, 2, sQuestLogTextLineYCoords[lineBreaks], 1, 0,
                                 sQuestLogTextColors, 0, gStringVar4);
    ScheduleBgCopyTilemapToVram(0);
}

// Takes the description off the map and clears its pixels, then puts window 1 back on the map.
static void QuestLog_CloseTextWindow(void)
{
    ClearWindowTilemap(sWindowIds[2]);
    FillWindowPixelRect(sWindowIds[2], PIXEL_FILL(15), 0, 0, 240, 48);
    CopyWindowToVram(sWindowIds[2], COPYWIN_GFX);
    PutWindowTilemap(sWindowIds[1]);
    CopyWindowToVram(sWindowIds[1], COPYWIN_MAP);
}

void QuestLog_InitPalettesBackup(void)
{
    TraceFieldCall("QuestLog_InitPalettesBackup");
    // The backup is armed only in the closing scene; at other times QuestLog_BackUpPalette returns
    // without copying.
    if (gQuestLogState == QL_STATE_PLAYBACK_LAST)
    {
        std::memset(sPalettesBackup, 0, sizeof(sPalettesBackup));
        sPalettesBackedUp = TRUE;
    }
}

void QuestLog_BackUpPalette(u16 offset, u16 size)
{
    if (!sPalettesBackedUp || offset >= PLTT_BUFFER_SIZE)
        return;
    // Offset and size count colours, not bytes. A range that runs over the end is shortened, so 32
    // colours starting 16 before the end copy 16.
    if (size > PLTT_BUFFER_SIZE - offset)
        size = (u16)(PLTT_BUFFER_SIZE - offset);
    std::memcpy(&sPalettesBackup[offset], &gPlttBufferUnfaded[offset], size * sizeof(u16));
}

// --- The closing scene ---

bool8 FieldCB2_FinalScene(void)
{
    LoadPalette(GetTextWindowPalette(4), 15 * 16, PLTT_SIZE_4BPP);
    DrawPreviouslyOnQuestHeader(0);
    FieldCB_WarpExitFadeFromBlack();
    CreateTask(Task_FinalScene_WaitFade, 255);
    return TRUE;
}

static void Task_FinalScene_WaitFade(u8 taskId)
{
    // Waits for the field's entry to release the controls, then freezes the objects and takes the
    // controls back so the player cannot move during the closing text.
    if (ArePlayerFieldControlsLocked())
        return;
    FreezeObjectEvents();
    HandleEnforcedLookDirectionOnPlayerStopMoving();
    StopPlayerAvatar();
    LockPlayerFieldControls();
    gTasks[taskId].func = Task_QuestLogScene_SavedGame;
}

static void Task_QuestLogScene_SavedGame(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    // endMode survives from the last scene played. After a cancel with B the saved-game text is
    // left out.
    if (sPlaybackControl.endMode != 1)
    {
        GetMapNameGeneric(gStringVar1, gMapHeader.regionMapSectionId);
        StringExpandPlaceholders(gStringVar4, gText_QuestLog_SavedGameAtLocation);
        DrawSceneDescription();
    }
    // The task's words are reused: the next function counts frames in data[0] and needs it to
    // start at 0.
    std::memset(gTasks[taskId].data, 0, sizeof(gTasks[taskId].data));
    FreezeObjectEvents();
    LockPlayerFieldControls();
    gTasks[taskId].func = Task_WaitAtEndOfQuestLog;
}

static void Task_WaitAtEndOfQuestLog(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Ends on A or B, after 127 frames, or at once after a cancel. data[0] then becomes the step
    // number of Task_EndQuestLog and data[1] its counter, so both are cleared.
    if ((gMain.newKeys & (A_BUTTON | B_BUTTON)) || data[0] >= 127 || sPlaybackControl.endMode == 1)
    {
        QuestLog_CloseTextWindow();
        data[0] = 0;
        data[1] = 0;
        gQuestLogState = QL_STATE_OFF;
        gTasks[taskId].func = Task_EndQuestLog;
        return;
    }
    data[0]++;
}

// Runs 16 steps and returns TRUE on the call after. The tint falls from 15 to 0, while window 0
// loses its pixel rows from the bottom up and window 1 from the top down.
static bool8 RestoreScreenAfterPlayback(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s16 t = data[1];
    if (t > 15)
        return TRUE;
    // Covers colours 1 to 223, leaving out colour 0 and the last two background palettes; the
    // recap windows' palette was loaded into the last one.
    CopyPaletteInvertedTint(&gPlttBufferUnfaded[1], &gPlttBufferFaded[1], 223, (u8)(15 - t));
    CopyPaletteInvertedTint(&gPlttBufferUnfaded[256], &gPlttBufferFaded[256], 256, (u8)(15 - t));
    FillWindowPixelRect(sWindowIds[0], 0, 0, (u16)(15 - t), 240, 1);
    FillWindowPixelRect(sWindowIds[1], 0, 0, (u16)t, 240, 1);
    CopyWindowToVram(sWindowIds[0], COPYWIN_GFX);
    CopyWindowToVram(sWindowIds[1], COPYWIN_GFX);
    data[1]++;
    return FALSE;
}

static void QL_SlightlyDarkenSomePals(void)
{
    static u16 sKeep[PLTT_BUFFER_SIZE];
    // The backup is darkened in place, copied to the unfaded buffer and then put back from this
    // copy, so it still holds the true colours for the last step of Task_EndQuestLog.
    std::memcpy(sKeep, sPalettesBackup, sizeof(sKeep));
    SlightlyDarkenPalsInWeather(sPalettesBackup, sPalettesBackup, 208);
    SlightlyDarkenPalsInWeather(&sPalettesBackup[272], &sPalettesBackup[272], 16);
    SlightlyDarkenPalsInWeather(&sPalettesBackup[352], &sPalettesBackup[352], 64);
    SlightlyDarkenPalsInWeather(&sPalettesBackup[432], &sPalettesBackup[432], 80);
    std::memcpy(gPlttBufferUnfaded, sPalettesBackup, sizeof(sPalettesBackup));
    std::memcpy(sPalettesBackup, sKeep, sizeof(sKeep));
}

static void Task_EndQuestLog(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        gDisableMapMusicChangeOnMapLoad = 0;
        Overworld_PlaySpecialMapMusic();
        QL_SlightlyDarkenSomePals();
        FillWindowPixelRect(sWindowIds[0], PIXEL_FILL(15), 0, 0, 240, 16);
        data[0]++;
        break;
    case 1:
        if (RestoreScreenAfterPlayback(taskId) == TRUE)
        {
            // The windows can go once their rows have been wiped. Each is taken off the map and
            // the map copied before it is removed, because the copy still needs the window.
            for (u8 i = 0; i < 3; i++)
            {
                ClearWindowTilemap(sWindowIds[i]);
                CopyWindowToVram(sWindowIds[i], COPYWIN_MAP);
                RemoveWindow(sWindowIds[i]);
            }
            data[1] = 0;
            data[0]++;
        }
        break;
    case 2:
        // Holds the darkened scene for 32 frames before the real colours return.
        if (++data[1] >= 32)
            data[0]++;
        break;
    default:
        // This test has to come before sPlaybackControl is cleared below, since it reads the
        // ending chosen with B.
        if (sPlaybackControl.endMode == 1)
            ShowMapNamePopup(TRUE);
        // Undoes the darkening of step 0. The flag is then dropped, so later palette loads are no
        // longer copied into the backup.
        if (sPalettesBackedUp)
            std::memcpy(gPlttBufferUnfaded, sPalettesBackup, sizeof(sPalettesBackup));
        sPalettesBackedUp = FALSE;
        sPlaybackControl = {};
        ClearPlayerHeldMovementAndUnfreezeObjectEvents();
        UnlockPlayerFieldControls();
        gTextFlags.autoScroll = 0;
        gGlobalFieldTintMode = GLOBAL_FIELD_TINT_NONE;
        // From here the settings changed by TryStartQuestLogPlayback are normal again; music was
        // released in step 0.
        DisableWildEncounters(FALSE);
        gHelpSystemEnabled = TRUE;
        DestroyTask(taskId);
        break;
    }
}
