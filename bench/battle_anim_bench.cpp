// The animation script interpreter's cost per command (a long run of
// argument commands in one poll), and the motion kernels' cost per step for
// 64 sprites on lines, arcs and circles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "gfx/sprite.h"
#include "system/trig.h"

// Times two parts of the battle animation code separately. The first benchmark assembles one
// script up front, then launches and polls it in every iteration, so assembly stays outside the
// timing. The second gives all sprites a motion and steps each once per iteration, restarting any
// that finish so the load stays steady. Both work on the game's global state.
#define BENCH_COMMANDS 2000

PC_SCRIPT_STORAGE(gBattleAnimBenchScript, BENCH_COMMANDS * 4 + 16);

namespace {

void FillSineTable()
{
    // A full turn is 256 entries; the 64 extra let a cosine be read a quarter turn on. Entry 64
    // holds 256, which stands for 1.0.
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
    // The end command counts as one more item.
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
    // Distances differ per sprite: sprite 10 goes from x 30 to 120 and from y 20 to 30.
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
        // The circle reuses the first four words, so these replace the line's values. Start angles
        // spread over the turn, from 0 to 252.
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
                // data[3] is tested before stepping, so a sprite found at zero is only restarted
                // in this pass.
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

}   // namespace
BENCHMARK_MAIN();
