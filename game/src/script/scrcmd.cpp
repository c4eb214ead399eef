// The script command table and the commands of control flow, native
// functions and specials, local words, variables, compares, flags and
// statistics. The other families live beside it (scrcmd_*.cpp).
#include "scrcmd_internal.h"

// Acts when the entry for (condition, comparison result) is 1.
#define CONDITION_COUNT 6
// The row is the condition from the script, the column the last comparison result: 0 less, 1
// equal, 2 greater. Condition 4 after comparing 7 with 5 reads row 4, column 2, which is 1, so the
// branch is taken.
static const u8 sScriptConditionTable[CONDITION_COUNT][3] = {
    {1, 0, 0},   // less
    {0, 1, 0},   // equal
    {0, 0, 1},   // greater
    {1, 1, 0},   // less or equal
    {0, 1, 1},   // greater or equal
    {1, 0, 1},   // not equal
};

PC_ASSET_DATA(PcAddr, gStdScripts, STD_SCRIPTS_COUNT);
PC_ASSET_ADDRS(gStdScripts, 0, 4);

// The answer doubles as a column of sScriptConditionTable, so these three values must keep their
// meaning: Compare(3, 5) is 0, Compare(5, 5) is 1 and Compare(7, 5) is 2.
u8 Compare(u16 a, u16 b)
{
    return a < b ? 0 : a == b ? 1
                              : 2;
}

// Game statistics are 32 bits wide; passed through Compare they would be cut to 16, and 65537
// would equal 1.
static u8 Compare32(u32 a, u32 b)
{
    return a < b ? 0 : a == b ? 1
                              : 2;
}

// A condition or result outside the table counts as not met, so the script goes on with its next
// command.
static bool8 ConditionHolds(const ScriptContext *ctx, u8 condition)
{
    return condition < CONDITION_COUNT && ctx->comparisonResult < 3 &&
           sScriptConditionTable[condition][ctx->comparisonResult] == 1;
}

// A local word by index: indexes past the four words read 0 and take no write.
static u32 LocalGet(const ScriptContext *ctx, u8 index)
{
    return index < SCRIPT_LOCAL_WORDS ? ctx->data[index] : 0;
}

static void LocalSet(ScriptContext *ctx, u8 index, u32 value)
{
    if (index < SCRIPT_LOCAL_WORDS)
        ctx->data[index] = value;
}

// A v operand's variable: ids naming no variable read 0 and take no write.
static u16 VarOperandGet(u16 id)
{
    u16 *var = GetVarPointer(id);
    return var != nullptr ? *var : 0;
}

// The byte of a registered variable at a memory operand, or null after
// stopping the script: byte code reads and writes the program's memory only
// inside the variables the game registers (PC_GAME_VAR).
static const u8 *ReadableByte(ScriptContext *ctx, PcAddr addr)
{
    const u8 *p = static_cast<const u8 *>(PcVariableAt(addr, 1));
    if (p == nullptr)
        ScriptRefuse(ctx, "read outside the registered variables", addr);
    return p;
}

// A script running from a saved copy is refused before its address is even looked up, so it cannot
// write to registered variables either. Reading has no such limit.
static u8 *WritableByte(ScriptContext *ctx, PcAddr addr)
{
    if (ctx->inCopy)
    {
        ScriptRefuse(ctx, "write from a saved script", addr);
        return nullptr;
    }
    u8 *p = static_cast<u8 *>(PcVariableAt(addr, 1));
    if (p == nullptr)
        ScriptRefuse(ctx, "write outside the registered variables", addr);
    return p;
}

// Answers null after refusing the script, so callers must test the pointer before calling through
// it.
static ScrNativeFunc NativeAt(ScriptContext *ctx, PcAddr addr)
{
    if (ctx->inCopy)
    {
        ScriptRefuse(ctx, "native function from a saved script", addr);
        return nullptr;
    }
    ScrNativeFunc fn = PcGameFuncAs<ScrNativeFunc>(addr);
    if (fn == nullptr)
        ScriptRefuse(ctx, "unregistered native function", addr);
    return fn;
}

// Consumes a command's operands as its kinds say; value-or-variable
// operands are resolved (and so seen by the quest log) as the command would.
static bool8 SkipOperands(ScriptContext *ctx, const char *kinds)
{
    for (; *kinds != '\0'; kinds++)
    {
        switch (*kinds)
        {
        case 'b':
            ScriptReadByte(ctx);
            break;
        case 'x':
            VarGet(ScriptReadHalfword(ctx));
            break;
        case 'h':
        case 'v':
            ScriptReadHalfword(ctx);
            break;
        // Every kind letter without a case above takes four bytes. A new kind of another size
        // needs its own case, or the script pointer ends up inside the operands and the next
        // opcode is read from the wrong byte.
        default:
            ScriptReadWord(ctx);
            break;
        }
    }
    return FALSE;
}

// --- Control flow ---

bool8 ScrCmd_nop(ScriptContext *ctx)
{
    (void)ctx;
    // FALSE lets the script go straight on to its next command; TRUE, as in waitstate and delay,
    // ends its run for now.
    return FALSE;
}

bool8 ScrCmd_nop1(ScriptContext *ctx)
{
    (void)ctx;
    return FALSE;
}

bool8 ScrCmd_end(ScriptContext *ctx)
{
    StopScript(ctx);
    return FALSE;
}

bool8 ScrCmd_return(ScriptContext *ctx)
{
    ScriptReturn(ctx);
    return FALSE;
}

bool8 ScrCmd_call(ScriptContext *ctx)
{
    // The target is read before ScriptCall runs, so the return address lies behind the operand and
    // the script resumes at the next command.
    ScriptCall(ctx, ScriptReadWord(ctx));
    return FALSE;
}

bool8 ScrCmd_goto(ScriptContext *ctx)
{
    ScriptJump(ctx, ScriptReadWord(ctx));
    return FALSE;
}

bool8 ScrCmd_goto_if(ScriptContext *ctx)
{
    // Both operands are read before the condition is tested; otherwise a branch not taken would
    // leave the target's bytes to be run as commands. The other conditional commands follow the
    // same order.
    u8 condition = ScriptReadByte(ctx);
    PcAddr target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptJump(ctx, target);
    return FALSE;
}

bool8 ScrCmd_call_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    PcAddr target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptCall(ctx, target);
    return FALSE;
}

// An index past the table gives 0. The commands below test the index themselves and skip the jump
// or call, so a bad index simply falls through to the next command.
static PcAddr StdScript(u8 index)
{
    return index < STD_SCRIPTS_COUNT ? gStdScripts[index] : 0;
}

bool8 ScrCmd_gotostd(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (index < STD_SCRIPTS_COUNT)
        ScriptJump(ctx, StdScript(index));
    return FALSE;
}

bool8 ScrCmd_callstd(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (index < STD_SCRIPTS_COUNT)
        ScriptCall(ctx, StdScript(index));
    return FALSE;
}

bool8 ScrCmd_gotostd_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u8 index = ScriptReadByte(ctx);
    if (ConditionHolds(ctx, condition) && index < STD_SCRIPTS_COUNT)
        ScriptJump(ctx, StdScript(index));
    return FALSE;
}

bool8 ScrCmd_callstd_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u8 index = ScriptReadByte(ctx);
    if (ConditionHolds(ctx, condition) && index < STD_SCRIPTS_COUNT)
        ScriptCall(ctx, StdScript(index));
    return FALSE;
}

// Goes back to the place trywondercardscript saved, so it belongs at the end of a script entered
// that way.
bool8 ScrCmd_returnram(ScriptContext *ctx)
{
    ScriptJump(ctx, gRamScriptRetAddr);
    return FALSE;
}

// Erases the saved script before stopping, so it cannot be entered again.
bool8 ScrCmd_endram(ScriptContext *ctx)
{
    ClearRamScript();
    StopScript(ctx);
    return TRUE;
}

bool8 ScrCmd_trywondercardscript(ScriptContext *ctx)
{
    PcAddr script = GetSavedRamScriptIfValid();
    if (script != 0)
    {
        // This command has no operands, so the pointer already stands at the next command, and
        // that is where returnram resumes. There is a single saved address: entering another saved
        // script replaces it. Without a valid script the current one just continues.
        gRamScriptRetAddr = ScriptPtr(ctx);
        ScriptJump(ctx, script);
    }
    return FALSE;
}

bool8 ScrCmd_setmysteryeventstatus(ScriptContext *ctx)
{
    SetMysteryEventScriptStatus(ScriptReadByte(ctx));
    return FALSE;
}

bool8 ScrCmd_setvaddress(ScriptContext *ctx)
{
    // Must be taken before the operand is read, while the pointer is one byte past the opcode.
    PcAddr opcode = ScriptPtr(ctx) - 1;
    u32 address = ScriptReadWord(ctx);
    // Keeps the distance between the address the script was written for and the one it runs at.
    // With the opcode at 0x5000 and an operand of 0x8000 the offset is 0x3000, and a later vgoto
    // to 0x8010 lands on 0x5010.
    ctx->addressOffset = (s32)(address - opcode);
    return FALSE;
}

// Undoes the offset of setvaddress, which a script must run before its first v command. The
// unsigned subtraction wraps, so it works whether the script was moved up or down: with an offset
// of -0x3000, target 0x5010 becomes 0x8010.
PcAddr ScriptVirtualAddress(const ScriptContext *ctx, u32 target)
{
    return target - (u32)ctx->addressOffset;
}

bool8 ScrCmd_vgoto(ScriptContext *ctx)
{
    ScriptJump(ctx, ScriptVirtualAddress(ctx, ScriptReadWord(ctx)));
    return FALSE;
}

bool8 ScrCmd_vcall(ScriptContext *ctx)
{
    ScriptCall(ctx, ScriptVirtualAddress(ctx, ScriptReadWord(ctx)));
    return FALSE;
}

bool8 ScrCmd_vgoto_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u32 target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptJump(ctx, ScriptVirtualAddress(ctx, target));
    return FALSE;
}

bool8 ScrCmd_vcall_if(ScriptContext *ctx)
{
    u8 condition = ScriptReadByte(ctx);
    u32 target = ScriptReadWord(ctx);
    if (ConditionHolds(ctx, condition))
        ScriptCall(ctx, ScriptVirtualAddress(ctx, target));
    return FALSE;
}

// --- Native functions, specials and waits ---

bool8 ScrCmd_callnative(ScriptContext *ctx)
{
    if (ScrNativeFunc fn = NativeAt(ctx, ScriptReadWord(ctx)))
        fn();
    return FALSE;
}

// Hands the script over to a function that is called repeatedly until it answers TRUE, as
// RunPauseTimer does, whereas callnative calls its function once and goes on.
bool8 ScrCmd_gotonative(ScriptContext *ctx)
{
    ScrNativeFunc fn = NativeAt(ctx, ScriptReadWord(ctx));
    if (fn == nullptr)
        return FALSE;
    SetupNativeScript(ctx, fn);
    return TRUE;
}

bool8 ScrCmd_special(ScriptContext *ctx)
{
    u16 index = ScriptReadHalfword(ctx);
    if (index < SPECIALS_COUNT)
        gSpecials[index]();
    return FALSE;
}

bool8 ScrCmd_specialvar(ScriptContext *ctx)
{
    // The variable is looked up before the special runs, but an id that names none does not
    // prevent the call: the special still has its effects and only its result is dropped.
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 index = ScriptReadHalfword(ctx);
    if (index < SPECIALS_COUNT)
    {
        u16 result = gSpecials[index]();
        if (var != nullptr)
            *var = result;
    }
    return FALSE;
}

bool8 ScrCmd_waitstate(ScriptContext *ctx)
{
    (void)ctx;
    // Nothing here arranges the wake-up; the context stays stopped until other code enables it
    // again, usually something an earlier command started.
    ScriptContext_Stop();
    return TRUE;
}

// The delay's wait: counts the running context's pause down once a step.
static bool8 RunPauseTimer(void)
{
    // Native wait functions take no parameters, so the context has to be fetched here. With none
    // running the wait counts as over.
    ScriptContext *ctx = ScriptRunningContext();
    if (ctx == nullptr)
        return TRUE;
    // Counts before testing: a delay of 3 goes to 2, 1 and 0 and ends on the third call.
    ctx->pauseCounter--;
    return ctx->pauseCounter == 0;
}

bool8 ScrCmd_delay(ScriptContext *ctx)
{
    ctx->pauseCounter = ScriptReadHalfword(ctx);
    SetupNativeScript(ctx, RunPauseTimer);
    return TRUE;
}

// --- Local words ---

bool8 ScrCmd_loadword(ScriptContext *ctx)
{
    // Read on its own line because C++ does not fix the order in which arguments are evaluated;
    // two reads inside one call could swap index and value.
    u8 index = ScriptReadByte(ctx);
    LocalSet(ctx, index, ScriptReadWord(ctx));
    return FALSE;
}

bool8 ScrCmd_loadbyte(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    // Replaces the whole word, so the upper 24 bits become zero.
    LocalSet(ctx, index, ScriptReadByte(ctx));
    return FALSE;
}

bool8 ScrCmd_setptr(ScriptContext *ctx)
{
    u8 value = ScriptReadByte(ctx);
    if (u8 *dest = WritableByte(ctx, ScriptReadWord(ctx)))
        *dest = value;
    return FALSE;
}

bool8 ScrCmd_loadbytefromptr(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    if (const u8 *src = ReadableByte(ctx, ScriptReadWord(ctx)))
        LocalSet(ctx, index, *src);
    return FALSE;
}

bool8 ScrCmd_setptrbyte(ScriptContext *ctx)
{
    u8 index = ScriptReadByte(ctx);
    // Only the lowest byte of the local word is written: 0x1234 stores 0x34.
    if (u8 *dest = WritableByte(ctx, ScriptReadWord(ctx)))
        *dest = (u8)LocalGet(ctx, index);
    return FALSE;
}

bool8 ScrCmd_copylocal(ScriptContext *ctx)
{
    u8 dest = ScriptReadByte(ctx);
    LocalSet(ctx, dest, LocalGet(ctx, ScriptReadByte(ctx)));
    return FALSE;
}

bool8 ScrCmd_copybyte(ScriptContext *ctx)
{
    // Both addresses are consumed before either is checked. The destination is checked first, and
    // its refusal returns at once so that the script is not refused a second time for the source.
    PcAddr destAddr = ScriptReadWord(ctx);
    PcAddr srcAddr = ScriptReadWord(ctx);
    u8 *dest = WritableByte(ctx, destAddr);
    if (dest == nullptr)
        return FALSE;
    if (const u8 *src = ReadableByte(ctx, srcAddr))
        *dest = *src;
    return FALSE;
}

// --- Variables ---

bool8 ScrCmd_setvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = ScriptReadHalfword(ctx);
    if (var != nullptr)
        *var = value;
    return FALSE;
}

bool8 ScrCmd_addvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = ScriptReadHalfword(ctx);
    // The operand is a plain number here, while subvar resolves its operand through VarGet and can
    // subtract another variable's contents. Both wrap at 16 bits: 0xFFFF plus 2 gives 1, and 1
    // minus 2 gives 0xFFFF.
    if (var != nullptr)
        *var = (u16)(*var + value);
    return FALSE;
}

bool8 ScrCmd_subvar(ScriptContext *ctx)
{
    u16 *var = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = VarGet(ScriptReadHalfword(ctx));
    if (var != nullptr)
        *var = (u16)(*var - value);
    return FALSE;
}

bool8 ScrCmd_copyvar(ScriptContext *ctx)
{
    u16 *dest = GetVarPointer(ScriptReadHalfword(ctx));
    // The source must name a variable, and an id that names none copies 0. In setorcopyvar such an
    // operand is instead resolved by VarGet, so the same command can take a number or a variable.
    u16 value = VarOperandGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        *dest = value;
    return FALSE;
}

bool8 ScrCmd_setorcopyvar(ScriptContext *ctx)
{
    u16 *dest = GetVarPointer(ScriptReadHalfword(ctx));
    u16 value = VarGet(ScriptReadHalfword(ctx));
    if (dest != nullptr)
        *dest = value;
    return FALSE;
}

bool8 ScrCmd_random(ScriptContext *ctx)
{
    u16 limit = VarGet(ScriptReadHalfword(ctx));
    // The result runs from 0 to limit - 1. A limit of 0 is answered with 0, since the remainder by
    // zero is undefined.
    gSpecialVar_Result = limit != 0 ? (u16)(Random() % limit) : 0;
    return FALSE;
}

bool8 ScrCmd_gettime(ScriptContext *ctx)
{
    (void)ctx;
    // No clock is read: the three result variables are set to zero, so nothing from an earlier use
    // remains in them.
    gSpecialVar_0x8000 = 0;
    gSpecialVar_0x8001 = 0;
    gSpecialVar_0x8002 = 0;
    return FALSE;
}

// --- Compares ---

bool8 ScrCmd_compare_local_to_local(ScriptContext *ctx)
{
    // Local words are compared by their lowest byte only, so 0x0105 and 0x0005 come out equal.
    u8 a = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    u8 b = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

bool8 ScrCmd_compare_local_to_value(ScriptContext *ctx)
{
    u8 a = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    u8 b = ScriptReadByte(ctx);
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

bool8 ScrCmd_compare_local_to_ptr(ScriptContext *ctx)
{
    u8 a = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    // A refused read leaves the earlier comparison result in place; the script has been stopped by
    // then.
    if (const u8 *b = ReadableByte(ctx, ScriptReadWord(ctx)))
        ctx->comparisonResult = Compare(a, *b);
    return FALSE;
}

bool8 ScrCmd_compare_ptr_to_local(ScriptContext *ctx)
{
    PcAddr addr = ScriptReadWord(ctx);
    u8 b = (u8)LocalGet(ctx, ScriptReadByte(ctx));
    if (const u8 *a = ReadableByte(ctx, addr))
        ctx->comparisonResult = Compare(*a, b);
    return FALSE;
}

bool8 ScrCmd_compare_ptr_to_value(ScriptContext *ctx)
{
    PcAddr addr = ScriptReadWord(ctx);
    u8 b = ScriptReadByte(ctx);
    if (const u8 *a = ReadableByte(ctx, addr))
        ctx->comparisonResult = Compare(*a, b);
    return FALSE;
}

bool8 ScrCmd_compare_ptr_to_ptr(ScriptContext *ctx)
{
    PcAddr addrA = ScriptReadWord(ctx);
    PcAddr addrB = ScriptReadWord(ctx);
    // Looked up one after the other, so that two bad addresses lead to one refusal.
    const u8 *a = ReadableByte(ctx, addrA);
    if (a == nullptr)
        return FALSE;
    if (const u8 *b = ReadableByte(ctx, addrB))
        ctx->comparisonResult = Compare(*a, *b);
    return FALSE;
}

bool8 ScrCmd_compare_var_to_value(ScriptContext *ctx)
{
    // A variable id that names nothing compares as 0, while the second operand is always taken as
    // a number, even if it looks like a variable's id.
    u16 a = VarOperandGet(ScriptReadHalfword(ctx));
    u16 b = ScriptReadHalfword(ctx);
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

bool8 ScrCmd_compare_var_to_var(ScriptContext *ctx)
{
    u16 a = VarOperandGet(ScriptReadHalfword(ctx));
    u16 b = VarOperandGet(ScriptReadHalfword(ctx));
    ctx->comparisonResult = Compare(a, b);
    return FALSE;
}

bool8 ScrCmd_comparestat(ScriptContext *ctx)
{
    u8 stat = ScriptReadByte(ctx);
    u32 value = ScriptReadWord(ctx);
    ctx->comparisonResult = Compare32(GetGameStat(stat), value);
    return FALSE;
}

// --- Flags and statistics ---

bool8 ScrCmd_setflag(ScriptContext *ctx)
{
    FlagSet(ScriptReadHalfword(ctx));
    return FALSE;
}

bool8 ScrCmd_clearflag(ScriptContext *ctx)
{
    FlagClear(ScriptReadHalfword(ctx));
    return FALSE;
}

bool8 ScrCmd_checkflag(ScriptContext *ctx)
{
    // The flag's state is stored as a comparison result: a clear flag gives 0 and a set one gives
    // 1. A following goto_if with condition 1 (equal) therefore jumps when the flag is set, and
    // with condition 0 (less) when it is clear.
    ctx->comparisonResult = FlagGet(ScriptReadHalfword(ctx));
    return FALSE;
}

bool8 ScrCmd_incrementgamestat(ScriptContext *ctx)
{
    IncrementGameStat(ScriptReadByte(ctx));
    return FALSE;
}

// --- The table ---

#define SCR_HANDLER_SCR_REAL(name, kinds)
// Generates a handler that only moves the script pointer past its operands, so the commands after
// it are still read correctly.
#define SCR_HANDLER_SCR_PASS(name, kinds)          \
    static bool8 ScrCmd_##name(ScriptContext *ctx) \
    {                                              \
        return SkipOperands(ctx, kinds);           \
    }
#define SCR_HANDLER_SCR_INERT(name, kinds) SCR_HANDLER_SCR_PASS(name, kinds)
// The group column of the command list is pasted into the macro name. REAL expands to nothing, as
// those handlers are written by hand; giving a hand-written command another group would define it
// twice.
#define SCR_HANDLER(op, name, kinds, group) SCR_HANDLER_##group(name, kinds)
SCRIPT_COMMANDS(SCR_HANDLER)

#define SCR_CHECK_OPCODE(op, name, kinds, group) static_assert(SCR_OP_##name == (op), "opcodes run in order");
SCRIPT_COMMANDS(SCR_CHECK_OPCODE)
static_assert(SCR_OP_COUNT == 213);

#define SCR_TABLE_ENTRY(op, name, kinds, group) ScrCmd_##name,
// The table is indexed by opcode. The asserts above check that the list runs in order without
// gaps, since a missing row would shift each later command onto the wrong handler.
const ScrCmdFunc gScriptCmdTable[SCR_OP_COUNT] = {SCRIPT_COMMANDS(SCR_TABLE_ENTRY)};
// Points one past the last entry, as a limit for range checks; it must not be read through.
const ScrCmdFunc *const gScriptCmdTableEnd = gScriptCmdTable + SCR_OP_COUNT;

#define SCR_KINDS_ENTRY(op, name, kinds, group) kinds,
// Uses the same kind letters as SkipOperands. The hand-written handlers do not consult them, so a
// change to what such a handler reads must be repeated in the command list.
const char *const gScriptCmdOperandKinds[SCR_OP_COUNT] = {SCRIPT_COMMANDS(SCR_KINDS_ENTRY)};

#define SCR_LENGTH_ENTRY(op, name, kinds, group) ScriptOperandsLength(kinds),
// The total operand bytes of each command, without the opcode, derived from the kinds: a byte
// followed by a halfword makes 3.
const u8 gScriptCmdOperandLength[SCR_OP_COUNT] = {SCRIPT_COMMANDS(SCR_LENGTH_ENTRY)};
