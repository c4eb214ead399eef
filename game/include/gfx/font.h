// Fonts and the text renderer: the font table the printers draw through,
// the glyph sheets and their decoding into gGlyphInfo, string widths, the
// bold number renderer, keypad icons, the text cursor sprite, and the
// renderer that steps a printer through its text with every control code.
#pragma once
#include "pc_asset.h"
#include "gfx/text_printer.h"
#include "vnt/types.h"

#define FONT_SMALL 0
#define FONT_NORMAL_COPY_1 1
#define FONT_NORMAL 2
#define FONT_NORMAL_COPY_2 3
#define FONT_MALE 4
#define FONT_FEMALE 5
#define FONT_BRAILLE 6
#define FONT_BOLD 7
#define NUM_FONTS 8

// The renderer's states of a printer; a value above the last ends the text.
#define RENDER_STATE_HANDLE_CHAR 0
#define RENDER_STATE_WAIT 1
#define RENDER_STATE_CLEAR 2
#define RENDER_STATE_SCROLL_START 3
#define RENDER_STATE_SCROLL 4
#define RENDER_STATE_WAIT_SE 5
#define RENDER_STATE_PAUSE 6

// One step of a printer: a RENDER_* result.
typedef u16 (*FontFunc)(TextPrinter *textPrinter);

struct FontInfo
{
    FontFunc fontFunction;   // null: printers are not started in the font
    u8 maxLetterWidth;
    u8 maxLetterHeight;   // a new line moves down by this + lineSpacing
    u8 letterSpacing;
    u8 lineSpacing;
    u8 unk : 4;
    u8 fgColor : 4;
    u8 bgColor : 4;
    u8 shadowColor : 4;
};

// The metrics and colours of one font restored from the game data: the four
// metric bytes, then the colour nibbles two to a byte, low nibble first.
struct FontMetrics
{
    u8 maxLetterWidth;
    u8 maxLetterHeight;
    u8 letterSpacing;
    u8 lineSpacing;
    u8 unkAndFgColor;      // unk in the low nibble
    u8 bgAndShadowColor;   // background in the low nibble
};
static_assert(sizeof(FontMetrics) == 6);

// The built-in font table, indexed by font id. The braille and bold entries
// take their metrics from the game data (RestoreFontInfos).
extern FontInfo gFontInfos[NUM_FONTS];
// Metrics of FONT_BRAILLE and FONT_BOLD.
PC_ASSET_EXTERN(FontMetrics, sPackedFontMetrics, 2);

// Fills the braille and bold entries of gFontInfos from the game data.
void RestoreFontInfos(void);

u16 FontFunc_Small(TextPrinter *textPrinter);
u16 FontFunc_NormalCopy1(TextPrinter *textPrinter);
u16 FontFunc_Normal(TextPrinter *textPrinter);
u16 FontFunc_NormalCopy2(TextPrinter *textPrinter);
u16 FontFunc_Male(TextPrinter *textPrinter);
u16 FontFunc_Female(TextPrinter *textPrinter);
u16 FontFunc_Braille(TextPrinter *textPrinter);

// --- Glyph sheets (2 bits per pixel, 16 bytes per 8x8 tile) ---

#define NUM_GLYPHS 512
#define NUM_JAPANESE_WIDTHS 288
#define NUM_BOLD_GLYPHS 256
#define NUM_BRAILLE_GLYPHS 64
#define GLYPH_TILE_WORDS 8   // u16 words of one 2-bit tile

// 8x16 cells, 32 bytes per glyph: top tile, bottom tile.
PC_ASSET_EXTERN(u16, sFontSmallLatinGlyphs, NUM_GLYPHS * 2 * GLYPH_TILE_WORDS);
// 16x16 cells, 64 bytes per glyph: top-left, top-right, bottom-left, bottom-right.
PC_ASSET_EXTERN(u16, sFontNormalCopy1LatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontNormalLatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontMaleLatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontFemaleLatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
// 8x16 cells in rows of 16 glyphs: the row's top tiles, then its bottom tiles.
PC_ASSET_EXTERN(u16, sFontSmallJapaneseGlyphs, NUM_GLYPHS * 2 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontTallJapaneseGlyphs, NUM_GLYPHS * 2 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontBoldJapaneseGlyphs, NUM_BOLD_GLYPHS * 2 * GLYPH_TILE_WORDS);
// 16x16 cells in rows of 8 glyphs: the row's top halves, then its bottom halves.
PC_ASSET_EXTERN(u16, sFontNormalJapaneseGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontMaleJapaneseGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sFontFemaleJapaneseGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_EXTERN(u16, sBrailleGlyphs, NUM_BRAILLE_GLYPHS * 4 * GLYPH_TILE_WORDS);

// Advance per glyph.
PC_ASSET_EXTERN(u8, sFontSmallLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_EXTERN(u8, sFontNormalCopy1LatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_EXTERN(u8, sFontNormalLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_EXTERN(u8, sFontMaleLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_EXTERN(u8, sFontFemaleLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_EXTERN(u8, sFontNormalJapaneseGlyphWidths, NUM_JAPANESE_WIDTHS);
PC_ASSET_EXTERN(u8, sFontMaleJapaneseGlyphWidths, NUM_JAPANESE_WIDTHS);
PC_ASSET_EXTERN(u8, sFontFemaleJapaneseGlyphWidths, NUM_JAPANESE_WIDTHS);

// Glyph decoders: fill gGlyphInfo in the current text colours. Glyph ids
// beyond a sheet decode as its glyph 0.
void DecompressGlyph_Small(u16 glyphId, bool32 isJapanese);
void DecompressGlyph_NormalCopy1(u16 glyphId, bool32 isJapanese);
void DecompressGlyph_Normal(u16 glyphId, bool32 isJapanese);
void DecompressGlyph_NormalCopy2(u16 glyphId, bool32 isJapanese);
void DecompressGlyph_Male(u16 glyphId, bool32 isJapanese);
void DecompressGlyph_Female(u16 glyphId, bool32 isJapanese);
void DecompressGlyph_Bold(u16 glyphId);
void DecompressGlyph_Braille(u16 glyph);

// --- Widths ---

typedef s32 (*GlyphWidthFunc)(u16 glyphId, bool32 isJapanese);

s32 GetGlyphWidth_Small(u16 glyphId, bool32 isJapanese);
s32 GetGlyphWidth_NormalCopy1(u16 glyphId, bool32 isJapanese);
s32 GetGlyphWidth_Normal(u16 glyphId, bool32 isJapanese);
s32 GetGlyphWidth_NormalCopy2(u16 glyphId, bool32 isJapanese);
s32 GetGlyphWidth_Male(u16 glyphId, bool32 isJapanese);
s32 GetGlyphWidth_Female(u16 glyphId, bool32 isJapanese);
s32 GetGlyphWidth_Braille(u16 glyphId, bool32 isJapanese);
// The width function of a font id, or null.
GlyphWidthFunc GetFontWidthFunc(u8 glyphId);

// The widest line in pixels; letterSpacing -1 takes the font's. 0 for a
// font without a width function or a text that names a placeholder other
// than the three string variables.
s32 GetStringWidth(u8 fontId, const u8 *str, s16 letterSpacing);
// The most characters on a line times the font's cell width plus spacing.
s32 GetStringWidthFixedWidthFont(const u8 *str, u8 fontId, u8 letterSpacing);

// Draws the text in the bold glyphs into a raw tile buffer, one 8x16
// character (64 bytes) after the other; returns 1.
u8 RenderTextHandleBold(u8 *pixels, u8 fontId, u8 *str, ...);

// --- Keypad icons ---

#define NUM_KEYPAD_ICONS 16
#define KEYPAD_ICON_SHEET_WIDTH 128
// Capacity of the icon sheet: 16 x 8 tiles.
#define KEYPAD_ICON_SHEET_HEIGHT 64

struct KeypadIcon
{
    u16 tileOffset;   // first tile in the icon sheet
    u8 width;         // pixels
    u8 height;
};
static_assert(sizeof(KeypadIcon) == 4);

PC_ASSET_EXTERN(KeypadIcon, sKeypadIcons, NUM_KEYPAD_ICONS);
// 4 bits per pixel.
PC_ASSET_EXTERN(u8, gKeypadIconTiles, KEYPAD_ICON_SHEET_WIDTH *KEYPAD_ICON_SHEET_HEIGHT / 2);

// An icon id beyond the table has offset 0 and no size.
u16 GetKeypadIconTileOffset(u8 keypadIconId);
u8 GetKeypadIconWidth(u8 keypadIconId);
u8 GetKeypadIconHeight(u8 keypadIconId);
// Blits the icon into the window with colour 0 transparent; its width.
u8 DrawKeypadIcon(u8 windowId, u8 keypadIconId, u16 x, u16 y);

// --- Text cursor sprite ---

#define TAG_TEXT_CURSOR 0x8000

// The two cursor sheets, 16x16 at 4 bits per pixel (the second's size is
// taken to be the first's).
PC_ASSET_EXTERN(u8, sDoubleArrowTiles1, 128);
PC_ASSET_EXTERN(u8, sDoubleArrowTiles2, 128);

// A 16x16 cursor bobbing up and down, at (x + 3, y + 4).
u8 CreateTextCursorSprite(u8 sheetId, u16 x, u16 y, u8 priority, u8 subpriority);
void DestroyTextCursorSprite(u8 spriteId);

// The FONT_NORMAL latin glyph for the host's chat overlay: its advance in
// *width and its 64 raw bytes (four 2-bit tiles, top-left, top-right,
// bottom-left, bottom-right). Ids from 512 on give glyph 0.
const u16 *PcFontNormalGlyph(u16 glyphId, u8 *width);

// --- Renderer ---

// 4 bits per pixel, 128x16: four 10x12 arrow frames at the x offsets of
// sDownArrowYCoords, the alternate frames 64 pixels further right.
PC_ASSET_EXTERN(u8, sDownArrowTiles, 128 * 16 / 2);
PC_ASSET_EXTERN(u8, sDownArrowYCoords, 4);
// Pixels per frame by the text-speed option.
PC_ASSET_EXTERN(u8, sWindowVerticalScrollSpeeds, 8);
// The same for the braille font.
PC_ASSET_EXTERN(u8, sScrollDistances, 8);

// One step of a printer in fonts 0-5: one byte or control sequence of its
// text, or one step of a wait.
u16 RenderText(TextPrinter *textPrinter);
bool16 TextPrinterWait(TextPrinter *textPrinter);
bool16 TextPrinterWaitWithDownArrow(TextPrinter *textPrinter);
bool8 TextPrinterWaitAutoMode(TextPrinter *textPrinter);
void TextPrinterDrawDownArrow(TextPrinter *textPrinter);
void TextPrinterClearDownArrow(TextPrinter *textPrinter);
void TextPrinterInitDownArrowCounters(TextPrinter *textPrinter);
// The continue arrow for screens that wait without a printer; a TRUE
// drawArrow only erases it.
void DrawDownArrow(u8 windowId, u16 x, u16 y, u8 bgColor, bool8 drawArrow, u8 *counter, u8 *yCoordIndex);
