// The creature index's creature page: the height and weight texts, what a
// seen but not caught creature shows, the description read within its
// place, the footprint, stepping to the previous or next seen creature, the
// zoom frame's rectangle, and the registration of a caught creature as the
// battle calls it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter/critterdex.h"
#include "critter/critterdex_page.h"
#include "critter/critterdex_screen.h"
#include "critterdex_page_support.h"
#include "game_text.h"
#include "gfx/bg.h"
#include "gfx/menu_indicators.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "heap_support.h"
#include "scene_harness.h"
#include "system/heap.h"
#include "system/main.h"

using critterdex_page_world::kSpecies;
using critterdex_page_world::WindowPixel;
using orvane_test::LargestFreeBlock;

namespace {

// --- Height and weight texts ---

constexpr int B = CHAR_SPACE, Q = CHAR_QUESTION_MARK, FT = CHAR_SGL_QUOTE_RIGHT, IN = CHAR_DBL_QUOTE_RIGHT,
              PT = CHAR_PERIOD;

int D(int digit)
{
    return CHAR_0 + digit;
}

// Gives the characters with no end mark, unlike orvane_test::Text, so pieces can be joined or
// ended by the caller.
std::vector<u8> Plain(const char *ascii)
{
    return orvane_test::Bytes({ascii});
}

// Stops before the end mark and leaves it out; the text must have one, as no length is checked.
std::vector<u8> Bytes(const u8 *text)
{
    std::vector<u8> bytes;
    for (const u8 *p = text; *p != EOS; p++)
        bytes.push_back(*p);
    return bytes;
}

// The figures beside the cases are tenths of an inch. A last digit of 5 or more adds 10 before it
// is dropped: 285 gives 28 inches, shown as 2 feet 04, while 393 gives 39, or 3 feet 03. Feet
// below ten get a space in front, and inches take two places.
TEST(CritterdexPageTexts, HeightInFeetAndInches)
{
    struct Case
    {
        u16 height;
        bool caught;
        std::vector<int> shown;   // after the minimum advance
    } cases[] = {
        {7, true, {B, D(2), FT, D(0), D(4), IN}},       // 275 rounds up to 285
        {1, true, {B, D(0), FT, D(0), D(4), IN}},       // 39 rounds up to 49
        {10, true, {B, D(3), FT, D(0), D(3), IN}},      // 393 stays
        {30, true, {B, D(9), FT, D(1), D(0), IN}},      // 1181: below 1200
        {31, true, {D(1), D(0), FT, D(0), D(2), IN}},   // 1220
        {0, true, {B, D(0), FT, D(0), D(0), IN}},
        {65535, true, {D(9), D(9), FT, D(1), D(1), IN}},   // the largest that fits
        {7, false, {Q, Q, FT, Q, Q, IN}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.height << (c.caught ? " caught" : " seen"));
        u8 text[DEX_SIZE_TEXT_MAX];
        DexScreen_GetHeightText(text, c.height, c.caught);
        // The text opens with a control code that sets a minimum advance of 5, for known and
        // unknown values alike.
        std::vector<u8> expected = {EXT_CTRL_CODE_BEGIN, TEXTCODE_MIN_ADVANCE, 5};
        for (int b : c.shown)
            expected.push_back((u8)b);
        EXPECT_EQ(Bytes(text), expected);
    }
}

// The figures are hundredths of a pound, rounded as for heights: 1521 is shown as 15.2 and 76 as
// 0.7. Four places stand before the point, with spaces on the left. For the weight 45000, 45000 *
// 100000 is 4,500,000,000, more than 32 bits hold, so the product needs a wider type.
TEST(CritterdexPageTexts, WeightInPounds)
{
    // The unit comes from the installed texts, so they must be in place before
    // DexScreen_GetWeightText runs.
    critterdex_page_world::InstallPageTexts();
    struct Case
    {
        u16 weight;
        bool caught;
        std::vector<int> shown;   // the digits, point and tenths
    } cases[] = {
        {69, true, {B, B, D(1), D(5), PT, D(2)}},   // 1521
        {3, true, {B, B, B, D(0), PT, D(7)}},       // 66 rounds up to 76
        {7, true, {B, B, B, D(1), PT, D(5)}},       // 154 stays
        {0, true, {B, B, B, D(0), PT, D(0)}},
        {4536, true, {D(1), D(0), D(0), D(0), PT, D(0)}},    // 100000
        {45000, true, {D(9), D(9), D(2), D(0), PT, D(6)}},   // past 32 bits once multiplied
        {65535, true, {D(9), D(9), D(9), D(9), PT, D(9)}},   // the largest that fits
        {69, false, {Q, Q, Q, Q, PT, Q}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.weight << (c.caught ? " caught" : " seen"));
        u8 text[DEX_SIZE_TEXT_MAX];
        DexScreen_GetWeightText(text, c.weight, c.caught);
        std::vector<u8> expected = {EXT_CTRL_CODE_BEGIN, TEXTCODE_MIN_ADVANCE, 5};
        for (int b : c.shown)
            expected.push_back((u8)b);
        // After the value come a space and a minimum advance of 0, so that the unit is not spread
        // like the digits.
        for (u8 b : std::vector<u8>{CHAR_SPACE, EXT_CTRL_CODE_BEGIN, TEXTCODE_MIN_ADVANCE, 0})
            expected.push_back(b);
        for (u8 b : Plain("LBS"))
            expected.push_back(b);
        EXPECT_EQ(Bytes(text), expected);
    }
}

// --- The page on an open index ---

class CritterdexPage : public testing::Test
{
protected:
    // The heap comes first, because DexScreen_LoadResources allocates the screen record there, and
    // the fonts must be set before a test prints or measures text. mDex is a plain copy of the
    // record's pointer and owns nothing.
    void SetUp() override
    {
        InitHeap(gHeap, HEAP_SIZE);
        critterdex_page_world::Install();
        SetFontsPointer(gFontInfos);
        DexScreen_LoadResources();
        ASSERT_NE(sCritterdexScreenData, nullptr);
        mDex = sCritterdexScreenData;
    }

    // A window of the stats window's size, with the text printed at (x, y).
    std::vector<u8> Printed(const std::vector<std::pair<std::vector<u8>, u8>> &pieces, u8 y, u8 fontId)
    {
        // A new window, filled with 0, holds nothing but the pieces printed here, so its bytes can
        // be compared with those of another window of the same template.
        u8 id = (u8)AddWindow(sWindowTemplate_DexEntry_SpeciesStats);
        FillWindowPixelBuffer(id, 0);
        for (const auto &piece : pieces)
        {
            std::vector<u8> text = piece.first;
            text.push_back(EOS);
            DexScreen_AddTextPrinterParameterized(id, fontId, text.data(), piece.second, y, 0);
        }
        std::vector<u8> bytes = critterdex_world::WindowBytes(id);
        // Two blank windows would compare as equal, so the expected image must hold at least one
        // drawn pixel.
        EXPECT_NE(bytes, std::vector<u8>(bytes.size(), 0));
        RemoveWindow(id);
        return bytes;
    }

    // Runs one of the screen's own print functions at x 0 in a window prepared just as in Printed.
    // A match therefore means the same glyphs, font and place.
    std::vector<u8> PrintedBy(void (*print)(u8, u16, u8, u8), u16 species, u8 y)
    {
        u8 id = (u8)AddWindow(sWindowTemplate_DexEntry_SpeciesStats);
        FillWindowPixelBuffer(id, 0);
        print(id, species, 0, y);
        std::vector<u8> bytes = critterdex_world::WindowBytes(id);
        RemoveWindow(id);
        return bytes;
    }

    bool FootprintShown(u8 windowId, u16 species)
    {
        for (u32 r = 0; r < 16; r++)
            for (u32 c = 0; c < 16; c++)
            {
                // The footprint is four tiles of 8 bytes, one bit to a pixel, with bit 0 at the
                // left. Row 9, column 10 falls in tile 3, so its bit is bit 2 of byte 3 * 8 + 1 =
                // 25. It is drawn with its corner at (88, 40).
                u32 tile = (r / 8) * 2 + c / 8;
                bool set = (gCritterFootprintTable[species][tile * 8 + r % 8] >> (c % 8)) & 1;
                if (WindowPixel(windowId, 88 + c, 40 + r) != (set ? 1 : 0))
                    return false;
            }
        return true;
    }

    CritterdexScreenData *mDex = nullptr;
};

TEST_F(CritterdexPage, SeenButNotCaughtShowsUnknownsAndNoDescriptionOrFootprint)
{
    critterdex_world::See({kSpecies});
    std::vector<u8> unknownCategory(11, CHAR_QUESTION_MARK);
    std::vector<u8> terminated = unknownCategory;
    terminated.push_back(EOS);
    // The word after the category starts where the category ends, so its x is the measured width.
    // GetStringWidth needs the end mark, hence the terminated copy.
    int x = GetStringWidth(FONT_SMALL, terminated.data(), 0);
    EXPECT_EQ(PrintedBy(DexScreen_PrintCritterCategory, kSpecies, 24),
              Printed({{unknownCategory, 0}, {Plain("X"), (u8)x}}, 24, FONT_SMALL));
    u8 height[DEX_SIZE_TEXT_MAX];
    // With the caught argument FALSE the height 7 has no effect: the text is question marks for
    // any number.
    DexScreen_GetHeightText(height, 7, FALSE);
    EXPECT_EQ(PrintedBy(DexScreen_PrintCritterHeight, kSpecies, 36),
              Printed({{Plain("HT"), 0}, {Bytes(height), 30}}, 36, FONT_SMALL));

    mDex->dexSpecies = kSpecies;
    DexScreen_DrawCritterDexPage(FALSE);
    std::vector<u8> description = critterdex_world::WindowBytes(mDex->windowIds[2]);
    // An empty vector would equal the empty vector built on the next line, so the window must have
    // bytes to compare.
    ASSERT_FALSE(description.empty());
    EXPECT_EQ(description, std::vector<u8>(description.size(), 0));
    for (u32 r = 0; r < 16; r++)
        for (u32 c = 0; c < 16; c++)
            ASSERT_EQ(WindowPixel(mDex->windowIds[1], 88 + c, 40 + r), 0) << c << "," << r;
}

TEST_F(CritterdexPage, ACaughtCreatureShowsItsData)
{
    critterdex_world::Catch({kSpecies});
    EXPECT_EQ(PrintedBy(DexScreen_PrintCritterCategory, kSpecies, 24),
              Printed({{Plain("CAT5"), 0},
                       {Plain("X"),
                        (u8)GetStringWidth(FONT_SMALL, orvane_test::Text("CAT5").data(), 0)}},
                      24, FONT_SMALL));
    u8 weight[DEX_SIZE_TEXT_MAX];
    DexScreen_GetWeightText(weight, 69, TRUE);
    EXPECT_EQ(PrintedBy(DexScreen_PrintCritterWeight, kSpecies, 48),
              Printed({{Plain("WT"), 0}, {Bytes(weight), 30}}, 48, FONT_SMALL));

    mDex->dexSpecies = kSpecies;
    EXPECT_TRUE(DexScreen_DrawCritterDexPage(FALSE));
    EXPECT_TRUE(FootprintShown(mDex->windowIds[1], kSpecies));
    std::vector<u8> description = critterdex_world::WindowBytes(mDex->windowIds[2]);
    EXPECT_NE(description, std::vector<u8>(description.size(), 0));
    // FALSE goes with the three windows being gone; their ids read 0xFF afterwards, the mark for
    // no window.
    EXPECT_FALSE(RemoveDexPageWindows());
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(mDex->windowIds[i], 0xFF);
}

TEST_F(CritterdexPage, TheDescriptionIsReadWithinItsPlace)
{
    critterdex_world::Catch({kSpecies});
    u8 id = (u8)AddWindow(sWindowTemplate_DexEntry_FlavorText);
    // Clears the window before it prints, so that each result depends on the entry's current
    // description and not on the one before.
    auto shown = [&] {
        FillWindowPixelBuffer(id, 0);
        DexScreen_PrintCritterFlavorText(id, kSpecies, 0, 8);
        return critterdex_world::WindowBytes(id);
    };
    const std::vector<u8> blank = shown().empty() ? std::vector<u8>{} : std::vector<u8>(shown().size(), 0);
    CritterdexEntry &entry = gCritterdexEntries[kSpecies];

    entry.description = 0;
    EXPECT_EQ(shown(), blank);
    entry.description = 0xFFFFFF00;   // past every place
    EXPECT_EQ(shown(), blank);

    // "ABC" at the very end of the storage object, with no end mark, shows
    // as "ABC" ended.
    u8 *end = gCritterdexDescriptionText + sizeof(gCritterdexDescriptionText);
    std::vector<u8> abc = Plain("ABC");
    // The three letters fill the last bytes of the storage, so reading on for an end mark would
    // leave the object.
    memcpy(end - 3, abc.data(), 3);
    entry.description = PcAddrOf(end - 3);
    std::vector<u8> cut = shown();
    // The same letters with a proper end mark, placed at the start of the storage, give the image
    // that the cut text must match.
    memcpy(gCritterdexDescriptionText, orvane_test::Text("ABC").data(), 4);
    entry.description = PcAddrOf(gCritterdexDescriptionText);
    EXPECT_EQ(cut, shown());
    EXPECT_NE(cut, blank);
    RemoveWindow(id);
}

// --- The previous and next seen creature ---

// A list of `rows` rows whose seen rows are those given; the value of row
// j is species 100 + j.
void SetList(CritterdexScreenData *dex, u16 rows, std::initializer_list<u16> seen)
{
    // Resets the whole array, also past the given row count, so that seen bits from an earlier
    // list don't survive.
    for (u16 j = 0; j < DEX_LIST_ITEMS_COUNT; j++)
        dex->listItems[j] = ListMenuItem{0, 100 + j};
    for (u16 j : seen)
        dex->listItems[j].index |= (s32)DEX_ROW_SEEN;
    dex->orderedDexCount = rows;
}

TEST_F(CritterdexPage, StepsToTheNearestSeenCreatureAndCentresIt)
{
    SetList(mDex, 20, {0, 4, 11, 18});
    mDex->dexOrderId = DEX_ORDER_NUMERICAL_VARDA;
    mDex->vardaOrderMenuCursorPos = 0;
    mDex->vardaOrderMenuItemsAbove = 4;
    // The selected list row is offset plus row in the window, here 0 + 4 at the start. A found
    // creature goes to window row 4 where the list allows: row 11 gives offset 7. Row 18 would
    // want 14, but 20 rows in a window of nine end at 11, which leaves window row 7.
    struct Step
    {
        u8 direction;
        bool found;
        u16 offset, row;
    } steps[] = {
        {0, true, 7, 4},     // row 11
        {0, true, 11, 7},    // row 18
        {0, false, 11, 7},   // nothing after the last
        {1, true, 7, 4},     // back to 11
        {1, true, 0, 4},     // row 4
        {1, true, 0, 0},     // row 0
        {1, false, 0, 0},    // nothing before the first
    };
    // Row j holds species 100 + j. A step that finds nothing leaves the selection alone, so 118
    // and 100 appear twice.
    u16 expectedSpecies[] = {111, 118, 118, 111, 104, 100, 100};
    int n = 0;
    for (const Step &s : steps)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(DexScreen_TryScrollCrittersVertical(s.direction), s.found ? TRUE : FALSE);
        EXPECT_EQ(mDex->vardaOrderMenuCursorPos, s.offset);
        EXPECT_EQ(mDex->vardaOrderMenuItemsAbove, s.row);
        // The field holds the full value of the selected row, seen bit included, so the species
        // has to be masked out.
        EXPECT_EQ(mDex->characteristicMenuInput & DEX_ROW_SPECIES_MASK, expectedSpecies[n]);
        n++;
    }
}

TEST_F(CritterdexPage, EachOrderKeepsItsOwnPositionAndShortListsDoNotScroll)
{
    for (u8 order : {DEX_ORDER_ATOZ, DEX_ORDER_SMALLEST, DEX_ORDER_NUMERICAL_NATIONAL, DEX_ORDER_NUMERICAL_VARDA})
    {
        SCOPED_TRACE(order);
        SetList(mDex, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        mDex->dexOrderId = order;
        mDex->vardaOrderMenuCursorPos = mDex->vardaOrderMenuItemsAbove = 0;
        mDex->nationalOrderMenuCursorPos = mDex->nationalOrderMenuItemsAbove = 0;
        mDex->characteristicOrderMenuCursorPos = mDex->characteristicOrderMenuItemsAbove = 0;
        // Eight steps down lead from row 0 to row 8, the last of a list that just fills the
        // window; the offset must stay 0 throughout.
        for (u16 j = 1; j < 9; j++)
            ASSERT_TRUE(DexScreen_TryScrollCrittersVertical(0));
        u16 offset = order == DEX_ORDER_NUMERICAL_NATIONAL ? mDex->nationalOrderMenuCursorPos
                     : order == DEX_ORDER_NUMERICAL_VARDA  ? mDex->vardaOrderMenuCursorPos
                                                           : mDex->characteristicOrderMenuCursorPos;
        u16 row = order == DEX_ORDER_NUMERICAL_NATIONAL ? mDex->nationalOrderMenuItemsAbove
                  : order == DEX_ORDER_NUMERICAL_VARDA  ? mDex->vardaOrderMenuItemsAbove
                                                        : mDex->characteristicOrderMenuItemsAbove;
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(row, 8);
        // The pair in use already holds 8, so a sum of 8 means that the other two were left at 0.
        EXPECT_EQ(mDex->vardaOrderMenuItemsAbove + mDex->nationalOrderMenuItemsAbove +
                      mDex->characteristicOrderMenuItemsAbove,
                  8);
    }
}

// --- The zoom frame ---

struct Rect
{
    int left, top, right, bottom;
    bool operator==(const Rect &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

std::ostream &operator<<(std::ostream &os, const Rect &r)
{
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

u16 Entry(int x, int y)
{
    return *GetBgTilemapEntry(0, (u32)x, (u32)y);
}

// The rectangle of the tiles drawn on a cleared background 0.
Rect DrawnRect(u8 scale)
{
    // Clears the full map first, as tiles left from a larger frame would widen the measured
    // rectangle.
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
    DexScreen_DexPageZoomEffectFrame(0, scale);
    // Starts outside the map on both sides, so the first drawn tile sets all four edges. If
    // nothing is drawn, the result matches no expected rectangle.
    Rect r = {99, 99, -1, -1};
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 32; x++)
            if (Entry(x, y) != 0)
            {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x);
                r.bottom = std::max(r.bottom, y);
            }
    return r;
}

TEST_F(CritterdexPage, ZoomFrameAroundACornerSlotAndWithNoSlot)
{
    struct Case
    {
        const char *name;
        u8 numOnPage, slot;   // the fixture's slot 3 has its info at (22, 12)
        // One rectangle for each scale from 0 to 6, edges included. From slot 3 the left edge
        // moves out by 4 columns a step, 22, 18, 14 and on to 2, while the right edge stays at 29.
        // With no slot both sides move by 2. At scale 6 both end at (0, 2)-(29, 17).
        Rect rects[7];
    } cases[] = {
        {"slot 4 of 4",
         4,
         3,
         {{22, 12, 29, 16}, {18, 11, 29, 17}, {14, 9, 29, 17}, {10, 7, 29, 17}, {6, 5, 29, 17}, {2, 3, 29, 17}, {0, 2, 29, 17}}},
        {"no slot",
         0,
         0,
         {{11, 11, 18, 15}, {9, 10, 20, 16}, {7, 9, 22, 17}, {5, 7, 24, 17}, {3, 5, 26, 17}, {1, 3, 28, 17}, {0, 2, 29, 17}}},
    };
    for (const Case &c : cases)
    {
        mDex->numCrittersOnPage = c.numOnPage;
        mDex->categoryCursorPosInPage = c.slot;
        for (u8 scale = 0; scale <= 6; scale++)
        {
            SCOPED_TRACE(testing::Message() << c.name << " scale " << (int)scale);
            const Rect &r = c.rects[scale];
            EXPECT_EQ(DrawnRect(scale), r);
            EXPECT_EQ(Entry(r.left, r.top), 4);
            // 0x404 is tile 4 with the horizontal flip bit 0x400, so the right side of the frame
            // mirrors the left.
            EXPECT_EQ(Entry(r.right, r.top), 0x404);
            EXPECT_EQ(Entry(r.left, r.bottom), 10);
            EXPECT_EQ(Entry(r.right, r.bottom), 0x40A);
            EXPECT_EQ(Entry(r.left + 1, r.top), 5);
            EXPECT_EQ(Entry(r.right - 1, r.bottom), 11);
            // The middle row: the side's tile 7 and the inside's tile 8.
            int height = r.bottom - r.top - 1;
            // For the rectangle from row 2 to row 17, height is 14 inner rows and middle is 2 + 1
            // + 7 + 1 = 11. At scale 0 there are three inner rows and middle is the last of them,
            // so the check for tiles 9 and 2 below it is skipped.
            int middle = r.top + 1 + height / 2 + 1;
            EXPECT_EQ(Entry(r.left, middle), 7);
            EXPECT_EQ(Entry(r.right, middle), 0x407);
            EXPECT_EQ(Entry(r.left + 1, middle), 8);
            EXPECT_EQ(Entry(r.left, r.top + 1), 6);
            EXPECT_EQ(Entry(r.left + 1, r.top + 1), 1);
            if (middle + 1 < r.bottom)
            {
                EXPECT_EQ(Entry(r.left, middle + 1), 9);
                EXPECT_EQ(Entry(r.right, middle + 1), 0x409);
                EXPECT_EQ(Entry(r.right - 1, middle + 1), 2);
            }
        }
    }
}

// --- Registration ---

TEST(CritterdexRegistration, AboveTheRegionBeforeTheNationalIndexShowsNothing)
{
    InitHeap(gHeap, HEAP_SIZE);
    critterdex_page_world::Install();
    sCritterdexScreenData = nullptr;
    ResetTasks();
    u8 battleTask = CreateTask(TaskDummy, 3);
    u32 heap = LargestFreeBlock();
    u8 taskId = DexScreen_RegisterCritterToCritterdex(200);
    // A task must be returned even when there is nothing to show, because the battle waits for it
    // to end; one RunTasks is enough for that here.
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_TRUE(DexScreen_GetSetCritterdexFlag(200, FLAG_GET_SEEN, TRUE));
    EXPECT_TRUE(DexScreen_GetSetCritterdexFlag(200, FLAG_GET_CAUGHT, TRUE));
    EXPECT_EQ(sCritterdexScreenData, nullptr);
    EXPECT_EQ(LargestFreeBlock(), heap);
    RunTasks();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_TRUE(gTasks[battleTask].isActive);
}

// The battle's screen while the index registers a creature: it freed its
// windows, runs what the battle's main callback runs and waits for the
// returned task; the player presses A once the page is up.
struct Registration
{
    u16 species;
    u16 closeKey = A_BUTTON;
    bool started = false;
    u8 taskId = TASK_NONE;
    bool ended = false;
    int frames = 0;
    u32 heapBefore = 0, heapAfter = 0;
    std::vector<u8> states;
    std::vector<u16> shownSpecies;
    bool cursorShown = false;
    bool pageWindowsAtA = false;
    int framesInHighlight = 0;
};
// Global because CB2_Battle is a plain callback without arguments; the test fills it before the
// run and reads it afterwards.
Registration sReg;

void CB2_Battle()
{
    // The first frame does nothing but start the registration. The heap is measured after the
    // battle's windows are freed and before the index allocates, so the later figure can be
    // compared with it.
    if (!sReg.started)
    {
        sReg.started = true;
        FreeAllWindowBuffers();
        sReg.heapBefore = LargestFreeBlock();
        sReg.taskId = DexScreen_RegisterCritterToCritterdex(sReg.species);
        return;
    }
    gMain.newKeys = 0;
    CritterdexScreenData *dex = sCritterdexScreenData;
    if (!sReg.ended && dex != nullptr)
    {
        // Recorded before RunTasks, so it is the state that the task is about to run in this
        // frame.
        sReg.states.push_back(dex->state);
        if (dex->state == 6)
        {
            sReg.framesInHighlight++;
            sReg.cursorShown = sReg.cursorShown || dex->categoryPageCursorTaskId != TASK_NONE;
        }
        // State 11 is where the page takes the closing key, but the key is held back until the
        // fade has ended. newKeys is cleared at the top of each later frame, so it counts as one
        // press.
        if (dex->state == 11 && !gPaletteFade.active)
        {
            sReg.shownSpecies.push_back(dex->dexSpecies);
            sReg.pageWindowsAtA = dex->windowIds[0] != 0xFF && dex->windowIds[1] != 0xFF && dex->windowIds[2] != 0xFF;
            gMain.newKeys = sReg.closeKey;
        }
    }
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
    // The slot may be used by another task later, so the end is noted once, in the first frame
    // that finds the task inactive.
    if (!sReg.ended && sReg.taskId != TASK_NONE && !gTasks[sReg.taskId].isActive)
    {
        sReg.ended = true;
        sReg.heapAfter = LargestFreeBlock();
    }
    sReg.frames++;
}

class CritterdexRegistrationCloses : public testing::TestWithParam<u16>
{
};

TEST_P(CritterdexRegistrationCloses, ShowsTheHabitatPageTheHighlightAndThePageAndClosesOnTheKey)
{
    InitHeap(gHeap, HEAP_SIZE);
    critterdex_page_world::Install();
    critterdex_world::ResetPlayer({});
    sReg = Registration{};
    // The second species on page 2 of category 0, so the index must find a page and a slot that
    // are not the first.
    sReg.species = critterdex_world::Cat0Species(2, 1);
    sReg.closeKey = GetParam();
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(CB2_Battle, 200);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(DexScreen_GetSetCritterdexFlag(sReg.species, FLAG_GET_CAUGHT, TRUE));
    ASSERT_TRUE(sReg.ended);
    EXPECT_EQ(sCritterdexScreenData, nullptr);
    EXPECT_EQ(sReg.heapAfter, sReg.heapBefore);
    EXPECT_TRUE(sReg.cursorShown);
    EXPECT_EQ(sReg.framesInHighlight, 31);
    ASSERT_FALSE(sReg.shownSpecies.empty());
    EXPECT_EQ(sReg.shownSpecies.front(), sReg.species);
    EXPECT_TRUE(sReg.pageWindowsAtA);
    // The steps in their order, each once or more.
    std::vector<u8> order;
    for (u8 s : sReg.states)
        if (order.empty() || order.back() != s)
            order.push_back(s);
    // After the key in state 11 the task goes back to the low numbers, 1 and 2, to close. Neither
    // of them may appear on the way in, which goes from 0 straight to 3.
    EXPECT_EQ(order, (std::vector<u8>{0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Keys, CritterdexRegistrationCloses, testing::Values((u16)A_BUTTON, (u16)B_BUTTON));

}   // namespace

namespace {

// --- The page on screen ---

namespace scene {

using namespace critterdex_world;


// Each time the screen's task enters a step and state: what it showed.
struct Visit
{
    TaskFunc step;
    u8 state;
    u16 species;
    u16 listPosition;   // in a numerical list that takes keys
    bool areaShown;
};
std::vector<Visit> sVisits;

void Watch(CritterdexScreenData *dex)
{
    TaskFunc step = gTasks[dex->taskId].func;
    // Adds nothing while step and state stay the same, so a long wait makes one entry. A state
    // that is left and entered again makes a second, which is what the counts in the tests below
    // rely on.
    if (!sVisits.empty() && sVisits.back().step == step && sVisits.back().state == dex->state)
        return;
    // Both stay 0 outside state 6 of the numerical list, where the list menu can be asked for its
    // position.
    u16 scroll = 0, row = 0;
    if (step == Task_DexScreen_NumericalOrder && dex->state == 6)
        ListMenuGetScrollAndRow(dex->orderedListMenuTaskId, &scroll, &row);
    bool area = dex->windowIds[0] != 0xFF && dex->windowIds[10] != 0xFF;
    sVisits.push_back({step, dex->state, dex->dexSpecies, (u16)(scroll + row), area});
}

void RunDex(int frames)
{
    sVisits.clear();
    ThePlayer().watch = Watch;
    RunDexScene(frames);
}

// The species shown each time a step waits for keys in the state.
std::vector<u16> SpeciesAt(TaskFunc step, u8 state)
{
    std::vector<u16> out;
    for (const Visit &v : sVisits)
        if (v.step == step && v.state == state)
            out.push_back(v.species);
    return out;
}

bool Visited(TaskFunc step, u8 state)
{
    return !SpeciesAt(step, state).empty();
}

TEST(CritterdexPageScene, FromANumericalListUpAndDownSkipUnseenAndStopAtTheEnds)
{
    InitHeap(gHeap, HEAP_SIZE);
    critterdex_page_world::Install();
    Catch({1, 3, 5});
    ResetPlayer(Join({
        Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_NumericalOrder, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_ShowCritterPage, 5, DPAD_UP, 1),     // nothing before species 1
        Repeat(Task_DexScreen_ShowCritterPage, 5, DPAD_DOWN, 3),   // 3, 5, then nothing
        Repeat(Task_DexScreen_ShowCritterPage, 5, A_BUTTON, 1),    // the area page
        Repeat(Task_DexScreen_ShowCritterPage, 9, B_BUTTON, 1),    // back to the page
        Repeat(Task_DexScreen_ShowCritterPage, 5, A_BUTTON, 1),
        Repeat(Task_DexScreen_ShowCritterPage, 9, A_BUTTON, 1),   // back to the list
        Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
        Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1),
    }));
    RunDex(600);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_EQ(ThePlayer().next, ThePlayer().presses.size());
    // Up on species 1 and the third Down on species 5 find nothing, so they leave no entry. The
    // second 5 is the return from the area page by B; the A on the second area page goes to the
    // list instead.
    EXPECT_EQ(SpeciesAt(Task_DexScreen_ShowCritterPage, 5), (std::vector<u16>{1, 3, 5, 5}));
    EXPECT_EQ(SpeciesAt(Task_DexScreen_ShowCritterPage, 9), (std::vector<u16>{5, 5}));
    for (const Visit &v : sVisits)
    {
        if (v.step == Task_DexScreen_ShowCritterPage && v.state == 9)
        {
            EXPECT_TRUE(v.areaShown);
        }
    }
    // The list comes back with species 5 (row 4) selected.
    std::vector<u16> positions;
    for (const Visit &v : sVisits)
        if (v.step == Task_DexScreen_NumericalOrder && v.state == 6)
            positions.push_back(v.listPosition);
    // The list opens at row 0 and returns at row 4, following the steps made on the page.
    EXPECT_EQ(positions, (std::vector<u16>{0, 4}));
    EXPECT_EQ(ThePlayer().heapAfterClose, ThePlayer().heapAtStart);
}

TEST(CritterdexPageScene, FromAHabitatPageZoomsToThePageAndBack)
{
    InitHeap(gHeap, HEAP_SIZE);
    critterdex_page_world::Install();
    Catch({Cat0Species(0, 0), Cat0Species(0, 1)});
    // The Right moves to slot 1 before the page is opened. State 17 is then entered three times:
    // on the first A, on the return by B from the area page, and on the A after the habitat page
    // has come back. The A on the second area page skips it.
    ResetPlayer(Join({
        Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, 1),
        Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
        Repeat(Task_DexScreen_CategorySubmenu, 5, DPAD_RIGHT, 1),
        Repeat(Task_DexScreen_CategorySubmenu, 5, A_BUTTON, 1),
        Repeat(Task_DexScreen_CategorySubmenu, 17, A_BUTTON, 1),   // the area page
        Repeat(Task_DexScreen_CategorySubmenu, 23, B_BUTTON, 1),   // back to the page
        Repeat(Task_DexScreen_CategorySubmenu, 17, A_BUTTON, 1),
        Repeat(Task_DexScreen_CategorySubmenu, 23, A_BUTTON, 1),   // straight back to the habitat page
        Repeat(Task_DexScreen_CategorySubmenu, 5, A_BUTTON, 1),
        Repeat(Task_DexScreen_CategorySubmenu, 17, B_BUTTON, 1),   // zoom out to the habitat page
        Repeat(Task_DexScreen_CategorySubmenu, 5, B_BUTTON, 1),
        Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1),
    }));
    RunDex(600);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_EQ(ThePlayer().next, ThePlayer().presses.size());
    EXPECT_EQ(SpeciesAt(Task_DexScreen_CategorySubmenu, 17),
              (std::vector<u16>{Cat0Species(0, 1), Cat0Species(0, 1), Cat0Species(0, 1)}));
    EXPECT_TRUE(Visited(Task_DexScreen_CategorySubmenu, 16));
    EXPECT_TRUE(Visited(Task_DexScreen_CategorySubmenu, 20));
    EXPECT_TRUE(Visited(Task_DexScreen_CategorySubmenu, 24));
    EXPECT_TRUE(Visited(Task_DexScreen_CategorySubmenu, 26));
    EXPECT_EQ(ThePlayer().heapAfterClose, ThePlayer().heapAtStart);
}

}   // namespace scene


}   // namespace
