// Full-width pictures on the animation background layer 1, blended over
// the battle: the light beams, the drifting fogs and the breaking wave.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

void AnimTask_MorningSunLightBeam(u8 taskId);
void AnimTask_DoomDesireLightBeam(u8 taskId);
void AnimTask_HazeScrollingFog(u8 taskId);
void AnimTask_MistBallFog(u8 taskId);
void AnimTask_CreateSurfWave(u8 taskId);

// Capacities of the layer pictures (LZ77 words, chosen).
#define BG_LAYER_TILEMAP_WORDS 512
#define BG_LAYER_GFX_WORDS 2048
#define BG_LAYER_PAL_WORDS 16
#define BG_LAYER_FOG_BLEND_ENTRIES 16

PC_ASSET_EXTERN(s8, sMorningSunLightBeamCoordsTable, 4);
PC_ASSET_EXTERN(s8, sDoomDesireLightBeamCoordTable, 4);
PC_ASSET_EXTERN(u8, sDoomDesireLightBeamDelayTable, 5);
PC_ASSET_EXTERN(u8, sHazeBlendAmounts, BG_LAYER_FOG_BLEND_ENTRIES);
PC_ASSET_EXTERN(u8, sMistBlendAmounts, BG_LAYER_FOG_BLEND_ENTRIES);
PC_ASSET_EXTERN(u32, gBattleAnim_MorningSunTilemap, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnim_MorningSunGfx, BG_LAYER_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnim_MorningSunPal, BG_LAYER_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimFogTilemap, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgImage_Surf, BG_LAYER_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_SurfPlayer, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_SurfOpponent, BG_LAYER_TILEMAP_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgPalette_Surf, BG_LAYER_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBgPalette_MuddyWater, BG_LAYER_PAL_WORDS);
