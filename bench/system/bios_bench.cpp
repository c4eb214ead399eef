// Firmware services: LZ77 decompression of a tile sheet, CpuSet and
// CpuFastSet against memcpy, and the random number generator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "system/bios.h"
#include "system/random.h"

namespace {

// Builds its own LZ77 input and checks it before timing: MakeTileSheet draws a repeatable sheet,
// CompressLz77 packs it, and BM_Lz77TileSheet starts its timed loop only if one round trip gives
// the sheet back. The copy and fill cases hand their operation to MoveBytes, which runs it over
// the shared 16 KiB buffers, so their byte rates can be compared directly. The random number case
// stands apart and times one call per iteration.
const size_t kSheetBytes = 64 * 1024;

// A sheet of 2048 4-bit tiles: a few shapes drawn in several colours, so it
// compresses about as a real tile sheet does.
std::vector<u8> MakeTileSheet()
{
    std::vector<u8> sheet(kSheetBytes);
    unsigned seed = 12345;
    for (size_t tile = 0; tile < kSheetBytes / 32; tile++)
    {
        seed = seed * 1103515245u + 12345u;
        u8 colour = (u8)((seed >> 16) & 0xF);
        int shape = (int)((seed >> 20) % 6);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x += 2)
            {
                // The divisor runs from 2 to 7 with the shape, so each shape repeats at its own
                // pitch. Shape 0 gives a checkerboard: x is even here, so a holds on even rows and
                // b, one pixel to the right, on odd rows.
                bool a = ((x + y + shape) % (shape + 2)) == 0 || (shape == 5 && y == x);
                bool b = ((x + 1 + y + shape) % (shape + 2)) == 0;
                // Where the shape leaves the left pixel free, every third row gets colour 1
                // instead of 0, shifted by the tile number so that neighbouring tiles differ.
                u8 lo = a ? colour : (u8)((tile + y) % 3 == 0 ? 1 : 0);
                u8 hi = b ? colour : 0;
                sheet[tile * 32 + y * 4 + x / 2] = (u8)(lo | (hi << 4));
            }
    }
    return sheet;
}

// A greedy compressor in the handheld's LZ77 format.
std::vector<u8> CompressLz77(const std::vector<u8> &in)
{
    // The header is the type byte and then the unpacked size in 24 bits, low byte first: 65,536
    // becomes 00 00 01. Input of 16 MiB or more would not fit the field.
    std::vector<u8> out = {0x10, (u8)in.size(), (u8)(in.size() >> 8), (u8)(in.size() >> 16)};
    size_t pos = 0;
    while (pos < in.size())
    {
        // The flag byte comes before its eight items but is known only after them, so its place is
        // kept as an index; a pointer would dangle when push_back reallocates.
        size_t flagAt = out.size();
        out.push_back(0);
        for (int item = 0; item < 8 && pos < in.size(); item++)
        {
            size_t bestLength = 0, bestDistance = 0;
            // A length is stored less 3 in four bits, so 18 is the longest match; near the end it
            // is cut to the bytes that remain.
            size_t maxLength = std::min<size_t>(18, in.size() - pos);
            for (size_t d = 1; d <= 4096 && d <= pos; d++)
            {
                size_t n = 0;
                // The match may run on into the bytes it is itself producing. In a run of equal
                // bytes, distance 1 matches up to 18 bytes, which works because the decoder copies
                // forwards.
                while (n < maxLength && in[pos + n] == in[pos + n - d])
                    n++;
                // Only a strictly longer match replaces the best one, so the nearest of equal
                // matches wins.
                if (n > bestLength)
                {
                    bestLength = n;
                    bestDistance = d;
                    if (n == maxLength)
                        break;
                }
            }
            // A pair costs two bytes, so a match of two would save nothing, and a length below 3
            // has no encoding.
            if (bestLength >= 3)
            {
                out[flagAt] |= (u8)(0x80 >> item);
                size_t d = bestDistance - 1;
                // Length 5 at distance 300 gives d = 299 (0x12B) and the bytes 0x21 0x2B.
                out.push_back((u8)(((bestLength - 3) << 4) | (d >> 8)));
                out.push_back((u8)d);
                pos += bestLength;
            }
            else
            {
                out.push_back(in[pos++]);
            }
        }
    }
    return out;
}

// Twice the sheet leaves room to spare: with no match at all, the packed form is 4 + 65,536 * 9 /
// 8 = 73,732 bytes.
alignas(16) u8 sCompressed[kSheetBytes * 2];
alignas(16) u8 sOut[kSheetBytes];
alignas(16) u8 sCopySrc[16 * 1024];
alignas(16) u8 sCopyDest[16 * 1024];

void BM_Lz77TileSheet(benchmark::State &state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count, and the match search is slow.
    static std::vector<u8> sheet = MakeTileSheet();
    static std::vector<u8> packed = CompressLz77(sheet);
    memcpy(sCompressed, packed.data(), packed.size());
    LZ77UnCompWram(sCompressed, sOut);
    if (memcmp(sOut, sheet.data(), kSheetBytes) != 0)
    {
        state.SkipWithError("round trip failed");
        return;
    }
    for (auto _ : state)
    {
        LZ77UnCompWram(sCompressed, sOut);
        benchmark::ClobberMemory();
    }
    // The rate counts unpacked bytes, not the packed bytes read.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kSheetBytes);
    state.counters["ratio"] = (double)kSheetBytes / (double)packed.size();
}
BENCHMARK(BM_Lz77TileSheet);

// Moves the 16 KiB buffer once per iteration with the given operation.
template <typename Op>
void MoveBytes(benchmark::State &state, Op op)
{
    for (auto _ : state)
    {
        op();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)sizeof(sCopyDest));
}

void BM_CpuSetCopy16(benchmark::State &state)
{
    MoveBytes(state, [] { CpuCopy16(sCopySrc, sCopyDest, sizeof(sCopyDest)); });
}
BENCHMARK(BM_CpuSetCopy16);

void BM_CpuSetCopy32(benchmark::State &state)
{
    MoveBytes(state, [] { CpuCopy32(sCopySrc, sCopyDest, sizeof(sCopyDest)); });
}
BENCHMARK(BM_CpuSetCopy32);

void BM_CpuSetFill32(benchmark::State &state)
{
    MoveBytes(state, [] { CpuFill32(0x11223344, sCopyDest, sizeof(sCopyDest)); });
}
BENCHMARK(BM_CpuSetFill32);

void BM_CpuFastSetCopy(benchmark::State &state)
{
    MoveBytes(state, [] { CpuFastCopy(sCopySrc, sCopyDest, sizeof(sCopyDest)); });
}
BENCHMARK(BM_CpuFastSetCopy);

void BM_CpuFastSetFill(benchmark::State &state)
{
    MoveBytes(state, [] { CpuFastFill(0x11223344, sCopyDest, sizeof(sCopyDest)); });
}
BENCHMARK(BM_CpuFastSetFill);

void BM_Memcpy(benchmark::State &state)
{
    MoveBytes(state, [] { memcpy(sCopyDest, sCopySrc, sizeof(sCopyDest)); });
}
BENCHMARK(BM_Memcpy);

void BM_Memset(benchmark::State &state)
{
    MoveBytes(state, [] { memset(sCopyDest, 0x11, sizeof(sCopyDest)); });
}
BENCHMARK(BM_Memset);

void BM_Random(benchmark::State &state)
{
    SeedRng(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random());
}
BENCHMARK(BM_Random);

}   // namespace

BENCHMARK_MAIN();
