// Rotation and scale motions of the battle animations: tasks that rock,
// swing, squash, tilt or shrink a battler's sprite through its own matrix,
// the substitute doll's drop, the baton ball, a swelling blended clone and
// the launch that throws the water-spout droplets.
#pragma once
#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

// --- Game data ---
extern const SpriteTemplate gBatonPassCritterBallSpriteTemplate;

// --- Sprites ---
void AnimBatonPassCritterBall(Sprite *sprite);

// --- Tasks ---
void AnimTask_RockCritterBackAndForth(u8 taskId);
void AnimTask_FlailMovement(u8 taskId);
void AnimTask_PainSplitMovement(u8 taskId);
void AnimTask_CritterToSubstitute(u8 taskId);
void AnimTask_CritterToSubstituteDoll(u8 taskId);
void AnimTask_TransparentCloneGrowAndShrink(u8 taskId);
void AnimTask_WaterSpoutLaunch(u8 taskId);
