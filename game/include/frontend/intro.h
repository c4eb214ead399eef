// The opening cinematic between the copyright screen and the title screen:
// the developer's logo revealed by a shooting star, sparkles and a growing
// window, then three short scenes of a fight between two creatures. A,
// Select or Start skips to the title screen at any moment.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Sprite tags.
#define GFXTAG_STAR 0
#define GFXTAG_SPARKLES_SMALL 1
#define GFXTAG_SPARKLES_BIG 2
#define GFXTAG_BFLD_LOGO 3
#define GFXTAG_PRESENTS 4
#define GFXTAG_SCENE3_SPIKEHORN 5
#define GFXTAG_SCENE2_SHADEGRIN 6
#define GFXTAG_SCENE2_SPIKEHORN 7
#define GFXTAG_SCENE3_GRASS 8
#define GFXTAG_SCENE3_SHADEGRIN 9
#define GFXTAG_SCENE3_SWIPE 10
#define GFXTAG_SCENE3_RECOIL_DUST 11
#define PALTAG_STAR 0
#define PALTAG_SPARKLES 1
#define PALTAG_BFLD 3
#define PALTAG_SHADEGRIN 6
#define PALTAG_SPIKEHORN 7
#define PALTAG_SCENE3_GRASS 8
#define PALTAG_SCENE3_SWIPE 10
#define PALTAG_SCENE3_RECOIL_DUST 11

// Animations.
#define ANIM_SPIKEHORN_NORMAL 0
#define ANIM_SPIKEHORN_CRY 1
#define ANIM_SPIKEHORN_CROUCH 2
#define ANIM_SPIKEHORN_HOP 3
#define ANIM_SPIKEHORN_ATTACK 4
#define AFFINEANIM_NORMAL 0
#define AFFINEANIM_ZOOM 1
#define ANIM_SPARKLE_LOOP 0
#define ANIM_SPARKLE_ONCE 1
#define ANIM_SWIPE_TOP 0
#define ANIM_SWIPE_BOTTOM 1

// Background layers by scene.
#define BG_BFLD_TEXT_LOGO 2
#define BG_BFLD_BACKGROUND 3
#define WIN_BFLD_TEXT_LOGO 0
#define BG_SCENE1_GRASS 0
#define BG_SCENE1_BACKGROUND 1
#define BG_SCENE2_PLANTS 0
#define BG_SCENE2_SPIKEHORN 1
#define BG_SCENE2_SHADEGRIN 2
#define BG_SCENE2_BACKGROUND 3
#define BG_SCENE3_SHADEGRIN 0
#define BG_SCENE3_BACKGROUND 1

#define INTRO_SPECIES_SPIKEHORN 33
#define INTRO_SONG 277
#define INTRO_SE_STAR 321
#define INTRO_HEAP_SIZE 0x20000
#define INTRO_STAR_SPARKLE_SEED 0x151B9245u
#define INTRO_RECOIL_DUST_SEED 0x4757
#define INTRO_TEXT_SPARKLE_COORDS 9
#define INTRO_ZOOM_ANCHORS 4
#define INTRO_LOGO_GFX_SIZE 1024   // the logo picture, 32 by 64 pixels
// The lettering is 144 by 16 pixels: 36 tiles.
#define INTRO_TEXT_GFX_SIZE 1152

// Compressed data: a capacity of the decompressed size with the format's
// worst-case overhead, in 32-bit words.
#define INTRO_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
// Capacities (chosen): a layer's tiles, a 64x64 map, a sprite sheet.
#define INTRO_BG_TILES_SIZE 0x8000
#define INTRO_BG_MAP_SIZE 0x2000
#define INTRO_SHEET_SIZE 0x1000
#define INTRO_ANIM_COMMANDS 16         // chosen: a strip of frames with its end or jump
#define INTRO_AFFINE_ANIM_COMMANDS 8   // chosen

// Rows of sIntroOamData, one per sprite kind.
enum
{
    INTRO_OAM_STAR,
    INTRO_OAM_SPARKLES_SMALL,
    INTRO_OAM_SPARKLES_BIG,
    INTRO_OAM_BFLD_LOGO,
    INTRO_OAM_SCENE2_SPIKEHORN,
    INTRO_OAM_SCENE2_SHADEGRIN,
    INTRO_OAM_SCENE3_SPIKEHORN,
    INTRO_OAM_SCENE3_GRASS,
    INTRO_OAM_SCENE3_SHADEGRIN,
    INTRO_OAM_SCENE3_SWIPE,
    INTRO_OAM_SCENE3_RECOIL_DUST,
    INTRO_OAM_COUNT
};

// Rows of sIntroAnims: each sprite kind's animations in order.
enum
{
    INTRO_ANIM_STAR,
    INTRO_ANIM_SPARKLES_SMALL,   // loop, once
    INTRO_ANIM_SPARKLES_BIG = INTRO_ANIM_SPARKLES_SMALL + 2,
    INTRO_ANIM_BFLD_LOGO,
    INTRO_ANIM_SCENE2_SPIKEHORN,
    INTRO_ANIM_SCENE2_SHADEGRIN,
    INTRO_ANIM_SCENE3_SPIKEHORN,   // normal, cry, crouch, hop, attack
    INTRO_ANIM_SCENE3_GRASS = INTRO_ANIM_SCENE3_SPIKEHORN + 5,
    INTRO_ANIM_SCENE3_SHADEGRIN,                                 // top left, top right, bottom left, bottom right
    INTRO_ANIM_SCENE3_SWIPE = INTRO_ANIM_SCENE3_SHADEGRIN + 4,   // top, bottom
    INTRO_ANIM_SCENE3_RECOIL_DUST = INTRO_ANIM_SCENE3_SWIPE + 2,
    INTRO_ANIM_COUNT
};

// Rows of sIntroAffineAnims: normal and zoom of the scene 3 creatures.
enum
{
    INTRO_AFFINE_SPIKEHORN,
    INTRO_AFFINE_SHADEGRIN = INTRO_AFFINE_SPIKEHORN + 2,
    INTRO_AFFINE_COUNT = INTRO_AFFINE_SHADEGRIN + 2
};

typedef AnimCmd IntroAnim[INTRO_ANIM_COMMANDS];
typedef AffineAnimCmd IntroAffineAnim[INTRO_AFFINE_ANIM_COMMANDS];

struct IntroSequenceData;
typedef void (*IntroCallback)(IntroSequenceData *);

struct IntroSequenceData
{
    IntroCallback callback;
    u8 state;
    u8 taskId;
    bool8 shadegrinAttackLanded;
    u16 timer;
    Sprite *brightfoldLogoArtSprite;
    Sprite *scene3SpikehornSprite;
    Sprite *scene2ShadegrinSprite;
    Sprite *scene2SpikehornSprite;
    Sprite *scene3GrassSprite;
    Sprite *scene3ShadegrinSprites[4];
    u8 brightfoldLogoGfx[INTRO_LOGO_GFX_SIZE];
    u8 brightfoldTextGfx[INTRO_TEXT_GFX_SIZE];
};

// --- Game data ---
PC_ASSET_EXTERN(BgTemplate, sBgTemplates_BrightfoldScene, 2);
PC_ASSET_EXTERN(BgTemplate, sBgTemplates_Scene1, 2);
PC_ASSET_EXTERN(BgTemplate, sBgTemplates_Scene2, 4);
PC_ASSET_EXTERN(BgTemplate, sBgTemplates_Scene3, 2);
// Window 0 and the closing dummy template.
PC_ASSET_EXTERN(WindowTemplate, sIntroWindowTemplates, 2);
PC_ASSET_EXTERN(u16, sBrightfoldBg_Pal, 16);
PC_ASSET_EXTERN(u32, sBrightfoldBg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sBrightfoldBg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u16, sBrightfoldLogo_Pal, 16);
PC_ASSET_EXTERN(u32, sBrightfoldText_Gfx, INTRO_LZ_WORDS(INTRO_TEXT_GFX_SIZE));
PC_ASSET_EXTERN(u32, sBrightfoldLogo_Gfx, INTRO_LZ_WORDS(INTRO_LOGO_GFX_SIZE));
PC_ASSET_EXTERN(u16, sScene1_Grass_Pal, 16);
PC_ASSET_EXTERN(u16, sScene1_Bg_Pal, 16);
PC_ASSET_EXTERN(u32, sScene1_Bg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene1_Bg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u32, sScene1_Grass_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene1_Grass_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u16, sScene2_Bg_Pal, 48);
PC_ASSET_EXTERN(u16, sShadegrin_Pal, 16);
PC_ASSET_EXTERN(u16, sScene2_SpikehornClose_Pal, 16);
PC_ASSET_EXTERN(u32, sScene2_Bg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene2_Bg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u32, sScene2_Plants_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene2_Plants_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u32, sScene2_SpikehornClose_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene2_SpikehornClose_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u32, sScene2_ShadegrinClose_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene2_ShadegrinClose_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u16, sScene3_Bg_Pal, 32);
PC_ASSET_EXTERN(u32, sScene3_Bg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene3_Bg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_EXTERN(u32, sScene3_ShadegrinAnim_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_EXTERN(u32, sScene3_ShadegrinAnim_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
// Sprite sheets by tile tag 0-11, sprite palettes by palette tag 0-11 (the
// unused tags stay empty).
typedef u32 IntroSheet[INTRO_LZ_WORDS(INTRO_SHEET_SIZE)];
PC_ASSET_EXTERN(IntroSheet, sIntroSpriteSheetGfx, 12);
PC_ASSET_EXTERN(u16, sIntroSpriteSheetSizes, 12);
typedef u16 IntroPalette[16];
PC_ASSET_EXTERN(IntroPalette, sIntroSpritePals, 12);
PC_ASSET_EXTERN(OamData, sIntroOamData, INTRO_OAM_COUNT);
PC_ASSET_EXTERN(IntroAnim, sIntroAnims, INTRO_ANIM_COUNT);
PC_ASSET_EXTERN(IntroAffineAnim, sIntroAffineAnims, INTRO_AFFINE_COUNT);
typedef s16 IntroCoord[2];
PC_ASSET_EXTERN(IntroCoord, sTextSparkleCoords, INTRO_TEXT_SPARKLE_COORDS);
PC_ASSET_EXTERN(IntroCoord, sShadegrinZoomMatrixAnchors, INTRO_ZOOM_ANCHORS);
// The small name sparkles' counter step per frame; 0 counts as 1.
PC_ASSET_EXTERN(s16, sTextSparkleStep, 1);

// --- Callbacks and tasks ---
void CB2_SetUpIntro(void);
void CB2_Intro(void);
void VBlankCB_Intro(void);
void Task_CallIntroCallback(u8 taskId);
void StartIntroSequence(void);
void SetIntroCB(IntroSequenceData *ptr, IntroCallback callback);

// The scenes, in order.
void IntroCB_Init(IntroSequenceData *ptr);
void IntroCB_BFLD_OpenWindow(IntroSequenceData *ptr);
void IntroCB_BFLD_Star(IntroSequenceData *ptr);
void IntroCB_BFLD_RevealName(IntroSequenceData *ptr);
void IntroCB_BFLD_RevealLogo(IntroSequenceData *ptr);
void IntroCB_Scene1(IntroSequenceData *ptr);
void IntroCB_Scene2(IntroSequenceData *ptr);
void IntroCB_Scene3_Entrance(IntroSequenceData *ptr);
void IntroCB_Scene3_Fight(IntroSequenceData *ptr);
void IntroCB_ExitToTitleScreen(IntroSequenceData *ptr);

// The pieces the scenes start, reachable for stepping one alone.
void BFLDScene_LoadGfxCreateStar(void);
void BFLDScene_CreateStarSparkle(s16 x, s16 y, u16 value);
void BFLDScene_StartNameSparklesSmall(void);
void BFLDScene_StartNameSparklesBig(void);
void Scene2_CreateCritterSprites(IntroSequenceData *ptr);
void Scene2_DestroyCritterSprites(IntroSequenceData *ptr);
Sprite *Scene3_CreateSpikehornSprite(void);
void Scene3_StartSpikehornHop(Sprite *sprite, u16 frames, s16 distance, u8 sineShift);
void Scene3_StartSpikehornRecoil(Sprite *sprite);
void Scene3_StartSpikehornCry(Sprite *sprite);
void Scene3_StartSpikehornAttack(Sprite *sprite);
bool8 Scene3_SpikehornAnimIsRunning(Sprite *sprite);
void Intro_ResetGpuRegs(void);
void LoadFightSceneSpriteGraphics(void);
