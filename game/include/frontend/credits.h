// The ending credits: a small interpreter over the credits script prints the
// staff pages over scrolling field scenes, plays the four creature scenes,
// shows the closing pages, then waits for A and restarts the game.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define CREDITS_SCRIPT_CAPACITY 256   // chosen: commands of the credits script
#define CREDITS_TEXT_COUNT 43
#define CREDITS_TEXT_CAPACITY 256        // chosen: one title or names text as printed
#define CREDITS_STAFF_TEXT_CAPACITY 64   // chosen: the game's title line
#define CREDITS_MAP_SCENES 13
#define CREDITS_MAP_SCENE_CMDS 4
#define CREDITS_SPRITE_ROWS 5
#define CREDITS_CRITTER_SCENES 4
#define CREDITS_CLOSING_PAGES 2
#define CREDITS_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
#define CREDITS_SPRITE_SHEET_SIZE 0x3000
#define CREDITS_CHARACTERS 3   // the player (male, female) and the rival
#define CREDITS_GROUNDS 3      // grass, dirt, city pavement
#define CREDITS_ANIM_CMDS 16   // chosen: commands of one animation
#define CREDITS_ANIMS 3        // the character, the running ground, the still ground
#define CREDITS_BALL_TILES_SIZE 0x2000
#define CREDITS_BALL_MAP_SIZE 0x500
#define CREDITS_CIRCLE_TILES_SIZE 0x2000
#define CREDITS_CIRCLE_MAP_SIZE 0x400
#define CREDITS_DRAWN_PIC_SIZE 0x800   // chosen: a 64 x 64 picture of 16 colours
#define CREDITS_PAGE_TILES_SIZE 0x2000
#define CREDITS_PAGE_MAP_SIZE 0x800
#define CREDITS_FLAG_NO_MAP_NAME 0x4000
#define CREDITS_TASK_NONE 0xFF

// Commands of the credits script.
enum CreditsScrCmd
{
    CREDITSSCRCMD_PRINT,
    CREDITSSCRCMD_MAPNEXT,
    CREDITSSCRCMD_MAP,
    CREDITSSCRCMD_CRITTER,
    CREDITSSCRCMD_THEENDGFX,
    CREDITSSCRCMD_WAITBUTTON,
};

// Steps of the credits' main loop.
enum CreditsSceneIdx
{
    CREDITSSCENE_INIT_WIN0,
    CREDITSSCENE_SETUP_DARKEN_EFFECT,
    CREDITSSCENE_OPEN_WIN0,
    CREDITSSCENE_LOAD_PLAYER_SPRITE_AT_SUMMITRY,
    CREDITSSCENE_PRINT_TITLE_STAFF,
    CREDITSSCENE_WAIT_TITLE_STAFF,
    CREDITSSCENE_EXEC_CMD,
    CREDITSSCENE_PRINT_ADDPRINTER1,
    CREDITSSCENE_PRINT_ADDPRINTER2,
    CREDITSSCENE_PRINT_DELAY,
    CREDITSSCENE_MAPNEXT_DESTROYWINDOW,
    CREDITSSCENE_MAPNEXT_LOADMAP,
    CREDITSSCENE_MAP_LOADMAP_CREATESPRITES,
    CREDITSSCENE_CRITTER_DESTROY_ASSETS,
    CREDITSSCENE_CRITTER_SHOW,
    CREDITSSCENE_THEEND_DESTROY_ASSETS,
    CREDITSSCENE_THEEND_SHOW,
    CREDITSSCENE_WAITBUTTON,
    CREDITSSCENE_TERMINATE,
};

// One command of the credits script (4 bytes of game data).
struct CreditsScrcmd
{
    u8 cmd;
    u8 param;
    u16 duration;   // frames
};
static_assert(sizeof(CreditsScrcmd) == 4);

// One staff page: the addresses of its title and names texts.
struct CreditsTextHeader
{
    PcAddr title;
    PcAddr names;
};
static_assert(sizeof(CreditsTextHeader) == 8);

struct CreditsResources
{
    u8 mainseqno;
    u8 subseqno;
    u8 taskId;   // the player/rival sprite task, CREDITS_TASK_NONE when none
    u16 timer;
    u16 scrcmdidx;
    u8 canSpeedThrough;   // 1 while a field scene is on screen
    u8 whichCritter;      // the parameter of the current command
    u8 windowId;
    bool8 windowIsActive;
    u16 creditsCritterTimer;
    u16 unk_0E;
    u8 ovwldseqno;
    u8 unk_1D;   // frame counter of the field scenes
};

// --- Game data ---
typedef u8 CreditsTextColors[3];
typedef u16 CreditsSpriteParams[3];   // character, ground, movement
typedef u32 CreditsSpriteSheet[CREDITS_LZ_WORDS(CREDITS_SPRITE_SHEET_SIZE)];
typedef u16 CreditsPalette[16];
typedef AnimCmd CreditsAnim[CREDITS_ANIM_CMDS];
typedef WindowTemplate CreditsCritterWindows[3];
typedef u8 CreditsDrawnPics[2][CREDITS_DRAWN_PIC_SIZE];
typedef u32 CreditsPageTiles[CREDITS_LZ_WORDS(CREDITS_PAGE_TILES_SIZE)];
typedef u32 CreditsPageMap[CREDITS_LZ_WORDS(CREDITS_PAGE_MAP_SIZE)];
typedef u16 CreditsPagePalette[256];
PC_ASSET_EXTERN(CreditsScrcmd, sCreditsScript, CREDITS_SCRIPT_CAPACITY);
PC_ASSET_EXTERN(CreditsTextHeader, sCreditsTexts, CREDITS_TEXT_COUNT);
PC_ASSET_EXTERN(u8, gString_CritterKestrel_Staff, CREDITS_STAFF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, sTextColor_Header, 3);
PC_ASSET_EXTERN(u8, sTextColor_Regular, 3);
PC_ASSET_EXTERN(WindowTemplate, sCreditsWindowTemplate, 1);
PC_ASSET_EXTERN(CreditsSpriteParams, sPlayerRivalSpriteParams, CREDITS_SPRITE_ROWS);
PC_ASSET_EXTERN(CreditsSpriteSheet, sCreditsCharacter_Gfx, CREDITS_CHARACTERS);
PC_ASSET_EXTERN(CreditsPalette, sCreditsCharacter_Pals, CREDITS_CHARACTERS);
PC_ASSET_EXTERN(CreditsSpriteSheet, sCreditsGround_Gfx, CREDITS_GROUNDS);
PC_ASSET_EXTERN(CreditsPalette, sCreditsGround_Pals, CREDITS_GROUNDS);
PC_ASSET_EXTERN(OamData, sCreditsOamData, 2);   // the character, the ground
PC_ASSET_EXTERN(CreditsAnim, sCreditsAnims, CREDITS_ANIMS);
PC_ASSET_EXTERN(BgTemplate, sBgTemplates_CritterSceneOrTheEnd, 3);
PC_ASSET_EXTERN(CreditsCritterWindows, sCreditsCritterWindowTemplates, CREDITS_CRITTER_SCENES);
PC_ASSET_EXTERN(CreditsDrawnPics, sCreditsCritterDrawnPics, CREDITS_CRITTER_SCENES);
PC_ASSET_EXTERN(CreditsPalette, sCreditsBallPals, CREDITS_CRITTER_SCENES);
PC_ASSET_EXTERN(u32, sCreditsBall_Gfx, CREDITS_LZ_WORDS(CREDITS_BALL_TILES_SIZE));
PC_ASSET_EXTERN(u32, sCreditsBall_Map, CREDITS_LZ_WORDS(CREDITS_BALL_MAP_SIZE));
PC_ASSET_EXTERN(u32, sCreditsCircle_Gfx, CREDITS_LZ_WORDS(CREDITS_CIRCLE_TILES_SIZE));
PC_ASSET_EXTERN(u32, sCreditsCircle_Map, CREDITS_LZ_WORDS(CREDITS_CIRCLE_MAP_SIZE));
PC_ASSET_EXTERN(u16, sCreditsCircle_Pal, 16);
PC_ASSET_EXTERN(CreditsPageTiles, sCopyrightOrTheEnd_Gfx, CREDITS_CLOSING_PAGES);
PC_ASSET_EXTERN(CreditsPageMap, sCopyrightOrTheEnd_Map, CREDITS_CLOSING_PAGES);
PC_ASSET_EXTERN(CreditsPagePalette, sCopyrightOrTheEnd_Pal, CREDITS_CLOSING_PAGES);

// The field's credits scenes: 13 lists of four commands, built from code.
extern const CreditsOverworldCmd sOverworldMapScenes[CREDITS_MAP_SCENES][CREDITS_MAP_SCENE_CMDS];

// The running credits' record (null outside the credits).
extern CreditsResources *sCreditsMgr;

// The script special: starts the credits.
u16 DoCredits(void);
void CB2_Credits(void);
// The species shown by creature scene 0-3 (0 for any other).
u16 GetCreditsCritterSpecies(u8 whichCritter);
