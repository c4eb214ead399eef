// Tests of the bag's item actions: the context list by location, pocket and
// item; tossing, selling and depositing with their quantities; registering
// and its Select picture; giving and its refusals; every action on an empty
// pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bag_actions_world.h"
#include "constants/field.h"
#include "font_support.h"
#include "gfx/menu.h"
#include "item/money.h"
#include "item/shop.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "overworld/player_avatar.h"
#include "party/party_menu_held_items.h"
#include "party/storage_pc_menu.h"

using namespace bag_actions;

namespace {

// Runs frames without a new key, so tasks, printed messages and fades can move on between two
// steps of a test. A check made too early sees the state before the action has worked itself out.
void Settle(int frames = 30)
{
    for (int i = 0; i < frames; i++)
        Frame();
}

// Takes one frame with the keys and then `settle` frames without them: 5 frames by default, 2 with
// a settle of 1. The short form is used for cursor and quantity steps, which start no message or
// fade.
void Press(u16 keys, int settle = 4)
{
    Frame(keys);
    Settle(settle);
}

// Both conditions are needed. While an item's action runs, the bag's task holds another function
// and the search gives TASK_NONE; the second call asks whether the bag is ready for keys.
bool InList()
{
    return FindTaskIdByFunc(Task_BagMenu_HandleInput) != TASK_NONE && BagTakesInput();
}

// Copies the ids into a vector, so one comparison covers length, order and content, and a failure
// prints both lists.
std::vector<u8> ListInUse()
{
    u8 count = 0;
    const u8 *ids = ContextMenuItemsInUse(&count);
    return std::vector<u8>(ids, ids + count);
}

// The bag of `location` open on `pocket` with `count` of `item` and the
// cursor on it, waiting for input.
void OpenOn(u8 location, u8 pocket, u16 item, u16 count = 1)
{
    // The item goes in before the bag opens, so the opening counts it and the cursor can stand on
    // it. ASSERT_TRUE returns from this helper alone: after a failed opening the calling test
    // still runs on.
    AddBagItem(item, count);
    ASSERT_TRUE(OpenBag(location, pocket, CB2_Back));
    Frame();
}

// A on the item, then the context menu's row `row` chosen.
void ChooseAction(int row)
{
    // Rows count from 0 and the menu opens with its cursor on row 0. With the field list use,
    // give, toss, cancel, row 2 means A, Down, Down, A and chooses toss.
    Press(A_BUTTON);
    for (int i = 0; i < row; i++)
        Press(DPAD_DOWN, 1);
    Press(A_BUTTON);
}

// Presses A or B until the list takes input again (at most `limit` times).
bool BackToList(u16 key = A_BUTTON, int limit = 20)
{
    for (int i = 0; i < limit; i++)
    {
        // Looks before pressing: with the list already waiting, one more A would open the context
        // menu of the item under the cursor.
        if (InList())
            return true;
        Press(key, 6);
    }
    // The loop checks before each press, so the effect of the last press is looked at here.
    return InList();
}

// Gives each test a freshly installed world and closes a bag the test left open. Tests that loop
// over cases install again for each case, because SetUp runs once per test and not once per case.
class BagActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallBagActions();
        sBackCount = 0;
        // The avatar flags and the link flag are globals that the context list depends on. They
        // are cleared before and after each test, so riding or linking in one test cannot change
        // the lists of the next.
        gPlayerAvatar.flags = 0;
        gReceivedRemoteLinkPlayers = 0;
    }
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = 0;
        gPlayerAvatar.flags = 0;
        // The test may have ended in a list, a question or a message, so A and B alternate (A on
        // even frames) until the bag's record is gone. The limit of 300 frames keeps a stuck bag
        // from hanging the run.
        for (int i = 0; i < 300 && sBagMenuDisplay != nullptr; i++)
            Frame(i % 2 ? B_BUTTON : A_BUTTON);
    }
};

TEST_F(BagActionsTest, TheContextListByLocationPocketAndItem)
{
    // The circumstances that change the list while the bag's location stays the same: the link
    // flag, the union room's map and the bike flag of the avatar.
    enum Where { kField, kLink, kUnionRoom, kRiding };
    struct Case
    {
        const char *what;
        u8 location;
        Where where;
        u8 pocket;
        u16 item;
        bool registered;
        std::vector<u8> list;
    };
    // The order of the ids matters, as the lists are compared whole. The same tonic gives four
    // entries in the field, two over a link and two in battle, so a change to one list should fail
    // just its own rows.
    const Case cases[] = {
        {"an item: row 0 of the field lists", ITEMMENULOCATION_FIELD, kField, 0, kTonic, false,
         {kUse, kGive, kToss, kCancel}},
        {"mail: check, give, toss, cancel", ITEMMENULOCATION_FIELD, kField, 0, kMail, false,
         {kCheck, kGive, kToss, kCancel}},
        {"a ball: three of row 2", ITEMMENULOCATION_FIELD, kField, 2, kBall, false, {kGive, kToss, kCancel}},
        {"the TM case opens", ITEMMENULOCATION_FIELD, kField, 1, ITEM_TM_CASE, false, {kOpen, kRegister, kCancel}},
        {"the berry pouch opens", ITEMMENULOCATION_FIELD, kField, 1, ITEM_BERRY_POUCH, false,
         {kOpen, kRegister, kCancel}},
        {"the bike on foot is used", ITEMMENULOCATION_FIELD, kField, 1, kBike, false, {kUse, kRegister, kCancel}},
        {"the bike while riding: walk", ITEMMENULOCATION_FIELD, kRiding, 1, kBike, false,
         {kWalk, kRegister, kCancel}},
        {"the registered item is deselected", ITEMMENULOCATION_FIELD, kField, 1, ITEM_TOWN_MAP, true,
         {kUse, kDeselect, kCancel}},
        {"a link: the items pocket's row", ITEMMENULOCATION_FIELD, kLink, 0, kTonic, false, {kGive, kCancel}},
        {"a link: one entry in the key pocket", ITEMMENULOCATION_FIELD, kLink, 1, ITEM_TOWN_MAP, false, {kCancel}},
        {"a link: the TM case opens", ITEMMENULOCATION_FIELD, kLink, 1, ITEM_TM_CASE, false, {kOpen, kCancel}},
        {"the union room: the balls' row", ITEMMENULOCATION_FIELD, kUnionRoom, 2, kBall, false, {kGive, kCancel}},
        {"battle: the berry pouch opens", ITEMMENULOCATION_BATTLE, kField, 1, ITEM_BERRY_POUCH, false,
         {kOpenBattle, kCancel}},
        {"battle: an item of battle use", ITEMMENULOCATION_BATTLE, kField, 0, kTonic, false, {kBattleUse, kCancel}},
        {"battle: an item without", ITEMMENULOCATION_BATTLE, kField, 2, kBall, false, {kCancel}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        // Assigned in each case, not only when riding, so the riding case does not leak into those
        // after it.
        gPlayerAvatar.flags = c.where == kRiding ? PLAYER_AVATAR_FLAG_MACH_BIKE : 0;
        if (c.where == kUnionRoom)
        {
            gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
            gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
        }
        if (c.registered)
            gSaveBlock1Ptr->registeredItem = c.item;
        OpenOn(c.location, c.pocket, c.item);
        // The link flag goes up after the bag is open and comes down again before B is pressed, so
        // it is set just while the A press builds the list.
        if (c.where == kLink)
            gReceivedRemoteLinkPlayers = 1;
        Press(A_BUTTON);
        EXPECT_EQ(ListInUse(), c.list);
        EXPECT_NE(GetBagWindow(BAG_WIN_CONTEXT_MENU), WINDOW_NONE);
        gReceivedRemoteLinkPlayers = 0;
        // The first B closes the context menu and returns to the list; the second closes the bag.
        // The 40 frames let the way out finish before the next case installs its world over it.
        Press(B_BUTTON);
        EXPECT_TRUE(InList());
        EXPECT_EQ(GetBagWindow(BAG_WIN_CONTEXT_MENU), WINDOW_NONE);
        Press(B_BUTTON);
        Settle(40);
    }
}

// The list here follows the location and not the item's own battle use. The ball has none and gets
// just cancel in the real battle bag, yet two of these locations offer battle use for it.
TEST_F(BagActionsTest, TheLessonBagsChooseAsTheBattleBag)
{
    struct Case
    {
        u8 location;
        std::vector<u8> list;
    };
    for (const Case &c : {Case{ITEMMENULOCATION_OLD_MAN, {kBattleUse, kCancel}},
                          Case{ITEMMENULOCATION_TTVSCR_CATCHING, {kBattleUse, kCancel}},
                          Case{ITEMMENULOCATION_TTVSCR_STATUS, {kCancel}}})
    {
        u8 location = c.location;
        SCOPED_TRACE(location);
        InstallBagActions();
        gBagMenuState.location = location;
        gSpecialVar_ItemId = kBall;
        AddBagItem(kBall, 1);
        // The bag is opened as a field bag because a lesson bag's own input closes it at once. The
        // lesson's location is put in afterwards, and the context menu's task function is called
        // directly instead of through an A press.
        ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 2, CB2_Back));
        gBagMenuState.location = location;
        u8 taskId = FindTaskIdByFunc(Task_BagMenu_HandleInput);
        ASSERT_NE(taskId, TASK_NONE);
        // No A press picks an item on this path, so the chosen item has to be set by hand before
        // the task function reads it.
        gSpecialVar_ItemId = kBall;
        Task_ItemContextMenuByLocation(taskId);
        EXPECT_EQ(ListInUse(), c.list);
        // Back to the field's location before the keys, so that B is handled as in an ordinary
        // bag: once for the menu, once for the list.
        gBagMenuState.location = ITEMMENULOCATION_FIELD;
        Press(B_BUTTON);
        Press(B_BUTTON);
        Settle(40);
    }
}

// The battle bag's lists from game data left zero name the field's use: in a
// battle that entry is refused (the itemfinder's field use would leave the
// battle for the field with its callback still installed).
TEST_F(BagActionsTest, TheBattleBagRefusesAFieldActionItsZeroListsName)
{
    constexpr u16 kItemfinder = 261;
    struct Case
    {
        const char *what;
        u8 battleUsage;
        std::vector<u8> list;
    };
    // The item's battle usage picks the list: nonzero takes the one with two entries, zero the one
    // with a single entry. The lengths hold although the contents are zeroed.
    const Case cases[] = {
        {"the battle-use list", 2, {kDummy, kDummy}},
        {"the cancel list", 0, {kDummy}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        // Closing the bag at the end of a case runs CB2_Back, so the count has to start again for
        // the check that the refused action did not leave the bag.
        sBackCount = 0;
        // Zeroed after the install, so the install cannot fill the lists again, and before the bag
        // opens and builds its menu from them.
        memset(sContextMenuItems_BattleUse, 0, sizeof(sContextMenuItems_BattleUse));
        memset(sContextMenuItems_Cancel, 0, sizeof(sContextMenuItems_Cancel));
        SetItem(kItemfinder, POCKET_KEY_ITEMS, "FINDER");
        gItems[kItemfinder].battleUsage = c.battleUsage;
        OpenOn(ITEMMENULOCATION_BATTLE, 1, kItemfinder);
        ChooseAction(0);
        Settle(20);
        EXPECT_EQ(ListInUse(), c.list);
        // Refused means that nothing moved: the bag's record and the context menu are still there
        // and the caller's callback has not run. B then has to work as usual.
        EXPECT_NE(sBagMenuDisplay, nullptr);
        EXPECT_NE(GetBagWindow(BAG_WIN_CONTEXT_MENU), WINDOW_NONE);
        EXPECT_EQ(sBackCount, 0);
        Press(B_BUTTON);
        EXPECT_TRUE(InList());
        Press(B_BUTTON);
        Settle(40);
    }
}

TEST_F(BagActionsTest, ActionIdsPastTheTableActAsTheDummy)
{
    // Entries 0 to 3 belong to the items pocket's row, so these two replace give and toss. The id
    // 200 has to come back as the dummy in the list, and choosing it must leave the three tonics
    // alone.
    sContextMenuItems_Field[1] = 200;
    sContextMenuItems_Field[2] = kDummy;
    OpenOn(ITEMMENULOCATION_FIELD, 0, kTonic, 3);
    Press(A_BUTTON);
    EXPECT_EQ(ListInUse(), (std::vector<u8>{kUse, kDummy, kDummy, kCancel}));
    Press(DPAD_DOWN, 1);
    Press(A_BUTTON);   // the dummy: nothing happens
    EXPECT_NE(GetBagWindow(BAG_WIN_CONTEXT_MENU), WINDOW_NONE);
    EXPECT_EQ(BagGetQuantityByItemId(kTonic), 3);
    Press(B_BUTTON);
    EXPECT_TRUE(InList());
}

TEST_F(BagActionsTest, Tossing)
{
    struct Case
    {
        const char *what;
        u16 held;
        std::vector<u16> quantityKeys;   // empty: no quantity is asked
        bool yes;
        u16 left;
    };
    // The quantity starts at 1. Two presses of Up make it 3, which leaves 2 of 5; one Down wraps
    // to the 5 held and leaves 0.
    const Case cases[] = {
        {"held once: only yes or no", 1, {}, true, 0},
        {"held once, no keeps it", 1, {}, false, 1},
        {"three of five", 5, {DPAD_UP, DPAD_UP}, true, 2},
        {"down from one wraps to all", 5, {DPAD_DOWN}, true, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        OpenOn(ITEMMENULOCATION_FIELD, 0, kTonic, c.held);
        ChooseAction(2);   // toss
        // The quantity window must be there exactly when the case has keys for it; a single item
        // goes straight to the yes or no question.
        EXPECT_EQ(GetBagWindow(BAG_WIN_QUANTITY) != WINDOW_NONE, !c.quantityKeys.empty());
        if (!c.quantityKeys.empty())
        {
            for (u16 k : c.quantityKeys)
                Press(k, 1);
            Press(A_BUTTON);
        }
        EXPECT_EQ(GetBagWindow(BAG_WIN_QUANTITY), WINDOW_NONE);
        EXPECT_EQ(BagGetQuantityByItemId(kTonic), c.held) << "nothing is tossed before the question";
        // The question starts on yes, so one Down reaches no.
        if (!c.yes)
            Press(DPAD_DOWN, 1);
        Press(A_BUTTON);
        EXPECT_EQ(BagGetQuantityByItemId(kTonic), c.held) << "nothing is tossed before the last message";
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(BagGetQuantityByItemId(kTonic), c.left);
        // The tonic is the one item in the pocket, so a used-up stack leaves a count of 0. The
        // closing row is not part of this count.
        EXPECT_EQ(sBagMenuDisplay->nItems[0], c.left == 0 ? 0 : 1);
    }
}

TEST_F(BagActionsTest, Selling)
{
    struct Case
    {
        const char *what;
        u16 item;
        u16 held;
        u32 moneyBefore;
        std::vector<u16> quantityKeys;
        u16 sold;
        u32 moneyAfter;
    };
    // A tonic pays 150. Down from 1 wraps to the cap of 99 and not to the 250 held, which pays
    // 14,850. Two of the cheap item add nothing to the 50. Three tonics on 999,900 would make
    // 1,000,350, which is cut to 999,999.
    const Case cases[] = {
        {"one held: straight to the price", kTonic, 1, 0, {}, 1, 150},
        {"250 held offers at most 99", kTonic, 250, 0, {DPAD_DOWN}, 99, 99 * 150},
        {"price 1 pays 0", kCheapItem, 4, 50, {DPAD_UP}, 2, 50},
        {"a full purse stops at 999,999", kTonic, 3, 999900, {DPAD_UP, DPAD_UP}, 3, 999999},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        // Cleared for each case, so that entry 0 can only describe the sale made in this case.
        memset(sHistory, 0, sizeof(sHistory));
        SetMoney(&gSaveBlock1Ptr->money, c.moneyBefore);
        OpenOn(ITEMMENULOCATION_SHOP, 0, c.item, c.held);
        Press(A_BUTTON);
        Settle(30);
        if (!c.quantityKeys.empty())
        {
            EXPECT_NE(GetBagWindow(BAG_WIN_QUANTITY), WINDOW_NONE);
            for (u16 k : c.quantityKeys)
                Press(k, 1);
            Press(A_BUTTON);
            Settle(30);
        }
        EXPECT_NE(GetBagWindow(BAG_WIN_MONEY), WINDOW_NONE) << "the money box shows";
        Press(A_BUTTON);   // yes
        Settle(30);
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(BagGetQuantityByItemId(c.item), c.held - c.sold);
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), c.moneyAfter);
        EXPECT_EQ(sHistory[0].logEventId, SHOP_EVENT_SOLD);
        EXPECT_EQ(sHistory[0].lastItemId, c.item);
        EXPECT_EQ(sHistory[0].itemQuantity, c.sold);
        EXPECT_EQ(GetBagWindow(BAG_WIN_MONEY), WINDOW_NONE);
    }
}

TEST_F(BagActionsTest, SellingRefusalsAndBackingOut)
{
    // Price 0: the shop will not buy; B during the quantity goes back with
    // everything kept.
    SetItem(62, POCKET_ITEMS, "FREE");
    OpenOn(ITEMMENULOCATION_SHOP, 0, 62, 2);
    // Single frames instead of Press, so the refusal is looked for right after the A press and not
    // after the usual settling.
    Frame(A_BUTTON);
    Frame();
    EXPECT_TRUE(Says("NO BUY"));
    Settle(30);
    // Two are held, which would normally ask for a quantity; the refusal has to come before that
    // step.
    EXPECT_EQ(GetBagWindow(BAG_WIN_QUANTITY), WINDOW_NONE);
    EXPECT_TRUE(BackToList());
    EXPECT_EQ(BagGetQuantityByItemId(62), 2);

    InstallBagActions();
    OpenOn(ITEMMENULOCATION_SHOP, 0, kTonic, 5);
    Press(A_BUTTON);
    Settle(30);
    ASSERT_NE(GetBagWindow(BAG_WIN_QUANTITY), WINDOW_NONE);
    // One B during the quantity must lead straight to the list, with the money and message windows
    // gone too.
    Press(B_BUTTON);
    EXPECT_TRUE(InList());
    EXPECT_EQ(GetBagWindow(BAG_WIN_MONEY), WINDOW_NONE);
    EXPECT_EQ(GetBagWindow(BAG_WIN_MESSAGE), WINDOW_NONE);
    EXPECT_EQ(BagGetQuantityByItemId(kTonic), 5);
    EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 0u);
}

// Answering no to the price, by choosing it or with B, keeps the item and
// the money and goes back to the list with the money box closed.
TEST_F(BagActionsTest, SayingNoToThePriceSellsNothing)
{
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
        InstallBagActions();
        memset(sHistory, 0, sizeof(sHistory));
        // A starting sum other than 0 shows a wrong sale either way: selling the tonic would make
        // 190, and a purse reset by mistake would make 0.
        SetMoney(&gSaveBlock1Ptr->money, 40);
        OpenOn(ITEMMENULOCATION_SHOP, 0, kTonic, 1);
        Press(A_BUTTON);
        Settle(30);
        ASSERT_NE(GetBagWindow(BAG_WIN_MONEY), WINDOW_NONE) << "the price is asked";
        for (u16 k : c.keys)
            Press(k, 1);
        Settle(30);
        // Checked without BackToList: after a no the list has to return by itself, with no further
        // key for a message.
        EXPECT_TRUE(InList());
        EXPECT_EQ(BagGetQuantityByItemId(kTonic), 1);
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 40u);
        EXPECT_EQ(GetBagWindow(BAG_WIN_MONEY), WINDOW_NONE);
        EXPECT_EQ(GetBagWindow(BAG_WIN_MESSAGE), WINDOW_NONE);
        EXPECT_EQ(sHistory[0].logEventId, 0) << "no sale recorded";
    }
}

TEST_F(BagActionsTest, Depositing)
{
    struct Case
    {
        const char *what;
        u16 item;
        u8 pocket;
        u16 held;
        bool pcFull;
        u16 left, stored;
    };
    const Case cases[] = {
        {"one held goes at once", kTonic, 0, 1, false, 0, 1},
        {"two of four", kTonic, 0, 4, false, 2, 2},
        {"a key item can be deposited", ITEM_TOWN_MAP, 1, 1, false, 0, 1},
        {"a full PC keeps the item", kTonic, 0, 1, true, 1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        // Each PC slot gets a different item, none of them the one deposited, so there is neither
        // a free slot nor a stack to join.
        if (c.pcFull)
            for (u16 i = 0; i < PC_ITEMS_COUNT; i++)
                gSaveBlock1Ptr->pcItems[i] = {(u16)(200 + i), 1};
        OpenOn(ITEMMENULOCATION_ITEMPC, c.pocket, c.item, c.held);
        Press(A_BUTTON);
        if (c.held > 1)
        {
            EXPECT_NE(GetBagWindow(BAG_WIN_QUANTITY), WINDOW_NONE);
            // Up raises the quantity from 1 to 2, so two of the four go to the PC and two stay.
            Press(DPAD_UP, 1);
            Press(A_BUTTON);
        }
        Settle(30);
        if (c.pcFull)
            EXPECT_TRUE(Says("NO ROOM"));
        else
            EXPECT_EQ(BagGetQuantityByItemId(c.item), c.held) << "taken only after the message";
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(BagGetQuantityByItemId(c.item), c.left);
        // Asks for a single one first, so the full PC can be shown to hold none; the check below
        // then asks for the whole stored amount.
        EXPECT_EQ(CheckPCHasItem(c.item, 1), c.stored != 0);
        if (c.stored != 0)
        {
            EXPECT_TRUE(CheckPCHasItem(c.item, c.stored));
        }
    }
}

// Whether row 0 of the list shows the Select picture.
bool SelectPictureOnRow0()
{
    // Samples one pixel of window 0 and takes colour 3 for the picture. It knows nothing of other
    // rows, so the tests also check registeredItem to tell "moved" from "gone".
    return orvane_test::WindowPixel(0, 112 + 12, 2 + 8) == 3;
}

TEST_F(BagActionsTest, RegisterAndDeselectMoveTheSelectPicture)
{
    // The order of adding sets the rows: the map is on row 0 and the bike on row 1. In the context
    // menu of both, row 1 is register, or deselect once the item is registered.
    AddBagItem(ITEM_TOWN_MAP, 1);
    AddBagItem(kBike, 1);
    ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, 1, CB2_Back));
    Frame();
    EXPECT_FALSE(SelectPictureOnRow0());
    ChooseAction(1);   // register the map
    Settle(4);
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, ITEM_TOWN_MAP);
    EXPECT_TRUE(InList());
    EXPECT_TRUE(SelectPictureOnRow0());

    Press(DPAD_DOWN);   // the bike
    // There is one registered item, so registering the bike replaces the map without deselecting
    // it first.
    ChooseAction(1);
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, kBike);
    EXPECT_FALSE(SelectPictureOnRow0()) << "the picture moved to the bike's row";

    ChooseAction(1);   // deselect
    EXPECT_EQ(gSaveBlock1Ptr->registeredItem, ITEM_NONE);
    EXPECT_FALSE(SelectPictureOnRow0());
    EXPECT_TRUE(InList());
}

TEST_F(BagActionsTest, GivingFromTheFieldBag)
{
    struct Case
    {
        const char *what;
        u16 item;
        bool party, unionRoom;
        const char *refusal;   // null: off to the party menu
    };
    const Case cases[] = {
        {"an item goes to the party menu", kTonic, true, false, nullptr},
        {"mail in the union room", kMail, true, true, "NO MAIL"},
        {"an item of importance", kHeldOnly, true, false, "CANT HOLD"},
        {"an empty party", kTonic, false, false, "NO CRITTER"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        SetParty(c.party);
        if (c.unionRoom)
        {
            gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
            gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
            // The union room's list of the items pocket: give first.
            sContextMenuItems_GiveIfNotKeyItemPocket[0] = kGive;
        }
        OpenOn(ITEMMENULOCATION_FIELD, 0, c.item);
        // Give is row 1 in the field's list, after use, but row 0 in the union room's list.
        ChooseAction(c.unionRoom ? 0 : 1);
        if (c.refusal == nullptr)
        {
            // FramesUntil gives a negative number when the condition does not come true within the
            // limit, so this fails if the party menu is not reached in 90 frames.
            EXPECT_GE(FramesUntil([] { return gMain.callback2 == CB2_ChooseCritterToGiveItem; }, 90), 0);
            EXPECT_EQ(gSpecialVar_ItemId, c.item);
            continue;
        }
        Settle(30);
        EXPECT_TRUE(Says(c.refusal));
        EXPECT_NE(GetBagWindow(BAG_WIN_MESSAGE), WINDOW_NONE);
        EXPECT_TRUE(BackToList());
        EXPECT_EQ(GetBagWindow(BAG_WIN_MESSAGE), WINDOW_NONE);
        EXPECT_EQ(BagGetQuantityByItemId(c.item), 1);
    }
}

TEST_F(BagActionsTest, GivingFromThePartyMenuAndTheBoxes)
{
    struct Case
    {
        const char *what;
        u8 location;
        u8 pocket;
        u16 item;
        bool unionRoom;
        const char *refusal;
    };
    // No context menu opens here: A on the item is already the choice. The party takes mail
    // outside the union room, while the boxes refuse it everywhere.
    const Case cases[] = {
        {"party: an item leaves with it", ITEMMENULOCATION_PARTY, 0, kTonic, false, nullptr},
        {"party: mail may be given", ITEMMENULOCATION_PARTY, 0, kMail, false, nullptr},
        {"party: mail in the union room", ITEMMENULOCATION_PARTY, 0, kMail, true, "NO MAIL"},
        {"party: a key item cannot be held", ITEMMENULOCATION_PARTY, 1, ITEM_TOWN_MAP, false, "CANT HOLD"},
        {"party: nor an item of importance", ITEMMENULOCATION_PARTY, 0, kHeldOnly, false, "CANT HOLD"},
        {"boxes: an item leaves with it", ITEMMENULOCATION_CRITTER_STORAGE, 0, kTonic, false, nullptr},
        {"boxes: any mail is refused", ITEMMENULOCATION_CRITTER_STORAGE, 0, kMail, false, "NO MAIL"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        sBackCount = 0;
        if (c.unionRoom)
        {
            gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
            gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
        }
        OpenOn(c.location, c.pocket, c.item);
        Press(A_BUTTON);
        if (c.refusal == nullptr)
        {
            // Success is seen from the caller's side: its callback runs, the chosen item's id is
            // left in gSpecialVar_ItemId and the bag's record is gone.
            EXPECT_GE(FramesUntil([] { return sBackCount > 0; }, 90), 0);
            EXPECT_EQ(gSpecialVar_ItemId, c.item);
            EXPECT_EQ(sBagMenuDisplay, nullptr);
            continue;
        }
        Settle(30);
        EXPECT_TRUE(Says(c.refusal));
        EXPECT_TRUE(BackToList());
        // A refusal stays inside the bag, so the caller must not have been called, even after the
        // message is closed.
        EXPECT_EQ(sBackCount, 0);
    }
}

TEST_F(BagActionsTest, TheCaseAndThePouchOpenInTheirGiveAndSellModes)
{
    struct Case
    {
        const char *what;
        u8 location;
        u16 item;
        u8 tmType, pouchType;
    };
    // Each row checks the type of the screen it opens; the 0 in the other column is a filler that
    // is not compared.
    const Case cases[] = {
        {"party: the case", ITEMMENULOCATION_PARTY, ITEM_TM_CASE, TMCASE_GIVE_PARTY, 0},
        {"party: the pouch", ITEMMENULOCATION_PARTY, ITEM_BERRY_POUCH, 0, BERRYPOUCH_FROMPARTYGIVE},
        {"boxes: the case", ITEMMENULOCATION_CRITTER_STORAGE, ITEM_TM_CASE, TMCASE_GIVE_PC, 0},
        {"boxes: the pouch", ITEMMENULOCATION_CRITTER_STORAGE, ITEM_BERRY_POUCH, 0, BERRYPOUCH_FROMCRITTERSTORAGEPC},
        {"shop: the case", ITEMMENULOCATION_SHOP, ITEM_TM_CASE, TMCASE_SELL, 0},
        {"shop: the pouch", ITEMMENULOCATION_SHOP, ITEM_BERRY_POUCH, 0, BERRYPOUCH_FROMMARTSELL},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        InstallBagActions();
        // Set to a value that no case expects, so a type left from the case before cannot pass for
        // one written by this opening.
        sTMCaseStaticResources.menuType = 0xFF;
        sStaticCnt.type = 0xFF;
        OpenOn(c.location, 1, c.item);
        Press(A_BUTTON);
        // The bag's record goes first and the next screen starts after it, so the type is read a
        // few frames later.
        EXPECT_GE(FramesUntil([] { return sBagMenuDisplay == nullptr; }, 90), 0);
        Settle(5);
        if (c.item == ITEM_TM_CASE)
            EXPECT_EQ(sTMCaseStaticResources.menuType, c.tmType);
        else
            EXPECT_EQ(sStaticCnt.type, c.pouchType);
    }
}

TEST_F(BagActionsTest, WithAnEmptyPackEveryActionOnEveryPocketReturnsToTheList)
{
    // Each pocket is tried with four rows, even where its list is shorter. The items array below
    // is indexed by pocket, so showing more pockets would need more entries there.
    for (u8 pocket = 0; pocket < BAG_POCKETS_SHOWN; pocket++)
        for (int row = 0; row < 4; row++)
        {
            SCOPED_TRACE(testing::Message() << "pocket " << (int)pocket << " row " << row);
            InstallScreens();
            sBackCount = 0;
            memset(gItems, 0, sizeof(gItems));
            // Without records every item is in pocket 0's place: the bag
            // shows what the pockets hold.
            // Items whose use is refused or missing: none leaves the bag.
            const u16 items[] = {50, 351, kBall};
            gBagPockets[pocket].itemSlots[0] = {items[pocket], 0};
            // The quantity is written through its setter and not in the initialiser above. The
            // slot is filled directly because AddBagItem would need the item records, which are
            // zeroed, to find the pocket.
            SetBagItemQuantity(&gBagPockets[pocket].itemSlots[0].quantity, 2);
            ASSERT_TRUE(OpenBag(ITEMMENULOCATION_FIELD, pocket, CB2_Back));
            Frame();
            ChooseAction(row);
            Settle(40);
            // B is tried first, as it backs out of menus and questions without agreeing to them; A
            // follows only if ten presses of B did not reach the list, for a message that waits
            // for it.
            bool back = BackToList(B_BUTTON, 10) || BackToList(A_BUTTON, 10);
            EXPECT_TRUE(back);
            // Checked before the closing B below, which leaves the bag on purpose and would raise
            // the count.
            EXPECT_EQ(sBackCount, 0);
            Press(B_BUTTON);
            Settle(40);
        }
}

}   // namespace
