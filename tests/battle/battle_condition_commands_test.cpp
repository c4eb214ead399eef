// The condition jumps on status, stats and types, the stat change and other
// animations with animations on and off, the called-move jump, and the HP
// scales of the switch messages.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "attack_world.h"
#include "battle/battle.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "command_fixture.h"
#include "heap_support.h"
#include "item/money.h"
#include "system/heap.h"
#include "system/save_blocks.h"

using namespace attack_world;

// Runs single battle script commands against a prepared battle state and checks where the script
// pointer lands and which globals or controller messages change. Most tests are tables of cases:
// ResetPipelineState gives a known state, the row's own values go in after it, and RunOne then
// executes the row's command. A reset placed after those values could wipe them. The length handed
// to RunOne is the command's encoded size, on which the Advanced and Jumped checks depend, and
// messages to the controllers are read back from sSent.
#define CONDITION_STORE_SIZE 64
PC_SCRIPT_STORAGE(gConditionTestStore, CONDITION_STORE_SIZE);
// Room for the two plain party entries of the prize money test. The case "a party longer than its
// place" counts on two entries of format 1 not fitting here, so a larger store would change what
// that case tests.
PC_SCRIPT_STORAGE(gMoneyPartyStore, 12);

namespace {

class ConditionCommands : public CommandFixture
{
protected:
    ConditionCommands() : CommandFixture(gConditionTestStore, sizeof(gConditionTestStore)) {}
    // The stat animations sent, as their ids.
    static std::vector<u16> StatAnimations()
    {
        std::vector<u16> ids;
        // Byte 1 is the animation number and the word at byte 2 its argument. For animation 1 that
        // argument is the stat animation id, so messages with another animation are passed over
        // and the order of sending is kept.
        for (const Sent &s : sSent)
            if (s.command == CONTROLLER_BATTLEANIMATION && s.bytes[1] == 1)
                ids.push_back(s.Word(2));
        return ids;
    }
};

// Battler argument 0 means the target, battler 1 here, and argument 1 the attacker, battler 0.
// That is why a row that passes 0 prepares gBattleCritters[1] and a row that passes 1 prepares
// gBattleCritters[0].
TEST_F(ConditionCommands, StatusJumpsSkipAFaintedBattlerAndStatJumpsCompareUnsigned)
{
    struct Case
    {
        const char *name;
        std::function<void()> set;
        std::function<void(ScriptAsm *)> command;
        // Opcode plus operands in bytes. BS_jumpifstatus takes 1 for the opcode, 1 for the
        // battler, 4 for the mask and 4 for the address, 10 in all; BS_jumpiftype has a one-byte
        // type instead of the mask and takes 7.
        u32 length;
        bool jumps;
    };
    // Many rows come in pairs that differ in one point, so a jump can be traced to that point.
    // Stage 8 against 6 jumps for greater and stays for less. Stat 40 is tested with CMP_NOT_EQUAL
    // because a value read from beyond the stages would probably differ from 6 and jump.
    const Case cases[] = {
        {"status1 in common", [] { gBattleCritters[1].status1 = STATUS1_BURN; },
         [](ScriptAsm *a) { BS_jumpifstatus(a, 0, (u32)STATUS1_BURN, ScrLabel("to")); }, 10, true},
        {"status1 of a fainted battler",
         [] {
             gBattleCritters[1].status1 = STATUS1_BURN;
             // The burn is still set, so zero HP is the one thing that can hold the jump back.
             gBattleCritters[1].hp = 0;
         },
         [](ScriptAsm *a) { BS_jumpifstatus(a, 0, (u32)STATUS1_BURN, ScrLabel("to")); }, 10, false},
        {"status2 of a fainted battler",
         [] {
             gBattleCritters[0].status2 = STATUS2_CONFUSION;
             // The same rule seen through the attacker: the confusion matches the mask, but the
             // battler has no HP left.
             gBattleCritters[0].hp = 0;
         },
         [](ScriptAsm *a) { BS_jumpifstatus2(a, 1, (u32)STATUS2_CONFUSION, ScrLabel("to")); }, 10, false},
        {"status2 in common", [] { gBattleCritters[0].status2 = STATUS2_CONFUSION; },
         [](ScriptAsm *a) { BS_jumpifstatus2(a, 1, (u32)STATUS2_CONFUSION, ScrLabel("to")); }, 10, true},
        {"stat stage greater", [] { gBattleCritters[1].statStages[STAT_ATK] = 8; },
         [](ScriptAsm *a) { BS_jumpifstat(a, 0, CMP_GREATER_THAN, STAT_ATK, 6, ScrLabel("to")); }, 9, true},
        {"stat stage less", [] { gBattleCritters[1].statStages[STAT_ATK] = 8; },
         [](ScriptAsm *a) { BS_jumpifstat(a, 0, CMP_LESS_THAN, STAT_ATK, 6, ScrLabel("to")); }, 9, false},
        {"a stat past the stages never jumps", [] {},
         [](ScriptAsm *a) { BS_jumpifstat(a, 0, CMP_NOT_EQUAL, 40, 6, ScrLabel("to")); }, 9, false},
        {"an unknown comparison never jumps", [] {},
         [](ScriptAsm *a) { BS_jumpifstat(a, 0, 9, STAT_ATK, 6, ScrLabel("to")); }, 9, false},
        {"status3 with invert 0", [] { gStatuses3[1] = STATUS3_ON_AIR; },
         [](ScriptAsm *a) { BS_jumpifstatus3condition(a, 0, (u32)STATUS3_ON_AIR, 0, ScrLabel("to")); }, 11, true},
        {"status3 inverted", [] { gStatuses3[1] = STATUS3_ON_AIR; },
         [](ScriptAsm *a) { BS_jumpifstatus3condition(a, 0, (u32)STATUS3_ON_AIR, 1, ScrLabel("to")); }, 11, false},
        {"the second type", [] { gBattleCritters[1].type2 = kFire; },
         [](ScriptAsm *a) { BS_jumpiftype(a, 0, kFire, ScrLabel("to")); }, 7, true},
        {"neither type", [] {}, [](ScriptAsm *a) { BS_jumpiftype2(a, 0, kFire, ScrLabel("to")); }, 7, false},
        {"the attacker's side is affected", [] { gSideStatuses[0] = 0x4; },
         [](ScriptAsm *a) { BS_jumpifsideaffecting(a, 1, 0x4, ScrLabel("to")); }, 8, true},
        {"the target's side is not", [] { gSideStatuses[0] = 0x4; },
         [](ScriptAsm *a) { BS_jumpifsideaffecting(a, 0, 0x4, ScrLabel("to")); }, 8, false},
        {"the battler's own ability", [] { gBattleCritters[1].ability = 44; },
         [](ScriptAsm *a) { BS_jumpifability(a, 0, 44, ScrLabel("to")); }, 7, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        c.set();
        RunOne(c.command, c.length);
        // Picks the exact place the pointer must be at, so a command that lands anywhere else
        // fails in both kinds of row.
        EXPECT_EQ(c.jumps ? Jumped() : Advanced(), true);
    }
}

// For one stat the id is a base plus the stat's number: 14 raised by one, 38 raised by two, 21
// lowered by one, 45 lowered by two. Defense raised by two is therefore 38 + 2 = 40. Several stats
// at once share one id for each direction and size, such as 57 for lowered by one.
TEST_F(ConditionCommands, StatChangeAnimationsHonourMistAbilitiesAndPlayOneCombinedPerScript)
{
    struct Case
    {
        const char *name;
        u8 stats;
        // Bits: 0x1 lowers instead of raising, 0x2 changes by two stages, 0x4 plays only a
        // combined animation, 0x8 gets past mist. 0x9 is thus a drop by one that mist cannot stop.
        u8 flags;
        u8 ability;
        bool mist;
        // Written to all stages of the target. 6 leaves room both ways, 12 is the top and 0 the
        // bottom.
        s8 stage;
        std::vector<u16> expect;
    };
    // The command takes one bit per stat number, so several stats can be joined with |.
    const u8 atk = 1 << STAT_ATK, def = 1 << 2, acc = 1 << STAT_ACC;
    // An ability that guards a single stat takes just that bit out: with ability 51, accuracy and
    // defense lowered together leave defense alone, which plays as a single stat, 21 + 2, and not
    // as the combined 57.
    const Case cases[] = {
        {"one raised", atk, 0, 0, false, 6, {14 + 1}},
        {"one raised by two", def, 0x2, 0, false, 6, {38 + 2}},
        {"a stage at the top does not rise", atk, 0, 0, false, 12, {}},
        {"lowered under mist", atk, 0x1, 0, true, 6, {}},
        {"mist cannot prevent flag 8", atk, 0x9, 0, true, 6, {21 + 1}},
        {"flag 8 still needs a stage above 0", atk, 0x9, 0, false, 0, {}},
        {"ability 73", atk, 0x1, 73, false, 6, {}},
        {"ability 29", def, 0x1, 29, false, 6, {}},
        {"ability 51 keeps accuracy", acc | def, 0x1, 51, false, 6, {21 + 2}},
        {"ability 52 keeps attack", atk | def, 0x3, 52, false, 6, {45 + 2}},
        {"two lowered by one", atk | def, 0x1, 0, false, 6, {57}},
        {"three raised by two", atk | def | acc, 0x2, 0, false, 6, {56}},
        {"one with the combined flag plays nothing", atk, 0x4, 0, false, 6, {}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // Must be cleared for each row: once it is set, a later stat animation stays silent, as
        // the end of this test shows.
        gBattleScripting.statAnimPlayed = FALSE;
        // The target is battler 1, so mist belongs to side 1. A timer of 0 means no mist.
        gSideTimers[1].mistTimer = c.mist ? 5 : 0;
        gBattleCritters[1].ability = c.ability;
        for (s8 &stage : gBattleCritters[1].statStages)
            stage = c.stage;
        u8 stats = c.stats, flags = c.flags;
        RunOne([stats, flags](ScriptAsm *a) { BS_playstatchangeanimation(a, 0, stats, flags); }, 4);
        // The script goes on in the rows without an animation too; a blocked animation is no
        // failure.
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(StatAnimations(), c.expect);
    }
    // With the combined flag the first plays and a second in the script plays none.
    ResetPipelineState();
    gBattleScripting.statAnimPlayed = FALSE;
    RunOne([&](ScriptAsm *a) { BS_playstatchangeanimation(a, 0, atk | def | acc, 0x4); }, 4);
    // The braces make a list holding the one id 55, for three stats raised by one; parentheses
    // would make 55 zeros.
    EXPECT_EQ(StatAnimations(), std::vector<u16>{55});
    EXPECT_TRUE(gBattleScripting.statAnimPlayed);
    // There is no reset in between, so statAnimPlayed is still set from the run before.
    RunOne([&](ScriptAsm *a) { BS_playstatchangeanimation(a, 0, atk | def, 0x4); }, 4);
    EXPECT_TRUE(StatAnimations().empty());
    // The same single rise played id 15 in the table. With the mark set it is silent even without
    // the combined flag.
    RunOne([&](ScriptAsm *a) { BS_playstatchangeanimation(a, 0, atk, 0); }, 4);
    EXPECT_TRUE(StatAnimations().empty());
}

TEST_F(ConditionCommands, WithAnimationsOffPlayAnimationPausesAndTheVariableFormSkips)
{
    struct Case
    {
        const char *name;
        u8 animation;
        bool off;
        u32 status3;
        int expect;   // 0 plays and advances, 1 advances silently, 2 pauses
    };
    const Case cases[] = {
        {"on: plays", 5, false, 0, 0},
        {"on: a battler in the air", 5, false, STATUS3_ON_AIR, 1},
        {"on: 11 plays in the air", 11, false, STATUS3_ON_AIR, 0},
        {"off: pauses", 5, true, 0, 2},
        {"off: 1 still plays", 1, true, 0, 0},
        {"off: 17 still plays", 17, true, 0, 0},
        {"off: 25 still plays", 25, true, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        // A pause pushes its return address, so the stack is emptied first and StackTop can only
        // show what this run pushed.
        gBattleResources->battleScriptsStack->size = 0;
        gHitMarker = c.off ? HITMARKER_NO_ANIMATIONS : 0;
        gStatuses3[1] = c.status3;
        // The command gets the address of animArg1 and reads a word there, low byte first. 0x34
        // followed by 0x12 in animArg2 arrives as 0x1234.
        gBattleScripting.animArg1 = 0x34;
        gBattleScripting.animArg2 = 0x12;
        u8 id = c.animation;
        RunOne([id](ScriptAsm *a) { BS_playanimation(a, 0, id, ScrAddr(&gBattleScripting.animArg1)); }, 7);
        if (c.expect == 2)
        {
            // With animations off the command goes to the pause script and leaves the address
            // behind its own 7 bytes on the stack, where the script resumes after the pause.
            EXPECT_EQ(gBattlescriptCurrInstr, BattleScriptLabel(BattleScript_Pausex20));
            EXPECT_EQ(StackTop(), Start() + 7);
            EXPECT_TRUE(sSent.empty());
        }
        else
        {
            EXPECT_TRUE(Advanced());
            // An assertion that stops the test, because sSent[0] is read next and must exist.
            ASSERT_EQ(sSent.size(), c.expect == 0 ? 1u : 0u);
            if (c.expect == 0)
            {
                EXPECT_EQ(sSent[0].bytes[1], c.animation);
                EXPECT_EQ(sSent[0].Word(2), 0x1234);
            }
        }
        // The variable form never pauses; 25 is not among its always-played.
        gBattleResources->battleScriptsStack->size = 0;
        // This form reads the animation number from a variable, so its operands are two addresses
        // and its length is 10 instead of 7.
        gBattleCommunication[0] = c.animation;
        RunOne([](ScriptAsm *a) {
            BS_playanimation_var(a, 0, ScrAddr(&gBattleCommunication[0]), ScrAddr(&gBattleScripting.animArg1));
        }, 10);
        EXPECT_TRUE(Advanced());
        // Rows that pause or skip in the first form send nothing here, and 25 drops out once
        // animations are off.
        bool plays = c.expect == 0 && !(c.off && c.animation == 25);
        EXPECT_EQ(sSent.size(), plays ? 1u : 0u);
    }
}

TEST_F(ConditionCommands, TheHpScaleOfTheSwitchMessages)
{
    struct Case
    {
        u16 hp, maxHP;
        u8 expect;
    };
    // The scale follows HP in percent: 70 and up gives 0, 40 to 69 gives 1, 10 to 39 gives 2,
    // below that 3. 1 of 300 comes to 0 percent yet still gives 3, while zero HP or a maximum of 0
    // gives 0.
    const Case first[] = {{100, 100, 0}, {70, 100, 0}, {69, 100, 1}, {40, 100, 1}, {39, 100, 2},
                          {10, 100, 2},  {9, 100, 3},  {1, 300, 3},  {0, 100, 0},  {5, 0, 0}};
    for (const Case &c : first)
    {
        SCOPED_TRACE(testing::Message() << c.hp << "/" << c.maxHP);
        ResetPipelineState();
        gBattleCritters[1].hp = c.hp;
        gBattleCritters[1].maxHP = c.maxHP;
        // 9 is no valid result, so a command that writes nothing cannot pass in a row that expects
        // 0.
        gBattleStruct->hpScale = 9;
        RunOne([](ScriptAsm *a) { BS_hpthresholds(a, 1); }, 2);
        EXPECT_EQ(gBattleStruct->hpScale, c.expect);
    }
    // Lost since it came in: before 100.
    const Case second[] = {{100, 100, 0}, {71, 100, 1}, {70, 100, 2}, {31, 100, 2}, {30, 100, 3}, {120, 100, 0}};
    for (const Case &c : second)
    {
        SCOPED_TRACE(c.hp);
        ResetPipelineState();
        gBattleCritters[1].hp = c.hp;
        gBattleStruct->hpOnSwitchout[1] = 100;
        RunOne([](ScriptAsm *a) { BS_hpthresholds2(a, 1); }, 2);
        EXPECT_EQ(gBattleStruct->hpScale, c.expect);
    }
    // A double battle leaves the scale.
    gBattleTypeFlags = BATTLE_TYPE_DOUBLE;
    // Set without another reset, so the double battle flag holds and this 2 must survive the
    // command.
    gBattleStruct->hpScale = 2;
    gBattleCritters[1].hp = 100;
    RunOne([](ScriptAsm *a) { BS_hpthresholds(a, 1); }, 2);
    EXPECT_EQ(gBattleStruct->hpScale, 2);
}

TEST_F(ConditionCommands, TheCalledMoveJumpKeepsOrSetsTheChosenMove)
{
    for (u8 keep : {0, 1})
    {
        SCOPED_TRACE(keep);
        ResetPipelineState();
        // Two different moves, so it can be told whether gChosenMove was kept or overwritten.
        // gCurrentMove becomes the called move either way.
        gCalledMove = kMoveFire;
        gChosenMove = kMoveNormal;
        RunOne([keep](ScriptAsm *a) { BS_jumptocalledmove(a, keep); }, 2);
        EXPECT_EQ(gCurrentMove, kMoveFire);
        EXPECT_EQ(gChosenMove, keep ? kMoveNormal : kMoveFire);
        // The script goes on at the entry for the called move's effect, not at an address in the
        // command.
        EXPECT_EQ(gBattlescriptCurrInstr,
                  BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, gBattleMoves[kMoveFire].effect));
    }
}

TEST_F(ConditionCommands, PrizeMoneyByClassEndRowAndDoubleBattle)
{
    // The second field is the level. 10 and 30 differ so that the prize shows which entry was
    // used: the last.
    const TrainerCritterNoItemDefaultMoves party[2] = {{0, 10, 0, 20}, {0, 30, 0, 21}};
    memcpy(gMoneyPartyStore, party, sizeof(party));
    memset(gTrainerMoneyTable, 0, sizeof(gTrainerMoneyTable));
    // The end row both closes the search and supplies the rate, 5, for a class that has no row of
    // its own.
    const TrainerMoney rows[] = {{7, 10}, {8, 20}, {TRAINER_MONEY_END, 5}};
    memcpy(gTrainerMoneyTable, rows, sizeof(rows));
    struct Case
    {
        const char *name;
        u16 trainer;
        u8 trainerClass;
        u8 partyFlags;
        u8 partySize;
        bool plainParty;
        u32 battleType;
        bool fullTable;   // no end row
        u32 expect;
    };
    // The prize is 4 times the last level times the rate, doubled in a double battle: 4 * 30 * 10
    // = 1200 for class 7 and 2 * 4 * 30 * 20 = 4800 for class 8. The rows that expect 0 each spoil
    // one thing the lookup needs.
    const Case cases[] = {
        {"its class's row, the last entry's level", 5, 7, 0, 2, true, 0, false, 4 * 30 * 10},
        {"a double battle pays twice", 5, 8, 0, 2, true, BATTLE_TYPE_DOUBLE, false, 2 * 4 * 30 * 20},
        {"a class without a row pays the end row's rate", 5, 9, 0, 2, true, 0, false, 4 * 30 * 5},
        {"a table without an end row pays nothing", 5, 9, 0, 2, true, 0, true, 0},
        {"a trainer past the table", TRAINERS_COUNT, 7, 0, 2, true, 0, false, 0},
        {"an empty party", 5, 7, 0, 0, true, 0, false, 0},
        {"a party format past the four", 5, 7, 4, 2, true, 0, false, 0},
        {"a party longer than its place", 5, 7, 1, 2, true, 0, false, 0},
        {"a party address naming nothing", 5, 7, 0, 2, false, 0, false, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        memset(gTrainerMoneyTable, 0, sizeof(gTrainerMoneyTable));
        if (c.fullTable)
        {
            // Class 1 in each row matches no case, and with no end row the search has to stop at
            // the table's size.
            for (TrainerMoney &row : gTrainerMoneyTable)
                row = TrainerMoney{1, 50};
        }
        else
            memcpy(gTrainerMoneyTable, rows, sizeof(rows));
        gBattleOutcome = B_OUTCOME_WON;
        gBattleTypeFlags = c.battleType;
        gBattleStruct->moneyMultiplier = 1;
        gTrainerBattleOpponent_A = c.trainer;
        Trainer &t = gTrainers[5];
        // Clears what the last case left. Slot 5 is filled in each case, even where
        // gTrainerBattleOpponent_A names a number past the table.
        t = Trainer{};
        t.trainerClass = c.trainerClass;
        t.partyFlags = c.partyFlags;
        t.partySize = c.partySize;
        t.party = c.plainParty ? PcAddrOf(gMoneyPartyStore) : 0x1234;
        // The prize goes to the placed block, not the area's first one.
        SaveBlock1 *const placed = gSaveBlock1Ptr;
        gSaveBlock1Ptr = (SaveBlock1 *)((u8 *)&gSaveBlock1Area + 0x40);
        SetMoney(&gSaveBlock1Ptr->money, 1000);
        RunOne([](ScriptAsm *a) { BS_getmoneyreward(a, ScrLabel("to")); }, 5);
        EXPECT_EQ(GetMoney(&gSaveBlock1Ptr->money), 1000 + c.expect);
        gSaveBlock1Ptr = placed;
        // A prize of 0 takes the jump; any other lets the script run on.
        EXPECT_EQ(c.expect != 0 ? Advanced() : Jumped(), true);
        // The number lies in four bytes from index 4, lowest first: 1200 is 0xB0, 0x04, 0, 0. It
        // is written for a prize of 0 too, so the text never shows an old amount.
        u32 amount = gBattleTextBuff1[4] | gBattleTextBuff1[5] << 8 | gBattleTextBuff1[6] << 16 |
                     (u32)gBattleTextBuff1[7] << 24;
        EXPECT_EQ(amount, c.expect);
        EXPECT_EQ(gBattleTextBuff1[1], B_TEXTBUF_NUMBER);
    }
}

TEST_F(ConditionCommands, TheHitAnimationSkipsAMissAndAHiddenSubstitute)
{
    struct Case
    {
        const char *name;
        u8 result;
        u32 hitMarker;
        bool substitute;
        bool plays;
    };
    // Only the substitute together with the ignoring marker hides the animation; the last row
    // shows that a substitute alone does not.
    const Case cases[] = {
        {"a hit", 0, 0, false, true},
        {"a miss", MOVE_RESULT_MISSED, 0, false, false},
        {"behind a substitute the hit ignores", 0, HITMARKER_IGNORE_SUBSTITUTE, true, false},
        {"a substitute the hit does not ignore", 0, 0, true, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetPipelineState();
        gMoveResultFlags = c.result;
        gHitMarker = c.hitMarker;
        if (c.substitute)
        {
            // The status bit and the substitute's HP are set together so that the battler counts
            // as having one.
            gBattleCritters[1].status2 = STATUS2_SUBSTITUTE;
            gDisableStructs[1].substituteHP = 10;
        }
        RunOne([](ScriptAsm *a) { BS_hitanimation(a, 0); }, 2);
        EXPECT_TRUE(Advanced());
        EXPECT_EQ(sSent.size(), c.plays ? 1u : 0u);
    }
}

TEST_F(ConditionCommands, VariousReportsFaintingAndTheFoesOnTheFieldAndWaitsForTheFanfare)
{
    ResetPipelineState();
    // Sub-operation 4 reports into gBattleCommunication[0] whether the battler is marked as
    // fainted.
    gHitMarker = HITMARKER_FAINTED(1);
    RunOne([](ScriptAsm *a) { BS_various(a, 0, 4); }, 3);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCommunication[0], 1);
    gBattlersCount = 4;
    // Sub-operation 8 gives one bit for each foe still standing: battler 1 is worth 1 and battler
    // 3 is worth 2, so both give 3 and battler 3 alone gives 2.
    gBattleCritters[3].hp = 5;
    RunOne([](ScriptAsm *a) { BS_various(a, 0, 8); }, 3);
    EXPECT_EQ(gBattleCommunication[5], 3);
    gBattleCritters[1].hp = 0;
    RunOne([](ScriptAsm *a) { BS_various(a, 0, 8); }, 3);
    EXPECT_EQ(gBattleCommunication[5], 2);
    // Sub-operations above 12 only advance.
    gBattleCommunication[0] = 7;
    RunOne([](ScriptAsm *a) { BS_various(a, 0, 200); }, 3);
    EXPECT_TRUE(Advanced());
    EXPECT_EQ(gBattleCommunication[0], 7);
}

}   // namespace
