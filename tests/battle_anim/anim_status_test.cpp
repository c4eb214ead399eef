// Status animations in the animation world: the launcher and its polling
// task, the stat-change pattern by the engine's argument, and the ice cube.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_status_effects.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/decompress.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "pc_render.h"
#include "system/heap.h"
#include "heap_support.h"
#include "system/sound.h"
#include "vnt/io_reg.h"

using namespace anim_world;

namespace {

// Carries the result from the script's task to the launcher test. The test presets it to 99, so a
// run that starts no script leaves the 99 standing.
s8 sPanSeen;

// Notes where the sound of the running animation points.
void AnimTest_NotePan(u8 taskId)
{
    // The 0 passed in is not the expected result: battler 0 must give SOUND_PAN_ATTACKER and
    // battler 1 SOUND_PAN_TARGET, so the value has to follow the battler of the running animation.
    sPanSeen = BattleAnimAdjustPanning(0);
    DestroyAnimVisualTask(taskId);
}

}   // namespace

PC_GAME_FUNC(AnimTest_NotePan);

namespace {

class AnimStatus : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }

    // Status entry 0: the pan note, three frames, end.
    static void WriteStatusScript()
    {
        ScriptAsm *a = BeginScript("status test");
        AA_createvisualtask(a, ScrTaskFunc(AnimTest_NotePan), 2, AnimArgs{});
        AA_delay(a, 3);
        AA_end(a);
        gBattleAnims_StatusConditions[0] = FinishScript();
    }
};

TEST_F(AnimStatus, LaunchClearsTheFlagAndItsTaskAsTheScriptEnds)
{
    struct Case
    {
        const char *name;
        u8 battler;
        u8 id;
        s8 pan;   // kept by the script's sound, 99 when none plays
        // Frames until the run is over: 6 for a script with a delay of 3, and 1 for an id that
        // starts none.
        int frames;
    } cases[] = {
        {"player battler", 0, 0, SOUND_PAN_ATTACKER, 6},
        {"opponent battler", 1, 0, SOUND_PAN_TARGET, 6},
        {"id 9 runs no script", 0, 9, 99, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole test, so the scene and the script are built again for each
        // row and nothing carries over from the row before.
        Install();
        WriteStatusScript();
        sPanSeen = 99;
        gBattleAnimAttacker = c.battler;
        // The launcher has to clear this flag, so it is raised beforehand; otherwise the check
        // after the run would pass without the launcher doing anything.
        gBattleSpritesDataPtr->healthBoxesData[c.battler].statusAnimActive = TRUE;
        Report r = RunAnim(Kind::Status, c.id);
        EXPECT_EQ(r.frames, c.frames);
        EXPECT_FALSE(gBattleSpritesDataPtr->healthBoxesData[c.battler].statusAnimActive);
        EXPECT_EQ(sPanSeen, c.pan);
        EXPECT_EQ(gBattleAnimAttacker, c.battler);
        // The test set only the attacker, so a target equal to it shows that the run points both
        // roles at the one battler. This holds for id 9 as well, where no script runs.
        EXPECT_EQ(gBattleAnimTarget, c.battler);
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);   // the polling task went in the frame the script ended
    }
}

// Builds the scene with four battlers, because the priority and copy checks need battler 2 as the
// partner of battler 0, and adds the backgrounds and stat patterns that the task loads.
class StatsChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install(true);
        InstallBackgrounds();
        InstallStatPatterns();
    }
};

TEST_F(StatsChange, PatternDirectionPaletteHoldAndSoundByArgument)
{
    struct Case
    {
        u16 animArg;
        bool fall;
        u8 pattern;   // n of gBattleStatMask<n>_Pal
        // The highest eva reached, and how many more frames it stays there after arriving. For
        // argument 15 that makes 21 frames at 10, for argument 39 it makes 31 frames at 13.
        int peak, hold;
    } cases[] = {
        {15, false, 2, 10, 20}, {16, false, 1, 10, 20}, {20, false, 3, 10, 20}, {21, false, 6, 10, 20},
        {22, true, 2, 10, 20},  {28, true, 6, 10, 20},  {39, false, 2, 13, 30}, {46, true, 2, 13, 30},
        {55, false, 5, 10, 20}, {56, false, 5, 13, 30}, {57, true, 5, 10, 20},  {58, true, 5, 13, 30},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << "animArg " << c.animArg);
        SetUp();
        u16 song = c.fall ? STAT_FALL_SONG : STAT_RISE_SONG;
        orvane_test::ArmSoundEffect(song);
        // Starts at 2 so that both the change to 1 while the pattern runs and the return to 2
        // afterwards can be seen.
        gSprites[gBattlerSpriteIds[2]].oam.priority = 2;
        gBattleSpritesDataPtr->animationData->animArg = c.animArg;
        std::vector<int> eva;
        std::vector<u16> ys;
        // 0xFFFF is neither of the expected starts, 0 and 64, so a run that ends before frame 2
        // fails the check on startX.
        u16 startX = 0xFFFF, pattern = 0;
        int copies = 0;
        bool played = false;
        TaskRun run = DriveTask(AnimTask_StatsChange, {}, [&](int frame) {
            // The low five bits of BLDALPHA are eva, the weight of the blended layer; evb sits in
            // the upper byte and is masked off. Eva and the y offset are collected in every frame,
            // the remaining values in frame 2 alone.
            eva.push_back(GetGpuReg(REG_OFFSET_BLDALPHA) & 0x1F);
            ys.push_back(gBattle_BG1_Y);
            if (frame != 2)
                return;
            startX = gBattle_BG1_X;
            pattern = gPlttBufferFaded[ANIM_BG1_PALETTE * 16 + 1];
            played = orvane_test::SoundEffectPlayed(song);
            // Object mode 2 marks a window sprite: it is not drawn, and its opaque pixels form the
            // object window. Counting these finds the copies that give the pattern its outline.
            for (const Sprite &s : gSprites)
                copies += s.inUse && s.oam.objMode == 2;
            // The low byte 0x3D lacks bit 1, so BG1 is hidden outside the windows, while the high
            // byte 0x3F shows every layer inside the object window. Together with bit 0x8000 of
            // DISPCNT, which turns that window on, this confines the pattern to the copy's shape.
            EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3D);
            // 0x3F42 reads as BG1 for the first target (0x02), alpha blending (0x40) and all
            // layers as second target (0x3F00).
            EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F42);
            EXPECT_NE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
            EXPECT_EQ(gSprites[gBattlerSpriteIds[2]].oam.priority, 1) << "the partner in front of the layer";
            EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_PRIORITY), 1);
        });
        EXPECT_EQ(startX, c.fall ? 64 : 0);
        EXPECT_EQ(pattern, PatternColour(c.pattern));
        EXPECT_TRUE(played);
        EXPECT_EQ(copies, 1) << "the partner is not included";
        EXPECT_EQ(*std::max_element(eva.begin(), eva.end()), c.peak);
        EXPECT_EQ(std::count(eva.begin(), eva.end(), c.peak), c.hold + 1) << "the frame it arrives and the hold";
        // Offsets are unsigned and wrap, so the difference is cut to 16 bits before comparing: a
        // falling step of -3 becomes 65533 on both sides. A growing offset moves the layer up the
        // screen.
        EXPECT_EQ((u16)(ys[4] - ys[3]), (u16)(c.fall ? -3 : 3));
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3F);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0);
        EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK), 0);
        EXPECT_EQ(gSprites[gBattlerSpriteIds[2]].oam.priority, 2);
        ExpectNoLeak(run.report);   // the record went back to the heap
    }
}

// The screen as the display shows it after this frame's vertical blank.
std::vector<u32> Screen()
{
    // Sprites go into the OAM buffer first, then the vertical blank, the buffered registers and
    // the queued copies take effect, and the picture is drawn last. Drawing sooner would miss
    // changes made in this frame. The call works off pending requests, so it is more than a read.
    BuildOamBuffer();
    VBlankCB_Battle();
    CopyBufferedValuesToGpuRegs();
    ProcessDma3Requests();
    std::vector<u32> pixels(240 * 160);
    PcRenderFrame(pixels.data(), 240, 0, nullptr);
    return pixels;
}

TEST_F(StatsChange, PatternShowsInsideTheBattlersOutlineOnly)
{
    // Replaces the scene that SetUp built with one of two battlers, so no partner takes part in
    // the comparison.
    Install();
    InstallBackgrounds();
    InstallStatPatterns();
    for (u8 b = 0; b < 2; b++)
        gSprites[gBattlerSpriteIds[b]].oam.priority = 2;   // behind the layers, as in a battle
    for (u8 bg = 0; bg < 4; bg++)
        ShowBg(bg);
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1F40);   // all four layers and the sprites, 1-D sprite tiles
    gBattleSpritesDataPtr->animationData->animArg = 15;
    const Sprite &battler = gSprites[gBattlerSpriteIds[0]];
    // Taken before the task starts, so a pixel that differs later was changed by the pattern.
    std::vector<u32> plain = Screen();
    int inside = 0, outside = 0;
    TaskRun run = DriveTask(AnimTask_StatsChange, {}, [&](int frame) {
        if (frame != 12)   // eva 5
            return;
        std::vector<u32> shown = Screen();
        // The picture's drawn square: every pixel of the flat picture is opaque.
        int left = battler.x + battler.x2 + battler.centerToCornerVecX;
        // The sprite's x and y name its centre; the centerToCorner vector leads from there to the
        // top left corner, from which the 64 by 64 square is measured.
        int top = battler.y + battler.y2 + battler.centerToCornerVecY;
        for (int y = 0; y < 160; y++)
            for (int x = 0; x < 240; x++)
                if (shown[y * 240 + x] != plain[y * 240 + x])
                {
                    bool in = x >= left && x < left + 64 && y >= top && y < top + 64;
                    (in ? inside : outside)++;
                }
    });
    // Without this check a pattern that never appeared would also pass, since nothing would differ
    // outside either.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    ExpectNoLeak(run.report);
}

TEST_F(StatsChange, ArgumentsOutsideTheTableEndAtOnce)
{
    // Several of these border on arguments that the pattern test accepts: 14 and 15, 28 and 29, 38
    // and 39, 54 and 55, 58 and 59.
    for (u16 animArg : {0, 14, 29, 30, 38, 53, 54, 59})
    {
        SCOPED_TRACE(testing::Message() << "animArg " << animArg);
        SetUp();
        gBattleSpritesDataPtr->animationData->animArg = animArg;
        Snapshot before = Take();
        TaskRun run = DriveTask(AnimTask_StatsChange, {});
        // DriveTask calls the task once before it counts frames, so 0 means the task ended within
        // that first call.
        EXPECT_EQ(run.frames, 0);
        EXPECT_TRUE(run.report.after == before);
        ExpectNoLeak(run.report);
    }
}

TEST_F(StatsChange, NoRoomForItsRecordEndsAtOnce)
{
    gBattleSpritesDataPtr->animationData->animArg = 15;
    std::vector<void *> blocks;
    // Takes the largest free block again and again until less than 8 bytes remain in one piece,
    // which leaves no room for the task's record.
    for (u32 n; (n = orvane_test::LargestFreeBlock()) >= 8;)
        blocks.push_back(Alloc(n));
    // Taken after the heap is filled, so the blocks held by the test do not count as a change made
    // by the task.
    Snapshot before = Take();
    TaskRun run = DriveTask(AnimTask_StatsChange, {});
    EXPECT_EQ(run.frames, 0);
    EXPECT_TRUE(run.report.after == before) << "no register, sprite or layer touched";
    for (void *p : blocks)
        Free(p);
}

TEST_F(StatsChange, ASecondPatternWhileOneRunsEndsAtOnceAndOneCutShortIsReplaced)
{
    gBattleSpritesDataPtr->animationData->animArg = 15;
    const u32 heap = orvane_test::LargestFreeBlock();
    // Starts a task as DriveTask does, counted and with its first run at once, but leaves the
    // frames to the caller so that two patterns can overlap. The returned id may belong to a task
    // that has already ended.
    auto start = [] {
        u8 id = CreateTask(AnimTask_StatsChange, 2);
        gAnimVisualTaskCount++;
        gTasks[id].func(id);
        return id;
    };
    gAnimVisualTaskCount = 0;
    u8 first = start();
    RunTasks();
    RunTasks();
    u8 second = start();
    EXPECT_FALSE(gTasks[second].isActive) << "the second ends in its first run";
    EXPECT_EQ(gAnimVisualTaskCount, 1);
    int frames = 0;
    // The limit of 400 turns a task that never ends into a failed check instead of a test that
    // hangs.
    for (; gTasks[first].isActive && frames < 400; frames++)
        RunTasks();
    EXPECT_FALSE(gTasks[first].isActive);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_EQ(orvane_test::LargestFreeBlock(), heap) << "the record went back";

    // A pattern whose task was removed mid-way leaves its record; the next
    // one takes its place and runs to its end.
    first = start();
    RunTasks();
    RunTasks();
    // DestroyTask removes the task without running its ending, so the record stays allocated and
    // the count has to be reset by hand on the next line.
    DestroyTask(first);
    gAnimVisualTaskCount = 0;
    u8 next = start();
    EXPECT_TRUE(gTasks[next].isActive);
    for (frames = 0; gTasks[next].isActive && frames < 400; frames++)
        RunTasks();
    EXPECT_FALSE(gTasks[next].isActive);
    // The hold for argument 15 alone lasts 20 frames, so a longer run shows that the pattern was
    // really played and not refused.
    EXPECT_GT(frames, 20);
    EXPECT_EQ(orvane_test::LargestFreeBlock(), heap);
}

class IceCube : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        InstallIceCube();
    }

    // Kept out of SetUp because HiddenWithoutItsSheet needs a scene in which the sheet is not
    // loaded.
    static void LoadCubeGraphics()
    {
        const StoredSpriteSheet &pic = gBattleAnimPicTable[ICE_CUBE_GFX_INDEX];
        const StoredSpritePalette &pal = gBattleAnimPaletteTable[ICE_CUBE_GFX_INDEX];
        CompressedSpriteSheet sheet = {PcPtrAtT<const u32>(pic.data), pic.size, pic.tag};
        LoadCompressedSpriteSheetUsingHeap(&sheet);
        CompressedSpritePalette palette = {PcPtrAtT<const u32>(pal.data), pal.tag};
        LoadCompressedSpritePaletteUsingHeap(&palette);
    }
};

TEST_F(IceCube, FadesInGlintsTwiceFadesOutAndGoes)
{
    LoadCubeGraphics();
    u8 paletteNum = IndexOfSpritePaletteTag(TAG_ICE_CUBE);
    // The index is used to form a pointer into the palette buffer, so a tag without a palette must
    // stop the test here.
    ASSERT_LT(paletteNum, 16);
    u16 *glint = &gPlttBufferFaded[OBJ_PLTT_OFFSET + 16 * paletteNum + 13];
    std::vector<int> eva;
    int rotations = 0, goneAt = -1, cubes = 0;
    u16 last = glint[0];
    u8 cubeId = MAX_SPRITES;
    TaskRun run = DriveTask(AnimTask_FrozenIceCube, {}, [&](int frame) {
        eva.push_back(GetGpuReg(REG_OFFSET_BLDALPHA) & 0x1F);
        // A turn of the glint colours is noticed by its first colour changing from one frame to
        // the next.
        if (glint[0] != last)
            rotations++;
        last = glint[0];
        if (frame == 0)
        {
            for (u8 i = 0; i < MAX_SPRITES; i++)
                if (gSprites[i].inUse && gSprites[i].template_ != nullptr && gSprites[i].template_->tileTag == TAG_ICE_CUBE)
                    cubeId = i, cubes++;
            // A failed ASSERT leaves only this lambda and the frames go on, which is why the
            // branch for later frames checks cubeId against MAX_SPRITES before using it as an
            // index.
            ASSERT_NE(cubeId, MAX_SPRITES);
            EXPECT_EQ(gSprites[cubeId].subspriteTables.count, 1);
            EXPECT_FALSE(gSprites[cubeId].invisible);
            // 0x3F40 selects alpha blending with every layer as second target but names no first
            // target, so only sprites in the semi-transparent mode are blended.
            EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0x3F40);
        }
        else if (goneAt < 0 && cubeId < MAX_SPRITES && !gSprites[cubeId].inUse)
            goneAt = frame;
    });
    EXPECT_EQ(cubes, 1);
    std::vector<int> fadeIn(eva.begin() + 1, eva.begin() + 10);
    EXPECT_EQ(fadeIn, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rotations, 6) << "three glints, twice";
    EXPECT_EQ(glint[0], kGlint[0]) << "three turns bring each colour back";
    // The search starts at frame 10, past the fade-in, so the zero it finds is the end of the
    // fade-out.
    auto fadeOutEnd = std::find(eva.begin() + 10, eva.end(), 0);
    ASSERT_NE(fadeOutEnd, eva.end());
    int step4Start = (int)(fadeOutEnd - eva.begin()) + 1;   // the frame that only moves on
    // If the fade-out reached 0 in frame 100, step4Start would be 101, the cube would be gone in
    // frame 138 and the task would end in frame 140.
    EXPECT_EQ(goneAt, step4Start + 37);
    EXPECT_EQ(run.frames, step4Start + 39);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
    ExpectNoLeak(run.report);
}

TEST_F(IceCube, HiddenWithoutItsSheet)
{
    u8 cubeId = MAX_SPRITES;
    // The task still creates its sprite when the sheet is missing but keeps it invisible, and it
    // must clean up just as in a full run.
    TaskRun run = DriveTask(AnimTask_FrozenIceCube, {}, [&](int frame) {
        if (frame != 0)
            return;
        for (u8 i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ != nullptr && gSprites[i].template_->tileTag == TAG_ICE_CUBE)
                cubeId = i;
        ASSERT_NE(cubeId, MAX_SPRITES);
        EXPECT_TRUE(gSprites[cubeId].invisible);
    });
    ExpectNoLeak(run.report);
}

}   // namespace
