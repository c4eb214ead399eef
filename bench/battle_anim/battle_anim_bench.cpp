// The animation script interpreter's cost per command (a long run of
// argument commands in one poll), the motion kernels' cost per step for
// 64 sprites on lines, arcs and circles, and a frame of two battler
// background follow tasks with a background fade, and a frame of 64 effect
// sprites (orbits, sine-wave arcs, fast lines); frames per second of a
// busy authored animation run whole through the world's frame loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_orbs.h"
#include "anim_world.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_hearts_notes.h"
#include "battle_anim/battle_anim_fire.h"
#include "battle_anim/battle_anim_glows.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "gfx/palette.h"
#include "system/decompress.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/trig.h"

#define BENCH_COMMANDS 2000

PC_SCRIPT_STORAGE(gBattleAnimBenchScript, BENCH_COMMANDS * 4 + 16);

namespace {

void FillSineTable()
{
    for (u32 i = 0; i < 320; i++)
        gSineTable[i] = (s16)lround(sin(2 * M_PI * i / 256.0) * 256.0);
}

void BM_AnimScriptCommand(benchmark::State &state)
{
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleAnimBenchScript, sizeof(gBattleAnimBenchScript), "bench");
    for (u32 i = 0; i < BENCH_COMMANDS; i++)
        AA_setarg(&a, (u8)(i % 16), (int)i);
    AA_end(&a);
    ScriptAsmFinish(&a);
    gBattleAnims_General[0] = PcAddrOf(gBattleAnimBenchScript);
    gBattlersCount = 0;
    for (auto _ : state)
    {
        LaunchBattleAnimation(gBattleAnims_General, 0, FALSE);
        gAnimScriptCallback();
    }
    benchmark::DoNotOptimize(gBattleAnimArgs[3]);
    state.SetItemsProcessed(state.iterations() * (BENCH_COMMANDS + 1));
    gBattleAnims_General[0] = 0;
}
BENCHMARK(BM_AnimScriptCommand);

enum Kernel
{
    kLine,
    kArc,
    kCircle,
};

void StartKernel(Sprite *s, int kernel, int i)
{
    memset(s->data, 0, sizeof(s->data));
    s->x = (s16)(i * 3);
    s->y = (s16)(i * 2);
    s->data[0] = 60;
    s->data[1] = s->x;
    s->data[2] = (s16)(s->x + 100 - i);
    s->data[3] = s->y;
    s->data[4] = (s16)(s->y + i);
    if (kernel == kLine)
    {
        InitAnimLinearTranslation(s);
    }
    else if (kernel == kArc)
    {
        s->data[5] = 24;
        InitAnimArcTranslation(s);
    }
    else
    {
        s->data[0] = (s16)(i * 4);
        s->data[1] = 30;
        s->data[2] = 5;
        s->data[3] = 60;
    }
}

void BM_KernelStep64Sprites(benchmark::State &state)
{
    FillSineTable();
    int kernel = (int)state.range(0);
    for (int i = 0; i < MAX_SPRITES; i++)
        StartKernel(&gSprites[i], kernel, i);
    for (auto _ : state)
    {
        for (int i = 0; i < MAX_SPRITES; i++)
        {
            Sprite *s = &gSprites[i];
            bool done;
            if (kernel == kLine)
                done = AnimTranslateLinear(s);
            else if (kernel == kArc)
                done = TranslateAnimHorizontalArc(s);
            else
            {
                done = s->data[3] == 0;
                if (!done)
                    TranslateSpriteInCircle(s);
            }
            if (done)
                StartKernel(s, kernel, i);
        }
    }
    benchmark::DoNotOptimize(gSprites[7].x2);
    state.SetItemsProcessed(state.iterations() * MAX_SPRITES);
}
BENCHMARK(BM_KernelStep64Sprites)->Arg(kLine)->Arg(kArc)->Arg(kCircle);

// Two follow tasks keep their layers on moving sprites while the battle
// background fades out and back in, over and over.
void BM_BackgroundFollowAndFadeFrame(benchmark::State &state)
{
    ResetTasks();
    ResetPaletteFade();
    for (u8 i = 0; i < 2; i++)
    {
        u8 taskId = CreateTask(Task_InitUpdateCritterBg, 10);
        gTasks[taskId].data[0] = i;
        gTasks[taskId].data[1] = (s16)(72 + 100 * i);
        gTasks[taskId].data[2] = (s16)(80 - 40 * i);
        gTasks[taskId].data[5] = i;
        gTasks[taskId].data[6] = i;
    }
    u32 frame = 0;
    for (auto _ : state)
    {
        if (FindTaskIdByFunc(Task_FadeToBg) == TASK_NONE)
        {
            u8 taskId = CreateTask(Task_FadeToBg, 5);
            gTasks[taskId].data[0] = ANIM_BACKGROUND_COUNT;   // loads nothing
        }
        gSprites[0].x2 = (s16)(frame & 15);
        gSprites[1].y2 = (s16)(frame & 7);
        UpdatePaletteFade();
        TransferPlttBuffer();
        RunTasks();
        frame++;
    }
    benchmark::DoNotOptimize(gBattle_BG1_X);
    benchmark::DoNotOptimize(gBattle_BG2_X);
    ResetTasks();
    ResetPaletteFade();
}
BENCHMARK(BM_BackgroundFollowAndFadeFrame);

// 64 effect sprites in the animation world: orbs circling the attacker,
// razor leaves on their arcs and hyper beam orbs on fast lines, each made
// again when it ends; one sprite pass per iteration.
void BM_EffectSpritesFrame(benchmark::State &state)
{
    anim_world::Install(true);
    anim_world::InstallEffectSprites();
    for (u16 tag : {10217, 10160, 10147})
    {
        u16 index = (u16)(tag - ANIM_GFX_TAG_BASE);
        CompressedSpriteSheet sheet = {static_cast<const u32 *>(PcPtrAt(gBattleAnimPicTable[index].data)),
                                       gBattleAnimPicTable[index].size, tag};
        LoadCompressedSpriteSheetUsingHeap(&sheet);
    }
    const SpriteTemplate *kinds[3] = {&gHiddenPowerOrbSpriteTemplate, &gRazorLeafCutterSpriteTemplate,
                                      &gHyperBeamOrbSpriteTemplate};
    auto make = [&](int k) {
        memset(gBattleAnimArgs, 0, sizeof(gBattleAnimArgs));
        gBattleAnimArgs[0] = (s16)(8 + k % 8);         // orbit phase frames; leaf x offset
        gBattleAnimArgs[1] = (s16)(k * 4);             // start angle
        gBattleAnimArgs[4] = (s16)(20 + k % 10);       // leaf frames
        gBattleAnimArgs[5] = 16;                       // leaf arc height
        CreateSpriteAndAnimate(kinds[k % 3], 120, 60, 10);
    };
    // About a third of each kind, kept so as they end.
    const int wanted[3] = {22, 21, 21};
    int made = 0;
    auto refill = [&] {
        int live[3] = {};
        for (const Sprite &s : gSprites)
            for (int k = 0; k < 3; k++)
                live[k] += s.inUse && s.template_ == kinds[k];
        for (int k = 0; k < 3; k++)
            for (; live[k] < wanted[k]; live[k]++)
                make(k + 3 * (made++ % 8));
    };
    refill();
    for (auto _ : state)
    {
        AnimateSprites();
        refill();
    }
    benchmark::DoNotOptimize(gSprites[20].x2);
    state.SetItemsProcessed(state.iterations() * 64);
    gAnimVisualTaskCount = 0;
    ResetSpriteData();
}
BENCHMARK(BM_EffectSpritesFrame);

// A busy authored animation: the eruption's squash and rocks, a fire ring
// and spirals, will-o-wisp orbs, a stream of rainbow music notes and the
// protect wall's blend and colour rotation, 40 and more sprites at its
// peak; the whole script through RunAnim per iteration. fps counts the
// animation's frames per second of run time (60 is real time).
void BM_BusyAuthoredAnimation(benchmark::State &state)
{
    anim_world::Install(false);
    anim_world::InstallEffectSprites();
    anim_world::InstallNotesGlowsFightFire();
    gBattleAnimAttacker = 1;
    gBattleAnimTarget = 0;
    ScriptAsm *a = anim_world::BeginScript("busy");
    for (u16 tag : {10201, 10029, 10231, 10072, 10280})
        AA_loadspritegfx(a, tag);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_MusicNotesRainbowBlend), 5, AnimArgs{});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_EruptionLaunchRocks), 5, AnimArgs{});
    AA_createsprite(a, ScrAddr(&gProtectSpriteTemplate), 0x82, AnimArgs{0, 0, 90});
    for (s16 i = 0; i < 8; i++)
        AA_createsprite(a, ScrAddr(&gFireBlastRingSpriteTemplate), 0x82, AnimArgs{0, 0, (s16)(i * 32)});
    for (s16 i = 0; i < 6; i++)
        AA_createsprite(a, ScrAddr(&gFireSpiralOutwardSpriteTemplate), 0x82, AnimArgs{0, 0, 40, (s16)(i * 2)});
    for (s16 i = 0; i < 4; i++)
        AA_createsprite(a, ScrAddr(&gWillOWispOrbSpriteTemplate), 0x82, AnimArgs{0, 0, (s16)(i & 1)});
    for (s16 i = 0; i < 16; i++)
    {
        AA_createsprite(a, ScrAddr(&gWavyMusicNotesSpriteTemplate), 0x82, AnimArgs{(s16)(i % 8), (s16)(i % 4), 4});
        AA_delay(a, 2);
    }
    AA_waitforvisualfinish(a);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_MusicNotesClearRainbowBlend), 5, AnimArgs{});
    AA_waitforvisualfinish(a);
    for (u16 tag : {10201, 10029, 10231, 10072, 10280})
        AA_unloadspritegfx(a, tag);
    AA_end(a);
    anim_world::FinishScript();
    int64_t frames = 0;
    for (auto _ : state)
    {
        anim_world::Report r = anim_world::RunAnim(anim_world::Kind::General, anim_world::kScriptEntry, 2000);
        frames += r.frames;
        if (!r.ended || !r.errors.empty())
        {
            state.SkipWithError("the animation did not end cleanly");
            break;
        }
    }
    state.counters["fps"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyAuthoredAnimation)->Unit(benchmark::kMillisecond);

}   // namespace
BENCHMARK_MAIN();
