// The avatar's scripted sequences: getting off the water, boulder pushes and
// the mat tasks. Not built yet: each records its call; a boulder push and a
// surf stop change nothing.
#pragma once
#include "vnt/types.h"

void CreateStopSurfingTask(u8 direction);
void StartStrengthAnim(u8 objectEventId, u8 direction);
void PlayerAvatar_DoSecretBaseMatJump(void);
void PlayerAvatar_DoSecretBaseMatSpin(void);

// Specials not built yet: each records its call and answers 0.
u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void);

// The facing the teleport spin restores on arrival (south when none was
// saved). Not built yet: the direction is only kept.
void SavePlayerFacingDirectionForTeleport(u8 direction);
u8 GetTeleportSavedFacingDirection(void);

// The teleport spins of warps. Not built yet: each start records its call;
// the wait answers TRUE for the frames a test sets (none at first).
void StartTeleportWarpOutPlayerAnim(void);
bool8 WaitTeleportWarpOutPlayerAnim(void);
void StartTeleportInPlayerAnim(void);
bool8 WaitTeleportInPlayerAnim(void);
void SetTeleportPlayerAnimFramesForTest(u8 frames);
