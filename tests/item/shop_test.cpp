// Tests of the shop: the purchase and sale records (which record a
// transaction joins, the sums and their caps, which shops clear them), the
// shop menu's quit and its quest-log events, the buy menu's price list and
// layouts, the quantity dialogue, the purchase, and the floor view.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field_world.h"
#include "field/event_objects.h"
#include "gfx/menu.h"
#include "gfx/task.h"
#include "gfx/window.h"
#include "item/buy_menu_helpers.h"
#include "item/shop.h"
#include "item_world.h"
#include "overworld/fieldmap.h"
#include "overworld/player_avatar.h"
#include "quest_log_record.h"
#include "script/quest_log.h"
#include "script/script.h"

using namespace item_world;

namespace {

constexpr u16 kDear = 25;   // an item priced 65535

class ShopRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // The highest price a u16 holds, so a few deals reach the caps on the sums. It is set
        // after Install so that it is not overwritten.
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
    // A tonic costs 300 and sells for 150, so three sold give 450. For the caps, 998 tonics cost
    // 299,400 and 998 + 5 stops at 999, while 15 dear items cost 983,025 and one more would make
    // 1,048,560, which stops at 999,999.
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
            // The record needs its kind as well as the money, or the deal would not be joining a
            // purchase record. It has no last item yet, so the first deal on it still leaves the
            // multiple flag FALSE.
            sHistory[0].logEventId = SHOP_EVENT_BOUGHT;
            sHistory[0].totalMoney = c.startMoney;
        }
        for (const Deal &d : c.deals)
            RecordItemTransaction(d.item, d.quantity, d.kind);
        const Expected *expected[2] = {&c.first, &c.second};
        // Both records are checked in each case, so a deal that lands in the wrong one, or in
        // both, fails.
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
        // Each opening creates a task, so the one of the case before is removed first.
        ResetTasks();
        memset(sHistory, 0, sizeof(sHistory));
        // The purchase goes to record 0, so this 9 in record 1 stays unless the opening writes the
        // section there.
        sHistory[1].mapSec = 9;
        RecordItemTransaction(kTonic, 2, SHOP_EVENT_BOUGHT);
        gMapHeader.regionMapSectionId = 0x5A;
        // Address 0 gives no wares. What happens to the records on opening is all that matters
        // here.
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

// --- The shop menu ---

int sShopLeft;
// Counts the calls instead of setting a flag, so leaving twice would fail as well as not leaving.
void CountShopLeft(void)
{
    sShopLeft++;
}

// A plain window list, so the menu's window can be added.
void InstallFieldWindows()
{
    static const WindowTemplate none[] = {DUMMY_WIN_TEMPLATE};
    InitWindows(none);
    sShopMenuWindowTemplate[0] = {0, 1, 1, 10, 6, 15, 100};
}

TEST_F(ShopRecordTest, QuittingRecordsOnlyTheFilledRecordsAndLeaves)
{
    struct Case
    {
        const char *what;
        u8 first, second;        // logEventId of records 0 and 1
        u32 events;              // quest-log events recorded
        u16 lastEvent;
    };
    // A purchase is logged as event 37 and a sale as 38, record 0 before record 1. The last event
    // therefore tells the order: sold then bought ends on 37, bought then sold on 38.
    const Case cases[] = {
        {"nothing bought or sold", 0, 0, 0, 0},
        {"bought only", SHOP_EVENT_BOUGHT, 0, 1, 37},
        {"sold first, then bought", SHOP_EVENT_SOLD, SHOP_EVENT_BOUGHT, 2, 37},
        {"bought, then sold", SHOP_EVENT_BOUGHT, SHOP_EVENT_SOLD, 2, 38},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh heap for each case, as the windows are set up again each time round.
        InitHeap(gHeap, HEAP_SIZE);
        ResetTasks();
        orvane_test::InstallFrameAndMenuData();
        SetDefaultFontsPointer();
        InstallFieldWindows();
        memset(sHistory, 0, sizeof(sHistory));
        sHistory[0].logEventId = c.first;
        sHistory[1].logEventId = c.second;
        sShopData.callback = CountShopLeft;
        sShopLeft = 0;
        orvane_test::ClearQuestLog();
        u8 taskId = CreateShopMenu(MART_TYPE_REGULAR);
        // A frame without keys first: the menu has to stay open and must not call the callback
        // until B is pressed.
        gMain.newKeys = 0;
        RunTasks();
        EXPECT_TRUE(gTasks[taskId].isActive);
        EXPECT_EQ(sShopLeft, 0);
        gMain.newKeys = B_BUTTON;
        RunTasks();
        gMain.newKeys = 0;
        EXPECT_FALSE(gTasks[taskId].isActive);
        EXPECT_EQ(sShopLeft, 1);
        EXPECT_EQ(orvane_test::QuestLogEvents().size(), c.events);
        // With nothing recorded there is no last event to look at.
        if (c.events != 0)
        {
            EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, c.lastEvent);
        }
    }
    orvane_test::ClearQuestLog();
}

// --- The buy menu ---

void BagFrames(int n)
{
    for (int i = 0; i < n; i++)
        BagFrame();
}

constexpr u16 kFree = 30;    // priced 0
constexpr u16 kPlain = 31;   // priced 120
// A 0 ends the list, so at most nine wares fit with their end mark.
u16 sWares[10];
// Gives the array an address that PcAddrOf can name, in the way a script names its wares. One case
// below uses an address that names nothing.
PC_GAME_RECORD_NAMED(gShopTestWares, sWares);

class BuyMenuTest : public ::testing::Test
{
protected:
    // Also called by hand for each case of a loop, paired there with TearDown, which closes the
    // menu before the next SetUp.
    void SetUp() override
    {
        InstallBag({kTonic, kFree, kPlain, kTm01});
        SetItem(kFree, POCKET_ITEMS, "FREE");
        SetItem(kPlain, POCKET_ITEMS, "PLAIN");
        // Chosen with the 1500 of the quantity test: 1500 / 120 leaves room for 12, a limit
        // between 1 and 99.
        gItems[kPlain].price = 120;
        gItems[kTm01].price = 3000;
        // One table serves both layouts: the normal one takes the first BUY_MENU_WINDOWS_NORMAL
        // entries, the TM one takes all. Each window starts where the tiles of the one before end,
        // as 100 + 10 x 2 = 120 and 264 + 15 x 12 = 444, so a changed size moves all the starts
        // after it.
        const WindowTemplate windows[BUY_MENU_WINDOWS_TM] = {
            {0, 1, 1, 10, 2, 15, 100},  {0, 1, 11, 10, 2, 15, 120}, {0, 2, 15, 26, 4, 15, 140},
            {0, 18, 11, 10, 2, 15, 244}, {0, 14, 2, 15, 12, 15, 264}, {0, 4, 15, 26, 4, 15, 444},
            {0, 1, 13, 10, 4, 15, 548},  {0, 1, 18, 2, 1, 15, 588},
        };
        memcpy(sShopBuyMenuWindowTemplatesNormal, windows, BUY_MENU_WINDOWS_NORMAL * sizeof(WindowTemplate));
        memcpy(sShopBuyMenuWindowTemplatesTM, windows, sizeof(windows));
        sShopBuyMenuYesNoWindowTemplate[0] = {0, 20, 8, 6, 4, 15, 600};
        const BgTemplate bgs[4] = {{0, 0, 31, 0, 0, 0, 0}, {1, 0, 30, 0, 0, 1, 0}, {2, 0, 29, 0, 0, 2, 0},
                                   {3, 0, 28, 0, 0, 3, 0}};
        memcpy(sShopBuyMenuBgTemplates, bgs, sizeof(bgs));
        const u8 colours[] = {0, 1, 2, 0, 2, 3, 0, 3, 4};
        memcpy(sShopBuyMenuTextColors, colours, sizeof(colours));
        using orvane_test::Text;
        SetAssetText(gText_HereYouGoThankYou, Text("HERE YOU GO THANK YOU FOR SHOPPING"));
        // Slow text keeps the thanks printing for many frames, which lets the purchase test look
        // at the money before it is taken.
        gSaveBlock2Ptr->optionsTextSpeed = TEXT_SPEED_SLOW;
        memset(sWares, 0, sizeof(sWares));
        sShopData = {};
        // Must follow the clearing: the tests read anything other than SHOP_NO_ARROWS, 0 included,
        // as arrows being shown.
        sShopData.unk16_11 = SHOP_NO_ARROWS;
    }
    // A first buffer that is not null marks an open menu. B is pressed until it is freed or the
    // field is about to load, which must not run here. Once the buffer is null the loop does
    // nothing, so a second call after one made by hand does no harm.
    void TearDown() override
    {
        // Leave the buy menu without going back to the field.
        for (int i = 0; i < 200 && gShopTilemapBuffer1 != nullptr; i++)
        {
            BagFrame(B_BUTTON);
            if (gMain.callback2 == CB2_ReturnToField)
                break;
        }
        gMain.callback2 = nullptr;
    }

    // The whole array is cleared first, so that a shorter list ends right after its last ware and
    // shows none of an earlier one.
    void SetWares(std::initializer_list<u16> wares)
    {
        memset(sWares, 0, sizeof(sWares));
        u16 i = 0;
        for (u16 w : wares)
            sWares[i++] = w;
    }

    // The wares read as the script names them, and the buy menu opened until
    // it takes input; its task id, or TASK_NONE.
    u8 OpenBuyMenu(PcAddr wares)
    {
        // Opening the mart reads the wares. Its menu task is then destroyed and the buy menu
        // started directly, which skips choosing "buy" and the fade from the field.
        CreateCrittermartMenu(wares);
        DestroyTask(FindTaskIdByFunc(Task_ShopMenu));
        SetMainCallback2(CB2_InitBuyMenu);
        // The task alone is not enough: the fade has to be over too before a key press can be
        // relied on.
        if (BagFramesUntil([] { return FuncIsActiveTask(Task_BuyMenu) && !gPaletteFade.active; }) < 0)
            return TASK_NONE;
        return FindTaskIdByFunc(Task_BuyMenu);
    }

    // A on the highlighted ware until the quantity dialogue reads input.
    bool OpenQuantityDialogue(u8 taskId)
    {
        (void)taskId;
        // Zeroed so that it can act as a signal: the dialogue sets a limit of at least 1 when it
        // opens. If it stays 0 the wait runs out and the result is false.
        sShopData.maxQuantity = 0;
        BagFrame(A_BUTTON);
        return BagFramesUntil([] { return sShopData.maxQuantity != 0; }) >= 0;
    }
};

TEST_F(BuyMenuTest, ThePriceListAndItsLayout)
{
    struct Case
    {
        const char *what;
        std::vector<u16> wares;
        bool named;   // the list's address names a place
        u16 itemCount, itemsShowed;
        u8 martType;
        bool icon;
    };
    // The rows are the wares and cancel, cut at six in the normal layout and five in the TM one: 2
    // wares show 3 rows, 7 show 6 of their 8, and 6 with a TM among them show 5 of their 7.
    const Case cases[] = {
        {"a list starting with 0: the cancel row only", {0, kTonic}, true, 0, 1, MART_TYPE_REGULAR, true},
        {"a list naming no place: the cancel row only", {kTonic}, false, 0, 1, MART_TYPE_REGULAR, true},
        {"two wares and cancel", {kTonic, kPlain}, true, 2, 3, MART_TYPE_REGULAR, true},
        {"seven wares: six rows", {kTonic, kPlain, kFree, kTonic, kPlain, kFree, kTonic}, true, 7, 6,
         MART_TYPE_REGULAR, true},
        {"one TM among six wares: the TM layout, five rows, no icon",
         {kTonic, kPlain, kTm01, kFree, kTonic, kPlain}, true, 6, 5, MART_TYPE_TMHM, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case opens a menu of its own, so it is set up here and closed by TearDown at the
        // end of the loop.
        SetUp();
        memset(sWares, 0, sizeof(sWares));
        for (size_t i = 0; i < c.wares.size(); i++)
            sWares[i] = c.wares[i];
        u8 taskId = OpenBuyMenu(c.named ? PcAddrOf(sWares) : 0x7FFFFFF0);
        // Stops the test if the menu did not open, since the checks below would read stale state.
        ASSERT_NE(taskId, TASK_NONE);
        EXPECT_EQ(sShopData.itemCount, c.itemCount);
        EXPECT_EQ(sShopData.itemsShowed, c.itemsShowed);
        EXPECT_EQ(sShopData.martType, c.martType);
        EXPECT_EQ(gMultiuseListMenuTemplate.totalItems, c.itemCount + 1);
        EXPECT_EQ(sItemMenuIconSpriteIds[ITEMMENUSPRITE_ITEM] != 0xFF, c.icon);
        TearDown();
    }
}

TEST_F(BuyMenuTest, TheQuantityLimitFollowsTheMoney)
{
    struct Case
    {
        const char *what;
        u16 ware;
        u32 money;
        u16 maxQuantity;
        bool arrows;
        s16 start;
        u16 key;
        s16 after;
    };
    // The limit is money / price, at most 99: 599 / 300 is 1, 1500 / 120 is 12 and 999,999 / 300
    // is cut to 99. A price of 0 gives 99 and must not be divided by. Up and down wrap round, so
    // down from 1 goes to 12; right and left stop at the ends, so right from 95 gives 99 and left
    // from 1 stays at 1. Arrows show only for a limit above 1.
    const Case cases[] = {
        {"money for one: up keeps 1", kTonic, 300, 1, false, 1, DPAD_UP, 1},
        {"money for one: down keeps 1", kTonic, 599, 1, false, 1, DPAD_DOWN, 1},
        {"plenty: right from 95 stops at 99", kTonic, 999999, 99, true, 95, DPAD_RIGHT, 99},
        {"plenty: up from 99 wraps to 1", kTonic, 999999, 99, true, 99, DPAD_UP, 1},
        {"money for 12", kPlain, 1500, 12, true, 1, DPAD_DOWN, 12},
        {"a ware priced 0: the limit is 99", kFree, 0, 99, true, 1, DPAD_LEFT, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        SetWares({c.ware});
        // After SetUp, which prepares the save, and before the dialogue opens, as the limit is
        // worked out from this money.
        SetMoney(&gSaveBlock1Ptr->money, c.money);
        u8 taskId = OpenBuyMenu(PcAddrOf(sWares));
        ASSERT_NE(taskId, TASK_NONE);
        ASSERT_TRUE(OpenQuantityDialogue(taskId));
        EXPECT_EQ(sShopData.maxQuantity, c.maxQuantity);
        EXPECT_EQ(sShopData.unk16_11 != SHOP_NO_ARROWS, c.arrows);
        EXPECT_EQ(gTasks[taskId].data[1], 1);
        // data[1] holds the chosen quantity. Writing it puts the dialogue at the start value
        // without dozens of presses.
        gTasks[taskId].data[1] = c.start;
        BagFrame(c.key);
        EXPECT_EQ(gTasks[taskId].data[1], c.after);
        // The price shown must follow the new quantity, not the old one: 12 of the plain ware make
        // 1440.
        EXPECT_EQ(sShopData.itemPrice, (u32)ItemId_GetPrice(c.ware) * (u32)c.after);
        TearDown();
    }
}

TEST_F(BuyMenuTest, ThePurchaseTakesTheMoneyAfterTheThanksAndAFullBagKeepsIt)
{
    for (bool full : {false, true})
    {
        SCOPED_TRACE(full ? "full bag" : "room in the bag");
        SetUp();
        // Different ids take a slot each, so the pocket is full before the shop opens and a tonic
        // has no slot to go to.
        for (u16 i = 0; full && i < BAG_ITEMS_COUNT; i++)
        {
            SetItem((u16)(40 + i), POCKET_ITEMS, "STUFF");
            AddBagItem((u16)(40 + i), 1);
        }
        SetWares({kTonic});
        SetMoney(&gSaveBlock1Ptr->money, 1000);
        memset(sHistory, 0, sizeof(sHistory));
        u8 taskId = OpenBuyMenu(PcAddrOf(sWares));
        ASSERT_NE(taskId, TASK_NONE);
        ASSERT_TRUE(OpenQuantityDialogue(taskId));
        // The quantity starts at 1, so one press makes it 2.
        BagFrame(DPAD_UP);   // 2 for 600
        EXPECT_EQ(sShopData.itemPrice, 600u);
        BagFrame(A_BUTTON);   // the question, then yes or no
        BagFrames(60);
        BagFrame(A_BUTTON);   // yes
        BagFrame();
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 1000u) << "nothing paid before the thanks";
        // Time for the whole slow message to print. The money, the items and the record have to
        // change together by its end.
        BagFrames(300);
        if (full)
        {
            EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 1000u);
            EXPECT_EQ(BagGetQuantityByItemId(kTonic), 0);
            EXPECT_EQ(sHistory[0].logEventId, 0);
        }
        else
        {
            EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 400u);
            EXPECT_EQ(BagGetQuantityByItemId(kTonic), 2);
            EXPECT_EQ(sHistory[0].logEventId, SHOP_EVENT_BOUGHT);
            EXPECT_EQ(sHistory[0].itemQuantity, 2);
            EXPECT_EQ(sHistory[0].totalMoney, 600u);
            // The thanks waits for a key before the list comes back. After a refusal no key is
            // pressed, and the list has to return on its own.
            BagFrame(A_BUTTON);
        }
        EXPECT_GE(BagFramesUntil([] { return FuncIsActiveTask(Task_BuyMenu); }), 0) << "back at the list";
        TearDown();
    }
}

TEST_F(BuyMenuTest, CancelLeavesForTheFieldAndTheShopMenu)
{
    SetWares({kTonic});
    ASSERT_NE(OpenBuyMenu(PcAddrOf(sWares)), TASK_NONE);
    // Cleared so that the hook found below must have been set by leaving the menu.
    gFieldCallback = nullptr;
    BagFrame(B_BUTTON);
    EXPECT_GE(BagFramesUntil([] { return gMain.callback2 == CB2_ReturnToField; }), 0);
    // Taken away before another frame can run it, as no field is set up here to load.
    gMain.callback2 = nullptr;
    EXPECT_EQ(gFieldCallback, MapPostLoadHook_ReturnToShopMenu);
    // Leaving must free the buffers and the list and end the task, or the next opening would start
    // with what is left.
    EXPECT_EQ(gShopTilemapBuffer1, nullptr);
    EXPECT_EQ(sShopMenuListMenu, nullptr);
    EXPECT_EQ(FindTaskIdByFunc(Task_BuyMenu), TASK_NONE);
}

TEST_F(BuyMenuTest, NoHeapForTheMenuReturnsToTheShopMenu)
{
    SetWares({kTonic});
    CreateCrittermartMenu(PcAddrOf(sWares));
    DestroyTask(FindTaskIdByFunc(Task_ShopMenu));
    // Done after the shop menu is gone, so the setup is the first to allocate from it. With 0x800
    // bytes to a buffer, as the floor view's test sizes them, four need 0x2000.
    InitHeap(gHeap, 0x1000);   // room for a buffer or two, not four
    SetMainCallback2(CB2_InitBuyMenu);
    // One frame is enough: the setup has to give up in its first call.
    BagFrame();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    gMain.callback2 = nullptr;
    EXPECT_EQ(gFieldCallback, MapPostLoadHook_ReturnToShopMenu);
    // The first and the last pointer are checked, because a buffer that did fit has to be freed
    // and cleared along with those that did not.
    EXPECT_EQ(gShopTilemapBuffer1, nullptr);
    EXPECT_EQ(gShopTilemapBuffer4, nullptr);
}

TEST_F(BuyMenuTest, APackThatHoldsNothingOpensAndCloses)
{
    // Cleared after SetUp has filled them, so the menu meets windows without a size and layers
    // without settings.
    memset(sShopBuyMenuWindowTemplatesNormal, 0, sizeof(sShopBuyMenuWindowTemplatesNormal));
    memset(sShopBuyMenuWindowTemplatesTM, 0, sizeof(sShopBuyMenuWindowTemplatesTM));
    memset(sShopBuyMenuBgTemplates, 0, sizeof(sShopBuyMenuBgTemplates));
    memset(sShopBuyMenuYesNoWindowTemplate, 0, sizeof(sShopBuyMenuYesNoWindowTemplate));
    memset(sShopBuyMenuTextColors, 0, sizeof(sShopBuyMenuTextColors));
    memset(gItems, 0, sizeof(gItems));   // every ware priced 0
    SetWares({kTonic, kTm01});
    // No money at all, yet at a price of 0 the purchase still has to run through without dividing
    // by the price.
    SetMoney(&gSaveBlock1Ptr->money, 0);
    CreateCrittermartMenu(PcAddrOf(sWares));
    DestroyTask(FindTaskIdByFunc(Task_ShopMenu));
    SetMainCallback2(CB2_InitBuyMenu);
    // A fixed number of frames instead of OpenBuyMenu, because this test asks only that the menu
    // can be entered, used and left.
    for (int i = 0; i < 60; i++)
        BagFrame();
    for (int i = 0; i < 10; i++)
        BagFrame(A_BUTTON);   // a ware priced 0: the dialogue, the question, yes
    // Also stops after 300 frames, so a menu that cannot be left fails the check below and does
    // not hang the run.
    for (int i = 0; i < 300 && gMain.callback2 != CB2_ReturnToField; i++)
        BagFrame(B_BUTTON);
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    gMain.callback2 = nullptr;
    EXPECT_EQ(gShopTilemapBuffer1, nullptr);
}

// --- The floor view ---

TEST(ShopFloorView, TheFloorAndItsCharactersAroundTheTileInFront)
{
    using namespace field_world;
    memset(&gSaveBlock1, 0, sizeof(gSaveBlock1));
    memset(&gSaveBlock2, 0, sizeof(gSaveBlock2));
    InitHeap(gHeap, HEAP_SIZE);
    InstallFieldWorld();
    // The order matters: the location picks the map, loading it fills gMapHeader, and the layout
    // is then built from that header.
    gSaveBlock1Ptr->location = WarpData{kGroup, (s8)kMapA, -1, 0, 8, 8};
    LoadCurrentMapData();
    InitMapLayoutData(&gMapHeader);
    memset(gObjectEvents, 0, sizeof(gObjectEvents));
    // The player at (8, 8) of the map facing north.
    gPlayerAvatar.objectEventId = 0;
    // Characters stand in grid coordinates, which are the map's own plus MAP_OFFSET.
    const s16 px = 8 + MAP_OFFSET, py = 8 + MAP_OFFSET;
    auto place = [](u8 id, s16 x, s16 y, u8 facing) {
        gObjectEvents[id].active = TRUE;
        gObjectEvents[id].currentCoords = Coords16{x, y};
        gObjectEvents[id].currentElevation = 3;
        gObjectEvents[id].facingDirection = facing;
    };
    place(0, px, py, DIR_NORTH);
    s16 fx, fy;
    // The view is centred on this tile, not on the player: facing north from (px, py) it is (px,
    // py - 1).
    GetXYCoordsOneStepInFrontOfPlayer(&fx, &fy);
    // The view for characters is seven cells wide and five high, from fx - 3 to fx + 3 and fy - 2
    // to fy + 2. Two characters stand on its corners and one a single cell past its right edge.
    place(1, fx - 3, fy - 2, DIR_EAST);   // the view's top left cell
    place(2, fx + 3, fy + 2, DIR_WEST);   // its bottom right cell
    place(3, fx + 4, fy, DIR_SOUTH);      // outside it
    // 32 x 32 entries each, on the stack, so the global pointers to them have to be cleared before
    // the test returns.
    u16 buffers[4][0x400] = {};
    gShopTilemapBuffer1 = buffers[0];
    gShopTilemapBuffer2 = buffers[1];
    gShopTilemapBuffer3 = buffers[2];
    gShopTilemapBuffer4 = buffers[3];
    BuyMenuDrawMapGraphics();
    for (int j = 0; j < 10; j++)
        for (int i = 0; i < 5; i++)
        {
            SCOPED_TRACE(testing::Message() << "cell " << i << ", " << j);
            // The drawn floor is five cells by ten and starts two left of and three above the tile
            // in front. CellId takes map coordinates, so the offset comes off again.
            u16 m = CellId(kMapA, fx - MAP_OFFSET - 2 + i, fy - MAP_OFFSET - 3 + j);
            // In this world's tiles, cell m is drawn with tile m and palette m % 7, and the
            // palette sits in the top four bits of the entry.
            u16 entry = (u16)(m | ((m % 7) << 12));
            // A cell covers 2 x 2 entries in rows of 32, and the floor starts one cell row down.
            // Cell (1, 2) begins at 2 + 2 x 3 x 32 = 194 and covers 194, 195, 226 and 227.
            u32 at = 2 * i + 2 * (j + 1) * 32;
            // Layer type m % 3: normal on 2 and 1, covered on 3 and 2, split on 3 and 1.
            u16 *bottom = m % 3 == 0 ? buffers[3] : buffers[2];
            u16 *top = m % 3 == 1 ? buffers[3] : buffers[1];
            for (u32 k : {at, at + 1, at + 32, at + 33})
            {
                EXPECT_EQ(bottom[k], entry);
                EXPECT_EQ(top[k], entry);
            }
        }
    BuyMenuCollectObjectEventData();
    // Positions count from the view's top left cell. The player is one cell south of the centre
    // (3, 2) and so at (3, 3), and the bottom right character is at (6, 4). Facing east gives 3,
    // north 1 and west 2 as the animation.
    struct Seen
    {
        s16 id, x, y, anim;
    };
    // Row by row: the top left character, the player, the bottom right one.
    const Seen seen[] = {{1, 0, 0, 3}, {0, (s16)(3 + px - fx), (s16)(2 + py - fy), 1}, {2, 6, 4, 2}};
    for (int k = 0; k < 3; k++)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(sViewportObjectEvents[k][OBJECT_EVENT_ID], seen[k].id);
        EXPECT_EQ(sViewportObjectEvents[k][X_COORD], seen[k].x);
        EXPECT_EQ(sViewportObjectEvents[k][Y_COORD], seen[k].y);
        EXPECT_EQ(sViewportObjectEvents[k][ANIM_NUM], seen[k].anim);
    }
    // The character outside the view must not be taken, so the entry after the third is the empty
    // mark.
    EXPECT_EQ(sViewportObjectEvents[3][OBJECT_EVENT_ID], VIEWPORT_NO_OBJECT);
    // The buffers end with this function, and BuyMenuTest's TearDown would take a pointer left
    // here for an open menu.
    gShopTilemapBuffer1 = gShopTilemapBuffer2 = gShopTilemapBuffer3 = gShopTilemapBuffer4 = nullptr;
}

}   // namespace
