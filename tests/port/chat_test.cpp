// The chat overlay: the input line and what it sends, the log, and the
// overlay image (log lines fading out, the input line, name tags, the
// controls panel) and its debug shot.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "constants/characters.h"
#include "font_support.h"
#include "gfx/font.h"
#include "online_server.h"
#include "pc_chat.h"
#include "pc_input.h"
#include "pc_net.h"
#include "pc_settings.h"
#include "system_clock.h"
#include "temp_dir.h"
#include "test_support.h"

namespace {

constexpr int kW = 480, kH = 320;
constexpr int kGlyphWidth = 6;

u32 At(const u32 *image, int x, int y)
{
    return image[y * kW + x];
}

std::vector<u8> GameText(const std::string &ascii)
{
    std::vector<u8> text;
    for (char c : ascii)
        text.push_back(c == ' ' ? CHAR_SPACE : (u8)(CHAR_A + (c - 'A')));
    text.push_back(EOS);
    return text;
}

class Chat : public testing::Test
{
protected:
    void SetUp() override
    {
        work_.Enter();
        PcNetShutdown();
        PcChatClearLog();
        PcChatCancel();
        PcChatSetNameTags(0, nullptr, nullptr, nullptr, nullptr);
        gPcSettings = kPcSettingsDefaults;
        orvane_test::StopSystemClockAt(1000000);
        // Every glyph: 6 pixels wide, its top-left pixel the text colour
        // and the one right of it the shadow.
        for (int g = 0; g < NUM_GLYPHS; g++)
        {
            u16 *tile = &sFontNormalLatinGlyphs[g * 4 * GLYPH_TILE_WORDS];
            memset(tile, 0, 4 * GLYPH_TILE_WORDS * sizeof(u16));
            orvane_test::SetTilePixel(tile, 0, 0, 1);
            orvane_test::SetTilePixel(tile, 1, 0, 2);
            sFontNormalLatinGlyphWidths[g] = kGlyphWidth;
        }
    }
    void TearDown() override
    {
        if (PcControlsActive())
            PcControlsToggle();
        PcChatCancel();
        PcChatClearLog();
        PcNetShutdown();
        orvane_test::RunSystemClock();
        memset(sFontNormalLatinGlyphs, 0, sizeof(sFontNormalLatinGlyphs));
        memset(sFontNormalLatinGlyphWidths, 0, sizeof(sFontNormalLatinGlyphWidths));
    }

    void Connect()
    {
        server_.WriteOnlineIni();
        const u8 name[8] = {0xBB, 0xBC, 0xBD, EOS, EOS, EOS, EOS, EOS};
        ASSERT_TRUE(server_.Join(name));
        ASSERT_TRUE(PcNetConnected());
    }

    // What the server got of type `type`, oldest first.
    std::vector<std::vector<u8>> Sent(u8 type)
    {
        server_.Pump(5);
        std::vector<std::vector<u8>> out;
        for (const orvane_test::NetFrame &f : server_.gameFrames)
            if (f.type == type)
                out.push_back(f.payload);
        return out;
    }

    orvane_test::TempDir work_;
    orvane_test::OnlineServer server_;
};

std::string Input()
{
    std::string s;
    for (const u8 *p = PcChatInput(); *p != EOS; p++)
        s += *p == CHAR_SPACE       ? ' '
             : *p == CHAR_EXCL_MARK ? '!'
             : *p >= CHAR_a         ? (char)('a' + (*p - CHAR_a))
             : *p >= CHAR_A         ? (char)('A' + (*p - CHAR_A))
                                    : '#';
    return s;
}

}   // namespace

TEST_F(Chat, TheInputOpensOnlyWhileConnectedAndDropsTheLetterThatOpenedIt)
{
    PcChatOpen();
    EXPECT_FALSE(PcChatActive());
    Connect();
    struct Case
    {
        std::vector<const char *> typed;
        const char *input;
    } cases[] = {
        {{"t"}, ""},
        {{"tt"}, "t"},
        {{"T", "t"}, "t"},
        {{"a"}, "a"},   // another first key is kept
        {{"tHi", "#\xc3\xa9", "!"}, "Hi!"},   // no game character: '#' and UTF-8 skipped
    };
    for (const Case &c : cases)
    {
        PcChatOpen();
        ASSERT_TRUE(PcChatActive());
        for (const char *t : c.typed)
            PcChatTypeUtf8(t);
        EXPECT_EQ(Input(), c.input) << c.typed[0];
        PcChatCancel();
        EXPECT_FALSE(PcChatActive());
    }
    PcChatOpen();
    PcChatTypeUtf8(std::string(70, 'x').c_str());
    EXPECT_EQ(Input(), std::string(60, 'x'));
    PcChatBackspace();
    EXPECT_EQ(Input().size(), 59u);
}

TEST_F(Chat, SubmitSendsGuildLinesPlainLinesAndNothingForAnEmptyLine)
{
    Connect();
    auto submit = [](const char *text) {
        PcChatOpen();
        PcChatTypeUtf8("x");   // the opening key is not a t: kept, then erased
        PcChatBackspace();
        PcChatTypeUtf8(text);
        PcChatSubmit();
        EXPECT_FALSE(PcChatActive());
    };
    submit("/g abc");
    submit("/G ab");
    submit("");
    submit("hello");
    submit("/g");   // too short for a guild line: a plain line
    const std::vector<std::vector<u8>> guild = Sent(0x48);
    ASSERT_EQ(guild.size(), 2u);
    EXPECT_EQ(guild[0], (std::vector<u8>{CHAR_a, CHAR_a + 1, CHAR_a + 2, EOS}));
    EXPECT_EQ(guild[1], (std::vector<u8>{CHAR_a, CHAR_a + 1, EOS}));
    const std::vector<std::vector<u8>> plain = Sent(0x42);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].size(), 6u);
    EXPECT_EQ(plain[1], (std::vector<u8>{CHAR_SLASH, CHAR_a + 6, EOS}));
}

TEST_F(Chat, ANinthLineDropsTheOldest)
{
    for (int i = 0; i < 9; i++)
        PcChatReceive(nullptr, 0, GameText(std::string(1, (char)('A' + i))).data());
    ASSERT_EQ(PcChatLogCount(), 8);
    EXPECT_EQ(PcChatLogLine(0)->text[0], CHAR_A + 1);
    EXPECT_EQ(PcChatLogLine(7)->text[0], CHAR_A + 8);
    std::vector<u8> longLine(80, CHAR_A);
    longLine.push_back(EOS);
    PcChatReceive(nullptr, 0, longLine.data());
    EXPECT_EQ(PcChatLogLine(7)->text[60], EOS);
}

TEST_F(Chat, LinesFadeFromNineSecondsAndAreGoneWithEveryOlderOneAtTen)
{
    const u8 name[8] = {CHAR_A, CHAR_A + 1, EOS};
    orvane_test::StopSystemClockAt(1000000);
    PcChatReceive(name, 7, GameText("OLD").data());
    orvane_test::StopSystemClockAt(1000500);
    PcChatReceive(nullptr, 0, GameText("NEW").data());

    // Both shown fully: the new line lowest (row h - 22), its box from x 4.
    orvane_test::StopSystemClockAt(1005000);
    const u32 *image = PcChatOverlay(kW, kH);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(At(image, 6, kH - 22), 0xFF60D8F8u);       // a system line's first glyph
    EXPECT_EQ(At(image, 7, kH - 22), 0xFF404040u);       // its shadow
    EXPECT_EQ(At(image, 5, kH - 23), 0x99000000u);       // the box, 3 glyphs + 4 wide
    EXPECT_EQ(At(image, 4 + 3 * kGlyphWidth + 4, kH - 23), 0u);
    EXPECT_EQ(At(image, 6, kH - 38), 0xFFF8C878u);       // the older line's sender, 16 rows up
    EXPECT_EQ(At(image, 6 + 2 * kGlyphWidth, kH - 38), 0xFFFFFFFFu);   // the separator

    // 9500 ms after the new line: it is drawn at about half alpha, the old
    // one (10000 ms) is gone.
    orvane_test::StopSystemClockAt(1010000);
    image = PcChatOverlay(kW, kH);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(At(image, 6, kH - 22) >> 24, 127u);
    EXPECT_EQ(At(image, 5, kH - 23) >> 24, 153u * 127 / 255);
    EXPECT_EQ(At(image, 6, kH - 38), 0u);

    // Nothing left to show: none.
    orvane_test::StopSystemClockAt(1010500);
    EXPECT_EQ(PcChatOverlay(kW, kH), nullptr);
    EXPECT_EQ(PcChatOverlay(1000, 1000), nullptr);   // too large in any case
}

TEST_F(Chat, TheOpenInputShowsAllSixLinesAboveItAndTheCaretBlinks)
{
    Connect();
    for (int i = 0; i < 7; i++)
        PcChatReceive(nullptr, 0, GameText("A").data());
    orvane_test::StopSystemClockAt(2000000);   // every line long gone from the closed view
    EXPECT_EQ(PcChatOverlay(kW, kH), nullptr);
    PcChatOpen();
    PcChatTypeUtf8("ab");
    const u32 *image = PcChatOverlay(kW, kH);   // 2000000 / 400 is even: no caret
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(At(image, 4, kH - 23), 0xCC181818u);
    EXPECT_EQ(At(image, kW - 5, kH - 8), 0xCC181818u);
    EXPECT_EQ(At(image, kW - 4, kH - 8), 0u);
    EXPECT_EQ(At(image, 6, kH - 22), 0xFFF8C878u);   // the prompt
    const int caretX = 6 + 4 * kGlyphWidth;          // prompt and two letters
    EXPECT_EQ(At(image, 6 + 2 * kGlyphWidth, kH - 22), 0xFFFFFFFFu);
    EXPECT_EQ(At(image, caretX, kH - 22), 0xCC181818u);
    orvane_test::StopSystemClockAt(2000400);
    image = PcChatOverlay(kW, kH);
    EXPECT_EQ(At(image, caretX, kH - 22), 0xFFFFFFFFu);
    for (int row = 0; row < 6; row++)
        EXPECT_EQ(At(image, 6, kH - 40 - 16 * row), 0xFF60D8F8u) << row;
    EXPECT_EQ(At(image, 6, kH - 40 - 16 * 6), 0u);   // the seventh line stays hidden
}

TEST_F(Chat, NameTagsAreCentredOnTheirAvatarsForAHundredMilliseconds)
{
    const s16 x[3] = {100, 0, 120};
    const s16 y[3] = {50, 50, -20};
    const u8 names[3][8] = {{CHAR_A, CHAR_A, CHAR_A, CHAR_A, EOS}, {CHAR_A, EOS}, {CHAR_A, EOS}};
    const u8 self[3] = {1, 0, 0};
    PcChatSetNameTags(3, x, y, names, self);
    const u32 *image = PcChatOverlay(kW, kH);
    ASSERT_NE(image, nullptr);
    // Width 4 x 6 centred on x 200, top at 100 - 16.
    const int left = 200 - 12;
    EXPECT_EQ(At(image, left, 84), 0xFF78E8F8u);
    EXPECT_EQ(At(image, left - 2, 84), 0x99000000u);
    EXPECT_EQ(At(image, left - 3, 84), 0u);
    EXPECT_EQ(At(image, left + 24 + 1, 84), 0x99000000u);
    // The second tag, half off the left edge, shows its right part; the
    // third is wholly above the image.
    EXPECT_EQ(At(image, 0, 84), 0x99000000u);
    orvane_test::StopSystemClockAt(1000100);
    EXPECT_EQ(PcChatOverlay(kW, kH), nullptr);
}

TEST_F(Chat, TheControlsPanelIsAllThatIsDrawnWhileOpen)
{
    PcChatReceive(nullptr, 0, GameText("A").data());
    PcControlsToggle();
    ASSERT_TRUE(PcControlsActive());
    const u32 *image = PcChatOverlay(kW, kH);
    ASSERT_NE(image, nullptr);
    const int left = (kW - 420) / 2, top = (kH - 252) / 2;
    EXPECT_EQ(At(image, left, top), 0xE0181818u);
    EXPECT_EQ(At(image, left + 419, top + 251), 0xE0181818u);
    EXPECT_EQ(At(image, left - 1, top), 0u);
    EXPECT_EQ(At(image, left + 10, top + 4), 0xFF60D8F8u);    // "CONTROLS"
    EXPECT_EQ(At(image, left + 150, top + 4), 0xFFF8C878u);   // "Keyboard"
    EXPECT_EQ(At(image, left + 10, top + 24), 0xFFFFFFFFu);   // the first action
    // The selected cell: row 0, the keyboard column.
    EXPECT_EQ(At(image, left + 146, top + 24 + 15), 0xFF805820u);
    EXPECT_EQ(At(image, left + 150, top + 24), 0xFFFFFFFFu);
    EXPECT_EQ(At(image, left + 290, top + 24), 0xFFB0B0B0u);  // not selected
    EXPECT_EQ(At(image, left + 10, top + 206), 0xFFB0B0B0u);
    EXPECT_EQ(At(image, left + 10, top + 222), 0xFFB0B0B0u);
    EXPECT_EQ(At(image, 6, kH - 22), 0u);   // the chat line is not drawn
}

TEST_F(Chat, TheDebugShotBlendsTheOverlayOverTheGameFrame)
{
    const std::string path = work_.file("chat.bmp");
    std::vector<unsigned int> frame(240 * 160, 0xFF0000FFu);   // opaque red (RGBA bytes)
    PcChatDebugShot(frame.data(), 240, 160, path.c_str());
    EXPECT_FALSE(std::filesystem::exists(path));   // nothing to show
    PcChatReceive(nullptr, 0, GameText("A").data());
    PcChatDebugShot(frame.data(), 240, 160, path.c_str());
    const std::string bmp = orvane_test::ReadFile(path);
    ASSERT_EQ(bmp.size(), 54u + 480 * 320 * 4);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    auto u32At = [&](size_t at) { u32 v; memcpy(&v, &bmp[at], 4); return v; };
    EXPECT_EQ(u32At(10), 54u);
    EXPECT_EQ(u32At(14), 40u);
    EXPECT_EQ(u32At(18), 480u);
    EXPECT_EQ(u32At(22), 320u);
    EXPECT_EQ(bmp[28], 32);
    // The box pixel (5, h - 23): black at alpha 0x99 over red, bottom-up.
    const size_t at = 54 + ((size_t)(320 - 1 - (320 - 23)) * 480 + 5) * 4;
    EXPECT_EQ((u8)bmp[at + 0], 0);                                   // blue
    EXPECT_EQ((u8)bmp[at + 1], 0);                                   // green
    EXPECT_EQ((u8)bmp[at + 2], (u8)(255 * (255 - 0x99) / 255));      // red
    EXPECT_EQ((u8)bmp[at + 3], 255);
}
