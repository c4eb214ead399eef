// The quest log: the four recorded scenes in SaveBlock1, their recording
// from the field and playback as a recap when a saved game is continued.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

struct SaveBlock1;
struct QuestLogScene;
struct ObjectEventTemplate;
struct Sprite;
struct WindowTemplate;

// --- States ---
#define QL_STATE_OFF 0
#define QL_STATE_RECORDING 1
#define QL_STATE_PLAYBACK 2        // a recorded scene is playing back
#define QL_STATE_PLAYBACK_LAST 3   // the closing scene on the real saved state
extern u8 gQuestLogState;

// The action player/recorder.
#define QL_PLAYBACK_STATE_STOPPED 0
#define QL_PLAYBACK_STATE_RUNNING 1
#define QL_PLAYBACK_STATE_RECORDING 2
#define QL_PLAYBACK_STATE_ACTION_END 3           // playback paused
#define QL_PLAYBACK_STATE_RECORDING_NO_DELAY 4   // recording paused
extern u8 gQuestLogPlaybackState;

#define QL_SCENE_COUNT 4
#define QL_SCENE_BYTES 1608
#define QL_SCRIPT_OFFSET 1352
#define QL_ACTION_COUNT 32
#define QL_EVENT_SLOTS 32

// Stream command ids.
#define QL_CMD_INPUT 0
#define QL_CMD_GFX_CHANGE 1
#define QL_CMD_MOVEMENT 2
#define QL_CMD_SCENE_END 39
#define QL_CMD_WAIT 41
#define QL_CMD_ID_MASK 0xFFF
#define QL_CMD_REPEAT_SHIFT 12

// Action types.
#define QL_ACTION_MOVEMENT 0
#define QL_ACTION_GFX_CHANGE 1
#define QL_ACTION_INPUT 2
#define QL_ACTION_ESCALATOR 3
#define QL_ACTION_WAIT 0xFE
#define QL_ACTION_EMPTY 0xFF

// Variables written into each scene's snapshot.
#define VAR_QLBAK_PARTY_AND_BOX 0x4027
#define VAR_QLBAK_TRAINER_REMATCHES 0x40AA
#define VAR_QLBAK_MAP_LAYOUT 0x40AE

struct QuestLogAction
{
    u8 data[4];
    u16 duration;
    u8 type;
};

struct PlaybackControl
{
    u8 state;          // 0 idle, 1 showing a message, 2 first frame of a scene
    u8 playingEvent;   // 1 while the message lingers after its time
    u8 endMode;        // 0 none, 1 finish, 2 next scene
    u8 cursor;
    u8 timer;
    u8 overlapTimer;
};

// The event being folded: recording counts its repeats at one action index;
// playback walks its payloads.
struct QuestLogRepeatEventTracker
{
    u8 id;
    u8 numRepeats;
    u16 counter;
};
extern QuestLogRepeatEventTracker gQuestLogRepeatEventTracker;

struct FlagOrVarRecord
{
    u16 idx : 15;
    u16 isFlag : 1;
    u16 value;
};

// --- Module state ---
extern u16 *gQuestLogRecordingPointer;
extern u16 *gQuestLogDefeatedWildCritterRecord;
extern u16 gQuestLogCurActionIdx;
extern u8 gQuestLogFieldInput[4];
extern QuestLogAction sQuestLogActionRecordBuffer[QL_ACTION_COUNT];
extern u8 sCurrentSceneNum;
extern u8 sNumScenes;
extern u16 sNextActionDelay;
extern u16 sMaxActionsInScene;
extern u16 sLastQuestLogCursor;
extern u16 sRecordSequenceStartIdx;
extern u8 sMovementScripts[64][2];
extern u16 *sEventData[QL_EVENT_SLOTS];
extern PlaybackControl sPlaybackControl;
extern void (*sQuestLogCB)(void);
extern u8 sWindowIds[3];


// --- Lifecycle and save ---
void ResetQuestLog(void);
void QL_AddASLROffset(SaveBlock1 *oldSaveBlock1);
void SaveQuestLogData(void);
void SortQuestLogInSav1(void);

// --- Recording ---
void QL_StartRecordingAction(u16 eventId);
void QL_FinishRecordingScene(void);
void QuestLog_CutRecording(void);
void QuestLogRecordPlayerStep(u8 movementActionId);
void QuestLogRecordPlayerStepWithDuration(u8 movementActionId, u8 duration);
void QuestLogRecordNPCStep(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId);
void QuestLogRecordNPCStepWithDuration(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId, u8 duration);
void QuestLogRecordPlayerAvatarGfxTransition(u8 gfxState);
void QuestLogRecordPlayerAvatarGfxTransitionWithDuration(u8 gfxState, u8 duration);
void QL_RecordFieldInput(const void *input);
void QL_RecordWait(u16 duration);
void QL_AfterRecordFishActionSuccessful(void);
void QuestLog_OnEscalatorWarp(u8 direction);
// Stream writers and readers: each answers the address after its command,
// or null when it does not lie inside the scene.
u16 *QL_RecordAction_Input(u16 *cursor, const QuestLogAction *action);
u16 *QL_RecordAction_MovementOrGfxChange(u16 *cursor, const QuestLogAction *action);
u16 *QL_RecordAction_Wait(u16 *cursor, u16 duration);
u16 *QL_RecordAction_SceneEnd(u16 *cursor);
const u16 *QL_LoadAction_Input(const u16 *cursor, QuestLogAction *action);
const u16 *QL_LoadAction_MovementOrGfxChange(const u16 *cursor, QuestLogAction *action);
const u16 *QL_LoadAction_Wait(const u16 *cursor, QuestLogAction *action);
const u16 *QL_LoadAction_SceneEnd(const u16 *cursor, QuestLogAction *action);
// TRUE when `bytes` bytes from `cursor` lie inside a stored scene's stream.
bool8 QL_FitsInScene(const void *cursor, u32 bytes);
void ReadQuestLogScriptFromSav1(u8 sceneNum, QuestLogAction *actions);

// --- Playback ---
void TryStartQuestLogPlayback(u8 taskId);
void QLPlayback_InitOverworldState(void);
bool8 FieldCB2_QuestLogStartPlaybackWithWarpExit(void);
bool8 FieldCB2_QuestLogStartPlaybackStandingInPlace(void);
bool8 FieldCB2_FinalScene(void);
u8 GetQuestLogStartType(void);
void QL_InitSceneObjectsAndActions(void);
void QL_CopySaveState(void);
void QL_ResetPartyAndPC(void);
void QL_RestoreMapLayoutId(void);
void QL_ResetDefeatedWildCritterRecord(void);
void QuestLog_AdvancePlayhead_(void);
void QL_TryRunActions(void);
void QL_HandleInput(void);
void RunQuestLogCB(void);
bool8 QuestLogScenePlaybackIsEnding(void);
void QL_UpdateObject(Sprite *sprite);
bool8 QL_AvoidDisplay(void (*callback)(void));
bool8 QL_IsTrainerSightDisabled(void);
void QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode(void);
void CommitQuestLogWindow1(void);
void QuestLog_InitPalettesBackup(void);
void QuestLog_BackUpPalette(u16 offset, u16 size);
u16 GetQuestLogTextDisplayDuration(void);
void Task_AvoidDisplay(u8 taskId);

// --- Queries ---
u16 GetQuestLogState(void);
u8 QL_GetPlaybackState(void);
const u16 *QuestLogGetFlagOrVarPtr(bool8 isFlag, u16 idx);
void QuestLogSetFlagOrVar(bool8 isFlag, u16 idx, u16 value);

// --- Events (quest_log_events.cpp and its quest_log_event_*.cpp parts) ---
void SetQuestLogEvent(u16 eventId, const u16 *data);
void QuestLogEvents_HandleEndTrainerBattle(void);
void ResetDeferredLinkEvent(void);
u16 QuestLog_StartRecordingInputsAfterDeferredEvent(void);
void SetQuestLogEvent_Arrived(void);
void QuestLog_RecordEnteredMap(u16 worldMapFlag);
bool8 QuestLog_ShouldEndSceneOnMapChange(void);
void SetQLPlayedTheSlots(void);
void QL_EnableRecordingSteps(void);
void QL_ResetEventStates(void);
void QL_ResetRepeatEventTracker(void);
u16 *QL_SkipCommand(u16 *cursor, u16 **eventData);
void QL_UpdateLastDepartedLocation(const u16 *cmd);
bool8 QL_LoadEvent(const u16 *cursor);
bool8 QL_TryRepeatEvent(const u16 *cursor);

// --- Objects (quest_log_objects.cpp) ---
void QL_RecordObjects(QuestLogScene *scene);
void QL_LoadObjects(QuestLogScene *scene, ObjectEventTemplate *templates);

// --- Avatar (quest_log_player.cpp) ---
// The avatar's graphics states the quest log records and replays.
#define QL_PLAYER_GFX_NORMAL 0
#define QL_PLAYER_GFX_BIKE 1
#define QL_PLAYER_GFX_FISH 2
#define QL_PLAYER_GFX_SURF 3
#define QL_PLAYER_GFX_STOP_SURF_S 4
#define QL_PLAYER_GFX_STOP_SURF_N 5
#define QL_PLAYER_GFX_STOP_SURF_W 6
#define QL_PLAYER_GFX_STOP_SURF_E 7
#define QL_PLAYER_GFX_ROROVUZE 8
#define QL_PLAYER_GFX_NONE 0xFF
void QL_TryStopSurfing(void);
bool8 QuestLogTryRecordPlayerAvatarGfxTransition(u8 gfxState);
void QuestLogCallUpdatePlayerSprite(u8 gfxState);
void QuestLogUpdatePlayerSprite(u8 gfxState);

// --- Battles (quest_log_battle.cpp) ---
void TrySetQuestLogBattleEvent(void);
void TrySetQuestLogLinkBattleEvent(void);
