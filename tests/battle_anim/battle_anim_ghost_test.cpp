// The ghost effects in the animation world: every sprite and task ends on
// its frame for an attacker on either side with the blend, window, layer and
// background registers as they were and nothing left behind; the orb's
// sounds and pause, the rising figures' weights, the shadow's wave and tint,
// the white shadows, the black rectangle, the flames, the face's buffer and
// the zero pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "anim_test_support.h"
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
#include "heap_support.h"
#include "lz77_support.h"
#include "sound_support.h"
#include "system/heap.h"
#include "system/sound_driver.h"
#include "vnt/io_reg.h"

using namespace anim_world;
using namespace anim_test;

namespace {

// Ticks the single installed picture frame and the single installed affine frame each last before
// their sequence ends.
constexpr u8 kAnimFrameLength = 4;
// A pan written into the sound track before a frame runs. If the track holds something else
// afterwards, a sound set its pan in that frame, so this must stay a value the tested sounds do
// not use themselves.
constexpr s8 kUnset = 99;
constexpr u16 kLayers = 0x600;   // DISPCNT: backgrounds 1 and 2 shown

// Each sequence becomes one frame followed by its end mark. Only the first two commands of each
// array are written, which is enough because playback stops at the end mark.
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

// Call this after Setup, which writes the sequences again and would undo it. It also clears the
// face's graphics, palette and tilemap, which InstallGhostData does not refill, so a test that
// wants a visible face has to write one itself.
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

typedef ScriptRow Row;

// What the effects must leave as they found it, beyond the snapshot.
struct Registers
{
    u16 winin, winout, bldy;
    s32 bg1Priority, bg2Priority, bg2CharBase;
    u8 scanlineState;
    // Compares member by member, so a field added above joins the check by itself. It must also be
    // added to TakeRegisters, or it would be zero in both snapshots and compare equal whatever an
    // effect did.
    bool operator==(const Registers &) const = default;
};

// The values are matched to the fields by position, so their order here must follow the
// declaration. Take the first snapshot after Setup, which changes background 2's priority, and
// before the script starts.
Registers TakeRegisters()
{
    return Registers{GetGpuReg(REG_OFFSET_WININ),       GetGpuReg(REG_OFFSET_WINOUT),
                     GetGpuReg(REG_OFFSET_BLDY),        GetAnimBgAttribute(1, BG_ANIM_PRIORITY),
                     GetAnimBgAttribute(2, BG_ANIM_PRIORITY), GetAnimBgAttribute(2, BG_ANIM_CHAR_BASE_BLOCK),
                     gScanlineEffect.state};
}

// Fixture with two ways to play a row. RunRow plays it through and hands back a report for checks
// on the end state, while StartRow only starts it, and the test then calls Step while
// gAnimScriptActive holds, looking at sprites and registers between frames.
class AnimGhost : public ::testing::Test
{
protected:
    void SetUp() override { Setup(0, false); }

    // Builds the whole world anew, so tests call it again inside their loops to give each attacker
    // or battle type a fresh start. Background 2 gets its priority here, before a snapshot is
    // taken, so that is the value an effect has to put back.
    void Setup(u8 attacker, bool doubleBattle)
    {
        InstallLayerWorld(doubleBattle, attacker, kLayers);
        InstallGhostData();
        SetAnimBgAttribute(2, BG_ANIM_PRIORITY, 1);
        orvane_test::ArmSoundEffect(189);
    }

    static Report Run(const Writer &write, int budget = 600) { return RunScript("ghost test", write, budget); }

    static Report RunRow(const Row &row, int budget = 600) { return RunScriptRow("ghost test", row, budget); }

    void Start(const Writer &write) { StartScript("ghost test", write); }

    void StartRow(const Row &row) { StartScriptRow("ghost test", row); }

    // One frame as RunAnim runs it.
    static void Step() { ScriptFrame(FRAME_PALETTE_FADE | FRAME_SCANLINE_DMA); }

    // Returns matches in slot order, which the destiny bond test relies on when it pairs shadows
    // with battlers. The pointers lead into the live sprite pool, so search again after each Step
    // instead of keeping them, because a slot may have been freed or reused.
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
    // The last number is the frame on which the script must end, and 0 marks a row whose length is
    // not pinned here. For the shadow ball, 10 + 5 + 1 + 8 + 1 + 1 makes 26 runs, so the script
    // ends in frame 27. For the lick, 5 * 3 + 5 * 5 makes 40, so it ends in frame 41.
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
        {"curse ghost", &gCurseGhostSpriteTemplate, nullptr, {}, 43},
        {"nightmare devil", &gNightmareDevilSpriteTemplate, nullptr, {}, 43},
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
    ForEachBattleAndRow(Rows(), [&](bool doubleBattle, u8 attacker, const Row &row) {
        Setup(attacker, doubleBattle);
        // Taken anew for each row, after Setup and before the run, so one row's changes cannot
        // hide in the next row's starting values.
        const Registers before = TakeRegisters();
        Report r = RunRow(row);
        ExpectNoLeak(r);
        ExpectFrames(r, row.frames);
        EXPECT_EQ(r.after.bldcnt, 0);
        EXPECT_EQ(r.after.bldalpha, 0);
        // Compared with the exact starting value, so a window or layer bit that an effect switched
        // on and left set fails here.
        EXPECT_EQ(r.after.dispcnt, kLayers);
        EXPECT_TRUE(TakeRegisters() == before);
        // 0xFF means no palette slot carries the tag, so the palette for the traced copy has been
        // given back.
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_ATTACKER_TRACE_PAL), 0xFF);
        ExpectNoErrors(r);
    });
}

// Cleared sequences and fade steps may change how long an effect lasts, so the frame counts of the
// rows are not checked. What must hold is that each script still ends, within a doubled budget of
// 1200 frames, with no leak and no error.
TEST_F(AnimGhost, TheZeroPackEndsEveryEffect)
{
    ForEachAttackerAndRow(Rows(), [&](u8 attacker, const Row &row) {
        Setup(attacker, false);
        ZeroGhostData();
        Report r = RunRow(row, 1200);
        ExpectNoLeak(r);
        EXPECT_TRUE(r.errors.empty());
    });
}

TEST_F(AnimGhost, TheConfusingOrbHumsAtTheTopOfItsWobbleAndPausesUnseen)
{
    StartRow(Row{"bounce", &gConfuseRayBallBounceSpriteTemplate, nullptr, {0, 0, 0x80}, 0});
    std::vector<int> sounds;
    std::vector<u16> alphas;
    for (int frame = 0; frame < 120; frame++)
    {
        // Reset before every frame, so that a hum is credited to the frame it started in and not
        // to the ones after it.
        gMPlayTrack_SE1[0].panX = kUnset;
        Step();
        if (gMPlayTrack_SE1[0].panX != kUnset)
            sounds.push_back(frame);
        alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
    }
    // The angle steps by 5 from 0: the first step hums, then every step
    // from 200 to 255, twelve frames in a row.
    std::vector<int> expected = {0};
    // Frame k works on angle 5 * k: frame 40 gives 200, frame 51 gives 255, and frame 52 would
    // give 260, past the end of the circle.
    for (int k = 40; k < 52; k++)
        expected.push_back(k);
    // Guards the range built on the next line. Just the first thirteen hums are compared, since
    // the orb may hum again on a later turn within the 120 frames.
    ASSERT_GE(sounds.size(), expected.size());
    EXPECT_EQ(std::vector<int>(sounds.begin(), sounds.begin() + (long)expected.size()), expected);

    // Fading out over 16 frames, then no weight for 13 frames, then back in.
    auto first = std::find(alphas.begin(), alphas.end(), (u16)0x1000);
    ASSERT_NE(first, alphas.end());
    // In BLDALPHA the low byte weighs the sprite and the high byte what lies behind it, so 0x1000
    // is 0 against 16, an unseen orb. Index 15 is the sixteenth frame.
    EXPECT_EQ(first - alphas.begin(), 15);
    int held = 0;
    for (auto it = first; it != alphas.end() && *it == 0x1000; ++it)
        held++;
    EXPECT_EQ(held, 13);
    // The first frame after the pause has weights 1 and 15, one step back towards visible.
    EXPECT_EQ(*(first + held), 0x0F01);
}

TEST_F(AnimGhost, RisingFiguresHoldTheirWeightsThirtyFramesThenFadeInEleven)
{
    StartRow(Row{"ghost", &gCurseGhostSpriteTemplate, nullptr, {}, 0});
    std::vector<u16> alphas;
    int rise = 0;
    for (int frame = 0; frame < 60 && gAnimScriptActive; frame++)
    {
        Step();
        alphas.push_back(GetGpuReg(REG_OFFSET_BLDALPHA));
        // y2 is negative upwards, so its sign is turned to count pixels risen. After the ghost is
        // gone the last value stays.
        for (const Sprite *ghost : SpritesWith(&gCurseGhostSpriteTemplate))
            rise = -ghost->y2;
        if (frame == 9)
        {
            // Ten frames give 11 pixels because the callback also ran once when the sprite was
            // created, within the first frame.
            EXPECT_EQ(rise, 11) << "a pixel a frame";
        }
    }
    // 0x050B is weight 11 for the ghost and 5 for the background. Each fading frame moves one unit
    // across: k = 1 gives 0x060A and k = 11 gives 0x1000. With the two cleared frames that makes
    // 30 + 11 + 2 = 43 entries, the length the table of rows gives, so comparing the whole vector
    // checks the duration too.
    std::vector<u16> expected(30, 0x050B);
    for (int k = 1; k <= 11; k++)
        expected.push_back((u16)((5 + k) << 8 | (11 - k)));
    // Cleared as it ends; the script sees it gone on the next frame.
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(GetGpuReg(REG_OFFSET_BLDCNT), 0);
}

TEST_F(AnimGhost, TheShadowBallGathersHalfWayAndLandsOnTheTarget)
{
    StartRow(Row{"ball", &gShadowBallSpriteTemplate, nullptr, {8, 3, 6}, 0});
    const s16 ax = GetBattlerSpriteCoord(0, BATTLER_COORD_X_2), ay = GetBattlerSpriteCoord(0, BATTLER_COORD_Y_PIC_OFFSET);
    const s16 tx = GetBattlerSpriteCoord(1, BATTLER_COORD_X_2), ty = GetBattlerSpriteCoord(1, BATTLER_COORD_Y_PIC_OFFSET);
    std::vector<std::pair<int, int>> path;
    for (int frame = 0; frame < 40 && gAnimScriptActive; frame++)
    {
        Step();
        for (const Sprite *ball : SpritesWith(&gShadowBallSpriteTemplate))
            path.emplace_back(ball->x, ball->y);
    }
    // 8 frames gathering, 3 held, 1 to aim and 6 flying make 18, which also covers the fixed
    // indexes used below.
    ASSERT_GE(path.size(), 18u);
    // In sixteenths of a pixel: half the way over 8 frames.
    const int sx = (tx - ax) * 16 / (2 * 8), sy = (ty - ay) * 16 / (2 * 8);
    EXPECT_EQ(path[7].first, (ax * 16 + 8 * sx) >> 4);
    EXPECT_EQ(path[7].second, (ay * 16 + 8 * sy) >> 4);
    EXPECT_EQ(path[10], path[7]) << "held";
    // The last place seen must be the target's exact position, with nothing left over from the
    // truncated steps.
    EXPECT_EQ(path.back(), std::make_pair((int)tx, (int)ty));
}

TEST_F(AnimGhost, TheSpiteShadowWavesAndTintsTheTargetAndGivesAllBack)
{
    Sprite &target = gSprites[gBattlerSpriteIds[1]];
    // Entry 1 of the target's palette is watched, because entry 0 of a sprite palette is
    // transparent.
    const u16 colour = (u16)(OBJ_PLTT_OFFSET + 16 * target.oam.paletteNum + 1);
    const u16 original = gPlttBufferFaded[colour];
    StartRow(Row{"spite", nullptr, AnimTask_SpiteTargetShadow, {}, 0});
    bool waved = false, tinted = false, heldPalette = false;
    for (int frame = 0; frame < 200 && gAnimScriptActive; frame++)
    {
        Step();
        TransferPlttBuffer();
        // These flags latch: wave, tint and palette come and go during the run, so having seen
        // each of them once is enough.
        waved = waved || gScanlineEffect.waveTaskId != TASK_NONE;
        tinted = tinted || gPlttBufferFaded[colour] != original;
        heldPalette = heldPalette || IndexOfSpritePaletteTag(TAG_ATTACKER_TRACE_PAL) != 0xFF;
        if (frame == 60)
        {
            // The wave moves the target's layer on the lines of its picture.
            const u16 *lines = gScanlineEffectRegBuffers[0];
            // A sprite's y is its centre, so a picture 64 lines high starts 32 above it. Lines
            // outside those 64 must have a zero offset. Inside them a line may also be zero where
            // the wave crosses its middle, hence the check that at least some moved.
            int top = target.y + target.y2 - 32;
            int moved = 0;
            for (int line = 0; line < 160; line++)
            {
                if (lines[line] != 0)
                {
                    moved++;
                    EXPECT_GE(line, top);
                    EXPECT_LT(line, top + 64);
                }
            }
            EXPECT_GT(moved, 0);
        }
    }
    EXPECT_FALSE(gAnimScriptActive);
    EXPECT_TRUE(waved);
    EXPECT_TRUE(tinted);
    EXPECT_TRUE(heldPalette);
    EXPECT_EQ(gPlttBufferFaded[colour], original) << "the tint is taken off";
    // The wave task is looked for after one more frame, not straight after the script's end.
    Step();
    EXPECT_EQ(gScanlineEffect.waveTaskId, TASK_NONE);
    EXPECT_EQ(IndexOfSpritePaletteTag(TAG_ATTACKER_TRACE_PAL), 0xFF);
}

TEST_F(AnimGhost, TheSpiteShadowWithoutAPaletteOrACopyEndsAtOnce)
{
    // Every palette taken; only slot 15 free; no sprite free for the copy.
    for (int kase = 0; kase < 3; kase++)
    {
        SCOPED_TRACE(kase);
        SetUp();
        std::vector<u16> tags;
        std::vector<u8> sprites;
        if (kase < 2)
        {
            // Takes palettes under made-up tags until none is left, or in the second case stops
            // once slot 14 is taken. A tag is recorded only when its allocation worked, so the
            // clean-up frees just what this loop took.
            for (u16 tag = 0x6000; IndexOfSpritePaletteTag(tag) == 0xFF && AllocSpritePalette(tag) != 0xFF; tag++)
            {
                tags.push_back(tag);
                if (kase == 1 && IndexOfSpritePaletteTag(tag) == 14)
                    break;
            }
        }
        else
        {
            sprites = FillSpritePool();
        }
        const u16 dispcnt = GetGpuReg(REG_OFFSET_DISPCNT);
        Report r = RunRow(Row{"spite", nullptr, AnimTask_SpiteTargetShadow, {}, 0});
        ExpectNoLeak(r);
        // With no palette or no copy to work with, the task has to give up in its first frame and
        // leave the display control register as it was.
        EXPECT_EQ(r.frames, 1);
        EXPECT_EQ(GetGpuReg(REG_OFFSET_DISPCNT), dispcnt);
        EXPECT_EQ(IndexOfSpritePaletteTag(TAG_ATTACKER_TRACE_PAL), 0xFF);
        for (u16 tag : tags)
            FreeSpritePaletteByTag(tag);
        FreeSprites(sprites);
    }
}

TEST_F(AnimGhost, DestinyBondSendsAShadowToEachOtherVisibleBattler)
{
    for (bool doubleBattle : {false, true})
    {
        SCOPED_TRACE(doubleBattle);
        Setup(0, doubleBattle);
        StartRow(Row{"destiny bond", nullptr, AnimTask_DestinyBondWhiteShadow, {0, 16}, 0});
        Step();
        std::vector<const Sprite *> shadows = SpritesWith(&gDestinyBondWhiteShadowSpriteTemplate);
        // In a double battle the count is two, not three: the shadows go to battlers 1 and 3, and
        // the attacker's partner, battler 2, gets none.
        ASSERT_EQ(shadows.size(), doubleBattle ? 2u : 1u);
        std::vector<s16> ends;
        // data[5] holds the x a shadow is heading for. It is copied before the script runs on,
        // because the sprite pointers go stale once the shadows end.
        for (const Sprite *s : shadows)
            ends.push_back(s->data[5]);
        EXPECT_EQ(ends[0], GetBattlerSpriteCoord(1, BATTLER_COORD_X_2));
        if (doubleBattle)
        {
            EXPECT_EQ(ends[1], GetBattlerSpriteCoord(3, BATTLER_COORD_X_2));
        }
        for (int frame = 0; frame < 200 && gAnimScriptActive; frame++)
            Step();
        EXPECT_FALSE(gAnimScriptActive);
        EXPECT_TRUE(SpritesWith(&gDestinyBondWhiteShadowSpriteTemplate).empty());
    }
}

TEST_F(AnimGhost, TheBlackRectangleGrowsFromItsCornerToTheWholeField)
{
    struct Case
    {
        u8 attacker;
        // Window registers hold the near edge in the high byte and the far edge in the low byte:
        // left and right for WIN0H, top and bottom for WIN0V.
        u16 win0hFrame8, win0vFrame8;
    };
    // Frame 8 grows by 7 sixteenths: left 200 - 87, right 200 + 17 (or
    // 40 - 17 and 40 + 87), up 40 - 17, down 40 + 31.
    for (const Case &c : {Case{0, 113 << 8 | 217, 23 << 8 | 71}, Case{1, 23 << 8 | 127, 23 << 8 | 71}})
    {
        SCOPED_TRACE(c.attacker);
        Setup(c.attacker, false);
        StartRow(Row{"curse", nullptr, AnimTask_CurseStretchingBlackBg, {}, 0});
        std::vector<std::pair<u16, u16>> windows;
        for (int frame = 0; frame < 100 && gAnimScriptActive; frame++)
        {
            Step();
            windows.emplace_back(gBattle_WIN0H, gBattle_WIN0V);
        }
        EXPECT_FALSE(gAnimScriptActive);
        ASSERT_GE(windows.size(), 18u);
        // The first frame has not grown yet, so index 7, the eighth frame, shows 7 sixteenths and
        // index 16 shows all 16. The full window runs from 0 to 240 across and 0 to 112 down.
        EXPECT_EQ(windows[7], std::make_pair(c.win0hFrame8, c.win0vFrame8));
        EXPECT_NE(windows[15], std::make_pair((u16)0x00F0, (u16)0x0070));
        EXPECT_EQ(windows[16], std::make_pair((u16)0x00F0, (u16)0x0070)) << "whole on frame 17";
        EXPECT_EQ(GetGpuReg(REG_OFFSET_WINOUT), 0x3F3F);
        // The battle background palettes stay black for the script.
        EXPECT_EQ(gPlttBufferFaded[ANIM_BATTLE_BG_PALETTE * 16 + 1], 0);
    }
}

TEST_F(AnimGhost, GrudgeFlamesGoBehindTheAttackerOnTheFarSideOfTheirCircle)
{
    for (u8 attacker : {0, 1})
    {
        SCOPED_TRACE(attacker);
        Setup(attacker, false);
        const u8 front = GetBattlerSpriteBGPriority(attacker) & 3;
        StartRow(Row{"grudge", nullptr, AnimTask_GrudgeFlames, {}, 0});
        int seen = 0;
        for (int frame = 0; frame < 300 && gAnimScriptActive; frame++)
        {
            Step();
            for (const Sprite *flame : SpritesWith(&gGrudgeFlameSpriteTemplate))
            {
                // A full turn is 256, so 65 to 191 is the half of the circle beyond the quarter
                // points 64 and 192, and both of those still count as the near side.
                bool far = flame->data[2] >= 65 && flame->data[2] <= 191;
                // A higher priority number is drawn further back. The field has two bits, so a
                // front value of 3 wraps to 0 here just as it does in the sprite.
                EXPECT_EQ(flame->oam.priority, far ? (front + 1) & 3 : front);
                seen++;
            }
        }
        EXPECT_FALSE(gAnimScriptActive);
        // Counts one for each flame in each frame, not separate flames. It keeps the test from
        // passing when no flame ever appeared.
        EXPECT_GT(seen, 6);
    }
}

TEST_F(AnimGhost, TheFaceLeavesAWorkBufferItDoesNotOwnAndGoesOnWithout)
{
    // The buffer in use, no picture record, no heap room: the face still
    // rises and fades and the task ends.
    for (int kase = 0; kase < 3; kase++)
    {
        SCOPED_TRACE(kase);
        SetUp();
        u16 *owned = nullptr;
        CritterSpritesGfx *gfx = gCritterSpritesGfxPtr;
        std::vector<void *> blocks;
        if (kase == 0)
        {
            owned = (u16 *)AllocZeroed(16);
            gCritterSpritesGfxPtr->multiUseBuffer = owned;
        }
        else if (kase == 1)
        {
            gCritterSpritesGfxPtr = nullptr;
        }
        else
        {
            // Takes 4 KB blocks until one is refused, which leaves no free stretch big enough for
            // another.
            while (void *b = Alloc(0x1000))
                blocks.push_back(b);
        }
        Report r = RunRow(Row{"get out", nullptr, AnimTask_GhostGetOut, {}, 0});
        ExpectNoLeak(r);
        if (kase == 0)
        {
            // The task must neither free nor replace a buffer that was there before it. The
            // pointer is then cleared before the buffer is freed, so the check at the end of the
            // loop holds for this case as well.
            EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, owned);
            gCritterSpritesGfxPtr->multiUseBuffer = nullptr;
            Free(owned);
        }
        // Put back before the last check, which reads through this pointer and would fail on the
        // null set in the second case.
        gCritterSpritesGfxPtr = gfx;
        for (void *b : blocks)
            Free(b);
        EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, nullptr);
    }
}

TEST_F(AnimGhost, WithoutTheBattlerSpriteEffectsEndAtOnceAndChangeNothing)
{
    for (const Row &row : {Row{"night shade", nullptr, AnimTask_NightShadeClone, {5}, 1},
                           Row{"get out", nullptr, AnimTask_GhostGetOut, {}, 1},
                           Row{"circular swing", &sCritterMoveCircularSpriteTemplate, nullptr, {20, 10}, 1}})
    {
        SCOPED_TRACE(row.name);
        SetUp();
        const Registers before = TakeRegisters();
        const u8 id = gBattlerSpriteIds[0];
        const s16 y = gSprites[id].y;
        // 0xFF stands for a battler with no sprite. The real id is kept and put back right after
        // the run, and the picture is then checked through it for a moved y or a leftover affine
        // mode.
        gBattlerSpriteIds[0] = 0xFF;
        Report r = RunRow(row);
        gBattlerSpriteIds[0] = id;
        ExpectNoLeak(r);
        EXPECT_EQ(r.frames, row.frames);
        EXPECT_EQ(r.after.bldcnt, 0);
        EXPECT_TRUE(TakeRegisters() == before);
        EXPECT_EQ(gSprites[id].y, y);
        EXPECT_EQ(gSprites[id].oam.affineMode, OAM_AFFINE_OFF);
    }
    // No target to copy.
    SetUp();
    // This effect copies the target, so here battler 1 loses its sprite instead of the attacker.
    const u8 id = gBattlerSpriteIds[1];
    gBattlerSpriteIds[1] = 0xFF;
    Report r = RunRow(Row{"nightmare", nullptr, AnimTask_NightmareClone, {}, 1});
    gBattlerSpriteIds[1] = id;
    ExpectNoLeak(r);
    EXPECT_EQ(r.frames, 1);
    EXPECT_EQ(r.after.bldcnt, 0);
}

TEST_F(AnimGhost, NightShadeShrinksTheAttackerBackInSixteenFramesAfterItsHold)
{
    Sprite &attacker = gSprites[gBattlerSpriteIds[0]];
    StartRow(Row{"night shade", nullptr, AnimTask_NightShadeClone, {5}, 0});
    std::vector<s16> scales;
    int blendDone = -1;
    for (int frame = 0; frame < 100 && gAnimScriptActive; frame++)
    {
        Step();
        // Latches the first frame with weights 9 and 7. Nine steps of three frames end on the 27th
        // frame, which is index 26.
        if (blendDone < 0 && GetGpuReg(REG_OFFSET_BLDALPHA) == (7 << 8 | 9))
            blendDone = frame;
        // The matrix maps screen to picture, so its entries are the inverse of the size: 0x80
        // shows the attacker at twice its size and 0x100 at its own.
        scales.push_back(gOamMatrices[attacker.oam.matrixNum].a);
    }
    EXPECT_FALSE(gAnimScriptActive);
    // Nine blend steps every third frame; the weights end at 9 and 7.
    ASSERT_EQ(blendDone, 26);
    // Twice the size through the hold of 5 frames, then 16 frames back to
    // the picture's own, 8 a frame.
    ASSERT_GE(scales.size(), (size_t)blendDone + 5 + 17);
    EXPECT_EQ(scales[0], 0x80);
    EXPECT_EQ(scales[blendDone + 5], 0x80);
    EXPECT_EQ(scales[blendDone + 6], 0x88);
    // Fifteen steps of 8 from 0x80 give 0xF8, and the sixteenth gives 0x100.
    EXPECT_EQ(scales[blendDone + 5 + 15], 0xF8);
    EXPECT_EQ(scales[blendDone + 5 + 16], 0x100);
    EXPECT_EQ(attacker.oam.objMode, 0);
}

TEST_F(AnimGhost, TheFaceIsDrawnOnTheSecondAnimationBackgroundAndItsBufferGiven)
{
    // A face whose tilemap names tile 5 everywhere.
    std::vector<u16> tilemap(32 * 32, 5);
    ASSERT_NE(orvane_test::WriteLz77Literals(tilemap.data(), (u32)(tilemap.size() * 2),
                                             (u8 *)gBattleAnimBgTilemap_ScaryFacePlayer,
                                             sizeof(gBattleAnimBgTilemap_ScaryFacePlayer)),
              0u);
    // Measured before the script starts, so an equal value at the end shows that the face's work
    // buffer went back to the heap.
    const u32 heap = orvane_test::LargestFreeBlock();
    StartRow(Row{"get out", nullptr, AnimTask_GhostGetOut, {}, 0});
    const u16 *map = (const u16 *)gBattleAnimBgTilemapBuffer;
    bool drawn = false;
    for (int frame = 0; frame < 400 && gAnimScriptActive; frame++)
    {
        Step();
        // The low ten bits of a map entry are the tile number, and the mask drops the flip and
        // palette bits. Tile 5 must appear as 5 + 256 = 261.
        drawn = drawn || (map[0] & 0x3FF) == 5 + 256;
        // Holds after every frame, so the work buffer has to be taken and given back within a
        // single frame.
        EXPECT_EQ(gCritterSpritesGfxPtr->multiUseBuffer, nullptr);
    }
    EXPECT_FALSE(gAnimScriptActive);
    EXPECT_TRUE(drawn) << "the face's tiles, moved on by the background's 256";
    EXPECT_EQ(orvane_test::LargestFreeBlock(), heap);
}

}   // namespace
