// Storage screen item tasks driven through the selected creature's menu:
// taking an item into the hand, giving it, switching it, putting it into the
// bag (also with a full bag), the item's info panel, the refusals for mail
// and the party panel's item icons leaving with the panel.
#include <gtest/gtest.h>

#include "constants/characters.h"
#include "gfx/window.h"
#include "item/item.h"
#include "pc_options.h"
#include "storage_actions_support.h"
#include "storage_input_support.h"

namespace {

using namespace storage_world;
using critter_world::kItemPotion;
using critter_world::kItemRevive;
using orvane_test::Text;
using storage_actions_world::ShownMessage;

constexpr u8 BOX = CURSOR_AREA_IN_BOX;
constexpr u8 PARTY = CURSOR_AREA_IN_PARTY;
constexpr u16 kNoPlaceItem = 44;   // an item whose description names no place

constexpr u32 kDescAt = 64;   // where the potion's description goes in the descriptions object

class StorageItemTasksTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        storage_input_world::MenuTexts();
        storage_actions_world::MessageTexts();
        // The item messages name the item: "<word> <item>".
        SetMessage(MSG_ITEM_IS_HELD, "HELD ");
        SetMessage(MSG_CHANGED_TO_ITEM, "NOW ");
        SetMessage(MSG_PLACED_IN_BAG, "BAG ");
        storage_actions_world::EmptyBag(kItemPotion, kItemRevive);
        if (mSaved.empty())   // a case that sets up again keeps the first copies
        {
            for (u16 item : {kItemPotion, kItemRevive, kNoPlaceItem})
                mSaved.push_back(gItems[item]);
            memcpy(mSavedDesc, gItemDescriptions + kDescAt, sizeof(mSavedDesc));
        }
        SetName(kItemPotion, "POTION");
        SetName(kItemRevive, "REVIVE");
        std::vector<u8> desc = Text("HEALS A BIT");
        memcpy(gItemDescriptions + kDescAt, desc.data(), desc.size());
        gItems[kItemPotion].description = PcAddrOf(gItemDescriptions + kDescAt);
        gItems[kNoPlaceItem].description = 0xFFFFFFF0;
        gItems[kNoPlaceItem].pocket = POCKET_ITEMS;
        // The info panel's window, over the lower part of the screen.
        sCritterStorageWindowTemplates[2] = {0, 0, 12, 25, 8, 15, 0x114};
        gPcLauncherMode = 0;
    }
    void TearDown() override
    {
        storage_actions_world::RestoreBag(kItemPotion, kItemRevive);
        storage_actions_world::ZeroMessageTexts();
        const u16 items[] = {kItemPotion, kItemRevive, kNoPlaceItem};
        for (size_t i = 0; i < mSaved.size(); i++)
            gItems[items[i]] = mSaved[i];
        mSaved.clear();
        memcpy(gItemDescriptions + kDescAt, mSavedDesc, sizeof(mSavedDesc));
        sIsCritterBeingMoved = FALSE;
        sInPartyMenu = FALSE;
        StorageTest::TearDown();
    }

    static void SetMessage(u8 id, const char *word)
    {
        std::vector<u8> text = Text({word, {CHAR_DYNAMIC, 0}});
        memset(storage_actions_world::MessageText(id), EOS, STORAGE_MSG_TEXT_CAPACITY);
        memcpy(storage_actions_world::MessageText(id), text.data(), text.size());
    }
    static void SetName(u16 item, const char *name)
    {
        std::vector<u8> text = Text(name);
        memset(gItems[item].name, EOS, ITEM_NAME_LENGTH);
        memcpy(gItems[item].name, text.data(), text.size());
    }

    static bool InMain() { return ScreenTask() == Task_CritterStorageMain; }
    static bool Shows(const char *ascii) { return orvane_test::UpToEos(gStorage->actionText) == Text(ascii); }

    static void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            Frame();
    }

    static void HoldInBox(u8 pos, u16 item)
    {
        PutInBox(StorageGetCurrentBox(), pos, critter_world::kPlain);
        SetBoxCritterData(GetBoxedCritterPtr(StorageGetCurrentBox(), pos), CRITTER_FIELD_HELD_ITEM, &item);
    }
    static u16 HeldInBox(u8 pos) { return (u16)GetBoxCritterDataAt(StorageGetCurrentBox(), pos, CRITTER_FIELD_HELD_ITEM); }
    static u16 HeldInParty(u8 slot)
    {
        return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_HELD_ITEM, nullptr);
    }

    // The hand glides to the position (its item icon shows on arrival).
    static void GoTo(u8 area, u8 pos)
    {
        sCursorArea = area;
        sCursorPosition = (s8)pos;
        TryLoadItemIconAtPos(area, pos);
        TrySetDisplayCritterData();
        ASSERT_GE(FramesUntil([] { return !IsItemIconAnimActive(); }, 60), 0);
    }

    // A on the creature opens its menu; the entry `downs` below the first
    // is chosen.
    static void Choose(int downs)
    {
        gKeys.push_back(A_BUTTON);
        ASSERT_GE(FramesUntil([] { return ScreenTask() == Task_OnSelectedCritter && gStorage->state == 2; }, 30), 0);
        for (int i = 0; i < downs; i++)
            gKeys.insert(gKeys.end(), {DPAD_DOWN, 0});
        gKeys.push_back(A_BUTTON);
        Run(2 * downs + 1);
    }

    std::vector<Item> mSaved;
    u8 mSavedDesc[16];
};

// --- The hand's moves ---

// Moving the hand with the keys shows the item of the creature it arrives
// on and puts away the one of the creature it leaves.
TEST_F(StorageItemTasksTest, TheHandShowsTheItemOfTheCreatureUnderIt)
{
    PutInParty(0);
    HoldInBox(3, kItemPotion);
    HoldInBox(4, kItemRevive);
    OpenScreen(OPTION_MOVE_ITEMS);
    GoTo(BOX, 3);
    u8 first = GetItemIconIdxByPosition(BOX, 3);
    ASSERT_LT(first, ITEM_ICON_COUNT_IN_STORAGE);
    EXPECT_FALSE(IsItemIconAtPosition(BOX, 4));

    gKeys.push_back(DPAD_RIGHT);
    ASSERT_GE(FramesUntil([] { return sCursorPosition == 4 && InMain() && !IsItemIconAnimActive(); }, 60), 0);
    EXPECT_FALSE(gStorage->itemIcons[first].active) << "the icon of the creature left stays";
    EXPECT_FALSE(IsItemIconAtPosition(BOX, 3));
    EXPECT_TRUE(IsItemIconAtPosition(BOX, 4));
    EXPECT_EQ(gStorage->displayCritterItemId, kItemRevive);
    EXPECT_EQ(HeldInBox(3), kItemPotion);   // only its icon went
}

// --- Take, give and switch ---

// The take entry lifts the creature's item into the hand and the panel shows
// it holds nothing; the give entry on an empty-handed creature puts it on
// that one, names it and waits for a key.
TEST_F(StorageItemTasksTest, TakeThenGiveMovesTheItem)
{
    PutInParty(0);
    HoldInBox(3, kItemPotion);
    PutInBox(StorageGetCurrentBox(), 4, critter_world::kPlain);
    OpenScreen(OPTION_MOVE_ITEMS);
    GoTo(BOX, 3);
    EXPECT_EQ(gStorage->displayCritterItemId, kItemPotion);

    Choose(0);   // TAKE
    EXPECT_EQ(ScreenTask(), Task_TakeItemForMoving);
    ASSERT_GE(FramesUntil(InMain, 60), 0);
    EXPECT_EQ(HeldInBox(3), 0);
    EXPECT_TRUE(IsActiveItemMoving());
    EXPECT_EQ(GetMovingItem(), kItemPotion);
    EXPECT_EQ(gStorage->displayCritterItemId, 0);
    EXPECT_EQ(gStorage->boxCrittersSprites[3]->oam.objMode, 1);

    GoTo(BOX, 4);
    Choose(0);   // GIVE
    EXPECT_EQ(ScreenTask(), Task_GiveMovingItemToCritter);
    ASSERT_GE(FramesUntil([] { return gStorage->state == 3; }, 60), 0);
    EXPECT_TRUE(Shows("HELD POTION"));
    Run(10);
    EXPECT_FALSE(InMain());   // the message waits for a key
    gKeys.push_back(B_BUTTON);
    ASSERT_GE(FramesUntil(InMain, 60), 0);
    EXPECT_EQ(HeldInBox(4), kItemPotion);
    EXPECT_EQ(HeldInBox(3), 0);
    EXPECT_FALSE(IsActiveItemMoving());
    EXPECT_EQ(gStorage->displayCritterItemId, kItemPotion);
    EXPECT_EQ(gStorage->boxCrittersSprites[4]->oam.objMode, 0);
}

// The switch entry exchanges the hand's item with the creature's: the
// creature holds the hand's item, the hand the creature's, and the message
// names the item now in the hand.
TEST_F(StorageItemTasksTest, SwitchExchangesTheItems)
{
    PutInParty(0);
    HoldInBox(3, kItemPotion);
    HoldInBox(5, kItemRevive);
    OpenScreen(OPTION_MOVE_ITEMS);
    GoTo(BOX, 3);
    Choose(0);   // TAKE
    ASSERT_GE(FramesUntil(InMain, 60), 0);

    GoTo(BOX, 5);
    Choose(0);   // SWITCH
    EXPECT_EQ(ScreenTask(), Task_SwitchSelectedItem);
    ASSERT_GE(FramesUntil([] { return gStorage->state == 3; }, 60), 0);
    EXPECT_TRUE(Shows("NOW REVIVE"));
    gKeys.push_back(A_BUTTON);
    ASSERT_GE(FramesUntil(InMain, 60), 0);
    EXPECT_EQ(HeldInBox(5), kItemPotion);
    EXPECT_EQ(GetMovingItem(), kItemRevive);
    EXPECT_TRUE(IsActiveItemMoving());
    EXPECT_EQ(gStorage->displayCritterItemId, kItemPotion);
}

// A creature's mail stays on it: taking or switching it says it cannot be
// stored, waits for a key and changes nothing.
TEST_F(StorageItemTasksTest, MailIsNeitherTakenNorSwitched)
{
    for (TaskFunc task : {Task_TakeItemForMoving, Task_SwitchSelectedItem})
    {
        SetUp();
        PutInParty(0);
        HoldInBox(3, kMailItem);
        HoldInBox(5, kItemPotion);
        OpenScreen(OPTION_MOVE_ITEMS);
        if (task == Task_SwitchSelectedItem)
        {
            GoTo(BOX, 5);
            Choose(0);   // TAKE
            ASSERT_GE(FramesUntil(InMain, 60), 0);
        }
        bool handFull = IsActiveItemMoving();
        GoTo(BOX, 3);
        SetCritterStorageTask(task);
        Run(3);
        EXPECT_EQ(ScreenTask(), Task_PrintCantStoreMail);
        EXPECT_EQ(ShownMessage(), MSG_CANT_STORE_MAIL);
        Run(10);
        EXPECT_FALSE(InMain());
        gKeys.push_back(A_BUTTON);
        ASSERT_GE(FramesUntil(InMain, 60), 0);
        EXPECT_EQ(HeldInBox(3), kMailItem);
        EXPECT_EQ(IsActiveItemMoving(), handFull);
        if (handFull)
        {
            EXPECT_EQ(GetMovingItem(), kItemPotion);
        }
        TearDown();
    }
}

// --- The bag ---

// The bag entry puts the item into the bag, names it and, after a key,
// shows the creature empty-handed; a bag with no room says so and the item
// stays on the creature.
TEST_F(StorageItemTasksTest, BagEntryStoresTheItemUnlessTheBagIsFull)
{
    for (bool full : {false, true})
    {
        SCOPED_TRACE(full);
        SetUp();
        PutInParty(0);
        HoldInBox(3, kItemPotion);
        if (full)
        {
            ASSERT_TRUE(AddBagItem(kItemPotion, MAX_BAG_ITEM_CAPACITY));
        }
        OpenScreen(OPTION_MOVE_ITEMS);
        GoTo(BOX, 3);
        Choose(1);   // BAG
        ASSERT_GE(FramesUntil([] { return gStorage->state == 2 || gStorage->state == 3; }, 60), 0);
        if (full)
        {
            EXPECT_EQ(ShownMessage(), MSG_BAG_FULL);
        }
        else
        {
            EXPECT_TRUE(Shows("BAG POTION"));
        }
        Run(10);
        EXPECT_FALSE(InMain());
        gKeys.push_back(A_BUTTON);
        ASSERT_GE(FramesUntil(InMain, 60), 0);
        EXPECT_EQ(HeldInBox(3), full ? kItemPotion : 0);
        EXPECT_EQ(gStorage->displayCritterItemId, full ? kItemPotion : 0);
        EXPECT_TRUE(CheckBagHasItem(kItemPotion, 1));
        EXPECT_EQ(CheckBagHasItem(kItemPotion, 2), full);
        EXPECT_FALSE(IsActiveItemMoving());
        TearDown();
    }
}

// --- Info ---

// Letters of the window's pixel buffer: the pixels not of the fill colour.
int InkedPixels(u8 windowId)
{
    const u8 *buffer = gWindows[windowId].tileData;
    if (buffer == nullptr)
        return -1;
    u32 bytes = (u32)gWindows[windowId].window.width * gWindows[windowId].window.height * 32;
    int inked = 0;
    for (u32 i = 0; i < bytes; i++)
    {
        inked += (buffer[i] & 0xF) != 1;
        inked += (buffer[i] >> 4) != 1;
    }
    return inked;
}

// The info entry prints the item's description into the panel, slides it in,
// waits for a key and slides it out; a description naming no place prints
// nothing.
TEST_F(StorageItemTasksTest, InfoShowsTheDescriptionUntilAKey)
{
    for (u16 item : {kItemPotion, kNoPlaceItem})
    {
        SCOPED_TRACE(item);
        SetUp();
        PutInParty(0);
        HoldInBox(3, item);
        OpenScreen(OPTION_MOVE_ITEMS);
        GoTo(BOX, 3);
        Choose(2);   // INFO
        EXPECT_EQ(ScreenTask(), Task_ShowItemInfo);
        ASSERT_GE(FramesUntil([] { return gStorage->state == 4; }, 90), 0);
        RunTextPrinters();
        if (item == kItemPotion)
        {
            EXPECT_GT(InkedPixels(STORAGE_WIN_ITEM_INFO), 0);
        }
        else
        {
            EXPECT_EQ(InkedPixels(STORAGE_WIN_ITEM_INFO), 0);
        }
        // The panel is in: its body rows hold the window's tiles.
        u16 base = GetBgAttribute(0, BG_ATTR_BASETILE);
        EXPECT_EQ(*GetBgTilemapEntry(0, 0, 12) & 0x3FF, base + 20);
        Run(10);
        EXPECT_EQ(gStorage->state, 4);
        gKeys.push_back(A_BUTTON);
        ASSERT_GE(FramesUntil(InMain, 90), 0);
        EXPECT_EQ(*GetBgTilemapEntry(0, 0, 12), 0);
        EXPECT_EQ(HeldInBox(3), item);
        TearDown();
    }
}

// --- The party panel ---

// In the party panel the entries act on the party: an item taken from a
// party creature goes into the hand and to a box creature; hiding the panel
// sends the items still showing on party creatures up with it.
TEST_F(StorageItemTasksTest, PartyItemsMoveAndLeaveWithThePanel)
{
    PutInParty(0, false, kItemRevive);
    PutInParty(1, false, kItemPotion);
    PutInBox(StorageGetCurrentBox(), 4, critter_world::kPlain);
    OpenScreen(OPTION_MOVE_ITEMS);
    SetCritterStorageTask(Task_ShowPartyCritter);
    ASSERT_GE(FramesUntil(InMain, 60), 0);
    ASSERT_TRUE(sInPartyMenu);
    GoTo(PARTY, 0);
    GoTo(PARTY, 1);
    Choose(0);   // TAKE
    ASSERT_GE(FramesUntil(InMain, 60), 0);
    EXPECT_EQ(HeldInParty(1), 0);
    EXPECT_EQ(GetMovingItem(), kItemPotion);
    EXPECT_EQ(gStorage->partySprites[1]->oam.objMode, 1);

    u8 slot0Icon = GetItemIconIdxByPosition(PARTY, 0);
    ASSERT_LT(slot0Icon, ITEM_ICON_COUNT_IN_STORAGE);
    Sprite *slot0Sprite = gStorage->itemIcons[slot0Icon].sprite;
    SetCritterStorageTask(Task_HidePartyCritter);
    ASSERT_GE(FramesUntil(InMain, 90), 0);
    EXPECT_FALSE(sInPartyMenu);
    EXPECT_FALSE(gStorage->itemIcons[slot0Icon].active);
    EXPECT_LT(slot0Sprite->y + slot0Sprite->y2, -16);
    EXPECT_TRUE(IsActiveItemMoving());   // the hand's item stays with the hand

    GoTo(BOX, 4);
    Choose(0);   // GIVE
    gKeys.insert(gKeys.end(), 20, 0);
    gKeys.push_back(A_BUTTON);
    ASSERT_GE(FramesUntil(InMain, 90), 0);
    EXPECT_EQ(HeldInBox(4), kItemPotion);
    EXPECT_EQ(HeldInParty(0), kItemRevive);
    EXPECT_EQ(HeldInParty(1), 0);
}

}   // namespace
