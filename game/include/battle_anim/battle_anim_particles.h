// Drifting particles, roots and the leaf blade: their templates, the
// sequences and colours (game data) they show, their callbacks and tasks.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_PARTICLES_ANIMS(X) \
    X(sPowderParticlesAnimTable, 1)    \
    X(sSporeParticleAnimTable, 2)      \
    X(sRazorLeafParticleAnimTable, 2)  \
    X(sIngrainRootAnimTable, 4)        \
    X(sIngrainOrbAnimTable, 1)         \
    X(sLeafBladeAnimTable, 7)
#define BATTLE_ANIM_PARTICLES_AFFINES(X)        \
    X(sAromatherapyBigFlowerAffineAnimTable, 1) \
    X(sSilverWindBigSparkAffineAnimTable, 1)    \
    X(sSilverWindMediumSparkAffineAnimTable, 1) \
    X(sSilverWindSmallSparkAffineAnimTable, 1)
BATTLE_ANIM_PARTICLES_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_PARTICLES_AFFINES(EFFECT_AFFINE_EXTERN)

// The seven colours the magical leaf's palettes cycle through.
PC_ASSET_EXTERN(u16, sMagicalLeafBlendColors, 7);

extern const SpriteTemplate gSleepPowderParticleSpriteTemplate;
extern const SpriteTemplate gStunSporeParticleSpriteTemplate;
extern const SpriteTemplate gPoisonPowderParticleSpriteTemplate;
extern const SpriteTemplate gSporeParticleSpriteTemplate;
extern const SpriteTemplate gRazorLeafParticleSpriteTemplate;
extern const SpriteTemplate gTwisterLeafSpriteTemplate;
extern const SpriteTemplate gIngrainRootSpriteTemplate;
extern const SpriteTemplate gFrenzyPlantRootSpriteTemplate;
extern const SpriteTemplate gIngrainOrbSpriteTemplate;
extern const SpriteTemplate gAromatherapySmallFlowerSpriteTemplate;
extern const SpriteTemplate gAromatherapyBigFlowerSpriteTemplate;
extern const SpriteTemplate gSilverWindBigSparkSpriteTemplate;
extern const SpriteTemplate gSilverWindMediumSparkSpriteTemplate;
extern const SpriteTemplate gSilverWindSmallSparkSpriteTemplate;
extern const SpriteTemplate gLeafBladeSpriteTemplate;

void AnimMovePowderParticle(Sprite *sprite);
void AnimMovePowderParticle_Step(Sprite *sprite);
void AnimSporeParticle(Sprite *sprite);
void AnimSporeParticle_Step(Sprite *sprite);
void AnimRazorLeafParticle(Sprite *sprite);
void AnimRazorLeafParticle_Step1(Sprite *sprite);
void AnimRazorLeafParticle_Step2(Sprite *sprite);
void AnimMoveTwisterParticle_Step(Sprite *sprite);
void AnimIngrainRoot(Sprite *sprite);
void AnimFrenzyPlantRoot(Sprite *sprite);
void AnimRootFlickerOut(Sprite *sprite);
void AnimIngrainOrb(Sprite *sprite);
void AnimFlyingParticle(Sprite *sprite);
void AnimFlyingParticle_Step(Sprite *sprite);
void AnimTask_LeafBlade_Step2_Callback(Sprite *sprite);

void AnimTask_SporeDoubleBattle(u8 taskId);
// Runs until the script writes -1 into args[7].
void AnimTask_CycleMagicalLeafPal(u8 taskId);
void AnimTask_LeafBlade(u8 taskId);
void AnimTask_LeafBlade_Step(u8 taskId);
// One trail sprite behind the leaf; none when no sprite is free.
void AnimTask_LeafBlade_Step2(Task *task, u8 taskId);
// -8 when the sprite's end y (data[4]) is above its y, else 8.
s16 LeafBladeGetPosFactor(Sprite *sprite);
