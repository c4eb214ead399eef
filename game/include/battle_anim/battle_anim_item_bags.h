// Item bags: their templates, the sequences and the trick's circling
// (game data), the packed linear path and their callbacks.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_ITEM_BAGS_ANIMS(X) \
    X(sFallingBagAnimTable, 1)         \
    X(sPresentHealParticleAnimTable, 1)
#define BATTLE_ANIM_ITEM_BAGS_AFFINES(X) \
    X(sFallingBagAffineAnimTable, 2)     \
    X(sTrickBagAffineAnimTable, 4)
BATTLE_ANIM_ITEM_BAGS_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_ITEM_BAGS_AFFINES(EFFECT_AFFINE_EXTERN)

// One step of the trick bags' circling: angle step, frames, direction
// (+1 or -1; 127 marks the last entry).
struct TrickBagStep
{
    s8 angleStep;
    s8 frames;
    s8 direction;
};
PC_ASSET_EXTERN(TrickBagStep, gTrickBagCoordinates, 12);

extern const SpriteTemplate gPresentSpriteTemplate;
extern const SpriteTemplate gKnockOffItemSpriteTemplate;
extern const SpriteTemplate gItemStealSpriteTemplate;
extern const SpriteTemplate gTrickBagSpriteTemplate;
extern const SpriteTemplate gPresentHealParticleSpriteTemplate;

// Places the sprite at the current step of the path packed in data[5] to
// data[7]; TRUE, without advancing, when the next step would be the last
// (or the path has no steps), else advances and FALSE.
bool8 MoveAlongLinearPath(Sprite *sprite);
// Packs a path of duration steps from the sprite's position to the end
// point set in data[6] (x) and data[7] (y).
void InitItemBagData(Sprite *sprite, s16 duration);

void AnimPresent(Sprite *sprite);
void AnimItemSteal(Sprite *sprite);
void AnimKnockOffItem(Sprite *sprite);
void AnimItemSteal_Step1(Sprite *sprite);
void AnimItemSteal_Step2(Sprite *sprite);
void AnimItemSteal_Step3(Sprite *sprite);
void AnimKnockOffOpponentsItem(Sprite *sprite);
void AnimPresentHealParticle(Sprite *sprite);
void AnimTrickBag(Sprite *sprite);
void AnimTrickBag_Step1(Sprite *sprite);
void AnimTrickBag_Step2(Sprite *sprite);
void AnimTrickBag_Step3(Sprite *sprite);
