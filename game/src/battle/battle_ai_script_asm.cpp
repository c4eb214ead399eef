// The AI script assembler: each command's operands written with the widths
// of its list entry through the script assembler.
#include "battle/battle_ai_script_asm.h"

#include "pc_fatal.h"

// Takes the kind string of the opcode and checks the operand count against it before a byte is
// written. Kinds b and v become one byte and h two; the rest go out as a word, with the whole
// ScrOp passed on, not just its value.
void BattleAIScriptAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands)
{
    const char *kinds = BattleAIScriptCommandKinds(opcode);
    if (kinds == nullptr || BattleAIScriptOperandCount(kinds) != operands.size())
        PcFatal("AI script %s: command %u with %u operands", a->name, (unsigned)opcode, (unsigned)operands.size());
    ScriptAsmByte(a, opcode);
    const char *kind = kinds;
    for (const ScrOp &op : operands)
    {
        switch (*kind++)
        {
        case 'b':
        case 'v':
            ScriptAsmByte(a, (u8)op.value);
            break;
        case 'h':
            ScriptAsmHalf(a, (u16)op.value);
            break;
        default:
            ScriptAsmWord(a, op);
            break;
        }
    }
}

// The closing 0xFF ends the list for the reader, so 0xFF cannot be an entry.
void BattleAIScriptAsmByteList(ScriptAsm *a, std::initializer_list<u8> values)
{
    for (u8 v : values)
        ScriptAsmByte(a, v);
    ScriptAsmByte(a, 0xFF);
}

void BattleAIScriptAsmHalfList(ScriptAsm *a, std::initializer_list<u16> values)
{
    for (u16 v : values)
        ScriptAsmHalf(a, v);
    ScriptAsmHalf(a, 0xFFFF);
}

// Adds no terminator, unlike the two list writers.
void BattleAIScriptAsmBytes(ScriptAsm *a, std::initializer_list<u8> bytes)
{
    for (u8 b : bytes)
        ScriptAsmByte(a, b);
}
