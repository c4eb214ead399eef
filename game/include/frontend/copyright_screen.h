// The copyright screen, first screen of every start, and the boot steps that
// load the save before the road goes on to the cinematic.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

// The notice's graphics (game data): LZ77-compressed 4-bit tiles and 32x32
// tilemap, one 16-colour palette. Compressed capacities chosen: the tiles of
// a full screen block set, and a tilemap with its worst-case overhead.
#define COPYRIGHT_GFX_CAPACITY 0x4000
#define COPYRIGHT_MAP_CAPACITY 0x0A00
PC_ASSET_EXTERN(u32, sCopyright_Gfx, COPYRIGHT_GFX_CAPACITY / 4);
PC_ASSET_EXTERN(u32, sCopyright_Map, COPYRIGHT_MAP_CAPACITY / 4);
PC_ASSET_EXTERN(u16, sCopyright_Pal, 16);

// The frames of the screen, counted in gMain.state.
#define COPYRIGHT_NOTICE_FRAMES 140

// The first main callback after boot: the notice, then once the boot steps.
void CB2_InitCopyrightScreenAfterBootup(void);
// The re-entry after the title screen idled: the notice again, no reload.
void CB2_InitCopyrightScreenAfterTitleScreen(void);
// TRUE while the screen runs; FALSE on the one frame its fade-out ends.
bool8 SetUpCopyrightScreen(void);
void VBlankCB_Copyright(void);
void SerialCB_CopyrightScreen(void);
// Waits for the fade to end, then sets up the cinematic.
void CB2_WaitFadeBeforeSetUpIntro(void);
// Loads the notice's graphics at those byte offsets of video memory and that
// palette offset.
void LoadCopyrightGraphics(u16 charBase, u16 screenBase, u16 paletteOffset);
