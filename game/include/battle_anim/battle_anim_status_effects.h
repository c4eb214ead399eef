// Status animations: the stat-change pattern scrolled through a battler's
// outline, the frozen battler's glinting ice cube, and the game data they
// draw with. The launcher itself is declared with the animation scripts.
#pragma once
#include "battle_anim/battle_anim.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// LZ77 data. Chosen capacities: 32 x 32 tilemaps, a sheet of up to 256
// tiles and 16-colour palettes, each with room for its compression.
#define STAT_MASK_TILEMAP_WORDS 0x280
#define STAT_MASK_GFX_WORDS 0x880
#define STAT_MASK_PAL_WORDS 12
#define STAT_MASK_PATTERNS 8
PC_ASSET_EXTERN(u32, gBattleStatMask1_Tilemap, STAT_MASK_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask2_Tilemap, STAT_MASK_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask_Gfx, STAT_MASK_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask1_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask2_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask3_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask4_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask5_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask6_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask7_Pal, STAT_MASK_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleStatMask8_Pal, STAT_MASK_PAL_WORDS);

// The ice cube: the sheet and palette of animation graphics entry 10, and
// its subsprites (chosen capacity 16; a count above it draws none).
#define ICE_CUBE_GFX_INDEX 10
#define TAG_ICE_CUBE (ANIM_GFX_TAG_BASE + ICE_CUBE_GFX_INDEX)
#define ICE_CUBE_SUBSPRITES 16
PC_ASSET_EXTERN(Subsprite, sFrozenIceCubeSubsprites, ICE_CUBE_SUBSPRITES);
PC_ASSET_EXTERN(u8, sFrozenIceCubeSubspriteCount, 1);

#define STAT_RISE_SONG 232
#define STAT_FALL_SONG 238

void AnimTask_StatsChange(u8 taskId);
// Starts the pattern from gBattleAnimArgs[0-4]; ends at once when the
// record cannot be allocated.
void InitStatsChangeAnimation(u8 taskId);
void AnimTask_FrozenIceCube(u8 taskId);
