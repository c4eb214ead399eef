// The battle backgrounds as other modules see them: the layer and window
// set-up and the battle text box.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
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
// The battle's background templates. Placeholder until the battle scene
// lands: tests set them.
extern BgTemplate gBattleBgTemplates[BATTLE_BG_TEMPLATE_COUNT];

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

// The battle's four layers and text windows, its interrupts and display.
void InitBattleBgsVideo(void);
// The text box's tiles, tilemap (copied to video memory) and palette.
// Placeholder until the battle scene lands: no menu frames or terrain.
void LoadBattleTextboxAndBackground(void);

// --- Placeholders: the battle screen's set-up ---
// Not built yet: each does nothing.
void BattleInterfaceSetWindowPals(void);
void DrawBattleEntryBackground(void);
// The link VS screen task (its data words 1-5 as the battle start sets
// them). Not built yet: it idles.
void InitLinkBattleVsScreen(u8 taskId);

// Starts the battle intro slide for a battle terrain (0-9). Not built yet:
// records its call and starts a task that ends the slide in its first
// frame (clears bit 0 of gIntroSlideFlags).
void HandleIntroSlide(u8 terrain);
