// Tests of the inventory: the item table's reads, the bag's pockets with
// their keyed quantities and case items, the sorts and compactions, the
// item-storage PC, the key renewal, the story-item record and the item
// specials.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "constants/flags.h"
#include "game_text.h"
#include "heap_support.h"
#include "item/item_use.h"
#include "item_world.h"
#include "overworld/fieldmap.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "script/specials.h"
#include "system/heap.h"
#include "system/random.h"
#include "quest_log_record.h"

using namespace item_world;

namespace {

// Fixture of the inventory tests: SetUp gives a fresh world, and the helpers fill slots and read
// them back around the game's own calls. FillPocket, SetPocket and FillPc write slots directly, to
// reach states that adding an item might refuse. The helpers are static so that the captureless
// lambdas of the case tables can call them.
class ItemTest : public ::testing::Test
{
protected:
    // Table tests call this again for their rows, so it has to bring back an empty bag and PC on
    // repeated calls; a row such as 995 + 4 counts on starting from nothing.
    void SetUp() override
    {
        Install();
        InitHeap(gHeap, HEAP_SIZE);
    }

    // Searches all pockets instead of the one the item belongs to, and decodes the first slot that
    // holds the id. Absent items and slots with quantity 0 both give 0, so a 0 does not prove that
    // the id is gone.
    static u16 Held(u16 item)
    {
        for (const BagPocket &pocket : gBagPockets)
            for (u32 i = 0; i < pocket.capacity; i++)
                if (pocket.itemSlots[i].itemId == item)
                    return GetBagItemQuantity(&pocket.itemSlots[i].quantity);
        return 0;
    }

    // Every slot of pocket 1-5 holds one of its own item, ids from firstItem.
    static void FillPocket(u8 pocketId, u16 firstItem)
    {
        // Pocket ids count from 1 and gBagPockets from 0: pocket 3 is entry 2.
        BagPocket &pocket = gBagPockets[pocketId - 1];
        for (u32 i = 0; i < pocket.capacity; i++)
        {
            // The table record is changed too, since an id counts as an item of the pocket its
            // record names. Without this, adding more of a filled id could go to another pocket
            // instead of stacking here.
            gItems[firstItem + i].pocket = pocketId;
            pocket.itemSlots[i].itemId = (u16)(firstItem + i);
            // Bag quantities are stored keyed, so they go through the setter; a plain 1 written
            // here would decode to another amount.
            SetBagItemQuantity(&pocket.itemSlots[i].quantity, 1);
        }
    }

    // Takes all PC slots with ids from 100 up, one of each. The quantity is a plain 1, as the PC's
    // amounts have no key. An item used to test the full PC must have an id outside this range, or
    // it would stack.
    static void FillPc()
    {
        for (u32 i = 0; i < PC_ITEMS_COUNT; i++)
            gSaveBlock1Ptr->pcItems[i] = {(u16)(100 + i), 1};
    }

    // Raw copy of the bag's bytes, from the first items slot to the end of the berries pocket. It
    // relies on the pockets lying one after another in the save block, with items first and
    // berries last. The quantities stay keyed, so two copies compare only under the same key.
    static std::vector<u8> Bag()
    {
        const u8 *p = reinterpret_cast<const u8 *>(gSaveBlock1Ptr->bagPocket_Items);
        return std::vector<u8>(p, reinterpret_cast<const u8 *>(gSaveBlock1Ptr->bagPocket_Berries + BAG_BERRIES_COUNT));
    }

    // Reads the stored quantity as it is, with no decoding, from the first slot that holds the
    // item.
    static u16 PcHeld(u16 item)
    {
        for (const ItemSlot &slot : gSaveBlock1Ptr->pcItems)
            if (slot.itemId == item)
                return slot.quantity;
        return 0;
    }

    // Sets the pocket's slots to these (item, quantity) pairs, the rest empty.
    static void SetPocket(u8 pocketId, std::vector<std::pair<u16, u16>> slots)
    {
        BagPocket &pocket = gBagPockets[pocketId - 1];
        // Clearing first makes the slots after the given pairs empty. The pairs may hold gaps,
        // duplicates or an id with quantity 0, but there must be no more of them than the pocket's
        // capacity, as the loop does not check.
        ClearItemSlots(pocket.itemSlots, pocket.capacity);
        for (size_t i = 0; i < slots.size(); i++)
        {
            pocket.itemSlots[i].itemId = slots[i].first;
            SetBagItemQuantity(&pocket.itemSlots[i].quantity, slots[i].second);
        }
    }

    // Reads the first n slots through the game's reads by position, so quantities come back
    // decoded and an empty slot shows as {0, 0}.
    static std::vector<std::pair<u16, u16>> PocketHead(u8 pocketId, size_t n)
    {
        std::vector<std::pair<u16, u16>> out;
        for (size_t i = 0; i < n; i++)
            out.push_back({BagGetItemIdByPocketPosition(pocketId, (u16)i),
                           BagGetQuantityByPocketPosition(pocketId, (u16)i)});
        return out;
    }
};

using Slots = std::vector<std::pair<u16, u16>>;

TEST_F(ItemTest, TheTableReadsTheRecordOrItemZeroPastIt)
{
    EXPECT_EQ(ItemId_GetPrice(kTonic), 300);
    EXPECT_EQ(ItemId_GetId(kTonic), kTonic);
    EXPECT_EQ(ItemId_GetHoldEffect(kTonic), 7);
    EXPECT_EQ(ItemId_GetHoldEffectParam(kTonic), 20);
    EXPECT_EQ(ItemId_GetType(kTonic), ITEM_TYPE_PARTY_MENU);
    EXPECT_EQ(ItemId_GetBattleUsage(kTonic), 2);
    EXPECT_EQ(ItemId_GetSecondaryId(kTonic), 9);
    EXPECT_EQ(ItemId_GetImportance(ITEM_TM_CASE), 1);
    EXPECT_EQ(ItemId_GetRegistrability(ITEM_TM_CASE), 1);
    EXPECT_EQ(orvane_test::UpToEos(ItemId_GetDescription(kTonic)), orvane_test::Text("HEALS"));
    EXPECT_EQ(ItemId_GetDescription(kBall), nullptr) << "an address that names no place reads as none";
    // This is the address of a real object, so the row differs from the one above: a valid place
    // that is not a description must read as none as well.
    gItems[kBall].description = PcAddrOf(&gSaveBlock2);
    EXPECT_EQ(ItemId_GetDescription(kBall), nullptr) << "nor does a global of the game";
    // Function words of the pack are never used, whatever they hold.
    gItems[kTonic].fieldUseFunc = PcAddrOf(gItems);
    // Both words now name the item table, which is data. The expected callbacks below can thus
    // come from nothing but the item's id.
    gItems[kTonic].battleUseFunc = PcAddrOf(gItems);
    EXPECT_EQ(ItemId_GetFieldFunc(kTonic), FieldUseFunc_Medicine);
    EXPECT_EQ(ItemId_GetBattleFunc(kTonic), BattleUseFunc_Medicine);

    // An id past the table reads as item 0 field by field: its pocket, type, name and description
    // are those of the first record. The last check does the same with the highest u16.
    EXPECT_EQ(ItemId_GetPocket(kPastTable), POCKET_ITEMS);
    EXPECT_EQ(ItemId_GetType(kPastTable), ITEM_TYPE_BAG_MENU);
    EXPECT_EQ(ItemId_GetName(kPastTable), gItems[0].name);
    EXPECT_EQ(orvane_test::UpToEos(ItemId_GetDescription(0xFFFF)), orvane_test::Text("NONE"));
}

TEST_F(ItemTest, AddingToTheBagAndThePcFollowsTheirLimits)
{
    // The act is apart from the setup so that ok judges just the call under test. The check runs
    // whether that call succeeded or not, because a refusal must also leave the right amounts
    // behind.
    struct Case
    {
        const char *what;
        std::function<void()> setup;
        std::function<bool()> act;
        bool ok;
        std::function<void()> check;
    };
    // The limit of 999 holds for stacking: 995 + 4 gives 999, while 995 + 5 would give 1000 and is
    // refused whole, leaving 995 and not a topped-up 999. A new item is not held to it, so 1200
    // goes into one empty slot. A full pocket refuses new ids yet stacks held ones: 1 + 998 gives
    // 999.
    const Case cases[] = {
        {"bag: 995 + 4", [] { AddBagItem(kTonic, 995); }, [] { return AddBagItem(kTonic, 4); }, true,
         [] { EXPECT_EQ(Held(kTonic), 999); }},
        {"bag: 995 + 5", [] { AddBagItem(kTonic, 995); }, [] { return AddBagItem(kTonic, 5); }, false,
         [] { EXPECT_EQ(Held(kTonic), 995); }},
        {"bag: a new item over 999", [] {}, [] { return AddBagItem(kTonic, 1200); }, true,
         [] { EXPECT_EQ(BagGetQuantityByItemId(kTonic), 1200); }},
        {"bag: the first TM brings the case", [] {}, [] { return AddBagItem(kTm05, 1); }, true,
         [] {
             EXPECT_EQ(Held(ITEM_TM_CASE), 1);
             EXPECT_EQ(Held(kTm05), 1);
             // Bringing the TM case must not set the pouch's flag; the next row shows that the
             // flag belongs to the pouch.
             EXPECT_FALSE(FlagGet(FLAG_SYS_GOT_BERRY_POUCH));
         }},
        {"bag: the first berry brings the pouch and its flag", [] {}, [] { return AddBagItem(kBerry, 2); }, true,
         [] {
             EXPECT_EQ(Held(ITEM_BERRY_POUCH), 1);
             EXPECT_EQ(Held(kBerry), 2);
             EXPECT_TRUE(FlagGet(FLAG_SYS_GOT_BERRY_POUCH));
         }},
        {"bag: the pouch itself sets the flag", [] {}, [] { return AddBagItem(ITEM_BERRY_POUCH, 1); }, true,
         [] {
             EXPECT_EQ(Held(ITEM_BERRY_POUCH), 1);
             EXPECT_TRUE(FlagGet(0x847));
         }},
        {"bag: id 400 is an item of the items pocket", [] {}, [] { return AddBagItem(kPastTable, 3); }, true,
         [] {
             // The slot keeps the id as given, although its record reads as item 0's. Checking,
             // counting and removing must therefore find it by that id in the items pocket.
             EXPECT_EQ(gBagPockets[0].itemSlots[0].itemId, kPastTable);
             EXPECT_TRUE(CheckBagHasItem(kPastTable, 3));
             EXPECT_EQ(BagGetQuantityByItemId(kPastTable), 3);
             EXPECT_TRUE(RemoveBagItem(kPastTable, 3));
         }},
        {"bag: a full key pocket keeps the TM and its case out", [] { FillPocket(POCKET_KEY_ITEMS, 200); },
         [] { return AddBagItem(kTm01, 1); }, false,
         [] {
             // The case needs a slot among the key items. With none free, the machine is refused
             // too, although its own pocket has room.
             EXPECT_EQ(Held(kTm01), 0);
             EXPECT_EQ(Held(ITEM_TM_CASE), 0);
         }},
        {"bag: a full machine pocket keeps the case it brought",
         [] {
             FillPocket(POCKET_TM_CASE, 289);
             // This id must lie outside those just filled, or the add would stack. Its record is
             // pointed at the machine pocket, so the add fails there after the case has already
             // gone into the key items, and the case is not taken back.
             gItems[ITEM_HM01 + 20].pocket = POCKET_TM_CASE;
         },
         [] { return AddBagItem(ITEM_HM01 + 20, 1); }, false, [] { EXPECT_EQ(Held(ITEM_TM_CASE), 1); }},
        {"bag: a full pocket still stacks a held item", [] { FillPocket(POCKET_CRITTER_BALLS, 200); },
         [] { return AddBagItem(200, 998) && !AddBagItem(kBall, 1); }, true,
         [] { EXPECT_EQ(Held(200), 999); }},
        {"bag: an item of no pocket", [] {}, [] { return AddBagItem(kNoPocket, 1); }, false, [] {}},
        {"pc: 995 + 4", [] { AddPCItem(kTonic, 995); }, [] { return AddPCItem(kTonic, 4); }, true,
         [] { EXPECT_EQ(PcHeld(kTonic), 999); }},
        {"pc: 995 + 5", [] { AddPCItem(kTonic, 995); }, [] { return AddPCItem(kTonic, 5); }, false,
         [] { EXPECT_EQ(PcHeld(kTonic), 995); }},
        {"pc: a new item over 999", [] {}, [] { return AddPCItem(kTonic, 1200); }, true,
         [] { EXPECT_EQ(PcHeld(kTonic), 1200); }},
        {"pc: thirty slots taken", [] { FillPc(); }, [] { return AddPCItem(kBall, 1); }, false,
         [] { EXPECT_TRUE(AddPCItem(100, 5)) << "a held item still stacks"; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        c.setup();
        // The act has to run before the check, since a check may change the inventory itself: the
        // last row's adds 5 more of a held item.
        EXPECT_EQ(c.act(), c.ok);
        c.check();
    }
}

TEST_F(ItemTest, ItemZeroIsRefusedWithNothingChanged)
{
    AddBagItem(kTonic, 2);
    RemoveBagItem(kTonic, 2);   // slot 0 is empty again
    // Taken after the add and the remove, so the comparison starts from a bag that has been
    // written to. It must also come before the compaction below, which may rewrite slots.
    std::vector<u8> bag = Bag();
    EXPECT_FALSE(CheckBagHasSpace(ITEM_NONE, 1));
    EXPECT_FALSE(AddBagItem(ITEM_NONE, 5));
    // An empty slot has id 0, so a plain search for item 0 would find one, and removing 0 of it
    // would seem to succeed. The answer must still be no.
    EXPECT_FALSE(RemoveBagItem(ITEM_NONE, 0));
    EXPECT_EQ(Bag(), bag);
    BagPocketCompaction(gBagPockets[0].itemSlots, gBagPockets[0].capacity);
    EXPECT_FALSE(IsPocketNotEmpty(POCKET_ITEMS));
    EXPECT_EQ(BagGetQuantityByPocketPosition(POCKET_ITEMS, 0), 0);

    EXPECT_FALSE(AddPCItem(ITEM_NONE, 5));
    EXPECT_EQ(CountItemsInPC(), 0);
    // The count goes by id and would miss an amount stored beside id 0, so the quantity is looked
    // at as well.
    EXPECT_EQ(gSaveBlock1Ptr->pcItems[0].quantity, 0);
}

TEST_F(ItemTest, RemovingLooksAtTheFirstSlotAndLeavesItInPlace)
{
    ASSERT_TRUE(AddBagItem(kTonic, 5));
    ASSERT_TRUE(AddBagItem(kBall, 1));
    // Puts a second stack of the same item in by hand, as adding would have stacked onto slot 0.
    // The 0 is a placeholder until the next line stores the keyed 50.
    gBagPockets[0].itemSlots[3] = {kTonic, 0};
    SetBagItemQuantity(&gBagPockets[0].itemSlots[3].quantity, 50);
    // The bag holds 5 + 50, but just the 5 of slot 0 count. Asking for 6 fails, and so does
    // removing 6, with nothing taken.
    EXPECT_FALSE(CheckBagHasItem(kTonic, 6)) << "later slots are not looked at";
    EXPECT_FALSE(RemoveBagItem(kTonic, 6));
    EXPECT_EQ(BagGetQuantityByItemId(kTonic), 5);
    EXPECT_TRUE(RemoveBagItem(kTonic, 5));
    // Using up a stack clears its id without moving later slots up. The gap at 0 is the first
    // empty slot until a compaction runs.
    EXPECT_EQ(gBagPockets[0].itemSlots[0].itemId, ITEM_NONE);
    EXPECT_EQ(BagPocketGetFirstEmptySlot(0), 0);
    EXPECT_EQ(BagGetQuantityByItemId(kTonic), 50) << "the next slot holding it answers now";

    ASSERT_TRUE(AddPCItem(kTonic, 4));
    // RemovePCItem's result is not used here, so the amounts tell what happened: 5 from 4 leaves
    // 4, and 4 from 4 empties the slot.
    RemovePCItem(kTonic, 5);
    EXPECT_EQ(PcHeld(kTonic), 4) << "more than held changes nothing";
    RemovePCItem(kTonic, 4);
    EXPECT_EQ(gSaveBlock1Ptr->pcItems[0].itemId, ITEM_NONE);
    EXPECT_EQ(PCItemsGetFirstEmptySlot(), 0);
}

TEST_F(ItemTest, ReadsByPositionStayInsideThePockets)
{
    SetPocket(POCKET_BERRY_POUCH, {{kBerry, 7}});
    struct Case
    {
        u8 pocket;
        u16 slot;
        u16 item, quantity;
    };
    // The slots run from 0 to capacity - 1, so the second row is the last real slot and the third
    // is one past it. Pocket 0 would index before the table and pocket 6 behind it. All of these
    // read as item 0 with quantity 0.
    const Case cases[] = {
        {POCKET_BERRY_POUCH, 0, kBerry, 7},
        {POCKET_BERRY_POUCH, BAG_BERRIES_COUNT - 1, 0, 0},
        {POCKET_BERRY_POUCH, BAG_BERRIES_COUNT, 0, 0},
        {POCKET_NONE, 0, 0, 0},
        {6, 0, 0, 0},
        {0xFF, 0xFFFF, 0, 0},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(BagGetItemIdByPocketPosition(c.pocket, c.slot), c.item) << (int)c.pocket << " " << c.slot;
        EXPECT_EQ(BagGetQuantityByPocketPosition(c.pocket, c.slot), c.quantity) << (int)c.pocket << " " << c.slot;
    }
    EXPECT_TRUE(IsPocketNotEmpty(POCKET_BERRY_POUCH));
    EXPECT_FALSE(IsPocketNotEmpty(POCKET_ITEMS));
    EXPECT_FALSE(IsPocketNotEmpty(0));
    EXPECT_FALSE(IsPocketNotEmpty(6));
    // This call takes the index from 0, unlike IsPocketNotEmpty, which takes the pocket id from 1.
    // Index 4 is the berry pouch, whose one berry leaves slot 1 free. Index 5 is past the table
    // and gives -1, the same answer as a full pocket.
    EXPECT_EQ(BagPocketGetFirstEmptySlot(4), 1);
    EXPECT_EQ(BagPocketGetFirstEmptySlot(5), -1);
    FillPocket(POCKET_CRITTER_BALLS, 200);
    EXPECT_EQ(BagPocketGetFirstEmptySlot(2), -1);
}

TEST_F(ItemTest, TheMachinePocketPutsTheEightFirst)
{
    BagPocket *tm = &gBagPockets[POCKET_TM_CASE - 1];
    // The machines are out of order and have a gap between them. The sort by id gives kTm01,
    // kTm05, kHiddenMachine2; then the hidden machine moves to the front and the others keep their
    // order.
    SetPocket(POCKET_TM_CASE, {{kTm05, 3}, {0, 0}, {kHiddenMachine2, 1}, {kTm01, 9}});
    SortPocketAndPlaceHMsFirst(tm);
    EXPECT_EQ(PocketHead(POCKET_TM_CASE, 4), (Slots{{kHiddenMachine2, 1}, {kTm01, 9}, {kTm05, 3}, {0, 0}}));
    // A quantity of 0 is stored as the low half of the key. A raw 0 left in an empty slot would
    // decode to some other amount.
    EXPECT_EQ(tm->itemSlots[3].quantity, (u16)kKey) << "the empty tail is written back keyed";

    // Without heap for the buffer the pocket is left sorted and keyed.
    SetPocket(POCKET_TM_CASE, {{kTm05, 3}, {kHiddenMachine2, 1}, {kTm01, 9}});
    std::vector<void *> blocks;
    // Takes 64-byte blocks until none is left, so that the sort cannot get its buffer. The blocks
    // are kept in order to give them back afterwards.
    for (void *p = Alloc(64); p != nullptr; p = Alloc(64))
        blocks.push_back(p);
    SortPocketAndPlaceHMsFirst(tm);
    // The sort has run, but the step that brings the hidden machines forward has not. The
    // quantities still decode, so giving up midway must not leave them unkeyed.
    EXPECT_EQ(PocketHead(POCKET_TM_CASE, 4), (Slots{{kTm01, 9}, {kTm05, 3}, {kHiddenMachine2, 1}, {0, 0}}));
    for (void *p : blocks)
        Free(p);

    // Only machines: nothing past the sort.
    SetPocket(POCKET_TM_CASE, {{kTm05, 3}, {kTm01, 9}});
    SortPocketAndPlaceHMsFirst(tm);
    EXPECT_EQ(PocketHead(POCKET_TM_CASE, 3), (Slots{{kTm01, 9}, {kTm05, 3}, {0, 0}}));
}

TEST_F(ItemTest, CompactionsJudgeEmptinessTheirOwnWay)
{
    // The bag judges a slot by its quantity: an id with quantity 0 goes to
    // the end, and the order of the held slots stays.
    SetPocket(POCKET_ITEMS, {{kTonic, 0}, {30, 2}, {0, 0}, {20, 5}});
    BagPocketCompaction(gBagPockets[0].itemSlots, gBagPockets[0].capacity);
    // Items 30 and 20 move up in their old order, unsorted. The tonic without quantity keeps its
    // id but ends in the very last slot, behind the empty ones.
    EXPECT_EQ(PocketHead(POCKET_ITEMS, 3), (Slots{{30, 2}, {20, 5}, {0, 0}}));
    EXPECT_EQ(gBagPockets[0].itemSlots[BAG_ITEMS_COUNT - 1].itemId, kTonic);

    SetPocket(POCKET_BERRY_POUCH, {{150, 1}, {0, 0}, {kBerry, 0}, {kBerry, 4}, {134, 2}});
    SortAndCompactBagPocket(&gBagPockets[POCKET_BERRY_POUCH - 1]);
    // This one sorts by id as well: 134, kBerry, 150. The kBerry entry with quantity 0 is not
    // among the first four slots, so it neither merges with the 4 nor stands before an empty slot.
    EXPECT_EQ(PocketHead(POCKET_BERRY_POUCH, 4), (Slots{{134, 2}, {kBerry, 4}, {150, 1}, {0, 0}}));

    // The PC judges by id and keeps the order of the rest.
    ItemSlot *pc = gSaveBlock1Ptr->pcItems;
    // Slots 1, 4 and 29 are taken. Slot 5 has a quantity but no id, which the PC counts as empty,
    // hence the count of 3. The compaction gives 30, 20, 10: slot order, not id order.
    pc[1] = {30, 1};
    pc[4] = {20, 2};
    pc[5] = {0, 7};
    pc[29] = {10, 3};
    EXPECT_EQ(CountItemsInPC(), 3);
    ItemPcCompaction();
    EXPECT_EQ(pc[0].itemId, 30);
    EXPECT_EQ(pc[1].itemId, 20);
    EXPECT_EQ(pc[2].itemId, 10);
    EXPECT_EQ(pc[2].quantity, 3);
    EXPECT_EQ(PCItemsGetFirstEmptySlot(), 3);
}

TEST_F(ItemTest, AKeyRenewalLeavesEveryDecodedAmountAsItWas)
{
    // Set first, since the money and the berry powder below are written through these pointers.
    SetSaveBlocksPointers();
    ClearBag();
    ASSERT_TRUE(AddBagItem(kTonic, 42));
    ASSERT_TRUE(AddBagItem(kBerry, 3));
    ASSERT_TRUE(AddPCItem(kBall, 9));
    SetMoney(&gSaveBlock1Ptr->money, 123456);
    SetCoins(777);
    SetBerryPowder(&gSaveBlock2Ptr->vezevEzida.berryPowderAmount, 4321);
    // Decoded amounts of every slot in every pocket. Empty ones are included because they hold a
    // keyed 0, which would decode wrongly if the renewal skipped them.
    std::vector<u16> before;
    for (u8 pocket = 1; pocket <= NUM_BAG_POCKETS; pocket++)
        for (u16 slot = 0; slot < gBagPockets[pocket - 1].capacity; slot++)
            before.push_back(BagGetQuantityByPocketPosition(pocket, slot));
    // Both are copied by value before the renewal; afterwards the save data is read through the
    // pointers again, as they may point elsewhere.
    u32 oldKey = gSaveBlock2Ptr->encryptionKey;
    u16 storedPc = gSaveBlock1Ptr->pcItems[0].quantity;

    // A fixed random state makes the run repeatable.
    gRngValue = 0x600DF00D;
    MoveSaveBlocks_ResetHeap();

    // With an unchanged key the comparisons below would pass without any amount having been stored
    // anew, so the test stops here in that case.
    ASSERT_NE(gSaveBlock2Ptr->encryptionKey, oldKey);
    std::vector<u16> after;
    for (u8 pocket = 1; pocket <= NUM_BAG_POCKETS; pocket++)
        for (u16 slot = 0; slot < gBagPockets[pocket - 1].capacity; slot++)
            after.push_back(BagGetQuantityByPocketPosition(pocket, slot));
    EXPECT_EQ(after, before) << "empty slots too";
    EXPECT_EQ(BagGetQuantityByItemId(kTonic), 42);
    EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 123456u);
    EXPECT_EQ(GetCoins(), 777);
    EXPECT_EQ(GetBerryPowder(), 4321u);
    // The PC's amount is compared as stored. Were it put through the key change like the bag's,
    // the plain 9 would be spoiled.
    EXPECT_EQ(gSaveBlock1Ptr->pcItems[0].quantity, storedPc) << "PC quantities are plain";
    EXPECT_EQ(storedPc, 9);
}

TEST_F(ItemTest, StoryItemsRecordTheirGainWithTheMapSection)
{
    // Measured before the first record is made and compared at the end, so that a block kept by
    // any of the rows shows up.
    const u32 freeBefore = orvane_test::LargestFreeBlock();
    gMapHeader.regionMapSectionId = 0x5A;
    struct Case
    {
        u16 item;
        u8 mapGroup, mapNum;
        bool records;
    };
    // The town map is recorded on map 4.2 alone: 4.3 and 3.2 each match just one half of the
    // location and are not. The tonic on 4.2 shows that the place by itself is not enough.
    const Case cases[] = {
        {kStoryItem, 0, 0, true},
        {ITEM_RO_ROVUZE, 3, 3, true},
        {kPlainKeyItem, 0, 0, false},
        {ITEM_TUTORIAL_TV, 0, 0, true},
        {370, 0, 0, false},
        {ITEM_LAST_STORY_ITEM, 0, 0, true},
        {ITEM_TOWN_MAP, 4, 2, true},
        {ITEM_TOWN_MAP, 4, 3, false},
        {ITEM_TOWN_MAP, 3, 2, false},
        {kTonic, 4, 2, false},
    };
    for (const Case &c : cases)
    {
        gSaveBlock1Ptr->location.mapGroup = (s8)c.mapGroup;
        gSaveBlock1Ptr->location.mapNum = (s8)c.mapNum;
        // Events of the row before would otherwise be counted with this one's.
        orvane_test::ClearQuestLog();
        TrySetObtainedItemQuestLogEvent(c.item);
        std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
        EXPECT_EQ(events.size(), c.records ? 1u : 0u) << c.item;
        // The size is asked again because a failed EXPECT goes on, and events[0] of an empty
        // vector must not be read.
        if (c.records && events.size() == 1)
        {
            EXPECT_EQ(events[0].eventId, QL_EVENT_OBTAINED_STORY_ITEM) << c.item;
            EXPECT_EQ(events[0].Word(0), c.item);
            EXPECT_EQ(events[0].Word(1), 0x5A);
        }
    }
    orvane_test::ClearQuestLog();
    EXPECT_EQ(orvane_test::LargestFreeBlock(), freeBefore) << "the record's block is given back";
}

TEST_F(ItemTest, TheItemSpecialsAnswerByNumber)
{
    struct Case
    {
        const char *what;
        std::function<void()> setup;
        u16 result;
    };
    // The first row puts the berry straight into its slot, since AddBagItem would bring the pouch
    // along. The third row relies on just that: one call gives both the berry and the pouch.
    const Case berries[] = {
        {"no pouch", [] { SetPocket(POCKET_BERRY_POUCH, {{kBerry, 1}}); }, 0},
        {"pouch without berries", [] { AddBagItem(ITEM_BERRY_POUCH, 1); }, 0},
        {"pouch and a berry", [] { AddBagItem(kBerry, 1); }, 1},
        {"pouch and the last berry type", [] { AddBagItem(ITEM_RECORD_BERRY, 1); }, 1},
    };
    for (const Case &c : berries)
    {
        SetUp();
        c.setup();
        // A value no row expects, so a special that writes no result fails even in the rows that
        // want 0.
        gSpecialVar_Result = 0xBEEF;
        gSpecials[411]();
        EXPECT_EQ(gSpecialVar_Result, c.result) << c.what;
    }

    // The two swap bikes change into each other; the bicycle and an empty registration stay as
    // they are.
    const u16 swaps[][2] = {{ITEM_SWAP_BIKE_A, ITEM_SWAP_BIKE_B}, {ITEM_SWAP_BIKE_B, ITEM_SWAP_BIKE_A},
                            {ITEM_BICYCLE, ITEM_BICYCLE}, {0, 0}};
    for (const auto &s : swaps)
    {
        gSaveBlock1Ptr->registeredItem = s[0];
        gSpecials[130]();
        EXPECT_EQ(gSaveBlock1Ptr->registeredItem, s[1]) << s[0];
    }
}

}   // namespace
