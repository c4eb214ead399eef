// The battle script assembler: each command's operands written with the
// widths of its list entry through the script assembler.
#include "battle/battle_script_asm.h"

#include "pc_fatal.h"

// Checks the number of operands against the opcode's kind string, stopping the program on a
// mismatch, then writes the opcode and each operand at the width its kind letter gives: one byte
// for b, two for h, a whole word otherwise. The check keeps the walk over the letters in step with
// the operands.
void BattleScriptAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands)
{
    const char *kinds = BattleScriptCommandKinds(opcode);
    if (kinds == nullptr || BattleScriptOperandCount(kinds) != operands.size())
        PcFatal("battle script %s: command 0x%02X with %u operands", a->name, (unsigned)opcode,
                (unsigned)operands.size());
    ScriptAsmByte(a, opcode);
    const char *kind = kinds;
    for (const ScrOp &op : operands)
    {
        switch (*kind++)
        {
        case 'b':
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

void BattleScriptAsmBytes(ScriptAsm *a, std::initializer_list<u8> bytes)
{
    for (u8 b : bytes)
        ScriptAsmByte(a, b);
}
