// The screen-effect tasks in the animation world: each ends with the
// registers as before on either side, the air cutter's blades and their
// shortened first flights, full sprite pools, the fake-out window's
// closing, the sketch's lines, the pencil's climb, and the zero pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_screen.h"
#include "battle_scene/battle_intro.h"
#include "effect_sprites_fixture.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/fixed_point.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

constexpr u16 kLayers = 0x1F40;

// Fills the speed dust tables with small test values. The four offsets are all different, (0, 0),
// (-4, 2), (-8, 4) and (-12, 6), so a puff's place can be matched to one table entry.
void InstallScreenData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, 6), ANIM_END};
    memcpy(sSpeedDustAnimTableCmds, frame, sizeof(frame));
    memset(sSpeedDustStartWords, 0, sizeof(sSpeedDustStartWords));
    for (int i = 0; i < 4; i++)
        sSpeedDustPosTable[i] = {(s16)(-4 * i), (s16)(2 * i)};
}

// Puts the tables and the attract background back to all zero, as when no data was loaded. It must
// run after Setup, which calls InstallScreenData and would fill the dust tables again.
void ZeroScreenData()
{
    // Clears the table's full length, not just the two commands that InstallScreenData writes.
    memset(sSpeedDustAnimTableCmds, 0, sizeof(AnimCmd) * EFFECT_ANIM_CMDS);
    memset(sSpeedDustStartWords, 0, sizeof(sSpeedDustStartWords));
    memset(sSpeedDustPosTable, 0, sizeof(sSpeedDustPosTable));
    memset(gBattleAnimBg_AttractGfx, 0, sizeof(gBattleAnimBg_AttractGfx));
    memset(gBattleAnimBg_AttractTilemap, 0, sizeof(gBattleAnimBg_AttractTilemap));
    memset(gBattleAnimBg_AttractPal, 0, sizeof(gBattleAnimBg_AttractPal));
}

struct Row
{
    const char *name;
    std::vector<AnimStep> steps;   // made together, then one visual wait
};

void WriteRow(ScriptAsm *a, const Row &row)
{
    // The single wait comes after all steps, because the sketch task and its pencil have to run
    // side by side.
    WriteSteps(a, row.steps, Wait::AtEnd);
}

// A snapshot of the display state that a task may change but must put back. Tests take one before
// and one after and compare them whole.
struct Registers
{
    u16 winin, winout, win0h, win0v, bldy;
    s32 bg1Priority, bg1CharBase;
    u8 scanlineState;
    // The default comparison covers every field, so a new field is checked as soon as
    // TakeRegisters fills it.
    bool operator==(const Registers &) const = default;
};

Registers TakeRegisters()
{
    // The values are matched to the fields by position, so their order must follow the
    // declaration.
    return Registers{GetGpuReg(REG_OFFSET_WININ),
                     GetGpuReg(REG_OFFSET_WINOUT),
                     gBattle_WIN0H,
                     gBattle_WIN0V,
                     GetGpuReg(REG_OFFSET_BLDY),
                     GetAnimBgAttribute(1, BG_ANIM_PRIORITY),
                     GetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK),
                     gScanlineEffect.state};
}

// The fixture offers two ways to play a row: Run goes to the end and gives a report, while Start
// with StepFrame lets a test look at sprites and buffers between frames.
class AnimScreen : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // Tests call this again in their loops to change sides or to start each case from a fresh
    // world.
    void Setup(u8 attacker, bool doubleBattle)
    {
        InstallLayerWorld(doubleBattle, attacker, kLayers);
        InstallScreenData();
        // Gives the character base a known value, so that the snapshots before and after a task
        // can be compared.
        SetAnimBgAttribute(1, BG_ANIM_CHAR_BASE_BLOCK, 0);
        // 198 is the sound the sketch test later asks about; the air cutter test arms 147 for
        // itself.
        orvane_test::ArmSoundEffect(198);
    }

    static Report Run(const Writer &write, int budget = 900) { return RunScript("screen test", write, budget); }

    // The writer holds the row by reference and some callers pass a temporary Row, so the writer
    // must not be kept beyond this call.
    void Start(const Row &row)
    {
        StartScript("screen test", [&row](ScriptAsm *a) { WriteRow(a, row); });
    }

    static void StepFrame() { ScriptFrame(FRAME_SCANLINE_DMA); }
};

// Word 2 is the speed in 8.8 fixed point, so 0x300 is 3 pixels a frame. Word 3 is the interval: 6
// puts the blades 7 frames apart.
const Row kAirCutter = {"air cutter", {{nullptr, AnimTask_AirCutterProjectile, {0, 0, 0x300, 6, 0}}}};
// Each step names either a sprite template or a task function and leaves the other null. Here the
// task comes first and the pencil second.
const Row kSketch = {"sketch",
                     {{nullptr, AnimTask_SketchDrawCritter, {}}, {&gPencilSpriteTemplate, nullptr, {}}}};

const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        kAirCutter,
        {"air cutter, slow and left", {{nullptr, AnimTask_AirCutterProjectile, {-20, 10, 0x181, 2, 70}}}},
        {"speed dust", {{nullptr, AnimTask_SpeedDust, {}}}},
        {"hearts", {{nullptr, AnimTask_HeartsBackground, {}}}},
        {"scary face", {{nullptr, AnimTask_ScaryFace, {}}}},
        kSketch,
    };
    return rows;
}

TEST_F(AnimScreen, EveryTaskEndsWithTheRegistersAsBefore)
{
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        // Taken after Setup and before the script, so the final comparison sees only what the row
        // itself changed.
        Registers before = TakeRegisters();
        Report r = Run([&row](ScriptAsm *a) { WriteRow(a, row); });
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
        ExpectBlendAsBefore(r);
        EXPECT_EQ(TakeRegisters(), before);
        ExpectNoErrors(r);
    });
}

TEST_F(AnimScreen, TheZeroPackEndsEveryTask)
{
    for (const Row &row : Rows())
    {
        SCOPED_TRACE(row.name);
        Setup(0, false);
        ZeroScreenData();
        // Only the ending and the leaks are checked here, with a larger frame budget than the
        // usual 900; with zero data the task must still come to its end.
        Report r = Run([&row](ScriptAsm *a) { WriteRow(a, row); }, 1500);
        EXPECT_TRUE(r.ended);
        ExpectNoLeak(r);
    }
}

// Three blades, args[3] + 1 frames apart, each with the sound; once the
// first has flown its first flight the task's word 5 is 4, so the later
// blades fly 4 - data[6] frames first, or none.
TEST_F(AnimScreen, TheAirCutterSendsThreeBladesAndWaitsForThem)
{
    Setup(1, false);
    orvane_test::ArmSoundEffect(147);
    Start(kAirCutter);
    std::vector<int> madeAt;
    int alive = 0, frame = 0;
    // The frame limit turns a volley that never ends into a failed check instead of a hang.
    while (gAnimScriptActive && frame < 400)
    {
        StepFrame();
        frame++;
        int n = SpritesWith(&gAirWaveProjectileSpriteTemplate);
        // A new blade shows as a rise in the number of live ones, and the frame of that rise is
        // noted.
        if (n > alive)
            madeAt.push_back(frame);
        alive = n;
    }
    EXPECT_FALSE(gAnimScriptActive);
    ASSERT_EQ(madeAt.size(), 3u);
    EXPECT_EQ(madeAt[1] - madeAt[0], 7);
    EXPECT_EQ(madeAt[2] - madeAt[1], 7);
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(147));
}

// A blade made after the first one has ended its first flight reads the
// task's overwritten word 5 (4): its first flight is 4 - data[6] frames,
// or none. The blades' later flights and waits are alike, so lifetimes
// differ by their first flights alone.
TEST_F(AnimScreen, LaterBladesReadTheOverwrittenFlightTime)
{
    struct Case
    {
        s16 speed, interval;
    };
    // Blades are made 7 and 14 frames after the first with interval 6, and 21 and 42 frames after
    // it with interval 20. Together with the two speeds this varies whether a later blade is made
    // before or after the first one's flight ends.
    for (const Case &c : {Case{0x300, 6}, Case{0x300, 20}, Case{0x1000, 6}})
    {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", interval " << c.interval);
        Setup(1, false);
        const s16 speed = c.speed, interval = c.interval;
        Start(Row{"air cutter", {{nullptr, AnimTask_AirCutterProjectile, {0, 0, speed, interval, 0}}}});
        int born[MAX_SPRITES], lifetimes[3] = {}, made = 0;
        // Maps a sprite slot to the blade's number in order of creation, since a slot number says
        // nothing about that order.
        int order[MAX_SPRITES];
        bool was[MAX_SPRITES] = {};
        for (int frame = 1; frame < 600 && gAnimScriptActive; frame++)
        {
            StepFrame();
            for (int i = 0; i < MAX_SPRITES; i++)
            {
                // The template is checked too, so a slot taken over by another kind of sprite
                // counts as a blade that has ended.
                bool is = gSprites[i].inUse && gSprites[i].template_ == &gAirWaveProjectileSpriteTemplate;
                if (is && !was[i] && made < 3)
                {
                    born[i] = frame;
                    order[i] = made++;
                }
                if (!is && was[i])
                    lifetimes[order[i]] = frame - born[i];
                was[i] = is;
            }
        }
        ASSERT_EQ(made, 3);
        // The first flight as the task works it out.
        s16 dx = (s16)std::abs(GetBattlerSpriteCoord(1, BATTLER_COORD_X) - GetBattlerSpriteCoord(0, BATTLER_COORD_X));
        // Distance times the inverse of the speed gives the flight time in frames.
        s16 full = Q_8_8_mul(dx, Q_8_8_inv(speed));
        // 0x80 is one half in 8.8 fixed point: a full time of 40 gives 20.
        s16 half = Q_8_8_mul(full, 0x80);
        // Taken by subtraction, so the two parts always add up to the full time.
        int first = full - half;
        // half is what the task holds in data[6]. From 4 frames up, the difference is 0 or less
        // and the later blade has no first flight.
        int later = std::max(0, 4 - half);
        for (int k = 1; k < 3; k++)
        {
            // Blade k is made k * (interval + 1) frames after blade 0. With a first flight of 20
            // frames, interval 6 makes both later blades in time (7 and 14), while interval 20
            // makes them too late (21 and 42).
            bool afterFirst = k * (interval + 1) > first;
            // A blade made in time lives as long as blade 0, so the difference is 0; a late one is
            // shorter by first - later.
            EXPECT_EQ(lifetimes[0] - lifetimes[k], first - (afterFirst ? later : first)) << "blade " << k;
        }
    }
}

TEST_F(AnimScreen, FullSpritePoolsStillEndTheVolleyAndTheDust)
{
    for (const Row &row : {kAirCutter, Row{"speed dust", {{nullptr, AnimTask_SpeedDust, {}}}}})
    {
        // With room 0 no sprite can be made, and with room 1 only one at a time. The task must not
        // go on waiting for sprites that were never created.
        for (int room : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << row.name << ", room " << room);
            Setup(0, false);
            std::vector<u8> filler = FillSpritePool(room);
            Start(row);
            for (int f = 0; f < 900 && gAnimScriptActive; f++)
                StepFrame();
            EXPECT_FALSE(gAnimScriptActive);
            EXPECT_EQ(gAnimVisualTaskCount, 0);
            FreeSprites(filler);
        }
    }
}

// 24 puffs, one every fifth frame; the start block's position index is
// taken modulo 4.
TEST_F(AnimScreen, SpeedDustMakesTwentyFourPuffsFromAnyStartIndex)
{
    for (s16 index : {0, 6})
    {
        SCOPED_TRACE(testing::Message() << "index " << index);
        Setup(0, false);
        // Set after Setup, which zeroes the start words.
        sSpeedDustStartWords[2] = index;
        Start(Row{"speed dust", {{nullptr, AnimTask_SpeedDust, {}}}});
        int made = 0, alive = 0;
        // Gathered over all puffs and frames, so a wrong offset gives one failure rather than one
        // for each sprite and frame.
        bool offsetsInTable = true;
        for (int f = 0; f < 400 && gAnimScriptActive; f++)
        {
            StepFrame();
            int n = 0;
            for (int i = 0; i < MAX_SPRITES; i++)
            {
                const Sprite &s = gSprites[i];
                if (!s.inUse || s.template_ != &gSpeedDustSpriteTemplate)
                    continue;
                n++;
                bool found = false;
                // Both coordinates must come from the same entry; a mix of two entries does not
                // count.
                for (const SpeedDustPos &p : sSpeedDustPosTable)
                    found |= p.x == s.x2 && p.y == s.y2;
                offsetsInTable &= found;
            }
            if (n > alive)
                made += n - alive;
            alive = n;
        }
        EXPECT_FALSE(gAnimScriptActive);
        // The start index takes its place in the count: index 0 gives 24 puffs, and index 6, which
        // is 2 modulo 4, gives 22.
        EXPECT_EQ(made, 24 - (index & 3));
        EXPECT_TRUE(offsetsInTable);
    }
}

// The window closes 13 pixels from each side a frame: 10 frames for 240.
TEST_F(AnimScreen, FakeOutClosesInTenFramesAndClearsItsRegisters)
{
    Registers before = TakeRegisters();
    Start(Row{"fake out", {{nullptr, AnimTask_FakeOut, {}}}});
    // Still 0 after the launch, so the value seen in the loop was set by one of the frames.
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    int frames = 0;
    // The window is 0 before the first frame as well as after the last, so the test must come
    // after the step or the loop would never start.
    do
    {
        StepFrame();
        frames++;
        if (gBattle_WIN0H != 0)
        {
            // Black (the darkened background) beyond both edges.
            EXPECT_EQ(gBattle_WIN0H >> 8, 13 * frames);
            EXPECT_EQ(gBattle_WIN0H & 0xFF, 240 - 13 * frames);
            EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0xC8);
        }
    } while (gBattle_WIN0H != 0 && frames < 40);
    EXPECT_EQ(frames, 10);
    for (int f = 0; f < 20 && gAnimScriptActive; f++)
        StepFrame();
    EXPECT_FALSE(gAnimScriptActive);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
    EXPECT_EQ(TakeRegisters(), before);
}

// After 21 frames one line every fourth frame gets the layer's scroll
// back, from the picture's bottom line up, in the order 0, -3, -1, -2,
// -4, -7, ...; the pencil climbs with it and plays its sound.
TEST_F(AnimScreen, TheSketchRevealsALineEveryFourFramesBottomUp)
{
    Setup(0, false);
    Start(kSketch);
    // One frame lets the task fill the buffer with hidden lines before the test looks at it.
    StepFrame();
    const u16 *buffer = gScanlineEffectRegBuffers[0];
    // A hidden line holds the scroll of the target's own layer plus 240. The cast keeps the sum to
    // 16 bits like the buffer's words, so that it compares equal even if it wraps.
    u16 hidden = (u16)(gBattle_BG1_X + 240);
    if (GetBattlerSpriteBGPriorityRank(gBattleAnimTarget) != 1)
        hidden = (u16)(gBattle_BG2_X + 240);
    int bottom = GetBattlerYCoordWithElevation(gBattleAnimTarget) + 32;
    // The line numbers index a buffer that is compared over 160 lines, so the picture's bottom has
    // to lie on the screen.
    ASSERT_LT(bottom, 160);
    EXPECT_EQ(buffer[bottom], hidden);
    EXPECT_EQ(buffer[bottom - 64], hidden);
    // The hidden band is exactly the 65 lines from bottom - 64 to bottom; the line above it is
    // untouched.
    EXPECT_NE(buffer[bottom - 65], hidden);

    std::vector<int> lines, frames;
    u16 copy[160];
    memcpy(copy, buffer, sizeof(copy));
    for (int f = 1; f < 600 && gAnimScriptActive; f++)
    {
        StepFrame();
        for (int line = 0; line < 160; line++)
        {
            // Comparing with the frame before finds each line as it is revealed, with no need to
            // know the task's own counters.
            if (buffer[line] != copy[line])
            {
                lines.push_back(line);
                frames.push_back(f);
            }
        }
        memcpy(copy, buffer, sizeof(copy));
    }
    EXPECT_FALSE(gAnimScriptActive);
    ASSERT_GE(lines.size(), 8u);
    // Two rounds of the same pattern: the second group of four is the first moved up by 4 lines.
    const int order[8] = {0, -3, -1, -2, -4, -7, -5, -6};
    for (int k = 0; k < 8; k++)
    {
        EXPECT_EQ(lines[k], bottom + order[k]) << k;
        if (k > 0)
        {
            EXPECT_EQ(frames[k] - frames[k - 1], 4);
        }
    }
    // One change for each line of the picture's height, so no line is written twice and none is
    // left out.
    EXPECT_EQ((int)lines.size(), GetBattlerSpriteCoordAttr(gBattleAnimTarget, BATTLER_COORD_ATTR_HEIGHT));
    EXPECT_TRUE(orvane_test::SoundEffectPlayed(198));
    // By the script's end the stop has been carried out, not just requested.
    EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_OFF);
}

// The pencil alone in the effect sprites' world, as every effect template runs.
using effect_probe::EffectSprites;

TEST_F(EffectSprites, PencilRunsThroughAScriptAndLeavesNothing)
{
    RunThroughScripts({
        {"gPencilSpriteTemplate", {}, false},
    });
}

}   // namespace
