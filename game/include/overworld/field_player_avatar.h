// The player avatar: its mode flags and the avatar object's facing and
// position.
#pragma once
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

// PlayerAvatar.tileTransitionState: standing, between tiles, a step just
// ended on a tile centre.
#define T_NOT_MOVING 0
#define T_TILE_TRANSITION 1
#define T_TILE_CENTER 2

// The bits of the mode flags that are also in the mask.
u8 TestPlayerAvatarFlags(u8 mask);
u8 GetPlayerAvatarFlags(void);
// The facing direction of the avatar object (gObjectEvents slot
// objectEventId); 0 for a slot past the array.
u8 GetPlayerFacingDirection(void);
// The tile the avatar occupies or moves to, in grid coordinates.
void PlayerGetDestCoords(s16 *x, s16 *y);
// The movement direction and the copyable movement kind of the avatar
// object; 0 for a slot past the array.
u8 GetPlayerMovementDirection(void);
u8 PlayerGetCopyableMovement(void);

// Not built yet: the avatar record is cleared whole, the gender of every
// graphics id is male (0), and an extra state transition only adds its flags.
void ClearPlayerAvatarInfo(void);
u8 GetPlayerAvatarGenderByGraphicsId(u8 graphicsId);
void SetPlayerAvatarExtraStateTransition(u8 graphicsId, u8 transitionFlags);

// Not built yet: the avatar object is not created and takes no steps.
void InitPlayerAvatar(s16 x, s16 y, u8 direction, u8 gender);
void SetPlayerAvatarTransitionFlags(u16 transitionFlags);
void UpdatePlayerAvatarTransitionState(void);
void player_step(u8 direction, u16 newKeys, u16 heldKeys);

// Specials not built yet: each records its call and answers 0.
u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void);

// Not built yet: both are only recorded as calls.
void StopPlayerAvatar(void);
void HandleEnforcedLookDirectionOnPlayerStopMoving(void);
