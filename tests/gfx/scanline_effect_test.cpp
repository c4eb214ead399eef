// Scanline effects: arming the horizontal-blank DMA with two buffers in
// turn, stopping, and the wave effect, per line as the renderer reads the
// register.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "battle/battle_main.h"
#include "emulated_memory.h"
#include "gfx/gpu_regs.h"
#include "system/main.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "scene_harness.h"
#include "gfx/task.h"
#include "system/trig.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

namespace {

#define DMA0CNT_H (REG_OFFSET_DMA0CNT_H)

void FillSine()
{
    // One turn is 256 entries and 256 stands for 1.0. The further 64 entries continue the sine by
    // a quarter turn.
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

class ScanlineEffect : public testing::Test
{
protected:
    void SetUp() override
    {
        FillSine();
        orvane_test::ResetEmulatedMemory(orvane_test::kIoBlock);
        PcDmaReset();
        ResetTasks();
        ScanlineEffect_Clear();
        gBattle_BG1_X = 0;
    }
    // The sine table, the DMA channel and the battle scroll are global, so they are put back for
    // the tests that follow.
    void TearDown() override
    {
        memset(gSineTable, 0, sizeof(gSineTable));
        PcDmaStop(0);
        gBattle_BG1_X = 0;
    }
    // The wave table lies in the first buffer, behind the entries for the lines, and is read from
    // there even when the second buffer is being filled.
    static u16 Wave(int i) { return gScanlineEffectRegBuffers[0][SCANLINE_EFFECT_WAVE_TABLE + i]; }
};

TEST_F(ScanlineEffect, ArmingAlternatesTheBuffersAndWritesLineZeroDirectly)
{
    struct Case
    {
        const char *name;
        u32 control;
        u16 reg;
        u32 line0[2];   // the value of line 0 in buffer 0 and 1
    } cases[] = {
        {"16Bit", SCANLINE_EFFECT_DMACNT_16BIT, REG_OFFSET_WIN0H, {0x1111, 0x2222}},
        {"32Bit", SCANLINE_EFFECT_DMACNT_32BIT, REG_OFFSET_BG2X, {0x00031111, 0x00042222}},
    };
    for (const Case &c : cases)
    {
        SetUp();
        for (int b = 0; b < 2; b++)
        {
            gScanlineEffectRegBuffers[b][0] = (u16)c.line0[b];
            gScanlineEffectRegBuffers[b][1] = (u16)(c.line0[b] >> 16);
            gScanlineEffectRegBuffers[b][2] = 0xBEEF;
        }
        ScanlineEffectParams params = {&gPcIo[c.reg], c.control, 1, 9};
        ScanlineEffect_SetParams(params);
        EXPECT_EQ(gScanlineEffect.unused16, 9) << c.name;
        bool wide = c.control != SCANLINE_EFFECT_DMACNT_16BIT;
        EXPECT_EQ(gScanlineEffect.dmaSrcBuffers[1], &gScanlineEffectRegBuffers[1][wide ? 2 : 1]) << c.name;
        for (int frame = 0; frame < 3; frame++)
        {
            int shown = frame % 2;
            ScanlineEffect_InitHBlankDmaTransfer();
            u32 reg = wide ? PcIoRead32(c.reg) : PcIoRead16(c.reg);
            EXPECT_EQ(reg, wide ? c.line0[shown] : (u16)c.line0[shown]) << c.name << " frame " << frame;
            // Arming ends by switching srcBuffer, so the tasks that run next fill the buffer that
            // is not being shown.
            EXPECT_EQ(gScanlineEffect.srcBuffer, 1 - shown) << c.name;
            EXPECT_EQ(PcIoRead16(DMA0CNT_H), (u16)(c.control >> 16)) << c.name;
            // The first horizontal blank brings line 1's value.
            PcDmaOnHBlank();
            u32 line1 = wide ? PcIoRead32(c.reg) : PcIoRead16(c.reg);
            EXPECT_EQ(line1, wide ? 0xBEEFu : (u16)(c.line0[shown] >> 16)) << c.name;
        }
    }
}

TEST_F(ScanlineEffect, NothingIsArmedWhileOff)
{
    // Only the destination is set and the state stays 0, which alone has to keep the DMA off and
    // the buffers from switching.
    gScanlineEffect.dmaDest = &gPcIo[REG_OFFSET_BG0HOFS];
    ScanlineEffect_InitHBlankDmaTransfer();
    EXPECT_EQ(PcIoRead16(DMA0CNT_H), 0);
    EXPECT_EQ(gScanlineEffect.srcBuffer, 0);
}

// --- The wave ---

TEST_F(ScanlineEffect, TheWaveTableIsTheSineScaledTowardZero)
{
    u8 taskId = ScanlineEffect_InitWave(10, 20, 4, 3, 0, SCANLINE_EFFECT_REG_BG1HOFS, FALSE);
    ASSERT_NE(taskId, TASK_NONE);
    // The wave length is 256 / frequency, here 256 / 4.
    EXPECT_EQ(gTasks[taskId].data[2], 64);   // wave length
    EXPECT_EQ(gScanlineEffect.waveTaskId, taskId);
    EXPECT_EQ(gScanlineEffect.dmaDest, (volatile void *)&gPcIo[REG_OFFSET_BG1HOFS]);
    EXPECT_EQ(gScanlineEffect.state, 1);
    // Entry i is sin[(4 i) mod 256] x 3 / 256 toward zero.
    EXPECT_EQ(Wave(0), 0);
    EXPECT_EQ(Wave(16), 3);         // sin 64 = 256
    EXPECT_EQ(Wave(8), 2);          // 181 x 3 / 256 = 2.12
    // Dividing rounds toward zero; a right shift would make -2.12 into -3. The cast is needed
    // because the buffers hold negative values as u16.
    EXPECT_EQ(Wave(40), (u16)-2);   // -181 x 3 / 256 = -2.12
    EXPECT_EQ(Wave(48), (u16)-3);
    EXPECT_EQ(Wave(64), 0);   // four turns over the table
    // Both buffers hold the wave on the effect's lines only.
    for (int b = 0; b < 2; b++)
        for (int line = 0; line < 160; line++)
            ASSERT_EQ(gScanlineEffectRegBuffers[b][line], line >= 10 && line < 20 ? Wave(line - 10) : 0) << line;
}

TEST_F(ScanlineEffect, ThePhaseCyclesOverTheWaveLengthEveryDelayPlusOneFrames)
{
    struct Case
    {
        u8 frequency, delay;
        int length;
    } cases[] = {{4, 0, 64}, {4, 2, 64}, {8, 1, 32}, {3, 0, 85}};
    for (const Case &c : cases)
    {
        SetUp();
        u8 taskId = ScanlineEffect_InitWave(0, 160, c.frequency, 8, c.delay, 0, FALSE);
        std::vector<int> phases;
        for (int frame = 0; frame < 3 * c.length * (c.delay + 1); frame++)
        {
            RunTasks();
            phases.push_back(gTasks[taskId].data[3]);
        }
        for (size_t f = 0; f < phases.size(); f++)
        {
            // With delay 2 the runs f = 0 and 1 give 0 moves and f = 2 gives 3 / 3 = 1.
            int moves = ((int)f + 1) / (c.delay + 1);   // a move ends every delay + 1 runs
            ASSERT_EQ(phases[f], moves % c.length) << (int)c.frequency << " delay " << (int)c.delay << " frame " << f;
        }
    }
}

// With frequency 1 the wave is 256 entries long, so phase + line goes past
// the table: line 100 then reads the first buffer's entry 320 + phase + 100,
// never an entry of the table taken round again.
TEST_F(ScanlineEffect, PastTheTableTheWaveReadsTheBufferAfterIt)
{
    u8 taskId = ScanlineEffect_InitWave(0, 160, 1, 12, 0, 0, FALSE);
    ASSERT_NE(taskId, TASK_NONE);
    u16 *first = gScanlineEffectRegBuffers[0];
    // The amplitude is 12, so values from 0x4000 up cannot be mistaken for wave entries.
    for (int entry = SCANLINE_EFFECT_WAVE_TABLE + 256; entry < SCANLINE_EFFECT_BUFFER_ENTRIES; entry++)
        first[entry] = (u16)(0x4000 + entry);
    for (int frame = 0; frame < 255; frame++)
    {
        // Read before the run, because the task fills the lines with the current phase and moves
        // it on afterwards. Nothing is armed here, so srcBuffer stays 0 and each run writes the
        // first buffer.
        int phase = gTasks[taskId].data[3];
        RunTasks();
        for (int line : {0, 100, 155, 156, 159})
        {
            int entry = SCANLINE_EFFECT_WAVE_TABLE + phase + line;
            ASSERT_EQ(first[line], first[entry]) << "phase " << phase << " line " << line;
            if (phase + line >= 256)
            {
                ASSERT_EQ(first[line], 0x4000 + entry) << "phase " << phase << " line " << line;
            }
        }
    }
    EXPECT_EQ(gTasks[taskId].data[3], 255);
}

TEST_F(ScanlineEffect, StoppingEndsTheWaveAtOnceOrAtTheNextVBlank)
{
    u8 taskId = ScanlineEffect_InitWave(0, 160, 4, 8, 0, 0, FALSE);
    ScanlineEffect_InitHBlankDmaTransfer();
    // This form does everything in one call: the task, the DMA enable bit and the state are all
    // gone when it returns.
    ScanlineEffect_Stop();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gScanlineEffect.waveTaskId, TASK_NONE);
    EXPECT_EQ(gScanlineEffect.state, 0);
    EXPECT_EQ(PcIoRead16(DMA0CNT_H) & DMA_ENABLE, 0);

    // A requested stop: the DMA ends at the next arming, the task at its next run.
    taskId = ScanlineEffect_InitWave(0, 160, 4, 8, 0, 0, FALSE);
    ScanlineEffect_InitHBlankDmaTransfer();
    // Setting the state is the whole request. The task and the DMA stay as they are until the next
    // arming reads it.
    gScanlineEffect.state = SCANLINE_EFFECT_STOP_REQUESTED;
    EXPECT_TRUE(gTasks[taskId].isActive);
    ScanlineEffect_InitHBlankDmaTransfer();
    EXPECT_EQ(gScanlineEffect.state, 0);
    EXPECT_EQ(PcIoRead16(DMA0CNT_H) & DMA_ENABLE, 0);
    EXPECT_TRUE(gTasks[taskId].isActive);
    RunTasks();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gScanlineEffect.waveTaskId, TASK_NONE);
}

TEST_F(ScanlineEffect, AnEmptyLineRangeStillWritesLineZeroAndRuns)
{
    // A leftover value, to show that setting up the wave clears the lines outside its range, here
    // all of them.
    gScanlineEffectRegBuffers[0][0] = 0x55;
    u8 taskId = ScanlineEffect_InitWave(30, 30, 4, 8, 0, SCANLINE_EFFECT_REG_BG2VOFS, FALSE);
    RunTasks();
    for (int line = 0; line < 160; line++)
        ASSERT_EQ(gScanlineEffectRegBuffers[0][line], 0) << line;
    // The register gets a value of its own, so the zero read back below must have been written by
    // the arming.
    PcIoWrite16(REG_OFFSET_BG2VOFS, 0x99);
    ScanlineEffect_InitHBlankDmaTransfer();
    EXPECT_EQ(PcIoRead16(REG_OFFSET_BG2VOFS), 0);
    EXPECT_NE(PcIoRead16(DMA0CNT_H) & DMA_ENABLE, 0);
    EXPECT_EQ(gTasks[taskId].data[3], 1);
}

TEST_F(ScanlineEffect, ItsRefusalsLeaveNothingRunning)
{
    // The wave length is 256 divided by the frequency, so zero has to be refused before anything
    // is set up.
    EXPECT_EQ(ScanlineEffect_InitWave(0, 160, 0, 8, 0, 0, FALSE), TASK_NONE);
    EXPECT_EQ(gScanlineEffect.state, 0);
    EXPECT_EQ(GetTaskCount(), 0);

    // With no free task slot the wave is set up but stands still.
    for (int i = 0; i < NUM_TASKS; i++)
        CreateTask(TaskDummy, 0);
    EXPECT_EQ(ScanlineEffect_InitWave(0, 160, 4, 8, 0, 0, FALSE), TASK_NONE);
    EXPECT_EQ(gScanlineEffect.waveTaskId, TASK_NONE);
    EXPECT_EQ(gScanlineEffectRegBuffers[1][16], Wave(16));
    // waveTaskId is TASK_NONE here, and stopping must not end one of the dummy tasks in its place.
    ScanlineEffect_Stop();
    EXPECT_EQ(GetTaskCount(), NUM_TASKS);
}

TEST_F(ScanlineEffect, BattleScrollIsAddedToTheMatchingRegistersWave)
{
    struct Case
    {
        u8 regOffset;
        bool apply;
        u16 added;
    } cases[] = {
        {SCANLINE_EFFECT_REG_BG1HOFS, true, 10},
        {SCANLINE_EFFECT_REG_BG1HOFS, false, 0},
        {SCANLINE_EFFECT_REG_BG1VOFS, true, 0},   // BG1's other scroll
    };
    for (const Case &c : cases)
    {
        SetUp();
        ScanlineEffect_InitWave(0, 160, 4, 8, 0, c.regOffset, c.apply);
        // Set after the wave is initialised, so the offset can only come in through the task's
        // run.
        gBattle_BG1_X = 10;
        RunTasks();   // phase 0 into buffer 0
        for (int line = 0; line < 160; line++)
            ASSERT_EQ(gScanlineEffectRegBuffers[0][line], (u16)(Wave(line) + c.added)) << (int)c.regOffset << " " << line;
    }
}

// --- On screen ---

struct WaveScene
{
    // regOffset counts from the BG0HOFS register, as the test's own reg does.
    u8 startLine, endLine, frequency, amplitude, delay, regOffset;
};

// The callbacks take no arguments, so the running case reaches them through this pointer.
const WaveScene *sWave;

void VBlankCB_Wave()
{
    ScanlineEffect_InitHBlankDmaTransfer();
}

void CB2_Wave()
{
    if (gMain.state == 0)
    {
        gMain.state++;
        ResetTasks();
        ScanlineEffect_Clear();
        ScanlineEffect_InitWave(sWave->startLine, sWave->endLine, sWave->frequency, sWave->amplitude, sWave->delay,
                                sWave->regOffset, FALSE);
        SetVBlankCallback(VBlankCB_Wave);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x0200);
        // Returns without running the tasks, which is why the first armed frame shows the wave
        // exactly as it was set up.
        return;
    }
    RunTasks();
}

class WaveOnScreen : public testing::TestWithParam<WaveScene>
{
protected:
    void SetUp() override { FillSine(); }
    void TearDown() override { memset(gSineTable, 0, sizeof(gSineTable)); }
};

TEST_P(WaveOnScreen, EveryLineIsShiftedByTheWaveAtThatFramesPhase)
{
    const WaveScene &c = GetParam();
    sWave = &c;
    // With 40 frames the phase reaches at most 37, and 37 + 159 = 196 stays inside the 256-entry
    // table even for frequency 1.
    const int frames = 40;
    const u16 reg = REG_OFFSET_BG0HOFS + c.regOffset;
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_Wave;
    scene.frames = frames;
    // The second register belongs to no wave. It has to stay 0, which shows that the DMA writes
    // only its own target.
    scene.lineRegs = {reg, REG_OFFSET_BG3VOFS};
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
    ASSERT_EQ(shown.size(), (size_t)frames);
    const u16 *wave = &gScanlineEffectRegBuffers[0][SCANLINE_EFFECT_WAVE_TABLE];
    int length = 256 / c.frequency;
    for (int line = 0; line < 160; line++)
        ASSERT_EQ(shown[0].LineReg(reg, line), 0) << line;   // nothing is armed before the first vertical blank
    for (int f = 1; f < frames; f++)
    {
        // Frame 1 shows the wave as set up; the task's write of frame n
        // shows in frame n + 1, and it moves after every delay + 1 runs.
        int phase = f == 1 ? 0 : ((f - 2) / (c.delay + 1)) % length;
        for (int line = 0; line < 160; line++)
        {
            u16 expected = line >= c.startLine && line < c.endLine ? wave[phase + line - c.startLine] : 0;
            ASSERT_EQ(shown[f].LineReg(reg, line), expected) << "frame " << f << " line " << line;
            ASSERT_EQ(shown[f].LineReg(REG_OFFSET_BG3VOFS, line), 0) << "frame " << f << " line " << line;
        }
    }
}

const WaveScene kWaveScenes[] = {
    {0, 160, 4, 8, 0, SCANLINE_EFFECT_REG_BG1HOFS},
    {20, 100, 2, 16, 1, SCANLINE_EFFECT_REG_BG2VOFS},
    // A long wave: one turn over the whole table.
    {0, 160, 1, 12, 0, SCANLINE_EFFECT_REG_BG0HOFS},
};

INSTANTIATE_TEST_SUITE_P(ScanlineEffect, WaveOnScreen, testing::ValuesIn(kWaveScenes));

// --- In the rendered picture ---

#define STRIPE_MAP_X 128

// BG0 shows a one-pixel white stripe at map column 128 on black, with the
// wave on its horizontal scroll.
void CB2_WaveOverStripe()
{
    if (gMain.state == 0)
    {
        gMain.state++;
        ResetTasks();
        ScanlineEffect_Clear();
        orvane_test::ResetEmulatedMemory(orvane_test::kVramBlock);
        // A tile row is 4 bytes with two pixels per byte, and the low half is the left pixel, so
        // 0x01 colours just the first column. Tile 1 starts at byte 32.
        for (int row = 0; row < 8; row++)
            gPcVram[32 + row * 4] = 0x01;   // tile 1: colour 1 in its first column
        for (int y = 0; y < 32; y++)
        {
            // Map blocks are 0x800 bytes, so block 31 starts at 0xF800. Pixel column 128 is map
            // column 16, and each entry takes 2 bytes.
            u16 *entry = (u16 *)&gPcVram[0xF800 + (y * 32 + STRIPE_MAP_X / 8) * 2];
            *entry = 1;
        }
        *(u16 *)&gPcPltt[0] = RGB_BLACK;
        *(u16 *)&gPcPltt[2] = RGB_WHITE;
        SetGpuReg(REG_OFFSET_BG0CNT, 31 << 8);   // map block 31, tile block 0
        SetGpuReg(REG_OFFSET_DISPCNT, 0x0100);   // BG0 on, out of forced blank
        ScanlineEffect_InitWave(0, 160, 4, 8, 0, SCANLINE_EFFECT_REG_BG0HOFS, FALSE);
        SetVBlankCallback(VBlankCB_Wave);
        return;
    }
    RunTasks();
}

TEST(WaveInThePicture, TheStripeBendsWithTheWaveOnEveryLine)
{
    FillSine();
    orvane_test::SceneOptions scene;
    scene.callback2 = CB2_WaveOverStripe;
    scene.frames = 12;
    scene.lineRegs = {REG_OFFSET_BG0HOFS};
    std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
    // Cleared before the first assertion, because a failing ASSERT or the skip leaves the test at
    // once.
    memset(gSineTable, 0, sizeof(gSineTable));
    ASSERT_EQ(shown.size(), 12u);
    const u32 white = PcColorToPixel(RGB_WHITE), black = PcColorToPixel(RGB_BLACK);
    // Frame 0 is not scrolled yet, so the stripe must stand at its map column if layers are drawn.
    if (shown[0].Pixel(STRIPE_MAP_X, 0) != white)
        GTEST_SKIP() << "the renderer draws no background layers yet";
    for (int f = 1; f < 12; f++)
        for (int line = 0; line < 160; line++)
        {
            // Read as signed, since half of the wave is negative.
            s16 hofs = (s16)shown[f].LineReg(REG_OFFSET_BG0HOFS, line);
            // A larger offset moves the picture left: -8 puts the stripe at 136 and 7 puts it at
            // 121. The amplitude of 8 keeps x and both neighbours on the screen.
            int x = (STRIPE_MAP_X - hofs) & 0xFF;
            ASSERT_EQ(shown[f].Pixel(x, line), white) << "frame " << f << " line " << line;
            ASSERT_EQ(shown[f].Pixel(x - 1, line), black) << "frame " << f << " line " << line;
            ASSERT_EQ(shown[f].Pixel(x + 1, line), black) << "frame " << f << " line " << line;
        }
    // The wave does bend it: lines of one frame sit at different columns.
    EXPECT_NE(shown[5].LineReg(REG_OFFSET_BG0HOFS, 0), shown[5].LineReg(REG_OFFSET_BG0HOFS, 16));
}

}   // namespace
