// One end-of-turn pass over four battlers with every timer, weather and
// per-battler condition running, each script it starts ending at once and
// the controllers finishing every command at once.
#include <benchmark/benchmark.h>

#include <cstring>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "system/heap.h"

namespace {

// Times one end-of-turn pass in a four-battler double battle, driven through gBattleMainFunc as a
// frame loop would drive it. Fixed state is built once; before each pass the conditions are armed
// again and the main function is pointed at HandleEndTurn_ContinueBattle, then called until it
// becomes HandleTurnActionSelectionState. The scripts started on the way are cut to the single
// byte kEnd2, so the time goes to the engine's own walk and not to script contents.
constexpr u8 kEnd2 = 0x3E;

// Each call starts from a newly initialised heap, so InitHeap has to come before
// AllocateBattleResources, whose stacks ArmConditions later reaches through gBattleResources.
void SetUpBattle()
{
    critter_world::Install();
    InitHeap(gHeap, HEAP_SIZE);
    AllocateBattleResources();
    attack_world::InstallMoves();
    attack_world::ResetPipelineState();
    gBattleCommandObserver = nullptr;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattlersCount = 4;
    // Every script the end of a turn starts is a lone end2.
    for (u8 *label : {BattleScript_SideStatusWoreOff, BattleScript_SafeguardEnds, BattleScript_WishComesTrue,
                      BattleScript_RainContinuesOrEnds, BattleScript_DamagingWeatherContinues,
                      BattleScript_SandStormHailEnds, BattleScript_SunlightContinues, BattleScript_SunlightFaded,
                      BattleScript_IngrainTurnHeal, BattleScript_LeechSeedTurnDrain, BattleScript_PoisonTurnDmg,
                      BattleScript_BurnTurnDmg, BattleScript_NightmareTurnDmg, BattleScript_CurseTurnDmg,
                      BattleScript_WrapTurnDmg, BattleScript_WrapEnds, BattleScript_DisabledNoMore,
                      BattleScript_EncoredNoMore, BattleScript_YawnMakesAsleep,
                      BattleScript_CritterTookFutureAttack, BattleScript_PerishSongCountGoesDown,
                      BattleScript_PerishSongTakesLife})
        label[0] = kEnd2;
}

// Arms every condition anew, so each pass does the same work.
void ArmConditions()
{
    for (u8 b = 0; b < 4; b++)
    {
        BattleCritter &mon = gBattleCritters[b];
        mon.maxHP = 160;
        mon.hp = 150;
        mon.moves[0] = attack_world::kMoveNormal;
        mon.pp[0] = 5;
        gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
        DisableStruct &d = gDisableStructs[b];
        d.disabledMove = attack_world::kMoveNormal;
        d.disableTimer = 2;
        d.encoredMove = attack_world::kMoveNormal;
        d.encoredMovePos = 0;
        d.encoreTimer = 2;
        d.chargeTimer = 2;
        d.tauntTimer = 2;
        d.perishSongTimer = 2;
        // (b + 1) % 4 gives 1, 2, 3 and 0, so the low bits name a different battler from the one
        // being armed. The plain assignment also drops whatever the last pass left.
        gStatuses3[b] = STATUS3_ROOTED | STATUS3_LEECHSEED | (u32)((b + 1) % 4) | 0x10 | STATUS3_CHARGED_UP |
                        0x1000 | STATUS3_PERISH_SONG;
        mon.status2 = STATUS2_CURSED | 2 * 0x2000;
        gWishFutureKnock.wishCounter[b] = 2;
        gWishFutureKnock.futureSightCounter[b] = 2;
    }
    gBattleCritters[0].status1 = STATUS1_POISON;
    gBattleCritters[1].status1 = STATUS1_TOXIC_POISON;
    gBattleCritters[2].status1 = STATUS1_BURN;
    gBattleCritters[3].status1 = 2;
    // Added with |= to keep the curse flag the loop has just set on battler 3.
    gBattleCritters[3].status2 |= STATUS2_NIGHTMARE;
    for (u8 side = 0; side < NUM_BATTLE_SIDES; side++)
    {
        gSideStatuses[side] = SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN | SIDE_STATUS_SAFEGUARD;
        gSideTimers[side].reflectTimer = gSideTimers[side].lightscreenTimer = 2;
        gSideTimers[side].mistTimer = gSideTimers[side].safeguardTimer = 2;
    }
    gBattleWeather = B_WEATHER_RAIN_TEMPORARY;
    gWishFutureKnock.weatherDuration = 5;
    // Both stacks are emptied so that nothing left by one pass is resumed or piled up in the next.
    gBattleResources->battleCallbackStack->size = 0;
    gBattleResources->battleScriptsStack->size = 0;
}

void BM_EndTurnPassOverFourBattlers(benchmark::State &state)
{
    SetUpBattle();
    int frames = 0;
    for (auto _ : state)
    {
        ArmConditions();
        gBattleMainFunc = HandleEndTurn_ContinueBattle;
        frames = 0;
        while (gBattleMainFunc != HandleTurnActionSelectionState && frames < 1000)
        {
            // Stands in for the controllers: a command marked in one call counts as done before
            // the next, so no state waits for it.
            gBattleControllerExecFlags = 0;
            gBattleMainFunc();
            frames++;
        }
    }
    // The loop gives up after 1000 calls, but a pass that finishes on its 1000th call is still
    // accepted, since the function is tested and not the count.
    if (gBattleMainFunc != HandleTurnActionSelectionState)
        state.SkipWithError("the end of the turn did not finish");
    // The count restarts at 0 for every pass, so this reports the last pass and not a sum.
    state.counters["frames"] = frames;
    benchmark::DoNotOptimize(gBattleCritters);
}
BENCHMARK(BM_EndTurnPassOverFourBattlers)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
