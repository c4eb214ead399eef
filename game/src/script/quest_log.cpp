// The quest log. Placeholder until the quest log lands: its playback state
// is read as set, no screen is taken over, nothing points into SaveBlock1;
// putting its window back only counts the calls.
#include "script/quest_log.h"

#include <cstring>

#include "field/event_objects.h"
#include "gfx/task.h"
#include "field/object_movement.h"
#include "constants/field.h"
#include "overworld/bike.h"
#include "overworld/overworld.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "overworld/player_avatar.h"

u8 gQuestLogPlaybackState;

u8 QL_GetPlaybackState(void)
{
    FieldPlaceholderCalled("QL_GetPlaybackState");
    return gQuestLogPlaybackState;
}

bool8 QL_IsTrainerSightDisabled(void)
{
    return gQuestLogPlaybackState == 1;
}

bool8 QL_AvoidDisplay(void (*callback)(void))
{
    (void)callback;
    return FALSE;
}

void QL_AddASLROffset(SaveBlock1 *oldSaveBlock1)
{
    (void)oldSaveBlock1;
}
u8 gQuestLogState;

u32 gQuestLogWindow1Commits;

void CommitQuestLogWindow1(void)
{
    gQuestLogWindow1Commits++;
}

void QL_ResetDefeatedWildCritterRecord(void)
{
}

void QL_RestoreMapLayoutId(void)
{
}

void QuestLog_BackUpPalette(u16 offset, u16 size)
{
    (void)offset;
    (void)size;
}

// --- The quest log in the field's frames (placeholders) ---

u8 gQuestLogFieldInput[4];
static bool8 sEndSceneAnswer;
static u8 sStartTypeAnswer;
static bool8 sPlaybackEndingAnswer;

void SetQuestLogAnswersForTest(u8 playbackState, bool8 endSceneOnMapChange, u8 startType, bool8 playbackEnding)
{
    gQuestLogPlaybackState = playbackState;
    sEndSceneAnswer = endSceneOnMapChange;
    sStartTypeAnswer = startType;
    sPlaybackEndingAnswer = playbackEnding;
}

void QL_TryRunActions(void)
{
    FieldPlaceholderCalled("QL_TryRunActions");
}

void RunQuestLogCB(void)
{
    FieldPlaceholderCalled("RunQuestLogCB");
}

void QL_HandleInput(void)
{
    FieldPlaceholderCalled("QL_HandleInput");
}

bool8 QuestLogScenePlaybackIsEnding(void)
{
    FieldPlaceholderCalled("QuestLogScenePlaybackIsEnding");
    return sPlaybackEndingAnswer;
}

void QL_RecordFieldInput(const void *input)
{
    FieldPlaceholderCalled("QL_RecordFieldInput");
    (void)input;
}

void QuestLog_InitPalettesBackup(void)
{
    FieldPlaceholderCalled("QuestLog_InitPalettesBackup");
}

bool8 QuestLog_ShouldEndSceneOnMapChange(void)
{
    FieldPlaceholderCalled("QuestLog_ShouldEndSceneOnMapChange");
    return sEndSceneAnswer;
}

void QuestLog_CheckDepartingIndoorsMap(void)
{
    FieldPlaceholderCalled("QuestLog_CheckDepartingIndoorsMap");
}

void QuestLog_TryRecordDepartedLocation(void)
{
    FieldPlaceholderCalled("QuestLog_TryRecordDepartedLocation");
}

void QuestLog_AdvancePlayhead_(void)
{
    FieldPlaceholderCalled("QuestLog_AdvancePlayhead_");
}

void QuestLog_CutRecording(void)
{
    FieldPlaceholderCalled("QuestLog_CutRecording");
}

void SetQuestLogEvent_Arrived(void)
{
    FieldPlaceholderCalled("SetQuestLogEvent_Arrived");
}

void QL_CopySaveState(void)
{
    FieldPlaceholderCalled("QL_CopySaveState");
}

void QL_ResetPartyAndPC(void)
{
    FieldPlaceholderCalled("QL_ResetPartyAndPC");
}

u8 GetQuestLogStartType(void)
{
    FieldPlaceholderCalled("GetQuestLogStartType");
    return sStartTypeAnswer;
}

void QL_InitSceneObjectsAndActions(void)
{
    FieldPlaceholderCalled("QL_InitSceneObjectsAndActions");
}

void QL_TryStopSurfing(void)
{
    FieldPlaceholderCalled("QL_TryStopSurfing");
}

void QL_UpdateObject(Sprite *sprite)
{
    u16 slot = (u16)sprite->data[0];
    if (slot < OBJECT_EVENTS_COUNT)
        QL_UpdateObjectEventCurrentMovement(&gObjectEvents[slot], sprite);
}

void QuestLogRecordNPCStep(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId)
{
    (void)localId;
    (void)mapNum;
    (void)mapGroup;
    (void)movementActionId;
}

void QuestLogRecordPlayerStep(u8 movementActionId)
{
    (void)movementActionId;
}

void QuestLogRecordPlayerStepWithDuration(u8 movementActionId, u8 duration)
{
    (void)movementActionId;
    (void)duration;
}

void QuestLogRecordNPCStepWithDuration(u8 localId, u8 mapNum, u8 mapGroup, u8 movementActionId, u8 duration)
{
    (void)localId;
    (void)mapNum;
    (void)mapGroup;
    (void)movementActionId;
    (void)duration;
}

bool8 QuestLogTryRecordPlayerAvatarGfxTransition(u8 gfxState)
{
    (void)gfxState;
    return FALSE;
}

void QuestLogRecordPlayerAvatarGfxTransitionWithDuration(u8 gfxState, u8 duration)
{
    (void)gfxState;
    (void)duration;
}

void QuestLogCallUpdatePlayerSprite(u8 gfxState)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return;
    u8 kind, mask;
    switch (gfxState)
    {
    case QL_PLAYER_GFX_NORMAL:
        kind = PLAYER_AVATAR_GFX_NORMAL, mask = PLAYER_AVATAR_FLAG_ON_FOOT;
        break;
    case QL_PLAYER_GFX_BIKE:
        kind = PLAYER_AVATAR_GFX_BIKE, mask = PLAYER_AVATAR_FLAG_MACH_BIKE;
        break;
    case QL_PLAYER_GFX_SURF:
        if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
            return;
        kind = PLAYER_AVATAR_GFX_RIDE, mask = PLAYER_AVATAR_FLAG_SURFING;
        break;
    default:
        return;
    }
    ObjectEventSetGraphicsId(object, GetPlayerAvatarGraphicsIdByStateId(kind));
    ObjectEventTurn(object, object->movementDirection);
    SetPlayerAvatarStateMask(mask);
    if (gfxState == QL_PLAYER_GFX_BIKE)
        BikeClearState(0, 0);
}

// --- Specials not built yet ---

u16 QuestLog_StartRecordingInputsAfterDeferredEvent(void)
{
    FieldPlaceholderCalled("QuestLog_StartRecordingInputsAfterDeferredEvent");
    return 0;
}

u16 GetQuestLogState(void)
{
    FieldPlaceholderCalled("GetQuestLogState");
    return 0;
}

void SetQLPlayedTheSlots(void)
{
}

void ResetQuestLog(void)
{
    memset(gSaveBlock1Ptr->questLog, 0, sizeof(gSaveBlock1Ptr->questLog));
}

void TryStartQuestLogPlayback(u8 taskId)
{
    DestroyTask(taskId);
    SetMainCallback2(CB2_ContinueSavedGame);
}
