// The creature index screen's top menu through the scene harness: the counts
// and rows with and without the national index, greyed habitats, the kept
// and restarted list positions, the fades, the music volume and what closing
// gives back; and the number printers.
#include <gtest/gtest.h>

#include <vector>

#include "critterdex_support.h"
#include "frame_support.h"
#include "gfx/list_menu.h"
#include "scene_harness.h"
#include "party/pic_sprites.h"
#include "script/help_system.h"

namespace {

using namespace critterdex_world;
using orvane_test::Text;

// From the numerical row of the top menu to a row further down (the headers
// are skipped): the first habitat, and A to Z on the regional list.
constexpr int kDownToGrassland = 1;
// On the national list one more selectable row comes before the habitats. The cursor opens on row
// 1, and two presses bring it to row 4, past row 2 and the header on row 3.
constexpr int kDownToGrasslandNational = 2;
// Ten presses move the cursor from row 1 to row 13, because the two header rows on the way take no
// press. One more press reaches the type row, 14.
constexpr int kDownToAToZ = 10;

// What a window shows against what `draw` prints into it once cleared.
struct WindowCheck
{
    // `shown` holds the pixels the screen drew itself, `expected` the pixels of the reference
    // drawing. Two default-constructed vectors compare equal, so a test must also prove that its
    // watch ran.
    std::vector<u8> shown, expected;
};

// Draws the reference into the very window under test, so both pictures share its size, palette
// and font setup. The window must exist and own tile data. `fill` has to be the background the
// screen uses, or every blank pixel would differ.
WindowCheck CompareWindow(u8 windowId, u8 fill, const std::function<void()> &draw)
{
    WindowCheck check;
    check.shown = WindowBytes(windowId);
    FillWindowPixelBuffer(windowId, fill);
    draw();
    check.expected = WindowBytes(windowId);
    // Puts the screen's own pixels back, since the scene keeps running after the comparison and
    // should go on with what it drew.
    memcpy(gWindows[windowId].tileData, check.shown.data(), check.shown.size());
    return check;
}

// --- Counts and rows ---

struct CountsCase
{
    // Becomes the last part of the test's name through the generator below, so it may hold only
    // letters, digits and underscores.
    const char *what;
    bool national;
    // Counts the header rows too, as it is compared with the list's total item count.
    u16 rows;
};

class CritterdexTopMenuCounts : public ::testing::TestWithParam<CountsCase>
{
};

// Species 1 and 2 count in both indexes, kHighSpecies in the national one alone. A caught species
// is also a seen one, so seen is 2 regional and 3 national, and owned is 1 and 2.
TEST_P(CritterdexTopMenuCounts, ShowRowsAndCountsInTheirFont)
{
    const CountsCase &c = GetParam();
    Install(c.national);
    See({2});
    Catch({1, kHighSpecies});
    ResetPlayer(Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1));
    bool seen = false;
    u16 rows = 0;
    WindowCheck counts;
    // The lambda holds references to this test's locals, so the scene has to run before the test
    // body ends.
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        // State 6 is where the top menu takes its keys, and its list and counts window are ready
        // by then. Only the first such call is measured, because CompareWindow redraws the window.
        if (seen || gTasks[dex->taskId].func != Task_CritterdexScreen || dex->state != 6)
            return;
        seen = true;
        rows = (u16)ListMenuGetTemplateField(dex->modeSelectListMenuId, LISTFIELD_TOTALITEMS);
        u8 id = dex->dexCountsWindowId;
        counts = CompareWindow(id, PIXEL_FILL(0), [&]() {
            if (c.national)
            {
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Seen, 0, 2, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Varda, 8, 13, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, Text("  2").data(), 52, 13, 2);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_National, 8, 24, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, Text("  3").data(), 52, 24, 2);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Owned, 0, 37, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Varda, 8, 48, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, Text("  1").data(), 52, 48, 2);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_National, 8, 59, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, Text("  2").data(), 52, 59, 2);
            }
            else
            {
                DexScreen_AddTextPrinterParameterized(id, FONT_NORMAL_COPY_1, gText_Seen, 0, 9, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_NORMAL_COPY_1, Text("  2").data(), 32, 21, 2);
                DexScreen_AddTextPrinterParameterized(id, FONT_NORMAL_COPY_1, gText_Owned, 0, 37, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_NORMAL_COPY_1, Text("  1").data(), 32, 49, 2);
            }
        });
    };
    RunDexScene(200);
    // Without this stop, a watch that found no menu would leave two empty vectors, and the
    // comparison of the counts would pass on nothing.
    ASSERT_TRUE(seen);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(counts.shown, counts.expected);
    EXPECT_TRUE(ThePlayer().closed);
}

INSTANTIATE_TEST_SUITE_P(Index, CritterdexTopMenuCounts,
                         ::testing::Values(CountsCase{"Regional", false, 19}, CountsCase{"National", true, 20}),
                         [](const auto &info) { return std::string(info.param.what); });

// Two presses reach the first habitat, A tries to open it, three idle entries give the menu time
// to react, and B closes it. The watch samples the list before and after A by how many entries of
// the key script are used.
TEST(CritterdexTopMenu, WithNothingSeenCountsAreBlankAndHabitatsRefuseA)
{
    Install(true);
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToGrasslandNational),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1), Repeat(Task_CritterdexScreen, 6, 0, 3),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    bool first = true;
    // Starts at a value that cannot pass for the expected 0, so the check also fails if the watch
    // did not reach the menu.
    u32 unlocked = 0xFFFF;
    WindowCheck counts;
    s32 valueUnderCursor = -99;
    s32 inputAfterA = -99;
    bool leftTopMenu = false;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        if (gTasks[dex->taskId].func != Task_CritterdexScreen)
        {
            // Set on any call that finds another step function, so even a short visit to a habitat
            // page would show.
            leftTopMenu = true;
            return;
        }
        if (dex->state != 6)
            return;
        if (first)
        {
            first = false;
            unlocked = dex->unlockedCategories;
            u8 id = dex->dexCountsWindowId;
            // The labels are printed without numbers. A count of 0 has to leave its three places
            // blank, and a stray digit would make the pixels differ.
            counts = CompareWindow(id, PIXEL_FILL(0), [&]() {
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Seen, 0, 2, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Varda, 8, 13, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_National, 8, 24, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Owned, 0, 37, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_Varda, 8, 48, 0);
                DexScreen_AddTextPrinterParameterized(id, FONT_SMALL, gText_National, 8, 59, 0);
            });
        }
        // With two entries used, both downs have been given and A is still to come. Later calls
        // overwrite the value, so the last one before A counts.
        if (ThePlayer().next == kDownToGrasslandNational)
        {
            u16 arrayId = 0;
            ListMenuGetCurrentItemArrayId(dex->modeSelectListMenuId, &arrayId);
            valueUnderCursor = arrayId;
        }
        // Keeps the first input read after A. The -99 guard stops the idle frames that follow from
        // replacing it.
        if (ThePlayer().next == kDownToGrasslandNational + 1 && inputAfterA == -99)
            inputAfterA = (s32)dex->modeSelectInput;
    };
    RunDexScene(200);
    EXPECT_EQ(unlocked, 0u);
    EXPECT_EQ(counts.shown, counts.expected) << "a count of 0 shows no digit";
    EXPECT_EQ(valueUnderCursor, 4) << "the first habitat row of the national list";
    EXPECT_EQ(inputAfterA, 0) << "A chose the first habitat";
    EXPECT_FALSE(leftTopMenu) << "a habitat with nothing seen does nothing";
    EXPECT_TRUE(ThePlayer().closed);
}

// --- Kept positions ---

struct ListEntry
{
    // The function the screen's task was running, which tells the top menu from the two kinds of
    // list.
    TaskFunc step;
    u16 position;   // scroll offset + selected row
    // The order chosen at that moment. It is checked only for the characteristic lists.
    u8 order;
};

// Nine visits are recorded, alternating between the top menu (even indexes) and a list (odd
// indexes): numerical twice, then by type, then A to Z. Each entry is taken on arrival, before the
// keys for that visit move the cursor, so it shows where the list opened.
TEST(CritterdexTopMenu, NumericalPositionIsKeptAndCharacteristicListsStartAtTheTop)
{
    Install(false);
    // Enough caught species for the lists to be longer than the cursor moves in them.
    for (u16 s = 1; s <= 30; s++)
        Catch({s});
    ResetPlayer(Join({
        Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_NumericalOrder, 6, DPAD_DOWN, 3),
        Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
        Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
        Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToAToZ + 1),
        Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_CharacteristicOrder, 6, DPAD_DOWN, 2),
        Repeat(Task_DexScreen_CharacteristicOrder, 6, B_BUTTON, 1),
        Repeat(Task_CritterdexScreen, 6, DPAD_UP, 1),
        Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_CharacteristicOrder, 6, B_BUTTON, 1),
        Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1),
    }));
    std::vector<ListEntry> entries;
    TaskFunc lastStep = nullptr;
    u8 lastState = 0xFF;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        TaskFunc step = gTasks[dex->taskId].func;
        if (step == lastStep && dex->state == lastState)
            return;
        // Remembered before the states other than 6 are dropped. If the filter came first, leaving
        // state 6 and coming back to it in the same step would look like one visit.
        lastStep = step;
        lastState = dex->state;
        if (dex->state != 6)
            return;
        // The top menu and the ordered lists keep their list ids in different fields, so the step
        // decides which one to read.
        u8 list = step == Task_CritterdexScreen ? dex->modeSelectListMenuId : dex->orderedListMenuTaskId;
        u16 scroll = 0, row = 0;
        ListMenuGetScrollAndRow(list, &scroll, &row);
        entries.push_back({step, (u16)(scroll + row), dex->dexOrderId});
    };
    RunDexScene(900);
    ASSERT_TRUE(ThePlayer().closed);
    // Stops here on a wrong count, since the indexes below would otherwise point past the end or
    // at another visit.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0].position, 1) << "the top menu opens on its first selectable row";
    EXPECT_EQ(entries[1].step, Task_DexScreen_NumericalOrder);
    EXPECT_EQ(entries[1].position, 0);
    EXPECT_EQ(entries[2].position, 1) << "the top menu comes back at the same row";
    EXPECT_EQ(entries[3].step, Task_DexScreen_NumericalOrder);
    EXPECT_EQ(entries[3].position, 3) << "the numerical list keeps its position";
    EXPECT_EQ(entries[5].step, Task_DexScreen_CharacteristicOrder);
    EXPECT_EQ(entries[5].order, DEX_ORDER_TYPE);
    // Eleven presses from row 1, plus the two headers skipped, give row 14.
    EXPECT_EQ(entries[6].position, 14) << "back on the type row";
    EXPECT_EQ(entries[7].step, Task_DexScreen_CharacteristicOrder);
    EXPECT_EQ(entries[7].order, DEX_ORDER_ATOZ);
    // The type list was left two rows down, so a position carried over would show as 2 here.
    EXPECT_EQ(entries[7].position, 0) << "another characteristic list starts at its top";
}

// --- Fades ---

TEST(CritterdexTopMenu, OpensWithoutAFadeAndReturnsFromAListFadingInFromWhite)
{
    Install(false);
    See({1});
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    int firstMenuFrame = -1, returnFrame = -1, settledFrame = -1;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        // The player's counter is one ahead of the index of this frame in `shown`.
        int frame = ThePlayer().frame - 1;
        // Overwritten on each frame the menu waits for its last key, so it ends on the latest one,
        // when the fade should be over.
        if (gTasks[dex->taskId].func == Task_CritterdexScreen && dex->state == 6 && ThePlayer().next == 2)
            settledFrame = frame;
        // State 5 comes before the menu takes keys. Its first frame is kept for the opening, and
        // again for the return, which is known by two used entries: A on the menu and B on the
        // list.
        if (gTasks[dex->taskId].func != Task_CritterdexScreen || dex->state != 5)
            return;
        if (firstMenuFrame < 0)
            firstMenuFrame = frame;
        else if (returnFrame < 0 && ThePlayer().next == 2)
            returnFrame = frame;
    };
    std::vector<orvane_test::SceneFrame> shown = RunDexScene(400);
    ASSERT_TRUE(ThePlayer().closed);
    ASSERT_GT(firstMenuFrame, 0);
    // Together with the check above, this keeps `returnFrame - 2` at 0 or more in the loop below.
    ASSERT_GT(returnFrame, firstMenuFrame);
    // The top menu shows its colours from its first frame on.
    EXPECT_EQ(shown[firstMenuFrame].Color(1), kBgColour);
    for (int f = 0; f < firstMenuFrame; f++)
        EXPECT_NE(shown[f].Color(1), RGB_WHITE) << "frame " << f;
    // Back from the list it fades in from white, leaving palette 15 alone.
    bool white = false;
    // White need only show in one of these five frames, while palette 15 must keep its colour in
    // all five.
    for (int f = returnFrame - 2; f <= returnFrame + 2; f++)
    {
        white = white || shown[f].Color(1) == RGB_WHITE;
        EXPECT_EQ(shown[f].Color(15 * 16 + 1), kBgColour) << "frame " << f;
    }
    EXPECT_TRUE(white);
    ASSERT_GT(settledFrame, returnFrame);
    EXPECT_EQ(shown[settledFrame].Color(1), kBgColour);
}

// --- Music, help context and closing ---

TEST(CritterdexTopMenu, LowersTheMusicAndGivesBackEverythingOnClosing)
{
    Install(false);
    // The first habitat needs a seen species, because A on an empty one does nothing and the page
    // would not open.
    See({1, 11, 12});
    Catch({3});
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToGrassland),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    // Zero also means not sampled yet, so the three values come from the first call in state 6 and
    // later calls leave them alone.
    u8 volX = 0;
    bool suppressed = false;
    u16 helpContext = 0;
    bool sawPage = false;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        if (gTasks[dex->taskId].func == Task_DexScreen_CategorySubmenu && dex->state == 5)
            sawPage = true;
        if (gTasks[dex->taskId].func == Task_CritterdexScreen && dex->state == 6 && volX == 0)
        {
            volX = gMPlayTrack_BGM[0].volX;
            suppressed = gDisableHelpSystemVolumeReduce;
            helpContext = GetHelpContext();
        }
    };
    RunDexScene(600);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_TRUE(sawPage);
    // The track stores a quarter of the volume set, so 128 reads as 32.
    EXPECT_EQ(volX, 128 >> 2) << "volume 128 while open";
    EXPECT_TRUE(suppressed);
    EXPECT_EQ(helpContext, DEX_HELP_CONTEXT);
    EXPECT_EQ(ThePlayer().volXAfterClose, BGM_VOLUME_FULL >> 2);
    EXPECT_FALSE(gDisableHelpSystemVolumeReduce);
    EXPECT_EQ(ThePlayer().heapAfterClose, ThePlayer().heapAtStart) << "every heap block is given back";
    EXPECT_EQ(sCritterdexScreenData, nullptr);
}

// --- Number printers ---

// Layer 0 with its map in block 31, for the window tests.
BgTemplate TextLayer()
{
    BgTemplate layer{};
    layer.mapBaseIndex = 31;
    return layer;
}

class CritterdexPrinters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(false);
        // Static, so that the layer and the window templates outlive SetUp, whatever keeps a
        // pointer to them.
        static BgTemplate layer = TextLayer();
        static const WindowTemplate windows[] = {{0, 0, 0, 8, 2, 0, 1}, DUMMY_WIN_TEMPLATE};
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&layer, windows));
        InstallDistinctGlyphs();
    }

    // Clears window 0 first, so that pixels of an earlier print cannot leak into the bytes
    // returned.
    static std::vector<u8> Printed(const std::function<void()> &print)
    {
        FillWindowPixelBuffer(0, PIXEL_FILL(0));
        print();
        return WindowBytes(0);
    }

    static std::vector<u8> PrintedText(const char *ascii)
    {
        std::vector<u8> text = Text(ascii);
        return Printed([&]() { DexScreen_AddTextPrinterParameterized(0, FONT_SMALL, text.data(), 0, 0, 0); });
    }
};

// The two printers differ only in what stands for leading zeros: 7 gives two blanks or two zeros
// before the digit. With 0, the right-aligned printer shows no digit at all, and the other prints
// 000.
TEST_F(CritterdexPrinters, PrintThreeCharacters)
{
    struct Case
    {
        u16 num;
        bool rightAlign;
        const char *text;
    };
    for (const Case &c : {Case{7, true, "  7"}, Case{7, false, "007"}, Case{100, true, "100"},
                          Case{100, false, "100"}, Case{0, true, "   "}, Case{0, false, "000"},
                          Case{45, true, " 45"}})
    {
        std::vector<u8> shown = Printed([&]() {
            if (c.rightAlign)
                DexScreen_PrintNum3RightAlign(0, FONT_SMALL, c.num, 0, 0, 0);
            else
                DexScreen_PrintNum3LeadingZeroes(0, FONT_SMALL, c.num, 0, 0, 0);
        });
        EXPECT_EQ(shown, PrintedText(c.text)) << c.num << (c.rightAlign ? " right-aligned" : " with zeros");
    }
    // If the test font drew a blank and a zero alike, the cases above would pass whichever printer
    // ran.
    EXPECT_NE(PrintedText("  7"), PrintedText("007")) << "the glyphs tell the characters apart";
}

}   // namespace

// --- Pictures in windows ---

class CritterdexPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(false);
        static BgTemplate layer = TextLayer();
        // Eight by eight tiles, the size of one picture, so the window's bytes can be compared
        // with the whole picture.
        static const WindowTemplate windows[] = {{0, 0, 0, 8, 8, 0, 1}, DUMMY_WIN_TEMPLATE};
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&layer, windows));
        orvane_test::CritterPicInstaller pics;
        pics.Pic(true, 0, 0x0010);
        pics.Pic(true, 5, 0x1237);
        pics.Pal(false, 5, 0x0042);
        FillWindowPixelBuffer(0, PIXEL_FILL(0));
    }
};

TEST_F(CritterdexPicture, PaintsTheFrontPictureAndLoadsItsColours)
{
    // The last argument is a colour offset, not a palette number: 3 * 16 = 48 is the first colour
    // of palette 3.
    DexScreen_LoadCritterPicInWindow(0, 5, 3 * 16);
    u8 frame[CRITTER_PIC_SIZE];
    orvane_test::FillNumberedPic(frame, 0x1237);
    EXPECT_EQ(WindowBytes(0), std::vector<u8>(frame, frame + sizeof(frame)));
    EXPECT_EQ(gPlttBufferUnfaded[3 * 16], 0x0042);
    // A later colour is checked as well, so loading just the first one would not pass.
    EXPECT_EQ(gPlttBufferUnfaded[3 * 16 + 5], 5);
}

TEST_F(CritterdexPicture, PaintsNothingWhenTheHeapHasNoRoom)
{
    std::vector<void *> blocks;
    // Takes the largest free block until none is left, so that even a small request must fail
    // afterwards.
    for (u32 size = orvane_test::LargestFreeBlock(); size != 0; size = orvane_test::LargestFreeBlock())
        blocks.push_back(Alloc(size));
    EXPECT_EQ(LoadCritterPicInWindow(5, 8, 0, TRUE, 3, 0), 0xFFFF);
    // The window was cleared in SetUp, so zeros throughout mean that the failed load wrote no
    // pixel.
    EXPECT_EQ(WindowBytes(0), std::vector<u8>(CRITTER_PIC_SIZE, 0));
    for (void *b : blocks)
        Free(b);
}
