// Warp movement effects: flying, the fall through a hole, the escalator, the
// waterfall climb, diving, the ash gym's warp tiles, the escape rope and the
// teleport. Each is a task; those that leave the map install the field
// callback that plays the arrival once the new map is loaded.
#include "field/warp_effects.h"

#include "constants/field.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/field_effect.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "overworld/field_camera.h"
#include "overworld/field_fadetransition.h"
#include "overworld/field_input.h"
#include "overworld/field_special_scene.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/main.h"
#include "system/sound.h"
#include "system/trig.h"

#define FLDEFF_FLY_OUT 31
#define FLDEFF_FLY_IN 32
#define FLDEFF_USE_WATERFALL 43
#define FLDEFF_USE_DIVE 44
#define FLDEFF_CINDERHOLLOW_GYM_WARP 50
#define FLDEFF_FIELD_MOVE_SHOW_CRITTER 6
// The waterfall and dive tasks start this id but then wait on FLDEFF_FIELD_MOVE_SHOW_CRITTER, so
// the two ids are not interchangeable.
#define FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT 59

// These index gFieldEffectObjectTemplatePointers, not the field effect ids above. The number 32 is
// the ash puff here and FLDEFF_FLY_IN there, so CreateAshSprite takes both kinds of number.
#define FLDEFF_OBJ_ASH_PUFF 32
#define FLDEFF_OBJ_ASH_LAUNCH 33

#define VAR_TEMP_1 0x4001
#define HELP_CONTEXT_SURFING 22

#define SE_WARP_IN 39
#define SE_WARP_OUT 40
#define SE_FALL 37
#define SE_LANDING 207
#define SE_ESCALATOR 73
#define SE_ASH_LAUNCH 171
#define SE_ASH_FALL 33
#define SE_ASH_POP 168
#define SE_SLIDE_LAND 30

#define MB_ESCALATOR_GOING_DOWN 0x6A
#define MB_ESCALATOR_ARRIVE_UP 0x6B

// The next direction of a spin by the current facing direction.
static const u8 sSpinDirections[5] = {DIR_SOUTH, DIR_WEST, DIR_EAST, DIR_NORTH, DIR_SOUTH};

// A facing value of 5 or more uses entry 0 and so turns the object south instead of reading past
// the table.
static u8 NextSpinDirection(u8 facing)
{
    return sSpinDirections[facing < 5 ? facing : 0];
}

// An avatar id outside the object table falls back to object 0, so callers get a valid pointer
// without testing it.
static ObjectEvent *Player(void)
{
    return &gObjectEvents[gPlayerAvatar.objectEventId < OBJECT_EVENTS_COUNT ? gPlayerAvatar.objectEventId : 0];
}

static Sprite *PlayerSprite(void)
{
    return &gSprites[Player()->spriteId];
}

// Puts the sprite just above the visible area.
static void PutSpriteAtTopOfScreen(Sprite *sprite)
{
    // Solves y + y2 + gSpriteCoordOffsetY = centerToCornerVecY for y2. With y 72, no camera offset
    // and a corner vector of -16, y2 becomes -88.
    sprite->y2 = (s16)(sprite->centerToCornerVecY - gSpriteCoordOffsetY - sprite->y);
}

// Meant to be polled once a frame after BeginFadeOut. Until both the fade and the music have ended
// it changes nothing and answers FALSE. The warp destination must already be set, because
// WarpIntoMap runs here without choosing one.
static bool8 TryLeaveMap(u8 taskId, MainCallback arrival)
{
    if (gPaletteFade.active || !BGMusicStopped())
        return FALSE;
    WarpIntoMap();
    gFieldCallback = arrival;
    SetMainCallback2(CB2_LoadMap);
    DestroyTask(taskId);
    return TRUE;
}

// Starts the two things TryLeaveMap waits for, the music fade and the screen fade. A step that
// calls this should therefore be followed by one that polls for the end of both.
static void BeginFadeOut(void)
{
    TryFadeOutOldMapMusic();
    WarpFadeOutScreen();
}

// The common opening of an arrival callback.
static void ArrivalOpening(bool8 freeze)
{
    Overworld_PlaySpecialMapMusic();
    WarpFadeInScreen();
    QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode();
    LockPlayerFieldControls();
    if (freeze)
        FreezeObjectEvents();
    // The callback is dropped once it has run, so a later load does not replay this arrival unless
    // a warp installs it again.
    gFieldCallback = nullptr;
}

static bool8 HeldMovementDoneOrNone(ObjectEvent *player)
{
    // With no held movement the second call is skipped and the answer is TRUE. With one, the call
    // also clears it when finished, so a TRUE answer leaves the player ready for a new movement.
    return !ObjectEventIsMovementOverridden(player) || ObjectEventClearHeldMovementIfFinished(player);
}

static u8 BehaviorUnderPlayer(void)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    return (u8)MapGridGetMetatileBehaviorAt(x, y);
}

// One step of a warp. It moves data[0] on to choose the next step; TRUE runs that step in the same
// frame and FALSE leaves it for the next frame. A step that answers TRUE without changing data[0]
// or ending the task would loop forever.
typedef bool8 (*WarpStep)(Task *task, ObjectEvent *player, Sprite *sprite);

// Runs steps in the same frame while they answer TRUE.
static void RunSteps(u8 taskId, const WarpStep *steps, u32 count)
{
    Task *task = &gTasks[taskId];
    // The isActive test comes first because a last step may destroy its own task. The unsigned
    // cast makes a negative step number fail the range test too. Player and sprite are looked up
    // again for each step.
    while (task->isActive && (u32)task->data[0] < count && steps[task->data[0]](task, Player(), PlayerSprite()))
    {
    }
}

static u8 TaskIdOf(Task *task)
{
    // Valid only for a pointer into gTasks, which is what RunSteps hands to the steps.
    return (u8)(task - gTasks);
}

// --- Fly ---

void ReturnToFieldFromFlyMapSelect(void)
{
    SetMainCallback2(CB2_ReturnToField);
    gFieldCallback = FieldCallback_UseFly;
}

void FieldCallback_UseFly(void)
{
    FadeInFromBlack();
    CreateTask(Task_UseFly, 0);
    LockPlayerFieldControls();
    FreezeObjectEvents();
    gFieldCallback = nullptr;
}

// State 0 waits for the weather fade-in and starts the fly-out effect; state 1 waits for that
// effect to leave the active list and then loads the map. It does not use TryLeaveMap, so there is
// no wait for a palette fade or for the music here.
void Task_UseFly(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        if (!IsWeatherNotFadingIn())
            return;
        u8 slot = GetCursorSelectionCritterId();
        // A cursor value outside the party, such as a cancel entry, falls back to the first slot.
        gFieldEffectArguments[0] = slot >= PARTY_SIZE ? 0 : slot;
        FieldEffectStart(FLDEFF_FLY_OUT);
        task->data[0] = 1;
        return;
    }
    if (!FieldEffectActiveListContains(FLDEFF_FLY_OUT))
    {
        Overworld_ResetStateAfterFly();
        WarpIntoMap();
        SetMainCallback2(CB2_LoadMap);
        gFieldCallback = FieldCallback_FlyIntoMap;
        DestroyTask(taskId);
    }
}

void FieldCallback_FlyIntoMap(void)
{
    Overworld_PlaySpecialMapMusic();
    FadeInFromBlack();
    CreateTask(Task_FlyIntoMap, 0);
    ObjectEvent *player = Player();
    // Hidden before the fade-in so that the player is not seen standing on the arrival tile ahead
    // of the fly-in effect.
    player->invisible = TRUE;
    if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_SURFING)
        ObjectEventTurn(player, DIR_WEST);
    LockPlayerFieldControls();
    FreezeObjectEvents();
    gFieldCallback = nullptr;
}

// Controls and objects stay locked from FieldCallback_FlyIntoMap until the fly-in effect has left
// the active list. The effect is started only after the palette fade ends.
void Task_FlyIntoMap(u8 taskId)
{
    Task *task = &gTasks[taskId];
    if (task->data[0] == 0)
    {
        if (gPaletteFade.active)
            return;
        FieldEffectStart(FLDEFF_FLY_IN);
        task->data[0] = 1;
        return;
    }
    if (!FieldEffectActiveListContains(FLDEFF_FLY_IN))
    {
        UnlockPlayerFieldControls();
        UnfreezeObjectEvents();
        DestroyTask(taskId);
    }
}

// --- Fall warp ---

static bool8 FallWarpEffect_1(Task *task, ObjectEvent *player, Sprite *sprite)
{
    CameraObjectReset2();
    gPlayerAvatar.preventStep = TRUE;
    player->invisible = TRUE;
    // Holds the player in the current facing for the fall, so that no other movement is in
    // progress when the sprite is offset.
    ObjectEventSetHeldMovement(player, GetFaceDirectionMovementAction(player->facingDirection));
    // The mode is saved before it is overwritten below; FallWarpEffect_4 puts it back shortly
    // before the landing.
    task->data[4] = sprite->subspriteMode;
    player->fixedPriority = TRUE;
    sprite->oam.priority = 1;
    sprite->subspriteMode = 2;
    task->data[0]++;
    return TRUE;
}

static bool8 FallWarpEffect_2(Task *task, ObjectEvent *, Sprite *)
{
    if (!IsWeatherNotFadingIn())
        return FALSE;
    task->data[0]++;
    return TRUE;
}

static bool8 FallWarpEffect_3(Task *task, ObjectEvent *player, Sprite *sprite)
{
    // The sprite is moved off the top before it is made visible, otherwise it would show for a
    // moment at the landing tile.
    PutSpriteAtTopOfScreen(sprite);
    // data[1] is the fall speed in pixels per frame and data[2] the distance summed while speeding
    // up. The shake steps later reuse both for other values.
    task->data[1] = 1;
    task->data[2] = 0;
    player->invisible = FALSE;
    PlaySE(SE_FALL);
    task->data[0]++;
    return FALSE;
}

// Adds the speed to y2 each frame until the offset is used up. The speed doubles from 1 to 2, 4
// and 8 over the first frames and then stays at 8. From -88 the sprite is at -73 after four
// frames, then moves 8 a frame through -17, -9 and -1 to the landing.
static bool8 FallWarpEffect_4(Task *task, ObjectEvent *player, Sprite *sprite)
{
    s16 *data = task->data;
    sprite->y2 += data[1];
    if (data[1] < 8)
    {
        data[2] += data[1];
        if (data[2] & 15)
            data[1] *= 2;
    }
    // Runs once, guarded by data[3], when the sprite is within 16 pixels of the ground. In the
    // fall from -88 this happens at -9. The normal drawing mode has to be back before the player
    // touches down among the other objects.
    if (data[3] == 0 && sprite->y2 >= -16)
    {
        data[3] = 1;
        player->fixedPriority = FALSE;
        sprite->subspriteMode = (u8)data[4];
        player->triggerGroundEffectsOnMove = TRUE;
    }
    if (sprite->y2 >= 0)
    {
        PlaySE(SE_LANDING);
        player->triggerGroundEffectsOnStop = TRUE;
        player->landingJump = TRUE;
        // Steps of 8 can overshoot, as from -1 to 7, so the offset is set to exactly 0.
        sprite->y2 = 0;
        data[0]++;
    }
    return FALSE;
}

static bool8 FallWarpEffect_5(Task *task, ObjectEvent *, Sprite *)
{
    task->data[1] = 4;
    task->data[2] = 0;
    // The pan callback is removed so that it does not compete with the shake, which sets the
    // panning itself. FallWarpEffect_7 installs it again.
    SetCameraPanningCallback(nullptr);
    task->data[0]++;
    return TRUE;
}

// The landing shake: 4 frames each at 4, 2 and 1 pixels.
static bool8 FallWarpEffect_6(Task *task, ObjectEvent *, Sprite *)
{
    s16 *data = task->data;
    SetCameraPanning(0, data[1]);
    data[1] = (s16)-data[1];
    data[2]++;
    // The value is halved after every fourth sign change, when it is positive again: 4 becomes 2,
    // 2 becomes 1 and 1 becomes 0. Shifting a negative value would stick at -1 and the shake would
    // not end.
    if ((data[2] & 3) == 0)
        data[1] >>= 1;
    if (data[1] == 0)
        data[0]++;
    return FALSE;
}

// Undoes the opening: the step block from FallWarpEffect_1 and the control lock and object freeze
// from ArrivalOpening. All of these must be released here, as the task ends and nothing later in
// the sequence does it.
static bool8 FallWarpEffect_7(Task *task, ObjectEvent *, Sprite *)
{
    gPlayerAvatar.preventStep = FALSE;
    UnlockPlayerFieldControls();
    CameraObjectReset1();
    UnfreezeObjectEvents();
    InstallCameraPanAheadCallback();
    // A fall can end on water. The player then goes straight into surfing, with the help context
    // changed to match.
    if (MetatileBehavior_IsSurfableInFrostsprayIslands(BehaviorUnderPlayer()))
    {
        VarSet(VAR_TEMP_1, 1);
        SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_SURFING);
        SetHelpContext(HELP_CONTEXT_SURFING);
    }
    DestroyTask(TaskIdOf(task));
    return FALSE;
}

static const WarpStep sFallWarpEffectCBPtrs[] = {FallWarpEffect_1, FallWarpEffect_2, FallWarpEffect_3,
                                                 FallWarpEffect_4, FallWarpEffect_5, FallWarpEffect_6,
                                                 FallWarpEffect_7};

void Task_FallWarpFieldEffect(u8 taskId)
{
    RunSteps(taskId, sFallWarpEffectCBPtrs, ARRAY_COUNT(sFallWarpEffectCBPtrs));
}

// Also the arrival of the ash gym's 1F warp, so a change to the fall shows there too.
void FieldCB_FallWarpExit(void)
{
    ArrivalOpening(TRUE);
    CreateTask(Task_FallWarpFieldEffect, 0);
}

// --- Escalator ---

static void AnimateEscalatorSlide(Task *task, s16 cosIndex, s16 sinIndex)
{
    Sprite *sprite = PlayerSprite();
    sprite->x2 = Cos(cosIndex, task->data[2]);
    sprite->y2 = Sin(sinIndex, task->data[2]);
    bool8 wasEven = (task->data[3] & 1) == 0;
    task->data[3]++;
    if (wasEven)
        task->data[2]++;
}

void Escalator_AnimatePlayerGoingDown(u8 taskId)
{
    AnimateEscalatorSlide(&gTasks[taskId], 132, 148);
}

void Escalator_AnimatePlayerGoingUp(u8 taskId)
{
    AnimateEscalatorSlide(&gTasks[taskId], 124, 118);
}

void Escalator_BeginFadeOutToNewMap(void)
{
    BeginFadeOut();
}

void Escalator_TransitionToWarpInEffect(void)
{
    // The same test as in TryLeaveMap is needed here as well, so that the escalator keeps running
    // through the fade and is stopped only in the frame that leaves the map.
    if (gPaletteFade.active || !BGMusicStopped())
        return;
    StopEscalator();
    // This function gets no task id, so it finds the task by its function. If the task is gone, no
    // warp happens.
    u8 taskId = FindTaskIdByFunc(Task_EscalatorWarpOut);
    if (taskId != TASK_NONE)
        TryLeaveMap(taskId, FieldCB_EscalatorWarpIn);
}

static bool8 EscalatorWarpEffect_1(Task *task, ObjectEvent *, Sprite *)
{
    FreezeObjectEvents();
    CameraObjectReset2();
    // data[1] was filled in by StartEscalatorWarp: 1 for the going-down tile, 0 for any other
    // behavior.
    StartEscalator((bool8)task->data[1]);
    QuestLog_OnEscalatorWarp(1);
    task->data[0]++;
    return FALSE;
}

static bool8 EscalatorWarpEffect_2(Task *task, ObjectEvent *player, Sprite *)
{
    // The player may still be finishing the step onto the escalator. Sliding before it ends would
    // mix the walk with the sprite offsets.
    if (!HeldMovementDoneOrNone(player))
        return FALSE;
    ObjectEventSetHeldMovement(player, GetFaceDirectionMovementAction(player->facingDirection));
    task->data[2] = 0;
    task->data[3] = 0;
    // Table indexes are one less than the numbers in the function names: 2 leads to
    // EscalatorWarpEffect_3 and 4 to EscalatorWarpEffect_5. Each branch is a pair of steps and
    // ends in the map change.
    task->data[0] = task->data[1] == 1 ? 2 : 4;
    PlaySE(SE_ESCALATOR);
    return FALSE;
}

static bool8 EscalatorWarpEffect_3(Task *task, ObjectEvent *, Sprite *)
{
    Escalator_AnimatePlayerGoingDown(TaskIdOf(task));
    // Reached on the seventh frame of the slide. The fade begins while the player is still moving,
    // and the next step carries the slide on until the screen is dark.
    if (task->data[2] > 3)
    {
        Escalator_BeginFadeOutToNewMap();
        task->data[0]++;
    }
    return FALSE;
}

static bool8 EscalatorWarpEffect_4(Task *task, ObjectEvent *, Sprite *)
{
    Escalator_AnimatePlayerGoingDown(TaskIdOf(task));
    Escalator_TransitionToWarpInEffect();
    return FALSE;
}

static bool8 EscalatorWarpEffect_5(Task *task, ObjectEvent *, Sprite *)
{
    Escalator_AnimatePlayerGoingUp(TaskIdOf(task));
    if (task->data[2] > 3)
    {
        Escalator_BeginFadeOutToNewMap();
        task->data[0]++;
    }
    return FALSE;
}

static bool8 EscalatorWarpEffect_6(Task *task, ObjectEvent *, Sprite *)
{
    Escalator_AnimatePlayerGoingUp(TaskIdOf(task));
    Escalator_TransitionToWarpInEffect();
    return FALSE;
}

static const WarpStep sEscalatorWarpFieldEffectFuncs[] = {EscalatorWarpEffect_1, EscalatorWarpEffect_2,
                                                          EscalatorWarpEffect_3, EscalatorWarpEffect_4,
                                                          EscalatorWarpEffect_5, EscalatorWarpEffect_6};

void Task_EscalatorWarpOut(u8 taskId)
{
    RunSteps(taskId, sEscalatorWarpFieldEffectFuncs, ARRAY_COUNT(sEscalatorWarpFieldEffectFuncs));
}

// The direction is stored after CreateTask, so the first step must not run inside CreateTask. With
// no free task nothing is started.
void StartEscalatorWarp(u8 metatileBehavior, u8 priority)
{
    u8 taskId = CreateTask(Task_EscalatorWarpOut, priority);
    if (taskId != TASK_NONE)
        gTasks[taskId].data[1] = metatileBehavior == MB_ESCALATOR_GOING_DOWN ? 1 : 0;
}

// The metatile the player arrives on picks the direction, as task data does not survive the map
// change. Index 3 starts the pair at EscalatorWarpInEffect_4 and index 1 the pair at
// EscalatorWarpInEffect_2. TRUE lets the chosen step offset the sprite in this same frame, before
// the player can be drawn at the resting place.
static bool8 EscalatorWarpInEffect_1(Task *task, ObjectEvent *player, Sprite *)
{
    CameraObjectReset2();
    ObjectEventForceSetHeldMovement(player, GetFaceDirectionMovementAction(DIR_EAST));
    task->data[1] = 16;
    if (BehaviorUnderPlayer() == MB_ESCALATOR_ARRIVE_UP)
    {
        StartEscalator(TRUE);
        task->data[0] = 3;
    }
    else
    {
        StartEscalator(FALSE);
        task->data[0] = 1;
    }
    return TRUE;
}

// Sets the offset for the current radius without changing it. The first step of each pair uses it
// to put the player at the full radius of 16.
static void SlideIn(Task *task, Sprite *sprite, s16 cosIndex, s16 sinIndex)
{
    sprite->x2 = Cos(cosIndex, task->data[1]);
    sprite->y2 = Sin(sinIndex, task->data[1]);
}

// The reverse of the way out: the radius shrinks by 1 on every second call, starting with the
// first, so 16 reaches 0 on the 31st call.
static bool8 SlideInStep(Task *task, Sprite *sprite, s16 cosIndex, s16 sinIndex)
{
    SlideIn(task, sprite, cosIndex, sinIndex);
    bool8 wasEven = (task->data[2] & 1) == 0;
    task->data[2]++;
    if (wasEven)
        task->data[1]--;
    if (task->data[1] == 0)
    {
        // The offsets were computed before the radius fell to 0 and still belong to radius 1, so
        // they are cleared by hand.
        sprite->x2 = 0;
        sprite->y2 = 0;
        // Both directions join again here; index 5 is EscalatorWarpInEffect_6.
        task->data[0] = 5;
    }
    return FALSE;
}

static bool8 EscalatorWarpInEffect_2(Task *task, ObjectEvent *, Sprite *sprite)
{
    SlideIn(task, sprite, 132, 148);
    task->data[0]++;
    return FALSE;
}

static bool8 EscalatorWarpInEffect_3(Task *task, ObjectEvent *, Sprite *sprite)
{
    return SlideInStep(task, sprite, 132, 148);
}

static bool8 EscalatorWarpInEffect_4(Task *task, ObjectEvent *, Sprite *sprite)
{
    SlideIn(task, sprite, 124, 118);
    task->data[0]++;
    return FALSE;
}

static bool8 EscalatorWarpInEffect_5(Task *task, ObjectEvent *, Sprite *sprite)
{
    return SlideInStep(task, sprite, 124, 118);
}

static bool8 EscalatorWarpInEffect_6(Task *task, ObjectEvent *, Sprite *)
{
    // The escalator may still be in the middle of its animation when the slide ends, so it is left
    // to come to rest before it is stopped.
    if (IsEscalatorMoving())
        return FALSE;
    StopEscalator();
    task->data[0]++;
    return TRUE;
}

static bool8 EscalatorWarpInEffect_7(Task *task, ObjectEvent *player, Sprite *)
{
    if (!HeldMovementDoneOrNone(player))
        return FALSE;
    CameraObjectReset1();
    UnlockPlayerFieldControls();
    UnfreezeObjectEvents();
    // Walks the player off the escalator. The task is destroyed in the same frame and does not
    // wait for this walk.
    ObjectEventSetHeldMovement(player, GetWalkNormalMovementAction(DIR_EAST));
    DestroyTask(TaskIdOf(task));
    QuestLog_OnEscalatorWarp(2);
    return FALSE;
}

static const WarpStep sEscalatorWarpInFieldEffectFuncs[] = {
    EscalatorWarpInEffect_1, EscalatorWarpInEffect_2, EscalatorWarpInEffect_3, EscalatorWarpInEffect_4,
    EscalatorWarpInEffect_5, EscalatorWarpInEffect_6, EscalatorWarpInEffect_7};

void Task_EscalatorWarpInFieldEffect(u8 taskId)
{
    RunSteps(taskId, sEscalatorWarpInFieldEffectFuncs, ARRAY_COUNT(sEscalatorWarpInFieldEffectFuncs));
}

void FieldCB_EscalatorWarpIn(void)
{
    ArrivalOpening(TRUE);
    CreateTask(Task_EscalatorWarpInFieldEffect, 0);
}

// --- Waterfall ---

static bool8 waterfall_0_setup(Task *task, ObjectEvent *, Sprite *)
{
    LockPlayerFieldControls();
    gPlayerAvatar.preventStep = TRUE;
    task->data[0]++;
    return FALSE;
}

// Waits for any movement the player is still making, then shows the critter. The argument is kept
// in data[1] because gFieldEffectArguments is shared and other effects may overwrite it between
// frames.
static bool8 waterfall_1_do_anim_probably(Task *task, ObjectEvent *player, Sprite *)
{
    LockPlayerFieldControls();
    if (ObjectEventIsMovementOverridden(player))
        return FALSE;
    ObjectEventClearHeldMovementIfFinished(player);
    gFieldEffectArguments[0] = (u32)task->data[1];
    FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
    task->data[0]++;
    return FALSE;
}

static bool8 waterfall_2_wait_anim_finish_probably(Task *task, ObjectEvent *, Sprite *)
{
    // Polls the effect that was not started directly: the previous step started the INIT id. It
    // answers TRUE so that the climb begins in the frame in which the display ends.
    if (FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER))
        return FALSE;
    task->data[0]++;
    return TRUE;
}

static bool8 waterfall_3_move_player_probably(Task *task, ObjectEvent *player, Sprite *)
{
    ObjectEventSetHeldMovement(player, GetWalkSlowerMovementAction(DIR_NORTH));
    task->data[0]++;
    return FALSE;
}

// Climbs one tile per pass for as long as the tile reached is a waterfall. With three waterfall
// tiles ahead, the first three walks land on them and go back to index 3, and the fourth leaves
// the fall and ends the effect.
static bool8 waterfall_4_wait_player_move_probably(Task *task, ObjectEvent *player, Sprite *)
{
    if (!ObjectEventClearHeldMovementIfFinished(player))
        return FALSE;
    if (MetatileBehavior_IsWaterfall(
            (u8)MapGridGetMetatileBehaviorAt(player->currentCoords.x, player->currentCoords.y)))
    {
        task->data[0] = 3;
        // TRUE starts the next walk in the same frame, so there is no pause between tiles.
        return TRUE;
    }
    UnlockPlayerFieldControls();
    gPlayerAvatar.preventStep = FALSE;
    DestroyTask(TaskIdOf(task));
    FieldEffectActiveListRemove(FLDEFF_USE_WATERFALL);
    return FALSE;
}

static const WarpStep sUseWaterfallFieldEffectFuncs[] = {
    waterfall_0_setup, waterfall_1_do_anim_probably, waterfall_2_wait_anim_finish_probably,
    waterfall_3_move_player_probably, waterfall_4_wait_player_move_probably};

void Task_UseWaterfall(u8 taskId)
{
    RunSteps(taskId, sUseWaterfallFieldEffectFuncs, ARRAY_COUNT(sUseWaterfallFieldEffectFuncs));
}

u32 FldEff_UseWaterfall(void)
{
    u8 taskId = CreateTask(Task_UseWaterfall, 0xFF);
    if (taskId == TASK_NONE)
    {
        // Without a task nothing would ever take the id off the active list, and code waiting for
        // the effect to end would wait forever.
        FieldEffectActiveListRemove(FLDEFF_USE_WATERFALL);
        return 0;
    }
    gTasks[taskId].data[1] = (s16)gFieldEffectArguments[0];
    // The first step runs at once, which locks the controls in this frame instead of when the task
    // is next run. data[1] has to be filled in before this.
    Task_UseWaterfall(taskId);
    return 0;
}

// --- Dive ---

static bool8 DiveFieldEffect_Init(Task *task, ObjectEvent *, Sprite *)
{
    gPlayerAvatar.preventStep = TRUE;
    task->data[0]++;
    return FALSE;
}

static bool8 DiveFieldEffect_ShowCritter(Task *task, ObjectEvent *, Sprite *)
{
    LockPlayerFieldControls();
    gFieldEffectArguments[0] = (u32)task->data[15];
    FieldEffectStart(FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT);
    task->data[0]++;
    return FALSE;
}

// Waits for the critter display, then leaves the warp to dive_warp, which gets the player's
// position and the behavior of the current tile. There is no fade or music wait in this task.
static bool8 DiveFieldEffect_TryWarp(Task *task, ObjectEvent *player, Sprite *)
{
    if (FieldEffectActiveListContains(FLDEFF_FIELD_MOVE_SHOW_CRITTER))
        return FALSE;
    MapPosition position;
    GetPlayerPosition(&position);
    dive_warp(&position, player->currentMetatileBehavior);
    DestroyTask(TaskIdOf(task));
    FieldEffectActiveListRemove(FLDEFF_USE_DIVE);
    return FALSE;
}

static const WarpStep sDiveFieldEffectFuncs[] = {DiveFieldEffect_Init, DiveFieldEffect_ShowCritter,
                                                 DiveFieldEffect_TryWarp};

void Task_UseDive(u8 taskId)
{
    RunSteps(taskId, sDiveFieldEffectFuncs, ARRAY_COUNT(sDiveFieldEffectFuncs));
}

u32 FldEff_UseDive(void)
{
    u8 taskId = CreateTask(Task_UseDive, 0xFF);
    if (taskId == TASK_NONE)
    {
        FieldEffectActiveListRemove(FLDEFF_USE_DIVE);
        return 0;
    }
    // Saved before the first step runs, since DiveFieldEffect_ShowCritter reads it a frame later,
    // when the shared arguments may have changed.
    gTasks[taskId].data[15] = (s16)gFieldEffectArguments[0];
    gTasks[taskId].data[14] = (s16)gFieldEffectArguments[1];
    Task_UseDive(taskId);
    return 0;
}

// --- Ash gym ---

static void SetAshEffectArguments(ObjectEvent *player, Sprite *sprite)
{
    gFieldEffectArguments[0] = (u32)(s32)player->currentCoords.x;
    gFieldEffectArguments[1] = (u32)(s32)player->currentCoords.y;
    gFieldEffectArguments[2] = (u32)(u8)(sprite->subpriority - 1);
    gFieldEffectArguments[3] = sprite->oam.priority;
}

// An ash puff that could not be made counts as one whose animation reached
// command 2.
static bool8 AshPuffReached(s16 spriteId, u8 animCmdIndex)
{
    // This also covers a puff whose animation has ended and whose sprite is already freed. The
    // waiting steps go on in that case instead of hanging.
    if (spriteId < 0 || spriteId >= MAX_SPRITES || !gSprites[spriteId].inUse)
        return TRUE;
    return gSprites[spriteId].animCmdIndex >= animCmdIndex;
}

static bool8 CinderhollowGymB1FWarpEffect_1(Task *task, ObjectEvent *player, Sprite *)
{
    FreezeObjectEvents();
    CameraObjectReset2();
    SetCameraPanningCallback(nullptr);
    gPlayerAvatar.preventStep = TRUE;
    player->fixedPriority = TRUE;
    task->data[1] = 1;
    task->data[0]++;
    return TRUE;
}

// Rumbles before the launch: eight frames that alternate between 1 and -1 pixel. After an even
// number of sign changes data[1] is 1 again, which is where the next shake starts from.
static bool8 CinderhollowGymB1FWarpEffect_2(Task *task, ObjectEvent *, Sprite *)
{
    SetCameraPanning(0, task->data[1]);
    task->data[1] = (s16)-task->data[1];
    task->data[2]++;
    if (task->data[2] > 7)
    {
        task->data[2] = 0;
        task->data[0]++;
    }
    return FALSE;
}

static bool8 CinderhollowGymB1FWarpEffect_3(Task *task, ObjectEvent *player, Sprite *sprite)
{
    sprite->y2 = 0;
    // data[3] is the first rise speed, in pixels per frame.
    task->data[3] = 1;
    SetAshEffectArguments(player, sprite);
    FieldEffectStart(FLDEFF_CINDERHOLLOW_GYM_WARP);
    PlaySE(SE_ASH_LAUNCH);
    task->data[0]++;
    return TRUE;
}

// Runs the shake and the rise side by side and ends only when both are done. data[1] is the pan,
// data[2] the frame count, data[3] the rise speed, data[4] tells that the player is off the top
// and data[5] that the drawing priority was raised.
static bool8 CinderhollowGymB1FWarpEffect_4(Task *task, ObjectEvent *player, Sprite *sprite)
{
    s16 *data = task->data;
    SetCameraPanning(0, data[1]);
    data[1] = (s16)-data[1];
    data[2]++;
    if (data[2] <= 17)
    {
        // On even frames the pan is positive again, so it grows from 1 to 2 at frame 2 and to 4 at
        // frame 4, and stays there through frame 17.
        if (!(data[2] & 1) && data[1] <= 3)
            data[1] = (s16)(data[1] * 2);
    }
    else if (!(data[2] & 4) && data[1] > 0)
    {
        // The pan is halved only on frames where it is positive and bit 2 of the count is clear:
        // to 2 at frame 18, to 1 at frame 24 and to 0 at frame 26. Once it is 0 it stays 0.
        data[1] >>= 1;
    }
    if (data[2] > 6)
    {
        // The limit is the offset that PutSpriteAtTopOfScreen would set, for example -88. The
        // speed climbs from 1 to 8, so y2 runs -1, -3, -6, -10 and passes -88 on the fifteenth
        // frame of the rise. The frame after that sets data[4].
        if (sprite->y2 > -(sprite->y - sprite->centerToCornerVecY + gSpriteCoordOffsetY))
        {
            sprite->y2 -= data[3];
            if (data[3] < 8)
                data[3]++;
        }
        else
        {
            data[4] = 1;
        }
        // Done once, on the frame where the player has risen more than 16 pixels; with these
        // speeds that is at -21.
        if (data[5] == 0 && sprite->y2 < -16)
        {
            data[5] = 1;
            player->fixedPriority = TRUE;
            sprite->oam.priority = 1;
            sprite->subspriteMode = 2;
        }
    }
    if (data[1] == 0 && data[4] != 0)
        data[0]++;
    return FALSE;
}

static bool8 CinderhollowGymB1FWarpEffect_5(Task *task, ObjectEvent *, Sprite *)
{
    BeginFadeOut();
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGymB1FWarpEffect_6(Task *task, ObjectEvent *, Sprite *)
{
    // Answers FALSE either way: the fade is still running, or the task has just been destroyed.
    TryLeaveMap(TaskIdOf(task), FieldCB_CinderhollowGymB1FWarpExit);
    return FALSE;
}

static const WarpStep sCinderhollowGymB1FWarpEffectFuncs[] = {
    CinderhollowGymB1FWarpEffect_1, CinderhollowGymB1FWarpEffect_2, CinderhollowGymB1FWarpEffect_3,
    CinderhollowGymB1FWarpEffect_4, CinderhollowGymB1FWarpEffect_5, CinderhollowGymB1FWarpEffect_6};

static void Task_CinderhollowGymB1FWarp(u8 taskId)
{
    RunSteps(taskId, sCinderhollowGymB1FWarpEffectFuncs, ARRAY_COUNT(sCinderhollowGymB1FWarpEffectFuncs));
}

void StartCinderhollowGymB1FWarp(u8 priority)
{
    CreateTask(Task_CinderhollowGymB1FWarp, priority);
}

static bool8 CinderhollowGymB1FWarpExitEffect_1(Task *task, ObjectEvent *player, Sprite *)
{
    CameraObjectReset2();
    FreezeObjectEvents();
    gPlayerAvatar.preventStep = TRUE;
    player->invisible = TRUE;
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGymB1FWarpExitEffect_2(Task *task, ObjectEvent *player, Sprite *sprite)
{
    // The puff starts only when the screen can be seen, and its sprite id is kept in data[1] for
    // the next step to watch.
    if (!IsWeatherNotFadingIn())
        return FALSE;
    SetAshEffectArguments(player, sprite);
    task->data[1] = (s16)FieldEffectStart(FLDEFF_POP_OUT_OF_ASH);
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGymB1FWarpExitEffect_3(Task *task, ObjectEvent *player, Sprite *)
{
    if (!AshPuffReached(task->data[1], 2))
        return FALSE;
    // Shown at animation command 2 of the puff, so that the ash covers the moment the player
    // appears, and then jumps east out of it.
    player->invisible = FALSE;
    CameraObjectReset1();
    PlaySE(SE_ASH_POP);
    ObjectEventSetHeldMovement(player, GetJumpMovementAction(DIR_EAST));
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGymB1FWarpExitEffect_4(Task *task, ObjectEvent *player, Sprite *)
{
    if (!ObjectEventClearHeldMovementIfFinished(player))
        return FALSE;
    gPlayerAvatar.preventStep = FALSE;
    UnlockPlayerFieldControls();
    UnfreezeObjectEvents();
    DestroyTask(TaskIdOf(task));
    return FALSE;
}

static const WarpStep sCinderhollowGymB1FWarpExitEffectFuncs[] = {
    CinderhollowGymB1FWarpExitEffect_1, CinderhollowGymB1FWarpExitEffect_2, CinderhollowGymB1FWarpExitEffect_3,
    CinderhollowGymB1FWarpExitEffect_4};

static void Task_CinderhollowGymB1FWarpExit(u8 taskId)
{
    RunSteps(taskId, sCinderhollowGymB1FWarpExitEffectFuncs, ARRAY_COUNT(sCinderhollowGymB1FWarpExitEffectFuncs));
}

void FieldCB_CinderhollowGymB1FWarpExit(void)
{
    // The objects are not frozen here because the first step of the task does it.
    ArrivalOpening(FALSE);
    CreateTask(Task_CinderhollowGymB1FWarpExit, 0);
}

static bool8 CinderhollowGym1FWarpEffect_1(Task *task, ObjectEvent *player, Sprite *)
{
    FreezeObjectEvents();
    CameraObjectReset2();
    gPlayerAvatar.preventStep = TRUE;
    player->fixedPriority = TRUE;
    task->data[0]++;
    return FALSE;
}

// Each pass waits for the previous movement. The first four start a fast walk in place with a
// sound; the fifth starts the puff. data[1] is the walk count until then and the puff's sprite id
// afterwards.
static bool8 CinderhollowGym1FWarpEffect_2(Task *task, ObjectEvent *player, Sprite *sprite)
{
    if (!ObjectEventClearHeldMovementIfFinished(player))
        return FALSE;
    if (task->data[1] < 4)
    {
        task->data[1]++;
        ObjectEventSetHeldMovement(player, GetWalkInPlaceFastMovementAction(player->facingDirection));
        PlaySE(SE_ASH_FALL);
        return FALSE;
    }
    SetAshEffectArguments(player, sprite);
    task->data[1] = (s16)FieldEffectStart(FLDEFF_POP_OUT_OF_ASH);
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGym1FWarpEffect_3(Task *task, ObjectEvent *player, Sprite *)
{
    if (!AshPuffReached(task->data[1], 2))
        return FALSE;
    // Hidden behind the puff at the same animation command at which the other ash warp shows the
    // player.
    player->invisible = TRUE;
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGym1FWarpEffect_4(Task *task, ObjectEvent *, Sprite *)
{
    // SpriteCB_PopOutOfAsh takes the effect off the list when its animation ends. The fade waits
    // for that so the puff is seen to its end.
    if (FieldEffectActiveListContains(FLDEFF_POP_OUT_OF_ASH))
        return FALSE;
    BeginFadeOut();
    task->data[0]++;
    return FALSE;
}

static bool8 CinderhollowGym1FWarpEffect_5(Task *task, ObjectEvent *, Sprite *)
{
    // The player sinks here and arrives on the next map by the fall from the top of the screen.
    TryLeaveMap(TaskIdOf(task), FieldCB_FallWarpExit);
    return FALSE;
}

static const WarpStep sCinderhollowGym1FWarpEffectFuncs[] = {
    CinderhollowGym1FWarpEffect_1, CinderhollowGym1FWarpEffect_2, CinderhollowGym1FWarpEffect_3,
    CinderhollowGym1FWarpEffect_4, CinderhollowGym1FWarpEffect_5};

static void Task_CinderhollowGym1FWarp(u8 taskId)
{
    RunSteps(taskId, sCinderhollowGym1FWarpEffectFuncs, ARRAY_COUNT(sCinderhollowGym1FWarpEffectFuncs));
}

void StartCinderhollowGym1FWarp(u8 priority)
{
    CreateTask(Task_CinderhollowGym1FWarp, priority);
}

// The ash sprites at a tile; a full sprite pool makes none and ends the
// effect at once.
static u32 CreateAshSprite(u8 templateIndex, u8 fieldEffectId)
{
    s16 x = (s16)gFieldEffectArguments[0];
    s16 y = (s16)gFieldEffectArguments[1];
    // The offsets of 8 put the sprite at the middle of a 16 by 16 tile.
    SetSpritePosToOffsetMapCoords(&x, &y, 8, 8);
    u8 spriteId = CreateSpriteAtEnd(gFieldEffectObjectTemplatePointers[templateIndex], x, y,
                                    (u8)gFieldEffectArguments[2]);
    if (spriteId == MAX_SPRITES)
    {
        // Removing the id lets CinderhollowGym1FWarpEffect_4 go on, and the returned MAX_SPRITES
        // counts as a finished puff in AshPuffReached.
        FieldEffectActiveListRemove(fieldEffectId);
        return MAX_SPRITES;
    }
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.priority = (u8)gFieldEffectArguments[3];
    // Ties the sprite to the camera offset, so it stays on its tile while the camera shakes.
    sprite->coordOffsetEnabled = TRUE;
    return spriteId;
}

u32 FldEff_CinderhollowGymWarp(void)
{
    return CreateAshSprite(FLDEFF_OBJ_ASH_LAUNCH, FLDEFF_CINDERHOLLOW_GYM_WARP);
}

u32 FldEff_PopOutOfAsh(void)
{
    // The sprite id matters here: the steps that start this effect keep it in data[1] and watch
    // the animation through it.
    return CreateAshSprite(FLDEFF_OBJ_ASH_PUFF, FLDEFF_POP_OUT_OF_ASH);
}

void SpriteCB_PopOutOfAsh(Sprite *sprite)
{
    if (sprite->animEnded)
        FieldEffectStop(sprite, FLDEFF_POP_OUT_OF_ASH);
}

void SpriteCB_AshLaunch(Sprite *sprite)
{
    if (sprite->animEnded)
        FieldEffectStop(sprite, FLDEFF_CINDERHOLLOW_GYM_WARP);
}

// --- Spins and slides ---

u8 SpinObjectEvent(ObjectEvent *objectEvent, s16 *spinDelay, s16 *numTurns)
{
    if (!ObjectEventClearHeldMovementIfFinished(objectEvent) && ObjectEventIsMovementOverridden(objectEvent))
        return objectEvent->facingDirection;
    // The test for 0 comes first so that a delay of 0 turns at once and is not counted down to -1.
    if (*spinDelay != 0 && --(*spinDelay) != 0)
        return objectEvent->facingDirection;
    u8 direction = NextSpinDirection(objectEvent->facingDirection);
    ObjectEventSetHeldMovement(objectEvent, GetFaceDirectionMovementAction(direction));
    // The count stops at 12, which keeps the shift below in range; by then the delay has long been
    // 0.
    if (*numTurns < 12)
        (*numTurns)++;
    *spinDelay = (s16)(12 >> *numTurns);
    return direction;
}

// Lifts the sprite 8 pixels per call, the first included because state 0 falls through. The caller
// supplies a zeroed state and offset and calls until FALSE, which comes on the eleventh call at
// -88. offsetY counts only this movement, as y2 may already hold another offset.
bool8 WarpOutObjectEventUpwards(ObjectEvent *objectEvent, s16 *state, s16 *offsetY)
{
    Sprite *sprite = &gSprites[objectEvent->spriteId];
    switch (*state)
    {
    case 0:
        CameraObjectReset2();
        *state = 1;
        // fallthrough
    case 1:
        sprite->y2 -= 8;
        *offsetY -= 8;
        // True on the second call, at -16. From here the sprite is drawn in front while it rises.
        if (*offsetY < -15)
        {
            objectEvent->fixedPriority = TRUE;
            sprite->oam.priority = 1;
            sprite->subpriority = 0;
            sprite->subspriteMode = 0;
            *state = 2;
        }
        return TRUE;
    case 2:
        sprite->y2 -= 8;
        *offsetY -= 8;
        if (*offsetY < -87)
        {
            *state = 3;
            return FALSE;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// Drops the sprite back to where it was, 4 pixels per call. The first call moves it up 88 and
// already down 4, and the 22nd lands it and answers FALSE. The drawing values are kept in the
// caller's variables between calls. fixedPriority stays set at the end and is for the caller to
// clear.
bool8 WarpInObjectEventDownwards(ObjectEvent *objectEvent, s16 *state, s16 *offsetY, s16 *priority,
                                 s16 *subpriority, s16 *subspriteMode)
{
    Sprite *sprite = &gSprites[objectEvent->spriteId];
    switch (*state)
    {
    case 0:
        CameraObjectReset2();
        *offsetY = -88;
        sprite->y2 -= 88;
        *priority = sprite->oam.priority;
        *subpriority = sprite->subpriority;
        *subspriteMode = sprite->subspriteMode;
        objectEvent->fixedPriority = TRUE;
        sprite->oam.priority = 1;
        sprite->subpriority = 0;
        sprite->subspriteMode = 0;
        *state = 1;
        // fallthrough
    case 1:
        sprite->y2 += 4;
        *offsetY += 4;
        if (*offsetY >= -16)
        {
            sprite->oam.priority = (u16)*priority;
            sprite->subpriority = (u8)*subpriority;
            sprite->subspriteMode = (u8)*subspriteMode;
            *state = 2;
        }
        return TRUE;
    case 2:
        sprite->y2 += 4;
        *offsetY += 4;
        if (*offsetY >= 0)
        {
            PlaySE(SE_SLIDE_LAND);
            CameraObjectReset1();
            *state = 3;
            return FALSE;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// --- Escape rope ---

void Task_EscapeRopeWarpOut(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = Player();
    if (data[0] == 0)
    {
        data[13] = 64;
        data[14] = player->facingDirection;
        data[15] = 0;
        data[0] = 1;
        return;
    }
    SpinObjectEvent(player, &data[1], &data[2]);
    if (data[3] < 60)
    {
        data[3]++;
        if (data[3] == 20)
            PlaySE(SE_WARP_IN);
    }
    else if (data[4] == 0 && !WarpOutObjectEventUpwards(player, &data[5], &data[6]))
    {
        BeginFadeOut();
        data[4] = 1;
    }
    // Can be reached in the very call that began the fade, so it relies on the fade or the music
    // already counting as running then.
    if (data[4] == 1 && !gPaletteFade.active && BGMusicStopped())
    {
        SetObjectEventDirection(player, (u8)data[15]);
        // The destination has to be set before WarpIntoMap. This is why the rope does the steps of
        // TryLeaveMap itself.
        SetWarpDestinationToEscapeWarp();
        WarpIntoMap();
        gFieldCallback = FieldCallback_EscapeRopeExit;
        SetMainCallback2(CB2_LoadMap);
        DestroyTask(taskId);
    }
}

void StartEscapeRopeFieldEffect(void)
{
    LockPlayerFieldControls();
    FreezeObjectEvents();
    CreateTask(Task_EscapeRopeWarpOut, 80);
}

// The drop and the spin run side by side. data[1] to data[5] belong to the drop, data[6] counts
// frames, data[7] stops the spin, data[8] is the last direction, data[9] and data[10] belong to
// the spin, and data[15] is the direction the player arrived with.
void Task_EscapeRopeWarpIn(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = Player();
    if (data[0] == 0)
    {
        if (!IsWeatherNotFadingIn())
            return;
        PlaySE(SE_WARP_OUT);
        data[15] = player->facingDirection;
        data[0] = 1;
        return;
    }
    bool8 moving = WarpInObjectEventDownwards(player, &data[1], &data[2], &data[3], &data[4], &data[5]);
    // Done after the drop has moved the sprite up, so the player does not flash at the landing
    // place.
    player->invisible = FALSE;
    if (data[6] < 8)
    {
        data[6]++;
    }
    else if (data[7] == 0)
    {
        data[6]++;
        data[8] = SpinObjectEvent(player, &data[9], &data[10]);
        // The spin starts after 8 frames and stops only past 49, and then only on a turn that
        // matches the arrival direction.
        if (data[6] > 49 && data[8] == data[15])
            data[7] = 1;
    }
    // Three things must hold together: the drop has landed, the last direction is the one the
    // player arrived with, and the last turn has finished. fixedPriority is cleared here because
    // the drop leaves it set.
    if (!moving && data[8] == data[15] && ObjectEventCheckHeldMovementStatus(player))
    {
        player->invisible = FALSE;
        player->fixedPriority = FALSE;
        UnlockPlayerFieldControls();
        UnfreezeObjectEvents();
        DestroyTask(taskId);
    }
}

void FieldCallback_EscapeRopeExit(void)
{
    ArrivalOpening(TRUE);
    // Hidden until the first frame of the drop, which begins after the weather fade-in.
    Player()->invisible = TRUE;
    CreateTask(Task_EscapeRopeWarpIn, 0);
}

// --- Teleport ---

static void TeleportTurn(ObjectEvent *player)
{
    ObjectEventTurn(player, NextSpinDirection(player->facingDirection));
}

void Task_DoTeleportFieldEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = Player();
    Sprite *sprite = PlayerSprite();
    switch (data[0])
    {
    case 0:
        LockPlayerFieldControls();
        FreezeObjectEvents();
        CameraObjectReset2();
        data[15] = player->facingDirection;
        data[0] = 1;
        break;
    case 1:
        // A count of 0 turns at once on the first frame; after that there is one turn every 8
        // frames.
        if (data[1] == 0 || --data[1] == 0)
        {
            TeleportTurn(player);
            data[1] = 8;
            data[2]++;
        }
        // At least 8 turns are made, and more if needed until the player faces the first direction
        // again. The counters are then loaded for the rise: a turn every 4 frames, and 8 frames at
        // speed 1.
        if (data[2] > 7 && data[15] == player->facingDirection)
        {
            data[1] = 4;
            data[2] = 8;
            data[3] = 1;
            PlaySE(SE_WARP_IN);
            data[0] = 2;
        }
        break;
    case 2:
        if (--data[1] <= 0)
        {
            data[1] = 4;
            TeleportTurn(player);
        }
        // Moves y itself, not the y2 offset, so data[4] is needed to keep the distance risen.
        sprite->y -= data[3];
        data[4] += data[3];
        // The speed is 1 for 8 frames, then 2 and 4 for 4 frames each, and 8 from then on. The
        // distances are 8, 16 and 32 pixels, and 17 more frames reach 168, which begins the fade
        // on the 33rd frame.
        if (--data[2] <= 0)
        {
            data[2] = 4;
            if (data[3] < 8)
                data[3] *= 2;
        }
        if (data[4] > 8)
        {
            sprite->oam.priority = 1;
            // A mode of 0 is left alone, so a sprite drawn without subsprites does not start using
            // them.
            if (sprite->subspriteMode != 0)
                sprite->subspriteMode = 2;
        }
        if (data[4] > 167)
        {
            BeginFadeOut();
            data[0] = 3;
        }
        break;
    case 3:
        if (!gPaletteFade.active && BGMusicStopped())
        {
            // Chosen only now, just before the warp that uses it.
            SetWarpDestinationToLastHealLocation();
            WarpIntoMap();
            SetMainCallback2(CB2_LoadMap);
            gFieldCallback = FieldCallback_TeleportIn;
            DestroyTask(taskId);
        }
        break;
    }
}

u8 CreateTeleportFieldEffectTask(void)
{
    return CreateTask(Task_DoTeleportFieldEffect, 0);
}

// The fall from the top of the screen slows down towards the ground, then some last turns are made
// in place. data[1] is the speed and later the wait between turns, data[2] the turn timer and
// later the turn count, data[13] tells that the mode was restored, and data[14] and data[15] keep
// the mode and the direction.
void Task_DoTeleportInFieldEffect(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = Player();
    Sprite *sprite = PlayerSprite();
    switch (data[0])
    {
    case 0:
        if (!IsWeatherNotFadingIn())
            break;
        PutSpriteAtTopOfScreen(sprite);
        player->invisible = FALSE;
        data[1] = 8;
        data[2] = 1;
        data[14] = sprite->subspriteMode;
        data[15] = player->facingDirection;
        PlaySE(SE_WARP_IN);
        data[0] = 1;
        break;
    case 1:
        sprite->y2 += data[1];
        // Drawn in front until the sprite is within 8 pixels of the ground; then the saved mode
        // comes back once.
        if (sprite->y2 < -8)
        {
            sprite->oam.priority = 1;
            if (sprite->subspriteMode != 0)
                sprite->subspriteMode = 2;
        }
        else if (data[13] == 0)
        {
            data[13] = 1;
            player->triggerGroundEffectsOnMove = TRUE;
            sprite->subspriteMode = (u8)data[14];
        }
        // Loses 1 pixel per frame of speed at each even offset from -48 on. Starting at -88 the
        // sprite passes -48, -41, -34, -28, -23, -18, -14, -11, -8 and -6, and then creeps in at 1
        // pixel per frame.
        if (sprite->y2 >= -48 && data[1] > 1 && !(sprite->y2 & 1))
            data[1]--;
        if (--data[2] == 0)
        {
            data[2] = 4;
            TeleportTurn(player);
        }
        if (sprite->y2 >= 0)
        {
            sprite->y2 = 0;
            // A wait of 1 makes the first turn on the ground come in the next frame.
            data[1] = 1;
            data[2] = 0;
            data[0] = 2;
        }
        break;
    case 2:
        if (--data[1] == 0)
        {
            TeleportTurn(player);
            data[1] = 8;
            // Ends after at least five turns on the ground and only when facing the arrival
            // direction, so the player is left as the map load placed them.
            if (++data[2] > 4 && data[15] == player->facingDirection)
            {
                UnlockPlayerFieldControls();
                CameraObjectReset1();
                UnfreezeObjectEvents();
                DestroyTask(taskId);
            }
        }
        break;
    }
}

void FieldCallback_TeleportIn(void)
{
    ArrivalOpening(TRUE);
    Player()->invisible = TRUE;
    // The matching CameraObjectReset1 comes at the end of the task, together with the release of
    // the controls and objects.
    CameraObjectReset2();
    CreateTask(Task_DoTeleportInFieldEffect, 0);
}
