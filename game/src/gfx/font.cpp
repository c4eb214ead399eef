// Fonts: the font table, glyph decoding, string widths, the bold renderer,
// keypad icons and the text cursor sprite.
#include "gfx/font.h"

#include <cstring>

#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/text_window.h"
#include "gfx/window.h"

// Turns character codes into pixels and widths for the text printer and for callers that lay out
// text themselves. Each font has a decoder, which writes tiles and a size into the shared
// gGlyphInfo, and a width function, which reads the same tables without decoding. The string
// walkers read a text byte by byte and must consume the operands of control codes, or those would
// count as glyphs. The bold renderer, keypad icons and bouncing cursor are built beside them.
// RestoreFontInfos must run before the metrics of the last two fonts are used.
#define JAPANESE_CELL_WIDTH 10   // advance of Japanese glyphs without a width of their own

// Metrics for the two fonts from FONT_BRAILLE on, with two four-bit values packed in each colour
// byte.
PC_ASSET_DATA(FontMetrics, sPackedFontMetrics, 2);

// Sheet sizes show the cell shape: two tiles a glyph for 8x16 cells, four for 16x16. A source tile
// is 16 bytes and grows to 32 when decoded.
PC_ASSET_DATA(u16, sFontSmallLatinGlyphs, NUM_GLYPHS * 2 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontNormalCopy1LatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontNormalLatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontMaleLatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontFemaleLatinGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontSmallJapaneseGlyphs, NUM_GLYPHS * 2 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontTallJapaneseGlyphs, NUM_GLYPHS * 2 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontBoldJapaneseGlyphs, NUM_BOLD_GLYPHS * 2 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontNormalJapaneseGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontMaleJapaneseGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sFontFemaleJapaneseGlyphs, NUM_GLYPHS * 4 * GLYPH_TILE_WORDS);
PC_ASSET_DATA(u16, sBrailleGlyphs, NUM_BRAILLE_GLYPHS * 4 * GLYPH_TILE_WORDS);

PC_ASSET_DATA(u8, sFontSmallLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_DATA(u8, sFontNormalCopy1LatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_DATA(u8, sFontNormalLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_DATA(u8, sFontMaleLatinGlyphWidths, NUM_GLYPHS);
PC_ASSET_DATA(u8, sFontFemaleLatinGlyphWidths, NUM_GLYPHS);
// These tables are bounded by NUM_JAPANESE_WIDTHS, not NUM_GLYPHS, so they must be read through
// JapaneseWidth, which checks that limit.
PC_ASSET_DATA(u8, sFontNormalJapaneseGlyphWidths, NUM_JAPANESE_WIDTHS);
PC_ASSET_DATA(u8, sFontMaleJapaneseGlyphWidths, NUM_JAPANESE_WIDTHS);
PC_ASSET_DATA(u8, sFontFemaleJapaneseGlyphWidths, NUM_JAPANESE_WIDTHS);

PC_ASSET_DATA(KeypadIcon, sKeypadIcons, NUM_KEYPAD_ICONS);
PC_ASSET_DATA(u8, gKeypadIconTiles, KEYPAD_ICON_SHEET_WIDTH *KEYPAD_ICON_SHEET_HEIGHT / 2);

PC_ASSET_DATA(u8, sDoubleArrowTiles1, 128);
PC_ASSET_DATA(u8, sDoubleArrowTiles2, 128);

// --- Font table ---

static u16 RenderTextInFont(TextPrinter *textPrinter, u8 glyphId)
{
    // The font is stored only on the first call for a printer. Later calls keep whatever id is in
    // subUnion by then, instead of resetting it before every RenderText.
    if (!textPrinter->subUnion.hasGlyphIdBeenSet)
    {
        textPrinter->subUnion.glyphId = glyphId;
        textPrinter->subUnion.hasGlyphIdBeenSet = 1;
    }
    return RenderText(textPrinter);
}

u16 FontFunc_Small(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_SMALL);
}

u16 FontFunc_NormalCopy1(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_NORMAL_COPY_1);
}

u16 FontFunc_Normal(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_NORMAL);
}

u16 FontFunc_NormalCopy2(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_NORMAL_COPY_2);
}

u16 FontFunc_Male(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_MALE);
}

u16 FontFunc_Female(TextPrinter *textPrinter)
{
    return RenderTextInFont(textPrinter, FONT_FEMALE);
}

// Not const, because the two all-zero rows at the end get their metrics at run time from
// RestoreFontInfos. The last row has no font function, so it cannot drive a printer.
FontInfo gFontInfos[NUM_FONTS] = {
    {FontFunc_Small, 8, 13, 0, 0, 0, 2, 1, 3},
    {FontFunc_NormalCopy1, 8, 14, 0, 0, 0, 2, 1, 3},
    {FontFunc_Normal, 10, 14, 1, 0, 0, 2, 1, 3},
    {FontFunc_NormalCopy2, 10, 14, 1, 0, 0, 2, 1, 3},
    {FontFunc_Male, 10, 14, 0, 0, 0, 2, 1, 3},
    {FontFunc_Female, 10, 14, 0, 0, 0, 2, 1, 3},
    {FontFunc_Braille, 0, 0, 0, 0, 0, 0, 0, 0},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
};

void RestoreFontInfos(void)
{
    for (int i = 0; i < 2; i++)
    {
        const FontMetrics &metrics = sPackedFontMetrics[i];
        FontInfo &font = gFontInfos[FONT_BRAILLE + i];
        font.maxLetterWidth = metrics.maxLetterWidth;
        font.maxLetterHeight = metrics.maxLetterHeight;
        font.letterSpacing = metrics.letterSpacing;
        font.lineSpacing = metrics.lineSpacing;
        // The low nibble comes first in each pair: a packed byte of 0x21 gives unk 1 and fgColor
        // 2.
        font.unk = metrics.unkAndFgColor & 0xF;
        font.fgColor = metrics.unkAndFgColor >> 4;
        font.bgColor = metrics.bgAndShadowColor & 0xF;
        font.shadowColor = metrics.bgAndShadowColor >> 4;
    }
}

// --- Glyph decoding ---

// Tile positions in gGlyphInfo.pixels (32 bytes each).
#define TILE_TOP_LEFT 0
#define TILE_TOP_RIGHT 1
#define TILE_BOTTOM_LEFT 2
#define TILE_BOTTOM_RIGHT 3

static void DecodeTile(const u16 *src, int tile)
{
    // Each decoded tile has its own 32-byte slot, so tile 3 fills bytes 96 to 127 of the pixel
    // buffer.
    DecompressGlyphTile(src, (u16 *)(gGlyphInfo.pixels + tile * 32));
}

static void SetGlyphSize(u8 width, u8 height)
{
    gGlyphInfo.width = width;
    gGlyphInfo.height = height;
}

// Maps an id at or past the end of a sheet to glyph 0, so the decoders never read beyond their
// data.
static u16 InSheet(u16 glyphId, u16 count)
{
    return glyphId < count ? glyphId : 0;
}

// An 8x16 glyph of 32 bytes: top tile, bottom tile.
static void DecodeTallLatin(const u16 *sheet, u16 glyphId)
{
    // Glyphs lie one after another at 16 words each, so glyph 5 starts at word 80. Only the
    // left-hand tiles are written; the right-hand ones keep what the previous glyph left there.
    const u16 *glyph = sheet + InSheet(glyphId, NUM_GLYPHS) * 2 * GLYPH_TILE_WORDS;
    DecodeTile(glyph, TILE_TOP_LEFT);
    DecodeTile(glyph + GLYPH_TILE_WORDS, TILE_BOTTOM_LEFT);
}

// A 16x16 glyph of 64 bytes: its four tiles in order.
static void DecodeWideLatin(const u16 *sheet, u16 glyphId)
{
    const u16 *glyph = sheet + InSheet(glyphId, NUM_GLYPHS) * 4 * GLYPH_TILE_WORDS;
    for (int tile = 0; tile < 4; tile++)
        DecodeTile(glyph + tile * GLYPH_TILE_WORDS, tile);
}

// An 8x16 glyph in rows of 16: the row's 256 bytes of top tiles, then its
// bottom tiles.
static void DecodeTallInRows(const u16 *sheet, u16 glyphId, u16 count)
{
    glyphId = InSheet(glyphId, count);
    // Offsets are in 16-bit words: a row holds 128 words of top tiles and 128 of bottom tiles.
    // Glyph 0x23 is in row 2, column 3, so its top tile is at 2 * 256 + 3 * 8 = 536 and its bottom
    // tile at 664.
    const u16 *top = sheet + (glyphId >> 4) * 256 + (glyphId & 0xF) * GLYPH_TILE_WORDS;
    DecodeTile(top, TILE_TOP_LEFT);
    DecodeTile(top + 128, TILE_BOTTOM_LEFT);
}

// A 16x16 glyph in rows of 8: the row's 256 bytes of top halves, then its
// bottom halves.
static void DecodeWideInRows(const u16 *sheet, u16 glyphId, u16 count)
{
    glyphId = InSheet(glyphId, count);
    // Each glyph takes two tiles across, hence eight to a row. Glyph 11 is in row 1, column 3: its
    // top half starts at 256 + 3 * 16 = 304 and its bottom half at 432.
    const u16 *top = sheet + (glyphId >> 3) * 256 + (glyphId & 7) * 2 * GLYPH_TILE_WORDS;
    DecodeTile(top, TILE_TOP_LEFT);
    DecodeTile(top + GLYPH_TILE_WORDS, TILE_TOP_RIGHT);
    DecodeTile(top + 128, TILE_BOTTOM_LEFT);
    DecodeTile(top + 128 + GLYPH_TILE_WORDS, TILE_BOTTOM_RIGHT);
}

// Glyph 0 of the normal fonts: a blank in the last background colour.
static void DecodeBlank(u8 width, u8 height)
{
    // Multiplying by 0x11 puts the colour in both nibbles of each byte, one per 4bpp pixel: colour
    // 2 fills the buffer with 0x22.
    memset(gGlyphInfo.pixels, GetLastTextColor(2) * 0x11, sizeof(gGlyphInfo.pixels));
    SetGlyphSize(width, height);
}

// Ids past the table still advance by the fixed cell width of 10, although the sheet may hold a
// glyph for them.
static u8 JapaneseWidth(const u8 *widths, u16 glyphId)
{
    return glyphId < NUM_JAPANESE_WIDTHS ? widths[glyphId] : (u8)JAPANESE_CELL_WIDTH;
}

void DecompressGlyph_Small(u16 glyphId, bool32 isJapanese)
{
    // Only the exact value TRUE selects the Japanese sheet; any other non-zero value is decoded as
    // latin. The same test is used by the other decoders and the width functions.
    if (isJapanese == TRUE)
    {
        DecodeTallInRows(sFontSmallJapaneseGlyphs, glyphId, NUM_GLYPHS);
        SetGlyphSize(8, 12);
    }
    else
    {
        DecodeTallLatin(sFontSmallLatinGlyphs, glyphId);
        // The width is looked up with the same fallback as the pixels, so an id outside the sheet
        // gets both the shape and the width of glyph 0.
        SetGlyphSize(sFontSmallLatinGlyphWidths[InSheet(glyphId, NUM_GLYPHS)], 13);
    }
}

// Mixes two cell shapes: Japanese glyphs are 8x16 from the tall sheet, while latin glyphs use all
// four tiles of a 16x16 cell.
void DecompressGlyph_NormalCopy1(u16 glyphId, bool32 isJapanese)
{
    if (isJapanese == TRUE)
    {
        DecodeTallInRows(sFontTallJapaneseGlyphs, glyphId, NUM_GLYPHS);
        SetGlyphSize(8, 16);
    }
    else
    {
        DecodeWideLatin(sFontNormalCopy1LatinGlyphs, glyphId);
        SetGlyphSize(sFontNormalCopy1LatinGlyphWidths[InSheet(glyphId, NUM_GLYPHS)], 14);
    }
}

// The normal, male and female fonts: a font's latin and Japanese sheets and
// width tables (null Japanese widths: the fixed cell advance).
struct NormalFont
{
    const u16 *latin;
    const u8 *latinWidths;
    const u16 *japanese;
    // May be null, as DecompressGlyph_NormalCopy2 passes it; every Japanese glyph then advances by
    // 10.
    const u8 *japaneseWidths;
};

static void DecodeNormalFont(const NormalFont &font, u16 glyphId, bool32 isJapanese)
{
    if (isJapanese == TRUE)
    {
        // Glyph 0 never reaches the sheet. Its blank takes the current background colour, and the
        // size differs by script: 10x12 for Japanese, 6x14 for latin.
        if (glyphId == 0)
            return DecodeBlank(JAPANESE_CELL_WIDTH, 12);
        DecodeWideInRows(font.japanese, glyphId, NUM_GLYPHS);
        SetGlyphSize(font.japaneseWidths != nullptr ? JapaneseWidth(font.japaneseWidths, glyphId)
                                                    : (u8)JAPANESE_CELL_WIDTH,
                     12);
    }
    else
    {
        if (glyphId == 0)
            return DecodeBlank(6, 14);
        DecodeWideLatin(font.latin, glyphId);
        SetGlyphSize(font.latinWidths[InSheet(glyphId, NUM_GLYPHS)], 14);
    }
}

void DecompressGlyph_Normal(u16 glyphId, bool32 isJapanese)
{
    DecodeNormalFont({sFontNormalLatinGlyphs, sFontNormalLatinGlyphWidths, sFontNormalJapaneseGlyphs,
                      sFontNormalJapaneseGlyphWidths},
                     glyphId, isJapanese);
}

// Shares both sheets with the normal font and differs only in Japanese spacing, which is fixed
// instead of per glyph.
void DecompressGlyph_NormalCopy2(u16 glyphId, bool32 isJapanese)
{
    DecodeNormalFont({sFontNormalLatinGlyphs, sFontNormalLatinGlyphWidths, sFontNormalJapaneseGlyphs, nullptr},
                     glyphId, isJapanese);
}

void DecompressGlyph_Male(u16 glyphId, bool32 isJapanese)
{
    DecodeNormalFont({sFontMaleLatinGlyphs, sFontMaleLatinGlyphWidths, sFontMaleJapaneseGlyphs,
                      sFontMaleJapaneseGlyphWidths},
                     glyphId, isJapanese);
}

void DecompressGlyph_Female(u16 glyphId, bool32 isJapanese)
{
    DecodeNormalFont({sFontFemaleLatinGlyphs, sFontFemaleLatinGlyphWidths, sFontFemaleJapaneseGlyphs,
                      sFontFemaleJapaneseGlyphWidths},
                     glyphId, isJapanese);
}

// Takes the sheet's own, separate glyph count as its limit. Callers pick up the result from the
// two left-hand tiles, as RenderTextHandleBold does.
void DecompressGlyph_Bold(u16 glyphId)
{
    DecodeTallInRows(sFontBoldJapaneseGlyphs, glyphId, NUM_BOLD_GLYPHS);
    SetGlyphSize(8, 12);
}

void DecompressGlyph_Braille(u16 glyph)
{
    DecodeWideInRows(sBrailleGlyphs, glyph, NUM_BRAILLE_GLYPHS);
    SetGlyphSize(16, 16);
}

// --- Widths ---

static s32 LatinWidth(const u8 *widths, u16 glyphId)
{
    // An id outside the table measures 0, so it adds no width to a line.
    return glyphId < NUM_GLYPHS ? widths[glyphId] : 0;
}

s32 GetGlyphWidth_Small(u16 glyphId, bool32 isJapanese)
{
    return isJapanese == TRUE ? 8 : LatinWidth(sFontSmallLatinGlyphWidths, glyphId);
}

s32 GetGlyphWidth_NormalCopy1(u16 glyphId, bool32 isJapanese)
{
    return isJapanese == TRUE ? 8 : LatinWidth(sFontNormalCopy1LatinGlyphWidths, glyphId);
}

static s32 NormalFontWidth(const u8 *latinWidths, const u8 *japaneseWidths, u16 glyphId, bool32 isJapanese)
{
    if (isJapanese != TRUE)
        return LatinWidth(latinWidths, glyphId);
    // Glyph 0 skips the table so that its measured width agrees with the 10-pixel blank that
    // DecodeNormalFont draws.
    return glyphId == 0 ? JAPANESE_CELL_WIDTH : JapaneseWidth(japaneseWidths, glyphId);
}

s32 GetGlyphWidth_Normal(u16 glyphId, bool32 isJapanese)
{
    return NormalFontWidth(sFontNormalLatinGlyphWidths, sFontNormalJapaneseGlyphWidths, glyphId, isJapanese);
}

s32 GetGlyphWidth_NormalCopy2(u16 glyphId, bool32 isJapanese)
{
    // Must stay in step with DecompressGlyph_NormalCopy2, which has no Japanese width table
    // either.
    return isJapanese == TRUE ? JAPANESE_CELL_WIDTH : LatinWidth(sFontNormalLatinGlyphWidths, glyphId);
}

s32 GetGlyphWidth_Male(u16 glyphId, bool32 isJapanese)
{
    return NormalFontWidth(sFontMaleLatinGlyphWidths, sFontMaleJapaneseGlyphWidths, glyphId, isJapanese);
}

s32 GetGlyphWidth_Female(u16 glyphId, bool32 isJapanese)
{
    return NormalFontWidth(sFontFemaleLatinGlyphWidths, sFontFemaleJapaneseGlyphWidths, glyphId, isJapanese);
}

s32 GetGlyphWidth_Braille(u16 glyphId, bool32 isJapanese)
{
    (void)glyphId;
    (void)isJapanese;
    return 16;
}

// Pairs an id with its function, so the table is searched by id and does not depend on the numeric
// order of the fonts.
struct GlyphWidthFuncEntry
{
    u8 fontId;
    GlyphWidthFunc func;
};

static const GlyphWidthFuncEntry sGlyphWidthFuncs[] = {
    {FONT_SMALL, GetGlyphWidth_Small},
    {FONT_NORMAL_COPY_1, GetGlyphWidth_NormalCopy1},
    {FONT_NORMAL, GetGlyphWidth_Normal},
    {FONT_NORMAL_COPY_2, GetGlyphWidth_NormalCopy2},
    {FONT_MALE, GetGlyphWidth_Male},
    {FONT_FEMALE, GetGlyphWidth_Female},
    {FONT_BRAILLE, GetGlyphWidth_Braille},
};

// Returns null for a font without an entry; GetStringWidth takes that as unmeasurable and answers
// 0.
GlyphWidthFunc GetFontWidthFunc(u8 glyphId)
{
    for (const GlyphWidthFuncEntry &entry : sGlyphWidthFuncs)
        if (entry.fontId == glyphId)
            return entry.func;
    return nullptr;
}

// Operand bytes after a control code for the width and bold walks: as the
// renderer reads them up to `lastCode`, none above it or for code 0.
static u32 WalkOperandCount(u8 code, u8 lastCode)
{
    // The limit differs by caller: GetStringWidth goes up to TEXTCODE_JAPANESE_OFF, the
    // fixed-width and bold walks only up to TEXTCODE_MIN_ADVANCE. Bytes after a higher code are
    // then read as ordinary text.
    return (code == 0 || code > lastCode) ? 0 : GetTextCodeOperandCount(code);
}

static void SkipBytes(TextReader &in, u32 count)
{
    while (count-- != 0)
        NextTextByte(in);
}

// The state of a width measurement.
struct WidthWalk
{
    // Replaced in mid-string when a control code switches the font.
    GlyphWidthFunc func;
    u8 fontId;
    u8 letterSpacing;
    bool japanese;
    // Zero means that no minimum is in force. Otherwise it is the least advance of a glyph, and
    // letterSpacing is not added at all.
    u8 minLetterSpacing;
    // Pixels used so far on the current line; control codes can also set it directly.
    u32 line;
};

static u32 Advance(const WidthWalk &walk, s32 width, bool braillePad)
{
    // The minimum takes precedence over the spacing: with a minimum of 8, a width of 5 counts as 8
    // and a width of 10 stays 10. Without it, a Japanese glyph 8 wide with spacing 1 counts as 9,
    // while a latin one counts as its bare width.
    if (walk.minLetterSpacing != 0)
        return (u32)(width > walk.minLetterSpacing ? width : walk.minLetterSpacing);
    if (walk.japanese && braillePad)
        return (u32)(width + walk.letterSpacing);
    return (u32)width;
}

static void AddGlyph(WidthWalk &walk, u16 glyphId)
{
    walk.line += Advance(walk, walk.func(glyphId, walk.japanese), walk.fontId != FONT_BRAILLE);
}

// Every byte of a text measured as a glyph.
static void AddTextAsGlyphs(WidthWalk &walk, const u8 *text)
{
    if (text == nullptr)
        return;
    // No byte but EOS is special here, so control codes and newlines inside the inserted text are
    // measured as glyphs too.
    TextReader in = ReadText(text);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
        AddGlyph(walk, c);
}

// Returns the widest line in pixels, or 0 if the font has no width function or the text holds a
// placeholder or font switch that cannot be measured. The text must end with EOS, the only normal
// way out of the loop.
s32 GetStringWidth(u8 fontId, const u8 *str, s16 letterSpacing)
{
    WidthWalk walk = {GetFontWidthFunc(fontId), fontId, (u8)letterSpacing, false, 0, 0};
    if (walk.func == nullptr)
        return 0;
    // A spacing of -1 asks for the font's own value, which is looked up again after each font
    // switch. Any other value holds for the whole string.
    if (letterSpacing == -1)
        walk.letterSpacing = gFontInfos[fontId].letterSpacing;
    u32 widest = 0;
    TextReader in = ReadText(str);
    for (;;)
    {
        u8 c = NextTextByte(in);
        switch (c)
        {
        case EOS:
            // The last line has no newline after it, so it is compared here. Lines of 40 and 25
            // pixels give 40.
            return (s32)(widest > walk.line ? widest : walk.line);
        case CHAR_NEWLINE:
            if (walk.line > widest)
                widest = walk.line;
            walk.line = 0;
            break;
        case CHAR_PROMPT_SCROLL:
        case CHAR_PROMPT_CLEAR:
            break;
        case CHAR_EXTRA_SYMBOL:
            // The byte after the marker selects a glyph from 0x100 up: 0x05 becomes glyph 0x105.
            AddGlyph(walk, (u16)(0x100 + NextTextByte(in)));
            break;
        case CHAR_KEYPAD_ICON:
            walk.line += Advance(walk, GetKeypadIconWidth(NextTextByte(in)), true);
            break;
        case CHAR_DYNAMIC:
            AddTextAsGlyphs(walk, DynamicPlaceholderTextUtil_GetPlaceholderPtr(NextTextByte(in)));
            break;
        case PLACEHOLDER_BEGIN:
            switch (NextTextByte(in))
            {
            case PLACEHOLDER_ID_STRING_VAR_1:
                AddTextAsGlyphs(walk, gStringVar1);
                break;
            case PLACEHOLDER_ID_STRING_VAR_2:
                AddTextAsGlyphs(walk, gStringVar2);
                break;
            case PLACEHOLDER_ID_STRING_VAR_3:
                AddTextAsGlyphs(walk, gStringVar3);
                break;
            default:
                // One unknown placeholder voids the whole measurement, including lines already
                // counted.
                return 0;
            }
            break;
        case EXT_CTRL_CODE_BEGIN:
        {
            u8 code = NextTextByte(in);
            switch (code)
            {
            case TEXTCODE_GLYPH_SET:
            {
                u8 font = NextTextByte(in);
                walk.func = GetFontWidthFunc(font);
                if (walk.func == nullptr)
                    return 0;
                if (letterSpacing == -1)
                    walk.letterSpacing = gFontInfos[font].letterSpacing;
                break;
            }
            case TEXTCODE_SKIP:
                walk.line += NextTextByte(in);
                break;
            case TEXTCODE_COLUMN:
                // Sets the position outright, so it can also move the line back to a smaller
                // width.
                walk.line = NextTextByte(in);
                break;
            case TEXTCODE_PAD_TO:
            {
                u8 column = NextTextByte(in);
                // Only ever moves forward: a line at 30 padded to 48 becomes 48, and a line at 60
                // stays at 60.
                if (walk.line < column)
                    walk.line = column;
                break;
            }
            case TEXTCODE_MIN_ADVANCE:
                walk.minLetterSpacing = NextTextByte(in);
                break;
            case TEXTCODE_JAPANESE_ON:
                walk.japanese = true;
                break;
            case TEXTCODE_JAPANESE_OFF:
                walk.japanese = false;
                break;
            default:
                SkipBytes(in, WalkOperandCount(code, TEXTCODE_JAPANESE_OFF));
                break;
            }
            break;
        }
        default:
            AddGlyph(walk, c);
            break;
        }
    }
}

// Counts cells instead of measuring glyphs: the longest line in characters times one cell width.
// Lines of 5 and 8 characters with a letter width of 10 and spacing 1 give 8 * 11 = 88.
s32 GetStringWidthFixedWidthFont(const u8 *str, u8 fontId, u8 letterSpacing)
{
    if (fontId >= NUM_FONTS)
        return 0;
    // Every line counts, however many there are.
    u32 widest = 0;
    u32 line = 0;
    TextReader in = ReadText(str);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
    {
        switch (c)
        {
        case CHAR_NEWLINE:
            line = 0;
            break;
        case CHAR_KEYPAD_ICON:
        case CHAR_EXTRA_SYMBOL:
            // The operand is consumed, and marker and operand together count as one cell.
            NextTextByte(in);
            line++;
            break;
        case CHAR_DYNAMIC:
        case PLACEHOLDER_BEGIN:
            // Inserted text is not looked up, so dynamic strings and placeholders add nothing to
            // the count.
            NextTextByte(in);
            break;
        case CHAR_PROMPT_SCROLL:
        case CHAR_PROMPT_CLEAR:
            break;
        case EXT_CTRL_CODE_BEGIN:
            SkipBytes(in, WalkOperandCount(NextTextByte(in), TEXTCODE_MIN_ADVANCE));
            break;
        default:
            line++;
            break;
        }
        // Checked after every character, so a newline can reset the line without comparing it
        // first.
        if (line > widest)
            widest = line;
    }
    // The cell width is cut to eight bits before multiplying, so a sum of 260 would count as 4.
    return (s32)(widest * (u8)(gFontInfos[fontId].maxLetterWidth + letterSpacing));
}

// Draws text into a plain tile buffer, without a window. Each glyph takes 64 bytes, top tile then
// bottom tile, so three glyphs need 192 bytes and the caller must provide the room. Newlines and
// prompts produce nothing, and fontId has no effect: the bold sheet is always used.
u8 RenderTextHandleBold(u8 *pixels, u8 fontId, u8 *str, ...)
{
    (void)fontId;
    u8 colors[3];
    // The text colours are shared state that the glyph decoder depends on. They are saved here and
    // put back at the end, so that a printer in progress keeps its own.
    SaveTextColors(&colors[0], &colors[1], &colors[2]);
    u8 fg = 1, bg = 0, shadow = 3;
    GenerateFontHalfRowLookupTable(fg, bg, shadow);
    TextReader in = ReadText(str);
    for (u8 c = NextTextByte(in); c != EOS; c = NextTextByte(in))
    {
        switch (c)
        {
        case CHAR_DYNAMIC:
        case CHAR_KEYPAD_ICON:
        case CHAR_EXTRA_SYMBOL:
        case PLACEHOLDER_BEGIN:
            NextTextByte(in);
            break;
        case CHAR_PROMPT_SCROLL:
        case CHAR_PROMPT_CLEAR:
        case CHAR_NEWLINE:
            break;
        case EXT_CTRL_CODE_BEGIN:
        {
            u8 code = NextTextByte(in);
            switch (code)
            {
            case TEXTCODE_FG_COLOR:
                fg = NextTextByte(in);
                break;
            case TEXTCODE_BG_COLOR:
                bg = NextTextByte(in);
                break;
            case TEXTCODE_SHADOW_COLOR:
                shadow = NextTextByte(in);
                break;
            case TEXTCODE_ALL_COLORS:
                fg = NextTextByte(in);
                bg = NextTextByte(in);
                shadow = NextTextByte(in);
                break;
            default:
                SkipBytes(in, WalkOperandCount(code, TEXTCODE_MIN_ADVANCE));
                // Goes straight to the next character, as no colour changed and the lookup table
                // need not be rebuilt.
                continue;
            }
            // Must run before the next glyph is decoded, or that glyph would still come out in the
            // old colours.
            GenerateFontHalfRowLookupTable(fg, bg, shadow);
            break;
        }
        default:
            DecompressGlyph_Bold(c);
            // Bold glyphs are one tile wide, so the two right-hand slots of the pixel buffer are
            // passed over.
            memcpy(pixels, gGlyphInfo.pixels + TILE_TOP_LEFT * 32, 32);
            memcpy(pixels + 32, gGlyphInfo.pixels + TILE_BOTTOM_LEFT * 32, 32);
            pixels += 64;
            break;
        }
    }
    RestoreTextColors(&colors[0], &colors[1], &colors[2]);
    return 1;
}

// --- Keypad icons ---

static const KeypadIcon *GetKeypadIcon(u8 keypadIconId)
{
    // Stands in for ids outside the table, so callers can read the fields without a null check and
    // get zero sizes.
    static const KeypadIcon none = {0, 0, 0};
    return keypadIconId < NUM_KEYPAD_ICONS ? &sKeypadIcons[keypadIconId] : &none;
}

u16 GetKeypadIconTileOffset(u8 keypadIconId)
{
    return GetKeypadIcon(keypadIconId)->tileOffset;
}

u8 GetKeypadIconWidth(u8 keypadIconId)
{
    return GetKeypadIcon(keypadIconId)->width;
}

u8 GetKeypadIconHeight(u8 keypadIconId)
{
    return GetKeypadIcon(keypadIconId)->height;
}

u8 DrawKeypadIcon(u8 windowId, u8 keypadIconId, u16 x, u16 y)
{
    const KeypadIcon *icon = GetKeypadIcon(keypadIconId);
    const u32 sheetTiles = sizeof(gKeypadIconTiles) / 32;
    const u32 rowTiles = KEYPAD_ICON_SHEET_WIDTH / 8;
    // The sheet read from the icon's first tile on, in whole rows of tiles
    // that lie inside it.
    if (icon->tileOffset < sheetTiles)
    {
        // Rounds down to whole rows after the icon's first tile. On a sheet of 256 tiles, 16 to a
        // row, offset 0x24 leaves 220 tiles, which is 13 full rows or 104 pixel lines.
        u32 rows = (sheetTiles - icon->tileOffset) / rowTiles;
        u16 width = icon->width < KEYPAD_ICON_SHEET_WIDTH ? icon->width : KEYPAD_ICON_SHEET_WIDTH;
        u16 height = icon->height < rows * 8 ? icon->height : (u16)(rows * 8);
        // The source pointer is moved to the icon, but the full sheet width is kept as the row
        // length, so each step down a tile row lands on the same column even when the icon starts
        // in mid-row.
        BlitBitmapRectToWindow(windowId, gKeypadIconTiles + icon->tileOffset * 32, 0, 0, KEYPAD_ICON_SHEET_WIDTH,
                               (int)(rows * 8), x, y, width, height);
    }
    // The width is returned even if nothing was drawn, so the text position advances as
    // GetKeypadIconWidth predicts.
    return icon->width;
}

// --- Text cursor sprite ---

static void SpriteCB_TextCursor(Sprite *sprite)
{
    // Vertical offsets for a small bounce: down two pixels in single steps and back, then around
    // again.
    static const s16 offsets[] = {0, 1, 2, 1};
    if (sprite->data[0] != 0)
    {
        sprite->data[0]--;
        return;
    }
    // data[0] counts down from 8 to 0 and the call after that moves the sprite, so a step comes
    // every ninth call. data[1] holds the next step, kept within 0 to 3.
    sprite->data[0] = 8;
    sprite->y2 = offsets[sprite->data[1] & 3];
    sprite->data[1] = (s16)((sprite->data[1] + 1) & 3);
}

static const OamData sOamData_TextCursor = [] {
    OamData oam = {};
    oam.shape = 0;   // square
    oam.size = 1;    // 16x16
    return oam;
}();

// Tiles and palette are both found by TAG_TEXT_CURSOR, so they must be loaded under that tag
// before a sprite is made from this template.
static const SpriteTemplate sSpriteTemplate_TextCursor = {
    TAG_TEXT_CURSOR,
    TAG_TEXT_CURSOR,
    &sOamData_TextCursor,
    gDummySpriteAnimTable,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCB_TextCursor,
};

u8 CreateTextCursorSprite(u8 sheetId, u16 x, u16 y, u8 priority, u8 subpriority)
{
    // Each sheet is 128 bytes, the four 4bpp tiles of a 16x16 sprite. Both carry the same tag, so
    // the template serves either one.
    const SpriteSheet sheets[] = {
        {sDoubleArrowTiles1, sizeof(sDoubleArrowTiles1), TAG_TEXT_CURSOR},
        {sDoubleArrowTiles2, sizeof(sDoubleArrowTiles2), TAG_TEXT_CURSOR},
    };
    const SpritePalette palette = {GetStdMenuPalette(), TAG_TEXT_CURSOR};
    // Only the lowest bit of sheetId counts, so any value picks one of the two sheets.
    LoadSpriteSheet(&sheets[sheetId & 1]);
    LoadSpritePalette(&palette);
    u8 spriteId = CreateSprite(&sSpriteTemplate_TextCursor, (s16)(x + 3), (s16)(y + 4), subpriority);
    if (spriteId != SPRITE_NONE)
    {
        gSprites[spriteId].oam.priority = priority & 3;
        gSprites[spriteId].oam.matrixNum = 0;
        // Starts the countdown at its full length, so the cursor rests before its first step.
        gSprites[spriteId].data[0] = 8;
    }
    return spriteId;
}

void DestroyTextCursorSprite(u8 spriteId)
{
    // An id outside the sprite array, as after a failed creation, skips the sprite, but the tiles
    // and palette are still released. They are freed by tag, so a second cursor on screen would
    // lose its graphics as well.
    if (spriteId < MAX_SPRITES)
        DestroySprite(&gSprites[spriteId]);
    FreeSpriteTilesByTag(TAG_TEXT_CURSOR);
    FreeSpritePaletteByTag(TAG_TEXT_CURSOR);
}

// --- Chat overlay ---

const u16 *PcFontNormalGlyph(u16 glyphId, u8 *width)
{
    // The id is corrected once, before both lookups, so width and glyph data belong to the same
    // glyph.
    glyphId = InSheet(glyphId, NUM_GLYPHS);
    *width = sFontNormalLatinGlyphWidths[glyphId];
    // Points into the sheet itself, at four packed tiles in the order top left, top right, bottom
    // left, bottom right. Nothing is decoded, so gGlyphInfo and the text colours stay untouched.
    return sFontNormalLatinGlyphs + glyphId * 4 * GLYPH_TILE_WORDS;
}
