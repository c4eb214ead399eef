// The dragon effects in the animation world: every effect ends on its frame
// with nothing left behind for an attacker on either side, the mirrored
// arguments later commands read, the fire's path by side, the overheat
// flame's ellipse and steps, the dance orb's circling and spread, and the
// waver's lines, strength and stop, with the pack's data and zero data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "anim_task_driver.h"
#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_dragon.h"
#include "battle_world.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "scene_harness.h"
#include "system/main.h"
#include "system/trig.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace effect_rows;
using namespace effect_probe;

namespace {

constexpr u16 kOrbTag = 10249;
// Every frame sequence shows one image for this many frames and ends.
constexpr u8 kImageFrames = 4;

class Dragon : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    static void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallEffectSprites();
#define FILL_ANIMS(name, n)                                             \
    for (u32 s = 0; s < (n); s++)                                       \
    {                                                                   \
        name##Cmds[s * EFFECT_ANIM_CMDS] = ANIM_FRAME(0, kImageFrames); \
        name##Cmds[s * EFFECT_ANIM_CMDS + 1] = ANIM_END;                \
    }
#define FILL_AFFINES(name, n)                                               \
    for (u32 s = 0; s < (n); s++)                                           \
    {                                                                       \
        name##Cmds[s * EFFECT_AFFINE_CMDS] = AFFINE_ANIM_FRAME(0, 0, 0, 2); \
        name##Cmds[s * EFFECT_AFFINE_CMDS + 1] = AFFINE_ANIM_END;           \
    }
        BATTLE_ANIM_DRAGON_ANIMS(FILL_ANIMS)
        BATTLE_ANIM_DRAGON_AFFINES(FILL_AFFINES)
#undef FILL_ANIMS
#undef FILL_AFFINES
        // The orb's tag shows the first effect sheet.
        const u16 donor = (u16)(EffectTags()[0] - ANIM_GFX_TAG_BASE);
        const u16 index = (u16)(kOrbTag - ANIM_GFX_TAG_BASE);
        gBattleAnimPicTable[index] = gBattleAnimPicTable[donor];
        gBattleAnimPicTable[index].tag = kOrbTag;
        gBattleAnimPaletteTable[index] = gBattleAnimPaletteTable[donor];
        gBattleAnimPaletteTable[index].tag = kOrbTag;
        gBattleAnimAttacker = gBattlerAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
        gBattle_BG1_X = 30;
        gBattle_BG2_X = 50;
        memset(gScanlineEffectRegBuffers, 0, sizeof(gScanlineEffectRegBuffers));
        RunScanlineEffectEachFrame();
    }

    static void ZeroData()
    {
#define ZERO(name, n) memset(name##Cmds, 0, sizeof(name##Cmds));
        BATTLE_ANIM_DRAGON_ANIMS(ZERO)
        BATTLE_ANIM_DRAGON_AFFINES(ZERO)
#undef ZERO
    }
};

// RunAnim's frames: the sprite's or task's steps and the frames of the
// script around them (the sheet's load before a sprite, the end's poll
// after either). The steps, worked out by hand:
// - a straight flight of n frames: n moves, the one that finds it there,
//   the destroy (n + 2);
// - the outrage flame: n moves, the switch, the destroy (n + 2);
// - the plume: its image's frames, the one that ends the sequence, the
//   switch, the destroy (kImageFrames + 2);
// - the overheat flame: args[3] + 1;
// - the dance orb: 61 circling, 21 spreading (82);
// - the waver: 6 growing, 61 held, 6 fading, the stop, the end (75).
constexpr int kScript = 4;
constexpr int kTaskScript = 1;
// A script that finds the word it looks for waits this much longer.
constexpr int kSeen = 5;

const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        {"outrage flame", &gOutrageFlameSpriteTemplate, nullptr, {0, 0, 12, 256, 96, 3}, 12 + 2 + kScript, 0, 3, 256},
        {"outrage flame, no toggling", &gOutrageFlameSpriteTemplate, nullptr, {10, -4, 5, 0, 128, 0}, 5 + 2 + kScript,
         0, 4, 128},
        {"dragon breath", &gDragonBreathFireSpriteTemplate, nullptr, {10, 5, 20, 0, 8}, 8 + 2 + kScript},
        {"dragon breath, no frames", &gDragonBreathFireSpriteTemplate, nullptr, {10, 5, 20, 0, 0}, 0 + 2 + kScript},
        {"dragon rage fire", &gDragonRageFireSpitSpriteTemplate, nullptr, {0, 0, 0, 0, 16}, 16 + 2 + kScript},
        {"plume on the attacker", &gDragonRageFirePlumeSpriteTemplate, nullptr, {0, 12, -6},
         kImageFrames + 2 + kScript},
        {"plume on the target", &gDragonRageFirePlumeSpriteTemplate, nullptr, {1, 12, -6}, kImageFrames + 2 + kScript},
        {"dance orb", &gDragonDanceOrbSpriteTemplate, nullptr, {0}, 82 + kScript},
        {"dance orb, angle past a turn", &gDragonDanceOrbSpriteTemplate, nullptr, {-300}, 82 + kScript},
        {"overheat flame", &gOverheatFlameSpriteTemplate, nullptr, {2, 64, 10, 9, 0}, 10 + kScript},
        {"overheat flame, no steps", &gOverheatFlameSpriteTemplate, nullptr, {2, 300, -10, 0, 4}, 1 + kScript},
        {"waver", nullptr, AnimTask_DragonDanceWaver, {}, 75 + kTaskScript},
    };
    return rows;
}

TEST_F(Dragon, EveryEffectEndsOnItsFrameAndLeavesNothing)
{
    for (bool doubleBattle : {false, true})
        for (u8 attacker : {0, 1})
            for (const Row &row : Rows())
            {
                SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker
                                                << (doubleBattle ? ", double" : ", single"));
                Setup(attacker, doubleBattle);
                Row run = row;
                // The mirrored words are written back for later commands.
                if (row.argCheck >= 0 && attacker == 1)
                    run.argWant = (s16)-row.argWant;
                Report r = RunRow(run);
                ExpectCleanRun(r);
                EXPECT_EQ(r.frames, row.frames + (row.argCheck >= 0 ? kSeen : 0));
                EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_OFF);
                EXPECT_EQ(gBattle_BG1_X, 30);
                EXPECT_EQ(gBattle_BG2_X, 50);
                if (row.argCheck >= 0)
                {
                    Row other = run;
                    other.argWant = (s16)-run.argWant;
                    Setup(attacker, doubleBattle);
                    EXPECT_EQ(RunRow(other).frames, row.frames);
                }
            }
}

TEST_F(Dragon, TheZeroPackEndsEveryEffect)
{
    for (const Row &row : Rows())
    {
        SCOPED_TRACE(row.name);
        Setup(0, false);
        ZeroData();
        ExpectCleanRun(RunRow(row, 1200));
    }
}

TEST_F(Dragon, FireFliesFromTheAttackerToTheTargetMirroredBySide)
{
    struct Case
    {
        u8 attacker;
        int dir;   // +1: offsets to the right
    } cases[] = {{0, 1}, {1, -1}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.attacker);
        Setup(c.attacker, false);
        LoadTag(10029);
        u8 id = Make(&gDragonBreathFireSpriteTemplate, {10, 5, 20, 0, 8});
        u8 target = c.attacker ^ 1;
        EXPECT_EQ(ShownX(id), PicX(c.attacker) + 10 * c.dir);
        EXPECT_EQ(ShownY(id), PicY(c.attacker) + 5);
        Life life = RunToEnd(id);
        EXPECT_EQ(life.lastX, PicX(target) + 20 * c.dir);
        EXPECT_EQ(life.lastY, PicY(target));
        EXPECT_EQ(gOamMatrixAllocBitmap, 0u);
    }
}

TEST_F(Dragon, RageFireShowsItsSequencesBySide)
{
    struct Case
    {
        u8 attacker;
        u8 frames;     // frame sequence
        bool turned;   // affine sequence 0, about half a turn
    } cases[] = {{0, 1, true}, {1, 0, false}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.attacker);
        Setup(c.attacker, false);
        LoadTag(10029);
        u8 id = Make(&gDragonRageFireSpitSpriteTemplate, {0, 0, 0, 0, 16});
        Frame();
        Frame();
        const Sprite &fire = gSprites[id];
        EXPECT_EQ(fire.animNum, c.frames);
        const OamMatrix &m = gOamMatrices[fire.oam.matrixNum];
        EXPECT_EQ(m.a < 0, c.turned) << m.a;
        EXPECT_EQ(m.d < 0, c.turned) << m.d;
        RunToEnd(id);
    }
}

TEST_F(Dragon, OverheatFlameFliesAlongTheEllipseInTenths)
{
    struct Case
    {
        const char *name;
        std::vector<s16> args;   // distance, angle, length, last step, y offset
        s16 startX, startY;      // from the attacker's centre
        int life;
        s16 lastX2, lastY2;   // after the steps of the last whole frame
    } cases[] = {
        // Three fifths of 10 upright: 6 a step, 5 after nine steps.
        {"down", {2, 64, 10, 9, 4}, 0, 2 * 6 + 4, 10, 0, 5},
        // Negative lengths round towards zero.
        {"up", {2, 64, -10, 9, 0}, 0, -2 * 6, 10, 0, -5},
        {"across", {3, 0, 10, 4, 0}, 30, 0, 5, 4, 0},
        // 256 past a turn is the same angle.
        {"across, angle past a turn", {3, 256, 10, 4, 0}, 30, 0, 5, 4, 0},
        {"one step", {0, 0, 10, 0, 0}, 0, 0, 1, 0, 0},
    };
    for (u8 attacker : {0, 1})
        for (const Case &c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << ", attacker " << (int)attacker);
            Setup(attacker, false);
            LoadTag(10029);
            u8 id = Make(&gOverheatFlameSpriteTemplate, c.args);
            EXPECT_EQ(gSprites[id].x, PicX(attacker) + c.startX);
            EXPECT_EQ(gSprites[id].y, PicY(attacker) + c.startY);
            s16 lastX2 = 0, lastY2 = 0;
            Life life = RunToEnd(id, 100, [&](Sprite &s, int) {
                lastX2 = s.x2;
                lastY2 = s.y2;
            });
            EXPECT_EQ(life.frames, c.life);
            EXPECT_EQ(lastX2, c.lastX2);
            EXPECT_EQ(lastY2, c.lastY2);
            EXPECT_EQ(gAnimVisualTaskCount, 0);
        }
}

TEST_F(Dragon, DanceOrbCirclesFasterThenSpreadsToItsWidest)
{
    LoadTag(kOrbTag);
    s16 height = GetBattlerSpriteCoordAttr(0, BATTLER_COORD_ATTR_HEIGHT);
    s16 width = GetBattlerSpriteCoordAttr(0, BATTLER_COORD_ATTR_WIDTH);
    const int r0 = (height > width ? height : width) / 2;
    u8 id = Make(&gDragonDanceOrbSpriteTemplate, {40});
    EXPECT_EQ(gSprites[id].x, PicX(0));
    EXPECT_EQ(gSprites[id].y, PicY(0));
    s16 angle = gSprites[id].data[6];
    EXPECT_EQ(angle, 40);
    int circling = 0, spreading = 0;
    Life life = RunToEnd(id, 200, [&](Sprite &s, int step) {
        // Circling the other way from growing angles, 1 faster every 6
        // steps up to 16.
        int speed = 1 + (step - 1) / 6;
        EXPECT_EQ((angle - s.data[6]) & 0xFF, speed < 16 ? speed : 16) << step;
        angle = s.data[6];
        int radius = step <= 61 ? r0 : std::min(150, r0 + 8 * (step - 61));
        EXPECT_NEAR(std::hypot(s.x2, s.y2), radius, 1.5) << step;
        (step <= 61 ? circling : spreading)++;
    });
    EXPECT_EQ(circling, 61);
    // The 21st spreading step destroys it.
    EXPECT_EQ(spreading, 20);
    EXPECT_EQ(life.frames, 82);
    EXPECT_EQ(gAnimVisualTaskCount, 0);
}

TEST_F(Dragon, DanceOrbTakesItsRadiusFromTheBattleEnginesAttacker)
{
    LoadTag(kOrbTag);
    // The opponent's picture is 32 x 16; the animation's attacker is the
    // player's battler, whose picture is larger.
    gCritterFrontPicCoords[battle_world::kFlier] = CritterCoords{0x42, 0};
    gBattlerAttacker = 1;
    u8 id = Make(&gDragonDanceOrbSpriteTemplate, {0});
    EXPECT_EQ(gSprites[id].x, PicX(0));
    EXPECT_NEAR(std::hypot(gSprites[id].x2, gSprites[id].y2), 16, 1.5);
    RunToEnd(id);
}

// --- The waver ---

// The band of the waver: from the elevated y 32 up to 32 down, within the
// screen.
struct Band
{
    int first, last;
};
Band BandOf(u8 battler)
{
    int y = GetBattlerYCoordWithElevation(battler);
    return {std::max(0, y - 32), y + 32};
}

TEST_F(Dragon, WaverTakesItsStrengthUpHoldsAndStopsTheEffect)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        Setup(attacker, false);
        // Position 0 draws on layer 2, position 1 on layer 1.
        const u16 base = attacker == 0 ? 50 : 30;
        Band band = BandOf(attacker);
        std::vector<int> strength;
        TaskRun run = DriveTask(AnimTask_DragonDanceWaver, {}, [&](int frame) {
            if (frame == 0)
            {
                EXPECT_EQ(gScanlineEffect.dmaDest,
                          &PC_REG16(attacker == 0 ? REG_OFFSET_BG2HOFS : REG_OFFSET_BG1HOFS));
                for (int line = band.first; line <= band.last; line++)
                {
                    EXPECT_EQ(gScanlineEffectRegBuffers[0][line], base) << line;
                    EXPECT_EQ(gScanlineEffectRegBuffers[1][line], base) << line;
                }
                return;
            }
            // The largest offset of the lines written this frame, twice the
            // strength's sine.
            const u16 *shown = gScanlineEffectRegBuffers[(gScanlineEffect.srcBuffer & 1)];
            int most = 0;
            for (int line = band.first; line <= band.last; line++)
                most = std::max(most, std::abs((s16)(shown[line] - base)));
            strength.push_back(most);
        });
        // 6 growing, 61 held, 6 fading, the stop, the end.
        EXPECT_EQ(run.frames, 75);
        EXPECT_TRUE(run.report.ended);
        ASSERT_EQ(strength.size(), 75u);
        std::vector<int> want;
        for (int s : {0, 2, 2, 4, 4, 6})
            want.push_back(s);
        for (int i = 0; i < 61; i++)
            want.push_back(6);
        for (int s : {6, 4, 4, 2, 2, 0})
            want.push_back(s);
        want.push_back(0);
        want.push_back(0);
        // The stop frame and the end frame write nothing: what they show is
        // the fading's last write in one buffer and an older one in the other.
        strength.resize(73);
        want.resize(73);
        EXPECT_EQ(strength, want);
        // Asked to stop; the vertical blank carries it out.
        EXPECT_EQ(gScanlineEffect.state, SCANLINE_EFFECT_STOP_REQUESTED);
        EXPECT_EQ(attacker == 0 ? gBattle_BG2_X : gBattle_BG1_X, base);
        EXPECT_EQ(gAnimVisualTaskCount, 0);
    }
}

TEST_F(Dragon, WaverWritesOnlyTheScreensLines)
{
    struct Case
    {
        const char *name;
        int yAtLeast, yBelow;   // the elevated y wanted
    } cases[] = {{"near the top", 0, 32}, {"near the bottom", 140, 256}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        Setup(1, false);
        int elevation = 0;
        while (elevation < 256)
        {
            gEnemyCritterElevation[battle_world::kFlier] = (u8)elevation;
            int y = GetBattlerYCoordWithElevation(1);
            if (y >= c.yAtLeast && y < c.yBelow)
                break;
            elevation++;
        }
        ASSERT_LT(elevation, 256);
        Band band = BandOf(1);
        for (u16 &entry : gScanlineEffectRegBuffers[0])
            entry = 0xABCD;
        for (u16 &entry : gScanlineEffectRegBuffers[1])
            entry = 0xABCD;
        bool topWritten = false;
        TaskRun run = DriveTask(AnimTask_DragonDanceWaver, {}, [&](int) {
            topWritten = topWritten || gScanlineEffectRegBuffers[0][0] != 0xABCD;
        });
        EXPECT_TRUE(run.report.ended);
        EXPECT_EQ(topWritten, band.first == 0);
        for (int line = 160; line <= band.last + 8; line++)
        {
            EXPECT_EQ(gScanlineEffectRegBuffers[0][line], 0xABCD) << line;
            EXPECT_EQ(gScanlineEffectRegBuffers[1][line], 0xABCD) << line;
        }
    }
}

// The waver on the screen: the layer's scroll as each line is drawn.
u8 sWaverAttacker;
bool sWaverStarted;

void VBlankCB_Waver()
{
    ScanlineEffect_InitHBlankDmaTransfer();
}

void CB2_Waver()
{
    if (!sWaverStarted)
    {
        sWaverStarted = true;
        Install(false);
        gBattleAnimAttacker = gBattlerAttacker = sWaverAttacker;
        gBattleAnimTarget = sWaverAttacker ^ 1;
        gBattle_BG1_X = 30;
        gBattle_BG2_X = 50;
        ScanlineEffect_Clear();
        memset(gScanlineEffectRegBuffers, 0, sizeof(gScanlineEffectRegBuffers));
        gAnimVisualTaskCount = 1;
        u8 taskId = CreateTask(AnimTask_DragonDanceWaver, 2);
        if (taskId != TASK_NONE)
            AnimTask_DragonDanceWaver(taskId);
        SetVBlankCallback(VBlankCB_Waver);
        SetGpuReg(REG_OFFSET_DISPCNT, 0x0600);
        return;
    }
    RunTasks();
}

TEST(DragonWaverOnScreen, LinesRepeatEvery32AndDriftBy9AFrame)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE((int)attacker);
        sWaverAttacker = attacker;
        sWaverStarted = false;
        const u16 reg = attacker == 0 ? REG_OFFSET_BG2HOFS : REG_OFFSET_BG1HOFS;
        const int base = attacker == 0 ? 50 : 30;
        orvane_test::SceneOptions scene;
        scene.callback2 = CB2_Waver;
        scene.frames = 60;
        scene.keepPixels = false;
        scene.lineRegs = {reg};
        std::vector<orvane_test::SceneFrame> shown = orvane_test::RunScene(scene);
        ASSERT_EQ(shown.size(), 60u);
        Band band = BandOf(attacker);
        ASSERT_LT(band.last + 1, 160);
        // Frame 1 shows the band set up; frame f from 2 shows the task's
        // step f - 1, whose wave starts at phase 9 (f - 2). Steps 6 on are
        // at full strength (3).
        for (int line = band.first; line <= band.last; line++)
            ASSERT_EQ(shown[1].LineReg(reg, line), base) << line;
        for (int f = 7; f < 60; f++)
            for (int line = band.first; line <= band.last; line++)
            {
                int a = (9 * (f - 2) + 8 * (line - band.first)) & 0xFF;
                u16 want = (u16)(base + ((gSineTable[a] * 3) >> 7));
                ASSERT_EQ(shown[f].LineReg(reg, line), want) << "frame " << f << " line " << line;
                if (line + 32 <= band.last)
                {
                    ASSERT_EQ(shown[f].LineReg(reg, line + 32), want) << "frame " << f << " line " << line;
                }
            }
        // It does waver: one frame's lines differ, and so does one line's frames.
        EXPECT_NE(shown[20].LineReg(reg, band.first), shown[20].LineReg(reg, band.first + 16));
        EXPECT_NE(shown[20].LineReg(reg, band.first), shown[21].LineReg(reg, band.first));
    }
}

}   // namespace
