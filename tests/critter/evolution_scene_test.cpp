// The evolution scenes through the scene harness, with a scripted player
// that presses keys when the scene waits in a given state: stopping with B,
// the regional-index stop, the record after an evolution and after a stop,
// the move learning dialogue with its trip to the summary screen, the shell
// species, and the trade scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "battle_scene/battler_pics.h"
#include "critter/evolution_scene.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "overworld/overworld.h"
#include "party/critter_summary_screen.h"
#include "scene_harness.h"
#include "scene_world.h"
#include "summary_move_keys.h"

namespace {

using critter_world::Get;
using critter_world::kEvolver;
using critter_world::kHighTarget;
using critter_world::kLearner;
using critter_world::kTarget;
using critter_world::Set;

// Stands for a press that doesn't care about the move dialogue. It's negative, so it can't be
// mistaken for a slot of the dialogue's own sub-states in CB1_Player's match.
constexpr s8 kAnySub = -1;

// One key made when the scene's task is in `state` (and, in the move
// dialogue, `subState`) with its text printed; held keys stay down for as
// long as the state lasts. With setSlot the summary screen is steered to that slot.
struct Press
{
    // Compared with the plain or the trade scene's state numbers, whichever scene is running, so a
    // trade script has to use the T_EVOSTATE names.
    u8 state;
    s8 subState;
    u16 key;
    // Any negative value leaves the summary screen's present choice alone. Zero is a real slot, so
    // it can't serve as the default.
    int setSlot = -1;
    // A held key goes down without waiting for text or a fade, and it reaches heldKeys only, not
    // newKeys.
    bool hold = false;
};

// The script and the log of one scene run. CB1_Player reads the script from the front and writes
// the log; the tests read the log once the scene is over. SetUp replaces the whole struct, so
// anything a test scripts has to be set after it.
struct ScriptedRun
{
    // Used strictly in order: a press whose state never comes blocks all those behind it. That is
    // why tests compare next with presses.size() at the end.
    std::vector<Press> presses;
    size_t next = 0;
    // Forces a frame without keys between two presses, so that two equal presses in a row stay two
    // presses.
    bool pressedLastFrame = false;
    int frame = 0;
    bool ended = false;
    std::vector<u8> states;   // each state entered, in order
    // Runs parallel to states: entry i is the player frame in which states[i] was first seen.
    std::vector<int> stateFrames;
    std::vector<u8> subStates;   // each move sub-state entered
    // Back to -1 whenever the task is outside the move dialogue, so a second visit logs its first
    // sub-state even if the first visit ended in the same one.
    int lastSubState = -1;
    bool helpSeenDuringAnimation = false;
    // Picks which scene's number means the move dialogue, and turns off the help system check,
    // whose state number belongs to the plain scene.
    bool tradeState = false;   // the task is the trade scene's
};
ScriptedRun sRun;

// Gives the scene's task, or TASK_NONE while there is none to look at: before the scene has its
// struct, after it has let go of it, or while the stored id names no active task. The range test
// comes before the id is used as an index.
u8 SceneTaskId()
{
    if (sEvoStructPtr == nullptr)
        return TASK_NONE;
    u8 id = sEvoStructPtr->evoTaskId;
    return id < NUM_TASKS && gTasks[id].isActive ? id : TASK_NONE;
}

// The scripted player, run as callback 1. Each call first logs the state the task is in, then
// decides the keys from the script's current entry. The log sees one state per call, so it holds
// what the task was in at each frame, not steps passed through in between.
void CB1_Player()
{
    // Counted before the early returns, so frames spent on the summary screen or without a task
    // still count in stateFrames. Only differences between frames mean anything to the tests.
    sRun.frame++;
    // When this returns true the keys are the summary screen's business, and touching them below
    // would undo its choice.
    if (summary_keys::ChooseMoveWithKeys())
        return;
    u8 id = SceneTaskId();
    if (id == TASK_NONE)
        return;
    const s16 *data = gTasks[id].data;
    u8 state = (u8)data[tEvoState];
    u8 replaceState = sRun.tradeState ? (u8)T_EVOSTATE_REPLACE_MOVE : (u8)EVOSTATE_REPLACE_MOVE;
    // A state is logged when it differs from the last one logged, so staying in a state for 100
    // frames gives one entry, and leaving and coming back gives another.
    if (sRun.states.empty() || sRun.states.back() != state)
    {
        sRun.states.push_back(state);
        sRun.stateFrames.push_back(sRun.frame);
    }
    if (state == replaceState)
    {
        if (data[tLearnMoveState] != sRun.lastSubState)
            sRun.subStates.push_back((u8)data[tLearnMoveState]);
        sRun.lastSubState = data[tLearnMoveState];
    }
    else
    {
        sRun.lastSubState = -1;
    }
    if (state == EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE && !sRun.tradeState && gHelpSystemEnabled)
        sRun.helpSeenDuringAnimation = true;

    // Lets go of the keys each frame. A hold entry puts its key down again below for as long as
    // its state lasts.
    gMain.heldKeys = 0;
    if (sRun.next < sRun.presses.size())
    {
        const Press &p = sRun.presses[sRun.next];
        // The sub-state counts only when the press names one, so presses for other states use
        // kAnySub.
        bool match = p.state == state && (p.subState == kAnySub || p.subState == data[tLearnMoveState]);
        if (p.hold)
        {
            // With states ending in WAIT_CYCLE, CANCEL, a hold for WAIT_CYCLE no longer matches,
            // but the entry before the last is its state, so the script moves on. Before the held
            // state is reached neither branch applies and the entry just waits.
            if (match)
                gMain.heldKeys = p.key;
            else if (sRun.states.size() > 1 && sRun.states[sRun.states.size() - 2] == p.state)
                sRun.next++;   // the held state is over
            return;
        }
        if (sRun.pressedLastFrame)
        {
            sRun.pressedLastFrame = false;
            return;
        }
        // A press of no key only sets the summary screen's answer, at once.
        if (match && (p.key == 0 || (!IsTextPrinterActive(0) && !gPaletteFade.active)))
        {
            // All three key fields are set, so the scene sees the press whether it reads new, held
            // or repeating keys.
            gMain.newKeys = gMain.heldKeys = gMain.newAndRepeatedKeys = p.key;
            // Set in the same frame as the key, so the answer is in place before that key can open
            // the list.
            if (p.setSlot >= 0)
                summary_keys::SetMoveChoice((u8)p.setSlot);
            sRun.next++;
            sRun.pressedLastFrame = true;
        }
    }
}

// Where the scene hands back. The flag separates a finished scene from one that ran out of frames,
// and tests also check that callback 2 still points here.
void CB2_AfterEvolution()
{
    sRun.ended = true;
}

// The scene's arguments, kept here because a callback takes none. SetUp gives the defaults and a
// test overrides them before running the scene.
u16 sPost;
u8 sCanStop;
// Chooses the entry point: BeginEvolutionScene when true, EvolutionScene directly when false.
bool sThroughBegin;

// The caller's screen (its palettes transferred each vertical blank), then
// the scene.
void CB2_StartNormalScene()
{
    SetVBlankCallback(TransferPlttBuffer);
    gCB2_AfterEvolution = CB2_AfterEvolution;
    if (sThroughBegin)
        BeginEvolutionScene(&gPlayerParty[0], sPost, sCanStop, 0);
    else
        EvolutionScene(&gPlayerParty[0], sPost, sCanStop, 0);
}

// Base of all the scene tests: a party of one kEvolver at level 7 with move 10 in the first slot
// and three slots free, due to become kTarget with stopping allowed.
class EvolutionSceneTest : public testing::Test
{
protected:
    // Tests also call this themselves to start a fresh case in the middle of a test. It overwrites
    // the script, the arguments and the party, so every override has to come after it.
    void SetUp() override
    {
        scene_world::Install();
        sRun = ScriptedRun{};
        sPost = kTarget;
        sCanStop = EVO_CAN_STOP;
        sThroughBegin = false;
        // By default a trip to the move list gives up, so a script that reaches the list without
        // setting a slot replaces nothing.
        summary_keys::SetMoveChoice(SUMMARY_MOVE_SLOT_CANCEL);
        gPlayerParty[0] = critter_world::MakeCritter(kEvolver, 7, 0x1234);
        SetCritterMoveSlot(&gPlayerParty[0], 10, 0);
        gPlayerPartyCount = 1;
    }

    // Runs until the scene hands back (or the frames run out).
    bool RunScene(MainCallback start = CB2_StartNormalScene, int frames = 3000)
    {
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_Player;
        scene.callback2 = start;
        scene.frames = frames;
        orvane_test::RunScene(scene);
        // Nothing here clears the flag, so a second run in one test needs SetUp first, or it would
        // report the first run's ending.
        return sRun.ended;
    }

    static bool Visited(u8 state)
    {
        for (u8 s : sRun.states)
            if (s == state)
                return true;
        return false;
    }

    // Given a list from the log, this counts entries into a state, not frames spent in it.
    static int Count(const std::vector<u8> &list, u8 value)
    {
        int n = 0;
        for (u8 v : list)
            n += v == value;
        return n;
    }

    // Relies on the four move fields being consecutive, with slot counted from 0 to 3.
    static u16 MoveIn(u8 slot) { return (u16)Get(&gPlayerParty[0], CRITTER_FIELD_MOVE1 + slot); }
};

// --- Evolving and stopping ---

TEST_F(EvolutionSceneTest, AnEvolutionChangesTheRecordAndHandsBack)
{
    // The nickname is made the same as the old species' name, which is the case where the
    // evolution has to rename the creature.
    u8 oldName[CRITTER_NAME_LENGTH + 1];
    GetSpeciesName(oldName, kEvolver);
    SetCritterData(&gPlayerParty[0], CRITTER_FIELD_NICKNAME, oldName);
    Set(&gPlayerParty[0], CRITTER_FIELD_LANGUAGE, 2);   // the game's own language
    // One is far below a real value, so any recalculation shows up as more than 1 afterwards.
    Set(&gPlayerParty[0], CRITTER_FIELD_ATTACK, 1);     // stale, recalculated
    u32 evolutionsBefore = GetGameStat(14);
    sThroughBegin = true;
    ASSERT_TRUE(RunScene());
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), kTarget);
    EXPECT_GT(Get(&gPlayerParty[0], CRITTER_FIELD_ATTACK), 1u);
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_PERSONALITY), 0x1234u);
    u8 name[CRITTER_NAME_LENGTH + 1];
    GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_NICKNAME, name);
    u8 newName[CRITTER_NAME_LENGTH + 1];
    GetSpeciesName(newName, kTarget);
    EXPECT_EQ(orvane_test::UpToEos(name), orvane_test::UpToEos(newName)) << "the species name follows";
    EXPECT_TRUE(scene_world::Caught(kTarget));
    EXPECT_EQ(GetGameStat(14), evolutionsBefore + 1);
    // The help system is off while the pictures change and on afterwards.
    EXPECT_FALSE(sRun.helpSeenDuringAnimation);
    EXPECT_TRUE(gHelpSystemEnabled);
    // Both pointers have to be null again, which shows that the scene let go of what it had set
    // up.
    EXPECT_EQ(sEvoStructPtr, nullptr);
    EXPECT_EQ(gCritterSpritesGfxPtr, nullptr);
    EXPECT_EQ(gMain.callback2, CB2_AfterEvolution);
    EXPECT_FALSE(Visited(EVOSTATE_CANCEL));
    EXPECT_EQ(gPlayerPartyCount, 1) << "no shell species without a split evolution";
}

// Each row changes the species, the stop flag, the keys or the index, and expects either a stop
// with its message and an untouched record, or a finished evolution. The two rows with extra keys
// show that B has to be the only key held.
TEST_F(EvolutionSceneTest, OnlyBAloneStopsAndOnlyWhenAllowedAndTheRegionalIndexStopsHighSpecies)
{
    struct Case
    {
        const char *name;
        u16 post;
        u8 canStop;
        // Zero adds no entry to the script, so nothing is pressed at all.
        u16 held;   // during the picture cycling
        bool national;
        bool stopped;
        // Null in the rows that evolve; it is read only when stopped is true.
        const char *message;
    } cases[] = {
        {"B alone, allowed", kTarget, EVO_CAN_STOP, B_BUTTON, false, true, "STOPPED"},
        {"B alone, the battle's flags", kTarget, 0x81, B_BUTTON, false, true, "STOPPED"},
        {"B alone, not allowed", kTarget, 0, B_BUTTON, false, false, nullptr},
        {"B with A", kTarget, EVO_CAN_STOP, B_BUTTON | A_BUTTON, false, false, nullptr},
        {"B with a direction", kTarget, EVO_CAN_STOP, B_BUTTON | DPAD_LEFT, false, false, nullptr},
        {"high species without the national index", kHighTarget, 0, 0, false, true, "HUH"},
        {"high species with the national index", kHighTarget, 0, 0, true, false, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.national)
            EnableNationalCritterdex();
        sPost = c.post;
        sCanStop = c.canStop;
        // The last two values are no slot and a held key. B stays down for the whole cycling
        // state, so it doesn't matter in which frame the scene looks at it.
        if (c.held != 0)
            sRun.presses = {{EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE, kAnySub, c.held, -1, true}};
        Critter before = gPlayerParty[0];
        ASSERT_TRUE(RunScene());
        EXPECT_EQ(Visited(EVOSTATE_CANCEL), c.stopped);
        if (c.stopped)
        {
            // Comparing the whole struct also catches a change in a field that no test names.
            EXPECT_EQ(memcmp(&before, &gPlayerParty[0], sizeof(Critter)), 0) << "the record is unchanged";
            EXPECT_EQ(orvane_test::UpToEos(gStringVar4), orvane_test::Text(c.message));
            EXPECT_FALSE(Visited(EVOSTATE_SET_CRITTER_EVOLVED));
            EXPECT_FALSE(Visited(EVOSTATE_LEARNED_MOVE)) << "a stopped evolution teaches nothing";
        }
        else
        {
            EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), c.post);
        }
        EXPECT_TRUE(gHelpSystemEnabled);
    }
}

// Here the species being evolved has moves to learn at its present level, so teaching after a stop
// would show in the record.
TEST_F(EvolutionSceneTest, AStoppedEvolutionTeachesNoMoveOfItsLevel)
{
    // The creature's own species learns 16 and 17 at its level 7; two slots free.
    gPlayerParty[0] = critter_world::MakeCritter(kLearner, 7, 0x1234);
    // MakeCritter has replaced the creature from SetUp, so the moves are set again. With slots 2
    // and 3 empty, a move taught by mistake would go in without any question and fail the
    // comparison below.
    SetCritterMoveSlot(&gPlayerParty[0], 10, 0);
    SetCritterMoveSlot(&gPlayerParty[0], 11, 1);
    sRun.presses = {{EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE, kAnySub, B_BUTTON, -1, true}};
    Critter before = gPlayerParty[0];
    ASSERT_TRUE(RunScene());
    EXPECT_TRUE(Visited(EVOSTATE_CANCEL));
    EXPECT_EQ(memcmp(&before, &gPlayerParty[0], sizeof(Critter)), 0);
}

// --- Moves ---

// The evolved species learns moves 16 and 17 at level 7.
class EvolutionMoves : public EvolutionSceneTest
{
protected:
    // The base sets sPost to kTarget, so this line has to follow it.
    void SetUp() override
    {
        EvolutionSceneTest::SetUp();
        sPost = kLearner;
    }

    // Gives the creature exactly these moves. All four slots are emptied first, so Know({10, 16})
    // leaves slots 2 and 3 at zero. The list may hold four moves at most, as slot isn't checked.
    void Know(std::initializer_list<u16> moves)
    {
        for (u8 slot = 0; slot < 4; slot++)
            SetCritterMoveSlot(&gPlayerParty[0], 0, slot);
        u8 slot = 0;
        for (u16 move : moves)
            SetCritterMoveSlot(&gPlayerParty[0], move, slot++);
    }

    // Picks out the frames of the learned-move state by walking states and stateFrames with one
    // index, which works because CB1_Player adds to both together.
    static std::vector<int> LearnedFrames()
    {
        std::vector<int> frames;
        for (size_t i = 0; i < sRun.states.size(); i++)
            if (sRun.states[i] == EVOSTATE_LEARNED_MOVE)
                frames.push_back(sRun.stateFrames[i]);
        return frames;
    }
};

TEST_F(EvolutionMoves, TwoMovesAtTheLevelComeSixtyFourFramesApart)
{
    Know({10});
    ASSERT_TRUE(RunScene());
    EXPECT_EQ(MoveIn(1), 16);
    EXPECT_EQ(MoveIn(2), 17);
    std::vector<int> learned = LearnedFrames();
    // Has to stop the test on failure, since the next check indexes both entries.
    ASSERT_EQ(learned.size(), 2u);
    // A lower bound and not an exact count: frames of the states in between may add to the 64.
    EXPECT_GE(learned[1] - learned[0], 64);
    EXPECT_TRUE(gHelpSystemEnabled);
}

TEST_F(EvolutionMoves, AnAlreadyKnownMoveIsSkipped)
{
    Know({10, 16});
    ASSERT_TRUE(RunScene());
    EXPECT_EQ(MoveIn(1), 16);
    EXPECT_EQ(MoveIn(2), 17);
    EXPECT_EQ(MoveIn(3), 0);
    // Only 17 is announced. Move 16 neither gets a message nor a second slot, which the zero in
    // slot 3 confirms.
    EXPECT_EQ(LearnedFrames().size(), 1u);
}

TEST_F(EvolutionMoves, ForgettingAnHmIsRefusedAndTheListComesBack)
{
    // 15 is a hidden machine's move.
    // The list refuses slot 0 itself, shows why, and takes slot 1.
    Know({15, 11, 12, 13});
    // Two answers for a single trip: slot 0 holds move 15 and is refused, then slot 1 is taken.
    // The presses below name no slot, because SetMoveChoice would interfere with this sequence.
    summary_keys::SetMoveChoices({0, 1});
    sRun.presses = {
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, A_BUTTON},   // yes: the list
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, B_BUTTON},   // 17: no
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, A_BUTTON},   // stop learning it: yes
    };
    ASSERT_TRUE(RunScene());
    // Proves that every scripted question was really asked; a dialogue that skipped one would
    // leave presses over.
    EXPECT_EQ(sRun.next, sRun.presses.size());
    EXPECT_EQ(MoveIn(0), 15);
    // Move 16 took the place of 11. Move 17 was turned down, so it appears nowhere and slots 2 and
    // 3 keep 12 and 13.
    EXPECT_EQ(MoveIn(1), 16);
    EXPECT_EQ(MoveIn(2), 12);
    EXPECT_EQ(MoveIn(3), 13);
    // The refusal happens inside the list, so the scene's own retry state isn't entered.
    EXPECT_EQ(Count(sRun.subStates, MVSTATE_RETRY_AFTER_HM), 0);
    EXPECT_EQ(Count(sRun.subStates, MVSTATE_HANDLE_MOVE_SELECT), 1) << "one trip to the list";
    EXPECT_EQ(Count(sRun.subStates, MVSTATE_CANCEL), 1);
    EXPECT_EQ(gMain.callback2, CB2_AfterEvolution);
}

// Move 16 is first given up in the list, then the stop is declined, and the second round puts it
// in slot 2 over 12. Move 17 is declined at the end.
TEST_F(EvolutionMoves, GivingUpAsksAgainAndNoRestartsTheDialogue)
{
    Know({10, 11, 12, 13});
    // Moving to No and confirming it are two entries in the same sub-state. The frame without keys
    // between them keeps them apart.
    sRun.presses = {
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, A_BUTTON, SUMMARY_MOVE_SLOT_CANCEL},   // the list: give up
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, DPAD_DOWN},                            // stop? no
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, A_BUTTON},
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, A_BUTTON, 2},   // from the start: yes, slot 2
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, B_BUTTON},      // 17: no, then stop: yes
        {EVOSTATE_REPLACE_MOVE, MVSTATE_HANDLE_YES_NO, A_BUTTON},
    };
    ASSERT_TRUE(RunScene());
    EXPECT_EQ(sRun.next, sRun.presses.size());
    EXPECT_EQ((std::vector<u16>{MoveIn(0), MoveIn(1), MoveIn(2), MoveIn(3)}), (std::vector<u16>{10, 11, 16, 13}));
    // Back from the list with nothing chosen: the question to stop, no, and
    // the dialogue again from its first message.
    std::vector<u8> expected = {MVSTATE_HANDLE_MOVE_SELECT, MVSTATE_ASK_CANCEL, MVSTATE_PRINT_YES_NO,
                                MVSTATE_HANDLE_YES_NO, MVSTATE_INTRO_MSG_1};
    // The search wants the five sub-states next to each other, so an extra step between them fails
    // the test as well as a missing one.
    auto at = std::search(sRun.subStates.begin(), sRun.subStates.end(), expected.begin(), expected.end());
    EXPECT_NE(at, sRun.subStates.end());
    // One trip gave up and the other chose slot 2.
    EXPECT_EQ(Count(sRun.subStates, MVSTATE_SHOW_MOVE_SELECT), 2);
}

// --- The shell species ---

class ShellSpecies : public EvolutionSceneTest
{
protected:
    void SetUp() override
    {
        EvolutionSceneTest::SetUp();
        // Row 0 is the split itself, at level 5, which the level 7 creature has passed. Row 1
        // matters only for the second species it names.
        gEvolutionTable[kEvolver][0] = Evolution{EVO_SPLIT_FOR_TEST, 5, kTarget};
        gEvolutionTable[kEvolver][1] = Evolution{0, 0, (u16)SPECIES_HUSKER};
    }
    static constexpr u16 EVO_SPLIT_FOR_TEST = 13;
};

// Calls CreateHusker directly, with no scene. Every field that should be cleared first gets a
// nonzero value, so a plain copy of the evolved creature would fail.
TEST_F(ShellSpecies, JoinsWithTheFieldsClearedWhenThereIsRoom)
{
    Critter &evolved = gPlayerParty[0];
    // The record already has to be the evolved species, as it would be after the evolution; the
    // old species goes in as an argument.
    Set(&evolved, CRITTER_FIELD_SPECIES, kTarget);
    Set(&evolved, CRITTER_FIELD_HELD_ITEM, 7);
    Set(&evolved, CRITTER_FIELD_MARKINGS, 3);
    Set(&evolved, CRITTER_FIELD_UNKNOWN, 9);
    Set(&evolved, CRITTER_FIELD_COOL_RIBBON, 2);
    Set(&evolved, CRITTER_FIELD_TOUGH_RIBBON, 4);
    Set(&evolved, CRITTER_FIELD_CHAMPION_RIBBON, 1);
    Set(&evolved, CRITTER_FIELD_EARTH_RIBBON, 1);
    Set(&evolved, CRITTER_FIELD_STATUS, 8);
    Set(&evolved, CRITTER_FIELD_FRIENDSHIP, 99);
    evolved.mail = 2;
    CreateHusker(kEvolver, &evolved);
    // Stops the test if nothing joined, because everything below reads party slot 1.
    ASSERT_EQ(gPlayerPartyCount, 2);
    Critter *shell = &gPlayerParty[1];
    EXPECT_EQ(Get(shell, CRITTER_FIELD_SPECIES), (u32)SPECIES_HUSKER);
    for (s32 field : {CRITTER_FIELD_HELD_ITEM, CRITTER_FIELD_MARKINGS, CRITTER_FIELD_UNKNOWN, CRITTER_FIELD_COOL_RIBBON,
                      CRITTER_FIELD_TOUGH_RIBBON, CRITTER_FIELD_CHAMPION_RIBBON, CRITTER_FIELD_EARTH_RIBBON,
                      CRITTER_FIELD_STATUS})
        EXPECT_EQ(Get(shell, field), 0u) << field;
    EXPECT_EQ(shell->mail, CRITTER_MAIL_NONE);
    EXPECT_EQ(Get(shell, CRITTER_FIELD_FRIENDSHIP), 99u) << "the rest is the evolved creature's";
    EXPECT_EQ(Get(shell, CRITTER_FIELD_PERSONALITY), 0x1234u);
    EXPECT_EQ(Get(shell, CRITTER_FIELD_MOVE1), 10u);
    u8 name[CRITTER_NAME_LENGTH + 1], speciesName[CRITTER_NAME_LENGTH + 1];
    GetCritterData3(shell, CRITTER_FIELD_NICKNAME, name);
    GetSpeciesName(speciesName, SPECIES_HUSKER);
    EXPECT_EQ(orvane_test::UpToEos(name), orvane_test::UpToEos(speciesName));
    EXPECT_GT(Get(shell, CRITTER_FIELD_MAX_HP), 0u);
    EXPECT_TRUE(scene_world::Caught(SPECIES_HUSKER));
}

// From the one row that works, with five in the party becoming six, each other row spoils one
// condition: no free place, another method, no second species, or one past the table. In those the
// count stays as it was.
TEST_F(ShellSpecies, OnlyWithRoomASplitAndTheNamedSpecies)
{
    struct Case
    {
        const char *name;
        u8 partyCount;
        u16 method;
        u16 second;
        bool joins;
    } cases[] = {
        {"room", 5, 13, (u16)SPECIES_HUSKER, true},
        {"full party", 6, 13, (u16)SPECIES_HUSKER, false},
        {"not a split", 1, 4, (u16)SPECIES_HUSKER, false},
        {"no second species", 1, 13, 0, false},
        {"second species past the table", 1, 13, 500, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fills in the split again after the previous row's changes, so the table edits have to
        // come below it.
        SetUp();
        // Starts at 1 because SetUp has already put the evolving creature in slot 0.
        for (u8 i = 1; i < c.partyCount; i++)
            gPlayerParty[i] = critter_world::MakeCritter(kTarget, 5);
        gPlayerPartyCount = c.partyCount;
        gEvolutionTable[kEvolver][0].method = c.method;
        gEvolutionTable[kEvolver][1].targetSpecies = c.second;
        CreateHusker(kEvolver, &gPlayerParty[0]);
        EXPECT_EQ(gPlayerPartyCount, c.joins ? c.partyCount + 1 : c.partyCount);
    }
}

// Both passes use language 1 and the same old species, and the shell joins in both. Only the
// species in the evolved record differs, so that alone decides the name: 302 gets it, kTarget
// doesn't.
TEST_F(ShellSpecies, TheEggLanguageNameGoesOnlyToTheShellOfItsOwnLine)
{
    for (u16 evolvedSpecies : {(u16)302, kTarget})
    {
        SetUp();
        Set(&gPlayerParty[0], CRITTER_FIELD_SPECIES, evolvedSpecies);
        Set(&gPlayerParty[0], CRITTER_FIELD_LANGUAGE, 1);
        CreateHusker(kEvolver, &gPlayerParty[0]);
        ASSERT_EQ(gPlayerPartyCount, 2);
        // The stored name, without the short-name language's control codes.
        std::vector<u8> shell = orvane_test::Text("SHELL");
        // Compares only as many bytes as the expected name has, straight from the stored record.
        bool named = memcmp(gPlayerParty[1].box.nickname, shell.data(), shell.size()) == 0;
        EXPECT_EQ(named, evolvedSpecies == 302) << evolvedSpecies;
    }
}

TEST_F(ShellSpecies, TheSceneAddsItOnlyWhenNotStopped)
{
    ASSERT_TRUE(RunScene());
    EXPECT_EQ(gPlayerPartyCount, 2);
    EXPECT_EQ(Get(&gPlayerParty[1], CRITTER_FIELD_SPECIES), (u32)SPECIES_HUSKER);

    // Puts the party back to one and clears the ended flag and the log, which still hold the first
    // run's results.
    SetUp();
    sRun.presses = {{EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE, kAnySub, B_BUTTON, -1, true}};
    ASSERT_TRUE(RunScene());
    EXPECT_TRUE(Visited(EVOSTATE_CANCEL));
    EXPECT_EQ(gPlayerPartyCount, 1);
}

// --- The trade scene ---

u8 sTradePreSprite;

// The trade screen as the trade animation leaves it, then the scene.
void CB2_StartTradeScene()
{
    // The trade scene takes over a picture sprite that is already on screen, so the sprite has to
    // exist before the scene starts and its id is passed in. No stop flag is passed, unlike in the
    // plain scene.
    AllocateCritterSpritesGfx();
    LoadTradeAnimGfx();
    FreeAllSpritePalettes();
    gReservedSpritePaletteCount = 4;
    SetMultiuseSpriteTemplateToCritter(kEvolver, 1);
    sTradePreSprite = CreateSprite(&gMultiuseSpriteTemplate, 120, 60, 6);
    gSprites[sTradePreSprite].oam.paletteNum = 3;
    ShowBg(0);
    gCB2_AfterEvolution = CB2_AfterEvolution;
    TradeEvolutionScene(&gPlayerParty[0], sPost, sTradePreSprite, 0);
}

// What the trade scene printed and where.
struct TradePrint
{
    bool seen;
    WindowTemplate window;
    bool battleWindows;
};
TradePrint sTradePrint;

// The window the first message went to, and whether the battle's yes/no
// window exists beside it.
void CB1_TradePlayer()
{
    // The script runs first, so a trade run is logged and steered just like a plain one. The
    // window is then looked at once, in the first frame the task is seen in the intro cry state.
    CB1_Player();
    u8 id = SceneTaskId();
    if (sTradePrint.seen || id == TASK_NONE || gTasks[id].data[tEvoState] != T_EVOSTATE_INTRO_CRY)
        return;
    sTradePrint.seen = true;
    // A copy, so it still holds what was on screen after the scene has changed or removed its
    // windows.
    sTradePrint.window = gWindows[0].window;
    sTradePrint.battleWindows = gWindows[B_WIN_YESNO].window.bg != WINDOW_NONE;
}

class TradeEvolution : public EvolutionSceneTest
{
protected:
    void SetUp() override
    {
        EvolutionSceneTest::SetUp();
        // Has to follow the base SetUp, which replaces sRun and would clear the flag.
        sRun.tradeState = true;
        sTradePrint = TradePrint{};
    }

    // The trade counterpart of RunScene, with the window check added to the player. It returns
    // false when the frames run out.
    bool RunTrade(int frames = 3000)
    {
        orvane_test::SceneOptions scene;
        scene.callback1 = CB1_TradePlayer;
        scene.callback2 = CB2_StartTradeScene;
        scene.frames = frames;
        orvane_test::RunScene(scene);
        return sRun.ended;
    }
};

TEST_F(TradeEvolution, IgnoresBPrintsInTheTradeWindowAndHandsBack)
{
    // B is held all through the cycling, as in the plain scene's stopping rows, but here the
    // evolution has to go on.
    sRun.presses = {{T_EVOSTATE_WAIT_CYCLE_CRITTER_SPRITE, kAnySub, B_BUTTON, -1, true}};
    ASSERT_TRUE(RunTrade());
    EXPECT_FALSE(Visited(T_EVOSTATE_CANCEL));
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), kTarget);
    EXPECT_TRUE(scene_world::Caught(kTarget));
    ASSERT_TRUE(sTradePrint.seen);
    const WindowTemplate &trade = sTradeMessageWindowTemplates[0];
    // Position and first tile identify the window as the trade's own message window.
    EXPECT_EQ(sTradePrint.window.tilemapLeft, trade.tilemapLeft);
    EXPECT_EQ(sTradePrint.window.baseBlock, trade.baseBlock);
    EXPECT_FALSE(sTradePrint.battleWindows);
    EXPECT_FALSE(gTextFlags.useAlternateDownArrow);
    EXPECT_EQ(gMain.callback2, CB2_AfterEvolution);
    EXPECT_EQ(sEvoStructPtr, nullptr);
}

TEST_F(TradeEvolution, TheRegionalIndexStopsAHighSpecies)
{
    sPost = kHighTarget;
    Critter before = gPlayerParty[0];
    ASSERT_TRUE(RunTrade());
    EXPECT_TRUE(Visited(T_EVOSTATE_CANCEL));
    EXPECT_EQ(memcmp(&before, &gPlayerParty[0], sizeof(Critter)), 0);
    EXPECT_EQ(orvane_test::UpToEos(gStringVar4), orvane_test::Text("HUH"));
}

TEST_F(TradeEvolution, TheMoveQuestionUsesTheTradeYesNoBox)
{
    sPost = kLearner;
    // Moves 10 to 13 fill every slot, so 16 can't be learned without the question.
    for (u8 slot = 0; slot < 4; slot++)
        SetCritterMoveSlot(&gPlayerParty[0], (u16)(10 + slot), slot);
    sRun.presses = {
        {T_EVOSTATE_REPLACE_MOVE, T_MVSTATE_HANDLE_YES_NO, A_BUTTON, 3},   // 16: yes, the list answers slot 3
        {T_EVOSTATE_REPLACE_MOVE, T_MVSTATE_HANDLE_YES_NO, B_BUTTON},      // 17: no, then stop: yes
        {T_EVOSTATE_REPLACE_MOVE, T_MVSTATE_HANDLE_YES_NO, A_BUTTON},
    };
    ASSERT_TRUE(RunTrade());
    EXPECT_EQ(sRun.next, sRun.presses.size());
    // Move 16 replaced 13. Slot 2 still holds 12, so the later refusal of 17 changed nothing.
    EXPECT_EQ(MoveIn(3), 16);
    EXPECT_EQ(MoveIn(2), 12);
    EXPECT_EQ(Count(sRun.subStates, T_MVSTATE_CANCEL), 1);
}

// --- A silent change sound ---

TEST_F(EvolutionSceneTest, BothScenesEndWhenTheChangeSoundIsSilent)
{
    // An empty song stands for a sound that never plays. A scene that waited for the sound to be
    // heard would use up its 3000 frames, and ended would stay false.
    gSongTable[scene_world::kSeEvolutionChange] = Song{};
    ASSERT_TRUE(RunScene());
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), kTarget);

    SetUp();
    gSongTable[scene_world::kSeEvolutionChange] = Song{};
    // This test uses the plain fixture, so it sets the flag by hand and runs CB1_Player without
    // the window check.
    sRun.tradeState = true;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_Player;
    scene.callback2 = CB2_StartTradeScene;
    scene.frames = 3000;
    orvane_test::RunScene(scene);
    EXPECT_TRUE(sRun.ended);
    EXPECT_EQ(Get(&gPlayerParty[0], CRITTER_FIELD_SPECIES), kTarget);
}

}   // namespace
