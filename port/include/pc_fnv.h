// FNV-1a 64: the Fowler-Noll-Vo 1a hash, one byte at a time (xor, then
// multiply).
#pragma once
#include <cstddef>

#include "vnt/types.h"

#define PC_FNV64_BASIS 0xcbf29ce484222325ull
#define PC_FNV64_PRIME 0x100000001b3ull

// Continues a hash with more bytes; start with PC_FNV64_BASIS.
u64 PcFnv1a64Update(u64 hash, const void *data, size_t size);

u64 PcFnv1a64(const void *data, size_t size);
