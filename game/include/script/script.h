// The script engine: the interpreter record and its step, the global field
// context and the immediate run, the field-controls lock, the message-box
// and input state bytes, map script lookup and the saved RAM script.
#pragma once
#include "pc_addr.h"
#include "pc_asset.h"
#include "pc_bytes.h"
#include "vnt/types.h"

#define SCRIPT_MODE_STOPPED 0
#define SCRIPT_MODE_BYTECODE 1
#define SCRIPT_MODE_NATIVE 2

#define CONTEXT_RUNNING 0
#define CONTEXT_WAITING 1
#define CONTEXT_SHUTDOWN 2

#define SCRIPT_STACK_SIZE 20
#define SCRIPT_LOCAL_WORDS 4
// Commands one step may run without yielding, and commands and polls one
// immediate run may take; past them the script is stopped.
#define SCRIPT_STEP_BUDGET 65536u
#define SCRIPT_IMMEDIATE_BUDGET 1048576u

// Map script tags.
#define MAP_SCRIPT_ON_LOAD 1
#define MAP_SCRIPT_ON_FRAME_TABLE 2
#define MAP_SCRIPT_ON_TRANSITION 3
#define MAP_SCRIPT_ON_WARP_INTO_MAP_TABLE 4
#define MAP_SCRIPT_ON_RESUME 5
#define MAP_SCRIPT_ON_DIVE_WARP 6
#define MAP_SCRIPT_ON_RETURN_TO_FIELD 7

// Input codes of the key that closed the last message.
#define QL_INPUT_OFF 0
#define QL_INPUT_UP 1
#define QL_INPUT_DOWN 2
#define QL_INPUT_LEFT 3
#define QL_INPUT_RIGHT 4
#define QL_INPUT_L 5
#define QL_INPUT_R 6
#define QL_INPUT_START 7
#define QL_INPUT_SELECT 8
#define QL_INPUT_A 9
#define QL_INPUT_B 10

#define RAM_SCRIPT_MAGIC 0x33
#define RAM_SCRIPT_SIZE 995

struct ScriptContext;
typedef bool8 (*ScrCmdFunc)(ScriptContext *ctx);
typedef bool8 (*ScrNativeFunc)(void);

struct ScriptContext
{
    u8 stackDepth;
    u8 mode;
    u8 comparisonResult;
    bool8 inCopy;   // running from a copy of a saved script: no natives, no writes
    ScrNativeFunc nativePtr;
    PcByteCursor cursor;   // the place being run, from the last jump target; no data: no script
    PcAddr cursorBase;     // the address of cursor.data
    PcAddr stack[SCRIPT_STACK_SIZE];
    const ScrCmdFunc *cmdTable;
    const ScrCmdFunc *cmdTableEnd;
    u32 data[SCRIPT_LOCAL_WORDS];
    s32 addressOffset;   // the relocation of the v commands
    u16 pauseCounter;    // steps left of a delay
    u32 commandsRun;     // commands and native polls since set-up
};

// Where returnram continues (the script the RAM script replaced); 0 for none.
extern PcAddr gRamScriptRetAddr;
extern u8 gWalkAwayFromSignInhibitTimer;
// The marker of a broken script (game data; 0 matches nothing).
PC_ASSET_EXTERN(PcAddr, gNullScriptPtr, 1);

// --- Interpreter ---
void InitScriptContext(ScriptContext *ctx, const ScrCmdFunc *cmdTable, const ScrCmdFunc *cmdTableEnd);
// Bytecode mode at the address; an address outside the script places stops
// the context instead (with a line on stderr).
bool8 SetupBytecodeScript(ScriptContext *ctx, PcAddr ptr);
void SetupNativeScript(ScriptContext *ctx, ScrNativeFunc fn);
void StopScript(ScriptContext *ctx);
// One step: TRUE while the script is alive.
bool8 RunScriptCommand(ScriptContext *ctx);
// TRUE when the stack was full and nothing was pushed.
bool8 ScriptPush(ScriptContext *ctx, PcAddr ptr);
PcAddr ScriptPop(ScriptContext *ctx);
// A jump outside the script places stops the script (with a line on stderr);
// a jump to 0 ends it. FALSE when the script no longer runs.
bool8 ScriptJump(ScriptContext *ctx, PcAddr ptr);
bool8 ScriptCall(ScriptContext *ctx, PcAddr ptr);
void ScriptReturn(ScriptContext *ctx);
u8 ScriptReadByte(ScriptContext *ctx);
u16 ScriptReadHalfword(ScriptContext *ctx);
u32 ScriptReadWord(ScriptContext *ctx);
// The address of the next byte; 0 when no script is loaded.
PcAddr ScriptPtr(const ScriptContext *ctx);
// Stops the script for a refused operation, with a line on stderr.
bool8 ScriptRefuse(ScriptContext *ctx, const char *what, PcAddr addr);
// The context whose step runs now (null outside a step).
ScriptContext *ScriptRunningContext(void);
// The text at an address, when it lies in an asset object or script storage
// and an end code lies inside that object; null otherwise.
const u8 *ScriptTextAt(PcAddr text);

// --- Global field context and the immediate run ---
void ScriptContext_Init(void);
void ScriptContext_SetupScript(const u8 *ptr);
void ScriptContext_SetupScriptAt(PcAddr ptr);
bool8 ScriptContext_RunScript(void);
void ScriptContext_Stop(void);
void ScriptContext_Enable(void);
bool8 ScriptContext_IsEnabled(void);
ScriptContext *ScriptContext_Global(void);
u8 ScriptContext_Status(void);
void RunScriptImmediately(const u8 *script);
void RunScriptImmediatelyAt(PcAddr script);
// Runs event byte code received from another game to its end on the
// immediate context, from a copy ending in a guard end command (so it calls
// no natives and writes through no pointers), within `budget` commands.
// FALSE when it is longer than the copy, was refused or reached the budget.
#define RECEIVED_SCRIPT_COPY_SIZE 2048
bool8 RunReceivedScriptImmediately(const u8 *script, u32 size, u32 budget);

// --- Field-controls lock ---
void LockPlayerFieldControls(void);
void UnlockPlayerFieldControls(void);
bool8 ArePlayerFieldControlsLocked(void);

// --- Message box and input state ---
void DisableMsgBoxWalkaway(void);
void EnableMsgBoxWalkaway(void);
bool8 IsMsgBoxWalkawayDisabled(void);
void SetWalkingIntoSignVars(void);
void ClearMsgBoxCancelableState(void);
bool8 CanWalkAwayToCancelMsgBox(void);
void MsgSetSignpost(void);
void MsgSetNotSignpost(void);
// TRUE while the message shown belongs to a sign's script.
bool8 IsMsgSignpost(void);
void ResetFacingNpcOrSignpostVars(void);
void RegisterQuestLogInput(u8 input);
void ClearQuestLogInput(void);
u8 GetRegisteredQuestLogInput(void);
void SetQuestLogInputIsDpadFlag(void);
void ClearQuestLogInputIsDpadFlag(void);
bool8 IsQuestLogInputDpad(void);

// The speaker's text colour: 0 male, 1 female, anything else neutral (3
// when no character is selected); kept with the field specials.
u8 ContextNpcGetTextColor(void);

// --- Map scripts ---
PcAddr MapHeaderGetScriptTable(u8 tag);
void MapHeaderRunScriptType(u8 tag);
PcAddr MapHeaderCheckScriptTable(u8 tag);
void RunOnLoadMapScript(void);
void RunOnTransitionMapScript(void);
void RunOnResumeMapScript(void);
void RunOnReturnToFieldMapScript(void);
void RunOnDiveWarpMapScript(void);
void TryRunOnWarpIntoMapScript(void);
bool8 TryRunOnFrameMapScript(void);

// --- Saved RAM script ---
u16 CalculateRamScriptChecksum(void);
void ClearRamScript(void);
bool8 InitRamScript(const u8 *script, u16 size, u8 mapGroup, u8 mapNum, u8 objectId);
void InitRamScript_NoObjectEvent(const u8 *script, u16 size);
// The script to run for a character: the copy of the saved RAM script when
// it is bound to this character of this map, else `script`.
PcAddr GetRamScript(u8 objectId, PcAddr script);
bool8 ValidateRamScript(void);
// The copy of the saved map-independent script when the gift is valid, else 0.
PcAddr GetSavedRamScriptIfValid(void);

// The script that resets the league's end state at a white-out (game data;
// capacity 64 bytes).
#define EVENT_SCRIPT_RESET_ELITE_FOUR_END_SIZE 64
PC_ASSET_EXTERN(u8, EventScript_ResetEliteFourEnd, EVENT_SCRIPT_RESET_ELITE_FOUR_END_SIZE);
