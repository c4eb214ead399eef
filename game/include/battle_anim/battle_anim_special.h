// The battle animations' ball helpers: the ball kind of a ball item, the
// particle bursts and colour fades of an opening ball, the ball-graphics
// script tasks, and the throw of a ball at a wild creature with its capture.
#pragma once
#include "critter/critter.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// The ball kind (0-11) of ball items 1-12; BALL_CRITTER for any other item.
u8 ItemIdToBallId(u16 itemId);
// The party record of the battler's creature (the player's party for side
// 0, the enemy's for side 1); null for a battler above 3 or a party index
// above 5, which reads as an empty record.
Critter *GetBattlerPartyCritter(u8 battler);
// The ball item of the battler's creature; 0 (a standard ball) when the
// battler or its party index names no record.
u16 GetBattlerCritterBallItemId(u8 battler);

// --- Ball-open particles and colour fades ---

#define BALL_PARTICLE_TAG_BASE 55020   // particle sheet and palette of kind k: 55020 + k
#define BALL_PARTICLE_SHEET_BYTES 256
#define BALL_PARTICLE_ANIM_COUNT 6

// Capacities of the game data (chosen): the LZ77 particle sheet and
// palette, and the commands of each particle sequence.
#define BALL_PARTICLE_GFX_WORDS 96
#define BALL_PARTICLE_PAL_WORDS 16
#define BALL_PARTICLE_ANIM_CMD_CAPACITY 8

PC_ASSET_EXTERN(u32, gBattleAnimSpriteGfx_Particles, BALL_PARTICLE_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimSpritePal_CircleImpact, BALL_PARTICLE_PAL_WORDS);
// Six sequences of BALL_PARTICLE_ANIM_CMD_CAPACITY commands each: regular,
// master, net and dive, nest, luxury and premier, ultra, repeat and timer.
PC_ASSET_EXTERN(AnimCmd, sAnims_BallParticles, BALL_PARTICLE_ANIM_COUNT *BALL_PARTICLE_ANIM_CMD_CAPACITY);
// By ball kind: the particle sequence (0-5) and the tint of the fade.
PC_ASSET_EXTERN(u8, sBallParticleAnimNums, 12);
PC_ASSET_EXTERN(u16, sBallOpenFadeColors, 12);

// Loads the kind's particle sheet and palette unless its sheet is loaded.
void LoadBallParticleGfx(u8 ballId);
// Starts the burst of the kind at (x, y) (a kind above 11 bursts as the
// standard ball) and plays its sound; the burst's task id.
u8 AnimateBallOpenParticles(u8 x, u8 y, u8 priority, u8 subpriority, u8 ballId);
u8 AnimateBallOpenParticlesForCritterBall(u8 x, u8 y, u8 priority, u8 subpriority);
// In battle, one more live particle.
void IncrementBattleParticleCounter(void);
// Ends a particle: in battle the last live one frees every kind's particle
// graphics; outside battle the burst's marked particle frees its own.
void DestroyBallOpenAnimationParticle(Sprite *sprite);

// Tints sprite palette `battler` toward the kind's colour while the selected
// palettes flash white (a capture), or starts it fully tinted and clears the
// tint as the flash fades back (unfadeLater, a release). A palette number
// above 15 blends nothing. The task id.
u8 LaunchBallFadeCritterTask(bool8 unfadeLater, u8 battler, u32 selectedPalettes, u8 ballId);
u8 LaunchBallFadeCritterTaskForCritterBall(bool8 unfadeLater, u8 battler, u32 selectedPalettes);

// --- Script tasks ---
void AnimTask_LoadBallGfx(u8 taskId);
void AnimTask_FreeBallGfx(u8 taskId);
void AnimTask_ThrowBall(u8 taskId);
void AnimTask_ThrowBallSpecial(u8 taskId);
void AnimTask_IsBallBlockedByTrainerOrDodged(u8 taskId);

// --- Ball throw and capture ---

// Outcomes of a throw (ballThrowCaseId).
#define BALL_NO_SHAKES 0
#define BALL_1_SHAKE 1
#define BALL_2_SHAKES 2
#define BALL_3_SHAKES_FAIL 3
#define BALL_3_SHAKES_SUCCESS 4
#define BALL_TRAINER_BLOCK 5
#define BALL_GHOST_DODGE 6

struct CaptureStar
{
    s8 xOffset;
    s8 yOffset;
    s8 amplitude;
};
PC_ASSET_EXTERN(CaptureStar, sCaptureStar, 3);

extern u32 gCritterShrinkDuration;
extern u16 gCritterShrinkDelta;
extern u16 gCritterShrinkDistance;

// One frame of a ball's four bounces (data[3] state, data[4] height, data[5]
// angle); TRUE on the frame of the fourth, when the ball has come to rest
// `amplitude` lower.
bool8 BallBounceStep(Sprite *sprite, s16 amplitude);

// --- Level-up flash, switch-out, substitute, shiny sparkles, safari throws ---

// Capacities of the level-up overlay's game data (chosen): the LZ77
// tilemap, tiles and palette.
#define LEVEL_UP_OVERLAY_TILEMAP_WORDS 512
#define LEVEL_UP_OVERLAY_GFX_WORDS 256
#define LEVEL_UP_OVERLAY_PAL_WORDS 16
PC_ASSET_EXTERN(u32, gUnusedLevelupAnimationTilemap, LEVEL_UP_OVERLAY_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gUnusedLevelupAnimationGfx, LEVEL_UP_OVERLAY_GFX_WORDS);
PC_ASSET_EXTERN(u32, gCureBubblesPal, LEVEL_UP_OVERLAY_PAL_WORDS);

#define ANIM_TAG_ROCKS 10058
#define ANIM_TAG_SAFARI_BAIT 10269
// The bait template's tile and palette tags, and the rock's one-frame
// sequence (two commands), from the game data.
PC_ASSET_EXTERN(u16, gSafariBaitTags, 2);
PC_ASSET_EXTERN(AnimCmd, sSpriteAnim_SafariRock_0Cmds, 2);
extern SpriteTemplate gSafariBaitSpriteTemplate;
extern const SpriteTemplate gSafariRockTemplate;
// Copies the bait's tags from the game data into its template.
void SetSafariBaitTemplateTags(void);

void AnimTask_LoadHealthboxPalsForLevelUp(u8 taskId);
void AnimTask_FreeHealthboxPalsForLevelUp(u8 taskId);
void AnimTask_FlashHealthboxOnLevelUp(u8 taskId);
void AnimTask_LevelUpHealthBox(u8 taskId);
void AnimTask_SwitchOutShrinkCritter(u8 taskId);
void AnimTask_SwitchOutBallEffect(u8 taskId);
void AnimTask_SwapCritterSpriteToFromSubstitute(u8 taskId);
void AnimTask_SubstituteFadeToInvisible(u8 taskId);
void AnimTask_IsAttackerBehindSubstitute(u8 taskId);
void AnimTask_SetTargetToEffectBattler(u8 taskId);
void AnimTask_LoadBaitGfx(u8 taskId);
void AnimTask_FreeBaitGfx(u8 taskId);
void AnimTask_SafariOrGhost_DecideAnimSides(u8 taskId);
void AnimTask_SafariGetReaction(u8 taskId);
void AnimTask_GetTrappedMoveAnimId(u8 taskId);
void AnimTask_GetBattlersFromArg(u8 taskId);
