// Blend, window and palette effects in the animation world: each sprite
// ends with the blend and window registers as it found them, the spotlight
// band, the colour cycle's restore and the palette rotations that outlive
// the script until -1 is written.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_blend_window.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace effect_probe;

namespace {

u8 sTiles[2048];
u16 sColours[16];

// Gives each sequence a frame that changes nothing for two ticks and then an end. Sequences start
// EFFECT_AFFINE_CMDS entries apart, so the entries after the first two stay as they were.
void FillAffineTable(AffineAnimCmd *cmds, u32 sequences)
{
    for (u32 s = 0; s < sequences; s++)
    {
        cmds[s * EFFECT_AFFINE_CMDS] = AFFINE_ANIM_FRAME(0, 0, 0, 2);
        cmds[s * EFFECT_AFFINE_CMDS + 1] = AFFINE_ANIM_END;
    }
}

class BlendWindow : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(0); }

    // Starts a fresh world with battler attacker against the one facing it, then fills the affine
    // tables. The sprites' lengths depend on those tables, so they must be in place before a
    // sprite is made.
    static void Prepare(u8 attacker)
    {
        Install();
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
// Pastes Cmds onto each name in the list, so a table added to the list is filled here without
// another line.
#define FILL(name, n) FillAffineTable(name##Cmds, n);
        BATTLE_ANIM_BLEND_WINDOW_AFFINES(FILL)
#undef FILL
    }

    // Tiles and palette share one tag. Call it before Make, as the sprite finds its graphics by
    // tag, and pair it with Unload.
    static void LoadSheet(u16 tag)
    {
        SpriteSheet sheet = {sTiles, sizeof(sTiles), tag};
        LoadSpriteSheet(&sheet);
        SpritePalette palette = {sColours, tag};
        LoadSpritePalette(&palette);
    }

    static void Unload(u16 tag)
    {
        FreeSpriteTilesByTag(tag);
        FreeSpritePaletteByTag(tag);
    }
};

// The defaulted comparison covers all four members, so a register added here is checked too once
// Read fills it, in the same order.
struct Registers
{
    u16 bldcnt, dispcnt, winout, winin;
    bool operator==(const Registers &) const = default;
};

Registers Read()
{
    return {GetGpuReg(REG_OFFSET_BLDCNT), GetGpuReg(REG_OFFSET_DISPCNT), GetGpuReg(REG_OFFSET_WINOUT),
            GetGpuReg(REG_OFFSET_WININ)};
}

TEST_F(BlendWindow, EverySpriteEndsWithTheBlendAndWindowRegistersRestored)
{
    struct Row
    {
        const char *name;
        const SpriteTemplate *t;
        std::vector<s16> args;
        u16 tag;
        int frames;   // its life, the creation frame counted
    } rows[] = {
        {"halo", &gWhiteHaloSpriteTemplate, {}, 10191, 100},
        {"staring eye", &gMeanLookEyeSpriteTemplate, {}, 10187, 154},
        {"spotlight", &gSpotlightSpriteTemplate, {}, 10227, 91},
        {"flatter spotlight", &gFlatterSpotlightSpriteTemplate, {0, 0, 20}, 10227, 28},
        {"magnifying glass on the attacker", &gForesightMagnifyingGlassSpriteTemplate, {0}, 10258, 139},
        {"magnifying glass on the target", &gForesightMagnifyingGlassSpriteTemplate, {1}, 10258, 139},
        {"recycle", &gRecycleSpriteTemplate, {}, 10278, 134},
    };
    for (u8 attacker : {0, 1})
        for (const Row &r : rows)
        {
            SCOPED_TRACE(r.name);
            SCOPED_TRACE(attacker);
            Prepare(attacker);
            // Given a value other than zero, so a sprite that merely clears the register at its
            // end does not pass for one that restores it.
            SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
            Registers before = Read();
            int spritesBefore = 0;
            for (int i = 0; i < MAX_SPRITES; i++)
                spritesBefore += gSprites[i].inUse;
            LoadSheet(r.tag);
            u8 id = Make(r.t, r.args);
            // The limit of 600 is far above the longest life in the table, 154, so the frame check
            // below fails on a wrong length and not on the limit.
            Life life = RunToEnd(id, 600);
            Unload(r.tag);
            EXPECT_EQ(life.frames, r.frames);
            EXPECT_EQ(gAnimVisualTaskCount, 0);
            EXPECT_EQ(Read(), before);
            int spritesAfter = 0;
            // The count of sprites in use also catches a helper sprite left behind by the one
            // under test.
            for (int i = 0; i < MAX_SPRITES; i++)
                spritesAfter += gSprites[i].inUse;
            EXPECT_EQ(spritesAfter, spritesBefore);
        }
}

TEST_F(BlendWindow, SpotlightOpensTheObjectWindowWhileItShows)
{
    LoadSheet(10227);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
    u8 id = Make(&gSpotlightSpriteTemplate, {});
    // The high byte rules the object window. Going from 0x3F to 0x1F drops bit 5, so colour
    // effects are off inside the spotlight while the layers still show.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x1F3F);
    EXPECT_TRUE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000);
    // Mode 2 makes the sprite's pixels the shape of the window instead of drawing them.
    EXPECT_EQ(gSprites[id].oam.objMode, 2);
    RunToEnd(id, 600);
    EXPECT_FALSE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000);
    Unload(10227);
}

TEST_F(BlendWindow, SpotlightBandIsSetAndRemoved)
{
    u16 dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
    // The task is created by hand, so the count it lowers when it finishes must be raised by hand
    // as well.
    gAnimVisualTaskCount = 1;
    AnimTask_CreateSpotlight(CreateTask(AnimTask_CreateSpotlight, 2));
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1V), 0x78A0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WIN1H), 0x00F0);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x1F3F);
    EXPECT_TRUE(GetGpuReg(REG_OFFSET_DISPCNT) & 0x4000);
    gAnimVisualTaskCount = 1;
    AnimTask_RemoveSpotlight(CreateTask(AnimTask_RemoveSpotlight, 2));
    EXPECT_EQ(GetGpuReg(REG_OFFSET_WININ), 0x3F3F);
    EXPECT_EQ(gBattle_WIN1V, 0);
    // Apart from the bit for window 1, the display control must be as it was before the band.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), dispcnt & ~0x4000);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(BlendWindow, FacadeCyclesThenRestoresThePaletteAndZeroFramesRestoresAtOnce)
{
    struct Row
    {
        const char *name;
        s16 frames;
        int taskFrames;
    } rows[] = {
        {"three frames", 3, 4},
        {"no frames", 0, 0},
        {"negative frames", -4, 0},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Prepare(0);
        for (int i = 0; i < FACADE_BLEND_COLORS; i++)
            sFacadeBlendColors[i] = (u16)(0x001F + i);
        // Sprite palettes begin at colour 0x100, after the 256 background colours, with 16 for
        // each palette.
        u16 palette = (u16)(0x100 + gSprites[gBattlerSpriteIds[0]].oam.paletteNum * 16);
        std::vector<u16> original(gPlttBufferUnfaded + palette, gPlttBufferUnfaded + palette + 16);
        SetArgs({0, r.frames});
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(AnimTask_FacadeColorBlend, 2);
        AnimTask_FacadeColorBlend(taskId);
        int n = 0;
        bool changed = false;
        while (gAnimVisualTaskCount != 0 && n < 100)
        {
            RunTasks();
            n++;
            // Gathered over the whole run, because the palette is back to its original by the last
            // frame.
            changed |= !std::equal(original.begin(), original.end(), gPlttBufferFaded + palette);
        }
        EXPECT_EQ(n, r.taskFrames);
        EXPECT_EQ(changed, r.frames > 0);
        EXPECT_TRUE(std::equal(original.begin(), original.end(), gPlttBufferFaded + palette));
    }
}

TEST_F(BlendWindow, PaletteRotationsAreNotWaitedForAndStopOnlyOnMinusOne)
{
    struct Row
    {
        const char *name;
        TaskFunc func;
        bool unfadedToo;
    } rows[] = {
        {"psychic background", AnimTask_SetPsychicBackground, false},
        {"fade to white", AnimTask_FadeScreenToWhite, true},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Prepare(0);
        u16 *bg = gPlttBufferFaded + GetBattleBgPaletteNum() * 16;
        u16 *bgUnfaded = gPlttBufferUnfaded + GetBattleBgPaletteNum() * 16;
        // Sixteen different numbers, so each colour can be followed to its new place.
        for (u16 i = 0; i < 16; i++)
            bg[i] = bgUnfaded[i] = (u16)(100 + i);
        // The arguments are set anew for each row, since a -1 left in the last one would stop the
        // next task.
        SetArgs({});
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(r.func, 2);
        r.func(taskId);
        // The script's wait looks at this count, so a task that leaves it at once can outlive the
        // script.
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "left the count at once";
        for (int n = 0; n < 4; n++)
            RunTasks();
        // Colours 1-11 one place up, 11 into 1; 0 and 12-15 untouched.
        const u16 rotated[16] = {100, 111, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 115};
        EXPECT_TRUE(std::equal(rotated, rotated + 16, bg));
        // Fading to white turns the unfaded colours as well, so 111 arrives in place 1; the other
        // task leaves 101 there.
        EXPECT_EQ(bgUnfaded[1], r.unfadedToo ? 111 : 101);
        for (int n = 0; n < 200; n++)
            RunTasks();
        EXPECT_TRUE(gTasks[taskId].isActive) << "runs on without the signal";
        gBattleAnimArgs[7] = -1;
        // Taken after the signal is set and before the task sees it: the last frame must neither
        // rotate once more nor put the first order back.
        std::vector<u16> held(bg, bg + 16);
        RunTasks();
        EXPECT_FALSE(gTasks[taskId].isActive);
        EXPECT_TRUE(std::equal(held.begin(), held.end(), bg));
        // Still zero, as the task left the count at its start and must not lower it a second time
        // when it ends.
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

}   // namespace
