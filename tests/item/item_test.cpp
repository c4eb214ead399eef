// Tests of the inventory: the bag's pockets with their keyed quantities, the
// case items, the item-storage PC, money and coins.
#include <gtest/gtest.h>

#include <cstring>

#include "constants/flags.h"
#include "item/coins.h"
#include "item/item.h"
#include "item/money.h"
#include "script/event_data.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

namespace {

constexpr u16 kPotion = 13;      // items pocket
constexpr u16 kBall = 4;         // balls pocket
constexpr u16 kTm = 300;         // TM case pocket
constexpr u16 kBerry = 140;      // berry pouch pocket
constexpr u16 kOddPocket = 50;   // pocket 6: no such pocket
constexpr u16 kNoPocket = 51;    // pocket 0
constexpr u32 kKey = 0x1234ABCD;

class ItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
        memset(gSaveBlock2Ptr, 0, sizeof(*gSaveBlock2Ptr));
        memset(gItems, 0, sizeof(gItems));
        gItems[0].pocket = POCKET_ITEMS;
        gItems[kPotion].pocket = POCKET_ITEMS;
        gItems[kBall].pocket = POCKET_CRITTER_BALLS;
        gItems[kTm].pocket = POCKET_TM_CASE;
        gItems[kTm + 1].pocket = POCKET_TM_CASE;
        gItems[kBerry].pocket = POCKET_BERRY_POUCH;
        gItems[kOddPocket].pocket = 6;
        gItems[kNoPocket].pocket = POCKET_NONE;
        gItems[ITEM_TM_CASE].pocket = POCKET_KEY_ITEMS;
        gItems[ITEM_BERRY_POUCH].pocket = POCKET_KEY_ITEMS;
        gSaveBlock2Ptr->encryptionKey = kKey;
        SetBagPocketsPointers();
        ClearBag();
        SetMoney(&gSaveBlock1Ptr->money, 0);
        SetCoins(0);
    }

    static u16 Held(u16 item)
    {
        for (const BagPocket &pocket : gBagPockets)
            for (u32 i = 0; i < pocket.capacity; i++)
                if (pocket.itemSlots[i].itemId == item)
                    return GetBagItemQuantity(&pocket.itemSlots[i].quantity);
        return 0;
    }

    static void FillPocket(u8 pocketId, u16 firstItem)
    {
        BagPocket &pocket = gBagPockets[pocketId - 1];
        for (u32 i = 0; i < pocket.capacity; i++)
        {
            pocket.itemSlots[i].itemId = (u16)(firstItem + i);
            SetBagItemQuantity(&pocket.itemSlots[i].quantity, 1);
        }
    }
};

TEST_F(ItemTest, AddingStacksUpTo999AndANewItemTakesAnyCount)
{
    struct Case
    {
        const char *what;
        u16 held, add;
        bool ok;
        u16 after;
    };
    const Case cases[] = {
        {"995 plus 4", 995, 4, true, 999},
        {"995 plus 5", 995, 5, false, 995},
        {"new item, 1000 of it", 0, 1000, true, 1000},
        {"new item, 0 of it", 0, 0, true, 0},
    };
    for (const Case &c : cases)
    {
        SetUp();
        if (c.held != 0)
        {
            ASSERT_TRUE(AddBagItem(kPotion, c.held));
        }
        EXPECT_EQ(AddBagItem(kPotion, c.add), c.ok) << c.what;
        EXPECT_EQ(Held(kPotion), c.after) << c.what;
        EXPECT_EQ(CheckBagHasSpace(kPotion, 1), c.after < 999) << c.what;
    }
}

TEST_F(ItemTest, AFullPocketRefusesANewItemButStacksAHeldOne)
{
    FillPocket(POCKET_CRITTER_BALLS, 200);
    gItems[200].pocket = POCKET_CRITTER_BALLS;
    EXPECT_FALSE(CheckBagHasSpace(kBall, 1));
    EXPECT_FALSE(AddBagItem(kBall, 1));
    EXPECT_EQ(Held(kBall), 0);
    EXPECT_TRUE(CheckBagHasSpace(200, 998));
    EXPECT_TRUE(AddBagItem(200, 998));
    EXPECT_EQ(Held(200), 999);
}

TEST_F(ItemTest, RemovingAndCheckingLookAtTheFirstSlotOnly)
{
    ASSERT_TRUE(AddBagItem(kPotion, 5));
    EXPECT_TRUE(CheckBagHasItem(kPotion, 5));
    EXPECT_FALSE(CheckBagHasItem(kPotion, 6));
    EXPECT_FALSE(RemoveBagItem(kPotion, 6));
    EXPECT_EQ(Held(kPotion), 5);
    EXPECT_TRUE(RemoveBagItem(kPotion, 5));
    // An emptied slot is cleared but stays where it was.
    EXPECT_EQ(gBagPockets[0].itemSlots[0].itemId, ITEM_NONE);
    EXPECT_FALSE(CheckBagHasItem(kPotion, 1));
    EXPECT_FALSE(RemoveBagItem(kPotion, 1));
    EXPECT_FALSE(RemoveBagItem(ITEM_NONE, 0));
}

TEST_F(ItemTest, AnItemOfNoPocketOrAPocketPastTheFiveFailsEveryCall)
{
    for (u16 item : {kOddPocket, kNoPocket})
    {
        EXPECT_FALSE(AddBagItem(item, 1)) << item;
        EXPECT_FALSE(CheckBagHasSpace(item, 1)) << item;
        EXPECT_FALSE(CheckBagHasItem(item, 0)) << item;
        EXPECT_FALSE(RemoveBagItem(item, 0)) << item;
    }
    for (const BagPocket &pocket : gBagPockets)
        for (u32 i = 0; i < pocket.capacity; i++)
            EXPECT_EQ(pocket.itemSlots[i].itemId, ITEM_NONE);
}

TEST_F(ItemTest, IdsPastTheTableReadItemZeroAndSearchTheItemsPocket)
{
    gItems[0].name[0] = 0x01;
    gItems[0].name[1] = 0xFF;
    EXPECT_EQ(ItemId_GetPocket(ITEMS_COUNT), POCKET_ITEMS);
    EXPECT_EQ(ItemId_GetName(500), gItems[0].name);
    EXPECT_TRUE(AddBagItem(500, 3));
    EXPECT_EQ(gBagPockets[0].itemSlots[0].itemId, 500);
    EXPECT_TRUE(CheckBagHasItem(500, 3));
}

TEST_F(ItemTest, TheFirstTmOrBerryBringsItsCase)
{
    EXPECT_TRUE(AddBagItem(kTm, 1));
    EXPECT_EQ(Held(ITEM_TM_CASE), 1);
    EXPECT_FALSE(FlagGet(FLAG_SYS_GOT_BERRY_POUCH));
    EXPECT_TRUE(AddBagItem(kBerry, 2));
    EXPECT_EQ(Held(ITEM_BERRY_POUCH), 1);
    EXPECT_TRUE(FlagGet(FLAG_SYS_GOT_BERRY_POUCH));
    EXPECT_TRUE(AddBagItem(kTm + 1, 1));
    u32 cases = 0;
    for (u32 i = 0; i < BAG_KEYITEMS_COUNT; i++)
        cases += gSaveBlock1Ptr->bagPocket_KeyItems[i].itemId != ITEM_NONE;
    EXPECT_EQ(cases, 2u);
}

TEST_F(ItemTest, AFullKeyPocketKeepsTheTmOut)
{
    FillPocket(POCKET_KEY_ITEMS, 200);
    EXPECT_FALSE(AddBagItem(kTm, 1));
    EXPECT_EQ(Held(kTm), 0);
}

TEST_F(ItemTest, QuantitiesReadTheSameAfterTheKeyChanges)
{
    ASSERT_TRUE(AddBagItem(kPotion, 42));
    SetMoney(&gSaveBlock1Ptr->money, 123456);
    SetCoins(777);
    ASSERT_TRUE(AddPCItem(kBall, 9));
    u16 storedPc = gSaveBlock1Ptr->pcItems[0].quantity;
    EXPECT_EQ(storedPc, 9) << "PC quantities are plain";
    EXPECT_NE(gBagPockets[0].itemSlots[0].quantity, 42) << "bag quantities are keyed";
    const u32 newKey = 0x0BADF00D;
    ApplyNewEncryptionKeyToAllEncryptedData(newKey);
    gSaveBlock2Ptr->encryptionKey = newKey;
    EXPECT_EQ(Held(kPotion), 42);
    EXPECT_EQ(GetBagItemQuantity(&gBagPockets[0].itemSlots[1].quantity), 0) << "an empty slot stays 0";
    EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 123456u);
    EXPECT_EQ(GetCoins(), 777);
    EXPECT_EQ(gSaveBlock1Ptr->pcItems[0].quantity, storedPc);
}

TEST_F(ItemTest, PcItemsStackTo999AndFillThirtySlots)
{
    EXPECT_TRUE(AddPCItem(kPotion, 990));
    EXPECT_TRUE(AddPCItem(kPotion, 9));
    EXPECT_FALSE(AddPCItem(kPotion, 1));
    EXPECT_TRUE(CheckPCHasItem(kPotion, 999));
    for (u16 item = 100; item < 100 + PC_ITEMS_COUNT - 1; item++)
        EXPECT_TRUE(AddPCItem(item, 1)) << item;
    EXPECT_FALSE(AddPCItem(kBall, 1)) << "all 30 slots hold an item";
    EXPECT_TRUE(AddPCItem(100, 5)) << "a held item still stacks";
    EXPECT_TRUE(CheckPCHasItem(100, 6));
    EXPECT_FALSE(CheckPCHasItem(kBall, 1));
    ClearPCItemSlots();
    EXPECT_FALSE(CheckPCHasItem(kPotion, 1));
}

TEST_F(ItemTest, CheckPCHasItemLooksAtEverySlot)
{
    gSaveBlock1Ptr->pcItems[3] = {kPotion, 2};
    gSaveBlock1Ptr->pcItems[7] = {kPotion, 8};
    EXPECT_TRUE(CheckPCHasItem(kPotion, 8));
    EXPECT_FALSE(CheckPCHasItem(kPotion, 9));
}

TEST_F(ItemTest, MoneyStopsAtItsLimitsAndCoinsAt9999)
{
    struct MoneyCase
    {
        u32 start, add, sub, after;
    };
    const MoneyCase money[] = {
        {999995, 10, 0, 999999},
        {5, 0xFFFFFFFFu, 0, 999999},
        {300, 0, 500, 0},
        {1000, 234, 34, 1200},
    };
    for (const MoneyCase &c : money)
    {
        SetMoney(&gSaveBlock1Ptr->money, c.start);
        AddMoney(&gSaveBlock1Ptr->money, c.add);
        RemoveMoney(&gSaveBlock1Ptr->money, c.sub);
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), c.after) << c.start;
    }
    SetMoney(&gSaveBlock1Ptr->money, 100);
    EXPECT_TRUE(IsEnoughMoney(&gSaveBlock1Ptr->money, 100));
    EXPECT_FALSE(IsEnoughMoney(&gSaveBlock1Ptr->money, 101));

    struct CoinCase
    {
        u16 start;
        bool add;
        u16 amount;
        bool ok;
        u16 after;
    };
    const CoinCase coins[] = {
        {9999, true, 1, false, 9999},
        {9998, true, 5, true, 9999},
        {10, true, 0xFFFF, true, 9999},
        {10, false, 11, false, 10},
        {10, false, 10, true, 0},
    };
    for (const CoinCase &c : coins)
    {
        SetCoins(c.start);
        EXPECT_EQ(c.add ? AddCoins(c.amount) : RemoveCoins(c.amount), c.ok) << c.start << " " << c.amount;
        EXPECT_EQ(GetCoins(), c.after) << c.start << " " << c.amount;
    }
}

}   // namespace
