// An animation script assembler on the script assembler's storage, labels
// and forward references: AA_<name> emitters for the animation script
// commands, their operand counts checked against the command list, raw bytes
// for deliberately broken code. Running out of room or an unknown label
// ends the process through PcFatal.
//
//   ScriptAsm a;
//   ScriptAsmBegin(&a, sStorage, sizeof(sStorage), "tests");
//   AA_createsprite(&a, ScrAddr(&sTemplate), 0x82, AnimArgs{5, -3, 20});
//   AA_createvisualtask(&a, ScrAddr(PcAddrOf(AnimTask_Foo)), 2, AnimArgs{});
//   AA_jumpargeq(&a, 15, 1, ScrLabel("done"));
//   AA_waitforvisualfinish(&a);
//   ScriptAsmLabel(&a, "done");
//   AA_end(&a);
//   ScriptAsmFinish(&a);
#pragma once
#include <initializer_list>

#include "battle_anim/battle_anim.h"
#include "script/script_asm.h"
#include "vnt/types.h"

// An argument list: the count byte and the words.
struct AnimArgs
{
    std::initializer_list<s16> words;
    AnimArgs(std::initializer_list<s16> w) : words(w) {}
};

// An operand of an animation command: a number, a label, or an argument
// list.
struct AnimOp
{
    ScrOp op;
    const s16 *args;
    u32 argCount;
    bool isList;
    AnimOp(ScrOp o) : op(o), args(nullptr), argCount(0), isList(false) {}
    AnimOp(int v) : op(v), args(nullptr), argCount(0), isList(false) {}
    AnimOp(u32 v) : op(v), args(nullptr), argCount(0), isList(false) {}
    AnimOp(const AnimArgs &list)
        : op(0), args(list.words.begin()), argCount((u32)list.words.size()), isList(true)
    {
    }
};

// An operand naming a function of the game (a task of the effect library).
ScrOp ScrTaskFunc(TaskFunc fn);

// One command with its operands, checked against the command list.
void BattleAnimAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<AnimOp> operands);
// Raw bytes: deliberately broken code in tests.
void BattleAnimAsmBytes(ScriptAsm *a, std::initializer_list<u8> bytes);

constexpr u32 BattleAnimOperandCount(const char *kinds)
{
    u32 n = 0;
    while (kinds[n] != '\0')
        n++;
    return n;
}

#define BATTLE_ANIM_ASM_EMITTER(op, name, kinds)                                                  \
    template <typename... Ops>                                                                    \
    inline void AA_##name(ScriptAsm *a, Ops... operands)                                          \
    {                                                                                             \
        static_assert(BattleAnimOperandCount(kinds) == sizeof...(Ops), "operand count of " #name); \
        BattleAnimAsmCommand(a, (op), {AnimOp(operands)...});                                     \
    }
BATTLE_ANIM_COMMANDS(BATTLE_ANIM_ASM_EMITTER)
#undef BATTLE_ANIM_ASM_EMITTER
