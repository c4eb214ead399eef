// Little-endian numbers read from and written to the online messages' bytes.
#pragma once
#include "vnt/types.h"

static inline u16 ReadU16(const u8 *p)
{
    return (u16)(p[0] | (p[1] << 8));
}

static inline u32 ReadU32(const u8 *p)
{
    return (u32)p[0] | ((u32)p[1] << 8) | ((u32)p[2] << 16) | ((u32)p[3] << 24);
}

static inline void PutU16(u8 *p, u16 v)
{
    p[0] = (u8)v;
    p[1] = (u8)(v >> 8);
}

static inline void PutU32(u8 *p, u32 v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (u8)(v >> (8 * i));
}
