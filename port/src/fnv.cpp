// FNV-1a 64.
#include "pc_fnv.h"

// Hashes bytes by xor then multiply; passing a result back in continues the hash over consecutive
// pieces.
u64 PcFnv1a64Update(u64 hash, const void *data, size_t size)
{
    const u8 *p = (const u8 *)data;
    for (size_t i = 0; i < size; i++)
    {
        hash ^= p[i];
        hash *= PC_FNV64_PRIME;
    }
    return hash;
}

u64 PcFnv1a64(const void *data, size_t size)
{
    return PcFnv1a64Update(PC_FNV64_BASIS, data, size);
}
