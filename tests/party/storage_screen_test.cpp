// The storage screen's frame: set-up and showing, the dispatch of input
// results, scrolling, closing, the hand-overs to other screens and back, and
// a run without game data.
#include <gtest/gtest.h>

#include "frontend/naming_screen.h"
#include "gfx/gpu_regs.h"
#include "gfx/pc_screen_effect.h"
#include "heap_support.h"
#include "naming_keys.h"
#include "party/critter_summary_screen.h"
#include "script/event_data.h"
#include "storage_support.h"
#include "vnt/io_reg.h"

namespace {

using namespace storage_world;

class StorageScreenTest : public orvane_test::StorageTest
{
protected:
    static void Run(int frames)
    {
        for (int i = 0; i < frames; i++)
            Frame();
    }

    // Queues the key that gives the result on the input handlers: A on the
    // close-box button, or B in the box.
    static void PressFor(u8 input)
    {
        if (input == INPUT_CLOSE_BOX)
        {
            sCursorArea = CURSOR_AREA_BUTTONS;
            sCursorPosition = 1;
            gKeys.push_back(A_BUTTON);
        }
        else
        {
            sCursorArea = CURSOR_AREA_IN_BOX;
            gKeys.push_back(B_BUTTON);
        }
    }
};

// The set-up builds the screen a step a frame with the display off, and
// turns it on at the end with the vertical-blank callback; a first opening
// plays the turn-on effect, a rebuild fades in from black instead.
TEST_F(StorageScreenTest, FirstOpeningTurnsOnARebuildFadesIn)
{
    for (bool reopening : {false, true})
    {
        SetUp();
        PutInParty(0);
        if (reopening)
            CB2_ReturnToCritterStorage();
        else
            EnterCritterStorage(OPTION_MOVE_CRITTERS);
        int frames = 0;
        do
        {
            Frame();
            frames++;
            if (ScreenTask() != Task_InitCritterStorage)
                break;
            // Only the enable bits of layer 1 (the frame) and layer 2 (set
            // by the box task).
            EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & ~0x0600, 0) << frames;
            EXPECT_EQ(gMain.vblankCallback, nullptr) << frames;
        } while (frames < 30);
        EXPECT_EQ(frames, 15);   // 10 set-up steps and the box task's 5
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x1F40);
        EXPECT_EQ(gMain.vblankCallback, VBlankCB_CritterStorage);
        EXPECT_EQ(ScreenTask(), reopening ? Task_ReshowCritterStorage : Task_ShowCritterStorage);
        Frame();
        EXPECT_EQ(IsPCScreenEffectRunning_TurnOn(), !reopening);
        EXPECT_EQ(gPaletteFade.active, reopening);
        ASSERT_GE(FramesUntil([] { return ScreenTask() == Task_CritterStorageMain; }), 0);
    }
}

// The deposit option opens with the party panel out and the cursor on the
// first party slot; the others in the box.
TEST_F(StorageScreenTest, TheOptionChoosesWhereTheCursorStarts)
{
    for (u8 option = 0; option < 4; option++)
    {
        SetUp();
        PutInParty(0);
        PutInParty(1);
        OpenScreen(option);
        bool deposit = option == OPTION_DEPOSIT;
        EXPECT_EQ(sInPartyMenu, deposit) << (int)option;
        EXPECT_EQ(sCursorArea, deposit ? CURSOR_AREA_IN_PARTY : CURSOR_AREA_IN_BOX) << (int)option;
        EXPECT_EQ(sCursorPosition, 0);
        EXPECT_EQ(sDepositBoxId, 0);
        EXPECT_EQ(sLastUsedBox, 0);
    }
}

constexpr u8 kBoxCreaturePos = 7;   // box 0 positions with and without a creature
constexpr u8 kBoxEmptyPos = 8;

// A key pressed with the cursor somewhere, and the screen's task and state
// after that frame.
struct DispatchCase
{
    const char *name;
    u8 option;
    u8 area;
    u8 position;
    u16 keys;
    bool quick;           // the quick mode: A acts on the menu's first entry
    bool lastCreature;    // party slot 0 is the only creature able to battle
    u16 heldItem;         // of party slot 0
    bool carrying;        // the hand holds party slot 0's creature
    bool handItem;        // the hand holds a potion
    TaskFunc task;
    u8 state;
};

constexpr u8 BOX = CURSOR_AREA_IN_BOX, PARTY = CURSOR_AREA_IN_PARTY, TITLE = CURSOR_AREA_BOX_TITLE,
             BUTTONS = CURSOR_AREA_BUTTONS;
constexpr u16 kPotion = critter_world::kItemPotion;

const DispatchCase kDispatch[] = {
    {"NothingStays", 2, BOX, 0, 0, false, false, 0, false, false, Task_CritterStorageMain, 0},
    {"AMoveWaitsForTheGlide", 2, BOX, 0, DPAD_RIGHT, false, false, 0, false, false, Task_CritterStorageMain, 1},
    {"CloseButton", 2, BUTTONS, 1, A_BUTTON, false, false, 0, false, false, Task_OnCloseBoxPressed, 0},
    {"PartyButtonWhenMoving", 2, BUTTONS, 0, A_BUTTON, false, false, 0, false, false, Task_ShowPartyCritter, 0},
    {"PartyButtonWhenWithdrawingOnlyTalks", 0, BUTTONS, 0, A_BUTTON, false, false, 0, false, false,
     Task_CritterStorageMain, 3},
    {"HidingWhenMoving", 2, PARTY, 0, B_BUTTON, false, false, 0, false, false, Task_HidePartyCritter, 0},
    {"HidingWithCarriedMailIsRefused", 2, PARTY, 0, B_BUTTON, false, false, kMailItem, true, false,
     Task_CritterStorageMain, 5},
    {"HidingWhenDepositingDoesNothing", 1, PARTY, 1, DPAD_RIGHT, false, false, 0, false, false,
     Task_CritterStorageMain, 0},
    {"BoxOptions", 2, TITLE, 0, A_BUTTON, false, false, 0, false, false, Task_HandleBoxOptions, 0},
    {"Menu", 2, BOX, kBoxCreaturePos, A_BUTTON, false, false, 0, false, false, Task_OnSelectedCritter, 0},
    {"ScrollRight", 2, TITLE, 0, DPAD_RIGHT, false, false, 0, false, false, Task_CritterStorageMain, 2},
    {"ScrollLeftWithItemsWaitsForTheIcon", 3, TITLE, 0, DPAD_LEFT, false, false, 0, false, false,
     Task_CritterStorageMain, 10},
    {"DepositOfTheLastIsRefused", 1, PARTY, 0, A_BUTTON, true, true, 0, false, false, Task_CritterStorageMain, 4},
    {"DepositOfMailIsRefused", 1, PARTY, 0, A_BUTTON, true, false, kMailItem, false, false, Task_CritterStorageMain,
     5},
    {"Deposit", 1, PARTY, 0, A_BUTTON, true, false, 0, false, false, Task_DepositMenu, 0},
    {"Withdraw", 0, BOX, kBoxCreaturePos, A_BUTTON, true, false, 0, false, false, Task_WithdrawCritter, 0},
    {"MoveOfTheLastIsRefused", 2, PARTY, 0, A_BUTTON, true, true, 0, false, false, Task_CritterStorageMain, 4},
    {"Move", 2, PARTY, 0, A_BUTTON, true, false, 0, false, false, Task_MoveCritter, 0},
    {"Shift", 2, BOX, kBoxCreaturePos, A_BUTTON, true, false, 0, true, false, Task_ShiftCritter, 0},
    {"Place", 2, BOX, kBoxEmptyPos, A_BUTTON, true, false, 0, true, false, Task_PlaceCritter, 0},
    {"TakeItem", 3, PARTY, 0, A_BUTTON, true, false, kPotion, false, false, Task_TakeItemForMoving, 0},
    {"GiveItem", 3, PARTY, 0, A_BUTTON, true, false, 0, false, true, Task_GiveMovingItemToCritter, 0},
    {"SwitchItems", 3, PARTY, 0, A_BUTTON, true, false, kPotion, false, true, Task_SwitchSelectedItem, 0},
    {"B", 2, BOX, 0, B_BUTTON, false, false, 0, false, false, Task_OnBPressed, 0},
};

class StorageDispatch : public StorageScreenTest, public testing::WithParamInterface<DispatchCase>
{
};

TEST_P(StorageDispatch, EachKeyLeadsToItsTaskOrState)
{
    const DispatchCase &c = GetParam();
    PutInParty(0, false, c.heldItem);
    if (!c.lastCreature)
        PutInParty(1);
    PutInBox(0, kBoxCreaturePos, critter_world::kPlain);
    if (c.handItem)
        PutHandItemInBox(kPotion);
    OpenScreen(c.option);
    if (c.handItem)
        TakeIntoHand();
    if (c.carrying)
    {
        // The hand takes party slot 0's creature (with its item).
        sCursorArea = CURSOR_AREA_IN_PARTY;
        sCursorPosition = 0;
        TrySetDisplayCritterData();
        MoveCritter();
    }
    sCursorArea = c.area;
    sCursorPosition = c.position;
    sInMultiMoveMode = c.quick;
    TrySetDisplayCritterData();
    gKeys.push_back(c.keys);
    Frame();
    EXPECT_EQ(ScreenTask(), c.task);
    EXPECT_EQ(gStorage->state, c.state);
    sIsCritterBeingMoved = FALSE;
    sInMultiMoveMode = FALSE;
}

INSTANTIATE_TEST_SUITE_P(Party, StorageDispatch, testing::ValuesIn(kDispatch),
                         [](const testing::TestParamInfo<DispatchCase> &info) { return info.param.name; });

// The quick mode's groups through the keys: A on a creature starts one, A
// held with a direction widens it, letting go on the first creature takes
// that one alone and elsewhere grabs the group, which then moves with the
// directions, refuses B and is placed with A.
TEST_F(StorageScreenTest, AGroupIsChosenGrabbedMovedAndPlacedWithTheKeys)
{
    u16 held = 0;   // held through the frames the screen runs on its own
    auto press = [&](u16 keys, u8 state) {
        gKeys.push_back(keys);
        Frame();
        EXPECT_EQ(ScreenTask(), Task_CritterStorageMain);
        EXPECT_EQ(gStorage->state, state);
        EXPECT_GE(FramesUntil([] { return gStorage->state == 0; }, 200), 0);
    };
    for (bool alone : {true, false})
    {
        SCOPED_TRACE(alone);
        SetUp();
        PutInParty(0);
        PutInParty(1);
        PutInBox(0, 0, critter_world::kPlain);
        PutInBox(0, 1, critter_world::kPlain);
        OpenScreen(OPTION_MOVE_CRITTERS);
        sInMultiMoveMode = TRUE;
        gBeforeFrame = [&] { gMain.heldKeys |= held; };
        sCursorArea = CURSOR_AREA_IN_BOX;
        sCursorPosition = 0;
        TrySetDisplayCritterData();
        held = A_BUTTON;
        press(A_BUTTON, 7);   // the group starts
        if (alone)
        {
            held = 0;
            press(0, 8);   // let go on the first creature: it alone
            continue;
        }
        press(A_BUTTON | DPAD_RIGHT, 9);   // the group widens
        held = 0;
        press(0, 7);   // let go elsewhere: grabbed
        press(DPAD_DOWN, 9);   // moved a row down
        press(B_BUTTON, 0);    // refused
        press(A_BUTTON, 7);    // placed
        EXPECT_FALSE(IsCritterBeingMoved());
    }
    gBeforeFrame = nullptr;
    sInMultiMoveMode = FALSE;
    sIsCritterBeingMoved = FALSE;
}

// After a glide onto the close-box button it flashes; off it, it stops.
TEST_F(StorageScreenTest, TheCloseButtonFlashesWhileTheHandIsOnIt)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sCursorArea = CURSOR_AREA_BUTTONS;
    sCursorPosition = 0;
    gKeys.push_back(DPAD_RIGHT);
    Run(3);
    EXPECT_EQ(gStorage->state, 1);
    EXPECT_FALSE(gStorage->closeBoxFlashing);
    Run(5);
    EXPECT_EQ(gStorage->state, 0);
    EXPECT_TRUE(IsCursorOnCloseBox());
    EXPECT_TRUE(gStorage->closeBoxFlashing);
    EXPECT_FALSE(gStorage->closeBoxFlashState);   // lit
    gKeys.push_back(DPAD_LEFT);
    Run(8);
    EXPECT_FALSE(IsCursorOnCloseBox());
    EXPECT_FALSE(gStorage->closeBoxFlashing);
}

// A refusal message waits for a key and goes back to the input.
TEST_F(StorageScreenTest, RefusalsWaitForAKey)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sCursorArea = CURSOR_AREA_IN_PARTY;
    sInMultiMoveMode = TRUE;   // A moves the creature at once
    gKeys.push_back(A_BUTTON);
    Run(3);
    EXPECT_EQ(gStorage->state, 6);
    Run(5);
    EXPECT_EQ(gStorage->state, 6);
    gKeys.push_back(DPAD_LEFT);
    Frame();
    EXPECT_EQ(gStorage->state, 0);
    sInMultiMoveMode = FALSE;
}

// Scrolling goes round the fourteen boxes.
TEST_F(StorageScreenTest, ScrollingWrapsAtBothEnds)
{
    struct Case
    {
        u8 from;
        u8 input;
        u8 to;
    };
    const Case cases[] = {{13, INPUT_SCROLL_RIGHT, 0}, {0, INPUT_SCROLL_LEFT, 13}, {5, INPUT_SCROLL_RIGHT, 6}};
    for (const Case &c : cases)
    {
        SetUp();
        PutInParty(0);
        SetCurrentBox(c.from);
        OpenScreen(OPTION_MOVE_CRITTERS);
            sCursorArea = CURSOR_AREA_BOX_TITLE;
        sCursorPosition = 0;
        gKeys.push_back(c.input == INPUT_SCROLL_RIGHT ? DPAD_RIGHT : DPAD_LEFT);
        Run(1);   // the key starts the scroll, which takes its 32 frames and more
        EXPECT_GE(FramesUntil([] { return gStorage->state == 0; }), 32);
        EXPECT_EQ(StorageGetCurrentBox(), c.to);
        EXPECT_EQ(gStorage->state, 0);
    }
}

struct CloseCase
{
    const char *name;
    u8 input;
    std::vector<u16> answer;
    bool leaves;
};

const CloseCase kCloses[] = {
    {"ButtonAndNoStays", INPUT_CLOSE_BOX, {A_BUTTON}, false},
    {"ButtonAndBStays", INPUT_CLOSE_BOX, {B_BUTTON}, false},
    {"ButtonAndYesLeaves", INPUT_CLOSE_BOX, {DPAD_UP, A_BUTTON}, true},
    {"BAndYesStays", INPUT_PRESSED_B, {DPAD_UP, A_BUTTON}, false},
    {"BAndNoLeaves", INPUT_PRESSED_B, {A_BUTTON}, true},
    {"BAndBLeaves", INPUT_PRESSED_B, {B_BUTTON}, true},
};

class StorageClosing : public StorageScreenTest, public testing::WithParamInterface<CloseCase>
{
};

TEST_P(StorageClosing, TheQuestionOpensOnNo)
{
    const CloseCase &c = GetParam();
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    PressFor(c.input);
    Run(3);
    ASSERT_EQ(gStorage->state, 2);
    EXPECT_EQ(Menu_GetCursorPos(), 1);
    for (u16 k : c.answer)
    {
        gKeys.push_back(k);
        Frame();
    }
    int frames = FramesUntil([] { return gMain.callback2 == CB2_ExitCritterStorage || gStorage == nullptr; }, 120);
    if (c.leaves)
    {
        EXPECT_GE(frames, 0);
        EXPECT_EQ(gStorage, nullptr);
        EXPECT_EQ(gMain.callback2, CB2_ExitCritterStorage);
    }
    else
    {
        EXPECT_EQ(frames, -1);
        EXPECT_EQ(ScreenTask(), Task_CritterStorageMain);
    }
}

INSTANTIATE_TEST_SUITE_P(Party, StorageClosing, testing::ValuesIn(kCloses),
                         [](const testing::TestParamInfo<CloseCase> &info) { return info.param.name; });

TEST_F(StorageScreenTest, CarryingRefusesClosing)
{
    PutInParty(0);
    OpenScreen(OPTION_MOVE_CRITTERS);
    sIsCritterBeingMoved = TRUE;
    PressFor(INPUT_CLOSE_BOX);
    Run(3);
    EXPECT_EQ(ScreenTask(), Task_OnCloseBoxPressed);
    EXPECT_EQ(gStorage->state, 1);
    gKeys.push_back(A_BUTTON);
    Frame();
    EXPECT_EQ(ScreenTask(), Task_CritterStorageMain);
    sIsCritterBeingMoved = FALSE;
}

// Leaving on another box than the one the screen opened on makes it the box
// that receives creatures sent to the PC.
TEST_F(StorageScreenTest, LeavingOnAnotherBoxResetsTheReceivingBox)
{
    for (u8 box : {0, 6})
    {
        SetUp();
        PutInParty(0);
        FlagSet(0x843);
        VarSet(0x4037, 9);
        OpenScreen(OPTION_MOVE_CRITTERS);
        SetCurrentBox(box);
        PressFor(INPUT_PRESSED_B);
        Run(3);
        gKeys.push_back(B_BUTTON);
        ASSERT_GE(FramesUntil([] { return gMain.callback2 == CB2_ExitCritterStorage; }), 0);
        EXPECT_EQ(FlagGet(0x843), box == 0) << (int)box;
        EXPECT_EQ(VarGet(0x4037), box == 0 ? 9 : box);
        EXPECT_EQ(gPlayerPartyCount, 1);
    }
}

enum Trip
{
    TRIP_SUMMARY,
    TRIP_NAMING,
    TRIP_BAG,
};

// Each hand-over frees the record before the other screen runs and comes
// back with the box, the cursor, the carried creature and the item in the
// hand.
TEST_F(StorageScreenTest, OtherScreensKeepTheHandAndTheBox)
{
    static const u8 kName[] = {0xBB, 0xBC, EOS};
    for (Trip trip : {TRIP_SUMMARY, TRIP_NAMING, TRIP_BAG})
    {
        for (bool carrying : {false, true})
        {
            SetUp();
            // At the naming screen the player types the name and confirms it.
            orvane_test::InstallNamingKeyboard(orvane_test::NameChars(kName));
            orvane_test::NameTyper typer(orvane_test::NameChars(kName));
            PutInParty(0);
            PutInParty(1);
            PutInBox(4, 7, critter_world::kPlain);
            SetCurrentBox(4);
            if (!carrying)
                PutHandItemInBox(critter_world::kItemPotion);
            u8 option = carrying ? OPTION_MOVE_CRITTERS : OPTION_MOVE_ITEMS;
            u32 freeBefore = orvane_test::LargestFreeBlock();
            OpenScreen(option);
            Critter carried = {};
            if (carrying)
            {
                sCursorArea = CURSOR_AREA_IN_PARTY;
                sCursorPosition = 1;
                MoveCritter();
                carried = gStorage->movingCritter;
                sCursorArea = CURSOR_AREA_IN_BOX;
            }
            else
            {
                TakeIntoHand();
            }
            sCursorPosition = 7;
            SetCritterStorageTask(trip == TRIP_SUMMARY  ? Task_ShowCritterSummary
                                  : trip == TRIP_NAMING ? Task_NameBox
                                                        : Task_GiveItemFromBag);
            u32 freeBetween = 0;
            gBeforeFrame = [&] {
                if (u16 keys = typer.Keys())
                    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = keys;
                if (gStorage == nullptr && freeBetween == 0)
                    freeBetween = orvane_test::LargestFreeBlock();
            };
            ASSERT_GE(FramesUntil([] { return gStorage == nullptr; }), 0);
            if (trip == TRIP_SUMMARY)
            {
                // The summary screen takes its own memory as it opens; B
                // leaves it once it has faded in.
                int n = FramesUntil([] {
                    return gMain.callback2 == CB2_RunCritterSummaryScreen && !gPaletteFade.active;
                });
                ASSERT_GE(n, 0);
                // (its input starts a few frames after the fade)
                gKeys.insert(gKeys.end(), {0, 0, 0, 0, B_BUTTON});
            }
            int back = FramesUntil([] { return ScreenTask() == Task_CritterStorageMain; });
            ASSERT_GE(back, 0);
            gBeforeFrame = nullptr;
            // While away only the next screen's memory is taken: the bag's
            // record, taken as the bag is asked for, or the naming screen's,
            // taken as it opens, is the one block then.
            u32 record = trip == TRIP_BAG      ? 16 + ((sizeof(BagMenuAlloc) + 7) & ~7u)
                         : trip == TRIP_NAMING ? 16 + ((sizeof(NamingScreenData) + 7) & ~7u)
                                               : 0;
            EXPECT_TRUE(trip == TRIP_SUMMARY || freeBetween + record == freeBefore) << trip;
            EXPECT_TRUE(gStorage->isReopening);
            EXPECT_EQ(gStorage->boxOption, option);
            EXPECT_EQ(sWhichToReshow, (u8)trip);
            EXPECT_EQ(StorageGetCurrentBox(), 4);
            EXPECT_EQ(sCursorArea, CURSOR_AREA_IN_BOX);
            EXPECT_EQ(sCursorPosition, 7);
            EXPECT_EQ(IsCritterBeingMoved(), carrying);
            if (carrying)
                EXPECT_EQ(memcmp(&gStorage->movingCritter, &carried, sizeof(Critter)), 0) << trip;
            else
                EXPECT_EQ(GetMovingItem(), critter_world::kItemPotion) << trip;
            EXPECT_EQ(typer.Confirmed(), trip == TRIP_NAMING);
            sIsCritterBeingMoved = FALSE;
        }
    }
}

// Where the hand-overs lead: the summary screen on the box, the naming
// screen on the current box's name, the bag from the storage location.
TEST_F(StorageScreenTest, HandOversOpenTheirScreensOnTheRightThings)
{
    static const u8 kName[] = {0xBB, EOS};
    orvane_test::InstallNamingKeyboard(orvane_test::NameChars(kName));
    orvane_test::NameTyper typer(orvane_test::NameChars(kName));
    orvane_test::NamingScreenWatch naming;
    gBeforeFrame = [&] {
        naming.Frame();
        if (u16 keys = typer.Keys())
            gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = keys;
    };
    PutInParty(0);
    SetCurrentBox(2);
    OpenScreen(OPTION_MOVE_CRITTERS);
    SetCritterStorageTask(Task_NameBox);
    ASSERT_GE(FramesUntil([] { return gStorage == nullptr; }), 0);
    ASSERT_GE(FramesUntil([] { return ScreenTask() == Task_CritterStorageMain; }), 0);
    EXPECT_EQ(naming.openings, 1u);
    EXPECT_EQ(naming.templateNum, NAMING_SCREEN_BOX);
    EXPECT_EQ(naming.destBuffer, GetBoxNamePtr(2));
    EXPECT_EQ(GetBoxNamePtr(2)[0], 0xBB);
    gBeforeFrame = nullptr;

    gBagMenuState.location = 0;
    SetCritterStorageTask(Task_GiveItemFromBag);
    ASSERT_GE(FramesUntil([] { return gStorage == nullptr; }), 0);
    EXPECT_EQ(gBagMenuState.location, ITEMMENULOCATION_CRITTER_STORAGE);

    // The summary opens on the creature under the hand; stepping down finds
    // the box's next creature, and the hand comes back on it.
    for (u8 pos : {3, 12})
        CreateBoxCritter(GetBoxedCritterPtr(2, pos), critter_world::kPlain, 10, 0, TRUE, 0x400u + pos,
                         OT_ID_PLAYER_ID, 0);
    ASSERT_GE(FramesUntil([] { return ScreenTask() == Task_CritterStorageMain; }), 0);
    sCursorPosition = 3;
    SetCritterStorageTask(Task_ShowCritterSummary);
    ASSERT_GE(FramesUntil([] { return gMain.callback2 == CB2_RunCritterSummaryScreen && !gPaletteFade.active; }), 0);
    EXPECT_EQ(GetLastViewedCritterIndex(), 3);
    gKeys.insert(gKeys.end(), {0, 0, 0, 0, DPAD_DOWN});
    gKeys.insert(gKeys.end(), 30, 0);
    gKeys.push_back(B_BUTTON);
    ASSERT_GE(FramesUntil([] { return ScreenTask() == Task_CritterStorageMain; }), 0);
    EXPECT_EQ(sCursorPosition, 12);   // the summary's last creature
}

// Without any game data the screen opens and closes.
TEST_F(StorageScreenTest, ZeroPackOpensAndCloses)
{
    ZeroData();
    PutInParty(0);
    EnterCritterStorage(OPTION_WITHDRAW);
    for (int i = 0; i < 400; i++)
        gKeys.push_back(B_BUTTON);
    ASSERT_GE(FramesUntil([] { return gMain.callback2 == CB2_ExitCritterStorage; }), 0);
    EXPECT_EQ(gStorage, nullptr);
}

}   // namespace
