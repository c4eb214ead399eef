// The animation world set up for the bug and poison effects: their sheets
// (borrowed from the world's first effect sheet under their own tags),
// their frame tables one frame of 2 and the end, the glowing orb's first
// command; and a table runner that makes each row's sprite by hand and
// through a script, from either side.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim_test_support.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_bug.h"
#include "battle_anim/battle_anim_poison.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/sprite.h"

namespace bug_poison {

using namespace anim_world;
using namespace effect_probe;
using anim_test::ExpectLifeByHand;

inline const u16 kTags[] = {10153, 10161, 10180, 10179, 10181, 10262, 10212, 10150, 10151, 10155};

// With zeroData the frame tables and the orb's first command stay all
// zero, as in a pack of zeros.
inline void Prepare(bool doubleBattle = false, bool zeroData = false)
{
    Install(doubleBattle);
    InstallEffectSprites();
#define FILL_ANIMS(name, n)                                                    \
    for (u32 s = 0; s < (n); s++)                                              \
    {                                                                          \
        name##Cmds[s * EFFECT_ANIM_CMDS] = ANIM_FRAME(0, 2);                   \
        name##Cmds[s * EFFECT_ANIM_CMDS + 1] = ANIM_END;                       \
        if (zeroData)                                                          \
            memset(&name##Cmds[s * EFFECT_ANIM_CMDS], 0, 2 * sizeof(AnimCmd)); \
    }
    BATTLE_ANIM_POISON_ANIMS(FILL_ANIMS)
    FILL_ANIMS(gAnims_WaterBubble, 1)
#undef FILL_ANIMS
    // Set to the natural size: the orb then grows for 18 frames and pulses
    // five times over 16.
    sAffineAnims_TailGlowOrbFirstCmd[0] = AFFINE_ANIM_FRAME(256, 256, 0, 0);
    if (zeroData)
        memset(sAffineAnims_TailGlowOrbFirstCmd, 0, sizeof(sAffineAnims_TailGlowOrbFirstCmd));
    const u16 donor = (u16)(EffectTags()[0] - ANIM_GFX_TAG_BASE);
    for (u16 tag : kTags)
    {
        u16 index = (u16)(tag - ANIM_GFX_TAG_BASE);
        gBattleAnimPicTable[index] = gBattleAnimPicTable[donor];
        gBattleAnimPicTable[index].tag = tag;
        gBattleAnimPaletteTable[index] = gBattleAnimPaletteTable[donor];
        gBattleAnimPaletteTable[index].tag = tag;
    }
}

inline void Sides(u8 attacker, u8 target)
{
    gBattleAnimAttacker = attacker;
    gBattleAnimTarget = target;
}

struct Row
{
    const char *name;
    const SpriteTemplate *t;
    std::vector<s16> args;
    int life;             // frames the sprite lives (its creation frame counted as 1)
    int lifeDouble = 0;   // in a double battle, where it differs
};

// Each row from the player's side and the foe's, in a single and a double
// battle: made by hand it lives exactly its frames; through a script it
// ends and leaves nothing behind, the blend registers as before, no error.
inline void RunRows(const std::vector<Row> &rows, bool zeroData = false)
{
    for (const Row &row : rows)
        for (bool doubles : {false, true})
            for (u8 attacker : {0, 1})
            {
                SCOPED_TRACE(std::string(row.name) + (attacker == 0 ? ", player attacking" : ", foe attacking") +
                             (doubles ? ", double" : ", single"));
                Prepare(doubles, zeroData);
                Sides(attacker, attacker ^ 1);
                ExpectLifeByHand(row.t, row.args,
                                 zeroData ? 0 : (doubles && row.lifeDouble != 0 ? row.lifeDouble : row.life));

                Prepare(doubles, zeroData);
                Sides(attacker, attacker ^ 1);
                effect_rows::Row script = {row.name, row.t, nullptr, row.args, 0};
                effect_rows::ExpectCleanRun(effect_rows::RunRow(script));
            }
}

// A jumpargeq after the sprite reads want in the word: the script that
// sees it waits longer than one asking for another value; both end clean.
inline void ExpectWordReadBack(const char *name, const SpriteTemplate *t, const std::vector<s16> &args, s16 word,
                               s16 want, u8 attacker, u8 target)
{
    int frames[2];
    for (int seen = 0; seen < 2; seen++)
    {
        Prepare();
        Sides(attacker, target);
        effect_rows::Row row = {name, t, nullptr, args, 0};
        row.argCheck = word;
        // The second run asks for a value the word does not hold.
        row.argWant = seen == 0 ? want : (s16)(want + 1);
        Report r = effect_rows::RunRow(row);
        effect_rows::ExpectCleanRun(r);
        frames[seen] = r.frames;
    }
    EXPECT_GT(frames[0], frames[1]);
}

}   // namespace bug_poison
