// Warp transitions: the fades chosen by map types, the departure tasks that
// leave a map, the arrival tasks the map load starts through gFieldCallback,
// and the callbacks that bring a screen back to the field and resume its
// paused script.
#include "overworld/field_fadetransition.h"

#include "field/event_objects.h"
#include "field/field_moves.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field/script_movement.h"
#include "field/warp_effects.h"
#include "frontend/map_preview_screen.h"
#include "frontend/start_menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "overworld/avatar_sequences.h"
#include "overworld/field_door.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_special_scene.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "system/bios.h"
#include "system/main.h"
#include "system/sound.h"

// Moves the player between maps in two halves. A departure function locks the controls, sets
// gFieldCallback where it chooses the arrival, and starts a task that waits for the fade and music
// before LeaveMap performs the warp. On arrival, a FieldCB function starts the fade in and a task
// that walks or places the player, then gives the controls back. The tasks keep their state in
// data[0] and advance one step at a time, so the slots must hold their meaning between runs.
// Returns from other screens follow the same pattern, with tasks that wait for the fade and then
// resume the script, link or menu.
#define SE_EXIT 9
#define SE_WARP_IN 39
#define SE_WARP_OUT 40

#define MOVEMENT_ACTION_WALK_NORMAL_DOWN 16
#define MOVEMENT_ACTION_WALK_NORMAL_UP 17

// --- Fades ---

void palette_bg_faded_fill_black(void)
{
    CpuFastFill(0, gPlttBufferFaded, PLTT_SIZE);
}

void palette_bg_faded_fill_white(void)
{
    // Each 32-bit word holds two 15-bit colors, so 0x7FFF twice is a pair of white entries.
    CpuFastFill(0x7FFF7FFF, gPlttBufferFaded, PLTT_SIZE);
}

// The fade is white when the last warp's map type and the current one count as an exit, and black
// otherwise. The faded palette is filled before FadeScreen and again after it, so the screen
// starts from the solid color whatever that call leaves in the buffer.
static void FadeInByMapTypes(s8 delay)
{
    if (MapTransitionIsExit(GetLastUsedWarpMapType(), GetCurrentMapType()))
    {
        palette_bg_faded_fill_white();
        FadeScreen(FADE_FROM_WHITE, delay);
        palette_bg_faded_fill_white();
    }
    else
    {
        palette_bg_faded_fill_black();
        FadeScreen(FADE_FROM_BLACK, delay);
        palette_bg_faded_fill_black();
    }
}

void WarpFadeInScreen(void)
{
    FadeInByMapTypes(0);
}

void WarpFadeInScreenWithDelay(void)
{
    FadeInByMapTypes(3);
}

void FadeInFromBlack(void)
{
    palette_bg_faded_fill_black();
    FadeScreen(FADE_FROM_BLACK, 0);
    palette_bg_faded_fill_black();
}

// A player who does not move on arrival gets the black fade whatever the map types are.
void ExitWarpFadeInScreen(bool8 playerNotMoving)
{
    if (playerNotMoving)
        FadeInFromBlack();
    else
        WarpFadeInScreen();
}

// The order of the tests matters: a destination in another map section with a preview screen fades
// to black even where the map types alone would choose white. A missing destination header also
// gives black.
void WarpFadeOutScreen(void)
{
    const MapHeader *header = GetDestinationWarpMapHeader();
    if (header == nullptr)
        FadeScreen(FADE_TO_BLACK, 0);
    else if (header->regionMapSectionId != gMapHeader.regionMapSectionId &&
             MapHasPreviewScreen(header->regionMapSectionId, 0))
        FadeScreen(FADE_TO_BLACK, 0);
    else if (MapTransitionIsEnter(GetCurrentMapType(), header->mapType))
        FadeScreen(FADE_TO_WHITE, 0);
    else
        FadeScreen(FADE_TO_BLACK, 0);
}

// Unlike WarpFadeOutScreen, this does not look for a preview screen.
void WarpFadeOutScreenWithDelay(void)
{
    const MapHeader *header = GetDestinationWarpMapHeader();
    if (header != nullptr && MapTransitionIsEnter(GetCurrentMapType(), header->mapType))
        FadeScreen(FADE_TO_WHITE, 3);
    else
        FadeScreen(FADE_TO_BLACK, 3);
}

// A TRUE from ForestMapPreviewScreenIsRunning counts here as ready to go on, despite its name. The
// arrival tasks hold the player until both conditions are met.
bool8 FieldFadeTransitionBackgroundEffectIsFinished(void)
{
    return IsWeatherNotFadingIn() && ForestMapPreviewScreenIsRunning();
}

// The answer is TRUE while the fade is still running, so callers that wait for its end must negate
// it.
bool8 WaitWarpFadeOutScreen(void)
{
    return gPaletteFade.active;
}

// Waits for the music as well as the picture, so a departure does not switch maps while the old
// song is still playing.
static bool8 DepartureFadeDone(void)
{
    return !WaitWarpFadeOutScreen() && BGMusicStopped();
}

void SetPlayerVisibility(bool8 visible)
{
    SetPlayerInvisibility(!visible);
}

// Any state other than being between tiles counts, including having just reached a tile's center.
static bool8 IsPlayerStandingStill(void)
{
    return gPlayerAvatar.tileTransitionState != T_TILE_TRANSITION;
}

static Sprite *PlayerSprite(void)
{
    return &gSprites[gPlayerAvatar.spriteId];
}

// The callback replaces the main loop's second callback, so the field tasks' work must be finished
// before this call. gFieldCallback has to be set by then where the arrival depends on it.
static void LeaveMap(u8 taskId, MainCallback callback)
{
    WarpIntoMap();
    SetMainCallback2(callback);
    DestroyTask(taskId);
}

// --- Arrival tasks ---

void SetUpWarpExitTask(bool8 playerNotMoving)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    u8 behavior = (u8)MapGridGetMetatileBehaviorAt(x, y);
    TaskFunc func;
    if (MetatileBehavior_IsWarpDoor_2(behavior))
    {
        if (MapTransitionIsExit(GetLastUsedWarpMapType(), GetCurrentMapType()))
            palette_bg_faded_fill_white();
        else
            palette_bg_faded_fill_black();
        func = Task_ExitDoor;
    }
    else
    {
        ExitWarpFadeInScreen(playerNotMoving);
        if (MetatileBehavior_IsNonAnimDoor(behavior))
            func = Task_ExitNonAnimDoor;
        else if (MetatileBehavior_IsDirectionalStairWarp(behavior) && !gExitStairsMovementDisabled)
            func = Task_ExitStairs;
        else
            func = Task_ExitNonDoor;
    }
    // The flag works for one arrival. While set, it makes a stair cell use the plain exit, and
    // clearing it here lets the next arrival walk the stairs again.
    gExitStairsMovementDisabled = FALSE;
    CreateTask(func, 10);
}

// The player stays hidden until the door is open, then walks down out of it. data[2] and data[3]
// hold the door's cell, data[14] counts the wait before opening and data[15] the wait before
// closing.
void Task_ExitDoor(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = PlayerAvatarObject();
    switch (data[0])
    {
    case 0:
        SetPlayerVisibility(FALSE);
        FreezeObjectEvents();
        DoOutwardBarnDoorWipe();
        WarpFadeInScreenWithDelay();
        data[0] = 1;
        break;
    case 1:
        // The door opens on the 25th run of this state, giving the wipe and the fade time to
        // uncover it.
        if (++data[14] == 25)
        {
            // The cell is stored now because the player has left it by the time the door closes.
            PlayerGetDestCoords(&data[2], &data[3]);
            PlaySE(GetDoorSoundEffect(data[2], data[3]));
            data[1] = FieldAnimateDoorOpen(data[2], data[3]);
            data[0] = 2;
        }
        break;
    case 2:
        // A door without a door row answers -1: its animation has ended.
        if (!FieldIsDoorAnimationRunning())
        {
            PlayerGetDestCoords(&data[12], &data[13]);
            SetPlayerVisibility(TRUE);
            if (player != nullptr)
                ObjectEventSetHeldMovement(player, MOVEMENT_ACTION_WALK_NORMAL_DOWN);
            data[0] = 3;
        }
        break;
    case 3:
        // Closing starts on the 14th run after the step began, without waiting for the step to
        // end. The last state waits for both.
        if (++data[15] == 14)
        {
            FieldAnimateDoorClose(data[2], data[3]);
            data[0] = 4;
        }
        break;
    case 4:
        // The fade, the step, the door and the wipe can end in any order, so all four are checked
        // before control returns.
        if (FieldFadeTransitionBackgroundEffectIsFinished() && IsPlayerStandingStill() &&
            !FieldIsDoorAnimationRunning() && !FuncIsActiveTask(Task_BarnDoorWipe))
        {
            // The finished step is cleared before the objects are unfrozen, so the player object
            // does not keep a held movement when control returns.
            if (player != nullptr)
                ObjectEventClearHeldMovementIfFinished(player);
            UnfreezeObjectEvents();
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

// There is no door to animate, so the player stays hidden until the fade is done and then takes
// one step in the direction already faced.
void Task_ExitNonAnimDoor(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = PlayerAvatarObject();
    switch (data[0])
    {
    case 0:
        SetPlayerVisibility(FALSE);
        FreezeObjectEvents();
        data[0] = 1;
        break;
    case 1:
        if (FieldFadeTransitionBackgroundEffectIsFinished())
        {
            SetPlayerVisibility(TRUE);
            if (player != nullptr)
                ObjectEventSetHeldMovement(player, GetWalkNormalMovementAction(player->facingDirection));
            data[0] = 2;
        }
        break;
    case 2:
        if (IsPlayerStandingStill())
        {
            UnfreezeObjectEvents();
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

// The player is already in place, so this just holds the field still until the fade ends.
void Task_ExitNonDoor(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        FreezeObjectEvents();
        LockPlayerFieldControls();
        data[0] = 1;
        break;
    case 1:
        if (FieldFadeTransitionBackgroundEffectIsFinished())
        {
            UnfreezeObjectEvents();
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

void Task_ExitStairs(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        Overworld_PlaySpecialMapMusic();
        WarpFadeInScreen();
        LockPlayerFieldControls();
        // data[1] to data[5] carry the speeds, the offsets and the timer between runs.
        ExitStairsMovement(&data[1], &data[2], &data[3], &data[4], &data[5]);
        data[0] = 1;
        break;
    case 1:
        // Despite its name, the call returns TRUE while the player is still moving, so FALSE is
        // what moves the task on.
        if (!WaitStairExitMovementFinished(&data[1], &data[2], &data[3], &data[4], &data[5]))
            data[0] = 2;
        break;
    case 2:
        if (FieldFadeTransitionBackgroundEffectIsFinished())
        {
            CameraObjectReset1();
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

void Task_TeleportWarpIn(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        FreezeObjectEvents();
        LockPlayerFieldControls();
        StartTeleportInPlayerAnim();
        data[0] = 1;
        break;
    case 1:
        // The fade and the landing animation run side by side, and control returns after the later
        // of the two.
        if (FieldFadeTransitionBackgroundEffectIsFinished() && !WaitTeleportInPlayerAnim())
        {
            UnfreezeObjectEvents();
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

// --- Stairs ---

void GetStairsMovementDirection(u8 metatileBehavior, s16 *speedX, s16 *speedY)
{
    if (MetatileBehavior_IsDirectionalUpRightStairWarp(metatileBehavior))
        *speedX = 16, *speedY = -10;
    else if (MetatileBehavior_IsDirectionalUpLeftStairWarp(metatileBehavior))
        *speedX = -17, *speedY = -10;
    else if (MetatileBehavior_IsDirectionalDownRightStairWarp(metatileBehavior))
        *speedX = 17, *speedY = 3;
    else if (MetatileBehavior_IsDirectionalDownLeftStairWarp(metatileBehavior))
        *speedX = -17, *speedY = 3;
    else
        *speedX = 0, *speedY = 0;
}

// Shifting by 5 turns 32nds into whole pixels. An offset of 256 gives 8, and a small negative one
// such as -10 rounds down to -1 rather than to 0.
static void SetPlayerSpriteOffset(s16 offsetX, s16 offsetY)
{
    Sprite *sprite = PlayerSprite();
    sprite->x2 = (s16)(offsetX >> 5);
    sprite->y2 = (s16)(offsetY >> 5);
}

// Moves the sprite alone; the player's map position is unchanged. On an up-right stair, 12 runs
// give an x offset of 192, or 6 pixels, while y moves in just five of them: -50, or 2 pixels up.
// The walk in place is issued again whenever it finishes, so the legs keep moving.
void UpdateStairsMovement(s16 speedX, s16 speedY, s16 *offsetX, s16 *offsetY, s16 *timer)
{
    ObjectEvent *player = PlayerAvatarObject();
    // Going up, the player first walks level for 7 frames.
    if (speedY > 0 || *timer > 6)
        *offsetY += speedY;
    *offsetX += speedX;
    (*timer)++;
    SetPlayerSpriteOffset(*offsetX, *offsetY);
    if (player != nullptr && player->heldMovementFinished)
        ObjectEventForceSetHeldMovement(player, GetWalkInPlaceNormalMovementAction(player->facingDirection));
}

// Starts the walk in place and fills in the speeds. The offsets and timer are not reset here, so
// they must start at zero.
void ForceStairsMovement(u16 metatileBehavior, s16 *speedX, s16 *speedY)
{
    ObjectEvent *player = PlayerAvatarObject();
    if (player != nullptr)
        ObjectEventForceSetHeldMovement(player, GetWalkInPlaceNormalMovementAction(player->facingDirection));
    GetStairsMovementDirection((u8)metatileBehavior, speedX, speedY);
}

// Starts the player displaced by 16 runs of movement and reverses the speeds, so the same 16 runs
// bring the sprite back to its cell. An up-right stair starts 256 right and 160 up, 8 and 5
// pixels, and returns at -16 and 10. The player faces west on right-hand stairs and east
// otherwise, toward the cell.
void ExitStairsMovement(s16 *speedX, s16 *speedY, s16 *offsetX, s16 *offsetY, s16 *timer)
{
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    u8 behavior = (u8)MapGridGetMetatileBehaviorAt(x, y);
    u8 direction = (MetatileBehavior_IsDirectionalUpRightStairWarp(behavior) ||
                    MetatileBehavior_IsDirectionalDownRightStairWarp(behavior))
                       ? DIR_WEST
                       : DIR_EAST;
    ObjectEvent *player = PlayerAvatarObject();
    if (player != nullptr)
        ObjectEventForceSetHeldMovement(player, GetWalkInPlaceFastMovementAction(direction));
    GetStairsMovementDirection(behavior, speedX, speedY);
    *offsetX = (s16)(*speedX * 16);
    *offsetY = (s16)(*speedY * 16);
    *speedX = (s16) - *speedX;
    *speedY = (s16) - *speedY;
    *timer = 16;
    SetPlayerSpriteOffset(*offsetX, *offsetY);
}

// Moves 16 times, then the next call puts the offset to exactly zero and returns FALSE.
bool8 WaitStairExitMovementFinished(s16 *speedX, s16 *speedY, s16 *offsetX, s16 *offsetY, s16 *timer)
{
    if (*timer != 0)
    {
        *offsetX += *speedX;
        *offsetY += *speedY;
        SetPlayerSpriteOffset(*offsetX, *offsetY);
        (*timer)--;
        return TRUE;
    }
    SetPlayerSpriteOffset(0, 0);
    return FALSE;
}

// data[1] holds the stair's behavior, data[2] and data[3] the speeds, data[4] to data[6] the
// offsets and timer. data[15] first counts down the delay and then counts the climb.
void Task_StairWarp(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = PlayerAvatarObject();
    switch (data[0])
    {
    case 0:
        LockPlayerFieldControls();
        FreezeObjectEvents();
        CameraObjectReset2();
        data[0] = 1;
        break;
    case 1:
        // A step in progress must finish before the stair walk replaces it, otherwise the player
        // would be displaced in the middle of a tile.
        if (player != nullptr && ObjectEventIsMovementOverridden(player) &&
            !ObjectEventClearHeldMovementIfFinished(player))
            break;
        if (data[15] != 0)
        {
            data[15]--;
            break;
        }
        TryFadeOutOldMapMusic();
        PlayRainStoppingSoundEffect();
        PlayerSprite()->oam.priority = 1;
        ForceStairsMovement((u16)data[1], &data[2], &data[3]);
        PlaySE(SE_EXIT);
        data[0] = 2;
        break;
    case 2:
        UpdateStairsMovement(data[2], data[3], &data[4], &data[5], &data[6]);
        // The delay has left data[15] at 0, so it can count again from there. The fade begins on
        // the 12th run of the climb.
        if (++data[15] >= 12)
        {
            WarpFadeOutScreen();
            data[0] = 3;
        }
        break;
    case 3:
        // The climb goes on during the fade, so the player does not stop in view before the screen
        // is dark.
        UpdateStairsMovement(data[2], data[3], &data[4], &data[5], &data[6]);
        if (DepartureFadeDone())
            data[0] = 4;
        break;
    case 4:
        gFieldCallback = FieldCB_DefaultWarpExit;
        LeaveMap(taskId, CB2_LoadMap);
        break;
    }
}

// --- Departure tasks ---

void Task_Teleport2Warp(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        FreezeObjectEvents();
        LockPlayerFieldControls();
        data[0] = 1;
        break;
    case 1:
        if (DepartureFadeDone())
            LeaveMap(taskId, CB2_LoadMap);
        break;
    }
}

void Task_TeleportWarp(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        FreezeObjectEvents();
        LockPlayerFieldControls();
        PlaySE(SE_WARP_IN);
        StartTeleportWarpOutPlayerAnim();
        data[0] = 1;
        break;
    case 1:
        // The fade waits for the animation to finish, so the player is seen leaving before the
        // screen darkens.
        if (!WaitTeleportWarpOutPlayerAnim())
        {
            WarpFadeOutScreen();
            data[0] = 2;
        }
        break;
    case 2:
        if (DepartureFadeDone())
            LeaveMap(taskId, CB2_LoadMap);
        break;
    }
}

// An id of -1 means that no animation was started and counts as ended. The function is compared
// too, because a freed task slot can be taken by another task that is also active.
static bool8 DoorTaskEnded(s16 doorTaskId)
{
    return doorTaskId < 0 || doorTaskId >= NUM_TASKS || !gTasks[doorTaskId].isActive ||
           gTasks[doorTaskId].func != Task_AnimateDoor;
}

// The player stands below the door, so the door's cell is one up from the stored position: for a
// player at y 10 the door is at y 9.
void Task_DoorWarp(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    ObjectEvent *player = PlayerAvatarObject();
    switch (data[0])
    {
    case 0:
        FreezeObjectEvents();
        PlayerGetDestCoords(&data[2], &data[3]);
        PlaySE(GetDoorSoundEffect(data[2], (s16)(data[3] - 1)));
        data[1] = FieldAnimateDoorOpen(data[2], (s16)(data[3] - 1));
        data[0] = 1;
        break;
    case 1:
        if (DoorTaskEnded(data[1]))
        {
            if (player != nullptr)
            {
                // A movement still held would get in the way of the step, so it is cleared before
                // the walk up into the door is given.
                ObjectEventClearHeldMovementIfActive(player);
                ObjectEventSetHeldMovement(player, MOVEMENT_ACTION_WALK_NORMAL_UP);
            }
            data[0] = 2;
        }
        break;
    case 2:
        // The door closes once the player has stepped into it, and the player is then hidden
        // behind it.
        if (IsPlayerStandingStill())
        {
            data[1] = FieldAnimateDoorClose(data[2], (s16)(data[3] - 1));
            if (player != nullptr)
                ObjectEventClearHeldMovementIfFinished(player);
            SetPlayerVisibility(FALSE);
            data[0] = 3;
        }
        break;
    case 3:
        if (DoorTaskEnded(data[1]))
        {
            TryFadeOutOldMapMusic();
            WarpFadeOutScreen();
            PlayRainStoppingSoundEffect();
            // The state has to return to 0 because Task_Teleport2Warp reads the same slot. Left at
            // 3, it would match none of its cases and the warp would not happen.
            data[0] = 0;
            gTasks[taskId].func = Task_Teleport2Warp;
        }
        break;
    }
}

// Loads through CB2_ReturnToFieldCableClub instead of CB2_LoadMap and does not set gFieldCallback.
void Task_CableClubWarp(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        LockPlayerFieldControls();
        data[0] = 1;
        break;
    case 1:
        if (DepartureFadeDone())
            LeaveMap(taskId, CB2_ReturnToFieldCableClub);
        break;
    }
}

// The link is closed after the screen is dark, and the map is left once gReceivedRemoteLinkPlayers
// has dropped to 0. A link that is still open therefore holds the player on the black screen.
void Task_ReturnFromLinkRoomWarp(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        ClearLinkCallback_2();
        FadeScreen(FADE_TO_BLACK, 0);
        TryFadeOutOldMapMusic();
        PlaySE(SE_EXIT);
        data[0] = 1;
        break;
    case 1:
        if (DepartureFadeDone())
        {
            SetCloseLinkCallback();
            data[0] = 2;
        }
        break;
    case 2:
        if (gReceivedRemoteLinkPlayers == 0)
            LeaveMap(taskId, CB2_LoadMap);
        break;
    }
}

// --- Departures ---

static void StartPlainWarp(MainCallback arrival, bool8 fadeOut, bool8 exitSound)
{
    LockPlayerFieldControls();
    if (fadeOut)
    {
        TryFadeOutOldMapMusic();
        WarpFadeOutScreen();
        PlayRainStoppingSoundEffect();
    }
    if (exitSound)
        PlaySE(SE_EXIT);
    gFieldCallback = arrival;
    CreateTask(Task_Teleport2Warp, 10);
}

void DoWarp(void)
{
    StartPlainWarp(FieldCB_DefaultWarpExit, TRUE, TRUE);
}

u16 DoDiveWarp(void)
{
    StartPlainWarp(FieldCB_DefaultWarpExit, TRUE, FALSE);
    return 0;
}

u16 DoFallWarp(void)
{
    StartPlainWarp(FieldCB_FallWarpExit, TRUE, FALSE);
    return 0;
}

// No fade is started, so the map is left as soon as a fade already running and the music are done.
void DoTeleport2Warp(void)
{
    StartPlainWarp(FieldCB_TeleportWarpIn, FALSE, FALSE);
}

void DoPortholeWarp(void)
{
    LockPlayerFieldControls();
    WarpFadeOutScreen();
    gFieldCallback = FieldCB_ShowPortholeView;
    CreateTask(Task_Teleport2Warp, 10);
}

// The fade is left to Task_DoorWarp, which begins it after the door has closed behind the player.
void DoDoorWarp(void)
{
    LockPlayerFieldControls();
    gFieldCallback = FieldCB_DefaultWarpExit;
    CreateTask(Task_DoorWarp, 10);
}

void DoStairWarp(u16 metatileBehavior, u16 delay)
{
    LockPlayerFieldControls();
    u8 taskId = CreateTask(Task_StairWarp, 10);
    if (taskId == TASK_NONE)
        return;
    gTasks[taskId].data[1] = (s16)metatileBehavior;
    gTasks[taskId].data[15] = (s16)delay;
    // Running the task once right away freezes the objects in this call instead of at the next
    // task run. The behavior and delay are read from the second run on.
    Task_StairWarp(taskId);
}

void DoTeleportWarp(void)
{
    LockPlayerFieldControls();
    TryFadeOutOldMapMusic();
    CreateTask(Task_TeleportWarp, 10);
    gFieldCallback = FieldCB_TeleportWarpIn;
}

// Shares its departure with DoTeleportWarp but arrives like an ordinary warp, and does not start
// the music fade.
void DoUnionRoomWarp(void)
{
    LockPlayerFieldControls();
    gFieldCallback = FieldCB_DefaultWarpExit;
    CreateTask(Task_TeleportWarp, 10);
}

u16 DoCableClubWarp(void)
{
    LockPlayerFieldControls();
    TryFadeOutOldMapMusic();
    WarpFadeOutScreen();
    PlaySE(SE_EXIT);
    CreateTask(Task_CableClubWarp, 10);
    return 0;
}

// The fade and the exit sound come from the task's first state, after the link callback is
// cleared.
u16 ReturnFromLinkRoom(void)
{
    LockPlayerFieldControls();
    CreateTask(Task_ReturnFromLinkRoomWarp, 10);
    return 0;
}

void DoEscalatorWarp(u8 metatileBehavior)
{
    LockPlayerFieldControls();
    StartEscalatorWarp(metatileBehavior, 10);
}

void DoCinderhollowGymB1FWarp(void)
{
    LockPlayerFieldControls();
    StartCinderhollowGymB1FWarp(10);
}

void DoCinderhollowGym1FWarp(void)
{
    LockPlayerFieldControls();
    StartCinderhollowGym1FWarp(10);
}

// --- Arrivals and returns ---

void FieldCB_DefaultWarpExit(void)
{
    Overworld_PlaySpecialMapMusic();
    QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode();
    SetUpWarpExitTask(FALSE);
    LockPlayerFieldControls();
}

// Differs from the default exit in passing TRUE, which forces the black fade for cells that are
// not animated doors.
void FieldCB_WarpExitFadeFromBlack(void)
{
    Overworld_PlaySpecialMapMusic();
    QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode();
    SetUpWarpExitTask(TRUE);
    LockPlayerFieldControls();
}

// The cell arrived on is not examined: the landing animation is used whatever it is.
void FieldCB_TeleportWarpIn(void)
{
    Overworld_PlaySpecialMapMusic();
    WarpFadeInScreen();
    QuestLog_DrawPreviouslyOnQuestHeaderIfInPlaybackMode();
    PlaySE(SE_WARP_OUT);
    CreateTask(Task_TeleportWarpIn, 10);
    LockPlayerFieldControls();
}

void FieldCB_ContinueScript(void)
{
    LockPlayerFieldControls();
    FadeInFromBlack();
    CreateTask(Task_ContinueScript, 10);
}

void FieldCB_ContinueScriptHandleMusic(void)
{
    Overworld_PlaySpecialMapMusic();
    FieldCB_ContinueScript();
}

void FieldCB_ContinueScriptUnionRoom(void)
{
    LockPlayerFieldControls();
    Overworld_PlaySpecialMapMusic();
    FadeInFromBlack();
    CreateTask(Task_ContinueScriptUnionRoom, 10);
}

// The palette is filled with black but no fade is started. The screen stays dark until the link is
// up again, when the task starts the fade.
void FieldCB_ReturnToFieldCableLink(void)
{
    LockPlayerFieldControls();
    Overworld_PlaySpecialMapMusic();
    palette_bg_faded_fill_black();
    CreateTask(Task_ReturnToFieldCableLink, 10);
}

void FieldCB_ReturnToFieldWirelessLink(void)
{
    LockPlayerFieldControls();
    Overworld_PlaySpecialMapMusic();
    palette_bg_faded_fill_black();
    CreateTask(Task_ReturnToFieldRecordMixing, 10);
}

void FieldCB_SafariZoneRanOutOfBalls(void)
{
    LockPlayerFieldControls();
    Overworld_PlaySpecialMapMusic();
    FadeInFromBlack();
    CreateTask(Task_SafariZoneRanOutOfBalls, 10);
}

bool8 FieldCB_ReturnToFieldOpenStartMenu(void)
{
    SetUpReturnToStartMenu();
    return FALSE;
}

// The controls stay locked through the fade, and the start menu's own task then takes over the
// input.
void FadeTransition_FadeInOnReturnToStartMenu(void)
{
    FadeInFromBlack();
    CreateTask(Task_WaitFadeAndCreateStartMenuTask, 80);
    LockPlayerFieldControls();
}

// --- Return tasks ---

void Task_ContinueScript(u8 taskId)
{
    if (FieldFadeTransitionBackgroundEffectIsFinished())
    {
        DestroyTask(taskId);
        ScriptContext_Enable();
    }
}

// Ends with the fade and does nothing else: it neither enables the script nor unlocks the
// controls.
void Task_ContinueScriptUnionRoom(u8 taskId)
{
    if (FieldFadeTransitionBackgroundEffectIsFinished())
        DestroyTask(taskId);
}

void Task_ReturnToFieldCableLink(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        data[1] = CreateTask_ReestablishCableClubLink();
        data[0] = 1;
        break;
    case 1:
        // The id is checked against the task range before it is used as an index. A value outside
        // it counts as finished, so the field still fades in.
        if (data[1] < 0 || data[1] >= NUM_TASKS || !gTasks[data[1]].isActive)
        {
            WarpFadeInScreen();
            data[0] = 2;
        }
        break;
    case 2:
        if (FieldFadeTransitionBackgroundEffectIsFinished())
        {
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

// The fade in starts once the link standby is finished. Sending keys to the link begins before the
// controls are unlocked, so the player's first input is already covered.
void Task_ReturnToFieldRecordMixing(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    switch (data[0])
    {
    case 0:
        SetLinkStandbyCallback();
        data[0] = 1;
        break;
    case 1:
        if (IsLinkTaskFinished())
        {
            WarpFadeInScreen();
            data[0] = 2;
        }
        break;
    case 2:
        if (FieldFadeTransitionBackgroundEffectIsFinished())
        {
            StartSendingKeysToLink();
            UnlockPlayerFieldControls();
            DestroyTask(taskId);
        }
        break;
    }
}

void Task_SafariZoneRanOutOfBalls(u8 taskId)
{
    if (FieldFadeTransitionBackgroundEffectIsFinished())
    {
        UnlockPlayerFieldControls();
        DestroyTask(taskId);
        ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    }
}

// This task ends itself before the menu task is created, which frees its slot first. The controls
// are not unlocked here.
void Task_WaitFadeAndCreateStartMenuTask(u8 taskId)
{
    if (FieldFadeTransitionBackgroundEffectIsFinished())
    {
        DestroyTask(taskId);
        CreateTask(Task_StartMenuHandleInput, 80);
    }
}
