// The battle script commands: the helpers other screens use (the framed box,
// the yes/no cursor, the move-to-learn text entry), the interpreter with its
// flow and memory commands, the attack pipeline, the secondary move effects,
// the stat stage commands, the move end and the switching commands, fainting
// and experience with the level-up banner, and the check for a lost side.
#include "battle/battle_script_commands.h"

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "gfx/bg.h"

// Runs battle scripts one command at a time: a runner reads the opcode at gBattlescriptCurrInstr
// and calls its handler from a table built at compile time. A handler fetches its operand bytes,
// works on the shared battle globals, and then advances, jumps, or stays where it is to run again.
// Work given to a controller holds the runners back until gBattleControllerExecFlags clears.
// Messages and side effects are scripts of their own, entered by pushing a return position. Moves
// are counted against a budget, and a script that fails is ended the way its runner expects.
#define TILE_KEEP_PALETTE 17
#define YESNO_CURSOR_X 24
#define YESNO_CURSOR_Y 9

// Draws a framed box from nine consecutive tiles, three per row kind. The bounds are inclusive, so
// columns 23 to 29 and rows 8 to 13 make 42 tiles.
void HandleBattleWindow(u8 xStart, u8 yStart, u8 xEnd, u8 yEnd, u8 flags)
{
    u8 bg = (flags & WINDOW_BG1) ? 1 : 0;
    for (u32 y = yStart; y <= yEnd; y++)
    {
        for (u32 x = xStart; x <= xEnd; x++)
        {
            u16 tile;
            if (flags & WINDOW_CLEAR)
                tile = 0;
            else
            {
                // The row gives the base tile and the column adds 0, 1 or 2: the top right corner
                // is 0x1022 + 2 = 0x1024, an inner tile 0x1025 + 1 = 0x1026.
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

static void DrawYesNoCursor(const u16 *tiles)
{
    // The choice in gBattleCommunication[1] sets the row: 0 draws at row 9, any other value at row
    // 11.
    u8 y = (u8)(YESNO_CURSOR_Y + 2 * (gBattleCommunication[1] != 0));
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, YESNO_CURSOR_X, y, 1, 2, TILE_KEEP_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

// Draws the cursor as two tiles, one above the other, at the row of the present choice. To move
// it, erase first, change the choice, then draw.
void BattleCreateYesNoCursorAt(void)
{
    static const u16 sCursor[2] = {1, 2};
    DrawYesNoCursor(sCursor);
}

// Erases at the row of the present choice, so it has to be called before gBattleCommunication[1]
// changes; afterwards the old cursor would stay on the screen.
void BattleDestroyYesNoCursorAt(void)
{
    static const u16 sBlank[2] = {0x20, 0x20};
    DrawYesNoCursor(sBlank);
}

// Writes a text entry that names a move: begin mark, kind, the move id with its low byte first,
// end mark. Move 300 (0x012C) is stored as 0x2C, 0x01.
void BufferMoveToLearnIntoBattleTextBuff2(void)
{
    gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff2[1] = B_BUFF_MOVE;
    gBattleTextBuff2[2] = (u8)gMoveToLearn;
    gBattleTextBuff2[3] = (u8)(gMoveToLearn >> 8);
    gBattleTextBuff2[4] = B_BUFF_EOS;
}

// --- The battle script interpreter ---

#include <cstdio>
#include <cstring>

#include "battle/battle_message.h"
#include "constants/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "pc_bytes.h"

// How the running script ends when it fails: as its own end would.
enum
{
    SCRIPT_RUN_ACTION,      // a turn action's script: the action tries to finish
    SCRIPT_RUN_EXECUTED,    // BattleScriptExecute: the saved main function resumes
    SCRIPT_RUN_PUSHED,      // BattleScriptPushCursorAndCallback: position and main function restored
    SCRIPT_RUN_SELECTION,   // a selection script: finished
};

// Set by RunOneCommand before each command. It tells EndFailedScript how the script was started
// and CountCommand which counter to use.
static u8 sRunMode;
// Counted commands of the running script outside selection. It goes back to 0 when a script starts
// or ends, so each one begins with the full budget.
static u32 sCommandsRun;
// One counter per battler, because the selection scripts of several battlers can take turns and
// must not use up each other's budget.
static u32 sSelectionCommandsRun[MAX_BATTLERS_COUNT];
static u8 sStartStackSize;   // the script stack's size when the script started
// Cleared before each command. Advance and JumpTo test it, so a handler that carries on after a
// failure can no longer move the script position.
static bool sScriptFailed;   // the running command ended its script

// --- The battle's variables that scripts may name ---

// Only inside one registered variable (PC_GAME_VAR, next to the battle's
// globals), for the operand's whole width.
u8 *BattleScriptVariableAt(PcAddr a, u32 size)
{
    if (a == 0 || size == 0)
        return nullptr;
    return (u8 *)PcVariableAt(a, size);
}

// --- Ending a script that fails ---

static void EndFailedScript(const char *why)
{
    sScriptFailed = true;
    fprintf(stderr, "battle: script at 0x%08X ended: %s\n", (unsigned)gBattlescriptCurrInstr, why);
    BattleScriptsStack *scripts = gBattleResources != nullptr ? gBattleResources->battleScriptsStack : nullptr;
    BattleCallbacksStack *callbacks =
        gBattleResources != nullptr ? gBattleResources->battleCallbackStack : nullptr;
    switch (sRunMode)
    {
    // Only this battler's selection is over. The shared command counter and the current action are
    // left alone because other work may depend on them.
    case SCRIPT_RUN_SELECTION:
        if (gBattleStruct != nullptr)
            gBattleStruct->selectionScriptFinished[gBattlerAttacker % MAX_BATTLERS_COUNT] = TRUE;
        return;
    case SCRIPT_RUN_EXECUTED:
    case SCRIPT_RUN_PUSHED:
        if (callbacks != nullptr && callbacks->size != 0 && callbacks->size <= BATTLE_SCRIPTS_STACK_SIZE)
        {
            if (scripts != nullptr && scripts->size > sStartStackSize)
                scripts->size = sStartStackSize;
            if (sRunMode == SCRIPT_RUN_PUSHED && scripts != nullptr && scripts->size != 0)
            {
                scripts->size--;
                gBattlescriptCurrInstr = scripts->ptr[scripts->size];
            }
            // Puts the saved main function back, so the next frame goes on with whatever started
            // the script.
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
static const u8 *CommandBytes(u32 n)
{
    u32 room = PcObjectRoom(gBattlescriptCurrInstr);
    // An address outside any known object has room 0. The cursor then covers nothing, and the
    // request for bytes fails instead of reading a stray pointer.
    PcByteCursor cursor = PcCursorOver(room != 0 ? PcPtrAt(gBattlescriptCurrInstr) : nullptr, room);
    const u8 *bytes = PcCursorTake(&cursor, n);
    if (bytes == nullptr)
        EndFailedScript("the command runs past its script");
    return bytes;
}

// Adds one to the budget counter of the running script. False means that the budget is spent and
// the script has been ended; the counter is reset so that the next script is not ended at once.
static bool CountCommand(void)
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

// Moves past a command of n bytes. The step is counted first, so a script that goes over its
// budget here stays where it is.
static void Advance(u32 n)
{
    if (!sScriptFailed && CountCommand())
        gBattlescriptCurrInstr += n;
}

// Jumps are counted like advances, which is what ends a script that only loops. The target is
// tested first, so a bad address ends the script rather than becoming the current position.
static void JumpTo(PcAddr target)
{
    if (sScriptFailed)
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
static u8 *Memory(PcAddr a, u32 size)
{
    u8 *p = BattleScriptVariableAt(a, size);
    if (p == nullptr)
        EndFailedScript("a memory operand names no battle variable");
    return p;
}

// Gives the running script a full budget again; the counters of selection scripts are not touched.
void ResetBattleScriptBudget(void)
{
    sCommandsRun = 0;
}

// --- Stacks ---

static bool PushScript(PcAddr position)
{
    BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
    if (stack->size >= BATTLE_SCRIPTS_STACK_SIZE)
    {
        EndFailedScript("the script stack is full");
        return false;
    }
    stack->ptr[stack->size++] = position;
    return true;
}

void BattleScriptPush(PcAddr position)
{
    PushScript(position);
}

// Saves the position of the command itself, not of the one after it, so a later pop runs that
// command again.
void BattleScriptPushCursor(void)
{
    PushScript(gBattlescriptCurrInstr);
}

void BattleScriptPop(void)
{
    BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
    // A size above the capacity is treated like an empty stack, because the entry below it would
    // lie outside the array.
    if (stack->size == 0 || stack->size > BATTLE_SCRIPTS_STACK_SIZE)
    {
        EndFailedScript("the script stack is empty");
        return;
    }
    stack->size--;
    gBattlescriptCurrInstr = stack->ptr[stack->size];
}

// Saves a main function to return to. A full stack is reported and refused, so the caller has to
// leave the battle as it was.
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

// The size is lowered first and then used as the index of the entry to restore.
static void PopCallback(void)
{
    BattleCallbacksStack *stack = gBattleResources->battleCallbackStack;
    if (stack->size != 0)
        stack->size--;
    if (stack->size < BATTLE_SCRIPTS_STACK_SIZE)
        gBattleMainFunc = stack->function[stack->size];
}

// Starts a script in place of the current main function, which is saved first and comes back when
// the script ends. A full stack leaves everything unchanged.
void BattleScriptExecute(PcAddr script)
{
    if (!PushCallback(gBattleMainFunc))
        return;
    // An action id left over from a finished action would make
    // RunBattleScriptCommands_PopCallbacksStack take the script for ended before its first
    // command.
    gCurrentActionFuncId = 0;
    gBattlescriptCurrInstr = script;
    sStartStackSize = gBattleResources->battleScriptsStack->size;
    sCommandsRun = 0;
    gBattleMainFunc = RunBattleScriptCommands_PopCallbacksStack;
}

// Interrupts the running script with another one that returns to it through end3. The room on the
// script stack is checked before the main function is saved, so a refusal leaves neither stack
// half changed.
void BattleScriptPushCursorAndCallback(PcAddr script)
{
    BattleScriptsStack *scripts = gBattleResources->battleScriptsStack;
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
    sRunMode = mode;
    sScriptFailed = false;
    const u8 *op = CommandBytes(1);
    if (op == nullptr)
        return;
    // The table has exactly this many entries, so a larger opcode must not reach it.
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

void HandleAction_RunBattleScript(void)
{
    if (gBattleControllerExecFlags == 0)
        RunOneCommand(SCRIPT_RUN_ACTION);
}

// A finishing action id is how the end commands tell this runner to stop: on the next call it
// restores the saved main function instead of running another command.
void RunBattleScriptCommands_PopCallbacksStack(void)
{
    if (gCurrentActionFuncId == B_ACTION_TRY_FINISH || gCurrentActionFuncId == B_ACTION_FINISHED)
    {
        PopCallback();
        return;
    }
    if (gBattleControllerExecFlags == 0)
        RunOneCommand(SCRIPT_RUN_EXECUTED);
}

// Waits for this battler's own controller bits, so battlers can choose independently. The
// battler's position is loaded into the shared one for the length of one command and then stored
// back; gBattlerAttacker stays set to the battler.
void RunSelectionBattleScriptCommand(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    if (gBattleControllerExecFlags & BattlerExecWaitMask(battler))
        return;
    gBattlerAttacker = battler;
    gBattlescriptCurrInstr = gSelectionBattleScripts[battler];
    RunOneCommand(SCRIPT_RUN_SELECTION);
    gSelectionBattleScripts[battler] = gBattlescriptCurrInstr;
}

// Maps a selector byte to a battler: 0 target, 1 attacker, 2 effect battler, 3 and 5 fainted, 10
// the scripting battler, 11 and 12 the left position of each side. Any other selector gives
// battler 0.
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
    // The battler globals can hold a number past the last battler, for example after a search that
    // found nobody. The script ends then, and callers have to test sScriptFailed, because the 0
    // returned is no real answer.
    if (battler >= MAX_BATTLERS_COUNT)
    {
        EndFailedScript("it selects a battler above 3");
        return 0;
    }
    return battler;
}

// Resets what one use of a move leaves behind before the next target or hit. The damage and
// critical multipliers must return to 1 because the damage formula multiplies by both, and entries
// 3 and 6 hold the pending effect and the miss reason.
void MoveValuesCleanUp(void)
{
    gHitMarker &= ~(0x40u | 0x4000u);
    gMoveResultFlags = 0;
    gBattleScripting.dmgMultiplier = 1;
    gCritMultiplier = 1;
    gBattleCommunication[3] = 0;
    gBattleCommunication[6] = 0;
}

// --- The flow and memory commands ---

static void Cmd_movevaluescleanup(void)
{
    MoveValuesCleanUp();
    Advance(1);
}

static void Cmd_setmultihit(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gMultiHitCounter = p[1];
    Advance(2);
}

static void Cmd_decrementmultihit(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    // The counter is lowered before the test, so a count of 3 jumps back twice and falls through
    // the third time.
    if (--gMultiHitCounter != 0)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

static void Cmd_goto(void)
{
    const u8 *p = CommandBytes(5);
    if (p != nullptr)
        JumpTo(PcLe32(p + 1));
}

// An unknown comparison code gives false, so the command falls through to the next one.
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
    // The width changes both the length and the place of the target: 11, 12 or 14 bytes, with the
    // target at offset 7, 8 or 10.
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

static void Cmd_jumpifbyte(void)
{
    JumpIfMemory(1);
}

static void Cmd_jumpifhalfword(void)
{
    JumpIfMemory(2);
}

static void Cmd_jumpifword(void)
{
    JumpIfMemory(4);
}

// The two arrays of an array command, or false (the script ended).
static bool TwoArrays(const u8 *p, u8 size, u8 **a, u8 **b)
{
    // With no bytes to look at, the addresses are not checked and the pointers are null; the
    // callers' loops then do not run.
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

static void Cmd_jumpifarrayequal(void)
{
    const u8 *p = CommandBytes(14);
    u8 *a, *b;
    if (p == nullptr || !TwoArrays(p, p[9], &a, &b))
        return;
    u32 i = 0;
    while (i < p[9] && a[i] == b[i])
        i++;
    // Reaching the end means that every byte matched. A length of 0 reaches it at once, so empty
    // arrays count as equal and the jump is taken.
    if (i == p[9])
        JumpTo(PcLe32(p + 10));
    else
        Advance(14);
}

static void Cmd_jumpifarraynotequal(void)
{
    const u8 *p = CommandBytes(14);
    u8 *a, *b;
    if (p == nullptr || !TwoArrays(p, p[9], &a, &b))
        return;
    u32 equal = 0;
    for (u32 i = 0; i < p[9]; i++)
        equal += a[i] == b[i];
    // Jumps when at least one byte differs. For a length of 0 both counts are 0 and the script
    // goes on.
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
    u32 value = width == 1 ? m[0] : width == 2 ? PcLe16(m) : PcLe32(m);
    u32 operand = width == 1 ? p[5] : width == 2 ? PcLe16(p + 5) : PcLe32(p + 5);
    switch (how)
    {
    case BYTE_SET: value = operand; break;
    case BYTE_ADD: value += operand; break;
    case BYTE_SUB: value -= operand; break;
    case BITS_OR: value |= operand; break;
    // The remaining kind clears the operand's bits: 0x0F with the operand 0x05 becomes 0x0A.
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

static void Cmd_setbyte(void) { ChangeMemory(1, BYTE_SET); }
static void Cmd_addbyte(void) { ChangeMemory(1, BYTE_ADD); }
static void Cmd_subbyte(void) { ChangeMemory(1, BYTE_SUB); }
static void Cmd_orbyte(void) { ChangeMemory(1, BITS_OR); }
static void Cmd_orhalfword(void) { ChangeMemory(2, BITS_OR); }
static void Cmd_orword(void) { ChangeMemory(4, BITS_OR); }
static void Cmd_bicbyte(void) { ChangeMemory(1, BITS_BIC); }
static void Cmd_bichalfword(void) { ChangeMemory(2, BITS_BIC); }
static void Cmd_bicword(void) { ChangeMemory(4, BITS_BIC); }

static void Cmd_copyarray(void)
{
    const u8 *p = CommandBytes(10);
    u8 *dst, *src;
    if (p == nullptr || !TwoArrays(p, p[9], &dst, &src))
        return;
    // Copies from the first byte upward, so overlapping arrays see bytes that this loop has
    // already written.
    for (u32 i = 0; i < p[9]; i++)
        dst[i] = src[i];
    Advance(10);
}

static void Cmd_copyarraywithindex(void)
{
    const u8 *p = CommandBytes(14);
    if (p == nullptr)
        return;
    u8 size = p[13];
    // The index address is checked even when the length is 0, so a bad one ends the script in any
    // case.
    u8 *index = Memory(PcLe32(p + 9), 1);
    if (index == nullptr)
        return;
    u8 *dst = size != 0 ? Memory(PcLe32(p + 1), size) : nullptr;
    if (size != 0 && dst == nullptr)
        return;
    for (u32 i = 0; i < size; i++)
    {
        // The index is read anew for every byte.
        u8 *src = Memory(PcLe32(p + 5) + i + *index, 1);
        if (src == nullptr)
            return;
        dst[i] = *src;
    }
    Advance(14);
}

// Stays at this position and counts one frame per run until the operand is reached, then clears
// the shared counter for the next wait.
static void Cmd_pause(void)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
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

static void Cmd_waitstate(void)
{
    // A selection script is held back by its own battler's bits alone, so there this command waits
    // for the other battlers' controllers too.
    if (gBattleControllerExecFlags == 0)
        Advance(1);
}

static void Cmd_return(void)
{
    // Popping moves the position without Advance or JumpTo, so the return is counted here to keep
    // every kind of loop within the budget.
    if (CountCommand())
        BattleScriptPop();
}

// Ends the script by setting the action to try to finish, which the runners and the action loop
// react to. It also clears the move result, which end2 keeps.
static void Cmd_end(void)
{
    gMoveResultFlags = 0;
    gActiveBattler = 0;
    gCurrentActionFuncId = B_ACTION_TRY_FINISH;
    sCommandsRun = 0;
}

static void Cmd_end2(void)
{
    gActiveBattler = 0;
    gCurrentActionFuncId = B_ACTION_TRY_FINISH;
    sCommandsRun = 0;
}

// Ends a script started by BattleScriptPushCursorAndCallback, so it pops both the saved position
// and the saved main function.
static void Cmd_end3(void)
{
    BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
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

// Saves the position five bytes on, just behind this command, and jumps. The target is tested
// before the push, so a bad call leaves no stray return position.
static void Cmd_call(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    PcAddr target = PcLe32(p + 1);
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a call leaves the scripts");
        return;
    }
    if (PushScript(gBattlescriptCurrInstr + 5))
        JumpTo(target);
}

static void Cmd_endselectionscript(void)
{
    if (gBattleStruct != nullptr)
        gBattleStruct->selectionScriptFinished[gBattlerAttacker % MAX_BATTLERS_COUNT] = TRUE;
    // In a selection script the position stays here, since the finished flag is what the battle
    // looks at. The battler's budget counter is reset for its next selection script.
    if (sRunMode == SCRIPT_RUN_SELECTION)
    {
        sSelectionCommandsRun[gBattlerAttacker % MAX_BATTLERS_COUNT] = 0;
        return;
    }
    // Anywhere else it never advances: it counts, so the budget ends the script.
    CountCommand();
}

// --- The attack pipeline ---

#include "battle/battle_ai_script_commands.h"
#include "battle/battle_scripts.h"
#include "battle/battle_util.h"
#include "battle_scene/battle_controller_elder_old_man.h"
#include "critter/critter_info.h"
#include "critter/critterdex.h"
#include "system/random.h"

PC_ASSET_DATA(u8, gTypeEffectiveness, TYPE_EFFECTIVENESS_CAPACITY);
PC_ASSET_DATA(u8, sAccuracyStageRatio12, 2);
PC_ASSET_DATA(u16, sCriticalHitChance, CRITICAL_HIT_STAGES_COUNT);
PC_ASSET_DATA(u32, sStatusFlagsForMoveEffects, MOVE_EFFECTS_TABLE_COUNT);
PC_ASSET_DATA(PcAddr, sMoveEffectBS_Ptrs, MOVE_EFFECT_SCRIPTS_COUNT);
PC_ASSET_ADDRS(sMoveEffectBS_Ptrs, 0, sizeof(PcAddr));
PC_ASSET_DATA(u16, gTrappingMoves, TRAPPING_MOVES_COUNT);

// The accuracy ratios of the combined stages 0-11; stage 12's is game data.
static const u8 sAccuracyStageRatios[STAT_STAGE_MAX][2] = {
    {33, 100}, {36, 100}, {43, 100}, {50, 100}, {60, 100}, {75, 100},
    {1, 1},    {133, 100}, {166, 100}, {2, 1},  {233, 100}, {133, 50},
};

#define MOVE_TRANSFORM 144
#define MOVE_SUBSTITUTE 164
#define MOVE_CURSE 174
#define MOVE_PAIN_SPLIT 220
#define MOVE_MAGIC_COAT 277
#define MOVE_SNATCH 289

#define ABILITY_CRIT_ARMOR_A 4
#define ABILITY_PARALYSIS_IMMUNE 7
#define ABILITY_SAND_VEIL 8
#define ABILITY_WEATHER_CANCEL_A 13
#define ABILITY_COMPOUND_EYES 14
#define ABILITY_SLEEP_IMMUNE_A 15
#define ABILITY_POISON_IMMUNE 17
#define ABILITY_SHIELD_DUST 19
#define ABILITY_CONFUSION_IMMUNE 20
#define ABILITY_WONDER_GUARD 25
#define ABILITY_LEVITATE 26
#define ABILITY_NO_STAT_LOSS_A 29
#define ABILITY_MOVE_REDIRECT 31
#define ABILITY_DOUBLE_EFFECT_CHANCE 32
#define ABILITY_FLINCH_IMMUNE 39
#define ABILITY_FREEZE_IMMUNE 40
#define ABILITY_BURN_IMMUNE 41
#define ABILITY_SOUNDPROOF 43
#define ABILITY_KEEPS_ACCURACY 51
#define ABILITY_KEEPS_ATTACK 52
#define ABILITY_HUSTLE 55
#define ABILITY_STICKY_HOLD 60
#define ABILITY_SLEEP_IMMUNE_B 72
#define ABILITY_NO_STAT_LOSS_B 73
#define ABILITY_CRIT_ARMOR_B 75
#define ABILITY_WEATHER_CANCEL_B 77

#define EFFECT_ALWAYS_HIT 17
#define EFFECT_BIDE 26
#define EFFECT_TWO_TURN_A 39
#define EFFECT_HIGH_CRITICAL 43
#define EFFECT_TWO_TURN_HIGH_CRITICAL 75
#define EFFECT_ALWAYS_HIT_B 78
#define EFFECT_FALSE_SWIPE 101
#define EFFECT_TWO_TURN_B 145
#define EFFECT_TWO_TURN_C 151
#define EFFECT_THUNDER 152
#define EFFECT_TWO_TURN_D 155
#define EFFECT_HIGH_CRITICAL_B 200
#define EFFECT_HIGH_CRITICAL_C 209

#define HOLD_EFFECT_EVASION_UP 22
#define HOLD_EFFECT_FOCUS_BAND 39
#define HOLD_EFFECT_CRIT_UP 41
#define HOLD_EFFECT_SPECIES_CRIT_A 63
#define HOLD_EFFECT_SPECIES_CRIT_B 66
#define SPECIES_CRIT_A 113
#define SPECIES_CRIT_B 83

#define TYPE_NORMAL 0
#define TYPE_POISON 3
#define TYPE_GROUND 4
#define TYPE_GHOST 7
#define TYPE_STEEL 8
#define TYPE_FIRE 10
#define TYPE_ELECTRIC 13
#define TYPE_ICE 15
// Whether damage is physical follows from the type alone: types 0 to 8 are physical, the higher
// ones special.
#define IS_TYPE_PHYSICAL(type) ((type) <= TYPE_STEEL)

#define MOVE_TARGET_DEPENDS 0x01
#define MOVE_TARGET_BOTH_FOES 0x08
#define MOVE_TARGET_FOES_AND_ALLY 0x20
#define MOVE_TARGET_OPPONENTS_FIELD 0x40
#define FLAG_PROTECT_AFFECTED 0x02
#define FLAG_MAGIC_COAT_AFFECTED 0x04
#define FLAG_SNATCH_AFFECTED 0x08

#define B_WEATHER_RAIN 0x07
#define B_WEATHER_SANDSTORM 0x18
// The three states in which a battler is out of reach of most moves during the first turn of a
// two-turn move.
#define STATUS3_SEMI_INVULNERABLE (STATUS3_ON_AIR | STATUS3_UNDERGROUND | STATUS3_UNDERWATER)

#define TRAINER_SECRET_BASE 1024
#define ITEM_FIRST_MAIL 121
#define ITEM_LAST_MAIL 132

#define SE_NOT_EFFECTIVE 12
#define SE_EFFECTIVE 13
#define SE_SUPER_EFFECTIVE 14

#define STRINGID_USEDMOVE 4
#define STRINGID_ITDOESNTAFFECT 27
#define STRINGID_SUBSTITUTEDAMAGED 128
#define STRINGID_ENDUREDHIT 153
#define STRINGID_CRITICALHIT 217
#define STRINGID_ONEHITKO 218
#define STRINGID_NOTVERYEFFECTIVE 221
#define STRINGID_SUPEREFFECTIVE 222
#define STRINGID_BUTITFAILED 229
#define STRINGID_STATSHARPLY 209
#define STRINGID_STATROSE 210
#define STRINGID_STATHARSHLY 211
#define STRINGID_STATFELL 212

#define MULTISTRING_CHOOSER 5
#define MISS_TYPE 6
#define MSG_DISPLAY 7
#define MOVE_EFFECT_BYTE 3

// The tutorial state flags the first battle tests.
#define FIRST_BATTLE_MSG_FLAG_INFLICT_DMG 1
#define FIRST_BATTLE_MSG_FLAG_STAT_CHG 2

static const BattleMove sNoMove = {};

// An id past the table, such as the 0xFFFF used for no move, reads as a move of power 0, effect 0
// and no flags, so callers need no test of their own.
static const BattleMove &MoveOf(u16 move)
{
    return move < MOVES_COUNT ? gBattleMoves[move] : sNoMove;
}

// Battler numbers come from globals and script data; the remainder keeps them within the battler
// arrays.
static u8 Battler(u8 battler)
{
    return battler % MAX_BATTLERS_COUNT;
}

static BattleCritter &Mon(u8 battler)
{
    return gBattleCritters[Battler(battler)];
}

static u8 Attacker(void)
{
    return Battler(gBattlerAttacker);
}

static u8 Target(void)
{
    return Battler(gBattlerTarget);
}

static u8 DynamicMoveType(void)
{
    return gBattleStruct != nullptr ? gBattleStruct->dynamicMoveType : 0;
}

// The current move's type: the dynamic type first.
static u8 CurrentMoveType(u16 move)
{
    u8 dynamic = DynamicMoveType();
    // The two top bits of the dynamic value are marks and not part of the type: 0x8A means type
    // 10. A nonzero value overrides the move's type even when the type in it is 0.
    return dynamic != 0 ? (u8)(dynamic & 0x3F) : MoveOf(move).type;
}

// No battler with hit points cancels the weather.
static bool WeatherHasEffect(void)
{
    return AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CANCEL_A, 0, 0) == 0 &&
           AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, ABILITY_WEATHER_CANCEL_B, 0, 0) == 0;
}

static bool HasType(u8 battler, u8 type)
{
    return Mon(battler).type1 == type || Mon(battler).type2 == type;
}

// The position right after the current command pushed, then a jump to
// target; nothing is pushed when target names no script (the script ends).
static void PushAndJump(u32 pushOffset, PcAddr target)
{
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    // The offset decides what happens after the called script returns: the command's own length
    // goes on behind it, while 0 runs the same command again. A handler that uses 0 has to clear
    // the condition that brought it here, or it would repeat until the budget ends it.
    if (PushScript(gBattlescriptCurrInstr + pushOffset))
        JumpTo(target);
}

static void PushAndJumpLabel(u32 pushOffset, const u8 *label)
{
    PushAndJump(pushOffset, BattleScriptLabel(label));
}

static void JumpLabel(const u8 *label)
{
    JumpTo(BattleScriptLabel(label));
}

// --- The type chart ---

// Calls visit for every entry up to the end mark or the object's end; with
// foresightStop the walk also ends at the separator. A chart the pack left
// all zero has no entries.
template <typename Visit>
static void WalkTypeChart(bool foresightStop, Visit visit)
{
    static_assert(TYPE_EFFECTIVENESS_CAPACITY % 3 == 0);
    // Without this test an all-zero chart would read as entries that make type 0 useless against
    // type 0.
    bool empty = true;
    for (u32 i = 0; i < TYPE_EFFECTIVENESS_CAPACITY && empty; i++)
        empty = gTypeEffectiveness[i] == 0;
    if (empty)
        return;
    for (u32 i = 0; i + 3 <= TYPE_EFFECTIVENESS_CAPACITY; i += 3)
    {
        u8 first = gTypeEffectiveness[i];
        if (first == TYPE_CHART_END)
            return;
        // The separator is a marker row and not an entry. The rows behind it do not count against
        // a target under foresight; otherwise the marker is skipped and the walk goes on.
        if (first == TYPE_CHART_FORESIGHT)
        {
            if (foresightStop)
                return;
            continue;
        }
        if (!visit(first, gTypeEffectiveness[i + 1], gTypeEffectiveness[i + 2]))
            return;
    }
}

// The product is formed in 64 bits so that a large damage value does not overflow before the
// division, which drops the fraction.
static s32 MulDiv(s32 value, s32 mul, s32 div)
{
    return (s32)((s64)value * mul / div);
}

// Keeps the effectiveness flags over a target's two types. Opposite results cancel: a
// super-effective hit on one type and a resisted one on the other leave neither flag. A no-effect
// result removes both and blocks later changes, and a move without power gets no effectiveness
// flag.
static void ModulateFlags(u8 multiplier, u16 move, u8 *flags)
{
    switch (multiplier)
    {
    case TYPE_MUL_NO_EFFECT:
        *flags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
        *flags &= ~(MOVE_RESULT_NOT_VERY_EFFECTIVE | MOVE_RESULT_SUPER_EFFECTIVE);
        break;
    case TYPE_MUL_NOT_EFFECTIVE:
        if (MoveOf(move).power != 0 && !(*flags & MOVE_RESULT_NO_EFFECT))
        {
            if (*flags & MOVE_RESULT_SUPER_EFFECTIVE)
                *flags &= ~MOVE_RESULT_SUPER_EFFECTIVE;
            else
                *flags |= MOVE_RESULT_NOT_VERY_EFFECTIVE;
        }
        break;
    case TYPE_MUL_SUPER_EFFECTIVE:
        if (MoveOf(move).power != 0 && !(*flags & MOVE_RESULT_NO_EFFECT))
        {
            if (*flags & MOVE_RESULT_NOT_VERY_EFFECTIVE)
                *flags &= ~MOVE_RESULT_NOT_VERY_EFFECTIVE;
            else
                *flags |= MOVE_RESULT_SUPER_EFFECTIVE;
        }
        break;
    }
}

// Applies one type's multiplier to the shared damage and to the caller's flags. Damage that halves
// to nothing is raised to 1, while a multiplier of 0 leaves it at 0.
void ModulateDmgByType2(u8 multiplier, u16 move, u8 *flags)
{
    gBattleMoveDamage = MulDiv(gBattleMoveDamage, multiplier, 10);
    if (gBattleMoveDamage == 0 && multiplier != 0)
        gBattleMoveDamage = 1;
    ModulateFlags(multiplier, move, flags);
}

void ModulateDmgByType(u8 multiplier)
{
    ModulateDmgByType2(multiplier, gCurrentMove, &gMoveResultFlags);
}

// Wonder guard lets through only a purely super-effective result.
static bool WonderGuardStops(u8 flags)
{
    return !(flags & MOVE_RESULT_SUPER_EFFECTIVE) ||
           (flags & (MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE)) ==
               (MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE);
}

static void ApplySameTypeBonus(u8 attacker, u8 moveType)
{
    // A move that shares a type with its user gains half again: 41 becomes 61.
    if (HasType(attacker, moveType))
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 15, 10);
}

// A stopped move must not count as having landed, so the target's last landed move and last hit
// type are cleared along with setting the reason.
static void MissedTarget(u8 reason)
{
    gLastLandedMoves[Target()] = 0;
    gLastHitByType[Target()] = 0;
    gBattleCommunication[MISS_TYPE] = reason;
}

// Applies the type rules to damage that is already calculated, in this order: the same-type bonus,
// the levitate immunity or the chart, then wonder guard, which needs the chart's final flags.
static void Cmd_typecalc(void)
{
    // This move takes no part in the type rules, so its damage gets neither bonus nor weakness.
    if (gCurrentMove == MOVE_STRUGGLE)
    {
        Advance(1);
        return;
    }
    u8 attacker = Attacker(), target = Target();
    u8 moveType = CurrentMoveType(gCurrentMove);
    ApplySameTypeBonus(attacker, moveType);
    if (Mon(target).ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
        MissedTarget(B_MSG_LEVITATED);
        gLastUsedAbility = ABILITY_LEVITATE;
        RecordAbilityBattle(target, ABILITY_LEVITATE);
    }
    else
    {
        const BattleCritter &def = Mon(target);
        WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
            if (atk == moveType)
            {
                // A target whose two types are the same is affected once by an entry, because the
                // second test is reached only when the first fails.
                if (defType == def.type1)
                    ModulateDmgByType(mul);
                else if (defType == def.type2)
                    ModulateDmgByType(mul);
            }
            return true;
        });
    }
    // Asks for a turn on which the move strikes, so the charging turn of a two-turn move is not
    // stopped by wonder guard.
    if (Mon(target).ability == ABILITY_WONDER_GUARD && AttacksThisTurn(attacker, gCurrentMove) == 2 &&
        MoveOf(gCurrentMove).power != 0 && WonderGuardStops(gMoveResultFlags))
    {
        gLastUsedAbility = ABILITY_WONDER_GUARD;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        MissedTarget(B_MSG_WONDER_GUARD);
        RecordAbilityBattle(target, ABILITY_WONDER_GUARD);
    }
    if (gMoveResultFlags & MOVE_RESULT_DOESNT_AFFECT_FOE)
        gProtectStructs[attacker].targetNotAffected = 1;
    Advance(1);
}

// The variant that leaves damage alone. Resisted and super-effective hits are collected in a local
// value that serves the wonder guard test, so of the chart's results the shared flags receive just
// the no-effect one. The move's own type is used, not the dynamic one.
static void Cmd_typecalc2(void)
{
    u8 attacker = Attacker(), target = Target();
    u8 moveType = MoveOf(gCurrentMove).type;
    u8 noted = 0;
    const BattleCritter &def = Mon(target);
    if (def.ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
    {
        gLastUsedAbility = ABILITY_LEVITATE;
        gMoveResultFlags |= MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
        gLastLandedMoves[target] = 0;
        gBattleCommunication[MISS_TYPE] = B_MSG_LEVITATED;
        RecordAbilityBattle(target, ABILITY_LEVITATE);
    }
    else
    {
        WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
            if (atk != moveType || (defType != def.type1 && defType != def.type2))
                return true;
            if (mul == TYPE_MUL_NO_EFFECT)
            {
                gMoveResultFlags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
                // No further entry could change the outcome once the target is immune.
                return false;
            }
            if (mul == TYPE_MUL_NOT_EFFECTIVE)
                noted |= MOVE_RESULT_NOT_VERY_EFFECTIVE;
            if (mul == TYPE_MUL_SUPER_EFFECTIVE)
                noted |= MOVE_RESULT_SUPER_EFFECTIVE;
            return true;
        });
    }
    if (def.ability == ABILITY_WONDER_GUARD && AttacksThisTurn(attacker, gCurrentMove) == 2 &&
        MoveOf(gCurrentMove).power != 0 && WonderGuardStops(noted))
    {
        gLastUsedAbility = ABILITY_WONDER_GUARD;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        MissedTarget(B_MSG_WONDER_GUARD);
        RecordAbilityBattle(target, ABILITY_WONDER_GUARD);
    }
    if (gMoveResultFlags & MOVE_RESULT_DOESNT_AFFECT_FOE)
        gProtectStructs[attacker].targetNotAffected = 1;
    Advance(1);
}

// Gives the result flags as the return value instead of changing the shared ones, but still
// changes gBattleMoveDamage. Callers that only want the flags have to save the damage themselves.
u8 TypeCalc(u16 move, u8 attacker, u8 defender)
{
    u8 flags = 0;
    if (move == MOVE_STRUGGLE)
        return 0;
    u8 moveType = MoveOf(move).type;
    ApplySameTypeBonus(attacker, moveType);
    const BattleCritter &def = Mon(defender);
    if (def.ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
        return MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
    WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
        if (atk == moveType)
        {
            if (defType == def.type1)
                ModulateDmgByType2(mul, move, &flags);
            else if (defType == def.type2)
                ModulateDmgByType2(mul, move, &flags);
        }
        return true;
    });
    if (def.ability == ABILITY_WONDER_GUARD && !(flags & MOVE_RESULT_MISSED) && AttacksThisTurn(attacker, move) == 2 &&
        WonderGuardStops(flags) && MoveOf(move).power != 0)
        flags |= MOVE_RESULT_MISSED;
    return flags;
}

// Judges a move against a species and an ability that need not be on the field. There is no
// attacker, so no same-type bonus, and no foresight; wonder guard is reported as the no-effect
// flag rather than as a miss.
u8 AI_TypeCalc(u16 move, u16 targetSpecies, u8 targetAbility)
{
    u8 flags = 0;
    if (move == MOVE_STRUGGLE)
        return 0;
    u8 moveType = MoveOf(move).type;
    if (targetAbility == ABILITY_LEVITATE && moveType == TYPE_GROUND)
        return MOVE_RESULT_MISSED | MOVE_RESULT_DOESNT_AFFECT_FOE;
    // A species past the table keeps type 0 for both, so the chart still has something to compare
    // with.
    u8 type1 = 0, type2 = 0;
    if (targetSpecies < NUM_SPECIES_INFO)
    {
        type1 = gSpeciesInfo[targetSpecies].types[0];
        type2 = gSpeciesInfo[targetSpecies].types[1];
    }
    WalkTypeChart(false, [&](u8 atk, u8 defType, u8 mul) {
        if (atk == moveType)
        {
            if (defType == type1)
                ModulateDmgByType2(mul, move, &flags);
            else if (defType == type2)
                ModulateDmgByType2(mul, move, &flags);
        }
        return true;
    });
    if (targetAbility == ABILITY_WONDER_GUARD && WonderGuardStops(flags) && MoveOf(move).power != 0)
        flags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
    return flags;
}

// --- Accuracy ---

void JumpIfMoveFailed(u8 length, u16 move)
{
    // The failure address needs five bytes, so at least that many are fetched even for a shorter
    // length.
    const u8 *p = CommandBytes(length < 5 ? 5 : length);
    if (p == nullptr)
        return;
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        gLastLandedMoves[Target()] = 0;
        gLastHitByType[Target()] = 0;
        JumpTo(PcLe32(p + 1));
        return;
    }
    TrySetDestinyBondToHappen();
    // A nonzero answer means that the ability has taken the move over and decided where the script
    // goes, so advancing here would skip part of it.
    if (AbilityBattleEffects(ABILITYEFFECT_ABSORBING, gBattlerTarget, 0, 0, move) != 0)
        return;
    Advance(length);
}

static bool BlockedByProtect(void)
{
    return gProtectStructs[Target()].protected_ && (MoveOf(gCurrentMove).flags & FLAG_PROTECT_AFFECTED);
}

// TRUE means that the script position has been dealt with and the caller must return. The missed
// flag is set first, because JumpIfMoveFailed jumps on it.
bool8 JumpIfMoveAffectedByProtect(u16 move)
{
    if (!BlockedByProtect())
        return FALSE;
    gMoveResultFlags |= MOVE_RESULT_MISSED;
    JumpIfMoveFailed(7, move);
    gBattleCommunication[MISS_TYPE] = B_MSG_PROTECTED;
    return TRUE;
}

// Settles a check without a roll. It returns TRUE in both cases, which tells the caller that the
// script has already moved on.
static bool8 AccuracyDecided(bool hit, u16 move)
{
    if (!hit)
        gMoveResultFlags |= MOVE_RESULT_MISSED;
    JumpIfMoveFailed(7, move);
    return TRUE;
}

// Handles the cases that need no roll, in order: a sure hit beats everything, then targets out of
// reach are missed, then moves that cannot miss hit. FALSE asks the caller to roll.
bool8 AccuracyCalcHelper(u16 move)
{
    u8 attacker = Attacker(), target = Target();
    if ((gStatuses3[target] & STATUS3_ALWAYS_HITS) && gDisableStructs[target].battlerWithSureHit == attacker)
        return AccuracyDecided(true, move);
    if (!(gHitMarker & HITMARKER_IGNORE_ON_AIR) && (gStatuses3[target] & STATUS3_ON_AIR))
        return AccuracyDecided(false, move);
    // Each marker that lets a move reach a hidden target serves one check. It is cleared here so
    // that it does not carry over to the next move.
    gHitMarker &= ~HITMARKER_IGNORE_ON_AIR;
    if (!(gHitMarker & HITMARKER_IGNORE_UNDERGROUND) && (gStatuses3[target] & STATUS3_UNDERGROUND))
        return AccuracyDecided(false, move);
    gHitMarker &= ~HITMARKER_IGNORE_UNDERGROUND;
    if (!(gHitMarker & HITMARKER_IGNORE_UNDERWATER) && (gStatuses3[target] & STATUS3_UNDERWATER))
        return AccuracyDecided(false, move);
    gHitMarker &= ~HITMARKER_IGNORE_UNDERWATER;
    if (WeatherHasEffect() && (gBattleWeather & B_WEATHER_RAIN) && MoveOf(move).effect == EFFECT_THUNDER)
        return AccuracyDecided(true, move);
    if (MoveOf(move).effect == EFFECT_ALWAYS_HIT || MoveOf(move).effect == EFFECT_ALWAYS_HIT_B)
        return AccuracyDecided(true, move);
    return FALSE;
}

// Called after a failed roll to replace the plain miss message by the reason that would have
// stopped the move anyway, levitate or wonder guard. It changes messages and flags, not damage.
void CheckWonderGuardAndLevitate(void)
{
    if (gCurrentMove == MOVE_STRUGGLE || MoveOf(gCurrentMove).power == 0)
        return;
    u8 attacker = Attacker(), target = Target();
    u8 moveType = CurrentMoveType(gCurrentMove);
    const BattleCritter &def = Mon(target);
    if (def.ability == ABILITY_LEVITATE && moveType == TYPE_GROUND)
    {
        gLastUsedAbility = ABILITY_LEVITATE;
        gBattleCommunication[MISS_TYPE] = B_MSG_LEVITATED;
        RecordAbilityBattle(target, ABILITY_LEVITATE);
        return;
    }
    bool weak = false, resisted = false;
    WalkTypeChart(def.status2 & STATUS2_FORESIGHT, [&](u8 atk, u8 defType, u8 mul) {
        if (atk != moveType || (defType != def.type1 && defType != def.type2))
            return true;
        // Unlike the second type calculation, the walk goes on after an immunity, because weak and
        // resisted are still needed for the test below.
        if (mul == TYPE_MUL_NO_EFFECT)
        {
            gMoveResultFlags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
            gProtectStructs[attacker].targetNotAffected = 1;
        }
        else if (mul == TYPE_MUL_SUPER_EFFECTIVE)
            weak = true;
        else if (mul == TYPE_MUL_NOT_EFFECTIVE)
            resisted = true;
        return true;
    });
    // Only a hit that is super-effective and not resisted gets past wonder guard, so every other
    // mix sets its message.
    if (def.ability == ABILITY_WONDER_GUARD && AttacksThisTurn(attacker, gCurrentMove) == 2 &&
        ((!weak && !resisted) || resisted))
    {
        gLastUsedAbility = ABILITY_WONDER_GUARD;
        gBattleCommunication[MISS_TYPE] = B_MSG_WONDER_GUARD;
        RecordAbilityBattle(target, ABILITY_WONDER_GUARD);
    }
}

// Decides whether the move hits. The operands are the failure address and a move id, where 0
// stands for the current move and 0xFFFE and 0xFFFF skip the roll. Later rules depend on the
// earlier ones, so their order matters.
static void Cmd_accuracycheck(void)
{
    const u8 *p = CommandBytes(7);
    if (p == nullptr)
        return;
    u16 move = PcLe16(p + 5);
    u8 attacker = Attacker(), target = Target();
    if ((gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE) && GetBattlerSide(attacker) == B_SIDE_PLAYER)
    {
        // The power is that of the operand's move, read before 0 means the
        // current move.
        bool power = MoveOf(move).power != 0;
        // In the first battle the player's damaging moves cannot miss until the damage message was
        // shown, nor the others until the stat message was.
        if ((!BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_MSG_FLAG_INFLICT_DMG) && power) ||
            (!BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_MSG_FLAG_STAT_CHG) && !power))
        {
            JumpIfMoveFailed(7, move);
            return;
        }
    }
    if (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE)
    {
        JumpIfMoveFailed(7, move);
        return;
    }
    // Both special ids test only whether the target can be reached and is not protected. 0xFFFF
    // also honours an earlier sure hit, which gets past a hidden target.
    if (move == 0xFFFE || move == 0xFFFF)
    {
        if (move == 0xFFFF && (gStatuses3[target] & STATUS3_ALWAYS_HITS) &&
            gDisableStructs[target].battlerWithSureHit == attacker)
            Advance(7);
        else if (gStatuses3[target] & STATUS3_SEMI_INVULNERABLE)
            JumpTo(PcLe32(p + 1));
        else if (!JumpIfMoveAffectedByProtect(0))
            Advance(7);
        return;
    }
    if (move == 0)
        move = gCurrentMove;
    u8 moveType = CurrentMoveType(move);
    // Either call returning true has already moved the script; rolling after it would move it a
    // second time.
    if (JumpIfMoveAffectedByProtect(move) || AccuracyCalcHelper(move))
        return;

    s32 stage;
    if (Mon(target).status2 & STATUS2_FORESIGHT)
        stage = Mon(attacker).statStages[STAT_ACC];
    else
        stage = Mon(attacker).statStages[STAT_ACC] + STAT_STAGE_NEUTRAL - Mon(target).statStages[STAT_EVASION];
    if (stage < 0)
        stage = 0;
    if (stage > STAT_STAGE_MAX)
        stage = STAT_STAGE_MAX;

    s32 accuracy = MoveOf(move).accuracy;
    if (WeatherHasEffect() && (gBattleWeather & B_WEATHER_SUN) && MoveOf(move).effect == EFFECT_THUNDER)
        accuracy = 50;
    s32 dividend = stage < STAT_STAGE_MAX ? sAccuracyStageRatios[stage][0] : sAccuracyStageRatio12[0];
    s32 divisor = stage < STAT_STAGE_MAX ? sAccuracyStageRatios[stage][1] : sAccuracyStageRatio12[1];
    // The ratio for the highest stage comes from game data, so a zero divisor there has to be
    // caught before the division.
    if (divisor == 0)
        divisor = 1;
    // At stage 4 a move of accuracy 90 gets 60 * 90 / 100 = 54. The factors below are applied one
    // after another and each drops its fraction, so changing their order can change the result.
    s32 calc = dividend * accuracy / divisor;
    if (Mon(attacker).ability == ABILITY_COMPOUND_EYES)
        calc = calc * 130 / 100;
    if (WeatherHasEffect() && Mon(target).ability == ABILITY_SAND_VEIL && (gBattleWeather & B_WEATHER_SANDSTORM))
        calc = calc * 80 / 100;
    if (Mon(attacker).ability == ABILITY_HUSTLE && IS_TYPE_PHYSICAL(moveType))
        calc = calc * 80 / 100;
    u8 holdEffect = GetBattlerHoldEffect(target);
    u8 param = GetBattlerHoldEffectParam(target);
    gPotentialItemEffectBattler = target;
    if (holdEffect == HOLD_EFFECT_EVASION_UP)
        calc = calc * (100 - param) / 100;

    // The roll runs from 1 to 100 and misses when it is above the calculated value: 54 hits on 1
    // to 54, and 100 or more cannot miss.
    u16 roll = (u16)(Random() % 100 + 1);
    if ((u16)calc < roll)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        u8 targets = MoveOf(move).target;
        // A move aimed at several battlers in a double battle uses a message of its own.
        if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) &&
            (targets == MOVE_TARGET_BOTH_FOES || targets == MOVE_TARGET_FOES_AND_ALLY))
            gBattleCommunication[MISS_TYPE] = B_MSG_AVOIDED_DOUBLE;
        else
            gBattleCommunication[MISS_TYPE] = B_MSG_MISSED;
        CheckWonderGuardAndLevitate();
    }
    JumpIfMoveFailed(7, move);
}

static void Cmd_jumpifaffectedbyprotect(void)
{
    if (CommandBytes(5) == nullptr)
        return;
    if (BlockedByProtect())
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        // The missed flag was just set, so this takes the jump to the failure address.
        JumpIfMoveFailed(5, 0);
        gBattleCommunication[MISS_TYPE] = B_MSG_PROTECTED;
    }
    else
        Advance(5);
}

// --- Cancel checks, the used move and PP ---

static bool TwoTurnMoveEffect(u8 effect)
{
    return effect == EFFECT_BIDE || effect == EFFECT_TWO_TURN_A || effect == EFFECT_TWO_TURN_HIGH_CRITICAL ||
           effect == EFFECT_TWO_TURN_B || effect == EFFECT_TWO_TURN_C || effect == EFFECT_TWO_TURN_D;
}

// The gates a move passes before its script goes on, in a fixed order: battle over, user fainted,
// status and abilities, PP, obedience, magic coat, snatch, redirection, protection. A gate that
// takes over returns without advancing.
static void Cmd_attackcanceler(void)
{
    if (gBattleOutcome != 0)
    {
        gCurrentActionFuncId = B_ACTION_FINISHED;
        return;
    }
    u8 attacker = Attacker(), target = Target();
    // A user that fainted before its turn goes straight to the move end, marked as unable to move,
    // so the later steps do not take the move as used.
    if (Mon(attacker).hp == 0 && !(gHitMarker & HITMARKER_NO_ATTACKSTRING))
    {
        gHitMarker |= HITMARKER_UNABLE_TO_USE_MOVE;
        JumpLabel(BattleScript_MoveEnd);
        return;
    }
    if (AtkCanceller_UnableToUseMove() != 0)
        return;
    if (AbilityBattleEffects(ABILITYEFFECT_MOVES_BLOCK, gBattlerTarget, 0, 0, 0) != 0)
        return;
    // A battler locked into a move over several turns has paid for it already. It may go on
    // without PP and does not have to obey again.
    bool locked = Mon(attacker).status2 & STATUS2_MULTIPLETURNS;
    if (Mon(attacker).pp[gCurrMovePos % MAX_CRITTER_MOVES] == 0 && gCurrentMove != MOVE_STRUGGLE &&
        !(gHitMarker & (HITMARKER_ALLOW_NO_PP | HITMARKER_NO_ATTACKSTRING)))
    {
        if (!locked)
        {
            gMoveResultFlags |= MOVE_RESULT_MISSED;
            JumpLabel(BattleScript_NoPPForMove);
            return;
        }
    }
    else
    {
        gHitMarker &= ~HITMARKER_ALLOW_NO_PP;
        if (!(gHitMarker & HITMARKER_OBEYS) && !locked)
        {
            switch (IsCritterDisobedient())
            {
            case 0:
                break;
            case 2:
                // Remembered so that the obedience roll is not made a second time when the attack
                // goes through this command again.
                gHitMarker |= HITMARKER_OBEYS;
                return;
            default:
                gMoveResultFlags |= MOVE_RESULT_MISSED;
                return;
            }
        }
    }
    gHitMarker |= HITMARKER_OBEYS;

    const BattleMove &move = MoveOf(gCurrentMove);
    if (gProtectStructs[target].bounceMove && (move.flags & FLAG_MAGIC_COAT_AFFECTED))
    {
        PressurePPLose(attacker, target, MOVE_MAGIC_COAT);
        // Cleared before the push with offset 0: the command runs again after the bounce and would
        // otherwise bounce the move forever.
        gProtectStructs[target].bounceMove = 0;
        PushAndJumpLabel(0, BattleScript_MagicCoatBounce);
        return;
    }
    // Looks through the battlers in turn order, so of several waiting thieves the one who acts
    // first takes the move. Its mark is cleared because this command runs again.
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
    {
        u8 b = Battler(gBattlerByTurnOrder[i]);
        if ((move.flags & FLAG_SNATCH_AFFECTED) && gProtectStructs[b].stealMove)
        {
            PressurePPLose(attacker, b, MOVE_SNATCH);
            gProtectStructs[b].stealMove = 0;
            gBattleScripting.battler = b;
            PushAndJumpLabel(0, BattleScript_SnatchedMove);
            return;
        }
    }
    if (gSpecialStatuses[target].lightningRodRedirected)
    {
        // The redirect mark is used up here, so when the command runs again after the message the
        // attack goes on.
        gSpecialStatuses[target].lightningRodRedirected = 0;
        gLastUsedAbility = ABILITY_MOVE_REDIRECT;
        PushAndJumpLabel(0, BattleScript_TookAttack);
        RecordAbilityBattle(target, ABILITY_MOVE_REDIRECT);
        return;
    }
    // Protection does not stop a curse from a user that is no ghost, nor the first turn of a
    // two-turn move. The command still advances here; the missed flag makes the later checks fail
    // the move.
    if (gProtectStructs[target].protected_ && (move.flags & FLAG_PROTECT_AFFECTED) &&
        !(gCurrentMove == MOVE_CURSE && !HasType(attacker, TYPE_GHOST)) &&
        !(TwoTurnMoveEffect(move.effect) && !locked))
    {
        CancelMultiTurnMoves(attacker);
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        MissedTarget(B_MSG_PROTECTED);
    }
    Advance(1);
}

static void Cmd_attackstring(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    // The marker keeps the used-move text from being printed twice in one attack. Calling another
    // move clears it, so that move's name is announced as well.
    if (!(gHitMarker & (HITMARKER_NO_ATTACKSTRING | HITMARKER_ATTACKSTRING_PRINTED)))
    {
        PrepareStringBattle(STRINGID_USEDMOVE, gBattlerAttacker);
        gHitMarker |= HITMARKER_ATTACKSTRING_PRINTED;
    }
    gBattleCommunication[MSG_DISPLAY] = 0;
    Advance(1);
}

// Takes one PP plus one for each pressure ability that counts for the move's range: the whole
// field, the other side, or the single target.
static void Cmd_ppreduce(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    u8 attacker = Attacker(), target = Target();
    u8 slot = gCurrMovePos % MAX_CRITTER_MOVES;
    s32 toDeduct = 1;
    if (!gSpecialStatuses[attacker].ppNotAffectedByPressure)
    {
        switch (MoveOf(gCurrentMove).target)
        {
        case MOVE_TARGET_FOES_AND_ALLY:
            toDeduct += AbilityBattleEffects(ABILITYEFFECT_COUNT_ON_FIELD, attacker, ABILITY_PRESSURE, 0, 0);
            break;
        case MOVE_TARGET_BOTH_FOES:
        case MOVE_TARGET_OPPONENTS_FIELD:
            toDeduct += AbilityBattleEffects(ABILITYEFFECT_COUNT_OTHER_SIDE, attacker, ABILITY_PRESSURE, 0, 0);
            break;
        default:
            if (attacker != target && Mon(target).ability == ABILITY_PRESSURE)
                toDeduct++;
            break;
        }
    }
    BattleCritter &mon = Mon(attacker);
    if (!(gHitMarker & (HITMARKER_NO_ATTACKSTRING | HITMARKER_NO_PPDEDUCT)) && mon.pp[slot] != 0)
    {
        gProtectStructs[attacker].notFirstStrike = 1;
        // The cost may be more than what is left, so it stops at 0: 1 PP with a cost of 2 gives 0.
        mon.pp[slot] = mon.pp[slot] > toDeduct ? (u8)(mon.pp[slot] - toDeduct) : 0;
        // The PP of a transformed battler or a mimicked slot belong to a borrowed move, so they
        // are not written back to the party.
        if (!(mon.status2 & STATUS2_TRANSFORMED) && !(gDisableStructs[attacker].mimickedMoves & (1u << slot)))
        {
            gActiveBattler = attacker;
            BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1, &mon.pp[slot]);
            MarkBattlerForControllerExec(attacker);
        }
    }
    // The marker spares the PP once and is then gone, whether or not it was needed.
    gHitMarker &= ~HITMARKER_NO_PPDEDUCT;
    Advance(1);
}

// --- Critical hits and damage ---

static void Cmd_critcalc(void)
{
    u8 attacker = Attacker(), target = Target();
    u8 holdEffect = GetBattlerHoldEffect(attacker);
    u8 effect = MoveOf(gCurrentMove).effect;
    const BattleCritter &atk = Mon(attacker);
    u32 stage = 0;
    if (effect == EFFECT_HIGH_CRITICAL || effect == EFFECT_TWO_TURN_HIGH_CRITICAL || effect == EFFECT_HIGH_CRITICAL_B ||
        effect == EFFECT_HIGH_CRITICAL_C)
        stage++;
    if (holdEffect == HOLD_EFFECT_CRIT_UP)
        stage++;
    if (atk.status2 & STATUS2_FOCUS_ENERGY)
        stage += 2;
    if (holdEffect == HOLD_EFFECT_SPECIES_CRIT_A && atk.species == SPECIES_CRIT_A)
        stage += 2;
    if (holdEffect == HOLD_EFFECT_SPECIES_CRIT_B && atk.species == SPECIES_CRIT_B)
        stage += 2;
    if (stage > CRITICAL_HIT_STAGES_COUNT - 1)
        stage = CRITICAL_HIT_STAGES_COUNT - 1;
    gPotentialItemEffectBattler = attacker;

    bool noCrit = Mon(target).ability == ABILITY_CRIT_ARMOR_A || Mon(target).ability == ABILITY_CRIT_ARMOR_B ||
                  (gStatuses3[attacker] & STATUS3_CANT_SCORE_A_CRIT) ||
                  (gBattleTypeFlags & BATTLE_TYPE_OLD_MAN_TUTORIAL);
    // A target or user that rules critical hits out takes no random number, so the sequence of
    // later draws differs from that of an ordinary hit.
    if (!noCrit)
    {
        // A zero divisor gives no critical hit; the number is drawn all the same.
        u16 divisor = sCriticalHitChance[stage];
        u16 roll = Random();
        noCrit = divisor == 0 || roll % divisor != 0;
    }
    // These battle types cancel a critical hit after the roll, so the random number is used up in
    // them too.
    if (!noCrit)
        noCrit = ((gBattleTypeFlags & BATTLE_TYPE_FIRST_BATTLE) &&
                  !BtlCtrl_ElderOldMan_TestState2Flag(FIRST_BATTLE_MSG_FLAG_INFLICT_DMG)) ||
                 (gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE);
    gCritMultiplier = noCrit ? 1 : 2;
    Advance(1);
}

// The base damage between two battlers with the critical, script, charge and
// helping-hand factors.
static void CalcDamage(u8 attacker, u8 defender, bool clearPower)
{
    gBattleMoveDamage = CalculateBaseDamage(&Mon(attacker), &Mon(defender), gCurrentMove,
                                            gSideStatuses[GetBattlerSide(defender) % NUM_BATTLE_SIDES],
                                            gDynamicBasePower, DynamicMoveType(), attacker, defender);
    // A power set for this calculation would otherwise be taken up by the next one. The script
    // command keeps it, because later commands may still need it.
    if (clearPower)
        gDynamicBasePower = 0;
    // Both factors are applied in 64 bits before the result is cut back to 32.
    gBattleMoveDamage = (s32)((s64)gBattleMoveDamage * gCritMultiplier * gBattleScripting.dmgMultiplier);
    if ((gStatuses3[attacker] & STATUS3_CHARGED_UP) && MoveOf(gCurrentMove).type == TYPE_ELECTRIC)
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 2, 1);
    if (gProtectStructs[attacker].helpingHand)
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 15, 10);
}

static void Cmd_damagecalc(void)
{
    CalcDamage(Attacker(), Target(), false);
    Advance(1);
}

// Uses the same formula as the battle itself, with gCurrentMove as the move, so the caller has to
// set that before estimating.
void AI_CalcDmg(u8 attacker, u8 defender)
{
    CalcDamage(Battler(attacker), Battler(defender), true);
}

// The damage adjusters: the random factor, the focus band roll, false swipe,
// endure and the focus band.
static void AdjustDamage(bool randomFactor, bool falseSwipe)
{
    u8 target = Target();
    if (randomFactor && gBattleMoveDamage != 0)
    {
        // Keeps 85 to 100 percent, since 0 to 15 is taken off: 200 becomes something from 170 to
        // 200. A hit that did damage still does at least 1.
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 100 - (Random() & 15), 100);
        if (gBattleMoveDamage == 0)
            gBattleMoveDamage = 1;
    }
    u8 holdEffect = GetBattlerHoldEffect(target);
    u8 param = GetBattlerHoldEffectParam(target);
    gPotentialItemEffectBattler = target;
    // The item is rolled even when the hit would not be fatal; the result waits in focusBanded
    // until the damage is compared with the HP.
    if (holdEffect == HOLD_EFFECT_FOCUS_BAND && Random() % 100 < param)
    {
        RecordItemEffectBattle(target, HOLD_EFFECT_FOCUS_BAND);
        gSpecialStatuses[target].focusBanded = 1;
    }
    const BattleCritter &mon = Mon(target);
    // With a substitute up the creature itself is not hit, so nothing has to be held back.
    if (!(mon.status2 & STATUS2_SUBSTITUTE))
    {
        if (falseSwipe && MoveOf(gCurrentMove).effect == EFFECT_FALSE_SWIPE)
        {
            // Leaves 1 HP: 30 damage against 20 HP becomes 19. Enduring and the item are reported
            // in that order, though the damage is cut without them as well.
            if (gBattleMoveDamage >= mon.hp)
            {
                gBattleMoveDamage = mon.hp - 1;
                if (gProtectStructs[target].endured)
                    gMoveResultFlags |= MOVE_RESULT_FOE_ENDURED;
                else if (gSpecialStatuses[target].focusBanded)
                {
                    gMoveResultFlags |= MOVE_RESULT_FOE_HUNG_ON;
                    gLastUsedItem = mon.item;
                }
            }
        }
        else if (gProtectStructs[target].endured && gBattleMoveDamage >= mon.hp)
        {
            gBattleMoveDamage = mon.hp - 1;
            gMoveResultFlags |= MOVE_RESULT_FOE_ENDURED;
        }
        else if (gSpecialStatuses[target].focusBanded && gBattleMoveDamage >= mon.hp)
        {
            gBattleMoveDamage = mon.hp - 1;
            gMoveResultFlags |= MOVE_RESULT_FOE_HUNG_ON;
            gLastUsedItem = mon.item;
        }
    }
    Advance(1);
}

static void Cmd_adjustnormaldamage(void) { AdjustDamage(true, true); }
static void Cmd_adjustnormaldamage2(void) { AdjustDamage(true, false); }
// Damage that was set by a rule gets no random factor, but can still be survived by enduring or by
// the item.
static void Cmd_adjustsetdamage(void) { AdjustDamage(false, true); }

// --- Animation and HP ---

static void Cmd_attackanimation(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    // With animations off a short pause takes their place, except for the two moves that change
    // how the battler looks and so must still be shown.
    if ((gHitMarker & HITMARKER_NO_ANIMATIONS) && gCurrentMove != MOVE_TRANSFORM && gCurrentMove != MOVE_SUBSTITUTE)
    {
        PushAndJumpLabel(1, BattleScript_Pausex20);
        // Counted although nothing was shown, so that later hits and targets see the same numbers
        // as with animations on.
        gBattleScripting.animTurn++;
        gBattleScripting.animTargetsHit++;
        return;
    }
    if ((MoveOf(gCurrentMove).target & MOVE_RESULT_NO_EFFECT) && gBattleScripting.animTargetsHit != 0)
    {
        Advance(1);
        return;
    }
    // A move that did not work shows no animation; the pause keeps the pace of the messages.
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        PushAndJumpLabel(1, BattleScript_Pausex20);
        return;
    }
    u8 attacker = Attacker();
    gActiveBattler = attacker;
    BtlController_EmitMoveAnimation(BUFFER_A, gCurrentMove, gBattleScripting.animTurn, gBattleMovePower,
                                    gBattleMoveDamage, Mon(attacker).friendship, &gDisableStructs[attacker]);
    gBattleScripting.animTurn++;
    gBattleScripting.animTargetsHit++;
    MarkBattlerForControllerExec(attacker);
    Advance(1);
}

static void Cmd_waitanimation(void)
{
    if (gBattleControllerExecFlags == 0)
        Advance(1);
}

// The battler a command's selector names, or false (the script ended).
static bool SelectedBattler(const u8 *p, u8 *battler)
{
    u8 b = GetBattlerForBattleScript(p[1]);
    // A selector naming a battler above 3 has ended the script.
    if (sScriptFailed)
        return false;
    *battler = b;
    return true;
}

static void Cmd_healthbarupdate(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (!(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        u8 battler;
        if (!SelectedBattler(p, &battler))
            return;
        gActiveBattler = battler;
        const BattleCritter &mon = Mon(battler);
        // A substitute takes the hit in place of the creature, so its bar stays and a message is
        // shown instead.
        if ((mon.status2 & STATUS2_SUBSTITUTE) && gDisableStructs[battler].substituteHP != 0 &&
            !(gHitMarker & HITMARKER_IGNORE_SUBSTITUTE))
            PrepareStringBattle(STRINGID_SUBSTITUTEDAMAGED, battler);
        else
        {
            // Limits what is sent so that a huge hit still fits the 16-bit argument.
            s32 value = gBattleMoveDamage > 10000 ? 10000 : gBattleMoveDamage;
            BtlController_EmitHealthBarUpdate(BUFFER_A, (u16)value);
            MarkBattlerForControllerExec(battler);
            if (GetBattlerSide(battler) == B_SIDE_PLAYER && gBattleMoveDamage > 0)
                gBattleResults.playerCritterWasDamaged = TRUE;
        }
    }
    Advance(2);
}

// A shorter form for the target (0) or the attacker (anything else). It neither looks at a
// substitute nor limits the value.
static void Cmd_healthbar_update(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gActiveBattler = p[1] == 0 ? Target() : Attacker();
    BtlController_EmitHealthBarUpdate(BUFFER_A, (u16)gBattleMoveDamage);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(2);
}

// Applies the damage to the battle data: first a substitute, then healing for negative values,
// then real damage. It also notes who hit whom, which bide, counter and similar moves read later.
static void Cmd_datahpupdate(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    u8 dynamic = DynamicMoveType();
    // The dynamic type counts here when its 0x40 bit is clear. A type set with 0xC0 is passed
    // over, so the class of the damage then follows the move's own type.
    u8 moveType = (dynamic != 0 && !(dynamic & 0x40)) ? (u8)(dynamic & 0x3F) : MoveOf(gCurrentMove).type;
    u8 battler;
    if (!SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    BattleCritter &mon = Mon(battler);
    SpecialStatus &special = gSpecialStatuses[battler];
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        // A nonzero filler, so that readers of this field can tell that the battler was aimed at
        // although it lost nothing.
        if (special.dmg == 0)
            special.dmg = 0xFFFF;
        Advance(2);
        return;
    }
    DisableStruct &disable = gDisableStructs[battler];
    if ((mon.status2 & STATUS2_SUBSTITUTE) && disable.substituteHP != 0 && !(gHitMarker & HITMARKER_IGNORE_SUBSTITUTE))
    {
        // The substitute takes the damage and what exceeds its HP is lost: 50 damage on 20 HP
        // deals 20 and leaves the creature unharmed.
        if (disable.substituteHP >= gBattleMoveDamage)
        {
            if (special.dmg == 0)
                special.dmg = gBattleMoveDamage;
            disable.substituteHP = (u8)((s64)disable.substituteHP - gBattleMoveDamage);
            gHpDealt = gBattleMoveDamage;
        }
        else
        {
            if (special.dmg == 0)
                special.dmg = disable.substituteHP;
            gHpDealt = disable.substituteHP;
            disable.substituteHP = 0;
        }
        // A substitute that broke fades by its own script, which returns to the command behind
        // this one.
        if (disable.substituteHP == 0)
            PushAndJumpLabel(2, BattleScript_SubstituteFade);
        else
            Advance(2);
        return;
    }
    // The marker lets one loss pass a substitute, such as the HP paid to make one, and is cleared
    // once it has been used.
    gHitMarker &= ~HITMARKER_IGNORE_SUBSTITUTE;
    u8 dealer = p[1] == 0 ? Attacker() : Target();
    if (gBattleMoveDamage < 0)
    {
        // Negative damage heals and stops at the maximum: 90 HP with damage -30 and a maximum of
        // 100 gives 100.
        s64 hp = (s64)mon.hp - gBattleMoveDamage;
        mon.hp = (u16)(hp > mon.maxHP ? mon.maxHP : hp);
    }
    else
    {
        // This marker keeps one hit out of the running total that bide gives back, and is used up
        // by it.
        if (gHitMarker & HITMARKER_IGNORE_BIDE)
            gHitMarker &= ~HITMARKER_IGNORE_BIDE;
        else
        {
            // The total wraps as a 32-bit sum would.
            gTakenDmg[battler] = (s32)((u32)gTakenDmg[battler] + (u32)gBattleMoveDamage);
            gTakenDmgByBattler[battler] = dealer;
        }
        if (mon.hp > gBattleMoveDamage)
        {
            mon.hp = (u16)(mon.hp - (u32)gBattleMoveDamage);
            gHpDealt = gBattleMoveDamage;
        }
        else
        {
            // When the hit takes everything, the amount dealt is the HP that was left and not the
            // full damage, so recoil and draining do not profit from the excess.
            gHpDealt = mon.hp;
            mon.hp = 0;
        }
        // Damage without an attacker behind it, marked as passive, must not be answered by counter
        // moves, so it leaves these records alone.
        if (!(gHitMarker & HITMARKER_PASSIVE_DAMAGE))
        {
            if (special.dmg == 0)
                special.dmg = gHpDealt;
            ProtectStruct &protect = gProtectStructs[battler];
            // A physical pain split reaches neither branch, so the HP it takes cannot be returned.
            if (IS_TYPE_PHYSICAL(moveType) && gCurrentMove != MOVE_PAIN_SPLIT)
            {
                protect.physicalDmg = (u32)gHpDealt;
                special.physicalDmg = gHpDealt;
                protect.physicalBattlerId = dealer;
                special.physicalBattlerId = dealer;
            }
            else if (!IS_TYPE_PHYSICAL(moveType))
            {
                protect.specialDmg = (u32)gHpDealt;
                special.specialDmg = gHpDealt;
                protect.specialBattlerId = dealer;
                special.specialBattlerId = dealer;
            }
        }
    }
    gHitMarker &= ~HITMARKER_PASSIVE_DAMAGE;
    // The battle data is changed already; this passes the new HP on to the battler's controller.
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HP_BATTLE, 0, 2, &mon.hp);
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

// --- Messages ---

static void Cmd_critmessage(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    if (gCritMultiplier == 2 && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        PrepareStringBattle(STRINGID_CRITICALHIT, gBattlerAttacker);
        gBattleCommunication[MSG_DISPLAY] = 1;
    }
    Advance(1);
}

static void Cmd_effectivenesssound(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = Target();
    // A missed move is silent. The exact flag values are tested first and the mixed ones after
    // them, with super-effective before not very effective.
    if (!(gMoveResultFlags & MOVE_RESULT_MISSED))
    {
        u8 flags = gMoveResultFlags & ~MOVE_RESULT_MISSED;
        u16 sound = 0;
        switch (flags)
        {
        case MOVE_RESULT_SUPER_EFFECTIVE: sound = SE_SUPER_EFFECTIVE; break;
        case MOVE_RESULT_NOT_VERY_EFFECTIVE: sound = SE_NOT_EFFECTIVE; break;
        case MOVE_RESULT_DOESNT_AFFECT_FOE:
        case MOVE_RESULT_FAILED: break;
        default:
            if (flags & MOVE_RESULT_SUPER_EFFECTIVE)
                sound = SE_SUPER_EFFECTIVE;
            else if (flags & MOVE_RESULT_NOT_VERY_EFFECTIVE)
                sound = SE_NOT_EFFECTIVE;
            else if (!(flags & (MOVE_RESULT_DOESNT_AFFECT_FOE | MOVE_RESULT_FAILED)))
                sound = SE_EFFECTIVE;
            break;
        }
        if (sound != 0)
        {
            BtlController_EmitPlaySE(BUFFER_A, sound);
            MarkBattlerForControllerExec(gActiveBattler);
        }
    }
    Advance(1);
}

static void FocusBandHungOn(void)
{
    // Both flags go before the push, because the result message runs again afterwards and would
    // otherwise come straight back here.
    gMoveResultFlags &= ~(MOVE_RESULT_FOE_ENDURED | MOVE_RESULT_FOE_HUNG_ON);
    gPotentialItemEffectBattler = Target();
    gLastUsedItem = Mon(gBattlerTarget).item;
    PushAndJumpLabel(0, BattleScript_FocusBandActivates);
}

// Chooses the message for the move's result. Single flags are matched exactly; combinations go
// through a fixed order. Results with scripts of their own clear their flags and push this command
// again, so what remains can still be reported.
static void Cmd_resultmessage(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    u16 stringId = 0;
    u8 reason = gBattleCommunication[MISS_TYPE];
    u8 flags = gMoveResultFlags;
    gBattleCommunication[MSG_DISPLAY] = 1;
    if (flags & MOVE_RESULT_MISSED)
    {
        // A target that cannot be affected gets that message when the reason is one of the
        // ordinary ones; otherwise the reason selects its text from the table.
        if ((flags & MOVE_RESULT_DOESNT_AFFECT_FOE) && reason <= B_MSG_AVOIDED_DOUBLE)
            stringId = STRINGID_ITDOESNTAFFECT;
        else if (reason < MISS_REASONS_COUNT)
            stringId = gMissStringIds[reason];
    }
    else
    {
        switch (flags)
        {
        case 0: gBattleCommunication[MSG_DISPLAY] = 0; break;
        case MOVE_RESULT_SUPER_EFFECTIVE: stringId = STRINGID_SUPEREFFECTIVE; break;
        case MOVE_RESULT_NOT_VERY_EFFECTIVE: stringId = STRINGID_NOTVERYEFFECTIVE; break;
        case MOVE_RESULT_DOESNT_AFFECT_FOE: stringId = STRINGID_ITDOESNTAFFECT; break;
        case MOVE_RESULT_ONE_HIT_KO: stringId = STRINGID_ONEHITKO; break;
        case MOVE_RESULT_FAILED: stringId = STRINGID_BUTITFAILED; break;
        case MOVE_RESULT_FOE_ENDURED: stringId = STRINGID_ENDUREDHIT; break;
        case MOVE_RESULT_FOE_HUNG_ON:
            gMoveResultFlags = 0;
            FocusBandHungOn();
            return;
        default:
            if (flags & MOVE_RESULT_DOESNT_AFFECT_FOE)
                stringId = STRINGID_ITDOESNTAFFECT;
            else if (flags & MOVE_RESULT_ONE_HIT_KO)
            {
                // A knockout in one hit hides the effectiveness messages, so those flags are
                // removed together with its own before the command runs again.
                gMoveResultFlags &=
                    ~(MOVE_RESULT_ONE_HIT_KO | MOVE_RESULT_SUPER_EFFECTIVE | MOVE_RESULT_NOT_VERY_EFFECTIVE);
                PushAndJumpLabel(0, BattleScript_OneHitKOMsg);
                return;
            }
            else if (flags & MOVE_RESULT_FOE_ENDURED)
            {
                gMoveResultFlags &= ~(MOVE_RESULT_FOE_ENDURED | MOVE_RESULT_FOE_HUNG_ON);
                PushAndJumpLabel(0, BattleScript_EnduredMsg);
                return;
            }
            else if (flags & MOVE_RESULT_FOE_HUNG_ON)
            {
                FocusBandHungOn();
                return;
            }
            else if (flags & MOVE_RESULT_FAILED)
                stringId = STRINGID_BUTITFAILED;
            else
                gBattleCommunication[MSG_DISPLAY] = 0;
            break;
        }
    }
    if (stringId != 0)
        PrepareStringBattle(stringId, gBattlerAttacker);
    Advance(1);
}

static void Cmd_printstring(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    PrepareStringBattle(PcLe16(p + 1), gBattlerAttacker);
    Advance(3);
    // Tells waitmessage that there is something on the screen to wait for.
    gBattleCommunication[MSG_DISPLAY] = 1;
}

// Prints for the attacker alone, through its controller, as selection scripts need while other
// battlers are still choosing.
static void PrintSelectionString(u16 stringId)
{
    gActiveBattler = Attacker();
    BtlController_EmitPrintSelectionString(BUFFER_A, stringId);
    MarkBattlerForControllerExec(gActiveBattler);
}

static void Cmd_printselectionstring(void)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    PrintSelectionString(PcLe16(p + 1));
    Advance(3);
    gBattleCommunication[MSG_DISPLAY] = 1;
}

static void Cmd_waitmessage(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    // When the last print command had nothing to show, the wait is skipped.
    if (gBattleCommunication[MSG_DISPLAY] == 0)
    {
        Advance(3);
        return;
    }
    // One frame is counted per run. Reaching the operand clears both the counter and the message
    // flag, so a second wait in a row passes at once.
    if (++gPauseCounterBattle >= PcLe16(p + 1))
    {
        gPauseCounterBattle = 0;
        gBattleCommunication[MSG_DISPLAY] = 0;
        Advance(3);
    }
    else if (!CountCommand())
    {
        // Each frame of the wait is a step of the script's budget, as a
        // pause's are.
        gPauseCounterBattle = 0;
    }
}

// A chooser past the table's place prints nothing.
static void PrintFromTable(bool selection)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    // The id lands in a file-level word: the optimiser takes a local's address
    // handed to the lookup for one that may outlive it.
    static u16 sTableStringId;
    if (BattleStringIdFromTable(PcLe32(p + 1), gBattleCommunication[MULTISTRING_CHOOSER], &sTableStringId))
    {
        u16 stringId = sTableStringId;
        if (selection)
            PrintSelectionString(stringId);
        else
            PrepareStringBattle(stringId, gBattlerAttacker);
        gBattleCommunication[MSG_DISPLAY] = 1;
    }
    else
        gBattleCommunication[MSG_DISPLAY] = 0;
    Advance(5);
}

static void Cmd_printfromtable(void) { PrintFromTable(false); }
static void Cmd_printselectionstringfromtable(void) { PrintFromTable(true); }

// --- Secondary move effects ---

// Sends a battler's status1 to its controller.
static void SendStatus1(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &Mon(battler).status1);
    MarkBattlerForControllerExec(battler);
}

// The chooser of an immunity or inflict message: 1 for a status move (its
// ignore-safeguard bit is used up), else 0.
static void StatusMoveChooser(void)
{
    if (gHitMarker & HITMARKER_IGNORE_SAFEGUARD)
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        gHitMarker &= ~HITMARKER_IGNORE_SAFEGUARD;
    }
    else
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
}

// The ability's immunity message for a status.
static void AbilityPreventsStatus(u8 battler, u8 ability, const u8 *label)
{
    gLastUsedAbility = ability;
    RecordAbilityBattle(battler, ability);
    PushAndJumpLabel(1, label);
    StatusMoveChooser();
}

// Marks the battler as busy over several turns and remembers the move it has to repeat.
static void LockCurrentMove(u8 battler)
{
    Mon(battler).status2 |= STATUS2_MULTIPLETURNS;
    gLockedMoves[battler] = gCurrentMove;
}

// An id past the table gives address 0, which the jump helpers then refuse.
static PcAddr EffectScript(u8 id)
{
    return id < MOVE_EFFECT_SCRIPTS_COUNT ? sMoveEffectBS_Ptrs[id] : 0;
}

// What status1 effect (ids 1-6) does; TRUE when the condition is inflicted,
// FALSE when it fails (the caller advances). done is set when a message
// script was started or the script advanced already.
static bool StatusCondition(u8 id, bool8 primary, u8 certain, u8 battler, bool *done)
{
    BattleCritter &mon = Mon(battler);
    // Only an effect that was meant to happen explains itself when an immunity stops it; a side
    // effect that fails stays quiet.
    bool forced = primary || certain == MOVE_EFFECT_CERTAIN;
    bool poisonImmuneType = HasType(battler, TYPE_POISON) || HasType(battler, TYPE_STEEL);
    switch (sStatusFlagsForMoveEffects[id])
    {
    case STATUS1_SLEEP:
    {
        if (mon.ability != ABILITY_SOUNDPROOF)
        {
            // Looks for a battler in an uproar, which keeps everyone awake except a target with
            // the soundproof ability. gActiveBattler serves as the loop variable, so it is changed
            // by this.
            for (gActiveBattler = 0; gActiveBattler < gBattlersCount && gActiveBattler < MAX_BATTLERS_COUNT;
                 gActiveBattler++)
                if (gBattleCritters[gActiveBattler].status2 & STATUS2_UPROAR)
                    break;
        }
        else
            gActiveBattler = gBattlersCount;
        bool uproar = gActiveBattler < gBattlersCount && gActiveBattler < MAX_BATTLERS_COUNT;
        if (mon.status1 != 0 || uproar || mon.ability == ABILITY_SLEEP_IMMUNE_B || mon.ability == ABILITY_SLEEP_IMMUNE_A)
            return false;
        // Falling asleep interrupts a move that runs over several turns.
        CancelMultiTurnMoves(battler);
        return true;
    }
    case STATUS1_POISON:
    case STATUS1_TOXIC_POISON:
        if (mon.ability == ABILITY_POISON_IMMUNE && forced)
        {
            AbilityPreventsStatus(battler, ABILITY_POISON_IMMUNE, BattleScript_PSNPrevention);
            *done = true;
            return false;
        }
        if (poisonImmuneType)
        {
            // The chooser 2 selects the message for a type immunity, which is shown for a status
            // move. Other attempts fail without a word.
            if ((gHitMarker & HITMARKER_IGNORE_SAFEGUARD) && forced)
            {
                PushAndJumpLabel(1, BattleScript_PSNPrevention);
                gBattleCommunication[MULTISTRING_CHOOSER] = 2;
                *done = true;
            }
            else if (sStatusFlagsForMoveEffects[id] == STATUS1_TOXIC_POISON && mon.status1 == 0)
                gMoveResultFlags |= MOVE_RESULT_DOESNT_AFFECT_FOE;
            return false;
        }
        if (mon.status1 != 0 || mon.ability == ABILITY_POISON_IMMUNE)
            return false;
        if (sStatusFlagsForMoveEffects[id] == STATUS1_TOXIC_POISON)
            mon.status1 = 0;
        return true;
    case STATUS1_BURN:
        if (mon.ability == ABILITY_BURN_IMMUNE && forced)
        {
            AbilityPreventsStatus(battler, ABILITY_BURN_IMMUNE, BattleScript_BRNPrevention);
            *done = true;
            return false;
        }
        if (HasType(battler, TYPE_FIRE))
        {
            if ((gHitMarker & HITMARKER_IGNORE_SAFEGUARD) && forced)
            {
                PushAndJumpLabel(1, BattleScript_BRNPrevention);
                gBattleCommunication[MULTISTRING_CHOOSER] = 2;
                *done = true;
            }
            return false;
        }
        return mon.status1 == 0 && mon.ability != ABILITY_BURN_IMMUNE;
    case STATUS1_FREEZE:
        // Freezing also fails in sunshine, but not while an ability cancels the weather.
        if (HasType(battler, TYPE_ICE) || mon.status1 != 0 || mon.ability == ABILITY_FREEZE_IMMUNE ||
            (WeatherHasEffect() && (gBattleWeather & B_WEATHER_SUN)))
            return false;
        CancelMultiTurnMoves(battler);
        return true;
    case STATUS1_PARALYSIS:
        if (mon.ability == ABILITY_PARALYSIS_IMMUNE)
        {
            if (forced)
            {
                AbilityPreventsStatus(battler, ABILITY_PARALYSIS_IMMUNE, BattleScript_PRLZPrevention);
                *done = true;
            }
            return false;
        }
        return mon.status1 == 0;
    default:
        return false;
    }
}

static void InflictStatus(u8 id, u8 battler)
{
    PcAddr script = EffectScript(id);
    // The script is looked up before the status is set, so a missing one ends the script without
    // leaving a half-applied condition.
    if (PcObjectRoom(script) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    BattleCritter &mon = Mon(battler);
    u32 value = sStatusFlagsForMoveEffects[id];
    // Sleep is a counter and not a flag: 2 to 5 turns.
    if (value == STATUS1_SLEEP)
        mon.status1 |= (Random() & 3) + 2;
    else
        mon.status1 |= value;
    PushAndJump(1, script);
    SendStatus1(battler);
    StatusMoveChooser();
    if (id == MOVE_EFFECT_POISON || id == MOVE_EFFECT_BURN || id == MOVE_EFFECT_PARALYSIS || id == MOVE_EFFECT_TOXIC)
    {
        // Remembers which status was given, so that the synchronize steps at the end of the move
        // can pass it back.
        if (gBattleStruct != nullptr)
            gBattleStruct->synchronizeMoveEffect = id;
        gHitMarker |= HITMARKER_SYNCHRONISE_EFFECT;
    }
}

// A stat change effect: the value and stat of an id, or false.
static bool StatChangeOf(u8 id, s8 *value, u8 *stat, bool *rise)
{
    struct Range
    {
        u8 first;
        u8 value;
    };
    // Four runs of seven ids: 15 to 21 raise by one stage, 22 to 28 lower by one, 39 to 45 raise
    // by two, 46 to 52 lower by two. Id 24 lowers stat 3 by one.
    static const Range kRanges[] = {{15, 0x10}, {22, 0x90}, {39, 0x20}, {46, 0xA0}};
    for (const Range &r : kRanges)
    {
        if (id >= r.first && id < r.first + 7)
        {
            *value = (s8)r.value;
            *stat = (u8)(id - r.first + 1);
            *rise = !(r.value & 0x80);
            return true;
        }
    }
    return false;
}

// Decides whether an item may change hands. Opponents may take one only in the special battle
// types, the trainer tower forbids it, and a player's creature whose own item was knocked off
// cannot steal in ordinary battles.
static bool StealAllowed(u8 attacker)
{
    u32 anywhere = BATTLE_TYPE_LINK | BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER;
    bool special = (gBattleTypeFlags & anywhere) || gTrainerBattleOpponent_A == TRAINER_SECRET_BASE;
    u8 side = GetBattlerSide(attacker) % NUM_BATTLE_SIDES;
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER)
        return false;
    if (side == B_SIDE_OPPONENT)
        return special;
    u16 slot = gBattlerPartyIndexes[attacker];
    // The record has eight bits, so a slot past them is not looked up.
    return special || slot >= 8 || !(gWishFutureKnock.knockedOffCritters[side] & (1u << slot));
}

static void OtherEffect(u8 id, bool8 primary, u8 certain, u8 affectsUser)
{
    u8 battler = Battler(gEffectBattler), attacker = Attacker(), target = Target();
    BattleCritter &mon = Mon(battler);
    bool forced = primary || certain == MOVE_EFFECT_CERTAIN;
    // An effect whose flag the battler already has is skipped as a whole.
    if (mon.status2 & sStatusFlagsForMoveEffects[id])
    {
        Advance(1);
        return;
    }
    s8 statValue;
    u8 stat;
    bool rise;
    if (StatChangeOf(id, &statValue, &stat, &rise))
    {
        // A nonzero answer means that the change was refused. No pointer is given, so the refusal
        // itself shows nothing and the script goes on here.
        if (ChangeStatBuffs(statValue, stat, affectsUser, 0) != 0)
            Advance(1);
        else
        {
            // The stat animation is numbered by the effect id itself.
            gBattleScripting.animArg1 = id & 0x3F;
            gBattleScripting.animArg2 = 0;
            PushAndJumpLabel(1, rise ? BattleScript_StatUp : BattleScript_StatDown);
        }
        return;
    }
    switch (id)
    {
    case MOVE_EFFECT_CONFUSION:
        if (mon.ability == ABILITY_CONFUSION_IMMUNE || (mon.status2 & STATUS2_CONFUSION))
            Advance(1);
        else
        {
            // The low bits count the turns of confusion, from 2 to 5.
            mon.status2 |= (Random() & 3) + 2;
            PushAndJump(1, EffectScript(id));
        }
        return;
    case MOVE_EFFECT_FLINCH:
        if (mon.ability == ABILITY_FLINCH_IMMUNE)
        {
            if (forced)
            {
                gLastUsedAbility = ABILITY_FLINCH_IMMUNE;
                RecordAbilityBattle(battler, ABILITY_FLINCH_IMMUNE);
                JumpLabel(BattleScript_FlinchPrevention);
            }
            else
                Advance(1);
            return;
        }
        // Flinching matters only for a battler whose turn is still to come; one that has acted is
        // left unmarked.
        if (GetBattlerTurnOrderNum(battler) > gCurrentTurnActionNumber)
            mon.status2 |= sStatusFlagsForMoveEffects[id];
        Advance(1);
        return;
    case MOVE_EFFECT_RANDOM_STATUS:
        if (mon.status1 != 0)
            Advance(1);
        else
        {
            // Writes one of three neighbouring status ids into the pending effect and starts over
            // with it.
            gBattleCommunication[MOVE_EFFECT_BYTE] = (u8)(MOVE_EFFECT_BURN + Random() % 3);
            SetMoveEffect(FALSE, 0);
        }
        return;
    case MOVE_EFFECT_UPROAR:
        if (mon.status2 & STATUS2_UPROAR)
            Advance(1);
        else
        {
            LockCurrentMove(battler);
            // The uproar counter sits four bits up and starts at 2 to 5.
            mon.status2 |= ((Random() & 3) + 2) << 4;
            PushAndJump(1, EffectScript(id));
        }
        return;
    case MOVE_EFFECT_PAYDAY:
        if (GetBattlerSide(attacker) == B_SIDE_PLAYER)
        {
            // Five coins per level, held to the 16-bit maximum. The script runs for either side,
            // but only the player's side collects.
            u32 money = gPaydayMoney + Mon(attacker).level * 5u;
            gPaydayMoney = (u16)(money > 0xFFFF ? 0xFFFF : money);
        }
        PushAndJump(1, EffectScript(id));
        return;
    case MOVE_EFFECT_CHARGING:
        Advance(1);
        LockCurrentMove(battler);
        gProtectStructs[battler].chargingTurn = 1;
        return;
    case MOVE_EFFECT_WRAP:
        if (mon.status2 & STATUS2_WRAPPED)
        {
            Advance(1);
            return;
        }
        // The trap counter starts at 3 to 6 in the bits from 13 up. The move and the user are
        // stored too, because the release message and the release itself need them.
        mon.status2 |= ((Random() & 3) + 3) << 13;
        if (gBattleStruct != nullptr)
        {
            gBattleStruct->wrappedMove[battler * 2] = (u8)gCurrentMove;
            gBattleStruct->wrappedMove[battler * 2 + 1] = (u8)(gCurrentMove >> 8);
            gBattleStruct->wrappedBy[battler] = attacker;
        }
        PushAndJump(1, EffectScript(id));
        {
            // The position in the list chooses the message. A move that is not listed gets the
            // number past the last entry.
            u8 i = 0;
            while (i < TRAPPING_MOVES_COUNT && gTrappingMoves[i] != gCurrentMove)
                i++;
            gBattleCommunication[MULTISTRING_CHOOSER] = i;
        }
        return;
    case MOVE_EFFECT_RECOIL_25:
    case MOVE_EFFECT_RECOIL_33:
        // A share of the HP that was really lost: 50 dealt costs 12 for a quarter and 16 for a
        // third, and at least 1.
        gBattleMoveDamage = gHpDealt / (id == MOVE_EFFECT_RECOIL_25 ? 4 : 3);
        if (gBattleMoveDamage == 0)
            gBattleMoveDamage = 1;
        PushAndJump(1, EffectScript(id));
        return;
    case MOVE_EFFECT_RECHARGE:
        Advance(1);
        mon.status2 |= STATUS2_RECHARGE;
        gDisableStructs[battler].rechargeTimer = 2;
        gLockedMoves[battler] = gCurrentMove;
        return;
    case MOVE_EFFECT_RAGE:
        Advance(1);
        Mon(attacker).status2 |= STATUS2_RAGE;
        return;
    case MOVE_EFFECT_STEAL_ITEM:
    {
        BattleCritter &victim = Mon(target);
        // The reasons to fail are sorted by their message: the sticky ability has one, while a
        // full hand, mail and the special berry just let the script go on.
        if (!StealAllowed(attacker) || victim.item == 0)
            Advance(1);
        else if (victim.ability == ABILITY_STICKY_HOLD)
        {
            gLastUsedAbility = ABILITY_STICKY_HOLD;
            RecordAbilityBattle(target, ABILITY_STICKY_HOLD);
            JumpLabel(BattleScript_StickyHoldActivates);
        }
        else if (Mon(attacker).item != 0 || victim.item == ITEM_ENIGMA_BERRY ||
                 (victim.item >= ITEM_FIRST_MAIL && victim.item <= ITEM_LAST_MAIL))
            Advance(1);
        else
        {
            PcAddr script = BattleScriptLabel(BattleScript_ItemSteal);
            if (PcObjectRoom(script) == 0)
            {
                EndFailedScript("a jump leaves the scripts");
                return;
            }
            gLastUsedItem = victim.item;
            // The new item is kept aside and reaches the attacker's battle data at the end of the
            // move, so effects that check held items during the move do not see it yet.
            if (gBattleStruct != nullptr)
                gBattleStruct->changedItems[attacker] = gLastUsedItem;
            victim.item = 0;
            gActiveBattler = attacker;
            BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HELDITEM_BATTLE, 0, 2, &gLastUsedItem);
            MarkBattlerForControllerExec(attacker);
            gActiveBattler = target;
            BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HELDITEM_BATTLE, 0, 2, &victim.item);
            MarkBattlerForControllerExec(target);
            PushAndJump(1, script);
            // A battler that lost its item is no longer held to one move by it.
            if (gBattleStruct != nullptr)
                gBattleStruct->choicedMove[target] = 0;
        }
        return;
    }
    case MOVE_EFFECT_PREVENT_ESCAPE:
        Advance(1);
        Mon(target).status2 |= STATUS2_ESCAPE_PREVENTION;
        gDisableStructs[target].battlerPreventingEscape = attacker;
        return;
    case MOVE_EFFECT_NIGHTMARE:
        Mon(target).status2 |= STATUS2_NIGHTMARE;
        Advance(1);
        return;
    case MOVE_EFFECT_ALL_STATS_UP: PushAndJumpLabel(1, BattleScript_AllStatsUp); return;
    case MOVE_EFFECT_RAPIDSPIN: PushAndJumpLabel(1, BattleScript_RapidSpinAway); return;
    case MOVE_EFFECT_ATK_DEF_DOWN: PushAndJumpLabel(1, BattleScript_AtkDefDown); return;
    case MOVE_EFFECT_SP_ATK_TWO_DOWN: PushAndJumpLabel(1, BattleScript_SAtkDown2); return;
    case MOVE_EFFECT_REMOVE_PARALYSIS:
        if (Mon(target).status1 & STATUS1_PARALYSIS)
        {
            Mon(target).status1 &= ~STATUS1_PARALYSIS;
            SendStatus1(target);
            PushAndJumpLabel(1, BattleScript_TargetPRLZHeal);
        }
        else
            Advance(1);
        return;
    // Sets the lock on the first run without advancing; the second run takes the branch above it.
    case MOVE_EFFECT_THRASH:
        // Locked in, the command runs again and then finds the lock set.
        if (mon.status2 & STATUS2_LOCK_CONFUSE)
            Advance(1);
        else
        {
            LockCurrentMove(battler);
            // The rampage lasts 2 or 3 turns, counted in the bits from 10 up.
            mon.status2 |= ((Random() & 1) + 2) << 10;
        }
        return;
    case MOVE_EFFECT_KNOCK_OFF:
        if (mon.ability == ABILITY_STICKY_HOLD && mon.item != 0)
        {
            gLastUsedAbility = ABILITY_STICKY_HOLD;
            RecordAbilityBattle(battler, ABILITY_STICKY_HOLD);
            JumpLabel(BattleScript_StickyHoldActivates);
        }
        else if (mon.item == 0)
            Advance(1);
        else
        {
            PcAddr script = BattleScriptLabel(BattleScript_KnockedOff);
            if (PcObjectRoom(script) == 0)
            {
                EndFailedScript("a jump leaves the scripts");
                return;
            }
            u16 slot = gBattlerPartyIndexes[battler];
            if (slot < 8)
                gWishFutureKnock.knockedOffCritters[GetBattlerSide(battler) % NUM_BATTLE_SIDES] |= (u8)(1u << slot);
            gLastUsedItem = mon.item;
            mon.item = 0;
            PushAndJump(1, script);
            if (gBattleStruct != nullptr)
                gBattleStruct->choicedMove[battler] = 0;
        }
        return;
    default:
        // Ids without an effect (0, 55-58, 60-63) only advance.
        Advance(1);
        return;
    }
}

// Applies the effect waiting in gBattleCommunication[3]. It settles who is affected, filters the
// cases in which nothing may happen, and then hands ids up to toxic to the status code and the
// others to OtherEffect. Every path moves the script or leaves it for a second run.
void SetMoveEffect(bool8 primary, u8 certain)
{
    u8 affectsUser = 0;
    if (gBattleCommunication[MOVE_EFFECT_BYTE] & MOVE_EFFECT_AFFECTS_USER)
    {
        // The mark for effects on the user is taken off so that the plain id is left, and kept in
        // a local value because the stat code wants it as a flag.
        gBattleCommunication[MOVE_EFFECT_BYTE] &= ~MOVE_EFFECT_AFFECTS_USER;
        gEffectBattler = gBattlerAttacker;
        gBattleScripting.battler = gBattlerTarget;
        affectsUser = MOVE_EFFECT_AFFECTS_USER;
    }
    else
    {
        gEffectBattler = gBattlerTarget;
        gBattleScripting.battler = gBattlerAttacker;
    }
    u8 id = gBattleCommunication[MOVE_EFFECT_BYTE] & 0x3F;
    u8 battler = Battler(gEffectBattler);
    const BattleCritter &mon = Mon(battler);
    // Shields work against side effects. Primary effects and status moves pass them, the latter
    // because their script has set the marker.
    bool shielded = !(gHitMarker & HITMARKER_IGNORE_SAFEGUARD) && !primary;
    if ((gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE) && id != MOVE_EFFECT_SLEEP &&
        GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        Advance(1);
        return;
    }
    // A fainted target still lets coins and stolen items through, since they do not need it
    // standing. A substitute blocks what is meant for the target but not what the user does to
    // itself.
    if ((shielded && mon.ability == ABILITY_SHIELD_DUST && id <= MOVE_EFFECT_RANDOM_STATUS) ||
        (shielded && (gSideStatuses[GetBattlerSide(battler) % NUM_BATTLE_SIDES] & SIDE_STATUS_SAFEGUARD) &&
         id <= MOVE_EFFECT_CONFUSION) ||
        (mon.hp == 0 && id != MOVE_EFFECT_PAYDAY && id != MOVE_EFFECT_STEAL_ITEM) ||
        ((mon.status2 & STATUS2_SUBSTITUTE) && affectsUser != MOVE_EFFECT_AFFECTS_USER))
    {
        Advance(1);
        return;
    }
    if (id <= MOVE_EFFECT_TOXIC)
    {
        bool done = false;
        if (id != 0 && StatusCondition(id, primary, certain, battler, &done))
            InflictStatus(id, battler);
        else if (!done)
            Advance(1);
        return;
    }
    OtherEffect(id, primary, certain, affectsUser);
}

// Rolls for the move's side effect. An effect marked as certain needs no roll, and a chance of 100
// or more is passed on as certain, which also turns on the immunity messages.
static void Cmd_seteffectwithchance(void)
{
    u32 chance = MoveOf(gCurrentMove).secondaryEffectChance;
    if (Mon(gBattlerAttacker).ability == ABILITY_DOUBLE_EFFECT_CHANCE)
        chance *= 2;
    u8 &pending = gBattleCommunication[MOVE_EFFECT_BYTE];
    if ((pending & MOVE_EFFECT_CERTAIN) && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        pending &= ~MOVE_EFFECT_CERTAIN;
        SetMoveEffect(FALSE, MOVE_EFFECT_CERTAIN);
    }
    else if (Random() % 100 <= chance && pending != 0 && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
        SetMoveEffect(FALSE, chance >= 100 ? MOVE_EFFECT_CERTAIN : 0);
    else
        Advance(1);
    // Cleared in every case, so an effect that did not happen cannot be picked up by a later
    // command.
    gBattleCommunication[MOVE_EFFECT_BYTE] = 0;
    gBattleScripting.multihitMoveEffect = 0;
}

static void Cmd_seteffectprimary(void)
{
    SetMoveEffect(TRUE, 0);
}

static void Cmd_seteffectsecondary(void)
{
    SetMoveEffect(FALSE, 0);
}

static void Cmd_clearstatusfromeffect(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    u8 id = gBattleCommunication[MOVE_EFFECT_BYTE];
    // Ids up to toxic live in the first status word and the others in the second; the table gives
    // the bits for both.
    if (id <= MOVE_EFFECT_TOXIC)
        Mon(battler).status1 &= ~sStatusFlagsForMoveEffects[id];
    else
        Mon(battler).status2 &= ~sStatusFlagsForMoveEffects[id & 0x3F];
    gBattleCommunication[MOVE_EFFECT_BYTE] = 0;
    Advance(2);
    gBattleScripting.multihitMoveEffect = 0;
}

// --- Stat stages ---

static void SetStatChangeTexts(u8 statId, bool rise, u8 stages)
{
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_STAT;
    gBattleTextBuff1[2] = statId;
    gBattleTextBuff1[3] = B_BUFF_EOS;
    u8 *b = gBattleTextBuff2;
    u32 n = 0;
    b[n++] = B_BUFF_PLACEHOLDER_BEGIN;
    if (stages == 2)
    {
        b[n++] = B_TEXTBUF_STRING;
        b[n++] = rise ? STRINGID_STATSHARPLY : STRINGID_STATHARSHLY;
        b[n++] = 0;
    }
    b[n++] = B_TEXTBUF_STRING;
    b[n++] = rise ? STRINGID_STATROSE : STRINGID_STATFELL;
    b[n++] = 0;
    b[n++] = B_BUFF_EOS;
}

// The scripting battler's message script, returning to blockedScript.
static void BlockedMessage(PcAddr blockedScript, const u8 *label, u8 battler)
{
    PcAddr script = BattleScriptLabel(label);
    if (PcObjectRoom(script) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return;
    }
    if (!PushScript(blockedScript))
        return;
    JumpTo(script);
    gBattleScripting.battler = battler;
}

// Changes one stat by the amount packed into statValue and returns 0 when it is done, 1 when it
// was refused. With the pointer flag a refusal may have moved the script to a message. Lowering
// passes the tests for mist, protection and abilities first; raising goes straight to the limits.
u8 ChangeStatBuffs(s8 statValue, u8 statId, u8 flags, PcAddr blockedScript)
{
    bool certain = flags & STAT_CHANGE_CERTAIN;
    bool notProtectAffected = flags & STAT_CHANGE_NOT_PROTECT_AFFECTED;
    u8 battler = (flags & STAT_CHANGE_AFFECTS_USER) ? Attacker() : Target();
    bool allowPtr = flags & STAT_CHANGE_ALLOW_PTR;
    if (statId >= NUM_BATTLE_STATS)
        return 1;
    gActiveBattler = battler;
    BattleCritter &mon = Mon(battler);
    SpecialStatus &special = gSpecialStatuses[battler];
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_STAT;
    gBattleTextBuff1[2] = statId;
    gBattleTextBuff1[3] = B_BUFF_EOS;
    bool fall = statValue < 0;
    // The high four bits hold the amount and the sign: 0x10 is one stage up, 0xA0 two stages down,
    // since -96 shifted by four is -6 and its low three bits are 2.
    u8 stages = fall ? (u8)((statValue >> 4) & 7) : (u8)(statValue >> 4);
    if (fall)
    {
        if (gSideTimers[GetBattlerSide(battler) % NUM_BATTLE_SIDES].mistTimer != 0 && !certain &&
            gCurrentMove != MOVE_CURSE)
        {
            if (allowPtr)
            {
                // A second stat blocked on the same battler goes to the given script directly, so
                // the message is shown once.
                if (special.statLowered)
                    JumpTo(blockedScript);
                else
                {
                    BlockedMessage(blockedScript, BattleScript_MistProtected, battler);
                    special.statLowered = 1;
                }
            }
            return 1;
        }
        // Protection is tested again here, because stat moves can reach this point without an
        // accuracy check.
        if (!notProtectAffected && gCurrentMove != MOVE_CURSE && BlockedByProtect())
        {
            gMoveResultFlags |= MOVE_RESULT_MISSED;
            MissedTarget(B_MSG_PROTECTED);
            JumpLabel(BattleScript_ButItFailed);
            return 1;
        }
        if ((mon.ability == ABILITY_NO_STAT_LOSS_A || mon.ability == ABILITY_NO_STAT_LOSS_B) && !certain &&
            gCurrentMove != MOVE_CURSE)
        {
            if (allowPtr)
            {
                if (special.statLowered)
                    JumpTo(blockedScript);
                else
                {
                    BlockedMessage(blockedScript, BattleScript_AbilityNoStatLoss, battler);
                    gLastUsedAbility = mon.ability;
                    RecordAbilityBattle(battler, gLastUsedAbility);
                    special.statLowered = 1;
                }
            }
            return 1;
        }
        // These abilities guard a single stat each, so they depend on which one is lowered. Their
        // message is not limited to once.
        if (((mon.ability == ABILITY_KEEPS_ACCURACY && statId == STAT_ACC) ||
             (mon.ability == ABILITY_KEEPS_ATTACK && statId == STAT_ATK)) &&
            !certain)
        {
            if (allowPtr)
            {
                BlockedMessage(blockedScript, BattleScript_AbilityNoSpecificStatLoss, battler);
                gLastUsedAbility = mon.ability;
                RecordAbilityBattle(battler, gLastUsedAbility);
            }
            return 1;
        }
        if (mon.ability == ABILITY_SHIELD_DUST && (flags & 0x1F) == 0)
            return 1;
    }
    SetStatChangeTexts(statId, !fall, stages);
    s8 &stage = mon.statStages[statId];
    // At either end of the scale nothing changes. The chooser 2 selects the message that says so,
    // and with the pointer flag the call still counts as done, so that the caller can print it.
    if ((fall && stage <= 0) || (!fall && stage >= STAT_STAGE_MAX))
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
        if (!allowPtr)
            return 1;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        return 0;
    }
    // Tells the message which battler is meant: 1 for the target, 0 for the user.
    gBattleCommunication[MULTISTRING_CHOOSER] = battler == Target() ? 1 : 0;
    s32 next = fall ? stage - stages : stage + stages;
    // Two stages from near the end stop at the end: 11 plus 2 gives 12, 1 minus 2 gives 0.
    stage = (s8)(next < 0 ? 0 : next > STAT_STAGE_MAX ? STAT_STAGE_MAX : next);
    return 0;
}

// The packed changer holds the stat in its low four bits and the amount in its high four. The
// operands are the flags and the script used when the change is blocked.
static void Cmd_statbuffchange(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    u8 statId = gBattleScripting.statChanger & 0xF;
    // A stat past the eight changes nothing; a change blocked without the
    // pointer flag goes on with the script.
    if (statId >= NUM_BATTLE_STATS ||
        ChangeStatBuffs((s8)(gBattleScripting.statChanger & 0xF0), statId, p[1], PcLe32(p + 2)) == 0 ||
        !(p[1] & STAT_CHANGE_ALLOW_PTR))
        Advance(6);
}

// Puts every stage of every battler back to neutral, with nothing asked and no message set.
static void Cmd_normalisebuffs(void)
{
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
        for (s8 &stage : gBattleCritters[i].statStages)
            stage = STAT_STAGE_NEUTRAL;
    Advance(1);
}

static void Cmd_jumpifconfusedandstatmaxed(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    const BattleCritter &mon = Mon(gBattlerTarget);
    // A stat number past the stages counts as no match, which keeps the operand from reading
    // beyond the array.
    if (p[1] < NUM_BATTLE_STATS && (mon.status2 & STATUS2_CONFUSION) && mon.statStages[p[1]] == STAT_STAGE_MAX)
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

static void Cmd_stockpile(void)
{
    u8 &counter = gDisableStructs[Attacker()].stockpileCounter;
    // At most three charges are stored; another attempt is reported as a miss with the second
    // message.
    if (counter < 3)
    {
        counter++;
        // A number entry: its size is 1 byte, it shows 1 digit, and the new count is the value.
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_TEXTBUF_NUMBER;
        gBattleTextBuff1[2] = 1;
        gBattleTextBuff1[3] = 1;
        gBattleTextBuff1[4] = counter;
        gBattleTextBuff1[5] = B_BUFF_EOS;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    else
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    Advance(1);
}

static void Cmd_stockpiletobasedamage(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    u8 &counter = gDisableStructs[attacker].stockpileCounter;
    if (counter == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // If the target is protected no damage is worked out, but the stored charges are used up all
    // the same.
    if (gBattleCommunication[MISS_TYPE] != B_MSG_PROTECTED)
    {
        gBattleMoveDamage = CalculateBaseDamage(&Mon(attacker), &Mon(target), gCurrentMove,
                                                gSideStatuses[GetBattlerSide(target) % NUM_BATTLE_SIDES], 0, 0,
                                                attacker, target);
        gBattleScripting.animTurn = counter;
        // The base damage is multiplied by the stored charges: 20 with three charges makes 60.
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, counter, 1);
        if (gProtectStructs[attacker].helpingHand)
            gBattleMoveDamage = MulDiv(gBattleMoveDamage, 15, 10);
    }
    counter = 0;
    Advance(5);
}

static void Cmd_stockpiletohpheal(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    u8 &counter = gDisableStructs[attacker].stockpileCounter;
    const BattleCritter &mon = Mon(attacker);
    if (counter == 0)
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        JumpTo(PcLe32(p + 1));
        return;
    }
    if (mon.hp == mon.maxHP)
    {
        // At full HP the charges are lost as well; the second message is chosen and the healing is
        // skipped.
        counter = 0;
        gBattlerTarget = attacker;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 used = counter > 3 ? 3 : counter;
    gBattleScripting.animTurn = counter;
    counter = 0;
    // One, two or three charges heal a quarter, a half or all: for a maximum of 120 that is 30, 60
    // or 120. The value is negative because negative damage heals.
    gBattleMoveDamage = -(s32)(mon.maxHP >> (3 - used));
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = -1;
    gBattlerTarget = attacker;
    Advance(5);
}

static void Cmd_maxattackhalvehp(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(gBattlerAttacker);
    // The price is half the maximum, at least 1. The user must have more than that left, so the
    // move cannot make it faint.
    u32 half = mon.maxHP / 2;
    if (half == 0)
        half = 1;
    if (mon.statStages[STAT_ATK] < STAT_STAGE_MAX && mon.hp > half)
    {
        mon.statStages[STAT_ATK] = STAT_STAGE_MAX;
        gBattleMoveDamage = (s32)half;
        Advance(5);
    }
    else
        JumpTo(PcLe32(p + 1));
}

static void Cmd_copyfoestats(void)
{
    if (CommandBytes(5) == nullptr)
        return;
    // Takes over all of the target's stages, the lowered ones included.
    memcpy(Mon(gBattlerAttacker).statStages, Mon(gBattlerTarget).statStages, NUM_BATTLE_STATS);
    Advance(5);
}

// Walks on from the present value of gBattlerTarget to the next foe that is there. The script has
// to set a start value and raise it between runs; when no foe is left the jump is taken.
static void Cmd_trygetintimidatetarget(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 intimidator = gBattleStruct != nullptr ? Battler(gBattleStruct->intimidateBattler) : 0;
    gBattleScripting.battler = intimidator;
    u8 side = GetBattlerSide(intimidator);
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_ABILITY;
    gBattleTextBuff1[2] = Mon(intimidator).ability;
    gBattleTextBuff1[3] = B_BUFF_EOS;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (; gBattlerTarget < count; gBattlerTarget++)
    {
        if (GetBattlerSide(gBattlerTarget) == side)
            continue;
        if (!(gAbsentBattlerFlags & (1u << gBattlerTarget)))
            break;
    }
    if (gBattlerTarget >= count)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// --- Weather forms ---

#define B_ANIM_SKYFORM_CHANGE 0
#define SKYFORM_SUBSTITUTE 0x80

static void Cmd_doskyformchangeanimation(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gActiveBattler = Battler(gBattleScripting.battler);
    // The top bit of the form tells the animation that a substitute stands in front, and the
    // marked value is stored back.
    u8 form = gBattleStruct != nullptr ? gBattleStruct->formToChangeInto : 0;
    if (Mon(gActiveBattler).status2 & STATUS2_SUBSTITUTE)
        form |= SKYFORM_SUBSTITUTE;
    if (gBattleStruct != nullptr)
        gBattleStruct->formToChangeInto = form;
    BtlController_EmitBattleAnimation(BUFFER_A, B_ANIM_SKYFORM_CHANGE, form);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(1);
}

static void Cmd_tryskyformdatachange(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    // Passed first, because starting the form script saves the current position. Otherwise this
    // command would run again after it.
    Advance(1);
    u8 form = SkyformDataTypeChange(gBattleScripting.battler);
    if (form != SKYFORM_NO_CHANGE)
    {
        BattleScriptPushCursorAndCallback(BattleScriptLabel(BattleScript_SkyformChange));
        if (gBattleStruct != nullptr)
            gBattleStruct->formToChangeInto = (u8)(form - 1);
    }
}

// --- Move end ---

#define MOVEEND_RAGE 0
#define MOVEEND_DEFROST 1
#define MOVEEND_SYNCHRONIZE_TARGET 2
#define MOVEEND_ON_DAMAGE_ABILITIES 3
#define MOVEEND_IMMUNITY_ABILITIES 4
#define MOVEEND_SYNCHRONIZE_ATTACKER 5
#define MOVEEND_CHOICE_MOVE 6
#define MOVEEND_CHANGED_ITEMS 7
#define MOVEEND_ATTACKER_INVISIBLE 8
#define MOVEEND_ATTACKER_VISIBLE 9
#define MOVEEND_TARGET_VISIBLE 10
#define MOVEEND_ITEM_EFFECTS_ALL 11
#define MOVEEND_KINGSROCK_SHELLBELL 12
#define MOVEEND_SUBSTITUTE 13
#define MOVEEND_UPDATE_LAST_MOVES 14
#define MOVEEND_MIRROR_MOVE 15
#define MOVEEND_NEXT_TARGET 16
#define MOVEEND_COUNT 17

#define ABILITYEFFECT_ON_SWITCHIN 0
#define ABILITYEFFECT_ON_DAMAGE 4
#define ABILITYEFFECT_IMMUNITY 5
#define ABILITYEFFECT_SYNCHRONIZE 7
#define ABILITYEFFECT_ATK_SYNCHRONIZE 8
#define ITEMEFFECT_ON_SWITCH_IN 0
#define ITEMEFFECT_MOVE_END 3
#define ITEMEFFECT_KINGSROCK_SHELLBELL 4

#define MOVE_BATON_PASS_NUMBER 226
#define FLAG_MIRROR_MOVE_AFFECTED 0x10
#define TYPE_FLYING 2
#define ABILITY_TRUANT 54
#define NO_CHOICED_MOVE 0xFFFF

// A battler has to be missing from both absence records to count as present.
static bool Present(u8 battler)
{
    u8 bit = (u8)(1u << Battler(battler));
    return !(gAbsentBattlerFlags & bit) && !(gBattleStruct->absentBattlerFlags & bit);
}

static bool TookDamageThisAction(u8 battler)
{
    return gSpecialStatuses[battler].physicalDmg != 0 || gSpecialStatuses[battler].specialDmg != 0;
}

static void PutLe16(u8 *p, u16 value)
{
    p[0] = (u8)value;
    p[1] = (u8)(value >> 8);
}

// Shows or hides a battler's sprite through its controller.
static void SendSpriteInvisibility(u8 battler, bool8 invisible)
{
    gActiveBattler = battler;
    BtlController_EmitSpriteInvisibility(BUFFER_A, invisible);
    MarkBattlerForControllerExec(battler);
}

// The records of the move that just ran: who used what, what hit whom.
static void UpdateLastMoves(u16 chosenMove)
{
    // The two battlers were swapped while the move ran. They are put back first, so that the
    // records below name the real user.
    if (gHitMarker & HITMARKER_SWAP_ATTACKER_TARGET)
    {
        gHitMarker &= ~HITMARKER_SWAP_ATTACKER_TARGET;
        gActiveBattler = gBattlerAttacker;
        gBattlerAttacker = gBattlerTarget;
        gBattlerTarget = gActiveBattler;
    }
    u8 attacker = Attacker();
    u8 target = Target();
    // Noted whenever the text was shown, even if the move then failed, since sketching copies what
    // was seen.
    if (gHitMarker & HITMARKER_ATTACKSTRING_PRINTED)
        gLastPrintedMoves[attacker] = gChosenMove;
    if (!Present(attacker) || MoveOf(chosenMove).effect == EFFECT_BATON_PASS)
        return;
    if (gHitMarker & HITMARKER_OBEYS)
    {
        gLastMoves[attacker] = gChosenMove;
        gLastResultingMoves[attacker] = gCurrentMove;
    }
    else
    {
        // A user that did not carry out its order has no last move, so moves that repeat or copy
        // it find nothing.
        gLastMoves[attacker] = 0xFFFF;
        gLastResultingMoves[attacker] = 0xFFFF;
    }
    // A target that fainted keeps its earlier entry.
    if (!(gHitMarker & HITMARKER_FAINTED(target)))
        gLastHitBy[target] = attacker;
    if ((gHitMarker & HITMARKER_OBEYS) && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) && gChosenMove != 0xFFFF)
    {
        gLastLandedMoves[target] = gCurrentMove;
        gLastHitByType[target] = CurrentMoveType(gCurrentMove);
    }
    else
        gLastLandedMoves[target] = 0xFFFF;
}

// The partner of a spread move's first target takes the move next: the
// move effect's script runs again from the top after the message box
// empties, without the used-move text and without PP. TRUE when it does.
static bool NextSpreadTarget(void)
{
    u8 attacker = Attacker();
    if ((gHitMarker & HITMARKER_UNABLE_TO_USE_MOVE) || !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ||
        gProtectStructs[attacker].chargingTurn || MoveOf(gCurrentMove).target != MOVE_TARGET_BOTH_FOES ||
        (gHitMarker & HITMARKER_NO_ATTACKSTRING))
        return false;
    // Set before looking for the partner. It hides the second text, saves the PP, and stops this
    // function from starting a third round.
    gHitMarker |= HITMARKER_NO_ATTACKSTRING;
    u8 next = GetBattlerAtPosition((u8)(GetBattlerPosition(Target()) ^ BIT_FLANK));
    if (next >= MAX_BATTLERS_COUNT || gBattleCritters[next].hp == 0)
        return false;
    gBattlerTarget = next;
    // The second target gets a complete set of end steps, starting from the first.
    gBattleScripting.moveendState = MOVEEND_RAGE;
    MoveValuesCleanUp();
    PcAddr effectScript =
        BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, MoveOf(gCurrentMove).effect);
    PcAddr flush = BattleScriptLabel(BattleScript_FlushMessageBox);
    // Both scripts are tested before anything is pushed, so a missing one cannot leave a stray
    // position on the stack.
    if (PcObjectRoom(effectScript) == 0 || PcObjectRoom(flush) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return true;
    }
    // The effect script is pushed and the flush is entered; the return at its end then leads into
    // the effect script.
    if (PushScript(effectScript))
        JumpTo(flush);
    return true;
}

// Works through the end steps with its place kept in moveendState. A step that started a message
// script leaves the loop without advancing, so the command comes back and goes on with the next
// step. Mode 1 ends after one quiet step, mode 2 at the step named by the operand.
static void Cmd_moveend(void)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    u8 mode = p[1];
    u8 endState = p[2];
    bool effect = false;
    // A missing chosen move reads as move 0 here, so that the flags and effects of an empty entry
    // are used.
    u16 chosenMove = gChosenMove == 0xFFFF ? 0 : gChosenMove;
    u8 holdEffectAtk = GetBattlerHoldEffect(Attacker());
    bool choiceItem = holdEffectAtk == HOLD_EFFECT_CHOICE_BAND;
    u8 moveType = CurrentMoveType(gCurrentMove);
    // Taken before the loop, so the choice lock stays with the user the command began with, even
    // when a later step swaps the battlers.
    u16 *choicedMove = &gBattleStruct->choicedMove[Attacker()];

    do
    {
        u8 attacker = Attacker();
        u8 target = Target();
        switch (gBattleScripting.moveendState)
        {
        case MOVEEND_RAGE:
            // Rage builds up on a living foe that lost HP to this move. The last test keeps the
            // stage from passing 12.
            if ((Mon(target).status2 & STATUS2_RAGE) && Mon(target).hp != 0 && attacker != target &&
                GetBattlerSide(attacker) != GetBattlerSide(target) && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) &&
                TookDamageThisAction(target) && MoveOf(gCurrentMove).power != 0 &&
                Mon(target).statStages[STAT_ATK] <= 11)
            {
                Mon(target).statStages[STAT_ATK]++;
                PushAndJumpLabel(0, BattleScript_RageIsBuilding);
                effect = true;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_DEFROST:
            // A damaging fire move thaws its target, and the thaw is sent to the controller before
            // the message.
            if ((Mon(target).status1 & STATUS1_FREEZE) && Mon(target).hp != 0 && attacker != target &&
                gSpecialStatuses[target].specialDmg != 0 && !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) &&
                moveType == TYPE_FIRE)
            {
                Mon(target).status1 &= ~STATUS1_FREEZE;
                SendStatus1(target);
                PushAndJumpLabel(0, BattleScript_DefrostedViaFireMove);
                effect = true;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_SYNCHRONIZE_TARGET:
            if (AbilityBattleEffects(ABILITYEFFECT_SYNCHRONIZE, target, 0, 0, 0))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ON_DAMAGE_ABILITIES:
            if (AbilityBattleEffects(ABILITYEFFECT_ON_DAMAGE, target, 0, 0, 0))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_IMMUNITY_ABILITIES:
            // Runs again after each cure until no battler needs one.
            if (AbilityBattleEffects(ABILITYEFFECT_IMMUNITY, 0, 0, 0, 0))
                effect = true;
            else
                gBattleScripting.moveendState++;
            break;
        case MOVEEND_SYNCHRONIZE_ATTACKER:
            if (AbilityBattleEffects(ABILITYEFFECT_ATK_SYNCHRONIZE, attacker, 0, 0, 0))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_CHOICE_MOVE:
            // The first move used with the item becomes the locked one. An entry of 0 or 0xFFFF
            // means that nothing is locked yet.
            if ((gHitMarker & HITMARKER_OBEYS) && choiceItem && chosenMove != MOVE_STRUGGLE &&
                (*choicedMove == 0 || *choicedMove == NO_CHOICED_MOVE))
            {
                // A baton pass that worked has sent its user away: nothing to lock.
                if (chosenMove == MOVE_BATON_PASS_NUMBER && !(gMoveResultFlags & MOVE_RESULT_FAILED))
                {
                    gBattleScripting.moveendState++;
                    break;
                }
                *choicedMove = chosenMove;
            }
            {
                u8 slot = 0;
                while (slot < MAX_CRITTER_MOVES && Mon(attacker).moves[slot] != *choicedMove)
                    slot++;
                // The lock is dropped when the user no longer knows the move, for example after
                // that slot was replaced.
                if (slot == MAX_CRITTER_MOVES)
                    *choicedMove = 0;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_CHANGED_ITEMS:
            for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
            {
                // Hands out the items that were set aside during the move and clears the entry, so
                // that they are given once.
                if (gBattleStruct->changedItems[i] != 0)
                {
                    gBattleCritters[i].item = gBattleStruct->changedItems[i];
                    gBattleStruct->changedItems[i] = 0;
                }
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ATTACKER_INVISIBLE:
            if ((gStatuses3[attacker] & STATUS3_SEMI_INVULNERABLE) && (gHitMarker & HITMARKER_NO_ANIMATIONS))
            {
                SendSpriteInvisibility(attacker, TRUE);
                gBattleScripting.moveendState++;
                // The command is left without advancing so that the controller can hide the
                // sprite; the step after this one follows on the next run.
                return;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ATTACKER_VISIBLE:
            // The user shows itself again when the move failed, when it is not out of reach, or
            // when it could not act. Clearing the state as well ends a two-turn move that was
            // broken off.
            if ((gMoveResultFlags & MOVE_RESULT_NO_EFFECT) || !(gStatuses3[attacker] & STATUS3_SEMI_INVULNERABLE) ||
                WasUnableToUseMove(attacker))
            {
                SendSpriteInvisibility(attacker, FALSE);
                gStatuses3[attacker] &= ~STATUS3_SEMI_INVULNERABLE;
                gSpecialStatuses[attacker].restoredBattlerSprite = 1;
                gBattleScripting.moveendState++;
                return;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_TARGET_VISIBLE:
            // A sprite that the step before has restored is not sent again, which matters when a
            // battler aims at itself.
            if (!gSpecialStatuses[target].restoredBattlerSprite && gBattlerTarget < gBattlersCount &&
                !(gStatuses3[target] & STATUS3_SEMI_INVULNERABLE))
            {
                SendSpriteInvisibility(target, FALSE);
                gStatuses3[target] &= ~STATUS3_SEMI_INVULNERABLE;
                gBattleScripting.moveendState++;
                return;
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_ITEM_EFFECTS_ALL:
            // Runs again after each item until none reacts.
            if (ItemBattleEffects(ITEMEFFECT_MOVE_END, 0, FALSE))
                effect = true;
            else
                gBattleScripting.moveendState++;
            break;
        case MOVEEND_KINGSROCK_SHELLBELL:
            if (ItemBattleEffects(ITEMEFFECT_KINGSROCK_SHELLBELL, attacker, FALSE))
                effect = true;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_SUBSTITUTE:
            // A substitute with no HP left gives up its flag here, after the steps that still had
            // to see it.
            for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
                if (gDisableStructs[i].substituteHP == 0)
                    gBattleCritters[i].status2 &= ~STATUS2_SUBSTITUTE;
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_UPDATE_LAST_MOVES:
            UpdateLastMoves(chosenMove);
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_MIRROR_MOVE:
            if (Present(attacker) && (MoveOf(chosenMove).flags & FLAG_MIRROR_MOVE_AFFECTED) &&
                (gHitMarker & HITMARKER_OBEYS) && attacker != target && !(gHitMarker & HITMARKER_FAINTED(target)) &&
                !(gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
            {
                PutLe16(&gBattleStruct->lastTakenMove[target * 2], chosenMove);
                // One two-byte entry per pair of battlers: for target 2 and attacker 1 it is entry
                // 9, at byte 18. Mirror move reads it with the same formula.
                PutLe16(&gBattleStruct->lastTakenMoveFrom[(target * 4 + attacker) * 2], chosenMove);
            }
            gBattleScripting.moveendState++;
            break;
        case MOVEEND_NEXT_TARGET:
            if (NextSpreadTarget())
                return;
            gBattleScripting.moveendState++;
            break;
        default:
            gBattleScripting.moveendState = MOVEEND_COUNT;
            break;
        }
        // A helper may have ended the script inside the step. Nothing more may then change the end
        // state or the position.
        if (sScriptFailed)
            return;
        // The step that just ran was quiet, so a caller that wanted a single step is done.
        if (mode == 1 && !effect)
            gBattleScripting.moveendState = MOVEEND_COUNT;
        if (mode == 2 && endState == gBattleScripting.moveendState)
            gBattleScripting.moveendState = MOVEEND_COUNT;
    } while (gBattleScripting.moveendState != MOVEEND_COUNT && !effect);

    if (gBattleScripting.moveendState == MOVEEND_COUNT && !effect)
        Advance(3);
}

// --- Switching ---

static Critter *SideParty(u8 battler)
{
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
}

static bool CanBattle(Critter *critter)
{
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != 0 &&
           !GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) &&
           GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
}

// Slot 3 gives 8. A slot past the party gives 0, which names no party entry.
static u8 PartySlotMask(u16 slot)
{
    return slot < PARTY_SIZE ? (u8)(1u << slot) : 0;
}

static void SendLinkStandby(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitLinkStandbyMsg(BUFFER_A, 2);
    MarkBattlerForControllerExec(battler);
}

static void SendCantSwitch(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitCantSwitch(BUFFER_A);
    MarkBattlerForControllerExec(battler);
}

// The battler has nobody left to send: it leaves the field for good.
static void MarkNoReplacement(u8 battler)
{
    gAbsentBattlerFlags |= (u8)(1u << battler);
    gHitMarker &= ~HITMARKER_FAINTED(battler);
}

// Asks the controller of gActiveBattler to open the party choice, so that variable must be set
// first. The slot is one the player may not take, or PARTY_SIZE when there is none.
void ChooseCritterToSendOut(u8 slot)
{
    u8 battler = gActiveBattler % MAX_BATTLERS_COUNT;
    gBattleStruct->battlerPartyIndexes[battler] = (u8)gBattlerPartyIndexes[battler];
    BtlController_EmitChooseCritter(BUFFER_A, 1, slot, 0, gBattleStruct->battlerPartyOrders[battler]);
    MarkBattlerForControllerExec(battler);
}

static void Cmd_returnatktoball(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = Attacker();
    gActiveBattler = attacker;
    // A fainted creature has left the field already, so it is not recalled.
    if (!(gHitMarker & HITMARKER_FAINTED(attacker)))
    {
        BtlController_EmitReturnCritterToBall(BUFFER_A, FALSE);
        MarkBattlerForControllerExec(attacker);
    }
    Advance(1);
}

static void Cmd_returntoball(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    BtlController_EmitReturnCritterToBall(BUFFER_A, TRUE);
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

static void Cmd_getswitchedcritterdata(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    // A slot past the party (the AI's "none", a bad reply) keeps the current one.
    u8 slot = gBattleStruct->critterToSwitchIntoId[battler];
    if (slot < PARTY_SIZE)
        gBattlerPartyIndexes[battler] = slot;
    // Asks for the full data of the new creature. The reply arrives in the receive buffer, where
    // Cmd_switchindataupdate reads it once the controller is done.
    BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, PartySlotMask(gBattlerPartyIndexes[battler]));
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

static void Cmd_switchindataupdate(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    BattleCritter &mon = Mon(battler);
    // Copied before the reply overwrites the whole record, since a baton pass needs the old stages
    // and conditions.
    BattleCritter kept = mon;
    memcpy(&mon, &gBattleBufferB[battler][4], sizeof(BattleCritter));

    const SpeciesInfo *info = GetSpeciesInfo(mon.species);
    // Types and ability follow from the species and are worked out anew rather than taken from the
    // reply.
    mon.type1 = info->types[0];
    mon.type2 = info->types[1];
    mon.ability = GetAbilityBySpecies(mon.species, mon.abilityNum);

    u8 side = GetBattlerSide(battler);
    // An item that was knocked off earlier in the battle stays gone, even though the party data
    // still lists it.
    if (gWishFutureKnock.knockedOffCritters[side] & PartySlotMask(gBattlerPartyIndexes[battler]))
        mon.item = 0;

    if (MoveOf(gCurrentMove).effect == EFFECT_BATON_PASS)
    {
        // A baton pass hands the stat stages and the second status word to the newcomer; any other
        // switch starts it with its own.
        memcpy(mon.statStages, kept.statStages, sizeof(mon.statStages));
        mon.status2 = kept.status2;
    }

    SwitchInClearSetData();
    gBattleScripting.battler = battler;
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_BUFF_NICK;
    gBattleTextBuff1[2] = battler;
    gBattleTextBuff1[3] = (u8)gBattlerPartyIndexes[battler];
    gBattleTextBuff1[4] = B_BUFF_EOS;
    Advance(2);
}

static void Cmd_switchinanim(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    const u32 noSeenFlag = BATTLE_TYPE_LINK | BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CARDSCAN_TRAINER |
                           BATTLE_TYPE_LEGENDARY | BATTLE_TYPE_GHOST | BATTLE_TYPE_CRITTERDUDE;
    // Opponents are entered in the index as seen, apart from the battle types in the mask.
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT && !(gBattleTypeFlags & noSeenFlag))
        HandleSetCritterdexFlag(SpeciesToNationalCritterdexNum(Mon(battler).species), FLAG_SET_SEEN,
                                Mon(battler).personality);
    // The battler counts as present from here on, before its entry animation is sent.
    gAbsentBattlerFlags &= (u8)~(1u << battler);
    BtlController_EmitSwitchInAnim(BUFFER_A, (u8)gBattlerPartyIndexes[battler], p[2]);
    MarkBattlerForControllerExec(battler);
    Advance(3);
}

// Whether the battler's side has a creature to send in instead of it.
static bool HasReplacementFor(u8 battler)
{
    Critter *party = SideParty(battler);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // Each trainer of a multi battle sends from its own half of the party.
        u8 first = GetLinkTrainerFlankId(GetBattlerMultiplayerId(battler)) == 1 ? 3 : 0;
        for (u8 i = first; i < first + 3; i++)
            if (CanBattle(&party[i]) && gBattlerPartyIndexes[battler] != i)
                return true;
        return false;
    }
    u8 left, right;
    if (GetBattlerSide(battler) == B_SIDE_OPPONENT)
    {
        left = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
        right = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT) : left;
    }
    else
    {
        left = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
        right = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) ? GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT) : left;
    }
    // In a double battle both slots on the field are ruled out; in a single battle left and right
    // are the same battler, so one slot is.
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (CanBattle(&party[i]) && i != gBattlerPartyIndexes[Battler(left)] && i != gBattlerPartyIndexes[Battler(right)])
            return true;
    return false;
}

static void Cmd_jumpifcantswitch(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    // The top bit of the selector is a flag and not part of the battler number. It skips the test
    // for trapping, as a forced replacement needs.
    u8 battler = GetBattlerForBattleScript(p[1] & ~0x80);
    if (sScriptFailed)
        return;
    gActiveBattler = battler;
    bool trapped = !(p[1] & 0x80) && ((Mon(battler).status2 & (STATUS2_WRAPPED | STATUS2_ESCAPE_PREVENTION)) ||
                                      (gStatuses3[battler] & STATUS3_ROOTED));
    if (trapped || !HasReplacementFor(battler))
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

// One fainted battler of a double battle's side (not a multi battle): no
// replacement, a choice offered with its partner's pick, or a standby.
static void OfferDoublesReplacement(u8 battler)
{
    gActiveBattler = battler;
    if (HasNoCrittersToSwitch(battler, PARTY_SIZE, PARTY_SIZE))
    {
        MarkNoReplacement(battler);
        SendCantSwitch(battler);
    }
    else if (!gSpecialStatuses[battler].faintedHasReplacement)
    {
        // The partner's pick is handed over so that the same creature cannot be chosen twice.
        ChooseCritterToSendOut(gBattleStruct->critterToSwitchIntoId[battler ^ BIT_FLANK]);
        gSpecialStatuses[battler].faintedHasReplacement = 1;
    }
    else
        SendLinkStandby(battler);
}

// After the replacements of a side were asked for: when neither battler of
// it got a choice but someone fainted, its present battler waits.
static void StandbyWhenNoChoice(u8 left, u8 right, u8 faintBits)
{
    if (gSpecialStatuses[left].faintedHasReplacement || gSpecialStatuses[right].faintedHasReplacement || faintBits == 0)
        return;
    SendLinkStandby((gAbsentBattlerFlags & (1u << left)) ? right : left);
}

static void OpenPartyForFainted(void)
{
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    // The four top bits of the hit marker are the fainted flags of battlers 0 to 3.
    u8 faintBits = (u8)(gHitMarker >> 28);
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI))
    {
        for (u8 b = 0; b < count; b++)
        {
            gActiveBattler = b;
            if (!(gHitMarker & HITMARKER_FAINTED(b)))
                SendLinkStandby(b);
            else if (HasNoCrittersToSwitch(b, PARTY_SIZE, PARTY_SIZE))
            {
                MarkNoReplacement(b);
                SendLinkStandby(b);
            }
            else if (!gSpecialStatuses[b].faintedHasReplacement)
            {
                // PARTY_SIZE names no slot, so every creature able to fight may be picked.
                ChooseCritterToSendOut(PARTY_SIZE);
                gSpecialStatuses[b].faintedHasReplacement = 1;
            }
        }
        return;
    }
    // At most one battler per side is asked here. If both fainted, the second is asked through
    // selector 6, once the first pick is known.
    if (gHitMarker & HITMARKER_FAINTED(0))
        OfferDoublesReplacement(0);
    else if (gHitMarker & HITMARKER_FAINTED(2))
        OfferDoublesReplacement(2);
    if (gHitMarker & HITMARKER_FAINTED(1))
        OfferDoublesReplacement(1);
    else if (gHitMarker & HITMARKER_FAINTED(3))
        OfferDoublesReplacement(3);
    StandbyWhenNoChoice(0, 2, faintBits);
    StandbyWhenNoChoice(1, 3, faintBits);
}

// The second fainted battler of a side in a double battle: offered the
// choice its partner did not take.
static void OfferSecondReplacement(u8 battler, u8 partner)
{
    if (!(gHitMarker & HITMARKER_FAINTED(battler)) || !(gHitMarker & HITMARKER_FAINTED(partner)))
        return;
    gActiveBattler = battler;
    // The first pick is counted as taken, so a side with a single creature left leaves its second
    // place empty.
    if (HasNoCrittersToSwitch(battler, gBattleBufferB[partner][1], PARTY_SIZE))
    {
        MarkNoReplacement(battler);
        SendCantSwitch(battler);
    }
    else if (!gSpecialStatuses[battler].faintedHasReplacement)
    {
        ChooseCritterToSendOut(gBattleStruct->critterToSwitchIntoId[partner]);
        gSpecialStatuses[battler].faintedHasReplacement = 1;
    }
}

// Opens the party choice. Selector 5 asks for the fainted battlers, selector 6 asks the second of
// a pair and then looks for the first fainted battler, and any other selector asks one battler and
// makes the rest wait.
static void Cmd_openpartyscreen(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    PcAddr target = PcLe32(p + 2);
    u8 selector = p[1];
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;

    if (selector == 5)
    {
        OpenPartyForFainted();
        Advance(6);
        return;
    }
    if (selector == 6)
    {
        if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && !(gBattleTypeFlags & BATTLE_TYPE_MULTI))
        {
            OfferSecondReplacement(2, 0);
            OfferSecondReplacement(3, 1);
        }
        gBattlerFainted = 0;
        while (gBattlerFainted < count && !(gHitMarker & HITMARKER_FAINTED(gBattlerFainted)))
            gBattlerFainted++;
        // Nobody fainted: the battler variable is set past the last one and the script takes its
        // other path.
        if (gBattlerFainted >= count)
        {
            gBattlerFainted = gBattlersCount;
            JumpTo(target);
        }
        else
            Advance(6);
        return;
    }

    u8 battler = GetBattlerForBattleScript(selector & ~0x80);
    if (sScriptFailed)
        return;
    // The choice has already been asked for, so the command is passed without a second request.
    if (gSpecialStatuses[battler].faintedHasReplacement)
    {
        Advance(6);
        return;
    }
    if (HasNoCrittersToSwitch(battler, PARTY_SIZE, PARTY_SIZE))
    {
        MarkNoReplacement(battler);
        gActiveBattler = battler;
        JumpTo(target);
        return;
    }
    gActiveBattler = battler;
    gBattleStruct->battlerPartyIndexes[battler] = (u8)gBattlerPartyIndexes[battler];
    // The top bit of the selector picks which kind of choice is opened, passed on as 0 or 1.
    BtlController_EmitChooseCritter(BUFFER_A, (selector & 0x80) ? 0 : 1,
                                    gBattleStruct->critterToSwitchIntoId[battler ^ BIT_FLANK], 0,
                                    gBattleStruct->battlerPartyOrders[battler]);
    MarkBattlerForControllerExec(battler);
    Advance(6);
    // Counts the switches of the player's first position and stops at 255 instead of starting
    // again from 0.
    if (GetBattlerPosition(battler) == B_POSITION_PLAYER_LEFT && gBattleResults.playerSwitchesCounter < 255)
        gBattleResults.playerSwitchesCounter++;

    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        for (u8 b = 0; b < count; b++)
            if (b != battler)
                SendLinkStandby(b);
        return;
    }
    // The battler facing this one is told to wait; if it is not there, its partner is.
    u8 other = GetBattlerAtPosition((u8)(GetBattlerPosition(battler) ^ BIT_SIDE));
    if (gAbsentBattlerFlags & (1u << Battler(other)))
        other ^= BIT_FLANK;
    SendLinkStandby(Battler(other));
}

// The party slot a reply names; a slot past the party keeps the current one.
static u8 ReplySlot(u8 battler, u8 slot)
{
    return slot < PARTY_SIZE ? slot : (u8)gBattlerPartyIndexes[battler];
}

// Takes over the picks the controllers sent back. Mode 0 stores the picks of every battler that
// answered, mode 1 updates the party order, and mode 2 stores one pick and prepares the texts.
static void Cmd_switchhandleorder(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(3);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    const u8 *reply = gBattleBufferB[battler];
    switch (p[2])
    {
    case 0:
        for (u8 b = 0; b < count; b++)
            if (gBattleBufferB[b][0] == CONTROLLER_CHOSENCRITTERRETURNVALUE)
                gBattleStruct->critterToSwitchIntoId[b] = ReplySlot(b, gBattleBufferB[b][1]);
        break;
    case 1:
        if (!(gBattleTypeFlags & BATTLE_TYPE_MULTI))
            UpdatePartyOwnerOnSwitch_NonMulti(battler);
        break;
    case 2:
    {
        u8 slot = ReplySlot(battler, reply[1]);
        gBattleCommunication[0] = reply[1];
        gBattleStruct->critterToSwitchIntoId[battler] = slot;
        if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        {
            u8 *own = gBattleStruct->battlerPartyOrders[battler];
            u8 *partner = gBattleStruct->battlerPartyOrders[battler ^ BIT_FLANK];
            // The order is packed in half bytes. With reply byte 0x30, an own entry of 0x12
            // becomes 0x32 and the partner's 0x45 becomes 0x43.
            own[0] = (u8)((own[0] & 0x0F) | (reply[2] & 0xF0));
            own[1] = reply[3];
            partner[0] = (u8)((partner[0] & 0xF0) | (reply[2] >> 4));
            partner[2] = reply[3];
        }
        else
            UpdatePartyOwnerOnSwitch_NonMulti(battler);
        u16 species = Mon(Attacker()).species;
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_BUFF_SPECIES;
        gBattleTextBuff1[2] = (u8)species;
        gBattleTextBuff1[3] = (u8)(species >> 8);
        gBattleTextBuff1[4] = B_BUFF_EOS;
        gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff2[1] = B_BUFF_NICK;
        gBattleTextBuff2[2] = battler;
        gBattleTextBuff2[3] = slot;
        gBattleTextBuff2[4] = B_BUFF_EOS;
        break;
    }
    default:
        break;
    }
    Advance(3);
}

// Runs again for each thing that happens on entry: spikes, then abilities, then items. When
// nothing is left to happen it tidies up and advances.
static void Cmd_switchineffects(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p, &battler))
        return;
    gActiveBattler = battler;
    UpdateSentCrittersToOpponentValue(battler);
    gHitMarker &= ~HITMARKER_FAINTED(battler);
    gSpecialStatuses[battler].faintedHasReplacement = 0;

    u8 side = GetBattlerSide(battler);
    BattleCritter &mon = Mon(battler);
    // The damaged flag is set on the first pass. Without it the spikes would hurt again each time
    // this command comes back.
    if (!(gSideStatuses[side] & SIDE_STATUS_SPIKES_DAMAGED) && (gSideStatuses[side] & SIDE_STATUS_SPIKES) &&
        !HasType(battler, TYPE_FLYING) && mon.ability != ABILITY_LEVITATE)
    {
        gSideStatuses[side] |= SIDE_STATUS_SPIKES_DAMAGED;
        // One to three layers: an eighth, a sixth, a quarter of the maximum.
        u8 layers = gSideTimers[side].spikesAmount > 3 ? 3 : gSideTimers[side].spikesAmount;
        gBattleMoveDamage = mon.maxHP / ((5 - layers) * 2);
        if (gBattleMoveDamage == 0)
            gBattleMoveDamage = 1;
        gBattleScripting.battler = battler;
        const u8 *script = p[1] == 0   ? BattleScript_SpikesOnTarget
                           : p[1] == 1 ? BattleScript_SpikesOnAttacker
                                       : BattleScript_SpikesOnFaintedBattler;
        PushAndJumpLabel(0, script);
        return;
    }

    if (mon.ability == ABILITY_TRUANT)
        gDisableStructs[battler].truantCounter = 1;
    // One of these has started a script of its own, and this command is still to be finished
    // afterwards.
    if (AbilityBattleEffects(ABILITYEFFECT_ON_SWITCHIN, battler, 0, 0, 0) ||
        ItemBattleEffects(ITEMEFFECT_ON_SWITCH_IN, battler, FALSE))
        return;

    // Cleared once the entry is complete, so that the next creature on this side is hurt by the
    // spikes in its turn.
    gSideStatuses[side] &= ~SIDE_STATUS_SPIKES_DAMAGED;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (u8 i = 0; i < count; i++)
    {
        // The newcomer does not act in the turn it arrived, so its place in the order is marked as
        // finished.
        if (gBattlerByTurnOrder[i] == battler)
            gActionsByTurnOrder[i] = B_ACTION_FINISHED;
        // Keeps the HP per side as they are now, which Cmd_hpthresholds2 later compares with.
        gBattleStruct->hpOnSwitchout[GetBattlerSide(i)] = gBattleCritters[i].hp;
    }
    if (p[1] == 5)
    {
        u8 next = (u8)(gBattlerFainted + 1);
        // Moves on to the next fainted battler that will be replaced, so the script can loop over
        // them. The battler count marks the end.
        while (next < count && (!(gHitMarker & HITMARKER_FAINTED(next)) || (gAbsentBattlerFlags & (1u << next))))
            next++;
        gBattlerFainted = next < count ? next : gBattlersCount;
    }
    Advance(2);
}

// --- Fainting and experience ---

#include "battle/battle_util.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/characters.h"
#include "critter/critter_info.h"
#include "critter/critter_traits.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "item/item.h"
#include "party/critter_icons.h"
#include "party/item_use_scene.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

#define HOLD_EFFECT_EXP_SHARE 25
#define HOLD_EFFECT_LUCKY_EGG 40
#define BATTLE_TYPES_WITHOUT_EXP 0x80982u
#define SONG_WILD_VICTORY 311
#define SE_LEVEL_UP_PAGE 5
#define STRINGID_CRITTERGAINEDEXP 13
#define STRINGID_EXP_PHRASE 329
#define STRINGID_EXP_PHRASE_BOOSTED 330
#define LEVELUP_REPLY 11
#define MOVE_STRUGGLE_ID 165
#define B_WIN_LEVEL_UP_BOX 12
#define B_WIN_LEVEL_UP_BANNER 13
#define LEVEL_UP_BANNER_START 416
#define LEVEL_UP_BANNER_END 512
#define LEVEL_UP_BANNER_TAG 55130
#define LEVEL_UP_ICON_SHEET_SIZE 512
#define CHAR_LV_MARK 0x00

PC_ASSET_DATA(u8, sLevelUpBanner_Gfx, LEVEL_UP_BANNER_GFX_CAPACITY);
PC_ASSET_DATA(u16, sLevelUpBanner_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_CritterIconOnLvlUpBanner, 1);

static const SpriteTemplate sSpriteTemplate_CritterIconOnLvlUpBanner = {
    LEVEL_UP_BANNER_TAG,
    LEVEL_UP_BANNER_TAG,
    sOamData_CritterIconOnLvlUpBanner,
    gDummySpriteAnimTable,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCB_CritterIconOnLvlUpBanner,
};

// The player's creature getting experience now.
static Critter *ExpGetter(void)
{
    return &gPlayerParty[gBattleStruct->expGetterCritterId % PARTY_SIZE];
}

static u8 PartyHoldEffect(Critter *critter)
{
    u16 item = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    // This berry has no fixed entry in the item table; its effect is read from the save.
    return item == ITEM_ENIGMA_BERRY ? gSaveBlock1Ptr->enigmaBerry.holdEffect : ItemId_GetHoldEffect(item);
}

// Sets the script position to a script the engine names, within the
// scripts; false (the script ended) when the label is absent.
static bool SetScriptPosition(PcAddr target)
{
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return false;
    }
    gBattlescriptCurrInstr = target;
    return true;
}

static void PutMoveEntry(u8 *buffer, u16 move)
{
    buffer[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[1] = B_BUFF_MOVE;
    buffer[2] = (u8)move;
    buffer[3] = (u8)(move >> 8);
    buffer[4] = B_BUFF_EOS;
}

static void PutNickEntry(u8 *buffer, u8 battler, u8 partySlot)
{
    buffer[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[1] = B_BUFF_CRITTER_NICK_WITH_PREFIX;
    buffer[2] = battler;
    buffer[3] = partySlot;
    buffer[4] = B_BUFF_EOS;
}

static void PutNumberEntry(u8 *buffer, u8 size, u8 digits, u32 value)
{
    u32 i = 0;
    buffer[i++] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[i++] = B_BUFF_NUMBER;
    buffer[i++] = size;
    buffer[i++] = digits;
    // The value is stored low byte first in as many bytes as the size says: 300 in two bytes is
    // 0x2C, 0x01.
    for (u32 n = 0; n < size; n++)
        buffer[i++] = (u8)(value >> (8 * n));
    buffer[i] = B_BUFF_EOS;
}

// Has two uses. With a nonzero second operand it tests for a battler that already fainted and
// leaves the calling script. Otherwise it marks the attacker or target as fainted when its HP are
// gone and starts the faint script.
static void Cmd_tryfaintcritter(void)
{
    const u8 *p = CommandBytes(7);
    if (p == nullptr)
        return;
    PcAddr target = PcLe32(p + 3);
    if (p[2] != 0)
    {
        gActiveBattler = GetBattlerForBattleScript(p[1]);
        if (sScriptFailed)
            return;
        if (!(gHitMarker & HITMARKER_FAINTED(gActiveBattler)))
        {
            Advance(7);
            return;
        }
        BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
        if (stack->size == 0 || stack->size > BATTLE_SCRIPTS_STACK_SIZE)
        {
            EndFailedScript("the script stack is empty");
            return;
        }
        // The return position is thrown away, so the jump replaces the calling script instead of
        // nesting in it.
        stack->size--;
        JumpTo(target);
        gSideStatuses[GetBattlerSide(gActiveBattler)] &= ~SIDE_STATUS_SPIKES_DAMAGED;
        return;
    }
    u8 battler, other;
    PcAddr script;
    if (p[1] == 1)
    {
        battler = Attacker();
        other = Target();
        script = PcAddrOf(BattleScript_FaintAttacker);
    }
    else
    {
        battler = Target();
        other = Attacker();
        script = PcAddrOf(BattleScript_FaintTarget);
    }
    gActiveBattler = battler;
    if ((gAbsentBattlerFlags & (1u << battler)) || Mon(battler).hp != 0)
    {
        Advance(7);
        return;
    }
    gHitMarker |= HITMARKER_FAINTED(battler);
    // The position is set directly and not through JumpTo, so the step is counted here. The faint
    // script returns to the command behind this one.
    if (!CountCommand() || !PushScript(gBattlescriptCurrInstr + 7) || !SetScriptPosition(script))
        return;
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        gHitMarker |= HITMARKER_PLAYER_FAINTED;
        // The counters stop at 255.
        if (gBattleResults.playerFaintCounter < 255)
            gBattleResults.playerFaintCounter++;
        AdjustFriendshipOnBattleFaint(battler);
    }
    else
    {
        if (gBattleResults.opponentFaintCounter < 255)
            gBattleResults.opponentFaintCounter++;
        gBattleResults.lastOpponentSpecies = (u16)GetCritterData3(
            &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE], CRITTER_FIELD_SPECIES, nullptr);
        // Remembers who beat the opponent, which is not always clear later from the attacker
        // variable.
        gBattleStruct->lastAttackerToFaintOpponent = gBattlerAttacker;
    }
    u8 attacker = Attacker();
    if ((gHitMarker & HITMARKER_DESTINYBOND) && Mon(attacker).hp != 0)
    {
        gHitMarker &= ~HITMARKER_DESTINYBOND;
        // The faint script that was just set is pushed in turn, so it runs after the destiny bond
        // script has brought down the other battler.
        if (!PushScript(gBattlescriptCurrInstr) || !SetScriptPosition(PcAddrOf(BattleScript_DestinyBondTakesLife)))
            return;
        // The other battler loses exactly the HP it has left.
        gBattleMoveDamage = Mon(other).hp;
    }
    if ((gStatuses3[Target()] & STATUS3_GRUDGE) && !(gHitMarker & HITMARKER_NO_GRUDGE) &&
        GetBattlerSide(attacker) != GetBattlerSide(Target()) && Mon(attacker).hp != 0 &&
        gCurrentMove != MOVE_STRUGGLE_ID)
    {
        // A grudge empties the slot the attacker chose for this turn. Its script is stacked before
        // the others and so is shown first.
        u8 slot = gBattleStruct->chosenMovePositions[attacker] % MAX_CRITTER_MOVES;
        Mon(attacker).pp[slot] = 0;
        if (!PushScript(gBattlescriptCurrInstr) || !SetScriptPosition(PcAddrOf(BattleScript_GrudgeTakesPp)))
            return;
        gActiveBattler = attacker;
        BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1, &Mon(attacker).pp[slot]);
        MarkBattlerForControllerExec(attacker);
        PutMoveEntry(gBattleTextBuff1, Mon(attacker).moves[slot]);
    }
}

static void Cmd_dofaintanimation(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = GetBattlerForBattleScript(p[1]);
    if (sScriptFailed)
        return;
    BtlController_EmitFaintAnimation(BUFFER_A);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(2);
}

static void Cmd_cleareffectsonfaint(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = GetBattlerForBattleScript(p[1]);
    if (sScriptFailed)
        return;
    Mon(gActiveBattler).status1 = 0;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &Mon(gActiveBattler).status1);
    MarkBattlerForControllerExec(gActiveBattler);
    // The status is cleared and sent first; the remaining records of the battler are reset
    // afterwards.
    FaintClearSetData();
    Advance(2);
}

// Decides whether the level-up shows the sliding banner: a creature that is out on the field does
// not need it.
bool8 IsCritterGettingExpSentOut(void)
{
    u8 slot = gBattleStruct->expGetterCritterId;
    if (gBattlerPartyIndexes[0] == slot)
        return TRUE;
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattlerPartyIndexes[2] == slot;
}

static u32 Boost(u32 amount)
{
    return amount * 150 / 100;
}

// Hands out the experience of the defeated creature (one share per
// participant, one per exp-share holder), one party slot at a time.
static void GiveExpToSlot(u8 fainted)
{
    BattleStruct *bs = gBattleStruct;
    u8 slot = bs->expGetterCritterId % PARTY_SIZE;
    Critter *mon = &gPlayerParty[slot];
    u8 holdEffect = PartyHoldEffect(mon);
    // Bit 0 stands for the present slot, because the mask is shifted by one for each slot that is
    // done.
    bool participated = (bs->sentInCritters & 1) != 0;
    // Slots that get nothing go to state 5 with damage 0, which means the next slot. The mask has
    // to be shifted here too, or the following slots would read the wrong bit.
    if ((holdEffect != HOLD_EFFECT_EXP_SHARE && !participated) ||
        GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr) == MAX_LEVEL)
    {
        bs->sentInCritters >>= 1;
        gBattleMoveDamage = 0;
        gBattleScripting.getexpState = 5;
        return;
    }
    // The victory music starts with the first creature that gets experience, while the player's
    // battler still stands. The counter keeps it from starting again for the next slot.
    if (!(gBattleTypeFlags & (BATTLE_TYPE_TRAINER | BATTLE_TYPE_CRITTERDUDE)) && gBattleCritters[0].hp != 0 &&
        bs->wildVictorySong == 0)
    {
        BattleStopLowHpSound();
        PlayBGM(SONG_WILD_VICTORY);
        bs->wildVictorySong++;
    }
    if (GetCritterData3(mon, CRITTER_FIELD_HP, nullptr) != 0)
    {
        u32 amount = participated ? bs->expValue : 0;
        if (holdEffect == HOLD_EFFECT_EXP_SHARE)
            amount += gExpShareExp;
        else if (holdEffect == HOLD_EFFECT_LUCKY_EGG)
            amount = Boost(amount);
        if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
            amount = Boost(amount);
        u16 phrase = STRINGID_EXP_PHRASE;
        if (IsTradedCritter(mon) && !(gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE))
        {
            amount = Boost(amount);
            phrase = STRINGID_EXP_PHRASE_BOOSTED;
        }
        gBattleMoveDamage = (s32)amount;
        // Chooses the battler whose controller shows the gain: the second one when it is this
        // creature, or when the first is absent.
        if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) &&
            ((gBattlerPartyIndexes[2] == slot && !(gAbsentBattlerFlags & (1u << 2))) ||
             (gAbsentBattlerFlags & (1u << 0))))
            bs->expGetterBattlerId = 2;
        else
            bs->expGetterBattlerId = 0;
        PutNickEntry(gBattleTextBuff1, bs->expGetterBattlerId, slot);
        gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff2[1] = B_BUFF_STRING;
        gBattleTextBuff2[2] = (u8)phrase;
        gBattleTextBuff2[3] = (u8)(phrase >> 8);
        gBattleTextBuff2[4] = B_BUFF_EOS;
        PutNumberEntry(gBattleTextBuff3, 4, 5, amount);
        PrepareStringBattle(STRINGID_CRITTERGAINEDEXP, bs->expGetterBattlerId);
        CritterGainEVs(mon, gBattleCritters[fainted].species);
    }
    bs->sentInCritters >>= 1;
    gBattleScripting.getexpState = 3;
}

// Splits the experience of the defeated creature once per faint. A yield of 64 at level 35 gives
// 64 * 35 / 7 = 320. With one item holder, half of that, 160, goes to the holder, and two
// participants get 80 each of the other half.
static void ShareExp(u8 fainted)
{
    BattleStruct *bs = gBattleStruct;
    // Battlers 1 and 3 have separate records of who was sent in against them: 1 / 2 gives 0 and 3
    // / 2 gives 1.
    u8 sentIn = gSentCrittersToOpponent[(fainted / 2) % 2];
    u32 viaSentIn = 0, viaExpShare = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        Critter *mon = &gPlayerParty[i];
        // Fainted creatures do not count, so the living ones get larger shares.
        if (GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr) == 0 ||
            GetCritterData3(mon, CRITTER_FIELD_HP, nullptr) == 0)
            continue;
        if (sentIn & (1u << i))
            viaSentIn++;
        if (PartyHoldEffect(mon) == HOLD_EFFECT_EXP_SHARE)
            viaExpShare++;
    }
    u16 species = gBattleCritters[fainted].species;
    u32 exp = (species < NUM_SPECIES_INFO ? gSpeciesInfo[species].expYield : 0) * gBattleCritters[fainted].level / 7;
    u32 share = exp;
    if (viaExpShare != 0)
    {
        share = (u16)(exp / 2);
        u32 each = share / viaExpShare;
        gExpShareExp = (u16)(each != 0 ? each : 1);
    }
    else
    {
        gExpShareExp = 0;
    }
    u32 value = viaSentIn != 0 ? share / viaSentIn : 1;
    // Nobody who takes part gets less than 1 point.
    bs->expValue = (u16)(value != 0 ? value : 1);
    bs->sentInCritters = sentIn;
    bs->expGetterCritterId = 0;
}

// Copies level, HP and stats from the party into the battle data after a level was gained. Stages
// and conditions stay as they are.
static void RefreshBattlerFromParty(u8 battler, Critter *mon)
{
    BattleCritter &b = gBattleCritters[battler];
    b.level = (u8)GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr);
    b.hp = (u16)GetCritterData3(mon, CRITTER_FIELD_HP, nullptr);
    b.maxHP = (u16)GetCritterData3(mon, CRITTER_FIELD_MAX_HP, nullptr);
    b.attack = (u16)GetCritterData3(mon, CRITTER_FIELD_ATTACK, nullptr);
    b.defense = (u16)GetCritterData3(mon, CRITTER_FIELD_DEFENSE, nullptr);
    b.speed = (u16)GetCritterData3(mon, CRITTER_FIELD_SPEED, nullptr);
    b.spAttack = (u16)GetCritterData3(mon, CRITTER_FIELD_SP_ATTACK, nullptr);
    b.spDefense = (u16)GetCritterData3(mon, CRITTER_FIELD_SP_DEFENSE, nullptr);
}

// Hands out experience over many frames with its place in getexpState: 0 checks, 1 splits, 2
// chooses for a slot, 3 fills the bar, 4 handles a level, 5 goes on to the next round or slot, 6
// finishes.
static void Cmd_getexp(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gBattlerFainted = GetBattlerForBattleScript(p[1]);
    if (sScriptFailed)
        return;
    u8 fainted = gBattlerFainted;
    BattleStruct *bs = gBattleStruct;
    switch (gBattleScripting.getexpState)
    {
    case 0:
        if (GetBattlerSide(fainted) != B_SIDE_OPPONENT || (gBattleTypeFlags & BATTLE_TYPES_WITHOUT_EXP))
        {
            gBattleScripting.getexpState = 6;
        }
        else
        {
            // The defeated creature is marked by its party slot.
            bs->givenExpCritters |= (u8)(1u << (gBattlerPartyIndexes[fainted] % PARTY_SIZE));
            gBattleScripting.getexpState = 1;
        }
        break;
    case 1:
        ShareExp(fainted);
        gBattleScripting.getexpState = 2;
        [[fallthrough]];
    case 2:
        if (gBattleControllerExecFlags == 0)
            GiveExpToSlot(fainted);
        break;
    case 3:
        if (gBattleControllerExecFlags == 0)
        {
            u8 getter = bs->expGetterBattlerId % MAX_BATTLERS_COUNT;
            Critter *mon = ExpGetter();
            // Cleared so that an old reply is not mistaken for a level gained by this update.
            gBattleBufferB[getter][0] = 0;
            if (GetCritterData3(mon, CRITTER_FIELD_HP, nullptr) != 0 &&
                GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr) != MAX_LEVEL)
            {
                // The stats are saved before the bar moves, because the level-up page shows how
                // much each one grew.
                GetCritterLevelUpWindowStats(mon, gBattleResources->beforeLvlUp->stats);
                gActiveBattler = getter;
                BtlController_EmitExpUpdate(BUFFER_A, bs->expGetterCritterId, (u16)(s16)gBattleMoveDamage);
                MarkBattlerForControllerExec(getter);
            }
            gBattleScripting.getexpState = 4;
        }
        break;
    case 4:
        if (gBattleControllerExecFlags == 0)
        {
            u8 getter = bs->expGetterBattlerId % MAX_BATTLERS_COUNT;
            u8 slot = bs->expGetterCritterId % PARTY_SIZE;
            Critter *mon = ExpGetter();
            gActiveBattler = getter;
            const u8 *reply = gBattleBufferB[getter];
            if (reply[0] == CONTROLLER_TWORETURNVALUES && reply[1] == LEVELUP_REPLY)
            {
                if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER) && gBattlerPartyIndexes[getter] == slot)
                    HandleLowHpMusicChange(mon, getter);
                PutNickEntry(gBattleTextBuff1, getter, slot);
                PutNumberEntry(gBattleTextBuff2, 1, 3, GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr));
                // The current position is pushed, so that after the level-up script this command
                // goes on with state 5.
                if (!CountCommand() || !PushScript(gBattlescriptCurrInstr) ||
                    !SetScriptPosition(PcAddrOf(BattleScript_LevelUp)))
                    return;
                gLeveledUpInBattle |= (u8)(1u << slot);
                // The reply carries the experience that is still to be added. State 5 sends a
                // nonzero rest back to state 3, so several levels are gained one after another.
                gBattleMoveDamage = reply[2] | reply[3] << 8;
                AdjustFriendship(mon, 0);
                if (gBattlerPartyIndexes[0] == slot && gBattleCritters[0].hp != 0)
                    RefreshBattlerFromParty(0, mon);
                if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattlerPartyIndexes[2] == slot &&
                    gBattleCritters[2].hp != 0)
                    RefreshBattlerFromParty(2, mon);
            }
            else
            {
                gBattleMoveDamage = 0;
            }
            gBattleScripting.getexpState = 5;
        }
        break;
    case 5:
        if (gBattleMoveDamage != 0)
        {
            gBattleScripting.getexpState = 3;
        }
        else
        {
            bs->expGetterCritterId++;
            // Six slots are gone through in turn, and the first number past them ends the command.
            gBattleScripting.getexpState = bs->expGetterCritterId < PARTY_SIZE ? 2 : 6;
        }
        break;
    case 6:
        if (gBattleControllerExecFlags == 0)
        {
            // The defeated creature's item and ability are removed last, so that they cannot act
            // after it has left.
            gBattleCritters[fainted].item = 0;
            gBattleCritters[fainted].ability = 0;
            Advance(2);
        }
        break;
    default:
        EndFailedScript("the experience state is unknown");
        break;
    }
}

// Whether every party entry with a species that is no egg has 0 HP; the sum
// is kept in 32 bits, so six stored values cannot wrap to 0.
static bool PartyDown(Critter *party)
{
    u32 hp = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (GetCritterData3(&party[i], CRITTER_FIELD_SPECIES, nullptr) != 0 &&
            !GetCritterData3(&party[i], CRITTER_FIELD_IS_EGG, nullptr))
            hp += GetCritterData3(&party[i], CRITTER_FIELD_HP, nullptr);
    return hp == 0;
}

static u8 FaintedWithoutReplacement(u8 first)
{
    u8 count = 0;
    // Steps by two, because the battlers of one side have numbers of the same parity.
    for (u8 i = first; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i += 2)
        if ((gHitMarker & HITMARKER_FAINTED(i)) && !gSpecialStatuses[i].faintedHasReplacement)
            count++;
    return count;
}

static void Cmd_checkteamslost(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    // The outcome bits are added, so both can be set when both parties are down at the same time.
    if (PartyDown(gPlayerParty))
        gBattleOutcome |= B_OUTCOME_LOST;
    if (PartyDown(gEnemyParty))
        gBattleOutcome |= B_OUTCOME_WON;
    if (gBattleOutcome == 0 && (gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        u8 player = FaintedWithoutReplacement(0);
        u8 opponent = FaintedWithoutReplacement(1);
        // In a link battle the script waits for replacements when both sides need one; in a multi
        // battle two missing battlers of any side are enough.
        bool jump = (gBattleTypeFlags & BATTLE_TYPE_MULTI) ? player + opponent > 1 : player != 0 && opponent != 0;
        if (jump)
        {
            JumpTo(PcLe32(p + 1));
            return;
        }
    }
    Advance(5);
}

// --- The level-up banner ---

void SpriteCB_CritterIconOnLvlUpBanner(Sprite *sprite)
{
    sprite->x2 = (s16)(sprite->data[1] - (s16)gBattle_BG2_X);
    if (sprite->x2 != 0)
    {
        sprite->data[0] = 1;
    }
    else if (sprite->data[0] != 0)
    {
        DestroySprite(sprite);
        FreeSpriteTilesByTag(LEVEL_UP_BANNER_TAG);
        FreeSpritePaletteByTag(LEVEL_UP_BANNER_TAG);
    }
}

// A banner icon that gets no sprite is left out; the banner still slides.
void PutCritterIconOnLvlUpBanner(void)
{
    Critter *mon = ExpGetter();
    u16 species = (u16)GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(mon, CRITTER_FIELD_PERSONALITY, nullptr);
    const u8 *icon = GetCritterIconPtr(species, personality, 1);
    const u16 *palette = GetValidCritterIconPalettePtr(species);
    if (icon == nullptr || palette == nullptr)
        return;
    SpriteSheet sheet = {icon, LEVEL_UP_ICON_SHEET_SIZE, LEVEL_UP_BANNER_TAG};
    SpritePalette pal = {palette, LEVEL_UP_BANNER_TAG};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    u8 spriteId = CreateSprite(&sSpriteTemplate_CritterIconOnLvlUpBanner, 256, 10, 0);
    // No sprite was created, so its callback will not free the graphics; they are released here.
    if (spriteId >= MAX_SPRITES)
    {
        FreeSpriteTilesByTag(LEVEL_UP_BANNER_TAG);
        FreeSpritePaletteByTag(LEVEL_UP_BANNER_TAG);
        return;
    }
    gSprites[spriteId].data[0] = 0;
    // The start position of the layer is stored for the callback, which is why InitLevelUpBanner
    // sets the scroll before it calls this.
    gSprites[spriteId].data[1] = (s16)gBattle_BG2_X;
}

// Prepares the banner outside the visible part of its layer. The text is added on the first step
// of the slide.
void InitLevelUpBanner(void)
{
    gBattle_BG2_Y = 0;
    gBattle_BG2_X = LEVEL_UP_BANNER_START;
    LoadPalette(sLevelUpBanner_Pal, 0x60, sizeof(sLevelUpBanner_Pal));
    CopyToWindowPixelBuffer(B_WIN_LEVEL_UP_BANNER, sLevelUpBanner_Gfx, sizeof(sLevelUpBanner_Gfx), 0);
    PutWindowTilemap(B_WIN_LEVEL_UP_BANNER);
    CopyWindowToVram(B_WIN_LEVEL_UP_BANNER, COPYWIN_FULL);
    PutCritterIconOnLvlUpBanner();
}

void DrawLevelUpBannerText(void)
{
    Critter *mon = ExpGetter();
    // Starts as zeros with an end mark in the last byte, so the name is closed even if the copy
    // leaves it open.
    u8 nick[CRITTER_NAME_LENGTH + 2] = {};
    GetCritterData3(mon, CRITTER_FIELD_NICKNAME, nick);
    nick[CRITTER_NAME_LENGTH + 1] = EOS;
    u8 level = (u8)GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr);
    u8 gender = GetCritterGender(mon);
    FillWindowPixelBuffer(B_WIN_LEVEL_UP_BANNER, 0);
    static const u8 sColors[3] = {0, 1, 2};
    AddTextPrinterParameterized4(B_WIN_LEVEL_UP_BANNER, FONT_SMALL, 32, 0, 0, 0, sColors, -1, nick);
    // The level line: the level mark, a blank, up to three digits and five
    // blanks; a gender overwrites it from the eighth character on.
    u8 line[24];
    u8 *txt = line;
    *txt++ = CHAR_EXTRA_SYMBOL;
    *txt++ = CHAR_LV_MARK;
    *txt++ = CHAR_SPACE;
    txt = ConvertIntToDecimalStringN(txt, level, STR_CONV_MODE_LEFT_ALIGN, 3);
    for (u32 i = 0; i < 5; i++)
        *txt++ = CHAR_SPACE;
    if (gender != CRITTER_GENDERLESS)
    {
        bool male = gender == CRITTER_MALE;
        // The level part takes three bytes and up to three digits, so position 7 is clear of it.
        // The seven bytes written here replace blanks and reach at most to position 14, well
        // inside the 24.
        txt = line + 7;
        *txt++ = EXT_CTRL_CODE_BEGIN;
        *txt++ = TEXTCODE_FG_COLOR;
        *txt++ = male ? 12 : 14;
        *txt++ = EXT_CTRL_CODE_BEGIN;
        *txt++ = TEXTCODE_SHADOW_COLOR;
        *txt++ = male ? 13 : 15;
        *txt++ = male ? CHAR_MALE : CHAR_FEMALE;
    }
    *txt = EOS;
    AddTextPrinterParameterized4(B_WIN_LEVEL_UP_BANNER, FONT_SMALL, 32, 10, 0, 0, sColors, -1, line);
    CopyWindowToVram(B_WIN_LEVEL_UP_BANNER, COPYWIN_GFX);
}

// Moves eight pixels a frame from 416 to 512, twelve steps in all, and returns TRUE while there is
// more to do. The last call finds the end position and returns FALSE.
bool8 SlideInLevelUpBanner(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return TRUE;
    if (gBattle_BG2_X == LEVEL_UP_BANNER_END)
        return FALSE;
    // The text is drawn just once, while the banner is still at its start.
    if (gBattle_BG2_X == LEVEL_UP_BANNER_START)
        DrawLevelUpBannerText();
    gBattle_BG2_X = (u16)(gBattle_BG2_X + 8);
    if (gBattle_BG2_X > LEVEL_UP_BANNER_END)
        gBattle_BG2_X = LEVEL_UP_BANNER_END;
    return TRUE;
}

// TRUE while the banner still moves out (16 pixels a frame).
static bool SlideOutLevelUpBanner(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return true;
    // Sixteen pixels a frame make six steps from 512 back to 416, and the position is held so that
    // it does not pass the start.
    if (gBattle_BG2_X > LEVEL_UP_BANNER_START)
        gBattle_BG2_X = gBattle_BG2_X - 16 > LEVEL_UP_BANNER_START ? (u16)(gBattle_BG2_X - 16) : LEVEL_UP_BANNER_START;
    return gBattle_BG2_X > LEVEL_UP_BANNER_START;
}

static void DrawLevelUpPage(bool first)
{
    u16 after[6];
    // The new stats are read from the party each time; the old ones come from the copy that getexp
    // saved before the level was gained.
    GetCritterLevelUpWindowStats(ExpGetter(), after);
    if (first)
        DrawLevelUpWindowPg1(B_WIN_LEVEL_UP_BOX, gBattleResources->beforeLvlUp->stats, after, 14, 13, 15);
    else
        DrawLevelUpWindowPg2(B_WIN_LEVEL_UP_BOX, after, 14, 13, 15);
}

// Shows the level-up box step by step with its place in drawlvlupboxState: an optional banner, the
// empty frame, page one, a key, page two, a key, then everything is taken away again. The command
// advances only at the end.
static void Cmd_drawlvlupbox(void)
{
    switch (gBattleScripting.drawlvlupboxState)
    {
    case 0:
        // A creature on the field is visible anyway, so the banner steps are left out.
        gBattleScripting.drawlvlupboxState = IsCritterGettingExpSentOut() ? 3 : 1;
        break;
    case 1:
        gBattle_BG2_Y = 96;
        SetBgAttribute(2, BG_ATTR_PRIORITY, 0);
        ShowBg(2);
        InitLevelUpBanner();
        gBattleScripting.drawlvlupboxState = 2;
        break;
    case 2:
        if (!SlideInLevelUpBanner())
            gBattleScripting.drawlvlupboxState = 3;
        break;
    case 3:
        gBattle_BG1_X = 0;
        // The box is built while its layer is scrolled out of view, and it appears when state 5
        // sets the scroll to 0.
        gBattle_BG1_Y = 256;
        SetBgAttribute(0, BG_ATTR_PRIORITY, 1);
        SetBgAttribute(1, BG_ATTR_PRIORITY, 0);
        ShowBg(0);
        ShowBg(1);
        HandleBattleWindow(18, 7, 29, 19, WINDOW_BG1);
        gBattleScripting.drawlvlupboxState = 4;
        break;
    case 4:
        DrawLevelUpPage(true);
        PutWindowTilemap(B_WIN_LEVEL_UP_BOX);
        CopyWindowToVram(B_WIN_LEVEL_UP_BOX, COPYWIN_FULL);
        gBattleScripting.drawlvlupboxState = 5;
        break;
    // Both pages wait for their copy to end and go on by adding one: 5 leads to the key for page
    // one, 7 to the key for page two.
    case 5:
    case 7:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            gBattle_BG1_Y = 0;
            gBattleScripting.drawlvlupboxState++;
        }
        break;
    case 6:
        if (gMain.newKeys != 0)
        {
            PlaySE(SE_LEVEL_UP_PAGE);
            DrawLevelUpPage(false);
            CopyWindowToVram(B_WIN_LEVEL_UP_BOX, COPYWIN_GFX);
            gBattleScripting.drawlvlupboxState = 7;
        }
        break;
    case 8:
        if (gMain.newKeys != 0)
        {
            PlaySE(SE_LEVEL_UP_PAGE);
            HandleBattleWindow(18, 7, 29, 19, WINDOW_BG1 | WINDOW_CLEAR);
            gBattleScripting.drawlvlupboxState = 9;
        }
        break;
    case 9:
        // Without a banner the layer is not past its start position, so this is over at once.
        if (!SlideOutLevelUpBanner())
        {
            ClearWindowTilemap(B_WIN_LEVEL_UP_BANNER);
            CopyWindowToVram(B_WIN_LEVEL_UP_BANNER, COPYWIN_MAP);
            ClearWindowTilemap(B_WIN_LEVEL_UP_BOX);
            CopyWindowToVram(B_WIN_LEVEL_UP_BOX, COPYWIN_MAP);
            SetBgAttribute(2, BG_ATTR_PRIORITY, 2);
            ShowBg(2);
            gBattleScripting.drawlvlupboxState = 10;
        }
        break;
    case 10:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            // The layer order is put back to what the battle uses before the script goes on.
            SetBgAttribute(0, BG_ATTR_PRIORITY, 0);
            SetBgAttribute(1, BG_ATTR_PRIORITY, 1);
            ShowBg(0);
            ShowBg(1);
            Advance(1);
        }
        break;
    default:
        EndFailedScript("the level-up box state is unknown");
        break;
    }
}

static void Cmd_resetsentcrittersvalue(void)
{
    ResetSentCrittersToOpponentValue();
    Advance(1);
}

// --- Capture and the caught creature ---

#include "battle/battle_bg.h"
#include "critter/critterdex_page.h"
#include "frontend/naming_screen.h"
#include "online.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "system/bios.h"
#include "vnt/hardware.h"

#define CAPTURE_CHOOSER 5
#define BALL_ITEM_MASTER 1
#define BALL_ITEM_SAFARI 5
#define BALL_ITEM_LAST 12
#define CATCH_STATUS_DOUBLE (STATUS1_SLEEP | STATUS1_FREEZE)
#define CATCH_STATUS_HALF_MORE 0xD8
#define TYPE_NET_WATER 11
#define TYPE_NET_BUG 6
#define MAP_TYPE_UNDERWATER 5
#define FLAG_MET_STORAGE_KEEPER 0x834
#define SPECIAL_BATTLE_TYPES (BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CRITTERDUDE)

static const u8 sBallCatchBonuses[] = {20, 15, 10, 15};

static void SendBallThrowOutcome(u8 outcome)
{
    BtlController_EmitBallThrowAnim(BUFFER_A, outcome);
    MarkBattlerForControllerExec(gActiveBattler);
}

// The rate of the thrown item against the target before its health counts.
static u32 BallCatchRate(u16 item, const BattleCritter &target)
{
    u32 rate;
    // The special zone has its own catch factor, scaled by 1275 / 100 and cut to one byte, in
    // place of the species' rate.
    if (item == BALL_ITEM_SAFARI)
        rate = (u8)(gBattleStruct->safariCatchFactor * 1275 / 100);
    else
        rate = target.species < NUM_SPECIES_INFO ? gSpeciesInfo[target.species].catchRate : 0;
    // Items 2 to 5 multiply the rate in tenths: item 2 by 2, item 3 by 1.5, item 4 by 1 and item 5
    // by 1.5.
    if (item >= 2 && item <= BALL_ITEM_SAFARI)
        return rate * sBallCatchBonuses[item - 2] / 10;
    switch (item)
    {
    case 6:
        return target.type1 == TYPE_NET_WATER || target.type2 == TYPE_NET_WATER || target.type1 == TYPE_NET_BUG ||
                       target.type2 == TYPE_NET_BUG
                   ? rate * 3
                   : rate;
    case 7:
        return GetCurrentMapType() == MAP_TYPE_UNDERWATER ? rate * 35 / 10 : rate;
    case 8:
        // Works better on lower levels: (40 - level) / 10, which triples the rate at level 10 and
        // gives no bonus at 30 or above.
        return target.level <= 30 ? rate * (40 - target.level) / 10 : rate;
    case 9:
        return GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(target.species), FLAG_GET_CAUGHT) ? rate * 3 : rate;
    case 10:
    {
        // Grows with the turns gone by: after 10 turns the factor is 20 / 10 = 2, and it stops at
        // 4.
        u32 m = (u8)(gBattleResults.battleTurnCounter + 10);
        return rate * (m > 40 ? 40 : m) / 10;
    }
    case 11:
    case 12:
        return rate;
    default:
        return 0;
    }
}

// Fewer HP raise the odds. With a maximum of 100 and a rate of 45, full HP gives 100 * 45 / 300 =
// 15 and 1 HP gives 298 * 45 / 300 = 44. Sleep or freeze doubles the result, the other conditions
// add half.
u32 CalculateBallCatchOdds(u16 item, u8 target)
{
    const BattleCritter &mon = gBattleCritters[target % MAX_BATTLERS_COUNT];
    u32 rate = BallCatchRate(item, mon);
    // A maximum of 0 counts as 1, because it is the divisor below.
    u32 maxHp = mon.maxHP != 0 ? mon.maxHP : 1;
    u32 hp = mon.hp > maxHp ? maxHp : mon.hp;
    u32 odds = (3 * maxHp - 2 * hp) * rate / (3 * maxHp);
    if (mon.status1 & CATCH_STATUS_DOUBLE)
        odds *= 2;
    if (mon.status1 & CATCH_STATUS_HALF_MORE)
        odds = odds * 15 / 10;
    return odds;
}

// Turns the odds into the limit each shake has to stay under. For odds of 15 the two square roots
// give 1055 and then 32, and the limit is 0xFFFF0 / 32 = 32767, so about half of the draws pass.
u32 BallShakeThreshold(u32 odds)
{
    if (odds == 0)
        return 0;
    u16 o2 = Sqrt(Sqrt(0xFF0000 / odds));
    return o2 != 0 ? 0xFFFF0 / o2 : 0xFFFF0;
}

static void CountCatchAttempt(u16 item)
{
    if (item == BALL_ITEM_SAFARI)
        return;
    if (item == BALL_ITEM_MASTER)
        gBattleResults.usedMasterBall = TRUE;
    // Only balls from 2 to 12 have an attempt counter.
    else if (item >= 2 && item <= BALL_ITEM_LAST && gBattleResults.catchAttempts[item - 2] < 255)
        gBattleResults.catchAttempts[item - 2]++;
}

// Throws the ball and decides the catch at once; the animation then only shows the number of
// shakes. Ghosts, trainers and the tutorials have fixed results and are tested before any odds.
static void Cmd_handleballthrow(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = gBattlerAttacker;
    gBattlerTarget = (u8)(gBattlerAttacker ^ BIT_SIDE);
    if (gBattleTypeFlags & BATTLE_TYPE_GHOST)
    {
        SendBallThrowOutcome(BALL_GHOST_DODGE);
        JumpLabel(BattleScript_GhostBallDodge);
        return;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        SendBallThrowOutcome(BALL_TRAINER_BLOCK);
        JumpLabel(BattleScript_TrainerBallBlock);
        return;
    }
    if (gBattleTypeFlags & SPECIAL_BATTLE_TYPES)
    {
        SendBallThrowOutcome(BALL_3_SHAKES_SUCCESS);
        JumpLabel(BattleScript_OldMan_Critterdude_CaughtMessage);
        return;
    }
    u16 item = gLastUsedItem;
    u32 odds = CalculateBallCatchOdds(item, gBattlerTarget);
    CountCatchAttempt(item);
    u8 shakes = BALL_3_SHAKES_SUCCESS;
    // The sure ball and odds of 255 or more need no shakes. Everything else has to pass four draws
    // in a row, and the number of passes becomes the number of shakes shown.
    if (item != BALL_ITEM_MASTER && odds <= 254)
    {
        // Odds of 0 cannot catch: the throw fails before any shake.
        u32 threshold = BallShakeThreshold(odds);
        shakes = 0;
        while (threshold != 0 && shakes < 4 && Random() < threshold)
            shakes++;
        if (shakes < 4)
        {
            SendBallThrowOutcome(shakes);
            gBattleCommunication[CAPTURE_CHOOSER] = shakes;
            JumpLabel(BattleScript_ShakeBallThrow);
            return;
        }
        shakes = BALL_3_SHAKES_SUCCESS;
    }
    SendBallThrowOutcome(shakes);
    // The ball is recorded on the creature only after the catch has succeeded.
    SetCritterData(&gEnemyParty[gBattlerPartyIndexes[gBattlerTarget] % PARTY_SIZE], CRITTER_FIELD_CRITTERBALL, &item);
    // Tells the following script whether the party has room for the creature.
    gBattleCommunication[CAPTURE_CHOOSER] = CalculatePlayerPartyCount() < PARTY_SIZE ? 1 : 0;
    JumpLabel(BattleScript_SuccessBallThrow);
}

static Critter *CaughtCritter(void)
{
    u8 battler = (u8)((gBattlerAttacker ^ BIT_SIDE) % MAX_BATTLERS_COUNT);
    return &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

static void CopyBoxName(u8 *dest, u16 box)
{
    // A box number past the boxes gives an empty name.
    const u8 *name = box < TOTAL_BOXES_COUNT ? GetBoxNamePtr((u8)box) : nullptr;
    if (name != nullptr)
        StringCopy(dest, name);
    else
        dest[0] = EOS;
}

// Gives the creature to the player. The box messages are prepared only when it did not join the
// party: the chooser is 0 or 2 for the box used, plus 1 when the keeper of the boxes is known.
static void Cmd_givecaughtcritter(void)
{
    u8 battler = (u8)((gBattlerAttacker ^ BIT_SIDE) % MAX_BATTLERS_COUNT);
    Critter *critter = CaughtCritter();
    Online_ShinyEvent(battler, critter, TRUE);
    if (GiveCritterToPlayer(critter) != 0)
    {
        CopyBoxName(gStringVar1, VarGet(VAR_PC_BOX_TO_SEND_CRITTER));
        GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar2);
        if (ShouldShowBoxWasFullMessage())
        {
            CopyBoxName(gStringVar3, GetPCBoxToSendCritter());
            gBattleCommunication[CAPTURE_CHOOSER] = 2;
        }
        else
            gBattleCommunication[CAPTURE_CHOOSER] = 0;
        if (FlagGet(FLAG_MET_STORAGE_KEEPER))
            gBattleCommunication[CAPTURE_CHOOSER]++;
    }
    gBattleResults.caughtCritterSpecies = gBattleCritters[battler].species;
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gBattleResults.caughtCritterNick);
    Advance(1);
}

static void Cmd_trysetcaughtcritterdexflags(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_PERSONALITY, nullptr);
    u16 number = SpeciesToNationalCritterdexNum(species);
    // A species that was caught before needs no index page, so the script jumps over it. For a new
    // one the flag is set and the page follows.
    if (GetSetCritterdexFlag(number, FLAG_GET_CAUGHT))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    HandleSetCritterdexFlag(number, FLAG_SET_CAUGHT, personality);
    Advance(5);
}

static bool DexTaskRuns(u8 taskId)
{
    return taskId < NUM_TASKS && gTasks[taskId].isActive;
}

// Leaves the battle screen for the index page and builds it again afterwards, with its place in
// gBattleCommunication[0]. Entry 1 holds the task of the page.
static void Cmd_displaydexinfo(void)
{
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    switch (gBattleCommunication[0])
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_WHITE);
        gBattleCommunication[0] = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
        {
            // The battle's windows are released before the other screen makes its own.
            FreeAllWindowBuffers();
            gBattleCommunication[1] = DexScreen_RegisterCritterToCritterdex(species);
            gBattleCommunication[0] = 2;
        }
        break;
    case 2:
        // Goes on when the page's task is gone and the battle's main callback runs again. Only
        // then may the battle take the video memory back.
        if (!gPaletteFade.active && gMain.callback2 == BattleMainCB2 && !DexTaskRuns(gBattleCommunication[1]))
        {
            memset(gPcVram, 0, PC_VRAM_SIZE);
            SetVBlankCallback(VBlankCB_Battle);
            gBattleCommunication[0] = 3;
        }
        break;
    case 3:
        InitBattleBgsVideo();
        LoadBattleTextboxAndBackground();
        // Scrolls the battle background out of view, so that the creature's picture stands alone
        // for the naming step.
        gBattle_BG3_X = 256;
        gBattleCommunication[0] = 4;
        break;
    case 4:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            const BattleCritter &mon = gBattleCritters[1];
            CreateCritterPicSprite_HandleQuadrix(species, mon.otId, mon.personality, TRUE, 120, 64, 0, 0xFFFF);
            CpuFill16(0, gPlttBufferFaded, 0x200);   // 512 bytes: the background half
            BeginNormalPaletteFade(0x1FFFF, 0, 16, 0, RGB_BLACK);
            ShowBg(0);
            ShowBg(3);
            gBattleCommunication[0] = 5;
        }
        break;
    case 5:
        if (!gPaletteFade.active)
            Advance(1);
        break;
    default:
        EndFailedScript("the index entry state is unknown");
        break;
    }
}

// Erases at the old row, stores the new one, then draws. The order matters because both drawing
// helpers read the row from gBattleCommunication[1].
static void MoveYesNoCursor(u8 row)
{
    PlaySE(SE_SELECT);
    BattleDestroyYesNoCursorAt();
    gBattleCommunication[1] = row;
    BattleCreateYesNoCursorAt();
}

// Asks for a nickname with its place in gBattleCommunication[0]: 0 draws the box, 1 reads the
// keys, 2 opens the naming screen, 3 takes the name over, 4 is the answer no.
static void Cmd_trygivecaughtcritternick(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    Critter *critter = CaughtCritter();
    switch (gBattleCommunication[0])
    {
    case 0:
        HandleBattleWindow(23, 8, 29, 13, 0);
        BattlePutTextOnWindow(gText_BattleYesNoChoice, B_WIN_YESNO);
        gBattleCommunication[1] = 0;
        BattleCreateYesNoCursorAt();
        gBattleCommunication[0] = 1;
        break;
    case 1:
        if ((gMain.newKeys & DPAD_UP) && gBattleCommunication[1] != 0)
            MoveYesNoCursor(0);
        if ((gMain.newKeys & DPAD_DOWN) && gBattleCommunication[1] == 0)
            MoveYesNoCursor(1);
        if (gMain.newKeys & A_BUTTON)
        {
            PlaySE(SE_SELECT);
            if (gBattleCommunication[1] == 0)
            {
                BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
                gBattleCommunication[0] = 2;
            }
            else
                gBattleCommunication[0] = 4;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            PlaySE(SE_SELECT);
            gBattleCommunication[0] = 4;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
        {
            // The present name is the default text of the naming screen, and its last byte is
            // forced to an end mark because that screen edits it in place.
            GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gBattleStruct->caughtCritterNick);
            gBattleStruct->caughtCritterNick[sizeof(gBattleStruct->caughtCritterNick) - 1] = EOS;
            FreeAllWindowBuffers();
            DoNamingScreen(NAMING_SCREEN_CAUGHT_CRITTER, gBattleStruct->caughtCritterNick,
                           (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), GetCritterGender(critter),
                           GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr), BattleMainCB2);
            gBattleCommunication[0] = 3;
        }
        break;
    case 3:
        // The naming screen has handed control back once the battle's callback runs and no fade is
        // active.
        if (gMain.callback2 == BattleMainCB2 && !gPaletteFade.active)
        {
            SetCritterData(critter, CRITTER_FIELD_NICKNAME, gBattleStruct->caughtCritterNick);
            JumpTo(PcLe32(p + 1));
        }
        break;
    case 4:
        // After a refusal a full party goes on in the script, while a creature that joined the
        // party takes the jump.
        if (CalculatePlayerPartyCount() == PARTY_SIZE)
            Advance(5);
        else
            JumpTo(PcLe32(p + 1));
        break;
    default:
        EndFailedScript("the nickname prompt state is unknown");
        break;
    }
}

// --- Calling, copying and swaps ---

PC_ASSET_DATA(u16, sMovesForbiddenToCopy, MOVES_FORBIDDEN_TO_COPY_COUNT);
PC_ASSET_DATA(u16, sNaturePowerMoves, BATTLE_TERRAIN_TABLE_COUNT);
PC_ASSET_DATA(u8, sTerrainToType, BATTLE_TERRAIN_TABLE_COUNT);
PC_ASSET_DATA(PickupItem, sPickupItems, PICKUP_ITEMS_COUNT);

#define MOVE_MIRROR_MOVE 118
#define MOVE_METRONOME 119
#define MOVE_SLEEP_TALK 214
#define MOVE_FOCUS_PUNCH 264
#define MOVE_UPROAR 253
#define MOVE_ASSIST 274
#define MOVE_STRUGGLE 165
#define MOVE_SKETCH 166
#define MOVE_ID_NONE 0xFFFF
#define METRONOME_HIGHEST_MOVE 354
#define EFFECT_SOLAR_BEAM EFFECT_TWO_TURN_C
#define HITMARKER_CHARGING_TURN 0x8000000
#define ABILITY_PICKUP 53
#define ABILITY_NATURAL_CURE 30
#define ITEM_NO_TRICK 175
#define TYPE_MYSTERY 9
#define TYPE_CHART_ENTRIES 112
#define CONVERSION_2_TRIES 1000
#define TYPE_MUL_RESISTED_BELOW 6

// A terrain past the table uses its last entry, so the lookups that go through here get a valid
// index.
static u8 TerrainIndex(void)
{
    return gBattleTerrain < BATTLE_TERRAIN_TABLE_COUNT ? gBattleTerrain : BATTLE_TERRAIN_TABLE_COUNT - 1;
}

// A move id past the move table reads as move 0.
static u16 KnownMove(u16 move)
{
    return move < MOVES_COUNT ? move : 0;
}

static const BattleMove &MoveOrZero(u16 move)
{
    return gBattleMoves[KnownMove(move)];
}

// The effect script of a move; 0 (no script) when its effect has none.
static PcAddr EffectScriptOf(u16 move)
{
    return BattleScriptEntry(gBattleScriptsForMoveEffects, MOVE_EFFECTS_COUNT, MoveOrZero(move).effect);
}

// Writes a text entry with a value of one or two bytes; the wide form stores the low byte first
// and ends one byte later.
static void BufferEntry(u8 *buffer, u8 kind, u16 value, bool wide)
{
    buffer[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[1] = kind;
    buffer[2] = (u8)value;
    if (wide)
    {
        buffer[3] = (u8)(value >> 8);
        buffer[4] = B_BUFF_EOS;
    }
    else
        buffer[3] = B_BUFF_EOS;
}

static bool IsTwoTurnEffect(u8 effect)
{
    switch (effect)
    {
    case EFFECT_BIDE:
    case EFFECT_TWO_TURN_A:
    case EFFECT_TWO_TURN_HIGH_CRITICAL:
    case EFFECT_TWO_TURN_B:
    case EFFECT_TWO_TURN_C:
    case EFFECT_TWO_TURN_D:
        return true;
    default:
        return false;
    }
}

// Returns 1 for the charging turn of a two-turn move and 2 for a turn that strikes. In sunshine
// the solar move needs no charging, so it counts as striking on both.
u8 AttacksThisTurn(u8 battler, u16 move)
{
    (void)battler;
    u8 effect = MoveOrZero(move).effect;
    if (effect == EFFECT_SOLAR_BEAM && (gBattleWeather & B_WEATHER_SUN))
        return 2;
    if (IsTwoTurnEffect(effect) && (gHitMarker & HITMARKER_CHARGING_TURN))
        return 1;
    return 2;
}

bool8 IsTwoTurnsMove(u16 move)
{
    return IsTwoTurnEffect(MoveOrZero(move).effect);
}

bool8 IsInvalidForSleepTalkOrAssist(u16 move)
{
    return move == 0 || move == MOVE_MIRROR_MOVE || move == MOVE_METRONOME || move == MOVE_SLEEP_TALK ||
           move == MOVE_ASSIST;
}

// Whether the move is in the forbidden list from entry `first` up to the
// end mark `end` (or the table's end).
static bool InForbiddenList(u16 move, u32 first, u16 end)
{
    for (u32 i = first; i < MOVES_FORBIDDEN_TO_COPY_COUNT; i++)
    {
        u16 entry = sMovesForbiddenToCopy[i];
        if (entry == end)
            break;
        if (entry == move)
            return true;
    }
    return false;
}

bool8 IsMoveUncopyableByMimic(u16 move)
{
    // Mirror move stands at the front of the list, which this search leaves out, and is therefore
    // tested by itself.
    return move == MOVE_MIRROR_MOVE || InForbiddenList(move, 1, FORBIDDEN_MIMIC_END);
}

static u16 ReadU16(const u8 *p)
{
    return (u16)(p[0] | p[1] << 8);
}

static bool KnowsMove(const BattleCritter &mon, u16 move)
{
    for (u16 known : mon.moves)
        if (known == move)
            return true;
    return false;
}

// Continues with the called move: the used-move text prints again and the
// move picks its own target.
static void PrepareCalledMove(u16 move)
{
    gHitMarker &= ~HITMARKER_ATTACKSTRING_PRINTED;
    gBattlerTarget = GetMoveTarget(move, 0);
}

// Replaces the current move and enters its effect script. Nothing is pushed, so the called move
// takes the place of the calling one.
static void CallMoveDirectly(u16 move)
{
    gCurrentMove = move;
    PrepareCalledMove(move);
    JumpTo(EffectScriptOf(move));
}

static void Cmd_trymirrormove(void)
{
    if (CommandBytes(1) == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker();
    u16 candidates[MAX_BATTLERS_COUNT];
    u8 count = 0;
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (u8 i = 0; i < battlers; i++)
    {
        if (i == attacker)
            continue;
        // The same pair layout that the move end writes: two bytes per attacker within four
        // entries per target.
        u16 move = ReadU16(&gBattleStruct->lastTakenMoveFrom[(attacker * MAX_BATTLERS_COUNT + i) * 2]);
        if (move != 0 && move != MOVE_ID_NONE)
            candidates[count++] = move;
    }
    // The move taken last comes first. Without one, a random move out of those kept per battler is
    // used.
    u16 taken = ReadU16(&gBattleStruct->lastTakenMove[attacker * 2]);
    if (taken != 0 && taken != MOVE_ID_NONE)
        CallMoveDirectly(taken);
    else if (count != 0)
        CallMoveDirectly(candidates[Random() % count]);
    else
    {
        // Nothing to mirror: the pressure ability must not charge extra PP for it, and the script
        // goes on to its failure part.
        gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
        Advance(1);
    }
}

static void Cmd_metronome(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u16 move;
    // Draws 1 to 512 and rejects everything above 354 and the forbidden moves, so that each
    // allowed move is equally likely. A remainder would favour some of them.
    do
    {
        do
            move = (u16)((Random() & 0x1FF) + 1);
        while (move > METRONOME_HIGHEST_MOVE);
    } while (InForbiddenList(move, 0, FORBIDDEN_END));
    CallMoveDirectly(move);
}

// Calls one of the sleeper's other moves. The success address is the operand, so a jump means that
// a move was found and an advance means that none was.
static void Cmd_trychoosesleeptalkmove(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    const BattleCritter &mon = Mon(attacker);
    u8 unusable = 0;
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        // Empty slots, moves that call others and moves that need a second turn are ruled out by
        // setting their bit.
        u16 move = mon.moves[slot];
        if (IsInvalidForSleepTalkOrAssist(move) || move == MOVE_UPROAR || move == MOVE_FOCUS_PUNCH ||
            IsTwoTurnsMove(move))
            unusable |= (u8)(1u << slot);
    }
    // Adds the slots blocked by other rules, while missing PP alone does not rule a move out.
    unusable = CheckMoveLimitations(attacker, unusable, (u8)~MOVE_LIMITATION_PP);
    if ((unusable & 0xF) == 0xF)
    {
        Advance(5);
        return;
    }
    u8 slot;
    // At least one of the four bits is clear after the test above, so this draw comes to an end.
    do
        slot = (u8)(Random() & 3);
    while (unusable & (1u << slot));
    gCalledMove = mon.moves[slot];
    gCurrMovePos = slot;
    PrepareCalledMove(gCalledMove);
    JumpTo(PcLe32(p + 1));
}

#define ASSIST_MOVES_LIMIT 20

// Gathers the usable moves of the other party members into a list and calls one at random. The
// list holds at most 20 entries.
static void Cmd_assistattackselect(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker();
    Critter *party = (GetBattlerPosition(attacker) & 1) ? gEnemyParty : gPlayerParty;
    u16 *moves = gBattleStruct->assistPossibleMoves;
    u32 count = 0;
    for (u32 slot = 0; slot < PARTY_SIZE; slot++)
    {
        if (slot == gBattlerPartyIndexes[attacker])
            continue;
        u32 species = GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species == 0 || species == SPECIES_EGG)
            continue;
        for (s32 k = 0; k < MAX_CRITTER_MOVES && count < ASSIST_MOVES_LIMIT; k++)
        {
            u16 move = (u16)GetCritterData3(&party[slot], CRITTER_FIELD_MOVE1 + k, nullptr);
            if (IsInvalidForSleepTalkOrAssist(move) || InForbiddenList(move, 1, FORBIDDEN_END))
                continue;
            moves[count++] = move;
        }
    }
    if (count == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gHitMarker &= ~HITMARKER_ATTACKSTRING_PRINTED;
    // Scales a random byte to the list: with 6 entries and a draw of 200 this is 1200 >> 8 = 4.
    // The result stays below the count, since the byte is at most 255.
    gCalledMove = moves[((Random() & 0xFF) * count) >> 8];
    gBattlerTarget = GetMoveTarget(gCalledMove, 0);
    Advance(5);
}

static void Cmd_callterrainattack(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u16 move = sNaturePowerMoves[TerrainIndex()];
    PcAddr script = EffectScriptOf(move);
    if (PcObjectRoom(script) == 0)
    {
        EndFailedScript("a called move has no effect script");
        return;
    }
    gCurrentMove = move;
    PrepareCalledMove(move);
    // The move's script is left on the stack while this script goes on, and the next return enters
    // it.
    if (PushScript(script))
        Advance(1);
}

// The ids from 22 on are stat drops that StatChangeOf decodes: 23 is the second entry of its run
// that starts at 22, so stat 2 goes down.
static void Cmd_getsecretpowereffect(void)
{
    static const u8 sEffectByTerrain[] = {
        MOVE_EFFECT_POISON,     MOVE_EFFECT_SLEEP,   27 /* accuracy down */, 23 /* defense down */,
        22 /* attack down */,   24 /* speed down */, MOVE_EFFECT_CONFUSION,  MOVE_EFFECT_FLINCH,
    };
    if (CommandBytes(1) == nullptr)
        return;
    gBattleCommunication[MOVE_EFFECT_BYTE] =
        gBattleTerrain < sizeof(sEffectByTerrain) ? sEffectByTerrain[gBattleTerrain] : MOVE_EFFECT_PARALYSIS;
    Advance(1);
}

static void Cmd_mimicattackcopy(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    // The calling move does not count as chosen, so it is not recorded as this user's last move.
    gChosenMove = MOVE_ID_NONE;
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    u16 move = KnownMove(gLastMoves[Target()]);
    if (IsMoveUncopyableByMimic(move) || (mon.status2 & STATUS2_TRANSFORMED) || move == 0 ||
        KnowsMove(mon, move) || gCurrMovePos >= MAX_CRITTER_MOVES)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 slot = gCurrMovePos;
    u8 pp = gBattleMoves[move].pp;
    mon.moves[slot] = move;
    // A copied move has at most 5 PP, or fewer when the move itself has fewer.
    mon.pp[slot] = pp < 5 ? pp : 5;
    // Marks the slot as borrowed, which keeps its PP from being written back to the party.
    gDisableStructs[attacker].mimickedMoves |= (u8)(1u << slot);
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    Advance(5);
}

// The moves, their PP and the PP bonuses as the controller writes them back.
struct MovePpInfo
{
    u16 moves[MAX_CRITTER_MOVES];
    u8 pp[MAX_CRITTER_MOVES];
    u8 ppBonuses;
    u8 padding;
};
static_assert(sizeof(MovePpInfo) == 14);

// Learns the target's last printed move for good. The slot is changed in the battle data and then
// sent to the controller with all four moves, unlike mimicking, which stays in the battle.
static void Cmd_copymovepermanently(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    gChosenMove = MOVE_ID_NONE;
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    u16 move = KnownMove(gLastPrintedMoves[Target()]);
    if ((mon.status2 & STATUS2_TRANSFORMED) || move == 0 || move == MOVE_STRUGGLE || move == MOVE_SKETCH ||
        KnowsMove(mon, move) || gCurrMovePos >= MAX_CRITTER_MOVES)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 slot = gCurrMovePos;
    mon.moves[slot] = move;
    // A learned move gets its full PP, without the limit of a mimicked one.
    mon.pp[slot] = gBattleMoves[move].pp;
    gActiveBattler = attacker;
    MovePpInfo info = {};
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        info.moves[i] = mon.moves[i];
        info.pp[i] = mon.pp[i];
    }
    info.ppBonuses = mon.ppBonuses;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_MOVES_PP_BATTLE, 0, sizeof(info), &info);
    MarkBattlerForControllerExec(gActiveBattler);
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    Advance(5);
}

static void Cmd_transformdataexecution(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gChosenMove = MOVE_ID_NONE;
    // Advances first, as both outcomes go on with the next command and tell themselves apart by
    // the chooser.
    Advance(1);
    u8 attacker = Attacker(), target = Target();
    BattleCritter &mon = Mon(attacker);
    const BattleCritter &foe = Mon(target);
    if ((foe.status2 & STATUS2_TRANSFORMED) || (gStatuses3[target] & STATUS3_SEMI_INVULNERABLE))
    {
        gMoveResultFlags |= MOVE_RESULT_FAILED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        return;
    }
    mon.status2 |= STATUS2_TRANSFORMED;
    DisableStruct &disable = gDisableStructs[attacker];
    // The target's personality is kept because the copied picture is drawn with it.
    disable.transformedCritterPersonality = foe.personality;
    disable.disableTimer = 0;
    disable.mimickedMoves = 0;
    disable.disabledMove = 0;
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_SPECIES, foe.species, true);
    // Copies the record up to the PP, so the user keeps its own HP, level and everything else
    // behind that point. A battler aiming at itself is left out, since copying a record onto
    // itself is not allowed for memcpy.
    if (attacker != target)
        memcpy(&mon, &foe, offsetof(BattleCritter, pp));
    for (u8 slot = 0; slot < MAX_CRITTER_MOVES; slot++)
    {
        u8 pp = MoveOrZero(mon.moves[slot]).pp;
        mon.pp[slot] = pp < 5 ? pp : 5;
    }
    gActiveBattler = attacker;
    // The old move list in the controller's selection no longer fits, so its cursor is reset.
    BtlController_EmitResetActionMoveSelection(BUFFER_A, RESET_MOVE_SELECTION);
    MarkBattlerForControllerExec(gActiveBattler);
    gBattleCommunication[MULTISTRING_CHOOSER] = 0;
}

// A move's type for conversion: the mystery type counts as ghost for a
// ghost, as normal for anyone else.
static u8 ConversionType(const BattleCritter &mon, u16 move)
{
    u8 type = MoveOrZero(move).type;
    if (type == TYPE_MYSTERY)
        return (mon.type1 == TYPE_GHOST || mon.type2 == TYPE_GHOST) ? TYPE_GHOST : TYPE_NORMAL;
    return type;
}

static bool IsNewType(const BattleCritter &mon, u8 type)
{
    return type != mon.type1 && type != mon.type2;
}

static void SetBothTypes(BattleCritter &mon, u8 type)
{
    mon.type1 = type;
    mon.type2 = type;
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_TYPE, type, false);
}

static void Cmd_tryconversiontypechange(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(Attacker());
    u8 n = 0;
    // The moves count up to the first empty slot, so later slots are not looked at even if they
    // were filled.
    while (n < MAX_CRITTER_MOVES && mon.moves[n] != 0)
        n++;
    // Makes sure that a suitable move exists before the random draw, which would otherwise never
    // end.
    bool any = false;
    for (u8 slot = 0; slot < n; slot++)
        any = any || IsNewType(mon, ConversionType(mon, mon.moves[slot]));
    if (!any)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 slot;
    do
        slot = (u8)(Random() & 3);
    while (slot >= n || !IsNewType(mon, ConversionType(mon, mon.moves[slot])));
    SetBothTypes(mon, ConversionType(mon, mon.moves[slot]));
    Advance(5);
}

// Whether type chart entry i resists (or is immune to) the type that last
// hit the battler with a type the battler lacks.
static bool ResistanceFits(const BattleCritter &mon, u16 hitType, u32 i)
{
    // Entries are three bytes, so entry 10 starts at byte 30: attacking type, defending type,
    // multiplier. Below 6 tenths means resisted or immune.
    const u8 *entry = &gTypeEffectiveness[i * 3];
    return entry[0] == hitType && entry[2] < TYPE_MUL_RESISTED_BELOW && IsNewType(mon, entry[1]);
}

// Takes a random type that resists the last hit. A thousand random tries come first, then a plain
// search from the start finds any entry the draws missed, and failure is certain only after that.
static void Cmd_settypetorandomresistance(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    u16 move = gLastLandedMoves[attacker];
    PcAddr fail = PcLe32(p + 1);
    if (move == 0 || move == MOVE_ID_NONE)
    {
        JumpTo(fail);
        return;
    }
    u8 hitter = gLastHitBy[attacker];
    // The move that hit was just the first turn of a two-turn move, so it does not count as a real
    // hit.
    if (IsTwoTurnsMove(move) && hitter < gBattlersCount && hitter < MAX_BATTLERS_COUNT &&
        (gBattleCritters[hitter].status2 & STATUS2_MULTIPLETURNS))
    {
        JumpTo(fail);
        return;
    }
    u16 hitType = gLastHitByType[attacker];
    for (u32 tries = 0; tries < CONVERSION_2_TRIES; tries++)
    {
        u32 i;
        // Draws 0 to 127 and rejects what lies past the 112 entries, which keeps the choice even.
        do
            i = Random() & 0x7F;
        while (i >= TYPE_CHART_ENTRIES);
        if (ResistanceFits(mon, hitType, i))
        {
            SetBothTypes(mon, gTypeEffectiveness[i * 3 + 1]);
            Advance(5);
            return;
        }
    }
    for (u32 i = 0; i < TYPE_CHART_ENTRIES; i++)
    {
        u8 first = gTypeEffectiveness[i * 3];
        if (first == TYPE_CHART_FORESIGHT || first == TYPE_CHART_END)
            continue;
        if (ResistanceFits(mon, hitType, i))
        {
            SetBothTypes(mon, gTypeEffectiveness[i * 3 + 1]);
            Advance(5);
            return;
        }
    }
    JumpTo(fail);
}

static void Cmd_settypetoterrain(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(Attacker());
    u8 type = sTerrainToType[TerrainIndex()];
    // A type the user already has makes the move fail; otherwise it loses both types and has the
    // new one alone.
    if (!IsNewType(mon, type))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    SetBothTypes(mon, type);
    Advance(5);
}

static void Cmd_trycopyability(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 ability = Mon(Target()).ability;
    // An empty ability and wonder guard cannot be copied.
    if (ability == 0 || ability == ABILITY_WONDER_GUARD)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    Mon(Attacker()).ability = ability;
    gLastUsedAbility = ability;
    Advance(5);
}

static void Cmd_tryswapabilities(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    BattleCritter &mon = Mon(Attacker()), &foe = Mon(Target());
    // Fails when there is nothing to exchange or when either side holds wonder guard. One empty
    // ability alone does not stop the swap.
    if ((mon.ability == 0 && foe.ability == 0) || mon.ability == ABILITY_WONDER_GUARD ||
        foe.ability == ABILITY_WONDER_GUARD || (gMoveResultFlags & MOVE_RESULT_NO_EFFECT))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    u8 ability = mon.ability;
    mon.ability = foe.ability;
    foe.ability = ability;
    Advance(5);
}

static bool IsMailItem(u16 item)
{
    return item >= ITEM_FIRST_MAIL && item <= ITEM_LAST_MAIL;
}

static void SendHeldItem(u8 battler, u16 item)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HELDITEM_BATTLE, 0, sizeof(item), &item);
    MarkBattlerForControllerExec(battler);
}

#define TRICK_FREE_BATTLE_TYPES (BATTLE_TYPE_LINK | BATTLE_TYPE_BATTLE_TOWER | BATTLE_TYPE_CARDSCAN_TRAINER)

// Exchanges the held items. The rules on who may do so resemble those for stealing, and mail and
// one special item can be moved by neither side.
static void Cmd_tryswapitems(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    BattleCritter &mon = Mon(attacker), &foe = Mon(target);
    PcAddr fail = PcLe32(p + 1);
    bool freeBattle = (gBattleTypeFlags & TRICK_FREE_BATTLE_TYPES) || gTrainerBattleOpponent_A == TRAINER_SECRET_BASE;
    u8 attackerSide = GetBattlerSide(attacker) % NUM_BATTLE_SIDES, targetSide = GetBattlerSide(target) % NUM_BATTLE_SIDES;
    bool knockedOff = (gWishFutureKnock.knockedOffCritters[attackerSide] & (1u << gBattlerPartyIndexes[attacker])) ||
                      (gWishFutureKnock.knockedOffCritters[targetSide] & (1u << gBattlerPartyIndexes[target]));
    // Opponents may swap only in the free battle types. Elsewhere an earlier knock off on either
    // slot forbids it too.
    if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER_TOWER) || (attackerSide == B_SIDE_OPPONENT && !freeBattle) ||
        (!freeBattle && knockedOff) || (mon.item == 0 && foe.item == 0) || mon.item == ITEM_NO_TRICK ||
        foe.item == ITEM_NO_TRICK || IsMailItem(mon.item) || IsMailItem(foe.item))
    {
        JumpTo(fail);
        return;
    }
    if (foe.ability == ABILITY_STICKY_HOLD)
    {
        gLastUsedAbility = ABILITY_STICKY_HOLD;
        RecordAbilityBattle(target, ABILITY_STICKY_HOLD);
        JumpTo(BattleScriptLabel(BattleScript_StickyHoldActivates));
        return;
    }
    u16 oldItem = mon.item, newItem = foe.item;
    // The user's new item waits until the move end and its battle slot stays empty until then,
    // while the target gets its item at once.
    gBattleStruct->changedItems[attacker] = newItem;
    mon.item = 0;
    foe.item = oldItem;
    SendHeldItem(attacker, newItem);
    SendHeldItem(target, oldItem);
    // Both battlers hold something else now, so neither stays locked to one move.
    gBattleStruct->choicedMove[target] = 0;
    gBattleStruct->choicedMove[attacker] = 0;
    Advance(5);
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_ITEM, newItem, true);
    BufferEntry(gBattleTextBuff2, B_TEXTBUF_ITEM, oldItem, true);
    // The message depends on who got something: 0 when the user had nothing to give, 1 when it
    // received nothing, 2 when both changed.
    gBattleCommunication[MULTISTRING_CHOOSER] = oldItem == 0 ? 0 : newItem == 0 ? 1 : 2;
}

// Gives back the item this battler used up earlier. Clearing the record means that it can come
// back once per use.
static void Cmd_tryrecycleitem(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    u8 attacker = Attacker();
    gActiveBattler = attacker;
    u16 &used = gBattleStruct->usedHeldItems[attacker];
    BattleCritter &mon = Mon(attacker);
    if (used == 0 || mon.item != 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gLastUsedItem = used;
    used = 0;
    mon.item = gLastUsedItem;
    SendHeldItem(attacker, gLastUsedItem);
    Advance(5);
}

// Gives each party member with the pickup ability and free hands a one in ten chance of an item
// after the battle.
static void Cmd_pickup(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    for (Critter &critter : gPlayerParty)
    {
        u16 species = (u16)GetCritterData3(&critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u16 item = (u16)GetCritterData3(&critter, CRITTER_FIELD_HELD_ITEM, nullptr);
        u8 abilityNum = (u8)GetCritterData3(&critter, CRITTER_FIELD_ABILITY_NUM, nullptr);
        if (species == 0 || species == SPECIES_EGG || item != 0 ||
            GetSpeciesInfo(species)->abilities[abilityNum ? 1 : 0] != ABILITY_PICKUP || Random() % 10 != 0)
            continue;
        u32 roll = Random() % 100;
        u16 found = sPickupItems[PICKUP_ITEMS_COUNT - 1].itemId;
        // The chances are running totals: the first entry above the roll wins, and the last item
        // is the one left when none is.
        for (u32 j = 0; j < PICKUP_ITEMS_COUNT - 1; j++)
        {
            if (roll < sPickupItems[j].chance)
            {
                found = sPickupItems[j].itemId;
                break;
            }
        }
        SetCritterData(&critter, CRITTER_FIELD_HELD_ITEM, &found);
    }
    Advance(1);
}

// --- Switching and action flow ---

#include "party/party_menu.h"
#include "party/party_menu_battle.h"

#define TRAINER_FLANK_SECOND 1

bool8 TryDoForceSwitchOut(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return FALSE;
    u8 attacker = Attacker(), target = Target();
    u8 attackerLevel = Mon(attacker).level, targetLevel = Mon(target).level;
    // A user of at least the target's level succeeds. Below that a roll decides: level 20 against
    // 40 needs r * 60 / 256 + 1 above 10, so r has to be 43 or more.
    bool succeeds = attackerLevel >= targetLevel;
    if (!succeeds)
    {
        u32 r = Random() & 0xFF;
        succeeds = ((r * (u32)(attackerLevel + targetLevel)) >> 8) + 1 > (u32)(targetLevel / 4);
    }
    if (!succeeds)
    {
        JumpTo(PcLe32(p + 1));
        return FALSE;
    }
    if (gBattleStruct != nullptr)
        gBattleStruct->battlerPartyIndexes[target] = (u8)gBattlerPartyIndexes[target];
    // The success script is entered by a jump, so the calling script is not returned to.
    JumpTo(BattleScriptLabel(BattleScript_SuccessForceOut));
    return TRUE;
}

static bool IsAbleToSwitchIn(Critter *critter)
{
    return GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != 0 &&
           GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr) == 0 &&
           GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
}

static void Cmd_forcerandomswitch(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleStruct == nullptr)
        return;
    // Against a wild creature there is nobody to send in; forcing it out ends the battle, so the
    // level test is enough.
    if (!(gBattleTypeFlags & BATTLE_TYPE_TRAINER))
    {
        TryDoForceSwitchOut();
        return;
    }
    u8 target = Target();
    Critter *party = GetBattlerSide(target) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    bool multi = (gBattleTypeFlags & BATTLE_TYPE_MULTI) != 0;
    bool secondFlank = multi && GetLinkTrainerFlankId(GetBattlerMultiplayerId(target)) == TRAINER_FLANK_SECOND;
    u32 first = multi ? (secondFlank ? 3 : 0) : 0;
    u32 last = multi ? first + 3 : PARTY_SIZE;
    u32 able = 0;
    for (u32 slot = first; slot < last; slot++)
        able += IsAbleToSwitchIn(&party[slot]);
    bool plainDouble = (gBattleTypeFlags & (BATTLE_TYPE_DOUBLE | BATTLE_TYPE_MULTI)) == BATTLE_TYPE_DOUBLE;
    // Those able to fight include the ones on the field. One in reserve means at least 2, or 3 in
    // a plain double battle, and this also guarantees that the draw below finds someone.
    if (able <= 1 || (able <= 2 && plainDouble))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    if (!TryDoForceSwitchOut())
        return;
    u16 onField = gBattlerPartyIndexes[target];
    u8 partner = GetBattlerAtPosition((u8)(GetBattlerPosition(target) ^ BIT_FLANK));
    u16 partnerSlot = partner < MAX_BATTLERS_COUNT ? gBattlerPartyIndexes[partner] : PARTY_SIZE;
    bool avoidPartner = multi || (gBattleTypeFlags & BATTLE_TYPE_DOUBLE);
    u8 r;
    do
    {
        // In a multi battle the slots are drawn from the trainer's own half, 0 to 2 or 3 to 5.
        if (multi)
            r = (u8)(Random() % 3 + (secondFlank ? 3 : 0));
        else
            r = (u8)(Random() % PARTY_SIZE);
    } while (r == onField || (avoidPartner && r == partnerSlot) || !IsAbleToSwitchIn(&party[r]));
    gBattleStruct->critterToSwitchIntoId[target] = r;
    if (!IsMultiBattle())
        UpdatePartyOwnerOnSwitch_NonMulti(target);
    SwitchPartyOrderLinkMulti(target, r, 0);
    // The partner is told of the same change, with the last argument marking its point of view.
    SwitchPartyOrderLinkMulti(target ^ BIT_FLANK, r, 1);
}

static void Cmd_selectfirstvalidtarget(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = Attacker();
    // Leaves gBattlerTarget equal to the battler count when nobody qualifies.
    for (gBattlerTarget = 0; gBattlerTarget < gBattlersCount; gBattlerTarget++)
        if (gBattlerTarget != attacker && !(gAbsentBattlerFlags & (1u << gBattlerTarget)))
            break;
    Advance(1);
}

static void Cmd_jumpifnexttargetvalid(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        u8 attacker = Attacker();
        // Starts behind the present target, so repeated runs visit each remaining battler once.
        // Only double battles have a second target.
        for (gBattlerTarget++; gBattlerTarget < gBattlersCount; gBattlerTarget++)
            if (gBattlerTarget != attacker && !(gAbsentBattlerFlags & (1u << gBattlerTarget)))
                break;
        if (gBattlerTarget < gBattlersCount)
        {
            JumpTo(PcLe32(p + 1));
            return;
        }
    }
    Advance(5);
}

// Tests whether the user has been out for longer than its first turn.
static void Cmd_jumpifnotfirstturn(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    if (gDisableStructs[Attacker()].isFirstTurn == 0)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

static void Cmd_nop(void)
{
    if (CommandBytes(1) != nullptr)
        Advance(1);
}

static void Cmd_jumpifnodamage(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    const ProtectStruct &protect = gProtectStructs[Attacker()];
    // Both kinds of damage are looked at, so a hit of either class counts.
    if (protect.physicalDmg == 0 && protect.specialDmg == 0)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

static void Cmd_switchoutabilities(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    u8 battler = GetBattlerForBattleScript(p[1]);
    if (sScriptFailed)
        return;
    gActiveBattler = battler;
    if (Mon(battler).ability == ABILITY_NATURAL_CURE)
    {
        Mon(battler).status1 = 0;
        // The cure goes to the party slot noted earlier, because the battler's own index may
        // already name the newcomer.
        u8 slot = gBattleStruct != nullptr ? gBattleStruct->battlerPartyIndexes[battler] : 0;
        BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, (u8)(slot < PARTY_SIZE ? 1u << slot : 0), 4,
                                         &Mon(battler).status1);
        MarkBattlerForControllerExec(battler);
    }
    Advance(2);
}

static void Cmd_jumpifhasnohp(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    u8 battler = GetBattlerForBattleScript(p[1]);
    if (sScriptFailed)
        return;
    gActiveBattler = battler;
    if (Mon(battler).hp == 0)
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

// The action is over; the script is not run again, so it does not advance.
static void Cmd_finishaction(void)
{
    gCurrentActionFuncId = B_ACTION_FINISHED;
}

static void Cmd_finishturn(void)
{
    gCurrentActionFuncId = B_ACTION_FINISHED;
    // Setting the action number to the battler count ends the whole turn and not just this action.
    gCurrentTurnActionNumber = gBattlersCount;
}

// --- Condition jumps, animations and other commands ---

#include "critter/item_effects.h"
#include "overworld/overworld.h"

#define ABILITY_ON_ATTACKER_SIDE_SELECTOR 8
#define ABILITY_ON_OTHER_SIDE_SELECTOR 9
#define ABILITY_CLEAR_BODY 29
#define ABILITY_WHITE_SMOKE 73
#define B_ANIM_STATS_CHANGE 1
#define STAT_CHANGE_ANIM_NEGATIVE 0x1
#define STAT_CHANGE_ANIM_BY_TWO 0x2
#define STAT_CHANGE_ANIM_MULTIPLE 0x4
#define STAT_CHANGE_ANIM_CANT_PREVENT 0x8

// The selector's battler, or false when the selector ended the script.
static bool SelectedBattler(u8 selector, u8 *battler)
{
    *battler = GetBattlerForBattleScript(selector);
    return !sScriptFailed;
}

static void JumpIfStatus(bool status2)
{
    const u8 *p = CommandBytes(10);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    const BattleCritter &mon = Mon(battler);
    u32 bits = status2 ? mon.status2 : mon.status1;
    // A fainted battler does not count as having the condition, even if its status bits remain.
    if ((bits & PcLe32(p + 2)) && mon.hp != 0)
        JumpTo(PcLe32(p + 6));
    else
        Advance(10);
}

static void Cmd_jumpifstatus(void) { JumpIfStatus(false); }
static void Cmd_jumpifstatus2(void) { JumpIfStatus(true); }

static void Cmd_jumpifability(void)
{
    const u8 *p = CommandBytes(7);
    if (p == nullptr)
        return;
    u8 ability = p[2];
    u8 battler = 0;
    bool has;
    if (p[1] == ABILITY_ON_ATTACKER_SIDE_SELECTOR || p[1] == ABILITY_ON_OTHER_SIDE_SELECTOR)
    {
        u8 caseId =
            p[1] == ABILITY_ON_ATTACKER_SIDE_SELECTOR ? ABILITYEFFECT_CHECK_BATTLER_SIDE : ABILITYEFFECT_CHECK_OTHER_SIDE;
        // The search answers with the battler number plus 1, so 0 is free to mean that nobody has
        // the ability.
        u8 found = AbilityBattleEffects(caseId, Attacker(), ability, 0, 0);
        has = found != 0 && found <= MAX_BATTLERS_COUNT;
        if (has)
            battler = (u8)(found - 1);
    }
    else
    {
        if (!SelectedBattler(p[1], &battler))
            return;
        has = Mon(battler).ability == ability;
    }
    if (!has)
    {
        Advance(7);
        return;
    }
    gLastUsedAbility = ability;
    RecordAbilityBattle(battler, ability);
    // The message scripts take the holder's name from here, which for a side search need not be
    // the attacker or the target.
    gBattleScripting.battlerWithAbility = battler;
    JumpTo(PcLe32(p + 3));
}

static void Cmd_jumpifsideaffecting(void)
{
    const u8 *p = CommandBytes(8);
    if (p == nullptr)
        return;
    u8 battler = p[1] == 1 ? Attacker() : Target();
    u8 side = GetBattlerPosition(battler) & 1;
    if (gSideStatuses[side] & ReadU16(p + 2))
        JumpTo(PcLe32(p + 4));
    else
        Advance(8);
}

static void Cmd_jumpifstat(void)
{
    const u8 *p = CommandBytes(9);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    u8 stat = p[3], value = p[4];
    bool jump = false;
    if (stat < NUM_BATTLE_STATS)
    {
        // The stage is compared as an unsigned byte, with the same codes as the memory
        // comparisons.
        u8 stage = (u8)Mon(battler).statStages[stat];
        switch (p[2])
        {
        case CMP_EQUAL: jump = stage == value; break;
        case CMP_NOT_EQUAL: jump = stage != value; break;
        case CMP_GREATER_THAN: jump = stage > value; break;
        case CMP_LESS_THAN: jump = stage < value; break;
        case CMP_COMMON_BITS: jump = (stage & value) != 0; break;
        case CMP_NO_COMMON_BITS: jump = (stage & value) == 0; break;
        default: break;
        }
    }
    if (jump)
        JumpTo(PcLe32(p + 5));
    else
        Advance(9);
}

static void Cmd_jumpifstatus3condition(void)
{
    const u8 *p = CommandBytes(11);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    bool has = (gStatuses3[battler] & PcLe32(p + 2)) != 0;
    // The seventh byte turns the test round: 0 jumps when a bit is set, anything else jumps when
    // none is.
    if (p[6] == 0 ? has : !has)
        JumpTo(PcLe32(p + 7));
    else
        Advance(11);
}

static void JumpIfType(void)
{
    const u8 *p = CommandBytes(7);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    const BattleCritter &mon = Mon(battler);
    if (mon.type1 == p[2] || mon.type2 == p[2])
        JumpTo(PcLe32(p + 3));
    else
        Advance(7);
}

static void Cmd_jumpiftype(void) { JumpIfType(); }
static void Cmd_jumpiftype2(void) { JumpIfType(); }

static void Cmd_jumpifabilitypresent(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    if (AbilityBattleEffects(ABILITYEFFECT_CHECK_HAS_HP, 0, p[1], 0, 0) != 0)
        JumpTo(PcLe32(p + 2));
    else
        Advance(6);
}

// A successful attempt takes the jump; otherwise the script goes on.
static void Cmd_jumpifplayerran(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    if (TryRunFromBattle(gBattlerFainted))
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// --- Animations ---

static void PlayAnimation(u8 battler, u8 animation, u16 argument)
{
    gActiveBattler = battler;
    BtlController_EmitBattleAnimation(BUFFER_A, animation, argument);
    MarkBattlerForControllerExec(battler);
}

static void Cmd_playanimation(void)
{
    const u8 *p = CommandBytes(7);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const u8 *arg = Memory(PcLe32(p + 3), 2);
    if (arg == nullptr)
        return;
    u8 animation = p[2];
    u16 argument = ReadU16(arg);
    // These four animations are played even when animations are off. The others are replaced by a
    // pause or, for a battler out of sight, left out.
    if (animation == 1 || animation == 2 || animation == 17 || animation == 25)
        PlayAnimation(battler, animation, argument);
    else if (gHitMarker & HITMARKER_NO_ANIMATIONS)
    {
        if (PushScript(gBattlescriptCurrInstr + 7))
            JumpTo(BattleScriptLabel(BattleScript_Pausex20));
        return;
    }
    else if ((animation >= 10 && animation <= 13) || !(gStatuses3[battler] & STATUS3_SEMI_INVULNERABLE))
        PlayAnimation(battler, animation, argument);
    Advance(7);
}

// Takes the animation number from a variable instead of the script.
static void Cmd_playanimation_var(void)
{
    const u8 *p = CommandBytes(10);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const u8 *id = Memory(PcLe32(p + 2), 1);
    if (id == nullptr)
        return;
    const u8 *arg = Memory(PcLe32(p + 6), 2);
    if (arg == nullptr)
        return;
    u8 animation = *id;
    u16 argument = ReadU16(arg);
    // With animations off the command skips without a pause.
    bool plays = animation == 1 || animation == 2 || animation == 17 ||
                 (!(gHitMarker & HITMARKER_NO_ANIMATIONS) &&
                  ((animation >= 10 && animation <= 13) || !(gStatuses3[battler] & STATUS3_SEMI_INVULNERABLE)));
    if (plays)
        PlayAnimation(battler, animation, argument);
    Advance(10);
}

static void Cmd_setgraphicalstatchangevalues(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 amount = gBattleScripting.statChanger & 0xF0, stat = gBattleScripting.statChanger & 0x0F;
    // Gives the animation the same numbers as the stat change effects: one stage down (0x90) of
    // stat 2 is 22 + 2 - 1 = 23.
    u8 base = amount == 0x10 ? 15 : amount == 0x20 ? 39 : amount == 0x90 ? 22 : amount == 0xA0 ? 46 : 0;
    gBattleScripting.animArg1 = (u8)(base + stat - 1);
    gBattleScripting.animArg2 = 0;
    Advance(1);
}

// Plays one animation for a set of stats given as bits. It first counts how many of them will
// really change, so that a change that is going to be refused is not shown.
static void Cmd_playstatchangeanimation(void)
{
    const u8 *p = CommandBytes(4);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const BattleCritter &mon = Mon(battler);
    u8 stats = p[2], flags = p[3];
    bool lowering = flags & STAT_CHANGE_ANIM_NEGATIVE, byTwo = flags & STAT_CHANGE_ANIM_BY_TWO;
    u8 base = lowering ? (byTwo ? 45 : 21) : (byTwo ? 38 : 14);
    u8 changes = 0, single = 0;
    bool mist = gSideTimers[GetBattlerSide(battler) % NUM_BATTLE_SIDES].mistTimer != 0;
    for (u8 stat = 0; stat < 8; stat++)
    {
        if (!(stats & (1u << stat)) || stat >= NUM_BATTLE_STATS)
            continue;
        s8 stage = mon.statStages[stat];
        bool changed;
        if (!lowering)
            changed = stage <= 11;
        else if (flags & STAT_CHANGE_ANIM_CANT_PREVENT)
            changed = stage > 0;
        else
        {
            // The same protections that ChangeStatBuffs applies, repeated here because the
            // animation plays before the change is made.
            bool blocked = mist || mon.ability == ABILITY_WHITE_SMOKE || mon.ability == ABILITY_CLEAR_BODY ||
                           (mon.ability == ABILITY_KEEPS_ACCURACY && stat == STAT_ACC) ||
                           (mon.ability == ABILITY_KEEPS_ATTACK && stat == STAT_ATK);
            changed = !blocked && stage > 0;
        }
        if (changed)
        {
            changes++;
            single = (u8)(base + stat);
        }
    }
    // Several stats share a combined animation, 55 to 58. The played flag keeps it from repeating
    // when a script makes its changes one after another.
    if (changes > 1)
    {
        u8 combined = lowering ? (byTwo ? 58 : 57) : (byTwo ? 56 : 55);
        if (!gBattleScripting.statAnimPlayed)
        {
            PlayAnimation(battler, B_ANIM_STATS_CHANGE, combined);
            if (flags & STAT_CHANGE_ANIM_MULTIPLE)
                gBattleScripting.statAnimPlayed = TRUE;
        }
    }
    else if (changes == 1 && !(flags & STAT_CHANGE_ANIM_MULTIPLE) && !gBattleScripting.statAnimPlayed)
        PlayAnimation(battler, B_ANIM_STATS_CHANGE, single);
    Advance(4);
}

// A command that sends one controller command to the selected battler.
static void SendToSelected(u32 length, void (*emit)(void))
{
    const u8 *p = CommandBytes(length);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    emit();
    MarkBattlerForControllerExec(battler);
    Advance(length);
}

static void Cmd_makevisible(void)
{
    SendToSelected(2, [] { BtlController_EmitSpriteInvisibility(BUFFER_A, FALSE); });
}

static void Cmd_playfaintcry(void)
{
    SendToSelected(2, [] { BtlController_EmitFaintingCry(BUFFER_A); });
}

static void Cmd_hidepartystatussummary(void)
{
    SendToSelected(2, [] { BtlController_EmitHidePartyStatusSummary(BUFFER_A); });
}

static void Cmd_trainerslidein(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    // The operand picks a side, 0 for the player's, and the left position stands for the trainer.
    gActiveBattler = GetBattlerAtPosition(p[1] == 0 ? B_POSITION_PLAYER_LEFT : B_POSITION_OPPONENT_LEFT);
    BtlController_EmitTrainerSlide(BUFFER_A);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(2);
}

static void PlaySound(bool fanfare)
{
    const u8 *p = CommandBytes(3);
    if (p == nullptr)
        return;
    gActiveBattler = Attacker();
    if (fanfare)
        BtlController_EmitPlayFanfare(BUFFER_A, ReadU16(p + 1));
    else
        BtlController_EmitPlaySE(BUFFER_A, ReadU16(p + 1));
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(3);
}

static void Cmd_playse(void) { PlaySound(false); }
static void Cmd_fanfare(void) { PlaySound(true); }

static void Cmd_endlinkbattle(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gActiveBattler = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    BtlController_EmitEndLinkBattle(BUFFER_A, gBattleOutcome);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(1);
}

// One body for three commands that are told apart by their length: 2 shows the first status, 6 the
// masked second status, 7 a status given in the script.
static void StatusAnimation(u32 length)
{
    const u8 *p = CommandBytes(length);
    u8 battler;
    if (p == nullptr || gBattleControllerExecFlags != 0 || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    const BattleCritter &mon = Mon(battler);
    // A battler that is hidden or behind a substitute shows no status animation.
    if (!(gStatuses3[battler] & STATUS3_SEMI_INVULNERABLE) && gDisableStructs[battler].substituteHP == 0 &&
        !(gHitMarker & HITMARKER_NO_ANIMATIONS))
    {
        if (length == 2)
            BtlController_EmitStatusAnimation(BUFFER_A, FALSE, mon.status1);
        else if (length == 6)
            BtlController_EmitStatusAnimation(BUFFER_A, TRUE, mon.status2 & PcLe32(p + 2));
        else
            BtlController_EmitStatusAnimation(BUFFER_A, p[2], PcLe32(p + 3));
        MarkBattlerForControllerExec(battler);
    }
    Advance(length);
}

static void Cmd_statusanimation(void) { StatusAnimation(2); }
static void Cmd_status2animation(void) { StatusAnimation(6); }
static void Cmd_chosenstatusanimation(void) { StatusAnimation(7); }

static void Cmd_drawpartystatussummary(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || gBattleControllerExecFlags != 0 || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    HpAndStatus summary[PARTY_SIZE] = {};
    for (u32 i = 0; i < PARTY_SIZE; i++)
    {
        u32 species = GetCritterData3(&party[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        if (species == 0 || species == SPECIES_EGG)
        {
            // A value no real HP can have marks a slot that is empty or holds an egg.
            summary[i].hp = 0xFFFF;
            summary[i].status = 0;
        }
        else
        {
            summary[i].hp = (u16)GetCritterData3(&party[i], CRITTER_FIELD_HP, nullptr);
            summary[i].status = GetCritterData3(&party[i], CRITTER_FIELD_STATUS, nullptr);
        }
    }
    BtlController_EmitDrawPartyStatusSummary(BUFFER_A, summary, 1);
    MarkBattlerForControllerExec(battler);
    Advance(2);
}

// --- Other commands ---

static void Cmd_swapattackerwithtarget(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gActiveBattler = gBattlerAttacker;
    gBattlerAttacker = gBattlerTarget;
    gBattlerTarget = gActiveBattler;
    // Toggled and not set, so a second swap takes the first one back. The move end undoes a swap
    // that is still marked.
    gHitMarker ^= HITMARKER_SWAP_ATTACKER_TARGET;
    Advance(1);
}

static void Cmd_incrementgamestat(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (GetBattlerSide(gBattlerAttacker) == B_SIDE_PLAYER)
        IncrementGameStat(p[1]);
    Advance(2);
}

// Goes on with the move that another move has called. With operand 0 it also counts as the chosen
// move, which the records at the move end use.
static void Cmd_jumptocalledmove(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (p[1] == 0)
        gChosenMove = gCalledMove;
    gCurrentMove = gCalledMove;
    JumpTo(EffectScriptOf(gCurrentMove));
}

// Ends the remaining actions of the turn for everybody, the present one included.
static void Cmd_cancelallactions(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    for (u8 i = 0; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i++)
        gActionsByTurnOrder[i] = B_ACTION_FINISHED;
    Advance(1);
}

static void Cmd_removeitem(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    // Remembered so that recycling can bring the item back.
    if (gBattleStruct != nullptr)
        gBattleStruct->usedHeldItems[battler] = Mon(battler).item;
    Mon(battler).item = 0;
    SendHeldItem(battler, 0);
    Advance(2);
}

static void Cmd_atknameinbuff1(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_NICK;
    gBattleTextBuff1[2] = gBattlerAttacker;
    gBattleTextBuff1[3] = (u8)gBattlerPartyIndexes[Attacker()];
    gBattleTextBuff1[4] = B_BUFF_EOS;
    Advance(1);
}

static void Cmd_setatktoplayer0(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    gBattlerAttacker = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
    Advance(1);
}

static void Cmd_recordlastability(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    RecordAbilityBattle(battler, gLastUsedAbility);
    Advance(2);
}

static void Cmd_buffermovetolearn(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    BufferMoveToLearnIntoBattleTextBuff2();
    Advance(1);
}

static void Cmd_useitemonopponent(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = Attacker();
    gBattlerInMenuId = attacker;
    u16 slot = gBattlerPartyIndexes[attacker];
    // The item acts on the enemy party, so this command suits an opposing trainer's item use.
    if (slot < PARTY_SIZE)
        CritterUseItemEffects(&gEnemyParty[slot], gLastUsedItem, (u8)slot, 0, TRUE);
    Advance(1);
}

// Grades the HP of the foe in a single battle: 0 above 69 percent, 1 from 40, 2 from 10, 3 below
// that. A fainted foe counts as 0.
static void Cmd_hpthresholds(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattleStruct != nullptr)
    {
        const BattleCritter &foe = Mon(battler ^ 1);
        u32 percent = foe.maxHP != 0 ? foe.hp * 100u / foe.maxHP : 0;
        u8 scale;
        if (foe.hp == 0 || foe.maxHP == 0 || percent > 69)
            scale = 0;
        else if (percent >= 40)
            scale = 1;
        else if (percent >= 10)
            scale = 2;
        else
            scale = 3;
        gBattleStruct->hpScale = scale;
    }
    Advance(2);
}

// Grades how much the foe has lost since the last switch: 80 HP down to 50 is 37 percent, which
// gives 2. No loss gives 0.
static void Cmd_hpthresholds2(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattleStruct != nullptr)
    {
        u8 foe = battler ^ 1;
        u32 before = gBattleStruct->hpOnSwitchout[GetBattlerSide(foe) % NUM_BATTLE_SIDES];
        u32 hp = Mon(foe).hp;
        u8 scale = 0;
        if (hp < before)
        {
            // The division is reached only when the earlier value is the larger one, so it cannot
            // be 0.
            u32 lost = (before - hp) * 100 / before;
            scale = lost <= 29 ? 1 : lost <= 69 ? 2 : 3;
        }
        gBattleStruct->hpScale = scale;
    }
    Advance(2);
}

// --- Damage calculators ---

#include "battle_scene/battle_interface.h"
#include "item/money.h"

#define ABILITY_STURDY 5
#define EFFECT_RETURN 121
#define MOVE_PURSUIT 228
#define DAMAGE_MODE_NEGATE 0
#define DAMAGE_MODE_HALVE 1
#define DAMAGE_MODE_DOUBLE 2
#define FLAIL_HP_SCALE 48
#define ROLLOUT_HITS 5
#define FURY_CUTTER_MAX 5
#define WEIGHT_TABLE_END 0xFFFF
#define WEIGHT_NO_LIMIT_POWER 120
#define CRITTERDEX_WEIGHT 1
#define ACTION_SLOT_NONE 0xFF

PC_ASSET_DATA(u8, sFlailHpScaleToPowerTable, FLAIL_TABLE_SIZE);
PC_ASSET_DATA(u16, sWeightToDamageTable, WEIGHT_TABLE_SIZE);

static const SpeciesInfo sNoSpeciesInfo = {};

// A species id read from a record: one past the table is no species.
static const SpeciesInfo &SpeciesInfoOf(u16 species)
{
    return species < NUM_SPECIES_INFO ? gSpeciesInfo[species] : sNoSpeciesInfo;
}

static s32 AtLeastOne(s32 value)
{
    return value == 0 ? 1 : value;
}

// Changes damage that was already worked out: 0 turns it into healing or back, 1 halves it, 2
// doubles it. Other operands leave it as it is.
static void Cmd_manipulatedamage(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    switch (p[1])
    {
    case DAMAGE_MODE_NEGATE:
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, -1, 1);
        break;
    case DAMAGE_MODE_HALVE:
    {
        gBattleMoveDamage = AtLeastOne(gBattleMoveDamage / 2);
        // The halved value is also limited to half of the target's maximum HP.
        s32 half = Mon(gBattlerTarget).maxHP / 2;
        if (half < gBattleMoveDamage)
            gBattleMoveDamage = half;
        break;
    }
    case DAMAGE_MODE_DOUBLE:
        gBattleMoveDamage = MulDiv(gBattleMoveDamage, 2, 1);
        break;
    }
    Advance(2);
}

// Drains half of what was really dealt, as a negative value that heals, and at least 1.
static void Cmd_negativedamage(void)
{
    gBattleMoveDamage = -(gHpDealt / 2);
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = -1;
    Advance(1);
}

// A count of 0 draws 2 or 3 from the first number when its bit 1 is clear,
// else 2 to 5 from a second.
static void Cmd_setmultihitcounter(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (p[1] != 0)
        gMultiHitCounter = p[1];
    else
    {
        u16 r = Random();
        // Counts of 2 and 3 come up three times in eight each, 4 and 5 once in eight each. The
        // second number is drawn only in half of the cases.
        gMultiHitCounter = (r & 2) == 0 ? (u8)((r & 3) + 2) : (u8)((Random() & 3) + 2);
    }
    Advance(2);
}

// Prepares a number entry that starts at 0, whose value byte the script raises with each hit.
static void Cmd_initmultihitstring(void)
{
    u8 *s = gBattleScripting.multihitString;
    s[0] = B_BUFF_PLACEHOLDER_BEGIN;
    s[1] = B_TEXTBUF_NUMBER;
    s[2] = 1;
    s[3] = 1;
    s[4] = 0;
    s[5] = B_BUFF_EOS;
    Advance(1);
}

// Pays out the scattered coins after the battle, multiplied by the money factor. A link battle
// pays nothing.
static void Cmd_givepaydaymoney(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    if ((gBattleTypeFlags & BATTLE_TYPE_LINK) || gPaydayMoney == 0)
    {
        Advance(1);
        return;
    }
    u32 multiplier = gBattleStruct != nullptr ? gBattleStruct->moneyMultiplier : 1;
    u32 amount = gPaydayMoney * multiplier;
    AddMoney(&gSaveBlock1Ptr->money, amount);
    PutNumberEntry(gBattleTextBuff1, 2, 5, amount);
    PushAndJumpLabel(1, BattleScript_PrintPayDayMoneyString);
}

// Decides a knockout in one hit. The usual accuracy rules are not used: the user must be at least
// as high in level, and each level above the target adds a point to the chance.
static void Cmd_tryKO(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    const BattleCritter &atk = Mon(attacker);
    const BattleCritter &def = Mon(target);
    u8 holdEffect = GetBattlerHoldEffect(target);
    u8 param = GetBattlerHoldEffectParam(target);
    gPotentialItemEffectBattler = target;
    // The item is rolled before the move is known to hit, so the random number is used either way.
    if (holdEffect == HOLD_EFFECT_FOCUS_BAND && Random() % 100 < param)
    {
        RecordItemEffectBattle(target, HOLD_EFFECT_FOCUS_BAND);
        gSpecialStatuses[target].focusBanded = 1;
    }
    if (def.ability == ABILITY_STURDY)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gLastUsedAbility = ABILITY_STURDY;
        JumpLabel(BattleScript_SturdyPreventsOHKO);
        RecordAbilityBattle(target, ABILITY_STURDY);
        return;
    }
    bool hits;
    // An earlier sure hit replaces the roll but not the level rule.
    if ((gStatuses3[target] & STATUS3_ALWAYS_HITS) && gDisableStructs[target].battlerWithSureHit == attacker &&
        def.level <= atk.level)
        hits = true;
    else
    {
        // Accuracy 30 with level 50 against 40 gives 40, which beats the rolls 1 to 39.
        s32 chance = (s32)MoveOf(gCurrentMove).accuracy + atk.level - def.level;
        hits = chance > (s32)(Random() % 100) + 1 && def.level <= atk.level;
    }
    if (!hits)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = def.level > atk.level ? 1 : 0;
        JumpTo(PcLe32(p + 1));
        return;
    }
    // The damage is just what the target has left, so the ordinary HP commands bring it down.
    // Enduring and the item each leave 1 HP.
    gBattleMoveDamage = def.hp;
    if (gProtectStructs[target].endured)
    {
        gBattleMoveDamage--;
        gMoveResultFlags |= MOVE_RESULT_FOE_ENDURED;
    }
    else if (gSpecialStatuses[target].focusBanded)
    {
        gBattleMoveDamage--;
        gMoveResultFlags |= MOVE_RESULT_FOE_HUNG_ON;
        gLastUsedItem = def.item;
    }
    else
        gMoveResultFlags |= MOVE_RESULT_ONE_HIT_KO;
    Advance(5);
}

static void Cmd_damagetohalftargethp(void)
{
    gBattleMoveDamage = AtLeastOne(Mon(gBattlerTarget).hp / 2);
    Advance(1);
}

static void Cmd_dmgtolevel(void)
{
    gBattleMoveDamage = Mon(gBattlerAttacker).level;
    Advance(1);
}

// 50 to 150 percent of the level in steps of 10: draws until the low four
// bits are at most 10.
static void Cmd_psywavedamageeffect(void)
{
    s32 r;
    while ((r = Random() & 0xF) > 10)
        ;
    // For level 40 a draw of 3 gives 40 * 80 / 100 = 32.
    gBattleMoveDamage = Mon(gBattlerAttacker).level * (r * 10 + 50) / 100;
    Advance(1);
}

// Twice the damage the attacker last took from a foe that still stands, on
// that foe (or on the follow-me target of its side).
static void ReturnDamage(u32 taken, u8 source)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    // A source outside the battlers is no source.
    if (taken != 0 && source < MAX_BATTLERS_COUNT && GetBattlerSide(attacker) != GetBattlerSide(source) &&
        Mon(source).hp != 0)
    {
        // Doubling is limited so that very large damage does not overflow into a negative number.
        gBattleMoveDamage = (s32)(taken > 0x3FFFFFFF ? 0x7FFFFFFF : taken * 2);
        const SideTimer &timer = gSideTimers[GetBattlerSide(source) % NUM_BATTLE_SIDES];
        // A foe that draws attacks to itself also draws the returned damage, as long as it stands.
        if (timer.followmeTimer != 0 && timer.followmeTarget < MAX_BATTLERS_COUNT && Mon(timer.followmeTarget).hp != 0)
            gBattlerTarget = timer.followmeTarget;
        else
            gBattlerTarget = source;
        Advance(5);
        return;
    }
    // Nothing was there to return, so the extra PP for pressure are not charged, and the script
    // takes its failure path.
    gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
    JumpTo(PcLe32(p + 1));
}

// Passes on the physical damage taken this turn and who dealt it; the special counterpart follows.
static void Cmd_counterdamagecalculator(void)
{
    const ProtectStruct &ps = gProtectStructs[Attacker()];
    ReturnDamage(ps.physicalDmg, ps.physicalBattlerId);
}

static void Cmd_mirrorcoatdamagecalculator(void)
{
    const ProtectStruct &ps = gProtectStructs[Attacker()];
    ReturnDamage(ps.specialDmg, ps.specialBattlerId);
}

// The first pair whose threshold the attacker's HP in 48ths does not pass;
// past the table's end its last pair.
static void Cmd_remaininghptopower(void)
{
    const BattleCritter &mon = Mon(gBattlerAttacker);
    u8 fraction = GetScaledHPFraction((s16)mon.hp, (s16)mon.maxHP, FLAIL_HP_SCALE);
    u32 i = 0;
    // The table holds pairs of threshold and power, and the loop keeps one pair in reserve so that
    // an HP value above every threshold still finds a power.
    while (i + 2 < FLAIL_TABLE_SIZE && fraction > sFlailHpScaleToPowerTable[i])
        i += 2;
    gDynamicBasePower = sFlailHpScaleToPowerTable[i + 1];
    Advance(1);
}

static void Cmd_rolloutdamagecalculation(void)
{
    u8 attacker = Attacker();
    BattleCritter &mon = Mon(attacker);
    DisableStruct &ds = gDisableStructs[attacker];
    // A miss breaks the series, and the power starts from the beginning next time.
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        CancelMultiTurnMoves(attacker);
        JumpLabel(BattleScript_MoveMissedPause);
        return;
    }
    // The first hit sets the counter and locks the user into the move; later hits find the lock
    // and just count down.
    if (!(mon.status2 & STATUS2_MULTIPLETURNS))
    {
        ds.rolloutTimer = ROLLOUT_HITS;
        ds.rolloutTimerStartValue = ROLLOUT_HITS;
        mon.status2 |= STATUS2_MULTIPLETURNS;
        gLockedMoves[attacker] = gCurrentMove;
    }
    u8 timer = (u8)((ds.rolloutTimer - 1) & 0xF);
    ds.rolloutTimer = timer;
    if (timer == 0)
        mon.status2 &= ~STATUS2_MULTIPLETURNS;
    // Hit n (timer 5 - n) doubles n - 1 times; a timer another lock left
    // above that doubles nothing.
    u32 doublings = timer < ROLLOUT_HITS ? ROLLOUT_HITS - 1 - timer : 0;
    u32 power = MoveOf(gCurrentMove).power;
    power <<= doublings;
    if (mon.status2 & STATUS2_DEFENSE_CURL)
        power *= 2;
    gDynamicBasePower = (u16)power;
    Advance(1);
}

// Each hit in a row doubles the power: from 10 it goes to 20, 40, 80 and 160 and stays there. A
// miss sets it back.
static void Cmd_furycuttercalc(void)
{
    u8 &counter = gDisableStructs[Attacker()].furyCutterCounter;
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        counter = 0;
        JumpLabel(BattleScript_MoveMissedPause);
        return;
    }
    if (counter < FURY_CUTTER_MAX)
        counter++;
    u32 doublings = (counter > FURY_CUTTER_MAX ? FURY_CUTTER_MAX : counter) - 1;
    gDynamicBasePower = (u16)(MoveOf(gCurrentMove).power << doublings);
    Advance(1);
}

static void Cmd_friendshiptodamagecalculation(void)
{
    u32 friendship = Mon(gBattlerAttacker).friendship;
    // One effect grows with friendship and the other with the lack of it. Both reach 10 * 255 / 25
    // = 102 at most.
    if (MoveOf(gCurrentMove).effect == EFFECT_RETURN)
        gDynamicBasePower = (u16)(10 * friendship / 25);
    else
        gDynamicBasePower = (u16)(10 * (255 - friendship) / 25);
    Advance(1);
}

// Out of 256 draws, 102 give power 40, 76 give 80 and 26 give 120. The remaining 52 heal the
// target by a quarter instead.
static void Cmd_presentdamagecalculation(void)
{
    u32 r = Random() & 0xFF;
    if (r <= 203)
    {
        gDynamicBasePower = r <= 101 ? 40 : r <= 177 ? 80 : 120;
        JumpLabel(BattleScript_HitFromCritCalc);
        return;
    }
    const BattleCritter &mon = Mon(gBattlerTarget);
    gBattleMoveDamage = -AtLeastOne(mon.maxHP / 4);
    if (mon.hp == mon.maxHP)
        JumpLabel(BattleScript_AlreadyAtFullHp);
    else
    {
        // Healing works on any target, so an immunity found before is taken back.
        gMoveResultFlags &= ~MOVE_RESULT_DOESNT_AFFECT_FOE;
        JumpLabel(BattleScript_PresentHealTarget);
    }
}

// Percent bands of the draw with their power and magnitude.
static const u8 sMagnitudeBands[][3] = {
    {5, 10, 4}, {15, 30, 5}, {35, 50, 6}, {65, 70, 7}, {85, 90, 8}, {95, 110, 9}, {100, 150, 10},
};

static void Cmd_magnitudedamagecalculation(void)
{
    u32 r = Random() % 100;
    u32 band = 0;
    // The limits are running totals and the last one is 100, so a draw of at most 99 ends the
    // loop. A draw of 37 passes 5, 15 and 35 and gets power 70 and magnitude 7.
    while (r >= sMagnitudeBands[band][0])
        band++;
    gDynamicBasePower = sMagnitudeBands[band][1];
    u8 magnitude = sMagnitudeBands[band][2];
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_NUMBER;
    gBattleTextBuff1[2] = 1;
    gBattleTextBuff1[3] = 2;
    gBattleTextBuff1[4] = magnitude;
    gBattleTextBuff1[5] = B_BUFF_EOS;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    // The quake begins with the first battler that is present and not the user; the script goes on
    // to the others.
    for (gBattlerTarget = 0; gBattlerTarget < count; gBattlerTarget++)
        if (gBattlerTarget != gBattlerAttacker && !(gAbsentBattlerFlags & (1u << gBattlerTarget)))
            break;
    Advance(1);
}

// The turn-order slot of a battler's action, ACTION_SLOT_NONE when it has
// none.
static u8 TurnOrderSlot(u8 battler)
{
    u8 slot = GetBattlerTurnOrderNum(battler);
    return slot < MAX_BATTLERS_COUNT ? slot : ACTION_SLOT_NONE;
}

static void FinishActionOf(u8 battler)
{
    u8 slot = TurnOrderSlot(battler);
    // The foe acts now, so its own turn later must be empty.
    if (slot != ACTION_SLOT_NONE)
        gActionsByTurnOrder[slot] = B_ACTION_TRY_FINISH;
}

// While the attacker switches out: the foe facing it (gMultiHitCounter 1) or
// the other foe uses its chosen interception on it now.
static void Cmd_jumpifnopursuitswitchdmg(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    bool playerSide = GetBattlerSide(attacker) == B_SIDE_PLAYER;
    u8 position = gMultiHitCounter == 1 ? (playerSide ? B_POSITION_OPPONENT_LEFT : B_POSITION_PLAYER_LEFT)
                                        : (playerSide ? B_POSITION_OPPONENT_RIGHT : B_POSITION_PLAYER_RIGHT);
    u8 foe = GetBattlerAtPosition(position);
    gBattlerTarget = foe;
    // No battler stands there: nothing intercepts.
    if (foe >= MAX_BATTLERS_COUNT || gBattleStruct == nullptr)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // The foe has to have chosen this very move against the battler that is leaving, be awake and
    // not idle, and the leaving one must still stand.
    if (gChosenActionByBattler[foe] == B_ACTION_USE_MOVE && gBattleStruct->moveTarget[foe] == gBattlerAttacker &&
        !(Mon(foe).status1 & (STATUS1_SLEEP | STATUS1_FREEZE)) && Mon(attacker).hp != 0 &&
        !gDisableStructs[foe].truantCounter && gChosenMoveByBattler[foe] == MOVE_PURSUIT)
    {
        FinishActionOf(foe);
        gCurrentMove = MOVE_PURSUIT;
        // The foe's own slot is put in place so that the PP are taken from the right move.
        gCurrMovePos = gChosenMovePos = gBattleStruct->chosenMovePositions[foe];
        gHitMarker &= ~HITMARKER_ATTACKSTRING_PRINTED;
        gBattleScripting.animTurn = 1;
        Advance(5);
    }
    else
        JumpTo(PcLe32(p + 1));
}

// Derives power and type from the creature's individual values: the second lowest bit of each
// builds the power, the lowest bit the type.
static void Cmd_hiddenpowercalc(void)
{
    const BattleCritter &mon = Mon(gBattlerAttacker);
    const u32 ivs[NUM_STATS] = {mon.hpIV, mon.attackIV, mon.defenseIV, mon.speedIV, mon.spAttackIV, mon.spDefenseIV};
    u32 powerBits = 0, typeBits = 0;
    for (u32 i = 0; i < NUM_STATS; i++)
    {
        powerBits |= ((ivs[i] >> 1) & 1) << i;
        typeBits |= (ivs[i] & 1) << i;
    }
    // Six bits give 0 to 63, scaled to a power from 30 to 70.
    gDynamicBasePower = (u16)(powerBits * 40 / 63 + 30);
    u32 type = typeBits * 15 / 63 + 1;
    // The type number skips the mystery type, which no move should get: with every bit set, 16
    // becomes 17.
    if (type >= TYPE_MYSTERY)
        type++;
    // The two top bits mark a value that is set even for type 0, and the 0x40 bit keeps
    // Cmd_datahpupdate from using it.
    if (gBattleStruct != nullptr)
        gBattleStruct->dynamicMoveType = (u8)(type | 0xC0);
    Advance(1);
}

static bool CanBeatUp(Critter *critter)
{
    u32 species = GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
    return GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0 && species != SPECIES_NONE &&
           species != SPECIES_EGG && GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) == 0;
}

// Entry 0 of gBattleCommunication is the party slot to try next.
static void Cmd_trydobeatup(void)
{
    const u8 *p = CommandBytes(9);
    if (p == nullptr)
        return;
    u8 attacker = Attacker(), target = Target();
    if (Mon(target).hp == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    Critter *party = SideParty(attacker);
    u8 &slot = gBattleCommunication[0];
    u8 first = slot;
    // Members that are absent, fainted, eggs or ill are passed over.
    while (slot < PARTY_SIZE && !CanBeatUp(&party[slot]))
        slot++;
    if (slot >= PARTY_SIZE)
    {
        JumpTo(PcLe32(p + (first != 0 ? 1 : 5)));
        return;
    }
    Critter *mon = &party[slot];
    PutNickEntry(gBattleTextBuff1, attacker, slot);
    u16 species = (u16)GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr);
    s32 level = (s32)GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr);
    // A foe whose species has no defense takes the damage as if it had 1.
    s32 defense = SpeciesInfoOf(Mon(target).species).baseDefense;
    if (defense == 0)
        defense = 1;
    s32 damage = MoveOf(gCurrentMove).power * SpeciesInfoOf(species).baseAttack;
    // A simple form of the damage rule with base stats: level 50, power 10, attack 80 and defense
    // 100 give 22 * 800 / 100 / 50 + 2 = 5.
    damage = (level * 2 / 5 + 2) * damage / defense / 50 + 2;
    if (gProtectStructs[attacker].helpingHand)
        damage = damage * 15 / 10;
    gBattleMoveDamage = damage;
    slot++;
    Advance(9);
}

static void Cmd_doubledamagedealtifdamaged(void)
{
    const ProtectStruct &ps = gProtectStructs[Attacker()];
    // The doubling applies when the present target is the one that hurt the user this turn.
    if ((ps.physicalDmg != 0 && ps.physicalBattlerId == gBattlerTarget) ||
        (ps.specialDmg != 0 && ps.specialBattlerId == gBattlerTarget))
        gBattleScripting.dmgMultiplier = 2;
    Advance(1);
}

static void Cmd_setdamagetohealthdifference(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u16 targetHp = Mon(gBattlerTarget).hp, attackerHp = Mon(gBattlerAttacker).hp;
    // The move brings the target down to the user's HP, so it fails when the target has no more
    // than that.
    if (targetHp <= attackerHp)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gBattleMoveDamage = targetHp - attackerHp;
    Advance(5);
}

// A battler without maximum HP keeps the smallest power.
static void Cmd_scaledamagebyhealthratio(void)
{
    // A power that was already set is kept. Otherwise the power shrinks with the HP: 150 at half
    // HP gives 75, and it does not fall below 1.
    if (gDynamicBasePower == 0)
    {
        const BattleCritter &mon = Mon(gBattlerAttacker);
        u32 power = mon.maxHP != 0 ? MoveOf(gCurrentMove).power * mon.hp / mon.maxHP : 0;
        gDynamicBasePower = (u16)(power == 0 ? 1 : power);
    }
    Advance(1);
}

// The first pair whose limit is above the target's weight; past the end
// mark or the table's end the power of no limit.
static void Cmd_weightdamagecalculation(void)
{
    u16 weight =
        GetCritterdexHeightWeight(SpeciesToNationalCritterdexNum(Mon(gBattlerTarget).species), CRITTERDEX_WEIGHT);
    u16 power = WEIGHT_NO_LIMIT_POWER;
    // Pairs of limit and power in rising order, so the first limit above the weight is the right
    // one.
    for (u32 i = 0; i + 1 < WEIGHT_TABLE_SIZE && sWeightToDamageTable[i] != WEIGHT_TABLE_END; i += 2)
        if (weight < sWeightToDamageTable[i])
        {
            power = sWeightToDamageTable[i + 1];
            break;
        }
    gDynamicBasePower = power;
    Advance(1);
}

// The partner joins the interception of a switching foe.
static void Cmd_pursuitdoubles(void)
{
    // Hands the attack over to the partner when it has chosen the same interception, and notes the
    // first attacker so that the script can come back to it.
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u8 attacker = Attacker();
    u8 partner = GetBattlerAtPosition(GetBattlerPosition(attacker) ^ BIT_FLANK);
    gActiveBattler = partner;
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && partner < MAX_BATTLERS_COUNT &&
        !(gAbsentBattlerFlags & (1u << partner)) && gChosenActionByBattler[partner] == B_ACTION_USE_MOVE &&
        gChosenMoveByBattler[partner] == MOVE_PURSUIT)
    {
        FinishActionOf(partner);
        gCurrentMove = MOVE_PURSUIT;
        gBattleScripting.animTurn = 1;
        gBattleScripting.pursuitDoublesAttacker = attacker;
        gBattlerAttacker = partner;
        Advance(5);
    }
    else
        JumpTo(PcLe32(p + 1));
}

// Takes the value off the user's battle HP directly. It is not sent from here, so a script has to
// follow with a command that does.
static void Cmd_subattackerhpbydmg(void)
{
    BattleCritter &mon = Mon(gBattlerAttacker);
    mon.hp = (u16)(mon.hp - (u32)gBattleMoveDamage);
    Advance(1);
}

// --- Battler conditions ---

#define ABILITY_DAMP 6
#define ABILITY_OBLIVIOUS 12
#define MOVE_ON_AIR_A 19
#define MOVE_UNDERGROUND 91
#define MOVE_UNDERWATER 291
#define MOVE_ON_AIR_B 340
#define MOVE_ENCORE_BLOCKED_B 227
#define STATUS1_REST_CURED 0xF8      // poison, burn, freeze, paralysis, bad poison
#define STATUS1_REFRESH_CURED 0xD8   // poison, burn, paralysis, bad poison
#define STATUS1_ANY_CONDITION 0xFF
#define STATUS1_REST_SLEEP 3
#define STATUS2_BIDE_TWO_TURNS 0x200
#define STATUS3_ALWAYS_HITS_START 0x10
#define STATUS3_YAWN_START 0x1000
#define MOVE_EFFECT_RAMPAGE_ON_USER (MOVE_EFFECT_AFFECTS_USER | MOVE_EFFECT_THRASH)
#define HP_BAR_DROP_AT_ONCE 0x7FFF
#define STATUS_ICON_ALL 13
#define STATUS_ICON_ATTACKER_SIDE 4
#define GENDERLESS 0xFF
#define PAIN_SPLIT_TARGET_DMG 0xFFFF
#define STAT_STAGE_LOWEST 0
#define TYPE_SEED_IMMUNE 12
#define MISS_REASON_PROTECTED 1

// A or T past the battlers ends the script instead of indexing a record.
static bool AttackerInRange(void)
{
    if (gBattlerAttacker < MAX_BATTLERS_COUNT)
        return true;
    EndFailedScript("its attacker is above battler 3");
    return false;
}

static bool AttackerAndTargetInRange(void)
{
    if (!AttackerInRange())
        return false;
    if (gBattlerTarget < MAX_BATTLERS_COUNT)
        return true;
    EndFailedScript("its target is above battler 3");
    return false;
}

static bool IsPresent(u8 battler)
{
    return !(gAbsentBattlerFlags & (1u << battler));
}

static u8 PartnerOf(u8 battler)
{
    return Battler(GetBattlerAtPosition((u8)(GetBattlerPosition(battler) ^ BIT_FLANK)));
}

// True for the last battler in the order, after whom nothing can happen this turn.
static bool ActsLast(void)
{
    return gCurrentTurnActionNumber == gBattlersCount - 1;
}

static void SendHp(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_HP_BATTLE, 0, 2, &Mon(battler).hp);
    MarkBattlerForControllerExec(battler);
}

// The health bar of the battler drops to 0 at once; the battler's HP is the
// damage.
static void DropHpBarToZero(u8 battler)
{
    gActiveBattler = battler;
    gBattleMoveDamage = Mon(battler).hp;
    BtlController_EmitHealthBarUpdate(BUFFER_A, HP_BAR_DROP_AT_ONCE);
    MarkBattlerForControllerExec(battler);
}

// The slot of the battler's moves that holds move; MAX_CRITTER_MOVES when
// none does.
static u8 SlotOfMove(u8 battler, u16 move)
{
    u8 slot = 0;
    while (slot < MAX_CRITTER_MOVES && Mon(battler).moves[slot] != move)
        slot++;
    return slot;
}

static Critter *PartyCritterOf(u8 battler)
{
    Critter *party = GetBattlerSide(battler) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
    return &party[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

// Reads the party and not the battle data, so a transformed battler keeps its own gender.
static u8 GenderOf(u8 battler)
{
    Critter *mon = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(mon, CRITTER_FIELD_PERSONALITY, nullptr);
    return GetGenderFromSpeciesAndPersonality(species, personality);
}

// The fail address of a command of one u32 operand: jumps when failed, else
// advances past it.
static void JumpOrAdvance(const u8 *p, bool failed)
{
    if (failed)
        JumpTo(PcLe32(p + 1));
    else
        Advance(5);
}

// Called when a move gets through. It only marks that the bond could take effect;
// Cmd_tryfaintcritter acts on the mark if the target then faints.
void TrySetDestinyBondToHappen(void)
{
    if (gBattlerAttacker >= MAX_BATTLERS_COUNT || gBattlerTarget >= MAX_BATTLERS_COUNT)
        return;
    if ((Mon(gBattlerTarget).status2 & STATUS2_DESTINY_BOND) &&
        GetBattlerSide(gBattlerAttacker) != GetBattlerSide(gBattlerTarget) && !(gHitMarker & HITMARKER_NO_GRUDGE))
        gHitMarker |= HITMARKER_DESTINYBOND;
}

static void Cmd_tryexplosion(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    for (u8 b = 0; b < battlers; b++)
    {
        // One battler with this ability anywhere on the field stops the explosion, the user itself
        // included.
        if (Mon(b).ability == ABILITY_DAMP)
        {
            gBattlerTarget = b;
            gLastUsedAbility = ABILITY_DAMP;
            RecordAbilityBattle(b, ABILITY_DAMP);
            JumpLabel(BattleScript_DampStopsExplosion);
            return;
        }
    }
    u8 attacker = gBattlerAttacker;
    DropHpBarToZero(attacker);
    Advance(1);
    u8 target = 0;
    // Starts with the first battler that is present and not the user. The battler count as target
    // means that nobody is there.
    while (target < battlers && (target == attacker || !IsPresent(target)))
        target++;
    gBattlerTarget = target < battlers ? target : gBattlersCount;
}

static void Cmd_setatkhptozero(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    Mon(gBattlerAttacker).hp = 0;
    SendHp(gBattlerAttacker);
    Advance(1);
}

static void Cmd_trymemento(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    const BattleCritter &target = Mon(gBattlerTarget);
    // Fails only when there is nothing left to lower and the target is not protected; a protected
    // target still costs the user its life.
    if (target.statStages[STAT_ATK] == STAT_STAGE_LOWEST && target.statStages[STAT_SPATK] == STAT_STAGE_LOWEST &&
        gBattleCommunication[MISS_TYPE] != MISS_REASON_PROTECTED)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    DropHpBarToZero(gBattlerAttacker);
    Advance(5);
}

static void Cmd_tryhealhalfhealth(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr)
        return;
    // The operand 1 makes the user heal itself, and the variable is changed before the range test
    // so that the new target is the one tested.
    if (p[5] == 1)
        gBattlerTarget = gBattlerAttacker;
    if (!AttackerAndTargetInRange())
        return;
    const BattleCritter &mon = Mon(gBattlerTarget);
    gBattleMoveDamage = -(s32)(mon.maxHP / 2);
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = -1;
    if (mon.hp == mon.maxHP)
        JumpTo(PcLe32(p + 1));
    else
        Advance(6);
}

static void Cmd_trysetrest(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    BattleCritter &mon = Mon(attacker);
    gBattlerTarget = attacker;
    gActiveBattler = attacker;
    // The value is set before the full HP test, so it is there on both paths; the failure path
    // does not use it.
    gBattleMoveDamage = -(s32)mon.maxHP;
    if (mon.hp == mon.maxHP)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // The chooser tells the message whether the user slept off an illness or was healthy. It has
    // to be read before the status is overwritten.
    gBattleCommunication[MULTISTRING_CHOOSER] = (mon.status1 & STATUS1_REST_CURED) ? 1 : 0;
    // The whole status word is replaced by a sleep counter of 3, which also cures whatever was
    // there.
    mon.status1 = STATUS1_REST_SLEEP;
    SendStatus1(attacker);
    Advance(5);
}

static void Cmd_painsplitdmgcalc(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    const BattleCritter &attacker = Mon(gBattlerAttacker);
    const BattleCritter &target = Mon(gBattlerTarget);
    if (target.status2 & STATUS2_SUBSTITUTE)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // Both end up with the average: 30 and 90 give 60, so the user gets 30 - 60 = -30, which
    // heals, and the target loses 30.
    s32 average = ((s32)attacker.hp + (s32)target.hp) / 2;
    gBattleScripting.painSplitHp = (s32)target.hp - average;
    gBattleMoveDamage = (s32)attacker.hp - average;
    gSpecialStatuses[gBattlerTarget].dmg = PAIN_SPLIT_TARGET_DMG;
    Advance(5);
}

static void Cmd_cursetarget(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    BattleCritter &target = Mon(gBattlerTarget);
    if (target.status2 & STATUS2_CURSED)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    target.status2 |= STATUS2_CURSED;
    // The curse costs the user half of its maximum HP, at least 1.
    gBattleMoveDamage = Mon(gBattlerAttacker).maxHP / 2;
    if (gBattleMoveDamage == 0)
        gBattleMoveDamage = 1;
    Advance(5);
}

static void Cmd_setsubstitute(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    BattleCritter &mon = Mon(attacker);
    // A quarter of the maximum: 100 HP pay 25, and the substitute gets those 25. The user must
    // have more than the price left.
    u32 cost = mon.maxHP < 4 ? 1 : mon.maxHP / 4;
    if (mon.hp > cost)
    {
        gBattleMoveDamage = (s32)cost;
        // The price is taken as ordinary damage afterwards. Without the marker the new substitute
        // would take it instead of the user.
        gHitMarker |= HITMARKER_IGNORE_SUBSTITUTE;
        gDisableStructs[attacker].substituteHP = (u8)cost;
        mon.status2 &= ~STATUS2_WRAPPED;
        mon.status2 |= STATUS2_SUBSTITUTE;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    else
    {
        gBattleMoveDamage = 0;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    Advance(1);
}

static void Cmd_setseeded(void)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    // The three failures are shown as misses with different texts: 1 for a missed or already
    // seeded target, 2 for an immune type.
    if (gMoveResultFlags & MOVE_RESULT_NO_EFFECT)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else if (gStatuses3[target] & STATUS3_LEECHSEED)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else if (HasType(target, TYPE_SEED_IMMUNE))
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
    }
    else
    {
        // The low bits of the word name the battler that receives the drained HP, so they are
        // cleared before the new one is written.
        gStatuses3[target] = (gStatuses3[target] & ~STATUS3_LEECHSEED_BATTLER) | gBattlerAttacker | STATUS3_LEECHSEED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    Advance(1);
}

static void Cmd_setbide(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gLockedMoves[attacker] = gCurrentMove;
    // The damage taken starts from 0, because what is collected from here on is given back.
    gTakenDmg[attacker] = 0;
    Mon(attacker).status2 |= STATUS2_MULTIPLETURNS | STATUS2_BIDE_TWO_TURNS;
    Advance(1);
}

// Runs after a rampage hit. When the lock has run out, the effect byte is set so that the next
// effect command acts on the user.
static void Cmd_confuseifrepeatingattackends(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    if (!(Mon(gBattlerAttacker).status2 & STATUS2_LOCK_CONFUSE))
        gBattleCommunication[MOVE_EFFECT_BYTE] = MOVE_EFFECT_RAMPAGE_ON_USER;
    Advance(1);
}

static void Cmd_setfocusenergy(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    BattleCritter &mon = Mon(gBattlerAttacker);
    if (mon.status2 & STATUS2_FOCUS_ENERGY)
    {
        gMoveResultFlags |= MOVE_RESULT_FAILED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else
    {
        mon.status2 |= STATUS2_FOCUS_ENERGY;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    Advance(1);
}

static void Cmd_setalwayshitflag(void)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    // The lock on is a small counter, so the old value is removed before the new one goes in. The
    // battler that aimed is stored with it, since the sure hit is only for that one.
    gStatuses3[gBattlerTarget] = (gStatuses3[gBattlerTarget] & ~STATUS3_ALWAYS_HITS) | STATUS3_ALWAYS_HITS_START;
    gDisableStructs[gBattlerTarget].battlerWithSureHit = gBattlerAttacker;
    Advance(1);
}

// The bits a one-byte command sets on the attacker's or the target's
// status2 or status3.
struct ConditionBit
{
    bool onTarget;
    bool status3;
    u32 bit;
};

static void SetConditionBit(const ConditionBit &c)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    u8 battler = c.onTarget ? gBattlerTarget : gBattlerAttacker;
    if (c.status3)
        gStatuses3[battler] |= c.bit;
    else
        Mon(battler).status2 |= c.bit;
    Advance(1);
}

static void Cmd_setdestinybond(void)
{
    SetConditionBit({false, false, STATUS2_DESTINY_BOND});
}

static void Cmd_setforesight(void)
{
    SetConditionBit({true, false, STATUS2_FORESIGHT});
}

static void Cmd_setdefensecurlbit(void)
{
    SetConditionBit({false, false, STATUS2_DEFENSE_CURL});
}

static void Cmd_trysetdestinybondtohappen(void)
{
    if (CommandBytes(1) == nullptr || !AttackerAndTargetInRange())
        return;
    TrySetDestinyBondToHappen();
    Advance(1);
}

static void Cmd_setminimize(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    // The mark is set only when the user really obeyed, so a move used instead by a disobedient
    // creature does not count.
    if (gHitMarker & HITMARKER_OBEYS)
        gStatuses3[gBattlerAttacker] |= STATUS3_MINIMIZED;
    Advance(1);
}

static void Cmd_setcharge(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gStatuses3[attacker] |= STATUS3_CHARGED_UP;
    // Two turns, so that the charge is still there for the move of the next turn.
    gDisableStructs[attacker].chargeTimer = 2;
    gDisableStructs[attacker].chargeTimerStartValue = 2;
    Advance(1);
}

static void Cmd_removeattackerstatus1(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    Mon(gBattlerAttacker).status1 = 0;
    Advance(1);
}

static void Cmd_cureifburnedparalysedorpoisoned(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    BattleCritter &mon = Mon(gBattlerAttacker);
    // Sleep and freeze are not among the bits, so the move fails for them.
    if (!(mon.status1 & STATUS1_REFRESH_CURED))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    mon.status1 = 0;
    SendStatus1(gBattlerAttacker);
    Advance(5);
}

// A command of one fail address that sets a bit unless it is already set.
static void TrySetConditionBit(const ConditionBit &c)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 battler = c.onTarget ? gBattlerTarget : gBattlerAttacker;
    // A reference to one of two words, so the test and the change below work on the same one.
    u32 &status = c.status3 ? gStatuses3[battler] : Mon(battler).status2;
    bool failed = (status & c.bit) != 0;
    if (!failed)
        status |= c.bit;
    JumpOrAdvance(p, failed);
}

static void Cmd_settorment(void)
{
    TrySetConditionBit({true, false, STATUS2_TORMENT});
}

static void Cmd_trysetroots(void)
{
    TrySetConditionBit({false, true, STATUS3_ROOTED});
}

static void Cmd_trysetgrudge(void)
{
    TrySetConditionBit({false, true, STATUS3_GRUDGE});
}

static void Cmd_settaunt(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    DisableStruct &d = gDisableStructs[gBattlerTarget];
    // A running timer means that the move fails; it is not started afresh.
    bool failed = d.tauntTimer != 0;
    if (!failed)
    {
        d.tauntTimer = 2;
        d.tauntTimer2 = 2;
    }
    JumpOrAdvance(p, failed);
}

static void Cmd_setyawn(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    // A target that is drowsy already or has any status cannot be made drowsy.
    bool failed = (gStatuses3[target] & STATUS3_YAWN) || (Mon(target).status1 & STATUS1_ANY_CONDITION);
    if (!failed)
        gStatuses3[target] |= STATUS3_YAWN_START;
    JumpOrAdvance(p, failed);
}

static void Cmd_jumpifcantmakeasleep(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    u8 ability = Mon(target).ability;
    // An uproar keeps the target awake and fails without an ability message, while the two
    // sleepless abilities are named.
    if (UproarWakeUpCheck(target))
        JumpTo(PcLe32(p + 1));
    else if (ability == ABILITY_SLEEP_IMMUNE_A || ability == ABILITY_SLEEP_IMMUNE_B)
    {
        gLastUsedAbility = ability;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
        RecordAbilityBattle(target, ability);
        JumpTo(PcLe32(p + 1));
    }
    else
        Advance(5);
}

static void Cmd_tryinfatuating(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 attacker = gBattlerAttacker, target = gBattlerTarget;
    if (Mon(target).ability == ABILITY_OBLIVIOUS)
    {
        gLastUsedAbility = ABILITY_OBLIVIOUS;
        RecordAbilityBattle(target, ABILITY_OBLIVIOUS);
        JumpLabel(BattleScript_ObliviousPreventsAttraction);
        return;
    }
    u8 attackerGender = GenderOf(attacker), targetGender = GenderOf(target);
    bool failed = attackerGender == targetGender || (Mon(target).status2 & STATUS2_INFATUATION) ||
                  attackerGender == GENDERLESS || targetGender == GENDERLESS;
    // The flag names the battler the target fell for, so the effect ends with that one.
    if (!failed)
        Mon(target).status2 |= STATUS2_INFATUATED_WITH(attacker);
    JumpOrAdvance(p, failed);
}

static void SendStatusIcon(u8 battler)
{
    gActiveBattler = battler;
    BtlController_EmitStatusIconUpdate(BUFFER_A, Mon(battler).status1, Mon(battler).status2);
    MarkBattlerForControllerExec(battler);
}

// Operand 13 updates every battler that is present, 4 the attacker's side, and anything else is an
// ordinary selector.
static void Cmd_updatestatusicon(void)
{
    if (gBattleControllerExecFlags != 0)
        return;
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    if (p[1] == STATUS_ICON_ALL)
    {
        u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
        for (u8 b = 0; b < battlers; b++)
            if (IsPresent(b))
                SendStatusIcon(b);
    }
    else if (p[1] == STATUS_ICON_ATTACKER_SIDE)
    {
        if (!AttackerInRange())
            return;
        u8 attacker = gBattlerAttacker;
        if (IsPresent(attacker))
            SendStatusIcon(attacker);
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        {
            u8 partner = PartnerOf(attacker);
            if (IsPresent(partner))
                SendStatusIcon(partner);
        }
    }
    else
    {
        u8 battler = GetBattlerForBattleScript(p[1]);
        if (sScriptFailed)
            return;
        SendStatusIcon(battler);
    }
    Advance(2);
}

// Moves 19 and 340 take to the air, 91 goes underground, 291 underwater;
// other moves have no such turn.
static u32 SemiInvulnerableBitOf(u16 move)
{
    switch (move)
    {
    case MOVE_ON_AIR_A:
    case MOVE_ON_AIR_B: return STATUS3_ON_AIR;
    case MOVE_UNDERGROUND: return STATUS3_UNDERGROUND;
    case MOVE_UNDERWATER: return STATUS3_UNDERWATER;
    default: return 0;
    }
}

static void Cmd_setsemiinvulnerablebit(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    // A move without such a turn gives no bit, so the word stays as it is.
    gStatuses3[gBattlerAttacker] |= SemiInvulnerableBitOf(gCurrentMove);
    Advance(1);
}

static void Cmd_clearsemiinvulnerablebit(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    gStatuses3[gBattlerAttacker] &= ~SemiInvulnerableBitOf(gCurrentMove);
    Advance(1);
}

static void Cmd_disablelastusedattack(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    // The target's last move must still be among its moves, have PP left, and no other move may be
    // disabled.
    u16 move = gLastMoves[target];
    u8 slot = SlotOfMove(target, move);
    DisableStruct &d = gDisableStructs[target];
    if (slot == MAX_CRITTER_MOVES || d.disabledMove != 0 || Mon(target).pp[slot] == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    d.disabledMove = move;
    // The move stays disabled for 2 to 5 turns.
    u8 turns = (u8)((Random() & 3) + 2);
    d.disableTimer = turns;
    d.disableTimerStartValue = turns;
    Advance(5);
}

static void Cmd_trysetencore(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    u16 move = gLastMoves[target];
    u8 slot = SlotOfMove(target, move);
    DisableStruct &d = gDisableStructs[target];
    // These moves cannot be repeated, so they are treated as if the target did not know them.
    if (move == MOVE_METRONOME || move == MOVE_STRUGGLE || move == MOVE_ENCORE_BLOCKED_B)
        slot = MAX_CRITTER_MOVES;
    if (slot == MAX_CRITTER_MOVES || d.encoredMove != 0 || Mon(target).pp[slot] == 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    d.encoredMovePos = slot;
    d.encoredMove = move;
    // The repetition lasts 3 to 6 turns, and the slot is stored along with the move.
    u8 turns = (u8)((Random() & 3) + 3);
    d.encoreTimer = turns;
    d.encoreTimerStartValue = turns;
    Advance(5);
}

static void Cmd_tryspiteppreduce(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 target = gBattlerTarget;
    BattleCritter &mon = Mon(target);
    u16 move = gLastMoves[target];
    u8 slot = move != 0 && move != MOVE_ID_NONE ? SlotOfMove(target, move) : MAX_CRITTER_MOVES;
    // A move with a single PP left cannot be reduced, so the move fails.
    if (slot == MAX_CRITTER_MOVES || mon.pp[slot] <= 1)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // Takes 2 to 5 PP but no more than there are, and the text shows the amount really lost.
    u8 lost = (u8)((Random() & 3) + 2);
    if (lost > mon.pp[slot])
        lost = mon.pp[slot];
    BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
    gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff2[1] = B_TEXTBUF_NUMBER;
    gBattleTextBuff2[2] = 1;
    gBattleTextBuff2[3] = 1;
    gBattleTextBuff2[4] = lost;
    gBattleTextBuff2[5] = B_BUFF_EOS;
    mon.pp[slot] -= lost;
    gActiveBattler = target;
    if (!(gDisableStructs[target].mimickedMoves & (1u << slot)) && !(mon.status2 & STATUS2_TRANSFORMED))
    {
        BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1, &mon.pp[slot]);
        MarkBattlerForControllerExec(target);
    }
    Advance(5);
    // A target that was locked into the move it can no longer pay for is released.
    if (mon.pp[slot] == 0)
        CancelMultiTurnMoves(target);
}

// Blocks the foes from using moves that the user knows as well. It fails when no foe shares a move
// with it.
static void Cmd_tryimprison(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    if (gStatuses3[attacker] & STATUS3_IMPRISONED_OTHERS)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // The extra PP are charged before the shared moves are looked for, so a failed attempt costs
    // them too.
    PressurePPLoseOnUsingImprison(attacker);
    u8 side = GetBattlerSide(attacker);
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    bool shared = false;
    for (u8 b = 0; b < battlers && !shared; b++)
    {
        if (GetBattlerSide(b) == side)
            continue;
        for (u16 move : Mon(attacker).moves)
            if (move != 0 && SlotOfMove(b, move) != MAX_CRITTER_MOVES)
                shared = true;
    }
    if (shared)
        gStatuses3[attacker] |= STATUS3_IMPRISONED_OTHERS;
    JumpOrAdvance(p, !shared);
}

static void Cmd_setforcedtarget(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    SideTimer &side = gSideTimers[GetBattlerSide(gBattlerAttacker) % NUM_BATTLE_SIDES];
    side.followmeTimer = 1;
    side.followmeTarget = gBattlerAttacker;
    Advance(1);
}

static void Cmd_trysethelpinghand(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    u8 partner = PartnerOf(attacker);
    // The partner becomes the target even if the move fails, because the message names it.
    gBattlerTarget = partner;
    bool ok = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && IsPresent(partner) && !gProtectStructs[attacker].helpingHand &&
              !gProtectStructs[partner].helpingHand;
    if (ok)
        gProtectStructs[partner].helpingHand = 1;
    JumpOrAdvance(p, !ok);
}

static void Cmd_trysetmagiccoat(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gBattlerTarget = attacker;
    gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
    // After the last action there is nothing left to throw back, so the move fails.
    bool last = ActsLast();
    if (!last)
        gProtectStructs[attacker].bounceMove = 1;
    JumpOrAdvance(p, last);
}

static void Cmd_trysetsnatch(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    gSpecialStatuses[attacker].ppNotAffectedByPressure = 1;
    bool last = ActsLast();
    if (!last)
        gProtectStructs[attacker].stealMove = 1;
    JumpOrAdvance(p, last);
}

// Turns the battle round so that the thief uses the stolen move. The scripting battler holds the
// thief on entry and the original user afterwards; a move the user aimed at itself is aimed at the
// thief.
static void Cmd_snatchsetbattlers(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    u8 attacker = gBattlerAttacker;
    gEffectBattler = attacker;
    if (attacker == gBattlerTarget)
        gBattlerAttacker = gBattlerTarget = gBattleScripting.battler;
    else
        gBattlerTarget = gBattleScripting.battler;
    gBattleScripting.battler = attacker;
    Advance(1);
}

// --- Protection, weather and side conditions ---

#define MOVE_PROTECT_A 182
#define MOVE_PROTECT_B 197
#define MOVE_PROTECT_ENDURE 203
#define MOVE_SOUND_PARTY_HEAL 215
#define MOVE_FUTURE_ATTACK_B 353
#define EFFECT_PROTECT 111
#define EFFECT_ENDURE 116
#define EFFECT_MUD_SPORT 201
#define ABILITY_SAND_IMMUNE_SPEED 8
#define TYPE_ROCK 5
#define TYPE_WATER 11
#define B_WEATHER_RAIN_ANY 0x7
#define B_WEATHER_SANDSTORM_SET 0x8
#define B_WEATHER_SUN_SET 0x20
#define B_WEATHER_HAIL 0x80
#define WEATHER_TURNS 5
#define SIDE_TIMER_TURNS 5
#define SPIKES_MAX_LAYERS 3
#define PERISH_SONG_TURNS 3
#define FUTURE_ATTACK_TURNS 3
#define WISH_TURNS 2
#define BATTLE_TYPE_GHOST_UNVEILED 0x2000
#define STATUS3_HIDDEN_FROM_WEATHER (STATUS3_UNDERGROUND | STATUS3_UNDERWATER)
#define SIDE_STATUS_SCREENS (SIDE_STATUS_REFLECT | SIDE_STATUS_LIGHTSCREEN)
#define WEATHER_BALL_NO_WEATHER 0x80
#define PARTY_ALL_SLOTS 0x3F

// The chance of each consecutive protection: the use past the fourth keeps
// the last one.
static const u16 sProtectSuccessRates[] = {0xFFFF, 0x7FFF, 0x3FFF, 0x1FFF};
#define PROTECT_RATES_COUNT (sizeof(sProtectSuccessRates) / sizeof(sProtectSuccessRates[0]))

static u8 SideOf(u8 battler)
{
    return GetBattlerSide(battler) % NUM_BATTLE_SIDES;
}

static void Cmd_setprotectlike(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    DisableStruct &d = gDisableStructs[attacker];
    u16 last = gLastResultingMoves[attacker];
    // Any other move in between starts the series again, so only uses in direct succession become
    // less likely.
    if (last != MOVE_PROTECT_A && last != MOVE_PROTECT_B && last != MOVE_PROTECT_ENDURE)
        d.protectUses = 0;
    u16 r = Random();
    u32 rate = sProtectSuccessRates[d.protectUses < PROTECT_RATES_COUNT ? d.protectUses : PROTECT_RATES_COUNT - 1];
    // The last battler to act has nothing left to protect itself from and fails whatever the draw
    // says.
    if (!ActsLast() && r <= rate)
    {
        u8 effect = MoveOf(gCurrentMove).effect;
        if (effect == EFFECT_PROTECT)
        {
            gProtectStructs[attacker].protected_ = 1;
            gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        }
        else if (effect == EFFECT_ENDURE)
        {
            gProtectStructs[attacker].endured = 1;
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        }
        // The count stops at 255 and does not wrap back to the certain first step.
        if (d.protectUses != 0xFF)
            d.protectUses++;
    }
    else
    {
        d.protectUses = 0;
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
    }
    Advance(1);
}

// A weather move: fails when its weather is present, else replaces the
// weather for five turns.
static void SetWeather(u16 present, u16 weather, u8 chooser)
{
    if (CommandBytes(1) == nullptr)
        return;
    // The first argument has the bits of every form of the same weather, so a longer lasting one
    // makes the move fail too.
    if (gBattleWeather & present)
    {
        gMoveResultFlags |= MOVE_RESULT_MISSED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 2;
    }
    else
    {
        // The old weather is replaced as a whole, so two kinds never stand together through this
        // function.
        gBattleWeather = weather;
        gBattleCommunication[MULTISTRING_CHOOSER] = chooser;
        gWishFutureKnock.weatherDuration = WEATHER_TURNS;
    }
    Advance(1);
}

static void Cmd_setrain(void)
{
    SetWeather(B_WEATHER_RAIN_ANY, B_WEATHER_RAIN_TEMPORARY, 0);
}

static void Cmd_setsandstorm(void)
{
    SetWeather(B_WEATHER_SANDSTORM, B_WEATHER_SANDSTORM_SET, 3);
}

static void Cmd_setsunny(void)
{
    SetWeather(B_WEATHER_SUN, B_WEATHER_SUN_SET, 4);
}

static void Cmd_sethail(void)
{
    SetWeather(B_WEATHER_HAIL, B_WEATHER_HAIL, 5);
}

static s32 WeatherDamageOf(const BattleCritter &mon)
{
    s32 damage = mon.maxHP / 16;
    return damage == 0 ? 1 : damage;
}

// Works out the damage the weather does to the battler: a sixteenth of its maximum, at least 1, or
// 0 for those it spares. Without sandstorm or hail the damage is left as it was.
static void Cmd_weatherdamage(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    const BattleCritter &mon = Mon(attacker);
    // A ghost that has not been unveiled takes no harm from the weather.
    bool hiddenGhost = (gBattleTypeFlags & (BATTLE_TYPE_GHOST | BATTLE_TYPE_GHOST_UNVEILED)) == BATTLE_TYPE_GHOST &&
                       GetBattlerSide(attacker) == B_SIDE_OPPONENT;
    if (hiddenGhost || !WeatherHasEffect() || !IsPresent(attacker))
        gBattleMoveDamage = 0;
    else if (gBattleWeather & B_WEATHER_SANDSTORM)
    {
        if (HasType(attacker, TYPE_GROUND) || HasType(attacker, TYPE_ROCK) || HasType(attacker, TYPE_STEEL) ||
            mon.ability == ABILITY_SAND_IMMUNE_SPEED || (gStatuses3[attacker] & STATUS3_HIDDEN_FROM_WEATHER))
            gBattleMoveDamage = 0;
        else
            gBattleMoveDamage = WeatherDamageOf(mon);
    }
    else if (gBattleWeather & B_WEATHER_HAIL)
    {
        if (HasType(attacker, TYPE_ICE) || (gStatuses3[attacker] & STATUS3_HIDDEN_FROM_WEATHER))
            gBattleMoveDamage = 0;
        else
            gBattleMoveDamage = WeatherDamageOf(mon);
    }
    Advance(1);
}

// The chooser of a screen: the second one when two living battlers share
// the side in a double battle.
static u8 ScreenChooser(u8 single)
{
    // The counted result is added to the text number, so each screen has two texts in a row.
    bool both = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && CountAliveCrittersInBattle(1) == 2;
    return (u8)(single + both);
}

static void ScreenOrGuardFailed(void)
{
    gMoveResultFlags |= MOVE_RESULT_MISSED;
    gBattleCommunication[MULTISTRING_CHOOSER] = 0;
}

// Reflect and light screen: a screen on the attacker's side for five turns,
// failing when it stands already.
static void SetScreen(u32 status, u8 SideTimer::*timer, u8 SideTimer::*battlerId, u8 chooserBase)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker);
    if (gSideStatuses[side] & status)
        ScreenOrGuardFailed();
    else
    {
        gSideStatuses[side] |= status;
        gSideTimers[side].*timer = SIDE_TIMER_TURNS;
        gSideTimers[side].*battlerId = gBattlerAttacker;
        gBattleCommunication[MULTISTRING_CHOOSER] = ScreenChooser(chooserBase);
    }
    Advance(1);
}

static void Cmd_setreflect(void)
{
    SetScreen(SIDE_STATUS_REFLECT, &SideTimer::reflectTimer, &SideTimer::reflectBattlerId, 1);
}

static void Cmd_setlightscreen(void)
{
    SetScreen(SIDE_STATUS_LIGHTSCREEN, &SideTimer::lightscreenTimer, &SideTimer::lightscreenBattlerId, 3);
}

static void Cmd_setmist(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker);
    if (gSideTimers[side].mistTimer != 0)
    {
        gMoveResultFlags |= MOVE_RESULT_FAILED;
        gBattleCommunication[MULTISTRING_CHOOSER] = 1;
    }
    else
    {
        // Mist is recorded twice, as a timer that the stat changes test and as a side flag.
        gSideTimers[side].mistTimer = SIDE_TIMER_TURNS;
        gSideTimers[side].mistBattlerId = gBattlerAttacker;
        gSideStatuses[side] |= SIDE_STATUS_MIST;
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
    }
    Advance(1);
}

static void Cmd_setsafeguard(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker);
    if (gSideStatuses[side] & SIDE_STATUS_SAFEGUARD)
        ScreenOrGuardFailed();
    else
    {
        gSideStatuses[side] |= SIDE_STATUS_SAFEGUARD;
        gSideTimers[side].safeguardTimer = SIDE_TIMER_TURNS;
        gSideTimers[side].safeguardBattlerId = gBattlerAttacker;
        gBattleCommunication[MULTISTRING_CHOOSER] = 5;
    }
    Advance(1);
}

static void Cmd_trysetspikes(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    // The spikes lie on the other side and not on the user's own.
    u8 side = SideOf(gBattlerAttacker) ^ BIT_SIDE;
    if (gSideTimers[side].spikesAmount >= SPIKES_MAX_LAYERS)
    {
        // With three layers the move fails, and the pressure ability does not charge extra for it.
        gSpecialStatuses[gBattlerAttacker].ppNotAffectedByPressure = 1;
        JumpTo(PcLe32(p + 1));
        return;
    }
    gSideStatuses[side] |= SIDE_STATUS_SPIKES;
    gSideTimers[side].spikesAmount++;
    Advance(5);
}

static void Cmd_removelightscreenreflect(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 side = SideOf(gBattlerAttacker) ^ BIT_SIDE;
    SideTimer &timers = gSideTimers[side];
    // One value serves as the answer and as the animation's choice: 1 shows the breaking barrier,
    // 0 the plain hit.
    u8 removed = timers.reflectTimer != 0 || timers.lightscreenTimer != 0;
    if (removed)
    {
        gSideStatuses[side] &= ~SIDE_STATUS_SCREENS;
        timers.reflectTimer = 0;
        timers.lightscreenTimer = 0;
    }
    gBattleScripting.animTurn = removed;
    gBattleScripting.animTargetsHit = removed;
    Advance(1);
}

// Frees the attacker of one condition a run, coming back to this command
// until none is left.
static void Cmd_rapidspinfree(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    BattleCritter &mon = Mon(attacker);
    u8 side = SideOf(attacker);
    // The conditions are freed one by one with a message each. Clearing a flag before the push
    // makes the next run find the next condition.
    if ((mon.status2 & STATUS2_WRAPPED) && gBattleStruct != nullptr)
    {
        gBattleScripting.battler = gBattlerTarget;
        mon.status2 &= ~STATUS2_WRAPPED;
        // The message names the battler that set the trap, so it takes the target's place for now
        // while the real target is kept in the scripting battler.
        gBattlerTarget = gBattleStruct->wrappedBy[attacker];
        u16 move = (u16)(gBattleStruct->wrappedMove[attacker * 2] | gBattleStruct->wrappedMove[attacker * 2 + 1] << 8);
        BufferEntry(gBattleTextBuff1, B_TEXTBUF_MOVE, move, true);
        PushAndJumpLabel(0, BattleScript_WrapFree);
    }
    else if (gStatuses3[attacker] & STATUS3_LEECHSEED)
    {
        gStatuses3[attacker] &= ~(STATUS3_LEECHSEED | STATUS3_LEECHSEED_BATTLER);
        PushAndJumpLabel(0, BattleScript_LeechSeedFree);
    }
    else if (gSideStatuses[side] & SIDE_STATUS_SPIKES)
    {
        gSideStatuses[side] &= ~SIDE_STATUS_SPIKES;
        gSideTimers[side].spikesAmount = 0;
        PushAndJumpLabel(0, BattleScript_SpikesFree);
    }
    else
        Advance(1);
}

static void Cmd_trysetperishsong(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 battlers = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    u8 counted = 0;
    for (u8 b = 0; b < battlers; b++)
    {
        // Battlers that hear nothing or are already counting are skipped. The move fails only if
        // that is true of everyone.
        if ((gStatuses3[b] & STATUS3_PERISH_SONG) || Mon(b).ability == ABILITY_SOUNDPROOF)
            counted++;
        else
        {
            gStatuses3[b] |= STATUS3_PERISH_SONG;
            gDisableStructs[b].perishSongTimer = PERISH_SONG_TURNS;
            gDisableStructs[b].perishSongTimerStartValue = PERISH_SONG_TURNS;
        }
    }
    PressurePPLoseOnUsingPerishSong(gBattlerAttacker);
    JumpOrAdvance(p, counted == battlers);
}

static void Cmd_trysetfutureattack(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 attacker = gBattlerAttacker, target = gBattlerTarget;
    // One attack can be under way per target, so a second one fails until it has landed.
    if (gWishFutureKnock.futureSightCounter[target] != 0)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    gWishFutureKnock.futureSightCounter[target] = FUTURE_ATTACK_TURNS;
    gWishFutureKnock.futureSightAttacker[target] = attacker;
    gWishFutureKnock.futureSightMove[target] = gCurrentMove;
    // The damage is worked out when the move is used and kept, so later changes to the user or
    // target do not alter it.
    s32 damage = CalculateBaseDamage(&Mon(attacker), &Mon(target), gCurrentMove, gSideStatuses[SideOf(target)], 0, 0,
                                     attacker, target);
    if (gProtectStructs[attacker].helpingHand)
        damage = damage * 15 / 10;
    gWishFutureKnock.futureSightDmg[target] = damage;
    gBattleCommunication[MULTISTRING_CHOOSER] = gCurrentMove == MOVE_FUTURE_ATTACK_B ? 1 : 0;
    Advance(5);
}

// Mode 0 makes the wish and remembers who made it; mode 1 fulfils it for whoever now stands there.
// The amount is half of that battler's own maximum, at least 1.
static void Cmd_trywish(void)
{
    const u8 *p = CommandBytes(6);
    if (p == nullptr || !AttackerAndTargetInRange())
        return;
    u8 attacker = gBattlerAttacker, target = gBattlerTarget;
    switch (p[1])
    {
    case 0:
        if (gWishFutureKnock.wishCounter[attacker] != 0)
        {
            JumpTo(PcLe32(p + 2));
            return;
        }
        gWishFutureKnock.wishCounter[attacker] = WISH_TURNS;
        gWishFutureKnock.wishCritterId[attacker] = gBattlerPartyIndexes[attacker];
        Advance(6);
        return;
    case 1:
    {
        const BattleCritter &mon = Mon(target);
        gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff1[1] = B_TEXTBUF_NICK_WITH_PREFIX;
        gBattleTextBuff1[2] = target;
        gBattleTextBuff1[3] = gWishFutureKnock.wishCritterId[target];
        gBattleTextBuff1[4] = B_BUFF_EOS;
        gBattleMoveDamage = -(s32)(mon.maxHP / 2 != 0 ? mon.maxHP / 2 : 1);
        if (mon.hp == mon.maxHP)
            JumpTo(PcLe32(p + 2));
        else
            Advance(6);
        return;
    }
    default:
        EndFailedScript("its wish mode is neither 0 nor 1");
        return;
    }
}

// Status1 and the nightmare cleared.
static void CureBattler(u8 battler)
{
    Mon(battler).status2 &= ~STATUS2_NIGHTMARE;
    Mon(battler).status1 = 0;
}

// Cures the party of status conditions. The sound version leaves out everyone with the soundproof
// ability, the other cures all. The battlers are cured in the battle data and the rest through the
// controller.
static void Cmd_healpartystatus(void)
{
    if (CommandBytes(1) == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    u8 partner = PartnerOf(attacker);
    bool partnerHere = (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && IsPresent(partner);
    u32 zeroStatus = 0;
    u8 toHeal = 0;
    if (gCurrentMove == MOVE_SOUND_PARTY_HEAL)
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        if (Mon(attacker).ability != ABILITY_SOUNDPROOF)
            CureBattler(attacker);
        else
        {
            RecordAbilityBattle(attacker, ABILITY_SOUNDPROOF);
            // The chooser is built from bits: 1 when the user was not cured, 2 when its partner
            // was not, 3 for both.
            gBattleCommunication[MULTISTRING_CHOOSER] |= 1;
        }
        gBattleScripting.battler = gActiveBattler = partner;
        if (partnerHere)
        {
            if (Mon(partner).ability != ABILITY_SOUNDPROOF)
                CureBattler(partner);
            else
            {
                RecordAbilityBattle(partner, ABILITY_SOUNDPROOF);
                gBattleCommunication[MULTISTRING_CHOOSER] |= 2;
            }
        }
        Critter *party = GetBattlerSide(attacker) == B_SIDE_PLAYER ? gPlayerParty : gEnemyParty;
        for (u8 slot = 0; slot < PARTY_SIZE; slot++)
        {
            u16 species = (u16)GetCritterData3(&party[slot], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
            u8 abilityNum = (u8)GetCritterData3(&party[slot], CRITTER_FIELD_ABILITY_NUM, nullptr);
            if (species == 0 || species == SPECIES_EGG)
                continue;
            u8 ability;
            // A battler's ability may have changed during the battle, so creatures on the field
            // are judged by their battle data and the rest by their species.
            if (gBattlerPartyIndexes[attacker] == slot)
                ability = Mon(attacker).ability;
            else if (partnerHere && gBattlerPartyIndexes[partner] == slot)
                ability = Mon(partner).ability;
            else
                ability = GetAbilityBySpecies(species, abilityNum);
            if (ability != ABILITY_SOUNDPROOF)
                toHeal |= (u8)(1u << slot);
        }
    }
    else
    {
        gBattleCommunication[MULTISTRING_CHOOSER] = 4;
        // Six bits, one for each party slot.
        toHeal = PARTY_ALL_SLOTS;
        CureBattler(attacker);
        if (partnerHere)
            CureBattler(partner);
    }
    if (toHeal != 0)
    {
        gActiveBattler = attacker;
        BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, toHeal, 4, &zeroStatus);
        MarkBattlerForControllerExec(attacker);
    }
    Advance(1);
}

static void Cmd_recoverbasedonsunlight(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    gBattlerTarget = gBattlerAttacker;
    const BattleCritter &mon = Mon(gBattlerAttacker);
    if (mon.hp == mon.maxHP)
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    // Heals half without weather, two thirds in sunshine and a quarter in other weather: for a
    // maximum of 90 that is 45, 60 and 22.
    s32 heal;
    if (gBattleWeather == 0 || !WeatherHasEffect())
        heal = mon.maxHP / 2;
    else if (gBattleWeather & B_WEATHER_SUN)
        heal = mon.maxHP * 20 / 30;
    else
        heal = mon.maxHP / 4;
    gBattleMoveDamage = heal == 0 ? -1 : -heal;
    Advance(5);
}

static void Cmd_setweatherballtype(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    if (WeatherHasEffect() && gBattleStruct != nullptr)
    {
        u8 type = WEATHER_BALL_NO_WEATHER;
        if ((gBattleWeather & 0xFF) != 0)
        {
            // Any weather doubles the damage and lends the move its type. With none, the 0x80
            // alone means type 0 with normal damage.
            gBattleScripting.dmgMultiplier = 2;
            if (gBattleWeather & B_WEATHER_RAIN_ANY)
                type = WEATHER_BALL_NO_WEATHER | TYPE_WATER;
            else if (gBattleWeather & B_WEATHER_SANDSTORM)
                type = WEATHER_BALL_NO_WEATHER | TYPE_ROCK;
            else if (gBattleWeather & B_WEATHER_SUN)
                type = WEATHER_BALL_NO_WEATHER | TYPE_FIRE;
            else if (gBattleWeather & B_WEATHER_HAIL)
                type = WEATHER_BALL_NO_WEATHER | TYPE_ICE;
        }
        gBattleStruct->dynamicMoveType = type;
    }
    Advance(1);
}

static void Cmd_settypebasedhalvers(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || !AttackerInRange())
        return;
    u8 attacker = gBattlerAttacker;
    bool mud = MoveOf(gCurrentMove).effect == EFFECT_MUD_SPORT;
    u32 bit = mud ? STATUS3_MUDSPORT : STATUS3_WATERSPORT;
    bool failed = (gStatuses3[attacker] & bit) != 0;
    if (!failed)
    {
        // One command serves two moves, and the effect of the current one decides which of the two
        // flags is meant.
        gStatuses3[attacker] |= bit;
        gBattleCommunication[MULTISTRING_CHOOSER] = mud ? 0 : 1;
    }
    JumpOrAdvance(p, failed);
}

// --- Prize money, the yes/no box, move refresh and the multi-purpose command ---

#include "item/money.h"
#include "system/save_blocks.h"
#include "system/sound.h"

PC_ASSET_DATA(TrainerMoney, gTrainerMoneyTable, TRAINER_MONEY_TABLE_CAPACITY);

// The level of the trainer's last party entry; 0 when the trainer, its
// party format or its party names nothing.
static u8 LastTrainerLevel(u16 trainerId)
{
    // The party entries come in four sizes. The format number picks the size needed to step to the
    // last entry.
    static const u8 sEntrySizes[] = {sizeof(TrainerCritterNoItemDefaultMoves), sizeof(TrainerCritterNoItemCustomMoves),
                                     sizeof(TrainerCritterItemDefaultMoves), sizeof(TrainerCritterItemCustomMoves)};
    if (trainerId >= TRAINERS_COUNT)
        return 0;
    const Trainer &trainer = gTrainers[trainerId];
    if (trainer.partyFlags >= sizeof(sEntrySizes) || trainer.partySize == 0)
        return 0;
    u32 size = sEntrySizes[trainer.partyFlags];
    u32 offset = (trainer.partySize - 1u) * size;
    // The whole entry must lie inside the party object. With three entries of 8 bytes, the last
    // one starts at 16 and needs room for 24.
    if (PcObjectRoom(trainer.party) < offset + size)
        return 0;
    // The level stands at the same offset in each of the formats, so one field position serves
    // them all.
    const u8 *entry = (const u8 *)PcPtrAt(trainer.party) + offset;
    return entry[offsetof(TrainerCritterNoItemDefaultMoves, lvl)];
}

// The money rate of a trainer class: its row, else the end row's value; a
// table without an end row gives 0.
static u32 MoneyRateOf(u8 trainerClass)
{
    // The rows are searched in order, and the end row answers for every class not listed before
    // it.
    for (const TrainerMoney &row : gTrainerMoneyTable)
    {
        if (row.classId == trainerClass || row.classId == TRAINER_MONEY_END)
            return row.value;
    }
    return 0;
}

// Works out the money won or lost and writes it into the text buffer. Only a win is paid into the
// save here. An amount of 0 takes the jump, so that no message about money appears.
static void Cmd_getmoneyreward(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u32 amount;
    u32 multiplier = gBattleStruct != nullptr ? gBattleStruct->moneyMultiplier : 1;
    if (gBattleOutcome == B_OUTCOME_WON)
    {
        // The secret-base record keeps no party, so its owner pays nothing.
        if (gTrainerBattleOpponent_A == TRAINER_SECRET_BASE)
            amount = 0;
        else
        {
            u8 level = LastTrainerLevel(gTrainerBattleOpponent_A);
            u8 trainerClass = gTrainerBattleOpponent_A < TRAINERS_COUNT ? gTrainers[gTrainerBattleOpponent_A].trainerClass : 0;
            // Level 20, factor 1 and a class rate of 5 give 4 * 20 * 5 = 400, and a double battle
            // doubles it to 800.
            amount = 4 * level * multiplier * MoneyRateOf(trainerClass);
            if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
                amount *= 2;
        }
        AddMoney(&gSaveBlock1Ptr->money, amount);
    }
    else
        amount = ComputeWhiteOutMoneyLoss();
    gBattleTextBuff1[0] = B_BUFF_PLACEHOLDER_BEGIN;
    gBattleTextBuff1[1] = B_TEXTBUF_NUMBER;
    gBattleTextBuff1[2] = 4;
    gBattleTextBuff1[3] = 5;
    gBattleTextBuff1[4] = (u8)amount;
    gBattleTextBuff1[5] = (u8)(amount >> 8);
    gBattleTextBuff1[6] = (u8)(amount >> 16);
    gBattleTextBuff1[7] = (u8)(amount >> 24);
    gBattleTextBuff1[8] = B_BUFF_EOS;
    if (amount != 0)
        Advance(5);
    else
        JumpTo(PcLe32(p + 1));
}

#define YESNO_BOX_LEFT 23
#define YESNO_BOX_TOP 8
#define YESNO_BOX_RIGHT 29
#define YESNO_BOX_BOTTOM 13
#define SE_SELECT 5

static void DrawYesNoBox(void)
{
    HandleBattleWindow(YESNO_BOX_LEFT, YESNO_BOX_TOP, YESNO_BOX_RIGHT, YESNO_BOX_BOTTOM, 0);
    BattlePutTextOnWindow(gText_BattleYesNoChoice, B_WIN_YESNO);
    // The cursor starts on yes. The value must be set before the cursor is drawn, because the
    // drawing reads it.
    gBattleCommunication[1] = 0;
    BattleCreateYesNoCursorAt();
}

static void ClearYesNoBox(void)
{
    HandleBattleWindow(YESNO_BOX_LEFT, YESNO_BOX_TOP, YESNO_BOX_RIGHT, YESNO_BOX_BOTTOM, WINDOW_CLEAR);
}

// Up and down move the cursor.
static void MoveYesNoCursor(void)
{
    if ((gMain.newKeys & DPAD_UP) && gBattleCommunication[1] != 0)
    {
        PlaySE(SE_SELECT);
        BattleDestroyYesNoCursorAt();
        gBattleCommunication[1] = 0;
        BattleCreateYesNoCursorAt();
    }
    if ((gMain.newKeys & DPAD_DOWN) && gBattleCommunication[1] == 0)
    {
        PlaySE(SE_SELECT);
        BattleDestroyYesNoCursorAt();
        gBattleCommunication[1] = 1;
        BattleCreateYesNoCursorAt();
    }
}

// The script has to set entry 0 to 0 before this command. The answer is left in entry 1, where 0
// is yes and 1 is no, and the B button counts as no.
static void Cmd_yesnobox(void)
{
    if (CommandBytes(1) == nullptr)
        return;
    switch (gBattleCommunication[0])
    {
    case 0:
        DrawYesNoBox();
        gBattleCommunication[0]++;
        break;
    case 1:
        MoveYesNoCursor();
        if (gMain.newKeys & B_BUTTON)
        {
            gBattleCommunication[1] = 1;
            PlaySE(SE_SELECT);
            ClearYesNoBox();
            Advance(1);
        }
        else if (gMain.newKeys & A_BUTTON)
        {
            PlaySE(SE_SELECT);
            ClearYesNoBox();
            Advance(1);
        }
        break;
    default:
        break;
    }
}

// Asks for the battler's data on the first run and copies the moves and PP out of the reply on a
// later one. The rest of the battle data stays untouched, as it may have changed in battle.
static void Cmd_updatebattlermoves(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    switch (gBattleCommunication[0])
    {
    case 0:
        BtlController_EmitGetCritterData(BUFFER_A, REQUEST_ALL_BATTLE, 0);
        MarkBattlerForControllerExec(battler);
        gBattleCommunication[0]++;
        break;
    case 1:
        // The reply is complete only when no controller is busy any more.
        if (gBattleControllerExecFlags == 0)
        {
            const u8 *image = &gBattleBufferB[battler][4];
            BattleCritter &mon = Mon(battler);
            memcpy(mon.moves, image + offsetof(BattleCritter, moves), sizeof(mon.moves));
            memcpy(mon.pp, image + offsetof(BattleCritter, pp), sizeof(mon.pp));
            Advance(2);
        }
        break;
    default:
        break;
    }
}

static void Cmd_hitanimation(void)
{
    const u8 *p = CommandBytes(2);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    bool behindSubstitute = (gHitMarker & HITMARKER_IGNORE_SUBSTITUTE) && (Mon(battler).status2 & STATUS2_SUBSTITUTE) &&
                            gDisableStructs[battler].substituteHP != 0;
    if (!(gMoveResultFlags & MOVE_RESULT_NO_EFFECT) && !behindSubstitute)
    {
        BtlController_EmitHitAnimation(BUFFER_A);
        MarkBattlerForControllerExec(battler);
    }
    Advance(2);
}

#define ABILITY_SOUNDPROOF_WAKE 43

// Wakes the party's sleepers (not those whose ability is 43) through the
// controller of the battler at the position; TRUE when any was.
static bool WakeParty(Critter *party, u8 position)
{
    u8 mask = 0;
    for (u32 i = 0; i < PARTY_SIZE; i++)
    {
        u16 species = (u16)GetCritterData3(&party[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        u8 abilityNum = (u8)GetCritterData3(&party[i], CRITTER_FIELD_ABILITY_NUM, nullptr);
        u32 status = GetCritterData3(&party[i], CRITTER_FIELD_STATUS, nullptr);
        if (species != 0 && species != SPECIES_EGG && (status & STATUS1_SLEEP) &&
            GetAbilityBySpecies(species, abilityNum) != ABILITY_SOUNDPROOF_WAKE)
            mask |= (u8)(1u << i);
    }
    if (mask == 0)
        return false;
    gActiveBattler = GetBattlerAtPosition(position);
    u32 none = 0;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, mask, 4, &none);
    MarkBattlerForControllerExec(gActiveBattler);
    return true;
}

// A collection of small actions chosen by the third byte. Most do their work and advance; the one
// that waits for a fanfare stays until it is over. An unknown number just advances.
static void Cmd_various(void)
{
    const u8 *p = CommandBytes(3);
    u8 battler;
    if (p == nullptr || !SelectedBattler(p[1], &battler))
        return;
    gActiveBattler = battler;
    u8 count = gBattlersCount > MAX_BATTLERS_COUNT ? MAX_BATTLERS_COUNT : gBattlersCount;
    switch (p[2])
    {
    case 0:
        CancelMultiTurnMoves(battler);
        break;
    case 1:
    {
        // The former target strikes back: it becomes the attacker, and its own target is the
        // battler named, or one that draws attacks to itself.
        gBattlerAttacker = gBattlerTarget;
        u8 side = (GetBattlerSide(Attacker()) ^ 1) % NUM_BATTLE_SIDES;
        u8 follower = gSideTimers[side].followmeTarget;
        if (gSideTimers[side].followmeTimer != 0 && follower < MAX_BATTLERS_COUNT && gBattleCritters[follower].hp != 0)
            gBattlerTarget = follower;
        else
            gBattlerTarget = battler;
        break;
    }
    case 2:
        gBattleCommunication[0] = IsRunningFromBattleImpossible();
        break;
    case 3:
        gBattlerTarget = GetMoveTarget(gCurrentMove, 0);
        break;
    case 4:
        gBattleCommunication[0] = (gHitMarker & HITMARKER_FAINTED(battler)) ? 1 : 0;
        break;
    case 5:
        gSpecialStatuses[battler].intimidatedCritter = 0;
        gSpecialStatuses[battler].traced = 0;
        break;
    case 6:
    {
        if (gBattleStruct == nullptr)
            break;
        u8 c;
        if (gBattlerPartyIndexes[0] == gBattleStruct->expGetterCritterId)
            c = 0;
        else if (gBattlerPartyIndexes[2] == gBattleStruct->expGetterCritterId)
            c = 2;
        else
            break;
        gActiveBattler = c;
        // The lock of a choice item is dropped if the creature no longer knows the locked move,
        // which can happen when it learned another on gaining a level.
        if (!KnowsMove(Mon(c), gBattleStruct->choicedMove[c]))
            gBattleStruct->choicedMove[c] = 0;
        break;
    }
    case 7:
        if ((gBattleTypeFlags & (BATTLE_TYPE_DOUBLE | BATTLE_TYPE_LINK | BATTLE_TYPE_TRAINER)) == BATTLE_TYPE_TRAINER &&
            gBattleCritters[0].hp != 0 && gBattleCritters[1].hp != 0)
            gHitMarker &= ~HITMARKER_PLAYER_FAINTED;
        break;
    case 8:
    {
        // The chooser adds up who still stands: 1 for battler 1 and 2 for battler 3, so both give
        // 3.
        u8 chooser = 0;
        if (gBattlersCount >= 2 && gBattleCritters[1].hp != 0)
            chooser = 1;
        if (gBattlersCount == 4 && gBattleCritters[3].hp != 0)
            chooser += 2;
        gBattleCommunication[MULTISTRING_CHOOSER] = chooser;
        break;
    }
    case 9:
    case 10:
    {
        u8 b = p[2] == 9 ? 1 : 3;
        // The fourth battler exists only in a battle of four.
        if (p[2] == 10 && gBattlersCount != 4)
            break;
        gActiveBattler = b;
        if (gBattleCritters[b].hp != 0)
        {
            BtlController_EmitReturnCritterToBall(BUFFER_A, FALSE);
            MarkBattlerForControllerExec(b);
        }
        break;
    }
    case 11:
        gBattleCommunication[MULTISTRING_CHOOSER] = 0;
        for (u8 b = 0; b < count; b++)
        {
            // Wakes the battlers in the battle data and then the rest through their parties. A
            // nightmare ends with the sleep it needs.
            if (gBattleCritters[b].ability != ABILITY_SOUNDPROOF_WAKE)
            {
                gBattleCritters[b].status1 &= ~STATUS1_SLEEP;
                gBattleCritters[b].status2 &= ~STATUS2_NIGHTMARE;
            }
        }
        if (WakeParty(gPlayerParty, B_POSITION_PLAYER_LEFT))
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        if (WakeParty(gEnemyParty, B_POSITION_OPPONENT_LEFT))
            gBattleCommunication[MULTISTRING_CHOOSER] = 1;
        break;
    case 12:
        if (!IsFanfareTaskInactive())
            return;
        break;
    default:
        break;
    }
    Advance(3);
}

// --- Learning a move at level-up ---

#include "battle_scene/reshow_battle_screen.h"
#include "critter/critter_moves.h"
#include "gfx/palette.h"
#include "gfx/window.h"
#include "party/critter_summary_screen.h"

#define STRINGID_HMMOVESCANTBEFORGOTTEN 319
#define MON_ALREADY_KNOWS_MOVE 0xFFFE
#define MON_HAS_MAX_MOVES 0xFFFF

// The battle copies (battler 0, and 2 in a double battle) of the creature
// getting experience that may take a move: not transformed, and for a
// replaced slot not mimicked there. slot 0xFF: any slot.
template <typename Visit>
static void ForEachLearningBattler(u8 slot, Visit visit)
{
    if (gBattleStruct == nullptr)
        return;
    static const u8 sPositions[] = {B_POSITION_PLAYER_LEFT, B_POSITION_PLAYER_RIGHT};
    for (u8 position : sPositions)
    {
        if (position == B_POSITION_PLAYER_RIGHT && !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE))
            continue;
        u8 battler = GetBattlerAtPosition(position);
        // A battler that shows another creature, or a transformed one, must not receive the new
        // move.
        if (battler >= MAX_BATTLERS_COUNT || gBattlerPartyIndexes[battler] != gBattleStruct->expGetterCritterId ||
            (gBattleCritters[battler].status2 & STATUS2_TRANSFORMED))
            continue;
        if (slot != 0xFF && (gDisableStructs[battler].mimickedMoves & (1u << slot)))
            continue;
        visit(gBattleCritters[battler]);
    }
}

static Critter *LearningCritter(void)
{
    return gBattleStruct != nullptr ? ExpGetter() : nullptr;
}

// Tries to teach the next move for the new level. The operands are the address for a learned move,
// the address for nothing to learn, and a flag for the first try. When all four slots are full the
// script goes on to ask the player.
static void Cmd_handlelearnnewmove(void)
{
    const u8 *p = CommandBytes(10);
    Critter *critter = LearningCritter();
    if (p == nullptr || critter == nullptr)
        return;
    u16 move = CritterTryLearningNewMove(critter, p[9]);
    // Moves it already knows are passed over. The flag is FALSE now, so the search goes on from
    // where it stood.
    while (move == MON_ALREADY_KNOWS_MOVE)
        move = CritterTryLearningNewMove(critter, FALSE);
    if (move == 0)
        JumpTo(PcLe32(p + 5));
    else if (move == MON_HAS_MAX_MOVES)
        Advance(10);
    else
    {
        ForEachLearningBattler(0xFF, [move](BattleCritter &mon) { GiveMoveToBattleCritter(&mon, move); });
        JumpTo(PcLe32(p + 1));
    }
}

// The yes/no cursor and the A and B buttons: 1 yes, 2 no, 0 nothing yet.
static u8 YesNoAnswer(void)
{
    MoveYesNoCursor();
    if (gMain.newKeys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        return gBattleCommunication[1] == 0 ? 1 : 2;
    }
    if (gMain.newKeys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        return 2;
    }
    return 0;
}

// Lets the player replace a move: 0 draws the box, 1 reads the answer, 2 opens the summary screen,
// 3 takes the choice, 4 is a refusal, 5 waits for a message. The jump means that a move was
// replaced.
static void Cmd_yesnoboxlearnmove(void)
{
    const u8 *p = CommandBytes(5);
    Critter *critter = LearningCritter();
    if (p == nullptr || critter == nullptr)
        return;
    gActiveBattler = 0;
    switch (gBattleScripting.learnMoveState)
    {
    case 0:
        DrawYesNoBox();
        gBattleScripting.learnMoveState++;
        break;
    case 1:
        switch (YesNoAnswer())
        {
        case 1:
            ClearYesNoBox();
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gBattleScripting.learnMoveState = 2;
            break;
        case 2:
            gBattleScripting.learnMoveState = 4;
            break;
        default:
            break;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
        {
            FreeAllWindowBuffers();
            ShowSelectMoveCritterSummaryScreen(gPlayerParty, gBattleStruct->expGetterCritterId,
                                               (u8)(gPlayerPartyCount - 1), ReshowBattleScreenAfterMenu, gMoveToLearn);
            gBattleScripting.learnMoveState = 3;
        }
        break;
    case 3:
        if (!gPaletteFade.active && gMain.callback2 == BattleMainCB2)
        {
            u8 slot = GetMoveSlotToReplace();
            // A slot past the four moves means that the player left without choosing, which counts
            // as a refusal.
            if (slot >= MAX_CRITTER_MOVES)
            {
                gBattleScripting.learnMoveState = 4;
                break;
            }
            u16 forgotten = (u16)GetCritterData3(critter, CRITTER_FIELD_MOVE1 + slot, nullptr);
            // Such a move cannot be given up. The message is shown and the summary screen opens
            // once more.
            if (IsHMMove2(forgotten))
            {
                PrepareStringBattle(STRINGID_HMMOVESCANTBEFORGOTTEN, gActiveBattler);
                gBattleScripting.learnMoveState = 5;
                break;
            }
            JumpTo(PcLe32(p + 1));
            BufferEntry(gBattleTextBuff2, B_TEXTBUF_MOVE, forgotten, true);
            // The PP bonuses belong to the old move, so they are removed from the slot before the
            // new one is written.
            RemoveCritterPPBonus(critter, slot);
            SetCritterMoveSlot(critter, gMoveToLearn, slot);
            // The battle data is changed as well, or the battler would keep fighting with the old
            // move.
            ForEachLearningBattler(slot, [slot](BattleCritter &mon) {
                RemoveBattleCritterPPBonus(&mon, slot);
                SetBattleCritterMoveSlot(&mon, gMoveToLearn, slot);
            });
        }
        break;
    case 4:
        ClearYesNoBox();
        Advance(5);
        break;
    case 5:
        if (gBattleControllerExecFlags == 0)
            gBattleScripting.learnMoveState = 2;
        break;
    default:
        // A step no script leaves here (a script that jumped in): the prompt starts again.
        gBattleScripting.learnMoveState = 0;
        break;
    }
}

// The second question, whether to give up on the new move. Yes goes on in the script, no jumps
// back.
static void Cmd_yesnoboxstoplearningmove(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    switch (gBattleScripting.learnMoveState)
    {
    case 0:
        DrawYesNoBox();
        gBattleScripting.learnMoveState++;
        break;
    case 1:
        switch (YesNoAnswer())
        {
        case 1:
            ClearYesNoBox();
            Advance(5);
            break;
        case 2:
            ClearYesNoBox();
            JumpTo(PcLe32(p + 1));
            break;
        default:
            break;
        }
        break;
    default:
        // A step no script leaves here (a script that jumped in): the prompt starts again.
        gBattleScripting.learnMoveState = 0;
        break;
    }
}

// --- The command table ---

struct BattleCommandTable
{
    BattleScriptCmdFunc funcs[BATTLE_SCRIPT_COMMANDS_COUNT];
    const char *kinds[BATTLE_SCRIPT_COMMANDS_COUNT];
    const char *names[BATTLE_SCRIPT_COMMANDS_COUNT];
    constexpr BattleCommandTable() : funcs(), kinds(), names()
    {
// One list entry fills the same place in the three arrays. An opcode listed twice would overwrite
// the earlier entry without a word.
#define SET_COMMAND(op, name, kindList) \
    funcs[op] = Cmd_##name;             \
    kinds[op] = kindList;               \
    names[op] = #name;
        BATTLE_SCRIPT_COMMANDS(SET_COMMAND)
#undef SET_COMMAND
    }
};

static constexpr BattleCommandTable sBattleCommandTable;

// Every opcode has its command, once, in order.
#define CHECK_COMMAND(op, name, kindList) \
    static_assert(sBattleCommandTable.names[op] != nullptr && sBattleCommandTable.funcs[op] != nullptr, #name);
BATTLE_SCRIPT_COMMANDS(CHECK_COMMAND)
#undef CHECK_COMMAND

static constexpr bool EveryOpcodeListed(void)
{
    for (const char *name : sBattleCommandTable.names)
        if (name == nullptr)
            return false;
    return true;
}
static_assert(EveryOpcodeListed(), "an opcode without its command");

// The plain array that the runner indexes. The 31 rows of 8 entries cover the opcodes from 0x00 to
// 0xF7.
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

// The letters tell the assembler how wide each operand is. Null for an opcode past the table is
// what its check relies on.
const char *BattleScriptCommandKinds(u8 opcode)
{
    return opcode < BATTLE_SCRIPT_COMMANDS_COUNT ? sBattleCommandTable.kinds[opcode] : nullptr;
}

const char *BattleScriptCommandName(u8 opcode)
{
    return opcode < BATTLE_SCRIPT_COMMANDS_COUNT ? sBattleCommandTable.names[opcode] : nullptr;
}
