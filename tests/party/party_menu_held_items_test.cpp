// Held items and mail on party creatures: gives through the bag with their
// swaps and mail writing (kept or undone), taking items and mail, gives that
// start in an item screen or the item PC (a full bag losing nothing), stored
// mail, the damaged-save mends, and the options on a zero party without game
// data.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "gfx/menu.h"
#include "gfx/sprite.h"
#include "easy_chat_keys.h"
#include "item/easy_chat.h"
#include "item/easy_chat_2.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "item/mail.h"
#include "item/mail_data.h"
#include "item/player_pc.h"
#include "party/party_menu_held_items.h"
#include "party/party_menu_input.h"
#include "party/party_menu_item_use.h"
#include "party_conversation_support.h"
#include "script/event_data.h"
#include "system/heap.h"
#include "system/main.h"

namespace {

using namespace party_conversation;

constexpr u16 A = A_BUTTON, DOWN = DPAD_DOWN;
constexpr u16 kPotion = critter_world::kItemPotion;
constexpr u16 kHeal = critter_world::kItemFullHeal;
constexpr u16 kMailItem = ITEM_ORANGE_MAIL;

void (*sStart)(u8 taskId);

// The menu's first task: once the fade-in has ended, the step under test.
void Task_StartAfterFade(u8 taskId)
{
    if (!gPaletteFade.active)
        sStart(taskId);
}

void Hold(u8 slot, u16 item)
{
    SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_HELD_ITEM, &item);
}

u8 MailId(u8 slot)
{
    return (u8)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_MAIL, nullptr);
}

// Every slot of the items pocket taken: two potions first, then others.
void FillItemsPocket()
{
    AddBagItem(kPotion, 2);
    for (u16 item = 50; item < 120; item++)
    {
        gItems[item].pocket = POCKET_ITEMS;
        if (!AddBagItem(item, 1))
            break;
    }
}

class HeldItemsTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        Install();
        easy_chat_keys::InstallOneWord();
        bag_choice::ChooseInBag(ITEM_NONE);
        gPlayerPcMenuManager = {};
        gFieldCallTrace = party_world::RecordCall;
        party_world::gCalls.clear();
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        PartyTest::TearDown();
    }

    static Conversation Start(void (*step)(u8), u8 action, std::vector<u16> keys, int frames = 700,
                              std::vector<u16> easyChatKeys = easy_chat_keys::kWriteOneWord)
    {
        sStart = step;
        Conversation run;
        run.easyChatKeys = std::move(easyChatKeys);
        run.task = Task_StartAfterFade;
        run.action = action;
        run.keys = std::move(keys);
        run.frames = frames;
        RunConversation(run);
        return run;
    }
};

bool EditorOpened(const Conversation &run)
{
    return std::find(run.screens.begin(), run.screens.end(), CB2_EasyChatScreen) != run.screens.end();
}

bool Starts(const std::string &message, const char *prefix)
{
    return message.rfind(prefix, 0) == 0;
}

// --- Giving from the party menu ---

TEST_F(HeldItemsTest, GivesFromThePartyMenu)
{
    struct Case
    {
        const char *name;
        u16 held;     // before
        u16 chosen;   // in the bag
        bool fullBag;
        u16 written;   // 1: a word is written in the word editor, 0: it is left
        std::vector<u16> keys;
        const char *lastMessage;
        u16 heldAfter;
        u16 chosenInBag, heldInBag;   // afterwards
    };
    const Case cases[] = {
        {"a give shows the icon", ITEM_NONE, kPotion, false, 1, {}, "GAVE", kPotion, 0, 0},
        {"a swap puts the old item into the bag", kHeal, kPotion, false, 1, {A}, "SWITCHED", kPotion, 0, 1},
        {"declining the swap changes nothing", kHeal, kPotion, false, 1, {DOWN, A}, "HOLDS", kHeal, 1, 0},
        {"a swap with a full bag keeps both", kHeal, kPotion, true, 1, {A}, "FULL", kHeal, 2, 0},
        {"a written mail is given", ITEM_NONE, kMailItem, false, 1, {}, "GAVE", kMailItem, 0, 0},
        {"a written mail swapped in", kHeal, kMailItem, false, 1, {A}, "SWITCHED", kMailItem, 0, 1},
        {"an unwritten mail undoes the give", kHeal, kMailItem, false, 0, {A}, "HOLDS", kHeal, 1, 0},
        {"an unwritten mail on an empty hand", ITEM_NONE, kMailItem, false, 0, {}, "", ITEM_NONE, 1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Hold(0, c.held);
        if (c.fullBag)
            FillItemsPocket();
        else
            AddBagItem(c.chosen, 1);
        bag_choice::ChooseInBag(c.chosen);
        Conversation run = Start(CursorCB_Give, PM_ACTION_CHOOSE, c.keys, 1400,
                                 c.written ? easy_chat_keys::kWriteOneWord : easy_chat_keys::kQuit);
        EXPECT_EQ(run.keysPressed, c.keys.size());
        if (*c.lastMessage != '\0')
        {
            ASSERT_FALSE(run.messages.empty());
            EXPECT_TRUE(Starts(run.messages.back(), c.lastMessage)) << run.messages.back();
        }
        EXPECT_EQ(Held(0), c.heldAfter);
        EXPECT_EQ(BagCount(c.chosen), c.chosenInBag);
        if (c.held != ITEM_NONE)
        {
            EXPECT_EQ(BagCount(c.held), c.heldInBag);
        }
        // A mail held has its record; an undone one leaves every record free.
        bool mail = ItemIsMail(c.heldAfter);
        EXPECT_EQ(MailId(0) < MAIL_COUNT, mail);
        EXPECT_EQ(gSaveBlock1Ptr->mail[0].itemId, mail ? kMailItem : ITEM_NONE);
        EXPECT_EQ(EditorOpened(run), ItemIsMail(c.chosen) && !c.fullBag);
        if (c.written && ItemIsMail(c.heldAfter))
        {
            EXPECT_EQ(gSaveBlock1Ptr->mail[0].words[0], easy_chat_keys::kTheWord);
        }
        // Back in the menu, choosing, with the icon as the creature holds.
        EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
        ASSERT_NE(sPartyMenuBoxes, nullptr);
        u8 icon = sPartyMenuBoxes[0].itemSpriteId;
        if (icon < MAX_SPRITES)
        {
            EXPECT_EQ(gSprites[icon].invisible, c.heldAfter == ITEM_NONE);
        }
    }
}

// --- Taking ---

TEST_F(HeldItemsTest, TakingItemsAndMail)
{
    struct Case
    {
        const char *name;
        void (*option)(u8);
        u16 held;
        bool mailRecord;   // the mail has a record of the store
        bool fullMailbox;
        bool fullBag;
        std::vector<u16> keys;
        const char *lastMessage;
        u16 heldAfter;
        u16 inBag;       // of the held item, afterwards
        int inMailbox;   // records of the mailbox in use
    };
    const Case cases[] = {
        {"take an item", CursorCB_TakeItem, kHeal, false, false, false, {}, "TOOK", ITEM_NONE, 1, 0},
        {"take with a full bag", CursorCB_TakeItem, kHeal, false, false, true, {}, "FULL", kHeal, 0, 0},
        {"nothing to take", CursorCB_TakeItem, ITEM_NONE, false, false, false, {}, "NOT HOLDING", ITEM_NONE, 0, 0},
        {"mail to the PC", CursorCB_TakeMail, kMailItem, true, false, false, {A}, "SENT", ITEM_NONE, 0, 1},
        {"mail to a full mailbox stays", CursorCB_TakeMail, kMailItem, true, true, false, {A}, "MAILBOX FULL", kMailItem, 0, 10},
        {"a lost mail's item goes to the bag", CursorCB_TakeMail, kMailItem, true, false, false, {DOWN, A, A}, "MAIL TAKEN", ITEM_NONE, 1, 0},
        {"keeping the mail after all", CursorCB_TakeMail, kMailItem, true, false, false, {DOWN, A, DOWN, A}, "LOSE", kMailItem, 0, 0},
        {"a lost mail with a full bag stays", CursorCB_TakeMail, kMailItem, true, false, true, {DOWN, A, A}, "FULL", kMailItem, 0, 0},
        {"a mail without a record is taken once", CursorCB_TakeMail, kMailItem, false, false, false, {DOWN, A, A}, "MAIL TAKEN", ITEM_NONE, 1, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.mailRecord)
            ASSERT_EQ(GiveMailToCritter(&gPlayerParty[0], kMailItem), 0);
        else
        {
            Hold(0, c.held);
            u8 badId = 200;   // names no record
            SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MAIL, &badId);
        }
        if (c.fullMailbox)
            for (u8 i = PARTY_MAIL_SLOTS; i < MAIL_COUNT; i++)
                gSaveBlock1Ptr->mail[i].itemId = kMailItem;
        if (c.fullBag)
        {
            gItems[kMailItem].pocket = POCKET_ITEMS;
            FillItemsPocket();
        }
        Conversation run = Start(c.option, PM_ACTION_CHOOSE, c.keys);
        EXPECT_EQ(run.keysPressed, c.keys.size());
        ASSERT_FALSE(run.messages.empty());
        EXPECT_TRUE(Starts(run.messages.back(), c.lastMessage)) << run.messages.back();
        EXPECT_EQ(Held(0), c.heldAfter);
        if (c.held != ITEM_NONE)
        {
            EXPECT_EQ(BagCount(c.held), c.inBag);
        }
        int used = 0;
        for (u8 i = PARTY_MAIL_SLOTS; i < MAIL_COUNT; i++)
            used += gSaveBlock1Ptr->mail[i].itemId != ITEM_NONE;
        EXPECT_EQ(used, c.inMailbox);
        // The creature's own record is freed once the mail is off it.
        EXPECT_EQ(gSaveBlock1Ptr->mail[0].itemId, c.heldAfter == kMailItem && c.mailRecord ? kMailItem : ITEM_NONE);
    }
}

// A sent mail keeps its message in the mailbox.
TEST_F(HeldItemsTest, MailSentToThePCKeepsItsWords)
{
    ASSERT_EQ(GiveMailToCritter(&gPlayerParty[0], kMailItem), 0);
    gSaveBlock1Ptr->mail[0].words[0] = 0x1234;
    gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS].itemId = kMailItem;   // the first mailbox record is taken
    Start(CursorCB_TakeMail, PM_ACTION_CHOOSE, {A});
    EXPECT_EQ(gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + 1].itemId, kMailItem);
    EXPECT_EQ(gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + 1].words[0], 0x1234);
    EXPECT_EQ(MailId(0), MAIL_SLOT_NONE);
}

// --- Giving from an item screen, the item PC and the mailbox ---

TEST_F(HeldItemsTest, GivesFromItemScreensAndTheItemPC)
{
    struct Case
    {
        const char *name;
        u8 action;
        u16 held;
        u16 given;
        std::vector<u16> keys;
        const char *lastMessage;
        u16 heldAfter;
        u16 givenInBag, givenInPc, heldInBag;
    };
    const Case cases[] = {
        {"from the bag", PM_ACTION_GIVE_BAG_ITEM, ITEM_NONE, kPotion, {}, "GAVE", kPotion, 0, 0, 0},
        {"from the item PC", PM_ACTION_GIVE_PC_ITEM, ITEM_NONE, kPotion, {}, "GAVE", kPotion, 0, 0, 0},
        {"a swap from the item PC puts the old item into the bag", PM_ACTION_GIVE_PC_ITEM, kHeal, kPotion, {A}, "SWITCHED", kPotion, 0, 0, 1},
        {"declined", PM_ACTION_GIVE_PC_ITEM, kHeal, kPotion, {DOWN, A}, "HOLDS", kHeal, 0, 1, 0},
        {"a mail holder must lose its mail first", PM_ACTION_GIVE_BAG_ITEM, kMailItem, kPotion, {}, "REMOVE MAIL", kMailItem, 1, 0, 0},
        {"mail from the item PC", PM_ACTION_GIVE_PC_ITEM, ITEM_NONE, kMailItem, {}, "GAVE", kMailItem, 0, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Hold(0, c.held);
        if (c.action == PM_ACTION_GIVE_PC_ITEM)
            AddPCItem(c.given, 1);
        else
            AddBagItem(c.given, 1);
        gPartyMenu.bagItem = c.given;
        Conversation run = Start(TryGiveItemOrMailToSelectedCritter, c.action, c.keys, 1400);
        EXPECT_EQ(run.keysPressed, c.keys.size());
        ASSERT_FALSE(run.messages.empty());
        EXPECT_TRUE(Starts(run.messages.back(), c.lastMessage)) << run.messages.back();
        EXPECT_EQ(Held(0), c.heldAfter);
        EXPECT_EQ(BagCount(c.given), c.givenInBag);
        EXPECT_EQ(PcCount(c.given), c.givenInPc);
        if (c.held != ITEM_NONE && c.held != kMailItem)
        {
            EXPECT_EQ(BagCount(c.held), c.heldInBag);
        }
        // A give from an item screen always goes back to it.
        EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);
    }
}

// A swap from an item screen or the item PC when the bag has no room for the
// held item: the creature keeps it and the given item goes back where it came
// from.
TEST_F(HeldItemsTest, ASwapFromItemScreensWithAFullBagLosesNothing)
{
    const struct
    {
        const char *name;
        u8 action;
        u16 givenInBag, givenInPc;   // afterwards (the full pocket holds two)
    } cases[] = {
        {"from the bag", PM_ACTION_GIVE_BAG_ITEM, 2, 0},
        {"from the item PC", PM_ACTION_GIVE_PC_ITEM, 2, 1},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Hold(0, kHeal);
        FillItemsPocket();
        if (c.action == PM_ACTION_GIVE_PC_ITEM)
            AddPCItem(kPotion, 1);
        gPartyMenu.bagItem = kPotion;
        Conversation run = Start(TryGiveItemOrMailToSelectedCritter, c.action, {A}, 1400);
        EXPECT_EQ(run.keysPressed, 1u);
        ASSERT_FALSE(run.messages.empty());
        EXPECT_TRUE(Starts(run.messages.back(), "FULL")) << run.messages.back();
        EXPECT_EQ(Held(0), kHeal);
        EXPECT_EQ(BagCount(kHeal), 0u);
        EXPECT_EQ(BagCount(kPotion), c.givenInBag);
        EXPECT_EQ(PcCount(kPotion), c.givenInPc);
        EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);
    }
}

// The party menu opened by an item screen returns to the screen of the
// item's pocket.
TEST_F(HeldItemsTest, ItemScreensGetTheirItemBack)
{
    const struct
    {
        u16 item;
        MainCallback exit;
    } cases[] = {{kTM, CB2_ReturnToTMCaseMenu}, {kPotion, CB2_ReturnToBagMenu}};
    InitHeap(gHeap, HEAP_SIZE);   // the opening takes its working record
    for (const auto &c : cases)
    {
        gSpecialVar_ItemId = c.item;
        CB2_ChooseCritterToGiveItem();
        EXPECT_EQ(gPartyMenu.exitCallback, c.exit);
        EXPECT_EQ(gPartyMenu.action, PM_ACTION_GIVE_BAG_ITEM);
        EXPECT_EQ(gPartyMenu.bagItem, c.item);
        FreePartyPointers();
    }
}

TEST_F(HeldItemsTest, StoredMailFromTheMailbox)
{
    struct Case
    {
        const char *name;
        u16 held;
        u8 cursor, above;   // the mailbox list's position
        const char *lastMessage;
        u16 heldAfter;
        bool recordCleared;
    };
    const Case cases[] = {
        {"a free hand takes the mail", ITEM_NONE, 1, 2, "TRANSFERRED", kMailItem, true},
        {"a held item refuses it", kHeal, 1, 2, "HOLDING", kHeal, false},
        {"a position past the mailbox gives nothing", ITEM_NONE, 8, 5, "", ITEM_NONE, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Hold(0, c.held);
        Mail *stored = &gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + 3];
        stored->itemId = kMailItem;
        stored->words[2] = 0x0ABC;
        gPlayerPcMenuManager.cursorPos = c.cursor;
        gPlayerPcMenuManager.itemsAbove = c.above;
        Conversation run = Start(TryGiveMailToSelectedCritter, PM_ACTION_GIVE_MAILBOX_MAIL, {});
        if (*c.lastMessage != '\0')
        {
            ASSERT_FALSE(run.messages.empty());
            EXPECT_TRUE(Starts(run.messages.back(), c.lastMessage)) << run.messages.back();
        }
        else
            EXPECT_TRUE(run.messages.empty());
        EXPECT_EQ(Held(0), c.heldAfter);
        EXPECT_EQ(stored->itemId, c.recordCleared ? ITEM_NONE : kMailItem);
        if (c.heldAfter == kMailItem)
        {
            EXPECT_EQ(gSaveBlock1Ptr->mail[MailId(0)].words[2], 0x0ABC);
        }
        EXPECT_EQ(gMain.callback2, party_windows::CB2_Exited);
    }
}

// --- A damaged save: no free mail record ---

// With the six party records all in use a mail cannot be given: it stays
// where it was and the player chooses again; no record past the store is
// written.
TEST_F(HeldItemsTest, AMailGiveWithoutAFreeRecordKeepsTheMail)
{
    struct Case
    {
        const char *name;
        void (*step)(u8);
        u8 action;
        u16 held;
        std::vector<u16> keys;
    };
    const Case cases[] = {
        {"from the bag", TryGiveItemOrMailToSelectedCritter, PM_ACTION_GIVE_BAG_ITEM, ITEM_NONE, {}},
        {"swapped in from the bag", TryGiveItemOrMailToSelectedCritter, PM_ACTION_GIVE_BAG_ITEM, kHeal, {A}},
        {"from the party menu", CursorCB_Give, PM_ACTION_CHOOSE, ITEM_NONE, {}},
        {"swapped in from the party menu", CursorCB_Give, PM_ACTION_CHOOSE, kHeal, {A}},
        {"from the mailbox", TryGiveMailToSelectedCritter, PM_ACTION_GIVE_MAILBOX_MAIL, ITEM_NONE, {}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        for (u8 i = 0; i < PARTY_MAIL_SLOTS; i++)
            gSaveBlock1Ptr->mail[i].itemId = kMailItem;
        gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS].itemId = kMailItem;   // the stored mail
        Hold(0, c.held);
        AddBagItem(kMailItem, 1);
        bag_choice::ChooseInBag(kMailItem);
        gPartyMenu.bagItem = kMailItem;
        Conversation run = Start(c.step, c.action, c.keys);
        EXPECT_EQ(run.keysPressed, c.keys.size());
        EXPECT_EQ(Held(0), c.held);
        EXPECT_EQ(BagCount(kMailItem), 1);
        EXPECT_EQ(gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS].itemId, kMailItem);
        if (c.held != ITEM_NONE)
        {
            EXPECT_EQ(BagCount(c.held), 0);
        }
        EXPECT_FALSE(EditorOpened(run));
        // Still in the menu, choosing a creature.
        EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
        u8 task = MenuTask();
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
    }
}

// A mail is read in the mail view, which closes on A and hands back to the
// menu; a mail whose id names no record is not read.
TEST_F(HeldItemsTest, ReadingAMailOpensTheViewAndComesBack)
{
    for (u8 id : {(u8)0, (u8)16, (u8)0xFE})
    {
        SCOPED_TRACE((int)id);
        SetUp();
        Hold(0, kMailItem);
        gSaveBlock1Ptr->mail[0].itemId = kMailItem;
        SetCritterData(&gPlayerParty[0], CRITTER_FIELD_MAIL, &id);
        sStart = CursorCB_Read;
        Conversation run;
        run.task = Task_StartAfterFade;
        run.keys = {};
        run.sceneKeys = A_BUTTON;
        run.frames = 700;
        RunConversation(run);
        bool viewed = std::find(run.screens.begin(), run.screens.end(), CB2_RunShowMailCB) != run.screens.end();
        EXPECT_EQ(viewed, id == 0);
        EXPECT_EQ(sMailViewResources, nullptr);
        EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    }
}

// --- Zero pack ---

// Every option and give on a party of no creatures and zero game data
// comes back to the menu or leaves it.
TEST_F(HeldItemsTest, OptionsOnAZeroParty)
{
    void (*const steps[])(u8) = {CursorCB_Item, CursorCB_Give, CursorCB_TakeItem,
                                 CursorCB_Mail, CursorCB_Read, CursorCB_TakeMail,
                                 TryGiveItemOrMailToSelectedCritter, TryGiveMailToSelectedCritter};
    for (void (*step)(u8) : steps)
    {
        SetUp();
        party_world::ClearMenuData();
        ZeroPlayerPartyCritters();
        gPlayerPartyCount = 0;
        memset(gSaveBlock1Ptr->mail, 0, sizeof(gSaveBlock1Ptr->mail));
        Start(step, PM_ACTION_CHOOSE, {}, 300);
        EXPECT_TRUE(gMain.callback2 == CB2_UpdatePartyMenu || gMain.callback2 == party_windows::CB2_Exited)
            << (void *)step << " " << (void *)gMain.callback2;
    }
}

}   // namespace
