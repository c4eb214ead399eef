// Tests of the item PC screen: counting and the opening position, Select on
// an empty list, withdrawing (all of a row, 999 at once, a full bag), the
// four ways a moved item can be dropped, giving through the party menu and
// back, and a pack that holds nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "critter_world.h"
#include "gfx/pc_screen_effect.h"
#include "item/item_pc.h"
#include "item_world.h"
#include "party/party_menu.h"
#include "vnt/io_reg.h"

using namespace item_world;

namespace {

// Counts the calls of CB2_Back, which stands in for the screen that opened the PC. CB2_Back leaves
// gMain.callback2 alone, so it counts again on each frame that runs it; tests that want an exact
// number must stop at the first call.
int sReturned;
void CB2_Back(void)
{
    sReturned++;
}

// Slot i holds item kFirst + i, so a test can work out the item from the cursor: scroll 2 and row
// 4 give 20 + 6 = 26.
constexpr u16 kFirst = 20;   // the PC holds items 20, 21, ... in that order

void InstallItemPcData()
{
    // The last number of each row is that of the row before plus the product of its fourth and
    // fifth: 100 + 18 * 12 = 316, then 316 + 25 * 6 = 466. The subwindows carry on from 541 + 26 *
    // 4 = 645. Resizing one window means shifting the last number of those after it.
    const WindowTemplate windows[ITEM_PC_WINDOWS] = {
        {0, 11, 1, 18, 12, 15, 100}, {0, 5, 14, 25, 6, 15, 316}, {0, 1, 1, 9, 2, 15, 466},
        {0, 24, 15, 5, 3, 15, 484},  {0, 22, 8, 7, 6, 15, 499},  {0, 2, 15, 26, 4, 15, 541},
    };
    memcpy(sItemPcWindowTemplates, windows, sizeof(windows));
    const WindowTemplate subwindows[ITEM_PC_SUBWINDOWS] = {
        {0, 1, 14, 12, 2, 15, 645}, {0, 1, 16, 12, 2, 15, 669}, {0, 1, 18, 12, 2, 15, 693}};
    memcpy(sItemPcSubwindowTemplates, subwindows, sizeof(subwindows));
    const u8 colours[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
    memcpy(sItemPcTextColors, colours, sizeof(colours));
}

class ItemPcTest : public ::testing::Test
{
protected:
    // The table tests also call this by hand for each case, so it has to rebuild everything a case
    // can change. Clearing sListMenuState drops the saved scroll, row and callback of the case
    // before.
    void SetUp() override
    {
        InstallBag();
        InstallItemPcData();
        sReturned = 0;
        sListMenuState = {};
        sListMenuState.initialized = TRUE;   // a plain fade
        memset(gPlayerParty, 0, sizeof(gPlayerParty));
    }
    // Holds B until the screen has freed its state, so a test that stops halfway does not leave it
    // open for the next. With the screen already closed the loop does not run, which makes a
    // second call harmless; the limit of 300 frames keeps a stuck screen from hanging the run.
    void TearDown() override
    {
        for (int i = 0; i < 300 && sStateDataPtr != nullptr; i++)
            BagFrame(B_BUTTON);
    }

    // The PC holds n kinds, item kFirst + i quantity q each.
    static void StockPc(int n, u16 q = 1)
    {
        for (int i = 0; i < n; i++)
        {
            SetItem((u16)(kFirst + i), POCKET_ITEMS, "ITEM");
            AddPCItem((u16)(kFirst + i), q);
        }
    }

    // True only when the list itself is waiting for a key: the main task may already exist while
    // the fade or the PC effect is still running. Tests use it both to wait for the opening and to
    // check that a menu or message has given control back to the list.
    static bool TakesInput()
    {
        return FuncIsActiveTask(Task_ItemPcMain) && !gPaletteFade.active && !IsPCScreenEffectRunning_TurnOn() &&
               gMain.callback2 == ItemPc_MainCB;
    }

    // Returns false when the list does not become ready within the frames BagFramesUntil allows,
    // so callers wrap it in ASSERT_TRUE before they touch sStateDataPtr.
    static bool Open(u8 kind)
    {
        ItemPc_Init(kind, CB2_Back);
        return BagFramesUntil(TakesInput) >= 0;
    }

    static u8 ListTask()
    {
        return (u8)gTasks[FindTaskIdByFunc(Task_ItemPcMain)].data[0];
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; i++)
            BagFrame();
    }
};

TEST_F(ItemPcTest, CountAndOpeningPosition)
{
    // savedScroll and savedRow are put in place before the screen opens; the last four fields are
    // what it must have made of them.
    struct Case
    {
        const char *what;
        int items;
        u8 kind;
        u16 savedScroll, savedRow;
        u8 nItems, maxShowed;
        u16 scroll, row;
    };
    // The list has one row more than there are items and shows at most six, so maxShowed is 1, 4
    // and 6 for 0, 3 and 30 kinds. Recentring keeps the position: 0 + 5 becomes 2 + 3. Position 25
    // + 5 = 30 is already the cancel row, so nothing is left to scroll.
    const Case cases[] = {
        {"empty: the cancel row only", 0, ITEM_PC_REOPEN, 0, 3, 0, 1, 0, 0},
        {"30 kinds at row 5: row 3, scrolled by two", 30, ITEM_PC_REOPEN, 0, 5, 30, 6, 2, 3},
        {"a list at its end keeps its row", 30, ITEM_PC_REOPEN, 25, 5, 30, 6, 25, 5},
        {"past the end: back to the last row", 3, ITEM_PC_REOPEN, 0, 5, 3, 4, 0, 3},
        {"kind 0 starts at the top", 30, ITEM_PC_OPEN_FRESH, 7, 4, 30, 6, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        StockPc(c.items);
        // Planted after SetUp, which clears these fields, and before Open, since a reopened list
        // takes its position from them.
        sListMenuState.savedCallback = CB2_Back;
        sListMenuState.scroll = c.savedScroll;
        sListMenuState.row = c.savedRow;
        ASSERT_TRUE(Open(c.kind));
        EXPECT_EQ(sStateDataPtr->nItems, c.nItems);
        EXPECT_EQ(sStateDataPtr->maxShowed, c.maxShowed);
        EXPECT_EQ(sListMenuState.scroll, c.scroll);
        EXPECT_EQ(sListMenuState.row, c.row);
        TearDown();
        EXPECT_EQ(gMain.callback2, CB2_Back);
    }
}

TEST_F(ItemPcTest, SelectOnAnEmptyListDoesNothingAndBLeavesWithTheEffect)
{
    // Overrides the TRUE from SetUp so that the screen opens with the PC effect instead of the
    // plain fade. Leaving must set it to FALSE again, which is checked at the end.
    sListMenuState.initialized = FALSE;
    ASSERT_TRUE(Open(ITEM_PC_OPEN_FRESH));
    EXPECT_TRUE(sListMenuState.initialized) << "switched on by the PC effect";
    BagFrame(SELECT_BUTTON);
    Frames(3);
    // 0xFF means that no item is being moved; the only row here is the cancel row, so Select has
    // nothing to pick up.
    EXPECT_EQ(sStateDataPtr->moveModeOrigPos, 0xFF);
    EXPECT_TRUE(TakesInput());
    BagFrame(B_BUTTON);
    EXPECT_GE(BagFramesUntil([] { return sReturned > 0; }), 0);
    EXPECT_FALSE(sListMenuState.initialized);
    EXPECT_EQ(sStateDataPtr, nullptr);
}

TEST_F(ItemPcTest, Withdrawing)
{
    struct Case
    {
        const char *what;
        u16 stored;
        u16 key;   // pressed once in the quantity box (0: none)
        bool fullBag;
        u16 inBag, leftInPc;
        u8 nItems;
    };
    // The quantity box starts at one, so Up gives two and Down wraps round to all that is stored.
    // Two of five leaves 5 - 2 = 3 and all three rows; taking everything leaves two rows.
    const Case cases[] = {
        {"one of a single item at once: its row goes", 1, 0, false, 1, 0, 2},
        {"all five: down wraps to five, the row goes", 5, DPAD_DOWN, false, 5, 0, 2},
        {"999 in one go", 999, DPAD_DOWN, false, 999, 0, 2},
        {"two of five", 5, DPAD_UP, false, 2, 3, 3},
        {"a full bag keeps the PC", 5, DPAD_DOWN, true, 0, 5, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        StockPc(3);
        gSaveBlock1Ptr->pcItems[1].quantity = c.stored;   // item kFirst + 1
        // Starting at 60, the kinds are all different and none is item 21, so they take a slot
        // each and the withdrawn item finds no stack to join. Without fullBag the condition fails
        // at once and nothing is added.
        for (u16 i = 0; c.fullBag && i < BAG_ITEMS_COUNT; i++)
        {
            SetItem((u16)(60 + i), POCKET_ITEMS, "FULL");
            AddBagItem((u16)(60 + i), 1);
        }
        ASSERT_TRUE(Open(ITEM_PC_OPEN_FRESH));
        BagFrame(DPAD_DOWN);   // row 1
        BagFrame(A_BUTTON);    // its menu
        Frames(2);
        BagFrame(A_BUTTON);   // withdraw
        Frames(2);
        // A single stored item is withdrawn without a quantity box, so the extra A is sent only
        // when a key is given.
        if (c.key != 0)
        {
            BagFrame(c.key);
            BagFrame(A_BUTTON);
        }
        Frames(2);
        BagFrame(A_BUTTON);   // past the result
        Frames(2);
        EXPECT_TRUE(TakesInput());
        EXPECT_EQ(BagGetQuantityByItemId(kFirst + 1), c.inBag);
        EXPECT_EQ(c.leftInPc != 0, CheckPCHasItem(kFirst + 1, 1));
        if (c.leftInPc != 0)
        {
            EXPECT_EQ(gSaveBlock1Ptr->pcItems[1].quantity, c.leftInPc);
        }
        EXPECT_EQ(sStateDataPtr->nItems, c.nItems);
        // When the row goes, the later items close up and item 22 moves into slot 1; otherwise
        // item 21 is still there.
        EXPECT_EQ(gSaveBlock1Ptr->pcItems[1].itemId, c.nItems == 3 ? kFirst + 1 : kFirst + 2);
        EXPECT_EQ(sListMenuState.scroll + sListMenuState.row, 1) << "the cursor keeps its place";
        TearDown();
    }
}

TEST_F(ItemPcTest, WithdrawingTheLastRowMovesTheCursorUp)
{
    // Each quantity is 1, so no quantity box opens. With two items left they fill rows 0 and 1,
    // and row 2 turns from the last item into the cancel row.
    StockPc(3);
    ASSERT_TRUE(Open(ITEM_PC_OPEN_FRESH));
    BagFrame(DPAD_DOWN);
    BagFrame(DPAD_DOWN);   // row 2, the last item
    BagFrame(A_BUTTON);
    Frames(2);
    BagFrame(A_BUTTON);   // withdraw its one
    Frames(2);
    BagFrame(A_BUTTON);
    Frames(2);
    EXPECT_EQ(sStateDataPtr->nItems, 2);
    EXPECT_EQ(sListMenuState.row, 2) << "now the cancel row";
}

TEST_F(ItemPcTest, DroppingAMovedItem)
{
    struct Case
    {
        const char *what;
        int from;
        int moves;   // rows down (negative: up) before the drop
        u16 drop;    // A or Select
        // The original index of the item expected in each slot after the drop.
        std::vector<int> order;
        u16 row;
    };
    // The item is inserted before the row it is dropped on. Going down, its own old slot closes up
    // first: from 0 onto row 3 it ends in slot 3 - 1 = 2. From 1 onto row 2 that comes to slot 1,
    // its old place. Going up there is no such shift, so from 3 onto row 1 it ends in slot 1.
    const Case cases[] = {
        {"on its own row: nothing moves", 1, 0, A_BUTTON, {0, 1, 2, 3, 4}, 1},
        {"on the row below: nothing moves, the cursor goes back up", 1, 1, A_BUTTON, {0, 1, 2, 3, 4}, 1},
        {"down: the item sits above the drop row", 0, 3, SELECT_BUTTON, {1, 2, 0, 3, 4}, 2},
        {"up: the item takes the drop row", 3, -2, A_BUTTON, {0, 3, 1, 2, 4}, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        StockPc(5);
        ASSERT_TRUE(Open(ITEM_PC_OPEN_FRESH));
        for (int i = 0; i < c.from; i++)
            BagFrame(DPAD_DOWN);
        // Five items and the cancel row fit the six visible rows, so nothing scrolls and the row
        // alone equals the slot.
        BagFrame(SELECT_BUTTON);
        EXPECT_EQ(sStateDataPtr->moveModeOrigPos, c.from);
        for (int i = 0; i < (c.moves < 0 ? -c.moves : c.moves); i++)
            BagFrame(c.moves < 0 ? DPAD_UP : DPAD_DOWN);
        BagFrame(c.drop);
        Frames(2);
        EXPECT_TRUE(TakesInput());
        EXPECT_EQ(sStateDataPtr->moveModeOrigPos, 0xFF);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(gSaveBlock1Ptr->pcItems[i].itemId, kFirst + c.order[i]) << i;
        EXPECT_EQ(sListMenuState.row, c.row);
        TearDown();
    }
}

TEST_F(ItemPcTest, GivingGoesToThePartyMenuAndBackToTheSamePlace)
{
    // The fixture's SetUp has already run, so it is run again after Install to be sure of an empty
    // party and the item PC's own data.
    critter_world::Install();
    SetUp();
    StockPc(8);
    // With no creature the screen says so and stays.
    ASSERT_TRUE(Open(ITEM_PC_OPEN_FRESH));
    for (int i = 0; i < 6; i++)
        BagFrame(DPAD_DOWN);   // scroll 2, row 4: item 6
    // Kept to work out the chosen item and to compare with the position after the party menu.
    u16 scroll = sListMenuState.scroll, row = sListMenuState.row;
    BagFrame(A_BUTTON);
    Frames(2);
    BagFrame(DPAD_DOWN);
    BagFrame(A_BUTTON);   // give
    Frames(30);
    BagFrame(A_BUTTON);
    Frames(2);
    EXPECT_TRUE(TakesInput());
    EXPECT_EQ(sReturned, 0);

    // The party is filled while the PC screen stays open, and the same keys now lead to the party
    // menu instead of the message.
    CreateCritter(&gPlayerParty[0], critter_world::kPlain, 10, 0, TRUE, 0x300u, OT_ID_PLAYER_ID, 0);
    BagFrame(A_BUTTON);
    Frames(2);
    BagFrame(DPAD_DOWN);
    BagFrame(A_BUTTON);   // give
    EXPECT_GE(BagFramesUntil([] { return gMain.callback2 == ItemPc_CB2_SwitchToPartyMenu; }), 0);
    EXPECT_EQ(sStateDataPtr, nullptr);
    gMain.callback2();   // opens the party menu for the item
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_GIVE_PC_ITEM);
    EXPECT_EQ(gPartyMenu.bagItem, kFirst + scroll + row);
    EXPECT_EQ(gPartyMenu.exitCallback, ItemPc_CB2_ReturnFromPartyMenu);
    // The party menu is not played through: its memory is released by hand and its exit callback
    // is started directly, as if the player had left it.
    FreePartyPointers();
    SetMainCallback2(ItemPc_CB2_ReturnFromPartyMenu);
    gMain.callback2();
    EXPECT_GE(BagFramesUntil(TakesInput), 0);
    EXPECT_EQ(sListMenuState.scroll, scroll);
    EXPECT_EQ(sListMenuState.row, row);
}

TEST_F(ItemPcTest, APackThatHoldsNothingOpensAndCloses)
{
    // Wiped after SetUp has filled the tables; the next test's SetUp fills them again.
    memset(sItemPcWindowTemplates, 0, sizeof(sItemPcWindowTemplates));
    memset(sItemPcSubwindowTemplates, 0, sizeof(sItemPcSubwindowTemplates));
    memset(sItemPcTextColors, 0, sizeof(sItemPcTextColors));
    StockPc(2, 3);
    // Calls ItemPc_Init directly and runs a fixed number of frames, so this test asks only that
    // the screen survives the keys and can be left, not that the list becomes ready.
    ItemPc_Init(ITEM_PC_OPEN_FRESH, CB2_Back);
    for (int i = 0; i < 60; i++)
        BagFrame();
    BagFrame(A_BUTTON);
    for (int i = 0; i < 10; i++)
        BagFrame(A_BUTTON);
    // Stops at the first call of CB2_Back, which is why the count must be exactly 1; 0 means the
    // screen never closed.
    for (int i = 0; i < 200 && sReturned == 0; i++)
        BagFrame(B_BUTTON);
    EXPECT_EQ(sReturned, 1);
}

}   // namespace
