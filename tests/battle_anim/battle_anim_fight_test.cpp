// The fighting effects in the animation world: every effect ends with
// nothing left behind for an attacker on either side, arguments the script
// reads back, the random fist's draws and its splat (also with no sprite
// free), the brick wall with no shaking, the arm thrust's turns and the
// uppercut's layer scroll and restore, with the pack's data and zero data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_fight.h"
#include "battle_anim/battle_anim_normal.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/random.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;
using namespace effect_probe;

namespace {

// Setup and ZeroData are static, so a test can rebuild the world in the middle of a loop and a
// lambda without captures can call them. SetUp gives the plain case, a single battle with battler
// 0 attacking, and a test that needs another side calls Setup again.
class Fight : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // The parameter order is the reverse of InstallEffectWorld's. Since u8 and bool convert to
    // each other silently, swapped arguments would still compile. The turn goes back to 0 here
    // because the arm thrust reads it to choose its side.
    static void Setup(u8 attacker, bool doubleBattle)
    {
        InstallEffectWorld(doubleBattle, attacker);
        gBattlerAttacker = attacker;
        gAnimMoveTurn = 0;
    }

    static void ZeroData()
    {
        BATTLE_ANIM_FIGHT_ANIMS(ANIM_TEST_ZERO_CMDS)
        BATTLE_ANIM_FIGHT_AFFINES(ANIM_TEST_ZERO_CMDS)
    }
};

// Each row gives a name, a sprite template or a task, the arguments and, further on, a tag to
// load, the argument index to check and the value wanted there. An index of -1 checks nothing. The
// table is built once and shared, so a test that needs another value changes a copy.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        {"humanoid foot", &sUnusedHumanoidFootSpriteTemplate, nullptr, {4, 4}, 0},
        {"karate chop", &gKarateChopSpriteTemplate, nullptr, {-16, 0, 0, 0, 10, 1, 3, 1}, 0},
        {"jump kick", &gJumpKickSpriteTemplate, nullptr, {-16, 0, 0, 0, 10, 1, 1, 0}, 0},
        {"fist", &gFistFootSpriteTemplate, nullptr, {0, 0, 8, 1, 0}, 0},
        // The chosen sequence stays in args[2] for the script.
        {"random fist", &gFistFootRandomPosSpriteTemplate, nullptr, {1, 6, -1}, 0, 10143},
        {"random fist, no stay", &gFistFootRandomPosSpriteTemplate, nullptr, {0, 0, 2}, 0, 10143, 2, 2},
        {"cross chop", &gCrossChopHandSpriteTemplate, nullptr, {0, 0, 0}, 0},
        {"cross chop flipped", &gCrossChopHandSpriteTemplate, nullptr, {0, 0, 1}, 0},
        // args[2] is negated for a foe and stays so.
        {"sliding kick", &gSlidingKickSpriteTemplate, nullptr, {-32, 0, 48, 16, 512, 4}, 0, 0, 2, 48},
        {"spinning kick", &gSpinningHandOrFootSpriteTemplate, nullptr, {0, 0, 1, 6}, 0},
        {"mega punch", &gMegaPunchKickSpriteTemplate, nullptr, {0, 0, 0, 6}, 0},
        {"stomp", &gStompFootSpriteTemplate, nullptr, {0, -32, 10}, 0},
        {"dizzy duck", &gDizzyPunchDuckSpriteTemplate, nullptr, {0, -16, 128, 8}, 0},
        {"brick wall", &gBrickBreakWallSpriteTemplate, nullptr, {1, 0, 0, 10, 12}, 0},
        {"brick wall, no shaking", &gBrickBreakWallSpriteTemplate, nullptr, {1, 0, 0, 10, 0}, 0},
        {"brick shard", &gBrickBreakWallShardSpriteTemplate, nullptr, {1, 2, 0, 0}, 0},
        {"brick shard, bad index", &gBrickBreakWallShardSpriteTemplate, nullptr, {1, 7, 0, 0}, 0},
        {"superpower orb", &gSuperpowerOrbSpriteTemplate, nullptr, {0}, 0, 0, -1, 0, true},
        {"superpower orb from the target", &gSuperpowerOrbSpriteTemplate, nullptr, {1}, 0, 0, -1, 0, true},
        {"superpower rock", &gSuperpowerRockSpriteTemplate, nullptr, {40, 768, 2, 12}, 0},
        {"superpower fireball", &gSuperpowerFireballSpriteTemplate, nullptr, {0}, 0},
        {"superpower fireball back", &gSuperpowerFireballSpriteTemplate, nullptr, {1}, 0},
        {"arm thrust", &gArmThrustHandSpriteTemplate, nullptr, {8, 0, 6, 1}, 0},
        {"arm thrust, no frames", &gArmThrustHandSpriteTemplate, nullptr, {8, 0, 0, 1}, 0},
        {"small scratch", &gRevengeSmallScratchSpriteTemplate, nullptr, {0, 0, 1}, 0},
        {"big scratch", &gRevengeBigScratchSpriteTemplate, nullptr, {0, 0, 0}, 0},
        {"focus fist", &gFocusPunchFistSpriteTemplate, nullptr, {}, 0},
    };
    return rows;
}

TEST_F(Fight, EveryEffectEndsAndLeavesNothing)
{
    // Each combination gets a fresh world, so nothing left by one effect can hide or cause a
    // failure in the next.
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Row run = row;
        // The table holds 48, the value for battler 0's side; with battler 1 attacking the word
        // ends as -48. The template is part of the test because a random fist row also checks
        // args[2], and its wanted 2 keeps its sign.
        if (row.argCheck == 2 && row.sprite == &gSlidingKickSpriteTemplate && attacker == 1)
            run.argWant = (s16)-row.argWant;
        Report r = RunRow(run);
        ExpectCleanRun(r);
        // A script that saw the wanted word waited longer than one
        // looking for another value.
        if (row.argCheck >= 0)
        {
            // Moving the wanted value by 1000 makes a match impossible: 48 becomes 1048 and -48
            // becomes 952. The longer first run then shows that the value really was in the
            // argument, which a frame count alone could not.
            Row other = run;
            other.argWant = (s16)(run.argWant + 1000);
            // The first run has used up its world, so the second starts from a new one and the two
            // frame counts differ only through the wanted value.
            Setup(attacker, doubleBattle);
            EXPECT_GT(r.frames, RunRow(other).frames);
        }
    });
}

TEST_F(Fight, TheZeroPackEndsEveryEffect)
{
    // The callback must zero the data after Setup, so that the world is in place when the
    // animation and affine commands are cleared.
    ExpectZeroPackRows(Rows(), [] {
        Setup(0, false);
        ZeroData();
    });
}

// The test makes the same draws as the effect from the same seed, then seeds again and creates the
// fist. An added, dropped or swapped draw in the effect shifts the later ones and shows up as a
// wrong sequence or position.
TEST_F(Fight, RandomFistDrawsInOrder)
{
    struct Case
    {
        u8 battler;   // args[0]: 0 the attacker (player side), 1 the target
        s16 sequence;
    } cases[] = {{0, -1}, {1, -1}, {0, 3}, {1, 4}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << (int)c.battler << ", " << c.sequence);
        Setup(0, false);
        LoadTag(10143);
        LoadTag(ANIM_TAG_IMPACT);
        SeedRng(0x1234);
        u8 b = c.battler == 0 ? 0 : 1;
        // Half the width and a quarter of the height are the moduli of the draws. A 64 by 64
        // picture gives 32 and 16, so the fist lands up to 31 pixels to either side and 15 up or
        // down before the lift below.
        s16 w = GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_WIDTH) / 2;
        s16 h = GetBattlerSpriteCoordAttr(b, BATTLER_COORD_ATTR_HEIGHT) / 4;
        // Only a negative sequence costs a draw. With -1 there are five draws in all, with a given
        // sequence four, and the first of those is then the x offset.
        s16 seq = c.sequence < 0 ? (s16)(Random() % 5) : c.sequence;
        // The two initialisers run from left to right, so x is drawn before y. Both signs are
        // drawn after both sizes.
        s16 dx = (s16)(Random() % w), dy = (s16)(Random() % h);
        if (Random() & 1)
            dx = (s16)-dx;
        if (Random() & 1)
            dy = (s16)-dy;
        // The lift comes after the sign, so it points up in both cases: 5 becomes -11 and -5
        // becomes -21. Only battler 0's side has it.
        if (b == 0)
            dy -= 16;
        SeedRng(0x1234);
        u8 id = Make(&gFistFootRandomPosSpriteTemplate, {c.battler, 5, c.sequence});
        EXPECT_EQ(gBattleAnimArgs[2], seq);
        EXPECT_EQ(gSprites[id].animNum, seq);
        EXPECT_EQ(gSprites[id].x, PicX(b) + dx);
        EXPECT_EQ(gSprites[id].y, PicY(b) + dy);
        // data[7] links the fist to its splat. The assertion stops the test before a failed
        // creation could be used as an index into gSprites.
        u8 splat = (u8)gSprites[id].data[7];
        ASSERT_LT(splat, MAX_SPRITES);
        EXPECT_EQ(gSprites[splat].template_, &gBasicHitSplatSpriteTemplate);
        EXPECT_EQ(gSprites[splat].x, gSprites[id].x);
        EXPECT_EQ(gSprites[splat].subpriority, gSprites[id].subpriority + 1);
        Life life = RunToEnd(id);
        // The life is args[1], here 5 frames. The splat and the affine matrices have to be given
        // back with the fist, since nothing else in this test frees them.
        EXPECT_EQ(life.frames, 5);
        EXPECT_FALSE(gSprites[splat].inUse);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST_F(Fight, RandomFistWithNoSpriteForItsSplat)
{
    LoadTag(10143);
    LoadTag(ANIM_TAG_IMPACT);
    std::vector<u8> filler;
    // One slot stays free on purpose: the fist takes it and the creation of its splat then fails.
    while (SpritesInUse() < MAX_SPRITES - 1)
        filler.push_back(CreateInvisibleSprite(SpriteCallbackDummy));
    u8 id = Make(&gFistFootRandomPosSpriteTemplate, {1, 3, 0});
    ASSERT_LT(id, MAX_SPRITES);
    // MAX_SPRITES in data[7] marks a missing splat, and the fist's end has to respect it.
    EXPECT_EQ(gSprites[id].data[7], MAX_SPRITES);
    Life life = RunToEnd(id);
    EXPECT_EQ(life.frames, 3);
    // The count shows both that the fist is gone and that every filler is still there; a wrong
    // destroy at the end would make it one lower.
    EXPECT_EQ(SpritesInUse(), MAX_SPRITES - 1);
    for (u8 f : filler)
        DestroySprite(&gSprites[f]);
}

// The life is the delay plus the shaking frames, but at least one frame: 6 + 0 gives 6, 6 + 10
// gives 16 and 0 + 0 gives 1.
TEST_F(Fight, BrickWallWithoutShakingEndsAfterItsDelay)
{
    struct Case
    {
        s16 delay, shake;
        int life;
        bool moved;
    } cases[] = {{6, 0, 6, false}, {6, 10, 16, true}, {0, 0, 1, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.delay << ", " << c.shake);
        Setup(0, false);
        LoadTag(10167);
        u8 id = Make(&gBrickBreakWallSpriteTemplate, {1, 0, 0, c.delay, c.shake});
        bool moved = false;
        // The flag gathers over the whole life, because a shaking wall can be back at offset 0 in
        // the frame where it is looked at.
        Life life = RunToEnd(id, 100, [&moved](Sprite &s, int) { moved |= s.x2 != 0; });
        EXPECT_EQ(life.frames, c.life);
        EXPECT_EQ(moved, c.moved);
    }
}

// Both turns use the same arguments, so a difference can come only from gAnimMoveTurn. The sprite
// is destroyed without running a frame, as only its starting offsets and sequence count.
TEST_F(Fight, ArmThrustComesFromTheOtherSideOnTheNextTurn)
{
    LoadTag(10143);
    s16 x2[2];
    u8 anim[2];
    for (u8 turn : {0, 1})
    {
        gAnimMoveTurn = turn;
        u8 id = Make(&gArmThrustHandSpriteTemplate, {10, 4, 6, 1});
        x2[turn] = gSprites[id].x2;
        anim[turn] = gSprites[id].animNum;
        EXPECT_EQ(gSprites[id].y2, 4);
        DestroyAnimSprite(&gSprites[id]);
    }
    // The two offsets are compared with each other, which leaves open which turn comes from which
    // side.
    EXPECT_EQ(x2[0], -x2[1]);
    EXPECT_EQ(anim[0] + anim[1], 3);   // sequences 1 and 2
}

TEST_F(Fight, UppercutScrollsLayerThreeAndRestoresIt)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        Setup(attacker, false);
        gBattle_BG3_X = 0;
        gBattle_BG3_Y = 0;
        // args[7] is the task's stop signal: it scrolls while the word is 0 and ends on -1. It has
        // to be cleared before the first pass.
        gBattleAnimArgs[7] = 0;
        u8 task = CreateTask(AnimTask_MoveSkyUppercutBg, 5);
        ASSERT_NE(task, TASK_NONE);
        // CreateTask does not count the task as a visual one, so the test does it by hand; the
        // task's own end brings the count back to 0.
        gAnimVisualTaskCount++;
        // Setting this after CreateTask still works because the task reads its arguments in its
        // first pass. The 4 is the number of frames before the sideways scroll starts.
        gBattleAnimArgs[0] = 4;
        std::vector<int> xs, ys;
        for (int f = 0; f < 8; f++)
        {
            RunTasks();
            // The cast reads the scroll as a signed word, so a step below 0 compares as -5 and not
            // as a large positive number.
            xs.push_back((s16)gBattle_BG3_X);
            ys.push_back((s16)gBattle_BG3_Y);
        }
        // 11 pixels a frame down; after 4 frames 5 a frame sideways, away
        // from the target (the fractions carried).
        int side = attacker == 0 ? -1 : 1;
        EXPECT_EQ(ys, (std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88}));
        EXPECT_EQ(xs, (std::vector<int>{0, 0, 0, 0, 5 * side, 10 * side, 15 * side, 20 * side}));
        // One pass after the signal is enough to end the task and put both scrolls back to 0, from
        // 88 down and 20 sideways.
        gBattleAnimArgs[7] = -1;
        RunTasks();
        EXPECT_FALSE(FuncIsActiveTask(AnimTask_MoveSkyUppercutBg));
        EXPECT_EQ(gBattle_BG3_X, 0);
        EXPECT_EQ(gBattle_BG3_Y, 0);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

}   // namespace
