// The battle script interpreter: the runners, the two stacks, the flow and
// memory commands, selection scripts, and scripts that break the rules
// ending only themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_asm.h"
#include "battle/battle_script_commands.h"
#include "battle_scene/battle_controllers.h"
#include "battle_world.h"
#include "constants/battle.h"
#include "heap_support.h"
#include "pc_asset.h"
#include "pc_fatal.h"
#include "pc_bytes.h"
#include "system/heap.h"

using namespace battle_world;

// Runs hand-built byte code through the battle script interpreter and checks where the position,
// the two stacks and the battle variables end up. A test chains Script's writers, Load copies the
// bytes into the store and points gBattlescriptCurrInstr at them, and Step runs one command
// through the turn action's runner. Other tests drive gBattleMainFunc or the selection runner
// instead. The battle globals outlive a test, so SetUp resets those the cases depend on, and the
// table-driven tests call it again for each row. The last two tests build their bytes with the
// ScriptAsm functions rather than with Script.
#define SCRIPT_STORE_SIZE 256
PC_SCRIPT_STORAGE(gBattleScriptTestStore, SCRIPT_STORE_SIZE);
// Eight bytes hold one five-byte goto but not two, which the storage check at the end of the file
// relies on.
PC_SCRIPT_STORAGE(gBattleScriptSmallStore, 8);

namespace {

// A global that scripts may not write. SetUp zeroes it, so a stored byte would show that a write
// got through.
u8 sOutsideTheBattle[4];
int sSavedMainFuncRuns;

void SavedMainFunc(void)
{
    sSavedMainFuncRuns++;
}

// Scripts hold addresses as four-byte values, so jump operands and expected positions are both
// built from this.
PcAddr At(u32 offset)
{
    return PcAddrOf(gBattleScriptTestStore) + offset;
}

// Builds byte code into the store.
struct Script
{
    std::vector<u8> bytes;
    // Keeps the low byte of v only, which lets H pass a whole value and its shifted copy without
    // masking. Returning the script itself is what allows the calls to be chained.
    Script &B(u32 v)
    {
        bytes.push_back((u8)v);
        return *this;
    }
    // Low byte first, the order the commands read their operands in: 0x8001 is stored as 01 80.
    Script &H(u32 v)
    {
        return B(v).B(v >> 8);
    }
    Script &W(u32 v)
    {
        return H(v).H(v >> 16);
    }
    Script &Var(const void *p)
    {
        return W(PcAddrOf(p));
    }
    // Fills with zeros up to the offset so that the next byte lands exactly there. It does nothing
    // when the script is already that long.
    Script &Pad(u32 offset)
    {
        while (bytes.size() < offset)
            bytes.push_back(0);
        return *this;
    }
    // Writes the script at offset 0 and sets the position there.
    void Load(u32 position = 0)
    {
        // Clearing the whole store first keeps the tail of a longer, earlier script from being run
        // after a shorter one. The copy has no bound of its own, so a script must fit in
        // SCRIPT_STORE_SIZE bytes.
        memset(gBattleScriptTestStore, 0, sizeof(gBattleScriptTestStore));
        memcpy(gBattleScriptTestStore, bytes.data(), bytes.size());
        gBattlescriptCurrInstr = At(position);
    }
};

class BattleScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install();
        // The heap has to be set up before the battle resources are allocated from it.
        // Table-driven tests come through here once per row without a TearDown in between, so each
        // row starts on a newly initialised heap.
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        gBattleControllerExecFlags = 0;
        // Ended compares this id with B_ACTION_TRY_FINISH, so it must hold another value before
        // the first step.
        gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
        memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
        memset(gBattleTextBuff1, 0, sizeof(gBattleTextBuff1));
        memset(sOutsideTheBattle, 0, sizeof(sOutsideTheBattle));
        gMoveResultFlags = 0;
        gPauseCounterBattle = 0;
        sSavedMainFuncRuns = 0;
        // The budget counts commands across steps. Starting it afresh lets the endless-loop cases
        // expect an exact number of steps.
        ResetBattleScriptBudget();
    }
    void TearDown() override
    {
        FreeBattleResources();
    }
    // One run of the turn action's runner.
    void Step()
    {
        HandleAction_RunBattleScript();
    }
    // A script that finishes and one that is stopped for breaking a rule look the same here: both
    // move the turn action on to B_ACTION_TRY_FINISH.
    bool Ended() const
    {
        return gCurrentActionFuncId == B_ACTION_TRY_FINISH;
    }
};

// Lies beyond the longest command under test, 14 bytes, so a jump taken can't be mistaken for a
// plain advance.
constexpr u32 kTarget = 100;

TEST_F(BattleScripts, ComparisonsJumpWhenTheyHoldAndAdvanceTheirLengthOtherwise)
{
    struct Case
    {
        u32 width;
        u8 code;
        u32 memory;
        u32 operand;
        bool jumps;
    };
    // Codes 6 and 255 match no comparison and must simply advance. The operands with the top bit
    // set prove unsigned comparison: 0x7FFFFFFF is less than 0x80000000 only when neither is read
    // as negative.
    const Case cases[] = {
        {1, CMP_EQUAL, 5, 5, true},           {1, CMP_EQUAL, 5, 6, false},
        {1, CMP_NOT_EQUAL, 5, 6, true},       {1, CMP_NOT_EQUAL, 5, 5, false},
        {1, CMP_GREATER_THAN, 6, 5, true},    {1, CMP_GREATER_THAN, 5, 5, false},
        {1, CMP_LESS_THAN, 4, 5, true},       {1, CMP_LESS_THAN, 5, 5, false},
        {1, CMP_COMMON_BITS, 6, 2, true},     {1, CMP_COMMON_BITS, 4, 2, false},
        {1, CMP_NO_COMMON_BITS, 4, 2, true},  {1, CMP_NO_COMMON_BITS, 6, 2, false},
        {1, 6, 5, 5, false},                  {1, 255, 0, 0, false},
        {2, CMP_GREATER_THAN, 0x8000, 0x7FFF, true},
        {2, 6, 1, 1, false},
        {4, CMP_LESS_THAN, 0x7FFFFFFF, 0x80000000, true},
        {4, CMP_EQUAL, 0x12345678, 0x12345679, false},
    };
    // Indexed by operand width in bytes, so only entries 1, 2 and 4 are used.
    static const u8 kOpcode[5] = {0, 0x29, 0x2A, 0, 0x2B};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << " code " << (int)c.code);
        // Written as a little-endian word whatever the width, so the narrower commands find their
        // value in the low bytes at the same address.
        PcPutLe32(gBattleCommunication, c.memory);
        Script s;
        s.B(kOpcode[c.width]).B(c.code).Var(gBattleCommunication);
        if (c.width == 1)
            s.B(c.operand);
        else if (c.width == 2)
            s.H(c.operand);
        else
            s.W(c.operand);
        s.W(At(kTarget));
        // Measured after the jump address is added, so it is the full command length: 11, 12 or 14
        // bytes for widths 1, 2 and 4.
        u32 length = (u32)s.bytes.size();
        s.Load();
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, c.jumps ? At(kTarget) : At(length));
        EXPECT_FALSE(Ended());
    }
}

TEST_F(BattleScripts, TheFlowAndMemoryCommandsDoTheirWorkAndMoveOn)
{
    struct Case
    {
        const char *name;
        // Only emits bytes. Variable values belong in before, which runs after SetUp has cleared
        // the globals.
        std::function<void(Script &)> build;
        std::function<void()> before;
        PcAddr (*where)();   // the position after one step
        std::function<void()> check;
    };
    u8 *comm = gBattleCommunication;
    // Worked values: two arrays of size 0 have no differing byte and count as equal. The decrement
    // jumps while the new count is not zero, so 1 becomes 0 and advances, while 0 wraps to 255 and
    // jumps. A pause of 2 holds its position with the counter at 1. Byte subtraction gives 1 - 3 =
    // 254, and clearing 0xFF0000FF from 0x12345678 leaves 0x00345600.
    const Case cases[] = {
        {"equal arrays of size 0 jump",
         [&](Script &s) { s.B(0x2C).Var(comm).Var(comm + 4).B(0).W(At(kTarget)); }, [] {},
         [] { return At(kTarget); }, [] {}},
        {"unequal test of size 0 advances",
         [&](Script &s) { s.B(0x2D).Var(comm).Var(comm + 4).B(0).W(At(kTarget)); }, [] {},
         [] { return At(14); }, [] {}},
        {"equal arrays jump",
         [&](Script &s) { s.B(0x2C).Var(comm).Var(comm + 4).B(3).W(At(kTarget)); },
         [&] { comm[0] = comm[4] = 9; }, [] { return At(kTarget); }, [] {}},
        {"arrays differing in the last byte do not",
         [&](Script &s) { s.B(0x2C).Var(comm).Var(comm + 4).B(3).W(At(kTarget)); }, [&] { comm[2] = 1; },
         [] { return At(14); }, [] {}},
        {"decrement at 1 advances",
         [](Script &s) { s.B(0x27).W(At(kTarget)); }, [] { gMultiHitCounter = 1; }, [] { return At(5); },
         [] { EXPECT_EQ(gMultiHitCounter, 0); }},
        {"decrement at 0 wraps and jumps",
         [](Script &s) { s.B(0x27).W(At(kTarget)); }, [] { gMultiHitCounter = 0; }, [] { return At(kTarget); },
         [] { EXPECT_EQ(gMultiHitCounter, 255); }},
        {"pause 0 advances at once", [](Script &s) { s.B(0x39).H(0); }, [] {}, [] { return At(3); }, [] {}},
        {"pause 1 advances at once", [](Script &s) { s.B(0x39).H(1); }, [] {}, [] { return At(3); },
         [] { EXPECT_EQ(gPauseCounterBattle, 0); }},
        {"pause 2 counts", [](Script &s) { s.B(0x39).H(2); }, [] {}, [] { return At(0); },
         [] { EXPECT_EQ(gPauseCounterBattle, 1); }},
        {"end clears the move result and does not advance", [](Script &s) { s.B(0x3D); },
         [] { gMoveResultFlags = 0x29; }, [] { return At(0); },
         [] {
             EXPECT_EQ(gMoveResultFlags, 0);
             EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
         }},
        {"end2 keeps it", [](Script &s) { s.B(0x3E); }, [] { gMoveResultFlags = 0x29; }, [] { return At(0); },
         [] {
             // Keeping the move result is the difference from the plain end command, which zeroes
             // it; both finish the action.
             EXPECT_EQ(gMoveResultFlags, 0x29);
             EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
         }},
        {"byte arithmetic wraps", [&](Script &s) { s.B(0x30).Var(comm + 1).B(3); }, [&] { comm[1] = 1; },
         [] { return At(6); }, [&] { EXPECT_EQ(comm[1], 254); }},
        {"halfword bits are set", [&](Script &s) { s.B(0x34).Var(comm).H(0x8001); }, [&] { comm[0] = 0x10; },
         [] { return At(7); }, [&] { EXPECT_EQ(PcLe16(comm), 0x8011); }},
        {"word bits are cleared", [&](Script &s) { s.B(0x38).Var(comm).W(0xFF0000FF); },
         [&] { PcPutLe32(comm, 0x12345678); }, [] { return At(9); },
         [&] { EXPECT_EQ(PcLe32(comm), 0x00345600u); }},
        {"copy with index re-reads the index for every byte",
         [&](Script &s) { s.B(0x32).Var(comm).Var(gBattleTextBuff1).Var(comm).B(2); },
         [&] {
             // comm[0] is both the index and the first destination. Index 0 copies entry 0, the
             // value 10, over the index itself; the second byte is then read from 1 + 10 = 11,
             // which holds 77. An index read just once would fetch entry 1 instead.
             gBattleTextBuff1[0] = 10;
             gBattleTextBuff1[11] = 77;
         },
         [] { return At(14); },
         [&] {
             EXPECT_EQ(comm[0], 10);
             EXPECT_EQ(comm[1], 77);
         }},
        {"clean-up resets the move values", [](Script &s) { s.B(0x25); },
         [&] {
             gMoveResultFlags = 1;
             gBattleScripting.dmgMultiplier = 4;
             comm[3] = comm[6] = 5;
             // Two bits that the clean-up must drop, 0x4000 and 0x40, together with bit 0, which
             // it must leave alone.
             gHitMarker = 0x4041;
         },
         [] { return At(1); },
         [&] {
             EXPECT_EQ(gBattleScripting.dmgMultiplier, 1);
             EXPECT_EQ(comm[3] | comm[6] | gMoveResultFlags, 0);
             EXPECT_EQ(gHitMarker, 1u);
         }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        // Repeats the fixture's set-up so that no row sees flags, counters or an ended action left
        // by the row before.
        SetUp();
        Script s;
        c.build(s);
        s.Load();
        // Must follow SetUp, which would clear these values, and precede the step that reads them.
        c.before();
        Step();
        EXPECT_EQ(gBattlescriptCurrInstr, c.where());
        c.check();
    }
}

TEST_F(BattleScripts, CallPushesTheNextCommandAndReturnComesBackToIt)
{
    Script s;
    // The call takes five bytes, so the position pushed is 5. The padding puts the return command
    // at the call's target, 50.
    s.B(0x41).W(At(50)).Pad(50).B(0x3C);
    s.Load();
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(50));
    EXPECT_EQ(gBattleResources->battleScriptsStack->size, 1);
    Step();
    EXPECT_EQ(gBattlescriptCurrInstr, At(5));
    EXPECT_EQ(gBattleResources->battleScriptsStack->size, 0);
}

TEST_F(BattleScripts, AnExecutedScriptEndingWithEnd2ResumesTheSavedMainFunctionAFrameLater)
{
    Script s;
    // The second byte store comes right after the end command. If the runner went past the end,
    // gBattleCommunication[0] would become 2 instead of 1.
    s.B(0x2E).Var(gBattleCommunication).B(1).B(0x3E).B(0x2E).Var(gBattleCommunication).B(2);
    s.Load();
    gBattleMainFunc = SavedMainFunc;
    BattleScriptExecute(At(0));
    EXPECT_EQ(gCurrentActionFuncId, 0);
    // The first call runs the byte store and the second runs the end. The callback is popped only
    // on the third, which puts SavedMainFunc back without calling it, so its run count is still 0.
    gBattleMainFunc();
    gBattleMainFunc();
    EXPECT_EQ(gBattleMainFunc, RunBattleScriptCommands_PopCallbacksStack);
    EXPECT_EQ(gCurrentActionFuncId, B_ACTION_TRY_FINISH);
    gBattleMainFunc();
    EXPECT_EQ(gBattleMainFunc, SavedMainFunc);
    EXPECT_EQ(gBattleCommunication[0], 1) << "no command after the end";
    EXPECT_EQ(sSavedMainFuncRuns, 0);
}

TEST_F(BattleScripts, End3RestoresThePositionAndTheMainFunction)
{
    Script s;
    s.Pad(40).B(0x3F);
    // Position 7 is never run. It is just a recognisable value for the push to save and end3 to
    // restore.
    s.Load(7);
    gBattleMainFunc = SavedMainFunc;
    BattleScriptPushCursorAndCallback(At(40));
    EXPECT_EQ(gBattleMainFunc, RunBattleScriptCommands);
    gBattleMainFunc();
    EXPECT_EQ(gBattlescriptCurrInstr, At(7));
    EXPECT_EQ(gBattleMainFunc, SavedMainFunc);
    EXPECT_EQ(gBattleResources->battleScriptsStack->size, 0);
    EXPECT_EQ(gBattleResources->battleCallbackStack->size, 0);
}

TEST_F(BattleScripts, SelectionScriptsOfTwoBattlersWaitOnlyOnTheirOwnBits)
{
    Script s;
    s.B(0x2E).Var(gBattleCommunication).B(1).B(0x44);
    s.Pad(20).B(0x2E).Var(gBattleCommunication + 1).B(1).B(0x44);
    s.Load();
    gSelectionBattleScripts[0] = At(0);
    gSelectionBattleScripts[1] = At(20);
    gBattleStruct->selectionScriptFinished[0] = FALSE;
    gBattleStruct->selectionScriptFinished[1] = FALSE;
    // Flag bits are grouped by player, four battlers to a group, so bit 4 holds up battler 0 and
    // not battler 1.
    gBattleControllerExecFlags = 1u << (0 + 4);   // battler 0's bit of another player
    // Two rounds are enough for battler 1: the first runs its byte store, the second its end of
    // selection. Battler 0 stays at its first command in both.
    for (int frame = 0; frame < 2; frame++)
        for (u8 b : {0, 1})
            RunSelectionBattleScriptCommand(b);
    EXPECT_EQ(gBattleCommunication[0], 0);
    EXPECT_EQ(gSelectionBattleScripts[0], At(0));
    EXPECT_EQ(gBattleCommunication[1], 1);
    EXPECT_TRUE(gBattleStruct->selectionScriptFinished[1]);
    EXPECT_FALSE(gBattleStruct->selectionScriptFinished[0]);
    // 20 plus the six bytes of the store: the end of selection marks the battler as finished but
    // does not advance.
    EXPECT_EQ(gSelectionBattleScripts[1], At(26));
    gBattleControllerExecFlags = 0;
    RunSelectionBattleScriptCommand(0);
    EXPECT_EQ(gBattleCommunication[0], 1);
}

// Supplies the address of machine code as a jump target that the interpreter has to refuse.
void NotAScript(void)
{
}

TEST_F(BattleScripts, HostileScriptsEndOnlyThemselves)
{
    struct Case
    {
        const char *name;
        std::function<void(Script &)> build;
        int steps;   // steps before it has ended
    };
    // The step counts follow from the limits. A loop may use up BATTLE_SCRIPT_BUDGET commands and
    // ends on the next one, and calls may fill the stack and end on the one that no longer fits.
    // In the last two rows the called command sits at offset 10, after the call and the goto, and
    // shows that popping a position does not renew the budget.
    const Case cases[] = {
        {"opcode 0xF8", [](Script &s) { s.B(0xF8); }, 1},
        {"an accuracy check cut off by the end of its script", [](Script &s) { s.Pad(SCRIPT_STORE_SIZE - 6).B(0x01); }, 1},
        {"a jump into code", [](Script &s) { s.B(0x28).W(PcAddrOf(reinterpret_cast<const void *>(&NotAScript))); }, 1},
        {"a jump past the image", [](Script &s) { s.B(0x28).W(0xFFFFFFF0); }, 1},
        {"a jump into a plain global", [](Script &s) { s.B(0x28).Var(gBattleCommunication); }, 1},
        {"a write outside the battle variables", [](Script &s) { s.B(0x2E).Var(sOutsideTheBattle).B(9); }, 1},
        {"a word write past its variable", [](Script &s) { s.B(0x35).Var(&gMoveResultFlags).W(0xFFFFFFFF); }, 1},
        {"a command past the end of its script", [](Script &s) { s.Pad(SCRIPT_STORE_SIZE - 2).B(0x28); }, 1},
        {"a self-goto", [](Script &s) { s.B(0x28).W(At(0)); }, BATTLE_SCRIPT_BUDGET + 1},
        {"nine calls", [](Script &s) { s.B(0x41).W(At(0)); }, BATTLE_SCRIPTS_STACK_SIZE + 1},
        {"a return on an empty stack", [](Script &s) { s.B(0x3C); }, 1},
        {"an end of selection outside a selection", [](Script &s) { s.B(0x44); }, BATTLE_SCRIPT_BUDGET + 1},
        {"a call returned from by end3, over and over",
         [](Script &s) { s.B(0x41).W(At(10)).B(0x28).W(At(0)).B(0x3F); }, BATTLE_SCRIPT_BUDGET + 1},
        {"a call returned from by return, over and over",
         [](Script &s) { s.B(0x41).W(At(10)).B(0x28).W(At(0)).B(0x3C); }, BATTLE_SCRIPT_BUDGET + 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        Script s;
        c.build(s);
        // Two rows put their opcode near the end of the store and have to start there: at 250 six
        // bytes remain for a seven-byte command, at 254 two remain for a five-byte goto. They are
        // picked by name, so renaming a row means changing the text here too.
        u32 start = c.name == std::string("a command past the end of its script")                 ? SCRIPT_STORE_SIZE - 2
                    : c.name == std::string("an accuracy check cut off by the end of its script") ? SCRIPT_STORE_SIZE - 6
                                                                                                  : 0;
        s.Load(start);
        u8 flagsBefore = gMoveResultFlags;
        // Every step but the last must leave the script running, so a limit that strikes too early
        // fails as well as one that strikes too late.
        for (int i = 1; i < c.steps; i++)
        {
            Step();
            ASSERT_FALSE(Ended()) << "ended after " << i << " steps";
        }
        Step();
        EXPECT_TRUE(Ended());
        // Stopping a script must not clear the move result as the end command does, and a refused
        // word write must not have stored even its first byte.
        EXPECT_EQ(gMoveResultFlags, flagsBefore);
        EXPECT_EQ(sOutsideTheBattle[0], 0);
    }
}


TEST_F(BattleScripts, ASelectedBattlerAbove3EndsTheScript)
{
    Script s;
    s.B(0x3A);
    s.Load();
    // An invalid battler ends the script through whichever runner was last active, so one step is
    // needed before the direct calls below.
    Step();   // the runner is the turn action's
    gBattlerTarget = 9;
    // Selector 0 reads gBattlerTarget. The 9 is replaced by battler 0, which keeps the caller's
    // array index in range while the script is ended.
    EXPECT_EQ(GetBattlerForBattleScript(0), 0);
    EXPECT_TRUE(Ended());
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    gBattleScripting.battler = 2;
    EXPECT_EQ(GetBattlerForBattleScript(10), 2);
    // A selector that names nobody also yields battler 0, but unlike a battler out of range it
    // leaves the script running.
    EXPECT_EQ(GetBattlerForBattleScript(200), 0);
    EXPECT_FALSE(Ended());
}

TEST_F(BattleScripts, ExecutingAnAbsentScriptEndsAtOnceAndTheSavedMainFunctionResumes)
{
    gBattleMainFunc = SavedMainFunc;
    BattleScriptExecute(0);
    // Unlike a script that ends with end2, an absent one needs only this single call to pop the
    // callback.
    gBattleMainFunc();
    EXPECT_EQ(gBattleMainFunc, SavedMainFunc);
    EXPECT_EQ(gBattleResources->battleCallbackStack->size, 0);
}

TEST_F(BattleScripts, TheAssemblerWritesEachCommandsOperandsAndResolvesForwardLabels)
{
    memset(gBattleScriptTestStore, 0, sizeof(gBattleScriptTestStore));
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleScriptTestStore, sizeof(gBattleScriptTestStore), "battle tests");
    ScriptAsmLabel(&a, "start");
    // "done" is not placed yet, so its address can be filled in only once the label is known. The
    // comparison fails when run, as SetUp zeroed the variable.
    BS_jumpifhalfword(&a, CMP_EQUAL, ScrAddr(gBattleCommunication), 0x0102, ScrLabel("done"));
    BS_setbyte(&a, ScrAddr(&gBattleCommunication[2]), 9);
    BS_call(&a, ScrLabel("sub"));
    BS_end(&a);
    ScriptAsmLabel(&a, "sub");
    BS_orword(&a, ScrAddr(&gHitMarker), 0x80000001u);
    BS_return(&a);
    ScriptAsmLabel(&a, "done");
    BattleScriptAsmBytes(&a, {0xF8});
    ScriptAsmFinish(&a);

    // The lengths of the commands before each label: the halfword jump 12, the byte store 6, the
    // call 5 and the end 1 put "sub" at 24. The word store of 9 and the return of 1 put "done" at
    // 34.
    const u32 sub = 12 + 6 + 5 + 1;
    const u32 done = sub + 9 + 1;
    EXPECT_EQ(ScriptAsmLabelOffset(&a, "sub"), sub);
    EXPECT_EQ(ScriptAsmLabelOffset(&a, "done"), done);
    const u8 *b = gBattleScriptTestStore;
    EXPECT_EQ(b[0], 0x2A);
    EXPECT_EQ(b[1], CMP_EQUAL);
    EXPECT_EQ(PcLe32(b + 2), PcAddrOf(gBattleCommunication));
    EXPECT_EQ(PcLe16(b + 6), 0x0102);
    EXPECT_EQ(PcLe32(b + 8), At(done));
    EXPECT_EQ(PcLe32(b + 12 + 6 + 1), At(sub));
    EXPECT_EQ(b[done], 0xF8);

    // Run: no jump, the byte set, the call and its return, the end.
    gBattlescriptCurrInstr = At(0);
    gHitMarker = 0;
    // Six steps are exactly what the path needs: the jump not taken, the byte store, the call, the
    // word store, the return and the end.
    for (int i = 0; i < 6 && !Ended(); i++)
        Step();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(gBattleCommunication[2], 9);
    EXPECT_EQ(gHitMarker, 0x80000001u);
    // The end stays on its own byte at 23. Stopping on the 0xF8 at "done" would also end the
    // action, but at 34.
    EXPECT_EQ(gBattlescriptCurrInstr, At(sub - 1));
}

TEST(BattleScriptAsm, ACommandNotInTheListOrPastTheStorageEndsTheProcess)
{
    ScriptAsm a;
    ScriptAsmBegin(&a, gBattleScriptSmallStore, sizeof(gBattleScriptSmallStore), "battle tests");
    // In this style the child process runs the test again from its start, so the assembler is set
    // up anew before the statement that has to exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PcMessagesSetHeadless(true);
            BattleScriptAsmCommand(&a, 0xF8, {});
        },
        ::testing::ExitedWithCode(1), "command 0xF8");
    EXPECT_EXIT(
        {
            PcMessagesSetHeadless(true);
            BattleScriptAsmCommand(&a, 0x28, {});
        },
        ::testing::ExitedWithCode(1), "command 0x28 with 0 operands");
    // The second goto would need bytes 5 to 9 of an eight-byte store. The message has to carry the
    // name given to ScriptAsmBegin.
    EXPECT_EXIT(
        {
            PcMessagesSetHeadless(true);
            for (int i = 0; i < 3; i++)
                BS_goto(&a, 0u);
        },
        ::testing::ExitedWithCode(1), "battle tests");
}

}   // namespace
