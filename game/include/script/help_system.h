// The help screen overlay, and the utilities that store and restore the
// screen an overlay covers (callbacks, display registers, the tiles at video
// offset 0xC000, text colours) and render game text into 4-bit tiles.
#pragma once
#include "vnt/types.h"

#define HELP_MAP_TILES_OFFSET 0xC000
#define HELP_MAP_TILES_SIZE 0x4000

extern bool8 gHelpSystemEnabled;
// While 0 the help screen lowers the music to half volume while it is open.
extern u8 gDisableHelpSystemVolumeReduce;

void HelpSystem_Disable(void);
void HelpSystem_Enable(void);
// True when the help screen took this frame.
bool8 RunHelpSystemCallback(void);

// The vertical- and horizontal-blank callbacks: stored, then cleared.
void SaveCallbacks(void);
void RestoreCallbacks(void);
// DISPCNT, BG0CNT, BG0HOFS, BG0VOFS and BLDCNT through the register mirror.
void SaveMapGPURegs(void);
void RestoreGPURegs(void);
// 16 KiB of video memory from offset 0xC000, through the DMA queue.
void SaveMapTiles(void);
void RestoreMapTiles(void);
void SaveMapTextColors(void);
void RestoreMapTextColors(void);

// Renders text in a font (0 small, 4 male, 5 female, any other the normal
// font) at pixel (x, y) of a tile-ordered 4-bit surface `width` by `height`
// tiles, in the current text colours; glyphs are cut at the surface's edge,
// a new line starts one glyph height lower at x. Control codes and
// placeholders are skipped.
void HelpSystemRenderText(u8 fontId, u8 *dest, const u8 *text, u8 x, u8 y, u8 width, u8 height);
