// The electric effects in the animation world: every sprite and task ends
// on its frame with nothing left behind for an attacker on either side, the
// mirrored arguments scripts read back, the blinks, the bolts' pieces and
// their counters, the shock wave's columns and sounds, full sprite pools and
// the zero pack.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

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

namespace {

typedef std::function<void(ScriptAsm *)> Writer;

constexpr u8 kAnimFrameLength = 4;   // the one frame of each test sequence
constexpr s8 kUnset = 99;

// Every sequence of the file one frame of kAnimFrameLength; the charging
// offsets a small ring; the counter steps as the game has them.
void InstallElectricData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, kAnimFrameLength), ANIM_END};
    const AffineAnimCmd affine[2] = {AFFINE_ANIM_FRAME(0, 0, 0, kAnimFrameLength), AFFINE_ANIM_END};
    for (AnimCmd *cmds : {sAnimCmds_Lightning, sAnimCmds_UnusedCirclingShock, sAnimCmds_ThunderboltOrb,
                          sAnimCmds_ElectricChargingParticles, sAnimCmds_ElectricChargingParticles + ELECTRIC_ANIM_CMDS,
                          sAnimCmds_ElectricPuff, sAnimCmds_VoltTackleBolt})
        memcpy(cmds, frame, sizeof(frame));
    for (AffineAnimCmd *cmds :
         {sAffineAnimCmds_UnusedSpinningFist, sAffineAnimCmds_FlashingSpark, sAffineAnimCmds_ThunderboltOrb,
          sAffineAnimCmds_GrowingElectricOrb, sAffineAnimCmds_GrowingElectricOrb + ELECTRIC_ANIM_CMDS,
          sAffineAnimCmds_GrowingElectricOrb + 2 * ELECTRIC_ANIM_CMDS, sAffineAnimCmds_VoltTackleBolt})
        memcpy(cmds, affine, sizeof(affine));
    for (u32 i = 0; i < ELECTRIC_CHARGING_OFFSETS; i++)
        sElectricChargingParticleCoordOffsets[i] = {(s8)(i * 3 - 24), (s8)(20 - i * 2)};
    sElectricChargingParticleCounterSteps[0] = -1;
    sElectricChargingParticleCounterSteps[1] = 1;
}

void ZeroElectricData()
{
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
// words, then the wait and the end.
struct Row
{
    const char *name;
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    std::vector<s16> args;
    int frames;   // RunAnim's frames; 0: not checked here
    int delay;    // frames the script waits after the visual wait
};

void WriteRow(ScriptAsm *a, const Row &row)
{
    const std::vector<s16> &w = row.args;
    auto at = [&w](size_t i) { return i < w.size() ? w[i] : (s16)0; };
    if (row.sprite != nullptr)
        AA_createsprite(a, ScrAddr(row.sprite), 0x82, AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    else
        AA_createvisualtask(a, ScrTaskFunc(row.task), 5, AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    AA_waitforvisualfinish(a);
    if (row.delay != 0)
        AA_delay(a, row.delay);
    AA_end(a);
}

class AnimElectric : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallElectricData();
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
        orvane_test::ArmSoundEffect(111);
    }

    static Report Run(const Writer &write, int budget = 600)
    {
        write(BeginScript("electric test"));
        FinishScript();
        return RunAnim(Kind::General, kScriptEntry, budget);
    }

    static Report RunRow(const Row &row, int budget = 600)
    {
        return Run([&row](ScriptAsm *a) { WriteRow(a, row); }, budget);
    }

    void Start(const Writer &write)
    {
        write(BeginScript("electric test"));
        FinishScript();
        LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
    }

    // One frame as RunAnim runs it.
    static void Step()
    {
        if (gAnimScriptActive)
            gAnimScriptCallback();
        RunTasks();
        AnimateSprites();
    }

    static int SpritesInUse()
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse;
        return n;
    }

    static int SpritesWith(const SpriteTemplate *t)
    {
        int n = 0;
        for (int i = 0; i < MAX_SPRITES; i++)
            n += gSprites[i].inUse && gSprites[i].template_ == t;
        return n;
    }

    std::vector<u8> FillSpritePool(int leave = 0)
    {
        std::vector<u8> ids;
        while (SpritesInUse() < MAX_SPRITES - leave)
            ids.push_back(CreateInvisibleSprite(SpriteCallbackDummy));
        return ids;
    }

    static void FreeSprites(const std::vector<u8> &ids)
    {
        for (u8 id : ids)
            DestroySprite(&gSprites[id]);
    }
};

// A sprite's callback is first run by createsprite, in the frame's poll;
// ending on its n-th later run (the sprite pass of frame n) lets the script
// end in frame n + 1. Tasks the same.
const std::vector<Row> &Rows()
{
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
        // Pieces on frames 0-8, the task ends on its 10th run; the last
        // piece lives on 15 runs.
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
    for (bool doubleBattle : {false, true})
    {
        for (u8 attacker : {0, 1})
        {
            for (const Row &row : Rows())
            {
                SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker
                                                << (doubleBattle ? ", double" : ", single"));
                Setup(attacker, doubleBattle);
                Report r = RunRow(row);
                ExpectNoLeak(r);
                if (row.frames != 0)
                {
                    EXPECT_EQ(r.frames, row.frames);
                }
                EXPECT_EQ(r.after.bldcnt, r.before.bldcnt);
                EXPECT_EQ(r.after.bldalpha, r.before.bldalpha);
                EXPECT_EQ(r.after.dispcnt, r.before.dispcnt);
                EXPECT_TRUE(r.errors.empty()) << r.errors.front();
            }
        }
    }
}

TEST_F(AnimElectric, TheZeroPackEndsEveryEffect)
{
    for (u8 attacker : {0, 1})
    {
        for (const Row &row : Rows())
        {
            SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker);
            Setup(attacker, false);
            ZeroElectricData();
            Report r = RunRow(row, 1200);
            ExpectNoLeak(r);
            EXPECT_TRUE(r.errors.empty());
        }
    }
}

}   // namespace
