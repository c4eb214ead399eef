// The effects whose look comes from colour blending and palette writes: the
// protect wall, the milk bottle, the conversion glows and the moonlight
// scene with its closing wash; their templates and the game data they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_GLOWS_ANIMS(X)  \
    X(sConversionAnimTable, 1)      \
    X(sConversion2AnimTable, 1)     \
    X(sMoonlightSparkleAnimTable, 1)
#define BATTLE_ANIM_GLOWS_AFFINES(X)  \
    X(sMilkBottleAffineAnimTable, 2)  \
    X(sConversionAffineAnimTable, 1)

BATTLE_ANIM_GLOWS_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_GLOWS_AFFINES(EFFECT_AFFINE_EXTERN)

#define TAG_PROTECT 10280
#define TAG_MOON 10194
#define TAG_MOONLIGHT_SPARKLE 10195
#define MOONLIGHT_WASH_COLOUR 0x7FBB

// --- Templates ---
extern const SpriteTemplate gProtectSpriteTemplate;
extern const SpriteTemplate gMilkBottleSpriteTemplate;
extern const SpriteTemplate gConversionSpriteTemplate;
extern const SpriteTemplate gConversion2SpriteTemplate;
extern const SpriteTemplate gMoonSpriteTemplate;
extern const SpriteTemplate gMoonlightSparkleSpriteTemplate;

// --- Sprites ---
void AnimProtect(Sprite *sprite);
void AnimProtect_Step(Sprite *sprite);
void AnimMilkBottle(Sprite *sprite);
void AnimMilkBottle_Step1(Sprite *sprite);
void AnimMilkBottle_Step2(Sprite *sprite);
void AnimConversion(Sprite *sprite);
void AnimConversion2(Sprite *sprite);
void AnimConversion2_Step(Sprite *sprite);
void AnimMoon(Sprite *sprite);
void AnimMoon_Step(Sprite *sprite);
void AnimMoonlightSparkle(Sprite *sprite);
void AnimMoonlightSparkle_Step(Sprite *sprite);

// --- Tasks ---
void AnimTask_ConversionAlphaBlend(u8 taskId);
void AnimTask_Conversion2AlphaBlend(u8 taskId);
void AnimTask_MoonlightEndFade(u8 taskId);
void AnimTask_MoonlightEndFade_Step(u8 taskId);
