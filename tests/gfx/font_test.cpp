// Fonts: string widths in every font, the fixed-width count, glyph decoding
// from each sheet layout, the bold renderer, keypad icons, the text cursor
// sprite, the chat overlay's glyph access and the font table from the game
// data.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "emulated_memory.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "font_support.h"
#include "game_text.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/font.h"
#include "gfx/text_printer.h"
#include "vnt/hardware.h"
#include "gfx/window.h"
#include "window_support.h"

namespace {

using orvane_test::Pixel4;
using orvane_test::Text;

// Two neighbouring codes that measure 6 and 8 in the normal font, so a total of 14 can only come
// from looking up both letters there.
const u8 A = CHAR_A, B = CHAR_A + 1;

// --- Widths ---

class Widths : public testing::Test
{
protected:
    // Overwrites the global width tables before each test, so expected sums come from these
    // numbers and not from game data or an earlier test. The male and female Japanese tables get
    // an entry for A alone; a case that measures another letter in them must set its width here
    // first.
    void SetUp() override
    {
        struct LatinWidths
        {
            u8 *table;
            u8 a, b;
        } latin[] = {
            {sFontSmallLatinGlyphWidths, 4, 5},
            {sFontNormalCopy1LatinGlyphWidths, 6, 7},
            {sFontNormalLatinGlyphWidths, 6, 8},
            {sFontMaleLatinGlyphWidths, 7, 7},
            {sFontFemaleLatinGlyphWidths, 5, 9},
        };
        for (const LatinWidths &w : latin)
        {
            // Glyphs without a width of their own count 1, so a control code argument wrongly
            // taken for a letter adds to the sum and fails the case.
            memset(w.table, 1, NUM_GLYPHS);
            w.table[A] = w.a;
            w.table[B] = w.b;
        }
        sFontNormalLatinGlyphWidths[0] = 3;
        // Index 0x105 is entry 5 of the second glyph page: CHAR_EXTRA_SYMBOL followed by 0x05 is
        // expected to measure 9 through this entry.
        sFontNormalLatinGlyphWidths[0x105] = 9;
        memset(sFontNormalJapaneseGlyphWidths, 1, NUM_JAPANESE_WIDTHS);
        // With the normal font's letter spacing of 1 in Japanese mode, A and B together give 11 +
        // 1 + 10 + 1 = 23.
        sFontNormalJapaneseGlyphWidths[A] = 11;
        sFontNormalJapaneseGlyphWidths[B] = 10;
        sFontMaleJapaneseGlyphWidths[A] = 12;
        sFontFemaleJapaneseGlyphWidths[A] = 8;
        // The fields are tile offset, width and height. The width of 12 is what icon 1 adds to a
        // line in Latin mode; in the normal font's Japanese mode the spacing makes it 13.
        sKeypadIcons[1] = {0, 12, 8};
        // This row must be written before RestoreFontInfos runs: WidthFunctionsByFont afterwards
        // expects the spacing of 2 and the colour digits 2, 1 and 3 in the braille entry of
        // gFontInfos.
        sPackedFontMetrics[0] = {16, 16, 2, 0, 0x20, 0x31};
        RestoreFontInfos();
        SetText(gStringVar1, Text({{A, B}}));
        SetText(gStringVar2, Text({{A}}));
        SetText(gStringVar3, Text(""));
        DynamicPlaceholderTextUtil_Reset();
        // Slot 0 is the one slot filled after the reset. The case that names slot 3 expects the
        // unfilled slot to add nothing, leaving 6 for the A behind it.
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, gStringVar1);
    }
    // Taking the buffer as an array reference lets the compiler deduce N, so the helper receives a
    // real array with its size; passing a plain pointer here would not compile.
    template <size_t N>
    static void SetText(u8 (&buffer)[N], const std::vector<u8> &text)
    {
        orvane_test::SetText(buffer, text);
    }
};

// Each case measures one encoded string and compares the total in pixels. The cursor codes differ
// in how they treat the width so far: a column code replaces it (3 + 6 = 9, although A, B, B had
// reached 22), a skip adds to it (4 + 6 = 10), and a pad-to only ever raises it (6 becomes 10, but
// 14 stays 14).
TEST_F(Widths, StringWidthsInEachFont)
{
    const u8 fc = EXT_CTRL_CODE_BEGIN;
    // A minimum advance widens narrow glyphs and leaves wide ones alone: at 9, A and B count 9
    // each for 18, while the icon keeps its 12. In the case of codes without width, the sound
    // code's two argument bytes are themselves A, so a parser that skips too few arguments would
    // measure more than the single 6.
    struct Case
    {
        u8 font;
        std::vector<u8> text;
        // A spacing of -1 selects the font's own letter spacing instead of being added. Another
        // value replaces it in Japanese mode (male A: 12 + 2 = 14) but has no effect on Latin
        // text, where male A and B stay 7 + 7 = 14 with a spacing of 3.
        s16 spacing;
        // A result of 0 stands for text that cannot be measured, not for a short line: the bold
        // font, a font number out of range, a switch to the bold glyph set, or the player
        // placeholder, which discards even the 6 already counted for the A before it.
        s32 expected;
    } cases[] = {
        // Latin glyphs carry their spacing in the width table.
        {FONT_SMALL, Text({{A, B}}), -1, 9},
        {FONT_NORMAL_COPY_1, Text({{A, B}}), -1, 13},
        {FONT_NORMAL, Text({{A, B}}), -1, 14},
        {FONT_NORMAL_COPY_2, Text({{A, B}}), -1, 14},
        {FONT_MALE, Text({{A, B}}), 3, 14},
        {FONT_FEMALE, Text({{A, B}}), -1, 14},
        {FONT_BRAILLE, Text({{A, B}}), -1, 32},
        {FONT_BOLD, Text({{A, B}}), -1, 0},
        {NUM_FONTS, Text({{A, B}}), -1, 0},
        {FONT_NORMAL, Text({{0}}), -1, 3},
        // Lines: the widest counts.
        {FONT_NORMAL, Text({{A, B, CHAR_NEWLINE, A}}), -1, 14},
        {FONT_NORMAL, Text({{A, CHAR_NEWLINE, A, B}}), -1, 14},
        // Codes that move the line.
        {FONT_NORMAL, Text({{A, B, B, fc, TEXTCODE_COLUMN, 3, A}}), -1, 9},   // whatever came before
        {FONT_NORMAL, Text({{fc, TEXTCODE_COLUMN, 20, A}}), -1, 26},
        {FONT_NORMAL, Text({{fc, TEXTCODE_SKIP, 4, A}}), -1, 10},
        {FONT_NORMAL, Text({{A, fc, TEXTCODE_PAD_TO, 10, A}}), -1, 16},
        {FONT_NORMAL, Text({{A, B, fc, TEXTCODE_PAD_TO, 10}}), -1, 14},
        {FONT_NORMAL, Text({{fc, TEXTCODE_MIN_ADVANCE, 9, A, B}}), -1, 18},
        {FONT_NORMAL, Text({{fc, TEXTCODE_MIN_ADVANCE, 9, CHAR_KEYPAD_ICON, 1}}), -1, 12},
        // Japanese mode: its own widths plus the letter spacing.
        {FONT_NORMAL, Text({{fc, TEXTCODE_JAPANESE_ON, A, B}}), -1, 23},
        {FONT_NORMAL, Text({{fc, TEXTCODE_JAPANESE_ON, A, B, fc, TEXTCODE_JAPANESE_OFF, A}}), -1, 29},
        {FONT_NORMAL, Text({{fc, TEXTCODE_JAPANESE_ON, 0}}), -1, 11},
        {FONT_NORMAL, Text({{fc, TEXTCODE_JAPANESE_ON, CHAR_EXTRA_SYMBOL, 0x2C}}), -1, 11},   // beyond the table
        {FONT_NORMAL, Text({{fc, TEXTCODE_JAPANESE_ON, CHAR_KEYPAD_ICON, 1}}), -1, 13},
        {FONT_NORMAL_COPY_2, Text({{fc, TEXTCODE_JAPANESE_ON, A, B}}), -1, 22},
        {FONT_SMALL, Text({{fc, TEXTCODE_JAPANESE_ON, A, B}}), -1, 16},
        {FONT_MALE, Text({{fc, TEXTCODE_JAPANESE_ON, A}}), 2, 14},
        {FONT_FEMALE, Text({{fc, TEXTCODE_JAPANESE_ON, A}}), 2, 10},
        {FONT_BRAILLE, Text({{fc, TEXTCODE_JAPANESE_ON, A, B}}), -1, 32},
        // Codes and bytes that take no width.
        {FONT_NORMAL,
         Text({{fc, TEXTCODE_FG_COLOR, 2, fc, TEXTCODE_ALL_COLORS, 1, 2, 3, fc, TEXTCODE_PAUSE, 5, fc,
                TEXTCODE_PLAY_MUSIC, 1, 2, fc, TEXTCODE_PLAY_SOUND, A, A, fc, TEXTCODE_NOP, fc, 0x00, fc, 0x1F, A,
                CHAR_PROMPT_SCROLL, CHAR_PROMPT_CLEAR}}),
         -1, 6},
        // Placeholders, icons and the second glyph page.
        {FONT_NORMAL, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1}}), -1, 14},
        {FONT_NORMAL, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_2, B}}), -1, 14},
        {FONT_NORMAL, Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_3, B}}), -1, 8},
        {FONT_NORMAL, Text({{A, PLACEHOLDER_BEGIN, PLACEHOLDER_ID_PLAYER}}), -1, 0},
        {FONT_NORMAL, Text({{CHAR_DYNAMIC, 0}}), -1, 14},
        {FONT_NORMAL, Text({{CHAR_DYNAMIC, 3, A}}), -1, 6},
        {FONT_NORMAL, Text({{CHAR_EXTRA_SYMBOL, 0x05}}), -1, 9},
        {FONT_NORMAL, Text({{CHAR_KEYPAD_ICON, 1}}), -1, 12},
        // Another font's widths from a glyph-set code on.
        {FONT_NORMAL, Text({{fc, TEXTCODE_GLYPH_SET, FONT_SMALL, A}}), -1, 4},
        {FONT_SMALL, Text({{fc, TEXTCODE_GLYPH_SET, FONT_NORMAL, fc, TEXTCODE_JAPANESE_ON, A}}), -1, 12},
        {FONT_NORMAL, Text({{fc, TEXTCODE_GLYPH_SET, FONT_BOLD, A}}), -1, 0},
    };
    // The cases carry no names, so the font, the first byte and the length in the message are what
    // identifies a failing one.
    for (const Case &c : cases)
        EXPECT_EQ(GetStringWidth(c.font, c.text.data(), c.spacing), c.expected)
            << "font " << (int)c.font << " text byte 0 " << (int)c.text[0] << " size " << c.text.size();
}

// Fills gStringVar1 completely with A so that no end marker is left in it. Measuring has to stop
// at the buffer's size and then carry on with the text after the placeholder, which is why the B
// still adds its 8.
TEST_F(Widths, PlaceholderWithoutTerminatorIsMeasuredToItsBufferEnd)
{
    memset(gStringVar1, A, sizeof(gStringVar1));
    std::vector<u8> text = Text({{PLACEHOLDER_BEGIN, PLACEHOLDER_ID_STRING_VAR_1, B}});
    EXPECT_EQ(GetStringWidth(FONT_NORMAL, text.data(), -1), 6 * (s32)sizeof(gStringVar1) + 8);
    // Measuring the buffer itself stops at its end too.
    EXPECT_EQ(GetStringWidth(FONT_SMALL, gStringVar1, 0), 4 * (s32)sizeof(gStringVar1));
    // The fixed-width count obeys the same limit, but takes 8 per character in the small font
    // where the width table says 4.
    EXPECT_EQ(GetStringWidthFixedWidthFont(gStringVar1, FONT_SMALL, 0), 8 * (s32)sizeof(gStringVar1));
}

// The result is the character count of the longest line times the font's cell width plus the
// spacing, whatever the glyph tables say: A, B, A in the normal font with spacing 1 gives 3 * (10
// + 1) = 33. The long mixed case comes to 24, or three cells of 8, so most of its codes and their
// arguments add nothing.
TEST_F(Widths, FixedWidthCountsCharactersOnTheLongestLine)
{
    const u8 fc = EXT_CTRL_CODE_BEGIN;
    // Eight lines of one letter, then a ninth of four. The expected 32 is 4 * 8, so the longest
    // line must be found even when it is the ninth. The end marker is added by hand because this
    // vector is not built with Text.
    std::vector<u8> nineLines;
    for (int i = 0; i < 8; i++)
        nineLines.insert(nineLines.end(), {A, CHAR_NEWLINE});
    nineLines.insert(nineLines.end(), {A, A, A, A, EOS});
    struct Case
    {
        std::vector<u8> text;
        u8 font, spacing;
        s32 expected;
    } cases[] = {
        {Text({{A, B, A}}), FONT_SMALL, 0, 24},
        {Text({{A, B, CHAR_NEWLINE, A, B, A}}), FONT_NORMAL, 1, 33},
        {Text({{fc, TEXTCODE_FG_COLOR, 2, A, CHAR_EXTRA_SYMBOL, 5, CHAR_KEYPAD_ICON, 1, PLACEHOLDER_BEGIN, 2,
                CHAR_DYNAMIC, 0, CHAR_PROMPT_SCROLL, CHAR_PROMPT_CLEAR, fc, TEXTCODE_PLAY_SOUND, A, A}}),
         FONT_SMALL, 0, 24},
        {Text({{fc, TEXTCODE_JAPANESE_ON, A, B}}), FONT_SMALL, 0, 16},
        {nineLines, FONT_SMALL, 0, 32},
        {Text({{A, B}}), FONT_NORMAL, 250, 8},   // (10 + 250) as a byte
        {Text({{A, B}}), NUM_FONTS, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetStringWidthFixedWidthFont(c.text.data(), c.font, c.spacing), c.expected) << c.text.size();
}

// Checks the width functions directly, without the letter spacing that GetStringWidth adds:
// Japanese glyph 0 is 10 here but 11 in the string test.
TEST_F(Widths, WidthFunctionsByFont)
{
    // The bold font is the only one without a width function, which agrees with its width of 0 in
    // the string test.
    for (u8 font = 0; font < NUM_FONTS; font++)
        EXPECT_EQ(GetFontWidthFunc(font) != nullptr, font != FONT_BOLD) << (int)font;
    EXPECT_EQ(GetGlyphWidth_Braille(A, FALSE), 16);
    EXPECT_EQ(GetGlyphWidth_Normal(0, TRUE), 10);
    EXPECT_EQ(GetGlyphWidth_Normal(0, FALSE), 3);
    EXPECT_EQ(GetGlyphWidth_NormalCopy1(A, TRUE), 8);
    EXPECT_EQ(gFontInfos[FONT_BRAILLE].letterSpacing, 2);
    EXPECT_EQ(gFontInfos[FONT_BRAILLE].fgColor, 2);
    EXPECT_EQ(gFontInfos[FONT_BRAILLE].bgColor, 1);
    EXPECT_EQ(gFontInfos[FONT_BRAILLE].shadowColor, 3);
    EXPECT_EQ(gFontInfos[FONT_BRAILLE].fontFunction, FontFunc_Braille);
}

// --- Glyph decoding ---

// A marker pixel of value 1 at (t + 1, t + 2) of cell tile t.
void MarkTile(u16 *tile, int cellTile)
{
    // The marker's place depends on the tile, (1, 2) in tile 0 up to (4, 5) in tile 3, so a
    // decoder that swaps two tiles puts it at the wrong pixel.
    orvane_test::SetTilePixel(tile, cellTile + 1, cellTile + 2, 1);
}

// For each decoder, marks the tiles where its sheet should hold the glyph, decodes into gGlyphInfo
// and looks for the markers in the 16 pixel wide cell. A decoder that computes a wrong sheet
// address finds only cleared tiles.
TEST(Glyphs, EachDecoderReadsItsSheetLayout)
{
    orvane_test::FillHalfRowOffsets();
    struct Placed
    {
        // Points into the sheet in u16 units: a tile of 8 by 8 pixels at 2 bits each takes 16
        // bytes, so + 8 moves on by one tile.
        u16 *tile;
        int cellTile;   // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    };
    // The four tiles of a glyph lie one after the other, so each glyph takes 32 units.
    auto latinWide = [](u16 *sheet, int g) {
        u16 *glyph = sheet + g * 32;
        return std::vector<Placed>{{glyph, 0}, {glyph + 8, 1}, {glyph + 16, 2}, {glyph + 24, 3}};
    };
    // The sheet is a picture with 8 glyphs of two tiles per row, and the lower halves lie 128
    // units after the upper ones. For 0x5B the top is at 11 * 256 + 3 * 16 = 2864 and the bottom
    // at 2992.
    auto rowsOf8 = [](u16 *sheet, int g) {
        u16 *top = sheet + (g >> 3) * 256 + (g & 7) * 16;
        return std::vector<Placed>{{top, 0}, {top + 8, 1}, {top + 128, 2}, {top + 136, 3}};
    };
    // Same picture layout with glyphs one tile wide, 16 to a row, so there are no right-hand
    // tiles. For 0x5B the top is at 5 * 256 + 11 * 8 = 1368 and the bottom at 1496.
    auto rowsOf16 = [](u16 *sheet, int g) {
        u16 *top = sheet + (g >> 4) * 256 + (g & 15) * 8;
        return std::vector<Placed>{{top, 0}, {top + 128, 2}};
    };
    // Has to remain a constant expression: the decode lambdas below use g without capturing it.
    const int g = 0x5B;   // row 5 col 11 in rows of 16; row 11 col 3 in rows of 8
    // The eight widths are chosen so that reading the wrong table mostly shows up in the result.
    // NormalCopy2 in Japanese mode expects 10 although the normal Japanese table holds 13 here,
    // because its width is fixed.
    sFontSmallLatinGlyphWidths[g] = 5;
    sFontNormalCopy1LatinGlyphWidths[g] = 7;
    sFontNormalLatinGlyphWidths[g] = 8;
    sFontMaleLatinGlyphWidths[g] = 9;
    sFontFemaleLatinGlyphWidths[g] = 4;
    sFontNormalJapaneseGlyphWidths[g] = 13;
    sFontMaleJapaneseGlyphWidths[g] = 14;
    sFontFemaleJapaneseGlyphWidths[g] = 15;
    struct Case
    {
        const char *name;
        u16 *sheet;
        size_t sheetBytes;
        std::vector<Placed> tiles;
        std::function<void()> decode;
        u8 width, height;
    } cases[] = {
        {"SmallLatin", sFontSmallLatinGlyphs, sizeof(sFontSmallLatinGlyphs), {{sFontSmallLatinGlyphs + g * 16, 0}, {sFontSmallLatinGlyphs + g * 16 + 8, 2}}, [] { DecompressGlyph_Small(g, FALSE); }, 5, 13},
        {"SmallJapanese", sFontSmallJapaneseGlyphs, sizeof(sFontSmallJapaneseGlyphs),
         rowsOf16(sFontSmallJapaneseGlyphs, g), [] { DecompressGlyph_Small(g, TRUE); }, 8, 12},
        {"NormalCopy1Latin", sFontNormalCopy1LatinGlyphs, sizeof(sFontNormalCopy1LatinGlyphs),
         latinWide(sFontNormalCopy1LatinGlyphs, g), [] { DecompressGlyph_NormalCopy1(g, FALSE); }, 7, 14},
        {"NormalCopy1Japanese", sFontTallJapaneseGlyphs, sizeof(sFontTallJapaneseGlyphs),
         rowsOf16(sFontTallJapaneseGlyphs, g), [] { DecompressGlyph_NormalCopy1(g, TRUE); }, 8, 16},
        {"NormalLatin", sFontNormalLatinGlyphs, sizeof(sFontNormalLatinGlyphs), latinWide(sFontNormalLatinGlyphs, g),
         [] { DecompressGlyph_Normal(g, FALSE); }, 8, 14},
        {"NormalJapanese", sFontNormalJapaneseGlyphs, sizeof(sFontNormalJapaneseGlyphs),
         rowsOf8(sFontNormalJapaneseGlyphs, g), [] { DecompressGlyph_Normal(g, TRUE); }, 13, 12},
        {"NormalCopy2Latin", sFontNormalLatinGlyphs, sizeof(sFontNormalLatinGlyphs),
         latinWide(sFontNormalLatinGlyphs, g), [] { DecompressGlyph_NormalCopy2(g, FALSE); }, 8, 14},
        {"NormalCopy2Japanese", sFontNormalJapaneseGlyphs, sizeof(sFontNormalJapaneseGlyphs),
         rowsOf8(sFontNormalJapaneseGlyphs, g), [] { DecompressGlyph_NormalCopy2(g, TRUE); }, 10, 12},
        {"MaleLatin", sFontMaleLatinGlyphs, sizeof(sFontMaleLatinGlyphs), latinWide(sFontMaleLatinGlyphs, g),
         [] { DecompressGlyph_Male(g, FALSE); }, 9, 14},
        {"MaleJapanese", sFontMaleJapaneseGlyphs, sizeof(sFontMaleJapaneseGlyphs), rowsOf8(sFontMaleJapaneseGlyphs, g),
         [] { DecompressGlyph_Male(g, TRUE); }, 14, 12},
        {"FemaleLatin", sFontFemaleLatinGlyphs, sizeof(sFontFemaleLatinGlyphs), latinWide(sFontFemaleLatinGlyphs, g),
         [] { DecompressGlyph_Female(g, FALSE); }, 4, 14},
        {"FemaleJapanese", sFontFemaleJapaneseGlyphs, sizeof(sFontFemaleJapaneseGlyphs),
         rowsOf8(sFontFemaleJapaneseGlyphs, g), [] { DecompressGlyph_Female(g, TRUE); }, 15, 12},
        {"Bold", sFontBoldJapaneseGlyphs, sizeof(sFontBoldJapaneseGlyphs), rowsOf16(sFontBoldJapaneseGlyphs, g),
         [] { DecompressGlyph_Bold(g); }, 8, 12},
        {"Braille", sBrailleGlyphs, sizeof(sBrailleGlyphs), rowsOf8(sBrailleGlyphs, 0x2B),
         [] { DecompressGlyph_Braille(0x2B); }, 16, 16},
    };
    for (const Case &c : cases)
    {
        // Leaves the markers as the only nonzero pixels in the sheet, so each other pixel must
        // decode to the background.
        memset(c.sheet, 0, c.sheetBytes);
        for (const Placed &p : c.tiles)
            MarkTile(p.tile, p.cellTile);
        // Arguments are foreground, background and shadow: sheet value 1 becomes 5 and value 0
        // becomes 9.
        GenerateFontHalfRowLookupTable(5, 9, 7);
        memset(gGlyphInfo.pixels, 0, sizeof(gGlyphInfo.pixels));
        c.decode();
        EXPECT_EQ(gGlyphInfo.width, c.width) << c.name;
        EXPECT_EQ(gGlyphInfo.height, c.height) << c.name;
        for (const Placed &p : c.tiles)
        {
            // Turns the tile number into the corner of its quarter of the cell; tile 3 starts at
            // (8, 8), which puts its marker at (12, 13). That row is checked even for glyphs
            // reported as 12 high, so the height does not cut the decoding short.
            int x = (p.cellTile & 1) * 8, y = (p.cellTile >> 1) * 8;
            EXPECT_EQ(Pixel4(gGlyphInfo.pixels, 16, x + p.cellTile + 1, y + p.cellTile + 2), 5)
                << c.name << " tile " << p.cellTile;
            // The pixel just left of the marker must be background, which catches a row shifted or
            // smeared by one pixel.
            EXPECT_EQ(Pixel4(gGlyphInfo.pixels, 16, x + p.cellTile, y + p.cellTile + 2), 9)
                << c.name << " tile " << p.cellTile;
        }
    }
}

// Glyph 0 is filled in rather than read from a sheet: the sizes expected here are fixed, and no
// width table or sheet is prepared for them.
TEST(Glyphs, GlyphZeroOfTheNormalFontsIsABlankInTheBackgroundColour)
{
    struct Case
    {
        void (*decode)(u16, bool32);
        bool32 japanese;
        u8 width, height;
    } cases[] = {
        {DecompressGlyph_Normal, FALSE, 6, 14},
        {DecompressGlyph_Normal, TRUE, 10, 12},
        {DecompressGlyph_Male, FALSE, 6, 14},
        {DecompressGlyph_Female, TRUE, 10, 12},
        {DecompressGlyph_NormalCopy2, TRUE, 10, 12},
    };
    for (const Case &c : cases)
    {
        // Background 7 gives bytes of 0x77, two pixels each. The buffer is cleared first so that
        // each byte has to be written by the decoder, including those outside the reported width
        // and height.
        GenerateFontHalfRowLookupTable(2, 7, 3);
        memset(gGlyphInfo.pixels, 0, sizeof(gGlyphInfo.pixels));
        c.decode(0, c.japanese);
        EXPECT_EQ(gGlyphInfo.width, c.width);
        EXPECT_EQ(gGlyphInfo.height, c.height);
        for (u8 byte : gGlyphInfo.pixels)
            ASSERT_EQ(byte, 0x77);
    }
}

TEST(Glyphs, ChatOverlayGetsTheRawNormalGlyphAndItsAdvance)
{
    sFontNormalLatinGlyphWidths[0x1A5] = 7;
    sFontNormalLatinGlyphWidths[0] = 4;
    u8 width = 0;
    EXPECT_EQ(PcFontNormalGlyph(0x1A5, &width), sFontNormalLatinGlyphs + 0x1A5 * 32);
    EXPECT_EQ(width, 7);
    // 512 is one past the last glyph and falls back to glyph 0. The width must change from 7 to 4,
    // which shows that the advance follows the fallback too.
    EXPECT_EQ(PcFontNormalGlyph(512, &width), sFontNormalLatinGlyphs);
    EXPECT_EQ(width, 4);
}

// --- Bold renderer ---

TEST(Bold, DrawsCharactersOneAfterTheOtherAndRestoresTheColours)
{
    // The glyph for A gets one foreground and one shadow pixel at the top and a foreground pixel
    // in the last row of the lower tile, so both halves and all three colours can be checked.
    orvane_test::FillHalfRowOffsets();
    const int g = CHAR_A;
    u16 *top = sFontBoldJapaneseGlyphs + (g >> 4) * 256 + (g & 15) * 8;
    memset(top, 0, 16);
    memset(top + 128, 0, 16);
    orvane_test::SetTilePixel(top, 0, 0, 1);
    orvane_test::SetTilePixel(top, 1, 0, 2);
    orvane_test::SetTilePixel(top + 128, 0, 7, 1);
    // These colours must survive the call. The renderer works with its own, starting at foreground
    // 1, shadow 3 and background 0 as the first character shows, and has to put 12, 13 and 14 back
    // afterwards.
    GenerateFontHalfRowLookupTable(12, 13, 14);
    std::vector<u8> text = Text({{A, 0xFC, TEXTCODE_FG_COLOR, 5, A, CHAR_NEWLINE, 0xFC, TEXTCODE_ALL_COLORS, 6, 7, 8,
                                  CHAR_EXTRA_SYMBOL, 3, 0xFC, TEXTCODE_PAUSE, 4, PLACEHOLDER_BEGIN, 2, A}});
    // Room for four characters of 64 bytes, an upper and a lower tile of 32 bytes each. The text
    // draws only three, so the 0xEE filling in the fourth place shows that newline, extra symbol,
    // pause and placeholder take up no space.
    u8 pixels[4 * 64];
    memset(pixels, 0xEE, sizeof(pixels));
    EXPECT_EQ(RenderTextHandleBold(pixels, FONT_BOLD, text.data()), 1);
    struct Expect
    {
        int character;
        u8 fg, shadow, bg;
    } expects[] = {{0, 1, 3, 0}, {1, 5, 3, 0}, {2, 6, 8, 7}};
    for (const Expect &e : expects)
    {
        const u8 *topTile = pixels + e.character * 64;
        EXPECT_EQ(Pixel4(topTile, 8, 0, 0), e.fg) << e.character;
        EXPECT_EQ(Pixel4(topTile, 8, 1, 0), e.shadow) << e.character;
        EXPECT_EQ(Pixel4(topTile, 8, 2, 0), e.bg) << e.character;
        EXPECT_EQ(Pixel4(topTile + 32, 8, 0, 7), e.fg) << e.character;
    }
    EXPECT_EQ(pixels[3 * 64], 0xEE);
    // The index order differs from the order in which the colours were set: 0 is foreground, 1 is
    // shadow and 2 is background.
    EXPECT_EQ(GetLastTextColor(0), 12);
    EXPECT_EQ(GetLastTextColor(2), 13);
    EXPECT_EQ(GetLastTextColor(1), 14);
}

// --- Keypad icons and the cursor sprite ---

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Four by four tiles, so the window is 32 by 32 pixels and the icon drawn at (20, 20) below would
// fit inside it.
const WindowTemplate kWindows[] = {{0, 1, 1, 4, 4, 0, 1}, DUMMY_WIN_TEMPLATE};

TEST(KeypadIcons, IconsAreBlittedWithColourZeroTransparent)
{
    orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
    InitHeap(gHeap, HEAP_SIZE);
    ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, 0x44));
    // Tiles 17 and 18 (second row of the sheet): colours 6 and 7, with a
    // transparent first pixel.
    memset(gKeypadIconTiles, 0, sizeof(gKeypadIconTiles));
    memset(gKeypadIconTiles + 17 * 32, 0x66, 32);
    memset(gKeypadIconTiles + 18 * 32, 0x77, 32);
    // The low half of a byte is the left pixel, so 0x60 makes the first pixel transparent and
    // leaves the second at 6.
    gKeypadIconTiles[17 * 32] = 0x60;
    sKeypadIcons[2] = {17, 10, 7};
    // The tile offset lies outside the sheet while the size is valid. Drawing this icon still
    // returns its width of 9 but must leave the window untouched.
    sKeypadIcons[3] = {0x7FFF, 9, 9};   // beyond the sheet
    EXPECT_EQ(GetKeypadIconTileOffset(2), 17);
    EXPECT_EQ(GetKeypadIconWidth(2), 10);
    EXPECT_EQ(GetKeypadIconHeight(2), 7);
    EXPECT_EQ(GetKeypadIconWidth(NUM_KEYPAD_ICONS), 0);

    EXPECT_EQ(DrawKeypadIcon(0, 2, 3, 2), 10);
    u8 (*pixel)(u8, int, int) = orvane_test::WindowPixel;
    // The icon covers x 3 to 12 and y 2 to 8. The checks take the transparent corner, a pixel of
    // each tile, and the first pixels beyond the right and lower edges, which must keep the
    // window's 4 although the tiles are larger than 10 by 7.
    EXPECT_EQ(pixel(0, 3, 2), 4);
    EXPECT_EQ(pixel(0, 4, 2), 6);
    EXPECT_EQ(pixel(0, 3 + 8, 2 + 6), 7);
    EXPECT_EQ(pixel(0, 3 + 10, 2), 4);
    EXPECT_EQ(pixel(0, 4, 2 + 7), 4);
    EXPECT_EQ(DrawKeypadIcon(0, 3, 20, 20), 9);
    EXPECT_EQ(pixel(0, 21, 21), 4);
    EXPECT_EQ(DrawKeypadIcon(0, NUM_KEYPAD_ICONS, 0, 0), 0);
    FreeAllWindowBuffers();
}

// The sprite is placed 3 right of and 4 below the requested point, from (10, 20) to (13, 24), and
// bobs through y2, which leaves its base position alone.
TEST(TextCursor, BobsOnePixelEveryNineFramesAfterSeventeen)
{
    ResetSpriteData();
    FreeAllSpritePalettes();
    u8 id = CreateTextCursorSprite(1, 10, 20, 2, 5);
    ASSERT_LT(id, MAX_SPRITES);
    Sprite &cursor = gSprites[id];
    EXPECT_EQ(cursor.x, 13);
    EXPECT_EQ(cursor.y, 24);
    EXPECT_EQ(cursor.oam.priority, 2);
    EXPECT_EQ(cursor.subpriority, 5);
    EXPECT_EQ(cursor.oam.matrixNum, 0);
    EXPECT_NE(IndexOfSpriteTileTag(TAG_TEXT_CURSOR), 0xFF);
    EXPECT_NE(IndexOfSpritePaletteTag(TAG_TEXT_CURSOR), 0xFF);
    std::vector<int> offsets;
    // Covers the first 17 still frames and six phases of nine, 71 in all. The offset is read after
    // each update, so the 18th call is the first to give 1.
    for (int frame = 0; frame < 17 + 9 * 6; frame++)
    {
        AnimateSprites();
        offsets.push_back(cursor.y2);
    }
    std::vector<int> expected(17, 0);
    for (int phase : {1, 2, 1, 0, 1, 2})
        expected.insert(expected.end(), 9, phase);
    EXPECT_EQ(offsets, expected);

    // Destroying must also release the tile and palette tags, or they would still be found; 0xFF
    // means that a tag is not loaded. The cursor reference stays usable because it names a slot in
    // the global array.
    DestroyTextCursorSprite(id);
    EXPECT_FALSE(cursor.inUse);
    EXPECT_EQ(IndexOfSpriteTileTag(TAG_TEXT_CURSOR), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(TAG_TEXT_CURSOR), 0xFF);
}

}   // namespace
