// Field screen effects: the flash window against a circle worked out here,
// its animation, and the barn-door wipe's window registers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/task.h"
#include "overworld/field_screen_effect.h"
#include "overworld/overworld.h"
#include "script/script.h"
#include "system/save_blocks.h"
#include "vnt/io_reg.h"

namespace {

constexpr u16 kRadii[NUM_FLASH_LEVELS] = {200, 56, 48, 40, 32, 24};
constexpr u16 kUntouched = 0xBEEF;

// The span of each line inside the flash circle around (120, 80), worked out
// from the points of one octant of a midpoint circle (the error term starts
// at the radius and falls by 2k - 1 per step): each point and its seven
// mirror images widen the span of their line.
std::vector<u16> CircleLines(s32 radius)
{
    std::vector<s32> half(161, -1);
    auto widen = [&](s32 dy, s32 dx) {
        s32 y = 80 + dy;
        if (y >= 0 && y <= 160 && dx > half[y])
            half[y] = dx;
    };
    s32 x = radius, error = radius;
    for (s32 y = 0; x >= y; y++)
    {
        for (s32 sign : {-1, 1})
        {
            widen(sign * y, x);
            widen(sign * x, y);
        }
        error -= 2 * y - 1;
        if (error < 0)
        {
            error += 2 * (x - 1);
            x--;
        }
    }
    std::vector<u16> lines(161, kUntouched);
    for (s32 y = 0; y <= 160; y++)
        if (half[y] >= 0)
        {
            s32 left = 120 - half[y] < 0 ? 0 : 120 - half[y];
            s32 right = 120 + half[y] > 255 ? 255 : 120 + half[y];
            lines[y] = (u16)((left << 8) | right);
        }
    return lines;
}

class FlashTest : public testing::Test
{
protected:
    void SetUp() override
    {
        memcpy(sFlashLevelToRadius, kRadii, sizeof kRadii);
        memset(&gSaveBlock1, 0, sizeof gSaveBlock1);
        gSaveBlock1Ptr = &gSaveBlock1;
        ResetTasks();
        ScanlineEffect_Clear();
        Fill(kUntouched);
    }
    static void Fill(u16 value)
    {
        for (u32 b = 0; b < 2; b++)
            for (u32 i = 0; i < SCANLINE_EFFECT_BUFFER_ENTRIES; i++)
                gScanlineEffectRegBuffers[b][i] = value;
    }
};

TEST_F(FlashTest, WindowOfEachLevelIsTheMidpointCircle)
{
    for (u8 level = 1; level < NUM_FLASH_LEVELS; level++)
    {
        Fill(kUntouched);
        WriteFlashScanlineEffectBuffer(level);
        std::vector<u16> want = CircleLines(kRadii[level]);
        for (u32 y = 0; y <= 160; y++)
            EXPECT_EQ(gScanlineEffectRegBuffers[0][y], want[y]) << "level " << (int)level << " line " << y;
        EXPECT_EQ(memcmp(gScanlineEffectRegBuffers[0], gScanlineEffectRegBuffers[1],
                         SCANLINE_EFFECT_BUFFER_ENTRIES * 2),
                  0);
    }
    // A circle taller than the screen is clamped to lines 0-160 and columns
    // 0-255.
    std::vector<u16> big(161);
    SetFlashScanlineEffectWindowBoundaries(big.data(), 120, 80, 200);
    EXPECT_EQ(big[80], 0x00FF);
    EXPECT_EQ(big[0], 0x00FF);
}

TEST_F(FlashTest, LevelZeroAndOutOfRangeLevels)
{
    struct Case
    {
        const char *name;
        u8 level;
        s32 radius;   // 0: nothing drawn
    };
    const Case cases[] = {
        {"level 0 is full light", 0, 0},
        {"a level past 5 is clamped to 5", 9, kRadii[5]},
        {"255", 255, kRadii[5]},
    };
    for (const Case &c : cases)
    {
        Fill(kUntouched);
        WriteFlashScanlineEffectBuffer(c.level);
        if (c.radius == 0)
        {
            for (u32 i = 0; i < SCANLINE_EFFECT_BUFFER_ENTRIES; i++)
                ASSERT_EQ(gScanlineEffectRegBuffers[0][i], kUntouched) << c.name;
            continue;
        }
        std::vector<u16> want = CircleLines(c.radius);
        for (u32 y = 0; y <= 160; y++)
            EXPECT_EQ(gScanlineEffectRegBuffers[0][y], want[y]) << c.name << " line " << y;
    }
}

TEST_F(FlashTest, AnimationStepsTwoEveryOtherFrameAndEndsTheEffectAtLevelZero)
{
    struct Case
    {
        const char *name;
        u8 from, to;
        std::vector<s32> radii;   // the radius drawn each frame
        bool stops;
    };
    const Case cases[] = {
        {"darker: down until below the target", 4, 5, {32, 32, 30, 30, 28, 28, 26, 26, 24, 24}, false},
        {"to full light: up past the target, then the effect ends", 5, 0, {}, true},
    };
    for (const Case &c : cases)
    {
        ResetTasks();
        ScriptContext_Init();
        ScriptContext_Stop();
        gSaveBlock1Ptr->flashLevel = c.from;
        sFlashLevelToRadius[0] = 100;   // inside the screen, to be measured
        gScanlineEffect.state = 1;
        AnimateFlash(c.to);
        EXPECT_TRUE(ArePlayerFieldControlsLocked()) << c.name;
        std::vector<s32> drawn;
        int frames = 0;
        while (FuncIsActiveTask(UpdateFlashLevelEffect) && frames < 200)
        {
            Fill(kUntouched);
            RunTasks();
            frames++;
            u16 line80 = gScanlineEffectRegBuffers[gScanlineEffect.srcBuffer & 1][80];
            // The scanline effect's clear leaves its buffers at 0.
            if (line80 != kUntouched && line80 != 0)
                drawn.push_back(120 - (line80 >> 8));
        }
        if (!c.radii.empty())
            EXPECT_EQ(drawn, c.radii) << c.name;
        else
        {
            // 24 up to 100 in steps of 2, each radius on two frames.
            std::vector<s32> want;
            for (s32 r = 24; r <= 100; r += 2)
                want.insert(want.end(), {r, r});
            EXPECT_EQ(drawn, want) << c.name;
        }
        RunTasks();
        EXPECT_TRUE(ScriptContext_IsEnabled()) << c.name << ": the script goes on";
        EXPECT_EQ(gScanlineEffect.state == 0, c.stops) << c.name;
    }
}

TEST(BarnDoorWipe, WindowsOpenFromTheMiddleAndTheRegistersComeBack)
{
    ResetTasks();
    const u8 regs[9] = {REG_OFFSET_DISPCNT, REG_OFFSET_WININ, REG_OFFSET_WINOUT, REG_OFFSET_BLDCNT, REG_OFFSET_BLDALPHA,
                        REG_OFFSET_WIN0H, REG_OFFSET_WIN0V, REG_OFFSET_WIN1H, REG_OFFSET_WIN1V};
    for (u32 i = 0; i < 9; i++)
        SetGpuReg(regs[i], (u16)(0x0100 + i));
    for (bool inward : {false, true})
    {
        if (inward)
            DoInwardBarnDoorFade();
        else
            DoOutwardBarnDoorWipe();
        std::vector<u16> win0, win1;
        int frames = 0;
        while (FuncIsActiveTask(Task_BarnDoorWipe) && frames < 100)
        {
            RunTasks();
            frames++;
            if (FuncIsActiveTask(Task_BarnDoorWipe))
            {
                EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0);
                EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F);
                EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN0V), 255);
                EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x6000, 0x6000);
                win0.push_back(GetGpuReg(REG_OFFSET_WIN0H));
                win1.push_back(GetGpuReg(REG_OFFSET_WIN1H));
            }
        }
        // The counter's steps: outward 2 while 120 - c is at least 90, then
        // 4; inward 4 while below 90, then 2; the wipe ends past 120.
        std::vector<u16> want0, want1;
        for (s32 c = 0; c <= 120;)
        {
            want0.push_back((u16)(inward ? c : 120 - c));
            want1.push_back((u16)(inward ? ((240 - c) << 8) | 240 : ((120 + c) << 8) | 240));
            c += inward ? (c < 90 ? 4 : 2) : (120 - c >= 90 ? 2 : 4);
        }
        // The parent restores the registers on the frame after the last
        // step.
        EXPECT_EQ(win0, want0) << (inward ? "inward" : "outward");
        EXPECT_EQ(win1, want1) << (inward ? "inward" : "outward");
        for (u32 i = 0; i < 9; i++)
            EXPECT_EQ(GetGpuReg(regs[i]), 0x0100 + i) << "register " << i << " restored";
    }
}

}   // namespace
