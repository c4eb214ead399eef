// The psychic effects in the animation world: every sprite and task lives
// the frames worked out by hand and ends clean for an attacker on either
// side, in singles and doubles, with the pack's data and with zero data;
// the walls' fade, colour cycle, fixed points and the foes moved onto the
// layers and back, shown on screen; the Imprison and Skill Swap orbs and
// the orbs that cannot be made; the Psycho Boost rise and the markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_psychic.h"
#include "battle_scene/battle_intro.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/bg.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "pc_render.h"
#include "sound_support.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using effect_probe::Life;
using effect_probe::LoadTag;
using effect_probe::Make;
using effect_probe::RunToEnd;

namespace {

// On the display hardware bit 6 of this register picks alpha blending and bits 8 to 13 make the
// four backgrounds, the sprites and the backdrop second targets. No first target is set, so just
// the sprites drawn in blend mode mix with what lies behind them.
constexpr u16 kBlendAll = 0x3F40;
constexpr u16 kPsychoBoostSong = 196;
// The lives in Rows() and the marker tests are sums over these two lengths, so a change to either
// constant moves the expected frames with it.
constexpr int A = kPsychicAnimFrames;
constexpr int F = kPsychicAffineFrames;

struct Sides
{
    u8 attacker;
    bool doubleBattle;
};

class Psychic : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // Tests that go through several cases call this again for each case, since the effects of the
    // case before have already written registers, sprites and animation arguments.
    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallBackgrounds();
        InstallEffectSprites();
        InstallPsychicEffects();
        orvane_test::ArmSoundEffect(kPsychoBoostSong);
        gBattleAnimAttacker = attacker;
        // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so attacker 3 in a double battle
        // gets target 2.
        gBattleAnimTarget = attacker ^ 1;
        gBattlerAttacker = attacker;
    }

    // Must follow Setup. The tables are cleared in place, so a test wanting zero data calls this
    // after the effects are installed and before the first one is made.
    static void ZeroData()
    {
// The lists hand over a name and a count. The count goes unused because sizeof on the array itself
// already covers the whole table.
#define ZERO(name, n) memset(name##Cmds, 0, sizeof(name##Cmds));
        BATTLE_ANIM_PSYCHIC_ANIMS(ZERO)
        BATTLE_ANIM_PSYCHIC_AFFINES(ZERO)
        BATTLE_ANIM_PSYCHIC_SHARED_AFFINES(ZERO)
#undef ZERO
        gImprisonOrbTag[0] = 0;
        // Runs after the clearing, for called earlier it would still work from the tag as it was
        // before.
        SetPsychicTemplateTags();
    }

    static Sprite &Picture(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }

    // Taken before and after an effect, the two lists compare as a whole, with one entry per
    // battler in battler order.
    static std::vector<bool> Hidden()
    {
        std::vector<bool> hidden;
        for (u8 b = 0; b < gBattlersCount; b++)
            hidden.push_back(Picture(b).invisible);
        return hidden;
    }

    // Counts slots 0 to MAX_SPRITES - 1 and leaves out the spare one past the end, which
    // SkillSwapWithNoSpriteFreeStillEnds looks at by itself.
    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }

    // Takes every free slot but `keep`; the sprites taken.
    static std::vector<u8> FillSprites(int keep)
    {
        std::vector<u8> filler;
        // Slots the world already holds count as taken too. With keep at 3 the loop stops once
        // MAX_SPRITES - 3 slots are in use, whoever took them, so the number made here varies with
        // the battle.
        while (SpritesInUse() < MAX_SPRITES - keep)
            filler.push_back(CreateInvisibleSprite(SpriteCallbackDummy));
        return filler;
    }

    static void Free(const std::vector<u8> &sprites)
    {
        for (u8 id : sprites)
            DestroySprite(&gSprites[id]);
    }

    // The wall's palette colours 1-8, from a tag's loaded palette slot.
    static std::vector<u16> WallColours(u16 tag)
    {
        // The tag's palette must be loaded before this is called. Slots are 16 colours apart, so
        // colour 1 of slot 2 is entry 33 of the sprite half of the buffer.
        u8 slot = IndexOfSpritePaletteTag(tag);
        std::vector<u16> c;
        for (u8 i = 1; i <= 8; i++)
            c.push_back(gPlttBufferFaded[OBJ_PLTT_OFFSET + 16 * slot + i]);
        return c;
    }
};

// --- Every effect ---

struct Row
{
    const char *name;
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    // Goes to a sprite as its whole argument list. For a task LifeOf passes the first value alone,
    // or 0 when the list is empty.
    std::vector<s16> args;
    u16 tag;            // loaded around the row
    int life;           // sprite: frames lived, its creation frame 1; task: frames after its first run
    // Differs from life in the bent spoon row alone, where side 1 plays the longer sequence.
    int mirroredLife;   // the same with the attacker on side 1
    bool blendOff;      // the script clears the blend at its end, as the move's script does
};

// Wall: 14 fade-in calls (the first at creation), 32 for 16 rotations, 14
// fade-out, one for the layers, one to be destroyed: call 62, frame 61.
constexpr int kWallLife = 61;
// Imprison: orbs on frames 9, 18, 27, 36, 45; 32 fading frames; a frame to
// state 3 and one to end.
constexpr int kImprisonFrames = 45 + 32 + 2;
// Skill Swap: orbs on frames 1, 8, ..., 78; 18 frames more.
constexpr int kSkillSwapFrames = 78 + 18;
constexpr int kSkillSwapFlight = 16;

// Built once and shared by the tests that walk it. The lives hold for the pack's own tables; with
// zeroed data the sums no longer apply, so that test does not look at them.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        {"light screen", &gLightScreenWallSpriteTemplate, nullptr, {40, 0, 10166}, 10166, kWallLife, kWallLife, true},
        {"reflect", &gReflectWallSpriteTemplate, nullptr, {40, 0, 10167}, 10167, kWallLife, kWallLife, true},
        {"mirror coat", &gMirrorCoatWallSpriteTemplate, nullptr, {40, 0, 10168}, 10168, kWallLife, kWallLife, true},
        {"barrier", &gBarrierWallSpriteTemplate, nullptr, {40, 0, 10169}, 10169, kWallLife, kWallLife, true},
        {"magic coat", &gMagicCoatWallSpriteTemplate, nullptr, {40, 0, 10170}, 10170, kWallLife, kWallLife, true},
        {"wall, palette not loaded", &gReflectWallSpriteTemplate, nullptr, {0, 0, 10001}, 10167, kWallLife, kWallLife, true},
        // The frame shown for A frames, the end seen the frame after.
        {"reflect sparkle", &gReflectSparkleSpriteTemplate, nullptr, {12, -10, 0, 0}, 10071, A + 1, A + 1, false},
        {"screen sparkle on target", &gSpecialScreenSparkleSpriteTemplate, nullptr, {-12, 10, 1, 1}, 10070, A + 1, A + 1, false},
        // One frame more for the stored callback; sequence 1 is one frame longer.
        {"bent spoon", &gBentSpoonSpriteTemplate, nullptr, {}, 10097, A + 2, A + 3, false},
        // The frame, the affine sequence, the 19 frames it lingers.
        {"question mark", &gQuestionMarkSpriteTemplate, nullptr, {}, 10093, A + F + 22, A + F + 22, false},
        {"red x on attacker", &gRedXSpriteTemplate, nullptr, {0, 20}, 10250, 21, 21, false},
        {"red x short", &gRedXSpriteTemplate, nullptr, {1, 5}, 10250, 6, 6, false},
        {"red x, no frames", &gRedXSpriteTemplate, nullptr, {1, 0}, 10250, 1, 1, false},
        {"red x, negative frames", &gRedXSpriteTemplate, nullptr, {1, -3}, 10250, 1, 1, false},
        // Sequence 0, the sound frame, eight steps of three frames.
        {"psycho boost", &gPsychoBoostOrbSpriteTemplate, nullptr, {}, 10212, F + 26, F + 26, false},
        // The one-command still sequence ends on the first frame, before
        // the affine one.
        {"psych up spiral", &gPsychUpSpiralSpriteTemplate, nullptr, {0, 0, 0, 0}, 10196, 2, 2, false},
        {"luster purge circle", &gLusterPurgeCircleSpriteTemplate, nullptr, {0, 0, 1, 1}, 10267, 2, 2, false},
        // The line set up, 12 steps, the stored callback, its end.
        {"gold ring", &gGoldRingSpriteTemplate, nullptr, {0, 0, 8, 0, 12, 0}, 10163, 14, 14, false},
        {"imprison", nullptr, AnimTask_ImprisonOrbs, {}, kImprisonOrbTag, kImprisonFrames, kImprisonFrames, false},
        {"skill swap", nullptr, AnimTask_SkillSwap, {0}, 10251, kSkillSwapFrames, kSkillSwapFrames, false},
        {"skill swap back", nullptr, AnimTask_SkillSwap, {1}, 10251, kSkillSwapFrames, kSkillSwapFrames, false},
    };
    return rows;
}

// The two lives are left behind here. RunRow serves the checks on how a row ends, while LifeOf
// measures how long it runs.
effect_rows::Row ScriptRow(const Row &row)
{
    effect_rows::Row r{row.name, row.sprite, row.task, row.args, 0, row.tag};
    r.blendOff = row.blendOff;
    return r;
}

// Runs the row by itself and returns its frames. Tasks and sprites count from different points, as
// the life field says, so the two kinds of number should not be compared with each other.
int LifeOf(const Row &row)
{
    if (row.sprite == nullptr)
    {
        TaskRun run = DriveTask(row.task, {row.args.empty() ? (s16)0 : row.args[0]});
        EXPECT_TRUE(run.report.ended);
        return run.frames;
    }
    LoadTag(row.tag);
    u8 id = Make(row.sprite, row.args);
    // A sprite that could not be made comes back with an id outside the table. The -1 then matches
    // no expected life, so the row fails instead of reading a slot that is not its own.
    return id < MAX_SPRITES ? RunToEnd(id).frames : -1;
}

// Each row runs twice, first for its length and then, in a newly set up world, for what it leaves
// behind.
TEST_F(Psychic, EveryEffectLivesItsFramesAndLeavesNothing)
{
    for (Sides s : {Sides{0, false}, Sides{1, false}, Sides{0, true}, Sides{1, true}})
    {
        for (const Row &row : Rows())
        {
            SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)s.attacker
                                            << (s.doubleBattle ? ", double" : ", single"));
            Setup(s.attacker, s.doubleBattle);
            int want = s.attacker == 0 ? row.life : row.mirroredLife;
            // An expected life of 0 would mean that the length is not checked, leaving the clean
            // end as the row's test.
            if (want != 0)
            {
                EXPECT_EQ(LifeOf(row), want);
            }
            // LifeOf has just run the effect in this world. Without a new start the pictures and
            // priorities noted below could already carry its traces, and the comparison would
            // prove nothing.
            Setup(s.attacker, s.doubleBattle);
            std::vector<bool> hidden = Hidden();
            // The walls change these priorities while a foe stands on a layer, so they have to be
            // read before the row runs.
            s32 priorities[2] = {GetAnimBgAttribute(1, BG_ANIM_PRIORITY), GetAnimBgAttribute(2, BG_ANIM_PRIORITY)};
            Report r = effect_rows::RunRow(ScriptRow(row));
            effect_rows::ExpectCleanRun(r);
            EXPECT_EQ(Hidden(), hidden) << "battler pictures shown as before";
            EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_PRIORITY), priorities[0]);
            EXPECT_EQ(GetAnimBgAttribute(2, BG_ANIM_PRIORITY), priorities[1]);
        }
    }
}

// With zeroed tables the frame sums mean nothing, so the test asks that each row ends within the
// 1200 frames it is given and leaves nothing behind.
TEST_F(Psychic, TheZeroPackEndsEveryEffect)
{
    for (u8 attacker : {0, 1})
    {
        for (const Row &row : Rows())
        {
            SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker);
            Setup(attacker, false);
            ZeroData();
            Report r = effect_rows::RunRow(ScriptRow(row), 1200);
            EXPECT_TRUE(r.ended);
            ExpectNoLeak(r);
        }
    }
}

// --- Walls ---

TEST_F(Psychic, TheWallFadesInToThirteenCyclesItsColoursAndFadesOut)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        LoadTag(10168);
        std::vector<u16> start = WallColours(10168);
        u8 id = Make(&gMirrorCoatWallSpriteTemplate, {24, -8, 10168});
        // Entry k: after the wall's call k + 1, the first made at creation.
        std::vector<u16> alphas{GetGpuReg(REG_OFFSET_BLDALPHA)};
        // Making the wall has already run its first call, so entry 0 is read here and the callback
        // below adds one entry for each later frame.
        std::vector<std::vector<u16>> colours{WallColours(10168)};
        // Placed beside the attacker, mirrored for side 1 and written back.
        s16 dx = attacker == 0 ? 24 : -24;
        EXPECT_EQ(gBattleAnimArgs[0], dx);
        EXPECT_EQ(gSprites[id].x, GetBattlerSpriteCoord(attacker, BATTLER_COORD_X) + dx);
        EXPECT_EQ(gSprites[id].y, GetBattlerSpriteCoord(attacker, BATTLER_COORD_Y) - 8);
        // On side 0 the wall gets a priority and subpriority of its own. On side 1 the template's
        // priority must be left as it was, and the subpriority is checked merely for not being
        // 200.
        EXPECT_EQ(gSprites[id].oam.priority, attacker == 0 ? 2 : gMirrorCoatWallSpriteTemplate.oam->priority);
        EXPECT_EQ(gSprites[id].subpriority == 200, attacker == 0);
        RunToEnd(id, 100, [&](Sprite &, int) {
            alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
            colours.push_back(WallColours(10168));
        });
        // One entry from creation and one for each of frames 1 to 60. Call 62, on frame 61,
        // destroys the wall, so the callback does not see that frame.
        ASSERT_EQ(alphas.size(), 61u);
        // Calls 1-14 fade in, 15-46 hold, 47-60 fade out.
        for (int k = 0; k <= 13; k++)
            EXPECT_EQ(alphas[k], ((16 - k) << 8) | k) << "fade-in call " << k + 1;
        // The low byte is the wall's weight and the high byte that of the picture behind; they add
        // up to 16 throughout. Call 14 has already reached 13 and 3, and the hold keeps that pair
        // for 32 calls.
        for (int k = 14; k <= 45; k++)
            EXPECT_EQ(alphas[k], (3 << 8) | 13) << "held call " << k + 1;
        // The first fade-out call writes 13 and 3 once more before the weights move, so 13 steps
        // take 14 calls. Call 60 ends on 0 for the wall and 16 for the background.
        for (int k = 46; k <= 59; k++)
            EXPECT_EQ(alphas[k], ((3 + k - 46) << 8) | (13 - (k - 46))) << "fade-out call " << k + 1;
        // One place up on calls 16, 18, ... 46: colour n shows the start's
        // colour n - t after t turns.
        for (int k = 0; k < (int)colours.size(); k++)
        {
            // Call 16 gives 1 turn, call 17 still 1, call 18 gives 2 and call 46 gives 16. The cap
            // holds the count there through the fade-out.
            int call = k + 1, turns = call < 16 ? 0 : std::min(16, (call - 14) / 2);
            // The remainder of a negative number is negative in C++, hence the added 8. After one
            // turn n = 0 gives -1, then 7, so colour 1 shows what colour 8 held at the start.
            for (int n = 0; n < 8; n++)
                ASSERT_EQ(colours[k][n], start[((n - turns) % 8 + 8) % 8]) << "call " << call << ", colour " << n + 1;
        }
        EXPECT_EQ(WallColours(10168), start) << "sixteen turns bring the colours back";
    }
}

TEST_F(Psychic, AWallWhosePaletteIsNotLoadedWritesNoColour)
{
    LoadTag(10169);
    // The picture's own tag is loaded, but the third argument names a palette that is not. The
    // colour cycle must then leave the buffer alone while the fade runs its usual length.
    u8 id = Make(&gBarrierWallSpriteTemplate, {0, 0, 10002});
    // After the foe's colours went to its layer's palette.
    std::vector<u16> before(gPlttBufferFaded, gPlttBufferFaded + PLTT_BUFFER_SIZE);
    // A failed ASSERT leaves the callback and not the test, so the wall still runs to its end and
    // the checks after it are made.
    EXPECT_EQ(RunToEnd(id, 100, [&](Sprite &, int f) {
                  ASSERT_TRUE(std::equal(before.begin(), before.end(), gPlttBufferFaded)) << "frame " << f;
              }).frames,
              kWallLife);
    // The wall leaves its last weights in the register. Clearing them is the script's work, which
    // is why the wall rows set blendOff.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 16 << 8) << "it still faded out";
}

TEST_F(Psychic, InADoubleBattleTheWallsAndSparklesStandAtFixedPoints)
{
    struct Case
    {
        u8 attacker;
        s16 wallX, wallY;
    };
    // Both battlers of a side share one point. The wall's offsets of 30 and 12 must have no effect
    // here, unlike in a single battle, where they are added to the attacker's place.
    for (const Case &c : {Case{0, 72, 80}, Case{2, 72, 80}, Case{1, 176, 40}, Case{3, 176, 40}})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)c.attacker);
        Setup(c.attacker, true);
        LoadTag(10166);
        LoadTag(10071);
        u8 wall = Make(&gLightScreenWallSpriteTemplate, {30, 12, 10166});
        EXPECT_EQ(gSprites[wall].x, c.wallX);
        EXPECT_EQ(gSprites[wall].y, c.wallY);
        // The third argument changes from 0 to 1 without moving the sparkle, as the fixed point
        // belongs to the attacker's side.
        for (s16 target : {0, 1})
        {
            u8 sparkle = Make(&gReflectSparkleSpriteTemplate, {10, 6, target, 0});
            // The sparkle's own offsets still count, with x mirrored by side: 72 - 10 = 62 for
            // attackers 0 and 2, and 176 + 10 = 186 for 1 and 3.
            s16 dx = c.wallX == 72 ? -10 : 10;
            EXPECT_EQ(gSprites[sparkle].x, c.wallX + dx);
            EXPECT_EQ(gSprites[sparkle].y, c.wallY + 6);
        }
    }
}

TEST_F(Psychic, TheWallHidesTheFoesOnTheLayersAndShowsThemBeforeItEnds)
{
    for (Sides s : {Sides{0, false}, Sides{1, false}, Sides{0, true}, Sides{3, true}})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)s.attacker << (s.doubleBattle ? ", double" : ""));
        Setup(s.attacker, s.doubleBattle);
        // These are the battlers on side 1 whoever attacks. With attacker 1 or 3 the list holds
        // the attacker itself, whose picture goes to a layer just the same.
        std::vector<u8> foes = {1};
        if (s.doubleBattle)
            foes.push_back(3);
        std::vector<bool> hidden = Hidden();
        LoadTag(10167);
        u8 id = Make(&gReflectWallSpriteTemplate, {0, 0, 10167});
        for (u8 b = 0; b < gBattlersCount; b++)
        {
            bool foe = std::find(foes.begin(), foes.end(), b) != foes.end();
            // A battler outside the list must look as it did before the wall, so a picture that
            // was already hidden does not count as moved.
            EXPECT_EQ((bool)Picture(b).invisible, foe || hidden[b]) << "battler " << (int)b << " moved to a layer";
        }
        // The foe at position 1 has rank 1 and goes to layer 1; its partner
        // to layer 2.
        EXPECT_EQ(GetBattlerSpriteBGPriorityRank(1), 1);
        EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_PRIORITY), 2);
        if (s.doubleBattle)
        {
            EXPECT_EQ(GetAnimBgAttribute(2, BG_ANIM_PRIORITY), 2);
        }
        // Each holds the first frame on which its event was seen, with -1 for not yet.
        int shownAt = -1, wallHiddenAt = -1;
        Life life = RunToEnd(id, 100, [&](Sprite &wall, int f) {
            bool foesShown = std::none_of(foes.begin(), foes.end(), [](u8 b) { return Picture(b).invisible; });
            if (foesShown && shownAt < 0)
                shownAt = f;
            if (wall.invisible && wallHiddenAt < 0)
                wallHiddenAt = f;
        });
        EXPECT_EQ(life.frames, kWallLife);
        // Frame 59 is call 60, the last of the fade-out, when the wall's weight is 0. Bringing the
        // pictures back on that frame leaves no gap in which neither the foe nor its copy on the
        // layer is meant to show.
        EXPECT_EQ(shownAt, kWallLife - 2) << "shown with the wall hidden, two frames before it goes";
        EXPECT_EQ(wallHiddenAt, shownAt);
        EXPECT_EQ(Hidden(), hidden);
    }
}

// With nobody at the foe's place the partner's id would name the
// player's first battler: no picture goes to a layer.
TEST_F(Psychic, AWallWithNoFoeMovesNoPicture)
{
    gBattlerPositions[1] = B_POSITION_NONE;
    LoadTag(10167);
    u8 id = Make(&gReflectWallSpriteTemplate, {0, 0, 10167});
    // Gathered over the frames, because a picture hidden and shown again would look untouched once
    // the wall had ended.
    bool moved = false;
    RunToEnd(id, 100, [&](Sprite &, int) { moved |= Picture(0).invisible; });
    EXPECT_FALSE(moved);
}

// The screen as the display shows it after this frame's vertical blank.
std::vector<u32> Screen()
{
    // The renderer reads the display's own memory, so the sprite list, registers and waiting
    // copies have to get there first, in this order. Colours are not sent on by an explicit step
    // here; the caller transfers the palette before asking for the screen.
    BuildOamBuffer();
    VBlankCB_Battle();
    CopyBufferedValuesToGpuRegs();
    ProcessDma3Requests();
    std::vector<u32> pixels(240 * 160);
    PcRenderFrame(pixels.data(), 240, 0, nullptr);
    return pixels;
}

// Brings an 8-bit channel down to the display's 5 bits, so 0xF8 becomes 31 and can be compared
// with palette arithmetic.
u16 Channel(u32 pixel, int shift)
{
    return (u16)(((pixel >> shift) & 0xFF) >> 3);
}

TEST_F(Psychic, OnScreenTheWallBlendsOverTheBackgroundAsItFadesIn)
{
    for (u8 bg = 0; bg < 4; bg++)
        ShowBg(bg);
    // Tile mode 0 with the four backgrounds and the sprites turned on, and sprite tiles laid out
    // in one dimension.
    SetGpuReg(REG_OFFSET_DISPCNT, 0x1F40);
    LoadTag(10166);
    // Far from every battler picture's one marked pixel.
    const int x = 160, y = 120;
    UpdatePaletteFade();
    TransferPlttBuffer();
    // Measured before the wall exists, as it is the background's share in each blend worked out
    // below.
    u32 behind = Screen()[y * 240 + x];
    // As the script's blend command sets it, after the first vertical blank
    // has passed the registers written so far.
    SetGpuReg(REG_OFFSET_BLDCNT, kBlendAll);
    u16 wallColour = PsychicColour(10166, 1);
    u8 id = Make(&gLightScreenWallSpriteTemplate, {88, 40, 10166});
    // The sampled pixel is the wall's centre. If the wall stood elsewhere the later comparisons
    // would be about another pixel, so the test stops here.
    ASSERT_EQ(gSprites[id].x, 160);
    ASSERT_EQ(gSprites[id].y, 120);
    RunToEnd(id, 100, [&](Sprite &, int f) {
        // Past the fade-in the sum below no longer holds: the weights stay at 13 and 3, and from
        // frame 15 the colour cycle moves the wall's palette.
        if (f > 12)
            return;
        UpdatePaletteFade();
        TransferPlttBuffer();
        u32 shown = Screen()[y * 240 + x];
        // Frame f wrote weights f and 16 - f.
        for (int shift : {0, 8, 16})
        {
            // The palette packs three 5-bit channels, so pixel shifts of 0, 8 and 16 become colour
            // shifts of 0, 5 and 10.
            u16 w = (u16)((wallColour >> (shift / 8 * 5)) & 31);
            u16 b = Channel(behind, shift);
            // The hardware adds the weighted parts, drops the low four bits and stops at 31. On
            // frame 8 a wall channel of 31 over a background of 15 gives (248 + 120) >> 4 = 23.
            EXPECT_EQ(Channel(shown, shift), std::min(31, (w * f + b * (16 - f)) >> 4))
                << "frame " << f << ", channel " << shift / 8;
        }
    });
}

// --- Imprison ---

TEST_F(Psychic, ImprisonMakesFiveOrbsRoundTheAttackerAndSkipsOneThatCannotBeMade)
{
    // With three slots free the first three orbs are made and the last two are not, yet the task
    // must keep the same frames and fade.
    for (int free : {MAX_SPRITES, 3})
    {
        SCOPED_TRACE(testing::Message() << free << " slots free");
        Setup(1, false);
        LoadTag(kImprisonOrbTag);
        std::vector<u8> filler = free < MAX_SPRITES ? FillSprites(free) : std::vector<u8>{};
        s16 cx = GetBattlerSpriteCoord(1, BATTLER_COORD_X_2), cy = GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET);
        // Whole-number division makes this 21, so four orbs sit 21 pixels off on both axes and the
        // fifth in the middle.
        s16 d = 64 / 3;
        const s16 offsets[5][2] = {{d, (s16)-d}, {(s16)-d, d}, {d, d}, {(s16)-d, (s16)-d}, {0, 0}};
        std::vector<int> made;
        std::vector<u16> alphas;
        TaskRun run = DriveTask(AnimTask_ImprisonOrbs, {}, [&](int f) {
            if (f == 0)
            {
                EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), kBlendAll);
                // Weight 16 for the orbs and 0 for what lies behind, so they start solid.
                EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 16);
            }
            alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
            for (u8 i = 0; i < MAX_SPRITES; i++)
            {
                const Sprite &o = gSprites[i];
                // An orb is new if its slot is not yet listed. That works because the orbs stay
                // until the task ends, so no slot is used twice.
                if (o.inUse && o.template_ == &sImprisonOrbSpriteTemplate &&
                    std::find(made.begin(), made.end(), i) == made.end())
                {
                    size_t n = made.size();
                    made.push_back(i);
                    EXPECT_EQ(f, 9 * (int)(n + 1)) << "orb " << n;
                    EXPECT_EQ(o.x, cx);
                    EXPECT_EQ(o.y, cy);
                    EXPECT_EQ(o.x2, offsets[n][0]) << "orb " << n;
                    EXPECT_EQ(o.y2, offsets[n][1]) << "orb " << n;
                    EXPECT_EQ(o.subpriority, 0);
                }
            }
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(run.frames, kImprisonFrames);
        EXPECT_EQ((int)made.size(), std::min(5, free));
        // The blend swaps its weights one step a frame over 32 frames.
        EXPECT_EQ(alphas[45 + 1], 15);
        EXPECT_EQ(alphas[45 + 2], (1 << 8) | 15);
        EXPECT_EQ(alphas[45 + 32], 16 << 8);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
        // The starting count was taken with the filler in place, so this must be checked before
        // the filler is freed.
        EXPECT_EQ(SpritesInUse(), run.report.before.sprites) << "every orb went, the filler stayed";
        Free(filler);
    }
}

// --- Skill Swap ---

TEST_F(Psychic, SkillSwapSendsTwelveArcingOrbsTheLastSeventySevenFramesAfterTheFirst)
{
    struct Case
    {
        s16 arg;
        u8 from, to;
        u8 xEdge, yEdge;
        // The inset points into the picture from the chosen edge: -8 from the right and bottom, 8
        // from the left and top. The arc changes sign with the direction, so the two streams bend
        // opposite ways.
        s16 inset, arc;
    };
    for (u8 attacker : {0, 1})
    {
        for (const Case &c : {Case{0, 0, 1, BATTLER_COORD_ATTR_RIGHT, BATTLER_COORD_ATTR_BOTTOM, -8, 10},
                              Case{1, 1, 0, BATTLER_COORD_ATTR_LEFT, BATTLER_COORD_ATTR_TOP, 8, -10}})
        {
            SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker << ", args[0] " << c.arg);
            Setup(attacker, false);
            LoadTag(10251);
            // from and to name the attacker (0) and target (1).
            u8 from = c.from == 0 ? attacker : attacker ^ 1, to = c.to == 0 ? attacker : attacker ^ 1;
            s16 sx = (s16)(GetBattlerSpriteCoordAttr(from, c.xEdge) + c.inset);
            s16 sy = (s16)(GetBattlerSpriteCoordAttr(from, c.yEdge) + c.inset);
            s16 ex = (s16)(GetBattlerSpriteCoordAttr(to, c.xEdge) + c.inset);
            s16 ey = (s16)(GetBattlerSpriteCoordAttr(to, c.yEdge) + c.inset);
            std::vector<int> madeAt;
            // Holds whether each slot had an orb on the frame before. Orbs come every 7 frames and
            // fly for 16, so slots can be reused, and a list of ids already seen would miss the
            // later orbs.
            std::vector<u8> seen(MAX_SPRITES, 0);
            int firstOrb = -1;
            s16 lastX = 0, lastY = 0;
            TaskRun run = DriveTask(AnimTask_SkillSwap, {c.arg}, [&](int f) {
                for (u8 i = 0; i < MAX_SPRITES; i++)
                {
                    Sprite &o = gSprites[i];
                    bool orb = o.inUse && o.template_ == &sSkillSwapOrbSpriteTemplate;
                    if (orb && !seen[i])
                    {
                        madeAt.push_back(f);
                        EXPECT_EQ(o.x, sx);
                        EXPECT_EQ(o.y, sy);
                        EXPECT_EQ(o.data[5], c.arc);
                        EXPECT_EQ(o.oam.affineMode, OAM_AFFINE_NORMAL);
                        if (firstOrb < 0)
                            firstOrb = i;
                    }
                    // It flies 16 frames; no later orb takes its slot before.
                    if (orb && i == firstOrb && f <= madeAt.front() + kSkillSwapFlight)
                    {
                        // Written on each frame of the flight, so what remains afterwards is the
                        // orb's last position, base and offset together.
                        lastX = (s16)(o.x + o.x2);
                        lastY = (s16)(o.y + o.y2);
                    }
                    seen[i] = orb;
                }
            });
            ASSERT_EQ(madeAt.size(), 12u);
            EXPECT_EQ(madeAt.front(), 1) << "the first orb comes at once";
            // Twelve orbs have eleven gaps of 7 frames between them.
            EXPECT_EQ(madeAt.back() - madeAt.front(), 77);
            EXPECT_EQ(run.frames, kSkillSwapFrames);
            EXPECT_NEAR(lastX, ex, 1) << "the first orb lands on the destination";
            EXPECT_NEAR(lastY, ey, 1);
            ExpectNoLeak(run.report);
        }
    }
}

TEST_F(Psychic, SkillSwapWithNoSpriteFreeStillEnds)
{
    LoadTag(10251);
    std::vector<u8> filler = FillSprites(0);
    // A sprite that cannot be made may yield the id one past the table. Writing through that id
    // would land in this slot, so a copy is kept to compare byte for byte.
    Sprite spare = gSprites[MAX_SPRITES];
    TaskRun run = DriveTask(AnimTask_SkillSwap, {0});
    EXPECT_TRUE(run.report.ended);
    // The timing follows the task's own count and not the orbs, so it is the same with none made.
    EXPECT_EQ(run.frames, kSkillSwapFrames);
    EXPECT_EQ(memcmp(&spare, &gSprites[MAX_SPRITES], sizeof(Sprite)), 0) << "the spare slot is never written";
    EXPECT_EQ(gOamMatrixAllocBitmap, run.report.before.matrices);
    Free(filler);
}

// --- Psycho Boost ---

TEST_F(Psychic, ThePsychoBoostOrbSoundsRisesAndFadesOut)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker);
        Setup(attacker, false);
        LoadTag(10212);
        u8 id = Make(&gPsychoBoostOrbSpriteTemplate, {});
        EXPECT_EQ(gSprites[id].x, GetBattlerSpriteCoord(attacker, BATTLER_COORD_X));
        EXPECT_EQ(gSprites[id].y, GetBattlerSpriteCoord(attacker, BATTLER_COORD_Y));
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), kBlendAll);
        // Equal weights of 8 for the orb and the background, so it starts half clear.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x0808);
        int soundAt = -1;
        std::vector<s16> ys;
        std::vector<u16> alphas;
        Life life = RunToEnd(id, 100, [&](Sprite &orb, int f) {
            if (soundAt < 0 && orvane_test::SoundEffectPlayed(kPsychoBoostSong))
                soundAt = f;
            ys.push_back(orb.y2);
            alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
        });
        EXPECT_EQ(life.frames, F + 26);
        EXPECT_EQ(soundAt, F + 1) << "as the first affine sequence is seen to end";
        // Rising from the frame after the sound: 3 and 4 pixels in turn.
        EXPECT_EQ(ys[F], 0);
        EXPECT_EQ(ys[F + 1], -3);
        EXPECT_EQ(ys[F + 2], -7);
        // Eight steps of three frames make 24 rising frames, 12 of 3 pixels and 12 of 4: 36 + 48 =
        // 84.
        EXPECT_EQ(ys.back(), -84);
        // Entry 0 is frame 1, so this is frame F + 4, the third of the rise. Each step moves one
        // unit from the orb to the background, and eight of them take the orb from 8 to 0.
        EXPECT_EQ(alphas[F + 3], (9 << 8) | 7) << "the first fade step on the third frame";
        // Unlike the walls, the orb clears the blend registers itself, so its row does not set
        // blendOff.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0);
    }
}

// --- Markers ---

TEST_F(Psychic, TheRedXBlinksInItsLastTenFrames)
{
    struct Case
    {
        s16 frames;
        std::vector<bool> hidden;   // frames 1 to the end
    };
    std::vector<bool> twenty(20, false);
    // Hidden on the even frames 12 to 20. Frame 11 opens the last ten but is odd, so it still
    // shows. With 5 frames the blinking runs from the start and hides frames 2 and 4.
    for (int f = 12; f <= 20; f++)
        twenty[f - 1] = (f - 1) & 1;
    for (const Case &c : {Case{20, twenty}, Case{5, {false, true, false, true, false}}})
    {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        Setup(0, false);
        LoadTag(10250);
        u8 id = Make(&gRedXSpriteTemplate, {0, c.frames});
        EXPECT_EQ(gSprites[id].x, GetBattlerSpriteCoord(0, BATTLER_COORD_X_2));
        EXPECT_EQ(gSprites[id].y, GetBattlerSpriteCoord(0, BATTLER_COORD_Y_PIC_OFFSET));
        std::vector<bool> hidden;
        Life life = RunToEnd(id, 100, [&](Sprite &x, int) { hidden.push_back(x.invisible); });
        // The mark is there for its given frames and is gone on the next, which the callback does
        // not see.
        EXPECT_EQ(life.frames, c.frames + 1);
        EXPECT_EQ(hidden, c.hidden);
    }
}

TEST_F(Psychic, TheRedXOnTheTargetStaysWhereItWasMade)
{
    LoadTag(10250);
    // A first argument of 1 places the mark on the target, where 0 means the attacker.
    u8 id = Make(&gRedXSpriteTemplate, {1, 4});
    EXPECT_EQ(gSprites[id].x, GetBattlerSpriteCoord(1, BATTLER_COORD_X_2));
    EXPECT_EQ(gSprites[id].y, GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET));
}

TEST_F(Psychic, TheQuestionMarkSitsAboveTheAttackersOuterCornerAndTurns)
{
    struct Case
    {
        u8 attacker;
        s16 dx;
        bool clamped;
    };
    for (const Case &c : {Case{0, 32, false}, Case{1, -32, true}})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)c.attacker);
        Setup(c.attacker, false);
        LoadTag(10093);
        u8 id = Make(&gQuestionMarkSpriteTemplate, {});
        s16 x = GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_X_2);
        s16 y = (s16)(GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_Y_PIC_OFFSET) - 32);
        // Makes sure that the two cases really cover both paths: attacker 0 high enough on screen
        // to need no limit, attacker 1 held at 16.
        EXPECT_EQ(y < 16, c.clamped);
        EXPECT_EQ(gSprites[id].x, x + c.dx);
        EXPECT_EQ(gSprites[id].y, std::max<s16>(y, 16));
        int turnedFrom = -1, flatFrom = -1;
        Life life = RunToEnd(id, 100, [&](Sprite &mark, int f) {
            bool affine = mark.oam.affineMode == OAM_AFFINE_NORMAL;
            if (affine && turnedFrom < 0)
                turnedFrom = f;
            // The mark is also flat before it turns, so a flat frame counts only once turning has
            // been seen.
            if (!affine && turnedFrom >= 0 && flatFrom < 0)
                flatFrom = f;
        });
        EXPECT_EQ(turnedFrom, A + 2);
        // Turning lasts the affine sequence and the frame that sees its end. With the 19 lingering
        // frames this makes A + F + 22, the life given in Rows().
        EXPECT_EQ(flatFrom, A + 2 + F + 1);
        EXPECT_EQ(life.frames - flatFrom, 19);
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST_F(Psychic, TheQuestionMarkWithNoMatrixFreeOnlyLingers)
{
    LoadTag(10093);
    u32 taken = gOamMatrixAllocBitmap;
    // Marks all 32 matrices as taken before the mark is made, so its request for one must fail.
    // The true value is put back at the end of the test.
    gOamMatrixAllocBitmap = 0xFFFFFFFFu;
    u8 id = Make(&gQuestionMarkSpriteTemplate, {});
    bool turned = false;
    Life life = RunToEnd(id, 100, [&](Sprite &mark, int) { turned |= mark.oam.affineMode != OAM_AFFINE_OFF; });
    EXPECT_FALSE(turned);
    // Without a matrix the whole turning part drops out, F + 1 frames less than the usual life.
    EXPECT_EQ(life.frames, A + 2 + 19);
    EXPECT_EQ(gOamMatrixAllocBitmap, 0xFFFFFFFFu) << "no matrix freed that it did not take";
    gOamMatrixAllocBitmap = taken;
}

TEST_F(Psychic, TheBentSpoonShowsBesideTheAttackerAndFacesTheFoe)
{
    struct Case
    {
        u8 attacker;
        s16 dx, dy;
        u8 anim;
    };
    // Both offsets change sign with the side, and side 1 plays sequence 1, which is why its row in
    // Rows() lives a frame longer.
    for (const Case &c : {Case{0, 40, -10, 0}, Case{1, -40, 10, 1}})
    {
        SCOPED_TRACE(testing::Message() << "attacker " << (int)c.attacker);
        Setup(c.attacker, false);
        LoadTag(10097);
        u8 id = Make(&gBentSpoonSpriteTemplate, {});
        EXPECT_EQ(gSprites[id].x, GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_X_2) + c.dx);
        EXPECT_EQ(gSprites[id].y, GetBattlerSpriteCoord(c.attacker, BATTLER_COORD_Y_PIC_OFFSET) + c.dy);
        EXPECT_EQ(gSprites[id].animNum, c.anim);
    }
}

}   // namespace
