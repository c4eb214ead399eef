// The fire effects of the battle animations: spirals, spreads, plumes and
// large flames, the sunlight ray, embers and burns, the fire blast ring and
// cross, the eruption with its launched and falling rocks, the will-o-wisp
// orbs and flames, and the heat wave, background blend and pattern shake
// tasks; their templates and the game data they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_FIRE_ANIMS(X)     \
    X(sAnims_FireSpiralSpread, 2)     \
    X(sAnims_LargeFlame, 1)           \
    X(sAnims_FirePlume, 1)            \
    X(sAnims_UnusedSmallEmber, 1)     \
    X(gAnims_BasicFire, 1)            \
    X(sAnims_FireBlastCross, 1)       \
    X(sAnims_WillOWispOrb, 4)         \
    X(sAnims_WillOWispFire, 1)
#define BATTLE_ANIM_FIRE_AFFINES(X)  \
    X(sAffineAnims_LargeFlame, 1)    \
    X(sAffineAnims_SunlightRay, 1)

BATTLE_ANIM_FIRE_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_FIRE_AFFINES(EFFECT_AFFINE_EXTERN)

#define ERUPTION_LAUNCH_ROCKS 7
#define SHAKE_PATTERN_LENGTH 10
#define SE_WILL_O_WISP_ORB 137
// Per launched rock: its x speed and y speed.
PC_ASSET_EXTERN(s16, sEruptionLaunchRockSpeeds, ERUPTION_LAUNCH_ROCKS * 2);
PC_ASSET_EXTERN(s8, sShakeDirsPattern0, SHAKE_PATTERN_LENGTH);
PC_ASSET_EXTERN(s8, sShakeDirsPattern1, SHAKE_PATTERN_LENGTH);
// The falling rock's tile and palette tag.
PC_ASSET_EXTERN(u16, gEruptionFallingRockTag, 1);

// --- Templates ---
extern const SpriteTemplate gFireSpiralInwardSpriteTemplate;
extern const SpriteTemplate gFireSpreadSpriteTemplate;
extern const SpriteTemplate gLargeFlameSpriteTemplate;
extern const SpriteTemplate gLargeFlameScatterSpriteTemplate;
extern const SpriteTemplate gFirePlumeSpriteTemplate;
extern const SpriteTemplate sUnusedEmberFirePlumeSpriteTemplate;
extern const SpriteTemplate sUnusedSmallEmberSpriteTemplate;
extern const SpriteTemplate gSunlightRaySpriteTemplate;
extern const SpriteTemplate gEmberSpriteTemplate;
extern const SpriteTemplate gEmberFlareSpriteTemplate;
extern const SpriteTemplate gBurnFlameSpriteTemplate;
extern const SpriteTemplate gFireBlastRingSpriteTemplate;
extern const SpriteTemplate gFireBlastCrossSpriteTemplate;
extern const SpriteTemplate gFireSpiralOutwardSpriteTemplate;
extern const SpriteTemplate gWeatherBallFireDownSpriteTemplate;
extern const SpriteTemplate gEruptionLaunchRockSpriteTemplate;
extern SpriteTemplate gEruptionFallingRockSpriteTemplate;   // tags: gEruptionFallingRockTag
extern const SpriteTemplate gWillOWispOrbSpriteTemplate;
extern const SpriteTemplate gWillOWispFireSpriteTemplate;
// Copies the pack's tags into the templates whose tags are game data; run
// before each animation.
void SetFireTemplateTags(void);

// --- Sprites ---
void AnimFireSpiralInward(Sprite *sprite);
void AnimFireSpread(Sprite *sprite);
void AnimFirePlume(Sprite *sprite);
void AnimLargeFlame(Sprite *sprite);
void AnimLargeFlame_Step(Sprite *sprite);
void AnimUnusedSmallEmber(Sprite *sprite);
void AnimUnusedSmallEmber_Step(Sprite *sprite);
void AnimSunlight(Sprite *sprite);
void AnimEmberFlare(Sprite *sprite);
void AnimBurnFlame(Sprite *sprite);
void AnimFireRing(Sprite *sprite);
void AnimFireRing_Step1(Sprite *sprite);
void AnimFireRing_Step2(Sprite *sprite);
void AnimFireRing_Step3(Sprite *sprite);
void UpdateFireRingCircleOffset(Sprite *sprite);
void AnimFireCross(Sprite *sprite);
void AnimFireSpiralOutward(Sprite *sprite);
void AnimFireSpiralOutward_Step1(Sprite *sprite);
void AnimFireSpiralOutward_Step2(Sprite *sprite);
void AnimEruptionLaunchRock(Sprite *sprite);
void AnimEruptionFallingRock(Sprite *sprite);
void AnimEruptionFallingRock_Step(Sprite *sprite);
void AnimWillOWispOrb(Sprite *sprite);
void AnimWillOWispOrb_Step(Sprite *sprite);
void AnimWillOWispFire(Sprite *sprite);

// The eruption's rocks: the seven made from a picture for a task word that
// counts them, and the steps of their motion.
void CreateEruptionLaunchRocks(u8 spriteId, u8 taskId, u8 activeSpritesIdx);
u16 GetEruptionLaunchRockInitialYPos(u8 spriteId);
void InitEruptionLaunchRockCoordData(Sprite *sprite, s16 speedX, s16 speedY);
void UpdateEruptionLaunchRockPos(Sprite *sprite);

// --- Tasks ---
void AnimTask_EruptionLaunchRocks(u8 taskId);
void AnimTask_EruptionLaunchRocks_Step(u8 taskId);
void AnimTask_MoveHeatWaveTargets(u8 taskId);
void AnimTask_MoveHeatWaveTargets_Step(u8 taskId);
void AnimTask_BlendBackground(u8 taskId);
void AnimTask_ShakeTargetInPattern(u8 taskId);
