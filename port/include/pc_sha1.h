// SHA-1 (FIPS 180-4) of a byte buffer, one call or in steps.
#pragma once
#include <cstddef>

#include "vnt/types.h"

enum
{
    PC_SHA1_SIZE = 20,
};

struct PcSha1
{
    u32 state[5];
    u64 length;     // bytes hashed so far
    u8 block[64];   // the partial block
    u32 used;       // bytes in block
};

void PcSha1Init(PcSha1 *sha);
void PcSha1Update(PcSha1 *sha, const void *data, size_t size);
void PcSha1Final(PcSha1 *sha, u8 digest[PC_SHA1_SIZE]);

void PcSha1Digest(const void *data, size_t size, u8 digest[PC_SHA1_SIZE]);
