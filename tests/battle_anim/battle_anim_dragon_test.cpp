// The dragon effects in the animation world: every effect ends on its frame
// with nothing left behind for an attacker on either side, the mirrored
// arguments later commands read, the fire's path by side, the overheat
// flame's ellipse and steps, the dance orb's circling and spread, and the
// waver's lines, strength and stop, with the pack's data and zero data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "anim_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim_dragon.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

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

}   // namespace
