// The common effects in the animation world: splats living as long as their
// sequence, the random splat, the persistent wait, the duck behind the
// battler, palette blends, colour cycles, flashes, inverted and tinted
// palettes, and shakes that put their value back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_normal.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/random.h"
#include "system/trig.h"

using namespace anim_world;

namespace {

// Battler n's picture palette starts n * 16 colours into the object half, so the target's index
// lies exactly 16 above the attacker's. Both use colour 1, as entry 0 of a sprite palette is
// transparent and never drawn.
constexpr u16 kAttackerColour = OBJ_PLTT_OFFSET + 0 * 16 + 1;   // a colour of battler 0's picture palette
constexpr u16 kTargetColour = OBJ_PLTT_OFFSET + 1 * 16 + 1;

// Holds the battle world and the helpers that stand in for the script engine. An effect counts as
// running while gAnimVisualTaskCount is not 0: the helper sets it to 1, as a script's create
// command would count it, and the effect takes it back to 0 when it ends.
class NormalEffects : public ::testing::Test
{
protected:
    // Besides running before each test, this is called again inside tests whose cases must not see
    // the palettes or offsets of the case before. Install goes first, so the sequences and buffers
    // written below are the ones in force.
    void SetUp() override
    {
        Install();
        // Splat sequence n lasts 2 (n + 1) frames.
        memset(sAffineAnims_HitSplatCmds, 0, sizeof(sAffineAnims_HitSplatCmds));
        // The table is flat, with NORMAL_ANIM_CMD_CAPACITY commands to a sequence. Sequence 0
        // lasts 2 frames and sequence 3 lasts 8, a gap that the splat test measures.
        for (u8 n = 0; n < HIT_SPLAT_AFFINE_ANIMS; n++)
        {
            AffineAnimCmd *seq = &sAffineAnims_HitSplatCmds[n * NORMAL_ANIM_CMD_CAPACITY];
            seq[0] = AFFINE_ANIM_FRAME(0, 0, 0, 2 * (n + 1));
            seq[1] = AFFINE_ANIM_END;
        }
        for (u8 n = 0; n < 2; n++)
        {
            AnimCmd *seq = &sAnims_ConfusionDuckCmds[n * NORMAL_ANIM_CMD_CAPACITY];
            seq[0] = ANIM_FRAME(0, 4);
            seq[1] = ANIM_END;
        }
        sAnims_CirclingSparkleCmds[0] = ANIM_FRAME(0, 4);
        sAnims_CirclingSparkleCmds[1] = ANIM_END;
        // A fade left running by an earlier case would go on blending over this one's colours.
        gPaletteFade.active = FALSE;
        // The tests take the unfaded buffer as the original colour, so the faded one must start
        // out equal to it.
        for (u16 i = 0; i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferFaded[i] = gPlttBufferUnfaded[i];
    }

    // Clears the whole array first, so an argument left out reads as 0 and not as what the last
    // effect was given. The list must fit gBattleAnimArgs.
    static void Args(std::initializer_list<s16> args)
    {
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        s16 i = 0;
        for (s16 a : args)
            gBattleAnimArgs[i++] = a;
    }
    // One game frame. The fade is stepped after the tasks and sprites, so one that they start is
    // already updated in the frame that started it.
    static void Frame()
    {
        RunTasks();
        AnimateSprites();
        UpdatePaletteFade();
        TransferPlttBuffer();
    }
    // A script sprite made at the target; the frames until it ended.
    static int SpriteLife(const SpriteTemplate &t, std::initializer_list<s16> args, u8 *made = nullptr,
                          int budget = 300)
    {
        Args(args);
        // Set before the sprite is created, because a sprite may end within its creation and has
        // to find the count there to lower.
        gAnimVisualTaskCount = 1;
        u8 id = CreateSpriteAndAnimate(&t, GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_X_2),
                                       GetBattlerSpriteCoord(gBattleAnimTarget, BATTLER_COORD_Y_PIC_OFFSET), 3);
        if (made != nullptr)
            *made = id;
        int n = 0;
        // The budget keeps an effect that never ends from hanging the run; the check after the
        // loop then reports it. The result counts the frames after creation, with the one that
        // ended the sprite included.
        while (gAnimVisualTaskCount != 0 && n < budget)
        {
            Frame();
            n++;
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the sprite did not end";
        return n;
    }
    // Like SpriteLife, but the function is called once by hand before the first frame. A task that
    // ends in its set-up therefore has a life of 0, which the unloaded tag test relies on.
    static int TaskLife(TaskFunc func, std::initializer_list<s16> args, int budget = 300)
    {
        Args(args);
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(func, 2);
        func(taskId);
        int n = 0;
        while (gAnimVisualTaskCount != 0 && n < budget)
        {
            Frame();
            n++;
        }
        EXPECT_EQ(gAnimVisualTaskCount, 0) << "the task did not end";
        return n;
    }
    static int SpritesInUse()
    {
        int n = 0;
        for (const Sprite &s : gSprites)
            n += s.inUse;
        return n;
    }
};

// Lives are mostly compared as differences, so the frames spent on set-up and hand-over cancel out
// and only the part under test remains.
TEST_F(NormalEffects, ASplatLivesAsLongAsItsSequenceAndThePersistentOneItsFramesMore)
{
    int before = SpritesInUse();
    int shortest = SpriteLife(gBasicHitSplatSpriteTemplate, {0, 0, 1, 0});
    int longest = SpriteLife(gBasicHitSplatSpriteTemplate, {0, 0, 1, 3});
    // The fourth argument picks the sequence: 8 frames for number 3 less 2 frames for number 0 is
    // 6.
    EXPECT_EQ(longest - shortest, 6);
    // Same sequence as the shortest splat, with a fifth argument of 5 frames to stay on after it.
    EXPECT_EQ(SpriteLife(gPersistHitSplatSpriteTemplate, {0, 0, 1, 0, 5}) - shortest, 5);
    // An absolute count: this splat runs for 14 frames although its sequence 0 lasts only 2.
    EXPECT_EQ(SpriteLife(gFlashingHitSplatSpriteTemplate, {0, 0, 1, 0}), 14);
    // Here the fourth argument is a number of frames to wait, so 9 against 2 gives 7.
    EXPECT_EQ(SpriteLife(gCrossImpactSpriteTemplate, {0, 0, 1, 9}) - SpriteLife(gCrossImpactSpriteTemplate, {0, 0, 1, 2}),
              7);
    // Each splat must give back both its sprite slot and its affine matrix, or a long script would
    // run out of them.
    EXPECT_EQ(SpritesInUse(), before);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

TEST_F(NormalEffects, TheRandomSplatWritesBackTheSequenceItDrew)
{
    for (u16 seed = 0; seed < 12; seed++)
    {
        SCOPED_TRACE(seed);
        SeedRng(seed);
        // Seeding twice with the same value lets the test see the draw in advance. It also fixes
        // the order: the sequence must be the first number drawn, before the two offsets, or the
        // prediction fails.
        s16 expected = (s16)(Random() & 3);
        SeedRng(seed);
        // A sequence of -1 asks for a random one; the sprite replaces it in the argument array
        // with the number it drew.
        Args({1, -1});
        gAnimVisualTaskCount = 1;
        u8 id = CreateSpriteAndAnimate(&gRandomPosHitSplatSpriteTemplate, 0, 0, 3);
        ASSERT_LT(id, MAX_SPRITES);
        EXPECT_EQ(gBattleAnimArgs[1], expected);
        // The ranges are half open: x offsets run from -24 to 23 and y offsets from -12 to 11.
        EXPECT_GE(gSprites[id].x2, -24);
        EXPECT_LT(gSprites[id].x2, 24);
        EXPECT_GE(gSprites[id].y2, -12);
        EXPECT_LT(gSprites[id].y2, 12);
        while (gAnimVisualTaskCount != 0)
            Frame();
    }
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

TEST_F(NormalEffects, AnEdgeSplatSitsOnItsPictureAndWithoutOneEndsAtOnce)
{
    Sprite &target = gSprites[gBattlerSpriteIds[1]];
    // Moves the picture off its resting place, to show that the splat takes the battler's current
    // shift into account.
    target.x2 = 3;
    u8 id = 0;
    Args({1, 5, -4, 0});
    gAnimVisualTaskCount = 1;
    // Created at 0, 0, so the position checked below can only come from the battler's sprite.
    id = CreateSpriteAndAnimate(&gCritterEdgeHitSplatSpriteTemplate, 0, 0, 3);
    ASSERT_LT(id, MAX_SPRITES);
    // The battler's shift goes into the splat's x, while the script's own offsets, 5 and -4, stay
    // apart in x2 and y2.
    EXPECT_EQ(gSprites[id].x, target.x + 3);
    EXPECT_EQ(gSprites[id].y, target.y);
    EXPECT_EQ(gSprites[id].x2, 5);
    EXPECT_EQ(gSprites[id].y2, -4);
    while (gAnimVisualTaskCount != 0)
        Frame();

    int before = SpritesInUse();
    // Selector 2 finds no battler sprite here. One frame is allowed, since the sprite may end on
    // creation or on its first update.
    EXPECT_LE(SpriteLife(gCritterEdgeHitSplatSpriteTemplate, {2, 5, -4, 0}), 1) << "no partner in a single battle";
    EXPECT_EQ(SpritesInUse(), before);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
}

// Angles 0 to 127 are the near half, at priority 1, and 128 to 255 the far half, at priority 3,
// where a larger number is drawn further back. Both rows start close to 128 so that a few steps
// cross it.
TEST_F(NormalEffects, TheDuckCirclesAndPassesBehindTheBattlerOnTheFarHalf)
{
    struct Row
    {
        const char *name;
        bool opponentAttacks;
        s16 start;
        s16 speed;
    };
    const Row rows[] = {
        {"the player's duck turns forward", false, 120, 4},
        {"the opponent's duck turns back", true, 136, 4},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        Install();
        SetUp();
        // Swapping the sides is what turns the duck the other way; the speed argument stays
        // positive.
        if (r.opponentAttacks)
        {
            gBattleAnimAttacker = 1;
            gBattleAnimTarget = 0;
        }
        Args({0, 0, r.start, r.speed, 6});
        gAnimVisualTaskCount = 1;
        u8 id = CreateSpriteAndAnimate(&gConfusionDuckSpriteTemplate, 100, 50, 3);
        ASSERT_LT(id, MAX_SPRITES);
        s16 angle = r.start;
        // Forward the angles run 120, 124, 128, so the duck goes behind on the third check.
        // Backward they run 136, 132, 128, 124, so it comes out in front on the fourth.
        s16 step = r.opponentAttacks ? (s16)-r.speed : r.speed;
        for (int frame = 0; frame < 6 && gSprites[id].inUse && gAnimVisualTaskCount != 0; frame++)
        {
            // Checked before the sprites are stepped, so the first round looks at the state left
            // by creation itself.
            EXPECT_EQ(gSprites[id].oam.priority, angle < 128 ? 1 : 3) << "angle " << angle;
            EXPECT_EQ(gSprites[id].x2, Cos(angle, 30));
            // An angle is one byte of a full turn, and the mask keeps it in 0 to 255 when a step
            // goes below 0 or past the end.
            angle = (s16)((angle + step) & 0xFF);
            AnimateSprites();
        }
        while (gAnimVisualTaskCount != 0)
            Frame();
    }
}

TEST_F(NormalEffects, PaletteBlendSpritesSwitchColoursAndRestoreThePalettes)
{
    u16 original = gPlttBufferUnfaded[kAttackerColour];
    // Selector 2: the attacker's picture. Colour A fully, then B, then A.
    Args({2, 2, 2, 0x7FFF, 16, 0x7C00, 16});
    gAnimVisualTaskCount = 1;
    CreateSpriteAndAnimate(&gComplexPaletteBlendSpriteTemplate, 0, 0, 3);
    // Sampled right after creation, as colour A must be on before any frame has run. From here
    // only changes are stored, so the test fixes the order of the colours and not how long each is
    // held.
    std::vector<u16> seen = {gPlttBufferFaded[kAttackerColour]};
    for (int n = 0; n < 40 && gAnimVisualTaskCount != 0; n++)
    {
        Frame();
        if (seen.back() != gPlttBufferFaded[kAttackerColour])
            seen.push_back(gPlttBufferFaded[kAttackerColour]);
    }
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    // A coefficient of 16 replaces the colour entirely, so exact values can be expected instead of
    // mixtures.
    EXPECT_EQ(seen, (std::vector<u16>{0x7FFF, 0x7C00, 0x7FFF, original}));
    EXPECT_EQ(gPlttBufferFaded[kTargetColour], gPlttBufferUnfaded[kTargetColour]);

    // The simple blend ends with its fade.
    int life = SpriteLife(gSimplePaletteBlendSpriteTemplate, {4, 0, 0, 16, 0x7FFF});
    EXPECT_GT(life, 1);
    // Unlike the complex blend, this one does not restore anything: its final coefficient of 16
    // stays on the target.
    EXPECT_EQ(gPlttBufferFaded[kTargetColour], 0x7FFF);
    EXPECT_EQ(gPlttBufferFaded[kAttackerColour], original);
}

// Parity does not decide the outcome. One fade leaves the colour on, while two and three both end
// on the original.
TEST_F(NormalEffects, AColourCycleOfOneFadeStaysBlendedAndOfTwoComesBack)
{
    struct Row
    {
        const char *name;
        s16 fades;
        bool blendedAtEnd;
    };
    const Row rows[] = {{"one fade", 1, true}, {"two fades", 2, false}, {"three fades", 3, false}};
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        // The one-fade row leaves the target's palette blended, so each row needs fresh buffers.
        SetUp();
        u16 original = gPlttBufferUnfaded[kTargetColour];
        TaskLife(AnimTask_BlendColorCycle, {4, 0, r.fades, 0, 16, 0x7FFF});
        EXPECT_EQ(gPlttBufferFaded[kTargetColour], r.blendedAtEnd ? 0x7FFF : original);
        EXPECT_EQ(gPlttBufferFaded[kAttackerColour], gPlttBufferUnfaded[kAttackerColour]);
    }
    // Exclude: neither attacker nor target in a single battle.
    SetUp();
    // A single fade is used because it stays blended at the end, so a palette wrongly included
    // would still show it.
    TaskLife(AnimTask_BlendColorCycleExclude, {0, 0, 1, 0, 16, 0x7FFF});
    EXPECT_EQ(gPlttBufferFaded[kAttackerColour], gPlttBufferUnfaded[kAttackerColour]);
    EXPECT_EQ(gPlttBufferFaded[kTargetColour], gPlttBufferUnfaded[kTargetColour]);
}

TEST_F(NormalEffects, ATagThatIsNotLoadedEndsTheTagEffectsAtOnce)
{
    for (TaskFunc func : {AnimTask_BlendColorCycleByTag, AnimTask_FlashAnimTagWithColor})
    {
        // A life of 0 means the task ended in its very first call, and no fade may have been
        // started by then.
        EXPECT_EQ(TaskLife(func, {0x4321, 1, 2, 0x7FFF, 16, 0, 16}), 0);
        EXPECT_FALSE(gPaletteFade.active);
    }
    // A loaded tag flashes its own palette and ends restored.
    SpritePalette palette = {gPlttBufferUnfaded, 0x4321};
    u8 slot = LoadSpritePalette(&palette);
    // The slot is used to work out a buffer index, so a failed load has to stop the test here.
    ASSERT_LT(slot, 16);
    u16 colour = (u16)(OBJ_PLTT_OFFSET + slot * 16 + 1);
    u16 original = gPlttBufferUnfaded[colour];
    Args({0x4321, 1, 2, 0x001F, 16, 0x7C00, 16});
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_FlashAnimTagWithColor, 2);
    AnimTask_FlashAnimTagWithColor(taskId);
    std::vector<u16> seen;
    // Nothing is sampled before the first frame, unlike in the blend sprite test: each colour is
    // read after Frame has updated the fade.
    for (int n = 0; n < 60 && gAnimVisualTaskCount != 0; n++)
    {
        Frame();
        if (seen.empty() || seen.back() != gPlttBufferFaded[colour])
            seen.push_back(gPlttBufferFaded[colour]);
    }
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    EXPECT_EQ(seen, (std::vector<u16>{0x001F, 0x7C00, 0x001F, original}));
}

TEST_F(NormalEffects, InvertedAndTintedPalettesAndTheTintUndoneAfterItsFrames)
{
    // Copied now, because the effect writes into the buffer these are read from.
    u16 attacker = gPlttBufferFaded[kAttackerColour], target = gPlttBufferFaded[kTargetColour];
    TaskLife(AnimTask_InvertScreenColor, {0, 0x100, 0});
    // XOR with 0x7FFF turns over all three five-bit channels, so 0x001F would become 0x7FE0. Bit
    // 15 carries no colour and is masked out on both sides.
    EXPECT_EQ(gPlttBufferFaded[kAttackerColour] & 0x7FFF, (attacker ^ 0x7FFF) & 0x7FFF);
    EXPECT_EQ(gPlttBufferFaded[kTargetColour], target);

    SetUp();
    Args({0, 0, 0x100, 3, 4, 0, -4});
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_TintPalettes, 2);
    // This direct call is the first of the three frames asked for; the two RunTasks below are the
    // second and the third.
    AnimTask_TintPalettes(taskId);
    EXPECT_NE(gPlttBufferFaded[kTargetColour], gPlttBufferUnfaded[kTargetColour]) << "tinted from its first frame";
    EXPECT_EQ(gPlttBufferFaded[kAttackerColour], gPlttBufferUnfaded[kAttackerColour]);
    RunTasks();
    EXPECT_EQ(gAnimVisualTaskCount, 1);
    RunTasks();
    EXPECT_EQ(gAnimVisualTaskCount, 0) << "three frames";
    EXPECT_EQ(gPlttBufferFaded[kTargetColour], gPlttBufferUnfaded[kTargetColour]) << "undone";

    // The attacker's healthbox has no palette tag loaded: nothing is tinted.
    SetUp();
    // The whole buffer is kept, since a wrong slot number could tint any palette and not just a
    // battler's.
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    Args({1, 0, 0, 2, 4, 4, 4});
    gAnimVisualTaskCount = 1;
    taskId = CreateTask(AnimTask_TintPalettes, 2);
    AnimTask_TintPalettes(taskId);
    EXPECT_EQ(std::vector<u16>(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE), before);
    RunTasks();
}

// Even and odd counts both matter: a shake that only swings back and forth would be left displaced
// after one of them.
TEST_F(NormalEffects, ShakesPutTheShakenValueBackExactly)
{
    struct Row
    {
        const char *name;
        s16 what;
        s16 frames;
    };
    const Row rows[] = {
        {"background x, an even count", 0, 8},  {"background x, an odd count", 0, 9},
        {"background y", 1, 7},                 {"all sprites x", 2, 6},
        {"all sprites y", 3, 5},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        SetUp();
        // Four different values other than 0, so a shake that resets to 0 instead of to its start
        // is caught.
        gBattle_BG3_X = 7;
        gBattle_BG3_Y = 5;
        gSpriteCoordOffsetX = -3;
        gSpriteCoordOffsetY = 2;
        // The index is the row's selector. The sprite offsets are signed and are viewed as
        // unsigned to share one array; only equality is tested, so the sign does not matter.
        u16 *values[4] = {&gBattle_BG3_X, &gBattle_BG3_Y, reinterpret_cast<u16 *>(&gSpriteCoordOffsetX),
                          reinterpret_cast<u16 *>(&gSpriteCoordOffsetY)};
        u16 start = *values[r.what];
        Args({3, 0, r.frames, r.what, 0});
        gAnimVisualTaskCount = 1;
        CreateSpriteAndAnimate(&gShakeCritterOrTerrainSpriteTemplate, 0, 0, 3);
        // A sprite moves with the global offset only while its flag is set. The last argument, 0,
        // picks the attacker alone.
        if (r.what >= 2)
        {
            EXPECT_TRUE(gSprites[gBattlerSpriteIds[0]].coordOffsetEnabled) << "the attacker follows";
            EXPECT_FALSE(gSprites[gBattlerSpriteIds[1]].coordOffsetEnabled);
        }
        // Without this, an effect that never moved anything would pass the check that the value
        // came back.
        bool moved = false;
        while (gAnimVisualTaskCount != 0)
        {
            AnimateSprites();
            moved |= *values[r.what] != start;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(*values[r.what], start);
        for (u8 b = 0; b < 2; b++)
            EXPECT_FALSE(r.what >= 2 && gSprites[gBattlerSpriteIds[b]].coordOffsetEnabled);
    }

    // The terrain shake by frame, both offsets back at 0.
    SetUp();
    Args({4, 2, 3, 1});
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(AnimTask_ShakeBattleTerrain, 2);
    AnimTask_ShakeBattleTerrain(taskId);
    // The offsets are unsigned, so the cast makes a shift to the left read as -4 and not 65532.
    std::vector<std::pair<s16, s16>> seen = {{(s16)gBattle_BG3_X, (s16)gBattle_BG3_Y}};
    while (gAnimVisualTaskCount != 0)
    {
        RunTasks();
        seen.emplace_back((s16)gBattle_BG3_X, (s16)gBattle_BG3_Y);
    }
    // The first pair comes from the direct call. Each later shift is held for two frames, and y
    // has already come to rest during the last swing of x.
    std::vector<std::pair<s16, s16>> expect = {{4, 2}, {-4, -2}, {-4, -2}, {4, 0}, {4, 0}, {0, 0}};
    EXPECT_EQ(seen, expect);
}

TEST_F(NormalEffects, TheEffectsRunFromAScriptLeaveNothingBehind)
{
    InstallBackgrounds();   // the palette fade steps each frame
    ScriptAsm *a = BeginScript("normal");
    // The four effects start without a wait between them and overlap, and both shakes move the
    // background's x.
    AA_createsprite(a, ScrAddr(&gBasicHitSplatSpriteTemplate), 2, AnimArgs{0, 0, 1, 1});
    AA_createsprite(a, ScrAddr(&gShakeCritterOrTerrainSpriteTemplate), 2, AnimArgs{2, 1, 6, 0});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ShakeBattleTerrain), 2, AnimArgs{2, 1, 2, 1});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendColorCycle), 2, AnimArgs{2, 0, 2, 0, 8, 0x7FFF});
    // Holds the script until all four have lowered the count, so the end command cannot come while
    // one still runs.
    AA_waitforvisualfinish(a);
    AA_end(a);
    FinishScript();
    Report report = RunAnim(Kind::General, kScriptEntry, 300);
    ExpectNoLeak(report);
    EXPECT_TRUE(report.errors.empty());
    // Back at 0 only if each shake undid its own part while the other was running.
    EXPECT_EQ(gBattle_BG3_X, 0);
}

}   // namespace
