// Object effect sprites: reflections, shadows, ground effects and the warp
// arrow.
#pragma once
#include "gfx/sprite.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

// Field effect natives of the object effect sprites; each reads
// gFieldEffectArguments and answers 0 unless it says otherwise.
u32 FldEff_Shadow(void);
u32 FldEff_TallGrass(void);
u32 FldEff_JumpTallGrass(void);
u32 FldEff_LongGrass(void);
u32 FldEff_JumpLongGrass(void);
u32 FldEff_ShortGrass(void);
u32 FldEff_SandFootprints(void);
u32 FldEff_DeepSandFootprints(void);   // the sprite id
u32 FldEff_BikeTireTracks(void);       // the sprite id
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
u32 FldEff_SurfBlob(void);   // the sprite id, 64 for none
u32 FldEff_Dust(void);
u32 FldEff_SandPile(void);
u32 FldEff_Bubbles(void);
u32 FldEff_BerryTreeGrowthSparkle(void);
u32 ShowTreeDisguiseFieldEffect(void);       // the sprite id, 64 for none
u32 ShowMountainDisguiseFieldEffect(void);   // the sprite id, 64 for none
u32 ShowSandDisguiseFieldEffect(void);       // the sprite id, 64 for none
u32 FldEff_Sparkle(void);

// The wavy distortion sprite of water reflections.
extern const SpriteTemplate gFieldEffectObjectTemplate_ReflectionDistortion;
// The player's warp arrow sprite; SPRITE_NONE when none could be made.
u8 CreateWarpArrowSprite(void);

// Not built yet: the reflection of an object's sprite (water, or ice when
// stillReflection) is only recorded as a call.
void SetUpReflection(ObjectEvent *objectEvent, Sprite *sprite, bool8 stillReflection);
// The tall-grass effect sprite of that object at that map position, 64 for
// none. Not built yet: answers what the tests set, 64 at first.
u8 FindTallGrassFieldEffectSpriteId(u8 localId, u8 mapNum, u8 mapGroup, s16 x, s16 y);
void SetTallGrassFieldEffectSpriteIdForTest(u8 spriteId);
// The disguise cover of a hiding trainer. Not built yet: the cover comes off
// on the n-th update after a start, n set by the tests (1 at first).
void StartRevealDisguise(ObjectEvent *objectEvent);
bool8 UpdateRevealDisguise(ObjectEvent *objectEvent);
void SetRevealDisguiseUpdatesForTest(u8 updates);
