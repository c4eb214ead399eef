// The electric effects in the animation world: every sprite and task ends
// on its frame with nothing left behind for an attacker on either side, the
// mirrored arguments scripts read back, the blinks, the bolts' segments and
// their counters, the shock wave's columns and sounds, full sprite pools and
// the zero pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_electric.h"
#include "gfx/gpu_regs.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Runs the electric effects through short scripts and checks how long they last, what they draw
// and that nothing stays behind. Setup builds the world, fills the animation data with short known
// sequences and chooses the sides, and Rows lists the effects with their arguments, shared by the
// tests that try them with normal data, with zeroed data and with few or no free sprites. The
// other tests step a script frame by frame and read positions, tiles, matrices and sound pans from
// the global sprite and track arrays. Frame counts hold only for the installed data, so a change
// to the sequence length here changes what the rows expect.
constexpr u8 kAnimFrameLength = 4;   // the one frame of each test sequence
// Put into a track's pan before a frame; any other value afterwards means a sound set it. A sound
// whose pan was exactly 99 would go unnoticed.
constexpr s8 kUnset = 99;

// Every sequence of the file one frame of kAnimFrameLength; the charging
// offsets a small ring; the counter steps as the game has them.
void InstallElectricData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, kAnimFrameLength), ANIM_END};
    const AffineAnimCmd affine[2] = {AFFINE_ANIM_FRAME(0, 0, 0, kAnimFrameLength), AFFINE_ANIM_END};
    // Some arrays hold several sequences one after the other, ELECTRIC_ANIM_CMDS entries apart.
    // Each needs its own frame and end, so the later ones are reached by adding that distance.
    for (AnimCmd *cmds : {sAnimCmds_Lightning, sAnimCmds_UnusedCirclingShock, sAnimCmds_ThunderboltOrb,
                          sAnimCmds_ElectricChargingParticles, sAnimCmds_ElectricChargingParticles + ELECTRIC_ANIM_CMDS,
                          sAnimCmds_ElectricPuff, sAnimCmds_VoltTackleBolt})
        memcpy(cmds, frame, sizeof(frame));
    for (AffineAnimCmd *cmds :
         {sAffineAnimCmds_UnusedSpinningFist, sAffineAnimCmds_FlashingSpark, sAffineAnimCmds_ThunderboltOrb,
          sAffineAnimCmds_GrowingElectricOrb, sAffineAnimCmds_GrowingElectricOrb + ELECTRIC_ANIM_CMDS,
          sAffineAnimCmds_GrowingElectricOrb + 2 * ELECTRIC_ANIM_CMDS, sAffineAnimCmds_VoltTackleBolt})
        memcpy(cmds, affine, sizeof(affine));
    // Each entry gets a different offset: the first is (-24, 20), the second (-21, 18), and so on
    // by 3 and -2. The casts narrow the unsigned arithmetic back to the signed bytes stored.
    for (u32 i = 0; i < ELECTRIC_CHARGING_OFFSETS; i++)
        sElectricChargingParticleCoordOffsets[i] = {(s8)(i * 3 - 24), (s8)(20 - i * 2)};
    sElectricChargingParticleCounterSteps[0] = -1;
    sElectricChargingParticleCounterSteps[1] = 1;
}

void ZeroElectricData()
{
    // Clears whole arrays by sizeof and not just the first sequence, so nothing
    // InstallElectricData wrote is left. It must run after Setup, which would fill them again.
    memset(sAnimCmds_Lightning, 0, sizeof(sAnimCmds_Lightning));
    memset(sAnimCmds_UnusedCirclingShock, 0, sizeof(sAnimCmds_UnusedCirclingShock));
    memset(sAnimCmds_ThunderboltOrb, 0, sizeof(sAnimCmds_ThunderboltOrb));
    memset(sAnimCmds_ElectricChargingParticles, 0, sizeof(sAnimCmds_ElectricChargingParticles));
    memset(sAnimCmds_ElectricPuff, 0, sizeof(sAnimCmds_ElectricPuff));
    memset(sAnimCmds_VoltTackleBolt, 0, sizeof(sAnimCmds_VoltTackleBolt));
    memset(sAffineAnimCmds_UnusedSpinningFist, 0, sizeof(sAffineAnimCmds_UnusedSpinningFist));
    memset(sAffineAnimCmds_FlashingSpark, 0, sizeof(sAffineAnimCmds_FlashingSpark));
    memset(sAffineAnimCmds_ThunderboltOrb, 0, sizeof(sAffineAnimCmds_ThunderboltOrb));
    memset(sAffineAnimCmds_GrowingElectricOrb, 0, sizeof(sAffineAnimCmds_GrowingElectricOrb));
    memset(sAffineAnimCmds_VoltTackleBolt, 0, sizeof(sAffineAnimCmds_VoltTackleBolt));
    memset(sElectricChargingParticleCoordOffsets, 0, sizeof(sElectricChargingParticleCoordOffsets));
    memset(sElectricChargingParticleCounterSteps, 0, sizeof(sElectricChargingParticleCounterSteps));
}


// createsprite or createvisualtask with an argument list of up to eight
// words, then the wait, the row's delay and the end.
typedef ScriptRow Row;

class AnimElectric : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    void Setup(u8 attacker, bool doubleBattle)
    {
        // The world comes first; the data, the sides and the sound effect are then set on top of
        // it. The xor pairs battler 0 with 1 and 2 with 3, so the target is on the other side in
        // double battles too.
        Install(doubleBattle);
        InstallElectricData();
        Sides(attacker, attacker ^ 1);
        orvane_test::ArmSoundEffect(111);
    }

    // The budget caps the frames, so an effect that never ends fails its test and does not hang
    // it.
    static Report Run(const Writer &write, int budget = 600) { return RunScript("electric test", write, budget); }

    static Report RunRow(const Row &row, int budget = 600) { return RunScriptRow("electric test", row, budget); }

    void Start(const Writer &write) { StartScript("electric test", write); }

    // One frame as RunAnim runs it.
    static void Step() { ScriptFrame(); }
};

// A sprite's callback is first run by createsprite, in the frame's poll;
// ending on its n-th later run (the sprite pass of frame n) lets the script
// end in frame n + 1. Tasks the same.
const std::vector<Row> &Rows()
{
    // Each row has a name, a sprite template or a task, its arguments, the expected frames and a
    // delay before the script ends. A frame count of 0 marks a length that is not pinned down. The
    // delay serves effects whose sprites outlive their task: the bolt's last segment needs 15 more
    // runs, so the script waits 16 before leftovers are counted.
    static const std::vector<Row> rows = {
        // 10 steps along the line, the end seen on the 10th run after.
        {"zap cannon spark", &gZapCannonSparkSpriteTemplate, nullptr, {0, 0, 8, 10, 0, 20, 0}, 11, 0},
        // 12 frames, then the 13th run finds it at 0.
        {"thunderbolt orb", &gThunderboltOrbSpriteTemplate, nullptr, {12, 5, 0, 2}, 14, 0},
        {"flashing spark", &gSparkElectricityFlashingSpriteTemplate, nullptr, {4, 2, 20, 6, 0, 8, 1, 3}, 7, 0},
        {"flashing spark on the target", &gSparkElectricityFlashingSpriteTemplate, nullptr,
         {4, 2, 20, 6, 0, 8, 1, (s16)0x8003}, 7, 0},
        {"spark", &gSparkElectricitySpriteTemplate, nullptr, {0, 10, 64, 5, 1, 1, 1}, 7, 0},
        {"spark by the partner", &gSparkElectricitySpriteTemplate, nullptr, {0, 10, 64, 5, 2, 0, 0}, 7, 0},
        {"electricity", &gElectricitySpriteTemplate, nullptr, {0, 0, 4, 1}, 7, 0},
        {"electricity, other shape", &gElectricitySpriteTemplate, nullptr, {0, 0, 4, 3}, 7, 0},
        {"thunder wave", &gThunderWaveSpriteTemplate, nullptr, {0, 0}, 52, 0},
        {"circling shock", &sUnusedCirclingShockSpriteTemplate, nullptr, {0, 0, 10, 8, 5}, 8, 0},
        {"zap cannon ball", &gZapCannonBallSpriteTemplate, nullptr, {0, 0, 0, 0, 6, 0}, 0, 0},
        {"lightning", &gLightningSpriteTemplate, nullptr, {4, 4}, 0, 0},
        {"spinning fist", &sUnusedSpinningFistSpriteTemplate, nullptr, {4}, 0, 0},
        {"charge orb", &gGrowingChargeOrbSpriteTemplate, nullptr, {1}, 0, 0},
        {"shock wave orb", &gGrowingShockWaveOrbSpriteTemplate, nullptr, {}, 0, 0},
        {"electric puff", &gElectricPuffSpriteTemplate, nullptr, {0, 4, 4}, 0, 0},
        {"orb slide", &gVoltTackleOrbSlideSpriteTemplate, nullptr, {}, 0, 0},
        // Segments on frames 0-8, the task ends on its 10th run; the last
        // segment lives on 15 runs.
        {"electric bolt", nullptr, AnimTask_ElectricBolt, {0, 0, 0}, 0, 16},
        {"electric bolt across", nullptr, AnimTask_ElectricBolt, {0, 0, 1}, 0, 16},
        {"charging particles", nullptr, AnimTask_ElectricChargingParticles, {0, 6, 1, 2}, 0, 0},
        {"charging particles on the target", nullptr, AnimTask_ElectricChargingParticles, {1, 3, 0, 1}, 0, 0},
        // 17 toggles while it slides back, 8 more, then the end.
        {"attacker reappears", nullptr, AnimTask_VoltTackleAttackerReappear, {}, 52, 0},
        {"volt tackle bolt", nullptr, AnimTask_VoltTackleBolt, {0}, 0, 0},
        {"volt tackle bolt to the target", nullptr, AnimTask_VoltTackleBolt, {4}, 0, 0},
        {"volt tackle bolt across, odd", nullptr, AnimTask_VoltTackleBolt, {1}, 0, 0},
        {"volt tackle bolt across, even", nullptr, AnimTask_VoltTackleBolt, {2}, 0, 0},
        {"shock wave bolt", nullptr, AnimTask_ShockWaveProgressingBolt, {}, 0, 0},
        {"shock wave lightning", nullptr, AnimTask_ShockWaveLightning, {}, 0, 0},
    };
    return rows;
}

TEST_F(AnimElectric, EveryEffectEndsOnItsFrameAndLeavesNothing)
{
    // Every row runs in both kinds of battle and for each attacker, and Setup is repeated inside,
    // so a row that leaves something behind cannot spoil the next one.
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        Report r = RunRow(row);
        ExpectNoLeak(r);
        ExpectFrames(r, row.frames);
        // An effect that changes the blend registers has to put them back, or whatever is drawn
        // after the move would be blended wrongly.
        ExpectBlendAsBefore(r);
        ExpectNoErrors(r);
    });
}

TEST_F(AnimElectric, TheZeroPackEndsEveryEffect)
{
    ForEachAttackerAndRow(Rows(), [&](u8 attacker, const Row &row) {
        Setup(attacker, false);
        // Comes after Setup, which has just filled the tables.
        ZeroElectricData();
        // Twice the usual budget, and no check of the row's frame count: those counts belong to
        // the installed sequences. Here an effect only has to end and leave nothing.
        Report r = RunRow(row, 1200);
        ExpectNoLeak(r);
        EXPECT_TRUE(r.errors.empty());
    });
}

TEST_F(AnimElectric, MirroredOffsetsStayInTheArgumentsForTheScript)
{
    struct Case
    {
        const char *name;
        const SpriteTemplate *t;
        u8 attacker;
        // The sign bit picks the battler: 1 means the attacker, 0x8001 the target. The cast is
        // needed because 0x8001 does not fit a positive s16.
        s16 flag;      // args[7]
        u8 word;       // the argument mirrored
        bool negated;
    };
    // The spark mirrors for its battler on the player's side, the orb for
    // a target there.
    for (const Case &c : {Case{"spark at the attacker", &gSparkElectricityFlashingSpriteTemplate, 0, 1, 0, true},
                          Case{"spark at the attacker", &gSparkElectricityFlashingSpriteTemplate, 1, 1, 0, false},
                          Case{"spark at the target", &gSparkElectricityFlashingSpriteTemplate, 0, (s16)0x8001, 0, false},
                          Case{"spark at the target", &gSparkElectricityFlashingSpriteTemplate, 1, (s16)0x8001, 0, true},
                          Case{"orb", &gThunderboltOrbSpriteTemplate, 0, 0, 1, false},
                          Case{"orb", &gThunderboltOrbSpriteTemplate, 1, 0, 1, true}})
    {
        SCOPED_TRACE(testing::Message() << c.name << ", attacker " << (int)c.attacker);
        Setup(c.attacker, false);
        const SpriteTemplate *t = c.t;
        const u8 word = c.word;
        const s16 flag = c.flag;
        Report r = Run([&](ScriptAsm *a) {
            // createsprite fills arguments 0 to 7, so word 9 is free to carry the script's answer
            // past it.
            AA_setarg(a, 9, 0);
            // Words 0 and 1 both hold 7, so one call serves both effects: the spark mirrors word
            // 0, the orb word 1, and the mirrored one reads -7 afterwards.
            AA_createsprite(a, ScrAddr(t), 0x82, AnimArgs{7, 7, 10, 3, 0, 8, 0, flag});
            AA_waitforvisualfinish(a);
            // The branch is taken only if the callback wrote the mirrored value back into
            // gBattleAnimArgs. Mirroring just the sprite's position would leave 7 here and the
            // answer at 0.
            AA_jumpargeq(a, word, -7, ScrLabel("negated"));
            AA_end(a);
            ScriptAsmLabel(a, "negated");
            AA_setarg(a, 9, 1);
            AA_end(a);
        });
        ExpectNoLeak(r);
        EXPECT_EQ(gBattleAnimArgs[9], c.negated ? 1 : 0);
    }
}

TEST_F(AnimElectric, TheOrbBlinksEveryPeriodPlusOneFramesAndTheSparkOnlyWithADivisor)
{
    for (s16 period : {0, 1, 3})
    {
        SCOPED_TRACE(period);
        SetUp();
        Start([period](ScriptAsm *a) {
            // An orb that lives 40 frames outlasts the frames watched below, so its end cannot be
            // taken for a blink.
            AA_createsprite(a, ScrAddr(&gThunderboltOrbSpriteTemplate), 0x82, AnimArgs{40, 0, 0, period});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        // The first step creates the orb, so it can be looked up in gSprites only after this.
        Step();
        const Sprite *orb = nullptr;
        for (const Sprite &s : gSprites)
            if (s.inUse && s.template_ == &gThunderboltOrbSpriteTemplate)
                orb = &s;
        ASSERT_NE(orb, nullptr);
        std::vector<int> toggles;
        bool last = orb->invisible;
        for (int frame = 2; frame < 30; frame++)
        {
            Step();
            if (orb->invisible != last)
                toggles.push_back(frame);
            last = orb->invisible;
        }
        ASSERT_GE(toggles.size(), 3u);
        // Only the distance between toggles is checked, not when the first one falls. A period of
        // 0 toggles every frame, 1 every second and 3 every fourth.
        EXPECT_EQ(toggles[1] - toggles[0], period + 1);
        EXPECT_EQ(toggles[2] - toggles[1], period + 1);
    }

    // A divisor of 0: the spark circles without a flash.
    Start([](ScriptAsm *a) {
        // The seventh argument is the divisor. A remainder by 0 is undefined in C++, so the value
        // needs its own path, on which the spark stays visible throughout.
        AA_createsprite(a, ScrAddr(&gSparkElectricityFlashingSpriteTemplate), 0x82, AnimArgs{0, 0, 20, 30, 0, 8, 0, 0});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    for (int frame = 0; frame < 40 && gAnimScriptActive; frame++)
    {
        Step();
        for (const Sprite &s : gSprites)
        {
            if (s.inUse && s.template_ == &gSparkElectricityFlashingSpriteTemplate)
            {
                EXPECT_FALSE(s.invisible);
            }
        }
    }
    EXPECT_FALSE(gAnimScriptActive);
}

TEST_F(AnimElectric, SparksTurnTheirMatrixAndShapesShiftTheirTiles)
{
    Start([](ScriptAsm *a) {
        // The third argument is an angle with 256 to a full turn, so 64 is a quarter.
        AA_createsprite(a, ScrAddr(&gSparkElectricitySpriteTemplate), 0x82, AnimArgs{0, 0, 64, 30, 1, 1, 0});
        AA_createsprite(a, ScrAddr(&gElectricitySpriteTemplate), 0x82, AnimArgs{0, 0, 30, 3});
        AA_createsprite(a, ScrAddr(&gElectricitySpriteTemplate), 0x82, AnimArgs{0, 0, 30, 1});
        AA_createsprite(a, ScrAddr(&gElectricitySpriteTemplate), 0x82, AnimArgs{0, 0, 30, 0});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    Step();
    std::vector<const Sprite *> shapes;
    const Sprite *spark = nullptr;
    // Slots are read in order, and the three shapes were made in the order 3, 1, 0. So shapes[2]
    // is the plain one, whose tile number serves as the base for the others.
    for (const Sprite &s : gSprites)
    {
        if (s.inUse && s.template_ == &gSparkElectricitySpriteTemplate)
            spark = &s;
        if (s.inUse && s.template_ == &gElectricitySpriteTemplate)
            shapes.push_back(&s);
    }
    ASSERT_NE(spark, nullptr);
    const OamMatrix &m = gOamMatrices[spark->oam.matrixNum];
    // A quarter turn: cos 0, sin 1.
    EXPECT_EQ(m.a, 0);
    // Matrix entries are fixed point with 256 for 1.0, so a sine of 1 reads as 256 and -256.
    EXPECT_EQ(m.b, 256);
    EXPECT_EQ(m.c, -256);
    EXPECT_EQ(m.d, 0);
    ASSERT_EQ(shapes.size(), 3u);
    const u16 base = shapes[2]->oam.tileNum;
    // The tile number is a ten-bit field, so the expected sum must wrap at 0x3FF as the field
    // does.
    EXPECT_EQ(shapes[0]->oam.tileNum, (base + 12) & 0x3FF) << "shape 3: twelve tiles on";
    EXPECT_EQ(shapes[0]->oam.matrixNum & (OAM_MATRIX_HFLIP | OAM_MATRIX_VFLIP), 0) << "and no flip";
    // A sprite without an affine matrix keeps its flips in bits of matrixNum. Shape 1 is flipped
    // and four tiles on; shape 3 moves its tiles without a flip.
    EXPECT_EQ(shapes[1]->oam.matrixNum & OAM_MATRIX_HFLIP, OAM_MATRIX_HFLIP);
    EXPECT_EQ(shapes[1]->oam.tileNum, (base + 4) & 0x3FF);
}

TEST_F(AnimElectric, TheThunderWaveRightHalfIsCountedOnlyWhenMade)
{
    Start([](ScriptAsm *a) {
        AA_createsprite(a, ScrAddr(&gThunderWaveSpriteTemplate), 0x82, AnimArgs{0, 0});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    Step();
    std::vector<const Sprite *> halves;
    for (const Sprite &s : gSprites)
        if (s.inUse && s.template_ == &gThunderWaveSpriteTemplate)
            halves.push_back(&s);
    ASSERT_EQ(halves.size(), 2u);
    // The left half creates the right one during its own first run: 32 pixels further on and 8
    // tiles later in the same sheet.
    EXPECT_EQ(halves[1]->x, halves[0]->x + 32);
    EXPECT_EQ(halves[1]->oam.tileNum, (halves[0]->oam.tileNum + 8) & 0x3FF);
    // Both halves are counted, so the script's wait lasts until both have ended, not just the
    // first.
    EXPECT_EQ(gAnimVisualTaskCount, 2);

    // Room for the left half only: the script still ends with it.
    SetUp();
    // Leaves one slot, which the left half takes. If the right half were counted although it could
    // not be made, nothing would take it off again and the wait would never end.
    std::vector<u8> filler = FillSpritePool(1);
    Report r = RunRow(Row{"thunder wave", &gThunderWaveSpriteTemplate, nullptr, {0, 0}, 0, 0}, 200);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.frames, 52);
    FreeSprites(filler);
}

TEST_F(AnimElectric, TheOrbSlideLeavesTheAttackerDisplacedUntilItReappears)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Setup(attacker, false);
        Sprite &sprite = gSprites[gBattlerSpriteIds[attacker]];
        const s16 step = attacker == 0 ? 16 : -16;
        Report r = Run([](ScriptAsm *a) {
            AA_createsprite(a, ScrAddr(&gVoltTackleOrbSlideSpriteTemplate), 0x82, AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        ExpectNoLeak(r);
        // 41 frames still, then one step a frame until the orb is off the
        // screen: the attacker moved as far.
        const int start = GetBattlerSpriteCoord(attacker, BATTLER_COORD_X_2);
        int steps = 0;
        // Counts the places the orb passes while it is between -80 and 320. From an x of 72, for
        // example, steps of 16 reach 312 as the last inside, which makes 16 steps, 41 + 16 + 1 =
        // 58 frames and a shift of 256.
        for (int x = start; x >= -80 && x <= 320; x += step)
            steps++;
        EXPECT_EQ(r.frames, 41 + steps + 1);
        // The slide leaves this offset on purpose of the script: the reappearing task that runs
        // next starts from it, so there is no Setup between the two.
        EXPECT_EQ(sprite.x2, step * steps);

        r = RunRow(Row{"attacker reappears", nullptr, AnimTask_VoltTackleAttackerReappear, {}, 0, 0});
        ExpectNoLeak(r);
        EXPECT_EQ(sprite.x2, 0);
        EXPECT_FALSE(sprite.invisible);
    }

    // No attacker sprite: both end at once and move nothing.
    SetUp();
    const u8 id = gBattlerSpriteIds[0];
    // 0xFF stands for a battler without a sprite. It must be checked before it is used as an
    // index, as it lies beyond the sprite array. The real id is put back at the end.
    gBattlerSpriteIds[0] = 0xFF;
    for (const Row &row : {Row{"orb slide", &gVoltTackleOrbSlideSpriteTemplate, nullptr, {}, 1, 0},
                           Row{"attacker reappears", nullptr, AnimTask_VoltTackleAttackerReappear, {}, 1, 0}})
    {
        SCOPED_TRACE(row.name);
        Report r = RunRow(row);
        ExpectNoLeak(r);
        EXPECT_EQ(r.frames, row.frames);
        EXPECT_EQ(gSprites[id].x2, 0);
    }
    gBattlerSpriteIds[0] = id;
}

TEST_F(AnimElectric, TheVoltTackleBoltGainsThirtyTwoPixelsAFrame)
{
    Start([](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_VoltTackleBolt), 5, AnimArgs{0});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    std::vector<std::vector<s16>> xsByFrame;
    for (int frame = 0; frame < 100 && gAnimScriptActive; frame++)
    {
        std::vector<s16> before;
        for (const Sprite &s : gSprites)
            if (s.inUse && s.template_ == &gVoltTackleBoltSpriteTemplate && s.data[0] == 0)
                before.push_back(s.x);
        Step();
        std::vector<s16> made;
        // A segment's data[0] is 1 after its first run, so this picks those made in the frame just
        // stepped and counts none twice.
        for (const Sprite &s : gSprites)
            if (s.inUse && s.template_ == &gVoltTackleBoltSpriteTemplate && s.data[0] == 1)
                made.push_back(s.x);
        if (!made.empty())
            xsByFrame.push_back(made);
    }
    EXPECT_FALSE(gAnimScriptActive);
    // From the attacker's centre to 248: two segments 16 apart each frame.
    const s16 start = GetBattlerSpriteCoord(0, BATTLER_COORD_X_2);
    ASSERT_GE(xsByFrame.size(), 2u);
    // Leaves the last group out, since the bolt may reach its end after one segment and make no
    // pair there. The x values run start, start + 16, then start + 32, start + 48 in the next
    // frame.
    for (size_t f = 0; f + 1 < xsByFrame.size(); f++)
    {
        ASSERT_EQ(xsByFrame[f].size(), 2u);
        EXPECT_EQ(xsByFrame[f][0], start + 32 * (s16)f);
        EXPECT_EQ(xsByFrame[f][1], start + 32 * (s16)f + 16);
    }
    const std::vector<s16> &last = xsByFrame.back();
    // Checks that the gap left before 248 is no wider than one segment's spacing, so the bolt does
    // not stop short.
    EXPECT_GE(last.back() + 16, 248) << "the last segment reaches the end";
    EXPECT_EQ(SpritesWith(&gVoltTackleBoltSpriteTemplate), 0);
}

TEST_F(AnimElectric, TheShockWaveMarchesInFiveColumnsAndSoundsOnEachDownwardOne)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Setup(attacker, false);
        Start([](ScriptAsm *a) {
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_ShockWaveProgressingBolt), 5, AnimArgs{});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
        std::vector<s16> columns;
        std::vector<int> pans;
        for (int frame = 0; frame < 300 && gAnimScriptActive; frame++)
        {
            // Reset before each step, so a sound is noticed even when it has the same pan as the
            // one before.
            gMPlayTrack_SE1[0].panX = kUnset;
            Step();
            if (gMPlayTrack_SE1[0].panX != kUnset)
                pans.push_back(gMPlayTrack_SE1[0].panX);
            for (const Sprite &s : gSprites)
            {
                // Several segments share a column, so an x is added only when first seen. The
                // vector then holds the columns in the order the wave reached them.
                if (s.inUse && s.template_ == &sShockWaveProgressingBoltSpriteTemplate &&
                    std::find(columns.begin(), columns.end(), s.x) == columns.end())
                    columns.push_back(s.x);
            }
        }
        EXPECT_FALSE(gAnimScriptActive);
        const s16 from = GetBattlerSpriteCoord(attacker, BATTLER_COORD_X_2);
        const s16 to = GetBattlerSpriteCoord(attacker ^ 1, BATTLER_COORD_X_2);
        // The division drops the fraction, and the columns must be built from the truncated step.
        // Going from 72 to 176, say, 104 / 5 = 20 gives 72, 92, 112, 132 and 152, so the fifth
        // column stands short of the target. For attacker 1 the step is negative.
        const s16 step = (s16)((to - from) / 5);
        EXPECT_EQ(columns, (std::vector<s16>{from, (s16)(from + step), (s16)(from + 2 * step), (s16)(from + 3 * step),
                                             (s16)(from + 4 * step)}));
        // Columns two and four fall; the pan a third of the way across
        // each time, from the attacker's side.
        const int left = BattleAnimAdjustPanning(SOUND_PAN_ATTACKER);
        // Truncated in the same way: between -64 and 63 a third is 127 / 3 = 42, which would put
        // the two sounds at -22 and 20.
        const int third = (BattleAnimAdjustPanning(SOUND_PAN_TARGET) - left) / 3;
        // Comparing the whole list also checks that there are exactly two sounds, in that order.
        EXPECT_EQ(pans, (std::vector<int>{left + third, left + 2 * third}));
        EXPECT_EQ(SpritesWith(&sShockWaveProgressingBoltSpriteTemplate), 0);
    }
}

TEST_F(AnimElectric, ChargingParticlesFlyFasterLevelByLevel)
{
    EXPECT_EQ(RunRow(Row{"none", nullptr, AnimTask_ElectricChargingParticles, {0, 0, 0, 1}, 0, 0}).frames, 1)
        << "no particle to make: the first frame ends it";

    SetUp();
    Start([](ScriptAsm *a) {
        // Eight particles, with a level lasting one particle, so the flight time changes at each
        // one until it reaches its floor.
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_ElectricChargingParticles), 5, AnimArgs{0, 8, 0, 1});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    // One particle a frame, each level one particle long: the flight
    // shrinks by 5 frames a particle down to 10.
    std::vector<int> flights;
    bool tracked[MAX_SPRITES] = {};
    for (int frame = 0; frame < 300 && gAnimScriptActive; frame++)
    {
        Step();
        for (int i = 0; i < MAX_SPRITES; i++)
        {
            const Sprite &s = gSprites[i];
            bool particle = s.inUse && s.template_ == &gElectricChargingParticlesSpriteTemplate;
            // A particle's data[0] holds its flight time when it is first seen, before it counts
            // down. Tracking by slot would miss a slot freed and refilled in one frame, but the
            // shortest flight is 10 frames and all eight are made before a particle ends.
            if (particle && !tracked[i])
                flights.push_back(s.data[0]);
            tracked[i] = particle;
        }
    }
    EXPECT_FALSE(gAnimScriptActive);
    // 40 less 5 a particle reaches 10 at the seventh; the eighth stays at 10, which shows the
    // lower limit.
    EXPECT_EQ(flights, (std::vector<int>{40, 35, 30, 25, 20, 15, 10, 10}));
    EXPECT_EQ(SpritesWith(&gElectricChargingParticlesSpriteTemplate), 0);
}

TEST_F(AnimElectric, TasksWithAlmostNoFreeSpritesSkipSegmentsAndStillEnd)
{
    for (const Row &row : Rows())
    {
        if (row.sprite != nullptr)
            continue;
        SCOPED_TRACE(row.name);
        SetUp();
        // Four free slots let a task make some of its segments and fail on the others. A task may
        // count only the sprites it really made, or it would wait for ones that do not exist.
        std::vector<u8> filler = FillSpritePool(4);
        Report r = RunRow(row, 1200);
        ExpectNoLeak(r);
        EXPECT_TRUE(r.errors.empty());
        // The filler stays until the leak check is done, so the pool is as full at the check as it
        // was when the run began.
        FreeSprites(filler);
    }
    // None at all.
    for (const Row &row : Rows())
    {
        if (row.sprite != nullptr)
            continue;
        SCOPED_TRACE(row.name);
        SetUp();
        // With no slot free a task cannot make even its first sprite, so its end must not depend
        // on a sprite having finished.
        std::vector<u8> filler = FillSpritePool(0);
        Report r = RunRow(row, 1200);
        ExpectNoLeak(r);
        FreeSprites(filler);
    }
}

}   // namespace
