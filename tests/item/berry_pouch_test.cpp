// Tests of the berry pouch: counting and the reopening position, the
// minigame's choice, the context menus by mode, tossing, giving, the
// battle's use and running out of heap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "heap_support.h"
#include "item_screens_world.h"
#include "multiplayer/union_room.h"
#include "party/party_menu_held_items.h"
#include "party/storage_pc_menu.h"

using namespace item_screens;

namespace {

// True once the pouch is fully open: its idle callbacks are in place and the fade is over. Keys
// sent earlier could be lost.
bool PouchTakesInput()
{
    return gMain.callback2 == CB2_BerryPouchIdle && !gPaletteFade.active && BerryPouch_Resources() != nullptr &&
           gMain.vblankCallback == VBlankCB_BerryPouchIdle;
}

// The resources exist only while the pouch does, so this is also true before it has opened.
bool PouchClosed()
{
    return BerryPouch_Resources() == nullptr;
}

// Opens the pouch and runs frames until it takes keys; false if that never happens. CB2_Back is
// the way back that the tests look for after closing.
bool OpenPouch(u8 type, u8 allowSelect = 0)
{
    InitBerryPouch(type, CB2_Back, allowSelect);
    if (FramesUntil(PouchTakesInput) < 0)
        return false;
    // One more frame without keys, so a test's first key comes to a pouch that is already idle.
    Frame();
    return true;
}

// Berries 1..n (ids 133 on), quantity as given.
void StockBerries(int n, u16 quantity = 1)
{
    for (int i = 0; i < n; i++)
        AddBagItem((u16)(ITEM_FIRST_BERRY + i), quantity);
}

// The pocket constants count from 1 and the array from 0, hence the subtraction.
u16 PocketItem(int slot)
{
    return gBagPockets[POCKET_BERRY_POUCH - 1].itemSlots[slot].itemId;
}

// A window of the given variable template is open.
bool VariableWindowOpen(u8 index)
{
    // Window ids are handed out at run time, so an open window is recognised by its template's
    // base block. This works as long as no other open window uses the same block.
    for (u8 w = 0; w < WINDOWS_MAX; w++)
        if (gWindows[w].tileData != nullptr &&
            gWindows[w].window.baseBlock == sWindowTemplates_Variable[index].baseBlock)
            return true;
    return false;
}

// Runs frames (keys none) for a while: messages print, menus settle.
void Settle(int frames = 40)
{
    for (int i = 0; i < frames; i++)
        Frame();
}

// Each test starts in a fresh world with the pouch closed. Tests with several cases call
// InstallScreens again for each one.
class BerryPouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallScreens();
        sBackCount = 0;
    }
    // A failed assertion can leave the pouch open in a menu or message. Alternating A and B
    // answers these and leaves the list, for at most 200 frames, so the next test does not inherit
    // it.
    void TearDown() override
    {
        for (int i = 0; i < 200 && !PouchClosed(); i++)
            Frame(i % 2 ? B_BUTTON : A_BUTTON);
    }
};

TEST_F(BerryPouchTest, TheListCountsItsBerries)
{
    // berries is the number in the pocket, rows the length of the list on screen, which may have a
    // close row at its end.
    struct Case
    {
        u8 type;
        int berries;
        u16 rows;
        u8 shown;
    };
    // From the field the list has one row more than berries, so 10 berries make 11 rows, of which
    // 7 fit. The minigame's list has no close row, so an empty pocket gives 0 rows.
    const Case cases[] = {
        {BERRYPOUCH_FROMFIELD, 0, 1, 1},
        {BERRYPOUCH_FROMFIELD, 10, 11, 7},
        {BERRYPOUCH_FROMVEZEVEZIDA, 0, 0, 0},
        {BERRYPOUCH_FROMVEZEVEZIDA, 3, 3, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.berries);
        InstallScreens();
        StockBerries(c.berries);
        ASSERT_TRUE(OpenPouch(c.type));
        EXPECT_EQ(BerryPouch_Resources()->listMenuNumItems, c.berries);
        EXPECT_EQ(gMultiuseListMenuTemplate.totalItems, c.rows);
        EXPECT_EQ(BerryPouch_Resources()->listMenuMaxShowed, c.shown);
        Frame(SELECT_BUTTON);   // not allowed: nothing
        Frame();
        EXPECT_FALSE(PouchClosed());
        Frame(B_BUTTON);   // closes, in mode 5 too when there is nothing to choose
        // With berries to choose from, the minigame does not let B close the pouch. This is the
        // last case, so TearDown closes it.
        if (c.type == BERRYPOUCH_FROMVEZEVEZIDA && c.berries != 0)
        {
            Settle(10);
            EXPECT_FALSE(PouchClosed());
            continue;
        }
        EXPECT_GE(FramesUntil(PouchClosed), 0);
        // The pouch is freed before the return callback has taken over, so one more frame runs
        // before it is checked.
        Frame();
        EXPECT_EQ(gMain.callback2, CB2_Back);
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
    }
}

// The position is kept in sStaticCnt between visits. Opening must correct it to a valid one,
// scrolling where possible so that the cursor does not sit at the bottom edge.
TEST_F(BerryPouchTest, ReopeningKeepsThePositionInsideTheList)
{
    struct Case
    {
        const char *what;
        int berries;
        u16 offset, row;
        u16 expectOffset, expectRow;
    };
    // Ten berries make 11 rows with 7 shown, so the offset can reach 4. Offset 0 and row 6 become
    // offset 2 and row 4, still index 6. At offset 4 nothing is left to scroll, and with 3 berries
    // row 3 is the close row.
    const Case cases[] = {
        {"row 6 of the unscrolled list: row 4, scrolled by two", 10, 0, 6, 2, 4},
        {"a list at its end keeps its row", 10, 4, 6, 4, 6},
        {"row 5: row 4, scrolled by one", 10, 0, 5, 1, 4},
        {"past the end of a short list: the close row", 3, 0, 6, 0, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallScreens();
        StockBerries(c.berries);
        // Written after InstallScreens and before opening, as if left by an earlier visit.
        sStaticCnt.listMenuScrollOffset = c.offset;
        sStaticCnt.listMenuSelectedRow = c.row;
        ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMFIELD));
        EXPECT_EQ(sStaticCnt.listMenuScrollOffset, c.expectOffset);
        EXPECT_EQ(sStaticCnt.listMenuSelectedRow, c.expectRow);
        Frame(B_BUTTON);
        FramesUntil(PouchClosed);
    }
}

// Down once and A takes the second berry at once, without a context menu, and the pouch returns
// with its id.
TEST_F(BerryPouchTest, TheMinigameIgnoresBAndTakesTheBerryChosen)
{
    StockBerries(3);
    ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMVEZEVEZIDA));
    Frame(B_BUTTON);
    Settle(10);
    EXPECT_FALSE(PouchClosed());
    Frame(DPAD_DOWN);
    Frame();
    Frame(A_BUTTON);
    EXPECT_GE(FramesUntil(PouchClosed), 0);
    Frame();
    EXPECT_EQ(gMain.callback2, CB2_Back);
    EXPECT_EQ(gSpecialVar_ItemId, ITEM_FIRST_BERRY + 1);
}

// With one berry the close row is index 1. A on it must leave no item selected, just as B does.
TEST_F(BerryPouchTest, TheCloseRowClosesWithNoBerry)
{
    StockBerries(1);
    ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMFIELD));
    Frame(DPAD_DOWN);
    Frame();
    Frame(A_BUTTON);
    EXPECT_GE(FramesUntil(PouchClosed), 0);
    EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
}

// Goes through the whole path: context menu, quantity, question and message, and checks which
// window is open at each step.
TEST_F(BerryPouchTest, TossingAllOfABerryRemovesItsRow)
{
    struct Case
    {
        const char *what;
        int berries;
        int row;   // the tossed berry's row
        u16 expectRow;
    };
    // The row number stays the same in both cases. After the middle berry goes, row 1 holds the
    // one that followed it; after the last goes, row 2 is the close row.
    const Case cases[] = {
        {"a middle berry: the cursor stays", 3, 1, 1},
        {"the last berry: the cursor goes to the new last row", 3, 2, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallScreens();
        StockBerries(c.berries, 5);
        ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMFIELD));
        for (int i = 0; i < c.row; i++)
        {
            Frame(DPAD_DOWN);
            Frame();
        }
        // Read before tossing, because the slot holds another berry or none afterwards.
        u16 tossed = PocketItem(c.row);
        Frame(A_BUTTON);   // the context menu: use, give, toss, exit
        Settle(3);
        ASSERT_TRUE(VariableWindowOpen(13));
        // Two steps down, from use past give to toss.
        Frame(DPAD_DOWN);
        Frame(DPAD_DOWN);
        Frame(A_BUTTON);   // toss
        Settle(3);
        EXPECT_TRUE(VariableWindowOpen(0));
        Frame(DPAD_DOWN);   // from 1 down to the whole stack, 5
        Frame(A_BUTTON);
        Settle(3);
        EXPECT_TRUE(VariableWindowOpen(7));
        Frame(A_BUTTON);   // yes
        Settle(3);
        EXPECT_TRUE(VariableWindowOpen(9));
        // The berries are still there while the message shows and go only when it is dismissed, so
        // the count is checked on both sides of that key.
        EXPECT_EQ(BagGetQuantityByItemId(tossed), 5);
        Frame(A_BUTTON);
        Settle(3);
        EXPECT_EQ(BagGetQuantityByItemId(tossed), 0);
        EXPECT_EQ(BerryPouch_Resources()->listMenuNumItems, c.berries - 1);
        EXPECT_EQ(sStaticCnt.listMenuSelectedRow, c.expectRow);
        EXPECT_FALSE(VariableWindowOpen(9));
        // Back in the list.
        Frame(B_BUTTON);
        EXPECT_GE(FramesUntil(PouchClosed), 0);
    }
}

// Answering no to the toss, by choosing it or with B, keeps every berry and
// goes back to the list.
TEST_F(BerryPouchTest, SayingNoToTheTossKeepsTheBerries)
{
    // keys are the presses that answer the question, one per frame.
    struct Case
    {
        const char *what;
        std::vector<u16> keys;
    };
    const Case cases[] = {
        {"no chosen", {DPAD_DOWN, A_BUTTON}},
        {"B", {B_BUTTON}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallScreens();
        StockBerries(2, 5);
        ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMFIELD));
        u16 berry = PocketItem(0);
        Frame(A_BUTTON);   // the context menu: use, give, toss, exit
        Settle(3);
        Frame(DPAD_DOWN);
        Frame(DPAD_DOWN);
        Frame(A_BUTTON);   // toss
        Settle(3);
        // Accepting would leave 4 of the 5, so finding 5 later shows that nothing was taken.
        Frame(A_BUTTON);   // one of them
        Settle(3);
        ASSERT_TRUE(VariableWindowOpen(7)) << "the question is asked";
        for (u16 k : c.keys)
            Frame(k);
        Settle(3);
        EXPECT_FALSE(VariableWindowOpen(7));
        EXPECT_EQ(BagGetQuantityByItemId(berry), 5);
        EXPECT_EQ(BerryPouch_Resources()->listMenuNumItems, 2);
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
        Frame(B_BUTTON);   // the list reads keys again
        EXPECT_GE(FramesUntil(PouchClosed), 0);
    }
}

TEST_F(BerryPouchTest, TheContextMenuByPlace)
{
    struct Case
    {
        const char *what;
        u8 type;
        bool unionRoom;
        u16 berry;
        // In these cases the template's index is 9 plus the number of actions: exit alone opens
        // 10, all four actions open 13.
        u8 window;   // the context menu's variable window
    };
    const Case cases[] = {
        {"field: four actions", BERRYPOUCH_FROMFIELD, false, ITEM_FIRST_BERRY, 13},
        {"battle: three actions", BERRYPOUCH_FROMBATTLE, false, ITEM_FIRST_BERRY, 12},
        {"union room: give and exit", BERRYPOUCH_FROMFIELD, true, ITEM_FIRST_BERRY, 11},
        {"union room, a berry that cannot be held: exit", BERRYPOUCH_FROMFIELD, true, ITEM_RECORD_BERRY, 10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallScreens();
        // The place is taken from the map in the save block, so it has to be set before the pouch
        // opens.
        if (c.unionRoom)
        {
            gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
            gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
        }
        AddBagItem(c.berry, 2);
        ASSERT_TRUE(OpenPouch(c.type));
        Frame(A_BUTTON);
        Settle(3);
        EXPECT_TRUE(VariableWindowOpen(c.window));
        EXPECT_TRUE(VariableWindowOpen(6));   // the selected berry's line
        Frame(B_BUTTON);                      // exit
        Settle(3);
        EXPECT_FALSE(VariableWindowOpen(c.window));
        EXPECT_FALSE(VariableWindowOpen(6));
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
        // The first B only left the menu; this second one reaches the list and closes the pouch.
        Frame(B_BUTTON);
        EXPECT_GE(FramesUntil(PouchClosed), 0);
    }
}

// Choosing use must close the menu, keep all 3 berries and stay in the pouch, which then reads
// keys as before.
TEST_F(BerryPouchTest, UseInBattleWithoutABattleEffectGoesBackToTheList)
{
    StockBerries(1, 3);
    ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMBATTLE));
    Frame(A_BUTTON);
    Settle(3);
    Frame(A_BUTTON);   // use
    Settle(3);
    EXPECT_FALSE(VariableWindowOpen(12));
    EXPECT_FALSE(PouchClosed());
    EXPECT_EQ(BagGetQuantityByItemId(ITEM_FIRST_BERRY), 3);
    Frame(B_BUTTON);
    EXPECT_GE(FramesUntil(PouchClosed), 0);
}

// Each way of opening the pouch leads to a different next screen, or to a message when the berry
// or the party does not allow giving.
TEST_F(BerryPouchTest, GivingByMode)
{
    struct Case
    {
        const char *what;
        u8 type;
        u16 berry;
        bool party;
        MainCallback next;   // null: refused with a message
    };
    // The record berry is refused when giving to the party but accepted by the storage, so the
    // same item covers both outcomes.
    const Case cases[] = {
        {"party give", BERRYPOUCH_FROMPARTYGIVE, ITEM_FIRST_BERRY, true, CB2_GiveHoldItem},
        {"party give of a berry that cannot be held here", BERRYPOUCH_FROMPARTYGIVE, ITEM_RECORD_BERRY, true, nullptr},
        {"storage give", BERRYPOUCH_FROMCRITTERSTORAGEPC, ITEM_RECORD_BERRY, true, CB2_ReturnToCritterStorage},
        {"field give", BERRYPOUCH_FROMFIELD, ITEM_FIRST_BERRY, true, CB2_ChooseCritterToGiveItem},
        {"field give with no party", BERRYPOUCH_FROMFIELD, ITEM_FIRST_BERRY, false, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallScreens();
        SetParty(c.party);
        // The record berry cannot be held on this map.
        gSaveBlock1Ptr->location.mapGroup = 0;
        gSaveBlock1Ptr->location.mapNum = 1;
        AddBagItem(c.berry, 2);
        ASSERT_TRUE(OpenPouch(c.type));
        Frame(A_BUTTON);
        // From the field A opens the context menu, where give is the second action. In the party
        // and storage modes A on the berry gives it directly.
        if (c.type == BERRYPOUCH_FROMFIELD)
        {
            Settle(3);
            Frame(DPAD_DOWN);   // use, give
            Frame(A_BUTTON);
        }
        MainCallback next = c.next;
        // For a refusal the condition is never true, so all 90 frames run and the message has time
        // to appear.
        int ran = FramesUntil([next] { return next != nullptr && gMain.callback2 == next; }, 90);
        // On success the pouch must be gone, with the berry's id left for the next screen.
        if (c.next != nullptr)
        {
            EXPECT_GE(ran, 0);
            EXPECT_TRUE(PouchClosed());
            EXPECT_EQ(gSpecialVar_ItemId, c.berry);
            continue;
        }
        // A refusal shows its message over the list. A dismisses it, the pouch stays open, and B
        // then returns to the caller.
        EXPECT_TRUE(VariableWindowOpen(5));   // the message
        Frame(A_BUTTON);
        Settle(3);
        EXPECT_FALSE(VariableWindowOpen(5));
        EXPECT_FALSE(PouchClosed());
        Frame(B_BUTTON);
        EXPECT_GE(FramesUntil(PouchClosed), 0);
        Frame();
        EXPECT_EQ(gMain.callback2, CB2_Back);
    }
}

TEST_F(BerryPouchTest, TheCursorIconAndDescriptionFollowTheRow)
{
    StockBerries(2);
    ASSERT_TRUE(OpenPouch(BERRYPOUCH_FROMFIELD));
    // Finds the visible icon under either of the two icon tags and reads colour 1 of its palette.
    // Sprite palettes start at 0x100, so palette 2 would be read at 256 + 32 + 1 = 289. Without an
    // icon the result is 0.
    auto iconColour = [] {
        // The icon sprite's palette names the berry (item_world's icons).
        for (int s = 0; s < MAX_SPRITES; s++)
            if (gSprites[s].inUse && gSprites[s].template_ != nullptr &&
                gSprites[s].template_->paletteTag >= TAG_BAG_ITEM_ICON_0 &&
                gSprites[s].template_->paletteTag <= TAG_BAG_ITEM_ICON_0 + 1 && !gSprites[s].invisible)
                return gPlttBufferUnfaded[0x100 + gSprites[s].oam.paletteNum * 16 + 1];
        return (u16)0;
    };
    EXPECT_EQ(iconColour(), IconColour(ITEM_FIRST_BERRY));
    Frame(DPAD_DOWN);
    Frame();
    EXPECT_EQ(iconColour(), IconColour(ITEM_FIRST_BERRY + 1));
    Frame(DPAD_DOWN);
    Frame();
    // Below the two berries is the close row, which shows the return icon.
    EXPECT_EQ(iconColour(), IconColour(ITEM_ICON_RETURN));
}

// Covers two failures: the record fits but the list does not, and nothing fits. Both must return
// to the caller, the first without leaking memory.
TEST_F(BerryPouchTest, WithoutHeapThePouchReturnsAndNeverRuns)
{
    StockBerries(2);
    // The largest free block stands for the state of the heap; finding it the same at the end
    // shows that every piece was given back.
    u32 before = orvane_test::LargestFreeBlock();
    // Room for the record but not the list.
    void *hog = nullptr;
    u32 largest = orvane_test::LargestFreeBlock();
    // Takes nearly all of the heap and leaves a little more free on each pass, 8 bytes at a time,
    // until a trial allocation of the record succeeds and one of the list fails. That hog is then
    // kept.
    for (u32 keep = 0; keep < 8192; keep += 8)
    {
        hog = Alloc(largest - keep);
        if (hog == nullptr)
            continue;
        void *a = Alloc(sizeof(BerryPouchStruct_203F36C));
        void *b = a != nullptr ? Alloc(BERRY_POUCH_LIST_ITEMS * sizeof(ListMenuItem)) : nullptr;
        // The trial pieces are freed on each pass, so the pouch finds exactly the room that was
        // measured.
        Free(b);
        Free(a);
        if (a != nullptr && b == nullptr)
            break;
        Free(hog);
        hog = nullptr;
    }
    ASSERT_NE(hog, nullptr);
    InitBerryPouch(BERRYPOUCH_FROMFIELD, CB2_Back, 0);
    // Set if the indicator task ever appears, which would mean the pouch went on to its list in
    // spite of the failed allocation.
    bool listed = false;
    for (int i = 0; i < 60 && gMain.callback2 != CB2_Back; i++)
    {
        Frame();
        listed |= BerryPouch_Resources() != nullptr && BerryPouch_Resources()->indicatorTaskId != TASK_NONE;
    }
    EXPECT_FALSE(listed);
    EXPECT_EQ(gMain.callback2, CB2_Back);
    EXPECT_TRUE(PouchClosed());
    Free(hog);
    // With the hog freed, a smaller block than before would mean the pouch had kept its record.
    EXPECT_EQ(orvane_test::LargestFreeBlock(), before);

    // No heap at all: back at once.
    hog = Alloc(orvane_test::LargestFreeBlock());
    // Cleared because the first part already left CB2_Back here, which would satisfy the check
    // below. No frame runs, so the opening call must set it.
    gMain.callback2 = nullptr;
    InitBerryPouch(BERRYPOUCH_FROMFIELD, CB2_Back, 0);
    EXPECT_EQ(gMain.callback2, CB2_Back);
    Free(hog);
}

}   // namespace
