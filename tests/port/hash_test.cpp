// SHA-1 and FNV-1a 64 against published test vectors, and SHA-1 fed in
// uneven steps across block boundaries.
#include <gtest/gtest.h>

#include <string>

#include "pc_fnv.h"
#include "pc_sha1.h"

namespace {

// Two lower-case digits a byte, high half first, to match the spelling of the published digests.
std::string Hex(const u8 *p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; i++)
    {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string Sha1Hex(const std::string &text)
{
    u8 digest[PC_SHA1_SIZE];
    PcSha1Digest(text.data(), text.size(), digest);
    return Hex(digest, sizeof(digest));
}

TEST(Sha1, PublishedVectors)
{
    struct Case
    {
        // A std::string rather than a literal, so the million-letter input can be built in place;
        // a failure prints its length only.
        std::string input;
        const char *digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Sha1Hex(c.input), c.digest) << "length " << c.input.size();
}

TEST(Sha1, StepsGiveTheOneCallDigest)
{
    // Lengths around the 55/56-byte padding edge and whole blocks.
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u})
    {
        std::string text;
        // 7 shares no factor with 26, so all letters come up before the pattern repeats, and 64 is
        // no multiple of 26, so neighbouring blocks differ.
        for (size_t i = 0; i < length; i++)
            text += (char)('a' + (i * 7) % 26);
        // Padding needs 9 bytes, so 55 fills one block and 56 spills into a second. Steps of 3
        // straddle the 64-byte boundary; steps of 64 meet it exactly.
        for (size_t step : {1u, 3u, 64u})
        {
            PcSha1 sha;
            PcSha1Init(&sha);
            // The last step is cut to what is left: 65 bytes in steps of 64 are fed as 64 and 1.
            for (size_t at = 0; at < text.size(); at += step)
                PcSha1Update(&sha, text.data() + at, std::min(step, text.size() - at));
            u8 digest[PC_SHA1_SIZE];
            PcSha1Final(&sha, digest);
            EXPECT_EQ(Hex(digest, sizeof(digest)), Sha1Hex(text)) << length << " in steps of " << step;
        }
    }
}

TEST(Fnv1a64, PublishedVectors)
{
    struct Case
    {
        const char *input;
        u64 hash;
    } cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PcFnv1a64(c.input, strlen(c.input)), c.hash) << c.input;
    // The hash value is the whole state, so going on from the hash of "foo" with "bar" must equal
    // "foobar" in one call.
    EXPECT_EQ(PcFnv1a64Update(PcFnv1a64("foo", 3), "bar", 3), 0x85944171f73967e8ull);
}

}   // namespace
