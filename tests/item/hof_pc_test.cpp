// Tests of the hall-of-fame PC: the fade out into the viewer with the field
// controls locked, the way back to the field, and the PC menu reopened
// behind the fade in with its waiting task.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/hall_of_fame.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "item/hof_pc.h"
#include "overworld/overworld.h"
#include "scene_harness.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_menu.h"
#include "system/main.h"

namespace {

struct Seen
{
    int viewerFrame = -1;
    std::vector<bool> fadeActive;   // at each frame's end
    std::vector<bool> locked;
    std::vector<int> tasks;         // active tasks at each frame's end
    u16 resultAtStart = 0xFFFF;
};
Seen sSeen;
int sFrame;
bool sStarted;
void (*sStart)(void);

int ActiveTasks()
{
    int n = 0;
    for (int i = 0; i < NUM_TASKS; i++)
        n += gTasks[i].isActive;
    return n;
}

void CB2_Idle(void) {}

void VBlankCB_FieldStandIn(void)
{
    TransferPlttBuffer();
}

// The field's stand-in: what it runs each frame, after the start once.
void CB2_FieldStandIn(void)
{
    if (!sStarted)
    {
        sStarted = true;
        SetVBlankCallback(VBlankCB_FieldStandIn);
        sStart();
        sSeen.resultAtStart = gSpecialVar_Result;
    }
    RunTasks();
    UpdatePaletteFade();
}

void CB1_StopAtViewer(void)
{
    if (gMain.callback2 == CB2_InitHofPC && sSeen.viewerFrame < 0)
    {
        sSeen.viewerFrame = sFrame;
        SetMainCallback2(CB2_Idle);
    }
}

void Watch(int frame)
{
    sFrame = frame;   // the next frame's callback 1 sees what this frame did
    sSeen.fadeActive.push_back(gPaletteFade.active);
    sSeen.locked.push_back(ArePlayerFieldControlsLocked());
    sSeen.tasks.push_back(ActiveTasks());
}

void RunFromField(void (*start)(void), int frames)
{
    sSeen = Seen{};
    sFrame = 0;
    sStarted = false;
    sStart = start;
    orvane_test::SceneOptions scene;
    scene.callback1 = CB1_StopAtViewer;
    scene.callback2 = CB2_FieldStandIn;
    scene.frames = frames;
    scene.keepPixels = false;
    scene.onFrame = Watch;
    orvane_test::RunScene(scene);
}

void BeginFade(void)
{
    HallOfFamePCBeginFade();
}

TEST(HallOfFamePcTest, TheFieldFadesOutLockedAndTheViewerOpensOnceTheFadeIsOver)
{
    UnlockPlayerFieldControls();
    RunFromField(BeginFade, 40);
    ASSERT_GE(sSeen.viewerFrame, 1);
    EXPECT_TRUE(sSeen.locked[0]) << "controls locked at once";
    EXPECT_TRUE(sSeen.fadeActive[0]);
    // The viewer comes in the frame after the fade ended, not before.
    int fadeEnd = -1;
    for (size_t i = 0; i < sSeen.fadeActive.size(); i++)
        if (!sSeen.fadeActive[i])
        {
            fadeEnd = (int)i;
            break;
        }
    ASSERT_GT(fadeEnd, 0);
    EXPECT_EQ(sSeen.viewerFrame, fadeEnd + 1);
    EXPECT_EQ(sSeen.tasks[sSeen.viewerFrame], 0) << "the waiting task ended";
    EXPECT_EQ(gPlttBufferFaded[0], RGB_BLACK);
    UnlockPlayerFieldControls();
}

TEST(HallOfFamePcTest, TheViewerReturnsToTheFieldWhichReopensThePcMenuBehindTheFadeIn)
{
    gFieldCallback = nullptr;
    ReturnFromHallOfFamePC();
    EXPECT_EQ(gMain.callback2, CB2_ReturnToField);
    EXPECT_EQ(gFieldCallback, ReshowPCMenuAfterHallOfFamePC);
    gFieldCallback = nullptr;

    UnlockPlayerFieldControls();
    gSpecialVar_Result = 0xFFFF;
    RunFromField(ReshowPCMenuAfterHallOfFamePC, 40);
    EXPECT_EQ(sSeen.resultAtStart, SCRIPT_MENU_RESULT_OPEN) << "the PC menu opened at once";
    EXPECT_TRUE(sSeen.locked[0]);
    EXPECT_TRUE(sSeen.fadeActive[0]) << "behind the fade in";
    // The waiting task (beside the PC menu's own) ends on the first frame
    // that finds no fade running.
    int fadeEnd = -1;
    for (size_t i = 0; i < sSeen.fadeActive.size(); i++)
        if (!sSeen.fadeActive[i])
        {
            fadeEnd = (int)i;
            break;
        }
    ASSERT_GT(fadeEnd, 0);
    EXPECT_EQ(sSeen.tasks[fadeEnd + 1], sSeen.tasks[fadeEnd] - 1);
    EXPECT_EQ(sSeen.tasks[fadeEnd - 1], sSeen.tasks[0]);
    UnlockPlayerFieldControls();
}

}   // namespace
