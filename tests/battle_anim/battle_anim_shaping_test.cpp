// The battler-shaping tasks in the animation world: each ends with the
// battler's picture as it was on either side, the withdraw's turn by side,
// the minimize copies with and without a free matrix, the splash count,
// the impact's push, a missing picture, and the fury-cutter queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_shaping.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

using namespace anim_world;
using namespace anim_test;

namespace {

AffineAnimCmd *const kLists[] = {sSplashEffectAffineAnimCmds,      sGrowAndShrinkAffineAnimCmds,
                                 sThrashMoveCritterAffineAnimCmds, sStretchAttackerAffineAnimCmds,
                                 sAffineAnims_StretchBattlerUp,    sUproarAffineAnimCmds};

// Each list grows the picture for 6 frames and shrinks it back for 6.
void InstallLists()
{
    const AffineAnimCmd list[3] = {AFFINE_ANIM_FRAME(-8, -8, 0, 6), AFFINE_ANIM_FRAME(8, 8, 0, 6), AFFINE_ANIM_END};
    for (AffineAnimCmd *cmds : kLists)
        memcpy(cmds, list, sizeof(list));
}

struct Row
{
    const char *name;
    TaskFunc task;
    std::vector<s16> args;
    int frames;   // 0: not checked
};

// What a shaping task must leave as it found it.
struct Pic
{
    s16 x, y, x2, y2;
    bool straight;   // no affine mode, or its matrix the identity
    bool invisible;
    bool operator==(const Pic &) const = default;
};

Pic TakePic(u8 battler)
{
    const Sprite &s = gSprites[gBattlerSpriteIds[battler]];
    const OamMatrix &m = gOamMatrices[s.oam.matrixNum & 0x1F];
    bool straight = !(s.oam.affineMode & 1) || (m.a == 0x100 && m.b == 0 && m.c == 0 && m.d == 0x100);
    return Pic{s.x, s.y, s.x2, s.y2, straight, (bool)s.invisible};
}

class AnimShaping : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallLists();
        Sides(attacker, attacker ^ 1);
    }

    static Report RunTask(TaskFunc task, const std::vector<s16> &args, int budget = 600)
    {
        return RunScriptRow("shaping test", ScriptRow{"", nullptr, task, args, 0}, budget);
    }

    void Start(TaskFunc task, s16 arg0 = 0, s16 arg1 = 0)
    {
        StartScriptRow("shaping test", ScriptRow{"", nullptr, task, {arg0, arg1}, 0});
    }

    static void Step() { ScriptFrame(); }
};

const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        // 22 frames out, 30 still, 22 back.
        {"withdraw", AnimTask_Withdraw, {}, 74},
        {"grow and grey", AnimTask_GrowAndGrayscale, {}, 82},
        {"minimize", AnimTask_Minimize, {}, 0},
        {"splash twice", AnimTask_Splash, {0, 2}, 0},
        {"splash the target", AnimTask_Splash, {1, 1}, 0},
        {"splash none", AnimTask_Splash, {0, 0}, 1},
        {"grow and shrink", AnimTask_GrowAndShrink, {}, 0},
        {"thrash horizontal", AnimTask_ThrashMoveCritterHorizontal, {}, 0},
        // 3 cycles of 7 + 14 + 7 frames.
        {"thrash vertical", AnimTask_ThrashMoveCritterVertical, {}, 85},
        {"stretch target up", AnimTask_StretchTargetUp, {}, 0},
        {"stretch attacker up", AnimTask_StretchAttackerUp, {}, 0},
        {"uproar", AnimTask_UproarDistortion, {1}, 0},
        {"extreme speed impact", AnimTask_ExtremeSpeedImpact, {}, 0},
        {"extreme speed reappear", AnimTask_ExtremeSpeedCritterReappear, {}, 29},
        {"fury cutter side", AnimTask_IsFuryCutterHitRight, {}, 1},
        {"fury cutter count", AnimTask_GetFuryCutterHitCount, {}, 1},
    };
    return rows;
}

TEST_F(AnimShaping, EveryTaskEndsWithThePicturesAsTheyWere)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Pic attackerBefore = TakePic(attacker), targetBefore = TakePic(attacker ^ 1);
        Report r = RunTask(row.task, row.args);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
        ExpectFrames(r, row.frames);
        if (row.task != AnimTask_AttackerStretchAndDisappear)
        {
            EXPECT_EQ(TakePic(attacker), attackerBefore);
            EXPECT_EQ(TakePic(attacker ^ 1), targetBefore);
        }
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    });
}

TEST_F(AnimShaping, TheStretchAndDisappearLeavesTheAttackerHidden)
{
    Report r = RunTask(AnimTask_AttackerStretchAndDisappear, {});
    EXPECT_TRUE(r.ended);
    EXPECT_TRUE(gSprites[gBattlerSpriteIds[0]].invisible);
    EXPECT_EQ(gSprites[gBattlerSpriteIds[0]].y2, 0);
}

TEST_F(AnimShaping, ThePictureWithoutASpriteEndsEveryTaskAtOnce)
{
    for (const Row &row : Rows())
    {
        SCOPED_TRACE(row.name);
        Setup(0, false);
        gBattlerSpriteIds[0] = 0xFF;
        gBattlerSpriteIds[1] = 0xFF;
        Report r = RunTask(row.task, row.args);
        EXPECT_TRUE(r.ended);
        EXPECT_LE(r.frames, 2);
        EXPECT_TRUE(r.errors.empty());
    }
}

// The withdraw turns the attacker one way on side 0 and the other on side
// 1, and ends at rotation 0 with y2 0.
TEST_F(AnimShaping, WithdrawTurnsBySideAndEndsStraight)
{
    s16 turn[2] = {};
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        Start(AnimTask_Withdraw);
        Sprite &pic = gSprites[gBattlerSpriteIds[attacker]];
        for (int f = 0; f < 10; f++)
            Step();
        // The matrix's b entry has the rotation's sign.
        turn[attacker] = gOamMatrices[pic.oam.matrixNum & 0x1F].b;
        EXPECT_NE(turn[attacker], 0);
        while (gAnimScriptActive)
            Step();
        EXPECT_EQ(pic.y2, 0);
        EXPECT_TRUE(TakePic(attacker).straight);
    }
    EXPECT_LT(turn[0] * turn[1], 0);   // opposite ways
}

// Three swells of three copies each; at most three alive at once; back at
// scale 0x100 and y2 0. With every matrix taken no copy is made and the
// swells still run.
TEST_F(AnimShaping, MinimizeLeavesNineCopiesThreeAtATime)
{
    for (bool freeMatrix : {true, false})
    {
        SCOPED_TRACE(freeMatrix ? "matrices free" : "no free matrix");
        Setup(0, false);
        Start(AnimTask_Minimize);
        std::vector<u8> taken;
        int made = 0, most = 0;
        bool seen[MAX_SPRITES] = {};
        if (!freeMatrix)
        {
            for (u8 m = AllocOamMatrix(); m != OAM_MATRIX_NONE; m = AllocOamMatrix())
                taken.push_back(m);
        }
        Sprite &pic = gSprites[gBattlerSpriteIds[0]];
        for (int f = 0; f < 600 && gAnimScriptActive; f++)
        {
            Step();
            int alive = 0;
            for (int i = 0; i < MAX_SPRITES; i++)
            {
                if (gSprites[i].inUse && gSprites[i].callback != SpriteCallbackDummy && i != gBattlerSpriteIds[0] &&
                    gSprites[i].oam.objMode == 1 && gSprites[i].data[2] == 6)
                {
                    alive++;
                    if (!seen[i])
                        made++;
                    seen[i] = true;
                }
                else
                {
                    seen[i] = false;
                }
            }
            most = std::max(most, alive);
        }
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_EQ(made, freeMatrix ? 9 : 0);
        EXPECT_LE(most, 3);
        EXPECT_EQ(pic.y2, 0);
        EXPECT_TRUE(TakePic(0).straight);
        for (u8 m : taken)
            FreeOamMatrix(m);
    }
}

// Three pushes of 8 away from the attacker's side, then one pixel a frame
// back.
TEST_F(AnimShaping, TheImpactPushesTheTarget24PixelsAndWalksItBack)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        Start(AnimTask_ExtremeSpeedImpact);
        Sprite &pic = gSprites[gBattlerSpriteIds[attacker ^ 1]];
        int furthest = 0, back = 0, last = 0;
        while (gAnimScriptActive)
        {
            Step();
            if (std::abs(pic.x2) > std::abs(furthest))
                furthest = pic.x2;
            if (std::abs(pic.x2) < std::abs(last) && std::abs(last - pic.x2) == 1)
                back++;
            last = pic.x2;
        }
        // The target is pushed toward its own side's edge.
        // Pushed away from the attacker; the shakes after each push go
        // back toward it, past the push only for a target on side 0.
        EXPECT_EQ(furthest, attacker == 1 ? 24 + 6 : -24);
        EXPECT_EQ(back, 24);
        EXPECT_EQ(pic.x2, 0);
    }
}

TEST_F(AnimShaping, TheFuryCutterQueriesReadTheDisableRecord)
{
    struct Case
    {
        bool record;
        u8 counter;
        s16 side, count;
    };
    for (const Case &c : {Case{true, 0, 0, 0}, Case{true, 3, 1, 3}, Case{true, 4, 0, 4}, Case{false, 0, 0, 0}})
    {
        SCOPED_TRACE(testing::Message() << "counter " << (int)c.counter << (c.record ? "" : ", no record"));
        Setup(0, false);
        DisableStruct disable = {};
        disable.furyCutterCounter = c.counter;
        for (int which = 0; which < 2; which++)
        {
            ScriptAsm *a = BeginScript("shaping test");
            AA_createvisualtask(a, ScrTaskFunc(which == 0 ? AnimTask_IsFuryCutterHitRight : AnimTask_GetFuryCutterHitCount), 5,
                                AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
            FinishScript();
            LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
            gAnimDisableStructPtr = c.record ? &disable : nullptr;
            gBattleAnimArgs[7] = 99;
            for (int f = 0; f < 5 && gAnimScriptActive; f++)
                Step();
            EXPECT_EQ(gBattleAnimArgs[7], which == 0 ? c.side : c.count);
        }
    }
}

}   // namespace
