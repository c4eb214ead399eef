// Clones and transformation in the animation world: the mosaic steps and
// the picture copied into the layer, the silhouette's fade and widening,
// the circling copies of the target, and copies that cannot be made.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_clones.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_world.h"
#include "critter/critter_gfx.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Fixture for the tasks that copy battler pictures. A test either drives a task directly with Run,
// which counts frames and lets it look at registers after each one, or through RunScript, which
// plays it from a battle script and returns a report of the whole run. Both expect the scene that
// Prepare builds.
class Clones : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(0); }

    // Also called inside tests, since each pass over an attacker or a table row needs a fresh
    // scene. Battlers are 0 and 1, so attacker ^ 1 is the other one.
    static void Prepare(u8 attacker)
    {
        Install();
        battle_world::InstallScenePictures();
        InstallBackgrounds();
        sMoveEffectCritterTemplate0Tags[0] = 55125;
        sMoveEffectCritterTemplate0Tags[1] = 55126;
        Sides(attacker, attacker ^ 1);
        // Run passes no arguments of its own, so the task reads these zeros.
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
    }

    // Runs the task frame by frame (tasks, then sprites) until it ends;
    // after each frame calls each(frame).
    template <typename F>
    static int Run(TaskFunc func, F each, int budget = 400)
    {
        // The driver's callback value is raised by one, so a driver frame of 0 reaches each as 1.
        int n = RunCountedTask(func, budget, true, [&each](int frame) { each(frame + 1); });
        // A task that outlasts the budget leaves the count above zero, which tells a real end from
        // a run that was cut off.
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the task did not end";
        return n;
    }

    static Report RunScript(TaskFunc func)
    {
        ScriptAsm *a = BeginScript("clones");
        AA_createvisualtask(a, ScrTaskFunc(func), 2, AnimArgs{});
        // Without the wait the script would go on to its end while the task is still running.
        AA_waitforvisualfinish(a);
        AA_end(a);
        FinishScript();
        return RunAnim(Kind::General, kScriptEntry);
    }

    // Takes every free sprite slot: CreateSprite returns MAX_SPRITES once none is left, which ends
    // the loop.
    static void FillSprites()
    {
        while (CreateSprite(&gDummySpriteTemplate, 0, 0, 0) < MAX_SPRITES)
        {
        }
    }
};

TEST_F(Clones, TransformStepsTheMosaicUpAndDownEveryThirdFrame)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Prepare(attacker);
        std::vector<u16> mosaic;
        int frames = Run(AnimTask_TransformCritter, [&](int) {
            u16 m = GetGpuReg(REG_OFFSET_MOSAIC);
            // Stores a value only when it differs from the last, so the list holds the order of
            // steps; only the frame total checks their length.
            if (mosaic.empty() || mosaic.back() != m)
                mosaic.push_back(m);
        });
        EXPECT_EQ(frames, 92);
        std::vector<u16> expected;
        // Multiplying by 0x11 puts the same step in both nibbles: step 3 gives 0x33 and step 15
        // gives 0xFF. The way down starts at 14 because the peak is listed once, making 31 values.
        for (int s = 0; s <= 15; s++)
            expected.push_back((u16)(s * 0x11));
        for (int s = 14; s >= 0; s--)
            expected.push_back((u16)(s * 0x11));
        EXPECT_EQ(mosaic, expected);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_MOSAIC), 0);
    }
}

TEST_F(Clones, TransformCopiesThePictureOfTheFormIntoTheLayerAndAFormPastTheFramesReadsFrameZero)
{
    struct Row
    {
        const char *name;
        u8 form, frameRead;
    } rows[] = {
        {"form 1", 1, 1},
        {"form 3", 3, 3},
        {"form past the frames", 9, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Prepare(0);
        u8 position = GetBattlerPosition(0);
        gBattleCritterForms[1] = r.form;   // the transformation takes the target's form
        Run(AnimTask_TransformCritter, [](int) {});
        BattleAnimBgData bg = {};
        GetBattleAnimBgDataByPriorityRank(&bg, 0);
        ASSERT_NE(bg.bgTiles, nullptr);
        // The expected picture comes from the attacker's position, though the form is the
        // target's. Form 3 reads three frame sizes in, while form 9 falls back to the first frame.
        const u8 *frame = gCritterSpritesGfxPtr->sprites[position] + r.frameRead * CRITTER_PIC_FRAME_SIZE;
        EXPECT_EQ(memcmp(bg.bgTiles, frame, CRITTER_PIC_FRAME_SIZE), 0);
    }
}

TEST_F(Clones, SilhouetteFadesInThenWidensForNineFramesAndClearsTheBlend)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Prepare(attacker);
        std::vector<u16> alpha;
        Report r = RunScript(AnimTask_RolePlaySilhouette);
        EXPECT_TRUE(r.ended);
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);

        // The scripted run has already played the effect, so the scene is rebuilt before the blend
        // is sampled.
        Prepare(attacker);
        int frames = Run(AnimTask_RolePlaySilhouette, [&](int) {
            u16 a = GetGpuReg(REG_OFFSET_BLDALPHA);
            if (alpha.empty() || alpha.back() != a)
                alpha.push_back(a);
        });
        EXPECT_EQ(frames, 39);
        ASSERT_GE(alpha.size(), 12u);
        // The low byte is the weight of the silhouette and the high byte that of what lies behind,
        // adding up to 16. Entry 10 is therefore 10 and 6, or 0x060A.
        EXPECT_EQ(alpha[0], 0x1000);
        EXPECT_EQ(alpha[1], 0x0F01);
        EXPECT_EQ(alpha[10], 0x060A);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    }
}

TEST_F(Clones, SilhouetteThatCannotBeMadeEndsAtOnceWithoutABlend)
{
    FillSprites();
    int frames = Run(AnimTask_RolePlaySilhouette, [](int) {});
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
}

TEST_F(Clones, SilhouetteOfASpeciesWithNoPaletteEndsAtOnce)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Prepare(attacker);
        // Both the normal and the shiny tables are emptied, so the task finds no palette whichever
        // it picks.
        for (u32 species = 0; species < NUM_CRITTER_PIC_ENTRIES; species++)
            gCritterPaletteTable[species].data = gCritterShinyPaletteTable[species].data = 0;
        // Counted after Prepare, so only sprites left behind by the task could change the number.
        const int sprites = SpritesInUse();
        int frames = Run(AnimTask_RolePlaySilhouette, [](int) {});
        EXPECT_EQ(frames, 0);
        EXPECT_EQ(SpritesInUse(), sprites);
        EXPECT_EQ(GetSpriteTileStartByTag(TAG_MOVE_EFFECT_CRITTER_1), SPRITE_TAG_NONE);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    }
}

// Per frame: whether each clone is visible.
struct Circling
{
    int frames = 0;
    int blinks = 0;   // visibility changes of the second copy
    bool firstEverShown = false;
};

// Counts the frames in which the number of visible copies differs from the frame before: 2, 1, 1,
// 2 gives two blinks. One copy hiding as another appears would not count. Starting prev at -1
// keeps the first frame out.
Circling RunOdorSleuth(auto &run)
{
    Circling c;
    int prev = -1;
    c.frames = run(AnimTask_OdorSleuthMovement, [&](int) {
        int seen = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].callback == MoveOdorSleuthClone && !gSprites[i].invisible)
                seen++;
        if (prev >= 0 && seen != prev)
            c.blinks++;
        prev = seen;
    });
    return c;
}

TEST_F(Clones, OdorSleuthCopiesCircleAndBlinkUnlessTheTargetIsHidden)
{
    struct Row
    {
        const char *name;
        bool hidden;
        bool blinks;
    } rows[] = {
        {"shown target", false, true},
        {"hidden target", true, false},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Prepare(0);
        gBattleSpritesDataPtr->battlerData[1].invisible = r.hidden;
        // Run is a protected member of the fixture, so the free function can reach it only through
        // this lambda.
        auto run = [](TaskFunc f, auto each) { return Run(f, each); };
        Circling c = RunOdorSleuth(run);
        // Hiding the target stops the blinking but does not shorten the effect.
        EXPECT_EQ(c.frames, 74);
        EXPECT_EQ(c.blinks > 0, r.blinks);
    }
    Prepare(1);
    Report rep = RunScript(AnimTask_OdorSleuthMovement);
    EXPECT_TRUE(rep.ended);
    ExpectNoLeak(rep);
}

TEST_F(Clones, OdorSleuthWithRoomForOneCopyShowsNothingAndEndsAtOnce)
{
    FillSprites();
    // One slot free.
    for (int i = MAX_SPRITES - 1; i >= 0; i--)
        if (gSprites[i].callback == SpriteCallbackDummy && gSprites[i].template_ == &gDummySpriteTemplate)
        {
            DestroySprite(&gSprites[i]);
            break;
        }
    int frames = Run(AnimTask_OdorSleuthMovement, [](int) {});
    EXPECT_EQ(frames, 0);
    // The copy that did fit must not stay behind when the other cannot be made.
    for (int i = 0; i < MAX_SPRITES; i++)
        EXPECT_FALSE(gSprites[i].inUse && gSprites[i].callback == MoveOdorSleuthClone);
}

TEST_F(Clones, TransformWithoutAPictureChangesNothing)
{
    // Replaces the attacker's sprite id, so the task has no picture to work on and must end before
    // touching the mosaic.
    gBattlerSpriteIds[0] = 0xFF;
    int frames = Run(AnimTask_TransformCritter, [](int) {});
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_MOSAIC), 0);
}

}   // namespace
