// The trade scene as other screens use it: its graphics, its text window
// and the yes/no box that the trade evolution scene draws over it.
#pragma once
#include "gfx/bg.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define TRADE_VNT_GFX_SIZE 0x1420
#define TRADE_VNT_PAL_COLOURS 0x50   // 0xA0 bytes
#define TRADE_SHADOW_TILEMAP_SIZE 0x1000
#define TRADE_BG_TEMPLATE_COUNT 4
#define TRADE_MESSAGE_WINDOW_COUNT 3   // chosen: the message window, one more, the end

// The handheld artwork, its palette and the creature's shadow map; the
// egg hatch scene shows them too.
PC_ASSET_EXTERN(u8, gTradeVnt_Gfx, TRADE_VNT_GFX_SIZE);
PC_ASSET_EXTERN(u16, gTradeVnt2_Pal, TRADE_VNT_PAL_COLOURS);
PC_ASSET_EXTERN(u8, gTradeOrHatchCritterShadowTilemap, TRADE_SHADOW_TILEMAP_SIZE);
PC_ASSET_EXTERN(WindowTemplate, gTradeEvolutionSceneYesNoWindowTemplate, 1);
PC_ASSET_EXTERN(BgTemplate, sTradeAnimBgTemplates, TRADE_BG_TEMPLATE_COUNT);
PC_ASSET_EXTERN(WindowTemplate, sTradeMessageWindowTemplates, TRADE_MESSAGE_WINDOW_COUNT);

// Clears the window with colour 15, prints the text in the trade colours
// and copies the window to video memory.
void DrawTextOnTradeWindow(u8 windowId, const u8 *text, s8 speed);
// The scene's layers, tilemap buffers (layers 0, 1 and 3), text box and
// windows.
void LoadTradeAnimGfx(void);
// Clears and shows the trade text window.
void LinkTradeDrawWindow(void);
// The layer offsets, controls and display of the creature's stage.
void InitTradeSequenceBgGpuRegs(void);
