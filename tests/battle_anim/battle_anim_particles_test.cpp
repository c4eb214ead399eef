// Drifting particles, roots and the leaf blade in the animation world: the
// twister particle's rise, spin and layering, where the other drifters and
// roots start and when they end, the leaf blade's six arcs and its trail,
// and the magical leaf's palette cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_particles.h"
#include "effect_sprite_probe.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

using namespace anim_world;
using namespace anim_test;
using namespace effect_probe;

namespace {

// One run of the twister particle. The angle list is one shorter than the life, because the sprite
// is gone after its last frame: a life of 6 leaves five angles to compare.
struct TwisterCase
{
    const char *name;
    bool doubleBattle;
    std::vector<s16> args;   // life, rise, angle step, radius, threshold
    int rise;                // pixels risen in all
    std::vector<s16> angles; // after each frame the sprite survives
};

TEST(DriftingParticles, TwisterRisesSpinsAndLayersByHalfTurn)
{
    // A rise of 255 goes on at 2 pixels a frame, 10 over five frames. A rise of 7 is used up in
    // twos, and the fourth step overshoots to 8. A threshold of 3 doubles the turn once less life
    // than that is left, so the first row goes from 40 to 60.
    const std::vector<TwisterCase> cases = {
        {"rise for ever", false, {6, 255, 10, 20, 3}, 10, {10, 20, 30, 40, 60}},
        {"rise of 7", false, {8, 7, 10, 20, 0}, 8, {10, 20, 30, 40, 50, 60, 70}},
        {"spin past a half turn", false, {6, 0, 50, 12, 0}, 0, {50, 100, 150, 200, 250}},
        {"double battle", true, {4, 0, 10, 20, 0}, 0, {10, 20, 30}},
    };
    for (const TwisterCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallSpriteWorld(c.doubleBattle);
        LoadTag(10063);
        u8 id = Make(&gTwisterLeafSpriteTemplate, c.args);
        // The particle starts 32 pixels below the centre of the target's picture.
        s16 x0 = PicX(1), y0 = (s16)(PicY(1) + 32);
        if (c.doubleBattle)
        {
            // In a double battle it starts midway between the two foes, battlers 1 and 3.
            x0 = (s16)((BaseX(1) + BaseX(3)) >> 1);
            y0 = (s16)(((PicY(1) + PicY(3)) >> 1) + 32);
        }
        EXPECT_EQ(gSprites[id].x, x0);
        EXPECT_EQ(gSprites[id].y, y0);
        const u8 bgPriority = GetBattlerSpriteBGPriority(1);
        std::vector<s16> angles;
        int frames = 0, risen = 0;
        while (gSprites[id].inUse && frames < 50)
        {
            Frame();
            frames++;
            // The frame that ends the sprite is counted, but its slot must not be read any more.
            if (!gSprites[id].inUse)
                break;
            const Sprite &s = gSprites[id];
            angles.push_back(s.data[5]);
            // Screen y grows downward, so a rise is the start less the present y. The value from
            // the last surviving frame is the one compared.
            risen = y0 - s.y;
            // The far half of the turn goes one layer behind the battler's background and the near
            // half one in front. The priority field has two bits, so the expected value is masked
            // to wrap in the same way.
            EXPECT_EQ(s.oam.priority, (s.data[5] > 127 ? bgPriority + 1 : bgPriority - 1) & 3);
            // The path is a flat ellipse: the width comes from the case and the height is fixed at
            // 5.
            EXPECT_EQ(s.x2, Cos(s.data[5], c.args[3]));
            EXPECT_EQ(s.y2, Sin(s.data[5], 5));
        }
        EXPECT_EQ(frames, c.args[0]);
        EXPECT_EQ(angles, c.angles);
        EXPECT_EQ(risen, c.rise);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

struct DrifterCase
{
    const char *name;
    const SpriteTemplate *t;
    u8 attacker, target;
    std::vector<s16> args;
    int firstX, firstY;   // place after creation (x, y); INT32_MIN: not checked
    int frames;           // frames lived, creation frame counted
};

// Each drifter is checked at its place of creation and by its exact life, and two kinds get checks
// of their own: how far the flowers go, and when the roots flicker.
TEST(DriftingParticles, DriftersAndRootsStartAndEnd)
{
    // The world has to exist before the table, whose rows are worked out from battler positions.
    InstallSpriteWorld(false);
    // Taken by battler number and not by role, so they stay right for the row where battler 1
    // attacks.
    const int tx = PicX(1), ty = PicY(1), ax = PicX(0), ay = PicY(0);
    const int rootX = GetBattlerSpriteCoord(0, BATTLER_COORD_X_2), rootY = BaseY(0);
    const int none = INT32_MIN;
    // The pushed-down root shows the rule for the line at 120: its offset puts it at 126, and the
    // 6 pixels of excess are added to the battler's y, giving rootY + 6. The frenzy plant roots
    // stand at a percentage of the way from attacker to target, and a negative one puts them
    // behind the attacker.
    const std::vector<DrifterCase> cases = {
        {"sleep powder", &gSleepPowderParticleSpriteTemplate, 0, 1, {5, -7, 30, 256, 8, 4}, tx + 5, ty - 7, 31},
        {"spore", &gSporeParticleSpriteTemplate, 0, 1, {4, 6, 32, 20, 0}, tx + 4, ty + 6, 20},
        {"razor leaf particle", &gRazorLeafParticleSpriteTemplate, 0, 1, {2, -1, 10}, ax, ay, 10 + 1 + 81},
        {"aromatherapy toward the player side", &gAromatherapySmallFlowerSpriteTemplate, 1, 0, {40, 4, 0, 8, 1, 0, 1},
         256, 40, 35},
        {"aromatherapy toward the foe side", &gAromatherapySmallFlowerSpriteTemplate, 0, 1, {40, 4, 0, 8, 1, 0, 1},
         -16, 40, 34},
        {"ingrain root above the line", &gIngrainRootSpriteTemplate, 0, 1, {3, -40, 1, 2, 20}, rootX, rootY, 20},
        {"ingrain root pushed down", &gIngrainRootSpriteTemplate, 0, 1, {0, (s16)(120 - rootY + 6), 1, 0, 20}, rootX,
         rootY + rootY + (120 - rootY + 6) - 120, 20},
        {"frenzy plant root at 50%", &gFrenzyPlantRootSpriteTemplate, 0, 1, {50, 3, 4, 0, 1, 15}, ax + (tx - ax) * 50 / 100,
         ay + (ty - ay) * 50 / 100, 16},
        {"frenzy plant root at -25%", &gFrenzyPlantRootSpriteTemplate, 0, 1, {-25, 0, 0, 0, 0, 12},
         ax + (tx - ax) * -25 / 100, ay + (ty - ay) * -25 / 100, 13},
        {"ingrain orb", &gIngrainOrbSpriteTemplate, 0, 1, {5, -3, 2, 6, 9}, rootX + 5, rootY - 3, 9},
    };
    for (const DrifterCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        InstallSpriteWorld(false, c.attacker, c.target);
        LoadTag(c.t->tileTag);
        u8 id = Make(c.t, c.args);
        if (c.firstX != none)
        {
            EXPECT_EQ(gSprites[id].x, c.firstX);
            EXPECT_EQ(gSprites[id].y, c.firstY);
        }
        // One entry a frame, to find out afterwards when the flicker began; only the end of the
        // life tells which frames were the last ten.
        std::vector<bool> shown;
        Life life = RunToEnd(id, 400, [&](Sprite &s, int) { shown.push_back(!s.invisible); });
        EXPECT_FALSE(gSprites[id].inUse);
        EXPECT_EQ(life.frames, c.frames);
        // The side aimed at sets the direction: toward the player's side the flower enters at 256
        // and moves left, otherwise it enters at -16 and moves right.
        if (c.t == &gAromatherapySmallFlowerSpriteTemplate)
        {
            // Destroyed on the first frame drawn past the far edge.
            if (c.target == 0)
                EXPECT_GE(life.lastX, -15);
            else
                EXPECT_LE(life.lastX, 247);
        }
        if (c.t == &gIngrainRootSpriteTemplate || c.t == &gFrenzyPlantRootSpriteTemplate)
        {
            // Shown until its last ten frames, then flickering.
            size_t n = shown.size();
            // Guards the unsigned n - 9 below, which would wrap to a huge index for a shorter
            // life.
            ASSERT_GE(n, 10u);
            // With 20 frames, 0 to 9 must be shown, and from 11 on each must differ from the one
            // before. Frame 10 may be either, so the flicker can begin with a shown or a hidden
            // frame.
            for (size_t i = 0; i + 10 < n; i++)
                EXPECT_TRUE(shown[i]) << i;
            for (size_t i = n - 9; i < n; i++)
                EXPECT_NE(shown[i], shown[i - 1]) << i;
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

// The leaf blade task run from a script; per frame the leaf's shown place
// and whether the task still runs.
struct LeafRun
{
    std::vector<std::pair<int, int>> leaf;
    std::vector<int> rests;   // lengths of runs of frames the leaf stood still
    // Frame numbers, with 0 for not yet.
    int leafGone = 0, taskGone = 0;
    int maxTrails = 0;
};

// Runs the task to its end and records what the leaf did. It leaves the tag loaded, so the caller
// has to free it before comparing snapshots.
LeafRun RunLeafBlade()
{
    LeafRun run;
    LoadTag(10063);
    gAnimVisualTaskCount++;
    u8 taskId = CreateTask(AnimTask_LeafBlade, 5);
    EXPECT_NE(taskId, TASK_NONE);
    // The function returns a value, so gtest's ASSERT macros cannot be used here; the failure is
    // recorded above and an empty run is returned.
    if (taskId == TASK_NONE)
        return run;
    // The first step creates the leaf and puts its sprite number in data[2], which cannot be read
    // any earlier.
    RunTasks();
    u8 leafId = (u8)gTasks[taskId].data[2];
    int still = 0;
    for (int frame = 1; frame <= 300 && gTasks[taskId].isActive; frame++)
    {
        // Sampled before the frame is run, so the first entry is the place where the leaf enters.
        // Once the leaf is gone its slot is not read again, as another sprite may take it.
        if (run.leafGone == 0 && gSprites[leafId].inUse)
        {
            std::pair<int, int> at = {ShownX(leafId), ShownY(leafId)};
            // A rest is stored when the leaf moves on from it, so standing still at the very end
            // adds no entry.
            if (!run.leaf.empty() && run.leaf.back() == at)
                still++;
            else if (still > 0)
                run.rests.push_back(still), still = 0;
            run.leaf.push_back(at);
        }
        else if (run.leafGone == 0)
            run.leafGone = frame;
        Frame();
        int trails = 0;
        for (const Sprite &s : gSprites)
            trails += s.inUse && s.callback == AnimTask_LeafBlade_Step2_Callback;
        // Trail sprites are recognised by their callback, and the largest number alive at once is
        // kept.
        run.maxTrails = std::max(run.maxTrails, trails);
        if (!gTasks[taskId].isActive)
            run.taskGone = frame;
    }
    return run;
}

TEST(LeafBlade, ArcsAroundEitherSideAndEndsAfterItsTrail)
{
    for (u8 target : {1, 0})
    {
        SCOPED_TRACE(target ? "foe target" : "player target");
        InstallSpriteWorld(false, target ^ 1, target);
        // Taken before the tag is loaded, unlike in the solar beam test.
        const Snapshot before = Take();
        LeafRun run = RunLeafBlade();
        ASSERT_FALSE(run.leaf.empty());
        const int y0 = target == 1 ? -8 : 120;
        EXPECT_EQ(run.leaf.front().second, y0);
        // The leaf enters on the diagonal through the target: it is as far to the right of the
        // picture's centre as it is above or below it, with the sign turned for below.
        EXPECT_EQ(run.leaf.front().first, PicX(target) + PicY(target) - y0);
        // Back where it entered on its last arc.
        EXPECT_NEAR(run.leaf.back().first, run.leaf.front().first, 1);
        EXPECT_NEAR(run.leaf.back().second, y0, 1);
        // Five rests of six frames between six arcs.
        // Seven arcs, the entry and six more, with a rest between each: the
        // arc's last frame, six frames of pause and the next arc's set-up.
        EXPECT_EQ(run.rests, std::vector<int>(6, 1 + 6 + 1));
        EXPECT_GT(run.leafGone, 0);
        // The task must outlive the leaf, since it waits for the trail sprites to fade out, but by
        // no more than 18 frames.
        EXPECT_GT(run.taskGone, run.leafGone);
        EXPECT_LE(run.taskGone - run.leafGone, 18);
        EXPECT_GT(run.maxTrails, 1);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        // The snapshot has no tag loaded, so both the tiles and the palette must go before the
        // comparison.
        FreeSpriteTilesByTag(10063);
        FreeSpritePaletteByTag(10063);
        EXPECT_TRUE(Take() == before);
    }
}

// The tag is loaded and every sprite slot is taken, so the only thing the task lacks is a sprite
// for its leaf. It must still lower the count, or a script waiting for it would never go on.
TEST(LeafBlade, NoSpriteForTheLeafEndsTheTaskAtOnce)
{
    InstallSpriteWorld(false);
    LoadTag(10063);
    std::vector<u8> filler = FillSpritePoolWith(&gLeafBladeSpriteTemplate);
    gAnimVisualTaskCount++;
    u8 taskId = CreateTask(AnimTask_LeafBlade, 5);
    ASSERT_NE(taskId, TASK_NONE);
    RunTasks();
    EXPECT_FALSE(gTasks[taskId].isActive);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    FreeSprites(filler);
}

TEST(MagicalLeaf, CycleBlendsLoadedPalettesUntilReleased)
{
    // With the second tag not loaded, the task has to pass over that palette and still cycle the
    // first.
    for (bool cutterLoaded : {true, false})
    {
        SCOPED_TRACE(cutterLoaded ? "both palettes" : "leaf palette only");
        InstallSpriteWorld(false);
        LoadTag(10063);
        if (cutterLoaded)
            LoadTag(10160);
        // The first pass leaves -1 in argument 7, the signal to stop, which must not reach the
        // task of the second pass.
        SetArgs({});
        gAnimVisualTaskCount++;
        u8 taskId = CreateTask(AnimTask_CycleMagicalLeafPal, 5);
        ASSERT_NE(taskId, TASK_NONE);
        // Sprite palettes follow the 16 background ones in the buffer, at 16 colours each, so slot
        // 0 starts at 256.
        const u16 leaf = (u16)((IndexOfSpritePaletteTag(10063) + 16) * 16);
        RunTasks();   // records the slots
        // Coefficients 0 to 16 take 17 steps, one for each run of the tasks.
        for (int coeff = 0; coeff <= 16; coeff++)
            RunTasks();
        // After the first colour's 17 steps, coefficient 16: all of colour 0.
        EXPECT_EQ(gPlttBufferFaded[leaf + 3], MagicalLeafColour(0));
        RunTasks();   // colour 1, coefficient 0: the unfaded colour
        EXPECT_EQ(gPlttBufferFaded[leaf + 3], gPlttBufferUnfaded[leaf + 3]);
        // data[11] holds the number of the colour being blended in, and it has moved on from 0 to
        // 1.
        EXPECT_EQ(gTasks[taskId].data[11], 1);
        EXPECT_TRUE(gTasks[taskId].isActive);
        // The cycle has no end of its own; it stops on the first step that finds -1 here.
        gBattleAnimArgs[7] = -1;
        RunTasks();
        EXPECT_FALSE(gTasks[taskId].isActive);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST(MagicalLeaf, ScriptReleasesTheCycleAndLeavesNothing)
{
    InstallSpriteWorld(false);
    ScriptAsm *a = BeginScript("magical leaf");
    AA_loadspritegfx(a, 10063);
    AA_loadspritegfx(a, 10160);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_CycleMagicalLeafPal), 5, AnimArgs{});
    // Long enough for the set-up step and all 17 steps of the first colour.
    AA_delay(a, 20);
    // Has to come before the wait, which would otherwise never finish. The palettes are unloaded
    // only after it, when the task no longer blends into them.
    AA_setarg(a, 7, -1);
    AA_waitforvisualfinish(a);
    AA_unloadspritegfx(a, 10063);
    AA_unloadspritegfx(a, 10160);
    AA_end(a);
    FinishScript();
    Report r = RunAnim(Kind::General, kScriptEntry);
    EXPECT_TRUE(r.ended);
    ExpectNoLeak(r);
}

}   // namespace
