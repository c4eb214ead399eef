// The ice and mist effects of the battle animations: crystals in beams,
// spirals, hits and ground spikes, snowballs and particles that enter from
// off the screen, fog and poison gas clouds, the hail storm, the mist ball,
// the Ice Ball chunk and its shards.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_ICE_ANIMS(X)    \
    X(sAnims_IceCrystalLarge, 1)    \
    X(sAnims_IceCrystalSmall, 1)    \
    X(sAnims_Snowball, 1)           \
    X(sAnims_BlizzardIceCrystal, 1) \
    X(sAnims_IceGroundSpike, 1)     \
    X(sAnims_Cloud, 1)              \
    X(sAnims_IceBallChunk, 2)
#define BATTLE_ANIM_ICE_AFFINES(X)                 \
    X(sAffineAnims_IceCrystalSpiralInwardLarge, 1) \
    X(sAffineAnims_IceBeamInnerCrystal, 1)         \
    X(sAffineAnims_IceCrystalHit, 1)               \
    X(sAffineAnims_HailParticle, 3)                \
    X(sAffineAnims_WeatherBallIceDown, 1)          \
    X(sAffineAnims_IceBallChunk, 5)

BATTLE_ANIM_ICE_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_ICE_AFFINES(EFFECT_AFFINE_EXTERN)

// One row of the hail pattern in a 32-bit word: x in bits 0-9 and y in
// bits 10-19 (both signed), the battler position in bits 20-27 and the kind
// in bits 28-31 (0 up-left of the battler's centre, 1 down-right, 2 the
// fixed point, any other the centre).
struct HailStruct
{
    u32 bits;
};
static_assert(sizeof(HailStruct) == 4);
#define HAIL_ROWS 10
#define HAIL_KIND_UP_LEFT 0
#define HAIL_KIND_DOWN_RIGHT 1
#define HAIL_KIND_FIXED 2
PC_ASSET_EXTERN(HailStruct, sHailCoordData, HAIL_ROWS);
// The hailstones' step a frame: x, y.
PC_ASSET_EXTERN(s16, sHailStep, 2);
// The mist ball's sheet and palette tag.
PC_ASSET_EXTERN(u16, gMistBallTag, 1);

s16 HailRowX(HailStruct row);
s16 HailRowY(HailStruct row);
u8 HailRowPosition(HailStruct row);
u8 HailRowKind(HailStruct row);
constexpr u32 PackHailRow(s16 x, s16 y, u8 position, u8 kind)
{
    return ((u32)x & 0x3FF) | (((u32)y & 0x3FF) << 10) | ((u32)position << 20) | ((u32)(kind & 0xF) << 28);
}

// --- Templates ---
extern const SpriteTemplate sUnusedIceCrystalThrowSpriteTemplate;
extern const SpriteTemplate gIceCrystalSpiralInwardLarge;
extern const SpriteTemplate gIceCrystalSpiralInwardSmall;
extern const SpriteTemplate gIceBeamInnerCrystalSpriteTemplate;
extern const SpriteTemplate gIceBeamOuterCrystalSpriteTemplate;
extern const SpriteTemplate gIceCrystalHitLargeSpriteTemplate;
extern const SpriteTemplate gIceCrystalHitSmallSpriteTemplate;
extern const SpriteTemplate gSwirlingSnowballSpriteTemplate;
extern const SpriteTemplate gBlizzardIceCrystalSpriteTemplate;
extern const SpriteTemplate gPowderSnowSnowballSpriteTemplate;
extern const SpriteTemplate gIceGroundSpikeSpriteTemplate;
extern const SpriteTemplate gMistCloudSpriteTemplate;
extern const SpriteTemplate gSmogCloudSpriteTemplate;
extern SpriteTemplate gMistBallSpriteTemplate;   // tags: gMistBallTag
extern const SpriteTemplate gPoisonGasCloudSpriteTemplate;
extern const SpriteTemplate sHailParticleSpriteTemplate;
extern const SpriteTemplate gWeatherBallIceDownSpriteTemplate;
extern const SpriteTemplate gIceBallChunkSpriteTemplate;
extern const SpriteTemplate gIceBallImpactShardSpriteTemplate;

// Copies the tags that come from game data into their templates.
void SetIceTemplateTags(void);

// --- Sprites ---
void AnimUnusedIceCrystalThrow(Sprite *sprite);
void AnimUnusedIceCrystalThrow_Step(Sprite *sprite);
void AnimIcePunchSwirlingParticle(Sprite *sprite);
void AnimIceBeamParticle(Sprite *sprite);
void AnimIceEffectParticle(Sprite *sprite);
void AnimFlickerIceEffectParticle(Sprite *sprite);
void AnimWaveFromCenterOfTarget(Sprite *sprite);
void AnimSwirlingSnowball(Sprite *sprite);
void AnimSwirlingSnowball_Step1(Sprite *sprite);
void AnimSwirlingSnowball_Step2(Sprite *sprite);
void AnimSwirlingSnowball_End(Sprite *sprite);
void AnimMoveParticleBeyondTarget(Sprite *sprite);
void AnimWiggleParticleTowardsTarget(Sprite *sprite);
void InitSwirlingFogAnim(Sprite *sprite);
void AnimSwirlingFogAnim(Sprite *sprite);
void AnimThrowMistBall(Sprite *sprite);
void InitPoisonGasCloudAnim(Sprite *sprite);
void MovePoisonGasCloud(Sprite *sprite);
void AnimHailBegin(Sprite *sprite);
void AnimHailContinue(Sprite *sprite);
void InitIceBallAnim(Sprite *sprite);
void AnimThrowIceBall(Sprite *sprite);
void InitIceBallParticle(Sprite *sprite);
void AnimIceBallParticle(Sprite *sprite);

// --- Tasks ---
void AnimTask_Hail(u8 taskId);
void AnimTask_Hail2(u8 taskId);
// A hailstone of a row (0-9) with an affine sequence, counted in word c
// of the task; FALSE when none could be made.
bool8 GenerateHailParticle(u8 hailStructId, u8 affineAnimNum, u8 taskId, u8 c);

// The Ice Ball chunk's affine sequence for the attacker's rolling turn, 0-4.
u8 GetIceBallAffineAnim(void);
