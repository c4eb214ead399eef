// The player avatar: the per-frame step (spins, forced movement by tiles,
// on-foot moves), collisions with their precedence, boulder pushes and the
// surf stop, the warp arrow, the tile-transition state, mode transitions,
// the step functions that start the avatar's actions and the queries.
#include "overworld/player_avatar.h"

#include <cstring>

#include "constants/field.h"
#include "constants/flags.h"
#include "constants/metatile_behaviors.h"
#include "critter/critter.h"
#include "field/effect_sprites.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "overworld/avatar_sequences.h"
#include "overworld/bike.h"
#include "overworld/field_input.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "system/sound.h"

// Moves the player's map object and keeps its mode, running state and pending transitions in one
// shared record. Each frame player_step works down a chain of early returns: a spin in progress,
// an action still running, forced movement by the tile, then bike or foot input. Moves on foot and
// forced moves ask CheckForPlayerAvatarCollision first, then end in a step function that hands an
// action id to the object through PlayerSetAnimId. The CONTROLLABLE and FORCED flags carry over
// between frames and decide whether tile or player steers. InitPlayerAvatar fills the record; most
// commands do nothing while it names no object.
PlayerAvatar gPlayerAvatar;

PC_ASSET_DATA(PlayerGfxRow, sPlayerAvatarGfxIds, PLAYER_AVATAR_GFX_KINDS);
// Indexed by the gender bit, then by pair: element 0 is a graphics id, element 1 the avatar flag
// that goes with it. It is searched in both directions, and the first match wins.
PC_ASSET_DATA(PlayerGfxStatePairs, sPlayerAvatarGfxToStateFlag, 2);
PC_ASSET_DATA(u8, sPlayerAvatarRoRovuzeBikeGfxIds, 2);
PC_ASSET_DATA(u8, sCorranLinkPartnerGfxIds, 2);

// The quest-log graphics transition of getting off the water, by direction.
static const u8 sQuestLogSurfDismountActionIds[5] = {
    QL_PLAYER_GFX_STOP_SURF_S,
    QL_PLAYER_GFX_STOP_SURF_S,
    QL_PLAYER_GFX_STOP_SURF_N,
    QL_PLAYER_GFX_STOP_SURF_W,
    QL_PLAYER_GFX_STOP_SURF_E,
};

#define TILE_FLAG_SURFABLE 2
#define MOVEMENT_ACTION_SHAKE_HEAD_OR_WALK_IN_PLACE 159
#define SE_WALL_HIT 7
#define SE_LEDGE 10
#define SE_BIKE_HOP 28
#define SE_SPIN 153
// Inclusive range of held actions that TryInterruptObjectEventSpecialAnim lets a new direction cut
// short.
#define WALK_IN_PLACE_SLOW_FIRST 33
#define WALK_IN_PLACE_SLOW_LAST 36

// The test is on range alone: a record zeroed by ClearPlayerAvatarInfo names slot 0 and yields a
// pointer, not null.
ObjectEvent *PlayerAvatarObject(void)
{
    if (gPlayerAvatar.objectEventId >= OBJECT_EVENTS_COUNT)
        return nullptr;
    return &gObjectEvents[gPlayerAvatar.objectEventId];
}

// The avatar object, or a blank stand-in when the slot names none, so that
// a step without an avatar changes nothing that matters.
static ObjectEvent *Avatar(void)
{
    static ObjectEvent sNoAvatar;
    ObjectEvent *object = PlayerAvatarObject();
    if (object != nullptr)
        return object;
    // Wiped on every call without an avatar, so that writes by an earlier caller do not carry
    // over. All such callers share this one object, so a later call also clears what an earlier
    // pointer sees.
    sNoAvatar = ObjectEvent{};
    return &sNoAvatar;
}

static bool8 OnBike(void)
{
    return (gPlayerAvatar.flags & (PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE)) != 0;
}

// --- Step functions ---

void PlayerSetAnimId(u8 movementActionId, u8 copyableMovement)
{
    // A request made while another action holds the object is dropped whole, before the copyable
    // movement changes. Callers that must replace a running action clear it first or use
    // PlayerForceSetHeldMovement.
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr || ObjectEventIsMovementOverridden(object))
        return;
    PlayerSetCopyableMovement(copyableMovement);
    // A zero result counts as accepted, so the quest log gets no entry for a refused action.
    if (!ObjectEventSetHeldMovement(object, movementActionId))
        QuestLogRecordPlayerStep(movementActionId);
}

// Skips the override test, the copyable movement and the quest log record that PlayerSetAnimId
// goes through.
void PlayerForceSetHeldMovement(u8 movementActionId)
{
    if (ObjectEvent *object = PlayerAvatarObject())
        ObjectEventForceSetHeldMovement(object, movementActionId);
}

// Acts on the object handed in rather than the avatar's slot and leaves the copyable movement
// alone.
void QL_TryRecordPlayerStepWithDuration0(ObjectEvent *objectEvent, u8 movementActionId)
{
    if (!ObjectEventSetHeldMovement(objectEvent, movementActionId))
        QuestLogRecordPlayerStepWithDuration(movementActionId, 0);
}

// The entry carries local id, map number and map group to tell which object moved; the player's
// entries need none of these.
void QL_TryRecordNPCStepWithDuration32(ObjectEvent *objectEvent, u8 movementActionId)
{
    if (!ObjectEventSetHeldMovement(objectEvent, movementActionId))
        QuestLogRecordNPCStepWithDuration(objectEvent->localId, objectEvent->mapNum, objectEvent->mapGroup,
                                          movementActionId, 32);
}

// Defines one public step function: the getter turns the direction into an action id and
// PlayerSetAnimId does the rest.
#define STEP_FUNC(name, getter, copyable)             \
    void name(u8 direction)                           \
    {                                                 \
        PlayerSetAnimId(getter(direction), copyable); \
    }
// The sound plays before PlayerSetAnimId can refuse, so it is heard even when an action in
// progress drops the move.
#define STEP_FUNC_SOUND(name, getter, copyable, sound) \
    void name(u8 direction)                            \
    {                                                  \
        PlaySE(sound);                                 \
        PlayerSetAnimId(getter(direction), copyable);  \
    }

// clang-format off
STEP_FUNC(PlayerWalkSlower, GetWalkSlowerMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerWalkSlow, GetWalkSlowMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerWalkNormal, GetWalkNormalMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerWalkFast, GetWalkFastMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerGlide, GetGlideMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerRideWaterCurrent, GetRideWaterCurrentMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerWalkFaster, GetWalkFasterMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerRun, GetPlayerRunMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerRunSlow, GetPlayerRunSlowMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerFaceDirection, GetFaceDirectionMovementAction, COPY_MOVE_FACE)
STEP_FUNC(PlayerFaceDirectionFast, GetFaceDirectionFastMovementAction, COPY_MOVE_FACE)
STEP_FUNC(PlayerTurnInPlace, GetWalkInPlaceFastMovementAction, COPY_MOVE_FACE)
STEP_FUNC(PlayerGoSpin, GetSpinMovementAction, COPY_MOVE_SPIN)
STEP_FUNC(PlayerIdleWheelie, GetAcroWheelieFaceDirectionMovementAction, COPY_MOVE_FACE)
STEP_FUNC(PlayerStartWheelie, GetAcroPopWheelieFaceDirectionMovementAction, COPY_MOVE_FACE)
STEP_FUNC(PlayerEndWheelie, GetAcroEndWheelieFaceDirectionMovementAction, COPY_MOVE_FACE)
STEP_FUNC(PlayerAcroPopWheelie, GetAcroPopWheelieMoveMovementAction, COPY_MOVE_WALK)
STEP_FUNC(PlayerAcroWheelieMove, GetAcroWheelieMoveMovementAction, COPY_MOVE_WALK)
STEP_FUNC_SOUND(PlayerJumpLedge, GetJump2MovementAction, COPY_MOVE_JUMP2, SE_LEDGE)
STEP_FUNC_SOUND(PlayerStandingHoppingWheelie, GetAcroWheelieHopFaceDirectionMovementAction, COPY_MOVE_FACE, SE_BIKE_HOP)
STEP_FUNC_SOUND(PlayerMovingHoppingWheelie, GetAcroWheelieHopMovementAction, COPY_MOVE_WALK, SE_BIKE_HOP)
STEP_FUNC_SOUND(PlayerLedgeHoppingWheelie, GetAcroWheelieJumpMovementAction, COPY_MOVE_JUMP2, SE_BIKE_HOP)
STEP_FUNC_SOUND(PlayerAcroTurnJump, GetJumpInPlaceTurnAroundMovementAction, COPY_MOVE_FACE, SE_BIKE_HOP)
STEP_FUNC_SOUND(PlayerAcroWheelieCollide, GetAcroWheelieInPlaceMovementAction, COPY_MOVE_WALK, SE_WALL_HIT)
// clang-format on
#undef STEP_FUNC
#undef STEP_FUNC_SOUND

void PlayerOnBikeCollide(u8 direction)
{
    PlayCollisionSoundIfNotFacingWarp(direction);
    PlayerSetAnimId(GetWalkInPlaceNormalMovementAction(direction), COPY_MOVE_WALK);
}

// Bumping on foot uses the slow walk-in-place action where the bike version uses the normal one.
// The copyable movement is COPY_MOVE_WALK in both, though the player stays on the tile.
void PlayerNotOnBikeCollide(u8 direction)
{
    PlayCollisionSoundIfNotFacingWarp(direction);
    PlayerSetAnimId(GetWalkInPlaceSlowMovementAction(direction), COPY_MOVE_WALK);
}

void PlayerShakeHeadOrWalkInPlace(void)
{
    PlayerSetAnimId(MOVEMENT_ACTION_SHAKE_HEAD_OR_WALK_IN_PLACE, COPY_MOVE_NONE);
}

// --- Collisions ---

static bool8 (*const sArrowWarpMetatileBehaviorChecks[4])(u8) = {
    MetatileBehavior_IsSouthArrowWarp,
    MetatileBehavior_IsNorthArrowWarp,
    MetatileBehavior_IsWestArrowWarp,
    MetatileBehavior_IsEastArrowWarp,
};

// Runs parallel to sAcroBikeTrickCollisionTypes: entry i here selects entry i there, so a change
// to one table needs the same change in the other and in the loop bound of CheckAcroBikeCollision.
static bool8 (*const sAcroBikeTrickMetatiles[5])(u8) = {
    MetatileBehavior_IsBumpySlope,
    MetatileBehavior_IsIsolatedVerticalRail,
    MetatileBehavior_IsIsolatedHorizontalRail,
    MetatileBehavior_IsVerticalRail,
    MetatileBehavior_IsHorizontalRail,
};
static const u8 sAcroBikeTrickCollisionTypes[5] = {
    COLLISION_WHEELIE_HOP,
    COLLISION_ISOLATED_VERTICAL_RAIL,
    COLLISION_ISOLATED_HORIZONTAL_RAIL,
    COLLISION_VERTICAL_RAIL,
    COLLISION_HORIZONTAL_RAIL,
};

// The avatar's mode is not consulted. On foot a rail or bumpy slope therefore gives a collision
// code too, and PlayerNotOnBikeMoving answers it with a bump.
static u8 CheckAcroBikeCollision(u8 metatileBehavior)
{
    for (u8 i = 0; i < 5; i++)
        if (sAcroBikeTrickMetatiles[i](metatileBehavior))
            return sAcroBikeTrickCollisionTypes[i];
    return COLLISION_NONE;
}

// Not a pure question: a TRUE answer means the dismount has been recorded and its task created.
// Ask once per attempted step, and start no other step after TRUE.
static bool8 CanStopSurfing(s16 x, s16 y, u8 direction)
{
    // Landing needs the surfing flag, a target tile at elevation 3 and no object there at that
    // elevation. OBJECT_EVENTS_COUNT is the lookup's answer for no object.
    if (!(gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_SURFING) || MapGridGetElevationAt(x, y) != 3 ||
        GetObjectEventIdByPosition((u16)x, (u16)y, 3) != OBJECT_EVENTS_COUNT)
        return FALSE;
    // A direction above DIR_EAST uses entry 0, which keeps the index inside the five-entry table.
    QuestLogRecordPlayerAvatarGfxTransitionWithDuration(sQuestLogSurfDismountActionIds[direction <= DIR_EAST ? direction
                                                                                                             : 0],
                                                        16);
    CreateStopSurfingTask(direction);
    return TRUE;
}

// Like CanStopSurfing, this acts when it succeeds: TRUE means the push animation has already been
// started.
static bool8 TryPushBoulder(s16 x, s16 y, u8 direction)
{
    if (!FlagGet(FLAG_SYS_USE_STRENGTH))
        return FALSE;
    u8 objectId = GetObjectEventIdByXY(x, y);
    if (objectId == OBJECT_EVENTS_COUNT || gObjectEvents[objectId].graphicsId != OBJ_EVENT_GFX_PUSHABLE_BOULDER)
        return FALSE;
    ObjectEvent *boulder = &gObjectEvents[objectId];
    // The coordinates are reused for the tile the boulder would enter. A player at (5,5) pushing
    // east finds the boulder at (6,5), and the tests below look at (7,5).
    x = boulder->currentCoords.x;
    y = boulder->currentCoords.y;
    MoveCoords(direction, &x, &y);
    u8 behavior = (u8)MapGridGetMetatileBehaviorAt(x, y);
    // A fall warp tile takes the boulder without the collision test. Elsewhere the tile must be
    // free of collisions and must not be a non-animated door.
    if (behavior != MB_FALL_WARP &&
        (GetCollisionAtCoords(boulder, x, y, direction) != COLLISION_NONE || MetatileBehavior_IsNonAnimDoor(behavior)))
        return FALSE;
    StartStrengthAnim(objectId, direction);
    return TRUE;
}

// The order of the tests is the precedence, and asking has effects: it can start a dismount, start
// a push or count a ledge jump. Call it once for each attempted step, not as a preview.
u8 CheckForObjectEventCollision(ObjectEvent *objectEvent, s16 x, s16 y, u8 direction, u8 metatileBehavior)
{
    u8 collision = GetCollisionAtCoords(objectEvent, x, y, direction);
    // The elevation code is tested first, so CanStopSurfing and its side effects run for no other
    // kind of collision.
    if (collision == COLLISION_ELEVATION_MISMATCH && CanStopSurfing(x, y, direction))
        return COLLISION_STOP_SURFING;
    // The collision code plays no part here, so a ledge tile that reports itself as blocked still
    // gives a jump.
    if (GetLedgeJumpDirection(x, y, direction) != DIR_NONE)
    {
        IncrementGameStat(GAME_STAT_JUMPED_DOWN_LEDGES);
        return COLLISION_LEDGE_JUMP;
    }
    if (collision == COLLISION_OBJECT_EVENT && TryPushBoulder(x, y, direction))
        return COLLISION_PUSHED_BOULDER;
    // Trick tiles count only when nothing blocks the way; an object on a rail keeps its own
    // collision code.
    if (collision == COLLISION_NONE)
        return CheckAcroBikeCollision(metatileBehavior);
    return collision;
}

static u8 CheckForPlayerAvatarCollision(u8 direction)
{
    ObjectEvent *object = Avatar();
    // Looks at the tile the player stands on, before the target is worked out, so a stair warp
    // wins over whatever lies ahead and triggers none of the side effects below.
    if (IsDirectionalStairWarpMetatileBehavior((u8)object->currentMetatileBehavior, direction))
        return COLLISION_DIRECTIONAL_STAIR_WARP;
    s16 x = object->currentCoords.x;
    s16 y = object->currentCoords.y;
    MoveCoords(direction, &x, &y);
    return CheckForObjectEventCollision(object, x, y, direction, (u8)MapGridGetMetatileBehaviorAt(x, y));
}

// On a canopyton bridge bit 0 of the elevation decides. If the map and the tile allow running,
// elevation 3 still allows it and elevation 4 forbids it.
bool8 IsRunningDisallowed(u8 metatileBehavior)
{
    return !gMapHeader.allowRunning || MetatileBehavior_IsRunningDisallowed(metatileBehavior) ||
           (MetatileBehavior_IsCanopytonBridge(metatileBehavior) && (PlayerGetElevation() & 1) == 0);
}

// Same tile and bridge rules as IsRunningDisallowed, but an indoor map type forbids running here
// instead of the map header's allowRunning.
bool8 PLM_IsRunningDisallowed(u8 metatileBehavior)
{
    return GetCurrentMapType() == MAP_TYPE_INDOOR || MetatileBehavior_IsRunningDisallowed(metatileBehavior) ||
           (MetatileBehavior_IsCanopytonBridge(metatileBehavior) && (PlayerGetElevation() & 1) == 0);
}

bool8 PlayerIsMovingOnRockStairs(u8 direction)
{
    ObjectEvent *object = Avatar();
    s16 x = object->currentCoords.x;
    s16 y = object->currentCoords.y;
    switch (direction)
    {
    // Going north the tile being left counts, going south the tile being entered. With stairs at
    // (5,8), the steps from (5,8) north and from (5,7) south are both on stairs. West and east
    // give FALSE.
    case DIR_NORTH:
        return MetatileBehavior_IsRockStairs((u8)MapGridGetMetatileBehaviorAt(x, y));
    case DIR_SOUTH:
        MoveCoords(DIR_SOUTH, &x, &y);
        return MetatileBehavior_IsRockStairs((u8)MapGridGetMetatileBehaviorAt(x, y));
    default:
        return FALSE;
    }
}

void PlayCollisionSoundIfNotFacingWarp(u8 direction)
{
    u8 behavior = (u8)Avatar()->currentMetatileBehavior;
    // The range test must come before the table call, because direction - 1 is the index and
    // DIR_NONE would fall outside the four entries. Pressing along an arrow warp underfoot is
    // silent.
    if (direction >= DIR_SOUTH && direction <= DIR_EAST && sArrowWarpMetatileBehaviorChecks[direction - 1](behavior))
        return;
    // Left stair warps underfoot silence a press to the west, right ones a press to the east.
    if (direction == DIR_WEST &&
        (MetatileBehavior_IsDirectionalUpLeftStairWarp(behavior) || MetatileBehavior_IsDirectionalDownLeftStairWarp(behavior)))
        return;
    if (direction == DIR_EAST && (MetatileBehavior_IsDirectionalUpRightStairWarp(behavior) ||
                                  MetatileBehavior_IsDirectionalDownRightStairWarp(behavior)))
        return;
    // Doors differ from the warps above: the door is on the tile ahead, so the coordinates are
    // moved one step north before the test.
    if (direction == DIR_NORTH)
    {
        s16 x, y;
        PlayerGetDestCoords(&x, &y);
        MoveCoords(DIR_NORTH, &x, &y);
        if (MetatileBehavior_IsWarpDoor((u8)MapGridGetMetatileBehaviorAt(x, y)))
            return;
    }
    PlaySE(SE_WALL_HIT);
}

// --- Forced movement ---

static bool8 ForcedMovement_None(void)
{
    // Resets the object just once, when forced movement ends; with the flag clear it changes
    // nothing. The FALSE result lets player_step go on to the player's input in the same frame.
    if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_FORCED)
    {
        ObjectEvent *object = Avatar();
        object->facingDirectionLocked = FALSE;
        object->enableAnim = TRUE;
        SetObjectEventDirection(object, object->facingDirection);
        gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_FORCED;
    }
    return FALSE;
}

// Lets other code end forced movement at once; the result only matters to the tile handlers.
void CancelPlayerForcedMovement(void)
{
    ForcedMovement_None();
}

static bool8 DoForcedMovement(u8 direction, void (*stepFunc)(u8))
{
    u8 collision = CheckForPlayerAvatarCollision(direction);
    // Must be set before ForcedMovement_None is called below, which does its reset only while this
    // flag is set.
    gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_FORCED;
    if (collision != COLLISION_NONE)
    {
        ForcedMovement_None();
        // Codes below COLLISION_STOP_SURFING mean the way is blocked, and FALSE gives the frame
        // back to the player's input. The codes from there on count as a move that has been dealt
        // with.
        if (collision < COLLISION_STOP_SURFING)
            return FALSE;
        // Only the ledge needs a step started here. A dismount or a boulder push was already begun
        // inside the collision check.
        if (collision == COLLISION_LEDGE_JUMP)
            PlayerJumpLedge(direction);
        // ForcedMovement_None has just cleared the flag, so it is set again to keep the next frame
        // in forced movement.
        gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_FORCED;
        gPlayerAvatar.runningState = MOVING;
        return TRUE;
    }
    gPlayerAvatar.runningState = MOVING;
    stepFunc(direction);
    return TRUE;
}

// Goes on in movementDirection, not facingDirection. disableAnim holds the walking animation still
// and stays set until player_step or StopPlayerAvatar clears it.
static bool8 DoForcedMovementInCurrentDirection(void (*stepFunc)(u8))
{
    ObjectEvent *object = Avatar();
    object->disableAnim = TRUE;
    return DoForcedMovement(object->movementDirection, stepFunc);
}

static bool8 ForcedMovement_Slip(void)
{
    return DoForcedMovementInCurrentDirection(PlayerWalkFast);
}

static bool8 ForcedMovement_WalkSouth(void)
{
    return DoForcedMovement(DIR_SOUTH, PlayerWalkNormal);
}
static bool8 ForcedMovement_WalkNorth(void)
{
    return DoForcedMovement(DIR_NORTH, PlayerWalkNormal);
}
static bool8 ForcedMovement_WalkWest(void)
{
    return DoForcedMovement(DIR_WEST, PlayerWalkNormal);
}
static bool8 ForcedMovement_WalkEast(void)
{
    return DoForcedMovement(DIR_EAST, PlayerWalkNormal);
}

static bool8 ForcedMovement_PushedSouthByCurrent(void)
{
    return DoForcedMovement(DIR_SOUTH, PlayerRideWaterCurrent);
}
static bool8 ForcedMovement_PushedNorthByCurrent(void)
{
    return DoForcedMovement(DIR_NORTH, PlayerRideWaterCurrent);
}
static bool8 ForcedMovement_PushedWestByCurrent(void)
{
    return DoForcedMovement(DIR_WEST, PlayerRideWaterCurrent);
}
static bool8 ForcedMovement_PushedEastByCurrent(void)
{
    return DoForcedMovement(DIR_EAST, PlayerRideWaterCurrent);
}

// The sound comes before the collision check, so a spin that is blocked at once is still heard.
static bool8 DoSpin(u8 direction)
{
    PlaySE(SE_SPIN);
    return DoForcedMovement(direction, PlayerGoSpin);
}
static bool8 ForcedMovement_SpinRight(void)
{
    return DoSpin(DIR_EAST);
}
static bool8 ForcedMovement_SpinLeft(void)
{
    return DoSpin(DIR_WEST);
}
static bool8 ForcedMovement_SpinUp(void)
{
    return DoSpin(DIR_NORTH);
}
static bool8 ForcedMovement_SpinDown(void)
{
    return DoSpin(DIR_SOUTH);
}

static bool8 DoSlide(u8 direction)
{
    ObjectEvent *object = Avatar();
    // The lock lets the object slide one way while facing another. It has to be set before
    // DoForcedMovement, whose collision path releases it through ForcedMovement_None.
    object->facingDirectionLocked = TRUE;
    object->disableAnim = TRUE;
    return DoForcedMovement(direction, PlayerWalkFast);
}
static bool8 ForcedMovement_SlideSouth(void)
{
    return DoSlide(DIR_SOUTH);
}
static bool8 ForcedMovement_SlideNorth(void)
{
    return DoSlide(DIR_NORTH);
}
static bool8 ForcedMovement_SlideWest(void)
{
    return DoSlide(DIR_WEST);
}
static bool8 ForcedMovement_SlideEast(void)
{
    return DoSlide(DIR_EAST);
}

// The mats skip DoForcedMovement: this code makes no collision check and leaves FORCED and
// runningState alone. TRUE ends the player's step for the frame.
static bool8 ForcedMovement_MatJump(void)
{
    PlayerAvatar_DoSecretBaseMatJump();
    return TRUE;
}

static bool8 ForcedMovement_MatSpin(void)
{
    PlayerAvatar_DoSecretBaseMatSpin();
    return TRUE;
}

// Pairs a tile test with the handler to run when it matches. A handler returns TRUE when it has
// used up the frame; a null test marks the end row.
struct ForcedMovementRow
{
    bool8 (*test)(u8 metatileBehavior);
    bool8 (*handler)(void);
};

#define FORCED_MOVEMENT_ROWS 22
// Row order is precedence for TryDoMetatileBehaviorForcedMovement, which stops at the first match.
// Waterfalls reuse the southward current. FORCED_MOVEMENT_ROWS includes the closing null row, so a
// new row must raise it.
static const ForcedMovementRow sForcedMovementFuncs[FORCED_MOVEMENT_ROWS] = {
    {MetatileBehavior_IsTrickHouseSlipperyFloor, ForcedMovement_Slip},
    {MetatileBehavior_IsIce_2, ForcedMovement_Slip},
    {MetatileBehavior_IsWalkSouth, ForcedMovement_WalkSouth},
    {MetatileBehavior_IsWalkNorth, ForcedMovement_WalkNorth},
    {MetatileBehavior_IsWalkWest, ForcedMovement_WalkWest},
    {MetatileBehavior_IsWalkEast, ForcedMovement_WalkEast},
    {MetatileBehavior_IsSouthwardCurrent, ForcedMovement_PushedSouthByCurrent},
    {MetatileBehavior_IsNorthwardCurrent, ForcedMovement_PushedNorthByCurrent},
    {MetatileBehavior_IsWestwardCurrent, ForcedMovement_PushedWestByCurrent},
    {MetatileBehavior_IsEastwardCurrent, ForcedMovement_PushedEastByCurrent},
    {MetatileBehavior_IsSpinRight, ForcedMovement_SpinRight},
    {MetatileBehavior_IsSpinLeft, ForcedMovement_SpinLeft},
    {MetatileBehavior_IsSpinUp, ForcedMovement_SpinUp},
    {MetatileBehavior_IsSpinDown, ForcedMovement_SpinDown},
    {MetatileBehavior_IsSlideSouth, ForcedMovement_SlideSouth},
    {MetatileBehavior_IsSlideNorth, ForcedMovement_SlideNorth},
    {MetatileBehavior_IsSlideWest, ForcedMovement_SlideWest},
    {MetatileBehavior_IsSlideEast, ForcedMovement_SlideEast},
    {MetatileBehavior_IsWaterfall, ForcedMovement_PushedSouthByCurrent},
    {MetatileBehavior_IsSecretBaseJumpMat, ForcedMovement_MatJump},
    {MetatileBehavior_IsSecretBaseSpinMat, ForcedMovement_MatSpin},
    {nullptr, ForcedMovement_None},
};

static bool8 TryDoMetatileBehaviorForcedMovement(void)
{
    // While the player is controllable, tiles do not push. After InitPlayerAvatar a player placed
    // on ice stands still; the first move clears the flag in player_step, and from then on the ice
    // slips.
    if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_CONTROLLABLE)
        return ForcedMovement_None();
    u8 behavior = (u8)Avatar()->currentMetatileBehavior;
    for (const ForcedMovementRow &row : sForcedMovementFuncs)
    {
        if (row.test == nullptr)
            break;
        if (row.test(behavior))
        {
            // Stored for every forced tile, spin tile or not, which is why
            // TryUpdatePlayerSpinDirection tests it again with MetatileBehavior_IsSpinTile. It is
            // set before the handler so the next frame can continue the spin.
            gPlayerAvatar.lastSpinTile = behavior;
            return row.handler();
        }
    }
    return ForcedMovement_None();
}

// Applies a given behavior whether or not CONTROLLABLE is set, and discards the handlers' results.
// It does not stop at a match, so a behavior that passes two tests runs both handlers. The null
// row is skipped, so no match leaves FORCED as it was.
void PlayerApplyTileForcedMovement(u8 metatileBehavior)
{
    for (const ForcedMovementRow &row : sForcedMovementFuncs)
        if (row.test != nullptr && row.test(metatileBehavior))
            row.handler();
}

static bool8 TryUpdatePlayerSpinDirection(void)
{
    // A spin is in progress only while FORCED is set and the last forced tile was a spin tile.
    // When a spin hits a wall, DoForcedMovement clears FORCED, so the next frame leaves here with
    // FALSE.
    if (!(gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_FORCED) || !MetatileBehavior_IsSpinTile((u8)gPlayerAvatar.lastSpinTile))
        return FALSE;
    ObjectEvent *object = Avatar();
    // TRUE keeps player_step from doing anything until the current spin action has ended.
    if (!object->heldMovementFinished)
        return TRUE;
    u8 behavior = (u8)object->currentMetatileBehavior;
    // FALSE passes the frame on to the rest of player_step, which clears the finished action and
    // looks at this tile afresh.
    if (MetatileBehavior_IsStopSpinning(behavior))
        return FALSE;
    // Plain floor leaves the last spin tile in place, so the spin goes on across it. A player sent
    // east by a spin-right tile keeps going east until, say, a spin-up tile turns the path north.
    if (MetatileBehavior_IsSpinTile(behavior))
        gPlayerAvatar.lastSpinTile = behavior;
    // Needed before the next spin step, because PlayerSetAnimId drops requests while the finished
    // action still holds the object.
    ObjectEventClearHeldMovement(object);
    PlayerApplyTileForcedMovement((u8)gPlayerAvatar.lastSpinTile);
    return TRUE;
}

// --- On foot ---

static void PlayerNotOnBikeNotMoving(u8 direction, u16 heldKeys)
{
    (void)direction;
    (void)heldKeys;
    // Both parameters are ignored: direction is DIR_NONE in this state, so the current facing is
    // issued again.
    PlayerFaceDirection(GetPlayerFacingDirection());
}

static void PlayerNotOnBikeTurningInPlace(u8 direction, u16 heldKeys)
{
    (void)heldKeys;
    PlayerTurnInPlace(direction);
}

static void PlayerNotOnBikeMoving(u8 direction, u16 heldKeys)
{
    u8 collision = CheckForPlayerAvatarCollision(direction);
    if (collision != COLLISION_NONE)
    {
        // A dismount or a pushed boulder already has its own action under way and gets nothing
        // here. A stair warp only turns the player, without bump or sound; all remaining codes
        // bump.
        if (collision == COLLISION_LEDGE_JUMP)
            PlayerJumpLedge(direction);
        else if (collision == COLLISION_DIRECTIONAL_STAIR_WARP)
            PlayerFaceDirection(direction);
        else if (collision != COLLISION_STOP_SURFING && collision != COLLISION_PUSHED_BOULDER)
            PlayerNotOnBikeCollide(direction);
        return;
    }
    // Comes before the running and stairs tests, so surfing has one speed and never sets the dash
    // flag.
    if (gPlayerAvatar.flags & PLAYER_AVATAR_FLAG_SURFING)
    {
        PlayerWalkFast(direction);
        return;
    }
    if ((heldKeys & B_BUTTON) && FlagGet(FLAG_SYS_RUNNING_SHOES) &&
        !IsRunningDisallowed((u8)Avatar()->currentMetatileBehavior))
    {
        if (PlayerIsMovingOnRockStairs(direction))
            PlayerRunSlow(direction);
        else
            PlayerRun(direction);
        // Marks this step as a run; player_step clears it before the next one is chosen.
        gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_DASH;
        return;
    }
    if (PlayerIsMovingOnRockStairs(direction))
        PlayerWalkSlow(direction);
    else
        PlayerWalkNormal(direction);
}

// Indexed by runningState, so the order has to follow the values of NOT_MOVING, TURN_DIRECTION and
// MOVING.
static void (*const sPlayerNotOnBikeFuncs[3])(u8, u16) = {
    PlayerNotOnBikeNotMoving,
    PlayerNotOnBikeTurningInPlace,
    PlayerNotOnBikeMoving,
};

static void MovePlayerNotOnBike(u8 direction, u16 heldKeys)
{
    // From rest, a new direction first turns the player in place. Facing south and pressing east
    // gives TURN_DIRECTION; once the movement direction is east, holding the key gives MOVING. A
    // player already MOVING changes direction without the turn.
    if (direction == DIR_NONE)
        gPlayerAvatar.runningState = NOT_MOVING;
    else if (direction != GetPlayerMovementDirection() && gPlayerAvatar.runningState != MOVING)
        gPlayerAvatar.runningState = TURN_DIRECTION;
    else
        gPlayerAvatar.runningState = MOVING;
    sPlayerNotOnBikeFuncs[gPlayerAvatar.runningState](direction, heldKeys);
}

// --- The step ---

static bool8 TryInterruptObjectEventSpecialAnim(ObjectEvent *objectEvent, u8 direction)
{
    // TRUE means the object is busy and the step must wait; FALSE means a new action can start. A
    // finished action is cleared here, since it would otherwise make PlayerSetAnimId refuse the
    // next one.
    if (!objectEvent->heldMovementActive)
        return FALSE;
    if (objectEvent->heldMovementFinished)
    {
        ObjectEventClearHeldMovement(objectEvent);
        return FALSE;
    }
    u8 action = objectEvent->movementActionId;
    // Only actions 33 to 36 can be cut short. With action 34 running and movement direction north,
    // pressing east clears it and the step goes on, while north or no key waits for its end.
    if (action < WALK_IN_PLACE_SLOW_FIRST || action > WALK_IN_PLACE_SLOW_LAST)
        return TRUE;
    if (direction == DIR_NONE)
        return TRUE;
    if (direction != objectEvent->movementDirection)
    {
        ObjectEventClearHeldMovement(objectEvent);
        return FALSE;
    }
    return TRUE;
}

void player_step(u8 direction, u16 newKeys, u16 heldKeys)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return;
    // Runs ahead of the preventStep test, so the arrow still follows the player's tile and
    // direction while steps are held back.
    HandleWarpArrowSpriteHideShow(object);
    if (gPlayerAvatar.preventStep)
        return;
    // Has to come before TryInterruptObjectEventSpecialAnim, which would clear the finished spin
    // action and let other movement in.
    if (TryUpdatePlayerSpinDirection())
        return;
    if (TryInterruptObjectEventSpecialAnim(object, direction))
        return;
    // Reached only when no action is running, so the animation and facing locks of a slide last
    // until its step is over.
    object->inanimate = FALSE;
    object->disableAnim = FALSE;
    object->facingDirectionLocked = FALSE;
    gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_DASH;
    // Done before the tile check because a transition can change its outcome:
    // PLAYER_AVATAR_FLAG_CONTROLLABLE set by the return to the field switches tile movement off in
    // this same frame.
    DoPlayerAvatarTransition();
    if (TryDoMetatileBehaviorForcedMovement())
        return;
    if (OnBike())
        MovePlayerOnBike(direction, newKeys, heldKeys);
    else
        MovePlayerNotOnBike(direction, heldKeys);
    // Once the player has set off, the tiles reached by the move may take over on a later step. A
    // turn in place does not clear the flag.
    if (gPlayerAvatar.runningState == MOVING)
        gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_CONTROLLABLE;
}

// Picks out actions that take time but do not count as changing tiles. Actions 33 to 36 qualify;
// 16 to 19, which player_get_pos_including_state_based_drift treats as one-tile steps, do not.
static bool8 IsMultiFrameStationaryAction(u8 action)
{
    return action <= 7 || (action >= 24 && action <= 28) || (action >= 33 && action <= 48) ||
           (action >= 112 && action <= 123) || (action >= 136 && action <= 139);
}

bool8 PlayerAnimIsMultiFrameStationary(void)
{
    return IsMultiFrameStationaryAction(Avatar()->movementActionId);
}

void UpdatePlayerAvatarTransitionState(void)
{
    gPlayerAvatar.tileTransitionState = T_NOT_MOVING;
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr || !ObjectEventIsMovementOverridden(object))
        return;
    bool8 stationary = IsMultiFrameStationaryAction(object->movementActionId);
    // Status 0 is an action still running. It counts as T_TILE_TRANSITION only if it changes
    // tiles; a stationary one stays T_NOT_MOVING.
    if (ObjectEventCheckHeldMovementStatus(object) == 0)
    {
        if (!stationary)
            gPlayerAvatar.tileTransitionState = T_TILE_TRANSITION;
    }
    else if (!stationary || gPlayerAvatar.runningState == TURN_DIRECTION)
    {
        // The action has finished. Arriving on a tile gives T_TILE_CENTER, and so does a completed
        // turn; other stationary actions, such as a bump, leave T_NOT_MOVING.
        gPlayerAvatar.tileTransitionState = T_TILE_CENTER;
    }
}

// Returns FALSE because the player has no movement routine of its own; its actions are set from
// player_step.
static bool8 ObjectEventCB2_NoMovement2(ObjectEvent *objectEvent, Sprite *sprite)
{
    (void)objectEvent;
    (void)sprite;
    return FALSE;
}

void MovementType_Player(Sprite *sprite)
{
    // The cast turns a negative slot into a large number, so one comparison rejects both ends: -1
    // becomes 65535.
    u16 slot = (u16)sprite->data[0];
    if (slot < OBJECT_EVENTS_COUNT)
        UpdateObjectEventCurrentMovement(&gObjectEvents[slot], sprite, ObjectEventCB2_NoMovement2);
}

// --- Warp arrow ---

void HandleWarpArrowSpriteHideShow(ObjectEvent *objectEvent)
{
    for (u8 direction = DIR_SOUTH; direction <= DIR_EAST; direction++)
    {
        // The arrow needs both an arrow warp underfoot and a movement direction that matches it.
        // It is shown one tile ahead, over the exit, and the return skips the hiding call at the
        // end.
        if (sArrowWarpMetatileBehaviorChecks[direction - 1]((u8)objectEvent->currentMetatileBehavior) &&
            objectEvent->movementDirection == direction)
        {
            s16 x = objectEvent->currentCoords.x;
            s16 y = objectEvent->currentCoords.y;
            MoveCoords(direction, &x, &y);
            ShowWarpArrowSprite(objectEvent->warpArrowSpriteId, direction, x, y);
            return;
        }
    }
    SetSpriteInvisible(objectEvent->warpArrowSpriteId);
}

// --- Mode transitions ---

static void PlayerAvatarTransition_Normal(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    QuestLogTryRecordPlayerAvatarGfxTransition(QL_PLAYER_GFX_NORMAL);
    QuestLogCallUpdatePlayerSprite(QL_PLAYER_GFX_NORMAL);
}

static void PlayerAvatarTransition_Bike(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    QuestLogTryRecordPlayerAvatarGfxTransition(QL_PLAYER_GFX_BIKE);
    QuestLogCallUpdatePlayerSprite(QL_PLAYER_GFX_BIKE);
    BikeClearState(0, 0);
}

static void PlayerAvatarTransition_Surfing(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    QuestLogTryRecordPlayerAvatarGfxTransition(QL_PLAYER_GFX_SURF);
    QuestLogCallUpdatePlayerSprite(QL_PLAYER_GFX_SURF);
}

static void PlayerAvatarTransition_Underwater(ObjectEvent *objectEvent)
{
    (void)objectEvent;
}

static void PlayerAvatarTransition_ReturnToField(ObjectEvent *objectEvent)
{
    (void)objectEvent;
    // Gives control back to the player, so the tile they return on cannot push them before their
    // first move.
    gPlayerAvatar.flags |= PLAYER_AVATAR_FLAG_CONTROLLABLE;
}

static void PlayerAvatarTransition_Dummy(ObjectEvent *objectEvent)
{
    (void)objectEvent;
}

// Entry i handles bit i of transitionFlags, and bits 1 and 2, the two bikes, share a handler.
// Flags 0x0A, bits 1 and 3, run the bike handler and then the surfing one.
static void (*const sPlayerAvatarTransitionFuncs[8])(ObjectEvent *) = {
    PlayerAvatarTransition_Normal,
    PlayerAvatarTransition_Bike,
    PlayerAvatarTransition_Bike,
    PlayerAvatarTransition_Surfing,
    PlayerAvatarTransition_Underwater,
    PlayerAvatarTransition_ReturnToField,
    PlayerAvatarTransition_Dummy,
    PlayerAvatarTransition_Dummy,
};

void DoPlayerAvatarTransition(void)
{
    u8 flags = gPlayerAvatar.transitionFlags;
    if (flags == 0)
        return;
    for (u8 i = 0; i < 8; i++, flags >>= 1)
        if (flags & 1)
            sPlayerAvatarTransitionFuncs[i](Avatar());
    // Clears the whole field, so bits added by a handler during the loop would be dropped without
    // being run.
    gPlayerAvatar.transitionFlags = 0;
}

void SetPlayerAvatarTransitionFlags(u16 transitionFlags)
{
    // Only the low byte is kept: 0x0101 adds 0x01. The bits join those still pending, and all of
    // them run at once.
    gPlayerAvatar.transitionFlags |= (u8)transitionFlags;
    DoPlayerAvatarTransition();
}

// Replaces the mode bits but keeps CONTROLLABLE, FORCED and DASH, so a mode change does not stop
// forced movement. It calls no transition function, so the graphics are left to the caller.
void SetPlayerAvatarStateMask(u8 flags)
{
    gPlayerAvatar.flags = (u8)(flags | (gPlayerAvatar.flags &
                                        (PLAYER_AVATAR_FLAG_CONTROLLABLE | PLAYER_AVATAR_FLAG_FORCED | PLAYER_AVATAR_FLAG_DASH)));
}

u8 TestPlayerAvatarFlags(u8 mask)
{
    return gPlayerAvatar.flags & mask;
}

u8 GetPlayerAvatarFlags(void)
{
    return gPlayerAvatar.flags;
}

void SetPlayerAvatarExtraStateTransition(u8 graphicsId, u8 transitionFlags)
{
    // A graphics id without a pair for this gender comes back as PLAYER_AVATAR_FLAG_ON_FOOT, so an
    // unknown id asks for the normal transition.
    u8 flags = GetPlayerAvatarStateTransitionByGraphicsId(graphicsId, gPlayerAvatar.gender);
    gPlayerAvatar.transitionFlags |= (u8)(flags | transitionFlags);
    DoPlayerAvatarTransition();
}

void ClearPlayerAvatarInfo(void)
{
    memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
}

void InitPlayerAvatar(s16 x, s16 y, u8 direction, u8 gender)
{
    // Reduced to 0 or 1, because gender picks a column of the two-gender graphics tables.
    gender &= 1;
    u8 objectId = SpawnSpecialObjectEventParameterized(
        GetPlayerAvatarGraphicsIdByStateIdAndGender(PLAYER_AVATAR_GFX_NORMAL, gender), MOVEMENT_TYPE_PLAYER,
        LOCALID_PLAYER, x, y, 0);
    // A failed spawn returns before the record is cleared, so the previous avatar state stays in
    // place.
    if (objectId >= OBJECT_EVENTS_COUNT)
        return;
    ObjectEvent *object = &gObjectEvents[objectId];
    object->isPlayer = TRUE;
    object->warpArrowSpriteId = CreateWarpArrowSprite();
    ObjectEventTurn(object, direction);
    // Must come before the assignments below, since it wipes the whole record, slot and sprite ids
    // included.
    ClearPlayerAvatarInfo();
    gPlayerAvatar.runningState = NOT_MOVING;
    gPlayerAvatar.tileTransitionState = T_NOT_MOVING;
    gPlayerAvatar.objectEventId = objectId;
    gPlayerAvatar.spriteId = object->spriteId;
    gPlayerAvatar.gender = gender;
    // Starts controllable, so the tile the player appears on does not push them.
    SetPlayerAvatarStateMask(PLAYER_AVATAR_FLAG_CONTROLLABLE | PLAYER_AVATAR_FLAG_ON_FOOT);
}

// --- Queries ---

void PlayerGetDestCoords(s16 *x, s16 *y)
{
    const ObjectEvent *object = PlayerAvatarObject();
    *x = object != nullptr ? object->currentCoords.x : 0;
    *y = object != nullptr ? object->currentCoords.y : 0;
}

void GetXYCoordsOneStepInFrontOfPlayer(s16 *x, s16 *y)
{
    PlayerGetDestCoords(x, y);
    MoveCoords(GetPlayerFacingDirection(), x, y);
}

// Gives 0 when there is no avatar, as do the movement direction and elevation getters that follow.
u8 GetPlayerFacingDirection(void)
{
    const ObjectEvent *object = PlayerAvatarObject();
    return object != nullptr ? object->facingDirection : 0;
}

u8 GetPlayerMovementDirection(void)
{
    const ObjectEvent *object = PlayerAvatarObject();
    return object != nullptr ? object->movementDirection : 0;
}

u8 PlayerGetElevation(void)
{
    const ObjectEvent *object = PlayerAvatarObject();
    return object != nullptr ? object->currentElevation : 0;
}

// Returns the sprite index copied by InitPlayerAvatar, not the slot in gObjectEvents that
// objectEventId holds.
u8 GetPlayerAvatarObjectId(void)
{
    return gPlayerAvatar.spriteId;
}

u8 PlayerGetCopyableMovement(void)
{
    return Avatar()->playerCopyableMovement;
}

// Without an avatar the value goes into the blank object of Avatar() and is gone at the next call.
void PlayerSetCopyableMovement(u8 value)
{
    Avatar()->playerCopyableMovement = value;
}

bool8 player_get_pos_including_state_based_drift(s16 *x, s16 *y)
{
    ObjectEvent *object = PlayerAvatarObject();
    // Covers an action that has been set but not begun, with data[2] still 0 and the coordinates
    // still on the old tile. The step is added by hand: at (5,5) action 16 gives (5,6) and TRUE.
    if (object != nullptr && object->heldMovementActive && !object->heldMovementFinished &&
        object->spriteId < MAX_SPRITES && gSprites[object->spriteId].data[2] == 0)
    {
        *x = object->currentCoords.x;
        *y = object->currentCoords.y;
        switch (object->movementActionId)
        {
        case 16:
        case 61:
            (*y)++;
            return TRUE;
        case 17:
        case 62:
            (*y)--;
            return TRUE;
        case 18:
        case 63:
            (*x)--;
            return TRUE;
        case 19:
        case 64:
            (*x)++;
            return TRUE;
        }
    }
    *x = -1;
    *y = -1;
    // Actions outside the switch also end here, so FALSE always comes with (-1,-1), even when the
    // coordinates had been filled in above.
    return FALSE;
}

bool8 IsPlayerSurfingNorth(void)
{
    return GetPlayerMovementDirection() == DIR_NORTH && TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING);
}

bool8 MetatileAtCoordsIsWaterTile(s16 x, s16 y)
{
    return TestMetatileAttributeBit((u8)MapGridGetMetatileAttributeAt(x, y, METATILE_ATTRIBUTE_TERRAIN), TILE_FLAG_SURFABLE);
}

bool8 IsPlayerFacingSurfableFishableWater(void)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return FALSE;
    s16 x = object->currentCoords.x;
    s16 y = object->currentCoords.y;
    MoveCoords(object->facingDirection, &x, &y);
    // The player must stand at elevation 3 and be stopped by the water's different elevation
    // alone; no collision, or any other code, gives FALSE.
    return GetCollisionAtCoords(object, x, y, object->facingDirection) == COLLISION_ELEVATION_MISMATCH &&
           PlayerGetElevation() == 3 && MetatileAtCoordsIsWaterTile(x, y);
}

bool8 PartyHasCritterWithSurf(void)
{
    // Answers whether Surf could be started now, not just whether the party knows it: FALSE while
    // already surfing.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING))
        return FALSE;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        // Species 0 marks an empty slot. The scan stops there, which relies on the party being
        // filled from the front.
        if (GetCritterData3(&gPlayerParty[i], CRITTER_FIELD_SPECIES, nullptr) == 0)
            break;
        if (CritterKnowsMove(&gPlayerParty[i], MOVE_SURF))
            return TRUE;
    }
    return FALSE;
}

u8 GetPlayerAvatarGraphicsIdByStateIdAndGender(u8 kind, u8 gender)
{
    // An unknown kind falls back to the normal graphics, and the gender mask keeps the second
    // index at 0 or 1.
    if (kind >= PLAYER_AVATAR_GFX_KINDS)
        kind = PLAYER_AVATAR_GFX_NORMAL;
    return sPlayerAvatarGfxIds[kind][gender & 1];
}

u8 GetPlayerAvatarGraphicsIdByStateId(u8 kind)
{
    return GetPlayerAvatarGraphicsIdByStateIdAndGender(kind, gPlayerAvatar.gender);
}

u8 GetRivalAvatarGraphicsIdByStateIdAndGender(u8 kind, u8 gender)
{
    return GetPlayerAvatarGraphicsIdByStateIdAndGender(kind, gender);
}

u8 GetPLMAvatarGraphicsIdByGender(u8 gender)
{
    return sCorranLinkPartnerGfxIds[gender & 1];
}

// Graphics ids 7 to 11 give gender 1; 6, 12 and everything else give 0.
u8 GetPlayerAvatarGenderByGraphicsId(u8 graphicsId)
{
    return graphicsId >= 7 && graphicsId <= 11 ? 1 : 0;
}

// Returns the first pair whose flag is set, so the order of the pairs decides when several flags
// are. Without a match the result is graphics id 0.
u8 GetPlayerAvatarGraphicsIdByCurrentState(void)
{
    const PlayerGfxStatePairs &pairs = sPlayerAvatarGfxToStateFlag[gPlayerAvatar.gender & 1];
    for (u8 i = 0; i < 3; i++)
        if (pairs[i][1] & gPlayerAvatar.flags)
            return pairs[i][0];
    return 0;
}

// The reverse lookup: from graphics id to the flag to apply, with on foot as the answer for an id
// not among the three pairs.
u8 GetPlayerAvatarStateTransitionByGraphicsId(u8 graphicsId, u8 gender)
{
    const PlayerGfxStatePairs &pairs = sPlayerAvatarGfxToStateFlag[gender & 1];
    for (u8 i = 0; i < 3; i++)
        if (pairs[i][0] == graphicsId)
            return pairs[i][1];
    return PLAYER_AVATAR_FLAG_ON_FOOT;
}

// --- Commands on the avatar ---

void StopPlayerAvatar(void)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return;
    // Clears the same dash, facing lock and animation flags as player_step, for a stop that comes
    // between steps.
    gPlayerAvatar.flags &= ~PLAYER_AVATAR_FLAG_DASH;
    object->facingDirectionLocked = FALSE;
    object->disableAnim = FALSE;
    object->inanimate = FALSE;
    SetObjectEventDirection(object, object->facingDirection);
    if (OnBike())
    {
        // Bikes also carry speed and slope state, which has to be settled or the next ride would
        // start with the old counter.
        Bike_HandleBumpySlopeJump();
        Bike_UpdateBikeCounterSpeed(0);
    }
}

void HandleEnforcedLookDirectionOnPlayerStopMoving(void)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return;
    // A step between two tiles is left to finish. Otherwise the facing action is forced, because
    // PlayerSetAnimId would refuse it while a finished action still holds the object.
    if ((gPlayerAvatar.tileTransitionState == T_NOT_MOVING || gPlayerAvatar.tileTransitionState == T_TILE_CENTER) &&
        IsPlayerNotUsingAcroBikeOnBumpySlope())
        ObjectEventForceSetHeldMovement(object, GetFaceDirectionMovementAction(object->facingDirection));
}

void SetPlayerInvisibility(bool8 invisible)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return;
    object->invisible = invisible ? TRUE : FALSE;
    // While surfing the mount is a sprite of its own and has to be hidden or shown along with the
    // player. The index is checked because it goes straight into gSprites.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING) && object->fieldEffectSpriteId < MAX_SPRITES)
        gSprites[object->fieldEffectSpriteId].invisible = invisible ? TRUE : FALSE;
}

void MovePlayerToMapCoords(s16 x, s16 y)
{
    if (ObjectEvent *object = PlayerAvatarObject())
        MoveObjectEventToMapCoords(object, x, y);
}

static void SetAvatarGraphics(u8 graphicsId)
{
    ObjectEvent *object = PlayerAvatarObject();
    if (object == nullptr)
        return;
    // The graphics change comes first, so that animation 0 starts from the new set and not from
    // the one being replaced.
    ObjectEventSetGraphicsId(object, graphicsId);
    if (object->spriteId < MAX_SPRITES)
        StartSpriteAnim(&gSprites[object->spriteId], 0);
}

void StartPlayerAvatarSummonCritterForFieldMoveAnim(void)
{
    SetAvatarGraphics(GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_FIELD_MOVE));
}

u8 GetPlayerAvatarRoRovuzeGfxId(void)
{
    // Both bikes share one pair of graphics ids, picked by gender alone; other modes use the kind
    // table.
    if (OnBike())
        return sPlayerAvatarRoRovuzeBikeGfxIds[gPlayerAvatar.gender & 1];
    return GetPlayerAvatarGraphicsIdByStateId(PLAYER_AVATAR_GFX_ROROVUZE);
}

void StartPlayerAvatarRoRovuzeAnim(void)
{
    SetAvatarGraphics(GetPlayerAvatarRoRovuzeGfxId());
}

// The direction is ignored; the quest log's sprite update does the whole change.
void StartPlayerAvatarFishAnim(u8 direction)
{
    (void)direction;
    QuestLogCallUpdatePlayerSprite(QL_PLAYER_GFX_FISH);
}
