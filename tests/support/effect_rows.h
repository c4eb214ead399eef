// Rows of effect scripts for the animation world: a sprite (its tag loaded
// and unloaded around it) or a visual task made with up to eight argument
// words, waited for, and the script's end; and the checks every row shares.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "gfx/sprite.h"
#include "gfx/task.h"

namespace effect_rows {

struct Row
{
    const char *name;
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    std::vector<s16> args;
    int frames;            // RunAnim's frames; 0: not checked
    u16 tag = 0;           // a sheet and palette loaded for the row; 0: the sprite's own
    s16 argCheck = -1;     // an argument word a later jumpargeq reads; -1: none
    s16 argWant = 0;       // the value it must hold
    bool blendOff = false; // the script clears the blend registers at its end
};

// With argCheck set, the script waits 3 frames more when the word holds
// the wanted value, so that the frame count shows what the script saw.
inline void WriteRow(ScriptAsm *a, const Row &row)
{
    u16 tag = row.tag != 0 ? row.tag : (row.sprite != nullptr ? row.sprite->tileTag : 0);
    if (tag >= ANIM_GFX_TAG_BASE)
        AA_loadspritegfx(a, tag);
    const std::vector<s16> &w = row.args;
    auto at = [&w](size_t i) { return i < w.size() ? w[i] : (s16)0; };
    // The argument list lives only as long as the full expression.
    if (row.sprite != nullptr)
        AA_createsprite(a, ScrAddr(row.sprite), 0x82, AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    else
        AA_createvisualtask(a, ScrTaskFunc(row.task), 5,
                            AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    AA_waitforvisualfinish(a);
    if (tag >= ANIM_GFX_TAG_BASE)
        AA_unloadspritegfx(a, tag);
    if (row.blendOff)
        AA_blendoff(a);
    if (row.argCheck >= 0)
    {
        AA_jumpargeq(a, (u8)row.argCheck, row.argWant, ScrLabel("seen"));
        AA_end(a);
        ScriptAsmLabel(a, "seen");
        AA_delay(a, 3);
    }
    AA_end(a);
}

inline anim_world::Report RunRow(const Row &row, int budget = 600)
{
    WriteRow(anim_world::BeginScript("effect row"), row);
    anim_world::FinishScript();
    return anim_world::RunAnim(anim_world::Kind::General, anim_world::kScriptEntry, budget);
}

// Ended within the budget, nothing left behind, the blend registers and
// the background scroll as before, no error line.
inline void ExpectCleanRun(const anim_world::Report &r)
{
    EXPECT_TRUE(r.ended);
    anim_world::ExpectNoLeak(r);
    EXPECT_EQ(r.after.bldcnt, r.before.bldcnt);
    EXPECT_EQ(r.after.bldalpha, r.before.bldalpha);
    EXPECT_EQ(r.after.dispcnt, r.before.dispcnt);
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
}

}   // namespace effect_rows
