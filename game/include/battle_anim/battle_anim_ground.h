// The ground effects of the battle animations: bones thrown on arcs and
// lines, scattered dirt and mud, dirt plumes and mounds, the dig tasks that
// cut the attacker's layer at a ground line, the shaking tasks, the power
// query and the task holding the terrain layer on a battler.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_GROUND_ANIMS(X) X(sAnims_MudSlapMud, 1)
#define BATTLE_ANIM_GROUND_AFFINES(X) \
    X(sAffineAnims_Bonemerang, 1)     \
    X(sAffineAnims_SpinningBone, 1)

BATTLE_ANIM_GROUND_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_GROUND_AFFINES(EFFECT_AFFINE_EXTERN)

// The argument word the power query answers in; a script's jumpargeq
// reads it by this index.
#define ANIM_ARG_POWER_OVER_99 15

// --- Templates ---
extern const SpriteTemplate gBonemerangSpriteTemplate;
extern const SpriteTemplate gSpinningBoneSpriteTemplate;
extern const SpriteTemplate gSandAttackDirtSpriteTemplate;
extern const SpriteTemplate gMudSlapMudSpriteTemplate;
extern const SpriteTemplate gMudsportMudSpriteTemplate;
extern const SpriteTemplate gDirtPlumeSpriteTemplate;
extern const SpriteTemplate gDirtMoundSpriteTemplate;

// --- Sprites ---
void AnimBonemerangProjectile(Sprite *sprite);
void AnimBonemerangProjectile_Step(Sprite *sprite);
void AnimBonemerangProjectile_End(Sprite *sprite);
void AnimBoneHitProjectile(Sprite *sprite);
void AnimDirtScatter(Sprite *sprite);
void AnimMudSportDirt(Sprite *sprite);
void AnimMudSportDirtRising(Sprite *sprite);
void AnimMudSportDirtFalling(Sprite *sprite);
void AnimDirtPlumeParticle(Sprite *sprite);
void AnimDirtPlumeParticle_Step(Sprite *sprite);
void AnimDigDirtMound(Sprite *sprite);

// --- Tasks ---
void AnimTask_DigDownMovement(u8 taskId);
void AnimTask_DigBounceMovement(u8 taskId);
void AnimTask_DigDisappear(u8 taskId);
void AnimTask_DigUpMovement(u8 taskId);
void AnimTask_DigSetVisibleUnderground(u8 taskId);
void AnimTask_DigRiseUpFromHole(u8 taskId);
void AnimTask_HorizontalShake(u8 taskId);
void AnimTask_ShakeTerrain(u8 taskId);
void AnimTask_ShakeBattlers(u8 taskId);
void AnimTask_IsPowerOver99(u8 taskId);
void AnimTask_PositionFissureBgOnBattler(u8 taskId);
void WaitForFissureCompletion(u8 taskId);

// Cuts the layer of rank layerRank (1: background 1, else 2) from line
// endY down: those lines show it 240 pixels aside.
void SetDigScanlineEffect(u8 layerRank, s16 y, s16 endY);
void SetBattlersXOffsetForShake(Task *task);
