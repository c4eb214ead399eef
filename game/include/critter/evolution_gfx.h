// Evolution graphics: the four sparkle waves, the cycling of the two
// creature pictures, and the moving, colour-cycling background behind them.
// Each wave and the cycling is a task whose id the scene polls.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define EVO_SPARKLE_TAG 1001
#define EVO_SPARKLE_GFX_WORDS 145   // chosen: 0x200 bytes of tiles as literals (580 bytes)
#define EVO_BG_TILES_WORDS 2305     // chosen: 0x2000 bytes of tiles as literals (9,220 bytes)
#define EVO_BG_MAP_WORDS 577        // chosen: one 32 x 32 map as literals (2,308 bytes)
#define EVO_BG_PAL_COLOURS 256      // chosen: every colour a u8 index can name
#define EVO_BG_PALETTES 50
#define EVO_BG_CONTROL_ROWS 4   // only the first four rows are read

// Sprite and task data words.
#define tEvoPreSprite 1
#define tEvoPostSprite 2
#define tEvoPreScale 3
#define tEvoPostScale 4
#define tEvoDirection 5
#define tEvoStep 6
#define tEvoStop 8
#define tEvoFrames 15

PC_ASSET_EXTERN(u32, sEvolutionSparklesTileData, EVO_SPARKLE_GFX_WORDS);
PC_ASSET_EXTERN(u16, sEvolutionSparklesPalData, 16);
PC_ASSET_EXTERN(OamData, sOamData_EvolutionSparkles, 1);
typedef AnimCmd EvoSparkleAnim[2];
PC_ASSET_EXTERN(EvoSparkleAnim, sAnimCmds_EvolutionSparkles, 1);
PC_ASSET_EXTERN(u16, sEvolutionSparkleMatrixScales, 12);
PC_ASSET_EXTERN(u32, sMovingBackgroundTiles, EVO_BG_TILES_WORDS);
PC_ASSET_EXTERN(u32, sMovingBackgroundMap1, EVO_BG_MAP_WORDS);
PC_ASSET_EXTERN(u32, sMovingBackgroundMap2, EVO_BG_MAP_WORDS);
PC_ASSET_EXTERN(u16, sBlackPalette, 16);
PC_ASSET_EXTERN(u16, sBgAnim_Pal, EVO_BG_PAL_COLOURS);
typedef u8 EvoBgPalIndexRow[16];
PC_ASSET_EXTERN(EvoBgPalIndexRow, sBgAnim_PalIndexes, EVO_BG_PALETTES);
typedef u8 EvoBgControlRow[4];   // first palette, last palette, repeat count, delay
PC_ASSET_EXTERN(EvoBgControlRow, sBgAnim_PaletteControl, EVO_BG_CONTROL_ROWS);

extern const SpriteTemplate sSpriteTemplate_EvolutionSparkles;

void LoadEvoSparkleSpriteAndPal(void);
void SetEvoSparklesMatrices(void);
// The wave tasks; TASK_NONE (nothing done) when the task list is full.
u8 EvolutionSparkles_SpiralUpward(u16 palNum);
u8 EvolutionSparkles_ArcDown(void);
u8 EvolutionSparkles_CircleInward(void);
u8 EvolutionSparkles_SprayAndFlash(u16 species);
u8 EvolutionSparkles_SprayAndFlash_Trade(u16 species);
u8 CycleEvolutionCritterSprite(u8 preEvoSpriteId, u8 postEvoSpriteId);

// The background animation; starting it does nothing when the heap or the
// task list is short.
void StartBgAnimation(bool8 isLink);
void IsMovingBackgroundTaskRunning(void);
void StopBgAnimation(void);
void RestoreBgAfterAnim(void);
void CreateBgAnimTask(bool8 isLink);
void InitMovingBgPalette(u16 *palettes);

void Task_UpdateBgPalette(u8 taskId);
void Task_AnimateBg(u8 taskId);
