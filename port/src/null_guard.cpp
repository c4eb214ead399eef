// The null guard's instruction decoder: which register is the base of an
// x86-64 memory operand. The signal handlers that use it are the platform's.
#include "pc_null_guard.h"

#include <cstdint>

#define MAX_INSTRUCTION 15   // the longest x86-64 instruction

// Opcodes followed by an addressing byte: bit (op & 15) of row (op >> 4).
// One-byte map. Left out: prefixes and REX (read before), the string
// instructions, direct offsets (A0-A3), xlat, and C4/C5/62, which start the
// vector encodings.
static const uint16_t kOneByteModrm[16] = {
    0x0F0F,   // 0x: add, or (r/m forms)
    0x0F0F,   // 1x: adc, sbb
    0x0F0F,   // 2x: and, sub
    0x0F0F,   // 3x: xor, cmp
    0x0000,   // 4x: REX
    0x0000,   // 5x: push, pop
    0x0A08,   // 6x: movsxd, imul
    0x0000,   // 7x: jcc
    0xFFFB,   // 8x: group 1, test, xchg, mov, lea, pop r/m
    0x0000,   // 9x
    0x0000,   // Ax: direct offsets and string instructions
    0x0000,   // Bx: mov immediate
    0x00C3,   // Cx: shifts, mov r/m immediate
    0xFF0F,   // Dx: shifts, x87
    0x0000,   // Ex
    0xC0C0,   // Fx: groups 3, 4 and 5
};

// Two-byte map (after 0x0F); 0x0F 0x38 and 0x0F 0x3A always have one.
static const uint16_t kTwoByteModrm[16] = {
    0xA00F,   // 0x: groups 6 and 7, lar, lsl, prefetch, 3DNow!
    0xFFFF,   // 1x
    0xFF0F,   // 2x: control registers, SSE
    0x0000,   // 3x
    0xFFFF,   // 4x: cmovcc
    0xFFFF,   // 5x
    0xFFFF,   // 6x
    0xF37F,   // 7x: all but emms and 7A/7B
    0x0000,   // 8x: jcc
    0xFFFF,   // 9x: setcc
    0xF838,   // Ax: bt, shld, bts, shrd, group 15, imul
    0xFFFF,   // Bx
    0x00FF,   // Cx: xadd, SSE, group 9 (not bswap)
    0xFFFF,   // Dx
    0xFFFF,   // Ex
    0xFFFF,   // Fx
};

static bool InTable(const uint16_t *table, unsigned op)
{
    return ((table[op >> 4] >> (op & 15)) & 1) != 0;
}

static bool IsLegacyPrefix(unsigned char b)
{
    switch (b)
    {
    case 0x26:
    case 0x2E:
    case 0x36:
    case 0x3E:
    case 0x64:
    case 0x65:   // segments
    case 0x66:   // operand size
    case 0xF0:
    case 0xF2:
    case 0xF3:   // lock, repeats
        return true;
    default:
        return false;
    }
}

int PcNullGuardBaseRegister(const unsigned char *code)
{
    const unsigned char *p = code;
    const unsigned char *end = code + MAX_INSTRUCTION;
    while (p < end && IsLegacyPrefix(*p))
        p++;
    // 32-bit addressing would use only the low half of a redirected base.
    if (p < end && *p == 0x67)
        return -1;
    unsigned rex = 0;
    if (p < end && (*p & 0xF0) == 0x40)
        rex = *p++;
    if (p >= end)
        return -1;

    unsigned op = *p++;
    bool hasModrm;
    if (op == 0x0F)
    {
        if (p >= end)
            return -1;
        unsigned op2 = *p++;
        if (op2 == 0x38 || op2 == 0x3A)
        {
            if (p >= end)
                return -1;
            p++;
            hasModrm = true;
        }
        else
        {
            hasModrm = InTable(kTwoByteModrm, op2);
        }
    }
    else
    {
        hasModrm = InTable(kOneByteModrm, op);
    }
    if (!hasModrm || p >= end)
        return -1;

    unsigned modrm = *p++;
    unsigned mod = modrm >> 6;
    unsigned rm = modrm & 7;
    if (mod == 3)
        return -1;   // a register operand
    if (mod == 0 && rm == 5)
        return -1;   // instruction-relative
    if (rm != 4)
        return (int)(rm | ((rex & 1) << 3));
    if (p >= end)
        return -1;
    unsigned sib = *p;
    unsigned base = sib & 7;
    if (mod == 0 && base == 5)
        return -1;   // no base: an absolute address
    int reg = (int)(base | ((rex & 1) << 3));
    int index = (int)(((sib >> 3) & 7) | ((rex & 2) << 2));
    if (index != 4 && index == reg)
        return -1;   // redirecting it would move the address twice
    return reg;
}
