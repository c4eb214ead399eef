// The quest log's playback state.
#pragma once
#include "vnt/types.h"

extern u8 gQuestLogPlaybackState;

// 0 nothing recorded or played back, 1 playing back, 2 recording.
u8 QL_GetPlaybackState(void);
// Not built yet: trainers see no one while a recap plays back.
bool8 QL_IsTrainerSightDisabled(void);
// TRUE when the quest log takes the screen a caller wants to open (it then
// calls `callback` in its place). Nothing plays back yet: always FALSE.
bool8 QL_AvoidDisplay(void (*callback)(void));

struct SaveBlock1;
// Shifts the quest log's pointers into SaveBlock1 by the distance the block
// moved from `oldSaveBlock1`.
void QL_AddASLROffset(SaveBlock1 *oldSaveBlock1);
// The quest log's state.
#define QL_STATE_PLAYBACK 2        // a recorded scene is playing back
#define QL_STATE_PLAYBACK_LAST 3   // the playback's final scene
extern u8 gQuestLogState;

// Puts the quest log's second window back on its layer's tilemap after the
// message box was cleared during playback.
void CommitQuestLogWindow1(void);
// Calls of CommitQuestLogWindow1 so far (the quest log's windows are not
// built yet; tests read and reset it).
extern u32 gQuestLogWindow1Commits;

// Map-load hooks of the quest log. Not built yet: there is no defeated-wild
// record, no layout to restore and no palette backup.
void QL_ResetDefeatedWildCritterRecord(void);
void QL_RestoreMapLayoutId(void);
void QuestLog_BackUpPalette(u16 offset, u16 size);

// The quest log's part in the field's frames and loads. Not built yet: the
// log is idle (no playback, no scene to end); tests steer the answers.
extern u8 gQuestLogFieldInput[4];
u8 QL_GetPlaybackState(void);
void QL_TryRunActions(void);
void RunQuestLogCB(void);
void QL_HandleInput(void);
bool8 QuestLogScenePlaybackIsEnding(void);
void QL_RecordFieldInput(const void *input);
void QuestLog_InitPalettesBackup(void);
bool8 QuestLog_ShouldEndSceneOnMapChange(void);
void QuestLog_CheckDepartingIndoorsMap(void);
void QuestLog_TryRecordDepartedLocation(void);
void QuestLog_AdvancePlayhead_(void);
void QuestLog_CutRecording(void);
void SetQuestLogEvent_Arrived(void);
void QL_CopySaveState(void);
void QL_ResetPartyAndPC(void);
u8 GetQuestLogStartType(void);
void QL_InitSceneObjectsAndActions(void);
void QL_TryStopSurfing(void);
// Object hooks of the quest log. Not built yet: an object sprite made for
// playback runs the playback driver, and recorded steps are dropped.
struct Sprite;
void QL_UpdateObject(Sprite *sprite);
void QuestLogRecordNPCStep(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId);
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
// Avatar hooks of the quest log. Not built yet: nothing is recorded (the
// record calls answer FALSE); a graphics state is applied as the field needs
// it: walking, biking and surfing set the avatar's graphics kind, turn it to
// its movement direction and set its mode bits, the others do nothing.
void QuestLogRecordPlayerStep(u8 movementActionId);
void QuestLogRecordPlayerStepWithDuration(u8 movementActionId, u8 duration);
void QuestLogRecordNPCStepWithDuration(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId, u8 duration);
bool8 QuestLogTryRecordPlayerAvatarGfxTransition(u8 gfxState);
void QuestLogRecordPlayerAvatarGfxTransitionWithDuration(u8 gfxState, u8 duration);
void QuestLogCallUpdatePlayerSprite(u8 gfxState);
void SetQuestLogAnswersForTest(u8 playbackState, bool8 endSceneOnMapChange, u8 startType, bool8 playbackEnding);

// Specials not built yet: each records its call and answers 0.
u16 QuestLog_StartRecordingInputsAfterDeferredEvent(void);
u16 GetQuestLogState(void);

// Notes for the quest log that a spin of the slot machine was played. The
// quest log's events are not built yet: it records nothing.
void SetQLPlayedTheSlots(void);

// Forgets the recorded scenes. Placeholder until the quest log lands: clears
// the four saved scenes.
void ResetQuestLog(void);

// Starts the playback of the recorded scenes before a continued game.
// Placeholder until the quest log lands: the continued game starts at once.
void TryStartQuestLogPlayback(u8 taskId);
