// The utility tasks of animation scripts in the animation world: which
// palettes the blends reach and at which coefficient by frame, the flash,
// traces, the falling lines, the scrolling outline mask, the sliding
// background, the hidden attacker, the query tasks and the backup palettes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_utility_funcs.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "critter/critter.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;

namespace {

// Stands for "not blended": the colours blended in here are not black, so a palette whose colour 1
// is still black was not reached.
constexpr u16 kBlack = 0;

// Palettes 0 to 15 belong to the backgrounds and 16 to 31 to the sprites, 16 colours each.
// Faded(16 + 1) is therefore colour 1 of sprite palette 1, entry 273 of the buffer.
u16 Faded(u32 palette, u32 colour = 1)
{
    return gPlttBufferFaded[palette * 16 + colour];
}

// Colour 1 of every palette black in both buffers.
void BlackenColourOne()
{
    // A blend reads the unfaded buffer and writes the faded one, so both must be black: the first
    // to give a known base, the second to show which palettes were written.
    for (u32 p = 0; p < 32; p++)
        gPlttBufferUnfaded[p * 16 + 1] = gPlttBufferFaded[p * 16 + 1] = kBlack;
}

class AnimUtility : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

TEST_F(AnimUtility, BlendCoefficientsStepOnceEveryDelayPlusOneFrames)
{
    struct Case
    {
        const char *name;
        s16 delay, start, end;
        // A channel starting at 0 becomes 31 * coefficient / 16, rounded down: coefficient 10
        // gives 19 and 4 gives 7. With delay 0 the first blend falls in frame 0. With delay 1
        // frame 0 only counts, so 19 first shows in frame 1 and stays for two frames.
        std::vector<int> red;   // the target's red channel after each frame, frame 0 first
    } cases[] = {
        {"0 to 16 without delay", 0, 0, 16, {0, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31}},
        {"10 down to 4, delay 1", 1, 10, 4, {0, 19, 19, 17, 17, 15, 15, 13, 13, 11, 11, 9, 9, 7}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        std::vector<int> red;
        // 0x001F is pure red, since red takes the low five bits of a colour.
        TaskRun run = DriveTask(AnimTask_BlendBattleAnimPal, {0x4, c.delay, c.start, c.end, 0x001F},
                                [&](int) { red.push_back(Faded(16 + 1) & 0x1F); });
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(run.frames, (int)c.red.size() - 1) << "ends in the frame of the last blend";
        ExpectNoLeak(run.report);
    }
}

TEST_F(AnimUtility, BlendsReachTheChosenPalettes)
{
    constexpr u16 kColour = 0x1234;
    struct Case
    {
        const char *name;
        TaskFunc task;
        // A bit mask for the plain and camouflage blends, but a case number from 0 to 8 for the
        // exclude task. The four bits from 0x80 up do not follow the battler numbers: 0x100
        // reaches palette 18 and 0x200 reaches palette 17.
        s16 selector;
        u8 attacker, target;
        u8 terrain;
        std::set<u32> palettes;   // 16 + n is sprite palette n
        // The argument passed is kColour in every row. The camouflage task puts the terrain's
        // colour in its place for terrains 0 to 9 and keeps the argument for terrain 10.
        u16 colour;
    } cases[] = {
        {"background", AnimTask_BlendBattleAnimPal, 0x1, 0, 1, 0, {1, 2, 3}, kColour},
        {"anim backgrounds", AnimTask_BlendBattleAnimPal, 0x60, 0, 1, 0, {8, 9}, kColour},
        {"position 0", AnimTask_BlendBattleAnimPal, 0x80, 0, 1, 0, {16}, kColour},
        {"position 2", AnimTask_BlendBattleAnimPal, 0x100, 0, 1, 0, {18}, kColour},
        {"position 1", AnimTask_BlendBattleAnimPal, 0x200, 0, 1, 0, {17}, kColour},
        {"position 3", AnimTask_BlendBattleAnimPal, 0x400, 0, 1, 0, {19}, kColour},
        {"exclude 0", AnimTask_BlendBattleAnimPalExclude, 0, 0, 1, 0, {1, 2, 3, 17, 18, 19}, kColour},
        {"exclude 1", AnimTask_BlendBattleAnimPalExclude, 1, 0, 1, 0, {1, 2, 3, 16, 18, 19}, kColour},
        {"exclude 2", AnimTask_BlendBattleAnimPalExclude, 2, 0, 1, 0, {17, 18, 19}, kColour},
        {"exclude 3", AnimTask_BlendBattleAnimPalExclude, 3, 0, 1, 0, {16, 18, 19}, kColour},
        {"exclude 4", AnimTask_BlendBattleAnimPalExclude, 4, 0, 1, 0, {1, 2, 3, 18, 19}, kColour},
        {"exclude 5", AnimTask_BlendBattleAnimPalExclude, 5, 0, 1, 0, {1, 2, 3, 16, 17, 18, 19}, kColour},
        {"exclude 6", AnimTask_BlendBattleAnimPalExclude, 6, 0, 1, 0, {16, 17, 19}, kColour},
        {"exclude 7", AnimTask_BlendBattleAnimPalExclude, 7, 0, 1, 0, {16, 17, 18}, kColour},
        {"exclude 8 blends nothing", AnimTask_BlendBattleAnimPalExclude, 8, 0, 1, 0, {}, kColour},
        {"camouflage, grass", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 0, {1, 2, 3}, 0x0B0C},
        {"camouflage, long grass", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 1, {1, 2, 3}, 0x09E0},
        {"camouflage, sand", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 2, {1, 2, 3}, 0x2F1E},
        {"camouflage, underwater", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 3, {1, 2, 3}, 0x4800},
        {"camouflage, water", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 4, {1, 2, 3}, 0x7ECB},
        {"camouflage, pond", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 5, {1, 2, 3}, 0x7ECB},
        {"camouflage, mountain", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 6, {1, 2, 3}, 0x2A16},
        {"camouflage, cave", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 7, {1, 2, 3}, 0x0D2E},
        {"camouflage, building", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 8, {1, 2, 3}, 0x7FFF},
        {"camouflage, plain", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 9, {1, 2, 3}, 0x7FFF},
        {"camouflage, unknown terrain", AnimTask_SetCamouflageBlend, 0x1, 0, 1, 10, {1, 2, 3}, kColour},
        {"camouflage ignores bits 7-10", AnimTask_SetCamouflageBlend, 0x780, 0, 1, 0, {}, 0x0B0C},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Four battlers are needed, because the expected sets include sprite palettes 16 to 19.
        Install(true);
        gBattleAnimAttacker = c.attacker;
        gBattleAnimTarget = c.target;
        gBattleTerrain = c.terrain;
        BlackenColourOne();
        // Start and end are both 16, so the single blend is complete and colour 1 must equal the
        // blend colour exactly.
        TaskRun run = DriveTask(c.task, {c.selector, 0, 16, 16, (s16)kColour});
        std::set<u32> blended;
        for (u32 p = 0; p < 32; p++)
            if (Faded(p) != kBlack)
            {
                blended.insert(p);
                EXPECT_EQ(Faded(p), c.colour) << "palette " << p;
            }
        // Comparing whole sets catches a palette blended by mistake as well as one left out.
        EXPECT_EQ(blended, c.palettes);
        ExpectNoLeak(run.report);
    }
}

TEST_F(AnimUtility, NonAttackerBlendTakesItsArgumentsOnePlaceLower)
{
    Install(true);
    // Battler 2 attacks so that the palette left out is not the first one, which a fixed index of
    // 0 would also skip.
    gBattleAnimAttacker = 2;
    BlackenColourOne();
    // There is no selector here: the list begins with the delay of 0, followed by start 16, end 16
    // and white.
    TaskRun run = DriveTask(AnimTask_BlendNonAttackerPalettes, {0, 16, 16, 0x7FFF});
    for (u32 n = 0; n < 4; n++)
        EXPECT_EQ(Faded(16 + n), n == 2 ? kBlack : 0x7FFF) << "sprite palette " << n;
    ExpectNoLeak(run.report);
}

TEST_F(AnimUtility, ParticleBlendTakesThePaletteOfItsTag)
{
    constexpr u16 kTag = 0x7777;
    u16 colours[16] = {};
    SpritePalette palette = {colours, kTag};
    u8 index = LoadSpritePalette(&palette);
    // The loader picks the slot, so the expected palette is computed from its answer, and a failed
    // load must end the test before that index is used.
    ASSERT_LT(index, 16);
    struct Case
    {
        const char *name;
        u16 tag;
        std::set<u32> palettes;
    } cases[] = {{"loaded tag", kTag, {16u + index}}, {"tag not loaded", 0x7778, {}}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The scene is not rebuilt between the two rows, so the colour blended by the first is
        // removed here before the second is judged.
        BlackenColourOne();
        TaskRun run = DriveTask(AnimTask_BlendParticle, {(s16)c.tag, 0, 16, 16, 0x7FFF});
        std::set<u32> blended;
        for (u32 p = 0; p < 32; p++)
            if (Faded(p) != kBlack)
                blended.insert(p);
        EXPECT_EQ(blended, c.palettes);
        ExpectNoLeak(run.report);
    }
    FreeSpritePaletteByTag(kTag);
}

TEST_F(AnimUtility, HardwareFadeEndsWhenTheFadeDoes)
{
    int activeFrames = 0;
    TaskRun run = DriveTask(AnimTask_HardwarePaletteFade, {0x3F, 0, 0, 16, 1}, [&](int) {
        // DriveTask runs tasks and sprites only, so the fade has to be advanced and sent on from
        // here, or the task would wait until its frame budget ran out. The count is taken before
        // the update to catch a fade that is active from the first run.
        activeFrames += gPaletteFade.active;
        UpdatePaletteFade();
        TransferPlttBuffer();
    });
    // Shows that a fade did start; the two checks below would also hold for a task that ended
    // without one.
    EXPECT_GT(activeFrames, 0);
    EXPECT_FALSE(gPaletteFade.active);
    EXPECT_TRUE(run.report.ended);
}

TEST_F(AnimUtility, VisibilityAndRetargeting)
{
    Install(true);
    TaskRun hide = DriveTask(AnimTask_SetAllNonAttackersInvisiblity, {1});
    for (u8 b = 0; b < 4; b++)
        EXPECT_EQ(gSprites[gBattlerSpriteIds[b]].invisible, b != 0) << "battler " << b;
    ExpectNoLeak(hide.report);
    DriveTask(AnimTask_SetAllNonAttackersInvisiblity, {2});
    for (u8 b = 0; b < 4; b++)
        EXPECT_FALSE(gSprites[gBattlerSpriteIds[b]].invisible) << "bit 0 of 2 shows them again";

    struct Case
    {
        const char *name;
        TaskFunc task;
        u8 attacker, target;
    } cases[] = {
        {"effect on the target", AnimTask_SetAnimAttackerAndTargetForEffectTgt, 1, 3},
        {"effect on the attacker", AnimTask_SetAnimAttackerAndTargetForEffectAtk, 2, 3},
        {"the battle's target", AnimTask_SetAnimTargetToBattlerTarget, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sources differ from each other and from this starting 0, so the result tells which
        // one was copied: 1 is gBattlerTarget, 2 is gBattlerAttacker and 3 is gEffectBattler. The
        // last row must leave the attacker at 0.
        gBattleAnimAttacker = 0;
        gBattleAnimTarget = 0;
        gBattlerAttacker = 2;
        gBattlerTarget = 1;
        gEffectBattler = 3;
        DriveTask(c.task, {});
        EXPECT_EQ(gBattleAnimAttacker, c.attacker);
        EXPECT_EQ(gBattleAnimTarget, c.target);
    }
}

TEST_F(AnimUtility, FlashBlacksOutBattlersWhitensTheBackgroundAndFadesBack)
{
    BlackenColourOne();
    // Gives the battler a colour to return to; over black, the way back from the blackout could
    // not be seen.
    gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1] = 0x001F;
    struct Seen
    {
        u16 battler, background;
    };
    std::vector<Seen> seen;
    TaskRun run = DriveTask(AnimTask_Flash, {}, [&](int) { seen.push_back({Faded(16), Faded(1)}); });
    ASSERT_EQ(run.frames, 39);
    // Full strength lasts through frame 7, then the coefficient drops by one every second frame,
    // from 15 in frame 8 to 0 in frame 38. At 15 a white channel over black is 31 * 15 / 16,
    // rounded down to 29, which makes 0x77BD. The battler's red is 31 + (-465 >> 4) = 31 - 30 = 1.
    struct Expect
    {
        int frame;
        u16 battler, background;
    } expects[] = {
        {0, 0x0000, 0xFFFF}, {7, 0x0000, 0xFFFF}, {8, 0x0001, 0x77BD}, {9, 0x0001, 0x77BD}, {38, 0x001F, 0x0000},
    };
    for (const Expect &e : expects)
    {
        EXPECT_EQ(seen[e.frame].battler, e.battler) << "frame " << e.frame;
        EXPECT_EQ(seen[e.frame].background, e.background) << "frame " << e.frame;
    }
    ExpectNoLeak(run.report);
}

TEST_F(AnimUtility, TracesAppearByIntervalAndTheTaskWaitsForThemAll)
{
    int most = 0;
    TaskRun run = DriveTask(AnimTask_TraceCritterBlended, {0, 1, 3, 4}, [&](int) {
        int n = 0;
        // Traces are recognised by their callback, so the battlers' own sprites are not counted;
        // the largest number seen in one frame is kept.
        for (const Sprite &s : gSprites)
            n += s.inUse && s.callback == AnimCritterTrace;
        most = std::max(most, n);
    });
    EXPECT_EQ(most, 2) << "a trace every 2 frames, each living 4";
    EXPECT_TRUE(run.report.ended);
    EXPECT_GE(run.frames, 4 * 2);
    ExpectNoLeak(run.report);
}

TEST_F(AnimUtility, FallingLinesDropJumpFourTimesAndRestoreEverything)
{
    Install(true);
    InstallBackgrounds();
    InstallCurseMask();
    gBattleAnimAttacker = 0;   // position 0, its partner at 2 visible
    u8 partnerSprite = gBattlerSpriteIds[2];
    gSprites[partnerSprite].oam.priority = 2;
    u8 partnerPriority = 2;
    Sprite &attacker = gSprites[gBattlerSpriteIds[0]];
    u16 startY = (u16)(32 - attacker.y);
    std::vector<u16> ys;
    TaskRun run = DriveTask(AnimTask_DrawFallingWhiteLinesOnAttacker, {}, [&](int frame) {
        ys.push_back(gBattle_BG1_Y);
        if (frame != 0)
            return;
        EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x3F3F);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3D);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F42);
        // 0x0C08 holds eva 8 in the low byte and evb 12 in the high byte.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0C08);
        EXPECT_NE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
        EXPECT_EQ(gPlttBufferFaded[ANIM_BG1_PALETTE * 16 + 1], 0x7FFF);
        EXPECT_EQ(gSprites[partnerSprite].oam.priority, partnerPriority - 1);
        EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_PRIORITY), 1);
        EXPECT_EQ(gBattle_BG1_X, (u16)(32 - attacker.x));
    });
    // Ends the test on another length, because ys[64] is read below and exists only if the run
    // lasted 64 frames.
    ASSERT_EQ(run.frames, 64);
    EXPECT_EQ(ys[0], startY);
    // The layer falls 4 pixels a frame, 60 after 15 frames. The sixteenth step would make 64 and
    // is answered by a jump of 64 back to the start, so frame 16 shows startY again. Four such
    // rounds of 16 frames make the 64 frames of the run.
    EXPECT_EQ(ys[15], (u16)(startY - 60));
    EXPECT_EQ(ys[16], (u16)(startY - 64 + 64));
    EXPECT_EQ(ys[17], (u16)(startY - 4));
    EXPECT_EQ(ys[64], 0);
    EXPECT_EQ(gSprites[partnerSprite].oam.priority, partnerPriority);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3F);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
    EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK), 0);
    ExpectNoLeak(run.report);
}

// Starts the outline mask with the curse pictures: speed 1.5 pixels, three
// fade steps, one frame between them, held for four frames.
void AnimTest_StartMask(u8 taskId)
{
    // The mask takes over the task it is given, so DriveTask keeps following the same id until the
    // fade-out is done. The speed is in 1/256 pixel, 0x180 being 1.5, and a non-zero argument 0
    // includes the partner.
    StartCritterScrollingBgMask(taskId, 0, 0x180, gBattleAnimAttacker, gBattleAnimArgs[0] != 0, 3, 1, 4,
                                gFile_graphics_battle_anims_masks_curse_sheet,
                                gFile_graphics_battle_anims_masks_curse_tilemap, nullptr);
}

TEST_F(AnimUtility, ScrollingMaskFadesInHoldsFadesOutAndRestores)
{
    Install(true);
    InstallBackgrounds();
    InstallCurseMask();
    std::vector<int> eva;
    std::vector<u16> ys;
    int copiesSeen = 0;
    TaskRun run = DriveTask(AnimTest_StartMask, {1}, [&](int frame) {
        eva.push_back(GetGpuReg(REG_OFFSET_BLDALPHA) & 0x1F);
        ys.push_back(gBattle_BG1_Y);
        // The copies are counted in frame 0 alone; adding them up over later frames would count
        // the same sprites again.
        if (frame == 0)
            for (const Sprite &s : gSprites)
                copiesSeen += s.inUse && s.oam.objMode == 2;
    });
    EXPECT_EQ(copiesSeen, 2) << "the attacker and its partner";
    // Up every second frame, four frames held, then down every second frame.
    EXPECT_EQ(eva, std::vector<int>({0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, 0}));
    // The fraction is kept but not shown: 1.5 appears as 1 after one frame, and 3.0 as 3 after
    // two.
    EXPECT_EQ(ys[1], 1);
    EXPECT_EQ(ys[2], 3);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3F);
    ExpectNoLeak(run.report);
}

TEST_F(AnimUtility, SlidingBackgroundIsNotWaitedForAndStopsOnItsValue)
{
    struct Case
    {
        const char *name;
        u8 attacker;
        s16 mirror;
        // Speeds of 0x180 and -0x80 are 1.5 and -0.5 pixels a frame, so four frames give 6 and -2.
        // Mirroring turns both signs, but only for the opponent's attacker.
        u16 x4, y4;   // offsets after four frames
    } cases[] = {
        {"player attacker", 0, 1, 6, (u16)-2},
        {"opponent attacker, mirrored", 1, 1, (u16)-6, 2},
        {"opponent attacker, not mirrored", 1, 0, 6, (u16)-2},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Install();
        gBattleAnimAttacker = c.attacker;
        gBattle_BG3_X = gBattle_BG3_Y = 0;
        // The visual task hands the movement to a task that is not counted and ends in its first
        // run. The four frames that DriveTask lets pass after the end are the ones that move the
        // background here.
        TaskRun run = DriveTask(AnimTask_StartSlidingBg, {0x180, -0x80, c.mirror, 0x55});
        EXPECT_EQ(run.frames, 0) << "the visual task ends at once";
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gBattle_BG3_X, c.x4);
        EXPECT_EQ(gBattle_BG3_Y, c.y4);
        // 0x55 was given to the task as its stop value. Placing it in argument 7 makes the next
        // frame end the slide and put both offsets back to 0.
        gBattleAnimArgs[7] = 0x55;
        RunTasks();
        EXPECT_EQ(gBattle_BG3_X, 0);
        EXPECT_EQ(gBattle_BG3_Y, 0);
        // The number of tasks is back to what it was before the start, so the uncounted sliding
        // task has gone too.
        EXPECT_EQ(Take().tasks, run.report.before.tasks);
    }
}

TEST_F(AnimUtility, HiddenAttackerWaitsForItsSignalWithoutHoldingTheScript)
{
    gBattleSpritesDataPtr->battlerData[0].invisible = FALSE;
    std::vector<bool> hidden;
    TaskRun run = DriveTask(
        AnimTask_SetAttackerInvisibleWaitForSignal, {},
        [&](int frame) {
            // The task gives up its place in the count in its first run while it stays alive, so a
            // script waiting for its visual tasks is not held up.
            EXPECT_EQ(gAnimVisualTaskCount, 0);
            hidden.push_back(gBattleSpritesDataPtr->battlerData[0].invisible);
            // This is set after frame 5 has run, so the task sees it in frame 6: six frames
            // hidden, then visible.
            if (frame == 5)
                gBattleAnimArgs[7] = 0x1000;
        },
        false, 20);
    EXPECT_EQ(hidden, std::vector<bool>({true, true, true, true, true, true, false}));
    EXPECT_TRUE(run.report.ended);
}

TEST_F(AnimUtility, QueriesAnswerInTheirArgument)
{
    struct Case
    {
        const char *name;
        TaskFunc task;
        std::function<void()> set;
        s16 arg0;
        // Where the answer is read. It is argument 7 except for the terrain query, which answers
        // in argument 0.
        int slot;
        s16 answer;
    } cases[] = {
        {"attacker side", AnimTask_GetAttackerSide, [] { gBattleAnimAttacker = 1; }, 0, 7, 1},
        {"target side", AnimTask_GetTargetSide, [] {}, 0, 7, 1},
        {"target is partner", AnimTask_GetTargetIsAttackerPartner, [] { gBattleAnimTarget = 2; }, 0, 7, 1},
        {"target is no partner", AnimTask_GetTargetIsAttackerPartner, [] {}, 0, 7, 0},
        {"same side", AnimTask_IsTargetSameSide, [] { gBattleAnimTarget = 2; }, 0, 7, 1},
        {"other side", AnimTask_IsTargetSameSide, [] {}, 0, 7, 0},
        {"contest", AnimTask_IsContest, [] { gBattleAnimArgs[7] = 5; }, 0, 7, 0},
        {"terrain", AnimTask_GetBattleTerrain, [] { gBattleTerrain = 6; }, 0, 0, 6},
        {"target on the player side", AnimTask_IsTargetPlayerSide, [] { gBattleAnimTarget = 2; }, 0, 7, 1},
        {"target on the opponent side", AnimTask_IsTargetPlayerSide, [] {}, 0, 7, 0},
        {"no damage heals", AnimTask_IsHealingMove, [] { gAnimMoveDmg = 0; }, 0, 7, 1},
        {"negative damage heals", AnimTask_IsHealingMove, [] { gAnimMoveDmg = -5; }, 0, 7, 1},
        {"damage", AnimTask_IsHealingMove, [] { gAnimMoveDmg = 3; }, 0, 7, 0},
        {"invisible attacker", AnimTask_IsCritterInvisible,
         [] { gSprites[gBattlerSpriteIds[0]].invisible = TRUE; }, 0, 7, 1},
        {"visible attacker", AnimTask_IsCritterInvisible, [] {}, 0, 7, 0},
        {"friendship 60", AnimTask_GetReturnPowerLevel, [] { gAnimFriendship = 60; }, 0, 7, 0},
        {"friendship 61", AnimTask_GetReturnPowerLevel, [] { gAnimFriendship = 61; }, 0, 7, 1},
        {"friendship 91", AnimTask_GetReturnPowerLevel, [] { gAnimFriendship = 91; }, 0, 7, 1},
        {"friendship 92", AnimTask_GetReturnPowerLevel, [] { gAnimFriendship = 92; }, 0, 7, 2},
        {"friendship 200", AnimTask_GetReturnPowerLevel, [] { gAnimFriendship = 200; }, 0, 7, 2},
        {"friendship 201", AnimTask_GetReturnPowerLevel, [] { gAnimFriendship = 201; }, 0, 7, 3},
        {"sun and rain", AnimTask_GetWeather, [] { gWeatherMoveAnim = 0x21; }, 0, 7, 1},
        {"rain", AnimTask_GetWeather, [] { gWeatherMoveAnim = 0x04; }, 0, 7, 2},
        {"sandstorm and hail", AnimTask_GetWeather, [] { gWeatherMoveAnim = 0x90; }, 0, 7, 3},
        {"hail", AnimTask_GetWeather, [] { gWeatherMoveAnim = 0x80; }, 0, 7, 4},
        {"no weather", AnimTask_GetWeather, [] { gWeatherMoveAnim = 0x100; }, 0, 7, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rows with an empty set step rely on this scene's defaults, in which battler 0 attacks a
        // target on the other side.
        Install(true);
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        // Runs after the arguments are cleared so that a row can prepare them: the contest row
        // puts 5 into argument 7, which the task must overwrite with 0.
        c.set();
        s16 keep7 = gBattleAnimArgs[7];
        gBattleAnimArgs[7] = keep7;
        // The task is started by hand as a script would, without DriveTask, since a query must
        // answer and leave the count within its first run.
        u8 taskId = CreateTask(c.task, 2);
        gAnimVisualTaskCount++;
        gBattleAnimArgs[0] = c.arg0;
        c.task(taskId);
        EXPECT_FALSE(gTasks[taskId].isActive) << "ends in its first run";
        EXPECT_EQ(gAnimVisualTaskCount, 0);
        EXPECT_EQ(gBattleAnimArgs[c.slot], c.answer);
    }
}

TEST_F(AnimUtility, RolloutCounterWritesTheChosenArgumentOnly)
{
    struct Case
    {
        const char *name;
        bool record;
        u8 start, timer;
        s16 slot;
        // The answer is start - timer - 1: 5 - 4 - 1 = 0, 5 - 0 - 1 = 4, and -1 without a record,
        // where both read as 0. Slot 7 is still written; slot 8 is refused although the store goes
        // on beyond it.
        s16 expected[ANIM_ARGS_STORE];
    } cases[] = {
        {"start 5, timer 4", true, 5, 4, 3, {3, 9, 9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"start 5, timer 0", true, 5, 0, 7, {7, 9, 9, 9, 9, 9, 9, 4, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"slot 8 is written nowhere", true, 5, 4, 8, {8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"negative slot", true, 5, 4, -1, {-1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"no record reads 0", false, 0, 0, 2, {2, 9, -1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        DisableStruct disable = {};
        disable.rolloutTimerStartValue = c.start;
        disable.rolloutTimer = c.timer;
        gAnimDisableStructPtr = c.record ? &disable : nullptr;
        // Fills the whole store with a value that no row gives as an answer, so a write to a wrong
        // place shows up in the comparison.
        for (s16 &a : gBattleAnimArgs)
            a = 9;
        gBattleAnimArgs[0] = c.slot;
        u8 taskId = CreateTask(AnimTask_GetRolloutCounter, 2);
        gAnimVisualTaskCount++;
        AnimTask_GetRolloutCounter(taskId);
        EXPECT_EQ(std::vector<s16>(gBattleAnimArgs, gBattleAnimArgs + ANIM_ARGS_STORE),
                  std::vector<s16>(c.expected, c.expected + ANIM_ARGS_STORE));
        // The record is a local of this loop, so the global pointer must be cleared before the
        // record goes out of scope.
        gAnimDisableStructPtr = nullptr;
    }
}

TEST_F(AnimUtility, WaterSpoutPowerByHitPointQuarter)
{
    Critter *attacker = &gPlayerParty[0];
    u32 maxHp = GetCritterData3(attacker, CRITTER_FIELD_MAX_HP, nullptr);
    u32 q = maxHp / 4;
    // With a quarter of 1, q - 1 would be 0 and 2 * q - 1 would equal q, so the rows would no
    // longer test both sides of each limit.
    ASSERT_GT(q, 1u);
    struct Case
    {
        // Each limit is tried at its last value below and its first value on it. With 40 as the
        // maximum, 9 gives 0, 10 gives 1 and 30 gives 3; full hit points stay at 3 although 40 /
        // 10 is 4.
        u32 hp;
        u8 power;
    } cases[] = {{0, 0}, {q - 1, 0}, {q, 1}, {2 * q - 1, 1}, {2 * q, 2}, {3 * q - 1, 2}, {3 * q, 3}, {maxHp, 3}};
    for (const Case &c : cases)
    {
        SetCritterData(attacker, CRITTER_FIELD_HP, &c.hp);
        EXPECT_EQ(GetWaterSpoutPowerForAnim(), c.power) << "hp " << c.hp << " of " << maxHp;
    }
}

TEST_F(AnimUtility, SineTimerAddsThreeEachFrame)
{
    std::vector<s16> phases;
    gBattleAnimArgs[7] = 40;
    TaskRun run = DriveTask(AnimTask_StartSinAnimTimer, {3}, [&](int) { phases.push_back(gBattleAnimArgs[7]); });
    // The first run writes 0, and the three frames asked for each add 3.
    EXPECT_EQ(phases, std::vector<s16>({0, 3, 6, 9}));
    ExpectNoLeak(run.report);
}

TEST_F(AnimUtility, BackupPalettesCopyWithinTheirSlotsOnly)
{
    InstallBackgrounds();
    u8 taskId = 0;
    // Runs a task once with its two arguments, the palette choice and the backup slot. Nothing
    // runs it a second time, so the count of 0 checked later shows that every one of these tasks
    // ended at once.
    auto run = [&](TaskFunc f, s16 which, s16 slot) {
        gBattleAnimArgs[0] = which;
        gBattleAnimArgs[1] = slot;
        taskId = CreateTask(f, 2);
        gAnimVisualTaskCount++;
        f(taskId);
    };
    run(AnimTask_AllocBackupPalBuffer, 0, 0);
    u16 *buffer = gCritterSpritesGfxPtr->multiUseBuffer;
    ASSERT_NE(buffer, nullptr);
    run(AnimTask_AllocBackupPalBuffer, 0, 0);
    EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, buffer) << "a second allocation keeps the first";

    const u16 attackerColour = gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1];
    run(AnimTask_CopyPalUnfadedToBackup, 1, 255);
    // A slot holds 16 colours, so colour 1 of slot 255 is entry 4081 of the buffer.
    EXPECT_EQ(buffer[255 * 16 + 1], attackerColour);
    // Overwritten with a marker, so that a copy from the backup, wanted or not, is visible.
    gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1] = 0x1111;
    run(AnimTask_CopyPalUnfadedFromBackup, 1, 256);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1], 0x1111) << "slot 256 copies nothing";
    run(AnimTask_CopyPalUnfadedFromBackup, 1, 255);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1], attackerColour);
    // Choice 0 stands for the background, whose first palette is number 1, and only the faded
    // buffer is changed, so the value can reach the unfaded one by the copy alone.
    gPlttBufferFaded[16 + 3] = 0x2222;
    run(AnimTask_CopyPalFadedToUnfaded, 0, 0);
    EXPECT_EQ(gPlttBufferUnfaded[16 + 3], 0x2222);

    run(AnimTask_FreeBackupPalBuffer, 0, 0);
    EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, nullptr);
    gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1] = 0x3333;
    run(AnimTask_CopyPalUnfadedFromBackup, 1, 0);
    EXPECT_EQ(gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 1], 0x3333) << "no buffer copies nothing";
    EXPECT_EQ(gAnimVisualTaskCount, 0);

    // Takes away the structure that holds the buffer pointer, so the task has to notice this
    // before it reads or writes that pointer.
    FreeCritterSpritesGfx();
    run(AnimTask_AllocBackupPalBuffer, 0, 0);
    EXPECT_EQ(gCritterSpritesGfxPtr, nullptr) << "without picture buffers nothing is allocated";
}

}   // namespace

