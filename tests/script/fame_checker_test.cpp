// Tests of the persons screen: the unlock specials with their bounds, the
// list's order and names, and the screen's slot view and pick view.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_setup.h"
#include "fame_checker_world.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "item/item_menu.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/fame_checker.h"
#include "script_support.h"
#include "system/save_blocks.h"

using namespace orvane_test;
namespace world = orvane_test::fame_checker_world;

namespace {

// The unlock functions are called directly with their arguments in special variables, while the
// screen is run frame by frame from a list of key presses. Both work on one 16-bit word per person
// in the save block: the pick state in the low two bits and the six facts from bit 2 up. A test
// prepares these words, runs a function or the screen, then checks the words, the list items or
// the screen's own data. The callback in sOpenedFrom must be chosen before a run, since the screen
// receives it on opening; sReturned shows that the screen went back through ReturnedFromScreen.
bool sReturned;
MainCallback sOpenedFrom;

void ReturnedFromScreen(void)
{
    sReturned = true;
}

// The scene starts from a callback without parameters, so the screen's return callback has to come
// from sOpenedFrom.
void StartScreen(void)
{
    UseZovuVuzeviz(sOpenedFrom);
}

class FameCheckerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        world::Install();
        // Both are file-wide and changed by the tests, so each test starts from the same values.
        sReturned = false;
        sOpenedFrom = ReturnedFromScreen;
    }
    void TearDown() override
    {
        world::Remove();
        ScriptTest::TearDown();
    }

    static u16 Word(int person) { return gSaveBlock1Ptr->zovuVuzeviz[person]; }

    // The specials take no parameters: they read the person from 0x8004 and the fact or pick state
    // from 0x8005, so both must be set before the call.
    static void Special(u16 (*special)(void), u16 person, u16 value)
    {
        gSpecialVar_0x8004 = person;
        gSpecialVar_0x8005 = value;
        special();
    }

    // The list's labels as texts.
    static std::vector<std::vector<u8>> ListNames(u8 count)
    {
        std::vector<std::vector<u8>> names;
        // Reads the items left by the last FC_PopulateListMenu call, so count should be no more
        // than that call returned.
        for (u8 i = 0; i < count; i++)
            names.push_back(UpToEos(PcPtrAtT<const u8>(sListMenuItems[i].label)));
        return names;
    }
};

// --- Specials ---

TEST_F(FameCheckerTest, LearningAFactListsThePersonAsASilhouetteUnlessInColour)
{
    struct Case
    {
        const char *name;
        u16 before;
        u16 person, text;
        u16 after;
    };
    // Fact n is bit n + 2. Fact 0 gives 0x0004, and with the silhouette state 1 the word is
    // 0x0005; fact 5 gives 0x0080 and leaves colour, state 2, as it was: 0x0082.
    const Case cases[] = {
        {"fact 0 of a new person", 0x0000, 3, 0, 0x0005},
        {"fact 5 keeps colour", 0x0002, 3, 5, 0x0082},
        {"facts add up", 0x0005, 3, 2, 0x0015},
        {"text 6 is none", 0x0000, 3, 6, 0x0000},
        {"person 16 is none", 0x0000, 16, 0, 0x0000},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Person 16 has no word of its own, so slot 3 is watched in its place and must stay 0.
        u8 slot = c.person < NUM_FAMECHECKER_PERSONS ? (u8)c.person : 3;
        gSaveBlock1Ptr->zovuVuzeviz[slot] = c.before;
        u16 beforeAll[NUM_FAMECHECKER_PERSONS];
        memcpy(beforeAll, gSaveBlock1Ptr->zovuVuzeviz, sizeof(beforeAll));
        Special(SetFlavorTextFlagFromSpecialVars, c.person, c.text);
        EXPECT_EQ(Word(slot), c.after);
        for (int p = 0; p < NUM_FAMECHECKER_PERSONS; p++)
        {
            // The slot's own word is checked above; this catches a write that strays to another
            // person.
            EXPECT_TRUE(p == slot || Word(p) == beforeAll[p]) << p;
        }
        gSaveBlock1Ptr->zovuVuzeviz[slot] = 0;
    }
}

TEST_F(FameCheckerTest, PickStatesRiseButASilhouetteNeverHidesAColour)
{
    struct Case
    {
        u16 before;
        u16 person, value;
        u16 after;
    };
    // Only values 1 and 2 are accepted, and 1 does not replace 2. The fact bits must survive a
    // change of state: 0x0010 is fact 2 and becomes 0x0012.
    const Case cases[] = {
        {0x0000, 4, 1, 0x0001},
        {0x0001, 4, 2, 0x0002},
        {0x0002, 4, 1, 0x0002},
        {0x0042, 4, 1, 0x0042},
        {0x0001, 4, 0, 0x0001},
        {0x0001, 4, 3, 0x0001},
        {0x0000, 16, 2, 0x0000},
        {0x0010, 4, 2, 0x0012},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.person << " " << c.value);
        gSaveBlock1Ptr->zovuVuzeviz[4] = c.before;
        Special(UpdatePickStateFromSpecialVar8005, c.person, c.value);
        EXPECT_EQ(Word(4), c.after);
    }
}

TEST_F(FameCheckerTest, ANewGameListsOnlyTheFirstPersonAndFullUnlockRevealsAll)
{
    // Filled with a non-zero pattern first, so that the values below can only come from the reset.
    for (int p = 0; p < NUM_FAMECHECKER_PERSONS; p++)
        gSaveBlock1Ptr->zovuVuzeviz[p] = 0x1234;
    ResetZovuVuzeviz();
    EXPECT_EQ(Word(0), 2);
    for (int p = 1; p < NUM_FAMECHECKER_PERSONS; p++)
        EXPECT_EQ(Word(p), 0) << p;
    FullyUnlockZovuVuzeviz();
    // All six facts, 0x3F shifted left by two, make 0x00FC; colour adds 2.
    for (int p = 0; p < NUM_FAMECHECKER_PERSONS; p++)
        EXPECT_EQ(Word(p), 0x00FE) << p;
}

// --- The list ---

TEST_F(FameCheckerTest, TheListShowsListedPersonsInOrderAndTheBossAfterHisGymBattle)
{
    // Five listed persons and the closing CANCEL entry make the six items expected below.
    for (int p : {0, 8, 9, 14, 15})
        gSaveBlock1Ptr->zovuVuzeviz[p] = FCPICKSTATE_SILHOUETTE;
    std::vector<std::vector<u8>> plain = {world::NameOf(0), world::NameOf(8), world::NameOf(9), world::NameOf(14),
                                          world::NameOf(15), Text("CANCEL")};
    ASSERT_EQ(FC_PopulateListMenu(), 6);
    EXPECT_EQ(ListNames(6), plain);

    // With this trainer beaten, person 15 moves from the end to just before person 9; the others
    // keep their order.
    SetTrainerFlag(FC_BOSS_GYM_TRAINER);
    std::vector<std::vector<u8>> beaten = {world::NameOf(0), world::NameOf(8), world::NameOf(15), world::NameOf(9),
                                           world::NameOf(14), Text("CANCEL")};
    ASSERT_EQ(FC_PopulateListMenu(), 6);
    EXPECT_EQ(ListNames(6), beaten);
    // An item's index is its place in the list, not the person's number: person 15 now has index
    // 2.
    for (u8 i = 0; i < 6; i++)
        EXPECT_EQ(sListMenuItems[i].index, i);
}

// --- The screen ---

class FameCheckerScreenTest : public FameCheckerTest
{
protected:
    // Runs the screen from its opening with the keys pressed (each for
    // one frame, a frame apart) after it has settled.
    static void Run(std::initializer_list<u16> presses, int settle = 60)
    {
        SceneOptions scene;
        scene.callback2 = StartScreen;
        // Frames without keys let the screen finish opening before the first press.
        scene.heldKeys.assign(settle, 0);
        for (u16 key : presses)
        {
            scene.heldKeys.push_back(key);
            // Forty frames without keys follow each press. They separate equal keys in a row into
            // two presses and give the screen time to react before the next one.
            scene.heldKeys.insert(scene.heldKeys.end(), 40, 0);
        }
        // One key after the default settling makes 60 + 41 held-key entries, so 102 frames.
        scene.frames = (int)scene.heldKeys.size() + 1;
        RunScene(scene);
    }
};

TEST_F(FameCheckerScreenTest, TheSlotCursorWrapsWithinItsRow)
{
    // With all six facts known, every slot the cursor reaches has a text to show.
    gSaveBlock1Ptr->zovuVuzeviz[0] = (u16)(FCPICKSTATE_COLORED | 0x3F << 2);
    struct Case
    {
        const char *name;
        std::initializer_list<u16> keys;
        u8 slot;
    };
    // Slots 0 to 2 form the upper row and 3 to 5 the lower. A enters the slot view at slot 0; left
    // and right stay in the row, up and down keep the column, so up from 5 gives 2.
    const Case cases[] = {
        {"right twice", {A_BUTTON, DPAD_RIGHT, DPAD_RIGHT}, 2},
        {"right from 2 to 0", {A_BUTTON, DPAD_RIGHT, DPAD_RIGHT, DPAD_RIGHT}, 0},
        {"down", {A_BUTTON, DPAD_DOWN}, 3},
        {"left from 3 to 5", {A_BUTTON, DPAD_DOWN, DPAD_LEFT}, 5},
        {"up from 5 to 2", {A_BUTTON, DPAD_DOWN, DPAD_LEFT, DPAD_UP}, 2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(c.keys);
        // The data is null once the screen has closed, so this must stop the test before the
        // fields are read.
        ASSERT_NE(sZovuVuzevizData, nullptr);
        EXPECT_EQ(sZovuVuzevizData->slot, c.slot);
        EXPECT_TRUE(FuncIsActiveTask(Task_FlavorTextDisplayHandleInput));
        // Person 0's facts come first among the texts, so here the slot number is also the text
        // number.
        EXPECT_EQ(UpToEos(gStringVar4, sizeof(gStringVar4)), world::FactText(c.slot)) << "the slot's fact is shown";
    }
}

TEST_F(FameCheckerScreenTest, ThePickViewShowsTheSecondQuoteOnceAllSixFactsAreKnown)
{
    struct Case
    {
        u16 facts;
        int quote;
    };
    // 0x1F is five facts and still gives the first quote; 0x3F adds the sixth. The second quotes
    // are numbered 16 above the first ones.
    for (Case c : {Case{0x1F, 0}, Case{0x3F, 16}})
    {
        SCOPED_TRACE(c.facts);
        gSaveBlock1Ptr->zovuVuzeviz[0] = (u16)(FCPICKSTATE_COLORED | c.facts << 2);
        Run({START_BUTTON});
        ASSERT_NE(sZovuVuzevizData, nullptr);
        EXPECT_TRUE(sZovuVuzevizData->inPickMode);
        EXPECT_EQ(UpToEos(gStringVar4, sizeof(gStringVar4)), world::QuoteText(c.quote));
    }
}

TEST_F(FameCheckerScreenTest, BLeavesThePickViewFirstAndThenTheScreen)
{
    gSaveBlock1Ptr->zovuVuzeviz[0] = FCPICKSTATE_COLORED;
    Run({START_BUTTON, B_BUTTON});
    ASSERT_NE(sZovuVuzevizData, nullptr);
    EXPECT_FALSE(sZovuVuzevizData->inPickMode);
    EXPECT_FALSE(sReturned);
    // Every run opens the screen anew, so the first two keys are repeated to reach the list before
    // the second B.
    Run({START_BUTTON, B_BUTTON, B_BUTTON});
    EXPECT_TRUE(sReturned);
    EXPECT_EQ(sZovuVuzevizData, nullptr);
}

TEST_F(FameCheckerScreenTest, SelectClosesTheScreenUnlessOpenedFromTheBagWhereItPicks)
{
    gSaveBlock1Ptr->zovuVuzeviz[0] = FCPICKSTATE_COLORED;
    Run({SELECT_BUTTON});
    EXPECT_TRUE(sReturned);

    sReturned = false;
    // The screen tells by its return callback that it was opened from the bag, and Select then
    // leads to the pick view instead of closing.
    sOpenedFrom = CB2_BagMenuFromStartMenu;
    Run({SELECT_BUTTON});
    ASSERT_NE(sZovuVuzevizData, nullptr);
    EXPECT_TRUE(sZovuVuzevizData->inPickMode);
    EXPECT_FALSE(sReturned);
}

}   // namespace
