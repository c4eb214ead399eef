// The battle's own work in one frame of a running battle with four idle
// battlers (the engine's state function, each controller, the sprite,
// text, fade and task steps), and one command encoded and marked for a
// controller.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_scene/battle_controllers.h"
#include "critter_world.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/heap.h"

namespace {

void SetUpBattle()
{
    critter_world::Install();
    InitHeap(gHeap, HEAP_SIZE);
    ResetSpriteData();
    ResetTasks();
    ResetPaletteFade();
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    SetUpBattleVars();
    InitBattleControllers();
    // The set-up functions install the controllers' run functions.
    BattleMainCB1();
}

void BM_BattleFrameFourIdleBattlers(benchmark::State &state)
{
    SetUpBattle();
    for (auto _ : state)
    {
        BattleMainCB1();
        BattleMainCB2();
    }
    benchmark::DoNotOptimize(gBattleControllerExecFlags);
}
BENCHMARK(BM_BattleFrameFourIdleBattlers);

void BM_EncodeAndMark(benchmark::State &state)
{
    SetUpBattle();
    gBattleTypeFlags = 0;
    u8 battler = 0;
    for (auto _ : state)
    {
        gActiveBattler = battler;
        BtlController_EmitPrintString(BUFFER_A, 0x0123);
        MarkBattlerForControllerExec(battler);
        gBattleControllerExecFlags = 0;
        battler = (u8)((battler + 1) & 3);
    }
    benchmark::DoNotOptimize(gBattleBufferA);
}
BENCHMARK(BM_EncodeAndMark);

}   // namespace

BENCHMARK_MAIN();
