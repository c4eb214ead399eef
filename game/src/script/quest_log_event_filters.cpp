// The quest log's event filters: which reported events are recorded, which
// wait for their end or open no scene, the deferred link and trainer
// events, and the arrivals in places never entered before.
#include "quest_log_events_internal.h"

// --- Deciding what is recorded ---

static u16 sDeferredEvent[16];   // event id, then up to 28 bytes of its record
static bool8 sNewlyEnteredMap;
static bool8 sPlayedTheSlots;

// Trainers of these classes are important enough to open a scene before the game is cleared;
// ordinary ones are not. Both the direct filter and the deferring one ask this function, so they
// agree.
static bool8 IsStoryTrainerClass(u8 trainerClass)
{
    return trainerClass == 0x51 || trainerClass == 0x53 || trainerClass == 0x59 || trainerClass == 0x5A;
}

// Map group and number pairs where SetQuestLogEvent and SetQuestLogEvent_Arrived record nothing.
// QuestLog_ShouldEndSceneOnMapChange uses the same list to stop a scene on the way in.
static bool8 InQuestLogDisabledLocation(void)
{
    s8 group = gSaveBlock1Ptr->location.mapGroup;
    s8 num = gSaveBlock1Ptr->location.mapNum;
    return (group == 2 && num >= 1 && num <= 11) || (group == 14 && num == 9) ||
           (group == 31 && (num == 0 || num == 1)) || (group == 1 && (num == 46 || num == 58)) ||
           (group == 10 && num == 6);
}

static bool8 IsSpeciesFromSpecialEncounter(u16 species)
{
    switch (species)
    {
    case 143:
    case 144:
    case 145:
    case 146:
    case 150:
    case 249:
    case 250:
    case 410:
        return TRUE;
    default:
        return FALSE;
    }
}

static bool8 IsTrainerEvent(u16 eventId)
{
    return eventId == QL_EVENT_DEFEATED_GYM_LEADER || eventId == QL_EVENT_DEFEATED_E4_MEMBER ||
           eventId == QL_EVENT_DEFEATED_CHAMPION || eventId == QL_EVENT_DEFEATED_TRAINER;
}

// TRUE when the event opens no scene of its own.
static bool8 ShouldRegisterEvent_HandlePartyActions(u16 eventId, const u16 *data)
{
    // These two events can join a scene that is already being recorded, because the caller
    // consults this filter only when a new scene would be needed.
    if (eventId == QL_EVENT_USED_FIELD_MOVE || eventId == QL_EVENT_USED_CRTR_CENTER)
        return TRUE;
    if (!FlagGet(FLAG_SYS_GAME_CLEAR_ID))
    {
        if (eventId == QL_EVENT_SWITCHED_PARTY_ORDER || eventId == QL_EVENT_DEFEATED_WILD_CRITTER)
            return TRUE;
        if (eventId == QL_EVENT_DEFEATED_TRAINER)
        {
            const auto *r = reinterpret_cast<const QuestLogEvent_TrainerBattle *>(data);
            return !IsStoryTrainerClass(GetTrainerClassOf(r->trainerId));
        }
    }
    // Item and box events in these ranges open a scene only once this flag is set.
    if (!FlagGet(FLAG_SYS_QL_HELD_ITEMS_ID))
    {
        if ((eventId >= QL_EVENT_USED_ITEM && eventId <= QL_EVENT_SWAPPED_HELD_ITEM_PC) ||
            eventId == QL_EVENT_SWITCHED_PARTY_CRITTER_FOR_PC_CRITTER || eventId == QL_EVENT_WITHDREW_CRITTER_PC ||
            eventId == QL_EVENT_DEPOSITED_CRITTER_PC)
            return TRUE;
    }
    return FALSE;
}

static bool8 IsRepeatedDeparture(u16 eventId, const u16 *data)
{
    if (eventId != QL_EVENT_DEPARTED)
        return FALSE;
    const auto *r = reinterpret_cast<const QuestLogEvent_Departed *>(data);
    // The stored value is the location id plus one, so 0 can mean that there was no previous
    // departure: leaving location 4 stores 5, and leaving it again matches 5.
    return r->locationId + 1 == sLastDepartedLocation;
}

// Any other event resets the value, so a departure is dropped only when it directly follows one
// from the same place. The comparison in IsRepeatedDeparture has to come before this call, or each
// departure would match itself.
static void NoteDeparture(u16 eventId, const u16 *data)
{
    if (eventId == QL_EVENT_DEPARTED)
        sLastDepartedLocation = (u8)(reinterpret_cast<const QuestLogEvent_Departed *>(data)->locationId + 1);
    else
        sLastDepartedLocation = 0;
}

static void UpdateRepeatEventCounter(u16 eventId)
{
    QuestLogRepeatEventTracker *t = &gQuestLogRepeatEventTracker;
    // During recording, counter holds the action index rather than a payload number. The same
    // event at the same index is a repeat; a change in either starts again at zero repeats. The
    // cap of 5 allows six events in one run, counting the first.
    if (t->id == (u8)eventId && t->counter == gQuestLogCurActionIdx)
    {
        if (t->numRepeats < 5)
            t->numRepeats++;
    }
    else
    {
        *t = {(u8)eventId, 0, gQuestLogCurActionIdx};
    }
}

void QL_ResetRepeatEventTracker(void)
{
    gQuestLogRepeatEventTracker = {};
}

// Second attempt in a fresh scene after the running one could not take the event. It applies the
// filters for opening a scene, starts the scene and returns the recorder's new write position, or
// null when the event is filtered out or not written.
static u16 *ShouldRegisterEvent(u16 eventId, const u16 *data)
{
    if (ShouldRegisterEvent_HandlePartyActions(eventId, data) || IsRepeatedDeparture(eventId, data))
        return nullptr;
    NoteDeparture(eventId, data);
    QL_StartRecordingAction(eventId);
    UpdateRepeatEventCounter(eventId);
    // The new scene has its own buffer position, so the wild battle record is pointed there, or
    // cleared for other events, before the recorder runs.
    gQuestLogDefeatedWildCritterRecord =
        eventId == QL_EVENT_DEFEATED_WILD_CRITTER ? gQuestLogRecordingPointer : nullptr;
    return sRecordEventFuncs[eventId](gQuestLogRecordingPointer, data);
}

static void TryDeferLinkEvent(u16 eventId, const u16 *data)
{
    // There is a single slot: a later link or trainer event replaces one still waiting. Clearing
    // it first also keeps bytes of a longer old record from trailing behind a shorter new one.
    std::memset(sDeferredEvent, 0, sizeof(sDeferredEvent));
    sDeferredEvent[0] = eventId;
    u8 bytes = 0;
    if (eventId == QL_EVENT_LINK_TRADED || eventId == QL_EVENT_LINK_TRADED_UNION)
        bytes = sizeof(QuestLogEvent_Traded);
    else if (eventId != QL_EVENT_USED_UNION_ROOM && eventId != QL_EVENT_USED_UNION_ROOM_CHAT)
        bytes = sizeof(QuestLogEvent_LinkBattle);
    if (bytes != 0 && data != nullptr)
        std::memcpy(&sDeferredEvent[1], data, bytes);
}

static void TryDeferTrainerBattleEvent(u16 eventId, const u16 *data)
{
    std::memset(sDeferredEvent, 0, sizeof(sDeferredEvent));
    const auto *r = reinterpret_cast<const QuestLogEvent_TrainerBattle *>(data);
    // Only an ordinary trainer beaten while nothing is being recorded, before the game is cleared,
    // is dropped. The slot has been cleared by then, so the end of that battle finds no old event
    // to write.
    if (gQuestLogPlaybackState != QL_PLAYBACK_STATE_STOPPED || FlagGet(FLAG_SYS_GAME_CLEAR_ID) ||
        eventId != QL_EVENT_DEFEATED_TRAINER || IsStoryTrainerClass(GetTrainerClassOf(r->trainerId)))
    {
        sDeferredEvent[0] = eventId;
        std::memcpy(&sDeferredEvent[1], data, sizeof(QuestLogEvent_TrainerBattle));
    }
}

static void SetQuestLogEventCore(u16 eventId, const u16 *data)
{
    // Link events are taken out before the next test, which drops everything reported while a link
    // is active or the player is in the Union Room.
    if (eventId >= QL_EVENT_LINK_TRADED && eventId <= QL_EVENT_LINK_BATTLED_UNION)
    {
        TryDeferLinkEvent(eventId, data);
        return;
    }
    if (data == nullptr || MenuHelpers_IsLinkActive() == TRUE || InUnionRoom() == TRUE)
        return;
    if (IsTrainerEvent(eventId))
    {
        TryDeferTrainerBattleEvent(eventId, data);
        return;
    }
    if (eventId == QL_EVENT_DEFEATED_WILD_CRITTER)
    {
        const auto *r = reinterpret_cast<const QuestLogEvent_WildBattle *>(data);
        // The unused species field is 0, which is not in the list, so both fields can be tested
        // without knowing whether the critter was beaten or caught.
        if (IsSpeciesFromSpecialEncounter(r->defeatedSpecies) || IsSpeciesFromSpecialEncounter(r->caughtSpecies))
            return;
    }
    if (eventId == QL_EVENT_DEPARTED)
    {
        const auto *r = reinterpret_cast<const QuestLogEvent_Departed *>(data);
        // Leaving the game corner counts only if the slots were played. Every departure that gets
        // past this test clears the mark, so it cannot carry over to a later visit.
        if (r->locationId == QL_LOCATION_GAME_CORNER && !sPlayedTheSlots)
            return;
        sPlayedTheSlots = FALSE;
    }
    if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_STOPPED)
    {
        if (ShouldRegisterEvent_HandlePartyActions(eventId, data) || IsRepeatedDeparture(eventId, data))
            return;
        NoteDeparture(eventId, data);
        // Further wild battles are merged into the existing record, which holds separate counts of
        // defeated and caught critters, instead of opening another scene.
        if (eventId == QL_EVENT_DEFEATED_WILD_CRITTER && gQuestLogDefeatedWildCritterRecord != nullptr)
        {
            UpdateRepeatEventCounter(eventId);
            RecordEvent_DefeatedWildCritter(gQuestLogDefeatedWildCritterRecord, data);
            return;
        }
        QL_StartRecordingAction(eventId);
    }
    else if (eventId == QL_EVENT_OBTAINED_STORY_ITEM)
    {
        return;
    }
    UpdateRepeatEventCounter(eventId);
    u16 *next;
    if (eventId == QL_EVENT_DEFEATED_WILD_CRITTER)
    {
        if (gQuestLogDefeatedWildCritterRecord != nullptr)
        {
            RecordEvent_DefeatedWildCritter(gQuestLogDefeatedWildCritterRecord, data);
            return;
        }
        next = RecordEvent_DefeatedWildCritter(gQuestLogRecordingPointer, data);
        // The start of the record is remembered before gQuestLogRecordingPointer moves past it, so
        // that the next wild battle can update it in place.
        if (next != nullptr)
            gQuestLogDefeatedWildCritterRecord = gQuestLogRecordingPointer;
    }
    else
    {
        // Any other event ends the merging; the next wild battle then writes a new record.
        gQuestLogDefeatedWildCritterRecord = nullptr;
        next = sRecordEventFuncs[eventId](gQuestLogRecordingPointer, data);
    }
    if (next == nullptr)
    {
        // A null return means the recorder did not write the event. The scene is closed and the
        // event tried once more in a new one; if that fails too, it is dropped and the pointer is
        // not advanced.
        QL_FinishRecordingScene();
        next = ShouldRegisterEvent(eventId, data);
        if (next == nullptr)
            return;
    }
    gQuestLogRecordingPointer = next;
    // Both callers set the mode to 0 beforehand, so a nonzero value here was set while the event
    // was being recorded.
    if (sStepRecordingMode != 0)
        QL_FinishRecordingScene();
}

void SetQuestLogEvent(u16 eventId, const u16 *data)
{
    if (eventId == QL_EVENT_DEPARTED)
    {
        // The mode is reset even when the departure is then ignored; only the copy taken here
        // still shows that it was 2.
        u8 mode = sStepRecordingMode;
        sStepRecordingMode = 0;
        if (mode == 2 || gQuestLogState == QL_STATE_PLAYBACK)
            return;
    }
    else
    {
        sStepRecordingMode = 0;
        if (gQuestLogState == QL_STATE_PLAYBACK || eventId >= QL_EVENT_COUNT || sRecordEventFuncs[eventId] == nullptr)
            return;
    }
    if (InQuestLogDisabledLocation())
        return;
    SetQuestLogEventCore(eventId, data);
}

// --- Deferred events ---

void ResetDeferredLinkEvent(void)
{
    std::memset(sDeferredEvent, 0, sizeof(sDeferredEvent));
}

// The slot is left as it is, because the recorder still has to read its payload. Callers clear it
// with ResetDeferredLinkEvent once the event is written.
static bool8 TakeDeferredEvent(u16 *eventId)
{
    *eventId = sDeferredEvent[0];
    return *eventId < QL_EVENT_COUNT && sRecordEventFuncs[*eventId] != nullptr;
}

void QuestLogEvents_HandleEndTrainerBattle(void)
{
    u16 eventId;
    if (!TakeDeferredEvent(&eventId))
        return;
    // An event deferred during a scene is added to that scene; otherwise a scene is opened for it,
    // and the departure memory is cleared as for any other event.
    if (gQuestLogPlaybackState == QL_PLAYBACK_STATE_STOPPED)
    {
        sLastDepartedLocation = 0;
        QL_StartRecordingAction(eventId);
    }
    UpdateRepeatEventCounter(eventId);
    gQuestLogRecordingPointer = sRecordEventFuncs[eventId](gQuestLogRecordingPointer, &sDeferredEvent[1]);
    QL_RecordWait(1);
    ResetDeferredLinkEvent();
    QL_FinishRecordingScene();
}

// Opens a scene with the deferred event and leaves it open for the input that follows, unlike
// QuestLogEvents_HandleEndTrainerBattle, which closes it at once. The result is 0 whether or not
// an event was waiting.
u16 QuestLog_StartRecordingInputsAfterDeferredEvent(void)
{
    TraceFieldCall("QuestLog_StartRecordingInputsAfterDeferredEvent");
    u16 eventId;
    if (!TakeDeferredEvent(&eventId))
        return 0;
    sLastDepartedLocation = 0;
    QL_StartRecordingAction(eventId);
    gQuestLogRecordingPointer = sRecordEventFuncs[eventId](gQuestLogRecordingPointer, &sDeferredEvent[1]);
    ResetDeferredLinkEvent();
    return 0;
}

// --- Arrivals and places ---

void QuestLog_RecordEnteredMap(u16 worldMapFlag)
{
    TraceFieldCall("QuestLog_RecordEnteredMap");
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return;
    for (u16 flag : sWorldMapFlags)
    {
        if (flag == worldMapFlag)
        {
            // This has to run before the map's flag is set, since an unset flag is what shows a
            // first visit. Flags outside sWorldMapFlags are ignored.
            if (!FlagGet(worldMapFlag))
                sNewlyEnteredMap = TRUE;
            break;
        }
    }
}

void SetQuestLogEvent_Arrived(void)
{
    TraceFieldCall("SetQuestLogEvent_Arrived");
    if (gQuestLogState == QL_STATE_PLAYBACK || gQuestLogState == QL_STATE_PLAYBACK_LAST || !sNewlyEnteredMap)
        return;
    sStepRecordingMode = 0;
    if (!InQuestLogDisabledLocation())
    {
        u16 mapSec = gMapHeader.regionMapSectionId;
        // Goes straight to the core, with a single map section as the whole record. The mark is
        // cleared below even in a disabled location, so the arrival is not reported later from
        // somewhere else.
        SetQuestLogEventCore(QL_EVENT_ARRIVED, &mapSec);
    }
    sNewlyEnteredMap = FALSE;
}

bool8 QuestLog_ShouldEndSceneOnMapChange(void)
{
    TraceFieldCall("QuestLog_ShouldEndSceneOnMapChange");
    if (!InQuestLogDisabledLocation())
        return FALSE;
    // Only playback is told to end its scene. A recording is cut short here instead, and the
    // caller still gets FALSE.
    if (gQuestLogState == QL_STATE_PLAYBACK)
        return TRUE;
    if (gQuestLogState == QL_STATE_RECORDING)
        QuestLog_CutRecording();
    return FALSE;
}

void SetQLPlayedTheSlots(void)
{
    sPlayedTheSlots = TRUE;
}

void QL_EnableRecordingSteps(void)
{
    sStepRecordingMode = 0;
}

void QL_ResetEventStates(void)
{
    sNewlyEnteredMap = FALSE;
    sLastDepartedLocation = 0;
    sPlayedTheSlots = FALSE;
}
