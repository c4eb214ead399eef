// The ground effects in the animation world: every bone, dirt, dig, shake
// and fissure row ends clean for an attacker on either side, in singles and
// doubles, with the pack's data and with zero data; the shake's amplitude,
// swings and length, the power answer a script reads back, the dig's ground
// line cut and bounce, the rise from the hole and an absent attacker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_ground.h"
#include "effect_rows.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_rows;

namespace {

// Runs the ground effects in a simulated battle and checks both how they end and how they move
// sprites and background layers on the way. Setup builds the world, fills the command tables and
// zeroes the scroll positions; ZeroData, called after it, blanks the tables. The scene tests pass
// table rows through RunRow as script commands, then require a settled scene. The finer tests hand
// one task to DriveTask and sample the shared globals from a callback as it runs. Those globals
// carry over from one run to the next, so the case loops call Setup before each case.
class Ground : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // The target is the attacker's number with the lowest bit flipped, so 0 faces 1 and 1 faces 0.
    // A test may call this again after SetUp to replace the default of attacker 0 in singles.
    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        RunScanlineEffectEachFrame();
        InstallEffectSprites();
// Gives each affine script one frame that turns by 15 without scaling, then a jump back to it. The
// script never finishes by itself, so an effect cannot rely on the affine animation ending.
#define FILL_AFFINES(name, n)                                                \
    for (int s = 0; s < (n); s++)                                            \
    {                                                                        \
        name##Cmds[s * EFFECT_AFFINE_CMDS] = AFFINE_ANIM_FRAME(0, 0, 15, 1); \
        name##Cmds[s * EFFECT_AFFINE_CMDS + 1] = AFFINE_ANIM_JUMP(0);        \
    }
        BATTLE_ANIM_GROUND_ANIMS(ANIM_TEST_TWO_TICK_ANIMS)
        BATTLE_ANIM_GROUND_AFFINES(FILL_AFFINES)
#undef FILL_AFFINES
        Sides(attacker, attacker ^ 1);
        gBattlerAttacker = attacker;
        // With power 0 and a base argument of 0, a shake gets its smallest power-derived
        // amplitude, 3. Tests of other powers overwrite this after Setup.
        gAnimMovePower = 0;
        // ExpectRow wants the terrain at 0 after a row, and a terrain shake returns to wherever it
        // started, so the start has to be 0 here.
        gBattle_BG3_X = 0;
        gBattle_BG3_Y = 0;
        gBattle_BG1_X = gBattle_BG1_Y = gBattle_BG2_X = gBattle_BG2_Y = 0;
    }

    // Call this after Setup, which would otherwise fill the same tables again.
    static void ZeroData()
    {
        BATTLE_ANIM_GROUND_ANIMS(ANIM_TEST_ZERO_CMDS)
        BATTLE_ANIM_GROUND_AFFINES(ANIM_TEST_ZERO_CMDS)
    }

    static Sprite &Pic(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
};

// End frames by hand: sprite callbacks run in the frame after the script
// makes them; a shake of amplitude A with n full swings takes
// 2n + 8(A - 1) + 1 frames.
const std::vector<Row> &Rows()
{
    // The last two numbers of a row, where given, are an index into gBattleAnimArgs and the value
    // wanted there afterwards. The left dirt plume is passed 8 in args[2] and must leave -8 there;
    // the power query must leave 0 in args[15], since Setup sets the power to 0.
    static const std::vector<Row> rows = {
        {"bonemerang", &gBonemerangSpriteTemplate, nullptr, {}, 0},
        {"bone hit", &gSpinningBoneSpriteTemplate, nullptr, {0, 0, 16, 8, 10}, 0},
        {"sand scatter", &gSandAttackDirtSpriteTemplate, nullptr, {0, 0, 12}, 0},
        {"mud slap", &gMudSlapMudSpriteTemplate, nullptr, {4, -4, 12}, 0},
        {"mud rising", &gMudsportMudSpriteTemplate, nullptr, {0, 8, -4}, 0},
        {"mud rising left", &gMudsportMudSpriteTemplate, nullptr, {0, -8, 0}, 0},
        {"mud falling", &gMudsportMudSpriteTemplate, nullptr, {1, 100, 60}, 0},
        {"dirt plume", &gDirtPlumeSpriteTemplate, nullptr, {0, 0, 8, -24, 16, 10}, 0},
        {"dirt plume left", &gDirtPlumeSpriteTemplate, nullptr, {1, 1, 8, -24, 16, 10}, 0, 0, 2, -8},
        {"dirt mound left", &gDirtMoundSpriteTemplate, nullptr, {0, 0, 10}, 0},
        {"dirt mound right", &gDirtMoundSpriteTemplate, nullptr, {1, 1, 10}, 0},
        {"dig sink", nullptr, AnimTask_DigDownMovement, {0}, 0},
        {"dig disappear", nullptr, AnimTask_DigDownMovement, {1}, 0},
        {"dig underground", nullptr, AnimTask_DigUpMovement, {0}, 0},
        {"dig rise", nullptr, AnimTask_DigUpMovement, {1}, 0},
        {"shake attacker", nullptr, AnimTask_HorizontalShake, {0, 0, 2}, 0},
        {"shake target", nullptr, AnimTask_HorizontalShake, {1, 2, 3}, 0},
        {"shake partner, absent in singles", nullptr, AnimTask_HorizontalShake, {2, 0, 2}, 0},
        {"shake everyone", nullptr, AnimTask_HorizontalShake, {4, 1, 2}, 0},
        {"shake terrain", nullptr, AnimTask_HorizontalShake, {5, 0, 2}, 0},
        {"shake, amplitude below zero", nullptr, AnimTask_HorizontalShake, {0, -3, 2}, 0},
        {"shake, no full swings", nullptr, AnimTask_HorizontalShake, {0, 0, 0}, 0},
        {"power query", nullptr, AnimTask_IsPowerOver99, {}, 0, 0, 15, 0},
        {"fissure on the target", nullptr, AnimTask_PositionFissureBgOnBattler, {1, 2, 0}, 0},
    };
    return rows;
}

// The fissure holder outlives its command; a row stops it at once through
// args[7] holding its stop value (0), so the scene settles.
void ExpectRow(const Row &row)
{
    SCOPED_TRACE(row.name);
    Report r = RunRow(row);
    ExpectCleanRun(r);
    EXPECT_EQ(gBattle_BG3_X, 0);
    EXPECT_EQ(gBattle_BG3_Y, 0);
    // A scripted run must carry the scanline effect all the way to off. The tests that use
    // DriveTask see only the stop request.
    EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_OFF);
    // A negative index means the row has no argument to check.
    if (row.argCheck >= 0)
    {
        EXPECT_EQ(gBattleAnimArgs[row.argCheck], row.argWant);
    }
}

TEST_F(Ground, EveryRowEndsCleanOnEitherSideInSinglesAndDoubles)
{
    ForEachBattle([&](bool doubleBattle, u8 attacker) {
        for (const Row &row : Rows())
        {
            Setup(attacker, doubleBattle);
            ExpectRow(row);
        }
    });
}

TEST_F(Ground, EveryRowEndsCleanWithZeroData)
{
    for (const Row &row : Rows())
    {
        Setup(0, false);
        ZeroData();
        ExpectRow(row);
    }
}

// --- Shakes ---

TEST_F(Ground, ShakeAmplitudeSwingsAndLengthFollowPowerAndArguments)
{
    struct Case
    {
        u16 power;
        s16 base, swings;
        s16 amplitude;   // A
        bool over99;
    };
    // A base of 0 takes the amplitude from the power as power / 10 + 3, rounded down: 99 gives 9 +
    // 3 = 12 and 100 gives 13. Any other base ignores the power and gives base + 3, so base 2 at
    // power 40 gives 5.
    const Case cases[] = {
        {0, 0, 2, 3, false},
        {99, 0, 2, 12, false},
        {100, 0, 2, 13, true},
        {120, 0, 3, 15, true},
        {40, 2, 1, 5, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "power " << c.power << " base " << c.base);
        Setup(0, false);
        gAnimMovePower = c.power;
        Sprite &pic = Pic(0);
        int high = 0, low = 0;
        TaskRun run = DriveTask(AnimTask_HorizontalShake, {0, c.base, c.swings}, [&](int) {
            high = std::max<int>(high, pic.x2);
            low = std::min<int>(low, pic.x2);
        });
        EXPECT_TRUE(run.report.ended);
        // A sprite splits the amplitude between its two sides, with the odd pixel on the positive
        // one: 13 swings from +7 to -6.
        EXPECT_EQ(high, c.amplitude / 2 + (c.amplitude & 1));
        EXPECT_EQ(low, -(c.amplitude / 2));
        // For amplitude 3 and 2 swings this is 4 + 16 + 1 = 21 frames.
        EXPECT_EQ(run.frames, 2 * c.swings + 8 * (c.amplitude - 1) + 1);
        EXPECT_EQ(pic.x2, 0);

        DriveTask(AnimTask_IsPowerOver99, {});
        EXPECT_EQ(gBattleAnimArgs[ANIM_ARG_POWER_OVER_99], c.over99 ? 1 : 0);
    }
}

TEST_F(Ground, ScriptReadsThePowerAnswerThroughItsOwnWord)
{
    // The script waits longer only when the word holds the value it asks
    // about.
    const struct
    {
        u16 power;
        s16 answer;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {120, 1}};
    for (const auto &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "power " << c.power);
        Setup(0, false);
        gAnimMovePower = c.power;
        Report seen = RunRow({"power query", nullptr, AnimTask_IsPowerOver99, {}, 0, 0, 15, c.answer});
        // Same power, but the script asks about the opposite value, so its extra wait is skipped.
        // Comparing the two lengths proves that the script read the word the task wrote.
        Report unseen = RunRow({"power query", nullptr, AnimTask_IsPowerOver99, {}, 0, 0, 15, (s16)(1 - c.answer)});
        ExpectCleanRun(seen);
        ExpectCleanRun(unseen);
        EXPECT_GT(seen.frames, unseen.frames);
    }
}

TEST_F(Ground, ShakesWithBadArgumentsStillEnd)
{
    struct Case
    {
        s16 base, swings;
        int frames;
    };
    // A = 0 ends after the full swings; no full swings ends the first
    // phase after one swing, then the dying swings of A - 1 down to 1.
    const Case cases[] = {{-3, 2, 5}, {-5, 3, 7}, {0, 0, 2 + 16 + 1}, {0, -4, 2 + 16 + 1}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " swings " << c.swings);
        Setup(0, false);
        TaskRun run = DriveTask(AnimTask_HorizontalShake, {0, c.base, c.swings});
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(Pic(0).x2, 0);
    }
}

TEST_F(Ground, TerrainShakeSwingsAroundItsStartAndRestoresIt)
{
    gBattle_BG3_X = 100;
    std::vector<int> seen;
    TaskRun run = DriveTask(AnimTask_HorizontalShake, {5, 0, 2}, [&](int) {
        // Each swing holds its position for two frames, so repeats are dropped and the list keeps
        // one entry per move.
        if (seen.empty() || seen.back() != gBattle_BG3_X)
            seen.push_back(gBattle_BG3_X);
    });
    EXPECT_TRUE(run.report.ended);
    // Full swings of A = 3, then 2 and 1 four swings each, then the start.
    std::vector<int> want = {100, 103, 97};
    for (int a : {2, 1})
        for (int i = 0; i < 2; i++)
        {
            want.push_back(100 + a);
            want.push_back(100 - a);
        }
    want.push_back(100);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(run.frames, 2 * 2 + 8 * 2 + 1);
}

// --- Dig ---
// The task driver runs no vertical blank, so a stop the dig asks for is
// seen as asked.

TEST_F(Ground, DigCutsTheLayerAtTheGroundLineAndBounces)
{
    u8 rank = GetBattlerSpriteBGPriorityRank(0);
    // A reference, so the callback reads the live scroll of whichever layer the battler is drawn
    // on.
    u16 &layerY = rank == 1 ? gBattle_BG1_Y : gBattle_BG2_Y;
    u16 layerX = rank == 1 ? gBattle_BG1_X : gBattle_BG2_X;
    layerY = 20;
    s16 e = GetBattlerYCoordWithElevation(0);
    s16 top = e - 32 < 0 ? 0 : (s16)(e - 32);
    // A marker value in both buffers shows which lines the task leaves alone.
    for (auto &buffer : gScanlineEffectRegBuffers)
        for (u16 &entry : buffer)
            entry = 0xABCD;
    std::vector<int> ys;
    bool cutSeen = false;
    TaskRun run = DriveTask(AnimTask_DigDownMovement, {0}, [&](int frame) {
        ys.push_back(layerY);
        if (frame == 1)
        {
            cutSeen = true;
            for (int line = 0; line < 160; line++)
            {
                // Lines above the cut keep the marker, the 64 or fewer around the battler keep the
                // layer's own scroll, and those below are shifted by 240.
                u16 want = line < top ? 0xABCD : (line < e + 32 ? layerX : (u16)(layerX + 240));
                EXPECT_EQ(gScanlineEffectRegBuffers[0][line], want) << line;
                EXPECT_EQ(gScanlineEffectRegBuffers[1][line], want) << line;
            }
            EXPECT_EQ(gScanlineEffectRegBuffers[0][160], 0xABCD);
        }
    });
    EXPECT_TRUE(cutSeen);
    EXPECT_TRUE(run.report.ended);
    // The first bounce frame: phase 6, no sinking yet.
    ASSERT_GE(ys.size(), 3u);
    EXPECT_EQ(ys[2], 20 - (gSineTable[6] >> 4));
    // The layer ends 120 - top lower than its start of 20; the cast matches the unsigned scroll,
    // which wraps if the result is negative.
    EXPECT_EQ(layerY, (u16)(20 - (120 - top)));
    EXPECT_TRUE(Pic(0).invisible);
    EXPECT_EQ(Pic(0).x + Pic(0).x2, 272);
    EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_STOP_REQUESTED);

    // The second stage undoes the first, so it has to run on the state left above.
    DriveTask(AnimTask_DigDownMovement, {1});
    EXPECT_EQ(layerY, 0);
    EXPECT_EQ(Pic(0).x2, 0);
}

TEST_F(Ground, RiseFromTheHoleTakesTwelveFramesFromNinetySixLow)
{
    std::vector<int> y2s;
    TaskRun run = DriveTask(AnimTask_DigUpMovement, {1}, [&](int) { y2s.push_back(Pic(0).y2); });
    EXPECT_TRUE(run.report.ended);
    // Two frames pass before the sprite drops to 96; it then climbs 8 a frame, from 88 to 0 in
    // twelve frames.
    std::vector<int> want = {0, 0, 96};
    for (int y = 88; y >= 0; y -= 8)
        want.push_back(y);
    want.push_back(0);
    EXPECT_EQ(y2s, want);
    EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_STOP_REQUESTED);
}

TEST_F(Ground, AbsentAttackerEndsEveryDigAtOnceChangingNothing)
{
    const struct
    {
        TaskFunc func;
        s16 arg;
    } cases[] = {{AnimTask_DigDownMovement, 0},
                 {AnimTask_DigDownMovement, 1},
                 {AnimTask_DigUpMovement, 0},
                 {AnimTask_DigUpMovement, 1},
                 {AnimTask_HorizontalShake, 0}};
    for (const auto &c : cases)
    {
        Setup(0, false);
        gBattlerPositions[0] = B_POSITION_NONE;
        // A nonzero scroll exposes a task that resets the layers before checking for the battler.
        gBattle_BG1_Y = gBattle_BG2_Y = 7;
        Sprite before = Pic(0);
        TaskRun run = DriveTask(c.func, {c.arg});
        EXPECT_TRUE(run.report.ended);
        // Zero frames means the task ended as it was created.
        EXPECT_EQ(run.frames, 0);
        EXPECT_EQ(gBattle_BG1_Y, 7);
        EXPECT_EQ(gBattle_BG2_Y, 7);
        EXPECT_EQ(Pic(0).invisible, before.invisible);
        EXPECT_EQ(Pic(0).x2, before.x2);
        EXPECT_EQ(Pic(0).y2, before.y2);
        EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_OFF);
    }
}

// --- Fissure ---

TEST_F(Ground, FissureHolderKeepsTheTerrainOnTheBattlerUntilSignalled)
{
    TaskRun run = DriveTask(AnimTask_PositionFissureBgOnBattler, {1, 3, 4});
    EXPECT_EQ(run.frames, 0);
    // Scrolls wrap at 512 across and 256 down: a battler at x 176 gives 32 - 176 = -144, stored as
    // 368.
    u16 wantX = (u16)((32 - GetBattlerSpriteCoord(1, BATTLER_COORD_X_2)) & 0x1FF);
    u16 wantY = (u16)((64 - GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET)) & 0xFF);
    // Clearing the scroll proves that the holder writes it again on its next run, not just once at
    // creation.
    gBattle_BG3_X = gBattle_BG3_Y = 0;
    gBattleAnimArgs[7] = 0;
    RunTasks();
    EXPECT_EQ(gBattle_BG3_X, wantX);
    EXPECT_EQ(gBattle_BG3_Y, wantY);
    // 4 is the stop value passed as the third argument; the holder then zeroes the terrain scroll
    // and removes itself.
    gBattleAnimArgs[7] = 4;
    RunTasks();
    EXPECT_EQ(gBattle_BG3_X, 0);
    EXPECT_EQ(gBattle_BG3_Y, 0);
    EXPECT_EQ(Take().tasks, run.report.before.tasks);
}

}   // namespace
