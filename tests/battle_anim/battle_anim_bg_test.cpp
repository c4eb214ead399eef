// Palette masks, grey palettes and the animation background descriptions,
// battler backgrounds with their follow, clear and fade tasks, the blend,
// priority and visibility commands, in the animation world.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_intro.h"
#include "battle_world.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

class AnimBgMasks : public ::testing::Test
{
protected:
    void SetUp() override { Install(); }
};

// Background palettes take the low 16 bits of the mask and sprite palettes the high 16, where
// battler n has bit 16 + n.
TEST_F(AnimBgMasks, BattlePalettesMaskNamesTheChosenPalettes)
{
    struct Case
    {
        bool doubleBattle;
        u8 attacker, target;
        // In order: the battle background, attacker, target, attacker's partner, target's partner,
        // then the two animation layers, whose palettes are 8 and 9.
        bool8 flags[7];
        u32 mask;
    };
    // In the first row the background gives bits 1 to 3, which is 0xE, and battlers 0 and 1 give
    // bits 16 and 17. In the last row attacker 2 gives bit 18, target 3 bit 19, the attacker's
    // partner 0 bit 16, and the second animation layer bit 9, which is 0x200.
    const Case cases[] = {
        {false, 0, 1, {TRUE, TRUE, TRUE, FALSE, FALSE, FALSE, FALSE}, 0x0003000E},
        {false, 1, 0, {FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE}, 0x00020300},
        // A single battle has no partners to add.
        {false, 0, 1, {FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE}, 0},
        {true, 0, 1, {FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE}, (1u << 18) | (1u << 19)},
        {true, 2, 3, {FALSE, TRUE, TRUE, TRUE, FALSE, FALSE, TRUE}, (1u << 18) | (1u << 19) | (1u << 16) | 0x200},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.doubleBattle << " " << (int)c.attacker << " " << std::hex << c.mask);
        // SetUp built a single battle, so each row installs its own kind before the sides are
        // chosen.
        Install(c.doubleBattle);
        Sides(c.attacker, c.target);
        const bool8 *f = c.flags;
        EXPECT_EQ(GetBattlePalettesMask(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), c.mask);
    }
}

TEST_F(AnimBgMasks, CritterSpriteMaskTakesVisibleBattlersByPosition)
{
    Install(true);
    // The bit follows the battler number and not the position, hence the lookup. The second and
    // fourth arguments are the right-hand places.
    const u32 p0 = 1u << (16 + GetBattlerAtPosition(0)), p3 = 1u << (16 + GetBattlerAtPosition(3));
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(TRUE, FALSE, FALSE, TRUE), p0 | p3);
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(TRUE, TRUE, TRUE, TRUE), 0x000F0000u);
    // A hidden battler's palette is left out.
    gBattleSpritesDataPtr->battlerData[GetBattlerAtPosition(3)].invisible = TRUE;
    // The battler's record and its sprite are both marked hidden, so the case holds whichever of
    // them the mask reads.
    gSprites[gBattlerSpriteIds[GetBattlerAtPosition(3)]].invisible = TRUE;
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(TRUE, FALSE, FALSE, TRUE), p0);
    // In a single battle the right-hand positions have nobody.
    Install(false);
    EXPECT_EQ(GetBattleCritterSpritePalettesMask(FALSE, TRUE, FALSE, TRUE), 0u);
}

// Grey is the mean of the three channels of the unfaded colour, and the top bit is taken from the
// faded one. Red 31 alone gives 31 / 3 = 10 in each channel, and 3, 4 and 8 give 15 / 3 = 5.
// Restoring copies the unfaded colour whole, so a top bit set only in the faded buffer is lost.
TEST_F(AnimBgMasks, GreyKeepsTheTopBitAndRestoreCopiesTheOriginal)
{
    struct Case
    {
        u16 colour, faded, grey;
    };
    const Case cases[] = {
        {0x001F, 0x0000, 10 | 10 << 5 | 10 << 10},
        {0x7FFF, 0x0000, 0x7FFF},
        {0x7FFF, 0x8000, 0xFFFF},
        {(u16)(3 | 4 << 5 | 8 << 10), 0x1234, 5 | 5 << 5 | 5 << 10},
        {0x0000, 0x8001, 0x8000},
    };
    const u16 palette = 20;   // a sprite palette
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.colour);
        // Colour 7 of palette 20 is entry 327, beyond the 256 background colours. One entry stands
        // for the sixteen of the palette.
        gPlttBufferUnfaded[palette * 16 + 7] = c.colour;
        gPlttBufferFaded[palette * 16 + 7] = c.faded;
        SetGreyscaleOrOriginalPalette(palette, FALSE);
        EXPECT_EQ(gPlttBufferFaded[palette * 16 + 7], c.grey);
        SetGreyscaleOrOriginalPalette(palette, TRUE);
        EXPECT_EQ(gPlttBufferFaded[palette * 16 + 7], c.colour);
    }
    // A palette past the 32 leaves both buffers as they are.
    u16 before[PLTT_BUFFER_SIZE];
    memcpy(before, gPlttBufferFaded, sizeof(before));
    // Palette 32 would begin at entry 512, the first one past the buffer, and 0xFFFF is the
    // largest 16-bit number.
    SetGreyscaleOrOriginalPalette(32, FALSE);
    SetGreyscaleOrOriginalPalette(0xFFFF, TRUE);
    EXPECT_EQ(memcmp(before, gPlttBufferFaded, sizeof(before)), 0);
}

TEST_F(AnimBgMasks, BackgroundDataByIdAndByTheAttackersRank)
{
    struct Case
    {
        u32 bgId;
        u8 palette, layer;
        u16 tilesOffset;
    };
    // Id 1 gives layer 1 with palette 8. The ids 0 and 3 name no layer of their own and get the
    // same answer as 2, so the fallback is layer 2 with palette 9.
    const Case cases[] = {{1, 8, 1, 0x200}, {2, 9, 2, 0x300}, {0, 9, 2, 0x300}, {3, 9, 2, 0x300}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.bgId);
        BattleAnimBgData data = {};
        GetBattleAnimBgData(&data, c.bgId);
        EXPECT_EQ(data.paletteId, c.palette);
        EXPECT_EQ(data.bgId, c.layer);
        EXPECT_EQ(data.tilesOffset, c.tilesOffset);
        // Both layers are prepared in the same tile and tilemap buffers and differ in palette and
        // tile offset.
        EXPECT_EQ(data.bgTiles, gBattleAnimBgTileBuffer);
        EXPECT_EQ((void *)data.bgTilemap, (void *)gBattleAnimBgTilemapBuffer);
    }
    Install(true);
    // Positions 0 and 3 rank onto layer 2, positions 1 and 2 onto layer 1, so the two partners of
    // a side never share a layer.
    const u8 layerByPosition[4] = {2, 1, 1, 2};
    for (u8 position = 0; position < 4; position++)
    {
        gBattleAnimAttacker = GetBattlerAtPosition(position);
        BattleAnimBgData data = {};
        GetBattleAnimBgDataByPriorityRank(&data, 0);
        EXPECT_EQ(data.bgId, layerByPosition[position]) << (int)position;
    }
    // Palette 2 starts at colour 2 * 16 = 0x20, the entry the background tests below look at.
    EXPECT_EQ(GetBattleBgPaletteNum(), 2);
}

// --- Battler backgrounds, blends and fades ---

// Drives a script frame by frame as the harness does, so that a test can
// look between frames.
class AnimBg : public ::testing::Test
{
protected:
    void SetUp() override { Setup(false); }

    // Kept apart from SetUp because several tests rebuild the world for each row, some as a double
    // battle. The backgrounds go in after Install, which sets up the world they belong to.
    void Setup(bool doubleBattle)
    {
        Install(doubleBattle);
        battle_world::InstallBattleBackgrounds();
        InstallBackgrounds();
    }

    void Start(const Writer &write) { StartScript("anim bg test", write); }

    // One frame in a fixed order. The script goes first, so a task it creates already runs in the
    // same frame. Sprites go last and see what the tasks moved, while colours a task writes after
    // the transfer go out with the next frame's.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; i++)
        {
            // Once the script has ended only the callback stops. Tasks and sprites go on, so late
            // clean-up can still be stepped through.
            if (gAnimScriptActive)
                gAnimScriptCallback();
            UpdatePaletteFade();
            TransferPlttBuffer();
            RunTasks();
            AnimateSprites();
        }
    }

    // Runs the script once more on a fresh world through the harness.
    void ExpectRunsClean(const Writer &write, bool doubleBattle = false)
    {
        // Replaces the whole world, so a test calls this after its own checks on the stepped run
        // are done.
        Setup(doubleBattle);
        Report r = RunScript("anim bg test", write);
        EXPECT_TRUE(r.errors.empty());
        ExpectNoLeak(r);
    }

    static Sprite &BattlerSprite(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
    // Seen as 16-bit entries, so an index counts map cells: 0x400 is one screen of 32 by 32.
    static u16 *Tilemap() { return reinterpret_cast<u16 *>(gBattleAnimBgTilemapBuffer); }
};

TEST_F(AnimBg, CritterbgCopiesTheBattlerFollowsItsSpriteAndClearsAFrameAfterTheSprites)
{
    struct Case
    {
        // Selector 0 is the attacker, battler 0 on BG2, and selector 1 the target, battler 1 on
        // BG1.
        u8 selector, battler;
        bool toBG2;
    };
    for (const Case &c : {Case{0, 0, true}, Case{1, 1, false}})
    {
        SCOPED_TRACE(c.selector);
        // Kept in a variable because it runs twice, stepped by hand here and through the harness
        // at the end.
        Writer write = [&](ScriptAsm *a) {
            AA_critterbg(a, c.selector);
            AA_delay(a, 3);
            AA_clearcritterbg(a, c.selector);
            AA_end(a);
        };
        Setup(false);
        Sprite &sprite = BattlerSprite(c.battler);
        // The drawn place is the base plus the offset. It is read before the script starts, as the
        // reference for the scroll.
        const s16 x = sprite.x + sprite.x2, y = sprite.y + sprite.y2;
        u16 &scrollX = c.toBG2 ? gBattle_BG2_X : gBattle_BG1_X;
        u16 &scrollY = c.toBG2 ? gBattle_BG2_Y : gBattle_BG1_Y;
        // BG2's copy sits 0x1000 bytes into the tile buffer and 0x400 cells into the tilemap, so
        // that both layers can be filled at once.
        const u32 tiles = c.toBG2 ? 0x1000 : 0, map = c.toBG2 ? 0x400 : 0;
        const u8 palette = c.toBG2 ? 9 : 8;
        Start(write);
        Step();
        // The picture's centre lies at 32, 32 in the layer, and a scroll of 32 - x draws it at x.
        // With x = 72 the scroll is -40, held as 0xFFD8.
        EXPECT_EQ(scrollX, (u16)(32 - x));
        EXPECT_EQ(scrollY, (u16)(32 - y));
        EXPECT_TRUE(sprite.invisible);
        // The low four bits of the first byte are the copy's first pixel, which MarkedPixel ties
        // to the battler's position, so a copy of the wrong battler fails.
        EXPECT_EQ(gBattleAnimBgTileBuffer[tiles] & 0xF, MarkedPixel(GetBattlerPosition(c.battler)));
        // The top four bits of a map entry hold its palette number.
        EXPECT_EQ(Tilemap()[map] >> 12, palette);
        EXPECT_EQ(gPlttBufferUnfaded[palette * 16 + 3], gPlttBufferUnfaded[OBJ_PLTT_OFFSET + 16 * c.battler + 3]);
        EXPECT_EQ(GetAnimBgAttribute(c.toBG2 ? 2 : 1, BG_ANIM_PRIORITY), 2);
        // Slot 0 holds the follow task of the chosen battler and slot 1 that of its partner. A
        // single battle has no partner, and 0xFF marks the slot empty.
        EXPECT_NE(sCritterAnimTaskIdArray[0], 0xFF);
        EXPECT_EQ(sCritterAnimTaskIdArray[1], 0xFF);

        // The hidden sprite moves and is recoloured: the copy follows.
        sprite.x2 += 5;
        // Written to the faded buffer alone, so the copy must take its colours from there on each
        // frame, or a fade of the sprite would not show on the layer.
        gPlttBufferFaded[OBJ_PLTT_OFFSET + 16 * c.battler + 3] = 0x1234;
        Step();
        // The sprite went 5 to the right, so the scroll falls by 5.
        EXPECT_EQ(scrollX, (u16)(32 - x - 5));
        EXPECT_EQ(scrollY, (u16)(32 - y));
        EXPECT_EQ(gPlttBufferFaded[palette * 16 + 3], 0x1234);

        int frames = 0;
        // Stops on the very frame the sprite returns. The limit of ten keeps a clear that never
        // comes from looping forever.
        while (sprite.invisible && frames++ < 10)
            Step();
        EXPECT_FALSE(sprite.invisible);
        EXPECT_NE(sCritterAnimTaskIdArray[0], 0xFF) << "the layer is cleared a frame later";
        // The copy is still there on the frame the sprite comes back, so the battler does not
        // vanish for a frame between the two.
        EXPECT_EQ(gBattleAnimBgTileBuffer[tiles] & 0xF, MarkedPixel(GetBattlerPosition(c.battler)));
        Step();
        EXPECT_EQ(sCritterAnimTaskIdArray[0], 0xFF);
        EXPECT_EQ(scrollX, 0);
        EXPECT_EQ(scrollY, 0);
        EXPECT_EQ(gBattleAnimBgTileBuffer[tiles], 0);
        Step(3);
        EXPECT_FALSE(gAnimScriptActive);
        ExpectRunsClean(write);
    }
}

// A static copy leaves the sprite showing and starts no follow task, so slot 0 stays empty
// throughout.
TEST_F(AnimBg, StaticCopiesShowBothAndHiddenBattlersAreNotCopied)
{
    Writer write = [](ScriptAsm *a) {
        AA_critterbg_static(a, 0);
        AA_delay(a, 1);
        AA_clearcritterbg_static(a, 0);
        AA_delay(a, 2);   // the end waits for no static clear
        AA_end(a);
    };
    Start(write);
    Step();
    EXPECT_FALSE(BattlerSprite(0).invisible);
    EXPECT_EQ(gBattleAnimBgTileBuffer[0x1000] & 0xF, MarkedPixel(0));
    EXPECT_EQ(sCritterAnimTaskIdArray[0], 0xFF);
    Step(4);
    EXPECT_EQ(gBattleAnimBgTileBuffer[0x1000], 0);
    ExpectRunsClean(write);

    // A battler whose sprite is hidden is not copied.
    for (bool follow : {true, false})
    {
        Setup(false);
        // The record and the sprite are both marked hidden, as a battler out of sight would be.
        gBattleSpritesDataPtr->battlerData[0].invisible = TRUE;
        BattlerSprite(0).invisible = TRUE;
        Start([&](ScriptAsm *a) {
            if (follow)
                AA_critterbg(a, 0);
            else
                AA_critterbg_static(a, 0);
            AA_end(a);
        });
        // Nothing in this script waits, so a single step takes it to its end.
        Step();
        EXPECT_EQ(sCritterAnimTaskIdArray[0], 0xFF);
        EXPECT_EQ(gBattleAnimBgTileBuffer[0x1000], 0);
        EXPECT_EQ(gBattle_BG2_X, 0);
        EXPECT_FALSE(gAnimScriptActive);
    }
}

// In a double battle one command takes the chosen battler and its partner together, and one clear
// brings both back.
TEST_F(AnimBg, BothPartnersOfADoubleGoToTheirOwnLayers)
{
    Writer write = [](ScriptAsm *a) {
        AA_critterbg(a, 1);
        AA_delay(a, 1);
        AA_clearcritterbg(a, 1);
        AA_end(a);
    };
    Setup(true);
    Start(write);
    Step();
    // The target (position 1) on BG1, its partner (position 3) on BG2.
    EXPECT_EQ(gBattleAnimBgTileBuffer[0] & 0xF, MarkedPixel(1));
    EXPECT_EQ(gBattleAnimBgTileBuffer[0x1000] & 0xF, MarkedPixel(3));
    EXPECT_TRUE(BattlerSprite(1).invisible);
    EXPECT_TRUE(BattlerSprite(3).invisible);
    // The partner has a follow task of its own, in slot 1.
    EXPECT_NE(sCritterAnimTaskIdArray[1], 0xFF);
    // Six frames cover the delay, the return of the sprites and the clearing of the layers after
    // it.
    Step(6);
    EXPECT_FALSE(gAnimScriptActive);
    EXPECT_FALSE(BattlerSprite(3).invisible);
    EXPECT_EQ(sCritterAnimTaskIdArray[1], 0xFF);
    EXPECT_EQ(gBattle_BG2_X, 0);
    ExpectRunsClean(write, true);
}

// Each row runs one command or a pair and compares the blend registers, both layer priorities and
// the attacker's sprite. A row with no effect matters as much as one with: it shows the condition
// under which the command does nothing.
TEST_F(AnimBg, BlendPriorityAndVisibilityCommands)
{
    struct Case
    {
        const char *name;
        bool doubleBattle;
        u8 attacker, target;
        Writer write;
        u16 bldcnt, bldalpha;
        // 0xFF means the layer keeps the priority of 3 it is given before the script.
        u8 bg1Priority, bg2Priority;
        bool attackerInvisible;
        u8 attackerOamPriority;   // 0xFF: as before
    };
    // setalpha puts its first number in the low byte and its second in the high one, so 12 and 8
    // give 0x080C; 0x3F40 selects alpha blending with six second targets. The priority split acts
    // for the battler at 0 but not for the one at 1, and the foes form needs attacker and target
    // on opposite sides. The teamattack commands are the reverse: they act only in a double battle
    // with both on one side, as 0 and 2 are. There, moving back also shows the hidden sprite, at
    // priority 3, and moving forward gives 2.
    const Case cases[] = {
        {"setalpha", false, 0, 1, [](ScriptAsm *a) { AA_setalpha(a, 12, 8); }, 0x3F40, 0x080C, 0xFF, 0xFF, false, 0xFF},
        {"setbldcnt", false, 0, 1, [](ScriptAsm *a) { AA_setbldcnt(a, 0x1234); }, 0x1234, 0, 0xFF, 0xFF, false, 0xFF},
        {"blendoff", false, 0, 1, [](ScriptAsm *a) { AA_setalpha(a, 3, 4); AA_blendoff(a); }, 0, 0, 0xFF, 0xFF,
         false, 0xFF},
        {"splitbgprio of an attacker at 0", false, 0, 1, [](ScriptAsm *a) { AA_splitbgprio(a, 0); }, 0, 0, 1, 2,
         false, 0xFF},
        {"splitbgprio of a target at 1", false, 0, 1, [](ScriptAsm *a) { AA_splitbgprio(a, 1); }, 0, 0, 0xFF, 0xFF,
         false, 0xFF},
        {"splitbgprio_all", false, 1, 0, [](ScriptAsm *a) { AA_splitbgprio_all(a); }, 0, 0, 1, 2, false, 0xFF},
        {"splitbgprio_foes against a foe", false, 0, 1, [](ScriptAsm *a) { AA_splitbgprio_foes(a, 0); }, 0, 0, 1, 2,
         false, 0xFF},
        {"splitbgprio_foes on one side", true, 0, 2, [](ScriptAsm *a) { AA_splitbgprio_foes(a, 0); }, 0, 0, 0xFF,
         0xFF, false, 0xFF},
        {"invisible", false, 0, 1, [](ScriptAsm *a) { AA_invisible(a, 0); }, 0, 0, 0xFF, 0xFF, true, 0xFF},
        {"visible", false, 0, 1, [](ScriptAsm *a) { AA_invisible(a, 0); AA_visible(a, 0); }, 0, 0, 0xFF, 0xFF, false,
         0xFF},
        {"teamattack_moveback in a single", false, 0, 1, [](ScriptAsm *a) { AA_invisible(a, 0); AA_teamattack_moveback(a, 0); },
         0, 0, 0xFF, 0xFF, true, 0xFF},
        {"teamattack_moveback against a foe", true, 0, 1,
         [](ScriptAsm *a) { AA_invisible(a, 0); AA_teamattack_moveback(a, 0); }, 0, 0, 0xFF, 0xFF, true, 0xFF},
        {"teamattack_moveback on one side", true, 0, 2,
         [](ScriptAsm *a) { AA_invisible(a, 0); AA_teamattack_moveback(a, 0); }, 0, 0, 0xFF, 0xFF, false, 3},
        {"teamattack_movefwd on one side", true, 0, 2, [](ScriptAsm *a) { AA_teamattack_movefwd(a, 0); }, 0, 0,
         0xFF, 0xFF, false, 2},
        {"teamattack_movefwd in a single", false, 0, 1, [](ScriptAsm *a) { AA_teamattack_movefwd(a, 0); }, 0, 0,
         0xFF, 0xFF, false, 0xFF},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(c.doubleBattle);
        Sides(c.attacker, c.target);
        // Both layers start at 3, which no split gives, so a changed priority can be told from an
        // untouched one.
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 3);
        SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 3);
        Start([&](ScriptAsm *a) {
            c.write(a);
            // The delay holds the end back, so the checks after the first step see the command's
            // result while the script still runs.
            AA_delay(a, 1);
            AA_end(a);
        });
        // Read before the first step, for the rows that expect the sprite's priority unchanged.
        const u8 oamPriority = BattlerSprite(c.attacker).oam.priority;
        Step();
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), c.bldcnt);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), c.bldalpha);
        EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_PRIORITY), c.bg1Priority == 0xFF ? 3 : c.bg1Priority);
        EXPECT_EQ(GetAnimBgAttribute(2, BG_ANIM_PRIORITY), c.bg2Priority == 0xFF ? 3 : c.bg2Priority);
        EXPECT_EQ((bool)BattlerSprite(c.attacker).invisible, c.attackerInvisible);
        EXPECT_EQ(BattlerSprite(c.attacker).oam.priority,
                  c.attackerOamPriority == 0xFF ? oamPriority : c.attackerOamPriority);
        Step(4);
        EXPECT_FALSE(gAnimScriptActive);
    }
}

TEST_F(AnimBg, FadesDarkenBg3ShowTheNewPictureAndComeBack)
{
    struct Case
    {
        const char *name;
        u8 target;
        Writer fade;
        int shown;   // the backdrop shown while faded out, -1 none
    };
    // The set form picks 7 against a foe and 8 against the player's side; neither row takes the 9.
    // Ids 30 and 3 have no picture to load, yet the fades must still run through, or the script
    // would wait forever.
    const Case cases[] = {
        {"fadetobg", 1, [](ScriptAsm *a) { AA_fadetobg(a, kBackdropB); }, kBackdropB},
        {"fadetobgfromset, a foe target", 1, [](ScriptAsm *a) { AA_fadetobgfromset(a, 7, 8, 9); }, 7},
        {"fadetobgfromset, a player-side target", 0, [](ScriptAsm *a) { AA_fadetobgfromset(a, 7, 8, 9); }, 8},
        {"a background past the table", 1, [](ScriptAsm *a) { AA_fadetobg(a, 30); }, -1},
        {"a background without data", 1, [](ScriptAsm *a) { AA_fadetobg(a, 3); }, -1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Writer write = [&](ScriptAsm *a) {
            c.fade(a);
            AA_waitbgfadeout(a);
            AA_restorebg(a);
            AA_waitbgfadein(a);
            AA_end(a);
        };
        Setup(false);
        gBattleAnimTarget = c.target;
        gBattleAnimAttacker = c.target ^ 1;
        Start(write);
        std::vector<u8> states;
        u16 darkest = 0;
        bool sawNew = false, darkened = false;
        // The limit ends a fade that hangs, and the check after the loop then finds the script
        // still active.
        for (int frame = 0; frame < 200 && gAnimScriptActive; frame++)
        {
            Step();
            // State 1 is the fade out, 2 the fade in and 0 the end. Only changes are kept, so the
            // two fades give 1, 2, 1, 2, 0.
            if (states.empty() || states.back() != sAnimBackgroundFadeState)
                states.push_back(sAnimBackgroundFadeState);
            u16 bldy = GetGpuReg(REG_OFFSET_BLDY);
            darkest = bldy > darkest ? bldy : darkest;
            // 0xE8 selects darkening, with BG3 and the backdrop as its targets.
            darkened |= GetGpuReg(REG_OFFSET_BLDCNT) == 0xE8;
            // Once the new colours are in, the tiles in video memory must be the same picture's,
            // or one would be drawn in the palette of another.
            if (c.shown >= 0 && gPlttBufferUnfaded[0x20] == BackdropColour((u8)c.shown))
            {
                sawNew = true;
                EXPECT_EQ(gPcVram[0x8000], BackdropTilesByte((u8)c.shown));
            }
        }
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_EQ(states, (std::vector<u8>{1, 2, 1, 2, 0})) << "the restore fades out and in again";
        EXPECT_TRUE(darkened);
        // 16 is full darkness, so the picture is exchanged while nothing of it shows.
        EXPECT_EQ(darkest, 16);
        EXPECT_EQ(sawNew, c.shown >= 0);
        EXPECT_EQ(gPlttBufferUnfaded[0x20], battle_world::TerrainColour(gBattleTerrain))
            << "the battle background comes back";
        ExpectRunsClean(write);
    }
}

TEST_F(AnimBg, ChangebgLoadsInItsFrame)
{
    Start([](ScriptAsm *a) {
        AA_changebg(a, kBackdropA);
        AA_delay(a, 1);
        // Id 200 is past the table, so this second change must leave the first picture in place.
        AA_changebg(a, 200);
        AA_end(a);
    });
    // One step is enough, since this command has no fade to wait for.
    Step();
    EXPECT_EQ(gPlttBufferUnfaded[0x20], BackdropColour(kBackdropA));
    EXPECT_EQ(gPcVram[0x8000], BackdropTilesByte(kBackdropA));
    Step(4);
    EXPECT_FALSE(gAnimScriptActive);
    // The script never restores the background, and its end does not do so either.
    EXPECT_EQ(gPlttBufferUnfaded[0x20], BackdropColour(kBackdropA));
}

TEST_F(AnimBg, RelocateSetsThePaletteAndAddsTheOffset)
{
    static u16 map[32 * 64];
    // Each entry carries palette 15 and its own index, so both a changed palette and a shifted
    // tile number can be read back.
    for (u32 i = 0; i < 32 * 64; i++)
        map[i] = (u16)(0xF000 | i);
    // The palette bits are replaced first and the offset is added after. Entry 0 becomes 0x5000 +
    // 0x10, and entry 1023 becomes 0x53FF + 0x10 = 0x540F.
    RelocateBattleBgPal(5, map, 0x10, FALSE);
    EXPECT_EQ(map[0], 0x5010);
    EXPECT_EQ(map[32 * 32 - 1], (u16)((0x5000 | (32 * 32 - 1)) + 0x10));
    EXPECT_EQ(map[32 * 32], (u16)(0xF000 | (32 * 32))) << "a small screen stops at 32 rows";
    // The large form covers 64 rows and the offset may be negative: entry 2047 becomes 0x27FF - 1
    // = 0x27FE.
    RelocateBattleBgPal(2, map, -1, TRUE);
    EXPECT_EQ(map[32 * 64 - 1], (u16)((0x2000 | ((32 * 64 - 1) & 0x0FFF)) - 1));
    // A null map must be passed over; the test succeeds by getting past this call.
    RelocateBattleBgPal(2, nullptr, 0, TRUE);
}

}   // namespace
