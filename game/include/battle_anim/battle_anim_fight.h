// The fighting effects of the battle animations: hands and feet that slide,
// chop, stomp, spin or land at random spots with a hit splat, the sliding
// kick, the dizzy ducks, the brick wall and its shards, the superpower orb,
// rocks and fireball, arm thrusts, scratches, the focus fist and the
// scrolling background of the uppercut; their templates and game data.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences). The hands and feet hold
// the fist, the wide foot, the tall foot, the left hand and the right hand.
#define BATTLE_ANIM_FIGHT_ANIMS(X)       \
    X(sAnims_HandsAndFeet, 5)            \
    X(sAnims_RevengeSmallScratch, 3)     \
    X(sAnims_RevengeBigScratch, 3)
#define BATTLE_ANIM_FIGHT_AFFINES(X)          \
    X(sAffineAnims_SpinningHandOrFoot, 1)     \
    X(sAffineAnims_MegaPunchKick, 1)          \
    X(sAffineAnims_SuperpowerOrb, 1)          \
    X(sAffineAnims_FocusPunchFist, 1)

BATTLE_ANIM_FIGHT_ANIMS(EFFECT_ANIM_EXTERN)
BATTLE_ANIM_FIGHT_AFFINES(EFFECT_AFFINE_EXTERN)

// --- Templates ---
extern const SpriteTemplate sUnusedHumanoidFootSpriteTemplate;
extern const SpriteTemplate gKarateChopSpriteTemplate;
extern const SpriteTemplate gJumpKickSpriteTemplate;
extern const SpriteTemplate gFistFootSpriteTemplate;
extern const SpriteTemplate gFistFootRandomPosSpriteTemplate;
extern const SpriteTemplate gCrossChopHandSpriteTemplate;
extern const SpriteTemplate gSlidingKickSpriteTemplate;
extern const SpriteTemplate gSpinningHandOrFootSpriteTemplate;
extern const SpriteTemplate gMegaPunchKickSpriteTemplate;
extern const SpriteTemplate gStompFootSpriteTemplate;
extern const SpriteTemplate gDizzyPunchDuckSpriteTemplate;
extern const SpriteTemplate gBrickBreakWallSpriteTemplate;
extern const SpriteTemplate gBrickBreakWallShardSpriteTemplate;
extern const SpriteTemplate gSuperpowerOrbSpriteTemplate;
extern const SpriteTemplate gSuperpowerRockSpriteTemplate;
extern const SpriteTemplate gSuperpowerFireballSpriteTemplate;
extern const SpriteTemplate gArmThrustHandSpriteTemplate;
extern const SpriteTemplate gRevengeSmallScratchSpriteTemplate;
extern const SpriteTemplate gRevengeBigScratchSpriteTemplate;
extern const SpriteTemplate gFocusPunchFistSpriteTemplate;

// --- Sprites ---
void AnimUnusedHumanoidFoot(Sprite *sprite);
void AnimSlideHandOrFootToTarget(Sprite *sprite);
void AnimJumpKick(Sprite *sprite);
void AnimBasicFistOrFoot(Sprite *sprite);
void AnimFistOrFootRandomPos(Sprite *sprite);
void AnimFistOrFootRandomPos_Step(Sprite *sprite);
void AnimCrossChopHand(Sprite *sprite);
void AnimCrossChopHand_Step(Sprite *sprite);
void AnimSlidingKick(Sprite *sprite);
void AnimSlidingKick_Step(Sprite *sprite);
void AnimSpinningKickOrPunch(Sprite *sprite);
void AnimSpinningKickOrPunchFinish(Sprite *sprite);
void AnimStompFoot(Sprite *sprite);
void AnimStompFootStep(Sprite *sprite);
void AnimStompFootEnd(Sprite *sprite);
void AnimDizzyPunchDuck(Sprite *sprite);
void AnimBrickBreakWall(Sprite *sprite);
void AnimBrickBreakWall_Step(Sprite *sprite);
void AnimBrickBreakWallShard(Sprite *sprite);
void AnimBrickBreakWallShard_Step(Sprite *sprite);
void AnimSuperpowerOrb(Sprite *sprite);
void AnimSuperpowerOrb_Step(Sprite *sprite);
void AnimSuperpowerRock(Sprite *sprite);
void AnimSuperpowerRock_Step1(Sprite *sprite);
void AnimSuperpowerRock_Step2(Sprite *sprite);
void AnimSuperpowerFireball(Sprite *sprite);
void AnimArmThrustHit(Sprite *sprite);
void AnimArmThrustHit_Step(Sprite *sprite);
void AnimRevengeScratch(Sprite *sprite);
void AnimFocusPunchFist(Sprite *sprite);

// --- Tasks ---
void AnimTask_MoveSkyUppercutBg(u8 taskId);
