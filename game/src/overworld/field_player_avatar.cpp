// The player avatar. Not built yet beyond its record and the reads other
// modules need: the mode flags, and the avatar object's facing and
// position read from its slot of gObjectEvents.
#include "overworld/field_player_avatar.h"
#include "overworld/overworld.h"

// Keeps the player's state in one global record and answers questions about it. Facing,
// coordinates and movement are not stored there: the record holds an index into gObjectEvents, and
// those reads go through AvatarObject to reach the slot. The flag reads use the record alone.
PlayerAvatar gPlayerAvatar;

static const ObjectEvent *AvatarObject(void)
{
    // This check keeps a bad index from reading past the array, and each caller turns the null
    // into 0. A cleared record has index 0, which passes, so reads then come from slot 0.
    if (gPlayerAvatar.objectEventId >= OBJECT_EVENTS_COUNT)
        return nullptr;
    return &gObjectEvents[gPlayerAvatar.objectEventId];
}

u8 TestPlayerAvatarFlags(u8 mask)
{
    // The result is the matching bits, not 0 or 1: flags 0x05 with mask 0x06 gives 0x04. Test it
    // for nonzero rather than comparing it with TRUE.
    return gPlayerAvatar.flags & mask;
}

u8 GetPlayerAvatarFlags(void)
{
    return gPlayerAvatar.flags;
}

u8 GetPlayerFacingDirection(void)
{
    const ObjectEvent *object = AvatarObject();
    return object != nullptr ? object->facingDirection : 0;
}

void PlayerGetDestCoords(s16 *x, s16 *y)
{
    // Both outputs are written on either path, so x and y must both point to real storage.
    const ObjectEvent *object = AvatarObject();
    *x = object != nullptr ? object->currentCoords.x : 0;
    *y = object != nullptr ? object->currentCoords.y : 0;
}

u8 GetPlayerMovementDirection(void)
{
    const ObjectEvent *object = AvatarObject();
    return object != nullptr ? object->movementDirection : 0;
}

u8 PlayerGetCopyableMovement(void)
{
    const ObjectEvent *object = AvatarObject();
    return object != nullptr ? object->playerCopyableMovement : 0;
}

#include <cstring>

#include "overworld/overworld.h"

void ClearPlayerAvatarInfo(void)
{
    memset(&gPlayerAvatar, 0, sizeof(gPlayerAvatar));
}

u8 GetPlayerAvatarGenderByGraphicsId(u8 graphicsId)
{
    (void)graphicsId;
    return 0;
}

void SetPlayerAvatarExtraStateTransition(u8 graphicsId, u8 transitionFlags)
{
    (void)graphicsId;
    // Bits are added to those already pending, so 0x01 followed by 0x04 leaves 0x05.
    gPlayerAvatar.transitionFlags |= transitionFlags;
}

void InitPlayerAvatar(s16 x, s16 y, u8 direction, u8 gender)
{
    FieldPlaceholderCalled("InitPlayerAvatar");
    (void)x;
    (void)y;
    (void)direction;
    (void)gender;
}

void SetPlayerAvatarTransitionFlags(u16 transitionFlags)
{
    FieldPlaceholderCalled("SetPlayerAvatarTransitionFlags");
    (void)transitionFlags;
}

void UpdatePlayerAvatarTransitionState(void)
{
    FieldPlaceholderCalled("UpdatePlayerAvatarTransitionState");
}

void player_step(u8 direction, u16 newKeys, u16 heldKeys)
{
    FieldPlaceholderCalled("player_step");
    (void)direction;
    (void)newKeys;
    (void)heldKeys;
}

// --- Specials not built yet ---

u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void)
{
    FieldPlaceholderCalled("FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand");
    return 0;
}

void StopPlayerAvatar(void)
{
    FieldPlaceholderCalled("StopPlayerAvatar");
}

void HandleEnforcedLookDirectionOnPlayerStopMoving(void)
{
    FieldPlaceholderCalled("HandleEnforcedLookDirectionOnPlayerStopMoving");
}
