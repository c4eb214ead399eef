// A script assembler: writes byte code into static storage (a script
// storage object or an asset object) from code, load-time initializers
// included. Labels may be used before they are placed; texts are written in
// the game's character codes; a virtual base assembles a script for another
// load address. Running out of room, an unknown label or a wrong operand count
// ends the process through PcFatal.
//
//   ScriptAsm a;
//   ScriptAsmBegin(&a, sStorage, sizeof(sStorage), "tests");
//   SA_compare_var_to_value(&a, 0x4001, 3);
//   SA_goto_if(&a, 1, ScrLabel("done"));
//   SA_end(&a);
//   ScriptAsmLabel(&a, "done");
//   SA_end(&a);
//   ScriptAsmFinish(&a);
#pragma once
#include <initializer_list>

#include "pc_addr.h"
#include "script/scrcmd.h"
#include "vnt/types.h"

#define SCRIPT_ASM_LABELS 64
#define SCRIPT_ASM_FIXUPS 128
#define SCRIPT_ASM_LABEL_LENGTH 32

// An operand: a number, or a reference to a label (its address, or its
// offset from the virtual base).
struct ScrOp
{
    u32 value;
    const char *label;
    constexpr ScrOp(u32 v) : value(v), label(nullptr) {}
    constexpr ScrOp(int v) : value((u32)v), label(nullptr) {}
};
ScrOp ScrLabel(const char *label);
ScrOp ScrAddr(const void *p);
ScrOp ScrNative(bool8 (*fn)(void));

struct ScriptAsmLabelEntry
{
    char name[SCRIPT_ASM_LABEL_LENGTH];
    u32 offset;
};

struct ScriptAsmFixup
{
    char label[SCRIPT_ASM_LABEL_LENGTH];
    u32 at;   // offset of the word to fill
};

struct ScriptAsm
{
    u8 *storage;
    u32 size;
    u32 pos;
    PcAddr base;   // what label references resolve against
    const char *name;
    u32 labelCount;
    u32 fixupCount;
    ScriptAsmLabelEntry labels[SCRIPT_ASM_LABELS];
    ScriptAsmFixup fixups[SCRIPT_ASM_FIXUPS];
};

// Starts writing at the storage's first byte (a place of its own).
void ScriptAsmBegin(ScriptAsm *a, u8 *storage, u32 size, const char *name);
// Label references resolve to base + offset instead of the
// storage's own address.
void ScriptAsmVirtualBase(ScriptAsm *a, PcAddr base);
void ScriptAsmLabel(ScriptAsm *a, const char *label);
// The address a label stands for (after ScriptAsmFinish).
PcAddr ScriptAsmLabelAddr(const ScriptAsm *a, const char *label);
// The offset of a label in the storage.
u32 ScriptAsmLabelOffset(const ScriptAsm *a, const char *label);
// The address of the next byte in the storage.
PcAddr ScriptAsmHere(const ScriptAsm *a);
void ScriptAsmByte(ScriptAsm *a, u8 value);
void ScriptAsmHalf(ScriptAsm *a, u16 value);
void ScriptAsmWord(ScriptAsm *a, ScrOp value);
// A text in game character codes, ended with the end code.
void ScriptAsmText(ScriptAsm *a, const char *ascii);
// A map script table entry (tag, script), and its end.
void ScriptAsmMapScript(ScriptAsm *a, u8 tag, ScrOp script);
// A variable-condition table entry (variable, value, script), and its end.
void ScriptAsmVarEntry(ScriptAsm *a, u16 var, u16 value, ScrOp script);
void ScriptAsmTableEnd(ScriptAsm *a, u32 bytes);
// One command with its operands, checked against the command list.
void ScriptAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands);
// Fills in every label reference.
void ScriptAsmFinish(ScriptAsm *a);

// The game's character code of a plain ASCII letter, digit or mark (space
// for anything else).
u8 ScriptAsmGameChar(char c);

// The operand count an emitter takes: one an operand kind, and for a
// trainer battle its mode and as many as that mode has (checked when it is
// emitted).
constexpr bool ScriptAsmOperandCountFits(const char *kinds, size_t count)
{
    if (kinds[0] == 'm')
        return count >= 1;
    size_t n = 0;
    while (kinds[n] != '\0')
        n++;
    return count == n;
}

// One emitter a command: SA_<name>(a, operands...); SA_trainerbattle(a,
// mode, opponent, local id or rival flags, then the mode's texts and script).
#define SCR_ASM_EMITTER(op, name, kinds, group)                                                     \
    template <typename... Ops>                                                                      \
    inline void SA_##name(ScriptAsm *a, Ops... operands)                                            \
    {                                                                                               \
        static_assert(ScriptAsmOperandCountFits(kinds, sizeof...(Ops)), "operand count of " #name); \
        ScriptAsmCommand(a, (op), {ScrOp(operands)...});                                            \
    }
SCRIPT_COMMANDS(SCR_ASM_EMITTER)
#undef SCR_ASM_EMITTER
