// The flying effects of the battle animations: gusts, the air wave
// crescent, the fly, bounce and dive balls that carry the attacker off and
// back, falling feathers, whirlwind lines, the drill-peck splat ring, the
// water splash and spray, the sky bird, and the small palette and
// visibility tasks.
#pragma once
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Chosen: commands per animation or affine sequence of these templates.
#define FLYING_ANIM_CMDS 16

// The falling feather's state, kept in its eight data words.
struct FeatherDanceData
{
    u8 unk0_0a : 1;   // pausing
    u8 unk0_0b : 1;   // which swing amplitude is in use
    u8 unk0_0c : 1;   // layer switching enabled
    u8 unk0_0d : 1;   // a flip is pending
    u8 unk0_1 : 4;    // the swing angle's quadrant on the previous frame
    u8 unk1;          // pause counter
    u16 unk2;         // swing angle
    s16 unk4;         // swing speed
    u16 unk6;         // fall speed, 1/256 pixel a frame
    u16 unk8;         // y, 8.8
    u16 unkA;         // base angle of the tilt (low byte used)
    u8 unkC[2];       // the two swing amplitudes
    u16 unkE_0 : 1;   // 1: on the battler's layer, 0: behind it
    u16 unkE_1 : 15;  // the y at which the feather stops
};
static_assert(sizeof(FeatherDanceData) == 16);

PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_GustToTarget, FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_AirWaveCrescent, FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_FlyBallUp, FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_FlyBallAttack, 2 * FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_FallingFeather, 2 * FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_WhirlwindLines, FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_BounceBallShrink, FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_BounceBallLand, FLYING_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_DiveBall, FLYING_ANIM_CMDS);
// The bubble template's tag (tile tag and palette tag).
PC_ASSET_EXTERN(u16, sUnusedBubbleThrowTag, 1);

extern const SpriteTemplate gEllipticalGustSpriteTemplate;
extern const SpriteTemplate gGustToTargetSpriteTemplate;
extern const SpriteTemplate gAirWaveCrescentSpriteTemplate;
extern const SpriteTemplate gFlyBallUpSpriteTemplate;
extern const SpriteTemplate gFlyBallAttackSpriteTemplate;
extern const SpriteTemplate gFallingFeatherSpriteTemplate;
extern SpriteTemplate sUnusedBubbleThrowSpriteTemplate;
extern const SpriteTemplate sUnusedFeatherSpriteTemplate;
extern const SpriteTemplate gWhirlwindLineSpriteTemplate;
extern const SpriteTemplate gBounceBallShrinkSpriteTemplate;
extern const SpriteTemplate gBounceBallLandSpriteTemplate;
extern const SpriteTemplate gDiveBallSpriteTemplate;
extern const SpriteTemplate gDiveWaterSplashSpriteTemplate;
extern const SpriteTemplate gSprayWaterDropletSpriteTemplate;
extern const SpriteTemplate sUnusedFlashingLightSpriteTemplate;
extern const SpriteTemplate gSkyAttackBirdSpriteTemplate;

// Gives the bubble template the pack's tag.
void SetFlyingTemplateTags(void);

// --- Sprites ---
void AnimEllipticalGust(Sprite *sprite);
void AnimGustToTarget(Sprite *sprite);
void AnimAirWaveCrescent(Sprite *sprite);
void AnimFlyBallUp(Sprite *sprite);
void AnimFlyBallAttack(Sprite *sprite);
void AnimFallingFeather(Sprite *sprite);
void AnimUnusedBubbleThrow(Sprite *sprite);
void AnimUnusedFeather(Sprite *sprite);
void AnimWhirlwindLine(Sprite *sprite);
void AnimBounceBallShrink(Sprite *sprite);
void AnimBounceBallLand(Sprite *sprite);
void AnimDiveBall(Sprite *sprite);
void AnimDiveWaterSplash(Sprite *sprite);
void AnimSprayWaterDroplet(Sprite *sprite);
void AnimUnusedFlashingLight(Sprite *sprite);
void AnimSkyAttackBird(Sprite *sprite);

// --- Tasks ---
void AnimTask_AnimateGustTornadoPalette(u8 taskId);
void AnimTask_DrillPeckHitSplats(u8 taskId);
void AnimTask_SetAttackerVisibility(u8 taskId);
