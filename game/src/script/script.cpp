// The script engine: the interpreter and its step within a budget, the
// global field context and the immediate run, the field-controls lock, the
// message-box and input state bytes, map script lookup and the saved RAM
// script, which runs from a copy of its own.
#include "script/script.h"

#include <cstdio>
#include <cstring>

#include "multiplayer/mystery_gift.h"
#include "overworld/fieldmap.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/quest_log.h"
#include "script/scrcmd.h"
#include "system/crc.h"
#include "system/save.h"

// A tag byte and a four-byte address.
#define MAP_SCRIPT_ENTRY_SIZE 5
// Two halfwords to compare and a four-byte address.
#define VAR_TABLE_ENTRY_SIZE 8
#define OPCODE_END 2

// The script that GetRamScript's copy took the place of, or 0 when the last call returned the
// caller's own script.
PcAddr gRamScriptRetAddr;
u8 gWalkAwayFromSignInhibitTimer;
PC_ASSET_DATA(PcAddr, gNullScriptPtr, 1);
PC_ASSET_ADDRS(gNullScriptPtr, 0, 4);
PC_ASSET_DATA(u8, EventScript_ResetEliteFourEnd, EVENT_SCRIPT_RESET_ELITE_FOUR_END_SIZE);

// Saved scripts never run in place (the save blocks move): each runs from a
// copy ending in a guard end command.
PC_SCRIPT_STORAGE(sRamScriptCopy, RAM_SCRIPT_SIZE + 1);
PC_SCRIPT_STORAGE(sGiftScriptCopy, RAM_SCRIPT_SIZE + 1);
// Byte code received from another game runs from a copy of its own.
PC_SCRIPT_STORAGE(sReceivedScriptCopy, RECEIVED_SCRIPT_COPY_SIZE + 1);

// Keeps its place between calls of ScriptContext_RunScript, so a script can last many frames. The
// immediate context is separate, so an immediate run leaves this one as it was.
static ScriptContext sGlobalScriptContext;
static u8 sGlobalScriptContextStatus;
static ScriptContext sImmediateScriptContext;
static bool8 sImmediateRunning;
static ScriptContext *sRunningContext;
// A flag, not a count: one unlock undoes any number of locks.
static bool8 sLockFieldControls;
static bool8 sMsgBoxWalkawayDisabled;
static u8 sMsgBoxIsCancelable;
static u8 sMsgIsSignpost;
static u8 sQuestLogInput;
static u8 sQuestLogInputIsDpad;

// --- Interpreter ---

static bool8 IsCopyAddr(PcAddr a)
{
    PcAddr ram = PcAddrOf(sRamScriptCopy);
    PcAddr gift = PcAddrOf(sGiftScriptCopy);
    PcAddr received = PcAddrOf(sReceivedScriptCopy);
    // Each lower bound is tested before the subtraction, which would wrap for an address below the
    // buffer. The guard byte counts as part of its copy.
    return (a >= ram && a - ram < sizeof(sRamScriptCopy)) || (a >= gift && a - gift < sizeof(sGiftScriptCopy)) ||
           (a >= received && a - received < sizeof(sReceivedScriptCopy));
}

void InitScriptContext(ScriptContext *ctx, const ScrCmdFunc *cmdTable, const ScrCmdFunc *cmdTableEnd)
{
    // Also zeroes the stack depth and commandsRun, which RunImmediately measures its budget
    // against.
    memset(ctx, 0, sizeof(*ctx));
    ctx->cmdTable = cmdTable;
    ctx->cmdTableEnd = cmdTableEnd;
}

bool8 ScriptRefuse(ScriptContext *ctx, const char *what, PcAddr addr)
{
    // Printed before the stop, because StopScript clears the cursor that ScriptPtr reads.
    fprintf(stderr, "script: %s (0x%08X) at 0x%08X refused; script stopped\n", what, addr, ScriptPtr(ctx));
    StopScript(ctx);
    return FALSE;
}

// Address 0 is an ordinary end and stops the script without a message; an address outside every
// known object is refused with one. In both cases the script is stopped and the result is FALSE.
bool8 ScriptJump(ScriptContext *ctx, PcAddr ptr)
{
    if (ptr == 0)
    {
        StopScript(ctx);
        return FALSE;
    }
    u32 room = PcObjectRoom(ptr);
    if (room == 0)
        return ScriptRefuse(ctx, "jump outside the script places", ptr);
    // The cursor reaches only to the end of the object that holds the address, so a script cannot
    // read on into its neighbour.
    ctx->cursor = PcCursorOver(PcPtrAt(ptr), room);
    ctx->cursorBase = ptr;
    ctx->inCopy = IsCopyAddr(ptr);
    return TRUE;
}

bool8 SetupBytecodeScript(ScriptContext *ctx, PcAddr ptr)
{
    // Set before the jump, so that a failed jump leaves the mode as StopScript set it.
    ctx->mode = SCRIPT_MODE_BYTECODE;
    return ScriptJump(ctx, ptr);
}

// Leaves the cursor alone. When the function reports TRUE, the byte code goes on right after the
// command that set up the wait.
void SetupNativeScript(ScriptContext *ctx, ScrNativeFunc fn)
{
    ctx->mode = SCRIPT_MODE_NATIVE;
    ctx->nativePtr = fn;
}

void StopScript(ScriptContext *ctx)
{
    ctx->mode = SCRIPT_MODE_STOPPED;
    ctx->cursor = PcCursorOver(nullptr, 0);
    ctx->cursorBase = 0;
    ctx->inCopy = FALSE;
}

PcAddr ScriptPtr(const ScriptContext *ctx)
{
    // With a base of 0x1000 and five bytes read, this gives 0x1005. A stopped script has no cursor
    // data and gives 0.
    return ctx->cursor.data != nullptr ? ctx->cursorBase + ctx->cursor.pos : 0;
}

// Returns TRUE when the address was not stored and FALSE when it was. The test keeps one slot
// free: with a stack size of 20, 19 addresses fit.
bool8 ScriptPush(ScriptContext *ctx, PcAddr ptr)
{
    if (ctx->stackDepth + 1 >= SCRIPT_STACK_SIZE)
        return TRUE;
    ctx->stack[ctx->stackDepth++] = ptr;
    return FALSE;
}

// An empty stack gives 0, which ScriptJump takes as the end. A return without a call therefore
// ends the script.
PcAddr ScriptPop(ScriptContext *ctx)
{
    if (ctx->stackDepth == 0)
        return 0;
    return ctx->stack[--ctx->stackDepth];
}

bool8 ScriptCall(ScriptContext *ctx, PcAddr ptr)
{
    // Must come before the jump, which replaces the cursor. The address pushed lies after all
    // operands read so far, so the return goes on behind them.
    ScriptPush(ctx, ScriptPtr(ctx));
    return ScriptJump(ctx, ptr);
}

void ScriptReturn(ScriptContext *ctx)
{
    ScriptJump(ctx, ScriptPop(ctx));
}

// A read past the end shows in the cursor's overrun flag, not in the value returned. StepBytecode
// tests the flag after the opcode and again after the command.
u8 ScriptReadByte(ScriptContext *ctx)
{
    return PcCursorByte(&ctx->cursor);
}

u16 ScriptReadHalfword(ScriptContext *ctx)
{
    return PcCursorHalf(&ctx->cursor);
}

u32 ScriptReadWord(ScriptContext *ctx)
{
    return PcCursorWord(&ctx->cursor);
}

ScriptContext *ScriptRunningContext(void)
{
    return sRunningContext;
}

const u8 *ScriptTextAt(PcAddr text)
{
    // A script's texts are game data or the game's own byte code: an asset
    // object or script storage, never another place.
    u32 room = PcObjectRoom(text);
    const u8 *p = room != 0 ? static_cast<const u8 *>(PcPtrAt(text)) : nullptr;
    // The text must contain a 0xFF byte before its object ends, so a reader that stops there stays
    // inside the object.
    if (p == nullptr || memchr(p, 0xFF, room) == nullptr)
        return nullptr;
    return p;
}

// Runs commands until one returns TRUE to yield. The result is TRUE while the script is alive and
// FALSE once it has stopped.
static bool8 StepBytecode(ScriptContext *ctx)
{
    u32 tableSize = (u32)(ctx->cmdTableEnd - ctx->cmdTable);
    for (u32 commands = 0;; commands++)
    {
        // Tested on each round because a command may stop the script and still return FALSE, which
        // otherwise means carry on.
        if (ctx->cursor.data == nullptr)
        {
            ctx->mode = SCRIPT_MODE_STOPPED;
            return FALSE;
        }
        // Counts the commands of this step alone, unlike commandsRun, which grows over the whole
        // script. It ends a loop of commands that never yields and would hang the game.
        if (commands == SCRIPT_STEP_BUDGET)
            return ScriptRefuse(ctx, "a step past its command budget", ScriptPtr(ctx));
        // A zero marker address turns this check off.
        if (gNullScriptPtr[0] != 0 && ScriptPtr(ctx) == gNullScriptPtr[0])
            return ScriptRefuse(ctx, "the broken-script marker", gNullScriptPtr[0]);
        u8 opcode = ScriptReadByte(ctx);
        // The opcode is an index into the table, so it must be below the number of handlers: with
        // three, 0 to 2 pass and 3 stops the script, here without a message.
        if (ctx->cursor.overrun || opcode >= tableSize)
        {
            StopScript(ctx);
            return FALSE;
        }
        ctx->commandsRun++;
        bool8 yield = ctx->cmdTable[opcode](ctx);
        // Tested before the yield, so a command that read past the end stops the script even if it
        // asked to wait. By now the handler has already run.
        if (ctx->cursor.overrun)
            return ScriptRefuse(ctx, "a command past the end of its place", ctx->cursorBase);
        if (yield)
            return TRUE;
    }
}

static bool8 Step(ScriptContext *ctx)
{
    switch (ctx->mode)
    {
    case SCRIPT_MODE_STOPPED:
        return FALSE;
    case SCRIPT_MODE_BYTECODE:
        return StepBytecode(ctx);
    case SCRIPT_MODE_NATIVE:
        // Without a function there is nothing to wait for, so byte code runs within this same
        // step.
        if (ctx->nativePtr == nullptr)
        {
            ctx->mode = SCRIPT_MODE_BYTECODE;
            return StepBytecode(ctx);
        }
        // Polls count as commands, so an immediate run whose wait does not finish still reaches
        // its budget.
        ctx->commandsRun++;
        // Only the mode changes here. The next command runs on the following step, even when the
        // first poll succeeds.
        if (ctx->nativePtr())
            ctx->mode = SCRIPT_MODE_BYTECODE;
        return TRUE;
    default:
        ctx->commandsRun++;
        return TRUE;
    }
}

bool8 RunScriptCommand(ScriptContext *ctx)
{
    // Steps can nest: a command of the global script may start an immediate run. Restoring the
    // outer context lets the rest of that command still see its own.
    ScriptContext *outer = sRunningContext;
    sRunningContext = ctx;
    bool8 alive = Step(ctx);
    sRunningContext = outer;
    return alive;
}

// --- Global field context and the immediate run ---

void ScriptContext_Init(void)
{
    InitScriptContext(&sGlobalScriptContext, gScriptCmdTable, gScriptCmdTableEnd);
    sGlobalScriptContextStatus = CONTEXT_SHUTDOWN;
}

void ScriptContext_SetupScriptAt(PcAddr ptr)
{
    sMsgBoxIsCancelable = 0;
    sMsgBoxWalkawayDisabled = FALSE;
    sQuestLogInputIsDpad = 0;
    InitScriptContext(&sGlobalScriptContext, gScriptCmdTable, gScriptCmdTableEnd);
    SetupBytecodeScript(&sGlobalScriptContext, ptr);
    LockPlayerFieldControls();
    // Set even if the address was refused. The next ScriptContext_RunScript then finds a stopped
    // script, shuts the context down and releases the controls locked above.
    sGlobalScriptContextStatus = CONTEXT_RUNNING;
}

void ScriptContext_SetupScript(const u8 *ptr)
{
    ScriptContext_SetupScriptAt(PcAddrOf(ptr));
}

bool8 ScriptContext_RunScript(void)
{
    if (sGlobalScriptContextStatus == CONTEXT_WAITING || sGlobalScriptContextStatus == CONTEXT_SHUTDOWN)
        return FALSE;
    // Taken again on every call, so the controls are locked at the start of each step even if
    // something released them in between.
    LockPlayerFieldControls();
    if (!RunScriptCommand(&sGlobalScriptContext))
    {
        sGlobalScriptContextStatus = CONTEXT_SHUTDOWN;
        UnlockPlayerFieldControls();
        return FALSE;
    }
    return TRUE;
}

// A pause, not an end: the script's place is kept, and ScriptContext_Enable lets it go on from
// there. The controls lock is not touched.
void ScriptContext_Stop(void)
{
    sGlobalScriptContextStatus = CONTEXT_WAITING;
}

void ScriptContext_Enable(void)
{
    sGlobalScriptContextStatus = CONTEXT_RUNNING;
    LockPlayerFieldControls();
}

bool8 ScriptContext_IsEnabled(void)
{
    return sGlobalScriptContextStatus == CONTEXT_RUNNING;
}

ScriptContext *ScriptContext_Global(void)
{
    return &sGlobalScriptContext;
}

u8 ScriptContext_Status(void)
{
    return sGlobalScriptContextStatus;
}

// Runs the script to its end on the immediate context within `budget`
// commands; FALSE when it was refused or stopped at the budget.
static bool8 RunImmediately(PcAddr script, u32 budget)
{
    // There is one immediate context, and a second run would overwrite the cursor and stack of the
    // first.
    if (sImmediateRunning)
    {
        fprintf(stderr, "script: immediate run of 0x%08X inside another refused\n", script);
        return FALSE;
    }
    sImmediateRunning = TRUE;
    ScriptContext *ctx = &sImmediateScriptContext;
    InitScriptContext(ctx, gScriptCmdTable, gScriptCmdTableEnd);
    SetupBytecodeScript(ctx, script);
    bool8 finished = TRUE;
    while (RunScriptCommand(ctx))
    {
        // Checked between steps, so the count can pass the budget. With a budget of 100, a step
        // that goes from 98 to 103 is completed, and the run is cut off only if the script is
        // still alive.
        if (ctx->commandsRun >= budget)
        {
            ScriptRefuse(ctx, "an immediate run past its budget", script);
            finished = FALSE;
            break;
        }
    }
    sImmediateRunning = FALSE;
    return finished;
}

void RunScriptImmediatelyAt(PcAddr script)
{
    RunImmediately(script, SCRIPT_IMMEDIATE_BUDGET);
}

bool8 RunReceivedScriptImmediately(const u8 *script, u32 size, u32 budget)
{
    if (script == nullptr || size > RECEIVED_SCRIPT_COPY_SIZE)
        return FALSE;
    // Clears what a longer earlier script left behind.
    memset(sReceivedScriptCopy, 0, sizeof(sReceivedScriptCopy));
    memcpy(sReceivedScriptCopy, script, size);
    // The buffer has one byte more than the largest size allowed, so the guard fits even after a
    // full-length script.
    sReceivedScriptCopy[size] = OPCODE_END;
    return RunImmediately(PcAddrOf(sReceivedScriptCopy), budget);
}

void RunScriptImmediately(const u8 *script)
{
    RunScriptImmediatelyAt(PcAddrOf(script));
}

// --- Field-controls lock ---

void LockPlayerFieldControls(void)
{
    sLockFieldControls = TRUE;
}

void UnlockPlayerFieldControls(void)
{
    sLockFieldControls = FALSE;
}

bool8 ArePlayerFieldControlsLocked(void)
{
    return sLockFieldControls;
}

// --- Message box and input state ---

void DisableMsgBoxWalkaway(void)
{
    sMsgBoxWalkawayDisabled = TRUE;
}

void EnableMsgBoxWalkaway(void)
{
    sMsgBoxWalkawayDisabled = FALSE;
}

bool8 IsMsgBoxWalkawayDisabled(void)
{
    return sMsgBoxWalkawayDisabled;
}

void SetWalkingIntoSignVars(void)
{
    gWalkAwayFromSignInhibitTimer = 6;
    // ScriptContext_SetupScriptAt clears this, so the mark lasts only if it is made after the
    // script is set up.
    sMsgBoxIsCancelable = 1;
}

void ClearMsgBoxCancelableState(void)
{
    sMsgBoxIsCancelable = 0;
}

bool8 CanWalkAwayToCancelMsgBox(void)
{
    return sMsgBoxIsCancelable == 1;
}

void MsgSetSignpost(void)
{
    sMsgIsSignpost = 1;
}

void MsgSetNotSignpost(void)
{
    sMsgIsSignpost = 0;
}

bool8 IsMsgSignpost(void)
{
    return sMsgIsSignpost == 1;
}

void ResetFacingNpcOrSignpostVars(void)
{
    ResetContextNpcTextColor();
    MsgSetNotSignpost();
}

void RegisterQuestLogInput(u8 input)
{
    sQuestLogInput = input;
}

// Leaves the d-pad flag as it is. That has its own clear, and starting a global script resets it
// too.
void ClearQuestLogInput(void)
{
    sQuestLogInput = QL_INPUT_OFF;
}

u8 GetRegisteredQuestLogInput(void)
{
    return sQuestLogInput;
}

void SetQuestLogInputIsDpadFlag(void)
{
    sQuestLogInputIsDpad = 1;
}

void ClearQuestLogInputIsDpadFlag(void)
{
    sQuestLogInputIsDpad = 0;
}

bool8 IsQuestLogInputDpad(void)
{
    return sQuestLogInputIsDpad == 1;
}

// --- Map scripts ---

PcAddr MapHeaderGetScriptTable(u8 tag)
{
    PcAddr entry = gMapHeader.mapScripts;
    if (entry == 0)
        return 0;
    for (;; entry += MAP_SCRIPT_ENTRY_SIZE)
    {
        // A zero tag ends the table and has no address after it, so only one byte is asked for
        // before the entry is read whole.
        const u8 *tagByte = static_cast<const u8 *>(PcPtrAtChecked(entry, 1));
        if (tagByte == nullptr || *tagByte == 0)
            return 0;
        const u8 *p = static_cast<const u8 *>(PcPtrAtChecked(entry, MAP_SCRIPT_ENTRY_SIZE));
        if (p == nullptr)
            return 0;
        // For the bytes 03 00 10 00 08 the tag is 3 and the address, low byte first, is
        // 0x08001000.
        if (*p == tag)
            return PcLe32(p + 1);
    }
}

void MapHeaderRunScriptType(u8 tag)
{
    PcAddr script = MapHeaderGetScriptTable(tag);
    if (script != 0)
        RunScriptImmediatelyAt(script);
}

// Returns the script of the first entry whose two values are equal, so the order of the entries
// decides when several match.
PcAddr MapHeaderCheckScriptTable(u8 tag)
{
    PcAddr entry = MapHeaderGetScriptTable(tag);
    if (entry == 0)
        return 0;
    for (;; entry += VAR_TABLE_ENTRY_SIZE)
    {
        // A zero first halfword ends the table, so just those two bytes are needed here.
        const u8 *p = static_cast<const u8 *>(PcPtrAtChecked(entry, 2));
        if (p == nullptr || PcLe16(p) == 0)
            return 0;
        p = static_cast<const u8 *>(PcPtrAtChecked(entry, VAR_TABLE_ENTRY_SIZE));
        if (p == nullptr)
            return 0;
        // Both sides go through VarGet, so an entry can compare two variables with each other.
        if (VarGet(PcLe16(p)) == VarGet(PcLe16(p + 2)))
            return PcLe32(p + 4);
    }
}

void RunOnLoadMapScript(void)
{
    MapHeaderRunScriptType(MAP_SCRIPT_ON_LOAD);
}

void RunOnTransitionMapScript(void)
{
    MapHeaderRunScriptType(MAP_SCRIPT_ON_TRANSITION);
}

void RunOnResumeMapScript(void)
{
    MapHeaderRunScriptType(MAP_SCRIPT_ON_RESUME);
}

void RunOnReturnToFieldMapScript(void)
{
    MapHeaderRunScriptType(MAP_SCRIPT_ON_RETURN_TO_FIELD);
}

void RunOnDiveWarpMapScript(void)
{
    MapHeaderRunScriptType(MAP_SCRIPT_ON_DIVE_WARP);
}

// Runs the matching script to its end before returning, whereas TryRunOnFrameMapScript hands its
// script to the global context, to be run in steps.
void TryRunOnWarpIntoMapScript(void)
{
    PcAddr script = MapHeaderCheckScriptTable(MAP_SCRIPT_ON_WARP_INTO_MAP_TABLE);
    if (script != 0)
        RunScriptImmediatelyAt(script);
}

bool8 TryRunOnFrameMapScript(void)
{
    if (gQuestLogState == QL_STATE_PLAYBACK_LAST)
        return FALSE;
    // The conditions are tested afresh on each call, so a script that leaves its two values equal
    // is started again by a later call.
    PcAddr script = MapHeaderCheckScriptTable(MAP_SCRIPT_ON_FRAME_TABLE);
    if (script == 0)
        return FALSE;
    ScriptContext_SetupScriptAt(script);
    return TRUE;
}

// --- Saved RAM script ---

static RamScript *SavedRamScript(void)
{
    return &gSaveBlock1Ptr->ramScript;
}

// Bytes of the record from the magic through the script.
#define RAM_SCRIPT_DATA_SIZE (4 + RAM_SCRIPT_SIZE)

u16 CalculateRamScriptChecksum(void)
{
    return CalcCRC16WithTable(&SavedRamScript()->magic, RAM_SCRIPT_DATA_SIZE);
}

void ClearRamScript(void)
{
    memset(SavedRamScript(), 0, sizeof(RamScript));
}

// The callers must have cleared the record and limited the size to RAM_SCRIPT_SIZE. The checksum
// comes last because it covers the fields and script bytes written before it.
static void StoreRamScript(const u8 *script, u16 size, u8 mapGroup, u8 mapNum, u8 objectId)
{
    RamScript *ram = SavedRamScript();
    ram->magic = RAM_SCRIPT_MAGIC;
    ram->mapGroup = mapGroup;
    ram->mapNum = mapNum;
    ram->objectId = objectId;
    memcpy(ram->script, script, size);
    ram->checksum = CalculateRamScriptChecksum();
}

bool8 InitRamScript(const u8 *script, u16 size, u8 mapGroup, u8 mapNum, u8 objectId)
{
    // Done before the size test, so a script that is too long still erases the old one. It also
    // zeroes the bytes after a short script, which the checksum covers.
    ClearRamScript();
    if (size > RAM_SCRIPT_SIZE)
        return FALSE;
    StoreRamScript(script, size, mapGroup, mapNum, objectId);
    return TRUE;
}

void InitRamScript_NoObjectEvent(const u8 *script, u16 size)
{
    ClearRamScript();
    // A script that is too long is cut to fit, not refused as in InitRamScript. The three 0xFF
    // values are what IsMapIndependent looks for.
    StoreRamScript(script, size > RAM_SCRIPT_SIZE ? RAM_SCRIPT_SIZE : size, 0xFF, 0xFF, 0xFF);
}

// Copies the stored byte code into a copy buffer, after which lies the guard.
static PcAddr CopyOut(u8 *copy)
{
    // Copies the whole area, since the record does not store the script's length.
    memcpy(copy, SavedRamScript()->script, RAM_SCRIPT_SIZE);
    copy[RAM_SCRIPT_SIZE] = OPCODE_END;
    return PcAddrOf(copy);
}

// Returns the script to run for this object: the stored one if it was saved for this object on the
// current map, otherwise the script passed in.
PcAddr GetRamScript(u8 objectId, PcAddr script)
{
    RamScript *ram = SavedRamScript();
    // Cleared before any test, so no early return leaves the address of an earlier call.
    gRamScriptRetAddr = 0;
    if (ram->magic != RAM_SCRIPT_MAGIC || ram->mapGroup != (u8)gSaveBlock1Ptr->location.mapGroup ||
        ram->mapNum != (u8)gSaveBlock1Ptr->location.mapNum || ram->objectId != objectId)
        return script;
    if (ram->checksum != CalculateRamScriptChecksum())
    {
        // A record that matches but fails its checksum is erased, so later calls fall out at the
        // magic test.
        ClearRamScript();
        return script;
    }
    gRamScriptRetAddr = script;
    return CopyOut(sRamScriptCopy);
}

static bool8 IsMapIndependent(const RamScript *ram)
{
    return ram->magic == RAM_SCRIPT_MAGIC && ram->mapGroup == 0xFF && ram->mapNum == 0xFF && ram->objectId == 0xFF;
}

// Only reports and leaves a bad record in place, unlike GetSavedRamScriptIfValid, which erases one
// whose checksum fails.
bool8 ValidateRamScript(void)
{
    RamScript *ram = SavedRamScript();
    return IsMapIndependent(ram) && ram->checksum == CalculateRamScriptChecksum();
}

PcAddr GetSavedRamScriptIfValid(void)
{
    RamScript *ram = SavedRamScript();
    // Without a valid card, or with a record tied to a map, the result is 0 and the record stays,
    // as GetRamScript may still use it.
    if (!ValidateSavedWonderCard() || !IsMapIndependent(ram))
        return 0;
    if (ram->checksum != CalculateRamScriptChecksum())
    {
        ClearRamScript();
        return 0;
    }
    // This copy is separate from GetRamScript's, so fetching one script does not overwrite the
    // other while it runs.
    return CopyOut(sGiftScriptCopy);
}
