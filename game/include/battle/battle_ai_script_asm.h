// An AI script assembler on the script assembler's storage, labels and
// forward references: AI_<name> emitters for the AI script commands, their
// operand counts checked against the command list, byte and halfword lists
// for the list commands, raw bytes for anything else. Running out of room or
// an unknown label ends the process through PcFatal.
//
//   ScriptAsm a;
//   ScriptAsmBegin(&a, gBattleAI_Scripts, sizeof(gBattleAI_Scripts), "ai");
//   AI_if_hp_less_than(&a, AI_TARGET, 50, ScrLabel("low"));
//   AI_end(&a);
//   ScriptAsmLabel(&a, "low");
//   AI_score(&a, 5);
//   AI_end(&a);
//   ScriptAsmFinish(&a);
#pragma once
#include <initializer_list>

#include "battle/battle_ai_script_commands.h"
#include "script/script_asm.h"
#include "vnt/types.h"

// One command with its operands, checked against the command list.
void BattleAIScriptAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands);
// A list of bytes ended by 0xFF, and of halfwords ended by 0xFFFF.
void BattleAIScriptAsmByteList(ScriptAsm *a, std::initializer_list<u8> values);
void BattleAIScriptAsmHalfList(ScriptAsm *a, std::initializer_list<u16> values);
// Raw bytes: deliberately broken code in tests.
void BattleAIScriptAsmBytes(ScriptAsm *a, std::initializer_list<u8> bytes);

constexpr u32 BattleAIScriptOperandCount(const char *kinds)
{
    u32 n = 0;
    while (kinds[n] != '\0')
        n++;
    return n;
}

#define BATTLE_AI_ASM_EMITTER(op, name, kinds)                                                       \
    template <typename... Ops>                                                                      \
    inline void AI_##name(ScriptAsm *a, Ops... operands)                                            \
    {                                                                                               \
        static_assert(BattleAIScriptOperandCount(kinds) == sizeof...(Ops), "operand count of " #name); \
        BattleAIScriptAsmCommand(a, (op), {ScrOp(operands)...});                                    \
    }
AI_SCRIPT_COMMANDS(BATTLE_AI_ASM_EMITTER)
#undef BATTLE_AI_ASM_EMITTER
