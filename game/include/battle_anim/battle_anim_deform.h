// Affine deformation tasks of the battle animations: short affine programs
// run on a battler's own sprite to squash, stretch or shrink it, some with
// a shake, repeats, sweat drops, thought bubbles or a rise off the screen.
#pragma once
#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

// --- Game data ---
#define DEFORM_AFFINE_CMDS 16
// X(name): the affine programs of the drivers.
#define BATTLE_ANIM_DEFORM_PROGRAMS(X)        \
    X(DefenseCurlDeformCritterAffineAnimCmds) \
    X(sStockpileDeformCritterAffineAnimCmds)  \
    X(sSpitUpDeformCritterAffineAnimCmds)     \
    X(sSwallowDeformCritterAffineAnimCmds)    \
    X(sStrongFrustrationAffineAnimCmds)       \
    X(sAffineAnim_MeditateStretchAttacker)    \
    X(sDeepInhaleAffineAnimCmds)              \
    X(sSlackOffSquishAffineAnimCmds)          \
    X(sSmellingSaltsSquishAffineAnimCmds)     \
    X(sFacadeSquishAffineAnimCmds)            \
    X(sAffineAnim_Teleport)                   \
    X(sAffineAnims_Torment)
#define DEFORM_PROGRAM_EXTERN(name) PC_ASSET_EXTERN(AffineAnimCmd, name, DEFORM_AFFINE_CMDS);
BATTLE_ANIM_DEFORM_PROGRAMS(DEFORM_PROGRAM_EXTERN)

extern const SpriteTemplate gFacadeSweatDropSpriteTemplate;

// --- Sprites ---
void AnimFacadeSweatDrop(Sprite *sprite);
void TormentAttacker_Callback(Sprite *sprite);

// --- Tasks ---
void AnimTask_DefenseCurlDeformCritter(u8 taskId);
void AnimTask_StockpileDeformCritter(u8 taskId);
void AnimTask_SpitUpDeformCritter(u8 taskId);
void AnimTask_SwallowDeformCritter(u8 taskId);
void AnimTask_StrongFrustrationGrowAndShrink(u8 taskId);
void AnimTask_MeditateStretchAttacker(u8 taskId);
void AnimTask_MeditateStretchAttacker_Step(u8 taskId);
void AnimTask_DeepInhale(u8 taskId);
void AnimTask_DeepInhale_Step(u8 taskId);
void AnimTask_SlackOffSquish(u8 taskId);
void AnimTask_SlackOffSquish_Step(u8 taskId);
void AnimTask_SmellingSaltsSquish(u8 taskId);
void AnimTask_SmellingSaltsSquish_Step(u8 taskId);
void AnimTask_SquishAndSweatDroplets(u8 taskId);
void AnimTask_SquishAndSweatDroplets_Step(u8 taskId);
void AnimTask_Teleport(u8 taskId);
void AnimTask_Teleport_Step(u8 taskId);
void AnimTask_TormentAttacker(u8 taskId);
void AnimTask_TormentAttacker_Step(u8 taskId);

void CreateSweatDroplets(u8 taskId, bool8 lower);
