// The common effects of the animation scripts: hit splats, the confusion
// ducks, the circling sparkle, palette blends, colour cycles and flashes,
// inverted and tinted palettes, and shakes of the battle background or of
// the battlers' pictures.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// The palette mask of a selector: bit 0 the battle background, bits 1-4 the
// attacker, target and their partners, bits 5 and 6 the two animation
// backgrounds.
u32 UnpackSelectedBattlePalettes(s16 selector);

void AnimConfusionDuck(Sprite *sprite);
void AnimSimplePaletteBlend(Sprite *sprite);
void AnimComplexPaletteBlend(Sprite *sprite);
void AnimCirclingSparkle(Sprite *sprite);
void AnimShakeCritterOrBattleTerrain(Sprite *sprite);
void AnimHitSplatBasic(Sprite *sprite);
void AnimHitSplatPersistent(Sprite *sprite);
void AnimHitSplatHandleInvert(Sprite *sprite);
void AnimHitSplatRandom(Sprite *sprite);
void AnimHitSplatOnCritterEdge(Sprite *sprite);
void AnimCrossImpact(Sprite *sprite);
void AnimFlashingHitSplat(Sprite *sprite);

void AnimTask_BlendColorCycle(u8 taskId);
void AnimTask_BlendColorCycleExclude(u8 taskId);
void AnimTask_BlendColorCycleByTag(u8 taskId);
void AnimTask_FlashAnimTagWithColor(u8 taskId);
void AnimTask_InvertScreenColor(u8 taskId);
void AnimTask_TintPalettes(u8 taskId);
void AnimTask_ShakeBattleTerrain(u8 taskId);

#define ANIM_TAG_CONFUSION_DUCK 10073
#define ANIM_TAG_SPARKLE_4 10071
#define ANIM_TAG_IMPACT 10135
#define ANIM_TAG_WATER_IMPACT 10148
#define ANIM_TAG_CROSS_IMPACT 10285

// Commands per sequence of the duck, sparkle and splat sequences in the
// game data.
#define NORMAL_ANIM_CMD_CAPACITY 8
#define HIT_SPLAT_AFFINE_ANIMS 4

extern const SpriteTemplate gConfusionDuckSpriteTemplate;
extern const SpriteTemplate gSimplePaletteBlendSpriteTemplate;
extern const SpriteTemplate gComplexPaletteBlendSpriteTemplate;
extern const SpriteTemplate sCirclingSparkleSpriteTemplate;
extern const SpriteTemplate gShakeCritterOrTerrainSpriteTemplate;
extern const SpriteTemplate gBasicHitSplatSpriteTemplate;
extern const SpriteTemplate gHandleInvertHitSplatSpriteTemplate;
extern const SpriteTemplate gWaterHitSplatSpriteTemplate;
extern const SpriteTemplate gRandomPosHitSplatSpriteTemplate;
extern const SpriteTemplate gCritterEdgeHitSplatSpriteTemplate;
extern const SpriteTemplate gCrossImpactSpriteTemplate;
extern const SpriteTemplate gFlashingHitSplatSpriteTemplate;
extern const SpriteTemplate gPersistHitSplatSpriteTemplate;

// The game data's sequences (NORMAL_ANIM_CMD_CAPACITY commands each).
PC_ASSET_EXTERN(AnimCmd, sAnims_ConfusionDuckCmds, 2 * NORMAL_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(AnimCmd, sAnims_CirclingSparkleCmds, NORMAL_ANIM_CMD_CAPACITY);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnims_HitSplatCmds, HIT_SPLAT_AFFINE_ANIMS *NORMAL_ANIM_CMD_CAPACITY);
