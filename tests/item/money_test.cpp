// Tests of the three currencies: money, coins and berry powder at their
// limits, their specials by number, and the money, coin and powder boxes as
// the player sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/string_util.h"
#include "gfx/text_boxes.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "item_world.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/specials.h"
#include "vnt/hardware.h"
#include "window_support.h"

using namespace item_world;

namespace {

// Checks the currencies first as numbers in the save block, through their functions and the
// specials table, then as boxes drawn in a running scene. For the boxes, Run stores a drawing
// function in sDraw and starts the scene. CB2_Box sets up one layer, calls that function once and
// notes text, window count and free heap in sBox. The tests then compare sBox and the pixels of
// the last frame. These globals are shared between tests, so Run sets sDraw and resets sBox before
// each scene.
class CurrencyTest : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

u32 *Purse()
{
    return &gSaveBlock1Ptr->money;
}

u32 *Powder()
{
    return &gSaveBlock2Ptr->vezevEzida.berryPowderAmount;
}

TEST_F(CurrencyTest, EachCurrencyStopsAtItsLimits)
{
    // Stands in for the answer of the money calls, whose result isn't checked, so that one table
    // can hold all three currencies.
    constexpr int kNoAnswer = -1;
    struct Case
    {
        const char *what;
        std::function<void(u32)> set;
        std::function<u32()> get;
        u32 start;
        std::function<int()> act;
        // The currencies answer differently at the top. Coins give TRUE if at least some fitted
        // (9,998 + 5 ends at 9,999) and FALSE only when already full. Powder gives FALSE as soon
        // as the sum passes the limit, though it is still filled to 99,999.
        int answer;
        u32 after;
    };
    auto setMoney = [](u32 v) { SetMoney(Purse(), v); };
    auto getMoney = [] { return GetMoney(Purse()); };
    auto setCoins = [](u32 v) { SetCoins((u16)v); };
    auto getCoins = [] { return (u32)GetCoins(); };
    auto setPowder = [](u32 v) { SetBerryPowder(Powder(), v); };
    auto getPowder = [] { return GetBerryPowder(); };
    // The largest-word cases catch a sum that wraps: 5 + 0xFFFFFFFF is 4 in 32 bits and 10 +
    // 0xFFFF is 9 in 16 bits, yet both must end at the limit. At the bottom, money falls to 0 when
    // too much is taken, while coins and powder refuse and keep what they had.
    const Case cases[] = {
        {"money 999,995 + 10", setMoney, getMoney, 999995, [] { return AddMoney(Purse(), 10), kNoAnswer; },
         kNoAnswer, 999999},
        {"money 5 + the largest word", setMoney, getMoney, 5,
         [] { return AddMoney(Purse(), 0xFFFFFFFFu), kNoAnswer; }, kNoAnswer, 999999},
        {"money 999,999 + 1", setMoney, getMoney, 999999, [] { return AddMoney(Purse(), 1), kNoAnswer; },
         kNoAnswer, 999999},
        {"money 300 - 500", setMoney, getMoney, 300, [] { return RemoveMoney(Purse(), 500), kNoAnswer; },
         kNoAnswer, 0},
        {"money 1,000 - 234", setMoney, getMoney, 1000, [] { return RemoveMoney(Purse(), 234), kNoAnswer; },
         kNoAnswer, 766},
        {"coins 9,998 + 5", setCoins, getCoins, 9998, [] { return (int)AddCoins(5); }, TRUE, 9999},
        {"coins 9,999 + 1", setCoins, getCoins, 9999, [] { return (int)AddCoins(1); }, FALSE, 9999},
        {"coins 10 + 0xFFFF", setCoins, getCoins, 10, [] { return (int)AddCoins(0xFFFF); }, TRUE, 9999},
        {"coins 10 - 11", setCoins, getCoins, 10, [] { return (int)RemoveCoins(11); }, FALSE, 10},
        {"coins 10 - 10", setCoins, getCoins, 10, [] { return (int)RemoveCoins(10); }, TRUE, 0},
        {"powder 99,990 + 9", setPowder, getPowder, 99990, [] { return (int)GiveBerryPowder(9); }, TRUE, 99999},
        {"powder 99,990 + 10", setPowder, getPowder, 99990, [] { return (int)GiveBerryPowder(10); }, FALSE,
         99999},
        {"powder 5 + the largest word", setPowder, getPowder, 5,
         [] { return (int)GiveBerryPowder(0xFFFFFFFFu); }, FALSE, 99999},
        {"powder 10 - 11", setPowder, getPowder, 10, [] { return (int)TakeBerryPowder(11); }, FALSE, 10},
        {"powder 10 - 10", setPowder, getPowder, 10, [] { return (int)TakeBerryPowder(10); }, TRUE, 0},
    };
    for (const Case &c : cases)
    {
        // The start goes through the currency's own setter, because the stored word is not the
        // plain amount.
        c.set(c.start);
        EXPECT_EQ(c.act(), c.answer) << c.what;
        EXPECT_EQ(c.get(), c.after) << c.what;
    }
    // All three are kept combined with the key.
    SetMoney(Purse(), 7);
    SetCoins(7);
    SetBerryPowder(Powder(), 7);
    EXPECT_EQ(*Purse(), 7 ^ kKey);
    // Coins are kept in 16 bits, so only the low half of the key takes part.
    EXPECT_EQ(gSaveBlock1Ptr->coins, (u16)(7 ^ kKey));
    EXPECT_EQ(*Powder(), 7 ^ kKey);
}

TEST_F(CurrencyTest, TheSpecialsTakeTheirCostFromTheSpecialVariables)
{
    // Special 197 asks whether the purse covers the cost in gSpecialVar_0x8005, and 198 takes it
    // without asking. A cost of 501 against 500 therefore fails the first and empties the purse in
    // the second.
    SetMoney(Purse(), 500);
    gSpecialVar_0x8005 = 500;
    EXPECT_EQ(gSpecials[197](), TRUE);
    gSpecialVar_0x8005 = 501;
    EXPECT_EQ(gSpecials[197](), FALSE);
    gSpecials[198]();
    EXPECT_EQ(GetMoney(Purse()), 0u) << "more than held empties the purse";
    SetMoney(Purse(), 800);
    gSpecialVar_0x8005 = 300;
    gSpecials[198]();
    EXPECT_EQ(GetMoney(Purse()), 500u);

    SetBerryPowder(Powder(), 40);
    gSpecialVar_0x8004 = 41;
    EXPECT_EQ(gSpecials[414](), FALSE);
    EXPECT_EQ(gSpecials[415](), FALSE);
    EXPECT_EQ(GetBerryPowder(), 40u);
    // Special 414 only asks and 415 takes. Had 414 already spent the 40, the call of 415 after it
    // would fail.
    gSpecialVar_0x8004 = 40;
    EXPECT_EQ(gSpecials[414](), TRUE);
    EXPECT_EQ(gSpecials[415](), TRUE);
    EXPECT_EQ(GetBerryPowder(), 0u);
}

// --- The boxes on screen ---

const BgTemplate kLayer = {.bg = 0, .charBaseIndex = 0, .mapBaseIndex = 31, .screenSize = 0, .paletteMode = 0,
                           .priority = 0, .baseTile = 0};
// Holds just the end marker, so no window is open before the boxes add their own, and their ids
// start at 0.
const WindowTemplate kNoWindows[] = {DUMMY_WIN_TEMPLATE};
constexpr int kInkRow = 1;   // the glyphs' ink row

// Each step adds one to red and one to green, giving 16 different colours. RightmostInk finds ink
// by a change of colour, so two equal entries could hide it.
u16 BoxColor(int index)
{
    return (u16)(0x0400 + index * 0x21);
}

// What a scene draws once its layer is up, and what it saw.
std::function<void()> sDraw;
bool sWithGlyphs = true;
struct BoxRecord
{
    // A count that no test expects, so a scene that never reached its drawing step can't pass for
    // one with no windows.
    u8 activeWindows = 0xFF;
    u32 freeHeap = 0, freeHeapAfter = 0;
    std::vector<u8> text;
};
BoxRecord sBox;

void CB2_Box()
{
    // Only the first pass sets up and draws; later frames just write the palette again.
    if (gMain.state++ == 0)
    {
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, &kLayer, 1);
        InitWindows(kNoWindows);
        DeactivateAllTextPrinters();
        SetDefaultFontsPointer();
        if (sWithGlyphs)
            InstallGlyphs();
        ShowBg(0);
        // Taken after the layer, windows and glyphs are set up, so a difference from freeHeapAfter
        // comes from sDraw alone.
        sBox.freeHeap = orvane_test::LargestFreeBlock();
        sDraw();
        // Copied straight after drawing, while gStringVar4 still holds the amount the box printed.
        sBox.text = orvane_test::UpToEos(gStringVar4);
        sBox.activeWindows = GetNumActiveWindowsOnBg(0);
        sBox.freeHeapAfter = orvane_test::LargestFreeBlock();
        CopyBgTilemapBufferToVram(0);
    }
    // Fills background palette 15, entries 240 to 255, directly in palette memory.
    u16 *pltt = reinterpret_cast<u16 *>(gPcPltt);
    for (int i = 0; i < 16; i++)
        pltt[15 * 16 + i] = BoxColor(i);
}

class BoxScene : public CurrencyTest
{
protected:
    // CB2_Box sets the default fonts, and this keeps them from staying set for later tests.
    void TearDown() override { SetFontsPointer(nullptr); }

    std::vector<orvane_test::SceneFrame> Run(std::function<void()> draw)
    {
        sDraw = std::move(draw);
        sBox = BoxRecord{};
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_Box, 3);
        EXPECT_EQ(shown.size(), 3u);
        return shown;
    }

    // The screen x of the rightmost ink on the row, or -1.
    static int RightmostInk(const orvane_test::SceneFrame &frame, int y, int left, int right)
    {
        // The leftmost pixel is taken as background, so the caller must choose a start column
        // without ink. The right bound is not included.
        u32 background = frame.Pixel(left, y);
        int last = -1;
        for (int x = left; x < right; x++)
            if (frame.Pixel(x, y) != background)
                last = x;
        return last;
    }

    // The width the amount text takes in the test glyphs.
    static int Width(const std::vector<u8> &text)
    {
        int width = 0;
        for (u8 c : text)
            if (c != EOS)
                width += GlyphWidth(c);
        return width;
    }
};

TEST_F(BoxScene, TheMoneyAmountIsPaddedAndEndsAtPixel64)
{
    std::vector<orvane_test::SceneFrame> shown = Run([] { DrawMoneyBox(1234, 0, 0); });
    ASSERT_EQ(shown.size(), 3u);
    // The amount fills six places: two 0x00 blanks and four digits, with the currency sign between
    // them.
    const std::vector<u8> expected = orvane_test::Text({{0x00, 0x00}, "C1234"});
    EXPECT_EQ(sBox.text, expected);
    // The box's window starts at tile (1, 1): screen (8, 8).
    const int y = 8 + 12 + kInkRow;
    // The text ends at pixel 64 of the window, so its last inked column is 63, screen x 71.
    EXPECT_EQ(RightmostInk(shown[2], y, 8, 8 + 64), 8 + 63);
    // The currency sign's ink sits behind the two blanks of the padded text.
    const int sign = 8 + 64 - Width(expected) + 2 * GlyphWidth(0x00) + GlyphWidth(orvane_test::GameChar('C')) - 1;
    // The scan stops just past the sign, which keeps the digits to its right out of the answer.
    EXPECT_EQ(RightmostInk(shown[2], y, 8, sign + 1), sign);
}

TEST_F(BoxScene, CoinsAndPowderPrintTheirDigitsWhereTheyBelong)
{
    std::vector<orvane_test::SceneFrame> shown = Run([] { ShowCoinsWindow(56, 2, 3); });
    ASSERT_EQ(shown.size(), 3u);
    const std::vector<u8> coins = orvane_test::Text({"  56K"});
    EXPECT_EQ(sBox.text, coins) << "four digits, right-aligned with blanks";
    // The contents start one tile inside the given position: tile (2, 3) puts them at x 24, and
    // the ink row at 32 + 12 + 1 = 45.
    const int coinsX = (2 + 1) * 8, coinsY = (3 + 1) * 8 + 12 + kInkRow;
    EXPECT_EQ(RightmostInk(shown[2], coinsY, coinsX, coinsX + 64), coinsX + 63);

    SetBerryPowder(Powder(), 321);
    // The amount changes from 321 to 4321 while the box is open, so the text must come from the
    // second print and not from the opening.
    shown = Run([] {
        DisplayBerryPowderVendorMenu();
        SetBerryPowder(Powder(), 4321);
        PrintPlayerBerryPowderAmount();
    });
    ASSERT_EQ(shown.size(), 3u);
    // Five digits right-aligned at (39, 12) of the window at tile (1, 1).
    const std::vector<u8> digits = orvane_test::Text({" 4321"});
    // The powder digits are in gStringVar1, which sBox doesn't keep, so they are read after the
    // run.
    EXPECT_EQ(orvane_test::UpToEos(gStringVar1), digits);
    const int powderY = 8 + 12 + kInkRow;
    EXPECT_EQ(RightmostInk(shown[2], powderY, 8, 8 + 64), 8 + 39 + Width(digits) - 1);
}

TEST_F(BoxScene, ASecondOpeningLeaksNoWindowAndHidingTwiceIsHarmless)
{
    struct Case
    {
        const char *what;
        std::function<void()> open, close;
    };
    const Case cases[] = {
        {"money", [] { DrawMoneyBox(5, 0, 0); }, [] { HideMoneyBox(); }},
        {"coins", [] { ShowCoinsWindow(5, 0, 0); }, [] { HideCoinsWindow(); }},
        {"powder", [] { DisplayBerryPowderVendorMenu(); }, [] { RemoveBerryPowderVendorMenu(); }},
    };
    for (const Case &c : cases)
    {
        Run([&c] {
            c.close();   // none open yet
            c.open();
            c.open();
            // Checked inside the scene, since sBox only sees the count after both closes. Two
            // openings must leave one window.
            EXPECT_EQ(GetNumActiveWindowsOnBg(0), 1) << c.what;
            c.close();
            c.close();
        });
        EXPECT_EQ(sBox.activeWindows, 0) << c.what;
        // An equal largest free block shows that the window's memory went back too.
        EXPECT_EQ(sBox.freeHeapAfter, sBox.freeHeap) << c.what;
    }
}

TEST_F(BoxScene, ABoxWhoseScreenFreedItsWindowsLeavesTheNextScreensWindowAlone)
{
    static u8 sOther;
    static bool sOtherKept;
    Run([] {
        DrawMoneyBox(5, 0, 0);
        ShowCoinsWindow(5, 0, 4);
        DisplayBerryPowderVendorMenu();
        // The screen goes without closing them; the next one takes ids 0-2.
        FreeAllWindowBuffers();
        InitWindows(kNoWindows);
        const WindowTemplate other = {0, 10, 10, 4, 2, 15, 0x100};
        sOther = (u8)AddWindow(&other);
        AddWindow(&other);
        AddWindow(&other);
        // The boxes' old ids now belong to the new windows, so hiding by a remembered id alone
        // would remove one of these.
        HideMoneyBox();
        HideCoinsWindow();
        RemoveBerryPowderVendorMenu();
        sOtherKept = GetNumActiveWindowsOnBg(0) == 3;
        // A box must still open and close normally afterwards, leaving the count at 3.
        DrawMoneyBox(5, 0, 0);
        HideMoneyBox();
    });
    // Confirms that the new window really took id 0; without that clash the test would prove
    // nothing.
    EXPECT_EQ(sOther, 0);
    EXPECT_TRUE(sOtherKept);
    EXPECT_EQ(sBox.activeWindows, 3);
}

TEST_F(BoxScene, AZeroPackDrawsAndClosesEveryBox)
{
    // 0x00 is a blank glyph and not EOS, so a zeroed text has no end mark within its array. The
    // boxes must still draw and close with such texts.
    memset(gText_TrainerCardMoney, 0, sizeof(gText_TrainerCardMoney));
    memset(gText_CritterdollarVar1, 0, sizeof(gText_CritterdollarVar1));
    memset(gText_Coins, 0, sizeof(gText_Coins));
    memset(gText_Coins_2, 0, sizeof(gText_Coins_2));
    memset(gOtherText_Powder, 0, sizeof(gOtherText_Powder));
    memset(sFontSmallLatinGlyphs, 0, sizeof(sFontSmallLatinGlyphs));
    memset(sFontSmallLatinGlyphWidths, 0, sizeof(sFontSmallLatinGlyphWidths));
    // Stops CB2_Box from installing the test glyphs over the zeroed ones.
    sWithGlyphs = false;
    Run([] {
        DrawMoneyBox(999999, 0, 0);
        ChangeAmountInMoneyBox(0);
        ShowCoinsWindow(9999, 0, 4);
        DisplayBerryPowderVendorMenu();
        PrintPlayerBerryPowderAmount();
        HideMoneyBox();
        HideCoinsWindow();
        RemoveBerryPowderVendorMenu();
    });
    // The flag is shared, so it is put back for scenes that need glyphs.
    sWithGlyphs = true;
    EXPECT_EQ(sBox.activeWindows, 0);
    EXPECT_EQ(sBox.freeHeapAfter, sBox.freeHeap);
}

}   // namespace
