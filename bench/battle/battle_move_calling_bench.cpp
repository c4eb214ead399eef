// The move-calling commands on their slow paths: conversion 2 when nothing
// resists the type that last hit (its 1000 draws and the scan), and
// metronome drawing against a forbidden list filled to its capacity.
#include <benchmark/benchmark.h>

#include <cstring>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "critter_world.h"
#include "system/heap.h"
#include "system/random.h"

// Times single battle script commands that pick a type or a move at random, each run from the
// start of a tiny script. SetUpCalling builds the battle and assembles the command under test into
// gCallingBenchStore; RunFromStart then points the script runner at it once per iteration. The
// random generator is seeded before the loop, not inside it, so the draws run on from one
// iteration to the next.
#define CALLING_BENCH_STORE_SIZE 32
PC_SCRIPT_STORAGE(gCallingBenchStore, CALLING_BENCH_STORE_SIZE);
PC_SCRIPT_STORAGE(gCallingBenchEffects, MOVE_EFFECTS_COUNT);

namespace {

void SetUpCalling(void (*build)(ScriptAsm *))
{
    critter_world::Install();
    InitHeap(gHeap, HEAP_SIZE);
    AllocateBattleResources();
    attack_world::InstallTypeChart();
    attack_world::InstallMoves();
    attack_world::ResetPipelineState();
    gBattleCommandObserver = nullptr;
    memset(gCallingBenchEffects, 0x3E, sizeof(gCallingBenchEffects));   // end2
    // Each effect gets its own one-byte script, so whichever move metronome draws, its effect's
    // script ends at once.
    for (u32 e = 0; e < MOVE_EFFECTS_COUNT; e++)
        gBattleScriptsForMoveEffects[e] = PcAddrOf(gCallingBenchEffects) + e;
    attack_world::Load(gCallingBenchStore, sizeof(gCallingBenchStore), [build](ScriptAsm *a) {
        build(a);
        // This end closes the path on success; the fail label lies behind it and is reached only
        // by a jump.
        BS_end(a);
        ScriptAsmLabel(a, "fail");
        BS_end2(a);
    });
}

void RunFromStart()
{
    gBattlescriptCurrInstr = PcAddrOf(gCallingBenchStore);
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    gBattleControllerExecFlags = 0;
    // The budget is renewed for each run, so commands spent in earlier iterations don't count
    // against this one.
    ResetBattleScriptBudget();
    HandleAction_RunBattleScript();
}

void BM_ConversionTwoWithNothingResisting(benchmark::State &state)
{
    SetUpCalling([](ScriptAsm *a) { BS_settypetorandomresistance(a, ScrLabel("fail")); });
    gLastLandedMoves[0] = attack_world::kMoveNormal;
    gLastHitByType[0] = attack_world::kTypeTwelve;   // no chart entry attacks with it
    SeedRng(1);
    for (auto _ : state)
    {
        RunFromStart();
        benchmark::DoNotOptimize(gBattlescriptCurrInstr);
    }
    FreeBattleResources();
}
BENCHMARK(BM_ConversionTwoWithNothingResisting)->Unit(benchmark::kMicrosecond);

void BM_MetronomeWithAFullForbiddenList(benchmark::State &state)
{
    SetUpCalling([](ScriptAsm *a) { BS_metronome(a); });
    // The ids run up from 300 without repeats, so every slot holds a distinct nonzero move.
    for (u32 i = 0; i < MOVES_FORBIDDEN_TO_COPY_COUNT; i++)
        sMovesForbiddenToCopy[i] = (u16)(300 + i);
    SeedRng(1);
    for (auto _ : state)
    {
        RunFromStart();
        benchmark::DoNotOptimize(gCurrentMove);
    }
    FreeBattleResources();
}
BENCHMARK(BM_MetronomeWithAFullForbiddenList)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
