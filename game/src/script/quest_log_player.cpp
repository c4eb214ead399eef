// The quest log's avatar: records the player's graphics changes while a
// scene records and replays them (walking, biking, fishing, surfing on and
// off, the ro rovuze) while it plays back.
#include "script/quest_log.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/effect_sprites.h"
#include "field/field_effect.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/avatar_sequences.h"
#include "overworld/bike.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/player_avatar.h"
#include "overworld/overworld.h"
#include "script/script.h"

#define FLDEFF_SURF_BLOB 8
#define FLDEFF_ROROVUZE 65

// Answers null while the avatar has no valid object slot. QuestLogUpdatePlayerSprite tests for
// this before it runs a transition, which is why the transitions use the pointer without a test of
// their own.
static ObjectEvent *Player(void)
{
    return gPlayerAvatar.objectEventId < OBJECT_EVENTS_COUNT ? &gObjectEvents[gPlayerAvatar.objectEventId]
                                                             : nullptr;
}

// The turn comes after the graphics change so that the newly chosen sprite takes up the direction
// the player was already moving in.
static void SetGfxAndTurn(ObjectEvent *o, u8 kind)
{
    ObjectEventSetGraphicsId(o, GetPlayerAvatarGraphicsIdByStateId(kind));
    ObjectEventTurn(o, o->movementDirection);
}

static void QL_GfxTransition_Normal(void)
{
    ObjectEvent *o = Player();
    SetGfxAndTurn(o, PLAYER_AVATAR_GFX_NORMAL);
    SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_ON_FOOT);
}

static void QL_GfxTransition_Bike(void)
{
    ObjectEvent *o = Player();
    SetGfxAndTurn(o, PLAYER_AVATAR_GFX_BIKE);
    SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_MACH_BIKE);
    BikeClearState(0, 0);
}

#define tState data[0]
#define tTimer data[1]

// Plays the fishing scene over several frames: state 0 puts up the rod, 1 holds the pose, 2 starts
// the no-catch animation, and the last state waits for its end and restores the avatar. The
// player's object is looked up afresh on each run, because it may go away between frames.
static void Task_QLFishMovement(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *o = Player();
    // The controls were locked when the task was created, so this early exit has to unlock them as
    // well, or they would stay locked with no task left to do it.
    if (o == nullptr || o->spriteId >= MAX_SPRITES)
    {
        UnlockPlayerFieldControls();
        DestroyTask(taskId);
        return;
    }
    Sprite *sprite = &gSprites[o->spriteId];
    switch (tState)
    {
    case 0:
        // A movement still in progress is dropped first, so that it does not go on driving the
        // sprite during the fishing animation.
        ObjectEventClearHeldMovementIfActive(o);
        o->enableAnim = TRUE;
        ObjectEventSetGraphicsId(o, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_FISH));
        StartSpriteAnim(sprite, GetFishingDirectionAnimNum(o->facingDirection));
        tState = 1;
        tTimer = 0;
        break;
    case 1:
        AlignFishingAnimationFrames(sprite);
        // The timer starts at 0 and is raised before the test, so the 60th run in this state is
        // the one that moves on.
        if (++tTimer >= 60)
            tState = 2;
        break;
    case 2:
        StartSpriteAnim(sprite, GetFishingNoCatchDirectionAnimNum(o->facingDirection));
        tState = 3;
        break;
    default:
        AlignFishingAnimationFrames(sprite);
        if (!sprite->animEnded)
            break;
        // Fishing is possible from land and from the water, so the surfing flag decides which
        // graphics come back.
        ObjectEventSetGraphicsId(o, GetPlayerAvatarGraphicsIdByStateId(
                                        TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING) ? PLAYER_AVATAR_GFX_RIDE
                                                                                          : PLAYER_AVATAR_GFX_NORMAL));
        ObjectEventTurn(o, o->movementDirection);
        // Clears the drawing offset left from the fishing frames, which would otherwise show the
        // restored sprite beside its tile.
        sprite->x2 = 0;
        sprite->y2 = 0;
        UnlockPlayerFieldControls();
        DestroyTask(taskId);
        break;
    }
}

#undef tState
#undef tTimer

// In playback state 1 the whole animation runs as a task with the controls locked. In other states
// only the pose is set, with no task and no return to the normal graphics.
static void QL_GfxTransition_Fish(void)
{
    ObjectEvent *o = Player();
    if (QL_GetPlaybackState() == 1)
    {
        LockPlayerFieldControls();
        gPlayerAvatar.preventStep = TRUE;
        u8 taskId = CreateTask(Task_QLFishMovement, 255);
        if (taskId < NUM_TASKS)
            gTasks[taskId].data[0] = 0;
        return;
    }
    ObjectEventSetGraphicsId(o, GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_FISH));
    if (o->spriteId < MAX_SPRITES)
        StartSpriteAnim(&gSprites[o->spriteId], GetFishingDirectionAnimNum(o->facingDirection));
}

// Does nothing when the player is already surfing, which keeps a second blob sprite from being
// created over the first.
static void QL_GfxTransition_StartSurf(void)
{
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
        return;
    ObjectEvent *o = Player();
    SetGfxAndTurn(o, PLAYER_AVATAR_GFX_RIDE);
    SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_SURFING);
    // The effect takes its tile and the object it belongs to from these arguments, so they must be
    // filled before FieldEffectStart. The sprite id it answers is kept on the object, where
    // QL_TryStopSurfing finds it to remove the blob.
    gFieldEffectArguments[0] = (u32)o->currentCoords.x;
    gFieldEffectArguments[1] = (u32)o->currentCoords.y;
    gFieldEffectArguments[2] = gPlayerAvatar.objectEventId;
    o->fieldEffectSpriteId = (u8)FieldEffectStart(FLDEFF_SURF_BLOB);
    SetSurfBlob_BobState(o->fieldEffectSpriteId, 1);
}

// The transition table holds functions without parameters, so each direction has its own small
// function: 1 south, 2 north, 3 west, 4 east.
static void QL_GfxTransition_StopSurfSouth(void)
{
    CreateStopSurfingTask_NoMusicChange(1);
}
static void QL_GfxTransition_StopSurfNorth(void)
{
    CreateStopSurfingTask_NoMusicChange(2);
}
static void QL_GfxTransition_StopSurfWest(void)
{
    CreateStopSurfingTask_NoMusicChange(3);
}
static void QL_GfxTransition_StopSurfEast(void)
{
    CreateStopSurfingTask_NoMusicChange(4);
}

// Polls until the effect has left the active list, and only then lets the objects and the player
// move again.
static void Task_QLWaitRoRovuze(u8 taskId)
{
    if (FieldEffectActiveListContains(FLDEFF_ROROVUZE))
        return;
    UnfreezeObjectEvents();
    UnlockPlayerFieldControls();
    DestroyTask(taskId);
}

// The effect is started before the task is created; in the reverse order the task could find the
// list without it and finish at once.
static void QL_GfxTransition_RORovuze(void)
{
    FieldEffectStart(FLDEFF_ROROVUZE);
    CreateTask(Task_QLWaitRoRovuze, 0);
}

// Indexed by the gfxState value that is passed in for recording and for replay, 0 for normal up to
// 8 for the last. The order is part of the recorded data's meaning: a moved entry makes existing
// scenes replay a different change.
static void (*const sQLGfxTransitions[9])(void) = {
    QL_GfxTransition_Normal,
    QL_GfxTransition_Bike,
    QL_GfxTransition_Fish,
    QL_GfxTransition_StartSurf,
    QL_GfxTransition_StopSurfSouth,
    QL_GfxTransition_StopSurfNorth,
    QL_GfxTransition_StopSurfWest,
    QL_GfxTransition_StopSurfEast,
    QL_GfxTransition_RORovuze,
};

void QuestLogUpdatePlayerSprite(u8 gfxState)
{
    if (gfxState < 9 && Player() != nullptr)
        sQLGfxTransitions[gfxState]();
}

void QuestLogCallUpdatePlayerSprite(u8 gfxState)
{
    QuestLogUpdatePlayerSprite(gfxState);
}

// Answers whether the change was recorded, so a caller can tell a recording scene from any other
// state.
bool8 QuestLogTryRecordPlayerAvatarGfxTransition(u8 gfxState)
{
    if (gQuestLogPlaybackState != QL_PLAYBACK_STATE_RECORDING)
        return FALSE;
    QuestLogRecordPlayerAvatarGfxTransition(gfxState);
    return TRUE;
}

void QL_TryStopSurfing(void)
{
    TraceFieldCall("QL_TryStopSurfing");
    if (gQuestLogState != QL_STATE_PLAYBACK)
        return;
    ObjectEvent *o = Player();
    if (o == nullptr)
        return;
    s16 x, y;
    // Tests the tile the player is heading for, not the one being left, so the change comes with
    // the step onto land.
    PlayerGetDestCoords(&x, &y);
    if (!MetatileBehavior_IsSurfable((u8)MapGridGetMetatileBehaviorAt(x, y)) &&
        TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
    {
        // The transition flag alone leaves the blob's sprite on the water, so that is destroyed
        // separately, provided the object holds a valid sprite id.
        SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_ON_FOOT);
        if (o->fieldEffectSpriteId < MAX_SPRITES)
            DestroySprite(&gSprites[o->fieldEffectSpriteId]);
    }
}
