// The title screen: the logo, the box-art creature, the copyright line with
// its blinking prompt and the border, the scripted reveal, and the run scene
// with the edition's effect, until the player starts, picks a key
// combination, or the screen idles back to the copyright screen.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Scenes, in the order of sSceneFuncs.
#define TITLESCREENSCENE_INIT 0
#define TITLESCREENSCENE_FLASHSPRITE 1
#define TITLESCREENSCENE_FADEIN 2
#define TITLESCREENSCENE_RUN 3
#define TITLESCREENSCENE_RESTART 4
#define TITLESCREENSCENE_CRY 5

// Sprite tags.
#define TILE_TAG_FLAME_OR_LEAF 0
#define TILE_TAG_BLANK_OR_STREAK 1
#define TILE_TAG_BLANK 2
#define TILE_TAG_SLASH 3
#define PAL_TAG_DEFAULT 0
#define PAL_TAG_SLASH 1

#define TITLE_SCREEN_IDLE_FRAMES 2700
#define TITLE_SONG 278

// Compressed data: a capacity of the decompressed size with the format's
// worst-case overhead, in 32-bit words.
#define TITLE_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
// Background graphics capacities (chosen): a layer's tiles, a 64x32 map.
#define TITLE_BG_TILES_SIZE 0x8000
#define TITLE_BG_MAP_SIZE 0x1000
#define TITLE_LOGO_PALETTES 13
#define TITLE_ANIM_COMMANDS 16   // chosen: a looping strip of frames with its jump
#define FLAME_X_POSITIONS 15
#define STREAK_Y_POSITIONS 8

typedef AnimCmd TitleScreenAnim[TITLE_ANIM_COMMANDS];

// --- Game data ---
PC_ASSET_EXTERN(BgTemplate, sBgTemplates, 4);
PC_ASSET_EXTERN(u32, gGraphics_TitleScreen_GameTitleLogoTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, gGraphics_TitleScreen_GameTitleLogoMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_EXTERN(u16, gGraphics_TitleScreen_GameTitleLogoPals, TITLE_LOGO_PALETTES * 16);
PC_ASSET_EXTERN(u32, gGraphics_TitleScreen_BoxArtCritterTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, gGraphics_TitleScreen_BoxArtCritterMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_EXTERN(u16, gGraphics_TitleScreen_BoxArtCritterPals, 16);
PC_ASSET_EXTERN(u32, gGraphics_TitleScreen_CopyrightPressStartTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, gGraphics_TitleScreen_CopyrightPressStartMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
PC_ASSET_EXTERN(u16, gGraphics_TitleScreen_BackgroundPals, 16);
PC_ASSET_EXTERN(u32, sBorderBgTiles, TITLE_LZ_WORDS(TITLE_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sBorderBgMap, TITLE_LZ_WORDS(TITLE_BG_MAP_SIZE));
// Sprite sheets of both editions; each cartridge fills its own.
PC_ASSET_EXTERN(u32, sFlames_Gfx, TITLE_LZ_WORDS(1280));
PC_ASSET_EXTERN(u32, sBlankFlames_Gfx, TITLE_LZ_WORDS(1280));
PC_ASSET_EXTERN(u32, sLeaves_Gfx, TITLE_LZ_WORDS(1408));
PC_ASSET_EXTERN(u32, sStreak_Gfx, TITLE_LZ_WORDS(256));
PC_ASSET_EXTERN(u32, gTitleScreen_BlankSprite_Tiles, TITLE_LZ_WORDS(1024));
PC_ASSET_EXTERN(u32, sSlash_Gfx, TITLE_LZ_WORDS(2048));
PC_ASSET_EXTERN(u16, sFlames_Pal, 16);
PC_ASSET_EXTERN(u16, sLeaves_Pal, 16);
PC_ASSET_EXTERN(u16, gTitleScreen_Slash_Pal, 16);
// Sprite shapes and animations: flame or leaf, blank flame, streak, blank
// sprite, slash.
PC_ASSET_EXTERN(OamData, sTitleScreenOamData, 5);
PC_ASSET_EXTERN(TitleScreenAnim, sTitleScreenAnims, 5);
PC_ASSET_EXTERN(u8, sFlameXPositions, FLAME_X_POSITIONS);
PC_ASSET_EXTERN(s16, sStreakYPositions, STREAK_Y_POSITIONS);

// The edition's sheets and palettes (the palette list ends with a null).
extern const CompressedSpriteSheet gTitleScreenFlameSheets[4];
extern const CompressedSpriteSheet gTitleScreenLeafSheets[4];
extern const SpritePalette gTitleScreenFlamePals[3];
extern const SpritePalette gTitleScreenLeafPals[3];

// --- Callbacks and tasks ---
void CB2_InitTitleScreen(void);
void CB2_TitleScreenRun(void);
void CB2_FadeOutTransitionToSaveClearScreen(void);
void CB2_FadeOutTransitionToBerryFix(void);
void Task_TitleScreenMain(u8 taskId);
void Task_TitleScreenTimer(u8 taskId);
void Task_TitleScreen_BlinkPressStart(u8 taskId);
void Task_TitleScreen_SlideWin0(u8 taskId);
void Task_FlameSpawner(u8 taskId);
void Task_LeafSpawner(u8 taskId);

// The generator of the edition's effect, kept as a plain 32-bit value in task
// data words field and field + 1: next = state * 1103515245 + 24691, a drawn
// value is next >> 16. Seeding takes fields below 15 and zeroes the upper
// word.
void TitleScreen_srand(u8 taskId, u8 field, u16 seed);
u16 TitleScreen_rand(u8 taskId, u8 field);

// A flame (isFlame) or a blank flame moving by xs, ys in 1/16 pixels a frame;
// FALSE when no sprite could be made.
bool8 CreateFlameSprite(s16 x, s16 y, s16 xs, s16 ys, bool8 isFlame);
void CreateLeafSprite(s16 y, s16 speed, s16 ys);
void CreateStreakSprites(void);

// The brightness of each line for a band whose brightest line is y.
void UpdateScanlineEffectRegBuffer(s16 y);
u8 CreateSlashSprite(void);
// Asks the slash sprite to stop after its sweep (SPRITE_NONE: nothing).
void DeactivateSlashSprite(u8 spriteId);
// TRUE while a slash sprite exists and has not finished.
bool8 IsSlashSpriteDeactivated(u8 spriteId);
