// Text printers: one per window (the printer id is the window id), each
// printing one game text into its window through its font's function, a
// character per step; the glyph colour table and the copy of a rendered
// glyph into a window.
#pragma once
#include "pc_asset.h"
#include "vnt/types.h"

#define NUM_TEXT_PRINTERS 32

// Results of a font function.
#define RENDER_PRINT 0    // something was drawn: copy the window's tiles
#define RENDER_FINISH 1   // the text ended
#define RENDER_REPEAT 2   // nothing visible happened: call again at once
#define RENDER_UPDATE 3   // waiting: nothing to copy

struct TextPrinterTemplate
{
    const u8 *currentChar;
    u8 windowId;
    u8 fontId;
    u8 x;   // the text area's left and top, where lines start
    u8 y;
    u8 currentX;   // the pen
    u8 currentY;
    u8 letterSpacing;
    u8 lineSpacing;
    u8 unk : 4;
    u8 fgColor : 4;
    u8 bgColor : 4;
    u8 shadowColor : 4;
};

struct TextPrinterSubStruct
{
    u8 glyphId : 4;   // glyph set of the renderer
    u8 hasPrintBeenSpedUp : 1;
    u8 font_type_5 : 3;
    u8 downArrowDelay : 5;
    u8 downArrowYPosIdx : 2;
    u8 hasGlyphIdBeenSet : 1;
    u8 autoScrollDelay;
};

// Called after each step of a timed print that drew (RENDER_PRINT) or waited
// (RENDER_UPDATE).
typedef void (*TextPrinterCallback)(TextPrinterTemplate *printerTemplate, u16 renderCmd);

struct TextPrinter
{
    TextPrinterTemplate printerTemplate;
    TextPrinterCallback callback;
    TextPrinterSubStruct subUnion;
    u8 active;
    u8 state;       // the renderer's state
    u8 textSpeed;   // frames to wait after each character
    u8 delayCounter;
    u8 scrollDistance;
    u8 minLetterSpacing;   // least advance per glyph, 0 = none
    u8 japanese;
    // Where the text being printed started and where its room ends there
    // (GetStringRoom): the printer reads no byte past it. Set when the
    // printer is added, and again when currentChar is moved outside it.
    const u8 *textStart;
    const u8 *textEnd;
};

struct TextFlags
{
    u8 canABSpeedUpPrint : 1;
    u8 useAlternateDownArrow : 1;
    u8 autoScroll : 1;
    u8 forceMidTextSpeed : 1;
};

// The glyph the fonts decoded last: a 16x16 cell of four 4-bit tiles
// (top-left, top-right, bottom-left, bottom-right), its advance and height.
struct GlyphInfo
{
    u8 pixels[0x80];
    u8 width;
    u8 height;
};

struct FontInfo;

extern TextFlags gTextFlags;
extern GlyphInfo gGlyphInfo;
// The font table printers start with; null until one is set.
extern const FontInfo *gFonts;
// Glyph byte (four 2-bit pixels) to its entry of the colour table.
PC_ASSET_EXTERN(u8, sFontHalfRowOffsets, 256);

void SetFontsPointer(const FontInfo *fonts);
void DeactivateAllTextPrinters(void);
// FALSE when no font table is set, or the window or font id is out of range.
u16 AddTextPrinterParameterized(u8 windowId, u8 fontId, const u8 *str, u8 x, u8 y, u8 speed,
                                TextPrinterCallback callback);
// Speed 1-254 starts a timed print (speed - 1 frames after each character);
// 0 and 255 print the whole text at once, 0 also queueing the window's tiles.
bool16 AddTextPrinter(TextPrinterTemplate *printerTemplate, u8 speed, TextPrinterCallback callback);
void RunTextPrinters(void);
bool16 IsTextPrinterActive(u8 id);
// The font function's first result other than RENDER_REPEAT; RENDER_FINISH
// when the printer's font has no function.
u32 RenderFont(TextPrinter *textPrinter);

void GenerateFontHalfRowLookupTable(u8 fgColor, u8 bgColor, u8 shadowColor);
void SaveTextColors(u8 *fgColor, u8 *bgColor, u8 *shadowColor);
void RestoreTextColors(u8 *fgColor, u8 *bgColor, u8 *shadowColor);
// 0 foreground, 1 shadow, 2 background; any other type 0.
u8 GetLastTextColor(u8 colorType);
// A 2-bit glyph tile (16 bytes) as a 4-bit tile (32 bytes) in the current
// colours.
void DecompressGlyphTile(const u16 *src, u16 *dest);

// gGlyphInfo drawn at the pen, clipped to the window; colour 0 stays
// transparent.
void CopyGlyphToWindow(TextPrinter *textPrinter);
void CopyGlyphToWindow_Parameterized(void *tileData, u16 currentX, u16 currentY, u16 width, u16 height);
void ClearTextSpan(TextPrinter *textPrinter, u32 width);
