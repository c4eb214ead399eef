// The damage and power commands: fixed and level damage, returned hits, the
// one-hit knock-out, power from HP, friendship, weight, hidden values and
// repeated use, the random powers, multi-hit counts, the team attack, the
// interception of a switching battler and the scattered money.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_ai_script_commands.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_world.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "heap_support.h"
#include "item/money.h"
#include "system/heap.h"
#include "system/random.h"
#include "system/save_blocks.h"

using namespace attack_world;

// Checks the commands that set damage, power and hit counts, one command per run, and then a
// returned hit in a whole battle. The DamageCalc fixture assembles a command with three end marks
// behind it, runs it and tells from the script pointer which way it went. Random results are
// pinned by searching for a seed whose first draw has the wanted value, or by drawing often enough
// to see each outcome. State carries over between runs unless ResetPipelineState is called, which
// the tests of repeated moves rely on. The harness tests at the end instead watch both battlers'
// HP through an observer.
#define DAMAGE_STORE_SIZE 64
PC_SCRIPT_STORAGE(gDamageCalcTestStore, DAMAGE_STORE_SIZE);

namespace {

constexpr u16 kMoveFixed = 110;    // power 30, accuracy 30 (the knock-out and rollout moves use it)
constexpr u16 kMoveReturn = 111;   // effect 121: power from friendship
constexpr u16 kMoveHeavy = 112;    // power 150
// The interception tests need just this number; SetUp adds no move data for it.
constexpr u16 kMovePursuit = 228;

class DamageCalc : public ::testing::Test
{
protected:
    // The order counts: the heap must be ready before the battle resources are allocated, and the
    // test moves go in after InstallMoves so that their values are the ones that stand.
    // ResetPipelineState then prepares the battlers, and the lines below it fill in what the tests
    // compare against.
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallMoves();
        SetMove(kMoveFixed, 30, kNormal, 30, 0);
        SetMove(kMoveReturn, 0, kNormal, 100, 121);
        SetMove(kMoveHeavy, 150, kNormal, 100, 0);
        ResetPipelineState();
        // The focus band case gives battler 1 a berry with a hold effect; without this it would
        // reach into later tests.
        memset(gEnigmaBerries, 0, sizeof(gEnigmaBerries));
        // 0xFF stands for no chosen action, so a battler counts as having picked a move only where
        // a test says so.
        memset(gChosenActionByBattler, 0xFF, sizeof(gChosenActionByBattler));
        memset(gChosenMoveByBattler, 0, sizeof(gChosenMoveByBattler));
        memset(gActionsByTurnOrder, 0, sizeof(gActionsByTurnOrder));
        // No battler has number 0xFF, so a later 1 in these records proves that the command wrote
        // it.
        gRecordedAbilityBattle = {0xFF, 0xFF};
        gRecordedItemEffectBattle = {0xFF, 0xFF};
        gBattleStruct->dynamicMoveType = 0;
        gBattleStruct->moneyMultiplier = 1;
        gBattleMoveDamage = 0;
        gHpDealt = 0;
        gMultiHitCounter = 0;
        gPaydayMoney = 0;
    }
    // The observer is a global hook and is dropped first, so no later script run calls into this
    // test.
    void TearDown() override
    {
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // The command, then end; "to" (its first jump target) ends with end2
    // and "fail" with end3.
    void RunOne(const std::function<void(ScriptAsm *)> &command, u32 length)
    {
        // Kept for Advanced, Jumped and Failed, which judge the pointer after the run.
        length_ = length;
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        // The three labels lie one byte apart behind the command, because each end mark is a
        // single opcode. A command of 5 bytes thus advances to 5, jumps to 6 and fails to 7,
        // counted from the start.
        Load(gDamageCalcTestStore, sizeof(gDamageCalcTestStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "to");
            BS_end2(a);
            ScriptAsmLabel(a, "fail");
            BS_end3(a);
        });
        // Leaves no controller marked as busy from an earlier run when the command starts.
        gBattleControllerExecFlags = 0;
        HandleAction_RunBattleScript();
    }
    static PcAddr Start() { return PcAddrOf(gDamageCalcTestStore); }
    bool Advanced() const { return gBattlescriptCurrInstr == Start() + length_; }
    bool Jumped() const { return gBattlescriptCurrInstr == Start() + length_ + 1; }
    bool Failed() const { return gBattlescriptCurrInstr == Start() + length_ + 2; }
    // For commands that leave the test script and go on in one of the shared battle scripts.
    static bool At(const u8 *label) { return gBattlescriptCurrInstr == BattleScriptLabel(label); }
    u32 length_ = 1;
};

// A seed whose first draw's low byte (or value mod 100) is the one wanted.
u16 SeedForLowByte(u8 low)
{
    return SeedWhere([low](u16 r) { return (r & 0xFF) == low; });
}

// The same search for commands that take their draw modulo 100.
u16 SeedForPercent(u8 percent)
{
    return SeedWhere([percent](u16 r) { return r % 100 == percent; });
}

// Each row starts from zero damage, sets its inputs and reads gBattleMoveDamage afterwards.
// Negative damage stands for healing.
TEST_F(DamageCalc, SimpleDamageValues)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        std::function<void(ScriptAsm *)> command;
        u32 length;
        s32 damage;
    };
    // Builds the command for one mode. The mode is captured by value because the returned lambda
    // outlives the call.
    auto mode = [](u8 m) { return [m](ScriptAsm *a) { BS_manipulatedamage(a, m); }; };
    // Halves round down but not to zero: 31 gives 15, 1 gives 1, a drain of 41 heals 20 and a
    // drain of 1 heals 1. The small rows are there for that lower bound.
    const Case cases[] = {
        {"mode 0 negates", [] { gBattleMoveDamage = 30; }, mode(0), 2, -30},
        {"mode 1 halves", [] { gBattleMoveDamage = 31; }, mode(1), 2, 15},
        {"mode 1 keeps at least 1", [] { gBattleMoveDamage = 1; }, mode(1), 2, 1},
        {"mode 1 stops at half the target's maximum",
         [] {
             // Half of 300 is 150, above half of the maximum of 120, so the result is held at 60.
             gBattleMoveDamage = 300;
             gBattleCritters[1].maxHP = 120;
         },
         mode(1), 2, 60},
        {"mode 2 doubles", [] { gBattleMoveDamage = 30; }, mode(2), 2, 60},
        {"another mode changes nothing", [] { gBattleMoveDamage = 30; }, mode(3), 2, 30},
        {"drain of 1 heals 1", [] { gHpDealt = 1; }, [](ScriptAsm *a) { BS_negativedamage(a); }, 1, -1},
        {"drain heals half", [] { gHpDealt = 41; }, [](ScriptAsm *a) { BS_negativedamage(a); }, 1, -20},
        {"half of the target's HP", [] { gBattleCritters[1].hp = 75; }, [](ScriptAsm *a) { BS_damagetohalftargethp(a); }, 1, 37},
        {"half of 1 HP is 1", [] { gBattleCritters[1].hp = 1; }, [](ScriptAsm *a) { BS_damagetohalftargethp(a); }, 1, 1},
        {"the attacker's level", [] { gBattleCritters[0].level = 37; }, [](ScriptAsm *a) { BS_dmgtolevel(a); }, 1, 37},
        {"the HP difference",
         [] {
             gBattleCritters[0].hp = 30;
             gBattleCritters[1].hp = 90;
         },
         [](ScriptAsm *a) { BS_setdamagetohealthdifference(a, ScrLabel("to")); }, 5, 60},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // Cleared before the row's setup, since several rows put their starting damage in there.
        gBattleMoveDamage = 0;
        c.set();
        RunOne(c.command, c.length);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gBattleMoveDamage, c.damage);
    }
}

TEST_F(DamageCalc, HealthDifferenceFailsWhenTheTargetHasNoMoreAndTheAttackerPaysTheDamage)
{
    // Equal HP is the edge of the rule: the target must have strictly more than the attacker.
    gBattleCritters[0].hp = 90;
    gBattleCritters[1].hp = 90;
    gBattleMoveDamage = 5;
    RunOne([](ScriptAsm *a) { BS_setdamagetohealthdifference(a, ScrLabel("to")); }, 5);
    EXPECT_TRUE(Jumped());
    // The failed command leaves the earlier damage as it was.
    EXPECT_EQ(gBattleMoveDamage, 5);

    ResetPipelineState();
    gBattleCritters[0].hp = 80;
    gBattleMoveDamage = 25;
    RunOne([](ScriptAsm *a) { BS_subattackerhpbydmg(a); }, 1);
    EXPECT_TRUE(Advanced());
    // 80 - 25 = 55; the damage comes off the attacker's own HP.
    EXPECT_EQ(gBattleCritters[0].hp, 55);
}

// At level 100 the damage equals the drawn percentage, so the set shows the percentages
// themselves: eleven steps of ten from 50 to 150.
TEST_F(DamageCalc, PsywaveAtLevelOneHundredDealsFiftyToOneHundredFiftyInTens)
{
    gBattleCritters[0].level = 100;
    std::set<s32> seen;
    SeedRng(1);
    // 200 draws for eleven values, from a fixed seed so that each run of the test sees the same
    // ones.
    for (int i = 0; i < 200; i++)
    {
        RunOne([](ScriptAsm *a) { BS_psywavedamageeffect(a); }, 1);
        seen.insert(gBattleMoveDamage);
    }
    const std::set<s32> all = {50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
    // Comparing whole sets checks both sides: no other value turned up, and none of the eleven is
    // missing.
    EXPECT_EQ(seen, all);
}

TEST_F(DamageCalc, CounterAndMirrorCoatReturnTwiceTheHitToAStandingFoe)
{
    struct Case
    {
        const char *name;
        bool mirror;
        std::function<void()> set;
        bool succeeds;
        u8 target;
    };
    // Records a hit taken by battler 0, the user of the move. Amount and hitter are separate
    // fields, kept once for physical and once for special hits.
    auto physical = [](u32 dmg, u8 from) {
        gProtectStructs[0].physicalDmg = dmg;
        gProtectStructs[0].physicalBattlerId = from;
    };
    auto special = [](u32 dmg, u8 from) {
        gProtectStructs[0].specialDmg = dmg;
        gProtectStructs[0].specialBattlerId = from;
    };
    // 35 damage comes back as 70. The hitter must be a standing foe: the partner, battler 2, and a
    // number past the four battlers both fail. Hitter 3 in the mirror coat row shows that the
    // target really moves, because it starts as 1.
    const Case cases[] = {
        {"counter on the hitter", false, [&] { physical(35, 1); }, true, 1},
        {"mirror coat on the hitter", true, [&] { special(35, 3); }, true, 3},
        {"counter after a special hit only", false, [&] { special(35, 1); }, false, 1},
        {"counter on a fainted hitter",
         false,
         [&] {
             physical(35, 1);
             gBattleCritters[1].hp = 0;
         },
         false, 1},
        {"counter on the attacker's own partner", false, [&] { physical(35, 2); }, false, 1},
        {"counter with the hitter's side following another",
         false,
         [&] {
             physical(35, 1);
             gSideTimers[1].followmeTimer = 1;
             // Battler 1 made the hit, but its side follows battler 3, so the returned hit goes
             // there.
             gSideTimers[1].followmeTarget = 3;
         },
         true, 3},
        {"counter when the follow-me target fainted",
         false,
         [&] {
             physical(35, 1);
             gSideTimers[1].followmeTimer = 1;
             gSideTimers[1].followmeTarget = 3;
             // A fainted follow-me target no longer draws the hit, which falls back on the
             // original hitter.
             gBattleCritters[3].hp = 0;
         },
         true, 1},
        {"mirror coat from a hitter past the battlers", true, [&] { special(35, 7); }, false, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // Four battlers in a double battle make 2 and 3 real numbers: a partner and a second foe.
        gBattlersCount = 4;
        gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
        gBattleMoveDamage = 0;
        c.set();
        if (c.mirror)
            RunOne([](ScriptAsm *a) { BS_mirrorcoatdamagecalculator(a, ScrLabel("to")); }, 5);
        else
            RunOne([](ScriptAsm *a) { BS_counterdamagecalculator(a, ScrLabel("to")); }, 5);
        EXPECT_EQ(c.succeeds ? Advanced() : Jumped(), true);
        // After a failure the target is still the one from the reset.
        EXPECT_EQ(gBattlerTarget, c.target);
        EXPECT_EQ(gBattleMoveDamage, c.succeeds ? 70 : 0);
        // A failure costs no extra PP.
        EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, c.succeeds ? 0 : 1);
    }
}

// The chance is the move's accuracy plus the level difference. The outcomes are told apart by the
// result flag, the damage and, for a miss, the number that chooses the message.
TEST_F(DamageCalc, OneHitKnockOutFollowsTheLevelRuleSturdyEndureAndFocusBand)
{
    enum Result
    {
        // The two misses differ in gBattleCommunication[5]: 0 after a failed draw, 1 when the
        // target's level is too high.
        KNOCKED_OUT,
        MISSED_LOW,    // chooser 0
        MISSED_HIGH,   // chooser 1
        STURDY,
        ENDURED,
        HUNG_ON,
    };
    struct Case
    {
        const char *name;
        u8 attackerLevel;
        u8 targetLevel;
        std::function<void()> set;
        Result result;
    };
    // Accuracy 30: at equal levels a draw of 0-28 (mod 100) lands.
    auto draw = [](u8 percent) { return [percent] { SeedRng(SeedForPercent(percent)); }; };
    // The mark on the target counts only for the battler named in battlerWithSureHit, here 0, the
    // attacker.
    auto lockOn = [] {
        gStatuses3[1] = STATUS3_ALWAYS_HITS;
        gDisableStructs[1].battlerWithSureHit = 0;
    };
    // Draw 28 lands and 29 misses at a chance of 30. At level 60 against 50 the chance is 40, so
    // draw 38, which misses at equal levels, lands. Against a higher level even draw 0 and a
    // lock-on miss, so that rule comes before both.
    const Case cases[] = {
        {"a draw under the chance lands", 50, 50, draw(28), KNOCKED_OUT},
        {"a draw at the chance misses", 50, 50, draw(29), MISSED_LOW},
        {"the level difference adds to the chance", 60, 50, draw(38), KNOCKED_OUT},
        {"a higher-level target is always missed", 50, 51, draw(0), MISSED_HIGH},
        {"a lock-on lands at any draw", 50, 50, [&] { lockOn(); }, KNOCKED_OUT},
        {"a lock-on does not beat the level rule", 50, 51, [&] { lockOn(); }, MISSED_HIGH},
        {"a lock-on by another battler leaves the draw",
         50, 50,
         [&] {
             lockOn();
             // Written after lockOn, which sets 0. The sure hit now belongs to battler 2, so the
             // seeded draw decides.
             gDisableStructs[1].battlerWithSureHit = 2;
             draw(28)();
         },
         KNOCKED_OUT},
        {"sturdy", 50, 50, [] { gBattleCritters[1].ability = 5; }, STURDY},
        {"an enduring target keeps 1 HP",
         50, 50,
         [&] {
             // The lock-on takes the draw out of the test, so what is left to see is the endured
             // hit.
             lockOn();
             gProtectStructs[1].endured = 1;
         },
         ENDURED},
        {"a focus band that holds",
         50, 50,
         [&] {
             lockOn();
             gBattleCritters[1].item = ITEM_ENIGMA_BERRY;
             gEnigmaBerries[1].holdEffect = 39;
             // A chance of 100 percent makes the band hold whatever is drawn.
             gEnigmaBerries[1].holdEffectParam = 100;
         },
         HUNG_ON},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // Its accuracy of 30 is what the draws in the table are chosen for.
        gCurrentMove = kMoveFixed;
        gBattleCritters[0].level = c.attackerLevel;
        gBattleCritters[1].level = c.targetLevel;
        // The full damage is therefore 80, and 79 when the target is left with 1 HP.
        gBattleCritters[1].hp = 80;
        gBattleMoveDamage = 0;
        // Cleared again for each case, so that battler 1 in the record comes from the focus band
        // of this one.
        gRecordedItemEffectBattle = {0xFF, 0xFF};
        c.set();
        RunOne([](ScriptAsm *a) { BS_tryKO(a, ScrLabel("to")); }, 5);
        switch (c.result)
        {
        case KNOCKED_OUT:
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(gBattleMoveDamage, 80);
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_ONE_HIT_KO);
            break;
        case MISSED_LOW:
        case MISSED_HIGH:
            EXPECT_TRUE(Jumped());
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_MISSED);
            // Both misses jump and set the same flag; just this number tells them apart.
            EXPECT_EQ(gBattleCommunication[5], c.result == MISSED_HIGH ? 1 : 0);
            break;
        case STURDY:
            // Sturdy leaves for its own script instead of taking the jump, and the ability is
            // recorded for battler 1 so that it counts as revealed. No draw is seeded, because it
            // must hold whatever is drawn.
            EXPECT_TRUE(At(BattleScript_SturdyPreventsOHKO));
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_MISSED);
            EXPECT_EQ(gLastUsedAbility, 5);
            EXPECT_EQ(gRecordedAbilityBattle.battler, 1);
            break;
        case ENDURED:
            EXPECT_TRUE(Advanced());
            // One less than its HP of 80, and the flag says why the target is still standing.
            EXPECT_EQ(gBattleMoveDamage, 79);
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_FOE_ENDURED);
            break;
        case HUNG_ON:
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(gBattleMoveDamage, 79);
            EXPECT_EQ(gMoveResultFlags, MOVE_RESULT_FOE_HUNG_ON);
            // The item is noted for the message, and its effect is recorded for its holder,
            // battler 1.
            EXPECT_EQ(gLastUsedItem, ITEM_ENIGMA_BERRY);
            EXPECT_EQ(gRecordedItemEffectBattle.battler, 1);
            break;
        }
    }
}

TEST_F(DamageCalc, FlailPowerFollowsTheHpThresholdsAndTheLastPairPastThem)
{
    // Pairs of threshold and power. The first threshold not below the scaled HP wins: 4 still
    // gives 150 and 5 already 100.
    const u8 table[FLAIL_TABLE_SIZE] = {1, 200, 4, 150, 9, 100, 16, 80, 32, 40, 48, 20};
    // The same table whose last threshold leaves the top of the scale open.
    const u8 shortTable[FLAIL_TABLE_SIZE] = {1, 200, 4, 150, 9, 100, 16, 80, 32, 40, 40, 20};
    struct Case
    {
        const u8 *table;
        u16 hp;
        u16 power;
    };
    // Rows sit on both sides of the thresholds. In the short table 41 and 48 lie above the last
    // threshold, 40, and must take the last pair's 20 rather than read on behind the table.
    const Case cases[] = {
        {table, 1, 200},  {table, 2, 150},  {table, 4, 150},  {table, 5, 100},  {table, 16, 80},
        {table, 17, 40},  {table, 32, 40},  {table, 33, 20},  {table, 48, 20},  {shortTable, 41, 20},
        {shortTable, 48, 20},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.hp);
        // The table is a global that the command reads, so it is replaced for each row.
        memcpy(sFlailHpScaleToPowerTable, c.table, FLAIL_TABLE_SIZE);
        // With a maximum of 48, the length of the scale, HP and scaled HP are the same number.
        gBattleCritters[0].maxHP = 48;
        gBattleCritters[0].hp = c.hp;
        gDynamicBasePower = 0;
        RunOne([](ScriptAsm *a) { BS_remaininghptopower(a); }, 1);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gDynamicBasePower, c.power);
    }
}

// kMoveReturn has effect 121 and uses friendship directly; another move uses what is missing to
// 255.
TEST_F(DamageCalc, FriendshipPowerRunsBothWays)
{
    struct Case
    {
        u16 move;
        u8 friendship;
        u16 power;
    };
    // Power is the value times 10 / 25, rounded down: 100 gives 40, and the other way 255 - 100 =
    // 155 gives 62. 255 and 0 mark the ends, 102 and 0.
    const Case cases[] = {
        {kMoveReturn, 255, 102}, {kMoveReturn, 0, 0}, {kMoveReturn, 100, 40},
        {kMoveNormal, 255, 0},   {kMoveNormal, 0, 102}, {kMoveNormal, 100, 62},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.friendship);
        gCurrentMove = c.move;
        gBattleCritters[0].friendship = c.friendship;
        RunOne([](ScriptAsm *a) { BS_friendshiptodamagecalculation(a); }, 1);
        EXPECT_EQ(gDynamicBasePower, c.power);
    }
}

TEST_F(DamageCalc, WeightPowerTakesTheFirstLimitAboveTheWeightAndOneHundredTwentyPastTheTable)
{
    // Pairs of limit and power, closed by 0xFFFF. A weight takes the first limit above it, so 99
    // gives 20 and 100, no longer under the first limit, gives 40.
    const u16 table[WEIGHT_TABLE_SIZE] = {100, 20, 250, 40, 500, 60, 1000, 80, 2000, 100, 0xFFFF, 0};
    u16 full[WEIGHT_TABLE_SIZE];
    for (u32 i = 0; i < WEIGHT_TABLE_SIZE; i += 2)
    {
        // The last pair is at index 14, with limit 1500 and power 24. Weight 1499 still finds it,
        // while 1600 finds none and the search must stop at the table's size.
        full[i] = (u16)(100 * (i + 1));   // limits to 1500, no end mark
        full[i + 1] = (u16)(10 + i);
    }
    // A limit of 0 lies above no weight, so an empty table falls through to 120 as well.
    const u16 zero[WEIGHT_TABLE_SIZE] = {};
    struct Case
    {
        const char *name;
        const u16 *table;
        u16 weight;
        u16 power;
    };
    const Case cases[] = {
        {"under the first limit", table, 99, 20},   {"at the first limit", table, 100, 40},
        {"under the last limit", table, 1999, 100}, {"at the last limit", table, 2000, 120},
        {"past a table without its end mark", full, 1600, 120}, {"under its last limit", full, 1499, 24},
        {"the empty table", zero, 5, 120},
    };
    const u16 species = gBattleCritters[1].species;
    memset(sSpeciesToNationalCritterdexNum, 0, sizeof(sSpeciesToNationalCritterdexNum));
    // The number table starts with species 1, hence the - 1. The target's species is sent to entry
    // 7, whose weight each row sets.
    sSpeciesToNationalCritterdexNum[species - 1] = 7;
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        memcpy(sWeightToDamageTable, c.table, sizeof(sWeightToDamageTable));
        gCritterdexEntries[7].weight = c.weight;
        RunOne([](ScriptAsm *a) { BS_weightdamagecalculation(a); }, 1);
        EXPECT_EQ(gDynamicBasePower, c.power);
    }
}

// Bit 1 of the six values forms a number for the power and bit 0 one for the type, with HP as the
// lowest bit and special defense as the highest.
TEST_F(DamageCalc, HiddenPowerComesFromBitsOneAndZeroOfTheSixValues)
{
    struct Case
    {
        u8 ivs[6];   // hp, attack, defense, speed, special attack, special defense
        u16 power;
        u8 type;
    };
    // Power is 30 + bits * 40 / 63 and type is 1 + bits * 15 / 63, both rounded down, with one
    // added from type 9 on. Power bits 32 give 30 + 20 = 50; type bits 34 give 8 + 1 = 9, which
    // becomes 10.
    const Case cases[] = {
        {{31, 31, 31, 31, 31, 31}, 70, 17},   // 15 + 1, past the mystery type
        {{0, 0, 0, 0, 0, 0}, 30, 1},
        {{2, 3, 3, 3, 3, 2}, 70, 8},          // type bits 30: 7 + 1, below the mystery type
        {{0, 1, 0, 0, 0, 1}, 30, 10},         // type bits 34: 8 + 1, moved past it
        {{2, 0, 0, 0, 0, 0}, 30, 1},          // power bits 1
        {{0, 0, 0, 0, 0, 2}, 50, 1},          // power bits 32
    };
    for (const Case &c : cases)
    {
        // Packs both expected values into one number, such as 7017 for power 70 and type 17.
        SCOPED_TRACE(c.power * 100 + c.type);
        BattleCritter &mon = gBattleCritters[0];
        mon.hpIV = c.ivs[0];
        mon.attackIV = c.ivs[1];
        mon.defenseIV = c.ivs[2];
        // Speed comes before the two special values, as in the table. Swapping them would change
        // the weight of each bit.
        mon.speedIV = c.ivs[3];
        mon.spAttackIV = c.ivs[4];
        mon.spDefenseIV = c.ivs[5];
        RunOne([](ScriptAsm *a) { BS_hiddenpowercalc(a); }, 1);
        EXPECT_EQ(gDynamicBasePower, c.power);
        // The type is stored with its two top bits set, so the comparison has to include them.
        EXPECT_EQ(gBattleStruct->dynamicMoveType, c.type | 0xC0);
    }
}

TEST_F(DamageCalc, RolloutDoublesOverFiveHitsThenEndsItsLock)
{
    for (bool curled : {false, true})
    {
        SCOPED_TRACE(curled);
        // Outside the hit loop, because the five hits must share the lock and its timer.
        ResetPipelineState();
        gCurrentMove = kMoveFixed;
        if (curled)
            gBattleCritters[0].status2 |= STATUS2_DEFENSE_CURL;
        const u16 factor = curled ? 2 : 1;
        // Power 30 doubles with each hit: 30, 60, 120, 240, 480. Defense curl doubles each of them
        // again, up to 960.
        const u16 expect[] = {30, 60, 120, 240, 480};
        for (u32 hit = 0; hit < 5; hit++)
        {
            RunOne([](ScriptAsm *a) { BS_rolloutdamagecalculation(a); }, 1);
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(gDynamicBasePower, expect[hit] * factor);
            // The lock stands after the first four hits and is gone after the fifth.
            EXPECT_EQ((gBattleCritters[0].status2 & STATUS2_MULTIPLETURNS) != 0, hit < 4);
        }
        EXPECT_EQ(gLockedMoves[0], kMoveFixed);
        EXPECT_EQ(gDisableStructs[0].rolloutTimerStartValue, 5);
    }
}

TEST_F(DamageCalc, RolloutAndFuryCutterStopOnAMissAndRolloutUnderAnotherLockDoublesNothing)
{
    // The first run starts the lock; the second is told that the move had no effect and must drop
    // it.
    gCurrentMove = kMoveFixed;
    RunOne([](ScriptAsm *a) { BS_rolloutdamagecalculation(a); }, 1);
    gMoveResultFlags = MOVE_RESULT_DOESNT_AFFECT_FOE;
    RunOne([](ScriptAsm *a) { BS_rolloutdamagecalculation(a); }, 1);
    // A miss leaves the test script for the shared missed-move script, so neither Advanced nor
    // Jumped would hold.
    EXPECT_TRUE(At(BattleScript_MoveMissedPause));
    EXPECT_EQ(gBattleCritters[0].status2 & STATUS2_MULTIPLETURNS, 0u);

    // Locked by another move, whose timer is 0.
    ResetPipelineState();
    gCurrentMove = kMoveFixed;
    // The bit alone, without a rollout begun before it, makes the command take this for a later
    // hit.
    gBattleCritters[0].status2 = STATUS2_MULTIPLETURNS;
    RunOne([](ScriptAsm *a) { BS_rolloutdamagecalculation(a); }, 1);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gDynamicBasePower, 30);

    ResetPipelineState();
    gCurrentMove = kMoveNormal;
    // Doubles from 40 to 640 at the fifth use, and the sixth stays there because the counter stops
    // growing.
    const u16 expect[] = {40, 80, 160, 320, 640, 640};
    for (u16 power : expect)
    {
        RunOne([](ScriptAsm *a) { BS_furycuttercalc(a); }, 1);
        EXPECT_EQ(gDynamicBasePower, power);
    }
    gMoveResultFlags = MOVE_RESULT_MISSED;
    RunOne([](ScriptAsm *a) { BS_furycuttercalc(a); }, 1);
    EXPECT_TRUE(At(BattleScript_MoveMissedPause));
    // The next use after a miss starts again from the move's own power.
    EXPECT_EQ(gDisableStructs[0].furyCutterCounter, 0);
}

// The low byte of one draw decides: up to 101 power 40, up to 177 power 80, up to 203 power 120,
// and from there on a heal.
TEST_F(DamageCalc, PresentPowerOrHealByTheLowByte)
{
    struct Case
    {
        u8 low;
        u16 hp;
        u16 power;
        const u8 *label;
        s32 damage;
    };
    // The heal is a quarter of the target's maximum, 120 / 4 = 30, as negative damage. At full HP
    // that amount is still set, but the script for a full target runs.
    const Case cases[] = {
        {101, 50, 40, BattleScript_HitFromCritCalc, 0},
        {102, 50, 80, BattleScript_HitFromCritCalc, 0},
        {177, 50, 80, BattleScript_HitFromCritCalc, 0},
        {178, 50, 120, BattleScript_HitFromCritCalc, 0},
        {203, 50, 120, BattleScript_HitFromCritCalc, 0},
        {204, 50, 0, BattleScript_PresentHealTarget, -30},
        {204, 120, 0, BattleScript_AlreadyAtFullHp, -30},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.low);
        ResetPipelineState();
        gBattleCritters[1].maxHP = 120;
        gBattleCritters[1].hp = c.hp;
        gBattleMoveDamage = 0;
        // Set beforehand so that it can be seen who clears it: the heal does, the other outcomes
        // leave it.
        gMoveResultFlags = MOVE_RESULT_DOESNT_AFFECT_FOE;
        // Seeded right before the run, so that no other draw comes in between.
        SeedRng(SeedForLowByte(c.low));
        RunOne([](ScriptAsm *a) { BS_presentdamagecalculation(a); }, 1);
        EXPECT_TRUE(At(c.label));
        EXPECT_EQ(gDynamicBasePower, c.power);
        EXPECT_EQ(gBattleMoveDamage, c.damage);
        EXPECT_EQ(gMoveResultFlags == 0, c.label == BattleScript_PresentHealTarget);
    }
    // A maximum of 3 still heals 1.
    ResetPipelineState();
    // 3 / 4 rounds down to 0, which is raised to 1.
    gBattleCritters[1].maxHP = 3;
    gBattleCritters[1].hp = 1;
    SeedRng(SeedForLowByte(255));
    RunOne([](ScriptAsm *a) { BS_presentdamagecalculation(a); }, 1);
    EXPECT_EQ(gBattleMoveDamage, -1);
}

TEST_F(DamageCalc, MagnitudeBandsShowTheirNumberAndTargetTheFirstOtherBattler)
{
    struct Case
    {
        u8 percent;
        u16 power;
        u8 magnitude;
    };
    // Both edges of each band: 5, 10, 20, 30, 20, 10 and 5 percent for magnitudes 4 to 10.
    const Case cases[] = {
        {0, 10, 4},  {4, 10, 4},  {5, 30, 5},  {14, 30, 5},  {15, 50, 6},   {34, 50, 6},  {35, 70, 7},
        {64, 70, 7}, {65, 90, 8}, {84, 90, 8}, {85, 110, 9}, {94, 110, 9}, {95, 150, 10}, {99, 150, 10},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.percent);
        SeedRng(SeedForPercent(c.percent));
        // A wrong target on purpose; the command must choose battler 1 itself.
        gBattlerTarget = 3;
        RunOne([](ScriptAsm *a) { BS_magnitudedamagecalculation(a); }, 1);
        EXPECT_EQ(gDynamicBasePower, c.power);
        // Start mark, number type, one byte wide, up to two digits, the value and the end mark.
        // Two digits are needed for magnitude 10.
        const u8 text[] = {B_BUFF_PLACEHOLDER_BEGIN, B_TEXTBUF_NUMBER, 1, 2, c.magnitude, B_BUFF_EOS};
        EXPECT_EQ(memcmp(gBattleTextBuff1, text, sizeof(text)), 0);
        EXPECT_EQ(gBattlerTarget, 1);
    }
    // The opponent's magnitude hits the player's battler; in a double battle
    // an absent battler is passed over.
    gBattlerAttacker = 1;
    RunOne([](ScriptAsm *a) { BS_magnitudedamagecalculation(a); }, 1);
    EXPECT_EQ(gBattlerTarget, 0);
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattlerAttacker = 0;
    // With battler 1 absent the search goes on to the next number, 2, although that is the
    // attacker's partner.
    gAbsentBattlerFlags = 1u << 1;
    RunOne([](ScriptAsm *a) { BS_magnitudedamagecalculation(a); }, 1);
    EXPECT_EQ(gBattlerTarget, 2);
}

// The two low bits of the first draw give the count when they are 0 or 1; otherwise a second draw
// is made and its two low bits count. Two is added in both cases.
TEST_F(DamageCalc, MultiHitCountsComeFromOneOrTwoDraws)
{
    struct Case
    {
        const char *name;
        std::function<bool(u16)> first;
        std::function<bool(u16)> second;   // null: one draw only
        u8 count;
    };
    const Case cases[] = {
        {"bit 1 clear, low bits 0", [](u16 r) { return (r & 3) == 0; }, nullptr, 2},
        {"bit 1 clear, low bits 1", [](u16 r) { return (r & 3) == 1; }, nullptr, 3},
        {"bit 1 set, then 0", [](u16 r) { return (r & 3) == 2; }, [](u16 r) { return (r & 3) == 0; }, 2},
        {"bit 1 set, then 3", [](u16 r) { return (r & 3) == 3; }, [](u16 r) { return (r & 3) == 3; }, 5},
        {"bit 1 set, then 2", [](u16 r) { return (r & 2) != 0; }, [](u16 r) { return (r & 3) == 2; }, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Tests a pair of draws. SeedWhere hands over the first, so Random here has to yield the
        // one that follows it from the same seed.
        auto fits = [&](u16 r) {
            if (!c.first(r))
                return false;
            return c.second == nullptr || c.second(Random());
        };
        u16 seed = SeedWhere(fits);
        SeedRng(seed);
        // Repeats the expected number of draws and notes the generator's state. Equality with it
        // after the command shows that no draw too many or too few was made.
        Random();
        if (c.second != nullptr)
            Random();
        u32 after = gRngValue;
        SeedRng(seed);
        RunOne([](ScriptAsm *a) { BS_setmultihitcounter(a, 0); }, 2);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gMultiHitCounter, c.count);
        EXPECT_EQ(gRngValue, after);
    }
    // An argument other than 0 is taken as the count itself.
    RunOne([](ScriptAsm *a) { BS_setmultihitcounter(a, 3); }, 2);
    EXPECT_EQ(gMultiHitCounter, 3);
    RunOne([](ScriptAsm *a) { BS_initmultihitstring(a); }, 1);
    // The string starts with the one-digit number 0, ready to be counted up.
    const u8 text[] = {B_BUFF_PLACEHOLDER_BEGIN, B_TEXTBUF_NUMBER, 1, 1, 0, B_BUFF_EOS};
    EXPECT_EQ(memcmp(gBattleScripting.multihitString, text, sizeof(text)), 0);
}

// gBattleCommunication[0] is the party slot to look at next. The command skips members that cannot
// hit, deals one member's damage and leaves the slot after that one, so repeated runs walk through
// the party.
TEST_F(DamageCalc, BeatUpHitsOncePerAbleCreatureThenEnds)
{
    const u16 kSpecies = battle_world::kSwift;
    gSpeciesInfo[kSpecies].baseAttack = 90;
    const u16 targetSpecies = gBattleCritters[1].species;
    gSpeciesInfo[targetSpecies].baseDefense = 45;
    gCurrentMove = kMoveNormal;   // power 40
    const u32 poisoned = STATUS1_POISON;
    // Slot 0 is fit, 1 has fainted, 2 is poisoned, 3 is fit at level 20 and the rest are empty.
    // Just slots 0 and 3 can hit.
    gPlayerParty[0] = battle_world::MakeCritter(kSpecies, 50);
    gPlayerParty[1] = battle_world::MakeCritter(kSpecies, 50);
    battle_world::SetHp(&gPlayerParty[1], 0);
    gPlayerParty[2] = battle_world::MakeCritter(kSpecies, 50);
    SetCritterData(&gPlayerParty[2], CRITTER_FIELD_STATUS, &poisoned);
    gPlayerParty[3] = battle_world::MakeCritter(kSpecies, 20);
    for (u32 slot = 4; slot < PARTY_SIZE; slot++)
        memset(&gPlayerParty[slot], 0, sizeof(Critter));
    auto beatUp = [](ScriptAsm *a) { BS_trydobeatup(a, ScrLabel("to"), ScrLabel("fail")); };

    // (50 * 2 / 5 + 2) * 40 * 90 / 45 / 50 + 2 = 37, at level 20 18.
    gBattleCommunication[0] = 0;
    RunOne(beatUp, 9);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleMoveDamage, 37);
    // The name is given by battler 0 and party slot 0, not by text.
    const u8 nick[] = {B_BUFF_PLACEHOLDER_BEGIN, B_TEXTBUF_NICK_WITH_PREFIX, 0, 0, B_BUFF_EOS};
    EXPECT_EQ(memcmp(gBattleTextBuff1, nick, sizeof(nick)), 0);
    EXPECT_EQ(gBattleCommunication[0], 1);

    gProtectStructs[0].helpingHand = 1;
    RunOne(beatUp, 9);
    EXPECT_TRUE(Advanced());
    // Helping hand multiplies after the formula is complete: the finished 18 becomes 27.
    EXPECT_EQ(gBattleMoveDamage, 27);   // 18 * 15 / 10
    EXPECT_EQ(gBattleTextBuff1[3], 3);
    // Slots 1 and 2 were passed over, 3 hit, and the next search begins at 4.
    EXPECT_EQ(gBattleCommunication[0], 4);
    gProtectStructs[0].helpingHand = 0;

    RunOne(beatUp, 9);
    // Running out after earlier hits is a normal end and takes the first label.
    EXPECT_TRUE(Jumped());

    // No able creature from slot 0 fails; a fainted target ends.
    gBattleCommunication[0] = 0;
    for (Critter &c : gPlayerParty)
        SetCritterData(&c, CRITTER_FIELD_STATUS, &poisoned);
    RunOne(beatUp, 9);
    EXPECT_TRUE(Failed());
    // The fainted target is noticed before the party is searched, or this run would fail like the
    // one above.
    gBattleCritters[1].hp = 0;
    RunOne(beatUp, 9);
    EXPECT_TRUE(Jumped());
}

TEST_F(DamageCalc, BeatUpOnlyTheAttackerHitsOnceAndAFoeWithoutDefenseCountsAsOne)
{
    const u16 kSpecies = battle_world::kSwift;
    gSpeciesInfo[kSpecies].baseAttack = 90;
    // The formula divides by this value, so a base defense of 0 is counted as 1.
    gSpeciesInfo[gBattleCritters[1].species].baseDefense = 0;
    gCurrentMove = kMoveNormal;
    for (Critter &c : gPlayerParty)
        memset(&c, 0, sizeof(Critter));
    gPlayerParty[0] = battle_world::MakeCritter(kSpecies, 50);
    auto beatUp = [](ScriptAsm *a) { BS_trydobeatup(a, ScrLabel("to"), ScrLabel("fail")); };
    gBattleCommunication[0] = 0;
    RunOne(beatUp, 9);
    EXPECT_TRUE(Advanced());
    // (50 * 2 / 5 + 2) = 22, and without a real defense 22 * 40 * 90 / 50 + 2 = 1586.
    EXPECT_EQ(gBattleMoveDamage, 22 * 40 * 90 / 50 + 2);
    RunOne(beatUp, 9);
    EXPECT_TRUE(Jumped());
}

// Battler 0 is leaving and battler 1 may strike it first. The first row has all conditions met,
// and each later row breaks exactly one of them.
TEST_F(DamageCalc, ThePursuerOfASwitchingBattlerActsAtOnce)
{
    struct Case
    {
        const char *name;
        // Runs after the full setup, so it overrides a single value.
        std::function<void()> spoil;   // null: every condition holds
    };
    const Case cases[] = {
        {"every condition holds", nullptr},
        {"the pursuer sleeps", [] { gBattleCritters[1].status1 = 2; }},
        {"the pursuer is frozen", [] { gBattleCritters[1].status1 = STATUS1_FREEZE; }},
        {"the pursuer loafs", [] { gDisableStructs[1].truantCounter = 1; }},
        {"it chose another move", [] { gChosenMoveByBattler[1] = kMoveNormal; }},
        {"it aims elsewhere", [] { gBattleStruct->moveTarget[1] = 2; }},
        {"it chose no move", [] { gChosenActionByBattler[1] = B_ACTION_SWITCH; }},
        {"the switching battler fainted", [] { gBattleCritters[0].hp = 0; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // Names the foe that is asked: 1 for the left one, 2 for the right one, as the next test
        // shows.
        gMultiHitCounter = 1;
        gBattlerTarget = 3;
        // The pursuer stands first in the turn order, so battler numbers and turn slots differ and
        // a mix-up of the two would show.
        gBattlerByTurnOrder[0] = 1;
        gBattlerByTurnOrder[1] = 0;
        gActionsByTurnOrder[0] = gActionsByTurnOrder[1] = B_ACTION_USE_MOVE;
        gChosenActionByBattler[1] = B_ACTION_USE_MOVE;
        gChosenMoveByBattler[1] = kMovePursuit;
        gBattleStruct->moveTarget[1] = 0;
        gBattleStruct->chosenMovePositions[1] = 2;
        // Left over from the switching battler's own action; the command must take it off for the
        // pursuer's move.
        gHitMarker = HITMARKER_ATTACKSTRING_PRINTED;
        if (c.spoil != nullptr)
            c.spoil();
        RunOne([](ScriptAsm *a) { BS_jumpifnopursuitswitchdmg(a, ScrLabel("to")); }, 5);
        // The target becomes the asked foe whether or not it strikes.
        EXPECT_EQ(gBattlerTarget, 1);
        if (c.spoil != nullptr)
        {
            EXPECT_TRUE(Jumped());
            // A pursuer that does not intercept keeps its normal turn.
            EXPECT_EQ(gActionsByTurnOrder[0], B_ACTION_USE_MOVE);
            continue;
        }
        EXPECT_TRUE(Advanced());
        // Its turn is used up here; otherwise it would act a second time later in the round. Slot
        // 1, the other battler's, stays as it was.
        EXPECT_EQ(gActionsByTurnOrder[0], B_ACTION_TRY_FINISH);
        EXPECT_EQ(gActionsByTurnOrder[1], B_ACTION_USE_MOVE);
        EXPECT_EQ(gCurrentMove, kMovePursuit);
        // The position comes from chosenMovePositions of the pursuer, so PP and messages refer to
        // its own move slot.
        EXPECT_EQ(gCurrMovePos, 2);
        EXPECT_EQ(gChosenMovePos, 2);
        EXPECT_EQ(gBattleScripting.animTurn, 1);
        EXPECT_EQ(gHitMarker & HITMARKER_ATTACKSTRING_PRINTED, 0u);
    }
}

TEST_F(DamageCalc, ThePursuerOnTheOtherFlankAndThePartnerWhoJoins)
{
    // The opponent's second battler switches: gMultiHitCounter 2 asks the
    // player's right battler.
    ResetPipelineState();
    // All four places are in use, so battler 3 can leave and battler 2 across from it can pursue.
    gBattlersCount = 4;
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    gBattlerAttacker = 3;
    gMultiHitCounter = 2;
    gChosenActionByBattler[2] = B_ACTION_USE_MOVE;
    gChosenMoveByBattler[2] = kMovePursuit;
    gBattleStruct->moveTarget[2] = 3;
    RunOne([](ScriptAsm *a) { BS_jumpifnopursuitswitchdmg(a, ScrLabel("to")); }, 5);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattlerTarget, 2);
    // After the reset battler 2 also holds turn slot 2, so its number serves as the index.
    EXPECT_EQ(gActionsByTurnOrder[2], B_ACTION_TRY_FINISH);

    struct Case
    {
        const char *name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"the partner joins", nullptr},
        {"a single battle", [] { gBattleTypeFlags = 0; }},
        {"the partner is absent", [] { gAbsentBattlerFlags = 1u << 2; }},
        {"the partner chose another move", [] { gChosenMoveByBattler[2] = kMoveNormal; }},
        {"the partner chose no move", [] { gChosenActionByBattler[2] = B_ACTION_SWITCH; }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattlersCount = 4;
        gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
        // The partner acts first: its action is slot 0 of the turn order.
        const u8 order[] = {2, 0, 1, 3};
        memcpy(gBattlerByTurnOrder, order, sizeof(order));
        memset(gActionsByTurnOrder, B_ACTION_USE_MOVE, sizeof(gActionsByTurnOrder));
        gChosenActionByBattler[2] = B_ACTION_USE_MOVE;
        gChosenMoveByBattler[2] = kMovePursuit;
        if (c.spoil != nullptr)
            c.spoil();
        RunOne([](ScriptAsm *a) { BS_pursuitdoubles(a, ScrLabel("to")); }, 5);
        // The partner is looked up before the conditions are checked, so it is the active battler
        // after a refusal too.
        EXPECT_EQ(gActiveBattler, 2);
        if (c.spoil != nullptr)
        {
            EXPECT_TRUE(Jumped());
            EXPECT_EQ(gBattlerAttacker, 0);
            continue;
        }
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(gActionsByTurnOrder[0], B_ACTION_TRY_FINISH);
        EXPECT_EQ(gActionsByTurnOrder[2], B_ACTION_USE_MOVE);
        // The partner takes over as attacker, and the one it replaces, 0, is kept in
        // pursuitDoublesAttacker.
        EXPECT_EQ(gBattlerAttacker, 2);
        EXPECT_EQ(gBattleScripting.pursuitDoublesAttacker, 0);
        EXPECT_EQ(gCurrentMove, kMovePursuit);
        EXPECT_EQ(gBattleScripting.animTurn, 1);
    }
}

// The amount is paid through gSaveBlock1Ptr, which is moved within its area for the run, and is
// announced by a script that returns behind the command.
TEST_F(DamageCalc, PayDayAddsTheScatteredMoneyTimesTheMultiplierOutsideLinkBattles)
{
    struct Case
    {
        const char *name;
        u16 payday;
        u32 battleType;
        bool paid;
    };
    const Case cases[] = {
        {"scattered money", 150, 0, true},
        {"none scattered", 0, 0, false},
        {"a link battle", 150, BATTLE_TYPE_LINK, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattleTypeFlags = c.battleType;
        gPaydayMoney = c.payday;
        gBattleStruct->moneyMultiplier = 2;
        // The money goes to the placed block, not the area's first one.
        SaveBlock1 *const placed = gSaveBlock1Ptr;
        gSaveBlock1Ptr = (SaveBlock1 *)((u8 *)&gSaveBlock1Area + 0x40);
        SetMoney(&gSaveBlock1Ptr->money, 1000);
        // Emptied so that the top entry checked below is the one this command pushed.
        gBattleResources->battleScriptsStack->size = 0;
        RunOne([](ScriptAsm *a) { BS_givepaydaymoney(a); }, 1);
        // Read while the pointer is still shifted; after the next line it would be another
        // balance.
        const u32 money = GetMoney(&gSaveBlock1Ptr->money);
        gSaveBlock1Ptr = placed;
        if (!c.paid)
        {
            EXPECT_TRUE(Advanced());
            EXPECT_EQ(money, 1000u);
            continue;
        }
        EXPECT_TRUE(At(BattleScript_PrintPayDayMoneyString));
        EXPECT_EQ(StackTop(), Start() + 1);
        // 1000 + 150 * 2.
        EXPECT_EQ(money, 1300u);
        // 300 needs two bytes, 0x2C and 0x01, lowest first, and may show up to five digits.
        const u8 text[] = {B_BUFF_PLACEHOLDER_BEGIN, B_TEXTBUF_NUMBER, 2, 5, 300 & 0xFF, 300 >> 8, B_BUFF_EOS};
        EXPECT_EQ(memcmp(gBattleTextBuff1, text, sizeof(text)), 0);
    }
}

TEST_F(DamageCalc, RevengeDoublesOnlyAfterAHitFromTheTargetAndReversalScalesByHp)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        u8 multiplier;
    };
    // Both halves of a record must fit: damage above zero and the current target, battler 1, as
    // the hitter. The last two rows each lack one of them.
    const Case cases[] = {
        {"a physical hit from the target",
         [] {
             gProtectStructs[0].physicalDmg = 10;
             gProtectStructs[0].physicalBattlerId = 1;
         },
         2},
        {"a special hit from the target",
         [] {
             gProtectStructs[0].specialDmg = 10;
             gProtectStructs[0].specialBattlerId = 1;
         },
         2},
        {"a hit from another battler",
         [] {
             gProtectStructs[0].physicalDmg = 10;
             gProtectStructs[0].physicalBattlerId = 3;
         },
         1},
        {"the target named without damage", [] { gProtectStructs[0].physicalBattlerId = 1; }, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        c.set();
        RunOne([](ScriptAsm *a) { BS_doubledamagedealtifdamaged(a); }, 1);
        EXPECT_EQ(gBattleScripting.dmgMultiplier, c.multiplier);
    }

    struct Scale
    {
        u16 hp;
        u16 maxHP;
        u16 before;
        u16 power;
    };
    // Power 150 times HP / maximum: 50 of 100 gives 75, and 1 of 300 gives 0, raised to 1. A power
    // already set, 20, is left alone, and a maximum of 0 gives 1 without dividing.
    const Scale scales[] = {
        {50, 100, 0, 75}, {100, 100, 0, 150}, {1, 300, 0, 1}, {50, 100, 20, 20}, {0, 0, 0, 1},
    };
    for (const Scale &s : scales)
    {
        SCOPED_TRACE(s.hp);
        gCurrentMove = kMoveHeavy;
        gBattleCritters[0].hp = s.hp;
        gBattleCritters[0].maxHP = s.maxHP;
        // 0 means that no power was set before, so each row has to write it.
        gDynamicBasePower = s.before;
        RunOne([](ScriptAsm *a) { BS_scaledamagebyhealthratio(a); }, 1);
        EXPECT_EQ(gDynamicBasePower, s.power);
    }
}

}   // namespace

// --- Through the battle harness ---

namespace {

constexpr u16 kMoveCounterBack = 300;   // effect 89, the returned hit
constexpr u16 kMoveFoeHit = 301;        // power 20, its type set per case
constexpr u8 kEffectCounter = 89;

// The returned hit as the game data chains it: a failure prints nothing
// and ends the move.
void AssembleCounterScript(ScriptAsm *a)
{
    BS_attackcanceler(a);
    BS_counterdamagecalculator(a, ScrLabel("failed"));
    BS_accuracycheck(a, ScrLabel("failed"), 0);
    BS_attackstring(a);
    BS_ppreduce(a);
    BS_typecalc2(a);
    BS_adjustsetdamage(a);
    BS_attackanimation(a);
    BS_waitanimation(a);
    BS_effectivenesssound(a);
    BS_hitanimation(a, 0);
    BS_waitstate(a);
    BS_healthbarupdate(a, 0);
    BS_datahpupdate(a, 0);
    BS_resultmessage(a);
    BS_waitmessage(a, 64);
    // The label stands on the very next command, so both outcomes go on to the common end of the
    // move.
    BS_tryfaintcritter(a, 0, 0, ScrLabel("moveend"));
    ScriptAsmLabel(a, "moveend");
    BS_goto(a, ScrAddr(BattleScript_MoveEnd));
    ScriptAsmLabel(a, "failed");
    BS_attackstring(a);
    BS_ppreduce(a);
    BS_goto(a, ScrAddr(BattleScript_MoveEnd));
}

// The HP both battlers lost in their first change of the battle, and
// whether the player's battler was hit first.
struct FirstHits
{
    s32 player = 0;
    s32 foe = 0;
    bool playerFirst = false;
};

// Fights a battle between a slow user of the returned hit and a swift foe whose attack has the
// given type, and reports the first HP loss on each side.
FirstHits RunCounterTurn(u8 foeMoveType)
{
    using namespace battle_world;
    Install();
    InstallBattleScripts();
    InstallTypeChart();
    AssembleBattleScript(BattleScript_EffectCounter, "counter", AssembleCounterScript);
    // The effect number leads to the script through this table, so the entry has to be in place
    // before the battle starts.
    gBattleScriptsForMoveEffects[kEffectCounter] = PcAddrOf(BattleScript_EffectCounter);
    critter_world::SetMove(kMoveCounterBack, 1, kNormal, kEffectCounter, 20, 0);
    gBattleMoves[kMoveCounterBack].accuracy = 100;
    // Makes the returned hit act after the foe's attack, so there is damage to return.
    gBattleMoves[kMoveCounterBack].priority = -5;
    critter_world::SetMove(kMoveFoeHit, 20, foeMoveType, 0, 20, 0);
    gBattleMoves[kMoveFoeHit].accuracy = 100;
    memset(sCriticalHitChance, 0, sizeof(sCriticalHitChance));   // no critical hits
    BattleSetup setup;
    Critter player = MakeCritter(kSlow, 30);
    Critter foe = MakeCritter(kSwift, 30);
    const std::pair<Critter *, u32> moves[] = {{&player, kMoveCounterBack}, {&foe, kMoveFoeHit}};
    for (const auto &m : moves)
    {
        // Starts at 20, the figure the PP check in the last test is measured against.
        u32 pp = 20;
        SetCritterData(m.first, CRITTER_FIELD_MOVE1, &m.second);
        SetCritterData(m.first, CRITTER_FIELD_PP1, &pp);
    }
    setup.playerParty = {player};
    setup.enemyParty = {foe};
    // A fixed seed gives the same battle each time.
    setup.seed = 0x3579;
    Choice choice;
    setup.choices = {choice, choice};
    FirstHits hits;
    u16 start[2] = {0, 0};
    setup.observer = [&](int) {
        u16 hp[2] = {gBattleCritters[0].hp, gBattleCritters[1].hp};
        // HP may still be 0 while the battle is being set up. Observations are taken as the start
        // until both values are there.
        if (start[0] == 0 || start[1] == 0)
        {
            start[0] = hp[0];
            start[1] = hp[1];
            return;
        }
        if (hits.player == 0 && hp[0] != start[0])
        {
            hits.player = start[0] - hp[0];
            // True if the foe had lost nothing until now. The foe's HP is looked at afterwards, so
            // losses seen in the same step count as the player's first.
            hits.playerFirst = hits.foe == 0;
        }
        // Only the first loss is kept; later rounds do not change it.
        if (hits.foe == 0 && hp[1] != start[1])
            hits.foe = start[1] - hp[1];
    };
    RunBattle(setup, 900);
    return hits;
}

}   // namespace

TEST(DamageCalcHarness, TheReturnedHitDealsTwiceThePhysicalDamageTakenBeforeIt)
{
    FirstHits hits = RunCounterTurn(kNormal);
    // Without this the comparison below would hold for 0 and 0, a battle in which nobody was hit.
    ASSERT_GT(hits.player, 0);
    EXPECT_TRUE(hits.playerFirst);
    EXPECT_EQ(hits.foe, 2 * hits.player);
}

TEST(DamageCalcHarness, TheReturnedHitFailsAfterASpecialHit)
{
    FirstHits hits = RunCounterTurn(kFire);
    // Shows that the special hit really landed, so the foe's unchanged HP comes from the failed
    // return and not from a missing attack.
    ASSERT_GT(hits.player, 0);
    EXPECT_EQ(hits.foe, 0);
    // It was tried: its PP went down.
    EXPECT_LT(GetCritterData3(&gPlayerParty[0], CRITTER_FIELD_PP1, nullptr), 20u);
}
