// The special animations' helpers in the animation world: the shiny check
// and its sparkles, the level-up palettes and flash, the switch-out shrink,
// the substitute's fade, and the query tasks the scripts branch on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "gfx/gpu_regs.h"
#include "battle_world.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// The high half is zero, so the low half alone does the cancelling. If the trainer id that
// MakeCritter gives changes, this value has to change with it, or the shiny rows test a plain
// creature.
constexpr u32 kShinyPersonality = 0x0000FF2E;   // its halves cancel the test trainer id's

class SpecialEffects : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    // The list has to fit gBattleAnimArgs; words it does not name read as 0.
    static void Args(std::initializer_list<s16> args)
    {
        // Clearing first keeps an answer left by an earlier task from passing for this one's.
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        s16 i = 0;
        for (s16 a : args)
            gBattleAnimArgs[i++] = a;
    }
    // Runs a script task as the script's command does, then a pass a frame;
    // the runs until it ended (the first run counted).
    static int TaskRuns(TaskFunc func, std::initializer_list<s16> args, int budget = 300)
    {
        Args(args);
        // Set by hand because no script command runs here. The task lowers it when it ends, and
        // the loop below watches for that 0.
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(func, 2);
        // The first run is a direct call, so a task that ends at once gives 1 without any pass of
        // RunTasks.
        func(taskId);
        int runs = 1;
        // The budget turns a task that never ends into a failed expectation instead of a hang.
        while (gAnimVisualTaskCount != 0 && runs < budget)
        {
            RunTasks();
            // Sprites and palette fades must advance along with the tasks, since some tasks wait
            // for a burst or a fade to finish before they end.
            AnimateSprites();
            UpdatePaletteFade();
            TransferPlttBuffer();
            runs++;
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the task did not end";
        return runs;
    }
    static BattleHealthboxInfo &Box(u8 battler) { return gBattleSpritesDataPtr->healthBoxesData[battler]; }
    // Freed slots may still hold an old template pointer, so inUse is tested as well; each match
    // adds 1.
    static int Sparkles()
    {
        int n = 0;
        for (const Sprite &s : gSprites)
            n += s.inUse && (s.template_ == &gWishStarSpriteTemplate || s.template_ == &gMiniTwinklingStarSpriteTemplate);
        return n;
    }
};

TEST_F(SpecialEffects, ThePlainOrHiddenCreatureIsFinishedAtOnceWithoutSparkles)
{
    struct Row
    {
        const char *name;
        u32 personality;
        bool hidden;
    };
    const Row rows[] = {{"a plain creature", 0, false}, {"a shiny creature whose picture is hidden", kShinyPersonality, true}};
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        // Each row needs a fresh world, because the tried and finished flags set by the row before
        // would otherwise still be up.
        Install();
        Critter critter = battle_world::MakeCritter(battle_world::kSwift, 10, r.personality);
        if (r.hidden)
        {
            gSprites[gBattlerSpriteIds[1]].invisible = TRUE;
            gBattleSpritesDataPtr->battlerData[1].invisible = TRUE;
        }
        // Compared after the call: both flags must be set within TryShinyAnimation itself, with no
        // sparkle task left to set the second one later.
        int tasks = TasksInUse();
        TryShinyAnimation(1, &critter);
        EXPECT_TRUE(Box(1).triedShinyCritterAnim);
        EXPECT_TRUE(Box(1).finishedShinyCritterAnim);
        EXPECT_EQ(TasksInUse(), tasks);
    }
}

TEST_F(SpecialEffects, AShinyCreatureSparklesOnceTheBallIsGoneAndSixtyFramesHavePassed)
{
    struct Row
    {
        const char *name;
        int ballFrames;   // frames the ball's particles stay
        int firstAtLeast;
    };
    const Row rows[] = {{"no ball", 0, 60}, {"a ball opening for 90 frames", 90, 90}};
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        Critter critter = battle_world::MakeCritter(battle_world::kSwift, 10, kShinyPersonality);
        // Any count above 0 stands for a ball still opening and holds the sparkles back; the loop
        // below clears it on frame ballFrames.
        gBattleSpritesDataPtr->animationData->numBallParticles = r.ballFrames > 0 ? 3 : 0;
        // Each bit marks an affine matrix in use. The same bitmap at the end shows that the
        // sparkles gave back every matrix they took.
        u32 matrices = gOamMatrixAllocBitmap;
        TryShinyAnimation(1, &critter);
        EXPECT_TRUE(Box(1).triedShinyCritterAnim);
        EXPECT_FALSE(Box(1).finishedShinyCritterAnim);
        int first = -1, most = 0, frame = 0;
        for (; frame < 400 && !Box(1).finishedShinyCritterAnim; frame++)
        {
            if (frame == r.ballFrames)
                gBattleSpritesDataPtr->animationData->numBallParticles = 0;
            RunTasks();
            AnimateSprites();
            int live = Sparkles();
            // Frames count from 0 and the sprites are looked at after the frame's passes, so a
            // first of 60 means that passes 0 to 59 showed no sparkle.
            if (first < 0 && live > 0)
                first = frame;
            most = live > most ? live : most;
        }
        EXPECT_TRUE(Box(1).finishedShinyCritterAnim);
        EXPECT_GE(first, r.firstAtLeast);
        EXPECT_GE(most, 2) << "both tasks' sparkles at once";
        // The first task's circle may still run when the second marks the end.
        for (int more = 0; more < 60; more++)
        {
            RunTasks();
            AnimateSprites();
        }
        EXPECT_EQ(Sparkles(), 0);
        EXPECT_EQ(gOamMatrixAllocBitmap, matrices);
    }
}

TEST_F(SpecialEffects, TheLevelUpPalettesCopyTheSharedOnesAndGoBackWhenFreed)
{
    // The two palettes share no colour, so a copy taken from the wrong one fails the comparisons
    // below.
    u16 shared[16], bar[16];
    for (u16 i = 0; i < 16; i++)
    {
        shared[i] = (u16)(0x100 + i);
        bar[i] = (u16)(0x200 + i);
    }
    SpritePalette boxPalette = {shared, TAG_HEALTHBOX_PAL}, barPalette = {bar, TAG_HEALTHBAR_PAL};
    u8 boxSlot = LoadSpritePalette(&boxPalette), barSlot = LoadSpritePalette(&barPalette);
    ASSERT_LT(boxSlot, 16);
    ASSERT_LT(barSlot, 16);
    Sprite &main = gSprites[gHealthboxSpriteIds[0]];
    // The healthbox is three sprites linked by id: the main one keeps its other half's id in
    // oam.affineParam and the bar's in data[5]. As these are references into gSprites, the later
    // checks see what the load and the free change.
    Sprite &half = gSprites[main.oam.affineParam];
    Sprite &barSprite = gSprites[main.data[5]];
    // Puts the sprites on the shared slots by hand, so that the load has something to move away
    // from and the free a known place to return to.
    main.oam.paletteNum = half.oam.paletteNum = boxSlot;
    barSprite.oam.paletteNum = barSlot;

    // 0xFF is no palette slot, so the checks below fail if the load leaves either one unwritten.
    u8 own1 = 0xFF, own2 = 0xFF;
    DoLoadHealthboxPalsForLevelUp(&own1, &own2, 0);
    ASSERT_LT(own1, 16);
    ASSERT_LT(own2, 16);
    EXPECT_EQ(main.oam.paletteNum, own1);
    EXPECT_EQ(half.oam.paletteNum, own1);
    EXPECT_EQ(barSprite.oam.paletteNum, own2);
    // A slot is 16 colours of 2 bytes, hence the 32 bytes; slot 3, for example, starts 48 colours
    // past OBJ_PLTT_OFFSET.
    EXPECT_EQ(memcmp(&gPlttBufferUnfaded[OBJ_PLTT_OFFSET + own1 * 16], shared, 32), 0);
    EXPECT_EQ(memcmp(&gPlttBufferUnfaded[OBJ_PLTT_OFFSET + own2 * 16], bar, 32), 0);

    // The flash steps every args[1] / 2 + 1 frames on colour 6 (or 2), up to
    // full and back: 16 steps.
    for (s16 delay = 0; delay <= 5; delay++)
    {
        SCOPED_TRACE(delay);
        int runs = TaskRuns(AnimTask_FlashHealthboxOnLevelUp, {0, delay});
        // The direct first run is taken off. The division drops the remainder, so delays 2 and 3
        // both step every 2 frames and take 32 passes, while delay 5 steps every 3 and takes 48.
        EXPECT_EQ(runs - 1, 16 * (delay / 2 + 1));
    }
    // A first argument of 1 picks colour 2 instead of 6. The task is driven by hand here to look
    // at the palette in mid-flash.
    Args({1, 0});
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_FlashHealthboxOnLevelUp, 2);
    AnimTask_FlashHealthboxOnLevelUp(taskId);
    RunTasks();
    RunTasks();
    EXPECT_NE(gPlttBufferFaded[OBJ_PLTT_OFFSET + own1 * 16 + 2], shared[2]);
    EXPECT_EQ(gPlttBufferFaded[OBJ_PLTT_OFFSET + own1 * 16 + 6], gPlttBufferUnfaded[OBJ_PLTT_OFFSET + own1 * 16 + 6]);
    // The flash has to be over before the free below takes away the palettes it writes to.
    while (gAnimVisualTaskCount != 0)
        RunTasks();

    DoFreeHealthboxPalsForLevelUp(0);
    EXPECT_EQ(main.oam.paletteNum, boxSlot);
    EXPECT_EQ(half.oam.paletteNum, boxSlot);
    EXPECT_EQ(barSprite.oam.paletteNum, barSlot);
    EXPECT_EQ(IndexOfSpritePaletteTag(TAG_HEALTHBOX_LEVELUP_PAL), 0xFF);
    EXPECT_EQ(IndexOfSpritePaletteTag(TAG_HEALTHBAR_LEVELUP_PAL), 0xFF);

    // No palette left for the private copies: the healthbox stays on the
    // shared ones.
    for (u16 tag = 0x6000; tag < 0x6010; tag++)
        AllocSpritePalette(tag);
    DoLoadHealthboxPalsForLevelUp(&own1, &own2, 0);
    // own1 still held a valid slot from the first load, so 0xFF here must have been written by the
    // failed one.
    EXPECT_EQ(own1, 0xFF);
    EXPECT_EQ(main.oam.paletteNum, boxSlot);
    EXPECT_EQ(barSprite.oam.paletteNum, barSlot);
}

TEST_F(SpecialEffects, TheSwitchOutShrinksForTenFramesThenHidesThePicture)
{
    Sprite &picture = gSprites[gBattlerSpriteIds[0]];
    int runs = TaskRuns(AnimTask_SwitchOutShrinkCritter, {});
    // The setup run, ten shrinking passes and the pass that hides the picture: 12 in all.
    EXPECT_EQ(runs, 1 + 10 + 1);
    EXPECT_TRUE(picture.invisible);
    EXPECT_EQ(picture.oam.affineMode, OAM_AFFINE_NORMAL);
}

TEST_F(SpecialEffects, TheSubstituteFadesOutOverFortyEightFramesAndClearsItsFlag)
{
    gBattleSpritesDataPtr->battlerData[0].behindSubstitute = TRUE;
    int runs = TaskRuns(AnimTask_SubstituteFadeToInvisible, {});
    // The setup run, 48 fading passes and the pass that clears the flag: 50 in all.
    EXPECT_EQ(runs, 1 + 48 + 1);
    EXPECT_FALSE(gBattleSpritesDataPtr->battlerData[0].behindSubstitute);
}

TEST_F(SpecialEffects, QueryTasksAnswerInTheirArgumentOrTheAnimationsBattlers)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
        std::vector<s16> args;
        u16 animArg;
        u8 reaction;
        u8 attacker, target;   // after
        int answerAt;          // gBattleAnimArgs index, or -1
        s16 answer;
    };
    // In the rows for battlers from the argument, the low byte is the attacker and the high byte
    // the target: 0x0100 gives 0 and 1. 0x0401 names attacker 1 and target 4; as 4 is past the
    // battlers, neither is taken, not even the valid attacker, and 3 and 2 stay.
    const Row rows[] = {
        {"wrap", AnimTask_GetTrappedMoveAnimId, {}, 83, 0, 3, 2, 0, 1},
        {"whirlpool", AnimTask_GetTrappedMoveAnimId, {}, 250, 0, 3, 2, 0, 2},
        {"clamp", AnimTask_GetTrappedMoveAnimId, {}, 128, 0, 3, 2, 0, 3},
        {"sand tomb", AnimTask_GetTrappedMoveAnimId, {}, 328, 0, 3, 2, 0, 4},
        {"any other move", AnimTask_GetTrappedMoveAnimId, {}, 35, 0, 3, 2, 0, 0},
        {"the reaction", AnimTask_SafariGetReaction, {}, 0, 2, 3, 2, 7, 2},
        {"a reaction past 2 reads 0", AnimTask_SafariGetReaction, {}, 0, 5, 3, 2, 7, 0},
        {"the player's side acts", AnimTask_SafariOrGhost_DecideAnimSides, {0}, 0, 0, 0, 1, -1, 0},
        {"the opponent's side acts", AnimTask_SafariOrGhost_DecideAnimSides, {1}, 0, 0, 1, 0, -1, 0},
        {"any other value changes nothing", AnimTask_SafariOrGhost_DecideAnimSides, {2}, 0, 0, 3, 2, -1, 0},
        {"battlers from the argument", AnimTask_GetBattlersFromArg, {}, 0x0100, 0, 0, 1, -1, 0},
        {"a byte past the battlers changes nothing", AnimTask_GetBattlersFromArg, {}, 0x0401, 0, 3, 2, -1, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        gBattleAnimAttacker = 3;   // values no rule gives, to see a change
        gBattleAnimTarget = 2;
        gBattleSpritesDataPtr->animationData->animArg = r.animArg;
        gBattleCommunication[5] = r.reaction;
        Args({});
        // Args takes an initializer list, not a vector, so it clears the words and the row's own
        // are copied in afterwards.
        for (size_t i = 0; i < r.args.size(); i++)
            gBattleAnimArgs[i] = r.args[i];
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(r.func, 2);
        r.func(taskId);
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "ends at once";
        EXPECT_EQ(gBattleAnimAttacker, r.attacker);
        EXPECT_EQ(gBattleAnimTarget, r.target);
        if (r.answerAt >= 0)
        {
            EXPECT_EQ(gBattleAnimArgs[r.answerAt], r.answer);
        }
    }
    gBattleAnimAttacker = 0;
    gBattleSpritesDataPtr->battlerData[0].behindSubstitute = TRUE;
    TaskRuns(AnimTask_IsAttackerBehindSubstitute, {});
    // TaskRuns cleared the arguments before the task ran, so the 1 is the task's answer.
    EXPECT_EQ(gBattleAnimArgs[7], 1);
    gEffectBattler = 0;
    gBattleAnimTarget = 1;
    TaskRuns(AnimTask_SetTargetToEffectBattler, {});
    EXPECT_EQ(gBattleAnimTarget, 0);
}

TEST_F(SpecialEffects, TheSubstituteSwapSlidesOutExchangesThePictureAndComesBackToZero)
{
    InstallBackgrounds();
    struct Row
    {
        const char *name;
        u8 attacker;
    };
    const Row rows[] = {{"the player's side slides left", 0}, {"the opponent's side slides right", 1}};
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Sides(r.attacker, r.attacker ^ 1);
        Sprite &picture = gSprites[gBattlerSpriteIds[r.attacker]];
        picture.x2 = 0;
        bool wentOut = false;
        // With 1 the swap brings the creature's picture back in place of the substitute, which is
        // why the last check expects the creature's own default y.
        Args({1});
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(AnimTask_SwapCritterSpriteToFromSubstitute, 2);
        AnimTask_SwapCritterSpriteToFromSubstitute(taskId);
        for (int n = 0; n < 200 && gAnimVisualTaskCount != 0; n++)
        {
            // One unsigned comparison covers both edges. From -32 to 272 the sum is 0 to 304 and
            // the picture counts as in view; 273 gives 305, and -33 gives -1, which wraps to
            // 65535.
            wentOut |= (u16)(picture.x + picture.x2 + 32) > 304;
            // Checked on the way back too: the picture must return from the side it left by, never
            // crossing its own place.
            if (r.attacker == 0)
                EXPECT_LE(picture.x2, 0);
            else
                EXPECT_GE(picture.x2, 0);
            RunTasks();
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_TRUE(wentOut);
        EXPECT_EQ(picture.x2, 0);
        EXPECT_EQ(picture.y, GetBattlerSpriteDefault_Y(r.attacker)) << "the creature's own picture again";
    }
}

TEST_F(SpecialEffects, TheSwitchOutBallEffectEndsWithItsBurstAndFade)
{
    int before = TasksInUse();
    int runs = TaskRuns(AnimTask_SwitchOutBallEffect, {}, 600);
    EXPECT_GT(runs, 2) << "waits for the burst and the fade";
    // The burst and the fade may run tasks of their own, so the count shows that those are gone as
    // well, not just the task that was started.
    EXPECT_EQ(TasksInUse(), before);
}

TEST_F(SpecialEffects, TheLevelUpBubblesBlendInAndOutAndPutTheRegistersBack)
{
    InstallBackgrounds();
    u16 dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
    int sprites = 0;
    for (const Sprite &sprite : gSprites)
        sprites += sprite.inUse;
    Args({});
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_LevelUpHealthBox, 2);
    AnimTask_LevelUpHealthBox(taskId);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F42);
    EXPECT_TRUE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000) << "the object window is on";
    // Unlike TaskRuns, this counts the passes after the direct first run, so the total below is 24
    // + 30 + 24 = 78.
    int peak = 0, frames = 0;
    for (; frames < 400 && gAnimVisualTaskCount != 0; frames++)
    {
        RunTasks();
        // The low five bits of BLDALPHA are the first target's weight; the mask leaves out the
        // second target's, kept in the high byte.
        peak = std::max(peak, GetGpuReg(REG_OFFSET_BLDALPHA) & 0x1F);
    }
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_EQ(peak, 8);
    // Eight steps in, 30 frames held, eight steps out, every third frame.
    EXPECT_EQ(frames, 3 * 8 + 30 + 3 * 8);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3F);
    // Compared with the value saved before the start, so the object window must be off again and
    // every other display bit unchanged.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), dispcnt);
    int after = 0;
    for (const Sprite &sprite : gSprites)
        after += sprite.inUse;
    EXPECT_EQ(after, sprites) << "the window's copies are gone";
}

}   // namespace
