// The water effects of the battle animations: falling rain, wobbling
// bubbles, rings and orbs riding a sine wave to the target (borrowed by
// fire, bug, ground and psychic moves), the Hydro Cannon charge and beam,
// water-gun droplets, the Water Spout fountain and the rain that falls back
// on the foes, the Water Sport spray and the Water Pulse ring's bubbles;
// their templates and the sequences (game data) they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_WATER_ANIMS(X)     \
    X(sAnims_RainDrop, 1)              \
    X(sAnims_WaterBubbleProjectile, 1) \
    X(sAnims_AuroraBeamRing, 2)        \
    X(sAnims_FlamethrowerFlame, 1)     \
    X(sAnims_WaterGunDroplet, 1)       \
    X(sAnims_WaterPulseBubble, 2)      \
    X(sAnims_WeatherBallWaterDown, 1)
#define BATTLE_ANIM_WATER_AFFINES(X)         \
    X(sAffineAnims_WaterBubbleProjectile, 1) \
    X(sAffineAnims_AuroraBeamRing, 1)        \
    X(sAffineAnims_HydroCannonCharge, 1)     \
    X(sAffineAnims_HydroCannonBeam, 1)       \
    X(sAffineAnims_WaterPulseRingBubble, 2)  \
    X(sAffineAnims_WeatherBallWaterDown, 1)
// Tables other effect families show too.
#define BATTLE_ANIM_WATER_SHARED_ANIMS(X) \
    X(gAnims_WaterMudOrb, 1)              \
    X(gAnims_WaterBubble, 1)              \
    X(gAnims_SmallBubblePair, 1)

BATTLE_ANIM_WATER_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_WATER_AFFINES(EFFECT_AFFINE_EXTERN)
BATTLE_ANIM_WATER_SHARED_ANIMS(EFFECT_ANIM_EXTERN)
extern const EffectSeqTable<AnimSeq, 1> gAnims_WaterMudOrb;
extern const EffectSeqTable<AnimSeq, 1> gAnims_WaterBubble;
extern const EffectSeqTable<AnimSeq, 1> gAnims_SmallBubblePair;

// The Aurora Beam rings' palette, whose colours 1-8 the ring task turns.
#define TAG_AURORA_BEAM_RING 10140

// --- Templates ---
extern const SpriteTemplate gRainDropSpriteTemplate;
extern const SpriteTemplate gWaterBubbleProjectileSpriteTemplate;
extern const SpriteTemplate gAuroraBeamRingSpriteTemplate;
extern const SpriteTemplate gHydroPumpOrbSpriteTemplate;
extern const SpriteTemplate gMudShotOrbSpriteTemplate;
extern const SpriteTemplate gSignalBeamRedOrbSpriteTemplate;
extern const SpriteTemplate gSignalBeamGreenOrbSpriteTemplate;
extern const SpriteTemplate gFlamethrowerFlameSpriteTemplate;
extern const SpriteTemplate gPsywaveRingSpriteTemplate;
extern const SpriteTemplate gHydroCannonChargeSpriteTemplate;
extern const SpriteTemplate gHydroCannonBeamSpriteTemplate;
extern const SpriteTemplate gWaterGunProjectileSpriteTemplate;
extern const SpriteTemplate gWaterGunDropletSpriteTemplate;
extern const SpriteTemplate gSmallBubblePairSpriteTemplate;
extern const SpriteTemplate gSmallDriftingBubblesSpriteTemplate;
extern const SpriteTemplate gSmallWaterOrbSpriteTemplate;
extern const SpriteTemplate gWaterPulseBubbleSpriteTemplate;
extern const SpriteTemplate gWaterPulseRingBubbleSpriteTemplate;
extern const SpriteTemplate gWeatherBallWaterDownSpriteTemplate;

// --- Sprites ---
void AnimRainDrop(Sprite *sprite);
void AnimWaterBubbleProjectile(Sprite *sprite);
// gBattleAnimArgs[7] = -1 switches the rings to their second look.
void AnimAuroraBeamRings(Sprite *sprite);
// gBattleAnimArgs[7] is the wave's phase: above 127 it starts at
// [7] - 127 with the amplitude negated.
void AnimToTargetInSinWave(Sprite *sprite);
void AnimHydroCannonCharge(Sprite *sprite);
void AnimHydroCannonBeam(Sprite *sprite);
void AnimWaterGunDroplet(Sprite *sprite);
void AnimSmallBubblePair(Sprite *sprite);
void AnimSmallDriftingBubbles(Sprite *sprite);
// A droplet a task throws: data 6 the task, data 7 its counter word.
void AnimSmallWaterOrb(Sprite *sprite);
void AnimWaterPulseBubble(Sprite *sprite);
void AnimWaterPulseRing(Sprite *sprite);
void AnimWaterPulseRingBubble(Sprite *sprite);

// --- Tasks ---
void AnimTask_CreateRaindrops(u8 taskId);
void AnimTask_RotateAuroraRingColors(u8 taskId);
void AnimTask_WaterSpoutRain(u8 taskId);
void AnimTask_WaterSport(u8 taskId);

// Throws the Water Spout droplets for the launch task: its power is in
// data 1, and it counts the droplets still flying in data 2.
void CreateWaterSpoutLaunchDroplets(struct Task *task, u8 taskId);
