// The creature index's ordered lists and habitat pages: which rows each
// order admits, the row limit, the scroll arrows' limits, the rows A refuses,
// and browsing, turning and highlighting the pages of a category.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "critterdex_support.h"
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "scene_harness.h"
#include "system/heap.h"

namespace {

using namespace critterdex_world;
using orvane_test::Text;

constexpr int kDownToGrassland = 1;   // from the numerical row of the regional top menu
constexpr int kDownToAToZ = 10;

// A screen record on the heap, as the screen's opening leaves it, without
// the screen itself.
class CritterdexData : public ::testing::Test
{
protected:
    // Called by the test and not from SetUp, because the national flag differs from test to test.
    // InitHeap has to come before the two allocations, which are taken from gHeap.
    void SetUpWorld(bool national)
    {
        Install(national);
        InitHeap(gHeap, HEAP_SIZE);
        sCritterdexScreenData = (CritterdexScreenData *)AllocZeroed(sizeof(CritterdexScreenData));
        ASSERT_NE(sCritterdexScreenData, nullptr);
        sCritterdexScreenData->listItems = (ListMenuItem *)Alloc(DEX_LIST_ITEMS_COUNT * sizeof(ListMenuItem));
        ASSERT_NE(sCritterdexScreenData->listItems, nullptr);
    }
    // Frees nothing: the next InitHeap starts the heap afresh. Clearing the pointer keeps a later
    // test from finding a record that is gone.
    void TearDown() override { sCritterdexScreenData = nullptr; }

    // Takes the species number out of the first count rows and drops the flag bits that share its
    // word. The rows must have been filled by DexScreen_CountCrittersInOrderedList beforehand.
    static std::vector<u16> RowSpecies(u16 count)
    {
        std::vector<u16> out;
        for (u16 i = 0; i < count; i++)
            out.push_back((u16)(sCritterdexScreenData->listItems[i].index & DEX_ROW_SPECIES_MASK));
        return out;
    }
};

// --- Filling the lists ---

struct OrderCase
{
    const char *what;
    bool national;
    u8 order;
    std::vector<u16> species;   // in row order
};

// WithParamInterface adds the parameter alone, since CritterdexData already derives from
// ::testing::Test and TestWithParam would bring in that base again.
class CritterdexOrders : public CritterdexData, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(CritterdexOrders, AdmitTheirRows)
{
    const OrderCase &c = GetParam();
    SetUpWorld(c.national);
    // Seen: 1, 7, 200; caught: 4 and 9 (and so seen).
    See({1, 7, kHighSpecies});
    Catch({4, 9});
    u16 count = DexScreen_CountCrittersInOrderedList(c.order);
    EXPECT_EQ(RowSpecies(count), c.species);
    for (u16 i = 0; i < count; i++)
    {
        u32 index = (u32)sCritterdexScreenData->listItems[i].index;
        u16 s = (u16)(index & DEX_ROW_SPECIES_MASK);
        // The caught bit must agree with the Catch call in both directions. In the first case row
        // 0 holds 9 and needs the bit, while row 1 holds 7, merely seen, and must lack it.
        EXPECT_EQ((index & DEX_ROW_CAUGHT) != 0, s == 4 || s == 9) << "row " << i;
    }
}

// Of the known species 1, 4, 7, 9 and 200, the regional A to Z list loses 200 for lying past 151,
// and the national one keeps it. In the height case 200 drops out although the national index is
// on, because it was not caught.
INSTANTIATE_TEST_SUITE_P(
    Index, CritterdexOrders,
    ::testing::Values(OrderCase{"AToZHoldsEverySeenOne", false, DEX_ORDER_ATOZ, {9, 7, 4, 1}},
                      OrderCase{"AToZNationalReachesPast151", true, DEX_ORDER_ATOZ, {200, 9, 7, 4, 1}},
                      OrderCase{"TypeHoldsOnlyCaught", false, DEX_ORDER_TYPE, {4, 9}},
                      OrderCase{"WeightHoldsOnlyCaught", false, DEX_ORDER_LIGHTEST, {4, 9}},
                      OrderCase{"HeightHoldsOnlyCaught", true, DEX_ORDER_SMALLEST, {9, 4}}),
    [](const auto &info) { return std::string(info.param.what); });

TEST_F(CritterdexData, NumericalListsEndAtTheHighestSeenNumberWithDashesBefore)
{
    SetUpWorld(false);
    See({1, 4, 7, kHighSpecies});
    // The highest seen number within the region sets the length: 7 gives seven rows, although four
    // species were seen and 200 is one of them.
    ASSERT_EQ(DexScreen_CountCrittersInOrderedList(DEX_ORDER_NUMERICAL_VARDA), 7);
    for (u16 i = 0; i < 7; i++)
    {
        const ListMenuItem &row = sCritterdexScreenData->listItems[i];
        bool seen = i == 0 || i == 3 || i == 6;
        EXPECT_EQ(row.label, seen ? PcAddrOf(gSpeciesNames[i + 1]) : PcAddrOf(gText_5Dashes)) << "row " << i;
        // A dashed row still carries its number and lacks just the seen bit: row 1 holds plain 2,
        // while row 3 holds 4 with DEX_ROW_SEEN.
        EXPECT_EQ((u32)row.index, (u32)(i + 1) | (seen ? DEX_ROW_SEEN : 0)) << "row " << i;
    }
    // The range follows the order asked for and not the national flag, which is off here, so the
    // same seen species now give 200 rows.
    EXPECT_EQ(DexScreen_CountCrittersInOrderedList(DEX_ORDER_NUMERICAL_NATIONAL), kHighSpecies);
}

TEST_F(CritterdexData, WithoutTheNationalIndexNothingAbove151IsListed)
{
    SetUpWorld(false);
    // 151 is the last number that may appear and 152 the first that may not. With all three
    // caught, a missing row can't be due to the caught-only rule of some orders.
    Catch({kHighSpecies, 151, 152});
    for (u8 order : {DEX_ORDER_ATOZ, DEX_ORDER_TYPE, DEX_ORDER_LIGHTEST, DEX_ORDER_SMALLEST})
        EXPECT_EQ(RowSpecies(DexScreen_CountCrittersInOrderedList(order)), std::vector<u16>{151}) << (int)order;
}

TEST_F(CritterdexData, ListsStopAt386RowsWhenTheLongTablesAdmitMore)
{
    SetUpWorld(true);
    for (u16 s = 1; s <= NATIONAL_CRITTERDEX_COUNT; s++)
        Catch({s});
    // 411 admitted entries: every number, then 25 of them again.
    for (u16 i = 0; i < DEX_ORDER_TABLE_LONG; i++)
    {
        // Entries 0 to 385 give 1 to 386; entry 386 starts again at 1 and entry 410 gives 25.
        // Repeated species are admitted like first ones, so the tables offer more rows than the
        // array holds.
        gCritterdexOrder_Alphabetical[i] = (u16)(i < 386 ? i + 1 : i - 385);
        gCritterdexOrder_Type[i] = gCritterdexOrder_Alphabetical[i];
    }
    // Allocated straight after the row array, so that a row written past its end would land here
    // and change the 0xAB pattern.
    u8 *after = (u8 *)Alloc(64);
    ASSERT_NE(after, nullptr);
    memset(after, 0xAB, 64);
    EXPECT_EQ(DexScreen_CountCrittersInOrderedList(DEX_ORDER_ATOZ), DEX_LIST_ITEMS_COUNT);
    EXPECT_EQ(DexScreen_CountCrittersInOrderedList(DEX_ORDER_TYPE), DEX_LIST_ITEMS_COUNT);
    for (int i = 0; i < 64; i++)
        ASSERT_EQ(after[i], 0xAB) << "the block after the rows is untouched";
}

TEST_F(CritterdexData, ListScrollArrowsStopAtTheLastFullWindow)
{
    SetUpWorld(false);
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetTasks();
    struct Case
    {
        u16 rows, fullyDown;
    };
    // The list window shows nine rows, so the last scroll offset is the row count less 9: 10 rows
    // give 1 and 151 give 142. With 5 rows it stays at 0 and must not wrap below it.
    for (const Case &c : {Case{9, 0}, Case{5, 0}, Case{10, 1}, Case{151, 142}})
    {
        sCritterdexScreenData->orderedDexCount = c.rows;
        u8 task = DexScreen_CreateDexOrderScrollArrows();
        ASSERT_NE(task, TASK_NONE);
        // The pair's record lies in the task's own data, so it has to be read before the pair is
        // removed.
        const ScrollIndicatorPair *pair = (const ScrollIndicatorPair *)gTasks[task].data;
        EXPECT_EQ(pair->fullyUpThreshold, 0) << c.rows;
        EXPECT_EQ(pair->fullyDownThreshold, c.fullyDown) << c.rows;
        EXPECT_EQ(gSprites[pair->topSpriteId].x, 200);
        EXPECT_EQ(gSprites[pair->topSpriteId].y, 19);
        EXPECT_EQ(gSprites[pair->bottomSpriteId].y, 141);
        RemoveScrollIndicatorArrowPair(task);
    }
}

// --- Category data ---

TEST_F(CritterdexData, APageShowsAtMostFourCreaturesWhateverItsCount)
{
    SetUpWorld(true);
    See({301, 302, 303, 304, 305});
    DexScreen_CreateCategoryPageSpeciesList(1, 0);
    EXPECT_EQ(sCritterdexScreenData->numCrittersOnPage, 4);
    EXPECT_EQ(std::vector<u16>(sCritterdexScreenData->pageSpecies, sCritterdexScreenData->pageSpecies + 4),
              (std::vector<u16>{301, 302, 303, 304}));
    // A fifth species of the page does not unlock it.
    Install(true);
    // Install has put the flags back to unseen, so 305 is now the sole seen species of the page.
    // The unlock check must look at the same four places as the species list, or it would open a
    // page with nothing to show.
    See({305});
    EXPECT_FALSE(DexScreen_IsPageUnlocked(1, 0));
}

TEST_F(CritterdexData, PagesNamedOutsideTheirPlaceAreAbsent)
{
    SetUpWorld(true);
    See({1, 2});
    gDexCategories[0].count = 200;   // more pages than the page object holds
    gDexCategoryPages[0].species = 0xFFFFFF00;   // past every place
    EXPECT_FALSE(DexScreen_IsPageUnlocked(0, 0));
    // Page 150 is below the stated count of 200, so the count alone would let it through; the
    // index must also fit the page table's storage.
    EXPECT_FALSE(DexScreen_IsPageUnlocked(0, 150));
    gDexCategories[3].page = 0;
    EXPECT_FALSE(DexScreen_IsCategoryUnlocked(3));
    // TRUE reports that the category has no page to show; the next test gets FALSE together with a
    // usable range.
    EXPECT_TRUE(DexScreen_GetPageLimitsForCategory(3));
}

TEST_F(CritterdexData, PageLimitsAndLookUpFollowTheSeenPages)
{
    SetUpWorld(false);
    See({1, 21, 52, 62});
    EXPECT_FALSE(DexScreen_GetPageLimitsForCategory(0));
    EXPECT_EQ(sCritterdexScreenData->firstPageInCategory, 0);
    // The limit is exclusive: the last seen page is 6, so the field holds 7.
    EXPECT_EQ(sCritterdexScreenData->lastPageInCategory, 7);
    sCritterdexScreenData->category = 0;
    // Counts the seen pages up to and including the given one: 0, 2 and 5 make page 5 the third,
    // and page 6 is the fourth.
    EXPECT_EQ(DexScreen_PageNumberToRenderablePages(5), 3);
    EXPECT_EQ(DexScreen_PageNumberToRenderablePages(6), 4);
    // 52 is the second species of page 5 but the first one seen there.
    EXPECT_FALSE(DexScreen_LookUpCategoryBySpecies(52));
    EXPECT_EQ(sCritterdexScreenData->pageNum, 5);
    EXPECT_EQ(sCritterdexScreenData->categoryCursorPosInPage, 0);
    EXPECT_TRUE(DexScreen_LookUpCategoryBySpecies(kNoPageSpecies));
}

// --- Page turn columns ---

TEST_F(CritterdexData, PageTurnColumnsPastTheSavedTilemapsAreBlank)
{
    SetUpWorld(false);
    static u16 sMaps[4][1024];
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sCritterdexBgTemplates, 4);
    for (u8 bg = 1; bg < 4; bg++)
        SetBgTilemapBuffer(bg, sMaps[bg]);
    sCritterdexScreenData->bgBufsMem = (u8 *)Alloc(DEX_BG_BUFS_SIZE);
    ASSERT_NE(sCritterdexScreenData->bgBufsMem, nullptr);
    u16 *saved = (u16 *)sCritterdexScreenData->bgBufsMem;
    // Each saved cell names its origin: the high byte is the map index plus one and the low byte
    // the column, so 0x200 + 31 must come from column 31 of the second map.
    for (int m = 0; m < 3; m++)
        for (int i = 0; i < 1024; i++)
            saved[m * 1024 + i] = (u16)(0x100 * (m + 1) + i % 32);
    u8 columns[DEX_PAGE_TURN_COLUMNS];
    for (u8 c = 0; c < DEX_PAGE_TURN_COLUMNS; c++)
        columns[c] = c;
    columns[0] = 40;   // past the saved maps
    columns[1] = 31;   // the last saved column
    columns[2] = DEX_PAGE_TURN_BLANK;
    columns[3] = 7;
    memcpy(sDexScreenPageTurnColumns[4], columns, sizeof(columns));
    ASSERT_TRUE(DexScreen_TurnCategoryPage_BgEffect(4));
    for (int row : {0, 19})
    {
        for (int c : {0, 2})
        {
            // An index past the saved maps and the explicit blank mark must give the same cells:
            // 12 on background 3 and 0 on the two others.
            EXPECT_EQ(sMaps[3][row * 32 + c], 12) << "column " << c;
            EXPECT_EQ(sMaps[2][row * 32 + c], 0) << "column " << c;
            EXPECT_EQ(sMaps[1][row * 32 + c], 0) << "column " << c;
        }
        // The saved maps go to the backgrounds in reverse: the first to 3, the second to 2 and the
        // third to 1.
        EXPECT_EQ(sMaps[3][row * 32 + 1], 0x100 + 31);
        EXPECT_EQ(sMaps[2][row * 32 + 1], 0x200 + 31);
        EXPECT_EQ(sMaps[1][row * 32 + 3], 0x300 + 7);
    }
    EXPECT_FALSE(DexScreen_TurnCategoryPage_BgEffect(DEX_PAGE_TURN_FRAMES)) << "frames past the table draw nothing";
    Free(sCritterdexScreenData->bgBufsMem);
    for (u8 bg = 1; bg < 4; bg++)
        UnsetBgTilemapBuffer(bg);
}

// --- Lists on screen ---

TEST(CritterdexLists, ADoesNothingOnADashedRowAndOpensASeenOne)
{
    Install(false);
    See({1, 4, 7});
    // Each entry names the step and state that its key is meant for. Counted from 0, press 2 is
    // the A on the dashed row of species 2, presses 3 and 4 are idle so that a wrong step would
    // show, and 5 and 6 move on to species 4, whose A opens the page.
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, DPAD_DOWN, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, 0, 2),
                      Repeat(Task_DexScreen_NumericalOrder, 6, DPAD_DOWN, 2),
                      Repeat(Task_DexScreen_NumericalOrder, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_ShowCritterPage, 5, B_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    std::vector<TaskFunc> stepsAfterDashedA;
    bool sawPage = false;
    u16 rows = 0;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        TaskFunc step = gTasks[dex->taskId].func;
        if (step == Task_DexScreen_NumericalOrder && dex->state == 6)
            rows = dex->orderedDexCount;
        // next is the index of the press still to come: 3 and 4 mean that the A on the dashed row
        // has been given and the cursor has not moved on.
        if (ThePlayer().next >= 3 && ThePlayer().next < 5)
            stepsAfterDashedA.push_back(step);
        if (step == Task_DexScreen_ShowCritterPage)
            sawPage = true;
    };
    RunDexScene(600);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_EQ(rows, 7);
    ASSERT_FALSE(stepsAfterDashedA.empty());
    for (TaskFunc step : stepsAfterDashedA)
        EXPECT_EQ(step, Task_DexScreen_NumericalOrder);
    EXPECT_TRUE(sawPage);
    ASSERT_EQ(sCritterdexScreenData, nullptr);
}

TEST(CritterdexLists, WithNothingSeenTheNumericalListIsEmptyAndBGoesBack)
{
    Install(false);
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_NumericalOrder, 6, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    // Starts at a value the list can't give, so that 0 must have been read from the open list.
    u16 rows = 0xFFFF;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        if (gTasks[dex->taskId].func == Task_DexScreen_NumericalOrder && dex->state == 6)
            rows = dex->orderedDexCount;
    };
    RunDexScene(400);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(ThePlayer().closed);
    EXPECT_EQ(ThePlayer().heapAfterClose, ThePlayer().heapAtStart);
}

TEST(CritterdexLists, FromAToZACreatureOnNoHabitatPageDoesNothing)
{
    Install(false);
    See({11, kNoPageSpecies});
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToAToZ),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CharacteristicOrder, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CharacteristicOrder, 6, 0, 2),
                      Repeat(Task_DexScreen_CharacteristicOrder, 6, DPAD_DOWN, 1),
                      Repeat(Task_DexScreen_CharacteristicOrder, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, B_BUTTON, 1),
                      Repeat(Task_DexScreen_CharacteristicOrder, 6, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    std::vector<TaskFunc> stepsAfterA;
    u8 order = 0xFF, category = 0xFF, page = 0xFF, slot = 0xFF;
    u16 firstRow = 0;
    bool backToList = false;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        TaskFunc step = gTasks[dex->taskId].func;
        if (step == Task_DexScreen_CharacteristicOrder && dex->state == 6 && order == 0xFF)
        {
            order = dex->dexOrderId;
            firstRow = (u16)(dex->listItems[0].index & DEX_ROW_SPECIES_MASK);
        }
        // Presses 0 to 9 are the Downs, 10 opens the list and 11 is the A on row 0. The values 12
        // and 13 cover the two idle presses after it, before the cursor moves to species 11.
        if (ThePlayer().next >= kDownToAToZ + 2 && ThePlayer().next < kDownToAToZ + 4)
            stepsAfterA.push_back(step);
        if (step == Task_DexScreen_CategorySubmenu && dex->state == 5)
        {
            category = dex->category;
            page = dex->pageNum;
            slot = dex->categoryCursorPosInPage;
        }
        // Press 16 is the B on the habitat page, so a next of 17 in the list step means that the
        // page returned to where it was opened from.
        if (step == Task_DexScreen_CharacteristicOrder && ThePlayer().next == kDownToAToZ + 7)
            backToList = true;
    };
    RunDexScene(800);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_EQ(order, DEX_ORDER_ATOZ);
    EXPECT_EQ(firstRow, kNoPageSpecies) << "the alphabetical order runs from the highest number down";
    ASSERT_FALSE(stepsAfterA.empty());
    for (TaskFunc step : stepsAfterA)
        EXPECT_EQ(step, Task_DexScreen_CharacteristicOrder);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(page, 1) << "the page that holds the creature";
    EXPECT_EQ(slot, 0);
    EXPECT_TRUE(backToList) << "B on the page goes back to the list";
}

// --- Habitat pages on screen ---

// Seen: page 0 (species 1), page 2 (21) and page 5 (51 and 52) of category 0.
void SeePages025()
{
    See({1, 21, 51, 52});
}

struct PageVisit
{
    u8 page;
    u8 slot;
};

TEST(CritterdexPages, RightPastTheLastCreatureTurnsToTheNextSeenPageAndLeavesAfterTheLast)
{
    Install(false);
    SeePages025();
    // The four Rights go from page 0 to page 2, to page 5 slot 0, to slot 1, and out to the top
    // menu. The last B is meant for that menu, so it stays ungiven if the fourth Right does not
    // leave.
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToGrassland),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, DPAD_RIGHT, 4),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    std::vector<PageVisit> visits;
    std::vector<u8> counter, expectedCounter;
    bool counterChecked = false;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        if (gTasks[dex->taskId].func != Task_DexScreen_CategorySubmenu || dex->state != 5)
            return;
        if (visits.empty() || visits.back().page != dex->pageNum || visits.back().slot != dex->categoryCursorPosInPage)
            visits.push_back({dex->pageNum, dex->categoryCursorPosInPage});
        // Done once, while page 2 is at rest: the real pixels of window 0 are copied, the expected
        // texts are drawn into the same window, and the real pixels are put back.
        if (dex->pageNum == 2 && !counterChecked)
        {
            counterChecked = true;
            counter = WindowBytes(0);
            FillWindowPixelBuffer(0, PIXEL_FILL(15));
            std::vector<u8> name = Text("HAB0");
            DexScreen_PrintStringWithAlignment(name.data(), 0);
            std::vector<u8> pages = Text({"PAGE 2", {0xBA}, " 3"});
            DexScreen_PrintStringWithAlignment(pages.data(), 2);
            expectedCounter = WindowBytes(0);
            memcpy(gWindows[0].tileData, counter.data(), counter.size());
        }
    };
    RunDexScene(900);
    ASSERT_TRUE(ThePlayer().closed);
    ASSERT_EQ(visits.size(), 4u);
    EXPECT_EQ(visits[0].page, 0);
    EXPECT_EQ(visits[1].page, 2) << "page 1 holds nothing seen";
    EXPECT_EQ(visits[1].slot, 0);
    EXPECT_EQ(visits[2].page, 5);
    EXPECT_EQ(visits[3].page, 5);
    EXPECT_EQ(visits[3].slot, 1);
    EXPECT_TRUE(counterChecked);
    // The number counts seen pages, not page indices: of 0, 2 and 5, page 2 is the second, whereas
    // its index plus one would read 3.
    EXPECT_EQ(counter, expectedCounter) << "the counter reads page 2 of 3";
    EXPECT_EQ(ThePlayer().next, ThePlayer().presses.size()) << "Right past page 5 left for the top menu";
}

TEST(CritterdexPages, BInTheFrameOfASuccessfulRightStillLeaves)
{
    Install(false);
    SeePages025();
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToGrassland),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, DPAD_RIGHT | B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    std::set<u8> statesAfter;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        // From press 3 on, the combined Right and B has been given, so these are the states it led
        // to.
        if (ThePlayer().next >= 3 && gTasks[dex->taskId].func == Task_DexScreen_CategorySubmenu)
            statesAfter.insert(dex->state);
    };
    RunDexScene(500);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_EQ(statesAfter.count(10), 0u);
    EXPECT_EQ(statesAfter.count(11), 0u);
    EXPECT_TRUE(statesAfter.count(6) || statesAfter.count(1));
}

TEST(CritterdexPages, ThePageTurnPlaysItsSoundAndTenFramesBeforeTheNewPageShows)
{
    Install(false);
    SeePages025();
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToGrassland),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, DPAD_RIGHT, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    std::vector<u8> animationFrames;
    bool windowsDuringAnimation = false;
    bool soundPlayed = false;
    bool newPageAfter = false;
    u8 lastData0 = 0xFF;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        if (gTasks[dex->taskId].func != Task_DexScreen_CategorySubmenu)
            return;
        if (dex->state == 11)
        {
            // The step of the previous frame left data[0] and data[1] as seen here.
            if (dex->data[0] == 7 && (lastData0 == 6 || lastData0 == 7))
                animationFrames.push_back(dex->data[1]);
            // While data[0] is 6 or 7 the slot must read 0xFF, which means no window; one opened
            // here would show the new page before the turn has ended.
            if (dex->data[0] == 6 || dex->data[0] == 7)
                windowsDuringAnimation = windowsDuringAnimation || dex->categoryCritterWindowIds[0] != 0xFF;
            soundPlayed = soundPlayed || SongPlayedOnSe1(kSePageTurn);
            lastData0 = dex->data[0];
        }
        if (dex->state == 5 && dex->pageNum == 2)
            newPageAfter = dex->categoryCritterWindowIds[0] != 0xFF && dex->pageSpecies[0] == 21;
    };
    RunDexScene(600);
    ASSERT_TRUE(ThePlayer().closed);
    EXPECT_TRUE(soundPlayed);
    // data[1] counts the frames down, so ten frames read 9 to 0; a skipped or repeated frame would
    // break the sequence.
    EXPECT_EQ(animationFrames, (std::vector<u8>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(windowsDuringAnimation) << "the new page is drawn only after the animation";
    EXPECT_TRUE(newPageAfter);
}

TEST(CritterdexPages, TheHighlightChangesColourEveryFourFrames)
{
    Install(false);
    See({1, 2});
    ResetPlayer(Join({Repeat(Task_CritterdexScreen, 6, DPAD_DOWN, kDownToGrassland),
                      Repeat(Task_CritterdexScreen, 6, A_BUTTON, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, DPAD_RIGHT, 1),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, 0, 20),
                      Repeat(Task_DexScreen_CategorySubmenu, 5, B_BUTTON, 1),
                      Repeat(Task_CritterdexScreen, 6, B_BUTTON, 1)}));
    std::vector<u16> highlighted, other;
    ThePlayer().watch = [&](CritterdexScreenData *dex) {
        if (gTasks[dex->taskId].func != Task_DexScreen_CategorySubmenu || dex->state != 5 || ThePlayer().next < 4)
            return;
        // Slot n is drawn with palette 5 + n, and its colour 2 is sampled: entry 98 for the
        // highlighted slot 1 and 82 for slot 0. The unfaded buffer keeps fades out of the samples.
        highlighted.push_back(gPlttBufferUnfaded[(5 + 1) * 16 + 2]);
        other.push_back(gPlttBufferUnfaded[(5 + 0) * 16 + 2]);
    };
    RunDexScene(500);
    ASSERT_TRUE(ThePlayer().closed);
    ASSERT_GE(highlighted.size(), 16u);
    std::vector<size_t> changes;
    for (size_t i = 1; i < highlighted.size(); i++)
        if (highlighted[i] != highlighted[i - 1])
            changes.push_back(i);
    ASSERT_GE(changes.size(), 3u);
    // Measures from change to change and not from the first sample, because sampling may begin in
    // the middle of a period.
    for (size_t i = 1; i < changes.size(); i++)
        EXPECT_EQ(changes[i] - changes[i - 1], 4u);
    for (u16 c : highlighted)
        EXPECT_NE(c, sDexScreen_CategoryCursorPals[0]);
    for (u16 c : other)
        EXPECT_EQ(c, sDexScreen_CategoryCursorPals[0]) << "the other slots keep the plain colours";
}

}   // namespace
