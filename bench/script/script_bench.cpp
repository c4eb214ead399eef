// The script interpreter's speed: nanoseconds per command of a mixed loop
// (variables, compares, branches, calls, local words, flags), and the time a
// self-goto takes to spend one step's command budget.
#include <benchmark/benchmark.h>

#include <cstring>

#include "pc_asset.h"
#include "script/event_data.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "system/save.h"

namespace {

PC_SCRIPT_STORAGE(sBenchScripts, 1024);
u8 sBenchByte;
PC_GAME_VAR(sBenchByte);

ScriptAsm sAsm;

// Assembled once, at load time, as game data is.
const bool sAssembled = [] {
    ScriptAsm *a = &sAsm;
    ScriptAsmBegin(a, sBenchScripts, sizeof(sBenchScripts), "bench");
    ScriptAsmLabel(a, "mixed");
    ScriptAsmLabel(a, "loop");
    SA_addvar(a, 0x4001, 1);
    SA_compare_var_to_value(a, 0x4001, 0);
    SA_goto_if(a, 1, ScrLabel("done"));
    SA_call(a, ScrLabel("sub"));
    SA_setorcopyvar(a, 0x8004, 0x4001);
    SA_loadword(a, 0, 5);
    SA_compare_local_to_value(a, 0, 5);
    SA_setptr(a, 1, ScrAddr(&sBenchByte));
    SA_goto(a, ScrLabel("loop"));
    ScriptAsmLabel(a, "sub");
    SA_setflag(a, 0x300);
    SA_checkflag(a, 0x300);
    SA_return(a);
    ScriptAsmLabel(a, "done");
    SA_end(a);
    ScriptAsmLabel(a, "self");
    SA_goto(a, ScrLabel("self"));
    ScriptAsmFinish(a);
    return true;
}();

void Prepare()
{
    gSaveBlock1Ptr = &gSaveBlock1;
    gSaveBlock2Ptr = &gSaveBlock2;
    memset(gSaveBlock1Ptr, 0, sizeof(*gSaveBlock1Ptr));
}

// The loop runs 12 commands a round; the variable counts rounds up to 65,535.
void BM_MixedCommands(benchmark::State &state)
{
    Prepare();
    u64 commands = 0;
    for (auto _ : state)
    {
        ScriptContext ctx;
        InitScriptContext(&ctx, gScriptCmdTable, gScriptCmdTableEnd);
        SetupBytecodeScript(&ctx, ScriptAsmLabelAddr(&sAsm, "mixed"));
        VarSet(0x4001, 0xFFFF - 4000);
        while (RunScriptCommand(&ctx))
        {
        }
        commands += ctx.commandsRun;
    }
    state.counters["ns_per_command"] =
        benchmark::Counter((double)commands, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixedCommands)->Unit(benchmark::kMicrosecond);

// One step of a self-goto: 65,536 commands, then the budget stops it.
void BM_SelfGotoBudget(benchmark::State &state)
{
    Prepare();
    for (auto _ : state)
    {
        ScriptContext ctx;
        InitScriptContext(&ctx, gScriptCmdTable, gScriptCmdTableEnd);
        SetupBytecodeScript(&ctx, ScriptAsmLabelAddr(&sAsm, "self"));
        benchmark::DoNotOptimize(RunScriptCommand(&ctx));
    }
}
BENCHMARK(BM_SelfGotoBudget)->Unit(benchmark::kMicrosecond);

}   // namespace

BENCHMARK_MAIN();
