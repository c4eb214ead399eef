// The electric effects of the battle animations: lightning, sparks that
// circle and flash, orbs that grow or slide the attacker across the screen,
// the two-half thunder wave, and the tasks that build bolts and charges out
// of many short-lived sprites they count themselves.
#pragma once
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Chosen: commands per animation or affine sequence of these templates.
#define ELECTRIC_ANIM_CMDS 16
#define ELECTRIC_CHARGING_OFFSETS 16

struct ElectricChargingOffset
{
    s8 x;
    s8 y;
};
// Where charging particles appear around the battler's picture centre.
PC_ASSET_EXTERN(ElectricChargingOffset, sElectricChargingParticleCoordOffsets, ELECTRIC_CHARGING_OFFSETS);
// What each particle made adds to the words "still to make" and "alive"
// of the charging task; a pair that makes no progress counts as (-1, +1).
PC_ASSET_EXTERN(s16, sElectricChargingParticleCounterSteps, 2);

// The templates' sequences, one after the other where a table has several.
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_Lightning, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_UnusedSpinningFist, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_UnusedCirclingShock, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_FlashingSpark, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_ThunderboltOrb, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_ThunderboltOrb, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_ElectricChargingParticles, 2 * ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_GrowingElectricOrb, 3 * ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_ElectricPuff, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_VoltTackleBolt, ELECTRIC_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_VoltTackleBolt, ELECTRIC_ANIM_CMDS);

extern const SpriteTemplate gLightningSpriteTemplate;
extern const SpriteTemplate sUnusedSpinningFistSpriteTemplate;
extern const SpriteTemplate sUnusedCirclingShockSpriteTemplate;
extern const SpriteTemplate gSparkElectricitySpriteTemplate;
extern const SpriteTemplate gZapCannonBallSpriteTemplate;
extern const SpriteTemplate gZapCannonSparkSpriteTemplate;
extern const SpriteTemplate gThunderboltOrbSpriteTemplate;
extern const SpriteTemplate gSparkElectricityFlashingSpriteTemplate;
extern const SpriteTemplate gElectricitySpriteTemplate;
extern const SpriteTemplate sElectricBoltSegmentSpriteTemplate;
extern const SpriteTemplate gThunderWaveSpriteTemplate;
extern const SpriteTemplate gElectricChargingParticlesSpriteTemplate;
extern const SpriteTemplate gGrowingChargeOrbSpriteTemplate;
extern const SpriteTemplate gElectricPuffSpriteTemplate;
extern const SpriteTemplate gVoltTackleOrbSlideSpriteTemplate;
extern const SpriteTemplate gVoltTackleBoltSpriteTemplate;
extern const SpriteTemplate gGrowingShockWaveOrbSpriteTemplate;
extern const SpriteTemplate sShockWaveProgressingBoltSpriteTemplate;

// --- Sprites ---
void AnimLightning(Sprite *sprite);
void AnimUnusedSpinningFist(Sprite *sprite);
void AnimUnusedCirclingShock(Sprite *sprite);
void AnimSparkElectricity(Sprite *sprite);
void AnimZapCannonSpark(Sprite *sprite);
void AnimThunderboltOrb(Sprite *sprite);
// args[7]: bit 15 the target, bits 0-14 the flash divisor (0: no flash).
void AnimSparkElectricityFlashing(Sprite *sprite);
void AnimElectricity(Sprite *sprite);
void AnimThunderWave(Sprite *sprite);
void AnimGrowingChargeOrb(Sprite *sprite);
void AnimElectricPuff(Sprite *sprite);
void AnimVoltTackleOrbSlide(Sprite *sprite);
void AnimGrowingShockWaveOrb(Sprite *sprite);
void AnimElectricBoltSegment(Sprite *sprite);
void AnimElectricChargingParticles(Sprite *sprite);
void AnimVoltTackleBolt(Sprite *sprite);
void AnimShockWaveProgressingBolt(Sprite *sprite);
void AnimShockWaveLightning(Sprite *sprite);

// --- Tasks ---
void AnimTask_ElectricBolt(u8 taskId);
void AnimTask_ElectricChargingParticles(u8 taskId);
void AnimTask_VoltTackleAttackerReappear(u8 taskId);
void AnimTask_VoltTackleBolt(u8 taskId);
void AnimTask_ShockWaveProgressingBolt(u8 taskId);
void AnimTask_ShockWaveLightning(u8 taskId);
// One segment each; TRUE once the bolt has reached its end.
bool8 CreateVoltTackleBolt(Task *task, u8 taskId);
bool8 CreateShockWaveBoltSprite(Task *task, u8 taskId);
bool8 CreateShockWaveLightningSprite(Task *task, u8 taskId);
