// LZ77 data for tests: streams in the handheld's format made of literals
// only (a flag byte of 0 before every eight bytes), written into storage the
// test owns; give it static storage where its address is stored.
#pragma once
#include <cstring>

#include "vnt/types.h"

namespace orvane_test {

// Bytes of the literal-only stream of n bytes, header included.
constexpr u32 Lz77LiteralsSize(u32 n)
{
    return 4 + n + (n + 7) / 8;
}

// Writes the header (claiming claimedSize bytes) and count literal bytes
// into out; the bytes written, or 0 (nothing written) when they would not
// fit its capacity.
inline u32 WriteLz77Literals(const void *bytes, u32 count, u32 claimedSize, u8 *out, u32 capacity)
{
    if (Lz77LiteralsSize(count) > capacity)
        return 0;
    const u8 *in = static_cast<const u8 *>(bytes);
    u32 at = 0;
    out[at++] = 0x10;
    out[at++] = (u8)claimedSize;
    out[at++] = (u8)(claimedSize >> 8);
    out[at++] = (u8)(claimedSize >> 16);
    for (u32 i = 0; i < count; i++)
    {
        if (i % 8 == 0)
            out[at++] = 0;
        out[at++] = in[i];
    }
    return at;
}

inline u32 WriteLz77Literals(const void *bytes, u32 count, u8 *out, u32 capacity)
{
    return WriteLz77Literals(bytes, count, count, out, capacity);
}

}   // namespace orvane_test
