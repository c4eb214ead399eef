// The rock effects of the battle animations: falling and scattered rocks,
// rock fragments, raised rocks, particles rising in a vortex, the sandstorm
// background and its flying sand, the rolling attacker with its dirt, and
// the damage query and terrain motions of the throwing move.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences). The basic rocks run from
// the biggest to the smallest.
#define BATTLE_ANIM_ROCK_ANIMS(X) \
    X(sAnims_FlyingRock, 3)       \
    X(sAnims_BasicRock, 6)
#define BATTLE_ANIM_ROCK_AFFINES(X) \
    X(sAffineAnims_BasicRock, 2)    \
    X(sAffineAnims_Whirlpool, 1)

BATTLE_ANIM_ROCK_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_ROCK_AFFINES(EFFECT_AFFINE_EXTERN)

#define SANDSTORM_GFX_WORDS 0x800
#define SANDSTORM_TILEMAP_WORDS 0x400
#define FLYING_DIRT_PAL_WORDS 16
#define FLYING_SAND_SUBSPRITES 2
PC_ASSET_EXTERN(u32, gBattleAnimBgImage_Sandstorm, SANDSTORM_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_Sandstorm, SANDSTORM_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimSpritePal_FlyingDirt, FLYING_DIRT_PAL_WORDS);
PC_ASSET_EXTERN(Subsprite, sFlyingSandSubsprites, FLYING_SAND_SUBSPRITES);

// --- Templates ---
extern const SpriteTemplate gFallingRockSpriteTemplate;
extern const SpriteTemplate gRockFragmentSpriteTemplate;
extern const SpriteTemplate gSwirlingDirtSpriteTemplate;
extern const SpriteTemplate gWhirlpoolSpriteTemplate;
extern const SpriteTemplate gFireSpinSpriteTemplate;
extern const SpriteTemplate gFlyingSandCrescentSpriteTemplate;
extern const SpriteTemplate gAncientPowerRockSpriteTemplate;
extern const SpriteTemplate gRolloutMudSpriteTemplate;
extern const SpriteTemplate gRolloutRockSpriteTemplate;
extern const SpriteTemplate gRockTombRockSpriteTemplate;
extern const SpriteTemplate gRockBlastRockSpriteTemplate;
extern const SpriteTemplate gRockScatterSpriteTemplate;
extern const SpriteTemplate gTwisterRockSpriteTemplate;
extern const SpriteTemplate gWeatherBallRockDownSpriteTemplate;

// --- Sprites ---
void AnimFallingRock(Sprite *sprite);
void AnimFallingRock_Step(Sprite *sprite);
void AnimRockFragment(Sprite *sprite);
void AnimParticleInVortex(Sprite *sprite);
void AnimParticleInVortex_Step(Sprite *sprite);
void AnimFlyingSandCrescent(Sprite *sprite);
void AnimRaiseSprite(Sprite *sprite);
void AnimRolloutParticle(Sprite *sprite);
void AnimRockTomb(Sprite *sprite);
void AnimRockTomb_Step(Sprite *sprite);
void AnimRockBlastRock(Sprite *sprite);
void AnimRockScatter(Sprite *sprite);
void AnimRockScatter_Step(Sprite *sprite);

// --- Tasks ---
void AnimTask_LoadSandstormBackground(u8 taskId);
void AnimTask_LoadSandstormBackground_Step(u8 taskId);
void AnimTask_Rollout(u8 taskId);
void AnimTask_Rollout_Step(u8 taskId);
void AnimTask_GetSeismicTossDamageLevel(u8 taskId);
void AnimTask_MoveSeismicTossBg(u8 taskId);
void AnimTask_SeismicTossBgAccelerateDownAtEnd(u8 taskId);

// The attacker's turn of the rolling move, 1-5 (anything else counts 1).
u8 GetRolloutCounter(void);
void CreateRolloutDirtSprite(Task *task);
