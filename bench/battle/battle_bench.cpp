// The battle's own work in one frame of a running battle with four idle
// battlers (the engine's state function, each controller, the sprite,
// text, fade and task steps), and one command encoded and marked for a
// controller; one command dispatched to completion by the player's
// controller, one flow command through the battle script runner, a
// used-move message built, one step of an HP bar drawn, ordering a
// four-battler turn and the move limitations of a battler; one hit script
// from the canceller to the result message, and the type chart walk; a
// frame of the player's action and move menus.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "constants/battle.h"
#include "pc_asset.h"
#include "pc_bytes.h"
#include "critter_world.h"
#include "attack_world.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/heap.h"

PC_SCRIPT_STORAGE(gBattleBenchScript, 16);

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
    // The set-up functions install the controllers' run functions; the
    // engine stays idle.
    gBattleMainFunc = BeginBattleIntroDummy;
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

void BM_CommandDispatchedToCompletion(benchmark::State &state)
{
    SetUpBattle();
    gBattleTypeFlags = 0;
    gBattleBufferA[0][0] = CONTROLLER_PLAYSE;
    gActiveBattler = 0;
    SetControllerToPlayer();
    for (auto _ : state)
    {
        gBattleControllerExecFlags = 1;
        gActiveBattler = 0;
        gBattlerControllerFuncs[0]();
    }
    benchmark::DoNotOptimize(gBattleControllerExecFlags);
}
BENCHMARK(BM_CommandDispatchedToCompletion);

void BM_FlowCommandThroughTheRunner(benchmark::State &state)
{
    SetUpBattle();
    AllocateBattleResources();
    // setbyte on a battle variable, then a goto back to it.
    u8 *s = gBattleBenchScript;
    s[0] = 0x2E;
    PcPutLe32(s + 1, PcAddrOf(gBattleCommunication));
    s[5] = 7;
    s[6] = 0x28;
    PcPutLe32(s + 7, PcAddrOf(s));
    gBattlescriptCurrInstr = PcAddrOf(s);
    gBattleControllerExecFlags = 0;
    for (auto _ : state)
    {
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        ResetBattleScriptBudget();
        HandleAction_RunBattleScript();
    }
    benchmark::DoNotOptimize(gBattleCommunication);
    FreeBattleResources();
}
BENCHMARK(BM_FlowCommandThroughTheRunner);

// A used-move message with three placeholders: the attacker's name, the
// grammar particle and the move's name with its closing mark.
void BM_BufferStringBattleUsedMove(benchmark::State &state)
{
    SetUpBattle();
    gBattleTypeFlags = BATTLE_TYPE_TRAINER;
    static const u8 kUsedX[] = {0xFD, 0x0F, 0xFD, 0x00, 0xFD, 0x01, 0xAB, 0xFF};
    memcpy(sText_AttackerUsedX, kUsedX, sizeof(kUsedX));
    memcpy(sText_SpaceIs, "\x00\xC3\xCD\x00\xFF", 5);
    memcpy(sText_ExclamationMark, "\xAB\xFF", 2);
    memcpy(gMoveNames[33], "\xCE\xBB\xBD\xC5\xC6\xBF\xFF", 7);
    for (u16 i = 0; i < 64; i++)
        sGrammarMoveUsedTable[i] = (u16)(i % 16 == 15 ? 0 : 100 + i);
    BattleMsgData data = {};
    data.currentMove = 33;
    gActiveBattler = 0;
    gBattlerAttacker = 1;
    memcpy(&gBattleBufferA[0][4], &data, sizeof(data));
    for (auto _ : state)
        BufferStringBattle(STRINGID_USEDMOVE);
    benchmark::DoNotOptimize(gDisplayedStringBattle);
}
BENCHMARK(BM_BufferStringBattleUsedMove);

// One step of a draining HP bar with its six tiles drawn.
void BM_MoveBattleBarStep(benchmark::State &state)
{
    SetUpBattle();
    AllocateBattleSpritesData();
    gSprites[3].oam.tileNum = 100;
    gSprites[3].data[5] = 4;
    gSprites[4].oam.tileNum = 200;
    for (auto _ : state)
    {
        SetBattleBarStruct(0, 3, 500, 400, 200);
        benchmark::DoNotOptimize(MoveBattleBar(0, 3, HEALTH_BAR, 0));
    }
    FreeBattleSpritesData();
}
BENCHMARK(BM_MoveBattleBarStep);

// Four battlers using moves of two priorities at four speeds.
void SetUpFourMovers()
{
    SetUpBattle();
    AllocateBattleResources();
    gBattlersCount = 4;
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        BattleCritter &critter = gBattleCritters[b];
        critter = BattleCritter{};
        for (s8 &stage : critter.statStages)
            stage = STAT_STAGE_NEUTRAL;
        critter.speed = (u16)(40 + 15 * b);
        critter.hp = 30;
        critter.moves[0] = critter_world::kMoveTackle;
        critter.moves[1] = critter_world::kMoveEmber;
        critter.pp[0] = 5;
        gBattlerPositions[b] = b;
        gChosenActionByBattler[b] = B_ACTION_USE_MOVE;
        gBattleStruct->chosenMovePositions[b] = b & 1;
    }
    gBattleMoves[critter_world::kMoveEmber].priority = 1;
}

void BM_OrderAFourBattlerTurn(benchmark::State &state)
{
    SetUpFourMovers();
    for (auto _ : state)
        SetActionsAndBattlersTurnOrder();
    benchmark::DoNotOptimize(gBattlerByTurnOrder);
    FreeBattleResources();
}
BENCHMARK(BM_OrderAFourBattlerTurn);

void BM_CheckMoveLimitations(benchmark::State &state)
{
    SetUpFourMovers();
    gDisableStructs[0].disabledMove = critter_world::kMoveEmber;
    u8 mask = 0;
    for (auto _ : state)
        mask |= CheckMoveLimitations(0, 0, MOVE_LIMITATIONS_ALL);
    benchmark::DoNotOptimize(mask);
    FreeBattleResources();
}
BENCHMARK(BM_CheckMoveLimitations);

// --- The attack pipeline ---

PC_SCRIPT_STORAGE(gBattleBenchHitScript, 64);

// Two battlers with hit points, a type chart filled to its capacity.
void SetUpHit()
{
    SetUpBattle();
    AllocateBattleResources();
    gBattleTypeFlags = 0;
    gBattlersCount = 2;
    for (u8 b = 0; b < 2; b++)
    {
        attack_world::SetBattler(b, attack_world::kNeutral, attack_world::kFire, 30000);
        gBattlerPositions[b] = b;
        gBattlerByTurnOrder[b] = b;
    }
    for (u32 i = 0; i + 3 <= TYPE_EFFECTIVENESS_CAPACITY - 3; i += 3)
    {
        gTypeEffectiveness[i] = (u8)(i / 3 % 17);
        gTypeEffectiveness[i + 1] = (u8)(i / 3 % 13);
        gTypeEffectiveness[i + 2] = (u8)(i % 2 ? 20 : 5);
    }
    gTypeEffectiveness[TYPE_EFFECTIVENESS_CAPACITY - 3] = TYPE_CHART_END;
    attack_world::InstallMoves();
    sCriticalHitChance[0] = 16;
    gBattlerAttacker = 0;
    gBattlerTarget = 1;
    gCurrentMove = attack_world::kMoveFire;
    gBattleScripting.dmgMultiplier = 1;
}

void BM_HitScriptFromCancelToResultMessage(benchmark::State &state)
{
    SetUpHit();
    attack_world::Load(gBattleBenchHitScript, sizeof(gBattleBenchHitScript), [](ScriptAsm *a) {
        BS_attackcanceler(a);
        BS_accuracycheck(a, ScrLabel("done"), 0);
        BS_attackstring(a);
        BS_ppreduce(a);
        BS_critcalc(a);
        BS_damagecalc(a);
        BS_typecalc(a);
        BS_adjustnormaldamage(a);
        BS_attackanimation(a);
        BS_waitanimation(a);
        BS_effectivenesssound(a);
        BS_healthbarupdate(a, 0);
        BS_datahpupdate(a, 0);
        BS_critmessage(a);
        BS_resultmessage(a);
        ScriptAsmLabel(a, "done");
        BS_end(a);
    });
    PcAddr start = PcAddrOf(gBattleBenchHitScript);
    // The script's last byte (the rest of the store is zero) is its end.
    PcAddr done = start + sizeof(gBattleBenchHitScript) - 1;
    while (done > start && gBattleBenchHitScript[done - start] == 0)
        done--;
    for (auto _ : state)
    {
        gBattlescriptCurrInstr = start;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        gMoveResultFlags = 0;
        gHitMarker = 0;
        gBattleCritters[0].pp[0] = 10;
        gBattleCritters[1].hp = 30000;
        gBattleScripting.animTurn = gBattleScripting.animTargetsHit = 0;
        ResetBattleScriptBudget();
        while (gBattlescriptCurrInstr != done && gCurrentActionFuncId == B_ACTION_EXEC_SCRIPT)
        {
            gBattleControllerExecFlags = 0;
            HandleAction_RunBattleScript();
        }
    }
    benchmark::DoNotOptimize(gBattleCritters[1].hp);
    gBattleControllerExecFlags = 0;
    FreeBattleResources();
}
BENCHMARK(BM_HitScriptFromCancelToResultMessage)->Unit(benchmark::kMicrosecond);

void BM_TypeCalcOverAFullChart(benchmark::State &state)
{
    SetUpHit();
    u8 flags = 0;
    for (auto _ : state)
    {
        gBattleMoveDamage = 100;
        flags |= TypeCalc(attack_world::kMoveFire, 0, 1);
    }
    benchmark::DoNotOptimize(flags);
    FreeBattleResources();
}
BENCHMARK(BM_TypeCalcOverAFullChart);

}   // namespace

// --- Healthboxes and the battle's sprite callbacks ---

#include "battle/battle_bg.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/party_status_summary.h"

namespace {

// A single wild battle's two healthboxes, battler sprites and shadows, on
// the battle's layers and windows.
void SetUpScene()
{
    critter_world::Install();
    InitHeap(gHeap, HEAP_SIZE);
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetTasks();
    ResetPaletteFade();
    InitBattleBgsVideo();
    AllocateBattleSpritesData();
    AllocateCritterSpritesGfx();
    gBattleStruct = (BattleStruct *)AllocZeroed(sizeof(BattleStruct));
    gBattleTypeFlags = 0;
    gBattlersCount = 2;
    CreateCritter(&gPlayerParty[0], critter_world::kPlain, 50, 0, FALSE, 0, OT_ID_PLAYER_ID, 0);
    CreateCritter(&gEnemyParty[0], critter_world::kPlain, 50, 0, FALSE, 0, OT_ID_PLAYER_ID, 0);
    for (u8 b = 0; b < 2; b++)
    {
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = 0;
        gBattlerSpriteIds[b] = CreateSprite(&gCritterSpritesGfxPtr->templates[b], 100, 60, 0);
    }
    for (u8 step = 0; !BattleLoadAllHealthBoxesGfx(step); step++)
    {
    }
    for (u8 b = 0; b < 2; b++)
    {
        gHealthboxSpriteIds[b] = CreateBattlerHealthboxSprites(b);
        InitBattlerHealthboxCoords(b);
    }
}

void TearDownScene()
{
    FreeCritterSpritesGfx();
    FreeBattleSpritesData();
    Free(gBattleStruct);
    gBattleStruct = nullptr;
}

void BM_UpdateHealthboxAttributeAll(benchmark::State &state)
{
    SetUpScene();
    for (auto _ : state)
        UpdateHealthboxAttribute(gHealthboxSpriteIds[0], &gPlayerParty[0], HEALTHBOX_ALL);
    TearDownScene();
}
BENCHMARK(BM_UpdateHealthboxAttributeAll)->Unit(benchmark::kMicrosecond);

// One frame of sprite callbacks: the opponent's shadow, both bounces and a
// party summary riding with its tray.
void BM_ShadowBounceAndSummaryFrame(benchmark::State &state)
{
    SetUpScene();
    LoadAndCreateEnemyShadowSprites();
    gEnemyCritterElevation[critter_world::kPlain] = 8;
    SetBattlerShadowSpriteCallback(1, critter_world::kPlain);
    DoBounceEffect(0, BOUNCE_HEALTHBOX, 7, 1);
    DoBounceEffect(0, BOUNCE_CRITTER, 6, 2);
    HpAndStatus party[PARTY_SIZE] = {{10, {}, 0}, {0, {}, 0}, {5, {}, 8}, {0xFFFF, {}, 0}, {0xFFFF, {}, 0}, {0xFFFF, {}, 0}};
    CreatePartyStatusSummarySprites(1, party, TRUE, FALSE);
    for (auto _ : state)
        AnimateSprites();
    TearDownScene();
}
BENCHMARK(BM_ShadowBounceAndSummaryFrame)->Unit(benchmark::kNanosecond);

}   // namespace

// --- The player's menus ---

#include "battle_scene/battle_controller_player.h"
#include "system/main.h"

namespace {

// One frame of a player's menu input state with no key pressed: the
// battler's healthbox and sprite bounce, then the sprites step.
void MenuInputFrame(benchmark::State &state, void (*input)(void), bool doubles)
{
    SetUpScene();
    gBattleTypeFlags = doubles ? BATTLE_TYPE_DOUBLE : 0;
    ChooseMoveStruct info = {};
    info.moves[0] = 1;
    info.currentPp[0] = 10;
    info.maxPp[0] = 20;
    gActiveBattler = 0;
    BtlController_EmitChooseMove(BUFFER_A, doubles, FALSE, &info);
    gNumberOfMovesToChoose = 1;
    gMain.newKeys = 0;
    for (auto _ : state)
    {
        gActiveBattler = 0;
        input();
        AnimateSprites();
        UpdatePaletteFade();
    }
    EndBounceEffect(0, BOUNCE_HEALTHBOX);
    EndBounceEffect(0, BOUNCE_CRITTER);
    gBattleTypeFlags = 0;
    TearDownScene();
}

void BM_ActionMenuInputFrame(benchmark::State &state)
{
    MenuInputFrame(state, HandleInputChooseAction, false);
}
BENCHMARK(BM_ActionMenuInputFrame)->Unit(benchmark::kNanosecond);

// The move menu of a double battle also previews the move's targets.
void BM_MoveMenuInputFrame(benchmark::State &state)
{
    MenuInputFrame(state, HandleInputChooseMove, true);
}
BENCHMARK(BM_MoveMenuInputFrame)->Unit(benchmark::kNanosecond);

}   // namespace

BENCHMARK_MAIN();
