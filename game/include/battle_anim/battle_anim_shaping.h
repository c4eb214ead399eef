// The battler-shaping tasks: a battler's own picture scaled, turned, shaken,
// hidden or copied (withdraw, grow and greyscale, minimize, splash, grow and
// shrink, thrash, stretch and disappear, the extreme-speed impact and
// reappearance, stretching up, the uproar distortion), the affine command
// lists (game data) they run, and two queries answering through args[7].
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// Affine command lists that battler-shaping tasks run from task data.
#define EFFECT_TASK_AFFINE_CMDS 16
PC_ASSET_EXTERN(AffineAnimCmd, sSplashEffectAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sGrowAndShrinkAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sThrashMoveCritterAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sStretchAttackerAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnims_StretchBattlerUp, EFFECT_TASK_AFFINE_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sUproarAffineAnimCmds, EFFECT_TASK_AFFINE_CMDS);

// --- Tasks ---
void AnimTask_Withdraw(u8 taskId);
void AnimTask_GrowAndGrayscale(u8 taskId);
void AnimTask_Minimize(u8 taskId);
void CreateMinimizeSprite(Task *task, u8 taskId);
void AnimTask_Splash(u8 taskId);
void AnimTask_GrowAndShrink(u8 taskId);
void AnimTask_ThrashMoveCritterHorizontal(u8 taskId);
void AnimTask_ThrashMoveCritterVertical(u8 taskId);
void AnimTask_AttackerStretchAndDisappear(u8 taskId);
void AnimTask_ExtremeSpeedImpact(u8 taskId);
void AnimTask_ExtremeSpeedCritterReappear(u8 taskId);
void AnimTask_StretchTargetUp(u8 taskId);
void AnimTask_StretchAttackerUp(u8 taskId);
void AnimTask_UproarDistortion(u8 taskId);
void AnimTask_IsFuryCutterHitRight(u8 taskId);
void AnimTask_GetFuryCutterHitCount(u8 taskId);
