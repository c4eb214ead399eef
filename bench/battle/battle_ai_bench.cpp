// The battle AI's cost per move choice: three scripts (a bad-move check, a
// faint seeker and a watcher of the target's hit points) over four moves,
// and a script that spends the whole command budget.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_ai_script_asm.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_main.h"
#include "constants/battle.h"
#include "critter/critter_info.h"
#include "system/heap.h"
#include "system/save_blocks.h"

namespace {

// Times one whole move choice, data set-up included, for battler 1 acting for trainer 1. Each
// benchmark builds the same two-battler field, assembles its scripts into gBattleAI_Scripts,
// enters their addresses in gBattleAI_ScriptsTable and sets the matching bits in the trainer's
// aiFlags. Both share these globals, so each rewrites the table and the flags before its timed
// loop starts.
void SetUpBattle()
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so the heap and the battle resources are set up on the first call only; the state
    // below is written again each time.
    static bool sReady;
    if (!sReady)
    {
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        sReady = true;
    }
    for (u16 &e : sDiscouragedPowerfulMoveEffects)
        e = 0xFFFF;
    // The second value comes to 40, 80, 0 and 160 for moves 1 to 4, which all fit a u8; only move
    // 4 has a nonzero first value.
    for (u16 m = 1; m <= 4; m++)
        gBattleMoves[m] = BattleMove{(u8)(m == 4 ? 7 : 0), (u8)(m == 3 ? 0 : 40 * m), 0, 100, 20, 0, 0, 0, 0x02};
    gBattleTypeFlags = BATTLE_TYPE_TRAINER;
    gTrainerBattleOpponent_A = 1;
    gBattlersCount = 2;
    gActiveBattler = 1;
    for (u8 b = 0; b < 2; b++)
    {
        gBattlerPositions[b] = b;
        BattleCritter &mon = gBattleCritters[b];
        mon = BattleCritter{};
        mon.species = 1;
        mon.level = 30;
        mon.hp = mon.maxHP = 80;
        mon.attack = mon.defense = mon.speed = mon.spAttack = mon.spDefense = 50;
        for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
        {
            mon.moves[i] = (u16)(1 + i);
            mon.pp[i] = 10;
        }
        for (s8 &s : mon.statStages)
            s = 6;
    }
}

void AssembleThreeScripts()
{
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "bench");
    ScriptAsmLabel(&a, "bad");
    AI_get_considered_move_power(&a);
    AI_if_equal(&a, 0, ScrLabel("useless"));
    AI_if_type_effectiveness(&a, 0, ScrLabel("useless"));
    AI_end(&a);
    ScriptAsmLabel(&a, "useless");
    AI_score(&a, -10);
    AI_end(&a);
    ScriptAsmLabel(&a, "faint");
    // The faint test comes first: a move that passes it takes 4 and ends, so it can't collect the
    // 2 for strength as well.
    AI_if_can_faint(&a, ScrLabel("kill"));
    AI_get_how_powerful_move_is(&a);
    AI_if_equal(&a, 2, ScrLabel("strong"));
    AI_end(&a);
    ScriptAsmLabel(&a, "kill");
    AI_score(&a, 4);
    AI_end(&a);
    ScriptAsmLabel(&a, "strong");
    AI_score(&a, 2);
    AI_end(&a);
    ScriptAsmLabel(&a, "watch");
    AI_if_hp_less_than(&a, AI_TARGET, 50, ScrLabel("low"));
    AI_call(&a, ScrLabel("random"));
    AI_end(&a);
    ScriptAsmLabel(&a, "low");
    AI_score(&a, 1);
    AI_end(&a);
    ScriptAsmLabel(&a, "random");
    AI_if_random_less_than(&a, 128, ScrLabel("low"));
    AI_end(&a);
    ScriptAsmFinish(&a);
    // Clearing the table drops entries left by the other benchmark; slots 0, 2 and 8 then pair
    // with bits 0, 2 and 8 of aiFlags, 0x105 in all.
    memset(gBattleAI_ScriptsTable, 0, sizeof(gBattleAI_ScriptsTable));
    gBattleAI_ScriptsTable[0] = ScriptAsmLabelAddr(&a, "bad");
    gBattleAI_ScriptsTable[2] = ScriptAsmLabelAddr(&a, "faint");
    gBattleAI_ScriptsTable[8] = ScriptAsmLabelAddr(&a, "watch");
    gTrainers[1].aiFlags = (1u << 0) | (1u << 2) | (1u << 8);
}

void BM_ChooseMoveThreeScripts(benchmark::State &state)
{
    SetUpBattle();
    AssembleThreeScripts();
    for (auto _ : state)
    {
        BattleAI_SetupAIData();
        benchmark::DoNotOptimize(BattleAI_ChooseMoveOrAction());
    }
}
BENCHMARK(BM_ChooseMoveThreeScripts)->Unit(benchmark::kMicrosecond);

void BM_ChooseMoveSpendingTheBudget(benchmark::State &state)
{
    SetUpBattle();
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "bench");
    ScriptAsmLabel(&a, "spin");
    // The jump goes back to its own label and no end follows, so only the command budget can stop
    // this script.
    AI_goto(&a, ScrLabel("spin"));
    ScriptAsmFinish(&a);
    memset(gBattleAI_ScriptsTable, 0, sizeof(gBattleAI_ScriptsTable));
    gBattleAI_ScriptsTable[0] = ScriptAsmLabelAddr(&a, "spin");
    gTrainers[1].aiFlags = 1;
    for (auto _ : state)
    {
        BattleAI_SetupAIData();
        benchmark::DoNotOptimize(BattleAI_ChooseMoveOrAction());
    }
}
BENCHMARK(BM_ChooseMoveSpendingTheBudget)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
