// The battler condition commands: the sacrifices, heals and substitute, the
// conditions set on a battler, the sleep and attraction tests, the status
// icons, the move restrictions, the per-turn redirections, and battler
// indexes past the field ending the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "critter/critter.h"
#include "critter/critter_info.h"
#include "heap_support.h"
#include "system/heap.h"
#include "system/random.h"

using namespace attack_world;

// The store has to hold the command under test and the two closing commands RunOne adds. The
// longest single command here is six bytes, so 64 leaves ample room.
#define BATTLER_CONDITION_STORE_SIZE 64
PC_SCRIPT_STORAGE(gBattlerConditionStore, BATTLER_CONDITION_STORE_SIZE);

namespace {

using Emit = std::function<void(ScriptAsm *)>;
using Step = std::function<void()>;

constexpr u8 kDamp = 6, kOblivious = 12, kSleepImmune = 15, kPressure = 46;
constexpr u16 kImprison = 286;
constexpr u16 kLast = kMoveFire;   // the target's last move in the restriction cases

// Where the script went, read by Result from the action id and the script pointer. For a five-byte
// command at offset 0, kAdvanced means the pointer is at 5, kFailed means it is at 6 and kEnded
// means the script was stopped. Any other position counts as kElsewhere, and such a case must
// check the exact script itself.
enum Outcome
{
    kAdvanced,
    kFailed,
    kEnded,
    kElsewhere,   // a jump to a named script
};

class BattlerConditions : public ::testing::Test
{
protected:
    // The battle scripts go in before any test asks for their labels, and the heap is set up
    // before the battle resources are allocated on it. ResetPipelineState comes last here and is
    // called again before each row of the tables, so a row starts from the same state as the
    // first.
    void SetUp() override
    {
        battle_world::Install();
        battle_world::InstallBattleScripts();
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        InstallTypeChart();
        InstallMoves();
        ResetPipelineState();
    }
    void TearDown() override
    {
        // The observer is global, so one left set would still be called in a later test. The
        // scripts and the battle resources are released for the same reason: the next SetUp
        // installs its own.
        gBattleCommandObserver = nullptr;
        battle_world::ClearBattleScripts();
        FreeBattleResources();
    }
    // Runs one command; its fail address is the "fail" label after an end.
    void RunOne(const Emit &command, u32 length)
    {
        // Kept for Result, which finds the two expected end positions by adding to the length. A
        // wrong length would make a correct command look like kElsewhere.
        length_ = length;
        // Set to the script action before the run, so that B_ACTION_TRY_FINISH afterwards can only
        // mean that this command ended the script.
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        // The layout is the command, a one-byte end, then the "fail" label on an end2. The end
        // keeps the two exits one byte apart: without it, falling through and jumping to "fail"
        // would leave the same pointer and could not be told apart.
        Load(gBattlerConditionStore, sizeof(gBattlerConditionStore), [&](ScriptAsm *a) {
            command(a);
            BS_end(a);
            ScriptAsmLabel(a, "fail");
            BS_end2(a);
        });
        // Commands that wait for the controllers do nothing while a flag is set, and the pointer
        // would stay at the start. The busy case in the status icon test therefore avoids RunOne
        // and calls the command table itself.
        gBattleControllerExecFlags = 0;
        // One call executes one command, so the pointer comes to rest on the closing end or on the
        // end2 without running either.
        HandleAction_RunBattleScript();
    }
    PcAddr Start() const { return PcAddrOf(gBattlerConditionStore); }
    Outcome Result() const
    {
        // Tested before the pointer, because a command that ends the script may leave the pointer
        // anywhere, even on one of the two expected positions.
        if (gCurrentActionFuncId == B_ACTION_TRY_FINISH)
            return kEnded;
        if (gBattlescriptCurrInstr == Start() + length_)
            return kAdvanced;
        if (gBattlescriptCurrInstr == Start() + length_ + 1)
            return kFailed;
        // Neither exit was reached, as when Damp sends the script to
        // BattleScript_DampStopsExplosion. A command that is still waiting at its own start lands
        // here too.
        return kElsewhere;
    }
    // The slot in which commands leave the variant of their outcome. Commands without a fail
    // address report failure through it: leech seed writes 0 on success, 1 on a failure and 2 for
    // the target's type.
    static u8 Chooser() { return gBattleCommunication[5]; }
    // Finds the first matching message, or null if none was sent, so checks assert on the pointer
    // before they read it. It points into sSent and is good only until the next run or reset
    // changes that list.
    static const Sent *SentTo(u8 battler, u8 command)
    {
        for (const Sent &s : sSent)
            if (s.battler == battler && s.command == command)
                return &s;
        return nullptr;
    }
    // Battlers 0 and 2 form one side, 1 and 3 the other. The double flag is needed as well as the
    // count: helping hand fails without the flag, and the attacker's status icon selector then
    // leaves the partner out.
    static void Four()
    {
        gBattlersCount = 4;
        gBattleTypeFlags |= BATTLE_TYPE_DOUBLE;
    }
    // Overwritten by RunOne before Result can use it; one byte is the shortest command.
    u32 length_ = 1;
};

// One row of a test table. The setup and the check may be null and are then skipped. The length
// must equal the number of bytes the command emits: one for an opcode alone, five with a fail
// address, six with a fail address and a selector.
struct Case
{
    const char *name;
    Step setup;
    Emit command;
    u32 length;
    Outcome expect;
    Step check;
};

// Each case from a fresh pipeline state: its set-up, its command, where the
// script went and what the command wrote.
void RunCases(const Case *cases, size_t count, const std::function<void(const Emit &, u32)> &run,
              const std::function<Outcome()> &result)
{
    for (size_t i = 0; i < count; i++)
    {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // The reset comes before the setup, so a row may rely on the defaults and needs to write
        // only what differs: attacker 0, target 1, two battlers.
        ResetPipelineState();
        if (c.setup)
            c.setup();
        run(c.command, c.length);
        // An expectation, not an assertion, so the check still runs after a wrong outcome and
        // shows what the command wrote. An ASSERT inside a check leaves just that check, and the
        // loop goes on to the next row.
        EXPECT_EQ(result(), c.expect);
        if (c.check)
            c.check();
    }
}

// RunCases is a free function, so the macro wraps the fixture's RunOne and Result in lambdas that
// capture this. It takes the row count from sizeof and therefore needs a real array; a pointer
// would give a wrong count.
#define RUN_CASES(cases)                                                                         \
    RunCases(                                                                                    \
        cases, sizeof(cases) / sizeof(cases[0]), [this](const Emit &e, u32 n) { RunOne(e, n); }, \
        [this]() { return Result(); })

}   // namespace

// --- Sacrifice, healing and the substitute ---

TEST_F(BattlerConditions, SacrificesHealsAndTheSubstitute)
{
    // Two rules are easy to miss in this table. The target search of an explosion stops at the
    // battler count when nobody else is present, so a two-battler field gives target 2. The half
    // heal writes its amount before it looks for full HP: a target at 90 of 90 jumps to "fail",
    // yet the damage is already -45.
    const Case cases[] = {
        {"damp on the user stops the explosion before any HP is lost",
         [] { gBattleCritters[0].ability = kDamp; },
         [](ScriptAsm *a) { BS_tryexplosion(a); }, 1, kElsewhere,
         [] {
             EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_DampStopsExplosion));
             // The target becomes the battler with the ability, here the user itself, replacing
             // the default target 1.
             EXPECT_EQ(gBattlerTarget, 0);
             EXPECT_EQ(gLastUsedAbility, kDamp);
             EXPECT_TRUE(sSent.empty());
         }},
        {"damp on the last of four battlers is found",
         [] {
             Four();
             // Battler 3 is the last index, so a search that stopped after the first two battlers
             // would miss it.
             gBattleCritters[3].ability = kDamp;
         },
         [](ScriptAsm *a) { BS_tryexplosion(a); }, 1, kElsewhere,
         [] {
             EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_DampStopsExplosion));
             EXPECT_EQ(gBattlerTarget, 3);
         }},
        {"the explosion drops the bar at once and aims at the first present other battler",
         [] {
             // The search starts at battler 0, which is absent, passes over 1, the attacker, and
             // stops at 2.
             Four();
             gBattlerAttacker = 1;
             gAbsentBattlerFlags = 1u << 0;
             gBattleCritters[1].hp = 77;
         },
         [](ScriptAsm *a) { BS_tryexplosion(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gBattleMoveDamage, 77);
             EXPECT_EQ(gBattlerTarget, 2);
             const Sent *bar = SentTo(1, CONTROLLER_HEALTHBARUPDATE);
             ASSERT_NE(bar, nullptr);
             // The bar message carries 0x7FFF and not the 77 HP. The real amount stays in
             // gBattleMoveDamage.
             EXPECT_EQ(bar->Word(2), 0x7FFF);
         }},
        {"no other battler present leaves the battler count as the target",
         [] { gAbsentBattlerFlags = 1u << 1; },
         [](ScriptAsm *a) { BS_tryexplosion(a); }, 1, kAdvanced,
         [] { EXPECT_EQ(gBattlerTarget, 2); }},
        {"the user's HP goes to 0 and to its controller",
         [] { gBattleCritters[0].hp = 40; },
         [](ScriptAsm *a) { BS_setatkhptozero(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gBattleCritters[0].hp, 0);
             const Sent *hp = SentTo(0, CONTROLLER_SETCRITTERDATA);
             ASSERT_NE(hp, nullptr);
             // In this message byte 1 names the requested field and the value starts at byte 3.
             // The battle record and the controller must both hear of the 0, or the two would
             // disagree about the user's HP.
             EXPECT_EQ(hp->bytes[1], REQUEST_HP_BATTLE);
             EXPECT_EQ(hp->Word(3), 0);
         }},
        {"memento against a protected target at the lowest stages still costs all HP",
         [] {
             // Both attack stages at 0 would normally make the move fail. The 1 in
             // gBattleCommunication[6] marks the target as protected and waives that test, so the
             // user still pays its full 64 HP.
             gBattleCritters[1].statStages[STAT_ATK] = 0;
             gBattleCritters[1].statStages[STAT_SPATK] = 0;
             gBattleCommunication[6] = 1;
             gBattleCritters[0].hp = 64;
         },
         [](ScriptAsm *a) { BS_trymemento(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gBattleMoveDamage, 64);
             EXPECT_NE(SentTo(0, CONTROLLER_HEALTHBARUPDATE), nullptr);
         }},
        {"memento against an unprotected target at the lowest stages fails",
         [] {
             // Same stages without the protected mark: the command jumps before it sends a health
             // bar update. Both stages have to be at 0 for this; the next row lowers the attack
             // stage alone and goes on.
             gBattleCritters[1].statStages[STAT_ATK] = 0;
             gBattleCritters[1].statStages[STAT_SPATK] = 0;
         },
         [](ScriptAsm *a) { BS_trymemento(a, ScrLabel("fail")); }, 5, kFailed,
         [] { EXPECT_TRUE(sSent.empty()); }},
        {"memento with one stage above the lowest goes on",
         [] { gBattleCritters[1].statStages[STAT_ATK] = 0; },
         [](ScriptAsm *a) { BS_trymemento(a, ScrLabel("fail")); }, 5, kAdvanced, nullptr},
        {"a self heal of maxHP 1 heals 1",
         [] {
             // The target starts as the foe, so the check can see selector 1 move it to the
             // attacker.
             gBattlerTarget = 1;
             gBattleCritters[0].maxHP = 1;
             gBattleCritters[0].hp = 0;
         },
         [](ScriptAsm *a) { BS_tryhealhalfhealth(a, ScrLabel("fail"), 1); }, 6, kAdvanced,
         [] {
             EXPECT_EQ(gBattlerTarget, 0);
             // Half of 1 rounds down to 0, which would heal nothing, so the amount is raised to 1.
             // Healing is stored as negative damage, hence -1.
             EXPECT_EQ(gBattleMoveDamage, -1);
         }},
        {"a heal of the target at full HP jumps",
         [] { gBattleCritters[1].maxHP = gBattleCritters[1].hp = 90; },
         [](ScriptAsm *a) { BS_tryhealhalfhealth(a, ScrLabel("fail"), 0); }, 6, kFailed,
         [] { EXPECT_EQ(gBattleMoveDamage, -45); }},
        {"rest at full HP fails",
         [] { gBattleCritters[0].status1 = STATUS1_POISON; },
         [](ScriptAsm *a) { BS_trysetrest(a, ScrLabel("fail")); }, 5, kFailed,
         [] { EXPECT_EQ(gBattleCritters[0].status1, STATUS1_POISON); }},
        {"rest on poison replaces it by three turns of sleep",
         [] {
             // The user has to be below its maximum of 100, since rest at full HP jumps to "fail"
             // and keeps the poison.
             gBattleCritters[0].hp = 10;
             gBattleCritters[0].status1 = STATUS1_POISON;
         },
         [](ScriptAsm *a) { BS_trysetrest(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             // The sleep turns are a plain count in the low bits of status1. An exact 3 proves the
             // poison bit is gone, where a value merely added to the old status would keep it.
             EXPECT_EQ(gBattleCritters[0].status1, 3u);
             EXPECT_EQ(Chooser(), 1);
             // The heal is the whole maxHP, not the missing 90. The chooser above is 1 because a
             // status was replaced; a user without one gets 0.
             EXPECT_EQ(gBattleMoveDamage, -100);
             EXPECT_EQ(gBattlerTarget, 0);
             const Sent *status = SentTo(0, CONTROLLER_SETCRITTERDATA);
             ASSERT_NE(status, nullptr);
             EXPECT_EQ(status->bytes[1], REQUEST_STATUS_BATTLE);
             EXPECT_EQ(status->bytes[3], 3);
         }},
        {"rest of a healthy creature has chooser 0",
         [] {
             gBattleCritters[0].hp = 10;
             // A 9 is planted so that the 0 in the check must have been written by the command and
             // cannot be left over from the reset.
             gBattleCommunication[5] = 9;
         },
         [](ScriptAsm *a) { BS_trysetrest(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] { EXPECT_EQ(Chooser(), 0); }},
        {"pain split with an odd total rounds the average down",
         [] {
             gBattleCritters[0].hp = 31;
             gBattleCritters[1].hp = 70;
         },
         [](ScriptAsm *a) { BS_painsplitdmgcalc(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             // The total is 101 and its half rounds down to 50. The target's change is 70 - 50 =
             // 20, kept in painSplitHp; the attacker's is 31 - 50 = -19, a heal, in
             // gBattleMoveDamage. One HP of the odd total is lost.
             EXPECT_EQ(gBattleScripting.painSplitHp, 20);
             EXPECT_EQ(gBattleMoveDamage, -19);
             EXPECT_EQ(gSpecialStatuses[1].dmg, 0xFFFF);
         }},
        {"pain split against a substitute fails",
         [] { gBattleCritters[1].status2 = STATUS2_SUBSTITUTE; },
         [](ScriptAsm *a) { BS_painsplitdmgcalc(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"a curse of maxHP 1 costs 1",
         [] { gBattleCritters[0].maxHP = 1; },
         [](ScriptAsm *a) { BS_cursetarget(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             // The cost is a share of the user's own maxHP, which for 1 would round down to 0; at
             // least 1 is charged. The curse itself goes on the target.
             EXPECT_EQ(gBattleMoveDamage, 1);
             EXPECT_TRUE(gBattleCritters[1].status2 & STATUS2_CURSED);
         }},
        {"a second curse fails",
         [] { gBattleCritters[1].status2 = STATUS2_CURSED; },
         [](ScriptAsm *a) { BS_cursetarget(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
    };
    RUN_CASES(cases);
}

// The cost is maxHP / 4 rounded down, but at least 1, and the user must have more HP than that.
// With maxHP 3 the quarter is 0 and becomes 1, so 2 HP are enough and 1 is not. With maxHP 100 the
// cost is 25, so 25 HP fail and 26 succeed.
TEST_F(BattlerConditions, SubstituteCostsAQuarterOrOneBelowMaxHpFour)
{
    struct Sub
    {
        u16 maxHP, hp;
        bool made;
        s32 cost;
    };
    const Sub subs[] = {
        {3, 2, true, 1},
        {3, 1, false, 0},
        {100, 25, false, 0},
        {100, 26, true, 25},
    };
    for (const Sub &s : subs)
    {
        SCOPED_TRACE(testing::Message() << s.maxHP << " " << s.hp);
        ResetPipelineState();
        gBattleCritters[0].maxHP = s.maxHP;
        gBattleCritters[0].hp = s.hp;
        // The user starts wrapped so that the test can see a finished substitute free it and a
        // failed one leave it bound.
        gBattleCritters[0].status2 = STATUS2_WRAPPED;
        RunOne([](ScriptAsm *a) { BS_setsubstitute(a); }, 1);
        // The command has no fail address and moves on either way. The script has to read the
        // chooser, 0 for made and 1 for not, to know what happened.
        EXPECT_EQ(Result(), kAdvanced);
        EXPECT_EQ(gBattleMoveDamage, s.cost);
        EXPECT_EQ(Chooser(), s.made ? 0 : 1);
        EXPECT_EQ((gBattleCritters[0].status2 & STATUS2_SUBSTITUTE) != 0, s.made);
        EXPECT_EQ((gBattleCritters[0].status2 & STATUS2_WRAPPED) == 0, s.made);
        // The substitute's HP equals the HP paid for it, for example 25 of 100. After a failure
        // both the cost and the substitute's HP are 0.
        EXPECT_EQ(gDisableStructs[0].substituteHP, s.made ? s.cost : 0);
        EXPECT_EQ((gHitMarker & HITMARKER_IGNORE_SUBSTITUTE) != 0, s.made);
    }
}

// --- Conditions on a battler ---

TEST_F(BattlerConditions, ConditionsSetOnABattler)
{
    // Some values here are counts packed into status words. Drowsiness moves in steps of 0x800, so
    // a start at two reads 0x1000 and any count left blocks a second one. A rampage confuses its
    // user through gBattleCommunication[3] once its turn count in status2 has run out; with 0x400
    // still there nothing is written.
    const Case cases[] = {
        {"leech seed on a type 12 target misses with chooser 2",
         [] { gBattleCritters[1].type2 = kTypeTwelve; },
         [](ScriptAsm *a) { BS_setseeded(a); }, 1, kAdvanced,
         [] {
             // A type 12 in the second type slot is enough to block the seed. The chooser tells
             // this apart from the other misses, which give 1.
             EXPECT_EQ(Chooser(), 2);
             EXPECT_TRUE(gMoveResultFlags & MOVE_RESULT_MISSED);
             EXPECT_EQ(gStatuses3[1], 0u);
         }},
        {"leech seed twice misses with chooser 1",
         [] { gStatuses3[1] = STATUS3_LEECHSEED; },
         [](ScriptAsm *a) { BS_setseeded(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(Chooser(), 1);
             EXPECT_TRUE(gMoveResultFlags & MOVE_RESULT_MISSED);
         }},
        {"leech seed after a failed move misses with chooser 1",
         [] { gMoveResultFlags = MOVE_RESULT_DOESNT_AFFECT_FOE; },
         [](ScriptAsm *a) { BS_setseeded(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(Chooser(), 1);
             EXPECT_EQ(gStatuses3[1], 0u);
         }},
        {"leech seed records its sower",
         [] {
             // The sower's index is stored in the low bits beside the seed flag. Attacker 1 is
             // used because an index of 0 would look the same as no index at all.
             gBattlerAttacker = 1;
             gBattlerTarget = 0;
             gBattleCommunication[5] = 7;
         },
         [](ScriptAsm *a) { BS_setseeded(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gStatuses3[0], STATUS3_LEECHSEED | 1u);
             EXPECT_EQ(Chooser(), 0);
         }},
        {"bide locks the move for two turns",
         [] {
             gCurrentMove = kMoveFire;
             // Damage taken earlier must not count towards this bide, so the old 55 has to be
             // wiped when it starts.
             gTakenDmg[0] = 55;
         },
         [](ScriptAsm *a) { BS_setbide(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gLockedMoves[0], kMoveFire);
             EXPECT_EQ(gTakenDmg[0], 0);
             EXPECT_EQ(gBattleCritters[0].status2, STATUS2_MULTIPLETURNS | 0x200u);
         }},
        {"a rampage at its last turn confuses its user",
         nullptr, [](ScriptAsm *a) { BS_confuseifrepeatingattackends(a); }, 1, kAdvanced,
         [] { EXPECT_EQ(gBattleCommunication[3], 0x75); }},
        {"a rampage with turns left changes nothing",
         [] { gBattleCritters[0].status2 = 0x400; },
         [](ScriptAsm *a) { BS_confuseifrepeatingattackends(a); }, 1, kAdvanced,
         [] { EXPECT_EQ(gBattleCommunication[3], 0); }},
        {"focus energy twice fails with chooser 1",
         [] { gBattleCritters[0].status2 = STATUS2_FOCUS_ENERGY; },
         [](ScriptAsm *a) { BS_setfocusenergy(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(Chooser(), 1);
             EXPECT_TRUE(gMoveResultFlags & MOVE_RESULT_FAILED);
         }},
        {"a sure hit starts its two-step count on the target",
         [] {
             // An old count of 0x08 is still running. The command has to replace it: setting the
             // new 0x10 on top would leave 0x18 in the field.
             gStatuses3[1] = 0x08;
             gBattlerAttacker = 2;
             gBattlersCount = 4;
         },
         [](ScriptAsm *a) { BS_setalwayshitflag(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gStatuses3[1] & STATUS3_ALWAYS_HITS, 0x10u);
             // The index of the battler that gets the sure hit is kept in the target's struct, not
             // in the attacker's.
             EXPECT_EQ(gDisableStructs[1].battlerWithSureHit, 2);
         }},
        {"minimize needs an obeying user", nullptr, [](ScriptAsm *a) { BS_setminimize(a); }, 1, kAdvanced,
         [] { EXPECT_EQ(gStatuses3[0], 0u); }},
        {"minimize of an obeying user",
         [] { gHitMarker = HITMARKER_OBEYS; },
         [](ScriptAsm *a) { BS_setminimize(a); }, 1, kAdvanced,
         [] { EXPECT_EQ(gStatuses3[0], STATUS3_MINIMIZED); }},
        {"charge writes both halves of its timer", nullptr, [](ScriptAsm *a) { BS_setcharge(a); }, 1, kAdvanced,
         [] {
             EXPECT_TRUE(gStatuses3[0] & STATUS3_CHARGED_UP);
             // The timer and its start value are written together, so that later code can tell how
             // far the count has run.
             EXPECT_EQ(gDisableStructs[0].chargeTimer, 2);
             EXPECT_EQ(gDisableStructs[0].chargeTimerStartValue, 2);
         }},
        {"refresh does not cure sleep",
         [] { gBattleCritters[0].status1 = 2; },
         [](ScriptAsm *a) { BS_cureifburnedparalysedorpoisoned(a, ScrLabel("fail")); }, 5, kFailed,
         [] { EXPECT_EQ(gBattleCritters[0].status1, 2u); }},
        {"refresh cures a burn and tells the controller",
         [] { gBattleCritters[0].status1 = STATUS1_BURN; },
         [](ScriptAsm *a) { BS_cureifburnedparalysedorpoisoned(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gBattleCritters[0].status1, 0u);
             // The cure goes to the controller as well as to the battle record, unlike the
             // clearing of the attacker's status1 at the end of this table, which sends nothing.
             EXPECT_NE(SentTo(0, CONTROLLER_SETCRITTERDATA), nullptr);
         }},
        {"torment twice fails",
         [] { gBattleCritters[1].status2 = STATUS2_TORMENT; },
         [](ScriptAsm *a) { BS_settorment(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"roots", nullptr, [](ScriptAsm *a) { BS_trysetroots(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] { EXPECT_EQ(gStatuses3[0], STATUS3_ROOTED); }},
        {"grudge twice fails",
         [] { gStatuses3[0] = STATUS3_GRUDGE; },
         [](ScriptAsm *a) { BS_trysetgrudge(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"taunt sets both timers",
         nullptr, [](ScriptAsm *a) { BS_settaunt(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gDisableStructs[1].tauntTimer, 2);
             EXPECT_EQ(gDisableStructs[1].tauntTimer2, 2);
         }},
        {"taunt while taunted fails",
         [] { gDisableStructs[1].tauntTimer = 1; },
         [](ScriptAsm *a) { BS_settaunt(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"drowsiness starts at two",
         nullptr, [](ScriptAsm *a) { BS_setyawn(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] { EXPECT_EQ(gStatuses3[1], 0x1000u); }},
        {"drowsiness on a paralysed target fails",
         [] { gBattleCritters[1].status1 = STATUS1_PARALYSIS; },
         [](ScriptAsm *a) { BS_setyawn(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"drowsiness on a drowsy target fails",
         [] { gStatuses3[1] = 0x800; },
         [](ScriptAsm *a) { BS_setyawn(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"the attacker's status1 is cleared in the battle record only",
         [] { gBattleCritters[0].status1 = STATUS1_BURN; },
         [](ScriptAsm *a) { BS_removeattackerstatus1(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gBattleCritters[0].status1, 0u);
             EXPECT_TRUE(sSent.empty());
         }},
    };
    RUN_CASES(cases);
}

// The side is the parity of the index: with attacker 0, battler 1 is a foe and battler 2 the
// partner. The marker needs a bond on the target, a target on the other side and no
// HITMARKER_NO_GRUDGE.
TEST_F(BattlerConditions, DestinyBondHappensOnlyAgainstTheOtherSideWithoutTheNoGrudgeMarker)
{
    struct Bond
    {
        const char *name;
        u8 target;
        u32 hitMarker;
        bool happens;
    };
    const Bond bonds[] = {
        {"a foe", 1, 0, true},
        {"the partner", 2, 0, false},
        {"no grudge", 1, HITMARKER_NO_GRUDGE, false},
    };
    for (const Bond &b : bonds)
    {
        SCOPED_TRACE(b.name);
        ResetPipelineState();
        gBattlersCount = 4;
        gBattlerTarget = b.target;
        gHitMarker = b.hitMarker;
        // The first run has no bond on the target, so the marker must stay down in all three rows.
        // It also shows that the second run, on the same state, gets its result from the bond
        // alone.
        RunOne([](ScriptAsm *a) { BS_trysetdestinybondtohappen(a); }, 1);
        EXPECT_EQ(gHitMarker & HITMARKER_DESTINYBOND, 0u);
        gBattleCritters[b.target].status2 = STATUS2_DESTINY_BOND;
        RunOne([](ScriptAsm *a) { BS_trysetdestinybondtohappen(a); }, 1);
        EXPECT_EQ(Result(), kAdvanced);
        EXPECT_EQ((gHitMarker & HITMARKER_DESTINYBOND) != 0, b.happens);
    }
    // The commands that set a bond, a foresight and a curl.
    ResetPipelineState();
    const Emit three = [](ScriptAsm *a) {
        BS_setdestinybond(a);
        BS_setforesight(a);
        BS_setdefensecurlbit(a);
    };
    // The length covers all three one-byte commands, but RunOne executes just the first. RunScript
    // then carries on up to the closing end at offset 3.
    RunOne(three, 3);
    RunScript(Start() + 3);
    // The bond and the curl belong to the user and share its status2, so the second must not erase
    // the first. The foresight goes on the target.
    EXPECT_EQ(gBattleCritters[0].status2, STATUS2_DESTINY_BOND | STATUS2_DEFENSE_CURL);
    EXPECT_EQ(gBattleCritters[1].status2, STATUS2_FORESIGHT);
}

TEST_F(BattlerConditions, SemiInvulnerableTurnsByMove)
{
    struct Turn
    {
        u16 move;
        u32 bit;
    };
    // Move 90 is a control: it is next to 91 but has no hidden turn, so neither the set nor the
    // clear command may change anything for it.
    const Turn turns[] = {
        {19, STATUS3_ON_AIR},
        {340, STATUS3_ON_AIR},
        {91, STATUS3_UNDERGROUND},
        {291, STATUS3_UNDERWATER},
        {90, 0},
    };
    for (const Turn &t : turns)
    {
        SCOPED_TRACE(t.move);
        ResetPipelineState();
        gCurrentMove = t.move;
        // An unrelated flag is present from the start, so a command that assigned the word instead
        // of changing its own bit would be caught.
        gStatuses3[0] = STATUS3_ROOTED;
        RunOne([](ScriptAsm *a) { BS_setsemiinvulnerablebit(a); }, 1);
        EXPECT_EQ(gStatuses3[0], STATUS3_ROOTED | t.bit);
        // All three hidden states are now up. For move 91 the clear command must remove the
        // underground bit and leave the other two.
        gStatuses3[0] |= STATUS3_ON_AIR | STATUS3_UNDERGROUND | STATUS3_UNDERWATER;
        RunOne([](ScriptAsm *a) { BS_clearsemiinvulnerablebit(a); }, 1);
        EXPECT_EQ(gStatuses3[0], (STATUS3_ROOTED | STATUS3_ON_AIR | STATUS3_UNDERGROUND | STATUS3_UNDERWATER) & ~t.bit);
    }
}

// --- Sleep and attraction ---

TEST_F(BattlerConditions, SleepTestJumpsForAnUproarOrAnAbility)
{
    // The abilities are read from the target, while the uproar row puts its 0x10 on the attacker:
    // noise from another battler also keeps the target awake. The last row shows that the jump is
    // not taken without a reason.
    const Case cases[] = {
        {"a sleep-proof ability",
         [] { gBattleCritters[1].ability = kSleepImmune; },
         [](ScriptAsm *a) { BS_jumpifcantmakeasleep(a, ScrLabel("fail")); }, 5, kFailed,
         [] {
             EXPECT_EQ(gLastUsedAbility, kSleepImmune);
             // Chooser 2 stands for prevention by an ability, and gLastUsedAbility tells which
             // one.
             EXPECT_EQ(Chooser(), 2);
         }},
        {"the second sleep-proof ability",
         [] { gBattleCritters[1].ability = 72; },
         [](ScriptAsm *a) { BS_jumpifcantmakeasleep(a, ScrLabel("fail")); }, 5, kFailed,
         [] { EXPECT_EQ(gLastUsedAbility, 72); }},
        {"an uproar on the field",
         [] { gBattleCritters[0].status2 = 0x10; },
         [](ScriptAsm *a) { BS_jumpifcantmakeasleep(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"nothing prevents sleep",
         nullptr, [](ScriptAsm *a) { BS_jumpifcantmakeasleep(a, ScrLabel("fail")); }, 5, kAdvanced, nullptr},
    };
    RUN_CASES(cases);
}

TEST_F(BattlerConditions, AttractionNeedsTwoGendersAndNoOblivious)
{
    // Species 20 is female below personality 127, species 21 genderless.
    gSpeciesInfo[battle_world::kSwift].genderRatio = 127;
    gSpeciesInfo[battle_world::kSlow].genderRatio = 0xFF;
    struct Pair
    {
        const char *name;
        u16 targetSpecies;
        u32 attackerPersonality, targetPersonality;
        u8 ability;
        u32 status2;
        Outcome expect;
    };
    // With a ratio of 127, personality 0 is female while 200 and 201 are male. The oblivious row
    // would otherwise be a valid pair, so the ability alone decides it; its expected outcome is
    // not compared, because the loop handles that row separately.
    const Pair pairs[] = {
        {"female and male", battle_world::kSwift, 0, 200, 0, 0, kAdvanced},
        {"two males", battle_world::kSwift, 200, 201, 0, 0, kFailed},
        {"a genderless target", battle_world::kSlow, 0, 200, 0, 0, kFailed},
        {"already infatuated", battle_world::kSwift, 0, 200, 0, STATUS2_INFATUATED_WITH(3), kFailed},
        {"oblivious", battle_world::kSwift, 0, 200, kOblivious, 0, kAdvanced},
    };
    for (const Pair &p : pairs)
    {
        SCOPED_TRACE(p.name);
        ResetPipelineState();
        gBattlerAttacker = 2;
        gBattlerTarget = 1;
        gBattlersCount = 4;
        // The party slots differ from the battler numbers on purpose: battler 2 is the player's
        // slot 3 and battler 1 the enemy's slot 5. Reading the party by battler number would find
        // the wrong creature and the wrong gender.
        gBattlerPartyIndexes[2] = 3;
        gBattlerPartyIndexes[1] = 5;
        gPlayerParty[3] = battle_world::MakeCritter(battle_world::kSwift, 10, p.attackerPersonality);
        gEnemyParty[5] = battle_world::MakeCritter(p.targetSpecies, 10, p.targetPersonality);
        gBattleCritters[1].ability = p.ability;
        gBattleCritters[1].status2 = p.status2;
        RunOne([](ScriptAsm *a) { BS_tryinfatuating(a, ScrLabel("fail")); }, 5);
        // Oblivious sends the script to a named script, not to the fail address, so Result would
        // give kElsewhere. The target must stay free of infatuation.
        if (p.ability == kOblivious)
        {
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_ObliviousPreventsAttraction));
            EXPECT_EQ(gLastUsedAbility, kOblivious);
            EXPECT_EQ(gBattleCritters[1].status2, 0u);
            continue;
        }
        EXPECT_EQ(Result(), p.expect);
        // Success stores the attacker's battler number, 2. A failure leaves the word as it was, so
        // the row that began infatuated with 3 still names 3.
        EXPECT_EQ(gBattleCritters[1].status2, p.expect == kAdvanced ? STATUS2_INFATUATED_WITH(2) : p.status2);
    }
}

// --- Status icons ---

TEST_F(BattlerConditions, StatusIconsWaitForTheControllersAndGoToTheChosenBattlers)
{
    struct Icons
    {
        const char *name;
        u8 selector;
        u32 battleType;
        u8 absent;
        std::vector<u8> battlers;
    };
    // Selector 13 takes the present battlers, 4 the attacker and, in a double battle, its present
    // partner, and 0 the target. Presence is not tested for the target: battler 1 gets its icon
    // although its absent bit is set.
    const Icons icons[] = {
        {"everyone present", 13, BATTLE_TYPE_DOUBLE, 1u << 1, {0, 2, 3}},
        {"the attacker and its partner", 4, BATTLE_TYPE_DOUBLE, 0, {0, 2}},
        {"the attacker alone in a single battle", 4, 0, 0, {0}},
        {"an absent partner", 4, BATTLE_TYPE_DOUBLE, 1u << 2, {0}},
        {"the target even when absent", 0, BATTLE_TYPE_DOUBLE, 1u << 1, {1}},
    };
    for (const Icons &c : icons)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gBattlersCount = 4;
        // Assigned, not added, so that the single battle row has no double flag even though four
        // battlers are on the field.
        gBattleTypeFlags = c.battleType;
        gAbsentBattlerFlags = c.absent;
        for (u8 b = 0; b < 4; b++)
        {
            // Each battler gets its own values, so a message that carried another battler's status
            // would show.
            gBattleCritters[b].status1 = 0x10u + b;
            gBattleCritters[b].status2 = 0x100u + b;
        }
        RunOne([&](ScriptAsm *a) { BS_updatestatusicon(a, c.selector); }, 2);
        EXPECT_EQ(Result(), kAdvanced);
        std::vector<u8> got;
        for (const Sent &s : sSent)
        {
            ASSERT_EQ(s.command, CONTROLLER_STATUSICONUPDATE);
            EXPECT_EQ(s.bytes[1], 0x10u + s.battler);
            // Both status words are sent with the low byte first, status1 from byte 1 and status2
            // from byte 5. Battler 2 has 0x12 and 0x102, so byte 1 is 0x12, byte 5 is 0x02 and
            // byte 6 is 0x01.
            EXPECT_EQ(s.bytes[5], 0x00u + s.battler);
            EXPECT_EQ(s.bytes[6], 0x01u);
            got.push_back(s.battler);
        }
        // The comparison covers the order as well as the set: the attacker comes before its
        // partner, and the full field goes upwards by index.
        EXPECT_EQ(got, c.battlers);
    }
    // A busy controller keeps the command waiting, as it keeps the others.
    for (u8 op : {(u8)0x98, (u8)0x78, (u8)0x79})
    {
        SCOPED_TRACE(op);
        ResetPipelineState();
        Load(gBattlerConditionStore, sizeof(gBattlerConditionStore), [op](ScriptAsm *a) {
            // The opcode is written as a raw byte because the loop chooses it. The 13 behind it is
            // the operand of the icon command.
            BattleScriptAsmBytes(a, {op, 13});
            BS_end(a);
        });
        // Battler 3 is neither the attacker nor the target, so this shows that one busy controller
        // anywhere holds the command back.
        gBattleControllerExecFlags = 1u << 3;
        // Called through the table, since RunOne would clear the flag first. Waiting means that
        // the pointer does not move, nothing is sent and the user's HP is untouched, so the same
        // command can simply be run again later.
        gBattleScriptingCommandsTable[op]();
        EXPECT_EQ(gBattlescriptCurrInstr, Start());
        EXPECT_TRUE(sSent.empty());
        EXPECT_NE(gBattleCritters[0].hp, 0);
        gBattleControllerExecFlags = 0;
    }
}

// --- Move restrictions ---

TEST_F(BattlerConditions, DisableEncoreAndSpiteNeedTheLastMoveWithPp)
{
    // Gives the target the move in slot 2, with the wanted PP, and makes it the last one used. A
    // slot other than 0 is chosen so that a wrong index shows in the encore position and in the PP
    // request.
    auto knows = [](u8 pp) {
        gBattleCritters[1].moves[2] = kLast;
        gBattleCritters[1].pp[2] = pp;
        gLastMoves[1] = kLast;
    };
    const Case cases[] = {
        {"disable of a move no longer known fails",
         [] { gLastMoves[1] = kMoveFire; },
         [](ScriptAsm *a) { BS_disablelastusedattack(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"disable of a move without PP fails",
         [knows] { knows(0); },
         [](ScriptAsm *a) { BS_disablelastusedattack(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"disable while disabled fails",
         [knows] {
             knows(5);
             // The move already disabled is a different one, which shows that any running disable
             // blocks a new one, not just a repeat on the same move.
             gDisableStructs[1].disabledMove = kMoveNormal;
         },
         [](ScriptAsm *a) { BS_disablelastusedattack(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"disable of the last move for 5 turns",
         [knows] {
             knows(5);
             // The seed is picked so that the low two bits of the random number are 3, which gives
             // the longest disable: 3 + 2 = 5 turns.
             SeedWhere([](u16 r) { return (r & 3) == 3; });
         },
         [](ScriptAsm *a) { BS_disablelastusedattack(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gDisableStructs[1].disabledMove, kLast);
             EXPECT_EQ(gDisableStructs[1].disableTimer, 5);
             EXPECT_EQ(gDisableStructs[1].disableTimerStartValue, 5);
             // The move number is stored low byte first, followed by the 0xFF that closes the
             // text.
             const u8 text[] = {0xFD, 2, (u8)kLast, (u8)(kLast >> 8), 0xFF};
             EXPECT_EQ(memcmp(gBattleTextBuff1, text, sizeof(text)), 0);
         }},
        {"encore for 3 turns",
         [knows] {
             knows(5);
             // Low bits of 0 give the shortest encore, 0 + 3 = 3 turns. The start value must match
             // the timer at this point.
             SeedWhere([](u16 r) { return (r & 3) == 0; });
         },
         [](ScriptAsm *a) { BS_trysetencore(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gDisableStructs[1].encoredMove, kLast);
             EXPECT_EQ(gDisableStructs[1].encoredMovePos, 2);
             EXPECT_EQ(gDisableStructs[1].encoreTimer, 3);
             EXPECT_EQ(gDisableStructs[1].encoreTimerStartValue, 3);
         }},
        {"encore while encored fails",
         [knows] {
             knows(5);
             gDisableStructs[1].encoredMove = kMoveNormal;
         },
         [](ScriptAsm *a) { BS_trysetencore(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"spite on 1 PP fails",
         [knows] { knows(1); },
         [](ScriptAsm *a) { BS_tryspiteppreduce(a, ScrLabel("fail")); }, 5, kFailed,
         [] { EXPECT_EQ(gBattleCritters[1].pp[2], 1); }},
        {"spite on the empty last move fails",
         [knows] {
             knows(5);
             // 0xFFFF stands for no usable last move. Spite fails although slot 2 has enough PP.
             gLastMoves[1] = 0xFFFF;
         },
         [](ScriptAsm *a) { BS_tryspiteppreduce(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"spite of 2 on 3 PP",
         [knows] {
             knows(3);
             gBattleCritters[1].status2 = STATUS2_MULTIPLETURNS;
             // Low bits of 0 give a loss of 0 + 2 = 2, so 3 PP become 1. As some PP is left, the
             // multi-turn move goes on.
             SeedWhere([](u16 r) { return (r & 3) == 0; });
         },
         [](ScriptAsm *a) { BS_tryspiteppreduce(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gBattleCritters[1].pp[2], 1);
             EXPECT_EQ(gBattleCritters[1].status2, STATUS2_MULTIPLETURNS);
             const u8 number[] = {0xFD, 1, 1, 1, 2, 0xFF};
             EXPECT_EQ(memcmp(gBattleTextBuff2, number, sizeof(number)), 0);
             const Sent *pp = SentTo(1, CONTROLLER_SETCRITTERDATA);
             ASSERT_NE(pp, nullptr);
             // The request is the one for the first move's PP plus the slot, here 2, and byte 3
             // holds the new PP, not the amount lost.
             EXPECT_EQ(pp->bytes[1], REQUEST_PPMOVE1_BATTLE + 2);
             EXPECT_EQ(pp->bytes[3], 1);
         }},
        {"spite of up to 5 on 3 PP takes 3 and ends the multi-turn move",
         [knows] {
             knows(3);
             gBattleCritters[1].status2 = STATUS2_MULTIPLETURNS;
             // Low bits of 3 ask for 3 + 2 = 5, more than the 3 PP there are. The loss is cut to 3
             // so that the unsigned PP cannot wrap below 0, and a move left without PP also ends
             // its multi-turn state.
             SeedWhere([](u16 r) { return (r & 3) == 3; });
         },
         [](ScriptAsm *a) { BS_tryspiteppreduce(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             EXPECT_EQ(gBattleCritters[1].pp[2], 0);
             EXPECT_EQ(gBattleCritters[1].status2, 0u);
             // The text gets the amount really lost, after the cut, and not the 5 that was drawn.
             EXPECT_EQ(gBattleTextBuff2[4], 3);
         }},
        {"spite on a mimicked slot tells no controller",
         [knows] {
             knows(4);
             // One bit for each slot, so bit 2 marks the move in slot 2. A mimicked move exists
             // for this battle alone, and its PP must not be sent on as if it belonged to the
             // creature's own move.
             gDisableStructs[1].mimickedMoves = 1u << 2;
         },
         [](ScriptAsm *a) { BS_tryspiteppreduce(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] { EXPECT_TRUE(sSent.empty()); }},
    };
    RUN_CASES(cases);
    // Encore refuses these three move numbers, even though the target knows the move, in slot 0,
    // and used it last.
    for (u16 move : {(u16)119, (u16)165, (u16)227})
    {
        SCOPED_TRACE(move);
        ResetPipelineState();
        gBattleCritters[1].moves[0] = move;
        gLastMoves[1] = move;
        RunOne([](ScriptAsm *a) { BS_trysetencore(a, ScrLabel("fail")); }, 5);
        EXPECT_EQ(Result(), kFailed);
    }
}

// The order inside the command is what matters: first the test for an imprison already in force,
// then the PP lost to Pressure, then the search for a shared move. A failure at the first test
// keeps 10 PP, one at the last has already brought them to 9.
TEST_F(BattlerConditions, ImprisonLosesPressurePpBeforeItCanFail)
{
    struct Jail
    {
        const char *name;
        bool already;
        bool shared;
        Outcome expect;
        u8 ppLeft;
    };
    const Jail jails[] = {
        {"already in force: nothing lost", true, true, kFailed, 10},
        {"no shared move: the PP is lost all the same", false, false, kFailed, 9},
        {"a shared move", false, true, kAdvanced, 9},
    };
    for (const Jail &j : jails)
    {
        SCOPED_TRACE(j.name);
        ResetPipelineState();
        gBattleCritters[0].moves[0] = kImprison;
        gBattleCritters[0].moves[1] = kMoveFire;
        gBattleCritters[1].ability = kPressure;
        // The shared move is in the foe's last slot and the user's second, so the search has to go
        // through both lists and not compare slot with slot.
        gBattleCritters[1].moves[3] = j.shared ? kMoveFire : kMoveNormal;
        gStatuses3[0] = j.already ? STATUS3_IMPRISONED_OTHERS : 0;
        RunOne([](ScriptAsm *a) { BS_tryimprison(a, ScrLabel("fail")); }, 5);
        EXPECT_EQ(Result(), j.expect);
        EXPECT_EQ(gBattleCritters[0].pp[0], j.ppLeft);
        // The flag ends up set if it was there before or if a shared move was found; a failed
        // search must not raise it.
        EXPECT_EQ((gStatuses3[0] & STATUS3_IMPRISONED_OTHERS) != 0, j.already || j.shared);
    }
}

// --- Redirections ---

TEST_F(BattlerConditions, RedirectionsAndTurnOrder)
{
    const Case cases[] = {
        {"follow me on the attacker's side",
         [] { gBattlerAttacker = 3; gBattlersCount = 4; },
         [](ScriptAsm *a) { BS_setforcedtarget(a); }, 1, kAdvanced,
         [] {
             // The side comes from the low bit of the index, so attacker 3 writes the timer of
             // side 1.
             EXPECT_EQ(gSideTimers[1].followmeTimer, 1);
             EXPECT_EQ(gSideTimers[1].followmeTarget, 3);
         }},
        {"helping hand in a single battle fails",
         nullptr, [](ScriptAsm *a) { BS_trysethelpinghand(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"helping hand on the partner",
         [] { Four(); },
         [](ScriptAsm *a) { BS_trysethelpinghand(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             // The partner of battler 0 is 2, and the command moves the target there from the
             // default 1.
             EXPECT_EQ(gBattlerTarget, 2);
             EXPECT_EQ(gProtectStructs[2].helpingHand, 1u);
         }},
        {"helping hand on a helped partner fails",
         [] {
             Four();
             gProtectStructs[2].helpingHand = 1;
         },
         [](ScriptAsm *a) { BS_trysethelpinghand(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"helping hand on an absent partner fails",
         [] {
             Four();
             // A double battle is not enough: the partner's absent bit makes the command fail, as
             // does help it has already been given.
             gAbsentBattlerFlags = 1u << 2;
         },
         [](ScriptAsm *a) { BS_trysethelpinghand(a, ScrLabel("fail")); }, 5, kFailed, nullptr},
        {"magic coat before the last action",
         nullptr, [](ScriptAsm *a) { BS_trysetmagiccoat(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] {
             // The user becomes its own target, in place of the default foe.
             EXPECT_EQ(gBattlerTarget, 0);
             EXPECT_EQ(gProtectStructs[0].bounceMove, 1u);
             EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, 1u);
         }},
        {"magic coat acting last fails",
         [] { gCurrentTurnActionNumber = 1; },
         [](ScriptAsm *a) { BS_trysetmagiccoat(a, ScrLabel("fail")); }, 5, kFailed,
         [] {
             EXPECT_EQ(gProtectStructs[0].bounceMove, 0u);
             // This mark is set before the turn order is tested, so it stays even when the command
             // fails. With two battlers, action number 1 is the last of the turn and no later move
             // is left to bounce.
             EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, 1u);
         }},
        {"snatch before the last action",
         nullptr, [](ScriptAsm *a) { BS_trysetsnatch(a, ScrLabel("fail")); }, 5, kAdvanced,
         [] { EXPECT_EQ(gProtectStructs[0].stealMove, 1u); }},
        {"snatch acting last fails",
         [] { gCurrentTurnActionNumber = 1; },
         [](ScriptAsm *a) { BS_trysetsnatch(a, ScrLabel("fail")); }, 5, kFailed,
         [] {
             EXPECT_EQ(gProtectStructs[0].stealMove, 0u);
             // Snatch follows the same order: the Pressure mark stays, and stealMove is not set
             // because nobody acts afterwards.
             EXPECT_EQ(gSpecialStatuses[0].ppNotAffectedByPressure, 1u);
         }},
        {"a snatched self move makes the snatcher both user and target",
         [] {
             gBattlersCount = 4;
             // Attacker and target are both 0, which is how the command recognises a move its user
             // aimed at itself.
             gBattlerTarget = 0;
             gBattleScripting.battler = 3;
         },
         [](ScriptAsm *a) { BS_snatchsetbattlers(a); }, 1, kAdvanced,
         [] {
             EXPECT_EQ(gBattlerAttacker, 3);
             EXPECT_EQ(gBattlerTarget, 3);
             // The old user has to be saved before the attacker is overwritten. It ends up in
             // gBattleScripting.battler, so that field and the attacker have changed places, 3 for
             // 0, and gEffectBattler holds it too.
             EXPECT_EQ(gBattleScripting.battler, 0);
             EXPECT_EQ(gEffectBattler, 0);
         }},
        {"a snatched move on a foe makes the snatcher its target",
         [] {
             gBattlersCount = 4;
             gBattleScripting.battler = 3;
         },
         [](ScriptAsm *a) { BS_snatchsetbattlers(a); }, 1, kAdvanced,
         [] {
             // The target was 1, not the user, so the attacker stays 0 and just the target becomes
             // the snatcher. The scripting battler is the old user here as well.
             EXPECT_EQ(gBattlerAttacker, 0);
             EXPECT_EQ(gBattlerTarget, 3);
             EXPECT_EQ(gBattleScripting.battler, 0);
         }},
    };
    RUN_CASES(cases);
}

// --- Battlers past the field ---

TEST_F(BattlerConditions, ABattlerPastTheFieldEndsTheScript)
{
    struct Bad
    {
        const char *name;
        u8 attacker, target;
        Emit command;
        u32 length;
    };
    // The indexes run from 4, the first one past the field, to 0x80 and 0xFF at the top of a byte.
    // Both fields are set in each row, but one alone is out of range, so the row shows which of
    // them the command tests.
    const Bad bads[] = {
        {"an explosion's attacker", 4, 1, [](ScriptAsm *a) { BS_tryexplosion(a); }, 1},
        {"a rest's attacker", 0xFF, 1, [](ScriptAsm *a) { BS_trysetrest(a, ScrLabel("fail")); }, 5},
        {"a foresight's target", 0, 4, [](ScriptAsm *a) { BS_setforesight(a); }, 1},
        {"a disable's target", 0, 9, [](ScriptAsm *a) { BS_disablelastusedattack(a, ScrLabel("fail")); }, 5},
        {"an attraction's target", 0, 0x80, [](ScriptAsm *a) { BS_tryinfatuating(a, ScrLabel("fail")); }, 5},
        {"a seed's target", 0, 4, [](ScriptAsm *a) { BS_setseeded(a); }, 1},
        {"a spite's target", 0, 4, [](ScriptAsm *a) { BS_tryspiteppreduce(a, ScrLabel("fail")); }, 5},
    };
    for (const Bad &b : bads)
    {
        SCOPED_TRACE(b.name);
        ResetPipelineState();
        gBattlerAttacker = b.attacker;
        gBattlerTarget = b.target;
        // The message goes to stderr, so capturing must start before the command runs and stop
        // before the checks.
        testing::internal::CaptureStderr();
        RunOne(b.command, b.length);
        std::string err = testing::internal::GetCapturedStderr();
        // The command must end the script, not take its fail address. Result sees this from the
        // action id, whatever the pointer is.
        EXPECT_EQ(Result(), kEnded);
        EXPECT_NE(err.find("above battler 3"), std::string::npos) << err;
        // Exactly one line: the script stops at the first bad index and does not report it again.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        EXPECT_TRUE(sSent.empty());
    }
    // An explosion with no one else on the field leaves the battler count as
    // its target: the next command that reads it ends the script.
    ResetPipelineState();
    gBattlersCount = 4;
    // The bits of 0xE are battlers 1, 2 and 3, so attacker 0 is alone and the search runs up to
    // the count, 4.
    gAbsentBattlerFlags = 0xE;
    testing::internal::CaptureStderr();
    const Emit explosionThenForesight = [](ScriptAsm *a) {
        BS_tryexplosion(a);
        BS_setforesight(a);
    };
    // RunOne executes the explosion and stops in front of the foresight. RunScript then runs on
    // from there with target 4, and the foresight finds the index out of range and ends the
    // script.
    RunOne(explosionThenForesight, 2);
    RunScript();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gBattlerTarget, 4);
    // Read directly, since the closing commands were also within reach of RunScript. The message
    // below proves that the bad target was the cause.
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    EXPECT_NE(err.find("its target is above battler 3"), std::string::npos) << err;
}
