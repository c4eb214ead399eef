// The secondary move effects and the stat stage commands: the chance roll,
// the status conditions with their immunities, the other effects, the stat
// changes with mist, abilities and protection, stockpile, the attack
// maximum, the stage copy and the intimidate targets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "critter_world.h"
#include "heap_support.h"
#include "overworld/overworld.h"
#include "field_call_trace.h"
#include "system/heap.h"
#include "system/random.h"

using namespace attack_world;

// Room for one assembled script. RunOne rewrites the store on each call, and a script here is one
// command followed by an end and an end2, so a few bytes are in use at a time.
#define EFFECTS_STORE_SIZE 64
PC_SCRIPT_STORAGE(gEffectsTestStore, EFFECTS_STORE_SIZE);
// One script position per effect script.
PC_SCRIPT_STORAGE(gEffectScriptsStore, MOVE_EFFECT_SCRIPTS_COUNT * 4);

namespace {

constexpr u16 kMoveChance = 120;   // power 40, normal, secondary chance set per test
constexpr u16 kItemHeld = 50;

PcAddr Start()
{
    return PcAddrOf(gEffectsTestStore);
}

PcAddr EffectScriptAt(u8 id)
{
    return PcAddrOf(gEffectScriptsStore) + id * 4u;
}

PcAddr Label(const u8 *label)
{
    return BattleScriptLabel(label);
}

// The fixture runs real battle commands one at a time. Apply stores a pending effect and hands a
// one-byte command to RunOne, which assembles and executes it; Advanced and Jumped then read the
// outcome from the script position and the script stack.
class MoveEffects : public ::testing::Test
{
protected:
    // The heap has to exist before the battle resources are allocated, and those before a test
    // touches the script stack inside them. The status flags, the effect scripts and the trapping
    // moves are written here too, so the expected values in the tests come from these tables and
    // not from loaded data.
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallTypeChart();
        InstallMoves();
        ResetPipelineState();
        // Pairs of effect id and status bits, used as index and value below. Ids 1 to 6 carry bits
        // of status1 and the others bits of status2. An id that is not listed keeps the zero from
        // the memset.
        const u32 flags[][2] = {
            {1, STATUS1_SLEEP},       {2, STATUS1_POISON},     {3, STATUS1_BURN},
            {4, STATUS1_FREEZE},      {5, STATUS1_PARALYSIS},  {6, STATUS1_TOXIC_POISON},
            {7, STATUS2_CONFUSION},   {8, STATUS2_FLINCHED},   {10, STATUS2_UPROAR},
            {13, STATUS2_WRAPPED},    {29, STATUS2_RECHARGE},  {30, STATUS2_RAGE},
            {32, STATUS2_ESCAPE_PREVENTION}, {33, STATUS2_NIGHTMARE}, {53, STATUS2_LOCK_CONFUSE},
        };
        memset(sStatusFlagsForMoveEffects, 0, sizeof(sStatusFlagsForMoveEffects));
        for (const auto &f : flags)
            sStatusFlagsForMoveEffects[f[0]] = f[1];
        memset(gEffectScriptsStore, 0x3E, sizeof(gEffectScriptsStore));   // end2
        for (u8 id = 0; id < MOVE_EFFECT_SCRIPTS_COUNT; id++)
            sMoveEffectBS_Ptrs[id] = EffectScriptAt(id);
        // The position in this list matters: the wrap test uses move 132, the third entry, and
        // expects the message chooser 2.
        const u16 trapping[TRAPPING_MOVES_COUNT] = {130, 131, 132, 133, 134};
        memcpy(gTrappingMoves, trapping, sizeof(trapping));
        SetMove(kMoveChance, 40, kNormal, 100, 0);
        field_call_trace::gCalls.clear();
        gFieldCallTrace = field_call_trace::Record;
    }
    void TearDown() override
    {
        // The hooks are globals that outlive the fixture, so they are set back to null before the
        // scripts and the battle resources go away.
        gBattleCommandObserver = nullptr;
        gFieldCallTrace = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Assembles the command at the start of the store, then an end, then the label "blocked" with
    // an end2, and runs the script handler once. For a command of n bytes, going on leaves the
    // position at Start() + n and taking the jump to "blocked" leaves it at Start() + n + 1. Tests
    // with a jump argument tell the two results apart by that one byte.
    void RunOne(const std::function<void(ScriptAsm *)> &command)
    {
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        Load(gEffectsTestStore, sizeof(gEffectsTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "blocked");
            BS_end2(a);
        });
        // An earlier run in the same test may have sent a controller command, so the flags are
        // cleared and this command starts with no controller marked as busy.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    // The pending effect through one of the set-effect commands.
    void Apply(u8 effect, bool primary)
    {
        // With an empty stack, whatever lies on it after the run was pushed by this command. The
        // flinch test relies on that when it expects a size of 0.
        gBattleResources->battleScriptsStack->size = 0;
        // Entry 3 holds the pending effect, including the flag bits for the user and for
        // certainty. The set-effect command takes it from there and not from an argument in the
        // script.
        gBattleCommunication[3] = effect;
        if (primary)
            RunOne([](ScriptAsm *a) { BS_seteffectprimary(a); });
        else
            RunOne([](ScriptAsm *a) { BS_seteffectsecondary(a); });
    }
    // Both set-effect commands and the one with a chance are one byte long, so going on means
    // Start() + 1. This looks at the position and not at the stack.
    bool Advanced() const
    {
        return gBattlescriptCurrInstr == Start() + 1;
    }
    // Jumped to target with the position after the command pushed.
    bool Jumped(PcAddr target) const
    {
        // The pushed position is what lets the effect's script return behind the command, so both
        // halves are needed. A script entered without a push has to be compared directly, as the
        // flinch prevention is.
        return gBattlescriptCurrInstr == target && StackTop() == Start() + 1;
    }
};

// --- The chance roll ---

TEST_F(MoveEffects, AChanceOfTenAppliesOnRollsZeroToTen)
{
    gBattleMoves[kMoveChance].secondaryEffectChance = 10;
    gCurrentMove = kMoveChance;
    // The comparison includes the chance itself: with a chance of 10 a roll of 10 still applies
    // and 11 is the first that does not. The two values on either side of the limit pin this down,
    // and 0 and 99 are the ends of the range.
    for (u16 roll : {0, 1, 10, 11, 50, 99})
    {
        SCOPED_TRACE(roll);
        ResetPipelineState();
        // ResetPipelineState puts another move in place, so the move under test has to be chosen
        // again after it.
        gCurrentMove = kMoveChance;
        gBattleResources->battleScriptsStack->size = 0;
        gBattleCommunication[3] = MOVE_EFFECT_PARALYSIS;
        SeedWhere([roll](u16 r) { return r % 100 == roll; });
        RunOne([](ScriptAsm *a) { BS_seteffectwithchance(a); });
        bool applies = roll <= 10;
        EXPECT_EQ(gBattleCritters[1].status1, applies ? (u32)STATUS1_PARALYSIS : 0u);
        EXPECT_EQ(applies ? Jumped(EffectScriptAt(MOVE_EFFECT_PARALYSIS)) : Advanced(), true);
        // The pending effect is used up whether the roll succeeded or not. If it stayed, a later
        // set-effect command could apply it again.
        EXPECT_EQ(gBattleCommunication[3], 0);
    }
}

// The attacker's ability 32 turns 30 into 60, so a roll of 60 applies and 61 does not. At 50 the
// doubled chance reaches 100 and the effect counts as certain. The poison cases make this visible
// through the target's ability 17: a certain effect jumps to the prevention message, an uncertain
// one goes on silently, although the roll of 0 succeeds in both.
TEST_F(MoveEffects, AbilityThirtyTwoDoublesTheChanceAndFiftyBecomesCertain)
{
    struct Case
    {
        const char *name;
        u8 chance;
        u8 ability;
        u16 roll;
        u8 effect;
        u8 targetAbility;
        // A function and not an address, so the expected position is worked out when the case is
        // checked. The lambdas below capture nothing, which is what lets them convert to this
        // plain pointer type.
        PcAddr (*where)();
    };
    auto advanced = []() { return PcAddrOf(gEffectsTestStore) + 1; };
    auto paralysed = []() { return EffectScriptAt(MOVE_EFFECT_PARALYSIS); };
    auto prevented = []() { return Label(BattleScript_PSNPrevention); };
    const Case cases[] = {
        {"30 doubled to 60, roll 60", 30, 32, 60, MOVE_EFFECT_PARALYSIS, 0, paralysed},
        {"30 doubled to 60, roll 61", 30, 32, 61, MOVE_EFFECT_PARALYSIS, 0, advanced},
        {"30 undoubled, roll 31", 30, 0, 31, MOVE_EFFECT_PARALYSIS, 0, advanced},
        {"50 doubled is certain: the immunity shows", 50, 32, 0, MOVE_EFFECT_POISON, 17, prevented},
        {"50 undoubled: the immunity is silent", 50, 0, 0, MOVE_EFFECT_POISON, 17, advanced},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        SetBattler(0, kNeutral, kNeutral, 100, c.ability);
        SetBattler(1, kNeutral, kNeutral, 100, c.targetAbility);
        gBattleMoves[kMoveChance].secondaryEffectChance = c.chance;
        gCurrentMove = kMoveChance;
        gBattleResources->battleScriptsStack->size = 0;
        gBattleCommunication[3] = c.effect;
        u16 roll = c.roll;
        SeedWhere([roll](u16 r) { return r % 100 == roll; });
        RunOne([](ScriptAsm *a) { BS_seteffectwithchance(a); });
        EXPECT_EQ(gBattlescriptCurrInstr, c.where());
    }
}

TEST_F(MoveEffects, ACertainPendingEffectNeedsNoRollButAHitMove)
{
    gCurrentMove = kMoveChance;
    gBattleMoves[kMoveChance].secondaryEffectChance = 0;
    gBattleCommunication[3] = MOVE_EFFECT_BURN | MOVE_EFFECT_CERTAIN;
    // The seed itself is of no interest. Comparing the generator's state before and after the
    // command proves that no number was drawn.
    SeedRng(5);
    u32 before = gRngValue;
    RunOne([](ScriptAsm *a) { BS_seteffectwithchance(a); });
    EXPECT_EQ(gRngValue, before);
    EXPECT_EQ(gBattleCritters[1].status1, (u32)STATUS1_BURN);
    // A move without effect applies nothing.
    ResetPipelineState();
    gCurrentMove = kMoveChance;
    gMoveResultFlags = MOVE_RESULT_DOESNT_AFFECT_FOE;
    gBattleCommunication[3] = MOVE_EFFECT_BURN | MOVE_EFFECT_CERTAIN;
    // A value other than zero, so that the expectation below can see it being cleared. The path
    // for a move without effect has to drop both the pending effect and this one.
    gBattleScripting.multihitMoveEffect = 3;
    RunOne([](ScriptAsm *a) { BS_seteffectwithchance(a); });
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCritters[1].status1, 0u);
    EXPECT_EQ(gBattleCommunication[3], 0);
    EXPECT_EQ(gBattleScripting.multihitMoveEffect, 0);
}

// --- Status conditions ---

TEST_F(MoveEffects, StatusConditionsTheirImmunitiesAndMessages)
{
    // INFLICTED enters the effect's own script, ADVANCED goes on without a trace, and PREVENTED
    // enters a script that reports the immunity. NOT_AFFECTED goes on like ADVANCED but also marks
    // the move as not affecting the foe.
    enum Outcome
    {
        INFLICTED,
        ADVANCED,
        PREVENTED,
        NOT_AFFECTED,
    };
    struct Case
    {
        const char *name;
        u8 effect;
        u8 type;
        u8 ability;
        bool primary;
        u32 hitMarker;
        u32 status1Before;
        Outcome outcome;
        const u8 *prevention;
        u8 chooser;
    };
    // The marker stands for a status move in the cases below. It changes the message chooser, and
    // a condition that is inflicted uses it up, which the INFLICTED branch checks.
    const u32 kIgnore = HITMARKER_IGNORE_SAFEGUARD;
    // The pairs show one immunity in two situations: as a secondary effect it is silent, as a main
    // effect it has a message. The chooser for a prevention is 2 for a type with the marker set, 1
    // for an ability with the marker and 0 for an ability without it. Bad poison on a steel type
    // marks the move as without effect, but not when the target already has a condition, as the
    // burned case shows.
    const Case cases[] = {
        {"burn", MOVE_EFFECT_BURN, kNeutral, 0, false, 0, 0, INFLICTED, nullptr, 0},
        {"burn by a status move", MOVE_EFFECT_BURN, kNeutral, 0, true, kIgnore, 0, INFLICTED, nullptr, 1},
        {"a fire type stays unburned", MOVE_EFFECT_BURN, kFire, 0, false, 0, 0, ADVANCED, nullptr, 0},
        {"a fire type and a status move", MOVE_EFFECT_BURN, kFire, 0, true, kIgnore, 0, PREVENTED,
         BattleScript_BRNPrevention, 2},
        {"ability 41, a secondary effect", MOVE_EFFECT_BURN, kNeutral, 41, false, 0, 0, ADVANCED, nullptr, 0},
        {"ability 41, a status move", MOVE_EFFECT_BURN, kNeutral, 41, true, kIgnore, 0, PREVENTED,
         BattleScript_BRNPrevention, 1},
        {"already burned", MOVE_EFFECT_BURN, kNeutral, 0, false, 0, STATUS1_BURN, ADVANCED, nullptr, 0},
        {"a steel type is not poisoned", MOVE_EFFECT_POISON, kSteel, 0, false, 0, 0, ADVANCED, nullptr, 0},
        {"a poison type and a status move", MOVE_EFFECT_POISON, kPoison, 0, true, kIgnore, 0, PREVENTED,
         BattleScript_PSNPrevention, 2},
        {"ability 17, the main effect", MOVE_EFFECT_POISON, kNeutral, 17, true, 0, 0, PREVENTED,
         BattleScript_PSNPrevention, 0},
        {"bad poison against a steel type", MOVE_EFFECT_TOXIC, kSteel, 0, false, 0, 0, NOT_AFFECTED, nullptr, 0},
        {"bad poison against a burned steel type", MOVE_EFFECT_TOXIC, kSteel, 0, false, 0, STATUS1_BURN, ADVANCED,
         nullptr, 0},
        {"bad poison", MOVE_EFFECT_TOXIC, kNeutral, 0, false, 0, 0, INFLICTED, nullptr, 0},
        {"ability 7, a status move", MOVE_EFFECT_PARALYSIS, kNeutral, 7, true, kIgnore, 0, PREVENTED,
         BattleScript_PRLZPrevention, 1},
        {"ability 7, a secondary effect", MOVE_EFFECT_PARALYSIS, kNeutral, 7, false, 0, 0, ADVANCED, nullptr, 0},
        {"an ice type is not frozen", MOVE_EFFECT_FREEZE, kIce, 0, false, 0, 0, ADVANCED, nullptr, 0},
        {"ability 40", MOVE_EFFECT_FREEZE, kNeutral, 40, false, 0, 0, ADVANCED, nullptr, 0},
        {"freeze", MOVE_EFFECT_FREEZE, kNeutral, 0, false, 0, 0, INFLICTED, nullptr, 0},
        {"ability 72 keeps awake", MOVE_EFFECT_SLEEP, kNeutral, 72, false, 0, 0, ADVANCED, nullptr, 0},
        {"ability 15 keeps awake", MOVE_EFFECT_SLEEP, kNeutral, 15, false, 0, 0, ADVANCED, nullptr, 0},
        {"shield dust", MOVE_EFFECT_BURN, kNeutral, 19, false, 0, 0, ADVANCED, nullptr, 0},
        {"shield dust and a status move", MOVE_EFFECT_BURN, kNeutral, 19, true, kIgnore, 0, INFLICTED, nullptr, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        SetBattler(1, c.type, c.type, 100, c.ability);
        gBattleCritters[1].status1 = c.status1Before;
        gHitMarker = c.hitMarker;
        // No case expects a chooser of 9, so an entry the command failed to write cannot pass for
        // a valid one.
        gBattleCommunication[5] = 9;
        field_call_trace::gCalls.clear();
        // 0xFF is no battler, so any other value afterwards shows that an ability was recorded.
        gRecordedAbilityBattle = {0xFF, 0xFF};
        Apply(c.effect, c.primary);
        // The whole status word is compared with the table entry. That works for the conditions
        // inflicted here; sleep has a random turn count instead of a fixed value and is measured
        // in the next test.
        u32 value = sStatusFlagsForMoveEffects[c.effect];
        switch (c.outcome)
        {
        case INFLICTED:
            EXPECT_TRUE(Jumped(EffectScriptAt(c.effect)));
            EXPECT_EQ(gBattleCritters[1].status1, value);
            // One controller command goes out for a new condition, addressed to the afflicted
            // battler, so that its side stores the new status.
            ASSERT_EQ(sSent.size(), 1u);
            EXPECT_EQ(sSent[0].battler, 1);
            EXPECT_EQ(sSent[0].bytes[1], REQUEST_STATUS_BATTLE);
            EXPECT_EQ(gBattleCommunication[5], c.chooser);
            EXPECT_EQ(gHitMarker & kIgnore, 0u);
            break;
        case ADVANCED:
        case NOT_AFFECTED:
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(gBattleCritters[1].status1, c.status1Before);
            EXPECT_EQ(gMoveResultFlags, c.outcome == NOT_AFFECTED ? MOVE_RESULT_DOESNT_AFFECT_FOE : 0);
            EXPECT_TRUE(sSent.empty());
            break;
        case PREVENTED:
            EXPECT_TRUE(Jumped(Label(c.prevention)));
            EXPECT_EQ(gBattleCritters[1].status1, 0u);
            EXPECT_EQ(gBattleCommunication[5], c.chooser);
            // A prevention by type leaves the record alone; a prevention by ability has to record
            // it. The cases with ability 0 are the prevented fire and poison types.
            EXPECT_EQ(gRecordedAbilityBattle.battler != 0xFF, c.ability != 0);
            break;
        }
        // Burn, poison, bad poison and paralysis leave the marker and the effect id for the
        // synchronise step, while freeze and sleep do not. The id stays exactly the one applied,
        // so bad poison is still bad poison at this point.
        bool synchronised = c.outcome == INFLICTED && c.effect != MOVE_EFFECT_FREEZE && c.effect != MOVE_EFFECT_SLEEP;
        EXPECT_EQ((gHitMarker & HITMARKER_SYNCHRONISE_EFFECT) != 0, synchronised);
        if (synchronised)
        {
            EXPECT_EQ(gBattleStruct->synchronizeMoveEffect, c.effect);
        }
    }
}

TEST_F(MoveEffects, SleepUproarSunshineAndTheBattlersThatCannotBeAffected)
{
    // Sleep: two to five turns, unless an uproar is on.
    SeedWhere([](u16 r) { return (r & 3) == 3; });
    // The turn count sits in the low bits of status1 and is the roll's two low bits plus two. The
    // seed gives 3, so the target sleeps for 5 turns, the longest possible.
    Apply(MOVE_EFFECT_SLEEP, false);
    EXPECT_EQ(gBattleCritters[1].status1, 5u);
    ResetPipelineState();
    gBattleCritters[0].status2 |= STATUS2_UPROAR;
    Apply(MOVE_EFFECT_SLEEP, false);
    EXPECT_TRUE(Advanced());
    // The uproar belongs to battler 0 and still keeps battler 1 awake. The search through the
    // battlers stops at the one making the noise and leaves its number here.
    EXPECT_EQ(gActiveBattler, 0);
    // With ability 43 the target does not hear the uproar, so the same sleep effect now succeeds
    // while battler 0 is still at it.
    gBattleCritters[1].ability = 43;
    Apply(MOVE_EFFECT_SLEEP, false);
    EXPECT_NE(gBattleCritters[1].status1 & STATUS1_SLEEP, 0u);
    // Freezing fails in sunshine unless the weather is cancelled.
    ResetPipelineState();
    gBattleWeather = B_WEATHER_SUN;
    Apply(MOVE_EFFECT_FREEZE, false);
    EXPECT_TRUE(Advanced());
    // The sun is still set, but ability 77 on the attacker cancels the weather for the freeze
    // check on the target.
    gBattleCritters[0].ability = 77;
    Apply(MOVE_EFFECT_FREEZE, false);
    EXPECT_EQ(gBattleCritters[1].status1, (u32)STATUS1_FREEZE);
    // Safeguard, a substitute, a fainted battler.
    struct Case
    {
        const char *name;
        u16 sideStatus;
        u32 status2;
        u16 hp;
        u8 effect;
        bool primary;
        bool applies;
    };
    // Safeguard stops a secondary effect with an id up to confusion, but neither a main effect nor
    // pay day, whose id lies beyond. A substitute shields the target even from a main effect, yet
    // not a battler from an effect on itself. Zero HP stops confusion and leaves pay day working.
    const Case cases[] = {
        {"safeguard", SIDE_STATUS_SAFEGUARD, 0, 100, MOVE_EFFECT_CONFUSION, false, false},
        {"safeguard, the main effect", SIDE_STATUS_SAFEGUARD, 0, 100, MOVE_EFFECT_CONFUSION, true, true},
        {"safeguard stops nothing past confusion", SIDE_STATUS_SAFEGUARD, 0, 100, MOVE_EFFECT_PAYDAY, false, true},
        {"a substitute", 0, STATUS2_SUBSTITUTE, 100, MOVE_EFFECT_CONFUSION, true, false},
        {"on the attacker behind its substitute", 0, STATUS2_SUBSTITUTE, 100,
         MOVE_EFFECT_CONFUSION | MOVE_EFFECT_AFFECTS_USER, true, true},
        {"a fainted battler", 0, 0, 0, MOVE_EFFECT_CONFUSION, true, false},
        {"pay day from a fainted battler", 0, 0, 0, MOVE_EFFECT_PAYDAY, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // The user flag turns the direction round: the effect lands on battler 0, and the battler
        // kept for the script is the other one, hence the XOR with 1 below.
        bool self = c.effect & MOVE_EFFECT_AFFECTS_USER;
        u8 battler = self ? 0 : 1;
        gSideStatuses[1] = c.sideStatus;
        gBattleCritters[battler].status2 = c.status2;
        gBattleCritters[battler].hp = c.hp;
        Apply(c.effect, c.primary);
        // Confusion and pay day both enter their scripts when they work, so here any position
        // other than the next command means the effect was applied.
        EXPECT_EQ(!Advanced(), c.applies);
        EXPECT_EQ(gEffectBattler, battler);
        EXPECT_EQ(gBattleScripting.battler, battler ^ 1);
    }
}

// --- The other effects ---

TEST_F(MoveEffects, FlinchingOnlyALaterMover)
{
    // Flinching sets its bit and goes on without a script, so the status has to be checked next to
    // the position.
    Apply(MOVE_EFFECT_FLINCH, false);
    EXPECT_TRUE(Advanced());
    EXPECT_NE(gBattleCritters[1].status2 & STATUS2_FLINCHED, 0u);
    ResetPipelineState();
    gBattlerByTurnOrder[0] = 1;
    gBattlerByTurnOrder[1] = 0;
    // Battler 1 stands at place 0 of the turn order and action 1 is running, so it has already
    // acted. Flinching could not cost it anything this turn, and the bit stays clear.
    gCurrentTurnActionNumber = 1;
    Apply(MOVE_EFFECT_FLINCH, false);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCritters[1].status2 & STATUS2_FLINCHED, 0u);
    // Ability 39 silently, or with its message when certain (no push).
    ResetPipelineState();
    gBattleCritters[1].ability = 39;
    Apply(MOVE_EFFECT_FLINCH, false);
    EXPECT_TRUE(Advanced());
    Apply(MOVE_EFFECT_FLINCH, true);
    EXPECT_EQ(gBattlescriptCurrInstr, Label(BattleScript_FlinchPrevention));
    EXPECT_EQ(gBattleResources->battleScriptsStack->size, 0);
    EXPECT_EQ(gLastUsedAbility, 39);
}

// The roll modulo 3 is added to the id of burn: 0, 1 and 2 give the ids 3, 4 and 5, which are
// burn, freeze and paralysis. The array of expected states follows that order, and the jump goes
// to the script of the chosen effect, not to one of effect nine.
TEST_F(MoveEffects, EffectNineChoosesBurnFreezeOrParalysis)
{
    const u32 kStatus[3] = {STATUS1_BURN, STATUS1_FREEZE, STATUS1_PARALYSIS};
    for (u16 pick = 0; pick < 3; pick++)
    {
        SCOPED_TRACE(pick);
        ResetPipelineState();
        SeedWhere([pick](u16 r) { return r % 3 == pick; });
        Apply(MOVE_EFFECT_RANDOM_STATUS, false);
        EXPECT_EQ(gBattleCritters[1].status1, kStatus[pick]);
        EXPECT_TRUE(Jumped(EffectScriptAt((u8)(MOVE_EFFECT_BURN + pick))));
    }
    // The chosen effect keeps its own checks.
    ResetPipelineState();
    // The roll picks burn, which a fire type cannot get. No second choice is made, so the target
    // ends up with nothing.
    SetBattler(1, kFire, kFire);
    SeedWhere([](u16 r) { return r % 3 == 0; });
    Apply(MOVE_EFFECT_RANDOM_STATUS, false);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCritters[1].status1, 0u);
    // A battler with a condition: nothing, and no number drawn.
    ResetPipelineState();
    gBattleCritters[1].status1 = STATUS1_POISON;
    SeedRng(9);
    u32 before = gRngValue;
    Apply(MOVE_EFFECT_RANDOM_STATUS, false);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gRngValue, before);
    EXPECT_EQ(gBattleCritters[1].status1, (u32)STATUS1_POISON);
}

// Stealing depends on who attacks, the battle type, both held items, the target's ability and the
// record of knocked off items. The table changes these conditions a few at a time, starting from a
// steal that works.
TEST_F(MoveEffects, StealingAndKnockingOffItems)
{
    struct Case
    {
        const char *name;
        u8 attacker;
        u32 battleType;
        u16 attackerItem, targetItem;
        u8 targetAbility;
        bool knockedOff;
        PcAddr (*where)();
    };
    auto advanced = []() { return PcAddrOf(gEffectsTestStore) + 1; };
    auto stolen = []() { return Label(BattleScript_ItemSteal); };
    auto sticky = []() { return Label(BattleScript_StickyHoldActivates); };
    const Case cases[] = {
        {"the player's creature steals", 0, 0, 0, kItemHeld, 0, false, stolen},
        {"the target holds nothing", 0, 0, 0, 0, 0, false, advanced},
        {"sticky hold", 0, 0, 0, kItemHeld, 60, false, sticky},
        {"the thief holds an item", 0, 0, 1, kItemHeld, 0, false, advanced},
        {"the special berry", 0, 0, 0, 175, 0, false, advanced},
        {"mail", 0, 0, 0, 125, 0, false, advanced},
        {"a wild foe does not steal", 1, 0, 0, kItemHeld, 0, false, advanced},
        {"a link foe steals", 1, BATTLE_TYPE_LINK, 0, kItemHeld, 0, false, stolen},
        {"never in the trainer tower", 0, BATTLE_TYPE_TRAINER_TOWER, 0, kItemHeld, 0, false, advanced},
        {"the thief's own item was knocked off", 0, 0, 0, kItemHeld, 0, true, advanced},
        {"knocked off, but in a link battle", 0, BATTLE_TYPE_LINK, 0, kItemHeld, 0, true, stolen},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleTypeFlags = c.battleType;
        gBattlerAttacker = c.attacker;
        gBattlerTarget = c.attacker ^ 1;
        gBattleCritters[c.attacker].item = c.attackerItem;
        gBattleCritters[c.attacker ^ 1].item = c.targetItem;
        gBattleCritters[c.attacker ^ 1].ability = c.targetAbility;
        // One byte for each side with one bit for each party slot. Bit 0 of side 0 is the creature
        // in slot 0, here the player's thief. The mark keeps it from getting an item in an
        // ordinary battle and is ignored in a link battle.
        gWishFutureKnock.knockedOffCritters[0] = c.knockedOff ? 1 : 0;
        // A value other than zero, so the test can see that losing the item also releases the
        // target from the move its held item had locked in.
        gBattleStruct->choicedMove[c.attacker ^ 1] = 9;
        Apply(MOVE_EFFECT_STEAL_ITEM, false);
        PcAddr where = c.where();
        EXPECT_EQ(gBattlescriptCurrInstr, where);
        if (where == stolen())
        {
            EXPECT_EQ(StackTop(), Start() + 1);
            EXPECT_EQ(gLastUsedItem, kItemHeld);
            EXPECT_EQ(gBattleStruct->changedItems[c.attacker], kItemHeld);
            EXPECT_EQ(gBattleCritters[c.attacker ^ 1].item, 0);
            EXPECT_EQ(gBattleStruct->choicedMove[c.attacker ^ 1], 0);
            ASSERT_EQ(sSent.size(), 2u);
            // A link battle hands the commands to the link instead.
            if (c.battleType & BATTLE_TYPE_LINK)
                continue;
            // The thief's side is told about the new item first and the target's side about the
            // empty slot second. The item number is the 16-bit value at byte 3 of each command.
            EXPECT_EQ(sSent[0].battler, c.attacker);
            EXPECT_EQ(sSent[0].bytes[1], REQUEST_HELDITEM_BATTLE);
            EXPECT_EQ(sSent[0].Word(3), kItemHeld);
            EXPECT_EQ(sSent[1].battler, c.attacker ^ 1);
            EXPECT_EQ(sSent[1].Word(3), 0);
        }
        else
            EXPECT_EQ(gBattleCritters[c.attacker ^ 1].item, c.targetItem);
    }
    // Knock off marks the target's party slot of its side.
    ResetPipelineState();
    gBattleCritters[1].item = kItemHeld;
    // Slot 2 of side 1 must become bit 2, which is the value 4 in the byte of that side. A slot
    // other than 0 shows that the party index is used and not the battler number.
    gBattlerPartyIndexes[1] = 2;
    Apply(MOVE_EFFECT_KNOCK_OFF, false);
    EXPECT_TRUE(Jumped(Label(BattleScript_KnockedOff)));
    EXPECT_EQ(gWishFutureKnock.knockedOffCritters[1], 1 << 2);
    EXPECT_EQ(gBattleCritters[1].item, 0);
    EXPECT_EQ(gLastUsedItem, kItemHeld);
    // The first hit emptied the target's hand, so the second finds nothing to remove and goes on.
    Apply(MOVE_EFFECT_KNOCK_OFF, false);
    EXPECT_TRUE(Advanced());
    gBattleCritters[1].item = kItemHeld;
    gBattleCritters[1].ability = 60;
    Apply(MOVE_EFFECT_KNOCK_OFF, false);
    EXPECT_EQ(gBattlescriptCurrInstr, Label(BattleScript_StickyHoldActivates));
    EXPECT_EQ(gBattleCritters[1].item, kItemHeld);
}

TEST_F(MoveEffects, PayDayRecoilWrapAndTheLocks)
{
    // The level 50 attacker adds five coins a level, so 250 come on top of 1000.
    gPaydayMoney = 1000;
    Apply(MOVE_EFFECT_PAYDAY, false);
    EXPECT_EQ(gPaydayMoney, 1250);
    EXPECT_TRUE(Jumped(EffectScriptAt(MOVE_EFFECT_PAYDAY)));
    // 65400 plus 250 is 65650, too much for 16 bits. Without the clamp the sum would wrap round to
    // 114, so it stops at 65535.
    gPaydayMoney = 65400;
    Apply(MOVE_EFFECT_PAYDAY, false);
    EXPECT_EQ(gPaydayMoney, 65535);
    // The opponent's coins are not the player's.
    gBattlerAttacker = 1;
    gBattlerTarget = 0;
    gPaydayMoney = 10;
    Apply(MOVE_EFFECT_PAYDAY, false);
    EXPECT_EQ(gPaydayMoney, 10);
    ResetPipelineState();

    struct Recoil
    {
        u8 effect;
        s32 dealt;
        s32 damage;
    };
    // A quarter of 10 rounds down to 2 and a third to 3. A quarter of 2 and a third of 0 both come
    // to zero and are raised to 1, so recoil costs at least one point.
    for (const Recoil &r : {Recoil{MOVE_EFFECT_RECOIL_25, 10, 2}, Recoil{MOVE_EFFECT_RECOIL_33, 10, 3},
                            Recoil{MOVE_EFFECT_RECOIL_25, 2, 1}, Recoil{MOVE_EFFECT_RECOIL_33, 0, 1}})
    {
        gHpDealt = r.dealt;
        Apply(r.effect, false);
        EXPECT_EQ(gBattleMoveDamage, r.damage);
        EXPECT_TRUE(Jumped(EffectScriptAt(r.effect)));
    }

    // Wrap: three to six turns and the chooser of the move's message.
    gCurrentMove = 132;
    // The turn count is the roll's two low bits plus three, stored in status2 from bit 13 upwards.
    // A roll of 0 gives the minimum of 3.
    SeedWhere([](u16 r) { return (r & 3) == 0; });
    Apply(MOVE_EFFECT_WRAP, false);
    EXPECT_EQ(gBattleCritters[1].status2 & STATUS2_WRAPPED, 3u << 13);
    EXPECT_EQ(gBattleCommunication[5], 2);
    EXPECT_EQ(gBattleStruct->wrappedBy[1], 0);
    // The move number is kept as two bytes for each battler, low byte first, so battler 1 owns
    // bytes 2 and 3.
    EXPECT_EQ(gBattleStruct->wrappedMove[2] | gBattleStruct->wrappedMove[3] << 8, 132);
    // A target that is already wrapped is left alone: no new turn count and no script.
    Apply(MOVE_EFFECT_WRAP, false);
    EXPECT_TRUE(Advanced());
    ResetPipelineState();
    gCurrentMove = kMoveNormal;
    Apply(MOVE_EFFECT_WRAP, false);
    // The current move is not in the trapping list, so the search runs to its end and the chooser
    // is the length of the list.
    EXPECT_EQ(gBattleCommunication[5], TRAPPING_MOVES_COUNT);

    // The rampage lock stays on its command once, then goes on.
    ResetPipelineState();
    // The first run sets the lock and leaves the position where it was. The second finds the lock
    // already set and moves on. That one calls the handler directly, because Apply would assemble
    // the script again and start from the beginning.
    Apply(MOVE_EFFECT_THRASH, false);
    EXPECT_EQ(gBattlescriptCurrInstr, Start());
    EXPECT_NE(gBattleCritters[1].status2 & STATUS2_LOCK_CONFUSE, 0u);
    EXPECT_EQ(gLockedMoves[1], kMoveNormal);
    HandleAction_RunBattleScript();
    EXPECT_TRUE(Advanced());

    // Recharge, rage, escape prevention and nightmare.
    ResetPipelineState();
    Apply(MOVE_EFFECT_RECHARGE, false);
    EXPECT_NE(gBattleCritters[1].status2 & STATUS2_RECHARGE, 0u);
    // These four effects follow one another without a reset, so their bits add up and each check
    // masks its own. Rage lands on the attacker, the others on the target, and the escape
    // prevention also remembers battler 0 as its cause.
    EXPECT_EQ(gDisableStructs[1].rechargeTimer, 2);
    Apply(MOVE_EFFECT_RAGE, false);
    EXPECT_NE(gBattleCritters[0].status2 & STATUS2_RAGE, 0u);
    Apply(MOVE_EFFECT_PREVENT_ESCAPE, false);
    EXPECT_NE(gBattleCritters[1].status2 & STATUS2_ESCAPE_PREVENTION, 0u);
    EXPECT_EQ(gDisableStructs[1].battlerPreventingEscape, 0);
    Apply(MOVE_EFFECT_NIGHTMARE, false);
    EXPECT_NE(gBattleCritters[1].status2 & STATUS2_NIGHTMARE, 0u);
    EXPECT_TRUE(Advanced());
}

TEST_F(MoveEffects, EffectsWithoutWorkGoOnAndStatChangesJumpToTheirScripts)
{
    // Ids 0, 55-58 and 60-63 do nothing and the script goes on.
    for (u8 id : {0, 55, 56, 57, 58, 60, 61, 62, 63})
    {
        SCOPED_TRACE(id);
        ResetPipelineState();
        Apply(id, false);
        EXPECT_TRUE(Advanced());
    }
    struct Case
    {
        u8 effect;
        u8 battler;
        u8 stat;
        s8 stage;
        bool rise;
    };
    // Within a group the ids follow the order of the stats from attack on, so the offset 6 reaches
    // evasion and 3 special attack. Starting from the neutral stage 6, one step up gives 7, two up
    // 8, one down 5 and two down 4. The last case moves the change to the attacker.
    const Case cases[] = {
        {MOVE_EFFECT_ATK_PLUS_1, 1, STAT_ATK, 7, true},
        {MOVE_EFFECT_ATK_PLUS_1 + 6, 1, STAT_EVASION, 7, true},
        {MOVE_EFFECT_ATK_MINUS_1 + 2, 1, STAT_SPEED, 5, false},
        {MOVE_EFFECT_ATK_PLUS_2 + 3, 1, STAT_SPATK, 8, true},
        {MOVE_EFFECT_ATK_MINUS_2 + 4, 1, STAT_SPDEF, 4, false},
        {MOVE_EFFECT_ATK_PLUS_1 | MOVE_EFFECT_AFFECTS_USER, 0, STAT_ATK, 7, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.effect);
        ResetPipelineState();
        Apply(c.effect, false);
        EXPECT_EQ(gBattleCritters[c.battler].statStages[c.stat], c.stage);
        EXPECT_TRUE(Jumped(Label(c.rise ? BattleScript_StatUp : BattleScript_StatDown)));
        // The animation gets the bare effect id. The mask drops the bit for the user, which would
        // otherwise turn it into another number.
        EXPECT_EQ(gBattleScripting.animArg1, c.effect & 0x3F);
    }
    // A stage at its limit: nothing to show.
    ResetPipelineState();
    // A change that cannot move the stage enters no script, so no message or animation follows.
    gBattleCritters[1].statStages[STAT_ATK] = STAT_STAGE_MAX;
    Apply(MOVE_EFFECT_ATK_PLUS_1, false);
    EXPECT_TRUE(Advanced());
    // The remaining scripted effects.
    for (auto [id, label] : {std::pair<u8, const u8 *>{MOVE_EFFECT_ALL_STATS_UP, BattleScript_AllStatsUp},
                             {MOVE_EFFECT_RAPIDSPIN, BattleScript_RapidSpinAway},
                             {MOVE_EFFECT_ATK_DEF_DOWN, BattleScript_AtkDefDown},
                             {MOVE_EFFECT_SP_ATK_TWO_DOWN, BattleScript_SAtkDown2}})
    {
        ResetPipelineState();
        Apply(id, false);
        EXPECT_TRUE(Jumped(Label(label)));
    }
    ResetPipelineState();
    gBattleCritters[1].status1 = STATUS1_PARALYSIS;
    Apply(MOVE_EFFECT_REMOVE_PARALYSIS, false);
    EXPECT_TRUE(Jumped(Label(BattleScript_TargetPRLZHeal)));
    EXPECT_EQ(gBattleCritters[1].status1, 0u);
    // Clearing an effect's bits.
    ResetPipelineState();
    // Both battlers carry two conditions, so the test shows that clearing removes just the bits
    // belonging to the pending effect. Argument 0 addresses the target and 1 the attacker; burn is
    // cleared from status1 and confusion from status2.
    gBattleCritters[1].status1 = STATUS1_BURN | STATUS1_POISON;
    gBattleCritters[0].status2 = STATUS2_CONFUSION | STATUS2_RAGE;
    gBattleCommunication[3] = MOVE_EFFECT_BURN;
    RunOne([](ScriptAsm *a) { BS_clearstatusfromeffect(a, 0); });
    EXPECT_EQ(gBattleCritters[1].status1, (u32)STATUS1_POISON);
    gBattleCommunication[3] = MOVE_EFFECT_CONFUSION;
    RunOne([](ScriptAsm *a) { BS_clearstatusfromeffect(a, 1); });
    EXPECT_EQ(gBattleCritters[0].status2, (u32)STATUS2_RAGE);
    EXPECT_EQ(gBattleCommunication[3], 0);
    // This command is two bytes long: the opcode and the battler argument.
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 2);
}

// --- Stat stages ---

TEST_F(MoveEffects, StatChangesWithTheirProtections)
{
    // APPLIED and AT_LIMIT go on and differ in the chooser, 1 against 2, and in the missed result.
    // SILENT goes on with no result set. MESSAGE enters a script about the protection, and FAILED
    // enters the general failure script.
    enum Outcome
    {
        APPLIED,
        AT_LIMIT,
        SILENT,
        MESSAGE,
        FAILED,
    };
    struct Case
    {
        const char *name;
        // The low four bits name the stat, the next bits count the steps and 0x80 makes it a fall.
        // So 0x21 raises stat 1 by two, and 0x92 is 0x80 plus 0x10 plus 2, a fall of stat 2 by
        // one.
        u8 statChanger;
        u8 flags;
        s8 before;
        bool mist;
        u8 ability;
        u16 move;
        bool protect;
        Outcome outcome;
        s8 after;
        const u8 *message;
    };
    SetMove(174, 0, kNeutral, 100, 0, 0, 0x02);
    const u8 kPtr = STAT_CHANGE_ALLOW_PTR;
    // Limits clamp and do not reject: 11 plus 2 stops at 12 and 1 minus 2 stops at 0, and both
    // count as applied because the stage moved. The pointer flag decides whether a blocked change
    // is reported; without it a fall at zero and ability 19 stay silent. The certain flag passes
    // mist and ability 29, while protection has a flag of its own.
    const Case cases[] = {
        {"a rise", 0x11, kPtr, 6, false, 0, kMoveStatus, false, APPLIED, 7, nullptr},
        {"a rise by two up to the maximum", 0x21, kPtr, 11, false, 0, kMoveStatus, false, APPLIED, 12, nullptr},
        {"a rise at the maximum", 0x11, kPtr, 12, false, 0, kMoveStatus, false, AT_LIMIT, 12, nullptr},
        {"a fall", 0x92, kPtr, 6, false, 0, kMoveStatus, false, APPLIED, 5, nullptr},
        {"a fall by two from one", 0xA2, kPtr, 1, false, 0, kMoveStatus, false, APPLIED, 0, nullptr},
        {"a fall at zero", 0x92, kPtr, 0, false, 0, kMoveStatus, false, AT_LIMIT, 0, nullptr},
        {"a fall at zero without the pointer flag", 0x92, 0, 0, false, 0, kMoveStatus, false, SILENT, 0, nullptr},
        {"mist", 0x92, kPtr, 6, true, 0, kMoveStatus, false, MESSAGE, 6, BattleScript_MistProtected},
        {"mist does not stop move 174", 0x92, kPtr, 6, true, 0, 174, false, APPLIED, 5, nullptr},
        {"mist does not stop a certain change", 0x92, kPtr | STAT_CHANGE_CERTAIN, 6, true, 0, kMoveStatus, false,
         APPLIED, 5, nullptr},
        {"mist does not stop a rise", 0x12, kPtr, 6, true, 0, kMoveStatus, false, APPLIED, 7, nullptr},
        {"ability 29", 0x92, kPtr, 6, false, 29, kMoveStatus, false, MESSAGE, 6, BattleScript_AbilityNoStatLoss},
        {"ability 73", 0x97, kPtr, 6, false, 73, kMoveStatus, false, MESSAGE, 6, BattleScript_AbilityNoStatLoss},
        {"ability 29, a certain change", 0x92, kPtr | STAT_CHANGE_CERTAIN, 6, false, 29, kMoveStatus, false, APPLIED,
         5, nullptr},
        {"ability 52 keeps its attack", 0x91, kPtr, 6, false, 52, kMoveStatus, false, MESSAGE, 6,
         BattleScript_AbilityNoSpecificStatLoss},
        {"ability 52 loses defense", 0x92, kPtr, 6, false, 52, kMoveStatus, false, APPLIED, 5, nullptr},
        {"ability 51 keeps its accuracy", 0x96, kPtr, 6, false, 51, kMoveStatus, false, MESSAGE, 6,
         BattleScript_AbilityNoSpecificStatLoss},
        {"ability 19 against a secondary fall", 0x92, 0, 6, false, 19, kMoveStatus, false, SILENT, 6, nullptr},
        {"ability 19 against a move's own fall", 0x92, kPtr, 6, false, 19, kMoveStatus, false, APPLIED, 5,
         nullptr},
        {"protection", 0x92, kPtr, 6, false, 0, kMoveNormal, true, FAILED, 6, nullptr},
        {"protection ignored by flag 0x20", 0x92, kPtr | STAT_CHANGE_NOT_PROTECT_AFFECTED, 6, false, 0, kMoveNormal,
         true, APPLIED, 5, nullptr},
        {"a stat past the eight", 0x98, kPtr, 6, false, 0, kMoveStatus, false, SILENT, 6, nullptr},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleResources->battleScriptsStack->size = 0;
        SetBattler(1, kNeutral, kNeutral, 100, c.ability);
        u8 stat = c.statChanger & 0xF;
        // The last case names stat 8, one past the end of the array. The guard keeps the test from
        // writing outside the stages, and the one below from reading there.
        if (stat < NUM_BATTLE_STATS)
            gBattleCritters[1].statStages[stat] = c.before;
        gSideTimers[1].mistTimer = c.mist ? 3 : 0;
        gProtectStructs[1].protected_ = c.protect;
        gCurrentMove = c.move;
        gBattleScripting.statChanger = c.statChanger;
        u8 flags = c.flags;
        RunOne([flags](ScriptAsm *a) { BS_statbuffchange(a, flags, ScrLabel("blocked")); });
        // The command takes six bytes: the opcode, the flags and a four-byte address. The end
        // follows at 6 and the blocked label at 7.
        PcAddr blocked = Start() + 7;
        if (stat < NUM_BATTLE_STATS)
        {
            EXPECT_EQ(gBattleCritters[1].statStages[stat], c.after);
        }
        switch (c.outcome)
        {
        case APPLIED:
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
            EXPECT_EQ(gBattleCommunication[5], 1);
            EXPECT_EQ(gMoveResultFlags, 0);
            break;
        case AT_LIMIT:
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
            EXPECT_EQ(gBattleCommunication[5], 2);
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_MISSED);
            break;
        case SILENT:
            EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
            EXPECT_EQ(gMoveResultFlags, 0);
            break;
        case MESSAGE:
            EXPECT_EQ(gBattlescriptCurrInstr, Label(c.message));
            // The blocked label is pushed and not the next command, so after the message the
            // script resumes on the path for a change that did not happen.
            EXPECT_EQ(StackTop(), blocked);
            EXPECT_EQ(gBattleScripting.battler, 1);
            break;
        case FAILED:
            EXPECT_EQ(gBattlescriptCurrInstr, Label(BattleScript_ButItFailed));
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_MISSED);
            EXPECT_EQ(gBattleCommunication[6], B_MSG_PROTECTED);
            break;
        }
    }
}

TEST_F(MoveEffects, TheStatMessagesAndTheShownOnceGuard)
{
    // 0x24 is a rise by two of stat 4, special attack. The steps decide how many text pieces the
    // second buffer gets.
    gBattleScripting.statChanger = 0x24;
    RunOne([](ScriptAsm *a) { BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR, ScrLabel("blocked")); });
    // The buffers are small programs for the text printer: 0xFD opens one, 0xFF closes it, and in
    // between stand a kind byte and its data.
    const u8 kStat[] = {0xFD, B_TEXTBUF_STAT, STAT_SPATK, 0xFF};
    // Two pieces of kind 0, each a string number with the low byte first. A change by two steps
    // needs both 209 and 210; the fall by one step further down needs just 212.
    const u8 kSharplyRose[] = {0xFD, 0, 209, 0, 0, 210, 0, 0xFF};
    EXPECT_EQ(memcmp(gBattleTextBuff1, kStat, sizeof(kStat)), 0);
    EXPECT_EQ(memcmp(gBattleTextBuff2, kSharplyRose, sizeof(kSharplyRose)), 0);
    gBattleScripting.statChanger = 0x92;
    RunOne([](ScriptAsm *a) { BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR, ScrLabel("blocked")); });
    const u8 kFell[] = {0xFD, 0, 212, 0, 0xFF};
    EXPECT_EQ(memcmp(gBattleTextBuff2, kFell, sizeof(kFell)), 0);
    // On the attacker the chooser is 0.
    gBattleScripting.statChanger = 0x13;
    // 0x13 raises stat 3, speed, by one. The user flag sends it to battler 0, although the target
    // is still battler 1.
    RunOne([](ScriptAsm *a) {
        BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR | STAT_CHANGE_AFFECTS_USER, ScrLabel("blocked"));
    });
    EXPECT_EQ(gBattleCritters[0].statStages[STAT_SPEED], 7);
    EXPECT_EQ(gBattleCommunication[5], 0);
    // Mist shows its message once a move; then the blocked script follows.
    gSideTimers[1].mistTimer = 2;
    gBattleScripting.statChanger = 0x91;
    RunOne([](ScriptAsm *a) { BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlescriptCurrInstr, Label(BattleScript_MistProtected));
    // The first message pushed a position. Emptying the stack lets the size check after the second
    // run prove that nothing was pushed again. There is no reset in between, since the shown-once
    // mark has to survive.
    gBattleResources->battleScriptsStack->size = 0;
    RunOne([](ScriptAsm *a) { BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 7);
    EXPECT_EQ(gBattleResources->battleScriptsStack->size, 0);
    // Ability 52's message shows every time.
    ResetPipelineState();
    gBattleCritters[1].ability = 52;
    gBattleScripting.statChanger = 0x91;
    // The same blocked fall twice without a reset: both runs must enter the message script, unlike
    // with mist.
    for (int i = 0; i < 2; i++)
    {
        gBattleResources->battleScriptsStack->size = 0;
        RunOne([](ScriptAsm *a) { BS_statbuffchange(a, STAT_CHANGE_ALLOW_PTR, ScrLabel("blocked")); });
        EXPECT_EQ(gBattlescriptCurrInstr, Label(BattleScript_AbilityNoSpecificStatLoss));
    }
}

TEST_F(MoveEffects, StockpileAndItsTwoUses)
{
    // Three uses count up, and the fourth leaves the counter at 3, chooses message 1 and marks the
    // move as missed.
    for (u8 i = 1; i <= 4; i++)
    {
        SCOPED_TRACE(i);
        gMoveResultFlags = 0;
        RunOne([](ScriptAsm *a) { BS_stockpile(a); });
        EXPECT_EQ(gDisableStructs[0].stockpileCounter, i < 4 ? i : 3);
        EXPECT_EQ(gBattleCommunication[5], i < 4 ? 0 : 1);
        EXPECT_EQ(gMoveResultFlags, i < 4 ? 0 : MOVE_RESULT_MISSED);
        if (i < 4)
        {
            // The number shown to the player follows four header bytes in the text buffer.
            EXPECT_EQ(gBattleTextBuff1[4], i);
        }
    }
    // The damage: level 50, power 40, 100 against 100 = 19, times three.
    gCurrentMove = kMoveElectric;
    // Level 50 gives 2 * 50 / 5 + 2 = 22. Times power 40, with equal attack and defense, divided
    // by 50 is 17, plus 2 is 19, and three stored uses make 57. The count is copied to animTurn
    // before it is cleared, because the animation still needs it.
    RunOne([](ScriptAsm *a) { BS_stockpiletobasedamage(a, ScrLabel("blocked")); });
    EXPECT_EQ(gBattleMoveDamage, 57);
    EXPECT_EQ(gBattleScripting.animTurn, 3);
    EXPECT_EQ(gDisableStructs[0].stockpileCounter, 0);
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 5);
    // The first use emptied the counter, so this one has nothing to release and takes the jump.
    RunOne([](ScriptAsm *a) { BS_stockpiletobasedamage(a, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
    // Blocked by protection: no damage, the count is gone.
    gDisableStructs[0].stockpileCounter = 2;
    gBattleCommunication[6] = B_MSG_PROTECTED;
    // A recognisable old value: it is still 5 afterwards, which shows that no damage was
    // calculated.
    gBattleMoveDamage = 5;
    RunOne([](ScriptAsm *a) { BS_stockpiletobasedamage(a, ScrLabel("blocked")); });
    EXPECT_EQ(gBattleMoveDamage, 5);
    EXPECT_EQ(gDisableStructs[0].stockpileCounter, 0);

    struct Heal
    {
        u8 count;
        u16 hp, maxHP;
        s32 damage;
        bool jumps;
        u8 chooser;
    };
    // One, two and three uses heal a quarter, a half and all of the maximum HP, written as
    // negative damage. A quarter of 3 is zero and is raised to 1. An empty counter jumps with
    // chooser 0 and full HP with chooser 1, and the count is lost even at full HP.
    const Heal heals[] = {
        {1, 10, 200, -50, false, 0}, {2, 10, 200, -100, false, 0}, {3, 10, 200, -200, false, 0},
        {1, 1, 3, -1, false, 0},     {0, 10, 200, 0, true, 0},     {2, 200, 200, 0, true, 1},
    };
    for (const Heal &h : heals)
    {
        SCOPED_TRACE(h.count * 1000 + h.hp);
        gBattlerTarget = 1;
        gDisableStructs[0].stockpileCounter = h.count;
        gBattleCritters[0].hp = h.hp;
        gBattleCritters[0].maxHP = h.maxHP;
        gBattleMoveDamage = 0;
        gBattleCommunication[5] = 9;
        RunOne([](ScriptAsm *a) { BS_stockpiletohpheal(a, ScrLabel("blocked")); });
        EXPECT_EQ(gBattlescriptCurrInstr, h.jumps ? Start() + 6 : Start() + 5);
        EXPECT_EQ(gBattleMoveDamage, h.damage);
        EXPECT_EQ(gDisableStructs[0].stockpileCounter, 0);
        if (h.jumps)
        {
            EXPECT_EQ(gBattleCommunication[5], h.chooser);
        }
        // With something stored the command turns the target to the user, even when full HP makes
        // it fail. With an empty counter it leaves before that, so the target is not checked
        // there.
        if (h.count != 0)
        {
            EXPECT_EQ(gBattlerTarget, 0);
        }
    }
}

TEST_F(MoveEffects, TheOtherStageCommands)
{
    struct Case
    {
        u16 hp, maxHP;
        s8 attack;
        bool maxed;
        s32 damage;
    };
    // The cost is half the maximum HP, at least 1, and the HP must be strictly greater. Of 200 the
    // cost is 100, so 101 HP suffices and 100 does not. A maximum of 1 would cost 0 and is raised
    // to 1: 1 HP fails and 2 pays it. An attack stage of 12 fails whatever the HP.
    const Case cases[] = {
        {101, 200, 6, true, 100}, {100, 200, 6, false, 0}, {150, 200, 12, false, 0},
        {2, 3, 6, true, 1},       {1, 1, 6, false, 0},     {2, 1, 6, true, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.hp * 1000 + c.maxHP);
        gBattleCritters[0].hp = c.hp;
        gBattleCritters[0].maxHP = c.maxHP;
        gBattleCritters[0].statStages[STAT_ATK] = c.attack;
        gBattleMoveDamage = 0;
        RunOne([](ScriptAsm *a) { BS_maxattackhalvehp(a, ScrLabel("blocked")); });
        EXPECT_EQ(gBattlescriptCurrInstr, c.maxed ? Start() + 5 : Start() + 6);
        EXPECT_EQ(gBattleMoveDamage, c.damage);
        EXPECT_EQ(gBattleCritters[0].statStages[STAT_ATK], c.maxed ? 12 : c.attack);
    }
    // Copying and resetting the stages.
    for (u8 s = 0; s < NUM_BATTLE_STATS; s++)
        gBattleCritters[1].statStages[s] = (s8)s;
    // The foe's stages are all different, so a copy that was shifted or cut short would fail the
    // comparison. The argument is an address of four bytes, which makes the command five bytes
    // long.
    RunOne([](ScriptAsm *a) { BS_copyfoestats(a, 0u); });
    EXPECT_EQ(memcmp(gBattleCritters[0].statStages, gBattleCritters[1].statStages, NUM_BATTLE_STATS), 0);
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 5);
    RunOne([](ScriptAsm *a) { BS_normalisebuffs(a); });
    for (u8 b = 0; b < 2; b++)
        for (s8 stage : gBattleCritters[b].statStages)
            EXPECT_EQ(stage, STAT_STAGE_NEUTRAL);
    // The jump for a confused target with a maximal stage.
    gBattleCritters[1].statStages[STAT_ATK] = 12;
    // A maximal stage alone is not enough: the target is not confused yet, so the script goes on.
    RunOne([](ScriptAsm *a) { BS_jumpifconfusedandstatmaxed(a, STAT_ATK, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
    // Any count in the confusion bits will do; 2 stands for some turns left. Together with the
    // maximal attack it now takes the jump.
    gBattleCritters[1].status2 = 2;
    RunOne([](ScriptAsm *a) { BS_jumpifconfusedandstatmaxed(a, STAT_ATK, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 7);
    // Stat 9 does not exist. The command goes on as if the stage were not maximal, even though the
    // target is still confused.
    RunOne([](ScriptAsm *a) { BS_jumpifconfusedandstatmaxed(a, 9, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
}

// Each call starts at gBattlerTarget, stops at the next battler on the other side and leaves its
// number there. The caller has to step past it before calling again. Starting at 0 this gives 1,
// then from 2 it gives 3, and from 4 the search is over and the command jumps.
TEST_F(MoveEffects, IntimidateFindsBothFoesInTurn)
{
    gBattlersCount = 4;
    gBattleStruct->intimidateBattler = 0;
    gBattleCritters[0].ability = 22;
    gBattlerTarget = 0;
    std::vector<u8> targets;
    // Two foes and the final jump need three runs. The limit of four ends the loop even if the
    // command kept finding targets.
    for (int i = 0; i < 4; i++)
    {
        RunOne([](ScriptAsm *a) { BS_trygetintimidatetarget(a, ScrLabel("blocked")); });
        if (gBattlescriptCurrInstr != Start() + 5)
            break;
        targets.push_back(gBattlerTarget);
        gBattlerTarget++;
    }
    EXPECT_EQ(targets, (std::vector<u8>{1, 3}));
    EXPECT_EQ(gBattlescriptCurrInstr, Start() + 6);
    EXPECT_EQ(gBattleScripting.battler, 0);
    // The text buffer names the ability of the battler that intimidates, so the message can show
    // it.
    const u8 kAbility[] = {0xFD, B_TEXTBUF_ABILITY, 22, 0xFF};
    EXPECT_EQ(memcmp(gBattleTextBuff1, kAbility, sizeof(kAbility)), 0);
    // An absent foe is passed over.
    gAbsentBattlerFlags = 1 << 1;
    // Bit 1 of the absent flags removes battler 1, and the search from the start goes straight to
    // battler 3.
    gBattlerTarget = 0;
    RunOne([](ScriptAsm *a) { BS_trygetintimidatetarget(a, ScrLabel("blocked")); });
    EXPECT_EQ(gBattlerTarget, 3);
}

}   // namespace
