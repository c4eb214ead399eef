// The bike: input handlers chosen by the bike state turn a frame's input
// into one transition (face, turn, move, downhill, uphill), which starts the
// avatar's action; the bike's collision, getting on and off, the speed
// class and the bike state.
#include "overworld/bike.h"

#include "constants/field.h"
#include "field/event_objects.h"
#include "field/object_movement.h"
#include "overworld/field_camera.h"
#include "overworld/fieldmap.h"
#include "overworld/metatile_behavior.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "system/main.h"

// Each frame MovePlayerOnBike turns the held direction into one avatar action through two tables:
// the bike state picks an input handler, and the transition id it returns picks the function that
// starts the action. Handlers may rewrite the direction, and they leave the next state in
// gPlayerAvatar, which carries the ride from frame to frame. The transitions that move the player
// check collision first, so a chosen move can still end in a bump, a ledge jump or nothing. The
// other functions switch between bike and foot, judge tiles for biking, and read or reset the same
// avatar fields.
#define BIKE_FLAGS (PLAYER_AVATAR_FLAG_MACH_BIKE | PLAYER_AVATAR_FLAG_ACRO_BIKE)

static ObjectEvent *BikeAvatar(void)
{
    static ObjectEvent sNoAvatar;
    ObjectEvent *object = PlayerAvatarObject();
    if (object != nullptr)
        return object;
    // The fallback object is static and writable, so it is cleared on each use; callers then read
    // zeroed fields instead of testing for null.
    sNoAvatar = ObjectEvent{};
    return &sNoAvatar;
}

// --- Input handlers ---

static u8 TurnBike(u8 direction)
{
    // BikeInputHandler_Turning reads this back as its direction.
    gPlayerAvatar.newDirBackup = direction;
    gPlayerAvatar.runningState = TURN_DIRECTION;
    // With the state back at normal, the next frame's input goes to BikeInputHandler_Normal, which
    // moves once the held direction matches the heading.
    gPlayerAvatar.acroBikeState = BIKE_STATE_NORMAL;
    Bike_SetBikeStill();
    return BIKE_TRANS_TURNING;
}

static u8 SlopeTransition(u8 direction)
{
    gPlayerAvatar.acroBikeState = BIKE_STATE_SLOPE;
    gPlayerAvatar.runningState = MOVING;
    // No direction counts as rolling down, just like south; the remaining directions count as
    // climbing.
    return direction == DIR_NONE || direction == DIR_SOUTH ? BIKE_TRANS_DOWNHILL : BIKE_TRANS_UPHILL;
}

// Replaces the caller's direction with the current heading, since the transition would otherwise
// be handed DIR_NONE to face.
static u8 FaceMovementDirection(u8 *direction)
{
    *direction = GetPlayerMovementDirection();
    gPlayerAvatar.runningState = NOT_MOVING;
    return BIKE_TRANS_FACE_DIRECTION;
}

static bool8 OnPullDownTile(void)
{
    return MetatileBehavior_IsCyclingRoadPullDownTile((u8)BikeAvatar()->currentMetatileBehavior);
}

static u8 BikeInputHandler_Normal(u8 *direction, u16 newKeys, u16 heldKeys)
{
    (void)newKeys;
    (void)heldKeys;
    gPlayerAvatar.bikeFrameCounter = 0;
    if (OnPullDownTile())
    {
        // B works as a brake. Without it the slope takes over even when no direction is held; with
        // B and a direction the bike rides at the uphill pace, south included; with B alone the
        // code falls through to the standstill case.
        if (!(gMain.heldKeys & B_BUTTON))
            return SlopeTransition(*direction);
        if (*direction != DIR_NONE)
        {
            gPlayerAvatar.acroBikeState = BIKE_STATE_SLOPE;
            gPlayerAvatar.runningState = MOVING;
            return BIKE_TRANS_UPHILL;
        }
    }
    if (*direction == DIR_NONE)
        return FaceMovementDirection(direction);
    // A bike that is already moving takes a new direction without turning first; only from rest
    // does a direction other than the heading cost a turn.
    if (*direction == GetPlayerMovementDirection() || gPlayerAvatar.runningState == MOVING)
    {
        gPlayerAvatar.runningState = MOVING;
        return BIKE_TRANS_MOVE;
    }
    return TurnBike(*direction);
}

static u8 BikeInputHandler_Turning(u8 *direction, u16 newKeys, u16 heldKeys)
{
    (void)newKeys;
    (void)heldKeys;
    *direction = gPlayerAvatar.newDirBackup;
    return TurnBike(*direction);
}

static u8 BikeInputHandler_Slope(u8 *direction, u16 newKeys, u16 heldKeys)
{
    (void)newKeys;
    (void)heldKeys;
    if (OnPullDownTile())
    {
        // Keeping the heading keeps the slope state. A different direction goes through a turn,
        // which resets the state to normal, and the next frame enters the slope again from there.
        if (*direction == GetPlayerMovementDirection())
            return SlopeTransition(*direction);
        return TurnBike(*direction);
    }
    // The tile no longer pulls, so the slope state ends here; a held direction carries on as a
    // move with no turn in between.
    gPlayerAvatar.acroBikeState = BIKE_STATE_NORMAL;
    if (*direction == DIR_NONE)
        return FaceMovementDirection(direction);
    gPlayerAvatar.runningState = MOVING;
    return BIKE_TRANS_MOVE;
}

// Indexed by acroBikeState, so the order must match the BIKE_STATE values.
static u8 (*const sBikeInputHandlers[3])(u8 *, u16, u16) = {
    BikeInputHandler_Normal,
    BikeInputHandler_Turning,
    BikeInputHandler_Slope,
};

// --- Collision ---

static bool8 IsLogBridgeAtEvenElevation(u8 metatileBehavior)
{
    // Only the lowest bit of the elevation counts: on the bridge, elevation 4 gives TRUE and
    // elevation 3 gives FALSE.
    return MetatileBehavior_IsCanopytonBridge(metatileBehavior) && (PlayerGetElevation() & 1) == 0;
}

u8 GetBikeCollisionAt(s16 x, s16 y, u8 direction, u8 metatileBehavior)
{
    u8 collision = CheckForObjectEventCollision(BikeAvatar(), x, y, direction, metatileBehavior);
    // Higher codes go back unchanged, so the tile rules below cannot hide them.
    if (collision > COLLISION_OBJECT_EVENT)
        return collision;
    // COLLISION_COUNT is a marker here, not an obstacle: BikeTransition_MoveDirection answers it
    // with PlayerWalkFast, while the two slope transitions do nothing on it.
    if (MetatileBehavior_IsCrackedIce(metatileBehavior))
        return COLLISION_COUNT;
    if (collision != COLLISION_NONE)
        return collision;
    if (MetatileBehavior_IsRunningDisallowed(metatileBehavior) || IsLogBridgeAtEvenElevation(metatileBehavior))
        return COLLISION_IMPASSABLE;
    return COLLISION_NONE;
}

u8 GetBikeCollision(u8 direction)
{
    ObjectEvent *object = BikeAvatar();
    s16 x = object->currentCoords.x;
    s16 y = object->currentCoords.y;
    // Steps the local copies to the tile ahead; the object itself stays where it is.
    MoveCoords(direction, &x, &y);
    return GetBikeCollisionAt(x, y, direction, (u8)MapGridGetMetatileBehaviorAt(x, y));
}

// --- Transitions ---

static bool8 RailsRefuse(u8 direction)
{
    return !CanBikeFaceDirectionOnRail(direction, (u8)BikeAvatar()->currentMetatileBehavior);
}

static void BikeTransition_FaceDirection(u8 direction)
{
    PlayerFaceDirection(direction);
}

static void BikeTransition_TurnDirection(u8 direction)
{
    // A turn that the rail forbids becomes a facing of the present heading, so the avatar still
    // gets an action.
    if (RailsRefuse(direction))
        direction = GetPlayerMovementDirection();
    PlayerFaceDirection(direction);
}

static void BikeTransition_MoveDirection(u8 direction)
{
    // The rail under the bike is tested before the tile ahead: on a vertical rail, a move west
    // ends as a facing and no collision is looked up.
    if (RailsRefuse(direction))
    {
        BikeTransition_FaceDirection(GetPlayerMovementDirection());
        return;
    }
    u8 collision = GetBikeCollision(direction);
    if (collision == COLLISION_LEDGE_JUMP)
    {
        PlayerJumpLedge(direction);
        return;
    }
    // These codes end the frame without a new action. They are sorted out before the range test so
    // that none of them can count as a bump.
    if (collision == COLLISION_STOP_SURFING || collision == COLLISION_PUSHED_BOULDER ||
        collision == COLLISION_DIRECTIONAL_STAIR_WARP)
        return;
    if (collision >= COLLISION_OUTSIDE_RANGE && collision <= COLLISION_ISOLATED_HORIZONTAL_RAIL)
    {
        PlayerOnBikeCollide(direction);
        return;
    }
    if (collision == COLLISION_COUNT || PlayerIsMovingOnRockStairs(direction))
        PlayerWalkFast(direction);
    else
        PlayerRideWaterCurrent(direction);
}

static void BikeTransition_Downhill(u8 direction)
{
    (void)direction;
    // The pull is south, whatever direction the input gave.
    u8 collision = GetBikeCollision(DIR_SOUTH);
    if (collision == COLLISION_NONE)
        PlayerWalkFaster(DIR_SOUTH);
    else if (collision == COLLISION_LEDGE_JUMP)
        PlayerJumpLedge(DIR_SOUTH);
}

static void BikeTransition_Uphill(u8 direction)
{
    // A blocked climb starts no action, not even the bump that a blocked normal move gives.
    if (GetBikeCollision(direction) == COLLISION_NONE)
        PlayerWalkNormal(direction);
}

// Indexed by the BIKE_TRANS value that a handler returns. MovePlayerOnBike does not check the
// index, so a new transition needs its entry here, in the same order.
static void (*const sBikeTransitions[5])(u8) = {
    BikeTransition_FaceDirection,
    BikeTransition_TurnDirection,
    BikeTransition_MoveDirection,
    BikeTransition_Downhill,
    BikeTransition_Uphill,
};

u8 GetBikeTransitionId(u8 *direction, u16 newKeys, u16 heldKeys)
{
    // A state past the last handler reads as normal, which keeps the index inside the table.
    u8 state = gPlayerAvatar.acroBikeState <= BIKE_STATE_SLOPE ? gPlayerAvatar.acroBikeState : BIKE_STATE_NORMAL;
    return sBikeInputHandlers[state](direction, newKeys, heldKeys);
}

void MovePlayerOnBike(u8 direction, u16 newKeys, u16 heldKeys)
{
    u8 transition = GetBikeTransitionId(&direction, newKeys, heldKeys);
    sBikeTransitions[transition](direction);
}

// --- Getting on and off ---

void GetOnOffBike(u8 transitionFlags)
{
    gBikeCameraAheadPanback = FALSE;
    // Either bike flag means the player is riding, so the call gets off and transitionFlags goes
    // unused.
    if (TestPlayerAvatarFlags(BIKE_FLAGS))
    {
        SetPlayerAvatarTransitionFlags(PLAYER_AVATAR_FLAG_ON_FOOT);
        Overworld_ClearSavedMusic();
        Overworld_PlaySpecialMapMusic();
        return;
    }
    SetPlayerAvatarTransitionFlags(transitionFlags);
    if (Overworld_MusicCanOverrideMapMusic(MUS_CYCLING))
    {
        Overworld_SetSavedMusic(MUS_CYCLING);
        Overworld_ChangeMusicTo(MUS_CYCLING);
    }
}

bool8 MetatileBehaviorForbidsBiking(u8 metatileBehavior)
{
    return MetatileBehavior_IsRunningDisallowed(metatileBehavior) || IsLogBridgeAtEvenElevation(metatileBehavior);
}

bool8 IsBikingDisallowedByPlayer(void)
{
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING | PLAYER_AVATAR_FLAG_UNDERWATER))
        return TRUE;
    s16 x, y;
    PlayerGetDestCoords(&x, &y);
    return MetatileBehaviorForbidsBiking((u8)MapGridGetMetatileBehaviorAt(x, y));
}

// --- State ---

void BikeClearState(u32 directionHistory, u32 abStartSelectHistory)
{
    gPlayerAvatar.acroBikeState = BIKE_STATE_NORMAL;
    gPlayerAvatar.newDirBackup = DIR_NONE;
    gPlayerAvatar.bikeFrameCounter = 0;
    gPlayerAvatar.bikeSpeed = 0;
    gPlayerAvatar.directionHistory = directionHistory;
    gPlayerAvatar.abStartSelectHistory = abStartSelectHistory;
    for (u8 &timer : gPlayerAvatar.dirTimerHistory)
        timer = 0;
    gPlayerAvatar.lastSpinTile = 0;
}

void Bike_UpdateBikeCounterSpeed(u8 counter)
{
    gPlayerAvatar.bikeFrameCounter = counter;
    // One and a half times the counter, rounded down: 2 gives 3 and 3 gives 4. The result is cut
    // to eight bits, so a counter of 171 gives 256, stored as 0.
    gPlayerAvatar.bikeSpeed = (u8)(counter + counter / 2);
}

void Bike_SetBikeStill(void)
{
    gPlayerAvatar.bikeFrameCounter = 0;
    gPlayerAvatar.bikeSpeed = 0;
}

u8 GetPlayerSpeed(void)
{
    static const u8 sMachBikeSpeeds[3] = {PLAYER_SPEED_NORMAL, PLAYER_SPEED_FAST, PLAYER_SPEED_FASTEST};
    // Counters 0, 1 and 2 pick normal, fast and fastest, and higher ones stay at fastest. Turning
    // or any frame in BikeInputHandler_Normal puts the counter back to 0.
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_MACH_BIKE))
        return gPlayerAvatar.bikeFrameCounter < 3 ? sMachBikeSpeeds[gPlayerAvatar.bikeFrameCounter]
                                                  : PLAYER_SPEED_FASTEST;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ACRO_BIKE))
        return PLAYER_SPEED_FASTER;
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_SURFING | PLAYER_AVATAR_FLAG_DASH))
        return PLAYER_SPEED_FAST;
    return PLAYER_SPEED_NORMAL;
}

bool8 IsPlayerNotUsingAcroBikeOnBumpySlope(void)
{
    return !(TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ACRO_BIKE) &&
             MetatileBehavior_IsBumpySlope((u8)BikeAvatar()->currentMetatileBehavior));
}

void PlayerUseAcroBikeOnBumpySlope(u8 direction)
{
    (void)direction;
}

void Bike_HandleBumpySlopeJump(void)
{
    if (TestPlayerAvatarFlags(PLAYER_AVATAR_FLAG_ACRO_BIKE) &&
        MetatileBehavior_IsBumpySlope((u8)BikeAvatar()->currentMetatileBehavior))
    {
        // Hands the next frame's input to BikeInputHandler_Slope.
        gPlayerAvatar.acroBikeState = BIKE_STATE_SLOPE;
        PlayerUseAcroBikeOnBumpySlope(GetPlayerMovementDirection());
    }
}

bool8 CanBikeFaceDirectionOnRail(u8 direction, u8 metatileBehavior)
{
    // A rail refuses the directions that cross it: a vertical one west and east, a horizontal one
    // north and south. Any other direction value is allowed.
    if (direction == DIR_WEST || direction == DIR_EAST)
        return !(MetatileBehavior_IsIsolatedVerticalRail(metatileBehavior) ||
                 MetatileBehavior_IsVerticalRail(metatileBehavior));
    if (direction == DIR_NORTH || direction == DIR_SOUTH)
        return !(MetatileBehavior_IsIsolatedHorizontalRail(metatileBehavior) ||
                 MetatileBehavior_IsHorizontalRail(metatileBehavior));
    return TRUE;
}
