// A battle script assembler on the script assembler's storage, labels and
// forward references: BS_<name> emitters for the battle script commands,
// their operand counts checked against the command list, raw bytes for
// anything else. Running out of room or an unknown label ends the process
// through PcFatal.
//
//   ScriptAsm a;
//   ScriptAsmBegin(&a, sStorage, sizeof(sStorage), "tests");
//   BS_jumpifbyte(&a, CMP_EQUAL, ScrAddr(&gBattleCommunication[0]), 1, ScrLabel("done"));
//   BS_end(&a);
//   ScriptAsmLabel(&a, "done");
//   BS_end2(&a);
//   ScriptAsmFinish(&a);
#pragma once
#include <initializer_list>

#include "battle/battle_script_commands.h"
#include "script/script_asm.h"
#include "vnt/types.h"

// One command with its operands, checked against the command list.
void BattleScriptAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands);
// Raw bytes: deliberately broken code in tests.
void BattleScriptAsmBytes(ScriptAsm *a, std::initializer_list<u8> bytes);

constexpr u32 BattleScriptOperandCount(const char *kinds)
{
    u32 n = 0;
    while (kinds[n] != '\0')
        n++;
    return n;
}

#define BATTLE_SCR_ASM_EMITTER(op, name, kinds, module)                                                   \
    template <typename... Ops>                                                                            \
    inline void BS_##name(ScriptAsm *a, Ops... operands)                                                  \
    {                                                                                                     \
        static_assert(BattleScriptOperandCount(kinds) == sizeof...(Ops), "operand count of " #name);      \
        BattleScriptAsmCommand(a, (op), {ScrOp(operands)...});                                            \
    }
BATTLE_SCRIPT_COMMANDS(BATTLE_SCR_ASM_EMITTER)
#undef BATTLE_SCR_ASM_EMITTER
