// The tutorial television's lesson menu sounds its select sound when the
// cursor moves, not when the menu is first drawn.
#include <gtest/gtest.h>

#include <cstring>

#include "field/event_objects.h"
#include "frame_support.h"
#include "gfx/list_menu.h"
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

void ReturnedFromTv(void)
{
}

void StartTv(void)
{
    InitVuduzeTvController(TTV_MODE_MENU, ReturnedFromTv);
}

class VuduzeTvMenuSoundTest : public ScriptTest
{
protected:
    // The object world is installed before the presenter's graphics slot borrows the little boy's
    // entry, and the bag is emptied so that the menu opens without the TM case.
    void SetUp() override
    {
        ScriptTest::SetUp();
        object_world::InstallObjectWorld();
        gObjectEventGraphicsInfoPointers[TTV_PRESENTER_GFX] = gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_LITTLE_BOY];
        world::Install();
        SetBagPocketsPointers();
        ClearBag();
        memset(&sStaticResources, 0, sizeof(sStaticResources));
        // Armed before the scene runs, so that a sound made while the menu is first drawn would be
        // caught.
        ArmSelectSound();
    }
    void TearDown() override
    {
        world::Remove();
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
        ScriptTest::TearDown();
    }
    static u8 MenuTask()
    {
        for (u8 i = 0; i < NUM_TASKS; i++)
            if (gTasks[i].isActive && gTasks[i].func == VuduzeTvOptionListController)
                return i;
        return TASK_NONE;
    }
    // Calls the one task directly, so no other task runs, and clears the keys afterwards so that a
    // press lasts a single call.
    static void Step(u8 taskId, u16 keys)
    {
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        gTasks[taskId].func(taskId);
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
    }
};

TEST_F(VuduzeTvMenuSoundTest, MovingTheCursorSoundsTheSelectSound)
{
    SceneOptions scene;
    scene.callback2 = StartTv;
    scene.frames = 40;
    RunScene(scene);
    u8 menu = MenuTask();
    // TASK_NONE is not a task slot, so the test stops here before the id indexes gTasks.
    ASSERT_NE(menu, TASK_NONE);
    // The menu task keeps its list's task id in data[0].
    u8 list = (u8)gTasks[menu].data[0];
    EXPECT_FALSE(SelectSoundPlayed()) << "drawing the menu is silent";
    // Armed again so that the later check answers for the Down press alone.
    ArmSelectSound();
    Step(menu, DPAD_DOWN);
    u16 scroll = 0, row = 0;
    ListMenuGetScrollAndRow(list, &scroll, &row);
    // One press takes the cursor from row 0 to row 1.
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(SelectSoundPlayed());
    EXPECT_EQ(gTasks[menu].func, VuduzeTvOptionListController) << "still in the menu";
}

}   // namespace
