// Flying and falling sprites in the animation world: the wish star's flight
// and its uncounted twinkles, the meteor star's path, how long the rising,
// falling and drifting sprites live from both sides, and the barrage ball.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_probe;

namespace {

constexpr u16 kSwallowOrbTag = 10286;
const u16 kOwnTags[] = {10152, 10016, 10252, 10254, ANIM_TAG_GOLD_STARS, kSwallowOrbTag, 10189, 10228,
                        10229, 10230, 10087, 10238, 10239, 10240, 10242, 10053, 10241};

// Every sequence of this family: one frame of 2 ticks, then the end.
void FillSequences()
{
    BATTLE_ANIM_EFFECTS_3_ANIMS(ANIM_TEST_TWO_TICK_ANIMS)
    BATTLE_ANIM_EFFECTS_3_AFFINES(ANIM_TEST_TWO_TICK_AFFINES)
}

class Trails : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(); }

    static void Prepare()
    {
        Install(false);
        InstallEffectSprites();
        FillSequences();
        gSwallowBlueOrbTag[0] = kSwallowOrbTag;
        SetEffects3TemplateTags();
        BorrowFirstEffectSheet(kOwnTags);
    }
};

TEST_F(Trails, EachEndsFromBothSides)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        int life;   // frames; 0: ends, not timed
    } cases[] = {
        // 4624 / 72 rounded up: the first step past 288 pixels of travel.
        {"wish star", &gWishStarSpriteTemplate, {}, 65},
        {"meteor star, 4 frames", &gMeteorMashStarSpriteTemplate, {-10, -20, 10, 20, 4}, 5},
        {"meteor star, no frames", &gMeteorMashStarSpriteTemplate, {-10, -20, 10, 20, 0}, 1},
        {"black smoke, 5 frames", &gBlackSmokeSpriteTemplate, {0, 0, 0x180, 1, 5}, 6},
        {"black smoke, no frames", &gBlackSmokeSpriteTemplate, {0, 0, 0x180, 0, 0}, 1},
        {"spikes", &gSpikesSpriteTemplate, {0, 0, 12, 4, 20}, 0},
        {"swallowed orb", &gSwallowBlueOrbSpriteTemplate, {0, 0}, 0},
        {"pawprint", &gAssistPawprintSpriteTemplate, {10, 20, 100, 80, 16}, 0},
        {"roar noise line, up", &gRoarNoiseLineSpriteTemplate, {8, 0, 0}, 14},
        {"roar noise line, level", &gRoarNoiseLineSpriteTemplate, {8, 0, 2}, 14},
        {"confetti from the right", &gFlatterConfettiSpriteTemplate, {1}, 31},
        // 5 pixels a step across 240.
        {"petal", &gSweetScentPetalSpriteTemplate, {40, 2, 0}, 49},
        {"petal, sequence beyond the table", &gSweetScentPetalSpriteTemplate, {40, 9, 0}, 49},
        // Changes on frames 59, 61, 63 and 65.
        {"yawn cloud", &gYawnCloudSpriteTemplate, {1}, 65},
        // 2 a frame until past 40 up.
        {"rapid spin, rising", &gRapidSpinSpriteTemplate, {0, 0, 0, -40, 8, -2}, 21},
        {"rapid spin, falling", &gRapidSpinSpriteTemplate, {1, 4, -40, 0, 8, 2}, 21},
        // A y step of 0 or pointing away never passes the end: it ends at once.
        {"rapid spin, rising with no step", &gRapidSpinSpriteTemplate, {0, 0, 0, -40, 8, 0}, 1},
        {"rapid spin, rising with a step down", &gRapidSpinSpriteTemplate, {0, 0, 0, -40, 8, 2}, 1},
        {"rapid spin, falling with a step up", &gRapidSpinSpriteTemplate, {1, 4, -40, 0, 8, -2}, 1},
        {"rapid spin, end at the start", &gRapidSpinSpriteTemplate, {1, 4, 0, 0, 8, 0}, 1},
        {"weak anger mark", &gWeakFrustrationAngerMarkSpriteTemplate, {}, 0},
        {"pain split", &gPainSplitProjectileSpriteTemplate, {0, 10, 0}, 0},
        {"letter z", &gLetterZSpriteTemplate, {0, 0, 4, -2}, 0},
        {"teal alert", &gTealAlertSpriteTemplate, {0, 0, 10}, 0},
        {"tri attack triangle", &gTriAttackTriangleSpriteTemplate, {}, 0},
        {"green star", &gGreenStarSpriteTemplate, {20, 0x300}, 0},
        // Never rising, it reaches neither trailer.
        {"green star, no rise", &gGreenStarSpriteTemplate, {20, 0}, 21},
    };
    for (const Case &c : cases)
        for (u8 attacker : {0, 1})
        {
            SCOPED_TRACE(std::string(c.name) + (attacker == 0 ? " (player attacking)" : " (foe attacking)"));
            Prepare();
            Sides(attacker, attacker ^ 1);
            ExpectLifeByHand(c.t, c.args, c.life);

            Prepare();
            Sides(attacker, attacker ^ 1);
            Report report = RunOne(c.t, c.t->tileTag, c.args);
            EXPECT_TRUE(report.ended);
            EXPECT_TRUE(report.errors.empty());
            if (c.t == &gWishStarSpriteTemplate || c.t == &gMeteorMashStarSpriteTemplate)
            {
                // The uncounted twinkles outlive the script by at most their
                // 60 frames.
                for (int f = 0; f < 60; f++)
                    Frame();
                EXPECT_EQ(Take().sprites, report.before.sprites);
            }
            else
            {
                ExpectNoLeak(report);
            }
        }
}

TEST_F(Trails, WishStarCrossesTheScreenAwayFromTheAttacker)
{
    struct Case
    {
        u8 attacker;
        s16 startX, lastX;
    } cases[] = {{0, 256, -32}, {1, -16, 272}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.attacker);
        Prepare();
        Sides(c.attacker, c.attacker ^ 1);
        LoadTag(ANIM_TAG_GOLD_STARS);
        u8 id = Make(&gWishStarSpriteTemplate, {});
        EXPECT_EQ(gSprites[id].x, c.startX);
        Life life = RunToEnd(id);
        // Shown for the last time on the edge itself.
        EXPECT_EQ(life.lastX, c.lastX);
        // A twinkle every third step of 64 whole ones, none counted; the
        // first two have run their 60 frames.
        EXPECT_EQ(SpritesWith(&gMiniTwinklingStarSpriteTemplate), 19);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Trails, MeteorStarMirrorsItsPathByTargetSide)
{
    struct Case
    {
        u8 target;
        s16 startDx, lastDx;
    } cases[] = {{1, -10, 5}, {0, 10, -5}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.target);
        Prepare();
        Sides(c.target ^ 1, c.target);
        LoadTag(ANIM_TAG_GOLD_STARS);
        u8 id = Make(&gMeteorMashStarSpriteTemplate, {-10, -20, 10, 20, 4});
        EXPECT_EQ(gSprites[id].x, PicX(c.target) + c.startDx);
        EXPECT_EQ(gSprites[id].y, PicY(c.target) - 20);
        Life life = RunToEnd(id);
        // Last shown three quarters along, before the step that ends it.
        EXPECT_EQ(life.lastX, PicX(c.target) + c.lastDx);
        EXPECT_EQ(life.lastY, PicY(c.target) + 10);
        // Twinkles on frames 0, 2 and 4.
        EXPECT_EQ(SpritesWith(&gMiniTwinklingStarSpriteTemplate), 3);
    }
}

Report RunBarrage()
{
    ScriptAsm *a = BeginScript("barrage");
    AA_loadspritegfx(a, 10254);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_BarrageBall), 2, AnimArgs{});
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, 10254);
    AA_end(a);
    FinishScript();
    return RunAnim(Kind::General, kScriptEntry, 300);
}

TEST_F(Trails, GreenStarWaitsForItsTrailersOrTheirAbsence)
{
    struct Case
    {
        const char *name;
        int free;   // sprite slots left before it is made
        int life;
    } cases[] = {
        // 3 pixels a frame: the trailers show on frames 3 and 6 and rise 20
        // frames each; the last hides on frame 25 and all go on frame 26.
        {"both trailers", 64, 26},
        // Only the first: it hides on frame 22.
        {"one trailer", 2, 23},
        // Counted as finished: the star ends on its own 20 frames.
        {"no trailer", 1, 21},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare();
        LoadTag(10241);
        std::vector<u8> taken;
        int used = 0;
        for (const Sprite &s : gSprites)
            used += s.inUse;
        while ((int)taken.size() < MAX_SPRITES - used - c.free)
            taken.push_back(CreateSprite(&gDummySpriteTemplate, 0, 0, 0));
        u8 id = Make(&gGreenStarSpriteTemplate, {20, 0x300});
        Life life = RunToEnd(id);
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(SpritesWith(&gGreenStarSpriteTemplate), 0);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        for (u8 t : taken)
            DestroySprite(&gSprites[t]);
    }
}

TEST_F(Trails, BarrageBallArcsBlinksAndGoes)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Prepare();
        Sides(attacker, attacker ^ 1);
        Report report = RunBarrage();
        EXPECT_TRUE(report.ended);
        EXPECT_TRUE(report.errors.empty());
        ExpectNoLeak(report);
    }
}

TEST_F(Trails, BarrageWithNoFreeSpriteEndsAtOnce)
{
    LoadTag(10254);
    std::vector<u8> taken = FillSpritePoolWith(&gDummySpriteTemplate);
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_BarrageBall, 5);
    Frame();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    FreeSprites(taken);
}

}   // namespace
