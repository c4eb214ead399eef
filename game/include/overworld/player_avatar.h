// The player avatar: its record, the per-frame step with its forced
// movements, spins and collisions, the mode transitions, the step functions
// that start the avatar's movement actions, and the queries other modules
// ask of the avatar.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

struct PlayerAvatar
{
    u8 flags;
    u8 transitionFlags;
    u8 runningState;
    u8 tileTransitionState;
    u8 spriteId;
    u8 objectEventId;
    bool8 preventStep;
    u8 gender;
    u8 acroBikeState;
    u8 newDirBackup;
    u8 bikeFrameCounter;
    u8 bikeSpeed;
    u32 directionHistory;
    u32 abStartSelectHistory;
    u8 dirTimerHistory[8];
    u16 lastSpinTile;
};

extern PlayerAvatar gPlayerAvatar;

// runningState
#define NOT_MOVING 0
#define TURN_DIRECTION 1
#define MOVING 2

// tileTransitionState
#define T_NOT_MOVING 0
#define T_TILE_TRANSITION 1
#define T_TILE_CENTER 2

// Collision codes of a player step.
#define COLLISION_STOP_SURFING 5
#define COLLISION_LEDGE_JUMP 6
#define COLLISION_PUSHED_BOULDER 7
#define COLLISION_DIRECTIONAL_STAIR_WARP 8
#define COLLISION_WHEELIE_HOP 9
#define COLLISION_ISOLATED_VERTICAL_RAIL 10
#define COLLISION_ISOLATED_HORIZONTAL_RAIL 11
#define COLLISION_VERTICAL_RAIL 12
#define COLLISION_HORIZONTAL_RAIL 13
#define COLLISION_COUNT 14

// Graphics kinds of the avatar.
#define PLAYER_AVATAR_GFX_NORMAL 0
#define PLAYER_AVATAR_GFX_BIKE 1
#define PLAYER_AVATAR_GFX_RIDE 2
#define PLAYER_AVATAR_GFX_FIELD_MOVE 3
#define PLAYER_AVATAR_GFX_FISH 4
#define PLAYER_AVATAR_GFX_ROROVUZE 5
#define PLAYER_AVATAR_GFX_KINDS 6

// Values of playerCopyableMovement.
#define COPY_MOVE_NONE 0
#define COPY_MOVE_FACE 1
#define COPY_MOVE_WALK 2
#define COPY_MOVE_SPIN 3
#define COPY_MOVE_JUMP2 8

#define MOVE_SURF 57
#define GAME_STAT_STEPS 5
#define GAME_STAT_JUMPED_DOWN_LEDGES 43
#define FLAG_SYS_RUNNING_SHOES 0x82F

// Game data: graphics ids by [kind][gender], the three (graphics id, mode
// flag) pairs of each gender, the Ro Rovuze graphics on a bike and the link
// partner graphics of a sister edition, by gender.
typedef u8 PlayerGfxRow[2];
PC_ASSET_EXTERN(PlayerGfxRow, sPlayerAvatarGfxIds, PLAYER_AVATAR_GFX_KINDS);
typedef u8 PlayerGfxStatePairs[3][2];
PC_ASSET_EXTERN(PlayerGfxStatePairs, sPlayerAvatarGfxToStateFlag, 2);
PC_ASSET_EXTERN(u8, sPlayerAvatarRoRovuzeBikeGfxIds, 2);
PC_ASSET_EXTERN(u8, sCorranLinkPartnerGfxIds, 2);

// --- Per-frame driver ---
void player_step(u8 direction, u16 newKeys, u16 heldKeys);
void UpdatePlayerAvatarTransitionState(void);
void MovementType_Player(Sprite *sprite);
// TRUE for the actions that hold the avatar on its tile for several frames.
bool8 PlayerAnimIsMultiFrameStationary(void);

// --- Mode ---
void SetPlayerAvatarTransitionFlags(u16 transitionFlags);
void DoPlayerAvatarTransition(void);
void SetPlayerAvatarStateMask(u8 flags);
u8 TestPlayerAvatarFlags(u8 mask);
u8 GetPlayerAvatarFlags(void);
void SetPlayerAvatarExtraStateTransition(u8 graphicsId, u8 transitionFlags);
void ClearPlayerAvatarInfo(void);
void InitPlayerAvatar(s16 x, s16 y, u8 direction, u8 gender);

// --- Queries ---
// The avatar object, null when objectEventId names no slot.
ObjectEvent *PlayerAvatarObject(void);
void PlayerGetDestCoords(s16 *x, s16 *y);
void GetXYCoordsOneStepInFrontOfPlayer(s16 *x, s16 *y);
u8 GetPlayerFacingDirection(void);
u8 GetPlayerMovementDirection(void);
u8 PlayerGetElevation(void);
u8 GetPlayerAvatarObjectId(void);
u8 PlayerGetCopyableMovement(void);
void PlayerSetCopyableMovement(u8 value);
bool8 player_get_pos_including_state_based_drift(s16 *x, s16 *y);
bool8 IsPlayerSurfingNorth(void);
bool8 IsPlayerFacingSurfableFishableWater(void);
bool8 MetatileAtCoordsIsWaterTile(s16 x, s16 y);
bool8 PartyHasCritterWithSurf(void);
bool8 PlayerIsMovingOnRockStairs(u8 direction);
u8 GetPlayerAvatarGraphicsIdByStateIdAndGender(u8 kind, u8 gender);
u8 GetPlayerAvatarGraphicsIdByStateId(u8 kind);
u8 GetRivalAvatarGraphicsIdByStateIdAndGender(u8 kind, u8 gender);
u8 GetPLMAvatarGraphicsIdByGender(u8 gender);
u8 GetPlayerAvatarGenderByGraphicsId(u8 graphicsId);
u8 GetPlayerAvatarGraphicsIdByCurrentState(void);
u8 GetPlayerAvatarStateTransitionByGraphicsId(u8 graphicsId, u8 gender);

// --- Commands on the avatar ---
void StopPlayerAvatar(void);
void CancelPlayerForcedMovement(void);
void HandleEnforcedLookDirectionOnPlayerStopMoving(void);
void SetPlayerInvisibility(bool8 invisible);
void MovePlayerToMapCoords(s16 x, s16 y);
void StartPlayerAvatarSummonCritterForFieldMoveAnim(void);
void StartPlayerAvatarRoRovuzeAnim(void);
u8 GetPlayerAvatarRoRovuzeGfxId(void);
void StartPlayerAvatarFishAnim(u8 direction);
void PlayCollisionSoundIfNotFacingWarp(u8 direction);
void HandleWarpArrowSpriteHideShow(ObjectEvent *objectEvent);
u8 CheckForObjectEventCollision(ObjectEvent *objectEvent, s16 x, s16 y, u8 direction, u8 metatileBehavior);
bool8 IsRunningDisallowed(u8 metatileBehavior);
bool8 PLM_IsRunningDisallowed(u8 metatileBehavior);
void PlayerApplyTileForcedMovement(u8 metatileBehavior);

// --- Step functions ---
void PlayerSetAnimId(u8 movementActionId, u8 copyableMovement);
void PlayerForceSetHeldMovement(u8 movementActionId);
void QL_TryRecordPlayerStepWithDuration0(ObjectEvent *objectEvent, u8 movementActionId);
void QL_TryRecordNPCStepWithDuration32(ObjectEvent *objectEvent, u8 movementActionId);
void PlayerWalkSlower(u8 direction);
void PlayerWalkSlow(u8 direction);
void PlayerWalkNormal(u8 direction);
void PlayerWalkFast(u8 direction);
void PlayerGlide(u8 direction);
void PlayerRideWaterCurrent(u8 direction);
void PlayerWalkFaster(u8 direction);
void PlayerRun(u8 direction);
void PlayerRunSlow(u8 direction);
void PlayerOnBikeCollide(u8 direction);
void PlayerNotOnBikeCollide(u8 direction);
void PlayerFaceDirection(u8 direction);
void PlayerFaceDirectionFast(u8 direction);
void PlayerTurnInPlace(u8 direction);
void PlayerJumpLedge(u8 direction);
void PlayerGoSpin(u8 direction);
void PlayerIdleWheelie(u8 direction);
void PlayerStartWheelie(u8 direction);
void PlayerEndWheelie(u8 direction);
void PlayerStandingHoppingWheelie(u8 direction);
void PlayerMovingHoppingWheelie(u8 direction);
void PlayerLedgeHoppingWheelie(u8 direction);
void PlayerAcroTurnJump(u8 direction);
void PlayerAcroWheelieCollide(u8 direction);
void PlayerAcroPopWheelie(u8 direction);
void PlayerAcroWheelieMove(u8 direction);
void PlayerShakeHeadOrWalkInPlace(void);
