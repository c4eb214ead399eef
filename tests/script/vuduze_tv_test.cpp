// Tests of the tutorial television: the menu with and without the TM case,
// leaving it, the lesson runner's commands and their frame counts, B
// skipping a lesson, the demo battles and bag demos and the way back from
// them, and the field picture built from the map's metatiles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "battle_scene/battle_controller_critterdude.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_transition.h"
#include "gfx/dma3_manager.h"
#include "gfx/list_menu.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "field/event_objects.h"
#include "item/item.h"
#include "object_world.h"
#include "item/item_menu.h"
#include "item/tm_case.h"
#include "font_support.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/vuduze_tv.h"
#include "script_support.h"
#include "system/map_music.h"
#include "vuduze_tv_world.h"

using namespace orvane_test;
namespace world = orvane_test::vuduze_tv_world;

namespace {

MainCallback sLeaveTo;
bool sReturned;

void ReturnedFromTv(void)
{
    sReturned = true;
}

void StartTv(void)
{
    InitVuduzeTvController(TTV_MODE_MENU, sLeaveTo);
}

constexpr u8 kBattleScriptEnd = 18;
constexpr u8 kBattleCmd = 11;
constexpr u8 kBagBattleOrFadeCmd = 8;

class VuduzeTvTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        object_world::InstallObjectWorld();
        // The presenter looks like the little boy.
        gObjectEventGraphicsInfoPointers[TTV_PRESENTER_GFX] = gObjectEventGraphicsInfoPointers[OBJ_EVENT_GFX_LITTLE_BOY];
        world::Install();
        SetBagPocketsPointers();
        ClearBag();
        gItems[TTV_TM_CASE_ITEM].pocket = POCKET_KEY_ITEMS;
        sLeaveTo = ReturnedFromTv;
        sReturned = false;
        gBattleOutcome = 0;
        memset(&sStaticResources, 0, sizeof(sStaticResources));
    }
    void TearDown() override
    {
        world::Remove();
        gItems[TTV_TM_CASE_ITEM].pocket = 0;
        gMain.newKeys = 0;
        ScriptTest::TearDown();
    }

    // Opens the television in the scene harness and lets it settle at the
    // menu.
    static void Open(int frames = 40)
    {
        SceneOptions scene;
        scene.callback2 = StartTv;
        scene.frames = frames;
        RunScene(scene);
    }

    static int TaskOf(TaskFunc func)
    {
        for (int i = 0; i < NUM_TASKS; i++)
        {
            if (gTasks[i].isActive && gTasks[i].func == func)
                return i;
        }
        return -1;
    }

    // One frame of the screen's task with the keys newly pressed.
    static void Step(u8 taskId, u16 keys = 0)
    {
        gMain.newKeys = keys;
        gMain.newAndRepeatedKeys = keys;
        gTasks[taskId].func(taskId);
        gMain.newKeys = 0;
        gMain.newAndRepeatedKeys = 0;
        AnimateSprites();
    }

    static void StepTimes(u8 taskId, int n)
    {
        for (int i = 0; i < n; i++)
            Step(taskId);
    }

    static s16 Cmd(u8 taskId) { return gTasks[taskId].data[7]; }

    // Chooses lesson n from the menu; the runner's task.
    static u8 ChooseLesson(u8 lesson)
    {
        int menu = TaskOf(VuduzeTvOptionListController);
        EXPECT_GE(menu, 0);
        for (u8 i = 0; i < lesson; i++)
            Step((u8)menu, DPAD_DOWN);
        Step((u8)menu, A_BUTTON);
        EXPECT_EQ(gTasks[menu].func, VuduzeTvRenderMsgAndSwitchClusterFuncs);
        EXPECT_EQ(sStaticResources.whichScript, lesson);
        return (u8)menu;
    }

    // Runs the main callback frame by frame (tasks and fades included),
    // with the vertical blank's callback and copies, until the condition
    // holds or the frames run out.
    template <typename F>
    static bool RunMainUntil(F done, int frames = 200)
    {
        for (int i = 0; i < frames && !done(); i++)
        {
            gMain.callback2();
            if (gMain.vblankCallback != nullptr)
                gMain.vblankCallback();
            ProcessDma3Requests();
        }
        return done();
    }
};

// --- The menu ---

TEST_F(VuduzeTvTest, TheMenuOffersTheTmLessonsAndArrowsOnlyWithTheTmCase)
{
    struct Case
    {
        bool tmCase;
        s32 items, shown;
        bool arrows;
    };
    for (Case c : {Case{false, 5, 5, false}, Case{true, 7, 6, true}})
    {
        SCOPED_TRACE(c.tmCase);
        ClearBag();
        if (c.tmCase)
        {
            ASSERT_TRUE(AddBagItem(TTV_TM_CASE_ITEM, 1));
        }
        Open();
        int menu = TaskOf(VuduzeTvOptionListController);
        ASSERT_GE(menu, 0);
        u8 list = (u8)gTasks[menu].data[0];
        EXPECT_EQ(ListMenuGetTemplateField(list, LISTFIELD_TOTALITEMS), c.items);
        EXPECT_EQ(ListMenuGetTemplateField(list, LISTFIELD_MAXSHOWED), c.shown);
        ASSERT_NE(sResources, nullptr);
        EXPECT_EQ(sResources->scrollIndicatorArrowPairId != TASK_NONE, c.arrows);
        EXPECT_EQ(GetCurrentMapMusic(), TTV_SONG_MENU);
        EXPECT_EQ(gMain.callback2, VuduzeTvCallback);
        EXPECT_EQ(gMain.vblankCallback, VuduzeTvVblankHandler);
    }
}

TEST_F(VuduzeTvTest, SelectLeavesTheMenuUnlessOpenedFromTheBag)
{
    struct Case
    {
        MainCallback from;
        bool leaves;
    };
    for (Case c : {Case{ReturnedFromTv, true}, Case{CB2_BagMenuFromStartMenu, false}})
    {
        SCOPED_TRACE(c.leaves);
        sLeaveTo = c.from;
        sReturned = false;
        Open();
        int menu = TaskOf(VuduzeTvOptionListController);
        ASSERT_GE(menu, 0);
        Step((u8)menu, SELECT_BUTTON);
        EXPECT_EQ(gTasks[menu].func != VuduzeTvOptionListController, c.leaves);
        RunMainUntil([] { return gMain.callback2 != VuduzeTvCallback; });
        EXPECT_EQ(gMain.callback2 == ReturnedFromTv, c.leaves);
        EXPECT_TRUE(!c.leaves || sResources == nullptr);
    }
}

// --- Lessons ---

TEST_F(VuduzeTvTest, ALessonsOpeningCommandsTakeTheirFrames)
{
    Open();
    u8 runner = ChooseLesson(0);
    ASSERT_EQ(Cmd(runner), 0);
    struct Checkpoint
    {
        int frames;   // since the lesson was chosen
        s16 cmd;
    };
    const Checkpoint points[] = {
        {64, 0},         // static
        {65, 1},         // the title shows
        {65 + 133, 1},   // the title stays 134 frames
        {65 + 134, 2},
        {65 + 134 + 147, 2},   // 35 frames of waiting, 112 steps right
        {65 + 134 + 148, 3},
    };
    int done = 0;
    for (const Checkpoint &p : points)
    {
        StepTimes(runner, p.frames - done);
        done = p.frames;
        EXPECT_EQ(Cmd(runner), p.cmd) << p.frames;
        EXPECT_TRUE(p.frames != 65 || GetCurrentMapMusic() == TTV_SONG_LESSON);
    }
}

// With the real font table and a text speed the presenter's text prints a
// letter at a time and only the screen's own frame runs: the wait on it
// still ends and the lesson goes on.
TEST_F(VuduzeTvTest, TheLessonsTextEndsAtATextSpeedUnderTheScreensOwnFrame)
{
    Open();
    SlowTextSpeed slow;
    u8 runner = ChooseLesson(0);
    ASSERT_TRUE(RunMainUntil([&] { return Cmd(runner) >= 3; }, 600));
    EXPECT_TRUE(IsTextPrinterActive(0)) << "the text printed at once";
    EXPECT_TRUE(RunMainUntil([&] { return Cmd(runner) >= 4; }, 600)) << "the wait on the text never ended";
}

TEST_F(VuduzeTvTest, BSkipsToTheLessonsEndWhichReturnsToTheMenu)
{
    Open();
    u8 runner = ChooseLesson(1);
    StepTimes(runner, 70);
    ASSERT_EQ(Cmd(runner), 1);
    Step(runner, B_BUTTON);
    EXPECT_EQ(Cmd(runner), kBattleScriptEnd);
    EXPECT_TRUE(sResources->grassAnimDisabled);
    EXPECT_EQ(GetCurrentMapMusic(), TTV_SONG_MENU);
    StepTimes(runner, 63);
    EXPECT_EQ(gTasks[runner].func, VuduzeTvRenderMsgAndSwitchClusterFuncs) << "64 frames of static";
    Step(runner);
    EXPECT_EQ(gTasks[runner].func, VuduzeTvOptionListController);
    EXPECT_FALSE(sResources->grassAnimDisabled);
    EXPECT_EQ(sResources->grassAnimCounterLo, 0);
    EXPECT_EQ(sResources->grassAnimCounterHi, 3);
}

TEST_F(VuduzeTvTest, AfterTheDemoBattleADrawReturnsToTheMenuAndOtherOutcomesResume)
{
    struct Case
    {
        u8 lesson;
        u8 outcome;
        u8 transition;
        s16 resumeAt;   // -1: the menu
    };
    const Case cases[] = {
        {0, B_OUTCOME_WON, 9, world::kResumeAt[0]},
        {2, B_OUTCOME_LOST, 8, world::kResumeAt[2]},
        {1, B_OUTCOME_DREW, 8, -1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.lesson);
        Open();
        u8 runner = ChooseLesson(c.lesson);
        gTasks[runner].data[7] = kBattleCmd;
        Step(runner);
        EXPECT_EQ(gSpecialVar_0x8004, c.lesson);
        EXPECT_EQ(gMain.savedCallback != nullptr, true);
        Step(runner);
        u8 driver = FindTaskIdByFunc(Task_BattleTransition);
        ASSERT_NE(driver, TASK_NONE);
        EXPECT_EQ(gTasks[driver].data[1], c.transition);
        // The lesson polls the transition every frame until it is done.
        int frames = 0;
        while (gMain.callback2 != CB2_InitBattle && frames < 2000)
        {
            // A frame of the lesson with its transition: the tasks, the sprites, the fade and the vertical blank.
            RunTasks();
            AnimateSprites();
            UpdatePaletteFade();
            if (gMain.vblankCallback != nullptr)
                gMain.vblankCallback();
            TransferPlttBuffer();
            frames++;
        }
        ASSERT_EQ(gMain.callback2, CB2_InitBattle);
        EXPECT_GT(frames, 32) << "the intro flashes first";
        // The demo battle runs until the demo controller has given both
        // sides their simulated choice; then it ends as a battle script
        // would end it, or for a draw as the player leaves a demo: by
        // holding B. The engine hands back to the lesson.
        bool chose[2] = {false, false};
        for (int n = 0; n < 3000 && gMain.callback2 != VuduzeTvCallback; n++)
        {
            bool both = chose[0] && chose[1];
            if (both && c.outcome == B_OUTCOME_DREW)
                gMain.heldKeys = B_BUTTON;
            else if (both && gBattleOutcome == 0)
                gBattleOutcome = c.outcome;
            // A new A every fourth frame ends the voice-overs.
            gMain.newKeys = n % 4 == 0 ? A_BUTTON : 0;
            if (gMain.callback1 != nullptr)
                gMain.callback1();
            for (u8 b = 0; b < 2; b++)
                chose[b] = chose[b] || gBattlerControllerFuncs[b] == CritterdudeSimulateInputChooseAction;
            gMain.callback2();
            if (gMain.vblankCallback != nullptr)
                gMain.vblankCallback();
            ProcessDma3Requests();
        }
        gMain.heldKeys = 0;
        gMain.newKeys = 0;
        EXPECT_TRUE(chose[0] && chose[1]) << "both sides chose through the demo controller";
        ASSERT_EQ(gMain.callback2, VuduzeTvCallback);
        EXPECT_EQ(gBattleOutcome, c.outcome);
        if (c.resumeAt < 0)
        {
            EXPECT_GE(TaskOf(VuduzeTvOptionListController), 0);
            continue;
        }
        ASSERT_TRUE(RunMainUntil([] { return TaskOf(VuduzeTvRenderMsgAndSwitchClusterFuncs) >= 0; }));
        EXPECT_EQ(Cmd((u8)TaskOf(VuduzeTvRenderMsgAndSwitchClusterFuncs)), c.resumeAt);
        EXPECT_EQ(GetCurrentMapMusic(), TTV_SONG_LESSON);
    }
}

TEST_F(VuduzeTvTest, TheBagLessonsPlayTheLessonBagAndComeBackWithThePlayersBag)
{
    ASSERT_TRUE(AddBagItem(TTV_TM_CASE_ITEM, 1));
    struct Case
    {
        u8 lesson;
        u8 location;
    };
    for (Case c : {Case{4, 10}, Case{5, 9}})
    {
        SCOPED_TRACE(c.lesson);
        const std::vector<u8> keyItems(reinterpret_cast<const u8 *>(gSaveBlock1Ptr->bagPocket_KeyItems),
                                       reinterpret_cast<const u8 *>(gSaveBlock1Ptr->bagPocket_KeyItems + 1));
        Open();
        u8 runner = ChooseLesson(c.lesson);
        gTasks[runner].data[7] = kBagBattleOrFadeCmd;
        Step(runner);
        ASSERT_TRUE(RunMainUntil([] { return gMain.callback2 == CB2_BagMenuRun; }));
        EXPECT_EQ(gBagMenuState.location, c.location);
        EXPECT_NE(PlayerBagBackup(), nullptr) << "the player's bag is set aside";
        // The lesson runs to its end; the TM lesson ends in the TM case,
        // which the television's world leaves at once.
        ASSERT_TRUE(RunMainUntil([] { return gMain.callback2 != CB2_BagMenuRun; }, 1200));
        EXPECT_EQ(PlayerBagBackup(), nullptr);
        EXPECT_EQ(std::vector<u8>(reinterpret_cast<const u8 *>(gSaveBlock1Ptr->bagPocket_KeyItems),
                                  reinterpret_cast<const u8 *>(gSaveBlock1Ptr->bagPocket_KeyItems + 1)),
                  keyItems);
        EXPECT_EQ(gSaveBlock1Ptr->bagPocket_KeyItems[1].itemId, ITEM_NONE);
        if (c.location == 10)
        {
            EXPECT_EQ(gMain.callback2, Critterdude_InitTMCase);
            continue;
        }
        EXPECT_EQ(gMain.callback2, CB2_ReturnToVuduzeTV);
        ASSERT_TRUE(RunMainUntil([] { return gMain.callback2 == VuduzeTvCallback; }));
        EXPECT_EQ(sStaticResources.mode, TTV_MODE_AFTER_BATTLE) << "the lesson goes on after the bag";
    }
}

// --- The field picture ---

TEST_F(VuduzeTvTest, TheFieldPictureIsBuiltFromTheWindowsMetatiles)
{
    Open();
    ASSERT_NE(sResources, nullptr);
    EXPECT_EQ(sResources->numMetatiles, 2);
    const u16 *map = sResources->buffer3;
    // Block (0, 0) is metatile 0 on palette slot 15, block (1, 0)
    // metatile 1 on slot 14; block (0, 1) metatile 1 again.
    const struct
    {
        int cell;
        u16 value;
    } cells[] = {
        {0, 0 | 15 << 12},
        {1, 1 | 15 << 12},
        {32, 2 | 15 << 12},
        {33, 3 | 15 << 12},
        {2, 4 | 14 << 12},
        {3, 5 | 14 << 12},
        {34, 6 | 14 << 12},
        {35, 7 | 14 << 12},
        {64, 4 | 14 << 12},
        {66, 0 | 15 << 12},
    };
    for (const auto &c : cells)
        EXPECT_EQ(map[c.cell], c.value) << c.cell;

    const u8 *tiles = sResources->mapTiles;
    // Metatile 0, quarter 0: the left column with the top layer's last
    // pixel over it; quarter 1: the top row.
    EXPECT_EQ(tiles[0], 0x01);
    EXPECT_EQ(tiles[28], 0x01);
    EXPECT_EQ(tiles[31], 0x30);
    EXPECT_EQ(tiles[32 + 0], 0x22);
    EXPECT_EQ(tiles[32 + 4], 0x00);
    // Metatile 1, quarter 0: the column flipped to the right; quarter 1:
    // the row flipped to the bottom.
    const u8 *m1 = tiles + 4 * 32;
    EXPECT_EQ(m1[3], 0x10);
    EXPECT_EQ(m1[0], 0x00);
    EXPECT_EQ(m1[32 + 28], 0x22);
    EXPECT_EQ(m1[32 + 0], 0x00);
    // The map palettes in slots 15 and 14.
    EXPECT_EQ(gPlttBufferUnfaded[15 * 16 + 1], world::kPaletteA * 0x100 + 1);
    EXPECT_EQ(gPlttBufferUnfaded[14 * 16 + 1], world::kPaletteB * 0x100 + 1);
}

TEST_F(VuduzeTvTest, AFieldLayoutSmallerThanTheWindowLeavesTheRestEmpty)
{
    world::sLayout.width = TTV_FIELD_LEFT + 1;
    world::sLayout.height = TTV_FIELD_TOP + 1;
    Open();
    ASSERT_NE(sResources, nullptr);
    EXPECT_EQ(sResources->numMetatiles, 1);
    EXPECT_EQ(sResources->buffer3[0], 0 | 15 << 12);
    EXPECT_EQ(sResources->buffer3[2], 0);
}

}   // namespace
