// The dark and steel effects of the battle animations: the attacker fading
// out of and into view, the memento shadows stretched over a background's
// lines inside a closing window, the metallic shine, bites, tears and claw
// slashes, greying a battler's palette, and the delayed-hit query.
#pragma once
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Chosen: commands per sequence, and the sizes of the shine's pictures.
#define DARK_ANIM_CMDS 16
#define METAL_SHINE_GFX_WORDS 0x800
#define METAL_SHINE_TILEMAP_WORDS 0x400
#define METAL_SHINE_PAL_WORDS 16

PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_TearDrop, 2 * DARK_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_ClawSlash, 2 * DARK_ANIM_CMDS);
// LZ77 data: the shine's tiles, its tilemap and its 16 colours.
PC_ASSET_EXTERN(u32, gMetalShineGfx, METAL_SHINE_GFX_WORDS);
PC_ASSET_EXTERN(u32, gMetalShineTilemap, METAL_SHINE_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gMetalShinePalette, METAL_SHINE_PAL_WORDS);

extern const SpriteTemplate sUnusedBagStealSpriteTemplate;
extern const SpriteTemplate gSharpTeethSpriteTemplate;
extern const SpriteTemplate gClampJawSpriteTemplate;
extern const SpriteTemplate gTearDropSpriteTemplate;
extern const SpriteTemplate gClawSlashSpriteTemplate;

// --- Tasks ---
void AnimTask_AttackerFadeToInvisible(u8 taskId);
void AnimTask_AttackerFadeFromInvisible(u8 taskId);
void AnimTask_InitAttackerFadeFromInvisible(u8 taskId);
void AnimTask_MoveAttackerMementoShadow(u8 taskId);
void AnimTask_MoveTargetMementoShadow(u8 taskId);
void AnimTask_InitMementoShadow(u8 taskId);
void AnimTask_MementoHandleBg(u8 taskId);
void AnimTask_MetallicShine(u8 taskId);
void AnimTask_SetGrayscaleOrOriginalPal(u8 taskId);
void GetIsDoomDesireHitTurn(u8 taskId);

// Writes a memento shadow task's per-line scroll values.
void DoMementoShadowEffect(Task *task);
// Sets the hardware priority of every battler picture there is.
void SetAllBattlersSpritePriority(u8 priority);

// --- Sprites ---
void AnimUnusedBagSteal(Sprite *sprite);
void AnimBite(Sprite *sprite);
void AnimTearDrop(Sprite *sprite);
void AnimClawSlash(Sprite *sprite);
