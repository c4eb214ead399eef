// The text renderer with a small synthetic glyph sheet: pixels of printed
// text, colour codes, line breaks, prompts with the continue arrow,
// scrolling, clearing, waits, and every control code's effect on the pen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "font_support.h"
#include "game_text.h"
#include "pc_asset.h"
#include "gfx/gpu_regs.h"
#include "system/heap.h"
#include "system/main.h"
#include "script/quest_log.h"
#include "system/save_blocks.h"
#include "scene_harness.h"
#include "system/sound_driver.h"
#include "sound_support.h"
#include "gfx/string_util.h"
#include "gfx/font.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "vnt/hardware.h"
#include "gfx/window.h"
#include "window_support.h"

// The end of the game data's section, as the linker marks it.
extern u8 __stop_orvane_assets[] __attribute__((weak, visibility("hidden")));

namespace {

using orvane_test::GameChar;
using orvane_test::Text;
using orvane_test::WindowPixel;

const u8 A = CHAR_A, B = CHAR_A + 1, C = CHAR_A + 2;
#define GLYPH_WIDTH 6   // latin advance of the synthetic letters
#define WIN_WIDTH 64
#define WIN_HEIGHT 32
#define UNTOUCHED 4   // the window's fill before printing

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0, .priority = 0, .baseTile = 0};
const WindowTemplate kWindows[] = {{0, 1, 1, WIN_WIDTH / 8, WIN_HEIGHT / 8, 0, 1}, DUMMY_WIN_TEMPLATE};

// Every glyph of the normal latin sheet: a foreground bar in column 0 and a
// shadow bar in column 1 over rows 0-9, background elsewhere. The small
// sheet and the normal Japanese sheet hold the same bars.
void MakeGlyphSheets()
{
    orvane_test::FillHalfRowOffsets();
    memset(sFontNormalLatinGlyphs, 0, sizeof(sFontNormalLatinGlyphs));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        u16 *top = sFontNormalLatinGlyphs + g * 32;
        u16 *bottom = top + 16;
        for (int y = 0; y < 10; y++)
        {
            u16 *tile = y < 8 ? top : bottom;
            orvane_test::SetTilePixel(tile, 0, y % 8, 1);
            orvane_test::SetTilePixel(tile, 1, y % 8, 2);
        }
        sFontNormalLatinGlyphWidths[g] = GLYPH_WIDTH;
        u16 *smallTop = sFontSmallLatinGlyphs + g * 16;
        orvane_test::SetTilePixel(smallTop, 0, 0, 1);
        sFontSmallLatinGlyphWidths[g] = 4;
        u16 *jpTop = sFontNormalJapaneseGlyphs + (g >> 3) * 256 + (g & 7) * 16;
        orvane_test::SetTilePixel(jpTop, 0, 0, 1);
    }
    sFontNormalLatinGlyphWidths[0x1F] = 3;
    sFontNormalLatinGlyphWidths[0x105] = 9;
    for (int g = 0; g < NUM_JAPANESE_WIDTHS; g++)
        sFontNormalJapaneseGlyphWidths[g] = 11;
    sKeypadIcons[1] = {0, 12, 8};
    // Four arrow frames, frame k a 10x12 block of colour 6 + k; the alternate
    // frames 64 pixels right in colour 10 + k.
    memset(sDownArrowTiles, 0, sizeof(sDownArrowTiles));
    for (int k = 0; k < 4; k++)
    {
        sDownArrowYCoords[k] = (u8)(k * 12);
        for (int alt = 0; alt < 2; alt++)
            for (int y = 0; y < 12; y++)
                for (int x = 0; x < 10; x++)
                {
                    int px = k * 12 + x + alt * 64;
                    u8 &byte = sDownArrowTiles[((y / 8) * 16 + px / 8) * 32 + (y % 8) * 4 + (px % 8) / 2];
                    u8 color = (u8)(alt ? 10 + k : 6 + k);
                    byte = (px & 1) ? (u8)((byte & 0x0F) | (color << 4)) : (u8)((byte & 0xF0) | color);
                }
    }
    for (int i = 0; i < 8; i++)
        sWindowVerticalScrollSpeeds[i] = 4;
}

// A window in the middle of its print: column x of the window shows the
// glyph bars in the given colours.
void ExpectBars(int x, int y, u8 fg, u8 shadow, u8 bg, const char *what)
{
    for (int row = 0; row < 10; row++)
    {
        EXPECT_EQ(WindowPixel(0, x, y + row), fg) << what << " row " << row;
        EXPECT_EQ(WindowPixel(0, x + 1, y + row), shadow) << what << " row " << row;
        EXPECT_EQ(WindowPixel(0, x + 3, y + row), bg) << what << " row " << row;
    }
}

TextPrinterTemplate *sSeenTemplate;
void SeeTemplate(TextPrinterTemplate *printerTemplate, u16)
{
    sSeenTemplate = printerTemplate;
}

class Renderer : public testing::Test
{
protected:
    void SetUp() override
    {
        orvane_test::ResetDisplayEngine();
        ASSERT_TRUE(orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, UNTOUCHED * 0x11));
        DeactivateAllTextPrinters();
        SetFontsPointer(gFontInfos);
        MakeGlyphSheets();
        gTextFlags = TextFlags{};
        gMain.heldKeys = gMain.newKeys = 0;
        gQuestLogState = 0;
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock2Ptr->optionsTextSpeed = 0;
    }
    void TearDown() override
    {
        DeactivateAllTextPrinters();
        SetFontsPointer(nullptr);
        ClearDma3Requests();
        ResetBgs();
    }
    // A printer of FONT_NORMAL on window 0 with its text area at (2, 1),
    // letter spacing 1 and line spacing 2.
    static TextPrinter Printer(const u8 *text)
    {
        TextPrinter printer = {};
        printer.printerTemplate = {text, 0, FONT_NORMAL, 2, 1, 2, 1, 1, 2, 0, 2, 1, 3};
        printer.active = TRUE;
        printer.subUnion.glyphId = FONT_NORMAL;
        printer.subUnion.hasGlyphIdBeenSet = TRUE;
        GenerateFontHalfRowLookupTable(2, 1, 3);
        return printer;
    }
    // One frame: the printers run once, with these keys newly pressed and
    // held.
    static void Frame(u16 newKeys = 0, u16 heldKeys = 0)
    {
        gMain.newKeys = newKeys;
        gMain.heldKeys = heldKeys;
        ClearDma3Requests();
        RunTextPrinters();
        gMain.newKeys = gMain.heldKeys = 0;
    }
    // The running printer of window 0, as its callback last saw it (the
    // template is the printer's first member).
    static TextPrinter &Running()
    {
        return *reinterpret_cast<TextPrinter *>(sSeenTemplate);
    }
};

// --- Control codes, one step at a time ---

TEST_F(Renderer, EachCodeMovesThePenAndAnswersAsItShould)
{
    const u16 P = RENDER_PRINT, F = RENDER_FINISH, R = RENDER_REPEAT, U = RENDER_UPDATE;
    struct Case
    {
        const char *name;
        std::vector<u8> text;
        u8 startX;
        std::vector<u16> results;   // of successive calls
        u8 x, y;                    // the pen afterwards
        u8 state;
    } cases[] = {
        {"Glyph", Text({{A}}), 2, {P, F}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"EndStaysEnd", Text(""), 2, {F, F}, 2, 1, RENDER_STATE_HANDLE_CHAR},
        {"NewLine", Text({{CHAR_NEWLINE}}), 20, {R}, 2, 17, RENDER_STATE_HANDLE_CHAR},
        {"PlaceholderPrintsNothing", Text({{PLACEHOLDER_BEGIN, 2, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"ExtraSymbol", Text({{CHAR_EXTRA_SYMBOL, 0x05}}), 2, {P}, 11, 1, RENDER_STATE_HANDLE_CHAR},
        {"KeypadIconAndSpacing", Text({{CHAR_KEYPAD_ICON, 1}}), 2, {P}, 15, 1, RENDER_STATE_HANDLE_CHAR},
        {"PromptScroll", Text({{CHAR_PROMPT_SCROLL}}), 2, {U}, 2, 1, RENDER_STATE_SCROLL_START},
        {"PromptClear", Text({{CHAR_PROMPT_CLEAR}}), 2, {U}, 2, 1, RENDER_STATE_CLEAR},
        {"SkipZero", Text({{0xFC, TEXTCODE_SKIP, 0, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"Skip", Text({{0xFC, TEXTCODE_SKIP, 5}}), 2, {P}, 7, 1, RENDER_STATE_HANDLE_CHAR},
        {"Column", Text({{0xFC, TEXTCODE_COLUMN, 10}}), 30, {R}, 12, 1, RENDER_STATE_HANDLE_CHAR},
        {"ShiftX", Text({{0xFC, TEXTCODE_SHIFT_X, 10}}), 30, {R}, 12, 1, RENDER_STATE_HANDLE_CHAR},
        {"ShiftY", Text({{0xFC, TEXTCODE_SHIFT_Y, 7}}), 2, {R}, 2, 8, RENDER_STATE_HANDLE_CHAR},
        {"PadTo", Text({{0xFC, TEXTCODE_PAD_TO, 3}}), 2, {P}, 5, 1, RENDER_STATE_HANDLE_CHAR},
        {"PadToBehindThePen", Text({{0xFC, TEXTCODE_PAD_TO, 3, A}}), 20, {R, P}, 26, 1, RENDER_STATE_HANDLE_CHAR},
        {"MinAdvanceWider", Text({{0xFC, TEXTCODE_MIN_ADVANCE, 9, A}}), 2, {R, P}, 11, 1, RENDER_STATE_HANDLE_CHAR},
        {"MinAdvanceNarrower", Text({{0xFC, TEXTCODE_MIN_ADVANCE, 4, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"JapaneseAddsSpacing", Text({{0xFC, TEXTCODE_JAPANESE_ON, A}}), 2, {R, P}, 14, 1, RENDER_STATE_HANDLE_CHAR},
        {"JapaneseOff", Text({{0xFC, TEXTCODE_JAPANESE_ON, 0xFC, TEXTCODE_JAPANESE_OFF, A}}), 2, {R, R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"GlyphSetSmall", Text({{0xFC, TEXTCODE_GLYPH_SET, FONT_SMALL, A}}), 2, {R, P}, 6, 1, RENDER_STATE_HANDLE_CHAR},
        {"Literal", Text({{0xFC, TEXTCODE_LITERAL, 0, 0xFC, B}}), 2, {P, P}, 14, 1, RENDER_STATE_HANDLE_CHAR},
        {"LiteralAtTheEnd", Text({{0xFC, TEXTCODE_LITERAL, 0}}), 2, {F, F}, 2, 1, RENDER_STATE_HANDLE_CHAR},
        {"UndefinedCodeIsAGlyph", Text({{0xFC, 0x1F}}), 2, {P}, 5, 1, RENDER_STATE_HANDLE_CHAR},
        {"CodeZeroIsGlyphZero", Text({{0xFC, 0x00}}), 2, {P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"Palette", Text({{0xFC, TEXTCODE_PALETTE, 7, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"Nop", Text({{0xFC, TEXTCODE_NOP, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"Pause", Text({{0xFC, TEXTCODE_PAUSE, 30}}), 2, {R}, 2, 1, RENDER_STATE_PAUSE},
        {"WaitButton", Text({{0xFC, TEXTCODE_WAIT_BUTTON}}), 2, {U}, 2, 1, RENDER_STATE_WAIT},
        {"WaitSound", Text({{0xFC, TEXTCODE_WAIT_SOUND}}), 2, {U}, 2, 1, RENDER_STATE_WAIT_SE},
        {"MusicTakesTwoOperands", Text({{0xFC, TEXTCODE_PLAY_MUSIC, 0xFE, 0x01, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"SoundTakesTwoOperands", Text({{0xFC, TEXTCODE_PLAY_SOUND, 0xFE, 0x01, A}}), 2, {R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        // The end code is never an operand: the text ends there, and stays
        // ended, whatever follows it.
        {"AnEndCodeOperandEndsTheText", Text({{0xFC, TEXTCODE_PLAY_SOUND, 0x01, 0xFF, A}}), 2, {F, F}, 2, 1, RENDER_STATE_HANDLE_CHAR},
        {"AnEndCodeAfterAnEscapeEndsTheText", Text({{CHAR_EXTRA_SYMBOL, 0xFF, A}}), 2, {F, F}, 2, 1, RENDER_STATE_HANDLE_CHAR},
        {"MusicStopAndResume", Text({{0xFC, TEXTCODE_MUSIC_STOP, 0xFC, TEXTCODE_MUSIC_RESUME, A}}), 2, {R, R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
        {"ColourCodesTakeTheirOperands", Text({{0xFC, TEXTCODE_ALL_COLORS, 0xFE, 0xFE, 0xFE, 0xFC, 1, 2, A}}), 2, {R, R, P}, 8, 1, RENDER_STATE_HANDLE_CHAR},
    };
    for (const Case &c : cases)
    {
        TextPrinter printer = Printer(c.text.data());
        printer.printerTemplate.currentX = c.startX;
        for (size_t i = 0; i < c.results.size(); i++)
            EXPECT_EQ(RenderText(&printer), c.results[i]) << c.name << " call " << i;
        EXPECT_EQ(printer.printerTemplate.currentX, c.x) << c.name;
        EXPECT_EQ(printer.printerTemplate.currentY, c.y) << c.name;
        EXPECT_EQ(printer.state, c.state) << c.name;
    }

    // The pause counter, the glyph set and a state past the last.
    std::vector<u8> pause = Text({{0xFC, TEXTCODE_PAUSE, 30}});
    TextPrinter printer = Printer(pause.data());
    RenderText(&printer);
    EXPECT_EQ(printer.delayCounter, 30);
    std::vector<u8> set = Text({{0xFC, TEXTCODE_GLYPH_SET, 0x35}});
    printer = Printer(set.data());
    RenderText(&printer);
    EXPECT_EQ(printer.subUnion.glyphId, 5);
    printer.state = 7;
    EXPECT_EQ(RenderText(&printer), RENDER_FINISH);
}

// --- Pixels ---

TEST_F(Renderer, ColourCodesChangeTheColoursFromTheirGlyphOn)
{
    std::vector<u8> text = Text({{A, 0xFC, TEXTCODE_FG_COLOR, 5, A, 0xFC, TEXTCODE_SHADOW_COLOR, 9, A, 0xFC,
                                  TEXTCODE_BG_COLOR, 0x1E, A, 0xFC, TEXTCODE_ALL_COLORS, 6, 7, 8, A}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 0, 0, 0, nullptr);
    ExpectBars(0, 0, 2, 3, 1, "first");
    ExpectBars(6, 0, 5, 3, 1, "foreground");
    ExpectBars(12, 0, 5, 9, 1, "shadow");
    ExpectBars(18, 0, 5, 9, 0xE, "background, low bits");
    ExpectBars(24, 0, 6, 8, 7, "all three");
    EXPECT_EQ(WindowPixel(0, 30, 0), UNTOUCHED);
    EXPECT_EQ(WindowPixel(0, 0, 14), UNTOUCHED);   // below the glyphs' 14 rows
    EXPECT_EQ(WindowPixel(0, 0, 13), 1);
}

TEST_F(Renderer, LineBreakStartsTheNextLineAtTheTextAreasLeft)
{
    std::vector<u8> text = Text({{A, B, CHAR_NEWLINE, C}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 3, 2, 0, nullptr);
    ExpectBars(3, 2, 2, 3, 1, "first line");
    ExpectBars(9, 2, 2, 3, 1, "first line, second glyph");
    ExpectBars(3, 16, 2, 3, 1, "second line, 14 pixels down");
    EXPECT_EQ(WindowPixel(0, 9, 16), UNTOUCHED);
}

TEST_F(Renderer, ScrollPromptWaitsWithTheArrowThenScrollsOneLine)
{
    std::vector<u8> text = Text({{A, CHAR_NEWLINE, B, CHAR_PROMPT_SCROLL, C}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 0, 0, 1, SeeTemplate);
    Frame();   // A
    Frame();   // the line break and B
    Frame();   // the prompt
    TextPrinter &printer = Running();
    EXPECT_EQ(printer.state, RENDER_STATE_SCROLL_START);
    // The arrow at the pen, frame 0 first, the next frame 9 frames later.
    std::vector<u8> arrowColours;
    for (int f = 0; f < 30; f++)
    {
        Frame();
        arrowColours.push_back(WindowPixel(0, 6 + 4, 14 + 5));
    }
    EXPECT_EQ(arrowColours[0], 6);
    EXPECT_EQ(arrowColours[8], 6);
    EXPECT_EQ(arrowColours[9], 7);
    EXPECT_EQ(arrowColours[18], 8);
    EXPECT_EQ(arrowColours[27], 9);
    ExpectBars(0, 14, 2, 3, 1, "B before the scroll");

    Frame(A_BUTTON);   // the arrow goes, the scroll begins
    EXPECT_EQ(WindowPixel(0, 6 + 4, 14 + 5), 1);
    EXPECT_EQ(printer.state, RENDER_STATE_SCROLL);
    EXPECT_EQ(printer.scrollDistance, 14);
    EXPECT_EQ(printer.printerTemplate.currentX, 0);
    Frame();
    EXPECT_EQ(printer.scrollDistance, 10);   // 4 pixels a frame
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(printer.scrollDistance, 0);
    Frame();
    EXPECT_EQ(printer.state, RENDER_STATE_HANDLE_CHAR);
    ExpectBars(0, 0, 2, 3, 1, "B, one line up");
    EXPECT_EQ(WindowPixel(0, 0, 18), 1);   // uncovered rows in the background colour
    Frame();
    ExpectBars(0, 14, 2, 3, 1, "C, on the bottom line");
    EXPECT_EQ(printer.printerTemplate.currentY, 14);
}

TEST_F(Renderer, ClearPromptClearsTheWindowAndStartsAtTheTop)
{
    std::vector<u8> text = Text({{A, B, CHAR_PROMPT_CLEAR, C}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 2, 1, 1, SeeTemplate);
    for (int f = 0; f < 5; f++)
        Frame();
    EXPECT_EQ(Running().state, RENDER_STATE_CLEAR);
    Frame(B_BUTTON);
    for (int y = 0; y < WIN_HEIGHT; y++)
        for (int x = 0; x < WIN_WIDTH; x++)
            ASSERT_EQ(WindowPixel(0, x, y), 1) << x << ", " << y;
    Frame();
    ExpectBars(2, 1, 2, 3, 1, "C at the top");
}

TEST_F(Renderer, TextInAKnownBufferEndsAtItsEndWithoutTerminator)
{
    memset(gStringVar2, A, sizeof(gStringVar2));
    AddTextPrinterParameterized(0, FONT_NORMAL, gStringVar2, 0, 0, 0, nullptr);
    EXPECT_FALSE(IsTextPrinterActive(0));
    ExpectBars(0, 0, 2, 3, 1, "first");
    ExpectBars(54, 0, 2, 3, 1, "tenth, the last that fits");
}

// --- Waits ---

TEST_F(Renderer, HoldingAAfterSpeedingUpPrintsOneCharacterPerFrame)
{
    gTextFlags.canABSpeedUpPrint = TRUE;
    std::vector<u8> text = Text({{A, A, A, A, A, A, A, A}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 0, 0, 4, SeeTemplate);   // textSpeed 3
    Frame();                                                                          // first character; three frames of delay follow
    TextPrinter &printer = Running();
    EXPECT_EQ(printer.printerTemplate.currentX, 6);
    Frame();
    EXPECT_EQ(printer.printerTemplate.currentX, 6);
    Frame(A_BUTTON, A_BUTTON);   // pressed while waiting: sped up
    EXPECT_TRUE(printer.subUnion.hasPrintBeenSpedUp);
    std::vector<int> pens;
    for (int f = 0; f < 4; f++)
    {
        Frame(0, A_BUTTON);
        pens.push_back(printer.printerTemplate.currentX);
    }
    EXPECT_EQ(pens, (std::vector<int>{12, 18, 24, 30}));
    // Let go: the delay of the text speed again.
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(printer.printerTemplate.currentX, 30);
    Frame();
    EXPECT_EQ(printer.printerTemplate.currentX, 36);
}

TEST_F(Renderer, PauseCodeDrawsTheNextCharacter31FramesLater)
{
    std::vector<u8> text = Text({{0xFC, TEXTCODE_PAUSE, 30, A}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 0, 0, 1, SeeTemplate);
    Frame();   // reads the code
    for (int f = 1; f < 31; f++)
    {
        Frame();
        ASSERT_EQ(WindowPixel(0, 0, 0), UNTOUCHED) << "frame " << f;
    }
    Frame();
    EXPECT_EQ(WindowPixel(0, 0, 0), 2);
}

TEST_F(Renderer, AutoScrollClearsAfterItsWaitWithoutAKey)
{
    struct Case
    {
        u8 questLogState;
        int frames;   // after the frame that read the prompt
    } cases[] = {{0, 121}, {QL_STATE_PLAYBACK, 51}, {QL_STATE_PLAYBACK_LAST, 121}};
    for (const Case &c : cases)
    {
        FillWindowPixelBuffer(0, UNTOUCHED * 0x11);
        gTextFlags.autoScroll = TRUE;
        gQuestLogState = c.questLogState;
        std::vector<u8> text = Text({{CHAR_PROMPT_CLEAR, A}});
        AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 0, 0, 1, SeeTemplate);
        Frame();
        for (int f = 1; f < c.frames; f++)
        {
            Frame();
            ASSERT_EQ(WindowPixel(0, 40, 20), UNTOUCHED) << "state " << (int)c.questLogState << " frame " << f;
        }
        Frame();
        EXPECT_EQ(WindowPixel(0, 40, 20), 1) << "state " << (int)c.questLogState;
    }
}

TEST_F(Renderer, WaitCodesReturnWhenTheirConditionHolds)
{
    std::vector<u8> text = Text({{0xFC, TEXTCODE_WAIT_BUTTON, A, 0xFC, TEXTCODE_WAIT_SOUND, B}});
    AddTextPrinterParameterized(0, FONT_NORMAL, text.data(), 0, 0, 1, SeeTemplate);
    Frame();
    TextPrinter &printer = Running();
    for (int f = 0; f < 5; f++)
        Frame();
    EXPECT_EQ(printer.state, RENDER_STATE_WAIT);
    EXPECT_EQ(printer.printerTemplate.currentX, 0);
    Frame(A_BUTTON);
    EXPECT_EQ(printer.state, RENDER_STATE_HANDLE_CHAR);
    Frame();
    EXPECT_EQ(printer.printerTemplate.currentX, 6);
    Frame();   // the sound wait: no sound effect plays here
    EXPECT_EQ(printer.state, RENDER_STATE_WAIT_SE);
    Frame();
    Frame();
    EXPECT_EQ(printer.printerTemplate.currentX, 12);
}

TEST_F(Renderer, DownArrowForScreensWithoutAPrinter)
{
    gTextFlags.useAlternateDownArrow = TRUE;
    u8 counter = 0, index = 2;
    DrawDownArrow(0, 20, 4, 3, FALSE, &counter, &index);
    EXPECT_EQ(WindowPixel(0, 24, 9), 12);   // alternate frame 2
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(index, 3);
    DrawDownArrow(0, 20, 4, 3, FALSE, &counter, &index);
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(WindowPixel(0, 24, 9), 12);

    // Erasing leaves a background rectangle and the counters as they were.
    counter = 0;
    DrawDownArrow(0, 20, 4, 3, TRUE, &counter, &index);
    for (int y = 4; y < 16; y++)
        for (int x = 20; x < 30; x++)
            ASSERT_EQ(WindowPixel(0, x, y), 3) << x << ", " << y;
    EXPECT_EQ(WindowPixel(0, 30, 4), UNTOUCHED);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(index, 3);
}

TEST_F(Renderer, SoundAndMusicCodesReachTheDriverOutsideQuestLogPlayback)
{
    using namespace orvane_test;
    enum
    {
        SONG_TUNE = 0x123,
        SONG_CHIME = 0x45,
    };
    struct Case
    {
        u8 questLogState;
        bool music, effect;
    } cases[] = {{0, true, true}, {QL_STATE_PLAYBACK, false, false}, {QL_STATE_PLAYBACK_LAST, false, true}};
    for (const Case &c : cases)
    {
        StartSoundDriver();
        PcAddr labels[SONG_LABELS] = {};
        AssembleSong({SongLabel(0), 0xBB, 75, 0xBD, VOICE_SAMPLED, 0xBE, 100, SongLabel(1), 0xD0, 60, 100, 0x81,
                      0xB2, SongAddr(1)},
                     labels);
        PcAddr tune = PcAddrOf(MakeSongHeader(0, 0, {labels[0]}));
        PcAddr chime = PcAddrOf(MakeSongHeader(1, 0, {labels[0]}));
        gSongTable[SONG_TUNE] = {tune, 0, 0};     // the music player
        gSongTable[SONG_CHIME] = {chime, 1, 1};   // the first effect player
        gQuestLogState = c.questLogState;
        std::vector<u8> text = Text({{0xFC, TEXTCODE_PLAY_MUSIC, SONG_TUNE & 0xFF, SONG_TUNE >> 8, 0xFC,
                                      TEXTCODE_PLAY_SOUND, SONG_CHIME, 0, A}});
        TextPrinter printer = Printer(text.data());
        EXPECT_EQ(RenderText(&printer), RENDER_REPEAT);
        EXPECT_EQ(gMPlayInfo_BGM.songHeader, c.music ? tune : 0u) << (int)c.questLogState;
        EXPECT_EQ(RenderText(&printer), RENDER_REPEAT);
        EXPECT_EQ(gMPlayInfo_SE1.songHeader, c.effect ? chime : 0u) << (int)c.questLogState;
        EXPECT_EQ(RenderText(&printer), RENDER_PRINT);
    }
    gQuestLogState = 0;
    std::vector<u8> text = Text({{0xFC, TEXTCODE_PLAY_MUSIC, SONG_TUNE & 0xFF, SONG_TUNE >> 8, 0xFC,
                                  TEXTCODE_MUSIC_STOP, 0xFC, TEXTCODE_MUSIC_RESUME}});
    TextPrinter printer = Printer(text.data());
    RenderText(&printer);
    RenderText(&printer);
    EXPECT_TRUE(gMPlayInfo_BGM.status & MPLAY_STATUS_PAUSE);
    RenderText(&printer);
    EXPECT_FALSE(gMPlayInfo_BGM.status & MPLAY_STATUS_PAUSE);
    ResetSoundDriver();
}

// --- Braille ---

TEST_F(Renderer, BrailleDrawsItsCellsAndSkipsWhatItDoesNotDraw)
{
    memset(sBrailleGlyphs, 0, sizeof(sBrailleGlyphs));
    // Glyph 9: row 1, column 1 of the rows of 8; a dot in its bottom-right tile.
    u16 *top = sBrailleGlyphs + 256 + 16;
    orvane_test::SetTilePixel(top + 128 + 8, 2, 3, 1);
    std::vector<u8> text = Text({{CHAR_KEYPAD_ICON, 1, 0xFC, TEXTCODE_PLAY_SOUND, 1, 2, 9, 0xFC, 0x11}});
    TextPrinter printer = Printer(text.data());
    printer.printerTemplate.fontId = FONT_BRAILLE;
    EXPECT_EQ(FontFunc_Braille(&printer), RENDER_PRINT);   // the icon: nothing drawn
    EXPECT_EQ(printer.printerTemplate.currentX, 2);
    EXPECT_EQ(FontFunc_Braille(&printer), RENDER_REPEAT);
    EXPECT_EQ(FontFunc_Braille(&printer), RENDER_PRINT);
    EXPECT_EQ(printer.printerTemplate.currentX, 2 + 16 + 1);
    EXPECT_EQ(WindowPixel(0, 2 + 8 + 2, 1 + 8 + 3), 2);
    EXPECT_EQ(WindowPixel(0, 2 + 8 + 3, 1 + 8 + 3), 1);
    EXPECT_EQ(FontFunc_Braille(&printer), RENDER_PRINT);   // code 0x11 is a glyph here
    EXPECT_EQ(printer.printerTemplate.currentX, 2 + 2 * 17);
}

// --- Texts at the ends of buffers of known size ---

// A long text of the game data, and plain places for references and copies.
PC_ASSET_DATA(u8, sLongAssetText, 1200);
u8 sReference[1300];
u8 sCopy[1300];

// What the readers make of a text.
struct Reading
{
    u16 length;
    std::vector<u8> copy;   // StringCopy's bytes up to its returned terminator
    s32 width;
    std::vector<u8> pixels;   // window 0 after an instant print
};

Reading Read(const u8 *text)
{
    Reading r;
    r.length = StringLength(text);
    memset(sCopy, 0x77, sizeof(sCopy));
    u8 *end = StringCopy(sCopy, text);
    r.copy.assign(sCopy, end + 1);
    r.width = GetStringWidth(FONT_NORMAL, text, 0);
    FillWindowPixelBuffer(0, UNTOUCHED * 0x11);
    AddTextPrinterParameterized(0, FONT_NORMAL, text, 0, 0, 0xFF, nullptr);   // instant, not copied
    r.pixels.assign(gWindows[0].tileData, gWindows[0].tileData + WIN_WIDTH * WIN_HEIGHT / 2);
    return r;
}

// The text reads as the same bytes would in a plain place: every reader
// stops where expected and the comparison finds them equal.
void ExpectReadsAs(const u8 *text, const std::vector<u8> &expected, const std::string &what)
{
    ASSERT_LE(expected.size(), sizeof(sReference));
    memcpy(sReference, expected.data(), expected.size());
    Reading want = Read(sReference);
    ASSERT_EQ(want.length, expected.size() - 1) << what;
    Reading got = Read(text);
    EXPECT_EQ(got.length, want.length) << what;
    EXPECT_EQ(got.copy, expected) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_TRUE(got.pixels == want.pixels) << what << ": printed pixels differ";
    memcpy(sReference, expected.data(), expected.size());
    EXPECT_EQ(StringCompare(text, sReference), 0) << what;
    EXPECT_EQ(StringCompare(sReference, text), 0) << what;
}

struct KnownBuffer
{
    std::string name;
    u8 *start;
    u32 size;
};

std::vector<KnownBuffer> KnownBuffers()
{
    std::vector<KnownBuffer> list = {
        {"gStringVar1", gStringVar1, sizeof(gStringVar1)},
        {"gStringVar2", gStringVar2, sizeof(gStringVar2)},
        {"gStringVar3", gStringVar3, sizeof(gStringVar3)},
        {"gStringVar4", gStringVar4, sizeof(gStringVar4)},
        {"gUnknownStringVar", gUnknownStringVar, sizeof(gUnknownStringVar)},
        {"playerName", gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1},
        {"rivalName", gSaveBlock1Ptr->rivalName, PLAYER_NAME_LENGTH + 1},
    };
    u8 *const placeholders[] = {gExpandedPlaceholder_Kun, gExpandedPlaceholder_Chan, gExpandedPlaceholder_Fenna,
                                gExpandedPlaceholder_Tavin, gExpandedPlaceholder_Plover, gExpandedPlaceholder_Cinder,
                                gExpandedPlaceholder_Brine, gExpandedPlaceholder_Korvan, gExpandedPlaceholder_Marrick,
                                gExpandedPlaceholder_Terrox, gExpandedPlaceholder_Tidalon};
    for (size_t i = 0; i < sizeof(placeholders) / sizeof(placeholders[0]); i++)
        list.push_back({"placeholder " + std::to_string(i), placeholders[i], EXPANDED_PLACEHOLDER_SIZE});
    return list;
}

class TextsAtBufferEnds : public Renderer
{
protected:
    void SetUp() override
    {
        Renderer::SetUp();
        gSaveBlock1Ptr = &gSaveBlock1;
        memset(gSaveBlock2Ptr->playerName, EOS, sizeof(gSaveBlock2Ptr->playerName));
        memset(gSaveBlock1Ptr->rivalName, EOS, sizeof(gSaveBlock1Ptr->rivalName));
    }
};

TEST_F(TextsAtBufferEnds, ATextEndingAtABuffersEndReadsWholeAndNoFurther)
{
    for (const KnownBuffer &b : KnownBuffers())
    {
        std::vector<u8> saved(b.start, b.start + b.size);
        const std::vector<u8> abc = Text("ABC");
        memcpy(b.start + b.size - abc.size(), abc.data(), abc.size());
        ExpectReadsAs(b.start + b.size - abc.size(), abc, b.name + ", terminated at the end");

        // Without a terminator the text ends with the buffer.
        memset(b.start, B, b.size);
        std::vector<u8> whole(b.size, B);
        whole.push_back(EOS);
        ExpectReadsAs(b.start, whole, b.name + ", filled without terminator");
        ExpectReadsAs(b.start + b.size - 1, {B, EOS}, b.name + ", its last byte");
        memcpy(b.start, saved.data(), b.size);
    }
}

// A text that starts where a buffer of known size ends is a text of its own:
// it reads whole, and the buffer's text before it still ends at the
// buffer's end.
TEST_F(TextsAtBufferEnds, ATextStartingWhereABufferEndsReadsWhole)
{
    struct Neighbour
    {
        std::string name;
        u8 *buffer;
        u32 size;
    };
    std::vector<Neighbour> cases = {
        // The trainer id follows the player's name in its save block.
        {"after playerName", gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1},
        {"after rivalName", gSaveBlock1Ptr->rivalName, PLAYER_NAME_LENGTH + 1},
    };
    // The last placeholder text in the image is followed by another object
    // of the game data.
    u8 *last = nullptr;
    for (const KnownBuffer &b : KnownBuffers())
        if (b.name.starts_with("placeholder") && (last == nullptr || b.start > last))
            last = b.start;
    ASSERT_NE(__stop_orvane_assets, nullptr);
    if (last + EXPANDED_PLACEHOLDER_SIZE + 3 <= __stop_orvane_assets)
        cases.push_back({"after the last placeholder text", last, EXPANDED_PLACEHOLDER_SIZE});
    else
        ADD_FAILURE() << "no game data follows the placeholder texts";

    const std::vector<u8> next = Text("AB");
    for (const Neighbour &c : cases)
    {
        u8 *after = c.buffer + c.size;
        std::vector<u8> savedAfter(after, after + next.size());
        std::vector<u8> saved(c.buffer, c.buffer + c.size);
        memcpy(after, next.data(), next.size());
        ExpectReadsAs(after, next, c.name);
        memset(c.buffer, C, c.size);
        std::vector<u8> whole(c.size, C);
        whole.push_back(EOS);
        ExpectReadsAs(c.buffer, whole, c.name + ": the buffer before it");
        memcpy(c.buffer, saved.data(), c.size);
        memcpy(after, savedAfter.data(), savedAfter.size());
    }
}

// The endings that leave an escape or a control code without its operands:
// each escape alone, each control code that takes operands with none of
// them, and the codes of two or three operands with only the first. (The
// dynamic placeholder 0xF7 is expanded before printing; the renderer draws
// it as a glyph of its own.)
std::vector<std::vector<u8>> DanglingEndings()
{
    std::vector<std::vector<u8>> endings = {
        {CHAR_KEYPAD_ICON}, {CHAR_EXTRA_SYMBOL}, {PLACEHOLDER_BEGIN}, {EXT_CTRL_CODE_BEGIN},
    };
    for (u8 code = 1; code <= TEXTCODE_LAST; code++)
    {
        u8 operands = GetTextCodeOperandCount(code);
        if (operands >= 1)
            endings.push_back({EXT_CTRL_CODE_BEGIN, code});
        if (operands >= 2)
            endings.push_back({EXT_CTRL_CODE_BEGIN, code, 1});
    }
    return endings;
}

std::string Hex(const std::vector<u8> &bytes)
{
    std::string out;
    for (u8 b : bytes)
    {
        out += ' ';
        out += std::to_string(b);
    }
    return out;
}

// Every printed name filled to its buffer with letters and ending in an
// escape or a control code whose operands are missing, with letters beyond
// the buffer: the text ends before the code, whichever reader reads it, and
// nothing past it is read, printed or measured.
TEST_F(TextsAtBufferEnds, ANameEndingInACodeWithoutItsOperandsEndsBeforeIt)
{
    struct Name
    {
        const char *name;
        u8 *start;
        u32 size;
        bool knownSize;   // its room ends with the buffer
    };
    const Name names[] = {
        {"player", gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1, true},
        {"rival", gSaveBlock1Ptr->rivalName, PLAYER_NAME_LENGTH + 1, true},
        {"nickname", gCritterStorage.boxes[0][0].nickname, sizeof(gCritterStorage.boxes[0][0].nickname), false},
        {"box", gCritterStorage.boxNames[0], sizeof(gCritterStorage.boxNames[0]), false},
        {"trainer", gSaveBlock1Ptr->trainerNameRecords[0].trainerName,
         sizeof(gSaveBlock1Ptr->trainerNameRecords[0].trainerName), false},
    };
    const u32 kBeyond = 6;   // letters, then an end code, after the buffer
    for (const Name &n : names)
        for (const std::vector<u8> &ending : DanglingEndings())
            for (bool terminated : {true, false})
            {
                if (!terminated && !n.knownSize)
                    continue;   // without its end code it runs into what follows
                const std::string what = std::string(n.name) + (terminated ? "" : ", unterminated") + ", ending" + Hex(ending);
                std::vector<u8> saved(n.start, n.start + n.size + kBeyond);
                const u32 letters = n.size - (u32)ending.size() - (terminated ? 1 : 0);
                memset(n.start, A, letters);
                memcpy(n.start + letters, ending.data(), ending.size());
                if (terminated)
                    n.start[n.size - 1] = EOS;
                memset(n.start + n.size, C, kBeyond - 1);
                n.start[n.size + kBeyond - 1] = EOS;

                std::vector<u8> expected(letters, A);
                expected.push_back(EOS);
                ExpectReadsAs(n.start, expected, what);
                memset(gStringVar4, 0x77, sizeof(gStringVar4));
                u8 *end = StringExpandPlaceholders(gStringVar4, n.start);
                EXPECT_EQ(std::vector<u8>(gStringVar4, end + 1), expected) << what;
                EXPECT_EQ(StringLength_Multibyte(n.start), letters) << what;
                memcpy(n.start, saved.data(), saved.size());
            }
}

// A text of the game data longer than the largest message buffer: 399
// colour codes and two letters at its end, 1200 bytes with the terminator.
TEST_F(TextsAtBufferEnds, ALongAssetTextReadsWhole)
{
    std::vector<u8> text;
    for (int i = 0; i < 399; i++)
        text.insert(text.end(), {EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 2});
    text.insert(text.end(), {A, B, EOS});
    ASSERT_EQ(text.size(), sizeof(sLongAssetText));
    memcpy(sLongAssetText, text.data(), text.size());

    Reading got = Read(sLongAssetText);
    EXPECT_EQ(got.length, 1199);
    EXPECT_EQ(got.copy, text);
    memcpy(sReference, (const u8[]){EXT_CTRL_CODE_BEGIN, TEXTCODE_FG_COLOR, 2, A, B, EOS}, 6);
    Reading shortOne = Read(sReference);
    EXPECT_GT(shortOne.width, 0);
    EXPECT_EQ(got.width, shortOne.width);
    EXPECT_TRUE(got.pixels == shortOne.pixels) << "the letters at the text's end are printed";

    memcpy(sReference, text.data(), text.size());
    EXPECT_EQ(StringCompare(sLongAssetText, sReference), 0);
    sReference[1198] = C;
    EXPECT_EQ(StringCompare(sLongAssetText, sReference), B - C);
    memset(sLongAssetText, 0, sizeof(sLongAssetText));
}

// --- On screen ---

alignas(4) u16 sScenePalette[16];
std::vector<u8> sSceneText;

void CB2_PrintScene()
{
    if (gMain.state++ == 0)
    {
        orvane_test::SetUpLayerWithWindows(&kLayer, kWindows, UNTOUCHED * 0x11);
        PutWindowTilemap(0);
        CopyWindowToVram(0, COPYWIN_FULL);
        Unused_LoadBgPalette(0, sScenePalette, sizeof(sScenePalette), 0);
        ShowBg(0);
        DeactivateAllTextPrinters();
        SetDefaultFontsPointer();   // as the game's boot does
        AddTextPrinterParameterized(0, FONT_NORMAL, sSceneText.data(), 0, 0, 1, nullptr);
    }
    RunTextPrinters();
}

TEST(RendererScene, PrintedTextShowsOnScreenInItsColours)
{
    MakeGlyphSheets();
    for (int i = 0; i < 16; i++)
        sScenePalette[i] = (u16)(0x0400 * (i & 7) + 3 * i + 1);
    sSceneText = Text({{A, 0xFC, TEXTCODE_FG_COLOR, 5, B, CHAR_NEWLINE, C}});
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_PrintScene, 6);
    SetFontsPointer(nullptr);
    ASSERT_EQ(shown.size(), 6u);
    const orvane_test::SceneFrame &last = shown.back();
    auto colour = [&](int x, int y) { return last.Pixel(8 + x, 8 + y); };   // the window is at tile (1, 1)
    struct Spot
    {
        int x, y;
        int colourIndex;
    } spots[] = {
        {0, 0, 2},
        {1, 0, 3},
        {3, 0, 1},
        {0, 9, 2},   // A
        {6, 0, 5},
        {7, 0, 3},
        {9, 5, 1},   // B after the colour code
        {0, 14, 5},
        {1, 23, 3},
        {0, 24, 1},   // C on the next line, still in colour 5
        {12, 0, UNTOUCHED},
        {0, 28, UNTOUCHED},
    };
    for (const Spot &s : spots)
        EXPECT_EQ(colour(s.x, s.y), PcColorToPixel(sScenePalette[s.colourIndex])) << s.x << ", " << s.y;
    // The first glyph is drawn in frame 0 and shows from frame 1.
    EXPECT_EQ(shown[1].Pixel(8, 8), PcColorToPixel(sScenePalette[2]));
}

}   // namespace
