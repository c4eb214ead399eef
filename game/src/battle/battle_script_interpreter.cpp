// The battle script interpreter: the framed box, the yes/no cursor and the
// move to learn other screens use, the running script with its failure
// handling, stacks and runners, the flow and memory commands, and the
// command table.
#include "battle_script_commands_internal.h"

// --- The framed box, the yes/no cursor and the move to learn ---

#define TILE_KEEP_PALETTE 17
// In tilemap cells of layer 0. The cursor is one cell wide and two high, so choice 0 covers rows 9
// and 10 and any other choice covers rows 11 and 12.
#define YESNO_CURSOR_X 24
#define YESNO_CURSOR_Y 9

// Draws a frame one cell at a time, or writes tile 0 over the same rectangle when WINDOW_CLEAR is
// set. Both end coordinates belong to the box: x from 2 to 5 is four cells wide.
void HandleBattleWindow(u8 xStart, u8 yStart, u8 xEnd, u8 yEnd, u8 flags)
{
    u8 bg = (flags & WINDOW_BG1) ? 1 : 0;
    // The counters are wider than the u8 bounds on purpose: with yEnd at 255 a u8 counter would
    // wrap to 0 and the loop would never end.
    for (u32 y = yStart; y <= yEnd; y++)
    {
        for (u32 x = xStart; x <= xEnd; x++)
        {
            u16 tile;
            if (flags & WINDOW_CLEAR)
                tile = 0;
            else
            {
                // The frame is nine tiles in a row, three to each line: 0x1022 is the top left
                // corner, 0x1026 the middle and 0x102A the bottom right corner. The start edge is
                // tested before the end edge, so a box one cell wide shows only left pieces and
                // one a single cell high only top pieces.
                u16 row = y == yStart ? 0x1022 : y == yEnd ? 0x1028
                                                           : 0x1025;
                tile = (u16)(row + (x == xStart ? 0 : x == xEnd ? 2
                                                                : 1));
            }
            CopyToBgTilemapBufferRect_ChangePalette(bg, &tile, (u8)x, (u8)y, 1, 1, TILE_KEEP_PALETTE);
        }
    }
    // The copy is of layer 1 whichever layer was drawn: the text printed next
    // copies layer 0 with it.
    CopyBgTilemapBufferToVram(1);
}

// Takes the two tiles to put at the current choice, upper one first. The row comes from
// gBattleCommunication[1] at the time of the call, so the shared choice decides which cells are
// touched.
static void DrawYesNoCursor(const u16 *tiles)
{
    u8 y = (u8)(YESNO_CURSOR_Y + 2 * (gBattleCommunication[1] != 0));
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, YESNO_CURSOR_X, y, 1, 2, TILE_KEEP_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

// To move the cursor, erase it first, then change gBattleCommunication[1], then call this.
// Changing the choice first would leave the old arrow on screen, because the erase looks at the
// same variable.
void BattleCreateYesNoCursorAt(void)
{
    static const u16 sCursor[2] = {1, 2};
    DrawYesNoCursor(sCursor);
}

void BattleDestroyYesNoCursorAt(void)
{
    static const u16 sBlank[2] = {0x20, 0x20};
    DrawYesNoCursor(sBlank);
}

// Builds the five-byte placeholder: begin mark, kind, move id with the low byte first, end mark.
// Move 0x0105 is stored as 05 then 01. gMoveToLearn must be set beforehand, since the id is copied
// here and later changes to it don't reach the buffer.
void BufferMoveToLearnIntoBattleTextBuff2(void)
{
    gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff2[1] = B_BUFF_MOVE;
    gBattleTextBuff2[2] = (u8)gMoveToLearn;
    gBattleTextBuff2[3] = (u8)(gMoveToLearn >> 8);
    gBattleTextBuff2[4] = B_BUFF_EOS;
}

// --- The battle script interpreter ---

// How the running script ends when it fails: as its own end would.
enum
{
    SCRIPT_RUN_ACTION,      // a turn action's script: the action tries to finish
    SCRIPT_RUN_EXECUTED,    // BattleScriptExecute: the saved main function resumes
    SCRIPT_RUN_PUSHED,      // BattleScriptPushCursorAndCallback: position and main function restored
    SCRIPT_RUN_SELECTION,   // a selection script: finished
};

// Set before each command runs. It decides how EndFailedScript unwinds and which counter
// CountCommand charges.
static u8 sRunMode;
static u32 sCommandsRun;
// A selection script gets one command per call, and the calls for different battlers can
// alternate, so each battler keeps its own count between them.
static u32 sSelectionCommandsRun[MAX_BATTLERS_COUNT];
static u8 sStartStackSize;   // the script stack's size when the script started

// The running command ended its script; the command modules check it.
bool gBattleScriptFailed;

// --- The battle's variables that scripts may name ---

// Only inside one registered variable (PC_GAME_VAR, next to the battle's
// globals), for the operand's whole width.
u8 *BattleScriptVariableAt(PcAddr a, u32 size)
{
    // Address 0 and width 0 name nothing. A command that accepts an empty array therefore has to
    // skip this lookup, as TwoArrays does, or a length of 0 would end its script.
    if (a == 0 || size == 0)
        return nullptr;
    return (u8 *)PcVariableAt(a, size);
}

// --- Ending a script that fails ---

void EndFailedScript(const char *why)
{
    // Advance and JumpTo look at this flag, so a command that fails halfway can't move the cursor
    // afterwards. It stays set until the next command starts.
    gBattleScriptFailed = true;
    // Printed before the unwinding below, which may replace the cursor, so that the address is the
    // one where the script stopped.
    fprintf(stderr, "battle: script at 0x%08X ended: %s\n", (unsigned)gBattlescriptCurrInstr, why);
    BattleScriptsStack *scripts = gBattleResources != nullptr ? gBattleResources->battleScriptsStack : nullptr;
    BattleCallbacksStack *callbacks =
        gBattleResources != nullptr ? gBattleResources->battleCallbackStack : nullptr;
    switch (sRunMode)
    {
    case SCRIPT_RUN_SELECTION:
        // A selection script owns no saved main function and no action, so raising its battler's
        // finished flag is all that ends it.
        if (gBattleStruct != nullptr)
            gBattleStruct->selectionScriptFinished[gBattlerAttacker % MAX_BATTLERS_COUNT] = TRUE;
        return;
    case SCRIPT_RUN_EXECUTED:
    case SCRIPT_RUN_PUSHED:
        // The size is checked against both ends because the entry just below it is read as a
        // function to install.
        if (callbacks != nullptr && callbacks->size != 0 && callbacks->size <= BATTLE_SCRIPTS_STACK_SIZE)
        {
            if (scripts != nullptr && scripts->size > sStartStackSize)
                scripts->size = sStartStackSize;
            if (sRunMode == SCRIPT_RUN_PUSHED && scripts != nullptr && scripts->size != 0)
            {
                scripts->size--;
                gBattlescriptCurrInstr = scripts->ptr[scripts->size];
            }
            callbacks->size--;
            gBattleMainFunc = callbacks->function[callbacks->size];
            sCommandsRun = 0;
            return;
        }
        // Nothing saved to go back to: the action finishes.
        gActiveBattler = 0;
        gCurrentActionFuncId = B_ACTION_FINISHED;
        sCommandsRun = 0;
        return;
    default:
        gActiveBattler = 0;
        gCurrentActionFuncId = B_ACTION_TRY_FINISH;
        sCommandsRun = 0;
        return;
    }
}

// The n bytes of the current command inside its place; null (the script
// ended) when they pass it.
const u8 *CommandBytes(u32 n)
{
    // An address outside every object has no room, and the byte cursor is then given a null base,
    // so even a request for one byte fails. Commands ask for their whole length, opcode included,
    // before reading operands: p[0] is the opcode and p[1] the first operand.
    u32 room = PcObjectRoom(gBattlescriptCurrInstr);
    PcByteCursor cursor = PcCursorOver(room != 0 ? PcPtrAt(gBattlescriptCurrInstr) : nullptr, room);
    const u8 *bytes = PcCursorTake(&cursor, n);
    if (bytes == nullptr)
        EndFailedScript("the command runs past its script");
    return bytes;
}

// Charges one step and returns false once the script has used more than BATTLE_SCRIPT_BUDGET of
// them; the step that reaches the budget exactly still runs. This is what stops a script that
// jumps in a circle. After false the script has already been ended, so the caller must not touch
// the cursor.
bool CountCommand(void)
{
    u32 *count = sRunMode == SCRIPT_RUN_SELECTION ? &sSelectionCommandsRun[gBattlerAttacker % MAX_BATTLERS_COUNT]
                                                  : &sCommandsRun;
    if (++*count > BATTLE_SCRIPT_BUDGET)
    {
        *count = 0;
        EndFailedScript("it ran past its command budget");
        return false;
    }
    return true;
}

// n is the full length of the command with its opcode, not the number of operand bytes. Nothing
// moves when the command has failed, since EndFailedScript may have put back another script's
// position.
void Advance(u32 n)
{
    if (!gBattleScriptFailed && CountCommand())
        gBattlescriptCurrInstr += n;
}

// The target is tested before the step is counted and before the cursor changes, so a bad address
// is reported with the position of the command that held it.
void JumpTo(PcAddr target)
{
    if (gBattleScriptFailed)
        return;
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    if (CountCommand())
        gBattlescriptCurrInstr = target;
}

// The variable bytes a memory operand names, or null (the script ended).
u8 *Memory(PcAddr a, u32 size)
{
    u8 *p = BattleScriptVariableAt(a, size);
    if (p == nullptr)
        EndFailedScript("a memory operand names no battle variable");
    return p;
}

// Clears only the count shared by the scripts that aren't selection scripts; the counts per
// battler stay as they are.
void ResetBattleScriptBudget(void)
{
    sCommandsRun = 0;
}

// --- Stacks ---

bool PushScript(PcAddr position)
{
    // On false the script has been ended, so a caller that meant to jump next must return instead,
    // as Cmd_call does.
    BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
    if (stack->size >= BATTLE_SCRIPTS_STACK_SIZE)
    {
        EndFailedScript("the script stack is full");
        return false;
    }
    stack->ptr[stack->size++] = position;
    return true;
}

// The result is dropped here, so a full stack shows only in gBattleScriptFailed.
void BattleScriptPush(PcAddr position)
{
    PushScript(position);
}

// Saves the cursor as it stands. A later return runs that very command again unless the cursor was
// advanced before the push; Cmd_call saves the address after itself instead.
void BattleScriptPushCursor(void)
{
    PushScript(gBattlescriptCurrInstr);
}

void BattleScriptPop(void)
{
    BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
    if (stack->size == 0 || stack->size > BATTLE_SCRIPTS_STACK_SIZE)
    {
        EndFailedScript("the script stack is empty");
        return;
    }
    stack->size--;
    gBattlescriptCurrInstr = stack->ptr[stack->size];
}

// A full stack is only logged and not treated as a script failure: the new script hasn't started,
// and the caller leaves the cursor and the main function as they were.
static bool PushCallback(BattleMainFunc func)
{
    BattleCallbacksStack *stack = gBattleResources->battleCallbackStack;
    if (stack->size >= BATTLE_SCRIPTS_STACK_SIZE)
    {
        fprintf(stderr, "battle: script at 0x%08X not started: the main function stack is full\n",
                (unsigned)gBattlescriptCurrInstr);
        return false;
    }
    stack->function[stack->size++] = func;
    return true;
}

static void PopCallback(void)
{
    BattleCallbacksStack *stack = gBattleResources->battleCallbackStack;
    // Popping doesn't clear the entry. On an empty stack the size stays 0 and whatever slot 0
    // holds is installed again.
    if (stack->size != 0)
        stack->size--;
    if (stack->size < BATTLE_SCRIPTS_STACK_SIZE)
        gBattleMainFunc = stack->function[stack->size];
}

// The script takes over the main function until its end command sets a finishing action; the
// runner then restores the function saved here. The old cursor is not saved, so use
// BattleScriptPushCursorAndCallback when a script has to be resumed afterwards.
void BattleScriptExecute(PcAddr script)
{
    if (!PushCallback(gBattleMainFunc))
        return;
    // The runner installed below stops as soon as it sees a finishing action. A value left over
    // from an earlier action would end the new script before its first command.
    gCurrentActionFuncId = 0;
    gBattlescriptCurrInstr = script;
    sStartStackSize = gBattleResources->battleScriptsStack->size;
    sCommandsRun = 0;
    gBattleMainFunc = RunBattleScriptCommands_PopCallbacksStack;
}

// Interrupts the running script. Both the cursor and the main function are saved, and Cmd_end3 is
// the command that takes both back.
void BattleScriptPushCursorAndCallback(PcAddr script)
{
    BattleScriptsStack *scripts = gBattleResources->battleScriptsStack;
    // Tested before the main function is pushed, so a refusal leaves both stacks unchanged rather
    // than one entry apart.
    if (scripts->size >= BATTLE_SCRIPTS_STACK_SIZE)
    {
        fprintf(stderr, "battle: script at 0x%08X not started: the script stack is full\n", (unsigned)script);
        return;
    }
    if (!PushCallback(gBattleMainFunc))
        return;
    sStartStackSize = scripts->size;
    scripts->ptr[scripts->size++] = gBattlescriptCurrInstr;
    gBattlescriptCurrInstr = script;
    sCommandsRun = 0;
    gBattleMainFunc = RunBattleScriptCommands;
}

// --- The runners ---

static void RunOneCommand(u8 mode)
{
    // Both are set before the opcode is fetched, because that fetch can already fail and
    // EndFailedScript needs the right mode. A command that has to wait simply returns without
    // moving the cursor, and the next call runs it again.
    sRunMode = mode;
    gBattleScriptFailed = false;
    const u8 *op = CommandBytes(1);
    if (op == nullptr)
        return;
    // The opcode is a byte from script data and indexes the function table directly, so this test
    // is what keeps the call inside the table.
    if (*op >= BATTLE_SCRIPT_COMMANDS_COUNT)
    {
        EndFailedScript("its opcode is no command");
        return;
    }
    gBattleScriptingCommandsTable[*op]();
}

void RunBattleScriptCommands(void)
{
    if (gBattleControllerExecFlags == 0)
        RunOneCommand(SCRIPT_RUN_PUSHED);
}

// Differs from RunBattleScriptCommands only in the mode, which matters when the script fails: here
// the action tries to finish and no saved function is restored.
void HandleAction_RunBattleScript(void)
{
    if (gBattleControllerExecFlags == 0)
        RunOneCommand(SCRIPT_RUN_ACTION);
}

void RunBattleScriptCommands_PopCallbacksStack(void)
{
    // Checked ahead of the controller flags, so a script that has ended gives the main function
    // back even while controllers are busy, and no command after its end is run.
    if (gCurrentActionFuncId == B_ACTION_TRY_FINISH || gCurrentActionFuncId == B_ACTION_FINISHED)
    {
        PopCallback();
        return;
    }
    if (gBattleControllerExecFlags == 0)
        RunOneCommand(SCRIPT_RUN_EXECUTED);
}

void RunSelectionBattleScriptCommand(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    // Only this battler's wait bits hold its script back; other battlers may still be busy.
    if (gBattleControllerExecFlags & BattlerExecWaitMask(battler))
        return;
    // Set before the command runs, because the budget, the failure handling and the finished flag
    // all find the battler through gBattlerAttacker.
    gBattlerAttacker = battler;
    gBattlescriptCurrInstr = gSelectionBattleScripts[battler];
    RunOneCommand(SCRIPT_RUN_SELECTION);
    // Stored back after every call, including one where the command only waited, so the next call
    // goes on from the right place.
    gSelectionBattleScripts[battler] = gBattlescriptCurrInstr;
}

// An unlisted selector gives battler 0. A selected battler out of range ends the script and also
// returns 0, so callers must look at gBattleScriptFailed to tell that from a real battler 0.
u8 GetBattlerForBattleScript(u8 selector)
{
    u8 battler;
    switch (selector)
    {
    case 0: battler = gBattlerTarget; break;
    case 1: battler = gBattlerAttacker; break;
    case 2: battler = gEffectBattler; break;
    case 3:
    case 5: battler = gBattlerFainted; break;
    case 10: battler = gBattleScripting.battler; break;
    case 11: battler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT); break;
    case 12: battler = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT); break;
    default: battler = 0; break;
    }
    if (battler >= MAX_BATTLERS_COUNT)
    {
        EndFailedScript("it selects a battler above 3");
        return 0;
    }
    return battler;
}

void MoveValuesCleanUp(void)
{
    gHitMarker &= ~(0x40u | 0x4000u);
    gMoveResultFlags = 0;
    gBattleScripting.dmgMultiplier = 1;
    gCritMultiplier = 1;
    // Slots 3 and 6 are MOVE_EFFECT_BYTE and MISS_TYPE. The chooser in slot 5 is left alone.
    gBattleCommunication[3] = 0;
    gBattleCommunication[6] = 0;
}

// --- The flow and memory commands ---

void Cmd_movevaluescleanup(void)
{
    MoveValuesCleanUp();
    Advance(1);
}

void Cmd_setmultihit(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gMultiHitCounter = p[1];
    Advance(2);
}

void Cmd_decrementmultihit(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    // The counter drops before the test. Set to 3, it jumps back twice and falls through the third
    // time, so a loop body placed before this command runs three times.
    if (--gMultiHitCounter != 0)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

void Cmd_goto(void)
{
    const u8 *p = CommandBytes(5);
    if (p != nullptr)
        JumpTo(PcLe32(p + 1));
}

// Values are compared unsigned: a byte holding 0xFF is greater than 0, not minus one. An unknown
// code compares false, so the script goes on with the next command.
static bool Compare(u8 code, u32 value, u32 operand)
{
    switch (code)
    {
    case CMP_EQUAL: return value == operand;
    case CMP_NOT_EQUAL: return value != operand;
    case CMP_GREATER_THAN: return value > operand;
    case CMP_LESS_THAN: return value < operand;
    case CMP_COMMON_BITS: return (value & operand) != 0;
    case CMP_NO_COMMON_BITS: return (value & operand) == 0;
    default: return false;
    }
}

// jumpifbyte, jumpifhalfword, jumpifword: code, address, value of width w,
// target.
static void JumpIfMemory(u32 width)
{
    // The length is 11, 12 or 14 bytes for widths 1, 2 and 4. The value starts at offset 6 and the
    // target follows it, at offset 7, 8 or 10.
    u32 length = 1 + 1 + 4 + width + 4;
    const u8 *p = CommandBytes(length);
    if (p == nullptr)
        return;
    const u8 *m = Memory(PcLe32(p + 2), width);
    if (m == nullptr)
        return;
    u32 value = width == 1 ? m[0] : width == 2 ? PcLe16(m) : PcLe32(m);
    u32 operand = width == 1 ? p[6] : width == 2 ? PcLe16(p + 6) : PcLe32(p + 6);
    if (Compare(p[1], value, operand))
        JumpTo(PcLe32(p + 6 + width));
    else
        Advance(length);
}

void Cmd_jumpifbyte(void)
{
    JumpIfMemory(1);
}

void Cmd_jumpifhalfword(void)
{
    JumpIfMemory(2);
}

void Cmd_jumpifword(void)
{
    JumpIfMemory(4);
}

// The two arrays of an array command, or false (the script ended).
static bool TwoArrays(const u8 *p, u8 size, u8 **a, u8 **b)
{
    // An empty array is valid and its addresses are never looked up. The callers' loops then run
    // zero times, so the null pointers are not read.
    if (size == 0)
    {
        *a = *b = nullptr;
        return true;
    }
    *a = Memory(PcLe32(p + 1), size);
    if (*a == nullptr)
        return false;
    *b = Memory(PcLe32(p + 5), size);
    return *b != nullptr;
}

void Cmd_jumpifarrayequal(void)
{
    const u8 *p = CommandBytes(14);
    u8 *a, *b;
    if (p == nullptr || !TwoArrays(p, p[9], &a, &b))
        return;
    u32 i = 0;
    while (i < p[9] && a[i] == b[i])
        i++;
    // Two empty arrays count as equal, so a size of 0 jumps here and doesn't jump in
    // Cmd_jumpifarraynotequal.
    if (i == p[9])
        JumpTo(PcLe32(p + 10));
    else
        Advance(14);
}

void Cmd_jumpifarraynotequal(void)
{
    const u8 *p = CommandBytes(14);
    u8 *a, *b;
    if (p == nullptr || !TwoArrays(p, p[9], &a, &b))
        return;
    u32 equal = 0;
    for (u32 i = 0; i < p[9]; i++)
        equal += a[i] == b[i];
    if (equal != p[9])
        JumpTo(PcLe32(p + 10));
    else
        Advance(14);
}

enum
{
    BYTE_SET,
    BYTE_ADD,
    BYTE_SUB,
    BITS_OR,
    BITS_BIC,
};

// setbyte, addbyte, subbyte, or*, bic*: address, value of width w.
static void ChangeMemory(u32 width, u8 how)
{
    u32 length = 1 + 4 + width;
    const u8 *p = CommandBytes(length);
    if (p == nullptr)
        return;
    u8 *m = Memory(PcLe32(p + 1), width);
    if (m == nullptr)
        return;
    // The sum is done in 32 bits and cut to the width when stored, so it wraps: 250 plus 10 in a
    // byte leaves 4, and 3 minus 5 leaves 254.
    u32 value = width == 1 ? m[0] : width == 2 ? PcLe16(m) : PcLe32(m);
    u32 operand = width == 1 ? p[5] : width == 2 ? PcLe16(p + 5) : PcLe32(p + 5);
    switch (how)
    {
    case BYTE_SET: value = operand; break;
    case BYTE_ADD: value += operand; break;
    case BYTE_SUB: value -= operand; break;
    case BITS_OR: value |= operand; break;
    default: value &= ~operand; break;
    }
    if (width == 1)
        m[0] = (u8)value;
    else if (width == 2)
        PcPutLe16(m, (u16)value);
    else
        PcPutLe32(m, value);
    Advance(length);
}

void Cmd_setbyte(void) { ChangeMemory(1, BYTE_SET); }
void Cmd_addbyte(void) { ChangeMemory(1, BYTE_ADD); }
void Cmd_subbyte(void) { ChangeMemory(1, BYTE_SUB); }
void Cmd_orbyte(void) { ChangeMemory(1, BITS_OR); }
void Cmd_orhalfword(void) { ChangeMemory(2, BITS_OR); }
void Cmd_orword(void) { ChangeMemory(4, BITS_OR); }
void Cmd_bicbyte(void) { ChangeMemory(1, BITS_BIC); }
void Cmd_bichalfword(void) { ChangeMemory(2, BITS_BIC); }
void Cmd_bicword(void) { ChangeMemory(4, BITS_BIC); }

void Cmd_copyarray(void)
{
    const u8 *p = CommandBytes(10);
    u8 *dst, *src;
    if (p == nullptr || !TwoArrays(p, p[9], &dst, &src))
        return;
    // Copies upward one byte at a time. If the destination starts one byte after the source, the
    // first byte is repeated through the whole range.
    for (u32 i = 0; i < p[9]; i++)
        dst[i] = src[i];
    Advance(10);
}

void Cmd_copyarraywithindex(void)
{
    const u8 *p = CommandBytes(14);
    if (p == nullptr)
        return;
    u8 size = p[13];
    u8 *index = Memory(PcLe32(p + 9), 1);
    if (index == nullptr)
        return;
    // A size of 0 skips the lookup, which would refuse it, but the index address must still name a
    // variable.
    u8 *dst = size != 0 ? Memory(PcLe32(p + 1), size) : nullptr;
    if (size != 0 && dst == nullptr)
        return;
    for (u32 i = 0; i < size; i++)
    {
        // The index is read anew for every byte.
        u8 *src = Memory(PcLe32(p + 5) + i + *index, 1);
        // Bytes copied before the failing one stay written.
        if (src == nullptr)
            return;
        dst[i] = *src;
    }
    Advance(14);
}

void Cmd_pause(void)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    // Counts calls made while the controllers are idle. An operand of 3 holds the cursor for two
    // calls and moves on at the third; 0 and 1 both move on at the first. The counter is shared by
    // every pause, so it has to go back to 0 on each way out.
    gPauseCounterBattle++;
    if (gPauseCounterBattle >= PcLe16(p + 1))
    {
        gPauseCounterBattle = 0;
        Advance(3);
    }
    else if (!CountCommand())
    {
        // Each counted frame of a pause is a step of the script's budget.
        gPauseCounterBattle = 0;
    }
}

void Cmd_waitstate(void)
{
    // A selection script's runner looks only at its own battler's wait bits, so there this command
    // waits for all controllers.
    if (gBattleControllerExecFlags == 0)
        Advance(1);
}

void Cmd_return(void)
{
    // Counted before the pop: if the budget ends the script here, popping as well would overwrite
    // the cursor that the failure handling left.
    if (CountCommand())
        BattleScriptPop();
}

void Cmd_end(void)
{
    // Cmd_end2 leaves these flags as they are and is otherwise the same.
    gMoveResultFlags = 0;
    gActiveBattler = 0;
    gCurrentActionFuncId = B_ACTION_TRY_FINISH;
    sCommandsRun = 0;
}

void Cmd_end2(void)
{
    gActiveBattler = 0;
    gCurrentActionFuncId = B_ACTION_TRY_FINISH;
    sCommandsRun = 0;
}

void Cmd_end3(void)
{
    BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
    // Tested before anything is popped, so the main function never comes back without its script
    // position.
    if (stack->size == 0 || stack->size > BATTLE_SCRIPTS_STACK_SIZE)
    {
        EndFailedScript("the script stack is empty");
        return;
    }
    // It counts, and the script it returns to goes on with the budget used so
    // far: a script that calls itself through end3 runs out of it.
    if (!CountCommand())
        return;
    BattleScriptPop();
    PopCallback();
}

void Cmd_call(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    PcAddr target = PcLe32(p + 1);
    // Tested before the push, so a bad target leaves no return address behind. For a good one the
    // saved address is the byte after this five-byte command: a call at offset 0x10 returns to
    // 0x15.
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a call leaves the scripts");
        return;
    }
    if (PushScript(gBattlescriptCurrInstr + 5))
        JumpTo(target);
}

void Cmd_endselectionscript(void)
{
    if (gBattleStruct != nullptr)
        gBattleStruct->selectionScriptFinished[gBattlerAttacker % MAX_BATTLERS_COUNT] = TRUE;
    if (sRunMode == SCRIPT_RUN_SELECTION)
    {
        // The cursor stays on this command. The count goes back to 0 so that the battler's next
        // selection script starts with a full budget.
        sSelectionCommandsRun[gBattlerAttacker % MAX_BATTLERS_COUNT] = 0;
        return;
    }
    // Anywhere else it never advances: it counts, so the budget ends the script.
    CountCommand();
}

// --- The command table ---

struct BattleCommandTable
{
    BattleScriptCmdFunc funcs[BATTLE_SCRIPT_COMMANDS_COUNT];
    const char *kinds[BATTLE_SCRIPT_COMMANDS_COUNT];
    const char *names[BATTLE_SCRIPT_COMMANDS_COUNT];
    // All entries start out null, so an opcode the list skips keeps a null name and is caught at
    // compile time. An opcode past the arrays would also stop the build, because the table is a
    // constant expression.
    constexpr BattleCommandTable() : funcs(), kinds(), names()
    {
#define SET_COMMAND(op, name, kindList, module) \
    funcs[op] = Cmd_##name;                     \
    kinds[op] = kindList;                       \
    names[op] = #name;
        BATTLE_SCRIPT_COMMANDS(SET_COMMAND)
#undef SET_COMMAND
    }
};

static constexpr BattleCommandTable sBattleCommandTable;

// Every opcode has its command, once, in order.
#define CHECK_COMMAND(op, name, kindList, module) static_assert(sBattleCommandTable.names[op] != nullptr, #name);
BATTLE_SCRIPT_COMMANDS(CHECK_COMMAND)
#undef CHECK_COMMAND

static constexpr bool EveryOpcodeListed(void)
{
    // CHECK_COMMAND visits only the opcodes the list contains; this loop goes over the array
    // itself and so finds the gaps.
    for (const char *name : sBattleCommandTable.names)
        if (name == nullptr)
            return false;
    return true;
}
static_assert(EveryOpcodeListed(), "an opcode without its command");

// The 31 rows of eight cover opcodes 0x00 to 0xF7. Raising BATTLE_SCRIPT_COMMANDS_COUNT needs more
// rows here, or the added entries would be null functions; lowering it below 248 doesn't compile.
BattleScriptCmdFunc const gBattleScriptingCommandsTable[BATTLE_SCRIPT_COMMANDS_COUNT] = {
#define ENTRY(i) sBattleCommandTable.funcs[i]
#define ROW(i) ENTRY(i), ENTRY(i + 1), ENTRY(i + 2), ENTRY(i + 3), ENTRY(i + 4), ENTRY(i + 5), ENTRY(i + 6), ENTRY(i + 7)
    ROW(0x00), ROW(0x08), ROW(0x10), ROW(0x18), ROW(0x20), ROW(0x28), ROW(0x30), ROW(0x38),
    ROW(0x40), ROW(0x48), ROW(0x50), ROW(0x58), ROW(0x60), ROW(0x68), ROW(0x70), ROW(0x78),
    ROW(0x80), ROW(0x88), ROW(0x90), ROW(0x98), ROW(0xA0), ROW(0xA8), ROW(0xB0), ROW(0xB8),
    ROW(0xC0), ROW(0xC8), ROW(0xD0), ROW(0xD8), ROW(0xE0), ROW(0xE8), ROW(0xF0),
#undef ROW
#undef ENTRY
};

const char *BattleScriptCommandKinds(u8 opcode)
{
    return opcode < BATTLE_SCRIPT_COMMANDS_COUNT ? sBattleCommandTable.kinds[opcode] : nullptr;
}

const char *BattleScriptCommandName(u8 opcode)
{
    return opcode < BATTLE_SCRIPT_COMMANDS_COUNT ? sBattleCommandTable.names[opcode] : nullptr;
}
