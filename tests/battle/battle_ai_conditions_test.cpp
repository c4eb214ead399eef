// The battle AI's condition commands decided: each one run on both sides of
// its condition and at its boundary, for the user and the target, checking
// the branch it takes and the score that branch leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_ai_script_asm.h"
#include "battle/battle_ai_script_commands.h"
#include "battle_rules_world.h"

using namespace attack_world;

namespace {

// The gTrainers entry these tests borrow; SetUp and TearDown both blank it.
constexpr u16 kTrainer = 6;
// What the two branches add to slot 0's score of 100.
constexpr s8 kFallThrough = 1;
// Both branches add something and the amounts differ, so an unchanged score means that neither
// branch was reached.
constexpr s8 kJumped = 5;

using Build = std::function<void(ScriptAsm *)>;
using Prepare = std::function<void()>;

// One row for RunCases: the state to plant, the condition to assemble and the branch expected from
// it.
struct Case
{
    std::string name;
    // Null when the world SetUp builds is enough.
    Prepare prepare;
    Build condition;   // jumps to the label "yes"
    bool jumps;
};

// A condition is tested through the score it leaves. Assemble builds script 0 around it with one
// scoring branch for falling through and one for the label "yes", the AI then runs for battler 1
// against battler 0, and slot 0's score tells which branch ran. RunCases does this for a table of
// cases; tests that must fix the random draw run their own loop.
class AIConditions : public battle_rules::RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        memset(gBattleAI_Scripts, 0, sizeof(gBattleAI_Scripts));
        memset(gBattleAI_ScriptsTable, 0, sizeof(gBattleAI_ScriptsTable));
        // Filled with 0xFFFF so that none of the effects the tests use is found in this list.
        for (u16 &e : sDiscouragedPowerfulMoveEffects)
            e = 0xFFFF;
        gActiveBattler = 1;   // the opponent scores its moves against battler 0
        gBattleTypeFlags = BATTLE_TYPE_TRAINER;
        gTrainerBattleOpponent_A = kTrainer;
        gTrainers[kTrainer] = Trainer{};
        gBattleResults = BattleResults{};
        // The target has shown no move until a test writes gLastMoves.
        memset(gLastMoves, 0, sizeof(gLastMoves));
        // Slot 0's score is the one checked, so the fire move is the considered move throughout.
        SetMoves(1, {kMoveFire, kMoveNormal, kMoveElectric, kMoveGround});
        SetMoves(0, {kMoveNormal, 0, 0, 0});
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            // Both parties are full of able members, so party tests only need to spoil the slots
            // they care about.
            gPlayerParty[i] = battle_world::MakeCritter(battle_world::kSwift, 10);
            gEnemyParty[i] = battle_world::MakeCritter(battle_world::kSwift, 10);
        }
    }
    void TearDown() override
    {
        gTrainers[kTrainer] = Trainer{};
        RulesWorld::TearDown();
    }
    // Only the listed slots are written, so callers pass all four and use 0 for an empty one,
    // which also gets no PP.
    static void SetMoves(u8 battler, std::initializer_list<u16> moves)
    {
        u8 i = 0;
        for (u16 m : moves)
        {
            gBattleCritters[battler].moves[i] = m;
            gBattleCritters[battler].pp[i] = m != 0 ? 10 : 0;
            i++;
        }
    }
    static AI_ThinkingStruct *Ai()
    {
        return gBattleResources->ai;
    }
    // Script 0: the condition, then +1 and the end; at "yes" +5 and the end.
    // Extra byte code (lists) goes after it.
    static void Assemble(const Build &condition, const Build &data = nullptr)
    {
        // One assembler serves all calls; ScriptAsmBegin starts it over each time.
        static ScriptAsm a;
        ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "ai conditions");
        ScriptAsmLabel(&a, "start");
        condition(&a);
        // The score operand is a byte, hence the cast from the signed constant.
        AI_score(&a, (u8)kFallThrough);
        AI_end(&a);
        ScriptAsmLabel(&a, "yes");
        AI_score(&a, (u8)kJumped);
        AI_end(&a);
        // Data stands after both ends, so it is reached through its labels and not run as
        // commands.
        ScriptAsmLabel(&a, "data");
        if (data)
            data(&a);
        else
            BattleAIScriptAsmBytes(&a, {0xFF, 0xFF});
        ScriptAsmFinish(&a);
        gBattleAI_ScriptsTable[0] = ScriptAsmLabelAddr(&a, "start");
        // Bit 0 selects script 0 alone, the only table entry that is filled.
        gTrainers[kTrainer].aiFlags = 1;
    }
    // Runs each case on a fresh world: slot 0's score tells the branch.
    void RunCases(const std::vector<Case> &cases, const Build &data = nullptr)
    {
        for (const Case &c : cases)
        {
            SCOPED_TRACE(c.name);
            // The fixture's SetUp is repeated so that battlers, parties and moves planted by one
            // case do not reach the next. Tables that a test alters itself, such as gBattleMoves,
            // are put back by that test.
            SetUp();
            // The preparation must come before Assemble, since some builders read the planted
            // values while they emit bytes, and before the AI's setup, which works out the
            // starting scores.
            if (c.prepare)
                c.prepare();
            Assemble(c.condition, data);
            BattleAI_SetupAIData();
            // A slot the limits make unusable starts from 0.
            s8 base = Ai()->score[0];
            BattleAI_ChooseMoveOrAction();
            // Measured from the base read after the setup: a usable slot starting at 100 ends at
            // 105 for a jump and at 101 otherwise.
            EXPECT_EQ(Ai()->score[0], base + (c.jumps ? kJumped : kFallThrough));
        }
    }
};

// A funcResult of value, then the compare: get_turn_count reads the turn
// counter.
Build AfterResult(u8 value, const Build &compare)
{
    // The counter is planted while the script is being assembled. That is after SetUp has cleared
    // gBattleResults and before the AI runs, so the value survives until get_turn_count reads it.
    return [value, compare](ScriptAsm *a) {
        gBattleResults.battleTurnCounter = value;
        AI_get_turn_count(a);
        compare(a);
    };
}

// --- Hit points ---

TEST_F(AIConditions, HitPointPercentComparesTruncatedPercentOfTheBattlerNamed)
{
    // The target at 149 of 300 is 49 percent (49.67 truncated); the user at
    // 300 of 300 is 100.
    auto hp = [] {
        gBattleCritters[0].hp = 149;
        gBattleCritters[0].maxHP = 300;
        gBattleCritters[1].hp = 300;
        gBattleCritters[1].maxHP = 300;
    };
    std::vector<Case> cases;
    struct Row
    {
        u8 op;
        u8 who;
        u8 percent;
        bool jumps;
    };
    // The battler's percent stands on the left: 5 jumps when it is less than the operand, 6 when
    // more, 7 when equal and 8 when not equal. With the target at 49, op 5 jumps at 50 but not at
    // 49, which pins the comparison as strict.
    const Row rows[] = {
        {5, AI_TARGET, 50, true},
        {5, AI_TARGET, 49, false},
        {5, AI_TARGET, 48, false},
        {5, AI_USER, 100, false},
        {5, AI_USER, 101, true},
        {6, AI_TARGET, 48, true},
        {6, AI_TARGET, 49, false},
        {6, AI_TARGET, 50, false},
        {6, AI_USER, 99, true},
        {6, AI_USER, 100, false},
        {7, AI_TARGET, 49, true},
        {7, AI_TARGET, 50, false},
        {7, AI_TARGET, 48, false},
        {7, AI_USER, 100, true},
        {7, AI_USER, 49, false},
        {8, AI_TARGET, 49, false},
        {8, AI_TARGET, 50, true},
        {8, AI_TARGET, 48, true},
        {8, AI_USER, 100, false},
        {8, AI_USER, 49, true},
    };
    for (const Row &r : rows)
    {
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + (r.who == AI_USER ? " user " : " target ") +
                             std::to_string(r.percent),
                         hp,
                         [r](ScriptAsm *a) {
                             // Emitting by opcode number lets one table drive four commands that
                             // take the same operands.
                             BattleAIScriptAsmCommand(a, r.op, {ScrOp(r.who), ScrOp(r.percent), ScrLabel("yes")});
                         },
                         r.jumps});
    }
    RunCases(cases);
}

// --- Statuses and side conditions ---

TEST_F(AIConditions, StatusTestsReadTheNamedBattlersWordUnderTheMask)
{
    // The target carries bit 0x8 of status1, bit 0x100 of status2 and bit 0x20
    // of status3, its side 0x2; the user carries only 0x40 of each.
    auto statuses = [] {
        // The two battlers share no bit in any of the words, so reading the wrong battler or the
        // wrong word changes the branch.
        gBattleCritters[0].status1 = 0x8;
        gBattleCritters[0].status2 = 0x100;
        gStatuses3[0] = 0x20;
        gSideStatuses[0] = 0x2;
        gBattleCritters[1].status1 = 0x40;
        gBattleCritters[1].status2 = 0x40;
        gStatuses3[1] = 0x40;
        gSideStatuses[1] = 0x40;
    };
    struct Row
    {
        u8 op;
        u8 who;
        u32 mask;
        bool jumps;
    };
    // The opcodes come in pairs, 9 and 10 for status1, 11 and 12 for status2, 13 and 14 for
    // status3, 15 and 16 for the side; the odd one jumps when the masked word is not zero, the
    // even one when it is zero. One common bit is enough: the user's 0x40 under the mask 0x48
    // leaves 0x40, so op 9 jumps.
    const Row rows[] = {
        {9, AI_TARGET, 0x8, true},
        {9, AI_TARGET, 0x7, false},
        {9, AI_USER, 0x8, false},
        {9, AI_USER, 0x48, true},
        {10, AI_TARGET, 0x8, false},
        {10, AI_TARGET, 0x10, true},
        {10, AI_USER, 0x8, true},
        {11, AI_TARGET, 0x100, true},
        {11, AI_TARGET, 0x80, false},
        {11, AI_USER, 0x100, false},
        {12, AI_TARGET, 0x100, false},
        {12, AI_TARGET, 0xFF, true},
        {13, AI_TARGET, 0x20, true},
        {13, AI_TARGET, 0x10, false},
        {13, AI_USER, 0x20, false},
        {14, AI_TARGET, 0x20, false},
        {14, AI_USER, 0x20, true},
        {15, AI_TARGET, 0x2, true},
        {15, AI_TARGET, 0x1, false},
        {15, AI_USER, 0x2, false},
        {15, AI_USER, 0x40, true},
        {16, AI_TARGET, 0x2, false},
        {16, AI_USER, 0x2, true},
        {9, AI_TARGET, 0xFFFFFFFF, true},
    };
    std::vector<Case> cases;
    for (const Row &r : rows)
    {
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + (r.who == AI_USER ? " user " : " target ") +
                             std::to_string(r.mask),
                         statuses,
                         [r](ScriptAsm *a) {
                             BattleAIScriptAsmCommand(a, r.op, {ScrOp(r.who), ScrOp(r.mask), ScrLabel("yes")});
                         },
                         r.jumps});
    }
    RunCases(cases);
}

TEST_F(AIConditions, TheSideOfTheTargetsPartnerAndOfTheUsersPartnerInADouble)
{
    // Battler 2 is on the player's side, battler 3 on the opponent's.
    auto sides = [] {
        MakeDouble();
        gAbsentBattlerFlags = 1u << 2;   // the AI targets battler 0
        // Side words are per side, not per battler. Battlers 0 and 2 share entry 0 and battlers 1
        // and 3 share entry 1, so a partner query must find the same word as a query on its
        // neighbour.
        gSideStatuses[0] = 0x4;
        gSideStatuses[1] = 0x10;
        // Absent battler 2 still has its status read; being absent only keeps the AI from aiming
        // at it.
        gBattleCritters[2].status1 = 0x8;
        gBattleCritters[3].status1 = 0x40;
    };
    RunCases({
        {"target's partner side", sides,
         [](ScriptAsm *a) { AI_if_side_affecting(a, AI_TARGET_PARTNER, 0x4u, ScrLabel("yes")); }, true},
        {"user's partner side", sides,
         [](ScriptAsm *a) { AI_if_side_affecting(a, AI_USER_PARTNER, 0x10u, ScrLabel("yes")); }, true},
        {"user's partner is not on the target's side", sides,
         [](ScriptAsm *a) { AI_if_side_affecting(a, AI_USER_PARTNER, 0x4u, ScrLabel("yes")); }, false},
        {"target's partner status", sides,
         [](ScriptAsm *a) { AI_if_status(a, AI_TARGET_PARTNER, 0x8u, ScrLabel("yes")); }, true},
        {"user's partner status", sides,
         [](ScriptAsm *a) { AI_if_status(a, AI_USER_PARTNER, 0x40u, ScrLabel("yes")); }, true},
        {"user's partner lacks the target partner's status", sides,
         [](ScriptAsm *a) { AI_if_status(a, AI_USER_PARTNER, 0x8u, ScrLabel("yes")); }, false},
    });
}

TEST_F(AIConditions, AStatusInThePartyMatchesOnlyUsableMembersWithExactlyThatValue)
{
    auto party = [] {
        // 0x18 contains the bit of 0x10, so a test by mask would confuse the two values where an
        // exact comparison tells them apart.
        u32 burn = 0x10, poisonAndMore = 0x18, fainted = 0;
        // The target's queries search the player's party and the user's queries the enemy party.
        SetCritterData(&gPlayerParty[3], CRITTER_FIELD_STATUS, &burn);
        SetCritterData(&gEnemyParty[4], CRITTER_FIELD_STATUS, &poisonAndMore);
        // A burned member without hit points does not count.
        SetCritterData(&gPlayerParty[5], CRITTER_FIELD_STATUS, &poisonAndMore);
        SetCritterData(&gPlayerParty[5], CRITTER_FIELD_HP, &fainted);
    };
    struct Row
    {
        u8 op;
        u8 who;
        u32 status;
        bool jumps;
    };
    // 52 jumps when a usable member has the value, 53 when none has. For the target, 0x18 sits
    // only on slot 5, which has no hit points, so 52 falls through and 53 jumps.
    const Row rows[] = {
        {52, AI_TARGET, 0x10, true},
        {52, AI_TARGET, 0x18, false},
        {52, AI_TARGET, 0x8, false},
        {52, AI_USER, 0x18, true},
        {52, AI_USER, 0x10, false},
        {52, AI_USER, 0x8, false},
        {53, AI_TARGET, 0x10, false},
        {53, AI_TARGET, 0x18, true},
        {53, AI_USER, 0x18, false},
        {53, AI_USER, 0x10, true},
    };
    std::vector<Case> cases;
    for (const Row &r : rows)
    {
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + (r.who == AI_USER ? " enemy " : " player ") +
                             std::to_string(r.status),
                         party,
                         [r](ScriptAsm *a) {
                             BattleAIScriptAsmCommand(a, r.op, {ScrOp(r.who), ScrOp(r.status), ScrLabel("yes")});
                         },
                         r.jumps});
    }
    RunCases(cases);
}

// --- Comparisons of the result ---

TEST_F(AIConditions, ResultComparisonsOnBothSidesOfTheValue)
{
    struct Row
    {
        u8 op;
        u8 value;
        bool jumps;   // with a result of 10
    };
    // The result of 10 stands on the left: 17 is less than, 18 more than, 19 equal and 20 not
    // equal. 38 and 39 repeat equal and not equal under opcodes of their own.
    const Row rows[] = {
        {17, 11, true},
        {17, 10, false},
        {17, 9, false},
        {18, 9, true},
        {18, 10, false},
        {18, 11, false},
        {19, 10, true},
        {19, 9, false},
        {19, 11, false},
        {20, 10, false},
        {20, 9, true},
        {20, 11, true},
        {38, 10, true},
        {38, 11, false},
        {39, 10, false},
        {39, 11, true},
    };
    std::vector<Case> cases;
    for (const Row &r : rows)
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + " " + std::to_string(r.value), nullptr,
                         AfterResult(10, [r](ScriptAsm *a) {
                             BattleAIScriptAsmCommand(a, r.op, {ScrOp(r.value), ScrLabel("yes")});
                         }),
                         r.jumps});
    RunCases(cases);
}

TEST_F(AIConditions, PointerComparisonsReadTheByteAtTheAddress)
{
    // The byte lies after the script, in the scripts' own storage.
    static u8 sByte;
    // Reads sByte when the script is assembled, not when the lambda is made. Each case's
    // preparation sets sByte just before that, so one builder serves every row.
    Build byte = [](ScriptAsm *a) {
        ScriptAsmLabel(a, "byte");
        BattleAIScriptAsmBytes(a, {sByte});
    };
    struct Row
    {
        u8 op;
        u8 byte;
        bool jumps;   // with a result of 10
    };
    // 21 to 24 are less than, more than, equal and not equal, with the operand fetched through the
    // address instead of standing in the script.
    const Row rows[] = {
        {21, 11, true},
        {21, 10, false},
        {22, 9, true},
        {22, 10, false},
        {23, 10, true},
        {23, 11, false},
        {24, 10, false},
        {24, 9, true},
    };
    std::vector<Case> cases;
    for (const Row &r : rows)
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + " " + std::to_string(r.byte),
                         [r] { sByte = r.byte; },
                         AfterResult(10, [r](ScriptAsm *a) {
                             BattleAIScriptAsmCommand(a, r.op, {ScrLabel("byte"), ScrLabel("yes")});
                         }),
                         r.jumps});
    RunCases(cases, byte);
}

TEST_F(AIConditions, ListMembershipStopsAtTheTerminator)
{
    // Bytes 3, 10 then the end and 20; halfwords 300, 10 then the end and 20.
    Build lists = [](ScriptAsm *a) {
        ScriptAsmLabel(a, "bytes");
        BattleAIScriptAsmByteList(a, {3, 10});
        // This 20 lies behind the terminator, so a search that ran past the end would find it.
        BattleAIScriptAsmBytes(a, {20});
        ScriptAsmLabel(a, "halves");
        BattleAIScriptAsmHalfList(a, {300, 10});
        // The same trap for halfwords: the bytes 20 and 0 form the little-endian value 20.
        BattleAIScriptAsmBytes(a, {20, 0});
    };
    struct Row
    {
        u8 op;
        const char *list;
        u8 result;
        bool jumps;
    };
    // 27 and 29 jump when the result is in the list, 28 and 30 when it is not. The row with 44
    // checks that whole halfwords are compared: 300 is 0x12C, whose low byte is 0x2C, or 44.
    const Row rows[] = {
        {27, "bytes", 10, true},
        {27, "bytes", 3, true},
        {27, "bytes", 20, false},
        {27, "bytes", 4, false},
        {28, "bytes", 10, false},
        {28, "bytes", 20, true},
        {29, "halves", 10, true},
        {29, "halves", 44, false},
        {29, "halves", 20, false},
        {30, "halves", 10, false},
        {30, "halves", 20, true},
    };
    std::vector<Case> cases;
    for (const Row &r : rows)
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + " " + std::to_string(r.result), nullptr,
                         AfterResult(r.result, [r](ScriptAsm *a) {
                             BattleAIScriptAsmCommand(a, r.op, {ScrLabel(r.list), ScrLabel("yes")});
                         }),
                         r.jumps});
    RunCases(cases, lists);
}

// --- Counts of living creatures ---

TEST_F(AIConditions, LivingCreaturesLeaveOutTheBattlerItsPartnerFaintedEggsAndEmptySlots)
{
    // Player party: slot 0 in battle, 1 fainted, 2 an egg, 3 empty, 4 and 5
    // standing: 2 left. Enemy party: slot 1 in battle, slots 0, 2-5
    // standing: 5 left, 4 in a double where slot 3 is the partner's.
    auto parties = [](bool twoVsTwo) {
        // Returns the preparation for one kind of battle, so both kinds count the same two
        // parties.
        return [twoVsTwo] {
            if (twoVsTwo)
            {
                MakeDouble();
                gAbsentBattlerFlags = 1u << 2;   // the AI targets battler 0
            }
            u32 zero = 0, one = 1;
            SetCritterData(&gPlayerParty[1], CRITTER_FIELD_HP, &zero);
            SetCritterData(&gPlayerParty[2], CRITTER_FIELD_IS_EGG, &one);
            ZeroCritterData(&gPlayerParty[3]);
            gBattlerPartyIndexes[0] = 0;
            gBattlerPartyIndexes[1] = 1;
            // The partners' slots are filled in for the single battle too, where they must be
            // ignored. Slot 4 then counts for the player's side; in the double it is battler 2's
            // and leaves only slot 5.
            gBattlerPartyIndexes[2] = 4;
            gBattlerPartyIndexes[3] = 3;
        };
    };
    auto count = [](u8 who, u8 expected) {
        // The result is primed with 99, more than a party can hold, so a count that was not stored
        // cannot pass for a right one.
        return AfterResult(99, [who, expected](ScriptAsm *a) {
            AI_count_alive_critter(a, who);
            AI_if_equal(a, expected, ScrLabel("yes"));
        });
    };
    RunCases({
        {"single: opponent's side", parties(false), count(AI_TARGET, 2), true},
        {"single: not one more", parties(false), count(AI_TARGET, 3), false},
        {"single: not one fewer", parties(false), count(AI_TARGET, 1), false},
        {"single: the user's side", parties(false), count(AI_USER, 5), true},
        {"double: the user's partner's slot left out", parties(true), count(AI_USER, 4), true},
        {"double: not counted as in a single", parties(true), count(AI_USER, 5), false},
        {"double: the target's partner's slot left out", parties(true), count(AI_TARGET, 1), true},
        {"double: the user's partner counts its own side", parties(true), count(AI_USER_PARTNER, 4), true},
        {"double: the target's partner", parties(true), count(AI_TARGET_PARTNER, 1), true},
    });
}

// --- The safari flee chance ---

TEST_F(AIConditions, TheSafariFleeChanceIsFiveTimesTheFactorAfterRocksAndBait)
{
    struct Row
    {
        const char *name;
        u8 factor, rocks, bait;
        u16 draw;   // Random() modulo 100
        bool jumps;
    };
    // The factor is settled first and then multiplied by 5, and the creature runs when the draw is
    // below the product. With a rock, 3 becomes 6 and gives 30, while 15 becomes 30, is capped at
    // 20 and gives 100. With bait, 8 becomes 2 and gives 10, while 3 / 4 is 0, is raised to 1 and
    // gives 5. The rock is looked at first, so bait changes nothing beside it.
    const Row rows[] = {
        {"factor 3 below 15", 3, 0, 0, 14, true},
        {"factor 3 at 15", 3, 0, 0, 15, false},
        {"a rock doubles: below 30", 3, 1, 0, 29, true},
        {"a rock doubles: at 30", 3, 1, 0, 30, false},
        {"a rock caps the factor at 20: 99 runs", 15, 1, 0, 99, true},
        {"a rock caps: factor 9 gives 18, 90 stays", 9, 1, 0, 90, false},
        {"a rock caps: factor 9 gives 18, 89 runs", 9, 1, 0, 89, true},
        {"bait quarters: factor 8 below 10", 8, 0, 1, 9, true},
        {"bait quarters: factor 8 at 10", 8, 0, 1, 10, false},
        {"bait leaves at least 1: below 5", 3, 0, 1, 4, true},
        {"bait leaves at least 1: at 5", 3, 0, 1, 5, false},
        {"a rock outweighs bait", 3, 1, 1, 29, true},
        {"factor 0 never runs", 0, 0, 0, 0, false},
    };
    // RunCases is not used here because the random state has to be planted between the setup and
    // the choice.
    for (const Row &r : rows)
    {
        SCOPED_TRACE(r.name);
        SetUp();
        gBattleStruct->safariEscapeFactor = r.factor;
        gBattleStruct->safariRockThrowCounter = r.rocks;
        gBattleStruct->safariBaitThrowCounter = r.bait;
        Assemble([](ScriptAsm *a) { AI_if_random_safari_flee(a, ScrLabel("yes")); });
        // Done before the state is planted, so that no draw made by the setup can use it up.
        BattleAI_SetupAIData();
        // The command's draw is the first one the choice makes.
        battle_rules::StateWhere({[r](u16 v) { return v % 100 == r.draw; }});
        BattleAI_ChooseMoveOrAction();
        EXPECT_EQ(Ai()->score[0], 100 + (r.jumps ? kJumped : kFallThrough));
    }
}

// --- Types, abilities and levels ---

TEST_F(AIConditions, TypeQueriesNameEachTypeAndTheMovesType)
{
    // Four different types, so a right answer also shows which battler and which of its two types
    // was read.
    auto types = [] {
        gBattleCritters[0].type1 = 1;
        gBattleCritters[0].type2 = 2;
        gBattleCritters[1].type1 = 3;
        gBattleCritters[1].type2 = 5;
    };
    // The selectors are 0 and 1 for the first type of target and user, 2 and 3 for their second
    // types, and 4 for the considered move. Selector 5 matches nothing, and its row expects the
    // primed 99 to remain.
    auto type = [](u8 which, u8 expected) {
        return AfterResult(99, [which, expected](ScriptAsm *a) {
            AI_get_type(a, which);
            AI_if_equal(a, expected, ScrLabel("yes"));
        });
    };
    RunCases({
        {"target's first", types, type(0, 1), true},
        {"target's first is not its second", types, type(0, 2), false},
        {"user's first", types, type(1, 3), true},
        {"target's second", types, type(2, 2), true},
        {"user's second", types, type(3, 5), true},
        {"user's second is not its first", types, type(3, 3), false},
        {"the considered move's type", types, type(4, kFire), true},
        {"another value leaves the result", types, type(5, 99), true},
    });
}

TEST_F(AIConditions, AbilityQueriesTellTheSidesApart)
{
    auto abilities = [] {
        // Each possible source of an answer has its own number, so the value returned tells where
        // it came from.
        gBattleCritters[1].ability = 33;
        gBattleCritters[0].ability = 44;   // not shown on the player's side
        u16 species = gBattleCritters[0].species;
        gSpeciesInfo[species].abilities[0] = 12;
        // With a single ability listed, the guess has only one candidate and the case does not
        // hang on a random choice.
        gSpeciesInfo[species].abilities[1] = 0;
    };
    auto ability = [](u8 who, u8 expected) {
        return [who, expected](ScriptAsm *a) {
            AI_get_ability(a, who);
            AI_if_equal(a, expected, ScrLabel("yes"));
        };
    };
    // The cases write to the shared species table, so the entry is kept here and put back after
    // the last case.
    const SpeciesInfo saved = gSpeciesInfo[gBattleCritters[0].species];
    RunCases({
        {"the user's own ability", abilities, ability(AI_USER, 33), true},
        {"the target's unshown ability is not read", abilities, ability(AI_TARGET, 44), false},
        {"the target's is guessed from the species", abilities, ability(AI_TARGET, 12), true},
        {"a second ability alone is the guess",
         [abilities] {
             abilities();
             gSpeciesInfo[gBattleCritters[0].species].abilities[0] = 0;
             gSpeciesInfo[gBattleCritters[0].species].abilities[1] = 19;
         },
         ability(AI_TARGET, 19), true},
        {"a revealed ability wins",
         [abilities] {
             abilities();
             // Recorded on top of the same species data, where the guess would be 12, so 55 shows
             // that a revealed ability goes before the guess.
             RecordAbilityBattle(0, 55);
         },
         ability(AI_TARGET, 55), true},
    });
    gSpeciesInfo[gBattleCritters[0].species] = saved;
}

TEST_F(AIConditions, StatStagesAndLevelsCompareOnBothSides)
{
    auto stages = [] {
        // The stages 4 and 8 lie far enough apart that mixing up the battlers changes the branch
        // in the boundary rows.
        gBattleCritters[0].statStages[STAT_SPEED] = 4;
        gBattleCritters[1].statStages[STAT_SPEED] = 8;
        gBattleCritters[0].level = 40;
        gBattleCritters[1].level = 41;
    };
    struct Row
    {
        u8 op;
        u8 who;
        u8 level;
        bool jumps;
    };
    // 57 jumps when the stage is less than the operand, 58 when more, 59 when equal and 60 when
    // not equal. The user's stage of 8 is below 9 but not below 8, so 57 jumps only for the first.
    const Row rows[] = {
        {57, AI_TARGET, 5, true},
        {57, AI_TARGET, 4, false},
        {57, AI_USER, 8, false},
        {57, AI_USER, 9, true},
        {58, AI_TARGET, 3, true},
        {58, AI_TARGET, 4, false},
        {58, AI_USER, 7, true},
        {58, AI_USER, 8, false},
        {59, AI_TARGET, 4, true},
        {59, AI_TARGET, 5, false},
        {59, AI_USER, 8, true},
        {59, AI_USER, 4, false},
        {60, AI_TARGET, 4, false},
        {60, AI_TARGET, 3, true},
        {60, AI_USER, 8, false},
        {60, AI_USER, 4, true},
    };
    std::vector<Case> cases;
    for (const Row &r : rows)
        cases.push_back({std::string(BattleAIScriptCommandName(r.op)) + (r.who == AI_USER ? " user " : " target ") +
                             std::to_string(r.level),
                         stages,
                         [r](ScriptAsm *a) {
                             BattleAIScriptAsmCommand(
                                 a, r.op, {ScrOp(r.who), ScrOp((u8)STAT_SPEED), ScrOp(r.level), ScrLabel("yes")});
                         },
                         r.jumps});
    // Mode 0 asks whether the user's level is above the target's, 1 whether it is below and 2
    // whether they are equal.
    auto level = [](u8 mode) { return [mode](ScriptAsm *a) { AI_if_level_compare(a, mode, ScrLabel("yes")); }; };
    // The parameters run user then target, while the battlers are 1 and 0.
    auto levels = [](u8 user, u8 target) {
        return [user, target] {
            gBattleCritters[1].level = user;
            gBattleCritters[0].level = target;
        };
    };
    cases.push_back({"user above", levels(41, 40), level(0), true});
    cases.push_back({"user not above at equal", levels(40, 40), level(0), false});
    cases.push_back({"user below", levels(39, 40), level(1), true});
    cases.push_back({"user not below at equal", levels(40, 40), level(1), false});
    cases.push_back({"equal", levels(40, 40), level(2), true});
    cases.push_back({"not equal", levels(41, 40), level(2), false});
    // The level rows join the stage rows in one table, as each case brings its own preparation.
    cases.push_back({"another mode never jumps", levels(41, 40), level(3), false});
    RunCases(cases);
}

// --- Moves ---

TEST_F(AIConditions, MoveQueriesOnTheConsideredMoveTheUsersMovesAndTheTargetsHistory)
{
    // The user's slot 0 is the fire move; its other moves normal, electric
    // and ground. The target has shown thunder (effect 152).
    auto shown = [] {
        // The target's knowledge goes in through its last move and not through its move list. The
        // normal move SetUp gave it therefore stays unknown to the AI, which a case below relies
        // on.
        gLastMoves[0] = kMoveThunder;
        // Effect 9 marks the considered move in the shared move table; restore sets it back to 0.
        gBattleMoves[kMoveFire].effect = 9;
    };
    auto restore = [] { gBattleMoves[kMoveFire].effect = 0; };
    // Two commands are tested at once: the query stores its result and if_equal turns it into a
    // branch.
    auto powerEquals = [](u8 power) {
        return [power](ScriptAsm *a) {
            AI_get_considered_move_power(a);
            AI_if_equal(a, power, ScrLabel("yes"));
        };
    };
    auto effectEquals = [](u8 effect) {
        return [effect](ScriptAsm *a) {
            AI_get_considered_move_effect(a);
            AI_if_equal(a, effect, ScrLabel("yes"));
        };
    };
    // Queries about the user or its partner read the user's own move list, while those about the
    // target or its partner read only what the target has shown. In the rows on attacking moves,
    // empty slots count as nothing, and the search must go on past them to find a move in the last
    // slot.
    RunCases({
        {"if_move on the considered move", shown, [](ScriptAsm *a) { AI_if_move(a, kMoveFire, ScrLabel("yes")); },
         true},
        {"if_move on another of the user's moves", shown,
         [](ScriptAsm *a) { AI_if_move(a, kMoveNormal, ScrLabel("yes")); }, false},
        {"if_not_move", shown, [](ScriptAsm *a) { AI_if_not_move(a, kMoveNormal, ScrLabel("yes")); }, true},
        {"if_not_move on the considered move", shown,
         [](ScriptAsm *a) { AI_if_not_move(a, kMoveFire, ScrLabel("yes")); }, false},
        {"the user has its fourth move", shown,
         [](ScriptAsm *a) { AI_if_has_move(a, AI_USER, kMoveGround, ScrLabel("yes")); }, true},
        {"the user lacks thunder", shown,
         [](ScriptAsm *a) { AI_if_has_move(a, AI_USER, kMoveThunder, ScrLabel("yes")); }, false},
        {"the target has shown thunder", shown,
         [](ScriptAsm *a) { AI_if_has_move(a, AI_TARGET, kMoveThunder, ScrLabel("yes")); }, true},
        {"the target's unshown moves are not known", shown,
         [](ScriptAsm *a) { AI_if_has_move(a, AI_TARGET, kMoveNormal, ScrLabel("yes")); }, false},
        {"the target lacks the user's move", shown,
         [](ScriptAsm *a) { AI_if_doesnt_have_move(a, AI_TARGET, kMoveGround, ScrLabel("yes")); }, true},
        {"the user's partner reads the user's moves", shown,
         [](ScriptAsm *a) { AI_if_doesnt_have_move(a, AI_USER_PARTNER, kMoveGround, ScrLabel("yes")); }, false},
        {"a move of the user with the effect", shown,
         [](ScriptAsm *a) { AI_if_has_move_with_effect(a, AI_USER, 9, ScrLabel("yes")); }, true},
        {"no move of the user with thunder's effect", shown,
         [](ScriptAsm *a) { AI_if_has_move_with_effect(a, AI_USER, 152, ScrLabel("yes")); }, false},
        {"the target's shown move's effect", shown,
         [](ScriptAsm *a) { AI_if_has_move_with_effect(a, AI_TARGET_PARTNER, 152, ScrLabel("yes")); }, true},
        {"the target shows no move with effect 9", shown,
         [](ScriptAsm *a) { AI_if_doesnt_have_move_with_effect(a, AI_TARGET, 9, ScrLabel("yes")); }, true},
        {"the considered move's effect", shown, [](ScriptAsm *a) { AI_if_effect(a, 9, ScrLabel("yes")); }, true},
        {"not another effect", shown, [](ScriptAsm *a) { AI_if_effect(a, 8, ScrLabel("yes")); }, false},
        {"if_not_effect", shown, [](ScriptAsm *a) { AI_if_not_effect(a, 8, ScrLabel("yes")); }, true},
        {"if_not_effect on its effect", shown, [](ScriptAsm *a) { AI_if_not_effect(a, 9, ScrLabel("yes")); }, false},
        {"the considered move's power", shown, powerEquals(40), true},
        {"not another power", shown, powerEquals(41), false},
        {"the considered move's effect as a result", shown, effectEquals(9), true},
        {"an attacking move among the user's", nullptr,
         [](ScriptAsm *a) { AI_if_user_has_attacking_move(a, ScrLabel("yes")); }, true},
        {"status moves only", [] { SetMoves(1, {kMoveStatus, kMoveStatus, 0, 0}); },
         [](ScriptAsm *a) { AI_if_user_has_attacking_move(a, ScrLabel("yes")); }, false},
        {"no attacking move", [] { SetMoves(1, {kMoveStatus, kMoveStatus, 0, 0}); },
         [](ScriptAsm *a) { AI_if_user_has_no_attacking_moves(a, ScrLabel("yes")); }, true},
        {"one attacking move in the last slot", [] { SetMoves(1, {kMoveStatus, 0, 0, kMoveNormal}); },
         [](ScriptAsm *a) { AI_if_user_has_no_attacking_moves(a, ScrLabel("yes")); }, false},
    });
    // Comes after the run, since each case's preparation writes the effect again.
    restore();
}

TEST_F(AIConditions, DisabledEncoredAndTauntedMoves)
{
    // Disable and encore are planted on the user, battler 1, and the taunt on the target, battler
    // 0, because those are the battlers the commands ask about.
    auto locks = [](u16 disabled, u16 encored, u8 taunt) {
        return [disabled, encored, taunt] {
            gDisableStructs[1].disabledMove = disabled;
            gDisableStructs[1].encoredMove = encored;
            gDisableStructs[0].tauntTimer = taunt;
        };
    };
    // The kind operand is 0 for disabled and 1 for encored; 2 selects neither. The "any move"
    // commands only ask whether such a lock exists, while the "curr move" ones also need it to
    // name the fire move in slot 0. These locks can make slot 0 unusable, which is why RunCases
    // measures from the base score.
    RunCases({
        {"a disabled move", locks(kMoveNormal, 0, 0),
         [](ScriptAsm *a) { AI_if_any_move_disabled_or_encored(a, AI_USER, 0, ScrLabel("yes")); }, true},
        {"no disabled move", locks(0, kMoveNormal, 0),
         [](ScriptAsm *a) { AI_if_any_move_disabled_or_encored(a, AI_USER, 0, ScrLabel("yes")); }, false},
        {"an encored move", locks(0, kMoveNormal, 0),
         [](ScriptAsm *a) { AI_if_any_move_disabled_or_encored(a, AI_USER, 1, ScrLabel("yes")); }, true},
        {"the target has none", locks(kMoveNormal, kMoveNormal, 0),
         [](ScriptAsm *a) { AI_if_any_move_disabled_or_encored(a, AI_TARGET, 1, ScrLabel("yes")); }, false},
        {"another kind never jumps", locks(kMoveNormal, kMoveNormal, 0),
         [](ScriptAsm *a) { AI_if_any_move_disabled_or_encored(a, AI_USER, 2, ScrLabel("yes")); }, false},
        {"the considered move disabled", locks(kMoveFire, 0, 0),
         [](ScriptAsm *a) { AI_if_curr_move_disabled_or_encored(a, 0, ScrLabel("yes")); }, true},
        {"another move disabled", locks(kMoveNormal, kMoveFire, 0),
         [](ScriptAsm *a) { AI_if_curr_move_disabled_or_encored(a, 0, ScrLabel("yes")); }, false},
        {"the considered move encored", locks(kMoveNormal, kMoveFire, 0),
         [](ScriptAsm *a) { AI_if_curr_move_disabled_or_encored(a, 1, ScrLabel("yes")); }, true},
        {"taunted", locks(0, 0, 2), [](ScriptAsm *a) { AI_if_target_taunted(a, ScrLabel("yes")); }, true},
        {"not taunted", locks(0, 0, 0), [](ScriptAsm *a) { AI_if_target_taunted(a, ScrLabel("yes")); }, false},
        {"if_target_not_taunted", locks(0, 0, 0), [](ScriptAsm *a) { AI_if_target_not_taunted(a, ScrLabel("yes")); },
         true},
        {"if_target_not_taunted while taunted", locks(0, 0, 1),
         [](ScriptAsm *a) { AI_if_target_not_taunted(a, ScrLabel("yes")); }, false},
    });
}

// --- The random comparisons ---

TEST_F(AIConditions, RandomComparisonsAtTheDrawnByte)
{
    struct Row
    {
        u8 op;
        u8 value;
        bool jumps;   // with a drawn byte of 0x80
    };
    // The drawn byte stands on the left: 0 jumps when it is less than the operand, 1 when more, 2
    // when equal and 3 when not equal. A byte of 0x80 is below 0x81, so op 0 jumps there and falls
    // through at 0x80.
    const Row rows[] = {
        {0, 0x81, true},
        {0, 0x80, false},
        {1, 0x7F, true},
        {1, 0x80, false},
        {2, 0x80, true},
        {2, 0x81, false},
        {3, 0x80, false},
        {3, 0x7F, true},
    };
    for (const Row &r : rows)
    {
        SCOPED_TRACE(std::string(BattleAIScriptCommandName(r.op)) + " " + std::to_string(r.value));
        SetUp();
        Assemble([r](ScriptAsm *a) { BattleAIScriptAsmCommand(a, r.op, {ScrOp(r.value), ScrLabel("yes")}); });
        BattleAI_SetupAIData();
        // The low byte must be 0x80 and the high byte something else, so a command that took the
        // wrong half of the draw would not pass as equal. The state is planted after the setup,
        // right before the choice that draws from it.
        battle_rules::StateWhere({[](u16 v) { return (v & 0xFF) == 0x80 && (v >> 8) != 0x80; }});
        BattleAI_ChooseMoveOrAction();
        // No move is limited in these cases, so slot 0 starts from the full 100.
        EXPECT_EQ(Ai()->score[0], 100 + (r.jumps ? kJumped : kFallThrough));
    }
}

}   // namespace
