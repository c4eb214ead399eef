// The battle rules' small world on the attack world: the battle world's
// scripts installed (each label its own script), two battlers (or four)
// with plain stats, the AI records and traced calls cleared, and
// helpers that count the random draws a rule made and find seeds whose
// draws fall a given way.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_world.h"
#include "critter_world.h"
#include "overworld/overworld.h"
#include "field_call_trace.h"
#include "game_reset.h"
#include "system/heap.h"
#include "system/random.h"

namespace battle_rules {


class RulesWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        // The engine as the boot leaves it: the commands that open other
        // screens (the index entry, the summary screen) make tasks, fades
        // and sprites, and find none an earlier case left.
        orvane_test::ResetGamePools();
        AllocateBattleResources();
        attack_world::InstallTypeChart();
        attack_world::InstallMoves();
        attack_world::ResetPipelineState();
        gBattleStruct->atkCancellerTracker = 0;
        memset(gTakenDmg, 0, sizeof(gTakenDmg));
        memset(gTakenDmgByBattler, 0, sizeof(gTakenDmgByBattler));
        memset(gChosenMoveByBattler, 0, sizeof(gChosenMoveByBattler));
        memset(gEnigmaBerries, 0, sizeof(gEnigmaBerries));
        gRecordedAbilityBattle = {0xFF, 0xFF};
        gRecordedItemEffectBattle = {0xFF, 0xFF};
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
        for (u8 b = 0; b < MAX_BATTLERS_COUNT; b++)
        {
            gPlayerParty[b] = battle_world::MakeCritter(battle_world::kSwift, 10);
            gEnemyParty[b] = battle_world::MakeCritter(battle_world::kSwift, 10);
        }
        gBattlescriptCurrInstr = Start();
        SeedRng(0);
    }
    void TearDown() override
    {
        gFieldCallTrace = nullptr;
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // The position the rules start from: a script of its own.
    static PcAddr Start()
    {
        return BattleScriptLabel(BattleScript_MoveEnd);
    }
    static PcAddr L(const u8 *label)
    {
        return BattleScriptLabel(label);
    }
    // Four battlers in position order, all present.
    static void MakeDouble()
    {
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
        gBattlersCount = 4;
    }
    static PcAddr StackTop()
    {
        return attack_world::StackTop();
    }
    static u8 StackSize()
    {
        return gBattleResources->battleScriptsStack->size;
    }
    // The commands of a kind a battler's controller was sent.
    static int SentCount(u8 battler, u8 command)
    {
        int n = 0;
        for (const attack_world::Sent &s : attack_world::sSent)
            n += s.battler == battler && s.command == command;
        return n;
    }
};

// The number of draws from the state `from` to the generator's state now
// (-1 when more than 1000).
inline int DrawsSince(u32 from)
{
    u32 now = gRngValue;
    gRngValue = from;
    int n = 0;
    while (gRngValue != now && n <= 1000)
    {
        Random();
        n++;
    }
    gRngValue = now;
    return n <= 1000 ? n : -1;
}

// A generator state whose next draws satisfy the predicates in order (the
// generator is left at it).
inline u32 StateWhere(const std::vector<std::function<bool(u16)>> &wants)
{
    for (u32 seed = 0; seed <= 0xFFFF; seed++)
    {
        SeedRng((u16)seed);
        bool ok = true;
        for (const auto &want : wants)
            ok = ok && want(Random());
        if (ok)
        {
            SeedRng((u16)seed);
            return gRngValue;
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
    return gRngValue;
}

}   // namespace battle_rules
