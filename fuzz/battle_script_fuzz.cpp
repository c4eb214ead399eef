// Fuzz target for battle script byte code: the input is a turn action's
// script in a script storage object. Every input ends within the command
// budget (or waits for a screen it handed over to), the stacks stay in
// size, and nothing outside the battle's variables changes: not the script
// itself, not a global next to them.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle/battle_script_commands.h"
#include "constants/battle.h"
#include "fuzz_common.h"
#include "gfx/dma3_manager.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "pc_asset.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"

#define FUZZ_SCRIPT_SIZE 1024
PC_SCRIPT_STORAGE(gBattleFuzzScript, FUZZ_SCRIPT_SIZE);

static u8 sNotABattleVariable[64];

// Commands that hand the screen over (the summary screen to pick the move
// to forget, the creature index page, the naming screen) wait until the
// battle's main callback is back, which this harness never runs: a run that
// is still waiting in one of them has stopped inside its budget.
static bool WaitingForAnotherScreen(void)
{
    static const u8 kScreenCommands[] = {0x5A /* yesnoboxlearnmove */, 0xF2 /* displaydexinfo */,
                                         0xF3 /* trygivecaughtcritternick */};
    if (PcObjectRoom(gBattlescriptCurrInstr) == 0)
        return false;
    u8 opcode = *static_cast<const u8 *>(PcPtrAt(gBattlescriptCurrInstr));
    for (u8 op : kScreenCommands)
        if (opcode == op)
            return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const u8 *data, size_t size)
{
    static bool sReady;
    if (!sReady)
    {
        InitHeap(gHeap, HEAP_SIZE);
        AllocateBattleResources();
        // A battle runs with the save blocks in place (the damage formula
        // reads the badge flags).
        gSaveBlock1Ptr = &gSaveBlock1;
        gSaveBlock2Ptr = &gSaveBlock2;
        sReady = true;
    }
    size_t n = size < FUZZ_SCRIPT_SIZE ? size : FUZZ_SCRIPT_SIZE;
    memset(gBattleFuzzScript, 0, sizeof(gBattleFuzzScript));
    memcpy(gBattleFuzzScript, data, n);
    u8 scriptBefore[FUZZ_SCRIPT_SIZE];
    memcpy(scriptBefore, gBattleFuzzScript, sizeof(scriptBefore));
    memset(sNotABattleVariable, 0x5A, sizeof(sNotABattleVariable));

    gBattleResources->battleScriptsStack->size = 0;
    gBattleResources->battleCallbackStack->size = 0;
    gBattleControllerExecFlags = 0;
    gPauseCounterBattle = 0;
    // A run may have stopped inside a command's own steps (waiting for a
    // screen): each input starts those steps afresh, with no fade running.
    memset(gBattleCommunication, 0, sizeof(gBattleCommunication));
    ResetPaletteFade();
    ResetTasks();
    gBattlescriptCurrInstr = PcAddrOf(gBattleFuzzScript);
    gCurrentActionFuncId = B_ACTION_EXEC_SCRIPT;
    ResetBattleScriptBudget();

    // The budget counts commands, and each frame of a pause or a message
    // wait; a prompt's own steps (drawing a yes/no box, its answer on the
    // next frame, the level-up box's pages) wait for the player and count
    // once. With a key on every frame each command takes a few frames.
    constexpr u32 kFramesPerCommand = 16;
    u32 steps = 0;
    while (gCurrentActionFuncId == B_ACTION_EXEC_SCRIPT && steps <= kFramesPerCommand * (BATTLE_SCRIPT_BUDGET + 1))
    {
        // The controllers finish every command at once, a key is pressed on
        // every frame (the level-up box pages on one), a screen the battle
        // handed over to comes back at once, fades step and the frame's
        // copies are made.
        gBattleControllerExecFlags = 0;
        gMain.newKeys = A_BUTTON;
        gMain.callback2 = BattleMainCB2;
        UpdatePaletteFade();
        ProcessDma3Requests();
        HandleAction_RunBattleScript();
        steps++;
        FuzzRequire(gBattleResources->battleScriptsStack->size <= BATTLE_SCRIPTS_STACK_SIZE,
                    "the script stack grew past its size");
    }
    FuzzRequire(gCurrentActionFuncId != B_ACTION_EXEC_SCRIPT || WaitingForAnotherScreen(),
                "the script ran past its budget");
    FuzzRequire(memcmp(scriptBefore, gBattleFuzzScript, sizeof(scriptBefore)) == 0, "the script changed itself");
    for (u8 b : sNotABattleVariable)
        FuzzRequire(b == 0x5A, "a global outside the battle variables changed");
    return 0;
}
