// The animation script assembler: each command's operands written with the
// widths of its list entry through the script assembler.
#include "battle_anim/battle_anim_asm.h"

#include "pc_fatal.h"

// The pointer is turned into its game address, the same form in which createvisualtask reads it
// back and looks it up among the registered tasks.
ScrOp ScrTaskFunc(TaskFunc fn)
{
    return ScrOp(PcAddrOf(reinterpret_cast<const void *>(fn)));
}

void BattleAnimAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<AnimOp> operands)
{
    const char *kinds = BattleAnimCommandKinds(opcode);
    // An unknown opcode and a wrong operand count are caught here, before the opcode byte is
    // written.
    if (kinds == nullptr || BattleAnimOperandCount(kinds) != operands.size())
        PcFatal("animation script %s: command %u with %u operands", a->name, (unsigned)opcode,
                (unsigned)operands.size());
    ScriptAsmByte(a, opcode);
    const char *kind = kinds;
    for (const AnimOp &op : operands)
    {
        char k = *kind++;
        // A list may stand just where the kinds have an 'l', and its length must fit the one count
        // byte written below.
        if ((k == 'l') != op.isList || (op.isList && op.argCount > 0xFF))
            PcFatal("animation script %s: command %u has a wrong operand", a->name, (unsigned)opcode);
        switch (k)
        {
        case 'b':
            ScriptAsmByte(a, (u8)op.op.value);
            break;
        case 'h':
            ScriptAsmHalf(a, (u16)op.op.value);
            break;
        case 'w':
            ScriptAsmWord(a, op.op);
            break;
        // A list is a count byte and then one halfword per argument, the layout AnimCopyArgs
        // reads: two arguments take 5 bytes.
        default:
            ScriptAsmByte(a, (u8)op.argCount);
            for (u32 i = 0; i < op.argCount; i++)
                ScriptAsmHalf(a, (u16)op.args[i]);
            break;
        }
    }
}

void BattleAnimAsmBytes(ScriptAsm *a, std::initializer_list<u8> bytes)
{
    for (u8 b : bytes)
        ScriptAsmByte(a, b);
}
