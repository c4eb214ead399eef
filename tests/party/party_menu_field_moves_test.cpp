// The party menu's field moves on a party that knows them all: the choice by
// badge, link, union room and set-up, the Surf and Flash refusals, the
// exit-area question of Teleport and Dig, the hand-over to the rebuilt field,
// Fly through the fly map and back, the Surf and Waterfall actions, the
// HP-sharing moves, the quest-log record, a destination map that does not
// exist and the zero-filled pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "field/field_move_effects.h"
#include "field/field_weather.h"
#include "field/object_movement.h"
#include "field_effect_watch.h"
#include "field_moves_world.h"
#include "frontend/fly_map.h"
#include "gfx/palette.h"
#include "heap_support.h"
#include "system/heap.h"
#include "multiplayer/union_room.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "printed_texts.h"
#include "quest_log_record.h"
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
using party_windows::PromptShown;
using party_windows::PromptText;
using party_windows::sExits;
using party_windows::sOpening;
using party_windows::TextBoxShown;

// A table row holding this value skips the prompt comparison altogether. It does not assert that
// no prompt was printed.
constexpr u32 kNoMessage = 0xFFFFFFFF;

// Each test starts from Reset, and a table test calls it again for a row that runs the menu, since
// the row before leaves a task, callbacks and stored field callbacks behind. Two routes lead to a
// choice: Choose calls the cursor callback directly and Frames steps the menu by hand, while
// RunChoiceToField plays a whole scene from key presses. The direct route can arrange the world
// after the menu has opened; the scene route needs it arranged beforehand.
class PartyFieldMoves : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        // These globals outlive the fixture object. A link count left at 1 by Link() would still
        // be there when the next test starts.
        gReceivedRemoteLinkPlayers = 0;
        // The pointer may refer to the static record of UseRecordForList, which is not a heap
        // block, so it is dropped here and not freed.
        sPartyMenuInternal = nullptr;
        RestoreTable();
    }

    // As a member it exists before SetUp runs and until after TearDown, so it spans what is
    // printed while a menu opens as well as what a choice prints.
    orvane_test::PrintLog prints;

    // The worlds again (a field that ran moves the save blocks), then map A.
    static void Reset()
    {
        Install();
        Enter();
        // The opening's slot and task are set per choice, so they return to their defaults here
        // and cannot carry over from an earlier row.
        sOpening = party_windows::Opening{};
        sExits = 0;
        // Clears the slot, action and exit callback of the previous row, so the later checks on
        // them see values set by this row's own menu.
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        orvane_test::ClearQuestLog();
        RestoreTable();
    }

    static void RestoreTable()
    {
        // The function-local statics last for the whole run. The first call saves the table and
        // copies the same bytes back; later calls bring that first state back. It must therefore
        // run once before a test edits the table, which the Reset in SetUp ensures.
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
        // The cursor is placed directly, without key presses, so the option's position in the list
        // is the one thing this step depends on.
        Menu_MoveCursor((s8)OptionPositionOf(fieldMove));
        // Gives TASK_NONE when the menu has not reached the selection window's input handler.
        // Callers check for it before they use the value as an index into gTasks.
        return FindTaskIdByFunc(Task_HandleSelectionMenuInput);
    }

    // Runs the menu's main callback a frame at a time with the key pressed
    // in the first frame, until the frames run out or the menu hands over.
    static void Frames(int n, u16 key = 0)
    {
        // n is an upper limit: the loop ends as soon as callback2 changes, because the menu's
        // callback must not be run again after it has handed over.
        for (int i = 0; i < n && gMain.callback2 == CB2_UpdatePartyMenu; i++)
        {
            u16 k = i == 0 ? key : 0;
            // All three key fields get the same value, so the press counts whichever of them a
            // handler reads. From the second frame on they are zero, so Frames(2, key) is one
            // press and its release.
            gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = k;
            CB2_UpdatePartyMenu();
        }
        // Clears the key for the case of a single frame, where no zero frame follows the press and
        // it would leak into the next direct task call.
        gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = 0;
    }

    // A working record of the test's own for the list builder.
    static void UseRecordForList()
    {
        // Static because sPartyMenuInternal keeps pointing at it after the return; for the same
        // reason its contents survive between calls and are cleared each time.
        static PartyMenuInternal sRecord;
        memset(&sRecord, 0, sizeof(sRecord));
        sPartyMenuInternal = &sRecord;
    }

    // Chooses the move after the arrangement; the menu's task.
    static u8 Choose(u8 fieldMove, void (*arrange)(void) = nullptr)
    {
        // The check is an EXPECT followed by an early return because googletest's ASSERT macros
        // return without a value and cannot be used in a function that returns one. Tests repeat
        // the check on the result.
        u8 task = OpenOn(fieldMove);
        EXPECT_NE(task, TASK_NONE);
        if (task == TASK_NONE)
            return task;
        // The arrangement comes after the menu has opened and right before the choice, so the
        // decision has to read the world at the moment of choosing.
        if (arrange != nullptr)
            arrange();
        CursorCB_FieldMove(task);
        return task;
    }
};

// These helpers take no arguments and return nothing so that they fit the arrange column of the
// tables. The lambdas in the same columns capture nothing, which is what lets them convert to
// plain function pointers.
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
    // Just the saved location changes. gMapHeader stays that of the map entered in Reset, so a
    // refusal here comes from the location and not from the kind of map.
    gSaveBlock1Ptr->location.mapGroup = MAP_GROUP_UNION_ROOM;
    gSaveBlock1Ptr->location.mapNum = MAP_NUM_UNION_ROOM;
}
void Indoors()
{
    // Edits the loaded header in place; entering the map again in Reset undoes it for the next
    // row.
    gMapHeader.mapType = MAP_TYPE_INDOOR;
}
void WaterEast()
{
    // Both steps are needed: water on the east tile counts only when the avatar faces it. Facing
    // east without the water is the refusal row "floor ahead", and it is also how the Cut row
    // turns away from the tree.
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
    // Several rows break two conditions at once, and the expected answer shows which is tested
    // first. Cut with a link and no badge gets the "nothing to cut" prompt, not the badge text, so
    // the link is tested before the badge. Cut without its badge still has the tree in front, so
    // the badge is tested before the set-up. Milk Drink in the union room with 1 HP is refused for
    // the place, not for the HP.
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
        {"the other hp-sharing move in the union room, short of hp", FIELD_MOVE_MILK_DRINK,
         [] { UnionRoom(), SetHp(SlotOf(FIELD_MOVE_MILK_DRINK), 1); }, PM_MSG_CANT_USE_HERE, nullptr,
         Task_CancelAfterAorBPress, nullptr, false},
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
             // The limit is taken from the creature's own maximum with integer division, and
             // equality is refused. With a maximum of 52, 52 / 5 is 10, so 10 HP is too little and
             // the next row's 11 HP is enough.
             u16 max = (u16)GetCritterData3(&gPlayerParty[SlotOf(FIELD_MOVE_MILK_DRINK)], CRITTER_FIELD_MAX_HP,
                                            nullptr);
             SetHp(SlotOf(FIELD_MOVE_MILK_DRINK), (u16)(max / 5));
         },
         PM_MSG_NOT_ENOUGH_HP, nullptr, Task_CancelAfterAorBPress, nullptr, false},
        {"an hp-sharing move just above a fifth", FIELD_MOVE_SOFTBOILED,
         [] {
             u16 max = (u16)GetCritterData3(&gPlayerParty[SlotOf(FIELD_MOVE_SOFTBOILED)], CRITTER_FIELD_MAX_HP,
                                            nullptr);
             // One point above the limit of the row before, so the two rows together pin the exact
             // boundary.
             SetHp(SlotOf(FIELD_MOVE_SOFTBOILED), (u16)(max / 5 + 1));
         },
         5, nullptr, Task_HandleChooseCritterInput, nullptr, false},
        {"cut facing the tree", FIELD_MOVE_CUT, nullptr, kNoMessage, nullptr, Task_ClosePartyMenuAndSetCB2,
         CB2_ReturnToField, true},
        {"surf facing water", FIELD_MOVE_SURF, WaterEast, kNoMessage, nullptr, Task_ClosePartyMenuAndSetCB2,
         CB2_ReturnToField, true},
        {"waterfall surfing north onto one", FIELD_MOVE_WATERFALL,
         [] { PutWater(kNorth, kWaterfallSlot, MB_WATERFALL), SetSurfing(true), Face(DIR_NORTH); }, kNoMessage,
         nullptr, Task_ClosePartyMenuAndSetCB2, CB2_ReturnToField, true},
        {"fly from a town: the fly map, no hand-over", FIELD_MOVE_FLY, nullptr, kNoMessage, nullptr,
         Task_ClosePartyMenuAndSetCB2, CB2_OpenFlyMap, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        // The steps of Choose are written out here so that the quest-log recording can start
        // between the arrangement and the choice. The events counted below then belong to the
        // choice alone.
        u8 task = OpenOn(c.fieldMove);
        ASSERT_NE(task, TASK_NONE);
        if (c.arrange != nullptr)
            c.arrange();
        orvane_test::QuestLogRecording recording;
        CursorCB_FieldMove(task);
        EXPECT_EQ(gTasks[task].func, c.next);
        if (c.prompt != kNoMessage)
        {
            EXPECT_EQ(PromptShown(prints), PromptText(c.prompt));
        }
        if (c.printed != nullptr)
        {
            EXPECT_EQ(TextBoxShown(prints), UpToEos(c.printed));
        }
        // A row without an exit of its own expects the callback the menu was opened with, so a
        // refusal or a question must leave the way out untouched.
        EXPECT_EQ(gPartyMenu.exitCallback, c.exit != nullptr ? c.exit : party_windows::CB2_Exited);
        // The two callbacks belong together: one takes over the field's fade-in and the other is
        // the move's own action. Teleport and Dig store both before their question is answered, so
        // true here does not mean that the menu is closing. Fly stores neither, as the fly map
        // comes first.
        EXPECT_EQ(gFieldCallback2 == FieldCallback_PrepareFadeInFromMenu, c.handedOver);
        EXPECT_EQ(gPostMenuFieldCallback != nullptr, c.handedOver);
        EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
        // Only a move that leaves for the field records its use now.
        bool recorded = c.exit == CB2_ReturnToField;
        // Fly closes the menu too but expects no event, because its destination is not chosen yet;
        // SetUsedFlyQuestLogEvent records it later. Teleport and Dig wait for the Yes.
        EXPECT_EQ(orvane_test::QuestLogEvents(QL_EVENT_USED_FIELD_MOVE).size(), recorded ? 1u : 0u);
        if (c.next == Task_ClosePartyMenuAndSetCB2)
        {
            EXPECT_TRUE(gPaletteFade.active);
        }
        if (c.next == Task_HandleChooseCritterInput)
        {
            // An HP-sharing move stays in the menu and asks for a second creature: the action
            // changes to target selection and slotId2 starts on the creature that uses the move.
            EXPECT_EQ(gPartyMenu.action, PM_ACTION_SOFTBOILED_TARGET);
            EXPECT_EQ(gPartyMenu.slotId2, (s8)SlotOf(c.fieldMove));
        }
    }
}

TEST_F(PartyFieldMoves, ANullSetUpLeavesTheWindowOpenAndAKeyClosesARefusal)
{
    // A move without a set-up function cannot be decided, so the choice has to leave the input
    // handler and the window as they were. The edit is to the shared table, which Reset puts back
    // before the second half of the test.
    sFieldMoveCursorCallbacks[FIELD_MOVE_CUT].fieldMoveFunc = nullptr;
    u8 task = Choose(FIELD_MOVE_CUT);
    ASSERT_NE(task, TASK_NONE);
    EXPECT_EQ(gTasks[task].func, Task_HandleSelectionMenuInput);
    EXPECT_NE(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);

    // A refusal waits for A or B, then goes back to choosing a creature.
    Reset();
    task = Choose(FIELD_MOVE_STRENGTH);
    ASSERT_EQ(gTasks[task].func, Task_CancelAfterAorBPress);
    // A direction key comes first to show that the refusal does not close on just any key; the
    // task function must be unchanged after it.
    gMain.newKeys = DPAD_UP;
    Task_CancelAfterAorBPress(task);
    EXPECT_EQ(gTasks[task].func, Task_CancelAfterAorBPress);
    gMain.newKeys = B_BUTTON;
    Task_CancelAfterAorBPress(task);
    gMain.newKeys = 0;
    EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
    EXPECT_EQ(PromptShown(prints), PromptText(PM_MSG_CHOOSE_CRITTER));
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
    // Rows that meet two reasons fix the order for Surf: already surfing, then the fast current,
    // then the cycling maps, then the general refusal. Fast water on map 3/35 therefore reports
    // the current. Maps 35 and 36 of group 3 are the cycling maps and 37 is the first one past
    // them. For Flash the active flag is tested before the cave, so the flag outside a cave
    // reports "already in use".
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
        EXPECT_EQ(PromptShown(prints), PromptText(c.prompt));
        EXPECT_EQ(gTasks[task].func, Task_CancelAfterAorBPress);
        // A refused move must leave nothing for the field to pick up; a stored callback would run
        // the move's action once the menu closed normally.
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
    // The area in the question and the section in the record can differ. Teleport uses the heal
    // location for both, while Dig asks with the name of the exit map but records the section of
    // the map the player is leaving.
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
        // Set after Reset, which enters the map again and could replace the header. Dig needs it;
        // Teleport's rows run with it as well.
        gMapHeader.allowEscaping = TRUE;
        u8 task = Choose(c.fieldMove);
        ASSERT_EQ(gTasks[task].func, Task_FieldMoveExitAreaYesNo);
        // The question spans many frames, so the task's data keeps the move until the answer
        // comes.
        EXPECT_EQ(gTasks[task].data[0], c.fieldMove);
        EXPECT_EQ(TextBoxShown(prints), Text(c.question));
        // Gives the question time to print. Keys sent before the Yes/No input task has taken over
        // would not be the answer, which is why the next line asserts the task first.
        Frames(120);
        ASSERT_EQ(gTasks[task].func, Task_HandleFieldMoveExitAreaYesNoInput);
        orvane_test::QuestLogRecording recording;
        // Two frames per key make DPAD_DOWN and A_BUTTON separate presses: the first moves the
        // cursor to No and the second confirms it.
        for (u16 key : c.answer)
            Frames(2, key);
        if (c.leaves)
        {
            EXPECT_EQ(gPartyMenu.exitCallback, CB2_ReturnToField);
            EXPECT_EQ(gTasks[task].func, Task_ClosePartyMenuAndSetCB2);
            EXPECT_EQ(gFieldCallback2, FieldCallback_PrepareFadeInFromMenu);
            EXPECT_NE(gPostMenuFieldCallback, nullptr);
            const auto used = orvane_test::QuestLogEvents(QL_EVENT_USED_FIELD_MOVE);
            ASSERT_EQ(used.size(), 1u);
            EXPECT_EQ(used[0].Word(0), critter_world::kPlain);
            // The second word packs the move in the low byte and the map section in the high byte;
            // the shift binds tighter than the OR. Move 3 with section 0x20 gives 0x2003.
            EXPECT_EQ(used[0].Word(1), (u16)(c.fieldMove | c.section << 8));
            EXPECT_TRUE(gPaletteFade.active);   // the close fade
        }
        else
        {
            // Both callbacks the set-up stored are gone: nothing runs later.
            EXPECT_EQ(gFieldCallback2, nullptr);
            EXPECT_EQ(gPostMenuFieldCallback, nullptr);
            // Counts events of every kind, so declining must not record anything at all.
            EXPECT_EQ(orvane_test::QuestLogEvents().size(), 0u);
            EXPECT_EQ(gPartyMenu.exitCallback, party_windows::CB2_Exited);
            Frames(120);
            EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
            EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
        }
    }
}

}   // namespace

namespace {

// --- Hand-over to the field ---

constexpr u16 kCutRunsVar = 0x4001;

// What the recorder saw at the moment the move's action began. It is kept in a global because both
// functions that fill it are called through plain function pointers and get no context.
struct HandOver
{
    void (*action)(void) = nullptr;   // the move's own field action
    int calls = 0;
    u32 word0 = 0;             // field effect argument 0 as the action began
    bool onTheField = false;   // the field ran when the action began
    bool fadedIn = false;      // the weather had finished fading in
    bool waitTaskSeen = false;
};
HandOver sHandOver;

void RecordingAction()
{
    sHandOver.calls++;
    // The state is noted before the real action runs, since the action may write its own field
    // effect arguments; Surf and Waterfall put the slot there.
    sHandOver.word0 = gFieldEffectArguments[0];
    sHandOver.onTheField = gMain.callback2 == CB2_Overworld;
    sHandOver.fadedIn = IsWeatherNotFadingIn() == TRUE;
    // Not null here: RecordingAction is installed in the same step that stores the original
    // action.
    sHandOver.action();
}

// Runs while the menu shows and in the frame the field's rebuild begins:
// there it puts the recorder in front of the move's action.
void CB1_WatchHandOver()
{
    // CB2_ReturnToField marks the moment when the menu has let go and the stored action has not
    // run yet. The test for a null action makes the swap happen once; a second swap would store
    // RecordingAction as its own action and it would call itself without end.
    if (gMain.callback2 == CB2_ReturnToField && sHandOver.action == nullptr && gPostMenuFieldCallback != nullptr)
    {
        sHandOver.action = gPostMenuFieldCallback;
        gPostMenuFieldCallback = RecordingAction;
    }
}

// Opens the field menu on the creature that knows the move, chooses it with
// the keys and runs on into the field; `record`: the quest log records a
// scene from the menu's first frame.
void RunChoiceToField(u8 fieldMove, bool record = false)
{
    // A leftover action from an earlier run would keep CB1_WatchHandOver from installing the
    // recorder, so the record starts empty for each run.
    sHandOver = HandOver{};
    sOpening.slot = (s8)SlotOf(fieldMove);
    sOpening.task = Task_TryCreateSelectionWindow;
    // Forty idle frames let the menu open before the first key. Each step down is a press and a
    // release, so that the next one counts as new. For an option at position 2 the keys are 40
    // zeros, down, 0, down, 0, and A at index 44.
    std::vector<u16> keys(40, 0);
    for (u8 i = 0; i < OptionPositionOf(fieldMove); i++)
        keys.insert(keys.end(), {DPAD_DOWN, 0});
    keys.push_back(A_BUTTON);
    orvane_test::SceneOptions o;
    o.callback1 = CB1_WatchHandOver;
    o.callback2 = party_windows::CB2_OpenMenu;
    o.heldKeys = keys;
    // Long enough for the menu to fade out, the field to be rebuilt and the fade-in to finish,
    // which the action has to wait for.
    o.frames = 400;
    if (record)
        o.onFrame = [](int frame) {
            if (frame == 0)
                orvane_test::StartQuestLogScene();
        };
    orvane_test::RunScene(o);
}

TEST_F(PartyFieldMoves, CutFacingATreeClosesTheMenuAndRunsOnceTheFieldHasFadedIn)
{
    ScriptAsm a;
    // Puts a small counting script where Cut's field script is read from. The variable starts at
    // 0, so a final value of 1 shows that the script ran and that it ran once.
    ScriptAsmBegin(&a, EventScript_FldEffCut, FIELD_MOVE_SCRIPT_SIZE, "cut");
    SA_addvar(&a, kCutRunsVar, 1);
    SA_end(&a);
    ScriptAsmFinish(&a);
    VarSet(kCutRunsVar, 0);

    orvane_test::QuestLogRecording recording;
    RunChoiceToField(FIELD_MOVE_CUT, true);

    EXPECT_EQ(gMain.callback2, CB2_Overworld);
    EXPECT_EQ(sPartyMenuInternal, nullptr);
    // Checked first because the results below mean nothing if the recorder was never installed.
    ASSERT_NE(sHandOver.action, nullptr);
    EXPECT_EQ(sHandOver.calls, 1);
    // The wait task puts the species of the chosen creature into argument 0 before it calls the
    // action.
    EXPECT_EQ(sHandOver.word0, critter_world::kPlain);
    EXPECT_TRUE(sHandOver.onTheField);
    EXPECT_TRUE(sHandOver.fadedIn);
    EXPECT_EQ(gFieldCallback2, nullptr);
    EXPECT_FALSE(FuncIsActiveTask(Task_FieldMoveWaitForFade));
    EXPECT_EQ(VarGet(kCutRunsVar), 1);   // the tree's script ran once
    const auto used = orvane_test::QuestLogEvents(QL_EVENT_USED_FIELD_MOVE);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].Word(0), critter_world::kPlain);
    // Cut leaves no area, so the high byte holds the "no section" value instead of a map section.
    EXPECT_EQ(used[0].Word(1), (u16)(FIELD_MOVE_CUT | FIELD_MOVE_NO_SECTION << 8));
}

}   // namespace

namespace {

// Argument 0 changes its meaning on the way: the wait task stores the species, and the action of
// these two moves replaces it with the party slot before it starts the effect. The check on the
// started effect would fail if the replacement were lost.
TEST_F(PartyFieldMoves, SurfAndWaterfallStartTheirEffectWithTheSlotAfterTheFade)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        void (*arrange)(void);
        u8 effect;
    };
    const Case cases[] = {
        {"surf", FIELD_MOVE_SURF, WaterEast, FLDEFF_USE_SURF},
        {"waterfall", FIELD_MOVE_WATERFALL,
         [] { PutWater(kNorth, kWaterfallSlot, MB_WATERFALL), SetSurfing(true), Face(DIR_NORTH); },
         FLDEFF_USE_WATERFALL},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        field_effect_watch::Watch();
        // Arranged before the run, unlike in Choose, because the scene plays from opening the menu
        // to the field without a pause.
        c.arrange();
        RunChoiceToField(c.fieldMove);
        EXPECT_EQ(gMain.callback2, CB2_Overworld);
        EXPECT_EQ(sHandOver.calls, 1);
        EXPECT_TRUE(sHandOver.fadedIn);
        EXPECT_EQ(field_effect_watch::Started(c.effect), 1);
        const field_effect_watch::Start *start = field_effect_watch::LastOf(c.effect);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->args[0], SlotOf(c.fieldMove));   // the slot, not the species
    }
    field_effect_watch::Restore();
}

TEST_F(PartyFieldMoves, SurfAndWaterfallSetUpsReadTheFacedTileAndTheAvatar)
{
    struct Case
    {
        const char *name;
        bool (*setUp)(void);
        void (*arrange)(void);
        bool usable;
    };
    // The lambdas turn the set-ups' result into a bool and capture nothing, so both fit the
    // function pointer column.
    auto surf = [] { return SetUpFieldMove_Surf() == TRUE; };
    auto waterfall = [] { return SetUpFieldMove_Waterfall() == TRUE; };
    const Case cases[] = {
        {"surf onto water", surf, WaterEast, true},
        {"surf onto fast water", surf, [] { PutWater(kEast, kFastWaterSlot, MB_FAST_WATER), Face(DIR_EAST); },
         false},
        {"surf without a creature that knows it", surf,
         [] {
             WaterEast();
             // The setter takes the address of the value, hence the local variable.
             u16 none = MOVE_NONE;
             // Field moves are spread four to a creature, so the index modulo 4 gives the move's
             // place: index 6 would be place 2, the field CRITTER_FIELD_MOVE1 + 2. Just this move
             // is removed; the water ahead stays, so the refusal can come from the missing move
             // alone.
             SetCritterData(&gPlayerParty[SlotOf(FIELD_MOVE_SURF)], CRITTER_FIELD_MOVE1 + FIELD_MOVE_SURF % 4, &none);
         },
         false},
        {"surf onto floor", surf, [] { Face(DIR_EAST); }, false},
        {"waterfall surfing north onto one", waterfall,
         [] { PutWater(kNorth, kWaterfallSlot, MB_WATERFALL), SetSurfing(true), Face(DIR_NORTH); }, true},
        {"waterfall on foot", waterfall, [] { PutWater(kNorth, kWaterfallSlot, MB_WATERFALL), Face(DIR_NORTH); },
         false},
        {"waterfall surfing east onto one", waterfall,
         [] { PutWater(kEast, kWaterfallSlot, MB_WATERFALL), SetSurfing(true), Face(DIR_EAST); }, false},
        {"waterfall surfing north onto water", waterfall,
         [] { PutWater(kNorth, kWaterSlot, MB_POND_WATER), SetSurfing(true), Face(DIR_NORTH); }, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        c.arrange();
        EXPECT_EQ(c.setUp(), c.usable);
        // A set-up that refuses must not store either callback, even when part of its conditions
        // hold.
        EXPECT_EQ(gFieldCallback2 == FieldCallback_PrepareFadeInFromMenu, c.usable);
        EXPECT_EQ(gPostMenuFieldCallback != nullptr, c.usable);
    }
}

// --- Fly ---

TEST_F(PartyFieldMoves, BackingOutOfTheFlyMapReopensTheMenuOnTheSameCreature)
{
    gPartyMenu.slotId = 2;
    // A wrong menu type is put in on purpose: the return from the fly map has to set the field
    // type itself, while the slot chosen before must survive.
    gPartyMenu.menuType = PM_TYPE_BATTLE;
    orvane_test::SceneOptions o;
    o.callback2 = CB2_ReturnToPartyMenuFromFlyMap;
    o.frames = 40;
    o.onFrame = party_windows::SetFontsInFirstFrame;
    orvane_test::RunScene(o);
    EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    EXPECT_EQ(gPartyMenu.menuType, PM_TYPE_FIELD);
    EXPECT_EQ(gPartyMenu.layout, PM_LAYOUT_SINGLE);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_CHOOSE);
    EXPECT_EQ(gPartyMenu.slotId, 2);
    EXPECT_EQ(gPartyMenu.exitCallback, CB2_ReturnToFieldWithOpenMenu);
    EXPECT_TRUE(FuncIsActiveTask(Task_HandleChooseCritterInput));
    EXPECT_EQ(PromptShown(prints), PromptText(PM_MSG_CHOOSE_CRITTER));
}

TEST_F(PartyFieldMoves, AFlightRecordsTheDestinationsSection)
{
    struct Case
    {
        const char *name;
        s8 slot;
        s8 destination[2];
        u16 species;
        u8 section;
    };
    // Species and section are found independently. A destination that does not exist loses just
    // the section, and slot 7, which lies outside the party, loses just the species; the event is
    // recorded in all four rows.
    const Case cases[] = {
        {"a heal-location town", 0, {(s8)field_world::kGroup, (s8)kHealMap}, critter_world::kPlain, kHealSection},
        {"a map that does not exist", 0, {(s8)field_world::kGroup, 100}, critter_world::kPlain, FIELD_MOVE_NO_SECTION},
        {"a group that does not exist", 0, {-1, 0}, critter_world::kPlain, FIELD_MOVE_NO_SECTION},
        {"no creature selected", 7, {(s8)field_world::kGroup, (s8)kHealMap}, 0, kHealSection},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gPartyMenu.slotId = c.slot;
        orvane_test::QuestLogRecording recording;
        SetUsedFlyQuestLogEvent(c.destination);
        const auto used = orvane_test::QuestLogEvents();
        ASSERT_EQ(used.size(), 1u);
        EXPECT_EQ(used[0].eventId, QL_EVENT_USED_FIELD_MOVE);
        EXPECT_EQ(used[0].Word(0), c.species);
        EXPECT_EQ(used[0].Word(1), (u16)(FIELD_MOVE_FLY | c.section << 8));
    }
    // Recording takes no memory of the game heap.
    gPartyMenu.slotId = 0;
    std::vector<void *> blocks;
    // Takes the largest free block until none is left, so an allocation during the recording could
    // not succeed. The list of blocks is a standard vector and does not use the game heap.
    for (u32 size = orvane_test::LargestFreeBlock(); size > 0; size = orvane_test::LargestFreeBlock())
        blocks.push_back(Alloc(size));
    const s8 town[2] = {(s8)field_world::kGroup, (s8)kHealMap};
    // Each move ends its scene; the next is recorded in a scene of its own.
    orvane_test::QuestLogRecording recording;
    SetUsedFlyQuestLogEvent(town);
    orvane_test::StartQuestLogScene();
    SetUsedFieldMoveQuestLogEvent(&gPlayerParty[0], FIELD_MOVE_TELEPORT);
    const auto used = orvane_test::QuestLogEvents(QL_EVENT_USED_FIELD_MOVE);
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0].Word(1), (u16)(FIELD_MOVE_FLY | kHealSection << 8));
    EXPECT_EQ(used[1].Word(1), (u16)(FIELD_MOVE_TELEPORT | kHealSection << 8));
    for (void *p : blocks)
        Free(p);
}

// --- The hand-over's wait ---

u32 sWord0AtAction;
int sActionCalls;
void CountingAction()
{
    sActionCalls++;
    sWord0AtAction = gFieldEffectArguments[0];
}

// The species is read only when the slot lies inside the party. Slots 6 and -1 must give 0 instead
// of reading beside gPlayerParty, and the empty slot 5 gives 0 as its own species.
TEST_F(PartyFieldMoves, TheWaitReadsTheSpeciesOnlyForAPartySlot)
{
    struct Case
    {
        const char *name;
        s8 slot;
        void (*action)(void);
        u32 word0;
    };
    const Case cases[] = {
        {"slot 2", 2, CountingAction, critter_world::kPlain},
        {"slot 5, empty", 5, CountingAction, 0},
        {"slot 6", 6, CountingAction, 0},
        {"slot -1", -1, CountingAction, 0},
        {"no action stored", 2, nullptr, critter_world::kPlain},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTasks();
        sActionCalls = 0;
        // Both marks differ from the expected 0, so a row passes only if the argument was really
        // written and the action saw the new value.
        sWord0AtAction = 0xDEAD;
        gFieldEffectArguments[0] = 0xBEEF;
        gPartyMenu.slotId = c.slot;
        gPostMenuFieldCallback = c.action;
        // With no fade in progress the task has nothing to wait for, which is why a single
        // RunTasks is enough to finish it.
        ASSERT_TRUE(IsWeatherNotFadingIn());
        u8 task = CreateTask(Task_FieldMoveWaitForFade, 8);
        RunTasks();
        EXPECT_FALSE(gTasks[task].isActive);
        EXPECT_EQ(gFieldEffectArguments[0], c.word0);
        // Without a stored action the task still writes the species and ends; it just skips the
        // call.
        EXPECT_EQ(sActionCalls, c.action != nullptr ? 1 : 0);
        if (c.action != nullptr)
        {
            EXPECT_EQ(sWord0AtAction, c.word0);
        }
    }
}

// --- Destinations that do not exist ---

TEST_F(PartyFieldMoves, AnExitToAMapThatDoesNotExistAsksWithAnEmptyNameAndRecordsNoSection)
{
    struct Case
    {
        const char *name;
        u8 fieldMove;
        const char *question;
    };
    const Case cases[] = {
        {"teleport", FIELD_MOVE_TELEPORT, "HEAL "},
        {"dig", FIELD_MOVE_DIG, "ESCAPE "},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        gMapHeader.allowEscaping = TRUE;
        gSaveBlock1Ptr->lastHealLocation.mapNum = 100;
        gSaveBlock1Ptr->escapeWarp.mapGroup = 0x70;
        // Fills the name buffer with spaces, so the end mark found at its start below must have
        // been written for this question and cannot be left over from an earlier one.
        memset(gStringVar1, CHAR_SPACE, 8);
        u8 task = Choose(c.fieldMove);
        ASSERT_EQ(gTasks[task].func, Task_FieldMoveExitAreaYesNo);
        EXPECT_EQ(gStringVar1[0], EOS);
        EXPECT_EQ(TextBoxShown(prints), Text(c.question));
        Frames(120);
        ASSERT_EQ(gTasks[task].func, Task_HandleFieldMoveExitAreaYesNoInput);
        orvane_test::QuestLogRecording recording;
        Frames(2, A_BUTTON);
        EXPECT_EQ(gTasks[task].func, Task_ClosePartyMenuAndSetCB2);
        // Teleport's section comes from the missing map; Dig's is the current map's.
        u8 section = c.fieldMove == FIELD_MOVE_TELEPORT ? (u8)FIELD_MOVE_NO_SECTION : kCurrentSection;
        EXPECT_EQ(orvane_test::LastQuestLogEvent().eventId, QL_EVENT_USED_FIELD_MOVE);
        EXPECT_EQ(orvane_test::LastQuestLogEvent().Word(1), (u16)(c.fieldMove | section << 8));
    }
}

// --- The zero-filled pack ---

TEST_F(PartyFieldMoves, OverAZeroPackTheListRefusalsAndCancelRun)
{
    memset(sFieldMoves, 0, sizeof(sFieldMoves));
    memset(gText_CantUseUntilNewBadge, 0, sizeof(gText_CantUseUntilNewBadge));
    memset(gText_ReturnToHealingSpot, 0, sizeof(gText_ReturnToHealingSpot));
    memset(gText_EscapeFromHereAndReturnTo, 0, sizeof(gText_EscapeFromHereAndReturnTo));
    memset(sMapNames, 0, sizeof(sMapNames));
    memset(sPartyMenuYesNoWindowTemplate, 0, sizeof(sPartyMenuYesNoWindowTemplate));
    SetBadges(false);

    // Only the fixed first move is still a field move.
    UseRecordForList();
    // The builder is called directly on the test's own record, without opening a menu. The
    // expected list has one field move entry, since the zeroed entries of the table match no move
    // the creature knows.
    SetPartyCritterFieldSelectionActions(gPlayerParty, 0);
    std::vector<u8> list(sPartyMenuInternal->actions, sPartyMenuInternal->actions + sPartyMenuInternal->numActions);
    EXPECT_EQ(list, (std::vector<u8>{CURSOR_OPTION_SUMMARY, CURSOR_OPTION_FIELD_MOVES, CURSOR_OPTION_SWITCH,
                                     CURSOR_OPTION_ITEM, CURSOR_OPTION_CANCEL1}));
    // The static record is let go before a real menu opens, so the check after the scene that the
    // pointer is null concerns that menu's own record.
    sPartyMenuInternal = nullptr;

    // Flash without its badge: the empty refusal, back to choosing, B out of
    // the menu.
    sOpening.slot = 0;
    sOpening.task = Task_TryCreateSelectionWindow;
    std::vector<u16> keys(40, 0);
    // One step down from the summary reaches the field move at position 1. With the 60 idle frames
    // for the refusal and the final B this makes 40 + 3 + 60 + 1 = 104 keys, and the scene runs 60
    // frames more for the menu to close.
    keys.insert(keys.end(), {DPAD_DOWN, 0, A_BUTTON});
    keys.resize(keys.size() + 60, 0);
    keys.push_back(B_BUTTON);
    orvane_test::SceneOptions o;
    o.callback2 = party_windows::CB2_OpenMenu;
    o.heldKeys = keys;
    o.frames = (int)keys.size() + 60;
    o.onFrame = party_windows::SetFontsInFirstFrame;
    orvane_test::RunScene(o);
    // The refusal printed, its text the zeroed one, read to its end.
    std::vector<u8> zeroed(sizeof(gText_CantUseUntilNewBadge), 0);
    // The expected text is every byte of the array followed by the end mark: an array of 3 bytes
    // would give 0, 0, 0, EOS. The printing must stop at the array's size although the array
    // itself holds no end mark.
    zeroed.push_back(EOS);
    EXPECT_EQ(TextBoxShown(prints), zeroed);
    EXPECT_GE(sExits, 1);
    EXPECT_EQ(sPartyMenuInternal, nullptr);

    // Teleport's question over the empty texts and templates, answered with B.
    Reset();
    gSaveBlock1Ptr->lastHealLocation.mapNum = 100;
    u8 task = Choose(FIELD_MOVE_TELEPORT);
    ASSERT_EQ(gTasks[task].func, Task_FieldMoveExitAreaYesNo);
    Frames(120);
    Frames(2, B_BUTTON);
    // Answering B must drop the action that the set-up stored before it asked, even when the
    // question itself was empty.
    EXPECT_EQ(gPostMenuFieldCallback, nullptr);
    Frames(120);
    EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
}

}   // namespace
