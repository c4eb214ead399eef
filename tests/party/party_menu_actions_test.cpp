// The party menu's selection window and its actions on a party with a Cut
// and Flash knower, a fainted creature, an egg, a mail holder and a
// poisoned creature: the field list and the lists by menu type, the pack
// lists' bounds, the window's input (wrap, description, B), the summary
// round trip, the switch with its slide, entering and leaving a battle
// order, the daycare, trading-board and send-out answers, and the zero pack.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_text.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "gfx/bg.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "heap_support.h"
#include "item/mail_data.h"
#include "link/trade.h"
#include "link/wireless.h"
#include "multiplayer/union_room.h"
#include "party/critter_summary_screen.h"
#include "party/party_menu.h"
#include "party/party_menu_actions.h"
#include "party/party_menu_battle.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_input.h"
#include "party/party_menu_messages.h"
#include "party_menu_windows_support.h"
#include "party_support.h"
#include "printed_texts.h"
#include "quest_log_record.h"
#include "summary_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/quest_log.h"
#include "script/quest_log_events.h"
#include "system/heap.h"
#include "vnt/io_reg.h"
#include "pc_asset.h"

namespace {

using namespace party_windows;
using orvane_test::Text;
using orvane_test::UpToEos;

// Slots of the party SetUp builds; slot 5 stays empty. A battle order stores a slot plus one, so
// kMailHolder appears there as 4, while 0 marks a free place.
constexpr u8 kKnower = 0, kFainted = 1, kEgg = 2, kMailHolder = 3, kPoisoned = 4;

// Writes the given moves from the first move slot on and blanks the rest, so that the moves a
// creature was created with cannot add entries to a list. {kCut, kMoveTackle, kFlash} fills slots
// 0 to 2 and sets slot 3 to MOVE_NONE. The list must not exceed MAX_CRITTER_MOVES: the first loop
// has no bound of its own and would write into the fields after the moves.
void SetMoves(u8 slot, std::initializer_list<u16> moves)
{
    u8 i = 0;
    for (u16 move : moves)
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MOVE1 + i++, &move);
    for (u16 none = MOVE_NONE; i < MAX_CRITTER_MOVES; i++)
        SetCritterData(&gPlayerParty[slot], CRITTER_FIELD_MOVE1 + i, &none);
}

// Copies the first numActions entries of the working record, so a comparison covers both the order
// and the length of the list. Needs sPartyMenuInternal set, by UseRecord or by an opened menu.
std::vector<u8> Actions()
{
    return std::vector<u8>(sPartyMenuInternal->actions, sPartyMenuInternal->actions + sPartyMenuInternal->numActions);
}

// The fixture's state is all global: party, menu record, battle order and the tables of the game
// data. Tests with a case table therefore call SetUp again for each case, and anything a case
// changes has to be put back there.
class PartyActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        party_world::Install();
        party_windows::Install();
        // Menu type, slot, action and task chosen by an earlier case would otherwise carry over
        // into tests that set just some of them.
        sOpening = Opening{};
        sExits = 0;
        memset(&gPartyMenu, 0, sizeof(gPartyMenu));
        memset(gSelectedOrderFromParty, 0, sizeof(gSelectedOrderFromParty));
        // Fixed personalities 0x200 to 0x204 make the five otherwise equal creatures
        // distinguishable; the switch tests recognise a creature by this value.
        for (u8 i = 0; i < 5; i++)
            CreateCritter(&gPlayerParty[i], critter_world::kPlain, 10, 0, TRUE, 0x200u + i, OT_ID_PLAYER_ID, 0);
        SetMoves(kKnower, {kCut, critter_world::kMoveTackle, kFlash});
        u16 zero = 0;
        SetCritterData(&gPlayerParty[kFainted], CRITTER_FIELD_HP, &zero);
        u8 egg = TRUE;
        SetCritterData(&gPlayerParty[kEgg], CRITTER_FIELD_IS_EGG, &egg);
        u16 mail = ITEM_ORANGE_MAIL;
        SetCritterData(&gPlayerParty[kMailHolder], CRITTER_FIELD_HELD_ITEM, &mail);
        u32 poison = 0x08;
        SetCritterData(&gPlayerParty[kPoisoned], CRITTER_FIELD_STATUS, &poison);
        // The creatures were written straight into the party array, so the stored count has to be
        // worked out afterwards.
        CalculatePlayerPartyCount();
        // A partner of this edition family who asks for the creature's type
        // and offers a regional species: the trade may go ahead.
        GetHostWlxGameData()->compatibility = 0;
        gWlxPartnerCompatibilityData = 4u << COMPAT_VERSION_SHIFT;
        gUnionRoomOfferedSpecies = critter_world::kPlain;
        gUnionRoomRequestedCritterType = 3;
        // Cleared so that a test's check for a non-null record proves that its own menu opened,
        // not one of a case before it.
        sPartyMenuInternal = nullptr;
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        // The pointer may still lead to the static record of UseRecord, which does not come from
        // the heap and must not pass for an open menu's record.
        sPartyMenuInternal = nullptr;
    }

    orvane_test::PrintLog prints;

    // A working record of its own for the list builders.
    static void UseRecord()
    {
        // Static, so the record outlives this call. It also keeps its contents between cases,
        // which is why it is zeroed on each use.
        static PartyMenuInternal sRecord;
        memset(&sRecord, 0, sizeof(sRecord));
        sPartyMenuInternal = &sRecord;
    }

    // Opens the menu with the selection window on the slot.
    static void OpenSelection(u8 menuType, s8 slot, u8 action = PM_ACTION_CHOOSE)
    {
        // The request has to be complete before OpenMenu, which is given the same 40 frames that
        // After puts ahead of its keys. The tests then call handlers and options directly on the
        // task MenuTaskNow finds.
        sOpening.menuType = menuType;
        sOpening.slot = slot;
        sOpening.action = action;
        sOpening.task = Task_TryCreateSelectionWindow;
        OpenMenu(40);
    }

    // Keys after the frames the opening takes.
    static std::vector<u16> After(std::vector<u16> keys)
    {
        // One entry is the keys held in one frame. A zero between two equal keys releases the
        // button, so that the second counts as a new press: {DPAD_DOWN, 0, DPAD_DOWN} is two
        // steps, not one held key.
        std::vector<u16> all(40, 0);
        all.insert(all.end(), keys.begin(), keys.end());
        return all;
    }
};

// A single battle in field order with the lead on the field; `picked` is
// the creature the partner battler chose this turn (PARTY_SIZE: none).
void ArrangeSwitchIn(u8 picked)
{
    gBattleTypeFlags = 0;
    // Each byte holds two party slots, the high half first: 0x01, 0x23, 0x45 reads 0, 1, 2, 3, 4,
    // 5, so a slot in the menu and its place in the party are the same number.
    gBattlePartyCurrentOrder[0] = 0x01;
    gBattlePartyCurrentOrder[1] = 0x23;
    gBattlePartyCurrentOrder[2] = 0x45;
    gBattlersCount = 0;
    gBattlerInMenuId = 0;
    gBattlerPartyIndexes[0] = 0;
    // PARTY_SIZE is one past the last slot and so matches no creature. With kMailHolder here,
    // sending out the mail holder is refused because the partner has already picked it.
    gBattleStruct->playerPartyIdx = picked;
}

// The menu's one task, wherever it is now.
u8 MenuTaskNow()
{
    // A prompt may be printing in a task of its own, which is passed over; the first other active
    // task is taken as the menu's. This holds as long as a test starts no further tasks. TASK_NONE
    // means the menu has none, and callers check for it before indexing gTasks.
    for (u8 i = 0; i < NUM_TASKS; i++)
        if (gTasks[i].isActive && gTasks[i].func != Task_PrintAndWaitForText)
            return i;
    return TASK_NONE;
}

// --- Lists ---

TEST_F(PartyActions, FieldListsFollowTheCreaturesMovesPartyAndHeldItem)
{
    struct Case
    {
        const char *name;
        u8 slot;
        void (*arrange)(void);
        std::vector<u8> list;
    };
    // In the expected lists 0 is summary, 1 switch, 3 item, 6 mail and 2 cancel. A field move is
    // 18 plus its index in sFieldMoves: Flash at index 0 gives 18, Cut at index 1 gives 19, so
    // Cut, Tackle, Flash yields 19, 18 and nothing for Tackle. With MOVE_NONE written into the
    // table, an empty move slot would find a match at index 3 if it were looked up, and 21 would
    // show in the list.
    const Case cases[] = {
        {"field moves in move-slot order", kKnower, [] {}, {0, 19, 18, 1, 3, 2}},
        {"mail instead of item", kMailHolder, [] {}, {0, 1, 6, 2}},
        {"a party of one has no switch", kKnower, [] {
             // The stored party count is not renewed here, so the missing switch entry follows
             // from the emptied slots themselves.
             for (u8 i = 1; i < PARTY_SIZE; i++)
                 ZeroCritterData(&gPlayerParty[i]);
         },
         {0, 19, 18, 3, 2}},
        {"an empty move slot is no field move", kFainted, [] { sFieldMoves[3] = MOVE_NONE; }, {0, 1, 3, 2}},
        {"the lookup ends at the marker", kKnower, [] { sFieldMoves[1] = FIELD_MOVES_COUNT; }, {0, 18, 1, 3, 2}},
        {"twelve entries at most without a marker", kFainted, [] {
             // Puts a move where the end marker stood. A lookup that relied on the marker alone
             // would find Ember at index 12 and add 18 + 12 = 30, which is past the last option;
             // the expected list has no such entry.
             sFieldMoves[FIELD_MOVES_COUNT] = critter_world::kMoveEmber;
             SetMoves(kFainted, {critter_world::kMoveEmber});
         },
         {0, 1, 3, 2}},
        {"four field moves", kFainted, [] { SetMoves(kFainted, {kSurf, kFlash, 19, kCut}); }, {0, 22, 18, 20, 19, 1, 3, 2}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        UseRecord();
        // Has to follow SetUp and UseRecord, which would wipe what the case arranges.
        c.arrange();
        SetPartyCritterSelectionActions(gPlayerParty, c.slot, ACTIONS_NONE);
        EXPECT_EQ(Actions(), c.list);
    }
}

TEST_F(PartyActions, ListTypesByMenuTypeAndCreature)
{
    struct Case
    {
        const char *name;
        u8 menuType, action, slot;
        void (*arrange)(void);
        u8 type;
    };
    // The expected type depends on menu type, action and creature together. In the pick cases the
    // order holds slots plus one: a 1 in the first place means slot 0 was chosen, which leaves the
    // mail holder free to enter, while kMailHolder + 1 in the third place marks it as chosen
    // already. An egg gets a reduced list in the field, battle and daycare menus, but can still be
    // registered on the board.
    const Case cases[] = {
        {"field", PM_TYPE_FIELD, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_NONE},
        {"field egg", PM_TYPE_FIELD, PM_ACTION_CHOOSE, kEgg, [] {}, ACTIONS_SWITCH},
        {"battle", PM_TYPE_BATTLE, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_SHIFT},
        {"battle, must send out", PM_TYPE_BATTLE, PM_ACTION_MUST_SEND_OUT, kKnower, [] {}, ACTIONS_SEND_OUT},
        {"battle egg", PM_TYPE_BATTLE, PM_ACTION_CHOOSE, kEgg, [] {}, ACTIONS_SUMMARY_ONLY},
        {"battle alone", PM_TYPE_BATTLE, PM_ACTION_CHOOSE, kKnower,
         [] {
             // With the other slots empty there is nobody to shift with, so a healthy creature
             // gets the same list as an egg.
             for (u8 i = 1; i < PARTY_SIZE; i++)
                 ZeroCritterData(&gPlayerParty[i]);
         },
         ACTIONS_SUMMARY_ONLY},
        {"pick, not chosen", PM_TYPE_PICK_FOR_BATTLE, PM_ACTION_CHOOSE, kMailHolder,
         [] { gSelectedOrderFromParty[0] = 1; }, ACTIONS_ENTER},
        {"pick, chosen", PM_TYPE_PICK_FOR_BATTLE, PM_ACTION_CHOOSE, kMailHolder,
         [] { gSelectedOrderFromParty[2] = kMailHolder + 1; }, ACTIONS_NO_ENTRY},
        {"pick, not eligible", PM_TYPE_PICK_FOR_BATTLE, PM_ACTION_CHOOSE, kMailHolder,
         [] {
             u16 zero = 0;   // a fainted creature cannot enter a cable-club battle
             SetCritterData(&gPlayerParty[kMailHolder], CRITTER_FIELD_HP, &zero);
         },
         ACTIONS_SUMMARY_ONLY},
        {"daycare", PM_TYPE_DAYCARE, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_STORE},
        {"daycare egg", PM_TYPE_DAYCARE, PM_ACTION_CHOOSE, kEgg, [] {}, ACTIONS_SUMMARY_ONLY},
        {"board register", PM_TYPE_BOARD_REGISTER, PM_ACTION_CHOOSE, kEgg, [] {}, ACTIONS_REGISTER},
        {"board trade", PM_TYPE_BOARD_TRADE, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_TRADE},
        {"trade exit", PM_TYPE_TRADE_EXIT, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_SPIN_TRADE},
        {"pick one", PM_TYPE_PICK_ONE, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_NONE},
        {"minigame", PM_TYPE_MINIGAME, PM_ACTION_CHOOSE, kKnower, [] {}, ACTIONS_NONE},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        // The function takes the creature as its argument and the rest from gPartyMenu, so slotId
        // must name the same creature as the pointer passed below.
        gPartyMenu.menuType = c.menuType;
        gPartyMenu.action = c.action;
        gPartyMenu.slotId = (s8)c.slot;
        EXPECT_EQ(GetPartyMenuActionsType(&gPlayerParty[c.slot]), c.type);
    }
}

// Sixteen bytes, more than the count of 12 the case claims, so the cut to eight entries comes from
// the limit on the list and not from the end of this object.
u8 sLongList[16];
PC_GAME_RECORD(sLongList);

TEST_F(PartyActions, PackListsAreReadWithinTheirBoundsAndEndWithTheirCancel)
{
    struct Case
    {
        const char *name;
        u8 type;
        void (*arrange)(void);
        std::vector<u8> list;
    };
    // Whatever the pack holds, a list ends with its cancel: 2 for a top-level list, 9 for the mail
    // and item sub-lists. An unknown option is left out, so 12, 30 and the rest become 12, 2. A
    // list without an address shrinks to its cancel alone, and a type past the table gets the
    // field list, the same as ACTIONS_NONE.
    const Case cases[] = {
        {"as packed", ACTIONS_SWITCH, [] {}, {0, 1, 2}},
        {"a sub-list", ACTIONS_MAIL, [] {}, {8, 7, 9}},
        {"longer than eight", ACTIONS_SHIFT, [] {
             for (u8 &b : sLongList)
                 b = 0;
             // The table holds pack addresses, not pointers, hence PcAddrOf. Of the 12 entries
             // claimed seven are kept, and the eighth place goes to the cancel so that the player
             // can still leave the window.
             sPartyMenuActions[ACTIONS_SHIFT] = PcAddrOf(sLongList);
             sPartyMenuActionCounts[ACTIONS_SHIFT] = 12;
         },
         {0, 0, 0, 0, 0, 0, 0, 2}},
        {"an unknown option", ACTIONS_ENTER, [] { sLists[ACTIONS_ENTER][1] = 30; }, {12, 2}},
        {"an unknown option in a sub-list", ACTIONS_ITEM, [] { sLists[ACTIONS_ITEM][1] = 0xFF; }, {4, 9}},
        {"no address", ACTIONS_STORE, [] { sPartyMenuActions[ACTIONS_STORE] = 0; }, {2}},
        {"a count past the game data object", ACTIONS_REGISTER, [] {
             // The list is the last two bytes of an object of the pack.
             u8 *tail = &gText_Trade4[sizeof(gText_Trade4) - 2];
             tail[0] = 15;
             tail[1] = 0;
             sPartyMenuActions[ACTIONS_REGISTER] = PcAddrOf(tail);
             // Five entries are claimed but two bytes remain in the object: reading ends after 15
             // and 0, and the cancel 2 is added.
             sPartyMenuActionCounts[ACTIONS_REGISTER] = 5;
         },
         {15, 0, 2}},
        {"a type past the table", ACTIONS_COUNT, [] {}, {0, 19, 18, 1, 3, 2}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        UseRecord();
        c.arrange();
        SetPartyCritterSelectionActions(gPlayerParty, kKnower, c.type);
        EXPECT_EQ(Actions(), c.list);
    }
}

// --- The window's input ---

TEST_F(PartyActions, TheWindowOpensOnTheCreatureAndWrapsFromFourOptions)
{
    struct Case
    {
        const char *name;
        u8 menuType, slot;
        std::vector<u16> keys;
        u8 cursor;
    };
    // The knower's field list has six options, so Up from 0 lands on 5 and Down from there returns
    // to 0. The battle list has three: Up stays on 0, and three presses of Down stop at 2.
    const Case cases[] = {
        {"six options wrap upwards", PM_TYPE_FIELD, kKnower, {DPAD_UP}, 5},
        {"and downwards", PM_TYPE_FIELD, kKnower, {DPAD_UP, 0, DPAD_DOWN}, 0},
        {"three options do not wrap", PM_TYPE_BATTLE, kKnower, {DPAD_UP}, 0},
        {"nor at the bottom", PM_TYPE_BATTLE, kKnower, {DPAD_DOWN, 0, DPAD_DOWN, 0, DPAD_DOWN}, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        sOpening.menuType = c.menuType;
        sOpening.slot = (s8)c.slot;
        sOpening.task = Task_TryCreateSelectionWindow;
        orvane_test::SceneOptions o;
        o.callback2 = CB2_OpenMenu;
        o.heldKeys = After(c.keys);
        // Two frames more than there are keys, so the last press has been handled before the
        // cursor is read. One key makes 41 entries and 43 frames.
        o.frames = (int)o.heldKeys.size() + 2;
        o.onFrame = SetFontsInFirstFrame;
        orvane_test::RunScene(o);
        ASSERT_NE(sPartyMenuInternal, nullptr);
        EXPECT_NE(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
        EXPECT_EQ(PromptShown(prints), PromptText(22));
        EXPECT_EQ(Menu_GetCursorPos(), c.cursor);
    }
    // All cases open on the knower, so after the loop gStringVar1 still holds the name that was
    // buffered for the prompt. The comparison ends at the terminator, since the bytes after it are
    // leftovers.
    u8 nick[32];
    GetCritterNickname(&gPlayerParty[kKnower], nick);
    EXPECT_EQ(UpToEos(gStringVar1), UpToEos(nick));
}

TEST_F(PartyActions, TheDescriptionShowsWhileTheCursorIsOnAFieldMove)
{
    OpenSelection(PM_TYPE_FIELD, kKnower);
    u8 task = MenuTaskNow();
    ASSERT_NE(task, TASK_NONE);
    EXPECT_EQ(gTasks[task].func, Task_HandleSelectionMenuInput);
    struct Step
    {
        u16 key;
        bool description;
    };
    // Traced over the list 0, 19, 18, 1, 3, 2: the cursor starts on summary, Down reaches Cut and
    // then Flash, both with a description, the third Down reaches switch and removes it, and Up
    // goes back to Flash and shows it again.
    const Step steps[] = {{0, false}, {DPAD_DOWN, true}, {DPAD_DOWN, true}, {DPAD_DOWN, false}, {DPAD_UP, true}};
    for (const Step &s : steps)
    {
        // The handler is called directly and not by a frame of the main loop, so the key state is
        // written by hand. A real press sets both fields in its first frame.
        gMain.newKeys = gMain.newAndRepeatedKeys = s.key;
        Task_HandleSelectionMenuInput(task);
        EXPECT_EQ(MenuWindow(PARTY_WINDOW_FIELD_MOVE_DESC) != WINDOW_NONE, s.description) << Menu_GetCursorPos();
    }
    // Nothing here reads the keys anew, so the last press would stay in gMain and be seen by
    // whatever runs next.
    gMain.newKeys = gMain.newAndRepeatedKeys = 0;
}

TEST_F(PartyActions, BRunsTheListsLastEntry)
{
    struct Case
    {
        const char *name;
        u8 menuType;
        u8 subList;   // ACTIONS_NONE: the top-level list
        TaskFunc next;
        u32 prompt;
    };
    const Case cases[] = {
        {"top level: back to choosing", PM_TYPE_FIELD, ACTIONS_NONE, Task_HandleChooseCritterInput, 0},
        {"daycare: its own prompt", PM_TYPE_DAYCARE, ACTIONS_NONE, Task_HandleChooseCritterInput, 15},
        {"item sub-list: the top level again", PM_TYPE_FIELD, ACTIONS_ITEM, Task_HandleSelectionMenuInput, 22},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenSelection(c.menuType, kKnower);
        u8 task = MenuTaskNow();
        ASSERT_NE(task, TASK_NONE);
        if (c.subList != ACTIONS_NONE)
        {
            // The sub-list's window takes the same place in windowId. The open one has to be
            // removed first, or its id would be overwritten and the window could no longer be
            // closed. The new list must then be set before the window that shows it is drawn.
            PartyMenuRemoveWindow(&sPartyMenuInternal->windowId[PARTY_WINDOW_SELECTION]);
            SetPartyCritterSelectionActions(gPlayerParty, kKnower, c.subList);
            DisplaySelectionWindow(SELECTWINDOW_ITEM);
        }
        gMain.newKeys = gMain.newAndRepeatedKeys = B_BUTTON;
        Task_HandleSelectionMenuInput(task);
        gMain.newKeys = gMain.newAndRepeatedKeys = 0;
        EXPECT_EQ(gTasks[task].func, c.next);
        EXPECT_EQ(PromptShown(prints), PromptText(c.prompt));
        // Leaving a sub-list rebuilds the creature's top-level list and keeps a selection window
        // open; leaving the top level closes the window and returns to choosing.
        if (c.next == Task_HandleSelectionMenuInput)
        {
            EXPECT_EQ(Actions(), (std::vector<u8>{0, 19, 18, 1, 3, 2}));
            EXPECT_EQ(gTasks[task].data[0], 0xFF);
            EXPECT_NE(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
        }
        else
        {
            EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
        }
    }
}

// --- Summary ---

// Presses A on the selection window once it takes input, then Down and B on
// the summary screen each in a frame where it waits for a key.
int sSummaryPhase;
bool sSummaryKeyLastFrame;

// Plays the part of the player as callback 1, which runs before callback 2 in a frame, so a key
// written here is seen by the screen in the same frame. sSummaryPhase counts the keys sent, not
// the keys accepted: a press at a moment when the screen ignores input would still advance it,
// hence the strict tests for waiting.
void CB1_SummaryRoundTrip()
{
    // Leaves a frame without a key after each press, so two presses never fall in consecutive
    // frames.
    if (sSummaryKeyLastFrame)
    {
        sSummaryKeyLastFrame = false;
        return;
    }
    u16 key = 0;
    CritterSummaryScreenData *s = sCritterSummaryScreen;
    // The null test has to come first, as the later terms read through s. The callback test makes
    // sure that the summary screen is the one running; the others rule out a fade, a change of
    // creature in progress and an input state that is not ready for a key.
    bool summaryWaits = s != nullptr && gMain.callback2 == CB2_RunCritterSummaryScreen &&
                        gTasks[s->inputHandlerTaskId].func == Task_InputHandler_Info &&
                        s->state3270 == CRSS_STATE3270_HANDLEINPUT && !gPaletteFade.active &&
                        !FuncIsActiveTask(Task_CritterSum_SwitchDisplayedCritter);
    if (sSummaryPhase == 0 && gMain.callback2 == CB2_UpdatePartyMenu && !gPaletteFade.active &&
        FuncIsActiveTask(Task_HandleSelectionMenuInput))
        key = A_BUTTON;   // summary is the first option
    else if (sSummaryPhase == 1 && summaryWaits)
        key = DPAD_DOWN;
    else if (sSummaryPhase == 2 && summaryWaits)
        key = B_BUTTON;
    if (key == 0)
        return;
    gMain.newKeys = gMain.newAndRepeatedKeys = gMain.heldKeys = key;
    sSummaryPhase++;
    sSummaryKeyLastFrame = true;
}

TEST_F(PartyActions, TheSummaryRoundTripReopensTheWindowOnTheLastViewedCreature)
{
    summary_world::Install();
    party_world::Install();
    party_windows::Install();
    // Run again last, so the party and the menu state are the fixture's own, whatever the summary
    // screen's data set put in place.
    SetUp();
    sSummaryPhase = 0;
    sSummaryKeyLastFrame = false;
    sOpening.slot = kKnower;
    sOpening.task = Task_TryCreateSelectionWindow;
    orvane_test::SceneOptions o;
    o.callback1 = CB1_SummaryRoundTrip;
    o.callback2 = CB2_OpenMenu;
    // Room for both screen changes with their fades. Should it not be enough, the phase check
    // below fails before any result is judged.
    o.frames = 400;
    o.onFrame = SetFontsInFirstFrame;
    orvane_test::RunScene(o);
    ASSERT_EQ(sSummaryPhase, 3);
    // Down moved the summary from slot 0 to slot 1. The menu must take over that slot, build its
    // list for that creature and keep the exit callback it was first opened with.
    EXPECT_EQ(GetLastViewedCritterIndex(), kFainted);   // Down stepped on
    EXPECT_EQ(gMain.callback2, CB2_UpdatePartyMenu);
    EXPECT_EQ(gPartyMenu.slotId, kFainted);
    EXPECT_EQ(gPartyMenu.exitCallback, CB2_Exited);
    ASSERT_NE(sPartyMenuInternal, nullptr);
    EXPECT_EQ(Actions(), (std::vector<u8>{0, 1, 3, 2}));   // the fainted creature's list
    EXPECT_NE(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
    EXPECT_EQ(PromptShown(prints), PromptText(22));
    EXPECT_EQ(sExits, 0);
}

// --- Switch ---

class PartySwitch : public PartyActions
{
protected:
    // Opens the menu with an idle task, so no window or key handling interferes and the tests
    // drive the switch step by step through mTask. Slots 0 and 2 are the pair to swap.
    void SetUp() override
    {
        PartyActions::SetUp();
        sOpening.task = TaskDummy;
        OpenMenu(40);
        mTask = MenuTaskNow();
        // A sprite for each box's icon, at the box's own place.
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            // The place tells the boxes apart: slot 0 has its icon at x 20, slot 2 at x 40. After
            // a switch the x value shows which box an icon belongs to.
            u8 id = CreateSprite(&gDummySpriteTemplate, (s16)(20 + 10 * slot), (s16)(30 + slot), 0);
            sPartyMenuBoxes[slot].critterSpriteId = id;
        }
        gPartyMenu.slotId = 0;
        gPartyMenu.slotId2 = 2;
        mPersonality0 = GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY, nullptr);
        mPersonality2 = GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_PERSONALITY, nullptr);
    }
    u8 mTask = TASK_NONE;
    u32 mPersonality0 = 0, mPersonality2 = 0;

    // Entry at tile column x and row y of background 0, whose map is 32 entries wide.
    static u16 MapAt(int x, int y) { return ((const u16 *)GetBgTilemapBuffer(0))[y * 32 + x]; }
    // Takes the personalities from before the switch: slot 0 must now hold the second and slot 2
    // the first.
    static bool Swapped(u32 p0, u32 p2)
    {
        return GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY, nullptr) == p2 &&
               GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_PERSONALITY, nullptr) == p0;
    }
};

TEST_F(PartySwitch, TheSlotsSlideOffSwapAndSlideBack)
{
    ASSERT_NE(mTask, TASK_NONE);
    u8 icon0 = sPartyMenuBoxes[0].critterSpriteId, icon2 = sPartyMenuBoxes[2].critterSpriteId;
    const WindowTemplate &w0 = kSlotWindows[0], &w2 = kSlotWindows[2];
    // Both boxes need entries in the map before they can be followed. entry0 must not be 0, as a
    // cleared tile reads 0 and the two could not be told apart.
    PutWindowTilemap(0);
    PutWindowTilemap(2);
    u16 entry0 = MapAt(w0.tilemapLeft, w0.tilemapTop), entry2 = MapAt(w2.tilemapLeft, w2.tilemapTop);
    ASSERT_NE(entry0, 0);
    // Before the game is cleared a switch opens no scene: one is recording.
    orvane_test::QuestLogRecording recording;
    // Read before the switch, because slot 2 holds the other creature afterwards. The log is
    // expected to name an egg as such and not by its species.
    u16 egg = (u16)GetCritterData3(&gPlayerParty[2], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);

    SwitchSelectedCritters(mTask);
    std::vector<orvane_test::LoggedEvent> events = orvane_test::QuestLogEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, QL_EVENT_SWITCHED_PARTY_ORDER);
    EXPECT_EQ(events[0].Word(0), critter_world::kPlain);
    EXPECT_EQ(events[0].Word(1), egg);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_SWITCHING);
    // The first step is already taken inside SwitchSelectedCritters: one tile, which is 8 pixels
    // for the icons. The left box's last column is empty and its first column now shows one tile
    // further left; the right box is the mirror image of this.
    EXPECT_EQ(gTasks[mTask].func, Task_SlideSelectedSlotsOffscreen);
    // The narrow box goes left, the wide one right, a tile a step.
    EXPECT_EQ(gSprites[icon0].x2, -8);
    EXPECT_EQ(gSprites[icon2].x2, 8);
    EXPECT_EQ(MapAt(w0.tilemapLeft - 1, w0.tilemapTop), entry0);
    EXPECT_EQ(MapAt(w0.tilemapLeft + w0.width - 1, w0.tilemapTop), 0);
    EXPECT_EQ(MapAt(w2.tilemapLeft, w2.tilemapTop), 0);
    EXPECT_EQ(MapAt(w2.tilemapLeft + 1, w2.tilemapTop), entry2);

    int frames = 0;
    // The task function is called directly, one step a call. The limit of 200 turns a slide that
    // never ends into a failed check instead of a hang.
    while (frames < 200 && gTasks[mTask].func == Task_SlideSelectedSlotsOffscreen)
        gTasks[mTask].func(mTask), frames++;
    ASSERT_EQ(gTasks[mTask].func, Task_SlideSelectedSlotsOnscreen);
    // The creatures change places between the two slides, while neither box can be seen.
    EXPECT_TRUE(Swapped(mPersonality0, mPersonality2));
    // Off screen: the rightward box past column 33.
    EXPECT_GT(w2.tilemapLeft + gTasks[mTask].data[9], 33);
    // No tile of the left box may remain in its rows. The search stops at column 10, so entries
    // further right do not count.
    for (int x = 0; x < 32; x++)
        for (int y = w0.tilemapTop; y < w0.tilemapTop + w0.height; y++)
            ASSERT_EQ(MapAt(x, y) == entry0 && x < 11, false) << x << "," << y;

    while (frames < 400 && gTasks[mTask].func == Task_SlideSelectedSlotsOnscreen)
        gTasks[mTask].func(mTask), frames++;
    EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_CHOOSE);
    EXPECT_EQ(gPartyMenu.slotId, 2);
    EXPECT_EQ(orvane_test::QuestLogEvents().size(), 1u);   // once
    // The two buffers exist for the length of the slide only; a pointer left set would mean that
    // they were not given up at its end.
    EXPECT_EQ(sSlot1TilemapBuffer, nullptr);
    EXPECT_EQ(sSlot2TilemapBuffer, nullptr);
    EXPECT_EQ(MapAt(w0.tilemapLeft, w0.tilemapTop), entry0);
    EXPECT_EQ(MapAt(w2.tilemapLeft, w2.tilemapTop), entry2);
    // Each icon followed its creature into the other box, and is at rest:
    // the selected one (slot 2) on its box, the other in the unselected
    // pose of a small box (4 pixels left).
    EXPECT_EQ(sPartyMenuBoxes[0].critterSpriteId, icon2);
    EXPECT_EQ(sPartyMenuBoxes[2].critterSpriteId, icon0);
    // The icons have traded places with their boxes: the one created at x 40 now stands at 20, and
    // the other the reverse.
    EXPECT_EQ(gSprites[icon2].x, 20);
    EXPECT_EQ(gSprites[icon0].x, 40);
    EXPECT_EQ(gSprites[icon0].x2, 0);
    EXPECT_EQ(gSprites[icon2].x2, -4);
    EXPECT_EQ(PromptShown(prints), PromptText(PM_MSG_CHOOSE_CRITTER));
}

TEST_F(PartySwitch, TheSameSlotTwiceEndsAtOnceAndAFullHeapSwapsInPlace)
{
    ASSERT_NE(mTask, TASK_NONE);
    orvane_test::QuestLogRecording recording;
    // Choosing the same slot twice cancels the switch: no slide, no change to the party and no log
    // entry.
    gPartyMenu.slotId2 = 0;
    SwitchSelectedCritters(mTask);
    EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput);
    EXPECT_EQ(orvane_test::QuestLogEvents().size(), 0u);
    EXPECT_EQ(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY, nullptr), mPersonality0);

    gPartyMenu.slotId = 0;
    gPartyMenu.slotId2 = 2;
    // Takes nearly the whole largest free block, so the slide's tilemap buffers cannot be
    // allocated. The creatures must still be swapped, at once and without a slide. The test for
    // more than 8 keeps the unsigned subtraction from wrapping.
    u32 free = orvane_test::LargestFreeBlock();
    void *block = free > 8 ? Alloc(free - 8) : nullptr;
    SwitchSelectedCritters(mTask);
    EXPECT_TRUE(Swapped(mPersonality0, mPersonality2));
    EXPECT_EQ(gTasks[mTask].func, Task_HandleChooseCritterInput);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_CHOOSE);
    Free(block);
}

TEST_F(PartyActions, SwitchAsksForTheSecondSlot)
{
    OpenSelection(PM_TYPE_FIELD, kMailHolder);
    u8 task = MenuTaskNow();
    // The option keeps the first creature's slot as the starting point of the second choice,
    // closes its window and returns the task to choosing, this time in the switch-target state.
    CursorCB_Switch(task);
    EXPECT_EQ(gPartyMenu.action, PM_ACTION_SWITCH_TARGET);
    EXPECT_EQ(gPartyMenu.slotId2, kMailHolder);
    EXPECT_EQ(PromptShown(prints), PromptText(3));
    EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
    EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
}

// --- Battle order ---

TEST_F(PartyActions, EnteringStopsAtTheLimitAndLeavingClosesTheGap)
{
    struct Case
    {
        const char *name;
        u8 battleType;
        u8 limit;
        const char *refusal;
    };
    const Case cases[] = {{"three", CHOOSE_CRITTERS_FOR_CABLE_CLUB_BATTLE, 3, "THREE"},
                          {"two in the union room", CHOOSE_CRITTERS_FOR_UNION_ROOM_BATTLE, 2, "TWO"}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenSelection(PM_TYPE_PICK_FOR_BATTLE, kKnower);
        u8 task = MenuTaskNow();
        gPartyMenu.chooseCrittersBattleType = c.battleType;
        // With a limit of three the order becomes 1, 3, 4 and slot 4 is refused; with a limit of
        // two it becomes 1, 3 and slot 3 is refused. The first slot beyond the limit is always
        // slots[limit].
        const u8 slots[] = {kKnower, kEgg, kMailHolder, kPoisoned};
        for (u8 i = 0; i < c.limit; i++)
        {
            gPartyMenu.slotId = (s8)slots[i];
            CursorCB_Enter(task);
            EXPECT_EQ(gSelectedOrderFromParty[i], slots[i] + 1);
            EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
            // The choosing prompt in its form for choosing several.
            EXPECT_EQ(PromptShown(prints), PromptText(2));
        }
        EXPECT_EQ(gPartyMenu.slotId, PARTY_SLOT_CONFIRM);   // the last place moves to the confirm button
        // The last successful entry moved slotId to the confirm button, so it has to be pointed at
        // a creature again before the extra attempt.
        gPartyMenu.slotId = (s8)slots[c.limit];
        CursorCB_Enter(task);
        EXPECT_EQ(UpToEos(gStringVar4), Text(c.refusal));
        EXPECT_EQ(gTasks[task].func, Task_ReturnToChooseCritterAfterText);
        if (c.limit == 2)
        {
            EXPECT_EQ(gSelectedOrderFromParty[2], 0);
        }
    }
    // Leaving the first place moves the others down.
    gPartyMenu.slotId = kKnower;
    // Continues with the order the union-room case left, 1, 3, 0. Taking out slot 0 leaves 3, 0,
    // 0.
    u8 task = MenuTaskNow();
    CursorCB_NoEntry(task);
    EXPECT_EQ(gSelectedOrderFromParty[0], kEgg + 1);
    EXPECT_EQ(gSelectedOrderFromParty[1], 0);
    EXPECT_EQ(gSelectedOrderFromParty[2], 0);
    // Slots 0, 2 and 3, each plus one. Removing the middle one, the egg's 3, must give 1, 4, 0:
    // the later entry moves down and the freed last place is cleared.
    const u8 three[] = {1, 3, 4};
    memcpy(gSelectedOrderFromParty, three, 3);
    gPartyMenu.slotId = kEgg;
    CursorCB_NoEntry(task);
    EXPECT_EQ(gSelectedOrderFromParty[0], 1);
    EXPECT_EQ(gSelectedOrderFromParty[1], 4);
    EXPECT_EQ(gSelectedOrderFromParty[2], 0);
    EXPECT_EQ(gTasks[task].func, Task_HandleChooseCritterInput);
}

// --- Answers of other subsystems ---

TEST_F(PartyActions, RefusalsPrintTheirReasonAndAcceptancesClose)
{
    struct Case
    {
        const char *name;
        u8 menuType;
        void (*arrange)(void);
        TaskFunc option;
        const char *refusal;   // nullptr: the menu closes
    };
    const Case cases[] = {
        {"registered", PM_TYPE_BOARD_REGISTER, [] {}, CursorCB_Register, nullptr},
        {"not now: above the regional index without the national index", PM_TYPE_BOARD_REGISTER,
         [] { critter_world::Set(&gPlayerParty[kMailHolder], CRITTER_FIELD_SPECIES, critter_world::kHighTarget); },
         CursorCB_Register, "NOT NOW!"},
        {"an egg not now", PM_TYPE_BOARD_REGISTER,
         [] { critter_world::Set(&gPlayerParty[kMailHolder], CRITTER_FIELD_IS_EGG, 1); }, CursorCB_Register,
         "EGG NOT NOW!"},
        {"traded", PM_TYPE_BOARD_TRADE, [] {}, CursorCB_Trade1, nullptr},
        {"not an egg: the partner offers one", PM_TYPE_BOARD_TRADE, [] { gUnionRoomOfferedSpecies = SPECIES_EGG; },
         CursorCB_Trade1, "NOT AN EGG!"},
        {"cannot trade: another family, the partner lacks the national link", PM_TYPE_BOARD_TRADE,
         [] {
             GetHostWlxGameData()->compatibility = COMPAT_CAN_LINK_NATIONALLY;
             gWlxPartnerCompatibilityData = 0;
         },
         CursorCB_Trade1, "CANT TRADE!"},
        {"sent out", PM_TYPE_BATTLE, [] { ArrangeSwitchIn(PARTY_SIZE); }, CursorCB_SendCritter, nullptr},
        {"cannot be sent out", PM_TYPE_BATTLE,
         [] {
             ArrangeSwitchIn(kMailHolder);
             orvane_test::SetText(gText_CrtrAlreadySelected, orvane_test::Text("NO"));
         },
         CursorCB_SendCritter, "NO"},
        {"stored", PM_TYPE_DAYCARE, [] {}, CursorCB_Store, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        OpenSelection(c.menuType, kMailHolder);
        u8 task = MenuTaskNow();
        ASSERT_NE(task, TASK_NONE);
        // Applied once the menu is open, so the opening runs on the normal party and what the case
        // changes affects the option alone.
        c.arrange();
        // No slot has this value, so it shows whether an option wrote its answer here. Store must
        // leave the chosen slot, 3; the other accepted options must leave the value as it is.
        gSpecialVar_0x8004 = 0xFFFF;
        c.option(task);
        if (c.refusal == nullptr)
        {
            EXPECT_EQ(gTasks[task].func, Task_ClosePartyMenuAndSetCB2);
            EXPECT_TRUE(gPaletteFade.active);
            EXPECT_EQ(gSpecialVar_0x8004, c.option == CursorCB_Store ? kMailHolder : 0xFFFF);
        }
        else
        {
            // The message is checked both in the buffer and as printed. The prompt and selection
            // windows must be gone by then, and the task must wait for the text before the player
            // can choose again.
            EXPECT_EQ(UpToEos(gStringVar4), Text(c.refusal));
            EXPECT_EQ(TextBoxShown(prints), Text(c.refusal));
            EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), WINDOW_NONE);
            EXPECT_EQ(MenuWindow(PARTY_WINDOW_PROMPT), WINDOW_NONE);
            EXPECT_EQ(gTasks[task].func, Task_ReturnToChooseCritterAfterText);
        }
    }
}

TEST_F(PartyActions, TheSpinTradeOptionLeavesTheWindowWaiting)
{
    OpenSelection(PM_TYPE_TRADE_EXIT, kKnower);
    u8 task = MenuTaskNow();
    u8 window = MenuWindow(PARTY_WINDOW_SELECTION);
    ASSERT_NE(window, WINDOW_NONE);
    // Option 17 comes first, so A runs it without moving the cursor. The same window id afterwards
    // shows that the window was neither closed nor opened anew.
    EXPECT_EQ(Actions(), (std::vector<u8>{17, 0, 2}));
    gMain.newKeys = gMain.newAndRepeatedKeys = A_BUTTON;
    Task_HandleSelectionMenuInput(task);
    gMain.newKeys = gMain.newAndRepeatedKeys = 0;
    EXPECT_EQ(gTasks[task].func, Task_HandleSelectionMenuInput);
    EXPECT_EQ(MenuWindow(PARTY_WINDOW_SELECTION), window);
}

// --- Zero pack ---

TEST_F(PartyActions, WithoutGameDataTheWindowOpensMovesAndCloses)
{
    party_world::ClearMenuData();
    memset(sPartyMenuBgTemplates, 0, sizeof(sPartyMenuBgTemplates));
    memset(sCancelButtonWindowTemplate, 0, sizeof(sCancelButtonWindowTemplate));
    const WindowTemplate zero = {};
    const WindowTemplate *objects[] = {sSinglePartyMenuWindowTemplate, sDoublePartyMenuWindowTemplate,
                                       sMultiPartyMenuWindowTemplate, sShowcaseMultiPartyMenuWindowTemplate};
    for (const WindowTemplate *list : objects)
        for (u32 i = 0; i < PARTY_MENU_WINDOW_LIST_COUNT; i++)
            const_cast<WindowTemplate *>(list)[i] = zero;
    sDefaultPartyMsgWindowTemplate[0] = sDoWhatWithCritterMsgWindowTemplate[0] = zero;
    sFieldMoveDescriptionWindowTemplate[0] = zero;
    // The top-level field list does not come from this table, so it still reads 0, 1, 3, 2 with no
    // field moves, and Down twice reaches item. The item list has no address and consists of its
    // cancel alone, which is what the first B runs.
    memset(sPartyMenuActions, 0, sizeof(sPartyMenuActions));
    memset(sPartyMenuActionCounts, 0, sizeof(sPartyMenuActionCounts));
    memset(sFieldMoves, 0, sizeof(sFieldMoves));
    sOpening.slot = kKnower;
    sOpening.task = Task_TryCreateSelectionWindow;
    orvane_test::SceneOptions o;
    o.callback2 = CB2_OpenMenu;
    // The opening and the keys take 51 frames; the rest is for the fade and the exit.
    o.frames = 120;
    // Down twice, A on the item option (its list opens), B back to the first
    // list, B back to choosing, B to close.
    o.heldKeys = After({DPAD_DOWN, 0, DPAD_DOWN, 0, A_BUTTON, 0, B_BUTTON, 0, B_BUTTON, 0, B_BUTTON});
    orvane_test::RunScene(o);
    // The exit callback is a main callback and runs again in each remaining frame, so the count
    // may be more than one. The null record shows that the menu gave up its state on leaving.
    EXPECT_GE(sExits, 1);
    EXPECT_EQ(sPartyMenuInternal, nullptr);
}

}   // namespace
