// The blend-driven glows in the animation world: every effect ends with the
// blend registers and palettes as before for an attacker on either side,
// the protect wall's blend weights frame by frame for long, short and
// minimal stays, its colour rotation, the conversion tiles' end signal, and
// the moonlight wash step by step and back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_glows.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;
using namespace effect_probe;

namespace {

class Glows : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        InstallEffectWorld(doubleBattle, attacker);
    }

    static void ZeroData()
    {
        BATTLE_ANIM_GLOWS_ANIMS(ANIM_TEST_ZERO_CMDS)
        BATTLE_ANIM_GLOWS_AFFINES(ANIM_TEST_ZERO_CMDS)
    }
};

const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        // The wall's steps (see WallBlendByFrame) and the load and unload.
        {"protect, 100 frames", &gProtectSpriteTemplate, nullptr, {0, 0, 100}, 125},
        {"protect, 5 frames", &gProtectSpriteTemplate, nullptr, {0, 0, 5}, 13},
        {"protect, 1 frame", &gProtectSpriteTemplate, nullptr, {0, 0, 1}, 7},
        {"protect, no stay", &gProtectSpriteTemplate, nullptr, {0, 0, 0}, 7},
        {"milk bottle", &gMilkBottleSpriteTemplate, nullptr, {}, 0},
        {"conversion 2", &gConversion2SpriteTemplate, nullptr, {0, 0, 4}, 0},
        {"conversion 2 fade in", nullptr, AnimTask_Conversion2AlphaBlend, {}, 0, 0, -1, 0, true},
    };
    return rows;
}

TEST_F(Glows, EveryEffectEndsAndLeavesNothing)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Report r = RunRow(row);
        ExpectCleanRun(r);
        ExpectFrames(r, row.frames);
    });
}

TEST_F(Glows, TheZeroPackEndsEveryEffect)
{
    ExpectZeroPackRows(Rows(), [] {
        Setup(0, false);
        ZeroData();
    });
}

TEST_F(Glows, WallBlendByFrame)
{
    struct Case
    {
        s16 stay;
        int life;        // steps, the one that ends it counted
        int fullFrom;    // first step at the wall's strongest
        int fullTo;      // last step there
        u8 strongestEvb;
    } cases[] = {
        // The step that reaches 16 hides the wall; the next one ends it.
        {100, 121, 20, 101, 6},   // 20 in, 80 held, 20 out
        {5, 9, 4, 5, 14},         // the stay runs out during the fade in
        {1, 3, 1, 2, 16},         // never visible; ends at once at 16
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.stay);
        Setup(0, false);
        LoadTag(TAG_PROTECT);
        u8 id = Make(&gProtectSpriteTemplate, {0, 0, c.stay});
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F40);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 16 << 8);
        int from = 0, to = 0;
        u8 strongest = 16;
        Life life = RunToEnd(id, 300, [&](Sprite &, int frame) {
            u16 alpha = GetGpuReg(REG_OFFSET_BLDALPHA);
            u8 evb = (u8)(alpha >> 8), eva = (u8)(alpha & 0x1F);
            EXPECT_EQ(eva + evb, 16) << frame;
            if (evb < strongest)
            {
                strongest = evb;
                from = frame;
            }
            if (evb == strongest)
                to = frame;
        });
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(strongest, c.strongestEvb);
        if (c.strongestEvb < 16)
        {
            EXPECT_EQ(from, c.fullFrom);
            EXPECT_EQ(to, c.fullTo);
        }
        // The wall's end clears the blend.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
    }
}

TEST_F(Glows, WallRotatesItsColoursEverySecondFrame)
{
    LoadTag(TAG_PROTECT);
    u8 slot = IndexOfSpritePaletteTag(TAG_PROTECT);
    u16 *colours = &gPlttBufferFaded[(slot + 16) * 16];
    for (u16 c = 0; c < 16; c++)
        colours[c] = (u16)(0x100 + c);
    u8 id = Make(&gProtectSpriteTemplate, {0, 0, 50});
    Frame();
    EXPECT_EQ(colours[1], 0x101);
    Frame();
    const u16 once[8] = {0x100, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x101};
    EXPECT_EQ(std::vector<u16>(colours, colours + 8), std::vector<u16>(once, once + 8));
    EXPECT_EQ(colours[8], 0x108);
    DestroyAnimSprite(&gSprites[id]);
}

TEST_F(Glows, MilkBottleFadesInAndOutIn32Frames)
{
    LoadTag(10099);
    u8 id = Make(&gMilkBottleSpriteTemplate, {});
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F40);
    int fullFrom = 0, fullTo = 0;
    Life life = RunToEnd(id, 400, [&](Sprite &, int frame) {
        u16 alpha = GetGpuReg(REG_OFFSET_BLDALPHA);
        if (alpha == 16)
        {
            if (fullFrom == 0)
                fullFrom = frame;
            fullTo = frame;
        }
    });
    // 32 frames in; 9 still and 29 swinging at full weight; 32 frames out;
    // one hidden frame and the end.
    EXPECT_EQ(fullFrom, 32);
    EXPECT_EQ(fullTo, 32 + 9 + 29);
    EXPECT_EQ(life.frames, 32 + 9 + 29 + 32 + 2);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
}

TEST_F(Glows, ConversionTilesEndOnTheTasksSignal)
{
    ScriptAsm *a = BeginScript("conversion");
    AA_loadspritegfx(a, 10018);
    AA_setalpha(a, 16, 0);
    AA_createsprite(a, ScrAddr(&gConversionSpriteTemplate), 0x82, AnimArgs{-8, -8});
    AA_createsprite(a, ScrAddr(&gConversionSpriteTemplate), 0x82, AnimArgs{8, 8});
    AA_delay(a, 2);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ConversionAlphaBlend), 5, AnimArgs{});
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, 10018);
    AA_blendoff(a);
    AA_end(a);
    FinishScript();
    gBattleAnimArgs[7] = 0;
    Report r = RunAnim(Kind::General, kScriptEntry);
    ExpectCleanRun(r);
    EXPECT_EQ(gBattleAnimArgs[7], -1);
    // The load, the delay, 16 steps of 4 frames, the signal, the task's
    // end, the unload and the blend's end.
    EXPECT_EQ(r.frames, 73);
}

TEST_F(Glows, MoonlightWashesTheBackgroundAndComesBack)
{
    InstallBackgrounds();
    Sides(0, 1);
    ScriptAsm *a = BeginScript("moonlight");
    AA_loadspritegfx(a, TAG_MOON);
    AA_loadspritegfx(a, TAG_MOONLIGHT_SPARKLE);
    AA_createsprite(a, ScrAddr(&gMoonSpriteTemplate), 0x82, AnimArgs{120, 56});
    AA_createsprite(a, ScrAddr(&gMoonlightSparkleSpriteTemplate), 0x82, AnimArgs{-12, 0});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_MoonlightEndFade), 5, AnimArgs{});
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, TAG_MOON);
    AA_unloadspritegfx(a, TAG_MOONLIGHT_SPARKLE);
    AA_end(a);
    FinishScript();

    u32 backgrounds = GetBattlePalettesMask(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE) & 0xFFFF;
    ASSERT_NE(backgrounds, 0u);
    u8 p = 0;
    while (!(backgrounds & (1u << p)))
        p++;

    LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
    std::vector<u16> wash;
    int frames = 0;
    while (gAnimScriptActive && frames < 600)
    {
        gAnimScriptCallback();
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
        TransferPlttBuffer();
        frames++;
        if (wash.size() < 17 && FuncIsActiveTask(AnimTask_MoonlightEndFade_Step))
            wash.push_back(gPlttBufferFaded[p * 16 + 1]);
    }
    ASSERT_FALSE(gAnimScriptActive) << frames << " fade " << (int)gPaletteFade.active << " state "
                                    << (FuncIsActiveTask(AnimTask_MoonlightEndFade_Step) ? 1 : 0) << " vis "
                                    << (int)gAnimVisualTaskCount;
    // The task's first step runs as it is made, then once in the same
    // frame's task pass: the first frame shows step 2.
    std::vector<u16> want;
    for (int k = 2; k <= 15; k++)
        want.push_back((u16)((13 * k >> 3) | ((14 * k >> 3) << 5) | ((15 * k >> 3) << 10)));
    for (int k = 0; k < 3; k++)
        want.push_back(MOONLIGHT_WASH_COLOUR);
    EXPECT_EQ(wash, want);
    std::vector<u16> after(gPlttBufferFaded, gPlttBufferFaded + 512);
    for (u32 q = 0; q < 16; q++)
    {
        if (backgrounds & (1u << q))
        {
            EXPECT_EQ(std::vector<u16>(after.begin() + q * 16, after.begin() + q * 16 + 16),
                      std::vector<u16>(gPlttBufferUnfaded + q * 16, gPlttBufferUnfaded + q * 16 + 16))
                << q;
        }
    }
    for (int i = 0; i < MAX_SPRITES; i++)
        EXPECT_FALSE(gSprites[i].inUse && (gSprites[i].template_ == &gMoonSpriteTemplate ||
                                           gSprites[i].template_ == &gMoonlightSparkleSpriteTemplate));
}

}   // namespace
