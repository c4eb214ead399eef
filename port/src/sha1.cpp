// SHA-1 as FIPS 180-4 defines it: 512-bit blocks, big-endian words, 80 rounds.
#include "pc_sha1.h"

#include <cstring>

// Computes SHA-1 digests, either in one call or over data that arrives in pieces. Init sets the
// starting state, Update may then be called any number of times, and Final pads the message and
// writes the digest. Bytes that don't fill a 64-byte block wait in the context until the next
// Update or Final. Final changes the state as it pads, so the context needs a new Init before it
// is used again.
static inline u32 Rotl(u32 x, int n)
{
    return (x << n) | (x >> (32 - n));
}

static inline u32 LoadBe32(const u8 *p)
{
    return ((u32)p[0] << 24) | ((u32)p[1] << 16) | ((u32)p[2] << 8) | (u32)p[3];
}

static void Compress(u32 state[5], const u8 *block)
{
    // The message schedule kept as a window of its last 16 words.
    u32 w[16];
    for (int t = 0; t < 16; t++)
        w[t] = LoadBe32(block + 4 * t);
    // Overwrites the word from 16 rounds back, so it must be called once per round with t rising.
    // For t = 16 it mixes w[13], w[8], w[2] and w[0] and stores the result in w[0].
    auto word = [&w](int t) {
        if (t < 16)
            return w[t];
        u32 x = Rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        w[t & 15] = x;
        return x;
    };

    u32 a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    auto round = [&](u32 f, u32 k, int t) {
        u32 temp = Rotl(a, 5) + f + e + k + word(t);
        e = d;
        d = c;
        c = Rotl(b, 30);
        b = a;
        a = temp;
    };
    // Ch, Parity, Maj and Parity, in forms that need fewer operations.
    for (int t = 0; t < 20; t++)
        round(d ^ (b & (c ^ d)), 0x5A827999u, t);
    for (int t = 20; t < 40; t++)
        round(b ^ c ^ d, 0x6ED9EBA1u, t);
    for (int t = 40; t < 60; t++)
        round((b & c) | (d & (b | c)), 0x8F1BBCDCu, t);
    for (int t = 60; t < 80; t++)
        round(b ^ c ^ d, 0xCA62C1D6u, t);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void PcSha1Init(PcSha1 *sha)
{
    sha->state[0] = 0x67452301u;
    sha->state[1] = 0xEFCDAB89u;
    sha->state[2] = 0x98BADCFEu;
    sha->state[3] = 0x10325476u;
    sha->state[4] = 0xC3D2E1F0u;
    sha->length = 0;
    sha->used = 0;
}

void PcSha1Update(PcSha1 *sha, const void *data, size_t size)
{
    const u8 *p = (const u8 *)data;
    sha->length += size;
    if (sha->used > 0)
    {
        size_t take = 64 - sha->used;
        if (take > size)
            take = size;
        memcpy(sha->block + sha->used, p, take);
        sha->used += (u32)take;
        p += take;
        size -= take;
        // Still short of a block, so all input is used up. Going on would reach the end of the
        // function and set used to 0, losing the buffered bytes.
        if (sha->used < 64)
            return;
        Compress(sha->state, sha->block);
        sha->used = 0;
    }
    while (size >= 64)
    {
        Compress(sha->state, p);
        p += 64;
        size -= 64;
    }
    // Fewer than 64 bytes are left and the buffer is empty here, so they go to its start.
    memcpy(sha->block, p, size);
    sha->used = (u32)size;
}

void PcSha1Final(PcSha1 *sha, u8 digest[PC_SHA1_SIZE])
{
    // The length counts message bytes only and is taken before the padding. There is room for the
    // 0x80 byte because Update never leaves a full block.
    u64 bits = sha->length * 8;
    sha->block[sha->used++] = 0x80;
    // The last 8 bytes are kept for the bit length. A 55-byte message reaches 56 and fits in one
    // block; a 56-byte one reaches 57 and needs another.
    if (sha->used > 56)
    {
        memset(sha->block + sha->used, 0, 64 - sha->used);
        Compress(sha->state, sha->block);
        sha->used = 0;
    }
    memset(sha->block + sha->used, 0, 56 - sha->used);
    for (int i = 0; i < 8; i++)
        sha->block[56 + i] = (u8)(bits >> (56 - 8 * i));
    Compress(sha->state, sha->block);
    for (int i = 0; i < 5; i++)
    {
        digest[4 * i] = (u8)(sha->state[i] >> 24);
        digest[4 * i + 1] = (u8)(sha->state[i] >> 16);
        digest[4 * i + 2] = (u8)(sha->state[i] >> 8);
        digest[4 * i + 3] = (u8)sha->state[i];
    }
}

void PcSha1Digest(const void *data, size_t size, u8 digest[PC_SHA1_SIZE])
{
    PcSha1 sha;
    PcSha1Init(&sha);
    PcSha1Update(&sha, data, size);
    PcSha1Final(&sha, digest);
}
