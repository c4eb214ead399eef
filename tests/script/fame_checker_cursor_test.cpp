// The persons screen's list cursor: the person under the cursor is the one
// whose facts and quote are shown, and moving the cursor sounds the select
// sound.
#include <gtest/gtest.h>

#include <cstring>

#include "fame_checker_world.h"
#include "frame_support.h"
#include "game_text.h"
#include "gfx/string_util.h"
#include "scene_harness.h"
#include "script/fame_checker.h"
#include "script_support.h"
#include "system/save_blocks.h"

using namespace orvane_test;
namespace world = orvane_test::fame_checker_world;

namespace {

void ReturnedFromScreen(void)
{
}

void StartScreen(void)
{
    UseZovuVuzeviz(ReturnedFromScreen);
}

class FameCheckerCursorTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        world::Install();
        // Persons 0 and 1 in colour: person 0 with five facts, person 1 with
        // all six.
        gSaveBlock1Ptr->zovuVuzeviz[0] = (u16)(FCPICKSTATE_COLORED | 0x1F << 2);
        gSaveBlock1Ptr->zovuVuzeviz[1] = (u16)(FCPICKSTATE_COLORED | 0x3F << 2);
    }
    void TearDown() override
    {
        world::Remove();
        ScriptTest::TearDown();
    }
    // Runs the screen from its opening with the keys pressed (each for one
    // frame, 40 frames apart) after it has settled.
    static void Run(std::initializer_list<u16> presses)
    {
        SceneOptions scene;
        scene.callback2 = StartScreen;
        scene.heldKeys.assign(60, 0);
        for (u16 key : presses)
        {
            scene.heldKeys.push_back(key);
            scene.heldKeys.insert(scene.heldKeys.end(), 40, 0);
        }
        scene.frames = (int)scene.heldKeys.size() + 1;
        RunScene(scene);
    }
};

TEST_F(FameCheckerCursorTest, ThePersonUnderTheCursorIsTheOneShown)
{
    struct Case
    {
        const char *name;
        std::initializer_list<u16> keys;
        int quote;
    };
    const Case cases[] = {
        {"the first person's quote", {START_BUTTON}, 0},
        {"down: the second person's second quote", {DPAD_DOWN, START_BUTTON}, 1 + 16},
        {"down and up: the first again", {DPAD_DOWN, DPAD_UP, START_BUTTON}, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(c.keys);
        ASSERT_NE(sZovuVuzevizData, nullptr);
        EXPECT_TRUE(sZovuVuzevizData->inPickMode);
        EXPECT_EQ(UpToEos(gStringVar4, sizeof(gStringVar4)), world::QuoteText(c.quote));
    }
}

TEST_F(FameCheckerCursorTest, TheSecondPersonsFactsAreShownForTheSecondPerson)
{
    Run({DPAD_DOWN, A_BUTTON});
    ASSERT_NE(sZovuVuzevizData, nullptr);
    EXPECT_EQ(sZovuVuzevizData->listMenuCurIdx, 1);
    EXPECT_EQ(UpToEos(gStringVar4, sizeof(gStringVar4)), world::FactText(1 * FC_FLAVOR_TEXTS + 0));
}

TEST_F(FameCheckerCursorTest, MovingTheCursorSoundsTheSelectSound)
{
    ArmSelectSound();
    Run({});
    EXPECT_FALSE(SelectSoundPlayed()) << "opening is silent";
    ArmSelectSound();
    Run({DPAD_DOWN});
    EXPECT_TRUE(SelectSoundPlayed());
}

}   // namespace
