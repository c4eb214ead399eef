// The battle script commands' helpers that other screens use: the framed
// box on a battle text layer, the yes/no cursor in it, and the move being
// learned as a text-buffer entry.
#pragma once
#include "pc_addr.h"
#include "vnt/types.h"

#define WINDOW_CLEAR 0x1
#define WINDOW_BG1 0x80

// Draws (flags without WINDOW_CLEAR) or clears the box from tile (xStart,
// yStart) to (xEnd, yEnd) inclusive on background 0 (or 1 with WINDOW_BG1).
void HandleBattleWindow(u8 xStart, u8 yStart, u8 xEnd, u8 yEnd, u8 flags);
// Draw and erase the cursor at the row of byte 1 of gBattleCommunication.
void BattleCreateYesNoCursorAt(void);
void BattleDestroyYesNoCursorAt(void);
// gMoveToLearn as a move entry of gBattleTextBuff2.
void BufferMoveToLearnIntoBattleTextBuff2(void);

// --- The battle script interpreter ---
// Script positions are PcAddrs inside the asset objects or script storage
// objects that hold the scripts. A script that reads past its place, names
// memory outside the battle's variables, jumps outside the scripts, runs an
// opcode that is not built, selects a battler above 3, overflows or
// underflows a stack, or advances BATTLE_SCRIPT_BUDGET commands (a pause
// counts each of its frames) since it
// started ends with one line on stderr, as its own end would.

#define BATTLE_SCRIPT_COMMANDS_COUNT 248
#define BATTLE_SCRIPT_BUDGET 4096

// The comparison codes of the conditional jumps on memory.
#define CMP_EQUAL 0
#define CMP_NOT_EQUAL 1
#define CMP_GREATER_THAN 2
#define CMP_LESS_THAN 3
#define CMP_COMMON_BITS 4
#define CMP_NO_COMMON_BITS 5

// The commands built so far: opcode, name, operand kinds after the opcode
// (b a byte, h a halfword, w a word, a an address). Every other opcode ends
// its script until its command is built.
#define BATTLE_SCRIPT_COMMANDS(X)        \
    X(0x25, movevaluescleanup, "")       \
    X(0x26, setmultihit, "b")            \
    X(0x27, decrementmultihit, "a")      \
    X(0x28, goto, "a")                   \
    X(0x29, jumpifbyte, "baba")          \
    X(0x2A, jumpifhalfword, "baha")      \
    X(0x2B, jumpifword, "bawa")          \
    X(0x2C, jumpifarrayequal, "aaba")    \
    X(0x2D, jumpifarraynotequal, "aaba") \
    X(0x2E, setbyte, "ab")               \
    X(0x2F, addbyte, "ab")               \
    X(0x30, subbyte, "ab")               \
    X(0x31, copyarray, "aab")            \
    X(0x32, copyarraywithindex, "aaab")  \
    X(0x33, orbyte, "ab")                \
    X(0x34, orhalfword, "ah")            \
    X(0x35, orword, "aw")                \
    X(0x36, bicbyte, "ab")               \
    X(0x37, bichalfword, "ah")           \
    X(0x38, bicword, "aw")               \
    X(0x39, pause, "h")                  \
    X(0x3A, waitstate, "")               \
    X(0x3C, return, "")                  \
    X(0x3D, end, "")                     \
    X(0x3E, end2, "")                    \
    X(0x3F, end3, "")                    \
    X(0x41, call, "a")                   \
    X(0x44, endselectionscript, "")

// The bytes of one operand kind.
constexpr u32 BattleScriptOperandSize(char kind)
{
    return kind == 'b' ? 1 : kind == 'h' ? 2 : 4;
}

// A command's length with its opcode.
constexpr u32 BattleScriptCommandLength(const char *kinds)
{
    u32 n = 1;
    for (; *kinds != '\0'; kinds++)
        n += BattleScriptOperandSize(*kinds);
    return n;
}

// The operand kinds of an opcode; null for one not built.
const char *BattleScriptCommandKinds(u8 opcode);

typedef void (*BattleScriptCmdFunc)(void);
extern BattleScriptCmdFunc const gBattleScriptingCommandsTable[BATTLE_SCRIPT_COMMANDS_COUNT];

// The runners, installed as gBattleMainFunc or as the script turn action.
void RunBattleScriptCommands(void);
void HandleAction_RunBattleScript(void);
void RunBattleScriptCommands_PopCallbacksStack(void);
// Runs one command of a battler's selection script when none of its
// execution bits is set (gBattlerAttacker = battler while it runs).
void RunSelectionBattleScriptCommand(u8 battler);

void BattleScriptExecute(PcAddr script);
void BattleScriptPushCursorAndCallback(PcAddr script);
void BattleScriptPush(PcAddr position);
void BattleScriptPushCursor(void);
void BattleScriptPop(void);
// Starts the command count of a script anew (the turn actions call it when
// they set a script position).
void ResetBattleScriptBudget(void);
u8 GetBattlerForBattleScript(u8 selector);
void MoveValuesCleanUp(void);

// The bytes of the battle variable at a that hold size bytes from there;
// null when a is not inside one variable for that width.
u8 *BattleScriptVariableAt(PcAddr a, u32 size);
