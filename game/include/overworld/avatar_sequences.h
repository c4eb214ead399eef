// The avatar's scripted sequences: getting off the water, fishing, boulder
// pushes, the jump and spin mats and the teleport spins of the warps.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Rods of StartFishing.
#define OLD_ROD 0
#define GOOD_ROD 1
#define SUPER_ROD 2

// Capacity of each fishing text (chosen: the game texts are short).
#define FISHING_TEXT_CAPACITY 64
// The game texts of an attempt: the dot printed per wait, the bite, the two
// misses.
PC_ASSET_EXTERN(u8, gText_FishingDot, 8);
PC_ASSET_EXTERN(u8, gText_CritterOnHook, FISHING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_NotEvenANibble, FISHING_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ItGotAway, FISHING_TEXT_CAPACITY);

// --- Surfing ---
// Locks the field, returns to the map's music, puts the avatar on foot and
// jumps it off the water in the direction; the blob is destroyed on landing.
void CreateStopSurfingTask(u8 direction);
// The same without the music changes.
void CreateStopSurfingTask_NoMusicChange(u8 direction);
// Special: the current carries the surfing player north onto land.
u16 FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand(void);

// --- Fishing ---
void StartFishing(u8 rod);
// Advances the fishing animation by a frame and shifts the sprite by its
// frame (the blob follows vertically while surfing).
void AlignFishingAnimationFrames(Sprite *playerSprite);
void Task_Fishing(u8 taskId);

// --- Boulders and mats ---
void StartStrengthAnim(u8 objectEventId, u8 direction);
void DoPlayerMatJump(void);
void DoPlayerMatSpin(void);
void PlayerAvatar_DoSecretBaseMatJump(void);
void PlayerAvatar_DoSecretBaseMatSpin(void);

// --- Teleport spins ---
void StartTeleportWarpOutPlayerAnim(void);
bool8 WaitTeleportWarpOutPlayerAnim(void);
void StartTeleportInPlayerAnim(void);
bool8 WaitTeleportInPlayerAnim(void);
void SavePlayerFacingDirectionForTeleport(u8 direction);
// The saved facing, south when none was saved.
u8 GetTeleportSavedFacingDirection(void);
