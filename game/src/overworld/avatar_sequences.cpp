// The avatar's scripted sequences. Not built yet: every entry only records
// its call.
#include "overworld/avatar_sequences.h"

#include "overworld/overworld.h"

void CreateStopSurfingTask(u8 direction)
{
    (void)direction;
    FieldPlaceholderCalled("CreateStopSurfingTask");
}

void StartStrengthAnim(u8 objectEventId, u8 direction)
{
    (void)objectEventId;
    (void)direction;
    FieldPlaceholderCalled("StartStrengthAnim");
}

void PlayerAvatar_DoSecretBaseMatJump(void)
{
    FieldPlaceholderCalled("PlayerAvatar_DoSecretBaseMatJump");
}

void PlayerAvatar_DoSecretBaseMatSpin(void)
{
    FieldPlaceholderCalled("PlayerAvatar_DoSecretBaseMatSpin");
}

// --- Specials not built yet ---

u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void)
{
    FieldPlaceholderCalled("FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand");
    return 0;
}

// --- The teleport spin's saved facing (not built yet: only kept) ---

static u8 sTeleportSavedFacingDirection;

void SavePlayerFacingDirectionForTeleport(u8 direction)
{
    sTeleportSavedFacingDirection = direction;
}

u8 GetTeleportSavedFacingDirection(void)
{
    return sTeleportSavedFacingDirection == 0 ? 1 : sTeleportSavedFacingDirection;
}

// --- Teleport spins (not built yet) ---

static u8 sTeleportAnimFrames, sTeleportAnimFramesLeft;

void SetTeleportPlayerAnimFramesForTest(u8 frames)
{
    sTeleportAnimFrames = frames;
}

void StartTeleportWarpOutPlayerAnim(void)
{
    FieldPlaceholderCalled("StartTeleportWarpOutPlayerAnim");
    sTeleportAnimFramesLeft = sTeleportAnimFrames;
}

bool8 WaitTeleportWarpOutPlayerAnim(void)
{
    if (sTeleportAnimFramesLeft == 0)
        return FALSE;
    sTeleportAnimFramesLeft--;
    return TRUE;
}

void StartTeleportInPlayerAnim(void)
{
    FieldPlaceholderCalled("StartTeleportInPlayerAnim");
    sTeleportAnimFramesLeft = sTeleportAnimFrames;
}

bool8 WaitTeleportInPlayerAnim(void)
{
    return WaitTeleportWarpOutPlayerAnim();
}
