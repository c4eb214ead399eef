// Evolution graphics: how many sparkles each wave makes and when it ends,
// the picture cycling with and without a stop, a spray sparkle's life, and
// the background's palette walk, pause, stop and motion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "heap_support.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "critter/evolution_gfx.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "lz77_support.h"
#include "sprite_support.h"
#include "system/heap.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

using orvane_test::LargestFreeBlock;

namespace {

constexpr u16 kBgPaletteColour = 160;

void FillSine()
{
    for (int i = 0; i < 320; i++)
        gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
}

// A frame of the scene: tasks, sprites, the fade. New sparkles are counted
// after the tasks ran, against the slots in use after the previous frame.
class EvolutionGfx : public testing::Test
{
protected:
    void SetUp() override
    {
        FillSine();
        orvane_test::ResetSpritesForTest();
        ResetTasks();
        ResetPaletteFade();
        // Layer buffers an earlier test set lie in its heap, which this one hands out again.
        ResetBgs();
        InitHeap(gHeap, HEAP_SIZE);
        static u8 tiles[0x80];
        memset(tiles, 0x11, sizeof(tiles));
        orvane_test::WriteLz77Literals(tiles, sizeof(tiles), (u8 *)sEvolutionSparklesTileData,
                                       sizeof(sEvolutionSparklesTileData));
        for (int i = 0; i < 12; i++)
            sEvolutionSparkleMatrixScales[i] = (u16)(0x100 + 0x20 * i);
        sAnimCmds_EvolutionSparkles[0][0].word = AnimCmdFrameWord(0, 0);
        sAnimCmds_EvolutionSparkles[0][1].word = 0xFFFF;
        LoadEvoSparkleSpriteAndPal();
        memset(mInUse, 0, sizeof(mInUse));
    }

    void TearDown() override { memset(gSineTable, 0, sizeof(gSineTable)); }

    void Frame()
    {
        RunTasks();
        for (int i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && !mInUse[i])
                mCreated++;
        AnimateSprites();
        UpdatePaletteFade();
        TransferPlttBuffer();
        for (int i = 0; i < MAX_SPRITES; i++)
            mInUse[i] = gSprites[i].inUse;
    }

    // Frames run until the task ended, the frame it ended in counted.
    int RunUntilGone(u8 taskId, int limit = 1000)
    {
        int frames = 0;
        while (gTasks[taskId].isActive && frames < limit)
        {
            Frame();
            frames++;
        }
        return frames;
    }

    bool mInUse[MAX_SPRITES];
    int mCreated = 0;
};

TEST_F(EvolutionGfx, EachWaveMakesItsSparklesAndEnds)
{
    struct Case
    {
        const char *name;
        u8 (*start)();
        int sparkles;
        int frames;   // including the frame it ends in; 0: once the fade ends after 130
    } cases[] = {
        {"spiral", [] { return EvolutionSparkles_SpiralUpward(17); }, 32, 1 + 64 + 1 + 96 + 1},
        {"arc", [] { return EvolutionSparkles_ArcDown(); }, 54, 1 + 96 + 1},
        {"circle", [] { return EvolutionSparkles_CircleInward(); }, 32, 1 + 48 + 1},
        {"spray", [] { return EvolutionSparkles_SprayAndFlash(5); }, 8 + 48, 0},
        {"trade spray", [] { return EvolutionSparkles_SprayAndFlash_Trade(5); }, 8 + 48, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTasks();
        ResetPaletteFade();
        orvane_test::ResetSpritesForTest();
        memset(mInUse, 0, sizeof(mInUse));
        mCreated = 0;
        u8 taskId = c.start();
        ASSERT_NE(taskId, TASK_NONE);
        if (c.frames != 0)
        {
            EXPECT_EQ(RunUntilGone(taskId), c.frames);
        }
        else
        {
            // The flash back from white (delay 16, from frame 33) outlasts
            // the 128 counted frames; the task waits for it.
            std::vector<bool> fading;   // at the start of each frame
            while (gTasks[taskId].isActive && fading.size() < 1000)
            {
                fading.push_back(gPaletteFade.active);
                Frame();
            }
            ASSERT_GT(fading.size(), 130u);
            // It ends in the frame after the one whose fade step finished.
            EXPECT_TRUE(fading[fading.size() - 2]);
            EXPECT_FALSE(fading.back());
        }
        EXPECT_EQ(mCreated, c.sparkles);
        EXPECT_FALSE(gPaletteFade.active);
    }
}

TEST_F(EvolutionGfx, WavesFadeTheirPalettes)
{
    u8 taskId = EvolutionSparkles_SpiralUpward(20);
    Frame();
    EXPECT_EQ(gPaletteFade.multipurpose1, 3u << 20);
    EXPECT_EQ(gOamMatrices[31].a, 0x100 + 0x20 * 11);
    DestroyTask(taskId);

    ResetPaletteFade();
    gPlttBufferUnfaded[40] = 0x1234;
    taskId = EvolutionSparkles_SprayAndFlash(1);
    Frame();
    EXPECT_EQ(gPaletteFade.multipurpose1 & 0xFFFF0000u, 0xFFF90000u);
    EXPECT_EQ(gPaletteFade.multipurpose1 & 0xFFFF, 0x0F1Cu);
    // Background palettes 2-4 start the fade from their loaded colours.
    EXPECT_NE(gPlttBufferFaded[40], 0);
    EXPECT_EQ(gTasks[taskId].data[2], 1);
}

// --- Picture cycling ---

class Cycling : public EvolutionGfx
{
protected:
    void SetUp() override
    {
        EvolutionGfx::SetUp();
        static const OamData oam = {};
        static u8 pixels[32];
        static const SpriteFrameImage images[] = {{pixels, sizeof(pixels)}};
        static const SpriteTemplate t = {SPRITE_TAG_NONE, SPRITE_TAG_NONE, &oam, gDummySpriteAnimTable, images,
                                         gDummySpriteAffineAnimTable, SpriteCallbackDummy};
        mPre = CreateSprite(&t, 120, 64, 0);
        mPost = CreateSprite(&t, 120, 64, 0);
        ASSERT_NE(mPre, SPRITE_NONE);
        ASSERT_NE(mPost, SPRITE_NONE);
        gSprites[mPost].oam.paletteNum = 3;
        gSprites[mPost].invisible = TRUE;
        gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 3 * 16 + 5] = 0x0123;
    }

    u8 mPre, mPost;
};

TEST_F(Cycling, SixtyPhasesEndWithThePostPictureUnscaled)
{
    u8 taskId = CycleEvolutionCritterSprite(mPre, mPost);
    ASSERT_NE(taskId, TASK_NONE);
    EXPECT_FALSE(gSprites[mPost].invisible);
    EXPECT_EQ(gSprites[mPre].oam.matrixNum, 30);
    EXPECT_EQ(gSprites[mPost].oam.matrixNum, 31);
    EXPECT_EQ(gOamMatrices[31].a, 4096);
    EXPECT_EQ(gPlttBufferFaded[OBJ_PLTT_OFFSET + 3 * 16 + 5], RGB_WHITE);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 3 * 16 + 5], 0x0123);

    std::vector<s16> steps;
    while (gTasks[taskId].isActive)
    {
        Frame();
        s16 step = gTasks[taskId].data[tEvoStep];
        if (gTasks[taskId].isActive && (steps.empty() || steps.back() != step))
            steps.push_back(step);
        // The first phase shrinks the pre-evolution picture.
        if (step == 10)
        {
            EXPECT_EQ(gTasks[taskId].data[tEvoDirection], 1);
        }
    }
    ASSERT_EQ(steps.size(), 61u);   // 8 before the first phase, then 10-128
    EXPECT_EQ(steps[1], 10);
    EXPECT_EQ(steps.back(), 128);
    EXPECT_TRUE(gSprites[mPre].invisible);
    EXPECT_FALSE(gSprites[mPost].invisible);
    EXPECT_EQ(gSprites[mPost].oam.affineMode, OAM_AFFINE_OFF);
    EXPECT_EQ(gSprites[mPre].oam.affineMode, OAM_AFFINE_OFF);
    EXPECT_EQ(gSprites[mPost].oam.matrixNum, 0);
}

TEST_F(Cycling, AStopInAnyPhaseShowsThePrePictureUnscaledNextFrame)
{
    for (s16 phaseStep = 10; phaseStep <= 128; phaseStep += 2)
    {
        SCOPED_TRACE(phaseStep);
        ResetTasks();
        u8 taskId = CycleEvolutionCritterSprite(mPre, mPost);
        while (gTasks[taskId].isActive && gTasks[taskId].data[tEvoStep] != phaseStep)
            Frame();
        Frame();   // inside the phase
        ASSERT_TRUE(gTasks[taskId].isActive);
        gTasks[taskId].data[tEvoStop] = TRUE;
        Frame();   // the phase sees the stop
        Frame();
        EXPECT_FALSE(gTasks[taskId].isActive);
        EXPECT_FALSE(gSprites[mPre].invisible);
        EXPECT_TRUE(gSprites[mPost].invisible);
        EXPECT_EQ(gSprites[mPre].oam.affineMode, OAM_AFFINE_OFF);
        EXPECT_EQ(gSprites[mPre].oam.matrixNum, 0);
    }
}

// --- A spray sparkle ---

TEST_F(EvolutionGfx, ASpraySparkleShowsOnlyInItsFirst64Frames)
{
    u8 taskId = EvolutionSparkles_SprayAndFlash(1);
    Frame();               // set-up
    Frame();               // eight sparkles, each moved once
    DestroyTask(taskId);   // no more
    std::vector<u8> ids;
    for (u8 i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse)
            ids.push_back(i);
    ASSERT_EQ(ids.size(), 8u);
    for (int frame = 1; frame <= 130; frame++)
    {
        for (u8 id : ids)
            gSprites[id].invisible = TRUE;
        Frame();
        for (u8 id : ids)
        {
            if (frame < 128)
            {
                ASSERT_TRUE(gSprites[id].inUse) << frame;
                // Its angle counts frames: visible again while at most 64.
                ASSERT_EQ(gSprites[id].invisible, gSprites[id].data[6] > 64) << frame;
                ASSERT_EQ(gSprites[id].subpriority, gSprites[id].data[6] > 64 ? 1 : 20);
            }
            else
            {
                ASSERT_FALSE(gSprites[id].inUse) << frame;
            }
        }
    }
}

// --- Moving background ---

class MovingBg : public EvolutionGfx
{
protected:
    void SetUp() override
    {
        EvolutionGfx::SetUp();
        for (int i = 0; i < EVO_BG_PAL_COLOURS; i++)
            sBgAnim_Pal[i] = (u16)(0x100 + i);
        for (int i = 0; i < EVO_BG_PALETTES; i++)
            memset(sBgAnim_PalIndexes[i], i, 16);
        memset(sBlackPalette, 0, sizeof(sBlackPalette));
        // first, last, repeats, delay; row 3 names palettes past the 50.
        const EvoBgControlRow rows[4] = {{0, 2, 2, 0}, {5, 6, 1, 0}, {10, 11, 1, 0}, {60, 61, 1, 0}};
        memcpy(sBgAnim_PaletteControl, rows, sizeof(rows));
        gBattleBgTemplates[1].priority = 1;
        gBattleBgTemplates[2].priority = 3;
        mHeap = LargestFreeBlock();
    }

    void TearDown() override
    {
        memset(gBattleBgTemplates, 0, sizeof(gBattleBgTemplates));
        EvolutionGfx::TearDown();
    }


    u32 mHeap = 0;
};

TEST_F(MovingBg, ThePaletteTaskWalksControlRowsZeroToThree)
{
    StartBgAnimation(FALSE);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x442);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x808);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x1640, 0x1640);   // sprites, layers 1 and 2
    EXPECT_LT(LargestFreeBlock(), mHeap);
    // Palette loads by frame, worked out by hand from the four rows: after
    // 20 frames of start delay, palettes 0, 1, 0, 1 (row 0 twice), 5 (row
    // 1), 10 (row 2); row 3's numbers are past the 50 and load nothing.
    const struct
    {
        int frame;
        u16 palette;
    } loads[] = {{21, 0}, {23, 1}, {26, 0}, {28, 1}, {31, 5}, {34, 10}};
    std::vector<u16> seen;
    int endFrame = -1;
    for (int frame = 0; frame < 60; frame++)
    {
        gPlttBufferUnfaded[kBgPaletteColour] = 0xFFFF;
        Frame();
        if (gPlttBufferUnfaded[kBgPaletteColour] != 0xFFFF)
        {
            bool expected = false;
            for (const auto &load : loads)
                if (load.frame == frame)
                {
                    expected = true;
                    EXPECT_EQ(gPlttBufferUnfaded[kBgPaletteColour], 0x100 + load.palette) << frame;
                }
            EXPECT_TRUE(expected) << frame;
            seen.push_back(gPlttBufferUnfaded[kBgPaletteColour]);
        }
        if (endFrame < 0 && !FuncIsActiveTask(Task_UpdateBgPalette))
            endFrame = frame;
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(endFrame, 39);
    // The motion task ended with it and put the scroll back.
    EXPECT_FALSE(FuncIsActiveTask(Task_AnimateBg));
    EXPECT_EQ(gBattle_BG2_X, 256);
    EXPECT_EQ(gBattle_BG1_X, 0);
}

TEST_F(MovingBg, PausingBlacksPaletteTenAndStoppingRestores)
{
    StartBgAnimation(FALSE);
    for (int frame = 0; frame < 22; frame++)
        Frame();
    EXPECT_EQ(gPlttBufferUnfaded[kBgPaletteColour], 0x100);
    IsMovingBackgroundTaskRunning();
    EXPECT_EQ(gPlttBufferUnfaded[kBgPaletteColour], 0);
    EXPECT_EQ(gPlttBufferFaded[kBgPaletteColour + 15], 0);
    u16 x = gBattle_BG1_X;
    for (int frame = 0; frame < 30; frame++)
        Frame();
    EXPECT_EQ(gPlttBufferUnfaded[kBgPaletteColour], 0);   // idle
    EXPECT_TRUE(FuncIsActiveTask(Task_UpdateBgPalette));
    EXPECT_TRUE(FuncIsActiveTask(Task_AnimateBg));   // still moving
    EXPECT_NE(gBattle_BG1_X, x);

    gPlttBufferUnfaded[kBgPaletteColour] = 0x7777;
    StopBgAnimation();
    EXPECT_FALSE(FuncIsActiveTask(Task_UpdateBgPalette));
    EXPECT_FALSE(FuncIsActiveTask(Task_AnimateBg));
    EXPECT_EQ(gPlttBufferUnfaded[kBgPaletteColour], 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), 0x1940);
    EXPECT_EQ(GetBgAttribute(1, BG_ATTR_PRIORITY), 1);
    EXPECT_EQ(GetBgAttribute(2, BG_ATTR_PRIORITY), 3);
    EXPECT_EQ(gBattle_BG1_X, 0);
    EXPECT_EQ(LargestFreeBlock(), mHeap);
}

TEST_F(MovingBg, TheMotionTaskCirclesTheLayers)
{
    StartBgAnimation(TRUE);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x842);
    Frame();
    // Angles 5 and 133, radius 4, around (8, 16).
    EXPECT_EQ(gBattle_BG1_X, (u16)(Cos(5, 4) + 8));
    EXPECT_EQ(gBattle_BG1_Y, (u16)(Sin(5, 4) + 16));
    EXPECT_EQ(gBattle_BG3_X, (u16)(Cos(133, 4) + 8));
    EXPECT_EQ(gBattle_BG3_Y, (u16)(Sin(133, 4) + 16));
    StopBgAnimation();
    CreateBgAnimTask(FALSE);
    Frame();   // no palette task: it ends at once and resets the scroll
    EXPECT_FALSE(FuncIsActiveTask(Task_AnimateBg));
    EXPECT_EQ(gBattle_BG2_X, 256);
    EXPECT_EQ(gBattle_BG2_Y, 0);
}

TEST_F(MovingBg, AFullTaskListStartsNothing)
{
    for (int i = 0; i < NUM_TASKS - 1; i++)
        ASSERT_NE(CreateTask(TaskDummy, 0), TASK_NONE);
    gPlttBufferUnfaded[kBgPaletteColour] = 0x7777;
    StartBgAnimation(FALSE);   // needs two tasks
    EXPECT_EQ(gPlttBufferUnfaded[kBgPaletteColour], 0x7777);
    EXPECT_EQ(LargestFreeBlock(), mHeap);
    EXPECT_FALSE(FuncIsActiveTask(Task_UpdateBgPalette));
    ASSERT_NE(CreateTask(TaskDummy, 0), TASK_NONE);
    u8 pre = 0, post = 1;
    gPlttBufferFaded[OBJ_PLTT_OFFSET] = 0x1111;
    EXPECT_EQ(CycleEvolutionCritterSprite(pre, post), TASK_NONE);
    EXPECT_EQ(gPlttBufferFaded[OBJ_PLTT_OFFSET], 0x1111);
    EXPECT_EQ(EvolutionSparkles_SpiralUpward(16), TASK_NONE);
    EXPECT_EQ(EvolutionSparkles_ArcDown(), TASK_NONE);
    EXPECT_EQ(EvolutionSparkles_CircleInward(), TASK_NONE);
    EXPECT_EQ(EvolutionSparkles_SprayAndFlash(1), TASK_NONE);
    EXPECT_EQ(EvolutionSparkles_SprayAndFlash_Trade(1), TASK_NONE);
}

}   // namespace
