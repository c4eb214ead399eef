// The battle AI's scripts: every command run once with plain operands,
// hostile byte code that ends only its own script, the score arithmetic and
// the best-slot draw, the set-up by battle kind, the damage estimates, the
// type values, the weather, the abilities guessed and the battle history.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "battle/battle_ai_script_asm.h"
#include "battle/battle_ai_script_commands.h"
#include "battle_rules_world.h"

using namespace attack_world;

namespace {

// Index of the one trainer record these tests write to; TearDown puts that record back to its zero
// state.
constexpr u16 kTrainer = 5;

// Fixture for one choice by the opponent: SetUp empties the scripts, their table and the trainer's
// flags, a test assembles scripts with Scripts, and Choose runs them. Several tests call SetUp
// again inside a loop, because gtest calls it once per test and leftover scripts, flags or battler
// state would carry into the next case.
class BattleAI : public battle_rules::RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        memset(gBattleAI_Scripts, 0, sizeof(gBattleAI_Scripts));
        memset(gBattleAI_ScriptsTable, 0, sizeof(gBattleAI_ScriptsTable));
        for (u16 &e : sDiscouragedPowerfulMoveEffects)
            e = 0xFFFF;
        // The opponent (battler 1) attacks the player's battler 0.
        gActiveBattler = 1;
        gBattleTypeFlags = BATTLE_TYPE_TRAINER;
        gTrainerBattleOpponent_A = kTrainer;
        // Must start at zero, since Scripts::Finish ORs bits in and a leftover bit would switch on
        // a table entry with no script behind it.
        gTrainers[kTrainer].aiFlags = 0;
        SetMoves(1, {kMoveNormal, kMoveFire, kMoveElectric, kMoveGround});
    }
    void TearDown() override
    {
        gTrainers[kTrainer] = Trainer{};
        RulesWorld::TearDown();
    }
    // Writes just the slots listed, from slot 0 up; later slots keep their move and PP. A one-move
    // list therefore replaces slot 0 alone, and an empty slot has to be given as an explicit 0.
    static void SetMoves(u8 battler, std::initializer_list<u16> moves)
    {
        u8 i = 0;
        for (u16 m : moves)
        {
            gBattleCritters[battler].moves[i] = m;
            // An empty slot gets no PP either, so both signs of an unusable slot agree.
            gBattleCritters[battler].pp[i] = m != 0 ? 10 : 0;
            i++;
        }
    }
    // Assembles scripts one after another into the scripts object; script n
    // goes into table entry n and runs with AI flag bit n.
    struct Scripts
    {
        ScriptAsm a;
        Scripts()
        {
            // Assembles straight into the game's scripts object, so the label addresses put in the
            // table lie inside data the interpreter accepts.
            ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "ai tests");
        }
        // Marks the current position as the start of script n. The label's address is read later,
        // in Finish, so call this just before the script's first command.
        void Start(u8 n, const std::string &name)
        {
            ScriptAsmLabel(&a, name.c_str());
            starts[n] = name;
        }
        // Call once, after the last command and label and before Choose. It resolves the jumps,
        // then fills the table and switches the scripts on: scripts 0 and 1 give the flags 1 | 2 =
        // 3.
        void Finish()
        {
            ScriptAsmFinish(&a);
            for (auto &[n, name] : starts)
            {
                gBattleAI_ScriptsTable[n] = ScriptAsmLabelAddr(&a, name.c_str());
                gTrainers[kTrainer].aiFlags |= 1u << n;
            }
        }
        // Script number to label name; starting the same number twice keeps the later name.
        std::map<u8, std::string> starts;
    };
    // Fetched through gBattleResources at every use, so no test holds a pointer across a repeated
    // SetUp.
    static AI_ThinkingStruct *Ai()
    {
        return gBattleResources->ai;
    }
    // Set-up and choice in one go. Set-up overwrites scores, flags and rolls, so a test that
    // plants its own values calls the two halves itself and writes between them.
    static u8 Choose()
    {
        BattleAI_SetupAIData();
        return BattleAI_ChooseMoveOrAction();
    }
};

// --- Each command once ---

// The plain operands: "who" the user, numbers 0, the first address operands
// an empty list, the last the jump label. Reaching the marker adds 1 to the
// slot's score, a jump 2.
void AssembleCommand(ScriptAsm *a, u8 opcode)
{
    const char *kinds = BattleAIScriptCommandKinds(opcode);
    u32 count = BattleAIScriptOperandCount(kinds);
    std::vector<ScrOp> ops;
    for (u32 i = 0; i < count; i++)
    {
        switch (kinds[i])
        {
        case 'v':
            ops.push_back(ScrOp(AI_USER));
            break;
        case 'a':
            // An address in last place is the jump target, and an earlier one is data to search. A
            // command whose sole operand is an address thus gets "jump".
            ops.push_back(i + 1 == count ? ScrLabel("jump") : ScrLabel("list"));
            break;
        default:
            ops.push_back(ScrOp(0));
            break;
        }
    }
    // A brace list has its length fixed where it is written, so each operand count needs its own
    // call. The default case passes exactly four operands and needs at least that many in ops.
    switch (count)
    {
    case 0:
        BattleAIScriptAsmCommand(a, opcode, {});
        break;
    case 1:
        BattleAIScriptAsmCommand(a, opcode, {ops[0]});
        break;
    case 2:
        BattleAIScriptAsmCommand(a, opcode, {ops[0], ops[1]});
        break;
    case 3:
        BattleAIScriptAsmCommand(a, opcode, {ops[0], ops[1], ops[2]});
        break;
    default:
        BattleAIScriptAsmCommand(a, opcode, {ops[0], ops[1], ops[2], ops[3]});
        break;
    }
}

TEST_F(BattleAI, EveryCommandOfTheListReachesTheNextOneOrJumps)
{
    for (u8 op = 0; op < AI_SCRIPT_COMMANDS_COUNT; op++)
    {
        const char *name = BattleAIScriptCommandName(op);
        SCOPED_TRACE(name);
        // A fresh world for each opcode, so that a state change made by one command cannot alter
        // the result of the next.
        SetUp();
        Scripts s;
        s.Start(0, "cmd");
        AssembleCommand(&s.a, op);
        // The marker directly behind the command. Falling through gives 100 + 1 = 101, jumping
        // gives 100 + 2 = 102, and the two ends keep those paths apart.
        AI_score(&s.a, 1);
        AI_end(&s.a);
        ScriptAsmLabel(&s.a, "jump");
        AI_score(&s.a, 2);
        AI_end(&s.a);
        ScriptAsmLabel(&s.a, "list");
        BattleAIScriptAsmBytes(&s.a, {0xFF, 0xFF});
        s.Finish();
        // The 3 bytes before "jump" are the marker: score with its one-byte operand, then end. The
        // command's start plus its listed length must land exactly on the marker, or the
        // interpreter would resume in the middle of a command.
        EXPECT_EQ(ScriptAsmLabelOffset(&s.a, "cmd") + BattleAIScriptCommandLength(op),
                  ScriptAsmLabelOffset(&s.a, "jump") - 3);
        u8 choice = Choose();
        std::string n = name;
        // These two end the whole choice with a special code in place of a slot number, so the
        // score checks below do not apply to them.
        if (n == "flee" || n == "watch")
        {
            EXPECT_EQ(choice, n == "flee" ? AI_CHOICE_FLEE : AI_CHOICE_WATCH);
            continue;
        }
        EXPECT_LT(choice, 4);
        s8 score = Ai()->score[0];
        // The script stops ahead of the marker, so the starting 100 stands.
        if (n == "end")
            EXPECT_EQ(score, 100);
        else if (n == "call")
            EXPECT_EQ(score, 103);   // the jump's end returns to the marker
        else if (n == "goto")
            EXPECT_EQ(score, 102);
        else if (n == "score")
            EXPECT_EQ(score, 101);   // +0 then the marker
        else
            EXPECT_TRUE(score == 101 || score == 102) << (int)score;
    }
}

TEST_F(BattleAI, TheListGivesEachCommandItsLength)
{
    struct Case
    {
        u8 opcode;
        u32 length;
    };
    // Lengths count the opcode byte, so a command without operands is 1 long. The 0 expected for
    // 94 is thus a length no command can have.
    const Case cases[] = {{0, 6},  {4, 2},  {5, 7},  {9, 10}, {21, 9}, {25, 7},  {31, 5},  {33, 1},
                          {57, 8}, {63, 8}, {65, 7}, {68, 6}, {69, 1}, {88, 5},  {93, 5},  {94, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(BattleAIScriptCommandLength(c.opcode), c.length) << (int)c.opcode;
}

// --- Hostile byte code ---

TEST_F(BattleAI, HostileCodeEndsOnlyItsOwnScriptForThatMove)
{
    struct Case
    {
        const char *name;
        std::function<void(ScriptAsm *)> build;
    };
    // Each builder adds one bad step after a valid score change. Where a case also needs a jump
    // label it uses a good one, "again2", so that the list address alone is at fault.
    const Case cases[] = {
        {"bad opcode", [](ScriptAsm *a) { BattleAIScriptAsmBytes(a, {0xFF}); }},
        {"a jump into code", [](ScriptAsm *a) { AI_goto(a, PcAddrOf((const void *)&Choose)); }},
        {"a jump to nowhere", [](ScriptAsm *a) { AI_goto(a, 0x12345678u); }},
        {"nine nested calls",
         [](ScriptAsm *a) {
             // The call targets itself and no end is reached, so return addresses pile up until
             // the nesting limit stops the script.
             ScriptAsmLabel(a, "again");
             AI_call(a, ScrLabel("again"));
         }},
        {"a who above 3", [](ScriptAsm *a) { AI_get_ability(a, 4); }},
        {"a list outside game data", [](ScriptAsm *a) { AI_if_in_bytes(a, 0x12345678u, ScrLabel("again2")); }},
        {"a stat past the stages", [](ScriptAsm *a) { AI_if_stat_level_equal(a, AI_USER, 200, 6, 0x0u); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Scripts s;
        s.Start(0, "hostile");
        AI_score(&s.a, -20);
        c.build(&s.a);
        ScriptAsmLabel(&s.a, "again2");
        // Reached only if the bad step is passed over or its jump is taken; the score would then
        // drop by a further 50.
        AI_score(&s.a, -50);
        AI_end(&s.a);
        s.Start(1, "good");
        AI_score(&s.a, 5);
        AI_end(&s.a);
        s.Finish();
        EXPECT_LT(Choose(), 4);
        // 100 - 20 + 5 = 85: what the first script did before its bad step is kept, and the second
        // script still runs. Stopping all scripts would give 80, and running on past the bad step
        // 35. The same must hold in all four slots, as the failure ends the script for one move
        // and not for the later ones.
        for (u8 i = 0; i < 4; i++)
            EXPECT_EQ(Ai()->score[i], 85) << (int)i;
    }
}

TEST_F(BattleAI, AZeroFilledScriptRunsOffItsObjectAndEndsThere)
{
    // The script starts 64 zero bytes before the end of the object. Opcode 0 takes 6 bytes, so ten
    // commands fit in 60 bytes and an eleventh would need two bytes beyond the end.
    gBattleAI_ScriptsTable[0] = PcAddrOf(gBattleAI_Scripts + sizeof(gBattleAI_Scripts) - 64);
    gTrainers[kTrainer].aiFlags = 1;
    EXPECT_LT(Choose(), 4);
    for (u8 i = 0; i < 4; i++)
        EXPECT_EQ(Ai()->score[i], 100);
}

TEST_F(BattleAI, ASelfGotoSpendsTheBudgetAndTheScoresStand)
{
    Scripts s;
    s.Start(0, "spin");
    AI_score(&s.a, 3);
    ScriptAsmLabel(&s.a, "loop");
    // Jumps to itself, so nothing but the command budget can end it.
    AI_goto(&s.a, ScrLabel("loop"));
    s.Start(1, "later");
    AI_score(&s.a, 10);
    AI_end(&s.a);
    s.Finish();
    EXPECT_EQ(Choose(), 0);
    // The budget covers the whole choice and not one script or one slot. The counter ends one
    // above it because the command that goes over is counted too.
    EXPECT_EQ(gBattleAICommandsRun, (u32)AI_SCRIPT_BUDGET + 1);
    // Slot 0 keeps the 3 it had gained before the loop but not the later script's 10. The other
    // slots were not reached and stay at 100, which leaves slot 0 the sole best.
    EXPECT_EQ(Ai()->score[0], 103);
    for (u8 i = 1; i < 4; i++)
        EXPECT_EQ(Ai()->score[i], 100);
}

// --- Scores and the choice ---

TEST_F(BattleAI, ScoresWrapAsBytesAndANegativeByteBecomesZero)
{
    struct Case
    {
        s8 delta;
        s8 expected;
    };
    // All start from 100. 100 + 30 = 130 is -126 as a signed byte and becomes 0; 127 is the
    // highest value that survives; 100 - 101 = -1 becomes 0 as well.
    const Case cases[] = {{30, 0}, {27, 127}, {-100, 0}, {-101, 0}, {-5, 95}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE((int)c.delta);
        SetUp();
        Scripts s;
        s.Start(0, "add");
        // Limits the change to slot 0, which holds kMoveNormal after SetUp; the other slots go
        // straight to the end.
        AI_if_move(&s.a, kMoveNormal, ScrLabel("first"));
        AI_end(&s.a);
        ScriptAsmLabel(&s.a, "first");
        // The operand is a raw byte: -5 is stored as 251, and 100 + 251 = 351 wraps to 95.
        AI_score(&s.a, (u8)c.delta);
        AI_end(&s.a);
        s.Finish();
        Choose();
        EXPECT_EQ(Ai()->score[0], c.expected);
    }
}

TEST_F(BattleAI, ANewBestEntersTheDrawTwice)
{
    int picks[4] = {};
    for (u16 seed = 0; seed < 300; seed++)
    {
        SeedRng(seed);
        BattleAI_SetupAIData();
        // With no flags set no script runs, so the scores planted below reach the draw unchanged.
        // Both writes must follow the set-up, which fills these fields.
        Ai()->aiFlags = 0;
        const s8 scores[4] = {100, 110, 110, 100};
        memcpy(Ai()->score, scores, 4);
        picks[BattleAI_ChooseMoveOrAction()]++;
    }
    EXPECT_EQ(picks[0] + picks[3], 0);
    // Slot 1 raises the best score and is entered twice, slot 2 ties it and is entered once, so
    // the draw is among 1, 1, 2: about 200 picks against 100. An even draw would give about 150
    // each; the factor 3/2 lies between the two ratios.
    EXPECT_GT(picks[1], picks[2] * 3 / 2);
    EXPECT_GT(picks[2], 0);
}

TEST_F(BattleAI, ASlotWithoutPPScoresZeroWithoutRunningTheScripts)
{
    gBattleCritters[1].pp[2] = 0;
    Scripts s;
    s.Start(0, "count");
    AI_score(&s.a, 1);
    AI_end(&s.a);
    s.Finish();
    Choose();
    // A slot that had run the script would hold 1 here, even from a start of 0.
    EXPECT_EQ(Ai()->score[2], 0);
    EXPECT_EQ(Ai()->score[1], 101);
    EXPECT_EQ(Ai()->score[3], 101);
}

// --- Set-up ---

TEST_F(BattleAI, TheAIFlagsComeFromTheBattleKind)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u16 opponent;
        u32 flags;
    };
    // The fixed flag sets belong to the battle kind and ignore the trainer's record. The secret
    // base row has the same battle type as a plain trainer and is told apart by opponent number
    // 1024 alone. An id past the table must yield 0 and not a read outside it.
    const Case cases[] = {
        {"safari", BATTLE_TYPE_SAFARI, kTrainer, 0x40000000},
        {"roamer", BATTLE_TYPE_ROAMER, kTrainer, 0x20000000},
        {"tower", BATTLE_TYPE_BATTLE_TOWER, kTrainer, 7},
        {"card reader", BATTLE_TYPE_CARDSCAN_TRAINER, kTrainer, 7},
        {"trainer tower", BATTLE_TYPE_TRAINER_TOWER, kTrainer, 7},
        {"secret base", BATTLE_TYPE_TRAINER, 1024, 7},
        {"scripted wild", BATTLE_TYPE_SCRIPTED_WILD, kTrainer, 1},
        {"legendary event", BATTLE_TYPE_LEGENDARY_EVENT, kTrainer, 7},
        {"a trainer", BATTLE_TYPE_TRAINER, kTrainer, 0x123},
        {"a trainer id past the table", BATTLE_TYPE_TRAINER, 0xFFFF, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        gBattleTypeFlags = c.battleType;
        gTrainerBattleOpponent_A = c.opponent;
        // Differs from all the fixed sets, so the result shows whether the trainer's record was
        // used.
        gTrainers[kTrainer].aiFlags = 0x123;
        BattleAI_SetupAIData();
        EXPECT_EQ(Ai()->aiFlags, c.flags);
    }
}

TEST_F(BattleAI, SetUpScoresUnusableSlotsZeroAndAssumesARollFrom85To100)
{
    gBattleCritters[1].moves[3] = 0;
    gBattleCritters[1].pp[3] = 0;
    for (u16 seed = 0; seed < 50; seed++)
    {
        SeedRng(seed);
        BattleAI_SetupAIData();
        EXPECT_EQ(Ai()->score[3], 0);
        EXPECT_EQ(Ai()->score[0], 100);
        // The roll is drawn for every slot, usable or not, and both ends of the range are allowed.
        for (u8 i = 0; i < 4; i++)
        {
            EXPECT_GE(Ai()->simulatedRNG[i], 85);
            EXPECT_LE(Ai()->simulatedRNG[i], 100);
        }
        EXPECT_EQ(gBattlerAttacker, 1);
        EXPECT_EQ(gBattlerTarget, 0);
    }
}

TEST_F(BattleAI, InADoubleBattleWithOnePlayerBattlerAbsentTheOtherIsTargeted)
{
    MakeDouble();
    for (u8 absent : {0, 2})
    {
        gAbsentBattlerFlags = 1u << absent;
        for (u16 seed = 0; seed < 20; seed++)
        {
            SeedRng(seed);
            BattleAI_SetupAIData();
            // The player's battlers are 0 and 2, so XOR with 2 gives the partner: 0 becomes 2 and
            // 2 becomes 0. The seeds show that no draw can pick the absent one.
            EXPECT_EQ(gBattlerTarget, absent ^ 2);
        }
    }
}

TEST_F(BattleAI, BattleStartClearsTheHistoryAndTakesTheTrainersItemsInOrder)
{
    struct Case
    {
        const char *name;
        u32 battleType;
        u16 opponent;
        u8 itemsNo;
    };
    const Case cases[] = {
        {"trainer", BATTLE_TYPE_TRAINER, kTrainer, 2},
        {"trainer double", BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE, kTrainer, 2},
        {"link", BATTLE_TYPE_TRAINER | BATTLE_TYPE_LINK, kTrainer, 0},
        {"tower", BATTLE_TYPE_TRAINER | BATTLE_TYPE_BATTLE_TOWER, kTrainer, 0},
        {"secret base", BATTLE_TYPE_TRAINER, 1024, 0},
        {"wild", 0, kTrainer, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // A stale entry planted on purpose; without it the check for a cleared history would pass
        // even if nothing was cleared.
        gBattleResources->battleHistory->usedMoves[1][3] = 77;
        gBattleTypeFlags = c.battleType;
        gTrainerBattleOpponent_A = c.opponent;
        // Zeros lie before and between the two items. They must be skipped and the rest packed
        // together, so 13 and 19 move from places 1 and 3 to 0 and 1.
        gTrainers[kTrainer].items[0] = 0;
        gTrainers[kTrainer].items[1] = 13;
        gTrainers[kTrainer].items[2] = 0;
        gTrainers[kTrainer].items[3] = 19;
        BattleAI_HandleItemUseBeforeAISetup();
        BattleHistory *h = gBattleResources->battleHistory;
        EXPECT_EQ(h->usedMoves[1][3], 0);
        EXPECT_EQ(h->itemsNo, c.itemsNo);
        if (c.itemsNo == 2)
        {
            EXPECT_EQ(h->trainerItems[0], 13);
            EXPECT_EQ(h->trainerItems[1], 19);
        }
    }
}

// --- Estimates and type values ---

TEST_F(BattleAI, AnEstimateTruncatingToZeroAgainstOneHPJumpsForBothFaintChecks)
{
    gBattleCritters[0].hp = 1;
    for (bool cant : {false, true})
    {
        SCOPED_TRACE(cant ? "cant faint" : "can faint");
        Scripts s;
        s.Start(0, cant ? "cant" : "can");
        if (cant)
            AI_if_cant_faint(&s.a, ScrLabel(cant ? "jcant" : "jcan"));
        else
            AI_if_can_faint(&s.a, ScrLabel(cant ? "jcant" : "jcan"));
        AI_end(&s.a);
        ScriptAsmLabel(&s.a, cant ? "jcant" : "jcan");
        AI_score(&s.a, 7);
        AI_end(&s.a);
        s.Finish();
        BattleAI_SetupAIData();
        // A roll of 0 lies outside the range set-up gives, so it is written after set-up. It makes
        // the estimate damage * 0 / 100 = 0 whatever the move's strength.
        for (u8 &r : Ai()->simulatedRNG)
            r = 0;
        BattleAI_ChooseMoveOrAction();
        EXPECT_EQ(Ai()->score[0], 107);
        // The can-faint check lifts a zero estimate to 1, which is enough for 1 HP. The
        // cannot-faint check leaves it at 0, which is below 1 HP. Both conditions therefore hold
        // for the same move.
        EXPECT_EQ(gBattleMoveDamage, cant ? 0 : 1);
        gTrainers[kTrainer].aiFlags = 0;
    }
}

TEST_F(BattleAI, TheEstimateUsesTheSlotsRollAndResetsTheDamageContext)
{
    // The estimate by hand: the plain damage at rolls 100 and 85.
    SetMoves(1, {kMoveNormal, 0, 0, 0});
    BattleAI_SetupAIData();
    // A neutral damage context set by hand, because the damage functions read these globals; full
    // is then the damage at a roll of 100.
    gDynamicBasePower = 0;
    gBattleScripting.dmgMultiplier = 1;
    gCritMultiplier = 1;
    gMoveResultFlags = 0;
    gCurrentMove = kMoveNormal;
    AI_CalcDmg(1, 0);
    TypeCalc(kMoveNormal, 1, 0);
    s32 full = gBattleMoveDamage;
    ASSERT_GT(full, 0);
    for (u8 roll : {100, 85})
    {
        SCOPED_TRACE((int)roll);
        // HP exactly equal to the expected estimate: equal damage counts as a faint, and an
        // estimate one point lower would miss the jump. With full = 40, a roll of 85 gives 34.
        gBattleCritters[0].hp = (u16)(full * roll / 100);
        Scripts s;
        s.Start(0, "est");
        AI_if_can_faint(&s.a, ScrLabel("faints"));
        AI_end(&s.a);
        ScriptAsmLabel(&s.a, "faints");
        AI_score(&s.a, 1);
        AI_end(&s.a);
        s.Finish();
        BattleAI_SetupAIData();
        Ai()->simulatedRNG[0] = roll;
        // Misleading leftovers from an earlier move. The command must reset them before it
        // calculates, or the damage would differ from the value worked out by hand.
        gDynamicBasePower = 500;
        gCritMultiplier = 2;
        gMoveResultFlags = MOVE_RESULT_DOESNT_AFFECT_FOE;
        BattleAI_ChooseMoveOrAction();
        // Slot 0 holds the only move, so no later slot overwrites this global after the estimate.
        EXPECT_EQ(gBattleMoveDamage, full * roll / 100);
        EXPECT_EQ(Ai()->score[0], 101);
        gTrainers[kTrainer].aiFlags = 0;
    }
}

TEST_F(BattleAI, TypeValuesMapToTheScriptsScaleAndANoEffectMoveCountsZero)
{
    struct Case
    {
        const char *name;
        u8 targetType1;
        u8 targetType2;
        u16 move;
        u8 userType;
        u32 expected;
    };
    // The scale starts at 40 for a neutral move. The user's own type adds half, so 40 * 2 * 1.5 =
    // 120 is brought back to 80, 240 to 160 and 30 to 20. Neutral with the user's type stays at
    // 60, as that value is not mapped.
    const Case cases[] = {
        {"super effective", kTypeTwelve, kTypeTwelve, kMoveFire, kNeutral, 80},
        {"super effective with the user's type (120)", kTypeTwelve, kTypeTwelve, kMoveFire, kFire, 80},
        {"doubly super effective with the user's type (240)", kTypeTwelve, kIce, kMoveFire, kFire, 160},
        {"doubly super effective", kTypeTwelve, kIce, kMoveFire, kNeutral, 160},
        {"not very effective with the user's type (30)", kWater, kWater, kMoveFire, kFire, 20},
        {"not very effective", kWater, kWater, kMoveFire, kNeutral, 20},
        {"neutral of the user's own type", kNeutral, kNeutral, kMoveFire, kFire, 60},
        {"neutral", kNeutral, kNeutral, kMoveFire, kNeutral, 40},
        {"no effect", kGround, kGround, kMoveElectric, kNeutral, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        SetBattler(0, c.targetType1, c.targetType2);
        SetBattler(1, c.userType, c.userType);
        SetMoves(1, {c.move});
        Scripts s;
        s.Start(0, "eff");
        AI_get_highest_type_effectiveness(&s.a);
        AI_end(&s.a);
        s.Finish();
        Choose();
        // The command leaves its answer in funcResult for a following compare and does not touch
        // the score.
        EXPECT_EQ(Ai()->funcResult, c.expected);
    }
}

TEST_F(BattleAI, AfterANoEffectMoveEveryLaterMoveCountsZero)
{
    SetBattler(0, kGround, kGround);
    // The order matters: the electric move has no effect on the target, and that outcome carries
    // over to the fire move after it, so the highest value stays 0.
    SetMoves(1, {kMoveElectric, kMoveFire, 0, 0});
    Scripts s;
    s.Start(0, "eff");
    AI_get_highest_type_effectiveness(&s.a);
    AI_end(&s.a);
    s.Finish();
    Choose();
    EXPECT_EQ(Ai()->funcResult, 0u);
}

// --- Weather, abilities, history ---

TEST_F(BattleAI, WeatherSetsTheResultAndNoWeatherKeepsIt)
{
    struct Case
    {
        u16 weather;
        u32 expected;
    };
    // The 9 in the first row is the value planted before the choice. It is none of the real
    // results 0 to 3, so it shows that the command wrote nothing.
    const Case cases[] = {{0, 9}, {0x1, 1}, {0x8, 2}, {0x20, 0}, {0x80, 3}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.weather);
        SetUp();
        gBattleWeather = c.weather;
        Scripts s;
        s.Start(0, "w");
        AI_get_weather(&s.a);
        AI_end(&s.a);
        s.Finish();
        BattleAI_SetupAIData();
        Ai()->funcResult = 9;
        BattleAI_ChooseMoveOrAction();
        EXPECT_EQ(Ai()->funcResult, c.expected);
    }
}

TEST_F(BattleAI, APlayerSideAbilityIsTheRevealedOneOrAGuessFromTheSpecies)
{
    Scripts s;
    s.Start(0, "ab");
    AI_get_ability(&s.a, AI_TARGET);
    AI_end(&s.a);
    s.Finish();
    u16 species = gBattleCritters[0].species;
    // The species table is shared with other tests, so the entry is copied here and put back on
    // the last line.
    SpeciesInfo saved = gSpeciesInfo[species];
    gSpeciesInfo[species].abilities[0] = 30;
    gSpeciesInfo[species].abilities[1] = 40;
    gBattleCritters[0].ability = 30;
    std::set<u32> seen;
    for (u16 seed = 0; seed < 30; seed++)
    {
        SeedRng(seed);
        Choose();
        seen.insert(Ai()->funcResult);
    }
    // Though the battler really has 30, both abilities of its species turn up over the seeds: the
    // AI guesses and does not look at the true one.
    EXPECT_EQ(seen, (std::set<u32>{30, 40}));

    gBattleCritters[0].ability = 71;   // always shown
    Choose();
    EXPECT_EQ(Ai()->funcResult, 71u);

    // The battler's own ability is still 71 at this point, so getting 55 proves that a recorded
    // ability comes before everything else.
    RecordAbilityBattle(0, 55);
    Choose();
    EXPECT_EQ(Ai()->funcResult, 55u);
    EXPECT_EQ(gBattleResources->battleHistory->abilities[0], 55);

    // The opponent's side is never kept.
    RecordAbilityBattle(1, 12);
    EXPECT_EQ(gBattleResources->battleHistory->abilities[1], 0);
    gSpeciesInfo[species] = saved;
}

TEST_F(BattleAI, TheHistoryKeepsEightMovesARowAndRevealedHoldEffects)
{
    gBattlerTarget = 2;
    // A row holds eight moves. The ninth finds no free place and is dropped; it does not push out
    // the first.
    for (u16 m = 1; m <= 9; m++)
    {
        gLastMoves[2] = m;
        RecordLastUsedMoveByTarget();
    }
    BattleHistory *h = gBattleResources->battleHistory;
    // Moves are filed by battler number halved: battler 2 uses row 1, and clearing for battler 3
    // below empties that same row.
    for (u16 i = 0; i < 8; i++)
        EXPECT_EQ(h->usedMoves[1][i], i + 1);
    EXPECT_EQ(h->usedMoves[0][0], 0);
    ClearBattlerMoveHistory(3);
    EXPECT_EQ(h->usedMoves[1][0], 0);

    RecordItemEffectBattle(2, 43);
    // Hold effects are filed differently from moves: battler 2's goes to entry 0, although its
    // moves are in row 1. For battler 3, on the opponent's side, nothing is stored.
    EXPECT_EQ(h->itemEffects[0], 43);
    RecordItemEffectBattle(3, 44);
    EXPECT_EQ(h->itemEffects[1], 0);
}

TEST_F(BattleAI, TheTargetsKnownMovesComeFromItsHistoryRow)
{
    Scripts s;
    s.Start(0, "known");
    AI_if_has_move(&s.a, AI_TARGET, kMoveThunder, ScrLabel("yes"));
    AI_end(&s.a);
    ScriptAsmLabel(&s.a, "yes");
    AI_score(&s.a, 1);
    AI_end(&s.a);
    s.Finish();
    // The target really has the move, but the script must consult the history, which is still
    // empty.
    SetMoves(0, {kMoveThunder});
    Choose();
    EXPECT_EQ(Ai()->score[0], 100);   // not shown yet
    gLastMoves[0] = kMoveThunder;
    Choose();   // the choice records the target's last move first
    EXPECT_EQ(Ai()->score[0], 101);
}

}   // namespace
