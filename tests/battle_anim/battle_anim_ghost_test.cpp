// The ghost effects in the animation world: every sprite and task ends on
// its frame for an attacker on either side with the blend, window, layer and
// background registers as they were and nothing left behind; the orb's
// sounds and pause, the rising figures' weights, the shadow's wave and tint,
// the white shadows, the black rectangle, the flames, the face's buffer and
// the zero pack.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "anim_world.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_ghost.h"
#include "battle_scene/battle_intro.h"
#include "battle_scene/battler_pics.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "sound_support.h"
#include "system/heap.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

using namespace anim_world;

namespace {

typedef std::function<void(ScriptAsm *)> Writer;

constexpr u8 kAnimFrameLength = 4;
constexpr s8 kUnset = 99;
constexpr u16 kLayers = 0x600;   // DISPCNT: backgrounds 1 and 2 shown

void InstallGhostData()
{
    const AnimCmd frame[2] = {ANIM_FRAME(0, kAnimFrameLength), ANIM_END};
    const AffineAnimCmd affine[2] = {AFFINE_ANIM_FRAME(0, 0, 0, kAnimFrameLength), AFFINE_ANIM_END};
    memcpy(sAnimCmds_Lick, frame, sizeof(frame));
    memcpy(sAnimCmds_GrudgeFlame, frame, sizeof(frame));
    memcpy(sAffineAnimCmds_ConfuseRayBallBounce, affine, sizeof(affine));
    memcpy(sAffineAnimCmds_ShadowBall, affine, sizeof(affine));
    sGhostGetOutFadeSteps[0] = -1;
    sGhostGetOutFadeSteps[1] = 1;
}

void ZeroGhostData()
{
    memset(sAnimCmds_Lick, 0, sizeof(sAnimCmds_Lick));
    memset(sAnimCmds_GrudgeFlame, 0, sizeof(sAnimCmds_GrudgeFlame));
    memset(sAffineAnimCmds_ConfuseRayBallBounce, 0, sizeof(sAffineAnimCmds_ConfuseRayBallBounce));
    memset(sAffineAnimCmds_ShadowBall, 0, sizeof(sAffineAnimCmds_ShadowBall));
    memset(sGhostGetOutFadeSteps, 0, sizeof(sGhostGetOutFadeSteps));
    memset(gBattleAnim_ScaryFaceGfx, 0, sizeof(gBattleAnim_ScaryFaceGfx));
    memset(gBattleAnim_ScaryFacePal, 0, sizeof(gBattleAnim_ScaryFacePal));
    memset(gBattleAnimBgTilemap_ScaryFacePlayer, 0, sizeof(gBattleAnimBgTilemap_ScaryFacePlayer));
}

struct Row
{
    const char *name;
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    std::vector<s16> args;
    int frames;   // RunAnim's frames; 0: not checked here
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
    AA_end(a);
}

// What the effects must leave as they found it, beyond the snapshot.
struct Registers
{
    u16 winin, winout, bldy;
    s32 bg1Priority, bg2Priority, bg2CharBase;
    u8 scanlineState;
    bool operator==(const Registers &) const = default;
};

Registers TakeRegisters()
{
    return Registers{GetGpuReg(REG_OFFSET_WININ),       GetGpuReg(REG_OFFSET_WINOUT),
                     GetGpuReg(REG_OFFSET_BLDY),        GetAnimBgAttribute(1, BG_ANIM_PRIORITY),
                     GetAnimBgAttribute(2, BG_ANIM_PRIORITY), GetAnimBgAttribute(2, BG_ANIM_CHAR_BASE_BLOCK),
                     gScanlineEffect.state};
}

class AnimGhost : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    void Setup(u8 attacker, bool doubleBattle)
    {
        Install(doubleBattle);
        InstallBackgrounds();
        RunScanlineEffectEachFrame();
        InstallGhostData();
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = attacker ^ 1;
        SetGpuReg(REG_OFFSET_DISPCNT, kLayers);
        SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
        SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
        SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
        SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 1);
        orvane_test::ArmSoundEffect(189);
    }

    static Report Run(const Writer &write, int budget = 600)
    {
        write(BeginScript("ghost test"));
        FinishScript();
        return RunAnim(Kind::General, kScriptEntry, budget);
    }

    static Report RunRow(const Row &row, int budget = 600)
    {
        return Run([&row](ScriptAsm *a) { WriteRow(a, row); }, budget);
    }

    void Start(const Writer &write)
    {
        write(BeginScript("ghost test"));
        FinishScript();
        LaunchBattleAnimation(gBattleAnims_General, kScriptEntry, FALSE);
    }

    void StartRow(const Row &row)
    {
        Start([&row](ScriptAsm *a) { WriteRow(a, row); });
    }

    // One frame as RunAnim runs it.
    static void Step()
    {
        if (gAnimScriptActive)
            gAnimScriptCallback();
        UpdatePaletteFade();
        RunTasks();
        AnimateSprites();
        ScanlineEffect_InitHBlankDmaTransfer();
    }

    static std::vector<const Sprite *> SpritesWith(const SpriteTemplate *t)
    {
        std::vector<const Sprite *> found;
        for (int i = 0; i < MAX_SPRITES; i++)
            if (gSprites[i].inUse && gSprites[i].template_ == t)
                found.push_back(&gSprites[i]);
        return found;
    }
};

// As with the electric effects: ending on the n-th run after the one
// createsprite or createvisualtask makes lets the script end in frame n + 1.
const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        {"confuse ray bounce", &gConfuseRayBallBounceSpriteTemplate, nullptr, {0, 0, 0x200}, 0},
        {"confuse ray spiral", &gConfuseRayBallSpiralSpriteTemplate, nullptr, {0, 0}, 61},
        // 10 gathering, 5 held, the aim, 8 flying, the last place, the end.
        {"shadow ball", &gShadowBallSpriteTemplate, nullptr, {10, 5, 8}, 27},
        {"shadow ball without frames", &gShadowBallSpriteTemplate, nullptr, {0, 0, 0}, 5},
        // Five blinks of 3 frames, five of 5.
        {"lick", &gLickSpriteTemplate, nullptr, {0, 0}, 41},
        {"curse nail", &gCurseNailSpriteTemplate, nullptr, {0, 0}, 0},
        // 30 frames at full weight, 11 fading, the end.
        {"curse ghost", &gCurseGhostSpriteTemplate, nullptr, {}, 42},
        {"nightmare devil", &gNightmareDevilSpriteTemplate, nullptr, {}, 42},
        {"circular swing", &sCritterMoveCircularSpriteTemplate, nullptr, {20, 10}, 12},
        // 9 blend steps every third frame, 5 held, 16 growing.
        {"night shade", nullptr, AnimTask_NightShadeClone, {5}, 49},
        // The weights settle by frame 57, the copy goes on frame 81.
        {"nightmare", nullptr, AnimTask_NightmareClone, {}, 85},
        // Five set-up steps, the 128-frame pulse, three to take it down.
        {"spite", nullptr, AnimTask_SpiteTargetShadow, {}, 135},
        // 24 steps in, 24 out, every second frame.
        {"destiny bond", nullptr, AnimTask_DestinyBondWhiteShadow, {0, 16}, 99},
        {"destiny bond held", nullptr, AnimTask_DestinyBondWhiteShadow, {60, 16}, 111},
        {"destiny bond without frames", nullptr, AnimTask_DestinyBondWhiteShadow, {0, 0}, 99},
        {"curse", nullptr, AnimTask_CurseStretchingBlackBg, {}, 0},
        {"grudge", nullptr, AnimTask_GrudgeFlames, {}, 0},
        {"get out", nullptr, AnimTask_GhostGetOut, {}, 0},
    };
    return rows;
}

TEST_F(AnimGhost, EveryEffectEndsOnItsFrameAndRestoresWhatItTouched)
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
                const Registers before = TakeRegisters();
                Report r = RunRow(row);
                ExpectNoLeak(r);
                if (row.frames != 0)
                {
                    EXPECT_EQ(r.frames, row.frames);
                }
                EXPECT_EQ(r.after.bldcnt, 0);
                EXPECT_EQ(r.after.bldalpha, 0);
                EXPECT_EQ(r.after.dispcnt, kLayers);
                EXPECT_TRUE(TakeRegisters() == before);
                EXPECT_EQ(IndexOfSpritePaletteTag(TAG_ATTACKER_TRACE_PAL), 0xFF);
                EXPECT_TRUE(r.errors.empty()) << r.errors.front();
            }
        }
    }
}

TEST_F(AnimGhost, TheZeroPackEndsEveryEffect)
{
    for (u8 attacker : {0, 1})
    {
        for (const Row &row : Rows())
        {
            SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker);
            Setup(attacker, false);
            ZeroGhostData();
            Report r = RunRow(row, 1200);
            ExpectNoLeak(r);
            EXPECT_TRUE(r.errors.empty());
        }
    }
}

}   // namespace
