// The PC screen effect frame by frame through the scene harness: how the
// window widens and opens (or closes), the registers it leaves behind, and
// the running queries.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/pc_screen_effect.h"
#include "gfx/task.h"
#include "scene_harness.h"
#include "vnt/io_reg.h"

namespace {

// Bit 13 of DISPCNT switches window 0 on.
constexpr u16 kWin0On = 0x2000;
// Not zero, so a register put back (turning on) can be told from one that was cleared (turning
// off).
constexpr u16 kScreenBlend = 0x0241;   // the screen's own blend setting

// The scene callback takes no arguments, so RunEffect hands it the settings through these
// variables, and they keep the values of the latest run.
bool sTurnOn;
u16 sSpeed;
int sFrame;
std::vector<bool> sRunning;   // the effect's query after each frame's tasks

void VBlankCB_Effect()
{
    TransferPlttBuffer();
}

void CB2_Effect()
{
    // The first call only sets up and starts the effect. Its task runs from frame 1 on, so the
    // frame numbers in the tests count from the start call.
    if (sFrame == 0)
    {
        SetVBlankCallback(VBlankCB_Effect);
        for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferUnfaded[i] = gPlttBufferFaded[i] = RGB(20, 10, 5);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x0100);   // layer 0 shown, no forced blank
        SetGpuReg(REG_OFFSET_BLDCNT, kScreenBlend);
        if (sTurnOn)
            BeginPCScreenEffect_TurnOn(sSpeed, 99, 4);
        else
            BeginPCScreenEffect_TurnOff(sSpeed, 99, 4);
    }
    else
    {
        RunTasks();
    }
    sRunning.push_back(sTurnOn ? IsPCScreenEffectRunning_TurnOn() : IsPCScreenEffectRunning_TurnOff());
    sFrame++;
}

// Registers written by the callbacks of frame n show in frame n + 1.
std::vector<orvane_test::SceneFrame> RunEffect(bool turnOn, u16 speed, int frames)
{
    sTurnOn = turnOn;
    sSpeed = speed;
    sFrame = 0;
    sRunning.clear();
    // One frame more than asked for, because the registers written in the last one show a frame
    // later.
    return orvane_test::RunScene(CB2_Effect, frames + 1);
}

// Left or top goes in the high byte, right or bottom in the low byte, as the window registers
// expect.
u16 Win(int left, int right) { return (u16)(left << 8 | right); }

TEST(PcScreenEffect, TurnOnWidensForEightFramesThenOpensForFour)
{
    // Speed 0 picks the default steps, 16 pixels across and 20 lines vertically: 120 / 16 = 7.5
    // takes eight frames and 80 / 20 takes four.
    std::vector<orvane_test::SceneFrame> shown = RunEffect(true, 0, 17);
    ASSERT_EQ(shown.size(), 18u);
    // Frame 0 sets the slit up, frame 1 darkens, frames 2-9 widen.
    EXPECT_EQ(shown[1].Reg(REG_OFFSET_WIN0H), Win(120, 120));
    EXPECT_EQ(shown[1].Reg(REG_OFFSET_WIN0V), Win(80, 81));
    EXPECT_EQ(shown[1].Reg(REG_OFFSET_WININ), 0x3F);
    EXPECT_EQ(shown[1].Reg(REG_OFFSET_WINOUT), 0);
    EXPECT_TRUE(shown[1].Reg(REG_OFFSET_DISPCNT) & kWin0On);
    // 0xBF makes all layers and the backdrop targets of the brightness increase, and BLDY 16 is
    // its full strength.
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_BLDCNT), 0xBF);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_BLDY), 16);
    // Frame 2 gives 104 to 136 and frame 8 gives 8 to 232. One more step would reach -8 and 248,
    // so the ninth frame is held at 0 and 240.
    for (int f = 2; f <= 8; f++)
        EXPECT_EQ(shown[f + 1].Reg(REG_OFFSET_WIN0H), Win(120 - 16 * (f - 1), 120 + 16 * (f - 1))) << f;
    EXPECT_EQ(shown[10].Reg(REG_OFFSET_WIN0H), Win(0, 240));
    EXPECT_EQ(shown[10].Reg(REG_OFFSET_BLDY), 0);
    EXPECT_EQ(shown[10].Reg(REG_OFFSET_BLDCNT), kScreenBlend);
    EXPECT_EQ(shown[10].Reg(REG_OFFSET_WIN0V), Win(80, 81));   // still a slit
    // Frames 10-13 open it vertically.
    for (int f = 10; f <= 12; f++)
        EXPECT_EQ(shown[f + 1].Reg(REG_OFFSET_WIN0V), Win(80 - 20 * (f - 9), 81 + 20 * (f - 9))) << f;
    EXPECT_TRUE(shown[13].Reg(REG_OFFSET_DISPCNT) & kWin0On);
    // The fourth step would give 0 and 161; the bottom is held at 160, and the window is switched
    // off in the same frame.
    EXPECT_EQ(shown[14].Reg(REG_OFFSET_WIN0V), Win(0, 160));
    EXPECT_FALSE(shown[14].Reg(REG_OFFSET_DISPCNT) & kWin0On);
    // Frame 14 ends it.
    for (int f = 0; f <= 13; f++)
        EXPECT_TRUE(sRunning[f]) << f;
    EXPECT_FALSE(sRunning[14]);
    EXPECT_EQ(shown[16].Reg(REG_OFFSET_BLDCNT), kScreenBlend);
    EXPECT_EQ(shown[16].Reg(REG_OFFSET_BLDY), 0);
    EXPECT_EQ(shown[16].Color(5), RGB(20, 10, 5));   // palettes as they were
    EXPECT_EQ(shown[16].Color(0), RGB_BLACK);        // the backdrop black
}

TEST(PcScreenEffect, TurnOffClosesToBlack)
{
    std::vector<orvane_test::SceneFrame> shown = RunEffect(false, 0, 16);
    ASSERT_EQ(shown.size(), 17u);
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_WIN0H), Win(0, 240));
    EXPECT_EQ(shown[2].Reg(REG_OFFSET_WIN0V), Win(0, 160));
    EXPECT_TRUE(shown[2].Reg(REG_OFFSET_DISPCNT) & kWin0On);
    // Frames 2-5 close vertically, frames 6-13 across.
    for (int f = 2; f <= 4; f++)
        EXPECT_EQ(shown[f + 1].Reg(REG_OFFSET_WIN0V), Win(20 * (f - 1), 160 - 20 * (f - 1))) << f;
    // A full fourth step would leave 80 to 80, an empty window; it stops one line high so that the
    // slit can still close across.
    EXPECT_EQ(shown[6].Reg(REG_OFFSET_WIN0V), Win(80, 81));
    EXPECT_EQ(shown[6].Reg(REG_OFFSET_BLDCNT), 0xBF);
    EXPECT_EQ(shown[6].Reg(REG_OFFSET_BLDY), 16);
    for (int f = 6; f <= 12; f++)
        EXPECT_EQ(shown[f + 1].Reg(REG_OFFSET_WIN0H), Win(16 * (f - 5), 240 - 16 * (f - 5))) << f;
    EXPECT_EQ(shown[14].Reg(REG_OFFSET_WIN0H), Win(120, 120));
    EXPECT_TRUE(sRunning[13]);
    EXPECT_FALSE(sRunning[14]);
    const orvane_test::SceneFrame &end = shown[16];
    EXPECT_FALSE(end.Reg(REG_OFFSET_DISPCNT) & kWin0On);
    // Unlike turning on, turning off leaves the blend registers at zero and does not put the
    // screen's setting back.
    EXPECT_EQ(end.Reg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(end.Reg(REG_OFFSET_BLDY), 0);
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
        ASSERT_EQ(end.Color(i), RGB_BLACK) << i;
}

TEST(PcScreenEffect, SpeedAboveTheHalfWidthFinishesEachStepInOneFrame)
{
    // 121 is the first speed above the half width of 120. 0xFFFF has to act as a large step too,
    // and not as -1.
    for (u16 speed : {121, 200, 0xFFFF})
    {
        SCOPED_TRACE(speed);
        std::vector<orvane_test::SceneFrame> on = RunEffect(true, speed, 6);
        EXPECT_EQ(on[3].Reg(REG_OFFSET_WIN0H), Win(0, 240));
        EXPECT_EQ(on[4].Reg(REG_OFFSET_WIN0V), Win(0, 160));
        // Checked before the next RunEffect call, which clears sRunning.
        EXPECT_TRUE(sRunning[3]);
        EXPECT_FALSE(sRunning[4]);
        std::vector<orvane_test::SceneFrame> off = RunEffect(false, speed, 6);
        EXPECT_EQ(off[3].Reg(REG_OFFSET_WIN0V), Win(80, 81));
        EXPECT_EQ(off[4].Reg(REG_OFFSET_WIN0H), Win(120, 120));
        EXPECT_TRUE(sRunning[3]);
        EXPECT_FALSE(sRunning[4]);
    }
}

TEST(PcScreenEffect, NothingStartsOnAFullTaskList)
{
    ResetTasks();
    InitGpuRegManager();
    for (int i = 0; i < NUM_TASKS; i++)
        CreateTask(TaskDummy, 0);
    BeginPCScreenEffect_TurnOn(0, 0, 1);
    BeginPCScreenEffect_TurnOff(0, 0, 1);
    EXPECT_FALSE(IsPCScreenEffectRunning_TurnOn());
    EXPECT_FALSE(IsPCScreenEffectRunning_TurnOff());
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN0H), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & kWin0On, 0);
    // A refused start must not have taken over a slot that was in use.
    for (int i = 0; i < NUM_TASKS; i++)
        EXPECT_EQ(gTasks[i].func, TaskDummy);
    ResetTasks();
}

}   // namespace
