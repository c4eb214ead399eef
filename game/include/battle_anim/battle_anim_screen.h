// The screen-effect tasks: the air cutter volley, speed dust, the fake-out
// window, the two background overlays (the hearts and the scary face) and
// the sketch, with the sprites they make; their templates and the game data
// they show.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"
#include "gfx/task.h"

// --- Game data ---
// The tables of this family: X(name, sequences).
#define BATTLE_ANIM_SCREEN_ANIMS(X) X(sSpeedDustAnimTable, 1)
BATTLE_ANIM_SCREEN_ANIMS(EFFECT_ANIM_EXTERN)

// Chosen: room for the overlays' compressed tiles, palettes and tilemaps.
#define ATTRACT_GFX_WORDS 0x800
#define ATTRACT_PAL_WORDS 16
#define ATTRACT_TILEMAP_WORDS 0x400
PC_ASSET_EXTERN(u32, gBattleAnimBg_AttractGfx, ATTRACT_GFX_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBg_AttractPal, ATTRACT_PAL_WORDS);
PC_ASSET_EXTERN(u32, gBattleAnimBg_AttractTilemap, ATTRACT_TILEMAP_WORDS);
// The face's other tilemaps (the one for a target on side 1 is the ghost
// effects' gBattleAnimBgTilemap_ScaryFacePlayer).
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_ScaryFaceOpponent, 0x400);
PC_ASSET_EXTERN(u32, gBattleAnimBgTilemap_ScaryFaceContest, 0x400);
// The speed-dust task's eight start words and its puffs' four offsets.
PC_ASSET_EXTERN(s16, sSpeedDustStartWords, 8);
struct SpeedDustPos
{
    s16 x, y;
};
PC_ASSET_EXTERN(SpeedDustPos, sSpeedDustPosTable, 4);

// --- Templates ---
extern const SpriteTemplate gAirWaveProjectileSpriteTemplate;
extern const SpriteTemplate gPencilSpriteTemplate;
extern const SpriteTemplate gSpeedDustSpriteTemplate;

// --- Tasks and their sprites ---
void AnimTask_AirCutterProjectile(u8 taskId);
void AnimAirWaveProjectile(Sprite *sprite);
void AnimTask_SpeedDust(u8 taskId);
void AnimSpeedDust(Sprite *sprite);
void AnimTask_FakeOut(u8 taskId);
void AnimTask_HeartsBackground(u8 taskId);
void AnimTask_ScaryFace(u8 taskId);
void AnimTask_SketchDrawCritter(u8 taskId);
void AnimPencil(Sprite *sprite);
