// The battler movement tasks and sprites in the animation world: shakes by
// frame, paths, the wind-up lunge, slides off screen, sways, scales and
// tilts, the invisible sprites that lunge, dip and slide a picture, and the
// selectors that name no picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_critter_movement.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Offset holds a picture's x2 and y2. The defaulted equality lets a whole vector of frames be
// compared with one EXPECT_EQ. Because the fields are s16, int arithmetic must be cast before it
// goes into a braced Offset, or the narrowing is an error.
struct Offset
{
    s16 x, y;
    bool operator==(const Offset &) const = default;
};

// Found by argument-dependent lookup when an expectation fails, so it must stay in the namespace
// of Offset. Without it a mismatch would print as raw bytes instead of "(3, -2)".
std::ostream &operator<<(std::ostream &out, const Offset &o)
{
    return out << "(" << o.x << ", " << o.y << ")";
}

// Each test starts from a freshly installed world. RunTask and RunSprite load the arguments, start
// one effect and record the watched picture's offset until gAnimVisualTaskCount falls to 0. Tests
// that try several cases call Install again between them, since offsets, sides and arguments
// otherwise carry over.
class CritterMovement : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    static Sprite &Pic(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
    static Offset OffsetOf(u8 battler) { return Offset{Pic(battler).x2, Pic(battler).y2}; }

    // Fills the argument array that tasks and sprites read when they start. The list length is not
    // checked against the array, so a caller must not pass more values than it holds.
    static void Args(std::initializer_list<s16> args)
    {
        // Arguments left out of the list read as 0 rather than as leftovers of the previous run.
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        s16 i = 0;
        for (s16 a : args)
            gBattleAnimArgs[i++] = a;
    }

    // Starts the task as the script's command does (counted, then run once)
    // and runs a frame at a time until it ends: the watched picture's offset
    // after the set-up and after each frame.
    static std::vector<Offset> RunTask(TaskFunc func, std::initializer_list<s16> args, u8 watched, int budget = 600)
    {
        // The arguments must be in place before the start, because the set-up already runs inside
        // StartCountedTask.
        Args(args);
        StartCountedTask(func);
        // Entry 0 is the state after the set-up, so a task that ends within its set-up yields a
        // vector of exactly one entry.
        std::vector<Offset> offsets = {OffsetOf(watched)};
        RunCountedFrames(budget, false, [&](int) { offsets.push_back(OffsetOf(watched)); });
        // The budget only stops the loop; this check is what turns a task still running after that
        // many frames into a failure.
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the task did not end";
        return offsets;
    }

    // The same for a script sprite of a template, made at the target.
    static std::vector<Offset> RunSprite(const SpriteTemplate &t, std::initializer_list<s16> args, u8 watched,
                                         bool *hidden = nullptr, int budget = 600)
    {
        Args(args);
        // Set by hand because the sprite is created directly here, not by a script command. The
        // loop below takes the fall to 0 as the sprite's end.
        gAnimVisualTaskCount = 1;
        u8 id = CreateSpriteAndAnimate(&t, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2),
                                       GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET), 3);
        EXPECT_LT(id, MAX_SPRITES);
        // Read before any further frame, while the slot still belongs to this sprite. The range
        // and inUse tests come first, so a failed creation or a sprite already gone reports false.
        if (hidden != nullptr)
            *hidden = id < MAX_SPRITES && gSprites[id].inUse && gSprites[id].invisible;
        std::vector<Offset> offsets = {OffsetOf(watched)};
        // A sprite that ends while being created never enters the loop, which leaves one entry.
        // The test of a dip without a picture relies on that.
        for (int n = 0; n < budget && gAnimVisualTaskCount != 0; n++)
        {
            AnimateSprites();
            offsets.push_back(OffsetOf(watched));
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the sprite did not end";
        return offsets;
    }

    // Taken before and after a run, the two counts show whether an effect left a slot occupied.
    static int SpritesInUse()
    {
        int n = 0;
        for (const Sprite &s : gSprites)
            n += s.inUse;
        return n;
    }

    // The offsets with repeats in a row dropped.
    static std::vector<Offset> Distinct(const std::vector<Offset> &offsets)
    {
        std::vector<Offset> out;
        // Only neighbours are compared, so a way back is kept: 0, 4, 4, 8, 4 becomes 0, 4, 8, 4.
        // That makes a path comparable without fixing how many frames each position is held.
        for (const Offset &o : offsets)
            if (out.empty() || !(out.back() == o))
                out.push_back(o);
        return out;
    }

    // Puts the opponent (battler 1) in the attacker's place.
    static void OpponentAttacks()
    {
        // From here on selector 0 means battler 1 and selector 1 means battler 0, so the watched
        // battler has to change with it.
        Sides(1, 0);
    }
};

// Selectors 2 and 3 stand for the partners, which a single battle lacks. The tasks have to notice
// this in their set-up, before they write to a sprite.
TEST_F(CritterMovement, ASelectorNamingNoPictureEndsTheTaskAtOnceMovingNothing)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
    };
    const Row rows[] = {
        {"shake", AnimTask_ShakeCritter},
        {"shake both ways", AnimTask_ShakeCritter2},
        {"shake in place", AnimTask_ShakeCritterInPlace},
        {"slide off screen", AnimTask_SlideOffScreen},
        {"shake and sink", AnimTask_ShakeAndSinkCritter},
        {"ellipse", AnimTask_TranslateCritterElliptical},
        {"wind-up lunge", AnimTask_WindUpLunge},
    };
    // The world is not installed again between rows, so each case also depends on the one before
    // having left offsets and tasks untouched.
    for (const Row &r : rows)
        for (s16 selector : {2, 3})
        {
            SCOPED_TRACE(r.name);
            SCOPED_TRACE(selector);
            // Active slots are counted apart from gAnimVisualTaskCount: a task could lower that
            // count and still keep its slot.
            int tasksBefore = 0;
            for (const Task &t : gTasks)
                tasksBefore += t.isActive;
            // Every task gets the same seven values, however many it reads. They are non-zero so
            // that a picture moved by mistake would show.
            std::vector<Offset> offsets = RunTask(r.func, {selector, 5, 3, 4, 1, 5, 4}, 0);
            EXPECT_EQ(offsets.size(), 1u) << "ended in its set-up";
            // Both pictures are checked, since a badly resolved selector could land on either one.
            for (u8 b = 0; b < 2; b++)
                EXPECT_EQ(OffsetOf(b), (Offset{0, 0}));
            int tasksAfter = 0;
            for (const Task &t : gTasks)
                tasksAfter += t.isActive;
            EXPECT_EQ(tasksAfter, tasksBefore);
        }
}

// With a wait of w, the toggles fall on entry w and then every w + 1 entries, entry 0 being the
// set-up. In the second row w is 1 and there are three toggles, so they fall on entries 1, 3 and
// 5, and the last one leaves the offset at zero.
TEST_F(CritterMovement, ShakesToggleByFrameAndEndWithTheOffsetsBackAtZero)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
        std::vector<s16> args;
        std::vector<Offset> offsets;   // after the set-up, then each frame
    };
    // The arguments are selector, x, y, number of toggles and wait. In the rows that shake both
    // ways the wait is 0, so the first toggle already falls in the set-up: (4, 1) has become (-4,
    // -1) by the first entry.
    const Row rows[] = {
        {"one toggle shows the offset until it",
         AnimTask_ShakeCritter,
         {1, 3, -2, 1, 2},
         {{3, -2}, {3, -2}, {0, 0}}},
        {"three toggles, one frame between",
         AnimTask_ShakeCritter,
         {1, 3, 0, 3, 1},
         {{3, 0}, {0, 0}, {0, 0}, {3, 0}, {3, 0}, {0, 0}}},
        {"both ways",
         AnimTask_ShakeCritter2,
         {1, 4, 1, 3, 0},
         {{-4, -1}, {4, 1}, {0, 0}}},
        {"the battler at position 0 by its own selector",
         AnimTask_ShakeCritter2,
         {4, 2, 0, 2, 0},
         {{-2, 0}, {0, 0}}},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        // Selector 4 picks the battler at position 0 whoever attacks; the other rows use the
        // target, battler 1. Watching the wrong picture would record only zeros.
        u8 watched = r.args[0] == 4 ? 0 : 1;
        // An initializer_list cannot be built from a vector at run time, so the values are spelled
        // out and each row must have exactly five.
        std::vector<Offset> offsets = RunTask(r.func, {r.args[0], r.args[1], r.args[2], r.args[3], r.args[4]}, watched);
        EXPECT_EQ(offsets, r.offsets);
    }
}

TEST_F(CritterMovement, TheShakeInPlaceEndsWhereItStartedForAnyNumberOfSteps)
{
    for (s16 steps = 1; steps <= 6; steps++)
        for (s16 wait : {0, 2})
        {
            SCOPED_TRACE(steps);
            SCOPED_TRACE(wait);
            Install();
            // The start is off zero on both axes, so coming back to it can be told apart from
            // simply clearing the offsets.
            Pic(1).x2 = 5;
            Pic(1).y2 = -2;
            std::vector<Offset> offsets = RunTask(AnimTask_ShakeCritterInPlace, {1, 3, 1, steps, wait}, 1);
            EXPECT_EQ(offsets.back(), (Offset{5, -2}));
            // One step swings and comes back inside the set-up.
            bool swung = false;
            // The swing is 3 around the start at 5, giving 8 on one side and 2 on the other.
            for (const Offset &o : offsets)
                swung |= o.x == 8 || o.x == 2;
            EXPECT_EQ(swung, steps > 1);
        }
}

// The rows fit a twelfth of the power or damage, rounded down and held between 1 and 16: 100 gives
// 8, 60 gives 5, 250 would give 20 and stops at 16, and 0 or less gives 1.
TEST_F(CritterMovement, TheShakeByPowerOrDamageGrowsFromOneToSixteen)
{
    struct Row
    {
        const char *name;
        s16 source;   // 0 power, else damage
        u16 power;
        s32 damage;
        s16 strength;
    };
    const Row rows[] = {
        {"power 0 still shakes by 1", 0, 0, 0, 1},
        {"power 100", 0, 100, 0, 8},
        {"power 250 stops at 16", 0, 250, 0, 16},
        {"damage 60", 1, 0, 60, 5},
        {"damage below zero", 1, 0, -50, 1},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        gAnimMovePower = r.power;
        gAnimMoveDmg = r.damage;
        std::vector<Offset> offsets = RunTask(AnimTask_ShakeTargetBasedOnMovePowerOrDmg, {r.source, 1, 4, 1, 1}, 1);
        // The strength is split between the two sides, the odd pixel going to the right: 5 gives 3
        // and -2, 8 gives 4 and -4. Strength 1 gives 1 and 0, so its low side looks just like
        // rest.
        s16 high = r.strength / 2 + (r.strength & 1), low = (s16)-(r.strength / 2);
        int highs = 0, lows = 0;
        for (const Offset &o : offsets)
        {
            EXPECT_TRUE(o.x == 0 || o.x == high || o.x == low) << o;
            EXPECT_TRUE(o.y == 0 || o.y == r.strength) << o;
            // The right side comes with y at the full strength and the left side with y at 0, so
            // each swing is counted only when both coordinates agree.
            highs += o.x == high && o.y == r.strength;
            lows += o.x == low && o.y == 0 && low != 0;
        }
        EXPECT_GT(highs, 0);
        // For strength 1 the low swing cannot be seen, and asking for one would always fail.
        if (low != 0)
        {
            EXPECT_GT(lows, 0);
        }
        EXPECT_EQ(offsets.back(), (Offset{0, 0}));
        // Four toggles, each after two frames.
        EXPECT_EQ(offsets.size(), 1u + 4 * 2);
    }
}

// The last argument is an exponent: the angle advances by 1 << speed, with 256 to a turn. A speed
// of 7 is cut to 5, hence steps of 32, and the later speed of 3 gives steps of 8.
TEST_F(CritterMovement, TheEllipseFollowsTheSineTableAndClampsItsSpeedToFive)
{
    std::vector<Offset> offsets = RunTask(AnimTask_TranslateCritterElliptical, {1, 12, 6, 2, 7}, 1);
    EXPECT_EQ(gBattleAnimArgs[4], 5) << "written back";
    // Eight steps of 32 a revolution, two revolutions: the set-up's step and
    // 15 more, the last ending centred.
    ASSERT_EQ(offsets.size(), 16u);
    // The last entry is left out because it is set to zero instead of following the curve; angle
    // 224 would not be centred.
    for (size_t i = 0; i + 1 < offsets.size(); i++)
    {
        // At i = 2 the angle is 64 and the offset (12, 6); at i = 4 it is 128 and the offset (0,
        // 12). Taking the cosine from 6 makes the path start at y 0 and stay between 0 and 12.
        s16 angle = (s16)((i * 32) & 0xFF);
        EXPECT_EQ(offsets[i], (Offset{Sin(angle, 12), (s16)(6 - Cos(angle, 6))})) << i;
    }
    EXPECT_EQ(offsets.back(), (Offset{0, 0}));

    // Mirrored for an attacker on the opponent's side.
    Install();
    OpponentAttacks();
    std::vector<Offset> mirrored = RunTask(AnimTask_TranslateCritterEllipticalRespectSide, {0, 12, 6, 1, 3}, 1);
    // The run must have at least three entries before index 2 is read, so this is an assertion
    // that stops the test.
    ASSERT_GT(mirrored.size(), 2u);
    // Two steps of 8 give angle 16. Only the x amplitude changes sign for the other side; y keeps
    // its formula.
    EXPECT_EQ(mirrored[2], (Offset{Sin(16, -12), (s16)(6 - Cos(16, 6))}));
}

TEST_F(CritterMovement, TheWindUpLungeBacksUpBouncesPausesAndLunges)
{
    // Wind-up 16 over 4 frames with a bounce of 8, a pause of 2, a lunge of 32
    // over 4 frames.
    std::vector<Offset> offsets = RunTask(AnimTask_WindUpLunge, {0, 16, 8, 4, 2, 32, 4}, 0);
    // The set-up moves nothing; the first step falls in the first frame.
    std::vector<Offset> expect = {{0, 0}};
    // The wind-up covers 16 / 4 = 4 pixels a frame while the bounce covers half a turn, 0x80 / 4 =
    // 0x20 a frame. The sine is taken before its angle advances, so y runs 0, 5, 8, 5 and is not
    // back at 0 when the wind-up ends.
    for (s16 k = 1; k <= 4; k++)
        expect.push_back(Offset{(s16)(4 * k), Sin((s16)(0x20 * (k - 1)), 8)});
    expect.push_back(expect.back());
    expect.push_back(expect.back());
    // The lunge adds 32 / 4 = 8 pixels a frame to the 16 already reached, up to 48, and keeps the
    // y left by the bounce.
    for (s16 k = 1; k <= 4; k++)
        expect.push_back(Offset{(s16)(16 + 8 * k), expect.back().y});
    EXPECT_EQ(offsets, expect);

    // Mirrored for an opponent attacker; frames of 0 move by nothing.
    Install();
    OpponentAttacks();
    offsets = RunTask(AnimTask_WindUpLunge, {0, 16, 8, 4, 0, 32, 4}, 1);
    // Wind-up and lunge add up to 16 + 32 = 48, negative on this side.
    EXPECT_EQ(offsets.back().x, -48);
    Install();
    offsets = RunTask(AnimTask_WindUpLunge, {0, 16, 8, 0, 0, 32, 0}, 0);
    EXPECT_EQ(offsets.back(), (Offset{0, 0}));
}

TEST_F(CritterMovement, SlidingOffScreenStopsPastTheEdgeAndStaysThere)
{
    struct Row
    {
        const char *name;
        bool opponentAttacks;   // the target is then the player's
        s16 speed;
        bool left;
    };
    const Row rows[] = {
        {"a target on the opponent's side goes right", false, 8, false},
        {"a target on the player's side goes left", true, 8, true},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        if (r.opponentAttacks)
            OpponentAttacks();
        // Read after the sides may have been swapped, so it names the battler that selector 1 will
        // resolve to.
        u8 target = gBattleAnimTarget;
        std::vector<Offset> offsets = RunTask(AnimTask_SlideOffScreen, {1, r.speed}, target);
        const Sprite &pic = Pic(target);
        // The unsigned cast tests both edges at once. A picture at 176 with x2 at 96 gives exactly
        // 304 and still counts as on screen, while 104 passes; past the left edge the sum is
        // negative and wraps to a large value.
        EXPECT_GT((u16)(pic.x + pic.x2 + 32), 304);
        EXPECT_TRUE(r.left ? pic.x2 < 0 : pic.x2 > 0);
        // Entry 1 is the first frame, so the set-up has not moved the picture and one frame moves
        // it by exactly the speed.
        EXPECT_EQ(abs(offsets[1].x), r.speed);
        // Frames after the end show that no task is still pushing the picture and nothing puts it
        // back.
        for (int i = 0; i < 5; i++)
            RunTasks();
        EXPECT_EQ(pic.x2, offsets.back().x) << "stays off screen";
    }
}

// The step of 0x1000 is a sixteenth of 0x10000, so a half turn takes 8 frames and two take 16. The
// length is given a small range instead of an exact value, leaving room for the frames that finish
// the sway.
TEST_F(CritterMovement, TheSwayCountsHalfTurnsAndEndsCentred)
{
    // Horizontal, amplitude 10, a sixteenth of a turn a frame, two half turns.
    std::vector<Offset> offsets = RunTask(AnimTask_SwayCritter, {0, 10, 0x1000, 2, 0}, 0);
    bool right = false, left = false;
    for (const Offset &o : offsets)
    {
        EXPECT_LE(abs(o.x), 10);
        // Two half turns must visit both sides; a sway that stopped after one would set only one
        // of the flags.
        right |= o.x > 0;
        left |= o.x < 0;
    }
    EXPECT_TRUE(right && left);
    EXPECT_EQ(offsets.back(), (Offset{0, 0}));
    // About one turn of 16 frames.
    EXPECT_GE(offsets.size(), 16u);
    EXPECT_LE(offsets.size(), 18u);

    // Vertical on the target (opponent's side): only upward.
    Install();
    // The first argument now asks for the vertical axis and the last one for the target.
    offsets = RunTask(AnimTask_SwayCritter, {1, 10, 0x1000, 2, 1}, 1);
    for (const Offset &o : offsets)
        EXPECT_LE(o.y, 0);
}

TEST_F(CritterMovement, TheScaleGoesOutAndBackThenResetsTheMatrix)
{
    std::vector<Offset> offsets = RunTask(AnimTask_ScaleCritterAndRestore, {16, -8, 4, 1, 0}, 1);
    // Four frames out and four back, plus the entry of the set-up.
    EXPECT_EQ(offsets.size(), 1u + 8);
    const Sprite &pic = Pic(1);
    EXPECT_EQ(pic.oam.affineMode, OAM_AFFINE_NORMAL);
    // The matrix number is read after the end, and affine mode is still on, so this is the matrix
    // the picture is really drawn with. 0x100 is 1.0 in 8.8, making the four checks an identity
    // matrix.
    const OamMatrix &m = gOamMatrices[pic.oam.matrixNum];
    EXPECT_EQ(m.a, 0x100);
    EXPECT_EQ(m.d, 0x100);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
}

TEST_F(CritterMovement, TiltsStayRotatedResetOrComeBackAndLiftThePlayersPicture)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
        s16 battler;   // 0 attacker, 1 target
        s16 mode;
        size_t frames;          // set-up and frames until the end
        // Five frames of 1000 add up to 5000 either way; the sign depends on the task and on the
        // picture's side.
        s16 lastRotation;       // kept in the matrix when not reset
        bool reset;
    };
    // Mode 0 leaves the tilt in place, mode 1 starts from the full tilt and works back, and mode 2
    // goes there and back, which doubles the five frames to ten.
    const Row rows[] = {
        {"the player's picture tilts the other way and stays", AnimTask_RotateCritterSpriteToSide, 0, 0, 1 + 5,
         -5000, false},
        {"the opponent's picture keeps the step's sign", AnimTask_RotateCritterSpriteToSide, 1, 0, 1 + 5, 5000,
         false},
        {"from the full angle, then reset", AnimTask_RotateCritterSpriteToSide, 1, 1, 1 + 5, 0, true},
        {"there and back, then reset", AnimTask_RotateCritterSpriteToSide, 1, 2, 1 + 10, 0, true},
        {"to the side and back: the opponent mirrored and negated", AnimTask_RotateCritterToSideAndRestore, 1, 0,
         1 + 5, 5000, false},
        {"to the side and back: the player negated", AnimTask_RotateCritterToSideAndRestore, 0, 0, 1 + 5, -5000,
         false},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        u8 battler = r.battler == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
        std::vector<Offset> offsets = RunTask(r.func, {5, 1000, r.battler, r.mode}, battler);
        EXPECT_EQ(offsets.size(), r.frames);
        Sprite &pic = Pic(battler);
        // A reset picture has no rotation left to compare, so checking the off-diagonal term is
        // enough and the rest of the loop is skipped.
        if (r.reset)
        {
            EXPECT_EQ(pic.oam.affineMode, OAM_AFFINE_NORMAL);
            EXPECT_EQ(gOamMatrices[pic.oam.matrixNum].b, 0);
            continue;
        }
        // The matrix holds the last rotation: writing it again changes nothing.
        OamMatrix kept = gOamMatrices[pic.oam.matrixNum];
        // A rotation is a 16-bit turn, so -5000 is passed as 60536. This call overwrites the live
        // matrix, which is why the earlier state was copied by value.
        SetSpriteRotScale(gBattlerSpriteIds[battler], 256, 256, (u16)r.lastRotation);
        const OamMatrix &again = gOamMatrices[pic.oam.matrixNum];
        EXPECT_EQ(kept.a, again.a);
        EXPECT_EQ(kept.b, again.b);
        EXPECT_EQ(kept.c, again.c);
        EXPECT_EQ(kept.d, again.d);
        // The task that comes back lifts either picture, while the other lifts only one on the
        // player's side, so the expected y2 depends on both task and side.
        bool lifted = r.func == AnimTask_RotateCritterToSideAndRestore || GetBattlerSide(battler) == B_SIDE_PLAYER;
        EXPECT_EQ(pic.y2 != 0, lifted);
    }
}

// These sprites are only carriers: they stay invisible and write their motion into the battler's
// picture. The picture has to return to zero and the carrier has to free its slot.
TEST_F(CritterMovement, TheLungeAndDipSpritesMoveAPictureThereAndBackUnseen)
{
    bool hidden = false;
    int before = SpritesInUse();
    std::vector<Offset> lunge = Distinct(RunSprite(gHorizontalLungeSpriteTemplate, {3, 4}, 0, &hidden));
    EXPECT_TRUE(hidden);
    // Three frames of 4 pixels reach 12 and the same number lead back; frames that hold a position
    // are dropped by Distinct.
    std::vector<Offset> expect = {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {8, 0}, {4, 0}, {0, 0}};
    EXPECT_EQ(lunge, expect);
    EXPECT_EQ(SpritesInUse(), before);

    Install();
    OpponentAttacks();
    lunge = Distinct(RunSprite(gHorizontalLungeSpriteTemplate, {2, 4}, 1));
    expect = {{0, 0}, {-4, 0}, {-8, 0}, {-4, 0}, {0, 0}};
    EXPECT_EQ(lunge, expect) << "mirrored for an opponent attacker";

    Install();
    std::vector<Offset> dip = Distinct(RunSprite(gVerticalDipSpriteTemplate, {2, 3, 1}, 1));
    // Two frames of 3 pixels go down to 6 and back. The third argument selects the target.
    expect = {{0, 0}, {0, 3}, {0, 6}, {0, 3}, {0, 0}};
    EXPECT_EQ(dip, expect);

    // A partner in a single battle names no picture: the sprite ends at once.
    Install();
    before = SpritesInUse();
    // Selector 2 is the missing partner, so the run records the state at creation and nothing
    // more.
    dip = RunSprite(gVerticalDipSpriteTemplate, {2, 3, 2}, 1);
    EXPECT_EQ(dip.size(), 1u);
    EXPECT_EQ(SpritesInUse(), before);
}

TEST_F(CritterMovement, TheSlidesBringThePictureBackOrToAnOffsetMirroredForItsSide)
{
    struct Row
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        Offset start, end;
        // The sprite stores the mirrored x back into the argument, so 16 becomes -16 for the
        // opponent; in the rows that do not mirror, the value stays as given.
        s16 writtenBack1;   // gBattleAnimArgs[1] after
    };
    // For the return to the original position, argument 1 picks the axes: 0 both, 1 only x, 2 only
    // y. In the last two rows the picture starts at 4 and moves 12 to 16; the final argument then
    // decides whether it stays there or goes to 0, not to the 4 it began with.
    const Row rows[] = {
        {"back on both axes", &gSlideCritterToOriginalPosSpriteTemplate, {1, 0, 4}, {20, -10}, {0, 0}, 0},
        {"back on x only", &gSlideCritterToOriginalPosSpriteTemplate, {1, 1, 4}, {20, -10}, {0, -10}, 1},
        {"back on y only", &gSlideCritterToOriginalPosSpriteTemplate, {1, 2, 4}, {20, -10}, {20, 0}, 2},
        {"to an offset, x mirrored for the opponent's side", &gSlideCritterToOffsetSpriteTemplate,
         {1, 16, 8, 0, 4}, {0, 0}, {-16, 8}, -16},
        {"to an offset, both mirrored", &gSlideCritterToOffsetSpriteTemplate, {1, 16, 8, 1, 4}, {0, 0}, {-16, -8},
         -16},
        {"by an offset from the current one, kept", &gSlideCritterToOffsetAndBackSpriteTemplate,
         {0, 12, 0, 0, 3, 0}, {4, 0}, {16, 0}, 12},
        {"by an offset, then back to zero", &gSlideCritterToOffsetAndBackSpriteTemplate, {0, 12, 0, 0, 3, 1},
         {4, 0}, {0, 0}, 12},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        u8 battler = r.args[0] == 0 ? gBattleAnimAttacker : gBattleAnimTarget;
        // The start offset is set after Install, which would otherwise wipe it, and before the
        // sprite is created, since its set-up may read it.
        Pic(battler).x2 = r.start.x;
        Pic(battler).y2 = r.start.y;
        std::vector<Offset> offsets;
        // The number of arguments tells the three kinds of row apart; a row of another length
        // would fall into the last branch and read six values.
        if (r.args.size() == 3)
            offsets = RunSprite(*r.t, {r.args[0], r.args[1], r.args[2]}, battler);
        else if (r.args.size() == 5)
            offsets = RunSprite(*r.t, {r.args[0], r.args[1], r.args[2], r.args[3], r.args[4]}, battler);
        else
            offsets = RunSprite(*r.t, {r.args[0], r.args[1], r.args[2], r.args[3], r.args[4], r.args[5]}, battler);
        EXPECT_EQ(offsets.back(), r.end);
        EXPECT_EQ(gBattleAnimArgs[1], r.writtenBack1);
    }
}

TEST_F(CritterMovement, TasksAndSpritesRunFromAScriptLeaveNothingBehind)
{
    // Here the effects start through real script commands, so counting them and waiting for them
    // is done by the script engine and not by the helpers above.
    ScriptAsm *a = BeginScript("movement");
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ShakeCritter), 2, AnimArgs{1, 2, 0, 3, 1});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ScaleCritterAndRestore), 2, AnimArgs{8, 8, 3, 0, 0});
    AA_createsprite(a, ScrAddr(&gHorizontalLungeSpriteTemplate), 2, AnimArgs{2, 3});
    // The two tasks and the lunge run side by side. Waiting here lets them finish before the next
    // sprite starts to move a picture.
    AA_waitforvisualfinish(a);
    AA_createsprite(a, ScrAddr(&gSlideCritterToOffsetAndBackSpriteTemplate), 2, AnimArgs{1, 8, 0, 0, 2, 1});
    AA_waitforvisualfinish(a);
    AA_end(a);
    FinishScript();
    Report report = RunAnim(Kind::General, kScriptEntry, 200);
    ExpectNoLeak(report);
    EXPECT_TRUE(report.errors.empty());
    // A clean report does not cover the pictures, so their offsets are checked separately.
    for (u8 b = 0; b < 2; b++)
        EXPECT_EQ(OffsetOf(b), (Offset{0, 0}));
}

}   // namespace
