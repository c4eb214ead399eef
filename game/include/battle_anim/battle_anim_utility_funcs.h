// The utility tasks animation scripts share: palette blends and fades, the
// flash, battler traces, the scrolling picture inside a battler's outline,
// the falling lines, the sliding background, visibility, re-targeting, the
// query tasks, the sine timer and the backup palette buffer.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define BACKUP_PAL_BUFFER_SIZE 0x2000
#define BACKUP_PAL_SLOTS 256
#define BACKUP_PAL_SLOT_BYTES 32

// The falling lines' mask, LZ77 data. Chosen capacities: a 32 x 32 tilemap
// and a sheet of up to 256 tiles, each with room for its compression.
#define CURSE_MASK_TILEMAP_WORDS 0x280
#define CURSE_MASK_SHEET_WORDS 0x880
PC_ASSET_EXTERN(u32, gFile_graphics_battle_anims_masks_curse_tilemap, CURSE_MASK_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gFile_graphics_battle_anims_masks_curse_sheet, CURSE_MASK_SHEET_WORDS);

// Blends
void StartBlendAnimSpriteColor(u8 taskId, u32 selectedPalettes);
void AnimTask_BlendSpriteColor_Step2(u8 taskId);
void AnimTask_BlendBattleAnimPal(u8 taskId);
// Above 7 the task blends nothing and ends as any blend does.
void AnimTask_BlendBattleAnimPalExclude(u8 taskId);
void AnimTask_SetCamouflageBlend(u8 taskId);
void AnimTask_BlendParticle(u8 taskId);
void AnimTask_BlendNonAttackerPalettes(u8 taskId);
void AnimTask_HardwarePaletteFade(u8 taskId);
void SetPalettesToColor(u32 selectedPalettes, u16 color);
void AnimTask_Flash(u8 taskId);

// Traces, masks and backgrounds
void AnimTask_TraceCritterBlended(u8 taskId);
void AnimCritterTrace(Sprite *sprite);
void AnimTask_DrawFallingWhiteLinesOnAttacker(u8 taskId);
void StartCritterScrollingBgMask(u8 taskId, s32 unused, u16 scrollSpeed, u8 battler1, bool8 includePartner,
                                 u8 numFadeSteps, u8 fadeStepDelay, u8 duration, const u32 *gfx, const u32 *tilemap,
                                 const u32 *palette);
void AnimTask_StartSlidingBg(u8 taskId);

// Visibility and re-targeting
void AnimTask_SetAllNonAttackersInvisiblity(u8 taskId);
void AnimTask_SetAttackerInvisibleWaitForSignal(u8 taskId);
void AnimTask_SetAnimAttackerAndTargetForEffectTgt(u8 taskId);
void AnimTask_SetAnimAttackerAndTargetForEffectAtk(u8 taskId);
void AnimTask_SetAnimTargetToBattlerTarget(u8 taskId);

// Queries: the answer lands in gBattleAnimArgs[7] unless stated.
void AnimTask_GetAttackerSide(u8 taskId);
void AnimTask_GetTargetSide(u8 taskId);
void AnimTask_GetTargetIsAttackerPartner(u8 taskId);
void AnimTask_IsTargetSameSide(u8 taskId);
void AnimTask_IsContest(u8 taskId);
// Into gBattleAnimArgs[0].
void AnimTask_GetBattleTerrain(u8 taskId);
void AnimTask_IsTargetPlayerSide(u8 taskId);
void AnimTask_IsHealingMove(u8 taskId);
void AnimTask_IsCritterInvisible(u8 taskId);
void AnimTask_GetReturnPowerLevel(u8 taskId);
void AnimTask_GetWeather(u8 taskId);
// Into gBattleAnimArgs[args[0]]; an index outside 0-7 is written nowhere.
void AnimTask_GetRolloutCounter(u8 taskId);
void AnimTask_StartSinAnimTimer(u8 taskId);
// 0-3 by the attacker's hit points in quarters of its maximum.
u8 GetWaterSpoutPowerForAnim(void);

// Backup palettes in the picture buffers' multi-use buffer
void AnimTask_AllocBackupPalBuffer(u8 taskId);
void AnimTask_FreeBackupPalBuffer(u8 taskId);
void AnimTask_CopyPalUnfadedToBackup(u8 taskId);
void AnimTask_CopyPalUnfadedFromBackup(u8 taskId);
void AnimTask_CopyPalFadedToUnfaded(u8 taskId);
