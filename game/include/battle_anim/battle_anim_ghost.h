// The ghost effects of the battle animations: blended orbs, the shadow ball,
// the lick, the curse nail, rising ghost figures, grudge flames, the white
// shadows of the destiny-bond task and the circular swing of the attacker;
// and the tasks that blend, window and wave the battlers and the screen.
#pragma once
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Chosen: commands per animation or affine sequence of these templates.
#define GHOST_ANIM_CMDS 16
// Chosen: room for the face's compressed tiles, palette and tilemap.
#define SCARY_FACE_GFX_WORDS 0x800
#define SCARY_FACE_PAL_WORDS 16
#define SCARY_FACE_TILEMAP_WORDS 0x400
#define GHOST_GET_OUT_BUFFER_SIZE 0x2000

// The face that rises behind the attacker: LZ77 tiles, palette, tilemap.
PC_ASSET_EXTERN(u32, gBattleAnim_ScaryFaceGfx, SCARY_FACE_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnim_ScaryFacePal, SCARY_FACE_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_ScaryFacePlayer, SCARY_FACE_TILEMAP_WORDS);
// What the face's fade-out adds to the two blend weights each frame (the
// face's, the background's); a pair that makes no progress counts as
// (-1, +1).
PC_ASSET_EXTERN(s16, sGhostGetOutFadeSteps, 2);

// The templates' sequences.
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_ConfuseRayBallBounce, GHOST_ANIM_CMDS);
PC_ASSET_EXTERN(AffineAnimCmd, sAffineAnimCmds_ShadowBall, GHOST_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_Lick, GHOST_ANIM_CMDS);
PC_ASSET_EXTERN(AnimCmd, sAnimCmds_GrudgeFlame, GHOST_ANIM_CMDS);

extern const SpriteTemplate gConfuseRayBallBounceSpriteTemplate;
extern const SpriteTemplate gConfuseRayBallSpiralSpriteTemplate;
extern const SpriteTemplate gShadowBallSpriteTemplate;
extern const SpriteTemplate gLickSpriteTemplate;
extern const SpriteTemplate gDestinyBondWhiteShadowSpriteTemplate;
extern const SpriteTemplate gCurseNailSpriteTemplate;
extern const SpriteTemplate gCurseGhostSpriteTemplate;
extern const SpriteTemplate gNightmareDevilSpriteTemplate;
extern const SpriteTemplate gGrudgeFlameSpriteTemplate;
extern const SpriteTemplate sCritterMoveCircularSpriteTemplate;

// --- Sprites ---
void AnimConfuseRayBallBounce(Sprite *sprite);
void UpdateConfuseRayBallBlend(Sprite *sprite);
void AnimConfuseRayBallSpiral(Sprite *sprite);
void AnimShadowBall(Sprite *sprite);
void AnimLick(Sprite *sprite);
void AnimDestinyBondWhiteShadow(Sprite *sprite);
// The shadow's flight once set up; it never ends itself.
void AnimDestinyBondWhiteShadow_Step(Sprite *sprite);
void AnimCurseNail(Sprite *sprite);
void AnimGhostStatusSprite(Sprite *sprite);
void AnimGrudgeFlame(Sprite *sprite);
void AnimCritterMoveCircular(Sprite *sprite);

// --- Tasks ---
void AnimTask_NightShadeClone(u8 taskId);
void AnimTask_NightmareClone(u8 taskId);
void AnimTask_SpiteTargetShadow(u8 taskId);
void AnimTask_DestinyBondWhiteShadow(u8 taskId);
void AnimTask_CurseStretchingBlackBg(u8 taskId);
void AnimTask_GrudgeFlames(u8 taskId);
void AnimTask_GhostGetOut(u8 taskId);
