// The attack pipeline's small world on the battle world: two battlers (or
// four) with chosen stats, types and abilities, a type chart with a
// foresight separator, the secondary effects' tables and scripts, and a
// runner that assembles a script into a storage object and runs it with the
// controllers finishing every command at once, recording the commands they
// were sent.
#pragma once
#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "constants/battle.h"
#include "critter/critter_info.h"
#include "pc_bytes.h"
#include "system/random.h"
#include "system/save_blocks.h"

namespace attack_world {

// Types of the chart.
constexpr u8 kNormal = 0, kTypeOne = 1, kTypeTwo = 2, kPoison = 3, kGround = 4, kTypeFive = 5, kGhost = 7,
             kSteel = 8, kNeutral = 9, kFire = 10, kWater = 11, kTypeTwelve = 12, kElectric = 13, kIce = 15;

// The chart: weaknesses, resistances and immunities, then the separator and
// the immunities foresight removes.
inline const u8 kTypeChart[] = {
    kFire,     kTypeTwelve,  20, kFire,   kIce,   20, kFire,   kWater, 5, kWater, kFire, 20,
    kNormal,   kTypeFive,   5,  kGround, kTypeTwo, 0, kElectric, kGround, 0,
    TYPE_CHART_FORESIGHT, TYPE_CHART_FORESIGHT, TYPE_CHART_FORESIGHT,
    kNormal,   kGhost,  0,  kTypeOne, kGhost, 0,
    TYPE_CHART_END,
};

inline void InstallTypeChart()
{
    memset(gTypeEffectiveness, 0, sizeof(gTypeEffectiveness));
    memcpy(gTypeEffectiveness, kTypeChart, sizeof(kTypeChart));
}

// Moves of the world: power, type, accuracy, effect, target, flags.
constexpr u16 kMoveNormal = 100;    // power 40, normal, accuracy 100
constexpr u16 kMoveFire = 101;     // power 40, fire
constexpr u16 kMoveGround = 102;     // power 100, ground, hits both foes
constexpr u16 kMoveStatus = 103;     // power 0, normal, a status move
constexpr u16 kMoveFalseSwipe = 104;     // power 40, normal, effect 101 (false swipe)
constexpr u16 kMoveThunder = 105;   // power 120, electric, accuracy 70, effect 152
constexpr u16 kMoveElectric = 106;     // power 40, electric

inline void SetMove(u16 move, u8 power, u8 type, u8 accuracy, u8 effect, u8 target = 0, u8 flags = 0x02,
                    u8 chance = 0)
{
    gBattleMoves[move] = BattleMove{effect, power, type, accuracy, 20, chance, target, 0, flags};
}

inline void InstallMoves()
{
    SetMove(kMoveNormal, 40, kNormal, 100, 0);
    SetMove(kMoveFire, 40, kFire, 100, 0);
    SetMove(kMoveGround, 100, kGround, 100, 0, 0x08);
    SetMove(kMoveStatus, 0, kNormal, 100, 0);
    SetMove(kMoveFalseSwipe, 40, kNormal, 100, 101);
    SetMove(kMoveThunder, 120, kElectric, 70, 152);
    SetMove(kMoveElectric, 40, kElectric, 100, 0);
}

// A battler with plain stats, neutral stages and the given types.
inline void SetBattler(u8 battler, u8 type1, u8 type2, u16 hp = 100, u8 ability = 0)
{
    BattleCritter &mon = gBattleCritters[battler];
    mon = BattleCritter{};
    mon.species = 1;
    mon.level = 50;
    mon.attack = mon.defense = mon.speed = mon.spAttack = mon.spDefense = 100;
    mon.hp = hp;
    mon.maxHP = hp < 100 ? 100 : hp;
    mon.type1 = type1;
    mon.type2 = type2;
    mon.ability = ability;
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
        mon.pp[slot] = 10;
    for (s8 &stage : mon.statStages)
        stage = STAT_STAGE_NEUTRAL;
    // The player's own creature, so it obeys.
    memcpy(&mon.otId, gSaveBlock2.playerTrainerId, sizeof(mon.otId));
    memcpy(mon.otName, gSaveBlock2.playerName, sizeof(mon.otName));
}

// A command a controller was sent: battler and its buffer A bytes.
struct Sent
{
    u8 battler;
    u8 command;
    std::vector<u8> bytes;
    u16 Word(u32 offset) const
    {
        return (u16)(bytes[offset] | bytes[offset + 1] << 8);
    }
};

inline std::vector<Sent> sSent;

inline void Observe(u8 battler, u8 command)
{
    const u8 *slot = gBattleBufferA[battler];
    sSent.push_back(Sent{battler, command, std::vector<u8>(slot, slot + 16)});
}

// The string ids printed, in order.
inline std::vector<u16> PrintedStrings()
{
    std::vector<u16> ids;
    for (const Sent &s : sSent)
        if (s.command == CONTROLLER_PRINTSTRING)
            ids.push_back(s.Word(2));
    return ids;
}

// A seed whose next Random() satisfies want (searched over every seed).
inline u16 SeedWhere(const std::function<bool(u16)> &want)
{
    for (u32 seed = 0; seed <= 0xFFFF; seed++)
    {
        SeedRng((u16)seed);
        if (want(Random()))
        {
            SeedRng((u16)seed);
            return (u16)seed;
        }
    }
    return 0;
}

// Assembles a script into storage (at most size bytes) and sets the position
// to its start.
inline void Load(u8 *storage, u32 size, const std::function<void(ScriptAsm *)> &build)
{
    memset(storage, 0, size);
    ScriptAsm a;
    ScriptAsmBegin(&a, storage, size, "attack world");
    build(&a);
    ScriptAsmFinish(&a);
    gBattlescriptCurrInstr = PcAddrOf(storage);
}

// Runs commands, each controller finishing at once, until the script ends,
// reaches stop or steps run out; the steps taken.
inline int RunScript(PcAddr stop = 0, int steps = 64)
{
    int n = 0;
    while (n < steps && gCurrentActionFuncId != B_ACTION_TRY_FINISH && gCurrentActionFuncId != B_ACTION_FINISHED &&
           (stop == 0 || gBattlescriptCurrInstr != stop))
    {
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
        n++;
    }
    gBattleControllerExecFlags = 0;
    return n;
}

// Clears the battle globals the pipeline reads and sets two battlers up:
// battler 0 the attacker, battler 1 the target, every battler present, in
// battler order, with neutral types.
inline void ResetPipelineState()
{
    gBattlersCount = 2;
    for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
    {
        gBattlerPositions[b] = b;
        gBattlerPartyIndexes[b] = b;
        gBattlerByTurnOrder[b] = b;
        SetBattler(b, kNeutral, kNeutral);
    }
    memset(gProtectStructs, 0, sizeof(gProtectStructs));
    memset(gSpecialStatuses, 0, sizeof(gSpecialStatuses));
    memset(gDisableStructs, 0, sizeof(gDisableStructs));
    memset(gStatuses3, 0, sizeof(gStatuses3));
    memset(gSideStatuses, 0, sizeof(gSideStatuses));
    memset(gSideTimers, 0, sizeof(gSideTimers));
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    memset(&gWishFutureKnock, 0, sizeof(gWishFutureKnock));
    gBattleTypeFlags = 0;
    gTrainerBattleOpponent_A = 0;   // not the secret base's, where foes may steal
    gBattleWeather = 0;
    gBattleOutcome = 0;
    gBattlerAttacker = 0;
    gBattlerTarget = 1;
    gCurrentMove = kMoveNormal;
    gCurrMovePos = 0;
    gCurrentTurnActionNumber = 0;
    gMoveResultFlags = 0;
    gHitMarker = 0;
    gCritMultiplier = 1;
    gDynamicBasePower = 0;
    gAbsentBattlerFlags = 0;
    gBattleScripting = BattleScripting{};
    gBattleScripting.dmgMultiplier = 1;
    gPauseCounterBattle = 0;   // a wait an earlier script left part way
    gBattleControllerExecFlags = 0;
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    ResetBattleScriptBudget();
    sSent.clear();
    gBattleCommandObserver = Observe;
}

// The script stack's top entry, 0 when empty.
inline PcAddr StackTop()
{
    const BattleScriptsStack *s = gBattleResources->battleScriptsStack;
    return s->size != 0 ? s->ptr[s->size - 1] : 0;
}

}   // namespace attack_world
