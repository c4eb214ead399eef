// Tests of the bag's window slots: which template a slot opens with, its
// frame, a slot shown twice, and closing slots that are open or closed; and
// its captions, centred in their window or, when wider, from its left edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gfx/bg.h"
#include "item_world.h"

using namespace item_world;

namespace {

class BagWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBag();
        static const BgTemplate layer = {0, 0, 31, 0, 0, 0, 0};
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, &layer, 1);
        SetBgTilemapBuffer(0, sTilemap);
        memset(sTilemap, 0, sizeof(sTilemap));
        gBagMenuState.location = ITEMMENULOCATION_FIELD;
        InitBagWindows();
    }
    void TearDown() override { FreeAllWindowBuffers(); }
    static u16 sTilemap[32 * 32];

    // The frame's top-left tile entry of a window.
    static u16 Corner(u8 windowId)
    {
        const WindowTemplate &w = gWindows[windowId].window;
        return sTilemap[(w.tilemapTop - 1) * 32 + w.tilemapLeft - 1];
    }
    static int WindowsInUse()
    {
        int n = 0;
        for (const Window &w : gWindows)
            n += w.window.bg != 0xFF;
        return n;
    }
};
u16 BagWindowsTest::sTilemap[32 * 32];

TEST_F(BagWindowsTest, SlotsOpenTheirTemplateWithTheirFrame)
{
    struct Case
    {
        u8 slot, variant;
        u16 baseBlock;   // 700 + 20 x template
        u16 frameTile;
        u8 framePalette;
    };
    const Case cases[] = {
        {BAG_WIN_QUANTITY, 0, 700, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE},
        {BAG_WIN_QUANTITY, 1, 720, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE},
        {BAG_WIN_MESSAGE, 0, 800, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE},
        {BAG_WIN_TEXT_BESIDE_MENU, 2, 860, BAG_STD_FRAME_TILE, BAG_STD_FRAME_PALETTE},
        {BAG_WIN_CONTEXT_MENU, 3, 960, BAG_USER_FRAME_TILE, BAG_USER_FRAME_PALETTE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.baseBlock);
        u8 id = ShowBagWindow(c.slot, c.variant);
        ASSERT_NE(id, WINDOW_NONE);
        EXPECT_EQ(GetBagWindow(c.slot), id);
        EXPECT_EQ(gWindows[id].window.baseBlock, c.baseBlock);
        EXPECT_EQ(Corner(id), (u16)(c.frameTile | c.framePalette << 12));
        const u16 *corner = &sTilemap[(gWindows[id].window.tilemapTop - 1) * 32 + gWindows[id].window.tilemapLeft - 1];
        HideBagWindow(c.slot);
        EXPECT_EQ(GetBagWindow(c.slot), WINDOW_NONE);
        EXPECT_EQ(*corner, 0);
    }
    // Variants past the last template open nothing.
    EXPECT_EQ(ShowBagWindow(BAG_WIN_CONTEXT_MENU, 4), WINDOW_NONE);
}

TEST_F(BagWindowsTest, ShowingASlotTwiceKeepsItsWindowAndFrame)
{
    u8 id = ShowBagWindow(BAG_WIN_MESSAGE, 0);
    int windows = WindowsInUse();
    sTilemap[(gWindows[id].window.tilemapTop - 1) * 32 + gWindows[id].window.tilemapLeft - 1] = 0x0777;
    EXPECT_EQ(ShowBagWindow(BAG_WIN_MESSAGE, 1), id);
    EXPECT_EQ(WindowsInUse(), windows);
    EXPECT_EQ(Corner(id), 0x0777);   // not drawn again
}

TEST_F(BagWindowsTest, ClosingAClosedSlotLeavesOtherWindowsAlone)
{
    int windows = WindowsInUse();
    for (u8 slot = 0; slot < BAG_WINDOW_SLOTS + 2; slot++)
    {
        HideBagWindow(slot);
        CloseBagWindow(slot);
    }
    EXPECT_EQ(WindowsInUse(), windows);
    for (u8 w = 0; w < 3; w++)
        EXPECT_NE(gWindows[w].window.bg, 0xFF) << (int)w;
    // An open slot's window goes; the fixed windows stay.
    u8 id = OpenBagWindow(BAG_WIN_MONEY);
    ASSERT_NE(id, WINDOW_NONE);
    EXPECT_EQ(OpenBagWindow(BAG_WIN_MONEY), id);
    CloseBagWindow(BAG_WIN_MONEY);
    EXPECT_EQ(gWindows[id].window.bg, 0xFF);
    EXPECT_EQ(WindowsInUse(), windows);
}

// The pocket name and the deposit caption centre in their window; a caption
// wider than its window starts at the left edge instead of wrapping past it.
TEST_F(BagWindowsTest, CaptionsCentreAndAWideOneStartsAtTheLeftEdge)
{
    struct Case
    {
        const char *text;
        bool deposit;
        u8 font;
        s32 windowWidth;
    };
    const Case cases[] = {
        {"KEYS", false, FONT_NORMAL_COPY_1, 72},
        {"A POCKET NAME TOO WIDE", false, FONT_NORMAL_COPY_1, 72},
        {"DEPOSIT", true, FONT_SMALL, 64},
        {"DEPOSIT ONE OR MORE OF IT", true, FONT_SMALL, 64},
    };
    // Glyphs of both fonts with one shadow pixel in their last column (the
    // deposit box's fill is the text's colour).
    orvane_test::FillHalfRowOffsets();
    memset(sFontSmallLatinGlyphs, 0, sizeof(sFontSmallLatinGlyphs));
    memset(sFontNormalCopy1LatinGlyphs, 0, sizeof(sFontNormalCopy1LatinGlyphs));
    for (int g = 0; g < NUM_GLYPHS; g++)
    {
        sFontSmallLatinGlyphWidths[g] = sFontNormalCopy1LatinGlyphWidths[g] = GlyphWidth((u8)g);
        if (g == CHAR_SPACE)
            continue;
        orvane_test::SetTilePixel(sFontSmallLatinGlyphs + g * 2 * GLYPH_TILE_WORDS, GlyphWidth((u8)g) - 1, 1, 2);
        orvane_test::SetTilePixel(sFontNormalCopy1LatinGlyphs + g * 4 * GLYPH_TILE_WORDS, GlyphWidth((u8)g) - 1, 1, 2);
    }
    const u8 window = 2;
    constexpr u8 kAtOnce = 0xFF;   // the printer's speed that prints the whole text at once
    const u32 bytes = gWindows[window].window.width * gWindows[window].window.height * 32;
    // The caption's window as the bag leaves it with the given text.
    auto caption = [&](const Case &c, const std::vector<u8> &text) {
        FillWindowPixelBuffer(window, PIXEL_FILL(0));
        if (c.deposit)
        {
            SetAssetText(gText_DepositItem, text);
            BagDrawDepositItemTextBox();
        }
        else
            BagPrintTextOnWin1CenteredColor0(text.data(), 0);
        return std::vector<u8>(gWindows[window].tileData, gWindows[window].tileData + bytes);
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::vector<u8> text = orvane_test::Text(c.text);
        const s32 width = GetStringWidth(c.font, text.data(), 0);
        const u8 expectedX = width < c.windowWidth ? (u8)((c.windowWidth - width) / 2) : 0;
        // The window with no caption, and the text printed on it at the
        // expected place.
        const std::vector<u8> blank = caption(c, orvane_test::Text(""));
        BagPrintTextOnWindow(window, c.font, text.data(), expectedX, 1, 0, 0, kAtOnce, 0);
        const std::vector<u8> expected(gWindows[window].tileData, gWindows[window].tileData + bytes);
        ASSERT_NE(expected, blank) << "no ink drawn";
        EXPECT_EQ(caption(c, text), expected);
    }
}

}   // namespace
