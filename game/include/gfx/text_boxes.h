// Standard text boxes: the overworld's text-box windows, the message
// printers with the player's text speed and the speaker's font, the font
// attributes, the start menu's window, the standard yes/no menu, scheduled
// copies of layer tilemaps, and compressed layer graphics decompressed into
// heap buffers that are freed once their copy is done.
#pragma once
#include "pc_asset.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "vnt/types.h"

// Font attribute ids of GetFontAttribute.
#define FONTATTR_MAX_LETTER_WIDTH 0
#define FONTATTR_MAX_LETTER_HEIGHT 1
#define FONTATTR_LETTER_SPACING 2
#define FONTATTR_LINE_SPACING 3
#define FONTATTR_UNKNOWN 4
#define FONTATTR_COLOR_FOREGROUND 5
#define FONTATTR_COLOR_BACKGROUND 6
#define FONTATTR_COLOR_SHADOW 7

#define TEXT_SPEED_SLOW 0
#define TEXT_SPEED_MID 1
#define TEXT_SPEED_FAST 2
#define NUM_TEXT_SPEEDS 3
// The delay GetTextSpeedSetting answers for a stored option it repairs.
#define TEXT_SPEED_REPAIRED_DELAY 4

#define TEMP_TILE_DATA_BUFFERS 32

// The overworld's windows (window 0 is the message box): at most
// STANDARD_TEXT_BOX_WINDOWS, ended by DUMMY_WIN_TEMPLATE or the object's end.
#define STANDARD_TEXT_BOX_WINDOWS 7
PC_ASSET_EXTERN(WindowTemplate, sStandardTextBox_WindowTemplates, STANDARD_TEXT_BOX_WINDOWS + 1);
PC_ASSET_EXTERN(WindowTemplate, sYesNo_WindowTemplate, 1);
PC_ASSET_EXTERN(u8, sTextSpeedFrameDelays, NUM_TEXT_SPEEDS);
// Per font: cursor width, cursor height.
PC_ASSET_EXTERN(u8, gMenuCursorDimensions, 8 * 2);

// The message printer's template as the game data holds it: a 32-bit text
// address, then the printer's bytes. Only its spacing is read.
struct PackedTextPrinterTemplate
{
    u32 currentChar;
    u8 windowId;
    u8 fontId;
    u8 x;
    u8 y;
    u8 currentX;
    u8 currentY;
    u8 letterSpacing;
    u8 lineSpacing;
    u8 unkAndFgColor;
    u8 bgAndShadowColor;
    u8 padding[2];
};
static_assert(sizeof(PackedTextPrinterTemplate) == 16);
PC_ASSET_EXTERN(PackedTextPrinterTemplate, sMessagePrinterTemplate, 1);

// --- Fonts and text speed ------------------------------------------------------------

void SetDefaultFontsPointer(void);
// The built-in table's field; 0 for a font above 7 or an unknown id.
u8 GetFontAttribute(u8 fontId, u8 attributeId);
// whichDimension 0 width, 1 height; 0 out of range.
u8 GetMenuCursorDimensionByFont(u8 fontId, u8 whichDimension);
// The frame delay of the text-speed option; an option above 2 is repaired
// to mid and answers TEXT_SPEED_REPAIRED_DELAY.
u8 GetTextSpeedSetting(void);

// --- Message printers (window 0, gStringVar4) -----------------------------------------

void AddTextPrinterForMessage(bool8 allowSkippingDelayWithButtonPress);
void AddTextPrinterWithCustomSpeedForMessage(bool8 allowSkippingDelayWithButtonPress, u8 speed);
// Font and colour by the speaker's text colour (0 male, 1 female).
void AddTextPrinterDiffStyle(bool8 allowSkippingDelayWithButtonPress);
u16 AddTextPrinterParameterized2(u8 windowId, u8 fontId, const u8 *str, u8 speed, TextPrinterCallback callback,
                                 u8 fgColor, u8 bgColor, u8 shadowColor);

// --- Standard text boxes -------------------------------------------------------------

void InitStandardTextBoxWindows(void);
void FreeAllOverworldWindowBuffers(void);
void InitTextBoxGfxAndPrinters(void);
u16 RunTextPrinters_CheckPrinter0Active(void);
void DisplayItemMessageOnField(u8 taskId, u8 fontId, const u8 *string, TaskFunc callback);
void DisplayYesNoMenuDefaultYes(void);
void DisplayYesNoMenuDefaultNo(void);
u8 CreateStartMenuWindow(u8 height);
u8 GetStartMenuWindowId(void);
void RemoveStartMenuWindow(void);
u16 GetDlgWindowBaseTileNum(void);
u16 GetStdWindowBaseTileNum(void);

// --- Layer copy utilities ------------------------------------------------------------

void ClearScheduledBgCopiesToVram(void);
void ScheduleBgCopyTilemapToVram(u8 bgId);
void DoScheduledBgTilemapCopiesToVram(void);
void ResetTempTileDataBuffers(void);
// TRUE while a layer copy is pending; else frees the listed buffers.
bool8 FreeTempTileDataBuffersIfPossible(void);
// Decompress LZ77 data into a listed heap buffer and queue it (mode 1 as the
// layer's tilemap, else as tiles). The first copies `size` bytes (0 the
// whole), the second min(size, decompressed size); neither copies beyond
// the decompressed bytes. Null when the list is full or the heap is.
void *DecompressAndCopyTileDataToVram(u8 bgId, const void *src, u32 size, u16 offset, u8 mode);
void *DecompressAndCopyTileDataToVram2(u8 bgId, const void *src, u32 size, u16 offset, u8 mode);
// The same with a task that frees the buffer once its copy is done.
void DecompressAndLoadBgGfxUsingHeap(u8 bgId, const void *src, u32 size, u16 offset, u8 mode);
void DecompressAndLoadBgGfxUsingHeap2(u8 bgId, const void *src, u32 size, u16 offset, u8 mode);
void TaskFreeBufAfterCopyingTileDataToVram(u8 taskId);
void *MallocAndDecompress(const void *src, u32 *size);
u16 CopyDecompressedTileDataToVram(u8 bgId, const void *src, u16 size, u16 offset, u8 mode);
// Rectangle edits in map coordinates, clipped to the layer's map and its
// buffer.
void SetBgTilemapPalette(u8 bgId, u8 left, u8 top, u8 width, u8 height, u8 palette);
void CopyToBufferFromBgTilemap(u8 bgId, u16 *dest, u8 left, u8 top, u8 width, u8 height);
void ResetBgPositions(void);
