// Gesture, marker and orbit sprites in the animation world: how long each
// lives from both sides, the clapping hands' meeting and sound, the block
// mark's fall, the orb's radii, the blinking exclamation, the glare's dot
// pairs, and the moved wish and twinkling star templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/trig.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_probe;

namespace {

constexpr u16 kExclamationTag = 10285;
const u16 kOwnTags[] = {10027, 10192, 10247, 10250, 10277, 10236, 10242, 10248, 10233, kExclamationTag};

// Every sequence of this family: one frame of 2 ticks, then the end.
void FillSequences()
{
    BATTLE_ANIM_EFFECTS_3_ANIMS(ANIM_TEST_TWO_TICK_ANIMS)
    BATTLE_ANIM_EFFECTS_3_AFFINES(ANIM_TEST_TWO_TICK_AFFINES)
}

class Gestures : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(false); }

    static void Prepare(bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
        FillSequences();
        gSmellingSaltExclamationTag[0] = kExclamationTag;
        SetEffects3TemplateTags();
        // This family's tags show the first effect sheet under their own tag.
        BorrowFirstEffectSheet(kOwnTags);
    }
};

// --- Lives ---

TEST_F(Gestures, EachEndsOnItsFrameFromBothSides)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        int life;   // frames, the creation frame counted; 0: ends, not timed
    } cases[] = {
        // 6 frames in and 6 out per clap.
        {"right hand, one clap", &gClappingHandSpriteTemplate, {0, 0, 0, 0, 1}, 12},
        {"left hand, two claps", &gClappingHandSpriteTemplate, {0, 0, 1, 0, 2}, 24},
        {"silent hand, one clap", &gClappingHand2SpriteTemplate, {0, 0, 0, 0, 1}, 12},
        {"hand asked for no claps", &gClappingHandSpriteTemplate, {0, 0, 0, 0, 0}, 1},
        // 9 + 4 + 12 + 2 + 12 + 6 + 9 + 1 + 5.
        {"helping hand, right", &gHelpingHandClapSpriteTemplate, {0}, 60},
        {"helping hand, left", &gHelpingHandClapSpriteTemplate, {1}, 60},
        // 24 nudging, 8 waiting, 14 per jab.
        {"smelling salts, two jabs", &gSmellingSaltsHandSpriteTemplate, {0, 1, 2}, 60},
        {"smelling salts, one jab", &gSmellingSaltsHandSpriteTemplate, {1, 0, 1}, 46},
        // Hidden on changes 1 and 3.
        {"exclamation, period 1, 2 blinks", &gSmellingSaltExclamationSpriteTemplate, {0, 1, 2}, 3},
        {"exclamation, period 3, 2 blinks", &gSmellingSaltExclamationSpriteTemplate, {1, 3, 2}, 9},
        // 10 out and 10 back, the first step run by the creation itself.
        {"reversal orb, 10 frames", &gReversalOrbSpriteTemplate, {10, 0}, 19},
        {"leer", &gLeerSpriteTemplate, {4, -2}, 0},
        {"fang", &gFangSpriteTemplate, {}, 0},
        {"knock off strike", &gKnockOffStrikeSpriteTemplate, {4, 8}, 0},
        {"smoke ball cloud", &gSmokeBallEscapeCloudSpriteTemplate, {1, 4, 0, 5}, 0},
        {"smoke ball cloud, sequence beyond the table", &gSmokeBallEscapeCloudSpriteTemplate, {200, 4, 0, 5}, 0},
    };
    for (const Case &c : cases)
        for (u8 attacker : {0, 1})
        {
            SCOPED_TRACE(std::string(c.name) + (attacker == 0 ? " (player attacking)" : " (foe attacking)"));
            Prepare(false);
            Sides(attacker, attacker ^ 1);
            ExpectLifeByHand(c.t, c.args, c.life);
            EXPECT_EQ(gOamMatrixAllocBitmap, 0u);

            Prepare(false);
            Sides(attacker, attacker ^ 1);
            Report report = RunOne(c.t, c.t->tileTag, c.args);
            EXPECT_TRUE(report.ended);
            EXPECT_TRUE(report.errors.empty());
            ExpectNoLeak(report);
        }
}

TEST_F(Gestures, BlockMarkFallsFartherOntoThePlayerSide)
{
    // 10 or 15 falling, 32 and 22 bouncing, 9 waiting, 63 blinking.
    struct Case
    {
        u8 target;
        int life;
        s16 firstY2;
    } cases[] = {{1, 136, -96}, {0, 141, -144}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.target);
        Prepare(false);
        Sides(c.target ^ 1, c.target);
        LoadTag(10250);
        u8 id = Make(&gBlockXSpriteTemplate, {});
        EXPECT_EQ(gSprites[id].y2, c.firstY2);
        EXPECT_EQ(gSprites[id].y, PicY(c.target));
        Life life = RunToEnd(id);
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// --- Hands ---

TEST_F(Gestures, HandsMeetAtTheMiddleAndOnlyTheRightOneSounds)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        s16 hand;
        bool sounds;
    } cases[] = {
        {"right", &gClappingHandSpriteTemplate, 0, true},
        {"left", &gClappingHandSpriteTemplate, 1, false},
        {"right, window shape", &gClappingHand2SpriteTemplate, 0, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(false);
        orvane_test::ArmSoundEffect(215);
        LoadTag(10247);
        u8 id = Make(c.t, {5, 6, c.hand, 0, 1});
        EXPECT_EQ(gSprites[id].x, BaseX(0) + 5);
        EXPECT_EQ(gSprites[id].y, BaseY(0) + 6);
        int met = 0;
        RunToEnd(id, 100, [&](Sprite &s, int frame) {
            if (s.x2 == 0 && met == 0)
                met = frame;
        });
        // Six steps of 2 from 12 away.
        EXPECT_EQ(met, 6);
        EXPECT_EQ(orvane_test::SoundEffectPlayed(215), c.sounds);
    }
}

// --- Markers ---

TEST_F(Gestures, ExclamationWithPeriodOneTogglesEveryFrame)
{
    LoadTag(kExclamationTag);
    u8 id = Make(&gSmellingSaltExclamationSpriteTemplate, {1, 1, 5});
    EXPECT_FALSE(gSprites[id].invisible);
    std::vector<bool> seen;
    RunToEnd(id, 100, [&](Sprite &s, int) { seen.push_back(s.invisible); });
    // Gone on its fifth hiding.
    std::vector<bool> expected = {true, false, true, false, true, false, true, false};
    EXPECT_EQ(seen, expected);
    EXPECT_GE(gSprites[id].y, 8);
}

TEST_F(Gestures, TwinklingStarGoesUncounted)
{
    LoadTag(ANIM_TAG_GOLD_STARS);
    u8 id = Make(&gMiniTwinklingStarSpriteTemplate, {});
    s16 lift = gSprites[id].y2;
    EXPECT_LE(lift, 7);
    EXPECT_GE(lift, -7);
    Life life = RunToEnd(id);
    EXPECT_EQ(life.frames, 60);
    // DestroySprite leaves the script's count alone.
    EXPECT_EQ(gAnimVisualTaskCount, 1);
}

// --- Orbits ---

TEST_F(Gestures, ReversalOrbRadiiGrowThenShrinkBack)
{
    LoadTag(10236);
    u8 id = Make(&gReversalOrbSpriteTemplate, {40, 64});
    int widest = 0;
    s16 lastX2 = 0, lastY2 = 0;
    RunToEnd(id, 200, [&](Sprite &s, int) {
        widest = std::max(widest, (int)std::abs(s.x2));
        lastX2 = s.x2;
        lastY2 = s.y2;
    });
    // 40 steps of 0x400 reach a high byte of 160: a signed -96.
    EXPECT_GT(widest, 90);
    EXPECT_LE(std::abs(lastX2), 8);
    EXPECT_LE(std::abs(lastY2), 2);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(Gestures, KnockOffStrikeCirclesByTargetSide)
{
    struct Case
    {
        u8 target;
        s16 x, step;
    } cases[] = {{1, (s16)(PicX(1) + 4), 11}, {0, (s16)(PicX(0) - 4), -11}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.target);
        Prepare(false);
        Sides(c.target ^ 1, c.target);
        LoadTag(10277);
        u8 id = Make(&gKnockOffStrikeSpriteTemplate, {4, 8});
        Frame();
        EXPECT_EQ(gSprites[id].x, c.x);
        EXPECT_EQ(gSprites[id].data[0], c.step);
        u8 angle = (u8)(192 + c.step);
        EXPECT_EQ(gSprites[id].x2, Cos(angle, 20));
        EXPECT_EQ(gSprites[id].y2, Sin(angle, 20));
        RunToEnd(id);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

// --- Glare ---

TEST(GlareEyeDotCoords, SplitsTheLineInElevenSteps)
{
    struct Case
    {
        s16 sx, sy, ex, ey;
        u8 n;
        s16 x, y;
    } cases[] = {
        {10, 20, 120, 75, 0, 10, 20},
        {10, 20, 120, 75, 12, 120, 75},
        {10, 20, 120, 75, 200, 120, 75},
        {10, 20, 120, 75, 11, 120, 75},
        {100, 100, 0, 0, 11, 0, 0},   // truncated steps land just short
        {100, 100, 0, 0, 1, 90, 90},
        {-10, 5, 10, 5, 1, -9, 5},    // the shift rounds down
        {50, 50, 50, 50, 6, 50, 50},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.n);
        s16 x = 0, y = 0;
        GetGlareEyeDotCoords(c.sx, c.sy, c.ex, c.ey, 12, c.n, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(Gestures, GlareLaysThirteenPairsEvenOnOnePoint)
{
    for (u8 target : {0, 1})
    {
        SCOPED_TRACE(target);
        Prepare(false);
        Sides(0, target);
        LoadTag(10248);
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(AnimTask_GlareEyeDots, 5);
        ASSERT_LT(taskId, NUM_TASKS);
        int dots = 0, frames = 0;
        while (gTasks[taskId].isActive && frames < 200)
        {
            Frame();
            frames++;
            for (const Sprite &s : gSprites)
                if (s.inUse && s.template_ == &gGlareEyeDotSpriteTemplate && s.data[0] == 1)
                    dots++;
        }
        EXPECT_EQ(dots, 26);
        // Set up on frame 1, pairs on frames 2, 6, .. 50; the last lives 37
        // frames and the task sees it gone on the next.
        EXPECT_EQ(frames, 50 + 37);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Gestures, GlareWithNoFreeSpriteCountsNothing)
{
    LoadTag(10248);
    std::vector<u8> taken = FillSpritePoolWith(&gDummySpriteTemplate);
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_GlareEyeDots, 5);
    int frames = 0;
    while (gTasks[taskId].isActive && frames < 200)
    {
        Frame();
        frames++;
    }
    // The last pair's frame is 50; nothing to wait for after it.
    EXPECT_EQ(frames, 51);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    FreeSprites(taken);
}

}   // namespace
