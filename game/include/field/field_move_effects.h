// Field-move effects: the banner that shows a creature using a field move,
// surfing onto water, the Ro Rovuze pose, the flying birds, the two effects
// on the form-changing species' rock and the camera flash.
#pragma once
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define FLDEFF_FIELD_MOVE_SHOW_CRITTER 6
#define FLDEFF_USE_SURF 9
#define FLDEFF_NPCFLY_OUT 30
#define FLDEFF_FLY_OUT 31
#define FLDEFF_FLY_IN 32
#define FLDEFF_FIELD_MOVE_SHOW_CRITTER_INIT 59
#define FLDEFF_USE_ROROVUZE 65
#define FLDEFF_MOVE_QUADRIX_ROCK 67
#define FLDEFF_DESTROY_QUADRIX_ROCK 68
#define FLDEFF_PHOTO_FLASH 69

// Bit 31 of the species or party slot argument: play the cry without
// ducking the music.
#define SHOW_CRITTER_CRY_NO_DUCKING 0x80000000u

// The banner's game data: streak tiles, palette and a 10 x 32 tilemap for
// outdoor and indoor maps.
#define FIELD_MOVE_STREAKS_TILEMAP_SIZE 320
PC_ASSET_EXTERN(u16, sFieldMoveStreaksOutdoors_Gfx, 256);
PC_ASSET_EXTERN(u16, sFieldMoveStreaksOutdoors_Pal, 16);
PC_ASSET_EXTERN(u16, sFieldMoveStreaksOutdoors_Tilemap, FIELD_MOVE_STREAKS_TILEMAP_SIZE);
PC_ASSET_EXTERN(u16, sFieldMoveStreaksIndoors_Gfx, 64);
PC_ASSET_EXTERN(u16, sFieldMoveStreaksIndoors_Pal, 16);
PC_ASSET_EXTERN(u16, sFieldMoveStreaksIndoors_Tilemap, FIELD_MOVE_STREAKS_TILEMAP_SIZE);
// The first 16 offsets of the player's jump off the bird (the last two are
// 4 and 8), and the bird's reset position x, y, x2, y2.
PC_ASSET_EXTERN(s16, sFlyInJumpOffsets, 16);
PC_ASSET_EXTERN(s16, sFlyBirdResetPosition, 4);

// --- The banner ---
u8 InitFieldMoveCritterSprite(u32 species, u32 otId, u32 personality);
void LoadFieldMoveStreaksTilemapToVram(u16 screenBase);
void SpriteCB_FieldMoveCritterSlideOnscreen(Sprite *sprite);
void SpriteCB_FieldMoveCritterWaitAfterCry(Sprite *sprite);
void SpriteCB_FieldMoveCritterSlideOffscreen(Sprite *sprite);

// --- Birds ---
u8 CreateFlyBirdSprite(void);
u8 GetFlyBirdAnimCompleted(u8 spriteId);
void StartFlyBirdSwoopDown(u8 spriteId);
void StartFlyBirdReturnToBall(u8 spriteId);
void SetFlyBirdPlayerSpriteId(u8 birdSpriteId, u8 playerSpriteId);
void DoBirdSpriteWithPlayerAffineAnim(Sprite *sprite, u8 animId);
void TryChangeBirdSprite(Sprite *sprite);
void SpriteCB_NPCFlyOut(Sprite *sprite);
void SpriteCB_FlyBirdLeaveBall(Sprite *sprite);
void SpriteCB_FlyBirdSwoopDown(Sprite *sprite);
void SpriteCB_FlyBirdWithPlayer(Sprite *sprite);
void SpriteCB_FlyBirdReturnToBall(Sprite *sprite);

// --- The rock ---
void StartEndingQuadrixRockCameraShake(u8 taskId);
void CreateQuadrixRockFragments(Sprite *rockSprite);
