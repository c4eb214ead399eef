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
// underflows a stack, or advances BATTLE_SCRIPT_BUDGET commands since it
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
