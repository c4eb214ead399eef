// The sideways motions in the animation world: the slow slide's speeds,
// jitter and hold, the push rhythm, the sway, the dash to the partner, and
// the stealing run with its copy, its signal and the item bag that waits
// for it; battlers without a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "anim_world.h"
#include "battle_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_sliding.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

using namespace anim_world;

namespace {

// x and the offsets x2 and y2 are kept apart because the motions use them differently: the sway is
// measured in x against home, the slide and the push in x2.
struct Frame
{
    s16 x, x2, y2;
};

// Fixture for tasks driven without a script. Install builds a fresh world, Attack names the two
// battlers, and Run feeds the arguments, steps the task to its end and hands back the picture's
// path for the test to judge.
class Sliding : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    static void Attack(u8 attacker, u8 target)
    {
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = target;
    }

    static void Args(std::initializer_list<s16> args)
    {
        // Words not listed must read 0, or a previous run's values would leak in: {4, 0x180,
        // 0x8040} leaves the jitter words from 3 on at 0.
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        s16 i = 0;
        for (s16 a : args)
            gBattleAnimArgs[i++] = a;
    }

    // Starts the task as the script's command does and runs frames until
    // it ends: the attacker's picture after each frame (the set-up first).
    static std::vector<Frame> Run(TaskFunc func, std::initializer_list<s16> args, int budget = 600)
    {
        Args(args);
        // CreateTask is called directly here, so the count is set by hand. The task's own ending
        // brings it back to 0, and the loop below stops on that.
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(func, 2);
        func(taskId);
        Sprite &pic = gSprites[gBattlerSpriteIds[gBattleAnimAttacker]];
        // Entry 0 is the state after the set-up call, before any frame has run, so the number of
        // frames is size() - 1.
        std::vector<Frame> frames = {{pic.x, pic.x2, pic.y2}};
        for (int n = 0; n < budget && gAnimVisualTaskCount != 0; n++)
        {
            // Tasks run before sprites, so a sprite callback already sees what the task wrote in
            // the same frame.
            RunTasks();
            AnimateSprites();
            frames.push_back({pic.x, pic.x2, pic.y2});
        }
        // A task that never ends uses up the budget and fails here instead of hanging the test.
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the task did not end";
        return frames;
    }
};

TEST_F(Sliding, FocusBandSlidesAtSignMagnitudeSpeedsMirroredForThePlayerAndHolds30Frames)
{
    // Speeds are in 1/256 pixel with bit 15 as the sign, not two's complement. 0x180 is 1.5
    // pixels, so 4 frames give 6; 0x8040 is minus 0.25, so 4 frames give -1. The length is the
    // slide plus 30 held frames: 4 + 30 = 34. A count of 0 or less still slides once, hence 1 + 30
    // = 31.
    struct Row
    {
        const char *name;
        u8 attacker;
        std::initializer_list<s16> args;
        int frames;   // task frames to the end
        s16 x2, y2;   // the final offsets
    } rows[] = {
        {"opponent, 4 frames", 1, {4, 0x180, (s16)0x8040}, 34, 6, -1},
        {"player, 4 frames: both signs flipped", 0, {4, 0x180, (s16)0x8040}, 34, -6, 1},
        {"0 frames: one slide frame, 30 held", 1, {0, 0x100, 0}, 31, 1, 0},
        {"negative frames as 0", 0, {-5, 0x100, 0}, 31, -1, 0},
        {"jitter of step 0 changes nothing", 1, {4, 0x180, (s16)0x8040, 1, 0, 0, 1}, 34, 6, -1},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        // SetUp ran once for the whole test, so each row rebuilds the world; otherwise offsets
        // left by the last row would count as this row's start.
        Install();
        Attack(r.attacker, r.attacker ^ 1);
        std::vector<Frame> f = Run(AnimTask_SlideCritterForFocusBand, r.args);
        EXPECT_EQ((int)f.size() - 1, r.frames);
        EXPECT_EQ(f.back().x2, r.x2);
        EXPECT_EQ(f.back().y2, r.y2);
    }
}

TEST_F(Sliding, FocusBandJitterTogglesByItsPeriodThenEveryHeldFrame)
{
    // The opponent's side is used so that the jitter's signs are not mirrored.
    Attack(1, 0);
    // Two slide frames of no speed, jitter 3 a frame apart.
    std::vector<Frame> f = Run(AnimTask_SlideCritterForFocusBand, {2, 0, 0, 1, 3, 0, 1});
    std::vector<s16> x2;
    for (const Frame &fr : f)
        x2.push_back(fr.x2);
    // Entry 0 is the set-up and entries 1 and 2 the slide, both at 3. From entry 3 on, the hold
    // changes the offset each frame in a cycle of four: 0, -3, 0, 3.
    const std::vector<s16> start = {0, 3, 3, 0, -3, 0, 3, 0, -3};
    // 1 set-up entry, 2 slide frames and 30 held ones make 33. The cycle puts -3 at entries 4, 8,
    // 12 and so on, so also at the last one, 32.
    ASSERT_EQ(x2.size(), 33u);
    EXPECT_EQ(std::vector<s16>(x2.begin(), x2.begin() + 9), start);
    EXPECT_EQ(x2.back(), -3);
}

TEST_F(Sliding, HelpingHandPushesTowardItsSideTwiceThenOnceHarderAndReturns)
{
    // low and high are the extremes of x2 over the whole run. The two rows mirror each other: 18
    // pixels toward the battler's push side and 3 the other way.
    struct Row
    {
        const char *name;
        u8 attacker;
        s16 low, high;
    } rows[] = {
        {"opponent pushes left", 1, -18, 3},
        {"player pushes right", 0, -3, 18},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        Attack(r.attacker, r.attacker ^ 1);
        std::vector<Frame> f = Run(AnimTask_HelpingHandAttackerMovement, {});
        EXPECT_EQ((int)f.size() - 1, 61);
        // Frames are compared by x2 alone, so lo and hi give the farthest left and right offsets
        // wherever in the run they occur.
        auto [lo, hi] = std::minmax_element(f.begin(), f.end(),
                                            [](const Frame &a, const Frame &b) { return a.x2 < b.x2; });
        EXPECT_EQ(lo->x2, r.low);
        EXPECT_EQ(hi->x2, r.high);
        EXPECT_EQ(f.back().x2, 0);
    }
}

TEST_F(Sliding, TeeterDanceSwaysTowardItsSideAndComesHome)
{
    struct Row
    {
        const char *name;
        u8 attacker;
        int reach;   // the farthest x from home, signed
    } rows[] = {
        {"player sways right", 0, 32},
        {"opponent sways left", 1, -32},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        Attack(r.attacker, r.attacker ^ 1);
        // Home has to be read after Install and before Run, because the task moves x itself.
        s16 home = gSprites[gBattlerSpriteIds[r.attacker]].x;
        std::vector<Frame> f = Run(AnimTask_TeeterDanceMovement, {});
        EXPECT_EQ((int)f.size() - 1, 161);
        // Keeps the signed offset with the largest magnitude. The comparison is strict, so a later
        // swing of equal size to the other side does not replace the first: 32 followed by -32
        // stays 32.
        int reach = 0;
        for (const Frame &fr : f)
            if (std::abs(fr.x - home) > std::abs(reach))
                reach = fr.x - home;
        EXPECT_EQ(reach, r.reach);
        EXPECT_EQ(f.back().x, home);
        EXPECT_EQ(f.back().x2, 0);
    }
}

TEST_F(Sliding, SnatchPartnerDashReachesThePartnerAndReturns)
{
    for (u8 attacker : {0, 2})
    {
        SCOPED_TRACE(attacker);
        // A partner exists only in a double battle, hence the true; flipping BIT_FLANK pairs
        // battler 0 with 2 and 2 with 0.
        Install(true);
        Attack(attacker, attacker ^ BIT_FLANK);
        s16 goal = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
        s16 home = GetBattlerSpriteCoord(attacker, BATTLER_COORD_X);
        std::vector<Frame> f = Run(AnimTask_SnatchPartnerMove, {});
        bool reached = false;
        // The shown position is x + x2. The dash goes left for one attacker and right for the
        // other, so the side of goal relative to home picks the comparison; overshooting counts as
        // reaching.
        for (const Frame &fr : f)
            reached |= goal < home ? fr.x + fr.x2 <= goal : fr.x + fr.x2 >= goal;
        EXPECT_TRUE(reached);
        EXPECT_EQ(f.back().x2, 0);
    }
}

// The pack's tags of the extra creature picture.
void UseCloneTags()
{
    sMoveEffectCritterTemplate0Tags[0] = 55125;
    sMoveEffectCritterTemplate0Tags[1] = 55126;
}

// The stealing run, frame by frame, with the item bag waiting.
struct Theft
{
    int signalFrame = -1;                            // the frame gBattleAnimArgs[7] became -1
    bool clonePassed = false, cloneBefore = false;   // at and before it
    bool cloneMade = false;
    int bagShown = -1;   // the first frame the bag is visible
    int frames = 0;
    // Starts at a value the tests reject, so a run that never fills it in cannot pass as back home
    // at 0.
    s16 endX2 = 99;
    bool bagGone = false;
};

// Runs the stealing task by hand so that the moment between the task pass and the sprite pass can
// be observed. With cloneRoom false the copy cannot get a sprite. Once the task is over, sprites
// alone keep running until the bag is gone.
Theft RunTheft(u8 attacker, bool cloneRoom)
{
    Install();
    InstallEffectSprites();
    battle_world::InstallScenePictures();
    InstallBackgrounds();
    UseCloneTags();
    gBattleAnimAttacker = attacker;
    gBattleAnimTarget = attacker ^ 1;
    memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    // The bag is made first: it must already be waiting when the signal comes, and it needs its
    // slot before the others are filled up below.
    u8 bag = CreateSprite(&sUnusedItemBagStealSpriteTemplate, 100, 50, 3);
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_SnatchOpposingCritterMove, 2);
    AnimTask_SnatchOpposingCritterMove(taskId);
    // This comes after the set-up call, so that call still finds free slots and only the later
    // attempt at a copy fails. CreateSprite answers MAX_SPRITES when none is left, which ends the
    // loop.
    if (!cloneRoom)   // every sprite slot taken: no copy can be made
        while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) < MAX_SPRITES)
        {
        }
    Theft t;
    Sprite &self = gSprites[gBattlerSpriteIds[attacker]];
    s16 targetX = GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X);
    // The bounds check comes first because a failed copy leaves an index that names no sprite. For
    // attacker 0 the copy is past once its shown x is below the target's, for attacker 1 once it
    // is above.
    auto passed = [&](u8 clone) {
        if (clone >= MAX_SPRITES || !gSprites[clone].inUse)
            return false;
        s16 at = (s16)(gSprites[clone].x + gSprites[clone].x2);
        return attacker == 0 ? at < targetX : at > targetX;
    };
    // Frames count from 1, so -1 stays free to mean that something never happened.
    for (int n = 1; n < 400 && gAnimVisualTaskCount != 0; n++)
    {
        u8 clone = (u8)gTasks[taskId].data[15];
        // Taken before the task pass to compare with the state after it. The isActive test matters
        // because the words of an ended task say nothing about the copy.
        bool before = gTasks[taskId].isActive && passed(clone);
        RunTasks();
        // Read again because the pass just run may have created the copy.
        clone = (u8)gTasks[taskId].data[15];
        if (gTasks[taskId].isActive && clone < MAX_SPRITES && gSprites[clone].inUse)
            t.cloneMade = true;
        // Looked at before the sprite pass, so the signal is seen as the task left it, and only
        // its first frame is recorded.
        if (t.signalFrame < 0 && gBattleAnimArgs[7] == -1)
        {
            t.signalFrame = n;
            t.cloneBefore = before;
            t.clonePassed = passed(clone);
        }
        AnimateSprites();
        if (t.bagShown < 0 && gSprites[bag].inUse && !gSprites[bag].invisible)
            t.bagShown = n;
        t.frames = n;
    }
    t.endX2 = self.x2;
    for (int n = 0; n < 200 && gSprites[bag].inUse; n++)
        AnimateSprites();
    t.bagGone = !gSprites[bag].inUse;
    return t;
}

TEST_F(Sliding, SnatchSignalsOnceAsTheCopyPassesTheTargetAndTheBagShowsNext)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Theft t = RunTheft(attacker, true);
        EXPECT_TRUE(t.cloneMade);
        ASSERT_GT(t.signalFrame, 0);
        EXPECT_TRUE(t.clonePassed);
        // Not past before the pass and past after it: together they pin the signal to the very
        // frame of the crossing.
        EXPECT_FALSE(t.cloneBefore);
        // The same frame number, because the bag's callback runs in the sprite pass that follows
        // the task pass.
        EXPECT_EQ(t.bagShown, t.signalFrame);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(t.endX2, 0);
        EXPECT_TRUE(t.bagGone);
    }
}

TEST_F(Sliding, SnatchWithoutACopyStillSignalsAndBringsTheAttackerBack)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Theft t = RunTheft(attacker, false);
        EXPECT_FALSE(t.cloneMade);
        // The bag waits for the signal, so it has to come even when there is no copy whose
        // position could trigger it.
        EXPECT_GT(t.signalFrame, 0);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(t.endX2, 0);
    }
}

TEST_F(Sliding, SnatchScriptLeavesNothingBehind)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Install();
        InstallEffectSprites();
        battle_world::InstallScenePictures();
        InstallBackgrounds();
        UseCloneTags();
        Attack(attacker, attacker ^ 1);
        ScriptAsm *a = BeginScript("snatch");
        AA_loadspritegfx(a, 10224);
        // The sheet is loaded before the sprite that uses it, and the bag is created before the
        // task that signals it. The unload comes after the wait, so the tiles stay in place while
        // the bag still shows them.
        AA_createsprite(a, ScrAddr(&sUnusedItemBagStealSpriteTemplate), 2, AnimArgs{});
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_SnatchOpposingCritterMove), 2, AnimArgs{});
        AA_waitforvisualfinish(a);
        AA_unloadspritegfx(a, 10224);
        AA_end(a);
        FinishScript();
        Report r = RunAnim(Kind::General, kScriptEntry);
        EXPECT_TRUE(r.ended);
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);
    }
}

TEST_F(Sliding, AnAttackerWithoutAPictureEndsEveryTaskAtOnce)
{
    const TaskFunc tasks[] = {AnimTask_SlideCritterForFocusBand, AnimTask_HelpingHandAttackerMovement,
                              AnimTask_TeeterDanceMovement, AnimTask_SnatchPartnerMove,
                              AnimTask_SnatchOpposingCritterMove};
    for (TaskFunc func : tasks)
    {
        Install();
        Attack(0, 1);
        // 0xFF stands for a battler with no sprite.
        gBattlerSpriteIds[0] = 0xFF;
        Args({4, 0x180, 0x180});
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(func, 2);
        // The set-up call alone must end the task; no frame is run before the checks.
        func(taskId);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_FALSE(gTasks[taskId].isActive);
        // The entry past the last slot is where a write through an index for no sprite could land,
        // so its offset must still be 0.
        EXPECT_EQ(gSprites[MAX_SPRITES].x2, 0);
    }
}

}   // namespace
