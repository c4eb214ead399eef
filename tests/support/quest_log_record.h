// The events the quest log keeps in the save's scenes, read back with the
// game's own command readers, and a recording started as the game starts
// one, for tests of the callers that report events.
#pragma once
#include <vector>

#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/save_blocks.h"

namespace orvane_test {

struct LoggedEvent
{
    u16 eventId;
    std::vector<u16> words;   // one payload, as stored
    u16 Word(size_t i) const { return i < words.size() ? words[i] : 0; }
};

// Every event the scenes hold, the oldest scene first; a command that folds
// repeats gives one entry per payload, oldest first. A scene is read as the
// playback reads it: at most QL_ACTION_COUNT commands, up to its end or the
// first command the readers refuse.
inline std::vector<LoggedEvent> QuestLogEvents()
{
    std::vector<LoggedEvent> out;
    // The slot being recorded is the newest; otherwise the next one to be
    // written is the oldest.
    u8 first = (u8)(sCurrentSceneNum + (gQuestLogState == QL_STATE_RECORDING ? 1 : 0));
    for (u8 k = 0; k < QL_SCENE_COUNT; k++)
    {
        u16 *cursor = gSaveBlock1Ptr->questLog[(first + k) & 3].script;
        for (u8 i = 0; i < QL_ACTION_COUNT && cursor != nullptr; i++)
        {
            if (!QL_FitsInScene(cursor, 2))
                break;
            QuestLogAction action;
            u16 id = cursor[0] & QL_CMD_ID_MASK;
            const u16 *next = nullptr;
            if (id == QL_CMD_SCENE_END)
                break;
            if (id == QL_CMD_INPUT)
                next = QL_LoadAction_Input(cursor, &action);
            else if (id == QL_CMD_GFX_CHANGE || id == QL_CMD_MOVEMENT)
                next = QL_LoadAction_MovementOrGfxChange(cursor, &action);
            else if (id == QL_CMD_WAIT)
                next = QL_LoadAction_Wait(cursor, &action);
            else
            {
                u16 *command = nullptr;
                next = QL_SkipCommand(cursor, &command);
                if (next != nullptr)
                {
                    u16 words = (u16)((sQuestLogEventCmdSizes[id] - 4) / 2);
                    u16 repeats = id == QL_EVENT_DEFEATED_CHAMPION ? 0 : (u16)(command[0] >> QL_CMD_REPEAT_SHIFT);
                    for (u16 r = 0; r <= repeats; r++)
                    {
                        const u16 *payload = command + 2 + r * words;
                        out.push_back({id, std::vector<u16>(payload, payload + words)});
                    }
                }
            }
            cursor = const_cast<u16 *>(next);
        }
    }
    return out;
}

// The events of one id the scenes hold, oldest first.
inline std::vector<LoggedEvent> QuestLogEvents(u16 eventId)
{
    std::vector<LoggedEvent> out;
    for (const LoggedEvent &e : QuestLogEvents())
        if (e.eventId == eventId)
            out.push_back(e);
    return out;
}

// The newest event the scenes hold; id 0 when they hold none.
inline LoggedEvent LastQuestLogEvent()
{
    std::vector<LoggedEvent> all = QuestLogEvents();
    return all.empty() ? LoggedEvent{0, {}} : all.back();
}

// An empty log with nothing recording, as a new game has it.
inline void ClearQuestLog()
{
    ResetQuestLog();
    QL_ResetRepeatEventTracker();
    gQuestLogPlaybackState = QL_PLAYBACK_STATE_STOPPED;
    gQuestLogCurActionIdx = 0;
}

// Opens a scene as the game opens one for an event that starts a scene:
// events that open no scene of their own (field moves, the party's order
// before the game is cleared) are recorded into it while it lasts.
inline void StartQuestLogScene()
{
    QL_StartRecordingAction(QL_EVENT_USED_CRTR_CENTER);
}

// An empty log recording a scene; the log is empty again at the end of the
// scope.
class QuestLogRecording
{
public:
    QuestLogRecording()
    {
        ClearQuestLog();
        StartQuestLogScene();
    }
    ~QuestLogRecording() { ClearQuestLog(); }
    QuestLogRecording(const QuestLogRecording &) = delete;
    QuestLogRecording &operator=(const QuestLogRecording &) = delete;
};

}   // namespace orvane_test
