// Tests of the player's PC over the field: turning off the bedroom PC and
// any other, withdrawing from an empty item PC, and the mailbox: moving a
// mail to the bag (the last of one, the last of nine scrolled to the end, a
// full bag), reading and coming back to the same place, and a pack that
// holds nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/field_weather.h"
#include "frame_support.h"
#include "item/item_pc.h"
#include "item/mail.h"
#include "item/mail_data.h"
#include "item/mailbox_pc.h"
#include "item/player_pc.h"
#include "item_world.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "vnt/io_reg.h"

using namespace item_world;

namespace {

// Stands in for the overworld: text, tasks and the palette fade advance, and nothing else. A test
// can tell that no other screen has opened by comparing gMain.callback2 with it.
void CB2_Field()
{
    RunTextPrinters();
    RunTasks();
    UpdatePaletteFade();
}

void VBlankCB_Field()
{
    TransferPlttBuffer();
}

constexpr u16 kMail = ITEM_ORANGE_MAIL;
const BgTemplate kLayer = {0, 0, 31, 0, 0, 0, 0};
const WindowTemplate kNone[] = {DUMMY_WIN_TEMPLATE};

class PlayerPcTest : public ::testing::Test
{
protected:
    // Runs before each test and is called again by hand for each case of a loop, so whatever a
    // case needs fresh has to be reset here.
    void SetUp() override
    {
        InstallBag();
        SetItem(kMail, POCKET_ITEMS, "MAIL");
        ASSERT_TRUE(orvane_test::SetUpTextScreen(&kLayer, kNone));
        // The last number of a template is its first tile, and width times height tiles follow.
        // The windows must not share tiles: this one takes 26 x 4 from 0x198 and ends at 0x200,
        // and the mailbox's 10 x 18 from 0x240 ends at 0x2F4, before the next one at 0x300.
        sStandardTextBox_WindowTemplates[0] = {0, 2, 15, 26, 4, 15, 0x198};
        for (int i = 1; i <= STANDARD_TEXT_BOX_WINDOWS; i++)
            sStandardTextBox_WindowTemplates[i] = DUMMY_WIN_TEMPLATE;
        InitStandardTextBoxWindows();
        sWindowTemplate_TopMenu_3Items[0] = {0, 1, 1, 12, 6, 15, 0x120};
        sWindowTemplate_ItemStorageSubmenu[0] = {0, 1, 1, 13, 6, 15, 0x380};
        sYesNo_WindowTemplate[0] = {0, 20, 9, 5, 4, 15, 0x3D0};
        sMailboxWindowTemplates[0] = {0, 1, 1, 8, 2, 15, 0x220};
        sMailboxWindowTemplates[1] = {0, 19, 1, 10, 18, 15, 0x240};
        sMailboxWindowTemplates[2] = {0, 18, 2, 11, 10, 15, 0x300};
        gPlayerPcMenuManager = {};
        ScriptContext_Init();
        SetMainCallback2(CB2_Field);
        SetVBlankCallback(VBlankCB_Field);
    }

    // The keys are down in the first frame only, so Frames(10, A_BUTTON) is one press and nine
    // frames for the screen to settle.
    static void Frames(int n, u16 keys = 0)
    {
        BagFrame(keys);
        for (int i = 1; i < n; i++)
            BagFrame();
    }

    // n mails in the mailbox, sender "S" and the mail's number.
    static void StockMail(int n)
    {
        for (int i = 0; i < n; i++)
        {
            Mail &mail = gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + i];
            memset(&mail, 0, sizeof(mail));
            // Filled with EOS after the zeroing, so a name shorter than the field still ends.
            memset(mail.playerName, EOS, sizeof(mail.playerName));
            std::vector<u8> name = orvane_test::Text({"SENDER", {(u8)(CHAR_0 + i)}});
            memcpy(mail.playerName, name.data(), name.size() < PLAYER_NAME_LENGTH ? name.size() : PLAYER_NAME_LENGTH);
            mail.itemId = kMail;
            // The first word carries the mail's number, which lets a test tell the mails apart
            // after they have moved.
            mail.words[0] = (u16)i;
        }
    }

    // The PC's top menu, then the mailbox list.
    static void OpenMailbox()
    {
        PlayerPC();
        Frames(10);
        Frames(10, DPAD_DOWN);
        Frames(10, A_BUTTON);
    }

    // A on the selected mail, the menu's entry `entry`, then A.
    static void ChooseInMailMenu(int entry)
    {
        Frames(10, A_BUTTON);
        // The cursor starts on entry 0, so the entry's number is also the count of presses: 0
        // reads the mail, 1 moves it to the bag.
        for (int i = 0; i < entry; i++)
            Frames(2, DPAD_DOWN);
        Frames(10, A_BUTTON);
    }
};

TEST_F(PlayerPcTest, TurningOffStartsTheBedroomScriptOrResumesTheCaller)
{
    for (bool bedroom : {true, false})
    {
        SCOPED_TRACE(bedroom ? "bedroom" : "another PC");
        // Resets notInRoom and the script state, which the first case would otherwise leave to the
        // second.
        SetUp();
        if (bedroom)
            BedroomPC();
        else
            PlayerPC();
        Frames(10);
        EXPECT_FALSE(ScriptContext_IsEnabled());
        Frames(10, B_BUTTON);
        // One comparison serves both cases: the shutdown script must be the one set up for the
        // bedroom, and must not be for another PC.
        EXPECT_EQ(ScriptContext_Global()->cursorBase == PcAddrOf(EventScript_HearthmoorTown_PlayersHouse_2F_ShutDownPC),
                  bedroom);
        EXPECT_TRUE(ScriptContext_IsEnabled() || bedroom);
        EXPECT_EQ(gPlayerPcMenuManager.notInRoom, !bedroom);
    }
}

TEST_F(PlayerPcTest, WithdrawingFromAnEmptyItemPcReopensItemStorageOnItsFirstRow)
{
    ClearPCItemSlots();
    PlayerPC();
    Frames(10);
    Frames(10, A_BUTTON);   // item storage
    Frames(10, A_BUTTON);   // withdraw
    // No key is pressed here, so item storage has to come back on its own after the refusal.
    Frames(30);
    EXPECT_EQ(gMain.callback2, CB2_Field) << "no item PC screen";
    EXPECT_EQ(Menu_GetCursorPos(), 0);
    // A cursor that moves shows that the reopened menu reads input again, not just that it is
    // drawn.
    Frames(2, DPAD_DOWN);
    EXPECT_EQ(Menu_GetCursorPos(), 1);
    // With an item the screen fades out into the item PC.
    AddPCItem(kTonic, 2);
    Frames(2, DPAD_UP);
    Frames(2, A_BUTTON);
    // Either callback will do, as the setup may already have handed over to the main loop. A
    // negative result means that the wait ran out.
    EXPECT_GE(BagFramesUntil([] { return gMain.callback2 == ItemPc_RunSetup || gMain.callback2 == ItemPc_MainCB; }),
              0);
    EXPECT_EQ(gFieldCallback, CB2_ReturnFromWithdrawMenu);
    EXPECT_FALSE(sListMenuState.initialized) << "the next opening switches on with the effect";
    // B closes the item PC until its state is freed, so nothing stays allocated for the next test.
    // The bound keeps a screen that will not close from hanging the run.
    for (int i = 0; i < 300 && sStateDataPtr != nullptr; i++)
        BagFrame(B_BUTTON);
}

TEST_F(PlayerPcTest, MovingAMailToTheBag)
{
    struct Case
    {
        const char *what;
        int mails;
        int downs, ups;   // cursor moves in the list before A
        bool fullBag;
        u8 count;
        u16 cursorPos;
        u16 listRows;
    };
    // cursorPos is the scroll offset and itemsAbove the row on the page. Nine mails and cancel
    // make ten rows: nine downs reach cancel, one up goes back to mail 8, at offset 2 and row 6.
    // With eight mails left there are nine rows, so the largest offset falls from 2 to 1.
    const Case cases[] = {
        {"the only mail: the list keeps only cancel", 1, 0, 0, false, 0, 0, 1},
        {"the last of nine, scrolled to the end: the list scrolls up a row", 9, 9, 1, false, 8, 1, 9},
        {"a full bag keeps the mail", 2, 1, 0, true, 2, 0, 3},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        StockMail(c.mails);
        // Runs only for the full bag. Each id is a different item and takes a slot of its own, so
        // BAG_ITEMS_COUNT of them fill the pocket.
        for (u16 i = 0; c.fullBag && i < BAG_ITEMS_COUNT; i++)
        {
            SetItem((u16)(40 + i), POCKET_ITEMS, "FULL");
            AddBagItem((u16)(40 + i), 1);
        }
        OpenMailbox();
        EXPECT_EQ(gPlayerPcMenuManager.count, c.mails);
        for (int i = 0; i < c.downs; i++)
            Frames(2, DPAD_DOWN);
        for (int i = 0; i < c.ups; i++)
            Frames(2, DPAD_UP);
        // Taken before the move, which changes both numbers; the check of the order below needs
        // the old place.
        u16 selected = gPlayerPcMenuManager.cursorPos + gPlayerPcMenuManager.itemsAbove;
        if (c.mails == 9)
        {
            EXPECT_EQ(gPlayerPcMenuManager.cursorPos, 2);
            EXPECT_EQ(selected, 8);
        }
        ChooseInMailMenu(1);     // move to the bag
        Frames(10, A_BUTTON);    // yes
        Frames(30);
        EXPECT_EQ(gPlayerPcMenuManager.count, c.count);
        EXPECT_EQ(CountPCMail(), c.count);
        EXPECT_EQ(gPlayerPcMenuManager.cursorPos, c.cursorPos);
        EXPECT_EQ(gMultiuseListMenuTemplate.totalItems, c.listRows) << "the mailbox drawn again";
        EXPECT_EQ(BagGetQuantityByItemId(kMail), c.fullBag ? 0 : 1);
        // The mails left keep their order from slot 6.
        for (int i = 0; i < c.count; i++)
            EXPECT_EQ(gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + i].words[0], c.fullBag || i < selected ? i : i + 1);
    }
}

TEST_F(PlayerPcTest, ReadingReturnsToTheListAtItsPlace)
{
    StockMail(4);
    OpenMailbox();
    Frames(2, DPAD_DOWN);
    Frames(2, DPAD_DOWN);   // mail 2
    ChooseInMailMenu(0);     // read
    EXPECT_GE(BagFramesUntil([] { return gMain.callback2 == CB2_InitMailView; }), 0);
    ASSERT_NE(sMailViewResources, nullptr);
    EXPECT_EQ(sMailViewResources->mail, &gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + 2]);
    EXPECT_EQ(sMailViewResources->savedCallback, CB2_SetCbToReturnToMailbox);
    // The view is not run to its end, so the test frees its resources in its place and clears the
    // pointer to them.
    Free(sMailViewResources);
    sMailViewResources = nullptr;
    // The view returns; the field comes back and calls its callback.
    CB2_SetCbToReturnToMailbox();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    ASSERT_EQ(gFieldCallback, CB2_ReturnToMailbox);
    // Stands in for the field being loaded again. It also clears the menu manager, so the count,
    // the page of four mails and cancel, and row 2 are put back by hand.
    SetUp();
    StockMail(4);
    gPlayerPcMenuManager.count = 4;
    gPlayerPcMenuManager.pageItems = 5;
    gPlayerPcMenuManager.itemsAbove = 2;
    gFieldCallback = CB2_ReturnToMailbox;
    gFieldCallback();
    Frames(5);
    EXPECT_EQ(gPlayerPcMenuManager.itemsAbove, 2);
    Frames(2, DPAD_UP);
    EXPECT_EQ(gPlayerPcMenuManager.itemsAbove, 2) << "no input while the field fades in";
    WeatherProcessingIdle();   // the field's fade has ended
    Frames(60);
    EXPECT_EQ(gMultiuseListMenuTemplate.totalItems, 5);
    // The list reads input again.
    Frames(2, DPAD_UP);
    EXPECT_EQ(gPlayerPcMenuManager.itemsAbove, 1);
}

TEST_F(PlayerPcTest, TheMailboxCompactsItsSlotsKeepingTheOrder)
{
    StockMail(3);
    // Slots 6, 8 and 11 hold mails 0, 1, 2.
    Mail mails[3];
    // The copies have to be taken before the slots are cleared, since the mails are put back from
    // them.
    for (int i = 0; i < 3; i++)
        mails[i] = gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + i];
    for (int i = PARTY_MAIL_SLOTS; i < MAIL_COUNT; i++)
        ClearMailStruct(&gSaveBlock1Ptr->mail[i]);
    gSaveBlock1Ptr->mail[6] = mails[0];
    gSaveBlock1Ptr->mail[8] = mails[1];
    gSaveBlock1Ptr->mail[11] = mails[2];
    EXPECT_EQ(CountPCMail(), 3);
    PCMailCompaction();
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(gSaveBlock1Ptr->mail[PARTY_MAIL_SLOTS + i].words[0], i);
    // The slots the mails came from must end up empty, or a mail would be there twice.
    for (int i = PARTY_MAIL_SLOTS + 3; i < MAIL_COUNT; i++)
        EXPECT_EQ(gSaveBlock1Ptr->mail[i].itemId, ITEM_NONE);
}

TEST_F(PlayerPcTest, APackThatHoldsNothingOpensAndCloses)
{
    // Cleared after SetUp, which gave them usable sizes. The windows now have no width or height,
    // and each menu must still open, take its key and close.
    memset(sWindowTemplate_TopMenu_3Items, 0, sizeof(sWindowTemplate_TopMenu_3Items));
    memset(sWindowTemplate_ItemStorageSubmenu, 0, sizeof(sWindowTemplate_ItemStorageSubmenu));
    memset(sMailboxWindowTemplates, 0, sizeof(sMailboxWindowTemplates));
    StockMail(2);
    PlayerPC();
    Frames(10);
    Frames(10, DPAD_DOWN);
    Frames(10, A_BUTTON);   // the mailbox
    Frames(10, A_BUTTON);   // a mail
    Frames(10, B_BUTTON);   // its menu closed
    Frames(10, B_BUTTON);   // back to the top menu
    Frames(10, B_BUTTON);   // off
    EXPECT_TRUE(ScriptContext_IsEnabled());
}

}   // namespace
