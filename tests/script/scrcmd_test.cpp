// Tests of the command table: every command's operand reading, conditions,
// calls, specials, delays, local words, variables, compares and the v
// commands.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_setup.h"
#include "overworld/field_input.h"
#include "script/event_data.h"
#include "script/scrcmd.h"
#include "script/specials.h"
#include "script_support.h"
#include "system/heap.h"
#include "system/save.h"

using namespace orvane_test;

namespace {

// The picture box command makes a real picture sprite, which needs the heap.
class ScrCmdTest : public ScriptTest
{
protected:
    // Also called by hand inside tests that loop over cases, so each case starts from a fresh
    // fixture and heap.
    void SetUp() override
    {
        // The base fixture is set up first and the heap is laid out after it, before any test body
        // runs a command.
        ScriptTest::SetUp();
        InitHeap(gHeap, HEAP_SIZE);
    }
};

// Emits one operand of the given kind with the canonical test value.
void EmitCanonical(ScriptAsm *a, char kind)
{
    // The kind letter fixes the operand's width: one byte for b and m, a halfword for h, x and v,
    // a word for all others. These widths must agree with gScriptCmdOperandLength.
    switch (kind)
    {
    case 'b':
    case 'm':
        ScriptAsmByte(a, 0);
        break;
    case 'h':
    case 'x':
        ScriptAsmHalf(a, 0);
        break;
    case 'v':
        ScriptAsmHalf(a, 0x8000);
        break;
    case 't':
        ScriptAsmWord(a, ScrLabel("text"));
        break;
    case 'd':
    case 'r':
        ScriptAsmWord(a, ScrAddr(gScriptTestBytes));
        break;
    case 'n':
        ScriptAsmWord(a, ScrNative(ScriptTestNativeDone));
        break;
    default:   // w, p, q
        // Jump targets point at "marker", which the caller places right after the operands, so a
        // taken jump and a plain fall-through finish at the same address.
        ScriptAsmWord(a, ScrLabel("marker"));
        break;
    }
}

// Each handler is called once, straight from the table, on a script made of its opcode and
// canonical operands. A handler that reads too few or too many operand bytes leaves the pointer
// somewhere other than "marker".
TEST_F(ScrCmdTest, EveryCommandLeavesThePointerAfterItsOperands)
{
    ASSERT_EQ(SCR_OP_COUNT, 213);
    for (int op = 0; op < SCR_OP_COUNT; op++)
    {
        // One command's changes to flags, variables or tasks must not reach the next opcode's run.
        SetUp();
        ScriptAsm *a = Begin();
        ScriptAsmLabel(a, "start");
        ScriptAsmByte(a, (u8)op);
        for (const char *k = gScriptCmdOperandKinds[op]; *k != '\0'; k++)
            EmitCanonical(a, *k);
        ScriptAsmLabel(a, "marker");
        SA_end(a);
        ScriptAsmLabel(a, "text");
        ScriptAsmText(a, "HI");
        Finish();
        // The kind string and the length table are checked against each other before the handler
        // runs. For kinds "bw" the marker sits at 1 + 1 + 4 = 6, the leading 1 being the opcode
        // byte.
        ASSERT_EQ(ScriptAsmLabelOffset(a, "marker"), 1u + gScriptCmdOperandLength[op]) << op;
        // The canonical byte operand is 0, so a standard script call picks entry 0, and this sends
        // it to "marker" too. The next line does the same for a return from a RAM script.
        gStdScripts[0] = At("marker");
        gRamScriptRetAddr = At("marker");
        InitTrainerBattleVariables();
        InitHeap(gHeap, HEAP_SIZE);   // the slot machine takes its state from the heap

        ScriptContext ctx;
        InitScriptContext(&ctx, gScriptCmdTable, gScriptCmdTableEnd);
        // The handler is called directly, so the opcode byte that RunScriptCommand would have
        // fetched is skipped here by the + 1.
        ASSERT_TRUE(SetupBytecodeScript(&ctx, At("start") + 1));
        // Gives a return command an address to pop; with an empty stack it could not land on
        // "marker".
        ScriptPush(&ctx, At("marker"));
        gScriptCmdTable[op](&ctx);
        // Ending commands clear the script pointer, so 0 is expected in place of the marker.
        bool ends = op == SCR_OP_end || op == SCR_OP_endram;
        bool toBattleScript = op == SCR_OP_gotopostbattlescript || op == SCR_OP_gotobeatenscript;
        // A trainer battle's operands depend on its mode: its own tests cover it.
        if (op != SCR_OP_trainerbattle)
        {
            EXPECT_EQ(ScriptPtr(&ctx), ends             ? 0u
                                       : toBattleScript ? PcAddrOf(EventScript_TestSignpostMsg)
                                                        : At("marker"))
                << "opcode " << op;
        }
        // Checked for trainerbattle as well, which is left out of the pointer check above.
        EXPECT_FALSE(ctx.cursor.overrun) << op;
    }
}

// One row of the truth table: a condition number and whether it acts on less, equal and greater.
struct ConditionCase
{
    u8 condition;
    bool acts[3];   // by comparison result 0, 1, 2
};

// Conditions 0 to 5 stand for less, equal, greater, less or equal, greater or equal, and not
// equal; numbers outside that range never act. For condition 3 with result 1, the variable holds
// 1, compares equal to 1, and the jump is taken, leaving 2 in 0x8001.
TEST_F(ScrCmdTest, ConditionMatrixAndOutsideConditions)
{
    const ConditionCase cases[] = {
        {0, {true, false, false}},
        {1, {false, true, false}},
        {2, {false, false, true}},
        {3, {true, true, false}},
        {4, {false, true, true}},
        {5, {true, false, true}},
        {6, {false, false, false}},
        {255, {false, false, false}},
    };
    for (const ConditionCase &c : cases)
        for (u8 result = 0; result < 3; result++)
        {
            SetUp();
            ScriptAsm *a = Begin();
            ScriptAsmLabel(a, "start");
            SA_compare_var_to_value(a, 0x8000, 1);
            SA_goto_if(a, c.condition, ScrLabel("taken"));
            // Both paths write a nonzero value, 1 for falling through and 2 for the jump, so the
            // final value names the path.
            SA_setvar(a, 0x8001, 1);
            SA_end(a);
            ScriptAsmLabel(a, "taken");
            SA_setvar(a, 0x8001, 2);
            SA_end(a);
            Finish();
            gSpecialVar_0x8000 = result;   // compared against 1: less, equal, greater
            RunScriptImmediatelyAt(At("start"));
            EXPECT_EQ(gSpecialVar_0x8001, c.acts[result] ? 2 : 1)
                << "condition " << (int)c.condition << " result " << (int)result;
        }
}

// checkflag leaves the flag's state as the comparison result, 1 when set, which is why condition
// 1, "equal", reads as "is set".
TEST_F(ScrCmdTest, CheckflagEqualActsOnASetFlag)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_setflag(a, 0x300);
    SA_checkflag(a, 0x300);
    SA_goto_if(a, 1, ScrLabel("set"));
    SA_end(a);
    ScriptAsmLabel(a, "set");
    SA_setvar(a, 0x8004, 7);
    SA_end(a);
    Finish();
    RunScriptImmediatelyAt(At("start"));
    EXPECT_EQ(gSpecialVar_0x8004, 7);
}

TEST_F(ScrCmdTest, ACallAtDepthNineteenIsNotRemembered)
{
    // 19 nested calls, each to the next; the deepest returns to depth 18.
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_call(a, ScrLabel("nest"));
    SA_addvar(a, 0x8000, 1);   // reached when all returns come back
    SA_end(a);
    ScriptAsmLabel(a, "nest");
    SA_addvar(a, 0x8001, 1);
    // The count goes up on each entry, so entries 1 to 19 call again and the twentieth leaves
    // through "deep".
    SA_compare_var_to_value(a, 0x8001, 20);
    // A goto remembers nothing, so the return at "deep" pops the newest address that a call
    // managed to push.
    SA_goto_if(a, 1, ScrLabel("deep"));
    SA_call(a, ScrLabel("nest"));
    SA_addvar(a, 0x8002, 1);
    SA_return(a);
    ScriptAsmLabel(a, "deep");
    SA_return(a);
    Finish();
    RunScriptImmediatelyAt(At("start"));
    // A call on a full stack still jumps, it only loses its return address; otherwise this count
    // would stop at 19.
    EXPECT_EQ(gSpecialVar_0x8001, 20);
    // 20 calls, 19 remembered: the call made at depth 19 pushed nothing, so
    // the deepest return skips its caller; 18 returns come back into "nest"
    // and the last one to "start".
    EXPECT_EQ(gSpecialVar_0x8002, 18);
    EXPECT_EQ(gSpecialVar_0x8000, 1);
}

TEST_F(ScrCmdTest, StandardScriptsAndSpecials)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "std");
    SA_addvar(a, 0x8000, 1);
    SA_return(a);
    ScriptAsmLabel(a, "start");
    SA_callstd(a, 0);
    SA_callstd(a, 10);   // no such standard script: goes on
    SA_compare_var_to_value(a, 0x8000, 1);
    // The compare result must survive from the compare to both conditional calls. The first is not
    // taken, so "std" adds only once more, for a total of 2.
    SA_callstd_if(a, 5, 0);   // not equal: not taken
    SA_callstd_if(a, 1, 0);
    SA_special(a, 367);   // national index
    SA_special(a, 467);   // past the table: nothing
    SA_special(a, 6);     // a null entry
    SA_specialvar(a, 0x8005, 403);
    SA_specialvar(a, 0x8006, 467);
    SA_special(a, 368);
    SA_end(a);
    Finish();
    gStdScripts[0] = At("std");
    // A value no special would be expected to leave, so it shows that specialvar with an index
    // past the table does not write its variable.
    gSpecialVar_0x8006 = 99;
    RunScriptImmediatelyAt(At("start"));
    EXPECT_EQ(gSpecialVar_0x8000, 2);
    EXPECT_EQ(gSpecialVar_0x8005, 1);
    EXPECT_EQ(gSpecialVar_0x8006, 99);
    EXPECT_TRUE(IsNationalCritterdexEnabled());
    EXPECT_TRUE(CanWalkAwayToCancelMsgBox());
    EXPECT_EQ(gWalkAwayFromSignInhibitTimer, 6);
    EXPECT_EQ(gSpecials[6], NullFieldSpecial);
    // Valid indexes run from 0 to 466, which makes the 467 used in the script the first one past
    // the end.
    EXPECT_EQ(gSpecialsEnd - gSpecials, 467);
}

// Runs a script on a context of its own to its end; the context stays
// readable.
void RunOwn(ScriptContext *ctx, PcAddr start)
{
    InitScriptContext(ctx, gScriptCmdTable, gScriptCmdTableEnd);
    SetupBytecodeScript(ctx, start);
    // The step limit keeps a script that never ends from hanging the test run.
    for (int i = 0; i < 1000 && RunScriptCommand(ctx); i++)
    {
    }
}

// Local words are indexed 0 to 3. Index 4 is the first outside: writes to it are dropped and reads
// give 0.
TEST_F(ScrCmdTest, LocalWordsPointersAndOutOfRangeIndexes)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_loadword(a, 0, 0x12345678);
    SA_loadbyte(a, 1, 0xAB);
    SA_loadword(a, 4, 0xDEAD);   // no such word: nothing written
    // Filled with a nonzero value first, so the 0 expected later can only come from the copy.
    SA_loadword(a, 2, 0x77);
    SA_copylocal(a, 2, 4);   // reads 0
    SA_setptrbyte(a, 1, ScrAddr(&gScriptTestBytes[0]));
    SA_setptr(a, 0x5A, ScrAddr(&gScriptTestBytes[1]));
    // The destination comes first: 0x5A goes from byte 1 to byte 2, then into local word 3, and
    // the compare with byte 1 gives 1, equal.
    SA_copybyte(a, ScrAddr(&gScriptTestBytes[2]), ScrAddr(&gScriptTestBytes[1]));
    SA_loadbytefromptr(a, 3, ScrAddr(&gScriptTestBytes[2]));
    SA_compare_local_to_ptr(a, 3, ScrAddr(&gScriptTestBytes[1]));
    SA_end(a);
    Finish();
    ScriptContext ctx;
    RunOwn(&ctx, At("start"));
    EXPECT_EQ(ctx.data[0], 0x12345678u);
    EXPECT_EQ(ctx.data[1], 0xABu);
    EXPECT_EQ(ctx.data[2], 0u);
    EXPECT_EQ(ctx.data[3], 0x5Au);
    EXPECT_EQ(gScriptTestBytes[0], 0xAB);
    EXPECT_EQ(gScriptTestBytes[1], 0x5A);
    EXPECT_EQ(gScriptTestBytes[2], 0x5A);
    EXPECT_EQ(ctx.comparisonResult, 1);
}

TEST_F(ScrCmdTest, VariablesCompareAndMends)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_setvar(a, 0x4001, 0xFFFF);
    // Variables hold 16 bits: 0xFFFF + 2 is 0x10001, and the low half is 1.
    SA_addvar(a, 0x4001, 2);   // wraps to 1
    SA_setvar(a, 0x4002, 10);
    // The second operand is read through when it names a variable and taken as a number otherwise,
    // so 10 - 1 = 9 here and 9 - 4 = 5 on the next line.
    SA_subvar(a, 0x4002, 0x4001);   // 10 - 1
    SA_subvar(a, 0x4002, 4);        // literal
    SA_copyvar(a, 0x4003, 0x4002);
    SA_setorcopyvar(a, 0x4004, 0x4003);
    SA_setorcopyvar(a, 0x4005, 0x123);   // literal
    SA_setvar(a, 0x1234, 5);             // names no variable: nothing
    SA_copyvar(a, 0x4006, 0x1234);       // reads 0
    SA_random(a, 0);                     // 0, not a fault
    SA_compare_var_to_var(a, 0x4003, 0x4004);
    SA_end(a);
    Finish();
    // Seeded nonzero, as is vars[6], which backs 0x4006, so the expected zeros prove that random
    // and copyvar really wrote.
    gSpecialVar_Result = 77;
    gSaveBlock1Ptr->vars[6] = 9;
    ScriptContext ctx;
    RunOwn(&ctx, At("start"));
    EXPECT_EQ(VarGet(0x4001), 1);
    EXPECT_EQ(VarGet(0x4002), 5);
    EXPECT_EQ(VarGet(0x4003), 5);
    EXPECT_EQ(VarGet(0x4004), 5);
    EXPECT_EQ(VarGet(0x4005), 0x123);
    EXPECT_EQ(VarGet(0x4006), 0);
    EXPECT_EQ(gSpecialVar_Result, 0);
    EXPECT_EQ(ctx.comparisonResult, 1);
    EXPECT_EQ(Compare(1, 2), 0);
    EXPECT_EQ(Compare(2, 2), 1);
    EXPECT_EQ(Compare(3, 2), 2);
}

TEST_F(ScrCmdTest, RandomWithLimitOneIsZero)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_random(a, 1);
    SA_end(a);
    Finish();
    for (int i = 0; i < 20; i++)
    {
        // Reset before each run; a 0 left by the previous pass would otherwise hide a run that
        // wrote nothing.
        gSpecialVar_Result = 5;
        RunScriptImmediatelyAt(At("start"));
        EXPECT_EQ(gSpecialVar_Result, 0);
    }
}

// Each RunScript call stands for one frame and returns true while the script was running in it,
// even if it only waited. The variable counts how far the script has come.
TEST_F(ScrCmdTest, YieldsWaitsAndDelays)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_addvar(a, 0x8000, 1);
    SA_gotonative(a, ScrNative(ScriptTestNativeDone));   // met at once: still a frame
    SA_addvar(a, 0x8000, 1);
    SA_delay(a, 1);
    SA_addvar(a, 0x8000, 1);
    SA_waitstate(a);
    SA_addvar(a, 0x8000, 1);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    EXPECT_TRUE(ScriptContext_RunScript());   // frame 1: to the gotonative
    EXPECT_EQ(gSpecialVar_0x8000, 1);
    EXPECT_TRUE(ScriptContext_RunScript());   // frame 2: the native is polled, done
    EXPECT_EQ(gSpecialVar_0x8000, 1);
    EXPECT_TRUE(ScriptContext_RunScript());   // frame 3: on to the delay
    EXPECT_EQ(gSpecialVar_0x8000, 2);
    EXPECT_TRUE(ScriptContext_RunScript());   // frame 4: the delay's one step
    EXPECT_EQ(gSpecialVar_0x8000, 2);
    EXPECT_TRUE(ScriptContext_RunScript());   // frame 5: then the waitstate
    EXPECT_EQ(gSpecialVar_0x8000, 3);
    EXPECT_EQ(ScriptContext_Status(), CONTEXT_WAITING);
    // Released by hand because an active step takes the lock again, while a waiting context must
    // leave it alone.
    UnlockPlayerFieldControls();
    EXPECT_FALSE(ScriptContext_RunScript());   // waiting: nothing, lock untouched
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    ScriptContext_Enable();
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    EXPECT_FALSE(ScriptContext_RunScript());   // the rest, and the end
    EXPECT_EQ(gSpecialVar_0x8000, 4);
    EXPECT_EQ(ScriptContext_Status(), CONTEXT_SHUTDOWN);
    EXPECT_FALSE(ArePlayerFieldControlsLocked());
    // The native was polled once, in frame 2, and not again after it reported done.
    EXPECT_EQ(gScriptTestNativeCalls, 1u);
}

// The delay counter is 16 bits wide and is decremented before it is tested, so 0 wraps to 65,535
// and the wait lasts 65,536 steps.
TEST_F(ScrCmdTest, AWaitingStepKeepsTheLockAndDelayZeroWaitsAFullCycle)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_delay(a, 0);
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    Finish();
    ScriptContext_SetupScriptAt(At("start"));
    // This frame only executes the delay command; its counting starts with the next one.
    EXPECT_TRUE(ScriptContext_RunScript());
    UnlockPlayerFieldControls();
    EXPECT_TRUE(ScriptContext_RunScript());
    EXPECT_TRUE(ArePlayerFieldControlsLocked());
    // The delay's first step ran above; 65,535 more wait, the next one goes on.
    int frames = 1;
    // The last delay step still returns true with the variable at 0; the following call sets the
    // variable, reaches the end and stops the loop.
    while (ScriptContext_RunScript() && gSpecialVar_0x8000 == 0)
        frames++;
    EXPECT_EQ(frames, 65536);
    EXPECT_EQ(gSpecialVar_0x8000, 1);
}

TEST_F(ScrCmdTest, SetvaddressAtItsOwnAddressMakesVgotoAGoto)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    // The v commands shift their targets by the difference between the address given here and the
    // command's own. "start" is this command's own address, so the difference is 0; a command
    // inserted before it would shift every later v target.
    SA_setvaddress(a, ScrLabel("start"));
    SA_vgoto(a, ScrLabel("there"));
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    ScriptAsmLabel(a, "there");
    SA_setvar(a, 0x8000, 2);
    SA_vcall(a, ScrLabel("sub"));
    SA_compare_var_to_value(a, 0x8001, 1);
    SA_vgoto_if(a, 1, ScrLabel("done"));
    SA_end(a);
    ScriptAsmLabel(a, "sub");
    SA_setvar(a, 0x8001, 1);
    SA_return(a);
    ScriptAsmLabel(a, "done");
    SA_setvar(a, 0x8002, 1);
    SA_end(a);
    Finish();
    RunScriptImmediatelyAt(At("start"));
    EXPECT_EQ(gSpecialVar_0x8000, 2);
    EXPECT_EQ(gSpecialVar_0x8002, 1);
}

TEST_F(ScrCmdTest, StatCompareAndIncrement)
{
    ScriptAsm *a = Begin();
    ScriptAsmLabel(a, "start");
    SA_incrementgamestat(a, 3);
    SA_incrementgamestat(a, 3);
    // Two increments bring stat 3 to 2, so comparing it with 2 gives result 1 and the equal branch
    // is taken.
    SA_comparestat(a, 3, 2);
    SA_goto_if(a, 1, ScrLabel("equal"));
    SA_end(a);
    ScriptAsmLabel(a, "equal");
    SA_setvar(a, 0x8000, 1);
    SA_end(a);
    Finish();
    RunScriptImmediatelyAt(At("start"));
    EXPECT_EQ(gSpecialVar_0x8000, 1);
}

}   // namespace
