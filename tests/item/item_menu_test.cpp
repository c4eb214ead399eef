// Tests of the bag screen: opening and its curtain, counting and the cursor,
// switching pockets, moving an item, the item icons, running out of heap,
// and choosing an item for the screen that opened the bag.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "heap_support.h"
#include "item_world.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "vnt/io_reg.h"

using namespace item_world;

namespace {

int sReturned;
void CB2_Back(void)
{
    sReturned++;
}

class BagScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBag({kTonic, kBall});
        sReturned = 0;
    }
    void TearDown() override
    {
        for (int i = 0; i < 300 && sBagMenuDisplay != nullptr; i++)
            BagFrame(B_BUTTON);
    }
};

[[maybe_unused]] u16 SlotItem(u8 pocket, int n)
{
    return gBagPockets[pocket].itemSlots[n].itemId;
}

// Fills pocket 0 with n distinct items (ids 20, 21, ...).
void FillItems(int n)
{
    for (int i = 0; i < n; i++)
    {
        SetItem((u16)(20 + i), POCKET_ITEMS, "ITEM");
        AddBagItem((u16)(20 + i), 1);
    }
}

TEST_F(BagScreenTest, CountingAndCursorCorrection)
{
    struct Case
    {
        const char *what;
        int items;
        u16 savedOffset, savedRow;
        u8 nItems, maxShowed;
        u16 offset, row;
    };
    const Case cases[] = {
        {"empty pocket: the closing row only", 0, 0, 3, 0, 1, 0, 0},
        {"five items and the closing row", 5, 0, 0, 5, 6, 0, 0},
        {"six items still six rows", 6, 0, 0, 6, 6, 0, 0},
        {"the last item used: onto the closing row", 2, 0, 3, 2, 3, 0, 2},
        {"scrolled past the end: the offset comes back", 8, 5, 5, 8, 6, 3, 5},
        {"saved row 4 centres to 3", 12, 0, 4, 12, 6, 1, 3},
        {"saved row 5 centres to 3", 12, 0, 5, 12, 6, 2, 3},
        {"saved row 6 centres to 4", 12, 0, 6, 12, 6, 2, 4},
        {"saved row 7 centres to 4", 12, 0, 7, 12, 6, 3, 4},
        {"saved row 8 centres to 5", 12, 0, 8, 12, 6, 3, 5},
        {"no centring at the end of the list", 6, 1, 5, 6, 6, 1, 5},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBag();
        FillItems(c.items);
        gBagMenuState.cursorPos[0] = c.savedOffset;
        gBagMenuState.itemsAbove[0] = c.savedRow;
        ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
        EXPECT_EQ(sBagMenuDisplay->nItems[0], c.nItems);
        EXPECT_EQ(sBagMenuDisplay->maxShowed[0], c.maxShowed);
        EXPECT_EQ(gBagMenuState.cursorPos[0], c.offset);
        EXPECT_EQ(gBagMenuState.itemsAbove[0], c.row);
        BagFrame(B_BUTTON);
        BagFramesUntil([] { return sBagMenuDisplay == nullptr; });
    }
}

TEST_F(BagScreenTest, TheClosingRowClosesWithNoItem)
{
    struct Case
    {
        const char *what;
        bool stocked;
        u16 key;
    };
    for (Case c : {Case{"A on the closing row of an empty pocket", false, A_BUTTON},
                   Case{"B on an item", true, B_BUTTON}})
    {
        SCOPED_TRACE(c.what);
        InstallBag({kTonic});
        sReturned = 0;
        if (c.stocked)
            Stock({kTonic});
        ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 0, CB2_Back));
        gSpecialVar_ItemId = 99;
        BagFrame(c.key);
        EXPECT_GE(BagFramesUntil([] { return sReturned > 0; }), 0);
        EXPECT_EQ(gSpecialVar_ItemId, ITEM_NONE);
        EXPECT_EQ(sBagMenuDisplay, nullptr);
        EXPECT_FALSE(gBagMenuState.bagOpen);
    }
}

TEST_F(BagScreenTest, TheCurtainOpensFrameByFrameUnlessTheBagWasOpen)
{
    for (bool open : {false, true})
    {
        SCOPED_TRACE(open);
        InstallBag();
        gBagMenuState.bagOpen = open;
        GoToBagMenu(ITEMMENULOCATION_FIELD, 0, CB2_Back);
        std::vector<u16> edges;
        for (int i = 0; i < 20; i++)
        {
            BagFrame();
            edges.push_back(GetGpuReg(REG_OFFSET_WIN0V));
        }
        if (open)
            EXPECT_EQ(edges[0], 0);
        else
        {
            // The first frame sets up the screen; the edge starts at 192 and
            // falls by 16 a frame, shown no lower than the screen's 160.
            std::vector<u16> expected = {160, 160, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};
            EXPECT_EQ(std::vector<u16>(edges.begin(), edges.begin() + 13), expected);
        }
        EXPECT_TRUE(gBagMenuState.bagOpen);
    }
}

}   // namespace
