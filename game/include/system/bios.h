// The handheld firmware's services as ordinary functions on host memory,
// with the firmware's interfaces, results and compressed formats.
#pragma once
#include "vnt/affine.h"
#include "vnt/types.h"

// CpuSet / CpuFastSet control word
#define CPU_SET_SRC_FIXED 0x01000000
#define CPU_SET_16BIT 0x00000000
#define CPU_SET_32BIT 0x04000000
#define CPU_SET_COUNT 0x001FFFFF

// RegisterRamReset flags
#define RESET_EWRAM 0x01
#define RESET_IWRAM 0x02
#define RESET_PALETTE 0x04
#define RESET_VRAM 0x08
#define RESET_OAM 0x10
#define RESET_SIO_REGS 0x20
#define RESET_SOUND_REGS 0x40
#define RESET_REGS 0x80
#define RESET_ALL 0xFF

void CpuSet(const void *src, void *dest, u32 control);
void CpuFastSet(const void *src, void *dest, u32 control);

// Decompression. The header's size is trusted only as far as the places the
// pointers lie in allow: an emulated memory block, a heap block's payload or
// the game image; the output stops at that bound, and so does the input.
void LZ77UnCompWram(const void *src, void *dest);
// That bound: the bytes from p to the end of its place (UINT32_MAX for a
// place of no known bound).
u32 PcDecompressRoom(const void *p);
void LZ77UnCompVram(const void *src, void *dest);
void RLUnCompWram(const void *src, void *dest);
void RLUnCompVram(const void *src, void *dest);

// The same with the caller's bounds: at most srcSize bytes read and destSize
// written. Returns the bytes written. A stream that ends early, or a
// back-reference to before the start of the output, stops the output there.
u32 PcLZ77UnComp(const void *src, u32 srcSize, void *dest, u32 destSize);
u32 PcRLUnComp(const void *src, u32 srcSize, void *dest, u32 destSize);

s32 Div(s32 num, s32 denom);
u16 Sqrt(u32 num);
u16 ArcTan2(s16 x, s16 y);

void BgAffineSet(const BgAffineSrcData *src, BgAffineDstData *dest, s32 count);
void ObjAffineSet(const ObjAffineSrcData *src, void *dest, s32 count, s32 offset);

void RegisterRamReset(u32 flags);
[[noreturn]] void SoftReset(u32 flags);
void VBlankIntrWait(void);

// Copies and fills of `size` bytes through CpuSet and CpuFastSet.
#define CPU_FILL(value, dest, size, bit)                                                           \
    {                                                                                              \
        vu##bit tmp = (u##bit)(value);                                                             \
        CpuSet((const void *)&tmp, dest,                                                           \
               CPU_SET_##bit##BIT | CPU_SET_SRC_FIXED | (((size) / ((bit) / 8)) & CPU_SET_COUNT)); \
    }

#define CpuFill16(value, dest, size) CPU_FILL(value, dest, size, 16)
#define CpuFill32(value, dest, size) CPU_FILL(value, dest, size, 32)

#define CPU_COPY(src, dest, size, bit) \
    CpuSet(src, dest, CPU_SET_##bit##BIT | (((size) / ((bit) / 8)) & CPU_SET_COUNT))

#define CpuCopy16(src, dest, size) CPU_COPY(src, dest, size, 16)
#define CpuCopy32(src, dest, size) CPU_COPY(src, dest, size, 32)

#define CpuFastFill(value, dest, size)                                                            \
    {                                                                                             \
        vu32 tmp = (u32)(value);                                                                  \
        CpuFastSet((const void *)&tmp, dest, CPU_SET_SRC_FIXED | (((size) / 4) & CPU_SET_COUNT)); \
    }

#define CpuFastFill16(value, dest, size) CpuFastFill(((value) << 16) | (value), (dest), (size))
#define CpuFastFill8(value, dest, size) CpuFastFill(((value) << 24) | ((value) << 16) | ((value) << 8) | (value), (dest), (size))
#define CpuFastCopy(src, dest, size) CpuFastSet(src, dest, (((size) / 4) & CPU_SET_COUNT))
