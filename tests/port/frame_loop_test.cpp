// The host frame loop with a game fiber of the test's own: switches, the two
// ways the game yields, ending the run, and headless pacing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "emulated_memory.h"
#include "pc_dma.h"
#include "pc_host.h"
#include "pc_options.h"
#include "test_support.h"
#include "vnt/hardware.h"

namespace {

int sWaits;
u32 sSpinFrames[4];

void WaitForever(void *)
{
    for (;;)
    {
        sWaits++;
        PcWaitForInterrupt(1);
    }
}

// Polls 255 times, then once more, recording the frames seen.
void SpinThenWait(void *)
{
    u32 start = frames_done;
    for (int i = 0; i < 255; i++)
        PcSpinWait(0);
    sSpinFrames[0] = frames_done - start;
    PcSpinWait(0);
    sSpinFrames[1] = frames_done - start;
    // A second busy-wait in the next frame starts counting afresh.
    for (int i = 0; i < 256; i++)
        PcSpinWait(0);
    sSpinFrames[2] = frames_done - start;
    WaitForever(nullptr);
}

void FinishAtOnce(void *)
{
    PcLauncherFinish(3, nullptr);
    WaitForever(nullptr);
}

class FrameLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        PcOptionsReset(&gPcRun);
        gPcRun.headless = true;
        quit_requested = 0;
        launcher_exit_code = 0;
        sWaits = 0;
        for (u32 &f : sSpinFrames)
            f = 0;
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock | orvane_test::kIntrTableBlock);
        PcDmaReset();   // no channel an earlier case armed runs in these frames
    }

    void Run(void (*entry)(void *), int frames) { ASSERT_TRUE(orvane_test::RunGameFiber(entry, frames)); }
};

TEST_F(FrameLoop, EachFrameSwitchesToTheGameOnce)
{
    u32 before = frames_done;
    Run(WaitForever, 25);
    EXPECT_EQ(PcFrameLoopGameSwitches(), 25u);
    EXPECT_EQ(frames_done - before, 25u);
    EXPECT_EQ(sWaits, 25);
}

TEST_F(FrameLoop, NegativeLimitRunsNoFrame)
{
    Run(WaitForever, -1);
    EXPECT_EQ(PcFrameLoopGameSwitches(), 0u);
    EXPECT_EQ(sWaits, 0);
}

TEST_F(FrameLoop, The256thPollInAFrameLetsExactlyOneFramePass)
{
    Run(SpinThenWait, 5);
    EXPECT_EQ(sSpinFrames[0], 0u);
    EXPECT_EQ(sSpinFrames[1], 1u);
    EXPECT_EQ(sSpinFrames[2], 2u);
}

TEST_F(FrameLoop, FinishDuringTheGameSliceEndsBeforeTheFrameIsCounted)
{
    u32 before = frames_done;
    Run(FinishAtOnce, 0);
    EXPECT_EQ(PcFrameLoopGameSwitches(), 1u);
    EXPECT_EQ(frames_done - before, 0u);
    EXPECT_EQ(launcher_exit_code, 3);
}

TEST_F(FrameLoop, HorizontalAndVerticalBlankInterruptsEveryFrame)
{
    static int hblanks, vblanks;
    hblanks = vblanks = 0;
    gIntrTable[3] = [] { hblanks++; };
    gIntrTable[4] = [] { vblanks++; };
    PcIoWrite16(REG_OFFSET_DISPSTAT, DISPSTAT_VBLANK_INTR | DISPSTAT_HBLANK_INTR);
    PcIoWrite16(REG_OFFSET_IE, INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
    PcIoWrite16(REG_OFFSET_IME, 1);
    Run(WaitForever, 4);
    EXPECT_EQ(hblanks, 4 * 160);
    EXPECT_EQ(vblanks, 4);
    EXPECT_EQ(frame_width, 240);
}

// 60 frames of 280896 / 2^24 s each take 1.0046 s of real time.
TEST_F(FrameLoop, PacedHeadlessRunKeepsRealTime)
{
    gPcRun.paced = true;
    auto start = std::chrono::steady_clock::now();
    Run(WaitForever, 60);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
    EXPECT_GT(seconds, 0.95);
    EXPECT_LT(seconds, 1.25);
}

TEST_F(FrameLoop, UnpacedHeadlessRunIsNotHeldToRealTime)
{
    auto start = std::chrono::steady_clock::now();
    Run(WaitForever, 120);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);   // real time would be two seconds
}

}   // namespace
