// The dark effects in the animation world: every sprite and task ends with
// nothing left behind on either side, the fades' lengths, the memento
// shadow's per-line scroll values and where its stretch stops, the shine's
// registers and the partner it leaves alone, the delayed-hit query, and the
// zero pack.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_dark.h"
#include "battle_scene/battle_intro.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Bit 15, the object window's enable, is clear in this value, so finding it set during the shine
// means the shine turned it on.
constexpr u16 kLayers = 0x1F40;   // every layer on, mode 0, objects 1D

// Gives both sequences of each table one 4-frame step and an end. The affine step changes nothing,
// so it adds time but no turning or scaling. Sequences lie DARK_ANIM_CMDS apart, and only the
// first two commands of each are written.
void InstallDarkData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, 4), ANIM_END};
    const AffineAnimCmd affine[2] = {AFFINE_ANIM_FRAME(0, 0, 0, 4), AFFINE_ANIM_END};
    for (int s = 0; s < 2; s++)
    {
        memcpy(&sAnimCmds_ClawSlash[s * DARK_ANIM_CMDS], frame, sizeof(frame));
        memcpy(&sAffineAnimCmds_TearDrop[s * DARK_ANIM_CMDS], affine, sizeof(affine));
    }
}

// Call this after Setup, which installs the commands again. It also clears the shine's graphics,
// tilemap and palette, which InstallDarkData does not fill.
void ZeroDarkData()
{
    memset(sAnimCmds_ClawSlash, 0, sizeof(sAnimCmds_ClawSlash));
    memset(sAffineAnimCmds_TearDrop, 0, sizeof(sAffineAnimCmds_TearDrop));
    memset(gMetalShineGfx, 0, sizeof(gMetalShineGfx));
    memset(gMetalShineTilemap, 0, sizeof(gMetalShineTilemap));
    memset(gMetalShinePalette, 0, sizeof(gMetalShinePalette));
}

// One script of the table. The steps run strictly one after another, so a later step can rely on
// what an earlier one set up, as the memento's move does after its init.
struct Row
{
    const char *name;
    std::vector<AnimStep> steps;   // each followed by a visual wait
    bool restores;                 // blend, window and DISPCNT as before
};

void WriteRow(ScriptAsm *a, const Row &row)
{
    WriteSteps(a, row.steps, Wait::AfterEach);
}

// What an effect with the restores flag must put back. The defaulted comparison covers each field,
// so a field added here is checked without further code, provided TakeRegisters fills it.
struct Registers
{
    u16 winin, winout, win0h, win0v;
    s32 bg1Priority, bg1ScreenSize, bg1CharBase;
    u8 scanlineState;
    bool operator==(const Registers &) const = default;
};

// The window's extent is read from the battle's variables, not from the registers. The
// initializers follow the order of the fields; swapping two of the same type would still compile.
Registers TakeRegisters()
{
    return Registers{GetGpuReg(REG_OFFSET_WININ),
                     GetGpuReg(REG_OFFSET_WINOUT),
                     gBattle_WIN0H,
                     gBattle_WIN0V,
                     GetAnimBgAttribute(1, BG_ANIM_PRIORITY),
                     GetAnimBgAttribute(1, BG_ANIM_SCREEN_SIZE),
                     GetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK),
                     gScanlineEffect.state};
}

class AnimDark : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // The tests that loop over cases call this again for each case, so that nothing carries over
    // from the one before. A test that changes the data or a battler's sprite id must do so after
    // this call.
    void Setup(u8 attacker, bool doubleBattle)
    {
        InstallLayerWorld(doubleBattle, attacker, kLayers);
        InstallDarkData();
    }

    // Runs the script to its end or until the budget of frames is spent; a script that hangs shows
    // up as a report whose ended is false.
    static Report Run(const Writer &write, int budget = 600) { return RunScript("dark test", write, budget); }

    // Only starts the script. The test then advances it with StepFrame, to look at state between
    // frames that Run would pass over.
    void Start(const Writer &write) { StartScript("dark test", write); }

    static void StepFrame() { ScriptFrame(); }

    // Use it only for a battler that has a picture: the id indexes gSprites unchecked, and 0xFF
    // stands for no picture.
    static Sprite &Picture(u8 battler) { return gSprites[gBattlerSpriteIds[battler]]; }
};

const std::vector<Row> &Rows()
{
    // Each step names either a sprite template or a task, with the other null, then its arguments.
    // The memento rows do not claim to restore the registers, so they get only the checks on
    // ending, leaks, errors and the scanline effect.
    static const std::vector<Row> rows = {
        {"fade out and back",
         {{nullptr, AnimTask_AttackerFadeToInvisible, {0}},
          {nullptr, AnimTask_InitAttackerFadeFromInvisible, {}},
          {nullptr, AnimTask_AttackerFadeFromInvisible, {1}}},
         true},
        {"attacker memento",
         {{nullptr, AnimTask_InitMementoShadow, {}},
          {nullptr, AnimTask_MoveAttackerMementoShadow, {}},
          {nullptr, AnimTask_MementoHandleBg, {}}},
         false},
        {"target memento",
         {{nullptr, AnimTask_InitMementoShadow, {}},
          {nullptr, AnimTask_MoveTargetMementoShadow, {}},
          {nullptr, AnimTask_MementoHandleBg, {}}},
         false},
        {"shine, grey", {{nullptr, AnimTask_MetallicShine, {0, 0, 0}}}, true},
        {"shine, tinted", {{nullptr, AnimTask_MetallicShine, {0, 1, 0x7FFF}}}, true},
        {"grey and back",
         {{nullptr, AnimTask_SetGrayscaleOrOriginalPal, {1, 0}}, {nullptr, AnimTask_SetGrayscaleOrOriginalPal, {1, 1}}},
         true},
        {"grey by position", {{nullptr, AnimTask_SetGrayscaleOrOriginalPal, {6, 1}}}, true},
        {"grey of nothing", {{nullptr, AnimTask_SetGrayscaleOrOriginalPal, {9, 0}}}, true},
        {"delayed hit query", {{nullptr, GetIsDoomDesireHitTurn, {}}}, true},
        {"bite", {{&gSharpTeethSpriteTemplate, nullptr, {0, -32, 0, 0, 0x333, 10}}}, true},
        {"clamp", {{&gClampJawSpriteTemplate, nullptr, {-32, 0, 4, 0x333, 0, 8}}}, true},
        {"tear 0", {{&gTearDropSpriteTemplate, nullptr, {0, 0}}}, true},
        {"tear 1", {{&gTearDropSpriteTemplate, nullptr, {1, 1}}}, true},
        {"tear 2", {{&gTearDropSpriteTemplate, nullptr, {0, 2}}}, true},
        {"tear 3", {{&gTearDropSpriteTemplate, nullptr, {1, 3}}}, true},
        {"tear elsewhere", {{&gTearDropSpriteTemplate, nullptr, {1, 7}}}, true},
        {"claw slash", {{&gClawSlashSpriteTemplate, nullptr, {-10, -10, 1}}}, true},
        {"bag steal", {{&sUnusedBagStealSpriteTemplate, nullptr, {}}}, true},
    };
    return rows;
}

TEST_F(AnimDark, EveryEffectEndsAndLeavesNothing)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        // Taken after Setup and before the script, so that it holds the fresh world's values and
        // not those of the previous row.
        Registers before = TakeRegisters();
        Report r = Run([&row](ScriptAsm *a) { WriteRow(a, row); });
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
        // Checked outside the restores branch because the memento rows, which skip the register
        // comparison, must stop the scanline effect too.
        EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_OFF);
        if (row.restores)
        {
            ExpectBlendAsBefore(r);
            EXPECT_EQ(TakeRegisters(), before);
        }
        ExpectNoErrors(r);
    });
}

TEST_F(AnimDark, TheZeroPackEndsEveryEffect)
{
    ForEachAttackerAndRow(Rows(), [&](u8 attacker, const Row &row) {
        Setup(attacker, false);
        // Has to follow Setup, which would otherwise write the commands back over the zeros.
        ZeroDarkData();
        // Twice the usual budget. Only the ending and the leaks are checked here, not the
        // registers.
        Report r = Run([&row](ScriptAsm *a) { WriteRow(a, row); }, 1200);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
    });
}

// One blend step every args[0] + 1 frames, sixteen in all; the picture
// disappears with the last.
TEST_F(AnimDark, FadingToInvisibleTakesSixteenStepsOfArgsPlusOneFrames)
{
    for (s16 wait : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "args[0] " << wait);
        Setup(0, false);
        Start([wait](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_AttackerFadeToInvisible), 5, AnimArgs{wait});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        // The task's first run, in the frame that makes it, sets it up.
        int frames = 0;
        // The limit of 100 keeps a fade that never finishes from hanging the test; the longest
        // case here needs 16 * 2 = 32 frames.
        while (!Picture(0).invisible && frames < 100)
        {
            StepFrame();
            frames++;
        }
        EXPECT_EQ(frames, 16 * (wait + 1));
        // The high byte is the second target's weight, 16, and the low byte the first target's, 0:
        // the picture is fully transparent when it is hidden.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDALPHA), 0x1000);
        // A few more frames let the task end and the script get past its wait to its end command.
        for (int f = 0; f < 4; f++)
            StepFrame();
        EXPECT_FALSE(gAnimScriptActive);
    }
}

// A fade or shine with no picture for the attacker ends at once, changing
// nothing.
TEST_F(AnimDark, NoPictureEndsTheFadesAndTheShineAtOnce)
{
    for (TaskFunc task : {AnimTask_AttackerFadeToInvisible, AnimTask_AttackerFadeFromInvisible, AnimTask_MetallicShine})
    {
        Setup(0, false);
        gBattlerSpriteIds[0] = 0xFF;
        Registers before = TakeRegisters();
        Report r = Run([task](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(task), 5, AnimArgs{0, 0, 0});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        EXPECT_TRUE(r.ended);
        // The script itself needs a frame or so around the task, hence a small bound rather than
        // an exact count.
        EXPECT_LE(r.frames, 3);
        ExpectBlendAsBefore(r);
        EXPECT_EQ(TakeRegisters(), before);
    }
}

// The per-line values: a line L shows row L + value of the layer.
TEST_F(AnimDark, TheMementoShadowStretchesTheSourceRowsOverTheVisibleLines)
{
    // A marker that no expected value can equal: those lie within a few hundred of zero, taken as
    // signed, so an entry still holding it was not written.
    constexpr u16 kUntouched = 0xBEEF;
    struct Case
    {
        const char *name;
        s16 top, bottom;           // data[4], data[5]
        s16 sourceTop, sourceEnd;  // data[6], data[7]
    };
    for (const Case &c : {Case{"inside", 40, 100, 30, 110}, Case{"above the screen", -64, 60, 20, 90},
                          Case{"below the screen", 100, 200, 80, 200}, Case{"collapsed", 70, 70, 30, 110}})
    {
        SCOPED_TRACE(c.name);
        for (auto &buffer : gScanlineEffectRegBuffers)
            for (u16 &v : buffer)
                v = kUntouched;
        // A local task that is never registered; the function works from the data words alone.
        Task task = {};
        task.data[4] = c.top;
        task.data[5] = c.bottom;
        task.data[6] = c.sourceTop;
        task.data[7] = c.sourceEnd;
        task.data[10] = 5;
        // The source height in 8.8 fixed point. It has to stay below 128 rows to fit an s16; the
        // tallest case, 120 rows, gives 30720.
        task.data[13] = (s16)((c.sourceEnd - c.sourceTop) << 8);
        // Selects the buffer to be filled. Outside the collapsed case, buffer 0 must keep its
        // markers.
        gScanlineEffect.srcBuffer = 1;
        DoMementoShadowEffect(&task);
        const u16 *filled = gScanlineEffectRegBuffers[1];
        if (c.top == c.bottom)
        {
            for (int line = 0; line < 112; line++)
            {
                EXPECT_EQ(gScanlineEffectRegBuffers[0][line], 5 + 159 - line) << line;
                EXPECT_EQ(filled[line], 5 + 159 - line) << line;
            }
            EXPECT_EQ(filled[112], kUntouched);
            continue;
        }
        for (int line = 0; line < 160; line++)
        {
            SCOPED_TRACE(testing::Message() << "line " << line);
            if (line < c.top || (line > c.bottom && line < c.sourceEnd))
            {
                EXPECT_EQ(filled[line], (u16)(5 + 159 - line));   // the empty row below the picture
            }
            else if (line <= c.bottom)
            {
                // Source row sourceTop at the top line, growing by the
                // stretch's step.
                s32 step = ((c.sourceEnd - c.sourceTop) << 8) / (c.bottom - c.top);
                s32 row = ((c.sourceTop << 8) + step * (line - c.top)) >> 8;
                EXPECT_EQ(filled[line], (u16)(5 - line + row));
            }
            else
            {
                EXPECT_EQ(filled[line], kUntouched);
            }
        }
        // The bottom of "below the screen" is 200, so a fill that did not stop at the screen's
        // last line would show here.
        for (int line = 160; line < SCANLINE_EFFECT_BUFFER_ENTRIES; line++)
            ASSERT_EQ(filled[line], kUntouched) << line;
        EXPECT_EQ(gScanlineEffectRegBuffers[0][0], kUntouched);   // the shown buffer is left alone
    }
}

// The attacker's shadow rises until its top passes -12 on side 0 and -64
// on side 1: the later stop costs frames in the stretch.
TEST_F(AnimDark, TheAttackersShadowStretchesFurtherOnSideOne)
{
    int frames[2] = {};
    for (u8 attacker : {0, 1})
    {
        Setup(attacker, false);
        Report r = Run([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_MoveAttackerMementoShadow), 5, AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        EXPECT_TRUE(r.ended);
        frames[attacker] = r.frames;
        // The first line was showing the layer's empty row 159 + scroll at
        // the end, or the stretch's top had passed it.
        EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_OFF);
    }
    s32 top0 = GetBattlerSpriteCoordAttr(0, BATTLER_COORD_ATTR_TOP) - 7;
    s32 top1 = GetBattlerSpriteCoordAttr(1, BATTLER_COORD_ATTR_TOP) - 7;
    // Steps of 8 from the top until below the stop line.
    auto steps = [](s32 top, s32 stop) { return (top - stop) / 8 + 1; };
    // Taking the difference cancels the frames that both sides spend outside the stretch, so their
    // number need not be known here.
    EXPECT_EQ(frames[1] - frames[0], steps(top1, -64) - steps(top0, -12));
}

TEST_F(AnimDark, TheShineLowersTheVisiblePartnerOnlyInADoubleBattle)
{
    struct Case
    {
        bool doubleBattle;
        u8 attacker;
        bool lowered;
    };
    for (const Case &c : {Case{false, 0, false}, Case{true, 0, true}, Case{true, 2, false}, Case{true, 3, true}})
    {
        SCOPED_TRACE(testing::Message() << (c.doubleBattle ? "double" : "single") << ", attacker " << (int)c.attacker);
        Setup(c.attacker, c.doubleBattle);
        // Flipping bit 1 pairs battlers 0 with 2 and 1 with 3.
        u8 partner = c.attacker ^ 2;
        Start([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_MetallicShine), 5, AnimArgs{0, 0, 0});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        // Every battler picture's priority as the animation began.
        u8 priorities[MAX_BATTLERS_COUNT] = {};
        // Read before the first StepFrame, since the shine changes the partner's priority in that
        // frame. Absent battlers are skipped here and in both checks.
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            if (IsBattlerSpritePresent(b))
                priorities[b] = Picture(b).oam.priority;
        StepFrame();
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            if (!IsBattlerSpritePresent(b))
                continue;
            bool lowered = c.lowered && b == partner;
            // Priority is a two-bit field, so 2 becomes 1 and 0 would wrap to 3. A lower number is
            // drawn further in front.
            EXPECT_EQ(Picture(b).oam.priority, lowered ? ((priorities[b] - 1) & 3) : priorities[b]) << "battler " << (int)b;
        }
        EXPECT_EQ(GetAnimBgAttribute(1, BG_ANIM_PRIORITY), c.lowered ? 1 : 0);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT) & 0x8000, 0x8000);
        for (int f = 0; f < 200 && gAnimScriptActive; f++)
            StepFrame();
        EXPECT_FALSE(gAnimScriptActive);
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            if (IsBattlerSpritePresent(b))
            {
                EXPECT_EQ(Picture(b).oam.priority, priorities[b]) << "battler " << (int)b;
            }
        }
        // An exact comparison, so the object window's bit must be off again as well.
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), kLayers);
    }
}

TEST_F(AnimDark, TheDelayedHitQueryAnswersByTurn)
{
    for (u8 turn : {0, 1, 2, 3})
    {
        SCOPED_TRACE(testing::Message() << "turn " << (int)turn);
        Setup(0, false);
        gAnimMoveTurn = turn;
        Run([](ScriptAsm *a) {
            // The 9 is put there first so that a turn on which the query writes nothing can be
            // told from one on which it answers 0.
            AA_setarg(a, 7, 9);
            AA_createvisualtask(a, ScrTaskFunc(GetIsDoomDesireHitTurn), 5, AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        // Turns 0 and 1 answer 0, turn 2 answers 1, and turn 3 leaves the 9 alone.
        const s16 want[4] = {0, 0, 1, 9};
        EXPECT_EQ(gBattleAnimArgs[7], want[turn]);
    }
}

}   // namespace
