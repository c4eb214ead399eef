// The dragon effects of the battle animations: the flames sprayed out of
// the attacker, the fire flown to the target, the fire plume, the orbs that
// circle the attacker and the wavering of its background layer; their
// templates and the game data they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_DRAGON_ANIMS(X)  \
    X(sAnims_OutrageOverheatFire, 1) \
    X(sAnims_DragonBreathFire, 2)    \
    X(sAnims_DragonRageFirePlume, 1) \
    X(sAnim_DragonRageFire, 1)
#define BATTLE_ANIM_DRAGON_AFFINES(X) \
    X(sAffineAnims_DragonBreathFire, 2)

BATTLE_ANIM_DRAGON_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_DRAGON_AFFINES(EFFECT_AFFINE_EXTERN)

// --- Templates ---
extern const SpriteTemplate gOutrageFlameSpriteTemplate;
extern const SpriteTemplate gDragonBreathFireSpriteTemplate;
extern const SpriteTemplate gDragonRageFirePlumeSpriteTemplate;
extern const SpriteTemplate gDragonRageFireSpitSpriteTemplate;
extern const SpriteTemplate gDragonDanceOrbSpriteTemplate;
extern const SpriteTemplate gOverheatFlameSpriteTemplate;

// --- Sprites ---
void AnimOutrageFlame(Sprite *sprite);
void AnimDragonFireToTarget(Sprite *sprite);
// Places the fire at the attacker and aims it at the target, the offsets
// mirrored for an attacker on the opponent's side.
void StartDragonFireTranslation(Sprite *sprite);
void AnimDragonRageFirePlume(Sprite *sprite);
void AnimDragonDanceOrb(Sprite *sprite);
void AnimDragonDanceOrb_Step(Sprite *sprite);
void AnimOverheatFlame(Sprite *sprite);
void AnimOverheatFlame_Step(Sprite *sprite);

// --- Tasks ---
void AnimTask_DragonDanceWaver(u8 taskId);
void AnimTask_DragonDanceWaver_Step(u8 taskId);
// Writes the wave into the buffer shown next, then moves its phase on.
void UpdateDragonDanceScanlineEffect(u8 taskId);
