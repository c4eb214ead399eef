// The poison effects of the battle animations: sludge and acid projectiles
// on an arc, the sludge bomb's slowing splash particles, falling acid
// droplets and rising bubbles (the water bubble among them).
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_water.h"

// --- Game data ---
// The frame tables of this family: X(name, sequences).
#define BATTLE_ANIM_POISON_ANIMS(X) \
    X(sAnims_ToxicBubble, 1)        \
    X(sAnims_PoisonProjectile, 1)   \
    X(sAnims_SludgeBombHit, 1)      \
    X(sAnims_AcidPoisonDroplet, 1)
BATTLE_ANIM_POISON_ANIMS(EFFECT_ANIM_EXTERN)
// A droplet squashed and stretched in turn, for ever.
extern const AffineAnimSeq gAffineAnims_Droplet[1];

// --- Templates ---
extern const SpriteTemplate gToxicBubbleSpriteTemplate;
extern const SpriteTemplate gSludgeProjectileSpriteTemplate;
extern const SpriteTemplate gAcidPoisonBubbleSpriteTemplate;
extern const SpriteTemplate gSludgeBombHitParticleSpriteTemplate;
extern const SpriteTemplate gAcidPoisonDropletSpriteTemplate;
extern const SpriteTemplate gPoisonBubbleSpriteTemplate;
extern const SpriteTemplate gWaterBubbleSpriteTemplate;

// --- Callbacks ---
void AnimSludgeProjectile(Sprite *sprite);
void AnimSludgeProjectile_Step(Sprite *sprite);
void AnimAcidPoisonBubble(Sprite *sprite);
void AnimAcidPoisonBubble_Step(Sprite *sprite);
void AnimSludgeBombHitParticle(Sprite *sprite);
void AnimSludgeBombHitParticle_Step(Sprite *sprite);
void AnimAcidPoisonDroplet(Sprite *sprite);
void AnimBubbleEffect(Sprite *sprite);
void AnimBubbleEffect_Step(Sprite *sprite);
