// The script assembler: byte code, texts and tables written into static
// storage, with labels resolved at the end.
#include "script/script_asm.h"

#include "gfx/string_util.h"

#include <cstring>

#include "battle/battle_setup.h"
#include "constants/characters.h"
#include "pc_bytes.h"
#include "pc_fatal.h"


// Builds script byte code and data tables in storage the caller owns, for scripts whose jump
// targets are named by labels. ScriptAsmBegin sets up the state, then the emit functions append
// through Take, which advances pos and stops at the end of the storage. A word that refers to a
// label is written with its plain value and remembered as a fixup. ScriptAsmFinish runs last and
// adds the address of each label, so a label may be used before it is placed.
ScrOp ScrLabel(const char *label)
{
    ScrOp op(0u);
    op.label = label;
    return op;
}

ScrOp ScrAddr(const void *p)
{
    return ScrOp(PcAddrOf(p));
}

ScrOp ScrNative(bool8 (*fn)(void))
{
    return ScrOp(PcAddrOf(reinterpret_cast<const void *>(fn)));
}

u8 ScriptAsmGameChar(char c)
{
    const u8 code = AsciiToGameChar(c);
    return code == 0xFF ? CHAR_SPACE : code;
}

void ScriptAsmBegin(ScriptAsm *a, u8 *storage, u32 size, const char *name)
{
    // Clearing the whole state sets the write position and the label and fixup counts to zero, so
    // one assembler can be started again for another script.
    memset(a, 0, sizeof(*a));
    a->storage = storage;
    a->size = size;
    a->name = name;
    a->base = PcAddrOf(storage);
    if (PcPlaceRoom(a->base) < size)
        PcFatal("script assembler %s: its storage is not a place of %u bytes", name, size);
}

// Moves the address that labels resolve to, while the bytes still go to the storage. It has to run
// before ScriptAsmFinish, which reads base when it patches.
void ScriptAsmVirtualBase(ScriptAsm *a, PcAddr base)
{
    a->base = base;
}

static u8 *Take(ScriptAsm *a, u32 n)
{
    // pos never passes size, so this unsigned subtraction can't wrap, as pos + n could for a huge
    // n.
    if (n > a->size - a->pos)
        PcFatal("script assembler %s: out of room (%u bytes)", a->name, a->size);
    u8 *p = a->storage + a->pos;
    a->pos += n;
    return p;
}

static void CopyLabel(char (&dest)[SCRIPT_ASM_LABEL_LENGTH], const ScriptAsm *a, const char *label)
{
    if (strlen(label) >= SCRIPT_ASM_LABEL_LENGTH)
        PcFatal("script assembler %s: label %s is too long", a->name, label);
    strcpy(dest, label);
}

static const ScriptAsmLabelEntry *FindLabel(const ScriptAsm *a, const char *label)
{
    for (u32 i = 0; i < a->labelCount; i++)
        if (strcmp(a->labels[i].name, label) == 0)
            return &a->labels[i];
    return nullptr;
}

void ScriptAsmLabel(ScriptAsm *a, const char *label)
{
    if (FindLabel(a, label) != nullptr)
        PcFatal("script assembler %s: label %s placed twice", a->name, label);
    if (a->labelCount == SCRIPT_ASM_LABELS)
        PcFatal("script assembler %s: more than %d labels", a->name, SCRIPT_ASM_LABELS);
    ScriptAsmLabelEntry *entry = &a->labels[a->labelCount++];
    CopyLabel(entry->name, a, label);
    entry->offset = a->pos;
}

u32 ScriptAsmLabelOffset(const ScriptAsm *a, const char *label)
{
    const ScriptAsmLabelEntry *entry = FindLabel(a, label);
    if (entry == nullptr)
        PcFatal("script assembler %s: no label %s", a->name, label);
    return entry->offset;
}

PcAddr ScriptAsmLabelAddr(const ScriptAsm *a, const char *label)
{
    return a->base + ScriptAsmLabelOffset(a, label);
}

PcAddr ScriptAsmHere(const ScriptAsm *a)
{
    // Counts from the real storage address, so after ScriptAsmVirtualBase it can differ from the
    // address of a label at the same position.
    return PcAddrOf(a->storage) + a->pos;
}

void ScriptAsmByte(ScriptAsm *a, u8 value)
{
    *Take(a, 1) = value;
}

void ScriptAsmHalf(ScriptAsm *a, u16 value)
{
    PcPutLe16(Take(a, 2), value);
}

void ScriptAsmWord(ScriptAsm *a, ScrOp value)
{
    if (value.label != nullptr)
    {
        if (a->fixupCount == SCRIPT_ASM_FIXUPS)
            PcFatal("script assembler %s: more than %d label references", a->name, SCRIPT_ASM_FIXUPS);
        ScriptAsmFixup *fixup = &a->fixups[a->fixupCount++];
        CopyLabel(fixup->label, a, value.label);
        // Recorded before Take moves pos, so it is the offset of this word's first byte.
        fixup->at = a->pos;
    }
    PcPutLe32(Take(a, 4), value.value);
}

void ScriptAsmText(ScriptAsm *a, const char *ascii)
{
    for (const char *p = ascii; *p != '\0'; p++)
        ScriptAsmByte(a, ScriptAsmGameChar(*p));
    ScriptAsmByte(a, EOS);
}

void ScriptAsmMapScript(ScriptAsm *a, u8 tag, ScrOp script)
{
    ScriptAsmByte(a, tag);
    ScriptAsmWord(a, script);
}

void ScriptAsmVarEntry(ScriptAsm *a, u16 var, u16 value, ScrOp script)
{
    ScriptAsmHalf(a, var);
    ScriptAsmHalf(a, value);
    ScriptAsmWord(a, script);
}

void ScriptAsmTableEnd(ScriptAsm *a, u32 bytes)
{
    memset(Take(a, bytes), 0, bytes);
}

static void EmitOperand(ScriptAsm *a, u8 length, const ScrOp *op)
{
    // Only the word case carries a label; the one and two byte cases write the low bits of the
    // value.
    switch (length)
    {
    case 1:
        ScriptAsmByte(a, (u8)op->value);
        break;
    case 2:
        ScriptAsmHalf(a, (u16)op->value);
        break;
    default:
        ScriptAsmWord(a, *op);
        break;
    }
}

// A trainer battle: the mode, then the operands that mode has.
static void EmitTrainerBattle(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands)
{
    u8 widths[TRAINER_BATTLE_MAX_OPERANDS];
    // The mode is itself the first operand: it picks the widths here, and the loop below emits it
    // as operand 0. An empty list counts as mode 0.
    u8 mode = operands.size() != 0 ? (u8)operands.begin()->value : 0;
    u8 count = TrainerBattleOperandWidths(mode, widths);
    if (operands.size() != count)
        PcFatal("script assembler %s: trainer battle mode %u takes %u operands", a->name, mode, count);
    ScriptAsmByte(a, opcode);
    const ScrOp *op = operands.begin();
    for (u8 i = 0; i < count; i++, op++)
        EmitOperand(a, widths[i], op);
}

void ScriptAsmCommand(ScriptAsm *a, u8 opcode, std::initializer_list<ScrOp> operands)
{
    if (opcode >= SCR_OP_COUNT)
        PcFatal("script assembler %s: no command %u", a->name, opcode);
    const char *kinds = gScriptCmdOperandKinds[opcode];
    if (kinds[0] == 'm')
    {
        EmitTrainerBattle(a, opcode, operands);
        return;
    }
    if (operands.size() != strlen(kinds))
        PcFatal("script assembler %s: command %u takes %zu operands", a->name, opcode, strlen(kinds));
    ScriptAsmByte(a, opcode);
    const ScrOp *op = operands.begin();
    for (const char *k = kinds; *k != '\0'; k++, op++)
        EmitOperand(a, ScriptOperandKindLength(*k), op);
}

void ScriptAsmFinish(ScriptAsm *a)
{
    for (u32 i = 0; i < a->fixupCount; i++)
    {
        const ScriptAsmFixup *fixup = &a->fixups[i];
        u8 *word = a->storage + fixup->at;
        // Adding rather than storing keeps an offset already in the word: a value of 4 with base
        // 0x2000 and a label at offset 0x100 becomes 0x2104.
        PcPutLe32(word, PcLe32(word) + ScriptAsmLabelAddr(a, fixup->label));
    }
    // Without this a second call would add the addresses again.
    a->fixupCount = 0;
}
