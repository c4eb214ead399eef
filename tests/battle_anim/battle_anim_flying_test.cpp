// The flying effects in the animation world: every sprite and task ends on
// its frame with nothing left behind for an attacker on either side, the
// feather's swing against its quadrants, the balls that hide and show the
// attacker, the drill-peck ring with a full sprite pool, the tornado
// palette's rotation, and the zero pack.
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
#include "battle_anim/battle_anim_flying.h"
#include "battle_anim/battle_anim_normal.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

using namespace anim_world;
using namespace anim_test;

namespace {

constexpr u8 kFrameLength = 4;   // the one frame of each test sequence

AnimCmd *const kAnimCmds[] = {sAnimCmds_AirWaveCrescent, sAnimCmds_FallingFeather,
                              sAnimCmds_FallingFeather + FLYING_ANIM_CMDS, sAnimCmds_WhirlwindLines};
AffineAnimCmd *const kAffineCmds[] = {sAffineAnimCmds_GustToTarget,      sAffineAnimCmds_FlyBallUp,
                                      sAffineAnimCmds_FlyBallAttack,     sAffineAnimCmds_FlyBallAttack + FLYING_ANIM_CMDS,
                                      sAffineAnimCmds_BounceBallShrink,  sAffineAnimCmds_BounceBallLand,
                                      sAffineAnimCmds_DiveBall};

void InstallFlyingData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, kFrameLength), ANIM_END};
    const AffineAnimCmd affine[2] = {AFFINE_ANIM_FRAME(0, 0, 0, kFrameLength), AFFINE_ANIM_END};
    for (AnimCmd *cmds : kAnimCmds)
        memcpy(cmds, frame, sizeof(frame));
    for (AffineAnimCmd *cmds : kAffineCmds)
        memcpy(cmds, affine, sizeof(affine));
    sUnusedBubbleThrowTag[0] = 10154;
}

void ZeroFlyingData()
{
    for (AnimCmd *cmds : kAnimCmds)
        memset(cmds, 0, FLYING_ANIM_CMDS * sizeof(AnimCmd));
    for (AffineAnimCmd *cmds : kAffineCmds)
        memset(cmds, 0, FLYING_ANIM_CMDS * sizeof(AffineAnimCmd));
    sUnusedBubbleThrowTag[0] = 0;
}

typedef ScriptRow Row;

class AnimFlying : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallFlyingData();
        Sides(attacker, attacker ^ 1);
    }

    static Report Run(const Writer &write, int budget = 600, int watch = -1)
    {
        return RunScript("flying test", write, budget, watch);
    }

    static Report RunRow(const Row &row, int budget = 600) { return RunScriptRow("flying test", row, budget); }

    void Start(const Writer &write) { StartScript("flying test", write); }

    static void Step() { ScriptFrame(); }

    static Sprite &AttackerPic() { return gSprites[gBattlerSpriteIds[gBattleAnimAttacker]]; }
};

// A sprite's callback first runs in createsprite, in the frame's poll;
// ending on its n-th later run lets the script end in frame n + 1.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        // 70 more steps after the one at creation.
        {"elliptical gust", &gEllipticalGustSpriteTemplate, nullptr, {0, 0}, 71},
        // The affine frame of 4, then a 6-step line.
        {"gust to target", &gGustToTargetSpriteTemplate, nullptr, {0, 0, 4, 4, 6}, 0},
        {"air wave crescent", &gAirWaveCrescentSpriteTemplate, nullptr, {4, 4, 0, 0, 8, 0, 0}, 0},
        {"air wave crescent at the pair", &gAirWaveCrescentSpriteTemplate, nullptr, {4, 4, 0, 0, 8, 0, 1}, 0},
        {"fly ball up", &gFlyBallUpSpriteTemplate, nullptr, {0, 0, 3, 0x200}, 0},
        {"fly ball attack", &gFlyBallAttackSpriteTemplate, nullptr, {12}, 0},
        {"falling feather", &gFallingFeatherSpriteTemplate, nullptr, {0, -20, 40, 3, 0x180, 0x0A0C, 20, 0}, 0},
        {"falling feather at the attacker", &gFallingFeatherSpriteTemplate, nullptr,
         {0, -20, (s16)0x2090, -3, 0x180, 0x0A0C, 20, 0x100}, 0},
        {"unused feather", &sUnusedFeatherSpriteTemplate, nullptr, {0x2040, 0x0C10, (s16)0xC002, 10, 1}, 0},
        {"bubble throw", &sUnusedBubbleThrowSpriteTemplate, nullptr, {0, 0, 0, 0, 8, 0}, 0},
        // Lifetime 10: its 11th step ends it.
        {"whirlwind line", &gWhirlwindLineSpriteTemplate, nullptr, {0, 0, 0, 10, 2}, 12},
        {"whirlwind line at the target", &gWhirlwindLineSpriteTemplate, nullptr, {0, 0, 1, 10, 0}, 12},
        {"bounce ball shrink", &gBounceBallShrinkSpriteTemplate, nullptr, {0, 0}, 0},
        {"bounce ball land", &gBounceBallLandSpriteTemplate, nullptr, {}, 0},
        {"dive ball", &gDiveBallSpriteTemplate, nullptr, {0, 0, 2, 0x100}, 0},
        // 24 steps after the set-up.
        {"dive splash", &gDiveWaterSplashSpriteTemplate, nullptr, {1}, 25},
        {"spray droplet", &gSprayWaterDropletSpriteTemplate, nullptr, {1, 0}, 32},
        {"spray droplet right", &gSprayWaterDropletSpriteTemplate, nullptr, {0, 1}, 32},
        {"flashing light", &sUnusedFlashingLightSpriteTemplate, nullptr, {}, 0},
        {"sky attack bird", &gSkyAttackBirdSpriteTemplate, nullptr, {}, 0},
        {"tornado palette", nullptr, AnimTask_AnimateGustTornadoPalette, {2, 10}, 0},
        {"tornado palette, no frames", nullptr, AnimTask_AnimateGustTornadoPalette, {2, 0}, 0},
        {"drill peck", nullptr, AnimTask_DrillPeckHitSplats, {}, 0},
        {"attacker visible", nullptr, AnimTask_SetAttackerVisibility, {1}, 0},
    };
    return rows;
}

TEST_F(AnimFlying, EveryEffectEndsOnItsFrameAndLeavesNothing)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Report r = RunRow(row);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
        ExpectFrames(r, row.frames);
        ExpectBlendAsBefore(r);
        ExpectNoErrors(r);
    });
}

TEST_F(AnimFlying, TheZeroPackEndsEveryEffect)
{
    ForEachAttackerAndRow(Rows(), [&](u8 attacker, const Row &row) {
        Setup(attacker, false);
        ZeroFlyingData();
        Report r = RunRow(row, 1200);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
        EXPECT_TRUE(r.errors.empty());
    });
}

// The feather starts at swing angle 60 (quadrant 0, on the battler's layer)
// and its angle grows by |speed| a frame: entering quadrant 1 pauses it a
// frame with a flip pending, the next frame flips it and takes it behind
// the battler. Speed 0 never leaves quadrant 0 and only falls.
TEST_F(AnimFlying, TheFeatherPausesFlipsAndChangesLayerByItsQuadrants)
{
    struct Case
    {
        s16 speed;
        bool flippedAtStart;
    };
    for (const Case &c : {Case{3, false}, Case{-3, true}, Case{0, false}})
    {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        Setup(0, false);
        const s16 speed = c.speed;
        Start([speed](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gFallingFeatherSpriteTemplate), 0x82,
                            AnimArgs{0, -40, 60, speed, 0x100, 0x0810, 30, 0});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        Step();
        int id = FindSprite(&gFallingFeatherSpriteTemplate);
        ASSERT_GE(id, 0);
        Sprite &s = gSprites[id];
        const u8 front = GetBattlerSpriteBGPriority(gBattleAnimTarget) & 3;
        EXPECT_EQ(s.hFlip, c.flippedAtStart);
        EXPECT_EQ(s.oam.priority, front);

        // The first step ran with the sprite: the angle is 63, 66 after the
        // next, which enters quadrant 1 on the one after.
        std::vector<int> ys;
        std::vector<bool> flips;
        std::vector<u8> priorities;
        std::vector<s16> tilts;
        for (int f = 0; f < 6 && s.inUse; f++)
        {
            Step();
            tilts.push_back(gOamMatrices[s.oam.matrixNum % OAM_MATRIX_COUNT].b);
            ys.push_back(s.y);
            flips.push_back(s.hFlip);
            priorities.push_back(s.oam.priority);
        }
        ASSERT_EQ(ys.size(), 6u);
        if (speed == 0)
        {
            for (size_t i = 1; i < ys.size(); i++)
                EXPECT_EQ(ys[i], ys[i - 1] + 1);
            for (size_t i = 0; i < flips.size(); i++)
            {
                EXPECT_EQ(flips[i], c.flippedAtStart);
                EXPECT_EQ(priorities[i], front);
            }
        }
        else
        {
            // The step that enters quadrant 1 still falls and marks the
            // pause; the next is the pause (no fall); the one after flips
            // it, takes it behind the battler and falls on.
            EXPECT_EQ(ys[1], ys[0] + 1);
            EXPECT_EQ(ys[2], ys[1]);
            EXPECT_EQ(ys[3], ys[2] + 1);
            EXPECT_EQ(flips[2], c.flippedAtStart);
            EXPECT_EQ(flips[3], !c.flippedAtStart);
            EXPECT_EQ(priorities[2], front);
            EXPECT_EQ(priorities[3], (front + 1) & 3);
        }
        // The feather tilts against its swing (base angle 0: the rotation
        // is -x2 / 2, so its sine entry has the opposite sign of x2).
        if (s.x2 != 0)
        {
            EXPECT_NE(tilts.back(), 0);
            EXPECT_LT(tilts.back() * s.x2, 0);
        }
        // It stops 30 lines below the battler's y.
        int stop = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y) + 30;
        int lastY = s.y + s.y2;
        for (int f = 0; f < 400 && gAnimScriptActive; f++)
        {
            if (s.inUse)
                lastY = s.y + s.y2;
            Step();
        }
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_GE(lastY, stop);
        EXPECT_LE(lastY, stop + 1);
    }
}

TEST_F(AnimFlying, TheFlyBallEntersFromTheAttackersCornerAndShowsTheAttackerAtItsEnd)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        Start([](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gFlyBallUpSpriteTemplate), 0x82, AnimArgs{0, 0, 0, 0x300});
            AA_waitforvisualfinish(a);
            AA_createsprite(a, ScrAddr(&gFlyBallAttackSpriteTemplate), 0x82, AnimArgs{10});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        Step();
        EXPECT_TRUE(AttackerPic().invisible);
        int id = -1;
        for (int f = 0; f < 200 && id < 0; f++)
        {
            Step();
            id = FindSprite(&gFlyBallAttackSpriteTemplate);
        }
        ASSERT_GE(id, 0);
        EXPECT_EQ(gSprites[id].x, attacker == 1 ? 272 : -32);
        EXPECT_EQ(gSprites[id].y, -32);
        EXPECT_TRUE(AttackerPic().invisible);
        int frames = 0;
        while (gAnimScriptActive && frames < 300)
        {
            Step();
            frames++;
        }
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_FALSE(AttackerPic().invisible);
        EXPECT_GT(frames, 10);   // it flies on past the line's end
    }
}

TEST_F(AnimFlying, TheVisibilityTaskAndTheDiveBallHideAndShowTheAttacker)
{
    Report hidden = Run([](ScriptAsm *a) {
        AA_createsprite(a, ScrAddr(&gDiveBallSpriteTemplate), 0x82, AnimArgs{0, 0, 0, 0x200});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    EXPECT_TRUE(hidden.ended);
    EXPECT_TRUE(AttackerPic().invisible);
    Report shown = Run([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_SetAttackerVisibility), 5, AnimArgs{1});
        AA_end(a);
    });
    EXPECT_FALSE(AttackerPic().invisible);
    Run([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_SetAttackerVisibility), 5, AnimArgs{0});
        AA_end(a);
    });
    EXPECT_TRUE(AttackerPic().invisible);
}

// Eight splats one every 4 frames; with room for only three the script
// still ends, the missing ones not counted.
TEST_F(AnimFlying, DrillPeckRingEndsWithAFullSpritePool)
{
    for (int room : {MAX_SPRITES, 3, 0})
    {
        SCOPED_TRACE(testing::Message() << "room " << room);
        Setup(0, false);
        std::vector<u8> filler;
        int used = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            used += gSprites[i].inUse;
        while (used < MAX_SPRITES - room)
        {
            filler.push_back(CreateInvisibleSprite(SpriteCallbackDummy));
            used++;
        }
        int most = 0;
        Start([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_DrillPeckHitSplats), 5, AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        int frames = 0;
        while (gAnimScriptActive && frames < 300)
        {
            Step();
            frames++;
            int n = 0;
            for (int i = 0; i < MAX_SPRITES; i++)
                n += gSprites[i].inUse && gSprites[i].template_ == &gFlashingHitSplatSpriteTemplate;
            most = std::max(most, n);
        }
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_LE(most, std::max(room, 0));
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        FreeSprites(filler);
    }
}

// Colours 1-8 of the tornado palette turn one place every interval + 1
// frames; an unloaded tag leaves every palette alone.
TEST_F(AnimFlying, TheTornadoPaletteTurnsOnlyWhenLoaded)
{
    for (bool loaded : {true, false})
    {
        SCOPED_TRACE(loaded ? "loaded" : "not loaded");
        Setup(0, false);
        InstallEffectSprites();
        Start([loaded](ScriptAsm *a) {
            if (loaded)
                AA_loadspritegfx(a, 10009);
            AA_delay(a, 1);
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_AnimateGustTornadoPalette), 5, AnimArgs{1, 4});
            AA_waitforvisualfinish(a);
            AA_delay(a, 20);
            AA_end(a);
        });
        Step();
        u8 slot = IndexOfSpritePaletteTag(10009);
        if (loaded)
        {
            ASSERT_LT(slot, 16);
            for (int i = 1; i <= 8; i++)
                gPlttBufferFaded[0x100 + slot * 16 + i] = (u16)(0x100 + i);
        }
        else
        {
            EXPECT_EQ(slot, 0xFF);
        }
        static u16 before[PLTT_BUFFER_SIZE];
        memcpy(before, gPlttBufferFaded, sizeof(before));
        for (int f = 0; f < 12; f++)
            Step();
        EXPECT_TRUE(gAnimScriptActive);   // still in the closing delay
        if (loaded)
        {
            // Turned on its second and fourth steps: two places.
            const u16 *c = &gPlttBufferFaded[0x100 + slot * 16];
            const u16 want[9] = {before[0x100 + slot * 16], 0x107, 0x108, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106};
            for (int i = 0; i <= 8; i++)
                EXPECT_EQ(c[i], want[i]) << "colour " << i;
        }
        else
        {
            EXPECT_EQ(memcmp(before, gPlttBufferFaded, sizeof(before)), 0);
        }
        for (int f = 0; f < 40 && gAnimScriptActive; f++)
            Step();
        EXPECT_FALSE(gAnimScriptActive);
    }
}

}   // namespace
