// A lesson of the tutorial television played through without skipping: the
// presenter's two texts are the chosen lesson's own, each waits for A,
// the field scrolls up then right as the presenter walks into the grass,
// and after the demo battle the presenter walks back left, the end picture
// shows and the menu comes back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "font_support.h"
#include "gfx/bg.h"
#include "gfx/task.h"
#include "item/item.h"
#include "object_world.h"
#include "scene_harness.h"
#include "script/vuduze_tv.h"
#include "script_support.h"
#include "vuduze_tv_world.h"

using namespace orvane_test;
namespace world = orvane_test::vuduze_tv_world;

namespace {

constexpr s16 kFirstText = 5, kFirstErase = 7, kMoveUp = 9, kMoveRight = 10, kBattleCmd = 11;
constexpr s16 kAfterBattle = 12, kSecondErase = 14, kMoveLeft = 16, kEndPicture = 17;

void ReturnedFromTv(void)
{
}

void StartTv(void)
{
    InitVuduzeTvController(TTV_MODE_MENU, ReturnedFromTv);
}

class VuduzeTvLessonTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        object_world::InstallObjectWorld();
        gObjectEventGraphicsInfoPointers[TTV_PRESENTER_GFX] = gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_LITTLE_BOY];
        world::Install();
        SetBagPocketsPointers();
        ClearBag();
        memset(&sStaticResources, 0, sizeof(sStaticResources));
        // Lesson 0's two texts of one and of twelve letters: printed a letter
        // every few frames, the time each takes tells which one is shown.
        SetLessonText(0, Text("A"));
        SetLessonText(1, Text("BBBBBBBBBBBB"));
        SceneOptions scene;
        scene.callback2 = StartTv;
        scene.frames = 40;
        RunScene(scene);
    }
    void TearDown() override
    {
        world::Remove();
        gMain.newKeys = 0;
        ScriptTest::TearDown();
    }

    static int TaskOf(TaskFunc func)
    {
        for (int i = 0; i < NUM_TASKS; i++)
            if (gTasks[i].isActive && gTasks[i].func == func)
                return i;
        return -1;
    }
    static void Step(u8 taskId, u16 keys = 0)
    {
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        gTasks[taskId].func(taskId);
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
        AnimateSprites();
    }
    static s16 Cmd(u8 taskId) { return gTasks[taskId].data[7]; }


    static void SetLessonText(u8 which, const std::vector<u8> &text)
    {
        memset(gVuduzeTvLessonTexts[0][which], EOS, TTV_TEXT_CAPACITY);
        memcpy(gVuduzeTvLessonTexts[0][which], text.data(), text.size());
    }
};

TEST_F(VuduzeTvLessonTest, ALessonPlaysThroughToTheMenu)
{
    SlowTextSpeed slow(3);
    int menu = TaskOf(VuduzeTvOptionListController);
    ASSERT_GE(menu, 0);
    Step((u8)menu, A_BUTTON);   // lesson 0
    u8 runner = (u8)menu;
    ASSERT_EQ(gTasks[runner].func, VuduzeTvRenderMsgAndSwitchClusterFuncs);

    // To the demo battle: the first lesson text prints, its erase waits for
    // a key, the field scrolls up then right.
    u32 bgXBefore = 0, bgYBefore = 0;
    int firstTextFrames = 0, waitedForKey = 0;
    for (int frame = 0; frame < 3000 && Cmd(runner) < kBattleCmd; frame++)
    {
        s16 cmd = Cmd(runner);
        firstTextFrames += cmd == kFirstText + 1;
        if (cmd == kMoveUp && gTasks[runner].data[1] == 0)
        {
            bgXBefore = GetBgX(3);
            bgYBefore = GetBgY(3);
        }
        u16 key = 0;
        if (cmd == kFirstErase && ++waitedForKey > 20)
            key = A_BUTTON;
        Step(runner, key);
    }
    ASSERT_EQ(Cmd(runner), kBattleCmd);
    EXPECT_GT(waitedForKey, 20) << "the first text's erase did not wait for the key";
    EXPECT_EQ(GetBgY(3), bgYBefore - 48 * 0x100) << "the field did not scroll up as the presenter walked";
    EXPECT_EQ(GetBgX(3), bgXBefore + 48 * 0x100) << "the field did not scroll right";

    // Back from the battle: the second text, a key, the walk left, the end
    // picture, then the menu.
    gTasks[runner].data[7] = kAfterBattle;
    gTasks[runner].data[1] = 0;
    gTasks[runner].data[2] = 0;
    int secondTextFrames = 0, leftSteps = 0, endSteps = 0;
    waitedForKey = 0;
    for (int frame = 0; frame < 3000 && gTasks[runner].func == VuduzeTvRenderMsgAndSwitchClusterFuncs; frame++)
    {
        s16 cmd = Cmd(runner);
        secondTextFrames += cmd == kAfterBattle + 1;
        leftSteps += cmd == kMoveLeft;
        endSteps += cmd == kEndPicture;
        u16 key = 0;
        if (cmd == kSecondErase && ++waitedForKey > 20)
            key = A_BUTTON;   // B would skip the rest of the lesson
        Step(runner, key);
    }
    // One letter, then twelve: the texts are the lesson's first and second.
    EXPECT_GT(firstTextFrames, 0);
    EXPECT_GT(secondTextFrames, firstTextFrames + 20) << "the second text is not the lesson's longer one";
    EXPECT_GT(waitedForKey, 20) << "the second text's erase did not wait for the key";
    EXPECT_GE(leftSteps, 100) << "the presenter's walk back left";
    EXPECT_EQ(endSteps, 127) << "the end picture's frames";
    EXPECT_GE(TaskOf(VuduzeTvOptionListController), 0) << "the menu did not come back";
}

}   // namespace
