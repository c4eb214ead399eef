// The bike: the input handlers and transitions of riding, the bike's
// collision, getting on and off with the bike music, the player's speed
// class and the bike state kept in the avatar record.
#pragma once
#include "vnt/types.h"

// Bike states (acroBikeState).
#define BIKE_STATE_NORMAL 0
#define BIKE_STATE_TURNING 1
#define BIKE_STATE_SLOPE 2

// Bike transitions.
#define BIKE_TRANS_FACE_DIRECTION 0
#define BIKE_TRANS_TURNING 1
#define BIKE_TRANS_MOVE 2
#define BIKE_TRANS_DOWNHILL 3
#define BIKE_TRANS_UPHILL 4

// Speed classes of the player.
#define PLAYER_SPEED_STANDING 0
#define PLAYER_SPEED_NORMAL 1
#define PLAYER_SPEED_FAST 2
#define PLAYER_SPEED_FASTER 3
#define PLAYER_SPEED_FASTEST 4

void MovePlayerOnBike(u8 direction, u16 newKeys, u16 heldKeys);
u8 GetBikeTransitionId(u8 *direction, u16 newKeys, u16 heldKeys);
u8 GetBikeCollision(u8 direction);
u8 GetBikeCollisionAt(s16 x, s16 y, u8 direction, u8 metatileBehavior);
void GetOnOffBike(u8 transitionFlags);
bool8 IsBikingDisallowedByPlayer(void);
bool8 MetatileBehaviorForbidsBiking(u8 metatileBehavior);
void BikeClearState(u32 directionHistory, u32 abStartSelectHistory);
void Bike_UpdateBikeCounterSpeed(u8 counter);
void Bike_SetBikeStill(void);
u8 GetPlayerSpeed(void);
bool8 IsPlayerNotUsingAcroBikeOnBumpySlope(void);
void Bike_HandleBumpySlopeJump(void);
bool8 CanBikeFaceDirectionOnRail(u8 direction, u8 metatileBehavior);
// The acro bike's slope trick; it does nothing.
void PlayerUseAcroBikeOnBumpySlope(u8 direction);
