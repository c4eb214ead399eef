// Storage action tasks: withdrawing and depositing, the refusals of the
// selected creature's menu, releasing (also a refused release), the box
// options and the wallpaper menus, screens visited while carrying, closing
// with an item in the hand, the bag's item given on the way back, the
// quest-log events of the moves and every menu without game data.
#include <gtest/gtest.h>

#include "frontend/naming_screen.h"
#include "item/item.h"
#include "naming_keys.h"
#include "party/critter_storage.h"
#include "party/storage_graphics.h"
#include "pc_options.h"
#include "script/event_data.h"
#include "quest_log_record.h"
#include "script/quest_log.h"
#include "storage_actions_support.h"
#include "storage_input_support.h"

namespace {

using namespace storage_world;
using storage_actions_world::MessagesUntil;
using storage_actions_world::ShownMessage;

// The selected creature's menu prints the "is selected" text, which the
// fixture's words show as its second message.
constexpr int kSelected = MSG_IS_SELECTED2;

class StorageActionsTest : public orvane_test::StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        storage_input_world::MenuTexts();
        storage_actions_world::MessageTexts();
        storage_actions_world::EmptyBag(critter_world::kItemPotion, critter_world::kItemRevive);
        gPcLauncherMode = 0;
    }
    void TearDown() override
    {
        storage_actions_world::RestoreBag(critter_world::kItemPotion, critter_world::kItemRevive);
        storage_actions_world::ZeroMessageTexts();
        gPcLauncherMode = 0;
        sIsCritterBeingMoved = FALSE;
        sInPartyMenu = FALSE;
        StorageTest::TearDown();
    }

    static bool InMain() { return ScreenTask() == Task_CritterStorageMain; }

    static void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            Frame();
    }

    // The hand on the position, with the panel showing its creature.
    static void Point(u8 area, s8 position)
    {
        sCursorArea = area;
        sCursorPosition = position;
        DoTrySetDisplayCritterData();
    }

    // The selected creature's menu with just these entries, the first one
    // under the menu's cursor.
    static void OpenMenuWith(std::initializer_list<u8> entries)
    {
        InitMenu();
        for (u8 id : entries)
            SetMenuText(id);
        SetCritterStorageTask(Task_OnSelectedCritter);
    }

    static u16 SpeciesInParty(u8 slot)
    {
        return (u16)GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_SPECIES, nullptr);
    }
    static u16 SpeciesInBox(u8 box, u8 pos) { return (u16)GetBoxCritterDataAt(box, pos, CRITTER_FIELD_SPECIES); }

    static std::vector<int> MenuIds()
    {
        std::vector<int> ids;
        for (u8 i = 0; i < gStorage->menuItemsCount; i++)
            ids.push_back(gStorage->menuItems[i].textId);
        return ids;
    }
};

// --- Withdraw and deposit ---

// Withdrawing into a party of five fills slot 5, records the withdrawal and
// brings the hand back to the box position it came from with the panel
// hidden again; a full party refuses with its message and waits for a key.
TEST_F(StorageActionsTest, WithdrawFillsTheNextSlotAndReturnsTheHand)
{
    for (u8 slot = 0; slot < 5; slot++)
        PutInParty(slot);
    PutInBox(0, 7, critter_world::kPlain);
    OpenScreen(OPTION_WITHDRAW);
    Point(CURSOR_AREA_IN_BOX, 7);
    // Before the held-item flag a withdrawal opens no scene: one is recording.
    orvane_test::QuestLogRecording recording;
    SetCritterStorageTask(Task_WithdrawCritter);
    ASSERT_GE(FramesUntil(InMain), 0);
    EXPECT_EQ(SpeciesInParty(5), critter_world::kPlain);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[5], CRITTER_FIELD_PERSONALITY, nullptr), 0x2007u);
    EXPECT_EQ(SpeciesInBox(0, 7), 0);
    EXPECT_EQ(CalculatePlayerPartyCount(), 6);
    EXPECT_FALSE(IsCritterBeingMoved());
    EXPECT_FALSE(sInPartyMenu);
    EXPECT_EQ(sCursorArea, CURSOR_AREA_IN_BOX);
    EXPECT_EQ(sCursorPosition, 7);
    std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, QL_EVENT_WITHDREW_CRITTER_PC);
    EXPECT_EQ(events[0].words, (std::vector<u16>{critter_world::kPlain, 0}));   // from box 0

    // Now the party is full.
    PutInBox(0, 8, critter_world::kPlain);
    Point(CURSOR_AREA_IN_BOX, 8);
    SetCritterStorageTask(Task_WithdrawCritter);
    Frame();
    EXPECT_EQ(ShownMessage(), MSG_PARTY_FULL);
    for (int i = 0; i < 5; i++)
        Frame();
    EXPECT_FALSE(InMain());
    gKeys.push_back(B_BUTTON);
    Frame();
    EXPECT_TRUE(InMain());
    EXPECT_EQ(SpeciesInBox(0, 8), critter_world::kPlain);
    EXPECT_FALSE(IsCritterBeingMoved());
}

// The menu refuses to store or release the party's last creature able to
// battle, to store or release a mail holder and to release an egg; each
// refusal waits for a key and changes nothing.
TEST_F(StorageActionsTest, TheMenuRefusesWhatWouldBreakTheParty)
{
    struct Case
    {
        const char *name;
        u8 entry;
        bool otherIsEgg;   // slot 0 an egg: slot 1 is the last able one
        bool egg;          // slot 1 an egg
        u16 item;          // slot 1's held item
        u8 message;
    } const cases[] = {
        {"StoreTheLast", MENU_TEXT_STORE, true, false, 0, MSG_LAST_CRITTER},
        {"ReleaseTheLast", MENU_TEXT_RELEASE, true, false, 0, MSG_LAST_CRITTER},
        {"MoveTheLast", MENU_TEXT_MOVE, true, false, 0, MSG_LAST_CRITTER},
        {"StoreAMailHolder", MENU_TEXT_STORE, false, false, kMailItem, MSG_PLEASE_REMOVE_MAIL},
        {"ReleaseAMailHolder", MENU_TEXT_RELEASE, false, false, kMailItem, MSG_PLEASE_REMOVE_MAIL},
        {"ReleaseAnEgg", MENU_TEXT_RELEASE, false, true, 0, MSG_CANT_RELEASE_EGG},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        PutInParty(0, c.otherIsEgg);
        PutInParty(1, c.egg, c.item);
        OpenScreen(OPTION_DEPOSIT);
        Point(CURSOR_AREA_IN_PARTY, 1);
        OpenMenuWith({c.entry, MENU_TEXT_CANCEL});
        gKeys.insert(gKeys.end(), {0, 0, A_BUTTON, 0});
        for (int i = 0; i < 4; i++)
            Frame();
        EXPECT_EQ(ShownMessage(), c.message);
        EXPECT_EQ(gStorage->state, 6);
        gKeys.push_back(DPAD_DOWN);
        Frame();
        EXPECT_TRUE(InMain());
        EXPECT_EQ(CalculatePlayerPartyCount(), 2);
        EXPECT_EQ(SpeciesInParty(1), critter_world::kPlain);
        EXPECT_FALSE(IsCritterBeingMoved());
        TearDown();
    }
}

// A full box in the popup says so and, after a key, asks again with the
// popup still open; another box then takes the creature, and the deposit is
// recorded with the box it went to.
TEST_F(StorageActionsTest, AFullBoxAsksAgain)
{
    PutInParty(0);
    PutInParty(1);
    for (u8 pos = 0; pos < IN_BOX_COUNT; pos++)
        PutInBox(0, pos, critter_world::kPlain);
    OpenScreen(OPTION_DEPOSIT);
    Point(CURSOR_AREA_IN_PARTY, 1);
    sDepositBoxId = 0;
    SetCritterStorageTask(Task_DepositMenu);
    Frame();
    EXPECT_EQ(ShownMessage(), MSG_DEPOSIT_IN_WHICH_BOX);
    gKeys.push_back(A_BUTTON);
    Frame();
    EXPECT_EQ(ShownMessage(), MSG_BOX_IS_FULL);
    gKeys.push_back(B_BUTTON);   // any key: only the question comes back
    Frame();
    EXPECT_EQ(ShownMessage(), MSG_DEPOSIT_IN_WHICH_BOX);
    EXPECT_EQ(gStorage->state, 1);
    EXPECT_EQ(CalculatePlayerPartyCount(), 2);
    orvane_test::QuestLogRecording recording;
    gKeys.insert(gKeys.end(), {DPAD_RIGHT, A_BUTTON});
    ASSERT_GE(FramesUntil(InMain), 0);
    EXPECT_EQ(CalculatePlayerPartyCount(), 1);
    EXPECT_EQ(SpeciesInBox(1, 0), critter_world::kPlain);
    EXPECT_EQ(sDepositBoxId, 1);
    std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, QL_EVENT_DEPOSITED_CRITTER_PC);
    EXPECT_EQ(events[0].words, (std::vector<u16>{critter_world::kPlain, 1}));   // into box 1
    EXPECT_EQ(gStorage->questLogData.box1, 1);
    EXPECT_EQ(gStorage->questLogData.box2, 0xFF);
}

// --- Release ---

// A creature that knows neither listed move goes with a goodbye; the only
// Surf knower plays the release, then comes back worried and stays; no to
// the question keeps the creature without a word.
TEST_F(StorageActionsTest, ReleaseGoesOrTheOnlySurfKnowerComesBack)
{
    struct Case
    {
        const char *name;
        bool knowsSurf;
        bool inParty;
        bool sayYes;
        std::vector<int> messages;
        bool stays;
    } const cases[] = {
        {"FromTheBox", false, false, true, {kSelected, MSG_RELEASE_CRITTER, MSG_WAS_RELEASED, MSG_BYE_BYE}, false},
        {"FromTheParty", false, true, true, {kSelected, MSG_RELEASE_CRITTER, MSG_WAS_RELEASED, MSG_BYE_BYE}, false},
        {"OnlySurfKnowerInTheBox",
         true,
         false,
         true,
         {kSelected, MSG_RELEASE_CRITTER, MSG_WAS_RELEASED, MSG_SURPRISE, MSG_CAME_BACK, MSG_WORRIED},
         true},
        {"OnlySurfKnowerInTheParty",
         true,
         true,
         true,
         {kSelected, MSG_RELEASE_CRITTER, MSG_WAS_RELEASED, MSG_SURPRISE, MSG_CAME_BACK, MSG_WORRIED},
         true},
        {"No", false, false, false, {kSelected, MSG_RELEASE_CRITTER}, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        PutInParty(0);
        PutInParty(1, false, 0, c.inParty && c.knowsSurf ? kSurf : 0);
        PutInBox(0, 7, critter_world::kPlain);
        if (!c.inParty && c.knowsSurf)
            GiveMoveToBoxCritter(GetBoxedCritterPtr(0, 7), kSurf);
        OpenScreen(c.inParty ? OPTION_DEPOSIT : OPTION_MOVE_CRITTERS);
        if (c.inParty)
            Point(CURSOR_AREA_IN_PARTY, 1);
        else
            Point(CURSOR_AREA_IN_BOX, 7);
        OpenMenuWith({MENU_TEXT_RELEASE, MENU_TEXT_CANCEL});
        gKeys.insert(gKeys.end(), {0, 0, A_BUTTON, 0, 0});
        // The question starts on no.
        if (c.sayYes)
            gKeys.insert(gKeys.end(), {DPAD_UP, 0});
        std::vector<int> shown = MessagesUntil(InMain);
        ASSERT_TRUE(InMain());
        EXPECT_EQ(shown, c.messages);
        u16 species = c.inParty ? SpeciesInParty(1) : SpeciesInBox(0, 7);
        EXPECT_EQ(species, c.stays ? critter_world::kPlain : 0);
        EXPECT_EQ(CalculatePlayerPartyCount(), c.inParty && !c.stays ? 1 : 2);
        TearDown();
    }
}

// --- Box options ---

// Jumping to the box already shown does not scroll; another box scrolls
// there and becomes current.
TEST_F(StorageActionsTest, JumpScrollsOnlyToAnotherBox)
{
    PutInParty(0);
    SetCurrentBox(3);
    OpenScreen(OPTION_MOVE_CRITTERS);
    for (int rights : {0, 2})
    {
        bool scrolled = false;
        gBeforeFrame = [&] {
            if (ScreenTask() == Task_JumpBox && gStorage->state >= 2)
                scrolled = true;
        };
        AddBoxMenu();
        SetCritterStorageTask(Task_HandleBoxOptions);
        gKeys.insert(gKeys.end(), {0, 0, A_BUTTON, 0, 0});   // jump, the first entry
        gKeys.insert(gKeys.end(), (size_t)rights, DPAD_RIGHT);
        gKeys.push_back(A_BUTTON);
        ASSERT_GE(FramesUntil(InMain), 0);
        gBeforeFrame = nullptr;
        EXPECT_EQ(scrolled, rights != 0) << rights;
        EXPECT_EQ(StorageGetCurrentBox(), 3 + rights) << rights;
    }
}

// Cancelling the wallpaper list goes back to the themes, cancelling the
// themes goes back to the box; a chosen wallpaper is the theme's.
TEST_F(StorageActionsTest, WallpaperMenusGoBackAStepAtATime)
{
    PutInParty(0);
    SetCurrentBox(2);
    OpenScreen(OPTION_MOVE_CRITTERS);
    u8 before = GetBoxWallpaper(2);
    SetCritterStorageTask(Task_HandleWallpapers);
    Run(3);
    EXPECT_EQ(ShownMessage(), MSG_PICK_A_THEME);
    EXPECT_EQ(MenuIds(), (std::vector<int>{18, 19, 20, 21}));
    gKeys.insert(gKeys.end(), {DPAD_DOWN, 0, A_BUTTON});   // theme 1
    Run(6);
    EXPECT_EQ(ShownMessage(), MSG_PICK_A_WALLPAPER);
    EXPECT_EQ(MenuIds(), (std::vector<int>{26, 27, 28, 29}));
    gKeys.push_back(B_BUTTON);
    Run(4);
    EXPECT_EQ(ShownMessage(), MSG_PICK_A_THEME);
    EXPECT_EQ(MenuIds(), (std::vector<int>{18, 19, 20, 21}));
    EXPECT_EQ(ScreenTask(), Task_HandleWallpapers);
    gKeys.push_back(B_BUTTON);
    Run(2);
    EXPECT_TRUE(InMain());
    EXPECT_EQ(GetBoxWallpaper(2), before);

    // Theme 3, its third wallpaper.
    SetCritterStorageTask(Task_HandleWallpapers);
    Run(3);
    gKeys.insert(gKeys.end(), {DPAD_DOWN, 0, DPAD_DOWN, 0, DPAD_DOWN, 0, A_BUTTON});
    Run(10);
    EXPECT_EQ(MenuIds(), (std::vector<int>{34, 35, 36, 37}));
    gKeys.insert(gKeys.end(), {DPAD_DOWN, 0, DPAD_DOWN, 0, A_BUTTON});
    ASSERT_GE(FramesUntil(InMain), 0);
    EXPECT_EQ(GetBoxWallpaper(2), 14);
}

// Renaming the box, a summary or a bag visit chosen from the menus while a
// creature is carried comes back with it in the hand.
TEST_F(StorageActionsTest, MenuTripsKeepTheCarriedCreature)
{
    static const u8 kName[] = {0xBB, 0xBC, EOS};
    enum Trip
    {
        NAME,
        SUMMARY,
        BAG
    };
    for (Trip trip : {NAME, SUMMARY, BAG})
    {
        SCOPED_TRACE(trip);
        SetUp();
        // At the naming screen the player types the name and confirms it.
        orvane_test::InstallNamingKeyboard(orvane_test::NameChars(kName));
        orvane_test::NameTyper typer(orvane_test::NameChars(kName));
        gBeforeFrame = [&] {
            if (u16 keys = typer.Keys())
                gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = keys;
        };
        PutInParty(0);
        PutInParty(1);
        PutInBox(0, 4, critter_world::kPlain);
        OpenScreen(OPTION_MOVE_CRITTERS);
        sCursorArea = CURSOR_AREA_IN_PARTY;
        sCursorPosition = 1;
        MoveCritter();
        Critter carried = gStorage->movingCritter;
        Point(CURSOR_AREA_IN_BOX, 4);
        if (trip == NAME)
        {
            AddBoxMenu();
            SetCritterStorageTask(Task_HandleBoxOptions);
            gKeys.insert(gKeys.end(), {0, 0, DPAD_DOWN, 0, DPAD_DOWN, 0, A_BUTTON});
        }
        else
        {
            OpenMenuWith({(u8)(trip == SUMMARY ? MENU_TEXT_SUMMARY : MENU_TEXT_GIVE2), MENU_TEXT_CANCEL});
            gKeys.insert(gKeys.end(), {0, 0, A_BUTTON});
        }
        ASSERT_GE(FramesUntil([] { return gStorage == nullptr; }), 0);
        if (trip == SUMMARY)
        {
            ASSERT_GE(
                FramesUntil([] { return gMain.callback2 == CB2_RunCritterSummaryScreen && !gPaletteFade.active; }),
                0);
            gKeys.insert(gKeys.end(), {0, 0, 0, 0, B_BUTTON});
        }
        ASSERT_GE(FramesUntil(InMain), 0);
        EXPECT_TRUE(IsCritterBeingMoved());
        EXPECT_EQ(memcmp(&gStorage->movingCritter, &carried, sizeof(Critter)), 0);
        if (trip == NAME)
        {
            EXPECT_TRUE(typer.Confirmed());
            EXPECT_EQ(GetBoxNamePtr(0)[0], 0xBB);
            EXPECT_EQ(GetBoxNamePtr(0)[1], 0xBC);
        }
        sIsCritterBeingMoved = FALSE;
        gBeforeFrame = nullptr;
        TearDown();
    }
}

// --- Items ---

// Closing with an item in the hand asks whether to put it into the bag; yes
// puts it there, no keeps it in the hand, and the screen stays open either
// way.
TEST_F(StorageActionsTest, ClosingWithAnItemOffersTheBagAndStays)
{
    for (bool yes : {true, false})
    {
        SCOPED_TRACE(yes);
        SetUp();
        PutInParty(0);
        PutHandItemInBox(critter_world::kItemPotion);
        OpenScreen(OPTION_MOVE_ITEMS);
        TakeIntoHand();
        sCursorArea = CURSOR_AREA_BUTTONS;
        sCursorPosition = 1;
        gKeys.insert(gKeys.end(), {A_BUTTON, 0, 0});
        Run(3);
        EXPECT_EQ(ShownMessage(), MSG_PUT_IN_BAG);
        if (yes)
            gKeys.insert(gKeys.end(), {DPAD_UP, 0});
        gKeys.push_back(A_BUTTON);
        ASSERT_GE(FramesUntil(InMain), 0);
        EXPECT_NE(gStorage, nullptr);
        EXPECT_EQ(gMain.callback2, CB2_CritterStorage);
        EXPECT_EQ(IsActiveItemMoving(), !yes);
        if (!yes)
        {
            EXPECT_EQ(GetMovingItem(), critter_world::kItemPotion);
        }
        EXPECT_EQ(CheckBagHasItem(critter_world::kItemPotion, 1), yes);
        TearDown();
    }
}

// The bag's chosen item goes to the creature under the hand only when it
// holds none and the bag gives one up; otherwise it stays in the bag.
TEST_F(StorageActionsTest, TheBagsItemGoesOnlyToAnEmptyHandedCreature)
{
    using critter_world::kItemPotion;
    using critter_world::kItemRevive;
    struct Case
    {
        const char *name;
        bool inParty;
        bool creature;
        u16 heldBefore;
        bool inBag;
        u16 heldAfter;
        bool bagLoses;
    } const cases[] = {
        {"BoxCreature", false, true, 0, true, kItemPotion, true},
        {"PartyCreature", true, true, 0, true, kItemPotion, true},
        {"AlreadyHolding", false, true, kItemRevive, true, kItemRevive, false},
        {"NoCreature", false, false, 0, true, 0, false},
        {"NotInTheBag", false, true, 0, false, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        PutInParty(0);
        PutInParty(1, false, c.inParty ? c.heldBefore : 0);
        if (c.creature && !c.inParty)
        {
            PutInBox(0, 5, critter_world::kPlain);
            SetBoxCritterDataAt(0, 5, CRITTER_FIELD_HELD_ITEM, &c.heldBefore);
        }
        if (c.inBag)
        {
            ASSERT_TRUE(AddBagItem(kItemPotion, 2));
        }
        sInPartyMenu = c.inParty;
        sCursorPosition = c.inParty ? 1 : 5;
        gSpecialVar_ItemId = kItemPotion;
        GiveChosenBagItem();
        u16 held = c.inParty ? (u16)GetCritterData3(&gPlayerParty[1], CRITTER_FIELD_HELD_ITEM, nullptr)
                             : (u16)GetBoxCritterDataAt(0, 5, CRITTER_FIELD_HELD_ITEM);
        EXPECT_EQ(held, c.heldAfter);
        if (c.inBag)   // the bag keeps one of the two unless it gave one
        {
            EXPECT_TRUE(CheckBagHasItem(kItemPotion, 1));
            EXPECT_EQ(CheckBagHasItem(kItemPotion, 2), !c.bagLoses);
        }
        gSpecialVar_ItemId = 0;
        TearDown();
    }
}

// --- Quest log ---

// The event and payload of each move by where the carried creature came
// from and where it goes; nothing when the party is both ends, and nothing
// at all in the launcher's boxes mode.
TEST_F(StorageActionsTest, QuestLogEventsByOriginAndTarget)
{
    constexpr u16 kOther = critter_world::kLearner;
    constexpr u8 P = BOX_ID_PARTY;
    constexpr int kNone = -1;
    struct Case
    {
        const char *name;
        u8 action;
        bool panelOut;
        u8 origin;
        int eventId;
        QuestLogEvent_MovedBoxCritter payload;
        std::vector<u16> stored;   // the command's payload in the scene
    } const cases[] = {
        // Current box 3, box position 2 and party slot 1 hold kOther.
        {"ShiftBetweenBoxes", 0, false, 5, 20, {critter_world::kPlain, kOther, 5, 3}, {critter_world::kPlain, kOther, 5 | 3 << 8}},
        {"ShiftWithinABox", 0, false, 3, 21, {critter_world::kPlain, kOther, 3, 3}, {critter_world::kPlain, kOther, 3}},
        // The party's creature is named second, the box first.
        {"ShiftPartyIntoABox", 0, false, P, 22, {critter_world::kPlain, kOther, P, 3}, {kOther, critter_world::kPlain, 3}},
        {"ShiftBoxIntoTheParty", 0, true, 5, 22, {critter_world::kPlain, kOther, 5, P}, {critter_world::kPlain, kOther, 5}},
        {"ShiftWithinTheParty", 0, true, P, kNone, {}, {}},
        {"PlaceInAnotherBox", 1, false, 5, 23, {critter_world::kPlain, 0, 5, 3}, {critter_world::kPlain, 5 | 3 << 8}},
        {"PlaceWithinABox", 1, false, 3, 24, {critter_world::kPlain, 0, 3, 0xFF}, {critter_world::kPlain, 3}},
        {"PlaceIntoTheParty", 1, true, 5, 25, {critter_world::kPlain, 0, 5, 0xFF}, {critter_world::kPlain, 5}},
        {"PlaceFromThePartyIntoABox", 1, false, P, 26, {critter_world::kPlain, 0, 3, 0xFF}, {critter_world::kPlain, 3}},
        {"PlaceWithinTheParty", 1, true, P, kNone, {}, {}},
        {"DepositThroughThePopup", 2, true, P, 26, {critter_world::kPlain, 0, 9, 0xFF}, {critter_world::kPlain, 9}},
        {"GroupPutDown", 3, false, 5, 27, {0, 0, 5, 3}, {5 | 3 << 8}},
    };
    PutInParty(0);
    CreateCritter(&gPlayerParty[1], kOther, 10, 0, TRUE, 0x301, OT_ID_PLAYER_ID, 0);
    PutInBox(3, 2, kOther);
    SetCurrentBox(3);
    OpenScreen(OPTION_MOVE_CRITTERS);
    // Before the held-item flag some of these open no scene: one is recording.
    orvane_test::QuestLogRecording recording;
    for (bool boxesMode : {false, true})
    {
        gPcLauncherMode = boxesMode ? 1 : 0;
        for (const Case &c : cases)
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(boxesMode);
            sInPartyMenu = c.panelOut;
            sCursorPosition = c.panelOut ? 1 : 2;
            sMovingCritterOrigBoxId = c.origin;
            sDepositBoxId = 9;
            gStorage->displayCritterSpecies = critter_world::kPlain;
            gStorage->questLogData = {};
            size_t before = orvane_test::QuestLogEvents().size();
            SetCritterStorageQuestLogEvent(c.action);
            bool recorded = c.eventId != kNone && !boxesMode;
            EXPECT_EQ(orvane_test::QuestLogEvents().size(), before + (recorded ? 1 : 0));
            if (c.eventId == kNone)
                continue;
            if (recorded)
            {
                EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, c.eventId);
                EXPECT_EQ(orvane_test::LastQuestLogEvent().words, c.stored);
            }
            const QuestLogEvent_MovedBoxCritter &d = gStorage->questLogData;
            EXPECT_EQ(d.species1, c.payload.species1);
            EXPECT_EQ(d.species2, c.payload.species2);
            EXPECT_EQ(d.box1, c.payload.box1);
            EXPECT_EQ(d.box2, c.payload.box2);
        }
    }
    sInPartyMenu = FALSE;
}

// --- Without game data ---

// With every menu text, message, window and layer template zero, each menu
// of the box options and of a selected creature opens and B cancels it.
TEST_F(StorageActionsTest, ZeroPackMenusOpenAndCancel)
{
    ZeroData();
    storage_actions_world::ZeroMessageTexts();
    for (u8 id = 0; id < MENU_TEXT_COUNT; id++)
        memset(storage_input_world::MenuText(id), 0, STORAGE_MENU_TEXT_CAPACITY);
    PutInParty(0);
    PutInBox(0, 0, critter_world::kPlain);
    OpenScreen(OPTION_MOVE_CRITTERS);
    Point(CURSOR_AREA_IN_BOX, 0);
    struct
    {
        const char *name;
        TaskFunc task;
    } const menus[] = {
        {"BoxOptions", Task_HandleBoxOptions},
        {"Themes", Task_HandleWallpapers},
        {"Jump", Task_JumpBox},
        {"Selected", Task_OnSelectedCritter},
        {"Release", Task_ReleaseCritter},
        {"Marks", Task_ShowMarkMenu},
    };
    for (const auto &m : menus)
    {
        SCOPED_TRACE(m.name);
        if (m.task == Task_HandleBoxOptions)
            AddBoxMenu();
        else if (m.task == Task_OnSelectedCritter)
            SetSelectionMenuTexts();
        SetCritterStorageTask(m.task);
        Run(4);
        EXPECT_EQ(ScreenTask(), m.task);
        gKeys.insert(gKeys.end(), {B_BUTTON, 0, 0, 0});
        ASSERT_GE(FramesUntil(InMain, 120), 0);
    }
    EXPECT_EQ(SpeciesInBox(0, 0), critter_world::kPlain);

    // Into the wallpapers and back out.
    SetCritterStorageTask(Task_HandleWallpapers);
    gKeys.insert(gKeys.end(), {0, 0, A_BUTTON, 0, 0, 0, 0, B_BUTTON, 0, 0, 0, B_BUTTON});
    ASSERT_GE(FramesUntil(InMain, 120), 0);
}

}   // namespace
