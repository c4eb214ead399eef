// The battle backgrounds as other modules see them: the layer and window
// set-up, the text box and menu window graphics, the terrain and entry
// backgrounds, and the link VS screen.
#pragma once
#include "battle_scene/battle_intro.h"
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Fields of GetBattleBgTemplateData.
#define BATTLE_BG_FIELD_BG 0
#define BATTLE_BG_FIELD_CHAR_BASE 1
#define BATTLE_BG_FIELD_MAP_BASE 2
#define BATTLE_BG_FIELD_SCREEN_SIZE 3
#define BATTLE_BG_FIELD_PALETTE_MODE 4
#define BATTLE_BG_FIELD_PRIORITY 5
#define BATTLE_BG_FIELD_BASE_TILE 6

#define BATTLE_BG_TEMPLATE_COUNT 4
// The battle's background templates (game data).
PC_ASSET_EXTERN(BgTemplate, gBattleBgTemplates, BATTLE_BG_TEMPLATE_COUNT);

// One field of a battle background template; 0 for a template or field
// past the table.
u8 GetBattleBgTemplateData(u8 bg, u8 field);

// The battle text windows, ended by DUMMY_WIN_TEMPLATE or the object's end.
#define BATTLE_WINDOW_TEMPLATE_COUNT 26   // 25 windows and the end
PC_ASSET_EXTERN(WindowTemplate, sStandardBattleWindowTemplates, BATTLE_WINDOW_TEMPLATE_COUNT);
// The battle text box: compressed tiles, tilemap and 32-colour palette.
#define BATTLE_TEXTBOX_GFX_SIZE 0x2420       // chosen: 8 KiB of tiles as literals
#define BATTLE_TEXTBOX_TILEMAP_SIZE 0x1220   // chosen: a 64 x 32 tilemap as literals
#define BATTLE_TEXTBOX_PAL_SIZE 0x50         // chosen: 64 bytes as literals
PC_ASSET_EXTERN(u8, gBattleInterface_Textbox_Gfx, BATTLE_TEXTBOX_GFX_SIZE);
PC_ASSET_EXTERN(u8, gBattleInterface_Textbox_Tilemap, BATTLE_TEXTBOX_TILEMAP_SIZE);
PC_ASSET_EXTERN(u8, gBattleInterface_Textbox_Pal, BATTLE_TEXTBOX_PAL_SIZE);

// --- Terrains ---
#define BATTLE_TERRAIN_GRASS 0
#define BATTLE_TERRAIN_LONG_GRASS 1
#define BATTLE_TERRAIN_SAND 2
#define BATTLE_TERRAIN_UNDERWATER 3
#define BATTLE_TERRAIN_WATER 4
#define BATTLE_TERRAIN_POND 5
#define BATTLE_TERRAIN_MOUNTAIN 6
#define BATTLE_TERRAIN_CAVE 7
#define BATTLE_TERRAIN_BUILDING 8
#define BATTLE_TERRAIN_LINK 10
#define BATTLE_TERRAIN_GYM 11
#define BATTLE_TERRAIN_LEADER 12
#define BATTLE_TERRAIN_CHAMPION 19
#define BATTLE_TERRAIN_COUNT 20

// A terrain's graphics as the game data stores them: addresses of LZ77
// data (tiles, tilemap, entry tiles, entry tilemap, 48-colour palette). A
// null or out-of-place address loads nothing.
struct BattleBackground
{
    PcAddr tileset;
    PcAddr tilemap;
    PcAddr entryTileset;
    PcAddr entryTilemap;
    PcAddr palette;
};
static_assert(sizeof(BattleBackground) == 20);
PC_ASSET_EXTERN(BattleBackground, sBattleTerrainTable, BATTLE_TERRAIN_COUNT);

// The link VS frame: tiles, tilemap and 16-colour palette, and the V and S
// letters' tiles (LZ77 data).
#define VS_FRAME_GFX_SIZE 0x2420       // chosen: 8 KiB of tiles as literals
#define VS_FRAME_TILEMAP_SIZE 0x1220   // chosen: a 64 x 32 tilemap as literals
#define VS_FRAME_PAL_SIZE 0x30         // chosen: 32 bytes as literals
#define VS_LETTERS_GFX_SIZE 0x1220     // chosen: 4 KiB of tiles as literals
#define VS_LETTERS_TILES_SIZE 0x1000   // both letters, 64 x 64 pixels each
PC_ASSET_EXTERN(u8, gVsFrame_Gfx, VS_FRAME_GFX_SIZE);
PC_ASSET_EXTERN(u8, gVsFrame_Tilemap, VS_FRAME_TILEMAP_SIZE);
PC_ASSET_EXTERN(u8, gVsFrame_Pal, VS_FRAME_PAL_SIZE);
PC_ASSET_EXTERN(u32, gVsLettersGfx, VS_LETTERS_GFX_SIZE / 4);

// The VS screen's outcome texts.
#define VS_OUTCOME_TEXT_CAPACITY 16   // chosen: one short word each
PC_ASSET_EXTERN(u8, gText_Win, VS_OUTCOME_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Loss, VS_OUTCOME_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Draw, VS_OUTCOME_TEXT_CAPACITY);

#define VS_LETTERS_TAG 10000

// The battle's four layers and text windows, its interrupts and display.
void InitBattleBgsVideo(void);
// The layers and windows alone (the screen rebuild after a menu).
void BattleInitBgsAndWindows(void);
// The text box's tiles, tilemap (copied to video memory) and palette, the
// menu window graphics, and the terrain's background.
void LoadBattleTextboxAndBackground(void);
// The player's window frame twice, the menu colours and, in the first and
// the demo battles, the message window frame.
void LoadBattleMenuWindowGfx(void);
// Tiles at character block 2, tilemap at 0xD000, palette into background
// palettes 2-4; a terrain past the table loads the plain terrain.
void LoadBattleTerrainGfx(u16 terrain);
// The terrain the battle shows: link and tower battles, the demo, two
// trainer classes and the map's battle scene override gBattleTerrain.
u8 GetBattleTerrainOverride(void);
void DrawMainBattleBackground(void);
// The entry background the intro slide uncovers; the VS frame in link
// battles.
void DrawBattleEntryBackground(void);
// Colour 0 of two runs of window tiles becomes colours 15 and 6.
void BattleInterfaceSetWindowPals(void);
// The link VS screen task (its data words 1-5 as the battle start sets
// them).
void InitLinkBattleVsScreen(u8 taskId);
void DrawLinkBattleParticipantCritterBalls(u8 taskId, u8 multiplayerId, u8 bgId, u8 destX, u8 destY);
void DrawLinkBattleVsScreenOutcomeText(void);
