// Window frames and frame graphics: the frame tile sets and palettes, their
// loaders, the frames drawn into a layer's tilemap around a window, and the
// standard menu palette.
//
// The standard layout: the message-box frame tiles start at tile 512 of the
// window's layer with background palette 15, the standard frame (the
// player's frame style) at tile 532 with palette 14.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define DLG_WINDOW_BASE_TILE 512
#define DLG_WINDOW_PALETTE_NUM 15
#define STD_WINDOW_BASE_TILE 532
#define STD_WINDOW_PALETTE_NUM 14

#define TILE_SIZE_4BPP 32
// A window fill byte of one colour.
#define PIXEL_FILL(num) ((u8)((num) | ((num) << 4)))
#define FRAME_TILES 9   // the nine-tile frame sets
#define MESSAGE_WINDOW_TILES 20
#define SIGNPOST_WINDOW_TILES 19
#define NUM_TEXT_WINDOW_PALETTES 5
#define NUM_USER_FRAME_STYLES 10

// One frame style the player can choose: 9 tiles and 16 colours, kept as
// the addresses the game data holds.
struct TextWindowGraphics
{
    PcAddr tiles;
    PcAddr palette;
};
static_assert(sizeof(TextWindowGraphics) == 8);

PC_ASSET_EXTERN(u8, gMenuMessageWindow_Gfx, MESSAGE_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_EXTERN(u8, gSignpostWindow_Gfx, SIGNPOST_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_EXTERN(u8, gHelpMessageWindow_Gfx, MESSAGE_WINDOW_TILES *TILE_SIZE_4BPP);
PC_ASSET_EXTERN(u8, gStdTextWindow_Gfx, FRAME_TILES *TILE_SIZE_4BPP);
PC_ASSET_EXTERN(u8, gQuestLogWindow_Gfx, MESSAGE_WINDOW_TILES *TILE_SIZE_4BPP);
// Five palettes of 16 colours, one after the other.
PC_ASSET_EXTERN(u16, gTextWindowPalettes, NUM_TEXT_WINDOW_PALETTES * 16);
// Frame styles 0-9 (the options' types 1 to 10).
PC_ASSET_EXTERN(TextWindowGraphics, gUserFrames, NUM_USER_FRAME_STYLES);
// 16 colours.
PC_ASSET_EXTERN(u16, gStandardMenuPalette, 16);

// Palette id for 0-3, palette 4 for any other id.
const u16 *GetTextWindowPalette(u8 id);
// Style idx for 0-9, style 0 for any other.
const TextWindowGraphics *GetUserWindowGraphics(u8 idx);
const u16 *GetStdMenuPalette(void);
// Colour 0-15 of the standard menu palette, white above.
u16 GetStdPalColor(u8 colorNum);

// --- Loaders -------------------------------------------------------------------------
//
// Tiles go to tile destOffset of the layer (the window forms use the
// window's layer), 16 colours to colour index palOffset.

void LoadMenuMessageWindowGfx(u8 windowId, u16 destOffset, u8 palOffset);
void LoadMenuMessageWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset);
void LoadSignpostWindowGfx(u8 windowId, u16 destOffset, u8 palOffset);
void LoadSignpostWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset);
void LoadHelpMessageWindowGfx(u8 windowId, u16 destOffset, u8 palOffset);
void LoadHelpMessageWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset);
void LoadStdWindowGfx(u8 windowId, u16 destOffset, u8 palOffset);
void LoadStdWindowGfxOnBg(u8 bgId, u16 destOffset, u8 palOffset);
void LoadStdWindowTiles(u8 windowId, u16 destOffset);
void LoadQuestLogWindowTiles(u8 windowId, u16 destOffset);
void LoadQuestLogWindowTilesOnBg(u8 bgId, u16 destOffset);
// The player's frame style; a stored style above 9 loads style 0. A style
// whose tile or palette address names no place of its size loads nothing of
// that part.
void LoadUserWindowGfx(u8 windowId, u16 destOffset, u8 palOffset);
void LoadUserWindowGfx2(u8 windowId, u16 destOffset, u8 palOffset);
void LoadUserWindowGfxByFrame(u8 windowId, u8 frameType, u16 destOffset, u8 palOffset);
void LoadUserWindowGfxByFrameOnBg(u8 bgId, u8 frameType, u16 destOffset, u8 palOffset);

// The standard frame graphics on window 0's layer: the message box (the
// quest-log tiles during playback, which also turns on automatic scrolling)
// at 512 and the player's frame style at 532.
void LoadStdWindowFrameGfx(void);
void LoadSignpostWindowFrameGfx(void);
void LoadMessageBoxAndFrameGfx(u8 windowId, bool8 copyToVram);
// The first 10 standard menu colours to colour 224, or to `offset`.
void Menu_LoadStdPal(void);
void Menu_LoadStdPalAt(u16 offset);

// --- Frames ----------------------------------------------------------------------------

void WindowFunc_DrawStandardFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum);
void WindowFunc_DrawDialogueFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum);
void WindowFunc_ClearStdWindowAndFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height, u8 paletteNum);
void WindowFunc_ClearDialogWindowAndFrame(u8 bg, u8 tilemapLeft, u8 tilemapTop, u8 width, u8 height,
                                          u8 paletteNum);

// Frame, window pixels (colour 1) and tilemap; a full copy when asked.
void DrawDialogueFrame(u8 windowId, bool8 copyToVram);
void DrawStdWindowFrame(u8 windowId, bool8 copyToVram);
void ClearDialogWindowAndFrame(u8 windowId, bool8 copyToVram);
void ClearStdWindowAndFrame(u8 windowId, bool8 copyToVram);
void SetStdWindowBorderStyle(u8 windowId, bool8 copyToVram);
// Entry 0 over layer 0's whole 32 x 32 map; nothing without its buffer.
void EraseFieldMessageBox(bool8 copyToVram);

// Tiles tileNum + 0..8 in the nine-tile order, outside or on the edge of
// the window's rectangle.
void DrawTextBorderOuter(u8 windowId, u16 tileNum, u8 palNum);
void DrawTextBorderInner(u8 windowId, u16 tileNum, u8 palNum);
// Entry 0 over the window and a one-tile margin.
void rbox_fill_rectangle(u8 windowId);
