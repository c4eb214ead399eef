// Shared helpers of the battle animation tests: scripts of one or more
// createsprite / createvisualtask commands run or started in the animation
// world and their frames stepped by hand, a visual task counted and run a
// pass a frame, the single and double battle sweep, the checks a finished
// row shares, sprite and task counts and a filled sprite pool, and the
// world set up with its effect sheets or its backgrounds.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "anim_world.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_scene/battle_intro.h"
#include "effect_rows.h"
#include "effect_sprite_probe.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "vnt/io_reg.h"

namespace anim_test {

typedef std::function<void(ScriptAsm *)> Writer;

// --- Scripts ---

// One command: createsprite (subpriority 0x82) when sprite is set, else
// createvisualtask (priority 5), with up to eight argument words, the
// missing ones zero.
struct AnimStep
{
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    std::vector<s16> args;
};

inline void WriteMake(ScriptAsm *a, const SpriteTemplate *sprite, TaskFunc task, const std::vector<s16> &args)
{
    auto at = [&args](size_t i) { return i < args.size() ? args[i] : (s16)0; };
    // The argument list lives only as long as the full expression.
    if (sprite != nullptr)
        AA_createsprite(a, ScrAddr(sprite), 0x82, AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
    else
        AA_createvisualtask(a, ScrTaskFunc(task), 5, AnimArgs{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
}

inline void WriteMake(ScriptAsm *a, const AnimStep &step)
{
    WriteMake(a, step.sprite, step.task, step.args);
}

enum class Wait
{
    AfterEach,   // a visual wait after every step
    AtEnd,       // the steps made together, then one visual wait
};

// The steps, their waits and the script's end.
inline void WriteSteps(ScriptAsm *a, const std::vector<AnimStep> &steps, Wait wait)
{
    for (const AnimStep &s : steps)
    {
        WriteMake(a, s);
        if (wait == Wait::AfterEach)
            AA_waitforvisualfinish(a);
    }
    if (wait == Wait::AtEnd)
        AA_waitforvisualfinish(a);
    AA_end(a);
}

// One command, the visual wait, delay frames more when set, the end.
struct ScriptRow
{
    const char *name;
    const SpriteTemplate *sprite;   // null: a task
    TaskFunc task;
    std::vector<s16> args;
    int frames;      // RunAnim's frames; 0: not checked
    int delay = 0;   // frames the script waits after the visual wait
};

inline void WriteScriptRow(ScriptAsm *a, const ScriptRow &row)
{
    WriteMake(a, row.sprite, row.task, row.args);
    AA_waitforvisualfinish(a);
    if (row.delay != 0)
        AA_delay(a, row.delay);
    AA_end(a);
}

// The script written and run through RunAnim for at most budget frames.
inline anim_world::Report RunScript(const char *name, const Writer &write, int budget = 600, int watch = -1)
{
    write(anim_world::BeginScript(name));
    anim_world::FinishScript();
    return anim_world::RunAnim(anim_world::Kind::General, anim_world::kScriptEntry, budget, watch);
}

// The script written and launched; the test steps its frames.
inline void StartScript(const char *name, const Writer &write)
{
    write(anim_world::BeginScript(name));
    anim_world::FinishScript();
    LaunchBattleAnimation(gBattleAnims_General, anim_world::kScriptEntry, FALSE);
}

inline anim_world::Report RunScriptRow(const char *name, const ScriptRow &row, int budget = 600)
{
    const Writer write = [&row](ScriptAsm *a) { WriteScriptRow(a, row); };
    return RunScript(name, write, budget);
}

inline void StartScriptRow(const char *name, const ScriptRow &row)
{
    StartScript(name, [&row](ScriptAsm *a) { WriteScriptRow(a, row); });
}

// What a frame runs besides the script's poll, the tasks and the sprites.
enum FramePart : u8
{
    FRAME_PALETTE_FADE = 1 << 0,   // the palette fade, before the tasks
    FRAME_SCANLINE_DMA = 1 << 1,   // the scanline buffers' swap, last
};

// One frame: the script's poll while it is active, the tasks, the sprites,
// and the parts asked for.
inline void ScriptFrame(u8 parts = 0)
{
    if (gAnimScriptActive)
        gAnimScriptCallback();
    if (parts & FRAME_PALETTE_FADE)
        UpdatePaletteFade();
    RunTasks();
    AnimateSprites();
    if (parts & FRAME_SCANLINE_DMA)
        ScanlineEffect_InitHBlankDmaTransfer();
}

// --- Visual tasks run by hand ---

// The task started as createvisualtask starts it: the visual count set to
// one, the task made (at priority 2) and its first run at once. TASK_NONE
// when no task was free (a test failure).
inline u8 StartCountedTask(TaskFunc func)
{
    gAnimVisualTaskCount = 1;
    u8 taskId = CreateTask(func, 2);
    EXPECT_NE(taskId, TASK_NONE) << "no free task";
    if (taskId != TASK_NONE)
        func(taskId);
    return taskId;
}

// Frames until the visual count is back at 0 or budget frames: each the
// tasks, with sprites the sprites too, then each(n) for frame n from 0.
// The frames run.
template <typename F>
inline int RunCountedFrames(int budget, bool sprites, F each)
{
    int n = 0;
    while (n < budget && gAnimVisualTaskCount != 0)
    {
        RunTasks();
        if (sprites)
            AnimateSprites();
        each(n++);
    }
    return n;
}

// The two together; 0 frames when no task was free.
template <typename F>
inline int RunCountedTask(TaskFunc func, int budget, bool sprites, F each)
{
    if (StartCountedTask(func) == TASK_NONE)
        return 0;
    return RunCountedFrames(budget, sprites, each);
}

// --- Sides ---

// body(doubleBattle, attacker) for attackers 0 and 1 in a single battle,
// then in a double one, each under a trace naming them.
template <typename Body>
inline void ForEachBattle(Body body)
{
    for (bool doubleBattle : {false, true})
        for (u8 attacker : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "attacker " << (int)attacker
                                            << (doubleBattle ? ", double" : ", single"));
            body(doubleBattle, attacker);
        }
}

// body(doubleBattle, attacker, row) for every row in each of those
// battles, under the row's name.
template <typename Rows, typename Body>
inline void ForEachBattleAndRow(const Rows &rows, Body body)
{
    ForEachBattle([&](bool doubleBattle, u8 attacker) {
        for (const auto &row : rows)
        {
            SCOPED_TRACE(row.name);
            body(doubleBattle, attacker, row);
        }
    });
}

// body(attacker, row) for attackers 0 and 1 in a single battle and every
// row, under a trace naming them.
template <typename Rows, typename Body>
inline void ForEachAttackerAndRow(const Rows &rows, Body body)
{
    for (u8 attacker : {0, 1})
        for (const auto &row : rows)
        {
            SCOPED_TRACE(testing::Message() << row.name << ", attacker " << (int)attacker);
            body(attacker, row);
        }
}

// --- Checks of a finished run ---

// The blend registers and DISPCNT after the run as they were before.
inline void ExpectBlendAsBefore(const anim_world::Report &r)
{
    EXPECT_EQ(r.after.bldcnt, r.before.bldcnt);
    EXPECT_EQ(r.after.bldalpha, r.before.bldalpha);
    EXPECT_EQ(r.after.dispcnt, r.before.dispcnt);
}

// The run took the given frames; 0: not checked.
inline void ExpectFrames(const anim_world::Report &r, int frames)
{
    if (frames != 0)
    {
        EXPECT_EQ(r.frames, frames);
    }
}

inline void ExpectNoErrors(const anim_world::Report &r)
{
    EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
}

// The sprite made by hand as createsprite makes it, its sheet loaded,
// then run to its end: it is gone within budget frames, lived life frames
// (0: not checked) and left the visual count at 0.
inline effect_probe::Life ExpectLifeByHand(const SpriteTemplate *t, const std::vector<s16> &args, int life,
                                           int budget = 400)
{
    effect_probe::LoadTag(t->tileTag);
    u8 id = effect_probe::Make(t, args);
    effect_probe::Life run = effect_probe::RunToEnd(id, budget);
    EXPECT_FALSE(gSprites[id].inUse);
    if (life != 0)
    {
        EXPECT_EQ(run.frames, life);
    }
    EXPECT_EQ(gAnimVisualTaskCount, 0);
    return run;
}

// Each row under its name after zeroed() has set up the world with the
// family's data zeroed: it still ends clean, within 1200 frames.
template <typename Zeroed>
inline void ExpectZeroPackRows(const std::vector<effect_rows::Row> &rows, Zeroed zeroed)
{
    for (const effect_rows::Row &row : rows)
    {
        SCOPED_TRACE(row.name);
        zeroed();
        effect_rows::ExpectCleanRun(effect_rows::RunRow(row, 1200));
    }
}

// --- Sprites ---

inline int SpritesInUse()
{
    int n = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
        n += gSprites[i].inUse;
    return n;
}

inline int TasksInUse()
{
    int n = 0;
    for (const Task &t : gTasks)
        n += t.isActive;
    return n;
}

// Live sprites made from the template.
inline int SpritesWith(const SpriteTemplate *t)
{
    int n = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
        n += gSprites[i].inUse && gSprites[i].template_ == t;
    return n;
}

// The first live sprite made from the template; -1: none.
inline int FindSprite(const SpriteTemplate *t)
{
    for (int i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].template_ == t)
            return i;
    return -1;
}

// Invisible sprites until only leave slots are free; their ids.
inline std::vector<u8> FillSpritePool(int leave = 0)
{
    std::vector<u8> ids;
    while (SpritesInUse() < MAX_SPRITES - leave)
    {
        u8 id = CreateInvisibleSprite(SpriteCallbackDummy);
        if (id >= MAX_SPRITES)
            break;
        ids.push_back(id);
    }
    return ids;
}

// Sprites of the template at (0, 0) until the pool is full; their ids.
inline std::vector<u8> FillSpritePoolWith(const SpriteTemplate *t)
{
    std::vector<u8> ids;
    for (;;)
    {
        u8 id = CreateSprite(t, 0, 0, 0);
        if (id >= MAX_SPRITES)
            break;
        ids.push_back(id);
    }
    return ids;
}

inline void FreeSprites(const std::vector<u8> &ids)
{
    for (u8 id : ids)
        DestroySprite(&gSprites[id]);
}

// --- The world ---

inline void Sides(u8 attacker, u8 target)
{
    gBattleAnimAttacker = attacker;
    gBattleAnimTarget = target;
}

// These tags show the world's first effect sheet and palette under their
// own tag.
inline void BorrowFirstEffectSheet(const u16 *tags, size_t count)
{
    const u16 donor = (u16)(anim_world::EffectTags()[0] - ANIM_GFX_TAG_BASE);
    for (size_t i = 0; i < count; i++)
    {
        u16 index = (u16)(tags[i] - ANIM_GFX_TAG_BASE);
        gBattleAnimPicTable[index] = gBattleAnimPicTable[donor];
        gBattleAnimPicTable[index].tag = tags[i];
        gBattleAnimPaletteTable[index] = gBattleAnimPaletteTable[donor];
        gBattleAnimPaletteTable[index].tag = tags[i];
    }
}

template <size_t N>
inline void BorrowFirstEffectSheet(const u16 (&tags)[N])
{
    BorrowFirstEffectSheet(tags, N);
}

// The world with the effect sheets, attacker against target.
inline void InstallSpriteWorld(bool doubleBattle = false, u8 attacker = 0, u8 target = 1)
{
    anim_world::Install(doubleBattle);
    anim_world::InstallEffectSprites();
    Sides(attacker, target);
}

// The world with the effect sheets and the notes, glows, fight and fire
// data, attacker against the battler across from it.
inline void InstallEffectWorld(bool doubleBattle, u8 attacker)
{
    InstallSpriteWorld(doubleBattle, attacker, attacker ^ 1);
    anim_world::InstallNotesGlowsFightFire();
}

// The world with its backgrounds and the scanline effect run each frame,
// attacker against the battler across from it, the layers in dispcnt, both
// windows open to everything, the animation layers' controls (backgrounds 1
// and 2) clear and background 1 at priority 1.
inline void InstallLayerWorld(bool doubleBattle, u8 attacker, u16 dispcnt)
{
    anim_world::Install(doubleBattle);
    anim_world::InstallBackgrounds();
    anim_world::RunScanlineEffectEachFrame();
    Sides(attacker, attacker ^ 1);
    SetGpuReg(REG_OFFSET_DISPCNT, dispcnt);
    SetGpuReg(REG_OFFSET_WININ, 0x3F3F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F3F);
    SetGpuReg(REG_OFFSET_BG1CNT, 0);
    SetGpuReg(REG_OFFSET_BG2CNT, 0);
    SetAnimBgAttribute(1, BG_ANIM_PRIORITY, 1);
}

}   // namespace anim_test

// For a family's lists of sequences (name, count): each zeroed; or each
// one frame of 2 ticks and the end.
#define ANIM_TEST_ZERO_CMDS(name, n) memset(name##Cmds, 0, sizeof(name##Cmds));
#define ANIM_TEST_TWO_TICK_ANIMS(name, n)                     \
    for (u32 s_ = 0; s_ < (n); s_++)                          \
    {                                                         \
        name##Cmds[s_ * EFFECT_ANIM_CMDS] = ANIM_FRAME(0, 2); \
        name##Cmds[s_ * EFFECT_ANIM_CMDS + 1] = ANIM_END;     \
    }
#define ANIM_TEST_TWO_TICK_AFFINES(name, n)                                  \
    for (u32 s_ = 0; s_ < (n); s_++)                                         \
    {                                                                        \
        name##Cmds[s_ * EFFECT_AFFINE_CMDS] = AFFINE_ANIM_FRAME(0, 0, 0, 2); \
        name##Cmds[s_ * EFFECT_AFFINE_CMDS + 1] = AFFINE_ANIM_END;           \
    }
