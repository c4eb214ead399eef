// The quest log's event commands: the repeat tracker, the stored sizes and
// texts of the events, the stream's byte helpers and the reading of event
// commands back from a scene. The recorders, their filters and the playback's
// descriptions are in quest_log_event_recorders.cpp,
// quest_log_event_filters.cpp and quest_log_event_playback.cpp.
#include "quest_log_events_internal.h"

// --- State ---

QuestLogRepeatEventTracker gQuestLogRepeatEventTracker;
u8 sStepRecordingMode;
u8 sLastDepartedLocation;

// The stored sizes of the event commands; the action ids have none here.
const u8 sQuestLogEventCmdSizes[QL_EVENT_COUNT] = {
    0,
    0,
    0,
    8,
    10,
    8,
    8,
    8,
    8,
    10,
    10,
    4,
    16,
    12,
    12,
    26,
    4,
    4,
    16,
    12,
    10,
    10,
    10,
    8,
    8,
    8,
    8,
    6,
    6,
    6,
    12,
    12,
    12,
    10,
    12,
    6,
    8,
    14,
    14,
    0,
    8,
    0,
    6,
};

PC_ASSET_DATA(u8, sLocationToDepartedTextId, QL_LOCATION_COUNT);
PC_ASSET_DATA(u16, sWorldMapFlags, QL_WORLD_MAP_FLAG_COUNT);
#define QL_DEFINE_TEXT(name) PC_ASSET_DATA(u8, name, QL_TEXT_CAPACITY);
QL_EVENT_TEXTS(QL_DEFINE_TEXT)
#undef QL_DEFINE_TEXT
PC_ASSET_DATA(u8, sLocationNameTexts, QL_LOCATION_COUNT *QL_LOCATION_NAME_CAPACITY);

// --- Stream bytes ---

void QL_Put16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

u16 QL_Get16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

u16 QL_PayloadBytes(u16 eventId)
{
    return (u16)(sQuestLogEventCmdSizes[eventId] - 4);
}

static bool8 IsEventId(u16 id)
{
    return id >= 3 && id <= 42 && sQuestLogEventCmdSizes[id] >= 4;
}

// --- Reading commands back ---

u16 QL_EventCommandBytes(const u16 *cmd)
{
    if (!QL_FitsInScene(cmd, 4))
        return 0;
    u16 id = cmd[0] & QL_CMD_ID_MASK;
    if (!IsEventId(id))
        return 0;
    u16 repeats = cmd[0] >> QL_CMD_REPEAT_SHIFT;
    if (id == QL_EVENT_DEFEATED_CHAMPION)
        repeats = 0;
    else if (repeats > 4)
        return 0;   // never written: a damaged command
    u16 bytes = (u16)(sQuestLogEventCmdSizes[id] + QL_PayloadBytes(id) * repeats);
    return QL_FitsInScene(cmd, bytes) ? bytes : 0;
}

u16 *QL_SkipCommand(u16 *cursor, u16 **eventData)
{
    u16 bytes = QL_EventCommandBytes(cursor);
    if (bytes == 0)
        return nullptr;
    *eventData = cursor;
    return cursor + bytes / 2;
}

void QL_UpdateLastDepartedLocation(const u16 *cmd)
{
    if (QL_EventCommandBytes(cmd) != 0 && (cmd[0] & QL_CMD_ID_MASK) == QL_EVENT_DEPARTED)
        sLastDepartedLocation = (u8)(reinterpret_cast<const u8 *>(cmd)[5] + 1);
    else
        sLastDepartedLocation = 0;
}
