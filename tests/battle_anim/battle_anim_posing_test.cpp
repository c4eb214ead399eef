// Battler-posing tasks in the animation world: the skull bash wind-up and
// its reset, the bows and the tip, the target's shrinking picture held for
// the script, the double team's clones as sprites and palettes allow, and
// healthboxes hidden by side and shown again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_particles.h"
#include "battle_anim/battle_anim_posing.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_probe;

namespace {

// Puts battler-posing tasks and sprites into a fresh sprite world and steps them frame by frame,
// comparing the battler's picture and the frame count with worked-out values. StartTask writes the
// arguments before creating the task, and RunTask then steps it and reports how long it took. Most
// checks read the battler's own sprite, so a test that runs two effects in one world relies on
// what the first left there. Two tests also go through a script, where RunAnim drives the frames
// and ExpectNoLeak judges the result.
u8 StartTask(TaskFunc func, const std::vector<s16> &args)
{
    SetArgs(args);
    // Raised by hand because the task is created directly and not by a script command; the tests
    // expect it back at 0 once the task has ended.
    gAnimVisualTaskCount++;
    u8 taskId = CreateTask(func, 5);
    EXPECT_NE(taskId, TASK_NONE);
    return taskId;
}

// Frames until the task ends, each frame running the tasks and sprites.
template <typename EachFrame>
int RunTask(u8 taskId, int budget, EachFrame each)
{
    int frames = 0;
    // TASK_NONE is tested first so that it never indexes gTasks. The budget turns a task that
    // hangs into a wrong frame count instead of an endless loop.
    while (taskId != TASK_NONE && gTasks[taskId].isActive && frames < budget)
    {
        Frame();
        frames++;
        // Also called after the frame in which the task ends, so the callback must cope with a
        // slot that is no longer active.
        each(gTasks[taskId]);
    }
    return frames;
}

TEST(SkullBash, WindsUpTiltedAtItsStartingXThenResets)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker ? "foe" : "player");
        InstallSpriteWorld(false, attacker, attacker ^ 1);
        Sprite &picture = gSprites[gBattlerSpriteIds[attacker]];
        s16 tilt = 0, farthest = 0;
        u8 taskId = StartTask(AnimTask_SkullBashPosition, {0});
        int frames = RunTask(taskId, 200, [&](const Task &t) {
            // Sampled while the task is in this state, a later match replacing an earlier one. If
            // the state is never seen, tilt stays 0 and the check below fails.
            if (t.data[2] == 1 && t.data[3] == 0)
                tilt = t.data[4];
            // The picture is back at 0 by the end, so its furthest reach has to be gathered on the
            // way: the minimum for the player, who backs off to the left, and the maximum for the
            // foe.
            farthest = attacker == 0 ? std::min(farthest, picture.x2) : std::max(farthest, picture.x2);
        });
        // The set-up frame; back off, tilt, shake, hold and lunge, and a
        // frame for each hand-over and the end.
        EXPECT_EQ(frames, 1 + 8 + 8 + 16 + 12 + 3 + 5);
        EXPECT_EQ(tilt, attacker == 0 ? -1536 : 1536);
        EXPECT_EQ(farthest, attacker == 0 ? -26 : 26);
        EXPECT_EQ(picture.x2, 0);
        EXPECT_EQ(picture.oam.affineMode, OAM_AFFINE_DOUBLE);

        // The reset runs in the same world, on the picture the wind-up left affine. Installing a
        // new world in between would leave it nothing to undo.
        taskId = StartTask(AnimTask_SkullBashPosition, {1});
        frames = RunTask(taskId, 50, [](const Task &) {});
        EXPECT_EQ(frames, 1 + 8 + 1);
        EXPECT_NE(picture.oam.affineMode, OAM_AFFINE_DOUBLE);
        // StartTask raised the count twice, so 0 means that both tasks took theirs off.
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST(SkullBash, OtherArgumentEndsAtOnce)
{
    InstallSpriteWorld();
    u8 taskId = StartTask(AnimTask_SkullBashPosition, {2});
    RunTasks();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST(Bow, BowsTipsAndStraightensTheAttacker)
{
    // Offsets are written for the player and negated for the foe; tilt and length hold for both.
    // The sums follow the phases: bow back takes 1 + 6 + 1 + 1 + 4 + 1 + 1 = 15 frames, bow
    // forward 7.
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        s16 variant;
        int x2;           // the picture's x2 after, from 0, for the player side
        bool tilted;      // the picture left affine
        int frames;
    } cases[] = {
        {"bow back", &gBowCritterSpriteTemplate, 0, -12, true, 1 + 6 + 1 + 1 + 4 + 1 + 1},
        {"bow forward", &gBowCritterSpriteTemplate, 1, 12, false, 1 + 4 + 1 + 1},
        {"other variant", &gBowCritterSpriteTemplate, 7, 0, false, 1},
        {"tip", &sTipCritterSpriteTemplate, 0, 0, false, 8 + 1},
    };
    for (u8 attacker : {0, 1})
        for (const Case &c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (attacker ? ", foe" : ", player"));
            InstallSpriteWorld(false, attacker, attacker ^ 1);
            Sprite &picture = gSprites[gBattlerSpriteIds[attacker]];
            u8 id = Make(c.t, {c.variant});
            // The sprite made here is not meant to be seen: it drives the attacker's picture,
            // which is what the checks below read.
            EXPECT_TRUE(gSprites[id].invisible);
            Life life = RunToEnd(id, 100);
            EXPECT_EQ(life.frames, c.frames);
            EXPECT_EQ(picture.x2, attacker == 0 ? c.x2 : -c.x2);
            EXPECT_EQ(picture.oam.affineMode == OAM_AFFINE_DOUBLE, c.tilted);
            EXPECT_EQ(gAnimVisualTaskCount, 0);
        }
}

TEST(Bow, ThirdVariantStraightensABowedPicture)
{
    InstallSpriteWorld();
    Sprite &picture = gSprites[gBattlerSpriteIds[0]];
    RunToEnd(Make(&gBowCritterSpriteTemplate, {0}), 100);
    // Variant 2 needs a picture that is already tilted, so the test stops here if variant 0 did
    // not leave one.
    ASSERT_EQ(picture.oam.affineMode, OAM_AFFINE_DOUBLE);
    Life life = RunToEnd(Make(&gBowCritterSpriteTemplate, {2}), 100);
    // Nine frames of waiting, three of straightening, the end.
    EXPECT_EQ(life.frames, 9 + 3 + 1);
    EXPECT_NE(picture.oam.affineMode, OAM_AFFINE_DOUBLE);
}

TEST(ShrinkTarget, HeldUntilReleased)
{
    InstallSpriteWorld();
    ScriptAsm *a = BeginScript("shrink");
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ShrinkTargetCopy), 5, AnimArgs{512, 10});
    AA_delay(a, 40);
    // Has to come before the wait: the task holds the picture until word 7 is -1, so a wait placed
    // first would not be met.
    AA_setarg(a, 7, -1);
    AA_waitforvisualfinish(a);
    AA_end(a);
    FinishScript();
    Report r = RunAnim(Kind::General, kScriptEntry, 200);
    EXPECT_TRUE(r.ended);
    ExpectNoLeak(r);

    InstallSpriteWorld();
    Sprite &picture = gSprites[gBattlerSpriteIds[1]];
    u8 taskId = StartTask(AnimTask_ShrinkTargetCopy, {256, 4});
    // Twenty frames are far more than the four the move takes, so an offset still at -4 shows that
    // the picture is held and not moving on.
    for (int i = 0; i < 20; i++)
        Frame();
    // Four frames of a pixel each toward the right of the screen for a foe,
    // then held shrunk.
    EXPECT_EQ(picture.x2, -4);
    EXPECT_EQ(picture.oam.affineMode, OAM_AFFINE_DOUBLE);
    EXPECT_TRUE(gTasks[taskId].isActive);
    gBattleAnimArgs[7] = -1;
    int frames = RunTask(taskId, 20, [](const Task &) {});
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(picture.x2, 0);
    EXPECT_NE(picture.oam.affineMode, OAM_AFFINE_DOUBLE);

    InstallSpriteWorld();
    // With the target's picture hidden there is nothing to shrink, and the task must end on its
    // first run without waiting for the release.
    gSprites[gBattlerSpriteIds[1]].invisible = TRUE;
    taskId = StartTask(AnimTask_ShrinkTargetCopy, {256, 4});
    RunTasks();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

int CountClones()
{
    int n = 0;
    // Clones are recognised by their callback. inUse is asked as well, so a freed slot does not
    // count whatever its callback still holds.
    for (const Sprite &s : gSprites)
        n += s.inUse && s.callback == AnimDoubleTeam;
    return n;
}

TEST(DoubleTeam, ClonesAsSpritesAllowAndRestoresTheLayer)
{
    struct Case
    {
        const char *name;
        int freeSprites;   // -1: all there are
        bool paletteFree;
        int clones;
    } cases[] = {
        {"two clones", -1, true, 2},
        {"one free sprite", 1, true, 1},
        {"no free sprite", 0, true, 0},
        {"no free palette", -1, false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallSpriteWorld();
        // With both bits set, a change to either shows up against dispcnt; a layer already off
        // could be turned off unnoticed.
        SetGpuRegBits(REG_OFFSET_DISPCNT, 0x0600);   // both candidate layers shown
        const u16 dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
        std::vector<u8> filler;
        if (c.freeSprites >= 0)
        {
            filler = FillSpritePoolWith(&gLeafBladeSpriteTemplate);
            for (int i = 0; i < c.freeSprites; i++)
            {
                DestroySprite(&gSprites[filler.back()]);
                // Dropped from the list because a clone may take the freed slot, and FreeSprites
                // must not be given it at the end.
                filler.pop_back();
            }
        }
        // Takes palette slots under made-up tags until the allocator answers 0xFF, and keeps the
        // tags so that the slots can be given back after the checks.
        std::vector<u16> tags;
        if (!c.paletteFree)
            for (u16 tag = 0x6000; AllocSpritePalette(tag) != 0xFF; tag++)
                tags.push_back(tag);
        u8 taskId = StartTask(AnimTask_DoubleTeam, {});
        // Runs the task's set-up alone, with no full frame, so the clones are counted as made.
        // This run is not part of the 131 or 1 frames counted below.
        RunTasks();
        EXPECT_EQ(CountClones(), c.clones);
        EXPECT_NE(GetGpuReg(REG_OFFSET_DISPCNT), dispcnt);
        if (c.clones > 0)
        {
            u8 slot = IndexOfSpritePaletteTag(10097);
            ASSERT_LT(slot, 16);
            for (const Sprite &s : gSprites)
            {
                if (s.inUse && s.callback == AnimDoubleTeam)
                {
                    EXPECT_EQ(s.oam.paletteNum, slot);
                }
            }
        }
        int frames = RunTask(taskId, 300, [](const Task &) {});
        // The clones live 130 frames; the task ends on the frame after.
        EXPECT_EQ(frames, c.clones > 0 ? 131 : 1);
        EXPECT_EQ(CountClones(), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), dispcnt);
        EXPECT_EQ(IndexOfSpritePaletteTag(10097), 0xFF);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        FreeSprites(filler);
        for (u16 tag : tags)
            FreeSpritePaletteByTag(tag);
    }
}

TEST(DoubleTeam, ScriptLeavesNothing)
{
    InstallSpriteWorld();
    ScriptAsm *a = BeginScript("double team");
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_DoubleTeam), 2, AnimArgs{});
    AA_waitforvisualfinish(a);
    AA_end(a);
    FinishScript();
    Report r = RunAnim(Kind::General, kScriptEntry, 400);
    EXPECT_TRUE(r.ended);
    ExpectNoLeak(r);
}

TEST(Healthboxes, HiddenBySideAndShownAgain)
{
    // The four rows cover both flags on and off. With {1, 0} the player's boxes hide and the foe's
    // stay; with {0, 0} none may change.
    struct Case
    {
        s16 player, foe;
    } cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(std::to_string(c.player) + "," + std::to_string(c.foe));
        InstallSpriteWorld(true);
        u8 taskId = StartTask(AnimTask_HideBattlersHealthbox, {c.player, c.foe});
        RunTasks();
        EXPECT_FALSE(gTasks[taskId].isActive);
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            bool hidden = GetBattlerSide(b) == B_SIDE_PLAYER ? c.player == 1 : c.foe == 1;
            EXPECT_EQ((bool)gSprites[gHealthboxSpriteIds[b]].invisible, hidden) << (int)b;
        }
        // Runs on the boxes just hidden and takes no arguments: it must show both sides, whichever
        // were hidden.
        taskId = StartTask(AnimTask_ShowBattlersHealthbox, {});
        RunTasks();
        EXPECT_FALSE(gTasks[taskId].isActive);
        for (u8 b = 0; b < gBattlersCount; b++)
            EXPECT_FALSE(gSprites[gHealthboxSpriteIds[b]].invisible) << (int)b;
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

}   // namespace
