// The battle rules on their common paths: a move canceller pass when the
// attacker has no condition, the after-hit ability case and a query case,
// and the ordinary held item check over four battlers that hold nothing
// that acts.
#include <benchmark/benchmark.h>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "critter_world.h"
#include "system/heap.h"

namespace {

constexpr u16 kItemIdle = 240;   // hold effect 1 at full hit points: nothing to do

void SetUpRules()
{
    critter_world::Install();
    InitHeap(gHeap, HEAP_SIZE);
    AllocateBattleResources();
    attack_world::InstallMoves();
    attack_world::ResetPipelineState();
    gBattleCommandObserver = nullptr;
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    critter_world::SetHoldEffect(kItemIdle, 1, 20);
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        gBattleCritters[b].item = kItemIdle;
        gBattleCritters[b].ability = (u8)(b + 1);
    }
    gSpecialStatuses[1].physicalDmg = 10;
}

void BM_CancellerPassWithNoCondition(benchmark::State &state)
{
    SetUpRules();
    for (auto _ : state)
    {
        gBattleStruct->atkCancellerTracker = 0;
        benchmark::DoNotOptimize(AtkCanceller_UnableToUseMove());
    }
    FreeBattleResources();
}
BENCHMARK(BM_CancellerPassWithNoCondition);

void BM_AbilityAfterAHit(benchmark::State &state)
{
    SetUpRules();
    for (auto _ : state)
        benchmark::DoNotOptimize(AbilityBattleEffects(ABILITYEFFECT_ON_DAMAGE, 1, 0, 0, 0));
    FreeBattleResources();
}
BENCHMARK(BM_AbilityAfterAHit);

void BM_AbilityQueryCount(benchmark::State &state)
{
    SetUpRules();
    for (auto _ : state)
        benchmark::DoNotOptimize(AbilityBattleEffects(ABILITYEFFECT_COUNT_OTHER_SIDE, 0, 46, 0, 0));
    FreeBattleResources();
}
BENCHMARK(BM_AbilityQueryCount);

void BM_ItemCheckOverFourBattlers(benchmark::State &state)
{
    SetUpRules();
    for (auto _ : state)
    {
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
            benchmark::DoNotOptimize(ItemBattleEffects(ITEMEFFECT_NORMAL, b, FALSE));
    }
    FreeBattleResources();
}
BENCHMARK(BM_ItemCheckOverFourBattlers);

}   // namespace

BENCHMARK_MAIN();
