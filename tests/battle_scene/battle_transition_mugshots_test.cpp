// The mugshot transitions of the elite trainers and the rival through the
// scene harness: the banners' window edges, the white spread line by line,
// and the end. The stand-in field holds no trainer pictures, so both count
// as slid in at once.
#include <gtest/gtest.h>

#include "transition_world.h"

namespace {

using transition_world::RunTransition;
using transition_world::TransitionRun;

constexpr int kMainStart = 35;   // the main task's first frame, after the intro
// Init and the graphics take the main task's frames 0 and 1; the banners run
// from frame 2 for 30 frames (top 1 .. 240, bottom 239 .. 0 by 8).
constexpr int kBannerStart = kMainStart + 2;
// Then the opponent's slide starts (32), the two waits (33, 34) and the
// white spread from 35, 72 frames: the outermost lines first brighten when
// the spread reaches 80 (frame 40) and reach 16 in the 16th brightening
// (70); frame 72 finds nothing left to brighten.
constexpr int kSpreadStart = kMainStart + 35;
// The white to black fade 16 frames from 107, the end in 123.
constexpr int kMugshotEnd = 123;

class TransitionMugshots : public ::testing::Test
{
protected:
    void SetUp() override { transition_world::InstallTransitionTables(); }
};

TEST_F(TransitionMugshots, EveryMugshotEndsOnTheFrameWorkedOutAndLeavesNothing)
{
    for (u8 id = B_TRANSITION_ISOLDE; id <= B_TRANSITION_GARRON; id++)
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)id);
        TransitionRun run = RunTransition(id, kMainStart + kMugshotEnd + 5);
        EXPECT_EQ(run.doneFrame, kMainStart + kMugshotEnd);
        EXPECT_TRUE(run.allBlack);
        EXPECT_TRUE(run.dmaStopped);
        EXPECT_TRUE(run.callbacksGone);
        EXPECT_TRUE(run.noTask);
        EXPECT_TRUE(run.noSprite);
        EXPECT_TRUE(run.noMatrix);
        EXPECT_TRUE(run.recordFreed);
        EXPECT_TRUE(run.heapBack);
    }
}

TEST_F(TransitionMugshots, TheBannersWaveInAndStopAtTheEdges)
{
    TransitionRun run = RunTransition(B_TRANSITION_ISOLDE, kBannerStart + 33, {REG_OFFSET_WIN0H});
    // Banner frame k (from 0) shows in the frame after it: top x 1 + 8k,
    // bottom 239 - 8k, the wave's index 16k + 16 per line.
    const int k = 9;
    const orvane_test::SceneFrame &shown = run.frames[kBannerStart + k + 1];
    for (int i = 0; i < 80; i++)
    {
        int wave = Sin((s16)((16 * k + 16 * i) & 0xFF), 16);
        int top = 1 + 8 * k + wave;
        top = top < 0 ? 1 : top > 240 ? 240 : top;
        int bottom = 239 - 8 * k - wave;
        bottom = bottom < 0 ? 0 : bottom > 239 ? 239 : bottom;
        ASSERT_EQ(shown.LineReg(REG_OFFSET_WIN0H, i), (u16)top) << "line " << i;
        ASSERT_EQ(shown.LineReg(REG_OFFSET_WIN0H, 80 + i), (u16)(bottom << 8 | 240)) << "line " << 80 + i;
    }
    // After 30 frames both have reached their edge and every line is open.
    const orvane_test::SceneFrame &open = run.frames[kBannerStart + 31];
    for (int line = 0; line < 160; line++)
        ASSERT_EQ(open.LineReg(REG_OFFSET_WIN0H, line), 240) << "line " << line;
}

TEST_F(TransitionMugshots, TheWhiteSpreadReachesTheEdgesIn40Frames)
{
    // Spread frame 40 shows in the next: a line i from the middle has been
    // brightened in every second frame since the spread (2 a frame) reached
    // it, at most 16; the middle line twice a time.
    TransitionRun run = RunTransition(B_TRANSITION_BRANNOCK, kSpreadStart + 41, {REG_OFFSET_BLDY});
    const orvane_test::SceneFrame &shown = run.frames[kSpreadStart + 40];
    for (int line = 0; line < 160; line++)
    {
        int i = line < 80 ? 80 - line : line - 80;
        int times = 0;
        for (int f = 2; f <= 40; f += 2)
            if (2 * f >= i)
                times += line == 80 ? 2 : 1;
        ASSERT_EQ(shown.LineReg(REG_OFFSET_BLDY, line), (u16)std::min(times, 16)) << "line " << line;
    }
}

TEST_F(TransitionMugshots, ZeroTablesStillEndEveryMugshot)
{
    transition_world::InstallTransitionTables(false);
    memset(gSineTable, 0, sizeof(gSineTable));
    for (u8 id = B_TRANSITION_ISOLDE; id <= B_TRANSITION_GARRON; id++)
    {
        SCOPED_TRACE(testing::Message() << "id " << (int)id);
        TransitionRun run = RunTransition(id, 300);
        EXPECT_GT(run.doneFrame, 0);
        EXPECT_TRUE(run.allBlack);
        EXPECT_TRUE(run.noSprite);
    }
}

}   // namespace

#include "critter/critter_gfx.h"
#include "lz77_support.h"
#include "pc_addr.h"
#include "system/save_blocks.h"

namespace {

// The opponent's picture (id 112) and the player's (the player class's
// picture, entry 0 here) as flat sheets under tags of their own.
class TransitionMugshotPictures : public TransitionMugshots
{
protected:
    void SetUp() override
    {
        TransitionMugshots::SetUp();
        // A male player, whose class shows picture entry 0.
        gSaveBlock2Ptr = &gSaveBlock2;
        gSaveBlock2.playerGender = 0;
        constexpr u8 kPlayerMaleClass = 134;
        gFacilityClassToPicIndex[kPlayerMaleClass] = 0;
        static u8 pic[0x800];
        memset(pic, 0x33, sizeof(pic));
        orvane_test::WriteLz77Literals(pic, sizeof(pic), gTrainerFrontPicData, sizeof(gTrainerFrontPicData));
        u16 colours[16] = {0, 0x1234};
        orvane_test::WriteLz77Literals(colours, sizeof(colours), gTrainerFrontPicPaletteData,
                                       sizeof(gTrainerFrontPicPaletteData));
        for (u8 id : {(u8)0, (u8)112})
        {
            gTrainerFrontPicTable[id] = StoredSpriteSheet{PcAddrOf(gTrainerFrontPicData), sizeof(pic), (u16)(0x3000 + id)};
            gTrainerFrontPicPaletteTable[id] = StoredSpritePalette{PcAddrOf(gTrainerFrontPicPaletteData), (u16)(0x3000 + id), 0};
        }
    }
    void TearDown() override
    {
        for (u8 id : {(u8)0, (u8)112})
        {
            gTrainerFrontPicTable[id] = StoredSpriteSheet{};
            gTrainerFrontPicPaletteTable[id] = StoredSpritePalette{};
        }
    }
};

TEST_F(TransitionMugshotPictures, ThePlayerSlidesInOnlyAfterTheOpponentsSlowSlide)
{
    // The opponent starts at 136 - 32 and slides from main frame 32: one
    // step of 12 passes 103, then the speed drops 11 .. 0 over frames 33-44.
    // The player waits at 272 until frame 45, then 12 steps of 12 to 128 and
    // 12 slow ones; the white spread starts 35 frames later than without
    // pictures.
    TransitionRun run = RunTransition(B_TRANSITION_ISOLDE, kMainStart + kMugshotEnd + 40);
    const int slide = kMainStart + 32;
    EXPECT_EQ(run.picX[(size_t)slide - 1].first, 104);
    EXPECT_EQ(run.picX[(size_t)slide].first, 116);
    int x = 116;
    for (int f = 1; f <= 12; f++)
    {
        x += 12 - f;
        EXPECT_EQ(run.picX[(size_t)(slide + f)].first, x) << "frame " << f;
    }
    for (int f = slide - 1; f <= slide + 12; f++)
        EXPECT_EQ(run.picX[(size_t)f].second, 272) << "frame " << f;
    EXPECT_EQ(run.picX[(size_t)slide + 13].second, 260);
    EXPECT_EQ(run.picX[(size_t)slide + 24].second, 128);
    EXPECT_EQ(run.doneFrame, kMainStart + kMugshotEnd + 35);
    EXPECT_TRUE(run.noSprite);
    EXPECT_TRUE(run.noMatrix);
    EXPECT_TRUE(run.heapBack);
    EXPECT_EQ(IndexOfSpritePaletteTag(0x3000 + 112), 0xFF);
    EXPECT_EQ(GetSpriteTileStartByTag(0x3000 + 112), SPRITE_TAG_NONE);
}

}   // namespace
