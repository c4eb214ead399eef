// The effect sprites' fixture in the animation world: a single or double
// battle with the effect sheets installed, the attacker and target chosen,
// a template found by its registered name, and every template of a table
// run through a script for an attacker on either side.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim_asm.h"
#include "effect_sprite_probe.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "pc_addr.h"

namespace effect_probe {

// A template scripts reach by its registered name.
inline const SpriteTemplate *Registered(const char *name)
{
    const PcGameEntry *entry = PcGameEntryNamed(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry != nullptr ? static_cast<const SpriteTemplate *>(entry->addr) : nullptr;
}

inline std::string Side(u8 attacker)
{
    return attacker == 0 ? " (player attacking)" : " (foe attacking)";
}

// A template run through a script: its registered name, its arguments and
// whether it ends only when args[7] is -1.
struct ScriptCase
{
    const char *name;
    std::vector<s16> args;
    bool signal;   // ends when args[7] is -1
};

class EffectSprites : public ::testing::Test
{
protected:
    void SetUp() override { Prepare(false); }

    static void Prepare(bool doubleBattle)
    {
        anim_world::Install(doubleBattle);
        anim_world::InstallEffectSprites();
    }

    static void Sides(u8 attacker, u8 target)
    {
        gBattleAnimAttacker = attacker;
        gBattleAnimTarget = target;
    }

    static u8 PaletteSlot(u16 tag) { return IndexOfSpritePaletteTag(tag); }
    static u16 *FadedColours(u16 tag) { return &gPlttBufferFaded[(PaletteSlot(tag) + 16) * 16]; }

    // Each case for an attacker on either side: the script loads the sheet,
    // shows the sprite and unloads the sheet, and leaves nothing behind.
    static void RunThroughScripts(const std::vector<ScriptCase> &cases)
    {
        using namespace anim_world;
        for (u8 attacker : {0, 1})
            for (const ScriptCase &c : cases)
            {
                SCOPED_TRACE(c.name + Side(attacker));
                Prepare(attacker == 1);
                Sides(attacker, attacker ^ 1);
                const SpriteTemplate *t = Registered(c.name);
                ASSERT_NE(t, nullptr);
                u16 tag = t->tileTag != 0 ? t->tileTag : kSheetTag;
                ScriptAsm *a = BeginScript("effect sprite");
                AA_loadspritegfx(a, tag);
                CreateSpriteCommand(a, t, c.args);
                if (c.signal)
                {
                    AA_delay(a, 200);
                    AA_setarg(a, 7, -1);
                }
                AA_waitforvisualfinish(a);
                AA_unloadspritegfx(a, tag);
                AA_end(a);
                FinishScript();
                Report r = RunAnim(Kind::General, kScriptEntry, 900);
                ExpectNoLeak(r);
                EXPECT_TRUE(r.errors.empty());
                // Blend registers, the target's place and palettes are left as found.
                EXPECT_EQ(gSprites[gBattlerSpriteIds[gBattleAnimTarget]].x2, 0);
            }
    }
};

}   // namespace effect_probe
