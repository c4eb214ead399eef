// The party menu's field moves on a party that knows them all: the choice by
// badge, link, union room and set-up, the Surf and Flash refusals, the
// exit-area question of Teleport and Dig, the hand-over to the rebuilt field,
// Fly through the fly map and back, the Surf and Waterfall actions, the
// HP-sharing moves, the quest-log record, a destination map that does not
// exist and the zero-filled pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field_moves_world.h"
#include "frontend/fly_map.h"
#include "gfx/palette.h"
#include "multiplayer/union_room.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "scene_harness.h"
#include "script/quest_log_events.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/main.h"

namespace {

using namespace field_moves_world;
using orvane_test::Text;
using orvane_test::UpToEos;
using party_windows::MenuWindow;
using party_windows::sExits;
using party_windows::sOpening;

constexpr u32 kNoMessage = 0xFFFFFFFF;

class PartyFieldMoves : public testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        Reset();
    }
    void TearDown() override
    {
        gReceivedRemoteLinkPlayers = 0;
        sPartyMenuInternal = nullptr;
        RestoreTable();
    }

    static void Reset()
    {
        Enter();
        sOpening = party_windows::Opening{};
        sExits = 0;
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        gLastQuestLogEventForTest = QuestLogEventReport{};
        RestoreTable();
    }

    static void RestoreTable()
    {
        static FieldMoveCursorCallback sSaved[FIELD_MOVE_INDEX_COUNT];
        static bool sHaveSaved = false;
        if (!sHaveSaved)
        {
            memcpy(sSaved, sFieldMoveCursorCallbacks, sizeof(sSaved));
            sHaveSaved = true;
        }
        memcpy(sFieldMoveCursorCallbacks, sSaved, sizeof(sSaved));
    }

    // Opens the field menu with the selection window on the creature that
    // knows the move and the cursor on its option; the menu's task.
    static u8 OpenOn(u8 fieldMove)
    {
        sOpening.slot = (s8)SlotOf(fieldMove);
        sOpening.task = Task_TryCreateSelectionWindow;
        party_windows::OpenMenu(40);
        Menu_MoveCursor((s8)OptionPositionOf(fieldMove));
        return FindTaskIdByFunc(Task_HandleSelectionMenuInput);
    }

    // Runs the menu's main callback a frame at a time with the key pressed
    // in the first frame, until the frames run out or the menu hands over.
    static void Frames(int n, u16 key = 0)
    {
        for (int i = 0; i < n && gMain.callback2 == CB2_UpdatePartyMenu; i++)
        {
            u16 k = i == 0 ? key : 0;
            gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = k;
            CB2_UpdatePartyMenu();
        }
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = 0;
    }

    // Chooses the move after the arrangement; the menu's task.
    static u8 Choose(u8 fieldMove, void (*arrange)(void) = nullptr)
    {
        u8 task = OpenOn(fieldMove);
        EXPECT_NE(task, TASK_NONE);
        if (task == TASK_NONE)
            return task;
        if (arrange != nullptr)
            arrange();
        CursorCB_FieldMove(task);
        return task;
    }
};

void NoBadges()
{
    SetBadges(false);
}
void Link()
{
    gReceivedRemoteLinkPlayers = 1;
}
void UnionRoom()
{
    gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
    gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
}
void Indoors()
{
    gMapHeader.mapType = MAP_TYPE_INDOOR;
}
void WaterEast()
{
    PutWater(kEast, kWaterSlot, MB_POND_WATER);
    Face(DIR_EAST);
}

// --- The decision ---

TEST_F(PartyFieldMoves, TheChoiceFollowsLinkBadgeAndSetUpInThatOrder)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        void (*arrange)(void);
        u32 prompt;          // kNoMessage: no prompt asked for
        const u8 *printed;   // the text box's text, nullptr: none checked
        TaskFunc next;
        MainCallback exit;   // nullptr: the request's own
        bool handedOver;     // the field's two callbacks are stored
    };
    const Case cases[] = {
        {"cut without its badge, a tree in front", FIELD_MOVE_CUT, NoBadges, kNoMessage, gText_CantUseUntilNewBadge,
         Task_ReturnToChooseCritterAfterText, nullptr, false},
        {"flash without its badge in a cave", FIELD_MOVE_FLASH, [] { NoBadges(), gMapHeader.cave = 1; }, kNoMessage,
         gText_CantUseUntilNewBadge, Task_ReturnToChooseCritterAfterText, nullptr, false},
        {"waterfall without its badge", FIELD_MOVE_WATERFALL, NoBadges, kNoMessage, gText_CantUseUntilNewBadge,
         Task_ReturnToChooseCritterAfterText, nullptr, false},
        {"the badge of the move itself is what counts", FIELD_MOVE_SURF,
         [] { FlagClear(0x820 + FIELD_MOVE_SURF), WaterEast(); }, kNoMessage, gText_CantUseUntilNewBadge,
         Task_ReturnToChooseCritterAfterText, nullptr, false},
        {"teleport needs no badge", FIELD_MOVE_TELEPORT, NoBadges, kNoMessage, gStringVar4,
         Task_FieldMoveExitAreaYesNo, nullptr, true},
        {"dig needs no badge", FIELD_MOVE_DIG, [] { NoBadges(), gMapHeader.allowEscaping = TRUE; }, kNoMessage,
         gStringVar4, Task_FieldMoveExitAreaYesNo, nullptr, true},
        {"an hp-sharing move needs no badge", FIELD_MOVE_SOFTBOILED, NoBadges, 5, nullptr,
         Task_HandleChooseCritterInput, nullptr, false},
        {"sweet scent needs no badge", FIELD_MOVE_SWEET_SCENT, NoBadges, kNoMessage, nullptr,
         Task_ClosePartyMenuAndSetCB2, CB2_ReturnToField, true},
        {"cut over a link, before the badge", FIELD_MOVE_CUT, [] { Link(), NoBadges(); }, PM_MSG_NOTHING_TO_CUT,
         nullptr, Task_CancelAfterAorBPress, nullptr, false},
        {"surf over a link", FIELD_MOVE_SURF, [] { Link(), WaterEast(); }, PM_MSG_CANT_SURF_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"an hp-sharing move over a link", FIELD_MOVE_SOFTBOILED, Link, PM_MSG_CANT_USE_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"the other hp-sharing move in the union room", FIELD_MOVE_MILK_DRINK, UnionRoom, PM_MSG_CANT_USE_HERE,
         nullptr, Task_CancelAfterAorBPress, nullptr, false},
        {"cut in the union room", FIELD_MOVE_CUT, UnionRoom, PM_MSG_NOTHING_TO_CUT, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"teleport in the union room", FIELD_MOVE_TELEPORT, UnionRoom, PM_MSG_CANT_USE_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"cut with nothing in front", FIELD_MOVE_CUT, [] { Face(DIR_EAST); }, PM_MSG_NOTHING_TO_CUT, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"fly indoors", FIELD_MOVE_FLY, Indoors, PM_MSG_CANT_USE_HERE, nullptr, Task_CancelAfterAorBPress, nullptr,
         false},
        {"strength without a boulder", FIELD_MOVE_STRENGTH, nullptr, PM_MSG_CANT_USE_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"rock smash without a rock", FIELD_MOVE_ROCK_SMASH, nullptr, PM_MSG_CANT_USE_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"waterfall without one ahead", FIELD_MOVE_WATERFALL, nullptr, PM_MSG_CANT_USE_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
        {"teleport indoors", FIELD_MOVE_TELEPORT, Indoors, PM_MSG_CANT_USE_HERE, nullptr, Task_CancelAfterAorBPress,
         nullptr, false},
        {"dig where no escape is allowed", FIELD_MOVE_DIG, [] { gMapHeader.allowEscaping = FALSE; },
         PM_MSG_CANT_USE_HERE, nullptr, Task_CancelAfterAorBPress, nullptr, false},
        {"an hp-sharing move at a fifth of the maximum", FIELD_MOVE_MILK_DRINK,
         [] {
             u16 max = (u16)GetCritterData3(&gPlayerParty[SlotOf(FIELD_MOVE_MILK_DRINK)], CRITTER_FIELD_MAX_HP,
                                            nullptr);
             SetHp(SlotOf(FIELD_MOVE_MILK_DRINK), (u16)(max / 5));
         },
         PM_MSG_NOT_ENOUGH_HP, nullptr, Task_CancelAfterAorBPress, nullptr, false},
        {"cut facing the tree", FIELD_MOVE_CUT, nullptr, kNoMessage, nullptr, Task_ClosePartyMenuAndSetCB2,
         CB2_ReturnToField, true},
        {"surf facing water", FIELD_MOVE_SURF, WaterEast, kNoMessage, nullptr, Task_ClosePartyMenuAndSetCB2,
         CB2_ReturnToField, true},
        {"fly from a town: the fly map, no hand-over", FIELD_MOVE_FLY, nullptr, kNoMessage, nullptr,
         Task_ClosePartyMenuAndSetCB2, CB2_OpenFlyMap, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        const u32 events = gLastQuestLogEventForTest.count;
        u8 task = Choose(c.fieldMove, c.arrange);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(gTasks[task].func, c.next);
        if (c.prompt != kNoMessage)
        {
            EXPECT_EQ(GetPartyMenuStdMessageForTest(), c.prompt);
        }
        if (c.printed != nullptr)
        {
            EXPECT_EQ(GetPartyMenuMessageForTest(), c.printed);
        }
        EXPECT_EQ(gPartyMenu.exitCallback, c.exit != nullptr ? c.exit : party_windows::CB2_Exited);
        EXPECT_EQ(gFieldCallback2 == FieldCallback_PrepareFadeInFromMenu, c.handedOver);
        EXPECT_EQ(gPostMenuFieldCallback != nullptr, c.handedOver);
        EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
        // Only a move that leaves for the field records its use now.
        bool recorded = c.exit == CB2_ReturnToField;
        EXPECT_EQ(gLastQuestLogEventForTest.count - events, recorded ? 1u : 0u);
        if (c.next == Task_ClosePartyMenuAndSetCB2)
        {
            EXPECT_TRUE(gPaletteFade.active);
        }
        if (c.next == Task_HandleChooseCritterInput)
        {
            EXPECT_EQ(gPartyMenu.action, PM_ACTION_SOFTBOILED_TARGET);
            EXPECT_EQ(gPartyMenu.slotId2, (s8)SlotOf(c.fieldMove));
        }
    }
}

TEST_F(PartyFieldMoves, ANullSetUpLeavesTheWindowOpenAndAKeyClosesARefusal)
{
    sFieldMoveCursorCallbacks[FIELD_MOVE_CUT].fieldMoveFunc = nullptr;
    u8 task = Choose(FIELD_MOVE_CUT);
    ASSERT_NE(task, TASK_NONE);
    EXPECT_EQ(gTasks[task].func, Task_HandleSelectionMenuInput);
    EXPECT_NE(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);

    // A refusal waits for A or B, then goes back to choosing a creature.
    Reset();
    task = Choose(FIELD_MOVE_STRENGTH);
    ASSERT_EQ(gTasks[task].func, Task_CancelAfterAorBPress);
    gMain.newKeys = DPAD_UP;
    Task_CancelAfterAorBPress(task);
    EXPECT_EQ(gTasks[task].func, Task_CancelAfterAorBPress);
    gMain.newKeys = B_BUTTON;
    Task_CancelAfterAorBPress(task);
    gMain.newKeys = 0;
    EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
    EXPECT_EQ(GetPartyMenuStdMessageForTest(), (u32)PM_MSG_CHOOSE_CRITTER);
}

// --- Surf and Flash refusals ---

TEST_F(PartyFieldMoves, SurfAndFlashRefusalsNameTheFirstReason)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        void (*arrange)(void);
        u32 prompt;
    };
    const Case cases[] = {
        {"already surfing, water ahead", FIELD_MOVE_SURF, [] { WaterEast(), SetSurfing(true); },
         PM_MSG_ALREADY_SURFING},
        {"already surfing beats the fast current", FIELD_MOVE_SURF,
         [] { PutWater(kEast, kFastWaterSlot, MB_FAST_WATER), Face(DIR_EAST), SetSurfing(true); },
         PM_MSG_ALREADY_SURFING},
        {"fast water, surfable as it is", FIELD_MOVE_SURF,
         [] { PutWater(kEast, kFastWaterSlot, MB_FAST_WATER), Face(DIR_EAST); }, PM_MSG_CURRENT_TOO_FAST},
        {"fast water on a cycling map", FIELD_MOVE_SURF,
         [] {
             PutWater(kEast, kFastWaterSlot, MB_FAST_WATER), Face(DIR_EAST);
             gSaveBlock1Ptr->location.mapGroup = 3, gSaveBlock1Ptr->location.mapNum = 35;
         },
         PM_MSG_CURRENT_TOO_FAST},
        {"the first cycling map", FIELD_MOVE_SURF,
         [] { gSaveBlock1Ptr->location.mapGroup = 3, gSaveBlock1Ptr->location.mapNum = 35; }, PM_MSG_ENJOY_CYCLING},
        {"the second cycling map", FIELD_MOVE_SURF,
         [] { gSaveBlock1Ptr->location.mapGroup = 3, gSaveBlock1Ptr->location.mapNum = 36; }, PM_MSG_ENJOY_CYCLING},
        {"the map after them", FIELD_MOVE_SURF,
         [] { gSaveBlock1Ptr->location.mapGroup = 3, gSaveBlock1Ptr->location.mapNum = 37; }, PM_MSG_CANT_SURF_HERE},
        {"floor ahead", FIELD_MOVE_SURF, [] { Face(DIR_EAST); }, PM_MSG_CANT_SURF_HERE},
        {"flash on a lit cave", FIELD_MOVE_FLASH, [] { gMapHeader.cave = 1, FlagSet(FLAG_SYS_FLASH_ACTIVE); },
         PM_MSG_ALREADY_IN_USE},
        {"flash outside a cave", FIELD_MOVE_FLASH, [] { gMapHeader.cave = 0; }, PM_MSG_CANT_USE_HERE},
        {"flash outside a cave with the flag", FIELD_MOVE_FLASH,
         [] { gMapHeader.cave = 0, FlagSet(FLAG_SYS_FLASH_ACTIVE); }, PM_MSG_ALREADY_IN_USE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        u8 task = Choose(c.fieldMove, c.arrange);
        ASSERT_NE(task, TASK_NONE);
        EXPECT_EQ(GetPartyMenuStdMessageForTest(), c.prompt);
        EXPECT_EQ(gTasks[task].func, Task_CancelAfterAorBPress);
        EXPECT_EQ(gFieldCallback2, nullptr);
        EXPECT_EQ(gPostMenuFieldCallback, nullptr);
    }
}

// --- Teleport and Dig ---

TEST_F(PartyFieldMoves, TeleportAndDigAskWithTheAreaAndOnlyYesLeaves)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        std::vector<u16> answer;   // keys once the question is up
        const char *question;
        bool leaves;
        u8 section;   // recorded when leaving
    };
    const Case cases[] = {
        {"teleport, yes", FIELD_MOVE_TELEPORT, {A_BUTTON}, "HEAL HEALTOWN", true, kHealSection},
        {"teleport, no", FIELD_MOVE_TELEPORT, {DPAD_DOWN, A_BUTTON}, "HEAL HEALTOWN", false, 0},
        {"teleport, B", FIELD_MOVE_TELEPORT, {B_BUTTON}, "HEAL HEALTOWN", false, 0},
        {"dig, yes", FIELD_MOVE_DIG, {A_BUTTON}, "ESCAPE CAVEEXIT", true, kCurrentSection},
        {"dig, no", FIELD_MOVE_DIG, {DPAD_DOWN, A_BUTTON}, "ESCAPE CAVEEXIT", false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        gMapHeader.allowEscaping = TRUE;
        u8 task = Choose(c.fieldMove);
        ASSERT_EQ(gTasks[task].func, Task_FieldMoveExitAreaYesNo);
        EXPECT_EQ(gTasks[task].data[0], c.fieldMove);
        EXPECT_EQ(UpToEos(GetPartyMenuMessageForTest()), Text(c.question));
        Frames(120);
        ASSERT_EQ(gTasks[task].func, Task_HandleFieldMoveExitAreaYesNoInput);
        const u32 events = gLastQuestLogEventForTest.count;
        for (u16 key : c.answer)
            Frames(2, key);
        if (c.leaves)
        {
            EXPECT_EQ(gPartyMenu.exitCallback, CB2_ReturnToField);
            EXPECT_EQ(gTasks[task].func, Task_ClosePartyMenuAndSetCB2);
            EXPECT_EQ(gFieldCallback2, FieldCallback_PrepareFadeInFromMenu);
            EXPECT_NE(gPostMenuFieldCallback, nullptr);
            ASSERT_EQ(gLastQuestLogEventForTest.count - events, 1u);
            EXPECT_EQ(gLastQuestLogEventForTest.eventId, QL_EVENT_USED_FIELD_MOVE);
            EXPECT_EQ(gLastQuestLogEventForTest.data[0], critter_world::kPlain);
            EXPECT_EQ(gLastQuestLogEventForTest.data[1], (u16)(c.fieldMove | c.section << 8));
            EXPECT_TRUE(gPaletteFade.active);   // the close fade
        }
        else
        {
            // Both callbacks the set-up stored are gone: nothing runs later.
            EXPECT_EQ(gFieldCallback2, nullptr);
            EXPECT_EQ(gPostMenuFieldCallback, nullptr);
            EXPECT_EQ(gLastQuestLogEventForTest.count - events, 0u);
            EXPECT_EQ(gPartyMenu.exitCallback, party_windows::CB2_Exited);
            Frames(120);
            EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
            EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
        }
    }
}

}   // namespace
