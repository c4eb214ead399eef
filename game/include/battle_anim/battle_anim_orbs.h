// Energy orbs and aimed projectiles: their sprite templates, the animation
// sequences (game data) they show, their callbacks and the solar beam's
// stream of orbs.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_ORBS_ANIMS(X)         \
    X(sPowerAbsorptionOrbAnimTable, 1)    \
    X(sSolarBeamBigOrbAnimTable, 7)       \
    X(sSolarBeamSmallOrbAnimTable, 1)     \
    X(sLeechSeedAnimTable, 2)             \
    X(sPetalDanceBigFlowerAnimTable, 1)   \
    X(sPetalDanceSmallFlowerAnimTable, 1) \
    X(sRazorLeafCutterAnimTable, 1)
#define BATTLE_ANIM_ORBS_AFFINES(X)              \
    X(sPowerAbsorptionOrbAffineAnimTable, 1)     \
    X(sStockpileAbsorptionOrbAffineAnimTable, 1) \
    X(sAbsorptionOrbAffineAnimTable, 1)          \
    X(sSwiftStarAffineAnimTable, 1)              \
    X(sMimicOrbAffineAnimTable, 2)
BATTLE_ANIM_ORBS_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_ORBS_AFFINES(EFFECT_AFFINE_EXTERN)

// The needle arm spike's tile and palette tag.
PC_ASSET_EXTERN(u16, gNeedleArmSpikeTag, 1);

#define ORB_TAG 10147

// --- Templates ---
extern const SpriteTemplate gPowerAbsorptionOrbSpriteTemplate;
extern const SpriteTemplate gStockpileAbsorptionOrbSpriteTemplate;
extern const SpriteTemplate gSolarBeamBigOrbSpriteTemplate;
extern const SpriteTemplate gSolarBeamSmallOrbSpriteTemplate;
extern const SpriteTemplate gAbsorptionOrbSpriteTemplate;
extern const SpriteTemplate gHyperBeamOrbSpriteTemplate;
extern const SpriteTemplate gLeechSeedSpriteTemplate;
extern const SpriteTemplate gPetalDanceBigFlowerSpriteTemplate;
extern const SpriteTemplate gPetalDanceSmallFlowerSpriteTemplate;
extern const SpriteTemplate gRazorLeafCutterSpriteTemplate;
extern const SpriteTemplate gSwiftStarSpriteTemplate;
extern const SpriteTemplate gMimicOrbSpriteTemplate;
// Its tags are gNeedleArmSpikeTag's, set by SetOrbTemplateTags.
extern SpriteTemplate gNeedleArmSpikeSpriteTemplate;
// Copies the pack's tag into the template whose tags are game data; run
// before each animation.
void SetOrbTemplateTags(void);

// --- Callbacks and the task ---
void AnimPowerAbsorptionOrb(Sprite *sprite);
void AnimSolarBeamBigOrb(Sprite *sprite);
void AnimSolarBeamSmallOrb(Sprite *sprite);
void AnimSolarBeamSmallOrb_Step(Sprite *sprite);
void AnimAbsorptionOrb(Sprite *sprite);
void AnimAbsorptionOrb_Step(Sprite *sprite);
void AnimHyperBeamOrb(Sprite *sprite);
void AnimHyperBeamOrb_Step(Sprite *sprite);
void AnimLeechSeed(Sprite *sprite);
void AnimLeechSeed_Step(Sprite *sprite);
void AnimLeechSeedSprouts(Sprite *sprite);
void AnimPetalDanceBigFlower(Sprite *sprite);
void AnimPetalDanceBigFlower_Step(Sprite *sprite);
void AnimPetalDanceSmallFlower(Sprite *sprite);
void AnimPetalDanceSmallFlower_Step(Sprite *sprite);
void AnimTranslateLinearSingleSineWave(Sprite *sprite);
void AnimTranslateLinearSingleSineWave_Step(Sprite *sprite);
void AnimMimicOrb(Sprite *sprite);
void AnimNeedleArmSpike(Sprite *sprite);
void AnimNeedleArmSpike_Step(Sprite *sprite);

// Fifteen orbs spiralling from the attacker to the target, one every 7
// frames; the orbs are not counted by the script.
void AnimTask_CreateSmallSolarBeamOrbs(u8 taskId);
