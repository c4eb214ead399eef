// The intro slide through its frames: window 0 opening, the sprite-wait bit,
// the two halves of background 3 meeting on the line buffer, the link
// slide's longer wait and its letters, the water's wave and the blend
// steps; and a battler's picture frame copied onto a background.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "battle/battle_sprite_callbacks.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene_world.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

namespace {

using namespace battle_world;
namespace bsw = battle_scene_world;

class IntroSlide : public ::testing::Test
{
protected:
    // Tests that run several slides call this by hand between them, so that the window, offsets,
    // line buffer and wait bit start from the same values each time.
    void SetUp() override
    {
        bsw::SetUp(0, 2);
        // The table holds one turn of 256 entries and a quarter turn more, so an index up to 255 +
        // 64 stays inside it.
        for (int i = 0; i < 320; i++)
            gSineTable[i] = (s16)std::lround(256 * std::sin(i * 2 * M_PI / 256));
        // Only 0 to 179 degrees are stored, where the sine is never negative and fits the unsigned
        // type; the peak is 4096 at 90.
        for (int d = 0; d < 180; d++)
            gSineDegreeTable[d] = (u16)std::lround(4096 * std::sin(d * M_PI / 180));
        // The window starts one line high, top 80 and bottom 81, so 32 steps of one line bring its
        // top to 48, which is 0x30.
        gBattle_WIN0V = (80 << 8) | 81;
        gBattle_BG1_X = gBattle_BG1_Y = gBattle_BG2_X = gBattle_BG2_Y = 0;
        gScanlineEffect.srcBuffer = 0;
        // The upper 80 lines start 240 to one side and the lower 80 as far to the other; closing
        // by 2 a frame, they meet after 120 frames.
        for (int line = 0; line < 160; line++)
            gScanlineEffectRegBuffers[0][line] = (u16)(line < 80 ? 240 : -240);
        gIntroSlideFlags = 1;
    }
    void TearDown() override { bsw::TearDown(); }

    static const u16 *Lines() { return gScanlineEffectRegBuffers[0]; }

    struct Frame
    {
        u16 win0v;
        u16 flags;
        u16 top, bottom;   // background 3 offsets on lines 0 and 80
        s16 bg1x, bg1y, bg2x;
        u16 bldAlpha;
        bool running;
    };

    // Runs the slide until its task is gone; every frame as it ended.
    static std::vector<Frame> Run(TaskFunc *func = nullptr)
    {
        std::vector<Frame> frames;
        // The lowest active task is taken for the slide's, so HandleIntroSlide must have run and
        // no other task may sit in a lower slot.
        u8 task = 0;
        for (; task < NUM_TASKS && !gTasks[task].isActive; task++)
        {
        }
        EXPECT_LT(task, NUM_TASKS);
        if (func != nullptr)
            *func = gTasks[task].func;
        // The bound of 400 frames keeps a slide that never ends from hanging the test.
        for (int i = 0; i < 400 && gTasks[task].isActive; i++)
        {
            RunTasks();
            // Values are read after the tasks have run, so the last entry shows what the ending
            // task left behind, with running false.
            frames.push_back(Frame{gBattle_WIN0V, gIntroSlideFlags, Lines()[0], Lines()[80], (s16)gBattle_BG1_X,
                                   (s16)gBattle_BG1_Y, (s16)gBattle_BG2_X, GetGpuReg(REG_OFFSET_BLDALPHA),
                                   gTasks[task].isActive != 0});
        }
        return frames;
    }

    // Returns -1 when no frame matches, so a caller that indexes with the result has to check it
    // first.
    static int FirstWith(const std::vector<Frame> &frames, bool (*pred)(const Frame &))
    {
        for (size_t i = 0; i < frames.size(); i++)
            if (pred(frames[i]))
                return (int)i;
        return -1;
    }
};

TEST_F(IntroSlide, TheSpritesStartWhenTheWindowReaches0x30AndTheHalvesMeet120FramesLater)
{
    for (u8 terrain : {0, 1, 2, 4, 8, 9})
    {
        SCOPED_TRACE(terrain);
        SetUp();
        HandleIntroSlide(terrain);
        std::vector<Frame> frames = Run();
        int released = FirstWith(frames, [](const Frame &f) { return (f.flags & 1) == 0; });
        ASSERT_GE(released, 0);
        EXPECT_EQ(frames[released].win0v >> 8, 0x30);
        EXPECT_EQ(frames[released - 1].win0v >> 8, 0x31);
        EXPECT_EQ(released, 1 + 32) << "one frame to start, one to count, 32 to open";
        int met = FirstWith(frames, [](const Frame &f) { return f.top == 0 && f.bottom == 0; });
        EXPECT_EQ(met - released, 120);
        // One frame after the release each half has moved by 2: 240 to 238 above, -240 to -238
        // below, the latter compared as an unsigned 16-bit value.
        EXPECT_EQ(frames[released + 1].top, 238);
        EXPECT_EQ(frames[released + 1].bottom, (u16)-238);
        EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_STOP_REQUESTED);
        // Ended: scroll, blend and windows reset.
        EXPECT_EQ(gBattle_BG1_X, 0);
        EXPECT_EQ(gBattle_BG1_Y, 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x3F3F);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3F);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG1CNT), 0x9C00);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BG2CNT), 0x5E00);
    }
}

TEST_F(IntroSlide, ATerrainPastTheTableSlidesAsThePlainOne)
{
    TaskFunc plain, peer;
    HandleIntroSlide(9);
    std::vector<Frame> expected = Run(&plain);
    // The second slide needs the fresh start, because the first one has already moved the window
    // and the line buffer.
    SetUp();
    HandleIntroSlide(200);
    std::vector<Frame> frames = Run(&peer);
    EXPECT_EQ(peer, plain);
    // Stops the test on a mismatch, since frame 40 is indexed in both runs next.
    ASSERT_EQ(frames.size(), expected.size());
    EXPECT_EQ(frames[40].bldAlpha, expected[40].bldAlpha);
}

TEST_F(IntroSlide, TheLinkSlideWaits32FramesThenStartsTheLettersAndSplitsTheFrame)
{
    gBattleTypeFlags = BATTLE_TYPE_LINK;
    // Both letters begin with the dummy callback, so finding another one after the run shows that
    // the slide started them.
    for (u8 *id : {&gBattleStruct->linkBattleVsSpriteId_V, &gBattleStruct->linkBattleVsSpriteId_S})
    {
        *id = CreateSprite(&gDummySpriteTemplate, 100, 80, 0);
        gSprites[*id].callback = SpriteCB_VsLetterDummy;
    }
    gBattle_BG1_X = (u16)-20;
    gBattle_BG2_X = (u16)-140;
    memset(gPcVram + 0xE000, 0x77, 0x1000);
    HandleIntroSlide(0);
    std::vector<Frame> frames = Run();
    int released = FirstWith(frames, [](const Frame &f) { return (f.flags & 1) == 0; });
    EXPECT_EQ(released, 32 + 32) << "32 frames to count, 32 to open";
    EXPECT_EQ(gSprites[gBattleStruct->linkBattleVsSpriteId_V].callback, SpriteCB_VsLetterInit);
    EXPECT_EQ(gSprites[gBattleStruct->linkBattleVsSpriteId_S].oam.objMode, 2u);
    // The frame halves part by 3 a frame from state 2 until background 1
    // is at 80 or more; then both tilemaps are cleared.
    EXPECT_EQ(frames[32].bg1x, -20) << "still counting";
    EXPECT_EQ(frames[33].bg1x, -17);
    EXPECT_EQ(frames[33].bg2x, -143);
    // From -20, 33 moves of 3 reach 79 and the 34th reaches 82, the first value at 80 or more; the
    // first move is in frame 33, so the last is in frame 66.
    int split = FirstWith(frames, [](const Frame &f) { return f.bg1x >= 80; });
    EXPECT_EQ(split, 33 + 33) << "34 moves from -20";
    EXPECT_EQ(gPcVram[0xE000], 0);
    EXPECT_EQ(gPcVram[0xF7FF], 0);
}

TEST_F(IntroSlide, WaterRidesAWaveThatWrapsAfterAFullTurn)
{
    HandleIntroSlide(4);
    u8 task = 0;
    while (!gTasks[task].isActive)
        task++;
    std::vector<s16> ys;
    for (int i = 0; i < 76; i++)
    {
        // The angle is taken before the step, because the task places the background with the old
        // angle and then advances it.
        s16 angle = gTasks[task].data[6];
        RunTasks();
        ys.push_back((s16)gBattle_BG1_Y);
        // A cosine of 4096 gives 8 - 8 = 0 and one of -4096 gives -8 - 8 = -16, so the background
        // rides between 0 and -16.
        EXPECT_EQ((s16)gBattle_BG1_Y, Cos2((u16)angle) / 512 - 8) << i;
        EXPECT_LT(gTasks[task].data[6], 360);
    }
    EXPECT_EQ(ys[0], 0);
    EXPECT_EQ(gTasks[task].data[6], 4) << "45 steps of 4, 30 of 6 back to 0, then one of 4";
}

TEST_F(IntroSlide, TheBlendStepsEveryFourFramesOnSandAndEverySixIndoors)
{
    struct Case
    {
        u8 terrain;
        int every;
        u16 first, last;
    };
    // Each step adds 0xFF, one up in the high byte and one down in the low: 16 steps lead from
    // 0x0010 to 0x1000, and eight from 0x0808.
    const Case cases[] = {{2, 4, 0x0010, 0x1000}, {8, 6, 0x0808, 0x1000}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.terrain);
        SetUp();
        HandleIntroSlide(c.terrain);
        std::vector<Frame> frames = Run();
        std::vector<std::pair<u16, int>> changes;   // value, frame it appeared
        // The final frame is left out, because the slide has ended in it and its registers no
        // longer belong to the fade.
        for (size_t i = 0; i + 1 < frames.size(); i++)
            if (changes.empty() || changes.back().first != frames[i].bldAlpha)
                changes.push_back({frames[i].bldAlpha, (int)i});
        ASSERT_GE(changes.size(), 3u);
        EXPECT_EQ(changes.front().first, c.first);
        for (size_t k = 1; k < changes.size(); k++)
        {
            if (changes[k].first == 0x000F)
                continue;
            EXPECT_EQ(changes[k].first, (u16)(changes[k - 1].first + 0xFF)) << k;
            // The first value was there from the start of the run rather than set by a step, so
            // intervals count only from the second change on.
            if (k >= 2)
            {
                EXPECT_EQ(changes[k].second - changes[k - 1].second, c.every) << k;
            }
        }
        EXPECT_EQ(changes.back().first & (c.terrain == 2 ? 0x1F : 0x0F), 0);
    }
}

// --- A battler's picture on a background ---

class BattlerSpriteToBg : public IntroSlide
{
};

TEST_F(BattlerSpriteToBg, TheFrameOfTheBattlersFormGoesToTheTilesAndAnEightByEightBlockToTheMap)
{
    u8 *buffer = gCritterSpritesGfxPtr->sprites[1];
    // Each of the four 0x800-byte frames gets its own fill, 0x30 to 0x33, so one byte of the copy
    // tells which frame it came from.
    for (u8 frame = 0; frame < 4; frame++)
        memset(buffer + frame * 0x800, 0x30 + frame, 0x800);
    static u8 tiles[0x1000];
    static u16 map[0x400];
    struct Case
    {
        u8 form;
        u8 expectedFrame;
    };
    // Form 2 picks frame 2, while form 9 lies past the four frames and falls back to frame 0.
    for (const Case &c : {Case{2, 2}, Case{9, 0}})
    {
        SCOPED_TRACE(c.form);
        memset(tiles, 0, sizeof(tiles));
        memset(map, 0, sizeof(map));
        gBattleCritterForms[1] = c.form;
        CopyBattlerSpriteToBg(1, 3, 4, 1, 5, tiles, map, 0x100);
        EXPECT_EQ(tiles[0], 0x30 + c.expectedFrame);
        EXPECT_EQ(tiles[0x7FF], 0x30 + c.expectedFrame);
        EXPECT_EQ(map[4 * 32 + 3], 0x100 | 5 << 12);
        // The block covers columns 3 to 10 and rows 4 to 11, so its last cell holds the 64th tile,
        // base + 63.
        EXPECT_EQ(map[11 * 32 + 10], (0x100 + 63) | 5 << 12);
        EXPECT_EQ(map[4 * 32 + 2], 0);
        EXPECT_EQ(map[12 * 32 + 3], 0);
    }
    // A block at the map's edge stays inside it; a position past 3 is
    // ignored.
    memset(map, 0, sizeof(map));
    CopyBattlerSpriteToBg(1, 28, 30, 1, 0, tiles, map, 0);
    // Only four columns and two rows fit from (28, 30), yet tiles are still numbered eight to a
    // row: row 1, column 3 is tile 11.
    EXPECT_EQ(map[31 * 32 + 31], 1 * 8 + 3);
    memset(tiles, 0xAB, sizeof(tiles));
    CopyBattlerSpriteToBg(1, 0, 0, 4, 0, tiles, map, 0);
    EXPECT_EQ(tiles[0], 0xAB);
}

}   // namespace
