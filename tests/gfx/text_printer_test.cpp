// Text printers, driven by a small font of the test's own: their timing per
// speed, instant prints, the end of a text and the callbacks, refused starts,
// the glyph colour table and the copy of glyphs into windows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "dma_queue_support.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "system/main.h"
#include "scene_harness.h"
#include "gfx/font.h"
#include "gfx/text_printer.h"
#include "vnt/hardware.h"
#include "gfx/window.h"
#include "window_support.h"

namespace {

using orvane_test::QueuedDmaRequests;

// Control bytes of the test font. Other bytes are drawn as a glyph in the colour of their low four
// bits, so the texts here keep to 1 to 15.
#define END 0xFF
#define NOP 0xFC     // consumed without a visible step
#define STALL 0xFE   // waits for ever

#define GLYPH_WIDTH 6
#define GLYPH_HEIGHT 8

// The test font: bytes 1-15 draw a 6 x 8 glyph of that colour with holes of
// colour 0 where (x + y) is a multiple of 3; the pen moves 6 pixels. It waits
// textSpeed steps after each byte, as the renderer does.
struct FontCall
{
    // Copied after the step has run, so the pen position in it is already past a glyph that was
    // just drawn.
    TextPrinterTemplate seen;
    u16 result;
};
std::vector<FontCall> sFontCalls;
// Counts glyphs since it was last set to 0; tests compare it before and after a frame.
int sGlyphsDrawn;

// (0, 0) is a hole and (1, 0) a stroke pixel. The holes let a test see whether colour 0 keeps what
// is below it.
bool GlyphHole(int x, int y)
{
    return (x + y) % 3 == 0;
}

void DrawTestGlyph(u8 color)
{
    memset(gGlyphInfo.pixels, 0, sizeof(gGlyphInfo.pixels));
    // Four bytes make a row of eight pixels, the left pixel of each pair in the low half. A glyph
    // 6 pixels wide needs just the first tile of the cell.
    for (int y = 0; y < GLYPH_HEIGHT; y++)
        for (int x = 0; x < GLYPH_WIDTH; x++)
            if (!GlyphHole(x, y))
                gGlyphInfo.pixels[y * 4 + x / 2] |= (u8)(color << ((x & 1) * 4));
    gGlyphInfo.width = GLYPH_WIDTH;
    gGlyphInfo.height = GLYPH_HEIGHT;
}

// One step of the test font: wait, or take one byte and act on it. The result tells the printer
// whether to queue a copy, wait, go on in the same frame or stop.
u16 TestFontStep(TextPrinter *printer)
{
    // At textSpeed 0 a left-over delay is ignored, so that an instant print never waits.
    if (printer->delayCounter != 0 && printer->textSpeed != 0)
    {
        printer->delayCounter--;
        return RENDER_UPDATE;
    }
    // Reloaded before the byte is looked at. A glyph at speed 3 comes in frames 1, 4 and 7, so two
    // waiting steps lie between them and the printer's textSpeed is one less than the speed it was
    // started with.
    printer->delayCounter = printer->textSpeed;
    u8 c = *printer->printerTemplate.currentChar;
    // The pointer stays on this byte, so the text never gets any further.
    if (c == STALL)
        return RENDER_UPDATE;
    printer->printerTemplate.currentChar++;
    if (c == END)
        return RENDER_FINISH;
    // The delay was reloaded above, so the repeated call goes straight on to the next byte just
    // when textSpeed is 0, which is speed 1 or an instant print.
    if (c == NOP)
        return RENDER_REPEAT;
    DrawTestGlyph(c & 0xF);
    // The glyph is copied at the old pen position, so the pen may move only afterwards.
    CopyGlyphToWindow(printer);
    printer->printerTemplate.currentX += GLYPH_WIDTH;
    sGlyphsDrawn++;
    return RENDER_PRINT;
}

// Wraps the step so that each call is recorded with its result, whichever way the step ended.
u16 TestFont(TextPrinter *printer)
{
    u16 result = TestFontStep(printer);
    sFontCalls.push_back({printer->printerTemplate, result});
    return result;
}

// After the function come cell width and height, letter and line spacing, an extra value, then
// foreground, background and shadow. Font 0 has a different number in each of the last six, so two
// swapped fields would fail a test.
const FontInfo sTestFonts[NUM_FONTS] = {
    {TestFont, 6, 8, 2, 3, 9, 4, 5, 6},
    {TestFont, 6, 8, 0, 0, 0, 2, 1, 3},
    {},
    {},
    {},
    {},
    {},
    {nullptr, 8, 8, 0, 0, 0, 1, 2, 3},   // a font printers do not run in
};

struct CallbackCall
{
    // Value of sFrame at the call, which lets the timing test line the calls up with its frames.
    int frame;
    u16 renderCmd;
    // Points at the template the printer passed in and is not a copy, so it shows the state at the
    // time it is read.
    const TextPrinterTemplate *printerTemplate;
};
std::vector<CallbackCall> sCallbacks;
int sFrame;

void RecordCallback(TextPrinterTemplate *printerTemplate, u16 renderCmd)
{
    sCallbacks.push_back({sFrame, renderCmd, printerTemplate});
}

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
// Window 0 is 64 x 16 pixels and uses tiles 1 to 16; window 1 is 16 x 16 pixels and starts at tile
// 20, so their tiles do not overlap.
const WindowTemplate kWindows[] = {{0, 1, 1, 8, 2, 0, 1}, {0, 1, 4, 2, 2, 0, 20}, DUMMY_WIN_TEMPLATE};

class Printers : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetDisplayEngine();
        // 0x11 is two pixels of colour 1, the fill that tests expect wherever no glyph was drawn.
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, 0x11));
        DeactivateAllTextPrinters();
        SetFontsPointer(sTestFonts);
        sFontCalls.clear();
        sCallbacks.clear();
        sGlyphsDrawn = 0;
        sFrame = 0;
    }
    void TearDown() override
    {
        DeactivateAllTextPrinters();
        // Printers cannot start without a font table, so a later test has to choose its own.
        SetFontsPointer(nullptr);
        ClearDma3Requests();
        ResetBgs();
    }
    // One frame of a screen: the printers run once; returns how many copies
    // of window tiles they queued.
    static size_t Frame()
    {
        sFrame++;
        // Emptied before the printers run, so the returned count belongs to this frame alone.
        ClearDma3Requests();
        RunTextPrinters();
        return QueuedDmaRequests().size();
    }
};

// --- Timed prints ---

class PrinterSpeeds : public Printers, public testing::WithParamInterface<int>
{
};

TEST_P(PrinterSpeeds, OneGlyphEverySpeedFramesThenTheEndWithoutACallback)
{
    const int speed = GetParam();
    static const u8 text[] = {1, 2, 3, END};
    ASSERT_TRUE(AddTextPrinterParameterized(0, 0, text, 0, 0, (u8)speed, RecordCallback));
    EXPECT_TRUE(IsTextPrinterActive(0));
    EXPECT_EQ(sGlyphsDrawn, 0);   // a timed start draws nothing yet

    // Three glyphs come at frames 1, 1 + speed and 1 + 2 * speed, and the end is read one interval
    // later. At speed 2 that is 1, 3, 5 and then 7.
    const int finishFrame = 1 + 3 * speed;
    // Two frames past the end show that a finished printer neither draws nor queues anything more.
    for (int f = 1; f <= finishFrame + 2; f++)
    {
        int before = sGlyphsDrawn;
        size_t copies = Frame();
        // A glyph frame queues exactly one copy of the window's tiles; a waiting frame queues
        // none.
        bool glyphFrame = f < finishFrame && (f - 1) % speed == 0;
        EXPECT_EQ(sGlyphsDrawn - before, glyphFrame ? 1 : 0) << "frame " << f;
        EXPECT_EQ(copies, glyphFrame ? 1u : 0u) << "frame " << f;
        EXPECT_EQ(IsTextPrinterActive(0), f < finishFrame) << "frame " << f;
    }
    // The callback follows every drawing (0) and waiting (3) step, never the end.
    std::vector<std::pair<int, u16>> calls;
    for (const CallbackCall &c : sCallbacks)
        calls.push_back({c.frame, c.renderCmd});
    std::vector<std::pair<int, u16>> expected;
    // Stops before finishFrame, because the step that reads the end makes no callback. At speed 2
    // the list is drawing and waiting in turn for frames 1 to 6.
    for (int f = 1; f < finishFrame; f++)
        expected.push_back({f, (f - 1) % speed == 0 ? (u16)RENDER_PRINT : (u16)RENDER_UPDATE});
    EXPECT_EQ(calls, expected);
    ASSERT_FALSE(sCallbacks.empty());
    EXPECT_EQ(sCallbacks[0].printerTemplate->windowId, 0);
}

// 1 and 254 are the ends of the timed range, as 0 and 255 mean an instant print.
INSTANTIATE_TEST_SUITE_P(Printers, PrinterSpeeds, testing::Values(1, 2, 3, 5, 254));

TEST_F(Printers, ATextOfOnlyTheEndFinishesOnTheFirstRun)
{
    static const u8 text[] = {END};
    ASSERT_TRUE(AddTextPrinterParameterized(0, 0, text, 0, 0, 2, RecordCallback));
    EXPECT_EQ(Frame(), 0u);
    EXPECT_FALSE(IsTextPrinterActive(0));
    EXPECT_TRUE(sCallbacks.empty());
}

TEST_F(Printers, StepsThatShowNothingAreTakenInTheSameFrame)
{
    static const u8 text[] = {NOP, NOP, 7, NOP, END};
    AddTextPrinterParameterized(0, 0, text, 0, 0, 1, nullptr);
    Frame();
    EXPECT_EQ(sGlyphsDrawn, 1);
    // Frame 1 took both leading NOPs and the glyph. Drawing ends a frame's work, so the rest of
    // the text is left for this one.
    Frame();   // the last NOP and the end
    EXPECT_FALSE(IsTextPrinterActive(0));
}

TEST_F(Printers, PrintersOfDifferentWindowsRunSideBySide)
{
    static const u8 first[] = {1, 2, END};
    static const u8 second[] = {3, END};
    AddTextPrinterParameterized(0, 0, first, 0, 0, 1, nullptr);
    AddTextPrinterParameterized(1, 0, second, 0, 0, 1, nullptr);
    // One copy for each window, since each printer draws its first glyph in this frame.
    EXPECT_EQ(Frame(), 2u);
    EXPECT_EQ(sFontCalls[0].seen.windowId, 0);   // in id order
    EXPECT_EQ(sFontCalls[1].seen.windowId, 1);
    // Printer 0 draws its second glyph while printer 1 reads its end, so one stops without
    // touching the other.
    Frame();
    EXPECT_TRUE(IsTextPrinterActive(0));
    EXPECT_FALSE(IsTextPrinterActive(1));
    // Stops printer 0 although its end has not been read yet.
    DeactivateAllTextPrinters();
    EXPECT_FALSE(IsTextPrinterActive(0));
}

// --- Instant prints ---

TEST_F(Printers, InstantPrintsDrawEverythingAtOnce)
{
    static const u8 text[] = {1, NOP, 2, 3, END};
    struct
    {
        u8 speed;
        // Speed 0 queues a single copy for the whole text. Speed 255 draws into the window but
        // queues nothing, so the caller has to copy the window itself.
        size_t copies;
    } cases[] = {{0, 1}, {255, 0}};
    for (const auto &c : cases)
    {
        sGlyphsDrawn = 0;
        ClearDma3Requests();
        static const u8 running[] = {1, 1, 1, 1, END};
        // A timed start draws nothing at the call, so the three glyphs counted below belong to the
        // instant print.
        AddTextPrinterParameterized(0, 0, running, 0, 0, 4, RecordCallback);   // replaced below
        ASSERT_TRUE(AddTextPrinterParameterized(0, 0, text, 0, 0, c.speed, RecordCallback));
        EXPECT_EQ(sGlyphsDrawn, 3) << (int)c.speed;
        EXPECT_EQ(QueuedDmaRequests().size(), c.copies) << (int)c.speed;
        EXPECT_FALSE(IsTextPrinterActive(0)) << (int)c.speed;   // the timed one stopped too
        EXPECT_TRUE(sCallbacks.empty()) << (int)c.speed;
        // Nothing of the replaced text may come back in a later frame.
        EXPECT_EQ(Frame(), 0u);
    }
}

TEST_F(Printers, AnInstantPrintThatNeverEndsStopsAfter1024Steps)
{
    static const u8 text[] = {1, 2, STALL};
    ASSERT_TRUE(AddTextPrinterParameterized(0, 0, text, 0, 0, 0, nullptr));
    // The step limit keeps a text without an end from hanging the caller: two steps draw glyphs
    // and the other 1022 stay on the stalling byte.
    EXPECT_EQ(sFontCalls.size(), 1024u);
    EXPECT_EQ(sGlyphsDrawn, 2);
    EXPECT_FALSE(IsTextPrinterActive(0));
}

// --- Starting ---

TEST_F(Printers, AParameterizedStartTakesSpacingAndColoursFromTheFont)
{
    static const u8 text[] = {1, END};
    // No colours or spacing are passed here; the values checked below are those of entry 0 in
    // sTestFonts.
    ASSERT_TRUE(AddTextPrinterParameterized(1, 0, text, 3, 7, 1, nullptr));
    EXPECT_EQ(GetLastTextColor(0), 4);
    // The index order is foreground, shadow, background, unlike the order of the font's fields,
    // and an index beyond 2 answers 0.
    EXPECT_EQ(GetLastTextColor(1), 6);
    EXPECT_EQ(GetLastTextColor(2), 5);
    EXPECT_EQ(GetLastTextColor(3), 0);
    Frame();
    ASSERT_FALSE(sFontCalls.empty());
    // Recorded after the first step, so currentX has moved by one glyph while x keeps the start
    // position.
    const TextPrinterTemplate &t = sFontCalls[0].seen;
    EXPECT_EQ(t.windowId, 1);
    EXPECT_EQ(t.fontId, 0);
    EXPECT_EQ(t.x, 3);
    EXPECT_EQ(t.y, 7);
    EXPECT_EQ(t.currentX, 3 + GLYPH_WIDTH);   // after its first glyph
    EXPECT_EQ(t.currentY, 7);
    EXPECT_EQ(t.letterSpacing, 2);
    EXPECT_EQ(t.lineSpacing, 3);
    EXPECT_EQ(t.unk, 9);
    EXPECT_EQ(t.fgColor, 4);
    EXPECT_EQ(t.bgColor, 5);
    EXPECT_EQ(t.shadowColor, 6);
}

TEST_F(Printers, StartsWithoutAFontTableOrOutOfRangeAreRefused)
{
    static const u8 text[] = {1, END};
    TextPrinterTemplate t = {};
    t.currentChar = text;

    // One past the last printer. The ids and the font are tested one at a time, with the other
    // left valid.
    t.windowId = NUM_TEXT_PRINTERS;
    EXPECT_FALSE(AddTextPrinter(&t, 1, nullptr));
    t.windowId = WINDOW_NONE;
    // Tried at speed 0 because an instant print takes no lasting printer, yet its id must be
    // checked all the same.
    EXPECT_FALSE(AddTextPrinter(&t, 0, nullptr));
    t.windowId = 0;
    t.fontId = NUM_FONTS;
    EXPECT_FALSE(AddTextPrinter(&t, 1, nullptr));
    EXPECT_FALSE(AddTextPrinterParameterized(0, NUM_FONTS, text, 0, 0, 1, nullptr));
    // Asking about an id out of range answers false.
    EXPECT_FALSE(IsTextPrinterActive(NUM_TEXT_PRINTERS));

    SetFontsPointer(nullptr);
    t.fontId = 0;
    EXPECT_FALSE(AddTextPrinter(&t, 1, nullptr));
    // The colours and spacing come from the table, so this form has to notice a missing table
    // before it reads an entry.
    EXPECT_FALSE(AddTextPrinterParameterized(0, 0, text, 0, 0, 0, nullptr));
    EXPECT_TRUE(sFontCalls.empty());
    EXPECT_FALSE(IsTextPrinterActive(0));

    // A font without a function ends its printer at once.
    SetFontsPointer(sTestFonts);
    // The start itself is accepted; the missing function is met when the printer first runs.
    EXPECT_TRUE(AddTextPrinterParameterized(0, FONT_BOLD, text, 0, 0, 1, nullptr));
    Frame();
    EXPECT_FALSE(IsTextPrinterActive(0));

    // A printer on an id with no window runs without drawing anywhere.
    EXPECT_TRUE(AddTextPrinterParameterized(9, 0, text, 0, 0, 1, nullptr));
    // The font still steps through its text and builds the glyph, but there are no tiles to draw
    // into and so nothing to copy.
    EXPECT_EQ(Frame(), 0u);
    EXPECT_EQ(sGlyphsDrawn, 1);
}

TEST(FontTable, TheBuiltInFontsHaveTheirMetricsAndPickTheirGlyphSet)
{
    const u8 maxWidth[6] = {8, 8, 10, 10, 10, 10};
    const u8 maxHeight[6] = {13, 14, 14, 14, 14, 14};
    const u8 letterSpacing[6] = {0, 0, 1, 1, 0, 0};
    for (int font = 0; font < 6; font++)
    {
        // The three arrays above are indexed by font id, 0 to 5.
        const FontInfo &info = gFontInfos[font];
        EXPECT_EQ(info.maxLetterWidth, maxWidth[font]) << font;
        EXPECT_EQ(info.maxLetterHeight, maxHeight[font]) << font;
        EXPECT_EQ(info.letterSpacing, letterSpacing[font]) << font;
        EXPECT_EQ(info.lineSpacing, 0) << font;
        EXPECT_EQ(info.fgColor, 2) << font;
        EXPECT_EQ(info.bgColor, 1) << font;
        EXPECT_EQ(info.shadowColor, 3) << font;
        TextPrinter printer = {};
        static const u8 text[] = {END};
        printer.printerTemplate.currentChar = text;
        // Called without a printer being started: the first call on a cleared printer is what
        // picks the glyph set.
        info.fontFunction(&printer);
        EXPECT_EQ(printer.subUnion.glyphId, font);
        EXPECT_TRUE(printer.subUnion.hasGlyphIdBeenSet);
        // The flag is set by now, so the second call must not put the font's own number back.
        printer.subUnion.glyphId = 5;   // a glyph set chosen later stays
        info.fontFunction(&printer);
        EXPECT_EQ(printer.subUnion.glyphId, 5);
    }
    EXPECT_EQ(gFontInfos[FONT_BOLD].fontFunction, nullptr);
}

// --- Glyph colours ---

// sFontHalfRowOffsets as the game data has it: a byte of four 2-bit pixels
// (the leftmost in the top bits) to 27 p0 + 9 p1 + 3 p2 + p3; bytes with a
// pixel of 3 point past the table.
void FillHalfRowOffsets()
{
    for (int b = 0; b < 256; b++)
    {
        int p[4] = {b >> 6, (b >> 4) & 3, (b >> 2) & 3, b & 3};
        bool valid = p[0] < 3 && p[1] < 3 && p[2] < 3 && p[3] < 3;
        // 0x24 holds the pixels 0, 2, 1, 0 and gives 9 * 2 + 3 * 1 = 21. The largest valid result
        // is 80 for four pixels of 2, so 0xFF cannot be mistaken for one.
        sFontHalfRowOffsets[b] = valid ? (u8)(27 * p[0] + 9 * p[1] + 3 * p[2] + p[3]) : 0xFF;
    }
}

// A 2-bit tile whose pixel (x, y) is (x + y) mod 3, except a 3 at (5, 6).
void BuildGlyphTile(u16 *tile)
{
    for (int y = 0; y < 8; y++)
    {
        u16 word = 0;
        for (int x = 0; x < 8; x++)
        {
            // Without the exception pixel (5, 6) would be 2. The 3 makes the right half of row 6 a
            // byte that has no entry in the colour table.
            int v = (x == 5 && y == 6) ? 3 : (x + y) % 3;
            // The left four pixels are in the high byte and the leftmost of each half is in the
            // top bits: x = 0 goes to bit 14, x = 3 to bit 8, x = 4 to bit 6 and x = 7 to bit 0.
            int bit = x < 4 ? 8 + (3 - x) * 2 : (7 - x) * 2;
            word |= (u16)(v << bit);
        }
        tile[y] = word;
    }
}

TEST(GlyphColours, TilesExpandThroughTheTableInTheCurrentColours)
{
    // Has to be filled before a tile is expanded, since each byte of the glyph is looked up here
    // first.
    FillHalfRowOffsets();
    u16 src[8], dest[16];
    BuildGlyphTile(src);
    struct
    {
        u8 fg, bg, shadow;
    } cases[] = {{2, 1, 3}, {0xF, 0, 7}, {4, 4, 4}};
    for (const auto &c : cases)
    {
        // The table depends on the colours, so it is built anew for each case before the same tile
        // is expanded again.
        GenerateFontHalfRowLookupTable(c.fg, c.bg, c.shadow);
        DecompressGlyphTile(src, dest);
        // Indexed by pixel value: 0 is background, 1 foreground and 2 shadow.
        const u8 colors[3] = {c.bg, c.fg, c.shadow};
        const u8 *out = (const u8 *)dest;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
            {
                u8 byte = out[y * 4 + x / 2];
                u8 pixel = (x & 1) ? byte >> 4 : byte & 0xF;
                // A half-row with a pixel of 3 reads as background.
                u8 expected = (y == 6 && x >= 4) ? c.bg : colors[(x + y) % 3];
                ASSERT_EQ(pixel, expected) << x << ", " << y << " fg " << (int)c.fg;
            }
    }
    // The offsets are a global table, put back to zeros for the tests that follow.
    memset(sFontHalfRowOffsets, 0, sizeof(sFontHalfRowOffsets));
}

TEST(GlyphColours, SavedColoursComeBack)
{
    GenerateFontHalfRowLookupTable(7, 8, 9);
    u8 fg, bg, shadow;
    SaveTextColors(&fg, &bg, &shadow);
    EXPECT_EQ(fg, 7);
    EXPECT_EQ(bg, 8);
    EXPECT_EQ(shadow, 9);
    GenerateFontHalfRowLookupTable(1, 2, 3);
    // Shows that the new colours really took over before the saved ones are restored.
    EXPECT_EQ(GetLastTextColor(1), 3);
    RestoreTextColors(&fg, &bg, &shadow);
    EXPECT_EQ(GetLastTextColor(0), 7);
    // Index 1 is the shadow and index 2 the background, so the 9 and the 8 appear in the other
    // order than they were passed.
    EXPECT_EQ(GetLastTextColor(1), 9);
    EXPECT_EQ(GetLastTextColor(2), 8);
}

// --- Glyphs into windows ---

u8 WindowPixel(u8 windowId, int x, int y)
{
    const Window &w = gWindows[windowId];
    // Tiles are numbered along the rows of the window, with 32 bytes each and 4 bytes to a pixel
    // row. In window 0, pixel (9, 3) is in tile 1, byte 32 + 12 = 44, high half.
    int tile = (y / 8) * w.window.width + x / 8;
    u8 byte = w.tileData[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
    return (x & 1) ? byte >> 4 : byte & 0xF;
}

// A glyph cell whose pixel (x, y) is 1 + (x + 2 y) mod 15 over all 16 x 16.
void PatternGlyph(u8 width, u8 height)
{
    memset(gGlyphInfo.pixels, 0, sizeof(gGlyphInfo.pixels));
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            // The cell is four tiles: the upper pair first, then the lower pair.
            int tile = (y / 8) * 2 + x / 8;
            // The values run from 1 to 15 and never 0, so no pixel of the pattern is see-through
            // and each one can be checked.
            gGlyphInfo.pixels[tile * 32 + (y % 8) * 4 + (x % 8) / 2] |= (u8)((1 + (x + 2 * y) % 15) << ((x & 1) * 4));
        }
    gGlyphInfo.width = width;
    gGlyphInfo.height = height;
}

struct GlyphCopyCase
{
    const char *name;
    u8 width, height, x, y;
    // Size that remains after clipping, worked out by hand so that the test does not repeat the
    // clipping arithmetic of the code.
    int visibleWidth, visibleHeight;
};

class GlyphCopies : public Printers, public testing::WithParamInterface<GlyphCopyCase>
{
};

TEST_P(GlyphCopies, TheCellLandsAtThePenClippedToTheWindow)
{
    const GlyphCopyCase &c = GetParam();
    PatternGlyph(c.width, c.height);
    TextPrinter printer = {};
    printer.printerTemplate.windowId = 0;   // 64 x 16 pixels
    printer.printerTemplate.currentX = c.x;
    printer.printerTemplate.currentY = c.y;
    CopyGlyphToWindow(&printer);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 64; x++)
        {
            // Position inside the glyph cell; it is negative to the left of or above the pen.
            int cx = x - c.x, cy = y - c.y;
            bool drawn = cx >= 0 && cy >= 0 && cx < c.visibleWidth && cy < c.visibleHeight;
            ASSERT_EQ(WindowPixel(0, x, y), drawn ? 1 + (cx + 2 * cy) % 15 : 1) << c.name << " at " << x << ", " << y;
        }
}

// The window is 64 x 16. From x = 60 just 4 of 10 columns fit, and from y = 9 just 7 of 14 rows.
// The last case is limited by the 16 x 16 cell and not by the window.
const GlyphCopyCase kGlyphCopies[] = {
    {"LeftTilesOnly", 6, 8, 3, 2, 6, 8},
    {"AllFourTiles", 14, 13, 20, 1, 14, 13},
    {"ClippedAtTheRightEdge", 10, 12, 60, 0, 4, 12},
    {"ClippedAtTheBottom", 12, 14, 40, 9, 12, 7},
    {"BeyondTheWindowDrawsNothing", 8, 8, 64, 0, 0, 0},
    {"NoWiderThanTheCell", 40, 30, 0, 0, 16, 16},
};

INSTANTIATE_TEST_SUITE_P(Printers, GlyphCopies, testing::ValuesIn(kGlyphCopies),
                         [](const testing::TestParamInfo<GlyphCopyCase> &info) { return info.param.name; });

TEST_F(Printers, ColourZeroOfAGlyphLeavesTheWindowShowing)
{
    DrawTestGlyph(9);
    TextPrinter printer = {};
    printer.printerTemplate.windowId = 0;
    printer.printerTemplate.currentX = 5;
    printer.printerTemplate.currentY = 4;
    CopyGlyphToWindow(&printer);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 12; x++)
        {
            int gx = x - 5, gy = y - 4;
            bool stroke = gx >= 0 && gy >= 0 && gx < GLYPH_WIDTH && gy < GLYPH_HEIGHT && !GlyphHole(gx, gy);
            // Holes inside the glyph and pixels around it have to show the fill of 1 alike.
            ASSERT_EQ(WindowPixel(0, x, y), stroke ? 9 : 1) << x << ", " << y;
        }

    // The same copy into any tile buffer of a given size.
    static u8 buffer[4 * 2 * 32];
    // Both pixels of a byte get colour 2, a value that differs from the glyph's 9 and from the
    // window's fill.
    memset(buffer, 0x22, sizeof(buffer));
    // Takes the glyph still held in gGlyphInfo. In a buffer of 32 x 16 pixels just 3 columns and 6
    // rows fit from (29, 10).
    CopyGlyphToWindow_Parameterized(buffer, 29, 10, 32, 16);
    for (int y = 10; y < 16; y++)
        for (int x = 29; x < 32; x++)
        {
            int tile = (y / 8) * 4 + x / 8;
            u8 byte = buffer[tile * 32 + (y % 8) * 4 + (x % 8) / 2];
            u8 pixel = (x & 1) ? byte >> 4 : byte & 0xF;
            ASSERT_EQ(pixel, GlyphHole(x - 29, y - 10) ? 2 : 9) << x << ", " << y;
        }
    // The right edge cut the glyph off; nothing wrapped round to the first tile.
    EXPECT_EQ(buffer[0], 0x22);
}

// --- On screen ---

alignas(4) u16 sPrinterPalette[16];
// Glyph k has colour 2 + k, which tells the four apart on screen and from the fill of colour 1.
const u8 sSceneText[] = {2, 3, 4, 5, END};

// Window 0 at tile (1, 1), filled with colour 1; a printer of speed 3 starts
// in the first frame, and the printers run in every frame.
void CB2_PrinterScene()
{
    // Setup happens in the first frame alone; later frames just run the printer.
    if (gMain.state++ == 0)
    {
        orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, 0x11);
        PutWindowTilemap(0);
        CopyWindowToVram(0, COPYWIN_FULL);
        Unused_LoadBgPalette(0, sPrinterPalette, sizeof(sPrinterPalette), 0);
        ShowBg(0);
        DeactivateAllTextPrinters();
        // The font table comes before the start, which would be refused without it.
        SetFontsPointer(sTestFonts);
        AddTextPrinterParameterized(0, 1, sSceneText, 0, 0, 3, nullptr);
    }
    // Runs in the setup frame as well, so the first glyph is drawn in frame 0.
    RunTextPrinters();
}

TEST(PrinterScene, GlyphsAppearOnScreenEveryThreeFrames)
{
    // Each step adds 1 to red, green and blue, which gives 16 different colours with no carry from
    // one channel into the next.
    for (int i = 0; i < 16; i++)
        sPrinterPalette[i] = (u16)(0x1000 + i * 0x0421);
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_PrinterScene, 14);
    // No fixture cleans up here, so the font table is taken away by hand.
    SetFontsPointer(nullptr);
    ASSERT_EQ(shown.size(), 14u);
    // Glyph k is drawn in frame 3 k and shows from frame 3 k + 1.
    for (int f = 1; f < 14; f++)
        for (int k = 0; k < 4; k++)
        {
            // The copy to video memory lands after the frame that drew the glyph, hence the + 1:
            // glyph 2 is drawn in frame 6 and seen from frame 7.
            bool visible = 3 * k + 1 <= f;
            // The window starts at pixel (8, 8), and (1, 1) inside a glyph is no hole because 1 +
            // 1 is not a multiple of 3.
            int x = 8 + GLYPH_WIDTH * k + 1, y = 8 + 1;   // a stroke pixel of the glyph
            u16 color = sPrinterPalette[visible ? 2 + k : 1];
            ASSERT_EQ(shown[f].Pixel(x, y), PcColorToPixel(color)) << "frame " << f << " glyph " << k;
        }
}

}   // namespace
