// The move end run in mode 0 through its seventeen states when none of them
// has anything to do: no script installed, no controller command sent.
#include <benchmark/benchmark.h>

#include <cstring>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "pc_asset.h"
#include "system/heap.h"

PC_SCRIPT_STORAGE(gMoveEndBenchScript, 16);

namespace {

// Two battlers after a plain hit: the attacker flew up (so it stays hidden),
// the target's sprite was already restored, nothing reacts.
void SetUpIdleMoveEnd()
{
    critter_world::Install();
    InitHeap(gHeap, HEAP_SIZE);
    AllocateBattleResources();
    attack_world::InstallMoves();
    gBattleTypeFlags = 0;
    gBattlersCount = 2;
    for (u8 b = 0; b < 2; b++)
    {
        attack_world::SetBattler(b, attack_world::kNeutral, attack_world::kNeutral, 200);
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = b;
        gBattlerByTurnOrder[b] = b;
        gBattleCritters[b].moves[0] = attack_world::kMoveNormal;
    }
    memset(gSpecialStatuses, 0, sizeof(gSpecialStatuses));
    memset(gStatuses3, 0, sizeof(gStatuses3));
    memset(gProtectStructs, 0, sizeof(gProtectStructs));
    gStatuses3[0] = STATUS3_ON_AIR;
    gSpecialStatuses[1].restoredBattlerSprite = 1;
    gAbsentBattlerFlags = 0;
    gBattlerAttacker = 0;
    gBattlerTarget = 1;
    gCurrentMove = gChosenMove = attack_world::kMoveNormal;
    gHitMarker = HITMARKER_OBEYS;
    gMoveResultFlags = 0;
    gBattleScripting = BattleScripting{};
    gBattleControllerExecFlags = 0;
    gBattleCommandObserver = nullptr;
    attack_world::Load(gMoveEndBenchScript, sizeof(gMoveEndBenchScript), [](ScriptAsm *a) {
        BS_moveend(a, 0, 0);
        BS_end(a);
    });
}

void BM_MoveEndOverSeventeenIdleStates(benchmark::State &state)
{
    SetUpIdleMoveEnd();
    const PcAddr start = PcAddrOf(gMoveEndBenchScript);
    for (auto _ : state)
    {
        gBattlescriptCurrInstr = start;
        gBattleScripting.moveendState = 0;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        ResetBattleScriptBudget();
        HandleAction_RunBattleScript();
    }
    if (gBattlescriptCurrInstr != start + 3 || gBattleControllerExecFlags != 0)
        state.SkipWithError("the move end did not run through idle");
    benchmark::DoNotOptimize(gLastMoves);
}
BENCHMARK(BM_MoveEndOverSeventeenIdleStates);

}   // namespace

BENCHMARK_MAIN();
