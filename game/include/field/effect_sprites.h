// Object effect sprites: reflections, shadows, grass, footprints and tyre
// tracks, splashes, ripples, ash, the surf blob, jump impacts, sand piles,
// bubbles, the small sparkle, the disguise covers and the warp arrow.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// Field effect natives of the object effect sprites; each reads
// gFieldEffectArguments and answers 0 unless it says otherwise. An effect
// that makes no sprite (its object is gone, the pool is full) removes its
// id from the active list.
u32 FldEff_Shadow(void);
u32 FldEff_TallGrass(void);
u32 FldEff_JumpTallGrass(void);
u32 FldEff_LongGrass(void);
u32 FldEff_JumpLongGrass(void);
u32 FldEff_ShortGrass(void);
u32 FldEff_SandFootprints(void);
u32 FldEff_DeepSandFootprints(void);   // the sprite id, 64 for none
u32 FldEff_BikeTireTracks(void);       // the sprite id, 64 for none
u32 FldEff_Splash(void);
u32 FldEff_JumpSmallSplash(void);
u32 FldEff_JumpBigSplash(void);
u32 FldEff_FeetInFlowingWater(void);
u32 FldEff_Ripple(void);
u32 FldEff_HotSpringsWater(void);
u32 FldEff_UnusedGrass(void);
u32 FldEff_UnusedGrass2(void);
u32 FldEff_UnusedSand(void);
u32 FldEff_UnusedWaterSurfacing(void);
u32 FldEff_Ash(void);
u32 FldEff_SurfBlob(void);   // the sprite id, 64 for none; leaves the list at once
u32 FldEff_Dust(void);
u32 FldEff_SandPile(void);
u32 FldEff_Bubbles(void);
u32 FldEff_BerryTreeGrowthSparkle(void);
u32 ShowTreeDisguiseFieldEffect(void);       // the sprite id, 64 for none
u32 ShowMountainDisguiseFieldEffect(void);   // the sprite id, 64 for none
u32 ShowSandDisguiseFieldEffect(void);       // the sprite id, 64 for none
u32 FldEff_Sparkle(void);

// --- Templates and game data ---

#define FLDEFF_OBJ_TEMPLATE_COUNT 36
// Bytes of the effect sprites' frame images, template after template.
#define FLDEFF_OBJ_PICS_SIZE 0x5200
PC_ASSET_EXTERN(u8, gFieldEffectObjectPics, FLDEFF_OBJ_PICS_SIZE);
// By shadow size: the shadow's template index and how far it is raised.
PC_ASSET_EXTERN(u8, gShadowEffectTemplateIds, 4);
PC_ASSET_EXTERN(u8, gShadowVerticalOffsets, 4);
// Entry 22 is null.
extern const SpriteTemplate *const gFieldEffectObjectTemplatePointers[FLDEFF_OBJ_TEMPLATE_COUNT];
// The wavy distortion sprite of water reflections (entry 21).
extern const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion;
extern const SpriteTemplate gFieldEffectObjectTemplate_Bird;
extern const SpriteTemplate gFieldEffectObjectTemplate_AshPuff;
extern const SpriteTemplate gFieldEffectObjectTemplate_AshLaunch;

// --- Sprite callbacks ---
void UpdateShadowFieldEffect(Sprite *sprite);
void UpdateTallGrassFieldEffect(Sprite *sprite);
void UpdateLongGrassFieldEffect(Sprite *sprite);
void UpdateShortGrassFieldEffect(Sprite *sprite);
void UpdateFootprintsTireTracksFieldEffect(Sprite *sprite);
void UpdateSplashFieldEffect(Sprite *sprite);
void UpdateFeetInFlowingWaterFieldEffect(Sprite *sprite);
void UpdateHotSpringsWaterFieldEffect(Sprite *sprite);
void UpdateAshFieldEffect(Sprite *sprite);
void UpdateSurfBlobFieldEffect(Sprite *sprite);
void UpdateSandPileFieldEffect(Sprite *sprite);
void UpdateBubblesFieldEffect(Sprite *sprite);
void UpdateSparkleFieldEffect(Sprite *sprite);
void UpdateDisguiseFieldEffect(Sprite *sprite);
void UpdateJumpImpactEffect(Sprite *sprite);
void WaitFieldEffectSpriteAnim(Sprite *sprite);
// Sets the subpriority by elevation, then puts the grass behind the first
// object standing in front of it.
void UpdateGrassFieldEffectSubpriority(Sprite *sprite, u8 elevation, u8 offset);

// --- Direct operations ---

// The reflection of an object's sprite: water, or ice when stillReflection.
void SetUpReflection(ObjectEvent *objectEvent, Sprite *sprite, bool8 stillReflection);
s16 GetReflectionVerticalOffset(ObjectEvent *objectEvent);
// The tall-grass effect sprite of that object at that map position, 64 for
// none.
u8 FindTallGrassFieldEffectSpriteId(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y);
// Starts the ash puff on a tile: after delay frames the tile becomes
// metatileId.
void StartAshFieldEffect(s16 x, s16 y, u16 metatileId, s16 delay);

// The player's warp arrow: made hidden (SPRITE_NONE when none could be
// made), hidden again, or shown on map tile (x, y) pointing in direction.
u8 CreateWarpArrowSprite(void);
void SetSpriteInvisible(u8 spriteId);
void ShowWarpArrowSprite(u8 spriteId, u8 direction, s16 x, s16 y);

// The surf blob's packed words: bob state (0 none, 1 with the player, 2
// the blob alone), the no-sync flag and the player offset.
void SetSurfBlob_BobState(u8 spriteId, u8 state);
void SetSurfBlob_DontSyncAnim(u8 spriteId, bool8 value);
void SetSurfBlob_PlayerOffset(u8 spriteId, bool8 hasOffset, s16 offset);
u8 GetSurfBlob_BobState(const Sprite *sprite);
u8 GetSurfBlob_DontSyncAnim(const Sprite *sprite);
u8 GetSurfBlob_HasPlayerOffset(const Sprite *sprite);
void SynchroniseSurfAnim(ObjectEvent *objectEvent, Sprite *sprite);
void StartUnderwaterSurfBlobBobbing(u8 spriteId);

// The disguise cover of a hiding trainer: start lifting it, and poll until
// it is off (TRUE).
void StartRevealDisguise(ObjectEvent *objectEvent);
bool8 UpdateRevealDisguise(ObjectEvent *objectEvent);
