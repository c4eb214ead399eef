// The switching and action flow commands: the forced switch with its level
// test and random replacement, the spread-move target walk, the first-turn,
// no-damage and no-HP jumps, the cure of a battler leaving the field and the
// two commands that end the action or the turn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter/critter.h"
#include "heap_support.h"
#include "system/heap.h"
#include "system/random.h"

using namespace attack_world;

// A script here is one command of at most 6 bytes followed by two end commands, so 64 bytes leave
// ample room.
#define FLOW_STORE_SIZE 64
PC_SCRIPT_STORAGE(gFlowTestStore, FLOW_STORE_SIZE);

namespace {

// Each test plants battle state, has RunOne assemble and run one command, and then reads the
// outcome from where gBattlescriptCurrInstr rests: just past the command, on the label "to", on
// the force-out script, or still at the start for the commands that finish an action or a turn.
class ActionFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallMoves();
        ResetPipelineState();
        // Both parties start empty, so a slot holds a member only if a test puts one there.
        for (Critter &c : gPlayerParty)
            ZeroCritterData(&c);
        for (Critter &c : gEnemyParty)
            ZeroCritterData(&c);
    }
    void TearDown() override
    {
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // The layout is the command, BS_end at offset length, then "to" at length + 1. For a 5-byte
    // command, falling through rests at offset 5 and jumping at offset 6. The length passed must
    // match the assembled size, or Advanced and Jumped look at the wrong place.
    void RunOne(const std::function<void(ScriptAsm *)> &command, u32 length)
    {
        length_ = length;
        // Set again on each run because a command can leave B_ACTION_FINISHED behind, as
        // finishaction does before the next run of the last test.
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        Load(gFlowTestStore, sizeof(gFlowTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "to");
            BS_end2(a);
        });
        // No controller counts as busy when the script starts, whatever an earlier run left
        // pending.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    PcAddr Start() const { return PcAddrOf(gFlowTestStore); }
    bool Advanced() const { return gBattlescriptCurrInstr == Start() + length_; }
    bool Jumped() const { return gBattlescriptCurrInstr == Start() + length_ + 1; }
    // Success leaves the test's own storage, so this excludes both Advanced and Jumped.
    bool ForcedOut() const { return gBattlescriptCurrInstr == BattleScriptLabel(BattleScript_SuccessForceOut); }
    // Fills the enemy party: able members by default.
    static void EnemyParty(std::initializer_list<const char *> kinds)
    {
        u32 slot = 0;
        for (const char *k : kinds)
        {
            // The slot is not checked against the party size, so the list must not be longer than
            // the party. Slots past a shorter list keep their contents, which is why callers zero
            // the party first.
            Critter &c = gEnemyParty[slot++];
            c = battle_world::MakeCritter(battle_world::kSlow, 20);
            // Only the first letter counts: "f" has no HP, "e" is an egg, "-" is an empty slot,
            // and another letter such as "a" leaves the member able.
            if (k[0] == 'f')
                battle_world::SetHp(&c, 0);
            if (k[0] == 'e')
            {
                u8 egg = 1;
                SetCritterData(&c, CRITTER_FIELD_IS_EGG, &egg);
            }
            if (k[0] == '-')
                ZeroCritterData(&c);
        }
    }
    // The label is the failure branch; success goes to the force-out script instead.
    void Force() { RunOne([](ScriptAsm *a) { BS_forcerandomswitch(a, ScrLabel("to")); }, 5); }
    u32 length_ = 1;
};

TEST_F(ActionFlow, RoarAgainstAHigherLevelFollowsTheLevelTestAndNeverFailsOtherwise)
{
    for (u16 seed = 0; seed < 40; seed++)
    {
        SCOPED_TRACE(seed);
        // Equal or lower target: always out, no draw.
        ResetPipelineState();
        gBattleCritters[0].level = 30;
        gBattleCritters[1].level = 30;
        SeedRng(seed);
        // Comparing the generator's state shows that nothing was drawn, which the outcome alone
        // could not.
        u32 before = gRngValue;
        Force();
        EXPECT_TRUE(ForcedOut());
        EXPECT_EQ(gRngValue, before);
        // A target of 100 against 5: ((r * 105) >> 8) + 1 > 25.
        ResetPipelineState();
        gBattleCritters[0].level = 5;
        gBattleCritters[1].level = 100;
        SeedRng(seed);
        // 105 is the sum of the levels and 25 a quarter of the target's 100. A byte of 60 gives
        // (6300 >> 8) + 1 = 25 and fails; 61 gives (6405 >> 8) + 1 = 26 and succeeds.
        u32 r = Random() & 0xFF;
        bool out = ((r * 105) >> 8) + 1 > 25;
        // The prediction used up the first draw, so the seed is planted again for the command to
        // draw the same r.
        SeedRng(seed);
        Force();
        EXPECT_EQ(out ? ForcedOut() : Jumped(), true);
    }
}

TEST_F(ActionFlow, ATrainersForcedSwitchNeedsAnotherAbleMember)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        // The list only refers to its strings' array, which lives as long as the cases array
        // below. A Case copied out of it must not outlast it.
        std::initializer_list<const char *> party;
        bool out;
    };
    // The able members must outnumber those on the field: at least two in a single battle, three
    // in a plain double. Fainted members and eggs do not count.
    const Case cases[] = {
        {"single: only the target is able", BATTLE_TYPE_TRAINER, {"a", "f", "e", "-", "-", "-"}, false},
        {"single: one more able", BATTLE_TYPE_TRAINER, {"a", "f", "a", "-", "-", "-"}, true},
        {"plain double: two able are both on the field", BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE,
         {"a", "a", "f", "-", "-", "-"}, false},
        {"plain double: three able", BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, {"a", "a", "a", "-", "-", "-"}, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        for (Critter &m : gEnemyParty)
            ZeroCritterData(&m);
        EnemyParty(c.party);
        gBattleTypeFlags = c.battleType;
        gBattlersCount = (c.battleType & BATTLE_TYPE_DOUBLE) ? 4 : 2;
        Force();
        EXPECT_EQ(c.out ? ForcedOut() : Jumped(), true);
    }
}

TEST_F(ActionFlow, TheReplacementIsNeverOnTheFieldThePartnerAnEggOrFainted)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        std::set<u8> allowed;
    };
    // The party below has able members in slots 0, 2, 3 and 5. Slot 0 is the one leaving; in a
    // double slot 3 is the partner's as well, which leaves 2 and 5.
    const Case cases[] = {
        {"single", BATTLE_TYPE_TRAINER, {2, 3, 5}},
        {"double", BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, {2, 5}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        for (u16 seed = 0; seed < 60; seed++)
        {
            SCOPED_TRACE(seed);
            ResetPipelineState();
            gBattlersCount = (c.battleType & BATTLE_TYPE_DOUBLE) ? 4 : 2;
            gBattleTypeFlags = c.battleType;
            // Battler 1 on slot 0, its partner (battler 3) on slot 3.
            gBattlerPartyIndexes[1] = 0;
            gBattlerPartyIndexes[3] = 3;
            for (Critter &m : gEnemyParty)
                ZeroCritterData(&m);
            EnemyParty({"a", "e", "a", "a", "f", "a"});
            SeedRng(seed);
            Force();
            // Asserted first, because the chosen slot means nothing when the switch failed.
            ASSERT_TRUE(ForcedOut());
            u8 r = gBattleStruct->critterToSwitchIntoId[1];
            ASSERT_TRUE(c.allowed.count(r)) << (int)r;
            // The slot being left is expected here, apart from the replacement's slot checked
            // above.
            EXPECT_EQ(gBattleStruct->battlerPartyIndexes[1], 0);
        }
    }
}

TEST_F(ActionFlow, NaturalCureClearsTheStatusOfTheSlotItLeaves)
{
    // Ability 30 is the one that cures; 31 is the control, which must keep the status and send
    // nothing.
    for (u8 ability : {30, 31})
    {
        SCOPED_TRACE(ability);
        ResetPipelineState();
        sSent.clear();
        gBattleCritters[1].ability = ability;
        gBattleCritters[1].status1 = STATUS1_POISON;
        // Slot 4 differs from the battler's number 1, so the mask 1 << 4 checked below can only
        // come from the party slot.
        gBattleStruct->battlerPartyIndexes[1] = 4;
        RunOne([](ScriptAsm *a) { BS_switchoutabilities(a, 0); }, 2);
        EXPECT_TRUE(Advanced());
        if (ability != 30)
        {
            EXPECT_EQ(gBattleCritters[1].status1, (u32)STATUS1_POISON);
            EXPECT_TRUE(sSent.empty());
            continue;
        }
        EXPECT_EQ(gBattleCritters[1].status1, 0u);
        ASSERT_EQ(sSent.size(), 1u);
        EXPECT_EQ(sSent[0].battler, 1);
        EXPECT_EQ(sSent[0].command, CONTROLLER_SETCRITTERDATA);
        // The message carries the request in byte 1, the party slot mask in byte 2 and the new
        // status, zero, as a word from byte 3.
        EXPECT_EQ(sSent[0].bytes[1], REQUEST_STATUS_BATTLE);
        EXPECT_EQ(sSent[0].bytes[2], 1 << 4);
        EXPECT_EQ(sSent[0].Word(3), 0);
    }
}

TEST_F(ActionFlow, TheConditionJumps)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        std::function<void(ScriptAsm *)> command;
        u32 length;
        bool jumps;
    };
    // Battler 0 attacks and battler 1 is the target. In jumpifhasnohp operand 0 names the target
    // and 1 the attacker, and that extra operand makes it 6 bytes long instead of 5.
    const Case cases[] = {
        {"no damage taken", [] {}, [](ScriptAsm *a) { BS_jumpifnodamage(a, ScrLabel("to")); }, 5, true},
        {"physical damage", [] { gProtectStructs[0].physicalDmg = 1; },
         [](ScriptAsm *a) { BS_jumpifnodamage(a, ScrLabel("to")); }, 5, false},
        {"special damage", [] { gProtectStructs[0].specialDmg = 7; },
         [](ScriptAsm *a) { BS_jumpifnodamage(a, ScrLabel("to")); }, 5, false},
        {"first turn", [] { gDisableStructs[0].isFirstTurn = 2; },
         [](ScriptAsm *a) { BS_jumpifnotfirstturn(a, ScrLabel("to")); }, 5, false},
        {"not the first turn", [] { gDisableStructs[0].isFirstTurn = 0; },
         [](ScriptAsm *a) { BS_jumpifnotfirstturn(a, ScrLabel("to")); }, 5, true},
        {"the target has no HP", [] { gBattleCritters[1].hp = 0; },
         [](ScriptAsm *a) { BS_jumpifhasnohp(a, 0, ScrLabel("to")); }, 6, true},
        {"the attacker has HP", [] { gBattleCritters[1].hp = 0; },
         [](ScriptAsm *a) { BS_jumpifhasnohp(a, 1, ScrLabel("to")); }, 6, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        c.set();
        RunOne(c.command, c.length);
        EXPECT_EQ(c.jumps ? Jumped() : Advanced(), true);
    }
}

TEST_F(ActionFlow, TheSpreadMoveTargetWalkSkipsTheAttackerAndAbsentBattlers)
{
    gBattlersCount = 4;
    gBattlerAttacker = 1;
    // Battler 0 is absent and battler 1 attacks, so the walk from 0 first stops at 2.
    gAbsentBattlerFlags = 1u << 0;
    RunOne([](ScriptAsm *a) { BS_selectfirstvalidtarget(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattlerTarget, 2);
    // A single battle never walks on.
    RunOne([](ScriptAsm *a) { BS_jumpifnexttargetvalid(a, ScrLabel("to")); }, 5);
    EXPECT_TRUE(Advanced());
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    // Put back to 2, so the double's step to 3 does not depend on what the single-battle run left.
    gBattlerTarget = 2;
    RunOne([](ScriptAsm *a) { BS_jumpifnexttargetvalid(a, ScrLabel("to")); }, 5);
    EXPECT_TRUE(Jumped());
    EXPECT_EQ(gBattlerTarget, 3);
    RunOne([](ScriptAsm *a) { BS_jumpifnexttargetvalid(a, ScrLabel("to")); }, 5);
    EXPECT_TRUE(Advanced());
    // The failed walk leaves a target that is no valid battler, so a script may use gBattlerTarget
    // only on the jump branch.
    EXPECT_GE(gBattlerTarget, 4);
    // Everyone else absent: the first target is past the battlers.
    gAbsentBattlerFlags = 0xD;
    // 0xD marks battlers 0, 2 and 3, and battler 1 is the attacker, so the walk runs out at 4, the
    // battler count.
    RunOne([](ScriptAsm *a) { BS_selectfirstvalidtarget(a); }, 1);
    EXPECT_EQ(gBattlerTarget, 4);
}

TEST_F(ActionFlow, FinishingTheActionOrTheTurnLeavesThePosition)
{
    gBattlersCount = 4;
    gCurrentTurnActionNumber = 1;
    RunOne([](ScriptAsm *a) { BS_finishaction(a); }, 1);
    // The command does not step over itself; it ends the action through gCurrentActionFuncId.
    EXPECT_EQ(gBattlescriptCurrInstr, Start());
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_FINISHED);
    EXPECT_EQ(gCurrentTurnActionNumber, 1);
    RunOne([](ScriptAsm *a) { BS_finishturn(a); }, 1);
    EXPECT_EQ(gBattlescriptCurrInstr, Start());
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_FINISHED);
    // Moving the action number up to the battler count leaves no action of this turn to run,
    // whereas finishaction kept it at 1.
    EXPECT_EQ(gCurrentTurnActionNumber, 4);
    RunOne([](ScriptAsm *a) { BS_nop(a); }, 1);
    EXPECT_TRUE(Advanced());
}

}   // namespace
