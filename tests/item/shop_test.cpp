// Tests of the shop's purchase and sale records: which record a transaction
// joins, the sums and their caps, and which shops clear them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/task.h"
#include "item/shop.h"
#include "item_world.h"
#include "overworld/fieldmap.h"

using namespace item_world;

namespace {

constexpr u16 kDear = 25;   // an item priced 65535

class ShopRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        gItems[kDear].price = 0xFFFF;
        memset(sHistory, 0, sizeof(sHistory));
    }
};

struct Deal
{
    u16 item, quantity;
    u8 kind;
};

TEST_F(ShopRecordTest, TransactionsJoinTheRecordOfTheirKind)
{
    struct Expected
    {
        u8 logEventId;
        u16 lastItemId, itemQuantity;
        u32 totalMoney;
        bool8 multiple;
    };
    struct Case
    {
        const char *what;
        u32 startMoney;   // already in a purchase record 0 before the deals
        std::vector<Deal> deals;
        Expected first, second;
    };
    const Case cases[] = {
        {"two purchases add up and keep the last item", 0,
         {{kTonic, 2, SHOP_EVENT_BOUGHT}, {kBall, 3, SHOP_EVENT_BOUGHT}},
         {SHOP_EVENT_BOUGHT, kBall, 5, 600, TRUE},
         {0, 0, 0, 0, FALSE}},
        {"a sale after a purchase takes record 1 at half the price", 0,
         {{kTonic, 1, SHOP_EVENT_BOUGHT}, {kTonic, 3, SHOP_EVENT_SOLD}},
         {SHOP_EVENT_BOUGHT, kTonic, 1, 300, FALSE},
         {SHOP_EVENT_SOLD, kTonic, 3, 450, FALSE}},
        {"a first sale takes record 0, a later purchase record 1", 0,
         {{kTonic, 1, SHOP_EVENT_SOLD}, {kTonic, 1, SHOP_EVENT_BOUGHT}, {kTonic, 1, SHOP_EVENT_SOLD}},
         {SHOP_EVENT_SOLD, kTonic, 2, 300, TRUE},
         {SHOP_EVENT_BOUGHT, kTonic, 1, 300, FALSE}},
        {"quantities stop at 999", 0,
         {{kTonic, 998, SHOP_EVENT_BOUGHT}, {0, 5, SHOP_EVENT_BOUGHT}, {0, 5, SHOP_EVENT_BOUGHT}},
         {SHOP_EVENT_BOUGHT, 0, 999, 299400, TRUE},
         {0, 0, 0, 0, FALSE}},
        {"money stops at 999,999 and stays there", 0,
         {{kDear, 15, SHOP_EVENT_BOUGHT}, {kDear, 1, SHOP_EVENT_BOUGHT}, {kTonic, 1, SHOP_EVENT_BOUGHT}},
         {SHOP_EVENT_BOUGHT, kTonic, 17, 999999, TRUE},
         {0, 0, 0, 0, FALSE}},
        // 500,000 + 65535 x 65535 passes 32 bits; wrapped it would read 368,929.
        {"the money sum does not wrap", 500000,
         {{kDear, 0xFFFF, SHOP_EVENT_BOUGHT}},
         {SHOP_EVENT_BOUGHT, kDear, 999, 999999, FALSE},
         {0, 0, 0, 0, FALSE}},
        {"ids other than bought and sold record nothing", 0,
         {{kTonic, 1, 0}, {kTonic, 1, 3}, {kTonic, 1, 37}},
         {0, 0, 0, 0, FALSE},
         {0, 0, 0, 0, FALSE}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        memset(sHistory, 0, sizeof(sHistory));
        if (c.startMoney != 0)
        {
            sHistory[0].logEventId = SHOP_EVENT_BOUGHT;
            sHistory[0].totalMoney = c.startMoney;
        }
        for (const Deal &d : c.deals)
            RecordItemTransaction(d.item, d.quantity, d.kind);
        const Expected *expected[2] = {&c.first, &c.second};
        for (int r = 0; r < 2; r++)
        {
            SCOPED_TRACE(r);
            EXPECT_EQ(sHistory[r].logEventId, expected[r]->logEventId);
            EXPECT_EQ(sHistory[r].lastItemId, expected[r]->lastItemId);
            EXPECT_EQ(sHistory[r].itemQuantity, expected[r]->itemQuantity);
            EXPECT_EQ(sHistory[r].totalMoney, expected[r]->totalMoney);
            EXPECT_EQ(sHistory[r].hasMultipleTransactions, expected[r]->multiple);
        }
    }
}

TEST_F(ShopRecordTest, OnlyTheMartClearsTheRecordsAndNamesItsSection)
{
    struct Case
    {
        const char *what;
        void (*open)(PcAddr);
        bool cleared;
    };
    const Case cases[] = {
        {"mart", CreateCrittermartMenu, true},
        {"decoration shop 1", CreateDecorationShop1Menu, false},
        {"decoration shop 2", CreateDecorationShop2Menu, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetTasks();
        memset(sHistory, 0, sizeof(sHistory));
        sHistory[1].mapSec = 9;
        RecordItemTransaction(kTonic, 2, SHOP_EVENT_BOUGHT);
        gMapHeader.regionMapSectionId = 0x5A;
        c.open(0);
        if (c.cleared)
        {
            for (const QuestLogEvent_Shop &h : sHistory)
            {
                EXPECT_EQ(h.logEventId, 0);
                EXPECT_EQ(h.lastItemId, 0);
                EXPECT_EQ(h.itemQuantity, 0);
                EXPECT_EQ(h.totalMoney, 0u);
                EXPECT_EQ(h.mapSec, 0x5A);
            }
        }
        else
        {
            EXPECT_EQ(sHistory[0].itemQuantity, 2);
            EXPECT_EQ(sHistory[0].totalMoney, 600u);
            EXPECT_EQ(sHistory[1].mapSec, 9);
        }
    }
    ResetTasks();
}

}   // namespace
