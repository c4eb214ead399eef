// The party menu's input: the cursor rules of the two arrangements, the key
// decoding (a direction alone, Start, A with B, A on cancel, L and R), the
// dispatch of a choice by action and egg, the cancels and their questions,
// and the menu without any creature.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "link/link.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_input.h"
#include "party/party_menu_item_use.h"
#include "party/party_menu_messages.h"
#include "party_boxes_support.h"
#include "party_menu_windows_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "system/main.h"
#include "vnt/io_reg.h"

namespace {

using namespace party_boxes;

class PartyInputTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_world::Install();
        party_boxes::Install();
        gReceivedRemoteLinkPlayers = 0;
        gPaletteFade.active = FALSE;
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
    }
    void TearDown() override
    {
        party_boxes::Uninstall();
        gFieldCallTrace = nullptr;
        gItemUseCB = nullptr;
        gReceivedRemoteLinkPlayers = 0;
        PartyTest::TearDown();
    }
    // A party in slots given by mask (each a plain creature).
    static void PartyInSlots(u8 mask)
    {
        ZeroPlayerPartyCritters();
        for (u8 i = 0; i < PARTY_SIZE; i++)
            if (mask & (1 << i))
                CreateCritter(&gPlayerParty[i], critter_world::kPlain, 10, 0, TRUE, i, OT_ID_PLAYER_ID, 0);
        CalculatePlayerPartyCount();
    }
};

struct Move
{
    u8 layout;
    u8 party;   // mask of occupied slots
    bool several;
    s8 from;
    s8 dir;
    u8 last;   // lastSelectedSlot before
    s8 to;
};

void RunMoves(const std::vector<Move> &moves)
{
    for (const Move &m : moves)
    {
        SCOPED_TRACE(testing::Message() << "layout " << (int)m.layout << " party " << (int)m.party << " several "
                                        << m.several << " from " << (int)m.from << " dir " << (int)m.dir << " last "
                                        << (int)m.last);
        ZeroPlayerPartyCritters();
        for (u8 i = 0; i < PARTY_SIZE; i++)
            if (m.party & (1 << i))
                CreateCritter(&gPlayerParty[i], critter_world::kPlain, 10, 0, TRUE, i, OT_ID_PLAYER_ID, 0);
        gPlayerPartyCount = 0;
        for (u8 i = 0; i < PARTY_SIZE; i++)
            gPlayerPartyCount += (m.party >> i) & 1;
        gPartyMenu.layout = m.layout;
        sInternal.chooseMultiple = m.several;
        sInternal.lastSelectedSlot = m.last;
        s8 cursor = m.from;
        UpdateCurrentPartySelection(&cursor, m.dir);
        EXPECT_EQ(cursor, m.to);
    }
}

constexpr u8 kUp = (u8)-1, kDown = 1, kLeft = (u8)-2, kRight = 2;
constexpr u8 S = PM_LAYOUT_SINGLE, D = PM_LAYOUT_DOUBLE;

TEST_F(PartyInputTest, SingleLayoutCursorRules)
{
    RunMoves({
        {S, 0x3F, false, 0, (s8)kUp, 0, 7},
        {S, 0x3F, false, 7, (s8)kUp, 0, 5},
        {S, 0x3F, false, 3, (s8)kUp, 0, 2},
        {S, 0x3F, false, 5, kDown, 0, 7},
        {S, 0x3F, false, 7, kDown, 0, 0},
        {S, 0x3F, false, 2, kDown, 0, 3},
        {S, 0x3F, false, 0, kRight, 0, 1},
        {S, 0x3F, false, 0, kRight, 4, 4},
        {S, 0x3F, false, 3, kRight, 0, 3},
        {S, 0x3F, false, 4, (s8)kLeft, 0, 0},
        {S, 0x3F, false, 0, (s8)kLeft, 0, 0},
        {S, 0x3F, true, 7, (s8)kUp, 0, 6},
        {S, 0x3F, true, 6, (s8)kUp, 0, 5},
        {S, 0x3F, true, 5, kDown, 0, 6},
        {S, 0x3F, true, 6, kDown, 0, 7},
        {S, 0x07, false, 2, kDown, 0, 7},
        {S, 0x07, false, 7, (s8)kUp, 0, 2},
        {S, 0x07, true, 2, kDown, 0, 6},
        {S, 0x01, false, 0, kRight, 0, 0},
        {S, 0x01, false, 0, kDown, 0, 7},
        {S, 0x01, false, 7, (s8)kUp, 0, 0},
    });
    // Left remembers the slot it left.
    sInternal.lastSelectedSlot = 0;
    s8 cursor = 4;
    UpdateCurrentPartySelection(&cursor, (s8)kLeft);
    EXPECT_EQ(sInternal.lastSelectedSlot, 4);
}

TEST_F(PartyInputTest, DoubleLayoutCursorRulesSkipGaps)
{
    const u8 gaps = 0x17;   // slots 0, 1, 2 and 4
    RunMoves({
        {D, gaps, false, 0, (s8)kUp, 0, 7},
        {D, gaps, false, 7, (s8)kUp, 0, 4},
        {D, gaps, false, 4, (s8)kUp, 0, 2},
        {D, gaps, false, 2, kDown, 0, 4},
        {D, gaps, false, 4, kDown, 0, 7},
        {D, gaps, true, 4, kDown, 0, 6},
        {D, gaps, false, 6, kDown, 0, 7},
        {D, gaps, false, 7, kDown, 0, 0},
        {D, gaps, false, 0, kRight, 3, 0},
        {D, gaps, false, 0, kRight, 0, 2},
        {D, gaps, false, 1, kRight, 0, 4},
        {D, gaps, false, 1, kRight, 5, 1},
        {D, 0x3F, false, 0, kRight, 3, 3},
        {D, 0x3F, false, 1, kRight, 5, 5},
        {D, 0x3F, false, 0, kRight, 5, 2},
        {D, gaps, false, 4, (s8)kLeft, 0, 1},
        {D, gaps, false, 2, (s8)kLeft, 0, 0},
        {D, gaps, false, 0, (s8)kLeft, 0, 0},
        {D, 0x3F, false, 3, (s8)kLeft, 0, 0},
        {D, 0x3F, false, 5, (s8)kLeft, 0, 1},
        {D, 0x01, false, 0, kDown, 0, 7},
        {D, 0x01, false, 0, kRight, 0, 0},
    });
}

// The keys: a direction moves only alone in the new-and-repeated mask and
// not with Start; Start confirms; A on cancel is B; A with B is code 3.
TEST_F(PartyInputTest, KeyDecoding)
{
    struct Case
    {
        const char *name;
        u16 repeated, pressed;
        bool lrMode;
        s8 cursor;
        s16 code;
        s8 cursorAfter;
    } cases[] = {
        {"down", DPAD_DOWN, DPAD_DOWN, false, 1, 0, 2},
        {"held down repeats", DPAD_DOWN, 0, false, 1, 0, 2},
        {"down with A", DPAD_DOWN | A_BUTTON, DPAD_DOWN | A_BUTTON, false, 1, 1, 1},
        {"down with Start", DPAD_DOWN, DPAD_DOWN | START_BUTTON, false, 1, 8, 1},
        {"Start", 0, START_BUTTON, false, 1, 8, 1},
        {"A", A_BUTTON, A_BUTTON, false, 1, 1, 1},
        {"B", B_BUTTON, B_BUTTON, false, 1, 2, 1},
        {"A and B", A_BUTTON | B_BUTTON, A_BUTTON | B_BUTTON, false, 1, 3, 1},
        {"A on cancel", A_BUTTON, A_BUTTON, false, 7, 2, 7},
        {"R as down", R_BUTTON, R_BUTTON, true, 1, 0, 2},
        {"L as up", L_BUTTON, L_BUTTON, true, 1, 0, 0},
        {"L without the mode", L_BUTTON, L_BUTTON, false, 1, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gSaveBlock2Ptr->optionsButtonMode = c.lrMode ? OPTIONS_BUTTON_MODE_LR : 0;
        gMain.newAndRepeatedKeys = c.repeated;
        gMain.newKeys = c.pressed;
        s8 cursor = c.cursor;
        EXPECT_EQ(PartyMenuButtonHandler(&cursor), c.code);
        EXPECT_EQ(cursor, c.cursorAfter);
    }
    gSaveBlock2Ptr->optionsButtonMode = 0;
}

// The input task: Start jumps to the confirm button only in choose-several
// menus; the active cursor is slotId2 during a two-slot action.
TEST_F(PartyInputTest, StartAndTheActiveCursor)
{
    u8 taskId = CreateTask(Task_HandleChooseCritterInput, 0);
    for (bool several : {false, true})
    {
        sInternal.chooseMultiple = several;
        gPartyMenu.slotId = 2;
        gMain.newKeys = START_BUTTON;
        gMain.newAndRepeatedKeys = START_BUTTON;
        Task_HandleChooseCritterInput(taskId);
        EXPECT_EQ(gPartyMenu.slotId, several ? PARTY_SLOT_CONFIRM : 2) << several;
    }
    sInternal.chooseMultiple = FALSE;
    gPartyMenu.action = PM_ACTION_SWITCH_TARGET;
    gPartyMenu.slotId = 0;
    gPartyMenu.slotId2 = 0;
    gMain.newKeys = gMain.newAndRepeatedKeys = DPAD_DOWN;
    Task_HandleChooseCritterInput(taskId);
    EXPECT_EQ(gPartyMenu.slotId, 0);
    EXPECT_EQ(gPartyMenu.slotId2, 1);
    // Nothing while the fade runs.
    gPaletteFade.active = TRUE;
    Task_HandleChooseCritterInput(taskId);
    EXPECT_EQ(gPartyMenu.slotId2, 1);
    gPaletteFade.active = FALSE;
    DestroyTask(taskId);
}

TaskFunc sItemUseFollowUp;
int sItemUses;
void ItemUseForTest(u8 taskId, TaskFunc task)
{
    (void)taskId;
    sItemUseFollowUp = task;
    sItemUses++;
}

int sConfirms;
void ConfirmForTest(u8 taskId)
{
    (void)taskId;
    sConfirms++;
}

// A choice by action: an egg, where refused, only plays the refusal;
// otherwise the action's handler runs.
TEST_F(PartyInputTest, DispatchByActionAndEgg)
{
    gFieldCallTrace = party_world::RecordCall;
    gItemUseCB = ItemUseForTest;
    struct Case
    {
        u8 action;
        u8 menuType;
        const char *handler;   // a traced call, or null
        bool movesOn;          // a handler that takes the task to its next step
    } cases[] = {
        {PM_ACTION_USE_ITEM, PM_TYPE_FIELD, nullptr, false},
        {PM_ACTION_GIVE_BAG_ITEM, PM_TYPE_FIELD, nullptr, true},
        {PM_ACTION_GIVE_PC_ITEM, PM_TYPE_FIELD, nullptr, true},
        {PM_ACTION_GIVE_MAILBOX_MAIL, PM_TYPE_FIELD, nullptr, true},
        {PM_ACTION_TUTOR, PM_TYPE_FIELD, nullptr, true},
        {PM_ACTION_MINIGAME, PM_TYPE_MINIGAME, nullptr, true},   // refused: no slot may enter
        {PM_ACTION_SOFTBOILED_TARGET, PM_TYPE_FIELD, nullptr, true},   // the hit points pass or are refused
    };
    for (bool egg : {false, true})
    {
        for (const Case &c : cases)
        {
            SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " egg " << egg);
            party_world::gCalls.clear();
            sItemUses = 0;
            gPaletteFade.active = FALSE;   // a give that closed the menu left its fade running
            gPartyMenu.action = c.action;
            gPartyMenu.menuType = c.menuType;
            u8 taskId = CreateTask(Task_HandleChooseCritterInput, 0);
            s8 slot = egg ? kSlotEgg : kSlotPlain;
            s8 *slotPtr = &slot;
            if (c.action == PM_ACTION_SOFTBOILED_TARGET)
            {
                // The target is the second slot; another creature gives.
                gPartyMenu.slotId = kSlotPoisoned;
                gPartyMenu.slotId2 = slot;
                slotPtr = &gPartyMenu.slotId2;
            }
            HandleChooseCritterSelection(taskId, slotPtr);
            if (c.movesOn)
            {
                EXPECT_EQ(gTasks[taskId].func != Task_HandleChooseCritterInput, !egg);
            }
            else
            {
                int ran = c.handler != nullptr ? party_world::CountCalls(c.handler) : sItemUses;
                EXPECT_EQ(ran, egg ? 0 : 1);
                EXPECT_EQ(gTasks[taskId].func, Task_HandleChooseCritterInput);
            }
            DestroyTask(taskId);
        }
    }
    EXPECT_EQ(sItemUseFollowUp, Task_ClosePartyMenuAfterText);

    // Item use in battle leaves through the battle screen's way back.
    gPartyMenu.action = PM_ACTION_USE_ITEM;
    gPartyMenu.menuType = PM_TYPE_BATTLE;
    s8 slot = kSlotPlain;
    HandleChooseCritterSelection(0, &slot);
    EXPECT_EQ(sInternal.exitCallback, CB2_SetUpExitToBattleScreen);

    // A script's pick closes on the slot, an egg too; the relearner's
    // counts the creature's moves to relearn.
    for (u8 type : {PM_TYPE_FIELD, PM_TYPE_RELEARNER})
    {
        gPartyMenu.action = PM_ACTION_PICK_AND_CLOSE;
        gPartyMenu.menuType = type;
        gSpecialVar_0x8005 = 0xBEEF;
        u8 taskId = CreateTask(Task_HandleChooseCritterInput, 0);
        s8 egg = kSlotEgg;
        HandleChooseCritterSelection(taskId, &egg);
        EXPECT_EQ(gSpecialVar_0x8004, kSlotEgg);
        EXPECT_EQ(gTasks[taskId].func, Task_ClosePartyMenuAndSetCB2);
        EXPECT_EQ(gSpecialVar_0x8005 == 0xBEEF, type != PM_TYPE_RELEARNER);
        DestroyTask(taskId);
        gPaletteFade.active = FALSE;
    }

    // The confirm button runs the menu's handler, when there is one; an
    // empty slot does nothing.
    gPartyMenu.action = PM_ACTION_CHOOSE;
    gPartyMenu.menuType = PM_TYPE_PICK_FOR_BATTLE;
    u8 taskId = CreateTask(Task_HandleChooseCritterInput, 0);
    gPartyMenu.task = ConfirmForTest;
    sConfirms = 0;
    slot = PARTY_SLOT_CONFIRM;
    HandleChooseCritterSelection(taskId, &slot);
    EXPECT_EQ(sConfirms, 1);
    gPartyMenu.task = nullptr;
    HandleChooseCritterSelection(taskId, &slot);
    slot = 5;
    HandleChooseCritterSelection(taskId, &slot);
    EXPECT_EQ(gTasks[taskId].func, Task_HandleChooseCritterInput);
    DestroyTask(taskId);
}

// Cancels by action: the must-send-out refusal, special var 0x8004 = 7
// unless a link runs, and the two-slot actions' end.
TEST_F(PartyInputTest, Cancels)
{
    struct Case
    {
        u8 action;
        bool link;
        bool closes;
        bool setsVar;
    } cases[] = {
        {PM_ACTION_MUST_SEND_OUT, false, false, false},
        {PM_ACTION_CHOOSE, false, true, true},
        {PM_ACTION_CHOOSE, true, true, false},
        {PM_ACTION_USE_ITEM, false, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " link " << c.link);
        gReceivedRemoteLinkPlayers = c.link ? 1 : 0;
        gPartyMenu.action = c.action;
        gPartyMenu.slotId = 2;
        gSpecialVar_0x8004 = 0x55;
        gPartyMenuUseExitCallback = TRUE;
        u8 taskId = CreateTask(Task_HandleChooseCritterInput, 0);
        HandleChooseCritterCancel(taskId, &gPartyMenu.slotId);
        EXPECT_EQ(gTasks[taskId].func == Task_ClosePartyMenuAndSetCB2, c.closes);
        EXPECT_EQ(gSpecialVar_0x8004, c.setsVar ? PARTY_SLOT_CANCEL : 0x55);
        EXPECT_EQ(gPartyMenu.slotId, c.closes ? PARTY_SLOT_CANCEL : 2);
        EXPECT_EQ(gPartyMenuUseExitCallback, !c.closes);
        DestroyTask(taskId);
        gPaletteFade.active = FALSE;
    }
    gReceivedRemoteLinkPlayers = 0;
}

// --- Whole screens ---

struct Opening
{
    u8 menuType = PM_TYPE_FIELD;
    u8 action = PM_ACTION_CHOOSE;
};
Opening sOpening;
int sExits;

void CB2_ExitForTest()
{
    sExits++;
}

void CB2_OpenForTest()
{
    InitPartyMenu(sOpening.menuType, PM_LAYOUT_SINGLE, sOpening.action, FALSE, PM_MSG_CHOOSE_CRITTER,
                  Task_HandleChooseCritterInput, CB2_ExitForTest);
}

class PartyInputSceneTest : public orvane_test::PartyTest
{
protected:
    void SetUp() override
    {
        PartyTest::SetUp();
        party_world::Install();
        party_windows::Install();
        sOpening = Opening{};
        sExits = 0;
        gReceivedRemoteLinkPlayers = 0;
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        party_world::SetText(gText_CancelBattle, "CANCEL?");
        party_world::SetText(gText_CancelParticipation, "QUIT?");
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        PartyTest::TearDown();
    }
    orvane_test::PrintLog prints;
    // Runs the opening with keys pressed at the given frames (one frame
    // each), then until the frame count.
    static void Run(int frames, std::vector<std::pair<int, u16>> presses)
    {
        std::vector<u16> keys((size_t)frames, 0);
        for (auto [frame, key] : presses)
            keys[(size_t)frame] = key;
        orvane_test::SceneOptions o;
        o.callback1 = party_world::CB1_Count;
        o.callback2 = CB2_OpenForTest;
        o.frames = frames;
        o.heldKeys = keys;
        o.onFrame = party_windows::SetFontsInFirstFrame;
        orvane_test::RunScene(o);
    }
};

// The choose-several menu's B asks first; yes clears the order and closes
// on cancel, no goes back to choosing.
TEST_F(PartyInputSceneTest, CancellingTheChooseSeveralMenuAsks)
{
    sOpening.menuType = PM_TYPE_PICK_FOR_BATTLE;
    gSelectedOrderFromParty[0] = 1;
    gSelectedOrderFromParty[1] = 2;
    // B, then No (down, A): back to choosing; the order stays.
    Run(120, {{40, B_BUTTON}, {80, DPAD_DOWN}, {84, A_BUTTON}});
    EXPECT_EQ(sExits, 0);
    ASSERT_NE(sPartyMenuInternal, nullptr);
    EXPECT_EQ(gSelectedOrderFromParty[0], 1);
    // The choosing prompt in its form for choosing several.
    EXPECT_EQ(party_windows::PromptShown(prints), party_windows::PromptText(2));
    EXPECT_TRUE(FuncIsActiveTask(Task_HandleChooseCritterInput));

    // B, then Yes.
    SetUp();
    sOpening.menuType = PM_TYPE_PICK_FOR_BATTLE;
    gSelectedOrderFromParty[0] = 1;
    gSelectedOrderFromParty[1] = 2;
    gSpecialVar_0x8004 = 0x55;
    Run(160, {{40, B_BUTTON}, {80, A_BUTTON}});
    EXPECT_GT(sExits, 0);   // closed: the exit callback runs
    EXPECT_EQ(gSelectedOrderFromParty[0], 0);
    EXPECT_EQ(gSelectedOrderFromParty[1], 0);
    EXPECT_EQ(gPartyMenu.slotId, PARTY_SLOT_CANCEL);
    EXPECT_EQ(gSpecialVar_0x8004, 0x55);   // the question's yes leaves the var alone
}

TEST_F(PartyInputSceneTest, CancellingAMinigameEntryAsks)
{
    sOpening.menuType = PM_TYPE_MINIGAME;
    sOpening.action = PM_ACTION_MINIGAME;
    gSpecialVar_0x8004 = 0x55;
    Run(160, {{40, B_BUTTON}, {80, A_BUTTON}});
    EXPECT_GT(sExits, 0);   // closed: the exit callback runs
    EXPECT_EQ(gSpecialVar_0x8004, PARTY_SLOT_CANCEL);

    SetUp();
    sOpening.menuType = PM_TYPE_MINIGAME;
    sOpening.action = PM_ACTION_MINIGAME;
    Run(120, {{40, B_BUTTON}, {80, B_BUTTON}});
    EXPECT_EQ(sExits, 0);
    EXPECT_TRUE(FuncIsActiveTask(Task_HandleChooseCritterInput));
}

// A on a creature opens its selection window; B there returns to input.
TEST_F(PartyInputSceneTest, ChoosingACreatureOpensItsSelectionWindow)
{
    party_windows::InstallActionLists();
    Run(60, {{40, A_BUTTON}});
    EXPECT_TRUE(FuncIsActiveTask(Task_HandleSelectionMenuInput));
    EXPECT_EQ(sExits, 0);
}

// Without any creature (a zero pack's party): the menu opens, the cursor
// keeps to the cancel button, A on the empty slot does nothing, B closes.
TEST_F(PartyInputSceneTest, ZeroPackOpenMoveChooseAndClose)
{
    party_world::ClearMenuData();
    ZeroPlayerPartyCritters();
    CalculatePlayerPartyCount();
    Run(60, {{30, A_BUTTON}, {34, DPAD_DOWN}, {38, DPAD_UP}, {42, DPAD_RIGHT}});
    EXPECT_EQ(sExits, 0);
    EXPECT_EQ(gPartyMenu.slotId, PARTY_SLOT_CANCEL);
    EXPECT_TRUE(FuncIsActiveTask(Task_HandleChooseCritterInput));

    SetUp();
    party_world::ClearMenuData();
    ZeroPlayerPartyCritters();
    CalculatePlayerPartyCount();
    Run(100, {{30, DPAD_DOWN}, {34, A_BUTTON}});
    EXPECT_GT(sExits, 0);   // closed: the exit callback runs
    EXPECT_EQ(gSpecialVar_0x8004, PARTY_SLOT_CANCEL);
}

}   // namespace
