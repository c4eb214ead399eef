// Tests of the berry fix screen: its entry, the scene loader, the walk
// through the instruction pictures to the transfer, whose link steps are
// driven through the parameter record, and the whole screen reached from the
// title screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "berry_fix_scenes.h"
#include "emulated_memory.h"
#include "frontend/title_screen.h"
#include "frontend_support.h"
#include "gfx/gpu_regs.h"
#include "gfx/task.h"
#include "scene_harness.h"
#include "script/berry_fix_program.h"
#include "script/help_system.h"
#include "system/main.h"
#include "vnt/hardware.h"

using namespace orvane_test;

namespace {

class BerryFixProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEmulatedMemory(kVideoBlocks);
        ResetTasks();
        berry_fix_scenes::Install();
        memset(&gLinkbootParam, 0, sizeof(gLinkbootParam));
    }
    void TearDown() override
    {
        berry_fix_scenes::Remove();
        ResetTasks();
        gMain.newKeys = 0;
        ResetEmulatedMemory(kVideoBlocks);
    }

    static int FindScreenTask()
    {
        for (int i = 0; i < NUM_TASKS; i++)
            if (gTasks[i].isActive && gTasks[i].func == Task_BerryFixMain)
                return i;
        return -1;
    }

    static u16 Color0()
    {
        return (u16)(gPcPltt[0] | (gPcPltt[1] << 8));
    }
};

TEST_F(BerryFixProgramTest, EntryClearsVideoAndPaletteMemoryAndStartsTheScreenTask)
{
    memset(gPcVram, 0x5A, sizeof(gPcVram));
    memset(gPcPltt, 0x5A, sizeof(gPcPltt));
    CreateTask(nullptr, 3);
    gHelpSystemEnabled = TRUE;
    CB2_InitBerryFixProgram();
    for (u8 b : gPcVram)
        ASSERT_EQ(b, 0);
    for (u8 b : gPcPltt)
        ASSERT_EQ(b, 0);
    EXPECT_FALSE(gHelpSystemEnabled);
    EXPECT_EQ(gMain.callback2, CB2_BerryFix);
    EXPECT_EQ(gMain.vblankCallback, nullptr);
    int task = FindScreenTask();
    ASSERT_GE(task, 0);
    EXPECT_EQ(gTasks[task].priority, 0);
    EXPECT_EQ(gTasks[task].data[0], 0);
    int active = 0;
    for (const Task &t : gTasks)
        active += t.isActive;
    EXPECT_EQ(active, 1) << "the earlier tasks are gone";
}

TEST_F(BerryFixProgramTest, SetSceneLoadsTheScenesPartsAndTheLayerRegisters)
{
    SetGpuReg(REG_OFFSET_BG0HOFS, 7);
    SetGpuReg(REG_OFFSET_BLDCNT, 0x3F);
    SetScene(BERRY_FIX_SCENE_ERROR);
    CopyBufferedValuesToGpuRegs();
    EXPECT_EQ(gPcVram[0], berry_fix_scenes::ByteOf(BERRY_FIX_SCENE_ERROR));
    EXPECT_EQ(gPcVram[berry_fix_scenes::kTileBytes - 1], berry_fix_scenes::ByteOf(BERRY_FIX_SCENE_ERROR));
    EXPECT_EQ(gPcVram[berry_fix_scenes::kTileBytes], 0);
    EXPECT_EQ(gPcVram[31 * 0x800], berry_fix_scenes::ByteOf(BERRY_FIX_SCENE_ERROR)) << "tilemap in screen block 31";
    EXPECT_EQ(Color0(), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_ERROR));
    u16 last = (u16)(gPcPltt[510] | (gPcPltt[511] << 8));
    EXPECT_EQ(last, berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_ERROR) + 255 * 0x10) << "all 256 colours";
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0CNT), 0x1F00);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x0100);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0HOFS), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BG0VOFS), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
}

TEST_F(BerryFixProgramTest, ASteppedThroughTheInstructionsReachesATransferWaitWithoutEnd)
{
    SceneOptions scene;
    scene.callback2 = CB2_InitBerryFixProgram;
    scene.frames = 600;
    scene.heldKeys = {0, 0, 0, A_BUTTON, 0, 0, A_BUTTON, 0, 0, A_BUTTON};
    std::vector<SceneFrame> shown = RunScene(scene);
    ASSERT_EQ(shown.size(), 600u);
    // The palette copies land at once, so each frame shows its scene.
    EXPECT_EQ(shown[2].Color(0), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_FIRST));
    EXPECT_EQ(shown[3].Color(0), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_INSTRUCTION_1));
    EXPECT_EQ(shown[5].Color(0), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_INSTRUCTION_1));
    EXPECT_EQ(shown[6].Color(0), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_INSTRUCTION_2));
    // No client ever answers: the third A does nothing and the wait goes on.
    EXPECT_EQ(shown[599].Color(0), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_INSTRUCTION_2));
    EXPECT_EQ(shown[599].Reg(REG_OFFSET_DISPCNT), 0x0100);
    int task = FindScreenTask();
    ASSERT_GE(task, 0);
    EXPECT_EQ(gTasks[task].data[0], 5);
    EXPECT_EQ(gLinkbootStart, gBerryFixProgramImage);
    EXPECT_EQ(gLinkbootSize, (u32)BERRY_FIX_IMAGE_SIZE);
    EXPECT_EQ(gLinkbootParam.masterp, gBerryFixProgramImage);
    EXPECT_EQ(gMain.callback2, CB2_BerryFix);
}

TEST_F(BerryFixProgramTest, AClientThatAnswersLongEnoughGetsTheImageAndALostClientShowsTheError)
{
    u8 task = CreateTask(Task_BerryFixMain, 0);
    gTasks[task].data[0] = 4;
    Task_BerryFixMain(task);
    ASSERT_EQ(gTasks[task].data[0], 5);
    gLinkbootParam.response_bit = LINKBOOT_FIRST_CLIENT;
    gLinkbootParam.client_bit = LINKBOOT_FIRST_CLIENT;
    for (int i = 0; i < 150; i++)
        Task_BerryFixMain(task);
    // A frame with a probe under way starts the count again.
    gLinkbootParam.probe_count = 1;
    Task_BerryFixMain(task);
    gLinkbootParam.probe_count = 0;
    for (int i = 0; i < 180; i++)
        Task_BerryFixMain(task);
    EXPECT_EQ(gTasks[task].data[0], 5) << "180 frames in a row are not yet enough";
    Task_BerryFixMain(task);
    EXPECT_EQ(gTasks[task].data[0], 6);
    EXPECT_EQ(Color0(), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_TRANSFER));

    // The transfer never completes here; losing the client is an error.
    Task_BerryFixMain(task);
    EXPECT_EQ(gTasks[task].data[0], 6);
    gLinkbootParam.client_bit = 0;
    Task_BerryFixMain(task);
    EXPECT_EQ(gTasks[task].data[0], 9);
    Task_BerryFixMain(task);
    EXPECT_EQ(gTasks[task].data[0], 10);
    EXPECT_EQ(Color0(), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_ERROR));
    Task_BerryFixMain(task);
    EXPECT_EQ(gTasks[task].data[0], 10) << "the error picture waits for A";
    gMain.newKeys = A_BUTTON;
    Task_BerryFixMain(task);
    gMain.newKeys = 0;
    EXPECT_EQ(gTasks[task].data[0], 0);
    Task_BerryFixMain(task);
    EXPECT_EQ(Color0(), berry_fix_scenes::ColorOf(BERRY_FIX_SCENE_FIRST)) << "and starts over";
}

// --- From the title screen ---

// Each frame: on the title's run scene holds B and Select; on the berry fix
// screen notes every new state of its task and answers it as a player and a
// client handheld would, pressing A on a fresh frame wherever it waits.
struct BerryFixProbe
{
    int frame = 0;
    std::vector<s16> states;   // the berry fix task's states, each once as entered
    u16 lastKeys = 0;
};
BerryFixProbe sProbe;

void CB1_BerryFixProbe()
{
    BerryFixProbe &p = sProbe;
    if (p.frame == 0)
        sq4SoundInit();
    u16 keys = 0;
    u8 title = FindTaskIdByFunc(Task_TitleScreenMain);
    u8 screen = FindTaskIdByFunc(Task_BerryFixMain);
    if (title != TASK_NONE && gTasks[title].data[0] == TITLESCREENSCENE_RUN)
        keys = B_BUTTON | SELECT_BUTTON;
    if (screen != TASK_NONE)
    {
        s16 state = gTasks[screen].data[0];
        if (p.states.empty() || p.states.back() != state)
            p.states.push_back(state);
        bool waitsForA = state == 1 || state == 2 || state == 10;
        if (waitsForA && (p.lastKeys & A_BUTTON) == 0)
            keys = A_BUTTON;
        // A client answers the probe through the wait, then drops off the
        // cable during the transfer.
        gLinkbootParam.probe_count = 0;
        gLinkbootParam.response_bit = LINKBOOT_FIRST_CLIENT;
        gLinkbootParam.client_bit = state == 6 ? 0 : LINKBOOT_FIRST_CLIENT;
    }
    gMain.heldKeys = keys;
    gMain.newKeys = keys & ~p.lastKeys;
    p.lastKeys = keys;
    p.frame++;
}

TEST(BerryFixFromTheTitle, BAndSelectOpenItAndItRunsThroughItsScenesAndStartsOver)
{
    InstallBootRoadData();
    MakeFlashImage(FlashImage::kEmpty);
    berry_fix_scenes::Install();
    memset(&gLinkbootParam, 0, sizeof(gLinkbootParam));
    sProbe = BerryFixProbe{};
    SceneOptions scene;
    scene.callback1 = CB1_BerryFixProbe;
    scene.callback2 = CB2_InitTitleScreen;
    scene.frames = 900;
    std::vector<SceneFrame> shown = RunScene(scene);
    berry_fix_scenes::Remove();
    // Every frame ran to its end: the screen keeps the vertical blank.
    ASSERT_EQ(shown.size(), 900u);
    // Through the pictures and the transfer to the error, and from the start again.
    const std::vector<s16> walk = {0, 1, 2, 4, 5, 6, 9, 10, 0, 1, 2, 4, 5};
    ASSERT_GE(sProbe.states.size(), walk.size());
    EXPECT_EQ(std::vector<s16>(sProbe.states.begin(), sProbe.states.begin() + (long)walk.size()), walk);
    EXPECT_EQ(gMain.callback2, CB2_BerryFix);
    EXPECT_EQ(shown.back().Reg(REG_OFFSET_DISPCNT), 0x0100);
}

}   // namespace
