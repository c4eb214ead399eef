// The bug effects in the animation world: how long each sprite lives from
// either side, the arguments mirrored and written back for later commands,
// the string's blinking, the web's fade and the missile's look-ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bug_poison_world.h"
#include "gfx/gpu_regs.h"
#include "vnt/io_reg.h"

using namespace bug_poison;

namespace {

class BugEffects : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(); }
};

// The matrix a set-up frame of the given rotation byte writes.
OamMatrix MatrixOf(u8 rotation)
{
    u8 spare = AllocOamMatrix();
    SetOamMatrixRotationScaling(spare, 256, 256, (u16)(rotation << 8));
    OamMatrix m = gOamMatrices[spare];
    FreeOamMatrix(spare);
    return m;
}

void ExpectMatrix(const Sprite &sprite, const OamMatrix &want)
{
    const OamMatrix &m = gOamMatrices[sprite.oam.matrixNum];
    EXPECT_EQ(m.a, want.a);
    EXPECT_EQ(m.b, want.b);
    EXPECT_EQ(m.c, want.c);
    EXPECT_EQ(m.d, want.d);
}

TEST_F(BugEffects, EachEndsOnItsFrameFromEitherSide)
{
    std::vector<Row> rows = {
        // A line of n frames: n steps, one that finds it done, one that ends it.
        {"horn", &gMegahornHornSpriteTemplate, {-20, 10, 0, -10, 8}, 10},
        {"needle", &gLeechLifeNeedleSpriteTemplate, {20, -10, 5}, 7},
        {"stinger", &gLinearStingerSpriteTemplate, {10, 4, 2, -2, 7}, 9},
        {"stinger, no frames", &gLinearStingerSpriteTemplate, {0, 0, 0, 0, 0}, 2},
        // 104 pixels apart at 2 a frame: 52 steps and the one that ends it.
        {"web thread", &gWebThreadSpriteTemplate, {0, 0, 0x200, 4, 0}, 53, 85},
        {"string wrap", &gStringWrapSpriteTemplate, {10, -6}, 51},
        // 20 frames whole, then a fade every second frame 16 times, then the end.
        {"spider web", &gSpiderWebSpriteTemplate, {}, 53},
        // An arc of n frames: ended by the step after its last.
        {"pin missile", &gPinMissileSpriteTemplate, {8, -4, 6, 2, 9, -16}, 10},
        {"icicle spear", &gIcicleSpearSpriteTemplate, {0, 0, 0, 0, 1, 10}, 2},
        // 18 frames of growth and six pulses of 16 (one and five repeats);
        // its end is seen a frame later and the frame after ends it.
        {"tail glow orb on the attacker", &gTailGlowOrbSpriteTemplate, {0}, 117},
        {"tail glow orb on the target", &gTailGlowOrbSpriteTemplate, {1}, 117},
    };
    RunRows(rows);
}

TEST_F(BugEffects, EveryRowEndsOnAPackOfZeros)
{
    std::vector<Row> rows = {
        {"horn", &gMegahornHornSpriteTemplate, {-20, 10, 4, -4, 10}, 0},
        {"spider web", &gSpiderWebSpriteTemplate, {}, 0},
        {"pin missile", &gPinMissileSpriteTemplate, {8, -4, 6, 2, 9, -16}, 0},
        {"tail glow orb", &gTailGlowOrbSpriteTemplate, {0}, 0},
    };
    RunRows(rows, true);
}

TEST_F(BugEffects, HornMirrorsAllFourOffsetsOnlyAgainstThePlayerSide)
{
    struct Case
    {
        u8 target;
        std::vector<s16> args;   // after the horn is made
        u8 rotation;             // of the affine sequence it runs
    } cases[] = {
        {1, {-20, 10, 0, -10, 8}, 30},
        {0, {20, -10, 0, 10, 8}, (u8)-99},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.target);
        Prepare();
        Sides(c.target ^ 1, c.target);
        LoadTag(10153);
        u8 id = Make(&gMegahornHornSpriteTemplate, {-20, 10, 0, -10, 8});
        for (size_t i = 0; i < c.args.size(); i++)
            EXPECT_EQ(gBattleAnimArgs[i], c.args[i]) << "arg " << i;
        EXPECT_EQ(gSprites[id].x, PicX(c.target) + c.args[0]);
        EXPECT_EQ(gSprites[id].y, PicY(c.target) + c.args[1]);
        ExpectMatrix(gSprites[id], MatrixOf(c.rotation));
        // The offsets divide evenly by the 8 frames: it ends on the point.
        Life life = RunToEnd(id);
        EXPECT_EQ(life.lastX, PicX(c.target) + c.args[2]);
        EXPECT_EQ(life.lastY, PicY(c.target) + c.args[3]);
    }
}

TEST_F(BugEffects, NeedleMirrorsItsStartAgainstThePlayerSide)
{
    struct Case
    {
        u8 target;
        s16 dx, dy;
    } cases[] = {{1, 20, -10}, {0, -20, 10}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.target);
        Prepare();
        Sides(c.target ^ 1, c.target);
        LoadTag(10161);
        u8 id = Make(&gLeechLifeNeedleSpriteTemplate, {20, -10, 5});
        EXPECT_EQ(gSprites[id].x, PicX(c.target) + c.dx);
        EXPECT_EQ(gSprites[id].y, PicY(c.target) + c.dy);
        // Sequence 0 in both cases.
        ExpectMatrix(gSprites[id], MatrixOf((u8)-33));
        Life life = RunToEnd(id);
        EXPECT_EQ(life.lastX, PicX(c.target));
        EXPECT_EQ(life.lastY, PicY(c.target));
    }
}

TEST_F(BugEffects, StingerMirrorsBySideAndPartnerPosition)
{
    struct Case
    {
        const char *name;
        bool doubles;
        u8 attacker, target;
        std::vector<s16> args;   // after the stinger is made from (5, 6, 7, 8, 4)
    } cases[] = {
        {"player side at the foe", false, 0, 1, {5, 6, 7, 8, 4}},
        {"foe at the player", false, 1, 0, {5, -6, -7, -8, 4}},
        {"player side at its partner in position 0", true, 2, 0, {-5, 6, -7, 8, 4}},
        {"player side at its partner in position 2", true, 0, 2, {5, 6, 7, 8, 4}},
        // args[2] mirrored twice keeps its sign.
        {"foe at its partner in position 1", true, 3, 1, {-5, -6, 7, -8, 4}},
        {"foe at its partner in position 3", true, 1, 3, {5, -6, -7, -8, 4}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(c.doubles);
        Sides(c.attacker, c.target);
        LoadTag(10161);
        u8 id = Make(&gLinearStingerSpriteTemplate, {5, 6, 7, 8, 4});
        for (size_t i = 0; i < c.args.size(); i++)
            EXPECT_EQ(gBattleAnimArgs[i], c.args[i]) << "arg " << i;
        // Its line ends at the target's centre plus the (mirrored) offset.
        EXPECT_EQ(gSprites[id].data[2], PicX(c.target) + c.args[2]);
        EXPECT_EQ(gSprites[id].data[4], PicY(c.target) + c.args[3]);
        EXPECT_EQ(gSprites[id].y, GetBattlerSpriteCoord2(c.attacker, BATTLER_COORD_Y_PIC_OFFSET) + c.args[1]);
        RunToEnd(id);
    }
}

TEST_F(BugEffects, StingerPointsAlongItsLine)
{
    // From the player's left to the foe's: up and to the right.
    LoadTag(10161);
    u8 id = Make(&gLinearStingerSpriteTemplate, {0, 0, 0, 0, 4});
    const OamMatrix &m = gOamMatrices[gSprites[id].oam.matrixNum];
    s16 dx = (s16)(PicX(1) - PicX(0)), dy = (s16)(PicY(1) - PicY(0));
    u8 spare = AllocOamMatrix();
    SetOamMatrixRotationScaling(spare, 256, 256, (u16)(ArcTan2Neg(dx, dy) - 0x4000));
    EXPECT_EQ(m.a, gOamMatrices[spare].a);
    EXPECT_EQ(m.b, gOamMatrices[spare].b);
    EXPECT_NE(m.b, 0);
    FreeOamMatrix(spare);
    RunToEnd(id);
}

// The mirrored words stay in the argument list: a jumpargeq after the
// sprite reads them negated, and the script waits its extra frames.
TEST_F(BugEffects, MirroredArgumentsAreReadBackByLaterCommands)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        u8 attacker, target;
        std::vector<s16> args;
        s16 word, want;
    } cases[] = {
        {"horn against the player", &gMegahornHornSpriteTemplate, 1, 0, {-20, 10, 0, -10, 8}, 3, 10},
        {"horn against the foe", &gMegahornHornSpriteTemplate, 0, 1, {-20, 10, 0, -10, 8}, 3, -10},
        {"needle against the player", &gLeechLifeNeedleSpriteTemplate, 1, 0, {20, -10, 5}, 1, 10},
        {"stinger from the foe", &gLinearStingerSpriteTemplate, 1, 0, {5, 6, 7, 8, 4}, 2, -7},
        {"missile from the foe", &gPinMissileSpriteTemplate, 1, 0, {8, -4, 6, 2, 9, -16}, 2, -6},
        {"missile from the player", &gPinMissileSpriteTemplate, 0, 1, {8, -4, 6, 2, 9, -16}, 2, 6},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectWordReadBack(c.name, c.t, c.args, c.word, c.want, c.attacker, c.target);
    }
}

TEST_F(BugEffects, StringWrapBlinksEveryThirdStepAndGoesOnTheFiftyFirst)
{
    LoadTag(10179);
    u8 id = Make(&gStringWrapSpriteTemplate, {10, -6});
    std::vector<int> toggles;
    bool shown = !gSprites[id].invisible;
    Life life = RunToEnd(id, 100, [&](Sprite &s, int frame) {
        if (shown == s.invisible)
            toggles.push_back(frame);
        shown = !s.invisible;
    });
    EXPECT_EQ(life.frames, 51);
    std::vector<int> every3;
    for (int f = 3; f <= 50; f += 3)
        every3.push_back(f);
    EXPECT_EQ(toggles, every3);
}

TEST_F(BugEffects, StringWrapSitsOnTheTargetSideMidpoint)
{
    struct Case
    {
        u8 attacker;
        s16 dx, dy;   // from the midpoint without picture offsets
    } cases[] = {{0, 10, -6}, {1, -10, 2}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.attacker);
        Prepare(true);
        Sides(c.attacker, c.attacker ^ 1);
        LoadTag(10179);
        u8 target = (u8)(c.attacker ^ 1);
        s16 x, y;
        SetAverageBattlerPositions(target, FALSE, &x, &y);
        u8 id = Make(&gStringWrapSpriteTemplate, {10, -6});
        EXPECT_EQ(gSprites[id].x, x + c.dx);
        EXPECT_EQ(gSprites[id].y, y + c.dy);
        RunToEnd(id);
    }
}

TEST_F(BugEffects, SpiderWebFadesOutAndClearsTheBlend)
{
    LoadTag(10181);
    u8 id = Make(&gSpiderWebSpriteTemplate, {});
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F40);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0010);
    std::vector<u16> written;
    RunToEnd(id, 100, [&](Sprite &, int) {
        u16 alpha = GetGpuReg(REG_OFFSET_BLDALPHA);
        if (alpha != (written.empty() ? 0x0010 : written.back()))
            written.push_back(alpha);
    });
    ASSERT_EQ(written.size(), 16u);
    EXPECT_EQ(written.front(), 0x010F);
    EXPECT_EQ(written.back(), 0x1000);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
}

TEST_F(BugEffects, WebThreadSwaysAroundItsLine)
{
    LoadTag(10180);
    u8 id = Make(&gWebThreadSpriteTemplate, {0, 0, 0x200, 4, 0});
    // The line without the sway, run beside it.
    Sprite line = gSprites[id];
    int most = 0, least = 0;
    RunToEnd(id, 100, [&](Sprite &s, int) {
        AnimTranslateLinear(&line);
        most = std::max(most, s.x2 - line.x2);
        least = std::min(least, s.x2 - line.x2);
        EXPECT_EQ(s.y2, line.y2);
    });
    // Up to the amplitude of 4 to either side (the sine table's peak
    // gives 3 or 4).
    EXPECT_GE(most, 3);
    EXPECT_LE(most, 4);
    EXPECT_LE(least, -3);
    EXPECT_GE(least, -4);
}

TEST_F(BugEffects, WebThreadAimsAtTheTargetOrItsSideMidpoint)
{
    struct Case
    {
        const char *name;
        bool doubles;
        u8 attacker;
        s16 aim;   // args[4]
    } cases[] = {
        {"at the target", true, 0, 0},
        {"at the midpoint", true, 0, 1},
        {"at the midpoint, foe attacking", true, 1, 1},
        {"at the midpoint in a single battle", false, 1, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(c.doubles);
        u8 target = (u8)(c.attacker ^ 1);
        Sides(c.attacker, target);
        LoadTag(10180);
        s16 x = PicX(target), y = PicY(target);
        if (c.aim != 0)
            SetAverageBattlerPositions(target, TRUE, &x, &y);
        // No sway: the thread ends on its line's end, the fixed-point steps
        // at most a pixel short.
        u8 id = Make(&gWebThreadSpriteTemplate, {0, 0, 0x200, 0, c.aim});
        Life life = RunToEnd(id);
        EXPECT_LE(abs(life.lastX - x), 1);
        EXPECT_LE(abs(life.lastY - y), 1);
    }
}

TEST_F(BugEffects, TailGlowOrbSitsBelowTheCentreOfTheChosenBattler)
{
    for (u8 attacker : {0, 1})
        for (s16 which : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker << ", args[0] " << which);
            Prepare();
            Sides(attacker, attacker ^ 1);
            LoadTag(10212);
            u8 id = Make(&gTailGlowOrbSpriteTemplate, {which});
            u8 on = which == 0 ? attacker : (u8)(attacker ^ 1);
            EXPECT_EQ(gSprites[id].x, PicX(on));
            EXPECT_EQ(gSprites[id].y, PicY(on) + 18);
            RunToEnd(id);
            EXPECT_FALSE(gSprites[id].inUse);
        }
}

TEST_F(BugEffects, TailGlowOrbWhoseFirstAffineCommandIsAnEndEndsAtOnce)
{
    Prepare();
    LoadTag(10212);
    sAffineAnims_TailGlowOrbFirstCmd[0] = AFFINE_ANIM_END;
    const u32 matrices = gOamMatrixAllocBitmap;
    u8 id = Make(&gTailGlowOrbSpriteTemplate, {0});
    Life life = RunToEnd(id, 200);
    EXPECT_FALSE(gSprites[id].inUse);
    EXPECT_LE(life.frames, 2);
    EXPECT_EQ(gOamMatrixAllocBitmap, matrices) << "its matrix went back";
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(BugEffects, MissileIsDrawnOneStepAheadOfItsData)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Prepare();
        Sides(attacker, attacker ^ 1);
        LoadTag(10161);
        u8 id = Make(&gPinMissileSpriteTemplate, {8, -4, 6, 2, 9, -16});
        EXPECT_TRUE(gSprites[id].invisible);
        // The arc without look-ahead, run beside it.
        Sprite plain = gSprites[id];
        int steps = 0;
        RunToEnd(id, 100, [&](Sprite &s, int) {
            EXPECT_FALSE(s.invisible);
            TranslateAnimHorizontalArc(&plain);
            steps++;
            Sprite ahead = plain;
            if (!TranslateAnimHorizontalArc(&ahead))
            {
                // Turned along the step from its data's place to where it
                // is drawn.
                u16 angle = (u16)(ArcTan2Neg((s16)(ahead.x2 - plain.x2), (s16)(ahead.y2 - plain.y2)) - 0x4000);
                u8 spare = AllocOamMatrix();
                SetOamMatrixRotationScaling(spare, 256, 256, angle);
                ExpectMatrix(s, gOamMatrices[spare]);
                FreeOamMatrix(spare);
            }
            for (int i = 0; i < 8; i++)
                EXPECT_EQ(s.data[i], plain.data[i]) << "step " << steps << " word " << i;
            EXPECT_EQ(s.x2, ahead.x2) << "step " << steps;
            EXPECT_EQ(s.y2, ahead.y2) << "step " << steps;
        });
        EXPECT_EQ(steps, 9);
    }
}

}   // namespace
